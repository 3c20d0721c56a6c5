/*
 * Prints the data sheet of a fan variant in three ways: as a preview after the options dialog, as
 * a PDF for a project and as prepared pages for a catalogue. Each way runs PreparePrint, which
 * refills source_ from the view, plans the layout, applies it to the report and asks the view for
 * the charts. PrepareReport then lays out the pages, with callbacks reading source_, rows_ and
 * charts_. Options and print language are shared through Globals(), so the order of changes
 * matters. TEngineDataSheetView supplies the data from an engine alone.
 */
#include "viewer/datasheet_print.h"

#include <QFile>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "base/app_info.h"
#include "base/globals.h"
#include "base/text_routines.h"
#include "base/ui/drawing.h"
#include "engine/fan_list.h"
#include "engine/kv_curves.h"
#include "engine/variants.h"
#include "engine/zephra.h"
#include "viewer/datasheet_values.h"
#include "viewer/pi_preview.h"

namespace zephra::viewer {

namespace {

using report::kUnitsPerCm;

// Restores a value on every exit of a scope.
template <class T>
class TRestore {
 public:
  // saved_ copies the old value in the initializer list, before the body overwrites the target.
  TRestore(T& target, T value) : target_(target), saved_(target) { target_ = std::move(value); }
  ~TRestore() { target_ = std::move(saved_); }
  // A copy would write the saved value back a second time, at the end of its own life.
  TRestore(const TRestore&) = delete;
  TRestore& operator=(const TRestore&) = delete;

 private:
  T& target_;
  T saved_;
};

// The print pictures, their design sizes and the print charts drawn into them.
constexpr TPrintPicture kLineCharts[] = {{"Pic_Linefield", "ChartPreviewCompact"},
                                         {"Pic_Linefield_Intersection", "ChartPreviewDetail"}};
// BeforePrint builds these names from "ChartPreview" or "Chart_Octave" and a list entry, so a
// renamed chart has to change there too or its picture stays empty.
constexpr const char* kExtraCharts[] = {"ChartPreviewStatEta", "ChartPreviewPower", "ChartPreviewNoise",
                                        "ChartPreviewSpeed", "ChartPreviewCurrent"};
constexpr const char* kOctaveCharts[] = {"Chart_OctaveIN", "Chart_OctaveOUT", "Chart_OctaveCAS"};

// Discards the preview requests of the pages prepared for appending.
class TNoViewer : public report::IReportViewer {
 public:
  void ShowReport(const report::TReport&, bool) override {}
};

bool NameIs(const report::TReportObject& o, const char* name) { return SameTextAZ(o.Name, name); }

// A missing object gives an invalid size, which ends as an empty pixel size; PlainCurveField
// answers that with no picture.
QSizeF DesignSize(const report::TReport& r, const char* name) {
  const report::TReportObject* o = r.FindObject(name);
  return o ? o->Rect.size() : QSizeF();
}

QSize ChartPixels(QSizeF size) {
  const double f = PrintLineFactor();
  return QSize(static_cast<int>(std::lround(size.width() * f)), static_cast<int>(std::lround(size.height() * f)));
}

// Both forms of the picture are cleared first, so a variant without the file prints an empty
// picture and not the one loaded before.
void LoadPictureFile(report::TPicture& picture, const std::string& file) {
  picture.Image = QImage();
  picture.Vector.reset();
  if (!file.empty() && QFile::exists(QString::fromStdString(file))) picture.LoadFromFile(QString::fromStdString(file));
}

}  // namespace

TPrintCapabilities DataSheetCapabilities(const TDataSheetSource& s, bool hasCurves, bool hasSecondSet) {
  TPrintCapabilities c;
  const bool grid = s.GridType != plvNone;
  c.CanPrintLF = hasCurves && s.ShowLineField;
  c.CanPrintTD = s.ShowTecData;
  c.HaveCombiData = hasSecondSet;
  c.TLS_Print = s.Variant && !s.Variant->TLSType.empty();
  c.HaveDesc = !s.Description.empty();
  // A grid alone is enough for a drawing, while the fan unit below needs both the variant's
  // drawing file and a grid.
  c.HaveDrawing = (s.Variant && !s.Variant->DrawingFile.empty()) || grid;
  c.HaveFanUnit = s.Variant && !s.Variant->DrawingFile.empty() && grid;
  c.HaveWiring = s.Variant && !s.Variant->SchaltBild.empty();
  c.HaveTender = s.Variant && !s.Variant->AText.empty();
  c.HaveOctaves = s.HasOctaveSpectra[0] || s.HasOctaveSpectra[1] || s.HasOctaveSpectra[2];
  c.HaveBeltDrive = s.HasRTInfo;
  return c;
}

TDataSheet::TDataSheet(IDataSheetView& view, IDataSheetPort& port)
    : view_(view), port_(port), rows_(source_) {
  report_.LoadFromFile(QStringLiteral(":/viewer/reports/datasheet.xml"));
  rows_.AddTo(report_);
  // Both callbacks capture this and read source_ at layout time, so they see what the latest
  // PreparePrint filled in, and the sheet has to stay at its address.
  report_.OnGetValue = [this](const std::string& name, const report::TPrintContext& context) {
    return DataSheetValue(source_, name, context.PageIndex);
  };
  report_.OnBeforePrint = [this](report::TReportObject& object, const report::TPrintContext& context) {
    BeforePrint(object, context);
  };
  // The design sizes are taken once, before anything is scaled. SizePictures starts from them each
  // time; scaling the current size instead would add up, so that a factor of 0.5 would leave a
  // quarter after two prints.
  ChartLF = DesignSize(report_, "Pic_Linefield");
  ChartIS = DesignSize(report_, "Pic_Linefield_Intersection");
  ChartXtra = DesignSize(report_, "PicChart");
  ChartOct = DesignSize(report_, "PicOctaves");
}

TDataSheet::~TDataSheet() = default;

// Fills the source, then plans, applies and sizes, in that order, since each step uses the result
// of the one before. A positive PrintLanguage option replaces the global print language and stays
// in force afterwards; 0 or less leaves it alone.
void TDataSheet::PreparePrint() {
  view_.FillSource(source_);
  const TDSPrintOptions& o = Globals().DataSheetPrintOptions;
  if (o.PrintLanguage > 0) Globals().PrintLanguage = o.PrintLanguage;
  // Collects the memos whose names start with ND_ from the report itself, so the plan covers
  // whatever the template holds. Searching backwards from position 0 makes rfind a plain prefix
  // test.
  std::vector<std::string> ndMemos;
  for (const auto& page : report_.Pages)
    for (const auto& band : page->Bands)
      for (const auto& object : band->Objects)
        if (object->Kind == report::TKind::Memo && UpperCaseAZ(object->Name).rfind("ND_", 0) == 0)
          ndMemos.push_back(object->Name);
  plan_ = PlanDataSheet(source_, o, PrintFromProject, ndMemos);
  ApplyPlan();
  // Sizing comes after the plan, so for the four chart pictures the scaled design size wins over
  // any planned width or height.
  if (source_.Variant) SizePictures();
}

// Applies the edits in list order; a field that is not set leaves that property as it is.
// Positions are moved, which keeps the size, and sizes are set, which keeps the left and top edge.
void TDataSheet::ApplyPlan() {
  for (const TObjectEdit& e : plan_.Edits) {
    report::TReportObject* object = report_.FindObject(e.Name);
    if (!object) continue;  // optional objects, and none the template lacks are needed to print
    if (e.Visible) object->Visible = *e.Visible;
    if (e.Left) object->Rect.moveLeft(*e.Left * kUnitsPerCm);
    if (e.Top) {
      // Top counts from the top of the object named by TopOf, at its current place, so an edit
      // that moves that object has to come earlier in the list. With it at 5 cm, a Top of 1.5
      // gives 6.5 cm. Without such an object the distance counts from 0.
      const report::TReportObject* base = e.TopOf.empty() ? nullptr : report_.FindObject(e.TopOf);
      object->Rect.moveTop((base ? base->Rect.top() : 0) + *e.Top * kUnitsPerCm);
    }
    if (e.Width) object->Rect.setWidth(*e.Width * kUnitsPerCm);
    if (e.Height) object->Rect.setHeight(*e.Height * kUnitsPerCm);
    if (auto* memo = dynamic_cast<report::TMemo*>(object)) {
      if (e.Centered) memo->VAlign = *e.Centered ? report::TVAlign::Center : report::TVAlign::Top;
      if (e.Color) memo->Color = QColor::fromRgb(*e.Color);
    }
  }
}

// Scales the chart pictures and fetches each chart once at the matching pixel size. The charts are
// kept by name, because PicChart and PicOctaves each serve several charts and BeforePrint picks
// one while printing. A null entry means the view draws no such chart.
void TDataSheet::SizePictures() {
  charts_.clear();
  const double scale = PrintScaleFactor();
  auto size = [this, scale](const char* picture, QSizeF design) {
    if (report::TReportObject* o = report_.FindObject(picture)) o->Rect.setSize(design * scale);
    return design * scale;
  };
  const QSizeF lf = size("Pic_Linefield", ChartLF), is = size("Pic_Linefield_Intersection", ChartIS);
  const QSizeF xtra = size("PicChart", ChartXtra), oct = size("PicOctaves", ChartOct);
  charts_[kLineCharts[0].Chart] = view_.PrintChart(kLineCharts[0].Chart, ChartPixels(lf));
  charts_[kLineCharts[1].Chart] = view_.PrintChart(kLineCharts[1].Chart, ChartPixels(is));
  for (const char* chart : kExtraCharts) charts_[chart] = view_.PrintChart(chart, ChartPixels(xtra));
  for (const char* chart : kOctaveCharts) charts_[chart] = view_.PrintChart(chart, ChartPixels(oct));
}

bool TDataSheet::PrepareReport() {
  try {
    report_.Prepare();
    return true;
  } catch (const report::TReportError&) {
    // Drops the pages finished before the error, so callers do not show or append half a sheet.
    // Other exceptions pass through.
    report_.Prepared().Pages.clear();
    return false;
  }
}

void TDataSheet::BeforePrint(report::TReportObject& object, const report::TPrintContext&) {
  const TVariante* v = source_.Variant;
  const bool grid = source_.GridType != plvNone;
  if (NameIs(object, "Child2") || NameIs(object, "ChildFGDrawing")) {
    // Only hides: with a grid the visibility set by the template or the plan stands.
    if (!grid) object.Visible = false;
    return;
  }
  if (auto* memo = dynamic_cast<report::TMemo*>(&object)) {
    for (const char* name : {"Memo4", "MemoArtName", "Memo5", "Memo34", "Memo36", "Memo314"})
      if (NameIs(object, name)) memo->Color = ui::ColorFromBgr(rows_.PrintColor);
    return;
  }
  auto* picture = dynamic_cast<report::TPicture*>(&object);
  if (!picture || !v) return;
  // An unknown or empty name clears the picture, so the chart of an earlier row is not printed
  // again.
  auto chart = [this, picture](const std::string& name) {
    picture->Image = QImage();
    auto it = charts_.find(name);
    picture->Vector = it != charts_.end() ? it->second : nullptr;
  };
  // PicChart and PicOctaves show the entry at the front of their list at this moment. For octaves
  // the first three characters of the entry are dropped, so one ending in "IN" after them gives
  // "Chart_OctaveIN".
  if (NameIs(object, "Pic_Linefield")) chart("ChartPreviewCompact");
  else if (NameIs(object, "Pic_Linefield_Intersection")) chart("ChartPreviewDetail");
  else if (NameIs(object, "PicChart")) chart(rows_.ChartList.empty() ? "" : "ChartPreview" + rows_.ChartList.front());
  else if (NameIs(object, "PicOctaves"))
    chart(rows_.OctaveList.empty() ? "" : "Chart_Octave" + rows_.OctaveList.front().substr(3));
  else if (NameIs(object, "Pic_Drawing") || NameIs(object, "Pic_Detail_Drawing") ||
           NameIs(object, "Pic_Fan_Drawing") || NameIs(object, "Pic_Drawing_Combi") ||
           NameIs(object, "Pic_Drawing_TLS"))
    LoadPictureFile(*picture, v->DrawingFileName());
  else if (NameIs(object, "Pic_WD") || NameIs(object, "Pic_BigWD") || NameIs(object, "Pic_WD_Combi") ||
           NameIs(object, "Pic_WD_TLS"))
    LoadPictureFile(*picture, v->WDFileName());
}

std::string TDataSheet::FileName() const {
  const TVariante* v = source_.Variant;
  if (!v) return {};
  return DataSheetFileName(v->ArtNr, v->Bezeichnung, source_.Arretiert, source_.MainOP.Vol,
                           source_.MainOP.dp, source_.UnitSystem);
}

report::TPdfSettings TDataSheet::PdfSettings() {
  report::TPdfSettings settings;
  settings.ImageDpi = 150;
  // Title and creator are emptied when the export begins, so the file carries neither.
  settings.OnBeginExport = [](report::TPdfSettings& s) {
    s.Title.clear();
    s.Creator.clear();
  };
  return settings;
}

std::string TDataSheet::AppendixVersion() const {
  const TDSPrintOptions& o = Globals().DataSheetPrintOptions;
  TVersionParts p;
  p.AppVersion = source_.AppVersion;
  p.DBVersion = source_.DBVersion;
  p.DiscountRate = source_.RabattSatz;
  p.Price = o.Price;
  p.Discount = o.Discount;
  p.Changed = source_.Changed;
  p.Calculated = source_.LabelCalculated;
  p.Language = Globals().PrintLanguage;
  return AppendixVersionText(p);
}

// Lays out the tender text as a report of its own and adds its pages to the sheet. True only when
// pages were added; the caller uses this to know whether there is anything to show.
bool TDataSheet::AppendTender(report::TReport& first, bool haveFirst) {
  if (source_.TenderText.empty()) return false;
  TNoViewer none;
  TPIPreview tender(none);
  tender.VersionInfo = AppendixVersion();
  tender.ProjectPos = source_.ProjectPosition;
  tender.Address = Globals().MyAddress;
  tender.Language = static_cast<std::uint16_t>(Globals().PrintLanguage);
  // Lets the tender's page index follow the sheet: after a sheet of 2 pages it is 2, without a
  // sheet 0.
  tender.FirstPageIndex = haveFirst ? first.Prepared().PageCount() : 0;
  TBlock block;
  block.Kennung = source_.Variant ? source_.Variant->AText : "";
  block.Texte.SetTranslation(source_.TenderText, tender.Language);
  tender.LoadBlock(&block, TNZType::ntPrint);
  tender.PrintBlock(false);
  if (tender.frxPIReport().Prepared().PageCount() == 0) return false;
  first.Append(tender.frxPIReport().Prepared());
  return true;
}

bool TDataSheet::AppendProductInfo(report::TReport&, bool) {
  // The view's product information comes with the fan view window; none here.
  return false;
}

// Returns false without a variant or when the dialog is cancelled. Otherwise it is true once the
// preview was called, even if no page could be prepared.
bool TDataSheet::PrintDatasheet() {
  // Filled before the dialog because the capabilities are worked out from the source; PreparePrint
  // fills it again after the dialog.
  view_.FillSource(source_);
  if (!source_.Variant) return false;
  TDSPrintOptions& o = Globals().DataSheetPrintOptions;
  const TGlobals& g = Globals();
  o.AddCharts = ChartMaskFromView(o.AddCharts, g.ChartStatEta, g.ChartPower, g.ChartNoise, g.ChartSpeed,
                                  g.ChartCurrent);
  TPrintOptions dialog(o);
  dialog.Load(view_.Capabilities(source_));
  if (!port_.AskOptions(dialog)) return false;
  bool haveSheet = false;
  {
    // The motor dialogs of the view wait while the sheet is prepared, whatever happens.
    TRestore<bool> busy(Globals().BusyFlag, true);
    // The dialog's choices are saved first, as PreparePrint plans from the global options. The
    // file name follows it because it uses the refilled source.
    dialog.Save();
    PreparePrint();
    report_.Name = FileName();
    haveSheet = PrepareReport() && report_.Prepared().PageCount() > 0;
  }
  if (!haveSheet) report_.Prepared().Pages.clear();
  // AppendTender stands on the left so that it runs even when there is a sheet; the other way
  // round the || would skip it.
  if (o.Tender) haveSheet = AppendTender(report_, haveSheet) || haveSheet;
  if (o.Description) AppendProductInfo(report_, haveSheet);
  port_.ShowPreview(report_);
  return true;
}

bool TDataSheet::PrintInProject() {
  {
    // The flag is needed only while PlanDataSheet reads it, and goes back before the pages are
    // laid out.
    TRestore<bool> project(PrintFromProject, true);
    PreparePrint();
  }
  if (!source_.Variant || !PrepareReport() || report_.Prepared().PageCount() == 0) return false;
  // The adjusted name is stored back, so TempPrintFile names the file that is really written.
  TempPrintFile = PdfFileName(TempPrintFile);
  report_.Name = FileName();
  return report::ExportPdf(report_.Prepared(), TempPrintFile, PdfSettings());
}

// Leaves the prepared pages in report_ for the caller. The result tells only that the layout
// raised no report error; unlike PrintInProject it does not check for an empty report.
bool TDataSheet::PrintForCatalog(int firstPage) {
  // Options, page offset, fixed point and targets come back on every exit.
  struct TPointGuard {
    // Declared before the other guards and so destroyed last: the point is fixed again after the
    // options and the page offset are back. A view that had no fixed point is not touched.
    IDataSheetView& View;
    bool Fixed;
    double Vol, Dp;
    ~TPointGuard() {
      if (Fixed) View.SetOperatingPoint(true, Vol, Dp);
    }
  } point{view_, view_.Arretiert(), view_.TargetVol(), view_.TargetDp()};
  TDSPrintOptions catalogue;
  ClearPrintOptions(catalogue);
  catalogue.DataSheetCompact = true;
  // Carries the current language over, so PreparePrint leaves the global print language as it is.
  catalogue.PrintLanguage = Globals().PrintLanguage;
  TRestore<TDSPrintOptions> options(Globals().DataSheetPrintOptions, catalogue);
  TRestore<int> offset(source_.FirstReportPage, firstPage);
  if (point.Fixed) view_.SetOperatingPoint(false, 0, 0);
  PreparePrint();
  return PrepareReport();
}

// --- A view of an engine alone ---------------------------------------------------

TEngineDataSheetView::TEngineDataSheetView(TZephra& engine, const TFanListItem* fan)
    : engine_(engine), fan_(fan) {}

void TEngineDataSheetView::FillSource(TDataSheetSource& s) {
  // Runs first; the lines below then set what the engine alone does not tell, and the
  // intersections at the end read ShowOPsInField from the filled source. Without a fan the width
  // and height limits are not set here.
  FillDataSheetSource(engine_, fan_, s);
  s.Arretiert = fixed_;
  s.OPReached = true;
  s.AppVersion = TQmAppInfo().GetAppVersion();
  s.DBVersion = Globals().DataVersion;
  TFGData& g = s.FGDaten;
  g.FreeWidth = engine_.FreeWidth();
  g.FreeHeight = engine_.FreeHeight();
  g.FreeLength = engine_.FreeLength();
  if (fan_) {
    g.minWidth = fan_->minWidth;
    g.maxWidth = fan_->maxWidth;
    g.minHeight = fan_->minHeight;
    g.maxHeight = fan_->maxHeight;
  }
  const bool top = engine_.useTopRail(), bottom = engine_.useBottomRail();
  g.RailSystem = top && bottom ? rasBoth : top ? rasOnlyTop : bottom ? rasOnlyBottom : rasNone;
  s.MyInterSections = GetMyIntersections(engine_, fan_, s.ShowOPsInField);
}

TPrintCapabilities TEngineDataSheetView::Capabilities(const TDataSheetSource& source) {
  return DataSheetCapabilities(source, engine_.HasLineField(), engine_.HasSecDS(OnlyErPProducts()));
}

// The targets are written in both cases, but only a fixed point is calculated. Releasing with 0
// and 0 therefore loses the old targets, which is why PrintForCatalog reads them beforehand.
void TEngineDataSheetView::SetOperatingPoint(bool fixed, double vol, double dp) {
  fixed_ = fixed;
  engine_.SetOPVol(vol);
  engine_.SetOPdp(dp);
  if (fixed) engine_.ProcessOP(vol, dp, false);
}

double TEngineDataSheetView::TargetVol() const { return engine_.OPVol(); }
double TEngineDataSheetView::TargetDp() const { return engine_.OPdp(); }

std::shared_ptr<const QPicture> TEngineDataSheetView::PrintChart(const std::string& chart, QSize pixels) {
  return PlainCurveField(engine_, fixed_, chart, pixels);
}

// Draws the current curve set as a plain field with both axes starting at 0. Charts other than the
// two curve fields, an empty size or a set without positive values give null, which prints as an
// empty picture.
std::shared_ptr<const QPicture> PlainCurveField(TZephra& engine, bool fixed, const std::string& chart,
                                                QSize pixels) {
  if (chart != "ChartPreviewCompact" && chart != "ChartPreviewDetail") return nullptr;
  const TKvCurves& curves = CurrentCurveSet(engine);
  if (curves.Count() == 0 || pixels.isEmpty()) return nullptr;
  double maxX = 0, maxY = 0;
  // The maxima include hidden curves, so hiding one does not change the scale. Curve points count
  // from 1.
  for (int i = 0; i < curves.Count(); ++i) {
    const TKvSpline& p = curves.FGetCurve(i)->pres;
    for (int k = 1; k <= p.NumberOfPoints(); ++k) {
      maxX = std::max<double>(maxX, p.FGetPoint(k).X);
      maxY = std::max<double>(maxY, p.FGetPoint(k).Y);
    }
  }
  // Both maxima are divisors below, so neither may be 0.
  if (maxX <= 0 || maxY <= 0) return nullptr;
  auto picture = std::make_shared<QPicture>();
  QPainter painter(picture.get());
  const QRectF area(0, 0, pixels.width(), pixels.height());
  painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
  painter.drawRect(area);
  // Four lines each way at the fifths: 100, 200, 300 and 400 for a width of 500.
  for (int step = 1; step < 5; ++step) {
    const double x = area.width() * step / 5, y = area.height() * step / 5;
    painter.drawLine(QPointF(x, 0), QPointF(x, area.height()));
    painter.drawLine(QPointF(0, y), QPointF(area.width(), y));
  }
  painter.setPen(QPen(Qt::black, 1.5));
  for (int i = 0; i < curves.Count(); ++i) {
    const TKvCurve& c = *curves.FGetCurve(i);
    if (!c.Visible) continue;
    // Picture y runs downwards, so the pressure is subtracted from the height: at height 400 and a
    // maximum of 200, a pressure of 50 lies at 400 - 100 = 300.
    QPolygonF line;
    for (int k = 1; k <= c.pres.NumberOfPoints(); ++k)
      line << QPointF(c.pres.FGetPoint(k).X / maxX * area.width(),
                      area.height() - c.pres.FGetPoint(k).Y / maxY * area.height());
    painter.drawPolyline(line);
  }
  // The fixed point uses the scale of the curves and is drawn last, on top of them. Its values do
  // not widen the scale, so a point beyond the maxima falls outside the frame.
  if (fixed) {
    const TOperatingPoint& op = engine.MainOP();
    painter.setPen(QPen(Qt::red, 2));
    painter.setBrush(Qt::red);
    painter.drawEllipse(QPointF(op.Vol / maxX * area.width(), area.height() - op.dp / maxY * area.height()), 3, 3);
  }
  // The recording has to end before the bounds are set; they then equal the requested area and not
  // the extent of what was drawn.
  painter.end();
  picture->setBoundingRect(QRect(0, 0, pixels.width(), pixels.height()));
  return picture;
}

}  // namespace zephra::viewer
