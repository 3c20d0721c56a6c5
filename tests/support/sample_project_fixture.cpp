/*
 * Builds project positions of different kinds from the sample catalogue for tests that need a
 * filled project. One engine is loaded with a type, and Store copies its variant, selection data
 * and operating point into a new position; the Add methods then adjust what their kind needs.
 * Since they share that engine, each call replaces the type loaded by the one before.
 * FillSampleProject puts everything together: the head data, one position of each kind, a note and
 * a discount, then the prices.
 */
#include "tests/support/sample_project_fixture.h"

#include <filesystem>

#include "engine/engine_settings.h"
#include "tests/support/zephra_db_fixture.h"

namespace zephra {

namespace {

void ConnectSample(TConnectionOwner& Owner, const std::string& Folder, const char* Table) {
  Owner.SetProvider(TTestCatalogue::kProvider);
  Owner.SetSource(Folder);
  Owner.SetCatalog(TTestCatalogue::kCatalog);
  Owner.SetDBMode(TDBmode::dbmRead);
  Owner.SetTable(Table);
}

}  // namespace

TSamplePositions::TSamplePositions(const std::string& Folder)
    : Currencies(std::make_unique<TCurrencies>()),
      Motors(std::make_unique<TMotorList>()),
      Engine(std::make_unique<TZephra>()) {
  ConnectSample(*Currencies, Folder, "Currency_Data");
  Currencies->LoadFromDB();
  ConnectSample(*Motors, Folder, "Motor_Kennungen");
  Motors->LoadFromDB();
  ConnectSample(*Engine, Folder, "");
  // The engine gets plain pointers, so both lists have to stay alive as long as it uses them.
  Engine->Currencies = Currencies.get();
  Engine->ListOfMotors = Motors.get();
  Engine->CustomOPEdit = true;
  Engine->StartZephraConn();
  SetCurrency(1);
}

TSamplePositions::~TSamplePositions() {
  // The global would otherwise point into a list that dies with this object. A currency set from
  // another list is left alone.
  for (const auto& c : *Currencies)
    if (EngineGlobals().CurrentCurrency == c.get()) EngineGlobals().CurrentCurrency = nullptr;
}

// The engine and the globals each hold a current currency; setting both here keeps them in
// agreement.
void TSamplePositions::SetCurrency(int ID) {
  Engine->SetCurrencyID(ID);
  EngineGlobals().CurrentCurrency = Currencies->FindByID(ID);
}

// The engine must stay on the type loaded here until the end, because the selection data and
// operating point are read from it after the variant has been taken over.
void TSamplePositions::Store(TProjectItem& Item, const std::string& vTyp, const std::string& Freq,
                             int MotorID, int VarIndex, int FanCount, double Vol, double dp) {
  TZephra& z = *Engine;
  z.LoadData(vTyp, Freq, MotorID);
  z.SetFanCount(FanCount);
  z.SetVarIndex(VarIndex);
  // VarIndex must name an existing variant of the type, as the result is used without a check.
  TVariante& v = *z.Varianten().GetItem(VarIndex);
  Item.ArtNoItem->Assign(v);
  // From here on quantities are changed in the position's own variant, not in the engine's.
  TVariante& mine = *Item.ArtNoItem;
  mine.FanCount = FanCount;
  // A standard count of 2 gives 2 pieces, while 0 or less gives 1.
  for (const auto& a : mine.Accessories()) a->Anzahl = a->Std_Count > 0 ? a->Std_Count : 1;
  // what each fan has once (a guard, a repair switch, an included connector) as the fan
  // view's offer orders it
  mine.FollowFanQuantity(FanCount, true);
  // The later rule wins: accessories by default, a fan when the variant has one, and an air
  // curtain when TLSType is set, even if there is a fan as well.
  Item.FItemType = piAcc;
  if (!mine.Fans().Empty()) {
    TAccessorie& fan = *mine.Fans().GetItem(0);
    // Set before the fan is handed to SetPIFan, so that the position's fan is given the quantity
    // too.
    fan.Anzahl = FanCount;
    Item.SetPIFan(fan);
    Item.FItemType = piFan;
  }
  if (!mine.TLSType.empty()) Item.FItemType = piTLS;
  Item.FFanCount = FanCount;
  Item.FTypename = z.Typename();
  Item.FSelected = true;
  Item.FFW.MainFilter = {Freq, z.MotorTyp(), z.Phase()};
  Item.FFW.FanCount = FanCount;
  Item.FFW.MainCat = z.MainCat();
  Item.FFW.SubCat = z.SubCat();
  Item.FFW.SerieID = z.SerieID();
  Item.FFW.MotorID = z.MotorID();
  Item.FFW.Ex = z.EX();
  Item.FFW.Archiv = z.archiviert();
  Item.FFW.vTyp = z.vTyp();
  Item.FFW.Frequency = z.Frequenz();
  Item.FFW.ArtNo = mine.ArtNr;
  Item.FFW.OPVol = Vol;
  Item.FFW.OPdp = dp;
  Item.fArretiert = true;
  // Has to run before MainOP() is read, both for the copy and for the power of the second point.
  z.ProcessOP(Vol, dp, true);
  Item.OPDaten->Assign(z.MainOP());
  // A second point at half the volume and a quarter of the pressure, as on a system curve where
  // pressure grows with the square of the flow: 12000 and 400 become 6000 and 100.
  TOperatingPoint& part = Item.OPList->AddItem();
  part.SetMyLFP(50);
  part.Vol = Vol / 2;
  part.dp = dp / 4;
  part.P = z.MainOP().P / 6;
  mine.MarkNotCalculated();
}

TProjectItem& TSamplePositions::AddFan(TProject& Project, const std::string& vTyp,
                                       const std::string& Freq, int MotorID, int VarIndex,
                                       double Vol, double dp) {
  TProjectItem& pi = Project.NewPI();
  Store(pi, vTyp, Freq, MotorID, VarIndex, 1, Vol, dp);
  return pi;
}

TProjectItem& TSamplePositions::AddFanGrid(TProject& Project) {
  TProjectItem& pi = Project.NewPI();
  Store(pi, "AHU 400-EC", "50Hz", 0, 0, 4, 12000, 400);
  // The grid figures must agree with each other and with the fan count given to Store: "2x2" means
  // 2 across, 2 down and 4 fans. Change them together.
  TFGData& g = pi.FFW.FGData;
  g.FreeWidth = g.FreeWOriginal = 1500;
  g.FreeHeight = g.FreeHOriginal = 1500;
  g.FreeLength = g.FreeLOriginal = 800;
  g.Raster = "2x2";
  g.maxFanCount = 4;
  g.HCount = g.VCount = 2;
  g.RailSystem = rasBoth;
  return pi;
}

TProjectItem& TSamplePositions::AddAirCurtain(TProject& Project) {
  TProjectItem& pi = Project.NewPI();
  // Nothing is set here to make it an air curtain; Store decides that from the variant's TLSType.
  Store(pi, "TLS 1000-EC", "50Hz", 0, 0, 1, 2000, 50);
  return pi;
}

TProjectItem& TSamplePositions::AddAccessories(TProject& Project) {
  TProjectItem& pi = Project.NewPI();
  Store(pi, "RBN 400", "50Hz", 1, 0, 1, 2500, 250);
  // Store has made this a position with a fan. The type, the position's fan, the fan quantities
  // and the included accessories are changed afterwards, so that only the separately ordered
  // accessories remain.
  pi.FItemType = piAcc;
  pi.PIFan().ClearData();
  for (const auto& f : pi.ArtNoItem->Fans()) f->Anzahl = 0;
  pi.ArtNoItem->Accessories().RemoveIncluded();
  return pi;
}

TProjectItem& TSamplePositions::AddSpecialAccessories(TProject& Project) {
  TProjectItem& pi = Project.NewPI();
  pi.FItemType = piSAcc;
  pi.FSelected = true;
  pi.FPosition = UserTexts.SpecialPosition;
  TAccessorieList& acc = pi.ArtNoItem->Accessories();
  TZephra& z = *Engine;
  // Loaded only as a source of an accessory; Store is not used, so this position gets no fan data
  // or operating point.
  z.LoadData("PLGN 400", "50Hz", 1);
  z.SetVarIndex(0);
  const TAccessorieList& source = z.Varianten().GetItem(0)->Accessories();
  // A type without accessories leaves the position with just the custom article below.
  if (!source.Empty()) {
    TAccessorie& a = acc.AddItem();
    a.Assign(*source.GetItem(0));
    // Set after Assign, so that the entry names this list as its parent whatever it took over from
    // the source.
    a.Parent = &acc;
    a.ArtType = atSAcc;
    a.Anzahl = 2;
  }
  TAccessorie custom;
  custom.ArtType = atCAcc;
  custom.ArtNo = "Custom-1";
  custom.Bezeichnung = UserTexts.CustomArticle;
  // Three pieces at 123.45 come to 370.35 before any discount.
  custom.Price = 123.45;
  custom.Anzahl = 3;
  acc.AddCustomAcc(custom);
  pi.ArtNoItem->MarkNotCalculated();
  return pi;
}

TProjectItem& TSamplePositions::AddAlternative(TProject& Project) {
  // Uses variant index 1, the second variant of the type.
  TProjectItem& pi = AddFan(Project, "PLGN 400", "50Hz", 1, 1);
  pi.FPosition = "Alternative";
  pi.SetPIFAlternative(true);
  return pi;
}

TProjectItem& TSamplePositions::AddOnRequest(TProject& Project) {
  TProjectItem& pi = AddFan(Project, "RBN 400", "50Hz", 1, 0);
  TAccessorie custom;
  custom.ArtType = atCAcc;
  custom.ArtNo = "OnRequest-1";
  custom.Bezeichnung = UserTexts.OnRequestArticle;
  // The negative price, in place of an amount, is what sets this article apart from the custom one
  // in AddSpecialAccessories.
  custom.Price = -1;
  custom.Anzahl = 1;
  pi.ArtNoItem->Accessories().AddCustomAcc(custom);
  pi.ArtNoItem->MarkNotCalculated();
  return pi;
}

void SetSampleHead(TProject& Project) {
  Project.ProjectNo = "2026-0815";
  Project.ProjectName = "Beispielprojekt Lagerhalle Süd";
  Project.ClientData.Firma = "Muster & Söhne GmbH";
  Project.ClientData.Strasse = "Hauptstraße";
  Project.ClientData.HausNummer = "5";
  Project.ClientData.PLZ = "12345";
  Project.ClientData.Stadt = "Berlin";
  Project.ClientData.MyName = "Erika Mustermann";
}

void FillSampleProject(TSamplePositions& Samples, TProject& Project) {
  SetSampleHead(Project);
  Samples.AddAll(Project);
  // Item 0 is the plain fan only if the project was empty before, because AddAll adds that one
  // first.
  TProjectItem& fan = *Project.Items.GetItem(0);
  fan.FNotes = Samples.UserTexts.FanNotes;
  fan.SetDiscount(10);
  // AddAll has already calculated the prices, but without the discount set just above, so they are
  // worked out again.
  Project.CalcPrice();
}

// Keep AddFan first: FillSampleProject puts its note and discount on the first position.
void TSamplePositions::AddAll(TProject& Project) {
  AddFan(Project);
  AddFanGrid(Project);
  AddAirCurtain(Project);
  AddAccessories(Project);
  AddSpecialAccessories(Project);
  AddAlternative(Project);
  AddOnRequest(Project);
  Project.CalcPrice();
}

}  // namespace zephra
