/*
 * Connects the report template with the bill-of-materials data. The constructor loads the template
 * and sets callbacks through which the report walks the datasets, asks for values by name and lets
 * fData alter each object before it prints. ShowPrint and ExportArticleList both bring the
 * appended document pages up to date first and then call Prepare, which lays the report out. The
 * callbacks hold this, so the object has to stay at its address for as long as the report uses
 * them.
 */
#include "project/ui/bom_report.h"

#include <QColor>
#include <QString>

#include "base/i18n/translations.h"
#include "base/ui/report/report_output.h"

namespace zephra::ui {

namespace {

// Used both to name the appended pages and to find them again for removal, so no page of the
// template itself may be called by this prefix and a number.
constexpr const char* kPdfPagePrefix = "PDFPage_";

report::TReportValue Text(const std::string& value) { return value; }

}  // namespace

TBOMReport::TBOMReport(const TProject& Project, const TExportOptions& Options, TShow Show)
    : fData(Project, Options), fShow(std::move(Show)) {
  fReport.LoadFromFile(QStringLiteral(":/project/reports/bom.xml"));
  CheckTemplateNames(fReport, BOMTemplateNames());
  // The name the preview proposes for its PDF, in the program language.
  fReport.Name = TranslateText("Artikelliste");
  // The callbacks take ds by value because they run long after this lambda has returned. The
  // report is given the dataset by reference while fFans and fFanAcc own it; returning the
  // unique_ptr does not move the dataset itself.
  const auto makeDataset = [this](TBOMDataset ds) {
    auto dataset = std::make_unique<report::TUserDataset>();
    dataset->OnFirst = [this, ds] { fData.First(ds); };
    dataset->OnNext = [this, ds] { fData.Next(ds); };
    dataset->OnEof = [this, ds] { return fData.Eof(ds); };
    dataset->OnValue = [this, ds](const std::string& field) {
      return Text(fData.Field(ds, field));
    };
    fReport.AddDataset(BOMDatasetName(ds), *dataset);
    return dataset;
  };
  fFans = makeDataset(bdFans);
  fFanAcc = makeDataset(bdFanAcc);
  fReport.OnGetValue = [this](const std::string& name, const report::TPrintContext&) {
    return Text(fData.Value(name));
  };
  fReport.OnBeforePrint = [this](report::TReportObject& object, const report::TPrintContext&) {
    BeforePrint(object);
  };
}

TBOMReport::~TBOMReport() = default;

// Derives the kind from the name: PageBOM is the page, names beginning with Line, Picture or Memo
// are of that kind, and whatever is left counts as a band. A new object in the rules therefore has
// to follow these prefixes, or it is expected as a band.
std::vector<std::pair<std::string, report::TKind>> BOMTemplateNames() {
  std::vector<std::pair<std::string, report::TKind>> names;
  for (const std::string& name : TBOMData::ObjectNames()) {
    report::TKind kind = report::TKind::Memo;
    if (name == "PageBOM")
      kind = report::TKind::Page;
    else if (name.rfind("Line", 0) == 0)
      kind = report::TKind::Line;
    else if (name.rfind("Picture", 0) == 0)
      kind = report::TKind::Picture;
    else if (name.rfind("Memo", 0) != 0)
      kind = report::TKind::Band;
    names.emplace_back(name, kind);
  }
  return names;
}

// Unset fields of the edit leave the object as it stands. Stretch, colours and picture apply only
// when the object is of the matching kind; a font colour given for a line, for example, has no
// effect.
void TBOMReport::BeforePrint(report::TReportObject& Object) {
  const TBOMObjectEdit edit = fData.BeforePrint(Object.Name);
  if (edit.Visible) Object.Visible = *edit.Visible;
  if (edit.Height) Object.Rect.setHeight(*edit.Height);
  if (auto* band = dynamic_cast<report::TBand*>(&Object); band && edit.Stretch)
    band->Stretch = *edit.Stretch;
  if (auto* memo = dynamic_cast<report::TMemo*>(&Object); memo && edit.FontColor)
    memo->Color = QColor::fromRgb(*edit.FontColor);
  if (auto* line = dynamic_cast<report::TLine*>(&Object); line && edit.FrameColor)
    line->Pen = QColor::fromRgb(*edit.FrameColor);
  if (auto* picture = dynamic_cast<report::TPicture*>(&Object); picture && edit.Picture) {
    const QString file = QString::fromStdString(*edit.Picture);
    // Loads only when the file changes or nothing is loaded yet, so a picture repeated on many
    // rows is read once. The old image is dropped first, so it cannot remain under the new file
    // name if loading fails; a failed load is tried again at the next print.
    if (picture->File != file || (picture->Image.isNull() && !picture->Vector)) {
      picture->Image = QImage();
      picture->Vector.reset();
      picture->File = file;
      picture->LoadFromFile(file);
    }
  }
}

void TBOMReport::SetColumnLayout() {
  fReport.FindPage("PageBOM")->Visible = fData.Options().ArticleList;
  for (const TColumnEdit& edit : BOMColumnLayout(fData.Options())) {
    report::TReportObject* object = fReport.FindObject(edit.Name);
    // Cm is either a new width or a new left edge, never both: setWidth keeps the left edge and
    // moveLeft keeps the width, so a column that moves and grows needs two edits.
    const double units = edit.Cm * report::kUnitsPerCm;
    if (edit.Width)
      object->Rect.setWidth(units);
    else
      object->Rect.moveLeft(units);
  }
}

void TBOMReport::AddPDFPages(const std::vector<std::string>& PDFPages) {
  // Stops at the first missing number, which works because the loop below numbers without gaps
  // from 0. After three files and then one, this removes PDFPage_0 to PDFPage_2 before a new
  // PDFPage_0 is added.
  for (int i = 0;; ++i) {
    const std::string name = kPdfPagePrefix + std::to_string(i);
    auto found = std::find_if(fReport.Pages.begin(), fReport.Pages.end(),
                              [&name](const auto& page) { return page->Name == name; });
    if (found == fReport.Pages.end()) break;
    fReport.Pages.erase(found);
  }
  for (std::size_t i = 0; i < PDFPages.size(); ++i) {
    auto page = std::make_unique<report::TPage>();
    page->Name = kPdfPagePrefix + std::to_string(i);
    auto band = std::make_unique<report::TBand>();
    band->Name = page->Name + "_Title";
    band->BandKind = report::TBandKind::ReportTitle;
    band->Split = band->Stretch = true;
    auto pdf = std::make_unique<report::TPdfPages>();
    pdf->Name = page->Name + "_PDF";
    pdf->File = PDFPages[i];
    band->Add(std::move(pdf));
    page->Bands.push_back(std::move(band));
    fReport.Pages.push_back(std::move(page));
  }
}

namespace {

// The bill numbers its own pages, as each document after it does (a data sheet, a manual
// or a scheme keeps the numbers it was written with): its total is its own page count,
// not the printout's. The bill's pages come first, the collected documents' after them.
void CountOwnPages(report::TPreparedReport& Prepared) {
  // Counts up to the first document page: two bill pages followed by a data sheet of five give 2,
  // and the data sheet's pages are left alone.
  int own = 0;
  while (own < Prepared.PageCount() && !Prepared.Pages[own].IsPdf()) ++own;
  const QString token = QStringLiteral("[TotalPages#]"), total = QString::number(own);
  for (int i = 0; i < own; ++i)
    for (report::TPreparedItem& item : Prepared.Pages[i].Items) {
      item.Text.replace(token, total);
      for (QString& line : item.Lines) line.replace(token, total);
    }
}

}  // namespace

// The placeholder for the total can be filled in only after the layout, when the page count is
// known; the column widths have to be set before it, since the layout uses them.
void TBOMReport::Prepare() {
  fData.Reset();
  SetColumnLayout();
  fReport.Prepare();
  CountOwnPages(fReport.Prepared());
}

void TBOMReport::ShowPrint(const std::vector<std::string>& PDFPages) {
  AddPDFPages(PDFPages);
  Prepare();
  if (fShow) fShow(fReport);
}

bool TBOMReport::ExportArticleList(const std::string& File) {
  // The empty list removes document pages left by an earlier ShowPrint, so the exported file holds
  // the bill alone.
  AddPDFPages({});
  Prepare();
  report::TPdfSettings settings;
  settings.ImageDpi = 150;
  return report::ExportPdf(fReport.Prepared(), File, settings);
}

}  // namespace zephra::ui
