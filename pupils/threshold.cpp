// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupils/threshold.h"

#include "common/numbers.h"
#include "mastery/mastery.h"

namespace pupils {

namespace {

// A value never written gives the default. Otherwise the text is read leniently and
// ThresholdOrDefault maps anything that is not a choice to the default; the tests show "5000" and
// "6 秒" reading as 3000.
int FromKept(const std::optional<std::string>& kept) {
  if (!kept) return mastery::kDefaultThresholdMillis;
  return mastery::ThresholdOrDefault(static_cast<int>(common::LenientNumber(*kept)));
}

}  // namespace

int CurrentThreshold(common::SettingsStore& settings) {
  // Reads through the store the windows use, which answers for whichever pupil is practising.
  return FromKept(settings.Get(common::kCompany, common::kProductName, kThresholdKey));
}

int ThresholdOf(const PupilSettingsStore& settings, int id) { return FromKept(settings.GetOf(id, kThresholdKey)); }

void SetThreshold(PupilSettingsStore& settings, int id, int millis) {
  // The value is normalised before storing, so a non-choice is saved as the default.
  settings.PutOf(id, kThresholdKey, std::to_string(mastery::ThresholdOrDefault(millis)));
}

}  // namespace pupils
