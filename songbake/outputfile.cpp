#include "songbake/outputfile.h"

#include <algorithm>
#include <cmath>

#include "platform/dos/program.h"
#include "songbake/songbake.h"
#include "songbake/wavheader.h"

namespace Songbake {

OutputFile output;

namespace {

dos::File& file() { return output.file.file(); }

// The file's length, kept here as the writes change it: every write that can
// make the file longer goes to the disk at once, so this is the length the
// disk has, and a write it refuses shows where it would have without the
// cache.
int64_t fileBytes = 0;

// Records that the mixer may come back to; 16 MB.
RecordCache cache(512);

void writeToDisk(int64_t r, const uint8_t* data, size_t& put) {
  // A record that makes the file longer takes its room on the disk first, as
  // all of the file does: then no block is left for the disk to find when the
  // finished file is moved over its target. A disk without the room makes
  // the write short, as it would have been.
  if ((r + 1) * recordSize > fileBytes) {
    bool whole = false;
    dos::check(file().extend((r + 1) * recordSize, whole));
  }
  dos::check(file().seek(r * recordSize));
  dos::check(file().write(data, recordSize, put));
  fileBytes = std::max(fileBytes, r * recordSize + int64_t(put));
}

// A record that the cache gives back; it lies within the file, so a write of
// it cannot be short unless the disk fails.
void writeBack(int64_t r, const uint8_t* data) {
  size_t put = 0;
  writeToDisk(r, data, put);
  if (put != size_t(recordSize)) dos::fatal(dos::errDiskWrite);
}

bool writeBufferAt(int64_t r, const uint8_t* data) {
  size_t put = 0;
  writeToDisk(r, data, put);
  output.recordPos = r + 1;
  const bool whole = put == size_t(recordSize);
  if (whole) cache.put(r, data, false, writeBack);
  return whole;
}

int64_t heldRecord = -1;
bool heldChanged = false;
// The held record's bytes: those the cache keeps for it, mixed in place, or
// else output.held.
uint8_t* heldBytes = nullptr;

int64_t wholeRecords() { return fileBytes / recordSize; }

// The bytes of record r that the file holds; a record behind its end holds none.
size_t bytesIn(int64_t r) {
  return size_t(std::clamp<int64_t>(fileBytes - r * recordSize, 0, recordSize));
}

size_t readBuffer(int64_t r, uint8_t* data) {
  size_t got = bytesIn(r);
  if (const uint8_t* kept = cache.find(r)) {
    std::copy(kept, kept + recordSize, data);
  } else if (got > 0) {
    dos::check(file().seek(r * recordSize));
    size_t read = 0;
    dos::check(file().read(data, got, read));
    got = read;
    if (got == size_t(recordSize)) cache.put(r, data, false, writeBack);
  }
  output.recordPos = r + (got > 0 ? 1 : 0);
  return got;
}

// The most records whose data size the header's 32-bit fields can tell.
const int64_t maxRecords = (int64_t(1) << 32) / recordSize;

}  // namespace

// A song or a note far beyond the file's end would otherwise fill the disk
// before it is refused.
bool roomFor(int64_t last) {
  const int64_t added = last + 1 - wholeRecords();
  if (added <= 0) return true;
  if (last >= maxRecords) return false;
  const int64_t free = dos::diskFree(output.path);
  return free < 0 || added <= free / recordSize;
}

namespace {

bool writeBuffer(int64_t r, const uint8_t* data) {
  int64_t end = wholeRecords();
  if (!roomFor(r)) return false;
  if (r > end) {
    std::array<uint8_t, recordSize> silence;
    silence.fill(format.zeroLevel);
    for (int64_t g = end; g < r; ++g)
      if (!writeBufferAt(g, silence.data())) return false;
  }
  if (r >= end) return writeBufferAt(r, data);
  // A record inside the file is written back later, once.
  cache.put(r, data, true, writeBack);
  output.recordPos = r + 1;
  return true;
}

// Writes the held record back when it has changed and lets it go; false when
// the write is short.
bool releaseHeldRecord() {
  const int64_t r = heldRecord;
  const bool changed = heldChanged;
  heldRecord = -1;
  heldChanged = false;
  return r < 0 || !changed || writeBuffer(r, heldBytes);
}

void settleHeldRecord() {
  if (!releaseHeldRecord()) dos::fatal(dos::errDiskWrite);
}

}  // namespace

bool createOutputFile(const std::string& dosPath) {
  heldRecord = -1;
  heldChanged = false;
  cache.clear();
  fileBytes = 0;
  output.recordPos = 0;
  output.path = dosPath;
  return output.file.create(dosPath) == dos::errNone;
}

void commitOutputFile() {
  settleHeldRecord();
  cache.flush(writeBack);
  dos::check(output.file.commit());
}

// The file gets what the cache holds for it first, so that it is as the
// render left it; nothing of this may fail the exit.
void discardOutputFile() {
  heldRecord = -1;
  heldChanged = false;
  if (output.file.isOpen())
    cache.flush([](int64_t r, const uint8_t* data) {
      size_t put = 0;
      if (file().seek(r * recordSize) == dos::errNone) file().write(data, recordSize, put);
    });
  cache.clear();
  output.file.discard();
}

int64_t recordCount() {
  settleHeldRecord();
  return wholeRecords();
}

size_t readRecord(int64_t r) {
  settleHeldRecord();
  return readBuffer(r, output.buffer.data());
}

bool writeRecord(int64_t r) {
  settleHeldRecord();
  return writeBuffer(r, output.buffer.data());
}

uint8_t* holdRecord(int64_t r) {
  if (heldRecord != r) {
    settleHeldRecord();
    heldBytes = cache.find(r);
    if (heldBytes != nullptr) {
      output.recordPos = r + 1;  // as reading it would leave it
    } else {
      output.held.fill(format.zeroLevel);
      readBuffer(r, output.held.data());
      heldBytes = cache.find(r);
      if (heldBytes == nullptr) heldBytes = output.held.data();
    }
    heldRecord = r;
  }
  return heldBytes;
}

void changedRecord() { heldChanged = true; }

void writeWavHeader() {
  settleHeldRecord();
  if (recordCount() > 0) {
    readRecord(0);
  } else {
    output.buffer.fill(format.zeroLevel);
  }
  int64_t records = std::max<int64_t>(recordCount(), 1);
  uint32_t dataSize = uint32_t(records * recordSize - WavHeader::headerSize);
  auto header = WavHeader::encode(format.outChannels, format.outRate, format.outBits, dataSize);
  std::copy(header.begin(), header.end(), output.buffer.begin());
  bool whole = writeBufferAt(0, output.buffer.data());
  dos::check(file().seek(0));
  output.recordPos = 0;
  if (!whole) errorCode = 38;
}

void appendSilence(uint32_t durationMs) {
  settleHeldRecord();
  output.buffer.fill(format.zeroLevel);
  long double exact = (long double)durationMs * format.bytesPerMs;
  int64_t bytes = int64_t(std::nearbyint(exact));
  int64_t records = bytes / recordSize + (bytes % recordSize > 0 ? 1 : 0);
  if (records > 0 && !roomFor(output.recordPos + records - 1)) {
    errorCode = 13;
    return;
  }
  const int64_t first = output.recordPos;
  if (records == 0) return;
  // The file takes the disk's room for all of them at once, reading as zero;
  // where zero is the silence, it holds the records already.
  bool whole = false;
  dos::check(file().extend((first + records) * recordSize, whole));
  fileBytes = std::max(fileBytes, file().size());
  if (!whole) {
    errorCode = 13;
    return;
  }
  const bool held = format.zeroLevel == 0;
  for (int64_t r = first; r < first + records; ++r) {
    // Records the cache keeps are written once, when they leave it or the
    // file is finished; other silence goes to the disk now.
    if (!cache.full()) {
      cache.put(r, output.buffer.data(), !held, writeBack);
    } else if (!held && !writeBufferAt(r, output.buffer.data())) {
      errorCode = 13;
      return;
    }
  }
  output.recordPos = first + records;
}

}  // namespace Songbake
