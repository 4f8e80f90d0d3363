// What the user is told when a recording cannot play: one message for each cause, in Arabic, naming the file.
#pragma once

#include <QString>

#include <string_view>

#include "platform/wave_audio_device.h"

namespace platform {

// The first line of the message for each cause, and what to do when the cause lies with the sound rather than
// the file.
namespace audio_texts {
inline constexpr std::u16string_view kFileMissing = u"ملف التلاوة غير موجود:";
inline constexpr std::u16string_view kNotAFile = u"مسار التلاوة ليس ملفاً:";
inline constexpr std::u16string_view kUnreadable = u"تعذرت قراءة ملف التلاوة:";
inline constexpr std::u16string_view kEmpty = u"ملف التلاوة فارغ، لا صوت فيه:";
inline constexpr std::u16string_view kNotWave = u"ملف التلاوة ليس ملف صوت من نوع WAV، أو أنه تالف:";
inline constexpr std::u16string_view kUnsupportedEncoding = u"ملف التلاوة مسجل بترميز صوت لا يمكن تشغيله:";
inline constexpr std::u16string_view kNoAudioDevice = u"لا يوجد جهاز صوت متاح لتشغيل ملف التلاوة:";
inline constexpr std::u16string_view kSoundStopped = u"توقف الصوت أثناء تشغيل ملف التلاوة:";
inline constexpr std::u16string_view kGone = u"لم يعد ملف التلاوة في مكانه، فلعله حذف أو نقل:";
// Qt Multimedia does not look again for a sound server that was not there at its first look, and looks for
// one it has lost only once, three seconds after the loss, which a Start waits for. So once no sound device
// was found only a new start of the program finds one.
inline constexpr std::u16string_view kCheckSoundAdvice =
    u"تأكد من أن الصوت يعمل في الجهاز، ثم أغلق البرنامج وافتحه من جديد.";
// The sound that stopped was lost a moment ago: a sound server that is back within those three seconds plays
// at the next Start, and any later one only after a new start of the program.
inline constexpr std::u16string_view kTryAgainAdvice =
    u"تأكد من أن الصوت يعمل في الجهاز، ثم حاول التشغيل مرة أخرى، فإن لم يعمل فأغلق البرنامج وافتحه من جديد.";
}  // namespace audio_texts

// The first line of the message for this cause.
QString failureReason(AudioFault fault);

// The whole message: the cause, the file's path on a line of its own, the decoder's words on the cause when
// it has any, and what to do when the cause lies with the sound rather than the file.
QString failureMessage(const AudioFailure& failure, const QString& path);

}  // namespace platform
