// ZIZU: lists the current directory, one entry a line: name, extension, size or
// <DIR>, then the count of entries.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/program.h"

namespace {

void zizuMain() {
  std::string here = dos::currentDir();
  std::printf(" Directory of %s\n\n", here.c_str());
  std::vector<std::string> names;
  if (DIR* d = opendir(".")) {
    // readdir also returns "." and ".."; the test on the first character drops them along with
    // every other name that starts with a dot.
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') names.push_back(e->d_name);
    closedir(d);
  }
  // readdir promises no order, so the names are sorted here, by byte value.
  std::sort(names.begin(), names.end());
  for (const std::string& n : names) {
    struct stat st;
    if (stat(n.c_str(), &st) != 0) continue;
    dos::PathParts p = dos::splitPath(n);
    // The extension comes with its leading dot, which substr(1) drops; on an empty string that
    // call would throw. "A.WAV.BAK" gives "WAV.BAK", of which %-3.3s prints "WAV".
    std::string ext = p.ext.empty() ? "" : p.ext.substr(1);
    if (S_ISDIR(st.st_mode))
      std::printf("%-8.8s %-3.3s    <DIR>\n", p.name.c_str(), ext.c_str());
    else
      std::printf("%-8.8s %-3.3s %10lld\n", p.name.c_str(), ext.c_str(), (long long)st.st_size);
  }
  std::printf("%9zu file(s)\n", names.size());
  dos::halt(0);
}

}  // namespace

int main(int argc, char** argv) { return dos::runProgram(argc, argv, zizuMain); }
