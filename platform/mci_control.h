// The multimedia control: a strip of transport buttons over the wave-audio device, driven by string
// properties and commands, that raises a status event at its update interval while a recording is open.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "platform/interfaces.h"

namespace platform {

class MciControl : public QWidget, public Multimedia {
  Q_OBJECT

 public:
  explicit MciControl(int updateIntervalMs, QWidget* parent = nullptr);
  ~MciControl() override;

  // Multimedia
  void setDeviceType(const QString& type) override;  // only "waveaudio" is accepted (any letter case)
  void setFileName(const QString& path) override;
  // "open", "play", "pause" in any letter case; others are refused with ControlError.
  void setCommand(const QString& command) override;
  std::int64_t position() const override;

  int updateInterval() const;

  // How a recording that cannot play is reported to the user, whether at "open" or during playback; by
  // default a message box over this control's window.
  void setFailureReporter(std::function<void(const QString& message)> report);

  // The strip's own buttons, for tests.
  QWidget* restartButton() const;

 signals:
  // The status event: once per update interval while a recording is open.
  void statusUpdate();

 protected:
  void resizeEvent(class QResizeEvent* event) override;

 private:
  struct Private;
  std::unique_ptr<Private> d;
};

}  // namespace platform
