/*
 * Walks the chunks of a RIFF file in memory with a single position that every call shares.
 * Descending moves it to a chunk's data, reading advances it, and ascending moves it behind the
 * chunk. A caller must therefore ascend out of one chunk before searching for its sibling, or data
 * would be taken for chunk headers. The bytes are not copied and must outlive the reader.
 */
#include "platform/riff_reader.h"

#include <algorithm>
#include <cstring>

namespace platform {

RiffReader::RiffReader(std::span<const uint8_t> bytes) : bytes_(bytes) {
  // Offsets are 32-bit, as in a RIFF file; anything beyond is not looked at.
  if (bytes_.size() > UINT32_MAX) bytes_ = bytes_.first(UINT32_MAX);
}

// Does no bounds check: callers make sure that four bytes are held at `offset`. The copy also
// allows unaligned offsets.
uint32_t RiffReader::Read32At(uint32_t offset) const {
  uint32_t v;
  std::memcpy(&v, bytes_.data() + offset, 4);  // little-endian host, as the file
  return v;
}

bool RiffReader::DescendRiff(RiffChunk* chunk, uint32_t form_type) {
  const uint64_t held = bytes_.size();
  for (uint64_t at = position_; at + 12 <= held;) {
    const uint32_t id = Read32At(static_cast<uint32_t>(at));
    const uint32_t size = Read32At(static_cast<uint32_t>(at + 4));
    // 64-bit sums keep a declared size near UINT32_MAX from wrapping back into the file.
    const uint64_t declared_end = at + 8 + uint64_t{size};
    if (id == FourCC("RIFF") && size >= 4 && Read32At(static_cast<uint32_t>(at + 8)) == form_type) {
      *chunk = RiffChunk{.id = id,
                         .size = size,
                         .form_type = form_type,
                         .data_offset = static_cast<uint32_t>(at + 12),
                         .end_offset = static_cast<uint32_t>(std::min(declared_end, held))};
      position_ = chunk->data_offset;
      return true;
    }
    // Chunks are padded to even length and the size leaves the pad byte out: size 5 at offset 0
    // puts the next header at 14.
    at = declared_end + (size & 1);
  }
  return false;
}

bool RiffReader::DescendChunk(RiffChunk* chunk, const RiffChunk& parent, uint32_t id) {
  const uint64_t end = std::min<uint64_t>(parent.end_offset, bytes_.size());
  for (uint64_t at = std::max(position_, parent.data_offset); at + 8 <= end;) {
    const uint32_t found_id = Read32At(static_cast<uint32_t>(at));
    const uint32_t size = Read32At(static_cast<uint32_t>(at + 4));
    const uint64_t data_end = at + 8 + uint64_t{size};
    if (data_end > end) return false;  // cut short
    if (found_id == id) {
      const bool has_form = (id == FourCC("RIFF") || id == FourCC("LIST")) && size >= 4;
      *chunk = RiffChunk{.id = id,
                         .size = size,
                         .form_type = has_form ? Read32At(static_cast<uint32_t>(at + 8)) : 0,
                         .data_offset = static_cast<uint32_t>(at + 8 + (has_form ? 4 : 0)),
                         .end_offset = static_cast<uint32_t>(data_end)};
      position_ = chunk->data_offset;
      return true;
    }
    at = data_end + (size & 1);
  }
  return false;
}

uint32_t RiffReader::Remaining(const RiffChunk& chunk) const {
  return position_ < chunk.end_offset ? chunk.end_offset - position_ : 0;
}

bool RiffReader::Read(const RiffChunk& chunk, void* out, uint32_t count) {
  // Remaining does not notice a position before the chunk's data, so that is tested here.
  if (position_ < chunk.data_offset || count > Remaining(chunk)) return false;
  if (count > 0) std::memcpy(out, bytes_.data() + position_, count);
  position_ += count;
  return true;
}

void RiffReader::Ascend(const RiffChunk& chunk) {
  const bool has_form =
      (chunk.id == FourCC("RIFF") || chunk.id == FourCC("LIST")) && chunk.size >= 4;
  // Works from the declared size, as end_offset leaves out the pad byte. A form type counts in the
  // size but lies before data_offset, hence the 4: a RIFF chunk at 0 with size 36 has data_offset
  // 12 and ends at 44.
  const uint64_t declared_end =
      uint64_t{chunk.data_offset} - (has_form ? 4 : 0) + chunk.size + (chunk.size & 1);
  position_ = static_cast<uint32_t>(std::min<uint64_t>(declared_end, bytes_.size()));
}

}  // namespace platform
