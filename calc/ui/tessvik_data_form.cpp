/*
 * Edits the input data of one unit before it is opened in another program. A change in an input
 * runs one round: its signal calls DataChange, TakeEdits copies all inputs into the core, the core
 * reacts, and ShowState draws the result, including what is visible, enabled or marked red. The
 * filling_ flag breaks the loop while the form itself sets widgets. The check button runs the same
 * round through CheckOP. Accepting and rejecting both end in done, which tells the core that the
 * form closes.
 */
#include "calc/ui/tessvik_data_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "base/ui/command_gate.h"
#include "base/ui/figure_edit.h"
#include "base/ui/kept_room.h"
#include "base/ui/panel_row.h"
#include "base/ui/qm_edit.h"
#include "calc/ui/dialog_kit.h"

namespace zephra::ui {

namespace {

// Object names by exchanger index. The order matters: ExchangerRange, the grid placement and
// ExchangerTexts use the same index, with OP1 before OP2, outdoor before exhaust air, and
// temperature before humidity.
const char* const kExchangerNames[8] = {"QmE_OP1_ExtTemp", "QmE_OP1_ExtHum",  "QmE_OP1_ExhTemp",
                                        "QmE_OP1_ExhHum",  "QmE_OP2_ExtTemp", "QmE_OP2_ExtHum",
                                        "QmE_OP2_ExhTemp", "QmE_OP2_ExhHum"};

// The figures the number edits allow (an empty one is marked as missing).
constexpr double kLeastTemperature = -100, kMostTemperature = 200;
const TValueRange kAirflow{"Airflow", 0, kMostAirflow, true};
const TValueRange kPressure{"Ext. Pressure drop", 0, kMostPressure, true};
const TValueRange kMediumTemperature{"Temp. Medium", kLeastTemperature, kMostTemperature, true};

// Plain edit without a figure rule, used directly only for the type field, which shows text.
TQmEdit* Edit(QWidget* parent, const char* name) {
  auto* edit = new TQmEdit(parent);
  edit->setObjectName(name);
  edit->setFixedWidth(70);
  return edit;
}

TQmEdit* Edit(QWidget* parent, const char* name, const TValueRange& range) {
  TQmEdit* edit = Edit(parent, name);
  edit->setAlignment(Qt::AlignRight);
  InstallFigureRule(*edit, {range, nullptr, true});
  return edit;
}

// An exchanger edit: temperatures and relative humidities by turns.
TValueRange ExchangerRange(int index) {
  // Index 6 leaves 2 when divided by 4, so it is exhaust air, and it is even, so it is a
  // temperature from -100 to 200. Index 7 is the humidity beside it, 0 to 100.
  const char* label = index % 4 < 2 ? "Outdoor air (\u00b0C / %)" : "Exhaust air (\u00b0C / %)";
  if (index % 2 == 0) return {label, kLeastTemperature, kMostTemperature, true};
  return {label, 0, 100, true};
}

QComboBox* Combo(QWidget* parent, const char* name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  return box;
}

void SetItems(QComboBox* box, std::initializer_list<const char*> items) {
  // clear drops the selection, so the index is remembered and set again; a later Translate then
  // keeps the user's choice. On the first fill it is -1 and stays so until ShowState selects an
  // item.
  const int index = box->currentIndex();
  box->clear();
  for (const char* item : items) box->addItem(Tr(item));
  box->setCurrentIndex(index);
}

}  // namespace

TFormInputTessvikData::TFormInputTessvikData(TInputTessvikData& data, QWidget* parent)
    : QDialog(parent), data_(data) {
  setObjectName("FormInputTessvikData");
  // labels_ collects the labels in the order they are made, and Translate assigns texts by that
  // position. A label added or moved here needs its text added or moved there too.
  auto label = [this](QWidget* parent) {
    labels_.push_back(new QLabel(parent));
    return labels_.back();
  };
  // groups_ works the same way: its order decides both the titles and the layout from top to
  // bottom.
  auto group = [this]() {
    groups_.push_back(new QGroupBox(this));
    return groups_.back();
  };

  // 1. Version
  QGroupBox* version = group();
  auto* v = new QGridLayout(version);
  QmE_TypeOfSBC = Edit(version, "QmE_TypeOfSBC");
  QmE_TypeOfSBC->setReadOnly(true);
  QmE_TypeOfSBC->setFixedWidth(160);
  ImageSBPic = new QLabel(version);
  ImageSBPic->setObjectName("ImageSBPic");
  ImageSBPic->setFixedSize(64, 64);
  CB_Installation = Combo(version, "CB_Installation");
  CB_Side = Combo(version, "CB_Side");
  v->addWidget(label(version), 0, 0);
  v->addWidget(QmE_TypeOfSBC, 0, 1);
  v->addWidget(ImageSBPic, 0, 2, 3, 1);
  v->addWidget(label(version), 1, 0);
  v->addWidget(CB_Installation, 1, 1);
  v->addWidget(CB_Side, 2, 1);

  // 2. Operating point
  QGroupBox* point = group();
  auto* p = new QGridLayout(point);
  QmE_SupAir = Edit(point, "QmE_SupAir", kAirflow);
  QmE_SupPres = Edit(point, "QmE_SupPres", kPressure);
  QmE_ExhAir = Edit(point, "QmE_ExhAir", kAirflow);
  QmE_Exhpres = Edit(point, "QmE_Exhpres", kPressure);
  // Even entries stand beside airflows and odd ones beside pressures; ShowState relies on this
  // when it fills in the units.
  for (int i = 0; i < 4; ++i) unitLabels_[i] = new QLabel(point);
  GB_CheckOP = new QPushButton("\u2714", point);
  GB_CheckOP->setObjectName("GB_CheckOP");
  GB_CheckOP->setAutoDefault(false);
  p->addWidget(label(point), 0, 0, 1, 5);  // TARGET - operating point
  p->addWidget(label(point), 1, 1);        // airflow
  p->addWidget(label(point), 1, 3);        // Ext. Pressure drop
  p->addWidget(label(point), 2, 0);        // Supply
  p->addWidget(QmE_SupAir, 2, 1);
  p->addWidget(unitLabels_[0], 2, 2);
  p->addWidget(QmE_SupPres, 2, 3);
  p->addWidget(unitLabels_[1], 2, 4);
  p->addWidget(label(point), 3, 0);  // Exhaust
  p->addWidget(QmE_ExhAir, 3, 1);
  p->addWidget(unitLabels_[2], 3, 2);
  p->addWidget(QmE_Exhpres, 3, 3);
  p->addWidget(unitLabels_[3], 3, 4);
  p->addWidget(GB_CheckOP, 2, 5, 2, 1);
  Panel2 = new QWidget(point);
  Panel2->setObjectName("Panel2");
  auto* actual = new QGridLayout(Panel2);
  actual->setContentsMargins(0, 0, 0, 0);
  actualHeading_ = new QLabel(Panel2);
  actualColumns_ = {new QLabel(Panel2), new QLabel(Panel2)};
  QmE_RP_SupAir = Edit(Panel2, "QmE_RP_SupAir", kAirflow);
  QmE_RP_SupPres = Edit(Panel2, "QmE_RP_SupPres", kPressure);
  QmE_RP_ExhAir = Edit(Panel2, "QmE_RP_ExhAir", kAirflow);
  QmE_RP_ExhPres = Edit(Panel2, "QmE_RP_ExhPres", kPressure);
  // These show the figures the core reports as reached; TakeEdits does not read them back.
  for (TQmEdit* e : {QmE_RP_SupAir, QmE_RP_SupPres, QmE_RP_ExhAir, QmE_RP_ExhPres})
    e->setReadOnly(true);
  Label_SupNotAllow = new QLabel(Panel2);
  Label_SupNotAllow->setObjectName("Label_SupNotAllow");
  Label_ExhNotAllow = new QLabel(Panel2);
  Label_ExhNotAllow->setObjectName("Label_ExhNotAllow");
  for (QLabel* l : {Label_SupNotAllow, Label_ExhNotAllow}) l->setStyleSheet("color: #c00000;");
  actual->addWidget(actualHeading_, 0, 0, 1, 3);
  actual->addWidget(actualColumns_[0], 1, 1);
  actual->addWidget(actualColumns_[1], 1, 2);
  actual->addWidget(QmE_RP_SupAir, 2, 1);
  actual->addWidget(QmE_RP_SupPres, 2, 2);
  actual->addWidget(Label_SupNotAllow, 2, 0, 1, 3);
  actual->addWidget(QmE_RP_ExhAir, 3, 1);
  actual->addWidget(QmE_RP_ExhPres, 3, 2);
  actual->addWidget(Label_ExhNotAllow, 3, 0, 1, 3);
  p->addWidget(Panel2, 4, 0, 1, 6);

  // 3. Exchanger
  QGroupBox* exchanger = group();
  auto* x = new QGridLayout(exchanger);
  CB_ExchangerType = Combo(exchanger, "CB_ExchangerType");
  // For display only: the box stays disabled, has no change signal connected, and is not read back
  // by TakeEdits.
  CB_ExchangerType->setEnabled(false);
  x->addWidget(label(exchanger), 0, 0);  // Type
  x->addWidget(CB_ExchangerType, 0, 1, 1, 2);
  x->addWidget(label(exchanger), 1, 1);  // Operating Point (Winter)
  x->addWidget(label(exchanger), 1, 3);  // Operating Point (Summer)
  x->addWidget(label(exchanger), 2, 0);  // outdoor air
  x->addWidget(label(exchanger), 3, 0);  // exhaust air
  for (int i = 0; i < 8; ++i) {
    ExchangerEdits[i] = Edit(exchanger, kExchangerNames[i], ExchangerRange(i));
    // Index 5 gives season 1, air 0 and humidity 1, hence row 2, column 4: summer, outdoor air,
    // relative humidity. Each season takes two columns, which is why the headings stand at columns
    // 1 and 3.
    const int season = i / 4, air = (i % 4) / 2, humidity = i % 2;
    x->addWidget(ExchangerEdits[i], 2 + air, 1 + season * 2 + humidity);
  }

  // 4. Air handling
  QGroupBox* air = group();
  auto* a = new QGridLayout(air);
  CB_Heater = Combo(air, "CB_Heater");
  CB_Cooler = Combo(air, "CB_Cooler");
  PanelHeater = new QWidget(air);
  PanelHeater->setObjectName("PanelHeater");
  PanelCooler = new QWidget(air);
  PanelCooler->setObjectName("PanelCooler");
  QmE_HeatIn = Edit(PanelHeater, "QmE_HeatIn", kMediumTemperature);
  QmE_HeatOut = Edit(PanelHeater, "QmE_HeatOut", kMediumTemperature);
  QmE_CoolIn = Edit(PanelCooler, "QmE_CoolIn", kMediumTemperature);
  QmE_CoolOut = Edit(PanelCooler, "QmE_CoolOut", kMediumTemperature);
  // a hidden panel keeps its room: choosing a heater or cooler moves nothing
  for (QWidget* panel : {PanelHeater, PanelCooler}) KeepRoomWhileHidden(*panel);
  for (auto [panel, in, out] : {std::tuple{PanelHeater, QmE_HeatIn, QmE_HeatOut},
                                std::tuple{PanelCooler, QmE_CoolIn, QmE_CoolOut}}) {
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label(panel));  // Temp. Medium
    row->addWidget(in);
    row->addWidget(out);
    // Made without label(), because the text is not translated and an extra entry in labels_ would
    // shift the texts after it.
    row->addWidget(new QLabel("\u00b0C", panel));
  }
  a->addWidget(label(air), 0, 0);  // Heater
  a->addWidget(CB_Heater, 0, 1);
  a->addWidget(PanelHeater, 0, 2);
  a->addWidget(label(air), 1, 0);  // Cooler
  a->addWidget(CB_Cooler, 1, 1);
  a->addWidget(PanelCooler, 1, 2);

  // bottom
  Panel_AnyFail = new QWidget(this);
  Panel_AnyFail->setObjectName("Panel_AnyFail");
  auto* fail = ui::NewPanelRow(*Panel_AnyFail);
  Image_AnyFail = new QLabel(Panel_AnyFail);
  Image_AnyFail->setObjectName("Image_AnyFail");
  Image_AnyFail->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(20, 20));
  fail->addWidget(Image_AnyFail);
  fail->addWidget(label(Panel_AnyFail));  // Check Data
  GB_Cancel = new QPushButton(this);
  GB_Cancel->setObjectName("GB_Cancel");
  GB_OK = new QPushButton(this);
  GB_OK->setObjectName("GB_OK");
  // With auto-default off here and on the check button, and no default button set, Return in an
  // edit does not close the form.
  for (QPushButton* b : {GB_Cancel, GB_OK}) b->setAutoDefault(false);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(Panel_AnyFail);
  bottom->addStretch();
  bottom->addWidget(GB_Cancel);
  bottom->addWidget(GB_OK);

  auto* layout = new QVBoxLayout(this);
  for (QGroupBox* g : groups_) layout->addWidget(g);
  layout->addLayout(bottom);

  // Texts and data go in before the signals are connected. Translate has to come first, because
  // ShowState selects combo box items that must exist by then.
  Translate();
  ShowState();

  // The kind lets the core tell an edit of the supply figures from one of the exhaust figures or
  // of anything else.
  auto onEdit = [this](TQmEdit* edit, TTessvikEdit kind) {
    connect(edit, &QLineEdit::textChanged, this, [this, kind] { DataChange(kind); });
  };
  onEdit(QmE_SupAir, TTessvikEdit::Supply);
  onEdit(QmE_SupPres, TTessvikEdit::Supply);
  onEdit(QmE_ExhAir, TTessvikEdit::Exhaust);
  onEdit(QmE_Exhpres, TTessvikEdit::Exhaust);
  for (TQmEdit* e : ExchangerEdits) onEdit(e, TTessvikEdit::Other);
  for (TQmEdit* e : {QmE_HeatIn, QmE_HeatOut, QmE_CoolIn, QmE_CoolOut})
    onEdit(e, TTessvikEdit::Other);
  for (QComboBox* box : {CB_Installation, CB_Side, CB_Heater, CB_Cooler})
    connect(box, &QComboBox::currentIndexChanged, this,
            [this] { DataChange(TTessvikEdit::Other); });
  connect(GB_CheckOP, &QPushButton::clicked, this, [this] { GB_CheckOPClick(); });
  connect(GB_OK, &QPushButton::clicked, this, [this] {
    // ShowState enables this button by the core's view of the data; CheckFigures must pass as well
    // before the form closes.
    if (CheckFigures(*this)) accept();
  });
  connect(GB_Cancel, &QPushButton::clicked, this, &QDialog::reject);
  MarkGivingUpTyping(*GB_Cancel);
}

void TFormInputTessvikData::Translate() {
  setWindowTitle(Tr("Klimora VELSTRA Data for Tessvik"));
  const char* groups[] = {"1. Version", "2. Operating Point", "3. Exchanger", "4. Air Handling"};
  // The loop is bounded by groups_ alone, so every group made in the constructor needs a title
  // here.
  for (std::size_t i = 0; i < groups_.size(); ++i) groups_[i]->setTitle(Tr(groups[i]));
  // One text for each label() call, in call order. That differs from the order on screen: the two
  // medium temperature labels are made before those for heater and cooler.
  const char* labels[] = {"Type",
                          "Installation",
                          "TARGET - operating point",
                          "Airflow",
                          "Ext. Pressure drop",
                          "Supply",
                          "Exhaust",
                          "Type",
                          "Operating Point (Winter)",
                          "Operating Point (Summer)",
                          "Outdoor air (\u00b0C / %)",
                          "Exhaust air (\u00b0C / %)",
                          "Temp. Medium",
                          "Temp. Medium",
                          "Heater",
                          "Cooler",
                          "Check Data"};
  for (std::size_t i = 0; i < labels_.size() && i < std::size(labels); ++i)
    labels_[i]->setText(Tr(labels[i]));
  actualHeading_->setText(Tr("ACTUAL - operating point"));
  actualColumns_[0]->setText(Tr("Airflow"));
  actualColumns_[1]->setText(Tr("Ext. Pressure drop"));
  // Clearing and refilling a box emits currentIndexChanged. Without the flag a later Translate
  // would make DataChange copy half-filled boxes into the core.
  filling_ = true;
  SetItems(CB_Installation, {"Indoor installation", "Outdoor installation"});
  SetItems(CB_Side, {"Supply air - LEFT", "Supply air - RIGHT"});
  SetItems(CB_ExchangerType, {"Rotary", "Plate"});
  SetItems(CB_Heater, {"no Heater", "LPHW - Heater"});  // "Electro Heater" is not offered
  SetItems(CB_Cooler, {"no Cooler", "LPCW - Cooler"});
  filling_ = false;
  GB_CheckOP->setToolTip(Tr("Check Operating Point"));
  GB_Cancel->setText(Tr("Cancel"));
  GB_OK->setText(Tr("open in Tessvik Reloaded"));
}

void TFormInputTessvikData::ShowState() {
  // Setting texts and indexes emits the same signals as the user's input. The flag must stay up to
  // the end, or the first changed widget would start TakeEdits while later ones still show old
  // data, which would then overwrite the core.
  filling_ = true;
  QmE_TypeOfSBC->setText(Qs(data_.TypeOfSBC));
  const QPixmap picture(Qs(data_.SBPicFile));
  // A missing or unreadable file gives a null pixmap; the label is then cleared so that no earlier
  // picture remains.
  if (picture.isNull())
    ImageSBPic->clear();
  else
    ImageSBPic->setPixmap(
        picture.scaled(ImageSBPic->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  CB_Installation->setCurrentIndex(data_.Installation);
  CB_Installation->setEnabled(!data_.InstallationLocked());
  CB_Side->setCurrentIndex(data_.Side);
  auto setText = [](TQmEdit* edit, const std::string& text) {
    // setText moves the cursor to the end. As this runs after each keystroke, an edit whose text
    // already matches must be left alone, or typing in the middle of a figure would be disturbed.
    if (edit->text() != Qs(text)) edit->setText(Qs(text));
  };
  setText(QmE_SupAir, data_.SupAir);
  setText(QmE_SupPres, data_.SupPres);
  setText(QmE_ExhAir, data_.ExhAir);
  setText(QmE_Exhpres, data_.ExhPres);
  for (int i = 0; i < 4; ++i)
    unitLabels_[i]->setText(Qs(i % 2 ? data_.PressureUnit : data_.AirflowUnit));
  CB_ExchangerType->setCurrentIndex(data_.ExchangerType);
  for (int i = 0; i < 8; ++i) setText(ExchangerEdits[i], data_.ExchangerTexts[i]);
  CB_Heater->setCurrentIndex(data_.Heater);
  setText(QmE_HeatIn, data_.HeatIn);
  setText(QmE_HeatOut, data_.HeatOut);
  CB_Cooler->setCurrentIndex(data_.Cooler);
  setText(QmE_CoolIn, data_.CoolIn);
  setText(QmE_CoolOut, data_.CoolOut);
  PanelHeater->setVisible(data_.HeaterPanelVisible());
  PanelCooler->setVisible(data_.CoolerPanelVisible());

  GB_CheckOP->setVisible(data_.CheckButtonVisible());
  Panel2->setVisible(data_.Panel2Visible());
  const bool heading = data_.ActualHeadingVisible();
  actualHeading_->setVisible(heading);
  for (QLabel* l : actualColumns_) l->setVisible(heading);
  // A side's reached figures are shown only when its result is popNotReached; their texts are
  // filled in either way.
  const bool supNotReached = data_.Supply.Result == popNotReached;
  const bool exhNotReached = data_.Exhaust.Result == popNotReached;
  QmE_RP_SupAir->setText(Qs(data_.Supply.ReachedAirflow));
  QmE_RP_SupPres->setText(Qs(data_.Supply.ReachedPressure));
  QmE_RP_ExhAir->setText(Qs(data_.Exhaust.ReachedAirflow));
  QmE_RP_ExhPres->setText(Qs(data_.Exhaust.ReachedPressure));
  QmE_RP_SupAir->setVisible(supNotReached);
  QmE_RP_SupPres->setVisible(supNotReached);
  QmE_RP_ExhAir->setVisible(exhNotReached);
  QmE_RP_ExhPres->setVisible(exhNotReached);
  // one line per refused side, naming it and its fields (one for both when alike)
  const std::vector<std::string> notAllowed = data_.NotAllowedLines();
  for (std::size_t i = 0; i < 2; ++i) {
    QLabel* line = i == 0 ? Label_SupNotAllow : Label_ExhNotAllow;
    line->setText(i < notAllowed.size() ? Qs(notAllowed[i]) : QString());
    line->setVisible(i < notAllowed.size());
  }
  for (int i = 0; i < 8; ++i) {
    // The index is cast straight to TExchangerField, so the enumerators must follow the order of
    // the edits. A field no longer refused loses both its colour and its tip.
    const bool refused = data_.HumidityRefused(static_cast<TExchangerField>(i));
    ExchangerEdits[i]->setStyleSheet(refused ? "color: #c00000;" : "");
    ExchangerEdits[i]->setToolTip(refused ? Tr("Luftfeuchte von 0 bis 100 %") : QString());
  }

  Panel_AnyFail->setVisible(data_.AnyFailVisible());
  Image_AnyFail->setToolTip(Qs(data_.AnyFailHint()));
  GB_OK->setEnabled(data_.OKEnabled());
  filling_ = false;
}

// Copies all inputs, not just the changed one, and takes the texts as typed, even empty or half
// finished: DataChange calls this on each keystroke without running CheckFigures. A box with
// nothing selected gives -1.
void TFormInputTessvikData::TakeEdits() {
  data_.Installation = CB_Installation->currentIndex();
  data_.Side = CB_Side->currentIndex();
  data_.SupAir = QmE_SupAir->text().toStdString();
  data_.SupPres = QmE_SupPres->text().toStdString();
  data_.ExhAir = QmE_ExhAir->text().toStdString();
  data_.ExhPres = QmE_Exhpres->text().toStdString();
  for (int i = 0; i < 8; ++i) data_.ExchangerTexts[i] = ExchangerEdits[i]->text().toStdString();
  data_.Heater = CB_Heater->currentIndex();
  data_.HeatIn = QmE_HeatIn->text().toStdString();
  data_.HeatOut = QmE_HeatOut->text().toStdString();
  data_.Cooler = CB_Cooler->currentIndex();
  data_.CoolIn = QmE_CoolIn->text().toStdString();
  data_.CoolOut = QmE_CoolOut->text().toStdString();
}

void TFormInputTessvikData::DataChange(TTessvikEdit edit) {
  if (filling_) return;
  // The core needs the new texts before it reacts, and ShowState comes last to show whatever the
  // reaction changed in other fields.
  TakeEdits();
  data_.DataChange(edit);
  ShowState();
}

// Needs no test of filling_, since it starts from a click on the button and ShowState does not
// cause one. The inputs are taken first so that the check works on what is on screen.
void TFormInputTessvikData::GB_CheckOPClick() {
  TakeEdits();
  data_.CheckOP();
  ShowState();
}

// QDialog sends accept and reject, and with them Escape and closing the window, through done, so
// FormClose runs for each of them. It runs before the base class hides the dialog and reports the
// result.
void TFormInputTessvikData::done(int result) {
  data_.FormClose();
  QDialog::done(result);
}

}  // namespace zephra::ui
