// The compiled Windows resources of every program, read back from its .res file: the version record and the
// icon, field by field.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "editions/records.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint16_t kRtIcon = 3;
constexpr std::uint16_t kRtGroupIcon = 14;
constexpr std::uint16_t kRtVersion = 16;
constexpr std::uint16_t kNeutral = 0;
constexpr std::uint16_t kEnglishUs = 1033;
constexpr std::uint16_t kImageId = 30001;
constexpr std::size_t kImageBytes = 47440;
constexpr int kWidth = 100;
constexpr int kHeight = 150;

std::size_t align4(std::size_t offset) { return (offset + 3) & ~std::size_t{3}; }

// Little-endian reads that fail loudly past the end.
class Reader {
 public:
  explicit Reader(const Bytes& bytes, std::size_t begin = 0, std::size_t end = SIZE_MAX)
      : bytes_(bytes), pos_(begin), end_(std::min(end, bytes.size())) {}

  std::uint8_t u8() {
    need(1);
    return bytes_[pos_++];
  }
  std::uint16_t u16() {
    const std::uint8_t low = u8();
    return static_cast<std::uint16_t>(low | u8() << 8);
  }
  std::uint32_t u32() {
    const std::uint16_t low = u16();
    return low | static_cast<std::uint32_t>(u16()) << 16;
  }
  std::u16string text() {  // zero-terminated UTF-16
    std::u16string s;
    for (char16_t c = u16(); c != 0; c = u16()) s += c;
    return s;
  }
  Bytes take(std::size_t n) {
    need(n);
    Bytes out(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_),
              bytes_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
    pos_ += n;
    return out;
  }
  void align() { pos_ = std::min(align4(pos_), end_); }
  void seek(std::size_t pos) { pos_ = pos; }
  std::size_t pos() const { return pos_; }
  bool at_end() const { return pos_ >= end_; }

 private:
  void need(std::size_t n) const {
    if (pos_ + n > end_) throw std::runtime_error("read past the end at offset " + std::to_string(pos_));
  }
  const Bytes& bytes_;
  std::size_t pos_;
  std::size_t end_;
};

Bytes read_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot open " + path);
  return Bytes(std::istreambuf_iterator<char>(file), {});
}

// One entry of a .res file. Only numbered types and names occur in ours.
struct Resource {
  std::uint16_t type;
  std::uint16_t id;
  std::uint16_t language;
  Bytes data;
};

std::uint16_t ordinal(Reader& in) {
  if (in.u16() != 0xFFFF) throw std::runtime_error("resource named by text, not by number");
  return in.u16();
}

// The resources of a .res file, without the empty entry that opens every such file.
std::vector<Resource> parse_res(const Bytes& bytes) {
  std::vector<Resource> resources;
  Reader in(bytes);
  bool first = true;
  while (!in.at_end()) {
    const std::size_t start = in.pos();
    const std::uint32_t data_size = in.u32();
    const std::uint32_t header_size = in.u32();
    if (header_size < 32)
      throw std::runtime_error("resource header too short at offset " + std::to_string(start));
    Resource r{};
    r.type = ordinal(in);
    r.id = ordinal(in);
    in.align();
    in.u32();  // data version
    in.u16();  // memory flags
    r.language = in.u16();
    in.seek(start + header_size);
    r.data = in.take(data_size);
    in.align();
    if (first && (data_size != 0 || r.type != 0 || r.id != 0))
      throw std::runtime_error("no empty first entry");
    if (!first) resources.push_back(std::move(r));
    first = false;
  }
  return resources;
}

const Resource& resource_of_type(const std::vector<Resource>& resources, std::uint16_t type) {
  for (const Resource& r : resources)
    if (r.type == type) return r;
  throw std::runtime_error("no resource of type " + std::to_string(type));
}

// A block of the version record: key, value and the blocks inside it.
struct VersionNode {
  std::u16string key;
  std::uint16_t type;  // 1: the value is text
  Bytes value;
  std::vector<VersionNode> children;

  std::u16string text() const {
    std::u16string s;
    for (std::size_t i = 0; i + 1 < value.size(); i += 2)
      s += static_cast<char16_t>(value[i] | value[i + 1] << 8);
    while (!s.empty() && s.back() == 0) s.pop_back();
    return s;
  }
};

std::uint16_t node_length(const Bytes& bytes, std::size_t start) {
  const std::uint16_t length = Reader(bytes, start).u16();
  if (length < 6) throw std::runtime_error("version block too short at offset " + std::to_string(start));
  return length;
}

VersionNode parse_version_node(const Bytes& bytes, std::size_t start) {
  Reader in(bytes, start, start + node_length(bytes, start));
  in.u16();
  VersionNode node;
  const std::uint16_t value_length = in.u16();
  node.type = in.u16();
  node.key = in.text();
  in.align();
  node.value = in.take(node.type == 1 ? 2u * value_length : value_length);
  in.align();
  while (!in.at_end()) {
    const std::size_t child = in.pos();
    node.children.push_back(parse_version_node(bytes, child));
    in.seek(align4(child + node_length(bytes, child)));
  }
  return node;
}

std::u16string u16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

std::vector<std::u16string> keys(const std::vector<VersionNode>& nodes) {
  std::vector<std::u16string> out;
  out.reserve(nodes.size());
  for (const VersionNode& n : nodes) out.push_back(n.key);
  return out;
}

// The program names as the edition records hold them.
std::vector<std::string> program_names() {
  std::vector<std::string> names;
  for (const editions::Edition* edition : editions::all_editions()) names.emplace_back(edition->name);
  return names;
}

class WindowsResources : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    name_ = GetParam();
    resources_ = parse_res(read_file(RESOURCES_DIR "/" + name_ + ".res"));
  }
  std::string name_;
  std::vector<Resource> resources_;
};

TEST_P(WindowsResources, HoldTheVersionRecordAndTheIconAndNothingElse) {
  std::vector<std::tuple<int, int, int>> found;
  for (const Resource& r : resources_) found.emplace_back(r.type, r.id, r.language);
  std::sort(found.begin(), found.end());
  const std::vector<std::tuple<int, int, int>> expected = {
      {kRtIcon, kImageId, kNeutral}, {kRtGroupIcon, 1, kNeutral}, {kRtVersion, 1, kEnglishUs}};
  EXPECT_EQ(found, expected);
}

TEST_P(WindowsResources, VersionRecordNamesTheProgram) {
  const VersionNode root = parse_version_node(resource_of_type(resources_, kRtVersion).data, 0);
  EXPECT_EQ(root.key, u"VS_VERSION_INFO");

  // VS_FIXEDFILEINFO, thirteen 32-bit fields.
  ASSERT_EQ(root.value.size(), 52u);
  Reader fixed(root.value);
  const std::vector<std::pair<const char*, std::uint32_t>> fields = {
      {"signature", 0xFEEF04BD},
      {"structure version", 0x00010000},
      {"file version, high", 0x00010000},
      {"file version, low", 0},
      {"product version, high", 0x00010000},
      {"product version, low", 0},
      {"file flags mask", 0},
      {"file flags", 0},
      {"operating system", 0x4},
      {"file type", 0x1},
      {"file subtype", 0},
      {"file date, high", 0},
      {"file date, low", 0},
  };
  for (const auto& [field, value] : fields) EXPECT_EQ(fixed.u32(), value) << field;

  ASSERT_EQ(keys(root.children), (std::vector<std::u16string>{u"StringFileInfo", u"VarFileInfo"}));
  const VersionNode& string_info = root.children[0];
  ASSERT_EQ(keys(string_info.children), std::vector<std::u16string>{u"040904B0"});
  std::vector<std::pair<std::u16string, std::u16string>> strings;
  for (const VersionNode& s : string_info.children[0].children) {
    EXPECT_EQ(s.type, 1) << "text value";
    strings.emplace_back(s.key, s.text());
  }
  const std::vector<std::pair<std::u16string, std::u16string>> expected = {
      {u"ProductName", u16(PRODUCT_NAME)},
      {u"FileVersion", u"1.00"},
      {u"ProductVersion", u"1.00"},
      {u"InternalName", u16(name_)},
      {u"OriginalFilename", u16(name_ + ".exe")},
  };
  EXPECT_EQ(strings, expected);

  const VersionNode& var_info = root.children[1];
  ASSERT_EQ(keys(var_info.children), std::vector<std::u16string>{u"Translation"});
  const Bytes translation = var_info.children[0].value;
  ASSERT_EQ(translation.size(), 4u);
  Reader language(translation);
  EXPECT_EQ(language.u16(), 0x0409);
  EXPECT_EQ(language.u16(), 0x04B0);
}

TEST_P(WindowsResources, IconGroupListsOneImage) {
  const Bytes& group = resource_of_type(resources_, kRtGroupIcon).data;
  ASSERT_EQ(group.size(), 6u + 14u);
  Reader in(group);
  EXPECT_EQ(in.u16(), 0) << "reserved";
  EXPECT_EQ(in.u16(), 1) << "icon";
  EXPECT_EQ(in.u16(), 1) << "entries";
  EXPECT_EQ(in.u8(), kWidth);
  EXPECT_EQ(in.u8(), kHeight);
  EXPECT_EQ(in.u8(), 0) << "colour count";
  EXPECT_EQ(in.u8(), 0) << "reserved";
  EXPECT_EQ(in.u16(), 1) << "planes";
  EXPECT_EQ(in.u16(), 24) << "bits per pixel";
  EXPECT_EQ(in.u32(), kImageBytes);
  EXPECT_EQ(in.u16(), kImageId);
}

TEST_P(WindowsResources, IconImageIsTheProgramPictureWithAnOpaqueMask) {
  const Bytes& image = resource_of_type(resources_, kRtIcon).data;
  ASSERT_EQ(image.size(), kImageBytes);
  Reader in(image);
  const std::vector<std::pair<const char*, std::uint32_t>> header = {
      {"header size", 40}, {"width", kWidth}, {"height, picture and mask", 2 * kHeight}};
  for (const auto& [field, value] : header) EXPECT_EQ(in.u32(), value) << field;
  EXPECT_EQ(in.u16(), 1) << "planes";
  EXPECT_EQ(in.u16(), 24) << "bits per pixel";
  EXPECT_EQ(in.u32(), 0u) << "compression";
  EXPECT_EQ(in.u32(), 45000u) << "image size";
  for (const char* field : {"x resolution", "y resolution", "colours used", "colours important"})
    EXPECT_EQ(in.u32(), 0u) << field;

  // Rows bottom-up, blue-green-red; a row of 100 pixels fills 300 bytes, a whole number of words.
  const QImage picture(QStringLiteral(PROGRAM_PICTURE));
  ASSERT_EQ(picture.size(), QSize(kWidth, kHeight));
  int wrong = 0;
  for (int y = kHeight - 1; y >= 0; --y)
    for (int x = 0; x < kWidth; ++x) {
      const QRgb pixel = picture.pixel(x, y);
      const std::uint8_t b = in.u8(), g = in.u8(), r = in.u8();
      if (b != qBlue(pixel) || g != qGreen(pixel) || r != qRed(pixel)) ++wrong;
    }
  EXPECT_EQ(wrong, 0) << "pixels that differ from the picture";

  const Bytes mask = in.take(2400);
  EXPECT_EQ(mask, Bytes(2400, 0)) << "every pixel opaque";
  EXPECT_TRUE(in.at_end());
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, WindowsResources, testing::ValuesIn(program_names()),
                         [](const testing::TestParamInfo<std::string>& name) { return name.param; });

}  // namespace
