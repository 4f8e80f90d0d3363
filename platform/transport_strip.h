// The strip of the multimedia control: its restart, play and pause buttons, side by side.
#pragma once

#include <QWidget>

#include <array>
#include <string_view>

class QToolButton;

namespace platform {

// What a screen reader says for each button of the strip.
inline constexpr std::u16string_view kRestartName = u"إعادة التلاوة من البداية";
inline constexpr std::u16string_view kPlayName = u"تشغيل التلاوة";
inline constexpr std::u16string_view kPauseName = u"إيقاف التلاوة مؤقتاً";

// Three buttons sharing the strip's width, left to right: restart from the beginning, play, pause. The strip
// is one stop of the Tab key: the focus lands on the button that had it last (restart at first), the arrow
// keys move it among the three, and Space, Return and Enter press the one that has it. The buttons carry no
// tooltip of their own, so the one of the control that holds the strip shows over all of it.
class TransportStrip : public QWidget {
  Q_OBJECT

 public:
  explicit TransportStrip(QWidget* parent = nullptr);

  enum Button { Restart, Play, Pause };
  QToolButton* button(Button which) const;

 signals:
  void restart();
  void play();
  void pause();

 protected:
  void resizeEvent(class QResizeEvent* event) override;
  void focusInEvent(class QFocusEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  bool eventFilter(QObject* watched, class QEvent* event) override;

 private:
  std::array<QToolButton*, 3> buttons_{};
  int current_ = Restart;  // the button that takes the focus when the strip gets it
};

}  // namespace platform
