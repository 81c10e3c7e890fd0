// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupils/manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/atomic_file.h"
#include "common/textfile.h"
#include "pupils/tests/window_fixture.h"
#include "pupils/threshold.h"

namespace pupils {
namespace {

using namespace testing;
namespace m = managerctl;

// Drives the pupil manager window over the same fixture. Its checks read the pupil list back from
// disk with a fresh PupilBook.
class ManagerTest : public PupilWindowTest {
 protected:
  void Open() {
    view_->ShowWindow(kManager);
    ASSERT_TRUE(view_->WindowLoaded(kManager));
  }
  common::Ctl W(const char* name) const { return C(kManager, name); }
  // The picture is chosen by its index in the picture list, which follows kPictures, so index 5
  // stores kPictures[5].id.
  void Fill(const std::string& name, const std::string& className, int picture) {
    view_->Type(W(m::kName), name);
    view_->Type(W(m::kClass), className);
    view_->PickListItem(W(m::kPictures), picture);
  }
  // Returns "<missing>" when there is no file, so comparing before and after still works when
  // nothing was ever written.
  std::string FileText() { return common::ReadFileBytes(book_.FilePath()).value_or("<missing>"); }
};

// Entries show a name with its class in full-width brackets, and "未取名" for the unnamed first
// pupil. The pupil practising, id 2, is selected at list index 1. Picking another entry refills
// the name field.
TEST_F(ManagerTest, ListsThePupilsWithThePupilPractisingChosen) {
  Family({"小明", "小红"});
  session_->Choose(2);
  Open();
  EXPECT_EQ(view_->ListItems(W(m::kPupils)), (std::vector<std::string>{"未取名", "小明（一年级二班）", "小红"}));
  EXPECT_EQ(view_->ListIndex(W(m::kPupils)), 1);
  EXPECT_EQ(view_->Text(W(m::kName)), "小明");
  EXPECT_EQ(view_->Text(W(m::kClass)), "一年级二班");
  EXPECT_EQ(view_->ListIndex(W(m::kPictures)), 2);
  EXPECT_EQ(view_->Picture(W(m::kPicture)), PictureFile(kPictures[2].id));
  view_->PickListItem(W(m::kPupils), 2);
  EXPECT_EQ(view_->Text(W(m::kName)), "小红");
}

// Family({}) leaves only the first pupil, so the new one becomes the second entry. No message box
// is raised on success, and the new pupil is selected.
TEST_F(ManagerTest, AddsAPupilWithNameClassAndPicture) {
  Family({});
  Open();
  Fill("小刚", "二年级一班", 5);
  view_->Click(W(m::kAdd));
  EXPECT_TRUE(view_->Boxes().empty());
  const PupilList& list = PupilBook(folder_.Path()).List();
  ASSERT_EQ(list.pupils.size(), 2u);
  EXPECT_EQ(list.pupils[1].name, "小刚");
  EXPECT_EQ(list.pupils[1].className, "二年级一班");
  EXPECT_EQ(list.pupils[1].picture, kPictures[5].id);
  EXPECT_EQ(view_->ListIndex(W(m::kPupils)), 1);
}

TEST_F(ManagerTest, BadNamesAndClassesAreToldAndNothingIsStored) {
  Family({"小明"});
  Open();
  const std::string before = FileText();
  const struct {
    std::string name, className, told;
  } cases[] = {
      {"", "", "请输入学生的名字。"},
      {"  小刚", "", "名字的前后不能有空格。"},
      {"小\x01刚", "", "名字里不能有控制字符（如制表符、换行）。"},
      {"小刚😀", "", "名字里有本软件不能保存的字符，请换一个写法。"},
      {std::string(200, 'x'), "", "名字最多12个字，现在有200个字。"},
      {"小明", "", "已经有一位叫“小明”的学生了，请换一个名字。"},
      {"小刚", "一年级\t二班", "班级里不能有控制字符（如制表符、换行）。"},
  };
  // For each case, boxes are cleared so LastBox belongs to this case, and an Ok answer is queued
  // for the warning. After the box, the file bytes must match the snapshot. The 200-character name
  // is reported as 200 characters, and the class check applies even with a valid name.
  for (const auto& c : cases) {
    view_->ClearBoxes();
    Fill(c.name, c.className, 0);
    view_->ExpectBox(common::Answer::Ok);
    view_->Click(W(m::kAdd));
    ASSERT_NE(view_->LastBox(), nullptr) << c.name;
    EXPECT_EQ(view_->LastBox()->text, c.told);
    EXPECT_EQ(view_->LastBox()->title, "学生管理");
    EXPECT_EQ(view_->LastBox()->icon, common::Icon::Exclamation);
    EXPECT_EQ(FileText(), before) << c.name;
  }
}

TEST_F(ManagerTest, RenamesAndChangesPictureAndClass) {
  Family({"小明", "小红"});
  Open();
  // Index 1 is 小明, id 2. Saving with an empty class stores an empty class.
  view_->PickListItem(W(m::kPupils), 1);
  Fill("小明明", "", 7);
  view_->Click(W(m::kSave));
  const Pupil* p = PupilBook(folder_.Path()).List().Find(2);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->name, "小明明");
  EXPECT_EQ(p->className, "");
  EXPECT_EQ(p->picture, kPictures[7].id);
  // Another pupil's name is refused; the first pupil may stay without a name.
  view_->Type(W(m::kName), "小红");
  view_->ExpectBox(common::Answer::Ok);
  view_->Click(W(m::kSave));
  EXPECT_EQ(PupilBook(folder_.Path()).List().Find(2)->name, "小明明");
  // After the refused rename to another pupil's name, the first pupil's picture is changed while
  // their name is left empty. The save is accepted, with the name still "".
  view_->PickListItem(W(m::kPupils), 0);
  view_->PickListItem(W(m::kPictures), 3);
  view_->Click(W(m::kSave));
  EXPECT_EQ(PupilBook(folder_.Path()).List().Find(kFirstPupil)->picture, kPictures[3].id);
  EXPECT_EQ(PupilBook(folder_.Path()).List().Find(kFirstPupil)->name, "");
}

// Each pupil has a threshold of their own, kept with their settings when added or saved; the
// pupil practising is read by it.
TEST_F(ManagerTest, EachPupilsThresholdIsChosenAndKeptWithTheirSettings) {
  // The three choices map to 3000, 4000 and 6000 milliseconds by list index. Index 0 is what a
  // pupil who never chose one reads.
  Family({"小明", "小红"});
  Open();
  EXPECT_EQ(view_->ListItems(W(m::kThreshold)),
            (std::vector<std::string>{"每题3秒以内", "每题4秒以内", "每题6秒以内"}));
  EXPECT_TRUE(view_->Visible(W(m::kThreshold)));
  view_->PickListItem(W(m::kPupils), 1);  // 小明
  EXPECT_EQ(view_->ListIndex(W(m::kThreshold)), 0);
  view_->PickListItem(W(m::kThreshold), 2);
  view_->Click(W(m::kSave));
  Fill("小刚", "", 0);
  view_->PickListItem(W(m::kThreshold), 1);
  view_->Click(W(m::kAdd));
  const int added = PupilBook(folder_.Path()).List().pupils.back().id;
  // Saving 小明 with index 2 wrote "6000" in his own section, id 2.
  EXPECT_EQ(settingsFile_.Get(common::kCompany, PupilSection(2), kThresholdKey), "6000");
  const struct {
    int id, millis, index;
  } cases[] = {{kFirstPupil, 3000, 0}, {2, 6000, 2}, {3, 3000, 0}, {added, 4000, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(ThresholdOf(pupilSettings_, c.id), c.millis);
    session_->Choose(c.id);
    EXPECT_EQ(CurrentThreshold(pupilSettings_), c.millis);
    // The manager list holds ids 1–3 at indices 0–2, and the added pupil comes fourth, at index 3.
    view_->PickListItem(W(m::kPupils), static_cast<int>(c.id == added ? 3 : c.id - 1));
    EXPECT_EQ(view_->ListIndex(W(m::kThreshold)), c.index);
  }
}

// Pupil 3 is given a history file so the test can check where it goes. The first attempt answers
// with Enter, which must mean 否 given the default-No buttons, so the list still holds three. The
// second answers Yes.
TEST_F(ManagerTest, DeleteAsksWithNoAsTheDefaultAndSetsTheHistoryAside) {
  Family({"小明", "小红"});
  common::WriteFileWhole(book_.HistoryPath(3), "小红的练习记录", nullptr);
  Open();
  view_->PickListItem(W(m::kPupils), 2);
  view_->ExpectEnter();  // Enter answers 否
  view_->Click(W(m::kDelete));
  EXPECT_EQ(view_->LastBox()->buttons, common::Buttons::YesNoDefaultNo);
  EXPECT_EQ(view_->LastBox()->icon, common::Icon::Question);
  EXPECT_NE(view_->LastBox()->text.find("真的要删除学生“小红”吗？"), std::string::npos);
  EXPECT_EQ(PupilBook(folder_.Path()).List().pupils.size(), 3u);
  view_->ExpectBox(common::Answer::Yes);
  view_->Click(W(m::kDelete));
  EXPECT_EQ(PupilBook(folder_.Path()).List().pupils.size(), 2u);
  EXPECT_FALSE(common::FileExists(book_.HistoryPath(3)));
  int aside = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder_.Path())) {
    // Exactly one file starting "history-3.sqlite.deleted-" must exist: the history is renamed
    // aside, not removed.
    if (e.path().filename().string().rfind("history-3.sqlite.deleted-", 0) == 0) ++aside;
  }
  EXPECT_EQ(aside, 1);
  EXPECT_EQ(view_->ListItems(W(m::kPupils)).size(), 2u);
}

// With 小明 (id 2) chosen, opening the manager selects him, so the first Delete targets the pupil
// practising. Index 0 then tries the first pupil. Both are refused and the list keeps two.
TEST_F(ManagerTest, TheFirstPupilAndThePupilPractisingAreNotDeleted) {
  Family({"小明"});
  session_->Choose(2);
  Open();
  view_->ExpectBox(common::Answer::Ok);
  view_->Click(W(m::kDelete));
  EXPECT_EQ(view_->LastBox()->text, "“小明”正在练习，不能删除。请先换一位学生再删除。");
  view_->PickListItem(W(m::kPupils), 0);
  view_->ExpectBox(common::Answer::Ok);
  view_->Click(W(m::kDelete));
  EXPECT_EQ(view_->LastBox()->text, "第一位学生不能删除，可以给他改名字。");
  EXPECT_EQ(PupilBook(folder_.Path()).List().pupils.size(), 2u);
}

// The main window is disabled before opening, so the test shows that closing is what enables it
// again and restarts its timer.
TEST_F(ManagerTest, ClosingEnablesTheMainWindowAndTellsIt) {
  Family({"小明"});
  view_->SetWindowEnabled(kMain, false);
  Open();
  view_->PressEscape(kManager);
  EXPECT_FALSE(view_->WindowLoaded(kManager));
  EXPECT_TRUE(view_->WindowEnabled(kMain));
  EXPECT_GT(view_->TimerInterval(kMain, kTimer), 0);
}

}  // namespace
}  // namespace pupils
