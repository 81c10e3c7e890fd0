// SPDX-License-Identifier: GPL-3.0-or-later
// 布置作业 on FakeView: the teacher's choices become an assignment file a pupil's program
// reads back as the same assignment; what cannot be handed out is said, and nothing written.
#include "homework/assign_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "common/testing/fake_view.h"
#include "common/testing/temp_folder.h"
#include "mathdrill/kinds/drill_kinds.h"

namespace homework {
namespace {

using common::Answer;
using common::testing::FakeView;
namespace ctl = assignctl;

// Each test starts with a fixed set of kinds and fixed clock and id functions, so the default due
// date and the saved id are predictable.
class AssignDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The list offered later holds only add20 and times, so the other three kinds here are the
    // ones the dialog must not offer.
    history::SetKinds({{"add20", "20以内单项加法", true},
                       {"times", "乘法口诀训练", true},
                       {"notebook", "错题重练", true},
                       {"fill-custom", "巧填符号（自定义）", false},
                       history::kGameKind});
    // The three functions give today, the current time and a new id; 32 'c' characters pass HexId,
    // so the saved file reads back.
    RegisterHomeworkWindows(
        registry_, {[] { return std::string("2026-12-13"); }, [] { return std::string("2026-12-13 10:00:00"); },
                    [] { return std::string(32, 'c'); }});
    view_.ShowWindow(kAssignWindow);
  }
  common::Ctl C(const char* name) { return {kAssignWindow, name}; }
  // Reads the saved file byte for byte, so the round trip tests what was really written.
  std::string Saved(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  common::testing::TempFolder folder_{"assign"};
  common::WindowRegistry registry_;
  FakeView view_{&registry_};
};

// Of mathdrill's own kinds: 巩固练习 of an operation can be set (each pupil practises the
// facts of it that the pupil knows least), not the one whose operation each pupil's answers
// choose, nor the notebook.
TEST(AssignableKinds, PracticeOfANamedOperationIsOffered) {
  // Uses the program's real kinds instead of those of SetUp.
  history::SetKinds(drill::HistoryKinds());
  const std::vector<std::string> ids = AssignableKindIds();
  auto offered = [&ids](const char* id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
  for (const char* id : {"add20", "practice-add", "practice-sub", "practice-times"}) EXPECT_TRUE(offered(id)) << id;
  for (const char* id : {"practice-weakest", "notebook", "fill-custom", history::kGame24Kind}) {
    EXPECT_FALSE(offered(id)) << id;
  }
}

TEST_F(AssignDialogTest, OffersTheDrillsATeacherCanSetAndSavesTheAssignment) {
  EXPECT_EQ(view_.ListItems(C(ctl::kKinds)), (std::vector<std::string>{"20以内单项加法", "乘法口诀训练"}));
  // The default due date is a week after the fixed today, 2026-12-13.
  EXPECT_EQ(view_.Text(C(ctl::kDue)), "2026-12-20");  // a week from today
  view_.SetText(C(ctl::kTitle), "第3周口算作业");
  // Index 1 of the list above is 乘法口诀训练, so the expected kind is "times".
  view_.SetListIndex(C(ctl::kKinds), 1);
  // Choosing by time changes the unit label; the target then counts minutes, so 5 is within 1..60.
  ASSERT_TRUE(view_.Click(C(ctl::kByTime)));
  EXPECT_EQ(view_.Text(C(ctl::kTargetUnit)), "分钟");
  view_.SetText(C(ctl::kTarget), "５");  // full-width, as an input method types it
  view_.SetText(C(ctl::kSpeed), "8");
  view_.SetText(C(ctl::kFolder), "/srv/共享/一年级二班");
  const std::string path = folder_.File("第3周口算作业.xsmzy");
  view_.ExpectSaveDialog(path);
  view_.ExpectBox(Answer::Ok);
  // A save that succeeds shows one box and closes the window.
  ASSERT_TRUE(view_.Click(C(ctl::kSave)));
  ASSERT_EQ(view_.SaveDialogs().size(), 1u);
  EXPECT_EQ(view_.SaveDialogs()[0].fileName, "第3周口算作业.xsmzy");
  EXPECT_EQ(view_.LastBox()->text, "作业已保存到“" + path + "”。");
  EXPECT_FALSE(view_.WindowLoaded(kAssignWindow));

  // The file is read as a pupil's program would, and compared with the defaulted == of Assignment,
  // so every field must survive the round trip.
  const ReadResult<Assignment> back = ReadAssignment(Saved(path), AssignableKindIds());
  ASSERT_TRUE(back.value) << back.error;
  Assignment expected;
  expected.id = std::string(32, 'c');
  expected.title = "第3周口算作业";
  expected.kind = "times";
  expected.countMode = false;
  expected.target = 5;
  expected.minimumSpeed = 8;
  expected.due = "2026-12-20";
  expected.resultFolder = "/srv/共享/一年级二班";
  expected.createdAt = "2026-12-13 10:00:00";
  EXPECT_EQ(*back.value, expected);
}

TEST_F(AssignDialogTest, SaysWhatCannotBeHandedOutAndWritesNothing) {
  const struct {
    const char* control;
    std::string text;
    std::string message;
  } cases[] = {
      {ctl::kTitle, "", "请给作业起个名字。"},
      {ctl::kTarget, "0", "题量应在1到500道之间。"},
      {ctl::kTarget, "abc", "题量应在1到500道之间。"},
      {ctl::kSpeed, "99", "及格速度应在0到60道/分钟之间。"},
      {ctl::kDue, "12月20日", "截止日期不是一个日期。"},
      {ctl::kDue, "2026-12-01", "截止日期已经过去了。"},
      {ctl::kFolder, "共享", "交到文件夹应是一个完整的文件夹路径。"},
  };
  // The window is unloaded and shown again for each case, so only one field differs from the
  // defaults and each message belongs to that field alone.
  for (const auto& c : cases) {
    view_.UnloadWindow(kAssignWindow);
    view_.ShowWindow(kAssignWindow);
    // "abc" gets the same message as 0. A due date before the fixed today is refused although
    // CheckAssignment accepts it, and "共享" lacks the leading '/'.
    view_.SetText(C(c.control), c.text);
    view_.ExpectBox(Answer::Ok);
    ASSERT_TRUE(view_.Click(C(ctl::kSave)));
    EXPECT_EQ(view_.LastBox()->text, c.message) << c.text;
    // No save dialog means nothing was written.
    EXPECT_TRUE(view_.SaveDialogs().empty());
    EXPECT_TRUE(view_.WindowLoaded(kAssignWindow));
  }
}

TEST_F(AssignDialogTest, ACancelledSaveKeepsTheWindowOpen) {
  // std::nullopt stands for the teacher cancelling the save dialog.
  view_.ExpectSaveDialog(std::nullopt);
  ASSERT_TRUE(view_.Click(C(ctl::kSave)));
  EXPECT_TRUE(view_.WindowLoaded(kAssignWindow));
  // Only the cancel button closes the window.
  ASSERT_TRUE(view_.Click(C(ctl::kCancel)));
  EXPECT_FALSE(view_.WindowLoaded(kAssignWindow));
}

}  // namespace
}  // namespace homework
