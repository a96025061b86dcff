// Result files: what a program hands back to its user (a rendered WAV, an LST, a
// DFT, a saved instrument) is written under a temporary name beside its target
// and moved over the target only when it is complete. A failed, refused or
// killed run leaves the previous file as it was and never a finished-looking new
// one; a fatal signal (SIGHUP, SIGINT, SIGTERM) removes the temporary files of
// the process before it ends. A write past the process's file-size limit fails
// as a short write instead of killing the process.
#pragma once

#include <string>
#include <vector>

#include "platform/dos/file.h"

namespace dos {

// The temporary name a result is written under: the target's directory and name
// with the extension ".$$$" (".$$1" for a target that has that one).
std::string temporaryNameBeside(const std::string& dosPath);

class ResultFile {
 public:
  ResultFile() = default;
  ~ResultFile();  // discards a file that was not committed
  ResultFile(const ResultFile&) = delete;
  ResultFile& operator=(const ResultFile&) = delete;

  // Creates the temporary file, empty, for reading and writing. Returns the DOS
  // error that creating the target itself would give (its directory missing,
  // the target a directory or a file that cannot be written), 0 when it is made.
  // The target is not touched.
  int create(const std::string& targetDosPath);
  File& file() { return file_; }
  bool isOpen() const { return file_.isOpen(); }
  const std::string& target() const { return target_; }

  // Closes the file and moves it over the target. On a failure the temporary
  // file is removed and the DOS error returned; the target is as it was.
  int commit();
  // Closes and removes the temporary file; the target keeps what it held.
  void discard();

 private:
  File file_;
  std::string target_;
  std::string temporary_;
  int slot_ = -1;  // in the list of files a fatal signal removes
};

// A text result: lines ended by CR LF, as TextWriter writes them.
class ResultTextWriter {
 public:
  int create(const std::string& targetDosPath) { return result_.create(targetDosPath); }
  int write(const std::string& text);
  int writeLine(const std::string& text) { return write(text + "\r\n"); }
  bool isOpen() const { return result_.isOpen(); }
  // A failed write is remembered: commit then discards and returns that error.
  int commit();
  void discard() { result_.discard(); }

 private:
  ResultFile result_;
  int error_ = errNone;
};

enum class ResultWrite {
  written,     // the target holds the lines
  notCreated,  // no file could be made beside the target; nothing changed
  notWritten,  // a write, the close or the move failed; the target is as it was
};

// Writes the lines, each followed by CR LF, as the result file at `dosPath`.
ResultWrite writeResultLines(const std::string& dosPath, const std::vector<std::string>& lines);

// Removes the temporary files of this process; only for another layer's handler
// of a fatal signal that replaced this unit's own (it uses nothing but unlink).
void removeResultTemporaries();

}  // namespace dos
