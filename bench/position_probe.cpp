// Plays a WAV file through the programs' multimedia control and logs, every 10 ms, the monotonic clock and
// the position the control reports, one "<nanoseconds> <milliseconds>" line each, for the given number of
// seconds; at the end, "underruns <count>" on standard error: how often the sound server ran out of samples
// while the recording went on. Usage: position_probe <file.wav> <seconds>
#include <QApplication>
#include <QLoggingCategory>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

// Qt's PulseAudio output says so in its debug log, from the sound server's thread, each time the server runs
// out of samples; the probe ends before the recording does, so every one is an underrun.
constexpr char kOutputLog[] = "qt.multimedia.pulseaudio.output";
std::atomic<int> underruns = 0;
QtMessageHandler passOn = nullptr;

void countUnderruns(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (context.category != nullptr && std::strcmp(context.category, kOutputLog) == 0) {
    if (message == QLatin1String("Buffer underflow")) ++underruns;
    if (type == QtDebugMsg) return;
  }
  passOn(type, context, message);
}

}  // namespace

#include "platform/mci_control.h"

int main(int argc, char** argv) {
  bool secondsOk = false;
  const double seconds = argc == 3 ? QByteArray(argv[2]).toDouble(&secondsOk) : 0;
  if (!secondsOk || seconds <= 0) {
    std::fprintf(stderr, "usage: position_probe <file.wav> <seconds>\n");
    return 2;
  }
  passOn = qInstallMessageHandler(countUnderruns);
  QLoggingCategory::setFilterRules(QString::fromLatin1(kOutputLog) + QStringLiteral(".debug=true"));
  QApplication app(argc, argv);
  platform::MciControl control(1000);
  bool failed = false;
  control.setFailureReporter([&failed](const QString& message) {
    std::fprintf(stderr, "position_probe: %s\n", qPrintable(message));
    failed = true;
    QApplication::exit(1);
  });
  try {
    control.setDeviceType(QStringLiteral("waveaudio"));
    control.setFileName(QString::fromLocal8Bit(argv[1]));
    control.setCommand(QStringLiteral("open"));
    control.setCommand(QStringLiteral("play"));
  } catch (const platform::ControlError& error) {
    std::fprintf(stderr, "position_probe: %s\n", error.what());
    return 1;
  }
  if (failed) return 1;

  QTimer sampler;
  sampler.setTimerType(Qt::PreciseTimer);
  QObject::connect(&sampler, &QTimer::timeout, [&control] {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("%lld %lld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()),
                static_cast<long long>(control.position()));
  });
  sampler.start(10);
  QTimer::singleShot(static_cast<int>(seconds * 1000), [] { QApplication::quit(); });
  const int code = QApplication::exec();
  std::fflush(stdout);
  std::fprintf(stderr, "underruns %d\n", underruns.load());
  return code;
}
