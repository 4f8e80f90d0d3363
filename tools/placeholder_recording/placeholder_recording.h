// Placeholder recordings: stand-ins for the recitations on machines that lack them. Each is a 16-bit PCM mono
// WAV of silence with a short, soft chime wherever the verse label changes as it plays: at the start, which
// brings up the first text, and at each cue threshold whose passing brings another text. It lasts a few
// seconds past the last threshold and carries a comment that tells it apart from a real recording.
#pragma once

#include <cstdint>
#include <filesystem>

#include "editions/edition.h"

namespace placeholder {

inline constexpr int kSampleRate = 22050;
inline constexpr std::int32_t kTailMs = 3000;             // silence after the last threshold
inline constexpr std::int32_t kChimeMs = 150;             // length of one chime
inline constexpr double kChimeHz = 880.0;                 // its pitch
inline constexpr double kChimePeak = 6000.0;              // its amplitude as it starts, well below full scale
inline constexpr std::int32_t kLongestMs = 3'600'000;     // thresholds beyond an hour are refused
inline constexpr char kMark[] = "placeholder recording";  // the comment every placeholder carries

// Writes the edition's placeholder to `file`, replacing whatever is there; the file appears whole or not at
// all. Throws std::invalid_argument for a cue threshold below zero or beyond kLongestMs, and
// std::runtime_error naming the file when it cannot be written.
void write_placeholder(const editions::Edition& edition, const std::filesystem::path& file);

enum class Outcome {
  Written,            // the placeholder was missing or differed, and was written
  UpToDate,           // our placeholder was there as it should be
  RealRecordingKept,  // a file that is not ours was there and is left untouched
};

// Makes `folder` hold the edition's placeholder under the edition's recording file name, without ever
// touching a file there that is not a placeholder (or cannot be read as one). Throws std::runtime_error when
// the folder is missing or not a folder, when something other than a file stands at the recording's name, or
// when writing fails; and std::invalid_argument as write_placeholder does.
Outcome ensure_placeholder(const editions::Edition& edition, const std::filesystem::path& folder);

}  // namespace placeholder
