#pragma once

// Project positions made from types of the sample catalogue (the build's data folder), as
// the fan view stores them: a fan, a fan grid of four fans, an air curtain, accessories
// alone, special accessories with a custom article, an alternative fan and a fan whose
// accessory is priced on request. For the project tests, the project-window tests and
// the screen shots.

#include <memory>
#include <string>

#include "base/db/connection_owner.h"
#include "engine/currencies.h"
#include "engine/motor_list.h"
#include "engine/zephra.h"
#include "project/model/project.h"
#include "tests/support/sample_catalogue.h"

namespace zephra {

// Number, name and client of the sample project.
void SetSampleHead(TProject& Project);

class TSamplePositions;
// The sample project whose printout, ZIP, CSV, quotation XML and project file the samples
// tool writes and the tests check: its head, every kind of position (AddAll, the fan with
// notes and 10 % discount), priced.
void FillSampleProject(TSamplePositions& Samples, TProject& Project);

class TSamplePositions {
 public:
  // Connects to the sample catalogue of Folder (a copy may be given) in euro (currency
  // 1); sets the engine's current currency for the project's re-pricing.
  explicit TSamplePositions(const std::string& Folder = test::SampleCatalogueFolder());
  ~TSamplePositions();

  // The main database connection for a TProject (open).
  TQmADOCom& Com() const { return Engine->MyADOCom(); }
  // Switches the catalogue currency (1 EUR, 2 USD, 3 GBP, 4 CHF) for the re-pricing.
  void SetCurrency(int ID);

  // A fan of vTyp (variant VarIndex) with its fan article ordered and its accessories at
  // their standard quantities, operating point fixed at Vol m³/h and dp Pa.
  TProjectItem& AddFan(TProject& Project, const std::string& vTyp = "PLGN 400",
                       const std::string& Freq = "50Hz", int MotorID = 1, int VarIndex = 0,
                       double Vol = 3000, double dp = 300);
  // The texts the user enters in the sample positions (German unless set otherwise):
  // the special accessories' position, the custom article's and the on-request
  // article's names, the note on the sample project's first fan.
  struct TUserTexts {
    std::string SpecialPosition = "Sonderzubehör";
    std::string CustomArticle = "Eigene Konsole";
    std::string OnRequestArticle = "Auf Anfrage";
    std::string FanNotes = "Abluft Halle 1\nWartung jährlich";
  } UserTexts;

  // A fan grid of 4 fans in 2 x 2 with grid data.
  TProjectItem& AddFanGrid(TProject& Project);
  // An air curtain (piTLS).
  TProjectItem& AddAirCurtain(TProject& Project);
  // The accessories of a fan without the fan article (piAcc; included ones removed).
  TProjectItem& AddAccessories(TProject& Project);
  // A special accessory list (piSAcc) with a catalogue accessory and a custom article
  // "Custom-1" at 123.45.
  TProjectItem& AddSpecialAccessories(TProject& Project);
  // A fan offered as an alternative.
  TProjectItem& AddAlternative(TProject& Project);
  // A fan with an accessory whose price is on request (below 0).
  TProjectItem& AddOnRequest(TProject& Project);
  // All of the above, in this order; the project is priced afterwards.
  void AddAll(TProject& Project);

  std::unique_ptr<TCurrencies> Currencies;
  std::unique_ptr<TMotorList> Motors;
  std::unique_ptr<TZephra> Engine;

 private:
  // Loads the type and fills Item from the engine and variant VarIndex.
  void Store(TProjectItem& Item, const std::string& vTyp, const std::string& Freq, int MotorID,
             int VarIndex, int FanCount, double Vol, double dp);
};

}  // namespace zephra
