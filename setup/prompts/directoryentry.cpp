#include "setup/prompts/directoryentry.h"

#include "common/filenamecheck.h"
#include "platform/dos/dos.h"

namespace SetupPrompts {

DirectoryEntry directoryEntry(const std::string& typed, size_t maxLength) {
  std::string text = typed.substr(0, 79);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  size_t lead = text.find_first_not_of(' ');
  text = lead == std::string::npos ? std::string() : text.substr(lead);
  if (!text.empty() && text.back() != '\\') text += "\\DUMMY.FIL";
  std::string full = dos::expandPath(text.empty() ? std::string(".\\") : text);
  size_t cut = full.find_last_of('\\');
  std::string dir = cut == std::string::npos ? full : full.substr(0, cut + 1);
  // A directory longer than the caller keeps is refused: cut, it would name
  // another directory.
  DirectoryEntry e;
  e.valid = dir.size() <= maxLength && FileNameCheck::isValidDirName(dir);
  e.dir = e.valid ? dos::upperCase(dir) : dir.substr(0, 79);
  return e;
}

}  // namespace SetupPrompts
