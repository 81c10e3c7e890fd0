// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupils/manager.h"

#include <algorithm>
#include <iterator>

#include "mastery/mastery.h"
#include "pupils/threshold.h"

namespace pupils {

using namespace common;
namespace m = managerctl;

namespace {

// Builds a right-aligned label, so each caption lines up against the field to its right.
ControlDesign Caption(const char* name, Rect rect, const char* text) {
  ControlDesign c = MakeControl(name, ControlKind::Label, rect, text);
  c.align = Align::Right;
  return c;
}

// Builds a text box with black text on white.
ControlDesign Box(const char* name, Rect rect) {
  ControlDesign c = MakeControl(name, ControlKind::TextBox, rect);
  c.back = kWhite;
  c.fore = kBlack;
  return c;
}

ControlDesign Command(const char* name, Rect rect, const char* text) {
  return MakeControl(name, ControlKind::Button, rect, text);
}

// The caption of a threshold in its list: "每题3秒以内".
std::string ThresholdCaption(int millis) { return "每题" + std::to_string(millis / 1000) + "秒以内"; }

// Finds where `millis` stands in mastery::kThresholdChoices, which is also the index of its entry
// in the threshold list, since ManagerDesign fills that list in the same order. A value not among
// the choices gives 0, the first choice.
int ThresholdIndex(int millis) {
  const auto at = std::find(std::begin(mastery::kThresholdChoices), std::end(mastery::kThresholdChoices), millis);
  return at == std::end(mastery::kThresholdChoices) ? 0 : static_cast<int>(at - std::begin(mastery::kThresholdChoices));
}

// The entry of a pupil in the list: "小明（一年级二班）".
std::string Entry(const Pupil& p) {
  return p.className.empty() ? ShownName(p) : ShownName(p) + "（" + p.className + "）";
}

}  // namespace

// Lays the window out in fixed rows, each 38 pixels below the last: a right-aligned caption at x
// 12 and its field at x 76. The picture preview sits to the right of the name, class and picture
// rows. The four buttons share the bottom row.
FormDesign ManagerDesign(const std::string& window) {
  FormDesign d;
  d.name = window;
  d.caption = kManagerCaption;
  d.width = 420;
  d.height = 270;
  SetFixedDialogFrame(d);
  d.font = Font{"宋体", 10.5, false};
  d.cancelButton = m::kClose;
  auto& c = d.controls;
  c.push_back(Caption(m::kPupilLabel, {12, 18, 60, 20}, "学生："));
  ControlDesign list = MakeControl(m::kPupils, ControlKind::DropDownList, {76, 14, 212, 26});
  list.toolTip = "选一位学生，可以给他改名字、换班级或图画";
  c.push_back(list);
  c.push_back(Caption(m::kNameLabel, {12, 60, 60, 20}, "名字："));
  ControlDesign name = Box(m::kName, {76, 56, 212, 26});
  name.toolTip = "最多12个字";
  c.push_back(name);
  c.push_back(Caption(m::kClassLabel, {12, 98, 60, 20}, "班级："));
  ControlDesign cls = Box(m::kClass, {76, 94, 212, 26});
  cls.toolTip = "可以不填，例如：一年级二班";
  c.push_back(cls);
  c.push_back(Caption(m::kPictureLabel, {12, 136, 60, 20}, "图画："));
  ControlDesign pictures = MakeControl(m::kPictures, ControlKind::DropDownList, {76, 132, 212, 26});
  for (const PupilPicture& p : kPictures) pictures.items.push_back(p.caption);
  c.push_back(pictures);
  ControlDesign picture = MakeControl(m::kPicture, ControlKind::Picture, {306, 56, 96, 96});
  // The preview starts on the first picture; ShowChosen replaces it with the chosen pupil's
  // picture as soon as the list is filled.
  picture.picture = PictureFile(kPictures[0].id);
  c.push_back(picture);
  c.push_back(Caption(m::kThresholdLabel, {12, 174, 60, 20}, "限时："));
  ControlDesign threshold = MakeControl(m::kThreshold, ControlKind::DropDownList, {76, 170, 212, 26});
  for (int millis : mastery::kThresholdChoices) threshold.items.push_back(ThresholdCaption(millis));
  threshold.toolTip = "答对一道题用的时间在这以内，这道题才算熟练";
  c.push_back(threshold);
  c.push_back(Command(m::kAdd, {12, 222, 92, 32}, "添加(&A)"));
  c.push_back(Command(m::kSave, {112, 222, 92, 32}, "保存修改(&S)"));
  c.push_back(Command(m::kDelete, {212, 222, 92, 32}, "删除(&D)"));
  c.push_back(Command(m::kClose, {316, 222, 92, 32}, "关闭"));
  return d;
}

ManagerForm::ManagerForm(View& view, PupilSession& session, WindowPlaces places)
    : view_(view), session_(session), places_(std::move(places)) {}

// The threshold row is hidden when the session has no settings per pupil; ShowChosen and
// KeepThreshold then skip it too.
void ManagerForm::OnLoad() {
  // Without settings kept per pupil there is no threshold to choose.
  view_.SetVisible(C(m::kThresholdLabel), session_.Settings() != nullptr);
  view_.SetVisible(C(m::kThreshold), session_.Settings() != nullptr);
  // Reads the file again before filling the list, so pupils another program added or changed since
  // the last read are shown.
  session_.Book().Reload();
  FillList(session_.Current());
}

// Rebuilds the list and `ids_` side by side, so entry i is the pupil whose id is ids_[i]. Then it
// selects `chooseId`, or the first entry when that pupil is not in the list, and shows that
// pupil's fields.
void ManagerForm::FillList(int chooseId) {
  const PupilList& list = session_.List();
  ids_.clear();
  std::vector<std::string> entries;
  for (const Pupil& p : list.pupils) {
    ids_.push_back(p.id);
    entries.push_back(Entry(p));
  }
  view_.SetListItems(C(m::kPupils), entries);
  const auto at = std::find(ids_.begin(), ids_.end(), chooseId);
  view_.SetListIndex(C(m::kPupils), at == ids_.end() ? 0 : static_cast<int>(at - ids_.begin()));
  ShowChosen();
}

int ManagerForm::ChosenId() const {
  const int i = view_.ListIndex(C(m::kPupils));
  // With no entry selected, or an index beyond `ids_`, this falls back to the first pupil, who is
  // always in a parsed list.
  return i >= 0 && i < static_cast<int>(ids_.size()) ? ids_[i] : kFirstPupil;
}

void ManagerForm::ShowChosen() {
  const Pupil* p = session_.List().Find(ChosenId());
  // If the pupil has left the list meanwhile, the fields keep what they showed before.
  if (!p) return;
  view_.SetText(C(m::kName), p->name);
  view_.SetText(C(m::kClass), p->className);
  view_.SetListIndex(C(m::kPictures), PictureIndex(p->picture));
  ShowPicture();
  if (session_.Settings())
    view_.SetListIndex(C(m::kThreshold), ThresholdIndex(ThresholdOf(*session_.Settings(), p->id)));
}

// Stores the threshold chosen in the window for pupil `id`. An index out of range stores the first
// choice. Add and Save call this only after the book has accepted the change, so a refused change
// leaves the threshold as it was.
void ManagerForm::KeepThreshold(int id) {
  if (!session_.Settings()) return;
  const int i = view_.ListIndex(C(m::kThreshold));
  const int count = static_cast<int>(std::size(mastery::kThresholdChoices));
  SetThreshold(*session_.Settings(), id, mastery::kThresholdChoices[i >= 0 && i < count ? i : 0]);
}

// An index out of range, such as -1 with nothing chosen, gives the first picture's id.
std::string ManagerForm::ChosenPicture() const {
  const int i = view_.ListIndex(C(m::kPictures));
  return kPictures[i >= 0 && i < kPictureCount ? i : 0].id;
}

void ManagerForm::ShowPicture() { view_.SetPicture(C(m::kPicture), PictureFile(ChosenPicture())); }

// Shows `why` and returns true when there is a reason, so callers can write `if (Refused(why))
// return;`. An empty reason shows nothing and returns false.
bool ManagerForm::Refused(const std::string& why) {
  if (why.empty()) return false;
  view_.MessageBox(why, Icon::Exclamation, Buttons::Ok, kManagerCaption);
  return true;
}

void ManagerForm::Add() {
  std::string why;
  // Add returns 0 and fills `why` when it refuses. The name, class and picture come straight from
  // the window's fields.
  const int id = session_.Book().Add(view_.Text(C(m::kName)), view_.Text(C(m::kClass)), ChosenPicture(), &why);
  if (Refused(why)) return;
  KeepThreshold(id);
  FillList(id);
}

void ManagerForm::Save() {
  // The fields are read before Update, because Update runs the change later, on the list read
  // afresh under the lock.
  const int id = ChosenId();
  const std::string name = view_.Text(C(m::kName));
  const std::string className = view_.Text(C(m::kClass));
  const std::string picture = ChosenPicture();
  const std::string why = session_.Book().Update([&](PupilList& list) -> std::string {
    Pupil* p = list.Find(id);
    // Another program may have deleted this pupil since the list was filled.
    if (!p) return "这位学生已经不在名单里了。";
    // The first pupil may stay without a name; every other pupil has one.
    if (!(id == kFirstPupil && name.empty())) {
      // Passing `id` as the pupil's own id lets a pupil keep their own name without it counting as
      // a duplicate.
      if (std::string bad = CheckName(list, name, id); !bad.empty()) return bad;
    }
    if (std::string bad = CheckClassName(className); !bad.empty()) return bad;
    p->name = name;
    p->className = className;
    p->picture = picture;
    return {};
  });
  if (Refused(why)) return;
  KeepThreshold(id);
  FillList(id);
}

// The first pupil and the pupil practising are refused here, before the question is asked. The
// book refuses the first pupil again on its own.
void ManagerForm::Delete() {
  const int id = ChosenId();
  const Pupil* p = session_.List().Find(id);
  if (!p) return;
  if (id == kFirstPupil) {
    Refused("第一位学生不能删除，可以给他改名字。");
    return;
  }
  if (id == session_.Current()) {
    Refused("“" + ShownName(*p) + "”正在练习，不能删除。请先换一位学生再删除。");
    return;
  }
  const std::string question =
      "真的要删除学生“" + ShownName(*p) + "”吗？\n他的练习记录不会丢掉，会改名保存在原来的文件夹里。";
  if (view_.MessageBox(question, Icon::Question, Buttons::YesNoDefaultNo, kManagerCaption) != Answer::Yes) return;
  // The list is refilled even when a reason comes back. Delete can remove the pupil and still fail
  // to set the history file aside, and then the list has changed anyway.
  const std::string why = session_.Book().Delete(id);
  FillList(session_.Current());
  Refused(why);
}

// `closed_` makes enabling the main window and starting its hand-over timer happen once. The 关闭
// button calls Close before unloading the window, and OnQueryClose calls it too.
void ManagerForm::Close() {
  if (closed_) return;
  closed_ = true;
  view_.SetWindowEnabled(places_.mainWindow, true);
  view_.SetTimer(places_.mainWindow, places_.handOverTimer, 1);
}

void ManagerForm::OnClick(const std::string& control, int /*index*/) {
  // Choosing another entry refreshes the fields; choosing another picture only refreshes the
  // preview. The control index is not used, since none of these controls are arrays.
  if (control == m::kPupils) return ShowChosen();
  if (control == m::kPictures) return ShowPicture();
  if (control == m::kAdd) return Add();
  if (control == m::kSave) return Save();
  if (control == m::kDelete) return Delete();
  if (control == m::kClose) {
    Close();
    view_.UnloadWindow(places_.self);
  }
}

// Closing is never refused; it only hands control back to the main window.
bool ManagerForm::OnQueryClose() {
  Close();
  return true;
}

// The design gets the window name by value. The form's logic holds `session` by reference, so the
// session must outlive the factory and every form it makes; each form gets its own copy of
// `places`.
WindowFactory ManagerWindowFactory(PupilSession& session, WindowPlaces places) {
  return {[self = places.self] { return ManagerDesign(self); },
          [&session, places](View& view) -> std::unique_ptr<FormLogic> {
            return std::make_unique<ManagerForm>(view, session, places);
          }};
}

}  // namespace pupils
