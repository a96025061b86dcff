// MenuFile: Runpick's .MNU menu file. One item a line in a fixed order: the
// header, the ten function-key slot titles, the help entry number, then up to 21
// entry blocks (title, default directory, command, five directive lines, the
// parameter string, the help reference and the help text up to a "\" line).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "runpick/keyslot/keyslotfile.h"

namespace MenuFile {

const int maxEntries = 21;
const size_t maxHeader = 78;  // fits the top frame line with a blank either side
const size_t titleWidth = 19;
const size_t maxDefaultDir = 67;
const size_t maxCommand = 80;
const size_t maxParameters = 80;
const size_t maxHelpReference = 12;
const int helpLines = 22;
const size_t helpLineWidth = 55;

struct MenuEntry {
  std::string title;             // exactly 19 characters, padded with blanks
  std::string defaultDirectory;  // empty: stay in the start directory
  std::string command;
  bool nsInherit = false;
  bool tempInherit = false;
  std::string parameters;  // blanks kept
  bool clearScr = false;
  bool pipewin = false;
  bool disk = false;
  bool noSwap = false;
  bool pause = false;
  bool beep = false;
  std::string helpReference;
  std::array<std::string, helpLines> help;  // lines after the last stored one are empty
};

struct Menu {
  std::string header;
  std::array<std::string, KeySlotFile::slotCount> slotTitles;
  int helpEntry = 0;  // 0: no help entry
  std::vector<MenuEntry> entries;
};

// Error codes of reading a menu file (0 = none).
enum Error : int {
  errNone = 0,
  errOpen = 1,
  errCommand = 2,
  errSwapDirective = 5,
  errPauseDirective = 6,
  errScreenDirective = 7,
  errHeader = 8,
  errSlotTitles = 11,
  errHelpReference = 12,
  errDefaultDirectory = 13,
  errBeepDirective = 23,
  errSaverDirective = 24,
  errTempDirective = 25,
  errParameters = 26,
};

// Reads the menu file at the DOS path into `menu`; returns an error code.
int readMenuFile(const std::string& dosPath, Menu& menu);

// The message of a menu file error code: the text before the line break and the
// text after it (empty when the message is one line). `fileName` is the menu
// file's name as opened. Empty for a code that is not a menu file error.
struct Message {
  std::string first;
  std::string second;
};
Message errorMessage(int code, const std::string& fileName);

// Blanks removed at both ends.
std::string trimBlanks(const std::string& s);

}  // namespace MenuFile
