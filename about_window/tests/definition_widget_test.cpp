// The about window as a user gets it: a real window built from the definition of each of the twelve editions.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QStringView>

#include <memory>
#include <string>

#include "about_window/definition.h"
#include "about_window/texts.h"
#include "editions/records.h"
#include "platform/form.h"
#include "platform/skin.h"
#include "test_support/window_checks.h"

namespace about {
namespace {

using window_checks::widget;

using platform::toQString;

class AboutWindow : public ::testing::Test {
 protected:
  std::unique_ptr<platform::Form> open(const editions::Edition& edition) {
    return window_checks::shown(aboutWindowDefinition(edition));
  }
};

QLabel* line(const platform::Form& form, int n) {
  return form.controlAs<QLabel>(QStringLiteral("SkinLabel%1").arg(n));
}

TEST_F(AboutWindow, ControlsStandAtTheirStoredPlacesInEveryEdition) {
  for (const editions::Edition* e : editions::all_editions()) {
    SCOPED_TRACE(std::string(e->name));
    const bool fandrele = e == &editions::kFandrele;
    const auto form = open(*e);
    EXPECT_EQ(form->windowTitle(), toQString(kCaption));
    EXPECT_EQ(form->size(), QSize(fandrele ? 263 : 262, 168));
    window_checks::expectStoredPlaces(*form);

    EXPECT_EQ(widget(*form, "Frame2")->geometry(), QRect(120, 0, 137, 161));
    EXPECT_EQ(widget(*form, "Pictuer1")->geometry(), QRect(8, 8, 105, 153));
    EXPECT_EQ(line(*form, 1)->geometry(), fandrele ? QRect(0, 16, 129, 17) : QRect(8, 16, 121, 17));
    window_checks::resizeAndCheck(*form, [] {});
  }
}

TEST_F(AboutWindow, LinesPictureAndSkin) {
  const QString common = platform::Skin(QStringLiteral(":/skin/common.qss")).styleSheet();
  ASSERT_FALSE(common.isEmpty());
  for (const editions::Edition* e : editions::all_editions()) {
    SCOPED_TRACE(std::string(e->name));
    const auto form = open(*e);
    const QString texts[] = {QString::fromUtf8(e->name), toQString(kLine2),      toQString(kLine3),
                             toQString(kTown),           toQString(kLine5),      toQString(kLine6),
                             toQString(kLine7),          toQString(kMailAddress)};
    for (int n = 1; n <= 8; ++n) {
      SCOPED_TRACE(n);
      const QLabel* label = line(*form, n);
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->text(), texts[n - 1]);
      EXPECT_TRUE(label->toolTip().isEmpty());
      EXPECT_EQ(label->font().family(), "MS Sans Serif");
      EXPECT_EQ(label->font().pixelSize(), 11);
      EXPECT_FALSE(label->font().bold());
    }

    const auto* picture = form->controlAs<QLabel>(QStringLiteral("Pictuer1"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pixmap().size(), QSize(100, 150));
    EXPECT_EQ(picture->toolTip(), toQString(kPictureTip));
    EXPECT_EQ(picture->cursor().shape(), Qt::WhatsThisCursor);

    QStringList order;
    for (const QWidget* w : form->tabOrder()) order.append(w->objectName());
    EXPECT_EQ(order, QStringList{"Pictuer1"});

    const auto* skin = form->controlAs<platform::Skin>(QStringLiteral("Skin1"));
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->styleSheet(), common);
  }
}

// The town and the mail address are ours; each must fit on its one line in the face that draws it.
TEST_F(AboutWindow, OwnLinesFitTheirBoxes) {
  const auto form = open(editions::kOrvanta);
  for (int n : {4, 8}) {
    const QLabel* label = line(*form, n);
    const int needed = QFontMetrics(label->font()).horizontalAdvance(label->text());
    EXPECT_LE(needed, label->contentsRect().width()) << "line " << n;
  }
}

}  // namespace
}  // namespace about
