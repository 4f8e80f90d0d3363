// The standard message boxes of the programs, and the translations that make their buttons speak the user's
// language.
#pragma once

#include <QMessageBox>
#include <QString>

class QCoreApplication;
class QWidget;

namespace platform {

// Shows a message with one OK button, modal to the whole application, and returns once it is closed. The box
// belongs to the window of owner (none when nullptr): the desktop keeps it over that window, and it opens
// centred on it. It has the plain look of the desktop whatever skin its owner wears.
void showMessage(QWidget* owner, const QString& title, const QString& text,
                 QMessageBox::Icon icon = QMessageBox::NoIcon);

// Loads Qt's own translations for the user's language, so that the standard buttons speak it. The
// application's layout direction follows the language, as the standard dialogs do; windows that keep their
// own direction set it themselves. Missing translations leave the buttons in English.
void installStandardTranslations(QCoreApplication& application);

}  // namespace platform
