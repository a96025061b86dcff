/*
 * Tests direct writes to text screens, mostly on images in ordinary memory. Making an Image points
 * the global screenDesc at it, so the calls that follow draw there and the test reads the bytes
 * back. Writes and character fills also move screenDesc.writePos, a byte offset from which the
 * calls ending in Next go on, so the order of calls matters. The last test lets detectVideo aim
 * screenDesc at the machine's video memory instead.
 */
#include "ui/fastvideo/fastvideo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/machine/bios.h"
#include "platform/machine/machine.h"

using namespace FastVideo;

namespace {

const int guard = 64;

// A screen image of rows x cols cells with guard bytes on both sides that no
// operation may touch.
struct Image {
  std::vector<uint8_t> bytes;
  int rows, cols;
  // For 25 by 80 cells this is 4000 bytes of screen between two guards of 64.
  Image(int r, int c) : bytes(size_t(r * c * 2 + 2 * guard), 0xEE), rows(r), cols(c) {
    std::span<uint8_t> cells(bytes.data() + guard, size_t(r * c * 2));
    for (size_t i = 0; i < cells.size(); i += 2) {
      cells[i] = ' ';
      cells[i + 1] = 0x07;
    }
    // The descriptor refers to this vector's memory, so the Image must outlive the calls that draw
    // on it.
    screenDesc = imageDescriptor(cells, r, c);
  }
  uint8_t ch(int row, int col) const {
    return bytes[guard + size_t(((row - 1) * cols + col - 1) * 2)];
  }
  uint8_t attr(int row, int col) const {
    return bytes[guard + size_t(((row - 1) * cols + col - 1) * 2 + 1)];
  }
  bool guardsIntact() const {
    for (int i = 0; i < guard; ++i)
      if (bytes[size_t(i)] != 0xEE || bytes[bytes.size() - 1 - size_t(i)] != 0xEE) return false;
    return true;
  }
};

TEST(FastWrite, WritesCellsAndLeavesWritePosBehindThem) {
  Image img(25, 80);
  fastWrite(2, 3, 0x1F, "");
  // Even an empty text sets the position: row 2, column 3 is cell 80 + 2, byte 164.
  EXPECT_EQ(screenDesc.writePos, (80 + 2) * 2);
  EXPECT_EQ(img.ch(2, 3), ' ');
  fastWrite(2, 3, 0x1F, "A");
  EXPECT_EQ(img.ch(2, 3), 'A');
  EXPECT_EQ(img.attr(2, 3), 0x1F);
  EXPECT_EQ(img.ch(2, 4), ' ');
  EXPECT_EQ(screenDesc.writePos, (80 + 3) * 2);
}

TEST(FastWrite, CharactersOnlyKeepTheAttributes) {
  Image img(25, 80);
  fastWrite(1, 1, 0x1F, "A");
  // With 0x8000 set in the attribute argument only characters are written, and the 0x70 below it
  // is ignored.
  fastWrite(1, 1, 0x8070, "B");
  EXPECT_EQ(img.ch(1, 1), 'B');
  EXPECT_EQ(img.attr(1, 1), 0x1F);
  fillRect(1, 1, 1, 1, 0x8070, 'C');
  EXPECT_EQ(img.ch(1, 1), 'C');
  EXPECT_EQ(img.attr(1, 1), 0x1F);
  screenDesc.writePos = 1234;
  // An attribute fill then has nothing to write, and leaves even writePos alone.
  fillAttrRect(1, 1, 5, 5, 0x8070);
  EXPECT_EQ(img.attr(1, 1), 0x1F);
  EXPECT_EQ(screenDesc.writePos, 1234);
}

TEST(FastWrite, CentredWritesAndFills) {
  Image img(25, 80);
  struct Case {
    int left, right, length, column;
  } cases[] = {
      {1, 80, 10, 36}, {1, 80, 80, 1},  {1, 80, 81, 1},
      {1, 80, 200, 1}, {10, 20, 30, 1}, {5, 5, 1, 5},
  };
  // The column is left + (width - length) / 2, but at least 1: in 1..80 ten characters start at 1
  // + 35 = 36, while thirty in 10..20 start at column 1, left of the range.
  for (const Case& c : cases) {
    fastWriteCentred(3, c.left, c.right, 0x07, std::string(size_t(c.length), 'x'));
    EXPECT_EQ(screenDesc.writePos, ((2 * 80) + c.column - 1 + c.length) * 2)
        << c.left << ".." << c.right << " length " << c.length;
    EXPECT_EQ(img.ch(3, c.column), 'x');
    if (c.column > 1) {
      EXPECT_EQ(img.ch(3, c.column - 1), ' ');
    }
    // A text of 200 runs on through rows 4 and 5, so three rows are cleared.
    fillRect(3, 1, 3, 80, 0x07, ' ');
  }
  // Of the 69 free columns 34 go to the left and 35 to the right, so the box covers columns 35 to
  // 45 of rows 5 and 6.
  fillRectCentred(5, 1, 80, 2, 11, 0x4F, '#');
  EXPECT_EQ(img.ch(5, 35), '#');
  EXPECT_EQ(img.ch(5, 34), ' ');
  EXPECT_EQ(img.ch(6, 45), '#');
  EXPECT_EQ(img.ch(6, 46), ' ');
  fillAttrRectCentred(8, 1, 80, 1, 100, 0x30);
  EXPECT_EQ(img.attr(8, 1), 0x30);
  EXPECT_TRUE(img.guardsIntact());
}

TEST(FastWrite, ATextPastTheRowEndGoesOnInTheNextRow) {
  Image img(25, 80);
  setWritePos(3, 79);
  fastWriteNext(0x07, "abcd");
  EXPECT_EQ(img.ch(3, 80), 'b');
  EXPECT_EQ(img.ch(4, 2), 'd');
  EXPECT_EQ(writePosRow(), 4);
  EXPECT_EQ(writePosCol(), 3);
  writePosNewLine();
  EXPECT_EQ(writePosRow(), 5);
  EXPECT_EQ(writePosCol(), 1);
  moveWritePos(-1, 4);
  EXPECT_EQ(writePosRow(), 4);
  EXPECT_EQ(writePosCol(), 5);
  const uint8_t chars[] = {'1', '2', '3'};
  fastWriteCharsNext(0x70, 2, chars);
  EXPECT_EQ(img.ch(4, 5), '1');
  EXPECT_EQ(img.ch(4, 6), '2');
  EXPECT_EQ(img.ch(4, 7), ' ');
  EXPECT_EQ(img.attr(4, 6), 0x70);
}

TEST(FastWrite, FillsLeaveWritePosAfterTheLastCellOfTheLastRow) {
  Image img(25, 80);
  // The arguments are row, column, number of rows and number of columns: here rows 2 to 4, columns
  // 10 to 14.
  fillRect(2, 10, 3, 5, 0x1F, '*');
  EXPECT_EQ(writePosRow(), 4);
  EXPECT_EQ(writePosCol(), 15);
  EXPECT_EQ(img.ch(4, 14), '*');
  EXPECT_EQ(img.ch(4, 15), ' ');
  fillNext(1, 2, 0x2F, '+');
  EXPECT_EQ(img.ch(4, 16), '+');
  fillRect(10, 10, 0, 5, 0x1F, '*');
  EXPECT_EQ(writePosRow(), 10);
  EXPECT_EQ(writePosCol(), 10);
  fillAttrNext(1, 1, 0x4E);
  EXPECT_EQ(img.attr(10, 10), 0x4E);
}

TEST(FastRead, ReadsCharactersAndAttributes) {
  Image img(25, 80);
  fastWrite(25, 1, 0x70, "C:\\>run");
  EXPECT_EQ(readScreen(25, 1, 7), "C:\\>run");
  EXPECT_EQ(readScreen(25, 1, 0), "");
  EXPECT_EQ(readCharAt(25, 4), '>');
  EXPECT_EQ(readAttrAt(25, 4), 0x70);
}

TEST(SavedRects, SaveAndRestoreThroughAWiderImage) {
  Image screen(25, 80);
  std::vector<uint8_t> image(50 * 80 * 2, 0);
  // Row r holds one letter, 'A' + r % 26, in attribute r, so a cell tells which row it came from.
  for (int r = 1; r <= 25; ++r) fastWrite(r, 1, uint16_t(r), std::string(80, char('A' + r % 26)));
  // The whole screen into image rows 26-50, then a box of it back elsewhere.
  saveRectTo(1, 1, 25, 80, 26, 1, 80, image);
  EXPECT_EQ(image[size_t((25 * 80) * 2)], 'A' + 1);
  EXPECT_EQ(image[size_t((49 * 80 + 79) * 2 + 1)], 25);
  fillRect(1, 1, 25, 80, 0x07, ' ');
  // Image row 28 holds screen row 3, as row 1 went to 26.
  restoreRectFrom(3, 5, 2, 4, 28, 5, 80, image);
  EXPECT_EQ(screen.ch(3, 5), 'A' + 3);
  EXPECT_EQ(screen.attr(4, 8), 4);
  EXPECT_EQ(screen.ch(4, 9), ' ');
  EXPECT_EQ(screen.ch(2, 5), ' ');

  std::vector<uint8_t> packed(2 * 4 * 2);
  saveRect(3, 5, 2, 4, packed);
  EXPECT_EQ(packed[0], 'A' + 3);
  EXPECT_EQ(packed[8], 'A' + 4);
  fillRect(1, 1, 25, 80, 0x07, ' ');
  restoreRect(10, 10, 2, 4, packed);
  EXPECT_EQ(screen.ch(11, 13), 'A' + 4);
  EXPECT_EQ(screen.ch(11, 14), ' ');
  restoreRect(1, 1, 0, 4, packed);
  EXPECT_EQ(screen.ch(1, 1), ' ');
}

TEST(Bounds, NothingReachesOutsideTheDescriptorsMemoryOrTheBuffer) {
  Image img(25, 80);
  fastWrite(0, 0, 0x1F, "xy");
  fastWrite(25, 75, 0x1F, std::string(500, 'z'));
  fastWrite(255, 255, 0x1F, "far");
  fastWrite(-3000, 1, 0x1F, "neg");
  // 70000 does not fit 16 bits; cut to them it would be 4464.
  fastWriteCentred(25, 1, 80, 0x1F, std::string(70000, 'q'));
  EXPECT_EQ(img.ch(25, 1), 'q');
  EXPECT_EQ(img.ch(25, 80), 'q');
  fillRect(20, 70, 255, 255, 0x1F, '#');
  fillAttrRect(0, 0, 30, 90, 0x2E);
  const uint8_t few[] = {'a', 'b'};
  fastWriteChars(1, 1, 0x1F, 60000, few);  // count beyond the buffer
  std::vector<uint8_t> small(10, 0x55);
  saveRectTo(1, 1, 25, 80, 1, 1, 80, small);
  saveRect(1, 1, 25, 80, small);
  // The source cell lies far beyond the ten bytes, so nothing may be copied and the first cell
  // keeps its 'a'.
  restoreRectFrom(1, 1, 25, 80, 200, 200, 255, small);
  EXPECT_EQ(readScreen(24, 80, 10).size(), 10u);
  EXPECT_EQ(readCharAt(26, 1), 0);
  EXPECT_EQ(readAttrAt(-5, -5), 0);
  EXPECT_TRUE(img.guardsIntact());
  EXPECT_EQ(img.ch(1, 1), 'a');
  EXPECT_EQ(img.ch(1, 2), 'b');
  EXPECT_EQ(img.ch(25, 80), '#');
}

TEST(Bounds, ABaseOffsetAddressesTheCellsFromThere) {
  std::vector<uint8_t> memory(1000, 0);
  screenDesc = imageDescriptor(memory, 5, 10);
  screenDesc.baseOfs = 100;
  fastWrite(2, 3, 0x1E, "hi");
  // Row 2, column 3 is cell 12, so byte 100 + 24 = 124; the row and column read back below do not
  // count the base.
  EXPECT_EQ(memory[100 + (10 + 2) * 2], 'h');
  EXPECT_EQ(memory[100 + (10 + 3) * 2 + 1], 0x1E);
  EXPECT_EQ(writePosRow(), 2);
  EXPECT_EQ(writePosCol(), 5);
  EXPECT_EQ(readScreen(2, 3, 2), "hi");
  std::vector<uint8_t> saved(4);
  saveRect(2, 3, 1, 2, saved);
  EXPECT_EQ(saved[0], 'h');
  // The descriptor's memory ends at 1000 bytes: a cell at 999 would cross it.
  screenDesc.baseOfs = 998;
  // 'o' takes bytes 998 and 999; 'k' would start at 1000 and is dropped.
  fastWrite(1, 1, 0x1E, "ok");
  EXPECT_EQ(memory[998], 'o');
  EXPECT_EQ(memory[999], 0x1E);
}

TEST(Detect, AdaptersGiveTheirDisplayClassAndRetraceWaiting) {
  struct Case {
    const char* what;
    VideoAnswers a;
    bool mono;
    int displayClass;
    bool waitRetrace;
    int rows;
    int egaBit0;
  };
  VideoAnswers vga;
  VideoAnswers mda;
  mda.mode = 7;
  mda.answers1A = false;
  VideoAnswers cga;
  cga.answers1A = false;
  VideoAnswers ega43;
  ega43.answers1A = false;
  ega43.egaPresent = true;
  ega43.rowsMinusOne = 42;
  // The same 43-row EGA, but this info value makes it inactive: the result is display class 2 with
  // 25 rows, retrace waiting and -1 for the EGA bit.
  VideoAnswers egaBehindCga = ega43;
  egaBehindCga.egaInfo = 0x68;
  VideoAnswers lcd;
  lcd.machineId = 0xF9;
  lcd.displayParams = 0x5140;
  lcd.answers1A = false;
  Case cases[] = {
      {"VGA", vga, false, 8, false, 25, -1},
      {"MDA", mda, true, 1, false, 25, -1},
      {"CGA", cga, false, 2, false, 25, -1},
      {"EGA 43 rows", ega43, false, 4, false, 43, 1},
      {"EGA inactive", egaBehindCga, false, 2, true, 25, -1},
      {"LCD", lcd, false, 2, false, 25, -1},
  };
  for (const Case& c : cases) {
    VideoDetection d = detectFrom(c.a);
    EXPECT_EQ(d.monoSegment, c.mono) << c.what;
    EXPECT_EQ(d.displayClass, c.displayClass) << c.what;
    EXPECT_EQ(d.waitRetrace, c.waitRetrace) << c.what;
    EXPECT_EQ(d.rows, c.rows) << c.what;
    EXPECT_EQ(d.cols, 80) << c.what;
    EXPECT_EQ(d.egaInfoBit0, c.egaBit0) << c.what;
  }
}

TEST(RealScreen, TheVirtualPcHasAVgaTextScreenAndABiosCursor) {
  machine::powerOn(machine::state());
  // Until this call aims it at the machine's video memory, screenDesc may still refer to the freed
  // image of another test.
  detectVideo();
  EXPECT_EQ(screenDesc.rows, 25);
  EXPECT_EQ(screenDesc.cols, 80);
  EXPECT_EQ(screenDesc.pageBytes, 4000);
  EXPECT_EQ(displayClass, 8);
  EXPECT_FALSE(screenDesc.waitRetrace);
  fastWrite(1, 1, 0x1F, "Q");
  EXPECT_EQ(machine::videoMemory()[0], 'Q');
  EXPECT_EQ(machine::videoMemory()[1], 0x1F);

  // The BIOS cursor and writePos are separate positions; writePosFromCursor and gotoWritePos copy
  // one to the other, each in its own direction.
  gotoRowCol(25, 17);
  EXPECT_EQ(cursorRow(), 25);
  EXPECT_EQ(cursorCol(), 17);
  setWritePos(1, 1);
  writePosFromCursor();
  EXPECT_EQ(writePosRow(), 25);
  EXPECT_EQ(writePosCol(), 17);
  setWritePos(3, 4);
  gotoWritePos();
  EXPECT_EQ(cursorRow(), 3);
  EXPECT_EQ(cursorCol(), 4);

  setCursorShapeRaw(0x0809);
  // The bits are combined with the shape: 0x0809 and 0x2000 give 0x2809, and 0 brings the plain
  // shape back.
  setCursorVisibility(0x2000);
  EXPECT_EQ(getCursorShape(), 0x2809);
  setCursorVisibility(0);
  EXPECT_EQ(getCursorShape(), 0x0809);
}

}  // namespace
