#pragma once

// The comparison tab " COMPARE ": the fan list of the open views, the curve chart on
// which the mouse sets one operating point for every view, the octave charts, the
// remark and the technical-data list. Everything is read afresh from the views by the
// core's TComparison.

#include <QChartView>
#include <QWidget>
#include <array>
#include <functional>

#include "app/core/comparison.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;

// The curve chart: system curves, markers and the turned pressure title painted over it.
class TCompareChartView : public QChartView {
 public:
  TCompareChartView(zephra::TComparison& comparison, QWidget* parent = nullptr);
  // Chart values under a widget position (through the first series' axes); false
  // without series.
  bool ValuesAt(const QPoint& pos, double& vol, double& dp) const;
  // The value axes' steps widened until every label has its room at the chart's size
  // (the chart shortens a label wider than its step: "100..." for 10000).
  void FitTicks();
  // The legend fitted to the view's width (FitLegendToWidth).
  void FitLegend();
  // After the mouse set the common point (the views and the sheet are reloaded).
  std::function<void()> OnPointChanged;

 protected:
  void drawForeground(QPainter* painter, const QRectF& rect) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  zephra::TComparison& comparison_;
};

class TComparePage : public QWidget {
  Q_OBJECT

 public:
  explicit TComparePage(zephra::TViewTabs& tabs, QWidget* parent = nullptr);
  zephra::TComparison& Comparison() { return comparison_; }

  // Compare_FansShow: the fan list from the views, then the charts.
  void FillAndReload();
  // The charts and the technical-data list from the checked fans.
  void Reload();
  // The captions and the list's headers in the program language (again after a switch,
  // with the charts).
  void Translate();
  // Shows page 0 diagram, 1 octaves, 2 remarks.
  void ShowPage(int page);
  // The curve chart with its system curves at its shown size to the clipboard, as a
  // picture (PNG) or a vector drawing (SVG).
  void CopyChart(bool vector);

  QListWidget* FanList() const { return fans_; }
  QTreeWidget* TechnicalData() const { return data_; }
  TCompareChartView* CurveChart() const { return curves_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void MirrorRows();
  void SetNCCharts();

  zephra::TComparison comparison_;
  QListWidget* fans_ = nullptr;
  QTreeWidget* data_ = nullptr;
  TCompareChartView* curves_ = nullptr;
  std::array<QChartView*, 3> octaves_{};
  QLabel* noPoint_ = nullptr;  // the octave page's hint for a fan without a fixed point
  std::array<QCheckBox*, 3> octaveBoxes_{};
  QCheckBox* opCurve_ = nullptr;
  QPlainTextEdit* remark_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  std::array<QPushButton*, 3> pageButtons_{};
  bool mirroring_ = false;
};
