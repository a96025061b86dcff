/*
 * Gives tests temporary directories, copies of the suite tree, file access and a way to run
 * programs. run() forks, sends the child's output into two files in a TempDir of its own and reads
 * them back after waitpid, before that directory is removed. With files rather than pipes, a child
 * with much output cannot stall on a full pipe.
 */
#include "tests/support/testsupport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace TestSupport {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string tmpl = (fs::temp_directory_path() / "qltest.XXXXXX").string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

// The base class has made the directory by now; if this constructor throws, the base destructor
// still removes it.
SuiteCopy::SuiteCopy() {
  const char* tree = std::getenv("QL_TREE");
  if (!tree) throw std::runtime_error("QL_TREE is not set");
  fs::copy(tree, path(), fs::copy_options::recursive);
}

namespace {

std::string slurp(int fd) {
  std::string s;
  char buf[4096];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) s.append(buf, size_t(n));
  return s;
}

}  // namespace

RunResult run(const std::string& program, const std::vector<std::string>& args,
              const std::string& cwd, const std::vector<std::string>& env) {
  TempDir outDir;
  std::string outPath = outDir / "out", errPath = outDir / "err";
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(cwd.c_str()) != 0) _exit(126);
    // putenv keeps the pointer it is given, hence the copy.
    for (const std::string& e : env) putenv(strdup(e.c_str()));
    int in = open("/dev/null", O_RDONLY);
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only if execv fails. _exit skips destructors and the flushing of buffers inherited
    // from the test, so outDir stays for the parent.
    _exit(127);
  }
  RunResult r;
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by signal 9 gives 137, as in a shell.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.out = readFile(outPath);
  r.err = readFile(errPath);
  return r;
}

std::string readFile(const std::string& hostPath) {
  std::ifstream f(hostPath, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

void writeFile(const std::string& hostPath, const std::string& data) {
  std::ofstream f(hostPath, std::ios::binary);
  f << data;
}

bool exists(const std::string& hostPath) { return fs::exists(hostPath); }

std::string dosPath(const std::string& hostPath) {
  std::string s = "C:";
  for (char c : hostPath) s += c == '/' ? '\\' : c;
  return s;
}

}  // namespace TestSupport
