/*
 * Turns the command words into a Words record in three stages. readWords sorts options from names,
 * finishWords completes the temporary directory and insists on a source name, and deriveNames
 * fills in the missing destination and extensions. Each returns an error code for the caller to
 * act on.
 */
#include "spectrum/commandline/toolcommandline.h"

#include "common/filenamesplit.h"
#include "platform/dos/dos.h"
#include "platform/dos/file.h"

namespace ToolCommandLine {

std::string withBackslash(const std::string& dir) {
  // An empty directory becomes "\", the root.
  return (!dir.empty() && dir.back() == '\\') ? dir : dos::shortString(dir + "\\");
}

int readWords(const std::vector<std::string>& words, const OptionCodes& codes, Words& w,
              const ValueOption* extra) {
  int names = 0;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string word = dos::upperCase(dos::shortString(words[i]));
    // An empty next word still counts as a value.
    const bool hasValue = i + 1 < words.size() && !words[i + 1].starts_with("/");
    // Advances i past the value, so call it once per option and only when hasValue is true.
    auto value = [&]() { return dos::shortString(words[++i]); };
    int err = 0;
    if (word == "/Q") {
      w.quiet = true;
    } else if (word == "/TD") {
      if (!hasValue) err = codes.missingTempDir;
      else w.tempDir = value();
    } else if (word == "/DFT") {
      if (!hasValue) err = codes.missingDftDir;
      else w.dftDirectory = withBackslash(value());
    } else if (word == "/WAV") {
      if (!hasValue) err = codes.missingWavDir;
      else w.wavDirectory = withBackslash(value());
    } else if (extra && word == extra->word) {
      // Tested after the common options, so it cannot replace one of them, and before the
      // catch-all for unknown "/" words.
      if (!hasValue) err = extra->missingCode;
      else err = extra->take(value());
    } else if (word.starts_with("/")) {
      err = codes.unknownOption;
    } else if (!word.empty()) {
      ++names;
      if (names == 1) w.inFileName = word;
      else if (names == 2) w.outFileName = word;
      else err = codes.tooManyNames;
    }
    if (err) return err;
  }
  return 0;
}

int finishWords(Words& w, int errorCode) {
  // Left empty when not given, since the backslash alone would mean the root directory.
  if (!w.tempDir.empty()) w.tempDir = withBackslash(w.tempDir);
  return w.inFileName.empty() ? 1 : errorCode;
}

int deriveNames(Words& w, const std::string& sourceExt, const std::string& destExt) {
  std::string name = w.inFileName, ext;
  bool ok = false;
  FileNameSplit::splitFileName(name, ext, ok);
  if (!ok) return 6;
  // The name has lost its extension by now, so source "A.WAV" with destExt "DFT" leads to "A.DFT".
  if (w.outFileName.empty()) w.outFileName = name;
  if (ext.empty()) w.inFileName = dos::shortString(name + "." + sourceExt);
  std::string dest = w.outFileName, destOwnExt;
  FileNameSplit::splitFileName(dest, destOwnExt, ok);
  if (!ok) return 7;
  if (destOwnExt.empty()) w.outFileName = dos::shortString(dest + "." + destExt);
  return 0;
}

}  // namespace ToolCommandLine
