// The fonts the window definitions name: the installed faces that stand in for them, and the QFont of a
// stored font.
#pragma once

#include <QFont>

#include "platform/definitions.h"

namespace platform {

// Registers, once, the installed faces that stand in for the stored font names.
void installFontSubstitutes();

// The font a definition stores, as a QFont: the stored family name and the size in whole pixels (points at 96
// dots per inch), so Qt's own scaling serves high-dpi screens.
QFont toQFont(const FontDef& font);

}  // namespace platform
