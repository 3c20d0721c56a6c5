/*
 * Provides the single set of engine-wide settings, built with its defaults on first use, and the
 * texts derived from the current currency. A reset assigns fresh defaults to the same object, so
 * references from EngineGlobals stay valid, while pointers to its former catalogue objects do not.
 */
#include "engine/engine_settings.h"

#include "base/i18n/translations.h"

namespace zephra {

void InitFindFanWith(TFindFanWith& With) {
  With.MainFilter.Frequency = "50Hz";
  With.MainFilter.MotorType.clear();
  With.MainFilter.Phase.clear();
  With.FanCount = 1;
  With.MainCat = With.SubCat = With.SerieID = With.MotorID = 0;
  With.Ex = With.Archiv = false;
  With.vTyp.clear();
  With.Frequency.clear();
  ClearFGData(With.FGData);
  With.OPVol = With.OPdp = 0;
  With.Arretiert = false;
}

TEngineGlobals::TEngineGlobals() {
  QuickSelFilter.Freq = "50Hz";
  QuickSelFilter.Motortype = "EC";
  QuickSelFilter.ERP_Status = -1;
  Tolerance.used = true;
  Tolerance.minus = 5;
  Tolerance.plus = 15;
}

namespace {
TEngineGlobals& Instance() {
  static TEngineGlobals globals;
  return globals;
}
}  // namespace

TEngineGlobals& EngineGlobals() { return Instance(); }

void ResetEngineGlobals() {
  TEngineGlobals& g = Instance();
  // The currency belongs to Currencies, which the assignment below frees, so the pointer is
  // dropped first and never dangles in between.
  g.CurrentCurrency = nullptr;
  g = TEngineGlobals{};
}

std::string GetCurrencySymbol() {
  const TCurrency* c = EngineGlobals().CurrentCurrency;
  return c ? c->Symbol : std::string();
}

std::string GetPriceColumn() {
  const TCurrency* c = EngineGlobals().CurrentCurrency;
  return c ? c->DBColumn : std::string();
}

std::string CostPerYearUnit(int LangID) {
  const std::string year = LangID < 1 ? TranslateText("Jahr") : TranslateTextTo("Jahr", LangID);
  // Without a current currency the symbol is empty and the unit begins with the slash.
  return GetCurrencySymbol() + "/" + year;
}

}  // namespace zephra
