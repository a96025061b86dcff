// Records of the output file kept in memory: the mixer adds note after note into
// the same records, and a record that stays here is read from the disk at most
// once and written back once, when it leaves or when the file is finished.
//
// The mixer goes through the song from its start once for every key group, so
// of a song longer than the cache the first records stay: a record behind all
// that the cache holds is not kept, and a record before them takes the place
// of the last one.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/dos/largeblock.h"

namespace Songbake {

const int recordSize = 32768;

class RecordCache {
 public:
  // Writes a record's bytes to the file.
  using WriteBack = std::function<void(int64_t record, const uint8_t* bytes)>;

  // At most `capacity` records (at least one).
  explicit RecordCache(size_t capacity);

  // The bytes of record r, or nullptr when they are not here.
  uint8_t* find(int64_t r);

  // Keeps `bytes` as record r; `dirty` when the file does not hold them yet.
  // When the cache is full, the last record leaves first, or r itself when it
  // lies behind them all, each through writeBack when it is dirty.
  void put(int64_t r, const uint8_t* bytes, bool dirty, const WriteBack& writeBack);

  // Hands every dirty record to writeBack, in record order; they stay, clean.
  void flush(const WriteBack& writeBack);

  // Forgets everything, written or not.
  void clear();

  size_t size() const { return records_.size(); }
  bool full() const { return records_.size() >= capacity_; }

 private:
  struct Entry {
    bool dirty = false;
    uint8_t* bytes = nullptr;  // a slot of the store
  };
  size_t capacity_;
  std::map<int64_t, Entry> records_;
  // The records' memory, made at the first record and kept: one block of
  // `capacity_` slots, so that records come and go without memory of their own.
  std::unique_ptr<dos::LargeBlock> store_;
  std::vector<uint8_t*> freeSlots_;
};

}  // namespace Songbake
