#include "platform/mci_control.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QDir>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QMessageBox>
#include <QResizeEvent>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <array>

namespace platform {

namespace {

// Our own messages for a recording that cannot be opened. Each is followed by the file's path on a line of its
// own, isolated left to right so that its separators stay in place inside the right-to-left message.
const QString kFileMissing = QStringLiteral(u"ملف التلاوة غير موجود:");
const QString kNotAFile = QStringLiteral(u"مسار التلاوة ليس ملفاً:");
const QString kUnreadable = QStringLiteral(u"تعذرت قراءة ملف التلاوة:");
const QString kNoAudioDevice = QStringLiteral(u"لا يوجد جهاز صوت متاح لتشغيل ملف التلاوة:");
const QString kCannotPlay = QStringLiteral(u"تعذر تشغيل ملف التلاوة، فقد يكون تالفاً أو بصيغة غير مدعومة:");

QString failureMessage(const QString& reason, const QString& path) {
  return reason + u'\n' + QChar(0x2066) + QDir::toNativeSeparators(path) + QChar(0x2069);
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
  QMediaPlayer* player = nullptr;
  QAudioOutput* output = nullptr;
  QTimer statusTimer;
  std::array<QToolButton*, 3> buttons{};  // restart, play, pause, left to right

  QString deviceType;
  QString fileName;
  QString openPath;  // the file of the current "open", absolute
  State state = State::Closed;
  bool playWhenLoaded = false;
  std::function<void(const QString&)> report;

  void open();
  void close();
  void play();
  void pause();
  void restart();
  void fail(const QString& reason);
  void onStatusChanged(QMediaPlayer::MediaStatus status);
};

// A path written with the other system's separators ("C:\Lessons\file.wav" style) is looked up with ours when
// it does not name a file as written.
static QString resolvePath(const QString& path) {
  if (QFileInfo::exists(path) || !path.contains(u'\\')) return path;
  QString converted = path;
  converted.replace(u'\\', u'/');
  return QFileInfo::exists(converted) ? converted : path;
}

void MciControl::Private::open() {
  if (deviceType.isEmpty()) throw ControlError("The device type must be set before \"open\".");
  const QString path = QFileInfo(resolvePath(fileName)).absoluteFilePath();
  if (state != State::Closed && path == openPath) return;  // already open: keep the recording and its position

  close();
  openPath = path;
  const QFileInfo file(path);
  if (fileName.isEmpty() || !file.exists()) return fail(kFileMissing);
  if (!file.isFile()) return fail(kNotAFile);
  if (!file.isReadable()) return fail(kUnreadable);
  if (QMediaDevices::audioOutputs().isEmpty()) return fail(kNoAudioDevice);

  output->setDevice(QMediaDevices::defaultAudioOutput());
  state = State::Loading;
  player->setSource(QUrl::fromLocalFile(path));
}

void MciControl::Private::close() {
  statusTimer.stop();
  state = State::Closed;
  playWhenLoaded = false;
  player->stop();
  player->setSource(QUrl());
}

void MciControl::Private::play() {
  if (state == State::Loading) {
    playWhenLoaded = true;
  } else if (state == State::Open) {
    if (player->mediaStatus() == QMediaPlayer::EndOfMedia) player->setPosition(0);
    player->play();
  }
}

void MciControl::Private::pause() {
  if (state == State::Loading) {
    playWhenLoaded = false;
  } else if (state == State::Open) {
    player->pause();
  }
}

void MciControl::Private::restart() {
  if (state == State::Open) player->setPosition(0);
  play();
}

// Closes what the failed "open" left behind and tells the user once; a later "open" starts afresh.
void MciControl::Private::fail(const QString& reason) {
  const QString message = failureMessage(reason, fileName.isEmpty() ? openPath : fileName);
  statusTimer.stop();
  state = State::Closed;
  playWhenLoaded = false;
  if (report) report(message);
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

MciControl::MciControl(int updateIntervalMs, QWidget* parent) : QWidget(parent), d(std::make_unique<Private>()) {
  d->self = this;
  d->updateIntervalMs = updateIntervalMs;
  d->player = new QMediaPlayer(this);
  d->output = new QAudioOutput(this);
  d->player->setAudioOutput(d->output);
  d->report = [this](const QString& message) {
    QWidget* owner = window();
    QMessageBox::warning(owner, owner->windowTitle(), message);
  };

  setFocusPolicy(Qt::StrongFocus);
  const std::array<QStyle::StandardPixmap, 3> icons{QStyle::SP_MediaSkipBackward, QStyle::SP_MediaPlay,
                                                    QStyle::SP_MediaPause};
  for (std::size_t i = 0; i < d->buttons.size(); ++i) {
    auto* button = new QToolButton(this);
    button->setIcon(style()->standardIcon(icons[i]));
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(false);
    d->buttons[i] = button;
  }
  connect(d->buttons[0], &QToolButton::clicked, this, [this] { d->restart(); });
  connect(d->buttons[1], &QToolButton::clicked, this, [this] { d->play(); });
  connect(d->buttons[2], &QToolButton::clicked, this, [this] { d->pause(); });

  connect(&d->statusTimer, &QTimer::timeout, this, &MciControl::statusUpdate);
  connect(d->player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
    if (status == QMediaPlayer::InvalidMedia && d->state != Private::State::Closed) {
      d->fail(kCannotPlay);
    } else {
      d->onStatusChanged(status);
    }
  });
  // The player reports one failure several times, and may do so from inside its own processing: the first
  // report of a failure closes the recording here, and the user hears of it once control is back in the loop.
  connect(d->player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error) {
    if (error == QMediaPlayer::NoError || d->state == Private::State::Closed) return;
    d->statusTimer.stop();
    d->state = Private::State::Closed;
    QMetaObject::invokeMethod(
        this,
        [this] {
          d->player->stop();
          d->player->setSource(QUrl());
          d->fail(kCannotPlay);
        },
        Qt::QueuedConnection);
  });
}

MciControl::~MciControl() {
  d->player->disconnect(this);
  d->statusTimer.stop();
  delete d->player;
}

void MciControl::setDeviceType(const QString& type) {
  if (type.compare(u"waveaudio", Qt::CaseInsensitive) != 0) {
    throw ControlError("Unknown device type \"" + type.toStdString() + "\"; only \"waveaudio\" is supported.");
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
