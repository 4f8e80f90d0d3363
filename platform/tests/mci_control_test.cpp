// The multimedia control against a real sound server: it plays a wave file made here, raises its status
// event, follows the commands in any letter case and reports a recording it cannot open once, in a message
// that names the file.
#include "platform/mci_control.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAudioDevice>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMediaDevices>
#include <QMessageBox>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace platform {
namespace {

constexpr int kInterval = 200;    // ms between status events in these tests
constexpr int kPatience = 15000;  // ms to wait for the player before a test gives up
constexpr int kSettle = 800;      // ms to let late reports or a paused position show themselves
constexpr char kChildMode[] = "MCI_CONTROL_TEST_CHILD";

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

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  ASSERT_EQ(file.write(bytes), bytes.size());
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

TEST_F(MciControlTest, PauseHoldsThePositionAndPlayResumes) {
  openAndPlay(goodFile("tone.wav"));
  ASSERT_TRUE(waitForPositionBeyond(300));

  control.setCommand("Pause");
  const std::int64_t held = settledPosition();
  QSignalSpy status(&control, &MciControl::statusUpdate);
  QTest::qWait(kSettle);
  EXPECT_EQ(control.position(), held);
  EXPECT_GE(status.count(), 1) << "status events go on while paused";
  control.setCommand("pAuSe");  // a second pause changes nothing
  EXPECT_EQ(control.position(), held);

  control.setCommand("PLAY");
  EXPECT_TRUE(waitForPositionBeyond(held + 300));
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
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(kChildMode, "1");
  environment.insert("PULSE_SERVER", "unix:" + QDir::tempPath() + "/no-such-dir/no-such-socket");
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(),
              {"--gtest_filter=MciControlWithoutServer.*", "--gtest_brief=1"});
  const bool finished = child.waitForFinished(60000);
  if (!finished) child.kill();
  const std::string output = child.readAll().toStdString();
  ASSERT_TRUE(finished) << "the child hung:\n" << output;
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
  EXPECT_EQ(child.exitCode(), 0) << output;
}

}  // namespace
}  // namespace platform
