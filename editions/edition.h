// The edition record: the constant data that makes one program its own.
#pragma once

#include <cstdint>
#include <string_view>

#include "editions/cue_walk.h"

namespace editions {

// Which row of the windows' layout tables an edition uses. The rows themselves stand with the window
// definitions; the order here is the order of the twelve editions.
enum class Layout : std::uint8_t {
  Orvanta,
  Belquane,
  Castrevo,
  Dulmerin,
  Esparvo,
  Fandrele,
  Gorsimel,
  Hesquarn,
  Ivlandor,
  Jortavel,
  Kelmastro,
  Lunquaire,
};
inline constexpr int kLayoutCount = 12;

// True when each row of a layout table stands at its layout's index, so a table can be read by its layout.
template <class Rows>
constexpr bool inLayoutOrder(const Rows& rows) {
  for (int i = 0; i < kLayoutCount; ++i) {
    if (static_cast<int>(rows[i].layout) != i) return false;
  }
  return true;
}

struct Edition {
  std::string_view name;       // program name, main window caption, first line of the about window
  std::string_view recording;  // file name of the recording beside the program, letter case as held
  CueTable cues;
  Layout layout;
};

}  // namespace editions
