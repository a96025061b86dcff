/*
 * Orders records by number in a map whose entries point into one shared block; a pointer from find
 * holds only until its record leaves or clear runs.
 */
#include "songbake/recordcache.h"

#include <algorithm>
#include <cstring>

namespace Songbake {

RecordCache::RecordCache(size_t capacity) : capacity_(std::max<size_t>(capacity, 1)) {}

uint8_t* RecordCache::find(int64_t r) {
  auto it = records_.find(r);
  return it == records_.end() ? nullptr : it->second.bytes;
}

void RecordCache::put(int64_t r, const uint8_t* bytes, bool dirty, const WriteBack& writeBack) {
  auto it = records_.find(r);
  if (it == records_.end()) {
    uint8_t* slot = nullptr;
    if (records_.size() >= capacity_) {
      // There is a last record here because capacity_ is at least 1.
      auto last = std::prev(records_.end());
      if (last->first < r) {
        if (dirty) writeBack(r, bytes);
        return;
      }
      if (last->second.dirty) writeBack(last->first, last->second.bytes);
      slot = last->second.bytes;
      records_.erase(last);
    } else {
      if (!store_) {
        store_ = std::make_unique<dos::LargeBlock>(capacity_ * recordSize);
        // Pushed backwards so that slots go out in address order: capacity 3 pushes offsets 65536,
        // 32768, 0 and pops 0 first.
        for (size_t i = capacity_; i-- > 0;) freeSlots_.push_back(store_->data() + i * recordSize);
      }
      slot = freeSlots_.back();
      freeSlots_.pop_back();
    }
    it = records_.emplace(r, Entry{false, slot}).first;
  }
  Entry& e = it->second;
  // Bytes that find returned may come back here already in place, and memcpy must not get
  // overlapping ranges.
  if (e.bytes != bytes) std::memcpy(e.bytes, bytes, recordSize);
  e.dirty = dirty;
}

void RecordCache::flush(const WriteBack& writeBack) {
  for (auto& [r, e] : records_)
    if (e.dirty) {
      writeBack(r, e.bytes);
      e.dirty = false;
    }
}

void RecordCache::clear() {
  records_.clear();
  // Emptied along with the store, since put refills this list only when there is no block.
  freeSlots_.clear();
  store_.reset();
}

}  // namespace Songbake
