// Edition Castrevo: plays "alsharh.wav" and follows it with 10 verse cues.
// The texts are kept code point for code point, marks in their stored order. Editors may reorder the
// marks, so change a text by program, never by retyping it.
// clang-format off
#include "editions/records.h"

namespace editions {
namespace {
constexpr VerseCue kCues[] = {
    {Comparison::Below, 5000, kOpeningFormula},
    {Comparison::Above, 5700, u"أَلَمْ نَشْرَحْ لَكَ صَدْرَكَ"},
    {Comparison::Above, 8688, u"وَوَضَعْنَا عَنكَ وِزْرَكَ"},
    {Comparison::Above, 13580, u"الَّذِي أَنقَضَ ظَهْرَكَ"},
    {Comparison::Above, 17500, u"وَرَفَعْنَا لَكَ ذِكْرَكَ"},
    {Comparison::Above, 20000, u"فَإِنَّ مَعَ الْعُسْرِ  يُسْراً"},
    {Comparison::Above, 24000, u"إِنَّ مَعَ الْعُسْرِ  يُسْراً"},
    {Comparison::Above, 29000, u"فَإِذَا فَرَغْتَ فَانصَبْ"},
    {Comparison::Above, 34500, u"وَإِلَى رَبِّكَ َارْغَبْ"},
    {Comparison::Above, 37000, kClosingFormula},
};
}  // namespace

const Edition kCastrevo{"Castrevo", "alsharh.wav", kCues, Layout::Castrevo};
}  // namespace editions
