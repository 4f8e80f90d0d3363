// The forms runtime: builds a top-level window from its definition and gives handlers its services.
#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

#include "platform/definitions.h"
#include "platform/interfaces.h"

namespace platform {

// A window built from a FormDef: the client area has the stored size (twips / 15 logical pixels), controls
// are created in stored order inside their containers (a container clips its children), the Tab key follows
// the tab indices among controls that take focus, and nothing is re-laid when the window is resized. The
// title bar offers the buttons the definition asks for; the border stays sizable.
class Form : public QWidget, public Window {
  Q_OBJECT

 public:
  explicit Form(const FormDef& definition, QWidget* parent = nullptr);
  ~Form() override;

  const FormDef& definition() const;

  // The control stored under this name: a QWidget, or a Skin (a QObject). nullptr when there is none.
  QObject* control(const QString& name) const;
  template <class T>
  T* controlAs(const QString& name) const {
    return qobject_cast<T*>(control(name));
  }
  // The control of this name and kind, which the window's handlers rely on; throws ControlError if missing.
  template <class T>
  T& require(const QString& name) const {
    T* c = controlAs<T>(name);
    if (c == nullptr) {
      throw ControlError("window " + objectName().toStdString() + " has no control " + name.toStdString());
    }
    return *c;
  }
  // The controls that take focus, in Tab order.
  QList<QWidget*> tabOrder() const;

  // Shows the window centred on the screen that holds the pointer (or the primary screen). The window stands
  // there from its creation already.
  void showCentred();

  // Window
  std::int32_t handle() override;
  float left() const override;
  void setLeft(float twips) override;
  float top() const override;
  void setTop(float twips) override;

 private:
  // Moves the window so that its frame, as far as it is known yet, is centred on the screen that holds the
  // pointer (or the primary screen).
  void centre();

  struct Private;
  std::unique_ptr<Private> d;
};

// Keeps a value, such as a window's handlers, alive exactly as long as its owner, such as the window.
template <class T>
class Attached : public QObject {
 public:
  template <class... Args>
  explicit Attached(QObject* owner, Args&&... args) : QObject(owner), value(std::forward<Args>(args)...) {}
  T value;
};

// The forms runtime's process-wide services.
class FormsRuntime : public Runtime {
 public:
  // The window that the runtime's messages belong to, the program's main window: while it is open they stand
  // over it, centred on it.
  void setMainWindow(QWidget* window);

  QString programFolder() const override;
  void messageBox(const QString& prompt, const QString& title) override;
  void endProgram() override;

  // Runs one event handler; an exception escaping it is an unhandled error: a message box naming the error,
  // then the program ends with status 1. An error of another handler that runs while the message is open
  // (its box lets events through) is dropped: the program is ending anyway.
  void run(const std::function<void()>& handler);

 protected:
  // Hides every window and ends the process at once with this status; no destructor and no later handler
  // runs. Tests replace it to observe the status.
  virtual void exitProcess(int status);

 private:
  bool reporting_ = false;  // an unhandled error's message is open
  QPointer<QWidget> mainWindow_;
};

}  // namespace platform
