/*
 * Turns a TComparison into charts and the charts into printable reports. PrepareCompPrint is the
 * way in for a print: it asks for the options, then previews either a TCompareReport or the
 * catalogue that CatalogPrint joins from product information, overview and the fans' own sheets.
 * The report classes work alike: the constructor loads an XML template, and handlers supply rows,
 * variables and pictures by the names written in it. Names in template and handlers therefore have
 * to change together. Units, air density and the chosen print language come from Globals().
 */
#include "app/ui/compare_reports.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QFontMetricsF>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "app/core/catalogue_browser.h"
#include "base/doc/report_values.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/io/file_routines.h"
#include "base/messages.h"
#include "base/progress.h"
#include "base/text/numbers.h"
#include "base/ui/chart_numbers.h"
#include "base/ui/drawing.h"
#include "base/ui/report/report_output.h"
#include "viewer/core/curve_page.h"
#include "viewer/ui/documents/pi_preview.h"
#include "viewer/ui/fan_view_form.h"

namespace zephra {

namespace {

using report::TReportValue;

// The product information is prepared for appending, never shown on its own.
class TNoPreview : public report::IReportViewer {
 public:
  // Does nothing, so a report sent to this viewer opens no window; ProductInfoForCatalog collects
  // the prepared pages afterwards.
  void ShowReport(const report::TReport&, bool) override {}
};

QColor SetColor(int dataSet) { return ui::ColorFromRgb(GetCompareColor(dataSet)); }

// A language of 0 or below means the current program language; PrepareCompPrint passes 0 for its
// messages and progress texts, while the reports pass the print language.
std::string Tr(const std::string& text, int language) {
  return language > 0 ? TranslateTextTo(text, language) : TranslateText(text);
}

// A value axis from 0 to the round maximum over `largest` in round steps.
QValueAxis* RoundValueAxis(double largest) {
  auto* axis = new QValueAxis;
  // Without a positive value the axis runs from 0 to 1, since a range from 0 to 0 would leave the
  // chart nothing to scale by.
  const double maximum = largest > 0 ? viewer::NiceAxisMaximum(largest) : 1;
  axis->setRange(0, maximum);
  // Dynamic ticks sit at the anchor plus multiples of the interval; with the anchor at 0 an
  // interval of 50 gives 0, 50, 100 and so on.
  axis->setTickType(QValueAxis::TicksDynamic);
  axis->setTickAnchor(0);
  axis->setTickInterval(viewer::AxisIncrement(false, 0, maximum));
  axis->setLabelFormat(QStringLiteral("%.6g"));
  return axis;
}

// The axes of a chart over the series' values.
void AddValueAxes(QChart& chart, double maxX, double maxY) {
  // Must run after the series are in the chart, because the loop attaches just those it finds
  // there. The axes join the chart first, as a series can be attached only to an axis its chart
  // already has; the chart then owns them.
  QValueAxis* x = RoundValueAxis(maxX);
  QValueAxis* y = RoundValueAxis(maxY);
  chart.addAxis(x, Qt::AlignBottom);
  chart.addAxis(y, Qt::AlignLeft);
  for (QAbstractSeries* s : chart.series()) {
    s->attachAxis(x);
    s->attachAxis(y);
  }
}

// The line and the own address at the foot of every page of the comparison print, its
// items' names beginning with the page's prefix.
std::string AddressFooter(const std::string& prefix) {
  // The marker "@" is replaced throughout, so prefix "LF" yields LFPageFooter, LFFootLine and
  // LFAddress. Each of the four pages passes its own prefix, which keeps the item names distinct
  // within the one report.
  return QStringLiteral(R"(  <Band kind="PageFooter" name="@PageFooter" height="1.2cm">
    <Line name="@FootLine" width="19cm" height="0cm"/>
    <Memo name="@Address" top="0.1cm" width="19cm" height="1cm" size="7">[AddressLine]</Memo>
  </Band>
)")
      .replace(QLatin1Char('@'), QString::fromStdString(prefix))
      .toStdString();
}

// A memo's text is the element's text: markup inside an HTML memo is written escaped
// ("&lt;br/&gt;"), a bare tag would end the text there.
const std::string& CompareTemplate() {
  // Built on the first call and kept, since the footers are joined in at run time. The names are a
  // contract with TCompareReport: it looks up pages and bands by name, colours items that begin
  // with "UDS" and fills those named "Pic_" or "Shape_". The three sound charts are chained as
  // child bands that can be hidden one by one; printChildIfInvisible keeps the chain going to the
  // remark behind them.
  static const std::string xml = R"(<Report name="Vergleich">
<Page name="PageLineField">
  <Band kind="ReportTitle" name="LFTitleBand" height="13.6cm">
    <Memo name="LFTitle" width="12cm" height="0.9cm" size="16" bold="1">[CompareSheet]</Memo>
    <Memo name="LFToday" left="12cm" width="7cm" height="0.6cm" size="8" align="right">[Today]</Memo>
    <Memo name="LFVersion" left="12cm" top="0.6cm" width="7cm" height="0.6cm" size="8" align="right">[Version]</Memo>
    <Memo name="LFKennlinien" top="1.3cm" width="8cm" height="0.6cm" bold="1">[Kennlinien]</Memo>
    <Picture name="Pic_Linefield" top="2cm" width="19cm" height="10.5cm"/>
    <Memo name="LFDensity" left="10cm" top="12.5cm" width="9cm" height="0.5cm" size="8" align="right">[User_Density]</Memo>
    <Memo name="LFVentilatoren" top="13cm" width="8cm" height="0.6cm" bold="1">[Ventilatoren]</Memo>
  </Band>
  <Band kind="Header" name="LFRowHeader" data="LFRows" height="0.9cm">
    <Memo name="LFHFan" width="4.6cm" height="0.9cm" size="7" bold="1">[Ventilator_Title]</Memo>
    <Memo name="LFHArt" left="4.6cm" width="2cm" height="0.9cm" size="7" bold="1">[ArtNo_Title]</Memo>
    <Memo name="LFHSpg" left="6.6cm" width="2.2cm" height="0.9cm" size="7" bold="1">[SpgVariante_Title]</Memo>
    <Memo name="LFHVol" left="8.8cm" width="1.4cm" height="0.9cm" size="7" bold="1" html="1">[Volumenstrom_Title]&lt;br/&gt;[Volumenstrom_Unit]</Memo>
    <Memo name="LFHDp" left="10.2cm" width="1.2cm" height="0.9cm" size="7" bold="1" html="1">[Druck_Title]&lt;br/&gt;[Druck_Unit]</Memo>
    <Memo name="LFHP" left="11.4cm" width="1.2cm" height="0.9cm" size="7" bold="1" html="1">[Leistung_Title]&lt;br/&gt;[Leistung_Unit]</Memo>
    <Memo name="LFHN" left="12.6cm" width="1.2cm" height="0.9cm" size="7" bold="1" html="1">[Drehzahl_Title]&lt;br/&gt;[Drehzahl_Unit]</Memo>
    <Memo name="LFHI" left="13.8cm" width="1cm" height="0.9cm" size="7" bold="1" html="1">[Strom_Title]&lt;br/&gt;[Strom_Unit]</Memo>
    <Memo name="LFHEta" left="14.8cm" width="1cm" height="0.9cm" size="7" bold="1" html="1">[Eta_Title]&lt;br/&gt;[Eta_Unit]</Memo>
    <Memo name="LFHFEI" left="15.8cm" width="1cm" height="0.9cm" size="7" bold="1">[FEI_Title]</Memo>
    <Memo name="LFHLw" left="16.8cm" width="2.2cm" height="0.9cm" size="7" bold="1" html="1">[Schall_Title]&lt;br/&gt;[Schall_Unit]</Memo>
  </Band>
  <Band kind="MasterData" name="LFRows" dataset="UDS_Compare" height="0.55cm">
    <Memo name="UDSFanName" width="4.6cm" height="0.55cm" size="7">[UDS_Compare.FanName]</Memo>
    <Memo name="UDSArtNo" left="4.6cm" width="2cm" height="0.55cm" size="7">[UDS_Compare.ArtNo]</Memo>
    <Memo name="UDSSpg" left="6.6cm" width="2.2cm" height="0.55cm" size="7">[UDS_Compare.SpgVariante]</Memo>
    <Memo name="UDSAirflow" left="8.8cm" width="1.4cm" height="0.55cm" size="7">[UDS_Compare.Airflow]</Memo>
    <Memo name="UDSPressure" left="10.2cm" width="1.2cm" height="0.55cm" size="7">[UDS_Compare.Pressure]</Memo>
    <Memo name="UDSPower" left="11.4cm" width="1.2cm" height="0.55cm" size="7">[UDS_Compare.Power]</Memo>
    <Memo name="UDSSpeed" left="12.6cm" width="1.2cm" height="0.55cm" size="7">[UDS_Compare.Speed]</Memo>
    <Memo name="UDSCurrent" left="13.8cm" width="1cm" height="0.55cm" size="7">[UDS_Compare.Current]</Memo>
    <Memo name="UDSEta" left="14.8cm" width="1cm" height="0.55cm" size="7">[UDS_Compare.statEta]</Memo>
    <Memo name="UDSFEI" left="15.8cm" width="1cm" height="0.55cm" size="7">[UDS_Compare.FEI]</Memo>
    <Memo name="UDSNoise" left="16.8cm" width="2.2cm" height="0.55cm" size="7">[UDS_Compare.Noise]</Memo>
  </Band>
  <Band kind="Footer" name="LFRowFooter" data="LFRows" height="0.2cm" child="LineFieldRemark"/>
  <Band kind="Child" name="LineFieldRemark" height="1cm">
    <Memo name="LFRemarksTitle" width="19cm" height="0.5cm" bold="1">[Remarks_Title]</Memo>
    <Memo name="LFRemarks" top="0.5cm" width="19cm" height="0.5cm" stretch="1">[Remarks]</Memo>
  </Band>
)" + AddressFooter("LF") + R"(</Page>
<Page name="PageOctaves">
  <Band kind="PageHeader" name="OctHeader" height="1.5cm">
    <Memo name="OctTitle" width="12cm" height="0.9cm" size="16" bold="1">[CompareSheet]</Memo>
    <Memo name="OctToday" left="12cm" width="7cm" height="0.6cm" size="8" align="right">[Today]</Memo>
    <Memo name="OctGeraeusche" top="0.9cm" width="8cm" height="0.6cm" bold="1">[Geräusche]</Memo>
  </Band>
  <Band kind="MasterData" name="OctRows" dataset="UDS_Compare" height="0.55cm">
    <Memo name="UDSOctFanName" width="8cm" height="0.55cm" size="8">[UDS_Compare.FanName]</Memo>
    <Memo name="UDSOctArtNo" left="8cm" width="3cm" height="0.55cm" size="8">[UDS_Compare.ArtNo]</Memo>
    <Memo name="UDSOctNoise" left="11cm" width="8cm" height="0.55cm" size="8">[UDS_Compare.Noise]</Memo>
  </Band>
  <Band kind="Footer" name="OctFooter" data="OctRows" height="0.2cm" child="ChildInlet"/>
  <Band kind="Child" name="ChildInlet" height="6.2cm" child="ChildOutlet" printChildIfInvisible="1">
    <Picture name="Pic_NoiseInlet" width="19cm" height="6cm"/>
  </Band>
  <Band kind="Child" name="ChildOutlet" height="6.2cm" child="ChildCasing" printChildIfInvisible="1">
    <Picture name="Pic_NoiseOutlet" width="19cm" height="6cm"/>
  </Band>
  <Band kind="Child" name="ChildCasing" height="6.2cm" child="OctavesRemark" printChildIfInvisible="1">
    <Picture name="Pic_NoiseCasing" width="19cm" height="6cm"/>
  </Band>
  <Band kind="Child" name="OctavesRemark" height="1cm">
    <Memo name="OctRemarksTitle" width="19cm" height="0.5cm" bold="1">[Remarks_Title]</Memo>
    <Memo name="OctRemarks" top="0.5cm" width="19cm" height="0.5cm" stretch="1">[Remarks]</Memo>
  </Band>
)" + AddressFooter("Oct") + R"(</Page>
<Page name="PageDrawing">
  <Band kind="PageHeader" name="DrawHeader" height="1.5cm">
    <Memo name="DrawTitle" width="12cm" height="0.9cm" size="16" bold="1">[CompareSheet]</Memo>
    <Memo name="DrawZeichnungen" top="0.9cm" width="8cm" height="0.6cm" bold="1">[Zeichnungen]</Memo>
  </Band>
  <Band kind="MasterData" name="DrawRows" dataset="UDS_Compare" height="0.55cm">
    <Memo name="UDSDrawFanName" width="8cm" height="0.55cm" size="8">[UDS_Compare.FanName]</Memo>
    <Memo name="UDSDrawArtNo" left="8cm" width="3cm" height="0.55cm" size="8">[UDS_Compare.ArtNo]</Memo>
  </Band>
  <Band kind="MasterData" name="DrawPairs" dataset="UDS_CompDraw" height="8.4cm">
    <Shape name="Shape_Even" width="9.3cm" height="8.2cm" pen="#000000" penWidth="2"/>
    <Picture name="Pic_DrawingEven" left="0.2cm" top="0.2cm" width="8.9cm" height="7.8cm"/>
    <Shape name="Shape_Odd" left="9.7cm" width="9.3cm" height="8.2cm" pen="#000000" penWidth="2"/>
    <Picture name="Pic_DrawingOdd" left="9.9cm" top="0.2cm" width="8.9cm" height="7.8cm"/>
  </Band>
  <Band kind="Footer" name="DrawFooter" data="DrawPairs" height="0.2cm" child="DrawingRemark"/>
  <Band kind="Child" name="DrawingRemark" height="1cm">
    <Memo name="DrawRemarksTitle" width="19cm" height="0.5cm" bold="1">[Remarks_Title]</Memo>
    <Memo name="DrawRemarks" top="0.5cm" width="19cm" height="0.5cm" stretch="1">[Remarks]</Memo>
  </Band>
)" + AddressFooter("Draw") + R"(</Page>
<Page name="PageSingleDrawing">
  <Band kind="PageHeader" name="SingleHeader" height="1.5cm">
    <Memo name="SingleTitle" width="12cm" height="0.9cm" size="16" bold="1">[CompareSheet]</Memo>
    <Memo name="SingleZeichnung" top="0.9cm" width="8cm" height="0.6cm" bold="1">[Zeichnung]</Memo>
  </Band>
  <Band kind="MasterData" name="SingleRows" dataset="UDS_Compare" height="24cm" child="SingleDrawingRemark">
    <Memo name="UDSSingleFanName" width="19cm" height="0.6cm" bold="1">[UDS_Compare.FanName]</Memo>
    <Picture name="Pic_Drawing" top="0.8cm" width="19cm" height="22cm"/>
  </Band>
  <Band kind="Child" name="SingleDrawingRemark" height="1cm">
    <Memo name="SingleRemarksTitle" width="19cm" height="0.5cm" bold="1">[Remarks_Title]</Memo>
    <Memo name="SingleRemarks" top="0.5cm" width="19cm" height="0.5cm" stretch="1">[Remarks]</Memo>
  </Band>
)" + AddressFooter("Single") + R"(</Page>
</Report>
)";
  return xml;
}

// The page number memo is HTML because the variables "Seite" and "von" bring the bold tags with
// them. The dataset name and the "UDS" item names are matched by TCatalogOverviewReport.
constexpr char kCatalogTemplate[] = R"(<Report name="Katalog">
<Page name="PageLineField">
  <Band kind="ReportTitle" name="CatTitle" height="13.6cm">
    <Memo name="CatOverview" width="12cm" height="0.9cm" size="16" bold="1">[Overview]</Memo>
    <Memo name="CatLng" top="1.2cm" width="1.5cm" height="0.6cm" size="8">[lng]</Memo>
    <Memo name="CatToday" left="12cm" width="7cm" height="0.6cm" size="8" align="right">[Today]</Memo>
    <Memo name="CatKennlinien" top="2cm" width="8cm" height="0.6cm" bold="1">[Kennlinien]</Memo>
    <Picture name="Pic_Linefield" top="2.6cm" width="19cm" height="10.1cm"/>
    <Memo name="CatDensity" left="10cm" top="12.7cm" width="9cm" height="0.5cm" size="8" align="right">[User_Density]</Memo>
  </Band>
  <Band kind="Header" name="CatRowHeader" data="CatRows" height="0.6cm">
    <Memo name="CatHFan" width="5cm" height="0.6cm" size="8" bold="1">[Ventilator_Title]</Memo>
    <Memo name="CatHArt" left="5cm" width="3cm" height="0.6cm" size="8" bold="1">[ArtNo_Title]</Memo>
    <Memo name="CatHSpg" left="8cm" width="3cm" height="0.6cm" size="8" bold="1">[Spg_Variante_Title]</Memo>
    <Memo name="CatHVar" left="11cm" width="8cm" height="0.6cm" size="8" bold="1">[Variante_Title]</Memo>
  </Band>
  <Band kind="MasterData" name="CatRows" dataset="UDS_CatalogOverview" height="0.55cm">
    <Memo name="UDSCatFanName" width="5cm" height="0.55cm" size="8">[UDS_CatalogOverview.FanName]</Memo>
    <Memo name="UDSCatArtNo" left="5cm" width="3cm" height="0.55cm" size="8">[UDS_CatalogOverview.ArtNo]</Memo>
    <Memo name="UDSCatSpg" left="8cm" width="3cm" height="0.55cm" size="8">[UDS_CatalogOverview.Spg_Variante]</Memo>
    <Memo name="UDSCatVariante" left="11cm" width="8cm" height="0.55cm" size="8">[UDS_CatalogOverview.Variante]</Memo>
  </Band>
  <Band kind="PageFooter" name="CatFooter" height="1.4cm">
    <Line name="CatFootLine" width="19cm" height="0cm"/>
    <Memo name="CatAddress" top="0.1cm" width="13cm" height="1.2cm" size="7">[AddressLine]</Memo>
    <Memo name="CatPageNo" left="13cm" top="0.1cm" width="6cm" height="0.6cm" size="8" align="right" html="1">[Seite] [CurPage] [von] [TotalPages#]</Memo>
  </Band>
</Page>
</Report>
)";

// The layer translates "[$T" + text + "]" into the report's language: the captions
// "$T_Symbol_Sheetcaption" and "$T_Symbol_Groessen" are such texts.
constexpr char kSymbolsTemplate[] = R"(<Report name="Symbole">
<Page name="Page1">
  <Band kind="ReportTitle" name="SymTitle" height="2.4cm">
    <Memo name="SymCaption" width="19cm" height="0.9cm" size="16" bold="1">[$T$T_Symbol_Sheetcaption]</Memo>
    <Memo name="SymGroessen" top="0.9cm" width="19cm" height="0.6cm">[$T$T_Symbol_Groessen]</Memo>
    <Memo name="SymHSymbol" top="1.7cm" width="3cm" height="0.6cm" bold="1">[Symbol]</Memo>
    <Memo name="SymHUnit" left="15cm" top="1.7cm" width="4cm" height="0.6cm" bold="1">[Unit]</Memo>
    <Line name="SymHeadLine" top="2.35cm" width="19cm" height="0cm"/>
  </Band>
  <Band kind="MasterData" name="SymRows" dataset="UDS_Symbols" height="0.6cm">
    <Memo name="SymSymbol" width="3cm" height="0.6cm" html="1">[UDS_Symbols.Symbol]</Memo>
    <Memo name="SymDescription" left="3cm" width="12cm" height="0.6cm" stretch="1">[UDS_Symbols.Description]</Memo>
    <Memo name="SymUnit" left="15cm" width="4cm" height="0.6cm" html="1">[UDS_Symbols.Unit]</Memo>
  </Band>
  <Band kind="PageFooter" name="SymFooter" height="1.8cm">
    <Line name="SymFootLine" width="19cm" height="0cm"/>
    <Memo name="SymAddress" top="0.2cm" width="12cm" height="1.6cm" size="8">[AddressLine]</Memo>
    <Memo name="SymVersion" left="12cm" top="0.2cm" width="7cm" height="0.6cm" size="8" align="right">[Version]</Memo>
    <Memo name="SymToday" left="12cm" top="0.8cm" width="7cm" height="0.6cm" size="8" align="right">[Today]</Memo>
  </Band>
</Page>
</Report>
)";

constexpr double kChartScale = 1.0;  // report units per chart pixel

// Titles the chart draws at its axes in the font of their labels: the bottom one centred
// under the bottom axis's labels, the left one turned along the left axis.
void TitleAxes(QChart& chart, const std::string& bottom, const std::string& left) {
  // Both entries carry pointers, so the strings are not copied. An orientation without an axis
  // yields null from value(0) and is skipped, which means the axes have to be in the chart before
  // this is called.
  for (const auto& [orientation, title] :
       {std::pair{Qt::Horizontal, &bottom}, std::pair{Qt::Vertical, &left}})
    if (QAbstractAxis* axis = chart.axes(orientation).value(0)) {
      axis->setTitleFont(axis->labelsFont());
      axis->setTitleText(QString::fromStdString(*title));
    }
}

// Records the chart as drawing commands at the size of its place in the report, rounded to whole
// units. The annotate function, if given, receives the painter and the chart to draw on top; the
// default draws nothing extra.
std::shared_ptr<QPicture> ChartPicture(
    QChart& chart, const QRectF& rect,
    const std::function<void(QPainter&, QChart&)>& annotate = {}) {
  return report::ChartToPicture(
      chart,
      QSizeF(std::round(rect.width() * kChartScale), std::round(rect.height() * kChartScale)),
      annotate);
}

}  // namespace

// ---- Charts ------------------------------------------------------------------------

std::unique_ptr<QChart> CompareCurveChart(const TComparison& c, TCurveChart kind) {
  // The kind decides two things here: the legend appears in the Shown chart alone, and the Catalog
  // chart leaves out operating curves. The caller owns the chart, and the chart owns the series
  // and axes added to it.
  auto chart = std::make_unique<QChart>();
  ui::LocalizeChartNumbers(*chart);
  chart->legend()->setVisible(kind == TCurveChart::Shown);
  double maxX = 0, maxY = 0;
  for (const TCompareLine& line : c.Lines) {
    // Skipping comes before the maxima are taken, so a curve that is left out does not stretch the
    // axes either.
    if (line.OperatingCurve && kind == TCurveChart::Catalog) continue;
    auto* s = new QLineSeries;
    s->setName(QString::fromStdString(line.Title));
    QPen pen(SetColor(line.DataSet));
    pen.setWidth(2);
    if (line.OperatingCurve) pen.setStyle(Qt::DashDotDotLine);
    s->setPen(pen);
    for (const TdblPoint& p : line.Points) {
      // The maxima start at 0 and grow over the points of all drawn lines, because the lines share
      // one pair of axes that begins at 0.
      s->append(p.X, p.Y);
      maxX = std::max(maxX, p.X);
      maxY = std::max(maxY, p.Y);
    }
    chart->addSeries(s);
  }
  // Comes after the loop, when the maxima are final and every series is in the chart to be
  // attached.
  AddValueAxes(*chart, maxX, maxY);
  return chart;
}

// Puts the legend above the chart if its names fit in one row and to the right otherwise. It
// estimates the row from the font's text widths. A hidden legend is left alone.
void FitLegendToWidth(QChart& chart, double width) {
  QLegend* legend = chart.legend();
  if (!legend->isVisible()) return;
  const QFontMetricsF metrics(legend->font());
  // a marker: its square, the name, the spaces between and around them
  constexpr double kMarkerRoom = 10 + 3 + 4 + 3;
  // Each marker counts its name plus 22 units. Four names of 80 make 408; with a width of 500 and
  // margins of 20 on both sides the room is 500 - 40 - 40 = 420, so the legend stays on top. A
  // fifth name makes 510 and moves it to the right.
  double row = 0;
  for (const QLegendMarker* marker : legend->markers())
    row += metrics.horizontalAdvance(marker->label()) + kMarkerRoom + 2;
  const QMargins margins = chart.margins();
  const double room = width - margins.left() - margins.right() - 2 * kMarkerRoom;
  const Qt::Alignment alignment = row <= room ? Qt::AlignTop : Qt::AlignRight;
  if (legend->alignment() != alignment) legend->setAlignment(alignment);
}

// Draws on a chart that already has its place and axes, since the points are converted from chart
// values to positions. The first series serves as reference for the conversion; those from
// CompareCurveChart share the same axes, so any of them would give the same result. With no series
// there is nothing to convert by.
void DrawSystemCurves(QPainter& painter, QChart& chart, const TComparison& c) {
  if (chart.series().isEmpty()) return;
  QAbstractSeries* first = chart.series().first();
  for (const TComparePointMark& mark : c.PointMarks()) {
    // A mark without a curve still gets its marker below. Curves take the one system curve colour,
    // while markers take the colour of their data set, which ties them to the fan's line.
    if (!mark.Curve.empty()) {
      QPolygonF line;
      for (const TdblPoint& p : mark.Curve) line << chart.mapToPosition(QPointF(p.X, p.Y), first);
      QPen pen(ui::ColorFromRgb(c.SystemCurveColor()));
      pen.setWidth(2);
      painter.setPen(pen);
      painter.drawPolyline(line);
    }
    ui::DrawChartMarker(painter, chart, SetColor(mark.DataSet), mark.At.X, mark.At.Y, 0.02);
  }
}

// Makes one bar set per fan, in the order of the side's bars, with one value for each category on
// the bottom axis. The values therefore have to come in the same order as
// TComparison::OctaveLabels. The legend is off; the colour tells the fans apart.
std::unique_ptr<QChart> CompareOctaveChart(const TComparison& c, TOctaveSide side) {
  auto chart = std::make_unique<QChart>();
  ui::LocalizeChartNumbers(*chart);
  chart->legend()->setVisible(false);
  auto* series = new QBarSeries;
  double maxY = 0;
  for (const TOctaveBars& bars : c.Bars[side]) {
    auto* set = new QBarSet(QString::number(bars.DataSet));
    set->setColor(SetColor(bars.DataSet));
    for (double v : bars.Values) {
      *set << v;
      maxY = std::max(maxY, v);
    }
    series->append(set);
  }
  series->setLabelsVisible(true);
  // Turned by 90 degrees, the values fit over narrow bars when several fans stand side by side.
  series->setLabelsAngle(-90);
  chart->addSeries(series);
  auto* x = new QBarCategoryAxis;
  for (const std::string& label : TComparison::OctaveLabels(c.Translate))
    x->append(QString::fromStdString(label));
  // The chart shortens a category label to less than its category's width ("Sum..."
  // in a column of 55 pixels); the band and total captions fit their columns whole.
  x->setTruncateLabels(false);
  // whole decibels in round steps, room above the highest bar for its value; without
  // bars 0 to 10 dB
  auto* y = new QValueAxis;
  // A highest bar of 80 asks for 92, and one of 8 would ask for 9.2 and gets 10. applyNiceNumbers
  // then rounds this range outwards, so it has to follow setRange.
  y->setRange(0, std::max(maxY * 1.15, 10.0));
  y->applyNiceNumbers();
  y->setLabelFormat(QStringLiteral("%.6g"));
  // Both axes go into the chart before the series is attached to them; Qt refuses to attach an
  // axis the chart does not hold.
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  series->attachAxis(x);
  series->attachAxis(y);
  return chart;
}

// ---- Shared values -----------------------------------------------------------------

namespace {

// A text in the print language made a file name (blanks kept): a report's name.
std::string ReportName(const std::string& text, int language) {
  // Translation comes first and the clean-up second, since it is the translated text that may hold
  // characters a file name cannot take. MakeValidFileName changes the string in place.
  std::string name = Tr(text, language);
  MakeValidFileName(name, false);
  return name;
}

}  // namespace

// Both the comparison report and the joined catalogue take this name, so they are called alike in
// the same language.
std::string CompareReportName(int language) { return ReportName("VERGLEICH", language); }

// ---- Comparison report -------------------------------------------------------------

TCompareReport::TCompareReport(const TComparison& c, const TPrintOptionsCompare& options,
                               int language)
    : comparison_(c), language_(language) {
  // The template is loaded before anything else because the lookups below search its pages and
  // bands by name. Their results are used without a null check, so a page or band renamed in the
  // template has to be renamed here too.
  report_.LoadFromXml(CompareTemplate(), "comparison print");
  report_.Name = CompareReportName(language);
  report_.Language = language;
  const TComparePrintParts parts = ComparePrintParts(options);
  report_.FindPage("PageLineField")->Visible = parts.PageLineField;
  // no empty sound chart: the page and each chart only with a fan's levels on it
  const bool anyOctaves =
      c.OctaveChartShown(osInlet) || c.OctaveChartShown(osOutlet) || c.OctaveChartShown(osCasing);
  // The user's tick alone is not enough: with no levels on any of the three sides the page is left
  // out even if it was chosen.
  report_.FindPage("PageOctaves")->Visible = parts.PageOctaves && anyOctaves;
  report_.FindPage("PageDrawing")->Visible = parts.PageDrawing;
  report_.FindPage("PageSingleDrawing")->Visible = parts.PageSingleDrawing;
  report_.Find<report::TBand>("LineFieldRemark")->Visible = parts.LineFieldRemark;
  report_.Find<report::TBand>("OctavesRemark")->Visible = parts.OctavesRemark;
  report_.Find<report::TBand>("DrawingRemark")->Visible = parts.DrawingRemark;
  // The remark of the single-drawing page follows the same option as that of the paired page,
  // since both belong to the drawings.
  report_.Find<report::TBand>("SingleDrawingRemark")->Visible = parts.DrawingRemark;
  report_.Find<report::TBand>("ChildInlet")->Visible = c.OctaveChartShown(osInlet);
  report_.Find<report::TBand>("ChildOutlet")->Visible = c.OctaveChartShown(osOutlet);
  report_.Find<report::TBand>("ChildCasing")->Visible = c.OctaveChartShown(osCasing);

  // The row count is read anew at each call. This and the handlers below capture the object's
  // address, so the report must not be copied or moved while they are in use.
  const auto rows = [this] { return static_cast<int>(comparison_.Data.size()); };
  // With an empty comparison this is true at record 0, so the bands have no row and the checked
  // access in OnValue is not reached.
  compare_.OnEof = [this, rows] { return compare_.RecNo() >= rows(); };
  compare_.OnValue = [this](const std::string& field) -> TReportValue {
    const TCompData& d = comparison_.Data.at(compare_.RecNo());
    if (field == "FanName") return d.FanName;
    if (field == "ArtNo") return d.ArtNo;
    if (field == "SpgVariante") return d.Spg_Variante;
    // The order matters: name, article number and voltage are answered above for every fan, while
    // the figures below need an operating point. A fan without one gets a row with empty cells
    // instead of zeros.
    if (!d.HaveOP) return {};
    const TCompareOP& op = d.OPData;
    if (field == "Airflow") return FloatToStr(op.Vol);
    if (field == "Pressure") return FloatToStr(op.dp);
    if (field == "Power") return CompareFigure(op.P);
    if (field == "Speed") return FloatToStr(op.N);
    if (field == "Current") return CompareFigure(op.I);
    if (field == "statEta") return FloatToStr(op.eta_stat);
    if (field == "FEI") return FormatDecimals(2, 0, false, op.FEI);
    if (field == "Noise")
      return FloatToStr(op.Lw) + " " + Globals().CurSoundPowerText + " " + d.MainLWA;
    return {};
  };
  // Two drawings per band row.
  compDraw_.OnEof = [this, rows] { return 2 * compDraw_.RecNo() >= rows(); };
  // The paired rows have no fields; they only count, and OnBeforePrint picks the drawings by
  // record number. Five fans give the records 0, 1 and 2, as 2 * 3 = 6 is past the end, and the
  // third row holds one drawing.
  compDraw_.OnValue = [](const std::string&) -> TReportValue { return {}; };
  // The names have to equal the dataset attributes in the template, and the field names there have
  // to equal those tested in OnValue.
  report_.AddDataset("UDS_Compare", compare_);
  report_.AddDataset("UDS_CompDraw", compDraw_);
  report_.OnGetValue = [this](const std::string& name, const report::TPrintContext&) {
    return Variable(name);
  };
  // Called for an object before it is printed, this sets what differs from row to row: text
  // colours, frames and drawings. It also creates the charts, at the size the template gives their
  // pictures.
  report_.OnBeforePrint = [this](report::TReportObject& o, const report::TPrintContext&) {
    const auto& data = comparison_.Data;
    const std::string& n = o.Name;
    // Two datasets drive the rows. Text items and the single drawing follow the fan list record by
    // record; the paired items follow the pair counter, so record 1 stands for the fans 2 and 3,
    // counted from 0.
    const int row =
        n.rfind("UDS", 0) == 0 || n == "Pic_Drawing" ? compare_.RecNo() : 2 * compDraw_.RecNo();
    // A row past the last fan gives an invalid colour here and an empty file name in the next
    // function, so the odd half of a last pair needs no extra test.
    const auto colourOf = [&](int r) {
      return r < static_cast<int>(data.size()) ? SetColor(data[r].DataSet) : QColor();
    };
    const auto drawingOf = [&](int r) -> QString {
      return r < static_cast<int>(data.size()) ? QString::fromStdString(data[r].Drawing)
                                               : QString();
    };
    if (n.rfind("UDS", 0) == 0) {
      if (auto* m = dynamic_cast<report::TMemo*>(&o)) m->Color = colourOf(row);
    } else if (n == "Shape_Even" || n == "Shape_Odd") {
      // The static casts here and below rely on the template: items with these names have to stay
      // shapes and pictures there.
      auto& s = static_cast<report::TShape&>(o);
      const int r = n == "Shape_Even" ? row : row + 1;
      s.Brush = colourOf(r);
      // With five fans the last pair asks for row 5, which does not exist, and the right-hand
      // frame disappears.
      s.Visible = r < static_cast<int>(data.size());
    } else if (n == "Pic_DrawingEven" || n == "Pic_DrawingOdd" || n == "Pic_Drawing") {
      auto& p = static_cast<report::TPicture&>(o);
      const QString file = drawingOf(n == "Pic_DrawingOdd" ? row + 1 : row);
      // The same picture object serves row after row. Without clearing both image and vector, a
      // fan that has no drawing would print the one of the fan before it.
      p.Image = QImage();
      p.Vector.reset();
      if (!file.isEmpty()) p.LoadFromFile(file);
    } else if (n == "Pic_Linefield") {
      // Made afresh for this picture and destroyed once its drawing commands are recorded. The
      // kind Print keeps the operating curves but shows no legend, as the coloured rows below the
      // chart name the fans.
      auto chart = CompareCurveChart(comparison_, TCurveChart::Print);
      // The std::get calls need Variable to answer these two names with a string, which it does;
      // any other type would throw.
      TitleAxes(*chart, std::get<std::string>(Variable("BottomTitle")),
                std::get<std::string>(Variable("LeftTitle")));
      // The system curves and operating points are drawn over the finished chart, not added as
      // series, so they do not affect the scaling of the axes.
      static_cast<report::TPicture&>(o).Vector = ChartPicture(
          *chart, o.Rect,
          [this](QPainter& painter, QChart& ch) { DrawSystemCurves(painter, ch, comparison_); });
    } else if (n == "Pic_NoiseInlet" || n == "Pic_NoiseOutlet" || n == "Pic_NoiseCasing") {
      const TOctaveSide side = n == "Pic_NoiseInlet"    ? osInlet
                               : n == "Pic_NoiseOutlet" ? osOutlet
                                                        : osCasing;
      auto chart = CompareOctaveChart(comparison_, side);
      // The bottom title stays empty, since the category labels already name the bands; the left
      // title tells which side the levels belong to.
      TitleAxes(*chart, {}, comparison_.OctaveTitle(side));
      static_cast<report::TPicture&>(o).Vector = ChartPicture(*chart, o.Rect);
    }
  };
}

std::string TCompareReport::T(const std::string& text) const { return Tr(text, language_); }

// Answers the bracketed names of the template. The values shared by the reports are tried first,
// and an empty answer means the search goes on here. A name nobody knows prints as empty text, so
// a misspelt one shows up as a gap and not as an error.
TReportValue TCompareReport::Variable(const std::string& name) const {
  const TGlobals& g = Globals();
  const std::string shared = ShellReportValue(name, language_);
  if (!shared.empty()) return shared;
  if (name == "CompareSheet") return T("Vergleich");
  // These names are themselves the texts to translate, so the heading "Kennlinien" is looked up
  // under that very word and gets a colon.
  for (const char* word :
       {"Ventilatoren", "Ventilator", "Kennlinien", "Geräusche", "Zeichnung", "Zeichnungen"})
    if (name == word) return T(word) + ":";
  if (name == "TechnischeDaten") return T("Technische Daten") + ":";
  if (name == "Betriebspunkt") return T("Betriebspunktdaten") + ":";
  if (name == "Ventilator_Title") return T("Ventilator");
  if (name == "ArtNo_Title") return T("Artikel-Nr.");
  if (name == "SpgVariante_Title") return T("Nenn- spannung");
  // Symbols and fixed units that are the same in every language. Those with tags need a memo
  // marked html in the template, or the tags would print as text.
  static const std::pair<const char*, const char*> titles[] = {
      {"Volumenstrom_Title", "q<sub>V</sub>"},
      {"Druck_Title", "p<sub>fs</sub>"},
      {"Leistung_Title", "P"},
      {"Drehzahl_Title", "n"},
      {"Strom_Title", "I"},
      {"Eta_Title", "\u03b7"},
      {"FEI_Title", "FEI"},
      {"Schall_Title", "L<sub>W</sub>A"},
      {"Leistung_Unit", "kW"},
      {"Strom_Unit", "A"},
      {"Eta_Unit", "%"}};
  for (const auto& [key, value] : titles)
    if (name == key) return std::string(value);
  // These units come from the current unit system at the time of printing, and the axis titles
  // below use the same ones, so table and chart agree.
  if (name == "Volumenstrom_Unit") return g.CurAirflowUnit;
  if (name == "Druck_Unit") return g.CurPressureUnit;
  if (name == "Schall_Unit") return g.CurSoundUnit;
  if (name == "Drehzahl_Unit") return TranslateText("U/min");
  if (name == "BottomTitle") return T("qv") + " [" + g.CurAirflowUnit + "]";
  if (name == "LeftTitle") return T("pfs") + " [" + g.CurPressureUnit + "]";
  if (name == "User_Density")
    return T("Dichte") + ": " + FloatToStr(g.AirDensity) + " " + T("kg/m³");
  // Without a remark the title is empty as well, so no heading stands above an empty space.
  if (name == "Remarks_Title") return comparison_.Remark.empty() ? "" : T("Bemerkungen") + ":";
  if (name == "Remarks") return comparison_.Remark;
  return std::string();
}

// ---- Catalogue overview ------------------------------------------------------------

TCatalogOverviewReport::TCatalogOverviewReport(const TComparison& c, int language,
                                               int firstCatalogPage)
    : comparison_(c), language_(language), firstCatalogPage_(firstCatalogPage) {
  // firstCatalogPage is the number of pages that come before the overview in the joined print; it
  // is needed for the page number alone.
  report_.LoadFromXml(kCatalogTemplate, "catalogue overview");
  report_.Language = language;
  overview_.OnEof = [this] {
    return overview_.RecNo() >= static_cast<int>(comparison_.Data.size());
  };
  overview_.OnValue = [this](const std::string& field) -> TReportValue {
    const TCompData& d = comparison_.Data.at(overview_.RecNo());
    if (field == "ArtNo") return d.ArtNo;
    if (field == "Spg_Variante") return DisplayVoltage(d.Spg_Variante);
    if (field == "FanName") return d.FanName;
    if (field == "Variante") return T(d.Variante);
    return {};
  };
  report_.AddDataset("UDS_CatalogOverview", overview_);
  // Unlike the comparison, this report hands the print context on, because the page number depends
  // on the page being printed.
  report_.OnGetValue = [this](const std::string& name, const report::TPrintContext& context) {
    return Variable(name, context);
  };
  report_.OnBeforePrint = [this](report::TReportObject& o, const report::TPrintContext& context) {
    const auto& data = comparison_.Data;
    if (o.Name.rfind("UDS", 0) == 0) {
      if (auto* m = dynamic_cast<report::TMemo*>(&o)) {
        const int r = overview_.RecNo();
        // A record past the last fan falls back to black, so the text still gets a defined colour.
        m->Color =
            r < static_cast<int>(data.size()) ? SetColor(data[r].DataSet) : QColor(Qt::black);
      }
    } else if (o.Name == "Pic_Linefield") {
      // The Catalog kind leaves out the operating curves, and no annotate function is given below,
      // so the overview shows the fans' own curves without system curves or operating points.
      auto chart = CompareCurveChart(comparison_, TCurveChart::Catalog);
      TitleAxes(*chart, std::get<std::string>(Variable("BottomTitle", context)),
                std::get<std::string>(Variable("LeftTitle", context)));
      static_cast<report::TPicture&>(o).Vector = ChartPicture(*chart, o.Rect);
    }
  };
}

std::string TCatalogOverviewReport::T(const std::string& text) const { return Tr(text, language_); }

TReportValue TCatalogOverviewReport::Variable(const std::string& name,
                                              const report::TPrintContext& context) const {
  const TGlobals& g = Globals();
  const std::string shared = ShellReportValue(name, language_);
  // "Version" is kept from the shared values and ends in the empty text at the bottom of this
  // function.
  if (!shared.empty() && name != "Version") return shared;
  if (name == "lng") return GetLangShortCut(language_);
  if (name == "Overview") return T("Übersicht");
  if (name == "User_Density")
    return T("Dichte") + ": " + FloatToStr(g.AirDensity) + " " + T("kg/m³");
  if (name == "BottomTitle") return T("qv") + " [" + g.CurAirflowUnit + "]";
  if (name == "LeftTitle") return T("pfs") + " [" + g.CurPressureUnit + "]";
  // The tags are spread over the variables: together with the template's memo they give "Seite<b>
  // 3 </b>von<b> 12", which sets the numbers bold and the words plain.
  if (name == "Seite") return T("Seite") + "<b>";
  if (name == "von") return "</b>" + T("von") + "<b>";
  // PageIndex counts from 0 within this report. With two pages of product information in front,
  // the first overview page gets 2 + 0 + 1 = 3.
  if (name == "CurPage") return static_cast<double>(firstCatalogPage_ + context.PageIndex + 1);
  if (name == "Ventilator_Title") return T("Ventilator");
  if (name == "ArtNo_Title") return T("Artikel Nr.");
  if (name == "Spg_Variante_Title") return T("Spannung");
  if (name == "Variante_Title") return T("Beschreibung");
  if (name == "Kennlinien") return T("Kennlinien") + ":";
  return std::string();
}

// ---- Symbols -----------------------------------------------------------------------

TSymbolsReport::TSymbolsReport(const std::vector<TSymbol>& symbols, int language)
    : symbols_(symbols), language_(language) {
  // The caption and the size line of this template are translated by the report layer in the
  // report's language, so they are not answered by the handler further down.
  report_.LoadFromXml(kSymbolsTemplate, "symbols");
  // named as its title reads
  report_.Name = ReportName("$T_Symbol_Sheetcaption", language);
  report_.Language = language;
  dataset_.OnEof = [this] { return dataset_.RecNo() >= static_cast<int>(symbols_.size()); };
  dataset_.OnValue = [this](const std::string& field) -> TReportValue {
    // A failure in one cell, such as a record out of range or a lookup that throws, leaves that
    // cell empty and lets the rest of the table print.
    try {
      const TSymbol& s = symbols_.at(dataset_.RecNo());
      std::string value;
      if (field == "Symbol") value = s.Symbol;
      // the catalogue's words translated; a unit placeholder follows the unit system
      if (field == "Description") value = T(s.Description);
      // A unit beginning with "$PS" skips the translation, so the test below still recognises the
      // prefix and replaces it by the text of the current unit system.
      if (field == "Unit")
        value = s.SymbolUnit.rfind("$PS", 0) == 0 ? s.SymbolUnit : T(s.SymbolUnit);
      // This catches symbols that are text keys themselves. Anything without one of the two
      // prefixes is returned as it is, and an unknown field gives an empty text.
      if (value.rfind("$T", 0) == 0) return T(value);
      if (value.rfind("$PS", 0) == 0) return UnitPlaceholderText(value);
      return value;
    } catch (const std::exception&) {
      return std::string();
    }
  };
  report_.AddDataset("UDS_Symbols", dataset_);
  report_.OnGetValue = [this](const std::string& name,
                              const report::TPrintContext&) -> TReportValue {
    // Shared values win here as well; what remains are the two column heads, and other names print
    // empty.
    const std::string shared = ShellReportValue(name, language_);
    if (!shared.empty()) return shared;
    if (name == "Symbol") return T("Symbol");
    if (name == "Unit") return T("Einheit");
    return std::string();
  };
}

std::string TSymbolsReport::T(const std::string& text) const { return Tr(text, language_); }

// ---- Catalogue print ---------------------------------------------------------------

void CatalogPrint(const TComparison& c, int language, const TCatalogPrintSources& sources,
                  report::TReport& into) {
  // The target is emptied first, so a report used before does not keep its old pages. With no fans
  // it stays at zero pages but already has its name.
  into.Prepared().Pages.clear();
  into.Name = CompareReportName(language);
  if (c.Data.empty()) return;
  // The product information is printed once, for the first fan's key, and stands for the whole
  // comparison. Each source function may be unset, and its part is then left out.
  if (sources.ProductInfo) into.Append(sources.ProductInfo(c.Data.front().PIKennung, language));
  // Has to be read after the product information is in and before the overview is appended, as the
  // overview starts its numbering from it.
  const int firstCatalogPage = into.Prepared().PageCount();
  TCatalogOverviewReport overview(c, language, firstCatalogPage);
  overview.Prepare();
  into.Append(overview.Report().Prepared());
  for (std::size_t i = 0; i < c.Data.size(); ++i) {
    const TCompData& row = c.Data[i];
    // Tells the caller which fan is next. A row without an article number is named by its index
    // from 0, so the third fan becomes "FAN:2".
    if (sources.Step) sources.Step(row.ArtNo.empty() ? "FAN:" + std::to_string(i) : row.ArtNo);
    // The page count is read again for each fan, so every sheet learns how many pages lie before
    // it, including the sheets appended in earlier rounds.
    if (sources.PrintForCatalog)
      into.Append(sources.PrintForCatalog(row, into.Prepared().PageCount()));
  }
}

// Takes the sheet from the fan's viewer window, which has to be a TFormViewer. A null pointer, a
// viewer of another type or a refused print gives an empty result, and CatalogPrint then adds no
// pages for this fan.
report::TPreparedReport ViewSheetForCatalog(const TCompData& row, int startPage) {
  auto* view = dynamic_cast<viewer::TFormViewer*>(row.Viewer);
  if (view == nullptr || !view->DataSheet().PrintForCatalog(startPage)) return {};
  return view->DataSheet().Report().Prepared();
}

report::TPreparedReport ProductInfoForCatalog(TDBConnection* descriptions, const std::string& key,
                                              int language) {
  // The tables are named before LoadFromDB reads from them. Without a connection, without a key or
  // when loading fails the result is an empty report, and the catalogue begins with the overview.
  TProductInfo info;
  info.PITable = "ProductInfos";
  info.SetBlockTable("TexteB");
  info.SetPicTable("PicContainer");
  if (descriptions == nullptr || key.empty() || !info.LoadFromDB(descriptions, key)) return {};
  // Declared before the preview that is given it, so it is destroyed after it.
  TNoPreview none;
  viewer::TPIPreview preview(none);
  // The settings are made before LoadPI and PrintPI, so the language, address and picture folder
  // are in place when the pages are made. The content page is left out, as these pages become part
  // of a larger print.
  preview.ImageDir = Globals().PIPicsDir;
  preview.PageTitle = "Produktinformation";
  preview.IgnoreContentPage = true;
  preview.Address = Globals().MyAddress;
  preview.Language = static_cast<std::uint16_t>(language);
  preview.LoadPI(&info, TNZType::ntPrint);
  preview.PrintPI(false);
  return preview.frxPIReport().Prepared();
}

// Returns true once a report has been built and handed to the preview, if there is one. It returns
// false when the dialog is missing or cancelled, or when the choice would print no page.
bool PrepareCompPrint(const TComparison& c, const TQmListOfLanguages* languages,
                      const TComparePrintPort& port, const TCatalogPrintSources& sources) {
  TPrintOptionsCompare options = PrintOptionsFor(c);
  // The dialog opens with the languages on offer and the one used for the last print handed in as
  // the starting choice.
  options.LoadLanguages(languages, Globals().PrintLanguage);
  if (!port.AskOptions || !port.AskOptions(options)) return false;
  // An empty list leaves the combo box at index -1, and the stored language then stays. A valid
  // choice is kept in the globals and so serves the next print too, even if this one ends below
  // for lack of a ticked part.
  if (options.LanguageIndex >= 0 &&
      options.LanguageIndex < static_cast<int>(options.Languages.size()))
    Globals().PrintLanguage = options.Languages[options.LanguageIndex].LangID;
  if (!PrintsAPage(options)) {
    // an empty preview says nothing: the user learns why there is none
    ShowAppMessage(
        TMessageKind::mkInformation, Tr("Drucken", 0),
        Tr("Nichts zum Drucken gew\u00e4hlt: bitte mindestens einen Teil ankreuzen.", 0));
    return false;
  }
  // Read after the dialog's choice has been stored, so both kinds of print use the new language.
  const int language = Globals().PrintLanguage;
  // The summary replaces the comparison report: when it is ticked and on offer, the other ticked
  // parts are not printed. A tick on a hidden summary box does not count.
  if (options.Checked[CB_SummaryPrint] && options.ShowSummary) {
    report::TReport catalogue;
    {
      // Progress and mouse block end before the preview shows.
      const TOpenerServices& s = port.Services;
      // The mouse is blocked for as long as this pointer lives. Progress is declared after it and
      // so ends first; both services may be missing.
      const std::shared_ptr<void> block = s.BlockMouseInput ? s.BlockMouseInput() : nullptr;
      // One step is for the preparation and one for each fan, as CatalogPrint reports every row
      // once: four fans make five steps.
      std::unique_ptr<IProgress> progress =
          s.NewProgress ? s.NewProgress(static_cast<int>(c.Data.size()) + 1) : nullptr;
      if (progress) progress->NextStep(Tr("Vorbereitung...", 0));
      // Works on a copy, so the caller's sources stay unchanged. The new Step moves the progress
      // on and then calls the caller's own Step, taken from the original and not from the copy,
      // which would call itself without end. Its references stay valid, since CatalogPrint ends
      // inside this block.
      TCatalogPrintSources steps = sources;
      steps.Step = [&](const std::string& text) {
        if (progress) progress->NextStep(text);
        if (sources.Step) sources.Step(text);
      };
      CatalogPrint(c, language, steps, catalogue);
    }
    // The report is a local object and ends with this function, so the preview can refer to it
    // only during the call. The same holds for the comparison report below.
    if (port.ShowPreview) port.ShowPreview(catalogue);
    return true;
  }
  // The constructor sets up pages and handlers, and Prepare then runs them to make the pages, so
  // it has to come before the preview.
  TCompareReport compare(c, options, language);
  compare.Prepare();
  if (port.ShowPreview) port.ShowPreview(compare.Report());
  return true;
}

}  // namespace zephra
