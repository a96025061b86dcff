// The distribution archives: a header line "QLPACK 1", then for every entry a
// line "D <path>" (a directory) or "F <size> <path>" followed by the file's
// bytes; paths are relative, with "/" between their parts.
#pragma once

#include <string>

namespace Archive {

// Packs every file and directory below hostDir into the archive at hostArchive.
bool pack(const std::string& hostDir, const std::string& hostArchive);

// Unpacks an archive into the host directory (made when missing). An entry whose
// path would leave the directory ("..", an absolute path) is refused. Returns an
// empty string or what went wrong.
std::string unpack(const std::string& hostArchive, const std::string& hostDir);

}  // namespace Archive
