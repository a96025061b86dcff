/*
 * Wraps a host descriptor as a DOS file and builds line-based text reading and writing on it. File
 * holds the descriptor in fd_, where a negative value means closed and makes the transfer routines
 * return at once. Results come as DOS codes, with byte counts passed back separately because a
 * full disk is reported as a short count and not as an error. TextReader loads the whole file at
 * open and then works from memory; TextWriter passes its text straight to a File.
 */
#include "platform/dos/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/dos/dos.h"

namespace dos {

File::~File() { close(); }

int File::open(const std::string& dosPath, Mode mode) {
  // The old file is closed first, so a failed open leaves the object closed.
  close();
  std::string h = toHost(dosPath);
  if (h.empty()) return errPathNotFound;
  int flags = mode == ReadOnly ? O_RDONLY : mode == WriteOnly ? O_WRONLY : O_RDWR;
  int fd = ::open(h.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return errorFromErrno(errno);
  struct stat st;
  if (fstat(fd, &st) != 0) {
    ::close(fd);
    return errFileNotFound;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return S_ISDIR(st.st_mode) ? errAccessDenied : errFileNotFound;
  }
  fd_ = fd;
  return errNone;
}

int File::create(const std::string& dosPath) {
  close();
  std::string h = toHost(dosPath);
  if (h.empty()) return errPathNotFound;
  struct stat st;
  if (stat(h.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return errAccessDenied;
  int fd = ::open(h.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  // With O_CREAT the file itself may be missing, so ENOENT points to its directory.
  if (fd < 0) return errno == ENOENT ? errPathNotFound : errorFromErrno(errno);
  fd_ = fd;
  return errNone;
}

int File::close() {
  if (fd_ < 0) return errNone;
  int r = ::close(fd_);
  // The descriptor is given up even when close reports an error, so it is not closed twice.
  fd_ = -1;
  return r == 0 ? errNone : errorFromErrno(errno);
}

int File::read(void* buf, size_t n, size_t& got) {
  got = 0;
  if (fd_ < 0) return errFileNotOpen;
  char* p = static_cast<char*>(buf);
  // A host read may return less than asked, so it repeats; got below n without an error means end
  // of file.
  while (got < n) {
    ssize_t r = ::read(fd_, p + got, n - got);
    if (r < 0) {
      if (errno == EINTR) continue;
      return errDiskRead;
    }
    if (r == 0) break;
    got += size_t(r);
  }
  return errNone;
}

int File::write(const void* buf, size_t n, size_t& put) {
  put = 0;
  if (fd_ < 0) return errFileNotOpen;
  const char* p = static_cast<const char*>(buf);
  while (put < n) {
    ssize_t r = ::write(fd_, p + put, n - put);
    if (r < 0) {
      if (errno == EINTR) continue;
      // A full disk is a short write, as DOS reports it; anything else is an error.
      return (errno == ENOSPC || errno == EFBIG || errno == EDQUOT) ? errNone : errDiskWrite;
    }
    if (r == 0) break;
    put += size_t(r);
  }
  return errNone;
}

int File::seek(int64_t pos) {
  if (fd_ < 0) return errFileNotOpen;
  if (pos < 0) return errDiskRead;
  return lseek(fd_, pos, SEEK_SET) < 0 ? errDiskRead : errNone;
}

int64_t File::position() const {
  if (fd_ < 0) return -1;
  return lseek(fd_, 0, SEEK_CUR);
}

int64_t File::size() const {
  if (fd_ < 0) return -1;
  struct stat st;
  return fstat(fd_, &st) == 0 ? int64_t(st.st_size) : -1;
}

int File::truncate() {
  if (fd_ < 0) return errFileNotOpen;
  off_t pos = lseek(fd_, 0, SEEK_CUR);
  if (pos < 0 || ftruncate(fd_, pos) != 0) return errDiskWrite;
  return errNone;
}

int File::extend(int64_t size, bool& whole) {
  whole = false;
  if (fd_ < 0) return errFileNotOpen;
  struct stat st;
  if (fstat(fd_, &st) != 0) return errDiskWrite;
  const int64_t from = int64_t(st.st_size);
  if (size <= from) {
    whole = true;
    return errNone;
  }
  int r = 0;
  do {
    // Reserves the disk blocks and moves the end of file in one call; the new bytes read as zero.
    r = fallocate(fd_, 0, from, size - from);
  } while (r != 0 && errno == EINTR);
  if (r == 0) {
    whole = true;
    return errNone;
  }
  // No room: whole stays false and the result is errNone, matching the short count of write.
  if (errno == ENOSPC || errno == EFBIG || errno == EDQUOT) return errNone;
  if (errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL) return errDiskWrite;
  // No room can be taken without writing here: zeros, as a write would.
  if (lseek(fd_, from, SEEK_SET) < 0) return errDiskWrite;
  const std::vector<char> zeros(size_t(1) << 16, 0);
  for (int64_t at = from; at < size;) {
    size_t put = 0;
    // From 100 to 70000 the 69900 bytes go out as 65536 and then 4364.
    const size_t n = size_t(std::min<int64_t>(int64_t(zeros.size()), size - at));
    if (int err = write(zeros.data(), n, put)) return err;
    at += int64_t(put);
    if (put < n) return errNone;
  }
  whole = true;
  return errNone;
}

int TextReader::open(const std::string& dosPath) {
  close();
  File f;
  int err = f.open(dosPath, File::ReadOnly);
  if (err) return err;
  int64_t n = f.size();
  if (n < 0) return errDiskRead;
  data_.resize(size_t(n));
  size_t got = 0;
  err = f.read(data_.data(), data_.size(), got);
  if (err) return err;
  // The file may have shrunk since its size was taken.
  data_.resize(got);
  // A ^Z ends the text.
  for (size_t i = 0; i < data_.size(); ++i)
    if (data_[i] == 0x1A) {
      data_.resize(i);
      break;
    }
  pos_ = 0;
  // Set last, so after any earlier failure eof stays true whatever data_ holds.
  open_ = true;
  return errNone;
}

void TextReader::close() {
  data_.clear();
  pos_ = 0;
  open_ = false;
}

bool TextReader::eof() const { return !open_ || pos_ >= data_.size(); }

bool TextReader::readLine(std::string& line) {
  line.clear();
  if (eof()) return false;
  size_t i = pos_;
  while (i < data_.size() && data_[i] != '\n' && data_[i] != '\r') ++i;
  line.assign(data_.data() + pos_, i - pos_);
  if (i < data_.size()) {
    // CR LF counts as one line end, as does a lone CR or LF. A line end that closes the data
    // starts no further line: A CR LF gives just the line A.
    if (data_[i] == '\r' && i + 1 < data_.size() && data_[i + 1] == '\n') ++i;
    ++i;
  }
  pos_ = i;
  return true;
}

TextWriter::~TextWriter() { close(); }

int TextWriter::create(const std::string& dosPath) { return file_.create(dosPath); }

int TextWriter::write(const std::string& text) {
  size_t put = 0;
  int err = file_.write(text.data(), text.size(), put);
  if (err) return err;
  // Here a full disk does become an error, since callers of TextWriter get no count.
  return put == text.size() ? errNone : errDiskWrite;
}

int TextWriter::writeLine(const std::string& text) { return write(text + "\r\n"); }

int TextWriter::close() { return file_.close(); }

std::string shortString(const std::string& s, size_t max) {
  return s.size() > max ? s.substr(0, max) : s;
}

}  // namespace dos
