// The stored font names and the installed faces that stand in for them.
#include "platform/fonts.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace platform {

namespace {

// Stored sizes are points at 96 dots per inch; Qt scales pixel sizes itself on high-dpi screens.
constexpr double kPixelsPerPoint = 96.0 / 72.0;
constexpr int kBoldWeight = 700;

}  // namespace

void installFontSubstitutes() {
  static std::once_flag once;
  std::call_once(once, [] {
    // In order of preference. Amiri comes first everywhere: it draws the verses' marks best, and it is the
    // narrowest face that reads well at the stored sizes, so the heading stays on its one line in its box
    // and the about window's lines fit theirs (Noto Naskh Arabic UI, bold, is about 6% wider; the Noto Sans
    // faces about 17%). KACST faces are left out on purpose: their marks collide at these sizes.
    QFont::insertSubstitutions(QStringLiteral("Simplified Arabic"),
                               {QStringLiteral("Amiri"), QStringLiteral("Noto Naskh Arabic UI"),
                                QStringLiteral("Scheherazade"), QStringLiteral("Noto Naskh Arabic")});
    QFont::insertSubstitutions(
        QStringLiteral("DecoType Thuluth"),
        {QStringLiteral("Amiri"), QStringLiteral("Scheherazade"), QStringLiteral("Noto Naskh Arabic")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Amiri"), QStringLiteral("Noto Sans Arabic UI"),
                                QStringLiteral("Noto Sans Arabic"), QStringLiteral("Noto Naskh Arabic UI")});
  });
}

QFont toQFont(const FontDef& font) {
  QFont result(font.name);
  result.setPixelSize(std::max(1, static_cast<int>(std::lround(font.points * kPixelsPerPoint))));
  result.setWeight(font.weight >= kBoldWeight ? QFont::Bold : QFont::Normal);
  result.setItalic(false);
  result.setUnderline(false);
  result.setStrikeOut(false);
  return result;
}

}  // namespace platform
