// The wave-audio device behind the multimedia control: opens one recording, decodes it with libsndfile a
// little at a time and plays it to the default sound output through Qt's audio sink. It knows no widgets; the
// control drives it and turns its failures into messages.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace platform {

// Why a recording cannot be opened, or why it stopped playing.
enum class AudioFault {
  Missing,              // nothing at the path
  NotAFile,             // a folder or another kind of entry
  Unreadable,           // there, but cannot be read
  Empty,                // a file without a single sample
  NotWave,              // not a wave file, or damaged past reading
  UnsupportedEncoding,  // a wave file whose samples cannot be decoded or played here
  NoSoundDevice,        // no sound output to play to
  SoundStopped,         // the sound output went away during playback
  Gone,                 // the open recording's file is no longer at its path
};

// Where the device stands. Stopped: open at its start, not yet played. Waiting: asked to play from its start,
// while Qt's audio layer looks for the sound server again. Ended: played to its end, the position held there.
enum class DeviceState { Closed, Stopped, Waiting, Playing, Paused, Ended };

struct AudioFailure {
  AudioFault fault;
  QString detail;  // the decoder's own words on the cause (English), or empty
};

class WaveAudioDevice : public QObject {
  Q_OBJECT

 public:
  // How much decoded sound waits on its way to the speakers: enough to ride out a busy machine.
  static constexpr int kBufferMs = 1000;

  explicit WaveAudioDevice(QObject* parent = nullptr);
  ~WaveAudioDevice() override;

  // Opens the recording at `path`, stopped at its start. When that file is open already and unchanged it
  // stays open where it is; a file written since it was opened, even in place, is opened afresh; when it has
  // gone from its path since, that is a failure. After any failure nothing is open.
  std::optional<AudioFailure> open(const QString& path);
  void close();
  bool isOpen() const;

  // Each does nothing while nothing is open.
  void play();           // from where it stands; from the start once the recording has ended
  void pause();          // only while playing
  void playFromStart();  // from any state

  // Milliseconds of the open recording that the listener has heard: sound still on its way is not counted.
  std::int64_t position() const;

 signals:
  // Playback stopped for a cause other than the recording's end, or a play found no sound output, not even
  // after waiting a few seconds for Qt's audio layer to find a sound server it had lost; the device is closed
  // by then.
  void failed(const platform::AudioFailure& failure);
  // Each move to another state, as it happens (before `failed` when a failure closes the device).
  void stateChanged(platform::DeviceState state);

 private:
  struct Private;
  std::unique_ptr<Private> d;
};

}  // namespace platform
