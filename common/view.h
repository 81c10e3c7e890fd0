// SPDX-License-Identifier: GPL-3.0-or-later
// The view interface: everything the window logic of the suite asks of the screen.
//
// A window's logic never touches a toolkit. It addresses controls by the window's name, the
// control's short name and, for control arrays, an index (-1 for a control that is not part
// of an array). The Qt binding (common/qt) implements this over real widgets; FakeView
// (common/testing) keeps every property in memory so that tests can drive a form and read
// back what a pupil would see.
//
// Events never arise from the logic's own property changes: setting a check box's value or a
// text box's text does not raise Click or Change. A form that wants the side effect of its own
// handler calls that handler itself.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/cell_grid.h"
#include "common/chart.h"
#include "common/printed_sheet.h"

namespace common {

// Colours are &HBBGGRR numbers; 0x800000nn is the platform's system colour nn.
using Colour = std::uint32_t;
inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kWhite = 0xFFFFFF;
inline constexpr Colour kRed = 0x0000FF;
inline constexpr Colour kBlue = 0xFF0000;
inline constexpr Colour kGreen = 0x008000;  // the green of shown answers
inline constexpr Colour kDarkCyan = 0x808000;
inline constexpr Colour kPink = 0x8080FF;
inline constexpr Colour kSysButtonFace = 0x8000000F;
inline constexpr Colour kSysButtonText = 0x80000012;
inline constexpr Colour kSysWindowText = 0x80000008;
inline constexpr Colour kSysWindow = 0x80000005;
inline constexpr Colour kSysHighlight = 0x8000000D;
inline constexpr Colour kSysCaptionText = 0x80000009;
inline constexpr Colour kSys3DHighlight = 0x80000014;
inline constexpr bool IsSystemColour(Colour c) { return (c & 0xFF000000u) == 0x80000000u; }

struct Font {
  std::string name;  // the family as the window asks for it ("宋体", "黑体", ...)
  double size = 9;   // points
  bool bold = false;
  bool operator==(const Font&) const = default;
};

enum class Icon { None, Information, Exclamation, Question };
// YesNoDefaultNo: Yes and No with No as the default button, for a question whose Yes
// destroys something for good (Enter then keeps it).
enum class Buttons { Ok, OkCancel, YesNo, YesNoDefaultNo };
enum class Answer { Ok, Cancel, Yes, No };
// The answer of the default button, the one Enter presses.
constexpr Answer DefaultAnswer(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel: return Answer::Ok;
    case Buttons::YesNo: return Answer::Yes;
    case Buttons::YesNoDefaultNo: return Answer::No;
  }
  return Answer::Ok;
}
enum class Bevel { Raised, Inset };

// Key codes delivered by KeyDown/KeyUp.
namespace keys {
inline constexpr int kBackspace = 8;
inline constexpr int kEnter = 13;
inline constexpr int kShift = 16;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kDigit0 = 48;   // 48..57 the main-row digits
inline constexpr int kNumpad0 = 96;  // 96..105 the keypad digits
inline constexpr int kNumpadPlus = 107;
inline constexpr int kNumpadMinus = 109;
inline constexpr int kEquals = 187;    // "=" key; with Shift it types "+"
inline constexpr int kMinus = 189;     // "-" key; with Shift it types "_"
inline constexpr int kShiftState = 1;  // shift argument: 0 none, 1 Shift
}  // namespace keys

// Mouse buttons of MouseUp.
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;

// One control: window name, control name, array index (-1: not an array).
struct Ctl {
  std::string window;
  std::string name;
  int index = -1;
  Ctl(std::string w, std::string n, int i = -1) : window(std::move(w)), name(std::move(n)), index(i) {}
  bool operator<(const Ctl& o) const {
    if (window != o.window) return window < o.window;
    if (name != o.name) return name < o.name;
    return index < o.index;
  }
  bool operator==(const Ctl&) const = default;
};

// A file dialog: a name to save to (the default), an existing file to open, or a folder.
enum class FileDialogKind { Save, Open, Folder };
struct SaveDialogOptions {
  FileDialogKind kind = FileDialogKind::Save;
  std::string title;
  std::string filter;      // "文本文档|*.txt|Word文档|*.doc|所有文件|*.*"
  std::string fileName;    // proposed name, maybe without extension
  std::string defaultExt;  // appended when the chosen name has none
  bool confirmOverwrite = true;
};

// How printing a sheet ended. `printer` names the printer or the PDF file; `reason` says
// why printing failed.
enum class PrintOutcome { Printed, Cancelled, Failed };
struct PrintReport {
  PrintOutcome outcome = PrintOutcome::Printed;
  std::string printer;
  std::string reason;
};

// The rows of a table control: cell texts under its declared columns.
using TableRows = std::vector<std::vector<std::string>>;

class View {
 public:
  virtual ~View() = default;

  // ---- control properties (menus, menu items and toolbar/status bar by name too) ----
  virtual void SetText(const Ctl& c, const std::string& text) = 0;  // caption or text
  virtual std::string Text(const Ctl& c) const = 0;
  virtual void SetToolTip(const Ctl& c, const std::string& tip) = 0;
  virtual std::string ToolTip(const Ctl& c) const = 0;
  virtual void SetEnabled(const Ctl& c, bool on) = 0;
  virtual bool Enabled(const Ctl& c) const = 0;
  virtual void SetVisible(const Ctl& c, bool on) = 0;
  virtual bool Visible(const Ctl& c) const = 0;
  virtual void SetForeColour(const Ctl& c, Colour colour) = 0;
  virtual Colour ForeColour(const Ctl& c) const = 0;
  virtual void SetBackColour(const Ctl& c, Colour colour) = 0;
  virtual Colour BackColour(const Ctl& c) const = 0;
  virtual void SetFont(const Ctl& c, const Font& font) = 0;
  virtual Font GetFont(const Ctl& c) const = 0;
  // Check box ticked (1) or clear (0), option selected (1/0), progress bar value.
  virtual void SetValue(const Ctl& c, int value) = 0;
  virtual int Value(const Ctl& c) const = 0;
  // Picture from a file; an empty path clears it. A missing or unreadable file shows none.
  virtual void SetPicture(const Ctl& c, const std::string& path) = 0;
  virtual std::string Picture(const Ctl& c) const = 0;
  virtual void SetBorderStyle(const Ctl& c, int style) = 0;  // 0 none, 1 single
  virtual int BorderStyle(const Ctl& c) const = 0;
  virtual void SetFocus(const Ctl& c) = 0;
  virtual void SetDefaultButton(const std::string& window, const std::string& name) = 0;  // "" none
  virtual void SetCancelButton(const std::string& window, const std::string& name) = 0;   // "" none
  virtual std::string DefaultButton(const std::string& window) const = 0;
  virtual std::string CancelButton(const std::string& window) const = 0;

  // ---- toolbar: positions from 1, separators count as positions ----
  virtual void SetToolbarEnabled(const std::string& window, const std::string& toolbar, int position, bool on) = 0;
  virtual bool ToolbarEnabled(const std::string& window, const std::string& toolbar, int position) const = 0;
  virtual void SetToolbarToolTip(const std::string& window, const std::string& toolbar, int position,
                                 const std::string& tip) = 0;
  virtual std::string ToolbarToolTip(const std::string& window, const std::string& toolbar, int position) const = 0;
  virtual void SetToolbarPressed(const std::string& window, const std::string& toolbar, int position, bool pressed) = 0;
  virtual bool ToolbarPressed(const std::string& window, const std::string& toolbar, int position) const = 0;
  // The position of the button with this key, 0 when there is none.
  virtual int ToolbarPosition(const std::string& window, const std::string& toolbar, const std::string& key) const = 0;

  // ---- status bar: panels by position from 1 ----
  virtual void SetPanelText(const std::string& window, const std::string& bar, int position,
                            const std::string& text) = 0;
  virtual std::string PanelText(const std::string& window, const std::string& bar, int position) const = 0;
  virtual void SetPanelToolTip(const std::string& window, const std::string& bar, int position,
                               const std::string& tip) = 0;
  virtual std::string PanelToolTip(const std::string& window, const std::string& bar, int position) const = 0;
  virtual void SetPanelBevel(const std::string& window, const std::string& bar, int position, Bevel bevel) = 0;
  virtual Bevel PanelBevel(const std::string& window, const std::string& bar, int position) const = 0;

  virtual void ShowPopupMenu(const std::string& window, const std::string& menu) = 0;

  // ---- windows ----
  // Load creates the window and its logic and runs its Load handler; loading a loaded
  // window does nothing. Show loads when needed, shows it without blocking and brings it
  // to the front. Unload removes the window and its logic (safe from the window's own
  // handler: the logic goes once that handler has returned).
  virtual void LoadWindow(const std::string& window) = 0;
  virtual void ShowWindow(const std::string& window) = 0;
  virtual void UnloadWindow(const std::string& window) = 0;
  virtual bool WindowLoaded(const std::string& window) const = 0;
  virtual bool WindowVisible(const std::string& window) const = 0;
  virtual void SetWindowEnabled(const std::string& window, bool on) = 0;
  virtual bool WindowEnabled(const std::string& window) const = 0;
  virtual void SetCaption(const std::string& window, const std::string& caption) = 0;
  virtual std::string Caption(const std::string& window) const = 0;
  // Ends the program at once; the calling handler should return right after.
  virtual void EndProgram() = 0;

  // ---- timers: interval in ms, 0 stops ----
  virtual void SetTimer(const std::string& window, const std::string& timer, int intervalMs) = 0;
  virtual int TimerInterval(const std::string& window, const std::string& timer) const = 0;

  // ---- modal boxes and the rest ----
  // An empty title shows the program title.
  virtual Answer MessageBox(const std::string& text, Icon icon, Buttons buttons, const std::string& title = "") = 0;
  // The text typed, or empty when cancelled.
  virtual std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) = 0;
  virtual void Beep() = 0;
  // Starts a program without waiting for it; false (with a reason) when it cannot start.
  virtual bool StartProgram(const std::string& path, std::string* error) = 0;

  // ---- common dialogs and the printer ----
  // The chosen path, or nothing when cancelled: a name to save to, or (options.kind) an
  // existing file to open or a folder.
  virtual std::optional<std::string> SaveFileDialog(const SaveDialogOptions& options) = 0;
  // True when the user confirmed printing. `documentName` names the print job and is the
  // file name proposed for printing to a PDF file.
  virtual bool PrintDialog(const std::string& documentName) = 0;
  // Lays the job's sheets out on the paper chosen in the last PrintDialog and shows them in a
  // preview, from which the user prints them, in one job, or cancels.
  virtual PrintReport PrintSheets(const PrintJob& job) = 0;

  // ---- lists, tables and charts ----
  // A drop-down list: its entries and the chosen one (from 0; -1 none). The pupil choosing
  // an entry raises Click on the list; setting the index from the logic raises nothing.
  // The index of a table is its selected row, that of a cell grid its selected cell; the
  // pupil selecting a cell raises Click on the grid.
  virtual void SetListItems(const Ctl& c, const std::vector<std::string>& items) = 0;
  virtual std::vector<std::string> ListItems(const Ctl& c) const = 0;
  virtual void SetListIndex(const Ctl& c, int index) = 0;
  virtual int ListIndex(const Ctl& c) const = 0;
  // A table: its rows replace the shown ones; a short row leaves its last cells empty.
  virtual void SetTableRows(const Ctl& c, TableRows rows) = 0;
  virtual TableRows GetTableRows(const Ctl& c) const = 0;
  // A chart control: what it draws.
  virtual void SetChart(const Ctl& c, const Chart& chart) = 0;
  virtual Chart GetChart(const Ctl& c) const = 0;
  // A cell grid control: what it shows. The selection stays where it was while that cell
  // can still be selected.
  virtual void SetCellGrid(const Ctl& c, const CellGrid& grid) = 0;
  virtual CellGrid GetCellGrid(const Ctl& c) const = 0;
};

// The logic of one window: one handler per event. `control` is the control's name, or the
// window's own name for events of the window itself (form-level KeyPress, for example).
class FormLogic {
 public:
  virtual ~FormLogic() = default;
  virtual void OnLoad() {}
  virtual void OnClick(const std::string& control, int index) {
    (void)control;
    (void)index;
  }
  virtual void OnDblClick(const std::string& control, int index) {
    (void)control;
    (void)index;
  }
  // Return true to swallow the key: the control does not see it.
  virtual bool OnKeyDown(const std::string& control, int index, int keyCode, int shift) {
    (void)control;
    (void)index;
    (void)keyCode;
    (void)shift;
    return false;
  }
  virtual void OnKeyUp(const std::string& control, int index, int keyCode, int shift) {
    (void)control;
    (void)index;
    (void)keyCode;
    (void)shift;
  }
  // A typed character (Unicode code point; 13 Enter, 27 Esc, 8 Backspace). Return true to
  // swallow it.
  virtual bool OnKeyPress(const std::string& control, int index, int character) {
    (void)control;
    (void)index;
    (void)character;
    return false;
  }
  virtual void OnChange(const std::string& control, int index) {
    (void)control;
    (void)index;
  }
  virtual void OnMouseUp(const std::string& control, int index, int button) {
    (void)control;
    (void)index;
    (void)button;
  }
  virtual void OnTimer(const std::string& timer) { (void)timer; }
  virtual void OnPanelClick(const std::string& bar, const std::string& key) {
    (void)bar;
    (void)key;
  }
  virtual void OnButtonClick(const std::string& toolbar, const std::string& key) {
    (void)toolbar;
    (void)key;
  }
  // Files dropped on a window that accepts them (FormDesign::acceptsFiles), their paths in
  // the order given, while the window is enabled.
  virtual void OnFilesDropped(const std::vector<std::string>& paths) { (void)paths; }
  // The user closes the window through its frame (title-bar close box, Alt+F4). Return
  // false to keep it open. The window is unloaded after a true answer.
  virtual bool OnQueryClose() { return true; }
};

// Convenience for a form's own controls: Ctl objects of one window.
class WindowRef {
 public:
  explicit WindowRef(std::string window) : window_(std::move(window)) {}
  Ctl operator()(const std::string& name, int index = -1) const { return Ctl(window_, name, index); }
  const std::string& name() const { return window_; }

 private:
  std::string window_;
};

}  // namespace common
