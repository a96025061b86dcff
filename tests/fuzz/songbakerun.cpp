/*
 * Renders the scratch folder's song as a fresh start of Songbake would. The program's state lives
 * in globals that survive from one input to the next, so render() resets them before each run, and
 * renderSong() prepares folders, limits and driver beforehand and cleans up afterwards.
 */
#include "tests/fuzz/songbakerun.h"

#include <stdlib.h>

#include "common/xmsdriver.h"
#include "platform/xms/xmshost.h"
#include "songbake/instrumentline.h"
#include "songbake/lstrender.h"
#include "songbake/noteblock.h"
#include "songbake/notestate.h"
#include "songbake/outputfile.h"
#include "songbake/sampleloader.h"
#include "songbake/songbake.h"
#include "songbake/xmsblocks.h"
#include "tests/fuzz/fuzzsupport.h"

namespace Fuzz {

namespace {

// Carries the format into render(), since runBody takes a plain function without arguments.
size_t formatNumber = 0;

void render() {
  using namespace Songbake;
  errorCode = 0;
  settings = Settings();
  // Any number is accepted: 7 gives 3, which is 11025 Hz, mono, 8 bits.
  const size_t f = formatNumber % 4;
  settings.rate22k = f == 1;
  settings.rate11k = f >= 2;
  settings.mono = f == 1 || f == 3;
  settings.eightBit = f >= 2;
  settings.srcName = "SONG.LST";
  settings.dstName = "SONG.WAV";
  settings.quiet = true;
  // Derived from the settings, so it must come after all of them are filled in.
  format = outputFormatFor(settings);
  xmsBlocks = XmsBlocks();
  instrument = InstrumentParams();
  notePositions = NotePositions();
  note = NoteState();
  sample = SampleInfo();
  renderLstFile();
}

}  // namespace

void renderSong(size_t format) {
  formatNumber = format;
  scratch();
  makeDir("LST");
  makeDir("WAV");
  makeDir("Song");
  setenv("QL_DISKFREE", "262144", 1);
  setenv("QL_XMS", "8192", 1);
  XmsHost::reset();
  XmsDriver::xmsInit();
  runBody(render);
  // Done outside the body, because a halt inside it would skip any cleanup placed there.
  Songbake::freeHeldXmsBlocks();
  Songbake::discardOutputFile();
}

}  // namespace Fuzz
