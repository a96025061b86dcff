// Songbake's global state: the settings of the command line, the output format
// they fix, the error code of the run and the directories it started from.
#pragma once

#include <cstdint>
#include <string>

namespace Songbake {

struct Settings {
  std::string lstDir = "LST\\";
  std::string wavDirectory = "WAV\\";
  std::string songDir = "Song\\";
  std::string tempDir;
  std::string srcName;
  std::string dstName;
  bool quiet = false;
  uint8_t filterFactor = 4;
  long double amplitude = 1.0L;
  bool rate11k = false;
  bool rate22k = false;
  bool mono = false;
  bool eightBit = false;
};

struct OutputFormat {
  int formatCode = 3;
  int outChannels = 2;
  int outBits = 16;
  int blockAlign = 4;
  uint8_t zeroLevel = 0;
  uint32_t outRate = 44100;
  long double bytesPerMs = 176.4L;
};

extern Settings settings;
extern OutputFormat format;
extern int errorCode;
extern std::string startDir;
extern std::string programDir;

// The output format that a set of options selects.
OutputFormat outputFormatFor(const Settings& s);

// The message of an error state.
std::string errorMessage(int code);

}  // namespace Songbake
