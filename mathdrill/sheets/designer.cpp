// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/sheets/designer.h"

#include <algorithm>
#include <memory>

#include "common/numbers.h"
#include "common/paths.h"
#include "common/textfile.h"
#include "common/utf8.h"
#include "homework/class_summary.h"
#include "mathdrill/sheets/sheet_printing.h"
#include "mathdrill/worksheet/puzzle_files.h"
#include "mathdrill/worksheet/worksheet_settings.h"
#include "pupils/session.h"

namespace sheets {

using common::Buttons;
using common::ControlDesign;
using common::ControlKind;
using common::Icon;
using common::MakeControl;
namespace ctl = designerctl;

namespace {

// The button row of AddFootControls is placed from the right edge of this width.
constexpr int kWidth = 860;
constexpr int kHeight = 600;
constexpr int kDefaultCount = 20;
// The last entry of the bound list, added after every kBoundChoices entry in FillLists.
constexpr const char* kCustomBoundCaption = "其他";
// The list index is used to index kCarryChoices when reading and showing a section, so this order
// must follow that array.
constexpr const char* kCarryCaptions[] = {"不限", "都要进位或借位", "都不进位不借位"};
// The list index is cast to KeyChoice and clamped to 0..2, so these three must follow that enum's
// order.
constexpr const char* kKeyCaptions[] = {"不印答案", "答案集中印在最后", "每份后面跟它的答案"};
// The list index is cast to PupilChoice, so this order must follow that enum.
constexpr const char* kPupilCaptions[] = {"不写名字，印一份", "本机的学生", "班级名单（文本文件）"};

// Zero-based index as the section's numeral: 0 gives 一, 11 gives 十二.
std::string Ordinal(int index) { return ChineseNumber(index + 1); }

ControlDesign Box(const std::string& name, const std::string& parent, common::Rect rect, int maxLength) {
  ControlDesign c = MakeControl(name, ControlKind::TextBox, rect, "", parent);
  c.maxLength = maxLength;
  c.back = common::kSysWindow;
  return c;
}

ControlDesign List(const std::string& name, const std::string& parent, common::Rect rect) {
  return MakeControl(name, ControlKind::DropDownList, rect, "", parent);
}

// Labels, buttons and check boxes of one window's controls.
struct Controls {
  std::vector<ControlDesign>& c;
  void Label(const char* name, const char* parent, common::Rect rect, const char* text) {
    c.push_back(MakeControl(name, ControlKind::Label, rect, text, parent));
  }
  void Button(const char* name, const char* parent, common::Rect rect, const char* text) {
    c.push_back(MakeControl(name, ControlKind::Button, rect, text, parent));
  }
  // The index lets one name stand for a row of boxes, as w_(ctl::kField, i) reads them back; -1
  // marks a box that stands alone.
  void Check(const char* name, int index, const char* parent, common::Rect rect, const char* text) {
    c.push_back(MakeControl(name, ControlKind::CheckBox, rect, text, parent, index));
  }
};

// Adding a section, and the sections with the buttons that act on the chosen one.
void AddSectionControls(Controls k) {
  auto& c = k.c;
  c.push_back(MakeControl(ctl::kAddFrame, ControlKind::Frame, {12, 8, 410, 166}, "添加一部分"));
  k.Label(ctl::kFormLabel, ctl::kAddFrame, {12, 28, 62, 22}, "题型(&T)：");
  c.push_back(List(ctl::kForm, ctl::kAddFrame, {76, 24, 322, 26}));
  k.Label(ctl::kBoundLabel, ctl::kAddFrame, {12, 62, 62, 22}, "范围：");
  c.push_back(List(ctl::kBound, ctl::kAddFrame, {76, 58, 96, 26}));
  // Two characters fit the custom range named in the tooltip.
  ControlDesign bound = Box(ctl::kCustomBound, ctl::kAddFrame, {178, 58, 44, 26}, 2);
  bound.toolTip = "其他范围：11～99以内";
  c.push_back(bound);
  k.Label(ctl::kCarryLabel, ctl::kAddFrame, {12, 96, 62, 22}, "进位：");
  c.push_back(List(ctl::kCarry, ctl::kAddFrame, {76, 92, 180, 26}));
  k.Label(ctl::kCountLabel, ctl::kAddFrame, {12, 130, 62, 22}, "题数：");
  // Three characters fit the largest count, kMostItemsPerSection.
  c.push_back(Box(ctl::kCount, ctl::kAddFrame, {76, 126, 56, 26}, 3));
  k.Button(ctl::kAdd, ctl::kAddFrame, {168, 125, 108, 28}, "添加(&A)");
  k.Button(ctl::kReplace, ctl::kAddFrame, {282, 125, 116, 28}, "改选中的(&M)");

  c.push_back(MakeControl(ctl::kSectionsFrame, ControlKind::Frame, {12, 180, 410, 300}, "各部分"));
  ControlDesign table = MakeControl(ctl::kSections, ControlKind::Table, {10, 22, 390, 196}, "", ctl::kSectionsFrame);
  // Three columns for the three cells SectionRow fills: numeral, name, count.
  table.columns = {{"", 40}, {"题型", 270}, {"题数", 60, common::Align::Right}};
  c.push_back(table);
  k.Label(ctl::kChosenLabel, ctl::kSectionsFrame, {10, 230, 62, 22}, "选中：");
  c.push_back(List(ctl::kChosen, ctl::kSectionsFrame, {76, 226, 324, 26}));
  k.Button(ctl::kUp, ctl::kSectionsFrame, {10, 262, 92, 28}, "上移(&U)");
  k.Button(ctl::kDown, ctl::kSectionsFrame, {106, 262, 92, 28}, "下移(&D)");
  k.Button(ctl::kRemove, ctl::kSectionsFrame, {202, 262, 92, 28}, "删除(&R)");
  k.Button(ctl::kEdit, ctl::kSectionsFrame, {298, 262, 102, 28}, "编辑(&E)");
}

// Who gets a version, the sheet's options and the saved designs.
void AddOptionControls(Controls k) {
  auto& c = k.c;
  c.push_back(MakeControl(ctl::kPupilsFrame, ControlKind::Frame, {12, 486, 410, 102}, "给谁印"));
  c.push_back(List(ctl::kPupils, ctl::kPupilsFrame, {10, 24, 262, 26}));
  k.Button(ctl::kList, ctl::kPupilsFrame, {278, 23, 122, 28}, "名单(&L)…");
  ControlDesign note = MakeControl(ctl::kPupilNote, ControlKind::Label, {10, 56, 390, 40}, "", ctl::kPupilsFrame);
  note.wordWrap = true;
  c.push_back(note);

  c.push_back(MakeControl(ctl::kOptionsFrame, ControlKind::Frame, {434, 8, 414, 300}, "卷面"));
  k.Label(ctl::kTitleLabel, ctl::kOptionsFrame, {10, 28, 70, 22}, "标题：");
  ControlDesign title = Box(ctl::kTitle, ctl::kOptionsFrame, {80, 24, 322, 26}, kMostNameCharacters);
  title.toolTip = "空着就用各部分的名称";
  c.push_back(title);
  k.Label(ctl::kSubtitleLabel, ctl::kOptionsFrame, {10, 62, 70, 22}, "副标题：");
  c.push_back(Box(ctl::kSubtitle, ctl::kOptionsFrame, {80, 58, 322, 26}, kMostNameCharacters));
  for (int i = 0; i < static_cast<int>(std::size(kHeaderFields)); ++i) {
    // Three boxes to a row: field 4 stands at x = 10 + 132 × 1 = 142, y = 92 + 26 × 1 = 118.
    k.Check(ctl::kField, i, ctl::kOptionsFrame, {10 + 132 * (i % 3), 92 + 26 * (i / 3), 128, 22},
            kHeaderFields[i].label);
  }
  k.Check(ctl::kEveryPage, -1, ctl::kOptionsFrame, {10, 170, 390, 22}, "每一页都印姓名栏");
  k.Check(ctl::kNoRepeat, -1, ctl::kOptionsFrame, {10, 196, 390, 22}, "同一张卷子上不出重复的题");
  k.Label(ctl::kPaperLabel, ctl::kOptionsFrame, {10, 232, 52, 22}, "纸张：");
  c.push_back(List(ctl::kPaper, ctl::kOptionsFrame, {62, 228, 232, 26}));
  k.Check(ctl::kLandscape, -1, ctl::kOptionsFrame, {306, 230, 96, 22}, "横着印");
  k.Label(ctl::kColumnsLabel, ctl::kOptionsFrame, {10, 266, 84, 22}, "每行题数：");
  // One character, as kMostColumns is a single digit.
  c.push_back(Box(ctl::kColumns, ctl::kOptionsFrame, {94, 262, 36, 26}, 1));
  k.Label(ctl::kKeyLabel, ctl::kOptionsFrame, {144, 266, 52, 22}, "答案：");
  c.push_back(List(ctl::kKey, ctl::kOptionsFrame, {196, 262, 206, 26}));

  c.push_back(MakeControl(ctl::kDesignsFrame, ControlKind::Frame, {434, 316, 414, 102}, "保存的练习卷"));
  k.Label(ctl::kNameLabel, ctl::kDesignsFrame, {10, 28, 58, 22}, "名字：");
  c.push_back(Box(ctl::kName, ctl::kDesignsFrame, {68, 24, 230, 26}, kMostNameCharacters));
  k.Button(ctl::kSave, ctl::kDesignsFrame, {306, 23, 96, 28}, "保存(&S)");
  k.Label(ctl::kSavedLabel, ctl::kDesignsFrame, {10, 64, 58, 22}, "打开：");
  c.push_back(List(ctl::kSaved, ctl::kDesignsFrame, {68, 60, 230, 26}));
  k.Button(ctl::kDeleteSaved, ctl::kDesignsFrame, {306, 59, 96, 28}, "删除这份");
}

// The line that tells problems, and the window's buttons.
void AddFootControls(Controls k) {
  // One label serves both Tell (in red) and Note (in black), so each message replaces the one
  // before.
  ControlDesign problem = MakeControl(ctl::kProblem, ControlKind::Label, {434, 426, 414, 112});
  problem.wordWrap = true;
  problem.fore = common::kRed;
  k.c.push_back(problem);
  // Measured from the right edge: x = 860 − 12 − 96 − 8 − 128 = 616, and the close button stands
  // at 860 − 12 − 96 = 752.
  k.Button(ctl::kPrint, "", {kWidth - 12 - 96 - 8 - 128, 552, 128, 32}, "预览/打印(&P)…");
  k.Button(ctl::kClose, "", {kWidth - 12 - 96, 552, 96, 32}, "关闭");
}

// The sections as the chosen list names them: "一、20以内单项加法（20题）".
std::vector<std::string> ChosenItems(const std::vector<Section>& sections) {
  std::vector<std::string> items;
  for (size_t i = 0; i < sections.size(); ++i) {
    items.push_back(Ordinal(static_cast<int>(i)) + "、" + SectionName(sections[i]) + "（" +
                    std::to_string(sections[i].count) + "题）");
  }
  return items;
}

// A number typed into a box, with full-width digits read as digits.
int TypedNumber(const std::string& text) { return common::LenientInt(common::HalfWidthNumberText(text)); }

// The account's pupils who have a name (the first pupil may have none).
std::vector<std::string> AccountNames(mathdrill::Services& services) {
  std::vector<std::string> names;
  // With no pupils service, the list is empty, as if no pupil had a name.
  if (!services.pupils) return names;
  for (const pupils::Pupil& p : services.pupils->List().pupils) {
    if (!p.name.empty()) names.push_back(p.name);
  }
  return names;
}

// Two 32-bit halves, each Next() scaled by 2^32 and truncated; high is drawn in its own statement,
// so the draw order is fixed (the two calls inside one expression would have no set order).
std::uint64_t NewSeed(common::Random& random) {
  const auto half = [&] { return static_cast<std::uint64_t>(random.Next() * 4294967296.0); };
  const std::uint64_t high = half();
  return high << 32 | half();
}

}  // namespace

// Built once, in kForms order, with the arithmetic form opened into one choice per drawn kind;
// FillLists fills the form list in this same order, so a list index is an index here.
const std::vector<FormChoice>& FormChoices() {
  static const std::vector<FormChoice> choices = [] {
    std::vector<FormChoice> out;
    for (const FormRow& row : kForms) {
      if (row.form == Form::Given) continue;  // only a sheet handed over has questions to give
      if (row.form != Form::Arithmetic) {
        out.push_back({row.form, row.kind, row.name});
        continue;
      }
      for (const drill::DrillKindRow& kind : drill::kDrillKinds) {
        if (drill::IsDrawnKind(kind.kind)) {
          out.push_back({row.form, kind.kind, std::string(row.name) + ": " + drill::KindName(kind.kind)});
        }
      }
    }
    return out;
  }();
  return choices;
}

std::vector<std::string> SectionRow(int index, const Section& section) {
  return {Ordinal(index), SectionName(section), std::to_string(section.count) + "题"};
}

// The close button is the form's cancel button; the three helpers add the controls in the order
// they are laid out.
common::FormDesign DesignerDesign() {
  common::FormDesign d;
  d.name = kDesignerWindow;
  d.caption = kDesignerTitle;
  d.width = kWidth;
  d.height = kHeight;
  d.frame = common::FrameStyle::Fixed;
  d.maximizeButton = false;
  d.font = {"宋体", 10.5, false};
  d.icon = "xiaoshumiao.png";
  d.cancelButton = ctl::kClose;
  AddSectionControls({d.controls});
  AddOptionControls({d.controls});
  AddFootControls({d.controls});
  return d;
}

// One Given section: its count is the sheet's when positive, else the number of questions, within
// 1..kMostItemsPerSection (no count and 250 questions gives 200); the bound is kBoundHundred, as
// for other forms that take no bound.
Design DesignOfGivenSheet(const GivenSheet& sheet) {
  Design d;
  d.title = common::Utf8Left(sheet.title, kMostNameCharacters);
  Section s;
  s.form = Form::Given;
  s.bound = kBoundHundred;
  s.count =
      std::clamp(sheet.count > 0 ? sheet.count : static_cast<int>(sheet.questions.size()), 1, kMostItemsPerSection);
  d.sections = {s};
  return d;
}

DesignerWindow::DesignerWindow(common::View& view, mathdrill::Services& services, std::string bookPath,
                               std::shared_ptr<DesignerHandover> handover)
    : view_(view),
      services_(services),
      settings_(services.store),
      book_(std::move(bookPath)),
      handover_(std::move(handover)) {
  // Registers this window in the shared handover, so OpenGivenSheet can pass a sheet to it while
  // it is open.
  if (handover_) handover_->open = this;
}

DesignerWindow::~DesignerWindow() {
  // Clears the handover only if it still names this window.
  if (handover_ && handover_->open == this) handover_->open = nullptr;
}

// The lists are filled before ShowDesign selects in them; the open problem is told after
// ShowDesign, whose ShowSections writes over the message line; a handed sheet comes last, so it
// replaces the last design.
void DesignerWindow::OnLoad() {
  FillLists();
  std::string problem;
  const bool opened = book_.Open(&problem);
  const std::optional<Design> last = LastDesign(book_, settings_);
  ShowDesign(last ? *last : Design{});
  ShowSavedDesigns();
  if (!opened) Tell(problem);
  TakeHandedSheet();
}

void DesignerWindow::TakeHandedSheet() {
  if (!handover_ || !handover_->pending) return;
  // Moved out and reset, so a handed sheet is taken once; its questions stay in given_ for Print
  // to draw from.
  const GivenSheet sheet = std::move(*handover_->pending);
  handover_->pending.reset();
  given_ = sheet.questions;
  ShowDesign(DesignOfGivenSheet(sheet));
  ShowSavedDesigns();
}

void DesignerWindow::FillLists() {
  std::vector<std::string> forms, bounds, papers;
  for (const FormChoice& choice : FormChoices()) forms.push_back(choice.caption);
  for (const int bound : kBoundChoices) bounds.push_back(BoundName(bound));
  bounds.push_back(kCustomBoundCaption);
  for (const PaperRow& paper : kPapers) papers.push_back(paper.name);
  const auto fill = [&](const char* name, std::vector<std::string> items) {
    view_.SetListItems(w_(name), items);
    // Each list starts on its first entry; the bound list is moved on to its second right after.
    view_.SetListIndex(w_(name), 0);
  };
  fill(ctl::kForm, forms);
  fill(ctl::kBound, bounds);
  fill(ctl::kCarry, {std::begin(kCarryCaptions), std::end(kCarryCaptions)});
  fill(ctl::kPaper, papers);
  fill(ctl::kKey, {std::begin(kKeyCaptions), std::end(kKeyCaptions)});
  fill(ctl::kPupils, {std::begin(kPupilCaptions), std::end(kPupilCaptions)});
  view_.SetListIndex(w_(ctl::kBound), 1);  // 20以内
  view_.SetText(w_(ctl::kCustomBound), "50");
  view_.SetText(w_(ctl::kCount), std::to_string(kDefaultCount));
  // Run after the lists are filled, so the enabled boxes match the form now chosen.
  ApplyFormRules();
  ShowPupilNote();
}

void DesignerWindow::OnClick(const std::string& control, int index) {
  (void)index;
  if (control == ctl::kClose) {
    // Close enables the main window again before unloading, as OnQueryClose does for the window's
    // own close.
    view_.SetWindowEnabled(mathdrill::windows::kMain, true);
    return view_.UnloadWindow(kDesignerWindow);
  }
  // A new form or bound changes which boxes take input.
  if (control == ctl::kForm || control == ctl::kBound) return ApplyFormRules();
  if (control == ctl::kAdd) return AddSection();
  if (control == ctl::kReplace) return ReplaceSection();
  if (control == ctl::kUp) return MoveSection(-1);
  if (control == ctl::kDown) return MoveSection(1);
  if (control == ctl::kRemove) return RemoveSection();
  if (control == ctl::kEdit) {
    // Edit copies the chosen section into the boxes; nothing changes until Add or Replace.
    if (Chosen() >= 0) ShowSectionInBoxes(sections_[static_cast<size_t>(Chosen())]);
    return;
  }
  // Redraws with the newly chosen section, so the move and remove buttons follow it.
  if (control == ctl::kChosen) return ShowSections(Chosen());
  if (control == ctl::kPupils) return ChoosePupils();
  if (control == ctl::kList) return ReadClassList();
  if (control == ctl::kSave) return SaveDesign();
  if (control == ctl::kSaved) return OpenSaved();
  if (control == ctl::kDeleteSaved) return DeleteSaved();
  if (control == ctl::kPrint) return Print();
}

bool DesignerWindow::OnQueryClose() {
  view_.SetWindowEnabled(mathdrill::windows::kMain, true);  // the main window waits while it is open
  return true;
}

// The bound and carry lists are offered exactly where the chosen form takes them; the custom
// bound's box while 其他 is chosen.
void DesignerWindow::ApplyFormRules() {
  const int form = view_.ListIndex(w_(ctl::kForm));
  Section probe;
  // An index outside the choices leaves the probe a default Section.
  if (form >= 0 && form < static_cast<int>(FormChoices().size())) {
    probe.form = FormChoices()[static_cast<size_t>(form)].form;
    probe.kind = FormChoices()[static_cast<size_t>(form)].kind;
  }
  const bool bound = TakesBound(probe), carry = TakesCarry(probe);
  for (const char* name : {ctl::kBoundLabel, ctl::kBound}) view_.SetEnabled(w_(name), bound);
  // The custom bound box takes input only while the bound list stands on 其他.
  view_.SetEnabled(w_(ctl::kCustomBound), bound && view_.ListIndex(w_(ctl::kBound)) == kCustomBoundChoice);
  for (const char* name : {ctl::kCarryLabel, ctl::kCarry}) view_.SetEnabled(w_(name), carry);
}

int DesignerWindow::Chosen() const {
  const int chosen = view_.ListIndex(w_(ctl::kChosen));
  // -1 for no choice, or an index past the sections.
  return chosen >= 0 && chosen < static_cast<int>(sections_.size()) ? chosen : -1;
}

void DesignerWindow::ShowSections(int chosen) {
  common::TableRows rows;
  for (size_t i = 0; i < sections_.size(); ++i) rows.push_back(SectionRow(static_cast<int>(i), sections_[i]));
  view_.SetTableRows(w_(ctl::kSections), rows);
  view_.SetListItems(w_(ctl::kChosen), ChosenItems(sections_));
  const int last = static_cast<int>(sections_.size()) - 1;
  // Keeps the choice within the list: after removing the last of three, chosen 2 becomes 1; with
  // no sections it becomes -1.
  chosen = std::min(chosen, last);
  view_.SetListIndex(w_(ctl::kChosen), chosen);
  view_.SetEnabled(w_(ctl::kUp), chosen > 0);
  view_.SetEnabled(w_(ctl::kDown), chosen >= 0 && chosen < last);
  for (const char* name : {ctl::kRemove, ctl::kEdit, ctl::kReplace}) view_.SetEnabled(w_(name), chosen >= 0);
  // Add turns off at kMostSections.
  view_.SetEnabled(w_(ctl::kAdd), static_cast<int>(sections_.size()) < kMostSections);
  Design probe;
  probe.sections = sections_;
  // Only the sections are checked here, so a clean result clears the message line, and any note in
  // it.
  Tell(DesignProblem(probe));
}

// Each refusal is told on the message line and focuses the box at fault; the result is nothing in
// that case.
std::optional<Section> DesignerWindow::SectionFromBoxes() {
  const int form = view_.ListIndex(w_(ctl::kForm));
  if (form < 0 || form >= static_cast<int>(FormChoices().size())) {
    Tell("请先选一种题型。");
    return std::nullopt;
  }
  Section s;
  s.form = FormChoices()[static_cast<size_t>(form)].form;
  // Only an arithmetic section has a kind of its own; the others keep the default, as a saved
  // design reads them back.
  if (s.form == Form::Arithmetic) s.kind = FormChoices()[static_cast<size_t>(form)].kind;
  if (TakesBound(s)) {
    const int bound = view_.ListIndex(w_(ctl::kBound));
    if (bound == kCustomBoundChoice) {
      s.bound = TypedNumber(view_.Text(w_(ctl::kCustomBound)));
      if (s.bound < kLeastCustomBound || s.bound > kMostCustomBound) {
        Tell("其他范围应在 " + std::to_string(kLeastCustomBound) + "～" + std::to_string(kMostCustomBound) + " 之间。");
        view_.SetFocus(w_(ctl::kCustomBound));
        return std::nullopt;
      }
    } else {
      // The clamp keeps a -1 index (no entry chosen) inside kBoundChoices.
      s.bound = kBoundChoices[std::clamp(bound, 0, static_cast<int>(std::size(kBoundChoices)) - 1)];
    }
  } else {
    s.bound = kBoundHundred;
  }
  const int carry = view_.ListIndex(w_(ctl::kCarry));
  // Any carry for a form that takes no carry, or when the list index is out of range.
  s.carry = TakesCarry(s) && carry >= 0 && carry < static_cast<int>(std::size(kCarryChoices)) ? kCarryChoices[carry]
                                                                                              : drill::CarryRule::Any;
  const std::optional<int> count = CountFromBox();
  if (!count) return std::nullopt;
  s.count = *count;
  return s;
}

std::optional<int> DesignerWindow::CountFromBox() {
  // Full-width digits read as digits, so "２０" gives 20.
  const int count = TypedNumber(view_.Text(w_(ctl::kCount)));
  if (count < 1 || count > kMostItemsPerSection) {
    Tell("题数应在 1～" + std::to_string(kMostItemsPerSection) + " 之间。");
    view_.SetFocus(w_(ctl::kCount));
    return std::nullopt;
  }
  return count;
}

void DesignerWindow::ShowSectionInBoxes(const Section& s) {
  const std::vector<FormChoice>& choices = FormChoices();
  for (size_t i = 0; i < choices.size(); ++i) {
    // The loop does not stop at a match; a non-arithmetic form matches on the form alone, and with
    // no match the form list stays where it was.
    if (choices[i].form == s.form && (s.form != Form::Arithmetic || choices[i].kind == s.kind)) {
      view_.SetListIndex(w_(ctl::kForm), static_cast<int>(i));
    }
  }
  const auto bound = std::find(std::begin(kBoundChoices), std::end(kBoundChoices), s.bound);
  // A bound outside kBoundChoices is shown as 其他 with its number typed in the custom box.
  const bool custom = bound == std::end(kBoundChoices);
  view_.SetListIndex(w_(ctl::kBound),
                     custom ? kCustomBoundChoice : static_cast<int>(bound - std::begin(kBoundChoices)));
  if (custom) view_.SetText(w_(ctl::kCustomBound), std::to_string(s.bound));
  const auto carry = std::find(std::begin(kCarryChoices), std::end(kCarryChoices), s.carry);
  view_.SetListIndex(w_(ctl::kCarry), static_cast<int>(carry - std::begin(kCarryChoices)));
  view_.SetText(w_(ctl::kCount), std::to_string(s.count));
  // Called last, so the enabled boxes follow the newly shown form.
  ApplyFormRules();
}

void DesignerWindow::AddSection() {
  // Checked again here, though ShowSections turns Add off at the limit.
  if (static_cast<int>(sections_.size()) >= kMostSections) return;
  const std::optional<Section> s = SectionFromBoxes();
  if (!s) return;
  sections_.push_back(*s);
  // The new section becomes the chosen one.
  ShowSections(static_cast<int>(sections_.size()) - 1);
}

void DesignerWindow::ReplaceSection() {
  const int chosen = Chosen();
  if (chosen < 0) return;
  // A Given section cannot be rebuilt from the boxes, as FormChoices offers no Given form.
  Section& given = sections_[static_cast<size_t>(chosen)];
  if (given.form == Form::Given) {  // its questions came with the sheet: only the count changes
    const std::optional<int> count = CountFromBox();
    if (!count) return;
    given.count = *count;
    return ShowSections(chosen);
  }
  const std::optional<Section> s = SectionFromBoxes();
  if (!s) return;
  sections_[static_cast<size_t>(chosen)] = *s;
  ShowSections(chosen);
}

void DesignerWindow::MoveSection(int step) {
  const int chosen = Chosen(), to = chosen + step;
  // Nothing moves past either end: chosen 0 with step -1 gives to -1.
  if (chosen < 0 || to < 0 || to >= static_cast<int>(sections_.size())) return;
  // The choice follows the moved section.
  std::swap(sections_[static_cast<size_t>(chosen)], sections_[static_cast<size_t>(to)]);
  ShowSections(to);
}

void DesignerWindow::RemoveSection() {
  const int chosen = Chosen();
  if (chosen < 0) return;
  sections_.erase(sections_.begin() + chosen);
  // The section that took its place becomes the chosen one, or the new last when the last was
  // removed.
  ShowSections(chosen);
}

void DesignerWindow::ShowDesign(const Design& design) {
  sections_ = design.sections;
  view_.SetText(w_(ctl::kName), design.name);
  view_.SetText(w_(ctl::kTitle), design.title);
  view_.SetText(w_(ctl::kSubtitle), design.subtitle);
  for (int i = 0; i < static_cast<int>(std::size(kHeaderFields)); ++i) {
    const bool on =
        std::find(design.header.begin(), design.header.end(), kHeaderFields[i].field) != design.header.end();
    view_.SetValue(w_(ctl::kField, i), on ? 1 : 0);
  }
  view_.SetValue(w_(ctl::kEveryPage), design.nameOnEveryPage ? 1 : 0);
  view_.SetValue(w_(ctl::kNoRepeat), design.noRepeat ? 1 : 0);
  for (int i = 0; i < static_cast<int>(std::size(kPapers)); ++i) {
    // The paper list moves only when a row matches the design's paper.
    if (kPapers[i].size == design.paper) view_.SetListIndex(w_(ctl::kPaper), i);
  }
  view_.SetValue(w_(ctl::kLandscape), design.landscape ? 1 : 0);
  view_.SetText(w_(ctl::kColumns), std::to_string(design.columns));
  // Two flags become one list entry: no key gives None, otherwise keyAfterEachSheet decides
  // between AfterEachSheet and AtTheEnd.
  const KeyChoice key = !design.answerKey          ? KeyChoice::None
                        : design.keyAfterEachSheet ? KeyChoice::AfterEachSheet
                                                   : KeyChoice::AtTheEnd;
  view_.SetListIndex(w_(ctl::kKey), static_cast<int>(key));
  // The first section is chosen, or none when there are none.
  ShowSections(sections_.empty() ? -1 : 0);
}

// Reads the boxes into a design; the name is cleaned as it is saved, while the title and subtitle
// are taken as typed and made one line only when written to the file.
std::optional<Design> DesignerWindow::CurrentDesign() {
  Design d;
  d.name = DesignName(view_.Text(w_(ctl::kName)));
  d.sections = sections_;
  d.title = view_.Text(w_(ctl::kTitle));
  d.subtitle = view_.Text(w_(ctl::kSubtitle));
  d.header.clear();
  for (int i = 0; i < static_cast<int>(std::size(kHeaderFields)); ++i) {
    if (view_.Value(w_(ctl::kField, i)) == 1) d.header.push_back(kHeaderFields[i].field);
  }
  d.nameOnEveryPage = view_.Value(w_(ctl::kEveryPage)) == 1;
  d.noRepeat = view_.Value(w_(ctl::kNoRepeat)) == 1;
  const int paper = view_.ListIndex(w_(ctl::kPaper));
  d.paper = kPapers[std::clamp(paper, 0, static_cast<int>(std::size(kPapers)) - 1)].size;
  d.landscape = view_.Value(w_(ctl::kLandscape)) == 1;
  d.columns = TypedNumber(view_.Text(w_(ctl::kColumns)));
  if (d.columns < 1 || d.columns > kMostColumns) {
    Tell("每行题数应在 1～" + std::to_string(kMostColumns) + " 之间。");
    view_.SetFocus(w_(ctl::kColumns));
    return std::nullopt;
  }
  // The clamp turns -1 (no entry) into None.
  const auto key = static_cast<KeyChoice>(std::clamp(view_.ListIndex(w_(ctl::kKey)), 0, 2));
  d.answerKey = key != KeyChoice::None;
  d.keyAfterEachSheet = key == KeyChoice::AfterEachSheet;
  return d;
}

void DesignerWindow::ChoosePupils() {
  const auto choice = static_cast<PupilChoice>(view_.ListIndex(w_(ctl::kPupils)));
  // Choosing the class list with no list read yet opens the file dialog at once.
  if (choice == PupilChoice::ClassList && classList_.empty()) return ReadClassList();
  ShowPupilNote();
}

void DesignerWindow::ReadClassList() {
  common::SaveDialogOptions options;
  options.kind = common::FileDialogKind::Open;
  options.title = "打开班级名单";
  options.filter = "名单（文本或CSV）|*.txt;*.csv|所有文件|*.*";
  // The save dialog is used in its Open kind. When it is cancelled, only the note is redrawn and
  // the pupils list keeps its choice.
  const std::optional<std::string> path = view_.SaveFileDialog(options);
  if (path) {
    const common::LimitedRead read = common::ReadFileLimited(*path, kMostClassListBytes);
    // A read that fails returns before the note is redrawn, so the message stays on the line.
    if (read.status != common::ReadStatus::Ok) {
      Tell(read.status == common::ReadStatus::TooBig ? "这个名单文件太大了，一行写一个学生的名字就行。"
                                                     : "名单文件读不出来。");
      return;
    }
    classList_ = homework::ParseClassList(read.bytes);
    // A list read switches the choice to the class list.
    view_.SetListIndex(w_(ctl::kPupils), static_cast<int>(PupilChoice::ClassList));
  }
  ShowPupilNote();
}

// Who gets a version, in a line under the list: "名单上有 40 名学生：王小明、李华……".
void DesignerWindow::ShowPupilNote() {
  const auto choice = static_cast<PupilChoice>(view_.ListIndex(w_(ctl::kPupils)));
  view_.SetEnabled(w_(ctl::kList), choice == PupilChoice::ClassList);
  std::vector<std::string> names;
  std::string note;
  switch (choice) {
    case PupilChoice::Nobody: note = "印一份，不写名字。"; break;
    case PupilChoice::AccountPupils:
      names = AccountNames(services_);
      note = names.empty() ? "本机还没有取了名字的学生。" : "本机有 " + std::to_string(names.size()) + " 名学生：";
      break;
    case PupilChoice::ClassList:
      names = classList_;
      note = names.empty() ? "还没有打开名单。" : "名单上有 " + std::to_string(names.size()) + " 名学生：";
      break;
  }
  // At most six names, then an ellipsis: 40 names show six and "……".
  for (size_t i = 0; i < names.size() && i < 6; ++i) note += (i ? "、" : "") + names[i];
  if (names.size() > 6) note += "……";
  view_.SetText(w_(ctl::kPupilNote), note);
}

// Nobody gives an empty list, which DrawVersions draws as one version without a name; each name is
// cut to kMostNameCharacters.
std::optional<std::vector<std::string>> DesignerWindow::PupilNames() {
  const auto choice = static_cast<PupilChoice>(view_.ListIndex(w_(ctl::kPupils)));
  std::vector<std::string> names;
  if (choice == PupilChoice::AccountPupils) {
    names = AccountNames(services_);
    if (names.empty()) {
      Tell("本机还没有取了名字的学生，请先在「学生管理」里给学生取名字，或者改用班级名单。");
      return std::nullopt;
    }
  }
  if (choice == PupilChoice::ClassList) {
    names = classList_;
    if (names.empty()) {
      Tell("名单上没有学生，请先打开一份班级名单（一行写一个名字）。");
      return std::nullopt;
    }
  }
  if (static_cast<int>(names.size()) > kMostVersions) {
    Tell("一次最多给 " + std::to_string(kMostVersions) + " 名学生印练习卷，名单上有 " + std::to_string(names.size()) +
         " 名。");
    return std::nullopt;
  }
  for (std::string& name : names) name = common::Utf8Left(name, kMostNameCharacters);
  return names;
}

void DesignerWindow::ShowSavedDesigns() {
  std::vector<std::string> names = book_.Names();
  view_.SetListItems(w_(ctl::kSaved), names);
  // The saved entry matching the name box is selected; otherwise none is.
  const std::string shown = view_.Text(w_(ctl::kName));
  const auto at = std::find(names.begin(), names.end(), shown);
  view_.SetListIndex(w_(ctl::kSaved), at == names.end() ? -1 : static_cast<int>(at - names.begin()));
  view_.SetEnabled(w_(ctl::kDeleteSaved), !names.empty());
}

void DesignerWindow::SaveDesign() {
  std::optional<Design> design = CurrentDesign();
  if (!design) return;
  std::string problem;
  if (!book_.Save(*design, &problem)) return Tell(problem);
  // Remembered only after the file is written.
  RememberLastDesign(settings_, design->name);
  view_.SetText(w_(ctl::kName), DesignName(design->name));
  ShowSavedDesigns();
  Note("已保存为「" + DesignName(design->name) + "」。");
}

void DesignerWindow::OpenSaved() {
  const int index = view_.ListIndex(w_(ctl::kSaved));
  const std::vector<std::string> names = book_.Names();
  if (index < 0 || index >= static_cast<int>(names.size())) return;
  // The list index matches Names, as ShowSavedDesigns fills the list from it.
  const std::optional<Design> design = book_.Find(names[static_cast<size_t>(index)]);
  if (!design) return;
  ShowDesign(*design);
  RememberLastDesign(settings_, design->name);
}

void DesignerWindow::DeleteSaved() {
  const int index = view_.ListIndex(w_(ctl::kSaved));
  const std::vector<std::string> names = book_.Names();
  if (index < 0 || index >= static_cast<int>(names.size())) return;
  const std::string name = names[static_cast<size_t>(index)];
  // Asks first, with No as the default answer.
  if (view_.MessageBox("删除保存的练习卷「" + name + "」吗？", Icon::Question, Buttons::YesNoDefaultNo,
                       kDesignerTitle) != common::Answer::Yes) {
    return;
  }
  std::string problem;
  if (!book_.Remove(name, &problem)) return Tell(problem);
  ShowSavedDesigns();
  Note("「" + name + "」已删除。");
}

void DesignerWindow::Print() {
  const std::optional<Design> design = CurrentDesign();
  if (!design) return;
  // Checks run in this order: the design's boxes, the design, then the pupils.
  if (const std::string problem = DesignProblem(*design); !problem.empty()) return Refuse(problem);
  const std::optional<std::vector<std::string>> names = PupilNames();
  // PupilNames has already told its reason on the message line; it is read back to show it again
  // in the box.
  if (!names) return Refuse(view_.Text(w_(ctl::kProblem)));
  Sources sources;
  sources.operatorFill = worksheet::ReadWorksheetSettings(settings_).operatorFill;
  sources.given = given_;
  worksheet::PuzzleFiles puzzles;
  const bool lifePuzzles = std::any_of(design->sections.begin(), design->sections.end(),
                                       [](const Section& s) { return s.form == Form::LifePuzzle; });
  // Puzzle files are opened only when a section needs them; puzzles lives until this function
  // returns, so sources.puzzles stays valid through drawing and printing.
  if (lifePuzzles) {
    std::string problem;
    if (!puzzles.Open(common::ProgramFolder(), design->answerKey, &problem)) {
      return Refuse("生活趣题暂时无法使用，没有打印：" + problem);
    }
    sources.puzzles = &puzzles;
  }
  // A fresh seed each time, so a second print of the same design draws new versions.
  const DrawnVersions drawn = DrawVersions(*design, *names, NewSeed(services_.random), sources);
  if (!drawn.problem.empty()) return Refuse(drawn.problem);
  // Clears any earlier message before the print dialog.
  Tell({});
  const bool confirmed = view_.PrintDialog(SheetTitleOf(*design));
  // With no confirmation, the report stays a default one and is not looked at.
  const common::PrintReport report =
      confirmed ? view_.PrintSheets(PracticeJob(*design, drawn.versions)) : common::PrintReport{};
  // The print dialog and the preview hand the focus back to the main window, which would
  // then stand, disabled, in front of this one.
  view_.ShowWindow(kDesignerWindow);
  if (!confirmed) return;
  switch (report.outcome) {
    case common::PrintOutcome::Printed: Note("印好了 " + std::to_string(drawn.versions.size()) + " 份练习卷。"); break;
    case common::PrintOutcome::Cancelled: break;
    case common::PrintOutcome::Failed:
      view_.MessageBox("打印练习卷失败:\n打印机: " + report.printer + "\n原因: " + report.reason, Icon::Exclamation,
                       Buttons::Ok, kDesignerTitle);
      break;
  }
}

void DesignerWindow::Tell(const std::string& problem) {
  view_.SetForeColour(w_(ctl::kProblem), common::kRed);
  view_.SetText(w_(ctl::kProblem), problem);
}

void DesignerWindow::Note(const std::string& text) {
  view_.SetForeColour(w_(ctl::kProblem), common::kBlack);
  view_.SetText(w_(ctl::kProblem), text);
}

void DesignerWindow::Refuse(const std::string& problem) {
  Tell(problem);
  // Told on the line and also shown in a message box.
  view_.MessageBox(problem, Icon::Exclamation, Buttons::Ok, kDesignerTitle);
}

void OpenGivenSheet(common::View& view, DesignerHandover& handover, GivenSheet sheet) {
  // Stored first: if the window is not loaded yet, its OnLoad takes the sheet when it loads.
  handover.pending = std::move(sheet);
  // An open window takes the sheet now, replacing the design it shows.
  if (view.WindowLoaded(kDesignerWindow) && handover.open) handover.open->TakeHandedSheet();
  view.ShowWindow(kDesignerWindow);
}

OpenDesigner RegisterDesignerWindow(common::WindowRegistry& registry, mathdrill::Services& services,
                                    std::string bookPath) {
  // One handover is shared by the window factory and the returned opener. services is captured by
  // reference, so it must outlive the registry's use of this factory.
  auto handover = std::make_shared<DesignerHandover>();
  registry.Add(
      kDesignerWindow,
      {DesignerDesign, [&services, handover, bookPath](common::View& view) -> std::unique_ptr<common::FormLogic> {
         // An empty book path means the user's own file, resolved each time the window is made.
         return std::make_unique<DesignerWindow>(view, services, bookPath.empty() ? DesignBook::UserPath() : bookPath,
                                                 handover);
       }});
  return [handover](common::View& view, GivenSheet sheet) { OpenGivenSheet(view, *handover, std::move(sheet)); };
}

}  // namespace sheets
