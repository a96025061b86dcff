/*
 * Tests drawing, the text cells, the PNG dump and the console font loader without a window.
 * Drawing tests share a fixture that opens the 640 x 350 mode and closes it again, and they judge
 * the result by reading pixels back or counting a colour that nothing else on the screen uses. The
 * font tests need no graphics mode: they build small PSF fonts in memory, write them to a
 * temporary directory and look at the loaded glyph bytes.
 */
#include "platform/graphics/graphics.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>

#include "platform/graphics/font.h"
#include "platform/machine/bios.h"
#include "platform/machine/mousedriver.h"
#include "tests/platform/graphics/pngread.h"
#include "tests/support/testsupport.h"

using namespace Graphics;

namespace {

// Starts each test in a newly opened graphics mode. The environment has to be set before
// registerDriver, and graphResult is read once here, so a test begins with no error pending.
class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("QL_SCRIPT", "/dev/null", 1);  // no window
    unsetenv("QL_DISPLAY");
    ASSERT_EQ(registerDriver(), driverEga);
    initGraphics(driverEga, modeEgaHigh, "");
    ASSERT_EQ(graphResult(), resultOk);
    uint16_t buttons;
    machine::mouseDriverReset(buttons);  // pointer hidden
  }
  void TearDown() override { closeGraphics(); }
};

// Both corners belong to the area, so a full-screen count takes 0, 0, 639, 349.
int countColour(int x1, int y1, int x2, int y2, int colour) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += getPixel(x, y) == colour;
  return n;
}

TEST_F(GraphicsTest, BarsAndLinesIncludeTheirEndsAndStayOnTheScreen) {
  setFillColour(3);
  // Columns 10 to 12 and rows 20 to 21 give 3 * 2 = 6 pixels.
  bar(10, 20, 12, 21);
  EXPECT_EQ(countColour(0, 0, 639, 349, 3), 6);
  setFillColour(4);
  bar(630, 340, 700, 400);  // cut at the screen's edge
  EXPECT_EQ(countColour(0, 0, 639, 349, 4), 10 * 10);
  setColour(8);
  line(0, 100, 639, 100);
  EXPECT_EQ(countColour(0, 100, 639, 100, 8), 640);
  setColour(1);
  line(5, 5, 0, 0);  // a diagonal, drawn from either end
  for (int i = 0; i <= 5; ++i) EXPECT_EQ(getPixel(i, i), 1) << i;
  putPixel(-1, 3, 9);
  putPixel(640, 3, 9);
  EXPECT_EQ(countColour(0, 0, 639, 349, 9), 0);
}

TEST_F(GraphicsTest, ViewportShiftsAndClipsDrawing) {
  // Later coordinates count from row 15, so the line at 160 lands on screen row 175. Clipping
  // works on the line's far ends without their size overflowing.
  setViewport(0, 15, 639, 335, true);
  setColour(8);
  line(0, 160, 639, 160);
  line(3, -100000000, 3, 500000000);  // clipped to rows 15..335
  putPixel(0, 0, 5);
  EXPECT_EQ(getPixel(0, 0), 5);  // relative to the viewport
  setViewport(0, 0, 639, 349, true);
  EXPECT_EQ(getPixel(100, 175), 8);
  EXPECT_EQ(getPixel(0, 15), 5);
  // Rows 15 to 335 are 321 pixels. The horizontal line crosses this column at row 175 in the same
  // colour, so it adds nothing to the count.
  EXPECT_EQ(countColour(3, 0, 3, 349, 8), 321);
  EXPECT_EQ(getPixel(3, 14), 0);
  EXPECT_EQ(getPixel(3, 336), 0);
}

TEST_F(GraphicsTest, SavedAreasComeBackUnchanged) {
  // Draws slanting lines through all 16 colours, reaching both row 0 and row 174, so a lost colour
  // plane or a shifted row shows up in the comparison.
  for (int x = 0; x < 640; ++x) putPixel(x, 174 - x % 175, x % 16);
  std::vector<uint8_t> top, again;
  getImage(0, 0, 639, 174, top);
  EXPECT_EQ(top.size(), imageSize(0, 0, 639, 174));
  setFillColour(2);
  bar(0, 0, 639, 349);
  putImage(0, 0, top);
  getImage(0, 0, 639, 174, again);
  EXPECT_EQ(again, top);
  // Row 175 is the first below the saved area and must keep the bar's colour.
  EXPECT_EQ(getPixel(0, 175), 2);
}

TEST_F(GraphicsTest, CharacterCellsShowTheGlyphOnBlack) {
  setFillColour(7);
  bar(0, 0, 639, 349);
  setViewport(0, 15, 639, 335, true);  // the display BIOS ignores the viewport
  // Columns and rows count from 1, and a cell is 8 x 14 pixels: cell 1, 1 covers x 0 to 7 and y 0
  // to 13. Character 219 is the full block, so it fills the cell.
  writeCharCell(1, 1, 219, 7);
  writeCharCell(2, 1, ' ', 7);
  writeCharCell(3, 1, 'A', 15);
  setViewport(0, 0, 639, 349, true);
  EXPECT_EQ(countColour(0, 0, 7, 13, 7), 8 * 14);
  EXPECT_EQ(countColour(8, 0, 15, 13, 0), 8 * 14);
  int lit = countColour(16, 0, 23, 13, 15);
  EXPECT_GT(lit, 10);
  // Lit and black pixels together fill the cell, so none of the grey bar shows through the letter.
  EXPECT_EQ(lit + countColour(16, 0, 23, 13, 0), 8 * 14);
  writeCharCell(81, 1, 219, 4);  // outside the text screen: nothing
  writeCharCell(0, 1, 219, 4);
  EXPECT_EQ(countColour(0, 0, 639, 349, 4), 0);
}

TEST_F(GraphicsTest, PngDumpShowsScreenPaletteAndPointer) {
  setFillColour(7);
  bar(0, 0, 639, 349);
  setBackgroundColour(1);
  uint16_t masks[32];
  // The first 16 words are ANDed with the screen and the last 16 are XORed over it. These values
  // leave the screen unchanged until row 0 is altered below.
  for (int r = 0; r < 16; ++r) masks[r] = 0xFFFF, masks[16 + r] = 0;
  masks[0] = 0x0FFF;  // shape columns 0..3 of row 0 black, columns 0..1 then inverted
  masks[16] = 0xC000;
  // The hot spot is column 8, so with the pointer at x 20 the shape starts at x 12. Pixels 12 and
  // 13 become 0 and then 15, 14 and 15 stay 0, and 16 keeps the bar's 7.
  machine::mouseDriverGraphicsCursor(8, 0, masks);
  machine::mouseDriverSetPos(20, 30);
  machine::mouseDriverShow();
  TestSupport::TempDir dir;
  ASSERT_TRUE(savePng(dir / "screen.png"));
  PngRead::IndexedImage png;
  ASSERT_TRUE(PngRead::readIndexedPng(dir / "screen.png", png));
  ASSERT_EQ(png.width, 640);
  ASSERT_EQ(png.height, 350);
  // Sixteen colours of three bytes each.
  ASSERT_EQ(png.palette.size(), 48u);
  EXPECT_EQ(png.palette[2], 0xAA);  // colour 0 shows as blue
  EXPECT_EQ(png.palette[0], 0x00);
  EXPECT_EQ(png.at(0, 0), 7);
  EXPECT_EQ(png.at(12, 30), 15);  // black, then inverted
  EXPECT_EQ(png.at(13, 30), 15);
  EXPECT_EQ(png.at(14, 30), 0);
  EXPECT_EQ(png.at(16, 30), 7);
  EXPECT_EQ(getPixel(12, 30), 7);  // the pointer is not part of the screen
}

TEST_F(GraphicsTest, TheVideoModeFollowsTheGraphics) {
  EXPECT_EQ(machine::videoMode(), 0x10);
  closeGraphics();
  EXPECT_EQ(machine::videoMode(), 3);
  initGraphics(driverEga, 0, "");
  EXPECT_EQ(graphResult(), resultInvalidMode);
  EXPECT_EQ(graphResult(), resultOk);  // reading the result resets it
}

TEST(GraphicsDriver, NoDisplayFailsRegistration) {
  setenv("QL_DISPLAY", "none", 1);
  // The result is kept until the variable is gone, so a failing check cannot leave the display
  // switched off for later tests.
  int r = registerDriver();
  unsetenv("QL_DISPLAY");
  EXPECT_LT(r, 0);
  EXPECT_EQ(graphErrorMessage(r), "Graphics hardware not detected");
}

// A PSF1 font of 512 glyphs of 8 x 14 with a Unicode table; glyph g is filled
// with the byte g, and glyph 300 shows the up arrow.
std::string psf1Font(int height) {
  // The header is two magic bytes, a mode byte whose bits ask for 512 glyphs and a Unicode table,
  // and the glyph height.
  std::string f = {0x36, 0x04, 0x03, char(height)};
  for (int g = 0; g < 512; ++g) f.append(height, char(g));
  for (int g = 0; g < 512; ++g) {
    auto put16 = [&](int v) { f += char(v & 0xFF), f += char(v >> 8); };
    if (g == 300) put16(0x2191);
    else if (g < 128) put16(g);
    // 0xFFFF ends a glyph's list. Glyphs from 128 up, except 300, have an empty list and can be
    // reached by no character.
    put16(0xFFFF);
  }
  return f;
}

void writeGz(const std::string& path, const std::string& data) {
  gzFile f = gzopen(path.c_str(), "wb");
  gzwrite(f, data.data(), unsigned(data.size()));
  gzclose(f);
}

TEST(ConsoleFont, CharactersFindTheirGlyphsThroughTheUnicodeTable) {
  TestSupport::TempDir dir;
  writeGz(dir / "f14.psf.gz", psf1Font(14));
  Font font;
  ASSERT_TRUE(loadFontFile(dir / "f14.psf.gz", font));
  EXPECT_EQ(font.glyphs['A'][0], 'A');
  // Code 0x18 is the up arrow in code page 437. Glyph 300 is filled with 300 & 0xFF = 44, and row
  // 13 is its last.
  EXPECT_EQ(font.glyphs[0x18][13], uint8_t(300 & 0xFF));  // the up arrow
  EXPECT_EQ(font.glyphs[0xDB][0], '?');                   // no full block: the question mark
  TestSupport::writeFile(dir / "f16.psf", psf1Font(16));
  // The table is the same, but a height of 16 does not fit the 14-row cell and the font is
  // refused.
  EXPECT_FALSE(loadFontFile(dir / "f16.psf", font));
  EXPECT_FALSE(loadFontFile(dir / "missing.psf", font));
}

TEST(ConsoleFont, Psf2FontsWithUtf8Tables) {
  // A PSF2 header is 32 bytes of little-endian words. Set here are the magic number, header size,
  // Unicode flag, glyph count, bytes per glyph, height and width; the version at offset 4 stays 0.
  std::string f(32, '\0');
  auto set32 = [&](int at, uint32_t v) {
    for (int i = 0; i < 4; ++i) f[at + i] = char(v >> (8 * i));
  };
  set32(0, 0x864AB572);
  set32(8, 32);
  set32(12, 1);
  set32(16, 2);
  set32(20, 14);
  set32(24, 14);
  set32(28, 8);
  f.append(14, char(0x11));
  f.append(14, char(0x22));
  // The table holds UTF-8 text per glyph, ended by 0xFF, a byte that cannot occur in UTF-8.
  f += "\xE2\x96\x88\xFF";  // glyph 0: the full block
  f += "x\xFF";
  TestSupport::TempDir dir;
  TestSupport::writeFile(dir / "f.psfu", f);
  Font font;
  ASSERT_TRUE(loadFontFile(dir / "f.psfu", font));
  EXPECT_EQ(font.glyphs[0xDB][5], 0x11);
  EXPECT_EQ(font.glyphs['x'][5], 0x22);
  EXPECT_EQ(font.glyphs['y'][5], 0);  // neither itself nor a question mark in the font
}

}  // namespace
