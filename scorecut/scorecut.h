// Scorecut's global state: the settings of the command line, the error state of
// the run and the directories it started from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Scorecut {

const int32_t allTracks = -1;
const int16_t allChannels = -1;

// One /D option: the channel (1..16 or all) of the track (1.. or all) that plays
// drum instruments.
struct DrumAssignment {
  int32_t track = allTracks;
  int16_t channel = allChannels;
};

struct Settings {
  bool quiet = false;
  std::string tempDir;
  std::string prgDir = "PRG\\";
  std::string midDir = "MID\\";
  std::string lstDir = "LST\\";
  std::string srcName;
  std::string dstName;
  std::vector<DrumAssignment> drumList;
};

extern Settings settings;
extern int errorCode;
extern std::string startDir;
extern std::string programDir;

// The message of an error state.
std::string errorMessage(int code);

}  // namespace Scorecut
