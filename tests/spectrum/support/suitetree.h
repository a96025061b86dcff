// End-to-end test support: a private copy of the assembled suite tree in a
// temporary directory, and runs of its programs from the tree's root with their
// exit code and output.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace SpectrumTests {

struct RunResult {
  int exitCode = -1;
  std::string out;  // standard output, with every "(n.nn seconds)." as "(T seconds)."
  std::string err;
};

class SuiteTree {
 public:
  SuiteTree();
  ~SuiteTree();
  SuiteTree(const SuiteTree&) = delete;
  SuiteTree& operator=(const SuiteTree&) = delete;

  const std::string& root() const { return root_; }
  std::string path(const std::string& relative) const { return root_ + "/" + relative; }

  // Runs EXE/<program> from the root with the arguments; `env` entries are set
  // (an empty value unsets the variable). A `fileSizeLimit` above 0 is the
  // process's limit in bytes for any file it writes (its output included), so a
  // write past it fails as on a full disk.
  RunResult run(const std::string& program, const std::vector<std::string>& args,
                const std::map<std::string, std::string>& env = {},
                int64_t fileSizeLimit = 0) const;
  // The same run, started and left going; finish waits for its end.
  pid_t start(const std::string& program, const std::vector<std::string>& args,
              const std::map<std::string, std::string>& env = {},
              int64_t fileSizeLimit = 0) const;
  RunResult finish(pid_t pid) const;

  void writeFile(const std::string& relative, const std::vector<uint8_t>& bytes) const;
  std::vector<uint8_t> readFile(const std::string& relative) const;
  bool exists(const std::string& relative) const;
  // Waits until the file exists, at most `timeoutMs` milliseconds.
  bool waitFor(const std::string& relative, int timeoutMs) const;
  // The names in a directory of the tree, sorted.
  std::vector<std::string> list(const std::string& relative) const;

 private:
  std::string root_;
};

// Fixtures and their reading. A WAV file: the canonical header, then the data.
std::vector<uint8_t> wavFile(int channels, uint32_t rate, int bits, const std::vector<uint8_t>& data);
std::vector<uint8_t> littleEndian(const std::vector<int16_t>& samples);
std::vector<int16_t> samples16(const std::vector<uint8_t>& wav);  // the data after byte 44
std::vector<uint8_t> dftHeader(int bits, int channels, uint32_t hz, uint32_t samples);
// A 16-bit mono header with the sample count given, and two bytes of records.
std::vector<uint8_t> dftHeaderAndTwoBytes(uint32_t samples);
// A 16-bit mono DFT file of 4096 samples, whose WAV file takes 8236 bytes.
std::vector<uint8_t> longDft16();
uint32_t u32At(const std::vector<uint8_t>& bytes, size_t offset);
void putU32At(std::vector<uint8_t>& bytes, size_t offset, uint32_t value);

// Values as a file of that width stores them: 8 bits value + 128, 16 bits a
// little-endian word.
std::vector<uint8_t> encodeValues(const std::vector<int>& values, int bits);

// The text a tool prints before its work: its banner.
std::string banner(const std::string& titleLine);

// The progress lines of a run: the header step, then each channel's steps (a
// stereo run with its channel lines), each completed by its time.
std::string progressText(const std::string& program, const std::string& headerStep,
                         const std::vector<std::string>& channelSteps, int channels);

// Starts the program, waits (at most ten seconds) until the temporary file of
// its result exists, and kills it with the signal. True when the temporary
// appeared and the process ended by the signal, not before it.
bool killWhileWriting(const SuiteTree& t, const std::string& program,
                      const std::vector<std::string>& args, const std::string& temporary, int sig);

// A run that must end with an error message.
struct ErrorCase {
  std::vector<std::string> args;
  std::map<std::string, std::string> env;
  std::string message;
  int64_t fileSizeLimit = 0;  // as SuiteTree::run takes it
};

// Runs every case: exit code 1, the banner, then the message. Run again with "/Q"
// in front, the message alone appears (`quietShowsMessage`) or nothing at all.
void expectErrors(const SuiteTree& t, const std::string& program, const std::string& titleLine,
                  const std::vector<ErrorCase>& cases, bool quietShowsMessage);

}  // namespace SpectrumTests
