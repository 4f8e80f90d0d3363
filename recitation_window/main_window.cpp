#include "recitation_window/main_window.h"

#include <QPushButton>

#include "platform/controls.h"
#include "platform/mci_control.h"
#include "platform/skin.h"
#include "recitation_window/definition.h"
#include "recitation_window/handlers.h"

namespace recitation {
namespace {

// Keeps the handlers alive exactly as long as the window they act on.
class HandlersHolder : public QObject {
 public:
  HandlersHolder(QObject* window, const editions::Edition& edition, MainWindowParts parts)
      : QObject(window), handlers(edition, std::move(parts)) {}
  MainWindowHandlers handlers;
};

template <class T>
T& controlOf(const platform::Form& form, const QString& name) {
  T* control = form.controlAs<T>(name);
  if (control == nullptr) {
    throw platform::ControlError("the main window has no control " + name.toStdString());
  }
  return *control;
}

}  // namespace

platform::Form* openMainWindow(const editions::Edition& edition, platform::FormsRuntime& runtime,
                               std::function<void()> showAbout) {
  auto* form = new platform::Form(mainWindowDefinition(edition));
  form->setAttribute(Qt::WA_DeleteOnClose);

  auto& player = controlOf<platform::MciControl>(*form, "MMControl1");
  auto& verseLabel = controlOf<platform::SkinLabel>(*form, "SkinLabel2");
  // The verse label lies over the drag area; the pointer reaches the area through it.
  verseLabel.setAttribute(Qt::WA_TransparentForMouseEvents);
  auto& skin = controlOf<platform::Skin>(*form, appliedSkinName(edition));
  auto* holder = new HandlersHolder(form, edition, {*form, player, skin, verseLabel, runtime, std::move(showAbout)});
  MainWindowHandlers* h = &holder->handlers;

  auto onClick = [&](const char* button, void (MainWindowHandlers::*handler)()) {
    QObject::connect(&controlOf<QPushButton>(*form, button), &QPushButton::clicked, holder,
                     [&runtime, h, handler] { runtime.run([h, handler] { (h->*handler)(); }); });
  };
  onClick("Command1", &MainWindowHandlers::startClicked);
  onClick("Command3", &MainWindowHandlers::pauseClicked);
  onClick("Command5", &MainWindowHandlers::aboutClicked);
  onClick("Command2", &MainWindowHandlers::exitClicked);
  QObject::connect(&controlOf<platform::ImageArea>(*form, "Image1"), &platform::ImageArea::mouseMoved, holder,
                   [&runtime, h](short button, short shift, float x, float y) {
                     runtime.run([=] { h->dragAreaMouseMove(button, shift, x, y); });
                   });
  QObject::connect(&player, &platform::MciControl::statusUpdate, holder,
                   [&runtime, h] { runtime.run([h] { h->statusUpdate(); }); });

  runtime.run([h] { h->load(); });
  form->showCentred();
  return form;
}

}  // namespace recitation
