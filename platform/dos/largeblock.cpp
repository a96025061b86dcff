#include "platform/dos/largeblock.h"

#include <sys/mman.h>

#include <new>

namespace dos {

namespace {

const size_t largePage = size_t(2) << 20;

size_t roundUp(size_t n, size_t to) { return (n + to - 1) / to * to; }

}  // namespace

// The mapping has a large page's room to spare, so that the block can start on
// a large page's boundary; the pages before and after it are given back.
LargeBlock::LargeBlock(size_t bytes) : size_(bytes) {
  if (bytes == 0) return;
  const size_t length = roundUp(bytes, largePage);
  mappedSize_ = length + largePage;
  mapped_ = mmap(nullptr, mappedSize_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped_ == MAP_FAILED) {
    mapped_ = nullptr;
    throw std::bad_alloc();
  }
  uint8_t* start = static_cast<uint8_t*>(mapped_);
  uint8_t* aligned = reinterpret_cast<uint8_t*>(
      roundUp(reinterpret_cast<uintptr_t>(start), largePage));
  if (aligned > start) munmap(start, size_t(aligned - start));
  const size_t after = size_t(start + mappedSize_ - (aligned + length));
  if (after > 0) munmap(aligned + length, after);
  mapped_ = aligned;
  mappedSize_ = length;
  madvise(aligned, length, MADV_HUGEPAGE);
  data_ = aligned;
}

LargeBlock::~LargeBlock() {
  if (mapped_) munmap(mapped_, mappedSize_);
}

}  // namespace dos
