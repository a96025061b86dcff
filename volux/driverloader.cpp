#include "volux/driverloader.h"

#include <memory>
#include <new>
#include <vector>

#include "common/dirjoin.h"
#include "platform/dos/dos.h"
#include "platform/dos/file.h"
#include "platform/dos/program.h"
#include "volux/driverbinding.h"

namespace DriverLoader {

namespace {

// The heap of loaded images; a failed allocation returns nothing instead of
// ending the program.
std::vector<std::unique_ptr<uint8_t[]>> heap;

uint8_t* takeHeap(size_t n) {
  uint8_t* p = new (std::nothrow) uint8_t[n];
  if (p) heap.emplace_back(p);
  return p;
}

}  // namespace

std::string findSoundDriver(const std::string& fileName) {
  std::string sound = dos::getEnv("SOUND");
  if (!sound.empty()) {
    std::string path = DirJoin::joinDir(sound, "\\DRV\\" + fileName);
    if (dos::fileExists(path) || dos::dirExists(path)) return path;
  }
  if (dos::fileExists(fileName) || dos::dirExists(fileName)) return fileName;
  return std::string();
}

std::string pasToAsciiz(const std::string& text) { return std::string(text.c_str()); }

size_t heapMark() { return heap.size(); }

void heapRelease(size_t mark) {
  while (heap.size() > mark) heap.pop_back();
}

DriverImage loadSoundDriver(const std::string& fileName, bool sizeQuery) {
  DriverImage result;
  std::string path = findSoundDriver(fileName);
  if (path.empty()) return result;
  dos::File file;
  if (file.open(path, dos::File::ReadOnly) != dos::errNone) return result;
  int64_t length = file.size();
  if (length < 0) return result;
  size_t size = size_t(length) & 0xFFFF;  // drivers are smaller than 64 KB
  size_t mark = heapMark();
  bool again = true;
  while (again) {
    again = false;
    heapRelease(mark);
    dos::check(file.seek(0));
    result = DriverImage();
    // The image is entered at its first byte, so it starts on a paragraph.
    uint8_t* raw = takeHeap(size + 15);
    if (!raw) break;
    uint8_t* image = raw + (16 - reinterpret_cast<uintptr_t>(raw) % 16) % 16;
    size_t got = 0;
    if (file.read(image, size, got) != dos::errNone || got < size) break;
    result = DriverImage{image, size};
    if (sizeQuery) {
      std::string upper = dos::upperCase(fileName);
      uint16_t newSize = 0;
      uint16_t answer = 1;
      if (upper == "CT-VOICE.DRV") {
        DriverBinding::ctVoiceEntry = result;
        answer = DriverBinding::voice1D(6, &newSize);
      } else if (upper == "CTVDSK.DRV") {
        DriverBinding::ctvdskEntry = result;
        answer = DriverBinding::disk1B(6, &newSize);
      }
      if (upper == "CT-VOICE.DRV" || upper == "CTVDSK.DRV") {
        result = DriverImage();
        if (answer == 0) {
          size = newSize;
          sizeQuery = false;
          again = true;
        }
      }
    }
  }
  file.close();
  return result;
}

}  // namespace DriverLoader
