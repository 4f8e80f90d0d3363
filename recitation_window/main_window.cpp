#include "recitation_window/main_window.h"

#include <QPushButton>

#include <memory>

#include "platform/controls.h"
#include "platform/mci_control.h"
#include "platform/skin.h"
#include "recitation_window/definition.h"
#include "recitation_window/handlers.h"

namespace recitation {

platform::Form* openMainWindow(const editions::Edition& edition, platform::FormsRuntime& runtime,
                               std::function<void()> showAbout) {
  platform::Form* opened = nullptr;
  runtime.run([&] {
    auto form = std::make_unique<platform::Form>(mainWindowDefinition(edition));
    form->setAttribute(Qt::WA_DeleteOnClose);

    auto& player = form->require<platform::MciControl>("MMControl1");
    auto& verseLabel = form->require<platform::SkinLabel>("SkinLabel2");
    // The verse label lies over the drag area; the pointer reaches the area through it.
    verseLabel.setAttribute(Qt::WA_TransparentForMouseEvents);
    auto& skin = form->require<platform::Skin>(appliedSkinName(edition));
    auto* holder = new platform::Attached<MainWindowHandlers>(
        form.get(), edition, MainWindowParts{*form, player, skin, verseLabel, runtime, std::move(showAbout)});
    MainWindowHandlers* h = &holder->value;

    auto onClick = [&](const char* button, void (MainWindowHandlers::*handler)()) {
      QObject::connect(&form->require<QPushButton>(button), &QPushButton::clicked, holder,
                       [&runtime, h, handler] { runtime.run([h, handler] { (h->*handler)(); }); });
    };
    onClick("Command1", &MainWindowHandlers::startClicked);
    onClick("Command3", &MainWindowHandlers::pauseClicked);
    onClick("Command5", &MainWindowHandlers::aboutClicked);
    onClick("Command2", &MainWindowHandlers::exitClicked);
    QObject::connect(&form->require<platform::ImageArea>("Image1"), &platform::ImageArea::mouseMoved, holder,
                     [&runtime, h](short button, short shift, float x, float y) {
                       runtime.run([=] { h->dragAreaMouseMove(button, shift, x, y); });
                     });
    QObject::connect(&player, &platform::MciControl::statusUpdate, holder,
                     [&runtime, h] { runtime.run([h] { h->statusUpdate(); }); });

    h->load();
    form->showCentred();
    opened = form.release();
  });
  return opened;
}

}  // namespace recitation
