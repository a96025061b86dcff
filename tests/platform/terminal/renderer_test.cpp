#include "platform/terminal/renderer.h"

#include <gtest/gtest.h>

using namespace terminal;

namespace {

Frame blankFrame() {
  Frame f;
  f.cells.fill(0x0720);
  return f;
}

TEST(Renderer, AttributesBecomeAnsiColours) {
  EXPECT_EQ(attributeSequence(0x07), "\x1b[0;37;40m");
  EXPECT_EQ(attributeSequence(0x1E), "\x1b[0;93;44m");    // yellow on blue
  EXPECT_EQ(attributeSequence(0x4F), "\x1b[0;97;41m");    // white on red
  EXPECT_EQ(attributeSequence(0x78), "\x1b[0;90;47m");    // dark grey on light grey
  EXPECT_EQ(attributeSequence(0x06), "\x1b[0;33;40m");    // brown
  EXPECT_EQ(attributeSequence(0xCB), "\x1b[0;96;41;5m");  // blinking light cyan on red
}

TEST(Renderer, SendsOnlyTheCellsThatChanged) {
  Renderer r;
  Frame f = blankFrame();
  f.cursorShape = 0x2000;
  std::string first = r.render(f);
  EXPECT_NE(first.find("\x1b[1;1H"), std::string::npos);
  EXPECT_EQ(r.render(f), "");
  f.cells[81] = 0x1FC9;  // row 2, column 2: "╔" white on blue
  f.cells[82] = 0x1FCD;
  f.cells[159] = 0x4F41;  // the last cell of row 2
  std::string s = r.render(f);
  EXPECT_EQ(s, "\x1b[2;2H\x1b[0;97;44m╔═\x1b[2;80H\x1b[0;97;41mA\x1b[0m\x1b[1;1H");
  r.invalidate();
  EXPECT_GT(r.render(f).size(), 2000u);
}

TEST(Renderer, PlacesShapesAndHidesTheCursor) {
  Renderer r;
  Frame f = blankFrame();
  f.cursorRow = 24;
  f.cursorCol = 16;
  f.cursorShape = 0x0809;  // normal: underline
  std::string s = r.render(f);
  EXPECT_NE(s.find("\x1b[?25h\x1b[3 q\x1b[25;17H"), std::string::npos);
  f.cursorShape = 0x0009;  // block
  EXPECT_EQ(r.render(f), "\x1b[1 q");
  f.cursorShape = 0x2809;  // hidden
  EXPECT_EQ(r.render(f), "\x1b[?25l");
  f.cursorShape = 0x0809;
  f.cursorCol = 3;
  EXPECT_EQ(r.render(f), "\x1b[?25h\x1b[3 q\x1b[25;4H");
}

TEST(Renderer, ThePointerCellComesFromTheMasks) {
  // The default pointer inverts the colours; the editor's shows light red on black.
  EXPECT_EQ(pointerCell(0x1F41, 0, 0x77FF, 0x7700), 0x6041);
  EXPECT_EQ(pointerCell(0x7041, 0, 0x00FF, 0x0C00), 0x0C41);
  EXPECT_EQ(pointerCell(0x1F41, 1, 0, 0), 0x7941);
}

TEST(Renderer, AGraphicsModeSendsNothing) {
  Renderer r;
  Frame f = blankFrame();
  f.text = false;
  EXPECT_EQ(r.render(f), "");
}

}  // namespace
