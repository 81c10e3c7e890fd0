// SPDX-License-Identifier: GPL-3.0-or-later
// FakeView: the view interface in memory, for logic tests.
//
// Every window is started from its FormDesign, so controls begin with their declared
// captions and flags; every property the logic sets can be read back. A test acts as the
// pupil through Click, PressKey, ClickMenu, ClickToolbar, ... which respect enabled and
// visible state as the screen would. Message, input, save and print boxes are answered
// from a script the test queues; an unexpected box fails the test and names its text. A
// scripted answer can carry an action that runs while the box is open (a timer firing
// under a modal box, as on the real platform). Timers fire only when the test says so.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/form_design.h"
#include "common/view.h"

namespace common::testing {

struct ShownBox {
  std::string text;
  Icon icon = Icon::None;
  Buttons buttons = Buttons::Ok;
  std::string title;  // as shown (the program title when the caller gave none)
};

class FakeView : public View {
 public:
  explicit FakeView(const WindowRegistry* registry = nullptr, std::string programTitle = "晨晖系列学习软件");
  ~FakeView() override;

  // ---- set-up ----
  // Declares a window without a registry (its logic attached by the test).
  void AddWindow(const FormDesign& design);
  // Uses a logic object owned by the test for a declared window; LoadWindow then runs
  // its OnLoad.
  void Attach(const std::string& window, FormLogic* logic);
  template <class T>
  T* Logic(const std::string& window) const {
    return dynamic_cast<T*>(LogicOf(window));
  }
  FormLogic* LogicOf(const std::string& window) const;

  // ---- scripts for modal boxes ----
  void ExpectBox(Answer answer, std::function<void()> whileOpen = {});
  // The next message box is answered by its default button, as Enter would answer it.
  void ExpectEnter();
  void ExpectInput(std::string text, std::function<void()> whileOpen = {});
  void ExpectSaveDialog(std::optional<std::string> path);
  void ExpectPrintDialog(bool confirmed);
  size_t PendingScripts() const {
    return boxScript_.size() + inputScript_.size() + saveScript_.size() + printScript_.size();
  }
  const std::vector<ShownBox>& Boxes() const { return boxes_; }
  const ShownBox* LastBox() const { return boxes_.empty() ? nullptr : &boxes_.back(); }
  void ClearBoxes() { boxes_.clear(); }
  const std::vector<ShownBox>& Inputs() const { return inputs_; }
  const std::vector<SaveDialogOptions>& SaveDialogs() const { return saveDialogs_; }
  int PrintDialogs() const { return printDialogs_; }
  // The document names the print dialogs were opened with.
  const std::vector<std::string>& PrintDocuments() const { return printDocuments_; }

  // ---- what else the logic did ----
  int Beeps() const { return beeps_; }
  bool Ended() const { return ended_; }
  const std::vector<std::string>& StartedPrograms() const { return started_; }
  void SetStartProgramResult(bool ok, std::string error = "") {
    startOk_ = ok;
    startError_ = std::move(error);
  }
  const std::vector<std::string>& PopupsShown() const { return popups_; }
  // Every job handed to PrintSheets, whatever came of it, and those that were printed.
  const std::vector<PrintJob>& PreviewedJobs() const { return previewed_; }
  const std::vector<PrintJob>& PrintedJobs() const { return printed_; }
  // How PrintSheets ends from now on (printed unless set); the printer is "测试打印机".
  void SetPrintOutcome(PrintOutcome outcome, std::string reason = "") {
    printOutcome_ = outcome;
    printReason_ = std::move(reason);
  }
  std::string FocusedControl(const std::string& window) const;
  Rect Geometry(const Ctl& c) const;

  // ---- the pupil's gestures; each returns whether the event reached the logic ----
  bool Click(const Ctl& c);
  bool DblClick(const Ctl& c);
  bool MouseUp(const Ctl& c, int button);
  bool KeyDown(const Ctl& c, int keyCode, int shift = 0);
  bool KeyUp(const Ctl& c, int keyCode, int shift = 0);
  bool KeyPress(const Ctl& c, int character);
  // A whole key stroke on a control: KeyDown, KeyPress of `character` (when not 0; a
  // printable character enters a text box within its length limit), KeyUp. The window's
  // key preview, default button (Enter) and cancel button (Esc) act as on the screen.
  bool PressKey(const Ctl& c, int keyCode, int character, int shift = 0);
  // A key stroke on a window in which no control has the focus (a window of pictures and
  // labels only): KeyDown, KeyPress and KeyUp reach the logic with the window's own name;
  // Enter and Esc then press the default and cancel buttons.
  bool PressWindowKey(const std::string& window, int keyCode, int character, int shift = 0);
  // Replaces a text box's text as the pupil would type it, raising Change.
  bool Type(const Ctl& c, const std::string& text);
  bool ClickMenu(const std::string& window, const std::string& item);
  bool ClickPopupItem(const std::string& window, const std::string& item);
  bool ClickToolbar(const std::string& window, const std::string& toolbar, const std::string& key);
  bool ClickPanel(const std::string& window, const std::string& bar, const std::string& key);
  bool FireTimer(const std::string& window, const std::string& timer);
  bool CloseByFrame(const std::string& window);
  // Enter and Esc on the window: press the default or cancel button.
  bool PressEnter(const std::string& window);
  bool PressEscape(const std::string& window);
  bool Usable(const Ctl& c) const;  // loaded, window enabled, control enabled and visible
  // Chooses an entry of a drop-down list, a row of a table or a cell of a cell grid as the
  // pupil would; a list and a grid raise Click.
  bool PickListItem(const Ctl& c, int index);
  // Drops files on a window, as from a file manager: they reach its logic when it accepts
  // files and is shown and enabled.
  bool DropFiles(const std::string& window, const std::vector<std::string>& paths);

  // ---- View ----
  void SetText(const Ctl& c, const std::string& text) override;
  std::string Text(const Ctl& c) const override;
  void SetToolTip(const Ctl& c, const std::string& tip) override;
  std::string ToolTip(const Ctl& c) const override;
  void SetEnabled(const Ctl& c, bool on) override;
  bool Enabled(const Ctl& c) const override;
  void SetVisible(const Ctl& c, bool on) override;
  bool Visible(const Ctl& c) const override;
  void SetForeColour(const Ctl& c, Colour colour) override;
  Colour ForeColour(const Ctl& c) const override;
  void SetBackColour(const Ctl& c, Colour colour) override;
  Colour BackColour(const Ctl& c) const override;
  void SetFont(const Ctl& c, const Font& font) override;
  Font GetFont(const Ctl& c) const override;
  void SetValue(const Ctl& c, int value) override;
  int Value(const Ctl& c) const override;
  void SetPicture(const Ctl& c, const std::string& path) override;
  std::string Picture(const Ctl& c) const override;
  void SetBorderStyle(const Ctl& c, int style) override;
  int BorderStyle(const Ctl& c) const override;
  void SetFocus(const Ctl& c) override;
  void SetDefaultButton(const std::string& window, const std::string& name) override;
  void SetCancelButton(const std::string& window, const std::string& name) override;
  std::string DefaultButton(const std::string& window) const override;
  std::string CancelButton(const std::string& window) const override;

  void SetToolbarEnabled(const std::string& window, const std::string& toolbar, int position, bool on) override;
  bool ToolbarEnabled(const std::string& window, const std::string& toolbar, int position) const override;
  void SetToolbarToolTip(const std::string& window, const std::string& toolbar, int position,
                         const std::string& tip) override;
  std::string ToolbarToolTip(const std::string& window, const std::string& toolbar, int position) const override;
  void SetToolbarPressed(const std::string& window, const std::string& toolbar, int position, bool pressed) override;
  bool ToolbarPressed(const std::string& window, const std::string& toolbar, int position) const override;
  int ToolbarPosition(const std::string& window, const std::string& toolbar, const std::string& key) const override;

  void SetPanelText(const std::string& window, const std::string& bar, int position, const std::string& text) override;
  std::string PanelText(const std::string& window, const std::string& bar, int position) const override;
  void SetPanelToolTip(const std::string& window, const std::string& bar, int position,
                       const std::string& tip) override;
  std::string PanelToolTip(const std::string& window, const std::string& bar, int position) const override;
  void SetPanelBevel(const std::string& window, const std::string& bar, int position, Bevel bevel) override;
  Bevel PanelBevel(const std::string& window, const std::string& bar, int position) const override;
  void ShowPopupMenu(const std::string& window, const std::string& menu) override;

  void LoadWindow(const std::string& window) override;
  void ShowWindow(const std::string& window) override;
  void UnloadWindow(const std::string& window) override;
  bool WindowLoaded(const std::string& window) const override;
  bool WindowVisible(const std::string& window) const override;
  void SetWindowEnabled(const std::string& window, bool on) override;
  bool WindowEnabled(const std::string& window) const override;
  void SetCaption(const std::string& window, const std::string& caption) override;
  std::string Caption(const std::string& window) const override;
  void EndProgram() override { ended_ = true; }

  void SetTimer(const std::string& window, const std::string& timer, int intervalMs) override;
  int TimerInterval(const std::string& window, const std::string& timer) const override;

  Answer MessageBox(const std::string& text, Icon icon, Buttons buttons, const std::string& title = "") override;
  std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) override;
  void Beep() override { ++beeps_; }
  bool StartProgram(const std::string& path, std::string* error) override;
  std::optional<std::string> SaveFileDialog(const SaveDialogOptions& options) override;
  bool PrintDialog(const std::string& documentName) override;
  PrintReport PrintSheets(const PrintJob& job) override;

  void SetListItems(const Ctl& c, const std::vector<std::string>& items) override;
  std::vector<std::string> ListItems(const Ctl& c) const override;
  void SetListIndex(const Ctl& c, int index) override;
  int ListIndex(const Ctl& c) const override;
  void SetTableRows(const Ctl& c, TableRows rows) override;
  TableRows GetTableRows(const Ctl& c) const override;
  void SetChart(const Ctl& c, const Chart& chart) override;
  Chart GetChart(const Ctl& c) const override;
  void SetCellGrid(const Ctl& c, const CellGrid& grid) override;
  CellGrid GetCellGrid(const Ctl& c) const override;

  // Order of windows brought to the front (most recent last).
  const std::vector<std::string>& ShownOrder() const { return shownOrder_; }

 private:
  struct Control {
    ControlKind kind = ControlKind::Label;
    std::string parent;
    std::string group;
    std::string text, toolTip, picture;
    bool enabled = true, visible = true;
    Colour fore = kSysWindowText, back = kSysButtonFace;
    Font font;
    int value = 0, border = 0, maxLength = 0;
    bool maxInBytes = false;
    Rect rect;
    std::vector<std::string> items;  // drop-down list
    int listIndex = -1;
    TableRows rows;  // table
    Chart chart;     // chart
    CellGrid grid;   // cell grid
    // Whether `index` is an entry, row or cell the list index may take.
    bool Choosable(int index) const;
  };
  struct ToolButton {
    ToolButtonDesign design;
    bool enabled = true;
  };
  struct Panel {
    PanelDesign design;
  };
  struct Window {
    FormDesign design;
    bool declared = false;
    bool loaded = false, visible = false, enabled = true;
    std::string caption;
    std::map<std::pair<std::string, int>, Control> controls;
    std::map<std::string, std::vector<ToolButton>> toolbars;
    std::map<std::string, std::vector<Panel>> panels;
    std::map<std::string, int> timers;
    std::string defaultButton, cancelButton, focus;
    std::unique_ptr<FormLogic> ownedLogic;
    FormLogic* logic = nullptr;
  };
  struct Scripted {
    Answer answer = Answer::Ok;
    std::string text;
    std::function<void()> whileOpen;
    bool byDefault = false;  // a message box: its default button's answer
  };

  Window& Win(const std::string& name);
  const Window* FindWin(const std::string& name) const;
  Control& Ctrl(const Ctl& c);
  const Control* FindCtrl(const Ctl& c) const;
  ToolButton* Button(const std::string& window, const std::string& toolbar, int position);
  const ToolButton* Button(const std::string& window, const std::string& toolbar, int position) const;
  Panel* PanelAt(const std::string& window, const std::string& bar, int position);
  const Panel* PanelAt(const std::string& window, const std::string& bar, int position) const;
  void ApplyDesign(Window& w);
  const MenuDesign* FindMenu(const Window& w, const std::string& item, std::vector<std::string>* path) const;
  FormLogic* Live(const std::string& window);

  const WindowRegistry* registry_;
  std::string programTitle_;
  std::map<std::string, Window> windows_;
  std::vector<std::unique_ptr<FormLogic>> graveyard_;
  std::deque<Scripted> boxScript_, inputScript_;
  std::deque<std::optional<std::string>> saveScript_;
  std::deque<bool> printScript_;
  std::vector<ShownBox> boxes_, inputs_;
  std::vector<SaveDialogOptions> saveDialogs_;
  int printDialogs_ = 0;
  int beeps_ = 0;
  bool ended_ = false;
  std::vector<std::string> started_;
  bool startOk_ = true;
  std::string startError_;
  std::vector<std::string> popups_;
  std::vector<std::string> printDocuments_;
  std::vector<PrintJob> previewed_, printed_;
  PrintOutcome printOutcome_ = PrintOutcome::Printed;
  std::string printReason_;
  std::vector<std::string> shownOrder_;
};

}  // namespace common::testing
