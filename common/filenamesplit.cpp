/*
 * Builds on the lexical check and split of FileNameCheck and puts the pieces together in the forms
 * callers use.
 */
#include "common/filenamesplit.h"

#include "common/filenamecheck.h"
#include "platform/dos/dos.h"

namespace FileNameSplit {

void fileNameSplitInit() {}

void splitFileName(std::string& name, std::string& ext, bool& ok) {
  if (!FileNameCheck::isValidFileName(name)) {
    ok = false;
    return;
  }
  ok = true;
  // The same cut to 255 characters as in the check, so that the text split is the text that was
  // judged.
  FileNameCheck::DosNameParts parts = FileNameCheck::standardSplit(name.substr(0, 255));
  name = parts.dir + parts.name;
  ext = parts.ext.empty() ? std::string() : parts.ext.substr(1);
}

std::string namePart(const std::string& path) {
  return FileNameCheck::standardSplit(dos::expandPath(path)).name;
}

std::string withExtension(const std::string& name, const std::string& ext,
                          const std::string& defaultExt) {
  return name + "." + (ext.empty() ? defaultExt : ext);
}

}  // namespace FileNameSplit
