#include "app/ui/shortcut_list_form.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "base/i18n/translations.h"

namespace {
constexpr int kRows = 22;
constexpr int kRowHeight = zephra::kShortCutRowPitch;
constexpr int kWidth = 540;
}  // namespace

TFormInfoShortCuts::TFormInfoShortCuts(QWidget* parent) : QDialog(parent) {
  setObjectName("FormInfoShortCuts");
  setWindowTitle(QString::fromStdString(zephra::TranslateText("Shortcuts")));
  for (int i = 1; i <= kRows; ++i) {
    auto* description = new QLabel(this);
    description->setObjectName(QString("LabelSC%1").arg(i));
    description->setGeometry(12, 6 + (i - 1) * kRowHeight, 330, kRowHeight - 4);
    auto* key = new QLabel(this);
    key->setObjectName(QString("SC%1").arg(i));
    key->setGeometry(350, 6 + (i - 1) * kRowHeight, kWidth - 362, kRowHeight - 4);
    QFont bold = key->font();
    bold.setBold(true);
    key->setFont(bold);
    descriptions_.push_back(description);
    keys_.push_back(key);
  }
  GB_Print = new QPushButton(this);
  GB_Print->setObjectName("GB_Print");
  GB_Print->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  GB_Print->setToolTip(QString::fromStdString(zephra::TranslateText("Print")));
  connect(GB_Print, &QPushButton::clicked, this, [this] {
    if (OnPrint) OnPrint();
  });
  resize(kWidth, zephra::ShortCutClientHeight(kRows));
}

void TFormInfoShortCuts::SetLabels() {
  scList_ = zephra::ShortCutRows();
  for (std::size_t i = 0; i < scList_.size() && i < descriptions_.size(); ++i) {
    descriptions_[i]->setText(QString::fromStdString(scList_[i].Description));
    keys_[i]->setText(QString::fromStdString(scList_[i].Key));
  }
  const int height = zephra::ShortCutClientHeight(scList_.size());
  GB_Print->setGeometry(kWidth - 44, height - 34, 32, 28);
  setFixedSize(kWidth, height);
}
