#include "search/ui/dod_urir_form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/prompts.h"
#include "base/text/numbers.h"
#include "base/text/range_refusal.h"
#include "base/ui/command_gate.h"
#include "base/ui/figure_edit.h"
#include "base/ui/kept_room.h"
#include "base/ui/language_files.h"
#include "base/ui/qm_edit.h"
#include "engine/engine_settings.h"

namespace zephra::ui {

namespace {

QString Tr(const char* text) { return QString::fromStdString(TranslateText(text)); }

// The hints of the design, size and motor filters. Each filter finds its text in the type
// name, so the motor hint gives motor codes the type names carry (the names of the fans with
// a standard motor carry none).
const char* const kHints[] = {"z.B.: RBN;RRMN", "z.B.: 450;500", "z.B.: EC;4D"};

// The fewest and the most fans of a group.
constexpr TValueRange kFanCountRange{"Fans:", 0, 999, true, true};

}  // namespace

// Shows its grey hint while empty; entering clears the hint, leaving empty restores it.
class THintEdit : public QLineEdit {
 public:
  THintEdit(const char* Hint, QWidget* parent) : QLineEdit(parent), hint_(Hint) { ShowHint(); }
  // The typed text; empty while the hint shows.
  std::string Value() const { return hinted_ ? std::string() : text().toStdString(); }
  void ShowHint() {
    hinted_ = true;
    setProperty(kInputValueProperty, QString());
    QPalette p = palette();
    p.setColor(QPalette::Text, palette().color(QPalette::Disabled, QPalette::WindowText));
    setPalette(p);
    setText(Tr(hint_));
  }
  bool Hinted() const { return hinted_; }

 protected:
  void focusInEvent(QFocusEvent* event) override {
    if (hinted_) {
      hinted_ = false;
      clear();
      setProperty(kInputValueProperty, QVariant());
      setPalette(QPalette());
    }
    QLineEdit::focusInEvent(event);
  }
  void focusOutEvent(QFocusEvent* event) override {
    QLineEdit::focusOutEvent(event);
    if (text().isEmpty()) ShowHint();
  }

 private:
  const char* hint_;
  bool hinted_ = true;
};

TFormDodUrir::TFormDodUrir(IPrompts& Prompts, QWidget* parent)
    : TSearchFormBase(TResultList::Expert, TQuickInfoRule::WithShortDescription, false, true,
                      Prompts, parent) {
  setObjectName("FormDodUrir");
  setWindowTitle("DodUrir");
  resize(1200, 640);
  const char* names[] = {"Edit_SF1", "Edit_SF2", "Edit_SF3"};
  // The design filter's caption has a key of its own: "Design" is the air curtains'
  // application and stays "Design" in German, the filter is "Bauart".
  const char* captions[] = {"$T_DesignFilter", "Size", "Motor"};
  auto* filters = new QGridLayout;
  for (int i = 0; i < 3; ++i) {
    filters_[i] = new THintEdit(kHints[i], this);
    filters_[i]->setObjectName(names[i]);
    QLabel* caption = Captioned(new QLabel(this), captions[i]);
    caption->setBuddy(filters_[i]);
    filters->addWidget(caption, i, 0);
    filters->addWidget(filters_[i], i, 1);
  }
  criteria_->insertLayout(0, filters);
  criteria_->insertWidget(1, Captioned(new QLabel(this), "\";\" = OR"));

  auto* countRow = new QHBoxLayout;
  minCount_ = new QLineEdit("1", this);
  minCount_->setObjectName("Edit_minFancount");
  maxCount_ = new QLineEdit("1", this);
  maxCount_->setObjectName("Edit_maxFancount");
  for (QLineEdit* e : {minCount_, maxCount_})
    InstallFigureRule(*e, {kFanCountRange, &prompts_, true});
  countInfo_ = Captioned(new QLabel(this), "max. 32 Fans");
  countInfo_->setObjectName("LabelInfo1");
  KeepRoomWhileHidden(*countInfo_);
  countInfo_->hide();
  countRow->addWidget(Captioned(new QLabel(this), "Fans:"));
  countRow->addWidget(minCount_);
  countRow->addWidget(new QLabel("-", this));
  countRow->addWidget(maxCount_);
  criteria_->addLayout(countRow);
  criteria_->addWidget(countInfo_);
  image7_ = new QLabel(this);  // its window is never made: no action
  image7_->setObjectName("Image7");
  criteria_->addWidget(image7_);
  notAvailable_ = new QLabel(this);
  criteria_->addWidget(notAvailable_);
  AddSearchButton(maxCount_);
  close_ = Captioned(new QPushButton(this), "Close");
  close_->setObjectName("SB_CloseStep2");
  criteria_->addWidget(close_);
  criteria_->addStretch();

  connect(maxCount_, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!following_) maxBeforeTyping_ = t;
    countInfo_->setVisible(CountAboveLimit(t.toStdString()));
  });
  connect(maxCount_, &QLineEdit::editingFinished, this, [this] {
    maxCount_->setText(QString::fromStdString(ClampCountText(maxCount_->text().toStdString())));
  });
  // The maximum follows a minimum typed above it only while the field would take it: a
  // text it refuses gives the maximum back as it stood before the typing.
  connect(minCount_, &QLineEdit::textEdited, this, [this](const QString& t) {
    const std::string typed = t.toStdString();
    const std::string before = maxBeforeTyping_.toStdString();
    const std::string max =
        TypedFigureRefusal(kFanCountRange, typed).empty() ? MaxCountForMin(typed, before) : before;
    following_ = true;
    if (max != maxCount_->text().toStdString()) maxCount_->setText(QString::fromStdString(max));
    following_ = false;
  });
  // the minimum taken, refused or set: its next typing starts from the maximum shown
  connect(minCount_, &QLineEdit::textChanged, this, [this] {
    if (!minCount_->isModified()) maxBeforeTyping_ = maxCount_->text();
  });
  connect(minCount_, &QLineEdit::editingFinished, this, [this] {
    minCount_->setText(QString::fromStdString(ClampCountText(minCount_->text().toStdString())));
    maxBeforeTyping_ = maxCount_->text();
  });
  // as Escape, the close gives up what was typed
  MarkGivingUpTyping(*close_);
  connect(close_, &QPushButton::clicked, this, &TFormDodUrir::Cancel);
  connect(&Results(), &TSearchResults::SelectProduct, this, [this] {
    ok_ = true;
    accept();
  });
  ResetForm(false);
  SetLanguage();
}

QLineEdit* TFormDodUrir::FanFilter(int Index) const { return filters_[Index]; }

void TFormDodUrir::ResetForm() {
  if (!listLoaded_) ResetForm(false);
  SetForm();
}

void TFormDodUrir::ResetForm(bool OnlyResult) {
  if (OnlyResult) {
    TSearchFormBase::ResetForm(true);
    return;
  }
  Results().Clear();
  airflow_->setText("0");
  pressure_->setText("0");
  useTol_->setChecked(false);
  minusTol_->setText("5");
  plusTol_->setText("15");
  minTolAllowed_ = true;
  maxMinusTol_->hide();
  for (THintEdit* e : filters_) {
    e->clear();
    e->ShowHint();
  }
  if (voltage_->count() == 0) voltage_->addItem("");
  voltage_->setCurrentIndex(-1);
  for (QPushButton* b : {gb50_, gb60_, gb1_, gb3_, gbEx_}) SetButton(b, false);
  SetButton(gbAll_, true);
  Results().SelectButton()->hide();
}

void TFormDodUrir::ResetSearch() {
  Results().Clear();
  listLoaded_ = false;
}

void TFormDodUrir::SetLanguage() {
  RetranslateCaptions(*this);
  notAvailable_->setText(Tr("Not available:") + "\n- ECPlenivo\n- " + Tr("Air curtains"));
  for (THintEdit* e : filters_)
    if (e->Hinted()) e->ShowHint();
  Results().Translate();
}

void TFormDodUrir::showEvent(QShowEvent* event) {
  ok_ = false;
  if (!listLoaded_) SetLanguage();
  TSearchFormBase::showEvent(event);
}

void TFormDodUrir::Cancel() {
  breakSearch_ = true;
  ok_ = false;
  reject();
}

void TFormDodUrir::keyPressEvent(QKeyEvent* event) {
  // Escape leaves as Close does; while a search runs the progress window takes it and
  // stops the search, the rows found so far stay
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    Cancel();
    return;
  }
  // Return in the criteria searches; elsewhere but on a button it presses none: the
  // dialog's default button would be the first one after the focus, the results' export
  // among them.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && qobject_cast<QPushButton*>(focusWidget()) == nullptr) return;
  TSearchFormBase::keyPressEvent(event);
}

TExpertCriteria TFormDodUrir::Criteria() const {
  TExpertCriteria c;
  c.Buttons = Buttons();
  c.Airflow = airflow_->text().toStdString();
  c.Pressure = pressure_->text().toStdString();
  c.Tolerance = ToleranceInput();
  c.Design = filters_[0]->Value();
  c.Size = filters_[1]->Value();
  c.Motor = filters_[2]->Value();
  c.Voltage = voltage_->currentText().toStdString();
  return c;
}

void TFormDodUrir::Search() {
  const auto start = std::chrono::steady_clock::now();
  Results().Clear();
  TExpertSearch search{
      BuildExpertFilter(Criteria()),
      ExpertCountRange(minCount_->text().toStdString(), maxCount_->text().toStdString())};
  Results().SetTarget(search.Inputs.Vol);
  TExpertResult result = erNoCandidate;
  RunSearch([&](IProgress& progress, const TSearchRowSink& sink) {
    result = RunExpertSearch(engine_, search, progress, sink);
  });
  Results().Model().ResetSortOrder();
  listLoaded_ = result != erNoCandidate;
  lastResult_ = result;
  const char* text =
      result == erNoCandidate
          ? "Keine passenden Produkte gefunden, Ventilatorfilter oder Betriebspunkt reduzieren."
          : "Keine passenden Produkte gefunden, Betriebspunkt wurde nicht erreicht.";
  FinishSearch(result == erStopped, start, text);
}

TFanHandOver TFormDodUrir::HandOver() const {
  TFanHandOver handOver{TChoiceSource::Expert, {}};
  for (int row : Results().SelectedRows())
    handOver.Fans.push_back(ExpertRecord(Results().Model().Row(row)));
  return handOver;
}

}  // namespace zephra::ui
