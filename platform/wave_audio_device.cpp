#include "platform/wave_audio_device.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>

#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/wave_header.h"

namespace platform {

namespace {

// Qt's audio layer looks once more for a sound server it has lost, three seconds after the loss, and offers
// the output it knew until then, where nothing can play. A Start in those seconds waits for that look, with a
// margin for a busy machine, before the output counts as missing; it looks every kOutputLookMs meanwhile.
constexpr int kOutputPatienceMs = 4500;
constexpr int kOutputLookMs = 250;

// The containers of the wave family; libsndfile reads others too, which a wave-audio device refuses.
bool isWaveContainer(int format) {
  switch (format & SF_FORMAT_TYPEMASK) {
    case SF_FORMAT_WAV:
    case SF_FORMAT_WAVEX:
    case SF_FORMAT_RF64:
    case SF_FORMAT_W64:
      return true;
    default:
      return false;
  }
}

// Encodings finer than 16 bits are decoded to float so that nothing of them is lost; the rest to 16 bits.
bool decodesToFloat(int format) {
  switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_24:
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT:
    case SF_FORMAT_DOUBLE:
      return true;
    default:
      return false;
  }
}

// libsndfile's name for a format or encoding, such as "FLAC (Free Lossless Audio Codec)" or "IMA ADPCM".
QString formatName(int format) {
  SF_FORMAT_INFO info{};
  info.format = format;
  if (sf_command(nullptr, SFC_GET_FORMAT_INFO, &info, sizeof info) != 0 || info.name == nullptr) return {};
  return QString::fromUtf8(info.name);
}

// Whether the output takes samples in this format. Qt's PulseAudio sink moves sound in periods of 20 ms and
// divides by the frames in one: below 50 Hz a period holds none, and the program would die of the division
// by zero. Above, the output's own highest rate (384 kHz on PulseAudio) is the bound, which Qt checks.
bool isPlayable(const QAudioDevice& output, const QAudioFormat& format) {
  constexpr int kLowestSampleRate = 50;
  return format.sampleRate() >= kLowestSampleRate && output.isFormatSupported(format);
}

QString formatDetail(const QAudioFormat& format) {
  return QStringLiteral("%1 channels at %2 Hz").arg(format.channelCount()).arg(format.sampleRate());
}

// What tells the file opened from another at its path, or from itself rewritten since: a file written over in
// place keeps its device and inode, but not its size and times. The change time moves with every write, even
// one that sets the modification time back.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  std::int64_t modifiedSec = 0, modifiedNsec = 0;
  std::int64_t changedSec = 0, changedNsec = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

FileIdentity identityOf(const struct stat& status) {
  return {status.st_dev,          status.st_ino,         status.st_size,        status.st_mtim.tv_sec,
          status.st_mtim.tv_nsec, status.st_ctim.tv_sec, status.st_ctim.tv_nsec};
}

// The decoded samples of an open recording as a stream of whole frames, read on demand.
class SoundFileStream : public QIODevice {
 public:
  SoundFileStream(std::unique_ptr<WaveSource> source, SNDFILE* sound, const SF_INFO& info)
      : source_(std::move(source)), sound_(sound), info_(info), float_(decodesToFloat(info.format)) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  }
  ~SoundFileStream() override { sf_close(sound_); }
  SoundFileStream(const SoundFileStream&) = delete;
  SoundFileStream& operator=(const SoundFileStream&) = delete;

  QAudioFormat format() const {
    QAudioFormat format;
    format.setSampleRate(info_.samplerate);
    format.setChannelCount(info_.channels);
    format.setSampleFormat(float_ ? QAudioFormat::Float : QAudioFormat::Int16);
    return format;
  }

  // The length in milliseconds; once a damaged recording has ended early, the length of what it held.
  std::int64_t durationMs() const { return framesToMs(exhausted_ ? read_ : info_.frames); }
  // The frames handed to the sink since the start.
  sf_count_t framesRead() const { return read_; }
  std::int64_t framesToMs(sf_count_t frames) const { return frames * 1000 / info_.samplerate; }

  void rewind() {
    if (read_ != 0) sf_seek(sound_, 0, SEEK_SET);
    read_ = 0;
    exhausted_ = false;
  }

  bool isSequential() const override { return true; }
  bool atEnd() const override { return exhausted_ || read_ >= info_.frames; }
  qint64 bytesAvailable() const override { return atEnd() ? 0 : (info_.frames - read_) * frameBytes(); }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    const sf_count_t wanted = std::min<sf_count_t>(maxSize / frameBytes(), info_.frames - read_);
    if (wanted <= 0) return 0;
    const sf_count_t got = float_ ? sf_readf_float(sound_, reinterpret_cast<float*>(data), wanted)
                                  : sf_readf_short(sound_, reinterpret_cast<short*>(data), wanted);
    if (got <= 0) {
      exhausted_ = true;  // the samples end before the header says: what was there has played
      return 0;
    }
    read_ += got;
    return got * frameBytes();
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  qint64 frameBytes() const {
    return qint64{info_.channels} * static_cast<qint64>(float_ ? sizeof(float) : sizeof(short));
  }

  std::unique_ptr<WaveSource> source_;  // what libsndfile reads
  SNDFILE* sound_;
  SF_INFO info_;
  bool float_;
  sf_count_t read_ = 0;
  bool exhausted_ = false;
};

// Opens the file at `path` for reading; sets `failure` and returns -1 when it cannot.
int openFile(const QString& path, FileIdentity& identity, std::optional<AudioFailure>& failure) {
  const QByteArray name = QFile::encodeName(path);
  // Non-blocking, so that a named pipe at the path is refused rather than waited on.
  const int descriptor = name.isEmpty() ? -1 : ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) {
    const int error = name.isEmpty() ? ENOENT : errno;
    if (error == ENOENT || error == ENOTDIR) {
      failure = AudioFailure{AudioFault::Missing, {}};
    } else {
      failure = AudioFailure{AudioFault::Unreadable, QString::fromLocal8Bit(std::strerror(error))};
    }
    return -1;
  }
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(descriptor);
    failure = AudioFailure{AudioFault::NotAFile, {}};
    return -1;
  }
  if (status.st_size == 0) {
    ::close(descriptor);
    failure = AudioFailure{AudioFault::Empty, {}};
    return -1;
  }
  ::fcntl(descriptor, F_SETFL, 0);
  identity = identityOf(status);
  return descriptor;
}

// Reads the recording's header; the descriptor stays ours.
std::unique_ptr<SoundFileStream> openSound(int descriptor, std::optional<AudioFailure>& failure) {
  auto source = std::make_unique<WaveSource>(descriptor);
  SF_INFO info{};
  SNDFILE* sound = source->open(info);
  const auto refuse = [&](AudioFault fault, const QString& detail) {
    if (sound) sf_close(sound);
    failure = AudioFailure{fault, detail};
    return nullptr;
  };
  if (!sound) {
    const QString reason = QString::fromUtf8(sf_strerror(nullptr));
    if (sf_error(nullptr) == SF_ERR_SYSTEM) return refuse(AudioFault::Unreadable, reason);
    // libsndfile takes an encoding it does not know for a malformed header; the format chunk tells the two
    // apart.
    if (const auto& fault = source->formatFault()) return refuse(fault->fault, fault->detail);
    if (sf_error(nullptr) == SF_ERR_UNSUPPORTED_ENCODING)
      return refuse(AudioFault::UnsupportedEncoding, reason);
    return refuse(AudioFault::NotWave, reason);
  }
  if (!isWaveContainer(info.format))
    return refuse(AudioFault::NotWave, formatName(info.format & SF_FORMAT_TYPEMASK));
  if (info.frames <= 0) return refuse(AudioFault::Empty, {});
  if (info.samplerate <= 0 || info.channels <= 0) {
    return refuse(AudioFault::UnsupportedEncoding, formatName(info.format & SF_FORMAT_SUBMASK));
  }
  return std::make_unique<SoundFileStream>(std::move(source), sound, info);
}

}  // namespace

struct WaveAudioDevice::Private {
  using State = DeviceState;

  WaveAudioDevice* self = nullptr;
  State state = State::Closed;
  QString path;
  FileIdentity identity;
  std::unique_ptr<SoundFileStream> stream;
  // Without a parent: Qt 6.4 makes the sink's platform half a child of the sink's parent, which would then
  // delete it inside its own destructor, while the sink itself still holds it. close() lets it go.
  QAudioSink* sink = nullptr;
  QTimer endTimer;          // while the last sound plays out
  std::int64_t heldMs = 0;  // the position while paused
  // Since the sound last started or resumed, and the position it did so from: no more can have been heard
  // since then than this clock has run.
  QElapsedTimer sinceResume;
  std::int64_t resumedAtMs = 0;
  QTimer outputTimer;  // while waiting for the output
  QDeadlineTimer outputDeadline;

  std::optional<AudioFailure> openNew(const QString& newPath);
  void makeSink(const QAudioDevice& output, const QAudioFormat& format);
  void dropSink();
  void startSink();
  void resumeSink();
  std::int64_t playedMs() const;
  void lookAgainForOutput();
  void onSinkState();
  void scheduleEnd();
  void finish();
  bool outputWorks();
  void fail(AudioFault fault, const QString& detail = {});
  void setState(State next);
};

WaveAudioDevice::WaveAudioDevice(QObject* parent) : QObject(parent), d(std::make_unique<Private>()) {
  d->self = this;
  d->endTimer.setSingleShot(true);
  connect(&d->endTimer, &QTimer::timeout, this, [this] { d->finish(); });
  d->outputTimer.setInterval(kOutputLookMs);
  connect(&d->outputTimer, &QTimer::timeout, this, [this] { d->lookAgainForOutput(); });
}

WaveAudioDevice::~WaveAudioDevice() { close(); }

std::optional<AudioFailure> WaveAudioDevice::open(const QString& path) {
  if (d->state != Private::State::Closed && path == d->path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
      close();
      return AudioFailure{AudioFault::Gone, {}};
    }
    if (identityOf(status) == d->identity) return std::nullopt;
  }
  close();
  return d->openNew(path);
}

std::optional<AudioFailure> WaveAudioDevice::Private::openNew(const QString& newPath) {
  std::optional<AudioFailure> failure;
  const int descriptor = openFile(newPath, identity, failure);
  if (descriptor < 0) return failure;
  stream = openSound(descriptor, failure);
  ::close(descriptor);
  if (!stream) return failure;

  const QAudioDevice output = QMediaDevices::defaultAudioOutput();
  if (output.isNull()) {
    stream.reset();
    return AudioFailure{AudioFault::NoSoundDevice, {}};
  }
  const QAudioFormat format = stream->format();
  if (!isPlayable(output, format)) {
    stream.reset();
    return AudioFailure{AudioFault::UnsupportedEncoding, formatDetail(format)};
  }
  makeSink(output, format);
  path = newPath;
  setState(State::Stopped);
  return std::nullopt;
}

void WaveAudioDevice::Private::makeSink(const QAudioDevice& output, const QAudioFormat& format) {
  sink = new QAudioSink(output, format);
  // Queued: the sink reports from its own processing, and from the sound server's thread.
  QObject::connect(
      sink, &QAudioSink::stateChanged, self, [this] { onSinkState(); }, Qt::QueuedConnection);
}

void WaveAudioDevice::Private::dropSink() {
  if (!sink) return;
  sink->disconnect(self);
  // Reports the sink queued before it was let go must not reach the device, which may be going too.
  QCoreApplication::removePostedEvents(self, QEvent::MetaCall);
  sink->stop();
  // Deleting Qt's sink runs the event loop for a moment, so it goes later and on its own: never inside our
  // own work, nor inside the destructor of this device or of whatever owns it, where that loop could reach
  // objects half destroyed.
  sink->deleteLater();
  sink = nullptr;
}

void WaveAudioDevice::close() {
  d->endTimer.stop();
  d->outputTimer.stop();
  d->setState(Private::State::Closed);
  d->dropSink();
  d->stream.reset();
  d->path.clear();
}

bool WaveAudioDevice::isOpen() const { return d->state != Private::State::Closed; }

void WaveAudioDevice::play() {
  switch (d->state) {
    case Private::State::Stopped:
      return d->startSink();
    case Private::State::Paused:
      return d->resumeSink();
    case Private::State::Ended:
      return playFromStart();
    case Private::State::Closed:
    case Private::State::Waiting:
    case Private::State::Playing:
      return;
  }
}

void WaveAudioDevice::pause() {
  if (d->state == Private::State::Waiting) {
    d->outputTimer.stop();
    d->setState(Private::State::Stopped);
    return;
  }
  if (d->state != Private::State::Playing) return;
  // Nothing is heard while paused: the position stands where the sound stopped.
  d->heldMs = position();
  d->endTimer.stop();
  d->setState(Private::State::Paused);
  d->sink->suspend();
}

void WaveAudioDevice::playFromStart() {
  if (d->state == Private::State::Closed) return;
  d->endTimer.stop();
  d->sink->stop();
  d->stream->rewind();
  d->startSink();
}

void WaveAudioDevice::Private::startSink() {
  // Asked for at every start: the sink keeps what the sound server granted last time, less than was asked,
  // and would ask for that; after a few restarts the buffer is too small to be fed at all.
  sink->setBufferSize(sink->format().bytesForDuration(qint64{kBufferMs} * 1000));
  resumedAtMs = 0;
  sinceResume.start();
  sink->start(stream.get());
  if (sink->error() == QAudio::NoError && sink->state() != QAudio::StoppedState) {
    outputTimer.stop();
    setState(State::Playing);
    return;
  }
  if (outputWorks()) return fail(AudioFault::UnsupportedEncoding, formatDetail(sink->format()));
  // So Qt's audio layer answers while it has lost the sound server, which it may find again in a moment.
  if (sink->error() == QAudio::FatalError) {
    if (state != State::Waiting) {
      setState(State::Waiting);
      outputDeadline.setRemainingTime(kOutputPatienceMs);
      outputTimer.start();
      return;
    }
    if (!outputDeadline.hasExpired()) return;
  }
  fail(AudioFault::NoSoundDevice);
}

void WaveAudioDevice::Private::resumeSink() {
  resumedAtMs = heldMs;
  sinceResume.start();
  sink->resume();
  setState(State::Playing);
  if (stream->atEnd()) scheduleEnd();
}

// What the listener has heard, judged three ways, of which the least is taken. Qt's own count subtracts the
// sound server's latency but runs ahead while nothing plays: it goes on by the clock from its last report of
// the server, through the silence before the sound is first heard and across a pause. The sound server's
// demand for more (the sink's free bytes) tells what it has taken, which is never less than what was heard:
// all that was handed over but what still waits in its buffer. And no more can have been heard since the last
// start or resume than the time since then.
std::int64_t WaveAudioDevice::Private::playedMs() const {
  const qint64 queuedBytes = std::max<qint64>(sink->bufferSize() - sink->bytesFree(), 0);
  const sf_count_t taken =
      std::max<sf_count_t>(stream->framesRead() - queuedBytes / sink->format().bytesPerFrame(), 0);
  return std::min<std::int64_t>({sink->processedUSecs() / 1000, stream->framesToMs(taken),
                                 resumedAtMs + sinceResume.elapsed(), stream->durationMs()});
}

// A new sink each time, for the output that Qt's audio layer offers now.
void WaveAudioDevice::Private::lookAgainForOutput() {
  if (state != State::Waiting) return;
  if (const QAudioDevice output = QMediaDevices::defaultAudioOutput(); !output.isNull()) {
    const QAudioFormat format = sink->format();
    dropSink();
    makeSink(output, format);
  }
  startSink();
}

// Whether the default output plays at all: a sink in the output's own format opens. When it does, a sink that
// would not open for the recording was refused its format, and the recording is what cannot be played.
bool WaveAudioDevice::Private::outputWorks() {
  const QAudioDevice output = QMediaDevices::defaultAudioOutput();
  if (output.isNull()) return false;
  // Let go as the device's own sink is, so that deleting it never runs the event loop inside our own work,
  // nor inside the device's destructor.
  auto* trial = new QAudioSink(output, output.preferredFormat());
  trial->start();
  const bool works = trial->error() == QAudio::NoError && trial->state() != QAudio::StoppedState;
  trial->stop();
  trial->deleteLater();
  return works;
}

void WaveAudioDevice::Private::onSinkState() {
  if (state != State::Playing && state != State::Paused) return;
  const QAudio::Error error = sink->error();
  if (error == QAudio::FatalError || error == QAudio::IOError || error == QAudio::OpenError) {
    return fail(AudioFault::SoundStopped);
  }
  if (state == State::Playing && sink->state() == QAudio::IdleState && stream->atEnd() &&
      !endTimer.isActive()) {
    scheduleEnd();
  }
}

// The recording has been handed over whole: it ends once what is still on its way has been heard. The sink's
// own count may stop a little short of the end, so the end comes by the clock.
void WaveAudioDevice::Private::scheduleEnd() {
  constexpr std::int64_t kMarginMs = 50;
  const std::int64_t remaining = std::max<std::int64_t>(stream->durationMs() - self->position(), 0);
  endTimer.start(static_cast<int>(remaining + kMarginMs));
}

void WaveAudioDevice::Private::finish() {
  if (state != State::Playing) return;
  sink->stop();
  setState(State::Ended);
}

void WaveAudioDevice::Private::fail(AudioFault fault, const QString& detail) {
  self->close();
  emit self->failed(AudioFailure{fault, detail});
}

void WaveAudioDevice::Private::setState(State next) {
  if (next == state) return;
  state = next;
  emit self->stateChanged(next);
}

std::int64_t WaveAudioDevice::position() const {
  switch (d->state) {
    case Private::State::Closed:
    case Private::State::Stopped:
    case Private::State::Waiting:
      return 0;
    case Private::State::Ended:
      return d->stream->durationMs();
    case Private::State::Paused:
      return d->heldMs;
    case Private::State::Playing:
      return d->playedMs();
  }
  return 0;
}

}  // namespace platform
