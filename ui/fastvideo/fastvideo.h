// FastVideo: text cells written, filled, read, saved and restored straight in the
// memory of a text screen, with the BIOS cursor routines beside them.
//
// Every operation works on the target in `screenDesc`: at start the real screen
// (video memory of the virtual PC), or any screen image in memory that a program
// points it at (Runpick's 50 x 80 image). Rows and columns count from 1; a cell is
// two bytes, character then attribute. A string or rectangle that runs past the end
// of a row goes on at the start of the next one. Nothing is ever read or written
// outside the descriptor's memory (base .. base + memBytes) or outside a caller's
// buffer: such cells are skipped (and read as 0).
//
// Attribute words: the low byte is the attribute stored; bit 15 set stores the
// characters only and keeps the attributes on the screen (for the attribute-only
// fills, bit 15 set does nothing at all).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace FastVideo {

struct ScreenDescriptor {
  int rows = 0;
  int cols = 0;              // cells per row; every row/column to offset conversion uses it
  int pageBytes = 0;         // rows x cols x 2
  bool waitRetrace = false;  // the virtual PC's adapter shows no snow: accesses never wait
  int writePos = 0;          // byte offset, from baseOfs, of the cell where the Next forms write
  int baseOfs = 0;           // offset of row 1, column 1 in the memory
  uint8_t* base = nullptr;   // the target's memory (where the segment would start)
  size_t memBytes = 0;       // bytes of memory from base on
};

// A descriptor of a screen image of rows x cols cells held in memory.
ScreenDescriptor imageDescriptor(std::span<uint8_t> memory, int rows, int cols);

extern ScreenDescriptor screenDesc;
extern uint8_t activePage;    // the display page that the BIOS reported
extern uint8_t displayClass;  // 1 mono, 2 CGA, 4/5 EGA colour/mono, 7 and up VGA or MCGA

// Unit initialisation: starts the machine's front end, then detectVideo.
void fastVideoInit();
// Reads the video state and points screenDesc at the real screen.
void detectVideo();

// What the video BIOS and the BIOS data tell detectVideo, and what it makes of it.
struct VideoAnswers {
  int mode = 3;  // function 0Fh, bit 7 cleared
  int columns = 80;
  int page = 0;
  uint8_t machineId = 0xFC;    // F000:FFFEh
  uint16_t displayParams = 0;  // function 15h (machine F9h): the display parameter word
  bool adapter3270 = false;    // function 30h gives a table whose byte 2 is not FFh
  bool answers1A = true;       // function 1A00h answers AL = 1Ah
  int displayCode = 8;         //   BL: the active display code
  bool egaPresent = false;     // function 12h, BL = 10h comes back changed
  int egaMono = 0;             //   BH
  uint8_t egaInfo = 0x60;      // 0040:0087h
  uint8_t rowsMinusOne = 24;   // 0040:0084h
};
struct VideoDetection {
  bool monoSegment = false;  // B000h, else B800h
  uint8_t displayClass = 0;
  bool waitRetrace = false;
  bool cursorEmulationCall = false;  // function 12h with BL = 34h, AL = 0 was made
  int rows = 0, cols = 0;
  int egaInfoBit0 = -1;  // 0040:0087h bit 0 after detection: -1 untouched
};
VideoDetection detectFrom(const VideoAnswers& answers);

// Writing; the Next forms start at writePos. Each leaves writePos on the cell after
// the last one written (on its start cell when nothing is written).
void fastWrite(int row, int col, uint16_t attr, const std::string& text);
// Centred between leftCol and rightCol: first column (leftCol + rightCol + 1 - length)
// div 2, and column 1 at the least.
void fastWriteCentred(int row, int leftCol, int rightCol, uint16_t attr, const std::string& text);
void fastWriteChars(int row, int col, uint16_t attr, int count, std::span<const uint8_t> buffer);
void fastWriteNext(uint16_t attr, const std::string& text);
void fastWriteCharsNext(uint16_t attr, int count, std::span<const uint8_t> buffer);

// Filling a rectangle of rows x cols cells with ch (and the attribute).
void fillRect(int row, int col, int rows, int cols, uint16_t attr, uint8_t ch);
void fillAttrRect(int row, int col, int rows, int cols, uint16_t attr);
void fillRectCentred(int row, int leftCol, int rightCol, int rows, int cols, uint16_t attr,
                     uint8_t ch);
void fillAttrRectCentred(int row, int leftCol, int rightCol, int rows, int cols, uint16_t attr);
void fillNext(int rows, int cols, uint16_t attr, uint8_t ch);
void fillAttrNext(int rows, int cols, uint16_t attr);

// Saving and restoring whole cells: into a buffer without gaps (rows x cols x 2
// bytes), or into a screen image bufWidth cells wide at (bufRow, bufCol).
void saveRect(int row, int col, int rows, int cols, std::span<uint8_t> buffer);
void restoreRect(int row, int col, int rows, int cols, std::span<const uint8_t> buffer);
void saveRectTo(int row, int col, int rows, int cols, int bufRow, int bufCol, int bufWidth,
                std::span<uint8_t> buffer);
void restoreRectFrom(int row, int col, int rows, int cols, int bufRow, int bufCol, int bufWidth,
                     std::span<const uint8_t> buffer);

// Reading.
std::string readScreen(int row, int col, int len);
uint8_t readCharAt(int row, int col);
uint8_t readAttrAt(int row, int col);

// The BIOS cursor of activePage and writePos.
void gotoRowCol(int row, int col);
uint8_t cursorRow();
uint8_t cursorCol();
uint16_t getCursorShape();
void setCursorShapeRaw(uint16_t shape);
// Bits 13 and 14 of the shape replaced by those of bits: 2000h hides, 0 shows.
void setCursorVisibility(uint16_t bits);
void setWritePos(int row, int col);
void moveWritePos(int dRows, int dCols);
int writePosRow();
int writePosCol();
void gotoWritePos();
void writePosFromCursor();
void writePosNewLine();

}  // namespace FastVideo
