#include <gtest/gtest.h>

#include <sndfile.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "editions/cue_walk.h"
#include "editions/records.h"
#include "tools/placeholder_recording/placeholder_recording.h"

namespace placeholder {
namespace {

namespace fs = std::filesystem;
using editions::Edition;

// Tests the placeholder library and the built tool. Each test gets its own temporary folder,
// plants files there or leaves it empty, then calls ensure_placeholder or write_placeholder
// directly, or runs the tool through a shell pipe. The resulting WAV is read back with libsndfile.
// Chime starts are recovered from loudness jumps in the samples and compared with where the cue
// walk, run at every millisecond, changes the label text. Tool tests check the exit status and the
// words in the combined standard output and error.
constexpr int kAudible = 200;  // a sample louder than this is heard

struct Wav {
  SF_INFO info{};
  std::string comment;
  std::vector<std::int16_t> samples;
};

// Failures are reported with ADD_FAILURE and an empty Wav is returned, so the calling test goes on
// and fails on its own checks instead of stopping here. The count of samples actually read is not
// checked.
Wav read_wav(const fs::path& file) {
  Wav wav;
  SNDFILE* sound = sf_open(file.c_str(), SFM_READ, &wav.info);
  if (sound == nullptr) {
    ADD_FAILURE() << "cannot read " << file << ": " << sf_strerror(nullptr);
    return wav;
  }
  if (const char* comment = sf_get_string(sound, SF_STR_COMMENT)) wav.comment = comment;
  // sf_read_short counts single samples, not frames, so the buffer holds frames times channels;
  // for the mono files here that equals frames.
  wav.samples.resize(static_cast<std::size_t>(wav.info.frames * wav.info.channels));
  sf_read_short(sound, wav.samples.data(), static_cast<sf_count_t>(wav.samples.size()));
  sf_close(sound);
  return wav;
}

// A recording that did not come from us: a second of a plain tone, without our comment.
void write_foreign_wav(const fs::path& file) {
  // ASSERT_NE in a void function returns only from this function. The sawtooth i % 64 * 100 runs
  // from 0 to 6300, and 8000 samples at 8000 Hz make one second. The file lacks kMark, which is
  // enough for inspect to answer NotOurs.
  SF_INFO info{};
  info.samplerate = 8000;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* sound = sf_open(file.c_str(), SFM_WRITE, &info);
  ASSERT_NE(sound, nullptr) << sf_strerror(nullptr);
  std::vector<std::int16_t> tone(8000);
  for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<std::int16_t>(i % 64 * 100);
  sf_write_short(sound, tone.data(), static_cast<sf_count_t>(tone.size()));
  sf_close(sound);
}

void write_bytes(const fs::path& file, const std::string& bytes) {
  // The temporary stream is destroyed at the end of the statement, which flushes and closes it
  // before the caller reads or inspects the file.
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string bytes_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh folder of its own for one test, removed with everything in it afterwards.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp replaces the trailing XXXXXX in place and creates the folder, so parallel tests
    // never share one; writing through pattern.data() is allowed since C++17.
    std::string pattern = (fs::temp_directory_path() / "placeholder_recording_test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
  }
  ~TempFolder() {
    // Errors are swallowed so that a failed cleanup never throws from a destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

double samples_at(double ms) { return ms * kSampleRate / 1000.0; }

// Where chimes start, in milliseconds: each 2 ms block that is audible and more than twice as loud as the
// block before it. A chime only fades, so only a new chime makes the sound grow like that, even over the end
// of the one before; as the first two blocks of a chime may both grow, the blocks just after a start are not
// taken as starts.
std::vector<double> chime_starts_ms(const std::vector<std::int16_t>& samples) {
  // 22050 / 500 truncates 44.1 to 44 samples, so a block is about 1.995 ms long.
  constexpr std::size_t kBlock = kSampleRate / 500;
  std::vector<double> starts;
  int before = 0;
  std::size_t settled_at = 0;
  for (std::size_t first = 0; first < samples.size(); first += kBlock) {
    // The last block may be shorter than kBlock; the min keeps subspan inside the vector.
    const auto block = std::span(samples).subspan(first, std::min(kBlock, samples.size() - first));
    int peak = 0;
    for (const std::int16_t sample : block) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    // The block must beat twice the previous block's peak, whatever that block was. A start also
    // pushes settled_at 5 blocks, 220 samples or about 10 ms, ahead; the second growing block of
    // the same chime falls inside that and is not counted.
    if (peak > kAudible && peak > 2 * before && first >= settled_at) {
      starts.push_back(1000.0 * static_cast<double>(first) / kSampleRate);
      settled_at = first + 5 * kBlock;
    }
    before = peak;
  }
  return starts;
}

// The set merges thresholds shared by several cues and keeps them sorted, so rbegin is the
// largest.
std::set<std::int32_t> thresholds_of(const Edition& edition) {
  std::set<std::int32_t> thresholds;
  for (const editions::VerseCue& cue : edition.cues) thresholds.insert(cue.threshold);
  return thresholds;
}

// Where the verse label changes, found as the window finds it: the cue walk run at every millisecond of the
// recording, the first text put up at the start.
std::vector<std::int64_t> label_changes_ms(const Edition& edition, std::int64_t length_ms) {
  // text starts from the shown text, so a walk that calls nothing keeps the label, as the window
  // does. A non-empty text at position 0 counts as a change at 0, matching the chime the library
  // puts at the start.
  std::vector<std::int64_t> changes;
  std::u16string_view shown;
  for (std::int32_t position = 0; position < length_ms; ++position) {
    std::u16string_view text = shown;
    editions::walk_cues(
        edition.cues, [position] { return position; }, [&text](std::u16string_view t) { text = t; });
    if (text != shown) changes.push_back(position);
    shown = text;
  }
  return changes;
}

// Orvanta's opening formula stays up past its "below" threshold until the first verse comes; Dulmerin's first
// verse comes before the opening's "below" threshold, which then changes nothing.
TEST(PlaceholderRecording, ChimesWhereTheVerseLabelChangesOverSilence) {
  for (const Edition* edition : {&editions::kOrvanta, &editions::kHesquarn, &editions::kDulmerin}) {
    SCOPED_TRACE(edition->name);
    const TempFolder folder;
    // The folder is fresh, so the first call must write.
    ASSERT_EQ(ensure_placeholder(*edition, folder.path()), Outcome::Written);
    const Wav wav = read_wav(folder.path() / edition->recording);

    EXPECT_EQ(wav.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    EXPECT_EQ(wav.info.channels, 1);
    EXPECT_EQ(wav.info.samplerate, kSampleRate);
    EXPECT_EQ(wav.comment, kMark);
    const std::set<std::int32_t> thresholds = thresholds_of(*edition);
    // The length is the largest threshold plus kTailMs (3000 ms), allowing one sample for
    // rounding.
    EXPECT_NEAR(static_cast<double>(wav.info.frames), samples_at(*thresholds.rbegin() + 3000.0), 1.0);

    // This truncates, so 110250 frames give 5000 ms; the walk never probes past the end.
    const auto length_ms = static_cast<std::int64_t>(1000 * wav.info.frames / kSampleRate);
    const std::vector<std::int64_t> changes = label_changes_ms(*edition, length_ms);
    const std::vector<double> starts = chime_starts_ms(wav.samples);
    // ASSERT stops here on a count mismatch, keeping the indexed loop below in range.
    ASSERT_EQ(starts.size(), changes.size());
    // The 3 ms tolerance covers the roughly 2 ms block granularity and the one-millisecond gap
    // between an "above" threshold and its change.
    for (std::size_t i = 0; i < changes.size(); ++i) EXPECT_NEAR(starts[i], changes[i], 3.0) << i;

    // Each chime's window runs from 3 ms before the change to a full chime length after it, plus 2
    // samples. A nonzero sample outside every window is a sound where no label change is.
    std::vector<bool> chiming(wav.samples.size());
    for (const std::int64_t change : changes) {
      // A chime goes at the threshold, the label changes a millisecond past an "above" threshold.
      const auto from = static_cast<std::size_t>(std::max(samples_at(static_cast<double>(change) - 3), 0.0));
      const auto to = std::min(
          chiming.size(), static_cast<std::size_t>(samples_at(static_cast<double>(change + kChimeMs))) + 2);
      std::fill(chiming.begin() + static_cast<std::ptrdiff_t>(from),
                chiming.begin() + static_cast<std::ptrdiff_t>(to), true);
    }
    std::size_t heard_outside = 0;
    int loudest = 0;
    for (std::size_t i = 0; i < wav.samples.size(); ++i) {
      if (!chiming[i] && wav.samples[i] != 0) ++heard_outside;
      loudest = std::max(loudest, std::abs(static_cast<int>(wav.samples[i])));
    }
    EXPECT_EQ(heard_outside, 0u);
    // The bound of 16383 also catches chimes that overlap and add up, since mix sums their waves
    // before clamping.
    EXPECT_LT(loudest, std::numeric_limits<std::int16_t>::max() / 2) << "a chime should be soft";
  }
}

TEST(PlaceholderRecording, NeverTouchesARealRecording) {
  // Captureless lambdas convert to the plain function pointer. None of the three files can be
  // opened by sf_open and found to carry kMark.
  const struct {
    const char* what;
    void (*make)(const fs::path&);
  } rows[] = {
      {"a recording without our mark", write_foreign_wav},
      {"a file that is not audio", [](const fs::path& file) { write_bytes(file, "not a wave file\n"); }},
      {"an empty file", [](const fs::path& file) { write_bytes(file, ""); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const TempFolder folder;
    const fs::path file = folder.path() / editions::kOrvanta.recording;
    row.make(file);
    const std::string before = bytes_of(file);

    EXPECT_EQ(ensure_placeholder(editions::kOrvanta, folder.path()), Outcome::RealRecordingKept);
    EXPECT_EQ(bytes_of(file), before);
    // Exactly one entry remains, so no ".partial" file was left beside the kept one.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
  }
}

TEST(PlaceholderRecording, RewritesOnlyAMissingOrDifferingPlaceholder) {
  const TempFolder folder;
  const fs::path file = folder.path() / editions::kHesquarn.recording;

  // Ours, but made for another cue table of the same length.
  const editions::VerseCue other_cues[] = {{editions::Comparison::Above, 1000, u""},
                                           {editions::Comparison::Above, 121000, u""}};
  // The mark matches but the samples do not, so inspect reports OursDiffering and the file must be
  // replaced.
  write_placeholder({"Other", "other.wav", other_cues, editions::Layout::Hesquarn}, file);
  EXPECT_EQ(ensure_placeholder(editions::kHesquarn, folder.path()), Outcome::Written);
  EXPECT_EQ(chime_starts_ms(read_wav(file).samples).size(), thresholds_of(editions::kHesquarn).size());

  // Backdating by a day makes any rewrite show: an UpToDate answer must leave the time exactly as
  // set.
  const auto long_ago = fs::last_write_time(file) - std::chrono::hours(24);
  fs::last_write_time(file, long_ago);
  EXPECT_EQ(ensure_placeholder(editions::kHesquarn, folder.path()), Outcome::UpToDate);
  EXPECT_EQ(fs::last_write_time(file), long_ago);

  fs::remove(file);
  // With the file gone, type_at reports not_found and the placeholder is written again.
  EXPECT_EQ(ensure_placeholder(editions::kHesquarn, folder.path()), Outcome::Written);
  EXPECT_EQ(read_wav(file).comment, kMark);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(PlaceholderRecording, RefusesThresholdsOutsideAnHour) {
  // These are one below zero, one past the hour, and the largest int32. render throws before any
  // file is opened, so the folder stays empty.
  for (const std::int32_t threshold : {-1, kLongestMs + 1, std::numeric_limits<std::int32_t>::max()}) {
    SCOPED_TRACE(threshold);
    const TempFolder folder;
    const editions::VerseCue cues[] = {{editions::Comparison::Above, threshold, u""}};
    const Edition odd{"Odd", "odd.wav", cues, editions::Layout::Orvanta};
    EXPECT_THROW(ensure_placeholder(odd, folder.path()), std::invalid_argument);
    EXPECT_TRUE(fs::is_empty(folder.path()));
  }
}

struct ToolRun {
  int status;
  std::string output;  // standard output and error together
};

ToolRun run_tool(const std::vector<std::string>& args) {
  // Each argument is wrapped in single quotes, and an embedded quote becomes '\'' (close, escaped
  // quote, reopen). For example, it's reaches the tool as 'it'\''s', unchanged.
  std::string command = PLACEHOLDER_RECORDING_TOOL;
  for (const std::string& arg : args) {
    command += " '";
    for (const char c : arg) command += c == '\'' ? std::string("'\\''") : std::string(1, c);
    command += '\'';
  }
  // Merging standard error into the pipe lets one string hold both the usage and failure lines and
  // the "wrote" line.
  command += " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
  ToolRun run{};
  std::array<char, 256> chunk{};
  // fread returns 0 at end of output, which ends the loop.
  while (const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), pipe))
    run.output.append(chunk.data(), got);
  const int status = pclose(pipe);
  // A tool killed by a signal has no exit status and is recorded as -1, which counts as a failure.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(PlaceholderRecordingTool, WritesIntoAFolderNamedWithSpacesAndArabicLetters) {
  const TempFolder temp;
  // The folder name is built from UTF-16 text and converted by path to the native encoding,
  // testing non-ASCII letters and spaces through the shell quoting.
  const fs::path folder = temp.path() / std::u16string(editions::kOpeningFormula);
  fs::create_directory(folder);
  const fs::path file = folder / editions::kOrvanta.recording;

  ToolRun run = run_tool({"Orvanta", folder.string()});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("wrote"), std::string::npos) << run.output;
  EXPECT_EQ(read_wav(file).comment, kMark);

  run = run_tool({"Orvanta", folder.string()});
  EXPECT_EQ(run.status, 0) << run.output;
  // The second run finds an UpToDate placeholder, for which the tool prints nothing.
  EXPECT_EQ(run.output, "") << "an up-to-date placeholder goes without saying";

  // Plain bytes without kMark make inspect answer NotOurs, so the tool keeps the file and exits 0.
  write_bytes(file, "a recitation\n");
  run = run_tool({"Orvanta", folder.string()});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("real recording"), std::string::npos) << run.output;
  EXPECT_EQ(bytes_of(file), "a recitation\n");
}

TEST(PlaceholderRecordingTool, FailsWithAMessageOnBadArgumentsAndUnwritableFolders) {
  const TempFolder temp;
  const fs::path plain_file = temp.path() / "plain file";
  write_bytes(plain_file, "");
  const fs::path blocked = temp.path() / "blocked";
  // This makes a directory at the recording's own name, which type_at sees as neither missing nor
  // regular.
  fs::create_directories(blocked / editions::kOrvanta.recording);
  const fs::path folder = temp.path() / "out";
  fs::create_directory(folder);

  struct Row {
    std::vector<std::string> args;
    std::string message;
  };
  std::vector<Row> rows = {
      {{}, "usage: placeholder_recording <EditionName> <output-folder>"},
      {{"Orvanta", folder.string(), "more"}, "usage:"},
      {{"Atlantis", folder.string()}, "unknown edition \"Atlantis\"; the editions are Orvanta Belquane"},
      {{"Orvanta", (temp.path() / "missing").string()}, "does not exist"},
      {{"Orvanta", plain_file.string()}, "is not a folder"},
      {{"Orvanta", blocked.string()}, "is in the way"},
  };
  // Permissions hold back everyone but the superuser.
  const fs::path read_only = temp.path() / "read only";
  // The superuser ignores these permissions, so the row would succeed and is added only for
  // others. With owner read and execute but no write, opening the ".partial" file fails and the
  // tool reports "cannot write".
  if (geteuid() != 0) {
    fs::create_directory(read_only);
    fs::permissions(read_only, fs::perms::owner_read | fs::perms::owner_exec);
    rows.push_back({{"Orvanta", read_only.string()}, "cannot write"});
  }

  for (const Row& row : rows) {
    SCOPED_TRACE(row.args.empty() ? "no arguments" : row.args.back());
    const ToolRun run = run_tool(row.args);
    // Argument errors exit with 2 and thrown errors with 1; either counts here.
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find(row.message), std::string::npos) << run.output;
  }
  // The "out" folder is only named in the rows rejected for their arguments, so it must stay
  // empty.
  EXPECT_TRUE(fs::is_empty(folder));
}

}  // namespace
}  // namespace placeholder
