/*
 * Draws text cell by cell with the display font and remembers the column after the last character
 * and the colour, which the line editor takes over. writeText leaves black behind each glyph,
 * while writeCells recolours the cell's pixels afterwards to get a chosen background.
 */
#include "scopix/screen/textcells.h"

#include "platform/graphics/graphics.h"
#include "platform/graphics/font.h"

namespace Scopix {

namespace {
int cursorColumn = 1;
int textColour = 7;
}

void writeText(int column, int row, const std::string& text, int colour) {
  textColour = colour;
  for (char c : text) {
    if (column > Graphics::textColumns) {  // the display BIOS goes on at the next row
      column = 1;
      // Text running past the bottom row is dropped, not scrolled.
      if (++row > Graphics::textRows) break;
    }
    Graphics::writeCharCell(column++, row, uint8_t(c), colour);
  }
  cursorColumn = column;
}

int textCursorColumn() { return cursorColumn; }

int currentTextColour() { return textColour; }

void writeCells(int column, int row, const std::string& text, int foreground, int background) {
  using Graphics::glyphHeight;
  using Graphics::glyphWidth;
  // Black is remembered as 7, since writeText would show black text on its black cells.
  textColour = foreground != 0 ? foreground : 7;
  for (char c : text) {
    const int x0 = (column - 1) * glyphWidth, y0 = (row - 1) * glyphHeight;
    if (foreground != 0) {
      Graphics::writeCharCell(column, row, uint8_t(c), foreground);
      // The glyph was drawn on black, so each pixel not in the foreground colour belongs to the
      // background.
      for (int y = y0; y < y0 + glyphHeight; ++y)
        for (int x = x0; x < x0 + glyphWidth; ++x)
          if (Graphics::getPixel(x, y) != foreground) Graphics::putPixel(x, y, background);
    } else {
      // Black text: the glyph drawn in colour 7 becomes black, the rest of the
      // cell the background.
      Graphics::setFillColour(background);
      Graphics::bar(x0, y0, x0 + glyphWidth - 1, y0 + glyphHeight - 1);
      Graphics::writeCharCell(column, row, uint8_t(c), 7);
      for (int y = y0; y < y0 + glyphHeight; ++y)
        for (int x = x0; x < x0 + glyphWidth; ++x)
          Graphics::putPixel(x, y, Graphics::getPixel(x, y) == 7 ? 0 : background);
    }
    ++column;
  }
  cursorColumn = column;
}

void eraseRow1(int cells) { writeText(1, 1, std::string(size_t(cells), fullBlock), 7); }

void writeRow1Message(const std::string& lead, const std::string& text, size_t cover) {
  writeText(1, 1, lead, 4);
  std::string rest = text;
  // The sizes are unsigned, so the test must precede the subtraction: a lead of 5 and a text of 10
  // with cover 40 get 25 blocks, and a longer text gets none.
  if (lead.size() + rest.size() < cover) rest.append(cover - lead.size() - rest.size(), fullBlock);
  writeText(1 + int(lead.size()), 1, rest, 7);
}

}  // namespace Scopix
