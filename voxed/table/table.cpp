/*
 * Draws the instrument's rows by merging the comment list and the sample list on their line
 * numbers, and moves the pointer and the page over them. Table text goes through putTableText, so
 * it reaches the pages beneath an open box, while the status line is written straight to the
 * screen because no page holds row 25. topLine, currentLine and currentView steer the drawing;
 * shownRows is its result, which pageDown tests. After changing topLine the table must be drawn
 * again, as both paging functions do.
 */
#include "voxed/table/table.h"

#include <string>

#include "ui/fastvideo/fastvideo.h"
#include "voxed/pointer/pointer.h"
#include "voxed/rows/rows.h"
#include "voxed/screen/virtualscreen.h"
#include "voxed/table/pointerstops.h"
#include "voxed/table/tableview.h"

namespace Voxed {

int currentView = viewSample;
int32_t topLine = 1;
int32_t currentLine = 1;
int32_t shownRows = 0;

namespace {

const std::string shadeRow(80, '\xB0');

struct MenuName {
  int column;
  const char* text;
};
// The columns must equal those in menuStops, or Left and Right would stop beside the names on row
// 1.
const MenuName menuNames[] = {{3, "File"},     {10, "Play"},        {17, "Add"},
                              {24, "Delete"},  {33, "Sample"},      {43, "Controller"},
                              {57, "Envelope"}, {68, "View"},       {75, "Help"}};
// The order follows the values of the view constants, since drawHeaders compares an entry's index
// with currentView.
const MenuName viewNames[] = {{33, "Sample"}, {43, "Controller"}, {57, "Envelope"}};

void tableText(int column, int row, int fore, int back, const std::string& text) {
  textCol = column;
  textRow = row;
  textFore = fore;
  textBack = back;
  putTableText(text);
}

// A view's name: highlighted in black on cyan, or normal with its red letter.
void viewLabel(const MenuName& name, bool highlighted) {
  const std::string text = name.text;
  if (highlighted) {
    tableText(name.column, 1, black, cyan, text);
  } else {
    tableText(name.column, 1, red, lightGrey, text.substr(0, 1));
    tableText(name.column + 1, 1, white, lightGrey, text.substr(1));
  }
}

// Row 1 looks the same on every page and counts as shown by the base page.
void shareMenuRow() {
  // Row 1 is the first pageCols cells of each array, so the column alone is the index. Only
  // colours and owner are set; the characters stay as they are.
  const ScreenPage& top = pages[size_t(currentPage - 1)];
  for (int p = 0; p < currentPage; ++p)
    for (int c = 0; c < pageCols; ++c) {
      pages[size_t(p)].fore[size_t(c)] = top.fore[size_t(c)];
      pages[size_t(p)].back[size_t(c)] = top.back[size_t(c)];
      pages[size_t(p)].owner[size_t(c)] = 1;
    }
}

void shadeRows(int from) {
  for (int r = from; r <= 24; ++r) tableText(1, r, darkGrey, lightGrey, shadeRow);
}

void drawHeaders() {
  for (const MenuName& name : viewNames) viewLabel(name, &name - viewNames == currentView);
  for (int r = 2; r <= 3; ++r) tableText(1, r, black, cyan, std::string(80, ' '));
  for (const HeaderCell& h : viewHeaders(currentView)) {
    tableText(h.column, 2, black, cyan, h.row2);
    tableText(h.column, 3, black, cyan, h.row3);
  }
}

void drawSampleRow(const SampleNode& s, int row, bool current) {
  // The row is blanked first, because the cells cover only parts of it and text from another view
  // or a longer number would remain between them.
  tableText(1, row, black, lightGrey, std::string(80, ' '));
  for (const TableCell& cell : sampleRowCells(s, currentView, current))
    tableText(cell.column, row, cell.fore, lightGrey, cell.text);
}

void movePointer(int column, int row) { setPointerCell(column, row); }

}  // namespace

void drawMenuBar() {
  for (const MenuName& name : menuNames) putMenuLabel(name.column, 1, lightGrey, name.text);
}

void drawTable(bool withHeaders) {
  pointerHide();
  if (withHeaders) drawHeaders();
  shareMenuRow();
  const auto& comments = instrument.commentList;
  const auto& samples = instrument.sampleList;
  auto c = comments.begin();
  auto s = samples.begin();
  int32_t k = topLine;
  int r = 4;
  // Both lists must be in ascending order and their numbers together must run without a gap. If
  // number k were missing, k would never advance and the rest of both lists would be passed over.
  // With topLine 3, comments 1 and 4 and samples 2 and 3, records 1 and 2 are skipped, then sample
  // 3 goes to row 4 and comment 4 to row 5.
  while (r <= 24 && (c != comments.end() || s != samples.end())) {
    if (c != comments.end() && c->lineNumber == k) {
      tableText(1, r, k == currentLine ? white : darkGrey, lightGrey, commentRowText(c->text));
      ++c;
    } else if (s != samples.end() && s->lineNumber == k) {
      drawSampleRow(*s, r, k == currentLine);
      ++s;
    } else {
      // A record above the table: pass over it.
      if (s == samples.end() || (c != comments.end() && c->lineNumber < s->lineNumber))
        ++c;
      else
        ++s;
      continue;
    }
    ++k;
    ++r;
  }
  // r is the first unused row: 6 in the example above, giving 2 shown rows, and 25 for a full
  // table, giving 21 and leaving nothing to shade.
  shownRows = r - 4;
  shadeRows(r);
  showStatusLine();
  pointerShow();
  setTextPointer();
}

void clearTable() {
  for (const MenuName& name : viewNames) viewLabel(name, false);
  shareMenuRow();
  shadeRows(2);
  showStatusLine();
  pointerShow();
  setTextPointer();
}

void showStatusLine() {
  if (instrumentEmpty()) {
    FastVideo::fillRect(25, 1, 1, 80, 0x7F, ' ');
    FastVideo::fastWrite(25, 15, 0x4F, " QL Voxed Version 1.0 - the instrument editor of Quenlore ");
    return;
  }
  FastVideo::fillRect(25, 1, 1, 80, 0x30, ' ');
  const std::string line = "Line: " + std::to_string(currentLine);
  // The line number is set flush right. "Line: 12" has 8 characters and starts at column 73; the
  // path then gets 65 columns after "File: ", ends at column 71 at the latest and leaves a blank
  // between the two.
  const int first = 80 - int(line.size()) + 1;
  FastVideo::fastWrite(25, first, 0x30, line);
  if (first >= 8) FastVideo::fastWrite(25, 1, 0x30, "File: " + fittedPath(currentPrgPath(), first - 8));
}

void pointerToLineStart() {
  int column, row;
  pointerCell(column, row);
  movePointer(1, row);
}

void pointerToLineEnd() {
  int column, row;
  pointerCell(column, row);
  movePointer(80, row);
}

void pointerUp() {
  int column, row;
  pointerCell(column, row);
  movePointer(column, row > 1 ? row - 1 : 1);
}

void pointerDown() {
  int column, row;
  pointerCell(column, row);
  movePointer(column, row < 25 ? row + 1 : 25);
}

void pointerPrevStop() {
  int column, row;
  pointerCell(column, row);
  movePointer(prevStopColumn(column, row, currentView, instrumentEmpty()), row);
}

void pointerNextStop() {
  int column, row;
  pointerCell(column, row);
  movePointer(nextStopColumn(column, row, currentView, instrumentEmpty()), row);
}

void pageUp() {
  if (topLine <= 1) return;
  // Steps back 20 rows but not above row 1: 41 becomes 21, while 21 and 15 both become 1.
  topLine = topLine > 21 ? topLine - 20 : 1;
  drawTable(false);
}

void pageDown() {
  // Only a full table can have more rows below it. Moving by 20 and not 21 repeats the last row at
  // the top, so the new page has at least one row even when the instrument ends there.
  if (shownRows != 21) return;
  topLine += 20;
  drawTable(false);
}

// True means that the scan code belongs to this group, even if nothing moved, as with PgUp on the
// first page.
bool pointerKey(int scan) {
  switch (scan) {
    case 0x47: pointerToLineStart(); return true;
    case 0x4F: pointerToLineEnd(); return true;
    case 0x48: pointerUp(); return true;
    case 0x50: pointerDown(); return true;
    case 0x4B: pointerPrevStop(); return true;
    case 0x4D: pointerNextStop(); return true;
    case 0x49: pageUp(); return true;
    case 0x51: pageDown(); return true;
    default: return false;
  }
}

}  // namespace Voxed
