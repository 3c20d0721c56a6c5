/*
 * Three modal Qt dialogs that show a model passed in by reference and write the user's input back
 * to it. The sort list and the CSV options pass clicks to the model and then redraw from it, so
 * Cancel does not undo what was already changed there; the caller goes by the dialog's result. The
 * special accessory dialog copies its texts in one go on OK, apart from the article number and the
 * chosen position, which reach the model earlier. The model must outlive the dialog.
 */
#include "project/ui/project_dialogs_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "base/i18n/translations.h"
#include "base/ui/command_gate.h"
#include "base/ui/figure_edit.h"
#include "base/ui/input_refusal.h"
#include "project/model/project_item.h"

namespace zephra::ui {

namespace {

QString Tr(const char* text) { return QString::fromStdString(TranslateText(text)); }
QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// --- Sort list ------------------------------------------------------------------------

TFormSortList::TFormSortList(TSortListModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setObjectName("FormSortList");
  resize(360, 380);
  auto* layout = new QVBoxLayout(this);
  LabelCaption = new QLabel(this);
  LabelCaption->setObjectName("LabelCaption");
  QFont font = LabelCaption->font();
  font.setBold(true);
  LabelCaption->setFont(font);
  layout->addWidget(LabelCaption);
  auto* middle = new QHBoxLayout;
  ALV_List = new QListWidget(this);
  ALV_List->setObjectName("ALV_List");
  middle->addWidget(ALV_List, 1);
  auto* moves = new QVBoxLayout;
  ASB_MoveUp = new QToolButton(this);
  ASB_MoveUp->setObjectName("ASB_MoveUp");
  ASB_MoveUp->setArrowType(Qt::UpArrow);
  ASB_MoveUp->setToolTip(Tr("Kategorie nach oben schieben"));
  ASB_MoveDown = new QToolButton(this);
  ASB_MoveDown->setObjectName("ASB_MoveDown");
  ASB_MoveDown->setArrowType(Qt::DownArrow);
  ASB_MoveDown->setToolTip(Tr("Zubehör nach unten schieben"));
  moves->addWidget(ASB_MoveUp);
  moves->addWidget(ASB_MoveDown);
  moves->addStretch();
  middle->addLayout(moves);
  layout->addLayout(middle);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  GB_Continue = new QPushButton(Tr("Ok"), this);
  GB_Continue->setObjectName("GB_Continue");
  GB_Cancel = new QPushButton(Tr("Cancel"), this);
  GB_Cancel->setObjectName("GB_Cancel");
  buttons->addWidget(GB_Continue);
  buttons->addWidget(GB_Cancel);
  layout->addLayout(buttons);

  connect(ASB_MoveUp, &QToolButton::clicked, this, [this] { MoveClick(-1); });
  connect(ASB_MoveDown, &QToolButton::clicked, this, [this] { MoveClick(+1); });
  connect(GB_Continue, &QPushButton::clicked, this, &QDialog::accept);
  connect(GB_Cancel, &QPushButton::clicked, this, &QDialog::reject);
  MarkGivingUpTyping(*GB_Cancel);
  // A QListWidget can keep a current row while none is selected, so currentRow alone could name a
  // row that is not marked. An empty selection is passed on as -1.
  connect(ALV_List, &QListWidget::itemSelectionChanged, this, [this] {
    model_.Select(ALV_List->selectedItems().isEmpty() ? -1 : ALV_List->currentRow());
    ShowState();
  });
  connect(ALV_List, &QListWidget::itemDoubleClicked, this, [this] {
    // click() does nothing on a disabled button, so a double click cannot accept the dialog while
    // the model keeps Continue disabled.
    if (model_.DoubleClick()) GB_Continue->click();
  });
  FillList();
  ShowState();
}

// Switches the model to pick mode and shows what follows from it; the list keeps the rows and the
// selection it has.
void TFormSortList::Set4LCC() {
  model_.Set4LCC();
  ShowState();
}

void TFormSortList::FillList() {
  // clear() changes the selection, and the itemSelectionChanged handler would then set the model's
  // selection to -1 before the last line here reads it. With the signals blocked the list follows
  // the model.
  const QSignalBlocker block(ALV_List);
  ALV_List->clear();
  for (const TSortRow& row : model_.Rows) ALV_List->addItem(Q(row.Caption));
  if (model_.Selected() >= 0) ALV_List->setCurrentRow(model_.Selected());
}

void TFormSortList::ShowState() {
  const QString caption = Q(model_.Caption());
  setWindowTitle(caption);
  LabelCaption->setText(caption);
  ASB_MoveUp->setVisible(model_.MoveButtonsVisible());
  ASB_MoveDown->setVisible(model_.MoveButtonsVisible());
  ASB_MoveUp->setEnabled(model_.MoveUpEnabled());
  ASB_MoveDown->setEnabled(model_.MoveDownEnabled());
  GB_Continue->setEnabled(model_.ContinueEnabled());
}

// The model reorders its rows first; the list is then made anew from them, and FillList marks the
// row the model now calls selected.
void TFormSortList::MoveClick(int tag) {
  model_.Move(tag);
  FillList();
  ShowState();
}

// --- Special accessory ------------------------------------------------------------------

TFormSpecialAccessorie::TFormSpecialAccessorie(TSpecialAccessorieModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setObjectName("FormSpecialAccessorie");
  setWindowTitle(Tr("Special Accessory"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  LabelPosition = new QLabel(Tr("Position:"), this);
  AdvCB_Position = new QComboBox(this);
  AdvCB_Position->setObjectName("AdvCB_Position");
  AdvCB_Position->setEditable(true);
  AdvCB_Position->setInsertPolicy(QComboBox::NoInsert);
  for (const TAccListEntry& e : model_.Positions) AdvCB_Position->addItem(Q(e.Caption));
  // In an editable box setCurrentIndex also replaces the text with that of the entry. The model's
  // Position is therefore set afterwards, so that a typed name that stands in no entry is shown
  // too.
  AdvCB_Position->setCurrentIndex(model_.PositionIndex());
  AdvCB_Position->setEditText(Q(model_.Position));
  form->addRow(LabelPosition, AdvCB_Position);
  // The object name has a use beyond the label: the figure rules below and the search for the
  // refused edit on OK match an edit with the model's field by it.
  auto edit = [this](const char* name, const std::string& text) {
    auto* e = new QLineEdit(Q(text), this);
    e->setObjectName(name);
    return e;
  };
  Edit_Type = edit("Edit_Type", model_.Type);
  Edit_ArtNo = edit("Edit_ArtNo", model_.ArtNo);
  Edit_Quantity = edit("Edit_Quantity", model_.Quantity);
  Edit_Listprice = edit("Edit_Listprice", model_.ListPrice);
  Edit_Discount = edit("Edit_Discount", model_.Discount);
  form->addRow(Tr("Type:"), Edit_Type);
  form->addRow(Tr("Part  no.:"), Edit_ArtNo);
  form->addRow(Tr("Quantity:"), Edit_Quantity);
  auto* priceRow = new QHBoxLayout;
  priceRow->addWidget(Edit_Listprice);
  priceRow->addWidget(new QLabel(Q(CurrencySymbol()), this));
  form->addRow(Tr("Listprice:"), priceRow);
  LabelDiscount = new QLabel(Tr("Discount:"), this);
  auto* discountRow = new QHBoxLayout;
  discountRow->addWidget(Edit_Discount);
  LabelPercent = new QLabel("%", this);
  discountRow->addWidget(LabelPercent);
  form->addRow(LabelDiscount, discountRow);
  layout->addLayout(form);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  GB_OK = new QPushButton(model_.OkCaption.empty() ? Tr("Add") : Q(model_.OkCaption), this);
  GB_OK->setObjectName("GB_OK");
  GB_OK->setDefault(true);
  GB_Cancel = new QPushButton(Tr("Cancel"), this);
  GB_Cancel->setObjectName("GB_Cancel");
  buttons->addWidget(GB_OK);
  buttons->addWidget(GB_Cancel);
  layout->addLayout(buttons);

  // Set4CustomAcc: no position and no discount rows (the rows below move up).
  const bool positions = model_.PositionVisible();
  LabelPosition->setVisible(positions);
  AdvCB_Position->setVisible(positions);
  LabelDiscount->setVisible(model_.DiscountVisible());
  Edit_Discount->setVisible(model_.DiscountVisible());
  LabelPercent->setVisible(model_.DiscountVisible());
  // Set4ExtraAcc: the catalogue's article stays as it is.
  for (QLineEdit* e : {Edit_Type, Edit_ArtNo, Edit_Listprice})
    e->setEnabled(!model_.ArticleReadOnly());
  Edit_Discount->setEnabled(model_.DiscountEnabled());
  // every key reaches the number edits; a figure is read when the edit is left
  for (QLineEdit* e : {Edit_Quantity, Edit_Listprice, Edit_Discount})
    InstallFigureRule(*e, {[name = e->objectName().toStdString()](const std::string& text) {
      return TSpecialAccessorieModel::FieldRefusal(name, text);
    }});

  connect(Edit_ArtNo, &QLineEdit::textChanged, this, [this] { Edit_ArtNoChange(); });
  // activated is emitted when the user picks an entry and not by setCurrentIndex, so
  // PositionChange can set the index without calling itself.
  connect(AdvCB_Position, qOverload<int>(&QComboBox::activated), this,
          [this](int index) { PositionChange(index); });
  connect(AdvCB_Position, &QComboBox::editTextChanged, this, [this](const QString& text) {
    // Typing a name makes a new list.
    if (AdvCB_Position->currentIndex() >= 0 &&
        text != AdvCB_Position->itemText(AdvCB_Position->currentIndex()))
      PositionChange(-1);
  });
  connect(GB_OK, &QPushButton::clicked, this, [this] {
    // The figures are checked first; then the texts go to the model, because its refusal can speak
    // only of what TakeTexts has copied.
    if (!CheckFigures(*this)) return;
    TakeTexts();
    // an entry that is no number of its range is refused, and the dialog stays as typed
    QLineEdit* refused = findChild<QLineEdit*>(Q(model_.RefusedEdit()));
    if (RefuseInput(model_.Refusal(), refused)) return;
    accept();
  });
  connect(GB_Cancel, &QPushButton::clicked, this, &QDialog::reject);
  MarkGivingUpTyping(*GB_Cancel);
  // The texts were set before the signals were connected, so the colour and the OK button are
  // brought up to date here once by hand.
  Edit_ArtNoChange();
}

// Copies the edits as typed, without turning them into numbers; whether they are acceptable
// figures is for the model's refusal to say.
void TFormSpecialAccessorie::TakeTexts() {
  model_.Position = AdvCB_Position->currentText().toStdString();
  model_.Type = Edit_Type->text().toStdString();
  model_.ArtNo = Edit_ArtNo->text().toStdString();
  model_.Quantity = Edit_Quantity->text().toStdString();
  model_.ListPrice = Edit_Listprice->text().toStdString();
  model_.Discount = Edit_Discount->text().toStdString();
}

// Runs on each change of the article number and hands it on first, so the model judges the current
// text when it is asked about the colour and the OK button.
void TFormSpecialAccessorie::Edit_ArtNoChange() {
  model_.ArtNo = Edit_ArtNo->text().toStdString();
  QPalette palette = Edit_ArtNo->palette();
  // The normal colour is taken from WindowText, not from Text, because Text may still be the red
  // of an earlier call.
  palette.setColor(QPalette::Text,
                   model_.ArtNoRed() ? QColor(Qt::red) : palette.color(QPalette::WindowText));
  Edit_ArtNo->setPalette(palette);
  GB_OK->setEnabled(model_.OkEnabled());
}

// Takes a picked entry by its index, or a typed name as a negative one. The model handles the
// choice first, and the discount edit is then filled and enabled from it.
void TFormSpecialAccessorie::PositionChange(int index) {
  model_.ChoosePosition(index);
  if (index < 0) {
    // Without the blocker, emptying and restoring the text would emit editTextChanged in the
    // middle of handling it.
    const QSignalBlocker block(AdvCB_Position);
    // setCurrentIndex(-1) clears the text of an editable box, so what the user typed is saved
    // first and put back after.
    const QString typed = AdvCB_Position->currentText();
    AdvCB_Position->setCurrentIndex(-1);
    AdvCB_Position->setEditText(typed);
  }
  Edit_Discount->setText(Q(model_.Discount));
  Edit_Discount->setEnabled(model_.DiscountEnabled());
}

// --- CSV options --------------------------------------------------------------------------

TFormCSVO_Project::TFormCSVO_Project(TCSVOptionsModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setObjectName("FormCSVO_Project");
  setWindowTitle(Tr("Export CSV"));
  auto* layout = new QVBoxLayout(this);
  auto box = [this, layout](const char* name, const char* caption) {
    auto* b = new QCheckBox(Tr(caption), this);
    b->setObjectName(name);
    layout->addWidget(b);
    return b;
  };
  CB_Price = box("CB_Price", "Prices");
  CB_Discount = box("CB_Discount", "Discount");
  CB_ClientContact = box("CB_ClientContact", "Client contact");
  CB_MyContact = box("CB_MyContact", "My contact");
  CB_SumArticle = box("CB_SumArticle", "Summarize article");
  CB_BoM = box("CB_BoM", "Positions");
  CB_ShowExplorer = box("CB_ShowExplorer", "Show File in Explorer");
  AddOkCancelRow(this, layout, GB_OK, GB_Cancel);
  ShowBoxes();
  // Connects a box with its handler in the model. The boxes are all shown again afterwards, so a
  // change the handler makes to another box is visible at once.
  auto click = [this](QCheckBox* b, void (TCSVOptionsModel::*handler)(bool)) {
    // setChecked emits toggled but not clicked; connected to toggled, the handlers would be called
    // again by ShowBoxes.
    connect(b, &QCheckBox::clicked, this, [this, handler](bool on) {
      std::invoke(handler, model_, on);
      ShowBoxes();
    });
  };
  click(CB_Price, &TCSVOptionsModel::ClickPrice);
  click(CB_Discount, &TCSVOptionsModel::ClickDiscount);
  click(CB_ClientContact, &TCSVOptionsModel::ClickClientContact);
  click(CB_MyContact, &TCSVOptionsModel::ClickMyContact);
  click(CB_SumArticle, &TCSVOptionsModel::ClickSumArticle);
  click(CB_ShowExplorer, &TCSVOptionsModel::ClickShowExplorer);
  connect(GB_OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(GB_Cancel, &QPushButton::clicked, this, &QDialog::reject);
  MarkGivingUpTyping(*GB_Cancel);
}

void TFormCSVO_Project::ShowBoxes() {
  CB_Price->setChecked(model_.PriceBox);
  CB_Discount->setChecked(model_.DiscountBox);
  CB_ClientContact->setChecked(model_.ClientContactBox);
  CB_MyContact->setChecked(model_.MyContactBox);
  CB_SumArticle->setChecked(model_.SumArticleBox);
  CB_BoM->setChecked(model_.PositionsBox);
  CB_ShowExplorer->setChecked(model_.ShowExplorerBox);
}

// Creates both buttons and hands them out through the references, whose earlier values are
// overwritten. The dialog owns them, and the caller connects their clicks.
void AddOkCancelRow(QWidget* dialog, QBoxLayout* layout, QPushButton*& ok, QPushButton*& cancel) {
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  ok = new QPushButton(Tr("Ok"), dialog);
  ok->setObjectName("GB_OK");
  cancel = new QPushButton(Tr("Cancel"), dialog);
  cancel->setObjectName("GB_Cancel");
  MarkGivingUpTyping(*cancel);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
}

}  // namespace zephra::ui
