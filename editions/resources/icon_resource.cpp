// Build tool: makes the two raw Windows icon resources of the programs from the program picture.
//
//   icon_resource <picture.png> <image.bin> <group.bin>
//
// image.bin is an icon image: a BITMAPINFOHEADER whose height counts the picture and its mask, the
// picture's pixels bottom-up in BGR order, then a 1-bit AND mask with every pixel opaque. group.bin is an
// icon group listing that one image under the resource number 30001.
#include <QImage>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

constexpr int kWidth = 100;
constexpr int kHeight = 150;
constexpr int kBitsPerPixel = 24;
constexpr std::uint16_t kImageId = 30001;
constexpr std::uint32_t kHeaderSize = 40;

// Bitmap rows are padded to whole 32-bit words.
constexpr std::uint32_t row_bytes(int width, int bits) { return ((width * bits + 31) / 32) * 4; }

constexpr std::uint32_t kColourBytes = row_bytes(kWidth, kBitsPerPixel) * kHeight;
constexpr std::uint32_t kMaskBytes = row_bytes(kWidth, 1) * kHeight;
constexpr std::uint32_t kImageBytes = kHeaderSize + kColourBytes + kMaskBytes;
static_assert(kImageBytes == 47440);

class LittleEndian {
 public:
  void u8(std::uint8_t v) { bytes_.push_back(v); }
  void u16(std::uint16_t v) {
    u8(v & 0xFF);
    u8(v >> 8);
  }
  void u32(std::uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  }
  void zeros(std::size_t n) { bytes_.insert(bytes_.end(), n, 0); }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

std::vector<std::uint8_t> icon_image(const QImage& picture) {
  LittleEndian out;
  out.u32(kHeaderSize);
  out.u32(kWidth);
  out.u32(2 * kHeight);  // the picture and its mask
  out.u16(1);            // planes
  out.u16(kBitsPerPixel);
  out.u32(0);  // BI_RGB, no compression
  out.u32(kColourBytes);
  out.zeros(16);  // resolution and palette (four 32-bit fields): none

  const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
  const std::uint32_t padding = row_bytes(kWidth, kBitsPerPixel) - kWidth * 3;
  for (int y = kHeight - 1; y >= 0; --y) {
    const std::uint8_t* pixel = rgb.constScanLine(y);
    for (int x = 0; x < kWidth; ++x, pixel += 3) {
      out.u8(pixel[2]);
      out.u8(pixel[1]);
      out.u8(pixel[0]);
    }
    out.zeros(padding);
  }
  out.zeros(kMaskBytes);
  return out.bytes();
}

std::vector<std::uint8_t> icon_group() {
  LittleEndian out;
  out.u16(0);  // reserved
  out.u16(1);  // icon, not cursor
  out.u16(1);  // one image
  out.u8(kWidth);
  out.u8(kHeight);
  out.u8(0);  // colour count: more than 256 colours
  out.u8(0);  // reserved
  out.u16(1);
  out.u16(kBitsPerPixel);
  out.u32(kImageBytes);
  out.u16(kImageId);
  return out.bytes();
}

bool write_file(const char* path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file) std::fprintf(stderr, "icon_resource: cannot write %s\n", path);
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: icon_resource <picture.png> <image.bin> <group.bin>\n");
    return 2;
  }
  const QImage picture(QString::fromLocal8Bit(argv[1]));
  if (picture.isNull()) {
    std::fprintf(stderr, "icon_resource: cannot read the picture %s\n", argv[1]);
    return 1;
  }
  if (picture.width() != kWidth || picture.height() != kHeight) {
    std::fprintf(stderr, "icon_resource: the picture %s is %d x %d pixels; the icon needs %d x %d\n", argv[1],
                 picture.width(), picture.height(), kWidth, kHeight);
    return 1;
  }
  return write_file(argv[2], icon_image(picture)) && write_file(argv[3], icon_group()) ? 0 : 1;
}
