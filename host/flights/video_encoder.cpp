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
const char* RawPixelFormat() {
  return std::endian::native == std::endian::little ? "bgr0" : "0rgb";
}
const char* RawSampleFormat() {
  return std::endian::native == std::endian::little ? "s16le" : "s16be";
}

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

std::vector<uint32_t> GifPalette(std::span<const uint8_t> frame) {
  // The frame's colours at five bits a channel, each with its pixel count
  // and the sums of its pixels' full colours.
  struct Colour {
    uint32_t count = 0;
    uint64_t sum[3] = {};  // red, green, blue
    int Level(int channel) const { return int(sum[channel] / count); }
  };
  std::vector<Colour> buckets(1 << 15);
  for (size_t i = 0; i + 3 < frame.size(); i += 4) {
    uint32_t word;
    std::memcpy(&word, frame.data() + i, 4);
    const uint32_t red = (word >> 16) & 0xff, green = (word >> 8) & 0xff, blue = word & 0xff;
    Colour& bucket = buckets[(red >> 3) << 10 | (green >> 3) << 5 | blue >> 3];
    ++bucket.count;
    bucket.sum[0] += red;
    bucket.sum[1] += green;
    bucket.sum[2] += blue;
  }
  std::vector<Colour> colours;
  for (const Colour& bucket : buckets)
    if (bucket.count > 0) colours.push_back(bucket);
  // Median cut: the box of colours spanning the widest range of a channel
  // is split at the pixel median of that channel until there are 256
  // boxes, so that rare colours far from the rest (a lamp, a pointer) get
  // entries of their own, not only the large fields.
  struct Box {
    size_t begin, end;
    int channel = 0;
    int range = 0;
  };
  auto measure = [&colours](Box& box) {
    int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
    for (size_t i = box.begin; i < box.end; ++i)
      for (int c = 0; c < 3; ++c) {
        low[c] = std::min(low[c], colours[i].Level(c));
        high[c] = std::max(high[c], colours[i].Level(c));
      }
    box.range = -1;
    for (int c = 0; c < 3; ++c)
      if (high[c] - low[c] > box.range) {
        box.range = high[c] - low[c];
        box.channel = c;
      }
  };
  std::vector<Box> boxes = {{0, colours.size()}};
  measure(boxes[0]);
  while (boxes.size() < 256) {
    auto widest = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
      return (a.end - a.begin > 1 ? a.range : -1) < (b.end - b.begin > 1 ? b.range : -1);
    });
    if (widest == boxes.end() || widest->end - widest->begin < 2) break;
    Box box = *widest;
    const int channel = box.channel;
    std::sort(colours.begin() + long(box.begin), colours.begin() + long(box.end),
              [channel](const Colour& a, const Colour& b) {
                return a.Level(channel) < b.Level(channel);
              });
    uint64_t pixels = 0, half = 0;
    for (size_t i = box.begin; i < box.end; ++i) pixels += colours[i].count;
    size_t split = box.begin + 1;
    for (size_t i = box.begin; i + 1 < box.end; ++i) {
      half += colours[i].count;
      split = i + 1;
      if (half * 2 >= pixels) break;
    }
    Box low{box.begin, split}, high{split, box.end};
    measure(low);
    measure(high);
    *widest = low;
    boxes.push_back(high);
  }
  std::vector<uint32_t> palette(256, 0xff000000u);
  for (size_t b = 0; b < boxes.size(); ++b) {
    uint64_t count = 0, sum[3] = {};
    for (size_t i = boxes[b].begin; i < boxes[b].end; ++i) {
      count += colours[i].count;
      for (int c = 0; c < 3; ++c) sum[c] += colours[i].sum[c];
    }
    if (count == 0) continue;
    palette[b] = 0xff000000u | uint32_t(sum[0] / count) << 16 | uint32_t(sum[1] / count) << 8 |
                 uint32_t(sum[2] / count);
  }
  return palette;
}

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
      "-probesize", "32", "-analyzeduration", "0", "-f", "rawvideo", "-pixel_format",
      RawPixelFormat(), "-video_size",
      std::to_string(settings.width) + "x" + std::to_string(settings.height), "-framerate",
      std::to_string(settings.frames_per_second), "-i", "pipe:0"};
  if (sound) {
    // The sound's packets are small and come a frame ahead of the
    // pictures: a deep queue, so that they never hold the pictures up.
    args.insert(args.end(), {"-thread_queue_size", "1024", "-probesize", "32", "-analyzeduration",
                             "0", "-f", RawSampleFormat(), "-ar",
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
      args.insert(args.end(),
                  {"-c:v", "libvpx-vp9", "-deadline", level == 2 ? "good" : "realtime", "-cpu-used",
                   kVp9[level].speed, "-row-mt", "1", "-tile-columns", "2", "-b:v", "0", "-crf",
                   kVp9[level].quality, "-pix_fmt", "yuv420p", "-vf", kEven});
      if (sound) args.insert(args.end(), {"-c:a", "libopus", "-b:a", "64k", "-ar", "48000"});
      args.insert(args.end(), {"-f", "webm"});
      break;
    case VideoFormat::Gif:
      // One palette for the whole film, made from its first frame and
      // handed over before it, so that the frames differ only where the
      // panel moved: only those rectangles are mapped again and stored.
      args.insert(args.end(), {"-f", "rawvideo", "-pixel_format", RawPixelFormat(), "-video_size",
                               "16x16", "-i", "pipe:3", "-filter_complex",
                               std::string("[0:v][1:v]paletteuse=diff_mode=rectangle:dither=") +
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
  int video[2] = {-1, -1}, side[2] = {-1, -1};  // side: the sound, or a GIF's palette
  auto close_all = [&] {
    for (int fd : {video[0], video[1], side[0], side[1]})
      if (fd >= 0) close(fd);
  };
  const bool side_pipe = settings_.sound_rate > 0 || settings_.format == VideoFormat::Gif;
  if (pipe2(video, O_CLOEXEC) != 0 || (side_pipe && pipe2(side, O_CLOEXEC) != 0)) {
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
  if (side[0] >= 0) posix_spawn_file_actions_adddup2(&actions, side[0], 3);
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
  if (side[0] >= 0) close(side[0]);
  video_pipe_ = video[1];
  side_pipe_ = side[1];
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
  if (settings_.format == VideoFormat::Gif && !palette_sent_) {
    const std::vector<uint32_t> palette = GifPalette(chunk.bytes);
    // Its stream ends with it, or ffmpeg would wait for a second palette.
    Chunk side{.frame = false, .last_on_its_pipe = true};
    side.bytes.resize(palette.size() * 4);
    std::memcpy(side.bytes.data(), palette.data(), side.bytes.size());
    palette_sent_ = true;
    if (!Hand(std::move(side))) return false;
  }
  return Hand(std::move(chunk));
}

bool VideoEncoder::AddSound(std::span<const int16_t> samples) {
  if (settings_.sound_rate == 0 || samples.empty()) return !broken_;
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
    const int fd = chunk.frame ? video_pipe_ : side_pipe_;
    const bool written = skip || WriteAll(fd, chunk.bytes.data(), chunk.bytes.size());
    const int reason = errno;
    hold.lock();
    if (chunk.last_on_its_pipe) {
      close(fd);
      (chunk.frame ? video_pipe_ : side_pipe_) = -1;
    }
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
  for (int* fd : {&video_pipe_, &side_pipe_}) {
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
    throw VideoError(WIFEXITED(status)
                         ? "ffmpeg failed (exit status " + std::to_string(WEXITSTATUS(status)) + ")"
                         : "ffmpeg was stopped by signal " + std::to_string(WTERMSIG(status)));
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
