/*
 * Finds housings that fit an accessory's width and height and are long enough for the fan and its
 * doors, and records the choice in the special info. SetArticle comes first, since it supplies the
 * dimensions and door flags that LoadAirbox searches with. The selection is an index into the
 * loaded list, or -1, and the getters and SpecialInfo read through it. Changing a door flag or the
 * fan length later does not refresh the list; LoadAirbox must run again.
 */
#include "calc/model/calc_ahu.h"

#include "base/db/reconnecting_query.h"
#include "base/text/delimited_text.h"
#include "base/text/numbers.h"

namespace zephra {

namespace {

constexpr double kMmPerInch = 25.4;

}  // namespace

TCalcAHU::TCalcAHU(TQmADOCom* ADOCom)
    : MyList_(std::make_unique<TAccessorieList>(ADOCom)), myAcc_(std::make_unique<TAccessorie>()) {}

TCalcAHU::~TCalcAHU() = default;

// Overwrites both door flags from the accessory's entries, so flags set by hand must be set after
// this call.
void TCalcAHU::SetArticle(const TAccessorie& Acc) {
  myAcc_->Assign(Acc);
  PressureSide = HasNameEntry(myAcc_->SpecialInfo, "PRESSDOOR");
  SuctionSide = HasNameEntry(myAcc_->SpecialInfo, "SUCTDOOR");
}

// A 500 mm fan with one door needs 1000 mm, with both doors 1500 mm.
double TCalcAHU::RequiredLength() const {
  double length = FanLength;
  if (SuctionSide) length += FanLength;
  if (PressureSide) length += FanLength;
  return length;
}

void TCalcAHU::LoadAirbox() {
  // List and selection are reset before the query, so without a query, or if opening it raises, no
  // earlier housing stays selected.
  MyList_->ClearData();
  selected_ = -1;
  if (!MyQuery) return;
  // Housings only: other accessories of the same size (silencers, ...) are no airbox.
  MyQuery->Close();
  // The order by Tiefe matters beyond display: it makes row 0, the preselected one, the shortest
  // housing that fits.
  MyQuery->SetSQL(
      "SELECT ZubDoku.*, Artikel.* FROM Artikel INNER JOIN ZubDoku ON Artikel.Artikelnummer = "
      "ZubDoku.ArtNo WHERE Breite=:Breite AND Hoehe=:Hoehe AND Tiefe>=:Tiefe AND "
      "ZubDoku.AccType LIKE 'CASE%' ORDER BY Tiefe");
  MyQuery->SetParam("Breite", myAcc_->Width);
  MyQuery->SetParam("Hoehe", myAcc_->Height);
  MyQuery->SetParam("Tiefe", RequiredLength());
  MyQuery->Open();
  for (MyQuery->First(); !MyQuery->Eof(); MyQuery->Next()) {
    TAccessorie& item = MyList_->AddItem();
    item.ArtNo = MyQuery->AsString("ArtNo");
    item.Width = MyQuery->AsDouble("Breite");
    item.Height = MyQuery->AsDouble("Hoehe");
    item.Depth = MyQuery->AsDouble("Tiefe");
  }
  MyQuery->Close();
  if (Count() == 0) return;
  selected_ = 0;
  const double chosen = ParseFloatDef(ValueOfName(myAcc_->SpecialInfo, "SELLENGTH"), 0);
  if (chosen <= 0) return;
  for (int i = 0; i < Count(); ++i) {
    // Only an exactly equal depth restores the earlier choice; if that housing is no longer
    // listed, the shortest stays selected.
    if (MyList_->GetItem(i)->Depth == chosen) {
      selected_ = i;
      break;
    }
  }
}

std::string TCalcAHU::Caption(int Index) const {
  const double depth = MyList_->GetItem(Index)->Depth;
  if (myUnitSystem == 1) return FormatDecimals(Digits, 0, false, depth / kMmPerInch) + " inch";
  return FormatDecimals(Digits, 0, false, depth) + " mm";
}

void TCalcAHU::Select(int Index) { selected_ = (Index >= 0 && Index < Count()) ? Index : -1; }

const TAccessorie* TCalcAHU::SelectedItem() const {
  return selected_ >= 0 ? MyList_->GetItem(selected_) : nullptr;
}

std::string TCalcAHU::AirboxArtNo() const {
  const TAccessorie* item = SelectedItem();
  return item ? item->ArtNo : std::string();
}
double TCalcAHU::AirboxWidth() const { return SelectedItem() ? SelectedItem()->Width : 0; }
double TCalcAHU::AirboxHeight() const { return SelectedItem() ? SelectedItem()->Height : 0; }
double TCalcAHU::AirBoxLenght() const { return SelectedItem() ? SelectedItem()->Depth : 0; }

// Works on a copy, so the accessory itself stays unchanged. Without a selection, a SELLENGTH
// already present is kept.
std::string TCalcAHU::SpecialInfo() const {
  std::vector<std::string> info = myAcc_->SpecialInfo;
  SetValueOfName(info, "CALCULATED", "1");
  // An unwanted door's entry is removed rather than set to 0, because SetArticle goes by whether
  // the entry exists. An existing entry keeps its value.
  const auto door = [&](const char* key, bool wanted) {
    if (!wanted)
      RemoveName(info, key);
    else if (!HasNameEntry(info, key))
      info.push_back(std::string(key) + "=1");
  };
  door("PRESSDOOR", PressureSide);
  door("SUCTDOOR", SuctionSide);
  if (const TAccessorie* item = SelectedItem())
    SetValueOfName(info, "SELLENGTH", FloatToStr(item->Depth));
  return DelimitedText(info);
}

}  // namespace zephra
