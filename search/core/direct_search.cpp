/*
 * Runs a direct search by article number or name for fans, accessories or wiring diagrams, and
 * turns the chosen row into a result for the caller. Typing or changing the type restarts a timer;
 * when it fires, Search queries the engine and AddRow copies the hits into rows that this class
 * owns. Sorting, quick info, selection and CSV export then work on those rows by index, without
 * asking the engine again. The column table, the cell texts and the sort numbers all depend on the
 * current search type, so a change of type empties the list. A choice is left in the
 * chosen-product members, with mResult telling how the form ended.
 */
#include "search/core/direct_search.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "base/db/connection_owner.h"
#include "base/globals.h"
#include "base/i18n/catalogue_title.h"
#include "base/i18n/translations.h"
#include "base/io/file_routines.h"
#include "base/text/delimited_text.h"
#include "base/text/numbers.h"
#include "base/text/text_encoding.h"
#include "base/text/text_routines.h"
#include "engine/fan_list.h"
#include "engine/motor_list.h"
#include "engine/zephra.h"

namespace zephra {

namespace {

// Columns by type: caption, width, sort tag.
const std::vector<TDirectColumn> kFanColumns = {{"Bezeichnung", 200, 0},
                                                {"Art.-Nr.", 113, 0},
                                                {"Baureihe", 80, 0},
                                                {"Frequenz", 65, 0},
                                                {"Spannung", 80, 0},
                                                {"Motor", 50, 0},
                                                {"Phase", 50, 1},
                                                {"Motor Nennleistung", 105, 2},
                                                {"Motor Baugr\u00f6\u00dfe", 90, 0},
                                                {"Preis", 80, 4}};
// The entries must stand in the same order as the texts AddRow builds for accessories, since
// captions, cells and sort numbers are matched by index alone. The sort tag picks the comparison:
// 1 whole number, 2 decimal number, 4 price, 0 text.
const std::vector<TDirectColumn> kAccColumns = {{"Artikel", 300, 0}, {"Art.-Nr.", 100, 0},
                                                {"Breite", 65, 2},   {"H\u00f6he", 65, 2},
                                                {"Tiefe", 50, 2},    {"Preis", 90, 4}};
const std::vector<TDirectColumn> kWDColumns = {
    {"Schaltbild-Nr.", 200, 0}, {"Bezeichnung", 200, 0}, {"Motortyp", 100, 0}};

// Sizes up to and including 1 leave the cell empty: 0 and 1 show nothing, 1.5 shows as a number.
std::string SizeText(double value) { return value > 1 ? FloatToStr(value) : std::string(); }

// The catalogue stores a motor's rated power as a number in the power unit of the fan's
// motor series (kW, or HP for a series listed in HP); the list shows it in the user's
// number format with that unit, and any other text as it stands.
std::string RatedPowerText(const std::string& stored, const TZephra& engine, int motorID) {
  double power = 0;
  const auto [end, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), power);
  // The whole text must be a number with a decimal point: "0.75" is formatted and gets a unit,
  // while "0,75" stops at the comma and "1.5 kW" at the space, so both come back unchanged. An
  // empty text fails the parse and stays empty.
  if (ec != std::errc() || end != stored.data() + stored.size()) return stored;
  const TMotorItem* motor = engine.ListOfMotors != nullptr && motorID > 0
                                ? engine.ListOfMotors->FindByID(motorID)
                                : nullptr;
  // Without a motor list, a positive motor ID or a match, the unit falls back to kW.
  const bool hp = motor != nullptr && motor->PowerUnit == puHP;
  return FloatToStr(power) + (hp ? " HP" : " kW");
}

// "Bezeichnung" / "Art.-Nr." or, for wiring diagrams, "Motortyp" / "Schaltbild-Nr.".
std::string InputWord(int type, int input) {
  if (type == stWiringDiagrams) return input == diName ? "Motortyp" : "Schaltbild-Nr.";
  return input == diName ? "Bezeichnung" : "Art.-Nr.";
}

std::string WithPicsDir(const std::string& picture) {
  return picture.empty() ? picture : Globals().AccPicsDir + picture;
}

int Compare(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

// The engine, prompts and timer are held by reference, not owned, so they must outlive this
// object.
TDirectSearchCore::TDirectSearchCore(TZephra& engine, IPrompts& prompts, IDebounceTimer& timer)
    : engine_(engine), prompts_(prompts), timer_(timer) {}

TDirectSearchCore::~TDirectSearchCore() = default;

void TDirectSearchCore::SetMode(TDirectMode mode) {
  // Setting the mode already in force keeps the rows and the search type; only a real change
  // resets the form.
  if (mode == mode_) return;
  mode_ = mode;
  ResetForm();
}

// The typed texts survive a reset. If one is present, SearchTypeClick starts the timer and the
// search runs again for the new mode.
void TDirectSearchCore::ResetForm() {
  ClearList();
  SearchTypeClick(mode_ == TDirectMode::dimAll ? stFans : stAccessories);
}

// Clears the previous outcome, so that an earlier selection is not taken for one made in this
// showing.
void TDirectSearchCore::Show() { mResult = drClosed; }

// Frees the copied hits, so pointers obtained from HitAt are dead afterwards. The sort state goes
// too, which makes the first click on a column of the next list sort ascending.
void TDirectSearchCore::ClearList() {
  rows_.clear();
  listLoaded_ = false;
  labelQuery_.clear();
  lastSorted_ = columnToSort_ = -1;
  sortDir_ = 0;
}

void TDirectSearchCore::SearchTypeClick(int type) {
  BreakSearch = true;
  // The accessory mode overrides whatever type the caller passes.
  searchTyp_ = mode_ == TDirectMode::dimAcc ? stAccessories : type;
  ClearList();
  StartTimerForInputs();
}

// Does not choose the field to search: that stays the one which last received non-empty text, kept
// in dst4_.
void TDirectSearchCore::StartTimerForInputs() {
  if (artNr_.empty() && name_.empty()) return;
  timer_.Stop();
  timer_.Start(Interval);
}

// Each change restarts the delay, so a quickly typed number leads to one search after the last
// key. Emptying the field only cancels the pending search; the rows already listed stay.
void TDirectSearchCore::EditArtNrChange(const std::string& text) {
  timer_.Stop();
  BreakSearch = true;
  artNr_ = text;
  if (text.empty()) return;
  dst4_ = diArtNr;
  timer_.Start(Interval);
}

void TDirectSearchCore::EditNameChange(const std::string& text) {
  timer_.Stop();
  BreakSearch = true;
  name_ = text;
  if (text.empty()) return;
  dst4_ = diName;
  timer_.Start(Interval);
}

void TDirectSearchCore::TimerFired() {
  // Stopped first so that one start gives one search, even if the timer would repeat.
  timer_.Stop();
  try {
    Search();
  } catch (const std::exception& e) {
    // A search can fail after some rows were added; emptying the list avoids showing a partial
    // result beside the message.
    ClearList();
    prompts_.ShowMessage(TMessageKind::mkError, "", e.what());
  }
}

// Leaves its hits in the engine's DFResults, which Search reads straight afterwards. Any type
// other than fans and accessories is searched as wiring diagrams.
void TDirectSearchCore::RunFinder(const std::string& text) {
  const bool byName = dst4_ == diName;
  switch (searchTyp_) {
    case stFans:
      if (byName)
        engine_.FindFansByName(text, Globals().ProdContainment);
      else
        engine_.FindFansByArtNo(text, Globals().ProdContainment);
      break;
    case stAccessories:
      if (byName)
        engine_.FindAccByName(text, GetLangColumn(Globals().ProgramLanguage));
      else
        engine_.FindAccByArtNo(text);
      break;
    default:
      if (byName)
        engine_.FindWDByMot(text);
      else
        engine_.FindWDByNo(text);
      break;
  }
}

void TDirectSearchCore::Search() {
  ClearList();
  BreakSearch = false;
  if (dst4_ != diName && dst4_ != diArtNr) return;
  const std::string& text = dst4_ == diName ? name_ : artNr_;
  // The currency may have changed since the engine was made: prices of the current one.
  if (const TCurrency* currency = EngineGlobals().CurrentCurrency)
    engine_.SetCurrencyID(currency->ID);
  // The connection stays open between searches while the form lives.
  if (!engine_.MyADOCom().Connected() && !engine_.StartZephraConn())
    throw std::runtime_error(TranslateText("Datenbank konnte nicht ge\u00f6ffnet werden"));
  RunFinder(text);
  const TDFResults& hits = *engine_.DFResults;
  labelQuery_ = std::to_string(hits.Count()) + " " + TranslateText("f\u00fcr") + " " +
                TranslateText(InputWord(searchTyp_, dst4_)) + ": " + text;
  rows_.reserve(hits.Count());
  // Archived hits become rows only while the global archive switch is on, so row indexes need not
  // match indexes in the engine's results.
  for (const auto& hit : hits)
    if (!hit->Archiviert || Globals().Show_Archiv) AddRow(*hit);
  // Set last, so an exception anywhere above leaves the list marked as not loaded. A search
  // without hits still counts as loaded.
  listLoaded_ = true;
}

void TDirectSearchCore::AddRow(const TDFResult& hit) {
  TDirectRow row;
  // The row owns a copy because the engine's results are its own and are filled anew by later
  // searches.
  row.Hit = std::make_unique<TDFResult>();
  TDFResult& copy = *row.Hit;
  copy.Assign(hit);
  const std::string price = PriceOrOnRequest(engine_.GCS(), copy.Preis);
  // Written as a negation so that zero and negative prices both count as on request. SortRows uses
  // this flag to group such rows.
  row.OnRequest = !(copy.Preis > 0);
  if (searchTyp_ == stFans) {
    row.Texts = {CatalogueTitle(copy.Bezeichnung, copy.LangID),
                 copy.ArtNr,
                 copy.FanSeries,
                 copy.Frequency,
                 copy.Spg_Variante,
                 copy.MotorType,
                 copy.Phase,
                 RatedPowerText(copy.MotNennleistung, engine_, copy.MotorID),
                 copy.MotBaugroesse,
                 price};
  } else if (searchTyp_ == stAccessories) {
    // The full path is stored here for accessories and diagrams. Fans keep the bare name, because
    // QuickInfo puts a different folder in front of it.
    copy.CatPic = WithPicsDir(copy.CatPic);
    row.Texts = {TranslateText(copy.LangID), copy.ArtNr,           SizeText(copy.Breite),
                 SizeText(copy.Hoehe),       SizeText(copy.Tiefe), price};
  } else {
    copy.CatPic = WithPicsDir(copy.CatPic);
    row.Texts = {copy.ArtNr, TranslateText(copy.LangID), copy.AccType};
  }
  const std::vector<TDirectColumn> columns = Columns();
  // One number per column, zero where the column sorts as text, so that SortRows can index Numbers
  // and Texts with the same column.
  row.Numbers.resize(columns.size());
  for (std::size_t c = 0; c < columns.size() && c < row.Texts.size(); ++c) {
    if (columns[c].SortTag == 1) row.Numbers[c] = ParseIntDef(row.Texts[c], 0);
    if (columns[c].SortTag == 2) row.Numbers[c] = ParseFloatDef(row.Texts[c], 0);
    // Taken from the hit, not from the cell, whose text may hold wording instead of a price.
    if (columns[c].SortTag == 4) row.Numbers[c] = copy.Preis;
  }
  rows_.push_back(std::move(row));
}

// Follows the current search type. It fits the stored rows because SearchTypeClick empties the
// list whenever it sets the type.
std::vector<TDirectColumn> TDirectSearchCore::Columns() const {
  if (searchTyp_ == stFans) return kFanColumns;
  if (searchTyp_ == stWiringDiagrams) return kWDColumns;
  return kAccColumns;
}

std::string TDirectSearchCore::ArtNrLabel() const {
  return TranslateText(InputWord(searchTyp_, diArtNr)) + ":";
}

std::string TDirectSearchCore::NameLabel() const {
  return TranslateText(InputWord(searchTyp_, diName)) + ":";
}

std::string TDirectSearchCore::ArtNrHint() const {
  switch (searchTyp_) {
    case stFans:
      return TranslateText("z.B.: 120100 / 1201*");
    case stAccessories:
      return TranslateText("z.B.: ACC-1 / ACC*");
    default:
      return TranslateText("z.B.: WD-100 / WD*");
  }
}

std::string TDirectSearchCore::NameHint() const {
  switch (searchTyp_) {
    case stFans:
      return TranslateText("z.B.: WAX 250 / *250");
    case stAccessories:
      return TranslateText("z.B.: Schutzgitter / *gitter");
    default:
      return TranslateText("z.B.: AC / EC / IEC");
  }
}

void TDirectSearchCore::ColumnClick(int column) {
  if (column < 0 || column >= static_cast<int>(Columns().size())) return;
  columnToSort_ = column;
  // The first click on a column gives 0, ascending; a second click on it gives 1 - 0 = 1,
  // descending; a third gives 0 again. Another column starts at 0.
  sortDir_ = column == lastSorted_ ? 1 - sortDir_ : 0;
  lastSorted_ = column;
  SortRows();
}

// Needs a valid column index, which ColumnClick checks beforehand. The sort is stable, so rows
// equal in this column keep their earlier order: sorting by series and then by price leaves equal
// prices ordered by series. Row indexes change, so a selection held by index no longer points to
// the same hits.
void TDirectSearchCore::SortRows() {
  const int c = columnToSort_;
  const int tag = Columns()[c].SortTag;
  const bool descending = sortDir_ == 1;
  std::stable_sort(rows_.begin(), rows_.end(), [&](const TDirectRow& a, const TDirectRow& b) {
    // Decided before the direction is looked at, so unpriced rows end up at the bottom in
    // descending order too.
    if (tag == 4 && a.OnRequest != b.OnRequest) return b.OnRequest;  // on request last
    int order = 0;
    if (tag == 1 || tag == 2 || tag == 4)
      order = Compare(a.Numbers[c], b.Numbers[c]);
    else
      order = UpperCaseAZ(a.Texts[c]).compare(UpperCaseAZ(b.Texts[c]));
    // Descending tests for greater instead of negating the ascending result: equal rows must give
    // false both ways, or the comparison would break the ordering std::stable_sort requires.
    return descending ? order > 0 : order < 0;
  });
}

// Returns null for an index outside the list. The pointer survives sorting, which only moves the
// owning pointers, but not ClearList or a new search.
const TDFResult* TDirectSearchCore::HitAt(int row) const {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return nullptr;
  return rows_[row].Hit.get();
}

// Describes only the first selected row. With no selection or an invalid index the default info
// comes back.
TDirectQuickInfo TDirectSearchCore::QuickInfo(const std::vector<int>& selected) const {
  TDirectQuickInfo info;
  const TDFResult* hit = selected.empty() ? nullptr : HitAt(selected.front());
  if (hit == nullptr) return info;
  info.ShortDes = hit->ShortDes;
  if (mode_ == TDirectMode::dimAcc) {
    info.Picture = hit->CatPic;
    info.FitPicture = info.SelectVisible = true;
  } else if (searchTyp_ == stFans) {
    info.SelectVisible = true;
    info.Archived = hit->Archiviert;
    // the variant's category picture, else its series', from the small-picture folder;
    // none without either
    std::string picture = hit->CatPic;
    if (picture.empty()) {
      const TListOfFans* tree = EngineGlobals().ListOfFans.get();
      const TCatListItem* serie =
          tree ? tree->FindSerie(hit->MainCat, hit->SubCat, hit->SerieID) : nullptr;
      if (serie) picture = serie->PicFile;
    }
    if (!picture.empty()) info.Picture = Globals().Pics80Dir + picture;
  } else {
    info.Picture = hit->CatPic;
    info.FitPicture = true;
    info.AddVisible = searchTyp_ == stAccessories;
  }
  if (!hit->ProduktInfo.empty()) {
    // Fan product information lives beside the fan view's; accessories keep theirs.
    const int kind =
        searchTyp_ == stFans && mode_ == TDirectMode::dimAll ? dkProductInfo : dkAccessoryInfo;
    info.Documents.push_back(
        OneButtonEntry("Produktinformationen", hit->ProduktInfo, "ftpdf", "", kind));
  }
  if (!hit->AText.empty())
    info.Documents.push_back(
        {"Ausschreibungstext", hit->AText, "ftdoc", "", dkTenderDoc, "fttxt", dkTenderTxt});
  for (const auto& file : hit->AddFiles)
    if (!file->FileName.empty() && !file->FileType.empty())
      info.Documents.push_back(
          OneButtonEntry(file->Title, file->FileName, file->FileType, file->Folder, dkAddFile));
  return info;
}

bool TDirectSearchCore::SelectProduct(const std::vector<int>& selected) {
  // Earlier choices are dropped first, so fans and an accessory from different selections cannot
  // be handed over together.
  chosenFans_.Fans.clear();
  chosenAccessory_.reset();
  const TDFResult* first = selected.empty() ? nullptr : HitAt(selected.front());
  if (first != nullptr && mode_ == TDirectMode::dimAcc) {
    chosenAccessory_ = std::make_unique<TAccessoryHandOver>();
    chosenAccessory_->Hit.Assign(*first);
  } else if (first != nullptr) {
    // Any "60" in the frequency text wins: "50/60" gives "60Hz", while "50" or an empty text gives
    // "50Hz". Only the first selected row sets the filter, even when several fans are handed over.
    SearchFilter.Freq = first->Frequency.find("60") != std::string::npos ? "60Hz" : "50Hz";
    SearchFilter.Motortype = first->MotorType;
    if (searchTyp_ == stFans)
      for (int row : selected)
        if (const TDFResult* hit = HitAt(row)) chosenFans_.Fans.push_back(DirectRecord(*hit));
  }
  mResult = drSelect;
  return true;
}

// The choice and mResult change only after the prompt is answered, so cancelling leaves both as
// they were.
bool TDirectSearchCore::AddToProject(int selected) {
  const TDFResult* hit = HitAt(selected);
  if (hit == nullptr) return false;
  // A copy before the prompt: a search while it is open replaces the rows.
  auto chosen = std::make_unique<TAccessoryHandOver>();
  chosen->Hit.Assign(*hit);
  TInputRequest request;
  request.Caption = TranslateText("Position eintragen");
  request.Prompt = TranslateText("Position") + ":";
  request.ShowLater = true;
  const TInputAnswer answer = prompts_.Input(request);
  if (answer.Result == prCancel) return false;
  // The position text replaces the copied designation. An answer that is neither OK nor cancel,
  // which ShowLater allows for, leaves it empty.
  chosen->Hit.Bezeichnung = answer.Result == prOK ? answer.Text : std::string();
  chosenAccessory_ = std::move(chosen);
  mResult = drAddToProject;
  return true;
}

void TDirectSearchCore::Close() {
  mResult = drClosed;
  BreakSearch = true;
}

// True means a product was chosen. A double click on a wiring diagram opens its first document
// from the "WD" folder and returns false, so the form is not finished by it.
bool TDirectSearchCore::DoubleClick(const std::vector<int>& selected) {
  if (selected.empty() || HitAt(selected.front()) == nullptr) return false;
  if (mode_ == TDirectMode::dimAcc || searchTyp_ == stFans) return SelectProduct(selected);
  if (searchTyp_ == stAccessories) return AddToProject(selected.front());
  for (const TDocumentEntry& entry : QuickInfo(selected).Documents) {
    if (entry.Folder == "WD") {
      DocumentReleased(entry, entry.Kind, false, selected.front());
      break;
    }
  }
  return false;
}

void TDirectSearchCore::DocumentReleased(const TDocumentEntry& entry, int kind, bool rightButton,
                                         int selected) {
  const TDFResult* hit = HitAt(selected);
  // The tender text is written from a copy: nothing else may run under it.
  std::unique_ptr<TDFResult> copy;
  if (hit != nullptr) {
    copy = std::make_unique<TDFResult>();
    copy->Assign(*hit);
  }
  // The callback refers to locals of this method, so it has to run before ReleaseDocumentButton
  // returns. It writes nothing when the row was invalid or has no tender text.
  ReleaseDocumentButton(entry, kind, rightButton, prompts_, [&](int tenderKind) {
    if (copy && !copy->AText.empty()) SaveTenderText(*copy, tenderKind);
  });
}

void TDirectSearchCore::SaveTenderText(const TDFResult& hit, int kind) {
  const TTenderTextTarget target = AskTenderTextFile(prompts_, kind == dkTenderDoc, hit.ArtNr);
  // An empty file name means no target was chosen. The document is opened only after the writer
  // reports success.
  if (target.File.empty()) return;
  if (tenderWriter_ == nullptr ||
      !tenderWriter_->WriteTenderText(hit, target.File, target.Docx, target.LineWidth))
    return;
  prompts_.OpenDocument(target.File);
}

// Writes the rows as listed, in their current sort order and with the displayed texts. An empty
// list gives a file with just the translated captions.
void TDirectSearchCore::ExportCsv() {
  TFileRequest request;
  request.Filter = "CSV - File (*.csv)|*.csv";
  request.DefaultExt = "csv";
  const std::string file = prompts_.SaveFile(request);
  if (file.empty()) return;
  std::vector<std::string> captions;
  for (const TDirectColumn& column : Columns()) captions.push_back(TranslateText(column.Caption));
  std::string text = DelimitedText(captions, ',') + "\r\n";
  for (const TDirectRow& row : rows_) text += DelimitedText(row.Texts, ',') + "\r\n";
  if (!WriteFileReplacing(file, EncodeUtf16LeWithBom(text)))
    prompts_.ShowMessage(TMessageKind::mkError, "",
                         TranslateText("Datei konnte nicht gespeichert werden") + ": " + file);
}

}  // namespace zephra
