/*
 * Keeps a spectrum in an XMS block and works on it through two windows in program memory, window 0
 * below window 1. putMiss and getMiss serve points outside both: scattered access moves a single
 * point directly, other modes move or extend a window. A changed window is marked dirty and
 * written back before it is moved. allocSpectrum has to succeed first, and a failed move is only
 * recorded in transferFailed_.
 */
#include "spectrum/store/spectrumstore.h"

#include <algorithm>

#include "spectrum/exitcleanup/exitcleanup.h"

namespace SpectrumStore {

namespace {

const int32_t pointSize = int32_t(sizeof(SpectrumPoint));

}  // namespace

// The added kilobyte covers the remainder lost in the division; an exact multiple gets one to
// spare.
int64_t storeKilobytes(int64_t points) { return points * pointSize / 1024 + 1; }

int xmsShortage(int64_t points) {
  using namespace XmsDriver;
  if (!xmsPresent) return 16;
  const int64_t need = storeKilobytes(points);
  xmsTotalFree();
  if (xmsResult < need) return 17;
  xmsLargestFree();
  // Free memory may be split up, so the total can suffice while no single block does.
  if (xmsResult < need) return 18;
  return 0;
}

bool Store::allocSpectrum(int32_t points) {
  points_ = points;
  // The size is cut to 16 bits, so the kilobyte count must not exceed 65535.
  ExitCleanup::xmsBlockHandle = XmsDriver::xmsAllocate(uint16_t(storeKilobytes(points)));
  if (XmsDriver::xmsResult != 1) return false;
  const int32_t half = points / 2;
  windows_[0].dirty = false;
  // The ranges are set without loading anything, so points have to be put before they are read.
  windows_[0].first = 0;
  windows_[0].last = std::min(windowPoints - 1, half - 1);
  windows_[1].dirty = false;
  windows_[1].first = half;
  windows_[1].last = std::min(half + windowPoints - 1, points - 1);
  lastWindow_ = 0;
  transferFailed_ = false;
  ExitCleanup::xmsBlockAllocated = true;
  return true;
}

void Store::freeSpectrum() {
  XmsDriver::xmsFree(ExitCleanup::xmsBlockHandle);
  ExitCleanup::xmsBlockAllocated = false;
}

void Store::transfer(bool toXms, void* memory, int32_t firstIndex, int32_t count) {
  // A fresh record clears the fields of the opposite direction, which the branches below do not
  // set.
  move_ = XmsDriver::XmsMoveRecord();
  move_.length = uint32_t(count) * pointSize;
  const uint32_t offset = uint32_t(firstIndex) * pointSize;
  if (toXms) {
    move_.srcAddress = memory;
    move_.dstHandle = ExitCleanup::xmsBlockHandle;
    move_.dstOffset = offset;
  } else {
    move_.srcHandle = ExitCleanup::xmsBlockHandle;
    move_.srcOffset = offset;
    move_.dstAddress = memory;
  }
  XmsDriver::xmsMove(move_);
  // The flag stays set through later successful moves until the next allocSpectrum.
  if (XmsDriver::xmsResult != 1) transferFailed_ = true;
}

void Store::load(int w, int32_t from, int32_t to) {
  SpectrumWindow& win = windows_[w];
  transfer(false, &win.slots[from - win.first], from, to - from + 1);
}

void Store::writeBack(int w) {
  SpectrumWindow& win = windows_[w];
  transfer(true, win.slots, win.first, win.last - win.first + 1);
}

// Puts index at the window's start when ascending, otherwise at its end, and stretches the window
// towards its neighbour or the spectrum's edge without overlap. The far end is then cut to
// windowPoints. If that were 100 and window 1 began at 500, ascending index 450 would give 450 to
// 499, and index 200 would give 200 to 299.
void Store::place(int w, int32_t index, AccessMode mode) {
  SpectrumWindow& win = windows_[w];
  if (w == 0) {
    if (mode == ascending) {
      win.first = index;
      win.last = windows_[1].first - 1;
    } else {
      win.last = index;
      win.first = 0;
    }
  } else {
    if (mode == ascending) {
      win.first = index;
      win.last = points_ - 1;
    } else {
      win.last = index;
      win.first = windows_[0].last + 1;
    }
  }
  if (win.last - win.first + 1 > windowPoints) {
    if (mode == ascending) win.last = win.first + windowPoints - 1;
    else win.first = win.last - windowPoints + 1;
  }
}

SpectrumPoint& Store::replace(int w, int32_t index, AccessMode mode, bool forPut) {
  SpectrumWindow& win = windows_[w];
  lastWindow_ = w;
  // This must precede place, because writeBack uses the old range to find where the points belong.
  if (win.dirty) writeBack(w);
  place(w, index, mode);
  load(w, win.first, win.last);
  win.dirty = forPut;
  return win.slots[index - win.first];
}

// Lengthens window 0 upwards and loads only the added points. Those already held stay in their
// slots, so nothing is written back and the dirty flag keeps its value.
SpectrumPoint& Store::extend(int32_t index) {
  SpectrumWindow& win = windows_[0];
  const int32_t oldLast = win.last;
  win.last = windows_[1].first - 1;
  if (win.last - win.first + 1 > windowPoints) win.last = win.first + windowPoints - 1;
  load(0, oldLast + 1, win.last);
  return win.slots[index - win.first];
}

SpectrumPoint& Store::slotForMiss(int32_t index, AccessMode mode, bool forPut) {
  if (index < windows_[0].first) return replace(0, index, mode, forPut);
  if (index > windows_[1].last) return replace(1, index, mode, forPut);
  // In the gap between the windows: a put takes the window not used most
  // recently, a get the nearer one (a tie goes to window 1).
  bool useWindow0 = forPut ? lastWindow_ == 1
                           : index - windows_[0].last < windows_[1].first - index;
  if (!useWindow0) return replace(1, index, mode, forPut);
  lastWindow_ = 0;
  if (index - windows_[0].first < windowPoints) return extend(index);
  return replace(0, index, mode, forPut);
}

void Store::putMiss(int32_t index, const SpectrumPoint& value, AccessMode mode) {
  if (mode == scattered) {
    SpectrumPoint copy = value;
    transfer(true, &copy, index, 1);
    return;
  }
  slotForMiss(index, mode, true) = value;
  // extend leaves the flag alone, so it is set here; lastWindow_ names the window that slotForMiss
  // chose.
  windows_[lastWindow_].dirty = true;
}

void Store::getMiss(int32_t index, SpectrumPoint& value, AccessMode mode) {
  // The point lies in neither window, so the block holds its current value.
  if (mode == scattered) {
    transfer(false, &value, index, 1);
    return;
  }
  value = slotForMiss(index, mode, false);
}

}  // namespace SpectrumStore
