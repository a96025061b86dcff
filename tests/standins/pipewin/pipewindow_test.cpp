/*
 * Drives the window code on an in-memory screen, so no program runs and no video memory is
 * touched. A spec string is parsed into a WindowSpec, PipeWindow takes it with a FakeScreen and
 * turns written text into setCell and setCursor calls, and the tests read the cells back. The
 * UTF-8 decoder is tested apart, on input split in the middle of characters.
 */
#include "standins/pipewin/pipewindow.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/machine/utf8decoder.h"

using namespace Pipewin;

namespace {

// An 80 by 25 screen whose every cell starts as '#' in attribute 1Eh.
class FakeScreen : public TextScreen {
 public:
  FakeScreen() {
    for (auto& row : cells)
      row.fill(0x1E00 | '#');
  }
  // Rows and columns count from 1; a cell holds the attribute in its high byte and the character
  // in its low byte.
  uint16_t cell(int row, int col) const override { return cells[size_t(row - 1)][size_t(col - 1)]; }
  void setCell(int row, int col, uint16_t c) override {
    if (row < 1 || row > screenRows || col < 1 || col > screenCols) ADD_FAILURE() << "off screen";
    cells[size_t(row - 1)][size_t(col - 1)] = c;
  }
  void setCursor(int row, int col) override {
    cursorRow = row;
    cursorCol = col;
  }
  std::string text(int row, int left, int right) const {
    std::string s;
    for (int col = left; col <= right; ++col) s += char(cell(row, col) & 0xFF);
    return s;
  }
  std::array<std::array<uint16_t, screenCols>, screenRows> cells;
  int cursorRow = 0, cursorCol = 0;
};

// Every cell outside the window still holds what the screen started with.
void expectOutsideUntouched(const FakeScreen& s, const WindowSpec& w) {
  for (int row = 1; row <= screenRows; ++row)
    for (int col = 1; col <= screenCols; ++col) {
      bool inside = row >= w.top && row <= w.bottom && col >= w.left && col <= w.right;
      if (!inside) {
        ASSERT_EQ(s.cell(row, col), 0x1E00 | '#') << row << "," << col;
      }
    }
}

}  // namespace

TEST(PipewinSpec, ParsesTheCallersSpecs) {
  WindowSpec w;
  ASSERT_TRUE(parseWindowSpec("N47F70725027923", w));
  EXPECT_EQ(w.letter, 'N');
  EXPECT_EQ(w.attrs[0], 0x47);
  EXPECT_EQ(w.attrs[1], 0xF7);
  EXPECT_EQ(w.attrs[2], 0x07);
  EXPECT_EQ(w.left, 25);
  EXPECT_EQ(w.top, 2);
  EXPECT_EQ(w.right, 79);
  EXPECT_EQ(w.bottom, 23);
  ASSERT_TRUE(parseWindowSpec("S70707001148023", w));
  EXPECT_EQ(w.letter, 'S');
  EXPECT_EQ(w.left, 1);
  EXPECT_EQ(w.top, 14);
  EXPECT_EQ(w.right, 80);
  EXPECT_EQ(w.bottom, 23);

  // Among the refusals: left 00, bottom 26, right 81, left 50 beyond right 40, one digit short, a
  // G among the hex digits and a trailing space.
  for (const char* bad : {"I94V32900900133", "N70707000148023", "N70707001148026",
                          "N70707001148113", "N70707050144023", "N7070701148023", "X70707001148023",
                          "N7G707001148023", "N70707001148023 "}) {
    WindowSpec kept;
    EXPECT_FALSE(parseWindowSpec(bad, kept)) << bad;
    EXPECT_EQ(kept.left, 13);  // the window Voxed frames
    EXPECT_EQ(kept.top, 6);
    EXPECT_EQ(kept.right, 67);
    EXPECT_EQ(kept.bottom, 19);
  }
}

TEST(PipewinWindow, WrapsAndScrollsInsideTheWindowOnly) {
  WindowSpec w;
  ASSERT_TRUE(parseWindowSpec("N1F70071003190" "6", w));  // columns 10-19, rows 3-6
  FakeScreen screen;
  PipeWindow window(w, screen);
  window.clear();
  EXPECT_EQ(screen.text(3, 10, 19), "          ");
  EXPECT_EQ(screen.cell(6, 19), 0x1F00 | ' ');
  // Five lines go into four rows, so one scroll drops "one". The last newline is held back until
  // more text comes; otherwise "two" would be gone too and the cursor would not stand behind
  // "last", at column 10 + 4.
  window.write("one\ntwo\n0123456789XY\nla");
  window.write("st\n");
  EXPECT_EQ(screen.text(3, 10, 19), "two       ");
  EXPECT_EQ(screen.text(4, 10, 19), "0123456789");
  EXPECT_EQ(screen.text(5, 10, 19), "XY        ");
  EXPECT_EQ(screen.text(6, 10, 19), "last      ");
  EXPECT_EQ(screen.cursorRow, 6);
  EXPECT_EQ(screen.cursorCol, 14);
  expectOutsideUntouched(screen, w);

  window.clear();
  // A line break after a full row must not add a blank row, and a lone \r goes back to column 10,
  // so X overwrites a.
  window.write("abcdefghij\r\nZ\n\nabc\rX");
  EXPECT_EQ(screen.text(3, 10, 19), "abcdefghij");
  EXPECT_EQ(screen.text(4, 10, 19), "Z         ");
  EXPECT_EQ(screen.text(5, 10, 19), "          ");
  EXPECT_EQ(screen.text(6, 10, 19), "Xbc       ");
  // Tab stops count from the window's left edge: b lands at offset 8, which is column 18.
  window.write("\na\tb\tc");  // the second tab runs to the edge: "c" wraps
  EXPECT_EQ(screen.text(3, 10, 19), "          ");
  EXPECT_EQ(screen.text(4, 10, 19), "Xbc       ");
  EXPECT_EQ(screen.text(5, 10, 19), "a       b ");
  EXPECT_EQ(screen.text(6, 10, 19), "c         ");
  for (int col = 10; col <= 19; ++col) EXPECT_EQ(screen.cell(5, col) >> 8, 0x1F);
  expectOutsideUntouched(screen, w);
}

TEST(PipewinCharset, TurnsUtf8IntoPcCharacters) {
  machine::Utf8Decoder d;
  // The trailing \xE2 is held and completed by the first two bytes of the next feed, giving \xBF.
  EXPECT_EQ(d.feed("\xE2\x94\x8C\xE2\x94\x80\xE2", 7), "\xDA\xC4");
  EXPECT_EQ(d.feed("\x94\x90 \xC3\xA9 \xE2\x96\xA0", 9), "\xBF \x82 \xFE");
  EXPECT_EQ(d.feed("\xF0\x9F\x8E\xB5!", 5), "?!");  // no such character in the set
  // A byte that cannot be part of a sequence is passed on as it is; \xDA could be a lead byte, so
  // it waits for the next call.
  EXPECT_EQ(d.feed("\x82\xC4x\xDA", 4), "\x82\xC4x");  // PC text passes through
  EXPECT_EQ(d.feed("\xC4", 1), "\xDA");  // could still start a character
  EXPECT_EQ(d.feed("\xE2\x94", 2), "\xC4");
  EXPECT_EQ(d.finish(), "\xE2\x94");
}
