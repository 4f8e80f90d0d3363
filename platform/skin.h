// The skin kit: a skin control that restyles a whole window, and the skinned label.
#pragma once

#include <QLabel>
#include <QObject>

#include "platform/definitions.h"
#include "platform/interfaces.h"

namespace platform {

// Holds one skin (a style sheet with its images, from the program's resources) and applies it to the window
// whose handle it is given. It is never drawn.
class Skin : public QObject, public SkinApplier {
  Q_OBJECT

 public:
  explicit Skin(const QString& resource, QObject* parent = nullptr);
  QString styleSheet() const;
  void apply(std::int32_t windowHandle) override;

 private:
  QString styleSheet_;
};

// One text in its stored font, in the skin's style. Its default member is its text; the after-font value is
// its alignment (1 centred); the leading and trailing values are kept as stored. Long texts wrap inside the
// box. Of the texts set during one turn of the event loop it shows the last, when that turn is over, and only
// a text that differs from the one shown reaches the screen and a screen reader: a handler may set it many
// times over, and the user meets each new text once.
class SkinLabel : public QLabel, public TextControl {
  Q_OBJECT

 public:
  SkinLabel(const QString& text, const SkinLabelSettings& settings, QWidget* parent = nullptr);
  void setText(const QString& text) override;
  const SkinLabelSettings& settings() const;

 private:
  void showLatest();

  SkinLabelSettings settings_;
  QString latest_;           // the text set last
  bool showQueued_ = false;  // showLatest() comes at the end of this turn of the event loop
};

}  // namespace platform
