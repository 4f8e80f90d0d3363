#include "platform/wave_header.h"

#include <QtEndian>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

constexpr quint32 kUnknownSize = 0xFFFFFFFF;  // a size that a writer to a pipe could not know
constexpr quint16 kExtensible = 0xFFFE;       // the encoding is named by the subformat further in
constexpr int kBaseFields = 16;               // tag, channels, rate, byte rate, block size, bits
constexpr int kExtensibleFields = 40;         // and the extension's size, valid bits, channel mask, subformat
constexpr int kExtensionSize = 22;

// The subformats that stand for a format tag: the tag in their first bytes, then one of these.
constexpr char kTagGuidTail[] = "\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71";
constexpr char kAmbisonicGuidTail[] = "\x21\x07\xD3\x11\x86\x44\xC8\xC1\xCA\x00\x00\x00";
constexpr qsizetype kGuidTailSize = 12;

// The encodings that libsndfile decodes in a wave file, by their format tag.
bool isDecodableTag(quint32 tag) {
  switch (tag) {
    case 0x0001:  // PCM
    case 0x0002:  // MS ADPCM
    case 0x0003:  // IEEE float
    case 0x0006:  // A-law
    case 0x0007:  // mu-law
    case 0x0011:  // IMA ADPCM
    case 0x0031:  // GSM 6.10
    case 0x0040:  // G.721 ADPCM
    case 0x0055:  // MPEG layer 3
    case 0x0101:  // IBM mu-law
    case 0x0102:  // IBM A-law
      return true;
    default:
      return false;
  }
}

// Whether libsndfile decodes samples of this size in the encoding of `tag`: whole bytes of integers up to
// 32 bits, floats of 32 or 64; the compressed encodings have their own sizes, which it checks itself.
bool isDecodableSize(quint32 tag, quint16 bits) {
  switch (tag) {
    case 0x0001:
      return bits >= 1 && bits <= 32;
    case 0x0003:
      return bits == 32 || bits == 64;
    default:
      return true;
  }
}

QString tagName(quint16 tag) {
  return QStringLiteral("WAVE format 0x%1").arg(QString::number(tag, 16).toUpper().rightJustified(4, u'0'));
}

// A subformat as it is written in the registry, such as 00000001-0000-0010-8000-00AA00389B71.
QString guidName(const char* guid) {
  const auto hex = [](quint64 value, int digits) {
    return QString::number(value, 16).toUpper().rightJustified(digits, u'0');
  };
  QString name = hex(qFromLittleEndian<quint32>(guid), 8) + u'-' +
                 hex(qFromLittleEndian<quint16>(guid + 4), 4) + u'-' +
                 hex(qFromLittleEndian<quint16>(guid + 6), 4) + u'-';
  for (int i = 8; i < 16; ++i) name += (i == 10 ? QStringLiteral("-") : QString()) + hex(quint8(guid[i]), 2);
  return name;
}

QByteArray readAt(int descriptor, off_t at, qsizetype size) {
  QByteArray bytes(size, Qt::Uninitialized);
  const ssize_t got = ::pread(descriptor, bytes.data(), static_cast<size_t>(size), at);
  bytes.truncate(got > 0 ? static_cast<qsizetype>(got) : 0);
  return bytes;
}

// Whether a RIFF or RF64 wave file begins at `at`.
bool startsWaveFile(int descriptor, off_t at) {
  const QByteArray head = readAt(descriptor, at, 12);
  return head.size() == 12 && (head.startsWith("RIFF") || head.startsWith("RF64")) && head.endsWith("WAVE");
}

}  // namespace

WaveSource::WaveSource(int descriptor) : descriptor_(::fcntl(descriptor, F_DUPFD_CLOEXEC, 0)) {
  struct stat status {};
  if (descriptor_ >= 0 && ::fstat(descriptor_, &status) == 0) length_ = status.st_size;
  readLayout();
}

WaveSource::~WaveSource() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

SNDFILE* WaveSource::open(SF_INFO& info) {
  SF_VIRTUAL_IO io{&WaveSource::length, &WaveSource::seek, &WaveSource::read, &WaveSource::write,
                   &WaveSource::tell};
  return sf_open_virtual(&io, SFM_READ, &info, this);
}

void WaveSource::readLayout() {
  constexpr int kMostChunks = 64;
  if (!startsWaveFile(descriptor_, 0)) return;
  const QByteArray head = readAt(descriptor_, 0, 12);
  const bool rf64 = head.startsWith("RF64");
  // Recordings joined end to end: the first file is whole and the next begins where it ends. libsndfile
  // would read on into the next one's header and take the whole for damaged.
  if (const auto declared = qFromLittleEndian<quint32>(head.constData() + 4);
      !rf64 && declared != kUnknownSize) {
    for (const off_t end : {off_t{8} + declared, off_t{8} + declared + (declared & 1)}) {
      if (end < length_ && startsWaveFile(descriptor_, end)) {
        length_ = end;
        break;
      }
    }
  }
  off_t ds64 = -1;
  bool formatSeen = false;
  off_t at = 12;
  for (int i = 0; i < kMostChunks && at + 8 <= length_; ++i) {
    const QByteArray chunk = readAt(descriptor_, at, 8);
    if (chunk.size() != 8) return;
    const QByteArrayView id(chunk.constData(), 4);
    const auto size = qFromLittleEndian<quint32>(chunk.constData() + 4);
    if (id == "ds64" && size >= 16 && at == 12) {  // an RF64 file's first chunk, and only there
      ds64 = at + 8;
    } else if (id == "fmt " && !formatSeen) {
      formatSeen = true;
      readFormatChunk(at + 8, size);
    } else if (id == "data" && rf64 && size == kUnknownSize && ds64 >= 0) {
      // RF64 written to a pipe: the sizes in its ds64 chunk stay zero, the samples run to the end of the
      // file. libsndfile sees the sizes that the writer would have filled in.
      head_ = readAt(descriptor_, 0, ds64 + 16);
      if (head_.size() == ds64 + 16 && qFromLittleEndian<quint64>(head_.constData() + ds64 + 8) == 0) {
        qToLittleEndian<quint64>(length_ - 8, head_.data() + ds64);
        qToLittleEndian<quint64>(length_ - (at + 8), head_.data() + ds64 + 8);
      } else {
        head_.clear();
      }
    }
    at += 8 + off_t{size} + (size & 1);
  }
}

void WaveSource::readFormatChunk(off_t at, quint32 size) {
  const QByteArray fields = readAt(descriptor_, at, std::min<quint32>(size, kExtensibleFields));
  const auto tooShort = [&] {
    formatFault_ = AudioFailure{AudioFault::NotWave, QStringLiteral("'fmt ' chunk of %1 bytes").arg(size)};
  };
  if (fields.size() < kBaseFields) return tooShort();
  const auto tag = qFromLittleEndian<quint16>(fields.constData());
  const auto bits = qFromLittleEndian<quint16>(fields.constData() + 14);
  quint32 encoding = tag;
  QString name = tagName(tag);
  if (tag == kExtensible) {
    if (fields.size() < kExtensibleFields ||
        qFromLittleEndian<quint16>(fields.constData() + 16) < kExtensionSize)
      return tooShort();
    const char* guid = fields.constData() + 24;
    const QByteArrayView tail(guid + 4, kGuidTailSize);
    const bool standsForTag = tail == QByteArrayView(kTagGuidTail, kGuidTailSize) ||
                              tail == QByteArrayView(kAmbisonicGuidTail, kGuidTailSize);
    encoding = standsForTag ? qFromLittleEndian<quint32>(guid) : kExtensible;
    name += QStringLiteral(", subformat ") + guidName(guid);
  }
  if (!isDecodableTag(encoding)) {
    formatFault_ = AudioFailure{AudioFault::UnsupportedEncoding, name};
  } else if (!isDecodableSize(encoding, bits)) {
    formatFault_ =
        AudioFailure{AudioFault::UnsupportedEncoding, name + QStringLiteral(", %1 bits").arg(bits)};
  }
}

sf_count_t WaveSource::length(void* self) { return static_cast<WaveSource*>(self)->length_; }

sf_count_t WaveSource::seek(sf_count_t offset, int whence, void* self) {
  auto* source = static_cast<WaveSource*>(self);
  const sf_count_t base = whence == SEEK_CUR ? source->at_ : whence == SEEK_END ? source->length_ : 0;
  if (base + offset < 0) return -1;
  source->at_ = base + offset;
  return source->at_;
}

sf_count_t WaveSource::read(void* data, sf_count_t count, void* self) {
  auto* source = static_cast<WaveSource*>(self);
  auto* out = static_cast<char*>(data);
  const sf_count_t wanted = std::clamp<sf_count_t>(source->length_ - source->at_, 0, count);
  sf_count_t done = 0;
  if (source->at_ < source->head_.size()) {
    done = std::min<sf_count_t>(wanted, source->head_.size() - source->at_);
    std::memcpy(out, source->head_.constData() + source->at_, static_cast<size_t>(done));
  }
  while (done < wanted) {
    const ssize_t got =
        ::pread(source->descriptor_, out + done, static_cast<size_t>(wanted - done), source->at_ + done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // the file was cut short since it was opened: what it holds has been read
    done += got;
  }
  source->at_ += done;
  return done;
}

sf_count_t WaveSource::write(const void*, sf_count_t, void*) { return 0; }

sf_count_t WaveSource::tell(void* self) { return static_cast<WaveSource*>(self)->at_; }

}  // namespace platform
