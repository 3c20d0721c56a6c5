// The calculation dialogs in the screenshot tool.
#include "calc/ui/screens.h"

#include <QObject>
#include <QWidget>

#include "base/qm_ado_com.h"
#include "base/qm_ado_query.h"
#include "calc/ui/calc_ahu_form.h"
#include "calc/ui/calc_bd_form.h"
#include "calc/ui/calc_com_form.h"
#include "calc/ui/iec_editor_form.h"
#include "calc/ui/iec_handle_form.h"
#include "calc/ui/own_motor_form.h"
#include "calc/ui/print_nameplate_form.h"

namespace zephra::ui {

namespace {

// Keeps an object alive as long as the widget it is given to.
template <typename T>
class TKept : public QObject {
 public:
  // The owner becomes the QObject parent, and its children are deleted after the members of the
  // derived form are gone. A query held by a form's model is thus destroyed before the connection
  // it came from.
  TKept(QObject* owner, std::unique_ptr<T> object) : QObject(owner), object_(std::move(object)) {}
  T& Get() { return *object_; }

 private:
  std::unique_ptr<T> object_;
};

// The bare new is owned by the owner's child list. The returned reference stays valid for as long
// as the owner lives.
template <typename T>
T& Keep(QObject* owner, std::unique_ptr<T> object) {
  return (new TKept<T>(owner, std::move(object)))->Get();
}

// Opens the catalogue in the context's data folder for reading only. A failed connection throws
// with the connection's own error text, so callers never get an unconnected object.
std::unique_ptr<TQmADOCom> Catalogue(TScreenContext& context) {
  auto com = std::make_unique<TQmADOCom>();
  com->SetProvider(kProviderJet);
  com->SetSource(context.DataFolder() + "/");
  com->SetCatalog("ZephraDB.mdb");
  com->SetMode(TDBmode::dbmRead);
  if (!com->StartConn()) throw std::runtime_error(com->LastError());
  return com;
}

// A nameplate store with two offers that writes nowhere.
class TScreenStore : public INameplateStore {
 public:
  // The first offer is the one the calc-nameplate screen enters as OfferNo; change both together.
  std::vector<std::string> Offers() override { return {"A-2024-117", "A-2024-118"}; }
  std::string OrderNumber(const std::string&) override { return "O-55012"; }
  // Reports 1 for any plate, while nothing is stored.
  int WritePlate(const TNPData&) override { return 1; }
  void SetOrder(const std::string&, const std::string&) override {}
};

// Always declines and leaves the motor passed in unchanged, which is enough for a screen where
// nobody picks one.
class TNoPicker : public IMotorPicker {
 public:
  bool PickMotor(TCheckState, int, double, TMotorDaten&) override { return false; }
};

// Fixed sample figures, so the commissioning screen needs no database. The ID must equal the one
// passed to LoadAIBN, and the three distance limits rise from 50 through 150 to 300.
TAIBNData ScreenService() {
  TAIBNData d;
  d.ID = "SCREEN";
  d.kmCosts = 0.85;
  d.minCosts = 24.5;
  d.CostsUnder8 = 690;
  d.CostsOver8 = 640;
  d.kmZone1 = 50;
  d.kmZone2 = 150;
  d.kmZone3 = 300;
  d.Zone2 = 45;
  d.Zone3 = 95;
  d.Name_Typ1 = "Ventilatorwand";
  d.Name_Typ2 = "Steuerung";
  d.Time_IBN1 = 240;
  d.Time_IBN2 = 60;
  d.Time_INS1 = 60;
  d.Link1 = "https://service.example.org/standorte";
  d.Name_Link1 = "Servicestandorte";
  return d;
}

// The mode text alone separates the selection screen from the maintenance screen. The query must
// be set before Search, and the connection is tied to the form because the query outlives this
// function.
std::unique_ptr<QWidget> MotorList(TScreenContext& context, const char* mode) {
  auto form = std::make_unique<TFormIECHandle>(mode, context.Prompts);
  TQmADOCom& com = Keep(form.get(), Catalogue(context));
  form->Model().ADO_Motor = com.NewQuery();
  form->Search();
  return form;
}

}  // namespace

// Each entry pairs a name and a description with a function that captures nothing and builds a new
// form on every call, handing its ownership to the caller.
void AddCalcScreens(TScreenList& list) {
  list.Add("calc-belt-drive", "belt-drive dialog with the settings, before calculating",
           [](TScreenContext& context) -> std::unique_ptr<QWidget> {
             auto form = std::make_unique<TFormCalcBD>(context.Prompts);
             form->Model().SetProperties("SPA", 4, 4, 1, 3);
             // The settings go into the model first and are then brought into the controls; no
             // calculation is started, as the description says.
             form->ShowProperties();
             form->SetOperatingSpeed(1396);
             return form;
           });
  list.Add("calc-airbox", "airbox lengths of a 1400 x 1400 housing for a 600 mm fan",
           [](TScreenContext& context) -> std::unique_ptr<QWidget> {
             auto com = Catalogue(context);
             auto form = std::make_unique<TFormCalcAHU>(com.get());
             // Moving the pointer hands over ownership but leaves the connection at the same
             // address, so the pointer given to the form stays valid. com is empty afterwards,
             // hence the use of kept below.
             TQmADOCom& kept = Keep(form.get(), std::move(com));
             TAccessorie acc;
             acc.Width = acc.Height = 1400;
             acc.SetSpecialInfoText("PRESSDOOR=1");
             form->Model().MyQuery = kept.NewQuery();
             form->Model().FanLength = 600;
             form->SetArticle(acc);
             // Comes last, once query, fan length and article are all in place.
             form->LoadAirbox();
             return form;
           });
  list.Add("calc-commissioning", "commissioning costs of a fan grid of a VELSTRA series",
           [](TScreenContext& context) -> std::unique_ptr<QWidget> {
             auto form = std::make_unique<TFormCalcCom>(context.Prompts);
             form->LoadAIBN({ScreenService()}, "SCREEN", "VELSTRA 3");
             return form;
           });
  list.Add("calc-iec-motors-select", "motor list in selection mode, all motors",
           [](TScreenContext& context) { return MotorList(context, "Zephra10"); });
  list.Add("calc-iec-motors-maintenance", "motor list in maintenance mode, all motors",
           [](TScreenContext& context) { return MotorList(context, "Zephra10DV"); });
  list.Add("calc-iec-editor", "motor editor with two motors of sizes 71 and 80",
           [](TScreenContext&) -> std::unique_ptr<QWidget> {
             auto form = std::make_unique<TFormIECEditor>();
             TMotorDaten a;
             a.Clear();
             a.Baugroesse = "71";
             a.Polzahl = "4";
             a.PNenn = 0.37;
             a.Hersteller = "North";
             // The copy takes over pole number and maker, so the two motors differ only in size
             // and power: 71 with 0.37 and 80 with 0.75.
             TMotorDaten b = a;
             b.Baugroesse = "80";
             b.PNenn = 0.75;
             form->SetMotor(a);
             form->SetAddMotor(b);
             return form;
           });
  list.Add("calc-own-motor", "own motor data, imposed 60 Hz, speed above the impeller's",
           [](TScreenContext&) -> std::unique_ptr<QWidget> {
             // The form stores a reference to the picker and outlives this function, so the picker
             // must be static; having no state, it can serve several forms.
             static TNoPicker picker;
             auto form = std::make_unique<TFormOwnMotor>(picker);
             TMotorDaten m;
             m.Clear();
             m.ArtNr = "M-90L-4";
             m.Baugroesse = "90L";
             m.Polzahl = "4";
             m.PNenn = 1.5;
             m.U = "400 V";
             m.f = 60;
             m.NNenn = 1720;
             // Deliberately above the 2800 passed to SetMaxImpSpeed, which is the case this screen
             // is meant to show.
             m.maxN = 3000;
             m.eta = 0.845;
             form->SetMaxImpSpeed(2800);
             form->SetFrequency(60);
             form->SetMotor(m);
             return form;
           });
  list.Add("calc-custom-curves", "custom curve speeds, one above the maximum",
           [](TScreenContext&) -> std::unique_ptr<QWidget> {
             auto form = std::make_unique<TFormCustomCurves>();
             form->SetMaxSpeed(1400);
             // With a maximum of 1400, only 1500 is too high; 1200 and 900 are within it and are
             // given out of order.
             form->SetCurves({1200, 900, 1500});
             return form;
           });
  list.Add("calc-nameplate", "nameplate export of one fan on a fake store",
           [](TScreenContext& context) -> std::unique_ptr<QWidget> {
             auto& store = *new TScreenStore;
             auto form = std::make_unique<TFormPrintNameplate>(store, context.Prompts);
             // The form's constructor needs the store, and Keep needs the form as owner, so
             // ownership can only be handed over after both exist.
             Keep(form.get(), std::unique_ptr<TScreenStore>(&store));
             form->SetDataType(nptSingle);
             form->NPData().OfferNo = "A-2024-117";
             form->NPData().Position = "Pos. 10";
             return form;
           });
  list.Add("calc-nameplate-order", "nameplate export without a fan: order numbers only",
           [](TScreenContext& context) -> std::unique_ptr<QWidget> {
             auto& store = *new TScreenStore;
             auto form = std::make_unique<TFormPrintNameplate>(store, context.Prompts);
             Keep(form.get(), std::unique_ptr<TScreenStore>(&store));
             // No offer or position is entered here, as this screen shows the export without a
             // fan.
             form->SetDataType(nptNone);
             return form;
           });
}

}  // namespace zephra::ui
