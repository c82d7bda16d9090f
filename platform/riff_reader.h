// Reading RIFF files held in memory, in the manner of the multimedia file
// calls: descend into a chunk, read from it, ascend out of it.
//
// Tolerant of a top-level RIFF chunk that declares more bytes than are held
// (it ends where the bytes end; the callout waves declare 92 bytes more than
// they hold). Strict about every chunk inside it: a chunk whose declared size
// runs past its parent's end or past the bytes held is cut short, and
// descending into it fails. Reads never cross the chunk's end.
#pragma once

#include <cstdint>
#include <span>

namespace platform {

// "fmt " -> the little-endian four-character code.
constexpr uint32_t FourCC(const char (&code)[5]) {
  return static_cast<uint32_t>(static_cast<uint8_t>(code[0])) |
         static_cast<uint32_t>(static_cast<uint8_t>(code[1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(code[2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(code[3])) << 24;
}

struct RiffChunk {
  uint32_t id = 0;
  uint32_t size = 0;         // as declared
  uint32_t form_type = 0;    // for RIFF and LIST chunks
  uint32_t data_offset = 0;  // first byte after the header (and form type)
  uint32_t end_offset = 0;   // one past its last byte held
};

class RiffReader {
 public:
  explicit RiffReader(std::span<const uint8_t> bytes);

  // From the current position, finds the next RIFF chunk of that form type
  // and moves to its first sub-chunk.
  bool DescendRiff(RiffChunk* chunk, uint32_t form_type);

  // From the current position inside `parent`, finds the next chunk with
  // that id and moves to its data. Fails at the end of the parent, or at a
  // chunk (wanted or not) that is cut short.
  bool DescendChunk(RiffChunk* chunk, const RiffChunk& parent, uint32_t id);

  // Copies `count` bytes of `chunk` from the current position; false, copying
  // nothing, when the chunk holds fewer bytes from here.
  bool Read(const RiffChunk& chunk, void* out, uint32_t count);

  // Bytes of `chunk` left from the current position.
  uint32_t Remaining(const RiffChunk& chunk) const;

  // Moves past the end of the chunk (and its pad byte, if held).
  void Ascend(const RiffChunk& chunk);

  uint32_t Position() const { return position_; }

 private:
  std::span<const uint8_t> bytes_;
  uint32_t position_ = 0;

  uint32_t Read32At(uint32_t offset) const;
};

}  // namespace platform
