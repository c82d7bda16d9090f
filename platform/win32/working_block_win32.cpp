// The working block on Windows: movable global memory, allocated with
// GlobalAlloc and locked for as long as the block lives.
#include <windows.h>

#include "platform/working_block.h"

namespace platform {

WorkingBlock::WorkingBlock(uint32_t size) : size_(size) {
  memory_ = GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
  if (memory_ != nullptr) data_ = static_cast<uint8_t*>(GlobalLock(memory_));
}

WorkingBlock::~WorkingBlock() {
  if (memory_ == nullptr) return;
  if (data_ != nullptr) GlobalUnlock(memory_);
  GlobalFree(memory_);
}

}  // namespace platform
