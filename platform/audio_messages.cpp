#include "platform/audio_messages.h"

#include <QDir>

#include "platform/definitions.h"

namespace platform {

using namespace audio_texts;

namespace {

// The path and the decoder's words are each isolated left to right, so that their separators stay in place
// inside the right-to-left message and a parent can pass them on as they are.
QString isolated(const QString& text) { return QChar(0x2066) + text + QChar(0x2069); }

}  // namespace

QString failureReason(AudioFault fault) {
  switch (fault) {
    case AudioFault::Missing:
      return toQString(kFileMissing);
    case AudioFault::NotAFile:
      return toQString(kNotAFile);
    case AudioFault::Unreadable:
      return toQString(kUnreadable);
    case AudioFault::Empty:
      return toQString(kEmpty);
    case AudioFault::NotWave:
      return toQString(kNotWave);
    case AudioFault::UnsupportedEncoding:
      return toQString(kUnsupportedEncoding);
    case AudioFault::NoSoundDevice:
      return toQString(kNoAudioDevice);
    case AudioFault::SoundStopped:
      return toQString(kSoundStopped);
    case AudioFault::Gone:
      return toQString(kGone);
  }
  return {};
}

QString failureMessage(const AudioFailure& failure, const QString& path) {
  QString message = failureReason(failure.fault) + u'\n' + isolated(QDir::toNativeSeparators(path));
  if (!failure.detail.isEmpty()) message += u'\n' + isolated(failure.detail);
  if (failure.fault == AudioFault::NoSoundDevice) message += u'\n' + toQString(kCheckSoundAdvice);
  if (failure.fault == AudioFault::SoundStopped) message += u'\n' + toQString(kTryAgainAdvice);
  return message;
}

}  // namespace platform
