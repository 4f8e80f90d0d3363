// The twelve edition records. A program links only its own record; tests may reach all twelve.
#pragma once

#include <array>

#include "editions/edition.h"
#include "editions/records/formulae.h"

namespace editions {

extern const Edition kOrvanta;
extern const Edition kBelquane;
extern const Edition kCastrevo;
extern const Edition kDulmerin;
extern const Edition kEsparvo;
extern const Edition kFandrele;
extern const Edition kGorsimel;
extern const Edition kHesquarn;
extern const Edition kIvlandor;
extern const Edition kJortavel;
extern const Edition kKelmastro;
extern const Edition kLunquaire;

// All twelve, in the order of their layouts (links every record).
std::array<const Edition*, kLayoutCount> all_editions();

}  // namespace editions
