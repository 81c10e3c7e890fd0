// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupils/chooser.h"

#include <algorithm>

namespace pupils {

using namespace common;

namespace {

constexpr int kMargin = 16;
constexpr int kTitleHeight = 56;
constexpr int kHintHeight = 28;
constexpr int kButtonHeight = 40;
constexpr Colour kNavy = 0x800000;
constexpr Colour kReadyColour = 0x80FFFF;  // light yellow: the pupil Enter chooses
constexpr int kKeyHome = 36, kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40, kKeyEnd = 35;

// Large cells while the pupils fit in three rows of four; smaller ones for a computer room.
constexpr ChooserGrid kLargeCells{4, 1, 96, 140, 150};
// Cells for more than twelve pupils; kWideColumns is used only beyond 36 pupils.
constexpr ChooserGrid kSmallCells{6, 1, 56, 124, 106};
constexpr int kWideColumns = 10;

}  // namespace

// Worked examples: 0 pupils are counted as 1, giving 1 column and 1 row; 3 pupils give 3 columns
// and 1 row; 12 give 4×3; 30 give 6 columns and 5 rows; 40 give 10 columns and 4 rows.
ChooserGrid GridFor(int pupilCount) {
  const int count = std::max(pupilCount, 1);
  ChooserGrid g = count <= 12 ? kLargeCells : kSmallCells;
  // A class beyond six rows of six spreads wider, so that the window still fits a screen.
  if (count > 36) g.columns = kWideColumns;
  g.columns = std::min(g.columns, count);
  g.rows = (count + g.columns - 1) / g.columns;
  return g;
}

// The first kDigitChoices pupils get their digit key in front of the name, so position 0 reads "1
// " followed by the shown name; this matches the digit handling in OnKeyDown.
std::string ChooserCaption(const Pupil& pupil, int position) {
  if (position < kDigitChoices) return std::to_string(position + 1) + " " + ShownName(pupil);
  return ShownName(pupil);
}

FormDesign ChooserDesign(const std::string& window, const PupilList& list) {
  const int count = static_cast<int>(list.pupils.size());
  const ChooserGrid g = GridFor(count);
  FormDesign d;
  d.name = window;
  d.caption = kChooserCaption;
  // The width is at least 360, so a short list still leaves room for the title and the hint; the
  // height stacks the margins, the title, the rows of cells and the hint.
  d.width = std::max(2 * kMargin + g.columns * g.cellWidth, 360);
  d.height = kMargin + kTitleHeight + g.rows * g.cellHeight + kHintHeight + kMargin;
  SetFixedDialogFrame(d);
  d.keyPreview = true;
  d.font = Font{"宋体", 9, false};
  d.back = kWhite;

  ControlDesign title = MakeControl(chooserctl::kTitle, ControlKind::Label, {0, kMargin, d.width, 40}, kChooserCaption);
  title.font = Font{"幼圆", 24, true};
  title.fore = kNavy;
  title.align = Align::Centre;
  title.transparent = true;
  d.controls.push_back(title);

  // This offset centres the grid when the 360 minimum makes the window wider than the cells.
  const int left = (d.width - g.columns * g.cellWidth) / 2;
  for (int i = 0; i < count; ++i) {
    const Pupil& p = list.pupils[i];
    const int x = left + (i % g.columns) * g.cellWidth;
    const int y = kMargin + kTitleHeight + (i / g.columns) * g.cellHeight;
    ControlDesign picture =
        MakeControl(chooserctl::kPicture, ControlKind::Picture,
                    {x + (g.cellWidth - g.pictureSize) / 2, y, g.pictureSize, g.pictureSize}, "", "", i);
    picture.picture = PictureFile(p.picture);
    d.controls.push_back(picture);
    ControlDesign button =
        MakeControl(chooserctl::kButton, ControlKind::Button,
                    {x + 6, y + g.pictureSize + 4, g.cellWidth - 12, kButtonHeight}, ChooserCaption(p, i), "", i);
    // The larger font is used only with the large cells.
    button.font = Font{"宋体", g.pictureSize >= kLargeCells.pictureSize ? 14.25 : 12, true};
    if (!p.className.empty()) button.toolTip = p.className;
    d.controls.push_back(button);
  }

  ControlDesign hint =
      MakeControl(chooserctl::kHint, ControlKind::Label, {0, d.height - kMargin - kHintHeight + 6, d.width, 20},
                  "用鼠标点自己的名字，或者用方向键选好再按回车键。");
  hint.align = Align::Centre;
  hint.fore = kNavy;
  hint.transparent = true;
  d.controls.push_back(hint);
  return d;
}

ChooserForm::ChooserForm(View& view, PupilSession& session, WindowPlaces places)
    : view_(view), session_(session), places_(std::move(places)) {}

// ids_ keeps the list order, so a control index is also an index into ids_. The current pupil
// becomes ready_, or position 0 if the current pupil is not in the list. The main window stays
// disabled until a pupil is chosen.
void ChooserForm::OnLoad() {
  const PupilList& list = session_.List();
  ids_.clear();
  for (const Pupil& p : list.pupils) ids_.push_back(p.id);
  grid_ = GridFor(static_cast<int>(ids_.size()));
  const auto at = std::find(ids_.begin(), ids_.end(), session_.Current());
  view_.SetWindowEnabled(places_.mainWindow, false);
  ready_ = at == ids_.end() ? 0 : static_cast<int>(at - ids_.begin());
  Select(ready_);
}

// The previous button is painted back to the face colour before the selection moves, so only one
// button is ever highlighted. Positions outside the list are clamped, so Left on the first pupil
// stays there.
void ChooserForm::Select(int position) {
  if (ids_.empty()) return;
  view_.SetBackColour(C(chooserctl::kButton, selected_), kSysButtonFace);
  selected_ = std::clamp(position, 0, static_cast<int>(ids_.size()) - 1);
  view_.SetBackColour(C(chooserctl::kButton, selected_), kReadyColour);
  view_.SetFocus(C(chooserctl::kButton, selected_));
}

// chosen_ lets only the first choice count; a later click or key is ignored. The timer with
// interval 1 lets the main window take over once this window is unloaded. Any failure message is
// shown only after the unload.
void ChooserForm::Choose(int position) {
  if (chosen_ || position < 0 || position >= static_cast<int>(ids_.size())) return;
  chosen_ = true;
  const std::string failed = session_.Choose(ids_[position]);
  view_.SetWindowEnabled(places_.mainWindow, true);
  view_.SetTimer(places_.mainWindow, places_.handOverTimer, 1);
  view_.UnloadWindow(places_.self);
  if (!failed.empty()) view_.MessageBox(failed, Icon::Exclamation, Buttons::Ok, kChooserCaption);
}

void ChooserForm::OnClick(const std::string& control, int index) {
  if (control == chooserctl::kButton || control == chooserctl::kPicture) Choose(index);
}

// Only keys reported for the window itself are handled (keyPreview is set in the design). With 30
// pupils in 6 columns, Down from position 27 would reach 33, beyond the last position 29, so it is
// ignored.
bool ChooserForm::OnKeyDown(const std::string& control, int /*index*/, int keyCode, int /*shift*/) {
  if (control != places_.self) return false;
  const int last = static_cast<int>(ids_.size()) - 1;
  switch (keyCode) {
    case kKeyLeft: Select(selected_ - 1); return true;
    case kKeyRight: Select(selected_ + 1); return true;
    case kKeyUp:
      if (selected_ - grid_.columns >= 0) Select(selected_ - grid_.columns);
      return true;
    case kKeyDown:
      if (selected_ + grid_.columns <= last) Select(selected_ + grid_.columns);
      return true;
    case kKeyHome: Select(0); return true;
    case kKeyEnd: Select(last); return true;
    case keys::kEnter:
    case keys::kSpace: Choose(selected_); return true;
    // Esc changes nothing: the pupil chosen last goes on practising, wherever the arrows went.
    case keys::kEscape: Choose(ready_); return true;
    default: break;
  }
  // Both the top-row digits and the keypad digits are accepted: 3 chooses position 2. A digit with
  // no pupil is swallowed, while 0 and other keys return false.
  for (int base : {keys::kDigit0, keys::kNumpad0}) {
    const int digit = keyCode - base;
    if (digit >= 1 && digit <= kDigitChoices) {
      if (digit - 1 <= last) Choose(digit - 1);
      return true;
    }
  }
  return false;
}

bool ChooserForm::OnQueryClose() {
  // Closed through the frame (the desktop may close it though it shows no close box): the
  // pupil ready is chosen, so the main window is not left disabled.
  if (!chosen_) {
    chosen_ = true;
    // An empty list chooses kFirstPupil. No failure message is shown on this path, unlike in
    // Choose.
    session_.Choose(ids_.empty() ? kFirstPupil : ids_[selected_]);
    view_.SetWindowEnabled(places_.mainWindow, true);
    view_.SetTimer(places_.mainWindow, places_.handOverTimer, 1);
  }
  return true;
}

WindowFactory ChooserWindowFactory(PupilSession& session, WindowPlaces places) {
  // The list is read again as the window opens: 学生管理 or another program may have changed it.
  return {[&session, self = places.self] {
            session.Book().Reload();
            return ChooserDesign(self, session.List());
          },
          [&session, places](View& view) -> std::unique_ptr<FormLogic> {
            return std::make_unique<ChooserForm>(view, session, places);
          }};
}

}  // namespace pupils
