// How the program's sound is named to the desktop's sound server: the name and icon its volume control shows,
// and the id under which the server keeps the volume set there from one start to the next.
#pragma once

#include <QString>

#include <functional>

namespace platform {

// Names the sound of the program called programName (an edition's name) as its desktop entry names the
// program: the application name, the entry's id and the icon the entry shows. Qt's audio layer lets no
// program name its connection to the sound server, so the names go where libpulse reads them whenever a
// connection is made: the environment, for every connection the process makes from now on (Qt connects again
// after losing the server). Call before the first audio output is made. The user's own overrides still win: a
// name set in PULSE_PROP_OVERRIDE_<key> stays, and libpulse applies the list in PULSE_PROP_OVERRIDE last;
// PULSE_PROP and PULSE_PROP_<key> only fill in what a program leaves unnamed, as with any program.
void nameProgramSound(const QString& programName);

// Runs start, which starts another program, with the environment that program should inherit: without the
// names set above, so that its sound is neither listed as this program's nor given this program's volume.
void withoutProgramSoundNames(const std::function<void()>& start);

}  // namespace platform
