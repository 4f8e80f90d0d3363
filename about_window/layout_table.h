// The about window's values that differ from edition to edition: one row per edition, in the order of
// editions::Layout.
#pragma once

#include <array>
#include <cstddef>

#include "editions/edition.h"
#include "platform/definitions.h"

namespace about {

struct AboutLayout {
  editions::Layout layout;
  int clientWidth;  // twips
  int clientHeight;
  platform::TwipsRect programLine;  // SkinLabel1, the edition's name
};

inline constexpr std::array<AboutLayout, editions::kLayoutCount> kAboutLayouts = [] {
  using enum editions::Layout;
  return std::array<AboutLayout, editions::kLayoutCount>{{
      {Orvanta, 3930, 2520, {120, 240, 1815, 255}},
      {Belquane, 3930, 2520, {120, 240, 1815, 255}},
      {Castrevo, 3930, 2520, {120, 240, 1815, 255}},
      {Dulmerin, 3930, 2520, {120, 240, 1815, 255}},
      {Esparvo, 3930, 2520, {120, 240, 1815, 255}},
      {Fandrele, 3945, 2520, {0, 240, 1935, 255}},
      {Gorsimel, 3930, 2520, {120, 240, 1815, 255}},
      {Hesquarn, 3930, 2520, {120, 240, 1815, 255}},
      {Ivlandor, 3930, 2520, {120, 240, 1815, 255}},
      {Jortavel, 3930, 2520, {120, 240, 1815, 255}},
      {Kelmastro, 3930, 2520, {120, 240, 1815, 255}},
      {Lunquaire, 3930, 2520, {120, 240, 1815, 255}},
  }};
}();
static_assert(editions::inLayoutOrder(kAboutLayouts), "each row stands at its layout's index");

constexpr const AboutLayout& aboutLayout(editions::Layout layout) {
  return kAboutLayouts[static_cast<std::size_t>(layout)];
}

}  // namespace about
