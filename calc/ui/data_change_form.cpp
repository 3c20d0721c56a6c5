/*
 * Holds two dialogs that edit core objects owned by the caller, which must outlive them because
 * only references are kept. TFormDataChange builds its labels and edits from the table
 * DataChangeLines and finds the edits again by name. ShowState copies the core into the controls
 * and TakeState copies the fields back on OK, while changes in the curve list go to the core at
 * once. TFormLineFactors does the same for two fixed fields. In both, OK first checks the figures,
 * then stores them, and closes only if the core does not refuse them.
 */
#include "calc/ui/data_change_form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/ui/command_gate.h"
#include "base/ui/drawing.h"
#include "base/ui/figure_edit.h"
#include "base/ui/input_refusal.h"
#include "base/ui/qm_edit.h"
#include "calc/ui/dialog_kit.h"

namespace zephra::ui {

TFormDataChange::TFormDataChange(TDataChange& data, QWidget* parent)
    : QDialog(parent), data_(data) {
  setObjectName("FormDataChange");
  auto* fields = new QGridLayout;
  int row = 0;
  for (const TDataChangeLine& line : DataChangeLines()) {
    // The labels are kept in table order, because Translate pairs label i with line i.
    labels_.push_back(new QLabel(this));
    fields->addWidget(labels_.back(), row, 0);
    int column = 1;
    for (const std::string& name : {line.Edit1, line.Edit2}) {
      // An empty name means that the line lacks this edit; the column does not advance, so a
      // single edit sits in column 1.
      if (name.empty()) continue;
      auto* edit = new TQmEdit(this);
      edit->setObjectName(Qs(name));
      // A text line with one edit spans both columns and needs no minimum width. A number, or
      // either edit of a pair, takes one column of at least 120 pixels.
      edit->setMinimumWidth(line.Edit2.empty() && !line.Number ? 0 : 120);
      if (line.Number)
        InstallFigureRule(
            *edit, {TValueRange{line.Label.c_str(), line.Min, line.Max, true}, nullptr, true});
      Edits[name] = edit;
      fields->addWidget(edit, row, column, 1, line.Edit2.empty() && !line.Number ? 2 : 1);
      ++column;
    }
    // CB_SetCirca is created only for this line, yet ShowState and TakeState use it
    // unconditionally, so the table must contain EditWeight. The box goes into column 2, which is
    // free only if the line is a number with a single edit.
    if (line.Edit1 == "EditWeight") {
      CB_SetCirca = new QCheckBox("~", this);
      CB_SetCirca->setObjectName("CB_SetCirca");
      fields->addWidget(CB_SetCirca, row, 2);
    }
    ++row;
  }
  auto* fieldsBox = new QWidget(this);
  fieldsBox->setLayout(fields);
  fieldsBox->setFixedWidth(600);

  Diagram = new QGroupBox(this);
  Diagram->setObjectName("Diagram");
  ALV_Linefield = new QTreeWidget(Diagram);
  ALV_Linefield->setObjectName("ALV_Linefield");
  ALV_Linefield->setColumnCount(3);
  ALV_Linefield->setHeaderHidden(true);
  ALV_Linefield->setRootIsDecorated(false);
  // The hidden columns carry the curve set and colour that ShowState writes for each row.
  ALV_Linefield->hideColumn(1);
  ALV_Linefield->hideColumn(2);
  ALV_Linefield->setEditTriggers(QAbstractItemView::DoubleClicked |
                                 QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::SelectedClicked);
  (new QVBoxLayout(Diagram))->addWidget(ALV_Linefield);

  GB_OK = new QPushButton(this);
  GB_OK->setObjectName("GB_OK");
  GB_Cancel = new QPushButton(this);
  GB_Cancel->setObjectName("GB_Cancel");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(GB_OK);
  buttons->addWidget(GB_Cancel);
  auto* body = new QHBoxLayout;
  body->addWidget(fieldsBox);
  body->addWidget(Diagram, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body);
  layout->addLayout(buttons);

  // The tree's row order is that of data_.Rows, so the item's index addresses the row directly.
  // The signal also comes for changes other than tick and caption, hence only values that differ
  // are passed on.
  connect(ALV_Linefield, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
    // ShowState creates items inside the tree, so its setters raise this signal too. Without the
    // guard, the first one would arrive while the text is still empty and overwrite the row's
    // caption with it.
    if (filling_) return;
    const int index = ALV_Linefield->indexOfTopLevelItem(item);
    if (index < 0) return;
    const bool checked = item->checkState(0) == Qt::Checked;
    const std::string caption = item->text(0).toStdString();
    if (checked != data_.Rows[index].Checked) data_.SetRowChecked(index, checked);
    if (caption != data_.Rows[index].Caption) data_.SetRowCaption(index, caption);
  });
  connect(GB_OK, &QPushButton::clicked, this, [this] {
    if (!CheckFigures(*this)) return;
    // Refusal and RefusedEdit judge the core's values, so the controls must be copied first. After
    // a refusal the core therefore already holds the refused input.
    TakeState();
    // The name from the core leads to the edit to point at; a name that is not in the map gives a
    // null pointer.
    const auto bad = Edits.find(data_.RefusedEdit());
    if (RefuseInput(data_.Refusal(), bad == Edits.end() ? nullptr : bad->second)) return;
    accept();
  });
  connect(GB_Cancel, &QPushButton::clicked, this, &QDialog::reject);
  MarkGivingUpTyping(*GB_Cancel);
  Translate();
  ShowState();
}

void TFormDataChange::Translate() {
  setWindowTitle(Tr("Technical Data"));
  const auto& lines = DataChangeLines();
  for (std::size_t i = 0; i < lines.size(); ++i) labels_[i]->setText(Tr(lines[i].Label.c_str()));
  Diagram->setTitle(Tr("Diagram"));
  GB_OK->setText(Tr("Ok"));
  GB_Cancel->setText(Tr("Cancel"));
}

void TFormDataChange::ShowState() {
  filling_ = true;
  for (auto& [name, edit] : Edits) edit->setText(Qs(data_.Edits[name]));
  CB_SetCirca->setChecked(data_.CB_SetCirca);
  ALV_Linefield->clear();
  for (const TLineRow& row : data_.Rows) {
    auto* item = new QTreeWidgetItem(ALV_Linefield);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
    item->setCheckState(0, row.Checked ? Qt::Checked : Qt::Unchecked);
    item->setText(0, Qs(row.Caption));
    item->setText(1, QString::number(row.CurveSet));
    item->setText(2, QString::number(row.CurveColor));
    // CurveColor is packed with blue in the high byte; passing it to QColor directly would swap
    // red and blue.
    item->setForeground(0, ColorFromBgr(row.CurveColor));
  }
  Diagram->setVisible(data_.ShowDiagram);
  setFixedWidth(data_.ClientWidth());
  filling_ = false;
}

// The curve rows are missing here because the itemChanged handler has already stored them.
void TFormDataChange::TakeState() {
  for (auto& [name, edit] : Edits) data_.Edits[name] = edit->text().toStdString();
  data_.CB_SetCirca = CB_SetCirca->isChecked();
}

// Escape ends the dialog like Cancel, without TakeState, so typed fields do not reach the core.
void TFormDataChange::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyPressEvent(event);
}

TFormLineFactors::TFormLineFactors(TLineFactors& factors, QWidget* parent)
    : QDialog(parent), factors_(factors) {
  setObjectName("FormLineFactors");
  Label_Prompt = new QLabel(this);
  Label_Prompt->setObjectName("Label_Prompt");
  Label_Prompt->setWordWrap(true);
  Label_AF = new QLabel(this);
  Label_AF->setObjectName("Label_AF");
  Label_Pres = new QLabel(this);
  Label_Pres->setObjectName("Label_Pres");
  Edit_Input = new TQmEdit(this);
  Edit_Input->setObjectName("Edit_Input");
  Edit_Input2 = new TQmEdit(this);
  Edit_Input2->setObjectName("Edit_Input2");
  InstallFigureRule(*Edit_Input, {LineFactorRange(true)});
  InstallFigureRule(*Edit_Input2, {LineFactorRange(false)});
  GB_OK = new QPushButton(this);
  GB_OK->setObjectName("GB_OK");
  GB_Cancel = new QPushButton(this);
  GB_Cancel->setObjectName("GB_Cancel");
  auto* grid = new QGridLayout;
  grid->addWidget(Label_AF, 0, 0);
  grid->addWidget(Edit_Input, 0, 1);
  grid->addWidget(Label_Pres, 1, 0);
  grid->addWidget(Edit_Input2, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(GB_OK);
  buttons->addWidget(GB_Cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label_Prompt);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  Edit_Input->setText(Qs(factors_.Edit_Input));
  Edit_Input2->setText(Qs(factors_.Edit_Input2));
  connect(GB_OK, &QPushButton::clicked, this, [this] {
    if (!CheckFigures(*this)) return;
    factors_.Edit_Input = Edit_Input->text().toStdString();
    factors_.Edit_Input2 = Edit_Input2->text().toStdString();
    const std::string bad = factors_.RefusedEdit();
    // Any name other than Edit_Input2, an empty one included, points to the first edit.
    if (RefuseInput(factors_.Refusal(), bad == "Edit_Input2" ? Edit_Input2 : Edit_Input)) return;
    accept();
  });
  connect(GB_Cancel, &QPushButton::clicked, this, &QDialog::reject);
  MarkGivingUpTyping(*GB_Cancel);
  Translate();
}

// The prompt and both labels are shown as factors_ holds them, so they must already be in the
// user's language; only the title and buttons are translated here.
void TFormLineFactors::Translate() {
  setWindowTitle(Tr("Conversion factors"));
  Label_Prompt->setText(Qs(factors_.Label_Prompt));
  Label_AF->setText(Qs(factors_.Label_AF));
  Label_Pres->setText(Qs(factors_.Label_Pres));
  GB_OK->setText(Tr("Ok"));
  GB_Cancel->setText(Tr("Cancel"));
}

}  // namespace zephra::ui
