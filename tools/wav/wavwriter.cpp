/*
 * Turns 16-bit samples into the data bytes of a PCM WAV file and writes them behind a header from
 * WavHeader. Samples are converted to the target width first, then passed on as raw bytes, so
 * tests can also supply bytes of their own.
 */
#include "tools/wav/wavwriter.h"

#include <cmath>
#include <cstdio>

#include "songbake/wavheader.h"

namespace Fixtures {

bool writeWavBytes(const std::string& hostPath, int channels, uint32_t rate, int bits,
                   const std::vector<uint8_t>& data) {
  std::FILE* f = std::fopen(hostPath.c_str(), "wb");
  if (!f) return false;
  auto header = WavHeader::encode(channels, rate, bits, uint32_t(data.size()));
  // An empty data chunk has no buffer to hand fwrite (data() may be null).
  bool ok = std::fwrite(header.data(), 1, header.size(), f) == header.size() &&
            (data.empty() || std::fwrite(data.data(), 1, data.size(), f) == data.size());
  return std::fclose(f) == 0 && ok;
}

bool writeWav(const std::string& hostPath, int channels, uint32_t rate, int bits,
              const std::vector<int16_t>& samples) {
  std::vector<uint8_t> data;
  for (int16_t s : samples) {
    if (bits == 8) {
      // Eight-bit WAV data is unsigned: -32768 becomes 0, 0 becomes 128 and 32767 becomes 255.
      data.push_back(uint8_t((s >> 8) + 128));
    } else {
      data.push_back(uint8_t(s & 0xFF));
      // Low byte first, as WAV needs; -2 is stored as FE FF.
      data.push_back(uint8_t((uint16_t(s) >> 8) & 0xFF));
    }
  }
  return writeWavBytes(hostPath, channels, rate, bits, data);
}

std::vector<int16_t> sineTone(int channels, uint32_t rate, double hz, uint32_t frames,
                              double amplitude) {
  std::vector<int16_t> s;
  s.reserve(size_t(frames) * size_t(channels));
  for (uint32_t i = 0; i < frames; ++i) {
    // One value per frame is repeated on each channel, so both sides of a stereo tone are
    // identical.
    int16_t v = int16_t(std::lround(amplitude * std::sin(2 * M_PI * hz * i / rate)));
    for (int c = 0; c < channels; ++c) s.push_back(v);
  }
  return s;
}

}  // namespace Fixtures
