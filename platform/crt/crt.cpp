/*
 * Draws text straight into video memory and works on its own copy of the cursor. crtInit loads
 * that copy from the BIOS at the start of a routine, and syncCursor hands it back after a change;
 * in between, putByte and lineFeed move the copy alone. A routine that moves the cursor without
 * syncCursor would lose the move at the next crtInit.
 */
#include "platform/crt/crt.h"

#include "platform/machine/bios.h"
#include "platform/machine/clock.h"
#include "platform/machine/cp437.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/machine/teletype.h"
#include "platform/terminal/frontend.h"

namespace Crt {

uint8_t textAttr = 0x07;

namespace {

bool started = false;
int cursorRow = 0;  // 0-based
int cursorCol = 0;

// A cell is two bytes, the character and then its attribute: with 80 columns, row 1, column 2 lies
// at byte 164.
uint8_t* cell(int row, int col) { return machine::videoMemory() + 2 * (row * machine::textCols + col); }

void syncCursor() {
  machine::setCursorPos(0, cursorRow, cursorCol);
  machine::noteVideoWrite();
}

// The cursor as the BIOS holds it: a child program may have moved it.
void loadCursor() {
  machine::getCursorPos(0, cursorRow, cursorCol);
  if (cursorRow < 0 || cursorRow >= machine::textRows) cursorRow = 0;
  if (cursorCol < 0 || cursorCol >= machine::textCols) cursorCol = 0;
}

void clearRow(int row, int fromCol) {
  for (int c = fromCol; c < machine::textCols; ++c) {
    cell(row, c)[0] = ' ';
    cell(row, c)[1] = textAttr;
  }
}

void lineFeed() {
  // On the last row the cursor stays where it is and the text moves up instead.
  if (++cursorRow >= machine::textRows) {
    cursorRow = machine::textRows - 1;
    machine::scrollTextUp(textAttr);
  }
}

void putByte(uint8_t ch) {
  switch (ch) {
    case '\r': cursorCol = 0; return;
    case '\n': lineFeed(); return;
    case '\b': if (cursorCol > 0) --cursorCol; return;
    case 7: beep(800, 100); return;
    default: break;
  }
  cell(cursorRow, cursorCol)[0] = ch;
  cell(cursorRow, cursorCol)[1] = textAttr;
  // The wrap comes as soon as the last column is filled, so a character in the bottom right cell
  // scrolls the screen at once.
  if (++cursorCol >= machine::textCols) {
    cursorCol = 0;
    lineFeed();
  }
}

}  // namespace

void crtInit() {
  if (!started) {
    started = true;
    terminal::startFrontEnd();
  }
  // Outside the test for the first call, because the cursor has to be read afresh each time.
  loadCursor();
}

// Bits 4 to 6 hold the background and stay; the colour brings the low four bits and the blink bit.
// 0x17 with colour 0x8E becomes 0x9E.
void textColor(uint8_t color) { textAttr = uint8_t((textAttr & 0x70) | (color & 0x8F)); }

// The mirror image of textColor: 0x07 with background 1 becomes 0x17, and blinking is kept.
void textBackground(uint8_t color) { textAttr = uint8_t((textAttr & 0x8F) | ((color & 7) << 4)); }

void textMode80() {
  crtInit();
  machine::setVideoMode(3);
  textAttr = 0x07;
  cursorRow = cursorCol = 0;
  syncCursor();
}

void clrScr() {
  crtInit();
  for (int r = 0; r < machine::textRows; ++r) clearRow(r, 0);
  cursorRow = cursorCol = 0;
  syncCursor();
}

void clrEol() {
  crtInit();
  clearRow(cursorRow, cursorCol);
  syncCursor();
}

void gotoXY(int col, int row) {
  crtInit();
  // A position off the screen is ignored and the cursor stays put.
  if (col < 1 || col > machine::textCols || row < 1 || row > machine::textRows) return;
  cursorCol = col - 1;
  cursorRow = row - 1;
  syncCursor();
}

int whereX() {
  crtInit();
  return cursorCol + 1;
}

int whereY() {
  crtInit();
  return cursorRow + 1;
}

void write(const std::string& text) {
  crtInit();
  std::string_view rest = text;
  while (!rest.empty()) {
    char32_t u = 0;
    size_t n = machine::decodeUtf8(rest, u);
    // Without this stop, text that cannot be decoded would keep the loop going forever; what was
    // written before it stays.
    if (n == 0) break;
    rest.remove_prefix(n);
    // ASCII goes through unchanged, so that control characters reach putByte; a character with no
    // place in the PC set shows as "?".
    int b = u < 0x80 ? int(u) : machine::unicodeToCp437(u);
    putByte(uint8_t(b < 0 ? '?' : b));
  }
  syncCursor();
}

void writeLn(const std::string& text) { write(text + "\r\n"); }

bool keyPressed() {
  crtInit();
  return machine::keyPressed();
}

char readKey() {
  crtInit();
  return machine::readKey();
}

std::string readLine(size_t maxLength) {
  crtInit();
  std::string line;
  for (;;) {
    char c = readKey();
    if (c == 0) {
      readKey();  // an extended key does not edit the line
    } else if (c == '\r') {
      writeLn();
      return line;
    } else if (c == '\b') {
      if (!line.empty()) {
        line.pop_back();
        // A backspace only moves the cursor, so a blank wipes the character and a second backspace
        // steps back over it.
        write("\b \b");
      }
    } else if (static_cast<unsigned char>(c) >= 0x20 && line.size() < maxLength) {
      line += c;
      // The key is a single byte already, so it bypasses write(), which would decode it as UTF-8.
      // The cursor is synchronised at once because the next readKey() loads it from the BIOS
      // again.
      putByte(static_cast<uint8_t>(c));
      syncCursor();
    }
  }
}

void beep(int hz, int ms) {
  machine::sound(hz);
  machine::delay(ms);
  machine::noSound();
}

}  // namespace Crt
