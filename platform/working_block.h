// The working block a wave's sample data passes through on its way from the
// resource into a sound buffer. On Windows it is movable global memory
// (GlobalAlloc, locked while the block lives); elsewhere the heap.
#pragma once

#include <cstdint>

namespace platform {

class WorkingBlock {
 public:
  // Empty (null data) when there is no memory for `size` bytes.
  explicit WorkingBlock(uint32_t size);
  ~WorkingBlock();
  WorkingBlock(const WorkingBlock&) = delete;
  WorkingBlock& operator=(const WorkingBlock&) = delete;

  uint8_t* data() const { return data_; }
  uint32_t size() const { return data_ ? size_ : 0; }

 private:
  void* memory_ = nullptr;  // the system's allocation
  uint8_t* data_ = nullptr;
  uint32_t size_ = 0;
};

}  // namespace platform
