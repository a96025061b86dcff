#include "volux/volux.h"

#include <cstdio>

#include "common/banner.h"
#include "platform/dos/dos.h"
#include "platform/dos/program.h"
#include "volux/driverbinding.h"
#include "volux/driverloader.h"

namespace Volux {

namespace {

using namespace DriverBinding;

// Loads the mixer driver and checks it; the error state, 0 when it is ready.
int loadAuxDriver(const std::string& blasterSetting) {
  auxdrvEntry = DriverLoader::loadSoundDriver("AUXDRV.DRV", false);
  if (!auxdrvEntry.bytes) return 2;
  if (auxGetVersion() < 0x0302) return 3;
  std::string text = DriverLoader::pasToAsciiz(blasterSetting);
  if (auxSetBlasterString(text.c_str()) != 0) return 4;
  return 0;
}

void setAndShowMixer(const OptionPairs& pairs) {
  MixerSettings mixer;
  auxInit();
  mixer.gain = auxGetGain(1);
  mixer.bass = auxGetTone(1);
  mixer.treble = auxGetTone(0);
  for (uint16_t s = 0; s <= 6; ++s) mixer.volume[s] = auxGetVolume(s);
  applyOptions(pairs, mixer);
  auxSetGain(1, mixer.gain);
  auxSetTone(1, mixer.bass);
  auxSetTone(0, mixer.treble);
  for (uint16_t s = 0; s <= 4; ++s) auxSetVolume(s, mixer.volume[s]);
  for (const std::string& line : mixerTable(mixer)) std::printf("%s\n", line.c_str());
  auxEnd();
}

}  // namespace

void voluxMain() {
  driverBindingInit();
  Banner::showBanner(" QL Volux                 Version 1.0 ",
                     " Sound Blaster mixer levels           ");
  OptionPairs pairs;
  int state = examineCommandLine(dos::paramList(), pairs);
  if (state == 0) {
    std::string blasterSetting = dos::getEnv("BLASTER").substr(0, 64);
    if (blasterSetting.empty()) {
      state = 1;
    } else {
      size_t mark = DriverLoader::heapMark();
      state = loadAuxDriver(blasterSetting);
      if (state == 0) setAndShowMixer(pairs);
      DriverLoader::heapRelease(mark);
      auxdrvEntry = {};
    }
  }
  if (state) std::printf("\n   ERROR: %s\n\n", errorMessage(state).c_str());
  std::fflush(stdout);
  dos::halt(state ? 1 : 0);
}

}  // namespace Volux

int main(int argc, char** argv) { return dos::runProgram(argc, argv, Volux::voluxMain); }
