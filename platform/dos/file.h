// Files of the virtual PC: untyped binary files with byte positions, and DOS text
// files (lines ended by CR LF when written; LF, CR LF or a lone CR when read; a ^Z
// ends the text). Every routine returns a DOS error code (0 = success); callers
// that treat an I/O error as a fatal run-time error pass the code to dos::fatal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos/dos.h"

namespace dos {

class File {
 public:
  enum Mode { ReadOnly, WriteOnly, ReadWrite };

  File() = default;
  ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  int open(const std::string& dosPath, Mode mode);  // an existing file
  int create(const std::string& dosPath);           // new or truncated, read and write
  int close();
  bool isOpen() const { return fd_ >= 0; }

  // Reads up to n bytes; `got` tells how many arrived (fewer at the end of file).
  int read(void* buf, size_t n, size_t& got);
  // Writes n bytes; `put` tells how many were stored (fewer on a full disk).
  int write(const void* buf, size_t n, size_t& put);
  int seek(int64_t pos);
  int64_t position() const;
  int64_t size() const;
  int truncate();  // cuts the file at the current position
  // Makes the file `size` bytes long, the new bytes zero, and takes the disk's
  // room for them now; a file that long already is left as it is. `whole`
  // tells whether they all fit, as `put` of a write tells it: a full disk (or
  // the process's file-size limit) gives a file of whatever length it took.
  // Where the host cannot take the room without writing, zeros are written.
  int extend(int64_t size, bool& whole);

 private:
  int fd_ = -1;
};

class TextReader {
 public:
  int open(const std::string& dosPath);
  void close();
  bool isOpen() const { return open_; }
  // Back to the first line.
  void reset() { pos_ = 0; }
  // True when no further line can be read.
  bool eof() const;
  // Reads the next line without its line end; false (and an empty line) at the end.
  bool readLine(std::string& line);

 private:
  std::vector<char> data_;
  size_t pos_ = 0;
  bool open_ = false;
};

class TextWriter {
 public:
  ~TextWriter();
  int create(const std::string& dosPath);
  int write(const std::string& text);
  int writeLine(const std::string& text);  // text + CR LF
  int close();
  bool isOpen() const { return file_.isOpen(); }

 private:
  File file_;
};

// The first 255 characters of a string, as a DOS program's string variable holds it.
std::string shortString(const std::string& s, size_t max = 255);

}  // namespace dos
