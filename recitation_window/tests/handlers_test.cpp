#include "recitation_window/handlers.h"

#include <gtest/gtest.h>
#include <QStringList>

#include <stdexcept>
#include <vector>

#include "editions/records.h"
#include "platform/definitions.h"
#include "recitation_window/texts.h"
#include "test_support/qt_printers.h"

namespace recitation {
namespace {

// Fakes record every call, in one shared log where the order matters.
struct Log {
  QStringList calls;
};

struct FakeWindow : platform::Window {
  float x = 3000, y = 1500;
  std::int32_t handle() override { return 4242; }
  float left() const override { return x; }
  void setLeft(float twips) override { x = twips; }
  float top() const override { return y; }
  void setTop(float twips) override { y = twips; }
};

struct FakePlayer : platform::Multimedia {
  Log& log;
  std::vector<std::int64_t> positions;  // returned in turn; the last one repeats
  mutable std::size_t reads = 0;
  explicit FakePlayer(Log& l) : log(l) {}
  void setDeviceType(const QString& t) override { log.calls << "device " + t; }
  void setFileName(const QString& p) override { log.calls << "file " + p; }
  void setCommand(const QString& c) override { log.calls << "command " + c; }
  std::int64_t position() const override {
    const std::size_t i = std::min(reads++, positions.size() - 1);
    return positions.at(i);
  }
};

struct FakeSkin : platform::SkinApplier {
  Log& log;
  explicit FakeSkin(Log& l) : log(l) {}
  void apply(std::int32_t handle) override { log.calls << "skin " + QString::number(handle); }
};

struct FakeLabel : platform::TextControl {
  std::vector<QString> texts;
  void setText(const QString& t) override { texts.push_back(t); }
};

struct FakeRuntime : platform::Runtime {
  Log& log;
  QString folder = "/home/child/lessons";
  explicit FakeRuntime(Log& l) : log(l) {}
  QString programFolder() const override { return folder; }
  void messageBox(const QString& prompt, const QString& title) override {
    log.calls << "message " + title + " | " + prompt;
  }
  void endProgram() override { log.calls << "end"; }
};

using platform::toQString;

class Handlers : public ::testing::Test {
 protected:
  Log log;
  FakeWindow window;
  FakePlayer player{log};
  FakeSkin skin{log};
  FakeLabel label;
  FakeRuntime runtime{log};
  int aboutShown = 0;

  MainWindowHandlers make(const editions::Edition& edition = editions::kOrvanta) {
    return MainWindowHandlers(edition, {window, player, skin, label, runtime, [this] { ++aboutShown; }});
  }
};

TEST(RecordingPath, JoinsFolderAndFileNameWithOneSeparator) {
  struct Case {
    QString folder;
    std::string_view file;
    QString path;
  } cases[] = {
      {"/opt/lessons", "altawheed.wav", "/opt/lessons/altawheed.wav"},
      {"/", "altawheed.wav", "/altawheed.wav"},
      {"/opt/lessons/", "Alfatha.wav", "/opt/lessons/Alfatha.wav"},
      {"/home/u/دروس القرآن", "alteen.wav", "/home/u/دروس القرآن/alteen.wav"},
  };
  for (const auto& c : cases) EXPECT_EQ(recordingPath(c.folder, c.file), c.path) << c.folder.toStdString();
}

TEST_F(Handlers, LoadAppliesTheSkinToTheWindowHandle) {
  make().load();
  EXPECT_EQ(log.calls, (QStringList{"skin 4242"}));
}

TEST_F(Handlers, StartWritesTheFourValuesInOrderOnEveryPress) {
  auto h = make(editions::kBelquane);
  h.startClicked();
  h.startClicked();
  const QStringList once = {"device waveaudio", "file /home/child/lessons/Alfatha.wav", "command open",
                            "command play"};
  EXPECT_EQ(log.calls, once + once);
}

TEST_F(Handlers, PauseWritesPauseEveryTimeWhateverCameBefore) {
  auto h = make();
  h.pauseClicked();
  h.pauseClicked();
  EXPECT_EQ(log.calls, (QStringList{"command Pause", "command Pause"}));
}

TEST_F(Handlers, ExitShowsTheFarewellThenEndsWithNothingSentToThePlayer) {
  make().exitClicked();
  EXPECT_EQ(log.calls, (QStringList{"message Dorvessa | " + toQString(kFarewellPrompt), "end"}));
}

TEST_F(Handlers, AboutShowsTheAboutWindowEachPress) {
  auto h = make();
  h.aboutClicked();
  h.aboutClicked();
  EXPECT_EQ(aboutShown, 2);
}

TEST_F(Handlers, DragMovesTheWindowByThePointersMovementFromTheAnchor) {
  auto h = make();
  h.dragAreaMouseMove(0, 0, 300, 450);
  h.dragAreaMouseMove(1, 0, 330, 420);
  EXPECT_FLOAT_EQ(window.x, 3030);
  EXPECT_FLOAT_EQ(window.y, 1470);
  // The anchors stay during the drag: the same pointer position moves the window again.
  h.dragAreaMouseMove(1, 7, 330, 420);
  EXPECT_FLOAT_EQ(window.x, 3060);
  EXPECT_FLOAT_EQ(window.y, 1440);
}

TEST_F(Handlers, OnlyTheLeftButtonAloneDragsAndOnlyNoButtonRecords) {
  auto h = make();
  h.dragAreaMouseMove(0, 0, 300, 450);
  for (short button = 2; button <= 7; ++button) h.dragAreaMouseMove(button, 0, 900, 900);
  EXPECT_FLOAT_EQ(window.x, 3000);
  EXPECT_FLOAT_EQ(window.y, 1500);
  h.dragAreaMouseMove(1, 0, 300, 450);  // anchors still at (300, 450)
  EXPECT_FLOAT_EQ(window.x, 3000);
  EXPECT_FLOAT_EQ(window.y, 1500);
}

TEST_F(Handlers, ADragBeforeAnyAnchorCountsTheAnchorsAsZero) {
  make().dragAreaMouseMove(1, 0, 120, 45);
  EXPECT_FLOAT_EQ(window.x, 3120);
  EXPECT_FLOAT_EQ(window.y, 1545);
}

TEST_F(Handlers, StatusReadsThePositionForEveryCueAndTheLastMatchStays) {
  auto h = make();
  player.positions = {9000};
  h.statusUpdate();
  EXPECT_EQ(player.reads, editions::kOrvanta.cues.size());
  ASSERT_EQ(label.texts.size(), 2u);
  EXPECT_EQ(label.texts.back(), toQString(editions::kOrvanta.cues[2].text));

  // A position equal to a threshold between the first two matches nothing: the label keeps its text.
  label.texts.clear();
  player.positions = {4180};
  h.statusUpdate();
  EXPECT_TRUE(label.texts.empty());
}

TEST_F(Handlers, StatusFollowsAPositionThatMovesWithinOneEvent) {
  auto h = make();
  player.positions = {4000, 6000};
  h.statusUpdate();
  EXPECT_EQ(label.texts, (std::vector<QString>{toQString(editions::kOrvanta.cues[0].text),
                                               toQString(editions::kOrvanta.cues[1].text)}));
}

TEST_F(Handlers, AnOutOfRangePositionFailsTheStatusHandler) {
  auto h = make();
  player.positions = {std::int64_t{1} << 40};
  EXPECT_THROW(h.statusUpdate(), std::overflow_error);
  EXPECT_TRUE(label.texts.empty());
}

}  // namespace
}  // namespace recitation
