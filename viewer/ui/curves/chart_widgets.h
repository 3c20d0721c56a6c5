#pragma once

// The charts of the curve page in Qt Charts: a chart of the curve model with linear or
// logarithmic value axes, its line series and two painted layers (areas under the grid,
// labels and markers on top, so they reach print and SVG), the octave bar charts, and
// the curve page that lays them out and forwards pointer and keys of the pressure
// chart to the model.

#include <QChartView>
#include <QEvent>
#include <QGraphicsItem>
#include <QLineF>
#include <QPointer>
#include <QPolygonF>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "viewer/core/curve_page.h"
#include "viewer/core/fan_view.h"

class QBarSeries;
class QBarSet;
class QValueAxis;
class QScrollArea;
class QLabel;
class QLineSeries;
class QTableWidget;
class QAbstractAxis;

namespace zephra::ui {
class TFormPOPViewer;
}

namespace zephra::viewer {

class TFanChart;

// One painted layer of a chart (areas below the grid, or labels and markers on top).
class TChartLayer : public QGraphicsItem {
 public:
  TChartLayer(TFanChart& owner, bool top);
  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

 private:
  TFanChart& owner_;
  bool top_;
};

// A chart of the model (one of the eight) as a QChart.
class TFanChart : public QChart {
 public:
  TFanChart(TFanViewCharts& model, TChartId id);
  // A print copy: the series and axes of `print` instead of the model's chart, the
  // model's overlays of that chart on top.
  TFanChart(TFanViewCharts& model, TChartId id, TChart print);

  TChartId Id() const { return id_; }
  // The series and axes shown: the print copy's, else the model's chart.
  const TChart& Shown() const { return print_ ? *print_ : model_.Chart(id_); }
  TFanViewCharts& Model() { return model_; }
  // Takes the model's series and axes (series objects are reused where they fit).
  void Refresh();
  // Axis values to chart coordinates and back.
  QPointF ToPosition(TChartPoint value) const;
  TChartPoint ToValue(QPointF position) const;
  // The grid steps of the linear axes: the model's increment, or a multiple of it
  // where the plot is too low (left) or too narrow (bottom) for a label at every step.
  void FitTicks();
  // The painted layers; a print copy's top layer holds only the logarithmic axes'
  // labels (it is annotated on top, AnnotatePrintChart).
  void PaintUnder(QPainter& painter);
  void PaintOver(QPainter& painter);
  // The overlay's labels, rings, marks and captions at their pixels.
  void PaintOverlay(QPainter& painter, const TChartOverlay& overlay);
  // The curve captions of the overlay where PaintOverlay draws them, every one with a text
  // and a curve drawn in the plot: beside its own curve (FreeLabelPlace in the plot area,
  // clear of the sound rings, of each other, of every drawn line and of the markers, with
  // no other curve nearer); where there is no such place, on its own curve on a plate that
  // breaks the line under it (Plate), clear of every other line; else in a free place of
  // the plot joined to its own curve by a leader in the curve's colour (LeaderPlace); left
  // out only where the plot has no such place. The sound rings keep their places: a caption
  // never takes one.
  struct TPlacedCaption {
    QString Text;
    QRectF Box;
    int Color = 0;
    int Series = -1;  // the index of its curve in the chart
    bool Plate = false;
    QLineF Leader;  // from its curve to the box, for a caption off its curve; else null
  };
  std::vector<TPlacedCaption> PlaceCaptions(const TChartOverlay& overlay) const;
  // The sound rings PaintOverlay draws: those at a point inside the plot area whose ring
  // and value keep clear of the operating point's marks (the marker's lines, the dots,
  // the partial-load points and their captions); a ring over them is left out.
  std::vector<TSoundLabel> ShownRings(const TChartOverlay& overlay) const;
  // A sound ring's box (its ellipse) at its pixel.
  QRectF RingBox(const TSoundLabel& ring, const TRingStyle& style) const;
  // The boxes of the overlay's marks that PaintOverlay draws inside the plot area and a
  // caption keeps clear of: the shown sound rings, the fields' labels, the partial-load
  // points with their captions and the dots.
  std::vector<QRectF> MarkBoxes(const TChartOverlay& overlay) const;
  // The font of the overlay's curve captions.
  static QFont CaptionFont(const TChartOverlay& overlay);

 private:
  // handed: what the axis shows (none before the first hand-over).
  void SetAxis(QAbstractAxis*& axis, const TChartAxis& model, Qt::Orientation o,
               std::optional<TChartAxis>& handed);
  void PaintLogGrid(QPainter& painter, bool labels);

  TFanViewCharts& model_;
  TChartId id_;
  std::optional<TChart> print_;
  QAbstractAxis* bottom_ = nullptr;
  QAbstractAxis* left_ = nullptr;
  QLineSeries* anchor_ = nullptr;  // empty series that carries the value mapping
  std::vector<QLineSeries*> lines_;
  // What each Qt series shows (the model's series when it was last handed over).
  std::vector<TChartSeries> handed_;
  bool handedLogX_ = false, handedLogY_ = false;
  std::optional<TChartAxis> handedBottom_, handedLeft_;
  TChartLayer* under_ = nullptr;
  TChartLayer* over_ = nullptr;
  // The places tried for each curve caption (CaptionPlaces), kept while its box, its
  // curve and the plot area stay: a redraw with the operating point moved tries them
  // again without making them anew.
  struct TCaptionPlaces {
    QRectF Label, Room;
    QPolygonF Own;
    std::vector<QRectF> Places;
  };
  mutable std::vector<TCaptionPlaces> places_;
};

// Draws the annotations of a print chart of that kind (the chart a print copy, or the
// second data set's chart) over it, in chart coordinates.
void AnnotatePrintChart(QPainter& painter, TFanChart& chart, TPrintChartKind kind,
                        const TPrintChartContext& context);

// The view of a chart; the pressure chart forwards pointer and keys to the model.
class TFanChartView : public QChartView {
 public:
  TFanChartView(TFanViewCharts& model, TChartId id, QWidget* parent = nullptr);
  TFanChart& Chart() { return *chart_; }
  // After the model changed through the pointer (every chart of the page refreshes).
  std::function<void()> OnChanged;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  TChartPoint ValueAt(QPoint pos) const;
  TFanChart* chart_;
};

// One octave bar chart (inlet, outlet or casing).
class TOctaveBarChart : public QChart {
 public:
  TOctaveBarChart();
  // The bars of the model; series and axes are made anew only when the bands change.
  void Refresh(const TOctaveChart& model, bool with63Hz);

 private:
  int count_ = 0;
  QBarSet* set_ = nullptr;
  QBarSeries* bars_ = nullptr;
  QValueAxis* y_ = nullptr;
};

// The 20 ms preview timer of the pressure chart.
class TQtPreviewTimer : public IPreviewTimer {
 public:
  TQtPreviewTimer();
  void Restart() override { timer_.start(); }
  void Stop() override { timer_.stop(); }
  QTimer& Timer() { return timer_; }

 private:
  QTimer timer_;
};

// Where a caption drawn into a chart goes (a speed caption at the start of its curve): at
// its place when it covers none of the taken boxes (sound rings, captions placed before),
// no line (the curves, the system curve, the markers' `marks`) comes within
// kLineClearance pixels of it, it lies inside the room and, for a caption of a curve
// (`own`, the labelled line among `lines`), no other curve of `lines` is nearer than its
// own by kNearerBy pixels or more to its box (no curve runs between a caption and its
// curve), and every other curve is farther from the middle of its box than its own by
// MiddleNearerBy (a caption that touches its curve with a corner and stands beside the
// next curve, or stands halfway between two curves, reads as the other one's; a curve
// that runs along its own within a pixel is taken as its own there, also by the lines it
// keeps clear of);
// else the nearest place that does: up or down in steps of a third of its height, up to
// four heights away, also half or a whole width aside, or beside its own curve at any
// point along it, just above or below it. A caption keeps kCaptionGap pixels off the
// taken boxes: two captions side by side that touch read as one ("1160 rpm1470 rpm").
// Nothing when there is no such place: the caption is left out rather than drawn over a
// line or beside another curve.
inline constexpr double kLineClearance = 2;
inline constexpr double kCaptionGap = 3;
inline constexpr double kNearerBy = 0.5;
// how much farther than its own curve, `toMiddle` pixels off the middle of a caption whose
// box stands `toBox` pixels off it, every other curve keeps from that middle: a caption
// that hugs its curve (up to kHugs pixels off it) reads as that curve's with the next one
// a little farther, an eighth of the distance from kNearerBy to three pixels; one that
// stands off its curve needs the others two fifths of the distance farther (a caption 9
// pixels above its curve, its middle 21 pixels off it and 28 off the next curve above,
// reads as standing between the two)
inline constexpr double kHugs = kLineClearance + 3;
inline double MiddleNearerBy(double toMiddle, double toBox) {
  return toBox <= kHugs ? std::clamp(toMiddle / 8, kNearerBy, 3.0)
                        : std::max(toMiddle * 0.4, kNearerBy);
}
std::optional<QRectF> FreeLabelPlace(const QRectF& label, const std::vector<QRectF>& taken,
                                     const QRectF& room, const std::vector<QPolygonF>& lines = {},
                                     const QPolygonF& own = {},
                                     const std::vector<QPolygonF>& marks = {});

// The places FreeLabelPlace tries for a caption away from its own place, all inside the
// room: those along its own curve (the middle of the text at most a caption height and the
// clearance off it) first, then the others, each nearest first.
std::vector<QRectF> CaptionPlaces(const QRectF& label, const QRectF& room, const QPolygonF& own);
// The places of a caption on its own curve: centred on the curve every two pixels along
// it, nearest to the caption's own place first, then those up to a sixth of its height
// above or below (the curve through the middle third of the text), all inside the room.
std::vector<QRectF> OnCurvePlaces(const QRectF& label, const QRectF& room, const QPolygonF& own);

// A caption's leader up to kShortLeader caption heights long is short. A place off the
// curve whose leader crosses another line, or whose box is nearer to another curve than to
// its own, costs twice a short leader's length more than its leader's length: where a place
// has a short leader that crosses nothing, the caption takes such a place.
inline constexpr double kShortLeader = 4;

// How a caption stands by its curve: beside it clear of every line; on a plate over its own
// curve (the line broken by the caption, as on a contour map) where no other line comes
// within kLineClearance of it.
enum class TCaptionHold { Beside, OnOwn };

// The room of FreeLabelPlace for several captions on one chart: its lines sorted into a
// grid once; the leaders of the captions placed off their curves join them.
class TSegmentGrid;
class TCaptionRoom {
 public:
  TCaptionRoom(const QRectF& room, const std::vector<QPolygonF>& curves,
               const std::vector<QPolygonF>& marks);
  ~TCaptionRoom();
  // places: CaptionPlaces of the caption where the caller keeps them (those beside its
  // curve; a caption on its own curve is centred on one of the curve's points)
  std::optional<QRectF> Place(const QRectF& label, const std::vector<QRectF>& taken,
                              const QPolygonF& own, const std::vector<QRectF>* places = nullptr,
                              TCaptionHold hold = TCaptionHold::Beside) const;
  // A caption in a free place of the room anywhere, off its own curve, and its leader (in
  // the curve's colour): a line from the point of the curve (where it is drawn, inside the
  // room) nearest to the box to the box's point nearest to it. The box keeps clear of every
  // line (the leaders placed too) and of the taken boxes as a caption beside its curve
  // does; the leader crosses no taken box and no other leader of its colour, and does not
  // run along the room's edge. Of the places tried, nearest to the curve first, the one
  // that costs least (Cost): the leader's length, and much more for each line it crosses
  // and where another curve is nearer to the box than its own (kShortLeader). Nothing when
  // no place has such a leader.
  struct TLeaderPlace {
    QRectF Box;
    QLineF Leader;
    double Cost = 0;
  };
  std::optional<TLeaderPlace> LeaderPlace(const QRectF& label, const std::vector<QRectF>& taken,
                                          const QPolygonF& own, int color) const;
  // A leader placed: the captions placed after it keep clear of it as of a line.
  void AddLeader(const QLineF& leader, int color);

 private:
  QRectF room_;
  std::unique_ptr<TSegmentGrid> lines_;  // the curves, the marks and the leaders
  std::unique_ptr<TSegmentGrid> curves_;
  std::vector<std::pair<QLineF, int>> leaders_;  // with their colours
};

// The curve page: the pressure chart with the value labels and, beside it, the chart
// column (the extra charts of 200 pixels each and the partial-load list, top-aligned in
// a fixed order, shown by the program's switches). The sound table is filled here and
// shown where its owner puts it (the fan view's technical-data page); the octave charts
// and the second data set's chart are for print only. Over one engine.
class TFanCurvePage : public QWidget {
 public:
  TFanCurvePage(TZephra& engine, IChartHost& host, QWidget* parent = nullptr);
  ~TFanCurvePage() override;

  TFanViewCharts& Charts() { return *charts_; }
  TFanChartView& ChartView(TChartId id) { return *views_[static_cast<int>(id)]; }
  TQtPreviewTimer& PreviewTimer() { return timer_; }
  QTableWidget& SoundTable() { return *soundTable_; }
  // The sound table's headers in the program language (again after a switch).
  void TranslateSoundHeads();
  // Every chart, label and table from the model.
  void RefreshAll();
  // The pressure chart once more (the view's refresh message when the page shows).
  void RefreshPressureChart();
  // The value labels beside the pressure chart (off where the view has its own).
  void ShowValuePanel(bool show);
  // Lays the chart column out as the view decided (ResizePanels): hidden without a
  // panel, else the shown panels top to bottom; the partial-load list refreshed when
  // it shows.
  void ArrangeColumn(const TChartColumn& column);
  QScrollArea& ColumnArea() { return *column_; }
  ui::TFormPOPViewer& POPViewer() { return *popViewer_; }
  // The column's widget of a panel.
  QWidget* PanelWidget(TChartPanel panel) const;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RefreshLabels();
  void RefreshSound();
  // The sound table's columns inside its width: see FitSoundColumns in the source.
  void FitSoundColumns();

  TQtPreviewTimer timer_;
  std::unique_ptr<TFanViewCharts> charts_;
  std::vector<TFanChartView*> views_;
  std::vector<TOctaveBarChart*> octaves_;
  QTableWidget* soundTable_ = nullptr;
  QPointer<QWidget> soundViewport_;
  QLabel* values_ = nullptr;
  QLabel* archived_ = nullptr;
  QScrollArea* column_ = nullptr;
  QWidget* columnBox_ = nullptr;
  ui::TFormPOPViewer* popViewer_ = nullptr;
  // What the sound table and the octave charts show.
  std::vector<TSoundRow> shownRows_;
  std::array<TOctaveChart, 3> shownOctaves_;
  bool shown63Hz_ = false, soundShown_ = false;
};

}  // namespace zephra::viewer
