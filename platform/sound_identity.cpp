// The program's names on the sound server, set in the environment that libpulse reads.
#include "platform/sound_identity.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QScopeGuard>

namespace platform {

namespace {

// The names of the desktop entries the programs are installed with: recitation-tutor-<name in lower case>
// for each program, all showing the icon recitation-tutor.
constexpr char kDesktopEntryPrefix[] = "recitation-tutor-";
constexpr char kIconName[] = "recitation-tutor";

// The variables nameProgramSound set, with their values; none that the user had set.
QList<QPair<QByteArray, QByteArray>>& namesSet() {
  static QList<QPair<QByteArray, QByteArray>> names;
  return names;
}

}  // namespace

void nameProgramSound(const QString& programName) {
  // Only the override form replaces application.name, which Qt sets itself when it connects. No media role:
  // the servers key a kept volume by the role before the application's id (PulseAudio's stream-restore,
  // WirePlumber), so a role would give all twelve programs, and every music player, one volume. The stream's
  // own media name stays Qt's: libpulse takes no stream properties from the environment.
  const QList<QPair<QByteArray, QByteArray>> names = {
      {"application.name", programName.toUtf8()},
      {"application.id", kDesktopEntryPrefix + programName.toLower().toUtf8()},
      {"application.icon_name", kIconName},
  };
  for (const auto& [key, value] : names) {
    const QByteArray variable = "PULSE_PROP_OVERRIDE_" + key;
    if (qEnvironmentVariableIsSet(variable.constData())) continue;
    qputenv(variable.constData(), value);
    namesSet().append({variable, value});
  }
}

void withoutProgramSoundNames(const std::function<void()>& start) {
  for (const auto& name : namesSet()) qunsetenv(name.first.constData());
  const auto restore = qScopeGuard([] {
    for (const auto& [variable, value] : namesSet()) qputenv(variable.constData(), value);
  });
  start();
}

}  // namespace platform
