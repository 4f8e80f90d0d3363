#include "recitation_window/program.h"

#include <QApplication>
#include <QIcon>

#include "about_window/about_window.h"
#include "platform/controls.h"
#include "platform/display_platform.h"
#include "platform/fonts.h"
#include "platform/form.h"
#include "platform/message_box.h"
#include "platform/sound_identity.h"
#include "recitation_window/main_window.h"

namespace recitation {

int runProgram(int argc, char** argv, const editions::Edition& edition) {
  platform::chooseDisplayPlatform();
  platform::nameProgramSound(QString::fromUtf8(edition.name));
  QApplication app(argc, argv);
  platform::installStandardTranslations(app);
  QApplication::setApplicationName(QString::fromUtf8(edition.name));
  QApplication::setApplicationVersion(QStringLiteral("1.00"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/picture/program.png")));
  platform::installFontSubstitutes();

  platform::FormsRuntime runtime;
  platform::DesktopShell shell;
  about::AboutWindow aboutWindow(edition, runtime, shell);
  runtime.setMainWindow(openMainWindow(edition, runtime, [&aboutWindow] { aboutWindow.show(); }));
  return QApplication::exec();
}

}  // namespace recitation
