// mkauxdrv FILE [VERSION]: writes the mixer driver's image file (version as a
// hexadecimal word, 0302 by default).
#include <cstdio>
#include <cstdlib>

#include "standins/auxdrv/auxdrvsim.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  uint16_t version = argc > 2 ? uint16_t(std::strtoul(argv[2], nullptr, 16)) : 0x0302;
  auto image = AuxDriverSim::makeImage(version);
  std::FILE* f = std::fopen(argv[1], "wb");
  if (!f) return 1;
  bool ok = std::fwrite(image.data(), 1, image.size(), f) == image.size();
  return std::fclose(f) == 0 && ok ? 0 : 1;
}
