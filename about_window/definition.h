// The about window, Form2, as data: its own properties and its controls in stored order, for one edition.
#pragma once

#include <QString>
#include <QStringView>

#include <string_view>

#include "editions/edition.h"
#include "platform/definitions.h"

namespace about {

// The maker's contact details. The web page is what a click on the picture opens; the mail address and the
// town stand on the window's lines 8 and 4.
inline constexpr std::u16string_view kWebAddress = u"http://www.verdalia.example/";
inline constexpr std::u16string_view kMailAddress = u"tq@verdalia.example";
inline constexpr std::u16string_view kTown = u"مسقط - عمان";  // Muscat - Oman

// The web page as the shell is handed it.
inline QString webAddress() { return QStringView(kWebAddress).toString(); }

platform::FormDef aboutWindowDefinition(const editions::Edition& edition);

}  // namespace about
