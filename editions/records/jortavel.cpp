// Edition Jortavel: plays "alkader.wav" and follows it with 7 verse cues.
// The texts are kept code point for code point, marks in their stored order. Editors may reorder the
// marks, so change a text by program, never by retyping it.
// clang-format off
#include "editions/records.h"

namespace editions {
namespace {
constexpr VerseCue kCues[] = {
    {Comparison::Below, 2180, kOpeningFormula},
    {Comparison::Above, 4500, u"إِنَّا أَنزَلْنَاهُ فِي لَيْلَةِ الْقَدْرِ"},
    {Comparison::Above, 11000, u"وَمَا أَدْرَاكَ مَا لَيْلَةُ الْقَدْرِ"},
    {Comparison::Above, 16500, u"لَيْلَةُ الْقَدْرِ خَيْرٌ مِنْ أَلْفِ شَهْرٍ"},
    {Comparison::Above, 22900, u"تَنَزَّلُ الْمَلائِكَةُ وَالرُّوحُ فِيهَا بِإِذْنِ رَبِّهِمْ مِنْ كُلِّ أَمْرٍ"},
    {Comparison::Above, 33500, u"سَلامٌ هِيَ حَتَّى مَطْلَعِ الْفَجْرِ"},
    {Comparison::Above, 39000, kClosingFormula},
};
}  // namespace

const Edition kJortavel{"Jortavel", "alkader.wav", kCues, Layout::Jortavel};
}  // namespace editions
