// Specback: turns a DFT spectrum file back into a WAV file. Each channel's
// records are expanded into the full spectrum in the spectrum store, transformed
// and written as samples, faded in and out at both ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "spectrum/commandline/toolcommandline.h"

namespace Specback {

extern int errorCode;                    // 0, or the code of the first failure
extern ToolCommandLine::Words settings;  // directories and names
extern int bits;
extern int channels;
extern int32_t hz;
extern int32_t samples;
extern uint32_t headerSamples;  // the header's sample count as stored
extern int32_t points;
extern int32_t pointsDiv2;
extern int pwr;
extern int32_t fadeIn;
extern int32_t fadeOut;

std::string dftPath();  // dftDirectory + inFileName
std::string wavPath();  // wavDirectory + outFileName

// samples x 0.002 to the nearest integer, a half to the even neighbour.
int32_t fadeLength(int32_t samples);

// Command line, names, header check and the test-create of the destination.
void getOptions(const std::vector<std::string>& words);
// The conversion.
void doIt();

std::string errorMessage(int code);

// The whole program.
void specbackMain();

}  // namespace Specback
