// RIFF files in memory on Windows, read with the multimedia file calls
// (mmioOpen over a memory buffer, mmioDescend, mmioRead, mmioAscend,
// mmioClose). Each call opens the bytes afresh at the reader's position, so
// the reader holds nothing open between calls.
//
// The system's descent does not look at whether a chunk fits its parent;
// the checks the interface promises (a top-level RIFF chunk may declare more
// than is held; a chunk inside it that runs past its parent or the bytes is
// cut short and refused; reads never cross a chunk's end) are made here.

#include <algorithm>
#include <cstring>

#include "platform/riff_reader.h"

// Windows headers last: their macros (WAVE_FORMAT_PCM) would rename ours.
// clang-format off: windows.h first, as the others need its types.
#include <windows.h>
#include <mmsystem.h>
// clang-format on

namespace platform {
namespace {

// The bytes as a read-only memory file, positioned at `position`; null when
// the system refuses.
HMMIO OpenAt(std::span<const uint8_t> bytes, uint32_t position) {
  if (bytes.empty()) return nullptr;
  MMIOINFO info = {};
  info.fccIOProc = FOURCC_MEM;
  info.pchBuffer = reinterpret_cast<HPSTR>(const_cast<uint8_t*>(bytes.data()));
  info.cchBuffer = static_cast<LONG>(bytes.size());
  HMMIO file = mmioOpenA(nullptr, &info, MMIO_READ);
  if (file != nullptr && mmioSeek(file, static_cast<LONG>(position), SEEK_SET) < 0) {
    mmioClose(file, 0);
    return nullptr;
  }
  return file;
}

bool HasForm(uint32_t id, uint32_t size) {
  return (id == FourCC("RIFF") || id == FourCC("LIST")) && size >= 4;
}

}  // namespace

RiffReader::RiffReader(std::span<const uint8_t> bytes) : bytes_(bytes) {
  // Memory files are addressed with LONG offsets.
  if (bytes_.size() > 0x7FFFFFFF) bytes_ = bytes_.first(0x7FFFFFFF);
}

uint32_t RiffReader::Read32At(uint32_t offset) const {
  uint32_t v = 0;
  if (uint64_t{offset} + 4 <= bytes_.size()) std::memcpy(&v, bytes_.data() + offset, 4);
  return v;
}

bool RiffReader::DescendRiff(RiffChunk* chunk, uint32_t form_type) {
  HMMIO file = OpenAt(bytes_, position_);
  if (file == nullptr) return false;
  MMCKINFO found = {};
  found.fccType = form_type;
  const bool descended = mmioDescend(file, &found, nullptr, MMIO_FINDRIFF) == MMSYSERR_NOERROR;
  mmioClose(file, 0);
  // The form type is part of the chunk: a RIFF chunk of fewer than 4 bytes
  // has none.
  if (!descended || found.cksize < 4 || uint64_t{found.dwDataOffset} + 4 > bytes_.size())
    return false;
  const uint64_t declared_end = uint64_t{found.dwDataOffset} + found.cksize;
  *chunk = RiffChunk{
      .id = FourCC("RIFF"),
      .size = found.cksize,
      .form_type = form_type,
      .data_offset = found.dwDataOffset + 4,
      .end_offset = static_cast<uint32_t>(std::min<uint64_t>(declared_end, bytes_.size()))};
  position_ = chunk->data_offset;
  return true;
}

bool RiffReader::DescendChunk(RiffChunk* chunk, const RiffChunk& parent, uint32_t id) {
  const uint64_t end = std::min<uint64_t>(parent.end_offset, bytes_.size());
  const uint32_t start = std::max(position_, parent.data_offset);
  // Every chunk met on the way must fit inside the parent as held: the
  // system's search would skip over a cut-short one into whatever follows.
  for (uint64_t at = start; at + 8 <= end;) {
    const uint32_t size = Read32At(static_cast<uint32_t>(at + 4));
    const uint64_t data_end = at + 8 + uint64_t{size};
    if (data_end > end) return false;
    if (Read32At(static_cast<uint32_t>(at)) == id) break;
    at = data_end + (size & 1);
  }

  HMMIO file = OpenAt(bytes_, start);
  if (file == nullptr) return false;
  const bool form_parent = HasForm(parent.id, parent.size);
  MMCKINFO outer = {};
  outer.ckid = parent.id;
  outer.cksize = parent.size;
  outer.fccType = parent.form_type;
  outer.dwDataOffset = parent.data_offset - (form_parent ? 4 : 0);
  MMCKINFO found = {};
  found.ckid = id;
  const bool descended = mmioDescend(file, &found, &outer, MMIO_FINDCHUNK) == MMSYSERR_NOERROR;
  mmioClose(file, 0);
  if (!descended) return false;
  const uint64_t data_end = uint64_t{found.dwDataOffset} + found.cksize;
  if (data_end > end) return false;  // cut short
  const bool has_form = HasForm(id, found.cksize);
  *chunk = RiffChunk{.id = id,
                     .size = found.cksize,
                     .form_type = has_form ? Read32At(found.dwDataOffset) : 0,
                     .data_offset = found.dwDataOffset + (has_form ? 4 : 0),
                     .end_offset = static_cast<uint32_t>(data_end)};
  position_ = chunk->data_offset;
  return true;
}

uint32_t RiffReader::Remaining(const RiffChunk& chunk) const {
  return position_ < chunk.end_offset ? chunk.end_offset - position_ : 0;
}

bool RiffReader::Read(const RiffChunk& chunk, void* out, uint32_t count) {
  if (position_ < chunk.data_offset || count > Remaining(chunk)) return false;
  if (count == 0) return true;
  HMMIO file = OpenAt(bytes_, position_);
  if (file == nullptr) return false;
  const LONG read = mmioRead(file, static_cast<HPSTR>(out), static_cast<LONG>(count));
  mmioClose(file, 0);
  if (read != static_cast<LONG>(count)) return false;
  position_ += count;
  return true;
}

void RiffReader::Ascend(const RiffChunk& chunk) {
  const bool has_form = HasForm(chunk.id, chunk.size);
  MMCKINFO info = {};
  info.ckid = chunk.id;
  info.cksize = chunk.size;
  info.dwDataOffset = chunk.data_offset - (has_form ? 4 : 0);
  if (HMMIO file = OpenAt(bytes_, position_)) {
    // Moves to the chunk's declared end and its pad byte.
    mmioAscend(file, &info, 0);
    mmioClose(file, 0);
  }
  const uint64_t declared_end = uint64_t{info.dwDataOffset} + chunk.size + (chunk.size & 1);
  position_ = static_cast<uint32_t>(std::min<uint64_t>(declared_end, bytes_.size()));
}

}  // namespace platform
