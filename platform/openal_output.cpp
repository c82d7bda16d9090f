// OpenAL Soft as the sound output. One OpenAL device and context serve every
// sound device the module opens (as one sound card mixes all of a program's
// DirectSound objects); each buffer is an OpenAL buffer played by its own
// source. MS-ADPCM goes to OpenAL as it is where AL_SOFT_MSADPCM is there
// and the data is whole blocks, else decoded here to 16-bit PCM.
//
// OpenAL reads its driver choice once per process, at the first device
// open: the chosen driver goes into its environment (ALSOFT_DRIVERS) and,
// for the wave driver, into a configuration file named by ALSOFT_CONF that
// lasts only for that open.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/ms_adpcm.h"
#include "platform/sound_backend.h"

namespace platform::internal {
namespace {

// The driver setting OpenAL was started with in this process, if any.
std::mutex setup_lock;
bool openal_started = false;
SoundOutputChoice openal_choice;

bool SameOpenAlSetup(const SoundOutputChoice& a, const SoundOutputChoice& b) {
  return a.kind == b.kind &&
         (a.kind != SoundOutputKind::kOpenAlWaveFile || a.wave_file == b.wave_file);
}

// OpenAL's configuration reader expands "$NAME" and cuts at '#', and a line
// break would start a new setting: a file name holding those cannot be said
// safely, so it is refused rather than passed on.
bool UsableWaveFileName(const std::string& name, std::string* error) {
  for (char c : name) {
    if (c == '\n' || c == '\r' || c == '#' || c == '$' || c == '\0') {
      if (error)
        *error =
            "wave file name '" + name + "' holds a character OpenAL cannot take (line break, #, $)";
      return false;
    }
  }
  if (name.empty() || name.front() == ' ' || name.back() == ' ') {
    if (error) *error = "wave file name must not be empty or start or end with a space";
    return false;
  }
  return true;
}

void ShutdownAtExit() { ShutdownSoundOutput(); }

class OpenAlBackend final : public SoundBackend {
 public:
  explicit OpenAlBackend(SoundOutputChoice choice)
      : choice_(std::move(choice)), epoch_(std::chrono::steady_clock::now()) {}
  ~OpenAlBackend() override { Close(); }

  bool Open(std::string* error) override {
    if (device_ != nullptr) return true;
    std::string conf_path;
    {
      std::lock_guard<std::mutex> hold(setup_lock);
      if (!openal_started) {
        if (!Configure(&conf_path, error)) return false;
        openal_started = true;
        openal_choice = choice_;
        static std::once_flag at_exit;
        std::call_once(at_exit, [] { std::atexit(ShutdownAtExit); });
      }
    }
    device_ = alcOpenDevice(nullptr);
    if (!conf_path.empty()) std::filesystem::remove(conf_path);
    if (device_ == nullptr) {
      if (error) *error = "OpenAL found no playback device";
      return false;
    }
    context_ = alcCreateContext(device_, nullptr);
    if (context_ == nullptr || !alcMakeContextCurrent(context_)) {
      if (error) *error = "OpenAL could not make a context";
      Close();
      return false;
    }
    msadpcm_ =
        alIsExtensionPresent("AL_SOFT_MSADPCM") && alIsExtensionPresent("AL_SOFT_block_alignment");
    return true;
  }

  bool Upload(BufferState* b) override {
    if (context_ == nullptr) return false;
    alGetError();
    if (b->backend_id[0] == 0) {
      ALuint source = 0, buffer = 0;
      alGenSources(1, &source);
      alGenBuffers(1, &buffer);
      if (alGetError() != AL_NO_ERROR) return false;
      b->backend_id[0] = source;
      b->backend_id[1] = buffer;
      // Not placed in space: heard straight, as a DirectSound buffer is.
      alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
      alSource3f(source, AL_POSITION, 0, 0, 0);
    }
    const ALuint source = b->backend_id[0], buffer = b->backend_id[1];
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    const WaveFormat& f = b->format;
    const ALsizei rate = static_cast<ALsizei>(f.samples_per_second);
    if (f.format_tag == WAVE_FORMAT_PCM) {
      const ALenum format = f.channels == 1
                                ? (f.bits_per_sample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16)
                                : (f.bits_per_sample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16);
      const ALsizei whole = static_cast<ALsizei>(b->frames * f.block_align);
      alBufferData(buffer, format, b->bytes.data(), whole, rate);
    } else if (msadpcm_ && b->bytes.size() % f.block_align == 0) {
      alBufferi(buffer, AL_UNPACK_BLOCK_ALIGNMENT_SOFT,
                static_cast<ALint>(AdpcmSamplesPerBlock(f.block_align, f.channels)));
      alBufferData(buffer,
                   f.channels == 1 ? AL_FORMAT_MONO_MSADPCM_SOFT : AL_FORMAT_STEREO_MSADPCM_SOFT,
                   b->bytes.data(), static_cast<ALsizei>(b->bytes.size()), rate);
    } else {
      const auto pcm = DecodeMsAdpcm(f, b->bytes);
      if (!pcm || pcm->empty()) return false;
      alBufferData(buffer, f.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm->data(),
                   static_cast<ALsizei>(pcm->size() * sizeof(int16_t)), rate);
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    return alGetError() == AL_NO_ERROR;
  }

  bool Start(BufferState* b, uint32_t start_frame, bool loop, uint64_t now_us,
             uint64_t* end_us) override {
    if (context_ == nullptr) return false;
    alGetError();
    const ALuint source = b->backend_id[0];
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
    if (start_frame > 0) alSourcei(source, AL_SAMPLE_OFFSET, static_cast<ALint>(start_frame));
    *end_us =
        loop ? UINT64_MAX
             : now_us + FramesToMicroseconds(b->frames - start_frame, b->format.samples_per_second);
    return alGetError() == AL_NO_ERROR;
  }

  bool Stop(BufferState* b) override {
    if (context_ == nullptr) return false;
    alSourceStop(b->backend_id[0]);
    return alGetError() == AL_NO_ERROR;
  }

  std::optional<bool> Playing(BufferState* b, uint64_t) override {
    if (context_ == nullptr) return std::nullopt;
    ALint state = 0;
    alGetError();
    alGetSourcei(b->backend_id[0], AL_SOURCE_STATE, &state);
    if (alGetError() != AL_NO_ERROR) return std::nullopt;
    return state == AL_PLAYING;
  }

  bool SetGain(BufferState* b, double gain) override {
    if (context_ == nullptr) return false;
    alGetError();
    alSourcef(b->backend_id[0], AL_GAIN, static_cast<ALfloat>(gain));
    return alGetError() == AL_NO_ERROR;
  }

  void Release(BufferState* b) override {
    if (context_ == nullptr || b->backend_id[0] == 0) return;
    ALuint source = b->backend_id[0], buffer = b->backend_id[1];
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
    alDeleteBuffers(1, &buffer);
    b->backend_id[0] = b->backend_id[1] = 0;
  }

  void Close() override {
    if (context_ != nullptr) {
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context_);
      context_ = nullptr;
    }
    if (device_ != nullptr) {
      alcCloseDevice(device_);
      device_ = nullptr;
    }
  }

  uint64_t NowUs() override {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                     std::chrono::steady_clock::now() - epoch_)
                                     .count());
  }

 private:
  // Puts the driver choice where OpenAL will read it at its first open.
  bool Configure(std::string* conf_path, std::string* error) {
    switch (choice_.kind) {
      case SoundOutputKind::kOpenAlDevice:
        // Every driver but the silent and the file one, in OpenAL's order.
        // A driver list the user set in the environment is left as it is.
        setenv("ALSOFT_DRIVERS", "-null,-wave,", 0);
        return true;
      case SoundOutputKind::kOpenAlNull:
        setenv("ALSOFT_DRIVERS", "null", 1);
        return true;
      case SoundOutputKind::kOpenAlWaveFile: {
        char name[] = "/tmp/kestrovan-alsoft-XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0) {
          if (error) *error = "cannot write OpenAL's configuration file";
          return false;
        }
        close(fd);
        std::ofstream conf(name);
        conf << "drivers = wave\nsample-type = int16\n[wave]\nfile = " << choice_.wave_file << "\n";
        conf.close();
        setenv("ALSOFT_DRIVERS", "wave", 1);
        setenv("ALSOFT_CONF", name, 1);
        *conf_path = name;
        return true;
      }
      default:
        return false;
    }
  }

  SoundOutputChoice choice_;
  std::chrono::steady_clock::time_point epoch_;
  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  bool msadpcm_ = false;
};

}  // namespace

std::unique_ptr<SoundBackend> MakeOpenAlBackend(const SoundOutputChoice& choice,
                                                std::string* error) {
  SoundOutputChoice settled = choice;
  if (choice.kind == SoundOutputKind::kOpenAlWaveFile) {
    if (!UsableWaveFileName(choice.wave_file, error)) return nullptr;
    settled.wave_file = std::filesystem::absolute(choice.wave_file).string();
    if (!UsableWaveFileName(settled.wave_file, error)) return nullptr;
    // OpenAL only logs a file it cannot create and then plays into nothing:
    // find out here, before the device opens.
    const int fd = ::open(settled.wave_file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (error)
        *error = "cannot create wave file '" + choice.wave_file + "': " + std::strerror(errno);
      return nullptr;
    }
    ::close(fd);
  }
  std::lock_guard<std::mutex> hold(setup_lock);
  if (openal_started && !SameOpenAlSetup(openal_choice, settled)) {
    if (error)
      *error = "OpenAL already runs as '" + DescribeSoundOutput(openal_choice) +
               "' in this process and cannot switch to '" + DescribeSoundOutput(settled) + "'";
    return nullptr;
  }
  return std::make_unique<OpenAlBackend>(settled);
}

}  // namespace platform::internal
