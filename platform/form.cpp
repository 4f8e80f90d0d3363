// The forms runtime: windows built from their definitions, and the process-wide services of the handlers.
#include "platform/form.h"

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QPointer>
#include <QScreen>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/mci_control.h"
#include "platform/message_box.h"
#include "platform/skin.h"

namespace platform {

namespace {

// The opening words of the message that reports an unhandled error.
constexpr std::u16string_view kUnhandledErrorText = u"حدث خطأ غير متوقع:";

int toPixels(int twips) { return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel)); }

QRect toPixels(const TwipsRect& rect) {
  return {toPixels(rect.left), toPixels(rect.top), toPixels(rect.width), toPixels(rect.height)};
}

int positionToPixels(float twips, const char* what) {
  const double pixels = std::round(static_cast<double>(twips) / kTwipsPerPixel);
  if (!std::isfinite(pixels) || pixels < INT_MIN || pixels > INT_MAX) {
    throw ControlError(std::string("window: invalid ") + what + " position " + std::to_string(twips));
  }
  return static_cast<int>(pixels);
}

Qt::WindowFlags flagsFor(const FormDef& definition) {
  // CustomizeWindowHint makes the window manager show only the buttons asked for; the border stays sizable.
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (definition.minimizeButton) flags |= Qt::WindowMinimizeButtonHint;
  if (definition.maximizeButton) flags |= Qt::WindowMaximizeButtonHint;
  return flags;
}

std::optional<Qt::CursorShape> cursorShape(MousePointer pointer) {
  switch (pointer) {
    case MousePointer::Help:
      return Qt::WhatsThisCursor;
    case MousePointer::NoDrop:
      return Qt::ForbiddenCursor;
    case MousePointer::Default:
      break;
  }
  return std::nullopt;
}

bool takesFocus(ControlKind kind) {
  return kind == ControlKind::CommandButton || kind == ControlKind::PictureBox ||
         kind == ControlKind::MultimediaControl;
}

// The widgets that actually receive focus for a control: the control itself, or, for a compound control
// that takes no focus of its own, its focusable descendants in their own order.
QList<QWidget*> focusLeaves(QWidget* control) {
  if (control->focusPolicy() & Qt::TabFocus) return {control};
  QList<QWidget*> leaves;
  for (QWidget* w = control->nextInFocusChain(); w != control; w = w->nextInFocusChain()) {
    if (control->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus)) leaves.append(w);
  }
  return leaves;
}

[[noreturn]] void fail(const FormDef& form, const ControlDef& control, const QString& why) {
  throw ControlError(
      QStringLiteral("window %1, control %2: %3").arg(form.name, control.name, why).toStdString());
}

}  // namespace

struct Form::Private {
  FormDef definition;
  QHash<QString, QPointer<QObject>> controls;
  QList<QPointer<QWidget>> tabOrder;

  QWidget* container(Form* form, const ControlDef& control) const {
    if (control.container.isEmpty() || control.container == definition.name) return form;
    auto* frame = qobject_cast<QFrame*>(controls.value(control.container).data());
    if (frame == nullptr || frame->metaObject() != &QFrame::staticMetaObject) {
      fail(definition, control,
           QStringLiteral("no frame named %1 is stored before it").arg(control.container));
    }
    return frame;
  }

  static QWidget* createWidget(const ControlDef& control, QWidget* container) {
    switch (control.kind) {
      case ControlKind::Frame: {
        auto* frame = new QFrame(container);
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
        frame->setFocusPolicy(Qt::NoFocus);
        return frame;
      }
      case ControlKind::CommandButton: {
        auto* button = new CommandButton(container);
        // Doubled ampersands keep a stored "&" as text instead of making it an access key.
        button->setText(QString(control.text).replace(QLatin1Char('&'), QLatin1String("&&")));
        return button;
      }
      case ControlKind::SkinLabel:
        return new SkinLabel(control.text, control.label, container);
      case ControlKind::MultimediaControl:
        return new MciControl(control.updateIntervalMs, container);
      case ControlKind::Image:
        return new ImageArea(container);
      case ControlKind::PictureBox:
        return new PictureBox(control.resource, container);
      case ControlKind::Skin:
        break;
    }
    return nullptr;
  }
};

Form::Form(const FormDef& definition, QWidget* parent)
    : QWidget(parent, flagsFor(definition)), d(std::make_unique<Private>()) {
  d->definition = definition;
  setObjectName(definition.name);
  // Lets a skin paint the window's background, picture included.
  setAttribute(Qt::WA_StyledBackground);
  setWindowTitle(definition.caption);
  // The windows keep their left-to-right layout on a desktop of any language; only the standard dialogs, such
  // as the message boxes they own, follow the language.
  setLayoutDirection(Qt::LeftToRight);
  if (!definition.icon.isEmpty()) setWindowIcon(QIcon(definition.icon));
  resize(toPixels(definition.clientWidth), toPixels(definition.clientHeight));

  struct Focusable {
    int tabIndex;
    QWidget* widget;
  };
  std::vector<Focusable> focusable;
  for (const ControlDef& control : definition.controls) {
    if (d->controls.contains(control.name)) fail(definition, control, QStringLiteral("the name is taken"));
    QWidget* container = d->container(this, control);
    if (control.kind == ControlKind::Skin) {
      // Not drawn, so it belongs to the window whatever its stored container.
      auto* skin = new Skin(control.resource, this);
      skin->setObjectName(control.name);
      d->controls.insert(control.name, skin);
      continue;
    }
    QWidget* widget = Private::createWidget(control, container);
    if (widget == nullptr) fail(definition, control, QStringLiteral("unknown kind of control"));
    widget->setObjectName(control.name);
    widget->setGeometry(toPixels(control.geometry));
    if (!control.toolTip.isEmpty()) widget->setToolTip(control.toolTip);
    if (control.font) widget->setFont(toQFont(*control.font));
    if (const auto shape = cursorShape(control.pointer)) widget->setCursor(*shape);
    d->controls.insert(control.name, widget);
    if (takesFocus(control.kind)) focusable.push_back({control.tabIndex.value_or(INT_MAX), widget});
  }

  // The Tab key follows the tab indices; controls without one come last, in stored order. The chain is a
  // ring, so the first control is also given the focus that the window starts with.
  std::stable_sort(focusable.begin(), focusable.end(),
                   [](const Focusable& a, const Focusable& b) { return a.tabIndex < b.tabIndex; });
  QWidget* previous = nullptr;
  for (const Focusable& entry : focusable) {
    const QList<QWidget*> leaves = focusLeaves(entry.widget);
    if (leaves.isEmpty()) continue;
    d->tabOrder.append(entry.widget);
    for (QWidget* leaf : leaves) {
      if (previous != nullptr) QWidget::setTabOrder(previous, leaf);
      previous = leaf;
    }
  }
  if (!d->tabOrder.isEmpty()) focusLeaves(d->tabOrder.front()).front()->setFocus(Qt::OtherFocusReason);

  // Centred from the start, before a handler makes the native window by asking for its handle: some window
  // managers (XWayland's, under a Wayland compositor) place a window only where it is created.
  centre();
}

Form::~Form() = default;

const FormDef& Form::definition() const { return d->definition; }

QObject* Form::control(const QString& name) const { return d->controls.value(name).data(); }

QList<QWidget*> Form::tabOrder() const {
  QList<QWidget*> order;
  for (const QPointer<QWidget>& widget : d->tabOrder) {
    if (widget) order.append(widget.data());
  }
  return order;
}

void Form::showCentred() {
  // The window frame is known only once the window is shown; centring again then corrects for it.
  centre();
  show();
  centre();
}

void Form::centre() {
  QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  QRect frame = frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  if (frame.topLeft() != pos()) move(frame.topLeft());
}

std::int32_t Form::handle() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(winId())); }

float Form::left() const { return static_cast<float>(x() * kTwipsPerPixel); }

void Form::setLeft(float twips) { move(positionToPixels(twips, "left"), y()); }

float Form::top() const { return static_cast<float>(y() * kTwipsPerPixel); }

void Form::setTop(float twips) { move(x(), positionToPixels(twips, "top")); }

QString FormsRuntime::programFolder() const { return QCoreApplication::applicationDirPath(); }

void FormsRuntime::messageBox(const QString& prompt, const QString& title) {
  showMessage(mainWindow_, title, prompt);
}

void FormsRuntime::setMainWindow(QWidget* window) { mainWindow_ = window; }

void FormsRuntime::endProgram() { exitProcess(0); }

void FormsRuntime::run(const std::function<void()>& handler) {
  QString error;
  try {
    handler();
    return;
  } catch (const std::exception& e) {
    error = QString::fromUtf8(e.what());
  } catch (...) {
  }
  if (reporting_) return;
  reporting_ = true;
  QString text = QStringView(kUnhandledErrorText).toString();
  if (!error.isEmpty()) text += QLatin1Char('\n') + error;
  messageBox(text, QGuiApplication::applicationDisplayName());
  reporting_ = false;
  exitProcess(1);
}

void FormsRuntime::exitProcess(int status) {
  for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
  // Ending the process without unwinding stops the sound at once: the audio server drops the stream when
  // its connection closes, while an orderly shutdown would first wait for every window and player to be torn
  // down. Only the standard streams need flushing; nothing else is written.
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace platform
