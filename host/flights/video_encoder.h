// A video of the panel made by the ffmpeg program while the bench draws it:
// frames go to ffmpeg's standard input as raw pixels in the surface's own
// layout, the sound track through a second pipe, so nothing but the video
// itself is ever written to disk. The video is written under a temporary
// name beside the one asked for and takes that name only once ffmpeg has
// finished it; a run that fails or is stopped removes it, so no half
// video is ever left under the name.
//
// Implements: H.264 with AAC in .mp4, VP9 with Opus in .webm, GIF with a
// palette made from the panel's first frame (no sound); three quality
// levels trading encoding speed for size; frames handed over from a thread
// of its own, so the next frames are drawn while one is being taken.
// Not yet: other containers, a chosen bit rate.
#pragma once

#include <cairo.h>
#include <sys/types.h>

#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace host::flights {

enum class VideoFormat { Mp4, WebM, Gif };
// By the file's extension (.mp4, .webm, .gif, in any case); nothing else.
std::optional<VideoFormat> VideoFormatOf(const std::filesystem::path& path);

enum class VideoQuality { Draft, Good, Best };
std::optional<VideoQuality> VideoQualityNamed(const std::string& name);  // draft, good, best

struct VideoSettings {
  VideoFormat format = VideoFormat::Mp4;
  VideoQuality quality = VideoQuality::Good;
  int width = 0;
  int height = 0;
  int frames_per_second = 18;
  uint32_t sound_rate = 0;  // mono 16-bit samples a second; 0: no sound (GIF never has one)
};

class VideoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The ffmpeg command line for `settings`, writing `file` (already given
// the "file:" prefix, so that no name is read as another protocol).
std::vector<std::string> FfmpegArguments(const VideoSettings& settings, const std::string& file);

// A GIF's 256 colours for a frame of cairo's 32-bit words (as bytes in
// the machine's order), as the same words.
std::vector<uint32_t> GifPalette(std::span<const uint8_t> frame);

class VideoEncoder {
 public:
  // Starts ffmpeg; throws VideoError when the temporary file cannot be made
  // beside `output` (a folder that does not exist or cannot be written) or
  // ffmpeg cannot be started.
  VideoEncoder(std::filesystem::path output, const VideoSettings& settings);
  // Unless finished: stops ffmpeg and removes the partial file.
  ~VideoEncoder();
  VideoEncoder(const VideoEncoder&) = delete;
  VideoEncoder& operator=(const VideoEncoder&) = delete;

  // Hands over a frame of the settings' size (a copy is taken) or the
  // sound of the time since the last; sound is best handed over up to the
  // end of the frame's cycle just before the frame. Waits while three
  // frames are waiting. False once ffmpeg has stopped taking them (Finish
  // then says why).
  bool AddFrame(cairo_surface_t* surface);
  bool AddSound(std::span<const int16_t> samples);
  size_t FramesTaken() const;  // by ffmpeg, so far
  // A flag (set by a signal handler) that makes a wait for ffmpeg to take
  // a frame give up, so that Ctrl-C works even when ffmpeg has hung.
  void StopWaitingWhen(const volatile std::sig_atomic_t* flag) { stop_ = flag; }

  // Ends the streams, waits for ffmpeg and gives the file its name; throws
  // VideoError (the partial file removed) when ffmpeg failed.
  void Finish();
  // Stops ffmpeg at once and removes the partial file.
  void Abandon();

  const std::filesystem::path& PartialPath() const { return partial_; }

 private:
  struct Chunk {
    bool frame = false;             // else for the side pipe
    bool last_on_its_pipe = false;  // the pipe is closed once it is written
    std::vector<uint8_t> bytes;
  };
  void Feed();
  bool Hand(Chunk chunk);
  void CloseStreams();
  int Wait();

  std::filesystem::path output_;
  std::filesystem::path partial_;
  VideoSettings settings_;
  pid_t ffmpeg_ = -1;
  int video_pipe_ = -1;
  int side_pipe_ = -1;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Chunk> chunks_;
  std::vector<std::vector<uint8_t>> spare_frames_;  // written frames' buffers, to reuse
  size_t frames_waiting_ = 0;
  size_t frames_taken_ = 0;
  bool closing_ = false;
  bool broken_ = false;  // a write failed: ffmpeg has gone
  int write_errno_ = 0;
  std::thread feeder_;
  bool done_ = false;
  bool palette_sent_ = false;
  const volatile std::sig_atomic_t* stop_ = nullptr;
};

}  // namespace host::flights
