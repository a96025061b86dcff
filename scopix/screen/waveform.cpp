#include "scopix/screen/waveform.h"

#include <algorithm>
#include <array>

#include "platform/graphics/graphics.h"

namespace Scopix {

namespace {

const int channelColour[2] = {4, 1};
const int lastRow = 320;  // the viewport's rows are 0..320

struct Rows {
  int low, high;
};

// A run of rows with its ends limited to the viewport; empty when low > high.
Rows visible(int low, int high) { return {std::max(low, 0), std::min(high, lastRow)}; }

}  // namespace

WaveformLines::WaveformLines(int channels) : channels_(channels), previous_(size_t(channels), 0) {}

void WaveformLines::firstFrame(const int* rows) {
  for (int c = 0; c < channels_; ++c) {
    Graphics::putPixel(0, rows[c], channelColour[c]);
    previous_[size_t(c)] = rows[c];
  }
  column_ = 0;
  runRows_.assign(rows, rows + channels_);
}

void WaveformLines::frame(int x, const int* rows) {
  if (x == column_) {
    for (int c = 0; c < channels_; ++c) runRows_.push_back(rows[c]);
  } else {
    flush();
    for (int c = 0; c < channels_; ++c) {
      Graphics::setColour(channelColour[c]);
      Graphics::line(column_, previous_[size_t(c)], x, rows[c]);
    }
    column_ = x;
    runRows_.assign(rows, rows + channels_);
  }
  for (int c = 0; c < channels_; ++c) previous_[size_t(c)] = rows[c];
}

void WaveformLines::flush() {
  const int frames = kept();
  if (frames <= 0) return;
  std::array<bool, lastRow + 1> painted{};
  std::array<Rows, 2> covered{};  // per channel, unlimited: rows covered by later lines
  std::array<bool, 2> any{};
  auto paint = [&](Rows r, int c) {
    for (int y = r.low; y <= r.high; ++y) {
      if (painted[size_t(y)]) continue;
      painted[size_t(y)] = true;
      Graphics::putPixel(column_, y, channelColour[c]);
    }
  };
  for (int k = frames; k >= 1; --k) {
    for (int c = channels_ - 1; c >= 0; --c) {
      const int from = runRows_[size_t((k - 1) * channels_ + c)];
      const int to = runRows_[size_t(k * channels_ + c)];
      const Rows line{std::min(from, to), std::max(from, to)};
      Rows& cover = covered[size_t(c)];
      if (!any[size_t(c)]) {
        any[size_t(c)] = true;
        cover = line;
        paint(visible(line.low, line.high), c);
        continue;
      }
      // The line shares its end row with the later lines of its channel, so
      // it adds rows only below or above what they cover.
      if (line.low < cover.low) paint(visible(line.low, cover.low - 1), c);
      if (line.high > cover.high) paint(visible(cover.high + 1, line.high), c);
      cover.low = std::min(cover.low, line.low);
      cover.high = std::max(cover.high, line.high);
    }
  }
  runRows_.erase(runRows_.begin(), runRows_.end() - channels_);
}

}  // namespace Scopix
