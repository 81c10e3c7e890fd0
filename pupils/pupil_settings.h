// SPDX-License-Identifier: GPL-3.0-or-later
// Which settings belong to a pupil and which to the machine, and the store that keeps each
// pupil's own.
//
// kSettingOwners is the one table of the split: a setting that describes a pupil (the drill
// choices they last made) is kept per pupil; what belongs to the machine (the logon facts for
// the removal program, the tips and their start-up setting, the worksheet dialog's choices,
// the hand-over between windows of one run) is shared. A key the table does not name is the
// machine's. A new setting is placed by adding its line.
//
// The first pupil's settings stay where they always were, in the section "小树苗数学", so
// that a settings file written before there were pupils is the first pupil's as it is, and
// tools that read it read the first pupil. Another pupil's are in the section
// "小树苗数学-学生<id>"; a setting that pupil never wrote reads as never written.
#pragma once

#include <string>

#include "common/settings.h"
#include "pupils/pupil_list.h"

namespace pupils {

enum class Owner { Machine, Pupil };

struct SettingOwner {
  const char* key;
  Owner owner;
};

inline constexpr SettingOwner kSettingOwners[] = {
    // The logon user name and the Windows folder, for the removal program.
    {"userln", Owner::Machine},
    {"sys_root", Owner::Machine},
    // The tips and whether they show at start-up.
    {"在启动时显示提示", Owner::Machine},
    // The custom operator-fill dialog's pending start: a hand-over within one run.
    {"run", Owner::Machine},
    // The operator-fill choices (custom dialog; the worksheet takes them over too) and the
    // digit order of the last sequence drill.
    {"sj", Owner::Pupil},
    {"dx", Owner::Pupil},
    {"hb", Owner::Pupil},
    {"sjs", Owner::Pupil},
    {"jgs", Owner::Pupil},
    {"xms", Owner::Pupil},
    {"tjjdx", Owner::Pupil},
    // The worksheet dialog's choices and output mode.
    {"stwjdy", Owner::Machine},
    {"stwjname", Owner::Machine},
    {"stwjts", Owner::Machine},
    {"stwjrx", Owner::Machine},
    {"stwjda", Owner::Machine},
    {"stwjhs", Owner::Machine},
    {"stwjls", Owner::Machine},
    {"stwjlk", Owner::Machine},
    {"stwjdxz", Owner::Machine},
    {"stwjdxtj", Owner::Machine},
    {"stwjdxtjw", Owner::Machine},
    // The practice sheet (练习卷) opened last: the teacher's.
    {"lxjlast", Owner::Machine},
    // How quickly a right answer must come to count as fluent (threshold.h).
    {"答题限时", Owner::Pupil},
};

// Whose a key is, by the table.
Owner OwnerOf(const std::string& key);

// The section that holds pupil `id`'s own settings.
std::string PupilSection(int id);

// The settings store as the windows see it while pupil `Pupil()` practises: the suite's keys
// of a pupil go to that pupil's section, everything else to the store as it is.
class PupilSettingsStore : public common::SettingsStore {
 public:
  explicit PupilSettingsStore(common::SettingsStore& store) : store_(store) {}

  void SetPupil(int id) { pupil_ = id; }
  int Pupil() const { return pupil_; }

  std::optional<std::string> Get(const std::string& application, const std::string& section,
                                 const std::string& key) const override;
  void Put(const std::string& application, const std::string& section, const std::string& key,
           const std::string& value) override;

  // A suite's key of pupil `id`, whoever practises (学生管理 sets another pupil's).
  std::optional<std::string> GetOf(int id, const std::string& key) const;
  void PutOf(int id, const std::string& key, const std::string& value);

 private:
  std::string SectionOf(int pupil, const std::string& application, const std::string& section,
                        const std::string& key) const;

  common::SettingsStore& store_;
  int pupil_ = kFirstPupil;
};

}  // namespace pupils
