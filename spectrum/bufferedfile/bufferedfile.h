// BufferedFile: a binary file read and written through one 64 KB buffer, for the
// byte-by-byte and sample-by-sample traffic of the spectrum tools. Every routine
// returns a DOS error code (0 = success); a write that the disk does not take
// whole, when the buffer goes out, is a disk write error. The first failure is
// kept: from then on writes and seeks fail at once with it.
//
// A result file (createResult) is written under a temporary name beside its
// target and moved over the target by commit() only; closed without commit, or
// left open when the program ends, it is discarded and the target keeps what it
// held.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos/file.h"
#include "platform/dos/resultfile.h"

namespace Spectrum {

class BufferedFile {
 public:
  static constexpr size_t bufferSize = 65536;

  BufferedFile();
  ~BufferedFile();
  BufferedFile(const BufferedFile&) = delete;
  BufferedFile& operator=(const BufferedFile&) = delete;

  int open(const std::string& dosPath, dos::File::Mode mode);
  int create(const std::string& dosPath);  // new or emptied, read and write
  // A result file for the target, empty, read and write; the DOS error that
  // creating the target would give, and then the target is not touched.
  int createResult(const std::string& targetDosPath);
  // Writes out what is buffered and moves a result file over its target. The
  // kept failure or that of the move; on a failure the target is as it was.
  int commit();
  // Writes out what is buffered and closes; the kept failure, if any. A result
  // file that was not committed is discarded instead.
  int close();
  bool isOpen() const { return file_->isOpen(); }

  // Reads up to n bytes; `got` tells how many there were.
  int read(void* buf, size_t n, size_t& got);
  // The next byte; false at the end of the file or on a read error.
  bool readByte(uint8_t& b) {
    if (pos_ >= windowStart_ && pos_ < windowStart_ + int64_t(windowLength_)) {
      b = buffer_[size_t(pos_ - windowStart_)];
      ++pos_;
      return true;
    }
    size_t got = 0;
    return read(&b, 1, got) == 0 && got == 1;
  }
  int write(const void* buf, size_t n);
  int seek(int64_t pos);
  int64_t position() const { return pos_; }
  int64_t size() const;
  bool eof() const { return pos_ >= size(); }
  int flush();
  int error() const { return error_; }  // the first failure kept, 0 when none

 private:
  int fail(int err);
  void forgetWindow();
  int loadAt(int64_t pos);

  dos::File plain_;
  dos::ResultFile result_;
  dos::File* file_ = &plain_;  // plain_, or the file of result_
  std::vector<uint8_t> buffer_;
  int64_t windowStart_ = 0;  // file position of buffer_[0]
  size_t windowLength_ = 0;  // bytes of the window that hold file contents
  bool dirty_ = false;
  size_t dirtyFrom_ = 0, dirtyTo_ = 0;
  int64_t diskSize_ = 0;  // the file's length on disk
  int64_t pos_ = 0;
  int error_ = 0;
};

}  // namespace Spectrum
