// Specgrab: turns a WAV file into a DFT spectrum file, one transform per channel
// held in the spectrum store, writing only the bins that moved by at least the
// threshold since the last stored bin.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "spectrum/commandline/toolcommandline.h"

namespace Specgrab {

extern int errorCode;               // 0, or the code of the first failure
extern int32_t resolution;          // "/R", 0 .. 65535
extern long double threshold;       // record threshold in sample units of the file's width
extern ToolCommandLine::Words settings;  // directories and names
extern int channels;
extern int bits;
extern int32_t hz;
extern int32_t dataSize;
extern int32_t samples;
extern int32_t points;
extern int32_t pointsDiv2;
extern int pwr;

std::string wavPath();  // wavDirectory + inFileName
std::string dftPath();  // dftDirectory + outFileName

// Command line, names, WAV header check and the test-create of the destination.
void getOptions(const std::vector<std::string>& words);
// The conversion.
void doIt();

std::string errorMessage(int code);

// The whole program.
void specgrabMain();

}  // namespace Specgrab
