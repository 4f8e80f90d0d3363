#include "platform/message_box.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QShowEvent>
#include <QTranslator>

namespace platform {

namespace {

class OwnedMessageBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  // The box knows its size only here, while it is shown, and before its native window is mapped. A position
  // set by the program is one the window manager keeps (Qt's own placement leaves the choice to it, and
  // guesses the frame without one), so the box stands centred on its owner wherever the desktop would put it.
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    const QWidget* owner = parentWidget();
    if (owner == nullptr || event->spontaneous()) return;
    QRect frame = frameGeometry();
    frame.moveCenter(owner->frameGeometry().center());
    move(frame.topLeft());
  }
};

}  // namespace

void showMessage(QWidget* owner, const QString& title, const QString& text, QMessageBox::Icon icon) {
  OwnedMessageBox box(icon, title, text, QMessageBox::Ok, owner != nullptr ? owner->window() : nullptr);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

void installStandardTranslations(QCoreApplication& application) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  auto* translator = new QTranslator(&application);
  if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

}  // namespace platform
