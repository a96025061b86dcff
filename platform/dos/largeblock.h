// Memory that a program keeps for a large buffer, as it would allocate DOS
// memory for it: zeroed, and, where the host has them, on its large pages,
// which take fewer faults to touch and fewer address-translation entries.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dos {

class LargeBlock {
 public:
  // Throws std::bad_alloc when the host has not got the memory.
  explicit LargeBlock(size_t bytes);
  ~LargeBlock();
  LargeBlock(const LargeBlock&) = delete;
  LargeBlock& operator=(const LargeBlock&) = delete;

  uint8_t* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  void* mapped_ = nullptr;
  size_t mappedSize_ = 0;
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace dos
