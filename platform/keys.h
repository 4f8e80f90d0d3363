// The keys that press a button which has the keyboard focus.
#pragma once

#include <QAbstractButton>
#include <QKeyEvent>

namespace platform {

// Return, or Enter on the keypad.
inline bool isReturnKey(const QKeyEvent& event) {
  return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

// Return and Enter press a focused button at once, as Space does on release; a held key presses it once.
// Nothing makes a button the window's default: the keys reach only the button that has the focus. True when
// the key was one of them.
inline bool pressOnReturn(QAbstractButton& button, const QKeyEvent& event) {
  if (!isReturnKey(event)) return false;
  if (!event.isAutoRepeat()) button.click();
  return true;
}

}  // namespace platform
