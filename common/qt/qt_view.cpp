// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/qt/qt_view.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDropEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QToolBar>

#include "common/gbk.h"
#include "common/paths.h"
#include "common/qt/chime_file.h"
#include "common/qt/data_controls.h"
#include "common/qt/form_builder.h"
#include "common/qt/key_repeat.h"
#include "common/qt/printing.h"
#include "common/qt/sound.h"
#include "common/qt/support.h"

namespace common::qt {

QtView::QtView(const WindowRegistry& registry, std::string programTitle)
    : registry_(registry), programTitle_(std::move(programTitle)) {
  // A held key answers once: its repeats never reach the windows as new presses or releases.
  KeyRepeatGuard::Install();
}

// Sets ending_ before anything is torn down, so Deliver and eventFilter ignore whatever the dying
// widgets still raise. Each window's logic is destroyed while its widgets still exist, and only
// then is the window deleted. Clearing graveyard_ last drops the logics of unloaded windows whose
// deferred clear has not yet run.
QtView::~QtView() {
  ending_ = true;
  for (auto& [name, w] : windows_) {
    w->logic.reset();
    delete w->built.window;
  }
  windows_.clear();
  graveyard_.clear();
}

// The pointer is owned by windows_ and stays valid only until UnloadWindow or the destructor
// removes the entry. Callers that deliver to the logic must look the window up again afterwards.
QtView::Loaded* QtView::Find(const std::string& window) const {
  auto it = windows_.find(window);
  return it == windows_.end() ? nullptr : it->second.get();
}

QWidget* QtView::Widget(const std::string& window) const {
  Loaded* w = Find(window);
  return w ? w->built.window : nullptr;
}

FormLogic* QtView::LogicOf(const std::string& window) const {
  Loaded* w = Find(window);
  return w ? w->logic.get() : nullptr;
}

QObject* QtView::Control(const Ctl& c) const { return Obj(c); }

// Controls are keyed by ObjectName(name, index), the same key BuildWindow stored them under. A
// name the window does not declare warns and returns null in release builds. Every setter below
// then does nothing and every getter returns its fallback.
ControlRecord* QtView::RecordOf(const Ctl& c) const {
  Loaded* w = Find(c.window);
  if (!w) return nullptr;
  auto it = w->built.controls.find(ObjectName(c.name, c.index));
  if (it == w->built.controls.end()) {
    qWarning("window %s has no control %s", c.window.c_str(), ObjectName(c.name, c.index).c_str());
    Q_ASSERT_X(false, "QtView", "a name the window does not declare");  // a typo stops debug builds
    return nullptr;
  }
  return &it->second;
}

QObject* QtView::Obj(const Ctl& c) const {
  ControlRecord* r = RecordOf(c);
  return r ? r->object : nullptr;
}

namespace {

// Null for an action, a timer or any other non-widget record, so colour and font calls on such a
// control do nothing.
QWidget* WidgetOf(const ControlRecord* r) { return r ? qobject_cast<QWidget*>(r->object) : nullptr; }

// A multi-line box, or its viewport: Enter is a line feed there, and a click no Click.
bool InMultiLineBox(const QObject* o) {
  // The parent is checked too because the viewport's events are filtered under the box's name.
  return qobject_cast<const QPlainTextEdit*>(o) || (o && qobject_cast<const QPlainTextEdit*>(o->parent()));
}

}  // namespace

// ---- key codes ----

int QtView::KeyCode(const QKeyEvent& e) {
  // Digits and letters are offsets from a base. Key_7 gives 48+7=55, or 96+7=103 on the keypad;
  // Key_C gives 65+2=67; F5 (below) gives 112+4=116. Shifted and unshifted characters of one key
  // share a code: Plus and Equal both give 187, Minus and Underscore 189. Any key not listed gives
  // 0, and HandleKey still passes that 0 to OnKeyDown and OnKeyUp.
  const bool keypad = e.modifiers() & Qt::KeypadModifier;
  const int k = e.key();
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return (keypad ? 96 : 48) + (k - Qt::Key_0);
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return 65 + (k - Qt::Key_A);
  switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Space: return 32;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Asterisk: return keypad ? 106 : 56;
    case Qt::Key_Plus: return keypad ? 107 : 187;
    case Qt::Key_Minus: return keypad ? 109 : 189;
    case Qt::Key_Period: return keypad ? 110 : 190;
    case Qt::Key_Slash: return keypad ? 111 : 191;
    case Qt::Key_Equal: return 187;
    case Qt::Key_Underscore: return 189;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 186;
    default: break;
  }
  if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return 112 + (k - Qt::Key_F1);
  return 0;
}

// Bits add up: Shift gives 1, Control 2, Alt 4, so Ctrl+Shift gives 3. Other modifiers, such as
// the keypad flag, are left out.
int QtView::ShiftState(const QKeyEvent& e) {
  int s = 0;
  if (e.modifiers() & Qt::ShiftModifier) s |= 1;
  if (e.modifiers() & Qt::ControlModifier) s |= 2;
  if (e.modifiers() & Qt::AltModifier) s |= 4;
  return s;
}

// ---- properties ----

void QtView::SetText(const Ctl& c, const std::string& text) {
  // Signals are blocked so a text set by the logic raises no change signal. A multi-line box
  // therefore reports no OnChange for it. The casts run from the most specific class down: a
  // QLabel is a QFrame and a QMenu is a QWidget. Objects matching no case, such as a timer, keep
  // the text only in the record.
  ControlRecord* r = RecordOf(c);
  if (!r) return;
  QObject* o = r->object;
  QSignalBlocker block(o);
  QString t = Q(text);
  if (auto* a = qobject_cast<QAction*>(o))
    a->setText(t);
  else if (auto* m = qobject_cast<QMenu*>(o))
    m->setTitle(t);
  else if (auto* l = qobject_cast<QLabel*>(o)) {
    // A caption breaks its line at a carriage return, as the platform's labels do; the
    // text reads back as it was set.
    QString shown = t;
    // "\r\n" is replaced before a lone '\r', so "a\r\nb" shows as two lines rather than three.
    shown.replace("\r\n", "\n").replace('\r', '\n');
    l->setText(shown);
    r->text = t;
    // A label sized to its text is refitted at once, with the left position stored for it.
    if (r->autoSizeLeft) FitAutoSized(l, *r->autoSizeLeft);
  } else if (auto* e = qobject_cast<QLineEdit*>(o))
    e->setText(t);
  else if (auto* p = qobject_cast<QPlainTextEdit*>(o))
    p->setPlainText(t);
  else if (auto* b = qobject_cast<QAbstractButton*>(o))
    b->setText(t);
  else if (auto* g = qobject_cast<QGroupBox*>(o))
    g->setTitle(t);
  else
    r->text = t;
}

// Mirrors SetText case by case. A label answers with the stored text when there is one, carriage
// returns included, and otherwise with what the widget shows. An unknown kind answers with its
// stored text, or empty.
std::string QtView::Text(const Ctl& c) const {
  const ControlRecord* r = RecordOf(c);
  if (!r) return {};
  QObject* o = r->object;
  if (auto* a = qobject_cast<QAction*>(o)) return S(a->text());
  if (auto* m = qobject_cast<QMenu*>(o)) return S(m->title());
  if (auto* l = qobject_cast<QLabel*>(o)) return S(r->text ? *r->text : l->text());
  if (auto* e = qobject_cast<QLineEdit*>(o)) return S(e->text());
  if (auto* p = qobject_cast<QPlainTextEdit*>(o)) return S(p->toPlainText());
  if (auto* b = qobject_cast<QAbstractButton*>(o)) return S(b->text());
  if (auto* g = qobject_cast<QGroupBox*>(o)) return S(g->title());
  return S(r->text.value_or(QString()));
}

// Only actions and widgets carry tips; a timer or an unknown name is ignored here and reads back
// empty.
void QtView::SetToolTip(const Ctl& c, const std::string& tip) {
  QObject* o = Obj(c);
  if (auto* a = qobject_cast<QAction*>(o))
    a->setToolTip(Q(tip));
  else if (auto* w = qobject_cast<QWidget*>(o))
    w->setToolTip(Q(tip));
}

std::string QtView::ToolTip(const Ctl& c) const {
  QObject* o = Obj(c);
  if (auto* a = qobject_cast<QAction*>(o)) return S(a->toolTip());
  if (auto* w = qobject_cast<QWidget*>(o)) return S(w->toolTip());
  return {};
}

// A menu is greyed through its menuAction, so its entry in the menu bar greys too. Non-widget
// objects that are not actions keep the flag only in the record, which Enabled reads back.
void QtView::SetEnabled(const Ctl& c, bool on) {
  ControlRecord* r = RecordOf(c);
  QObject* o = r ? r->object : nullptr;
  if (auto* a = qobject_cast<QAction*>(o))
    a->setEnabled(on);
  else if (auto* m = qobject_cast<QMenu*>(o))
    m->menuAction()->setEnabled(on);
  else if (auto* w = qobject_cast<QWidget*>(o))
    w->setEnabled(on);
  else if (r)
    r->enabled = on;
}

// WA_ForceDisabled is the control's own flag, set by its own setEnabled(false). A control
// therefore reads enabled while a disabled window keeps it inactive, unlike isEnabled.
bool QtView::Enabled(const Ctl& c) const {
  const ControlRecord* r = RecordOf(c);
  QObject* o = r ? r->object : nullptr;
  if (auto* a = qobject_cast<QAction*>(o)) return a->isEnabled();
  if (auto* m = qobject_cast<QMenu*>(o)) return m->menuAction()->isEnabled();
  if (auto* w = qobject_cast<QWidget*>(o)) return !w->testAttribute(Qt::WA_ForceDisabled);
  return r ? r->enabled : false;
}

void QtView::SetVisible(const Ctl& c, bool on) {
  QObject* o = Obj(c);
  if (auto* a = qobject_cast<QAction*>(o))
    a->setVisible(on);
  else if (auto* m = qobject_cast<QMenu*>(o))
    m->menuAction()->setVisible(on);
  else if (auto* w = qobject_cast<QWidget*>(o))
    w->setVisible(on);
}

// Actions and menus answer with their own flag; an unknown name reads hidden.
bool QtView::Visible(const Ctl& c) const {
  QObject* o = Obj(c);
  if (auto* a = qobject_cast<QAction*>(o)) return a->isVisible();
  if (auto* m = qobject_cast<QMenu*>(o)) return m->menuAction()->isVisible();
  // The control's own flag, whether or not its window is on screen yet.
  if (auto* w = qobject_cast<QWidget*>(o)) return !w->isHidden();
  return false;
}

// The text colour is converted against the application palette for the widget. r->fore keeps the
// value as given, so ForeColour returns exactly what was set, not a converted QColor.
void QtView::SetForeColour(const Ctl& c, Colour colour) {
  ControlRecord* r = RecordOf(c);
  QWidget* w = WidgetOf(r);
  if (!w) return;
  QPalette pal = w->palette();
  SetTextColour(pal, ToQColor(colour, QApplication::palette()));
  w->setPalette(pal);
  r->fore = colour;
}

// A control without a widget, or whose colour was never set through here, reports whatever the
// record holds; an unknown name reports kSysWindowText.
Colour QtView::ForeColour(const Ctl& c) const {
  const ControlRecord* r = RecordOf(c);
  return WidgetOf(r) ? r->fore : kSysWindowText;
}

// Window, Button and Base are all set so that labels and frames, buttons and text boxes each show
// the colour. setAutoFillBackground is needed for a widget such as a label to paint its Window
// role at all.
void QtView::SetBackColour(const Ctl& c, Colour colour) {
  ControlRecord* r = RecordOf(c);
  QWidget* w = WidgetOf(r);
  if (!w) return;
  QPalette pal = w->palette();
  QColor q = ToQColor(colour, QApplication::palette());
  for (auto role : {QPalette::Window, QPalette::Button, QPalette::Base}) pal.setColor(role, q);
  w->setPalette(pal);
  w->setAutoFillBackground(true);
  r->back = colour;
}

Colour QtView::BackColour(const Ctl& c) const {
  const ControlRecord* r = RecordOf(c);
  return WidgetOf(r) ? r->back : kSysButtonFace;
}

// fontName keeps the name as set, so GetFont returns it rather than the family of the widget's
// font.
void QtView::SetFont(const Ctl& c, const Font& font) {
  ControlRecord* r = RecordOf(c);
  QWidget* w = WidgetOf(r);
  if (!w) return;
  w->setFont(ToQFont(font));
  r->fontName = font.name;
  if (r->autoSizeLeft) FitAutoSized(w, *r->autoSizeLeft);
}

// Size and weight come from the widget's current font. A control never given a font through here
// reports the family it inherited.
Font QtView::GetFont(const Ctl& c) const {
  const ControlRecord* r = RecordOf(c);
  QWidget* w = WidgetOf(r);
  if (!w) return {};
  QFont f = w->font();
  return Font{r->fontName ? *r->fontName : S(f.family()), f.pointSizeF(), f.bold()};
}

// Any nonzero value checks a button or action, and Value reads checked back as 1. SetValue(2)
// followed by Value gives 1. Progress bars take the number itself.
void QtView::SetValue(const Ctl& c, int value) {
  QObject* o = Obj(c);
  QSignalBlocker block(o);
  if (auto* p = qobject_cast<QProgressBar*>(o))
    p->setValue(value);
  else if (auto* b = qobject_cast<QAbstractButton*>(o))
    b->setChecked(value != 0);
  else if (auto* a = qobject_cast<QAction*>(o))
    a->setChecked(value != 0);
}

int QtView::Value(const Ctl& c) const {
  QObject* o = Obj(c);
  if (auto* p = qobject_cast<QProgressBar*>(o)) return p->value();
  if (auto* b = qobject_cast<QAbstractButton*>(o)) return b->isChecked() ? 1 : 0;
  if (auto* a = qobject_cast<QAction*>(o)) return a->isChecked() ? 1 : 0;
  return 0;
}

// The path is stored even when the picture fails to load, so Picture returns what was asked. A
// null pixmap clears the label's picture or the button's icon.
void QtView::SetPicture(const Ctl& c, const std::string& path) {
  ControlRecord* r = RecordOf(c);
  if (!r) return;
  QObject* o = r->object;
  r->picture = path;
  QPixmap pm = LoadPicture(path);
  if (auto* l = qobject_cast<QLabel*>(o)) {
    if (pm.isNull())
      l->clear();
    else
      l->setPixmap(pm);
  } else if (auto* b = qobject_cast<QAbstractButton*>(o)) {
    if (pm.isNull()) {
      b->setIcon(QIcon());
    } else {
      b->setIcon(QIcon(pm));
      // The icon is 6 pixels narrower and shorter than the button at this moment, e.g. a 40x30
      // button gets a 34x24 icon. A later resize does not rescale it.
      b->setIconSize(b->size() - QSize(6, 6));
    }
  }
}

std::string QtView::Picture(const Ctl& c) const {
  const ControlRecord* r = RecordOf(c);
  return r ? r->picture : std::string();
}

// Any nonzero style draws a box on frames, labels included, and a frame on single-line boxes.
// Other controls only store the number for BorderStyle.
void QtView::SetBorderStyle(const Ctl& c, int style) {
  ControlRecord* r = RecordOf(c);
  if (!r) return;
  QObject* o = r->object;
  r->borderStyle = style;
  if (auto* f = qobject_cast<QFrame*>(o))
    f->setFrameShape(style ? QFrame::Box : QFrame::NoFrame);
  else if (auto* e = qobject_cast<QLineEdit*>(o))
    e->setFrame(style != 0);
}

int QtView::BorderStyle(const Ctl& c) const {
  const ControlRecord* r = RecordOf(c);
  return r ? r->borderStyle : 0;
}

void QtView::SetFocus(const Ctl& c) {
  if (auto* w = qobject_cast<QWidget*>(Obj(c))) w->setFocus(Qt::OtherFocusReason);
}

// The old default is cleared first, so at most one push button is drawn as the default. The name
// is stored even when it is not a QPushButton, because HandleKey clicks any button under this name
// on Enter. An empty name clears the default.
void QtView::SetDefaultButton(const std::string& window, const std::string& name) {
  Loaded* w = Find(window);
  if (!w) return;
  if (!w->defaultButton.empty()) {
    if (auto* old = qobject_cast<QPushButton*>(Obj(Ctl(window, w->defaultButton)))) old->setDefault(false);
  }
  w->defaultButton = name;
  if (!name.empty()) {
    if (auto* b = qobject_cast<QPushButton*>(Obj(Ctl(window, name)))) b->setDefault(true);
  }
}

// Qt has no cancel property. Only the stored name matters, and HandleKey reads it when Esc is
// pressed.
void QtView::SetCancelButton(const std::string& window, const std::string& name) {
  if (Loaded* w = Find(window)) w->cancelButton = name;
}

std::string QtView::DefaultButton(const std::string& window) const {
  Loaded* w = Find(window);
  return w ? w->defaultButton : std::string();
}

std::string QtView::CancelButton(const std::string& window) const {
  Loaded* w = Find(window);
  return w ? w->cancelButton : std::string();
}

// ---- toolbar and status bar ----

QAction* QtView::ToolAction(const std::string& window, const std::string& toolbar, int position) const {
  // Positions count from 1: position 1 is the first button of the bar. 0, a negative number, or
  // one past the count gives null, so the toolbar setters do nothing and the getters return false
  // or empty.
  Loaded* w = Find(window);
  if (!w) return nullptr;
  auto it = w->built.toolButtons.find(toolbar);
  if (it == w->built.toolButtons.end() || position < 1 || position > static_cast<int>(it->second.size()))
    return nullptr;
  return it->second[static_cast<size_t>(position - 1)].action;
}

void QtView::SetToolbarEnabled(const std::string& window, const std::string& toolbar, int position, bool on) {
  if (QAction* a = ToolAction(window, toolbar, position)) a->setEnabled(on);
}
bool QtView::ToolbarEnabled(const std::string& window, const std::string& toolbar, int position) const {
  QAction* a = ToolAction(window, toolbar, position);
  return a && a->isEnabled();
}
void QtView::SetToolbarToolTip(const std::string& window, const std::string& toolbar, int position,
                               const std::string& tip) {
  if (QAction* a = ToolAction(window, toolbar, position)) a->setToolTip(Q(tip));
}
std::string QtView::ToolbarToolTip(const std::string& window, const std::string& toolbar, int position) const {
  QAction* a = ToolAction(window, toolbar, position);
  return a ? S(a->toolTip()) : std::string();
}
void QtView::SetToolbarPressed(const std::string& window, const std::string& toolbar, int position, bool pressed) {
  // setChecked raises no triggered(), so no ButtonClick; the action group keeps the
  // other buttons of the group up.
  if (QAction* a = ToolAction(window, toolbar, position)) a->setChecked(pressed);
}
bool QtView::ToolbarPressed(const std::string& window, const std::string& toolbar, int position) const {
  QAction* a = ToolAction(window, toolbar, position);
  return a && a->isChecked();
}
// Answers in the same 1-based numbering that ToolAction takes, for the first button whose key
// matches. An unknown window, bar or key gives 0.
int QtView::ToolbarPosition(const std::string& window, const std::string& toolbar, const std::string& key) const {
  Loaded* w = Find(window);
  if (!w) return 0;
  auto it = w->built.toolButtons.find(toolbar);
  if (it == w->built.toolButtons.end()) return 0;
  for (size_t i = 0; i < it->second.size(); ++i) {
    if (it->second[i].key == key) return static_cast<int>(i + 1);
  }
  return 0;
}

// Panels are numbered from 1, like toolbar buttons; out of range gives null.
QLabel* QtView::Panel(const std::string& window, const std::string& bar, int position) const {
  Loaded* w = Find(window);
  if (!w) return nullptr;
  auto it = w->built.statusPanels.find(bar);
  if (it == w->built.statusPanels.end() || position < 1 || position > static_cast<int>(it->second.size()))
    return nullptr;
  return it->second[static_cast<size_t>(position - 1)];
}

void QtView::SetPanelText(const std::string& window, const std::string& bar, int position, const std::string& text) {
  if (QLabel* l = Panel(window, bar, position)) l->setText(Q(text));
}
std::string QtView::PanelText(const std::string& window, const std::string& bar, int position) const {
  QLabel* l = Panel(window, bar, position);
  return l ? S(l->text()) : std::string();
}
void QtView::SetPanelToolTip(const std::string& window, const std::string& bar, int position, const std::string& tip) {
  if (QLabel* l = Panel(window, bar, position)) l->setToolTip(Q(tip));
}
std::string QtView::PanelToolTip(const std::string& window, const std::string& bar, int position) const {
  QLabel* l = Panel(window, bar, position);
  return l ? S(l->toolTip()) : std::string();
}
// Inset maps to Sunken and every other bevel to Raised. Reading back maps Sunken to Inset and
// anything else, a plain shadow included, to Raised.
void QtView::SetPanelBevel(const std::string& window, const std::string& bar, int position, Bevel bevel) {
  if (QLabel* l = Panel(window, bar, position))
    l->setFrameShadow(bevel == Bevel::Inset ? QFrame::Sunken : QFrame::Raised);
}
Bevel QtView::PanelBevel(const std::string& window, const std::string& bar, int position) const {
  QLabel* l = Panel(window, bar, position);
  return l && l->frameShadow() == QFrame::Sunken ? Bevel::Inset : Bevel::Raised;
}

// popup returns at once rather than running its own loop; the chosen item reaches the logic
// through its action's triggered signal. An unknown menu name does nothing.
void QtView::ShowPopupMenu(const std::string& window, const std::string& menu) {
  Loaded* w = Find(window);
  if (!w) return;
  auto it = w->built.popups.find(menu);
  if (it == w->built.popups.end()) return;
  it->second->popup(QCursor::pos());
}

// ---- windows ----

void QtView::LoadWindow(const std::string& window) {
  // Returning when the window is already loaded lets ShowWindow call this every time. The entry
  // goes into windows_ before SetDefaultButton, Connect and SetTimer, because each of them finds
  // the window by name.
  if (Find(window)) return;
  const WindowFactory* f = registry_.Find(window);
  if (!f) {
    qWarning("no window named %s", window.c_str());
    return;
  }
  auto loaded = std::make_unique<Loaded>();
  loaded->design = f->design();
  loaded->built = BuildWindow(loaded->design);
  loaded->defaultButton = loaded->design.defaultButton;
  loaded->cancelButton = loaded->design.cancelButton;
  // The reference is taken before the move leaves loaded empty; the Loaded object itself stays at
  // the same address inside windows_.
  Loaded& w = *loaded;
  windows_[window] = std::move(loaded);
  if (!w.defaultButton.empty()) SetDefaultButton(window, w.defaultButton);
  Connect(window, w);
  for (const ControlDesign& d : w.design.controls) {
    // Design timers start before the logic exists. OnLoad runs synchronously after them, so no
    // tick can arrive first, and it may change them.
    if (d.kind == ControlKind::Timer && d.timerInterval > 0) SetTimer(window, d.name, d.timerInterval);
  }
  // The logic is created last, so OnLoad finds every control connected and the window ready to be
  // changed.
  if (f->logic) {
    w.logic = f->logic(*this);
    w.logic->OnLoad();
  }
}

// Only a hidden window is centred, so showing one already on screen keeps its position. The larger
// of frame size and size hint is used for centring. On a screen area of 1920x1040 at the origin, a
// 400x300 window moves to (759, 369).
void QtView::ShowWindow(const std::string& window) {
  LoadWindow(window);
  Loaded* w = Find(window);
  if (!w) return;
  QWidget* widget = w->built.window;
  if (!widget->isVisible()) {
    widget->adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      QRect area = screen->availableGeometry();
      QSize size = widget->frameGeometry().size().expandedTo(widget->sizeHint());
      widget->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
    }
  }
  widget->show();
  widget->raise();
  widget->activateWindow();
}

// The entry is moved out and erased first, so Find fails from here on; callers that delivered an
// event check that before touching the window again. Timers are stopped so no tick is delivered
// later. The widget is deleted on a later turn of the event loop, because this may be running
// inside one of its own events.
void QtView::UnloadWindow(const std::string& window) {
  auto it = windows_.find(window);
  if (it == windows_.end()) return;
  std::unique_ptr<Loaded> w = std::move(it->second);
  windows_.erase(it);
  for (auto& [name, t] : w->built.timers) t->stop();
  w->built.window->hide();
  w->built.window->removeEventFilter(this);
  // The names map also holds status panels and the viewports of multi-line boxes, so every filter
  // installed by Connect is removed.
  for (auto& [obj, name] : w->names) obj->removeEventFilter(this);
  w->built.window->deleteLater();
  // The logic may be running the handler that unloads it: let it go once that has returned.
  if (w->logic) {
    graveyard_.push_back(std::move(w->logic));
    // Each unload queues its own clear; whichever runs first drops every logic queued so far.
    QTimer::singleShot(0, this, [this] { graveyard_.clear(); });
  }
}

bool QtView::WindowLoaded(const std::string& window) const { return Find(window) != nullptr; }

bool QtView::WindowVisible(const std::string& window) const {
  Loaded* w = Find(window);
  return w && w->built.window->isVisible();
}

void QtView::SetWindowEnabled(const std::string& window, bool on) {
  if (Loaded* w = Find(window)) w->built.window->setEnabled(on);
}

bool QtView::WindowEnabled(const std::string& window) const {
  Loaded* w = Find(window);
  return w && w->built.window->isEnabled();
}

void QtView::SetCaption(const std::string& window, const std::string& caption) {
  if (Loaded* w = Find(window)) w->built.window->setWindowTitle(Q(caption));
}

std::string QtView::Caption(const std::string& window) const {
  Loaded* w = Find(window);
  return w ? S(w->built.window->windowTitle()) : std::string();
}

// Windows are only hidden and timers stopped here; the widgets are destroyed with the view.
// ending_ stops deliveries raised while the event loop winds down.
void QtView::EndProgram() {
  ending_ = true;
  for (auto& [name, w] : windows_) {
    for (auto& [tn, t] : w->built.timers) t->stop();
    w->built.window->hide();
  }
  QCoreApplication::exit(0);
}

// ---- timers ----

void QtView::SetTimer(const std::string& window, const std::string& timer, int intervalMs) {
  Loaded* w = Find(window);
  if (!w) return;
  auto it = w->built.timers.find(timer);
  if (it == w->built.timers.end()) {
    qWarning("window %s has no timer %s", window.c_str(), timer.c_str());
    return;
  }
  if (intervalMs <= 0) {
    it->second->stop();
    it->second->setInterval(0);
  } else {
    it->second->start(intervalMs);
  }
}

// A stopped timer reads 0 whatever interval it holds, so SetTimer with 0 and TimerInterval agree.
int QtView::TimerInterval(const std::string& window, const std::string& timer) const {
  Loaded* w = Find(window);
  if (!w) return 0;
  auto it = w->built.timers.find(timer);
  return it != w->built.timers.end() && it->second->isActive() ? it->second->interval() : 0;
}

// ---- event delivery ----

void QtView::Deliver(const std::string& window, const std::function<void(FormLogic&)>& call) {
  if (ending_) return;
  Loaded* w = Find(window);
  if (w && w->logic) call(*w->logic);
}

namespace {

// The name and index the logic knows a control by: arrays are name_index, and the design
// tells which names are arrays.
std::pair<std::string, int> LogicName(const FormDesign& design, const std::string& objName) {
  // A control stored under ObjectName("Command1", 2) matches the design entry Command1 with index
  // 2, giving ("Command1", 2). A control that is not in an array keeps its object name with -1.
  std::pair<std::string, int> named{objName, -1};
  for (const ControlDesign& d : design.controls) {
    if (d.index >= 0 && ObjectName(d.name, d.index) == objName) named = {d.name, d.index};
  }
  return named;
}

// Whether `text` runs past the limit of a text box; counted in bytes, a text GBK cannot
// write runs past any limit.
bool OverLimit(const QString& text, const ControlRecord& r) {
  // A limit of 0 or less means none. Characters are counted as code points, so a limit of 3
  // rejects "abcd" (4 > 3). A negative GbkLength counts as over.
  if (r.maxLength <= 0) return false;
  const int size = r.maxLengthInBytes ? GbkLength(S(text)) : static_cast<int>(text.toUcs4().size());
  return size < 0 || size > r.maxLength;
}

}  // namespace

// The object is compared as well as the name. A signal from a control whose window was unloaded
// and reloaded under the same name therefore finds no record, instead of writing into the new
// window's record.
ControlRecord* QtView::LiveRecord(const std::string& window, const std::string& objName, const QObject* object) const {
  Loaded* w = Find(window);
  if (!w) return nullptr;
  auto it = w->built.controls.find(objName);
  return it != w->built.controls.end() && it->second.object == object ? &it->second : nullptr;
}

// The window's own filter brings its keys, close requests and drops. names maps every filtered
// object to the name and index the logic knows it by. Status panels are named after their bar with
// -1, so their mouse releases reach MouseReleased and from there PanelClicked.
void QtView::Connect(const std::string& window, Loaded& w) {
  w.built.window->installEventFilter(this);
  for (auto& [objName, record] : w.built.controls) {
    const auto named = LogicName(w.design, objName);
    w.names[record.object] = named;
    ConnectControl(window, w, objName, record.object, named.first, named.second);
  }
  ConnectToolButtons(window, w);
  for (auto& [bar, panels] : w.built.statusPanels) {
    for (QLabel* l : panels) {
      l->installEventFilter(this);
      w.names[l] = {bar, -1};
    }
  }
}

// The signals of one control to the logic's handlers; its events come to eventFilter.
void QtView::ConnectControl(const std::string& window, Loaded& w, const std::string& objName, QObject* obj,
                            const std::string& name, int index) {
  // Timers and actions take no event filter and have no index; their signal is all they report.
  if (auto* t = qobject_cast<QTimer*>(obj)) {
    connect(t, &QTimer::timeout, this,
            [this, window, name] { Deliver(window, [&](FormLogic& l) { l.OnTimer(name); }); });
    return;
  }
  if (auto* a = qobject_cast<QAction*>(obj)) {
    connect(a, &QAction::triggered, this,
            [this, window, name] { Deliver(window, [&](FormLogic& l) { l.OnClick(name, -1); }); });
    return;
  }
  // A menu reports nothing itself; its items are actions connected on their own.
  if (qobject_cast<QMenu*>(obj)) return;
  // The click captures names by value; if the window is gone when it fires, Deliver drops it.
  const auto click = [this, window, name, index] { Deliver(window, [&](FormLogic& l) { l.OnClick(name, index); }); };
  if (auto* b = qobject_cast<QAbstractButton*>(obj)) connect(b, &QAbstractButton::clicked, this, click);
  ConnectDataControl(obj, click);
  if (auto* e = qobject_cast<QLineEdit*>(obj)) ConnectLineEdit(window, objName, e, name, index);
  if (auto* p = qobject_cast<QPlainTextEdit*>(obj)) ConnectPlainTextEdit(window, objName, p, name, index);
  obj->installEventFilter(this);
  // The viewport of a multi-line box takes its mouse events: they come here too.
  if (auto* p = qobject_cast<QPlainTextEdit*>(obj)) {
    p->viewport()->installEventFilter(this);
    w.names[p->viewport()] = {name, index};
  }
}

// A single-line box keeps a limit in bytes here (one in characters is the box's own); an
// edit within the limit reaches the logic, one past it is undone.
void QtView::ConnectLineEdit(const std::string& window, const std::string& objName, QLineEdit* e,
                             const std::string& name, int index) {
  // textEdited is raised only by the user's typing, not by setText, so text set by the logic is
  // neither checked nor reported here. A text past the byte limit is replaced by the last accepted
  // text.
  connect(e, &QLineEdit::textEdited, this, [this, window, objName, e, name, index] {
    ControlRecord* r = LiveRecord(window, objName, e);
    if (!r) return;
    if (r->maxLengthInBytes && OverLimit(e->text(), *r)) {
      QSignalBlocker block(e);
      e->setText(r->acceptedText);
      return;
    }
    r->acceptedText = e->text();
    Deliver(window, [&](FormLogic& l) { l.OnChange(name, index); });
  });
}

// A multi-line box keeps its limit here, in characters or bytes; a change past it is undone
// with the caret at the end.
void QtView::ConnectPlainTextEdit(const std::string& window, const std::string& objName, QPlainTextEdit* p,
                                  const std::string& name, int index) {
  // textChanged also fires for text set in code; SetText blocks it. Setting the whole text back
  // loses the caret, which is why it is moved to the end.
  connect(p, &QPlainTextEdit::textChanged, this, [this, window, objName, p, name, index] {
    ControlRecord* r = LiveRecord(window, objName, p);
    if (!r) return;
    if (OverLimit(p->toPlainText(), *r)) {
      QSignalBlocker block(p);
      p->setPlainText(r->acceptedText);
      QTextCursor cur = p->textCursor();
      cur.movePosition(QTextCursor::End);
      p->setTextCursor(cur);
      return;
    }
    r->acceptedText = p->toPlainText();
    Deliver(window, [&](FormLogic& l) { l.OnChange(name, index); });
  });
}

// A button without a key is not connected, so clicking it reports nothing. bar is copied into the
// capture because a structured binding cannot be captured in this language version.
void QtView::ConnectToolButtons(const std::string& window, Loaded& w) {
  for (auto& [bar, buttons] : w.built.toolButtons) {
    for (const ToolButton& b : buttons) {
      if (b.key.empty()) continue;
      connect(b.action, &QAction::triggered, this, [this, window, bar = bar, key = b.key] {
        Deliver(window, [&](FormLogic& l) { l.OnButtonClick(bar, key); });
      });
    }
  }
}

// The window itself is named by its window name with index -1. Returning true swallows the key, so
// the widget never sees it. A release is never swallowed, and its repeats are dropped.
bool QtView::HandleKey(const std::string& window, Loaded& w, QObject* target, QKeyEvent* event, bool press) {
  auto named = w.names.find(target);
  std::string name = window;
  int index = -1;
  if (named != w.names.end()) {
    name = named->second.first;
    index = named->second.second;
  }
  const int code = KeyCode(*event);
  const int shift = ShiftState(*event);
  // Preview applies only to keys aimed at a control. A key on the window itself is delivered once,
  // under the window's name.
  const bool preview = w.design.keyPreview && target != w.built.window;
  if (!press) {
    if (event->isAutoRepeat()) return false;
    if (preview) Deliver(window, [&](FormLogic& l) { l.OnKeyUp(window, -1, code, shift); });
    Deliver(window, [&](FormLogic& l) { l.OnKeyUp(name, index, code, shift); });
    return false;
  }
  bool swallowed = false;
  if (preview) Deliver(window, [&](FormLogic& l) { swallowed = l.OnKeyDown(window, -1, code, shift); });
  if (swallowed) return true;
  Deliver(window, [&](FormLogic& l) { swallowed = l.OnKeyDown(name, index, code, shift); });
  // If the handler unloaded the window, w refers to a destroyed entry. Returning at once keeps it
  // from being touched.
  if (swallowed || !Find(window)) return true;
  int ch = 0;
  QString text = event->text();
  // The character is the first code point of the event's text. Enter and Esc are forced to 13 and
  // 27 whatever text they carry.
  if (!text.isEmpty()) ch = static_cast<int>(text.toUcs4().value(0));
  if (code == 13) ch = 13;
  if (code == 27) ch = 27;
  // Other control characters are dropped, so Tab (9) or Ctrl+C raises no KeyPress, while Backspace
  // (8) does.
  if (ch != 0 && (ch >= 32 || ch == 13 || ch == 27 || ch == 8)) {
    if (preview) Deliver(window, [&](FormLogic& l) { swallowed = l.OnKeyPress(window, -1, ch); });
    if (!swallowed) Deliver(window, [&](FormLogic& l) { swallowed = l.OnKeyPress(name, index, ch); });
    if (swallowed || !Find(window)) return true;
  }
  // Enter and Esc press the window's default and cancel buttons, as in a dialog; a
  // multi-line box keeps Enter for itself.
  if (code == 13 && !InMultiLineBox(target) && !w.defaultButton.empty()) {
    auto* b = qobject_cast<QAbstractButton*>(Obj(Ctl(window, w.defaultButton)));
    if (b && b->isEnabled() && b->isVisible()) {
      b->click();
      return true;
    }
  }
  if (code == 27 && !w.cancelButton.empty()) {
    auto* b = qobject_cast<QAbstractButton*>(Obj(Ctl(window, w.cancelButton)));
    if (b && b->isEnabled() && b->isVisible()) {
      b->click();
      return true;
    }
  }
  return false;
}

// A linear search over the loaded windows; an object counts as owned if it is the window or any
// name in its names map.
QtView::Loaded* QtView::OwnerOf(QObject* watched, std::string* window) const {
  for (auto& [n, l] : windows_) {
    if (l->built.window == watched || l->names.count(watched)) {
      *window = n;
      return l.get();
    }
  }
  return nullptr;
}

// Objects of no loaded window, and every event after EndProgram, go on to Qt untouched.
bool QtView::eventFilter(QObject* watched, QEvent* event) {
  if (ending_) return false;
  std::string window;
  Loaded* w = OwnerOf(watched, &window);
  if (!w) return false;
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      // A window with key preview sees its own keys; others only through their controls.
      return HandleKey(window, *w, watched, static_cast<QKeyEvent*>(event), event->type() == QEvent::KeyPress);
    case QEvent::MouseButtonRelease: return MouseReleased(window, *w, watched, *static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonDblClick: return DoubleClicked(window, *w, watched);
    case QEvent::Close: return CloseRequested(window, *w, watched, event);
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: return FilesDropped(window, *w, static_cast<QDropEvent*>(event));
    default: return false;
  }
}

// A mouse button let go over a control: a status panel reports a click with its key, any
// other control its MouseUp and, where no signal of its own reports it, its Click.
bool QtView::MouseReleased(const std::string& window, Loaded& w, QObject* watched, const QMouseEvent& me) {
  // The window's own releases report nothing; only named controls do.
  if (watched == w.built.window) return false;
  auto named = w.names.find(watched);
  if (named == w.names.end()) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  // A release outside the control, after the mouse was dragged off it, reports nothing.
  if (!widget || !widget->rect().contains(me.position().toPoint())) return false;
  const std::string name = named->second.first;  // not a structured binding: clang 14 cannot capture one
  const int index = named->second.second;
  // Left gives 1, right 2, and every other button 4.
  const int button = me.button() == Qt::LeftButton ? 1 : me.button() == Qt::RightButton ? 2 : 4;
  // A panel reports only its panel click. The release still returns false, so the control itself
  // also sees it.
  if (button == 1 && PanelClicked(window, w, watched)) return false;
  Deliver(window, [&](FormLogic& l) { l.OnMouseUp(name, index, button); });
  // Buttons report their clicks through their own signal; a single-line text box reports
  // its Click as the platform's text boxes do (the operator boxes cycle on clicks).
  if (button == 1 && !qobject_cast<QAbstractButton*>(watched) && !InMultiLineBox(watched)) {
    if (Find(window)) Deliver(window, [&](FormLogic& l) { l.OnClick(name, index); });
  }
  return false;
}

// Files from a file manager, dropped anywhere on a window that accepts them: taken while the
// window is enabled and handed to its logic once the drop is over, so that a message box the
// logic shows does not hold the file manager's drag. A drop without files (a text dragged
// into a text box) is left to the control.
bool QtView::FilesDropped(const std::string& window, Loaded& w, QDropEvent* event) {
  // Only local files count; each path is converted into the platform's file-name encoding.
  if (!w.design.acceptsFiles || !event->mimeData() || !event->mimeData()->hasUrls()) return false;
  std::vector<std::string> paths;
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
  }
  if (paths.empty()) return false;
  // A disabled window refuses the drag. Returning true keeps the control under the cursor from
  // accepting the files instead.
  if (!w.built.window->isEnabled()) {
    event->ignore();
    return true;
  }
  event->acceptProposedAction();
  // DragEnter and DragMove are accepted so the cursor shows a drop is allowed; only the Drop
  // queues a call. paths is captured by value, since the event's data is gone by then.
  if (event->type() == QEvent::Drop) {
    QTimer::singleShot(0, this,
                       [this, window, paths] { Deliver(window, [&](FormLogic& l) { l.OnFilesDropped(paths); }); });
  }
  return true;
}

// Status bar panels report their clicks with the panel's key; false for any other control.
bool QtView::PanelClicked(const std::string& window, Loaded& w, const QObject* watched) {
  // statusKeys[bar] is indexed in step with the bar's panels, so the i-th panel reports the i-th
  // key.
  for (auto& [bar, panels] : w.built.statusPanels) {
    for (size_t i = 0; i < panels.size(); ++i) {
      if (panels[i] != watched) continue;
      const std::string barName = bar;
      const std::string key = w.built.statusKeys[bar][i];
      Deliver(window, [&](FormLogic& l) { l.OnPanelClick(barName, key); });
      return true;
    }
  }
  return false;
}

bool QtView::DoubleClicked(const std::string& window, Loaded& w, QObject* watched) {
  // The window's own double clicks report nothing. Returning false lets the control handle the
  // double click as usual.
  if (watched == w.built.window) return false;
  auto named = w.names.find(watched);
  if (named == w.names.end()) return false;
  const std::string name = named->second.first;
  const int index = named->second.second;
  Deliver(window, [&](FormLogic& l) { l.OnDblClick(name, index); });
  return false;
}

// The close box of a window: the logic may keep it open; the program ends with the last
// window on screen.
bool QtView::CloseRequested(const std::string& window, Loaded& w, QObject* watched, QEvent* event) {
  // The event is ignored so Qt never closes the window itself; a window only goes away through
  // UnloadWindow. A window without a logic is always let close.
  if (watched != w.built.window) return false;
  event->ignore();
  bool allow = true;
  Deliver(window, [&](FormLogic& l) { allow = l.OnQueryClose(); });
  if (!allow) return true;
  UnloadWindow(window);
  bool anyVisible = false;
  // Only windows on screen keep the program running; loaded but hidden windows do not.
  for (auto& [n, l] : windows_) anyVisible = anyVisible || l->built.window->isVisible();
  if (!anyVisible) QCoreApplication::exit(0);
  return true;
}

// ---- boxes ----

QWidget* QtView::DialogParent() const {
  // The active window comes first, then the first visible loaded window. With none, the box has no
  // parent and stands on its own.
  if (QWidget* a = QApplication::activeWindow()) return a;
  for (auto& [n, l] : windows_) {
    if (l->built.window->isVisible()) return l->built.window;
  }
  return nullptr;
}

// Plain text format shows markup characters as typed. Esc or the close box counts as Cancel, or
// No, through the escape buttons set below.
Answer QtView::MessageBox(const std::string& text, Icon icon, Buttons buttons, const std::string& title) {
  QMessageBox box(DialogParent());
  box.setWindowTitle(Q(title.empty() ? programTitle_ : title));
  box.setText(Q(text));
  box.setTextFormat(Qt::PlainText);
  switch (icon) {
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
  }
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
  QPushButton* yes = nullptr;
  QPushButton* no = nullptr;
  switch (buttons) {
    case Buttons::Ok:
      ok = box.addButton("确定", QMessageBox::AcceptRole);
      box.setEscapeButton(ok);
      break;
    case Buttons::OkCancel:
      ok = box.addButton("确定", QMessageBox::AcceptRole);
      cancel = box.addButton("取消", QMessageBox::RejectRole);
      box.setEscapeButton(cancel);
      break;
    case Buttons::YesNo:
    case Buttons::YesNoDefaultNo:
      yes = box.addButton("是(&Y)", QMessageBox::YesRole);
      no = box.addButton("否(&N)", QMessageBox::NoRole);
      box.setEscapeButton(no);
      break;
  }
  // The Ok button is the default when there is one; otherwise DefaultAnswer picks Yes or No.
  box.setDefaultButton(ok ? ok : DefaultAnswer(buttons) == Answer::No ? no : yes);
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  // A box with only Ok answers Ok however it was closed. With Ok and Cancel, anything but Ok is
  // Cancel; with Yes and No, anything but Yes is No.
  if (buttons == Buttons::Ok) return Answer::Ok;
  if (buttons == Buttons::OkCancel) return clicked == ok ? Answer::Ok : Answer::Cancel;
  (void)cancel;
  return clicked == yes ? Answer::Yes : Answer::No;
}

std::string QtView::InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) {
  QInputDialog dialog(DialogParent());
  dialog.setWindowTitle(Q(title.empty() ? programTitle_ : title));
  dialog.setLabelText(Q(prompt));
  dialog.setTextValue(Q(defaultText));
  dialog.setOkButtonText("确定");
  dialog.setCancelButtonText("取消");
  // Cancelling gives an empty string, the same answer as accepting an empty text.
  if (dialog.exec() != QDialog::Accepted) return {};
  return S(dialog.textValue());
}

void QtView::Beep() {
  // The chime is created on the first beep, with both file paths resolved then, and is kept for
  // every later beep.
  if (!chime_) chime_ = std::make_unique<Chime>(Q(ProgramFile(kChimeFileName)), Q(ProgramFile(kChimePlayerFileName)));
  qt::Beep(*chime_);
}

// Existence and the executable bit are checked first, each with its own message. The program runs
// in its own folder. startDetached does not wait for it, and it keeps running after this program
// exits. error may be null when the caller wants no message.
bool QtView::StartProgram(const std::string& path, std::string* error) {
  QFileInfo info(Q(path));
  if (!info.exists()) {
    if (error) *error = "找不到文件 " + path;
    return false;
  }
  if (!info.isFile() || !info.isExecutable()) {
    if (error) *error = path + " 不是可以运行的程序";
    return false;
  }
  QProcess process;
  process.setProgram(info.absoluteFilePath());
  process.setWorkingDirectory(info.absolutePath());
  if (!process.startDetached()) {
    if (error) *error = "无法启动 " + path;
    return false;
  }
  return true;
}

namespace {

// The extension a save dialog gives a name typed without one: that of the file type shown
// ("文本文档 (*.txt)" gives "txt"), or the default where the type takes any file.
QString SuffixOfNameFilter(const QString& nameFilter, const QString& fallback) {
  // Only the first "*.ext" counts: "图片 (*.png *.jpg)" gives "png". A filter such as "(*)" does not
  // match and gives the fallback.
  static const QRegularExpression pattern(QStringLiteral(R"(\*\.(\w+))"));
  const QRegularExpressionMatch m = pattern.match(nameFilter);
  return m.hasMatch() ? m.captured(1) : fallback;
}

// Where a save dialog opens: the user's documents folder, else the home folder; never the
// program folder.
QString DocumentsFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Used when the system reports no documents folder, or reports one that does not exist.
  return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

}  // namespace

// A save dialog, or (options.kind) one that opens an existing file or chooses a folder,
// starting in options.fileName when it names a folder.
std::optional<std::string> QtView::SaveFileDialog(const SaveDialogOptions& options) {
  // "文本文档|*.txt|Word文档|*.doc" -> "文本文档 (*.txt);;Word文档 (*.doc)"
  QStringList parts = Q(options.filter).split('|');
  QStringList filters;
  // Entries are taken in pairs of name and pattern; an odd last entry is dropped. "*.*" becomes
  // "*" so files without a dot show too. Patterns joined by ';' become space-separated:
  // "图片|*.png;*.jpg" gives "图片 (*.png *.jpg)".
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString pattern = parts[i + 1] == "*.*" ? QString("*") : parts[i + 1];
    filters << parts[i] + " (" + pattern.replace(';', ' ') + ")";
  }
  QFileDialog dialog(DialogParent(), Q(options.title));
  // Qt's own dialog is used so the button and field labels set below take effect.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  // The kind of a default-built options object is the save dialog; any other kind opens a file or
  // chooses a folder.
  if (options.kind != SaveDialogOptions().kind) {
    const bool folder = options.kind == FileDialogKind::Folder;
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(folder ? QFileDialog::Directory : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::ShowDirsOnly, folder);
    if (!folder) dialog.setNameFilters(filters);
    // For these kinds options.fileName is taken as the starting folder, not a file to select.
    dialog.setDirectory(options.fileName.empty() ? DocumentsFolder() : Q(options.fileName));
    dialog.setLabelText(QFileDialog::Accept, folder ? "选择(&S)" : "打开(&O)");
    dialog.setLabelText(QFileDialog::Reject, "取消");
    dialog.setLabelText(QFileDialog::FileName, folder ? "文件夹(&N):" : "文件名(&N):");
    dialog.setLabelText(QFileDialog::FileType, "文件类型:");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return S(dialog.selectedFiles().first());
  }
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.confirmOverwrite);
  dialog.setNameFilters(filters);
  // A relative name starts in the documents folder; an absolute one is selected where it lies.
  if (!QFileInfo(Q(options.fileName)).isAbsolute()) dialog.setDirectory(DocumentsFolder());
  dialog.selectFile(Q(options.fileName));
  // A name typed without an extension gets that of the file type shown, whichever it is.
  const QString fallback = Q(options.defaultExt);
  dialog.setDefaultSuffix(SuffixOfNameFilter(dialog.selectedNameFilter(), fallback));
  // Switching the file type updates the extension, so typing "notes" with a "*.doc" type shown
  // gives "notes.doc". The connection belongs to the dialog and ends with it.
  connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, fallback](const QString& filter) {
    dialog.setDefaultSuffix(SuffixOfNameFilter(filter, fallback));
  });
  dialog.setLabelText(QFileDialog::Accept, "保存(&S)");
  dialog.setLabelText(QFileDialog::Reject, "取消");
  dialog.setLabelText(QFileDialog::FileName, "文件名(&N):");
  dialog.setLabelText(QFileDialog::FileType, "保存类型:");
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return S(dialog.selectedFiles().first());
}

namespace {
// Empty until SetPrinting is called. Without hooks PrintDialog answers false and PrintSheets
// reports Failed.
PrintingHooks g_printing;
}  // namespace

// The hooks are copied and replace any set before; they serve every view from then on.
void SetPrinting(const PrintingHooks& hooks) { g_printing = hooks; }

bool QtView::PrintDialog(const std::string& documentName) {
  return g_printing.dialog && g_printing.dialog(documentName, DialogParent());
}

// Both print calls parent their dialogs with DialogParent, like the message boxes.
PrintReport QtView::PrintSheets(const PrintJob& job) {
  if (!g_printing.job) return {PrintOutcome::Failed, "", "这个程序不能打印"};
  return g_printing.job(job, DialogParent());
}

}  // namespace common::qt
