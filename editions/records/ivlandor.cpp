// Edition Ivlandor: plays "aldoha.wav" and follows it with 13 verse cues.
// The texts are kept code point for code point, marks in their stored order. Editors may reorder the
// marks, so change a text by program, never by retyping it.
// clang-format off
#include "editions/records.h"

namespace editions {
namespace {
constexpr VerseCue kCues[] = {
    {Comparison::Below, 5000, kOpeningFormula},
    {Comparison::Above, 5700, u"وَالضُّحَى"},
    {Comparison::Above, 8688, u"وَاللَّيْلِ إِذَا سَجَى"},
    {Comparison::Above, 11580, u"مَا وَدَّعَكَ رَبُّكَ وَمَا قَلَى"},
    {Comparison::Above, 15800, u"وَلَلآخِرَةُ خَيْرٌ لَكَ مِنْ الْأُولَى"},
    {Comparison::Above, 21500, u"وَلَسَوْفَ يُعْطِيكَ رَبُّكَ فَتَرْضَى"},
    {Comparison::Above, 26000, u"أَلَمْ يَجِدْكَ يَتِيماً فَآوَى"},
    {Comparison::Above, 31500, u"وَوَجَدَكَ ضَالاًّ فَهَدَى"},
    {Comparison::Above, 39000, u"وَوَجَدَكَ عَائِلاً فَأَغْنَى"},
    {Comparison::Above, 46000, u"فَأَمَّا الْيَتِيمَ فَلا تَقْهَرْ"},
    {Comparison::Above, 50000, u"وَأَمَّا السَّائِلَ فَلا تَنْهَرْ"},
    {Comparison::Above, 57000, u"وَأَمَّا بِنِعْمَةِ رَبِّكَ فَحَدِّثْ"},
    {Comparison::Above, 63000, kClosingFormula},
};
}  // namespace

const Edition kIvlandor{"Ivlandor", "aldoha.wav", kCues, Layout::Ivlandor};
}  // namespace editions
