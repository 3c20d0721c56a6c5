/*
 * Shows the change history as a scrolling column of panels below a date picker. A new date, from
 * the user or from SetFromDate, leads to Fill, which throws the old panels away, asks the model
 * for the entries since that date and builds one panel per entry. A panel copies what it needs
 * from its entry, because the list of entries lives only during Fill. The model and the prompts
 * are held by reference and must outlive the dialog.
 */
#include "app/ui/history_form.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QVBoxLayout>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/prompts.h"
#include "base/ui/drawing.h"
#include "base/ui/rich_text.h"

namespace zephra {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Takes over the calendar day only; a time of day in the value is dropped.
QDate DateOf(TDateTime value) {
  int y = 0, m = 0, d = 0;
  DecodeDate(value, y, m, d);
  return QDate(y, m, d);
}

TDateTime DateTimeOf(const QDate& date) {
  return EncodeDate(date.year(), date.month(), date.day());
}

// Lines of the laid-out text.
int LineCount(QTextEdit& edit) {
  int lines = 0;
  // A block without a layout yet counts as one line. Three paragraphs, one of them wrapped onto
  // two lines, give 1 + 2 + 1 = 4.
  for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next())
    lines += b.layout() != nullptr && b.layout()->lineCount() > 0 ? b.layout()->lineCount() : 1;
  return lines;
}

}  // namespace

TFormHElement::TFormHElement(const THistoryEntry& entry, IPrompts& prompts, QWidget* parent)
    : QFrame(parent),
      prompts_(prompts),
      pdfFile_(entry.PdfFile),
      rve1_(new QTextEdit(this)),
      separator_(new QFrame(this)) {
  setObjectName("FormHElement");
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout();
  auto* date = new QLabel(Q(entry.DateText), this);
  date->setObjectName("LabelDatum");
  auto* icon = new QLabel(this);
  icon->setObjectName("Imageicon");
  icon->setFixedSize(48, 48);
  // Without an icon the label keeps its 48 x 48 pixels, so the descriptions of all panels start at
  // the same distance.
  if (!entry.Icon.empty()) ui::LoadPngFitted(Q(entry.Icon), *icon);
  left->addWidget(date);
  left->addWidget(icon);
  left->addStretch();
  layout->addLayout(left);
  rve1_->setObjectName("RVE1");
  rve1_->setFixedHeight(80);
  try {
    ui::LoadRtf(*rve1_->document(), entry.Rtf);
  } catch (const std::exception&) {
    rve1_->setPlainText(Q(entry.Rtf));  // a description that is no RTF shows as it is
  }
  rve1_->setReadOnly(true);
  // Puts the cursor at the top, so that a long description shows its beginning.
  rve1_->moveCursor(QTextCursor::Start);
  layout->addWidget(rve1_, 1);
  auto* pdf = new QPushButton("PDF", this);
  pdf->setObjectName("ImagePDF");
  pdf->setVisible(!pdfFile_.empty());
  // Uses the panel's own copy of the file name; the entry is gone when the button is clicked.
  connect(pdf, &QPushButton::clicked, this, [this] { OpenHistoryPdf(pdfFile_, prompts_); });
  layout->addWidget(pdf, 0, Qt::AlignTop);
  separator_->setFrameShape(QFrame::HLine);
  separator_->setObjectName("Shape1");
}

void TFormHElement::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  // The separator is in no layout, so it is placed by hand at each resize: the lowest 2 pixels, 10
  // pixels in from either side.
  separator_->setGeometry(10, height() - 2, width() - 20, 2);
  // The text has to be wrapped to the present width before its lines are counted, else the count
  // would be that of the former width.
  rve1_->document()->setTextWidth(rve1_->viewport()->width());
  // The field is 80 pixels high: four lines go without a bar, the fifth brings it.
  rve1_->setVerticalScrollBarPolicy(LineCount(*rve1_) > 4 ? Qt::ScrollBarAlwaysOn
                                                          : Qt::ScrollBarAlwaysOff);
}

TFormHistorie::TFormHistorie(THistoryModel& model, IPrompts& prompts, QWidget* parent)
    : QDialog(parent),
      model_(model),
      prompts_(prompts),
      upToDateFrom_(new QDateEdit(this)),
      labelShow_(new QLabel(this)),
      labelFrom_(new QLabel(this)),
      close_(new QPushButton(this)),
      scrollBox1_(new QScrollArea(this)),
      entries_(new QWidget()),
      entryLayout_(new QVBoxLayout(entries_)) {
  setObjectName("FormHistorie");
  resize(640, 520);
  upToDateFrom_->setObjectName("UpToDateFrom");
  upToDateFrom_->setCalendarPopup(true);
  close_->setObjectName("GB_Close");
  scrollBox1_->setObjectName("ScrollBox1");
  scrollBox1_->setWidgetResizable(true);
  scrollBox1_->setWidget(entries_);
  entryLayout_->setContentsMargins(0, 0, 0, 0);
  entryLayout_->setSpacing(0);
  // The stretch stays the last item of the column and pushes few panels to the top; Fill inserts
  // in front of it.
  entryLayout_->addStretch();
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout();
  top->addWidget(labelShow_);
  top->addWidget(labelFrom_);
  top->addWidget(upToDateFrom_);
  top->addStretch();
  layout->addLayout(top);
  layout->addWidget(scrollBox1_, 1);
  auto* bottom = new QHBoxLayout();
  bottom->addStretch();
  bottom->addWidget(close_);
  layout->addLayout(bottom);
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
  connect(upToDateFrom_, &QDateEdit::dateChanged, this, [this] { Fill(); });
  Translate();
}

void TFormHistorie::Translate() {
  setWindowTitle(Q(TranslateText("History")));
  labelShow_->setText(Q(TranslateText("Show History")));
  labelFrom_->setText(Q(TranslateText("from")));
  close_->setText(Q(TranslateText("Continue")));
}

void TFormHistorie::SetFromDate(TDateTime from) {
  // With the picker's signal blocked Fill runs exactly once, also when the date is the one already
  // shown and the picker would report no change.
  const QSignalBlocker block(upToDateFrom_);
  upToDateFrom_->setDate(DateOf(from));
  Fill();
}

int TFormHistorie::PanelCount() const {
  return static_cast<int>(
      entries_->findChildren<TFormHElement*>(Qt::FindDirectChildrenOnly).size());
}

void TFormHistorie::Fill() {
  entries_->setUpdatesEnabled(false);
  // Deleted at once and not later, so that PanelCount and the layout no longer hold old panels
  // when the new ones come. The loop runs over a list of its own, which the deletions do not
  // disturb.
  for (TFormHElement* old : entries_->findChildren<TFormHElement*>(Qt::FindDirectChildrenOnly))
    delete old;
  std::vector<THistoryEntry> list;
  const bool ok = model_.Fill(DateTimeOf(upToDateFrom_->date()), Globals().ProgramLanguage, list);
  for (const THistoryEntry& entry : list) {
    auto* panel = new TFormHElement(entry, prompts_, entries_);
    // count() - 1 is the place of the stretch: 0 for the first panel, 1 for the second, so the
    // panels keep the order of the list.
    entryLayout_->insertWidget(entryLayout_->count() - 1, panel);
  }
  entries_->setUpdatesEnabled(true);
  entries_->update();
  // Told last, when the window paints again; entries delivered in spite of a failure are on show
  // by then.
  if (!ok)
    prompts_.ShowMessage(TMessageKind::mkError, "", TranslateText("Keine History gefunden."));
}

}  // namespace zephra
