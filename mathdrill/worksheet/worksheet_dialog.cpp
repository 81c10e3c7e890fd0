// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/worksheet/worksheet_dialog.h"

#include <algorithm>

#include "common/numbers.h"
#include "mathdrill/worksheet/composer.h"
#include "mathdrill/worksheet/worksheet_settings.h"

namespace worksheet {

using common::ControlDesign;
using common::ControlKind;
using common::MakeControl;
using namespace ctl;

namespace {

// Caption and pattern pairs separated by '|'; Confirm hands this to the view's save dialog as its
// filter.
constexpr const char* kSaveFilter = "文本文档|*.txt|Word文档|*.doc|所有文件|*.*";

// The dialog's states: what the selected question type offers (the type rules) …
enum class TypeState { Ranges, OneRange, OperatorFill, LifePuzzle };
// Flags that ApplyTypeRules reads to enable or disable whole groups of controls for the selected
// type.
struct TypeOffers {
  bool ranges;        // dxcsfr and the range options, captioned by the type; the carry boxes
                      // and the custom range as the range option says
  bool operatorFill;  // tjjfr, tjjop, tjjch, xmla, xms; the random parameters while tjjch is checked
  bool columns;       // tlla(2) and stwjls; tlla(3) and stwjlk while stwjls is not 1
};
// Looked up by OffersOf with the state from StateOf. For example, OperatorFill gives {false, true,
// true}: the range frame goes grey, the fill frame lights up, and the columns stay usable. Only
// Ranges offers the range options, and only LifePuzzle loses the columns.
constexpr std::pair<TypeState, TypeOffers> kTypeStates[] = {
    {TypeState::Ranges, {true, false, true}},
    {TypeState::OneRange, {false, false, true}},
    {TypeState::OperatorFill, {false, true, true}},
    {TypeState::LifePuzzle, {false, false, false}},
};

// … and what the selected range option offers (the range rules).
struct RangeOffers {
  // When false, ApplyRangeRules also clears both boxes' values, not only their enabling, so a
  // hidden carry choice is never stored.
  bool carry;   // jtch and jtchw; unchecked both when off
  bool custom;  // qttext and qtlab
};
// Keyed by range option index. SelectedRange can also return -1, which has no row here, so the
// callers check for it before looking anything up.
constexpr std::pair<int, RangeOffers> kRangeStates[] = {
    {kTwentyOption, {false, false}},  // questions within 20 have no carry option
    {kHundredOption, {true, false}},
    {kCustomOption, {true, true}},
};

// Operator-fill and life-puzzle types map by source alone. An arithmetic type offers the range
// options only when it has a within20 caption; otherwise it is OneRange, and StoredRange saves the
// type's own range.
TypeState StateOf(const SheetType& type) {
  switch (type.source) {
    case SheetType::Source::OperatorFill: return TypeState::OperatorFill;
    case SheetType::Source::LifePuzzle: return TypeState::LifePuzzle;
    case SheetType::Source::Arithmetic: break;
  }
  return type.ranges.within20 ? TypeState::Ranges : TypeState::OneRange;
}

// Linear scan of the table. A state with no row gets value-initialised offers, all false, which
// disables every group that depends on them.
template <typename State, typename Offers, size_t N>
Offers OffersOf(const std::pair<State, Offers> (&table)[N], State state) {
  for (const auto& [row, offers] : table) {
    if (row == state) return offers;
  }
  return {};
}

// Centred text box on the system window colour. maxLength caps the typed characters, so a box
// built with 2 holds at most two digits.
ControlDesign Box(const std::string& name, const std::string& parent, common::Rect rect, const std::string& text,
                  int maxLength) {
  ControlDesign c = MakeControl(name, ControlKind::TextBox, rect, text, parent);
  c.maxLength = maxLength;
  c.back = common::kSysWindow;
  c.align = common::Align::Centre;
  return c;
}

// Transparent label. Callers pass -1 as index for labels that are not part of a control array.
ControlDesign Label(const std::string& name, int index, const std::string& parent, common::Rect rect,
                    const std::string& text, common::Align align = common::Align::Left) {
  ControlDesign c = MakeControl(name, ControlKind::Label, rect, text, parent, index);
  c.align = align;
  c.transparent = true;
  return c;
}

// Sets the group to the option's own name, so every option sharing a name (kRange 0 to 2, say) is
// in one group.
ControlDesign Option(const std::string& name, int index, const std::string& parent, common::Rect rect,
                     const std::string& text) {
  ControlDesign c = MakeControl(name, ControlKind::OptionButton, rect, text, parent, index);
  c.group = name;
  return c;
}

// Looks only at the part after the last '/' or '\'. "C:\out\" gives an empty title and returns
// true, so Confirm treats it as no file chosen. "sheet.doc" has no separator and returns false.
bool FileTitleEmpty(const std::string& path) {
  auto slash = path.find_last_of("/\\");
  return (slash == std::string::npos ? path : path.substr(slash + 1)).empty();
}

}  // namespace

common::FormDesign WorksheetDialogDesign() {
  common::FormDesign d;
  d.name = kDialogWindow;
  d.caption = "输出试题到文件对话框";
  // The type frame holds nine options; a tenth type makes it, and the dialog, one row taller.
  const std::vector<SheetType>& types = SheetTypes();
  // Every type beyond nine adds a 28-pixel row. With eleven types, extraRows is 2 and grow is 56:
  // the dialog is 490 high, the type frame 340, and the output frame and buttons move down 56.
  const int extraRows = std::max(0, static_cast<int>(types.size()) - 9);
  const int grow = 28 * extraRows;
  d.width = 560;
  d.height = 434 + grow;
  common::SetFixedDialogFrame(d);
  d.icon = "xiaoshumiao.png";
  d.defaultButton = kConfirm;
  d.cancelButton = kCancel;
  auto& c = d.controls;

  // Question type: one option per type, each in its place, then the two parameter frames.
  c.push_back(MakeControl(kTypeFrame, ControlKind::Frame, {10, 8, 540, 284 + grow}, "题型"));
  for (size_t index = 0; index < types.size(); ++index) {
    // Placed by the type's position, not its list index, so a type at position 3 sits at top 110
    // whatever its order in SheetTypes().
    const int top = 26 + 28 * types[index].position;
    c.push_back(Option(kType, static_cast<int>(index), kTypeFrame, {18, top, 100, 22}, types[index].name));
  }

  c.push_back(MakeControl(kRangeFrame, ControlKind::Frame, {130, 18, 398, 114}, "单项参数", kTypeFrame));
  c.push_back(Option(kRange, kTwentyOption, kRangeFrame, {14, 24, 130, 22}, "20以内加减"));
  c.push_back(Option(kRange, kHundredOption, kRangeFrame, {170, 24, 140, 22}, "100以内加减"));
  c.push_back(Option(kRange, kCustomOption, kRangeFrame, {14, 54, 56, 22}, "其他"));
  c.push_back(Box(kCustomRange, kRangeFrame, {72, 54, 34, 22}, "50", 2));
  c.push_back(Label(kCustomRangeLabel, -1, kRangeFrame, {112, 55, 120, 20}, "以内加减"));
  c.push_back(MakeControl(kCarry, ControlKind::CheckBox, {14, 84, 150, 22}, "允许进位或借位", kRangeFrame));
  c.push_back(MakeControl(kNoCarry, ControlKind::CheckBox, {170, 84, 150, 22}, "无", kRangeFrame));

  c.push_back(MakeControl(kFillFrame, ControlKind::Frame, {130, 138, 398, 140}, "巧填符号", kTypeFrame));
  c.push_back(Option(kJoining, kJoinOption, kFillFrame, {14, 24, 96, 22}, "允许组合"));
  c.push_back(Option(kJoining, kNoJoinOption, kFillFrame, {116, 24, 96, 22}, "禁止组合"));
  c.push_back(Label(kTermsLabel, -1, kFillFrame, {236, 25, 72, 20}, "项目总数:", common::Align::Right));
  c.push_back(Box(kTerms, kFillFrame, {310, 24, 32, 22}, "5", 1));
  ControlDesign random =
      MakeControl(kRandomDigits, ControlKind::CheckBox, {14, 52, 150, 22}, "数值随机产生", kFillFrame);
  // Starts checked, so choosing an operator-fill type enables the random parameters straight away.
  random.value = 1;
  c.push_back(random);
  c.push_back(MakeControl(kRandomFrame, ControlKind::Frame, {14, 78, 370, 54}, "随机参数", kFillFrame));
  ControlDesign sjzla = Label(kRandomMaximumLabel, -1, kRandomFrame, {12, 22, 68, 20}, "随机数值:");
  sjzla.toolTip = "算式左边的各项最大随机数字";
  c.push_back(sjzla);
  ControlDesign sjs = Box(kRandomMaximum, kRandomFrame, {82, 20, 32, 22}, "9", 1);
  sjs.toolTip = sjzla.toolTip;
  c.push_back(sjs);
  ControlDesign zdzla = Label(kResultMaximumLabel, -1, kRandomFrame, {160, 22, 68, 20}, "最大结果:");
  zdzla.toolTip = "算式右边的最大结果值";
  c.push_back(zdzla);
  ControlDesign jgs = Box(kResultMaximum, kRandomFrame, {230, 20, 44, 22}, "100", 3);
  jgs.toolTip = zdzla.toolTip;
  c.push_back(jgs);

  // Output parameters.
  c.push_back(MakeControl(kOutputFrame, ControlKind::Frame, {10, 298 + grow, 540, 90}, "输出参数"));
  c.push_back(
      Label(kOutputLabel, kCountLabel, kOutputFrame, {10, 27, 110, 20}, "请输入试题总数:", common::Align::Right));
  c.push_back(Box(kCount, kOutputFrame, {122, 25, 44, 22}, "30", 3));
  c.push_back(Label(kOutputLabel, kBlankLinesLabel, kOutputFrame, {184, 27, 126, 20},
                    "题与题之间空行数:", common::Align::Right));
  c.push_back(Box(kBlankLines, kOutputFrame, {312, 25, 36, 22}, "0", 2));
  c.push_back(Label(kOutputLabel, kColumnsLabel, kOutputFrame, {10, 59, 110, 20}, "列数:", common::Align::Right));
  c.push_back(Box(kColumns, kOutputFrame, {122, 57, 44, 22}, "1", 1));
  c.push_back(Label(kOutputLabel, kColumnWidthLabel, kOutputFrame, {184, 59, 126, 20}, "列宽:", common::Align::Right));
  c.push_back(Box(kColumnWidth, kOutputFrame, {312, 57, 36, 22}, "10", 3));
  c.push_back(MakeControl(kAnswers, ControlKind::CheckBox, {390, 40, 130, 22}, "试题及答案", kOutputFrame));

  c.push_back(MakeControl(kConfirm, ControlKind::Button, {226, 398 + grow, 190, 30}, "输出试题到文件(&S)"));
  c.push_back(MakeControl(kCancel, ControlKind::Button, {426, 398 + grow, 124, 30}, "取消(&Esc)"));
  // savedia, the common file and print dialog, has no widget: it is the view's save and
  // print dialog.
  return d;
}

// Keeps references only; the view and the settings store must outlive the dialog.
WorksheetDialog::WorksheetDialog(common::View& view, common::SettingsStore& store) : view_(view), settings_(store) {}

void WorksheetDialog::OnLoad() {
  // Read once on load. It picks the captions here and, in Confirm, whether the print dialog or the
  // save dialog runs.
  printMode_ = settings_.Read(keys::kMode) == kPrintMode;
  view_.SetCaption(kDialogWindow, printMode_ ? "生成试题打印对话框" : "输出试题到文件对话框");
  view_.SetText(w_(kConfirm), printMode_ ? "开始打印试题(&P)" : "输出试题到文件(&S)");
  // Selecting an option runs its click handling.
  view_.SetValue(w_(kType, 0), 1);
  ApplyTypeRules();
  view_.SetValue(w_(kJoining, kJoinOption), 1);
  view_.SetValue(w_(kRange, kTwentyOption), 1);
  ApplyRangeRules();
  // The columns box starts at "1", so the column width starts disabled. This matches what
  // UpdateColumnWidthEnabling would decide.
  view_.SetEnabled(w_(kColumnWidth), false);
  view_.SetEnabled(w_(kOutputLabel, kColumnWidthLabel), false);
}

// Index is unused because every handler reads the current selection back from the view.
void WorksheetDialog::OnClick(const std::string& control, int index) {
  (void)index;
  if (control == kType) {
    ApplyTypeRules();
  } else if (control == kRange) {
    ApplyRangeRules();
  } else if (control == kCarry) {
    // Makes the two carry boxes mutually exclusive: checking one clears the other, while both may
    // be unchecked.
    if (view_.Value(w_(kCarry)) != 0) view_.SetValue(w_(kNoCarry), 0);
  } else if (control == kNoCarry) {
    if (view_.Value(w_(kNoCarry)) != 0) view_.SetValue(w_(kCarry), 0);
  } else if (control == kRandomDigits) {
    UpdateRandomParameterEnabling();
  } else if (control == kConfirm) {
    Confirm();
  } else if (control == kCancel) {
    Cancel();
  }
}

void WorksheetDialog::OnChange(const std::string& control, int index) {
  (void)index;
  // Typing in the columns box re-evaluates the width. Typing "3" enables it; "1" disables it
  // again.
  if (control == kColumns) UpdateColumnWidthEnabling();
}

bool WorksheetDialog::OnQueryClose() {
  // Closed through the frame (the dialog shows no close box, but the desktop may still
  // close it): as Cancel, so the main window is usable again.
  view_.SetWindowEnabled(kMainWindow, true);
  // Returning true lets the close go ahead. No settings are written, as with Cancel.
  return true;
}

// Returns the first checked option, or 0 when none is checked, so ApplyTypeRules and StoredRange
// always index a real entry.
int WorksheetDialog::SelectedType() const {
  for (int i = 0; i < static_cast<int>(SheetTypes().size()); ++i) {
    if (view_.Value(w_(kType, i)) != 0) return i;
  }
  return 0;
}

// Returns -1 when no range option is checked; EnableRangeParameters then leaves everything as it
// is.
int WorksheetDialog::SelectedRange() const {
  for (int i = 0; i < kRangeOptionCount; ++i) {
    if (view_.Value(w_(kRange, i)) != 0) return i;
  }
  return -1;
}

void WorksheetDialog::UpdateColumnWidthEnabling() {
  // The column width matters only with more than one column. The typed text is read through
  // TypedNumber and LenientNumber, and any value other than 1 enables the width box and its label.
  bool several = common::LenientNumber(TypedNumber(kColumns)) != 1;
  view_.SetEnabled(w_(kColumnWidth), several);
  view_.SetEnabled(w_(kOutputLabel, kColumnWidthLabel), several);
}

void WorksheetDialog::UpdateRandomParameterEnabling() { EnableRandomParameters(view_.Value(w_(kRandomDigits)) != 0); }

// The five random-parameter controls are always switched together.
void WorksheetDialog::EnableRandomParameters(bool on) {
  for (const char* name : {kRandomMaximumLabel, kResultMaximumLabel, kRandomFrame, kRandomMaximum, kResultMaximum}) {
    view_.SetEnabled(w_(name), on);
  }
}

void WorksheetDialog::ApplyTypeRules() {
  const SheetType& type = SheetTypes()[SelectedType()];
  const TypeOffers o = OffersOf(kTypeStates, StateOf(type));

  // 巧填符号: its own frame and, while the digits are random, the random parameters.
  for (auto [name, index] : {std::pair{kJoining, kJoinOption},
                             {kJoining, kNoJoinOption},
                             {kFillFrame, -1},
                             {kRandomDigits, -1},
                             {kTermsLabel, -1},
                             {kTerms, -1}}) {
    view_.SetEnabled(w_(name, index), o.operatorFill);
  }
  // For operator-fill types the random parameters follow the checkbox. For every other type they
  // are off, whatever its value.
  if (o.operatorFill) {
    UpdateRandomParameterEnabling();
  } else {
    EnableRandomParameters(false);
  }

  // 生活趣题: one puzzle per row, so no columns.
  for (auto [name, index] : {std::pair{kOutputLabel, kColumnsLabel},
                             {kOutputLabel, kColumnWidthLabel},
                             {kColumns, -1},
                             {kColumnWidth, -1}}) {
    view_.SetEnabled(w_(name, index), o.columns);
  }
  // Re-evaluated here because a type without columns had disabled the width box regardless of the
  // column count.
  if (o.columns) UpdateColumnWidthEnabling();

  // The range options and carry boxes, with captions by type. Without them their values stay
  // as they are and the type's own range is stored.
  view_.SetEnabled(w_(kRangeFrame), o.ranges);
  for (int i = 0; i < kRangeOptionCount; ++i) view_.SetEnabled(w_(kRange, i), o.ranges);
  if (o.ranges) {
    view_.SetText(w_(kRange, kTwentyOption), type.ranges.within20);
    view_.SetText(w_(kRange, kHundredOption), type.ranges.within100);
    view_.SetText(w_(kCarry), type.ranges.carry);
    view_.SetText(w_(kNoCarry), type.ranges.noCarry);
    view_.SetText(w_(kCustomRangeLabel), type.ranges.customLabel);
    // Restores the carry and custom enabling for the current range option, which an earlier type
    // without ranges had switched off.
    EnableRangeParameters(SelectedRange());
  } else {
    for (const char* name : {kCarry, kNoCarry, kCustomRange, kCustomRangeLabel}) view_.SetEnabled(w_(name), false);
  }
}

void WorksheetDialog::ApplyRangeRules() {
  const int range = SelectedRange();
  EnableRangeParameters(range);
  // The -1 guard keeps the values when no option is selected. The twenty option clears both carry
  // boxes, since its offers have carry false.
  if (range >= 0 && !OffersOf(kRangeStates, range).carry) {
    view_.SetValue(w_(kCarry), 0);
    view_.SetValue(w_(kNoCarry), 0);
  }
}

void WorksheetDialog::EnableRangeParameters(int range) {
  if (range < 0) return;  // no range chosen: leave them as they are
  const RangeOffers o = OffersOf(kRangeStates, range);
  for (const char* name : {kCarry, kNoCarry}) view_.SetEnabled(w_(name), o.carry);
  for (const char* name : {kCustomRange, kCustomRangeLabel}) view_.SetEnabled(w_(name), o.custom);
}

std::string WorksheetDialog::TypedNumber(const std::string& box) const {
  // Every number that is checked or stored is read through HalfWidthNumberText first.
  return common::HalfWidthNumberText(view_.Text(w_(box)));
}

bool WorksheetDialog::CheckRange(const NumberLimit& limit) {
  // A disabled box is never checked. Confirm later overwrites some disabled boxes with defaults
  // instead.
  if (!view_.Enabled(w_(limit.box))) return true;
  const double value = common::LenientNumber(TypedNumber(limit.box));
  if (value >= limit.low && value <= limit.high) return true;
  // On refusal the dialog shows the message, restores putBack and focuses the box. For example, a
  // count of 5 shows the 10 to 300 message and puts "30" back; returning false keeps the dialog
  // open.
  view_.MessageBox(limit.message, common::Icon::Exclamation, common::Buttons::Ok, limit.caption);
  view_.SetText(w_(limit.box), limit.putBack);
  view_.SetFocus(w_(limit.box));
  return false;
}

std::string WorksheetDialog::StoredRange() const {
  bool rangeOptionsEnabled = false;
  // If any range option is enabled, the choice comes from the options; otherwise the type's own
  // range is stored.
  for (int i = 0; i < kRangeOptionCount; ++i) rangeOptionsEnabled = rangeOptionsEnabled || view_.Enabled(w_(kRange, i));
  if (!rangeOptionsEnabled) return std::to_string(SheetTypes()[SelectedType()].range);
  switch (SelectedRange()) {
    case kHundredOption: return std::to_string(drill::kWithinHundred);
    case kCustomOption: return TypedNumber(kCustomRange);
    // Covers both the twenty option and a -1 with nothing selected.
    default: return std::to_string(drill::kWithinTwenty);
  }
}

void WorksheetDialog::Confirm() {
  // Short-circuit order: the first failing check shows the only message and stops Confirm before
  // anything is written.
  if (!CheckRange(limits::kCustomRange) || !CheckRange(limits::kQuestionCount) || !CheckRange(limits::kColumnWidth) ||
      !CheckRange(limits::kColumns)) {
    return;
  }
  // Columns and width are set to 1 and 10 only after their checks, which skipped them because they
  // were disabled. These defaults are what gets stored.
  if (!view_.Enabled(w_(kColumns))) view_.SetText(w_(kColumns), "1");
  if (!view_.Enabled(w_(kColumnWidth))) view_.SetText(w_(kColumnWidth), "10");
  if (!CheckRange(limits::kBlankLines) || !CheckRange(limits::kRandomMaximum) || !CheckRange(limits::kResultMaximum)) {
    return;
  }
  // Same for the result maximum: when disabled, 100 is stored.
  if (!view_.Enabled(w_(kResultMaximum))) view_.SetText(w_(kResultMaximum), "100");
  if (!CheckRange(limits::kTermCount)) return;

  const std::string typeName = view_.Text(w_(kType, SelectedType()));
  const std::string range = StoredRange();
  const std::string combining = view_.Value(w_(kJoining, kJoinOption)) != 0 ? "1" : "0";
  const std::string randomDigits = view_.Value(w_(kRandomDigits)) != 0 ? "1" : "0";
  // Either kAnswersWanted or empty. It is appended to the print title; in the test it turns the
  // title into the "…试题及答案" form.
  const std::string answers = view_.Value(w_(kAnswers)) != 0 ? kAnswersWanted : "";

  common::SaveDialogOptions save;
  save.filter = kSaveFilter;
  save.title = "输出文件为";
  save.fileName = "小树苗数学《" + typeName + "》试题";
  save.defaultExt = "doc";
  save.confirmOverwrite = true;

  std::string fileName = save.fileName;
  // Becomes true only when the print dialog is accepted, or a file with a non-empty title is
  // chosen.
  bool go = false;
  if (printMode_) {
    // The print job, and a PDF file printed to, are named after the sheet's title.
    go = view_.PrintDialog(SheetTitle(typeName) + answers);
  } else if (auto chosen = view_.SaveFileDialog(save); chosen && !FileTitleEmpty(*chosen)) {
    // The chosen path replaces the default name built from the type.
    fileName = *chosen;
    go = true;
  }

  // Stored also when the file or print dialog was cancelled.
  settings_.Write(keys::kFileName, fileName);
  // Written whether or not go is true, so the next opening of the dialog sees these values even
  // after a cancelled file or print dialog.
  settings_.Write(keys::kCount, TypedNumber(kCount));
  settings_.Write(keys::kType, typeName);
  settings_.Write(keys::kAnswers, answers);
  settings_.Write(operatorfill::settingkeys::kHb, combining);
  settings_.Write(operatorfill::settingkeys::kSj, randomDigits);
  settings_.Write(operatorfill::settingkeys::kSjs, TypedNumber(kRandomMaximum));
  settings_.Write(operatorfill::settingkeys::kJgs, TypedNumber(kResultMaximum));
  settings_.Write(keys::kBlankLines, TypedNumber(kBlankLines));
  settings_.Write(keys::kColumns, TypedNumber(kColumns));
  settings_.Write(keys::kColumnWidth, TypedNumber(kColumnWidth));
  settings_.Write(keys::kRange, range);
  // Both stored as "1" or "0". The range rules have already cleared them for the twenty option.
  settings_.Write(keys::kCarryEvery, view_.Value(w_(kCarry)) != 0 ? "1" : "0");
  settings_.Write(keys::kCarryNone, view_.Value(w_(kNoCarry)) != 0 ? "1" : "0");
  settings_.Write(operatorfill::settingkeys::kXms, TypedNumber(kTerms));

  // The main window is re-enabled before unloading. The hand-over timer on the main window starts
  // after 100 ms, and only when something is to be produced.
  view_.SetWindowEnabled(kMainWindow, true);
  if (go) view_.SetTimer(kMainWindow, kHandOverTimer, 100);
  view_.UnloadWindow(kDialogWindow);
}

// Writes no settings; the test checks that the question count is absent after Cancel.
void WorksheetDialog::Cancel() {
  view_.SetWindowEnabled(kMainWindow, true);
  view_.UnloadWindow(kDialogWindow);
}

void RegisterWorksheetWindows(common::WindowRegistry& registry, mathdrill::Services& services) {
  // The factory holds a pointer to services.store, so the services must outlive every dialog the
  // registry creates.
  common::SettingsStore* store = &services.store;
  registry.Add(kDialogWindow, {WorksheetDialogDesign, [store](common::View& view) {
                                 return std::make_unique<WorksheetDialog>(view, *store);
                               }});
}

}  // namespace worksheet
