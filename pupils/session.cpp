// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupils/session.h"

namespace pupils {

PupilSession::PupilSession(PupilBook& book, PupilSettingsStore* settings) : book_(book), settings_(settings) {
  // The list is read here only when its file is there to read; a missing one is the first pupil.
  current_ = book_.List().Last().id;
  if (settings_) settings_->SetPupil(current_);
}

Pupil PupilSession::CurrentPupil() {
  const Pupil* p = List().Find(current_);
  return p ? *p : List().pupils.front();
}

std::string PupilSession::Choose(int id) {
  if (!List().Find(id)) id = kFirstPupil;
  std::string failed;
  if (List().last != id) {
    failed = book_.Update([id](PupilList& list) -> std::string {
      if (list.Find(id)) list.last = id;
      return {};
    });
  }
  const bool changed = id != current_;
  current_ = id;
  if (settings_) settings_->SetPupil(id);
  if (changed) {
    for (auto& listener : listeners_) listener(id);
  }
  return failed;
}

}  // namespace pupils
