// The about window's two handlers: its skin at Load, and the maker's web page from its picture.
#pragma once

#include <QString>

#include "platform/interfaces.h"

namespace about {

class AboutWindowHandlers {
 public:
  AboutWindowHandlers(platform::Window& window, platform::SkinApplier& skin, platform::Shell& shell,
                      QString webAddress);

  void load();            // Form2 Load: applies the skin
  void pictureClicked();  // Pictuer1 Click: hands the web address to the shell; the result is ignored

 private:
  platform::Window& window_;
  platform::SkinApplier& skin_;
  platform::Shell& shell_;
  QString webAddress_;
};

}  // namespace about
