// Window definitions as data: a window's own properties, then its controls in stored order.
// Geometry is in twips (15 twips are one logical pixel), relative to the control's container.
#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr int kTwipsPerPixel = 15;

struct TwipsRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Every font is asked for with the Arabic character set; none is italic, underlined or struck out.
struct FontDef {
  QString name;  // as stored; substitutes are registered by installFontSubstitutes()
  double points = 0;
  int weight = 400;  // 400 regular, 700 bold
};

enum class ControlKind {
  Frame,              // QFrame; no caption, takes no focus, clips its children
  CommandButton,      // QPushButton
  SkinLabel,          // platform::SkinLabel
  MultimediaControl,  // platform::MciControl
  Image,              // platform::ImageArea: empty, transparent, reports mouse moves
  PictureBox,         // platform::PictureBox: a picture at its own size, with a border
  Skin,               // platform::Skin: not drawn, applies its skin to a window
};

// Mouse pointers by their stored numbers.
enum class MousePointer {
  Default = 0,
  NoDrop = 12,  // the not-allowed pointer, a slashed circle
  Help = 14,    // an arrow with a question mark
};

// Stored settings of a skinned label besides its text and font.
struct SkinLabelSettings {
  std::uint32_t leading = 0xFFFFFFFF;
  std::int32_t afterFont = 0;  // the text alignment: 0 default, 1 centred
  std::int32_t trailing = 1;
};

struct ControlDef {
  QString name;
  ControlKind kind = ControlKind::Frame;
  QString container;  // the window's name, or a frame's
  TwipsRect geometry;
  std::optional<int> tabIndex;
  QString text;  // caption of a button, text of a label
  QString toolTip;
  std::optional<FontDef> font;
  MousePointer pointer = MousePointer::Default;
  SkinLabelSettings label;   // skinned labels only
  int updateIntervalMs = 0;  // multimedia controls only
  QString resource;          // skin controls: the skin's style sheet; picture boxes: the picture
};

struct FormDef {
  QString name;
  QString caption;
  int clientWidth = 0;  // twips
  int clientHeight = 0;
  QString icon;  // resource path of the window icon
  bool minimizeButton = false;
  bool maximizeButton = false;
  std::vector<ControlDef> controls;  // stored order, which is the order of creation
};

// A fixed text of the program (UTF-16 constant data) as a QString, code unit for code unit.
inline QString toQString(std::u16string_view text) { return QStringView(text).toString(); }

// A control's place: its name, kind, container, box and tab index; the rest as the defaults.
inline ControlDef placed(const QString& name, ControlKind kind, const QString& container, TwipsRect geometry,
                         std::optional<int> tabIndex) {
  ControlDef c;
  c.name = name;
  c.kind = kind;
  c.container = container;
  c.geometry = geometry;
  c.tabIndex = tabIndex;
  return c;
}

// The stored control of this name; throws std::out_of_range when the window has none.
inline const ControlDef& findControl(const FormDef& form, QStringView name) {
  for (const ControlDef& c : form.controls) {
    if (c.name == name) return c;
  }
  throw std::out_of_range("window " + form.name.toStdString() + " has no control " +
                          name.toString().toStdString());
}

}  // namespace platform
