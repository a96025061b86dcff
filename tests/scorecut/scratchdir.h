// A scratch folder that a test owns: made before it, removed after it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace ScorecutTest {

class ScratchDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so the template has to be a writable array.
    char tmpl[] = "/tmp/scorecuttestXXXXXX";
    root = mkdtemp(tmpl);
  }
  void TearDown() override { std::system(("rm -rf " + root).c_str()); }

  // Binary mode keeps CR LF as given. Parent folders must exist already.
  void writeFile(const std::string& rel, const std::string& text) {
    std::ofstream(root + "/" + rel, std::ios::binary) << text;
  }
  // A missing file reads as an empty string, so use exists() to tell the two apart.
  std::string readFile(const std::string& rel) {
    std::ifstream in(root + "/" + rel, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool exists(const std::string& rel) { return std::ifstream(root + "/" + rel).good(); }

  std::string root;
};

}  // namespace ScorecutTest
