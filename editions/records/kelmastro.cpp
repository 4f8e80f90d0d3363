// Edition Kelmastro: plays "alzalzala.wav" and follows it with 10 verse cues.
// The texts are kept code point for code point, marks in their stored order. Editors may reorder the
// marks, so change a text by program, never by retyping it.
// clang-format off
#include "editions/records.h"

namespace editions {
namespace {
constexpr VerseCue kCues[] = {
    {Comparison::Below, 2180, kOpeningFormula},
    {Comparison::Above, 5100, u"إِذَا زُلْزِلَتْ الأَرْضُ زِلْزَالَهَا"},
    {Comparison::Above, 9688, u"وَأَخْرَجَتْ الأَرْضُ أَثْقَالَهَا"},
    {Comparison::Above, 14180, u"وَقَالَ الإِنسَانُ مَا لَهَا"},
    {Comparison::Above, 20000, u"يَوْمَئِذٍ تُحَدِّثُ أَخْبَارَهَا"},
    {Comparison::Above, 26000, u"بِأَنَّ رَبَّكَ أَوْحَى لَهَا"},
    {Comparison::Above, 31200, u"يَوْمَئِذٍ يَصْدُرُ النَّاسُ أَشْتَاتاً لِيُرَوْا أَعْمَالَهُمْ"},
    {Comparison::Above, 39500, u"فَمَنْ يَعْمَلْ مِثْقَالَ ذَرَّةٍ خَيْراً يَرَهُ"},
    {Comparison::Above, 48000, u"وَمَنْ يَعْمَلْ مِثْقَالَ ذَرَّةٍ شَرّاً يَرَهُ"},
    {Comparison::Above, 55000, kClosingFormula},
};
}  // namespace

const Edition kKelmastro{"Kelmastro", "alzalzala.wav", kCues, Layout::Kelmastro};
}  // namespace editions
