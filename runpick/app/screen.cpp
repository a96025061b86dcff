/*
 * Draws the menu from the shared state and copies screens to and from the image. drawSelectionFor
 * repaints titles, pane and selection, then calls drawPromptLineFor, which also changes the
 * current directory and sets promptLength and promptEnd. onImagePage lets the same drawing code
 * work on the image by exchanging FastVideo's target.
 */
#include "runpick/app/screen.h"

#include <cstdio>
#include <string>

#include "platform/dos/dos.h"
#include "platform/machine/clock.h"
#include "runpick/app/entrydir.h"
#include "runpick/app/lineeditor.h"
#include "runpick/app/state.h"
#include "ui/fastvideo/fastvideo.h"

using namespace FastVideo;

namespace Runpick {

namespace {

// Box characters of the PC character set.
const char boxTopLeft = '\xDA', boxTopRight = '\xBF', boxBottomLeft = '\xC0',
           boxBottomRight = '\xD9', boxHorizontal = '\xC4', boxVertical = '\xB3',
           boxTeeDown = '\xC2', boxTeeUp = '\xC1';

// 19 characters, as closeLabelWidth says, blanks included, so the selection bar has its full
// width.
const char* const closeLabel = "Close (Esc)        ";
const char* const leaveHint = "Hit Enter or click Left/Right mouse button to leave.";

std::string repeat(char c, int n) { return std::string(size_t(n), c); }

// Cuts longer text to the width as well.
std::string padded(std::string s, size_t width) {
  s.resize(width, ' ');
  return s;
}

// The frame line of a row: left corner, 21 fill, divider, 56 fill, right corner.
std::string frameLine(char left, char fill, char mid, char right) {
  // 1 + 21 + 1 + 56 + 1 makes 80 columns, with the divider in column 23.
  return left + repeat(fill, 21) + mid + repeat(fill, 56) + right;
}

}  // namespace

void drawFrame() {
  fastWrite(1, 1, attrFrame, frameLine(boxTopLeft, boxHorizontal, boxTeeDown, boxTopRight));
  for (int row = 2; row <= 23; ++row)
    fastWrite(row, 1, attrFrame, frameLine(boxVertical, ' ', boxVertical, boxVertical));
  fastWrite(24, 1, attrFrame, frameLine(boxBottomLeft, boxHorizontal, boxTeeUp, boxBottomRight));
}

void drawHeader() { fastWriteCentred(1, 1, 80, attrHeader, " " + menu.header + " "); }

void drawClock() {
  machine::TimeOfDay t = machine::timeOfDay();
  char text[16];
  // Always 7 characters for a time of day, such as "  9:05 ", which fill columns 73-79 and leave
  // the corner.
  std::snprintf(text, sizeof text, " %2d:%02d ", t.hour, t.minute);
  fastWrite(24, 73, attrSelected, text);
}

void drawPromptLineFor(int row) {
  const MenuFile::MenuEntry* entry =
      row >= 2 && row <= entryCount() + 1 ? &menu.entries[size_t(row - 2)] : nullptr;
  // Must come before currentDir below, so that the prompt names the directory the entry will run
  // in. On the Close row entry is nullptr.
  enterEntryDirectoryOrBeep(entry);

  std::string prompt = dos::currentDir() + "> ";
  promptLength = int(prompt.size());
  std::string command = entry ? entry->command + " " : std::string();
  std::string parameters = entry ? entry->parameters : std::string();
  // With the prompt "C:\BIN> " (8) and the command "EDIT " (5) the editable text starts at column
  // 14. A longer line is held at column 80.
  promptEnd = std::min(int(prompt.size() + command.size()) + 1, rowWidth);
  std::string full = padded(prompt + command + parameters, size_t(rowWidth));
  // Prompt and parameters in 70h, the command in 7Fh; nothing beyond column 80.
  fastWrite(25, 1, attrText, full);
  // Writes the command a second time over the full line, only to change its colour. A prompt that
  // fills the row leaves no room for it.
  if (entry && prompt.size() < size_t(rowWidth))
    fastWrite(25, int(prompt.size()) + 1, attrTitle,
              entry->command.substr(0, size_t(rowWidth) - prompt.size()));
  gotoRowCol(25, std::min(promptEnd + int(parameters.size()), rowWidth));
}

void drawPromptLine() { drawPromptLineFor(selectedRow()); }

void drawSelectionFor(int row) {
  // The repaint below covers the function keys window, so it no longer counts as shown.
  functionKeysShown = false;
  int n = entryCount();
  // Writing all titles unselected removes the old selection without knowing its row; the selected
  // one is written over afterwards.
  for (int k = 0; k < n; ++k) fastWrite(k + 2, 3, attrTitle, menu.entries[size_t(k)].title);
  if (row <= n + 1) {
    const MenuFile::MenuEntry& e = menu.entries[size_t(row - 2)];
    // Padding wipes out what a longer line of another entry left behind.
    for (int i = 0; i < MenuFile::helpLines; ++i)
      fastWrite(paneTop + i, paneLeft, attrText, padded(e.help[size_t(i)], MenuFile::helpLineWidth));
  } else {
    fillRect(paneTop, paneLeft, paneBottom - paneTop + 1, paneRight - paneLeft + 1, attrText, ' ');
    fastWrite(paneTop, paneLeft, attrText, leaveHint);
  }
  fastWrite(n + 2, 3, attrTitle, closeLabel);
  fastWrite(row, 3, attrSelected, row <= n + 1 ? menu.entries[size_t(row - 2)].title : closeLabel);
  drawPromptLineFor(row);
  drawClock();
}

void drawSelection() { drawSelectionFor(selectedRow()); }

// Skipping 25 rows of 80 two-byte cells, 4000 bytes, makes row 1 of the drawing image row 26. The
// real target must be back before anything is drawn on the screen.
void onImagePage(const std::function<void()>& draw) {
  ScreenDescriptor real = screenDesc;
  screenDesc = imageDescriptor(std::span<uint8_t>(screenImage).subspan(25 * imageCols * 2), 25,
                               imageCols);
  draw();
  screenDesc = real;
}

// Takes 25 image rows, so imageRow may be at most 26.
void saveScreen(int imageRow) {
  saveRectTo(1, 1, 25, 80, imageRow, 1, imageCols, screenImage);
}

void restoreScreen(int imageRow) {
  restoreRectFrom(1, 1, 25, 80, imageRow, 1, imageCols, screenImage);
}

// The box covers columns 25-78, its shadow column 79 and row 21. All of it lies inside the right
// pane, so drawSelection is enough to remove it.
void openFunctionKeysWindow() {
  const uint16_t attrBox = 0x13, attrKey = 0x1A, attrValue = 0x1B, attrShadow = 0x08;
  fastWrite(5, 25, attrBox, std::string(" ") + boxTopLeft + repeat(boxHorizontal, 50) +
                                boxTopRight + " ");
  fastWriteCentred(5, 25, 79, attrSelected, " Function keys ");
  for (int row = 6; row <= 19; ++row) {
    fastWrite(row, 25, attrBox, std::string(" ") + boxVertical + repeat(' ', 50) + boxVertical + " ");
    fillAttrRect(row, 79, 1, 1, attrShadow);
  }
  fastWrite(7, 28, attrSelected, "Key        Title                Current value   ");
  for (int k = 1; k <= KeySlotFile::slotCount; ++k) {
    // Three characters and the terminator; slot 1 gives "F 1".
    char label[4];
    std::snprintf(label, sizeof label, "F%2d", k);
    fastWrite(8 + k, 28, attrKey, label);
    fastWrite(8 + k, 39, attrKey, keySlots[size_t(k - 1)].title);
    fastWrite(8 + k, 60, attrValue, keySlots[size_t(k - 1)].value);
  }
  fastWrite(20, 25, attrBox, std::string(" ") + boxBottomLeft + repeat(boxHorizontal, 50) +
                                 boxBottomRight + " ");
  fillAttrRect(20, 79, 1, 1, attrShadow);
  fillAttrRect(21, 26, 1, 54, attrShadow);
  functionKeysShown = true;
}

void closeFunctionKeysWindow() {
  // drawSelection rewrites row 25 from the menu entry, which would lose the user's edits. Row and
  // cursor column are therefore kept and put back after it.
  saveRectTo(25, 1, 1, 80, 50, 1, imageCols, screenImage);
  int col = cursorCol();
  drawSelection();
  restoreRectFrom(25, 1, 1, 80, 50, 1, imageCols, screenImage);
  gotoRowCol(25, col);
}

void drawPipewinLabel() {
  const std::string letters = " Pipewin ";
  // One letter to a row, rows 15-23, in columns 22-24, so that the letters stand on the divider.
  for (int i = 0; i < 9; ++i) {
    int row = 15 + i;
    fastWrite(row, 22, row <= 18 ? 0x3E : 0x30, std::string(" ") + letters[size_t(i)] + " ");
  }
}

}  // namespace Runpick
