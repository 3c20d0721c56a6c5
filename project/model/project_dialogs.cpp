/*
 * Keeps the state of the dialogs and decides which entries and buttons count. The sort list tracks
 * its selection by index and carries it along with each move. The accessory entry checks its
 * number texts through one function that serves both a single edit and the whole form, so the two
 * cannot disagree. The CSV boxes are kept apart from the options behind them, because a box can be
 * off while its option is remembered.
 */
#include "project/model/project_dialogs.h"

#include <algorithm>
#include <utility>

#include "base/i18n/translations.h"
#include "base/text/format_settings.h"
#include "base/text/numbers.h"
#include "base/text/range_refusal.h"
#include "base/text/text_routines.h"

namespace zephra {

// --- Sort list -------------------------------------------------------------------

std::string TSortListModel::Caption() const {
  if (!fForm4LCC) return TranslateText("Sort Project Items");
  return TranslateText(fPickGroups ? "Ventilatorgruppe wählen" : "Ventilator wählen");
}

void TSortListModel::Select(int Index) {
  // The index is checked against Rows as they are at this moment, so fill Rows before selecting.
  fSelected = Index >= 0 && Index < static_cast<int>(Rows.size()) ? Index : -1;
}

bool TSortListModel::MoveUpEnabled() const { return !fForm4LCC && fSelected > 0; }

bool TSortListModel::MoveDownEnabled() const {
  return !fForm4LCC && fSelected >= 0 && fSelected + 1 < static_cast<int>(Rows.size());
}

bool TSortListModel::ContinueEnabled() const { return !fForm4LCC || fSelected >= 0; }

void TSortListModel::Move(int Tag) {
  if (fForm4LCC || fSelected < 0) return;
  const int target = fSelected + Tag;
  if (target < 0 || target >= static_cast<int>(Rows.size())) return;
  // Caption and Data travel together, so the caller can read the new order from the Data of the
  // rows.
  std::swap(Rows[fSelected], Rows[target]);
  fSelected = target;
}

bool TSortListModel::DoubleClick() const { return fForm4LCC && fSelected >= 0; }

// --- Special accessory -------------------------------------------------------------

void TSpecialAccessorieModel::ChoosePosition(int Index) {
  fPositionIndex = Index >= 0 && Index < static_cast<int>(Positions.size()) ? Index : -1;
  // Choosing -1 leaves the discount text as it stands and makes its edit usable again.
  if (fPositionIndex >= 0) Discount = FloatToStr(Positions[fPositionIndex].Discount);
}

bool TSpecialAccessorieModel::ArtNoRed() const {
  const std::string number = UpperCaseAZ(ArtNo);
  return std::any_of(ArtNoCheckList.begin(), ArtNoCheckList.end(),
                     [&](const std::string& n) { return UpperCaseAZ(n) == number; });
}

namespace {

// The figures the number edit of that name allows.
TValueRange FieldRange(const std::string& Edit) {
  if (Edit == "Edit_Quantity") return {"Quantity:", 0, 9999, true, true};
  if (Edit == "Edit_Listprice") return {"Listprice:", 0, 1e9, true};
  // Any other name gets the discount's range, so a new number edit needs its own line above.
  return {"Discount:", 0, 100, true};
}

}  // namespace

std::pair<std::string, std::string> TSpecialAccessorieModel::FirstRefused() const {
  const struct {
    const char* Edit;
    const std::string& Text;
  } fields[] = {
      {"Edit_Quantity", Quantity}, {"Edit_Listprice", ListPrice}, {"Edit_Discount", Discount}};
  for (const auto& field : fields) {
    // empty is none; the catalogue's own price and a discount of a chosen list are not
    // the user's
    if (TrimBlanks(field.Text).empty()) continue;
    // Text refers to the member itself, so comparing addresses tells which field this is even when
    // two fields hold the same text.
    if (&field.Text == &ListPrice && ArticleReadOnly()) continue;
    if (&field.Text == &Discount && (!DiscountVisible() || !DiscountEnabled())) continue;
    std::string refusal = FieldRefusal(field.Edit, field.Text);
    if (!refusal.empty()) return {field.Edit, std::move(refusal)};
  }
  return {};
}

std::string TSpecialAccessorieModel::FieldRefusal(const std::string& Edit,
                                                  const std::string& Text) {
  if (TrimBlanks(Text).empty()) return {};
  return TypedFigureRefusal(FieldRange(Edit), Text);
}

// Both getters run the check anew, so message and edit belong together only while no text changes
// between the two calls.
std::string TSpecialAccessorieModel::Refusal() const { return FirstRefused().second; }
std::string TSpecialAccessorieModel::RefusedEdit() const { return FirstRefused().first; }

// --- CSV options -----------------------------------------------------------------

void TCSVOptionsModel::Load(const TExportOptions& Stored) {
  fOptions = Stored;
  PriceBox = Stored.Price;
  DiscountBox = Stored.Discount;
  ClientContactBox = Stored.ClientContact;
  MyContactBox = Stored.MyContact;
  ShowExplorerBox = Stored.ShowInExplorer;
  SumArticleBox = Stored.SumArt;
}

void TCSVOptionsModel::ClickPrice(bool On) {
  fOptions.Price = PriceBox = On;
  // Only the box is cleared, not the option: with Discount on, switching the price off and on
  // again brings the discount's tick back.
  DiscountBox = On && fOptions.Discount;
}

void TCSVOptionsModel::ClickDiscount(bool On) {
  fOptions.Discount = DiscountBox = On;
  // A discount is shown only with prices, so ticking it ticks the price too.
  if (On) fOptions.Price = PriceBox = true;
}

}  // namespace zephra
