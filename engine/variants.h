#pragma once

// Article variants of a loaded fan type. Only what the engine component needs so far is
// here (the variant's nominal and motor data, the list-wide settings and the hooks that
// the discount, currency and folder settings call); the variant loader adds the rest of
// the fields and fills in the hooks marked below.

#include <string>

#include "engine/owned_list.h"
#include "engine/zephra_records.h"

namespace zephra {

class TZephra;

class TVariante {
 public:
  TNominalData fNenndaten;
  TMotorDaten fMotordaten;

  void Assign(const TVariante& Source);
  // Hands the discount to the variant's fan and accessory lists and marks it for a new
  // price calculation. Not written yet: raises ENotImplementedYet.
  void SetDiscount(double Value);
  // Reloads the variant's prices in the engine's current currency. Not written yet:
  // raises ENotImplementedYet.
  void ReloadPrices(TZephra& Engine);
};

class TVarianten : public TOwnedList<TVariante> {
 public:
  double Discount() const { return fDiscount; }
  // Stores the discount and hands it to every variant.
  void SetDiscount(double Value);
  // Every variant reloads its prices in the engine's current currency.
  void ReloadPrices(TZephra& Engine);
  const std::string& DrawingPath() const { return fDrawingPath; }
  void SetDrawingPath(const std::string& Value) { fDrawingPath = Value; }
  const std::string& WDPath() const { return fWDPath; }
  void SetWDPath(const std::string& Value) { fWDPath = Value; }

 private:
  double fDiscount = 0;
  std::string fDrawingPath;
  std::string fWDPath;
};

}  // namespace zephra
