// The waveform's lines, frame by frame, into the plot's viewport: a pixel per
// channel for the first frame, then for each frame and channel (left first) a
// line from the previous frame's point to its own. The result is pixel for pixel
// that of drawing every line in turn.
//
// A long view puts thousands of frames into one column, where every line is
// vertical. Those lines are kept and painted at once when the frames leave the
// column (or when `flush` is called): going backwards through them, each line
// adds to its channel's covered rows only at the ends (a line starts where the
// channel's previous one ended, so what a channel covers is one run of rows),
// and a pixel takes the colour of the last line that covers it. So a column
// costs a few steps per frame and at most one write per pixel.
#pragma once

#include <vector>

namespace Scopix {

class WaveformLines {
 public:
  // Colours per channel: 4 for the left or only channel, 1 for the right one.
  explicit WaveformLines(int channels);

  // The frame at the view's start: a pixel at (0, row) per channel.
  void firstFrame(const int* rows);
  // The next frame, at column x (never left of the previous frame's), with its
  // viewport row per channel.
  void frame(int x, const int* rows);
  // Paints the kept lines, so that the screen shows every frame given so far.
  void flush();
  // Frames kept, not yet on the screen.
  int kept() const { return int(runRows_.size()) / channels_ - 1; }

 private:
  int channels_;
  int column_ = 0;
  std::vector<int> runRows_;  // the rows of the column's frames, from the one before the run
  std::vector<int> previous_;
};

}  // namespace Scopix
