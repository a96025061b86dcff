#include "platform/xms/xmshost.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace XmsHost {

namespace {

const int handleCount = 32;

// The host memory of a block: mapped on its own, so that fresh memory reads
// as zero without being touched and freed memory goes back whole.
class HostMemory {
 public:
  HostMemory() = default;
  HostMemory(const HostMemory&) = delete;
  HostMemory& operator=(const HostMemory&) = delete;
  HostMemory(HostMemory&& o) noexcept { swap(o); }
  HostMemory& operator=(HostMemory&& o) noexcept {
    HostMemory gone(std::move(*this));
    swap(o);
    return *this;
  }
  ~HostMemory() {
    if (data_) munmap(data_, mapped_);
  }

  // `bytes` of zeros: these pages again where they hold enough, the pages
  // beyond given back; else fresh ones. False when the host has no memory.
  bool makeZero(size_t bytes) {
    if (bytes == 0) {
      *this = HostMemory();
      return true;
    }
    if (mapped_ < bytes) {
      *this = HostMemory();
      void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (p == MAP_FAILED) return false;
      data_ = static_cast<uint8_t*>(p);
      mapped_ = bytes;
    } else {
      std::memset(data_, 0, std::min(bytes, written_));
      const size_t page = size_t(sysconf(_SC_PAGESIZE));
      const size_t kept = (bytes + page - 1) / page * page;
      if (kept < std::min(written_, mapped_)) madvise(data_ + kept, mapped_ - kept, MADV_DONTNEED);
    }
    written_ = bytes;  // the block may write all of it
    return true;
  }
  uint8_t* data() const { return data_; }
  size_t mapped() const { return mapped_; }

 private:
  void swap(HostMemory& o) {
    std::swap(data_, o.data_);
    std::swap(mapped_, o.mapped_);
    std::swap(written_, o.written_);
  }
  uint8_t* data_ = nullptr;
  size_t mapped_ = 0;
  size_t written_ = 0;  // the bytes from the start that may not be zero
};

struct Block {
  bool used = false;
  uint16_t sizeKb = 0;
  uint8_t lockCount = 0;
  HostMemory data;
};

struct Driver {
  bool configured = false;
  // The memory of the block freed last, kept for the next allocation that it
  // can hold: a program that frees a block and allocates one of about its size
  // (a note block for each key) does not map and fault in fresh memory.
  HostMemory spare;
  bool present = true;
  uint32_t totalKb = 65535;
  uint32_t largestKb = 65535;
  Block blocks[handleCount + 1];  // handles 1..handleCount
};

Driver driver;

struct InjectedFailure {
  uint8_t function = 0;
  int skip = 0;
  int count = 0;
  uint8_t error = 0;
};

InjectedFailure injected;

void configure() {
  if (driver.configured) return;
  driver.configured = true;
  const char* v = std::getenv("QL_XMS");
  if (!v || !*v) return;
  std::string s = v;
  if (s == "off" || s == "OFF") {
    driver.present = false;
    return;
  }
  char* end = nullptr;
  unsigned long total = std::strtoul(s.c_str(), &end, 10);
  driver.totalKb = uint32_t(total > 65535 ? 65535 : total);
  driver.largestKb = driver.totalKb;
  if (end && *end == ',') {
    unsigned long largest = std::strtoul(end + 1, nullptr, 10);
    driver.largestKb = uint32_t(largest > driver.totalKb ? driver.totalKb : largest);
  }
}

uint32_t usedKb() {
  uint32_t n = 0;
  for (int h = 1; h <= handleCount; ++h)
    if (driver.blocks[h].used) n += driver.blocks[h].sizeKb;
  return n;
}

uint32_t freeKb() {
  uint32_t used = usedKb();
  return used >= driver.totalKb ? 0 : driver.totalKb - used;
}

Registers fail(uint8_t code) {
  Registers r;
  r.ax = 0;
  r.bl = code;
  return r;
}

Registers ok() {
  Registers r;
  r.ax = 1;
  return r;
}

// True (with the failing registers) when a test asked this call to fail.
bool failsNow(uint8_t function, Registers& r) {
  if (injected.count <= 0 || injected.function != function) return false;
  if (injected.skip > 0) {
    --injected.skip;
    return false;
  }
  --injected.count;
  r.ax = 0;
  r.bl = injected.error;
  return true;
}

Block* blockOf(uint16_t handle) {
  if (handle < 1 || handle > handleCount || !driver.blocks[handle].used) return nullptr;
  return &driver.blocks[handle];
}

// The bytes a move end addresses, or nullptr when it lies outside its block.
uint8_t* resolveEnd(const MoveEnd& e, uint32_t length, bool& badHandle) {
  badHandle = false;
  if (e.handle == 0) return static_cast<uint8_t*>(e.address);
  Block* b = blockOf(e.handle);
  if (!b) {
    badHandle = true;
    return nullptr;
  }
  uint64_t size = uint64_t(b->sizeKb) * 1024;
  if (uint64_t(e.offset) + length > size) return nullptr;
  return b->data.data() + e.offset;
}

}  // namespace

bool installed() {
  configure();
  return driver.present;
}

Registers queryFree() {
  configure();
  Registers r;
  uint32_t f = freeKb();
  r.ax = uint16_t(f < driver.largestKb ? f : driver.largestKb);
  r.dx = uint16_t(f);
  if (f == 0) r.bl = xmsErrOutOfMemory;
  return r;
}

Registers allocate(uint16_t sizeKb) {
  configure();
  if (Registers f; failsNow(0x09, f)) return f;
  int free = 0;
  for (int h = 1; h <= handleCount; ++h)
    if (!driver.blocks[h].used) {
      free = h;
      break;
    }
  if (!free) return fail(xmsErrOutOfHandles);
  uint32_t avail = freeKb();
  if (avail > driver.largestKb) avail = driver.largestKb;
  if (sizeKb > avail) return fail(xmsErrOutOfMemory);
  Block& b = driver.blocks[free];
  const size_t bytes = size_t(sizeKb) * 1024;
  b.data = std::move(driver.spare);
  if (!b.data.makeZero(bytes)) return fail(xmsErrOutOfMemory);
  b.used = true;
  b.sizeKb = sizeKb;
  b.lockCount = 0;
  Registers r = ok();
  r.dx = uint16_t(free);
  return r;
}

Registers release(uint16_t handle) {
  configure();
  if (Registers f; failsNow(0x0A, f)) return f;
  Block* b = blockOf(handle);
  if (!b) return fail(xmsErrBadHandle);
  if (b->lockCount) return fail(xmsErrLocked);
  b->used = false;
  b->sizeKb = 0;
  driver.spare = std::move(b->data);
  return ok();
}

Registers move(uint32_t length, const MoveEnd& src, const MoveEnd& dst) {
  configure();
  if (Registers f; failsNow(0x0B, f)) return f;
  if (length % 2) return fail(xmsErrBadLength);
  bool bad = false;
  uint8_t* from = resolveEnd(src, length, bad);
  if (bad) return fail(xmsErrBadSourceHandle);
  if (!from) return fail(src.handle == 0 ? xmsErrBadSourceHandle : xmsErrBadSourceOffset);
  uint8_t* to = resolveEnd(dst, length, bad);
  if (bad) return fail(xmsErrBadDestHandle);
  if (!to) return fail(dst.handle == 0 ? xmsErrBadDestHandle : xmsErrBadDestOffset);
  if (length) std::memmove(to, from, length);
  return ok();
}

Registers lock(uint16_t handle) {
  configure();
  Block* b = blockOf(handle);
  if (!b) return fail(xmsErrBadHandle);
  if (b->lockCount == 255) return fail(0xAC);
  ++b->lockCount;
  return ok();
}

Registers unlock(uint16_t handle) {
  configure();
  if (Registers f; failsNow(0x0D, f)) return f;
  Block* b = blockOf(handle);
  if (!b) return fail(xmsErrBadHandle);
  if (!b->lockCount) return fail(xmsErrNotLocked);
  --b->lockCount;
  return ok();
}

Registers handleInfo(uint16_t handle) {
  configure();
  if (Registers f; failsNow(0x0E, f)) return f;
  Block* b = blockOf(handle);
  if (!b) return fail(xmsErrBadHandle);
  int freeHandles = 0;
  for (int h = 1; h <= handleCount; ++h)
    if (!driver.blocks[h].used) ++freeHandles;
  Registers r = ok();
  r.bh = b->lockCount;
  r.bl = uint8_t(freeHandles);
  r.dx = b->sizeKb;
  return r;
}

void reset() {
  injected = InjectedFailure();
  for (Block& b : driver.blocks) b = Block();
  driver.spare = HostMemory();
  driver.configured = false;
  driver.present = true;
  driver.totalKb = 65535;
  driver.largestKb = 65535;
  configure();
}

void failCalls(uint8_t function, int skip, int count, uint8_t error) {
  injected = InjectedFailure{function, skip, count, error};
}

}  // namespace XmsHost
