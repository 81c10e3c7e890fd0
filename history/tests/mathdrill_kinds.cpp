// SPDX-License-Identifier: GPL-3.0-or-later
// The history's tests, demo and benchmarks run on the kinds mathdrill hands the history at
// start-up, so that their rows carry the labels a pupil sees.
#include "history/kinds.h"
#include "mathdrill/kinds/drill_kinds.h"

namespace {

[[maybe_unused]] const bool kKindsHanded = (history::SetKinds(drill::HistoryKinds()), true);

}  // namespace
