// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupils/pupil_book.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "common/file_lock.h"
#include "common/gbk.h"
#include "common/paths.h"
#include "common/textfile.h"

namespace pupils {

namespace {

// Tags given to SetFileAside for a list that does not read and for a deleted pupil's history.
constexpr const char* kDamagedTag = "damaged";
constexpr const char* kDeletedTag = "deleted";

}  // namespace

// The first pupil keeps the name the history had before there were pupils; pupil 3, for example,
// has history-3.sqlite.
std::string HistoryFileOf(const std::string& folder, int id) {
  if (folder.empty()) return {};
  if (id == kFirstPupil) return common::JoinPath(folder, kFirstHistoryFileName);
  return common::JoinPath(folder, "history-" + std::to_string(id) + ".sqlite");
}

std::string PupilBook::FilePath() const {
  return folder_.empty() ? std::string() : common::JoinPath(folder_, kPupilFileName);
}

// The file is read lazily on the first call; later calls return the kept list until Reload or
// Update replaces it.
const PupilList& PupilBook::List() {
  if (!read_) Reload();
  return list_;
}

void PupilBook::Reload() {
  list_ = ReadFile(true);
  read_ = true;
}

// A missing file means a list that was never written: the first pupil alone, with no notice. A
// failed read keeps the list already held. Ok text that does not parse, or any other status,
// counts as damaged.
PupilList PupilBook::ReadFile(bool setAsideWhenDamaged) {
  // Without a folder the list lives in memory only, so the kept list is the truth once there is
  // one.
  if (folder_.empty()) return read_ ? list_ : FirstPupilOnly();
  const common::LimitedRead file = common::ReadFileLimited(FilePath(), kMaxPupilFileBytes);
  if (file.status == common::ReadStatus::Missing) return FirstPupilOnly();
  std::optional<PupilList> list;
  if (file.status == common::ReadStatus::Ok) list = ParsePupilList(common::GbkToUtf8(file.bytes));
  if (list) return *list;
  if (file.status == common::ReadStatus::Failed) return read_ ? list_ : FirstPupilOnly();
  // Only with `setAsideWhenDamaged` is the file set aside and the notice written; otherwise the
  // damaged file is left in place and the first pupil alone is returned.
  if (setAsideWhenDamaged) {
    common::FileLock lock(common::JoinPath(folder_, kLockFileName));
    // Another program may have put a good list in its place meanwhile.
    const common::LimitedRead again = common::ReadFileLimited(FilePath(), kMaxPupilFileBytes);
    if (again.status == common::ReadStatus::Ok) {
      if (auto good = ParsePupilList(common::GbkToUtf8(again.bytes))) return *good;
    }
    if (again.status == common::ReadStatus::Missing) return FirstPupilOnly();
    // An empty result means the rename failed; the notice then leaves out the new name.
    const std::string aside = common::SetFileAside(FilePath(), kDamagedTag);
    notice_ = "学生名单文件（" + FilePath() + "）已损坏，读不出来" +
              (aside.empty() ? std::string("。") : "，已改名保存为 " + aside + "。") +
              "各位学生的练习记录都没有改动。现在只有第一位学生，可以在“学生管理”里重新添加学生。";
  }
  return FirstPupilOnly();
}

// A list holding characters GBK cannot encode is refused before anything is written. Otherwise the
// whole file is replaced and synced.
std::string PupilBook::Write(const PupilList& list) {
  std::string gbk;
  if (!common::Utf8ToGbk(FormatPupilList(list), gbk)) return "学生名单里有不能保存的字符。";
  std::string error;
  if (!common::ReplaceFile(FilePath(), gbk, common::Sync::Yes, &error)) {
    return "学生名单没能保存（" + FilePath() + "）：" + error;
  }
  return {};
}

// Without a folder, the change works on a copy of the kept list and the copy is kept only when the
// change accepts it.
std::string PupilBook::Update(const Change& change) {
  if (folder_.empty()) {
    PupilList list = List();
    std::string refused = change(list);
    if (refused.empty()) list_ = std::move(list);
    return refused;
  }
  std::error_code ec;
  // An error here is not reported; if the folder cannot be made, the write fails and its reason is
  // returned instead.
  std::filesystem::create_directories(folder_, ec);
  common::FileLock lock(common::JoinPath(folder_, kLockFileName));
  PupilList list = ReadFile(true);
  if (std::string refused = change(list); !refused.empty()) {
    // After a refusal the kept list is refreshed from the file, so the caller sees what the file
    // holds now, including changes from other programs.
    list_ = ReadFile(false);
    read_ = true;
    return refused;
  }
  // On a failed write `list_` stays as it was and the changed list is dropped.
  if (std::string failed = Write(list); !failed.empty()) return failed;
  list_ = std::move(list);
  read_ = true;
  return {};
}

int PupilBook::Add(const std::string& name, const std::string& className, const std::string& picture,
                   std::string* error) {
  // The id is set inside the change and returned only when Update wrote the list.
  int id = 0;
  std::string why = Update([&](PupilList& list) -> std::string {
    if (static_cast<int>(list.pupils.size()) >= kMaxPupils)
      return "最多只能有" + std::to_string(kMaxPupils) + "位学生。";
    // Self id 0 matches no pupil, because ids read from the file are at least 1.
    if (std::string bad = CheckName(list, name, 0); !bad.empty()) return bad;
    if (std::string bad = CheckClassName(className); !bad.empty()) return bad;
    // An id whose history file is still there (a list set aside and begun again) is not given.
    id = list.nextId;
    while (!folder_.empty() && common::FileExists(HistoryPath(id))) ++id;
    list.nextId = id + 1;
    // The picture id is normalized: an unknown id is stored as the first picture's.
    list.pupils.push_back(Pupil{id, name, className, kPictures[PictureIndex(picture)].id});
    return {};
  });
  if (error) *error = why;
  return why.empty() ? id : 0;
}

std::string PupilBook::Delete(int id) {
  if (id == kFirstPupil) return "第一位学生不能删除，可以给他改名字。";
  std::string why = Update([id](PupilList& list) -> std::string {
    const Pupil* p = list.Find(id);
    if (!p) return "这位学生已经不在名单里了。";
    std::erase_if(list.pupils, [id](const Pupil& q) { return q.id == id; });
    // The pupil chosen last falls back to the first pupil, who cannot be deleted.
    if (list.last == id) list.last = kFirstPupil;
    return {};
  });
  // The history is set aside only after the list without the pupil has been written, and only when
  // there is a folder.
  if (!why.empty() || folder_.empty()) return why;
  const std::string history = HistoryPath(id);
  if (!common::FileExists(history)) return {};
  const std::string aside = common::SetFileAside(history, kDeletedTag);
  if (aside.empty()) return "学生已经删除，但他的练习记录文件（" + history + "）没能改名保存，仍留在原处。";
  // SQLite's journal files go with it, under the names that belong to the new name.
  for (const char* suffix : {"-wal", "-shm"}) {
    // Renaming a journal file that fails is not reported.
    if (common::FileExists(history + suffix)) std::rename((history + suffix).c_str(), (aside + suffix).c_str());
  }
  return {};
}

// Returns the notice and clears it, so each set-aside list is reported once.
std::string PupilBook::TakeNotice() { return std::exchange(notice_, {}); }

}  // namespace pupils
