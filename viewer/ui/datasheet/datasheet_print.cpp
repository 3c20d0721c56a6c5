/*
 * Builds the printed data sheet from a report template and the data a view supplies. Preparation
 * fills the source, plans and applies edits to the template objects, then sizes the pictures and
 * opens a slot for each chart; the report run then asks for values and per-object edits through
 * callbacks, and charts are drawn when first requested. Three ways lead through this: a dialog
 * with preview and appended texts, a PDF for a project, and a compact sheet for a catalogue. The
 * end of the file holds a view that works from an engine alone and the chart drawing that views
 * share.
 */
#include "viewer/ui/datasheet/datasheet_print.h"

#include <QFile>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <map>

#include "base/globals.h"
#include "base/i18n/catalogue_title.h"
#include "base/i18n/translations.h"
#include "base/io/app_info.h"
#include "base/text/text_routines.h"
#include "base/ui/drawing.h"
#include "engine/fan_list.h"
#include "engine/variants.h"
#include "engine/zephra.h"
#include "viewer/core/datasheet_values.h"
#include "viewer/core/offer_articles.h"
#include "viewer/core/print_charts.h"
#include "viewer/ui/curves/chart_widgets.h"
#include "viewer/ui/datasheet/print_events.h"
#include "viewer/ui/documents/pi_preview.h"
#include "viewer/ui/drawing/drawing_page.h"

namespace zephra::viewer {

namespace {

using report::kUnitsPerCm;

// Restores a value on every exit of a scope.
template <class T>
class TRestore {
 public:
  // The old value is saved in the initialiser list, before the body overwrites the target.
  TRestore(T& target, T value) : target_(target), saved_(target) { target_ = std::move(value); }
  ~TRestore() { target_ = std::move(saved_); }
  // A copy would write the saved value back a second time, at the end of its own scope.
  TRestore(const TRestore&) = delete;
  TRestore& operator=(const TRestore&) = delete;

 private:
  T& target_;
  T saved_;
};

// The order is that of the model's octave charts: DrawPrintChart uses the position here as the
// index there.
constexpr const char* kOctaveCharts[] = {"Chart_OctaveIN", "Chart_OctaveOUT", "Chart_OctaveCAS"};
constexpr const char* kSecondDSChart = "ChartSecondDS";

// Discards the preview requests of the pages prepared for appending.
QSizeF DesignSize(const report::TReport& r, const char* name) {
  // A missing object gives Qt's invalid size of -1 by -1. Scaled by a positive factor it stays
  // below zero, and DrawPrintChart returns null for such a size.
  const report::TReportObject* o = r.FindObject(name);
  return o ? o->Rect.size() : QSizeF();
}

QSize ChartPixels(QSizeF size) {
  const double f = PrintLineFactor();
  // Each side is rounded on its own, halves away from zero: with a factor of 1.5, 301 x 201
  // becomes 452 x 302.
  return QSize(static_cast<int>(std::lround(size.width() * f)),
               static_cast<int>(std::lround(size.height() * f)));
}

}  // namespace

TPrintCapabilities DataSheetCapabilities(const TDataSheetSource& s, bool hasCurves,
                                         bool hasSecondSet) {
  TPrintCapabilities c;
  const bool grid = s.GridType != plvNone;
  c.CanPrintLF = hasCurves && s.ShowLineField;
  c.CanPrintTD = s.ShowTecData;
  c.HaveCombiData = hasSecondSet;
  // The variant may be null here; each flag that depends on it is then false.
  c.TLS_Print = s.Variant && !s.Variant->TLSType.empty();
  c.HaveDesc = !s.Description.empty();
  // A grid alone is enough for a drawing, while the fan unit needs the grid and a drawing file. A
  // variant with a file but grid type plvNone thus has HaveDrawing true and HaveFanUnit false.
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
  // Records positions, sizes, fonts and pictures as loaded, before any edit of this class changes
  // the objects.
  KeepTemplate();
  rows_.AddTo(report_);
  // Both callbacks capture this object and read source_ when the report runs, so they see what
  // FillSource wrote last. The sheet must not move in memory while the report can call them.
  report_.OnGetValue = [this](const std::string& name, const report::TPrintContext& context) {
    return DataSheetValue(source_, name, context.PageIndex);
  };
  report_.OnBeforePrint = [this](report::TReportObject& object,
                                 const report::TPrintContext& context) {
    BeforePrint(object, context);
  };
  // Read once from the untouched template, because SizePictures writes scaled sizes into the same
  // objects. Scaling the current size on each print would add up: at a scale of 0.5, 10 would
  // become 5 and then 2.5.
  ChartLF = DesignSize(report_, "Pic_Linefield");
  ChartIS = DesignSize(report_, "Pic_Linefield_Intersection");
  ChartXtra = DesignSize(report_, "PicChart");
  ChartOct = DesignSize(report_, "PicOctaves");
}

TDataSheet::~TDataSheet() = default;

void TDataSheet::PreparePrint() {
  view_.FillSource(source_);
  // A throwaway picture: the load is only tried here, because the plan has to know whether there
  // is a drawing.
  report::TPicture drawing;
  source_.HasDrawing = source_.Variant && LoadDrawing(drawing);
  const TDSPrintOptions& o = Globals().DataSheetPrintOptions;
  // Zero or less keeps the current print language. It is set before the plan is applied, since the
  // badges read the global language when they are drawn.
  if (o.PrintLanguage > 0) Globals().PrintLanguage = o.PrintLanguage;
  std::vector<std::string> ndMemos;
  // Gathers the names of the memos that begin with ND_ in any letter case. The search is tied to
  // position 0, so "nd_Text" is taken and "X_ND_Text" is not.
  for (const auto& page : report_.Pages)
    for (const auto& band : page->Bands)
      for (const auto& object : band->Objects)
        if (object->Kind == report::TKind::Memo && UpperCaseAZ(object->Name).rfind("ND_", 0) == 0)
          ndMemos.push_back(object->Name);
  plan_ = PlanDataSheet(source_, o, PrintFromProject, ndMemos);
  ApplyPlan();
  // Needs a variant, as BeforePrint does; without one the pictures keep the size they have.
  if (source_.Variant) SizePictures();
}

void TDataSheet::ApplyPlan() {
  // Edits run in list order, so where two set the same field of an object, the later one stands.
  for (const TObjectEdit& e : plan_.Edits)
    // optional objects, and none the template lacks are needed to print
    if (report::TReportObject* object = report_.FindObject(e.Name)) ApplyEdit(*object, e);
}

// Changes only the fields that the edit sets, with lengths converted from centimetres to report
// units. Moving keeps the size and resizing keeps the top left corner, so position and size edits
// do not disturb each other.
void TDataSheet::ApplyEdit(report::TReportObject& object, const TObjectEdit& e) {
  if (e.Visible) object.Visible = *e.Visible;
  if (e.Left) object.Rect.moveLeft(*e.Left * kUnitsPerCm);
  if (e.Top) {
    const report::TReportObject* base = e.TopOf.empty() ? nullptr : report_.FindObject(e.TopOf);
    // The offset counts from the base object's current top, so an edit that moves the base must
    // come earlier in the list to have an effect here. Without a base it counts from 0.
    object.Rect.moveTop((base ? base->Rect.top() : 0) + *e.Top * kUnitsPerCm);
  }
  if (e.Width) object.Rect.setWidth(*e.Width * kUnitsPerCm);
  if (e.Height) object.Rect.setHeight(*e.Height * kUnitsPerCm);
  if (auto* memo = dynamic_cast<report::TMemo*>(&object)) {
    if (e.Centered) memo->VAlign = *e.Centered ? report::TVAlign::Center : report::TVAlign::Top;
    if (e.Color) memo->Color = QColor::fromRgb(*e.Color);
    // Three cases: an unset fill keeps the current colour, kNoFill gives an invalid QColor, and
    // any other value is a colour.
    if (e.Fill) memo->Fill = *e.Fill == kNoFill ? QColor() : QColor::fromRgb(*e.Fill);
    if (e.FontSize) memo->Font.setPointSize(*e.FontSize);
  }
  if (auto* picture = dynamic_cast<report::TPicture*>(&object); picture && e.Picture)
    SetPicture(*picture, *e.Picture);
}

void TDataSheet::SizePictures() {
  // Drops the charts of the previous print, so that each is drawn again for the new size and
  // operating point.
  charts_.clear();
  const double scale = PrintScaleFactor();
  auto size = [this, scale](const char* picture, QSizeF design) {
    // The size is returned even when the template lacks the object, so the chart slots below still
    // get their pixels from the design size.
    if (report::TReportObject* o = report_.FindObject(picture)) o->Rect.setSize(design * scale);
    return design * scale;
  };
  const QSizeF lf = size("Pic_Linefield", ChartLF),
               is = size("Pic_Linefield_Intersection", ChartIS);
  const QSizeF xtra = size("PicChart", ChartXtra), oct = size("PicOctaves", ChartOct);
  // Brings the view's chart model up to date now; the charts themselves are drawn later, on
  // request.
  view_.RefreshPrintCharts();
  for (const TPrintChartSpec& spec : kPrintCharts) {
    const QSizeF chartSize = spec.Kind == TPrintChartKind::Compact  ? lf
                             : spec.Kind == TPrintChartKind::Detail ? is
                                                                    : xtra;
    // Indexing creates the slot, and only names with a slot are drawn by PrintChart.
    charts_[spec.Name].Pixels = ChartPixels(chartSize);
  }
  for (const char* chart : kOctaveCharts) charts_[chart].Pixels = ChartPixels(oct);
  // Uses the size kept from the template, not the object's present one. Without that object there
  // is no slot, and the chart comes out as null.
  if (const TTemplateValues* combi = TemplateOf("Pic_Linefield_Combi"))
    charts_[kSecondDSChart].Pixels = ChartPixels(combi->Rect.size());
}

std::shared_ptr<const QPicture> TDataSheet::PrintChart(const std::string& name) const {
  const auto found = charts_.find(name);
  if (found == charts_.end()) return nullptr;
  TChartSlot& slot = found->second;
  // A flag of its own rather than a test for null: a chart that gave no picture is remembered too
  // and not drawn again for the next object that asks.
  if (!slot.Drawn) {
    slot.Picture = view_.PrintChart(name, slot.Pixels);
    slot.Drawn = true;
  }
  return slot.Picture;
}

bool TDataSheet::PrepareReport() {
  try {
    report_.Prepare();
    return true;
  } catch (const report::TReportError&) {
    // Pages finished before the error are dropped, so a failed run leaves a page count of 0.
    // Exceptions of other types pass through to the caller.
    report_.Prepared().Pages.clear();
    return false;
  }
}

void TDataSheet::KeepTemplate() {
  auto keep = [this](const report::TReportObject& o) {
    // The key is in capitals, as in TemplateOf, so names that differ only in case share one entry.
    TTemplateValues& t = template_[UpperCaseAZ(o.Name)];
    t.Rect = o.Rect;
    if (const auto* memo = dynamic_cast<const report::TMemo*>(&o))
      t.FontSize = memo->Font.pointSize();
    if (const auto* picture = dynamic_cast<const report::TPicture*>(&o)) {
      t.Image = picture->Image;
      t.Vector = picture->Vector;
      t.File = picture->File;
    }
  };
  for (const auto& page : report_.Pages) {
    // Pages and bands are kept as well as their objects, since BeforePrint looks up whatever
    // object it is called for.
    keep(*page);
    for (const auto& band : page->Bands) {
      keep(*band);
      for (const auto& object : band->Objects) keep(*object);
    }
  }
}

const TDataSheet::TTemplateValues* TDataSheet::TemplateOf(const std::string& name) const {
  auto it = template_.find(UpperCaseAZ(name));
  return it != template_.end() ? &it->second : nullptr;
}

namespace {

// The rating badges: our own vector pictures, each carrying its word in the print
// language as text (so a PDF tells which one printed); null for other names.
std::shared_ptr<const QPicture> BadgePicture(const std::string& name) {
  struct TBadge {
    const char* Name;
    const char* Word;
    QRgb Fill;
  };
  static const TBadge kBadges[] = {{"ImageEX", "Ex-protected", 0xE0A000},
                                   {"ImageERPNotRelevant", "ErP not relevant", 0x808080},
                                   {"ImageERPReady", "ErP ready", 0x2E7D32},
                                   {"ImageFEIReady", "FEI ready", 0x1565C0},
                                   {"ImageNCCReady", "NCC ready", 0x00695C}};
  for (const TBadge& b : kBadges) {
    // The match is exact, including letter case; other names fall through to the view's own
    // pictures.
    if (name != b.Name) continue;
    auto picture = std::make_shared<QPicture>();
    // The 3 wide pen reaches 1.5 beyond the box on each side: from 0.5 to 169.5 across and to 79.5
    // down, so the border stays inside the 170 x 80 bounds set below.
    const QRectF box(2, 2, 166, 76);
    QPainter p(picture.get());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 3));
    p.setBrush(QColor::fromRgb(b.Fill));
    p.drawRoundedRect(box, 10, 10);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(17);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(box.adjusted(6, 0, -6, 0), Qt::AlignCenter | Qt::TextWordWrap,
               QString::fromStdString(TranslateTextTo(b.Word, Globals().PrintLanguage)));
    // The recording is complete only when the painter ends. The bounds set after it replace the
    // computed ones, so each badge has the same frame whatever its text.
    p.end();
    picture->setBoundingRect(QRect(0, 0, 170, 80));
    return picture;
  }
  return nullptr;
}

// Loads an existing file; false when it is missing or cannot be decoded.
bool LoadExisting(report::TPicture& picture, const std::string& file) {
  return !file.empty() && QFile::exists(QString::fromStdString(file)) &&
         picture.LoadFromFile(QString::fromStdString(file));
}

}  // namespace

void TDataSheet::SetPicture(report::TPicture& picture, const TPictureEdit& e) {
  // Both forms are emptied first, so a source that delivers nothing leaves an empty picture
  // instead of the one from the previous object or print.
  picture.Image = QImage();
  picture.Vector.reset();
  const TVariante* v = source_.Variant;
  auto templatePicture = [this, &picture] {
    if (const TTemplateValues* t = TemplateOf(picture.Name)) {
      picture.Image = t->Image;
      picture.Vector = t->Vector;
      // The image or vector kept from the template is enough; its file is read only when there was
      // neither.
      if (!picture.Image.isNull() || picture.Vector || t->File.isEmpty()) return;
      picture.LoadFromFile(t->File);
    }
  };
  auto image = [this, &picture, &templatePicture](const std::string& name) {
    // An empty name asks for the template's own picture, and a badge name is drawn here without
    // asking the view.
    if (name.empty()) return templatePicture();
    if (auto badge = BadgePicture(name)) {
      picture.Vector = std::move(badge);
      return;
    }
    picture.Image = view_.PrintImage(name);
  };
  switch (e.Source) {
    case TPictureSource::Clear:
      break;
    case TPictureSource::Image:
      image(e.Name);
      break;
    case TPictureSource::Chart: {
      // Null when the name has no slot or the view drew nothing; the picture then stays empty.
      picture.Vector = PrintChart(e.Name);
      break;
    }
    case TPictureSource::Drawing:
      LoadDrawing(picture);
      break;
    case TPictureSource::Wiring:
      // Falls back to the view's picture when there is no variant or its wiring file is missing or
      // unreadable.
      if (!v || !LoadExisting(picture, v->WDFileName())) image("Image_SB");
      break;
    case TPictureSource::Logo:
      // Falls back to the logo in the template, so the place is empty only if the template has
      // none either.
      if (!LoadExisting(picture, source_.PrintLogo)) templatePicture();
      break;
    case TPictureSource::BeltDrive:
      // No fallback here: a missing file leaves the picture empty.
      LoadExisting(picture, Globals().PicsDir + e.Name);
      break;
  }
}

bool TDataSheet::LoadDrawing(report::TPicture& picture) {
  picture.Image = QImage();
  picture.Vector.reset();
  const TVariante* v = source_.Variant;
  // a generated drawing, or a file that is missing or cannot be read: the view's;
  // a drawing with its dimension values without a view: its cached picture with them
  if (v && v->DrawDatas.DrawingID.empty() && LoadExisting(picture, v->DrawingFileName()))
    return true;
  picture.Image = view_.PrintImage("ImageDrawing");
  if (v && picture.Image.isNull()) picture.Image = CachedDrawing(v->DrawDatas);
  // PreparePrint takes this result as HasDrawing, so false also tells the plan that there is no
  // drawing.
  return !picture.Image.isNull();
}

// Runs for an object just before it is printed. It gathers the row positions, options and template
// measures into a context, lets PrintEventEdits decide on that alone, and then applies the outcome
// to the row data and the report objects.
void TDataSheet::BeforePrint(report::TReportObject& object, const report::TPrintContext&) {
  if (!source_.Variant) return;
  TPrintEventContext c;
  c.Source = &source_;
  c.EffRating = Globals().EffRating;
  c.PrintDiscount = Globals().DataSheetPrintOptions.Discount;
  c.SwitchCabinet = source_.SwitchCabinet;
  c.OPVIndex = rows_.OPVIndex();
  c.EPVIndex = rows_.EPVIndex();
  c.CurOctBand = rows_.CurOctBand();
  c.CurOctCombi = rows_.CurOctCombi();
  c.InterIndex = rows_.InterIndex();
  c.TLSIndex = rows_.TLSIndex();
  // The first entries are read only from filled lists; front() on an empty one is undefined.
  if (!rows_.ChartList.empty()) c.FirstChart = rows_.ChartList.front();
  if (!rows_.OctaveList.empty()) c.FirstOctave = rows_.OctaveList.front();
  // The mask drops the alpha byte that QRgb carries: 0xFF336699 becomes 0x336699.
  c.PrintColor = ui::ColorFromBgr(rows_.PrintColor).rgb() & 0xFFFFFF;
  c.Tag = object.Tag;
  // The measures come from the kept template, not from the object, which an earlier edit may have
  // moved or resized; offsets worked out from them do not add up from row to row.
  if (const TTemplateValues* t = TemplateOf(object.Name)) {
    c.TemplateTop = t->Rect.top() / kUnitsPerCm;
    c.TemplateHeight = t->Rect.height() / kUnitsPerCm;
    c.TemplateWidth = t->Rect.width() / kUnitsPerCm;
    c.TemplateFontSize = t->FontSize;
  }
  // Measures on a copy, so trying out font sizes leaves the memo as it is. The function holds a
  // pointer to the memo and is meant for this call only.
  if (auto* memo = dynamic_cast<report::TMemo*>(&object))
    c.TextWidth = [memo](const std::string& text, int size) {
      report::TMemo measured = *memo;
      measured.Font.setPointSize(size);
      return report::TextWidth(measured, QString::fromStdString(text)) / kUnitsPerCm;
    };
  const TPrintEvent e = PrintEventEdits(object.Name, c);
  if (e.OPRows) rows_.OP_PrintValues = *e.OPRows;
  if (e.ErPRows) rows_.ErP_PrintValues = *e.ErPRows;
  std::vector<std::string> done;
  // Each target is handled once, at its first appearance, with the edit that Final returns for it.
  // With edits for A, b and a, the first two are applied and the third is skipped as a repeat of
  // A.
  for (const TObjectEdit& edit : e.Edits) {
    const std::string name = UpperCaseAZ(edit.Name);
    if (std::find(done.begin(), done.end(), name) != done.end()) continue;
    done.push_back(name);
    report::TReportObject* target =
        SameTextAZ(name, object.Name) ? &object : report_.FindObject(name);
    if (target) ApplyEdit(*target, *e.Final(name));
  }
}

std::string TDataSheet::FileName() const {
  const TVariante* v = source_.Variant;
  // The rest reads source_ and the print language, so the callers ask for the name only after
  // PreparePrint.
  if (!v) return {};
  // the fan's name as the sheet prints it: in the print language
  return DataSheetFileName(
      v->ArtNr, CatalogueTitle(v->Bezeichnung, v->LangID, Globals().PrintLanguage),
      source_.Arretiert, source_.MainOP.Vol, source_.MainOP.dp, source_.UnitSystem);
}

report::TPdfSettings TDataSheet::PdfSettings() {
  report::TPdfSettings settings;
  settings.ImageDpi = 150;
  // Title and creator are emptied on the settings object passed to the hook when the export
  // begins.
  settings.OnBeginExport = [](report::TPdfSettings& s) {
    s.Title.clear();
    s.Creator.clear();
  };
  return settings;
}

std::string TDataSheet::AppendixVersion() const {
  const TDSPrintOptions& o = Globals().DataSheetPrintOptions;
  // Combines figures from the source with price and discount options from the globals, so the
  // source must have been filled before.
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

bool TDataSheet::AppendPreview(bool haveFirst, const std::function<void(TPIPreview&)>& print) {
  // Takes the place of a preview window. Being declared before the preview, it is destroyed after
  // it.
  report::TNoReportViewer none;
  TPIPreview preview(none);
  preview.VersionInfo = AppendixVersion();
  preview.ProjectPos = source_.ProjectPosition;
  preview.Address = Globals().MyAddress;
  preview.Language = static_cast<std::uint16_t>(Globals().PrintLanguage);
  // Page numbers carry on from the report so far: after a sheet of 3 pages the index is 3, without
  // a sheet it is 0.
  preview.FirstPageIndex = haveFirst ? report_.Prepared().PageCount() : 0;
  print(preview);
  // A text without pages is not appended, and false tells the caller that the report has not
  // grown.
  if (preview.frxPIReport().Prepared().PageCount() == 0) return false;
  report_.Append(preview.frxPIReport().Prepared());
  return true;
}

bool TDataSheet::AppendTender(bool haveFirst) {
  // Either source will do: the view's own print function, which is preferred below, or the plain
  // text.
  if (!source_.PrintTender && source_.TenderText.empty()) return false;
  return AppendPreview(haveFirst, [this](TPIPreview& tender) {
    tender.ImageDir = source_.PIImageDir;  // the text's pictures, as the view shows them
    tender.PageTitle = "Ausschreibungstext";
    if (source_.PrintTender) {
      source_.PrintTender(tender);
      return;
    }
    // The block is local and handed over by address, so it is loaded and printed before this
    // function returns.
    TBlock block;
    block.Kennung = source_.Variant ? source_.Variant->AText : "";
    block.Texte.SetTranslation(source_.TenderText, tender.Language);
    tender.LoadBlock(&block, TNZType::ntPrint);
    tender.PrintBlock(false);
  });
}

bool TDataSheet::AppendProductInfo(bool haveFirst) {
  if (!source_.ProductInfo) return false;
  return AppendPreview(haveFirst, [this](TPIPreview& info) {
    info.ImageDir = source_.PIImageDir;
    info.IgnorePics = IgnorePics;
    info.PageTitle = "Produktinformation";
    info.LoadPI(source_.ProductInfo, TNZType::ntPrint);
    info.PrintPI(false);
  });
}

bool TDataSheet::PrintDatasheet() {
  // Filled before the dialog, because the capabilities that the dialog offers are derived from the
  // source. PreparePrint fills it again with the chosen options in force.
  view_.FillSource(source_);
  if (!source_.Variant) return false;
  TDSPrintOptions& o = Globals().DataSheetPrintOptions;
  const TGlobals& g = Globals();
  // The chart selection starts from the charts that the view currently shows.
  o.AddCharts = ChartMaskFromView(o.AddCharts, g.ChartStatEta, g.ChartPower, g.ChartNoise,
                                  g.ChartSpeed, g.ChartCurrent);
  TPrintOptions dialog(o);
  dialog.Load(view_.Capabilities(source_));
  if (!port_.AskOptions(dialog)) return false;
  bool haveSheet = false;
  {
    // The motor dialogs of the view wait while the sheet is prepared, whatever happens.
    TRestore<bool> busy(Globals().BusyFlag, true);
    // Saved first, since PreparePrint reads the options back from the globals.
    dialog.Save();
    PreparePrint();
    report_.Name = FileName();
    haveSheet = PrepareReport() && report_.Prepared().PageCount() > 0;
  }
  // Appended texts must not follow the remains of a failed sheet.
  if (!haveSheet) report_.Prepared().Pages.clear();
  // The append stands on the left of the "or", so it runs even when there is a sheet already. The
  // result says whether the report has pages: with no sheet and a tender text of 2 pages it
  // becomes true, and the product information starts at index 2.
  if (o.Tender) haveSheet = AppendTender(haveSheet) || haveSheet;
  if (o.Description) AppendProductInfo(haveSheet);
  port_.ShowPreview(report_);
  // True means that the dialog was accepted; the preview opens whether or not pages were made.
  return true;
}

bool TDataSheet::PrintInProject() {
  {
    // The flag is needed only while PlanDataSheet reads it, so the scope ends before the report
    // runs.
    TRestore<bool> project(PrintFromProject, true);
    PreparePrint();
  }
  if (!source_.Variant || !PrepareReport() || report_.Prepared().PageCount() == 0) return false;
  // The member itself is changed, so the caller finds the name of the written file there.
  TempPrintFile = PdfFileName(TempPrintFile);
  report_.Name = FileName();
  return report::ExportPdf(report_.Prepared(), TempPrintFile, PdfSettings());
}

bool TDataSheet::PrintForCatalog(int firstPage) {
  // The compact sheet of the view as it stands, at its operating point: a belt-driven fan
  // runs at the speed its point gives it, and the sheet prints the figures the view shows.
  // Options and page offset come back on every exit.
  TDSPrintOptions catalogue;
  // Starts from cleared options, so nothing the user chose in the dialog gets into the catalogue
  // sheet.
  ClearPrintOptions(catalogue);
  catalogue.DataSheetCompact = true;
  catalogue.PrintLanguage = Globals().PrintLanguage;
  // Swapped in before PreparePrint, which takes its options from the globals. Both guards live
  // until the return, so they also cover the report run.
  TRestore<TDSPrintOptions> options(Globals().DataSheetPrintOptions, catalogue);
  TRestore<int> offset(source_.FirstReportPage, firstPage);
  PreparePrint();
  // The pages stay in report_ for the caller. Unlike the project print, this does not check that
  // there are any.
  return PrepareReport();
}

// --- A view of an engine alone ---------------------------------------------------

TEngineDataSheetView::TEngineDataSheetView(TZephra& engine, const TFanListItem* fan)
    : engine_(engine), fan_(fan), charts_(engine, *this, *this) {}

void TEngineDataSheetView::FillSource(TDataSheetSource& s) {
  FillDataSheetSource(engine_, fan_, fixed_, s);
  s.SelFanArticle = OrderedFanArticle(s.Variant);
  s.OPReached = opResult_ == popReached;
  s.AppVersion = TQmAppInfo().GetAppVersion();
  s.DBVersion = Globals().DataVersion;
  s.ProjectName = ProjectName;
  s.ProjectNo = ProjectNo;
  s.ProjectPosition = ProjectPosition;
  s.RabattSatz = Discount;
  s.OfferComment = Note;
  // A grid set by the caller goes first; otherwise the engine's dimensions are used.
  if (Grid)
    s.FGDaten = *Grid;
  else
    FillEngineGrid(s.FGDaten);
  s.MyInterSections = GetMyIntersections(engine_, fan_, s.ShowOPsInField);
}

void TEngineDataSheetView::FillEngineGrid(TFGData& g) const {
  g.FreeWidth = engine_.FreeWidth();
  g.FreeHeight = engine_.FreeHeight();
  g.FreeLength = engine_.FreeLength();
  // Without a fan the limits keep the values they had in g.
  if (fan_) {
    g.minWidth = fan_->minWidth;
    g.maxWidth = fan_->maxWidth;
    g.minHeight = fan_->minHeight;
    g.maxHeight = fan_->maxHeight;
  }
  const bool top = engine_.useTopRail(), bottom = engine_.useBottomRail();
  // Both rails are tested first, since each single test would also hold for them: top and bottom
  // give rasBoth, top alone gives rasOnlyTop.
  g.RailSystem = top && bottom ? rasBoth : top ? rasOnlyTop : bottom ? rasOnlyBottom : rasNone;
}

TPrintCapabilities TEngineDataSheetView::Capabilities(const TDataSheetSource& source) {
  return DataSheetCapabilities(source, engine_.HasLineField(), engine_.HasSecDS(OnlyErPProducts()));
}

void TEngineDataSheetView::SetOperatingPoint(bool fixed, double vol, double dp) {
  fixed_ = fixed;
  engine_.SetOPVol(vol);
  engine_.SetOPdp(dp);
  // Only a fixed point is calculated. A free one counts as reached, with its target still stored
  // in the engine above.
  opResult_ = fixed ? engine_.ProcessOP(vol, dp, false) : popReached;
}

double TEngineDataSheetView::TargetVol() const { return engine_.OPVol(); }
double TEngineDataSheetView::TargetDp() const { return engine_.OPdp(); }

// Settings and state go in before DrawCurves, and the point's values follow the curves.
// SizePictures calls this before the first chart is requested.
void TEngineDataSheetView::RefreshPrintCharts() {
  charts_.Settings = TChartSettings::FromGlobals();
  charts_.Arretiert = fixed_;
  charts_.OPResult = opResult_;
  charts_.HasFan = fan_ != nullptr;
  charts_.DrawCurves();
  charts_.ShowOPValues();
}

std::shared_ptr<const QPicture> TEngineDataSheetView::PrintChart(const std::string& chart,
                                                                 QSize pixels) {
  return DrawPrintChart(charts_, chart, pixels, fixed_, engine_.LogScale());
}

// --- Print charts ------------------------------------------------------------------

std::shared_ptr<const QPicture> DrawPrintChart(TFanViewCharts& charts, const std::string& chart,
                                               QSize pixels, bool fixed, bool logScale) {
  if (pixels.isEmpty()) return nullptr;
  TPrintChartContext context;
  context.Fixed = fixed;
  context.OPResult = charts.OPResult;
  context.ShowOPsInField = charts.ShowOPsInField;
  context.LangID = Globals().PrintLanguage;
  // The annotations are painted in the callback, on top of the finished chart. The context is held
  // by reference, which is enough because the picture is completed within the call.
  auto annotated = [&context, pixels](TFanChart& print, TPrintChartKind kind) {
    return report::ChartToPicture(print, QSizeF(pixels), [&](QPainter& painter, QChart&) {
      AnnotatePrintChart(painter, print, kind, context);
    });
  };
  if (const TPrintChartSpec* spec = FindPrintChart(chart)) {
    // The print version is a model of its own, moved into a temporary chart, so the colours and
    // axes on screen are not replaced by it.
    TChart model = PrintChartModel(charts.Chart(spec->Source), spec->Kind, fixed, logScale);
    if (model.Series.empty()) return nullptr;
    TFanChart print(charts, spec->Source, std::move(model));
    return annotated(print, spec->Kind);
  }
  if (chart == kSecondDSChart) {
    // A chart without series gives null rather than an empty frame, as with the print charts above
    // and the octaves below.
    if (charts.Chart(TChartId::SecondDS).Series.empty()) return nullptr;
    TFanChart print(charts, TChartId::SecondDS);
    return annotated(print, TPrintChartKind::SecondDS);
  }
  for (int side = 0; side < 3; ++side) {
    if (chart != kOctaveCharts[side]) continue;
    const TOctaveChart& model = charts.OctaveCharts()[side];
    if (model.Bars.empty()) return nullptr;
    TOctaveBarChart print;
    print.Refresh(model, charts.f63HzFound);
    return report::ChartToPicture(print, QSizeF(pixels));
  }
  // An unknown name gives null, and the sheet then leaves that picture empty.
  return nullptr;
}

}  // namespace zephra::viewer
