// mkwav FILE CHANNELS RATE BITS HZ MILLISECONDS [AMPLITUDE]: writes a sine tone.
#include <cstdio>
#include <cstdlib>

#include "tools/wav/wavwriter.h"

int main(int argc, char** argv) {
  // The program name and six required arguments make 7; the amplitude is the optional eighth.
  if (argc < 7) {
    std::fprintf(stderr, "usage: mkwav FILE CHANNELS RATE BITS HZ MILLISECONDS [AMPLITUDE]\n");
    return 2;
  }
  int channels = std::atoi(argv[2]);
  uint32_t rate = uint32_t(std::atol(argv[3]));
  int bits = std::atoi(argv[4]);
  double hz = std::atof(argv[5]);
  // Multiplying before dividing keeps durations below a second: 500 ms at 22050 Hz gives 11025
  // frames.
  uint32_t frames = uint32_t(std::atol(argv[6]) * (long)rate / 1000);
  double amp = argc > 7 ? std::atof(argv[7]) : 16000;
  return Fixtures::writeWav(argv[1], channels, rate, bits,
                            Fixtures::sineTone(channels, rate, hz, frames, amp))
             ? 0
             : 1;
}
