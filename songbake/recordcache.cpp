#include "songbake/recordcache.h"

#include <algorithm>
#include <cstring>

namespace Songbake {

RecordCache::RecordCache(size_t capacity) : capacity_(std::max<size_t>(capacity, 1)) {}

uint8_t* RecordCache::find(int64_t r) {
  auto it = records_.find(r);
  return it == records_.end() ? nullptr : it->second.bytes->data();
}

void RecordCache::put(int64_t r, const uint8_t* bytes, bool dirty, const WriteBack& writeBack) {
  auto it = records_.find(r);
  if (it == records_.end()) {
    std::unique_ptr<std::array<uint8_t, recordSize>> buffer;
    if (records_.size() >= capacity_) {
      auto last = std::prev(records_.end());
      if (last->first < r) {
        if (dirty) writeBack(r, bytes);
        return;
      }
      if (last->second.dirty) writeBack(last->first, last->second.bytes->data());
      buffer = std::move(last->second.bytes);
      records_.erase(last);
    } else {
      buffer = std::make_unique<std::array<uint8_t, recordSize>>();
    }
    it = records_.emplace(r, Entry{false, std::move(buffer)}).first;
  }
  Entry& e = it->second;
  if (e.bytes->data() != bytes) std::memcpy(e.bytes->data(), bytes, recordSize);
  e.dirty = dirty;
}

void RecordCache::flush(const WriteBack& writeBack) {
  for (auto& [r, e] : records_)
    if (e.dirty) {
      writeBack(r, e.bytes->data());
      e.dirty = false;
    }
}

void RecordCache::clear() { records_.clear(); }

}  // namespace Songbake
