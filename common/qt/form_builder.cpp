#include "common/qt/form_builder.h"

#include <algorithm>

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

#include "common/qt/data_controls.h"
#include "common/qt/sign_box.h"
#include "common/qt/support.h"
#include "common/qt/wrapping_label.h"

namespace common::qt {

std::string ObjectName(const std::string& name, int index) {
  return index >= 0 ? name + "_" + std::to_string(index) : name;
}

namespace {

void ApplyColours(QWidget* w, const ControlDesign& d, bool fill) {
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
  w->setProperty("suiteFore", static_cast<qulonglong>(d.fore));
  w->setProperty("suiteBack", static_cast<qulonglong>(d.back));
}

Qt::Alignment ToAlign(Align a) {
  switch (a) {
    case Align::Centre: return Qt::AlignHCenter | Qt::AlignVCenter;
    case Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

void BuildMenu(QMenu* menu, const MenuDesign& m, BuiltWindow& out) {
  for (const MenuDesign& item : m.items) {
    if (item.separator) {
      QAction* sep = menu->addSeparator();
      if (!item.name.empty()) {
        sep->setObjectName(Q(item.name));
        out.controls[item.name] = sep;
      }
      continue;
    }
    if (!item.items.empty()) {
      QMenu* sub = menu->addMenu(Q(item.caption));
      sub->setObjectName(Q(item.name));
      sub->menuAction()->setObjectName(Q(item.name + "_menu"));
      sub->menuAction()->setEnabled(item.enabled);
      sub->menuAction()->setVisible(item.visible);
      out.controls[item.name] = sub;
      BuildMenu(sub, item, out);
      continue;
    }
    QAction* a = menu->addAction(Q(item.caption));
    a->setObjectName(Q(item.name));
    a->setEnabled(item.enabled);
    a->setVisible(item.visible);
    if (!item.shortcut.empty()) {
      a->setShortcut(QKeySequence(Q(item.shortcut)));
      a->setShortcutContext(Qt::WindowShortcut);
    }
    out.controls[item.name] = a;
  }
}

}  // namespace

void FitAutoSized(QWidget* label) {
  QVariant home = label->property("suiteAutoSizeLeft");
  if (!home.isValid()) {
    label->setProperty("suiteAutoSizeLeft", label->x());
    home = label->x();
  }
  label->adjustSize();
  int left = home.toInt();
  if (QWidget* parent = label->parentWidget()) {
    const int room = parent->width() > 0 ? parent->width() : parent->minimumWidth();
    if (room > 0 && left + label->width() > room) left = std::max(0, room - label->width());
  }
  label->move(left, label->y());
}

BuiltWindow BuildWindow(const FormDesign& design) {
  BuiltWindow out;
  auto* window = new QWidget(nullptr);
  out.window = window;
  window->setObjectName(Q(design.name));
  window->setWindowTitle(Q(design.caption));
  window->setFont(ToQFont(design.font));
  if (!design.icon.empty()) {
    QPixmap icon = LoadPicture(design.icon);
    if (!icon.isNull()) window->setWindowIcon(QIcon(icon));
  }
  {
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, ToQColor(design.back, pal));
    window->setPalette(pal);
  }

  auto* column = new QVBoxLayout(window);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // Menu bar and pop-up menus.
  if (!design.menus.empty()) {
    QMenuBar* bar = nullptr;
    for (const MenuDesign& m : design.menus) {
      if (!m.visible) {
        auto* popup = new QMenu(window);
        popup->setObjectName(Q(m.name));
        popup->setTitle(Q(m.caption));
        out.controls[m.name] = popup;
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
      out.controls[m.name] = menu;
      BuildMenu(menu, m, out);
    }
  }

  // Tool bars above the work area, status bars below it.
  std::vector<const ControlDesign*> statusBars;
  for (const ControlDesign& d : design.controls) {
    if (d.kind == ControlKind::ToolBar) {
      auto* tb = new QToolBar(window);
      tb->setObjectName(Q(d.name));
      tb->setIconSize(QSize(24, 24));
      tb->setToolButtonStyle(Qt::ToolButtonIconOnly);
      tb->setVisible(d.visible);
      std::map<std::string, QActionGroup*> groups;
      auto& actions = out.toolbarActions[d.name];
      for (const ToolButtonDesign& b : d.buttons) {
        QAction* a = nullptr;
        if (b.separator) {
          a = tb->addSeparator();
        } else {
          QPixmap pm = LoadPicture(b.picture);
          a = pm.isNull() ? tb->addAction(Q(b.text.empty() ? b.key : b.text))
                          : tb->addAction(QIcon(pm), Q(b.text.empty() ? b.key : b.text));
          a->setToolTip(Q(b.toolTip));
          if (!b.group.empty()) {
            a->setCheckable(true);
            a->setChecked(b.pressed);
            QActionGroup*& g = groups[b.group];
            if (!g) {
              g = new QActionGroup(tb);
              g->setExclusive(true);
            }
            g->addAction(a);
          }
        }
        a->setObjectName(Q(d.name + "_" + (b.key.empty() ? "sep" + std::to_string(actions.size() + 1) : b.key)));
        a->setProperty("suiteKey", Q(b.key));
        actions.push_back(a);
      }
      out.controls[d.name] = tb;
      column->addWidget(tb);
    } else if (d.kind == ControlKind::StatusBar) {
      statusBars.push_back(&d);
    }
  }

  auto* canvas = new QWidget(window);
  canvas->setObjectName("canvas");
  canvas->setFixedSize(design.width, design.height);
  column->addWidget(canvas);

  std::map<std::string, QWidget*> containers;
  std::map<std::string, QButtonGroup*> optionGroups;
  std::vector<std::pair<int, QWidget*>> tabOrder;

  for (const ControlDesign& d : design.controls) {
    if (d.kind == ControlKind::ToolBar || d.kind == ControlKind::StatusBar) continue;
    std::string objName = ObjectName(d.name, d.index);
    if (d.kind == ControlKind::Timer) {
      auto* t = new QTimer(window);
      t->setObjectName(Q(objName));
      out.timers[d.name] = t;
      out.controls[objName] = t;
      continue;
    }
    QWidget* parent = canvas;
    if (!d.parent.empty() && containers.count(d.parent)) parent = containers[d.parent];
    QWidget* w = nullptr;
    switch (d.kind) {
      case ControlKind::Label: {
        // A word-wrapped caption keeps every text readable (wrapping_label.h).
        QLabel* l = d.wordWrap ? new WrappingLabel(Q(d.text), parent) : new QLabel(Q(d.text), parent);
        l->setWordWrap(d.wordWrap);
        l->setAlignment(d.wordWrap ? (ToAlign(d.align) & Qt::AlignHorizontal_Mask) | Qt::AlignTop : ToAlign(d.align));
        l->setTextFormat(Qt::PlainText);
        ApplyColours(l, d, !d.transparent);
        w = l;
        break;
      }
      case ControlKind::TextBox: {
        // Operator boxes draw their signs heavy enough for a child to see (sign_box.h).
        QLineEdit* e = d.heavySigns ? new SignBox(Q(d.text), parent) : new QLineEdit(Q(d.text), parent);
        if (d.maxLength > 0 && !d.maxLengthInBytes) e->setMaxLength(d.maxLength);
        e->setReadOnly(d.readOnly);
        e->setAlignment(ToAlign(d.align));
        ApplyColours(e, d, false);
        w = e;
        break;
      }
      case ControlKind::MultiLineText: {
        auto* e = new QPlainTextEdit(Q(d.text), parent);
        e->setReadOnly(d.readOnly);
        e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        e->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        ApplyColours(e, d, false);
        w = e;
        break;
      }
      case ControlKind::Button: {
        auto* b = new QPushButton(Q(d.text), parent);
        b->setAutoDefault(false);
        ApplyColours(b, d, d.back != kSysButtonFace);
        w = b;
        break;
      }
      case ControlKind::CheckBox: {
        auto* b = new QCheckBox(Q(d.text), parent);
        b->setChecked(d.value != 0);
        ApplyColours(b, d, false);
        w = b;
        break;
      }
      case ControlKind::OptionButton: {
        auto* b = new QRadioButton(Q(d.text), parent);
        b->setAutoExclusive(false);
        std::string group = d.group.empty() ? (d.parent.empty() ? "#window" : d.parent) : d.group;
        QButtonGroup*& g = optionGroups[group];
        if (!g) {
          g = new QButtonGroup(window);
          g->setExclusive(true);
        }
        g->addButton(b);
        b->setChecked(d.value != 0);
        ApplyColours(b, d, false);
        w = b;
        break;
      }
      case ControlKind::Frame: {
        auto* g = new QGroupBox(Q(d.text), parent);
        ApplyColours(g, d, false);
        containers[d.name] = g;
        w = g;
        break;
      }
      case ControlKind::Panel: {
        auto* f = new QFrame(parent);
        f->setFrameShape(d.borderStyle ? QFrame::Box : QFrame::NoFrame);
        ApplyColours(f, d, true);
        containers[d.name] = f;
        w = f;
        break;
      }
      case ControlKind::Picture: {
        auto* l = new QLabel(parent);
        l->setScaledContents(true);
        l->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        w = l;
        break;
      }
      case ControlKind::ClickArea: {
        auto* a = new QWidget(parent);
        a->setAttribute(Qt::WA_NoSystemBackground);
        w = a;
        break;
      }
      case ControlKind::ProgressBar: {
        auto* p = new QProgressBar(parent);
        p->setRange(d.minimum, d.maximum);
        p->setValue(d.value);
        p->setTextVisible(false);
        w = p;
        break;
      }
      case ControlKind::Line: {
        auto* f = new QFrame(parent);
        f->setFrameShape(QFrame::HLine);
        f->setFrameShadow(QFrame::Sunken);
        w = f;
        break;
      }
      default:
        w = BuildDataControl(d, parent);
        if (!w) w = new QWidget(parent);
        break;
    }
    w->setObjectName(Q(objName));
    w->setGeometry(d.rect.left, d.rect.top, d.rect.width, d.rect.height);
    if (!d.font.name.empty()) {
      w->setFont(ToQFont(d.font));
      w->setProperty("suiteFontName", Q(d.font.name));
    }
    if (!d.toolTip.empty()) w->setToolTip(Q(d.toolTip));
    w->setEnabled(d.enabled);
    w->setVisible(d.visible);
    if (d.handCursor) w->setCursor(Qt::PointingHandCursor);
    w->setProperty("suiteMaxLength", d.maxLength);
    w->setProperty("suiteMaxBytes", d.maxLengthInBytes);
    w->setProperty("suiteBorder", d.borderStyle);
    if (d.borderStyle && d.kind == ControlKind::Label) {
      static_cast<QLabel*>(w)->setFrameShape(QFrame::Box);
    }
    if (d.kind == ControlKind::Picture && d.borderStyle) static_cast<QLabel*>(w)->setFrameShape(QFrame::Box);
    if (d.autoSize && d.kind == ControlKind::Label) {
      w->setProperty("suiteAutoSize", true);
      FitAutoSized(w);
    }
    // The declared picture, as SetPicture would show it (a missing file shows none).
    w->setProperty("suitePicture", Q(d.picture));
    if (!d.picture.empty()) {
      QPixmap pm = LoadPicture(d.picture);
      if (!pm.isNull()) {
        if (auto* l = qobject_cast<QLabel*>(w)) {
          l->setPixmap(pm);
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
          b->setIcon(QIcon(pm));
          b->setIconSize(b->size() - QSize(6, 6));
        }
      }
    }
    out.controls[objName] = w;
    if (d.tabIndex >= 0) tabOrder.emplace_back(d.tabIndex, w);
  }
  std::stable_sort(tabOrder.begin(), tabOrder.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 1; i < tabOrder.size(); ++i) QWidget::setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);

  for (const ControlDesign* d : statusBars) {
    auto* bar = new QFrame(window);
    bar->setObjectName(Q(d->name));
    bar->setFrameShape(QFrame::NoFrame);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    auto& panels = out.statusPanels[d->name];
    auto& keys = out.statusKeys[d->name];
    for (const PanelDesign& p : d->panels) {
      auto* l = new QLabel(Q(p.text), bar);
      l->setObjectName(Q(d->name + "_" + p.key));
      l->setToolTip(Q(p.toolTip));
      l->setFrameShape(QFrame::Panel);
      l->setFrameShadow(p.bevel == Bevel::Inset ? QFrame::Sunken : QFrame::Raised);
      l->setMinimumHeight(20);
      l->setContentsMargins(4, 0, 4, 0);
      if (p.width > 0) {
        l->setFixedWidth(p.width);
        row->addWidget(l);
      } else {
        row->addWidget(l, 1);
      }
      panels.push_back(l);
      keys.push_back(p.key);
    }
    out.controls[d->name] = bar;
    column->addWidget(bar);
  }

  window->adjustSize();
  Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
  if (design.frame == FrameStyle::Dialog) flags = Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
  if (design.frame == FrameStyle::None) flags = Qt::Window | Qt::FramelessWindowHint;
  if (design.controlBox) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (design.minimizeButton && design.frame != FrameStyle::Dialog) flags |= Qt::WindowMinimizeButtonHint;
  if (design.maximizeButton) flags |= Qt::WindowMaximizeButtonHint;
  if (!design.showInTaskbar) flags |= Qt::Tool;
  if (design.stayOnTop) flags |= Qt::WindowStaysOnTopHint;
  window->setWindowFlags(flags);
  if (design.frame != FrameStyle::Sizable) column->setSizeConstraint(QLayout::SetFixedSize);
  return out;
}

}  // namespace common::qt
