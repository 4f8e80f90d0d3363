#include "editions/records.h"

namespace editions {

std::array<const Edition*, kLayoutCount> all_editions() {
  return {&kOrvanta,  &kBelquane, &kCastrevo, &kDulmerin, &kEsparvo,   &kFandrele,
          &kGorsimel, &kHesquarn, &kIvlandor, &kJortavel, &kKelmastro, &kLunquaire};
}

}  // namespace editions
