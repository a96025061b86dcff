// The test note: the settings of the one note that Voxed renders to audition a
// sample, the one-note LST file it writes, and Songbake's command line for it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "voxed/prg/prgrecords.h"
#include "platform/dos/resultfile.h"

namespace Voxed {

extern int32_t testDuration;  // milliseconds, 0..300000
extern int testVelocity;      // 0..127
extern int testPressure;
extern int testReleaseVelocity;
extern int testModulation;
extern bool testMono;
extern bool test8Bit;
extern bool test22k;  // at most one of test22k and test11k is set
extern bool test11k;

// The start values of the test-note settings.
void resetTestNote();

// Songbake's format options: " /M", " /8b", then " /22k" or " /11k", as chosen.
std::string songbakeOptions();

// Where the test note goes: the LST file beside the temporary WAV file, under
// its name; the song name Songbake is given is that name, and the directory it
// reads the LST file from and writes the song into is the temporary file's, made
// absolute against the current directory.
struct TestNoteFiles {
  std::string lstPath;
  std::string songName;
  std::string songDir;  // with its final "\"
};
TestNoteFiles testNoteFiles(const std::string& temporaryFile);

// Pipewin's command line for rendering the test note: the window spec, then
// Songbake (its path as given) with the song name, the LST and song directory
// of the files, the WAV directory (as given) and the options. A path with a
// blank is quoted, so that it reaches Songbake as one parameter.
std::string pipewinCommandLine(const std::string& songbake, const TestNoteFiles& files,
                               const std::string& wavDirectory);

// A sample can modulate when both its modulation sensitivity and rate are set.
bool sampleCanModulate(const SampleNode& s);

// The lines of the one-note LST file for the sample.
std::vector<std::string> testNoteLines(const SampleNode& s);

// Writes the test note into the LST file, replacing it only once it is whole.
dos::ResultWrite writeTestNote(const std::string& lstPath, const SampleNode& s);

}  // namespace Voxed
