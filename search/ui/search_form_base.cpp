#include "search/ui/search_form_base.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <set>
#include <stdexcept>
#include <utility>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/prompts.h"
#include "base/text/numbers.h"
#include "base/ui/figure_edit.h"
#include "base/ui/kept_room.h"
#include "base/ui/language_files.h"
#include "base/ui/list_keys.h"
#include "base/ui/qm_edit.h"
#include "base/ui/search_screen.h"
#include "base/unit_systems.h"
#include "engine/engine_settings.h"

namespace zephra::ui {

namespace {

QString Tr(const char* text) { return QString::fromStdString(TranslateText(text)); }

QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setCheckable(true);
  return b;
}

// Passes the steps on, at most kShownSteps of them per search (a search of many
// candidates moves the window on every few candidates, so the window and the list
// redraw a bounded number of times), and before a step passed on appends the rows found
// so far to the list when the last batch is a quarter of a second old.
class TBatchedProgress : public IProgress {
 public:
  static constexpr int kShownSteps = 100;
  TBatchedProgress(IProgress& Window, std::function<void()> Flush)
      : window_(Window), flush_(std::move(Flush)) {}
  void SetSteps(int count) override {
    stride_ = count > kShownSteps ? (count + kShownSteps - 1) / kShownSteps : 1;
    steps_ = 0;
    window_.SetSteps((count + stride_ - 1) / stride_);
  }
  void NextStep(const std::string& info) override {
    if (steps_++ % stride_ != 0) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - flushed_ >= std::chrono::milliseconds(250)) {
      flushed_ = now;
      flush_();
    }
    window_.NextStep(info);
  }
  void SetSubProgress(int position, int maximum) override {
    window_.SetSubProgress(position, maximum);
  }
  void NextSubStep(const std::string& info) override { window_.NextSubStep(info); }
  bool Stopped() const override { return window_.Stopped(); }

 private:
  IProgress& window_;
  std::function<void()> flush_;
  std::chrono::steady_clock::time_point flushed_ = std::chrono::steady_clock::now();
  int stride_ = 1;
  int steps_ = 0;
};

}  // namespace

void TDropDownCombo::showPopup() {
  if (BeforePopup) BeforePopup();
  QComboBox::showPopup();
}

TSearchFormBase::TSearchFormBase(TResultList List, TQuickInfoRule Rule, bool WithKinds,
                                 bool WithVoltage, IPrompts& Prompts, QWidget* parent)
    : QDialog(parent),
      prompts_(Prompts),
      airflowFigure_(UnitFigure(ConvertAirflow)),
      pressureFigure_(UnitFigure(ConvertPressure)) {
  TEngineGlobals& eg = EngineGlobals();
  engine_.ListOfMotors = eg.MotorList.get();
  engine_.Currencies = eg.Currencies.get();

  results_ = new TSearchResults(List, Rule, Prompts, this);
  auto* criteriaPanel = new QWidget(this);
  criteriaPanel->setObjectName("PanelCriteria");
  criteriaPanel->setFixedWidth(300);  // the German captions of the check boxes
  criteria_ = new QVBoxLayout(criteriaPanel);
  criteria_->setContentsMargins(5, 5, 5, 5);

  auto* freqRow = new QHBoxLayout;
  gb50_ = NewButton(this, "GB_50Hz", "50 Hz");
  gb60_ = NewButton(this, "GB_60Hz", "60 Hz");
  freqRow->addWidget(gb50_);
  freqRow->addWidget(gb60_);
  criteria_->addLayout(freqRow);
  if (WithKinds) {
    auto* kindRow = new QHBoxLayout;
    gbAC_ = NewButton(this, "GB_AC", "AC");
    gbEC_ = NewButton(this, "GB_EC", "EC");
    gbIEC_ = NewButton(this, "GB_IEC", "IEC");
    for (QPushButton* b : {gbAC_, gbEC_, gbIEC_}) {
      kindRow->addWidget(b);
      SetButton(b, true);
    }
    criteria_->addLayout(kindRow);
  }
  auto* phaseRow = new QHBoxLayout;
  gbAll_ = Captioned(NewButton(this, "GB_AllPhase", {}), "All ~");
  gb1_ = NewButton(this, "GB_1Phase", "1 ~");
  gb3_ = NewButton(this, "GB_3Phase", "3 ~");
  for (QPushButton* b : {gbAll_, gb1_, gb3_}) phaseRow->addWidget(b);
  SetButton(gbAll_, true);
  criteria_->addLayout(phaseRow);
  auto* exRow = new QHBoxLayout;
  gbEx_ = NewButton(this, "GB_ExFan", "Ex");
  gbArchived_ = Captioned(NewButton(this, "GB_Archived", {}), "Archived");
  exRow->addWidget(gbEx_);
  exRow->addWidget(gbArchived_);
  criteria_->addLayout(exRow);

  if (WithVoltage) {
    voltage_ = new TDropDownCombo(this);
    voltage_->setObjectName("CB_SuchSpg");
    voltage_->BeforePopup = [this] { FillVoltages(); };
    auto* row = new QHBoxLayout;
    row->addWidget(Captioned(new QLabel(this), "Voltage"));
    row->addWidget(voltage_, 1);
    criteria_->addLayout(row);
  }

  auto* opGrid = new QGridLayout;
  airflow_ = new QLineEdit("0", this);
  airflow_->setObjectName("QmEditAirflow");
  pressure_ = new QLineEdit("0", this);
  pressure_->setObjectName("QmEditPressure");
  afUnit_ = new QLabel(this);
  afUnit_->setObjectName("Label_AF_Unit");
  pUnit_ = new QLabel(this);
  pUnit_->setObjectName("Label_P_Unit");
  // every key reaches the point
  InstallFigureRule(*airflow_, {TValueRange{"Airflow", 0, kMostAirflow, true}, &prompts_});
  InstallFigureRule(*pressure_, {TValueRange{"Pressure", 0, kMostPressure, true}, &prompts_});
  opGrid->addWidget(Captioned(new QLabel(this), "Airflow"), 0, 0);
  opGrid->addWidget(airflow_, 0, 1);
  opGrid->addWidget(afUnit_, 0, 2);
  opGrid->addWidget(Captioned(new QLabel(this), "Pressure"), 1, 0);
  opGrid->addWidget(pressure_, 1, 1);
  opGrid->addWidget(pUnit_, 1, 2);
  criteria_->addLayout(opGrid);

  auto* tolRow = new QHBoxLayout;
  useTol_ = Captioned(new QCheckBox(this), "use tolerance");
  useTol_->setObjectName("UseTolerance_CB");
  minusTol_ = new QLineEdit("5", this);
  minusTol_->setObjectName("Edit_minusTol");
  plusTol_ = new QLineEdit("15", this);
  plusTol_->setObjectName("Edit_plusTol");
  // whole percentages, read as typed: the minus one up to 100 (the note says so while a
  // larger one is typed, the search refuses it as the settings do), the plus one up to 999;
  // a refusal names the tolerance, not the check box beside it
  for (const auto& [e, label, most] : {std::tuple{minusTol_, "Tolerance minus:", 100},
                                       std::tuple{plusTol_, "Tolerance plus:", 999}}) {
    e->setFixedWidth(40);
    InstallFigureRule(*e, {TValueRange{label, 0, double(most), true, true}, &prompts_, true});
  }
  maxMinusTol_ = new QLabel("max. 100 %", this);
  maxMinusTol_->setObjectName("LabelmaxMinusTol");
  KeepRoomWhileHidden(*maxMinusTol_);
  maxMinusTol_->hide();
  tolRow->addWidget(useTol_);
  tolRow->addWidget(new QLabel("-", this));
  tolRow->addWidget(minusTol_);
  tolRow->addWidget(new QLabel("+", this));
  tolRow->addWidget(plusTol_);
  criteria_->addLayout(tolRow);
  criteria_->addWidget(maxMinusTol_);

  search_ = Captioned(new QPushButton(this), "Search");
  search_->setObjectName("GB_Search");

  auto* resultSide = new QVBoxLayout;
  resultsHeader_ = new QHBoxLayout;
  resultSide->addLayout(resultsHeader_);
  resultSide->addWidget(results_, 1);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(criteriaPanel);
  layout->addLayout(resultSide, 1);
  results_->SetCriteria(criteriaPanel);
  // Return in the criteria (after the rule of the figure typed) searches; in the airflow it
  // moves on to the pressure, whose figure the keys typed next replace
  SearchOnReturn({criteriaPanel}, [this] {
    if (window()->focusWidget() == airflow_) {
      pressure_->setFocus();
      pressure_->selectAll();
    } else if (CheckFigures(*this)) {
      Search();
    }
  });

  // Filter buttons: frequencies, kinds, Ex and archive toggle; the phases are one choice.
  for (QPushButton* b : {gb50_, gb60_, gbAC_, gbEC_, gbIEC_, gbEx_, gbArchived_}) {
    if (b == nullptr) continue;
    connect(b, &QPushButton::clicked, this, [this, b](bool down) {
      SetButton(b, down);
      FilterChanged();
    });
  }
  for (QPushButton* b : {gbAll_, gb1_, gb3_}) {
    connect(b, &QPushButton::clicked, this, [this, b] {
      for (QPushButton* other : {gbAll_, gb1_, gb3_}) SetButton(other, other == b);
      FilterChanged();
    });
  }
  connect(search_, &QPushButton::clicked, this, [this] {
    if (CheckFigures(*this)) Search();
  });
  // textChanged, not textEdited: the figure a refusal gives back takes the note away
  connect(minusTol_, &QLineEdit::textChanged, this, [this](const QString& text) {
    bool warning = maxMinusTol_->isVisible();
    if (MinusToleranceTyped(text.toStdString(), minTolAllowed_, warning))
      maxMinusTol_->setVisible(warning);
  });
  // A page of its own closes with the choice; a page inside the wizard stays as it is
  // (the wizard closes), so that the next search shows it again.
  connect(results_, &TSearchResults::SelectProduct, this, [this] {
    if (isWindow()) accept();
  });
  SetForm();
  ResetForm(false);
}

TSearchFormBase::~TSearchFormBase() {
  // The dialog hides on its way out, and a field holding the focus then ends its editing:
  // the form's handlers of such signals would run on a form already taken down, so they
  // are cut before.
  for (QObject* child : findChildren<QObject*>())
    QObject::disconnect(child, nullptr, this, nullptr);
}

void TSearchFormBase::keyPressEvent(QKeyEvent* event) {
  if (!isWindow() && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->ignore();  // on to the window that holds the form
    return;
  }
  QDialog::keyPressEvent(event);
}

void TSearchFormBase::SetButton(QPushButton* Button, bool Down) {
  if (Button == nullptr) return;
  Button->setChecked(Down);
}

void TSearchFormBase::PrepareButtons(bool AC, bool EC, bool IEC, bool EX, bool ExApp) {
  Results().Clear();
  Results().SelectButton()->hide();
  for (QPushButton* b : {gb50_, gb60_, gbAC_, gbEC_, gbIEC_, gb1_, gb3_, gbEx_, gbArchived_})
    SetButton(b, false);
  gbArchived_->show();
  gbEx_->setVisible(EX);
  SetButton(gbEx_, EX && ExApp);
  const TMotorKindButtons kinds = MotorKindButtons(AC, EC, IEC);
  if (kinds.Changed) {
    const TButtonPlace* places[] = {&kinds.AC, &kinds.EC, &kinds.IEC};
    QPushButton* buttons[] = {gbAC_, gbEC_, gbIEC_};
    for (int i = 0; i < 3; ++i) {
      buttons[i]->setVisible(places[i]->Visible);
      buttons[i]->setEnabled(places[i]->Enabled);
      SetButton(buttons[i], places[i]->Pressed);
    }
  }
  SetButton(gbAll_, true);
}

void TSearchFormBase::AddMotorList() {
  motorPanel_ = new QWidget(this);
  auto* motorRow = new QHBoxLayout(motorPanel_);
  motorRow->setContentsMargins(0, 0, 0, 0);
  motors_ = new QComboBox(motorPanel_);
  motors_->setObjectName("CB_Motor");
  motorRow->addWidget(Captioned(new QLabel(motorPanel_), "Motor"));
  motorRow->addWidget(motors_, 1);
  criteria_->addWidget(motorPanel_);
}

void TSearchFormBase::ShowMotorsForIEC() {
  const bool iec = gbIEC_ != nullptr && !gbIEC_->isHidden() && gbIEC_->isChecked();
  if (iec) FillMotors();
  motorPanel_->setVisible(iec);
}

void TSearchFormBase::FillMotors() {
  const TMotorList* list = engine_.ListOfMotors;
  // Only the motors the chosen categories' series allow (a belt-driven series its belt
  // motors), as the catalogue browser offers them.
  const TListOfFans* catalogue = EngineGlobals().ListOfFans.get();
  const std::set<int> allowed =
      catalogue != nullptr ? AllowedMotors(*catalogue, multiCategories_) : std::set<int>{};
  motorEntries_ =
      list != nullptr ? MotorListEntries(*list, Buttons(), allowed) : std::vector<TMotorEntry>{};
  motors_->clear();
  for (const TMotorEntry& e : motorEntries_)
    motors_->addItem(QString::fromStdString(e.Text), e.MotID);
  motors_->setCurrentIndex(ChooseMotor(motorEntries_, -1));
}

void TSearchFormBase::TranslateMotors() {
  if (motorPanel_ == nullptr || motorPanel_->isHidden()) return;
  const int chosen = motors_->currentIndex();
  FillMotors();
  if (chosen < motors_->count()) motors_->setCurrentIndex(chosen);
}

TPageCriteria TSearchFormBase::PageCriteria() const {
  TPageCriteria c;
  c.Buttons = Buttons();
  c.Airflow = airflow_->text().toStdString();
  c.Pressure = pressure_->text().toStdString();
  c.Tolerance = ToleranceInput();
  c.MultiCategories = multiCategories_;
  const int motor = motors_ != nullptr ? motors_->currentIndex() : -1;
  if (motorPanel_ != nullptr && !motorPanel_->isHidden() && motor >= 0 &&
      motor < static_cast<int>(motorEntries_.size()))
    c.MotorID = motorEntries_[motor].MotID;
  c.ProdContainment = Globals().ProdContainment;
  if (voltage_ != nullptr) c.Voltage = voltage_->currentText().toStdString();
  return c;
}

QPushButton* TSearchFormBase::FilterButton(const char* Name) const {
  return findChild<QPushButton*>(QString::fromLatin1(Name));
}

TFilterButtons TSearchFormBase::Buttons() const {
  TFilterButtons b;
  b.Hz50 = gb50_->isChecked();
  b.Hz60 = gb60_->isChecked();
  const auto kind = [](const QPushButton* k) {
    return k != nullptr && !k->isHidden() && k->isChecked();
  };
  b.AC = kind(gbAC_);
  b.EC = kind(gbEC_);
  b.IEC = kind(gbIEC_);
  b.Phase = gb1_->isChecked() ? 1 : gb3_->isChecked() ? 3 : 0;
  b.Ex = gbEx_->isChecked();
  b.Archived = gbArchived_->isChecked();
  return b;
}

TToleranceInput TSearchFormBase::ToleranceInput() const {
  return {useTol_->isChecked(), minusTol_->text().toStdString(), plusTol_->text().toStdString(),
          minTolAllowed_};
}

void TSearchFormBase::FillVoltages() {
  const QString kept = voltage_->currentText();
  std::vector<std::string> entries{""};
  if (voltageQuery_ != nullptr) {
    try {
      entries = LoadVoltageList(*voltageQuery_, Buttons(), gbAC_ != nullptr);
    } catch (const std::exception&) {
      // the list stays with its empty entry
    }
  }
  voltage_->clear();
  for (const std::string& e : entries) voltage_->addItem(QString::fromStdString(e));
  const int index = voltage_->findText(kept);
  voltage_->setCurrentIndex(index >= 0 ? index : 0);
}

void TSearchFormBase::SetDensity(double Value) {
  if (engine_.Density() == Value) return;
  engine_.SetDensity(Value);
  ResetForm(true);
}

void TSearchFormBase::SetUnitSystem(TUnitSystem Value) {
  const TUnitSystem before = engine_.UnitSystem();
  if (before == Value) return;
  engine_.SetUnitSystem(Value);
  // The typed point keeps its meaning: its figures are shown in the new units, converted
  // from the figures as typed.
  SwitchUnit({{airflow_, &airflowFigure_}, {pressure_, &pressureFigure_}}, before, Value);
  ResetForm(true);
}

void TSearchFormBase::SetNoiseSystem(TNoisePowerSystem Value) {
  if (engine_.NoiseSystem() == Value) return;
  engine_.SetNoiseSystem(Value);
  ResetForm(true);
}

void TSearchFormBase::SetCurrencyID(int Value) {
  if (engine_.CurrencyID() == Value) return;
  engine_.SetCurrencyID(Value);
  ResetForm(true);
}

void TSearchFormBase::SetDiscount(double Value) {
  if (engine_.Discount() == Value) return;
  engine_.SetDiscount(Value);
  ResetForm(true);
}

void TSearchFormBase::SetForm() {
  const QString af = QString::fromStdString(Globals().CurAirflowUnit);
  const QString p = QString::fromStdString(Globals().CurPressureUnit);
  afUnit_->setText(af);
  pUnit_->setText(p);
  results_->SetUnits(af, p);
  results_->Translate();
}

void TSearchFormBase::ResetForm(bool OnlyResult) {
  results_->Clear();
  if (OnlyResult) return;
  airflow_->setText("0");
  pressure_->setText("0");
  const TToleranz& tol = EngineGlobals().Tolerance;
  useTol_->setChecked(tol.used);
  minusTol_->setText(QString::fromStdString(FloatToStr(tol.minus)));
  plusTol_->setText(QString::fromStdString(FloatToStr(tol.plus)));
  minTolAllowed_ = true;
  maxMinusTol_->hide();
}

bool TSearchFormBase::RunSearch(const std::function<void(IProgress&, const TSearchRowSink&)>& Run) {
  QWidget* host = host_ != nullptr ? host_.data() : window();
  const bool hostEnabled = host->isEnabled();
  // Disabled while the search runs, the host loses the focus of its field: the field gets
  // it back with the host, so that after a message the keys go on where they were typed
  // (a Return searches again, it does not reach a button the focus fell on).
  const QPointer<QWidget> focused = host->window()->focusWidget();
  const auto enableHost = [&] {
    host->setEnabled(hostEnabled);
    if (focused != nullptr && focused->isEnabled() && focused->isVisible())
      focused->setFocus(Qt::OtherFocusReason);
  };
  host->setEnabled(false);
  results_->Searched();
  std::unique_ptr<TFormSearchScreen> screen;
  IProgress* progress = testProgress_;
  if (progress == nullptr) {
    screen = std::make_unique<TFormSearchScreen>(host);
    screen->SetEscHint(Tr("Esc = Abbrechen"));
    screen->AllowCancel();
    screen->show();
    progress = &screen->State();
  }
  std::vector<TSearchRow> pending;
  const auto flush = [&] {
    results_->Model().Append(std::move(pending));
    pending.clear();
  };
  TBatchedProgress batched(*progress, flush);
  try {
    Run(batched, [&](TSearchRow&& row) { pending.push_back(std::move(row)); });
  } catch (const std::exception& error) {
    flush();
    screen.reset();
    enableHost();
    prompts_.ShowMessage(TMessageKind::mkError, "", error.what());
    return true;
  }
  flush();
  const bool stopped = progress->Stopped();
  screen.reset();
  enableHost();
  return stopped;
}

void TSearchFormBase::AddSearchButton(QWidget* lastCriterion) {
  criteria_->addWidget(search_);
  QWidget::setTabOrder(lastCriterion, search_);
}

QLabel* NewStepNumber(QWidget* parent, const char* name, const char* text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  QFont big = label->font();
  big.setPointSize(16);
  big.setBold(true);
  label->setFont(big);
  return label;
}

void TSearchFormBase::AddStepLabels() {
  stepLabel_ = NewStepNumber(this, "LabelStep", "2.");
  resultLabel_ = NewStepNumber(this, "LabelResultStep", "3.");
  // the number and the step's name on one line, as the results' heading
  auto* stepRow = new QHBoxLayout;
  stepRow->addWidget(stepLabel_);
  stepRow->addWidget(Captioned(new QLabel(this), "Step: Selection"), 1);
  criteria_->insertLayout(0, stepRow);
  resultsHeader_->addWidget(resultLabel_);
  resultsHeader_->addWidget(Captioned(new QLabel(this), "Step: Results"), 1);
}

void TSearchFormBase::LabSearchPage(int MyStep) {
  if (stepLabel_ == nullptr) return;
  stepLabel_->setText(QString::number(MyStep) + ".");
  resultLabel_->setText(QString::number(MyStep + 1) + ".");
}

void TSearchFormBase::FinishSearch(bool Stopped, std::chrono::steady_clock::time_point Start,
                                   const std::string& NoRowsText) {
  const int rows = results_->Model().Count();
  if (rows == 0 && !Stopped) {
    prompts_.ShowMessage(TMessageKind::mkInformation, "", TranslateText(NoRowsText));
  } else {
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - Start);
    results_->ShowCount(rows, elapsed);
  }
  emit SearchDone();
}

}  // namespace zephra::ui
