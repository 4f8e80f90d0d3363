// The strip of the multimedia control: its buttons, their symbols and names, and its keys.
#include "platform/transport_strip.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QResizeEvent>
#include <QToolButton>

#include <algorithm>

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

}  // namespace

TransportStrip::TransportStrip(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  for (const Button which : {Restart, Play, Pause}) {
    auto* button = new QToolButton(this);
    button->setIcon(symbol(which));
    button->setAccessibleName(QStringView(spokenName(which)).toString());
    // The strip hands the focus to its buttons itself, so the Tab key stops at the strip once.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(false);
    button->installEventFilter(this);
    buttons_[which] = button;
  }
  connect(buttons_[Restart], &QToolButton::clicked, this, &TransportStrip::restart);
  connect(buttons_[Play], &QToolButton::clicked, this, &TransportStrip::play);
  connect(buttons_[Pause], &QToolButton::clicked, this, &TransportStrip::pause);
}

QToolButton* TransportStrip::button(Button which) const { return buttons_[which]; }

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
  buttons_[static_cast<std::size_t>(current_)]->setFocus(event->reason());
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
    int to = index;
    switch (key.key()) {
      case Qt::Key_Left:
      case Qt::Key_Up:
        to = std::max(index - 1, 0);
        break;
      case Qt::Key_Right:
      case Qt::Key_Down:
        to = std::min(index + 1, static_cast<int>(buttons_.size()) - 1);
        break;
      default:
        return pressOnReturn(**found, key);
    }
    buttons_[static_cast<std::size_t>(to)]->setFocus(Qt::OtherFocusReason);
    return true;
  }
  return false;
}

}  // namespace platform
