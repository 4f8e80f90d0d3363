#include "platform/audio_messages.h"

#include <QDir>

namespace platform {

namespace {

// The path and the decoder's words are each isolated left to right, so that their separators stay in place
// inside the right-to-left message and a parent can pass them on as they are.
const QString kFileMissing = QStringLiteral(u"ملف التلاوة غير موجود:");
const QString kNotAFile = QStringLiteral(u"مسار التلاوة ليس ملفاً:");
const QString kUnreadable = QStringLiteral(u"تعذرت قراءة ملف التلاوة:");
const QString kEmpty = QStringLiteral(u"ملف التلاوة فارغ، لا صوت فيه:");
const QString kNotWave = QStringLiteral(u"ملف التلاوة ليس ملف صوت من نوع WAV، أو أنه تالف:");
const QString kUnsupportedEncoding = QStringLiteral(u"ملف التلاوة مسجل بترميز صوت لا يمكن تشغيله:");
const QString kNoAudioDevice = QStringLiteral(u"لا يوجد جهاز صوت متاح لتشغيل ملف التلاوة:");
const QString kSoundStopped = QStringLiteral(u"توقف الصوت أثناء تشغيل ملف التلاوة:");
const QString kGone = QStringLiteral(u"لم يعد ملف التلاوة في مكانه، فلعله حذف أو نقل:");
// Qt Multimedia looks for the sound server once per process and does not look again if there was none, so a
// sound device that comes later, or comes back, needs a new start.
const QString kCheckSoundAdvice =
    QStringLiteral(u"تأكد من أن الصوت يعمل في الجهاز، ثم أغلق البرنامج وافتحه من جديد.");

QString isolated(const QString& text) { return QChar(0x2066) + text + QChar(0x2069); }

}  // namespace

QString failureReason(AudioFault fault) {
  switch (fault) {
    case AudioFault::Missing:
      return kFileMissing;
    case AudioFault::NotAFile:
      return kNotAFile;
    case AudioFault::Unreadable:
      return kUnreadable;
    case AudioFault::Empty:
      return kEmpty;
    case AudioFault::NotWave:
      return kNotWave;
    case AudioFault::UnsupportedEncoding:
      return kUnsupportedEncoding;
    case AudioFault::NoSoundDevice:
      return kNoAudioDevice;
    case AudioFault::SoundStopped:
      return kSoundStopped;
    case AudioFault::Gone:
      return kGone;
  }
  return {};
}

QString failureMessage(const AudioFailure& failure, const QString& path) {
  QString message = failureReason(failure.fault) + u'\n' + isolated(QDir::toNativeSeparators(path));
  if (!failure.detail.isEmpty()) message += u'\n' + isolated(failure.detail);
  if (failure.fault == AudioFault::NoSoundDevice || failure.fault == AudioFault::SoundStopped) {
    message += u'\n' + kCheckSoundAdvice;
  }
  return message;
}

}  // namespace platform
