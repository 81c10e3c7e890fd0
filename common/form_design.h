// SPDX-License-Identifier: GPL-3.0-or-later
// Declarative description of a window: its frame, controls, menus, toolbar and status bar.
//
// Each window is declared once, as data. The Qt binding builds real widgets from it (every
// control gets its short name as objectName, arrays as name_index); FakeView starts every
// control from its declared state, so the logic tests see the same initial captions, enabled
// and visible flags as the screen does.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/view.h"

namespace common {

enum class ControlKind {
  Label,          // text, optional word wrap, alignment, transparent background
  TextBox,        // single-line entry
  MultiLineText,  // multi-line entry with a vertical scroll bar
  Button,         // push button; may show a picture and a background colour
  CheckBox,
  OptionButton,  // option buttons of one container (or `group`) exclude each other
  Frame,         // titled group box; holds the controls that name it as parent
  Panel,         // plain container (a white picture box, for example)
  Picture,       // image scaled into its rectangle
  ClickArea,     // transparent area that takes clicks, with a hand cursor
  ProgressBar,
  Line,   // horizontal line
  Timer,  // no widget; declared so that its name is known
  ToolBar,
  StatusBar,
  DropDownList,  // a list to choose one entry from (`items`)
  Table,         // rows of texts under titled `columns`, read-only, whole rows selected
  Chart,         // lines over days and the like (common/chart.h); `text` shows while empty
  CellGrid,      // coloured cells in rows and columns, one selectable (common/cell_grid.h)
};

enum class Align { Left, Centre, Right };

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
};

struct ToolButtonDesign {
  std::string key;  // empty for an unkeyed separator
  bool separator = false;
  std::string group;  // non-empty: exclusive group, the pressed button stays pressed
  std::string toolTip;
  std::string picture;  // file name of its picture (program folder or resource)
  std::string text;     // short text shown when there is no picture
  bool pressed = false;
};

struct PanelDesign {
  std::string key;
  std::string text;
  std::string toolTip;
  int width = 100;  // pixels; 0 stretches
  Bevel bevel = Bevel::Inset;
};

struct ColumnDesign {
  std::string title;
  int width = 80;  // pixels; the last column takes the room that is left
  Align align = Align::Left;
};

struct ControlDesign {
  std::string name;
  int index = -1;
  ControlKind kind = ControlKind::Label;
  std::string parent;  // container control name (a Frame or Panel), empty: the window
  Rect rect;
  std::string text;  // caption or initial text
  std::string toolTip;
  bool enabled = true;
  bool visible = true;
  Colour fore = kSysWindowText;
  Colour back = kSysButtonFace;
  bool transparent = false;  // labels and click areas over a picture
  Font font;                 // empty name: the window's font
  Align align = Align::Left;
  bool wordWrap = false;
  bool readOnly = false;
  int maxLength = 0;                      // characters, 0: no limit
  bool maxLengthInBytes = false;          // count the limit in GBK bytes (a Chinese character is 2)
  int value = 0;                          // check box / option / progress value
  int minimum = 0, maximum = 100;         // progress bar
  std::string picture;                    // file name of a picture
  int borderStyle = 0;                    // 0 none, 1 single
  std::string group;                      // option buttons: exclusive group name (default: the parent)
  std::vector<ToolButtonDesign> buttons;  // ToolBar
  std::vector<PanelDesign> panels;        // StatusBar
  int timerInterval = 0;                  // Timer: running from load when > 0
  bool handCursor = false;
  int tabIndex = -1;                  // order of the focus chain, -1: declaration order
  bool autoSize = false;              // Label: sized to its caption and font (left and top stay)
  bool heavySigns = false;            // TextBox: "+", "-" and "_" drawn with strokes of several pixels
  std::vector<std::string> items;     // DropDownList: its entries (`value`: the chosen one)
  std::vector<ColumnDesign> columns;  // Table
};

struct MenuDesign {
  std::string name;
  std::string caption;   // "&" marks the access key
  std::string shortcut;  // "Ctrl+Q"
  bool enabled = true;
  bool visible = true;  // a top-level menu with visible=false is a pop-up menu only
  bool separator = false;
  std::vector<MenuDesign> items;
};

enum class FrameStyle { Fixed, Sizable, Dialog, None };

struct FormDesign {
  std::string name;
  std::string caption;
  int width = 400, height = 300;  // client area in pixels (below menu and toolbar)
  FrameStyle frame = FrameStyle::Fixed;
  bool minimizeButton = true;
  bool maximizeButton = false;
  bool controlBox = true;  // title-bar close box
  bool showInTaskbar = true;
  bool stayOnTop = false;
  bool keyPreview = false;    // form-level KeyPress before the controls
  bool acceptsFiles = false;  // files dropped on the window reach its logic (OnFilesDropped)
  Font font{"宋体", 9, false};
  Colour back = kSysButtonFace;
  std::string icon;  // picture file for the window icon
  std::string defaultButton;
  std::string cancelButton;
  std::vector<ControlDesign> controls;
  std::vector<MenuDesign> menus;  // menu bar; invisible top-level menus are pop-ups
};

// One window of a program: how to declare it and how to make its logic.
struct WindowFactory {
  std::function<FormDesign()> design;
  std::function<std::unique_ptr<FormLogic>(View&)> logic;
};

// The windows of one program by name; both views load windows through it.
class WindowRegistry {
 public:
  void Add(const std::string& name, WindowFactory factory) { factories_[name] = std::move(factory); }
  const WindowFactory* Find(const std::string& name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : &it->second;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& [n, f] : factories_) out.push_back(n);
    return out;
  }

 private:
  std::map<std::string, WindowFactory> factories_;
};

// A control of `kind` at `rect` with its caption, container and array index; every other
// field keeps its default.
// The access key of a caption: the character after its "&", or 0 when it has none.
inline char AccessKey(const std::string& caption) {
  const size_t amp = caption.find('&');
  return amp != std::string::npos && amp + 1 < caption.size() ? caption[amp + 1] : 0;
}

inline ControlDesign MakeControl(std::string name, ControlKind kind, Rect rect, std::string text = {},
                                 std::string parent = {}, int index = -1) {
  ControlDesign c;
  c.name = std::move(name);
  c.index = index;
  c.kind = kind;
  c.parent = std::move(parent);
  c.rect = rect;
  c.text = std::move(text);
  return c;
}

// A window of fixed size without window buttons: no control box, no minimise or maximise
// button, and no entry in the taskbar (a modal dialog, or a frameless splash with `None`).
inline void SetFixedDialogFrame(FormDesign& d, FrameStyle frame = FrameStyle::Dialog) {
  d.frame = frame;
  d.controlBox = false;
  d.minimizeButton = false;
  d.maximizeButton = false;
  d.showInTaskbar = false;
}

// Twentieths of a point to pixels at 96 dots per inch.
constexpr int TwipsToPixels(int twips) { return (twips + 7) / 15; }

}  // namespace common
