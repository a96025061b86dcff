/*
 * Reads and writes a text screen directly as two-byte cells, character then attribute, in the
 * memory described by screenDesc. One-based rows and columns become byte offsets, and each cell is
 * checked against that memory before it is touched. Text writes and fills leave writePos behind
 * their last cell, so the "next" calls can continue there, while rectangle copies do not move it.
 * Writes also notify the front end. detectVideo() must have filled the descriptor first, since
 * without a base pointer all cells count as outside.
 */
#include "ui/fastvideo/fastvideo.h"

#include <algorithm>

#include "platform/machine/bios.h"
#include "platform/machine/machine.h"
#include "platform/terminal/frontend.h"

namespace FastVideo {

// The current target and its write position, shared by all drawing calls. Assigning another
// descriptor, such as one from imageDescriptor(), redirects them to that memory.
ScreenDescriptor screenDesc;
uint8_t activePage = 0;
uint8_t displayClass = 0;

namespace {

// A flag in the attribute argument, above the 8 bits that are stored: when it is set, characters
// change and the attributes on the screen stay.
const uint16_t charsOnly = 0x8000;

// The byte offset (from baseOfs) of a cell of the target.
int64_t cellOffset(const ScreenDescriptor& d, int row, int col) {
  // Row 2, column 3 on 80 columns gives (80 + 2) * 2 = 164. The 64-bit arithmetic lets far-off
  // coordinates reach the bounds check without overflowing.
  return (int64_t(row - 1) * d.cols + (col - 1)) * 2;
}

// The cell at an offset from baseOfs, or nullptr when any of its two bytes lies
// outside the descriptor's memory.
uint8_t* cellAt(const ScreenDescriptor& d, int64_t offset) {
  int64_t at = int64_t(d.baseOfs) + offset;
  if (!d.base || at < 0 || at + 2 > int64_t(d.memBytes)) return nullptr;
  return d.base + at;
}

// The first column of a span of `length` cells centred between two columns.
int centredStart(int leftCol, int rightCol, int length) {
  // Ten cells between columns 1 and 80: 1 + 80 + 1 - 10 = 72, so the span starts at column 36 and
  // ends at 45. A span too long for the space starts no further left than column 1.
  int64_t sum = int64_t(leftCol) + rightCol + 1 - length;
  return sum >= 2 ? int(sum / 2) : 1;
}

// Buffer position of (bufRow, bufCol) in an image bufWidth cells wide.
int64_t bufferOffset(int bufRow, int bufCol, int bufWidth) {
  return (int64_t(bufRow - 1) * bufWidth + (bufCol - 1)) * 2;
}

void setWritePosTo(int64_t offset) { screenDesc.writePos = int(offset); }

// What a program writes into video memory is on the screen: the first write brings
// up the front end, so that even a program that ends right after (an error shown
// in a pane) leaves its frame on the terminal.
void noteWrite() {
  terminal::startFrontEnd();
  machine::noteVideoWrite();
}

// Cells outside the memory are skipped one by one, yet writePos still advances by all n cells. The
// memory is linear, so text that passes the right edge runs on into the next row.
void writeChars(int64_t offset, uint16_t attr, const uint8_t* chars, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    uint8_t* cell = cellAt(screenDesc, offset + int64_t(i) * 2);
    if (!cell) continue;
    cell[0] = chars[i];
    if (!(attr & charsOnly)) cell[1] = uint8_t(attr);
  }
  setWritePosTo(offset + int64_t(n) * 2);
  noteWrite();
}

void writeText(int64_t offset, uint16_t attr, const std::string& text) {
  writeChars(offset, attr, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// A negative count becomes 0 and a large one is cut to the buffer, so writeChars does not read
// past its end.
size_t available(int count, size_t bufferBytes) {
  return count > 0 ? std::min(size_t(count), bufferBytes) : 0;
}

// Visits every cell of a rectangle: fn(cell).
template <typename Fn>
void eachCell(int64_t offset, int rows, int cols, Fn fn) {
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      // Rows lie screenDesc.cols cells apart whatever the rectangle's width; one that crosses the
      // right edge continues at the start of the next row.
      uint8_t* cell = cellAt(screenDesc, offset + (int64_t(r) * screenDesc.cols + c) * 2);
      if (cell) fn(cell);
    }
}

// writePos after a rectangle: the cell after the last cell of its last row.
void setWritePosAfterRect(int64_t offset, int rows, int cols) {
  // Three rows of four cells from row 2, column 3 leave the position at row 4, column 7. An empty
  // rectangle leaves it at its start.
  if (rows <= 0 || cols <= 0)
    setWritePosTo(offset);
  else
    setWritePosTo(offset + (int64_t(rows - 1) * screenDesc.cols + cols) * 2);
}

void fillAt(int64_t offset, int rows, int cols, uint16_t attr, uint8_t ch) {
  if (rows > 0 && cols > 0)
    eachCell(offset, rows, cols, [&](uint8_t* cell) {
      cell[0] = ch;
      if (!(attr & charsOnly)) cell[1] = uint8_t(attr);
    });
  setWritePosAfterRect(offset, rows, cols);
  noteWrite();
}

void fillAttrAt(int64_t offset, int rows, int cols, uint16_t attr) {
  // With the characters-only flag there is nothing to change, so the call returns without moving
  // writePos. fillAt still moves it in that case.
  if (attr & charsOnly) return;
  if (rows > 0 && cols > 0)
    eachCell(offset, rows, cols, [&](uint8_t* cell) { cell[1] = uint8_t(attr); });
  setWritePosAfterRect(offset, rows, cols);
  noteWrite();
}

// Copies a rectangle between the target and a buffer laid out as an image of
// bufStride bytes per row; toBuffer tells the direction.
void copyRect(int row, int col, int rows, int cols, int64_t bufOffset, int64_t bufStride,
              uint8_t* buffer, size_t bufferBytes, bool toBuffer) {
  if (rows <= 0 || cols <= 0) return;
  int64_t screenOffset = cellOffset(screenDesc, row, col);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      uint8_t* cell = cellAt(screenDesc, screenOffset + (int64_t(r) * screenDesc.cols + c) * 2);
      int64_t b = bufOffset + int64_t(r) * bufStride + int64_t(c) * 2;
      // A cell is copied only if it exists on both sides. When saving, buffer bytes for cells off
      // the screen keep their old contents.
      if (!cell || b < 0 || b + 2 > int64_t(bufferBytes)) continue;
      if (toBuffer) {
        buffer[b] = cell[0];
        buffer[b + 1] = cell[1];
      } else {
        cell[0] = buffer[b];
        cell[1] = buffer[b + 1];
      }
    }
  if (!toBuffer) noteWrite();
}

uint8_t* cellAtRowCol(int row, int col) {
  return cellAt(screenDesc, cellOffset(screenDesc, row, col));
}

int64_t offsetOfBiosCursor() {
  int r, c;
  machine::getCursorPos(activePage, r, c);
  // The BIOS counts rows and columns from 0, cellOffset from 1.
  return cellOffset(screenDesc, r + 1, c + 1);
}

}  // namespace

// The descriptor points into the caller's memory without owning it, so that memory must outlive
// its use. The limit is the size of the span, not rows * cols, so a span that is too small clips
// the drawing.
ScreenDescriptor imageDescriptor(std::span<uint8_t> memory, int rows, int cols) {
  ScreenDescriptor d;
  d.rows = rows;
  d.cols = cols;
  d.pageBytes = rows * cols * 2;
  d.base = memory.data();
  d.memBytes = memory.size();
  return d;
}

// Derives the display class, retrace waiting and screen size from answers gathered beforehand. It
// touches no hardware, so any combination of answers can be tried. Later steps override the class
// and waitRetrace chosen from the video mode.
VideoDetection detectFrom(const VideoAnswers& a) {
  VideoDetection v;
  // Bit 7 is not part of the mode number: 0x83 counts as mode 3.
  int mode = a.mode & 0x7F;
  if (mode == 7) {
    v.monoSegment = true;
    v.displayClass = 1;
    v.waitRetrace = false;
  } else {
    v.displayClass = 2;
    v.waitRetrace = mode >= 2 && a.machineId != 0xFD;
  }
  if (a.machineId == 0xF9) {
    if (a.displayParams == 0x5140) v.waitRetrace = false;
  } else if (a.adapter3270) {
    v.waitRetrace = false;
  } else {
    bool vgaDone = false;
    if (a.answers1A) {
      v.displayClass = uint8_t(a.displayCode);
      // Read as signed, so codes from 0x80 up are negative and do not count as 7 or more.
      if (int8_t(a.displayCode) >= 7) {
        v.cursorEmulationCall = true;
        v.waitRetrace = false;
        vgaDone = true;
      }
    }
    if (!vgaDone) {
      bool egaActive = !(a.egaInfo & 0x08);
      if (!a.answers1A && a.egaPresent && egaActive) v.displayClass = uint8_t(a.egaMono + 4);
      // In this branch waiting survives only for an EGA that is present but inactive when the
      // display code call went unanswered.
      if (!(a.egaPresent && !egaActive && !a.answers1A)) v.waitRetrace = false;
    }
  }
  // Classes below 4, and those negative as signed bytes, get 25 rows. For the others the BIOS
  // value is one less than the count: 49 means 50 rows.
  v.rows = int8_t(v.displayClass) < 4 ? 25 : a.rowsMinusOne + 1;
  v.cols = a.columns;
  if (v.displayClass == 4 || v.displayClass == 5) v.egaInfoBit0 = v.rows == 25 ? 0 : 1;
  return v;
}

void fastVideoInit() {
  terminal::startFrontEnd();
  detectVideo();
}

void detectVideo() {
  VideoAnswers a;
  a.mode = machine::videoMode();
  a.columns = machine::videoColumns();
  a.page = machine::activePage();
  a.machineId = machine::machineIdByte();
  // With this set, egaPresent and egaMono have no effect in detectFrom, which is why they are not
  // filled in here.
  a.answers1A = true;
  a.displayCode = machine::displayCombinationCode();
  a.egaInfo = machine::peekBios(machine::biosEgaInfo);
  a.rowsMinusOne = machine::peekBios(machine::biosRowsMinusOne);
  VideoDetection v = detectFrom(a);
  // A negative value means that detection made no choice; otherwise bit 0 alone is replaced and
  // the other bits are written back as read.
  if (v.egaInfoBit0 >= 0)
    machine::pokeBios(machine::biosEgaInfo, uint8_t((a.egaInfo & ~1) | v.egaInfoBit0));
  activePage = uint8_t(a.page);
  displayClass = v.displayClass;
  ScreenDescriptor d;
  d.rows = v.rows;
  d.cols = v.cols;
  d.pageBytes = v.rows * v.cols * 2;
  d.waitRetrace = v.waitRetrace;
  d.writePos = 0;
  d.baseOfs = 0;
  d.base = machine::videoMemory();
  d.memBytes = machine::videoBytes;
  // Replacing the whole descriptor also returns the write position to the top left and drops any
  // image set as the target.
  screenDesc = d;
}

void fastWrite(int row, int col, uint16_t attr, const std::string& text) {
  writeText(cellOffset(screenDesc, row, col), attr, text);
}

void fastWriteCentred(int row, int leftCol, int rightCol, uint16_t attr, const std::string& text) {
  // The length is capped before the conversion so that it fits an int; fastWrite still gets the
  // full text.
  int col = centredStart(leftCol, rightCol, int(std::min<size_t>(text.size(), 0xFFFF)));
  fastWrite(row, col, attr, text);
}

void fastWriteChars(int row, int col, uint16_t attr, int count, std::span<const uint8_t> buffer) {
  writeChars(cellOffset(screenDesc, row, col), attr, buffer.data(),
             available(count, buffer.size()));
}

void fastWriteNext(uint16_t attr, const std::string& text) {
  writeText(screenDesc.writePos, attr, text);
}

void fastWriteCharsNext(uint16_t attr, int count, std::span<const uint8_t> buffer) {
  writeChars(screenDesc.writePos, attr, buffer.data(), available(count, buffer.size()));
}

void fillRect(int row, int col, int rows, int cols, uint16_t attr, uint8_t ch) {
  fillAt(cellOffset(screenDesc, row, col), rows, cols, attr, ch);
}

void fillAttrRect(int row, int col, int rows, int cols, uint16_t attr) {
  fillAttrAt(cellOffset(screenDesc, row, col), rows, cols, attr);
}

void fillRectCentred(int row, int leftCol, int rightCol, int rows, int cols, uint16_t attr,
                     uint8_t ch) {
  fillRect(row, centredStart(leftCol, rightCol, cols), rows, cols, attr, ch);
}

void fillAttrRectCentred(int row, int leftCol, int rightCol, int rows, int cols, uint16_t attr) {
  fillAttrRect(row, centredStart(leftCol, rightCol, cols), rows, cols, attr);
}

void fillNext(int rows, int cols, uint16_t attr, uint8_t ch) {
  fillAt(screenDesc.writePos, rows, cols, attr, ch);
}

void fillAttrNext(int rows, int cols, uint16_t attr) {
  fillAttrAt(screenDesc.writePos, rows, cols, attr);
}

void saveRect(int row, int col, int rows, int cols, std::span<uint8_t> buffer) {
  // The rows are packed without gaps, so a full copy takes rows * cols * 2 bytes; restoreRect
  // needs the same cols to read them back.
  copyRect(row, col, rows, cols, 0, int64_t(std::max(cols, 0)) * 2, buffer.data(), buffer.size(),
           true);
}

void restoreRect(int row, int col, int rows, int cols, std::span<const uint8_t> buffer) {
  // The const_cast is only there to share copyRect; with toBuffer false the buffer is read and not
  // written.
  copyRect(row, col, rows, cols, 0, int64_t(std::max(cols, 0)) * 2,
           const_cast<uint8_t*>(buffer.data()), buffer.size(), false);
}

void saveRectTo(int row, int col, int rows, int cols, int bufRow, int bufCol, int bufWidth,
                std::span<uint8_t> buffer) {
  // The buffer is treated as a larger image bufWidth cells wide. With bufRow 2, bufCol 3 and width
  // 10, copying starts at byte 24 and rows are 20 bytes apart.
  copyRect(row, col, rows, cols, bufferOffset(bufRow, bufCol, bufWidth), int64_t(bufWidth) * 2,
           buffer.data(), buffer.size(), true);
}

void restoreRectFrom(int row, int col, int rows, int cols, int bufRow, int bufCol, int bufWidth,
                     std::span<const uint8_t> buffer) {
  copyRect(row, col, rows, cols, bufferOffset(bufRow, bufCol, bufWidth), int64_t(bufWidth) * 2,
           const_cast<uint8_t*>(buffer.data()), buffer.size(), false);
}

std::string readScreen(int row, int col, int len) {
  std::string text;
  if (len <= 0) return text;
  int64_t offset = cellOffset(screenDesc, row, col);
  text.reserve(size_t(len));
  for (int i = 0; i < len; ++i) {
    uint8_t* cell = cellAt(screenDesc, offset + int64_t(i) * 2);
    // Cells outside the memory give a zero character, so the result has exactly len characters.
    text += char(cell ? cell[0] : 0);
  }
  return text;
}

uint8_t readCharAt(int row, int col) {
  uint8_t* cell = cellAtRowCol(row, col);
  return cell ? cell[0] : 0;
}

uint8_t readAttrAt(int row, int col) {
  uint8_t* cell = cellAtRowCol(row, col);
  return cell ? cell[1] : 0;
}

void gotoRowCol(int row, int col) { machine::setCursorPos(activePage, row - 1, col - 1); }

uint8_t cursorRow() {
  int r, c;
  machine::getCursorPos(activePage, r, c);
  return uint8_t(r + 1);
}

uint8_t cursorCol() {
  int r, c;
  machine::getCursorPos(activePage, r, c);
  return uint8_t(c + 1);
}

uint16_t getCursorShape() { return machine::cursorShape(); }

void setCursorShapeRaw(uint16_t shape) { machine::setCursorShape(shape); }

void setCursorVisibility(uint16_t bits) {
  // Replaces bits 13 and 14 alone and keeps the scan lines: 0x0607 with 0x2000 becomes 0x2607, the
  // bit that CursorShape::hideCursor() sets as well.
  machine::setCursorShape(uint16_t((machine::cursorShape() & ~0x6000) | (bits & 0x6000)));
}

void setWritePos(int row, int col) { setWritePosTo(cellOffset(screenDesc, row, col)); }

void moveWritePos(int dRows, int dCols) {
  // Moves in cells without clamping, so a step past the right edge lands in the next row.
  setWritePosTo(screenDesc.writePos + (int64_t(dRows) * screenDesc.cols + dCols) * 2);
}

int writePosRow() {
  // Guards the division for a descriptor without columns. Otherwise this reverses cellOffset:
  // position 492 on 80 columns is cell 246, so row 4 and column 7.
  if (screenDesc.cols <= 0) return 1;
  return screenDesc.writePos / 2 / screenDesc.cols + 1;
}

int writePosCol() {
  if (screenDesc.cols <= 0) return 1;
  return screenDesc.writePos / 2 % screenDesc.cols + 1;
}

void gotoWritePos() { gotoRowCol(writePosRow(), writePosCol()); }

void writePosFromCursor() { setWritePosTo(offsetOfBiosCursor()); }

// Goes to column 1 of the next row and does not scroll, so below the last row the position simply
// runs on.
void writePosNewLine() { setWritePos(writePosRow() + 1, 1); }

}  // namespace FastVideo
