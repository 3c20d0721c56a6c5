/*
 * Builds the fan comparison tab and keeps its widgets in step with one comparison object, which
 * holds the rows, results, octave choices and remark. User input is written into that object
 * first; then the fan list, the data table and the charts are rebuilt from it rather than patched.
 * Check boxes and language changes recalculate before the rebuild, showing the page or pressing
 * the reload button also refills the fans, and mouse actions on the curve chart only pass the
 * point on and redraw. System curves and the turned axis titles are painted over the charts, so a
 * copied picture has to draw the system curves again.
 */
#include "app/ui/comparison_form.h"

#include <QChart>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include "app/ui/compare_reports.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/ui/chart_numbers.h"
#include "base/ui/drawing.h"
#include "base/ui/language_files.h"
#include "base/ui/report/report_output.h"
#include "calc/model/set_operating_point.h"
#include "calc/ui/set_operating_point_form.h"
#include "viewer/core/curve_page.h"

using namespace zephra;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The text starts at (x, y) and runs upwards, because the painter is moved there before it is
// turned by -90 degrees. Save and restore keep the rotation, pen and font from leaking into later
// drawing.
void DrawTurned(QPainter& painter, const QString& text, double x, double y) {
  painter.save();
  painter.setPen(Qt::black);
  painter.setFont(QFont("Segoe UI", 10));
  painter.translate(x, y);
  painter.rotate(-90);
  painter.drawText(QPointF(0, 0), text);
  painter.restore();
}

// An octave chart view with its turned title.
class TOctaveView : public QChartView {
 public:
  // Only a reference is kept, so the comparison must outlive the view.
  TOctaveView(const TComparison& comparison, TOctaveSide side, QWidget* parent)
      : QChartView(parent), comparison_(comparison), side_(side) {}

 protected:
  void drawForeground(QPainter* painter, const QRectF& rect) override {
    QChartView::drawForeground(painter, rect);
    // The start lies 30 below the middle because the text grows upwards from it: in a view 220
    // high it begins at y = 140.
    DrawTurned(*painter, Q(comparison_.OctaveTitle(side_)), 10, height() / 2.0 + 30);
  }

 private:
  const TComparison& comparison_;
  TOctaveSide side_;
};

}  // namespace

// ---- Curve chart -------------------------------------------------------------------

TCompareChartView::TCompareChartView(TComparison& comparison, QWidget* parent)
    : QChartView(parent), comparison_(comparison) {
  setObjectName("ChartCompare");
  // Without tracking, Qt reports moves only while a button is held, and the point could not follow
  // the free mouse.
  setMouseTracking(true);
  setRenderHint(QPainter::Antialiasing);
}

// Goes from view pixels to scene, then chart, then axis values, using the axes of the first
// series. Returns false without a series and then leaves vol and dp untouched. Positions outside
// the plot area are not rejected.
bool TCompareChartView::ValuesAt(const QPoint& pos, double& vol, double& dp) const {
  if (!chart() || chart()->series().isEmpty()) return false;
  const QPointF scene = mapToScene(pos);
  const QPointF value =
      chart()->mapToValue(chart()->mapFromScene(scene), chart()->series().first());
  vol = value.x();
  dp = value.y();
  return true;
}

// Widens the tick interval of each dynamic value axis until neighbouring labels have room.
// Example: maximum 1000 on 300 pixels with a starting step of 100 gives 30 pixels a tick; if a
// label needs 50, the step becomes 200 and each tick gets 60.
void TCompareChartView::FitTicks() {
  QChart* shown = chart();
  if (shown == nullptr) return;
  // Brings the layout up to date first, since the plot area measured below depends on it.
  shown->layout()->activate();
  for (QAbstractAxis* axis : shown->axes()) {
    auto* values = qobject_cast<QValueAxis*>(axis);
    if (values == nullptr || values->tickType() != QValueAxis::TicksDynamic || values->max() <= 0)
      continue;
    const bool vertical = values->orientation() == Qt::Vertical;
    const double length = vertical ? shown->plotArea().height() : shown->plotArea().width();
    const QFontMetricsF metrics(values->labelsFont());
    // Labels on the vertical axis stack, so their height counts; on the horizontal axis the width
    // of the maximum stands for the widest label. Both get 12 pixels of gap.
    const double room =
        vertical
            ? metrics.height() + 12
            : metrics.horizontalAdvance(ui::NumberLocale().toString(values->max(), 'g', 6)) + 12;
    // Starts from the fresh increment, not from the interval now set, so the ticks become denser
    // again when the chart grows.
    double step = viewer::AxisIncrement(false, 0, values->max());
    // Doubling ends at the latest when one step covers the whole axis. A plot without length keeps
    // the starting step.
    while (length > 0 && values->max() / step > 1 && length / (values->max() / step) < room)
      step *= 2;
    if (values->tickInterval() != step) values->setTickInterval(step);
  }
}

void TCompareChartView::FitLegend() {
  if (chart() != nullptr) FitLegendToWidth(*chart(), width());
}

// The order matters: the base class resizes the chart, the legend then takes its place, and only
// after that is the plot length for the ticks known.
void TCompareChartView::resizeEvent(QResizeEvent* event) {
  QChartView::resizeEvent(event);
  FitLegend();
  FitTicks();
}

void TCompareChartView::drawForeground(QPainter* painter, const QRectF& rect) {
  QChartView::drawForeground(painter, rect);
  if (chart() && !chart()->series().isEmpty()) DrawSystemCurves(*painter, *chart(), comparison_);
  DrawTurned(*painter, Q(comparison_.PressureTitle()), 10, height() / 2.0 + 20);
}

// The point follows the mouse only while CompareArretiert is off and AllowCompareOP is on.
void TCompareChartView::mouseMoveEvent(QMouseEvent* event) {
  QChartView::mouseMoveEvent(event);
  double v = 0, p = 0;
  if (!ValuesAt(event->pos(), v, p) || comparison_.CompareArretiert || !comparison_.AllowCompareOP)
    return;
  comparison_.MouseMove(v, p);
  // Must stay last: the page's handler replaces the chart and deletes the old one.
  if (OnPointChanged) OnPointChanged();
}

// Unlike moving, a click is passed on without checking the two flags here. The callback runs for
// every button once the position could be mapped.
void TCompareChartView::mousePressEvent(QMouseEvent* event) {
  QChartView::mousePressEvent(event);
  double v = 0, p = 0;
  if (!ValuesAt(event->pos(), v, p)) return;
  if (event->button() == Qt::LeftButton) comparison_.LeftClick(v, p);
  if (event->button() == Qt::RightButton) comparison_.RightClick(v, p);
  if (OnPointChanged) OnPointChanged();
}

// ---- Page --------------------------------------------------------------------------

TComparePage::TComparePage(TViewTabs& tabs, QWidget* parent) : QWidget(parent), comparison_(tabs) {
  setObjectName("Compare_Fans");
  comparison_.Translate = [](const std::string& s) { return TranslateText(s); };
  // A right click asks for the point in the operating-point dialog without its units.
  comparison_.AskPoint = [this](TPointEntry& entry) {
    // Works on a copy: a cancelled dialog leaves the entry as it was, and on OK only the two
    // values go back, not the units.
    TSetOP op;
    op.UnitSys = static_cast<TUnitSystem>(entry.UnitSystem);
    op.AirflowUnit = entry.AirflowUnit;
    op.PressureUnit = entry.PressureUnit;
    op.Airflow = entry.Vol;
    op.Pressure = entry.dp;
    if (!ui::AskOperatingPoint(this, op, true)) return false;
    entry.Vol = op.Airflow;
    entry.dp = op.Pressure;
    return true;
  };
  // the fan list and the charts side by side, the technical data under both: its
  // eleven columns need the page's whole width
  auto* page = new QVBoxLayout(this);
  auto* outer = new QHBoxLayout;
  page->addLayout(outer, 3);
  auto* left = new QVBoxLayout;
  left->addWidget(ui::Captioned(new QLabel(this), "Fans:"));
  fans_ = new QListWidget(this);
  fans_->setObjectName("LV_CompareList");
  fans_->setFixedWidth(220);
  connect(fans_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    // MirrorRows sets check states itself, which raises this signal too; without the guard each
    // rebuild would start another one.
    if (mirroring_) return;
    // The list row serves as index into Rows, which holds because MirrorRows adds one item per row
    // in the same order.
    comparison_.Rows.at(fans_->row(item)).Checked = item->checkState() == Qt::Checked;
    Reload();
  });
  left->addWidget(fans_, 1);
  auto* reload = ui::Captioned(new QPushButton(this), "Reload");
  reload->setObjectName("SB_Reaload_Compare");
  connect(reload, &QPushButton::clicked, this, [this] { FillAndReload(); });
  left->addWidget(reload);
  opCurve_ = ui::Captioned(new QCheckBox(this), "Show Operating Curve");
  opCurve_->setObjectName("CheckB_OPCurve");
  connect(opCurve_, &QCheckBox::toggled, this, [this](bool on) {
    comparison_.ShowOPCurve = on;
    Reload();
  });
  left->addWidget(opCurve_);
  static const char* const boxNames[] = {"ACB_Inlet", "ACB_Outlet", "ACB_Casing"};
  static const char* const boxTexts[] = {"LwA (in)", "LwA (out)", "LwA (cas)"};
  for (int i = 0; i < 3; ++i) {
    octaveBoxes_[i] = new QCheckBox(boxTexts[i], this);
    octaveBoxes_[i]->setObjectName(boxNames[i]);
    // Set before connecting, so the initial state does not trigger a Reload while the table and
    // charts do not exist yet.
    octaveBoxes_[i]->setChecked(comparison_.Octaves[i]);
    connect(octaveBoxes_[i], &QCheckBox::toggled, this, [this, i](bool on) {
      comparison_.Octaves[i] = on;
      Reload();
    });
    left->addWidget(octaveBoxes_[i]);
  }
  outer->addLayout(left);

  auto* right = new QVBoxLayout;
  auto* buttons = new QHBoxLayout;
  static const char* const pageNames[] = {"GB_LineField", "GB_Octaves", "GB_Remark"};
  static const char* const pageTexts[] = {"Diagram", "Octaves", "Remarks"};
  for (int i = 0; i < 3; ++i) {
    pageButtons_[i] = ui::Captioned(new QPushButton(this), pageTexts[i]);
    pageButtons_[i]->setObjectName(pageNames[i]);
    // A click on the button of the current page would uncheck it; ShowPage sets all the check
    // states again afterwards.
    pageButtons_[i]->setCheckable(true);
    connect(pageButtons_[i], &QPushButton::clicked, this, [this, i] { ShowPage(i); });
    buttons->addWidget(pageButtons_[i]);
  }
  buttons->addStretch(1);
  right->addLayout(buttons);
  pages_ = new QStackedWidget(this);
  pages_->setObjectName("APC_Compare");
  auto* diagram = new QWidget(pages_);
  auto* dl = new QVBoxLayout(diagram);
  curves_ = new TCompareChartView(comparison_, diagram);
  // Only the display is rebuilt here; ReloadCompareSheet is not run for each mouse move.
  curves_->OnPointChanged = [this] { MirrorRows(); };
  dl->addWidget(curves_);
  pages_->addWidget(diagram);
  auto* scroll = new QScrollArea(pages_);
  scroll->setObjectName("ASB_ChartsNC");
  scroll->setWidgetResizable(true);
  auto* stack = new QWidget(scroll);
  auto* sl = new QVBoxLayout(stack);
  noPoint_ = new QLabel(stack);
  noPoint_->setObjectName("Label_NoPoint");
  sl->addWidget(noPoint_);
  static const char* const chartNames[] = {"ChartNC_Inlet", "ChartNC_Outlet", "ChartNC_Casing"};
  for (int i = 0; i < 3; ++i) {
    // The index doubles as TOctaveSide, so the boxes, their names and the charts must all keep the
    // order of that enumeration.
    octaves_[i] = new TOctaveView(comparison_, static_cast<TOctaveSide>(i), stack);
    octaves_[i]->setObjectName(chartNames[i]);
    // With a fixed minimum the charts scroll instead of being squeezed when the page is low.
    octaves_[i]->setMinimumHeight(220);
    sl->addWidget(octaves_[i]);
  }
  sl->addStretch(1);
  scroll->setWidget(stack);
  pages_->addWidget(scroll);
  remark_ = new QPlainTextEdit(pages_);
  remark_->setObjectName("Compare_Comment");
  connect(remark_, &QPlainTextEdit::textChanged, this,
          [this] { comparison_.Remark = remark_->toPlainText().toStdString(); });
  pages_->addWidget(remark_);
  right->addWidget(pages_, 1);
  page->addWidget(ui::Captioned(new QLabel(this), "Technical Data:"));
  data_ = new QTreeWidget(this);
  data_->setObjectName("LV_Compare_OP");
  data_->setRootIsDecorated(false);
  page->addWidget(data_, 1);
  outer->addLayout(right, 1);
  // Comes before the first Reload because the header labels give the table its columns, which
  // MirrorRows then sizes.
  Translate();
  connect(&ui::LanguageNotifier(), &ui::TLanguageNotifier::LanguageChanged, this, [this] {
    Translate();
    Reload();
  });
  ShowPage(0);
  // Has to follow the creation of all widgets, since MirrorRows touches the list, the table, every
  // chart and the hint label.
  Reload();
}

void TComparePage::Translate() {
  ui::RetranslateCaptions(*this);
  QStringList headers;
  // The order must match the Texts of a data row, as MirrorRows puts text number c into column c.
  for (const char* caption : {"Fan", "Part.-No.", "Nom.-Voltage", "Airflow", "Pressure", "Power",
                              "Speed", "Current", "stat Eta", "FEI", "Sound"})
    headers << Q(TranslateText(caption));
  data_->setHeaderLabels(headers);
}

void TComparePage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FillAndReload();
}

// Filling comes first because it supplies the rows that the recalculation and the display work on.
void TComparePage::FillAndReload() {
  comparison_.FillCompareSheet();
  comparison_.ReloadCompareSheet();
  MirrorRows();
}

void TComparePage::Reload() {
  comparison_.ReloadCompareSheet();
  MirrorRows();
}

// Rebuilds everything shown from the comparison without recalculating it. The flag stays set to
// the end so that the list's own change signals are ignored.
void TComparePage::MirrorRows() {
  mirroring_ = true;
  fans_->clear();
  for (const TCompareRow& row : comparison_.Rows) {
    auto* item = new QListWidgetItem(Q(row.Caption), fans_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(row.Checked ? Qt::Checked : Qt::Unchecked);
    item->setForeground(ui::ColorFromRgb(GetCompareColor(row.Group)));
  }
  data_->clear();
  for (const TCompData& d : comparison_.Data) {
    auto* item = new QTreeWidgetItem(data_);
    for (std::size_t c = 0; c < d.Texts.size(); ++c) {
      item->setText(static_cast<int>(c), Q(d.Texts[c]));
      item->setForeground(static_cast<int>(c), ui::ColorFromRgb(GetCompareColor(d.DataSet)));
    }
  }
  // each column as wide as its caption and values
  for (int c = 0; c < data_->columnCount(); ++c) data_->resizeColumnToContents(c);
  // a fan without a fixed point: the hint on a line of its own under its row, across
  // the figures it has none of (added after the widths, which it leaves as they are)
  for (int r = 0; r < static_cast<int>(comparison_.Data.size()); ++r) {
    // Data index and top-level index agree because hints are added as children and do not shift
    // the rows.
    const TCompData& d = comparison_.Data[r];
    if (d.NoPoint.empty()) continue;
    QTreeWidgetItem* row = data_->topLevelItem(r);
    auto* hint = new QTreeWidgetItem(row, QStringList{Q(d.NoPoint)});
    hint->setForeground(0, ui::ColorFromRgb(GetCompareColor(d.DataSet)));
    hint->setFlags(Qt::ItemIsEnabled);
    hint->setFirstColumnSpanned(true);
    // The table has no expand arrows, so the hint would stay hidden unless its row is opened here.
    row->setExpanded(true);
  }
  // Setting a chart hands the view the new one and releases the previous one to the caller, so the
  // old chart must be deleted here.
  QChart* old = curves_->chart();
  curves_->setChart(CompareCurveChart(comparison_, TCurveChart::Shown).release());
  delete old;
  // The new chart knows nothing of earlier fitting, so legend and ticks are fitted again, legend
  // first.
  curves_->FitLegend();
  curves_->FitTicks();
  if (auto* x = curves_->chart()->axes(Qt::Horizontal).value(0))
    x->setTitleText(Q(comparison_.BottomTitle));
  for (int i = 0; i < 3; ++i) {
    QChart* o = octaves_[i]->chart();
    octaves_[i]->setChart(CompareOctaveChart(comparison_, static_cast<TOctaveSide>(i)).release());
    delete o;
  }
  SetNCCharts();
  mirroring_ = false;
}

// Shows the octave charts the comparison asks for, and the hint label only if at least one fan
// lacks a point.
void TComparePage::SetNCCharts() {
  for (int i = 0; i < 3; ++i)
    octaves_[i]->setVisible(comparison_.OctaveChartShown(static_cast<TOctaveSide>(i)));
  // one line for each fan without a point, named as in its row
  QStringList lines;
  for (const TCompData& d : comparison_.Data)
    if (!d.NoPoint.empty()) lines << Q(d.FanName + ": " + d.NoPoint);
  noPoint_->setText(lines.join('\n'));
  noPoint_->setVisible(!lines.isEmpty());
}

// Draws a separate chart, leaving the one on screen alone. It takes the view's size if both sides
// exceed 50 pixels, else 800 by 500: a view of 600 by 40 gives the fallback.
void TComparePage::CopyChart(bool vector) {
  auto chart = CompareCurveChart(comparison_, TCurveChart::Shown);
  const QSize shown = curves_->size();
  const QSizeF size = shown.width() > 50 && shown.height() > 50 ? QSizeF(shown) : QSizeF(800, 500);
  FitLegendToWidth(*chart, size.width());
  // The system curves are not part of the chart itself, so they are painted through the callback.
  const auto picture = report::ChartToPicture(*chart, size, [this](QPainter& painter, QChart& c) {
    DrawSystemCurves(painter, c, comparison_);
  });
  ui::CopyPictureToClipboard(*picture, vector);
}

// Page numbers follow the order in which the pages were added: 0 diagram, 1 octaves, 2 remarks.
// The page buttons use the same order.
void TComparePage::ShowPage(int page) {
  pages_->setCurrentIndex(page);
  for (int i = 0; i < 3; ++i) {
    pageButtons_[i]->setChecked(i == page);
    QFont f(i == page ? "Segoe UI" : "Segoe UI Semibold");
    pageButtons_[i]->setFont(f);
    pageButtons_[i]->setFixedHeight(i == page ? 30 : 25);
  }
  if (page == 1) SetNCCharts();
}
