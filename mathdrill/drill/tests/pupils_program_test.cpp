// SPDX-License-Identifier: GPL-3.0-or-later
// mathdrill with the pupils of an account, its windows registered as the program registers
// them: one pupil starts as the program always did; two or more are asked who practises, see
// the name plate, and switch pupil between exercises with the pupil's own history.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/testing/fake_view.h"
#include "common/testing/memory_settings.h"
#include "common/testing/scripted_random.h"
#include "common/testing/temp_folder.h"
#include "history/kinds.h"
#include "history/store.h"
#include "mathdrill/drill/form1_names.h"
#include "mathdrill/program_windows.h"
#include "mathdrill/splash/splash.h"
#include "mathdrill/tips/tip_window.h"
#include "pupils/chooser.h"
#include "pupils/session.h"

namespace drill {
namespace {

using common::Answer;
using common::Ctl;
namespace windows = mathdrill::windows;

// Each test builds the program from these members, and Start wires the session and history on top
// of them. Members are initialised in the order they are declared, so book_ needs folder_ above
// it, pupilStore_ needs store_, and services_ needs pupilStore_ and random_.
class PupilsInProgram : public ::testing::Test {
 protected:
  // The program over a data folder whose list holds the first pupil and `names`, with the
  // pupil `last` chosen last.
  void Start(const std::vector<std::string>& names, int last = pupils::kFirstPupil) {
    // Each name becomes a pupil with the avatar "panda". Add returns 0 on failure and writes the
    // reason into error. An ASSERT here ends only Start, not the whole test.
    for (const std::string& name : names) {
      std::string error;
      ASSERT_NE(book_.Add(name, "", "panda", &error), 0) << error;
    }
    // The list is rewritten only when another pupil than the first is to be the last one chosen.
    // The update lambda sets last and returns an empty string.
    if (last != pupils::kFirstPupil) {
      book_.Update([last](pupils::PupilList& list) -> std::string {
        list.last = last;
        return {};
      });
    }
    random_.AllowExhaust();
    // Sets the show-tips-at-startup key to "0" before the windows are registered, so the start
    // sequence runs with that setting off.
    store_.SetSuite(tips::kShowTipsAtStartupKey, "0");
    // The session must exist before the history store, because the history's file lambda reads
    // session_.
    session_.emplace(book_, &pupilStore_);
    // The lambda asks the session on every call, so it always yields the current pupil's file. The
    // tests expect history.sqlite for the first pupil and history-2.sqlite for pupil 2.
    const auto file = [this] { return session_->HistoryFile(folder_.Path()); };
    history_.emplace(file);
    // On every pupil change the history store reopens whatever file the lambda now names. This is
    // what keeps records per pupil; it happens on the change itself, not on the main window's
    // hand-over.
    session_->OnChange([this, file](int) { history_->SwitchTo(file); });
    // The services point into the optionals, so session_ and history_ must stay alive as long as
    // the registered windows.
    services_.history = &*history_;
    services_.pupils = &*session_;
    mathdrill::RegisterProgramWindows(registry_, services_);
    view_.emplace(&registry_);
    // Shows the splash and fires its two timers, which carries the start sequence on to the main
    // window or the chooser.
    view_->ShowWindow(splash::kSplashWindow);
    view_->FireTimer(splash::kSplashWindow, splash::kStartTimer);
    view_->FireTimer(splash::kSplashWindow, "Timer1");
  }
  // Destroys the view, and with it the windows, explicitly before the fixture's members are torn
  // down.
  void TearDown() override { view_.reset(); }
  Ctl F(const char* name) const { return Ctl(kForm1, name); }
  // The main window's hand-over from the chooser or 学生管理.
  void HandOver() {
    ASSERT_GT(view_->TimerInterval(kForm1, timer::kPupilHandOver), 0);
    view_->FireTimer(kForm1, timer::kPupilHandOver);
    EXPECT_EQ(view_->TimerInterval(kForm1, timer::kPupilHandOver), 0);
  }

  common::testing::TempProgramFolder program_{"pupils_program"};
  common::testing::TempFolder folder_{"pupils_program_data"};
  pupils::PupilBook book_{folder_.Path()};
  common::testing::MemorySettings store_;
  pupils::PupilSettingsStore pupilStore_{store_};
  common::testing::ScriptedRandom random_;
  std::optional<pupils::PupilSession> session_;
  std::optional<history::HistoryStore> history_;
  mathdrill::Services services_{pupilStore_, random_};
  common::WindowRegistry registry_;
  std::optional<common::testing::FakeView> view_;
};

// With no names only the first pupil exists: no chooser, no name plate, no message box at start.
// Switching pupil only shows a message, and the pupil list file is never written.
TEST_F(PupilsInProgram, OnePupilStartsAsAlwaysWithoutChooserOrNamePlate) {
  Start({});
  EXPECT_FALSE(view_->WindowLoaded(windows::kPupilChooser));
  EXPECT_TRUE(view_->WindowVisible(kForm1));
  EXPECT_TRUE(view_->WindowEnabled(kForm1));
  EXPECT_FALSE(view_->Visible(F(ctl::kPupilName)));
  EXPECT_FALSE(view_->Visible(F(ctl::kPupilPicture)));
  EXPECT_TRUE(view_->Boxes().empty());
  view_->ExpectBox(Answer::Ok);
  view_->ClickMenu(kForm1, menu::kSwitchPupil);
  EXPECT_EQ(view_->LastBox()->text, "现在只有一位学生。请先在“学生管理”里添加学生。");
  EXPECT_FALSE(common::FileExists(book_.FilePath()));
}

// The pupils are the first one, 小明 and 小红, numbered 1, 2 and 3 in that order, with pupil 2 chosen
// last.
TEST_F(PupilsInProgram, AFamilyIsAskedWhoPractisesAndSeesTheNamePlate) {
  Start({"小明", "小红"}, 2);
  ASSERT_TRUE(view_->WindowVisible(windows::kPupilChooser));
  EXPECT_FALSE(view_->WindowEnabled(kForm1));
  // The key for digit 3 chooses pupil 3, 小红. The chooser closes and the main window is enabled
  // again before the hand-over shows the name plate.
  view_->PressWindowKey(windows::kPupilChooser, common::keys::kDigit0 + 3, '3');
  EXPECT_FALSE(view_->WindowLoaded(windows::kPupilChooser));
  EXPECT_TRUE(view_->WindowEnabled(kForm1));
  HandOver();
  EXPECT_TRUE(view_->Visible(F(ctl::kPupilName)));
  EXPECT_EQ(view_->Text(F(ctl::kPupilName)), "小红");
  EXPECT_EQ(view_->Picture(F(ctl::kPupilPicture)), "pupil_panda.png");
  EXPECT_EQ(pupilStore_.Pupil(), 3);
}

TEST_F(PupilsInProgram, RecordsAndExportsArePerPupilAndTheFileCarriesTheName) {
  Start({"小明"});
  // Enter accepts the chooser's preselected pupil, which is the first one, because Start left last
  // unchanged.
  view_->PressWindowKey(windows::kPupilChooser, common::keys::kEnter, 13);  // the first pupil, nameless
  history::FinishedExercise e;
  e.kind = history::Kinds().front().id;
  e.answered = 5;
  e.right = 5;
  e.elapsedSeconds = 30;
  history_->RecordExercise(e);
  // The next save dialog answers with no path, so only the file name it proposes is checked.
  view_->ExpectSaveDialog(std::nullopt);
  view_->ClickMenu(kForm1, menu::kExportRecords);
  // The first pupil has no name, so the export file name gets no suffix.
  EXPECT_EQ(view_->SaveDialogs().back().fileName, "练习记录.csv");

  view_->ClickMenu(kForm1, menu::kSwitchPupil);
  view_->PressWindowKey(windows::kPupilChooser, common::keys::kDigit0 + 2, '2');
  HandOver();
  // Pupil 2 gets a fresh history file, so the single exercise recorded for pupil 1 is not there.
  EXPECT_EQ(history_->Exercises({}).size(), 0u);
  EXPECT_EQ(history_->Path(), folder_.File("history-2.sqlite"));
  history_->RecordExercise(e);
  history_->RecordExercise(e);
  view_->ExpectSaveDialog(std::nullopt);
  view_->ClickMenu(kForm1, menu::kExportRecords);
  EXPECT_EQ(view_->SaveDialogs().back().fileName, "练习记录-小明.csv");

  view_->ClickMenu(kForm1, menu::kSwitchPupil);
  view_->PressWindowKey(windows::kPupilChooser, common::keys::kDigit0 + 1, '1');
  // No HandOver is needed here, because the history switched when pupil 1 was chosen. It again
  // holds only the one exercise recorded earlier.
  EXPECT_EQ(history_->Exercises({}).size(), 1u);
  EXPECT_EQ(history_->Path(), folder_.File("history.sqlite"));
}

TEST_F(PupilsInProgram, PupilsSwitchBetweenExercisesNotDuringOne) {
  Start({"小明"});
  view_->PressWindowKey(windows::kPupilChooser, common::keys::kEnter, 13);
  EXPECT_TRUE(view_->Enabled(F(menu::kPupils)));
  // Starting an exercise disables the pupils menu, so a click on switch pupil is refused
  // (ClickMenu returns false).
  ASSERT_TRUE(view_->ClickToolbar(kForm1, kToolbar, button::kStart));
  EXPECT_FALSE(view_->Enabled(F(menu::kPupils)));
  EXPECT_FALSE(view_->ClickMenu(kForm1, menu::kSwitchPupil));
}

// Adding one pupil in the manager makes two pupils. After closing it, the hand-over shows the
// plate for the still current first pupil, with the nameless caption.
TEST_F(PupilsInProgram, ThePupilAddedIn学生管理ShowsTheNamePlate) {
  Start({});
  view_->ClickMenu(kForm1, menu::kManagePupils);
  ASSERT_TRUE(view_->WindowVisible(windows::kPupilManager));
  EXPECT_FALSE(view_->WindowEnabled(kForm1));
  view_->Type(Ctl(windows::kPupilManager, "txtName"), "小明");
  view_->Click(Ctl(windows::kPupilManager, "cmdAdd"));
  view_->Click(Ctl(windows::kPupilManager, "cmdClose"));
  EXPECT_TRUE(view_->WindowEnabled(kForm1));
  HandOver();
  EXPECT_TRUE(view_->Visible(F(ctl::kPupilName)));
  EXPECT_EQ(view_->Text(F(ctl::kPupilName)), pupils::kNamelessCaption);
}

// The teacher's windows open from the 学生 menu, beside the main window.
TEST_F(PupilsInProgram, TheTeachersWindowsOpenFromThePupilsMenu) {
  Start({});
  // Unlike the chooser and the manager, which disable the main window, these windows leave it
  // enabled.
  for (const auto& [item, window] : {std::pair{menu::kAssignHomework, mathdrill::windows::kAssignHomework},
                                     std::pair{menu::kClassSummary, mathdrill::windows::kClassSummary}}) {
    ASSERT_TRUE(view_->ClickMenu(kForm1, item)) << item;
    EXPECT_TRUE(view_->WindowVisible(window)) << window;
    EXPECT_TRUE(view_->WindowEnabled(kForm1));
  }
}

}  // namespace
}  // namespace drill
