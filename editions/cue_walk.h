// Verse cues and the cue walk: which verse texts match a playback position.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace editions {

enum class Comparison : std::uint8_t {
  Below,  // matches a position strictly less than the threshold
  Above,  // matches a position strictly greater than the threshold
};

struct VerseCue {
  Comparison comparison;
  std::int32_t threshold;    // milliseconds of playback position
  std::u16string_view text;  // constant data, handed out as it is held
};

// The ordered cues of one edition; the order is the order of testing.
using CueTable = std::span<const VerseCue>;

bool matches(const VerseCue& cue, std::int32_t position);

// Returns the current playback position in milliseconds.
using PositionSource = std::function<std::int32_t()>;
// Receives the text of a cue that matched.
using TextSink = std::function<void(std::u16string_view)>;

// Tests every cue of the table in order, reading the position afresh just before each test, and hands the
// text of every matching cue to the sink at once, so the last match is the last text the sink receives. It
// never stops early and checks nothing about the table. An exception from the source or the sink ends the
// walk at that cue and passes to the caller unchanged; texts already handed out stay handed out.
void walk_cues(CueTable table, const PositionSource& position, const TextSink& sink);

}  // namespace editions
