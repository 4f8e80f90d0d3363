// The command button, the image area, the picture box and the desktop shell.
#include "platform/controls.h"

#include "platform/accessible_factory.h"
#include "platform/definitions.h"
#include "platform/display_platform.h"
#include "platform/keys.h"
#include "platform/sound_identity.h"

#include <QAccessibleWidget>
#include <QDesktopServices>
#include <QMouseEvent>
#include <QPixmap>
#include <QUrl>
#include <QWindow>

namespace platform {

namespace {

short buttonState(Qt::MouseButtons buttons) {
  short state = 0;
  if (buttons & Qt::LeftButton) state |= 1;
  if (buttons & Qt::RightButton) state |= 2;
  if (buttons & Qt::MiddleButton) state |= 4;
  return state;
}

short keyState(Qt::KeyboardModifiers modifiers) {
  short state = 0;
  if (modifiers & Qt::ShiftModifier) state |= 1;
  if (modifiers & Qt::ControlModifier) state |= 2;
  if (modifiers & Qt::AltModifier) state |= 4;
  return state;
}

// The picture box's border: a sunken panel two pixels deep.
constexpr int kPictureBorderWidth = 2;

// The picture box as a screen reader sees it: what it does is opening something, so it is a link that can be
// pressed.
class PictureAccessible : public QAccessibleWidget {
 public:
  explicit PictureAccessible(PictureBox* box) : QAccessibleWidget(box, QAccessible::Link) {}

  QStringList actionNames() const override {
    return QStringList(pressAction()) + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    if (action != pressAction()) return QAccessibleWidget::doAction(action);
    // Later, so that the screen reader has its answer before whatever the click opens.
    auto* box = static_cast<PictureBox*>(widget());
    QMetaObject::invokeMethod(
        box, [box] { emit box->clicked(); }, Qt::QueuedConnection);
  }

  QStringList keyBindingsForAction(const QString& action) const override {
    if (action == pressAction()) return {QStringLiteral("Space")};
    return QAccessibleWidget::keyBindingsForAction(action);
  }
};

}  // namespace

CommandButton::CommandButton(QWidget* parent) : QPushButton(parent) {
  setAutoDefault(false);
  setDefault(false);
}

void CommandButton::keyPressEvent(QKeyEvent* event) {
  if (!pressOnReturn(*this, *event)) QPushButton::keyPressEvent(event);
}

ImageArea::ImageArea(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(false);
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
}

void ImageArea::mouseMoveEvent(QMouseEvent* event) {
  // The event's own position is relative to where the area stood when the pointer moved. Moves queue up
  // while the window is being moved, so that place may be behind the one that the window's Left and Top
  // already report; measured from the present place instead, each move of a burst adds only its own offset.
  // Both places are whole pixels, and the screen position may come rounded, so the shift is rounded too.
  const QWidget* top = window();
  const QPointF then = event->globalPosition() - event->position();
  const QPoint now = top->geometry().topLeft() + mapTo(top, QPoint());
  const QPointF at = (event->position() + (then - QPointF(now)).toPoint()) * kTwipsPerPixel;
  emit mouseMoved(buttonState(event->buttons()), keyState(event->modifiers()), static_cast<float>(at.x()),
                  static_cast<float>(at.y()));
  event->accept();
}

void ImageArea::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && event->buttons() == Qt::LeftButton && !windowsPlaceThemselves()) {
    if (QWindow* handle = window()->windowHandle()) handle->startSystemMove();
  }
  QWidget::mousePressEvent(event);
}

PictureBox::PictureBox(const QString& pictureResource, QWidget* parent) : QLabel(parent) {
  useAccessibleInterface<PictureBox, PictureAccessible>();
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(kPictureBorderWidth);
  setMargin(0);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setScaledContents(false);
  setFocusPolicy(Qt::StrongFocus);
  const QPixmap picture(pictureResource);
  if (picture.isNull()) {
    qWarning("picture box: cannot read the picture %s", qUtf8Printable(pictureResource));
  }
  setPixmap(picture);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit clicked();
  }
}

void PictureBox::keyPressEvent(QKeyEvent* event) {
  // It takes the focus, so the keys that press a focused button click it too; a held key clicks once.
  if (event->key() != Qt::Key_Space && !isReturnKey(*event)) return QLabel::keyPressEvent(event);
  if (!event->isAutoRepeat()) emit clicked();
  event->accept();
}

void DesktopShell::execute(const QString& operation, const QString& address) {
  if (operation.compare(QLatin1String("open"), Qt::CaseInsensitive) == 0) {
    withoutProgramSoundNames([&address] { QDesktopServices::openUrl(QUrl(address)); });
  }
}

}  // namespace platform
