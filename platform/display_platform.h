// Which of Qt's display platforms the programs run on, and what that platform lets a window do.
#pragma once

#include <QByteArray>

class QProcessEnvironment;

namespace platform {

// The Qt platform to ask for in this environment, or empty to leave the choice to Qt. A window can place
// itself on X11 but not on Wayland, where only the compositor places windows; so where a Wayland desktop also
// offers X11 (XWayland), "xcb;wayland": X11 first, and Wayland should the X server named in DISPLAY be gone
// (a DISPLAY left over from an earlier session); where only Wayland is there, "wayland". A platform that the
// user chose (QT_QPA_PLATFORM) stays; so does Qt's own choice on a desktop without Wayland.
QByteArray preferredDisplayPlatform(const QProcessEnvironment& environment);

// Asks Qt for the preferred platform of this process's environment. Call before the application object is
// made; a -platform argument on the command line still wins.
void chooseDisplayPlatform();

// Whether a window can place itself on the platform in use (false on Wayland). Needs the application object.
bool windowsPlaceThemselves();

}  // namespace platform
