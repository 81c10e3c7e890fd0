// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/testing/fake_view.h"

#include <gtest/gtest.h>

#include "common/gbk.h"
#include "common/utf8.h"

namespace common::testing {

// The registry may be null; then only windows given through AddWindow are declared. The program
// title is the title recorded for any message box that is opened with an empty title.
FakeView::FakeView(const WindowRegistry* registry, std::string programTitle)
    : registry_(registry), programTitle_(std::move(programTitle)) {}

FakeView::~FakeView() {
  // Logic objects may call back into the view while they go; drop them first.
  for (auto& [name, w] : windows_) w.ownedLogic.reset();
  // Logic objects that UnloadWindow took from their windows are kept here until now. A logic
  // object that unloads its own window from inside a handler is therefore not destroyed while that
  // handler is still running.
  graveyard_.clear();
}

// This only declares the window and stores its design. Controls, timers and captions come from the
// design when LoadWindow runs ApplyDesign. Adding the same name again replaces the design but
// keeps the window's other state, such as whether it is loaded and which logic is attached.
void FakeView::AddWindow(const FormDesign& design) {
  Window& w = windows_[design.name];
  w.design = design;
  w.declared = true;
}

// The view does not own an attached logic object. Because a logic is already set, LoadWindow will
// not create one from the registry. The attached object stays attached across unloads, so each
// reload calls its OnLoad again.
void FakeView::Attach(const std::string& window, FormLogic* logic) { Win(window).logic = logic; }

// The result is null while the window is not loaded, even if logic is attached.
FormLogic* FakeView::LogicOf(const std::string& window) const {
  const Window* w = FindWin(window);
  return w && w->loaded ? w->logic : nullptr;
}

// The window entry is created on first use. When the registry has a factory for the name, its
// design is copied and the window counts as declared. From then on, a lookup of an unknown control
// in it reports a test failure. An undeclared window accepts any control name silently.
FakeView::Window& FakeView::Win(const std::string& name) {
  auto it = windows_.find(name);
  if (it == windows_.end()) {
    Window& w = windows_[name];
    if (registry_) {
      if (const WindowFactory* f = registry_->Find(name)) {
        w.design = f->design();
        w.declared = true;
      }
    }
    return w;
  }
  return it->second;
}

// Unlike Win, this never creates an entry. The const getters use it, so a query about an unknown
// window changes nothing.
const FakeView::Window* FakeView::FindWin(const std::string& name) const {
  auto it = windows_.find(name);
  return it == windows_.end() ? nullptr : &it->second;
}

namespace {

// The menu tree is walked depth first. Each menu and item is keyed as (name, -1), the key a
// control without an index uses, so menus share the control map. Captions are keyed by name alone.
// When two entries have the same name, the later one wins.
void CollectMenus(const std::vector<MenuDesign>& menus, std::map<std::pair<std::string, int>, bool>& enabled,
                  std::map<std::pair<std::string, int>, bool>& visible, std::map<std::string, std::string>& text) {
  for (const MenuDesign& m : menus) {
    enabled[{m.name, -1}] = m.enabled;
    visible[{m.name, -1}] = m.visible;
    text[m.name] = m.caption;
    CollectMenus(m.items, enabled, visible, text);
  }
}

}  // namespace

// All runtime state of the window is rebuilt from its design. LoadWindow calls this on every load,
// so any text, value or enablement set before an unload is lost on the next load.
void FakeView::ApplyDesign(Window& w) {
  w.controls.clear();
  w.toolbars.clear();
  w.panels.clear();
  w.timers.clear();
  w.caption = w.design.caption;
  w.defaultButton = w.design.defaultButton;
  w.cancelButton = w.design.cancelButton;
  w.focus.clear();
  for (const ControlDesign& d : w.design.controls) {
    if (d.kind == ControlKind::Timer) {
      w.timers[d.name] = d.timerInterval;
      continue;
    }
    // Controls are keyed by name and index, so elements of a control array with the same name are
    // separate entries.
    Control& c = w.controls[{d.name, d.index}];
    c.kind = d.kind;
    c.parent = d.parent;
    // With no group named, the parent container serves as the group. Option buttons that share a
    // container then exclude each other in SetValue.
    c.group = d.group.empty() ? d.parent : d.group;
    c.text = d.text;
    c.toolTip = d.toolTip;
    c.picture = d.picture;
    c.enabled = d.enabled;
    c.visible = d.visible;
    c.fore = d.fore;
    c.back = d.back;
    // A control whose font has an empty name takes the window's font.
    c.font = d.font.name.empty() ? w.design.font : d.font;
    c.value = d.value;
    c.border = d.borderStyle;
    c.maxLength = d.maxLength;
    c.maxInBytes = d.maxLengthInBytes;
    c.rect = d.rect;
    c.items = d.items;
    // For a drop-down list that has items, the design value is the starting selection. Every other
    // control starts with no selection (-1).
    c.listIndex = d.kind == ControlKind::DropDownList && !d.items.empty() ? d.value : -1;
    if (d.kind == ControlKind::ToolBar) {
      auto& bar = w.toolbars[d.name];
      // Each toolbar button starts enabled, whatever its design says.
      for (const ToolButtonDesign& b : d.buttons) bar.push_back({b, true});
    }
    if (d.kind == ControlKind::StatusBar) {
      auto& bar = w.panels[d.name];
      for (const PanelDesign& p : d.panels) bar.push_back({p});
    }
  }
  std::map<std::pair<std::string, int>, bool> enabled, visible;
  std::map<std::string, std::string> text;
  CollectMenus(w.design.menus, enabled, visible, text);
  // Menus become Label-kind controls so that Ctrl, FindCtrl, SetEnabled and SetVisible work on
  // them by name. A menu overwrites a design control of the same name that has no index.
  for (auto& [key, on] : enabled) {
    Control& c = w.controls[key];
    c.kind = ControlKind::Label;
    c.enabled = on;
    c.visible = visible[key];
    c.text = text[key.first];
  }
}

// A missing control is created so that the caller can go on. In a declared window the lookup is
// also reported as a test failure. The returned entry is a default Control, not one built from any
// design.
FakeView::Control& FakeView::Ctrl(const Ctl& c) {
  Window& w = Win(c.window);
  auto key = std::make_pair(c.name, c.index);
  auto it = w.controls.find(key);
  if (it == w.controls.end()) {
    if (w.declared) {
      ADD_FAILURE() << "window " << c.window << " has no control " << c.name
                    << (c.index >= 0 ? "(" + std::to_string(c.index) + ")" : std::string());
    }
    return w.controls[key];
  }
  return it->second;
}

// This never creates a control. When it returns null, the getters below return neutral defaults:
// empty text, enabled and visible true, the system text and button-face colours, 0 for values and
// -1 for list indices.
const FakeView::Control* FakeView::FindCtrl(const Ctl& c) const {
  const Window* w = FindWin(c.window);
  if (!w) return nullptr;
  auto it = w->controls.find({c.name, c.index});
  if (it == w->controls.end()) {
    if (w->declared) {
      ADD_FAILURE() << "window " << c.window << " has no control " << c.name
                    << (c.index >= 0 ? "(" + std::to_string(c.index) + ")" : std::string());
    }
    return nullptr;
  }
  return &it->second;
}

// ---- properties ----

void FakeView::SetText(const Ctl& c, const std::string& text) { Ctrl(c).text = text; }
std::string FakeView::Text(const Ctl& c) const {
  const Control* k = FindCtrl(c);
  return k ? k->text : std::string();
}
void FakeView::SetToolTip(const Ctl& c, const std::string& tip) { Ctrl(c).toolTip = tip; }
std::string FakeView::ToolTip(const Ctl& c) const {
  const Control* k = FindCtrl(c);
  return k ? k->toolTip : std::string();
}
void FakeView::SetEnabled(const Ctl& c, bool on) { Ctrl(c).enabled = on; }
bool FakeView::Enabled(const Ctl& c) const {
  const Control* k = FindCtrl(c);
  return k ? k->enabled : true;
}
void FakeView::SetVisible(const Ctl& c, bool on) { Ctrl(c).visible = on; }
bool FakeView::Visible(const Ctl& c) const {
  const Control* k = FindCtrl(c);
  return k ? k->visible : true;
}
void FakeView::SetForeColour(const Ctl& c, Colour colour) { Ctrl(c).fore = colour; }
Colour FakeView::ForeColour(const Ctl& c) const {
  const Control* k = FindCtrl(c);
  return k ? k->fore : kSysWindowText;
}
void FakeView::SetBackColour(const Ctl& c, Colour colour) { Ctrl(c).back = colour; }
Colour FakeView::BackColour(const Ctl& c) const {
  const Control* k = FindCtrl(c);
  return k ? k->back : kSysButtonFace;
}
void FakeView::SetFont(const Ctl& c, const Font& font) { Ctrl(c).font = font; }
Font FakeView::GetFont(const Ctl& c) const {
  const Control* k = FindCtrl(c);
  return k ? k->font : Font{};
}

// A nonzero value on an option button clears every other option button of the same group in the
// window. For example, with A and B both in group Frame1, SetValue(B, 1) sets A to 0. Setting 0
// leaves the others alone, so a group can end up with none set.
void FakeView::SetValue(const Ctl& c, int value) {
  Control& k = Ctrl(c);
  k.value = value;
  if (k.kind == ControlKind::OptionButton && value != 0) {
    for (auto& [key, other] : Win(c.window).controls) {
      if (&other != &k && other.kind == ControlKind::OptionButton && other.group == k.group) other.value = 0;
    }
  }
}
int FakeView::Value(const Ctl& c) const {
  const Control* k = FindCtrl(c);
  return k ? k->value : 0;
}
void FakeView::SetPicture(const Ctl& c, const std::string& path) { Ctrl(c).picture = path; }
std::string FakeView::Picture(const Ctl& c) const {
  const Control* k = FindCtrl(c);
  return k ? k->picture : std::string();
}
void FakeView::SetBorderStyle(const Ctl& c, int style) { Ctrl(c).border = style; }
int FakeView::BorderStyle(const Ctl& c) const {
  const Control* k = FindCtrl(c);
  return k ? k->border : 0;
}
Rect FakeView::Geometry(const Ctl& c) const {
  const Control* k = FindCtrl(c);
  return k ? k->rect : Rect{};
}
// Ctrl is called only for its check that the control exists. The focus is kept as a string, such
// as "Digit(3)" for index 3 or "Ok" without an index.
void FakeView::SetFocus(const Ctl& c) {
  Ctrl(c);
  Win(c.window).focus = c.index >= 0 ? c.name + "(" + std::to_string(c.index) + ")" : c.name;
}
std::string FakeView::FocusedControl(const std::string& window) const {
  const Window* w = FindWin(window);
  return w ? w->focus : std::string();
}
void FakeView::SetDefaultButton(const std::string& window, const std::string& name) {
  Win(window).defaultButton = name;
}
void FakeView::SetCancelButton(const std::string& window, const std::string& name) { Win(window).cancelButton = name; }
std::string FakeView::DefaultButton(const std::string& window) const {
  const Window* w = FindWin(window);
  return w ? w->defaultButton : std::string();
}
std::string FakeView::CancelButton(const std::string& window) const {
  const Window* w = FindWin(window);
  return w ? w->cancelButton : std::string();
}

// ---- toolbar and status bar ----

FakeView::ToolButton* FakeView::Button(const std::string& window, const std::string& toolbar, int position) {
  // Positions count from 1. A missing bar or an out-of-range position is reported as a test
  // failure and gives null, which every caller below checks.
  auto& bars = Win(window).toolbars;
  auto it = bars.find(toolbar);
  if (it == bars.end() || position < 1 || position > static_cast<int>(it->second.size())) {
    ADD_FAILURE() << "window " << window << " has no toolbar " << toolbar << " position " << position;
    return nullptr;
  }
  return &it->second[static_cast<size_t>(position - 1)];
}
const FakeView::ToolButton* FakeView::Button(const std::string& window, const std::string& toolbar,
                                             int position) const {
  return const_cast<FakeView*>(this)->Button(window, toolbar, position);
}
void FakeView::SetToolbarEnabled(const std::string& window, const std::string& toolbar, int position, bool on) {
  if (auto* b = Button(window, toolbar, position)) b->enabled = on;
}
bool FakeView::ToolbarEnabled(const std::string& window, const std::string& toolbar, int position) const {
  const auto* b = Button(window, toolbar, position);
  return b && b->enabled;
}
void FakeView::SetToolbarToolTip(const std::string& window, const std::string& toolbar, int position,
                                 const std::string& tip) {
  if (auto* b = Button(window, toolbar, position)) b->design.toolTip = tip;
}
std::string FakeView::ToolbarToolTip(const std::string& window, const std::string& toolbar, int position) const {
  const auto* b = Button(window, toolbar, position);
  return b ? b->design.toolTip : std::string();
}
// Pressing a button that has a group first releases every button of that group on this bar, itself
// included, and then presses it. Releasing a button, or pressing one without a group, touches no
// other button.
void FakeView::SetToolbarPressed(const std::string& window, const std::string& toolbar, int position, bool pressed) {
  auto* b = Button(window, toolbar, position);
  if (!b) return;
  if (pressed && !b->design.group.empty()) {
    for (auto& other : Win(window).toolbars[toolbar]) {
      if (other.design.group == b->design.group) other.design.pressed = false;
    }
  }
  b->design.pressed = pressed;
}
bool FakeView::ToolbarPressed(const std::string& window, const std::string& toolbar, int position) const {
  const auto* b = Button(window, toolbar, position);
  return b && b->design.pressed;
}
// The result is the 1-based position of the first button with this key, or 0 when the window, bar
// or key is unknown. Unlike Button, this reports no failure.
int FakeView::ToolbarPosition(const std::string& window, const std::string& toolbar, const std::string& key) const {
  const Window* w = FindWin(window);
  if (!w) return 0;
  auto it = w->toolbars.find(toolbar);
  if (it == w->toolbars.end()) return 0;
  for (size_t i = 0; i < it->second.size(); ++i) {
    if (it->second[i].design.key == key) return static_cast<int>(i + 1);
  }
  return 0;
}

// Positions count from 1, as for toolbar buttons. A bad bar or position is reported as a failure
// and gives null.
FakeView::Panel* FakeView::PanelAt(const std::string& window, const std::string& bar, int position) {
  auto& bars = Win(window).panels;
  auto it = bars.find(bar);
  if (it == bars.end() || position < 1 || position > static_cast<int>(it->second.size())) {
    ADD_FAILURE() << "window " << window << " has no status bar " << bar << " panel " << position;
    return nullptr;
  }
  return &it->second[static_cast<size_t>(position - 1)];
}
const FakeView::Panel* FakeView::PanelAt(const std::string& window, const std::string& bar, int position) const {
  return const_cast<FakeView*>(this)->PanelAt(window, bar, position);
}
void FakeView::SetPanelText(const std::string& window, const std::string& bar, int position, const std::string& text) {
  if (auto* p = PanelAt(window, bar, position)) p->design.text = text;
}
std::string FakeView::PanelText(const std::string& window, const std::string& bar, int position) const {
  const auto* p = PanelAt(window, bar, position);
  return p ? p->design.text : std::string();
}
void FakeView::SetPanelToolTip(const std::string& window, const std::string& bar, int position,
                               const std::string& tip) {
  if (auto* p = PanelAt(window, bar, position)) p->design.toolTip = tip;
}
std::string FakeView::PanelToolTip(const std::string& window, const std::string& bar, int position) const {
  const auto* p = PanelAt(window, bar, position);
  return p ? p->design.toolTip : std::string();
}
void FakeView::SetPanelBevel(const std::string& window, const std::string& bar, int position, Bevel bevel) {
  if (auto* p = PanelAt(window, bar, position)) p->design.bevel = bevel;
}
Bevel FakeView::PanelBevel(const std::string& window, const std::string& bar, int position) const {
  const auto* p = PanelAt(window, bar, position);
  return p ? p->design.bevel : Bevel::Raised;
}
// Menus are stored as controls with no index, so Ctrl fails the test when a declared window has no
// menu by this name. The popup is only recorded; nothing is opened and no item is clicked.
void FakeView::ShowPopupMenu(const std::string& window, const std::string& menu) {
  Ctrl(Ctl(window, menu));
  popups_.push_back(menu);
}

// ---- windows ----

void FakeView::LoadWindow(const std::string& window) {
  // The steps are: apply the design, mark the window loaded and hidden, create logic if needed,
  // then call OnLoad last. Running OnLoad last lets the handler read its own controls through the
  // view.
  Window& w = Win(window);
  // A second load of a loaded window does nothing, so OnLoad runs once per load.
  if (w.loaded) return;
  // The failure is recorded but loading goes on, so the test sees every later failure too.
  if (!w.declared && !w.logic) ADD_FAILURE() << "no window named " << window;
  ApplyDesign(w);
  w.loaded = true;
  w.visible = false;
  w.enabled = true;
  // A registry factory is used only when no logic was attached. The view owns the object it
  // returns until UnloadWindow moves it to the graveyard.
  if (!w.logic && registry_) {
    if (const WindowFactory* f = registry_->Find(window); f && f->logic) {
      w.ownedLogic = f->logic(*this);
      w.logic = w.ownedLogic.get();
    }
  }
  for (const ControlDesign& d : w.design.controls) {
    if (d.kind == ControlKind::Timer && d.timerInterval > 0) w.timers[d.name] = d.timerInterval;
  }
  // OnLoad may unload the window again. ShowWindow checks loaded afterwards for that reason.
  if (w.logic) w.logic->OnLoad();
}

void FakeView::ShowWindow(const std::string& window) {
  LoadWindow(window);
  Window& w = Win(window);
  if (!w.loaded) return;  // unloaded by its own Load
  w.visible = true;
  // Every show is appended, repeated ones included, so tests can check the order in which windows
  // appeared.
  shownOrder_.push_back(window);
}

// Control state survives until the next load rebuilds it. Owned logic is parked in the graveyard,
// so a reload builds a fresh object from the factory. Attached logic stays in place and is reused.
void FakeView::UnloadWindow(const std::string& window) {
  Window& w = Win(window);
  if (!w.loaded) return;
  w.loaded = false;
  w.visible = false;
  w.timers.clear();
  if (w.ownedLogic) {
    graveyard_.push_back(std::move(w.ownedLogic));
    w.logic = nullptr;
  }
}

bool FakeView::WindowLoaded(const std::string& window) const {
  const Window* w = FindWin(window);
  return w && w->loaded;
}
bool FakeView::WindowVisible(const std::string& window) const {
  const Window* w = FindWin(window);
  return w && w->loaded && w->visible;
}
void FakeView::SetWindowEnabled(const std::string& window, bool on) { Win(window).enabled = on; }
// Enablement is tracked even for an unloaded window; only visibility requires the window to be
// loaded.
bool FakeView::WindowEnabled(const std::string& window) const {
  const Window* w = FindWin(window);
  return w && w->enabled;
}
void FakeView::SetCaption(const std::string& window, const std::string& caption) { Win(window).caption = caption; }
std::string FakeView::Caption(const std::string& window) const {
  const Window* w = FindWin(window);
  return w ? w->caption : std::string();
}

// In a declared window, the timer must be a Timer control of the design, or the test fails. The
// interval is stored anyway. A value of 0 stops the timer, because FireTimer needs a positive
// interval.
void FakeView::SetTimer(const std::string& window, const std::string& timer, int intervalMs) {
  Window& w = Win(window);
  if (w.declared) {
    bool known = false;
    for (const ControlDesign& d : w.design.controls) known = known || (d.kind == ControlKind::Timer && d.name == timer);
    if (!known) ADD_FAILURE() << "window " << window << " has no timer " << timer;
  }
  w.timers[timer] = intervalMs;
}
int FakeView::TimerInterval(const std::string& window, const std::string& timer) const {
  const Window* w = FindWin(window);
  if (!w) return 0;
  auto it = w->timers.find(timer);
  return it == w->timers.end() ? 0 : it->second;
}

// ---- modal boxes ----

void FakeView::ExpectBox(Answer answer, std::function<void()> whileOpen) {
  // Scripted answers are used in the order they were queued, one per MessageBox call. The
  // whileOpen callback runs before that call returns.
  boxScript_.push_back({answer, "", std::move(whileOpen)});
}
// The fourth field marks the entry to answer with DefaultAnswer for whatever buttons the box
// shows, rather than with a fixed answer.
void FakeView::ExpectEnter() { boxScript_.push_back({Answer::Ok, "", {}, true}); }
void FakeView::ExpectInput(std::string text, std::function<void()> whileOpen) {
  inputScript_.push_back({Answer::Ok, std::move(text), std::move(whileOpen)});
}
void FakeView::ExpectSaveDialog(std::optional<std::string> path) { saveScript_.push_back(std::move(path)); }
void FakeView::ExpectPrintDialog(bool confirmed) { printScript_.push_back(confirmed); }

// Every box is recorded, unexpected ones included, with an empty title replaced by the program
// title. An unscripted box fails the test and answers Ok for an Ok box, Cancel for Ok/Cancel, and
// No for any other buttons.
Answer FakeView::MessageBox(const std::string& text, Icon icon, Buttons buttons, const std::string& title) {
  boxes_.push_back({text, icon, buttons, title.empty() ? programTitle_ : title});
  if (boxScript_.empty()) {
    ADD_FAILURE() << "unexpected message box: \"" << text << "\" titled \"" << boxes_.back().title << "\"";
    return buttons == Buttons::Ok ? Answer::Ok : buttons == Buttons::OkCancel ? Answer::Cancel : Answer::No;
  }
  Scripted s = std::move(boxScript_.front());
  boxScript_.pop_front();
  // The callback runs while the box is notionally open. A test can check state at that moment or
  // perform more gestures before the caller gets its answer.
  if (s.whileOpen) s.whileOpen();
  return s.byDefault ? DefaultAnswer(buttons) : s.answer;
}

std::string FakeView::InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) {
  // Input boxes are recorded as Ok/Cancel boxes without an icon, in their own list. The default
  // text is not recorded. Their script is separate from the message-box script.
  inputs_.push_back({prompt, Icon::None, Buttons::OkCancel, title});
  (void)defaultText;
  if (inputScript_.empty()) {
    ADD_FAILURE() << "unexpected input box: \"" << prompt << "\"";
    return {};
  }
  Scripted s = std::move(inputScript_.front());
  inputScript_.pop_front();
  if (s.whileOpen) s.whileOpen();
  // An entry carries only text, so an input box can never be answered with Cancel here.
  return s.text;
}

// The path is recorded whether or not the start succeeds. The error is written only on failure and
// only when the caller passed somewhere to put it.
bool FakeView::StartProgram(const std::string& path, std::string* error) {
  started_.push_back(path);
  if (!startOk_ && error) *error = startError_;
  return startOk_;
}

std::optional<std::string> FakeView::SaveFileDialog(const SaveDialogOptions& options) {
  saveDialogs_.push_back(options);
  if (saveScript_.empty()) {
    ADD_FAILURE() << "unexpected save dialog \"" << options.title << "\"";
    return std::nullopt;
  }
  // A scripted nullopt plays a cancelled dialog; a string plays the chosen path.
  auto r = saveScript_.front();
  saveScript_.pop_front();
  return r;
}

bool FakeView::PrintDialog(const std::string& documentName) {
  // The count and the document names are kept even for unexpected dialogs, which return false as
  // if cancelled.
  ++printDialogs_;
  printDocuments_.push_back(documentName);
  if (printScript_.empty()) {
    ADD_FAILURE() << "unexpected print dialog";
    return false;
  }
  bool r = printScript_.front();
  printScript_.pop_front();
  return r;
}

// Every job counts as previewed, but only a Printed outcome adds it to printed_. The failure
// reason is reported only for a Failed outcome, and the printer name is fixed.
PrintReport FakeView::PrintSheets(const PrintJob& job) {
  previewed_.push_back(job);
  if (printOutcome_ == PrintOutcome::Printed) printed_.push_back(job);
  return {printOutcome_, "测试打印机", printOutcome_ == PrintOutcome::Failed ? printReason_ : ""};
}

// ---- gestures ----

FormLogic* FakeView::Live(const std::string& window) {
  // The result is null when the window has been unloaded. Gestures call this again after each
  // handler, because a handler may have unloaded the window.
  const Window* w = FindWin(window);
  return w && w->loaded ? w->logic : nullptr;
}

// A gesture needs a loaded, enabled window and an enabled, visible control. The parent chain is
// then followed through controls without an index, and the walk stops at the first parent that is
// not a known control.
bool FakeView::Usable(const Ctl& c) const {
  const Window* w = FindWin(c.window);
  if (!w || !w->loaded || !w->enabled) return false;
  const Control* k = FindCtrl(c);
  if (!k || !k->enabled || !k->visible) return false;
  // A control inside a disabled or hidden container cannot be reached either.
  std::string parent = k->parent;
  while (!parent.empty()) {
    auto it = w->controls.find({parent, -1});
    if (it == w->controls.end()) break;
    if (!it->second.enabled || !it->second.visible) return false;
    parent = it->second.parent;
  }
  return true;
}

// A check box toggles and an option button is set before OnClick, so the handler sees the new
// value. The result is true even when no logic is attached.
bool FakeView::Click(const Ctl& c) {
  if (!Usable(c)) return false;
  Control& k = Ctrl(c);
  if (k.kind == ControlKind::CheckBox) k.value = k.value ? 0 : 1;
  if (k.kind == ControlKind::OptionButton) SetValue(c, 1);
  if (FormLogic* l = Live(c.window)) l->OnClick(c.name, c.index);
  return true;
}

bool FakeView::DblClick(const Ctl& c) {
  if (!Usable(c)) return false;
  if (FormLogic* l = Live(c.window)) l->OnDblClick(c.name, c.index);
  return true;
}

bool FakeView::MouseUp(const Ctl& c, int button) {
  if (!Usable(c)) return false;
  if (FormLogic* l = Live(c.window)) l->OnMouseUp(c.name, c.index, button);
  return true;
}

bool FakeView::KeyDown(const Ctl& c, int keyCode, int shift) {
  if (!Usable(c)) return false;
  if (FormLogic* l = Live(c.window)) l->OnKeyDown(c.name, c.index, keyCode, shift);
  return true;
}

bool FakeView::KeyUp(const Ctl& c, int keyCode, int shift) {
  if (!Usable(c)) return false;
  if (FormLogic* l = Live(c.window)) l->OnKeyUp(c.name, c.index, keyCode, shift);
  return true;
}

bool FakeView::KeyPress(const Ctl& c, int character) {
  if (!Usable(c)) return false;
  if (FormLogic* l = Live(c.window)) l->OnKeyPress(c.name, c.index, character);
  return true;
}

// The order is: window KeyDown when keyPreview is on, control KeyDown, window KeyPress (preview),
// control KeyPress, the control's own editing, then KeyUp for both. A true result from a handler
// swallows the rest. A swallowed preview KeyDown ends the gesture at once, with no KeyUp at all.
bool FakeView::PressKey(const Ctl& c, int keyCode, int character, int shift) {
  if (!Usable(c)) return false;
  const std::string window = c.window;
  Window& w = Win(window);
  bool preview = w.design.keyPreview;
  if (FormLogic* l = Live(window); l && preview) {
    if (l->OnKeyDown(window, -1, keyCode, shift)) return true;
  }
  bool swallowed = false;
  if (FormLogic* l = Live(window)) swallowed = l->OnKeyDown(c.name, c.index, keyCode, shift);
  if (character != 0 && !swallowed && Live(window)) {
    if (FormLogic* l = Live(window); l && preview) swallowed = l->OnKeyPress(window, -1, character);
    if (!swallowed) {
      if (FormLogic* l = Live(window)) swallowed = l->OnKeyPress(c.name, c.index, character);
    }
    if (!swallowed && Live(window)) {
      Control& k = Ctrl(c);
      bool isText = k.kind == ControlKind::TextBox || k.kind == ControlKind::MultiLineText;
      // Backspace removes the last whole UTF-8 character, not the last byte, so "1中" becomes "1".
      // Empty text stays empty, and OnChange is not raised.
      if (isText && character == 8) {
        auto chars = Utf8Chars(k.text);
        if (!chars.empty()) k.text = k.text.substr(0, k.text.size() - chars.back().size());
      } else if (isText && character >= 32) {
        // The length counts GBK bytes when maxInBytes is set, otherwise characters. With a limit
        // of 4 bytes, "ab" plus a Chinese character (two GBK bytes) is accepted, but "abc" plus
        // one is refused. A negative size refuses the character too. OnChange fires only when the
        // text grew.
        std::string next = k.text + Utf8FromCodePoint(character);
        int size = k.maxInBytes ? GbkLength(next) : Utf8Length(next);
        if (k.maxLength == 0 || (size >= 0 && size <= k.maxLength)) {
          k.text = next;
          if (FormLogic* l = Live(window)) l->OnChange(c.name, c.index);
        }
      } else {
        // Enter and Esc reach the window's default and cancel buttons; a multi-line box
        // keeps Enter for itself, but Esc still reaches the cancel button.
        if (character == 13 && k.kind != ControlKind::MultiLineText && !w.defaultButton.empty()) PressEnter(window);
        if (character == 27 && !w.cancelButton.empty()) PressEscape(window);
      }
    }
  }
  // KeyUp goes only to a window that is still loaded and a control that is still usable. The
  // control's KeyUp is skipped if the preview KeyUp unloaded the window.
  if (FormLogic* l = Live(window); l && Usable(c)) {
    if (preview) l->OnKeyUp(window, -1, keyCode, shift);
    if (Live(window)) l->OnKeyUp(c.name, c.index, keyCode, shift);
  }
  return true;
}

// The key goes to the window itself, with index -1, and no control is involved. KeyDown and
// KeyPress reach the window whether or not keyPreview is set. Enter reaches the default button
// without the multi-line exception that PressKey makes.
bool FakeView::PressWindowKey(const std::string& window, int keyCode, int character, int shift) {
  const Window* found = FindWin(window);
  if (!found || !found->loaded || !found->enabled) return false;
  bool swallowed = false;
  if (FormLogic* l = Live(window)) swallowed = l->OnKeyDown(window, -1, keyCode, shift);
  if (character != 0 && !swallowed && Live(window)) {
    if (FormLogic* l = Live(window)) swallowed = l->OnKeyPress(window, -1, character);
    if (!swallowed && Live(window)) {
      const Window& w = Win(window);
      if (character == 13 && !w.defaultButton.empty()) PressEnter(window);
      if (character == 27 && !w.cancelButton.empty()) PressEscape(window);
    }
  }
  if (FormLogic* l = Live(window)) l->OnKeyUp(window, -1, keyCode, shift);
  return true;
}

// The whole text is replaced in one step. There are no key events and no length limit, and
// OnChange is raised once.
bool FakeView::Type(const Ctl& c, const std::string& text) {
  if (!Usable(c)) return false;
  Ctrl(c).text = text;
  if (FormLogic* l = Live(c.window)) l->OnChange(c.name, c.index);
  return true;
}

// The search is depth first. The path collects the names of the menus that enclose the item,
// outermost first, without the item itself. Finding "Pdf" under File > Export gives [File,
// Export].
const MenuDesign* FakeView::FindMenu(const Window& w, const std::string& item, std::vector<std::string>* path) const {
  std::function<const MenuDesign*(const std::vector<MenuDesign>&)> find =
      [&](const std::vector<MenuDesign>& menus) -> const MenuDesign* {
    for (const MenuDesign& m : menus) {
      if (m.name == item) return &m;
      path->push_back(m.name);
      if (const MenuDesign* r = find(m.items)) return r;
      path->pop_back();
    }
    return nullptr;
  };
  return find(w.design.menus);
}

// The item and every enclosing menu must be enabled and visible. The one exception is a hidden
// outermost menu above a nested item, which is how a popup menu is kept out of the menu bar. A
// top-level item that is hidden cannot be clicked.
bool FakeView::ClickMenu(const std::string& window, const std::string& item) {
  const Window* w = FindWin(window);
  if (!w || !w->loaded || !w->enabled) return false;
  std::vector<std::string> path;
  if (!FindMenu(*w, item, &path)) {
    ADD_FAILURE() << "window " << window << " has no menu item " << item;
    return false;
  }
  path.push_back(item);
  for (size_t i = 0; i < path.size(); ++i) {
    const Control* k = FindCtrl(Ctl(window, path[i]));
    if (!k || !k->enabled) return false;
    if (!k->visible && !(i == 0 && path.size() > 1)) return false;
  }
  if (FormLogic* l = Live(window)) l->OnClick(item, -1);
  return true;
}

// Popup items pass through the same enablement and visibility check as menu-bar items.
bool FakeView::ClickPopupItem(const std::string& window, const std::string& item) { return ClickMenu(window, item); }

bool FakeView::ClickToolbar(const std::string& window, const std::string& toolbar, const std::string& key) {
  const Window* w = FindWin(window);
  if (!w || !w->loaded || !w->enabled) return false;
  int pos = ToolbarPosition(window, toolbar, key);
  if (pos == 0) {
    ADD_FAILURE() << "toolbar " << toolbar << " has no button " << key;
    return false;
  }
  ToolButton* b = Button(window, toolbar, pos);
  // A disabled button or a separator is not clicked and raises nothing. A grouped button is
  // pressed before its handler runs, so the handler sees the group's new state.
  if (!b->enabled || b->design.separator) return false;
  if (!b->design.group.empty()) SetToolbarPressed(window, toolbar, pos, true);
  if (FormLogic* l = Live(window)) l->OnButtonClick(toolbar, key);
  return true;
}

bool FakeView::ClickPanel(const std::string& window, const std::string& bar, const std::string& key) {
  const Window* w = FindWin(window);
  // The panel key is passed on unchecked; no panel with that key has to exist.
  if (!w || !w->loaded || !w->enabled) return false;
  if (FormLogic* l = Live(window)) l->OnPanelClick(bar, key);
  return true;
}

bool FakeView::FireTimer(const std::string& window, const std::string& timer) {
  // Only a timer with a positive interval fires. Unloading clears all timers, so an unloaded
  // window never fires.
  if (TimerInterval(window, timer) <= 0) return false;
  if (FormLogic* l = Live(window)) {
    l->OnTimer(timer);
    return true;
  }
  return false;
}

// When OnQueryClose returns false, the close is refused and the window stays loaded.
bool FakeView::CloseByFrame(const std::string& window) {
  FormLogic* l = Live(window);
  if (!l) return false;
  if (!l->OnQueryClose()) return false;
  UnloadWindow(window);
  return true;
}

// The default button is clicked through Click, so a disabled or hidden button is not pressed and
// the result is false.
bool FakeView::PressEnter(const std::string& window) {
  const Window* w = FindWin(window);
  if (!w || w->defaultButton.empty()) return false;
  return Click(Ctl(window, w->defaultButton));
}

bool FakeView::PressEscape(const std::string& window) {
  const Window* w = FindWin(window);
  if (!w || w->cancelButton.empty()) return false;
  return Click(Ctl(window, w->cancelButton));
}

// ---- lists, tables and charts ----

bool FakeView::Control::Choosable(int index) const {
  // A table is checked against its rows, a cell grid against its cells and their selectable flag,
  // and any other control against its items. A negative index is never choosable.
  if (index < 0) return false;
  const auto i = static_cast<size_t>(index);
  switch (kind) {
    case ControlKind::Table: return i < rows.size();
    case ControlKind::CellGrid: return i < grid.cells.size() && grid.cells[i].selectable;
    default: return i < items.size();
  }
}

bool FakeView::DropFiles(const std::string& window, const std::vector<std::string>& paths) {
  const Window* w = FindWin(window);
  // Unloading also clears visible, so a dropped file never reaches an unloaded window.
  if (!w || !w->design.acceptsFiles || !w->visible || !w->enabled) return false;
  FormLogic* l = Live(window);
  if (!l) return false;
  l->OnFilesDropped(paths);
  return true;
}

bool FakeView::PickListItem(const Ctl& c, int index) {
  if (!Usable(c)) return false;
  Control& k = Ctrl(c);
  if (!k.Choosable(index)) {
    ADD_FAILURE() << "list " << c.name << " has no entry " << index;
    return false;
  }
  k.listIndex = index;
  // A table records the selection without raising any event. Other lists raise OnClick, as a click
  // on the entry would.
  if (k.kind == ControlKind::Table) return true;  // a table raises nothing
  if (FormLogic* l = Live(c.window)) l->OnClick(c.name, c.index);
  return true;
}

void FakeView::SetListItems(const Ctl& c, const std::vector<std::string>& items) {
  Control& k = Ctrl(c);
  k.items = items;
  // New items select the first entry, or none (-1) when the list is empty.
  k.listIndex = items.empty() ? -1 : 0;
}

std::vector<std::string> FakeView::ListItems(const Ctl& c) const {
  const Control* k = FindCtrl(c);
  return k ? k->items : std::vector<std::string>{};
}

void FakeView::SetListIndex(const Ctl& c, int index) {
  Control& k = Ctrl(c);
  // An index outside the list gives no selection (-1) and records no failure.
  k.listIndex = k.Choosable(index) ? index : -1;
}

int FakeView::ListIndex(const Ctl& c) const {
  const Control* k = FindCtrl(c);
  return k ? k->listIndex : -1;
}

// New rows leave no row selected, as a table's new model does.
void FakeView::SetTableRows(const Ctl& c, TableRows rows) {
  Control& k = Ctrl(c);
  k.rows = std::move(rows);
  k.listIndex = -1;
}

TableRows FakeView::GetTableRows(const Ctl& c) const {
  const Control* k = FindCtrl(c);
  return k ? k->rows : TableRows{};
}

void FakeView::SetChart(const Ctl& c, const Chart& chart) { Ctrl(c).chart = chart; }

Chart FakeView::GetChart(const Ctl& c) const {
  const Control* k = FindCtrl(c);
  return k ? k->chart : Chart{};
}

void FakeView::SetCellGrid(const Ctl& c, const CellGrid& grid) {
  Control& k = Ctrl(c);
  k.grid = grid;
  // The current selection is kept only while it still points to a selectable cell of the new grid;
  // otherwise it is cleared.
  if (!k.Choosable(k.listIndex)) k.listIndex = -1;
}

CellGrid FakeView::GetCellGrid(const Ctl& c) const {
  const Control* k = FindCtrl(c);
  return k ? k->grid : CellGrid{};
}

}  // namespace common::testing
