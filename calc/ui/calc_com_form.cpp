/*
 * Builds the dialog that prices commissioning on site and keeps it in step with a TCalcCom model
 * that does the arithmetic. The constructor makes the panels once; LoadAIBN then shows or hides
 * them and sizes the window by the layout the model returns. A change in an edit or a tick runs
 * Recalculate, which hands the raw texts and ticks to the model and writes back totals, price and
 * the state of the OK button. While the model has no record loaded, the price is blank and OK is
 * disabled.
 */
#include "calc/ui/calc_com_form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/prompts.h"
#include "base/ui/command_gate.h"
#include "base/ui/figure_edit.h"
#include "base/ui/qm_edit.h"
#include "calc/ui/dialog_kit.h"

namespace zephra::ui {

namespace {

// The fixed height comes from TCalcCom's constants, and the window height in LoadAIBN comes from
// the same model, so a panel that grew by itself would no longer fit the window.
QWidget* Panel(QWidget* parent, const char* name, int height) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(name);
  panel->setFixedHeight(height);
  return panel;
}

}  // namespace

// Translate and LoadAIBN run last because they write to nearly all the controls made before them,
// whose pointers have no value until then.
TFormCalcCom::TFormCalcCom(IPrompts& prompts, QWidget* parent) : QDialog(parent), model_(prompts) {
  setObjectName("FormCalcCom");
  const char* captionNames[] = {"Label_Route",  "Label_Time", "Label_CommTitle", "Label_Units1",
                                "Label_Units2", "Label_Ins1", "Label_Ins2",      "Label_Price"};
  // The captions start as children of the dialog. Adding one to a panel's layout makes it a child
  // of that panel, so it later hides together with the panel.
  for (int i = 0; i < 8; ++i) captions_[i] = NamedLabel(this, captionNames[i], {});
  auto* content = new QVBoxLayout;

  routePanel_ = Panel(this, "Panel_Route", TCalcCom::kRouteHeight);
  route_ = NamedEdit(routePanel_, "Edit_Route");
  InstallFigureRule(
      *route_,
      {TValueRange{"Kilometers (one-way):", 0, TCalcCom::kMaxRouteKm, true, true}, &prompts, true});
  routeTotal_ = NamedLabel(routePanel_, "Label_Hole_Route", {});
  auto* routeRow = new QHBoxLayout(routePanel_);
  routeRow->addWidget(captions_[0]);
  routeRow->addWidget(route_);
  routeRow->addWidget(new QLabel("km", routePanel_));
  routeRow->addWidget(routeTotal_, 1);
  content->addWidget(routePanel_);

  timePanel_ = Panel(this, "Panel_DrivingTime", TCalcCom::kDrivingTimeHeight);
  hours_ = NamedEdit(timePanel_, "Edit_Hour");
  minutes_ = NamedEdit(timePanel_, "Edit_Minutes");
  // Hours and minutes share one row and one caption, so both ranges carry the same name and differ
  // only in their upper bound.
  InstallFigureRule(*hours_,
                    {TValueRange{"Minutes (one-way):", 0, TCalcCom::kMaxDrivingHours, true, true},
                     &prompts, true});
  InstallFigureRule(*minutes_,
                    {TValueRange{"Minutes (one-way):", 0, TCalcCom::kMaxDrivingMinutes, true, true},
                     &prompts, true});
  timeTotal_ = NamedLabel(timePanel_, "Label_MyTime", {});
  auto* timeRow = new QHBoxLayout(timePanel_);
  timeRow->addWidget(captions_[1]);
  timeRow->addWidget(hours_);
  timeRow->addWidget(new QLabel("h", timePanel_));
  timeRow->addWidget(minutes_);
  timeRow->addWidget(new QLabel("min", timePanel_));
  timeRow->addWidget(timeTotal_, 1);
  content->addWidget(timePanel_);

  titlePanel_ = Panel(this, "Panel_CommTitle", TCalcCom::kTitleHeight);
  (new QHBoxLayout(titlePanel_))->addWidget(captions_[2]);
  content->addWidget(titlePanel_);

  // The second unit takes the caption slot after the first: i = 0 uses captions 3 and 5, i = 1
  // uses 4 and 6. Object names count from 1.
  for (int i = 0; i < 2; ++i) {
    const std::string n = std::to_string(i + 1);
    unitPanel_[i] = Panel(this, i == 0 ? "Panel_Unit1" : "Panel_Unit2", TCalcCom::kUnitHeight);
    unitName_[i] = NamedLabel(unitPanel_[i], i == 0 ? "Label_Typ1" : "Label_Typ2", {});
    units_[i] = NamedEdit(unitPanel_[i], i == 0 ? "Edit_NoU1" : "Edit_NoU2");
    InstallFigureRule(
        *units_[i],
        {TValueRange{"number of units:", 0, TCalcCom::kMaxUnits, true, true}, &prompts, true});
    instruction_[i] = new QCheckBox(unitPanel_[i]);
    instruction_[i]->setObjectName(i == 0 ? "CB_INS_Type1" : "CB_INS_Type2");
    auto* grid = new QGridLayout(unitPanel_[i]);
    grid->addWidget(unitName_[i], 0, 0, 1, 3);
    grid->addWidget(captions_[3 + i], 1, 0);
    grid->addWidget(units_[i], 1, 1);
    grid->addWidget(NamedLabel(unitPanel_[i], i == 0 ? "Label_Pcs1" : "Label_Pcs2", {}), 1, 2);
    // A widget of its own around caption and box lets LoadAIBN hide the instruction row with a
    // single call.
    insRow_[i] = new QWidget(unitPanel_[i]);
    auto* insLayout = new QHBoxLayout(insRow_[i]);
    insLayout->setContentsMargins(0, 0, 0, 0);
    insLayout->addWidget(captions_[5 + i]);
    insLayout->addWidget(instruction_[i]);
    insLayout->addStretch();
    grid->addWidget(insRow_[i], 2, 0, 1, 3);
    content->addWidget(unitPanel_[i]);
  }

  price_ = NamedEdit(this, "Edit_Price");
  price_->setReadOnly(true);
  price_->setAlignment(Qt::AlignRight);
  auto* priceRow = new QHBoxLayout;
  priceRow->addWidget(captions_[7]);
  priceRow->addWidget(price_);
  priceRow->addWidget(new QLabel("€", this));
  content->addLayout(priceRow);
  content->addStretch();

  auto* links = new QVBoxLayout;
  for (int i = 0; i < 2; ++i) {
    link_[i] = new QToolButton(this);
    link_[i]->setObjectName(i == 0 ? "Image_Link1" : "Image_Link2");
    link_[i]->setIcon(style()->standardIcon(QStyle::SP_DirLinkIcon));
    link_[i]->setIconSize(QSize(48, 48));
    linkName_[i] = NamedLabel(this, i == 0 ? "Label_Name_Link1" : "Label_Name_Link2", {});
    links->addWidget(link_[i], 0, Qt::AlignHCenter);
    links->addWidget(linkName_[i], 0, Qt::AlignHCenter);
    // The model counts links from 1, so the first button (i = 0) opens link 1. The index is
    // captured by value because the loop variable is gone when the click comes.
    connect(link_[i], &QToolButton::clicked, this, [this, i] { model_.OpenLink(i + 1); });
  }
  links->addStretch();

  ok_ = NamedButton(this, "GB_OK", "Bear the expenses");
  cancel_ = NamedButton(this, "GB_Cancel", "Cancel");
  auto* buttons = ButtonRow(cancel_, ok_);
  auto* body = new QHBoxLayout;
  body->addLayout(content, 1);
  body->addLayout(links);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addLayout(buttons);

  // textChanged also fires when code sets a text, so such a value is priced too; clicked on the
  // boxes does not fire on setChecked.
  for (QLineEdit* edit : {route_, hours_, minutes_, units_[0], units_[1]})
    connect(edit, &QLineEdit::textChanged, this, &TFormCalcCom::Recalculate);
  for (QCheckBox* box : instruction_)
    connect(box, &QCheckBox::clicked, this, &TFormCalcCom::Recalculate);
  connect(ok_, &QPushButton::clicked, this, [this] {
    // The figures are checked first, then the model's own condition. If either fails, the dialog
    // stays open with its input.
    if (CheckFigures(*this) && model_.OkEnabled()) done(prOK);
  });
  connect(cancel_, &QPushButton::clicked, this, [this] { done(prCancel); });
  MarkGivingUpTyping(*cancel_);
  Translate();
  // Takes the normal path with an empty list, so that visibility, window size and button state
  // follow the model before a caller passes a real record.
  LoadAIBN({}, {}, {});
}

// Covers the fixed captions only. Unit names and link captions belong to the loaded record and are
// set in LoadAIBN.
void TFormCalcCom::Translate() {
  setWindowTitle(Tr("Calculation of Commissioning"));
  captions_[0]->setText(Tr("Kilometers (one-way):"));
  captions_[1]->setText(Tr("Minutes (one-way):"));
  captions_[2]->setText(Tr("Commissioning:"));
  captions_[3]->setText(Tr("number of units:"));
  captions_[4]->setText(Tr("number of units:"));
  captions_[5]->setText(Tr("incl. instruction:"));
  captions_[6]->setText(Tr("incl. instruction:"));
  captions_[7]->setText(Tr("Travel expenses:"));
  // These two labels have no member, so they are found by object name; renaming them in the
  // constructor would leave them without text.
  for (QLabel* pieces : findChildren<QLabel*>(QRegularExpression("^Label_Pcs[12]$")))
    pieces->setText(Tr("pcs."));
  route_->setPlaceholderText(Tr("z.B.: 300"));
  hours_->setPlaceholderText(Tr("z.B.: 2"));
  minutes_->setPlaceholderText(Tr("z.B.: 30"));
  units_[0]->setPlaceholderText(Tr("z.B.: 1"));
  units_[1]->setPlaceholderText(Tr("z.B.: 1"));
  ok_->setText(Tr("Bear the expenses"));
  cancel_->setText(Tr("Cancel"));
}

// The model loads first, since layout and names are read from it afterwards. The edits are not
// cleared: the closing Recalculate prices what is already typed against the new record.
void TFormCalcCom::LoadAIBN(const std::vector<TAIBNData>& List, const std::string& ID,
                            const std::string& Serie) {
  model_.LoadAIBN(List, ID, Serie);
  const TCalcComLayout& l = model_.Layout();
  routePanel_->setVisible(l.Route);
  timePanel_->setVisible(l.DrivingTime);
  titlePanel_->setVisible(l.Title);
  const bool unit[2] = {l.Unit1, l.Unit2};
  const bool ins[2] = {l.Ins1, l.Ins2};
  const std::string names[2] = {model_.AIBNData().Name_Typ1, model_.AIBNData().Name_Typ2};
  for (int i = 0; i < 2; ++i) {
    unitPanel_[i]->setVisible(unit[i]);
    insRow_[i]->setVisible(ins[i]);
    // The height is set anew on each load because a previous record may have shown or hidden the
    // instruction row.
    unitPanel_[i]->setFixedHeight(ins[i] ? TCalcCom::kUnitWithInstructionHeight
                                         : TCalcCom::kUnitHeight);
    unitName_[i]->setText(Tr(names[i]));
  }
  link_[0]->setVisible(l.Link1);
  linkName_[0]->setVisible(l.Link1);
  // the catalogue's captions of the service links, like its unit names, translated
  linkName_[0]->setText(Tr(l.LinkCaption1));
  link_[1]->setVisible(l.Link2);
  linkName_[1]->setVisible(l.Link2);
  linkName_[1]->setText(Tr(l.LinkCaption2));
  setFixedSize(l.Width, l.Height);
  Recalculate();
}

void TFormCalcCom::Recalculate() {
  // Without a record there is nothing to price, so the input does not reach the model.
  if (!model_.Loaded()) {
    price_->clear();
    ok_->setEnabled(false);
    return;
  }
  TCalcComInput input;
  input.Route = Ss(route_->text());
  input.Hours = Ss(hours_->text());
  input.Minutes = Ss(minutes_->text());
  input.Units1 = Ss(units_[0]->text());
  input.Units2 = Ss(units_[1]->text());
  input.Ins1 = instruction_[0]->isChecked();
  input.Ins2 = instruction_[1]->isChecked();
  model_.Update(input);
  // A value out of range leaves no totals; its message takes the route total's place.
  routeTotal_->setText(Qs(model_.InputError().empty() ? model_.RouteTotal() : model_.InputError()));
  timeTotal_->setText(Qs(model_.TimeTotal()));
  price_->setText(Qs(model_.PriceText()));
  ok_->setEnabled(model_.OkEnabled());
}

}  // namespace zephra::ui
