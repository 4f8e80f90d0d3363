// Edition Belquane: plays "Alfatha.wav" and follows it with 9 verse cues.
// The texts are kept code point for code point, marks in their stored order. Editors may reorder the
// marks, so change a text by program, never by retyping it.
// clang-format off
#include "editions/records.h"

namespace editions {
namespace {
constexpr VerseCue kCues[] = {
    {Comparison::Below, 5000, kOpeningFormula},
    {Comparison::Above, 5700, u"الْحَمْدُ للّهِ رَبِّ الْعَالَمِينَ"},
    {Comparison::Above, 8688, u"الرَّحْمـنِ الرَّحِيمِ"},
    {Comparison::Above, 11580, u"مَالِكِ يَوْمِ الدِّينِ"},
    {Comparison::Above, 15800, u"إِيَّاكَ نَعْبُدُ وإِيَّاكَ نَسْتَعِينُ"},
    {Comparison::Above, 20000, u"اهدِنَــــا الصِّرَاطَ المُستَقِيمَ"},
    {Comparison::Above, 24000, u"صِرَاطَ الَّذِينَ أَنعَمتَ عَلَيهِمْ"},
    {Comparison::Above, 28000, u"غَيرِ المَغضُوبِ عَلَيهِمْ وَلاَ الضَّالِّينَ"},
    {Comparison::Above, 36000, kClosingFormula},
};
}  // namespace

const Edition kBelquane{"Belquane", "Alfatha.wav", kCues, Layout::Belquane};
}  // namespace editions
