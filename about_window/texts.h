// Fixed texts of this window.
// The texts are kept code point for code point, marks in their stored order. Editors may reorder the
// marks, so change a text by program, never by retyping it.
// clang-format off
#pragma once
#include <string_view>

namespace about {
inline constexpr std::u16string_view kCaption = u"حول البرنامج";
inline constexpr std::u16string_view kPictureTip = u"ولدي: حياك الله في موقع Verdalia";
inline constexpr std::u16string_view kLine2 = u"برمجة وإعداد";
inline constexpr std::u16string_view kLine3 = u"الشيخ Tesmond Qarvelin";
inline constexpr std::u16string_view kLine5 = u"انتاج: 16/محرم/1429هج";
inline constexpr std::u16string_view kLine6 = u"الموافق: 25/يناير/2008م";
inline constexpr std::u16string_view kLine7 = u"راسلنا على العنوان التالي";
// What a screen reader says for the picture, which opens the web page.
inline constexpr std::u16string_view kPictureName = u"فتح موقع Verdalia في المتصفح";
}  // namespace about
