/*
 * Searches fan grids for a rectangular opening typed in mm or inch. The opening lives in the
 * fields and in geo_: ShowOpening writes geo_ to the fields, and ReadOpening takes them back when
 * a search starts. The unit box converts the shown figures at once but leaves geo_ alone until
 * then. The setters called from outside change geo_ and the engine together and reset the result,
 * because its rows belong to the old geometry. Search checks both sides before it runs the engine
 * and sorts the rows, and HandOver joins the selected rows with geo_ and the inputs of that
 * search.
 */
#include "search/ui/ef_plenivo_form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <utility>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/prompts.h"
#include "base/text/numbers.h"
#include "base/text/range_refusal.h"
#include "base/ui/figure_edit.h"
#include "base/ui/language_files.h"
#include "base/ui/qm_edit.h"

namespace zephra::ui {

namespace {

// A fan-count edit holds three digits (the largest count has two) inside its frame and
// the edit's own text margins.
int CountEditWidth(const QLineEdit& edit) {
  // With digits 7 pixels wide, a frame of 2 and no text margins the width is 21 + 4 + 4 = 29
  // pixels.
  const int frame = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &edit);
  const QMargins text = edit.textMargins();
  return edit.fontMetrics().horizontalAdvance(QStringLiteral("000")) + 2 * frame + 2 * 2 +
         text.left() + text.right();
}

}  // namespace

TFormEFPlenivo::TFormEFPlenivo(IPrompts& Prompts, QWidget* parent)
    : TSearchFormBase(TResultList::FanGrid, TQuickInfoRule::WithShortDescription, true, false,
                      Prompts, parent) {
  setObjectName("FormEFPlenivo");
  AddStepLabels();
  AddMotorList();
  ClearFGData(geo_);
  // Set after the clear so that it stands whatever the clear leaves; ShowOpening at the end of the
  // constructor carries it to the check boxes.
  geo_.RailSystem = rasBoth;
  Captioned(useTol_, "use search tolerance:");
  auto* grid = new QGridLayout;
  width_ = new QLineEdit(this);
  width_->setObjectName("Edit_Width");
  height_ = new QLineEdit(this);
  height_->setObjectName("Edit_Height");
  // the opening in mm or inch; empty until it is typed
  InstallFigureRule(*width_, {TValueRange{"Width:", 0, kMostOpening, true}, &prompts_, true});
  InstallFigureRule(*height_, {TValueRange{"Height:", 0, kMostOpening, true}, &prompts_, true});
  unit_ = new QComboBox(this);
  unit_->setObjectName("CB_UnitOfMeasure");
  unit_->addItems({"mm", "inch"});
  velocity_ = new QLabel(this);
  velocity_->setObjectName("LabelVelocity");
  velocity_->setTextFormat(Qt::RichText);
  grid->addWidget(Captioned(new QLabel(this), "Width:"), 0, 0);
  grid->addWidget(width_, 0, 1);
  grid->addWidget(unit_, 0, 2);
  grid->addWidget(Captioned(new QLabel(this), "Height:"), 1, 0);
  grid->addWidget(height_, 1, 1);
  // the face velocity under the opening, in a line of its own as high as an edit: written
  // anew with every key typed in the airflow or the opening, it widens or narrows no
  // column and moves no control
  velocity_->setSizePolicy(QSizePolicy::Ignored, velocity_->sizePolicy().verticalPolicy());
  grid->addWidget(velocity_, 2, 1, 1, 2);
  grid->setRowMinimumHeight(2, height_->sizeHint().height());
  criteria_->addLayout(grid);

  railPanel_ = new QWidget(this);
  auto* rails = new QHBoxLayout(railPanel_);
  rails->setContentsMargins(0, 0, 0, 0);
  bottom_ = Captioned(new QCheckBox(railPanel_), "Bottom");
  bottom_->setObjectName("CB_Bottom");
  top_ = Captioned(new QCheckBox(railPanel_), "Top");
  top_->setObjectName("CB_Top");
  rails->addWidget(Captioned(new QLabel(railPanel_), "mounting with Rail on"));
  rails->addWidget(bottom_);
  rails->addWidget(top_);
  criteria_->addWidget(railPanel_);
  extVent_ = Captioned(new QCheckBox(this), "external Ventilation");
  extVent_->setObjectName("CB_ExtVentilation");
  extVent_->setChecked(true);
  extVent_->hide();
  criteria_->addWidget(extVent_);

  auto* limitRow = new QHBoxLayout;
  limit_ = Captioned(new QCheckBox(this), "Limit fancount");
  limit_->setObjectName("CB_LimitFanCount");
  minCount_ = new QLineEdit(this);
  minCount_->setObjectName("Edit_MinFanCount");
  maxCount_ = new QLineEdit(this);
  maxCount_->setObjectName("Edit_MaxFanCount");
  // the counts in a row of their own under the check box: beside its German caption the
  // edits were squeezed narrower than a two-digit count
  InstallFigureRule(*minCount_, {TValueRange{"min:", 0, 999, true, true}, &prompts_, true});
  InstallFigureRule(*maxCount_, {TValueRange{"max:", 0, 999, true, true}, &prompts_, true});
  for (QLineEdit* e : {minCount_, maxCount_}) {
    e->setFixedWidth(CountEditWidth(*e));
  }
  criteria_->addWidget(limit_);
  limitRow->addWidget(Captioned(new QLabel(this), "min:"));
  limitRow->addWidget(minCount_);
  limitRow->addSpacing(12);
  limitRow->addWidget(Captioned(new QLabel(this), "max:"));
  limitRow->addWidget(maxCount_);
  limitRow->addStretch();
  criteria_->addLayout(limitRow);
  AddSearchButton(maxCount_);
  criteria_->addStretch();

  // RailsAfterClick works out the top box, its mark and whether it can be clicked, from the
  // present state of both boxes. It is tied to clicked, which setChecked does not emit, so the
  // marks ShowOpening sets do not run it.
  const auto railsClicked = [this] {
    TRailChecks c{bottom_->isChecked(), top_->isChecked(), top_->isEnabled()};
    c = RailsAfterClick(c);
    top_->setChecked(c.Top);
    top_->setEnabled(c.TopEnabled);
  };
  connect(bottom_, &QCheckBox::clicked, this, railsClicked);
  connect(extVent_, &QCheckBox::clicked, this, railsClicked);
  for (QLineEdit* e : {airflow_, width_, height_})
    connect(e, &QLineEdit::textChanged, this, [this] { UpdateVelocity(); });
  // This signal also comes when the program sets the index, the activated signal below only when
  // the user chooses. A unit set by the program therefore converts no figures unless ShowOpeningIn
  // is called as well, as SetGeoSystem does.
  connect(unit_, &QComboBox::currentIndexChanged, this, [this] { UpdateVelocity(); });
  // the typed opening keeps its size: its figures are shown in the unit chosen
  connect(unit_, &QComboBox::activated, this, &TFormEFPlenivo::ShowOpeningIn);
  connect(&Results(), &TSearchResults::SelectProduct, this, [this] {
    if (SelProduct) SelProduct(HandOver());
  });
  // the list fits the opening of its size, in either unit
  Results().SetMeaning({width_, height_, unit_}, [this] {
    // The space keeps the sides apart: 12 by 3 and 1 by 23 would both read "123" without it.
    return TListCriteria::FigureText(OpeningInMm(*width_, widthFigure_)) + ' ' +
           TListCriteria::FigureText(OpeningInMm(*height_, heightFigure_));
  });
  SetSearchPage(true, true, true, false, false, true, false);
  ShowOpening();
}

void TFormEFPlenivo::SetSearchPage(bool AC, bool EC, bool IEC, bool EX, bool ExApp, bool ShowRails,
                                   bool ShowExtVent) {
  PrepareButtons(AC, EC, IEC, EX, ExApp);
  // Stored before FilterChanged, which reads it to show or hide the ventilation box.
  showFGExt_ = ShowExtVent;
  railPanel_->setVisible(ShowRails);
  FilterChanged();
}

void TFormEFPlenivo::FilterChanged() {
  ShowMotorsForIEC();
  // External ventilation is offered only where the page allows it and the IEC button is both
  // present and pressed.
  extVent_->setVisible(showFGExt_ && !gbIEC_->isHidden() && gbIEC_->isChecked());
  inputs_ = BuildPageFilter(PageCriteria());
}

// The figures in geo_ are already in its own unit, so the box and shownUnit_ are set to that unit
// and nothing is converted. Both remembered figures are forgotten first, as they belong to the
// texts being replaced.
void TFormEFPlenivo::ShowOpening() {
  shownUnit_ = geo_.GeoSystem == gsinch ? 1 : 0;
  unit_->setCurrentIndex(shownUnit_);
  widthFigure_.Forget();
  heightFigure_.Forget();
  width_->setText(QString::fromStdString(FloatToStr(geo_.FreeWidth)));
  height_->setText(QString::fromStdString(FloatToStr(geo_.FreeHeight)));
  const TRailChecks rails = RailChecks(geo_.RailSystem);
  bottom_->setChecked(rails.Bottom);
  top_->setChecked(rails.Top);
  top_->setEnabled(rails.TopEnabled);
  extVent_->setChecked(geo_.ExtVentilation);
  // An edit reports only a text that changed, so the label is written once more here: the engine's
  // units may differ while the figures are the same.
  UpdateVelocity();
}

void TFormEFPlenivo::ShowOpeningIn(int unit) {
  // The box also reports a choice of the unit it already shows; converting then would falsify the
  // figures.
  if (unit == shownUnit_) return;
  // the figures are in the new unit as each edit tells of its text
  const int from = shownUnit_;
  shownUnit_ = unit;
  SwitchUnit({{width_, &widthFigure_}, {height_, &heightFigure_}}, from, unit);
}

// A side that is empty or no figure becomes 0. The length has no field on this page and comes from
// the engine.
void TFormEFPlenivo::ReadOpening() {
  ClearFGData(geo_);
  geo_.FreeWidth = FigureOf(*width_).value_or(0);
  geo_.FreeHeight = FigureOf(*height_).value_or(0);
  geo_.FreeLength = engine_.FreeLength();
  geo_.ExtVentilation = extVent_->isChecked();
  geo_.RailSystem = RailSystemOf(bottom_->isChecked(), top_->isChecked());
  geo_.GeoSystem = unit_->currentIndex() == 1 ? gsinch : gsmm;
}

// Gives the side in mm, so 10 typed in inch becomes ConvertOpening(10, 1, 0) = 254. A text that is
// no figure gives no value rather than 0, which keeps an empty side distinct from a typed zero.
std::optional<double> TFormEFPlenivo::OpeningInMm(const QLineEdit& Edit,
                                                  const TUnitFigure& Figure) const {
  const int unit = unit_->currentIndex() == 1 ? 1 : 0;
  const std::string text = Edit.text().toStdString();
  // a unit chosen by the program without the figures converted names them in it as shown
  const std::optional<double> value =
      unit == shownUnit_ ? Figure.Read(text, unit) : ReadTypedFigure(text);
  if (!value) return value;
  return ConvertOpening(*value, unit, 0);
}

// Reads the fields and not geo_, which lags behind the typing until the next search. Empty fields
// go in as 0.
void TFormEFPlenivo::UpdateVelocity() {
  const double v = FaceVelocity(FigureOf(*airflow_).value_or(0), FigureOf(*width_).value_or(0),
                                FigureOf(*height_).value_or(0),
                                unit_->currentIndex() == 1 ? gsinch : gsmm, engine_.UnitSystem());
  velocity_->setText(QString::fromStdString(FaceVelocityText(v, engine_.VelocityUnit())));
}

bool TFormEFPlenivo::CheckGeoData(TGeoSystem GeoSys, double FreeWidth, double FreeHeight) const {
  // The namespace is needed: the member of the same name hides the free function. The values come
  // from the caller, the texts and the unit from the fields.
  return zephra::CheckGeoData(GeoSys, FreeWidth, FreeHeight, width_->text().toStdString(),
                              height_->text().toStdString(), unit_->currentIndex());
}

// The same value again leaves the list standing. A new one goes to geo_ and the engine, and only
// the result is reset, so ShowOpening does not run.
void TFormEFPlenivo::SetFreeWidth(double Value) {
  if (geo_.FreeWidth == Value) return;
  geo_.FreeWidth = Value;
  engine_.SetFreeWidth(Value);
  ResetForm(true);
}

void TFormEFPlenivo::SetFreeHeight(double Value) {
  if (geo_.FreeHeight == Value) return;
  geo_.FreeHeight = Value;
  engine_.SetFreeHeight(Value);
  ResetForm(true);
}

void TFormEFPlenivo::SetFreeLength(double Value) {
  if (geo_.FreeLength == Value) return;
  geo_.FreeLength = Value;
  // The engine must have the length too: ReadOpening takes it from there at the next search and
  // would overwrite a value kept in geo_ alone.
  engine_.SetFreeLength(Value);
  ResetForm(true);
}

void TFormEFPlenivo::SetGeoSystem(TGeoSystem Value) {
  // Compares with geo_, not with the unit box. If the user has already switched the box,
  // ShowOpeningIn returns at once and the figures are read as they stand.
  if (geo_.GeoSystem == Value) return;
  // the opening keeps its size: the one shown (perhaps typed since the search) in the new
  // unit, as a switch of the unit box shows it
  const int unit = Value == gsinch ? 1 : 0;
  unit_->setCurrentIndex(unit);
  ShowOpeningIn(unit);
  geo_.FreeWidth = FigureOf(*width_).value_or(0);
  geo_.FreeHeight = FigureOf(*height_).value_or(0);
  // Needs the old unit, so it comes before geo_.GeoSystem is replaced; afterwards both units would
  // be equal. From inch to mm a length of 10 becomes 254.
  geo_.FreeLength = ConvertOpening(geo_.FreeLength, geo_.GeoSystem == gsinch ? 1 : 0, unit);
  engine_.SetFreeWidth(geo_.FreeWidth);
  engine_.SetFreeHeight(geo_.FreeHeight);
  engine_.SetFreeLength(geo_.FreeLength);
  geo_.GeoSystem = Value;
  engine_.SetGeoSystem(Value);
  ResetForm(true);
}

void TFormEFPlenivo::SetRailSystem(TRailSystem Value) {
  // Values outside the enumeration are ignored. The check relies on rasNone being its first value
  // and rasOnlyBottom its last.
  if (geo_.RailSystem == Value || Value < rasNone || Value > rasOnlyBottom) return;
  geo_.RailSystem = Value;
  // The engine keeps a flag for each rail: rasBoth sets both, rasNone clears both and rasOnlyTop
  // gives true and false.
  engine_.SetuseTopRail(Value == rasOnlyTop || Value == rasBoth);
  engine_.SetuseBottomRail(Value == rasOnlyBottom || Value == rasBoth);
  ResetForm(true);
}

void TFormEFPlenivo::SetExtVent(bool Value) {
  if (geo_.ExtVentilation == Value) return;
  geo_.ExtVentilation = Value;
  engine_.SetuseExtVentilation(Value);
  ResetForm(true);
}

void TFormEFPlenivo::SetForm() {
  TSearchFormBase::SetForm();
  // ShowOpening writes to the page's own controls, so it is left out while the unit box is null.
  if (unit_ != nullptr) ShowOpening();
}

void TFormEFPlenivo::ResetForm(bool OnlyResult) {
  TSearchFormBase::ResetForm(OnlyResult);
  // A reset of the result alone keeps what is typed; a full one writes geo_ over the fields.
  if (!OnlyResult) ShowOpening();
}

void TFormEFPlenivo::Search() {
  const auto start = std::chrono::steady_clock::now();
  // Cleared before the opening is checked, so a refused search leaves an empty list and not the
  // rows of an earlier opening.
  Results().Clear();
  inputs_ = BuildPageFilter(PageCriteria());
  searchedInputs_ = inputs_;
  // Must come before the search is built, which takes the opening from geo_.
  ReadOpening();
  Results().SetTarget(inputs_.Vol);
  TGridSearch search{inputs_, geo_,
                     GridCountRange(limit_->isChecked(), minCount_->text().toStdString(),
                                    maxCount_->text().toStdString())};
  // Without an opening nothing is searched: the side missing is named, never "nothing
  // found" for a search not made.
  for (const auto& [edit, range] : {std::pair{width_, kGridWidth}, {height_, kGridHeight}}) {
    // The width is checked first and the first refusal ends the search, so with both sides missing
    // only the width is named.
    const std::string refusal = TypedFigureRefusal(range, edit->text().toStdString());
    if (refusal.empty()) continue;
    prompts_.ShowMessage(TMessageKind::mkWarning, "", refusal);
    edit->setFocus(Qt::OtherFocusReason);
    // The refused text is selected so that the next key typed replaces it.
    edit->selectAll();
    return;
  }
  const bool stopped = RunSearch([&](IProgress& progress, const TSearchRowSink& sink) {
    RunGridSearch(engine_, search, progress, sink);
  });
  // Sorted once after the run, and after a stopped one as well, so a partial list has the same
  // order as a full one.
  Results().Model().Order(GridRowBefore);
  FinishSearch(stopped, start, "Keine passenden Produkte gefunden");
}

TFanHandOver TFormEFPlenivo::HandOver() const {
  TFanHandOver handOver{TChoiceSource::DaraVave, {}};
  // geo_ still describes the listed rows here: typing does not reach it, and the setters that
  // change it reset the result.
  for (int row : Results().SelectedRows())
    handOver.Fans.push_back(GridRecord(Results().Model().Row(row), searchedInputs_.Filter, geo_,
                                       searchedInputs_.Vol, searchedInputs_.dp));
  return handOver;
}

}  // namespace zephra::ui
