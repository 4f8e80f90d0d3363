// The choice of Qt's display platform.
#include "platform/display_platform.h"

#include <QGuiApplication>
#include <QProcessEnvironment>

namespace platform {

QByteArray preferredDisplayPlatform(const QProcessEnvironment& environment) {
  const auto set = [&environment](const char* name) { return !environment.value(name).isEmpty(); };
  if (set("QT_QPA_PLATFORM")) return {};
  const bool wayland = set("WAYLAND_DISPLAY") ||
                       environment.value("XDG_SESSION_TYPE").compare("wayland", Qt::CaseInsensitive) == 0;
  if (wayland && set("DISPLAY")) return "xcb;wayland";
  if (set("WAYLAND_DISPLAY") && !set("DISPLAY")) return "wayland";
  return {};
}

void chooseDisplayPlatform() {
  const QByteArray platform = preferredDisplayPlatform(QProcessEnvironment::systemEnvironment());
  if (!platform.isEmpty()) qputenv("QT_QPA_PLATFORM", platform);
}

bool windowsPlaceThemselves() {
  return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace platform
