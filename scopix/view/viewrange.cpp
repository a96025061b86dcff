/*
 * Computes which bytes of the sound data are on view and carries out the scroll and zoom commands.
 * A command works out a new start and end and passes them to `settle`, which stores them as
 * position options and derives the byte range anew. The two centring functions set the options
 * themselves. `view.viewEnd` is the offset of the last frame drawn, so a width of 0 still means
 * one frame.
 */
#include "scopix/view/viewrange.h"

#include <algorithm>
#include <cmath>

#include "scopix/bytefile/bytefile.h"
#include "scopix/state/scopixstate.h"

namespace Scopix {

namespace {

int64_t alignDown(int64_t x) {
  int bb = blockBytes();
  while (x % bb != 0) --x;
  return x;
}

int64_t alignUp(int64_t x) {
  int bb = blockBytes();
  while (x % bb != 0) ++x;
  return x;
}

// One end of the view from its frame option, its time option, or (neither given)
// the default end; `roundTime` rounds the time's byte position instead of cutting it.
int32_t viewPosition(int32_t frame, long double ms, bool roundTime, int64_t whenNotGiven) {
  const int64_t size = view.dataSize;
  // A frame number takes precedence over a time, which is why code that sets one kind resets the
  // other to -1.
  if (frame != -1) {
    int64_t p = int64_t(frame) * blockBytes();
    // An end beyond the data falls back to the last frame boundary: with 10 data bytes and 4-byte
    // frames that is 8.
    return int32_t(p > size ? alignDown(size) : p);
  }
  if (ms < 0) return int32_t(whenNotGiven);
  long double b = program.byteRate * ms / 1000;
  if (b > size) return int32_t(alignDown(size));
  int64_t p = alignUp(int64_t(roundTime ? std::nearbyint(b) : std::trunc(b)));
  // Rounding up to a whole frame can overshoot the data even when `b` did not: with 10 bytes and
  // 4-byte frames, 9 becomes 12 and is cut back to 8.
  return int32_t(p > size ? alignDown(size) : p);
}

int32_t width() { return view.viewEnd - view.viewStart; }

// The new byte range into the options, and the view derived from them.
bool settle(int64_t start, int64_t end) {
  view.viewStart = int32_t(start);
  view.viewEnd = int32_t(end);
  // Must run before `computeViewRange`, which reads the options and would otherwise restore the
  // old view.
  writeBackView();
  computeViewRange();
  return true;
}

}  // namespace

void computeViewRange() {
  view.dataSize = ByteFile::inputSize() - wavHeaderBytes;
  view.viewStart = viewPosition(program.startSample, program.startTime, false, 0);
  view.viewEnd = viewPosition(program.endSample, program.endTime, true, alignDown(view.dataSize));
  // Keeps the end and makes the view one frame wide. If the end is 0 the start becomes negative,
  // which `writeRangeToTempWav` allows for.
  if (view.viewStart >= view.viewEnd) view.viewStart = view.viewEnd - blockBytes();
}

void writeBackView() {
  ProgramState& p = program;
  if (p.unitMode == UnitMode::samples) {
    // Integer division drops a partial frame, so positions that are not aligned move down to a
    // frame start.
    p.startSample = view.viewStart / blockBytes();
    p.endSample = view.viewEnd / blockBytes();
    p.startTime = p.endTime = -1.0L;
  } else {
    p.startTime = (long double)view.viewStart * 1000 / p.byteRate;
    p.endTime = (long double)view.viewEnd * 1000 / p.byteRate;
    p.startSample = p.endSample = -1;
  }
}

bool goHome() { return settle(0, width()); }

bool goEnd() {
  // In the sample unit this lands on the last frame: with 4000 bytes and 4-byte frames, 3997 / 4
  // is frame 999, at offset 3996.
  int64_t end = int64_t(view.dataSize) - blockBytes() + 1;
  return settle(std::max<int64_t>(end - width(), 0), end);
}

bool scrollRightHalf() {
  int64_t w = width();
  // Too little data for half a width jumps to the end instead, and the command is refused once the
  // view has reached it.
  if (view.viewEnd + w / 2 > view.dataSize) return view.viewEnd < view.dataSize && goEnd();
  int64_t s = (w + blockBytes()) / 2;
  return settle(view.viewStart + s, view.viewEnd + s);
}

namespace {

// Moves the view left by `step`, first right far enough that it stops at 0.
bool moveLeft(int64_t step) {
  if (view.viewStart <= 0) return false;
  int64_t start = view.viewStart, end = view.viewEnd;
  // Moving both ends right first keeps the width. For a view of 100..500 and step 200 they become
  // 200..600, and the result is 0..400.
  if (start < step) {
    end += step - start;
    start = step;
  }
  return settle(start - step, end - step);
}

}  // namespace

bool scrollLeftHalf() { return moveLeft((int64_t(width()) + blockBytes()) / 2); }

bool pageLeft() { return moveLeft(int64_t(width()) + blockBytes()); }

bool pageRight() {
  int64_t w = width();
  if (view.viewEnd + w > view.dataSize) return false;
  // One frame more than the width, because the frame at `viewEnd` is already on screen and the
  // next page starts after it.
  int64_t s = w + blockBytes();
  return settle(view.viewStart + s, view.viewEnd + s);
}

bool zoomIn() {
  bool useMarks = view.markEnd > 0;
  // With an end mark set, the marked range becomes the view; otherwise the left half of the
  // current view does. An end mark at or before the start mark gives no positive width, so the
  // command is refused and the marks stay.
  int64_t s = useMarks ? int64_t(view.markEnd) - view.markStart : width() / 2;
  if (s <= 0) return false;
  int64_t start = useMarks ? view.markStart : view.viewStart;
  if (useMarks) view.markStart = view.markEnd = -1;
  return settle(start, start + s);
}

bool zoomOut() {
  if (view.viewEnd >= view.dataSize) return false;
  // The minimum of 2 lets a view of width 0 grow. An end past the data is cut back when `settle`
  // derives the range.
  int64_t s = std::max<int64_t>(2 * int64_t(width()), 2);
  return settle(view.viewStart, view.viewStart + s);
}

bool verticalZoomIn() {
  if (view.verticalZoom >= 128) return false;
  view.verticalZoom *= 2;
  return true;
}

bool verticalZoomOut() {
  if (view.verticalZoom <= 1) return false;
  view.verticalZoom /= 2;
  return true;
}

void centreViewOnSample(int32_t frame) {
  const int bb = blockBytes();
  const int64_t w = width() / bb, h = width() / (2 * bb), last = view.dataSize / bb;
  int64_t start = int64_t(frame) - h, end = start + w;
  if (start < 0) {
    start = 0;
    end = w;
  }
  if (end > last) {
    // Shifts the view left by the excess to keep its width. With 1000 frames, a width of 100 and
    // frame 980, 930..1030 becomes 900..1000.
    start = std::max<int64_t>(start - (end - last), 0);
    end = last;
  }
  program.startSample = int32_t(start);
  program.endSample = int32_t(end);
  program.startTime = program.endTime = -1.0L;
  computeViewRange();
}

void centreViewOnTime(long double ms) {
  ProgramState& p = program;
  const long double w = width();
  // Half the width in milliseconds: `w` is in bytes, so the factor is 500 where a full width takes
  // 1000.
  long double start = ms - w * 500 / p.byteRate;
  long double end = start + w * 1000 / p.byteRate;
  if (start < 0) {
    end -= start;
    start = 0;
  }
  const long double d = (long double)view.dataSize * 1000 / p.byteRate;
  if (end > d) {
    start = std::max(start - (end - d), 0.0L);
    end = d;
  }
  p.startTime = start;
  p.endTime = end;
  p.startSample = p.endSample = -1;
  computeViewRange();
}

}  // namespace Scopix
