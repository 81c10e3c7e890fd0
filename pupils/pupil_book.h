// SPDX-License-Identifier: GPL-3.0-or-later
// The pupil list on the disk (pupil_list.h), shared by mathdrill and 24, and the files that
// belong to each pupil in the user's data folder.
//
// The list is read once and kept; a change is made under a lock between programs
// (pupils.lock beside the file): the file is read again, the change applied to what it holds
// then, and the list written whole under a temporary name and renamed into place. Two
// programs adding pupils at the same moment both keep theirs.
//
// A damaged list (one that does not read, or far too big) is set aside as
// pupils.txt.damaged-YYYYMMDD-HHMMSS, never deleted, and the account starts again from its
// first pupil; the pupils' histories stay as they are. TakeNotice() says so once.
//
// Each pupil's history is a file of its own: the first pupil keeps history.sqlite, the
// others have history-<id>.sqlite. A deleted pupil's history is set aside as
// history-<id>.sqlite.deleted-YYYYMMDD-HHMMSS, never deleted.
#pragma once

#include <functional>
#include <string>

#include "pupils/pupil_list.h"

namespace pupils {

inline constexpr const char* kLockFileName = "pupils.lock";
inline constexpr const char* kFirstHistoryFileName = "history.sqlite";  // as before there were pupils

// The history file of pupil `id` in `folder`; empty without a folder.
std::string HistoryFileOf(const std::string& folder, int id);

class PupilBook {
 public:
  // The book of the data folder `folder` (made when the list is first written); an empty
  // folder keeps the list in memory only.
  explicit PupilBook(std::string folder) : folder_(std::move(folder)) {}

  // The list, read at the first call (and again after a change).
  const PupilList& List();
  // Reads the file again (another program may have changed it).
  void Reload();

  // A change of the list: gets the list as the file holds it now and changes it, or returns
  // why it refuses (nothing is written then).
  using Change = std::function<std::string(PupilList&)>;
  // Applies `change` under the lock to the list read afresh and writes it whole. Empty when
  // it was written; otherwise why not, in Chinese (the change's refusal, or the write's
  // failure, in which case the list stays as it was).
  std::string Update(const Change& change);

  // Adds a pupil with a new id; the id is 0 when refused (`error` says why).
  int Add(const std::string& name, const std::string& className, const std::string& picture, std::string* error);
  // Deletes pupil `id` (never the first) and sets its history file aside. Empty or why not.
  std::string Delete(int id);

  // What to tell the user about the list once (a damaged list set aside); empty when nothing.
  std::string TakeNotice();

  const std::string& Folder() const { return folder_; }
  std::string FilePath() const;
  std::string HistoryPath(int id) const { return HistoryFileOf(folder_, id); }

 private:
  PupilList ReadFile(bool setAsideWhenDamaged);
  std::string Write(const PupilList& list);

  std::string folder_;
  PupilList list_;
  bool read_ = false;
  std::string notice_;
};

}  // namespace pupils
