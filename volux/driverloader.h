// DriverLoader: finds a sound driver file and loads its image into the program's
// memory. Images live in a simple heap whose state can be remembered and given
// back, as the callers do around a load.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace DriverLoader {

// A loaded image: its bytes, entered at the first one.
struct DriverImage {
  uint8_t* bytes = nullptr;
  size_t size = 0;
};

// NUL-terminated text of a string.
std::string pasToAsciiz(const std::string& text);

// Where the driver file is: SOUND's DRV directory (joined with one "\" whether
// or not SOUND ends in one) when it is there, else the current directory; empty
// when it is in neither.
std::string findSoundDriver(const std::string& fileName);

// The image of `fileName` (looked for in SOUND\DRV\, then in the current
// directory), or an image with null bytes on any failure.
DriverImage loadSoundDriver(const std::string& fileName, bool sizeQuery);

// The heap state, and giving back every image taken since a remembered state.
size_t heapMark();
void heapRelease(size_t mark);

}  // namespace DriverLoader
