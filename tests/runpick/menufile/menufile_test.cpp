/*
 * Builds menu files line by line, reads them with readMenuFile() and checks the resulting Menu or
 * error code. The helpers produce a valid head and entry block, and the tests replace, join or cut
 * these lines to reach one rule at a time. The format is positional: a line's place decides which
 * field it fills, and a "\" line ends an entry's help text.
 */
#include <gtest/gtest.h>

#include "runpick/menufile/menufile.h"
#include "tests/support/testsupport.h"

using namespace MenuFile;
using TestSupport::dosPath;
using TestSupport::writeFile;

namespace {

// The last line gets its CR LF too, so cutting the list removes whole lines and never leaves a
// half one.
std::string lines(const std::vector<std::string>& ls) {
  std::string s;
  for (const std::string& l : ls) s += l + "\r\n";
  return s;
}

// Header, ten slot titles and the help entry line.
std::vector<std::string> head(const std::string& helpEntry = "0") {
  // One header, ten titles and the help entry make 12 lines, a count that the missing-line test
  // relies on. The blanks around the texts are there to be trimmed.
  std::vector<std::string> ls = {"  Main menu  "};
  for (int k = 1; k <= 10; ++k) ls.push_back(" File #" + std::to_string(k) + " ");
  ls.push_back(helpEntry);
  return ls;
}

// The eleven fixed lines of an entry block.
std::vector<std::string> block(const std::string& title) {
  // The tests replace fields by index, so this order matters: b[1] is the default directory, b[3]
  // to b[4] and b[6] to b[9] are directives, b[5] the parameters and b[10] the help reference.
  return {title, "C:\\QL\\", "EXE\\SONGBAKE", "nsinherit", "TEMPINHERIT", "  song /M",
          "PIPEWIN", "NOSWAP", "  pause ", "BEEP", "SONGBAKE"};
}

// The left list is taken by value, so the caller's list stays unchanged while blocks are chained.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

int readText(const std::string& text, Menu& menu) {
  TestSupport::TempDir tmp;
  writeFile(tmp / "MAIN.MNU", text);
  // The name is written in upper case and opened in lower case, so each read also relies on the
  // file lookup ignoring case.
  return readMenuFile(dosPath(tmp / "main.mnu"), menu);
}

}  // namespace

TEST(MenuFile, ReadsHeaderSlotsAndAnEntry) {
  Menu m;
  ASSERT_EQ(readText(lines(head("259") + block("A title longer than nineteen") +
                           std::vector<std::string>{"help one", "  help two", "\\"}),
                     m),
            errNone);
  EXPECT_EQ(m.header, "Main menu");
  EXPECT_EQ(m.slotTitles[1], "File #2");
  EXPECT_EQ(m.helpEntry, 3);  // the low 8 bits of 259
  ASSERT_EQ(m.entries.size(), 1u);
  const MenuEntry& e = m.entries[0];
  // Titles are cut to 19 characters, which here ends exactly after "than".
  EXPECT_EQ(e.title, "A title longer than");
  EXPECT_EQ(e.defaultDirectory, "C:\\QL");
  EXPECT_EQ(e.command, "EXE\\SONGBAKE");
  // The block mixes upper and lower case and puts blanks around "pause"; the directives are
  // recognised all the same.
  EXPECT_TRUE(e.nsInherit && e.tempInherit && e.pipewin && e.noSwap && e.pause && e.beep);
  EXPECT_FALSE(e.clearScr || e.disk);
  // Unlike the header, the parameters keep their leading blanks.
  EXPECT_EQ(e.parameters, "  song /M");
  EXPECT_EQ(e.helpReference, "SONGBAKE");
  EXPECT_EQ(e.help[0], "help one");
  EXPECT_EQ(e.help[1], "  help two");
  // The "\" line only ends the help text and is not stored as a line of it.
  EXPECT_EQ(e.help[2], "");
}

TEST(MenuFile, FieldRulesAndLimits) {
  std::vector<std::string> b = block("Short");
  b[1] = "D:\\WORK\\\\";              // one trailing backslash goes
  b[3] = "NSINHERIT now";           // another word after a directive clears it
  b[6] = "clearscr";
  b[7] = "disk";
  b[8] = "";
  b[10] = "  REFERENCE-TOO-LONG ";
  std::vector<std::string> h = head("word");
  h[0] = std::string(90, 'x');  // a header is kept to what the frame line holds
  Menu m;
  ASSERT_EQ(readText(lines(h + b + std::vector<std::string>{std::string(60, 'h')}), m), errNone);
  EXPECT_EQ(m.header, std::string(78, 'x'));
  // A help entry that is not a number counts as 0 and is no error.
  EXPECT_EQ(m.helpEntry, 0);
  const MenuEntry& e = m.entries[0];
  // Short titles are filled with blanks to the same 19 columns that long ones are cut to.
  EXPECT_EQ(e.title, "Short              ");
  EXPECT_EQ(e.defaultDirectory, "D:\\WORK\\");
  EXPECT_FALSE(e.nsInherit || e.pause || e.pipewin || e.noSwap);
  EXPECT_TRUE(e.clearScr && e.disk);
  // Blanks are trimmed before the cut to 12 characters, otherwise the two leading ones would use
  // up part of the width.
  EXPECT_EQ(e.helpReference, "REFERENCE-TO");
  EXPECT_EQ(e.help[0], std::string(55, 'h'));  // help text ends with the file
}

TEST(MenuFile, ARootDirectoryKeepsItsBackslash) {
  const std::pair<std::string, std::string> cases[] = {
      {"C:\\", "C:\\"}, {" d:\\ ", "d:\\"}, {"\\", "\\"},
      {"C:", "C:"},      {"C:\\QL\\", "C:\\QL"}, {"QL\\", "QL"},
  };
  for (const auto& [line, stored] : cases) {
    std::vector<std::string> b = block("Root");
    b[1] = line;
    Menu m;
    ASSERT_EQ(readText(lines(head() + b), m), errNone) << line;
    EXPECT_EQ(m.entries[0].defaultDirectory, stored) << line;
  }
}

TEST(MenuFile, HelpTextOfMoreThan22LinesAndWithoutTerminator) {
  std::vector<std::string> help;
  for (int i = 1; i <= 30; ++i) help.push_back("line " + std::to_string(i));
  help.push_back("\\");
  Menu m;
  // Entry 1 keeps 22 of its 30 help lines; entry 2 starts after the "\" line and,
  // without a "\" of its own, takes entry 3's lines as its help text.
  ASSERT_EQ(readText(lines(head() + block("One") + help + block("Two") + block("Three")), m),
            errNone);
  ASSERT_EQ(m.entries.size(), 2u);
  EXPECT_EQ(m.entries[0].help[21], "line 22");
  EXPECT_EQ(m.entries[1].title.substr(0, 3), "Two");
  EXPECT_EQ(m.entries[1].help[0], "Three");
  // Entry 3's block has 11 lines, so it fills help[0] to help[10] and help[11] stays empty.
  EXPECT_EQ(m.entries[1].help[10], "SONGBAKE");
  EXPECT_EQ(m.entries[1].help[11], "");
}

TEST(MenuFile, AtMost21Entries) {
  std::vector<std::string> ls = head();
  // Each block gets its own "\" line; without it the next block would be read as help text and the
  // count would be wrong.
  for (int i = 0; i < 23; ++i) ls = ls + block("E" + std::to_string(i)) + std::vector<std::string>{"\\"};
  Menu m;
  // The two entries beyond the limit of 21 are left out without an error.
  ASSERT_EQ(readText(lines(ls), m), errNone);
  EXPECT_EQ(m.entries.size(), 21u);
}

TEST(MenuFile, MissingLinesGiveTheirErrorCodes) {
  struct Case {
    size_t keep;  // lines of head() + block() kept
    int error;
  };
  // head() is 12 lines; a file of 11 lines is a menu without entries.
  const Case cases[] = {{0, errHeader}, {5, errSlotTitles}, {11, errNone}, {12, errNone},
                        {13, errDefaultDirectory}, {14, errCommand}, {15, errSaverDirective},
                        {16, errTempDirective}, {17, errParameters}, {18, errScreenDirective},
                        {19, errSwapDirective}, {20, errPauseDirective}, {21, errBeepDirective},
                        {22, errHelpReference}, {23, errNone}};
  std::vector<std::string> all = head() + block("Entry");
  for (const Case& c : cases) {
    Menu m;
    // The full list has 23 lines, equal to the largest keep, so the end iterator stays in range.
    std::vector<std::string> ls(all.begin(), all.begin() + long(c.keep));
    EXPECT_EQ(readText(lines(ls), m), c.error) << c.keep << " lines";
    if (c.keep == 11) {
      EXPECT_TRUE(m.entries.empty());
      // With 11 lines the help entry line itself is absent, and its value is then 0.
      EXPECT_EQ(m.helpEntry, 0);
    }
  }
  Menu m;
  EXPECT_EQ(readMenuFile("C:\\no\\such\\MENU.MNU", m), errOpen);
}

// The message comes as a pair of texts. The second one names the file for the open and slot title
// errors and is empty for the beep directive.
TEST(MenuFile, Messages) {
  EXPECT_EQ(errorMessage(errOpen, "MAIN.MNU").first, "Can not open menu file ");
  EXPECT_EQ(errorMessage(errOpen, "MAIN.MNU").second, "MAIN.MNU.");
  EXPECT_EQ(errorMessage(errSlotTitles, "MAIN.MNU").second, "in file MAIN.MNU.");
  EXPECT_EQ(errorMessage(errBeepDirective, "MAIN.MNU").second, "");
}
