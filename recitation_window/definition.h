// The main window, Form1, as data: its own properties and its controls in stored order, for one edition.
#pragma once

#include <QString>

#include "editions/edition.h"
#include "platform/definitions.h"

namespace recitation {

platform::FormDef mainWindowDefinition(const editions::Edition& edition);

// The skin control whose skin the Load handler applies to the window: Skin2 where the window holds two skin
// controls, Skin1 otherwise.
QString appliedSkinName(const editions::Edition& edition);

}  // namespace recitation
