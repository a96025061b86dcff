// The view: which stretch of the WAV data Scopix shows. It is kept twice, as the
// position options of the current unit and as the data byte range; every command
// computes new byte positions, writes them back into the options and derives the
// byte range from them again, so every view passes the same alignment and
// clamping rules.
//
// The commands change the view state only; false means the command is refused
// (the caller beeps and the view stays as it was). A caller redraws after true.
#pragma once

#include <cstdint>

namespace Scopix {

// The data byte range from the position options and the input file's size.
void computeViewRange();

// The byte range into the position options of the current unit mode.
void writeBackView();

bool goHome();
bool goEnd();
bool scrollRightHalf();
bool scrollLeftHalf();
bool pageLeft();
bool pageRight();
bool zoomIn();
bool zoomOut();
bool verticalZoomIn();
bool verticalZoomOut();

// A view of the same width centred on a frame number (sample unit) or on a time in
// milliseconds (millisecond unit), clamped to the data; the byte range follows.
void centreViewOnSample(int32_t frame);
void centreViewOnTime(long double ms);

}  // namespace Scopix
