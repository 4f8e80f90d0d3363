// Fixed texts of this window.
// The texts are kept code point for code point, marks in their stored order. Editors may reorder the
// marks, so change a text by program, never by retyping it.
// clang-format off
#pragma once
#include <string_view>

namespace recitation {
inline constexpr std::u16string_view kHeading = u"ابني وابنتي المجتهدين: استمعا إلى القراءة مع ملاحظة الحروف";
inline constexpr std::u16string_view kVerseInitial = u"أعوذ بالله من الشيطان الرجيم";
inline constexpr std::u16string_view kStripTip = u"اضغط هنا لإعادة التشغيل من البداية";
inline constexpr std::u16string_view kStartCaption = u"إبدأ القراءة";
inline constexpr std::u16string_view kStartTip = u"اقْرَأْ بِاسْمِ رَبِّكَ الَّذِي خَلَقَ، خَلَقَ الْإِنسَانَ مِنْ عَلَقٍ، اقْرَأْ وَرَبُّكَ الْأَكْرَمُ، الَّذِي عَلَّمَ بِالْقَلَمِ، عَلَّمَ الْإِنسَانَ مَا لَمْ يَعْلَمْ";
inline constexpr std::u16string_view kExitCaption = u"خروج";
inline constexpr std::u16string_view kExitTip = u"Qarvelin يقول: رافقتك السلامة";
inline constexpr std::u16string_view kPauseCaption = u"إيقاف مؤقت";
inline constexpr std::u16string_view kPauseTip = u"اضغط هنا للإيقاف المؤقت";
inline constexpr std::u16string_view kAboutCaption = u"نبذة";
inline constexpr std::u16string_view kAboutTip = u"حول البرنامج والمبرمج";
inline constexpr std::u16string_view kFarewellPrompt = u"نتمنى ان تكونوا قد استفدتم من البرنامج";
inline constexpr std::u16string_view kFarewellTitle = u"Dorvessa";
}  // namespace recitation
