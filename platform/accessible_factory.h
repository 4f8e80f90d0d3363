// How a control of ours gives a screen reader an accessible interface of its own.
#pragma once

#include <QAccessible>
#include <QLatin1String>

namespace platform {

// From the first call on, every widget of exactly the class `Widget` (not of a class derived from it) meets
// screen readers through an `Interface`, made from the widget.
template <class Widget, class Interface>
void useAccessibleInterface() {
  [[maybe_unused]] static const bool installed = [] {
    QAccessible::installFactory([](const QString& className, QObject* object) -> QAccessibleInterface* {
      auto* widget = qobject_cast<Widget*>(object);
      if (widget == nullptr || className != QLatin1String(Widget::staticMetaObject.className()))
        return nullptr;
      return new Interface(widget);
    });
    return true;
  }();
}

}  // namespace platform
