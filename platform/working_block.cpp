/*
 * Holds the block in one heap array; a failed allocation leaves data_ null, which delete[]
 * accepts.
 */
#include "platform/working_block.h"

#include <new>

namespace platform {

WorkingBlock::WorkingBlock(uint32_t size) : size_(size) {
  data_ = new (std::nothrow) uint8_t[size];
  memory_ = data_;
}

WorkingBlock::~WorkingBlock() { delete[] data_; }

}  // namespace platform
