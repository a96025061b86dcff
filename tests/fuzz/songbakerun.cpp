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

void render() {
  using namespace Songbake;
  errorCode = 0;
  settings = Settings();
  settings.srcName = "SONG.LST";
  settings.dstName = "SONG.WAV";
  settings.quiet = true;
  format = outputFormatFor(settings);
  xmsBlocks = XmsBlocks();
  instrument = InstrumentParams();
  notePositions = NotePositions();
  note = NoteState();
  sample = SampleInfo();
  renderLstFile();
}

}  // namespace

void renderSong() {
  scratch();
  makeDir("LST");
  makeDir("WAV");
  makeDir("Song");
  setenv("QL_DISKFREE", "262144", 1);
  setenv("QL_XMS", "8192", 1);
  XmsHost::reset();
  XmsDriver::xmsInit();
  runBody(render);
  Songbake::freeHeldXmsBlocks();
  Songbake::closeOutputFile();
}

}  // namespace Fuzz
