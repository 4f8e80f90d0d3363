#include "platform/mci_control.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>

#include <array>

#include "platform/audio_messages.h"
#include "platform/wave_audio_device.h"

namespace platform {

namespace {

// The strip's symbols, drawn here: the style's standard media icons go through an icon-theme search that
// costs the window a noticeable part of its start-up.
enum class Glyph { Restart, Play, Pause };

QIcon transportIcon(Glyph glyph) {
  constexpr int kSize = 16;
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x3b, 0x2a, 0x1a));
  switch (glyph) {
    case Glyph::Restart:
      painter.drawRect(QRectF(2, 3, 2, 10));
      painter.drawPolygon(QPolygonF({QPointF(9, 3), QPointF(9, 13), QPointF(4, 8)}));
      painter.drawPolygon(QPolygonF({QPointF(14, 3), QPointF(14, 13), QPointF(9, 8)}));
      break;
    case Glyph::Play:
      painter.drawPolygon(QPolygonF({QPointF(4, 2), QPointF(4, 14), QPointF(13, 8)}));
      break;
    case Glyph::Pause:
      painter.drawRect(QRectF(4, 3, 3, 10));
      painter.drawRect(QRectF(9, 3, 3, 10));
      break;
  }
  return QIcon(pixmap);
}

}  // namespace

struct MciControl::Private {
  int updateIntervalMs = 0;
  WaveAudioDevice* device = nullptr;  // a child of the control
  QTimer statusTimer;
  std::array<QToolButton*, 3> buttons{};  // restart, play, pause, left to right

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
  d->updateIntervalMs = updateIntervalMs;
  d->device = new WaveAudioDevice(this);
  d->report = [this](const QString& message) {
    QWidget* owner = window();
    QMessageBox::warning(owner, owner->windowTitle(), message);
  };

  setFocusPolicy(Qt::StrongFocus);
  const std::array<Glyph, 3> glyphs{Glyph::Restart, Glyph::Play, Glyph::Pause};
  for (std::size_t i = 0; i < d->buttons.size(); ++i) {
    auto* button = new QToolButton(this);
    button->setIcon(transportIcon(glyphs[i]));
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(false);
    d->buttons[i] = button;
  }
  connect(d->buttons[0], &QToolButton::clicked, this, [this] { d->restart(); });
  connect(d->buttons[1], &QToolButton::clicked, this, [this] { d->play(); });
  connect(d->buttons[2], &QToolButton::clicked, this, [this] { d->pause(); });

  connect(&d->statusTimer, &QTimer::timeout, this, &MciControl::statusUpdate);
  connect(d->device, &WaveAudioDevice::failed, this,
          [this](const AudioFailure& failure) { d->fail(failure); });
}

// The device goes first, while the control that hears its reports is whole.
MciControl::~MciControl() { delete d->device; }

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

QWidget* MciControl::restartButton() const { return d->buttons[0]; }

void MciControl::resizeEvent(QResizeEvent* event) {
  // The buttons share the strip's width and fill its height, whatever size the window gives the strip.
  const int count = static_cast<int>(d->buttons.size());
  const QSize size = event->size();
  for (int i = 0; i < count; ++i) {
    const int left = size.width() * i / count;
    const int right = size.width() * (i + 1) / count;
    d->buttons[static_cast<std::size_t>(i)]->setGeometry(left, 0, right - left, size.height());
  }
  QWidget::resizeEvent(event);
}

}  // namespace platform
