// Closing the main window while its recording plays, as the program does it: the window's own control, its
// status handler setting the verse label, and a real sound server.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "editions/records.h"
#include "platform/mci_control.h"
#include "platform/skin.h"
#include "recitation_window/main_window.h"
#include "recitation_window/texts.h"
#include "test_support/recording_runtime.h"
#include "tools/placeholder_recording/placeholder_recording.h"

namespace recitation {
namespace {

constexpr int kPatience = 15000;  // ms to wait for the player before the test gives up

// A runtime whose program folder is the test's own, holding the edition's placeholder recording.
class FolderRuntime : public platform::RecordingRuntime {
 public:
  explicit FolderRuntime(QString folder) : folder_(std::move(folder)) {}
  QString programFolder() const override { return folder_; }

 private:
  QString folder_;
};

TEST(ClosingTheMainWindow, WhileTheStatusEventIsOverdueEndsCleanly) {
  if (QMediaDevices::audioOutputs().isEmpty()) {
    if (qEnvironmentVariableIsSet("PULSE_SERVER")) FAIL() << "PULSE_SERVER is set but offers no output";
    GTEST_SKIP() << "no sound server";
  }
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  placeholder::ensure_placeholder(editions::kOrvanta, folder.path().toStdString());
  FolderRuntime runtime(folder.path());

  QPointer<platform::Form> form(openMainWindow(editions::kOrvanta, runtime, [] {}));
  ASSERT_NE(form, nullptr);
  auto& player = form->require<platform::MciControl>("MMControl1");
  auto& verse = form->require<platform::SkinLabel>("SkinLabel2");
  const int interval = player.updateInterval();
  form->require<QPushButton>("Command1").click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return verse.text() != platform::toQString(kVerseInitial); }, kPatience))
      << "the status handler follows the recording";

  // The program is busy past the status interval, and the window is closed before the event loop returns:
  // the status event is due while the window and its control are being deleted.
  QThread::msleep(3UL * interval);
  ASSERT_TRUE(form->close());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(form.isNull()) << "the window deletes itself when closed";
  QTest::qWait(2 * interval);
  EXPECT_TRUE(runtime.messages.empty());
  EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

}  // namespace
}  // namespace recitation
