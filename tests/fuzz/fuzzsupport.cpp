/*
 * Keeps one scratch folder for the process and builds the other helpers on it. Each of them
 * reaches the folder through scratch(), directly or through another helper, so whichever is called
 * first creates it and makes it the current directory. Program bodies therefore find the files
 * under relative DOS paths.
 */
#include "tests/fuzz/fuzzsupport.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/dos/program.h"
#include "tools/wav/wavwriter.h"

namespace fs = std::filesystem;

namespace Fuzz {

namespace {

std::string folder;

// Runs at process exit, where an exception would end in terminate; the error_code form reports a
// failed removal without throwing one.
void removeScratch() {
  std::error_code ignored;
  if (!folder.empty()) fs::remove_all(folder, ignored);
}

}  // namespace

const std::string& scratch() {
  if (folder.empty()) {
    // mkdtemp replaces the six X's in place, so the pattern must be a writable string and holds
    // the real folder name afterwards.
    std::string pattern = (fs::temp_directory_path() / "qlfuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no scratch folder");
    folder = pattern;
    std::atexit(removeScratch);
    fs::current_path(folder);
  }
  return folder;
}

void putFile(const std::string& rel, const uint8_t* data, size_t size) {
  const fs::path path = fs::path(scratch()) / rel;
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

void putFile(const std::string& rel, const std::string& text) {
  putFile(rel, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void makeDir(const std::string& rel) { fs::create_directories(fs::path(scratch()) / rel); }

void putSamples() {
  // The flag is never cleared, so samples that a harness removes or overwrites are not written
  // again in the same process.
  static bool done = false;
  if (done) return;
  done = true;
  makeDir("WAV");
  const std::string dir = scratch() + "/WAV/";
  Fixtures::writeWav(dir + "PIANO.WAV", 1, 44100, 16, Fixtures::sineTone(1, 44100, 440, 3000));
  Fixtures::writeWav(dir + "DRUM.WAV", 2, 22050, 8, Fixtures::sineTone(2, 22050, 200, 1500));
}

void removeAll(const std::string& rel) {
  std::error_code ignored;
  fs::remove_all(fs::path(scratch()) / rel, ignored);
}

int runBody(void (*body)()) {
  scratch();
  // The argument list has the shape main gets: a writable program name, then a null pointer. A
  // count of 1 means no parameters.
  char name[] = "fuzz";
  char* argv[] = {name, nullptr};
  std::fflush(stdout);
  return dos::runProgram(1, argv, body);
}

int runOnFile(const std::string& rel, const uint8_t* data, size_t size, void (*body)()) {
  putFile(rel, data, size);
  return runBody(body);
}

}  // namespace Fuzz
