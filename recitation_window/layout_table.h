// The main window's values that differ from edition to edition: one row per edition, in the order of
// editions::Layout, and the two sets of widths that a row chooses between.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "editions/edition.h"
#include "platform/definitions.h"

namespace recitation {

enum class Width : std::uint8_t { Standard, Narrow };

// Where the second skin control stands, in the editions that hold two.
enum class SkinPlacement : std::uint8_t {
  None,            // one skin control, Skin1, which holds the common skin
  OnWindow,        // Skin2 directly on the window, before the heading frame
  InHeadingFrame,  // Skin2 inside the heading frame, before the heading label
};

struct MainLayout {
  editions::Layout layout;
  int clientWidth;  // twips
  int clientHeight;
  Width width;
  int headingWidth;
  platform::TwipsRect verse;
  double versePoints;
  SkinPlacement secondSkin;
  int pauseTabIndex;  // Command3
  int stripTabIndex;  // MMControl1
};

// Client size, width set, heading label width, verse label box and font size, where the second skin control
// stands, and the tab indices of Command3 and MMControl1.
inline constexpr std::array<MainLayout, editions::kLayoutCount> kMainLayouts = [] {
  using enum editions::Layout;
  using enum Width;
  using enum SkinPlacement;
  return std::array<MainLayout, editions::kLayoutCount>{{
      {Orvanta, 5745, 5370, Standard, 4815, {240, 720, 5055, 2055}, 24.0, OnWindow, 10, 9},
      {Belquane, 5745, 5400, Standard, 4815, {360, 840, 4935, 2055}, 24.0, InHeadingFrame, 9, 10},
      {Castrevo, 5760, 5385, Standard, 4695, {360, 840, 4935, 2055}, 24.0, OnWindow, 9, 10},
      {Dulmerin, 5610, 5385, Narrow, 4695, {360, 720, 4815, 2295}, 24.0, None, 10, 9},
      {Esparvo, 5760, 5400, Standard, 4815, {360, 600, 4935, 2415}, 24.0, None, 9, 10},
      {Fandrele, 5760, 5385, Standard, 4815, {360, 600, 4935, 2295}, 24.0, None, 9, 10},
      {Gorsimel, 5760, 5400, Standard, 4815, {360, 960, 4935, 2055}, 24.0, None, 9, 10},
      {Hesquarn, 5760, 5385, Standard, 4815, {240, 360, 5055, 2535}, 21.75, None, 10, 9},
      {Ivlandor, 5745, 5400, Standard, 4815, {360, 720, 4935, 2175}, 24.0, None, 9, 10},
      {Jortavel, 5745, 5400, Standard, 4815, {360, 720, 4935, 2295}, 24.0, None, 9, 10},
      {Kelmastro, 5745, 5370, Standard, 4695, {360, 720, 4935, 2175}, 24.0, None, 9, 10},
      {Lunquaire, 5745, 5400, Standard, 4815, {360, 720, 4935, 2055}, 24.0, None, 9, 10},
  }};
}();
static_assert(editions::inLayoutOrder(kMainLayouts), "each row stands at its layout's index");

struct Widths {
  int frame;  // Frame1, Frame2 and Frame3
  int button;
  int exitLeft;   // Command2
  int aboutLeft;  // Command5
  int pauseLeft;  // Command3
  int startLeft;  // Command1
  int dragArea;   // Image1
  int strip;      // MMControl1
};

inline constexpr Widths kStandardWidths{5535, 1095, 240, 1560, 2880, 4200, 5295, 5535};
inline constexpr Widths kNarrowWidths{5415, 1215, 120, 1440, 2760, 4080, 5175, 5415};

// Throws std::out_of_range for a value that names no row.
constexpr const MainLayout& mainLayout(editions::Layout layout) {
  const auto row = static_cast<std::size_t>(layout);
  if (row >= kMainLayouts.size())
    throw std::out_of_range("the main window has no layout row " + std::to_string(row));
  return kMainLayouts[row];
}

constexpr const Widths& widths(Width width) {
  return width == Width::Narrow ? kNarrowWidths : kStandardWidths;
}

}  // namespace recitation
