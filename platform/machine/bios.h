// The BIOS of the virtual PC: the BIOS data area and the video BIOS services that
// the programs use (mode, cursor position and shape), and the answers of the
// adapter queries. The virtual PC has a VGA colour adapter in 80 x 25 text mode 3.
#pragma once

#include <cstdint>

namespace machine {

// Offsets in the BIOS data area (segment 0040h).
enum BiosOffset : uint16_t {
  biosKeyHead = 0x1A,
  biosKeyTail = 0x1C,
  biosKeyRing = 0x1E,     // 16 slots of 2 bytes: character, scan code
  biosKeyRingEnd = 0x3E,  // just behind the last slot
  biosVideoMode = 0x49,
  biosColumns = 0x4A,      // word
  biosPageBytes = 0x4C,    // word
  biosPageStart = 0x4E,    // word
  biosCursorPos = 0x50,    // 8 words: low byte column, high byte row (0-based)
  biosCursorShape = 0x60,  // word: high byte start line, low byte end line
  biosActivePage = 0x62,
  biosKeyRingStart = 0x80,  // word
  biosKeyRingLimit = 0x82,  // word
  biosRowsMinusOne = 0x84,
  biosCharHeight = 0x85,  // word
  biosEgaInfo = 0x87,
  biosEgaSwitches = 0x88,
};

uint8_t* biosData();     // 0040:0000
uint8_t* videoMemory();  // B800:0000, videoBytes long

uint8_t peekBios(uint16_t offset);
uint16_t peekBiosWord(uint16_t offset);
void pokeBios(uint16_t offset, uint8_t value);
void pokeBiosWord(uint16_t offset, uint16_t value);

// Video BIOS.
int videoMode();     // function 0Fh: mode (bit 7 cleared)
int videoColumns();  //   columns per row
int activePage();    //   display page
bool isTextMode(int mode);
void setVideoMode(int mode);                      // function 00h: a text mode clears the screen
void setCursorShape(uint16_t shape);              // function 01h: start line high, end line low
uint16_t cursorShape();                           // 0040:0060h
void setCursorPos(int page, int row, int col);    // function 02h, 0-based
void getCursorPos(int page, int& row, int& col);  // function 03h, 0-based
// Whether the shape shows a cursor: start line bit 5 clear and start <= end.
bool cursorShapeVisible(uint16_t shape);

// The machine identification byte at F000:FFFEh (FCh: an AT).
uint8_t machineIdByte();
// Video BIOS function 1A00h: the active display combination code (8: VGA colour).
int displayCombinationCode();
// The graphics library's adapter detection result (9: VGA).
int graphicsDriverNumber();

}  // namespace machine
