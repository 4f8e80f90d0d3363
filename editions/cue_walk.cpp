#include "editions/cue_walk.h"

namespace editions {

bool matches(const VerseCue& cue, std::int32_t position) {
  return cue.comparison == Comparison::Below ? position < cue.threshold : position > cue.threshold;
}

void walk_cues(CueTable table, const PositionSource& position, const TextSink& sink) {
  for (const VerseCue& cue : table) {
    if (matches(cue, position())) {
      sink(cue.text);
    }
  }
}

}  // namespace editions
