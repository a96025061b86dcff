#include "scopix/bytefile/bytefile.h"

#include <algorithm>
#include <array>

#include "platform/dos/attributes.h"
#include "platform/dos/file.h"
#include "platform/dos/program.h"
#include "platform/dos/resultfile.h"

namespace ByteFile {

namespace {

struct ByteFileChannel {
  dos::File plain;
  dos::ResultFile result;  // the output channel's file while it is written as a result
  dos::File& file() { return result.isOpen() ? result.file() : plain; }
  bool isOpen() { return file().isOpen(); }
  std::array<uint8_t, windowSize> buffer{};
  int64_t windowFirst = 0;
  int64_t windowLast = windowSize - 1;
  int64_t pos = 0;
  int64_t dataLast = -1;  // file position of the last valid byte in the buffer
  int64_t fileLast = -1;  // file size - 1
  bool dirty = false;
  bool eof = true;
};

ByteFileChannel output;
ByteFileChannel input;

void requireOpen(ByteFileChannel& ch) {
  if (!ch.isOpen()) dos::fatal(dos::errFileNotOpen);
}

void flush(ByteFileChannel& ch) {
  if (!ch.dirty) return;
  dos::check(ch.file().seek(ch.windowFirst));
  size_t n = size_t(ch.dataLast - ch.windowFirst + 1);
  size_t put = 0;
  dos::check(ch.file().write(ch.buffer.data(), n, put));
  if (put != n) dos::fatal(dos::errDiskWrite);
  ch.dirty = false;
}

// Moves the window to the one that holds the position.
void reload(ByteFileChannel& ch) {
  flush(ch);
  ch.windowFirst = ch.pos - ch.pos % windowSize;
  dos::check(ch.file().seek(ch.windowFirst));
  size_t got = 0;
  dos::check(ch.file().read(ch.buffer.data(), ch.buffer.size(), got));
  ch.windowLast = ch.windowFirst + windowSize - 1;
  ch.dataLast = ch.windowFirst + int64_t(got) - 1;
}

void closeChannel(ByteFileChannel& ch) {
  if (!ch.isOpen()) return;
  flush(ch);
  dos::check(ch.result.isOpen() ? ch.result.commit() : ch.plain.close());
}

// Closes the channel and puts its window at the start.
void resetChannel(ByteFileChannel& ch) {
  closeChannel(ch);
  ch.windowFirst = 0;
  ch.windowLast = windowSize - 1;
  ch.pos = 0;
  ch.dirty = false;
}

// The state of a channel on a new, empty file.
void startEmpty(ByteFileChannel& ch) {
  ch.dataLast = -1;
  ch.fileLast = -1;
  ch.eof = true;
}

bool openChannel(ByteFileChannel& ch, const std::string& name, bool create, dos::File::Mode mode) {
  resetChannel(ch);
  if (create) {
    if (ch.plain.create(name) != dos::errNone) return false;
    startEmpty(ch);
    return true;
  }
  int attr = 0;
  if (dos::getAttributes(name, attr) != dos::errNone || (attr & dos::attrDirectory)) return false;
  dos::check(ch.plain.open(name, mode));
  reload(ch);
  ch.eof = ch.dataLast < 0;
  ch.fileLast = ch.plain.size() - 1;
  return true;
}

void seekChannel(ByteFileChannel& ch, int32_t position) {
  requireOpen(ch);
  if (position < 0) dos::check(ch.file().seek(position));
  ch.pos = position;
  if (position > ch.fileLast) {
    ch.eof = true;
    return;
  }
  ch.eof = false;
  if (ch.windowFirst <= position && position <= ch.windowLast) return;
  reload(ch);
}

// Brings the position into the window for a read of `width` bytes; false at
// the end of the file.
bool readable(ByteFileChannel& ch, int64_t width) {
  requireOpen(ch);
  if (ch.pos < ch.windowFirst || (ch.pos + width - 1 > ch.windowLast && !ch.eof)) {
    reload(ch);
  }
  // Also past the valid bytes of a window that was not reloaded: no stale byte is read.
  if (ch.pos > ch.dataLast) ch.eof = true;
  return !ch.eof;
}

}  // namespace

void byteFileInit() {}

bool openOutputFile(const std::string& name, bool create) {
  return openChannel(output, name, create, dos::File::ReadWrite);
}

bool openInputFile(const std::string& name, bool create) {
  return openChannel(input, name, create, dos::File::ReadOnly);
}

bool openOutputResult(const std::string& name) {
  resetChannel(output);
  if (output.result.create(name) != dos::errNone) return false;
  startEmpty(output);
  return true;
}

void discardOutputResult() {
  output.dirty = false;
  output.result.discard();
}

void closeOutputFile() { closeChannel(output); }
void closeInputFile() { closeChannel(input); }

void readInputByte(uint8_t& value) {
  ByteFileChannel& ch = input;
  if (!readable(ch, 1)) return;
  value = ch.buffer[size_t(ch.pos - ch.windowFirst)];
  ch.pos += 1;
  if (ch.pos > ch.fileLast) ch.eof = true;
}

void readInputWord(uint16_t& value) {
  ByteFileChannel& ch = input;
  if (!readable(ch, 2)) return;
  size_t at = size_t(2 * ((ch.pos - ch.windowFirst) / 2));
  if (ch.windowFirst + int64_t(at) + 1 > ch.dataLast) {
    ch.eof = true;
    return;
  }
  value = uint16_t(ch.buffer[at] | (ch.buffer[at + 1] << 8));
  ch.pos += 2;
  if (ch.pos > ch.fileLast) ch.eof = true;
}

void writeOutputByte(uint8_t value) {
  ByteFileChannel& ch = output;
  requireOpen(ch);
  if (ch.pos < ch.windowFirst || ch.pos > ch.windowLast) reload(ch);
  // Bytes skipped over since the last valid one are zeros, not what the buffer
  // held before.
  if (ch.pos > ch.dataLast + 1)
    std::fill(ch.buffer.begin() + (ch.dataLast + 1 - ch.windowFirst),
              ch.buffer.begin() + (ch.pos - ch.windowFirst), uint8_t(0));
  ch.buffer[size_t(ch.pos - ch.windowFirst)] = value;
  ch.dirty = true;
  if (ch.pos > ch.dataLast) {
    ch.dataLast = ch.pos;
    if (ch.pos > ch.fileLast) ch.fileLast = ch.pos;
  }
  ch.pos += 1;
  if (ch.pos > ch.fileLast) ch.eof = true;
}

void seekOutput(int32_t position) { seekChannel(output, position); }
void seekInput(int32_t position) { seekChannel(input, position); }

int32_t outputSize() { return int32_t(output.fileLast + 1); }
int32_t inputSize() { return int32_t(input.fileLast + 1); }

bool outputEof() { return output.eof; }
bool inputEof() { return input.eof; }

}  // namespace ByteFile
