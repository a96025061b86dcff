// A temporary directory tree for tests: made under /tmp, removed at the end, with
// small helpers to add files and directories and to step into it.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// Remembers the working directory at construction, because a test may enter() the tree and the
// destructor has to step out before deleting it. The working directory belongs to the whole
// process. Copying is barred, since a copy would delete the same tree.
class TempTree {
 public:
  TempTree() {
    char pattern[] = "/tmp/qltestXXXXXX";
    root_ = mkdtemp(pattern);
    char buf[4096];
    oldCwd_ = getcwd(buf, sizeof buf) ? buf : "/";
  }
  ~TempTree() {
    if (chdir(oldCwd_.c_str()) != 0) return;
    // The error_code overloads keep a failed cleanup from throwing out of the destructor. Full
    // rights on the root come first, so a test that took them away does not block the removal.
    std::error_code ec;
    std::filesystem::permissions(root_, std::filesystem::perms::all, ec);
    std::filesystem::remove_all(root_, ec);
  }
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  const std::string& root() const { return root_; }
  std::string path(const std::string& rel) const { return root_ + "/" + rel; }

  void dir(const std::string& rel) const { std::filesystem::create_directories(path(rel)); }
  void file(const std::string& rel, const std::string& text = "", bool executable = false) const {
    std::filesystem::path p = path(rel);
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    if (executable) chmod(p.c_str(), 0755);
  }
  // A missing file reads as an empty string, just like an empty one.
  std::string read(const std::string& rel) const {
    std::ifstream in(path(rel), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool exists(const std::string& rel) const { return std::filesystem::exists(path(rel)); }
  void enter(const std::string& rel = "") const {
    if (chdir(rel.empty() ? root_.c_str() : path(rel).c_str()) != 0) std::abort();
  }

 private:
  std::string root_;
  std::string oldCwd_;
};
