// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/progress/certificate_window.h"

#include "mathdrill/progress/progress_looks.h"
#include "mathdrill/progress/progress_print.h"

namespace progress {

using namespace common;
using namespace mastery;
namespace ctl = certctl;

namespace {

constexpr const char* kCaption = "奖状";
constexpr int kWidth = 640;
constexpr Colour kPaperColour = 0xE8F8FF;  // a warm paper
constexpr Colour kTitleColour = 0x0000C0;

}  // namespace

FormDesign CertificateDesign() {
  FormDesign d;
  d.name = kCertificateWindow;
  d.caption = kCaption;
  d.width = kWidth;
  d.height = 470;
  d.frame = FrameStyle::Fixed;
  d.icon = "xiaoshumiao.png";
  d.font = {"宋体", 10.5, false};
  d.cancelButton = ctl::kClose;
  // The returned reference points into `d.controls`, so it is valid only until the next push_back,
  // which may reallocate the vector. Each reference below is used up before the next `add`.
  auto add = [&d](const char* name, ControlKind kind, Rect rect, std::string text = {},
                  std::string parent = {}) -> ControlDesign& {
    d.controls.push_back(MakeControl(name, kind, rect, std::move(text), std::move(parent)));
    return d.controls.back();
  };
  add(ctl::kOperationLabel, ControlKind::Label, {12, 16, 60, 20}, "运算(&O)：");
  ControlDesign& ops = add(ctl::kOperation, ControlKind::DropDownList, {74, 12, 120, 26});
  // The list items follow kOperationNames, while Show and Print index kOperations by the list
  // position, so both tables must be in the same order.
  for (const OperationName& n : kOperationNames) ops.items.push_back(n.name);
  ControlDesign& paper = add(ctl::kPaper, ControlKind::Panel, {12, 48, kWidth - 24, 370});
  paper.back = kPaperColour;
  paper.borderStyle = 1;
  // The title, greeting, praise, signature and date take kPaper as parent, so they sit on the
  // paper panel that Show hides or shows.
  ControlDesign& title = add(ctl::kTitle, ControlKind::Label, {20, 24, kWidth - 64, 60}, "", ctl::kPaper);
  title.font = {"黑体", 32, true};
  title.fore = kTitleColour;
  title.align = Align::Centre;
  title.transparent = true;
  ControlDesign& greeting = add(ctl::kGreeting, ControlKind::Label, {50, 110, 400, 30}, "", ctl::kPaper);
  greeting.font = {"楷体_GB2312", 18, false};
  greeting.transparent = true;
  ControlDesign& praise = add(ctl::kPraise, ControlKind::Label, {50, 150, kWidth - 124, 90}, "", ctl::kPaper);
  praise.font = {"楷体_GB2312", 18, false};
  praise.wordWrap = true;
  praise.transparent = true;
  // Signature and date share one style and differ only in their top edge, 270 and 306.
  for (auto [name, top] : {std::pair{ctl::kSignature, 270}, std::pair{ctl::kDate, 306}}) {
    ControlDesign& l = add(name, ControlKind::Label, {kWidth - 304, top, 240, 30}, "", ctl::kPaper);
    l.font = {"楷体_GB2312", 15, false};
    l.align = Align::Centre;
    l.transparent = true;
  }
  // The not-yet label is not on the paper, so it stays visible while the paper is hidden.
  ControlDesign& notYet = add(ctl::kNotYet, ControlKind::Label, {40, 200, kWidth - 80, 60});
  notYet.wordWrap = true;
  notYet.align = Align::Centre;
  notYet.visible = false;
  add(ctl::kPrint, ControlKind::Button, {kWidth - 200, 430, 90, 28}, "打印(&P)…").toolTip = "打印这张奖状（横放的纸）";
  add(ctl::kClose, ControlKind::Button, {kWidth - 102, 430, 90, 28}, "关闭(&C)");
  d.controls.push_back(MakeControl(certtimer::kShow, ControlKind::Timer, {}));
  return d;
}

CertificateWindow::CertificateWindow(View& view, Sources sources) : view_(view), sources_(std::move(sources)) {}

// When the window loads, the list may have no choice yet, so Show falls back to the first
// operation.
void CertificateWindow::OnLoad() { Show(); }

void CertificateWindow::OnClick(const std::string& control, int index) {
  (void)index;
  // Choosing another operation in the list redraws at once.
  if (control == ctl::kOperation) return Show();
  if (control == ctl::kPrint) return Print();
  if (control == ctl::kClose) return view_.UnloadWindow(kCertificateWindow);
}

void CertificateWindow::OnTimer(const std::string& timer) {
  if (timer != certtimer::kShow) return;
  // Setting the interval to 0 makes the timer a one-shot. It lets Show run again after
  // ShowCertificate has picked the operation, which happens after OnLoad already showed the
  // default one.
  view_.SetTimer(kCertificateWindow, certtimer::kShow, 0);
  Show();
}

// The certificate of the chosen operation, or while its facts are not all fluent what is
// left to do.
void CertificateWindow::Show() {
  // A list index of -1 (nothing chosen) is clamped to 0, the first operation.
  const int choice = std::max(0, view_.ListIndex(C(ctl::kOperation)));
  const Operator op = kOperations[choice];
  const std::vector<Attempt> attempts = sources_.attempts();
  const int score = Score(ComputeMastery(attempts, ThresholdOrDefault(sources_.thresholdMillis())), op);
  // Only exactly 100 earns the certificate. At 95, for example, the paper is hidden, Print is
  // disabled and the label reads "…现在95分。…".
  const bool earned = score == 100;
  view_.SetVisible(C(ctl::kPaper), earned);
  view_.SetVisible(C(ctl::kNotYet), !earned);
  view_.SetEnabled(C(ctl::kPrint), earned);
  if (!earned) {
    view_.SetText(C(ctl::kNotYet), std::string(NameOf(op).name) + "现在" + std::to_string(score) + "分。\n全部" +
                                       NameOf(op).facts + "都熟练了（100分），就能得到这张奖状。加油！");
    return;
  }
  const CertificateWords words = CertificateWordsOf(sources_.pupilName(), op, sources_.today());
  view_.SetText(C(ctl::kTitle), words.title);
  view_.SetText(C(ctl::kGreeting), words.greeting);
  view_.SetText(C(ctl::kPraise), words.praise);
  view_.SetText(C(ctl::kSignature), words.signature);
  view_.SetText(C(ctl::kDate), words.date);
}

void CertificateWindow::Print() {
  const int choice = std::max(0, view_.ListIndex(C(ctl::kOperation)));
  // The score is not checked again here; the Print button is enabled only after Show has found the
  // score at 100.
  const CertificateWords words = CertificateWordsOf(sources_.pupilName(), kOperations[choice], sources_.today());
  // If the print dialog is cancelled, nothing is printed. After printing, only a Failed outcome
  // produces a message.
  if (!view_.PrintDialog(kCaption)) return;
  const PrintReport report = view_.PrintSheets({CertificateSheet(words)});
  if (report.outcome == PrintOutcome::Failed) {
    view_.MessageBox("奖状没有打印出来。\n" + report.reason, Icon::Exclamation, Buttons::Ok, kCaption);
  }
}

// The window is loaded first so the list exists when its index is set. The timer at 1 then makes
// Show pick up that index after loading.
void ShowCertificate(View& view, Operator op) {
  view.LoadWindow(kCertificateWindow);
  view.SetListIndex(Ctl(kCertificateWindow, ctl::kOperation), OperationIndex(op));
  view.SetTimer(kCertificateWindow, certtimer::kShow, 1);
  view.ShowWindow(kCertificateWindow);
}

}  // namespace progress
