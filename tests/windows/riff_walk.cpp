// Walks RIFF files with the platform's reader and prints what it finds, so
// that the Linux reader and the Windows one (the multimedia file calls over
// memory) can be compared line by line:
//
//   kestrovan-riff-walk MODULE        (Linux)
//   wine kestrovan-riff-walk.exe MODULE
//
// First every WAVE resource of the module (format, data size, a checksum of
// the data, where each chunk lies), then made-up files at the edges: a
// RIFF chunk declaring more than is held, a chunk cut short, a pad byte
// after an odd chunk, a wrong form type, a header cut short, reads past a
// chunk's end.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/module_loader.h"
#include "platform/resources.h"
#include "platform/riff_reader.h"
#include "platform/wave_format.h"

namespace {

using platform::FourCC;

void Put32(std::vector<uint8_t>* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void Chunk(std::vector<uint8_t>* out, const char (&id)[5], uint32_t declared,
           std::vector<uint8_t> body) {
  Put32(out, FourCC(id));
  Put32(out, declared);
  out->insert(out->end(), body.begin(), body.end());
}

// The walk LoadWave makes: RIFF WAVE, "fmt ", its first bytes, ascend, "data".
void Walk(const std::string& name, std::span<const uint8_t> bytes) {
  platform::RiffReader reader(bytes);
  platform::RiffChunk riff, fmt, data;
  std::printf("%s: %zu bytes\n", name.c_str(), bytes.size());
  if (!reader.DescendRiff(&riff, FourCC("WAVE"))) {
    std::printf("  no RIFF WAVE\n");
    return;
  }
  std::printf("  RIFF size %u data %u end %u at %u\n", riff.size, riff.data_offset, riff.end_offset,
              reader.Position());
  if (!reader.DescendChunk(&fmt, riff, FourCC("fmt "))) {
    std::printf("  no fmt\n");
    return;
  }
  uint8_t format_bytes[platform::WAVE_FORMAT_BYTES] = {};
  const uint32_t wanted = std::min<uint32_t>(fmt.size, sizeof format_bytes);
  const bool read = reader.Read(fmt, format_bytes, wanted);
  const bool read_past = reader.Read(fmt, format_bytes, fmt.size + 1);
  const platform::WaveFormat f = platform::ReadWaveFormat(format_bytes);
  std::printf(
      "  fmt size %u data %u end %u read %d past %d remaining %u: tag %u ch %u rate %u bits %u "
      "align %u\n",
      fmt.size, fmt.data_offset, fmt.end_offset, read, read_past, reader.Remaining(fmt),
      f.format_tag, f.channels, f.samples_per_second, f.bits_per_sample, f.block_align);
  reader.Ascend(fmt);
  std::printf("  ascended to %u\n", reader.Position());
  if (!reader.DescendChunk(&data, riff, FourCC("data"))) {
    std::printf("  no data\n");
    return;
  }
  std::vector<uint8_t> samples(data.size);
  const bool whole = reader.Read(data, samples.data(), data.size);
  uint32_t sum = 0;
  for (uint8_t b : samples) sum = sum * 31 + b;
  std::printf("  data size %u at %u end %u read %d sum %08" PRIx32 "\n", data.size,
              data.data_offset, data.end_offset, whole, sum);
  reader.Ascend(data);
  std::printf("  ascended to %u\n", reader.Position());
}

std::vector<uint8_t> Wave(uint32_t riff_extra, uint32_t fmt_declared, uint32_t data_declared,
                          size_t data_held, bool odd_list) {
  std::vector<uint8_t> body;
  Put32(&body, FourCC("WAVE"));
  Chunk(&body, "fmt ", fmt_declared, {1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0, 2, 0, 16, 0});
  if (odd_list) {
    Chunk(&body, "LIST", 5, {'I', 'N', 'F', 'O', 'x'});
    body.push_back(0);  // pad byte
  }
  Chunk(&body, "data", data_declared, std::vector<uint8_t>(data_held, 0x5A));
  std::vector<uint8_t> file;
  Chunk(&file, "RIFF", static_cast<uint32_t>(body.size()) + riff_extra, body);
  return file;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kestrovan-riff-walk MODULE\n");
    return 2;
  }
  std::string error;
  const platform::ModuleHandle module = platform::LoadModule(argv[1], &error);
  if (module == 0) {
    std::fprintf(stderr, "kestrovan-riff-walk: %s\n", error.c_str());
    return 1;
  }
  std::vector<const platform::ModuleResource*> waves;
  for (const platform::ModuleResource& r : platform::ListModuleResources(module)) {
    if (platform::SameResourceKey(r.type, platform::RESOURCE_TYPE_WAVE)) waves.push_back(&r);
  }
  // The resource directory of a DLL is sorted; the script's order is not kept.
  std::sort(waves.begin(), waves.end(),
            [](const auto* a, const auto* b) { return a->name.number < b->name.number; });
  for (const platform::ModuleResource* r : waves) {
    Walk("WAVE " + r->name.ToString() + " language " + std::to_string(r->language), r->data);
    const platform::ModuleResource* found =
        platform::FindModuleResource(module, platform::RESOURCE_TYPE_WAVE, r->name);
    std::printf("  found by number: %d\n", found != nullptr && found->data == r->data);
  }

  Walk("plain", Wave(0, 16, 8, 8, false));
  Walk("RIFF declares 92 more", Wave(92, 16, 8, 8, false));
  Walk("odd LIST with pad", Wave(0, 16, 8, 8, true));
  Walk("data cut short", Wave(0, 16, 100, 8, false));
  Walk("fmt cut short", Wave(0, 400, 8, 8, false));
  auto wrong_form = Wave(0, 16, 8, 8, false);
  wrong_form[8] = 'A';
  Walk("wrong form", wrong_form);
  auto cut = Wave(0, 16, 8, 8, false);
  cut.resize(10);
  Walk("header cut short", cut);
  Walk("empty", {});
  std::vector<uint8_t> two;
  std::vector<uint8_t> junk;
  Chunk(&two, "JUNK", 3, {1, 2, 3});
  two.push_back(0);
  const auto second = Wave(0, 16, 8, 8, false);
  two.insert(two.end(), second.begin(), second.end());
  Walk("RIFF after a junk chunk", two);
  platform::UnloadModule(module);
  return 0;
}
