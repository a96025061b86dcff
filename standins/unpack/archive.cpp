/*
 * Stores a directory tree in one file and restores it. After a signature line come the entries: "D
 * name" for a directory, or "F size name" followed directly by that many raw bytes, with no
 * separator before the next entry. unpack() reads them in one forward pass, checking each name and
 * size before it creates anything for that entry. It returns an empty string on success and a
 * message otherwise; entries restored before an error stay on disk.
 */
#include "standins/unpack/archive.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace Archive {

namespace fs = std::filesystem;

bool pack(const std::string& hostDir, const std::string& hostArchive) {
  std::ofstream out(hostArchive, std::ios::binary);
  if (!out) return false;
  out << "QLPACK 1\n";
  std::vector<fs::path> entries;
  for (const auto& e : fs::recursive_directory_iterator(hostDir)) entries.push_back(e.path());
  // The iterator's order is unspecified. Sorting gives a fixed order and puts a directory ahead of
  // what it contains.
  std::sort(entries.begin(), entries.end());
  for (const fs::path& p : entries) {
    std::string rel = fs::relative(p, hostDir).generic_string();
    if (fs::is_directory(p)) {
      out << "D " << rel << "\n";
    } else if (fs::is_regular_file(p)) {
      std::ifstream in(p, std::ios::binary);
      std::stringstream data;
      data << in.rdbuf();
      std::string bytes = data.str();
      // The size stands before the name, so a name may hold blanks: unpack() splits at the first
      // blank after the size.
      out << "F " << bytes.size() << " " << rel << "\n" << bytes;
    }
  }
  return bool(out);
}

namespace {

bool safeRelative(const std::string& rel) {
  if (rel.empty() || rel[0] == '/') return false;
  // Compares whole path parts: "a/../b" is refused, while "a..b" is an ordinary name.
  for (const auto& part : fs::path(rel))
    if (part == "..") return false;
  return true;
}

// The size an entry line claims, when it names no more bytes than the archive
// has left; digits past what any archive holds count as too many.
enum class EntrySize { bad, pastEnd, fits };

EntrySize entrySize(const std::string& digits, unsigned long long left, unsigned long long& size) {
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return EntrySize::bad;
  size = 0;
  for (char c : digits) {
    // With 100 bytes left, "1000" stops at its last digit, because 100 is already above 10; "101"
    // passes this test and fails the one below.
    if (size > left / 10) return EntrySize::pastEnd;  // before the product could wrap
    size = size * 10 + unsigned(c - '0');
    if (size > left) return EntrySize::pastEnd;
  }
  return EntrySize::fits;
}

// Copies an entry's bytes in pieces of a bounded size.
bool copyBytes(std::istream& in, std::ostream& out, unsigned long long size) {
  const unsigned long long pieceSize = 64 * 1024;
  // Memory stays within 64 KB whatever the entry's size; an empty entry gets an empty buffer and
  // skips the loop.
  std::vector<char> piece(size_t(std::min(size, pieceSize)));
  while (size > 0) {
    const size_t n = size_t(std::min(size, pieceSize));
    if (!in.read(piece.data(), std::streamsize(n))) return false;
    out.write(piece.data(), std::streamsize(n));
    size -= n;
  }
  return true;
}

}  // namespace

std::string unpack(const std::string& hostArchive, const std::string& hostDir) {
  const std::string cutShort = "archive cut short";
  std::ifstream in(hostArchive, std::ios::binary);
  if (!in) return "cannot open the archive";
  std::error_code ec;
  const unsigned long long archiveSize = fs::file_size(hostArchive, ec);
  if (ec) return "cannot open the archive";
  std::string line;
  if (!std::getline(in, line) || line != "QLPACK 1") return "not an archive";
  fs::create_directories(hostDir, ec);
  // The error code of the creation is not consulted: what counts is that a directory is there now,
  // whether new or old.
  if (!fs::is_directory(hostDir)) return "cannot make the directory";
  while (std::getline(in, line)) {
    if (line.size() > 2 && line[0] == 'D' && line[1] == ' ') {
      std::string rel = line.substr(2);
      if (!safeRelative(rel)) return "bad entry " + rel;
      fs::create_directories(fs::path(hostDir) / rel, ec);
    } else if (line.size() > 2 && line[0] == 'F' && line[1] == ' ') {
      size_t space = line.find(' ', 2);
      if (space == std::string::npos) return "bad entry";
      // The line has been consumed, so this is where the entry's bytes start. If the position
      // can't be told, nothing counts as left and only a size of 0 fits; the min() keeps the
      // subtraction from wrapping below zero.
      const std::streamoff at = in.tellg();
      const unsigned long long left = at < 0 ? 0 : archiveSize - std::min(archiveSize, (unsigned long long)at);
      unsigned long long size = 0;
      const EntrySize claimed = entrySize(line.substr(2, space - 2), left, size);
      if (claimed == EntrySize::bad) return "bad entry";
      std::string rel = line.substr(space + 1);
      if (!safeRelative(rel)) return "bad entry " + rel;
      // Tested before the file is opened, so an entry claiming too many bytes neither creates nor
      // truncates its destination.
      if (claimed == EntrySize::pastEnd) return cutShort;
      fs::path dest = fs::path(hostDir) / rel;
      // A file entry can thus come without a "D" entry for its directory.
      fs::create_directories(dest.parent_path(), ec);
      std::ofstream out(dest, std::ios::binary);
      if (!copyBytes(in, out, size)) return cutShort;
      // Closing flushes the last buffered bytes, so the stream is tested only afterwards; a write
      // that fails at that point is still reported.
      out.close();
      if (!out) return "cannot write " + rel;
      // Programs and batch files keep their right to run.
      fs::permissions(dest, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec, ec);
    } else {
      return "bad entry";
    }
  }
  return "";
}

}  // namespace Archive
