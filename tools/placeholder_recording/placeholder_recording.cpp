#include "tools/placeholder_recording/placeholder_recording.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "editions/cue_walk.h"

namespace placeholder {
namespace {

namespace fs = std::filesystem;

constexpr int kFormat = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
constexpr double kDecaySeconds = 0.04;

struct SndfileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};
using Sndfile = std::unique_ptr<SNDFILE, SndfileCloser>;

std::string quoted(const fs::path& path) { return '"' + path.string() + '"'; }

std::int64_t sample_at(std::int64_t ms) { return (ms * kSampleRate + 500) / 1000; }

// One chime: a sine that fades out exponentially and reaches silence exactly at its end.
std::vector<double> chime() {
  std::vector<double> wave(static_cast<std::size_t>(sample_at(kChimeMs)));
  for (std::size_t n = 0; n < wave.size(); ++n) {
    const double t = static_cast<double>(n) / kSampleRate;
    const double fade_out = 1.0 - static_cast<double>(n) / static_cast<double>(wave.size());
    wave[n] = kChimePeak * std::exp(-t / kDecaySeconds) * fade_out *
              std::sin(2.0 * std::numbers::pi * kChimeHz * t);
  }
  return wave;
}

// The text the verse label shows once the position has reached `position`: that of the last cue matching it,
// or none when no cue matches and the label keeps what it showed before.
std::optional<std::u16string_view> label_at(editions::CueTable cues, std::int32_t position) {
  std::optional<std::u16string_view> shown;
  editions::walk_cues(
      cues, [position] { return position; }, [&shown](std::u16string_view text) { shown = text; });
  return shown;
}

// Where the verse label changes as the recording plays: at the start, where the first status event puts up
// the text its cues give there, and wherever the position passes a threshold that brings another text. A
// cue's match begins or ends only at its threshold, so only there can the text change.
std::vector<std::int64_t> label_changes(editions::CueTable cues) {
  struct Point {
    std::int32_t at;     // where the chime goes: the threshold itself
    std::int32_t probe;  // the first position on the far side of it
  };
  std::vector<Point> points{{0, 0}};
  for (const editions::VerseCue& cue : cues) {
    points.push_back(
        {cue.threshold, cue.comparison == editions::Comparison::Above ? cue.threshold + 1 : cue.threshold});
  }
  std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.probe < b.probe; });

  std::vector<std::int64_t> changes;
  std::optional<std::u16string_view> shown;
  for (const Point& point : points) {
    const auto text = label_at(cues, point.probe);
    if (text && text != shown) {
      if (changes.empty() || changes.back() != point.at) changes.push_back(point.at);
      shown = text;
    }
  }
  return changes;
}

std::vector<std::int16_t> render(editions::CueTable cues) {
  std::int64_t last = 0;
  for (const editions::VerseCue& cue : cues) {
    if (cue.threshold < 0 || cue.threshold > kLongestMs) {
      throw std::invalid_argument("cue threshold " + std::to_string(cue.threshold) +
                                  " ms lies outside 0 to " + std::to_string(kLongestMs) + " ms");
    }
    last = std::max<std::int64_t>(last, cue.threshold);
  }
  const std::vector<std::int64_t> onsets = label_changes(cues);

  std::vector<double> mix(static_cast<std::size_t>(sample_at(last + kTailMs)));
  const std::vector<double> wave = chime();
  for (const std::int64_t onset : onsets) {
    const auto first = mix.begin() + sample_at(onset);
    std::transform(wave.begin(), wave.end(), first, first, std::plus<>());
  }

  std::vector<std::int16_t> samples(mix.size());
  std::transform(mix.begin(), mix.end(), samples.begin(), [](double value) {
    return static_cast<std::int16_t>(std::lround(std::clamp(value, -32767.0, 32767.0)));
  });
  return samples;
}

enum class Found { NotOurs, OursDiffering, OursMatching };

Found inspect(const fs::path& file, const std::vector<std::int16_t>& expected) {
  SF_INFO info{};
  const Sndfile sound(sf_open(file.c_str(), SFM_READ, &info));
  if (!sound) return Found::NotOurs;
  const char* comment = sf_get_string(sound.get(), SF_STR_COMMENT);
  if (comment == nullptr || std::string_view(comment) != kMark) return Found::NotOurs;
  if (info.format != kFormat || info.channels != 1 || info.samplerate != kSampleRate ||
      info.frames != static_cast<sf_count_t>(expected.size())) {
    return Found::OursDiffering;
  }
  std::vector<std::int16_t> held(expected.size());
  const sf_count_t read = sf_read_short(sound.get(), held.data(), static_cast<sf_count_t>(held.size()));
  return read == static_cast<sf_count_t>(held.size()) && held == expected ? Found::OursMatching
                                                                          : Found::OursDiffering;
}

// Writes beside the target first and renames, so an interrupted write never leaves half a file under its
// name.
void write_samples(const fs::path& file, const std::vector<std::int16_t>& samples) {
  fs::path partial = file;
  partial += ".partial";
  SF_INFO info{};
  info.samplerate = kSampleRate;
  info.channels = 1;
  info.format = kFormat;
  Sndfile sound(sf_open(partial.c_str(), SFM_WRITE, &info));
  const auto fail = [&](const std::string& reason) {
    sound.reset();
    std::error_code ignored;
    fs::remove(partial, ignored);
    throw std::runtime_error("cannot write " + quoted(file) + ": " + reason);
  };
  if (!sound) fail(sf_strerror(nullptr));
  if (sf_set_string(sound.get(), SF_STR_COMMENT, kMark) != 0) fail(sf_strerror(sound.get()));
  const auto count = static_cast<sf_count_t>(samples.size());
  if (sf_write_short(sound.get(), samples.data(), count) != count) fail(sf_strerror(sound.get()));
  if (const int error = sf_close(sound.release()); error != 0) fail(sf_error_number(error));

  std::error_code error;
  fs::rename(partial, file, error);
  if (error) fail(error.message());
}

// The type of what stands at `path`, not_found when nothing does; throws when the path cannot be looked at.
fs::file_type type_at(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error && status.type() != fs::file_type::not_found) {
    throw std::runtime_error("cannot look at " + quoted(path) + ": " + error.message());
  }
  return status.type();
}

}  // namespace

void write_placeholder(const editions::Edition& edition, const fs::path& file) {
  write_samples(file, render(edition.cues));
}

Outcome ensure_placeholder(const editions::Edition& edition, const fs::path& folder) {
  switch (type_at(folder)) {
    case fs::file_type::directory:
      break;
    case fs::file_type::not_found:
      throw std::runtime_error("output folder " + quoted(folder) + " does not exist");
    default:
      throw std::runtime_error("output folder " + quoted(folder) + " is not a folder");
  }

  const fs::path file = folder / std::string(edition.recording);
  const std::vector<std::int16_t> samples = render(edition.cues);
  switch (type_at(file)) {
    case fs::file_type::not_found:
      break;
    case fs::file_type::regular:
      switch (inspect(file, samples)) {
        case Found::NotOurs:
          return Outcome::RealRecordingKept;
        case Found::OursMatching:
          return Outcome::UpToDate;
        case Found::OursDiffering:
          break;
      }
      break;
    default:
      throw std::runtime_error(quoted(file) + " is in the way: it is not a file");
  }
  write_samples(file, samples);
  return Outcome::Written;
}

}  // namespace placeholder
