#include "platform/mci_control.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QDir>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QMessageBox>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include "platform/transport_strip.h"

namespace platform {

namespace {

// Our own messages for a recording that cannot be opened. Each is followed by the file's path on a line of
// its own, isolated left to right so that its separators stay in place inside the right-to-left message.
const QString kFileMissing = QStringLiteral(u"ملف التلاوة غير موجود:");
const QString kNotAFile = QStringLiteral(u"مسار التلاوة ليس ملفاً:");
const QString kUnreadable = QStringLiteral(u"تعذرت قراءة ملف التلاوة:");
const QString kNoAudioDevice = QStringLiteral(u"لا يوجد جهاز صوت متاح لتشغيل ملف التلاوة:");
const QString kCannotPlay = QStringLiteral(u"تعذر تشغيل ملف التلاوة، فقد يكون تالفاً أو بصيغة غير مدعومة:");
// What to do without a sound device, on a last line. Qt Multimedia looks for the sound server once per
// process and does not look again if there was none, so a device that comes later needs a new start.
const QString kNoAudioDeviceAdvice =
    QStringLiteral(u"تأكد من أن الصوت يعمل في الجهاز، ثم أغلق البرنامج وافتحه من جديد.");

QString failureMessage(const QString& reason, const QString& path, const QString& advice) {
  QString message = reason + u'\n' + QChar(0x2066) + QDir::toNativeSeparators(path) + QChar(0x2069);
  if (!advice.isEmpty()) message += u'\n' + advice;
  return message;
}

bool isLoaded(QMediaPlayer::MediaStatus status) {
  return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferingMedia ||
         status == QMediaPlayer::BufferedMedia || status == QMediaPlayer::EndOfMedia;
}

}  // namespace

struct MciControl::Private {
  // Closed: nothing open (never opened, or the last "open" failed). Loading: the player is reading the file.
  // Open: the recording is loaded and answers play, pause and position.
  enum class State { Closed, Loading, Open };

  MciControl* self = nullptr;
  int updateIntervalMs = 0;
  QMediaPlayer* player = nullptr;  // made at the first "open", with its output
  QAudioOutput* output = nullptr;
  QTimer statusTimer;
  TransportStrip* strip = nullptr;

  QString deviceType;
  QString fileName;
  QString openName;  // the file name of the current "open", as written
  QString openPath;  // the same, absolute
  State state = State::Closed;
  unsigned openCount = 0;  // tells a late failure report of an earlier "open" from one of the current
  bool playWhenLoaded = false;
  std::function<void(const QString&)> report;

  void createPlayer();
  void open();
  void close();
  void play();
  void pause();
  void restart();
  void playFromStart();
  void fail(const QString& reason, const QString& advice = {});
  void onStatusChanged(QMediaPlayer::MediaStatus status);
};

// Making the player loads the media backend, long enough to hold up the window's first appearance; so the
// player waits for the first recording to open.
void MciControl::Private::createPlayer() {
  if (player) return;
  player = new QMediaPlayer(self);
  output = new QAudioOutput(self);
  player->setAudioOutput(output);
  QObject::connect(player, &QMediaPlayer::mediaStatusChanged, self, [this](QMediaPlayer::MediaStatus status) {
    if (status == QMediaPlayer::InvalidMedia) {
      self->playerFailed();
    } else {
      onStatusChanged(status);
    }
  });
  QObject::connect(player, &QMediaPlayer::errorOccurred, self, [this](QMediaPlayer::Error error) {
    if (error != QMediaPlayer::NoError) self->playerFailed();
  });
}

void MciControl::Private::open() {
  if (deviceType.isEmpty()) throw ControlError("The device type must be set before \"open\".");
  const QString path = QFileInfo(fileName).absoluteFilePath();
  // The file that is open already stays open, where it is.
  if (state != State::Closed && path == openPath) return;

  close();
  openName = fileName;
  openPath = path;
  const QFileInfo file(path);
  if (fileName.isEmpty() || !file.exists()) return fail(kFileMissing);
  if (!file.isFile()) return fail(kNotAFile);
  if (!file.isReadable()) return fail(kUnreadable);
  if (QMediaDevices::audioOutputs().isEmpty()) return fail(kNoAudioDevice, kNoAudioDeviceAdvice);

  createPlayer();
  output->setDevice(QMediaDevices::defaultAudioOutput());
  state = State::Loading;
  player->setSource(QUrl::fromLocalFile(path));
}

void MciControl::Private::close() {
  ++openCount;
  statusTimer.stop();
  state = State::Closed;
  playWhenLoaded = false;
  if (player) {
    player->stop();
    player->setSource(QUrl());
  }
}

void MciControl::Private::play() {
  if (state == State::Loading) {
    playWhenLoaded = true;
  } else if (state == State::Open) {
    if (player->mediaStatus() == QMediaPlayer::EndOfMedia) return playFromStart();
    player->play();
  }
}

void MciControl::Private::pause() {
  if (state == State::Loading) {
    playWhenLoaded = false;
  } else if (state == State::Open && player->playbackState() == QMediaPlayer::PlayingState) {
    player->pause();  // only playback pauses: a stopped or ended recording stays where it is
  }
}

void MciControl::Private::restart() {
  if (state == State::Open) return playFromStart();
  play();
}

// Loads the open recording afresh and plays it when loaded, rather than seeking back to its start: after a
// seek, GStreamer's PulseAudio sink now and then stops for good, its stream left open and silent.
void MciControl::Private::playFromStart() {
  statusTimer.stop();
  player->setSource(QUrl());  // unloading reports statuses of its own, which must not count as the new load's
  state = State::Loading;
  playWhenLoaded = true;
  player->setSource(QUrl::fromLocalFile(openPath));
}

// Tells the user, once, that the current "open" failed; the recording is closed by then.
void MciControl::Private::fail(const QString& reason, const QString& advice) {
  if (report) report(failureMessage(reason, openName, advice));
}

void MciControl::Private::onStatusChanged(QMediaPlayer::MediaStatus status) {
  if (state != State::Loading || !isLoaded(status)) return;
  state = State::Open;
  if (updateIntervalMs > 0) statusTimer.start(updateIntervalMs);
  if (playWhenLoaded) {
    playWhenLoaded = false;
    player->play();
  }
}

MciControl::MciControl(int updateIntervalMs, QWidget* parent)
    : QWidget(parent), d(std::make_unique<Private>()) {
  d->self = this;
  d->updateIntervalMs = updateIntervalMs;
  d->report = [this](const QString& message) {
    QWidget* owner = window();
    QMessageBox::warning(owner, owner->windowTitle(), message);
  };

  // The strip takes the focus for the control.
  d->strip = new TransportStrip(this);
  setFocusPolicy(Qt::StrongFocus);
  setFocusProxy(d->strip);
  connect(d->strip, &TransportStrip::restart, this, [this] { d->restart(); });
  connect(d->strip, &TransportStrip::play, this, [this] { d->play(); });
  connect(d->strip, &TransportStrip::pause, this, [this] { d->pause(); });

  connect(&d->statusTimer, &QTimer::timeout, this, &MciControl::statusUpdate);
}

// The player reports one failure several times (an error, an invalid media status), from inside its own
// processing. The first report closes the recording at once; the player is cleared and the user told once the
// player's processing is over, unless another "open" came first.
void MciControl::playerFailed() {
  if (d->state == Private::State::Closed) return;
  d->statusTimer.stop();
  d->state = Private::State::Closed;
  d->playWhenLoaded = false;
  const unsigned failedOpen = d->openCount;
  QMetaObject::invokeMethod(
      this,
      [this, failedOpen] {
        if (d->openCount != failedOpen) return;
        d->close();
        d->fail(kCannotPlay);
      },
      Qt::QueuedConnection);
}

MciControl::~MciControl() {
  if (d->player) d->player->disconnect(this);
  d->statusTimer.stop();
  delete d->player;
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
    d->play();
  } else if (name == u"pause") {
    d->pause();
  } else {
    throw ControlError("Unknown command \"" + command.toStdString() + "\".");
  }
}

std::int64_t MciControl::position() const {
  return d->state == Private::State::Open ? d->player->position() : 0;
}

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
