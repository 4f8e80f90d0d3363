#include "about_window/handlers.h"

#include <gtest/gtest.h>
#include <QStringList>

#include "test_support/qt_printers.h"

namespace about {
namespace {

struct FakeWindow : platform::Window {
  std::int32_t handle() override { return 77; }
  float left() const override { return 0; }
  void setLeft(float) override {}
  float top() const override { return 0; }
  void setTop(float) override {}
};

struct Recorder : platform::SkinApplier, platform::Shell {
  QStringList calls;
  void apply(std::int32_t handle) override { calls << "skin " + QString::number(handle); }
  void execute(const QString& operation, const QString& address) override {
    calls << operation + " " + address;
  }
};

TEST(AboutWindowHandlers, LoadSkinsTheWindowAndEveryClickOpensTheWebPage) {
  FakeWindow window;
  Recorder r;
  AboutWindowHandlers h(window, r, r, "http://maker.example/");
  h.load();
  h.pictureClicked();
  h.pictureClicked();
  EXPECT_EQ(r.calls, (QStringList{"skin 77", "open http://maker.example/", "open http://maker.example/"}));
}

}  // namespace
}  // namespace about
