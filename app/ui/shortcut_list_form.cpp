#include "app/ui/shortcut_list_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "base/i18n/translations.h"

namespace {
constexpr int kRows = 22;
constexpr int kRowHeight = zephra::kShortCutRowPitch;
constexpr int kWidth = 540;
// The row of the print button below the rows: the button and the margin below it.
constexpr int kButtonRowHeight = 34, kButtonMargin = 6;
// The rows the list shows at least when the window is made lower than all of them.
constexpr int kLeastRows = 5;
}  // namespace

TFormInfoShortCuts::TFormInfoShortCuts(QWidget* parent) : QDialog(parent) {
  setObjectName("FormInfoShortCuts");
  setWindowTitle(QString::fromStdString(zephra::TranslateText("Shortcuts")));
  // The rows lie on a panel that scrolls down where the screen leaves the window less
  // than their height; the print button stays below them. The window keeps room for the
  // scroll bar beside the rows.
  rowsBox_ = new QScrollArea(this);
  rowsBox_->setObjectName("ScrollBoxShortCuts");
  rowsBox_->setFrameShape(QFrame::NoFrame);
  rowsBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  rowsBox_->setMinimumHeight(kLeastRows * kRowHeight);
  rows_ = new QWidget;
  rows_->setObjectName("PanelShortCuts");
  for (int i = 1; i <= kRows; ++i) {
    auto* description = new QLabel(rows_);
    description->setObjectName(QString("LabelSC%1").arg(i));
    description->setGeometry(12, 6 + (i - 1) * kRowHeight, 330, kRowHeight - 4);
    auto* key = new QLabel(rows_);
    key->setObjectName(QString("SC%1").arg(i));
    key->setGeometry(350, 6 + (i - 1) * kRowHeight, kWidth - 362, kRowHeight - 4);
    QFont bold = key->font();
    bold.setBold(true);
    key->setFont(bold);
    descriptions_.push_back(description);
    keys_.push_back(key);
  }
  rowsBox_->setWidget(rows_);
  GB_Print = new QPushButton(this);
  GB_Print->setObjectName("GB_Print");
  GB_Print->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  GB_Print->setToolTip(QString::fromStdString(zephra::TranslateText("Print")));
  GB_Print->setFixedSize(32, 28);
  connect(GB_Print, &QPushButton::clicked, this, [this] {
    if (OnPrint) OnPrint();
  });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, kButtonMargin);
  layout->setSpacing(0);
  layout->addWidget(rowsBox_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(0, 0, 12, 0);
  buttons->addStretch(1);
  buttons->addWidget(GB_Print);
  layout->addLayout(buttons);
  SetRowCount(kRows);
}

void TFormInfoShortCuts::SetLabels() {
  scList_ = zephra::ShortCutRows();
  for (std::size_t i = 0; i < scList_.size() && i < descriptions_.size(); ++i) {
    descriptions_[i]->setText(QString::fromStdString(scList_[i].Description));
    keys_[i]->setText(QString::fromStdString(scList_[i].Key));
  }
  SetRowCount(scList_.size());
}

void TFormInfoShortCuts::SetRowCount(std::size_t rows) {
  // as high as the rows and the button row below them, where the screen has room
  const int height = zephra::ShortCutClientHeight(rows);
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, rowsBox_);
  rows_->setFixedSize(kWidth, height - kButtonRowHeight);
  setFixedWidth(kWidth + bar);
  setMaximumHeight(height);
  resize(kWidth + bar, height);
}
