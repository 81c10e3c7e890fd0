// What the windows of mathdrill share inside one running program: the settings store and
// the one random source seeded from the clock.
#pragma once

#include "common/random.h"
#include "common/settings.h"

namespace mathdrill {

struct Services {
  common::SettingsStore& store;
  common::Random& random;
};

}  // namespace mathdrill
