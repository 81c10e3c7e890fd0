// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/qt/form_builder.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/qt/data_controls.h"
#include "common/qt/option_group.h"
#include "common/qt/sign_box.h"
#include "common/qt/support.h"
#include "common/qt/wrapping_label.h"

namespace common::qt {

// The key under which a canvas control is recorded in out.controls; lookups such as
// GiveLabelsTheirBuddies must build it the same way. For example, ("optLevel", 2) gives
// "optLevel_2", and a negative index such as ("optLevel", -1) leaves "optLevel".
std::string ObjectName(const std::string& name, int index) {
  return index >= 0 ? name + "_" + std::to_string(index) : name;
}

namespace {

// What the builders of a window's controls work with: the window, the container and the
// record of the control at hand, and what earlier controls leave for later ones.
struct Site {
  QWidget* window = nullptr;
  // Reset for each control in BuildCanvas; a container is found only if its Frame or Panel was
  // declared earlier, otherwise the control goes on the canvas.
  QWidget* parent = nullptr;                          // the canvas, or the Frame or Panel the control names
  ControlRecord* record = nullptr;                    // of the control at hand
  std::map<std::string, QWidget*> containers;         // Frames and Panels by name
  // Filled lazily by BuildOptionButton; controls with no group and no container share the key
  // "#window".
  std::map<std::string, QButtonGroup*> optionGroups;  // by the group their buttons share
};

// Converts the declared colours against the widget's current palette and always sets the text
// colour. The Window and Button roles are filled, with auto-fill turned on, only when `fill` is
// set. The record keeps the declared values, not the converted QColors.
void ApplyColours(QWidget* w, const ControlDesign& d, bool fill, ControlRecord& record) {
  QPalette pal = w->palette();
  QColor fore = ToQColor(d.fore, pal);
  QColor back = ToQColor(d.back, pal);
  SetTextColour(pal, fore);
  if (fill) {
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::Button, back);
    w->setAutoFillBackground(true);
  }
  w->setPalette(pal);
  record.fore = d.fore;
  record.back = d.back;
}

// Only the horizontal part comes from the declaration, and text is always centred vertically; any
// value other than Centre or Right aligns left.
Qt::Alignment ToAlign(Align a) {
  switch (a) {
    case Align::Centre: return Qt::AlignHCenter | Qt::AlignVCenter;
    case Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

// ---- window, menus, tool bars, status bars ----

QWidget* MakeWindow(const FormDesign& design) {
  auto* window = new QWidget(nullptr);
  window->setObjectName(Q(design.name));
  window->setWindowTitle(Q(design.caption));
  window->setFont(ToQFont(design.font));
  window->setAcceptDrops(design.acceptsFiles);
  if (!design.icon.empty()) {
    QPixmap icon = LoadPicture(design.icon);
    if (!icon.isNull()) window->setWindowIcon(QIcon(icon));
  }
  QPalette pal = window->palette();
  pal.setColor(QPalette::Window, ToQColor(design.back, pal));
  window->setPalette(pal);
  return window;
}

// The frame style picks the base flags and the other settings add to them. With
// CustomizeWindowHint only the listed hints appear. For example, a Dialog with a control box gets
// Dialog|Title|Customize|SystemMenu|CloseButton, and no minimize button even if one is declared. A
// window hidden from the taskbar becomes a Qt::Tool window.
Qt::WindowFlags WindowFlags(const FormDesign& design) {
  Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
  if (design.frame == FrameStyle::Dialog) flags = Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
  if (design.frame == FrameStyle::None) flags = Qt::Window | Qt::FramelessWindowHint;
  if (design.controlBox) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (design.minimizeButton && design.frame != FrameStyle::Dialog) flags |= Qt::WindowMinimizeButtonHint;
  if (design.maximizeButton) flags |= Qt::WindowMaximizeButtonHint;
  if (!design.showInTaskbar) flags |= Qt::Tool;
  if (design.stayOnTop) flags |= Qt::WindowStaysOnTopHint;
  return flags;
}

// Recurses through sub-items. Controls are keyed by item name with no index, and a separator is
// recorded only when it is named. A submenu's own action is named name+"_menu" so that it does not
// share the menu's objectName.
void BuildMenu(QMenu* menu, const MenuDesign& m, BuiltWindow& out) {
  for (const MenuDesign& item : m.items) {
    if (item.separator) {
      QAction* sep = menu->addSeparator();
      if (!item.name.empty()) {
        sep->setObjectName(Q(item.name));
        out.controls[item.name].object = sep;
      }
      continue;
    }
    if (!item.items.empty()) {
      QMenu* sub = menu->addMenu(Q(item.caption));
      sub->setObjectName(Q(item.name));
      sub->menuAction()->setObjectName(Q(item.name + "_menu"));
      sub->menuAction()->setEnabled(item.enabled);
      sub->menuAction()->setVisible(item.visible);
      out.controls[item.name].object = sub;
      BuildMenu(sub, item, out);
      continue;
    }
    QAction* a = menu->addAction(Q(item.caption));
    a->setObjectName(Q(item.name));
    a->setEnabled(item.enabled);
    a->setVisible(item.visible);
    if (!item.shortcut.empty()) {
      a->setShortcut(QKeySequence(Q(item.shortcut)));
      // With a window context the shortcut fires wherever the focus is within this window, even
      // while the menu is closed.
      a->setShortcutContext(Qt::WindowShortcut);
    }
    out.controls[item.name].object = a;
  }
}

// The menu bar, made at the first visible menu, and the pop-up menus (declared invisible).
void BuildMenus(const FormDesign& design, QWidget* window, QVBoxLayout* column, BuiltWindow& out) {
  // The bar is created only when the first visible menu appears, so a form whose menus are all
  // invisible gets no menu bar; setMenuBar puts it above the layout's other items.
  QMenuBar* bar = nullptr;
  for (const MenuDesign& m : design.menus) {
    if (!m.visible) {
      auto* popup = new QMenu(window);
      popup->setObjectName(Q(m.name));
      popup->setTitle(Q(m.caption));
      out.controls[m.name].object = popup;
      out.popups[m.name] = popup;
      BuildMenu(popup, m, out);
      continue;
    }
    if (!bar) {
      bar = new QMenuBar(window);
      bar->setObjectName("menuBar");
      column->setMenuBar(bar);
    }
    QMenu* menu = bar->addMenu(Q(m.caption));
    menu->setObjectName(Q(m.name));
    menu->menuAction()->setEnabled(m.enabled);
    out.controls[m.name].object = menu;
    BuildMenu(menu, m, out);
  }
}

// A button of a tool bar with its picture (its text where the picture is missing); a button
// of a group stays pressed until another of its group is.
QAction* AddToolButton(QToolBar* tb, const ToolButtonDesign& b, std::map<std::string, QActionGroup*>& groups) {
  // The text falls back to the key when empty. A button is checkable only when it names a group,
  // and groups are exclusive within one tool bar, because the map passed in belongs to a single
  // BuildToolBar call.
  QPixmap pm = LoadPicture(b.picture);
  QAction* a = pm.isNull() ? tb->addAction(Q(b.text.empty() ? b.key : b.text))
                           : tb->addAction(QIcon(pm), Q(b.text.empty() ? b.key : b.text));
  a->setToolTip(Q(b.toolTip));
  if (b.group.empty()) return a;
  a->setCheckable(true);
  a->setChecked(b.pressed);
  // The reference inserts a null entry on first use of a group name, so the group is created once
  // and shared by the later buttons of that name.
  QActionGroup*& g = groups[b.group];
  if (!g) {
    g = new QActionGroup(tb);
    g->setExclusive(true);
  }
  g->addAction(a);
  return a;
}

QToolBar* BuildToolBar(const ControlDesign& d, QWidget* window, BuiltWindow& out) {
  auto* tb = new QToolBar(window);
  tb->setObjectName(Q(d.name));
  tb->setIconSize(QSize(24, 24));
  tb->setToolButtonStyle(Qt::ToolButtonIconOnly);
  tb->setVisible(d.visible);
  std::map<std::string, QActionGroup*> groups;
  auto& buttons = out.toolButtons[d.name];
  for (const ToolButtonDesign& b : d.buttons) {
    QAction* a = b.separator ? tb->addSeparator() : AddToolButton(tb, b, groups);
    // An entry without a key is named after its 1-based position among the bar's entries so far.
    // For example, the third entry of "tbMain" with no key, with two entries already stored,
    // becomes "tbMain_sep3".
    a->setObjectName(Q(d.name + "_" + (b.key.empty() ? "sep" + std::to_string(buttons.size() + 1) : b.key)));
    // Separators are stored too, so each index matches the entry's declared position.
    buttons.push_back({a, b.key});
  }
  out.controls[d.name].object = tb;
  return tb;
}

QLabel* BuildStatusPanel(const std::string& bar, const PanelDesign& p, QFrame* parent) {
  auto* l = new QLabel(Q(p.text), parent);
  l->setObjectName(Q(bar + "_" + p.key));
  l->setToolTip(Q(p.toolTip));
  l->setFrameShape(QFrame::Panel);
  // Inset shows sunken and any other bevel shows raised; only a positive width fixes the panel's
  // size.
  l->setFrameShadow(p.bevel == Bevel::Inset ? QFrame::Sunken : QFrame::Raised);
  l->setMinimumHeight(20);
  l->setContentsMargins(4, 0, 4, 0);
  if (p.width > 0) l->setFixedWidth(p.width);
  return l;
}

QFrame* BuildStatusBar(const ControlDesign& d, QWidget* window, BuiltWindow& out) {
  auto* bar = new QFrame(window);
  bar->setObjectName(Q(d.name));
  bar->setFrameShape(QFrame::NoFrame);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);
  // statusPanels and statusKeys are parallel lists in declared order, so index i in both refers to
  // the same panel.
  auto& panels = out.statusPanels[d.name];
  auto& keys = out.statusKeys[d.name];
  for (const PanelDesign& p : d.panels) {
    QLabel* l = BuildStatusPanel(d.name, p, bar);
    row->addWidget(l, p.width > 0 ? 0 : 1);  // a panel without a width takes the room left
    panels.push_back(l);
    keys.push_back(p.key);
  }
  out.controls[d.name].object = bar;
  return bar;
}

// ---- the controls on the canvas, one builder per kind ----

QWidget* BuildLabel(const ControlDesign& d, Site& s) {
  // A word-wrapped caption keeps every text readable (wrapping_label.h).
  QLabel* l = d.wordWrap ? new WrappingLabel(Q(d.text), s.parent) : new QLabel(Q(d.text), s.parent);
  l->setWordWrap(d.wordWrap);
  // A wrapping label keeps its horizontal alignment but starts at the top rather than centred, so
  // extra lines grow downward.
  l->setAlignment(d.wordWrap ? (ToAlign(d.align) & Qt::AlignHorizontal_Mask) | Qt::AlignTop : ToAlign(d.align));
  // Plain text shows markup characters literally.
  l->setTextFormat(Qt::PlainText);
  ApplyColours(l, d, !d.transparent, *s.record);
  if (d.borderStyle) l->setFrameShape(QFrame::Box);
  // The label is only sized later, in PlaceWidget, once its declared geometry and font are
  // applied.
  if (d.autoSize) s.record->autoSizeLeft = d.rect.left;
  return l;
}

QWidget* BuildTextBox(const ControlDesign& d, Site& s) {
  // Operator boxes draw their signs heavy enough for a child to see (sign_box.h).
  QLineEdit* e = d.heavySigns ? new SignBox(Q(d.text), s.parent) : new QLineEdit(Q(d.text), s.parent);
  // A limit in bytes is kept by the view as the text changes; one in characters by the box.
  if (d.maxLength > 0 && !d.maxLengthInBytes) e->setMaxLength(d.maxLength);
  e->setReadOnly(d.readOnly);
  e->setAlignment(ToAlign(d.align));
  ApplyColours(e, d, false, *s.record);
  return e;
}

QWidget* BuildMultiLineText(const ControlDesign& d, Site& s) {
  auto* e = new QPlainTextEdit(Q(d.text), s.parent);
  e->setReadOnly(d.readOnly);
  // The vertical scroll bar is always shown, so the text area never changes width as lines are
  // added.
  e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  e->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  ApplyColours(e, d, false, *s.record);
  return e;
}

QWidget* BuildButton(const ControlDesign& d, Site& s) {
  auto* b = new QPushButton(Q(d.text), s.parent);
  // The button does not become the default button just by taking the focus, so Enter is not routed
  // to it that way.
  b->setAutoDefault(false);
  // The background is filled only when it differs from the system button face, so ordinary buttons
  // keep the style's look.
  ApplyColours(b, d, d.back != kSysButtonFace, *s.record);
  return b;
}

QWidget* BuildCheckBox(const ControlDesign& d, Site& s) {
  auto* b = new QCheckBox(Q(d.text), s.parent);
  b->setChecked(d.value != 0);
  ApplyColours(b, d, false, *s.record);
  return b;
}

// Option buttons of one group exclude each other; the group is the declared one, else the
// container, else the window.
QWidget* BuildOptionButton(const ControlDesign& d, Site& s) {
  auto* b = new QRadioButton(Q(d.text), s.parent);
  // Qt's per-parent exclusivity is turned off; exclusivity comes from the shared group instead.
  // For example, no group and parent "fraA" gives group "fraA", and both empty gives "#window".
  b->setAutoExclusive(false);
  std::string group = d.group.empty() ? (d.parent.empty() ? "#window" : d.parent) : d.group;
  QButtonGroup*& g = s.optionGroups[group];
  if (!g) g = NewOptionGroup(s.window);
  b->setChecked(d.value != 0);
  AddOption(g, b);
  ApplyColours(b, d, false, *s.record);
  return b;
}

QWidget* BuildFrame(const ControlDesign& d, Site& s) {
  auto* g = new QGroupBox(Q(d.text), s.parent);
  ApplyColours(g, d, false, *s.record);
  // Registered by name so that later controls whose parent is this Frame are placed inside it.
  s.containers[d.name] = g;
  return g;
}

QWidget* BuildPanel(const ControlDesign& d, Site& s) {
  auto* f = new QFrame(s.parent);
  f->setFrameShape(d.borderStyle ? QFrame::Box : QFrame::NoFrame);
  // Panels always paint their background, unlike Frames.
  ApplyColours(f, d, true, *s.record);
  s.containers[d.name] = f;
  return f;
}

QWidget* BuildPicture(const ControlDesign& d, Site& s) {
  auto* l = new QLabel(s.parent);
  // A picture shown here is stretched to the label's rectangle.
  l->setScaledContents(true);
  l->setAttribute(Qt::WA_TransparentForMouseEvents, false);
  if (d.borderStyle) l->setFrameShape(QFrame::Box);
  return l;
}

QWidget* BuildClickArea(const ControlDesign&, Site& s) {
  auto* a = new QWidget(s.parent);
  // The area paints no background of its own.
  a->setAttribute(Qt::WA_NoSystemBackground);
  return a;
}

QWidget* BuildProgressBar(const ControlDesign& d, Site& s) {
  auto* p = new QProgressBar(s.parent);
  p->setRange(d.minimum, d.maximum);
  p->setValue(d.value);
  p->setTextVisible(false);
  return p;
}

QWidget* BuildLine(const ControlDesign&, Site& s) {
  auto* f = new QFrame(s.parent);
  f->setFrameShape(QFrame::HLine);
  f->setFrameShadow(QFrame::Sunken);
  return f;
}

// Lists, tables and charts (data_controls.h).
QWidget* BuildDataWidget(const ControlDesign& d, Site& s) {
  // When BuildDataControl returns null, an empty widget keeps every declared control backed by a
  // widget and a record object.
  QWidget* w = BuildDataControl(d, s.parent);
  return w ? w : new QWidget(s.parent);
}

QWidget* BuildWidget(const ControlDesign& d, Site& s) {
  switch (d.kind) {
    case ControlKind::Label: return BuildLabel(d, s);
    case ControlKind::TextBox: return BuildTextBox(d, s);
    case ControlKind::MultiLineText: return BuildMultiLineText(d, s);
    case ControlKind::Button: return BuildButton(d, s);
    case ControlKind::CheckBox: return BuildCheckBox(d, s);
    case ControlKind::OptionButton: return BuildOptionButton(d, s);
    case ControlKind::Frame: return BuildFrame(d, s);
    case ControlKind::Panel: return BuildPanel(d, s);
    case ControlKind::Picture: return BuildPicture(d, s);
    case ControlKind::ClickArea: return BuildClickArea(d, s);
    case ControlKind::ProgressBar: return BuildProgressBar(d, s);
    case ControlKind::Line: return BuildLine(d, s);
    case ControlKind::DropDownList:
    case ControlKind::Table:
    case ControlKind::CellGrid:
    case ControlKind::Chart: return BuildDataWidget(d, s);
    case ControlKind::Timer:
    case ControlKind::ToolBar:
    // These kinds, and any kind not listed, fall through to a plain empty widget.
    case ControlKind::StatusBar: break;  // not on the canvas: BuildCanvas and BuildWindow make them
  }
  return new QWidget(s.parent);
}

// The declared picture, as SetPicture would show it (a missing file shows none).
void ShowDeclaredPicture(QWidget* w, const std::string& picture) {
  if (picture.empty()) return;
  QPixmap pm = LoadPicture(picture);
  if (pm.isNull()) return;
  if (auto* l = qobject_cast<QLabel*>(w)) {
    l->setPixmap(pm);
  } else if (auto* b = qobject_cast<QPushButton*>(w)) {
    b->setIcon(QIcon(pm));
    // The icon size comes from the button's current size, so the geometry must be set first. For
    // example, a 40×30 button gets a 34×24 icon.
    b->setIconSize(b->size() - QSize(6, 6));
  }
}

// What every control on the canvas takes from its declaration, whatever its kind.
void PlaceWidget(QWidget* w, const ControlDesign& d, const std::string& objName, ControlRecord& record) {
  w->setObjectName(Q(objName));
  // The geometry is set before FitAutoSized and ShowDeclaredPicture, because both read the
  // widget's position or size.
  w->setGeometry(d.rect.left, d.rect.top, d.rect.width, d.rect.height);
  if (!d.font.name.empty()) {
    w->setFont(ToQFont(d.font));
    // The font name is recorded only when the declaration names a font; otherwise the window's
    // font is inherited.
    record.fontName = d.font.name;
  }
  if (!d.toolTip.empty()) w->setToolTip(Q(d.toolTip));
  w->setEnabled(d.enabled);
  w->setVisible(d.visible);
  if (d.handCursor) w->setCursor(Qt::PointingHandCursor);
  record.maxLength = d.maxLength;
  record.maxLengthInBytes = d.maxLengthInBytes;
  record.borderStyle = d.borderStyle;
  // autoSizeLeft is set only by BuildLabel for auto-sized labels.
  if (record.autoSizeLeft) FitAutoSized(w, *record.autoSizeLeft);
  record.picture = d.picture;
  ShowDeclaredPicture(w, d.picture);
  record.object = w;
}

// The timer is owned by the window and recorded by declared name without index; the caller also
// stores it under objName. No interval is set here.
QTimer* BuildTimer(const ControlDesign& d, const std::string& objName, QWidget* window, BuiltWindow& out) {
  auto* t = new QTimer(window);
  t->setObjectName(Q(objName));
  out.timers[d.name] = t;
  return t;
}

// Only these kinds can receive a label's access key or join the buddy search.
bool TakesFocus(ControlKind kind) {
  switch (kind) {
    case ControlKind::TextBox:
    case ControlKind::MultiLineText:
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::DropDownList:
    case ControlKind::Table:
    case ControlKind::CellGrid: return true;
    default: return false;
  }
}

// A label with an access key ("类别(&K)：") leads to the control declared after it that takes
// the focus, as on Windows.
void GiveLabelsTheirBuddies(const FormDesign& design, BuiltWindow& out) {
  const std::vector<ControlDesign>& controls = design.controls;
  for (size_t i = 0; i < controls.size(); ++i) {
    const std::string& text = controls[i].text;
    // Only the first '&' counts. A label qualifies when a character follows it and that character
    // is not another '&'. For example, "类别(&K)：" qualifies, while "A&&B&C" is skipped because its
    // first '&' is doubled.
    const size_t amp = text.find('&');
    if (controls[i].kind != ControlKind::Label || amp == std::string::npos || amp + 1 >= text.size() ||
        text[amp + 1] == '&') {
      continue;
    }
    // The buddy is the next focus-taking control in declaration order, whatever its container or
    // visibility.
    const auto next = std::find_if(controls.begin() + static_cast<std::ptrdiff_t>(i) + 1, controls.end(),
                                   [](const ControlDesign& c) { return TakesFocus(c.kind); });
    auto* label = qobject_cast<QLabel*>(out.controls[ObjectName(controls[i].name, controls[i].index)].object);
    if (!label || next == controls.end()) continue;
    label->setBuddy(qobject_cast<QWidget*>(out.controls[ObjectName(next->name, next->index)].object));
  }
}

// The work area and its controls (timers among them), in the declared focus order.
QWidget* BuildCanvas(const FormDesign& design, QWidget* window, BuiltWindow& out) {
  auto* canvas = new QWidget(window);
  canvas->setObjectName("canvas");
  // The work area keeps the declared size, and controls are placed at absolute positions within
  // it.
  canvas->setFixedSize(design.width, design.height);
  Site site;
  site.window = window;
  std::vector<std::pair<int, QWidget*>> tabOrder;
  for (const ControlDesign& d : design.controls) {
    if (d.kind == ControlKind::ToolBar || d.kind == ControlKind::StatusBar) continue;
    const std::string objName = ObjectName(d.name, d.index);
    // Each control starts with a fresh record, which the builders and PlaceWidget then fill in.
    ControlRecord& record = out.controls[objName] = ControlRecord{};
    if (d.kind == ControlKind::Timer) {
      record.object = BuildTimer(d, objName, window, out);
      continue;
    }
    auto container = site.containers.find(d.parent);
    // A parent name that is empty or not yet built falls back to the canvas.
    site.parent = d.parent.empty() || container == site.containers.end() ? canvas : container->second;
    site.record = &record;
    QWidget* w = BuildWidget(d, site);
    PlaceWidget(w, d, objName, record);
    // Controls with a negative tab index stay out of the explicit focus chain.
    if (d.tabIndex >= 0) tabOrder.emplace_back(d.tabIndex, w);
  }
  // Buddies are assigned only after every control exists, because a buddy is declared after its
  // label.
  GiveLabelsTheirBuddies(design, out);
  // A stable sort keeps declaration order among equal indices. For example, tab indices 2, 0, 2
  // give the order second, first, third.
  std::stable_sort(tabOrder.begin(), tabOrder.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 1; i < tabOrder.size(); ++i) QWidget::setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);
  return canvas;
}

}  // namespace

// The room is the parent's width, or its minimum width while it has not been sized yet. For
// example, with room 200, left 150 and width 80, the label ends at 230, so it moves to 120. With a
// width of 250 it goes to max(0, −50) = 0. Its y position is kept.
void FitAutoSized(QWidget* label, int left) {
  label->adjustSize();
  if (QWidget* parent = label->parentWidget()) {
    const int room = parent->width() > 0 ? parent->width() : parent->minimumWidth();
    if (room > 0 && left + label->width() > room) left = std::max(0, room - label->width());
  }
  label->move(left, label->y());
}

BuiltWindow BuildWindow(const FormDesign& design) {
  BuiltWindow out;
  QWidget* window = MakeWindow(design);
  out.window = window;
  // Zero margins and spacing let the bars and the canvas meet edge to edge.
  auto* column = new QVBoxLayout(window);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  BuildMenus(design, window, column, out);
  // Tool bars above the work area, status bars below it.
  for (const ControlDesign& d : design.controls) {
    if (d.kind == ControlKind::ToolBar) column->addWidget(BuildToolBar(d, window, out));
  }
  column->addWidget(BuildCanvas(design, window, out));
  for (const ControlDesign& d : design.controls) {
    if (d.kind == ControlKind::StatusBar) column->addWidget(BuildStatusBar(d, window, out));
  }
  // The window is sized to its contents before the flags are set; setting flags leaves the window
  // hidden until the caller shows it.
  window->adjustSize();
  window->setWindowFlags(WindowFlags(design));
  // Any frame style other than Sizable fixes the window at its layout's size hint.
  if (design.frame != FrameStyle::Sizable) column->setSizeConstraint(QLayout::SetFixedSize);
  return out;
}

}  // namespace common::qt
