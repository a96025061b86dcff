/*
 * Builds the escape sequences that bring a terminal in line with the PC text screen. captureFrame
 * copies cells and cursor state out of the machine and draws the mouse pointer into the copy, so
 * video memory itself stays untouched. Renderer::render compares such a frame with what it last
 * sent, kept in shown_ and the cursor fields, and returns only the difference. Its result must
 * really reach the terminal, since the state is updated as if it had; after anything else changes
 * the terminal, invalidate has to come before the next render.
 */
#include "platform/terminal/renderer.h"

#include "platform/machine/bios.h"
#include "platform/machine/cp437.h"
#include "platform/machine/mousedriver.h"

namespace terminal {

namespace {

// PC colour numbers to ANSI colour numbers.
const int ansiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::string moveTo(int row, int col) {
  return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
}

// DECSCUSR style: 1 blinking block, 3 blinking underline.
int cursorStyleOf(uint16_t shape) {
  // Start line in the high byte, end line in the low one. 0x0607 starts at 6, beyond 7 / 2 = 3, so
  // it is an underline; 0x0007 is a block.
  int start = (shape >> 8) & 0x1F;
  int end = shape & 0x1F;
  return start <= end / 2 ? 1 : 3;
}

}  // namespace

uint16_t pointerCell(uint16_t cell, int type, uint16_t screenMask, uint16_t cursorMask) {
  if (type == 0) return uint16_t((cell & screenMask) ^ cursorMask);
  // The hardware pointer: the cell shown in reverse.
  uint8_t attr = uint8_t(cell >> 8);
  // Swaps the two colours but keeps blink and intensity in place: 0x1E becomes 0x69.
  attr = uint8_t((attr & 0x88) | (attr & 0x07) << 4 | (attr & 0x70) >> 4);
  return uint16_t(attr << 8 | (cell & 0xFF));
}

std::string attributeSequence(uint8_t attr) {
  int fg = attr & 0x0F;
  int bg = (attr >> 4) & 0x07;
  // The leading 0 resets first, so blink from an earlier cell doesn't carry over. Attribute 0x1E
  // gives ESC [0;93;44m.
  std::string s = "\x1b[0;";
  s += std::to_string(fg < 8 ? 30 + ansiColour[fg] : 90 + ansiColour[fg - 8]);
  s += ";" + std::to_string(40 + ansiColour[bg]);
  if (attr & 0x80) s += ";5";
  return s + "m";
}

Frame captureFrame() {
  Frame f;
  const uint8_t* video = machine::videoMemory();
  size_t start = machine::peekBiosWord(machine::biosPageStart);
  // A page that would run past the end of video memory is replaced by the one at offset 0, keeping
  // the reads below in range.
  if (start + screenCells * 2 > machine::videoBytes) start = 0;
  for (int i = 0; i < screenCells; ++i)
    f.cells[size_t(i)] =
        uint16_t(video[start + size_t(i) * 2] | video[start + size_t(i) * 2 + 1] << 8);
  f.text = machine::isTextMode(machine::videoMode());
  machine::getCursorPos(machine::activePage(), f.cursorRow, f.cursorCol);
  f.cursorShape = machine::cursorShape();
  machine::PointerView p = machine::pointerView();
  if (p.shown) {
    int col = p.x / 8, row = p.y / 8;
    if (col >= 0 && col < machine::textCols && row >= 0 && row < machine::textRows) {
      uint16_t& cell = f.cells[size_t(row * machine::textCols + col)];
      cell = pointerCell(cell, p.textCursorType, p.screenMask, p.cursorMask);
    }
  }
  return f;
}

void Renderer::invalidate() {
  valid_ = false;
  cursorKnown_ = false;
}

std::string Renderer::render(const Frame& frame) {
  std::string out;
  // Outside text modes nothing is sent, and shown_ still describes what the terminal has.
  if (!frame.text) return out;
  int termRow = -1, termCol = -1;  // where the terminal's cursor is, -1 unknown
  int attr = -1;
  for (int i = 0; i < screenCells; ++i) {
    uint16_t cell = frame.cells[size_t(i)];
    if (valid_ && shown_[size_t(i)] == cell) continue;
    int row = i / machine::textCols, col = i % machine::textCols;
    // A run of changed neighbours needs one move only, as each character written advances the
    // terminal's cursor.
    if (row != termRow || col != termCol) out += moveTo(row, col);
    uint8_t a = uint8_t(cell >> 8);
    if (a != attr) {
      out += attributeSequence(a);
      attr = a;
    }
    machine::appendUtf8(out, machine::cp437ToUnicode(uint8_t(cell)));
    shown_[size_t(i)] = cell;
    termRow = row;
    termCol = col + 1 < machine::textCols ? col + 1 : -1;  // no wrap at the last column
  }
  valid_ = true;
  if (attr >= 0) out += "\x1b[0m";
  bool visible = machine::cursorShapeVisible(frame.cursorShape) &&
                 frame.cursorRow < machine::textRows && frame.cursorCol < machine::textCols;
  int style = cursorStyleOf(frame.cursorShape);
  // Writing cells drags the cursor along, so it must be put back even if the frame's cursor did
  // not move.
  bool moved = !out.empty() || !cursorKnown_ || frame.cursorRow != cursorRow_ ||
               frame.cursorCol != cursorCol_;
  if (!cursorKnown_ || visible != cursorVisible_) out += visible ? "\x1b[?25h" : "\x1b[?25l";
  if (visible && (!cursorKnown_ || style != cursorStyle_))
    out += "\x1b[" + std::to_string(style) + " q";
  if (moved && frame.cursorRow < machine::textRows && frame.cursorCol < machine::textCols)
    out += moveTo(frame.cursorRow, frame.cursorCol);
  cursorKnown_ = true;
  cursorRow_ = frame.cursorRow;
  cursorCol_ = frame.cursorCol;
  cursorVisible_ = visible;
  // Stored only when it was sent; a shape changed while the cursor is hidden is thus still sent
  // once it shows again.
  if (visible) cursorStyle_ = style;
  return out;
}

}  // namespace terminal
