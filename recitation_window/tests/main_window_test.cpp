// Opening a program's main window: built, loaded and shown, all inside the runtime's treatment of errors.
#include <gtest/gtest.h>

#include <QApplication>

#include <memory>
#include <vector>

#include "editions/records.h"
#include "platform/skin.h"
#include "recitation_window/main_window.h"
#include "test_support/recording_runtime.h"

namespace recitation {
namespace {

TEST(OpenMainWindow, ShowsTheWindowWithItsSkin) {
  platform::RecordingRuntime runtime;
  const std::unique_ptr<platform::Form> form(openMainWindow(editions::kOrvanta, runtime, [] {}));
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->styleSheet(), platform::Skin(QStringLiteral(":/skin/common.qss")).styleSheet());
  EXPECT_TRUE(runtime.messages.empty());
}

TEST(OpenMainWindow, AnErrorWhileBuildingIsReportedAndEndsWithStatusOne) {
  editions::Edition broken = editions::kOrvanta;
  broken.layout = static_cast<editions::Layout>(editions::kLayoutCount);
  platform::RecordingRuntime runtime;
  EXPECT_EQ(openMainWindow(broken, runtime, [] {}), nullptr);
  ASSERT_EQ(runtime.messages.size(), 1u);
  EXPECT_TRUE(runtime.messages[0].prompt.contains("layout")) << runtime.messages[0].prompt.toStdString();
  EXPECT_EQ(runtime.exits, std::vector<int>{1});
  EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

}  // namespace
}  // namespace recitation
