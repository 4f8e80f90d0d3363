// The main window of a program: built from its definition and wired to its handlers.
#pragma once

#include <functional>

#include "editions/edition.h"
#include "platform/form.h"

namespace recitation {

// Creates the edition's main window, runs its Load handler and shows it centred, all inside the runtime's
// treatment of unhandled errors: an error on the way is reported like a handler's, and then there is no
// window (nullptr; the runtime has ended the program). The window deletes itself when closed, and its
// multimedia control with it, so nothing plays on behind a closed window.
platform::Form* openMainWindow(const editions::Edition& edition, platform::FormsRuntime& runtime,
                               std::function<void()> showAbout);

}  // namespace recitation
