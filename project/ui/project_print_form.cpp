/*
 * Builds the check box dialog behind the print options and the ZIP export options; a flag picks
 * the captions and the boxes. The constructor walks a fixed table, lays out the boxes and connects
 * them. A click goes to the options model first, then the boxes are set again from it, so the
 * model alone decides how one option affects another. OK closes the dialog only when the model has
 * nothing to refuse.
 */
#include "project/ui/project_print_form.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "base/i18n/translations.h"
#include "base/ui/input_refusal.h"
#include "project/ui/project_dialogs_form.h"

namespace zephra::ui {

namespace {

QString Tr(const char* text) { return QString::fromStdString(TranslateText(text)); }

struct TBoxSpec {
  TOptionBox Box;
  const char* Name;
  const char* Caption;
  bool ZipOnly;
  bool Indented;  // a tender format below the tender box
};

}  // namespace

TFormExportOptions::TFormExportOptions(TExportOptionsModel& Model, bool Zip, QWidget* Parent)
    : QDialog(Parent), fModel(Model) {
  setObjectName(Zip ? "FormZIPO_Project" : "FormPO_Project");
  // the print's window and heading carry one name
  setWindowTitle(Tr(Zip ? "Export Options" : "Print Options"));
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(Tr(Zip ? "Export ZIP" : "Print Options"), this);
  title->setObjectName("LabelTitle");
  QFont font = title->font();
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * 1.3);
  title->setFont(font);
  layout->addWidget(title);
  // The table's order is the order on screen, and the tender formats must stay next to each other
  // because they share one row. The article list box has a different object name in each dialog.
  const TBoxSpec specs[] = {
      {obDataSheet, "CB_DS", "Data Sheets", false, false},
      {obArticleList, Zip ? "CB_ArticleList" : "CB_ArtList", "Articlelist", false, false},
      {obPrice, "CB_Price", "Prices", false, true},
      {obDiscount, "CB_Discount", "Discount", false, true},
      {obTender, "CB_Tender", "Tender Text as", false, false},
      {obTenderPDF, "CB_TenderPDF", ".pdf", false, true},
      {obTenderDoc, "CB_TenderDoc", ".doc", true, true},
      {obTenderTxt, "CB_TenderTxt", ".txt", true, true},
      {obManuals, "CB_Manuals", "Operating manuals", false, false},
      {obProductInfo, "CB_PI", "Product informations", false, false},
      {obSchemes, "CB_CS", "Construction schemes", false, false},
      {obClientContact, "CB_ClientContact", "Client contact", false, false},
      {obMyContact, "CB_MyContact", "My contact", false, false},
      {obAccPI, "CB_AccPI", "Info Accessories", false, false},
      {obShowExplorer, "CB_ShowExplorer", "Show File in Explorer", true, false}};
  QHBoxLayout* formats = nullptr;
  for (const TBoxSpec& spec : specs) {
    if (spec.ZipOnly && !Zip) continue;
    auto* box = new QCheckBox(Tr(spec.Caption), this);
    box->setObjectName(spec.Name);
    // Boxes skipped for the print get no entry, so Box() returns null for them and ShowBoxes()
    // passes them over.
    fBoxes[spec.Box] = box;
    const bool format =
        spec.Box == obTenderPDF || spec.Box == obTenderDoc || spec.Box == obTenderTxt;
    if (format) {
      // The first format box makes the shared row, directly below the tender box; later formats
      // join it.
      if (!formats) {
        formats = new QHBoxLayout;
        formats->addSpacing(24);
        layout->addLayout(formats);
      }
      formats->addWidget(box);
    } else if (spec.Indented) {
      auto* row = new QHBoxLayout;
      row->addSpacing(24);
      row->addWidget(box);
      layout->addLayout(row);
    } else {
      layout->addWidget(box);
    }
    // the print's one format is shown, not chosen: the tender box switches it
    if (!Zip && spec.Box == obTenderPDF) box->setEnabled(false);
    // The stretch follows the last format this dialog shows, .txt for the ZIP and .pdf for the
    // print, and keeps the formats to the left.
    if (format && spec.Box == (Zip ? obTenderTxt : obTenderPDF)) formats->addStretch();
    // setChecked() does not emit clicked, so setting the boxes in ShowBoxes() cannot lead back
    // into the model.
    connect(box, &QCheckBox::clicked, this, [this, which = spec.Box](bool on) {
      fModel.Click(which, on);
      ShowBoxes();
    });
  }
  // Must run before the connects below, which use the two buttons it sets.
  AddOkCancelRow(this, layout, GB_OK, GB_Cancel);
  ShowBoxes();
  // options that print nothing are refused: the dialog stays open with the boxes as
  // clicked, the stored options untouched
  connect(GB_OK, &QPushButton::clicked, this, [this] {
    if (RefuseInput(fModel.Refusal(), nullptr)) return;
    accept();
  });
  connect(GB_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QCheckBox* TFormExportOptions::Box(TOptionBox Box) const {
  const auto found = fBoxes.find(Box);
  return found != fBoxes.end() ? found->second : nullptr;
}

void TFormExportOptions::ShowBoxes() {
  for (const auto& [which, box] : fBoxes) {
    // Lives for one turn of the loop, so setting a box from the model emits no signals to its
    // listeners.
    const QSignalBlocker block(box);
    box->setChecked(fModel.Box(which));
  }
}

}  // namespace zephra::ui
