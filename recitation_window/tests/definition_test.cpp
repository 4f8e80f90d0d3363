// The main window's definition as data, for all twelve editions.
#include <gtest/gtest.h>

#include <QString>
#include <QStringView>

#include <array>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "editions/records.h"
#include "recitation_window/definition.h"
#include "recitation_window/texts.h"

namespace recitation {
namespace {

using platform::ControlDef;
using platform::ControlKind;
using platform::FormDef;
using platform::MousePointer;

using Box = std::array<int, 4>;  // left, top, width, height
Box box(const platform::TwipsRect& r) { return {r.left, r.top, r.width, r.height}; }
int right(const ControlDef& c) { return c.geometry.left + c.geometry.width; }
int bottom(const ControlDef& c) { return c.geometry.top + c.geometry.height; }

using platform::toQString;
std::string name(const editions::Edition& e) { return std::string(e.name); }

const ControlDef& find(const FormDef& form, const char* name) {
  return platform::findControl(form, QString::fromLatin1(name));
}

std::vector<FormDef> allDefinitions() {
  std::vector<FormDef> forms;
  for (const editions::Edition* e : editions::all_editions()) forms.push_back(mainWindowDefinition(*e));
  return forms;
}

// What the edition's row of the layout table makes of the window.
struct Row {
  const editions::Edition* edition;
  std::array<int, 2> client;
  bool narrow;
  int headingWidth;
  Box verse;
  double versePoints;
  int pauseTab;
  int stripTab;
};

constexpr Row kRows[] = {
    {&editions::kOrvanta, {5745, 5370}, false, 4815, {240, 720, 5055, 2055}, 24.0, 10, 9},
    {&editions::kBelquane, {5745, 5400}, false, 4815, {360, 840, 4935, 2055}, 24.0, 9, 10},
    {&editions::kCastrevo, {5760, 5385}, false, 4695, {360, 840, 4935, 2055}, 24.0, 9, 10},
    {&editions::kDulmerin, {5610, 5385}, true, 4695, {360, 720, 4815, 2295}, 24.0, 10, 9},
    {&editions::kEsparvo, {5760, 5400}, false, 4815, {360, 600, 4935, 2415}, 24.0, 9, 10},
    {&editions::kFandrele, {5760, 5385}, false, 4815, {360, 600, 4935, 2295}, 24.0, 9, 10},
    {&editions::kGorsimel, {5760, 5400}, false, 4815, {360, 960, 4935, 2055}, 24.0, 9, 10},
    {&editions::kHesquarn, {5760, 5385}, false, 4815, {240, 360, 5055, 2535}, 21.75, 10, 9},
    {&editions::kIvlandor, {5745, 5400}, false, 4815, {360, 720, 4935, 2175}, 24.0, 9, 10},
    {&editions::kJortavel, {5745, 5400}, false, 4815, {360, 720, 4935, 2295}, 24.0, 9, 10},
    {&editions::kKelmastro, {5745, 5370}, false, 4695, {360, 720, 4935, 2175}, 24.0, 9, 10},
    {&editions::kLunquaire, {5745, 5400}, false, 4815, {360, 720, 4935, 2055}, 24.0, 9, 10},
};

// Boxes that follow only from the width set: standard, then narrow (Dulmerin).
struct FixedBox {
  const char* control;
  Box standard;
  Box narrow;
};

constexpr FixedBox kFixedBoxes[] = {
    {"Frame3", {120, 0, 5535, 735}, {120, 0, 5415, 735}},
    {"Frame2", {120, 3960, 5535, 855}, {120, 3960, 5415, 855}},
    {"Frame1", {120, 720, 5535, 3255}, {120, 720, 5415, 3255}},
    {"Command2", {240, 240, 1095, 495}, {120, 240, 1215, 495}},
    {"Command5", {1560, 240, 1095, 495}, {1440, 240, 1215, 495}},
    {"Command3", {2880, 240, 1095, 495}, {2760, 240, 1215, 495}},
    {"Command1", {4200, 240, 1095, 495}, {4080, 240, 1215, 495}},
    {"MM", {1080, 4080, 810, 495}, {1080, 4080, 810, 495}},
    {"Image1", {120, 240, 5295, 2895}, {120, 240, 5175, 2895}},
    {"MMControl1", {120, 4920, 5535, 375}, {120, 4920, 5415, 375}},
};

TEST(MainWindowDefinition, WindowBoxesAndTabIndicesOfEveryEdition) {
  ASSERT_EQ(std::size(kRows), editions::kLayoutCount);
  for (const Row& row : kRows) {
    SCOPED_TRACE(name(*row.edition));
    const FormDef form = mainWindowDefinition(*row.edition);
    EXPECT_EQ(form.name, "Form1");
    EXPECT_EQ(form.caption.toStdString(), name(*row.edition));
    EXPECT_EQ((std::array{form.clientWidth, form.clientHeight}), row.client);
    EXPECT_EQ(form.icon, ":/picture/program.png");
    EXPECT_TRUE(form.minimizeButton);
    EXPECT_FALSE(form.maximizeButton);

    for (const FixedBox& fixed : kFixedBoxes) {
      EXPECT_EQ(box(find(form, fixed.control).geometry), row.narrow ? fixed.narrow : fixed.standard)
          << fixed.control;
    }
    EXPECT_EQ(box(find(form, "SkinLabel1").geometry), (Box{360, 240, row.headingWidth, 375}));
    EXPECT_EQ(box(find(form, "SkinLabel2").geometry), row.verse);
    EXPECT_EQ(find(form, "SkinLabel2").font->points, row.versePoints);

    const std::map<std::string, std::optional<int>> tabs = {{"Frame1", 0},
                                                            {"SkinLabel2", 1},
                                                            {"MM", 2},
                                                            {"Frame2", 3},
                                                            {"Command2", 4},
                                                            {"Command1", 5},
                                                            {"Command5", 6},
                                                            {"Frame3", 7},
                                                            {"SkinLabel1", 8},
                                                            {"Command3", row.pauseTab},
                                                            {"MMControl1", row.stripTab},
                                                            {"Image1", std::nullopt},
                                                            {"Skin1", std::nullopt},
                                                            {"Skin2", std::nullopt}};
    for (const ControlDef& c : form.controls) {
      ASSERT_TRUE(tabs.contains(c.name.toStdString())) << c.name.toStdString();
      EXPECT_EQ(c.tabIndex, tabs.at(c.name.toStdString())) << c.name.toStdString();
    }
  }
}

TEST(MainWindowDefinition, StoredOrderWithTheSecondSkinInItsPlace) {
  using Order = std::vector<std::string>;  // name@container
  const Order oneSkin = {"Frame3@Form1",    "SkinLabel1@Frame3", "Frame2@Form1",    "Command3@Frame2",
                         "Command5@Frame2", "Command1@Frame2",   "Command2@Frame2", "Frame1@Form1",
                         "Skin1@Frame1",    "SkinLabel2@Frame1", "MM@Frame1",       "Image1@Frame1",
                         "MMControl1@Form1"};
  Order onWindow = oneSkin;
  onWindow.insert(onWindow.begin(), "Skin2@Form1");
  Order inHeadingFrame = oneSkin;
  inHeadingFrame.insert(inHeadingFrame.begin() + 1, "Skin2@Frame3");
  const std::map<std::string, Order> expected = {
      {"Orvanta", onWindow}, {"Castrevo", onWindow}, {"Belquane", inHeadingFrame}};

  const std::map<std::string, ControlKind> kinds = {
      {"Frame1", ControlKind::Frame},
      {"Frame2", ControlKind::Frame},
      {"Frame3", ControlKind::Frame},
      {"SkinLabel1", ControlKind::SkinLabel},
      {"SkinLabel2", ControlKind::SkinLabel},
      {"Command1", ControlKind::CommandButton},
      {"Command2", ControlKind::CommandButton},
      {"Command3", ControlKind::CommandButton},
      {"Command5", ControlKind::CommandButton},
      {"Skin1", ControlKind::Skin},
      {"Skin2", ControlKind::Skin},
      {"MM", ControlKind::MultimediaControl},
      {"MMControl1", ControlKind::MultimediaControl},
      {"Image1", ControlKind::Image},
  };

  for (const editions::Edition* e : editions::all_editions()) {
    SCOPED_TRACE(name(*e));
    const FormDef form = mainWindowDefinition(*e);
    Order order;
    for (const ControlDef& c : form.controls) {
      order.push_back(c.name.toStdString() + "@" + c.container.toStdString());
      EXPECT_EQ(c.kind, kinds.at(c.name.toStdString())) << c.name.toStdString();
    }
    EXPECT_EQ(order, expected.contains(name(*e)) ? expected.at(name(*e)) : oneSkin);
  }
}

TEST(MainWindowDefinition, AppliedSkinHoldsTheCommonSkin) {
  const std::set<std::string> twoSkins = {"Orvanta", "Belquane", "Castrevo"};
  for (const editions::Edition* e : editions::all_editions()) {
    SCOPED_TRACE(name(*e));
    const FormDef form = mainWindowDefinition(*e);
    const bool two = twoSkins.contains(name(*e));
    EXPECT_EQ(appliedSkinName(*e), two ? "Skin2" : "Skin1");
    EXPECT_EQ(find(form, appliedSkinName(*e).toLatin1().constData()).resource, ":/skin/common.qss");
    EXPECT_EQ(find(form, "Skin1").resource, two ? ":/skin/small.qss" : ":/skin/common.qss");
    EXPECT_EQ(box(find(form, "Skin1").geometry), (Box{0, 0, 0, 0}));
  }
}

TEST(MainWindowDefinition, TextsFontsPointersAndTips) {
  struct Expected {
    const char* control;
    std::u16string_view text;
    std::u16string_view tip;
    const char* font;  // nullptr: none stored
    double points;     // 0: per edition
    int weight;
    MousePointer pointer;
  };
  const Expected expected[] = {
      {"Command1", kStartCaption, kStartTip, "Simplified Arabic", 12, 700, MousePointer::Default},
      {"Command2", kExitCaption, kExitTip, "Simplified Arabic", 12, 700, MousePointer::NoDrop},
      {"Command3", kPauseCaption, kPauseTip, "Simplified Arabic", 12, 700, MousePointer::Default},
      {"Command5", kAboutCaption, kAboutTip, "Simplified Arabic", 12, 700, MousePointer::Help},
      {"SkinLabel1", kHeading, {}, "Simplified Arabic", 11.25, 700, MousePointer::Default},
      {"SkinLabel2", kVerseInitial, {}, "DecoType Thuluth", 0, 400, MousePointer::Default},
      {"MMControl1", {}, kStripTip, nullptr, 0, 0, MousePointer::Default},
      {"MM", {}, {}, nullptr, 0, 0, MousePointer::Default},
      {"Frame1", {}, {}, nullptr, 0, 0, MousePointer::Default},
      {"Frame2", {}, {}, nullptr, 0, 0, MousePointer::Default},
      {"Frame3", {}, {}, nullptr, 0, 0, MousePointer::Default},
      {"Image1", {}, {}, nullptr, 0, 0, MousePointer::Default},
  };
  for (const FormDef& form : allDefinitions()) {
    SCOPED_TRACE(form.caption.toStdString());
    for (const Expected& x : expected) {
      SCOPED_TRACE(x.control);
      const ControlDef& c = find(form, x.control);
      EXPECT_EQ(c.text, toQString(x.text));
      EXPECT_EQ(c.toolTip, toQString(x.tip));
      EXPECT_EQ(c.pointer, x.pointer);
      ASSERT_EQ(c.font.has_value(), x.font != nullptr);
      if (!c.font) continue;
      EXPECT_EQ(c.font->name, x.font);
      if (x.points != 0) {
        EXPECT_EQ(c.font->points, x.points);
      }
      EXPECT_EQ(c.font->weight, x.weight);
    }
    for (const char* labelName : {"SkinLabel1", "SkinLabel2"}) {
      const platform::SkinLabelSettings& s = find(form, labelName).label;
      EXPECT_EQ(s.leading, 0xFFFFFFFFu) << labelName;
      EXPECT_EQ(s.afterFont, 1) << labelName;
      EXPECT_EQ(s.trailing, 1) << labelName;
    }
    EXPECT_EQ(find(form, "MM").updateIntervalMs, 1000);
    EXPECT_EQ(find(form, "MMControl1").updateIntervalMs, 1000);
  }
}

// How the boxes stand towards each other: what a wrong number anywhere in a row would break.
TEST(MainWindowDefinition, BoxesFitTogether) {
  for (const FormDef& form : allDefinitions()) {
    SCOPED_TRACE(form.caption.toStdString());
    std::set<QString> seen = {form.name};
    std::set<int> tabIndices;
    for (const ControlDef& c : form.controls) {
      EXPECT_TRUE(seen.contains(c.container)) << c.name.toStdString() << " comes before its container";
      EXPECT_TRUE(seen.insert(c.name).second) << c.name.toStdString() << " stored twice";
      for (int v : box(c.geometry)) EXPECT_EQ(v % platform::kTwipsPerPixel, 0) << c.name.toStdString();
      if (c.tabIndex) {
        EXPECT_TRUE(tabIndices.insert(*c.tabIndex).second) << "tab index " << *c.tabIndex;
      }
    }
    EXPECT_EQ(tabIndices, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    const ControlDef& heading = find(form, "Frame3");
    const ControlDef& verse = find(form, "Frame1");
    const ControlDef& buttons = find(form, "Frame2");
    const ControlDef& strip = find(form, "MMControl1");
    EXPECT_EQ(bottom(heading) - verse.geometry.top, 15);
    EXPECT_EQ(bottom(verse) - buttons.geometry.top, 15);
    EXPECT_EQ(strip.geometry.top - bottom(buttons), 105);
    EXPECT_LE(bottom(strip), form.clientHeight);
    for (const ControlDef* c : {&heading, &verse, &buttons, &strip}) EXPECT_LE(right(*c), form.clientWidth);

    // The frame clips MM away whole.
    EXPECT_GE(find(form, "MM").geometry.top, verse.geometry.height);

    // The verse label lies wholly inside the drag area, and the drag area inside its frame.
    const ControlDef& label = find(form, "SkinLabel2");
    const ControlDef& drag = find(form, "Image1");
    EXPECT_GE(label.geometry.left, drag.geometry.left);
    EXPECT_GE(label.geometry.top, drag.geometry.top);
    EXPECT_LE(right(label), right(drag));
    EXPECT_LE(bottom(label), bottom(drag));
    EXPECT_LE(right(drag), verse.geometry.width);
    EXPECT_LE(bottom(drag), verse.geometry.height);

    // Left to right: exit, about, pause, start, with equal gaps and equal margins on both sides.
    const ControlDef* row[] = {&find(form, "Command2"), &find(form, "Command5"), &find(form, "Command3"),
                               &find(form, "Command1")};
    const int margin = row[0]->geometry.left;
    const int gap = row[1]->geometry.left - right(*row[0]);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(row[i]->geometry.left - right(*row[i - 1]), gap);
    EXPECT_EQ(buttons.geometry.width - right(*row[3]), margin);
    const bool narrow = form.caption == "Dulmerin";
    EXPECT_EQ(margin, narrow ? 120 : 240);
    EXPECT_EQ(gap, narrow ? 105 : 225);

    // The heading is centred in its frame but in two editions, where it sits 60 twips left of centre.
    const ControlDef& title = find(form, "SkinLabel1");
    const int leftOfCentre = ((heading.geometry.width - right(title)) - title.geometry.left) / 2;
    EXPECT_EQ(leftOfCentre, form.caption == "Castrevo" || form.caption == "Kelmastro" ? 60 : 0);
  }
}

}  // namespace
}  // namespace recitation
