/*
 * Lets the user pick an airbox length from a list and set two door options that affect the search.
 * The model does the searching and holds the selection, while the form copies its captions into
 * the list and reports row changes back to it. SetArticle comes before LoadAirbox, so that the
 * search works on the chosen article. The dialog ends with prOK or prCancel.
 */
#include "calc/ui/calc_ahu_form.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/prompts.h"
#include "calc/ui/dialog_kit.h"

namespace zephra::ui {

TFormCalcAHU::TFormCalcAHU(TQmADOCom* ADOCom, QWidget* parent) : QDialog(parent), model_(ADOCom) {
  setObjectName("FormCalcAHU");
  listPanel_ = new QWidget(this);
  listPanel_->setObjectName("Panel_List");
  title_ = NamedLabel(listPanel_, "Label_Title", {});
  lengths_ = new QListWidget(listPanel_);
  lengths_->setObjectName("ALV_ABLength");
  auto* listLayout = new QVBoxLayout(listPanel_);
  listLayout->setContentsMargins(0, 0, 0, 0);
  listLayout->addWidget(title_);
  listLayout->addWidget(lengths_);
  pressureSide_ = new QCheckBox(this);
  pressureSide_->setObjectName("ChBox_PressureSide");
  suctionSide_ = new QCheckBox(this);
  suctionSide_->setObjectName("ChBox_SuctionSide");
  ok_ = NamedButton(this, "GB_OK", "accept");
  cancel_ = NamedButton(this, "GB_Cancel", "Cancel");
  auto* buttons = ButtonRow(cancel_, ok_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(listPanel_, 1);
  layout->addWidget(pressureSide_);
  layout->addWidget(suctionSide_);
  layout->addLayout(buttons);
  resize(360, 320);

  connect(lengths_, &QListWidget::currentRowChanged, this, [this](int row) {
    model_.Select(row);
    // The button follows the model's selection, not the row, so it stays off for a row the model
    // does not take.
    ok_->setEnabled(model_.Selected() >= 0);
  });
  for (QCheckBox* box : {pressureSide_, suctionSide_}) {
    // clicked is sent for the user's clicks but not for setChecked, so SetArticle can set the
    // boxes without starting a search.
    connect(box, &QCheckBox::clicked, this, [this] {
      model_.PressureSide = pressureSide_->isChecked();
      model_.SuctionSide = suctionSide_->isChecked();
      LoadAirbox();
    });
  }
  connect(ok_, &QPushButton::clicked, this, [this] {
    if (model_.Selected() >= 0) done(prOK);
  });
  connect(cancel_, &QPushButton::clicked, this, [this] { done(prCancel); });
  ok_->setEnabled(false);
  Translate();
}

void TFormCalcAHU::Translate() {
  setWindowTitle(Tr("Airbox Selection"));
  title_->setText(Tr("Select Airbox Length"));
  pressureSide_->setText(Tr("Space requirement for pressure side door"));
  suctionSide_->setText(Tr("Space requirement for suction side door"));
  ok_->setText(Tr("accept"));
  cancel_->setText(Tr("Cancel"));
}

void TFormCalcAHU::SetArticle(const TAccessorie& acc) {
  model_.SetArticle(acc);
  pressureSide_->setChecked(model_.PressureSide);
  suctionSide_->setChecked(model_.SuctionSide);
}

void TFormCalcAHU::LoadAirbox() {
  listPanel_->setEnabled(false);
  model_.LoadAirbox();
  // Clearing and refilling the list would otherwise report row changes, and the handler would
  // overwrite the selection that is read from the model below.
  const QSignalBlocker block(lengths_);
  lengths_->clear();
  for (int i = 0; i < model_.Count(); ++i) lengths_->addItem(Qs(model_.Caption(i)));
  lengths_->setCurrentRow(model_.Selected());
  // The row handler is blocked here, so the button has to be set by hand.
  ok_->setEnabled(model_.Selected() >= 0);
  listPanel_->setEnabled(true);
}

}  // namespace zephra::ui
