// The chart module (chart_module.h): a chart control drawn with Qt Charts.
#include "common/qt/charts/chart_module.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>
#include <QVBoxLayout>

#include <type_traits>

#include "common/qt/data_controls.h"
#include "common/qt/support.h"

namespace common::qt {

namespace {

QColor RgbOf(Colour c) { return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF)); }

QFont ScaledFont(double factor, bool bold = false) {
  QFont f = QApplication::font();
  f.setPointSizeF(f.pointSizeF() * factor);
  f.setBold(bold);
  return f;
}

QValueAxis* ValueAxis(const ChartAxis& a) {
  auto* axis = new QValueAxis;
  axis->setRange(a.minimum, a.maximum);
  axis->setTitleText(Q(a.title));
  axis->setTitleFont(ScaledFont(1.0));
  axis->setLabelsFont(ScaledFont(1.0));
  axis->setLabelFormat("%d");
  if (a.tickInterval > 0) {
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(a.tickInterval);
  } else {
    axis->setTickCount(6);
  }
  return axis;
}

// A chart control: the lines of a Chart, or its empty text while it has none.
class ChartControl : public QWidget, public ChartTarget {
 public:
  ChartControl(const ControlDesign& d, QWidget* parent) : QWidget(parent), view_(new QChartView(this)), empty_(new QLabel(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    layout->addWidget(empty_);
    view_->setRenderHint(QPainter::Antialiasing);
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setWordWrap(true);
    empty_->setFrameShape(QFrame::StyledPanel);
    empty_->setAutoFillBackground(true);
    QPalette pal = empty_->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));   // grey like the table's empty text
    empty_->setPalette(pal);
    empty_->setText(Q(d.text));
    view_->hide();
  }

  void ShowChart(const Chart& chart) override {
    chart_ = chart;
    if (chart.series.empty()) {
      empty_->setText(Q(chart.emptyText));
      view_->hide();
      empty_->show();
      return;
    }
    view_->setChart(Build(chart));   // the view owns the chart and drops the old one
    empty_->hide();
    view_->show();
  }
  const Chart& ShownChart() const override { return chart_; }

 private:
  static QChart* Build(const Chart& chart) {
    auto* c = new QChart;
    c->setTitle(Q(chart.title));
    c->setTitleFont(ScaledFont(1.1, true));
    c->legend()->setAlignment(Qt::AlignBottom);
    c->legend()->setFont(ScaledFont(1.0));
    c->setMargins(QMargins(4, 4, 4, 4));
    c->setBackgroundRoundness(0);

    auto* x = new QCategoryAxis;
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    x->setRange(chart.x.minimum, chart.x.maximum);
    x->setTitleText(Q(chart.x.title));
    x->setTitleFont(ScaledFont(1.0));
    x->setLabelsFont(ScaledFont(1.0));
    for (const ChartTick& t : chart.xTicks) x->append(Q(t.label), t.x);
    c->addAxis(x, Qt::AlignBottom);
    QValueAxis* left = ValueAxis(chart.left);
    c->addAxis(left, Qt::AlignLeft);
    QValueAxis* right = nullptr;
    if (!chart.right.title.empty()) {
      right = ValueAxis(chart.right);
      right->setGridLineVisible(false);   // the grid follows the left axis only
      c->addAxis(right, Qt::AlignRight);
    }
    for (const ChartSeries& s : chart.series) {
      auto* line = new QLineSeries;
      line->setName(Q(s.name));
      for (const auto& [px, py] : s.points) line->append(px, py);
      QPen pen(RgbOf(s.colour));
      pen.setWidthF(s.dashed ? 1.5 : 2.0);
      if (s.dashed) pen.setStyle(Qt::DashLine);
      line->setPen(pen);
      line->setPointsVisible(s.markers);
      c->addSeries(line);
      line->attachAxis(x);
      line->attachAxis(s.rightAxis && right ? right : left);
    }
    return c;
  }

  QChartView* view_;
  QLabel* empty_;
  Chart chart_;
};

}  // namespace

}  // namespace common::qt

extern "C" Q_DECL_EXPORT QWidget* suite_make_chart_control(const common::ControlDesign& design, QWidget* parent) {
  return new common::qt::ChartControl(design, parent);
}
static_assert(std::is_same_v<decltype(&suite_make_chart_control), common::qt::MakeChartControl>);
