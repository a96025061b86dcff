/*
 * Sorts the words of the command line into options and a menu name, and makes the temporary
 * directory absolute. A bad word does not stop the scan, so later options still take effect.
 */
#include "runpick/app/commandline.h"

#include "platform/dos/dos.h"

namespace Runpick {

Parameters examineParameters(const std::vector<std::string>& words) {
  Parameters p;
  for (size_t i = 0; i < words.size(); ++i) {
    std::string word = dos::upperCase(words[i]);
    if (word == "/NS") {
      p.noSaver = true;
    } else if (word == "/TD") {
      // The rejected next word is not consumed: with /TD /NS the error is recorded and /NS is
      // still applied.
      if (i + 1 >= words.size() || words[i + 1].empty() || words[i + 1][0] == '/') {
        p.errorCode = errNoTempDir;
      } else {
        p.tempDir = words[++i];
        p.standAlone = false;
      }
    } else if (!word.empty() && word[0] == '/') {
      p.errorCode = errUnknownOption;
    } else if (p.menuName.empty()) {
      p.menuName = word;
    } else {
      p.errorCode = errTooManyParameters;
    }
  }
  if (words.empty()) {
    p.errorCode = errNoParameters;
  } else if (p.menuName.empty() && p.errorCode == 0) {
    p.errorCode = errNoMenuName;
  }
  return p;
}

std::string absoluteTempDir(const std::string& tempDir) {
  std::string dir = tempDir.empty() ? std::string("TEMP\\") : tempDir;
  if (dir.back() != '\\') dir += '\\';
  // The dummy file name lets splitPath() give back the whole path before it as the directory.
  dir = dos::splitPath(dos::expandPath(dir + "dum.dum")).dir;
  if (dir.empty() || dir.back() != '\\') dir += '\\';
  return dir;
}

}  // namespace Runpick
