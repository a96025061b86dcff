// DirJoin: a directory and a path part joined with exactly one "\" between them.
#pragma once

#include <string>

namespace DirJoin {

// `part` begins with "\"; when `dir` already ends in one (a root such as D:\, or a
// value typed with it), the part's own is dropped: C:\ and \EXE give C:\EXE.
std::string joinDir(const std::string& dir, const std::string& part);

}  // namespace DirJoin
