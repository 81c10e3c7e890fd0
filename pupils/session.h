// SPDX-License-Identifier: GPL-3.0-or-later
// Who practises in this run of a program: the pupil chosen, whose settings the windows read
// and write and whose history they record into.
//
// The run starts with the pupil chosen last (the first pupil on an account that has only
// that one). A choice is noted in the pupil list as the last one, so that 24, started
// later, records for the same pupil; an account with one pupil never writes the list.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "pupils/pupil_book.h"
#include "pupils/pupil_settings.h"

namespace pupils {

class PupilSession {
 public:
  // `settings`, when given, follows the pupil chosen.
  explicit PupilSession(PupilBook& book, PupilSettingsStore* settings = nullptr);

  PupilBook& Book() { return book_; }
  const PupilList& List() { return book_.List(); }
  // Two or more pupils: the chooser comes up at start and the name plate shows.
  bool Several() { return List().pupils.size() > 1; }

  int Current() const { return current_; }
  // The settings that follow the pupil chosen; none when the program keeps none per pupil.
  PupilSettingsStore* Settings() const { return settings_; }
  // The pupil practising (the first pupil, when the one chosen has since been deleted).
  Pupil CurrentPupil();
  // The history file of the pupil practising, in `folder`.
  std::string HistoryFile(const std::string& folder) const { return HistoryFileOf(folder, current_); }

  // Makes pupil `id` the one practising, notes the choice for the next start and for 24
  // (when it differs from the note), and tells the listeners. Empty, or why the note could
  // not be written (the choice holds for this run all the same).
  std::string Choose(int id);
  // Called after every choice that changed the pupil, with the new pupil's id.
  void OnChange(std::function<void(int)> listener) { listeners_.push_back(std::move(listener)); }

 private:
  PupilBook& book_;
  PupilSettingsStore* settings_;
  int current_ = kFirstPupil;
  std::vector<std::function<void(int)>> listeners_;
};

}  // namespace pupils
