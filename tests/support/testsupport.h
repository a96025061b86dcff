// Helpers for tests that run the assembled suite: a private copy of the suite
// tree in a temporary directory, and running a program with its output captured.
#pragma once

#include <string>
#include <vector>

namespace TestSupport {

// A fresh temporary directory, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }

 private:
  std::string path_;
};

// A copy of the assembled suite tree ($QL_TREE) in a temporary directory.
class SuiteCopy : public TempDir {
 public:
  SuiteCopy();
  std::string exe(const std::string& dosName) const { return path() + "/EXE/" + dosName; }
};

struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs a host program with arguments (no shell) in directory `cwd`, with extra
// environment entries "NAME=value", standard input from /dev/null.
RunResult run(const std::string& program, const std::vector<std::string>& args,
              const std::string& cwd = ".", const std::vector<std::string>& env = {});

std::string readFile(const std::string& hostPath);
void writeFile(const std::string& hostPath, const std::string& data);
bool exists(const std::string& hostPath);

// A host path written as a DOS path on drive C: ("/tmp/x" -> "C:\tmp\x").
std::string dosPath(const std::string& hostPath);

}  // namespace TestSupport
