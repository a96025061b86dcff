/*
 * Turns the test-note settings and a sample's row into the LST text and the command line that
 * render one note. The settings are globals read at call time, so they must be set before the
 * lines or the options are built. One TestNoteFiles serves both halves: its lstPath goes to
 * writeTestNote, its song name and directory to pipewinCommandLine, and the LST file must be
 * written before the command runs.
 */
#include "voxed/testnote/testnote.h"

#include "platform/dos/dos.h"
#include "platform/dos/exec.h"
#include "voxed/settings/settings.h"

namespace Voxed {

int32_t testDuration = 0;
int testVelocity = 64;
int testPressure = 64;
int testReleaseVelocity = 64;
int testModulation = 0;
bool testMono = false;
bool test8Bit = false;
bool test22k = false;
bool test11k = false;

// Repeats the initial values above; change both together.
void resetTestNote() {
  testDuration = 0;
  testVelocity = 64;
  testPressure = 64;
  testReleaseVelocity = 64;
  testModulation = 0;
  testMono = test8Bit = test22k = test11k = false;
}

std::string songbakeOptions() {
  std::string options;
  if (testMono) options += " /M";
  if (test8Bit) options += " /8b";
  // 22k wins if both rates are set.
  if (test22k)
    options += " /22k";
  else if (test11k)
    options += " /11k";
  return options;
}

TestNoteFiles testNoteFiles(const std::string& temporaryFile) {
  dos::PathParts parts = dos::splitPath(temporaryFile);
  return {parts.dir + parts.name + ".LST", parts.name, absoluteDirectory(parts.dir)};
}

std::string pipewinCommandLine(const std::string& songbake, const TestNoteFiles& files,
                               const std::string& wavDirectory) {
  const std::string songDir = dos::quotedWord(files.songDir);
  // Options bring their own leading blank, so none is added before them.
  return "I94V32900900133 " + dos::quotedWord(songbake) + " " + dos::quotedWord(files.songName) +
         " /LST " + songDir + " /WAV " + dos::quotedWord(wavDirectory) + " /Song " + songDir +
         songbakeOptions();
}

bool sampleCanModulate(const SampleNode& s) { return s.modSens > 0 && s.modRate > 0; }

std::vector<std::string> testNoteLines(const SampleNode& s) {
  std::string instrumentLine = s.sampleName;
  // The values carry no labels, so their order is their meaning.
  for (long v : {long(s.baseKey), long(s.baseVolume), long(s.basePanpot), long(s.velocitySens),
                 long(s.pressureSens), long(s.expressionSens), long(s.releaseSens),
                 long(s.bendRange), long(s.modSens), long(s.modRate), long(s.attackFactor),
                 long(s.decayFactor), long(s.sustainFactor), long(s.releaseFactor),
                 long(s.attackEnd), long(s.decayEnd), long(s.sustainEnd), long(s.releaseEnd),
                 long(s.loopStart), long(s.loopEnd)})
    instrumentLine += " " + std::to_string(v);
  // The note sounds at lowKey, not baseKey.
  std::vector<std::string> lines = {std::to_string(testDuration), "{", instrumentLine, "[",
                                    std::to_string(s.lowKey),
                                    "0 ON " + std::to_string(testVelocity)};
  // Pressure 64 and modulation 0, the reset values, are left out: nine lines then, eleven when
  // both differ.
  if (testPressure != 64) lines.push_back("0 PRS " + std::to_string(testPressure));
  if (testModulation != 0) lines.push_back("0 MOD " + std::to_string(testModulation));
  // Duration 500 gives "0 ON 64" and "500 OFF 64" at reset velocities.
  lines.push_back(std::to_string(testDuration) + " OFF " + std::to_string(testReleaseVelocity));
  lines.push_back("]");
  lines.push_back("}");
  return lines;
}

dos::ResultWrite writeTestNote(const std::string& lstPath, const SampleNode& s) {
  return dos::writeResultLines(lstPath, testNoteLines(s));
}

}  // namespace Voxed
