#pragma once

// The part of the program-wide settings and catalogue objects whose types belong to the
// selection engine: the quick-selection filter, the search tolerance, the currency list
// with the current currency, the motor list and the commissioning-cost records; and the
// record of a fan to select and open. The other settings are in base/globals.h.

#include <memory>
#include <string>
#include <vector>

#include "base/aibn_data.h"
#include "base/globals.h"
#include "engine/checked_fans.h"
#include "engine/currencies.h"
#include "engine/fan_list.h"
#include "engine/grids.h"
#include "engine/motor_list.h"
#include "engine/zephra_records.h"

namespace zephra {

// A fan to select and open: what a search form hands to the main window.
struct TFindFanWith {
  TMainFilter MainFilter;
  int FanCount = 0;
  int MainCat = 0, SubCat = 0, SerieID = 0;
  int MotorID = 0;
  bool Ex = false, Archiv = false;
  std::string vTyp, Frequency, ArtNo;
  TFGData FGData;
  double OPVol = 0, OPdp = 0;  // operating point: flow and pressure
  // OPVol and OPdp are a point the user gave (a search's target or a view's fixed point),
  // to be fixed in the view; a zero flow or pressure is as much a point as any other.
  bool Arretiert = false;
  bool isBeltDrive = false;
  std::string MotSize;
  double MotPow = 0;
  std::string MotPol;
};

// One result row of the single-fan, fan-grid and expert searches: the fan count, the grid
// arrangement, the catalogue entry of the type (borrowed from the catalogue tree, never
// freed here), the checked fan and the air-curtain data.
struct TEFResult {
  int FanCount = 0;
  int maxHori = 0, maxVert = 0;
  TFanListItem* FLI = nullptr;
  RCheckedFan CFan;
  TTLSData TLSData;
};

// The start values of a fan to select: "50Hz", fan count 1, no category, motor, type or
// operating point (none given), cleared fan-grid data. ArtNo, isBeltDrive and the motor size, power
// and poles keep their values.
void InitFindFanWith(TFindFanWith& With);

struct TEngineGlobals {
  TEngineGlobals();

  // Frequency, phase and motor type of the quick selection.
  TSearchFilter QuickSelFilter;
  // Search tolerance: in use, minus 5 %, plus 15 %.
  TToleranz Tolerance;
  // The catalogue's currency and motor lists (made by the main window at start) and the
  // currency of all prices, an entry of Currencies (never freed by itself).
  std::unique_ptr<TCurrencies> Currencies;
  TCurrency* CurrentCurrency = nullptr;
  // The catalogue tree and the fan-grid definitions (made by the main window at start).
  std::unique_ptr<TListOfFans> ListOfFans;
  std::unique_ptr<TMotorList> MotorList;
  std::unique_ptr<TGrids> Grids;
  // Commissioning-cost records by product ID.
  std::vector<TAIBNData> AIBNList;
};

TEngineGlobals& EngineGlobals();
// Back to the defaults, without catalogue objects; for start-up and tests.
void ResetEngineGlobals();

// Symbol and price column of the current currency; empty without one.
std::string GetCurrencySymbol();
std::string GetPriceColumn();
// Currency symbol, "/" and "Jahr" translated into LangID (the current language when
// LangID < 1), e.g. "€/Year".
std::string CostPerYearUnit(int LangID);

}  // namespace zephra
