// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupils/pupil_settings.h"

namespace pupils {

// Scans kSettingOwners in order, comparing each entry's key with `key` as a string, and returns
// the owner of the first match. A key the table does not list falls through to Machine. For
// example, "sjs" gives Pupil and an unknown "foo" gives Machine.
Owner OwnerOf(const std::string& key) {
  for (const SettingOwner& s : kSettingOwners) {
    if (key == s.key) return s.owner;
  }
  return Owner::Machine;
}

// For example, id 3 gives the product name followed by "-学生3". The first pupil gets the bare
// product name.
std::string PupilSection(int id) {
  if (id == kFirstPupil) return common::kProductName;
  return std::string(common::kProductName) + "-学生" + std::to_string(id);
}

std::string PupilSettingsStore::SectionOf(int pupil, const std::string& application, const std::string& section,
                                          const std::string& key) const {
  // The section is redirected only when all three hold: the pupil is not the first, the
  // application is the company, and the section is the product's own. Any other store read or
  // write passes through untouched.
  if (pupil == kFirstPupil || application != common::kCompany || section != common::kProductName) return section;
  // For example, pupil 2 asking for "sjs" is sent to PupilSection(2), while "userln" stays in the
  // shared section.
  return OwnerOf(key) == Owner::Pupil ? PupilSection(pupil) : section;
}

std::optional<std::string> PupilSettingsStore::Get(const std::string& application, const std::string& section,
                                                   const std::string& key) const {
  // Routes by the pupil last given to SetPupil, so the same call reaches different sections after
  // a change of pupil.
  return store_.Get(application, SectionOf(pupil_, application, section, key), key);
}

void PupilSettingsStore::Put(const std::string& application, const std::string& section, const std::string& key,
                             const std::string& value) {
  store_.Put(application, SectionOf(pupil_, application, section, key), key, value);
}

std::optional<std::string> PupilSettingsStore::GetOf(int id, const std::string& key) const {
  // Uses the given id rather than pupil_, with the application and section fixed to the suite's
  // own.
  return store_.Get(common::kCompany, SectionOf(id, common::kCompany, common::kProductName, key), key);
}

void PupilSettingsStore::PutOf(int id, const std::string& key, const std::string& value) {
  store_.Put(common::kCompany, SectionOf(id, common::kCompany, common::kProductName, key), key, value);
}

}  // namespace pupils
