// Edition Fandrele: plays "alaadiyat.wav" and follows it with 13 verse cues.
// The texts are kept code point for code point, marks in their stored order. Editors may reorder the
// marks, so change a text by program, never by retyping it.
// clang-format off
#include "editions/records.h"

namespace editions {
namespace {
constexpr VerseCue kCues[] = {
    {Comparison::Below, 2180, kOpeningFormula},
    {Comparison::Above, 4100, u"وَالْعَادِيَاتِ ضَبْحاً"},
    {Comparison::Above, 8688, u"فَالْمُورِيَاتِ قَدْحاً"},
    {Comparison::Above, 12980, u"فَالْمُغِيرَاتِ صُبْحاً"},
    {Comparison::Above, 16800, u"فَأَثَرْنَ بِهِ نَقْعاً"},
    {Comparison::Above, 22800, u"فَوَسَطْنَ بِهِ جَمْعاً"},
    {Comparison::Above, 26500, u"إِنَّ الإِنسَانَ لِرَبِّهِ لَكَنُودٌ"},
    {Comparison::Above, 33000, u"وَإِنَّهُ عَلَى ذَلِكَ لَشَهِيدٌ"},
    {Comparison::Above, 39000, u"وَإِنَّهُ لِحُبِّ الْخَيْرِ لَشَدِيدٌ"},
    {Comparison::Above, 46000, u"أَفَلا يَعْلَمُ إِذَا بُعْثِرَ مَا فِي الْقُبُورِ"},
    {Comparison::Above, 52500, u"وَحُصِّلَ مَا فِي الصُّدُورِ"},
    {Comparison::Above, 56000, u"إِنَّ رَبَّهُمْ بِهِمْ يَوْمَئِذٍ لَّخَبِيرٌ"},
    {Comparison::Above, 64000, kClosingFormula},
};
}  // namespace

const Edition kFandrele{"Fandrele", "alaadiyat.wav", kCues, Layout::Fandrele};
}  // namespace editions
