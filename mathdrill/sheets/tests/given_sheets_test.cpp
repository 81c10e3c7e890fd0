// SPDX-License-Identifier: GPL-3.0-or-later
// 错题本 and 班级汇总 hand their questions to 练习卷 as the program wires them: the designer
// opens with one section of those questions under the sheet's title, nothing is printed until
// the teacher prints from there, and every item of the key is answered right.
#include "mathdrill/sheets/given_sheets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "homework/homework_files.h"
#include "mathdrill/progress/notebook_window.h"
#include "mathdrill/progress/progress_windows.h"
#include "mathdrill/sheets/tests/key_check.h"
#include "mathdrill/testing/window_test.h"

namespace sheets {
namespace {

using common::Ctl;
namespace ctl = designerctl;

homework::HandIn Result(const std::string& name, int right, int answered) {
  static int results = 0;
  homework::HandIn h;
  h.resultId = std::string(24, 'e') + std::to_string(10000000 + ++results);
  h.assignmentId = std::string(32, 'b');
  h.assignmentTitle = "第3周口算作业";
  h.pupilName = name;
  h.startedAt = "2026-12-14 18:00:00";
  h.endedAt = "2026-12-14 18:05:00";
  for (int i = 0; i < answered; ++i) h.items.push_back({"7+" + std::to_string(i % 3) + "=", "", "", i < right, 900});
  h.answered = answered;
  h.right = right;
  h.elapsedSeconds = 125;
  h.speed = answered * 60.0 / 125;
  h.passed = right == answered;
  h.verdict = "继续努力";
  h.programVersion = "6.0.1";
  return h;
}

class GivenSheetsTest : public mathdrill::testing::WindowTest {
 protected:
  void SetUp() override {
    random_.AllowExhaust();
    const OpenDesigner open = RegisterDesignerWindow(registry_, services_, data_.File(kDesignFileName));
    progress::Sources sources;
    sources.pupilName = [] { return std::string("小明"); };
    sources.notebook = [this] { return notebook_; };
    sources.designSheet = NotebookDesigner(open);
    progress::RegisterProgressWindows(registry_, sources);
    homework::RegisterClassWindow(registry_, WeakFactsDesigner(open));
    OpenView();
  }
  Ctl D(const char* name) const { return Ctl(kDesignerWindow, name); }
  // The designer's sections as its table shows them.
  common::TableRows Sections() { return view_->GetTableRows(D(ctl::kSections)); }
  // Prints from the designer; the job previewed.
  common::PrintJob Print() {
    view_->ExpectPrintDialog(true);
    EXPECT_TRUE(view_->Click(D(ctl::kPrint)));
    EXPECT_FALSE(view_->PreviewedJobs().empty());
    return view_->PreviewedJobs().empty() ? common::PrintJob{} : view_->PreviewedJobs().back();
  }
  // The questions of the job's key, each checked to be answered right.
  std::vector<std::string> KeyQuestions(const common::PrintJob& job) {
    std::vector<std::string> questions;
    if (job.size() != 2u) {
      ADD_FAILURE() << "a sheet and its key expected, got " << job.size() << " sheets";
      return questions;
    }
    EXPECT_FALSE(job[0].answersShown);
    EXPECT_TRUE(job[1].answersShown);
    for (const common::SheetSection& section : job[1].sections) {
      for (const common::SheetItem& item : section.items) {
        EXPECT_EQ(item.parts.size(), 2u);
        if (item.parts.size() != 2u) continue;
        EXPECT_TRUE(item.parts[1].box);
        EXPECT_TRUE(sheets::testing::Holds(item.parts[0].text + item.parts[1].text))
            << item.parts[0].text << item.parts[1].text;
        questions.push_back(item.parts[0].text);
      }
    }
    return questions;
  }

  common::testing::TempFolder data_{"given_sheets"};
  std::vector<progress::NotebookItem> notebook_ = {{"7+8=", "15", 2, "2026-12-01 18:20:07", 0},
                                                   {"12-5", "7", 1, "2026-12-01 18:21:00", 1},
                                                   {"3×4=", "12", 1, "", {}}};
};

TEST_F(GivenSheetsTest, TheNotebookOpensInTheDesignerAsASectionOfItsOwn) {
  view_->ShowWindow(progress::kNotebookWindow);
  const Ctl design(progress::kNotebookWindow, progress::notebookctl::kDesign);
  EXPECT_TRUE(view_->Visible(design));
  ASSERT_TRUE(view_->Click(design));
  ASSERT_TRUE(view_->WindowVisible(kDesignerWindow));
  EXPECT_EQ(Sections(), (common::TableRows{{"一", "指定的题", "3题"}}));
  EXPECT_EQ(view_->Text(D(ctl::kTitle)), "错题练习");
  EXPECT_EQ(view_->Text(D(ctl::kProblem)), "");
  EXPECT_EQ(view_->PrintDialogs(), 0);  // nothing printed until the teacher prints
  const std::vector<std::string> forms = view_->ListItems(D(ctl::kForm));
  EXPECT_EQ(std::count(forms.begin(), forms.end(), "指定的题"), 0) << "no list to draw from in the window";

  // Its count can be changed; its questions stay those handed over.
  ASSERT_TRUE(view_->Click(D(ctl::kEdit)));
  EXPECT_EQ(view_->Text(D(ctl::kCount)), "3");
  ASSERT_TRUE(view_->Type(D(ctl::kCount), "5"));
  ASSERT_TRUE(view_->Click(D(ctl::kReplace)));
  EXPECT_EQ(Sections(), (common::TableRows{{"一", "指定的题", "5题"}}));

  // The teacher goes on as with any design: a section more, a key after each sheet.
  ASSERT_TRUE(view_->PickListItem(D(ctl::kKey), static_cast<int>(KeyChoice::AfterEachSheet)));
  ASSERT_TRUE(view_->Type(D(ctl::kCount), "4"));
  ASSERT_TRUE(view_->Click(D(ctl::kAdd)));
  ASSERT_EQ(Sections().size(), 2u);
  const common::PrintJob job = Print();
  ASSERT_EQ(job.size(), 2u);
  EXPECT_EQ(job[0].title, "错题练习");
  ASSERT_EQ(job[0].sections.size(), 2u);
  EXPECT_EQ(job[0].sections[0].items.size(), 5u);
  EXPECT_EQ(job[0].sections[1].items.size(), 4u);
  const std::vector<std::string> asked = KeyQuestions(job);
  ASSERT_EQ(asked.size(), 9u);
  EXPECT_EQ(std::set<std::string>(asked.begin(), asked.begin() + 3), (std::set<std::string>{"7+8=", "12-5=", "3×4="}));
  EXPECT_EQ(std::set<std::string>(asked.begin(), asked.begin() + 5), (std::set<std::string>{"7+8=", "12-5=", "3×4="}));
}

// 薄弱题练习卷 opens the designer in place of printing; a sheet handed over while the designer
// is open takes the place of the one it shows.
TEST_F(GivenSheetsTest, TheClassesWeakestFactsOpenInTheDesignerAndANewSheetReplacesThem) {
  for (const auto& [file, result] :
       {std::pair{"a.xsmjg", Result("小明", 10, 10)}, {"b.xsmjg", Result("小红", 7, 10)}}) {
    std::ofstream(data_.File(file)) << homework::WriteHandIn(result);
  }
  view_->ShowWindow(homework::kClassWindow);
  const auto classCtl = [](const char* name) { return Ctl(homework::kClassWindow, name); };
  view_->SetText(classCtl(homework::classctl::kFolder), data_.path().string());
  ASSERT_TRUE(view_->Click(classCtl(homework::classctl::kRead)));
  ASSERT_TRUE(view_->Click(classCtl(homework::classctl::kPrintSheet)));
  EXPECT_EQ(view_->PrintDialogs(), 0);
  ASSERT_TRUE(view_->WindowVisible(kDesignerWindow));
  EXPECT_EQ(Sections(), (common::TableRows{{"一", "指定的题", "6题"}}));
  EXPECT_EQ(view_->Text(D(ctl::kTitle)), "第3周口算作业：薄弱题练习");
  std::vector<std::string> asked = KeyQuestions(Print());
  ASSERT_EQ(asked.size(), 6u);
  EXPECT_EQ(std::set<std::string>(asked.begin(), asked.begin() + 3), (std::set<std::string>{"7+0=", "7+1=", "7+2="}));
  EXPECT_EQ(std::set<std::string>(asked.begin() + 3, asked.end()), (std::set<std::string>{"7+0=", "7+1=", "7+2="}));

  view_->ShowWindow(progress::kNotebookWindow);
  ASSERT_TRUE(view_->Click(Ctl(progress::kNotebookWindow, progress::notebookctl::kDesign)));
  EXPECT_EQ(Sections(), (common::TableRows{{"一", "指定的题", "3题"}}));
  EXPECT_EQ(view_->Text(D(ctl::kTitle)), "错题练习");
  asked = KeyQuestions(Print());
  EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()), (std::set<std::string>{"7+8=", "12-5=", "3×4="}));
}

}  // namespace
}  // namespace sheets
