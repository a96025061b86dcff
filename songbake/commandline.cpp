#include "songbake/commandline.h"

#include "common/decimal.h"
#include "common/filenamesplit.h"
#include "platform/dos/dos.h"
#include "songbake/songbake.h"

namespace Songbake {

namespace {

std::string withBackslash(const std::string& dir) {
  return (!dir.empty() && dir.back() == '\\') ? dir : dir + "\\";
}

}  // namespace

void parseCommandLine(const std::vector<std::string>& params) {
  errorCode = 0;
  settings = Settings();
  if (params.empty()) errorCode = 1;
  int names = 0;
  for (size_t i = 0; i < params.size() && errorCode == 0; ++i) {
    const std::string word = dos::upperCase(params[i]);
    bool hasValue = i + 1 < params.size() && !params[i + 1].starts_with("/");
    auto value = [&]() { return params[++i]; };
    if (word == "/Q") {
      settings.quiet = true;
    } else if (word == "/M") {
      settings.mono = true;
    } else if (word == "/8B") {
      settings.eightBit = true;
    } else if (word == "/11K") {
      if (settings.rate22k) errorCode = 12; else settings.rate11k = true;
    } else if (word == "/22K") {
      if (settings.rate11k) errorCode = 12; else settings.rate22k = true;
    } else if (word == "/N") {
      int32_t n = 0;
      if (!hasValue) errorCode = 60;
      else if (!Decimal::parseInteger(value(), 16, n) || (n & 0xFF) < 1 || (n & 0xFF) > 4)
        errorCode = 61;
      else settings.filterFactor = uint8_t(n & 0xFF);
    } else if (word == "/A") {
      long double a = 0;
      if (!hasValue) errorCode = 62;
      else if (!Decimal::parseReal(value(), a)) errorCode = 63;
      else settings.amplitude = a;
    } else if (word == "/TD" || word == "/LST" || word == "/WAV" || word == "/SONG") {
      if (!hasValue) {
        errorCode = word == "/TD" ? 2 : word == "/LST" ? 59 : word == "/WAV" ? 3 : 58;
      } else {
        std::string dir = withBackslash(value());
        if (word == "/TD") settings.tempDir = dir;
        else if (word == "/LST") settings.lstDir = dir;
        else if (word == "/WAV") settings.wavDirectory = dir;
        else settings.songDir = dir;
      }
    } else if (word.starts_with("/")) {
      errorCode = 4;
    } else {
      ++names;
      if (names == 1) settings.srcName = word;
      else if (names == 2) settings.dstName = word;
      else errorCode = 5;
    }
  }
  if (errorCode == 0) {
    if (settings.srcName.empty()) errorCode = 1;
  }
  if (errorCode == 0) {
    std::string name = settings.srcName, ext;
    bool ok = false;
    FileNameSplit::splitFileName(name, ext, ok);
    if (!ok) {
      errorCode = 6;
    } else {
      if (settings.dstName.empty()) settings.dstName = name;
      settings.srcName = FileNameSplit::withExtension(name, ext, "LST");
      std::string dst = settings.dstName, dstExt;
      FileNameSplit::splitFileName(dst, dstExt, ok);
      if (!ok) errorCode = 7;
      else settings.dstName = FileNameSplit::withExtension(dst, dstExt, "WAV");
    }
  }
  format = outputFormatFor(settings);
}

}  // namespace Songbake
