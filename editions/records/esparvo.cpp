// Edition Esparvo: plays "allayl.wav" and follows it with 23 verse cues.
// The texts are kept code point for code point, marks in their stored order. Editors may reorder the
// marks, so change a text by program, never by retyping it.
// clang-format off
#include "editions/records.h"

namespace editions {
namespace {
constexpr VerseCue kCues[] = {
    {Comparison::Below, 4000, kOpeningFormula},
    {Comparison::Above, 5500, u"وَاللَّيْلِ إِذَا يَغْشَى"},
    {Comparison::Above, 9500, u"وَالنَّهَارِ إِذَا تَجَلَّى"},
    {Comparison::Above, 13580, u"وَمَا خَلَقَ الذَّكَرَ وَالْأُنثَى"},
    {Comparison::Above, 19500, u"إِنَّ سَعْيَكُمْ لَشَتَّى"},
    {Comparison::Above, 24000, u"فَأَمَّا مَنْ أَعْطَى وَاتَّقَى"},
    {Comparison::Above, 29000, u"وَصَدَّقَ بِالْحُسْنَى"},
    {Comparison::Above, 32000, u"فَسَنُيَسِّرُهُ ِلْيُسْرَى"},
    {Comparison::Above, 36000, u"وَأَمَّا مَنْ بَخِلَ وَاسْتَغْنَى"},
    {Comparison::Above, 41500, u"وَكَذَّبَ بِالْحُسْنَى"},
    {Comparison::Above, 45000, u"فَسَنُيَسِّرُهُ لِلْعُسْرَى"},
    {Comparison::Above, 50000, u"وَمَا يُغْنِي عَنْهُ مَالُهُ إِذَا تَرَدَّى"},
    {Comparison::Above, 56500, u"إِنَّ عَلَيْنَا لَلْهُدَى"},
    {Comparison::Above, 62500, u"وَإِنَّ لَنَا لَلآخِرَةَ وَالْأُولَى"},
    {Comparison::Above, 67000, u"فَأَنْذَرْتُكُمْ نَاراً َلَظَّى"},
    {Comparison::Above, 74000, u"لا يَصْلاهَا إِلاَّ الْأَشْقَى"},
    {Comparison::Above, 80000, u"الَّذِي كَذَّبَ وَتَوَلَّى"},
    {Comparison::Above, 84000, u"وَسَيُجَنَّبُهَا الْأَتْقَى"},
    {Comparison::Above, 89000, u"الَّذِي يُؤْتِي مَالَهُ يَتَزَكَّى"},
    {Comparison::Above, 94000, u"وَمَا لأَحَدٍ عِنْدَهُ مِنْ نِعْمَةٍ تُجْزَى"},
    {Comparison::Above, 101000, u"إِلاَّ ابْتِغَاءَ وَجْهِ رَبِّهِ الْأَعْلَى"},
    {Comparison::Above, 108500, u"وَلَسَوْفَ يَرْضَى"},
    {Comparison::Above, 111000, kClosingFormula},
};
}  // namespace

const Edition kEsparvo{"Esparvo", "allayl.wav", kCues, Layout::Esparvo};
}  // namespace editions
