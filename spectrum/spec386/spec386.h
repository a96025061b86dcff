// Spec386: the 32-bit resynthesiser. It does Specback's job with the spectrum of
// a channel in one array of 32-bit float pairs in memory instead of XMS, with
// its own fades, truncating conversion, messages and timer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "spectrum/bufferedfile/bufferedfile.h"
#include "spectrum/commandline/toolcommandline.h"

namespace Spec386 {

extern int errorCode;                    // 0, or the code of the first failure
extern ToolCommandLine::Words settings;  // quiet, directories and names
extern int32_t bits;
extern int32_t channels;
extern int32_t hz;
extern int32_t samples;
extern uint32_t headerSamples;  // the header's sample count as stored
extern int32_t samplesMinusOne;
extern int32_t fadeIn;
extern int32_t fadeOut;
extern int64_t points;
extern int pwr;
extern int64_t pointsDiv2;
extern float v;  // the transform's angle step
extern float startClock;
extern Spectrum::BufferedFile inFile;
extern Spectrum::BufferedFile outFile;

// The spectrum array holds at most this many points.
const int64_t maxPoints = int64_t(1) << 24;

std::string dftPath();  // dftDirectory + inFileName
std::string wavPath();  // wavDirectory + outFileName

// The parameters split again at every blank.
std::vector<std::string> splitAtBlanks(const std::vector<std::string>& params);
// The name part of a name: after the last "\", before the first ".".
std::string getFileName(const std::string& name);
// The text after the last "." of the last path element, or empty.
std::string getExtension(const std::string& name);

void getOptions(const std::vector<std::string>& params);
void doIt();

// One channel: its spectrum from the records at inFile's position, the
// transform, and its samples from outFile's position on.
void channelPass(int channel, std::vector<float>& spectrum);

// Every write of outFile is checked: the first one that fails ends the writing,
// and is error 24 unless an earlier failure was set.
bool outWriteFailed();

void clockOn();
void clockOff();
// The elapsed time of clockOff from two readings of the clock.
float elapsedSeconds(float start, float now);
// Writes a progress text at once, unless quiet.
void progress(const char* text);

std::string errorMessage(int code);

void spec386Main();

}  // namespace Spec386
