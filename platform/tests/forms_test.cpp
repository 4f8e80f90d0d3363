// The forms runtime: windows built from hand-made definitions, their controls, skins and fonts, and the
// runtime's treatment of unhandled errors.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/display_platform.h"
#include "platform/fonts.h"
#include "platform/form.h"
#include "platform/mci_control.h"
#include "platform/message_box.h"
#include "platform/skin.h"
#include "platform/transport_strip.h"
#include "recitation_window/texts.h"
#include "test_support/qt_printers.h"
#include "test_support/recording_runtime.h"

namespace platform {
namespace {

// A small window with a control of every kind: a frame holding a button, the drag area, the skin and a
// multimedia control placed below the frame's bottom edge; a heading label, a help button and a picture box
// on the window itself. Tab indices are out of stored order on purpose.
FormDef sampleDefinition(const QString& skin = ":/skin/common.qss") {
  // All sizes and positions in the definition are in twips, fifteen to a pixel as the expected
  // geometries below show: 4500 by 2250 gives the 300 by 150 window, and Box's {1800, 150, 2550,
  // 1500} becomes {120, 10, 170, 100}.
  FormDef form;
  form.name = "Sample";
  form.caption = "Sample caption";
  form.clientWidth = 4500;  // 300 x 150 pixels
  form.clientHeight = 2250;
  form.icon = ":/picture/program.png";
  form.minimizeButton = true;

  // A control placed on the window names the window itself as its container. The last argument is
  // the tab index, and std::nullopt means the control has none.
  form.controls.push_back(placed("Box", ControlKind::Frame, "Sample", {1800, 150, 2550, 1500}, 0));

  // Go has tab index 6, the highest of all, so it comes last in the Tab order even though it is
  // stored second.
  ControlDef go = placed("Go", ControlKind::CommandButton, "Box", {150, 240, 1095, 495}, 6);
  go.text = toQString(recitation::kStartCaption);
  go.toolTip = toQString(recitation::kStartTip);
  // 12 points bold, which the fonts test turns into 16 whole pixels (points times 4/3).
  go.font = FontDef{"Simplified Arabic", 12, 700};
  go.pointer = MousePointer::NoDrop;
  form.controls.push_back(go);

  ControlDef title = placed("Title", ControlKind::SkinLabel, "Sample", {150, 1800, 4200, 375}, 1);
  title.text = toQString(recitation::kHeading);
  // 11.25 points rounds to 15 pixels. An after-font value of 1 centres the label's text.
  title.font = FontDef{"Simplified Arabic", 11.25, 700};
  title.label.afterFont = 1;
  form.controls.push_back(title);

  // 120 twips of height gives an 8-pixel button. The stored "&" must reach the screen as a literal
  // ampersand, not as an access key.
  ControlDef help = placed("Help", ControlKind::CommandButton, "Sample", {1800, 1665, 1095, 120}, 3);
  help.text = "a & b";
  help.pointer = MousePointer::Help;
  form.controls.push_back(help);

  // The drag area covers the whole frame, 2550 by 1500 twips, the same as the frame's own size.
  form.controls.push_back(placed("Drag", ControlKind::Image, "Box", {0, 0, 2550, 1500}, std::nullopt));

  // The rectangle is empty because the skin is never drawn, so where it is placed makes no
  // difference.
  ControlDef look = placed("Look", ControlKind::Skin, "Box", {}, std::nullopt);
  look.resource = skin;
  form.controls.push_back(look);

  // A top of 1560 twips is 104 pixels, four below the frame's 100-pixel height, so the frame must
  // clip this control entirely.
  ControlDef hidden = placed("Hidden", ControlKind::MultimediaControl, "Box", {1080, 1560, 810, 495}, 4);
  hidden.updateIntervalMs = 1000;
  form.controls.push_back(hidden);

  // 2295 twips is 153 pixels, taller than the 150-pixel window itself.
  ControlDef picture = placed("Picture", ControlKind::PictureBox, "Sample", {120, 120, 1575, 2295}, 2);
  picture.resource = ":/picture/program.png";
  picture.pointer = MousePointer::Help;
  form.controls.push_back(picture);
  return form;
}

// The control that holds the keyboard focus (itself, or one of its parts).
QString focusedControl(const Form& form) {
  // Walks up from the focused widget to the first one the form registers under its own name. A
  // button inside the multimedia control's strip therefore counts as that control. Focus outside
  // the form gives an empty string.
  const QWidget* focus = QApplication::focusWidget();
  while (focus != nullptr && form.control(focus->objectName()) != focus) focus = focus->parentWidget();
  return focus != nullptr ? focus->objectName() : QString();
}

QStringList names(const QList<QWidget*>& widgets) {
  QStringList result;
  for (const QWidget* w : widgets) result << w->objectName();
  return result;
}

TEST(Form, BuildsTheWindowAndItsControlsFromTheDefinition) {
  Form form(sampleDefinition());
  // 4500 by 2250 twips at fifteen twips per pixel.
  EXPECT_EQ(form.size(), QSize(300, 150));
  EXPECT_EQ(form.windowTitle(), "Sample caption");
  EXPECT_FALSE(form.windowIcon().isNull());
  const Qt::WindowFlags flags = form.windowFlags();
  // Only the minimize, close and system-menu hints are set. The maximize button stays off while
  // the border can still be resized.
  EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
  EXPECT_NE(form.minimumSize(), form.maximumSize()) << "the border must stay sizable";

  struct Expected {
    const char* name;
    const char* container;
    QRect rect;
  };
  // Each expected rectangle is the stored one divided by fifteen. For example, Hidden's {1080,
  // 1560, 810, 495} becomes {72, 104, 54, 33}, which lies outside its 100-pixel-high frame.
  for (const Expected& e : std::vector<Expected>{{"Box", "Sample", {120, 10, 170, 100}},
                                                 {"Go", "Box", {10, 16, 73, 33}},
                                                 {"Title", "Sample", {10, 120, 280, 25}},
                                                 {"Help", "Sample", {120, 111, 73, 8}},
                                                 {"Drag", "Box", {0, 0, 170, 100}},
                                                 {"Hidden", "Box", {72, 104, 54, 33}},
                                                 {"Picture", "Sample", {8, 8, 105, 153}}}) {
    SCOPED_TRACE(e.name);
    auto* widget = form.controlAs<QWidget>(e.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->objectName(), e.name);
    EXPECT_EQ(widget->geometry(), e.rect);
    EXPECT_EQ(widget->parentWidget()->objectName(), e.container);
  }
  EXPECT_NE(form.controlAs<QFrame>("Box"), nullptr);
  EXPECT_NE(form.controlAs<QPushButton>("Go"), nullptr);
  EXPECT_NE(form.controlAs<SkinLabel>("Title"), nullptr);
  EXPECT_NE(form.controlAs<ImageArea>("Drag"), nullptr);
  EXPECT_NE(form.controlAs<MciControl>("Hidden"), nullptr);
  EXPECT_EQ(form.controlAs<MciControl>("Hidden")->updateInterval(), 1000);
  EXPECT_NE(form.controlAs<PictureBox>("Picture"), nullptr);
  // The skin is a plain object of the window, never drawn, wherever it is stored.
  auto* skin = form.controlAs<Skin>("Look");
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->parent(), &form);
  // An unknown name yields nullptr, not an error.
  EXPECT_EQ(form.control("Nothing"), nullptr);
}

TEST(Form, ShowsTextsFontsAndPointersAsStored) {
  // Registers the font substitutes so that the stored family names resolve to installed fonts,
  // which the QFontInfo check below relies on.
  installFontSubstitutes();
  Form form(sampleDefinition());
  auto* go = form.controlAs<QPushButton>("Go");
  EXPECT_EQ(go->text(), toQString(recitation::kStartCaption));
  EXPECT_EQ(go->toolTip(), toQString(recitation::kStartTip));
  // Neither button is a default button, so Return presses only a focused command button; the
  // Return test below checks this.
  EXPECT_FALSE(go->autoDefault());
  EXPECT_FALSE(go->isDefault());
  EXPECT_EQ(form.controlAs<SkinLabel>("Title")->text(), toQString(recitation::kHeading));
  // A stored "&" is text, not an access key.
  EXPECT_EQ(form.controlAs<QPushButton>("Help")->text(), "a && b");

  EXPECT_EQ(go->font().family(), "Simplified Arabic");
  EXPECT_EQ(go->font().pixelSize(), 16);
  EXPECT_TRUE(go->font().bold());
  const QFont heading = form.controlAs<QWidget>("Title")->font();
  EXPECT_EQ(heading.family(), "Simplified Arabic");
  EXPECT_EQ(heading.pixelSize(), 15);
  EXPECT_EQ(QFontInfo(heading).pixelSize(), 15);

  EXPECT_EQ(go->cursor().shape(), Qt::ForbiddenCursor);
  EXPECT_EQ(form.controlAs<QWidget>("Help")->cursor().shape(), Qt::WhatsThisCursor);
  EXPECT_EQ(form.controlAs<QWidget>("Picture")->cursor().shape(), Qt::WhatsThisCursor);
  // Title stores no pointer, so no cursor is set on it and it shows whatever its parent shows.
  EXPECT_FALSE(form.controlAs<QWidget>("Title")->testAttribute(Qt::WA_SetCursor));
}

TEST(Form, FrameClipsAControlPlacedBelowIt) {
  Form form(sampleDefinition());
  // Visible regions are only computed for a shown window.
  form.show();
  auto* frame = form.controlAs<QWidget>("Box");
  auto* hidden = form.controlAs<QWidget>("Hidden");
  auto* inside = form.controlAs<QWidget>("Go");
  // Hidden lies wholly outside the frame's rectangle, so none of it is visible, while Go, which
  // lies inside, is visible.
  EXPECT_FALSE(frame->rect().intersects(hidden->geometry()));
  EXPECT_TRUE(hidden->visibleRegion().isEmpty());
  EXPECT_FALSE(inside->visibleRegion().isEmpty());
  // Even a window far larger than the frame shows nothing of it.
  form.resize(1000, 1000);
  // The frame clips its children, so enlarging the window reveals nothing of Hidden.
  EXPECT_TRUE(hidden->visibleRegion().isEmpty());
}

TEST(Form, TabKeyFollowsTabIndicesAmongControlsThatTakeFocus) {
  Form form(sampleDefinition());
  // The focusable controls by tab index are Picture 2, Help 3, Hidden 4 and Go 6. The repeated
  // Picture shows that Tab wraps round. Title (index 1), Box and Drag never take the focus.
  const QStringList expected{"Picture", "Help", "Hidden", "Go", "Picture"};
  EXPECT_EQ(names(form.tabOrder()), expected.mid(0, 4));
  for (const char* name : {"Box", "Title", "Drag"}) {
    EXPECT_EQ(form.controlAs<QWidget>(name)->focusPolicy(), Qt::NoFocus) << name;
  }

  // The window starts on the lowest tab index; the Tab key goes round from there.
  form.show();
  // Activating the window puts the focus on the first control in the tab order.
  QApplication::setActiveWindow(&form);
  QStringList visited{focusedControl(form)};
  for (int i = 1; i < expected.size(); ++i) {
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // The key goes to whatever widget holds the focus now, which may be a part of a control;
    // focusedControl maps it back to the control.
    QApplication::sendEvent(QApplication::focusWidget(), &tab);
    visited << focusedControl(form);
  }
  EXPECT_EQ(visited, expected);
}

TEST(Form, ReturnAndEnterPressOnlyTheFocusedCommandButton) {
  Form form(sampleDefinition());
  form.show();
  QApplication::setActiveWindow(&form);
  QStringList pressed;
  for (const char* name : {"Go", "Help"}) {
    QObject::connect(form.controlAs<QPushButton>(name), &QPushButton::clicked,
                     [&pressed, name] { pressed << name; });
  }
  struct Case {
    const char* focus;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QStringList pressed;
  };
  // Space also presses a focused button. Picture takes the focus but is not a command button, so
  // Return and keypad Enter there press neither Go nor Help.
  for (const Case& c : std::vector<Case>{{"Go", Qt::Key_Return, Qt::NoModifier, {"Go"}},
                                         {"Help", Qt::Key_Enter, Qt::KeypadModifier, {"Help"}},
                                         {"Help", Qt::Key_Space, Qt::NoModifier, {"Help"}},
                                         {"Picture", Qt::Key_Return, Qt::NoModifier, {}},
                                         {"Picture", Qt::Key_Enter, Qt::KeypadModifier, {}}}) {
    pressed.clear();
    form.controlAs<QWidget>(c.focus)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
    EXPECT_EQ(pressed, c.pressed) << c.focus << " " << c.key;
  }
}

TEST(Form, ResizingTheWindowMovesNoControl) {
  Form form(sampleDefinition());
  form.show();
  QHash<QString, QRect> before;
  // The skin is a plain QObject, so controlAs<QWidget> gives nullptr for it and it is left out.
  for (const ControlDef& c : form.definition().controls) {
    if (auto* widget = form.controlAs<QWidget>(c.name)) before.insert(c.name, widget->geometry());
  }
  // One size is larger and one smaller than the stored 300 by 150. processEvents lets resize
  // handling run before the controls are measured.
  for (const QSize size : {QSize(640, 480), QSize(40, 30)}) {
    form.resize(size);
    QCoreApplication::processEvents();
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
      EXPECT_EQ(form.controlAs<QWidget>(it.key())->geometry(), it.value()) << it.key().toStdString();
    }
  }
}

TEST(Form, PositionInTwipsRoundTripsAndRefusesNonsense) {
  Form form(sampleDefinition());
  // 1500 twips is pixel 100, and 3015 twips is pixel 201.
  form.setLeft(1500.0f);
  form.setTop(3015.0f);
  EXPECT_FLOAT_EQ(form.left(), 1500.0f);
  EXPECT_FLOAT_EQ(form.top(), 3015.0f);
  EXPECT_EQ(form.pos(), QPoint(100, 201));
  // Positions between pixels go to the nearest pixel.
  form.setLeft(1500.0f - 30.0f + 8.0f);
  EXPECT_FLOAT_EQ(form.left(), 1485.0f);
  EXPECT_FLOAT_EQ(form.top(), 3015.0f);

  // NaN, infinity and a value far beyond any pixel coordinate must all be refused.
  for (const float bad :
       {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e30f}) {
    EXPECT_THROW(form.setLeft(bad), ControlError);
    EXPECT_THROW(form.setTop(bad), ControlError);
  }
  // The refused values leave the window where the last valid calls put it, at (99, 201).
  EXPECT_EQ(form.pos(), QPoint(99, 201));
}

TEST(Form, ShowsCentredOnTheScreen) {
  Form form(sampleDefinition());
  form.showCentred();
  ASSERT_NE(form.screen(), nullptr);
  const QPoint offset = form.frameGeometry().center() - form.screen()->availableGeometry().center();
  // A two-pixel tolerance allows for halving odd size differences on each axis.
  EXPECT_LE(offset.manhattanLength(), 2);
  EXPECT_EQ(form.size(), QSize(300, 150));
}

TEST(Form, RefusesADefinitionWithABadContainerOrName) {
  struct Case {
    const char* what;
    ControlDef extra;
    const char* message;
  };
  // Each bad control is appended to the valid sample. The error text must name the offending
  // container or the repeated name. Title is a SkinLabel, not a frame or the window, so it cannot
  // hold controls.
  const std::vector<Case> cases{
      {"unknown container", placed("Lost", ControlKind::CommandButton, "Nowhere", {}, 9), "Nowhere"},
      {"label as container", placed("Lost", ControlKind::CommandButton, "Title", {}, 9), "Title"},
      {"skin in unknown frame", placed("Lost", ControlKind::Skin, "Nowhere", {}, std::nullopt), "Nowhere"},
      {"name taken", placed("Go", ControlKind::Image, "Sample", {}, std::nullopt), "Go"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FormDef definition = sampleDefinition();
    definition.controls.push_back(c.extra);
    // Construction itself must throw; reaching ADD_FAILURE means the definition was accepted.
    try {
      Form form(definition);
      ADD_FAILURE() << "no error";
    } catch (const ControlError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// Parameterised over both skin resources, as instantiated below.
class Skins : public testing::TestWithParam<const char*> {};

TEST_P(Skins, LoadsWithEveryPictureItNames) {
  const Skin skin(GetParam());
  ASSERT_FALSE(skin.styleSheet().isEmpty());
  // Captures the text between "url(" and ")" with surrounding whitespace trimmed. Each captured
  // path must exist.
  const QRegularExpression url(QStringLiteral(R"(url\(\s*([^)\s]+)\s*\))"));
  for (auto it = url.globalMatch(skin.styleSheet()); it.hasNext();) {
    const QString path = it.next().captured(1);
    EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
  }
}

TEST_P(Skins, RestylesTheWindowWithoutMovingAControlOrChangingItsFont) {
  installFontSubstitutes();
  Form form(sampleDefinition(GetParam()));
  form.show();
  struct Seen {
    QRect geometry, contents;
    QString family;
    int pixels;
    bool bold;
  };
  // Records what a skin could change: the outer geometry, the contents rectangle and the font as
  // actually resolved.
  const auto look = [&form](const ControlDef& c) {
    auto* widget = form.controlAs<QWidget>(c.name);
    const QFontInfo font(widget->font());
    return Seen{widget->geometry(), widget->contentsRect(), font.family(), font.pixelSize(), font.bold()};
  };
  std::vector<Seen> before;
  for (const ControlDef& c : form.definition().controls) {
    // The skin has no widget, and look would dereference nullptr for it. The second loop skips it
    // in the same way, so the expected iterator stays in step with the controls.
    if (c.kind != ControlKind::Skin) before.push_back(look(c));
  }

  auto* skin = form.controlAs<Skin>("Look");
  // form.handle() is the window's native id as a 32-bit integer, the form that Skin::apply takes.
  skin->apply(form.handle());
  EXPECT_EQ(form.styleSheet(), skin->styleSheet());
  // Polishing every child and processing events puts the style sheet into effect before anything
  // is measured again.
  for (QWidget* widget : form.findChildren<QWidget*>()) widget->ensurePolished();
  QCoreApplication::processEvents();

  auto expected = before.cbegin();
  for (const ControlDef& c : form.definition().controls) {
    if (c.kind == ControlKind::Skin) continue;
    SCOPED_TRACE(c.name.toStdString());
    const Seen after = look(c);
    EXPECT_EQ(after.geometry, expected->geometry);
    // Frames and labels may trade their own border for the skin's; the picture keeps its two pixels.
    if (c.kind == ControlKind::PictureBox) {
      EXPECT_EQ(after.contents, expected->contents);
    }
    EXPECT_EQ(after.family, expected->family);
    EXPECT_EQ(after.pixels, expected->pixels);
    EXPECT_EQ(after.bold, expected->bold);
    ++expected;
  }
}

// Every control that takes the focus looks different while it has it, and only then; the strip's buttons each
// on their own.
TEST_P(Skins, ShowTheFocusOnlyOnTheControlThatHasIt) {
  Form form(sampleDefinition(GetParam()));
  form.controlAs<Skin>("Look")->apply(form.handle());
  form.show();
  QApplication::setActiveWindow(&form);
  auto* strip = form.controlAs<QWidget>("Hidden")->findChild<TransportStrip*>();
  ASSERT_NE(strip, nullptr);
  // Makes three of the strip's buttons available so that each of them can take the focus.
  strip->setAvailable({TransportStrip::Restart, TransportStrip::Play, TransportStrip::Pause});
  // Six controls in all: three controls of the window and three strip buttons, each taken on its
  // own.
  const QList<QWidget*> focusable{form.controlAs<QWidget>("Picture"),  form.controlAs<QWidget>("Help"),
                                  form.controlAs<QWidget>("Go"),       strip->button(TransportStrip::Restart),
                                  strip->button(TransportStrip::Play), strip->button(TransportStrip::Pause)};
  // seen[i][j]: how control j looks while control i has the focus.
  std::vector<std::vector<QImage>> seen;
  // Each round gives the focus to one control and grabs an image of every control.
  for (QWidget* focus : focusable) {
    focus->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), focus);
    std::vector<QImage> looks;
    for (QWidget* w : focusable) looks.push_back(w->grab().toImage());
    seen.push_back(looks);
  }
  const auto n = seen.size();
  for (std::size_t j = 0; j < n; ++j) {
    SCOPED_TRACE(j);
    // The look of control j at rest is taken while the next control, wrapping round, has the
    // focus. With n = 6, control 5 at rest is seen[0][5].
    const QImage& atRest = seen[(j + 1) % n][j];
    EXPECT_NE(seen[j][j], atRest) << "no focus shown";
    for (std::size_t i = 0; i < n; ++i) {
      if (i != j) {
        EXPECT_EQ(seen[i][j], atRest) << "looks focused while " << i << " has the focus";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Platform, Skins, testing::Values(":/skin/common.qss", ":/skin/small.qss"));

TEST(Skin, AppliesToTheWindowOfAHandleAndRefusesAnUnknownHandle) {
  // Two windows show that the skin styles the window its handle names, not the window that owns
  // the skin.
  Form first(sampleDefinition());
  Form second(sampleDefinition(":/skin/small.qss"));
  auto* skin = second.controlAs<Skin>("Look");
  skin->apply(first.handle());
  EXPECT_EQ(first.styleSheet(), skin->styleSheet());
  EXPECT_TRUE(second.styleSheet().isEmpty());

  // 0 is refused without a search. -1 becomes 0xffffffff through the unsigned cast and names no
  // window. The message carries the signed value as given, for example "-1".
  for (const std::int32_t bogus : {0, -1, 0x7ffffff0}) {
    try {
      skin->apply(bogus);
      ADD_FAILURE() << "no error for " << bogus;
    } catch (const ControlError& e) {
      EXPECT_NE(std::string(e.what()).find(std::to_string(bogus)), std::string::npos) << e.what();
    }
  }
}

TEST(Skin, AMissingSkinLeavesTheWindowPlain) {
  // Skin's constructor only warns when the resource cannot be read, leaving the style sheet empty.
  Form form(sampleDefinition(":/skin/no-such-skin.qss"));
  auto* skin = form.controlAs<Skin>("Look");
  EXPECT_TRUE(skin->styleSheet().isEmpty());
  // Applying an empty sheet does not throw and leaves the window plain.
  skin->apply(form.handle());
  EXPECT_TRUE(form.styleSheet().isEmpty());
}

// The horizontal extent of everything drawn darker than mid-grey: {leftmost, rightmost} column.
std::pair<int, int> inkColumns(QWidget& widget) {
  // With no dark pixel at all, the result stays {width, -1}, which is why callers assert left <
  // right first.
  const QImage image = widget.grab().toImage();
  int left = image.width(), right = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) < 128) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  return {left, right};
}

TEST(SkinLabel, AlignsByItsAfterFontValueAndShowsTextVerbatim) {
  for (const int afterFont : {0, 1}) {
    SCOPED_TRACE(afterFont);
    SkinLabelSettings settings;
    settings.afterFont = afterFont;
    // The leading value is kept bit for bit, and is compared as unsigned below.
    settings.leading = 0x12345678;
    settings.trailing = 7;
    // The markup and the entity are given as they are; the label must show them as plain text.
    SkinLabel label("<b>x</b> &amp;", settings);
    EXPECT_EQ(label.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(label.text(), "<b>x</b> &amp;");
    EXPECT_EQ(label.settings().leading, 0x12345678u);
    EXPECT_EQ(label.settings().trailing, 7);

    // A short right-to-left text: at the left edge by default, in the middle when centred.
    TextControl& asText = label;
    // Through the TextControl interface, setText only queues the text. processEvents delivers
    // showLatest, which puts the text on the label.
    asText.setText(toQString(recitation::kAboutCaption));
    QCoreApplication::processEvents();
    EXPECT_EQ(label.text(), toQString(recitation::kAboutCaption));
    // A white background and black text make the text the only pixels below mid-grey.
    label.setStyleSheet("background: white; color: black");
    label.resize(300, 30);
    const auto [left, right] = inkColumns(label);
    ASSERT_LT(left, right);
    if (afterFont == 0) {
      // The default alignment is absolute left, so even right-to-left text starts within 5 pixels
      // of the left edge.
      EXPECT_LT(left, 5);
    } else {
      // Centred text leaves equal margins on both sides, within 3 pixels.
      EXPECT_NEAR(left, label.width() - 1 - right, 3);
    }
  }
}

TEST(SkinLabel, ShowsMarkupAsPlainText) {
  SkinLabel plain("<b>x</b>", {});
  SkinLabel marked("x", {});
  plain.resize(200, 30);
  marked.resize(200, 30);
  // Shown as written, "<b>x</b>" draws eight characters against one, so its ink is more than three
  // times as wide.
  EXPECT_GT(inkColumns(plain).second - inkColumns(plain).first,
            3 * (inkColumns(marked).second - inkColumns(marked).first));
}

TEST(SkinLabel, LongVerseWrapsInsideItsBox) {
  SkinLabelSettings settings;
  settings.afterFont = 1;
  SkinLabel label(toQString(recitation::kStartTip), settings);
  // Word wrap makes heightForWidth meaningful: at 200 pixels the long verse needs more than two
  // lines.
  label.setFont(QFont("Amiri"));
  const int oneLine = label.fontMetrics().height();
  EXPECT_GT(label.heightForWidth(200), 2 * oneLine);
}

TEST(ImageArea, ReportsButtonsKeysAndTwipsOfEveryMove) {
  ImageArea area;
  area.resize(300, 200);
  // Mouse tracking reports moves even when no button is held.
  EXPECT_TRUE(area.hasMouseTracking());
  struct Move {
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers keys;
    QPointF at;
    short button, shift;
    float x, y;
  };
  // Button codes are left 1, right 2 and middle 4, summed when several are held. Key codes are
  // Shift 1, Ctrl 2 and Alt 4, so all three give 7. Positions become twips at fifteen per pixel
  // without rounding: (0.4, 1.6) gives (6, 24).
  const std::vector<Move> moves{
      {Qt::NoButton, Qt::NoModifier, {20, 30}, 0, 0, 300, 450},
      {Qt::LeftButton, Qt::ShiftModifier, {22, 28}, 1, 1, 330, 420},
      {Qt::RightButton, Qt::ControlModifier, {0.4, 1.6}, 2, 2, 6, 24},
      {Qt::MiddleButton, Qt::AltModifier, {5, 5}, 4, 4, 75, 75},
      {Qt::LeftButton | Qt::RightButton,
       Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier,
       {1, 2},
       3,
       7,
       15,
       30},
  };
  std::vector<std::tuple<short, short, float, float>> seen;
  QObject::connect(&area, &ImageArea::mouseMoved, [&](short button, short shift, float x, float y) {
    seen.emplace_back(button, shift, x, y);
  });
  for (const Move& m : moves) {
    // The held buttons go in the event's buttons field. The move itself has no button that
    // changes.
    QMouseEvent event(QEvent::MouseMove, m.at, area.mapToGlobal(m.at), Qt::NoButton, m.buttons, m.keys);
    QApplication::sendEvent(&area, &event);
  }
  ASSERT_EQ(seen.size(), moves.size());
  for (std::size_t i = 0; i < moves.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(std::get<0>(seen[i]), moves[i].button);
    EXPECT_EQ(std::get<1>(seen[i]), moves[i].shift);
    EXPECT_FLOAT_EQ(std::get<2>(seen[i]), moves[i].x);
    EXPECT_FLOAT_EQ(std::get<3>(seen[i]), moves[i].y);
  }
}

// Moves queue up while the window is being dragged: a move's own position is then relative to where the
// window stood before the moves ahead of it, and only its screen position still tells where the pointer is.
TEST(ImageArea, MeasuresEachMoveFromWhereTheWindowStandsNow) {
  QWidget window;
  window.setGeometry(100, 200, 300, 200);
  auto* area = new ImageArea(&window);
  area->setGeometry(10, 20, 200, 100);
  window.show();
  std::vector<QPointF> seen;
  QObject::connect(area, &ImageArea::mouseMoved,
                   [&](short, short, float x, float y) { seen.emplace_back(x, y); });

  const QPointF pointer(150, 260);
  // queued is the position relative to the area while the window still stood at (100, 200).
  const QPointF queued = area->mapFromGlobal(pointer);
  window.move(130, 180);  // the drag has already moved the window since
  // With the client area at (130, 180) and the area at (10, 20) inside it, the pointer at (150,
  // 260) is now at (10, 60) in the area.
  const QPointF now = pointer - QPointF(window.geometry().topLeft()) - QPointF(10, 20);
  ASSERT_NE(now, queued);
  QMouseEvent move(QEvent::MouseMove, queued, pointer, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(area, &move);
  ASSERT_EQ(seen.size(), 1u);
  // Measured from the screen position, (10, 60) pixels becomes (150, 900) twips.
  EXPECT_EQ(seen[0], now * kTwipsPerPixel);
}

TEST(DisplayPlatform, X11WhereAWaylandDesktopOffersItWithWaylandBehindAndTheUsersChoiceAlways) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> environment;
    const char* chosen;
  };
  // The table: nothing is chosen with no display or with only X11. "xcb;wayland" is chosen when an
  // X display comes with a Wayland display or session type. "wayland" is chosen when only Wayland
  // is present, an empty DISPLAY counting as none. Nothing is chosen whenever QT_QPA_PLATFORM is
  // set.
  for (const Case& c : std::vector<Case>{
           {{}, ""},
           {{{"DISPLAY", ":0"}}, ""},
           {{{"DISPLAY", ":0"}, {"XDG_SESSION_TYPE", "x11"}}, ""},
           {{{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}}, "xcb;wayland"},
           {{{"DISPLAY", ":1"}, {"XDG_SESSION_TYPE", "wayland"}}, "xcb;wayland"},
           {{{"WAYLAND_DISPLAY", "wayland-0"}}, "wayland"},
           {{{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ""}}, "wayland"},
           {{{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", "wayland"}}, ""},
           {{{"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", "offscreen"}}, ""},
       }) {
    // The environment starts empty, so only the case's own variables are seen.
    QProcessEnvironment environment;
    QStringList seen;
    for (const auto& [name, value] : c.environment) {
      environment.insert(name, value);
      seen << QStringLiteral("%1=%2").arg(name, value);
    }
    EXPECT_EQ(preferredDisplayPlatform(environment), QByteArray(c.chosen)) << seen.join(' ').toStdString();
  }
  // This must hold on whatever platform the test itself runs on.
  EXPECT_TRUE(windowsPlaceThemselves()) << "on " << QGuiApplication::platformName().toStdString();
}

TEST(PictureBox, ShowsThePictureInsideItsBorderAndReportsLeftClicks) {
  PictureBox box(":/picture/program.png");
  box.setGeometry(8, 8, 105, 153);
  // The picture keeps its own 100 by 150 size and sits inside a 2-pixel border, as contentsRect
  // shows.
  EXPECT_EQ(box.pixmap().size(), QSize(100, 150));
  EXPECT_EQ(box.contentsRect().topLeft(), QPoint(2, 2));
  EXPECT_EQ(box.alignment(), Qt::AlignLeft | Qt::AlignTop);
  EXPECT_EQ(box.focusPolicy(), Qt::StrongFocus);

  int clicks = 0;
  QObject::connect(&box, &PictureBox::clicked, [&] { ++clicks; });
  struct Release {
    Qt::MouseButton button;
    QPointF at;
    int clicks;
  };
  // Only a left button released inside the box clicks. A right button does not, and neither does a
  // release at x 200, beyond the box's 105-pixel width.
  for (const Release& r : std::vector<Release>{
           {Qt::LeftButton, {50, 70}, 1}, {Qt::RightButton, {50, 70}, 0}, {Qt::LeftButton, {200, 70}, 0}}) {
    clicks = 0;
    QMouseEvent press(QEvent::MouseButtonPress, {50, 70}, box.mapToGlobal(QPointF(50, 70)), r.button,
                      r.button, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, r.at, box.mapToGlobal(r.at), r.button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&box, &press);
    QApplication::sendEvent(&box, &release);
    EXPECT_EQ(clicks, r.clicks) << r.button << " at " << r.at.x();
  }

  // From the keyboard: the keys that press a focused button.
  struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int clicks;
  };
  // Space, Return and keypad Enter each click. Each key is also sent again as an auto-repeat, yet
  // the count stays at one, so repeats do not click. Other keys never click.
  for (const Key& k : std::vector<Key>{{Qt::Key_Space, Qt::NoModifier, 1},
                                       {Qt::Key_Return, Qt::NoModifier, 1},
                                       {Qt::Key_Enter, Qt::KeypadModifier, 1},
                                       {Qt::Key_A, Qt::NoModifier, 0},
                                       {Qt::Key_Tab, Qt::NoModifier, 0}}) {
    clicks = 0;
    QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers);
    QApplication::sendEvent(&box, &press);
    QKeyEvent repeat(QEvent::KeyPress, k.key, k.modifiers, QString(), /*autorep=*/true);
    QApplication::sendEvent(&box, &repeat);
    EXPECT_EQ(clicks, k.clicks) << k.key;
  }

  // A screen reader's press, once its call has been answered.
  clicks = 0;
  QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(&box)->actionInterface();
  ASSERT_NE(actions, nullptr);
  ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
  // The click comes only after the accessibility call has returned, once processEvents delivers
  // it.
  actions->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(clicks, 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(clicks, 1);
}

TEST(Fonts, StoredSizesBecomeWholePixelsAndWeightsBoldOrNormal) {
  struct Case {
    double points;
    int weight;
    int pixels;
    bool bold;
  };
  // Pixels are points times 4/3, rounded: 11.25 gives 15, 21.75 gives 29 and 8.25 gives 11. A
  // weight of 700 is bold and 400 is normal.
  for (const Case& c : std::vector<Case>{{12, 700, 16, true},
                                         {11.25, 700, 15, true},
                                         {24, 400, 32, false},
                                         {21.75, 400, 29, false},
                                         {8.25, 400, 11, false}}) {
    const QFont font = toQFont({"DecoType Thuluth", c.points, c.weight});
    EXPECT_EQ(font.family(), "DecoType Thuluth");
    EXPECT_EQ(font.pixelSize(), c.pixels) << c.points;
    EXPECT_EQ(font.bold(), c.bold) << c.weight;
    EXPECT_FALSE(font.italic() || font.underline() || font.strikeOut());
  }
}

TEST(Fonts, StoredNamesResolveToTheFirstInstalledSubstitute) {
  installFontSubstitutes();
  installFontSubstitutes();  // a second call changes nothing
  for (const char* stored : {"Simplified Arabic", "DecoType Thuluth", "MS Sans Serif"}) {
    QStringList substitutes = QFont::substitutes(stored);
    // Each stored name has at least three substitutes, none listed twice, so the repeated call
    // added no copies.
    ASSERT_GE(substitutes.size(), 3) << stored;
    EXPECT_EQ(substitutes.removeDuplicates(), 0) << stored;
    QString firstInstalled;
    for (const QString& family : substitutes) {
      if (QFontDatabase::hasFamily(family)) {
        firstInstalled = family;
        break;
      }
    }
    ASSERT_FALSE(firstInstalled.isEmpty()) << "no substitute installed for " << stored;
    // Qt resolves the stored name to the first installed substitute in list order. Family names
    // are compared in lower case.
    EXPECT_EQ(QFontInfo(toQFont({stored, 12, 400})).family().toLower(), firstInstalled.toLower()) << stored;
  }
}

TEST(FormsRuntime, AnErrorEscapingAHandlerIsShownOnceThenEndsTheProgramWithStatusOne) {
  struct Case {
    const char* what;
    std::function<void()> handler;
    const char* named;
  };
  // A std::exception's text is shown. A ControlError from Skin::apply(0) names "handle 0". For a
  // thrown int, "" is contained in any prompt, so only a nonempty prompt is required.
  for (const Case& c : std::vector<Case>{
           {"std::exception", [] { throw std::runtime_error("the disk is on fire"); }, "the disk is on fire"},
           {"control error", [] { Skin(":/skin/common.qss").apply(0); }, "handle 0"},
           {"anything else", [] { throw 42; }, ""},
       }) {
    SCOPED_TRACE(c.what);
    RecordingRuntime runtime;
    runtime.run(c.handler);
    ASSERT_EQ(runtime.messages.size(), 1u);
    // The message is titled with the application's display name.
    EXPECT_EQ(runtime.messages[0].title, QGuiApplication::applicationDisplayName());
    EXPECT_FALSE(runtime.messages[0].prompt.isEmpty());
    EXPECT_TRUE(runtime.messages[0].prompt.contains(QString::fromUtf8(c.named)))
        << runtime.messages[0].prompt.toStdString();
    // Each failing run asks to end the program exactly once, with status 1.
    EXPECT_EQ(runtime.exits, std::vector<int>{1});
  }

  RecordingRuntime quiet;
  bool ran = false;
  // A handler that returns normally shows no message and ends nothing.
  quiet.run([&] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_TRUE(quiet.messages.empty());
  EXPECT_TRUE(quiet.exits.empty());

  RecordingRuntime ending;
  // endProgram asks for status 0.
  ending.endProgram();
  EXPECT_EQ(ending.exits, std::vector<int>{0});
  EXPECT_FALSE(FormsRuntime().programFolder().isEmpty());
}

// A real message box lets events through, so another handler can fail while the first error is reported.
TEST(FormsRuntime, AnErrorWhileTheFirstIsReportedGivesNoSecondMessage) {
  RecordingRuntime runtime;
  RecordingRuntime other;
  // whileMessageOpen runs during the first message, just as other handlers can run under a real
  // box's event loop.
  runtime.whileMessageOpen = [&] {
    runtime.run([] { throw std::runtime_error("second"); });
    other.run([] { throw std::runtime_error("elsewhere"); });  // another runtime reports its own
  };
  runtime.run([] { throw std::runtime_error("first"); });
  ASSERT_EQ(runtime.messages.size(), 1u);
  EXPECT_TRUE(runtime.messages[0].prompt.contains("first")) << runtime.messages[0].prompt.toStdString();
  // There is still only one request to exit with status 1, despite the second failure.
  EXPECT_EQ(runtime.exits, std::vector<int>{1});
  // The guard belongs to each runtime, so the other runtime reports its own error.
  EXPECT_EQ(other.messages.size(), 1u);
  EXPECT_EQ(other.exits, std::vector<int>{1});

  // Once the message is closed, a later error is reported again.
  runtime.run([] { throw std::runtime_error("later"); });
  ASSERT_EQ(runtime.messages.size(), 2u);
  EXPECT_TRUE(runtime.messages[1].prompt.contains("later"));
}

// The OK button of the next message box that opens, read while it is open; the box is then closed. show opens
// it and returns once it is closed.
QSize okButtonHint(const std::function<void()>& show) {
  QSize hint;
  // The zero-delay timer fires inside the box's own modal event loop once show has opened it. If
  // no message box is modal at that moment, hint stays an invalid QSize.
  QTimer::singleShot(0, [&hint] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    hint = box->button(QMessageBox::Ok)->sizeHint();
    box->accept();
  });
  show();
  return hint;
}

// A skinned window's messages, the farewell and the multimedia control's failure alike, have the desktop's
// own buttons, not the window's skin buttons.
TEST_P(Skins, LeaveTheMessageBoxesOfTheWindowPlain) {
  // The reference is an unskinned box with no owner.
  const QSize plain = okButtonHint([] { showMessage(nullptr, "Title", "A plain message"); });
  ASSERT_TRUE(plain.isValid());
  Form form(sampleDefinition(GetParam()));
  form.controlAs<Skin>("Look")->apply(form.handle());
  form.show();

  FormsRuntime runtime;
  runtime.setMainWindow(&form);
  EXPECT_EQ(okButtonHint([&runtime] { runtime.messageBox("A farewell", "Title"); }), plain);
  auto* player = form.controlAs<MciControl>("Hidden");
  // The file does not exist, so "open" fails and the default failure reporter opens its message
  // box over the window.
  player->setDeviceType("waveaudio");
  player->setFileName("/no/such/recording.wav");
  EXPECT_EQ(okButtonHint([player] { player->setCommand("open"); }), plain);
}

// On a desktop whose language is written right to left, Qt's translation turns the application's direction;
// the windows keep theirs, the standard dialogs follow the language.
TEST(Form, StaysLeftToRightWhereTheStandardDialogsFollowAnArabicDesktop) {
  QTranslator arabic;
  // This needs Qt's Arabic qtbase translation; installing it turns the application's direction
  // right to left.
  ASSERT_TRUE(arabic.load(QLocale(QLocale::Arabic), "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      << "Qt's Arabic translation is not installed";
  QCoreApplication::installTranslator(&arabic);
  ASSERT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);

  Form form(sampleDefinition());
  form.show();
  // The form and every child stay left to right, while the box that showMessage opens follows the
  // application.
  EXPECT_EQ(form.layoutDirection(), Qt::LeftToRight);
  for (const QWidget* widget : form.findChildren<QWidget*>()) {
    EXPECT_EQ(widget->layoutDirection(), Qt::LeftToRight) << widget->metaObject()->className();
  }
  Qt::LayoutDirection dialog = Qt::LeftToRight;
  // Reads the modal box's direction from inside its event loop, then closes the box so that
  // showMessage returns.
  QTimer::singleShot(0, [&dialog] {
    QWidget* box = QApplication::activeModalWidget();
    if (box == nullptr) return;
    dialog = box->layoutDirection();
    box->close();
  });
  showMessage(&form, "Title", "A message");
  EXPECT_EQ(dialog, Qt::RightToLeft);

  // Removing the translator brings back left to right.
  QCoreApplication::removeTranslator(&arabic);
  EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
}

// Only the message is replaced: the program really ends, with the status that the run asks for.
class SilentRuntime : public FormsRuntime {
 public:
  // Suppressing the message means nothing waits for a user, while the path that ends the program
  // stays FormsRuntime's own.
  void messageBox(const QString&, const QString&) override {}
};

TEST(FormsRuntimeDeathTest, EndsTheProcessWithItsStatus) {
  // The threadsafe style runs the test binary again for each death test, so the child starts with
  // a fresh application.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Ending the program while a window is shown still exits with status 0.
  EXPECT_EXIT(
      {
        Form form(sampleDefinition());
        form.show();
        SilentRuntime().endProgram();
      },
      testing::ExitedWithCode(0), "");
  // An error escaping run's handler ends the process with status 1.
  EXPECT_EXIT(SilentRuntime().run([] { throw std::runtime_error("late"); }), testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace platform
