// What the windows' handlers use of the platform. Each piece stands behind a small interface so the handlers
// can be exercised with fakes; the real implementations are Form, MciControl, Skin, SkinLabel and
// DesktopShell.
#pragma once

#include <QString>

#include <cstdint>
#include <stdexcept>

namespace platform {

// Raised when a control rejects a call; the runtime reports it as an unhandled error.
class ControlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A top-level window as the handlers see it. Positions are the window's outer left and top on the screen, in
// twips.
class Window {
 public:
  virtual ~Window() = default;
  virtual std::int32_t handle() = 0;
  virtual float left() const = 0;
  virtual void setLeft(float twips) = 0;
  virtual float top() const = 0;
  virtual void setTop(float twips) = 0;
};

// The multimedia control: properties written as strings, the position read in milliseconds. Its status event
// reaches the window as MciControl's statusUpdate signal.
class Multimedia {
 public:
  virtual ~Multimedia() = default;
  virtual void setDeviceType(const QString& type) = 0;
  virtual void setFileName(const QString& path) = 0;
  virtual void setCommand(const QString& command) = 0;  // case-insensitive; throws ControlError if unknown
  virtual std::int64_t position() const = 0;            // milliseconds
};

// A skin control: applies its skin to the window with the given handle.
class SkinApplier {
 public:
  virtual ~SkinApplier() = default;
  virtual void apply(std::int32_t windowHandle) = 0;  // throws ControlError if no such window
};

// A control whose default member is a text, such as a skinned label.
class TextControl {
 public:
  virtual ~TextControl() = default;
  virtual void setText(const QString& text) = 0;
};

// The forms runtime's services to handlers.
class Runtime {
 public:
  virtual ~Runtime() = default;
  // The folder that holds the running program, as the system reports it.
  virtual QString programFolder() const = 0;
  // A modal message box with one OK button and no icon; returns when it is closed.
  virtual void messageBox(const QString& prompt, const QString& title) = 0;
  // Ends the program at once: every window closes and the process exits with status 0.
  virtual void endProgram() = 0;
};

// Opens a document or web address with the user's default program; the result is ignored.
class Shell {
 public:
  virtual ~Shell() = default;
  virtual void execute(const QString& operation, const QString& address) = 0;
};

}  // namespace platform
