/*
 * Wraps the DOS layer's file calls and narrows their result codes to a byte; existence is asked
 * for files and directories separately.
 */
#include "common/filenamecheck.h"
#include "platform/dos/dos.h"

namespace FileNameCheck {

bool fileExists(const std::string& name) {
  if (name.empty()) return false;
  return dos::fileExists(name) || dos::dirExists(name);
}

void deleteDosFile(const std::string& name, uint8_t& error) {
  error = uint8_t(dos::deleteFile(name));
}

void renameDosFile(const std::string& oldName, const std::string& newName, uint8_t& error) {
  error = uint8_t(dos::renameFile(oldName, newName));
}

}  // namespace FileNameCheck
