// SpectrumStore: the complex spectrum of one channel, N points of 12 bytes in one
// XMS block, reached through two cache windows of 1572 points each.
//
// Window 0 always lies below window 1 and the two never overlap. Every access
// names how the caller walks the array (the access mode), which decides where a
// window is placed when it must move. Indices run from 0 to N - 1 and are not
// checked.
#pragma once

#include <cstdint>

#include "common/xmsdriver.h"
#include "spectrum/store/real48.h"

namespace SpectrumStore {

const int32_t windowPoints = 1572;

// The longest sound the store takes: N = 2^22 points, the largest block whose
// size in KB one XMS allocation can describe.
const int64_t maxStoreSamples = 4194304;

struct SpectrumPoint {
  Real48 re;
  Real48 im;
};
static_assert(sizeof(SpectrumPoint) == 12);

enum AccessMode : int {
  ascending = 0,   // the next accesses follow this index upward
  descending = 1,  // the next accesses follow this index downward
  scattered = 2,   // no order: a miss moves only this point
};

struct SpectrumWindow {
  bool dirty = false;  // holds points not yet written to XMS
  int32_t first = 0;   // inclusive
  int32_t last = -1;   // inclusive
  SpectrumPoint slots[windowPoints];
};

class Store {
 public:
  // Allocates the block for `points` points (the caller has checked the size)
  // and places the windows at the bottom of each half. False when the driver
  // refuses the block.
  bool allocSpectrum(int32_t points);
  // Frees the block; what the windows hold is not written back.
  void freeSpectrum();

  void putPoint(int32_t index, const SpectrumPoint& value, AccessMode mode) {
    for (int w = 0; w < 2; ++w) {
      SpectrumWindow& win = windows_[w];
      if (index >= win.first && index <= win.last) {
        lastWindow_ = w;
        win.slots[index - win.first] = value;
        win.dirty = true;
        return;
      }
    }
    putMiss(index, value, mode);
  }

  void getPoint(int32_t index, SpectrumPoint& value, AccessMode mode) {
    for (int w = 0; w < 2; ++w) {
      const SpectrumWindow& win = windows_[w];
      if (index >= win.first && index <= win.last) {
        lastWindow_ = w;
        value = win.slots[index - win.first];
        return;
      }
    }
    getMiss(index, value, mode);
  }

  // True once any transfer since allocSpectrum failed, whatever came after it.
  bool transferFailed() const { return transferFailed_; }

  const SpectrumWindow& window(int w) const { return windows_[w]; }
  int lastWindow() const { return lastWindow_; }

 private:
  void putMiss(int32_t index, const SpectrumPoint& value, AccessMode mode);
  void getMiss(int32_t index, SpectrumPoint& value, AccessMode mode);
  void transfer(bool toXms, void* memory, int32_t firstIndex, int32_t count);
  void load(int w, int32_t from, int32_t to);
  void writeBack(int w);
  void place(int w, int32_t index, AccessMode mode);
  // Moves window w around index (writing it back first when dirty); `forPut`
  // leaves it dirty, otherwise clean.
  SpectrumPoint& replace(int w, int32_t index, AccessMode mode, bool forPut);
  // Grows window 0 upward to reach index, loading only the new points.
  SpectrumPoint& extend(int32_t index);
  // The slot for a miss that is not scattered.
  SpectrumPoint& slotForMiss(int32_t index, AccessMode mode, bool forPut);

  SpectrumWindow windows_[2];
  int lastWindow_ = 0;
  int32_t points_ = 0;
  bool transferFailed_ = false;
  XmsDriver::XmsMoveRecord move_;
};

// The store as the transform sees it: points of extended precision, read and
// written in ascending mode.
struct StoreAccess {
  Store& store;
  void get(int32_t index, long double& re, long double& im) {
    SpectrumPoint p;
    store.getPoint(index, p, ascending);
    re = fromReal48(p.re);
    im = fromReal48(p.im);
  }
  void put(int32_t index, long double re, long double im) {
    store.putPoint(index, SpectrumPoint{toReal48(re), toReal48(im)}, ascending);
  }
};

// The kilobytes of XMS that N points take: N x 12 div 1024 + 1.
int64_t storeKilobytes(int64_t points);

// The XMS checks before a store of N points is allocated, with the tools' error
// codes: no driver 16, too little free memory 17, no block large enough 18;
// 0 when the block can be had.
int xmsShortage(int64_t points);

}  // namespace SpectrumStore
