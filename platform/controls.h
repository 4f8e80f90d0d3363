// The simple controls of the forms runtime: the command button, the image area and the picture box.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "platform/interfaces.h"

namespace platform {

// A push button that Return and Enter press while it has the focus, as Space does; it is never a default
// button, so with no button focused the keys press nothing.
class CommandButton : public QPushButton {
  Q_OBJECT

 public:
  explicit CommandButton(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(class QKeyEvent* event) override;
};

// An empty, transparent area that reports every mouse move over it, with or without a button held. Where a
// window cannot place itself (Wayland), the moves it reports cannot move the window either; there a press of
// the left button alone hands the window to the compositor's own interactive move until the button is
// released.
class ImageArea : public QWidget {
  Q_OBJECT

 public:
  explicit ImageArea(QWidget* parent = nullptr);

 signals:
  // button: 1 left, 2 right, 4 middle, summed; shift: 1 Shift, 2 Ctrl, 4 Alt, summed; x and y in twips from
  // the area's top-left corner where the window stands now, however many moves are still queued.
  void mouseMoved(short button, short shift, float x, float y);

 protected:
  void mouseMoveEvent(class QMouseEvent* event) override;
  void mousePressEvent(class QMouseEvent* event) override;
};

// A picture at its own size from the top-left corner, inside a border; reports clicks: a left click on it,
// or, while it has the keyboard focus, Space, Return or Enter. A screen reader meets it as a link, by its
// accessible name, with a press action that clicks it.
class PictureBox : public QLabel {
  Q_OBJECT

 public:
  explicit PictureBox(const QString& pictureResource, QWidget* parent = nullptr);

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(class QMouseEvent* event) override;
  void keyPressEvent(class QKeyEvent* event) override;
};

// Opens addresses with the user's default browser (QDesktopServices), which does not inherit the program's
// names on the sound server; the result is ignored.
class DesktopShell : public Shell {
 public:
  void execute(const QString& operation, const QString& address) override;
};

}  // namespace platform
