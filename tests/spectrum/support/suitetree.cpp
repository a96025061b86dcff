/*
 * Runs the suite's programs as child processes inside a private copy of the tree, and builds the
 * byte fixtures and expected texts their results are compared with. A run is a start followed by a
 * finish: start redirects the child's output to two files in the tree's root, and finish waits,
 * reads them and deletes them. Since these names are fixed, one tree can serve one run at a time.
 * Finish also replaces measured times by a fixed text, which the expected progress text uses too.
 */
#include "tests/spectrum/support/suitetree.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <stdexcept>

#include <gtest/gtest.h>

#include "common/banner.h"
#include "songbake/wavheader.h"

// POSIX leaves this declaration to the program. It has to stand outside the namespaces to name the
// C library's variable.
extern char** environ;

namespace SpectrumTests {

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, so readFile does not tell a missing file
// from an empty one.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

SuiteTree::SuiteTree() {
  const char* tree = std::getenv("QL_TREE");
  if (!tree) throw std::runtime_error("QL_TREE is not set");
  std::string tmpl = (fs::temp_directory_path() / "qlspectrum.XXXXXX").string();
  // mkdtemp writes the final name over the X's, so it needs a writable buffer, and root_ is taken
  // from it afterwards.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  root_ = tmpl;
  fs::copy(tree, root_, fs::copy_options::recursive);
}

SuiteTree::~SuiteTree() {
  std::error_code ec;
  // The error code form reports a failed removal without throwing, which a destructor must not do.
  fs::remove_all(root_, ec);
}

RunResult SuiteTree::run(const std::string& program, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env,
                         int64_t fileSizeLimit) const {
  return finish(start(program, args, env, fileSizeLimit));
}

pid_t SuiteTree::start(const std::string& program, const std::vector<std::string>& args,
                       const std::map<std::string, std::string>& env,
                       int64_t fileSizeLimit) const {
  const std::string outPath = root_ + "/.stdout", errPath = root_ + "/.stderr";
  const std::string exe = root_ + "/EXE/" + program;
  std::vector<std::string> envStrings;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    std::string name = entry.substr(0, entry.find('='));
    // Settings of the calling shell must not change a run. Names given in env are dropped here
    // too, so they appear once with their new value, or not at all when that value is empty.
    if (name == "QL_XMS" || name == "QL_DISKFREE" || env.count(name)) continue;
    envStrings.push_back(entry);
  }
  for (const auto& [name, value] : env)
    if (!value.empty()) envStrings.push_back(name + "=" + value);
  std::vector<char*> argv{const_cast<char*>(exe.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  // The pointers are taken after the last push_back, since growth of envStrings could move the
  // strings they point to.
  for (std::string& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);

  // The strings and arrays are complete before the fork, so the child has nothing to allocate on
  // its way to execve.
  pid_t pid = fork();
  if (pid == 0) {
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(err, 2);
    // Set in the child, so the test process keeps its own limit; execve passes it on to the
    // program.
    if (fileSizeLimit > 0) {
      const struct rlimit limit = {rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    // _exit leaves without flushing the output buffers copied from the test process, which would
    // otherwise be written twice. 126 marks a failed chdir, 127 a program that could not be
    // started.
    if (chdir(root_.c_str()) != 0) _exit(126);
    execve(exe.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  return pid;
}

RunResult SuiteTree::finish(pid_t pid) const {
  const std::string outPath = root_ + "/.stdout", errPath = root_ + "/.stderr";
  int status = 0;
  waitpid(pid, &status, 0);
  RunResult r;
  // A process ended by a signal has no exit code and gives -1, which killWhileWriting relies on.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // Matches exactly two decimals: "(12.25 seconds)." becomes "(T seconds).". Standard error is
  // left as it is.
  static const std::regex timing("\\([0-9]+\\.[0-9]{2} seconds\\)\\.");
  r.out = std::regex_replace(slurp(outPath), timing, "(T seconds).");
  r.err = slurp(errPath);
  fs::remove(outPath);
  fs::remove(errPath);
  return r;
}

void SuiteTree::writeFile(const std::string& relative, const std::vector<uint8_t>& bytes) const {
  // Missing parent directories are created first, because opening a file does not make them.
  fs::create_directories(fs::path(path(relative)).parent_path());
  std::ofstream out(path(relative), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<uint8_t> SuiteTree::readFile(const std::string& relative) const {
  std::string s = slurp(path(relative));
  return std::vector<uint8_t>(s.begin(), s.end());
}

bool SuiteTree::exists(const std::string& relative) const { return fs::exists(path(relative)); }

bool SuiteTree::waitFor(const std::string& relative, int timeoutMs) const {
  for (int waited = 0; waited < timeoutMs; ++waited) {
    if (exists(relative)) return true;
    usleep(1000);
  }
  // Catches a file that appeared during the last sleep, and gives a timeout of 0 one look.
  return exists(relative);
}

std::vector<std::string> SuiteTree::list(const std::string& relative) const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(path(relative)))
    names.push_back(entry.path().filename().string());
  // A directory iterator has no defined order, so tests need the sort to compare lists.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<uint8_t> wavFile(int channels, uint32_t rate, int bits, const std::vector<uint8_t>& data) {
  const auto h = WavHeader::encode(channels, rate, bits, uint32_t(data.size()));
  std::vector<uint8_t> f(h.size() + data.size());
  std::copy(h.begin(), h.end(), f.begin());
  std::copy(data.begin(), data.end(), f.begin() + std::ptrdiff_t(h.size()));
  return f;
}

std::vector<uint8_t> littleEndian(const std::vector<int16_t>& samples) {
  return encodeValues(std::vector<int>(samples.begin(), samples.end()), 16);
}

std::vector<uint8_t> encodeValues(const std::vector<int>& values, int bits) {
  std::vector<uint8_t> b;
  for (int v : values) {
    // 8 bits map -128, 0 and 127 to 0, 128 and 255. Any other width is written as 16 bits: -2
    // becomes FE FF. The cast to uint16_t comes before the shift, so the sign does not matter.
    if (bits == 8) {
      b.push_back(uint8_t(v + 128));
    } else {
      b.push_back(uint8_t(uint16_t(v)));
      b.push_back(uint8_t(uint16_t(v) >> 8));
    }
  }
  return b;
}

// Nothing checks the range: offset + 4 must not exceed the size. The same holds for putU32At.
uint32_t u32At(const std::vector<uint8_t>& bytes, size_t offset) {
  return WavHeader::getU32(bytes.data() + offset);
}

void putU32At(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
  WavHeader::putU32(bytes.data() + offset, value);
}

std::string banner(const std::string& titleLine) {
  return Banner::bannerText(titleLine, " (C) The Quenlore team. Rights kept.  ");
}

std::string progressText(const std::string& program, const std::string& headerStep,
                         const std::vector<std::string>& channelSteps, int channels) {
  const std::string lead = "   " + program + ": ";
  std::string text = "\n" + lead + headerStep + " (T seconds).\n";
  for (int c = 0; c < channels; ++c) {
    // Only stereo names its channels. With two channel steps a stereo run has 1 + 2 x 3 = 7 lines,
    // a mono run 3.
    if (channels == 2) text += lead + (c == 0 ? "Left" : "Right") + " channel...\n";
    for (const std::string& step : channelSteps) text += lead + step + " (T seconds).\n";
  }
  return text;
}

void expectErrors(const SuiteTree& t, const std::string& program, const std::string& titleLine,
                  const std::vector<ErrorCase>& cases, bool quietShowsMessage) {
  for (const ErrorCase& c : cases) {
    const std::string report = "\n   ERROR: " + c.message + "\n";
    RunResult r = t.run(program, c.args, c.env, c.fileSizeLimit);
    EXPECT_EQ(r.exitCode, 1) << c.message;
    // Just the start and the end are compared, so progress lines may stand between banner and
    // message.
    EXPECT_TRUE(r.out.starts_with(banner(titleLine))) << r.out;
    EXPECT_TRUE(r.out.ends_with(report)) << r.out;
    std::vector<std::string> quiet = {"/Q"};
    quiet.insert(quiet.end(), c.args.begin(), c.args.end());
    // This second run uses the same tree, so it sees files the first one left. Here the whole
    // output must match.
    RunResult q = t.run(program, quiet, c.env, c.fileSizeLimit);
    EXPECT_EQ(q.exitCode, 1) << c.message;
    EXPECT_EQ(q.out, quietShowsMessage ? report : std::string()) << c.message;
  }
}

std::vector<int16_t> samples16(const std::vector<uint8_t>& wav) {
  std::vector<int16_t> s;
  // Starts after the 44-byte header. The i + 1 test drops an odd last byte and gives an empty
  // result for a file without data.
  for (size_t i = 44; i + 1 < wav.size(); i += 2) s.push_back(int16_t(wav[i] | (wav[i + 1] << 8)));
  return s;
}

std::vector<uint8_t> dftHeader(int bits, int channels, uint32_t hz, uint32_t samples) {
  // Five bytes and two little-endian words make 13 bytes; 11025 is stored as 11 2B 00 00.
  std::vector<uint8_t> h = {'D', 'F', 'T', uint8_t(bits), uint8_t(channels)};
  for (uint32_t v : {hz, samples})
    for (int i = 0; i < 4; ++i) h.push_back(uint8_t(v >> (8 * i)));
  return h;
}

bool killWhileWriting(const SuiteTree& t, const std::string& program,
                      const std::vector<std::string>& args, const std::string& temporary, int sig) {
  const pid_t pid = t.start(program, args);
  const bool writing = t.waitFor(temporary, 10000);
  kill(pid, sig);
  // finish stands first so that the child is waited for even when the temporary never appeared.
  // Until then its pid stays reserved, so the kill cannot hit another process.
  return t.finish(pid).exitCode == -1 && writing;
}

std::vector<uint8_t> dftHeaderAndTwoBytes(uint32_t samples) {
  std::vector<uint8_t> f = dftHeader(16, 1, 11025, samples);
  f.push_back(1);
  f.push_back(0);
  return f;
}

std::vector<uint8_t> longDft16() {
  // Bin 1, then straight lines of 127 bins and one of 15, up to bin N/2 = 2048.
  std::vector<uint8_t> f = dftHeader(16, 1, 11025, 4096);
  // The distances add up to 1 + 16 x 127 + 15 = 2048.
  std::vector<uint8_t> distances(18, 127);
  distances.front() = 1;
  distances.back() = 15;
  for (uint8_t d : distances) {
    // The first record alone has a value other than zero, 100. A record takes 5 bytes, so the file
    // has 13 + 18 x 5 = 103.
    const std::vector<uint8_t> values = encodeValues({d == 1 ? 100 : 0, 0}, 16);
    f.push_back(d);
    f.insert(f.end(), values.begin(), values.end());
  }
  return f;
}

}  // namespace SpectrumTests
