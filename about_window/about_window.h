// The single about window of a program.
#pragma once

#include <QPointer>

#include "editions/edition.h"
#include "platform/form.h"

namespace about {

class AboutWindow {
 public:
  AboutWindow(const editions::Edition& edition, platform::FormsRuntime& runtime, platform::Shell& shell);

  // Shows the about window, modeless and without an owner. The first press, and the first after the window
  // was closed, loads it anew: built from its definition, skinned by its Load handler, centred on the screen.
  void show();

  // The window while it is loaded, else nullptr.
  platform::Form* form() const;

 private:
  const editions::Edition& edition_;
  platform::FormsRuntime& runtime_;
  platform::Shell& shell_;
  QPointer<platform::Form> form_;  // cleared when the closed window deletes itself
};

}  // namespace about
