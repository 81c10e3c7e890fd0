// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/qt/data_controls.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QHelpEvent>
#include <QLibrary>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>
#include <QToolTip>

#include "common/paths.h"
#include "common/qt/charts/chart_module.h"
#include "common/qt/qt_view.h"
#include "common/qt/support.h"

namespace common::qt {

namespace {

// The chart module: where it is, and what it made of it once it was asked for.
struct ChartModule {
  // Empty means history_chart.so in the program folder, as ChartMaker resolves it at the first
  // load.
  std::string path;
  // Set before the load is tried, so a module that fails to load is not tried again: make stays
  // null and every later chart control gets the placeholder.
  bool tried = false;
  MakeChartControl make = nullptr;
};

// One record for the whole program, made at the first call. SetChartModule replaces it whole,
// which also clears tried and make.
ChartModule& TheChartModule() {
  static ChartModule module;
  return module;
}

// Loads the module at the first call; null when it cannot be loaded. The library is never
// unloaded: the controls it made may live until the program ends.
MakeChartControl ChartMaker() {
  ChartModule& m = TheChartModule();
  if (!m.tried) {
    m.tried = true;
    // resolve loads the library as needed; a missing file or a missing symbol gives null, and that
    // null is what is kept.
    QLibrary library(Q(m.path.empty() ? ProgramFile(kChartModuleFileName) : m.path));
    m.make = reinterpret_cast<MakeChartControl>(library.resolve(kMakeChartControlSymbol));
  }
  return m.make;
}

// Any value other than Centre and Right gets left alignment; every choice is centred vertically.
Qt::Alignment CellAlign(Align a) {
  switch (a) {
    case Align::Centre: return Qt::AlignCenter;
    case Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

// The rows of a table control as the view reads them; nothing is copied into items, so a
// table of ten thousand rows fills at once.
class RowsModel : public QAbstractTableModel {
 public:
  // The columns are fixed for the model's life; only SetRows changes the rows.
  RowsModel(std::vector<ColumnDesign> columns, QObject* parent)
      : QAbstractTableModel(parent), columns_(std::move(columns)) {}

  void SetRows(TableRows rows) {
    // The reset makes the view drop its indexes and selection before the rows change, so it never
    // reads a row that is gone. SetTableRows then puts the focus row back.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
  }
  const TableRows& Rows() const { return rows_; }

  // A flat table: any valid parent has no children.
  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
  }
  // Alignment comes from the cell's column. A row may be shorter than the columns: in a 3-column
  // table, a row of 2 strings shows column 2 blank. Strings past the last column are never asked
  // for.
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(CellAlign(columns_[index.column()].align));
    if (role != Qt::DisplayRole) return {};
    const auto& row = rows_[index.row()];
    const size_t column = static_cast<size_t>(index.column());
    return column < row.size() ? Q(row[column]) : QString();
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    // Only horizontal headers exist; a section outside the columns gives an empty value.
    if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(columns_.size())) return {};
    if (role == Qt::DisplayRole) return Q(columns_[section].title);
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(CellAlign(columns_[section].align));
    return {};
  }

 private:
  std::vector<ColumnDesign> columns_;
  TableRows rows_;
};

// A read-only table of whole rows, in the focus chain like any other control: Tab and
// Shift+Tab (and Ctrl+Tab, Ctrl+Shift+Tab) go on to the next control instead of from cell
// to cell; the arrow keys move from row to row. The row with the focus is always the
// selected one, so that the focus shows.
class RowsTable : public QTableView {
 public:
  explicit RowsTable(QWidget* parent) : QTableView(parent) { setTabKeyNavigation(false); }

  // Selects the current row (the first when there is none) while the table has the focus.
  void ShowFocusRow() {
    // Does nothing when a row is already selected, so it never overrides the user's choice. After
    // a reset the current index is invalid, so row 0 is selected.
    if (!hasFocus() || !model() || model()->rowCount() == 0 || selectionModel()->hasSelection()) return;
    selectRow(currentIndex().isValid() ? currentIndex().row() : 0);
  }

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QTableView::focusInEvent(event);
    // On a mouse click the press selects the row under the pointer, so only other focus reasons
    // select here.
    if (event->reason() != Qt::MouseFocusReason) ShowFocusRow();
  }
  void keyPressEvent(QKeyEvent* event) override {
    const bool control = event->modifiers() & Qt::ControlModifier;
    // Ctrl+Shift+Tab may arrive as Backtab or as Tab with Shift; both go backwards.
    if (control && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
      const bool back = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
      focusNextPrevChild(!back);  // with Tab in the table off, the window's focus chain
      return;
    }
    QTableView::keyPressEvent(event);
  }
};

// The model is the table's child and goes with it. Rows are empty until SetTableRows, and each row
// is the font height plus 6 pixels tall.
QWidget* BuildTable(const ControlDesign& d, QWidget* parent) {
  auto* table = new RowsTable(parent);
  auto* model = new RowsModel(d.columns, table);
  table->setModel(model);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setAlternatingRowColors(true);
  table->setWordWrap(false);
  table->verticalHeader()->setVisible(false);
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
  table->horizontalHeader()->setStretchLastSection(true);
  table->horizontalHeader()->setHighlightSections(false);
  for (size_t i = 0; i < d.columns.size(); ++i) table->setColumnWidth(static_cast<int>(i), d.columns[i].width);
  return table;
}

QWidget* BuildList(const ControlDesign& d, QWidget* parent) {
  auto* list = new QComboBox(parent);
  list->setMaxVisibleItems(20);
  for (const std::string& item : d.items) list->addItem(Q(item));
  // With no items there is no current item; otherwise the design's value picks the starting item.
  list->setCurrentIndex(d.items.empty() ? -1 : d.value);
  return list;
}

// A chart control without the chart module: a line saying so where the chart would be (or
// the chart's empty text), and the chart kept for whoever asks.
class ChartPlaceholder : public QLabel, public ChartTarget {
 public:
  // Shows the missing-module line from the start, until a chart is given.
  explicit ChartPlaceholder(QWidget* parent) : QLabel(kNoChartModuleText, parent) {
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setFrameShape(QFrame::StyledPanel);
  }
  // Keeps the chart so GetChart returns what was set. A chart without panes shows its own empty
  // text, as a drawn chart would.
  void ShowChart(const Chart& chart) override {
    chart_ = chart;
    setText(chart.panes.empty() ? Q(chart.emptyText) : QString(kNoChartModuleText));
  }
  const Chart& ShownChart() const override { return chart_; }

 private:
  Chart chart_;
};

// Coloured cells in rows and columns under their headings, each cell as wide as the room
// allows. A click or an arrow key selects a cell (framed thick) and raises Click; pointing at
// one shows its tooltip.
class CellGridWidget : public QWidget {
 public:
  explicit CellGridWidget(QWidget* parent) : QWidget(parent) {
    // Strong focus lets Tab and a click give the grid the focus that the arrow keys need.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
  }

  void SetGrid(const CellGrid& grid) {
    grid_ = grid;
    // The selection survives only if the same index can still be selected in the new grid.
    if (!Selectable(selected_)) selected_ = -1;
    update();
  }
  const CellGrid& Grid() const { return grid_; }
  int Selected() const { return selected_; }
  // Select never raises chosen; only Choose does. An index that cannot be selected clears the
  // selection.
  void Select(int index) {
    selected_ = Selectable(index) ? index : -1;
    update();
  }
  // Set by ConnectDataControl and called when a key chooses a cell.
  std::function<void()> chosen;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    // Zero columns draws only the background; it also keeps LayoutNow from dividing by zero.
    if (grid_.columns <= 0) return;
    const Layout l = LayoutNow();
    p.setPen(palette().windowText().color());
    // Headings past the column count are not drawn.
    for (size_t i = 0; i < grid_.columnHeadings.size() && static_cast<int>(i) < grid_.columns; ++i) {
      p.drawText(QRectF(l.left + l.cell.width() * i, 0, l.cell.width(), l.top), Qt::AlignCenter,
                 Q(grid_.columnHeadings[i]));
    }
    for (size_t i = 0; i < grid_.rowHeadings.size(); ++i) {
      // Row headings end 4 pixels before the first column.
      p.drawText(QRectF(0, l.top + l.cell.height() * i, l.left - 4, l.cell.height()), Qt::AlignRight | Qt::AlignVCenter,
                 Q(grid_.rowHeadings[i]));
    }
    // The corner text shows only when there are both column and row headings.
    if (l.left > 0 && l.top > 0) p.drawText(QRectF(0, 0, l.left, l.top), Qt::AlignCenter, Q(grid_.corner));
    for (size_t i = 0; i < grid_.cells.size(); ++i) PaintCell(p, l, static_cast<int>(i));
  }
  // The press selects; the release raises Click, as on any control (QtView::MouseReleased).
  void mousePressEvent(QMouseEvent* event) override {
    const int index = CellAt(event->position());
    if (Selectable(index)) Select(index);
    QWidget::mousePressEvent(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    // Up and Down move a whole row: with 5 columns, Up from cell 12 goes to cell 7.
    const int step = event->key() == Qt::Key_Left    ? -1
                     : event->key() == Qt::Key_Right ? 1
                     : event->key() == Qt::Key_Up    ? -grid_.columns
                     : event->key() == Qt::Key_Down  ? grid_.columns
                                                     : 0;
    if (step == 0 || grid_.columns <= 0) return QWidget::keyPressEvent(event);
    const int count = static_cast<int>(grid_.cells.size());
    if (selected_ < 0) {  // the first key selects the first cell that can be
      for (int i = 0; i < count; ++i) {
        if (Selectable(i)) return Choose(i);
      }
      return;
    }
    // Over empty places (a cell that is no fact) the key goes on in its direction, within
    // the row for left and right.
    const int row = selected_ / grid_.columns;
    // Example with 4 columns, cell 5 selected (row 1): Right tries 6, then 7, and stops at 8
    // because 8 is in row 2. Down skips a cell that cannot be selected, going from 5 past 9 to 13.
    // Reaching either end leaves the selection unchanged.
    for (int i = selected_ + step; i >= 0 && i < count; i += step) {
      if ((step == 1 || step == -1) && i / grid_.columns != row) return;
      if (Selectable(i)) return Choose(i);
    }
  }
  bool event(QEvent* event) override {
    if (event->type() == QEvent::ToolTip) {
      auto* help = static_cast<QHelpEvent*>(event);
      const int index = CellAt(help->pos());
      // A point outside every cell, or a cell without a tooltip, hides any tooltip. Either way the
      // event counts as handled.
      if (index >= 0 && !grid_.cells[static_cast<size_t>(index)].toolTip.empty()) {
        QToolTip::showText(help->globalPos(), Q(grid_.cells[static_cast<size_t>(index)].toolTip), this);
      } else {
        QToolTip::hideText();
        event->ignore();
      }
      return true;
    }
    return QWidget::event(event);
  }

 private:
  struct Layout {
    double left = 0, top = 0;
    QSizeF cell;
  };
  Layout LayoutNow() const {
    Layout l;
    const QFontMetrics m = fontMetrics();
    // The heading band is one text line plus 6 pixels. Row headings take the widest of them and
    // the corner text, plus 10 pixels.
    l.top = grid_.columnHeadings.empty() ? 0 : m.height() + 6;
    if (!grid_.rowHeadings.empty()) {
      int widest = m.horizontalAdvance(Q(grid_.corner));
      for (const std::string& h : grid_.rowHeadings) widest = std::max(widest, m.horizontalAdvance(Q(h)));
      l.left = widest + 10;
    }
    const int rows = std::max(1, grid_.Rows());
    // The cells share the room left, less one pixel so the last frame lines stay inside the
    // widget. For example, a width of 410 with left 10 and 4 columns gives (410 − 10 − 1) / 4 =
    // 99.75 per cell. At least one row is assumed, so an empty grid does not divide by zero.
    l.cell = QSizeF((width() - l.left - 1) / grid_.columns, (height() - l.top - 1) / rows);
    return l;
  }
  QRectF CellRect(const Layout& l, int index) const {
    // Cells run row by row: with 4 columns, index 6 is column 2 of row 1.
    return QRectF(l.left + l.cell.width() * (index % grid_.columns), l.top + l.cell.height() * (index / grid_.columns),
                  l.cell.width(), l.cell.height());
  }
  int CellAt(const QPointF& at) const {
    if (grid_.columns <= 0) return -1;
    const Layout l = LayoutNow();
    // The inverse of CellRect. With left 10 and width 99.75, x = 250 gives (250 − 10) / 99.75 ≈
    // 2.4, which is column 2. Points in the heading bands or right of the last column give −1, and
    // so do places past the last cell.
    const double x = (at.x() - l.left) / l.cell.width(), y = (at.y() - l.top) / l.cell.height();
    if (x < 0 || y < 0 || x >= grid_.columns) return -1;
    const int index = static_cast<int>(y) * grid_.columns + static_cast<int>(x);
    return index < static_cast<int>(grid_.cells.size()) ? index : -1;
  }
  void PaintCell(QPainter& p, const Layout& l, int index) {
    const GridCellLook& c = grid_.cells[static_cast<size_t>(index)];
    const QRectF r = CellRect(l, index);
    // A cell that cannot be selected and has no text is an empty place and stays blank.
    if (!c.selectable && c.text.empty()) return;
    p.fillRect(r, ToQColor(c.back, palette()));
    p.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 1));
    p.drawRect(r);
    p.setPen(ToQColor(c.fore, palette()));
    p.drawText(r, Qt::AlignCenter, Q(c.text));
    if (index == selected_) {
      p.setPen(QPen(hasFocus() ? palette().highlight().color() : QColor(0x40, 0x40, 0x40), 3));
      // The 3-pixel frame is inset by half its width so it stays inside the cell. It is the
      // highlight colour with focus and dark grey without.
      p.drawRect(r.adjusted(1.5, 1.5, -1.5, -1.5));
    }
  }
  bool Selectable(int index) const {
    return index >= 0 && index < static_cast<int>(grid_.cells.size()) &&
           grid_.cells[static_cast<size_t>(index)].selectable;
  }
  void Choose(int index) {
    Select(index);
    if (chosen) chosen();
  }

  CellGrid grid_;
  int selected_ = -1;
};

// Starts empty until SetCellGrid. Its design is not read.
QWidget* BuildCellGrid(QWidget* parent) { return new CellGridWidget(parent); }

RowsModel* ModelOf(QObject* o) {
  auto* table = qobject_cast<QTableView*>(o);
  // Null for anything that is not a table, or whose model is not a RowsModel.
  return table ? dynamic_cast<RowsModel*>(table->model()) : nullptr;
}

}  // namespace

// A fresh record: the next chart control loads from the new path.
void SetChartModule(const std::string& path) { TheChartModule() = ChartModule{path}; }

QWidget* BuildDataControl(const ControlDesign& design, QWidget* parent) {
  switch (design.kind) {
    case ControlKind::DropDownList: return BuildList(design, parent);
    case ControlKind::Table: return BuildTable(design, parent);
    case ControlKind::CellGrid: return BuildCellGrid(parent);
    case ControlKind::Chart: {
      const MakeChartControl make = ChartMaker();
      // Either way the widget is a ChartTarget, so SetChart and GetChart work on both.
      return make ? make(design, parent) : new ChartPlaceholder(parent);
    }
    default: return nullptr;
  }
}

bool ConnectDataControl(QObject* object, const std::function<void()>& chosen) {
  // Grids are checked first. Their chosen is called from Choose, on a key; a click raises Click on
  // release instead.
  if (auto* grid = dynamic_cast<CellGridWidget*>(object)) {
    grid->chosen = chosen;
    return true;
  }
  auto* list = qobject_cast<QComboBox*>(object);
  if (!list) return false;
  // activated comes only from the user's choice, not from setCurrentIndex, so setting the list in
  // code raises nothing. Tables return false.
  QObject::connect(list, &QComboBox::activated, list, [chosen](int) { chosen(); });
  return true;
}

// ---- QtView's operations on these controls ----

void QtView::SetListItems(const Ctl& c, const std::vector<std::string>& items) {
  auto* list = qobject_cast<QComboBox*>(Obj(c));
  if (!list) return;
  // Signals are blocked while the list is refilled, so listeners see no passing index changes. A
  // non-empty list then starts at its first item.
  QSignalBlocker block(list);
  list->clear();
  for (const std::string& item : items) list->addItem(Q(item));
  list->setCurrentIndex(items.empty() ? -1 : 0);
}

std::vector<std::string> QtView::ListItems(const Ctl& c) const {
  std::vector<std::string> out;
  if (auto* list = qobject_cast<QComboBox*>(Obj(c))) {
    for (int i = 0; i < list->count(); ++i) out.push_back(S(list->itemText(i)));
  }
  return out;
}

void QtView::SetListIndex(const Ctl& c, int index) {
  // Tried in order: cell grid, table, then drop-down list. For a table, an index outside the rows
  // clears the selection.
  if (auto* grid = dynamic_cast<CellGridWidget*>(Obj(c))) return grid->Select(index);
  if (auto* table = qobject_cast<QTableView*>(Obj(c))) {
    const bool row = table->model() && index >= 0 && index < table->model()->rowCount();
    if (row) table->selectRow(index);
    if (!row) table->clearSelection();
    return;
  }
  auto* list = qobject_cast<QComboBox*>(Obj(c));
  if (!list) return;
  QSignalBlocker block(list);
  // An index out of range leaves the list with no current item.
  list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

int QtView::ListIndex(const Ctl& c) const {
  if (auto* grid = dynamic_cast<CellGridWidget*>(Obj(c))) return grid->Selected();
  if (auto* table = qobject_cast<QTableView*>(Obj(c))) {
    // Single selection means there is at most one selected row; with none, the result is −1.
    const QModelIndexList rows = table->selectionModel() ? table->selectionModel()->selectedRows() : QModelIndexList{};
    return rows.isEmpty() ? -1 : rows.front().row();
  }
  auto* list = qobject_cast<QComboBox*>(Obj(c));
  return list ? list->currentIndex() : -1;
}

void QtView::SetTableRows(const Ctl& c, TableRows rows) {
  RowsModel* model = ModelOf(Obj(c));
  if (!model) return;
  model->SetRows(std::move(rows));
  // The reset cleared the selection, so the focus row is put back while the table has the focus.
  if (auto* table = dynamic_cast<RowsTable*>(Obj(c))) table->ShowFocusRow();
}

TableRows QtView::GetTableRows(const Ctl& c) const {
  RowsModel* model = ModelOf(Obj(c));
  // Returns a copy of the model's rows; a control that is not a table gives none.
  return model ? model->Rows() : TableRows{};
}

void QtView::SetChart(const Ctl& c, const Chart& chart) {
  // Anything that is not a chart control is ignored.
  if (auto* target = dynamic_cast<ChartTarget*>(Obj(c))) target->ShowChart(chart);
}

Chart QtView::GetChart(const Ctl& c) const {
  auto* target = dynamic_cast<ChartTarget*>(Obj(c));
  // A control that is not a chart gives an empty chart.
  return target ? target->ShownChart() : Chart{};
}

void QtView::SetCellGrid(const Ctl& c, const CellGrid& grid) {
  if (auto* widget = dynamic_cast<CellGridWidget*>(Obj(c))) widget->SetGrid(grid);
}

CellGrid QtView::GetCellGrid(const Ctl& c) const {
  auto* widget = dynamic_cast<CellGridWidget*>(Obj(c));
  return widget ? widget->Grid() : CellGrid{};
}

}  // namespace common::qt
