// Test support: a private copy of the probe module per test, the real gauge
// module for its resources, a host window, the recorder as the output, and
// small wave files built to order.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/module_loader.h"
#include "platform/resources.h"
#include "platform/sound_control.h"
#include "tests/sound/sound_probe.h"

// A RIFF WAVE file put together chunk by chunk.
class WaveBuilder {
 public:
  // A PCM format chunk (16 bytes, or 18 with the extra-size field).
  WaveBuilder& PcmFormat(uint16_t channels, uint32_t rate, uint16_t bits,
                         bool with_extra_size = false);
  WaveBuilder& Chunk(const char* id, std::vector<uint8_t> body);
  // `count` bytes of sample data (a ramp, not silence).
  WaveBuilder& Data(uint32_t count);
  // The RIFF size field declares `extra` more bytes than the file holds.
  WaveBuilder& DeclareExtra(int32_t extra);
  // Replaces the form type ("WAVE").
  WaveBuilder& Form(const char* form);
  std::vector<uint8_t> Bytes() const;

 private:
  std::vector<uint8_t> body_;
  int32_t declare_extra_ = 0;
  std::string form_ = "WAVE";
};

std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t keep);

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The sound layer of this test's own module copy.
  const SoundProbe& Sound() const { return *probe_; }

  // A module holding these waves (French), for LoadWave's handle.
  platform::ModuleHandle WaveModule(
      const std::vector<std::pair<uint16_t, std::vector<uint8_t>>>& waves);
  // The real gauge module, loaded once per test for its resources.
  platform::ModuleHandle RealModule();

  // Opens a device owned by the bench's main window through the probe.
  SoundDevice OpenDevice();

  platform::WindowHandle main_window_ = 0;

 private:
  std::string copy_path_;
  platform::ModuleHandle probe_module_ = 0;
  platform::ModuleHandle real_module_ = 0;
  std::vector<platform::ModuleHandle> resource_modules_;
  const SoundProbe* probe_ = nullptr;
};
