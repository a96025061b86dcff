// Scopix's program-wide state: the settings and the WAV file taken at start-up,
// the view of the data, the screen's crosshair and marks, and the ten
// function-key slots.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runpick/keyslot/keyslotfile.h"

namespace Scopix {

enum class UnitMode { samples, milliseconds };

// Error codes of the start-up (0 = none).
enum StartupError {
  errNone = 0,
  errTooManyFilenames = 1,
  errUnknownOption = 3,
  errFilenameMissing = 8,
  errIllegalFilename = 10,
  errCannotOpen = 11,
  errPrematureEnd = 12,
  errWordLength = 13,
  errSampleRate = 14,
  errChannels = 15,
  errDataFormat = 16,
  errNotWav = 17,
  errNoTempDir = 22,
  errStartSample = 23,
  errEndSample = 24,
  errStartTime = 25,
  errEndTime = 26,
  errNoMouse = 27,
  errByteRate = 28,
};

const int wavHeaderBytes = 44;

struct ProgramState {
  std::string programDir;      // with trailing "\"
  std::string temporaryFile;   // the file Write creates and Play plays
  std::string externalPlayer;  // the program or batch file Play runs
  std::string tempDir;         // from /TD with trailing "\"; empty when not given
  std::string wavName;         // upper case, with extension
  int32_t startSample = -1, endSample = -1;        // frames; -1 = not given
  long double startTime = -1.0L, endTime = -1.0L;  // milliseconds; -1 = not given
  UnitMode unitMode = UnitMode::milliseconds;
  int sampleFormat = 0;  // 0 8-bit mono, 1 8-bit stereo, 2 16-bit mono, 3 16-bit stereo
  int32_t sampleRate = 0;
  int32_t byteRate = 0;
  int bitsPerSample = 8;
  int errorCode = errNone;
};

// Bytes of one sample frame for a sample format.
int blockBytesOf(int sampleFormat);

struct ViewState {
  int32_t viewStart = 0, viewEnd = 0;  // data byte offsets of the first and last frame drawn
  int32_t dataSize = 0;                // data bytes of the file
  long double xScale = 1, yScale = 1;
  int32_t verticalZoom = 1;
  int zeroLineY = 175;
  int32_t markStart = -1, markEnd = -1;
  int cursorX = 0, cursorY = 175;
  int32_t cursorPos = 0;
  std::array<uint8_t, 321> columnSave{};  // colours under the crosshair's column, rows 15..335
  std::array<uint8_t, 640> rowSave{};     // colours under its row
  bool pointerVisible = false;
  bool keyWindowOpen = false;
  std::vector<uint8_t> screenHalves[2];  // pixel rows 0..174 and 175..349
  std::string statusLine;
  bool quitViewer = false;
};

struct SlotState {
  KeySlotFile::KeySlots slots;
  int slotStatusLength = 0;
};

extern ProgramState program;
extern ViewState view;
extern SlotState keySlots;

inline int blockBytes() { return blockBytesOf(program.sampleFormat); }

}  // namespace Scopix
