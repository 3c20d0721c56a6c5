/*
 * Shows the comparison's print options as check boxes, while ticks, visibility, positions and
 * height stay in the TPrintOptionsCompare passed in. That object is held by reference and has to
 * outlive the dialog. A click goes to it first, and ShowBoxes then copies its whole state back to
 * the widgets, so one click can also move or hide other boxes. The print language takes the other
 * way: it stays in the combo box until done() writes it back.
 */
#include "app/ui/compare_print_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "base/i18n/translations.h"

using namespace zephra;

namespace {

constexpr int kBoxLeft = 24, kLabelLeft = 48, kWidth = 280;
constexpr const char* kBoxNames[kCompareBoxCount] = {
    "CB_Linefield",  "CB_Octaves",           "CB_OctRemark",   "CB_Drawing",
    "CB_DrawRemark", "CB_OnePagePerDrawing", "CB_SummaryPrint"};

QString Tr(const std::string& text) { return QString::fromStdString(TranslateText(text)); }

}  // namespace

TFormPrintOptionsCompare::TFormPrintOptionsCompare(TPrintOptionsCompare& options, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), options_(options), foot_(*this) {
  setObjectName(QStringLiteral("FormPrintOptionsCompare"));
  frame_ = new QFrame(this);
  frame_->setFrameShape(QFrame::Box);
  frame_->setAttribute(Qt::WA_TransparentForMouseEvents);
  const auto bold = [](QLabel* label, int pixels) {
    QFont font = label->font();
    font.setBold(true);
    font.setPixelSize(pixels);
    label->setFont(font);
  };
  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("LabelTitle"));
  bold(title_, 16);
  title_->setGeometry(kBoxLeft, 10, kWidth - kBoxLeft, 26);
  summaryTitle_ = new QLabel(this);
  summaryTitle_->setObjectName(QStringLiteral("LabelSummaryTitle"));
  bold(summaryTitle_, 14);
  separator_ = new QFrame(this);
  separator_->setObjectName(QStringLiteral("SummarySeparator"));
  separator_->setFrameShape(QFrame::HLine);
  separator_->setFrameShadow(QFrame::Sunken);
  for (int b = 0; b < kCompareBoxCount; ++b) {
    const auto box = static_cast<TCompareBox>(b);
    boxes_[b] = new QCheckBox(this);
    boxes_[b]->setObjectName(kBoxNames[b]);
    labels_[b] = new QLabel(this);
    // Skips the two letters "CB" of the box's name: "CB_Drawing" gives the label "L_Drawing".
    labels_[b]->setObjectName(QString("L") + (kBoxNames[b] + 2));
    labels_[b]->setBuddy(boxes_[b]);
    // The signal is clicked, which setChecked does not emit, so the setChecked calls in ShowBoxes
    // cannot lead back into this handler.
    connect(boxes_[b], &QCheckBox::clicked, this, [this, box] {
      options_.Click(box);
      ShowBoxes();
    });
  }
  Translate();
  ShowBoxes();
}

void TFormPrintOptionsCompare::ShowBoxes() {
  for (int b = 0; b < kCompareBoxCount; ++b) {
    boxes_[b]->setChecked(options_.Checked[b]);
    boxes_[b]->setVisible(options_.Visible[b]);
    labels_[b]->setVisible(options_.Visible[b]);
    boxes_[b]->setGeometry(kBoxLeft, options_.Top[b], 20, 20);
    labels_[b]->setGeometry(kLabelLeft, options_.Top[b] - 1, kWidth - kLabelLeft, 20);
  }
  const int summaryTop = options_.Top[CB_SummaryPrint];
  summaryTitle_->setVisible(options_.ShowSummary);
  separator_->setVisible(options_.ShowSummary);
  // Line and title hang above the summary box by fixed distances: with the box at 300 the line
  // lies at 252 and the title runs from 262 to 286.
  separator_->setGeometry(kBoxLeft, summaryTop - 48, kWidth - kBoxLeft, 4);
  summaryTitle_->setGeometry(kBoxLeft, summaryTop - 38, kWidth - kBoxLeft, 24);
  const int height = options_.Height;
  foot_.Place(kWidth + 20, height);
  frame_->setGeometry(0, 0, kWidth + 20, height);
  setFixedSize(kWidth + 20, height);
}

void TFormPrintOptionsCompare::Translate() {
  setWindowTitle(Tr("Print Options"));
  title_->setText(Tr("Print Compare"));
  summaryTitle_->setText(Tr("Print Summary"));
  for (int b = 0; b < kCompareBoxCount; ++b)
    labels_[b]->setText(Tr(TPrintOptionsCompare::Caption(static_cast<TCompareBox>(b))));
  foot_.Translate();
  QComboBox* language = foot_.Language();
  // Clearing drops the selection as well, so the index is set again from the options after the
  // list is filled.
  language->clear();
  for (const TPrintLanguage& l : options_.Languages) language->addItem(Tr(l.Caption), l.LangID);
  language->setCurrentIndex(options_.LanguageIndex);
}

void TFormPrintOptionsCompare::done(int result) {
  // A cancelled dialog leaves the language index in the options as it was; the ticks, by contrast,
  // have already reached them with each click.
  if (result == QDialog::Accepted) options_.LanguageIndex = foot_.Language()->currentIndex();
  QDialog::done(result);
}

void TFormPrintOptionsCompare::mousePressEvent(QMouseEvent* event) {
  // Keeps the distance from the window's corner to the pointer; subtracting it on each move holds
  // the grabbed spot under the mouse.
  dragFrom_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
  QDialog::mousePressEvent(event);
}

void TFormPrintOptionsCompare::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) move(event->globalPosition().toPoint() - dragFrom_);
  QDialog::mouseMoveEvent(event);
}
