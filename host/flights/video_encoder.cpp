#include "host/flights/video_encoder.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>

extern char** environ;

namespace host::flights {
namespace {

namespace fs = std::filesystem;

std::string Lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// What each quality asks of each encoder: the speed presets, and the
// constant-quality level that goes with them (lower is better and larger).
struct EncoderChoice {
  const char* speed;    // x264's preset, libvpx's cpu-used, the GIF's dithering
  const char* quality;  // x264's and libvpx's crf
};
constexpr EncoderChoice kH264[] = {{"ultrafast", "28"}, {"veryfast", "23"}, {"medium", "18"}};
constexpr EncoderChoice kVp9[] = {{"8", "38"}, {"6", "32"}, {"2", "28"}};
constexpr const char* kGifDither[] = {"none", "bayer:bayer_scale=3", "sierra2_4a"};

// Cairo's pixels are 32-bit words in the machine's byte order, alpha (or
// nothing) in the top byte: ffmpeg's bgr0 on a little-endian machine.
const char* RawPixelFormat() { return std::endian::native == std::endian::little ? "bgr0" : "0rgb"; }
const char* RawSampleFormat() { return std::endian::native == std::endian::little ? "s16le" : "s16be"; }

// Writes all of `bytes`; false with errno set when the reader has gone.
bool WriteAll(int fd, const uint8_t* bytes, size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, bytes, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += written;
    size -= size_t(written);
  }
  return true;
}

// A new empty file beside `output` that no one else made: the video grows
// there until it is complete.
fs::path MakePartialFile(const fs::path& output) {
  const fs::path folder = output.has_parent_path() ? output.parent_path() : fs::path(".");
  for (int attempt = 0;; ++attempt) {
    const fs::path partial =
        folder / (output.filename().string() + ".partial-" + std::to_string(getpid()) +
                  (attempt > 0 ? "-" + std::to_string(attempt) : ""));
    const int fd = open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      close(fd);
      return partial;
    }
    if (errno != EEXIST || attempt >= 100)
      throw VideoError("cannot write " + output.string() + ": " + std::strerror(errno));
  }
}

}  // namespace

std::optional<VideoFormat> VideoFormatOf(const fs::path& path) {
  const std::string extension = Lower(path.extension().string());
  if (extension == ".mp4") return VideoFormat::Mp4;
  if (extension == ".webm") return VideoFormat::WebM;
  if (extension == ".gif") return VideoFormat::Gif;
  return std::nullopt;
}

std::optional<VideoQuality> VideoQualityNamed(const std::string& name) {
  if (name == "draft") return VideoQuality::Draft;
  if (name == "good") return VideoQuality::Good;
  if (name == "best") return VideoQuality::Best;
  return std::nullopt;
}

std::vector<std::string> FfmpegArguments(const VideoSettings& settings, const std::string& file) {
  const size_t level = size_t(settings.quality);
  const bool sound = settings.sound_rate > 0 && settings.format != VideoFormat::Gif;
  std::vector<std::string> args = {
      "ffmpeg", "-hide_banner", "-nostdin", "-loglevel", "error", "-y",
      // Every input's layout is given, so ffmpeg need not look ahead to
      // learn it: it would wait for seconds of sound the flight has not
      // made yet while the pictures wait for it.
      "-probesize", "32", "-analyzeduration", "0",
      "-f", "rawvideo", "-pixel_format", RawPixelFormat(),
      "-video_size", std::to_string(settings.width) + "x" + std::to_string(settings.height),
      "-framerate", std::to_string(settings.frames_per_second), "-i", "pipe:0"};
  if (sound) {
    // The sound's packets are small and come a frame ahead of the
    // pictures: a deep queue, so that they never hold the pictures up.
    args.insert(args.end(), {"-thread_queue_size", "1024", "-probesize", "32",
                             "-analyzeduration", "0", "-f", RawSampleFormat(), "-ar",
                             std::to_string(settings.sound_rate), "-ac", "1", "-i", "pipe:3"});
  }
  // The 4:2:0 encoders need even sizes: a window of odd size gets a row or
  // column more.
  const char* kEven = "pad=ceil(iw/2)*2:ceil(ih/2)*2";
  switch (settings.format) {
    case VideoFormat::Mp4:
      args.insert(args.end(), {"-c:v", "libx264", "-preset", kH264[level].speed, "-crf",
                               kH264[level].quality, "-pix_fmt", "yuv420p", "-vf", kEven});
      if (sound) args.insert(args.end(), {"-c:a", "aac", "-b:a", "96k"});
      args.insert(args.end(), {"-f", "mp4"});
      break;
    case VideoFormat::WebM:
      args.insert(args.end(), {"-c:v", "libvpx-vp9", "-deadline", level == 2 ? "good" : "realtime",
                               "-cpu-used", kVp9[level].speed, "-row-mt", "1", "-tile-columns",
                               "2", "-b:v", "0", "-crf", kVp9[level].quality, "-pix_fmt",
                               "yuv420p", "-vf", kEven});
      if (sound) args.insert(args.end(), {"-c:a", "libopus", "-b:a", "64k", "-ar", "48000"});
      args.insert(args.end(), {"-f", "webm"});
      break;
    case VideoFormat::Gif:
      // One palette for the whole film, made from its first frame (the
      // panel's colours are all there: dials, lamps off and on, legends),
      // so that the frames differ only where the panel moved and the file
      // stays small; nothing waits for the end of the flight.
      args.insert(args.end(),
                  {"-filter_complex",
                   std::string("[0:v]split[a][b];[a]trim=end_frame=1,palettegen=stats_mode=full[p];"
                               "[b][p]paletteuse=dither=") +
                       kGifDither[level],
                   "-f", "gif"});
      break;
  }
  args.push_back(file);
  return args;
}

VideoEncoder::VideoEncoder(fs::path output, const VideoSettings& settings)
    : output_(std::move(output)), settings_(settings) {
  if (settings_.format == VideoFormat::Gif) settings_.sound_rate = 0;
  partial_ = MakePartialFile(output_);
  int video[2] = {-1, -1}, sound[2] = {-1, -1};
  auto close_all = [&] {
    for (int fd : {video[0], video[1], sound[0], sound[1]})
      if (fd >= 0) close(fd);
  };
  if (pipe2(video, O_CLOEXEC) != 0 || (settings_.sound_rate > 0 && pipe2(sound, O_CLOEXEC) != 0)) {
    const int reason = errno;
    close_all();
    fs::remove(partial_);
    throw VideoError(std::string("cannot make the pipes to ffmpeg: ") + std::strerror(reason));
  }
  // A deeper pipe takes a good part of a frame per write (best effort).
  fcntl(video[1], F_SETPIPE_SZ, 1 << 20);

  // "file:" so that a name such as "a:b.mp4" is never taken for a protocol.
  const std::vector<std::string> argv = FfmpegArguments(settings_, "file:" + partial_.string());
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, video[0], 0);
  if (sound[0] >= 0) posix_spawn_file_actions_adddup2(&actions, sound[0], 3);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  // A group of its own: Ctrl-C on the terminal reaches the bench, which
  // stops ffmpeg itself (ffmpeg would otherwise finish a short video under
  // the partial name). The bench ignores SIGPIPE; ffmpeg must not.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults, none;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  const int spawned = posix_spawnp(&ffmpeg_, "ffmpeg", &actions, &attributes, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  close(video[0]);
  if (sound[0] >= 0) close(sound[0]);
  video_pipe_ = video[1];
  sound_pipe_ = sound[1];
  if (spawned != 0) {
    ffmpeg_ = -1;
    CloseStreams();
    fs::remove(partial_);
    done_ = true;
    throw VideoError(std::string("cannot start ffmpeg (is it installed?): ") +
                     std::strerror(spawned));
  }
  // A write to an ffmpeg that has stopped must fail, not end the bench.
  signal(SIGPIPE, SIG_IGN);
  feeder_ = std::thread([this] { Feed(); });
}

VideoEncoder::~VideoEncoder() {
  if (!done_) Abandon();
}

bool VideoEncoder::Hand(Chunk chunk) {
  std::unique_lock hold(mutex_);
  while (chunk.frame && frames_waiting_ >= 3 && !broken_) {
    if (stop_ != nullptr && *stop_) return false;
    changed_.wait_for(hold, std::chrono::milliseconds(50));
  }
  if (broken_) return false;
  if (chunk.frame) ++frames_waiting_;
  chunks_.push_back(std::move(chunk));
  changed_.notify_all();
  return true;
}

bool VideoEncoder::AddFrame(cairo_surface_t* surface) {
  if (cairo_image_surface_get_width(surface) != settings_.width ||
      cairo_image_surface_get_height(surface) != settings_.height)
    throw VideoError("a frame of another size than the video's");
  cairo_surface_flush(surface);
  const size_t row_bytes = size_t(settings_.width) * 4;
  Chunk chunk{.frame = true};
  {
    std::lock_guard hold(mutex_);
    if (!spare_frames_.empty()) {
      chunk.bytes = std::move(spare_frames_.back());
      spare_frames_.pop_back();
    }
  }
  chunk.bytes.resize(row_bytes * size_t(settings_.height));
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const size_t stride = size_t(cairo_image_surface_get_stride(surface));
  for (int y = 0; y < settings_.height; ++y)
    std::memcpy(chunk.bytes.data() + size_t(y) * row_bytes, data + size_t(y) * stride, row_bytes);
  return Hand(std::move(chunk));
}

bool VideoEncoder::AddSound(std::span<const int16_t> samples) {
  if (sound_pipe_ < 0 || samples.empty()) return !broken_;
  Chunk chunk{.frame = false};
  chunk.bytes.resize(samples.size_bytes());
  std::memcpy(chunk.bytes.data(), samples.data(), samples.size_bytes());
  return Hand(std::move(chunk));
}

size_t VideoEncoder::FramesTaken() const {
  std::lock_guard hold(mutex_);
  return frames_taken_;
}

void VideoEncoder::Feed() {
  std::unique_lock hold(mutex_);
  for (;;) {
    changed_.wait(hold, [this] { return closing_ || !chunks_.empty(); });
    if (chunks_.empty()) return;
    Chunk chunk = std::move(chunks_.front());
    chunks_.pop_front();
    const bool skip = broken_;  // ffmpeg has gone: what is left is dropped
    hold.unlock();
    const int fd = chunk.frame ? video_pipe_ : sound_pipe_;
    const bool written = skip || WriteAll(fd, chunk.bytes.data(), chunk.bytes.size());
    const int reason = errno;
    hold.lock();
    if (!written && !broken_) {
      broken_ = true;
      write_errno_ = reason;
    }
    if (chunk.frame) {
      --frames_waiting_;
      if (written && !broken_) ++frames_taken_;
      spare_frames_.push_back(std::move(chunk.bytes));
    }
    changed_.notify_all();
  }
}

void VideoEncoder::CloseStreams() {
  {
    std::lock_guard hold(mutex_);
    closing_ = true;
  }
  changed_.notify_all();
  if (feeder_.joinable()) feeder_.join();
  for (int* fd : {&video_pipe_, &sound_pipe_}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
}

int VideoEncoder::Wait() {
  int status = 0;
  while (ffmpeg_ > 0 && waitpid(ffmpeg_, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  ffmpeg_ = -1;
  return status;
}

void VideoEncoder::Finish() {
  CloseStreams();
  const int status = Wait();
  done_ = true;
  std::error_code ignored;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    fs::remove(partial_, ignored);
    throw VideoError(WIFEXITED(status) ? "ffmpeg failed (exit status " +
                                             std::to_string(WEXITSTATUS(status)) + ")"
                                       : "ffmpeg was stopped by signal " +
                                             std::to_string(WTERMSIG(status)));
  }
  if (broken_) {
    fs::remove(partial_, ignored);
    throw VideoError(std::string("ffmpeg stopped taking frames: ") + std::strerror(write_errno_));
  }
  if (std::rename(partial_.c_str(), output_.c_str()) != 0) {
    const int reason = errno;
    fs::remove(partial_, ignored);
    throw VideoError("cannot name the video " + output_.string() + ": " + std::strerror(reason));
  }
}

void VideoEncoder::Abandon() {
  if (ffmpeg_ > 0) kill(ffmpeg_, SIGKILL);  // a blocked write then fails at once
  CloseStreams();
  Wait();
  std::error_code ignored;
  fs::remove(partial_, ignored);
  done_ = true;
}

}  // namespace host::flights
