/*
 * Holds the settings of the test note as globals and turns them into file names and command line
 * text. The Play menu changes the settings; songbakeOptions reads them when a command line is
 * built, so the latest values count.
 */
#include "voxed/play/testnote.h"

#include "platform/dos/dos.h"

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
  // 22k is tested first and would win if both flags were set. With neither set no rate option is
  // added.
  if (test22k)
    options += " /22k";
  else if (test11k)
    options += " /11k";
  return options;
}

TestNoteFiles testNoteFiles(const std::string& temporaryFile) {
  dos::PathParts parts = dos::splitPath(temporaryFile);
  // The list file lies beside the temporary file and shares its name, with the extension replaced:
  // "X\NOTE.WAV" gives "X\NOTE.LST" and the song name "NOTE".
  return {parts.dir + parts.name + ".LST", parts.name};
}

std::string pipewinCommandLine(const std::string& songName, const std::string& wavDirectory) {
  return "I94V32900900133 EXE\\Songbake " + songName + " /LST TEMP /WAV " + wavDirectory +
         " /Song TEMP" + songbakeOptions();
}

}  // namespace Voxed
