// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupils/chooser.h"

#include <gtest/gtest.h>

#include "pupils/tests/window_fixture.h"

namespace pupils {
namespace {

using namespace testing;
namespace ctl = chooserctl;

// Builds on PupilWindowTest, which supplies the view, the session and the data folder the chooser
// works on.
class ChooserTest : public PupilWindowTest {
 protected:
  // The chooser open over the main window.
  void Open() {
    view_->ShowWindow(kChooser);
    ASSERT_TRUE(view_->WindowLoaded(kChooser));
  }
  // The chooser has closed with `id` chosen, the main window usable and told.
  void ExpectChosen(int id) {
    // The choice must be closed out, followed by the session, and given back to the main window,
    // whose timer is running again.
    EXPECT_FALSE(view_->WindowLoaded(kChooser));
    EXPECT_EQ(session_->Current(), id);
    EXPECT_TRUE(view_->WindowEnabled(kMain));
    EXPECT_GT(view_->TimerInterval(kMain, kTimer), 0);
    // The list is read back from disk through a fresh book, so the choice has to have been written
    // to the file, not just held in memory.
    EXPECT_EQ(PupilBook(folder_.Path()).List().last, id);
  }
};

// Family adds two pupils after the first, making three buttons. Button i shows the digit i+1 with
// the name, and the unnamed first pupil reads "未取名". 小明's tooltip is his class. The main window
// stays disabled while the chooser is up.
TEST_F(ChooserTest, ShowsOneButtonPerPupilWithPictureNameAndDigit) {
  Family({"小明", "小红"});
  Open();
  EXPECT_EQ(view_->Caption(kChooser), "谁来练习？");
  EXPECT_EQ(view_->Text(C(kChooser, ctl::kTitle)), "谁来练习？");
  EXPECT_EQ(view_->Text(C(kChooser, ctl::kButton, 0)), "1 未取名");
  EXPECT_EQ(view_->Text(C(kChooser, ctl::kButton, 1)), "2 小明");
  EXPECT_EQ(view_->Text(C(kChooser, ctl::kButton, 2)), "3 小红");
  EXPECT_EQ(view_->ToolTip(C(kChooser, ctl::kButton, 1)), "一年级二班");
  EXPECT_EQ(view_->Picture(C(kChooser, ctl::kPicture, 1)), PictureFile(kPictures[2].id));
  EXPECT_FALSE(view_->WindowEnabled(kMain));
}

// Pupil 3 was chosen last, so its button, index 2, has the focus and a background colour different
// from button 0.
TEST_F(ChooserTest, EnterChoosesThePupilChosenLast) {
  Family({"小明", "小红"}, 3);
  Open();
  EXPECT_EQ(view_->FocusedControl(kChooser), std::string(ctl::kButton) + "(2)");
  EXPECT_NE(view_->BackColour(C(kChooser, ctl::kButton, 2)), view_->BackColour(C(kChooser, ctl::kButton, 0)));
  view_->PressWindowKey(kChooser, common::keys::kEnter, 13);
  ExpectChosen(3);
}

// Moving the selection with 39 before Esc shows that Esc returns the pupil chosen last, not the
// one selected.
TEST_F(ChooserTest, EscKeepsThePupilChosenLastWhereverTheArrowsWent) {
  Family({"小明", "小红"}, 2);
  Open();
  view_->PressWindowKey(kChooser, 39, 0);
  view_->PressWindowKey(kChooser, common::keys::kEscape, 27);
  ExpectChosen(2);
}

// The table traces seven pupils in rows of four, indices 0–3 and 4–6. From 0: 39 goes 1 then 2; 40
// goes to 6 (2+4), and again stays at 6. Then 37 goes to 5, 38 to 1 and stays at 1, 37 to 0 and
// stays at 0 (no wrapping). 35 jumps to the last and 36 to the first.
TEST_F(ChooserTest, ArrowKeysMoveAcrossAndDownTheRows) {
  Family({"一", "二", "三", "四", "五", "六"});  // seven pupils: rows of four
  Open();
  auto* chooser = view_->Logic<ChooserForm>(kChooser);
  const struct {
    int key;
    int selected;
  } steps[] = {{39, 1}, {39, 2}, {40, 6}, {40, 6}, {37, 5}, {38, 1}, {38, 1}, {37, 0}, {37, 0}, {35, 6}, {36, 0}};
  for (const auto& s : steps) {
    view_->PressWindowKey(kChooser, s.key, 0);
    EXPECT_EQ(chooser->Selected(), s.selected) << "key " << s.key;
  }
  // 39 moves from 0 to 1 and 40 moves down to 5; index 5 is pupil id 6.
  view_->PressWindowKey(kChooser, 39, 0);
  view_->PressWindowKey(kChooser, 40, 0);
  view_->PressWindowKey(kChooser, common::keys::kEnter, 13);
  ExpectChosen(6);  // 五, in the second row
}

// With three pupils, a top-row digit 5 names nobody and the chooser stays open. A numpad 2 then
// chooses at once.
TEST_F(ChooserTest, ADigitChoosesAtOnceAndOneBeyondTheListDoesNothing) {
  Family({"小明", "小红"});
  Open();
  view_->PressWindowKey(kChooser, common::keys::kDigit0 + 5, '5');
  EXPECT_TRUE(view_->WindowLoaded(kChooser));
  view_->PressWindowKey(kChooser, common::keys::kNumpad0 + 2, '2');
  ExpectChosen(2);
}

TEST_F(ChooserTest, AClickOnTheButtonOrThePictureChooses) {
  Family({"小明", "小红"});
  Open();
  // Control index 2 belongs to pupil id 3; clicking the picture alone is enough.
  view_->Click(C(kChooser, ctl::kPicture, 2));
  ExpectChosen(3);
  Open();
  view_->Click(C(kChooser, ctl::kButton, 0));
  ExpectChosen(kFirstPupil);
}

// Closing through the frame chooses pupil 2, the one chosen last, just as Esc does.
TEST_F(ChooserTest, ClosedByTheFrameLeavesTheMainWindowUsable) {
  Family({"小明"}, 2);
  Open();
  view_->CloseByFrame(kChooser);
  ExpectChosen(2);
}

// GridFor(5) gives 4 columns by 2 rows and GridFor(30) gives 6 by 5, filling exactly. Pictures
// shrink as the count grows.
TEST(ChooserGrid, LargeCellsForAFamilySmallOnesForAClass) {
  EXPECT_EQ(GridFor(2).columns, 2);
  EXPECT_EQ(GridFor(5).columns, 4);
  EXPECT_EQ(GridFor(5).rows, 2);
  EXPECT_EQ(GridFor(30).columns, 6);
  EXPECT_EQ(GridFor(30).rows, 5);
  EXPECT_LT(GridFor(30).pictureSize, GridFor(12).pictureSize);
  PupilList list = FirstPupilOnly();
  // Pupils are added from id 2 to kMaxPupils after the first, which gives the largest list the
  // chooser must lay out.
  for (int i = 2; i <= kMaxPupils; ++i) list.pupils.push_back({i, "学生" + std::to_string(i), "", "panda"});
  const common::FormDesign d = ChooserDesign("frmPupils", list);
  // Every pupil's button lies inside the window.
  for (const common::ControlDesign& c : d.controls) {
    // Only the right and bottom edges are checked against the form's size. The name and index
    // identify a control that overflows.
    EXPECT_LE(c.rect.left + c.rect.width, d.width) << c.name << c.index;
    EXPECT_LE(c.rect.top + c.rect.height, d.height) << c.name << c.index;
  }
}

}  // namespace
}  // namespace pupils
