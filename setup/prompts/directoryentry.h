// The rule that turns a typed path into a checked directory name, shared by the
// setup and install dialogs.
#pragma once

#include <string>

namespace SetupPrompts {

struct DirectoryEntry {
  bool valid = false;
  std::string dir;  // upper case with a trailing "\" when valid; the rejected text otherwise
};

// The typed text (at most 79 characters) as a directory: trimmed, completed to a
// full path on the current drive and directory, checked; a directory longer than
// `maxLength` characters (its trailing "\" counted) is rejected.
DirectoryEntry directoryEntry(const std::string& typed, size_t maxLength = 79);

}  // namespace SetupPrompts
