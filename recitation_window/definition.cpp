#include "recitation_window/definition.h"

#include <QStringView>

#include <optional>
#include <utility>

#include "recitation_window/layout_table.h"
#include "recitation_window/texts.h"

namespace recitation {
namespace {

using platform::ControlDef;
using platform::ControlKind;
using platform::FontDef;
using platform::MousePointer;
using platform::TwipsRect;

constexpr int kRegular = 400;
constexpr int kBold = 700;
constexpr int kUpdateIntervalMs = 1000;

const QString kWindow = QStringLiteral("Form1");
const QString kHeadingFrame = QStringLiteral("Frame3");
const QString kButtonFrame = QStringLiteral("Frame2");
const QString kVerseFrame = QStringLiteral("Frame1");
const QString kCommonSkin = QStringLiteral(":/skin/common.qss");

ControlDef frame(const QString& name, TwipsRect geometry, int tabIndex) {
  return placed(name, ControlKind::Frame, kWindow, geometry, tabIndex);
}

// Skin controls are never drawn and store no box.
ControlDef skin(const QString& name, const QString& container, const QString& resource) {
  ControlDef c = placed(name, ControlKind::Skin, container, {}, std::nullopt);
  c.resource = resource;
  return c;
}

// Both labels of this window are centred.
ControlDef label(const QString& name, const QString& container, TwipsRect geometry, int tabIndex,
                 QStringView content, FontDef font) {
  ControlDef c = placed(name, ControlKind::SkinLabel, container, geometry, tabIndex);
  c.text = content.toString();
  c.font = std::move(font);
  c.label.afterFont = 1;
  return c;
}

// All four buttons stand on one row of the button frame.
ControlDef button(const QString& name, int left, int width, int tabIndex, QStringView caption,
                  QStringView tip, MousePointer pointer = MousePointer::Default) {
  ControlDef c = placed(name, ControlKind::CommandButton, kButtonFrame, {left, 240, width, 495}, tabIndex);
  c.text = caption.toString();
  c.toolTip = tip.toString();
  c.font = FontDef{QStringLiteral("Simplified Arabic"), 12, kBold};
  c.pointer = pointer;
  return c;
}

ControlDef multimedia(const QString& name, const QString& container, TwipsRect geometry, int tabIndex,
                      QStringView tip = {}) {
  ControlDef c = placed(name, ControlKind::MultimediaControl, container, geometry, tabIndex);
  c.toolTip = tip.toString();
  c.updateIntervalMs = kUpdateIntervalMs;
  return c;
}

}  // namespace

platform::FormDef mainWindowDefinition(const editions::Edition& edition) {
  const MainLayout& row = mainLayout(edition.layout);
  const Widths& w = widths(row.width);
  const ControlDef appliedSecondSkin =
      skin(QStringLiteral("Skin2"), row.secondSkin == SkinPlacement::InHeadingFrame ? kHeadingFrame : kWindow,
           kCommonSkin);

  platform::FormDef form;
  form.name = kWindow;
  form.caption = QString::fromUtf8(edition.name);
  form.clientWidth = row.clientWidth;
  form.clientHeight = row.clientHeight;
  form.icon = QStringLiteral(":/picture/program.png");
  form.minimizeButton = true;
  form.maximizeButton = false;

  auto& c = form.controls;
  if (row.secondSkin == SkinPlacement::OnWindow) c.push_back(appliedSecondSkin);
  c.push_back(frame(kHeadingFrame, {120, 0, w.frame, 735}, 7));
  if (row.secondSkin == SkinPlacement::InHeadingFrame) c.push_back(appliedSecondSkin);
  c.push_back(label(QStringLiteral("SkinLabel1"), kHeadingFrame, {360, 240, row.headingWidth, 375}, 8,
                    kHeading, FontDef{QStringLiteral("Simplified Arabic"), 11.25, kBold}));
  c.push_back(frame(kButtonFrame, {120, 3960, w.frame, 855}, 3));
  c.push_back(
      button(QStringLiteral("Command3"), w.pauseLeft, w.button, row.pauseTabIndex, kPauseCaption, kPauseTip));
  c.push_back(button(QStringLiteral("Command5"), w.aboutLeft, w.button, 6, kAboutCaption, kAboutTip,
                     MousePointer::Help));
  c.push_back(button(QStringLiteral("Command1"), w.startLeft, w.button, 5, kStartCaption, kStartTip));
  c.push_back(button(QStringLiteral("Command2"), w.exitLeft, w.button, 4, kExitCaption, kExitTip,
                     MousePointer::NoDrop));
  c.push_back(frame(kVerseFrame, {120, 720, w.frame, 3255}, 0));
  // Where a second skin control is applied, this one holds a smaller skin that nothing applies.
  c.push_back(skin(QStringLiteral("Skin1"), kVerseFrame,
                   row.secondSkin == SkinPlacement::None ? kCommonSkin : QStringLiteral(":/skin/small.qss")));
  c.push_back(label(QStringLiteral("SkinLabel2"), kVerseFrame, row.verse, 1, kVerseInitial,
                    FontDef{QStringLiteral("DecoType Thuluth"), row.versePoints, kRegular}));
  // Lies below the frame's bottom edge, so the frame hides it whole; it keeps its tab index all the same.
  c.push_back(multimedia(QStringLiteral("MM"), kVerseFrame, {1080, 4080, 810, 495}, 2));
  // The drag area: empty and transparent, over most of the verse frame.
  c.push_back(placed(QStringLiteral("Image1"), ControlKind::Image, kVerseFrame, {120, 240, w.dragArea, 2895},
                     std::nullopt));
  c.push_back(multimedia(QStringLiteral("MMControl1"), kWindow, {120, 4920, w.strip, 375}, row.stripTabIndex,
                         kStripTip));
  return form;
}

QString appliedSkinName(const editions::Edition& edition) {
  return mainLayout(edition.layout).secondSkin == SkinPlacement::None ? QStringLiteral("Skin1")
                                                                      : QStringLiteral("Skin2");
}

}  // namespace recitation
