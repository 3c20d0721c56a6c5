/*
 * Collects the criteria of one search page, runs the single-fan search with them and fills the
 * result list of the base form. A filter button only rebuilds inputs_, while Search builds the
 * filter afresh from the fields and keeps a copy in searchedInputs_. "Select Product" packs the
 * selected rows together with that copy, so the records carry the operating point the rows were
 * found for, even after later clicks on the filter buttons.
 */
#include "search/ui/ef_fan_form.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/prompts.h"
#include "base/text/numbers.h"
#include "base/ui/figure_edit.h"
#include "base/ui/language_files.h"
#include "base/ui/qm_edit.h"
#include "engine/engine_settings.h"

namespace zephra::ui {

namespace {

// The NCC limit's check box, and the name of the figure typed beside it.
constexpr char kNCCCaption[] = "NCC >=";

}  // namespace

TFormEFFan::TFormEFFan(IPrompts& Prompts, QWidget* parent)
    : TSearchFormBase(TResultList::SingleFan, TQuickInfoRule::Always, true, true, Prompts, parent) {
  setObjectName("FormEFFan");
  AddStepLabels();
  AddMotorList();

  auto* gradeRow = new QHBoxLayout;
  grade_ = Captioned(new QCheckBox(this), "Eff. Grade (N) >=");
  grade_->setObjectName("CB_EffGrade");
  gradeEdit_ = new QLineEdit("65", this);
  gradeEdit_->setObjectName("Edit_EffGrade");
  gradeRow->addWidget(grade_);
  gradeRow->addWidget(gradeEdit_);
  criteria_->addLayout(gradeRow);
  nccPanel_ = new QWidget(this);
  auto* nccRow = new QHBoxLayout(nccPanel_);
  nccRow->setContentsMargins(0, 0, 0, 0);
  ncc_ = new QCheckBox(kNCCCaption, nccPanel_);
  ncc_->setObjectName("CB_NCC");
  nccEdit_ = new QLineEdit("0", nccPanel_);
  nccEdit_->setObjectName("Edit_NCC");
  nccRow->addWidget(ncc_);
  nccRow->addWidget(nccEdit_);
  nccRow->addWidget(new QLabel("%", nccPanel_));
  criteria_->addWidget(nccPanel_);
  // a refusal names the limit, not the comparison beside it
  InstallFigureRule(*gradeEdit_,
                    {TValueRange{"Eff. Grade (N)", 0, 100, true, true}, &prompts_, true});
  InstallFigureRule(*nccEdit_, {TValueRange{"NCC:", 0, 99, true, true}, &prompts_, true});
  AddSearchButton(nccEdit_);
  criteria_->addStretch();
  // Comes after the NCC panel is made, because SetSearchPage sets its visibility.
  SetSearchPage(true, true, true, false, false);
  connect(&Results(), &TSearchResults::SelectProduct, this, [this] {
    // Without a handler the choice does nothing; calling an empty std::function would throw.
    if (SelProduct) SelProduct(HandOver());
  });
}

void TFormEFFan::SetSearchPage(bool AC, bool EC, bool IEC, bool EX, bool ExApp) {
  PrepareButtons(AC, EC, IEC, EX, ExApp);
  nccPanel_->setVisible(Globals().EffRating == 2);
  FilterChanged();
}

void TFormEFFan::FilterChanged() {
  ShowMotorsForIEC();
  inputs_ = BuildPageFilter(Criteria());
}

// Adds the efficiency grade to the common criteria. The NCC limit is not part of them: Search
// reads it by itself.
TPageCriteria TFormEFFan::Criteria() const {
  TPageCriteria c = PageCriteria();
  c.GradeChecked = grade_->isChecked();
  c.Grade = gradeEdit_->text().toStdString();
  return c;
}

void TFormEFFan::Search() {
  const auto start = std::chrono::steady_clock::now();
  Results().Clear();
  inputs_ = BuildPageFilter(Criteria());
  searchedInputs_ = inputs_;
  Results().SetTarget(inputs_.Vol);
  TSingleFanSearch search{inputs_, -1};
  // A check mark left in a hidden panel sets no limit. isHidden asks for the panel's own state,
  // whereas isVisible would also be false while the form itself is not shown. A checked limit
  // whose text is no number counts as 0.
  if (!nccPanel_->isHidden() && ncc_->isChecked())
    search.MinNCC = ParseFloatDef(nccEdit_->text().toStdString(), 0);
  const bool stopped = RunSearch([&](IProgress& progress, const TSearchRowSink& sink) {
    RunSingleFanSearch(engine_, search, progress, sink);
  });
  FinishSearch(stopped, start, "Keine passenden Produkte gefunden");
}

// With no row selected the hand-over names its source but holds no fans.
TFanHandOver TFormEFFan::HandOver() const {
  TFanHandOver handOver{TChoiceSource::DaraVave, {}};
  for (int row : Results().SelectedRows())
    handOver.Fans.push_back(SingleFanRecord(Results().Model().Row(row), searchedInputs_.Filter,
                                            searchedInputs_.Vol, searchedInputs_.dp));
  return handOver;
}

}  // namespace zephra::ui
