// Edition Orvanta: plays "altawheed.wav" and follows it with 6 verse cues.
// The texts are kept code point for code point, marks in their stored order. Editors may reorder the
// marks, so change a text by program, never by retyping it.
// clang-format off
#include "editions/records.h"

namespace editions {
namespace {
constexpr VerseCue kCues[] = {
    {Comparison::Below, 4180, kOpeningFormula},
    {Comparison::Above, 5800, u"قُلْ هُوَ اللَّهُ أَحَدٌ"},
    {Comparison::Above, 8900, u"اللَّهُ الصَّمَدُ"},
    {Comparison::Above, 12500, u"لَمْ يَلِدْ وَلَمْ يُولَدْ"},
    {Comparison::Above, 16800, u"وَلَمْ يَكُنْ لَهُ كُفُواً أَحَدٌ"},
    {Comparison::Above, 20000, kClosingFormula},
};
}  // namespace

const Edition kOrvanta{"Orvanta", "altawheed.wav", kCues, Layout::Orvanta};
}  // namespace editions
