/*
 * Turns the text of a menu file into a Menu by taking its lines strictly in order, so a line's
 * meaning depends on its position alone. readMenuFile reads the header, slot titles and help
 * entry, then hands the same LineSource to readEntry for each block, whose help text readHelpText
 * finishes. The first line found missing ends the reading with a code that errorMessage turns into
 * text.
 */
#include "runpick/menufile/menufile.h"

#include "common/decimal.h"
#include "platform/dos/dos.h"
#include "platform/dos/file.h"

namespace MenuFile {

// Only the blank character counts, so a tab stays. For "  AB " a is 2 and b is 3, which takes 2
// characters. A string of blanks alone needs its own return, because substr would throw on a start
// of npos.
std::string trimBlanks(const std::string& s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return std::string();
  size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

namespace {

// next() reports no failure, so callers test atEnd() first; that test is how a missing line is
// told from an empty one.
class LineSource {
 public:
  explicit LineSource(dos::TextReader& in) : in_(in) {}
  bool atEnd() const { return in_.eof(); }
  std::string next() {
    std::string line;
    in_.readLine(line);
    return dos::shortString(line);
  }

 private:
  dos::TextReader& in_;
};

std::string directive(const std::string& line) { return dos::upperCase(trimBlanks(line)); }

std::string cut(const std::string& s, size_t max) { return s.substr(0, max); }

// One trailing "\" goes, except from a root ("\" or a drive's "C:\"), which
// would else name the current directory instead.
std::string withoutTrailingBackslash(std::string dir) {
  const bool root = dir == "\\" || (dir.size() == 3 && dir[1] == ':' && dir[2] == '\\');
  if (!root && !dir.empty() && dir.back() == '\\') dir.pop_back();
  return dir;
}

// Text that does not parse counts as 0, no help entry. Only the low byte of a number is kept: 300
// becomes 44, and 256 becomes 0 as well.
int readHelpEntry(const std::string& line) {
  int32_t v = 0;
  if (!Decimal::parseInteger(trimBlanks(line), 16, v)) return 0;
  return int(uint32_t(v) & 0xFF);
}

// Ends after the "\" line or at the end of the file. Lines beyond the 22 stored ones are still
// read, since the next entry's title is expected right after the "\" line.
void readHelpText(LineSource& src, MenuEntry& e) {
  int stored = 0;
  while (!src.atEnd()) {
    std::string line = src.next();
    if (!line.empty() && line[0] == '\\') return;
    if (stored < helpLines) {
      e.help[size_t(stored++)] = cut(line, helpLineWidth);
    }
  }
}

// One entry block; the title line has been checked to be there.
int readEntry(LineSource& src, MenuEntry& e) {
  std::string title = cut(trimBlanks(src.next()), titleWidth);
  // The title was cut to 19 characters first, so the padding count cannot go below zero.
  e.title = title + std::string(titleWidth - title.size(), ' ');

  // Each following line must be there; the first one missing names the error.
  auto need = [&](int code, std::string& line) {
    if (src.atEnd()) return code;
    line = src.next();
    return 0;
  };
  std::string line;
  // need returns 0 when it got a line, so the same pattern below goes on to the next item and
  // otherwise leaves with that item's own code.
  if (int err = need(errDefaultDirectory, line)) return err;
  e.defaultDirectory = cut(withoutTrailingBackslash(trimBlanks(line)), maxDefaultDir);

  if (int err = need(errCommand, line)) return err;
  e.command = cut(trimBlanks(line), maxCommand);

  if (int err = need(errSaverDirective, line)) return err;
  e.nsInherit = directive(line) == "NSINHERIT";

  if (int err = need(errTempDirective, line)) return err;
  e.tempInherit = directive(line) == "TEMPINHERIT";

  if (int err = need(errParameters, line)) return err;
  // Unlike the other items this line is not trimmed, so leading blanks count towards the 80
  // characters.
  e.parameters = cut(line, maxParameters);

  if (int err = need(errScreenDirective, line)) return err;
  // One line sets at most one of the two flags; any other word leaves both false and is no error.
  // The swap directive below works the same way.
  e.clearScr = directive(line) == "CLEARSCR";
  e.pipewin = directive(line) == "PIPEWIN";

  if (int err = need(errSwapDirective, line)) return err;
  e.disk = directive(line) == "DISK";
  e.noSwap = directive(line) == "NOSWAP";

  if (int err = need(errPauseDirective, line)) return err;
  e.pause = directive(line) == "PAUSE";

  if (int err = need(errBeepDirective, line)) return err;
  e.beep = directive(line) == "BEEP";

  if (int err = need(errHelpReference, line)) return err;
  e.helpReference = cut(trimBlanks(line), maxHelpReference);

  readHelpText(src, e);
  return errNone;
}

}  // namespace

int readMenuFile(const std::string& dosPath, Menu& menu) {
  // Clearing comes before the open, so a failure leaves an empty menu and not the previous one.
  menu = Menu();
  dos::TextReader in;
  if (in.open(dosPath) != dos::errNone) return errOpen;
  LineSource src(in);

  int err = errNone;
  // From here on errors are kept in err instead of returned, so that every path reaches the close.
  if (src.atEnd()) {
    err = errHeader;
  } else {
    menu.header = cut(trimBlanks(src.next()), maxHeader);
  }
  for (size_t k = 0; k < menu.slotTitles.size() && err == errNone; ++k) {
    if (src.atEnd()) {
      err = errSlotTitles;
    } else {
      menu.slotTitles[k] = cut(trimBlanks(src.next()), KeySlotFile::maxSlotText);
    }
  }
  // The help entry line may be missing: the number then stays 0, and the file is a valid menu
  // without entries.
  if (err == errNone && !src.atEnd()) menu.helpEntry = readHelpEntry(src.next());

  while (err == errNone && !src.atEnd() && int(menu.entries.size()) < maxEntries) {
    MenuEntry e;
    err = readEntry(src, e);
    // An incomplete block is dropped, but the entries before it stay in the menu beside the error
    // code.
    if (err == errNone) menu.entries.push_back(e);
  }
  in.close();
  return err;
}

Message errorMessage(int code, const std::string& name) {
  const std::string dot = name + ".";
  switch (code) {
    case errOpen: return {"Can not open menu file ", dot};
    case errHeader: return {"Menu header missing in file ", dot};
    case errSlotTitles: return {"Function key description(s) missing ", "in file " + dot};
    case errDefaultDirectory: return {"Default directory missing in file ", dot};
    case errCommand: return {"Command line missing in file ", dot};
    case errSaverDirective: return {"Screen saver directive missing in ", "file " + dot};
    case errTempDirective: return {"Temporary directory directive missing ", "in file " + dot};
    case errParameters: return {"Parameter string missing in file ", dot};
    case errScreenDirective: return {"Screen directive missing in file ", dot};
    case errSwapDirective: return {"Swap directive missing in file ", dot};
    case errPauseDirective: return {"Pause directive missing in file ", dot};
    case errBeepDirective: return {"Beep directive missing.", ""};
    case errHelpReference: return {"Help reference missing in file ", dot};
    default: return {"", ""};
  }
}

}  // namespace MenuFile
