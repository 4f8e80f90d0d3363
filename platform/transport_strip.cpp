// The strip of the multimedia control: its buttons, their symbols and names, and its keys.
#include "platform/transport_strip.h"

#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QResizeEvent>
#include <QToolButton>

#include <algorithm>

#include "platform/accessible_factory.h"
#include "platform/keys.h"

namespace platform {

namespace {

// The symbols are drawn here: the style's standard media icons go through an icon-theme search that costs
// the window a noticeable part of its start-up.
QIcon symbol(TransportStrip::Button button) {
  constexpr int kSize = 16;
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x3b, 0x2a, 0x1a));
  switch (button) {
    case TransportStrip::Restart:
      painter.drawRect(QRectF(2, 3, 2, 10));
      painter.drawPolygon(QPolygonF({QPointF(9, 3), QPointF(9, 13), QPointF(4, 8)}));
      painter.drawPolygon(QPolygonF({QPointF(14, 3), QPointF(14, 13), QPointF(9, 8)}));
      break;
    case TransportStrip::Play:
      painter.drawPolygon(QPolygonF({QPointF(4, 2), QPointF(4, 14), QPointF(13, 8)}));
      break;
    case TransportStrip::Pause:
      painter.drawRect(QRectF(4, 3, 3, 10));
      painter.drawRect(QRectF(9, 3, 3, 10));
      break;
  }
  return QIcon(pixmap);
}

std::u16string_view spokenName(TransportStrip::Button button) {
  switch (button) {
    case TransportStrip::Restart:
      return kRestartName;
    case TransportStrip::Play:
      return kPlayName;
    case TransportStrip::Pause:
      break;
  }
  return kPauseName;
}

// The strip as a screen reader sees it: a tool bar, unavailable while none of its buttons is, yet able to
// hold the focus, since it keeps its place among the window's Tab stops.
class StripAccessible : public QAccessibleWidget {
 public:
  explicit StripAccessible(TransportStrip* strip) : QAccessibleWidget(strip, QAccessible::ToolBar) {}

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    if (!static_cast<const TransportStrip*>(widget())->anyAvailable()) state.disabled = true;
    return state;
  }
};

}  // namespace

TransportStrip::TransportStrip(QWidget* parent) : QWidget(parent) {
  useAccessibleInterface<TransportStrip, StripAccessible>();
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(QStringView(kStripName).toString());
  for (const Button which : {Restart, Play, Pause}) {
    auto* button = new QToolButton(this);
    button->setIcon(symbol(which));
    button->setAccessibleName(QStringView(spokenName(which)).toString());
    // The strip hands the focus to its buttons itself, so the Tab key stops at the strip once; a click may
    // give a button the focus, which tells a screen reader that the buttons take it.
    button->setFocusPolicy(Qt::ClickFocus);
    button->setEnabled(false);
    button->setAutoRaise(false);
    button->installEventFilter(this);
    buttons_[which] = button;
  }
  connect(buttons_[Restart], &QToolButton::clicked, this, &TransportStrip::restart);
  connect(buttons_[Play], &QToolButton::clicked, this, &TransportStrip::play);
  connect(buttons_[Pause], &QToolButton::clicked, this, &TransportStrip::pause);
}

QToolButton* TransportStrip::button(Button which) const { return buttons_[which]; }

void TransportStrip::setAvailable(const std::vector<Button>& available) {
  const bool hadAny = anyAvailable();
  available_ = {};
  for (const Button which : available) available_[which] = true;
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    if (available_[i]) buttons_[i]->setEnabled(true);
  }
  // Qt sends the focus of a button that goes unavailable on to the next control of the window; it is
  // moved first, within the strip. The strip itself passes it to a button that comes back.
  QWidget* focus = window()->focusWidget();
  const auto focused = std::find(buttons_.begin(), buttons_.end(), focus);
  const int from = focused != buttons_.end() ? static_cast<int>(focused - buttons_.begin()) : current_;
  if ((focused != buttons_.end() && !available_[static_cast<std::size_t>(from)]) || focus == this) {
    const int to = availableFrom(from);
    if (to >= 0) {
      buttons_[static_cast<std::size_t>(to)]->setFocus(Qt::OtherFocusReason);
    } else if (focus != this) {
      setFocus(Qt::OtherFocusReason);
    }
  }
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    if (!available_[i]) buttons_[i]->setEnabled(false);
  }
  if (anyAvailable() != hadAny) {
    QAccessible::State changed;
    changed.disabled = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
  }
}

bool TransportStrip::anyAvailable() const {
  return std::find(available_.begin(), available_.end(), true) != available_.end();
}

int TransportStrip::availableFrom(int from) const {
  const int count = static_cast<int>(available_.size());
  for (int i = from; i < count; ++i) {
    if (available_[static_cast<std::size_t>(i)]) return i;
  }
  for (int i = from - 1; i >= 0; --i) {
    if (available_[static_cast<std::size_t>(i)]) return i;
  }
  return -1;
}

void TransportStrip::resizeEvent(QResizeEvent* event) {
  // The buttons share the strip's width and fill its height, whatever size the window gives the strip.
  const int count = static_cast<int>(buttons_.size());
  const QSize size = event->size();
  for (int i = 0; i < count; ++i) {
    const int left = size.width() * i / count;
    const int right = size.width() * (i + 1) / count;
    buttons_[static_cast<std::size_t>(i)]->setGeometry(left, 0, right - left, size.height());
  }
  QWidget::resizeEvent(event);
}

void TransportStrip::focusInEvent(QFocusEvent* event) {
  const int to = availableFrom(current_);
  if (to >= 0) buttons_[static_cast<std::size_t>(to)]->setFocus(event->reason());
}

// The Tab keys leave the strip from whichever button has the focus, for the control before or after the strip
// in the window's focus chain; the buttons' own places in the chain do not count, nor does a control whose
// focus would come back to the strip.
bool TransportStrip::focusNextPrevChild(bool next) {
  const auto step = [next](QWidget* w) { return next ? w->nextInFocusChain() : w->previousInFocusChain(); };
  for (QWidget* w = step(this); w != this; w = step(w)) {
    QWidget* target = w;
    while (target->focusProxy() != nullptr) target = target->focusProxy();
    if (target == this || isAncestorOf(target) || target->window() != window()) continue;
    if ((target->focusPolicy() & Qt::TabFocus) && target->isEnabled() && target->isVisibleTo(window())) {
      w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return true;
    }
  }
  return false;
}

bool TransportStrip::eventFilter(QObject* watched, QEvent* event) {
  const auto found = std::find(buttons_.begin(), buttons_.end(), watched);
  if (found == buttons_.end()) return QWidget::eventFilter(watched, event);
  const int index = static_cast<int>(found - buttons_.begin());
  if (event->type() == QEvent::FocusIn) {
    current_ = index;
  } else if (event->type() == QEvent::KeyPress) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    int step = 0;
    switch (key.key()) {
      case Qt::Key_Left:
      case Qt::Key_Up:
        step = -1;
        break;
      case Qt::Key_Right:
      case Qt::Key_Down:
        step = 1;
        break;
      default:
        return pressOnReturn(**found, key);
    }
    // The nearest available button that way; at the strip's end, or with none left that way, it stays.
    const int count = static_cast<int>(buttons_.size());
    for (int to = index + step; to >= 0 && to < count; to += step) {
      if (available_[static_cast<std::size_t>(to)]) {
        buttons_[static_cast<std::size_t>(to)]->setFocus(Qt::OtherFocusReason);
        break;
      }
    }
    return true;
  }
  return false;
}

}  // namespace platform
