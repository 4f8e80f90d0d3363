// The opening and closing formulae that every cue table starts and ends with.
// The texts are kept code point for code point, marks in their stored order. Editors may reorder the
// marks, so change a text by program, never by retyping it.
// clang-format off
#pragma once
#include <string_view>

namespace editions {
inline constexpr std::u16string_view kOpeningFormula = u"بِسْمِ اللهِ الرَّحْمنِ الرَّحِيمِ";
inline constexpr std::u16string_view kClosingFormula = u"صدق الله العلي العظيم";
}  // namespace editions
