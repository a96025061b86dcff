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
      out << "F " << bytes.size() << " " << rel << "\n" << bytes;
    }
  }
  return bool(out);
}

namespace {

bool safeRelative(const std::string& rel) {
  if (rel.empty() || rel[0] == '/') return false;
  for (const auto& part : fs::path(rel))
    if (part == "..") return false;
  return true;
}

}  // namespace

std::string unpack(const std::string& hostArchive, const std::string& hostDir) {
  std::ifstream in(hostArchive, std::ios::binary);
  if (!in) return "cannot open the archive";
  std::string line;
  if (!std::getline(in, line) || line != "QLPACK 1") return "not an archive";
  std::error_code ec;
  fs::create_directories(hostDir, ec);
  if (!fs::is_directory(hostDir)) return "cannot make the directory";
  while (std::getline(in, line)) {
    if (line.size() > 2 && line[0] == 'D' && line[1] == ' ') {
      std::string rel = line.substr(2);
      if (!safeRelative(rel)) return "bad entry " + rel;
      fs::create_directories(fs::path(hostDir) / rel, ec);
    } else if (line.size() > 2 && line[0] == 'F' && line[1] == ' ') {
      size_t space = line.find(' ', 2);
      if (space == std::string::npos) return "bad entry";
      std::string digits = line.substr(2, space - 2);
      if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos ||
          digits.size() > 12)
        return "bad entry";
      unsigned long long size = std::stoull(digits);
      std::string rel = line.substr(space + 1);
      if (!safeRelative(rel)) return "bad entry " + rel;
      std::string data(size, '\0');
      if (!in.read(data.data(), std::streamsize(size))) return "archive cut short";
      fs::path dest = fs::path(hostDir) / rel;
      fs::create_directories(dest.parent_path(), ec);
      std::ofstream out(dest, std::ios::binary);
      out << data;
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
