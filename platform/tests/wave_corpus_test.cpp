// The multimedia control against a corpus of recordings made here from a placeholder recording: the damaged
// and unusual wave files that editors, cut-off copies, pipes and converters leave behind, and every encoding
// a wave file may carry. Each one either plays, as the sound server shows it (this process's own stream, in
// the recording's format, as long as the recording where the case is about length), or gives exactly one
// message naming its cause; and the process never runs away while it tries.
#include <QAudioDevice>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMediaDevices>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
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
constexpr int kPollMs = 100;        // how often the sound server is asked for its streams
constexpr double kMostCores = 0.5;  // CPU time over wall time that a case may take
constexpr int kSampleMs = 2000;     // how much of the placeholder the corpus uses

QByteArray littleEndian(quint64 value, int size) {
  QByteArray bytes;
  for (int i = 0; i < size; ++i) bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
  return bytes;
}
QByteArray le16(quint16 value) { return littleEndian(value, 2); }
QByteArray le32(quint32 value) { return littleEndian(value, 4); }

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

// The placeholder's samples written by libsndfile in another format, as many of them over again as fill
// kSampleMs at `rate`; each channel carries them.
void writeEncoded(const QString& path, const Placeholder& source, int format, int rate, int channels) {
  const auto count = sf_count_t{rate} * kSampleMs / 1000;
  std::vector<short> frames;
  for (sf_count_t i = 0; i < count; ++i) {
    frames.insert(frames.end(), static_cast<std::size_t>(channels),
                  source.samples[static_cast<std::size_t>(i) % source.samples.size()]);
  }
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* sound = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
  ASSERT_NE(sound, nullptr) << sf_strerror(nullptr);
  EXPECT_EQ(sf_writef_short(sound, frames.data(), count), count);
  sf_close(sound);
}

// A format chunk of the extensible kind: mono, `bits` per sample of the encoding `subformat` (as stored).
QByteArray extensibleFormat(int rate, quint16 bits, const QByteArray& subformat) {
  const auto block = static_cast<quint16>(std::max(bits / 8, 1));
  return le16(0xFFFE) + le16(1) + le32(static_cast<quint32>(rate)) +
         le32(static_cast<quint32>(rate) * block) + le16(block) + le16(bits) + le16(22) + le16(bits) +
         le32(4) + subformat;
}

// A wave file laid out chunk by chunk: `before` and `after` stand around the data chunk.
QByteArray layout(const Placeholder& p, const QByteArray& before, const QByteArray& after) {
  return riff(chunk("fmt ", p.fmt) + before + chunk("data", p.data) + after);
}

// A LIST chunk whose comment claims more than the chunk holds.
QByteArray cutShortTags() { return chunk("LIST", "INFO" + QByteArray("ICMT") + le32(22)); }

// Subformats of extensible format chunks, as stored: 64-bit integers (the PCM subformat), and DFPWM.
const QByteArray kPcmSubformat = QByteArray::fromHex("0100000000001000800000aa00389b71");
const QByteArray kDfpwmSubformat = QByteArray::fromHex("38fac13a1d816143a40dce53ca607cd1");

std::int64_t processCpuNs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// A playback stream of this process at the sound server.
struct ServerStream {
  int index = -1;
  QString spec;  // its samples as the server takes them, such as "s16le 1ch 22050Hz"
};

// This process's playback streams at the sound server; none when the server cannot be asked.
std::optional<std::vector<ServerStream>> ownStreams() {
  QProcess pactl;
  pactl.start("pactl", {"--format=json", "list", "sink-inputs"});
  if (!pactl.waitForFinished(kPatience) || pactl.exitStatus() != QProcess::NormalExit ||
      pactl.exitCode() != 0)
    return std::nullopt;
  const QString pid = QString::number(QCoreApplication::applicationPid());
  std::vector<ServerStream> own;
  for (const QJsonValue stream : QJsonDocument::fromJson(pactl.readAllStandardOutput()).array()) {
    if (stream["properties"]["application.process.id"].toString() == pid)
      own.push_back({stream["index"].toInt(), stream["sample_specification"].toString()});
  }
  return own;
}

// Waits until `done` holds, asking at most every kPollMs; false when it never did within `timeoutMs`.
bool waitFor(const std::function<bool()>& done, qint64 timeoutMs) {
  QElapsedTimer waited;
  waited.start();
  while (!done()) {
    if (waited.elapsed() > timeoutMs) return false;
    QTest::qWait(kPollMs);
  }
  return true;
}

// Plays, or the cause the one message must give; Either: plays, or one message of any cause.
enum class Outcome { Plays, Empty, NotWave, UnsupportedEncoding, Either };

// What a case must give. Plays: the stream that the sound server gets, in the recording's rate and channels,
// samples of 24 and 32 bits and floats as 32-bit floats and all others as 16-bit integers, and where the
// case is about length, how long it lasts. A refusal: the one message, its cause and words that it names.
struct Expected {
  Outcome outcome;
  QString words;  // Plays: the stream's sample format as pactl names it; a refusal: a part of its message
  std::int64_t lengthMs = 0;  // Plays: the sound that the stream carries; 0 where the case is not about it
};

Expected plays(const QString& spec, std::int64_t lengthMs = 0) { return {Outcome::Plays, spec, lengthMs}; }
Expected refused(Outcome cause, const QString& words = {}) { return {cause, words}; }
const Expected kEither{Outcome::Either, {}};

// The stream of a recording laid out from the placeholder's own chunks.
const QString kPlaceholderStream = QStringLiteral("s16le 1ch %1Hz").arg(placeholder::kSampleRate);

struct CorpusCase {
  const char* name;
  std::function<void(const QString& path, const Placeholder& p)> make;
  Expected expected;
  std::function<void(const QString& path)> whilePlaying =
      {};  // done to the file once its stream is at the server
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

// Samples of the placeholder's format that play for a minute: well past the patience of a case.
constexpr quint32 kMinuteOfData = 60u * 2 * placeholder::kSampleRate;

// A recording with a data chunk of `size` bytes: the placeholder's samples, then silence.
auto longData(quint32 size) {
  return [size](const QString& path, const Placeholder& p) {
    writeBytes(path, riff(chunk("fmt ", p.fmt) + chunk("data", p.data, size)));
    appendHole(path, size - p.data.size());
  };
}

// RF64 as a writer to a pipe leaves it: the sizes in ds64 are zero, the data chunk runs to the end of the
// file.
QByteArray rf64ToPipe(const Placeholder& p) {
  return "RF64" + le32(0xFFFFFFFF) + "WAVE" + chunk("ds64", QByteArray(28, '\0')) + chunk("fmt ", p.fmt) +
         p.tags + "data" + le32(0xFFFFFFFF) + p.data;
}

const std::vector<CorpusCase> kCorpus = {
    // Tag chunks that are empty or cut short, before and after the samples.
    {"empty tags before the data",
     bytes([](const Placeholder& p) { return layout(p, chunk("LIST", {}), {}); }), plays(kPlaceholderStream)},
    {"cut-short tags before the data",
     bytes([](const Placeholder& p) { return layout(p, cutShortTags(), {}); }), plays(kPlaceholderStream)},
    {"empty tags after the data",
     bytes([](const Placeholder& p) { return layout(p, {}, chunk("LIST", {})); }), plays(kPlaceholderStream)},
    {"cut-short tags after the data",
     bytes([](const Placeholder& p) { return layout(p, {}, cutShortTags()); }), plays(kPlaceholderStream)},
    {"tags cut off by the end of the file",
     bytes([](const Placeholder& p) { return layout(p, {}, p.tags.left(12)); }), plays(kPlaceholderStream)},
    // What follows or ends the samples, and where the samples end.
    {"a zero tail of 1 GB",
     [](const QString& path, const Placeholder& p) {
       writeBytes(path, layout(p, p.tags, {}));
       appendHole(path, qint64{1} << 30);
     },
     plays(kPlaceholderStream, kSampleMs)},
    {"one odd byte at the end", bytes([](const Placeholder& p) { return layout(p, p.tags, {}) + '\x01'; }),
     plays(kPlaceholderStream)},
    {"odd-sized data", bytes([](const Placeholder& p) {
       return riff(chunk("fmt ", p.fmt) + chunk("data", p.data + '\x01') + '\0');
     }),
     plays(kPlaceholderStream)},
    {"data cut off before it opens", bytes([](const Placeholder& p) {
       return riff(chunk("fmt ", p.fmt) + chunk("data", p.data, kMinuteOfData));
     }),
     plays(kPlaceholderStream, kSampleMs)},
    {"data cut off while it plays", longData(kMinuteOfData), plays(kPlaceholderStream, kSampleMs),
     [](const QString& path) {
       QFile file(path);
       ASSERT_TRUE(file.open(QIODevice::ReadWrite));
       ASSERT_TRUE(file.resize(44 + qint64{2} * placeholder::kSampleRate * kSampleMs / 1000));
     }},
    {"3 GB of samples begin to play", longData(3u << 30), plays(kPlaceholderStream)},
    {"RF64 written to a pipe", bytes(rf64ToPipe), plays(kPlaceholderStream, kSampleMs)},
    {"two recordings joined end to end", bytes([](const Placeholder& p) {
       return layout(p, p.tags, {}) +
              riff(chunk("fmt ", p.fmt) + chunk("data", QByteArray(kMinuteOfData, '\0')));
     }),
     plays(kPlaceholderStream, kSampleMs)},
    {"zero-length data",
     bytes([](const Placeholder& p) { return riff(chunk("fmt ", p.fmt) + chunk("data", {})); }),
     refused(Outcome::Empty)},
    {"one byte of data",
     bytes([](const Placeholder& p) { return riff(chunk("fmt ", p.fmt) + chunk("data", "\x01") + '\0'); }),
     refused(Outcome::Empty)},
    {"header only", bytes([](const Placeholder& p) { return riff(chunk("fmt ", p.fmt) + p.tags); }),
     refused(Outcome::NotWave)},
    // Format chunks too short for their fields, and encodings that cannot be decoded here.
    {"empty format chunk",
     bytes([](const Placeholder& p) { return riff(chunk("fmt ", {}) + chunk("data", p.data)); }),
     refused(Outcome::NotWave)},
    {"extensible format chunk cut short", bytes([](const Placeholder& p) {
       return riff(chunk("fmt ", extensibleFormat(p.rate, 16, kPcmSubformat).left(30)) +
                   chunk("data", p.data));
     }),
     refused(Outcome::NotWave)},
    {"unknown encoding", bytes([](const Placeholder& p) {
       QByteArray fmt = p.fmt;
       fmt[0] = '\x34';
       fmt[1] = '\x12';
       return riff(chunk("fmt ", fmt) + chunk("data", p.data));
     }),
     refused(Outcome::UnsupportedEncoding, "0x1234")},
    {"64-bit integers, extensible", bytes([](const Placeholder& p) {
       return riff(chunk("fmt ", extensibleFormat(p.rate, 64, kPcmSubformat)) + chunk("data", p.data));
     }),
     refused(Outcome::UnsupportedEncoding, "64 bits")},
    {"DFPWM, extensible", bytes([](const Placeholder& p) {
       return riff(chunk("fmt ", extensibleFormat(p.rate, 1, kDfpwmSubformat)) + chunk("data", p.data));
     }),
     refused(Outcome::UnsupportedEncoding, "3AC1FA38-811D-4361-A40D-CE53CA607CD1")},
    {"FLAC under a wave name", encoded(SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 22050), refused(Outcome::NotWave)},
    {"scrambled header, seed 1", scrambledHeader(1), kEither},
    {"scrambled header, seed 2", scrambledHeader(2), kEither},
    {"scrambled header, seed 3", scrambledHeader(3), kEither},
    {"scrambled header, seed 4", scrambledHeader(4), kEither},
    // Valid encodings, mono and stereo, 8 to 96 kHz.
    {"8-bit, 8 kHz", encoded(SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 8000), plays("s16le 1ch 8000Hz")},
    {"16-bit stereo, 44.1 kHz", encoded(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2),
     plays("s16le 2ch 44100Hz")},
    {"24-bit, 48 kHz", encoded(SF_FORMAT_WAV | SF_FORMAT_PCM_24, 48000), plays("float32le 1ch 48000Hz")},
    {"24-bit extensible stereo, 96 kHz", encoded(SF_FORMAT_WAVEX | SF_FORMAT_PCM_24, 96000, 2),
     plays("float32le 2ch 96000Hz")},
    {"32-bit, 96 kHz", encoded(SF_FORMAT_WAV | SF_FORMAT_PCM_32, 96000), plays("float32le 1ch 96000Hz")},
    {"32-bit float stereo, 22.05 kHz", encoded(SF_FORMAT_WAV | SF_FORMAT_FLOAT, 22050, 2),
     plays("float32le 2ch 22050Hz")},
    {"A-law, 8 kHz", encoded(SF_FORMAT_WAV | SF_FORMAT_ALAW, 8000), plays("s16le 1ch 8000Hz")},
    {"mu-law, 11.025 kHz", encoded(SF_FORMAT_WAV | SF_FORMAT_ULAW, 11025), plays("s16le 1ch 11025Hz")},
    {"IMA ADPCM stereo, 22.05 kHz", encoded(SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 22050, 2),
     plays("s16le 2ch 22050Hz")},
    {"MS ADPCM, 44.1 kHz", encoded(SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, 44100), plays("s16le 1ch 44100Hz")},
    {"GSM 6.10, 8 kHz", encoded(SF_FORMAT_WAV | SF_FORMAT_GSM610, 8000), plays("s16le 1ch 8000Hz")},
    {"RF64, 16-bit", encoded(SF_FORMAT_RF64 | SF_FORMAT_PCM_16, 16000), plays("s16le 1ch 16000Hz")},
    // The bounds of what the sound output takes: Qt's sink divides by the frames in 20 ms, and the output
    // names its highest rate; a format that the output will not open.
    {"49 Hz", encoded(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 49),
     refused(Outcome::UnsupportedEncoding, "at 49 Hz")},
    {"50 Hz", encoded(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 50), plays("s16le 1ch 50Hz")},
    {"384 kHz", encoded(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 384000), plays("s16le 1ch 384000Hz")},
    {"384.001 kHz", encoded(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 384001),
     refused(Outcome::UnsupportedEncoding, "at 384001 Hz")},
    {"25 channels", encoded(SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 16000, 25),
     refused(Outcome::UnsupportedEncoding, "25 channels")},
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
  if (QMediaDevices::audioOutputs().isEmpty()) {
    // Where the tests' own sound server was started, its output is there to be found.
    if (qEnvironmentVariableIsSet("PULSE_SERVER")) FAIL() << "no sound output at PULSE_SERVER";
    GTEST_SKIP() << "no sound server";
  }
  const CorpusCase& corpusCase = GetParam();
  const Expected& expected = corpusCase.expected;
  const QString path = folder->filePath(QString::fromUtf8(corpusCase.name) + ".wav");
  corpusCase.make(path, *source);
  if (HasFatalFailure()) return;
  const auto earlier = ownStreams();
  ASSERT_TRUE(earlier) << "the sound server cannot be asked for its streams";
  // The stream that this case started: one of this process that was not there before.
  const auto newStream = [&]() -> std::optional<ServerStream> {
    const auto now = ownStreams();
    for (const ServerStream& stream : now.value_or(std::vector<ServerStream>{})) {
      if (std::none_of(earlier->begin(), earlier->end(),
                       [&](const auto& e) { return e.index == stream.index; }))
        return stream;
    }
    return std::nullopt;
  };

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
  std::optional<ServerStream> stream;
  const bool settled = waitFor(
      [&] {
        stream = newStream();
        return stream || !messages.isEmpty();
      },
      kPatience);
  if (stream && corpusCase.whilePlaying) corpusCase.whilePlaying(path);
  std::optional<qint64> playedMs;  // from the start to the stream's end
  if (stream && expected.lengthMs > 0) {
    if (waitFor([&] { return !newStream() || !messages.isEmpty(); }, expected.lengthMs + kPatience))
      playedMs = wall.elapsed();
  }
  QTest::qWait(static_cast<int>(std::max<qint64>(kCaseMs - wall.elapsed(), 0)));
  const double cores =
      static_cast<double>(processCpuNs() - cpuBefore) / static_cast<double>(wall.nsecsElapsed());
  QFile::remove(path);

  ASSERT_TRUE(settled) << "neither played nor said why";
  EXPECT_LT(cores, kMostCores);
  ASSERT_LE(messages.size(), 1) << messages.join("\n---\n").toStdString();
  switch (expected.outcome) {
    case Outcome::Plays:
      ASSERT_TRUE(messages.isEmpty()) << messages.front().toStdString();
      EXPECT_EQ(stream->spec, expected.words);
      if (expected.lengthMs > 0) {
        ASSERT_TRUE(playedMs) << "still playing after " << expected.lengthMs + kPatience << " ms";
        // The sound server plays in real time: a stream that ends sooner has lost sound.
        EXPECT_GE(*playedMs, expected.lengthMs);
      }
      break;
    case Outcome::Either:
      break;
    case Outcome::Empty:
    case Outcome::NotWave:
    case Outcome::UnsupportedEncoding: {
      ASSERT_EQ(messages.size(), 1) << "played, as stream " << stream->index;
      const AudioFault fault = expected.outcome == Outcome::Empty     ? AudioFault::Empty
                               : expected.outcome == Outcome::NotWave ? AudioFault::NotWave
                                                                      : AudioFault::UnsupportedEncoding;
      EXPECT_TRUE(messages.front().startsWith(failureReason(fault))) << messages.front().toStdString();
      EXPECT_TRUE(messages.front().contains(path)) << messages.front().toStdString();
      EXPECT_TRUE(messages.front().contains(expected.words)) << messages.front().toStdString();
      EXPECT_EQ(control.position(), 0);
      EXPECT_TRUE(waitFor([&] { return !newStream(); }, kPatience)) << "a refused recording is heard";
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
