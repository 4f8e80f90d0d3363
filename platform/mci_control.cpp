#include "platform/mci_control.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QFileInfo>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>

#include "platform/accessible_factory.h"
#include "platform/audio_messages.h"
#include "platform/message_box.h"
#include "platform/transport_strip.h"
#include "platform/wave_audio_device.h"

namespace platform {

namespace {

// The strip offers what the device can do from where it stands.
void offerWhatCanAct(TransportStrip& strip, DeviceState state) {
  switch (state) {
    case DeviceState::Closed:
      return strip.setAvailable({});
    case DeviceState::Waiting:
    case DeviceState::Playing:
      return strip.setAvailable({TransportStrip::Restart, TransportStrip::Pause});
    case DeviceState::Stopped:
    case DeviceState::Paused:
    case DeviceState::Ended:
      return strip.setAvailable({TransportStrip::Restart, TransportStrip::Play});
  }
}

// The control as a screen reader sees it: the strip takes the focus for it, and the strip alone says so; Qt
// would report the control focused too, having followed its focus to the strip.
class ControlAccessible : public QAccessibleWidget {
 public:
  explicit ControlAccessible(QWidget* control) : QAccessibleWidget(control) {}

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.focused = QApplication::focusWidget() == widget();
    return state;
  }
};

}  // namespace

struct MciControl::Private {
  int updateIntervalMs = 0;
  WaveAudioDevice* device = nullptr;  // a child of the control
  QTimer statusTimer;
  TransportStrip* strip = nullptr;

  QString deviceType;
  QString fileName;
  QString openName;  // the file name of the current "open", as written
  std::function<void(const QString&)> report;

  void open();
  // What the strip's buttons ask for.
  void restart() { device->playFromStart(); }
  void play() { device->play(); }
  void pause() { device->pause(); }
  void fail(const AudioFailure& failure);
};

void MciControl::Private::open() {
  if (deviceType.isEmpty()) throw ControlError("The device type must be set before \"open\".");
  openName = fileName;
  const QString path = fileName.isEmpty() ? QString() : QFileInfo(fileName).absoluteFilePath();
  if (const auto failure = device->open(path)) return fail(*failure);
  if (updateIntervalMs > 0 && !statusTimer.isActive()) statusTimer.start(updateIntervalMs);
}

// Tells the user, once, why the recording cannot play; it is closed by then.
void MciControl::Private::fail(const AudioFailure& failure) {
  statusTimer.stop();
  if (report) report(failureMessage(failure, openName));
}

MciControl::MciControl(int updateIntervalMs, QWidget* parent)
    : QWidget(parent), d(std::make_unique<Private>()) {
  useAccessibleInterface<MciControl, ControlAccessible>();
  d->updateIntervalMs = updateIntervalMs;
  d->device = new WaveAudioDevice(this);
  d->report = [this](const QString& message) {
    showMessage(this, window()->windowTitle(), message, QMessageBox::Warning);
  };

  // The strip takes the focus for the control.
  d->strip = new TransportStrip(this);
  setFocusPolicy(Qt::StrongFocus);
  setFocusProxy(d->strip);
  connect(d->strip, &TransportStrip::restart, this, [this] { d->restart(); });
  connect(d->strip, &TransportStrip::play, this, [this] { d->play(); });
  connect(d->strip, &TransportStrip::pause, this, [this] { d->pause(); });
  // Tied to the strip alone, so that it holds whichever of the two goes first.
  connect(d->device, &WaveAudioDevice::stateChanged, d->strip,
          [strip = d->strip](DeviceState state) { offerWhatCanAct(*strip, state); });

  connect(&d->statusTimer, &QTimer::timeout, this, &MciControl::statusUpdate);
  connect(d->device, &WaveAudioDevice::failed, this,
          [this](const AudioFailure& failure) { d->fail(failure); });
}

// Once the control starts to go nothing of it can be reached: no status event, no report and no press of
// the strip's buttons gets through to the control or to the handlers and widgets beside it, which may be gone
// already. The device then goes while the control is whole; its sink is deleted later, on its own.
MciControl::~MciControl() {
  d->statusTimer.stop();
  d->statusTimer.disconnect();
  disconnect();
  d->strip->disconnect(this);
  d->device->disconnect(this);
  delete d->device;
  d->device = nullptr;
}

void MciControl::setDeviceType(const QString& type) {
  if (type.compare(u"waveaudio", Qt::CaseInsensitive) != 0) {
    throw ControlError("Unknown device type \"" + type.toStdString() +
                       "\"; only \"waveaudio\" is supported.");
  }
  d->deviceType = type;
}

void MciControl::setFileName(const QString& path) { d->fileName = path; }

void MciControl::setCommand(const QString& command) {
  const QString name = command.toLower();
  if (name == u"open") {
    d->open();
  } else if (name == u"play") {
    d->device->play();
  } else if (name == u"pause") {
    d->device->pause();
  } else {
    throw ControlError("Unknown command \"" + command.toStdString() + "\".");
  }
}

std::int64_t MciControl::position() const { return d->device->position(); }

int MciControl::updateInterval() const { return d->updateIntervalMs; }

void MciControl::setFailureReporter(std::function<void(const QString& message)> report) {
  d->report = std::move(report);
}

QWidget* MciControl::restartButton() const { return d->strip->button(TransportStrip::Restart); }

void MciControl::resizeEvent(QResizeEvent* event) {
  d->strip->setGeometry(rect());
  QWidget::resizeEvent(event);
}

}  // namespace platform
