// The about window's definition as data, for all twelve editions.
#include <gtest/gtest.h>

#include <QChar>
#include <QString>
#include <QStringView>
#include <QUrl>

#include <array>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "about_window/definition.h"
#include "about_window/texts.h"
#include "editions/records.h"

namespace about {
namespace {

using platform::ControlDef;
using platform::ControlKind;
using platform::FormDef;

using Box = std::array<int, 4>;  // left, top, width, height
Box box(const platform::TwipsRect& r) { return {r.left, r.top, r.width, r.height}; }

using platform::toQString;
std::string name(const editions::Edition& e) { return std::string(e.name); }

const ControlDef& find(const FormDef& form, const char* name) {
  return platform::findControl(form, QString::fromLatin1(name));
}

TEST(AboutWindowDefinition, WindowOfEveryEdition) {
  for (const editions::Edition* e : editions::all_editions()) {
    SCOPED_TRACE(name(*e));
    const bool fandrele = e == &editions::kFandrele;
    const FormDef form = aboutWindowDefinition(*e);
    EXPECT_EQ(form.name, "Form2");
    EXPECT_EQ(form.caption, toQString(kCaption));
    EXPECT_EQ((std::array{form.clientWidth, form.clientHeight}), (std::array{fandrele ? 3945 : 3930, 2520}));
    EXPECT_EQ(form.icon, ":/picture/program.png");
    EXPECT_FALSE(form.minimizeButton);
    EXPECT_FALSE(form.maximizeButton);

    struct Expected {
      const char* control;
      ControlKind kind;
      const char* container;
      Box geometry;
      std::optional<int> tabIndex;
      QString text;
    };
    const std::vector<Expected> expected = {
        {"Frame2", ControlKind::Frame, "Form2", {1800, 0, 2055, 2415}, 1, {}},
        {"SkinLabel8", ControlKind::SkinLabel, "Frame2", {120, 2160, 1815, 255}, 2, toQString(kMailAddress)},
        {"SkinLabel7", ControlKind::SkinLabel, "Frame2", {120, 1920, 1815, 255}, 3, toQString(kLine7)},
        {"SkinLabel6", ControlKind::SkinLabel, "Frame2", {120, 1560, 1815, 255}, 4, toQString(kLine6)},
        {"SkinLabel5", ControlKind::SkinLabel, "Frame2", {240, 1320, 1695, 255}, 5, toQString(kLine5)},
        {"SkinLabel4", ControlKind::SkinLabel, "Frame2", {480, 1080, 1215, 255}, 6, toQString(kTown)},
        {"SkinLabel3", ControlKind::SkinLabel, "Frame2", {360, 840, 1575, 255}, 7, toQString(kLine3)},
        {"SkinLabel2", ControlKind::SkinLabel, "Frame2", {600, 600, 975, 255}, 8, toQString(kLine2)},
        {"SkinLabel1", ControlKind::SkinLabel, "Frame2",
         fandrele ? Box{0, 240, 1935, 255} : Box{120, 240, 1815, 255}, 9, QString::fromStdString(name(*e))},
        {"Pictuer1", ControlKind::PictureBox, "Form2", {120, 120, 1575, 2295}, 0, {}},
        {"Skin1", ControlKind::Skin, "Form2", {0, 0, 0, 0}, std::nullopt, {}},
    };
    ASSERT_EQ(form.controls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const Expected& x = expected[i];
      const ControlDef& c = form.controls[i];
      SCOPED_TRACE(x.control);
      EXPECT_EQ(c.name, x.control);
      EXPECT_EQ(c.kind, x.kind);
      EXPECT_EQ(c.container, x.container);
      EXPECT_EQ(box(c.geometry), x.geometry);
      EXPECT_EQ(c.tabIndex, x.tabIndex);
      EXPECT_EQ(c.text, x.text);
      if (c.kind == ControlKind::SkinLabel) {
        ASSERT_TRUE(c.font.has_value());
        EXPECT_EQ(c.font->name, "MS Sans Serif");
        EXPECT_EQ(c.font->points, 8.25);
        EXPECT_EQ(c.font->weight, 400);
        EXPECT_EQ(c.label.leading, 0xFFFFFFFFu);
        EXPECT_EQ(c.label.afterFont, c.name == "SkinLabel1" ? 1 : 0);
        EXPECT_EQ(c.label.trailing, 1);
        EXPECT_TRUE(c.toolTip.isEmpty());
      } else {
        EXPECT_FALSE(c.font.has_value());
      }
    }

    const ControlDef& picture = find(form, "Pictuer1");
    EXPECT_EQ(picture.resource, ":/picture/program.png");
    EXPECT_EQ(picture.toolTip, toQString(kPictureTip));
    EXPECT_EQ(picture.pointer, platform::MousePointer::Help);
    EXPECT_EQ(find(form, "Skin1").resource, ":/skin/common.qss");
  }
}

// The eight lines stay inside the frame, top to bottom in their order, and the picture beside the frame.
TEST(AboutWindowDefinition, BoxesFitTogether) {
  for (const editions::Edition* e : editions::all_editions()) {
    SCOPED_TRACE(name(*e));
    const FormDef form = aboutWindowDefinition(*e);
    const ControlDef& frame = find(form, "Frame2");
    EXPECT_LE(frame.geometry.left + frame.geometry.width, form.clientWidth);
    EXPECT_LE(frame.geometry.top + frame.geometry.height, form.clientHeight);
    const ControlDef& picture = find(form, "Pictuer1");
    EXPECT_LE(picture.geometry.left + picture.geometry.width, frame.geometry.left);
    EXPECT_LE(picture.geometry.top + picture.geometry.height, form.clientHeight);

    int lastTop = -1;
    int lastBottom = 0;
    for (int n = 1; n <= 8; ++n) {
      const ControlDef& line = find(form, ("SkinLabel" + std::to_string(n)).c_str());
      SCOPED_TRACE(n);
      EXPECT_GE(line.geometry.left, 0);
      EXPECT_LE(line.geometry.left + line.geometry.width, frame.geometry.width);
      EXPECT_GT(line.geometry.top, lastTop);  // neighbouring lines may share their edge pixel
      lastTop = line.geometry.top;
      lastBottom = line.geometry.top + line.geometry.height;
    }
    EXPECT_LE(lastBottom, frame.geometry.height);
    for (const ControlDef& c : form.controls) {
      for (int v : box(c.geometry)) EXPECT_EQ(v % platform::kTwipsPerPixel, 0) << c.name.toStdString();
    }
  }
}

// Our own contact details: a town in Arabic script of the form "town - country", and a mail address on the
// web page's own domain.
TEST(AboutWindowDefinition, ContactDetailsHoldTogether) {
  const QString town = toQString(kTown);
  const QStringList parts = town.split(QStringLiteral(" - "));
  ASSERT_EQ(parts.size(), 2) << town.toStdString();
  for (const QString& part : parts) {
    ASSERT_FALSE(part.isEmpty());
    for (QChar ch : part) {
      EXPECT_TRUE(ch.script() == QChar::Script_Arabic || ch.isSpace()) << town.toStdString();
    }
  }

  const QUrl web(toQString(kWebAddress), QUrl::StrictMode);
  ASSERT_TRUE(web.isValid());
  EXPECT_EQ(web.scheme(), "http");
  EXPECT_EQ(web.path(), "/");
  EXPECT_TRUE(web.query().isEmpty() && web.fragment().isEmpty());

  const QString mail = toQString(kMailAddress);
  const qsizetype at = mail.indexOf(u'@');
  ASSERT_GT(at, 0);
  const QString domain = mail.mid(at + 1);
  EXPECT_TRUE(web.host() == domain || web.host().endsWith(u'.' + domain)) << web.host().toStdString();
}

}  // namespace
}  // namespace about
