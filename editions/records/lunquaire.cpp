// Edition Lunquaire: plays "alteen.wav" and follows it with 10 verse cues.
// The texts are kept code point for code point, marks in their stored order. Editors may reorder the
// marks, so change a text by program, never by retyping it.
// clang-format off
#include "editions/records.h"

namespace editions {
namespace {
constexpr VerseCue kCues[] = {
    {Comparison::Below, 5000, kOpeningFormula},
    {Comparison::Above, 5700, u"وَالتِّينِ وَالزَّيْتُونِ"},
    {Comparison::Above, 8688, u"وَطُورِ سِينِينَ"},
    {Comparison::Above, 11580, u"وَهَذَا الْبَلَدِ الْأَمِينِ"},
    {Comparison::Above, 15800, u"لَقَدْ خَلَقْنَا الإِنسَانَ فِي أَحْسَنِ تَقْوِيمٍ"},
    {Comparison::Above, 23500, u"ثُمَّ رَدَدْنَاهُ أَسْفَلَ سَافِلِينَ"},
    {Comparison::Above, 29000, u"إِلاَّ الَّذِينَ آمَنُوا وَعَمِلُوا الصَّالِحَاتِ فَلَهُمْ أَجْرٌ غَيْرُ مَمْنُونٍ"},
    {Comparison::Above, 39000, u"فَمَا يُكَذِّبُكَ بَعْدُ بِالدِّينِ"},
    {Comparison::Above, 45000, u"أَلَيْسَ اللَّهُ بِأَحْكَمِ الْحَاكِمِينَ"},
    {Comparison::Above, 50500, kClosingFormula},
};
}  // namespace

const Edition kLunquaire{"Lunquaire", "alteen.wav", kCues, Layout::Lunquaire};
}  // namespace editions
