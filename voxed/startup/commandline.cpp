/*
 * Walks the words once, taking an option's value from the word after it and leaving fields without
 * an option as the caller filled them.
 */
#include "voxed/startup/commandline.h"

#include "platform/dos/dos.h"
#include "voxed/settings/settings.h"

namespace Voxed {

int processCommandLine(const std::vector<std::string>& words, CommandLineValues& values) {
  int error = 0;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word.empty() || word[0] != '/') {
      values.prgFileName = dos::upperCase(word);
      continue;
    }
    std::string option = dos::upperCase(word);
    std::string* target = nullptr;
    int missing = 0;
    if (option == "/PRG") {
      target = &values.prgDirectory;
      missing = 3;
    } else if (option == "/WAV") {
      target = &values.wavDirectory;
      missing = 4;
    } else if (option == "/TD") {
      target = &values.tempDir;
      missing = 105;
    } else {
      error = 2;
      continue;
    }
    // The value is the next word; a word beginning with "/" is consumed as a
    // missing value.
    if (i + 1 >= words.size()) {
      error = missing;
      continue;
    }
    // Advancing i here keeps the value from being read again as a plain word. With "/PRG /WAV X"
    // the word "/WAV" is used up, the result is 3 and "X" becomes the PRG file name.
    const std::string& value = words[++i];
    if (value.empty() || value[0] == '/')
      error = missing;
    else
      *target = withBackslash(value);
  }
  return error;
}

}  // namespace Voxed
