// Records of the output file kept in memory: the mixer adds note after note into
// the same records, and a record that stays here is read from the disk at most
// once and written back once, when it leaves or when the file is finished.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <unordered_map>

namespace Songbake {

const int recordSize = 32768;

class RecordCache {
 public:
  // Writes a record's bytes to the file.
  using WriteBack = std::function<void(int64_t record, const uint8_t* bytes)>;

  // At most `capacity` records (at least one).
  explicit RecordCache(size_t capacity);

  // The bytes of record r, or nullptr when they are not here; a hit makes the
  // record the most recent one.
  uint8_t* find(int64_t r);

  // Keeps `bytes` as record r, the most recent one; `dirty` when the file does
  // not hold them yet. When the cache is full, the least recent record leaves
  // first, through writeBack when it is dirty.
  void put(int64_t r, const uint8_t* bytes, bool dirty, const WriteBack& writeBack);

  // Hands every dirty record to writeBack, in record order; they stay, clean.
  void flush(const WriteBack& writeBack);

  // Forgets everything, written or not.
  void clear();

  size_t size() const { return index_.size(); }

 private:
  struct Entry {
    int64_t record = 0;
    bool dirty = false;
    std::unique_ptr<std::array<uint8_t, recordSize>> bytes;
  };
  size_t capacity_;
  std::list<Entry> recent_;  // the most recent first
  std::unordered_map<int64_t, std::list<Entry>::iterator> index_;
};

}  // namespace Songbake
