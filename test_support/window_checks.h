// Checks that hold for every window built from a definition: each control stands in its container at its
// stored place, and resizing the window moves nothing.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <map>
#include <memory>

#include "platform/definitions.h"
#include "platform/fonts.h"
#include "platform/form.h"
#include "platform/skin.h"
#include "test_support/qt_printers.h"

namespace window_checks {

inline QRect pixels(const platform::TwipsRect& r) {
  constexpr int k = platform::kTwipsPerPixel;
  return {r.left / k, r.top / k, r.width / k, r.height / k};
}

// A window built from its definition and shown, with the stand-in fonts registered.
inline std::unique_ptr<platform::Form> shown(const platform::FormDef& definition) {
  platform::installFontSubstitutes();
  auto form = std::make_unique<platform::Form>(definition);
  form->show();
  QCoreApplication::processEvents();
  return form;
}

inline QWidget* widget(const platform::Form& form, const char* name) {
  return form.controlAs<QWidget>(QString::fromLatin1(name));
}

// Where each drawn control stands, by name, in its container's coordinates.
inline std::map<QString, QRect> places(const platform::Form& form) {
  std::map<QString, QRect> result;
  for (const platform::ControlDef& c : form.definition().controls) {
    if (auto* w = form.controlAs<QWidget>(c.name)) result[c.name] = w->geometry();
  }
  return result;
}

inline void expectStoredPlaces(const platform::Form& form) {
  const platform::FormDef& definition = form.definition();
  for (const platform::ControlDef& c : definition.controls) {
    SCOPED_TRACE(c.name.toStdString());
    QObject* control = form.control(c.name);
    ASSERT_NE(control, nullptr);
    if (c.kind == platform::ControlKind::Skin) {
      EXPECT_NE(qobject_cast<platform::Skin*>(control), nullptr);
      continue;
    }
    auto* w = qobject_cast<QWidget*>(control);
    ASSERT_NE(w, nullptr);
    const QObject* container = c.container == definition.name ? &form : form.control(c.container);
    EXPECT_EQ(w->parentWidget(), container);
    EXPECT_EQ(w->geometry(), pixels(c.geometry));
  }
}

// Grows and shrinks the window by its border and checks every control after each step.
template <class AfterEachStep>
void resizeAndCheck(platform::Form& form, AfterEachStep check) {
  const std::map<QString, QRect> before = places(form);
  const QSize stored = form.size();
  for (const QSize size : {stored + QSize(240, 180), stored - QSize(200, 150), stored}) {
    form.resize(size);
    QCoreApplication::processEvents();
    SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
    EXPECT_EQ(form.size(), size);
    EXPECT_EQ(places(form), before);
    check();
  }
}

}  // namespace window_checks
