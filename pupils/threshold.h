// SPDX-License-Identifier: GPL-3.0-or-later
// The pupil's threshold: how quickly a right answer must come for a fact to count as fluent
// (mastery.h), one of mastery::kThresholdChoices, chosen per pupil in 学生管理.
#pragma once

#include "common/settings.h"
#include "pupils/pupil_settings.h"

namespace pupils {

// Milliseconds, kept per pupil (kSettingOwners).
inline constexpr const char* kThresholdKey = "答题限时";

// The threshold of the pupil practising, read through the settings the windows are given
// (those of mathdrill::Services): a choice, else the default.
int CurrentThreshold(common::SettingsStore& settings);
// Pupil `id`'s, whoever practises.
int ThresholdOf(const PupilSettingsStore& settings, int id);
void SetThreshold(PupilSettingsStore& settings, int id, int millis);

}  // namespace pupils
