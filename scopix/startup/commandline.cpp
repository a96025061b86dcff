/*
 * Turns the words of the command line into the file name, temporary directory and view limits in
 * the shared `program` state. One pass handles options and file name in whatever order they come;
 * an option that takes a value consumes the next word by advancing the loop index. A bad position
 * value or file name returns false at once. The other errors end the loop through its errorCode
 * test, still complete `tempDir` and return true, so the caller has to look at `errorCode` as
 * well.
 */
#include "scopix/startup/commandline.h"

#include "common/decimal.h"
#include "common/filenamesplit.h"
#include "platform/dos/dos.h"
#include "scopix/state/scopixstate.h"

namespace Scopix {

namespace {

bool startsWithSlash(const std::string& w) { return !w.empty() && w[0] == '/'; }

// The frame number after /SS or /ES: a long integer of at least 0.
bool sampleValue(const std::vector<std::string>& words, size_t at, int32_t& value) {
  int32_t v;
  // The order of the tests matters: the index is checked before the word is read, and `v` is
  // compared only once parsing has filled it. On failure `value` keeps its old content.
  if (at >= words.size() || !Decimal::parseInteger(words[at], 32, v) || v < 0) return false;
  value = v;
  return true;
}

// The milliseconds after /ST or /ET: a real of at least 0.
bool timeValue(const std::vector<std::string>& words, size_t at, long double& value) {
  long double v;
  if (at >= words.size() || !Decimal::parseReal(words[at], v) || v < 0) return false;
  value = v;
  return true;
}

}  // namespace

bool scanCommandLine(const std::vector<std::string>& words) {
  ProgramState& p = program;
  p.wavName.clear();
  p.tempDir.clear();
  p.startSample = p.endSample = -1;
  p.startTime = p.endTime = -1.0L;
  p.unitMode = UnitMode::milliseconds;
  for (size_t i = 0; i < words.size() && p.errorCode == errNone; ++i) {
    std::string word = dos::upperCase(words[i]);
    if (word == "/TD") {
      if (i + 1 >= words.size() || startsWithSlash(words[i + 1])) {
        p.errorCode = errNoTempDir;
      } else {
        // Taken from `words`, not from the upper-cased copy, so the directory keeps its typed
        // case.
        p.tempDir = words[++i];
      }
    } else if (word == "/SS" || word == "/ES") {
      bool start = word == "/SS";
      int32_t v;
      if (!sampleValue(words, ++i, v)) {
        p.errorCode = start ? errStartSample : errEndSample;
        return false;
      }
      (start ? p.startSample : p.endSample) = v;
      (start ? p.startTime : p.endTime) = -1.0L;
      // The last position option decides the unit, while each end keeps its own kind of value:
      // `/SS 100 /ET 50` leaves startSample 100, endTime 50 and the millisecond unit.
      p.unitMode = UnitMode::samples;
    } else if (word == "/ST" || word == "/ET") {
      bool start = word == "/ST";
      long double v;
      if (!timeValue(words, ++i, v)) {
        p.errorCode = start ? errStartTime : errEndTime;
        return false;
      }
      (start ? p.startTime : p.endTime) = v;
      (start ? p.startSample : p.endSample) = -1;
      p.unitMode = UnitMode::milliseconds;
    } else if (startsWithSlash(word)) {
      p.errorCode = errUnknownOption;
    } else if (!p.wavName.empty()) {
      p.errorCode = errTooManyFilenames;
    } else {
      std::string name = word, ext;
      bool ok;
      FileNameSplit::splitFileName(name, ext, ok);
      if (!ok) {
        p.errorCode = errIllegalFilename;
        return false;
      }
      p.wavName = FileNameSplit::withExtension(name, ext, "WAV");
    }
  }
  if (!p.tempDir.empty() && p.tempDir.back() != '\\') p.tempDir += '\\';
  return true;
}

}  // namespace Scopix
