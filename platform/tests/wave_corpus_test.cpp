// The multimedia control against a corpus of recordings made here from a placeholder recording: the damaged
// and unusual wave files that editors, cut-off copies and converters leave behind, and every encoding a wave
// file may carry. Each one either plays or gives exactly one message naming its cause, and the process never
// runs away while it tries.
#include <QAudioDevice>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cctype>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "editions/records.h"
#include "platform/audio_messages.h"
#include "platform/mci_control.h"
#include "tools/placeholder_recording/placeholder_recording.h"

namespace platform {
namespace {

constexpr int kPatience = 10000;    // ms to wait for playback or a message before a case fails
constexpr int kCaseMs = 1500;       // each case runs at least this long, so that a runaway shows
constexpr int kHeardMs = 300;       // a recording plays once its position passes this
constexpr double kMostCores = 0.5;  // CPU time over wall time that a case may take
constexpr int kSampleMs = 2000;     // how much of the placeholder the corpus uses

QByteArray le32(quint32 value) {
  QByteArray bytes;
  for (int i = 0; i < 4; ++i) bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
  return bytes;
}

QByteArray chunk(const char* id, const QByteArray& body, std::optional<quint32> declared = std::nullopt) {
  return QByteArray(id, 4) + le32(declared.value_or(static_cast<quint32>(body.size()))) + body;
}

QByteArray riff(const QByteArray& chunks) { return "RIFF" + le32(4 + chunks.size()) + "WAVE" + chunks; }

// The first seconds of a placeholder recording: its format and tag chunks and its samples (16-bit mono).
struct Placeholder {
  QByteArray fmt;
  QByteArray tags;  // the whole LIST chunk
  QByteArray data;  // the samples, without their chunk header
  std::vector<short> samples;
  int rate = 0;
};

Placeholder makePlaceholder(const QString& folder) {
  const std::filesystem::path file = (folder + "/placeholder.wav").toStdString();
  placeholder::write_placeholder(editions::kOrvanta, file);
  QFile in(QString::fromStdString(file.string()));
  EXPECT_TRUE(in.open(QIODevice::ReadOnly));
  const QByteArray bytes = in.readAll();
  Placeholder result;
  for (qsizetype at = 12; at + 8 <= bytes.size();) {
    const QByteArray id = bytes.mid(at, 4);
    const auto size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
    const QByteArray body = bytes.mid(at + 8, size);
    if (id == "fmt ") result.fmt = body;
    if (id == "LIST") result.tags = bytes.mid(at, 8 + size);
    if (id == "data") result.data = body;
    at += 8 + size + (size & 1);
  }
  result.rate = placeholder::kSampleRate;
  result.data.truncate(qsizetype{2} * result.rate * kSampleMs / 1000);
  result.samples.resize(static_cast<std::size_t>(result.data.size() / 2));
  std::memcpy(result.samples.data(), result.data.constData(), result.data.size());
  EXPECT_FALSE(result.fmt.isEmpty() || result.tags.isEmpty() || result.data.isEmpty());
  return result;
}

void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// The placeholder's samples written by libsndfile in another format; stereo repeats them on both sides.
void writeEncoded(const QString& path, const Placeholder& source, int format, int rate, int channels) {
  std::vector<short> frames;
  for (const short sample : source.samples)
    frames.insert(frames.end(), static_cast<std::size_t>(channels), sample);
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* sound = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
  ASSERT_NE(sound, nullptr) << sf_strerror(nullptr);
  const auto count = static_cast<sf_count_t>(source.samples.size());
  EXPECT_EQ(sf_writef_short(sound, frames.data(), count), count);
  sf_close(sound);
}

// A wave file laid out chunk by chunk: `before` and `after` stand around the data chunk.
QByteArray layout(const Placeholder& p, const QByteArray& before, const QByteArray& after) {
  return riff(chunk("fmt ", p.fmt) + before + chunk("data", p.data) + after);
}

// A LIST chunk whose comment claims more than the chunk holds.
QByteArray cutShortTags() { return chunk("LIST", "INFO" + QByteArray("ICMT") + le32(22)); }

std::int64_t processCpuNs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// Plays, or the cause the one message must give; Either: plays, or one message of any cause.
enum class Outcome { Plays, Empty, NotWave, UnsupportedEncoding, Either };

struct CorpusCase {
  const char* name;
  std::function<void(const QString& path, const Placeholder& p)> make;
  Outcome expected;
};

void PrintTo(const CorpusCase& corpusCase, std::ostream* os) { *os << corpusCase.name; }

auto bytes(const std::function<QByteArray(const Placeholder&)>& make) {
  return [make](const QString& path, const Placeholder& p) { writeBytes(path, make(p)); };
}

auto encoded(int format, int rate, int channels = 1) {
  return [=](const QString& path, const Placeholder& p) { writeEncoded(path, p, format, rate, channels); };
}

// A valid recording whose format and tag chunks are overwritten with bytes drawn from `seed`.
auto scrambledHeader(unsigned seed) {
  return bytes([seed](const Placeholder& p) {
    QByteArray file = layout(p, p.tags, {});
    std::mt19937 random(seed);
    const qsizetype header = file.indexOf("data");
    for (qsizetype i = 20; i < header; ++i) file[i] = static_cast<char>(random() & 0xFF);
    return file;
  });
}

// Silence of `size` bytes that takes no room on the disk, at the end of the file.
void appendHole(const QString& path, qint64 size) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.resize(file.size() + size));
}

const std::vector<CorpusCase> kCorpus = {
    // Tag chunks that are empty or cut short, before and after the samples.
    {"empty tags before the data",
     bytes([](const Placeholder& p) { return layout(p, chunk("LIST", {}), {}); }), Outcome::Plays},
    {"cut-short tags before the data",
     bytes([](const Placeholder& p) { return layout(p, cutShortTags(), {}); }), Outcome::Plays},
    {"empty tags after the data",
     bytes([](const Placeholder& p) { return layout(p, {}, chunk("LIST", {})); }), Outcome::Plays},
    {"cut-short tags after the data",
     bytes([](const Placeholder& p) { return layout(p, {}, cutShortTags()); }), Outcome::Plays},
    {"tags cut off by the end of the file",
     bytes([](const Placeholder& p) { return layout(p, {}, p.tags.left(12)); }), Outcome::Plays},
    // What follows or ends the samples.
    {"a zero tail of 1 GB",
     [](const QString& path, const Placeholder& p) {
       writeBytes(path, layout(p, p.tags, {}));
       appendHole(path, qint64{1} << 30);
     },
     Outcome::Plays},
    {"one odd byte at the end", bytes([](const Placeholder& p) { return layout(p, p.tags, {}) + '\x01'; }),
     Outcome::Plays},
    {"odd-sized data", bytes([](const Placeholder& p) {
       return riff(chunk("fmt ", p.fmt) + chunk("data", p.data + '\x01') + '\0');
     }),
     Outcome::Plays},
    {"data cut off halfway", bytes([](const Placeholder& p) {
       return layout(p, p.tags, {}).left(44 + p.tags.size() + p.data.size() / 2);
     }),
     Outcome::Plays},
    {"3 GB of samples",
     [](const QString& path, const Placeholder& p) {
       constexpr quint32 kSize = 3u << 30;
       writeBytes(path, riff(chunk("fmt ", p.fmt) + chunk("data", p.data, kSize)));
       appendHole(path, kSize - p.data.size());
     },
     Outcome::Plays},
    {"zero-length data",
     bytes([](const Placeholder& p) { return riff(chunk("fmt ", p.fmt) + chunk("data", {})); }),
     Outcome::Empty},
    {"one byte of data",
     bytes([](const Placeholder& p) { return riff(chunk("fmt ", p.fmt) + chunk("data", "\x01") + '\0'); }),
     Outcome::Empty},
    {"header only", bytes([](const Placeholder& p) { return riff(chunk("fmt ", p.fmt) + p.tags); }),
     Outcome::NotWave},
    {"unknown encoding", bytes([](const Placeholder& p) {
       QByteArray fmt = p.fmt;
       fmt[0] = '\x34';
       fmt[1] = '\x12';
       return riff(chunk("fmt ", fmt) + chunk("data", p.data));
     }),
     Outcome::UnsupportedEncoding},
    {"FLAC under a wave name", encoded(SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 22050), Outcome::NotWave},
    {"scrambled header, seed 1", scrambledHeader(1), Outcome::Either},
    {"scrambled header, seed 2", scrambledHeader(2), Outcome::Either},
    {"scrambled header, seed 3", scrambledHeader(3), Outcome::Either},
    {"scrambled header, seed 4", scrambledHeader(4), Outcome::Either},
    // Valid encodings, mono and stereo, 8 to 96 kHz.
    {"8-bit, 8 kHz", encoded(SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 8000), Outcome::Plays},
    {"16-bit stereo, 44.1 kHz", encoded(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2), Outcome::Plays},
    {"24-bit, 48 kHz", encoded(SF_FORMAT_WAV | SF_FORMAT_PCM_24, 48000), Outcome::Plays},
    {"24-bit extensible stereo, 96 kHz", encoded(SF_FORMAT_WAVEX | SF_FORMAT_PCM_24, 96000, 2),
     Outcome::Plays},
    {"32-bit, 96 kHz", encoded(SF_FORMAT_WAV | SF_FORMAT_PCM_32, 96000), Outcome::Plays},
    {"32-bit float stereo, 22.05 kHz", encoded(SF_FORMAT_WAV | SF_FORMAT_FLOAT, 22050, 2), Outcome::Plays},
    {"A-law, 8 kHz", encoded(SF_FORMAT_WAV | SF_FORMAT_ALAW, 8000), Outcome::Plays},
    {"mu-law, 11.025 kHz", encoded(SF_FORMAT_WAV | SF_FORMAT_ULAW, 11025), Outcome::Plays},
    {"IMA ADPCM stereo, 22.05 kHz", encoded(SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 22050, 2), Outcome::Plays},
    {"MS ADPCM, 44.1 kHz", encoded(SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, 44100), Outcome::Plays},
    {"GSM 6.10, 8 kHz", encoded(SF_FORMAT_WAV | SF_FORMAT_GSM610, 8000), Outcome::Plays},
    {"RF64, 16-bit", encoded(SF_FORMAT_RF64 | SF_FORMAT_PCM_16, 16000), Outcome::Plays},
};

class WaveCorpusTest : public ::testing::TestWithParam<CorpusCase> {
 protected:
  static void SetUpTestSuite() {
    folder = std::make_unique<QTemporaryDir>();
    source = std::make_unique<Placeholder>(makePlaceholder(folder->path()));
  }
  static void TearDownTestSuite() {
    source.reset();
    folder.reset();
  }

  static inline std::unique_ptr<QTemporaryDir> folder;
  static inline std::unique_ptr<Placeholder> source;
};

TEST_P(WaveCorpusTest, PlaysOrGivesOneMessage) {
  if (QMediaDevices::audioOutputs().isEmpty()) GTEST_SKIP() << "no sound server";
  const CorpusCase& corpusCase = GetParam();
  const QString path = folder->filePath(QString::fromUtf8(corpusCase.name) + ".wav");
  corpusCase.make(path, *source);
  if (HasFatalFailure()) return;

  MciControl control(200);
  QStringList messages;
  control.setFailureReporter([&messages](const QString& message) { messages << message; });
  const std::int64_t cpuBefore = processCpuNs();
  QElapsedTimer wall;
  wall.start();
  control.setDeviceType("waveaudio");
  control.setFileName(path);
  control.setCommand("open");
  control.setCommand("play");
  const bool settled =
      QTest::qWaitFor([&] { return !messages.isEmpty() || control.position() > kHeardMs; }, kPatience);
  QTest::qWait(static_cast<int>(std::max<qint64>(kCaseMs - wall.elapsed(), 0)));
  const double cores =
      static_cast<double>(processCpuNs() - cpuBefore) / static_cast<double>(wall.nsecsElapsed());
  QFile::remove(path);

  ASSERT_TRUE(settled) << "neither played nor said why";
  EXPECT_LT(cores, kMostCores);
  ASSERT_LE(messages.size(), 1) << messages.join("\n---\n").toStdString();
  const bool plays = messages.isEmpty();
  switch (corpusCase.expected) {
    case Outcome::Plays:
      EXPECT_TRUE(plays) << messages.join("").toStdString();
      break;
    case Outcome::Either:
      break;
    case Outcome::Empty:
    case Outcome::NotWave:
    case Outcome::UnsupportedEncoding: {
      ASSERT_FALSE(plays);
      const AudioFault fault = corpusCase.expected == Outcome::Empty     ? AudioFault::Empty
                               : corpusCase.expected == Outcome::NotWave ? AudioFault::NotWave
                                                                         : AudioFault::UnsupportedEncoding;
      EXPECT_TRUE(messages.front().startsWith(failureReason(fault))) << messages.front().toStdString();
      EXPECT_TRUE(messages.front().contains(path)) << messages.front().toStdString();
      EXPECT_EQ(control.position(), 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, WaveCorpusTest, ::testing::ValuesIn(kCorpus), [](const auto& test) {
  std::string name;
  for (const char c : std::string(test.param.name))
    name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

}  // namespace
}  // namespace platform
