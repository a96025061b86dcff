/*
 * Compares the text screen with a copy kept from the previous call, unless two change counters
 * show that nothing was written or noted since.
 */
#include "platform/machine/screenwatch.h"

#include <cstring>

#include "platform/machine/bios.h"

namespace machine {

bool ScreenWatch::changed() {
  MachineState& s = state();
  if (valid_ && s.videoWrites == writes_ && s.screenChanges == changes_) return false;
  // A moved screenChanges is a change by itself; a moved videoWrites only leads to the comparison
  // below.
  bool differs = !valid_ || s.screenChanges != changes_;
  writes_ = s.videoWrites;
  changes_ = s.screenChanges;
  uint16_t cursor = peekBiosWord(biosCursorPos);
  uint16_t shape = cursorShape();
  uint8_t mode = peekBios(biosVideoMode);
  if (cursor != cursor_ || shape != shape_ || mode != mode_ ||
      std::memcmp(cells_.data(), s.video, cells_.size()) != 0)
    differs = true;
  cursor_ = cursor;
  shape_ = shape;
  mode_ = mode;
  std::memcpy(cells_.data(), s.video, cells_.size());
  valid_ = true;
  return differs;
}

}  // namespace machine
