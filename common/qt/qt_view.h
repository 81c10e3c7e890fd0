// SPDX-License-Identifier: GPL-3.0-or-later
// QtView: the view interface over real Qt widgets.
//
// Windows are built from their FormDesign (form_builder), so every control carries its short
// name as objectName (arrays as name_index) and is found by it. Events of the widgets reach
// the window's logic as the handlers of FormLogic, with the key codes of the suite.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/form_design.h"
#include "common/view.h"

class QAction;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;
class QWidget;
class QDropEvent;
class QKeyEvent;
class QLineEdit;
class QMouseEvent;
class QPlainTextEdit;

namespace common::qt {

class Chime;

// What the view keeps of one control besides the object that shows it: the state the object
// does not hold, or holds otherwise than the logic set it. form_builder fills it from the
// declaration; QtView keeps it up to date.
struct ControlRecord {
  QObject* object = nullptr;     // widget, menu, menu item, timer, tool bar or status bar
  Colour fore = kSysWindowText;  // as declared or set; the palette holds the colour shown
  Colour back = kSysButtonFace;
  std::optional<std::string> fontName;  // as declared or set; the font holds the family shown
  std::optional<QString> text;          // as set: a label's, with its carriage returns; or the
                                        // caption of a control that shows none
  int maxLength = 0;                    // the most a text box takes, 0: no limit
  bool maxLengthInBytes = false;        // ... counted in GBK bytes (a Chinese character is 2)
  QString acceptedText;                 // the last text of a limited box that kept to the limit
  int borderStyle = 0;                  // 0 none, 1 single
  std::optional<int> autoSizeLeft;      // a label sized to its text: the left edge it keeps
  std::string picture;                  // the file last shown (declared or set), found or not
  bool enabled = false;                 // a control without a widget (a timer): its Enabled
};

// A button of a tool bar: its action and the key the logic knows it by (empty for a
// separator without one).
struct ToolButton {
  QAction* action = nullptr;
  std::string key;
};

// What form_builder makes of a design: the window and its parts by name.
struct BuiltWindow {
  QWidget* window = nullptr;
  std::map<std::string, ControlRecord> controls;               // name or name_index
  std::map<std::string, std::vector<ToolButton>> toolButtons;  // by position - 1
  std::map<std::string, std::vector<QLabel*>> statusPanels;    // by position - 1
  std::map<std::string, std::vector<std::string>> statusKeys;
  std::map<std::string, QMenu*> popups;
  std::map<std::string, QTimer*> timers;
};

class QtView : public QObject, public View {
  Q_OBJECT
 public:
  QtView(const WindowRegistry& registry, std::string programTitle);
  ~QtView() override;

  // The widget of a loaded window (for tests and screenshots); null when not loaded.
  QWidget* Widget(const std::string& window) const;
  // The control object (widget, action or menu) of a loaded window; null when missing.
  QObject* Control(const Ctl& c) const;
  FormLogic* LogicOf(const std::string& window) const;
  // Qt key to the suite's key code (13 Enter, 27 Esc, 48-57, 96-105 keypad, 107, 109, 187, 189...).
  static int KeyCode(const QKeyEvent& event);
  static int ShiftState(const QKeyEvent& event);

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
  void EndProgram() override;

  void SetTimer(const std::string& window, const std::string& timer, int intervalMs) override;
  int TimerInterval(const std::string& window, const std::string& timer) const override;

  Answer MessageBox(const std::string& text, Icon icon, Buttons buttons, const std::string& title = "") override;
  std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) override;
  void Beep() override;
  bool StartProgram(const std::string& path, std::string* error) override;
  std::optional<std::string> SaveFileDialog(const SaveDialogOptions& options) override;
  bool PrintDialog(const std::string& documentName) override;
  PrintReport PrintSheets(const PrintJob& job) override;

  // Lists, tables and charts (data_controls.cpp).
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

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Loaded {
    FormDesign design;
    BuiltWindow built;
    std::unique_ptr<FormLogic> logic;
    std::map<QObject*, std::pair<std::string, int>> names;  // control object -> name, index
    std::string defaultButton, cancelButton;
  };
  Loaded* Find(const std::string& window) const;
  // The record of a control; a name the window does not declare stops a debug build.
  ControlRecord* RecordOf(const Ctl& c) const;
  QObject* Obj(const Ctl& c) const;
  // The record of `object` while its window is loaded; null once the window is gone.
  ControlRecord* LiveRecord(const std::string& window, const std::string& objName, const QObject* object) const;
  QAction* ToolAction(const std::string& window, const std::string& toolbar, int position) const;
  QLabel* Panel(const std::string& window, const std::string& bar, int position) const;
  void Connect(const std::string& window, Loaded& w);
  void ConnectControl(const std::string& window, Loaded& w, const std::string& objName, QObject* obj,
                      const std::string& name, int index);
  void ConnectLineEdit(const std::string& window, const std::string& objName, QLineEdit* e, const std::string& name,
                       int index);
  void ConnectPlainTextEdit(const std::string& window, const std::string& objName, QPlainTextEdit* p,
                            const std::string& name, int index);
  void ConnectToolButtons(const std::string& window, Loaded& w);
  void Deliver(const std::string& window, const std::function<void(FormLogic&)>& call);
  // The loaded window `watched` is, or is a control of (its name in `window`); null for none.
  Loaded* OwnerOf(QObject* watched, std::string* window) const;
  bool HandleKey(const std::string& window, Loaded& w, QObject* target, QKeyEvent* event, bool press);
  bool MouseReleased(const std::string& window, Loaded& w, QObject* watched, const QMouseEvent& event);
  bool PanelClicked(const std::string& window, Loaded& w, const QObject* watched);
  bool DoubleClicked(const std::string& window, Loaded& w, QObject* watched);
  bool CloseRequested(const std::string& window, Loaded& w, QObject* watched, QEvent* event);
  bool FilesDropped(const std::string& window, Loaded& w, QDropEvent* event);
  QWidget* DialogParent() const;

  const WindowRegistry& registry_;
  std::string programTitle_;
  std::map<std::string, std::unique_ptr<Loaded>> windows_;
  std::vector<std::unique_ptr<FormLogic>> graveyard_;
  std::unique_ptr<Chime> chime_;  // the sound of Beep, loaded on the first beep
  bool ending_ = false;
};

}  // namespace common::qt
