// SPDX-License-Identifier: GPL-3.0-or-later
// The exercise history as the harnesses give it to a program: none, in memory, a new file,
// a file that cannot be written, a file of garbage, or a file whose rows hold any values a
// damaged file, a hand with an SQLite tool or a newer program may leave.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <memory>
#include <string>

#include "history/calendar.h"
#include "history/store.h"

namespace fuzz {

// A local time of the clock the store and its windows go by.
history::LocalTime FuzzNow(FuzzedDataProvider& data);

// Writes a history file at `path` (a fresh one: what was there goes): tables at the current
// version or another, rows of chosen values of any type (times mostly in the weeks before
// `now`), possibly with bytes overwritten.
void WriteFuzzHistoryFile(FuzzedDataProvider& data, const std::string& path, const history::LocalTime& now);

// A fresh history for one run, in a fresh folder below the scratch folder; null for a
// program without a history.
std::unique_ptr<history::HistoryStore> FuzzHistory(FuzzedDataProvider& data);

}  // namespace fuzz
