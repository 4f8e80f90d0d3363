// A whole program: its main window and about window over one edition record.
#pragma once

#include "editions/edition.h"

namespace recitation {

// Runs the program of this edition until its last window closes or it ends itself. The edition record is the
// program's one read-only access point to its data; it lives for the whole run.
int runProgram(int argc, char** argv, const editions::Edition& edition);

}  // namespace recitation
