// SPDX-License-Identifier: GPL-3.0-or-later
// 练习卷 on FakeView, as a teacher uses it: sections added, moved, edited and removed; the
// options into the design; one version per pupil of the account or of a class list, each
// with its name and questions of its own; designs saved and opened by name, the last one
// back when the window opens; and every problem told in a sentence, with nothing printed.
#include "mathdrill/sheets/designer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "common/gbk.h"
#include "mathdrill/testing/window_test.h"
#include "mathdrill/worksheet/worksheet_settings.h"
#include "pupils/session.h"

namespace sheets {
namespace {

using common::Answer;
using common::Ctl;
using drill::CarryRule;
using drill::DrillKind;
namespace ctl = designerctl;

// Finds the index in FormChoices for a form. Only Arithmetic has one choice per DrillKind, so the
// kind is matched for it alone. A form with no choice fails the test and returns -1.
int ChoiceOf(Form form, DrillKind kind = DrillKind::SingleAddition) {
  const std::vector<FormChoice>& choices = FormChoices();
  for (size_t i = 0; i < choices.size(); ++i) {
    if (choices[i].form == form && (form != Form::Arithmetic || choices[i].kind == kind)) return static_cast<int>(i);
  }
  ADD_FAILURE() << "no choice of form " << FormRowOf(form).id;
  return -1;
}

class DesignerTest : public mathdrill::testing::WindowTest {
 protected:
  // Each test starts with the window already open. The designer is registered with a factory that
  // builds DesignerWindow on the shared services, with a design book in this test's own folder.
  void SetUp() override {
    random_.AllowExhaust();
    registry_.Add(kDesignerWindow, {DesignerDesign, [this](common::View& view) -> std::unique_ptr<common::FormLogic> {
                                      return std::make_unique<DesignerWindow>(view, services_, BookPath());
                                    }});
    OpenView();
    Open();
  }
  std::string BookPath() const { return data_.File(kDesignFileName); }
  void Open() {
    // The main window is disabled first, as when the program opens this window, so the closing
    // test can see it enabled again.
    view_->SetWindowEnabled(mathdrill::windows::kMain, false);
    view_->ShowWindow(kDesignerWindow);
  }
  void Reopen() {
    // Unloading makes the next show build a new DesignerWindow, which reads the design book and
    // the pupils afresh.
    view_->UnloadWindow(kDesignerWindow);
    Open();
  }
  Ctl C(const char* name, int index = -1) const { return Ctl(kDesignerWindow, name, index); }
  DesignerWindow* Window() { return view_->Logic<DesignerWindow>(kDesignerWindow); }

  // Adds a section through the boxes, as the teacher sets them.
  void Add(Form form, DrillKind kind, int boundChoice, int carryChoice, const std::string& count,
           const std::string& customBound = "") {
    ASSERT_TRUE(view_->PickListItem(C(ctl::kForm), ChoiceOf(form, kind)));
    // The bound and carry lists are set only when the chosen form enables them. Otherwise the
    // section takes the form's own values, as the vertical addition in the first test does with
    // kBoundHundred.
    if (view_->Enabled(C(ctl::kBound))) view_->PickListItem(C(ctl::kBound), boundChoice);
    if (!customBound.empty()) {
      ASSERT_TRUE(view_->Type(C(ctl::kCustomBound), customBound));
    }
    if (view_->Enabled(C(ctl::kCarry))) view_->PickListItem(C(ctl::kCarry), carryChoice);
    ASSERT_TRUE(view_->Type(C(ctl::kCount), count));
    ASSERT_TRUE(view_->Click(C(ctl::kAdd)));
  }
  std::vector<std::string> SectionNames() {
    std::vector<std::string> names;
    // Columns 1 and 2 of the table hold the section's name and its count, giving for example
    // "10以内单项加减 20题".
    for (const auto& row : view_->GetTableRows(C(ctl::kSections))) names.push_back(row[1] + " " + row[2]);
    return names;
  }
  std::string Problem() { return view_->Text(C(ctl::kProblem)); }
  void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
  // Chooses a class list file through 名单….
  void ChooseClassList(const std::string& bytes) {
    // The file is written into the test folder, and the fake view's file dialog is primed to
    // answer with its path. Picking the class-list choice is what opens that dialog.
    const std::string path = data_.File("名单.txt");
    WriteFile(path, bytes);
    view_->ExpectSaveDialog(path);
    ASSERT_TRUE(view_->PickListItem(C(ctl::kPupils), static_cast<int>(PupilChoice::ClassList)));
  }
  // Presses 预览/打印 and confirms the print dialog; the job previewed, or none.
  std::optional<common::PrintJob> Print() {
    // A job counts only if the preview list grew. A declined print dialog leaves the list
    // unchanged and gives nullopt.
    const size_t before = view_->PreviewedJobs().size();
    view_->ExpectPrintDialog(true);
    view_->Click(C(ctl::kPrint));
    if (view_->PreviewedJobs().size() == before) return std::nullopt;
    return view_->PreviewedJobs().back();
  }

  // Holds the design book and the class-list files for one test.
  common::testing::TempFolder data_{"designer_data"};
};

// Choices used here: bound 0 and 1 are ten and twenty; carry 0 is Any and carry 1 is Every, shown
// as (进位).
TEST_F(DesignerTest, SectionsAreAddedMovedEditedAndRemovedInTheTeachersOrder) {
  EXPECT_EQ(Problem(), "练习卷还没有题目，请先添加一部分。");
  // With no sections there is nothing to remove.
  EXPECT_FALSE(view_->Enabled(C(ctl::kRemove)));
  Add(Form::Arithmetic, DrillKind::AddOrSubtract, 0, 0, "20");
  Add(Form::MissingAddend, DrillKind::SingleAddition, 1, 0, "10");
  Add(Form::VerticalAddition, DrillKind::SingleAddition, 0, 1, "4");
  EXPECT_EQ(SectionNames(),
            (std::vector<std::string>{"10以内单项加减 20题", "20以内填空: 求加数 10题", "竖式加法(进位) 4题"}));
  EXPECT_EQ(Problem(), "");
  EXPECT_EQ(view_->ListIndex(C(ctl::kChosen)), 2);  // the one just added
  // Down is off for the last section.
  EXPECT_FALSE(view_->Enabled(C(ctl::kDown)));

  // Trace: [A,B,C] with C chosen. Up gives [A,C,B]; up again gives [C,A,B] at 0, where up is off;
  // down gives [A,C,B] at 1.
  view_->Click(C(ctl::kUp));
  view_->Click(C(ctl::kUp));
  EXPECT_EQ(view_->ListIndex(C(ctl::kChosen)), 0);
  EXPECT_FALSE(view_->Enabled(C(ctl::kUp)));
  view_->Click(C(ctl::kDown));
  EXPECT_EQ(view_->ListIndex(C(ctl::kChosen)), 1);
  EXPECT_EQ(SectionNames(),
            (std::vector<std::string>{"10以内单项加减 20题", "竖式加法(进位) 4题", "20以内填空: 求加数 10题"}));
  // The chosen list shows the numbered heading followed by the count.
  EXPECT_EQ(view_->ListItems(C(ctl::kChosen))[1], "二、竖式加法(进位)（4题）");

  // 编辑 puts the chosen section into the boxes; 改选中的 takes them back changed.
  view_->PickListItem(C(ctl::kChosen), 0);
  // Edit fills the boxes from section 0: its form and kind, bound choice 0 and count 20.
  view_->Click(C(ctl::kEdit));
  EXPECT_EQ(view_->ListIndex(C(ctl::kForm)), ChoiceOf(Form::Arithmetic, DrillKind::AddOrSubtract));
  EXPECT_EQ(view_->ListIndex(C(ctl::kBound)), 0);
  EXPECT_EQ(view_->Text(C(ctl::kCount)), "20");
  view_->PickListItem(C(ctl::kBound), kCustomBoundChoice);
  view_->Type(C(ctl::kCustomBound), "50");
  view_->Type(C(ctl::kCount), "30");
  // Replace rewrites the chosen section in place, here with a custom bound of 50 and a count of
  // 30.
  view_->Click(C(ctl::kReplace));
  EXPECT_EQ(SectionNames().front(), "50以内单项加减 30题");

  view_->PickListItem(C(ctl::kChosen), 2);
  // After the last of three sections is removed, the choice moves to the new last row.
  view_->Click(C(ctl::kRemove));
  EXPECT_EQ(SectionNames(), (std::vector<std::string>{"50以内单项加减 30题", "竖式加法(进位) 4题"}));
  EXPECT_EQ(view_->ListIndex(C(ctl::kChosen)), 1);  // the last one left
  ASSERT_TRUE(Window()->CurrentDesign());
  // The vertical section was added with bound choice 0, but its bound list is off, so it holds
  // kBoundHundred. Its carry choice 1 gave CarryRule::Every.
  EXPECT_EQ(
      Window()->CurrentDesign()->sections,
      (std::vector<Section>{{Form::Arithmetic, DrillKind::AddOrSubtract, 50, CarryRule::Any, 30},
                            {Form::VerticalAddition, DrillKind::SingleAddition, kBoundHundred, CarryRule::Every, 4}}));
}

// For each form, the range and carry lists must be on or off as the table says. The custom range
// box follows the range list: it is on only when the custom choice is picked and the list itself
// is on.
TEST_F(DesignerTest, TheRangeAndCarryListsAreOfferedWhereTheFormTakesThem) {
  const struct {
    Form form;
    DrillKind kind;
    bool bound, carry;
  } cases[] = {
      {Form::Arithmetic, DrillKind::SingleSubtraction, true, true},
      {Form::Arithmetic, DrillKind::Multiplication, false, false},
      {Form::Arithmetic, DrillKind::ChainedAddition, false, false},
      {Form::MissingMinuend, DrillKind::SingleAddition, true, true},
      {Form::Comparison, DrillKind::SingleAddition, true, true},
      {Form::VerticalSubtraction, DrillKind::SingleAddition, false, true},
      {Form::DivisionWithRemainder, DrillKind::SingleAddition, false, false},
      {Form::OperatorFill, DrillKind::SingleAddition, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(FormChoices()[static_cast<size_t>(ChoiceOf(c.form, c.kind))].caption);
    view_->PickListItem(C(ctl::kForm), ChoiceOf(c.form, c.kind));
    EXPECT_EQ(view_->Enabled(C(ctl::kBound)), c.bound);
    EXPECT_EQ(view_->Enabled(C(ctl::kCarry)), c.carry);
    view_->PickListItem(C(ctl::kBound), kCustomBoundChoice);
    EXPECT_EQ(view_->Enabled(C(ctl::kCustomBound)), c.bound);
    // Choice 2 is not the custom one, so the custom box goes off whatever the form.
    view_->PickListItem(C(ctl::kBound), 2);
    EXPECT_FALSE(view_->Enabled(C(ctl::kCustomBound)));
  }
}

// Counts must be whole numbers from 1 to 200, and a custom range must be 11 to 99. An empty custom
// range fails the same way as 10, and every bad case leaves the table empty.
TEST_F(DesignerTest, ACountOrBoundOutOfRangeIsToldAndAddsNothing) {
  const struct {
    const char* count;
    const char* bound;
    const char* problem;
  } cases[] = {
      {"0", "", "题数应在 1～200 之间。"},      {"201", "", "题数应在 1～200 之间。"},
      {"abc", "", "题数应在 1～200 之间。"},    {"10", "10", "其他范围应在 11～99 之间。"},
      {"10", "", "其他范围应在 11～99 之间。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.count) + " / " + c.bound);
    view_->PickListItem(C(ctl::kForm), ChoiceOf(Form::Arithmetic));
    // Bound choice 1 is used where only the count is wrong, so the custom range box plays no part.
    view_->PickListItem(C(ctl::kBound), std::string(c.problem).starts_with("其他") ? kCustomBoundChoice : 1);
    view_->Type(C(ctl::kCustomBound), c.bound);
    view_->Type(C(ctl::kCount), c.count);
    view_->Click(C(ctl::kAdd));
    EXPECT_EQ(Problem(), c.problem);
    EXPECT_TRUE(SectionNames().empty());
  }
  // The last loop case left the custom choice picked, so "９９" is read as 99 and "１２" as 12.
  view_->Type(C(ctl::kCustomBound), "９９");  // full-width digits read as digits
  view_->Type(C(ctl::kCount), "１２");
  view_->Click(C(ctl::kAdd));
  EXPECT_EQ(SectionNames(), std::vector<std::string>{"99以内单项加法 12题"});
}

TEST_F(DesignerTest, TheOptionsGoIntoTheDesign) {
  // Bound choice 1 gives kBoundTwenty and carry choice 2 gives CarryRule::None.
  Add(Form::Comparison, DrillKind::SingleAddition, 1, 2, "8");
  view_->Type(C(ctl::kTitle), "二年级周一口算");
  view_->Type(C(ctl::kSubtitle), "限时十分钟");
  for (int i = 0; i < static_cast<int>(std::size(kHeaderFields)); ++i) {
    // Ticked header fields are cleared first, so only the three ticked below remain whatever the
    // defaults are.
    if (view_->Value(C(ctl::kField, i)) == 1) view_->Click(C(ctl::kField, i));
  }
  for (const HeaderField f : {HeaderField::Name, HeaderField::Time, HeaderField::ParentSignature}) {
    view_->Click(C(ctl::kField, static_cast<int>(f)));
  }
  // Both boxes are toggled from their defaults: the name goes on every page and repeats become
  // allowed.
  view_->Click(C(ctl::kEveryPage));
  view_->Click(C(ctl::kNoRepeat));
  // Paper choice 0 is Kai16Small.
  view_->PickListItem(C(ctl::kPaper), 0);
  view_->Click(C(ctl::kLandscape));
  view_->Type(C(ctl::kColumns), "3");
  // Putting the key after each sheet sets both answerKey and keyAfterEachSheet.
  view_->PickListItem(C(ctl::kKey), static_cast<int>(KeyChoice::AfterEachSheet));

  Design expected;
  expected.sections = {{Form::Comparison, DrillKind::SingleAddition, kBoundTwenty, CarryRule::None, 8}};
  expected.title = "二年级周一口算";
  expected.subtitle = "限时十分钟";
  expected.header = {HeaderField::Name, HeaderField::Time, HeaderField::ParentSignature};
  expected.nameOnEveryPage = true;
  expected.noRepeat = false;
  expected.paper = PaperSize::Kai16Small;
  expected.landscape = true;
  expected.columns = 3;
  expected.answerKey = true;
  expected.keyAfterEachSheet = true;
  EXPECT_EQ(Window()->CurrentDesign(), expected);

  view_->PickListItem(C(ctl::kKey), static_cast<int>(KeyChoice::None));
  EXPECT_FALSE(Window()->CurrentDesign()->answerKey);
  // Seven columns is over the limit of six, so the window has no design and says why.
  view_->Type(C(ctl::kColumns), "7");
  EXPECT_EQ(Window()->CurrentDesign(), std::nullopt);
  EXPECT_EQ(Problem(), "每行题数应在 1～6 之间。");
}

// A class list in GBK and one in UTF-8 with a heading: a version per name, in the list's order,
// each with the name in its header and on its key, and questions of its own.
TEST_F(DesignerTest, EachPupilOfAClassListGetsAVersionOfTheirOwn) {
  Add(Form::Arithmetic, DrillKind::AddOrSubtract, 1, 0, "20");
  Add(Form::VerticalSubtraction, DrillKind::SingleAddition, 0, 0, "4");
  const std::vector<std::string> names = {"王小明", "李华", "张三"};
  std::string gbk;
  ASSERT_TRUE(common::Utf8ToGbk("王小明\r\n李华\r\n张三\r\n", gbk));
  // The second list is UTF-8 with a byte-order mark, a heading row, a second column and a blank
  // line. Both lists must give the same three names in the same order.
  for (const std::string& list : {gbk, std::string("\xEF\xBB\xBF姓名,学号\n王小明,1\n李华,2\n\n张三,3\n")}) {
    ChooseClassList(list);
    EXPECT_EQ(view_->Text(C(ctl::kPupilNote)), "名单上有 3 名学生：王小明、李华、张三");
    const std::optional<common::PrintJob> job = Print();
    ASSERT_TRUE(job);
    EXPECT_EQ(Problem(), "印好了 3 份练习卷。");
    // Sheets come first in pupil order and keys after them, so the key for version v is job entry
    // 3 + v.
    ASSERT_EQ(job->size(), 6u);  // three sheets, then three keys
    std::set<std::string> firstItems;
    for (size_t v = 0; v < 3; ++v) {
      SCOPED_TRACE(names[v]);
      const common::PrintedSheet& sheet = (*job)[v];
      const common::PrintedSheet& key = (*job)[3 + v];
      // The sheet's name line fills in the pupil and leaves the other default fields blank; the
      // key carries the name only.
      EXPECT_EQ(sheet.nameLine, "姓名 " + names[v] + "　班级＿＿＿＿　日期＿＿＿＿　得分/正确率＿＿＿＿");
      EXPECT_EQ(key.nameLine, "姓名 " + names[v]);
      EXPECT_TRUE(key.answersShown);
      ASSERT_EQ(sheet.sections.size(), 2u);
      ASSERT_EQ(sheet.sections[0].items.size(), 20u);
      EXPECT_EQ(sheet.sections[1].items.size(), 4u);
      // The key has the same items as its sheet; only the answersShown flag differs.
      EXPECT_EQ(key.sections[0].items[0].parts, sheet.sections[0].items[0].parts);
      std::string all;
      for (const common::SheetItem& item : sheet.sections[0].items) all += item.parts[0].text + ";";
      firstItems.insert(all);
    }
    EXPECT_EQ(firstItems.size(), 3u);  // three different versions
  }
  // The printed document is named by the title built from the section names.
  EXPECT_EQ(view_->PrintDocuments().back(), "20以内单项加减、竖式减法");
}

TEST_F(DesignerTest, TheAccountsNamedPupilsGetAVersionEach) {
  pupils::PupilBook book("");
  std::string error;
  book.Add("小明", "一年级二班", "panda", &error);
  book.Add("小红", "", "rabbit", &error);
  pupils::PupilSession session(book);
  services_.pupils = &session;
  // The window is reopened so that the new window logic sees the session just set in the services.
  Reopen();
  Add(Form::Division, DrillKind::SingleAddition, 0, 0, "10");
  view_->PickListItem(C(ctl::kPupils), static_cast<int>(PupilChoice::AccountPupils));
  EXPECT_EQ(view_->Text(C(ctl::kPupilNote)), "本机有 2 名学生：小明、小红");  // the first pupil has no name
  const std::optional<common::PrintJob> job = Print();
  ASSERT_TRUE(job);
  // Two sheets, then two keys, with the key choice left as it was when the window opened.
  ASSERT_EQ(job->size(), 4u);
  // Only the start of each name line is compared, since the rest depends on the header fields.
  EXPECT_EQ((*job)[0].nameLine.substr(0, std::string("姓名 小明").size()), "姓名 小明");
  EXPECT_EQ((*job)[1].nameLine.substr(0, std::string("姓名 小红").size()), "姓名 小红");
}

TEST_F(DesignerTest, DesignsAreSavedAndOpenedByNameAndTheLastComesBack) {
  Add(Form::Arithmetic, DrillKind::SingleAddition, 0, 0, "20");
  view_->Type(C(ctl::kName), "周一");
  view_->Type(C(ctl::kTitle), "周一口算");
  view_->Click(C(ctl::kSave));
  EXPECT_EQ(Problem(), "已保存为「周一」。");
  Add(Form::MissingFactor, DrillKind::SingleAddition, 0, 0, "10");
  // The name is trimmed before saving, and paper choice 2 is B5.
  view_->Type(C(ctl::kName), "  周二 ");
  view_->PickListItem(C(ctl::kPaper), 2);
  view_->Click(C(ctl::kSave));
  // Saved names are listed in saving order, and the one just saved is chosen.
  EXPECT_EQ(view_->ListItems(C(ctl::kSaved)), (std::vector<std::string>{"周一", "周二"}));
  EXPECT_EQ(view_->ListIndex(C(ctl::kSaved)), 1);

  // The file holds both, as they were saved.
  DesignBook book(BookPath());
  // The book is read from the file itself, apart from the window.
  ASSERT_TRUE(book.Open(nullptr));
  ASSERT_EQ(book.Names(), (std::vector<std::string>{"周一", "周二"}));
  EXPECT_EQ(book.Find("周二")->paper, PaperSize::B5);
  EXPECT_EQ(book.Find("周一")->sections.size(), 1u);

  // Opened again: the last one saved is back.
  Reopen();
  // The last design saved, 周二, comes back with both its sections and its paper.
  EXPECT_EQ(view_->Text(C(ctl::kName)), "周二");
  EXPECT_EQ(SectionNames().size(), 2u);
  EXPECT_EQ(view_->ListIndex(C(ctl::kPaper)), 2);
  // Choosing one opens it, and it comes back next time.
  view_->PickListItem(C(ctl::kSaved), 0);
  EXPECT_EQ(view_->Text(C(ctl::kTitle)), "周一口算");
  EXPECT_EQ(SectionNames(), std::vector<std::string>{"10以内单项加法 20题"});
  // Opening 周一 makes it the last one used, so reopening brings it back.
  Reopen();
  EXPECT_EQ(view_->Text(C(ctl::kName)), "周一");

  // Deleting asks first; No keeps it.
  view_->ExpectBox(Answer::No);
  view_->Click(C(ctl::kDeleteSaved));
  EXPECT_EQ(view_->ListItems(C(ctl::kSaved)).size(), 2u);
  // Yes deletes the chosen design, 周一.
  view_->ExpectBox(Answer::Yes);
  view_->Click(C(ctl::kDeleteSaved));
  EXPECT_EQ(view_->ListItems(C(ctl::kSaved)), std::vector<std::string>{"周二"});
  Reopen();
  EXPECT_EQ(view_->Text(C(ctl::kName)), "");  // the last one is gone: a new sheet
  EXPECT_TRUE(SectionNames().empty());

  // A design without a name is not saved.
  Add(Form::Division, DrillKind::SingleAddition, 0, 0, "5");
  view_->Click(C(ctl::kSave));
  EXPECT_EQ(Problem(), "请给练习卷起个名字。");
}

TEST_F(DesignerTest, ADamagedDesignFileIsToldAndLeftAsItIs) {
  // Contents that are not a design file are reported with the file's path on a second line, and no
  // saved names are listed.
  WriteFile(BookPath(), "not a design file\n");
  Reopen();
  EXPECT_EQ(Problem(), "这不是练习卷文件。\n" + BookPath());
  EXPECT_TRUE(view_->ListItems(C(ctl::kSaved)).empty());
}

// Each problem: one sentence in the window and in a box, no print dialog, nothing printed.
TEST_F(DesignerTest, ADesignWithAProblemSaysSoAndPrintsNothing) {
  const struct {
    std::function<void()> setUp;
    const char* problem;
  } cases[] = {
      {[] {}, "练习卷还没有题目，请先添加一部分。"},
      {[this] { Add(Form::Arithmetic, DrillKind::SingleAddition, 0, 0, "200"); },
       // 1+1 to 9+1: the sums within ten of two addends from 1 are 1+2+…+9 = 45 questions.
       "第一部分「10以内单项加法」只能出 45 道不同的题，少于要求的 200 道。请减少题数、放宽范围，或者允许重复。"},
      {[this] {
         Add(Form::Division, DrillKind::SingleAddition, 0, 0, "10");
         view_->PickListItem(C(ctl::kPupils), static_cast<int>(PupilChoice::AccountPupils));
       },
       "本机还没有取了名字的学生，请先在「学生管理」里给学生取名字，或者改用班级名单。"},
      {[this] {
         Add(Form::Division, DrillKind::SingleAddition, 0, 0, "10");
         // A blank line and the 姓名 heading alone leave no names.
         ChooseClassList("\r\n姓名\r\n");
       },
       "名单上没有学生，请先打开一份班级名单（一行写一个名字）。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    // Each case starts from a fresh window and a cleared box list, so LastBox is the message from
    // this click; Ok answers it.
    Reopen();
    c.setUp();
    view_->ClearBoxes();
    view_->ExpectBox(Answer::Ok);
    view_->Click(C(ctl::kPrint));
    ASSERT_NE(view_->LastBox(), nullptr);
    EXPECT_EQ(view_->LastBox()->text, c.problem);
    EXPECT_EQ(Problem(), c.problem);
    // The problem is found before any print dialog is shown.
    EXPECT_EQ(view_->PrintDialogs(), 0);
    EXPECT_TRUE(view_->PreviewedJobs().empty());
  }
}

TEST_F(DesignerTest, APrinterFailureIsToldAndACancelledPreviewIsQuiet) {
  // Declining the print dialog previews nothing. A cancelled preview still counts as a job but
  // shows no box. A failure shows a box with the fake printer's name and the given reason.
  Add(Form::Arithmetic, DrillKind::SingleAddition, 1, 0, "10");
  view_->ExpectPrintDialog(false);
  view_->Click(C(ctl::kPrint));
  EXPECT_TRUE(view_->PreviewedJobs().empty());
  view_->SetPrintOutcome(common::PrintOutcome::Cancelled);
  ASSERT_TRUE(Print());
  EXPECT_TRUE(view_->Boxes().empty());
  view_->SetPrintOutcome(common::PrintOutcome::Failed, "缺纸");
  view_->ExpectBox(Answer::Ok);
  Print();
  EXPECT_EQ(view_->LastBox()->text, "打印练习卷失败:\n打印机: 测试打印机\n原因: 缺纸");
}

TEST_F(DesignerTest, ClosingGivesTheMainWindowBack) {
  EXPECT_FALSE(view_->WindowEnabled(mathdrill::windows::kMain));
  // Escape unloads the window and gives the main window back. Closing by the frame, after opening
  // again, is allowed and does the same.
  view_->PressEscape(kDesignerWindow);
  EXPECT_FALSE(view_->WindowLoaded(kDesignerWindow));
  EXPECT_TRUE(view_->WindowEnabled(mathdrill::windows::kMain));
  Open();
  EXPECT_TRUE(view_->CloseByFrame(kDesignerWindow));
  EXPECT_TRUE(view_->WindowEnabled(mathdrill::windows::kMain));
}

}  // namespace
}  // namespace sheets
