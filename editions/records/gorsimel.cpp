// Edition Gorsimel: plays "alshams.wav" and follows it with 17 verse cues.
// The texts are kept code point for code point, marks in their stored order. Editors may reorder the
// marks, so change a text by program, never by retyping it.
// clang-format off
#include "editions/records.h"

namespace editions {
namespace {
constexpr VerseCue kCues[] = {
    {Comparison::Below, 2500, kOpeningFormula},
    {Comparison::Above, 5000, u"وَالشَّمْسِ وَضُحَاهَا"},
    {Comparison::Above, 8500, u"وَالْقَمَرِ إِذَا تَلَاهَا"},
    {Comparison::Above, 11688, u"وَالنَّهَارِ إِذَا جَلَّاهَا"},
    {Comparison::Above, 16980, u"وَاللَّيْلِ إِذَا يَغْشَاهَا"},
    {Comparison::Above, 22500, u"وَالسَّمَاءِ وَمَا بَنَاهَا"},
    {Comparison::Above, 27000, u"وَالأَرْضِ وَمَا طَحَاهَا"},
    {Comparison::Above, 31500, u"وَنَفْسٍ وَمَا سَوَّاهَا"},
    {Comparison::Above, 36000, u"فَأَلْهَمَهَا فُجُورَهَا وَتَقْوَاهَا"},
    {Comparison::Above, 42500, u"قَدْ أَفْلَحَ مَنْ زَكَّاهَا"},
    {Comparison::Above, 46000, u"وَقَدْ خَابَ مَنْ دَسَّاهَا"},
    {Comparison::Above, 50000, u"كَذَّبَتْ ثَمُودُ بِطَغْوَاهَا"},
    {Comparison::Above, 55000, u"إِذْ انْبَعَثَ أَشْقَاهَا"},
    {Comparison::Above, 61000, u"فَقَالَ لَهُمْ رَسُولُ اللَّهِ نَاقَةَ اللَّهِ وَسُقْيَاهَا"},
    {Comparison::Above, 70500, u"فَكَذَّبُوهُ فَعَقَرُوهَا فَدَمْدَمَ عَلَيْهِمْ رَبُّهُمْ بِذَنْبِهِمْ فَسَوَّاهَا"},
    {Comparison::Above, 82000, u"وَلا يَخَافُ عُقْبَاهَا"},
    {Comparison::Above, 85000, kClosingFormula},
};
}  // namespace

const Edition kGorsimel{"Gorsimel", "alshams.wav", kCues, Layout::Gorsimel};
}  // namespace editions
