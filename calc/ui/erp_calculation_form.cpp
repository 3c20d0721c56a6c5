/*
 * Shows the ERP efficiency result for an operating point and lets the user vary its conditions.
 * The inputs and results live in TERPCalculation: a handler writes the user's choice there, has it
 * evaluated, and ShowState copies the outcome back into the controls. The handlers hang on
 * activated and clicked, which Qt does not emit when code sets an index or a tick, so ShowState
 * can set controls without starting another round. The only button closes with accept, and choices
 * made stay in the caller's object, which must outlive the dialog.
 */
#include "calc/ui/erp_calculation_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/ui/drawing.h"
#include "calc/ui/dialog_kit.h"

namespace zephra::ui {

// The numbers are decimal BGR values: 8454016 is 0x80FF80 and 8421631 is 0x8080FF, which means
// blue 128, green 128, red 255. None gives an invalid QColor, which ShowState takes as "no
// colour". Without a default branch, the compiler can warn when a new enum value is not handled.
QColor ErpCellColor(TErpColor color) {
  switch (color) {
    case TErpColor::Passed:
      return ColorFromBgr(8454016);  // light green
    case TErpColor::Failed:
      return ColorFromBgr(8421631);  // light red
    case TErpColor::NearlyPassed:
      return ColorFromBgr(8454143);  // light yellow
    case TErpColor::None:
      break;
  }
  return {};
}

// The order at the end matters: Translate fills the drop-down lists, and only then can an index be
// selected in them. Translate also calls ShowState, so all controls and table items must exist by
// then.
TFormERPCalc::TFormERPCalc(TERPCalculation& calc, QWidget* parent) : QDialog(parent), calc_(calc) {
  setObjectName("FormERPCalc");
  auto* top = new QGridLayout;
  labelBauart_ = new QLabel(this);
  ComboBoxBauart = new QComboBox(this);
  ComboBoxBauart->setObjectName("ComboBoxBauart");
  labelEinbauart_ = new QLabel(this);
  ComboBoxStat_tot = new QComboBox(this);
  ComboBoxStat_tot->setObjectName("ComboBoxStat_tot");
  CheckBoxVSD_Zuschlag = new QCheckBox(this);
  CheckBoxVSD_Zuschlag->setObjectName("CheckBoxVSD_Zuschlag");
  ComboBoxVSD = new QComboBox(this);
  ComboBoxVSD->setObjectName("ComboBoxVSD");
  CheckBoxMissMatch = new QCheckBox(this);
  CheckBoxMissMatch->setObjectName("CheckBoxMissMatch");
  CheckBoxFUVerlust = new QCheckBox(this);
  CheckBoxFUVerlust->setObjectName("CheckBoxFUVerlust");
  top->addWidget(labelBauart_, 0, 0);
  top->addWidget(ComboBoxBauart, 0, 1);
  top->addWidget(labelEinbauart_, 1, 0);
  top->addWidget(ComboBoxStat_tot, 1, 1);
  top->addWidget(CheckBoxVSD_Zuschlag, 2, 0);
  top->addWidget(ComboBoxVSD, 2, 1);
  top->addWidget(CheckBoxMissMatch, 3, 0, 1, 2);
  top->addWidget(CheckBoxFUVerlust, 4, 0, 1, 2);

  LabelNoPoint = new QLabel(this);
  LabelNoPoint->setObjectName("LabelNoPoint");
  QFont bold = LabelNoPoint->font();
  bold.setBold(true);
  LabelNoPoint->setFont(bold);
  LabelEtaTarget2013 = new QLabel(this);
  LabelEtaTarget2013->setObjectName("LabelEtaTarget2013");
  LabelEtaTarget2015 = new QLabel(this);
  LabelEtaTarget2015->setObjectName("LabelEtaTarget2015");
  LabelEtaTarget2020 = new QLabel(this);
  LabelEtaTarget2020->setObjectName("LabelEtaTarget2020");
  labelVSDCaption_ = new QLabel(this);
  LabelVSD = new QLabel(this);
  LabelVSD->setObjectName("LabelVSD");
  auto* vsdRow = new QHBoxLayout;
  vsdRow->addWidget(labelVSDCaption_);
  vsdRow->addWidget(LabelVSD);
  vsdRow->addStretch();

  AdvStringGridERP = new QTableWidget(4, 3, this);
  AdvStringGridERP->setObjectName("AdvStringGridERP");
  AdvStringGridERP->horizontalHeader()->hide();
  AdvStringGridERP->verticalHeader()->hide();
  AdvStringGridERP->setEditTriggers(QAbstractItemView::NoEditTriggers);
  AdvStringGridERP->setSelectionMode(QAbstractItemView::NoSelection);
  AdvStringGridERP->setFocusPolicy(Qt::NoFocus);
  // Each cell gets an item now, because Translate and ShowState use item() without a null check.
  // Row 0 and column 0 take the button colour and serve as headers, as the real ones are hidden.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) {
      auto* item = new QTableWidgetItem;
      item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
      if (r == 0 || c == 0) item->setBackground(palette().button());
      AdvStringGridERP->setItem(r, c, item);
    }
  AdvStringGridERP->setColumnWidth(0, 90);
  AdvStringGridERP->setColumnWidth(1, 80);
  AdvStringGridERP->setColumnWidth(2, 80);
  for (int r = 0; r < 4; ++r) AdvStringGridERP->setRowHeight(r, 22);
  // The columns add up to 250 pixels and the rows to 88, so 254 by 90 just holds the grid. With
  // both scroll bars off, a wider column or an extra row would be cut off unless this size grows
  // too.
  AdvStringGridERP->setFixedSize(254, 4 * 22 + 2);
  AdvStringGridERP->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  AdvStringGridERP->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  labelGrade_ = new QLabel(this);
  LabelEffizienzgradN = new QLabel(this);
  LabelEffizienzgradN->setObjectName("LabelEffizienzgradN");
  auto* gradeRow = new QHBoxLayout;
  gradeRow->addWidget(labelGrade_);
  gradeRow->addWidget(LabelEffizienzgradN);
  gradeRow->addStretch();
  GB_OK = new QPushButton(this);
  GB_OK->setObjectName("GB_OK");
  gradeRow->addWidget(GB_OK);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(LabelNoPoint);
  layout->addWidget(LabelEtaTarget2013);
  layout->addWidget(LabelEtaTarget2015);
  layout->addWidget(LabelEtaTarget2020);
  layout->addLayout(vsdRow);
  layout->addWidget(AdvStringGridERP);
  layout->addLayout(gradeRow);

  Translate();
  ComboBoxBauart->setCurrentIndex(calc_.Category());
  ComboBoxStat_tot->setCurrentIndex(calc_.Measurement);
  ComboBoxVSD->setVisible(false);
  connect(ComboBoxBauart, &QComboBox::activated, this, [this] { ComboBoxBauartChange(); });
  // The index is stored as the measurement, 0 for static and 1 for total, in the order in which
  // Translate adds the items.
  connect(ComboBoxStat_tot, &QComboBox::activated, this, [this](int index) {
    calc_.Measurement = index;
    CalcERP_Status();
  });
  for (QCheckBox* box : {CheckBoxVSD_Zuschlag, CheckBoxMissMatch, CheckBoxFUVerlust})
    connect(box, &QCheckBox::clicked, this, [this] { CheckBoxVSD_ZuschlagClick(); });
  connect(GB_OK, &QPushButton::clicked, this, &QDialog::accept);
  ShowState();
}

void TFormERPCalc::Translate() {
  setWindowTitle(Tr("ERP calculation at operating point"));
  labelBauart_->setText(Tr("Bauart"));
  labelEinbauart_->setText(Tr("Einbauart"));
  // Refilling a list loses its selection, and filling an empty one may select the first item, so
  // the index is saved and put back. An index of -1, meaning no choice, survives this way.
  const int category = ComboBoxBauart->currentIndex();
  ComboBoxBauart->clear();
  for (const char* item : {"Axial", "Vorwärtsgekrümmt", "Rückwärtsgekrümmt ohne Gehäuse",
                           "Rückwärtsgekrümmt mit Gehäuse", "Lot 6"})
    ComboBoxBauart->addItem(Tr(item));
  // no category is chosen when the dialog opens: the field asks for one instead of showing blank
  ComboBoxBauart->setPlaceholderText(Tr("Select Type"));
  ComboBoxBauart->setCurrentIndex(category);
  // Unlike the category, the measurement must have a value: on the first call the list is empty
  // and its index of -1 becomes 0.
  const int measurement = std::max(0, ComboBoxStat_tot->currentIndex());
  ComboBoxStat_tot->clear();
  ComboBoxStat_tot->addItems({Tr("Statisch (A,C)"), Tr("Total (B,D)")});
  ComboBoxStat_tot->setCurrentIndex(measurement);
  CheckBoxVSD_Zuschlag->setText(Tr("VSD-Zuschlag"));
  CheckBoxMissMatch->setText(Tr("Miss-Match Abschlag (5%)"));
  CheckBoxFUVerlust->setText(Tr("FU - Verlust (3%)"));
  const int vsd = ComboBoxVSD->currentIndex();
  ComboBoxVSD->clear();
  ComboBoxVSD->addItems({Tr("VSD integrated"), Tr("VSD to be integrated")});
  ComboBoxVSD->setCurrentIndex(vsd);
  labelVSDCaption_->setText(Tr("VSD-Faktor:"));
  labelGrade_->setText(Tr("Effizienzgrad N:"));
  AdvStringGridERP->item(0, 1)->setText(Tr("Eta Soll"));
  AdvStringGridERP->item(0, 2)->setText(Tr("Eta Ist"));
  GB_OK->setText(Tr("Close"));
  LabelNoPoint->setText(Tr("Please select an operating point"));
  ShowState();
}

// The category is passed as the list index, from 0 for "Axial" to 4 for "Lot 6", so the order of
// the items in Translate must match the model's numbering. The VSD list is hidden and its choice
// dropped for the new category.
void TFormERPCalc::ComboBoxBauartChange() {
  calc_.SetCategory(ComboBoxBauart->currentIndex());
  ComboBoxVSD->setVisible(false);
  ComboBoxVSD->setCurrentIndex(-1);
  ShowState();
}

// Serves all three boxes. Each click stores all three flags before a single calculation, so the
// result matches the ticks on screen.
void TFormERPCalc::CheckBoxVSD_ZuschlagClick() {
  calc_.VSD = CheckBoxVSD_Zuschlag->isChecked();
  calc_.MissMatch = CheckBoxMissMatch->isChecked();
  calc_.FUVerlust = CheckBoxFUVerlust->isChecked();
  ComboBoxVSD->setVisible(calc_.VSD);
  ComboBoxVSD->setCurrentIndex(calc_.VSD ? 0 : -1);
  CalcERP_Status();
}

// The model must calculate before ShowState, which only displays the results it finds.
void TFormERPCalc::CalcERP_Status() {
  calc_.CalcERP_Status();
  ShowState();
}

// Reads calc_ and changes nothing in it, so it can be repeated at will. The category and VSD lists
// are left alone here; the constructor, Translate and the handlers set them.
void TFormERPCalc::ShowState() {
  ComboBoxStat_tot->setCurrentIndex(calc_.Measurement);
  ComboBoxStat_tot->setEnabled(calc_.MeasurementEnabled());
  CheckBoxVSD_Zuschlag->setChecked(calc_.VSD);
  CheckBoxVSD_Zuschlag->setEnabled(calc_.VSDEnabled());
  CheckBoxMissMatch->setChecked(calc_.MissMatch);
  CheckBoxFUVerlust->setChecked(calc_.FUVerlust);
  LabelNoPoint->setVisible(!calc_.HasPoint);
  LabelEtaTarget2013->setText(Qs(calc_.LabelEtaTarget2013));
  LabelEtaTarget2015->setText(Qs(calc_.LabelEtaTarget2015));
  LabelEtaTarget2020->setText(Qs(calc_.LabelEtaTarget2020));
  LabelVSD->setText(Qs(calc_.LabelVSD));
  LabelEffizienzgradN->setText(Qs(calc_.LabelEffizienzgradN));
  // Row 0 holds the column titles from Translate, so the results start at row 1. One colour per
  // row covers both the target and the actual value.
  for (int row = 1; row <= 3; ++row) {
    AdvStringGridERP->item(row, 0)->setText(Tr(calc_.RowHeader(row)));
    const QColor color = ErpCellColor(calc_.CellColor(row));
    for (int column = 1; column <= 2; ++column) {
      QTableWidgetItem* item = AdvStringGridERP->item(row, column);
      item->setText(Qs(calc_.Cell(row, column)));
      // An empty brush removes the colour of an earlier result; skipping the call would leave a
      // stale one behind.
      item->setBackground(color.isValid() ? QBrush(color) : QBrush());
    }
  }
}

}  // namespace zephra::ui
