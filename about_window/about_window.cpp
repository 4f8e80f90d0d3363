#include "about_window/about_window.h"

#include "about_window/definition.h"
#include "about_window/handlers.h"
#include "platform/controls.h"
#include "platform/skin.h"

namespace about {
namespace {

// Keeps the handlers alive exactly as long as the window they act on.
class HandlersHolder : public QObject {
 public:
  HandlersHolder(platform::Form* window, platform::SkinApplier& skin, platform::Shell& shell)
      : QObject(window), handlers(*window, skin, shell, webAddress()) {}
  AboutWindowHandlers handlers;
};

template <class T>
T& controlOf(const platform::Form& form, const QString& name) {
  T* control = form.controlAs<T>(name);
  if (control == nullptr) {
    throw platform::ControlError("the about window has no control " + name.toStdString());
  }
  return *control;
}

}  // namespace

AboutWindow::AboutWindow(const editions::Edition& edition, platform::FormsRuntime& runtime,
                         platform::Shell& shell)
    : edition_(edition), runtime_(runtime), shell_(shell) {}

platform::Form* AboutWindow::form() const { return form_.data(); }

void AboutWindow::show() {
  if (form_ != nullptr) {
    form_->show();
    form_->raise();
    form_->activateWindow();
    return;
  }
  auto* form = new platform::Form(aboutWindowDefinition(edition_));
  form->setAttribute(Qt::WA_DeleteOnClose);
  form_ = form;
  auto* holder = new HandlersHolder(form, controlOf<platform::Skin>(*form, "Skin1"), shell_);
  AboutWindowHandlers* h = &holder->handlers;
  QObject::connect(&controlOf<platform::PictureBox>(*form, "Pictuer1"), &platform::PictureBox::clicked,
                   holder, [this, h] { runtime_.run([h] { h->pictureClicked(); }); });
  runtime_.run([h] { h->load(); });
  form->showCentred();
}

}  // namespace about
