/*
 * Builds both wave files in memory as RIFF containers. Each file function fills a format body
 * field by field, gets its samples from the synthesis, and hands the bodies with their ids to
 * Riff, which writes them in order behind the WAVE tag and then wraps the result with its total
 * size. Numbers go out low byte first through Bytes.
 */
#include "resources/waves/generator/click_waves.h"

#include "platform/ms_adpcm.h"
#include "resources/waves/generator/adpcm_encoder.h"
#include "resources/waves/generator/click_synthesis.h"

namespace waves {
namespace {

class Bytes {
 public:
  void U16(uint32_t v) {
    out_.push_back(static_cast<uint8_t>(v));
    out_.push_back(static_cast<uint8_t>(v >> 8));
  }
  void U32(uint32_t v) {
    U16(v & 0xFFFF);
    U16(v >> 16);
  }
  void Tag(const char* four) { out_.insert(out_.end(), four, four + 4); }
  void Append(const std::vector<uint8_t>& b) { out_.insert(out_.end(), b.begin(), b.end()); }
  std::vector<uint8_t> Take() { return std::move(out_); }

 private:
  std::vector<uint8_t> out_;
};

void Chunk(Bytes* file, const char* id, const std::vector<uint8_t>& body) {
  file->Tag(id);
  // The size leaves out the padding byte: a 3-byte body is stored as size 3 and takes 4 bytes. The
  // RIFF size does count it.
  file->U32(static_cast<uint32_t>(body.size()));
  file->Append(body);
  if (body.size() % 2) file->Append({0});
}

// RIFF WAVE holding the chunks in order.
std::vector<uint8_t> Riff(const std::vector<std::vector<uint8_t>>& chunks,
                          const std::vector<const char*>& ids) {
  Bytes inner;
  inner.Tag("WAVE");
  for (size_t i = 0; i < chunks.size(); ++i) Chunk(&inner, ids[i], chunks[i]);
  const std::vector<uint8_t> body = inner.Take();
  Bytes file;
  file.Tag("RIFF");
  file.U32(static_cast<uint32_t>(body.size()));
  file.Append(body);
  return file.Take();
}

}  // namespace

std::vector<uint8_t> SwitchClickFile() {
  Bytes format;
  format.U16(1);  // PCM
  format.U16(1);
  format.U32(kClickRate_hz);
  // Bytes per second: 22050 frames of 2 bytes, 44100.
  format.U32(kClickRate_hz * 2);
  format.U16(2);
  format.U16(16);
  Bytes data;
  for (int16_t s : SwitchClick()) data.U16(static_cast<uint16_t>(s));
  return Riff({format.Take(), data.Take()}, {"fmt ", "data"});
}

std::vector<uint8_t> RotaryClickFile() {
  constexpr uint16_t kChannels = 2, kBlockAlign = 1024;
  const uint32_t per_block = platform::AdpcmSamplesPerBlock(kBlockAlign, kChannels);  // 1012
  Bytes format;
  format.U16(2);  // MS-ADPCM
  format.U16(kChannels);
  format.U32(kClickRate_hz);
  // Multiplied before dividing to keep precision: 22050 * 1024 / 1012 gives 22311 bytes per
  // second.
  format.U32(kClickRate_hz * kBlockAlign / per_block);
  format.U16(kBlockAlign);
  format.U16(4);
  format.U16(32);  // extra bytes: samples per block, count, seven pairs
  format.U16(per_block);
  format.U16(7);
  for (const auto& k : platform::kStandardAdpcmCoefficients) {
    format.U16(static_cast<uint16_t>(k.first));
    format.U16(static_cast<uint16_t>(k.second));
  }
  Bytes fact;
  // The true length, since the block is padded to 1012 frames; a reader can drop the 333 silent
  // ones.
  fact.U32(kRotaryClickFrames);
  return Riff({format.Take(), fact.Take(), EncodeMsAdpcm(RotaryClick(), kChannels, kBlockAlign)},
              {"fmt ", "fact", "data"});
}

}  // namespace waves
