// Voxed's screen pages: rows 1..24 of the screen are the top page of a stack of
// five, each remembering per cell its character, colours and the page that wrote
// it last, so that a box opened over the table is closed by showing the page
// below again, and the table can change while boxes cover parts of it. Row 25
// (the status line) lies outside the pages.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Voxed {

const int pageRows = 24;
const int pageCols = 80;
const int pageCount = 5;

struct ScreenPage {
  std::array<uint8_t, pageRows * pageCols> ch{};
  std::array<uint8_t, pageRows * pageCols> fore{};
  std::array<uint8_t, pageRows * pageCols> back{};
  std::array<uint8_t, pageRows * pageCols> owner{};
};

extern std::array<ScreenPage, pageCount> pages;  // pages[0] is page 1
extern int currentPage;                          // the top page, 1..5

// The pen: where putText writes and in which colours.
extern int textCol, textRow, textFore, textBack;

// Page 1 as it is at start-up: row 1 blank light grey on light grey, rows 2..24
// "░" dark grey on light grey; it becomes the only page.
void initPages();

// Writes the text from the pen on, onto the screen and into the top page.
void putText(const std::string& text);
// A framed box with a shadow, in the pen colours.
void drawBox(int left, int top, int right, int bottom);
void pushPage();
void popPage();
// Shows the top page on screen rows 1..24 in one block.
void repaintScreen();
// The text with its first character in red, the rest white, on the background.
void putMenuLabel(int column, int row, int background, const std::string& text);
// Writes the text into every page where the base page still shows; the screen
// shows it where the top page does.
void putTableText(const std::string& text);

// The cell of the top page.
uint8_t pageChar(int column, int row);
uint8_t pageAttr(int column, int row);

}  // namespace Voxed
