// FileNameSplit: validates a DOS file name and splits it into directory plus
// name, and extension.
#pragma once

#include <string>

namespace FileNameSplit {

void fileNameSplitInit();

// When `name` is a valid file name: ok := true, name := directory + name part,
// ext := the extension without its dot (empty when there is none). Otherwise
// ok := false and both strings are left as they were.
void splitFileName(std::string& name, std::string& ext, bool& ok);

// The name with its extension, or with the default extension when it has none:
// what callers build after splitFileName.
// The name part of a path as its full expansion spells it: no directory, no
// extension, at most 8 characters.
std::string namePart(const std::string& path);

std::string withExtension(const std::string& name, const std::string& ext,
                          const std::string& defaultExt);

}  // namespace FileNameSplit
