// The command line of the spectrum tools: "/" words are options compared in
// upper case, an option's value is the next word as typed (missing, or starting
// with "/", is an error), and the first two other words name the source and the
// destination, upper-cased.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ToolCommandLine {

// The error codes a program gives to the common options.
struct OptionCodes {
  int missingTempDir;
  int missingDftDir;
  int missingWavDir;
  int unknownOption;
  int tooManyNames = 5;
};

// An option with a value that only one program knows, such as Specgrab's "/R".
struct ValueOption {
  std::string word;  // upper case
  int missingCode;
  // Takes the value; 0, or the error code of a value that is refused.
  std::function<int(const std::string& value)> take;
};

struct Words {
  bool quiet = false;
  std::string tempDir;
  std::string dftDirectory = "DFT\\";
  std::string wavDirectory = "WAV\\";
  std::string inFileName;
  std::string outFileName;
};

// A directory value with its trailing "\".
std::string withBackslash(const std::string& dir);

// Reads the words in order and stops at the first one that sets an error;
// returns that error, 0 when there is none. An empty word names nothing.
int readWords(const std::vector<std::string>& words, const OptionCodes& codes, Words& w,
              const ValueOption* extra = nullptr);

// After the words: the temporary directory gets its "\", and without a source
// name the error is 1, whatever error the words left.
int finishWords(Words& w, int errorCode);

// The names of the 16-bit tools: the source is checked and split (invalid: 6),
// the destination defaults to the source's directory and name, then is checked
// (invalid: 7); each gets its default extension when it has none.
int deriveNames(Words& w, const std::string& sourceExt, const std::string& destExt);

}  // namespace ToolCommandLine
