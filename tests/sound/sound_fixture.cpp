/*
 * Gives each sound test a fresh module state and builds the wave data it feeds in. SetUp selects
 * the recording output, creates the host window, then copies the probe library to a unique path
 * and loads it, so the sound switch starts on. WaveBuilder appends chunks to a body and Bytes puts
 * the RIFF header in front; WaveModule wraps such bytes as resources that load_wave can find by
 * id. TearDown shuts the output down before it unloads the modules.
 */
#include "tests/sound/sound_fixture.h"

#include <unistd.h>

#include <filesystem>

#include "platform/program_file.h"
#include "platform/top_level_windows.h"

namespace {

// Lowest byte first, as RIFF requires: 22050 is 0x5622 and is stored as 22 56 00 00.
void Put32(std::vector<uint8_t>* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>* out, uint16_t v) {
  out->push_back(static_cast<uint8_t>(v));
  out->push_back(static_cast<uint8_t>(v >> 8));
}

}  // namespace

WaveBuilder& WaveBuilder::PcmFormat(uint16_t channels, uint32_t rate, uint16_t bits,
                                    bool with_extra_size) {
  std::vector<uint8_t> f;
  // Bytes per sample frame: 1 channel at 16 bits gives 2, and so 44100 bytes per second at a rate
  // of 22050.
  const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
  Put16(&f, 1);
  Put16(&f, channels);
  Put32(&f, rate);
  Put32(&f, rate * align);
  Put16(&f, align);
  Put16(&f, bits);
  if (with_extra_size) Put16(&f, 0);
  return Chunk("fmt ", f);
}

WaveBuilder& WaveBuilder::Chunk(const char* id, std::vector<uint8_t> body) {
  // Copies exactly four characters, so the id needs at least that many; hence the trailing space
  // in "fmt ".
  body_.insert(body_.end(), id, id + 4);
  Put32(&body_, static_cast<uint32_t>(body.size()));
  body_.insert(body_.end(), body.begin(), body.end());
  // RIFF chunks start at even offsets. The pad byte is not counted in the size field: a body of 3
  // bytes declares 3 and takes up 4.
  if (body.size() % 2) body_.push_back(0);
  return *this;
}

WaveBuilder& WaveBuilder::Data(uint32_t count) {
  std::vector<uint8_t> samples(count);
  // The ramp wraps at 256, so sample 37 (259) is stored as 3.
  for (uint32_t i = 0; i < count; ++i) samples[i] = static_cast<uint8_t>(i * 7);
  return Chunk("data", samples);
}

WaveBuilder& WaveBuilder::DeclareExtra(int32_t extra) {
  declare_extra_ = extra;
  return *this;
}

WaveBuilder& WaveBuilder::Form(const char* form) {
  form_ = form;
  return *this;
}

std::vector<uint8_t> WaveBuilder::Bytes() const {
  std::vector<uint8_t> file = {'R', 'I', 'F', 'F'};
  // The size covers the form type and the chunks but not the 8 bytes before them. A 16-byte format
  // chunk and 400 data bytes give 4 + 24 + 408 = 436 in a file of 444 bytes. A negative extra
  // declares less than the file holds.
  Put32(&file, static_cast<uint32_t>(static_cast<int32_t>(4 + body_.size()) + declare_extra_));
  file.insert(file.end(), form_.begin(), form_.begin() + 4);
  file.insert(file.end(), body_.begin(), body_.end());
  return file;
}

// A keep beyond the current size lengthens the result with zero bytes instead of cutting it.
std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t keep) {
  bytes.resize(keep);
  return bytes;
}

void SoundTest::SetUp() {
  std::string error;
  ASSERT_TRUE(platform::SelectSoundOutput({.kind = platform::SoundOutputKind::kRecorder}, &error))
      << error;
  platform::ClearSoundOperationFaults();
  platform::SetProgramFilePath("");
  platform::SetPreferredResourceLanguage(platform::LANGUAGE_FRENCH);
  main_window_ = platform::CreateTopLevelWindow(platform::DEFAULT_MAIN_WINDOW_CLASS);

  // A copy of its own: a module loaded from another path starts afresh.
  static int copies = 0;
  // The process id separates test programs running side by side, and the counter separates the
  // tests within one.
  copy_path_ = (std::filesystem::temp_directory_path() /
                ("kestrovan-sound-probe-" + std::to_string(getpid()) + "-" +
                 std::to_string(++copies) + ".so"))
                   .string();
  std::filesystem::copy_file(KESTROVAN_SOUND_PROBE_PATH, copy_path_,
                             std::filesystem::copy_options::overwrite_existing);
  probe_module_ = platform::LoadModule(copy_path_, &error);
  ASSERT_NE(probe_module_, 0u) << error;
  auto entry = reinterpret_cast<SoundProbeEntry>(
      platform::FindModuleSymbol(probe_module_, SOUND_PROBE_SYMBOL));
  ASSERT_NE(entry, nullptr);
  probe_ = entry();
  ASSERT_TRUE(probe_->sound_available());
}

// GoogleTest runs this even when an assertion in SetUp failed, so the probe handle and the path
// may still be unset. The copied file is removed only after its module is unloaded.
void SoundTest::TearDown() {
  platform::ShutdownSoundOutput();
  platform::ClearSoundOperationFaults();
  platform::DestroyTopLevelWindow(main_window_);
  for (platform::ModuleHandle m : resource_modules_) platform::UnloadModule(m);
  if (real_module_) platform::UnloadModule(real_module_);
  if (probe_module_) platform::UnloadModule(probe_module_);
  if (!copy_path_.empty()) std::filesystem::remove(copy_path_);
}

platform::ModuleHandle SoundTest::WaveModule(
    const std::vector<std::pair<uint16_t, std::vector<uint8_t>>>& waves) {
  std::vector<platform::ModuleResource> resources;
  for (const auto& [id, bytes] : waves)
    resources.push_back({.type = platform::RESOURCE_TYPE_WAVE,
                         .name = id,
                         .language = platform::LANGUAGE_FRENCH,
                         .data = bytes});
  resource_modules_.push_back(platform::CreateResourceModule(std::move(resources)));
  return resource_modules_.back();
}

platform::ModuleHandle SoundTest::RealModule() {
  if (real_module_ == 0) {
    std::string error;
    real_module_ = platform::LoadModule(KESTROVAN_MODULE_PATH, &error);
    // ASSERT_NE cannot be used in a function that returns a value. After a failure the handle
    // stays 0, so the next call tries the load again.
    EXPECT_NE(real_module_, 0u) << error;
  }
  return real_module_;
}

SoundDevice SoundTest::OpenDevice() {
  SoundDevice device = 0;
  EXPECT_TRUE(Sound().create_sound_device(Sound().find_host_window(), &device));
  return device;
}
