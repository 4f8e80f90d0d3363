// Edition Hesquarn: plays "albayina.wav" and follows it with 13 verse cues.
// The texts are kept code point for code point, marks in their stored order. Editors may reorder the
// marks, so change a text by program, never by retyping it.
// clang-format off
#include "editions/records.h"

namespace editions {
namespace {
constexpr VerseCue kCues[] = {
    {Comparison::Below, 4000, kOpeningFormula},
    {Comparison::Above, 5000, u"لَمْ يَكُنْ الَّذِينَ كَفَرُوا مِنْ أَهْلِ الْكِتَابِ وَالْمُشْرِكِينَ مُنفَكِّينَ حَتَّى تَأْتِيَهُمْ الْبَيِّنَةُ"},
    {Comparison::Above, 17688, u"رَسُولٌ مِنْ اللَّهِ يَتْلُوا صُحُفاً مُّطَهَّرَةً"},
    {Comparison::Above, 24980, u"فِيهَا كُتُبٌ قَيِّمَةٌ"},
    {Comparison::Above, 30800, u"وَمَا تَفَرَّقَ الَّذِينَ أُوتُوا الْكِتَابَ إِلاَّ مِنْ بَعْدِ مَا جَاءَتْهُمْ الْبَيِّنَةُ"},
    {Comparison::Above, 43900, u"وَمَا أُمِرُوا إِلاَّ لِيَعْبُدُوا اللَّهَ مُخْلِصِينَ لَهُ الدِّينَ حُنَفَاءَ وَيُقِيمُوا الصَّلاةَ وَيُؤْتُوا الزَّكَاةََِ"},
    {Comparison::Above, 62000, u"وَذَلِكَ دِينُ الْقَيِّمَةِ"},
    {Comparison::Above, 67000, u"إِنَّ الَّذِينَ كَفَرُوا مِنْ أَهْلِ الْكِتَابِ وَالْمُشْرِكِينَ فِي نَارِ جَهَنَّمَ خَالِدِينَ فِيهَا"},
    {Comparison::Above, 79500, u"أُوْلَئِكَ هُمْ شَرُّ الْبَرِيَّةِ"},
    {Comparison::Above, 85000, u"إِنَّ الَّذِينَ آمَنُوا وَعَمِلُوا الصَّالِحَاتِ أُوْلَئِكَ هُمْ خَيْرُ الْبَرِيَّةِ"},
    {Comparison::Above, 96500, u"جَزَاؤُهُمْ عِنْدَ رَبِّهِمْ جَنَّاتُ عَدْنٍ تَجْرِي مِنْ تَحْتِهَا الأَنْهَارُ خَالِدِينَ فِيهَا أَبَداً رَضِيَ اللَّهُ عَنْهُمْ وَرَضُوا عَنهُ"},
    {Comparison::Above, 117000, u"ذَلِك لِمَنْ خَشِيَ رَبَّهُ"},
    {Comparison::Above, 121000, kClosingFormula},
};
}  // namespace

const Edition kHesquarn{"Hesquarn", "albayina.wav", kCues, Layout::Hesquarn};
}  // namespace editions
