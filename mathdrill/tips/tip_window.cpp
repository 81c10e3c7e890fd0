// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/tips/tip_window.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "common/errors.h"
#include "common/gbk.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/utf8.h"

namespace tips {

using common::ControlDesign;
using common::ControlKind;
using common::MakeControl;

namespace {

constexpr const char* kNotFoundText = "“ 晨晖提示”文件没有被找到!请单击“添加”按钮添加信息。 ";
constexpr const char* kDeleteTitle = "删除全部信息";
constexpr const char* kAddTitle = "添加提示信息";

// The right-hand commands of the browsing screen.
constexpr const char* kBrowseButtons[] = {tipctl::kOk, tipctl::kNextTip, tipctl::kAdd, tipctl::kDeleteAll};

// What each screen offers: the browsing commands, the entry box with "结束添加信息", the
// button that Esc presses and the control that has the focus.
struct Offers {
  bool browse;
  bool entry;
  const char* cancelButton;
  const char* focus;
};
constexpr std::pair<TipForm::Screen, Offers> kScreens[] = {
    {TipForm::Screen::Browsing, {true, false, tipctl::kOk, tipctl::kOk}},
    {TipForm::Screen::Adding, {false, true, tipctl::kEndAdding, tipctl::kEntry}},
};

// A tip is one line: line breaks that came in with pasted text become blanks.
std::string OneLine(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const std::string& ch : common::Utf8Chars(text)) {
    if (ch == "\r" || ch == "\n" || ch == "\u2028" || ch == "\u2029") {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += ch;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// A control character (tab, escape, delete, the C1 controls): invisible in the tip and not
// text of a line of the tips file.
bool IsControlCharacter(int codePoint) { return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F); }

}  // namespace

bool ShowTipsAtStartup(const common::Settings& settings) {
  return common::LenientInt(settings.Read(kShowTipsAtStartupKey, "1")) != 0;
}

bool MainWindowVisible(common::View& view) {
  view.LoadWindow(mathdrill::windows::kMain);
  return view.WindowVisible(mathdrill::windows::kMain);
}

std::string TipEntryProblem(const std::string& tip) {
  for (const std::string& ch : common::Utf8Chars(tip)) {
    if (IsControlCharacter(common::Utf8CodePoint(ch)))
      return "提示里有看不见的控制字符，不能保存在提示文件里，请把它删掉。";
    if (common::GbkLength(ch) < 0) return "“" + ch + "”不能保存在提示文件里，请换用别的文字。";
  }
  if (common::GbkLength(tip) > kTipMaxBytes) return "一条提示最多27个汉字，请把它写短一些。";
  return {};
}

std::string TooBigTipsText(const std::string& path, long long size, const std::string& setAsideAs) {
  const long long megabytes = (size + (1LL << 20) - 1) >> 20;
  std::string text =
      "提示文件“" + path + "”有 " + std::to_string(megabytes) + " MB，太大了，不像是正常的提示文件，程序没有读它。";
  if (!setAsideAs.empty()) text += "\n\n它已被改名为“" + setAsideAs + "”放在一旁，需要时可以找回。";
  return text;
}

common::FormDesign TipDesign() {
  common::FormDesign d;
  d.name = kTipWindow;
  d.caption = "晨晖提示";
  d.width = 540;
  d.height = 298;
  d.frame = common::FrameStyle::Fixed;
  d.minimizeButton = false;
  d.maximizeButton = false;
  d.controlBox = false;
  d.icon = "xiaoshumiao.png";
  d.defaultButton = tipctl::kOk;
  d.cancelButton = tipctl::kOk;

  ControlDesign c = MakeControl(tipctl::kPanel, ControlKind::Panel, {12, 12, 392, 240});
  c.back = common::kWhite;
  c.borderStyle = 1;
  d.controls.push_back(c);

  // The small picture of the panel.
  c = MakeControl(tipctl::kPicture, ControlKind::Picture, {12, 10, 52, 52}, "", tipctl::kPanel);
  c.picture = kTipPicture;
  d.controls.push_back(c);

  c = MakeControl(tipctl::kHeading, ControlKind::Label, {74, 20, 300, 32}, "您知道吗...", tipctl::kPanel);
  c.back = common::kWhite;
  c.fore = 0x006000;
  c.font = {"黑体", 15.75, true};
  d.controls.push_back(c);

  c = MakeControl(tipctl::kTipText, ControlKind::Label, {16, 72, 362, 156}, "", tipctl::kPanel);
  c.back = common::kWhite;
  c.font = {"华文新魏", 21.75, false};
  c.wordWrap = true;
  d.controls.push_back(c);

  c = MakeControl(tipctl::kEntry, ControlKind::MultiLineText, {16, 72, 362, 120}, "", tipctl::kPanel);
  c.font = {"宋体", 21.75, false};
  c.maxLength = kTipMaxBytes;
  c.maxLengthInBytes = true;
  c.visible = false;
  c.back = common::kWhite;
  c.toolTip = "在此框中输入文字，不得超过27个汉字,按Enter键确认";
  d.controls.push_back(c);

  const struct {
    const char* name;
    const char* caption;
    int top;
  } buttons[] = {{tipctl::kOk, "确定", 12},
                 {tipctl::kNextTip, "下一条提示(&N)", 52},
                 {tipctl::kAdd, "添加提示信息", 92},
                 {tipctl::kDeleteAll, "删除全部信息", 132}};
  for (const auto& b : buttons) {
    d.controls.push_back(MakeControl(b.name, ControlKind::Button, {418, b.top, 110, 30}, b.caption));
  }
  c = MakeControl(tipctl::kEndAdding, ControlKind::Button, {418, 222, 110, 30}, "结束添加信息");
  c.toolTip = "按Esc键结束添加信息";
  c.visible = false;
  d.controls.push_back(c);

  d.controls.push_back(
      MakeControl(tipctl::kShowAtStartup, ControlKind::CheckBox, {14, 264, 260, 24}, "在启动时显示提示(&S)"));
  return d;
}

TipForm::TipForm(common::View& view, common::SettingsStore& store, common::Random& random)
    : view_(view), settings_(store), random_(random) {}

void TipForm::OnLoad() {
  view_.SetVisible(w_(tipctl::kEntry), false);
  view_.SetText(w_(tipctl::kEntry), "");
  view_.SetVisible(w_(tipctl::kEndAdding), false);
  // The setting decides the check box only: a window opened from the menu shows its tips
  // whether or not it is shown at start-up.
  if (ShowTipsAtStartup(settings_)) {
    view_.SetValue(w_(tipctl::kShowAtStartup), 1);
    StoreStartupChoice();
  }
  random_.Reseed();
  if (!LoadTips(common::FileToRead(kTipsFileName))) view_.SetText(w_(tipctl::kTipText), kNotFoundText);
}

bool TipForm::LoadTips(const std::string& file) {
  if (file.empty() || !common::FileExists(file)) return false;
  const common::LimitedRead read = common::ReadFileLimited(file, kMaxTipsFileBytes);
  if (read.status == common::ReadStatus::TooBig) {
    // Only a file the programs may change is moved: never the one a package installed.
    const bool ours =
        file == common::ChangedFilePath(common::PlacesOf(kTipsFileName), kTipsFileName, common::FileUse::Change);
    const std::string aside = ours ? common::SetFileAside(file, "too-big") : std::string();
    view_.MessageBox(TooBigTipsText(file, read.size, aside), common::Icon::Exclamation, common::Buttons::Ok,
                     "晨晖提示");
    return false;
  }
  if (read.status != common::ReadStatus::Ok) return false;
  const std::vector<std::string> lines = common::SplitTextLines(read.bytes);
  tipList_.insert(tipList_.end(), lines.begin(), lines.end());
  ShowRandomTip();
  return true;
}

void TipForm::ShowRandomTip() {
  const double x = random_.NextSingle();
  tipIndex_ = static_cast<int>(static_cast<double>(tipList_.size()) * x + 1);
  DisplayCurrentTip();
}

void TipForm::DisplayCurrentTip() {
  if (tipList_.empty() || tipIndex_ < 1 || tipIndex_ > static_cast<int>(tipList_.size())) return;
  view_.SetText(w_(tipctl::kTipText), tipList_[static_cast<size_t>(tipIndex_ - 1)]);
}

void TipForm::OnClick(const std::string& control, int /*index*/) {
  if (control == tipctl::kOk)
    Ok();
  else if (control == tipctl::kNextTip)
    ShowRandomTip();
  else if (control == tipctl::kShowAtStartup)
    StoreStartupChoice();
  else if (control == tipctl::kAdd)
    StartAdding();
  else if (control == tipctl::kEndAdding)
    EndAdding();
  else if (control == tipctl::kDeleteAll)
    DeleteAll();
}

void TipForm::Ok() {
  view_.ShowWindow(mathdrill::windows::kMain);
  view_.UnloadWindow(kTipWindow);
}

void TipForm::StoreStartupChoice() {
  settings_.Write(kShowTipsAtStartupKey, view_.Value(w_(tipctl::kShowAtStartup)) ? "1" : "0");
}

void TipForm::StartAdding() {
  // The file is opened first: when it cannot be (a read-only program folder, say) the
  // window stays as it is and says why, instead of taking tips it could not keep.
  if (!tipsFile_.Open(common::FileToChange(kTipsFileName), common::TextFileWriter::Mode::Append)) {
    view_.MessageBox("提示文件打不开，不能添加提示信息：" + tipsFile_.Error(), common::Icon::Exclamation,
                     common::Buttons::Ok, kAddTitle);
    return;
  }
  ShowScreen(Screen::Adding);
}

void TipForm::WriteTypedTip() {
  const std::string tip = OneLine(view_.Text(w_(tipctl::kEntry)));
  // A stray Enter in an empty box adds no empty tip.
  if (tip.find_first_not_of(" \t") == std::string::npos) {
    view_.SetText(w_(tipctl::kEntry), "");
    view_.SetFocus(w_(tipctl::kEntry));
    return;
  }
  std::string problem = TipEntryProblem(tip);
  if (problem.empty() && !tipsFile_.WriteLine(tip)) problem = "这条提示没有写进提示文件：" + tipsFile_.Error();
  if (!problem.empty()) {
    view_.MessageBox(problem, common::Icon::Exclamation, common::Buttons::Ok, kAddTitle);
  } else {
    view_.SetText(w_(tipctl::kEntry), "");
  }
  view_.SetFocus(w_(tipctl::kEntry));
}

void TipForm::EndAdding() {
  tipsFile_.Close();
  ShowScreen(Screen::Browsing);
}

// Esc ends the adding, and goes back to OK once it has ended, as before it began.
void TipForm::ShowScreen(Screen screen) {
  Offers o{};
  for (const auto& [row, offers] : kScreens) {
    if (row == screen) o = offers;
  }
  for (const char* name : kBrowseButtons) view_.SetEnabled(w_(name), o.browse);
  if (o.entry) {
    view_.SetVisible(w_(tipctl::kEntry), true);
    view_.SetVisible(w_(tipctl::kEndAdding), true);
  }
  view_.SetCancelButton(kTipWindow, o.cancelButton);
  // The focus leaves the entry box before it is hidden: a hidden multi-line box would keep
  // it and take Enter for itself, so that Enter no longer pressed OK.
  view_.SetFocus(w_(o.focus));
  if (!o.entry) {
    view_.SetVisible(w_(tipctl::kEntry), false);
    view_.SetVisible(w_(tipctl::kEndAdding), false);
  }
}

bool TipForm::OnKeyPress(const std::string& control, int /*index*/, int character) {
  if (control != tipctl::kEntry || !Adding()) return false;
  if (character == 13) {
    WriteTypedTip();
    return true;
  }
  // A character the tips file cannot hold is refused as it is typed, with the reason.
  if (character >= 32) {
    const std::string ch = common::Utf8FromCodePoint(character);
    if (common::GbkLength(ch) < 0) {
      view_.MessageBox(TipEntryProblem(ch), common::Icon::Exclamation, common::Buttons::Ok, kAddTitle);
      view_.SetFocus(w_(tipctl::kEntry));
      return true;
    }
  }
  return false;
}

void TipForm::DeleteAll() {
  const std::string path = common::FileToChange(kTipsFileName);
  if (!LoadTips(path)) {
    view_.MessageBox("信息已被删除！", common::Icon::Information, common::Buttons::Ok, kDeleteTitle);
    return;
  }
  if (view_.MessageBox("您确实要删除所有的提示信息？此操作不可恢复！", common::Icon::Exclamation,
                       common::Buttons::YesNo, kDeleteTitle) != common::Answer::Yes) {
    return;
  }
  if (std::remove(path.c_str()) != 0) {
    view_.MessageBox("提示信息没有删掉：" + common::ErrorText(errno), common::Icon::Exclamation, common::Buttons::Ok,
                     kDeleteTitle);
  }
}

bool TipForm::OnQueryClose() {
  if (Adding()) EndAdding();
  view_.ShowWindow(mathdrill::windows::kMain);
  return true;
}

}  // namespace tips
