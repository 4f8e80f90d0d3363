#include "about_window/definition.h"

#include <QStringView>

#include "about_window/layout_table.h"
#include "about_window/texts.h"

namespace about {
namespace {

using platform::ControlDef;
using platform::ControlKind;

const QString kWindow = QStringLiteral("Form2");
const QString kFrame = QStringLiteral("Frame2");

// Line n of the eight in the frame, counted from the top; the tab indices run from 9 on the top line down to
// 2 on the bottom one. Only the program's name, line 1, is centred.
ControlDef line(int n, platform::TwipsRect geometry, QStringView content) {
  ControlDef c;
  c.name = QStringLiteral("SkinLabel%1").arg(n);
  c.kind = ControlKind::SkinLabel;
  c.container = kFrame;
  c.geometry = geometry;
  c.tabIndex = 10 - n;
  c.text = content.toString();
  c.font = platform::FontDef{QStringLiteral("MS Sans Serif"), 8.25, 400};
  c.label.afterFont = n == 1 ? 1 : 0;
  return c;
}

}  // namespace

platform::FormDef aboutWindowDefinition(const editions::Edition& edition) {
  const AboutLayout& row = aboutLayout(edition.layout);
  const QString picture = QStringLiteral(":/picture/program.png");

  platform::FormDef form;
  form.name = kWindow;
  form.caption = QStringView(kCaption).toString();
  form.clientWidth = row.clientWidth;
  form.clientHeight = row.clientHeight;
  form.icon = picture;
  form.minimizeButton = false;
  form.maximizeButton = false;

  ControlDef frame;
  frame.name = kFrame;
  frame.kind = ControlKind::Frame;
  frame.container = kWindow;
  frame.geometry = {1800, 0, 2055, 2415};
  frame.tabIndex = 1;

  ControlDef pictureBox;
  pictureBox.name = QStringLiteral("Pictuer1");
  pictureBox.kind = ControlKind::PictureBox;
  pictureBox.container = kWindow;
  pictureBox.geometry = {120, 120, 1575, 2295};
  pictureBox.tabIndex = 0;
  pictureBox.toolTip = QStringView(kPictureTip).toString();
  pictureBox.pointer = platform::MousePointer::Help;
  pictureBox.resource = picture;

  ControlDef skin;
  skin.name = QStringLiteral("Skin1");
  skin.kind = ControlKind::Skin;
  skin.container = kWindow;
  skin.resource = QStringLiteral(":/skin/common.qss");

  const QString name = QString::fromUtf8(edition.name);
  form.controls = {
      frame,
      line(8, {120, 2160, 1815, 255}, kMailAddress),
      line(7, {120, 1920, 1815, 255}, kLine7),
      line(6, {120, 1560, 1815, 255}, kLine6),
      line(5, {240, 1320, 1695, 255}, kLine5),
      line(4, {480, 1080, 1215, 255}, kTown),
      line(3, {360, 840, 1575, 255}, kLine3),
      line(2, {600, 600, 975, 255}, kLine2),
      line(1, row.programLine, name),
      pictureBox,
      skin,
  };
  return form;
}

}  // namespace about
