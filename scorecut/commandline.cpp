/*
 * Turns the parameter words into the global `settings`, or into the first error number in
 * `errorCode`. One pass over the words gathers options and up to two file names. Only when that
 * pass ends without error are the names checked and given their extensions, and a missing
 * destination is derived from the source. Option words and file names are upper-cased on the way,
 * while directory values keep the case they were given in.
 */
#include "scorecut/commandline.h"

#include "common/decimal.h"
#include "common/filenamesplit.h"
#include "platform/dos/dos.h"

namespace Scorecut {

namespace {

// "ALL" (-1) or a decimal integer of `bits` within low..high.
bool parsePart(const std::string& text, int bits, int32_t low, int32_t high, int32_t& value) {
  if (text == "ALL") {
    value = -1;
    return true;
  }
  return Decimal::parseInteger(text, bits, value) && value >= low && value <= high;
}

// Checks and splits a file name and gives it its extension or the default one.
bool completeFileName(std::string& fileName, const std::string& defaultExt) {
  std::string name = fileName, ext;
  bool ok = false;
  FileNameSplit::splitFileName(name, ext, ok);
  if (ok) fileName = FileNameSplit::withExtension(name, ext, defaultExt);
  return ok;
}

// The source name without its extension: directory part and name part.
std::string withoutExtension(std::string fileName) {
  std::string ext;
  bool ok = false;
  FileNameSplit::splitFileName(fileName, ext, ok);
  return fileName;
}

}  // namespace

bool parseDrumAssignment(const std::string& value, DrumAssignment& drum) {
  const size_t colon = value.find(':');
  // Both sides must hold something: "2:" and ":10" are refused. An empty value has no colon, so
  // the first test ends the check before back() is reached, which needs at least one character.
  if (colon == std::string::npos || colon == 0 || value.back() == ':') return false;
  int32_t track = 0, channel = 0;
  if (!parsePart(value.substr(0, colon), 32, 1, INT32_MAX, track)) return false;
  if (!parsePart(value.substr(colon + 1), 16, 1, 16, channel)) return false;
  // Written only after both parts have passed, so a refused value leaves `drum` as it was.
  // "ALL:10" gives track -1 and channel 10.
  drum.track = track;
  drum.channel = int16_t(channel);
  return true;
}

void parseCommandLine(const std::vector<std::string>& params) {
  errorCode = 0;
  settings = Settings();
  int names = 0;
  for (size_t i = 0; i < params.size() && errorCode == 0; ++i) {
    const std::string word = dos::upperCase(params[i]);
    // A next word that starts with a slash is taken as an option, so "/TD /Q" ends with error 3
    // and not with a directory named "/Q".
    const bool hasValue = i + 1 < params.size() && !params[i + 1].starts_with("/");
    if (word == "/Q") {
      settings.quiet = true;
    } else if (word == "/TD" || word == "/PRG" || word == "/LST" || word == "/MID") {
      if (!hasValue) {
        errorCode = word == "/TD" ? 3 : word == "/PRG" ? 4 : word == "/LST" ? 42 : 5;
        continue;
      }
      const std::string value = params[++i];
      // The exchange file's name is appended directly to tempDir, so a closing backslash is added
      // when it is missing.
      if (word == "/TD") settings.tempDir = value.ends_with("\\") ? value : value + "\\";
      else if (word == "/PRG") settings.prgDir = value;
      else if (word == "/LST") settings.lstDir = value;
      else settings.midDir = value;
    } else if (word == "/D") {
      DrumAssignment drum;
      if (!hasValue) errorCode = 6;
      else if (!parseDrumAssignment(dos::upperCase(params[++i]), drum)) errorCode = 7;
      else settings.drumList.push_back(drum);
    } else if (word.starts_with("/")) {
      errorCode = 2;
    } else if (++names == 1) {
      settings.srcName = word;
    } else if (names == 2) {
      settings.dstName = word;
    } else {
      errorCode = 8;
    }
  }
  if (errorCode != 0) return;
  if (settings.srcName.empty()) {
    errorCode = 1;
    return;
  }
  // Kept because completeFileName rewrites srcName with its extension, while the default
  // destination starts from the bare name: SONG alone leads to SONG.MID and SONG.LST.
  const std::string source = settings.srcName;
  if (!completeFileName(settings.srcName, "MID")) {
    errorCode = 9;
    return;
  }
  if (settings.dstName.empty()) settings.dstName = withoutExtension(source);
  if (!completeFileName(settings.dstName, "LST")) errorCode = 10;
}

}  // namespace Scorecut
