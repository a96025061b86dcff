#include "songbake/recordcache.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Songbake {

RecordCache::RecordCache(size_t capacity) : capacity_(std::max<size_t>(capacity, 1)) {}

uint8_t* RecordCache::find(int64_t r) {
  auto it = index_.find(r);
  if (it == index_.end()) return nullptr;
  recent_.splice(recent_.begin(), recent_, it->second);
  return it->second->bytes->data();
}

void RecordCache::put(int64_t r, const uint8_t* bytes, bool dirty, const WriteBack& writeBack) {
  auto it = index_.find(r);
  if (it != index_.end()) {
    recent_.splice(recent_.begin(), recent_, it->second);
  } else if (index_.size() < capacity_) {
    recent_.push_front(Entry{r, false, std::make_unique<std::array<uint8_t, recordSize>>()});
    index_[r] = recent_.begin();
  } else {
    // The least recent entry leaves and its buffer takes the new record.
    Entry& last = recent_.back();
    if (last.dirty) writeBack(last.record, last.bytes->data());
    index_.erase(last.record);
    last.record = r;
    recent_.splice(recent_.begin(), recent_, std::prev(recent_.end()));
    index_[r] = recent_.begin();
  }
  Entry& e = recent_.front();
  if (e.bytes->data() != bytes) std::memcpy(e.bytes->data(), bytes, recordSize);
  e.dirty = dirty;
}

void RecordCache::flush(const WriteBack& writeBack) {
  std::vector<Entry*> dirty;
  for (Entry& e : recent_)
    if (e.dirty) dirty.push_back(&e);
  std::sort(dirty.begin(), dirty.end(), [](const Entry* a, const Entry* b) { return a->record < b->record; });
  for (Entry* e : dirty) {
    writeBack(e->record, e->bytes->data());
    e->dirty = false;
  }
}

void RecordCache::clear() {
  recent_.clear();
  index_.clear();
}

}  // namespace Songbake
