// Plain settings of the engine: units, discount, currency, folders, excluded categories,
// fan-grid definitions, the current curve, sound data readers and the fixed texts.

#include <cmath>
#include <utility>
#include <vector>

#include "base/db/connection_owner.h"
#include "base/run_mode.h"
#include "engine/accessories.h"
#include "engine/currency_rate.h"
#include "engine/engine_version.h"
#include "engine/kv_curve.h"
#include "engine/kv_curves.h"
#include "engine/operating_point.h"
#include "engine/variants.h"
#include "engine/zephra.h"

namespace zephra {

// Keeps the engine's settings and answers the lookups that depend on them. Setters pass a change
// on at once, so unit factors, variant discounts, drawing paths and prices follow the stored
// value. A change of currency does the most: it needs the loaded currency list, and a database
// connection to reload prices. The curve getters find the current set anew on each call, so the
// curve type should be chosen before the index, which is limited by that set's count.
std::string EngineVersion() { return IsLibraryMode() ? "10.4.62" : "10.4.64"; }

std::string EngineVersionDate() { return IsLibraryMode() ? "11.01.2023" : "05.10.2023"; }

std::string TZephra::Version() const { return EngineVersion(); }

std::string TZephra::VersionDate() const { return EngineVersionDate(); }

void TZephra::SetVolSystem(TVolSystem Value) {
  fVolSystem = Value;
  // The factor is the m³/h in one chosen unit, so 10 l/s are 36 m³/h. Flows already stored, such
  // as that of the main operating point, are not converted here.
  fVolUFact = Value == vs_cfm ? 1.6990092 : Value == vs_lps ? 3.6 : 1.0;
}

TCurveUnits TZephra::CurveUnits() const { return {fVolUFact, fdpUFact}; }

void TZephra::SetdpSystem(TdpSystem Value) {
  fdpSystem = Value;
  // Pascal per inch of water gauge; 2 inWG are 497.68 Pa.
  fdpUFact = Value == dp_InWG ? 248.84 : 1.0;
}

// Goes through both unit setters so that each factor matches its unit. A value outside the
// enumeration changes nothing.
void TZephra::SetUnitSystem(TUnitSystem Value) {
  switch (Value) {
    case usMetric:
      fUnitSystem = Value;
      SetVolSystem(vs_m3h);
      SetdpSystem(dp_Pa);
      break;
    case usImperial:
      fUnitSystem = Value;
      SetVolSystem(vs_cfm);
      SetdpSystem(dp_InWG);
      break;
    case uslsPA:
      fUnitSystem = Value;
      SetVolSystem(vs_lps);
      SetdpSystem(dp_Pa);
      break;
  }
}

void TZephra::SetDiscount(double Value) {
  if (Value == fDiscount) return;
  // NaN needs its own test because every comparison with it is false; it counts as 100, like
  // values above 100.
  fDiscount = (Value > 100 || std::isnan(Value)) ? 100 : Value;
  fVarianten->SetDiscount(fDiscount);
}

void TZephra::SetCurrencyID(int Value) {
  // The same currency, a missing list or an unknown ID leaves currency and prices as they are.
  if (Value == fCurrency.ID || !Currencies) return;
  const TCurrency* found = Currencies->FindByID(Value);
  if (!found) return;
  // the prices the user gave (reloading the catalogue's keeps or replaces them) follow
  // from the currency before, when there was one
  const double rate = fCurrency.ID > 0 ? ConversionRate(&fCurrency, found) : 1;
  // Collected before the reload, which may overwrite these prices. The pairs hold plain pointers,
  // so the articles must stay alive until the loop below has used them.
  std::vector<std::pair<TAccessorie*, double>> ownPrices;
  for (const auto& v : *fVarianten) {
    for (TAccessorieList* list : {&v->Fans(), &v->Accessories()})
      for (const auto& a : *list)
        if (v->PricedByUser(*a) && a->Price > 0) ownPrices.emplace_back(a.get(), a->Price);
  }
  fCurrency.Assign(*found);
  // A connection that was already open belongs to the caller and stays open; only one started here
  // is stopped.
  const bool wasOpen = DBCom().Connected();
  if (StartZephraConn()) {
    fVarianten->ReloadPrices(rate);
    for (auto& [article, price] : ownPrices) {
      // Puts back the amount in the old currency, so that RepriceArticle starts from it and not
      // from the reloaded price.
      article->Price = price;
      RepriceArticle(*article, FindArticle(article->ArtNo), rate, true);
    }
    if (!wasOpen) StopZephraConn();
  }
}

void TZephra::SetExcludedCats(const std::string& Value) {
  // Drops a single leading separator: ";a;b" is kept as "a;b".
  fExcludedCats = (!Value.empty() && Value[0] == ';') ? Value.substr(1) : Value;
}

void TZephra::SetDrawingPath(const std::string& Value) {
  fDrawingPath = Value;
  fVarianten->SetDrawingPath(Value);
}

void TZephra::SetWDPath(const std::string& Value) {
  fWDPath = Value;
  fVarianten->SetWDPath(Value);
}

void TZephra::ClearCustFG() { CustPlenivos.clear(); }

void TZephra::AddCustFG(int BG, int Hori, int Vert, bool CheckMech) {
  // The first entry for a BG wins; changing it means clearing the list first. The search also
  // takes the first match, so an entry with BG -1 hides those added after it.
  for (const TCustGrid& g : CustPlenivos)
    if (g.BG == BG) return;
  CustPlenivos.push_back({BG, Hori, Vert, CheckMech});
}

TSoundData TZephra::SoundData() const { return fNoisePowerSystem == nps_NW ? fSoundNW : fSoundAW; }

// Codes are compared exactly; anything but the three names gives default octaves.
TOctaves TZephra::MainOct() const {
  const TSoundData& data = fNoisePowerSystem == nps_NW ? fSoundNW : fSoundAW;
  if (fMainLWA == "IN") return data.OctIN;
  if (fMainLWA == "OUT") return data.OctOUT;
  if (fMainLWA == "CAS") return data.OctCAS;
  return TOctaves{};
}

bool TZephra::HasLineField() const {
  return fLineField->Count() > 0 || fFixedLF->Count() > 0 || fInfoLF->Count() > 0;
}

// The default branch serves ctNormal and any value outside the enumeration.
TKvCurves& TZephra::Curves(TCurveType Set) const {
  switch (Set) {
    case ctFixedVoltage:
      return *fFixedLF;
    case ctInfo:
      return *fInfoLF;
    default:
      return *fLineField;
  }
}

TKvCurves* TZephra::CurrentCurves() const { return &Curves(fCurveType); }

int TZephra::CurveCount() const { return CurrentCurves()->Count(); }

void TZephra::SetCurveType(TCurveType Value) {
  fCurveType = Value;
  // Without fixed-voltage curves the normal set stays current, so CurveType may differ from the
  // value passed in.
  if (Value == ctFixedVoltage && fFixedLF->Count() == 0) fCurveType = ctNormal;
}

void TZephra::SetCurveIndex(int Value) {
  const int last = CurveCount() - 1;
  // Limited only upwards: with three curves 5 becomes 2. An empty set gives -1, for which CurCurve
  // returns the main operating point's own curve.
  fCurveIndex = Value > last ? last : Value;
}

// The current curve is looked up from the set and index each time, so it never refers to
// a curve that Clear or Assign has freed: an index that no longer exists gives the main
// operating point's own curve, as the index -1 does.
TKvCurve* TZephra::CurCurve() const {
  TKvCurves* set = CurrentCurves();
  if (fCurveIndex >= 0 && fCurveIndex < set->Count()) return set->FGetCurve(fCurveIndex);
  return fMainOP->MyCurve.get();
}

double TZephra::OPVol() const { return fMainOP->sVol; }
void TZephra::SetOPVol(double Value) { fMainOP->sVol = Value; }
double TZephra::OPdp() const { return fMainOP->sdp; }
void TZephra::SetOPdp(double Value) { fMainOP->sdp = Value; }
double TZephra::OPSpeed() const { return fMainOP->sSpeed; }
void TZephra::SetOPSpeed(double Value) { fMainOP->sSpeed = Value; }

TVariante* TZephra::SelVar() const {
  // An index outside the list gives nullptr, which callers must expect.
  if (fVarIndex < 0 || fVarIndex >= fVarianten->Count()) return nullptr;
  return fVarianten->GetItem(fVarIndex);
}

}  // namespace zephra
