// The baseline for playback: plays a WAV file with QMediaPlayer for the given number of seconds, then quits.
// Usage: bare_player <file.wav> <seconds>
#include <QApplication>
#include <QAudioOutput>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  bool secondsOk = false;
  const QStringList args = QApplication::arguments();
  const double seconds = args.size() == 3 ? args[2].toDouble(&secondsOk) : 0;
  if (!secondsOk || seconds <= 0) {
    std::fprintf(stderr, "usage: bare_player <file.wav> <seconds>\n");
    return 2;
  }
  QMediaPlayer player;
  QAudioOutput output;
  player.setAudioOutput(&output);
  QObject::connect(&player, &QMediaPlayer::errorOccurred, [](QMediaPlayer::Error, const QString& message) {
    std::fprintf(stderr, "bare_player: %s\n", qPrintable(message));
    QApplication::exit(1);
  });
  // The time runs from the moment playback starts.
  QObject::connect(&player, &QMediaPlayer::playbackStateChanged,
                   [seconds](QMediaPlayer::PlaybackState state) {
                     if (state == QMediaPlayer::PlayingState) {
                       QTimer::singleShot(static_cast<int>(seconds * 1000), [] { QApplication::quit(); });
                     }
                   });
  player.setSource(QUrl::fromLocalFile(args[1]));
  player.play();
  return QApplication::exec();
}
