/*
 * Serves reads and writes through one window of the file: pos_ is the caller's position, and the
 * dirty range is the part of the window not yet on disk. When pos_ leaves the window, read and
 * write call loadAt, which flushes before it refills the buffer. fail records the first error, and
 * commit looks at it to choose between moving a result file over its target and discarding it.
 */
#include "spectrum/bufferedfile/bufferedfile.h"

#include <algorithm>
#include <cstring>

namespace Spectrum {

BufferedFile::BufferedFile() : buffer_(bufferSize) {}

BufferedFile::~BufferedFile() { close(); }

int BufferedFile::fail(int err) {
  // Keeps the first error but returns the current one, so the two can differ.
  if (err && !error_) error_ = err;
  return err;
}

int BufferedFile::open(const std::string& dosPath, dos::File::Mode mode) {
  close();
  error_ = 0;
  file_ = &plain_;
  int err = file_->open(dosPath, mode);
  // A failed open is returned without being kept in error_.
  if (err) return err;
  diskSize_ = std::max<int64_t>(file_->size(), 0);
  return 0;
}

int BufferedFile::create(const std::string& dosPath) {
  close();
  error_ = 0;
  file_ = &plain_;
  int err = file_->create(dosPath);
  if (err) return err;
  diskSize_ = 0;
  return 0;
}

int BufferedFile::createResult(const std::string& targetDosPath) {
  close();
  error_ = 0;
  file_ = &result_.file();
  int err = result_.create(targetDosPath);
  if (err) return err;
  diskSize_ = 0;
  return 0;
}

// Needed after closing because readByte looks at the window alone and would go on serving the old
// file's bytes.
void BufferedFile::forgetWindow() {
  dirty_ = false;
  windowStart_ = 0;
  windowLength_ = 0;
  pos_ = 0;
}

int BufferedFile::commit() {
  if (!file_->isOpen()) return error_ ? error_ : fail(dos::errFileNotOpen);
  flush();
  if (file_ == &result_.file()) {
    // Tested after the flush, whose own failure must also stop the move.
    if (error_) result_.discard();
    else fail(result_.commit());
  } else {
    fail(file_->close());
  }
  forgetWindow();
  return error_;
}

int BufferedFile::close() {
  if (!file_->isOpen()) return error_;
  if (file_ == &result_.file()) {
    // No flush here: the buffered bytes would go into a file about to be thrown away.
    result_.discard();
  } else {
    flush();
    fail(file_->close());
  }
  forgetWindow();
  return error_;
}

int64_t BufferedFile::size() const {
  // Counts bytes still in the buffer: with 100 on disk and 20 appended at position 100, the size
  // is 120.
  return std::max(diskSize_, windowStart_ + int64_t(windowLength_));
}

int BufferedFile::seek(int64_t pos) {
  if (error_) return error_;
  if (!file_->isOpen()) return fail(dos::errFileNotOpen);
  if (pos < 0) return fail(dos::errDiskRead);
  // No disk access yet; the next read or write loads the window. A position past the end is
  // accepted, and a read there gets 0 bytes.
  pos_ = pos;
  return 0;
}

int BufferedFile::flush() {
  if (!dirty_) return 0;
  // Cleared before the attempt, so a failed write is not tried again by a later flush or close.
  dirty_ = false;
  int err = file_->seek(windowStart_ + int64_t(dirtyFrom_));
  if (err) return fail(err);
  const size_t n = dirtyTo_ - dirtyFrom_;
  size_t put = 0;
  err = file_->write(buffer_.data() + dirtyFrom_, n, put);
  // A partial write still lengthens the file, so the bytes that did go out are counted.
  diskSize_ = std::max(diskSize_, windowStart_ + int64_t(dirtyFrom_ + put));
  if (err) return fail(err);
  return put < n ? fail(dos::errDiskWrite) : 0;
}

// Writes out the window and fills it with the file's bytes from pos on.
int BufferedFile::loadAt(int64_t pos) {
  int err = flush();
  windowStart_ = pos;
  // Emptied even when the flush failed, so the old bytes cannot be read as those of the new
  // position.
  windowLength_ = 0;
  if (err) return err;
  if (pos >= diskSize_) return 0;
  err = file_->seek(pos);
  if (err) return fail(err);
  return fail(file_->read(buffer_.data(), bufferSize, windowLength_));
}

int BufferedFile::read(void* buf, size_t n, size_t& got) {
  got = 0;
  if (!file_->isOpen()) return dos::errFileNotOpen;
  uint8_t* out = static_cast<uint8_t*>(buf);
  while (got < n) {
    if (pos_ < windowStart_ || pos_ >= windowStart_ + int64_t(windowLength_)) {
      int err = loadAt(pos_);
      if (err) return err;
      // The end of the file is a success with got below n.
      if (windowLength_ == 0) break;
    }
    const size_t offset = size_t(pos_ - windowStart_);
    const size_t k = std::min(n - got, windowLength_ - offset);
    std::memcpy(out + got, buffer_.data() + offset, k);
    got += k;
    pos_ += int64_t(k);
  }
  return 0;
}

int BufferedFile::write(const void* buf, size_t n) {
  if (error_) return error_;
  if (!file_->isOpen()) return fail(dos::errFileNotOpen);
  const uint8_t* in = static_cast<const uint8_t*>(buf);
  while (n > 0) {
    // The window takes the bytes when pos lies in it or right behind its contents.
    if (pos_ < windowStart_ || pos_ > windowStart_ + int64_t(windowLength_) ||
        pos_ - windowStart_ >= int64_t(bufferSize)) {
      // Loading first fills the window with the bytes already there, so a short write inside the
      // file keeps its neighbours.
      int err = loadAt(pos_);
      if (err) return err;
    }
    const size_t offset = size_t(pos_ - windowStart_);
    const size_t k = std::min(n, bufferSize - offset);
    std::memcpy(buffer_.data() + offset, in, k);
    if (!dirty_) {
      dirty_ = true;
      dirtyFrom_ = offset;
      dirtyTo_ = offset + k;
    } else {
      // One range covers all writes to the window. Writes at offsets 0-9 and 50-59 send out 0-59;
      // the bytes between are the window's own contents, so they go back unchanged.
      dirtyFrom_ = std::min(dirtyFrom_, offset);
      dirtyTo_ = std::max(dirtyTo_, offset + k);
    }
    windowLength_ = std::max(windowLength_, offset + k);
    pos_ += int64_t(k);
    in += k;
    n -= k;
  }
  return 0;
}

}  // namespace Spectrum
