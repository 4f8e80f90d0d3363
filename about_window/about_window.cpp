#include "about_window/about_window.h"

#include "about_window/definition.h"
#include "about_window/handlers.h"
#include "about_window/texts.h"
#include "platform/controls.h"
#include "platform/skin.h"

namespace about {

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
  auto* holder = new platform::Attached<AboutWindowHandlers>(
      form, *form, form->require<platform::Skin>("Skin1"), shell_, webAddress());
  AboutWindowHandlers* h = &holder->value;
  auto& picture = form->require<platform::PictureBox>("Pictuer1");
  picture.setAccessibleName(platform::toQString(kPictureName));
  QObject::connect(&picture, &platform::PictureBox::clicked, holder,
                   [this, h] { runtime_.run([h] { h->pictureClicked(); }); });
  runtime_.run([h] { h->load(); });
  form->showCentred();
}

}  // namespace about
