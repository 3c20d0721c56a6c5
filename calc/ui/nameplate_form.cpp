/*
 * Lets the user write a nameplate or attach order numbers to an offer, with the decisions left to
 * the model. Typing goes straight into the model's NPData through textEdited, while Prepare
 * carries the model's values the other way at each showing. ShowState derives the visible panels,
 * the active radio button and the window height from the model, so it has to run after any change
 * of mode. The window closes through done() with the program's own result codes.
 */
#include "calc/ui/nameplate_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/prompts.h"
#include "calc/ui/dialog_kit.h"

namespace zephra::ui {

TFormPrintNameplate::TFormPrintNameplate(INameplateStore& store, IPrompts& prompts, QWidget* parent)
    : QDialog(parent), model_(store, prompts) {
  setObjectName("FormPrintNameplate");
  const char* labelNames[] = {"Label_OfferNo",  "Label_OrderNo", "Label_Action",
                              "Label_Position", "Label_Entry1",  "Label_Entry2"};
  for (int i = 0; i < 6; ++i) labels_[i] = NamedLabel(this, labelNames[i], {});

  orderOffer_ = new QWidget(this);
  orderOffer_->setObjectName("Panel_OrderOffer");
  offerNo_ = NamedEdit(orderOffer_, "EditOfferNo");
  offerNo_->setMaxLength(11);
  // The callback fills the list when the box is opened, so the offers are not fetched while the
  // dialog is being built.
  offers_ = new TDropDownBox(orderOffer_, [this] { DropDownOffers(); });
  offers_->setObjectName("ACB_TS_IDs");
  order_ = NamedEdit(orderOffer_, "EditAuftrag");
  order_->setMaxLength(11);
  auto* offerGrid = new QGridLayout(orderOffer_);
  offerGrid->setContentsMargins(0, 0, 0, 0);
  offerGrid->setSpacing(2);
  offerGrid->addWidget(labels_[0], 0, 0);
  offerGrid->addWidget(offerNo_, 0, 1);
  // The offer edit and the offer box share one grid cell; ShowState shows the edit for a new plate
  // and the box otherwise, never both.
  offerGrid->addWidget(offers_, 0, 1);
  offerGrid->addWidget(labels_[1], 1, 0);
  offerGrid->addWidget(order_, 1, 1);

  action_ = new QWidget(this);
  action_->setObjectName("Panel_Action");
  // The fixed panel heights are constants of the model class, which also supplies the window
  // height in ShowState. Changing a height here alone would put the two out of step.
  action_->setFixedHeight(TPrintNameplate::kActionHeight);
  newPlate_ = new QRadioButton(action_);
  newPlate_->setObjectName("RB_NewPlate");
  newPlate_->setChecked(true);
  orderMode_ = new QRadioButton(action_);
  orderMode_->setObjectName("RB_EnterOrderNo");
  auto* actionRow = new QGridLayout(action_);
  actionRow->setContentsMargins(0, 0, 0, 0);
  actionRow->setSpacing(2);
  actionRow->addWidget(labels_[2], 0, 0);
  actionRow->addWidget(newPlate_, 0, 1);
  actionRow->addWidget(orderMode_, 1, 1);

  data_ = new QWidget(this);
  data_->setObjectName("Panel_Data");
  data_->setFixedHeight(TPrintNameplate::kDataHeight);
  position_ = NamedEdit(data_, "EditPos");
  position_->setMaxLength(30);
  entry1_ = NamedEdit(data_, "EditEintrag1");
  entry2_ = NamedEdit(data_, "EditEintrag2");
  entry1_->setMaxLength(20);
  entry2_->setMaxLength(20);
  auto* dataGrid = new QGridLayout(data_);
  dataGrid->setContentsMargins(0, 0, 0, 0);
  dataGrid->setSpacing(2);
  dataGrid->addWidget(labels_[3], 0, 0);
  dataGrid->addWidget(position_, 0, 1);
  dataGrid->addWidget(labels_[4], 1, 0);
  dataGrid->addWidget(entry1_, 1, 1);
  dataGrid->addWidget(labels_[5], 2, 0);
  dataGrid->addWidget(entry2_, 2, 1);

  ok_ = NamedButton(this, "GB_OK", "OK");
  cancel_ = NamedButton(this, "GB_Cancel", "Cancel");
  auto* buttons = ButtonRow(cancel_, ok_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(4);
  layout->addWidget(orderOffer_);
  layout->addWidget(action_);
  layout->addWidget(data_);
  layout->addStretch();
  layout->addLayout(buttons);
  setFixedWidth(380);

  // textEdited reports typing only, so the setText calls in Prepare do not come back as input.
  connect(offerNo_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (!autoFill_) model_.NPData.OfferNo = Ss(text);
  });
  // activated fires on a choice by the user, not on setCurrentIndex, so the reset to -1 in the
  // radio handler does not start a look-up.
  connect(offers_, &QComboBox::activated, this, [this](int index) {
    if (autoFill_) return;
    // An index below zero means no offer, which the model receives as empty text.
    const std::string offer = index >= 0 ? Ss(offers_->itemText(index)) : std::string();
    std::string order;
    try {
      order = model_.ChooseOffer(offer);
    } catch (const std::exception&) {
      // The order number is shown only; a failing look-up leaves it empty.
    }
    autoFill_ = true;
    order_->setText(Qs(order));
    autoFill_ = false;
  });
  connect(order_, &QLineEdit::textEdited, this,
          [this](const QString& t) { model_.NPData.OrderNo = Ss(t); });
  connect(position_, &QLineEdit::textEdited, this,
          [this](const QString& t) { model_.NPData.Position = Ss(t); });
  connect(entry1_, &QLineEdit::textEdited, this,
          [this](const QString& t) { model_.NPData.Entry1 = Ss(t); });
  connect(entry2_, &QLineEdit::textEdited, this,
          [this](const QString& t) { model_.NPData.Entry2 = Ss(t); });
  for (QRadioButton* button : {newPlate_, orderMode_}) {
    // clicked is not raised by setChecked, so ShowState can set both buttons without running this
    // handler again.
    connect(button, &QRadioButton::clicked, this, [this] {
      // Changing the mode drops the offer chosen before; the model is switched next, because
      // ShowState reads the new mode from it.
      offers_->setCurrentIndex(-1);
      model_.SetNewPlate(newPlate_->isChecked());
      ShowState();
    });
  }
  connect(ok_, &QPushButton::clicked, this, [this] {
    const int result = model_.OK();
    // prNone keeps the dialog open with its entries; another result closes it and becomes the
    // modal result.
    if (result != prNone) done(result);
  });
  connect(cancel_, &QPushButton::clicked, this, [this] { done(prCancel); });
  Translate();
}

void TFormPrintNameplate::Translate() {
  setWindowTitle(Tr("Data export for nameplate"));
  labels_[0]->setText(Tr("Offer no:"));
  labels_[1]->setText(Tr("Order no:"));
  labels_[2]->setText(Tr("Action:"));
  labels_[3]->setText(Tr("Position:"));
  labels_[4]->setText(Tr("Entry 1:"));
  labels_[5]->setText(Tr("Entry 2:"));
  newPlate_->setText(Tr("create new nameplate"));
  orderMode_->setText(Tr("Enter order number"));
  ok_->setText(Tr("OK"));
  cancel_->setText(Tr("Cancel"));
}

// QDialog sends Escape and the close button here. Its own reject would end with QDialog::Rejected
// instead of prCancel.
void TFormPrintNameplate::reject() { done(prCancel); }

// Prepared before the base class handles the event, so a dialog that is shown again starts from
// the model's values and not from texts left in the edits.
void TFormPrintNameplate::showEvent(QShowEvent* event) {
  Prepare();
  QDialog::showEvent(event);
}

void TFormPrintNameplate::Prepare() {
  // Show comes first, since both ShowState and the texts below read the model after it.
  model_.Show();
  ShowState();
  autoFill_ = true;
  offerNo_->setText(Qs(model_.NPData.OfferNo));
  order_->setText(Qs(model_.NPData.OrderNo));
  position_->setText(Qs(model_.NPData.Position));
  entry1_->setText(Qs(model_.NPData.Entry1));
  entry2_->setText(Qs(model_.NPData.Entry2));
  autoFill_ = false;
}

void TFormPrintNameplate::ShowState() {
  const bool newPlate = model_.NewPlate();
  newPlate_->setChecked(newPlate);
  orderMode_->setChecked(!newPlate);
  orderOffer_->setVisible(model_.OrderOfferVisible());
  action_->setVisible(model_.ActionVisible());
  data_->setVisible(model_.DataVisible());
  offerNo_->setVisible(newPlate);
  offers_->setVisible(!newPlate);
  // Together with the fixed width from the constructor this leaves the user no way to resize the
  // window.
  setFixedHeight(model_.ClientHeight());
}

void TFormPrintNameplate::DropDownOffers() {
  std::vector<std::string> offers;
  try {
    // Fetched into a local list before the box is touched; if the call throws, the old entries are
    // still there.
    offers = model_.OfferList();
  } catch (const std::exception&) {
    // The list stays as it was; the server's text comes with the next OK.
    return;
  }
  // Clearing and adding the first entry both move the current index; the blocker keeps these
  // changes from being signalled as the box is refilled.
  const QSignalBlocker block(offers_);
  offers_->clear();
  for (const std::string& offer : offers) offers_->addItem(Qs(offer));
}

}  // namespace zephra::ui
