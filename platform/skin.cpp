// The skin kit: a style sheet applied to a whole window, and the skinned label.
#include "platform/skin.h"

#include <QFile>
#include <QWidget>

#include <string>

namespace platform {

Skin::Skin(const QString& resource, QObject* parent) : QObject(parent) {
  QFile file(resource);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    // A missing skin leaves the windows in the plain system look; the program itself still works.
    qWarning("skin: cannot read %s: %s", qUtf8Printable(resource), qUtf8Printable(file.errorString()));
    return;
  }
  styleSheet_ = QString::fromUtf8(file.readAll());
}

QString Skin::styleSheet() const { return styleSheet_; }

void Skin::apply(std::int32_t windowHandle) {
  // Handles travel as 32-bit integers; native window ids fit in their unsigned range.
  const auto id = static_cast<WId>(static_cast<std::uint32_t>(windowHandle));
  QWidget* widget = id == 0 ? nullptr : QWidget::find(id);
  if (widget == nullptr) {
    throw ControlError("skin: no window has the handle " + std::to_string(windowHandle));
  }
  widget->window()->setStyleSheet(styleSheet_);
}

SkinLabel::SkinLabel(const QString& text, const SkinLabelSettings& settings, QWidget* parent)
    : QLabel(parent), settings_(settings) {
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
  setFocusPolicy(Qt::NoFocus);
  setAutoFillBackground(false);
  // The default keeps to the left edge whatever the text's direction, as the stored layouts expect.
  setAlignment(settings.afterFont == 1 ? Qt::AlignCenter
                                       : Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
  QLabel::setText(text);
}

void SkinLabel::setText(const QString& text) {
  latest_ = text;
  if (showQueued_) return;
  showQueued_ = true;
  QMetaObject::invokeMethod(this, &SkinLabel::showLatest, Qt::QueuedConnection);
}

void SkinLabel::showLatest() {
  showQueued_ = false;
  if (latest_ != text()) QLabel::setText(latest_);
}

const SkinLabelSettings& SkinLabel::settings() const { return settings_; }

}  // namespace platform
