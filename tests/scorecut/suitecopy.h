// A copy of the suite tree in a scratch folder, and runs of its programs.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/scorecut/scratchdir.h"

namespace ScorecutTest {

struct ProgramRun {
  int exitCode;
  std::string output;  // standard output and standard error
};

inline std::string shellQuoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

class SuiteCopy : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    const char* tree = std::getenv("QL_TREE");
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(std::system(("mkdir -p " + root + "/EXE " + root + "/MID " + root + "/PRG " + root +
                           "/WAV " + root + "/LST " + root + "/SONG " + root + "/TEMP && cp " +
                           shellQuoted(std::string(tree)) + "/EXE/* " + root + "/EXE/")
                              .c_str()),
              0);
  }

  // Runs a program of the copy from the folder above the tree, after the shell
  // commands `before` (limits for the program, for instance).
  ProgramRun run(const std::string& program, const std::vector<std::string>& args,
                 const std::string& before = "") {
    std::string cmd = "cd " + shellQuoted(root + "/..") + " && " + (before.empty() ? "" : before + " && ") +
                      shellQuoted(root + "/EXE/" + program);
    for (const std::string& a : args) cmd += " " + shellQuoted(a);
    cmd += " 2>&1 </dev/null";
    ProgramRun r{-1, ""};
    std::FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  }
};

}  // namespace ScorecutTest
