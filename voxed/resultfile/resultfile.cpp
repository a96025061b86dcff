/*
 * Writes lines to a temporary file beside the target and then replaces the target with it; a
 * failure after its creation deletes the temporary instead.
 */
#include "voxed/resultfile/resultfile.h"

#include "platform/dos/dos.h"
#include "platform/dos/file.h"

namespace Voxed {

std::string temporaryNameBeside(const std::string& dosPath) {
  const dos::PathParts parts = dos::splitPath(dosPath);
  return parts.dir + parts.name + (dos::upperCase(parts.ext) == ".$$$" ? ".$$1" : ".$$$");
}

ResultWrite writeResultFile(const std::string& dosPath, const std::vector<std::string>& lines) {
  const std::string temporary = temporaryNameBeside(dosPath);
  dos::TextWriter file;
  if (file.create(temporary) != dos::errNone) return ResultWrite::notCreated;
  int err = dos::errNone;
  for (size_t i = 0; err == dos::errNone && i < lines.size(); ++i) err = file.writeLine(lines[i]);
  // The close runs even after a failed write, whose error is then kept; otherwise an error of the
  // close itself counts and prevents the move.
  const int closeErr = file.close();
  if (err == dos::errNone) err = closeErr;
  if (err == dos::errNone) err = dos::replaceFile(temporary, dosPath);
  if (err == dos::errNone) return ResultWrite::written;
  dos::deleteFile(temporary);
  return ResultWrite::notWritten;
}

}  // namespace Voxed
