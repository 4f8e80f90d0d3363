#include "about_window/handlers.h"

namespace about {

AboutWindowHandlers::AboutWindowHandlers(platform::Window& window, platform::SkinApplier& skin,
                                         platform::Shell& shell, QString webAddress)
    : window_(window), skin_(skin), shell_(shell), webAddress_(std::move(webAddress)) {}

void AboutWindowHandlers::load() { skin_.apply(window_.handle()); }

void AboutWindowHandlers::pictureClicked() { shell_.execute(QStringLiteral("open"), webAddress_); }

}  // namespace about
