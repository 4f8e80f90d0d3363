// The strip of the multimedia control as a keyboard and screen-reader user meets it: one stop of the Tab key,
// arrow keys among its available buttons, Space, Return and Enter on the focused one, the focus kept in the
// strip as buttons come and go, spoken names, and the tooltip of the control that holds it.
#include "platform/transport_strip.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace platform {
namespace {

// A window with a button before the strip and one after it; the strip sits in a holder that carries the tip.
struct StripWindow {
  QWidget window;
  QPushButton* before = new QPushButton("before", &window);
  QWidget* holder = new QWidget(&window);
  TransportStrip* strip = new TransportStrip(holder);
  QPushButton* after = new QPushButton("after", &window);
  std::vector<const char*> pressed;

  StripWindow() {
    holder->setToolTip(QStringLiteral(u"اضغط هنا"));
    holder->setGeometry(0, 40, 369, 25);
    strip->setGeometry(0, 0, 369, 25);
    after->move(0, 80);
    QObject::connect(strip, &TransportStrip::restart, [this] { pressed.push_back("restart"); });
    QObject::connect(strip, &TransportStrip::play, [this] { pressed.push_back("play"); });
    QObject::connect(strip, &TransportStrip::pause, [this] { pressed.push_back("pause"); });
    window.show();
    QApplication::setActiveWindow(&window);
    before->setFocus();
  }

  // Types one key on whatever has the focus.
  static void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }
};

TEST(TransportStrip, IsOneTabStopWhoseArrowsAndKeysReachEachButton) {
  StripWindow w;
  w.strip->setAvailable({TransportStrip::Restart, TransportStrip::Play, TransportStrip::Pause});
  const auto button = [&w](TransportStrip::Button which) { return w.strip->button(which); };

  StripWindow::key(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), button(TransportStrip::Restart));
  struct Step {
    Qt::Key key;
    QWidget* focus;
  };
  // The arrows stop at the ends of the strip.
  for (const Step& s : std::vector<Step>{{Qt::Key_Left, button(TransportStrip::Restart)},
                                         {Qt::Key_Right, button(TransportStrip::Play)},
                                         {Qt::Key_Down, button(TransportStrip::Pause)},
                                         {Qt::Key_Right, button(TransportStrip::Pause)},
                                         {Qt::Key_Up, button(TransportStrip::Play)}}) {
    StripWindow::key(s.key);
    EXPECT_EQ(QApplication::focusWidget(), s.focus) << s.key;
  }
  EXPECT_TRUE(w.pressed.empty());

  StripWindow::key(Qt::Key_Return);
  StripWindow::key(Qt::Key_Enter, Qt::KeypadModifier);
  StripWindow::key(Qt::Key_Space);
  // A held key presses once.
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
  QApplication::sendEvent(QApplication::focusWidget(), &repeat);
  StripWindow::key(Qt::Key_Left);
  StripWindow::key(Qt::Key_Return);
  EXPECT_EQ(w.pressed, (std::vector<const char*>{"play", "play", "play", "restart"}));

  // Tab leaves the strip whichever button has the focus, both ways; coming back finds the button left last.
  StripWindow::key(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), w.after);
  StripWindow::key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), button(TransportStrip::Restart));
  StripWindow::key(Qt::Key_Right);
  StripWindow::key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), w.before);
  StripWindow::key(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), button(TransportStrip::Play));
}

// Playing offers restart and pause, paused restart and play, nothing open none: the focus follows within the
// strip, and the strip keeps its Tab stop with no button available.
TEST(TransportStrip, TheFocusKeepsToTheAvailableButtonsAndTheStripKeepsItsTabStop) {
  StripWindow w;
  const auto button = [&w](TransportStrip::Button which) -> QWidget* { return w.strip->button(which); };
  const auto available = [&w] {
    std::vector<bool> result;
    for (const auto which : {TransportStrip::Restart, TransportStrip::Play, TransportStrip::Pause}) {
      result.push_back(w.strip->button(which)->isEnabled());
    }
    return result;
  };
  EXPECT_EQ(available(), (std::vector<bool>{false, false, false}));
  StripWindow::key(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), w.strip);
  StripWindow::key(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), w.after);
  StripWindow::key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), w.strip);

  using B = TransportStrip::Button;
  struct Step {
    std::optional<std::vector<B>> offered;  // a change of what is available
    std::optional<Qt::Key> key;             // or a key
    QWidget* focus;
  };
  const std::vector<Step> steps{
      {std::vector{B::Restart, B::Play}, {}, button(B::Restart)},  // the strip hands on the focus it holds
      {{}, Qt::Key_Right, button(B::Play)},
      {{}, Qt::Key_Right, button(B::Play)},
      {std::vector{B::Restart, B::Pause}, {}, button(B::Pause)},  // the focused button goes: right first
      {{}, Qt::Key_Left, button(B::Restart)},                     // past the unavailable play
      {{}, Qt::Key_Right, button(B::Pause)},
      {std::vector{B::Restart, B::Play}, {}, button(B::Play)},  // ... else left
      {std::vector{B::Restart}, {}, button(B::Restart)},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    if (s.offered) w.strip->setAvailable(*s.offered);
    if (s.key) StripWindow::key(*s.key);
    EXPECT_EQ(QApplication::focusWidget(), s.focus) << "step " << i;
  }
  w.strip->setAvailable({});
  EXPECT_EQ(available(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(QApplication::focusWidget(), w.strip);
  StripWindow::key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), w.before);
  StripWindow::key(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), w.strip);
  EXPECT_TRUE(w.pressed.empty());
}

TEST(TransportStrip, ButtonsHaveSpokenNamesAndShowTheTipOfTheControl) {
  StripWindow w;
  QStringList names;
  for (const auto which : {TransportStrip::Restart, TransportStrip::Play, TransportStrip::Pause}) {
    QToolButton* button = w.strip->button(which);
    names << button->accessibleName();
    EXPECT_TRUE(button->toolTip().isEmpty());

    QToolTip::hideText();
    const QPoint at(5, 5);
    QHelpEvent help(QEvent::ToolTip, at, button->mapToGlobal(at));
    QApplication::sendEvent(button, &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), w.holder->toolTip());
  }
  EXPECT_EQ(names, QStringList({QStringView(kRestartName).toString(), QStringView(kPlayName).toString(),
                                QStringView(kPauseName).toString()}));
  QToolTip::hideText();
}

}  // namespace
}  // namespace platform
