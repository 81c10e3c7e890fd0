// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupils/pupil_settings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/settings.h"
#include "common/testing/memory_settings.h"
#include "mathdrill/operatorfill/operator_fill.h"
#include "mathdrill/sheets/design_file.h"
#include "mathdrill/tips/tip_window.h"
#include "mathdrill/worksheet/worksheet_settings.h"
#include "pupils/threshold.h"

namespace pupils {
namespace {

using common::testing::MemorySettings;

// Every key the suite stores, from the constants of the code that stores it.
// clang-format off
const char* const kEveryKey[] = {
    common::kUserNameKey, common::kWindowsFolderKey, tips::kShowTipsAtStartupKey,
    operatorfill::settingkeys::kSj, operatorfill::settingkeys::kDx, operatorfill::settingkeys::kHb,
    operatorfill::settingkeys::kSjs, operatorfill::settingkeys::kJgs, operatorfill::settingkeys::kXms,
    operatorfill::settingkeys::kRun, operatorfill::kLastDrillOrderKey,
    worksheet::keys::kMode, worksheet::keys::kFileName, worksheet::keys::kCount, worksheet::keys::kType,
    worksheet::keys::kAnswers, worksheet::keys::kBlankLines, worksheet::keys::kColumns, worksheet::keys::kColumnWidth,
    worksheet::keys::kRange, worksheet::keys::kCarryEvery, worksheet::keys::kCarryNone,
    sheets::kLastDesignKey,
    kThresholdKey,
};
// clang-format on

TEST(SettingOwners, EveryKeyOfTheSuiteIsPlacedOnce) {
  // insert().second is false for a key that is already present, which flags a key owned twice.
  std::set<std::string> placed;
  for (const SettingOwner& s : kSettingOwners) EXPECT_TRUE(placed.insert(s.key).second) << "twice: " << s.key;
  // Each key the suite stores must have an owner.
  for (const char* key : kEveryKey) EXPECT_TRUE(placed.count(key)) << "not placed: " << key;
  // Equal sizes also rule out an owner entry for a key outside kEveryKey.
  EXPECT_EQ(placed.size(), std::size(kEveryKey));
}

TEST(SettingOwners, ThePupilsOwnTheirDrillChoicesAndTheMachineTheRest) {
  // Keys owned by the pupil: each pupil gets their own value.
  for (const char* key : {"sj", "dx", "hb", "sjs", "jgs", "xms", "tjjdx"}) EXPECT_EQ(OwnerOf(key), Owner::Pupil) << key;
  // "unknown" is in no owner list, yet it reads as Machine, so a key without an entry is shared by
  // the machine.
  for (const char* key : {"userln", "sys_root", "在启动时显示提示", "run", "stwjdy", "stwjname", "stwjrx", "unknown"}) {
    EXPECT_EQ(OwnerOf(key), Owner::Machine) << key;
  }
}

TEST(PupilSettingsStore, EachPupilKeepsTheirOwnChoicesAndSharesTheMachines) {
  MemorySettings file;
  PupilSettingsStore store(file);
  // Settings reads and writes through the store, which routes each key by its owner and the pupil
  // currently set.
  common::Settings settings(store);
  settings.Write("sjs", "9");
  settings.Write("stwjname", "c:\\sheet.txt");
  store.SetPupil(2);
  // Pupil 2 has no value of their own yet, so the default is read rather than pupil 1's 9.
  EXPECT_EQ(settings.Read("sjs", "default"), "default");  // never written by pupil 2
  EXPECT_EQ(settings.Read("stwjname"), "c:\\sheet.txt");  // the machine's
  settings.Write("sjs", "5");
  settings.Write("stwjname", "d:\\other.txt");
  // Pupil 2's keys land in their own section under kCompany.
  EXPECT_EQ(file.Get(common::kCompany, "小树苗数学-学生2", "sjs"), "5");
  store.SetPupil(kFirstPupil);
  // Back on the first pupil, their own 9 is read again. The machine key shows pupil 2's later
  // write, because it is shared.
  EXPECT_EQ(settings.Read("sjs"), "9");
  EXPECT_EQ(settings.Read("stwjname"), "d:\\other.txt");
  // The first pupil's keys are where they always were.
  EXPECT_EQ(file.Suite("sjs"), "9");
  // Other applications and sections pass as they are.
  store.SetPupil(2);
  // A different company name is not rerouted, even for a pupil-owned key and with pupil 2 set.
  store.Put("other", common::kProductName, "sjs", "1");
  EXPECT_EQ(file.Get("other", common::kProductName, "sjs"), "1");
}

// A threshold reads as one of the choices whatever the settings file holds.
TEST(Threshold, AKeptValueThatIsNoChoiceReadsAsTheDefault) {
  const struct {
    const char* kept;  // nullptr: never written
    int millis;
  } cases[] = {{nullptr, 3000}, {"3000", 3000}, {"4000", 4000}, {"6000", 6000},
               {"5000", 3000},  {"6 秒", 3000}, {"", 3000},     {"-4000", 3000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kept ? c.kept : "never written");
    MemorySettings file;
    PupilSettingsStore store(file);
    store.SetPupil(2);
    // The value is written straight into pupil 2's section, bypassing SetThreshold, so that any
    // stored text can be tried.
    if (c.kept) file.Put(common::kCompany, PupilSection(2), kThresholdKey, c.kept);
    // With pupil 2 set, the plain store view reads pupil 2's value.
    EXPECT_EQ(CurrentThreshold(store), c.millis);
    EXPECT_EQ(ThresholdOf(store, 2), c.millis);
    // The first pupil never had a value written, so they get the default whatever pupil 2 holds.
    EXPECT_EQ(ThresholdOf(store, kFirstPupil), 3000);
  }
}

}  // namespace
}  // namespace pupils
