// SPDX-License-Identifier: GPL-3.0-or-later
// The chart module (chart_module.h): a chart control drawn with Qt Charts.
//
// The panes of a Chart lie one above the other, each a chart of its own with its legend
// above it, their plots of one width over one date axis, which is labelled under the last.
// Pointing at a day shows the chart's note for it.
#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPen>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <cmath>
#include <type_traits>

#include "common/qt/charts/chart_module.h"
#include "common/qt/data_controls.h"
#include "common/qt/support.h"

namespace common::qt {

namespace {

constexpr double kMarkerSize = 4;  // the dots' size as Qt Charts takes it: their radius
constexpr int kPlotLeft = 6;       // pixels left of the widest label of the vertical axes
constexpr int kPlotTop = 4;        // pixels above a plot (the axis is padded for the dots)
constexpr int kPlotRight = 16;     // pixels right of a plot: room for the last date's label
constexpr int kPlotBelow = 4;      // pixels below the dates
// The share of a value axis's range left empty below its lowest and above its highest label,
// so that a dot on either lies whole inside the plot.
constexpr double kAxisPadding = 0.08;
// How far (pixels) a pointer may be from a day to show its note, at the least.
constexpr double kNoteReach = 10;

QColor RgbOf(Colour c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

QFont Scaled(QFont f, double factor, bool bold = false) {
  f.setPointSizeF(f.pointSizeF() * factor);
  f.setBold(bold);
  return f;
}

// The labelled values of an axis: every multiple of its interval from 0 within its range.
std::vector<double> AxisLabels(const ChartAxis& a) {
  std::vector<double> labels;
  if (a.tickInterval <= 0) return labels;
  for (double v = std::ceil(a.minimum / a.tickInterval) * a.tickInterval; v <= a.maximum + 1e-9; v += a.tickInterval) {
    labels.push_back(v);
  }
  return labels;
}

// The width of the widest label of an axis.
int WidestLabel(const ChartAxis& axis, const QFontMetrics& metrics) {
  int widest = 0;
  for (double v : AxisLabels(axis)) widest = std::max(widest, metrics.horizontalAdvance(QString::number(v, 'f', 0)));
  return widest;
}

QValueAxis* ValueAxis(const ChartAxis& a, const QFont& font) {
  auto* axis = new QValueAxis;
  const double pad = (a.maximum - a.minimum) * kAxisPadding;
  axis->setRange(a.minimum - pad, a.maximum + pad);
  axis->setLabelsFont(font);
  axis->setLabelFormat("%d");
  if (a.tickInterval > 0) {
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(a.tickInterval);
  } else {
    axis->setTickCount(5);
  }
  return axis;
}

QCategoryAxis* DateAxis(const Chart& chart, const QFont& font, bool labelled) {
  auto* x = new QCategoryAxis;
  x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  x->setRange(chart.x.minimum, chart.x.maximum);
  x->setLabelsFont(font);
  for (const ChartTick& t : chart.xTicks) x->append(Q(t.label), t.x);
  // Above the last pane only the grid: the dates are read under the last.
  x->setLabelsVisible(labelled);
  return x;
}

QPen PenOf(const ChartSeries& s) {
  QPen pen(RgbOf(s.colour));
  pen.setWidthF(s.dashed ? 1.5 : 2.0);
  if (s.dashed) pen.setStyle(Qt::DashLine);
  return pen;
}

// A pane's chart. `labelRoom` is the width of the widest label of every pane: a pane with
// narrower labels has that much more margin, so that the plots of all panes line up.
QChart* BuildPane(const Chart& chart, const ChartPane& pane, bool last, const QFont& font, int labelRoom) {
  auto* c = new QChart;
  c->legend()->hide();
  c->setMargins(QMargins(kPlotLeft + labelRoom - WidestLabel(pane.y, QFontMetrics(font)), kPlotTop, kPlotRight,
                         last ? kPlotBelow : 0));
  c->layout()->setContentsMargins(0, 0, 0, 0);
  c->setBackgroundRoundness(0);
  c->setBackgroundVisible(false);
  QCategoryAxis* x = DateAxis(chart, font, last);
  c->addAxis(x, Qt::AlignBottom);
  QValueAxis* y = ValueAxis(pane.y, font);
  c->addAxis(y, Qt::AlignLeft);
  for (const ChartSeries& s : pane.series) {
    for (const ChartPoints& run : s.runs) {
      auto* line = new QLineSeries;
      line->setName(Q(s.name));
      for (const auto& [px, py] : run) line->append(px, py);
      line->setPen(PenOf(s));
      line->setPointsVisible(s.markers);
      line->setMarkerSize(kMarkerSize);
      c->addSeries(line);
      line->attachAxis(x);
      line->attachAxis(y);
    }
  }
  return c;
}

// The picture of a series in its legend: its line, dashed or not, with its dot.
QPixmap Swatch(const ChartSeries& s, qreal ratio) {
  QPixmap pm(QSize(30, 14) * ratio);
  pm.setDevicePixelRatio(ratio);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(PenOf(s));
  p.drawLine(QPointF(1, 7), QPointF(29, 7));
  if (s.markers) {
    p.setBrush(RgbOf(s.colour));
    p.drawEllipse(QPointF(15, 7), kMarkerSize * 0.8, kMarkerSize * 0.8);
  }
  return pm;
}

// What the lines of a pane are, above it, from where its plot begins.
QWidget* Legend(const ChartPane& pane, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 2, 0, 0);
  layout->setSpacing(4);
  for (const ChartSeries& s : pane.series) {
    auto* swatch = new QLabel(row);
    swatch->setPixmap(Swatch(s, row->devicePixelRatioF()));
    layout->addWidget(swatch);
    auto* name = new QLabel(Q(s.name), row);
    name->setTextFormat(Qt::PlainText);
    layout->addWidget(name);
    layout->addSpacing(18);
  }
  layout->addStretch(1);
  return row;
}

// One pane, and the note of the day under the pointer.
class PaneView : public QChartView {
 public:
  PaneView(QChart* chart, const Chart& whole, QWidget* parent)
      : QChartView(chart, parent), notes_(whole.notes), xAxis_(whole.x) {
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setBackgroundBrush(Qt::white);
  }

  // The note nearest to `position` along the date axis, within reach; null when none is.
  const ChartNote* NoteAt(QPointF position) const {
    const QRectF plot = chart()->plotArea();
    if (position.y() < plot.top() - kNoteReach || position.y() > plot.bottom() + kNoteReach) return nullptr;
    const ChartNote* nearest = nullptr;
    double best = Reach();
    for (const ChartNote& n : notes_) {
      const double distance = std::abs(XOf(n) - position.x());
      if (distance <= best) {
        best = distance;
        nearest = &n;
      }
    }
    return nearest;
  }

 private:
  double PerDay() const { return chart()->plotArea().width() / std::max(1e-9, xAxis_.maximum - xAxis_.minimum); }
  double Reach() const { return std::max(kNoteReach, PerDay() / 2); }
  double XOf(const ChartNote& n) const { return chart()->plotArea().left() + (n.x - xAxis_.minimum) * PerDay(); }
  // Where the pointer shows a note: the day's strip of the plot.
  QRect DayRect(const ChartNote& n) const {
    const QRectF plot = chart()->plotArea();
    return QRectF(XOf(n) - Reach(), plot.top() - kNoteReach, 2 * Reach(), plot.height() + 2 * kNoteReach).toRect();
  }

 protected:
  // The note of the day under the pointer, as long as the pointer stays over that day.
  bool viewportEvent(QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return QChartView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    if (const ChartNote* note = NoteAt(help->pos())) {
      QToolTip::showText(help->globalPos(), Q(note->text), viewport(), DayRect(*note));
    } else {
      QToolTip::hideText();
      event->ignore();
    }
    return true;
  }

 private:
  std::vector<ChartNote> notes_;
  ChartAxis xAxis_;
};

// The panes one above the other, each under its legend, their plots of one height: what a
// pane's view holds besides its plot (its dates, room for its labels) is learnt from its
// chart once laid out, and the views are sized again with it.
class PanesBox : public QWidget {
 public:
  explicit PanesBox(QWidget* parent) : QWidget(parent) {}

  void Add(QWidget* legend, QChartView* view, int overheadGuess) {
    rows_.push_back({legend, view, overheadGuess});
    const size_t row = rows_.size() - 1;
    QObject::connect(
        view->chart(), &QChart::plotAreaChanged, this,
        [this, row] {
          // The chart's own size and plot, which agree with each other (the view may have
          // been sized again since the signal).
          Row& r = rows_[row];
          const QRectF plot = r.view->chart()->plotArea();
          if (plot.height() <= 0) return;
          const int overhead = static_cast<int>(std::lround(r.view->chart()->size().height() - plot.height()));
          if (overhead != r.overhead) {
            r.overhead = overhead;
            Place();
          }
          AlignPlots();
        },
        Qt::QueuedConnection);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    Place();
  }

 private:
  struct Row {
    QWidget* legend;
    QChartView* view;
    int overhead;
  };

  void Place() {
    if (rows_.empty()) return;
    int free = height();
    for (const Row& r : rows_) free -= r.legend->sizeHint().height() + r.overhead;
    const int plot = std::max(20, free / static_cast<int>(rows_.size()));
    int y = 0;
    for (const Row& r : rows_) {
      const int legendHeight = r.legend->sizeHint().height();
      r.legend->setGeometry(0, y, width(), legendHeight);
      y += legendHeight;
      r.view->setGeometry(0, y, width(), plot + r.overhead);
      y += plot + r.overhead;
    }
  }

  // The plots begin where the one with the widest labels begins (their labels are measured
  // beforehand, but Qt Charts may lay them out a pixel wider).
  void AlignPlots() {
    qreal left = 0;
    for (const Row& r : rows_) left = std::max(left, r.view->chart()->plotArea().left());
    for (const Row& r : rows_) {
      QChart* chart = r.view->chart();
      const int behind = static_cast<int>(std::lround(left - chart->plotArea().left()));
      if (behind > 0) chart->setMargins(chart->margins() + QMargins(behind, 0, 0, 0));
    }
  }

  std::vector<Row> rows_;
};

}  // namespace

// A chart control: the panes of a Chart, or its empty text while it has none.
class ChartControl : public QWidget, public ChartTarget {
 public:
  ChartControl(const ControlDesign& d, QWidget* parent)
      : QWidget(parent), title_(new QLabel(this)), empty_(new QLabel(this)) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    title_->setContentsMargins(0, 4, 0, 0);
    title_->setAlignment(Qt::AlignCenter);
    title_->setTextFormat(Qt::PlainText);
    layout_->addWidget(title_);
    layout_->addWidget(empty_, 1);
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setWordWrap(true);
    empty_->setFrameShape(QFrame::StyledPanel);
    QPalette grey = empty_->palette();
    grey.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));  // grey like the table's empty text
    empty_->setPalette(grey);
    empty_->setText(Q(d.text));
    title_->hide();
  }

  void ShowChart(const Chart& chart) override {
    chart_ = chart;
    if (plots_) {
      QToolTip::hideText();  // a note shown over the old panes goes with them
      delete plots_;
      plots_ = nullptr;
    }
    if (chart.panes.empty()) {
      empty_->setText(Q(chart.emptyText));
      title_->hide();
      empty_->show();
      return;
    }
    empty_->hide();
    title_->setFont(Scaled(font(), 1.1, true));
    title_->setText(Q(chart.title));
    title_->show();
    plots_ = BuildPlots(chart);
    layout_->addWidget(plots_, 1);
  }
  const Chart& ShownChart() const override { return chart_; }

 private:
  QWidget* BuildPlots(const Chart& chart) {
    auto* plots = new PanesBox(this);
    // The program's font, whose lines are lower than the window's 宋体: labels of a short
    // axis fit.
    const QFont labels = QApplication::font();
    const QFontMetrics metrics(labels);
    int labelRoom = 0;
    for (const ChartPane& p : chart.panes) labelRoom = std::max(labelRoom, WidestLabel(p.y, metrics));
    for (size_t i = 0; i < chart.panes.size(); ++i) {
      const bool last = i + 1 == chart.panes.size();
      QWidget* legend = Legend(chart.panes[i], plots);
      legend->layout()->setContentsMargins(kPlotLeft + labelRoom + 10, 2, 0, 0);  // till the plot is laid out
      auto* view = new PaneView(BuildPane(chart, chart.panes[i], last, labels, labelRoom), chart, plots);
      view->setObjectName(QString("pane_%1").arg(i));
      // The legend begins where the plot does.
      QObject::connect(view->chart(), &QChart::plotAreaChanged, legend, [legend, view](const QRectF& plot) {
        if (plot.width() < view->width() / 2) return;  // a view not yet of its size
        legend->layout()->setContentsMargins(static_cast<int>(plot.left()), 2, 0, 0);
      });
      plots->Add(legend, view, last ? metrics.height() + 2 * kPlotTop : 2 * kPlotTop);
    }
    return plots;
  }

  QVBoxLayout* layout_;
  QLabel* title_;
  QLabel* empty_;
  QWidget* plots_ = nullptr;
  Chart chart_;
};

}  // namespace common::qt

extern "C" Q_DECL_EXPORT QWidget* suite_make_chart_control(const common::ControlDesign& design, QWidget* parent) {
  return new common::qt::ChartControl(design, parent);
}
static_assert(std::is_same_v<decltype(&suite_make_chart_control), common::qt::MakeChartControl>);
