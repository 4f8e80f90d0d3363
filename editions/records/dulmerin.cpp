// Edition Dulmerin: plays "albalad.wav" and follows it with 22 verse cues.
// The texts are kept code point for code point, marks in their stored order. Editors may reorder the
// marks, so change a text by program, never by retyping it.
// clang-format off
#include "editions/records.h"

namespace editions {
namespace {
constexpr VerseCue kCues[] = {
    {Comparison::Below, 5000, kOpeningFormula},
    {Comparison::Above, 4900, u"لا أُقْسِمُ بِهَذَا الْبَلَدِ"},
    {Comparison::Above, 9088, u"وَأَنْتَ حِلٌّ بِهَذَا الْبَلَدِِ"},
    {Comparison::Above, 16580, u"وَوَالِدٍ وَمَا وَلَدَ"},
    {Comparison::Above, 20800, u"لَقَدْ خَلَقْنَا الإِنسَانَ فِي  كَبَدٍ"},
    {Comparison::Above, 26500, u"أَيَحْسَبُ أَنْ لَنْ يَقْدِرَ عَلَيْهِ أَحَدٌ"},
    {Comparison::Above, 32000, u"يَقُولُ أَهْلَكْتُ مَالاً لُّبَداً"},
    {Comparison::Above, 37800, u"أَيَحْسَبُ أَنْ لَمْ يَرَهُ أَحَدٌ"},
    {Comparison::Above, 42000, u"أَلَمْ نَجْعَلْ لَهُ عَيْنَيْنِ"},
    {Comparison::Above, 48000, u"وَلِسَاناً وَشَفَتَيْنِ"},
    {Comparison::Above, 53000, u"وَهَدَيْنَاهُ النَّجْدَيْنِ"},
    {Comparison::Above, 58000, u"فَلا اقْتَحَمَ الْعَقَبَةَ"},
    {Comparison::Above, 62000, u"وَمَا أَدْرَاكَ مَا الْعَقَبَةُ"},
    {Comparison::Above, 67000, u"فَكُّ رَقَبَةٍ"},
    {Comparison::Above, 73000, u"أَوْ إِطْعَامٌ فِي يَوْمٍ ذِي مَسْغَبَةٍ"},
    {Comparison::Above, 79000, u"يَتِيماً ذَا مَقْرَبَةٍ"},
    {Comparison::Above, 83000, u"أَوْ مِسْكِيناً ذَا مَتْرَبَةٍ"},
    {Comparison::Above, 87000, u"ثُمَّ كَانَ مِنْ الَّذِينَ آمَنُوا وَتَوَاصَوْا بِالصَّبْرِ وَتَوَاصَوْا بِالْمَرْحَمَةِ"},
    {Comparison::Above, 97000, u"أُوْلَئِكَ أَصْحَابُ الْمَيْمَنَةِ"},
    {Comparison::Above, 105000, u"وَالَّذِينَ كَفَرُوا بِآيَاتِنَا هُمْ أَصْحَابُ الْمَشْأَمَةِ"},
    {Comparison::Above, 112000, u"عَلَيْهِمْ نَارٌ مُّؤْصَدَةٌ"},
    {Comparison::Above, 116000, kClosingFormula},
};
}  // namespace

const Edition kDulmerin{"Dulmerin", "albalad.wav", kCues, Layout::Dulmerin};
}  // namespace editions
