// What the user is told when a recording cannot play: one message for each cause, in Arabic, naming the file.
#pragma once

#include <QString>

#include "platform/wave_audio_device.h"

namespace platform {

// The first line of the message for this cause.
QString failureReason(AudioFault fault);

// The whole message: the cause, the file's path on a line of its own, the decoder's words on the cause when
// it has any, and what to do when the cause lies with the sound rather than the file.
QString failureMessage(const AudioFailure& failure, const QString& path);

}  // namespace platform
