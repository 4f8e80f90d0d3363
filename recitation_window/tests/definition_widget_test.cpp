// The main window as a user gets it: a real window built from the definition of each of the twelve editions.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QStringView>

#include <memory>
#include <string>

#include "editions/records.h"
#include "platform/form.h"
#include "platform/mci_control.h"
#include "platform/skin.h"
#include "recitation_window/definition.h"
#include "recitation_window/texts.h"
#include "test_support/window_checks.h"

namespace recitation {
namespace {

using window_checks::widget;

using platform::toQString;

class MainWindow : public ::testing::Test {
 protected:
  std::unique_ptr<platform::Form> open(const editions::Edition& edition) {
    return window_checks::shown(mainWindowDefinition(edition));
  }
};

// Client area and the pixel places that differ between editions.
struct Expected {
  const editions::Edition* edition;
  QSize client;
  QRect verse;
  int versePixels;
  int frameWidth;
  int buttonWidth;
  bool stripBeforePause;  // MMControl1 comes before Command3 in the Tab order
};

const Expected kExpected[] = {
    {&editions::kOrvanta, {383, 358}, {16, 48, 337, 137}, 32, 369, 73, true},
    {&editions::kBelquane, {383, 360}, {24, 56, 329, 137}, 32, 369, 73, false},
    {&editions::kCastrevo, {384, 359}, {24, 56, 329, 137}, 32, 369, 73, false},
    {&editions::kDulmerin, {374, 359}, {24, 48, 321, 153}, 32, 361, 81, true},
    {&editions::kEsparvo, {384, 360}, {24, 40, 329, 161}, 32, 369, 73, false},
    {&editions::kFandrele, {384, 359}, {24, 40, 329, 153}, 32, 369, 73, false},
    {&editions::kGorsimel, {384, 360}, {24, 64, 329, 137}, 32, 369, 73, false},
    {&editions::kHesquarn, {384, 359}, {16, 24, 337, 169}, 29, 369, 73, true},
    {&editions::kIvlandor, {383, 360}, {24, 48, 329, 145}, 32, 369, 73, false},
    {&editions::kJortavel, {383, 360}, {24, 48, 329, 153}, 32, 369, 73, false},
    {&editions::kKelmastro, {383, 358}, {24, 48, 329, 145}, 32, 369, 73, false},
    {&editions::kLunquaire, {383, 360}, {24, 48, 329, 137}, 32, 369, 73, false},
};

TEST_F(MainWindow, ControlsStandAtTheirStoredPlacesInEveryEdition) {
  for (const Expected& x : kExpected) {
    SCOPED_TRACE(std::string(x.edition->name));
    const auto form = open(*x.edition);
    EXPECT_EQ(form->windowTitle().toStdString(), x.edition->name);
    EXPECT_EQ(form->size(), x.client);
    window_checks::expectStoredPlaces(*form);

    EXPECT_EQ(widget(*form, "SkinLabel2")->geometry(), x.verse);
    EXPECT_EQ(widget(*form, "MMControl1")->geometry(), QRect(8, 328, x.frameWidth, 25));
    for (const char* frame : {"Frame1", "Frame2", "Frame3"}) {
      EXPECT_EQ(widget(*form, frame)->width(), x.frameWidth) << frame;
    }
    for (const char* button : {"Command1", "Command2", "Command3", "Command5"}) {
      EXPECT_EQ(widget(*form, button)->size(), QSize(x.buttonWidth, 33)) << button;
    }
    // Nothing sticks out of the client area.
    for (const QWidget* child : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      EXPECT_TRUE(form->rect().contains(child->geometry())) << child->objectName().toStdString();
    }
  }
}

TEST_F(MainWindow, TextsFontsTipsAndPointers) {
  struct Control {
    const char* name;
    std::u16string_view text;
    std::u16string_view tip;
    const char* family;
    int pixels;  // 0: the verse font, per edition
    bool bold;
    Qt::CursorShape cursor;  // Qt::ArrowCursor: none set
  };
  const Control controls[] = {
      {"Command1", kStartCaption, kStartTip, "Simplified Arabic", 16, true, Qt::ArrowCursor},
      {"Command2", kExitCaption, kExitTip, "Simplified Arabic", 16, true, Qt::ForbiddenCursor},
      {"Command3", kPauseCaption, kPauseTip, "Simplified Arabic", 16, true, Qt::ArrowCursor},
      {"Command5", kAboutCaption, kAboutTip, "Simplified Arabic", 16, true, Qt::WhatsThisCursor},
      {"SkinLabel1", kHeading, {}, "Simplified Arabic", 15, true, Qt::ArrowCursor},
      {"SkinLabel2", kVerseInitial, {}, "DecoType Thuluth", 0, false, Qt::ArrowCursor},
  };
  for (const Expected& x : kExpected) {
    SCOPED_TRACE(std::string(x.edition->name));
    const auto form = open(*x.edition);
    for (const Control& c : controls) {
      SCOPED_TRACE(c.name);
      QWidget* w = widget(*form, c.name);
      ASSERT_NE(w, nullptr);
      if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        EXPECT_EQ(button->text(), toQString(c.text));
      } else {
        EXPECT_EQ(qobject_cast<QLabel*>(w)->text(), toQString(c.text));
      }
      EXPECT_EQ(w->toolTip(), toQString(c.tip));
      EXPECT_EQ(w->font().family(), c.family);
      EXPECT_EQ(w->font().pixelSize(), c.pixels != 0 ? c.pixels : x.versePixels);
      EXPECT_EQ(w->font().bold(), c.bold);
      EXPECT_EQ(w->testAttribute(Qt::WA_SetCursor), c.cursor != Qt::ArrowCursor);
      if (c.cursor != Qt::ArrowCursor) {
        EXPECT_EQ(w->cursor().shape(), c.cursor);
      }
    }
    EXPECT_EQ(widget(*form, "MMControl1")->toolTip(), toQString(kStripTip));
    EXPECT_TRUE(widget(*form, "MM")->toolTip().isEmpty());
    EXPECT_EQ(form->controlAs<platform::MciControl>(QStringLiteral("MMControl1"))->updateInterval(), 1000);
    EXPECT_EQ(form->controlAs<platform::MciControl>(QStringLiteral("MM"))->updateInterval(), 1000);
  }
}

TEST_F(MainWindow, TabKeyFollowsTheTabIndices) {
  for (const Expected& x : kExpected) {
    SCOPED_TRACE(std::string(x.edition->name));
    const auto form = open(*x.edition);
    QStringList order;
    for (const QWidget* w : form->tabOrder()) order.append(w->objectName());
    QStringList expected = {"MM", "Command2", "Command1", "Command5", "Command3", "MMControl1"};
    if (x.stripBeforePause) expected.swapItemsAt(4, 5);
    EXPECT_EQ(order, expected);
  }
}

// The second multimedia control lies below its frame's bottom edge: never seen, however the window is sized,
// while the strip shows whenever the window reaches down to it.
TEST_F(MainWindow, HiddenControlStaysHiddenAndNothingMovesOnResize) {
  for (const Expected& x : kExpected) {
    SCOPED_TRACE(std::string(x.edition->name));
    const auto form = open(*x.edition);
    QWidget* hidden = widget(*form, "MM");
    QWidget* frame = widget(*form, "Frame1");
    QWidget* strip = widget(*form, "MMControl1");
    auto check = [&] {
      EXPECT_EQ(hidden->parentWidget(), frame);
      EXPECT_FALSE(frame->rect().intersects(hidden->geometry()));
      EXPECT_TRUE(hidden->visibleRegion().isEmpty());
      EXPECT_EQ(strip->visibleRegion().isEmpty(), form->height() <= strip->y());
    };
    check();
    window_checks::resizeAndCheck(*form, check);
  }
}

// The applied skin is the one both windows wear; the other skin control of the two-skin editions holds a
// different one.
TEST_F(MainWindow, AppliedSkinIsTheCommonSkin) {
  const QString common = platform::Skin(QStringLiteral(":/skin/common.qss")).styleSheet();
  ASSERT_FALSE(common.isEmpty());
  for (const editions::Edition* e : editions::all_editions()) {
    SCOPED_TRACE(std::string(e->name));
    const auto form = open(*e);
    const auto* applied = form->controlAs<platform::Skin>(appliedSkinName(*e));
    ASSERT_NE(applied, nullptr);
    EXPECT_EQ(applied->styleSheet(), common);
    if (appliedSkinName(*e) == "Skin2") {
      const auto* other = form->controlAs<platform::Skin>(QStringLiteral("Skin1"));
      ASSERT_NE(other, nullptr);
      EXPECT_FALSE(other->styleSheet().isEmpty());
      EXPECT_NE(other->styleSheet(), common);
    }
  }
}

}  // namespace
}  // namespace recitation
