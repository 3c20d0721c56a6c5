/*
 * Runs the air-curtain page: the user picks the mounting, types the door sizes, chooses four
 * options from a picker and searches. The inputs are gathered in options_, which the tiles and
 * edits write and the search reads. A change of mounting or options is also reported to the result
 * list. Search checks the inputs, runs the query, and fills the list, from which HandOver turns
 * the selected rows into records for the SelProduct callback. The queries, text connections and
 * discount are supplied from outside through setters.
 */
#include "search/ui/air_curtain_form.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/prompts.h"
#include "base/text/numbers.h"
#include "base/ui/drawing.h"
#include "base/ui/figure_edit.h"
#include "base/ui/language_files.h"
#include "base/ui/list_keys.h"
#include "base/ui/qm_edit.h"
#include "base/ui/tile.h"
#include "engine/engine_settings.h"
#include "search/ui/search_form_base.h"
#include "search/ui/search_results.h"
#include "search/ui/tls_option_form.h"

namespace zephra::ui {

namespace {

// The two parts are simply joined, so TLSPicsDir has to end with a path separator.
QString TLSPicture(const std::string& File) {
  return QString::fromStdString(Globals().TLSPicsDir + File);
}

}  // namespace

TFormEFAirCurtain::TFormEFAirCurtain(IPrompts& Prompts, QWidget* parent)
    : QWidget(parent), prompts_(Prompts) {
  setObjectName("FormEFAirCurtain");
  stepLabel_ = NewStepNumber(this, "LabelStep", "2.");
  resultLabel_ = NewStepNumber(this, "LabelResultStep", "3.");

  auto* criteria = new QVBoxLayout;
  auto* stepRow = new QHBoxLayout;
  stepRow->addWidget(stepLabel_);
  stepRow->addWidget(Captioned(new QLabel(this), "Step: Selection"), 1);
  criteria->addLayout(stepRow);

  auto* mountingRow = new QHBoxLayout;
  const char* mountingNames[] = {"Panel_Horizontal", "Panel_Vertical"};
  // The index doubles as the TTLSMounting value, so the names here and the pictures and texts in
  // SetMounting must keep the order of that type: 0 horizontal, 1 vertical.
  for (int i = 0; i < 2; ++i) {
    Tile* tile = new Tile(this);
    tile->setObjectName(mountingNames[i]);
    tile->SetPictureSize(QSize(70, 53));
    tile->setFixedSize(100, 96);
    connect(tile, &Tile::clicked, this, [this, i] { SetMounting(static_cast<TTLSMounting>(i)); });
    mountingTiles_[i] = tile;
    mountingRow->addWidget(tile);
  }
  mountingRow->addStretch();
  criteria->addLayout(mountingRow);

  measure_ = new QLabel(this);
  measure_->setObjectName("Image_Measure");
  measure_->setFixedSize(120, 70);
  heightLabel_ = new QLabel(this);
  heightLabel_->setObjectName("Label_DoorHeight");
  height_ = new QLineEdit("0", this);
  height_->setObjectName("Edit_DoorHeight");
  width_ = new QLineEdit("0", this);
  width_->setObjectName("Edit_DoorWidth");
  // whole millimetres; the height is named as its label names it for the mounting
  InstallFigureRule(*height_, {[this](const std::string& text) {
                                 // The rule is put together at each check, not once at
                                 // installation, so a refusal names the height as the current
                                 // mounting does.
                                 return TypedFigureRefusal(
                                     {HeightLabelKey(options_.Mounting), 0, 100000, true, true},
                                     text);
                               },
                               &prompts_});
  InstallFigureRule(*width_, {TValueRange{"Door width", 0, 100000, true, true}, &prompts_});
  for (QLineEdit* e : {height_, width_}) {
    e->setMaximumWidth(80);
  }
  criteria->addWidget(measure_);
  auto* sizes = new QGridLayout;
  sizes->addWidget(heightLabel_, 0, 0);
  sizes->addWidget(height_, 0, 1);
  sizes->addWidget(new QLabel("mm", this), 0, 2);
  sizes->addWidget(Captioned(new QLabel(this), "Door width"), 1, 0);
  sizes->addWidget(width_, 1, 1);
  sizes->addWidget(new QLabel("mm", this), 1, 2);
  criteria->addLayout(sizes);
  // Text that is no integer, such as an emptied edit, counts as 0, so options_ never keeps a size
  // that is no longer in the edit.
  connect(height_, &QLineEdit::textChanged, this,
          [this](const QString& text) { options_.Height = ParseIntDef(text.toStdString(), 0); });
  connect(width_, &QLineEdit::textChanged, this,
          [this](const QString& text) { options_.Width = ParseIntDef(text.toStdString(), 0); });

  auto* optionGrid = new QGridLayout;
  const char* optionNames[] = {"Panel_Type", "Panel_Motor", "Panel_Location", "Panel_Application"};
  // The index is cast to TTLSOptType, so optionNames must follow that type's order. The tiles fill
  // two columns row by row: index 2 lands in row 1, column 0.
  for (int i = 0; i < 4; ++i) {
    auto* column = new QVBoxLayout;
    column->addWidget(Captioned(new QLabel(this), OptionCaption(static_cast<TTLSOptType>(i))));
    Tile* tile = new Tile(this);
    tile->setObjectName(optionNames[i]);
    tile->SetPictureSize(QSize(70, 53));
    tile->setFixedSize(90, 96);
    connect(tile, &Tile::clicked, this, [this, i] { ChooseOption(static_cast<TTLSOptType>(i)); });
    optionTiles_[i] = tile;
    column->addWidget(tile);
    optionGrid->addLayout(column, i / 2, i % 2);
  }
  criteria->addLayout(optionGrid);
  search_ = Captioned(new QPushButton(this), "Search");
  search_->setObjectName("GB_Search");
  connect(search_, &QPushButton::clicked, this, &TFormEFAirCurtain::Search);
  criteria->addWidget(search_);
  criteria->addStretch();

  results_ = new TSearchResults(TResultList::AirCurtain, TQuickInfoRule::Never, Prompts, this);
  results_->ExportButton()->hide();
  connect(results_, &TSearchResults::SelectProduct, this, [this] {
    // SelProduct is optional; without it a selection has no effect here.
    if (SelProduct) SelProduct(HandOver());
  });
  auto* resultSide = new QVBoxLayout;
  auto* resultRow = new QHBoxLayout;
  resultRow->addWidget(resultLabel_);
  resultRow->addWidget(Captioned(new QLabel(this), "Step: Results"), 1);
  resultSide->addLayout(resultRow);
  resultSide->addWidget(results_, 1);
  auto* criteriaPanel = new QWidget(this);
  criteriaPanel->setFixedWidth(250);
  criteriaPanel->setLayout(criteria);
  criteria->setContentsMargins(0, 0, 0, 0);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(criteriaPanel);
  layout->addLayout(resultSide, 1);
  // the installation and the options chosen stand beside the door sizes typed
  results_->SetCriteria(criteriaPanel, [this] {
    // Joins the choices that are not typed into one text for comparison. The separator keeps
    // neighbouring fields apart: without it "ab" and "c" would read the same as "a" and "bc".
    return std::to_string(static_cast<int>(options_.Mounting)) + '\x1f' +
           std::to_string(static_cast<int>(options_.DataType)) + '\x1f' + options_.MotorType +
           '\x1f' + options_.Location + '\x1f' + options_.Application;
  });

  // Return in the door sizes searches, as the button does, and reaches no button of the
  // wizard
  SearchOnReturn({criteriaPanel}, [this] { Search(); });

  picker_ = std::make_unique<TTLSOptionWindow>(nullptr, optionTiles_[0]);
  // Has to come last, as it writes to the tiles, edits, labels and result list created above.
  ResetForm(false);
}

TFormEFAirCurtain::~TFormEFAirCurtain() = default;

// The form keeps plain pointers and does not own the queries, so they must stay alive as long as
// it can search. While either is null, a search runs no query and reports that nothing was found.
void TFormEFAirCurtain::SetQueries(TQmADOQuery* Search, TQmADOQuery* Temp) {
  searchQuery_ = Search;
  tempQuery_ = Temp;
}

void TFormEFAirCurtain::SetTexts(TDBConnection* ShortTexts, TDBConnection* NotiTexts) {
  results_->SetShortTexts(ShortTexts);
  notiTexts_ = NotiTexts;
  // The option window gets its texts on construction, so it is built anew. This also replaces a
  // picker set earlier through SetPicker, which therefore has to be called after this method.
  picker_ = std::make_unique<TTLSOptionWindow>(notiTexts_, optionTiles_[0]);
}

// Takes ownership of the picker; null brings back the standard option window.
void TFormEFAirCurtain::SetPicker(std::unique_ptr<ITLSOptionPicker> Picker) {
  picker_ =
      Picker ? std::move(Picker) : std::make_unique<TTLSOptionWindow>(notiTexts_, optionTiles_[0]);
}

void TFormEFAirCurtain::SetDiscount(double Value) {
  // An unchanged discount keeps the results. A new one clears them, because the listed rows were
  // searched with the old value; the inputs stay.
  if (Value == discount_) return;
  discount_ = Value;
  ResetForm(true);
}

// With OnlyResult the inputs survive. A full reset sets the edits first, because their change
// handlers write into options_, which is then replaced as a whole. The option tiles come last,
// since they are drawn from the new options_.
void TFormEFAirCurtain::ResetForm(bool OnlyResult) {
  results_->Clear();
  if (OnlyResult) return;
  height_->setText("0");
  width_->setText("0");
  options_ = TTLSOption{};
  SetMounting(TTLSMounting::tmHorizontal);
  afterReset_ = true;
  for (int i = 0; i < 4; ++i) ShowOptionTile(static_cast<TTLSOptType>(i), true);
}

void TFormEFAirCurtain::SetSearchPage() {
  results_->Clear();
  results_->SelectButton()->hide();
}

// The results step is numbered one above the selection step: 4 gives "4." and "5.".
void TFormEFAirCurtain::LabSearchPage(int MyStep) {
  stepLabel_->setText(QString::number(MyStep) + ".");
  resultLabel_->setText(QString::number(MyStep + 1) + ".");
}

void TFormEFAirCurtain::TranslateListView() {
  results_->Translate();
  // Setting the same mounting again fetches its texts in the new language. The option tiles are
  // redrawn with afterReset_, so a page without a choice keeps its look after a reset.
  SetMounting(options_.Mounting);
  for (int i = 0; i < 4; ++i) ShowOptionTile(static_cast<TTLSOptType>(i), afterReset_);
}

void TFormEFAirCurtain::SetMounting(TTLSMounting Mounting) {
  options_.Mounting = Mounting;
  const char* pictures[] = {"Btn_Horizontal.png", "Btn_Vertical.png"};
  const char* texts[] = {"Horizontal", "Vertical"};
  for (int i = 0; i < 2; ++i) {
    mountingTiles_[i]->SetPicture(TLSPicture(pictures[i]));
    mountingTiles_[i]->SetMainText(QString::fromStdString(TranslateText(texts[i])));
    // Exactly the tile of the chosen mounting is marked, so the two behave like radio buttons.
    mountingTiles_[i]->SetMarked(static_cast<int>(Mounting) == i);
  }
  const TMountingView view = MountingView(Mounting);
  LoadPngFitted(TLSPicture(view.Measure), *measure_);
  heightLabel_->setText(QString::fromStdString(view.HeightLabel));
  results_->CriteriaChanged();
}

void TFormEFAirCurtain::ShowOptionTile(TTLSOptType Kind, bool AfterReset) {
  const TOptionTile content = PageOptionTile(Kind, options_, AfterReset);
  Tile* tile = optionTiles_[static_cast<int>(Kind)];
  // "CLEAR" is a signal and not a caption: the tile then shows no text and gives its picture 70 x
  // 70 pixels instead of 70 x 53.
  const bool clear = content.Text == "CLEAR";
  tile->SetPictureSize(QSize(70, clear ? 70 : 53));
  tile->SetPicture(TLSPicture(content.Picture));
  tile->SetMainText(clear ? QString() : QString::fromStdString(content.Text));
  tile->SetMarked(content.Marked);
}

void TFormEFAirCurtain::ChooseOption(TTLSOptType Kind) {
  // The picker works on a copy, so a refused pick leaves options_ as it was.
  TTLSOption chosen = options_;
  if (!picker_->Pick(this, Kind, chosen)) return;
  const TTLSOption before = options_;
  options_ = chosen;
  const bool changed = before.DataType != chosen.DataType || before.MotorType != chosen.MotorType ||
                       before.Location != chosen.Location ||
                       before.Application != chosen.Application;
  // Confirming the same choice is no change: the tiles keep their look after a reset and the
  // result list is not notified.
  if (!changed) return;
  afterReset_ = false;
  ShowOptionTile(Kind, false);
  results_->CriteriaChanged();
}

// Both checks come before the old results are cleared, so a refused search leaves them on show.
// Afterwards the page is disabled until the query has finished.
void TFormEFAirCurtain::Search() {
  if (!CheckFigures(*this)) return;
  const std::string missing = MissingOptionsText(options_);
  if (!missing.empty()) {
    prompts_.ShowMessage(TMessageKind::mkInformation, "", missing);
    return;
  }
  setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  results_->Clear();
  results_->Searched();
  // The curtain type is set while the list is empty, before the rows of that type are appended.
  results_->Model().SetCurtainType(static_cast<int>(options_.DataType));
  results_->Translate();
  std::vector<TSearchRow> rows;
  std::string failure;
  try {
    if (searchQuery_ != nullptr && tempQuery_ != nullptr)
      rows = SearchAirCurtains(*searchQuery_, *tempQuery_, options_,
                               {GetPriceColumn(), GetCurrencySymbol(), discount_});
  } catch (const std::exception& error) {
    // The error is kept as text so that the cursor and the page are restored before any message
    // appears. rows is still empty in this case, so the list stays empty too.
    failure = error.what();
  }
  results_->Model().Append(std::move(rows));
  QApplication::restoreOverrideCursor();
  setEnabled(true);
  // The failure is tested first; otherwise a failed query, which also leaves no rows, would be
  // reported as a search without matches.
  if (!failure.empty())
    prompts_.ShowMessage(TMessageKind::mkError, "", failure);
  else if (results_->Model().Count() == 0)
    prompts_.ShowMessage(TMessageKind::mkInformation, "",
                         TranslateText("Keine passenden Produkte gefunden"));
}

// Makes one record per selected row, in the order SelectedRows gives; without a selection, Fans is
// empty.
TFanHandOver TFormEFAirCurtain::HandOver() const {
  TFanHandOver handOver{TChoiceSource::DaraVave, {}};
  for (int row : results_->SelectedRows())
    handOver.Fans.push_back(CurtainRecord(results_->Model().Row(row)));
  return handOver;
}

}  // namespace zephra::ui
