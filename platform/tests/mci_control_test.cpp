// The multimedia control against a real sound server: it plays a wave file made here, raises its status
// event, follows the commands in any letter case and reports a recording it cannot open once, in a message
// that names the file.
#include "platform/mci_control.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAudioDevice>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMediaDevices>
#include <QMessageBox>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

namespace platform {
namespace {

constexpr int kInterval = 200;    // ms between status events in these tests
constexpr int kPatience = 15000;  // ms to wait for the player before a test gives up
constexpr int kSettle = 800;      // ms to let late reports or a paused position show themselves
constexpr int kAheadMs = 100;     // ms by which the position may seem ahead of the heard sound
constexpr char kChildMode[] = "MCI_CONTROL_TEST_CHILD";
constexpr char kOwnServerMode[] = "MCI_CONTROL_TEST_OWN_SOUND_SERVER";

void appendLe(QByteArray& bytes, quint32 value, int size) {
  for (int i = 0; i < size; ++i) bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A mono 16-bit PCM wave file holding a quiet 440 Hz tone.
QByteArray toneWav(int milliseconds) {
  constexpr int kRate = 16000;
  const int samples = kRate * milliseconds / 1000;
  QByteArray bytes("RIFF");
  appendLe(bytes, 36 + 2 * samples, 4);
  bytes.append("WAVEfmt ");
  appendLe(bytes, 16, 4);  // format chunk size
  appendLe(bytes, 1, 2);   // PCM
  appendLe(bytes, 1, 2);   // channels
  appendLe(bytes, kRate, 4);
  appendLe(bytes, kRate * 2, 4);  // bytes per second
  appendLe(bytes, 2, 2);          // block size
  appendLe(bytes, 16, 2);         // bits per sample
  bytes.append("data");
  appendLe(bytes, 2 * samples, 4);
  for (int i = 0; i < samples; ++i) {
    const double phase = 2 * std::numbers::pi * 440 * i / kRate;
    appendLe(bytes, static_cast<quint16>(static_cast<qint16>(1000 * std::sin(phase))), 2);
  }
  return bytes;
}

// A recording that tells its own position: a mono 16-bit PCM wave file whose every sample holds the
// millisecond it plays at, as kRampBase + kRampSlope * ms. It is at the rate and sample format of the test's
// sound server, so that the sink's monitor gives the samples back unchanged; silence there is 0.
constexpr int kRampRate = 44100;
constexpr double kRampBase = 2000;
constexpr double kRampSlope = 2.5;
constexpr int kRampMs = 12000;

QByteArray rampWav(int milliseconds) {
  const int samples = static_cast<int>(qint64{kRampRate} * milliseconds / 1000);
  QByteArray bytes("RIFF");
  appendLe(bytes, 36 + 2 * samples, 4);
  bytes.append("WAVEfmt ");
  appendLe(bytes, 16, 4);
  appendLe(bytes, 1, 2);
  appendLe(bytes, 1, 2);
  appendLe(bytes, kRampRate, 4);
  appendLe(bytes, kRampRate * 2, 4);
  appendLe(bytes, 2, 2);
  appendLe(bytes, 16, 2);
  bytes.append("data");
  appendLe(bytes, 2 * samples, 4);
  for (int i = 0; i < samples; ++i) {
    const double ms = 1000.0 * i / kRampRate;
    appendLe(bytes, static_cast<quint16>(static_cast<qint16>(std::lround(kRampBase + kRampSlope * ms))), 2);
  }
  return bytes;
}

// The position read at a moment of the heard sound's clock.
struct Reading {
  std::int64_t atMs;
  std::int64_t position;
};

// What the default sink plays, recorded from its monitor, with the position of the ramp recording heard by
// each moment. The monitor's samples come at the sink's pace, however late each batch of them reaches this
// process: the clock of the recording is set by the batch that came soonest.
class HeardSound {
 public:
  HeardSound() {
    QObject::connect(&parec_, &QProcess::readyReadStandardOutput, [this] { take(); });
  }
  ~HeardSound() {
    parec_.kill();
    parec_.waitForFinished();
  }
  HeardSound(const HeardSound&) = delete;
  HeardSound& operator=(const HeardSound&) = delete;

  // Starts recording; false if the recorder cannot be run. Its first samples may come only once playback
  // has begun, since a sink that nothing plays to wakes up slowly: the sound's start is heard as the listener
  // hears it.
  bool start() {
    clock_.start();
    parec_.start("parec", {"--device=@DEFAULT_MONITOR@", "--raw", "--format=s16le", "--channels=1",
                           "--rate=" + QString::number(kRampRate), "--latency-msec=10"});
    return parec_.waitForStarted(kPatience);
  }
  std::string error() {
    return (parec_.errorString() + ": " + QString::fromLocal8Bit(parec_.readAllStandardError()))
        .toStdString();
  }

  std::int64_t now() const { return clock_.elapsed(); }
  void record(std::int64_t position) { readings_.push_back({now(), position}); }

  // The furthest position of the ramp heard by the moment `atMs`; 0 before any.
  double heardBy(std::int64_t atMs) {
    take();
    const std::size_t end = sampleAt(atMs);
    return end == 0 ? 0 : furthest_[end - 1];
  }
  int loudestBetween(std::int64_t fromMs, std::int64_t toMs) {
    take();
    int loudest = 0;
    for (std::size_t i = sampleAt(fromMs); i < sampleAt(toMs); ++i) {
      loudest = std::max(loudest, std::abs(int{samples_[i]}));
    }
    return loudest;
  }
  // The readings whose position lies further than `toleranceMs` beyond what had been heard.
  std::vector<Reading> readingsAhead(std::int64_t toleranceMs) {
    std::vector<Reading> ahead;
    for (const Reading& reading : readings_) {
      if (static_cast<double>(reading.position) > heardBy(reading.atMs) + static_cast<double>(toleranceMs))
        ahead.push_back(reading);
    }
    return ahead;
  }

 private:
  void take() {
    pending_ += parec_.readAllStandardOutput();
    const qsizetype count = pending_.size() / 2;
    for (qsizetype i = 0; i < count; ++i) {
      qint16 sample = 0;
      std::memcpy(&sample, pending_.constData() + 2 * i, sizeof sample);
      samples_.push_back(sample);
      const double position = sample >= kRampBase / 2 ? (sample - kRampBase) / kRampSlope : 0;
      furthest_.push_back(std::max(position, furthest_.empty() ? 0 : furthest_.back()));
    }
    pending_.remove(0, count * 2);
    if (count > 0) {
      origin_ = std::min(
          origin_, static_cast<double>(now()) - 1000.0 * static_cast<double>(samples_.size()) / kRampRate);
    }
  }
  std::size_t sampleAt(std::int64_t atMs) const {
    const double index = std::floor((static_cast<double>(atMs) - origin_) * kRampRate / 1000);
    return static_cast<std::size_t>(std::clamp(index, 0.0, static_cast<double>(samples_.size())));
  }

  QProcess parec_;
  QElapsedTimer clock_;
  QByteArray pending_;
  std::vector<qint16> samples_;
  std::vector<double> furthest_;
  double origin_ = std::numeric_limits<double>::infinity();
  std::vector<Reading> readings_;
};

// Whether this process's one stream at the sound server is paused there; none when it has not exactly one.
std::optional<bool> ownStreamCorked() {
  QProcess pactl;
  pactl.start("pactl", {"--format=json", "list", "sink-inputs"});
  if (!pactl.waitForFinished(kPatience)) return std::nullopt;
  std::optional<bool> corked;
  int streams = 0;
  const QJsonArray inputs = QJsonDocument::fromJson(pactl.readAllStandardOutput()).array();
  for (const auto& value : inputs) {
    const QJsonObject input = value.toObject();
    const QString pid = input["properties"]["application.process.id"].toString();
    if (pid.toLongLong() == QCoreApplication::applicationPid()) {
      ++streams;
      corked = input["corked"].toBool();
    }
  }
  return streams == 1 ? corked : std::nullopt;
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// Runs `program` with `arguments` in a child process with this environment, and expects it to end in time
// with status 0: a test run again there, whose own results are its output.
void expectChildPasses(const QProcessEnvironment& environment, const QString& program,
                       const QStringList& arguments, int timeoutMs) {
  QProcess child;
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(program, arguments);
  const bool finished = child.waitForFinished(timeoutMs);
  if (!finished) {
    child.terminate();  // so that a shell ends the sound server it started
    if (!child.waitForFinished(5000)) child.kill();
  }
  const std::string output = child.readAll().toStdString();
  ASSERT_TRUE(finished) << "the child hung:\n" << output;
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
  EXPECT_EQ(child.exitCode(), 0) << output;
}

// Runs the current test again in a child process with a sound server of its own, so that nothing else plays
// into the sink it listens to and that sink starts from rest, as a listener's does.
void runWithOwnSoundServer() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(kOwnServerMode, "1");
  expectChildPasses(environment, "bash",
                    {"-c", R"(source "$0" && start_sound_server && "$@")", SOUND_SERVER_SCRIPT,
                     QCoreApplication::applicationFilePath(),
                     QStringLiteral("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())},
                    120000);
}

class MciControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QMediaDevices::audioOutputs().isEmpty()) {
      if (qEnvironmentVariableIsSet("PULSE_SERVER")) FAIL() << "PULSE_SERVER is set but offers no output";
      GTEST_SKIP() << "no sound server";
    }
    ASSERT_TRUE(dir.isValid());
    control.setFailureReporter([this](const QString& message) { messages << message; });
  }

  QString goodFile(const QString& name, int milliseconds = 4000) {
    QString path = dir.filePath(name);
    writeFile(path, toneWav(milliseconds));
    return path;
  }

  void open(const QString& path, const QString& command = "open") {
    control.setDeviceType("waveaudio");
    control.setFileName(path);
    control.setCommand(command);
  }

  void openAndPlay(const QString& path) {
    open(path);
    control.setCommand("play");
  }

  // Waits until the position has passed the given one; true if it did.
  bool waitForPositionBeyond(std::int64_t ms) {
    return QTest::qWaitFor([&] { return control.position() > ms; }, kPatience);
  }

  // Reads the position every few milliseconds into `heard` until `done` holds for it; false if it never did.
  bool followUntil(HeardSound& heard, const std::function<bool(std::int64_t)>& done) {
    return QTest::qWaitFor(
        [&] {
          const std::int64_t position = control.position();
          heard.record(position);
          return done(position);
        },
        kPatience);
  }

  // Waits until two reads some way apart agree (the player moves its position in steps), and returns it.
  std::int64_t settledPosition() {
    std::int64_t last = control.position();
    for (int waited = 0; waited < kPatience; waited += kSettle) {
      QTest::qWait(kSettle);
      const std::int64_t now = control.position();
      if (now == last) break;
      last = now;
    }
    return last;
  }

  QTemporaryDir dir;
  MciControl control{kInterval};
  QStringList messages;
};

TEST_F(MciControlTest, PlaysTheRecordingWithGrowingPositionAndStatusEvents) {
  QSignalSpy status(&control, &MciControl::statusUpdate);
  control.setFileName(goodFile("tone.wav"));
  control.setCommand("play");  // nothing is open yet: nothing happens
  control.setCommand("pause");
  QTest::qWait(kSettle);
  EXPECT_EQ(status.count(), 0) << "no status event before \"open\"";
  EXPECT_EQ(control.position(), 0);

  control.setDeviceType("WaveAudio");
  control.setCommand("OPEN");
  control.setCommand("Play");
  ASSERT_TRUE(waitForPositionBeyond(300));
  const std::int64_t early = control.position();
  ASSERT_TRUE(waitForPositionBeyond(early + 300));
  ASSERT_TRUE(QTest::qWaitFor([&] { return status.count() >= 3; }, kPatience));
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

  // The stream reaches the sound server as one of this process's sink inputs.
  QProcess pactl;
  pactl.start("pactl", {"list", "sink-inputs"});
  ASSERT_TRUE(pactl.waitForFinished(kPatience));
  const QString pid = QString::number(QCoreApplication::applicationPid());
  EXPECT_TRUE(
      QString::fromUtf8(pactl.readAllStandardOutput()).contains("application.process.id = \"" + pid + "\""));
}

// Plays a recording that tells its own position, through pauses early, short and long, while the sink's
// monitor records what is heard: the position never runs ahead of the heard sound, a pause silences the
// stream at the server and holds the position at what was heard, and play goes on from there.
TEST_F(MciControlTest, PositionFollowsTheHeardSoundThroughPauses) {
  if (!qEnvironmentVariableIsSet(kOwnServerMode)) return runWithOwnSoundServer();
  HeardSound heard;
  ASSERT_TRUE(heard.start()) << heard.error();
  const QString ramp = dir.filePath("ramp.wav");
  writeFile(ramp, rampWav(kRampMs));
  openAndPlay(ramp);

  const struct {
    const char* when;
    std::int64_t pauseAfterMs;  // of position
    int pauseMs;
  } pauses[] = {{"early", 300, 400}, {"short", 1500, 300}, {"long", 2500, 6000}};
  for (const auto& pause : pauses) {
    SCOPED_TRACE(pause.when);
    ASSERT_TRUE(followUntil(heard, [&](std::int64_t position) { return position > pause.pauseAfterMs; }));
    control.setCommand("Pause");
    QSignalSpy status(&control, &MciControl::statusUpdate);
    const std::int64_t held = control.position();
    const std::int64_t pausedAt = heard.now();
    ASSERT_TRUE(followUntil(heard, [&](std::int64_t) { return heard.now() > pausedAt + pause.pauseMs; }));
    EXPECT_EQ(control.position(), held);
    control.setCommand("pAuSe");  // a second pause changes nothing
    EXPECT_EQ(control.position(), held);
    EXPECT_GE(status.count(), 1) << "status events go on while paused";
    EXPECT_EQ(ownStreamCorked(), std::optional<bool>(true)) << "the stream is paused at the sound server";
    // What was rendered before the pause reached the server may still come through the monitor a moment
    // later.
    EXPECT_EQ(heard.loudestBetween(pausedAt + kSettle / 2, heard.now()), 0) << "silence while paused";
    EXPECT_NEAR(held, heard.heardBy(heard.now()), kAheadMs) << "the pause holds what was heard";
    control.setCommand("PLAY");
  }
  ASSERT_TRUE(followUntil(heard, [&](std::int64_t position) { return position > 4500; }));
  EXPECT_EQ(ownStreamCorked(), std::optional<bool>(false));
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

  const std::vector<Reading> ahead = heard.readingsAhead(kAheadMs);
  EXPECT_TRUE(ahead.empty()) << ahead.size() << " readings ahead of the heard sound, the first at "
                             << ahead.front().atMs << " ms: position " << ahead.front().position
                             << " ms, heard " << heard.heardBy(ahead.front().atMs) << " ms";
}

TEST_F(MciControlTest, RestartButtonPlaysFromTheBeginning) {
  openAndPlay(goodFile("tone.wav"));
  ASSERT_TRUE(waitForPositionBeyond(1500));

  auto* restart = qobject_cast<QAbstractButton*>(control.restartButton());
  ASSERT_NE(restart, nullptr);
  restart->click();
  EXPECT_TRUE(QTest::qWaitFor([&] { return control.position() < 1000; }, kPatience));
  EXPECT_TRUE(waitForPositionBeyond(1000)) << "playback goes on after the restart";

  control.setCommand("pause");
  settledPosition();
  restart->click();  // from a pause, too, it starts again from the beginning and plays
  EXPECT_TRUE(QTest::qWaitFor([&] { return control.position() < 1000; }, kPatience));
  EXPECT_TRUE(waitForPositionBeyond(1000));
}

TEST_F(MciControlTest, EveryRestartPlaysOn) {
  openAndPlay(goodFile("tone.wav"));
  auto* restart = qobject_cast<QAbstractButton*>(control.restartButton());
  ASSERT_NE(restart, nullptr);
  for (int round = 0; round < 8; ++round) {
    ASSERT_TRUE(waitForPositionBeyond(400)) << "round " << round;
    restart->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return control.position() < 400; }, kPatience)) << "round " << round;
  }
  EXPECT_TRUE(waitForPositionBeyond(400));
}

TEST_F(MciControlTest, PlayAfterTheEndStartsFromTheBeginning) {
  openAndPlay(goodFile("short.wav", 600));
  ASSERT_TRUE(waitForPositionBeyond(500));
  const std::int64_t end = settledPosition();
  ASSERT_GT(end, 500);

  QSignalSpy status(&control, &MciControl::statusUpdate);
  control.setCommand("Pause");  // nothing plays: the position stays at the end
  EXPECT_TRUE(QTest::qWaitFor([&] { return status.count() >= 2; }, kPatience)) << "status events go on";
  EXPECT_EQ(control.position(), end);
  control.setCommand("play");
  EXPECT_TRUE(QTest::qWaitFor([&] { return control.position() < end; }, kPatience));
}

TEST_F(MciControlTest, OpenAgainKeepsTheSameFileAndReplacesAnother) {
  const QString first = goodFile("first.wav");
  openAndPlay(first);
  ASSERT_TRUE(waitForPositionBeyond(1200));

  open(first);
  control.setCommand("play");
  EXPECT_GT(control.position(), 1000) << "a second open of the open file keeps its position";
  EXPECT_TRUE(waitForPositionBeyond(1500));

  open(goodFile("second.wav"));
  EXPECT_LT(control.position(), 1000) << "another file starts from its beginning";
  control.setCommand("play");
  EXPECT_TRUE(waitForPositionBeyond(300));
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(MciControlTest, RejectsUnknownDeviceTypesAndCommands) {
  for (const char* type : {"cdaudio", "", "wave audio", "waveaudio "}) {
    EXPECT_THROW(control.setDeviceType(type), ControlError) << type;
  }
  control.setFileName(goodFile("tone.wav"));
  EXPECT_THROW(control.setCommand("open"), ControlError) << "open needs a device type";
  control.setDeviceType("WAVEAUDIO");
  for (const char* command : {"stop", "close", "", "opn", "play "}) {
    EXPECT_THROW(control.setCommand(command), ControlError) << command;
  }
  EXPECT_TRUE(messages.isEmpty());
}

TEST(MciControlStrip, ButtonsShareTheStripAndLeaveTheFocusToIt) {
  MciControl control(kInterval);
  control.setGeometry(8, 328, 369, 25);
  control.show();
  const auto buttons = control.findChildren<QToolButton*>();
  ASSERT_EQ(buttons.size(), 3);
  EXPECT_EQ(buttons.front(), control.restartButton());
  int right = 0;
  for (const QToolButton* button : buttons) {
    EXPECT_EQ(button->geometry(), QRect(right, 0, 123, 25));
    EXPECT_EQ(button->focusPolicy(), Qt::ClickFocus);
    right = button->geometry().right() + 1;
  }
  EXPECT_EQ(control.focusPolicy(), Qt::StrongFocus);
}

TEST(MciControlStrip, FailureIsShownInAWarningOverItsWindow) {
  QWidget window;
  window.setWindowTitle("Orvanta");
  auto* control = new MciControl(kInterval, &window);
  window.show();
  QString title;
  QString text;
  QTimer closer;  // answers the modal box as soon as it is up
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      title = box->windowTitle();
      text = box->text();
      box->accept();
    }
  });
  closer.start(50);
  const QString path = QDir::temp().filePath("no-such-recording.wav");
  control->setDeviceType("waveaudio");
  control->setFileName(path);
  control->setCommand("open");
  EXPECT_EQ(title, "Orvanta");
  EXPECT_TRUE(text.contains(path)) << text.toStdString();
}

// A recording that cannot be opened, made at the path by `make`.
struct BadFile {
  const char* name;
  void (*make)(const QString& path);
};

void PrintTo(const BadFile& file, std::ostream* os) { *os << file.name; }

class FailedOpenTest : public MciControlTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(FailedOpenTest, ReportsOnceNamingTheFileAndALaterOpenWorks) {
  const QString path = dir.filePath(QString::fromUtf8("تلاوة ") + GetParam().name + ".wav");
  GetParam().make(path);
  QSignalSpy status(&control, &MciControl::statusUpdate);

  openAndPlay(path);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, kPatience));
  QTest::qWait(kSettle);
  control.setCommand("play");  // nothing is open: no further report
  control.setCommand("pause");
  QTest::qWait(kSettle);
  ASSERT_EQ(messages.size(), 1) << messages.join("\n---\n").toStdString();
  EXPECT_TRUE(messages.front().contains(path)) << messages.front().toStdString();
  EXPECT_EQ(status.count(), 0);
  EXPECT_EQ(control.position(), 0);

  if (QFileInfo(path).isDir()) {
    ASSERT_TRUE(QDir(path).removeRecursively());
  }
  QFile::remove(path);
  writeFile(path, toneWav(4000));
  openAndPlay(path);
  EXPECT_TRUE(waitForPositionBeyond(300));
  EXPECT_TRUE(QTest::qWaitFor([&] { return status.count() >= 1; }, kPatience));
  EXPECT_EQ(messages.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    BadFiles, FailedOpenTest,
    ::testing::Values(
        BadFile{"missing", [](const QString&) {}},
        BadFile{"directory", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }},
        BadFile{"empty", [](const QString& path) { writeFile(path, {}); }},
        BadFile{"truncated", [](const QString& path) { writeFile(path, toneWav(1000).left(20)); }},
        BadFile{"garbage", [](const QString& path) { writeFile(path, QByteArray(5000, 'x')); }}),
    [](const auto& test) { return std::string(test.param.name); });

// Without a sound server "open" reports the fault instead of hanging. The audio devices are looked up once
// per process, so this runs in a child process of its own, pointed at a server that does not exist.
TEST(MciControlWithoutServer, OpenReportsInsteadOfHanging) {
  if (qEnvironmentVariableIsSet(kChildMode)) {
    QTemporaryDir dir;
    const QString path = dir.filePath("tone.wav");
    writeFile(path, toneWav(1000));
    MciControl control(kInterval);
    QStringList messages;
    control.setFailureReporter([&](const QString& message) { messages << message; });
    control.setDeviceType("waveaudio");
    control.setFileName(path);
    control.setCommand("open");
    control.setCommand("play");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, kPatience));
    QTest::qWait(kSettle);
    ASSERT_EQ(messages.size(), 1) << messages.join("\n---\n").toStdString();
    EXPECT_TRUE(messages.front().contains(path));
    return;
  }
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(kChildMode, "1");
  environment.insert("PULSE_SERVER", "unix:" + QDir::tempPath() + "/no-such-dir/no-such-socket");
  expectChildPasses(environment, QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=MciControlWithoutServer.*", "--gtest_brief=1"}, 60000);
}

}  // namespace
}  // namespace platform
