// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/qt/data_controls.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLibrary>
#include <QTableView>

#include "common/paths.h"
#include "common/qt/charts/chart_module.h"
#include "common/qt/qt_view.h"
#include "common/qt/support.h"

namespace common::qt {

namespace {

// The chart module: where it is, and what it made of it once it was asked for.
struct ChartModule {
  std::string path;
  bool tried = false;
  MakeChartControl make = nullptr;
};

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
    QLibrary library(Q(m.path.empty() ? ProgramFile(kChartModuleFileName) : m.path));
    m.make = reinterpret_cast<MakeChartControl>(library.resolve(kMakeChartControlSymbol));
  }
  return m.make;
}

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
  RowsModel(std::vector<ColumnDesign> columns, QObject* parent)
      : QAbstractTableModel(parent), columns_(std::move(columns)) {}

  void SetRows(TableRows rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
  }
  const TableRows& Rows() const { return rows_; }

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(CellAlign(columns_[index.column()].align));
    if (role != Qt::DisplayRole) return {};
    const auto& row = rows_[index.row()];
    const size_t column = static_cast<size_t>(index.column());
    return column < row.size() ? Q(row[column]) : QString();
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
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
    if (!hasFocus() || !model() || model()->rowCount() == 0 || selectionModel()->hasSelection()) return;
    selectRow(currentIndex().isValid() ? currentIndex().row() : 0);
  }

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QTableView::focusInEvent(event);
    if (event->reason() != Qt::MouseFocusReason) ShowFocusRow();
  }
  void keyPressEvent(QKeyEvent* event) override {
    const bool control = event->modifiers() & Qt::ControlModifier;
    if (control && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
      const bool back = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
      focusNextPrevChild(!back);  // with Tab in the table off, the window's focus chain
      return;
    }
    QTableView::keyPressEvent(event);
  }
};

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
  list->setCurrentIndex(d.items.empty() ? -1 : d.value);
  return list;
}

// A chart control without the chart module: a line saying so where the chart would be (or
// the chart's empty text), and the chart kept for whoever asks.
class ChartPlaceholder : public QLabel, public ChartTarget {
 public:
  explicit ChartPlaceholder(QWidget* parent) : QLabel(kNoChartModuleText, parent) {
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setFrameShape(QFrame::StyledPanel);
  }
  void ShowChart(const Chart& chart) override {
    chart_ = chart;
    setText(chart.panes.empty() ? Q(chart.emptyText) : QString(kNoChartModuleText));
  }
  const Chart& ShownChart() const override { return chart_; }

 private:
  Chart chart_;
};

RowsModel* ModelOf(QObject* o) {
  auto* table = qobject_cast<QTableView*>(o);
  return table ? dynamic_cast<RowsModel*>(table->model()) : nullptr;
}

}  // namespace

void SetChartModule(const std::string& path) { TheChartModule() = ChartModule{path}; }

QWidget* BuildDataControl(const ControlDesign& design, QWidget* parent) {
  switch (design.kind) {
    case ControlKind::DropDownList: return BuildList(design, parent);
    case ControlKind::Table: return BuildTable(design, parent);
    case ControlKind::Chart: {
      const MakeChartControl make = ChartMaker();
      return make ? make(design, parent) : new ChartPlaceholder(parent);
    }
    default: return nullptr;
  }
}

bool ConnectDataControl(QObject* object, const std::function<void()>& chosen) {
  auto* list = qobject_cast<QComboBox*>(object);
  if (!list) return false;
  QObject::connect(list, &QComboBox::activated, list, [chosen](int) { chosen(); });
  return true;
}

// ---- QtView's operations on these controls ----

void QtView::SetListItems(const Ctl& c, const std::vector<std::string>& items) {
  auto* list = qobject_cast<QComboBox*>(Obj(c));
  if (!list) return;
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
  auto* list = qobject_cast<QComboBox*>(Obj(c));
  if (!list) return;
  QSignalBlocker block(list);
  list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

int QtView::ListIndex(const Ctl& c) const {
  auto* list = qobject_cast<QComboBox*>(Obj(c));
  return list ? list->currentIndex() : -1;
}

void QtView::SetTableRows(const Ctl& c, TableRows rows) {
  RowsModel* model = ModelOf(Obj(c));
  if (!model) return;
  model->SetRows(std::move(rows));
  if (auto* table = dynamic_cast<RowsTable*>(Obj(c))) table->ShowFocusRow();
}

TableRows QtView::GetTableRows(const Ctl& c) const {
  RowsModel* model = ModelOf(Obj(c));
  return model ? model->Rows() : TableRows{};
}

void QtView::SetChart(const Ctl& c, const Chart& chart) {
  if (auto* target = dynamic_cast<ChartTarget*>(Obj(c))) target->ShowChart(chart);
}

Chart QtView::GetChart(const Ctl& c) const {
  auto* target = dynamic_cast<ChartTarget*>(Obj(c));
  return target ? target->ShownChart() : Chart{};
}

}  // namespace common::qt
