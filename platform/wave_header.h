// The wave header as the wave-audio device reads it itself, where libsndfile's own reading falls short: the
// encoding of a file that libsndfile refuses, told apart from damage, and the view of the file that
// libsndfile is given, which mends two layouts that it misreads: RF64 written to a pipe (its sizes left at
// zero, the samples running to the end of the file) and recordings joined end to end (only the first is
// seen).
#pragma once

#include <QByteArray>
#include <QString>

#include <sndfile.h>
#include <sys/types.h>

#include <optional>

#include "platform/wave_audio_device.h"

namespace platform {

class WaveSource {
 public:
  // Reads the layout of the file open at `descriptor`. The source reads through a duplicate of its own, so
  // the descriptor stays the caller's.
  explicit WaveSource(int descriptor);
  ~WaveSource();
  WaveSource(const WaveSource&) = delete;
  WaveSource& operator=(const WaveSource&) = delete;

  // libsndfile reading this source, or null with sf_error(nullptr) set. The source must outlive it.
  SNDFILE* open(SF_INFO& info);

  // Why libsndfile would refuse the file, as its format chunk tells: the chunk is too short for the fields of
  // its encoding (NotWave), or it names an encoding that libsndfile does not decode (UnsupportedEncoding,
  // naming it: "WAVE format 0x0001, 64 bits"). None when the chunk tells nothing against the file, or there
  // is none.
  const std::optional<AudioFailure>& formatFault() const { return formatFault_; }

 private:
  void readLayout();
  void readFormatChunk(off_t at, quint32 size);

  static sf_count_t length(void* self);
  static sf_count_t seek(sf_count_t offset, int whence, void* self);
  static sf_count_t read(void* data, sf_count_t count, void* self);
  static sf_count_t write(const void* data, sf_count_t count, void* self);
  static sf_count_t tell(void* self);

  int descriptor_;
  sf_count_t length_ = 0;  // what libsndfile sees of the file
  QByteArray head_;        // bytes that libsndfile reads in place of the file's first ones
  sf_count_t at_ = 0;
  std::optional<AudioFailure> formatFault_;
};

}  // namespace platform
