#include "mathdrill/worksheet/worksheet_dialog.h"

#include <algorithm>

#include "common/numbers.h"
#include "mathdrill/worksheet/composer.h"
#include "mathdrill/worksheet/worksheet_settings.h"

namespace worksheet {

using common::ControlDesign;
using common::ControlKind;
using common::MakeControl;

namespace {

constexpr const char* kSaveFilter = "文本文档|*.txt|Word文档|*.doc|所有文件|*.*";

// Captions of the range options and carry boxes for the three single-item types.
struct SingleCaptions {
  drill::DrillKind kind;
  const char *within20, *within100, *carry, *noCarry, *customLabel;
};
constexpr SingleCaptions kSingleCaptions[] = {
    {drill::DrillKind::SingleAddition, "20以内加法", "100以内加法", "进位加法", "无进位加法", "以内加法"},
    {drill::DrillKind::SingleSubtraction, "20以内减法", "100以内减法", "借位减法", "无借位减法", "以内减法"},
    {drill::DrillKind::AddOrSubtract, "20以内加减", "100以内加减", "进位加或借位减", "无进位或借位", "以内加减"},
};

ControlDesign Box(const std::string& name, const std::string& parent, common::Rect rect, const std::string& text,
                  int maxLength) {
  ControlDesign c = MakeControl(name, ControlKind::TextBox, rect, text, parent);
  c.maxLength = maxLength;
  c.back = common::kSysWindow;
  c.align = common::Align::Centre;
  return c;
}

ControlDesign Label(const std::string& name, int index, const std::string& parent, common::Rect rect,
                    const std::string& text, common::Align align = common::Align::Left) {
  ControlDesign c = MakeControl(name, ControlKind::Label, rect, text, parent, index);
  c.align = align;
  c.transparent = true;
  return c;
}

ControlDesign Option(const std::string& name, int index, const std::string& parent, common::Rect rect,
                     const std::string& text) {
  ControlDesign c = MakeControl(name, ControlKind::OptionButton, rect, text, parent, index);
  c.group = name;
  return c;
}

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
  const int extraRows = std::max(0, static_cast<int>(types.size()) - 9);
  const int grow = 28 * extraRows;
  d.width = 560;
  d.height = 434 + grow;
  common::SetFixedDialogFrame(d);
  d.icon = "xiaoshumiao.png";
  d.defaultButton = "savest";
  d.cancelButton = "CancelButton";
  auto& c = d.controls;

  // Question type: one option per type, each in its place, then the two parameter frames.
  c.push_back(MakeControl("txkj", ControlKind::Frame, {10, 8, 540, 284 + grow}, "题型"));
  for (size_t index = 0; index < types.size(); ++index) {
    const int top = 26 + 28 * types[index].position;
    c.push_back(Option("djop", static_cast<int>(index), "txkj", {18, top, 100, 22}, types[index].name));
  }

  c.push_back(MakeControl("dxcsfr", ControlKind::Frame, {130, 18, 398, 114}, "单项参数", "txkj"));
  c.push_back(Option("dxop", 0, "dxcsfr", {14, 24, 130, 22}, "20以内加减"));
  c.push_back(Option("dxop", 1, "dxcsfr", {170, 24, 140, 22}, "100以内加减"));
  c.push_back(Option("dxop", 2, "dxcsfr", {14, 54, 56, 22}, "其他"));
  c.push_back(Box("qttext", "dxcsfr", {72, 54, 34, 22}, "50", 2));
  c.push_back(Label("qtlab", -1, "dxcsfr", {112, 55, 120, 20}, "以内加减"));
  c.push_back(MakeControl("jtch", ControlKind::CheckBox, {14, 84, 150, 22}, "允许进位或借位", "dxcsfr"));
  c.push_back(MakeControl("jtchw", ControlKind::CheckBox, {170, 84, 150, 22}, "无", "dxcsfr"));

  c.push_back(MakeControl("tjjfr", ControlKind::Frame, {130, 138, 398, 140}, "巧填符号", "txkj"));
  c.push_back(Option("tjjop", 0, "tjjfr", {14, 24, 96, 22}, "允许组合"));
  c.push_back(Option("tjjop", 1, "tjjfr", {116, 24, 96, 22}, "禁止组合"));
  c.push_back(Label("xmla", -1, "tjjfr", {236, 25, 72, 20}, "项目总数:", common::Align::Right));
  c.push_back(Box("xms", "tjjfr", {310, 24, 32, 22}, "5", 1));
  ControlDesign random = MakeControl("tjjch", ControlKind::CheckBox, {14, 52, 150, 22}, "数值随机产生", "tjjfr");
  random.value = 1;
  c.push_back(random);
  c.push_back(MakeControl("sjfr", ControlKind::Frame, {14, 78, 370, 54}, "随机参数", "tjjfr"));
  ControlDesign sjzla = Label("sjzla", -1, "sjfr", {12, 22, 68, 20}, "随机数值:");
  sjzla.toolTip = "算式左边的各项最大随机数字";
  c.push_back(sjzla);
  ControlDesign sjs = Box("sjs", "sjfr", {82, 20, 32, 22}, "9", 1);
  sjs.toolTip = sjzla.toolTip;
  c.push_back(sjs);
  ControlDesign zdzla = Label("zdzla", -1, "sjfr", {160, 22, 68, 20}, "最大结果:");
  zdzla.toolTip = "算式右边的最大结果值";
  c.push_back(zdzla);
  ControlDesign jgs = Box("jgs", "sjfr", {230, 20, 44, 22}, "100", 3);
  jgs.toolTip = zdzla.toolTip;
  c.push_back(jgs);

  // Output parameters.
  c.push_back(MakeControl("tlkj", ControlKind::Frame, {10, 298 + grow, 540, 90}, "输出参数"));
  c.push_back(Label("tlla", 0, "tlkj", {10, 27, 110, 20}, "请输入试题总数:", common::Align::Right));
  c.push_back(Box("stgs", "tlkj", {122, 25, 44, 22}, "30", 3));
  c.push_back(Label("tlla", 1, "tlkj", {184, 27, 126, 20}, "题与题之间空行数:", common::Align::Right));
  c.push_back(Box("stwjhs", "tlkj", {312, 25, 36, 22}, "0", 2));
  c.push_back(Label("tlla", 2, "tlkj", {10, 59, 110, 20}, "列数:", common::Align::Right));
  c.push_back(Box("stwjls", "tlkj", {122, 57, 44, 22}, "1", 1));
  c.push_back(Label("tlla", 3, "tlkj", {184, 59, 126, 20}, "列宽:", common::Align::Right));
  c.push_back(Box("stwjlk", "tlkj", {312, 57, 36, 22}, "10", 3));
  c.push_back(MakeControl("stwjdach", ControlKind::CheckBox, {390, 40, 130, 22}, "试题及答案", "tlkj"));

  c.push_back(MakeControl("savest", ControlKind::Button, {226, 398 + grow, 190, 30}, "输出试题到文件(&S)"));
  c.push_back(MakeControl("CancelButton", ControlKind::Button, {426, 398 + grow, 124, 30}, "取消(&Esc)"));
  // savedia, the common file and print dialog, has no widget: it is the view's save and
  // print dialog.
  return d;
}

WorksheetDialog::WorksheetDialog(common::View& view, common::SettingsStore& store) : view_(view), settings_(store) {}

void WorksheetDialog::OnLoad() {
  printMode_ = settings_.Read(keys::kMode) == kPrintMode;
  view_.SetCaption(kDialogWindow, printMode_ ? "生成试题打印对话框" : "输出试题到文件对话框");
  view_.SetText(w_("savest"), printMode_ ? "开始打印试题(&P)" : "输出试题到文件(&S)");
  // Selecting an option runs its click handling.
  view_.SetValue(w_("djop", 0), 1);
  ApplyTypeRules();
  view_.SetValue(w_("tjjop", 0), 1);
  view_.SetValue(w_("dxop", 0), 1);
  ApplyRangeRules();
  view_.SetEnabled(w_("stwjlk"), false);
  view_.SetEnabled(w_("tlla", 3), false);
}

void WorksheetDialog::OnClick(const std::string& control, int index) {
  (void)index;
  if (control == "djop") {
    ApplyTypeRules();
  } else if (control == "dxop") {
    ApplyRangeRules();
  } else if (control == "jtch") {
    if (view_.Value(w_("jtch")) != 0) view_.SetValue(w_("jtchw"), 0);
  } else if (control == "jtchw") {
    if (view_.Value(w_("jtchw")) != 0) view_.SetValue(w_("jtch"), 0);
  } else if (control == "tjjch") {
    UpdateRandomParameterEnabling();
  } else if (control == "savest") {
    Confirm();
  } else if (control == "CancelButton") {
    Cancel();
  }
}

void WorksheetDialog::OnChange(const std::string& control, int index) {
  (void)index;
  if (control == "stwjls") UpdateColumnWidthEnabling();
}

bool WorksheetDialog::OnQueryClose() {
  // Closed through the frame (the dialog shows no close box, but the desktop may still
  // close it): as Cancel, so the main window is usable again.
  view_.SetWindowEnabled(kMainWindow, true);
  return true;
}

int WorksheetDialog::SelectedType() const {
  for (int i = 0; i < static_cast<int>(SheetTypes().size()); ++i) {
    if (view_.Value(w_("djop", i)) != 0) return i;
  }
  return 0;
}

int WorksheetDialog::SelectedRange() const {
  for (int i = 0; i < 3; ++i) {
    if (view_.Value(w_("dxop", i)) != 0) return i;
  }
  return -1;
}

void WorksheetDialog::UpdateColumnWidthEnabling() {
  bool several = common::LenientNumber(TypedNumber("stwjls")) != 1;
  view_.SetEnabled(w_("stwjlk"), several);
  view_.SetEnabled(w_("tlla", 3), several);
}

void WorksheetDialog::UpdateRandomParameterEnabling() {
  bool on = view_.Value(w_("tjjch")) != 0;
  for (const char* name : {"sjzla", "zdzla", "sjfr", "sjs", "jgs"}) view_.SetEnabled(w_(name), on);
}

void WorksheetDialog::ApplyTypeRules() {
  const SheetType& type = SheetTypes()[SelectedType()];

  // 巧填符号: its own frame and, while the digits are random, the random parameters.
  const bool operatorFill = type.source == SheetType::Source::OperatorFill;
  for (auto [name, index] : {std::pair{"tjjop", 0}, {"tjjop", 1}, {"tjjfr", -1}, {"tjjch", -1}, {"xmla", -1},
                             {"xms", -1}}) {
    view_.SetEnabled(w_(name, index), operatorFill);
  }
  if (operatorFill) {
    UpdateRandomParameterEnabling();
  } else {
    for (const char* name : {"sjzla", "zdzla", "sjfr", "sjs", "jgs"}) view_.SetEnabled(w_(name), false);
  }

  // 生活趣题: one puzzle per row, so no columns.
  const bool lifePuzzle = type.source == SheetType::Source::LifePuzzle;
  for (auto [name, index] : {std::pair{"tlla", 2}, {"tlla", 3}, {"stwjls", -1}, {"stwjlk", -1}}) {
    view_.SetEnabled(w_(name, index), !lifePuzzle);
  }
  if (!lifePuzzle) UpdateColumnWidthEnabling();

  // The three single-item types: range options and carry boxes with captions by type.
  const SingleCaptions* captions = nullptr;
  for (const SingleCaptions& s : kSingleCaptions) {
    if (type.source == SheetType::Source::Arithmetic && s.kind == type.kind) captions = &s;
  }
  if (captions) {
    view_.SetEnabled(w_("dxcsfr"), true);
    view_.SetText(w_("dxop", 0), captions->within20);
    view_.SetText(w_("dxop", 1), captions->within100);
    view_.SetText(w_("jtch"), captions->carry);
    view_.SetText(w_("jtchw"), captions->noCarry);
    view_.SetText(w_("qtlab"), captions->customLabel);
    for (int i = 0; i < 3; ++i) view_.SetEnabled(w_("dxop", i), true);
    EnableRangeParameters(SelectedRange());
  } else {
    // Their values stay as they are; with the range options disabled the range stored is 19.
    view_.SetEnabled(w_("dxcsfr"), false);
    for (int i = 0; i < 3; ++i) view_.SetEnabled(w_("dxop", i), false);
    for (const char* name : {"jtch", "jtchw", "qttext", "qtlab"}) view_.SetEnabled(w_(name), false);
  }
}

void WorksheetDialog::ApplyRangeRules() {
  const int range = SelectedRange();
  EnableRangeParameters(range);
  if (range == 0) {
    // Questions within 20 have no carry option.
    view_.SetValue(w_("jtch"), 0);
    view_.SetValue(w_("jtchw"), 0);
  }
}

void WorksheetDialog::EnableRangeParameters(int range) {
  if (range < 0) return;   // no range chosen: leave them as they are
  // The carry boxes serve the ranges above 20; the custom bound only the custom range.
  for (const char* name : {"jtch", "jtchw"}) view_.SetEnabled(w_(name), range != 0);
  for (const char* name : {"qttext", "qtlab"}) view_.SetEnabled(w_(name), range == 2);
}

std::string WorksheetDialog::TypedNumber(const std::string& box) const {
  return common::HalfWidthNumberText(view_.Text(w_(box)));
}

bool WorksheetDialog::CheckRange(const NumberLimit& limit) {
  if (!view_.Enabled(w_(limit.box))) return true;
  const double value = common::LenientNumber(TypedNumber(limit.box));
  if (value >= limit.low && value <= limit.high) return true;
  view_.MessageBox(limit.message, common::Icon::Exclamation, common::Buttons::Ok, limit.caption);
  view_.SetText(w_(limit.box), limit.putBack);
  view_.SetFocus(w_(limit.box));
  return false;
}

void WorksheetDialog::Confirm() {
  if (!CheckRange(limits::kCustomRange) || !CheckRange(limits::kQuestionCount) || !CheckRange(limits::kColumnWidth) ||
      !CheckRange(limits::kColumns)) {
    return;
  }
  if (!view_.Enabled(w_("stwjls"))) view_.SetText(w_("stwjls"), "1");
  if (!view_.Enabled(w_("stwjlk"))) view_.SetText(w_("stwjlk"), "10");
  if (!CheckRange(limits::kBlankLines) || !CheckRange(limits::kRandomMaximum) || !CheckRange(limits::kResultMaximum)) {
    return;
  }
  if (!view_.Enabled(w_("jgs"))) view_.SetText(w_("jgs"), "100");
  if (!CheckRange(limits::kTermCount)) return;

  const std::string typeName = view_.Text(w_("djop", SelectedType()));

  std::string range = std::to_string(limits::kWithinTwenty);
  switch (SelectedRange()) {
    case 1: range = std::to_string(limits::kWithinHundred); break;
    case 2: range = TypedNumber("qttext"); break;
    default: break;
  }
  bool rangeOptionsEnabled = false;
  for (int i = 0; i < 3; ++i) rangeOptionsEnabled = rangeOptionsEnabled || view_.Enabled(w_("dxop", i));
  if (!rangeOptionsEnabled) range = std::to_string(limits::kWithinTwenty);

  const std::string combining = view_.Value(w_("tjjop", 0)) != 0 ? "1" : "0";
  const std::string randomDigits = view_.Value(w_("tjjch")) != 0 ? "1" : "0";
  const std::string answers = view_.Value(w_("stwjdach")) != 0 ? kAnswersWanted : "";

  common::SaveDialogOptions save;
  save.filter = kSaveFilter;
  save.title = "输出文件为";
  save.fileName = "小树苗数学《" + typeName + "》试题";
  save.defaultExt = "doc";
  save.confirmOverwrite = true;

  std::string fileName = save.fileName;
  bool go = false;
  if (printMode_) {
    // The print job, and a PDF file printed to, are named after the sheet's title.
    go = view_.PrintDialog(SheetTitle(typeName) + answers);
  } else if (auto chosen = view_.SaveFileDialog(save); chosen && !FileTitleEmpty(*chosen)) {
    fileName = *chosen;
    go = true;
  }

  // Stored also when the file or print dialog was cancelled.
  settings_.Write(keys::kFileName, fileName);
  settings_.Write(keys::kCount, TypedNumber("stgs"));
  settings_.Write(keys::kType, typeName);
  settings_.Write(keys::kAnswers, answers);
  settings_.Write(operatorfill::settingkeys::kHb, combining);
  settings_.Write(operatorfill::settingkeys::kSj, randomDigits);
  settings_.Write(operatorfill::settingkeys::kSjs, TypedNumber("sjs"));
  settings_.Write(operatorfill::settingkeys::kJgs, TypedNumber("jgs"));
  settings_.Write(keys::kBlankLines, TypedNumber("stwjhs"));
  settings_.Write(keys::kColumns, TypedNumber("stwjls"));
  settings_.Write(keys::kColumnWidth, TypedNumber("stwjlk"));
  settings_.Write(keys::kRange, range);
  settings_.Write(keys::kCarryEvery, view_.Value(w_("jtch")) != 0 ? "1" : "0");
  settings_.Write(keys::kCarryNone, view_.Value(w_("jtchw")) != 0 ? "1" : "0");
  settings_.Write(operatorfill::settingkeys::kXms, TypedNumber("xms"));

  view_.SetWindowEnabled(kMainWindow, true);
  if (go) view_.SetTimer(kMainWindow, kHandOverTimer, 100);
  view_.UnloadWindow(kDialogWindow);
}

void WorksheetDialog::Cancel() {
  view_.SetWindowEnabled(kMainWindow, true);
  view_.UnloadWindow(kDialogWindow);
}

void RegisterWorksheetWindows(common::WindowRegistry& registry, mathdrill::Services& services) {
  common::SettingsStore* store = &services.store;
  registry.Add(kDialogWindow, {WorksheetDialogDesign, [store](common::View& view) {
                                 return std::make_unique<WorksheetDialog>(view, *store);
                               }});
}

}  // namespace worksheet
