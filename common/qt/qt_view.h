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
class QKeyEvent;

namespace common::qt {

class Chime;

// What form_builder makes of a design: the window and its parts by name.
struct BuiltWindow {
  QWidget* window = nullptr;
  std::map<std::string, QObject*> controls;                       // name or name_index
  std::map<std::string, std::vector<QAction*>> toolbarActions;    // by position - 1
  std::map<std::string, std::vector<QLabel*>> statusPanels;       // by position - 1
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
  void Move(const Ctl& c, int left, int top, int width, int height) override;
  void SetFocus(const Ctl& c) override;
  void SetDefaultButton(const std::string& window, const std::string& name) override;
  void SetCancelButton(const std::string& window, const std::string& name) override;
  std::string DefaultButton(const std::string& window) const override;
  std::string CancelButton(const std::string& window) const override;

  void SetToolbarEnabled(const std::string& window, const std::string& toolbar, int position, bool on) override;
  bool ToolbarEnabled(const std::string& window, const std::string& toolbar, int position) const override;
  void SetToolbarToolTip(const std::string& window, const std::string& toolbar, int position, const std::string& tip) override;
  std::string ToolbarToolTip(const std::string& window, const std::string& toolbar, int position) const override;
  void SetToolbarPressed(const std::string& window, const std::string& toolbar, int position, bool pressed) override;
  bool ToolbarPressed(const std::string& window, const std::string& toolbar, int position) const override;
  int ToolbarPosition(const std::string& window, const std::string& toolbar, const std::string& key) const override;

  void SetPanelText(const std::string& window, const std::string& bar, int position, const std::string& text) override;
  std::string PanelText(const std::string& window, const std::string& bar, int position) const override;
  void SetPanelToolTip(const std::string& window, const std::string& bar, int position, const std::string& tip) override;
  std::string PanelToolTip(const std::string& window, const std::string& bar, int position) const override;
  void SetPanelBevel(const std::string& window, const std::string& bar, int position, Bevel bevel) override;
  Bevel PanelBevel(const std::string& window, const std::string& bar, int position) const override;
  void ShowPopupMenu(const std::string& window, const std::string& menu) override;

  void LoadWindow(const std::string& window) override;
  void ShowWindow(const std::string& window) override;
  void HideWindow(const std::string& window) override;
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
  PrintReport PrintSheet(const PrintedSheet& sheet) override;

  // Lists, tables and charts (data_controls.cpp).
  void SetListItems(const Ctl& c, const std::vector<std::string>& items) override;
  std::vector<std::string> ListItems(const Ctl& c) const override;
  void SetListIndex(const Ctl& c, int index) override;
  int ListIndex(const Ctl& c) const override;
  void SetTableRows(const Ctl& c, TableRows rows) override;
  TableRows GetTableRows(const Ctl& c) const override;
  void SetChart(const Ctl& c, const Chart& chart) override;
  Chart GetChart(const Ctl& c) const override;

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
  QObject* Obj(const Ctl& c) const;
  QAction* ToolAction(const std::string& window, const std::string& toolbar, int position) const;
  QLabel* Panel(const std::string& window, const std::string& bar, int position) const;
  void Connect(const std::string& window, Loaded& w);
  void Deliver(const std::string& window, const std::function<void(FormLogic&)>& call);
  bool HandleKey(const std::string& window, Loaded& w, QObject* target, QKeyEvent* event, bool press);
  QWidget* DialogParent() const;

  const WindowRegistry& registry_;
  std::string programTitle_;
  std::map<std::string, std::unique_ptr<Loaded>> windows_;
  std::vector<std::unique_ptr<FormLogic>> graveyard_;
  std::unique_ptr<Chime> chime_;   // the sound of Beep, loaded on the first beep
  bool ending_ = false;
};

}  // namespace common::qt
