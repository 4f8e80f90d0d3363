// The baseline for playback: plays a WAV file with QMediaPlayer for the given number of seconds, then quits.
// Usage: bare_player <file.wav> <seconds>
#include <QApplication>
#include <QAudioOutput>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

#include <cstdio>

int main(int argc, char** argv) {
  bool secondsOk = false;
  const double seconds = argc == 3 ? QByteArray(argv[2]).toDouble(&secondsOk) : 0;
  if (!secondsOk || seconds <= 0) {
    std::fprintf(stderr, "usage: bare_player <file.wav> <seconds>\n");
    return 2;
  }
  QApplication app(argc, argv);
  QMediaPlayer player;
  QAudioOutput output;
  player.setAudioOutput(&output);
  bool failed = false;
  const auto fail = [&failed](const QString& message) {
    std::fprintf(stderr, "bare_player: %s\n", qPrintable(message));
    failed = true;
    QApplication::exit(1);
  };
  QObject::connect(&player, &QMediaPlayer::errorOccurred,
                   [&fail](QMediaPlayer::Error, const QString& message) { fail(message); });
  // The time runs from the moment playback starts.
  bool started = false;
  QObject::connect(&player, &QMediaPlayer::playbackStateChanged,
                   [seconds, &started](QMediaPlayer::PlaybackState state) {
                     if (state != QMediaPlayer::PlayingState || started) return;
                     started = true;
                     QTimer::singleShot(static_cast<int>(seconds * 1000), [] { QApplication::quit(); });
                   });
  QTimer::singleShot(10'000, [&started, &fail] {
    if (!started) fail(QStringLiteral("playback did not start within 10 s"));
  });
  player.setSource(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
  player.play();
  return failed ? 1 : QApplication::exec();
}
