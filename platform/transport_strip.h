// The strip of the multimedia control: its restart, play and pause buttons, side by side.
#pragma once

#include <QWidget>

#include <array>
#include <string_view>
#include <vector>

class QToolButton;

namespace platform {

// What a screen reader says for the strip, and for each of its buttons.
inline constexpr std::u16string_view kStripName = u"أزرار التحكم في التلاوة";
inline constexpr std::u16string_view kRestartName = u"إعادة التلاوة من البداية";
inline constexpr std::u16string_view kPlayName = u"تشغيل التلاوة";
inline constexpr std::u16string_view kPauseName = u"إيقاف التلاوة مؤقتاً";

// Three buttons sharing the strip's width, left to right: restart from the beginning, play, pause. Only the
// buttons that can act are available, none at first. The strip is one stop of the Tab key, whatever is
// available: the focus lands on the available button nearest to the one that had it last (restart at first),
// or stays on the strip itself while none is; the arrow keys move it among the available buttons, and Space,
// Return and Enter press the one that has it. A screen reader hears the strip as unavailable while none of
// its buttons is. The buttons carry no tooltip of their own, so the one of the control that holds the strip
// shows over all of it.
class TransportStrip : public QWidget {
  Q_OBJECT

 public:
  explicit TransportStrip(QWidget* parent = nullptr);

  enum Button { Restart, Play, Pause };
  QToolButton* button(Button which) const;

  // Makes these buttons available and the others not. A focused button that goes keeps the focus in the
  // strip: it passes to the nearest available button, to the right first, or to the strip itself.
  void setAvailable(const std::vector<Button>& available);
  bool anyAvailable() const;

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
  // The available button at `from`, else the nearest one to its right, else to its left; -1 if none.
  int availableFrom(int from) const;

  std::array<QToolButton*, 3> buttons_{};
  std::array<bool, 3> available_{};
  int current_ = Restart;  // the button that takes the focus when the strip gets it
};

}  // namespace platform
