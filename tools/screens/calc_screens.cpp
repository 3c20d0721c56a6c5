// The calculation dialogs in the screenshot tool; those on a fan view's engine use
// the analytic EC fan of the sample catalogue.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPainter>
#include <QWidget>

#include "base/db/connection_owner.h"
#include "base/db/reconnecting_query.h"
#include "base/ui/report/report_output.h"
#include "calc/ui/calc_ahu_form.h"
#include "calc/ui/calc_bd_form.h"
#include "calc/ui/calc_com_form.h"
#include "calc/ui/data_change_form.h"
#include "calc/ui/erp_calculation_form.h"
#include "calc/ui/iec_editor_form.h"
#include "calc/ui/iec_motors_form.h"
#include "calc/ui/lcc_editor_form.h"
#include "calc/ui/lcc_panels_form.h"
#include "calc/ui/lcc_report_print.h"
#include "calc/ui/nameplate_form.h"
#include "calc/ui/own_motor_form.h"
#include "calc/ui/pop_editor_form.h"
#include "calc/ui/set_operating_point_form.h"
#include "calc/ui/tessvik_data_form.h"
#include "engine/variants.h"
#include "engine/zephra.h"
#include "project/model/project.h"
#include "tests/support/sample_catalogue.h"
#include "tools/catgen/analytic_family.h"
#include "tools/screens/screens.h"

namespace zephra::ui {

namespace {

// Opens the sample catalogue for reading and hands the connection to the caller. Queries made from
// it depend on it, so callers pass it to Keep to let it live as long as their form.
std::unique_ptr<TQmADOCom> Catalogue(TScreenContext& context) {
  auto com = std::make_unique<TQmADOCom>();
  com->SetProvider(kProviderJet);
  com->SetSource(context.DataFolder() + "/");
  com->SetCatalog("ZephraDB.mdb");
  com->SetMode(TDBmode::dbmRead);
  // A failed start throws with the connection's own message, so callers get an open connection or
  // none and need no check.
  if (!com->StartConn()) throw std::runtime_error(com->LastError());
  return com;
}

// A nameplate store with two offers that writes nowhere.
class TScreenStore : public INameplateStore {
 public:
  // The first number is also the offer the nameplate screen sets on its form, so that the chosen
  // offer is one the store knows.
  std::vector<std::string> Offers() override { return {"A-2024-117", "A-2024-118"}; }
  std::string OrderNumber(const std::string&) override { return "O-55012"; }
  // Reports one plate as written without storing anything.
  int WritePlate(const TNPData&) override { return 1; }
  void SetOrder(const std::string&, const std::string&) override {}
};

// Stands in where a dialog demands a picker: it reports that no motor was picked and leaves the
// motor data passed to it untouched.
class TNoPicker : public IMotorPicker {
 public:
  bool PickMotor(TCheckState, int, double, TMotorDaten&) override { return false; }
};

// Invented rates and times for the commissioning dialog. The ID must equal the one that screen
// passes to LoadAIBN beside this record.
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

// Opens the motor list in the given mode and runs its search, so the picture shows a filled list.
// The two entries that use it differ in the mode text alone.
std::unique_ptr<QWidget> MotorList(TScreenContext& context, const char* mode) {
  auto form = std::make_unique<TFormIECHandle>(mode, context.Prompts);
  // The form takes over the connection, and the reference stays usable because ownership moves
  // while the object stays where it is.
  TQmADOCom& com = Keep(form.get(), Catalogue(context));
  // The query has to be in place before Search, which reads the motors through it.
  form->Model().ADO_Motor = com.NewQuery();
  form->Search();
  return form;
}

// A dialog that owns its core object (made first, so the dialog can hold it).
template <class Core>
struct TCoreHolder {
  // The dialogs below derive from this holder first and from the form second. C++ constructs bases
  // in that order and destroys them in reverse, so the object exists before the form receives a
  // reference to it and outlives the form. Swapping the two bases would break both.
  Core CoreObject;
};

// The analytic fan at 3000 m³/h and 300 Pa.
TZephra& FanEngine(TScreenContext& ctx) {
  // The engine belongs to the context; callers get a reference to it and keep working on the same
  // object.
  TZephra& z = ctx.Engine();
  // The order matters: the fan is loaded, then its first variant chosen, and then the operating
  // point calculated for that choice.
  z.LoadData(catgen::kAnalyticType, catgen::kAnalyticFrequency, catgen::kAnalyticMotorId);
  z.SetVarIndex(0);
  z.ProcessOP(3000, 300, false);
  return z;
}

// A fan entered by hand into the group, with the input power, hours and days of its main
// point.
struct THandFan {
  const char *Position, *Type;
  // Callers fill this by position, as in {"Alt 1", "Radial 500", 4000, 550, 2.4, 12, 250}:
  // airflow, pressure, power, hours, days. All five are doubles, so two swapped values compile
  // without a word.
  double Airflow, Pressure, Power, HoursPerDay, DaysPerYear;
};
// Leaves the costs and further points to the caller and does not calculate. RecalcFan has to
// follow once the fan is complete.
TLCC_Fan& AddHandFan(TLCC_Group& group, const THandFan& given) {
  TLCC_Fan& fan = group.Items.AddItem();
  // No project item marks the fan as entered by hand; its figures then come from the fields set
  // here.
  fan.SetProjectItem(nullptr);
  fan.SetPosition(given.Position);
  fan.Type = given.Type;
  fan.mainOP.Airflow = given.Airflow;
  fan.mainOP.Pressure = given.Pressure;
  fan.mainOP.Power = given.Power;
  fan.mainOP.HoursPerDay = given.HoursPerDay;
  fan.mainOP.DaysPerYear = given.DaysPerYear;
  return fan;
}

// The largest figures the editor takes: the rates and the lifetime at their limits, and a
// fan entered by hand (the group's first) whose main point and costs are the largest it
// takes.
void AddLargestFigures(TLCC& model, TLCC_Group& group) {
  // Replaces the ordinary rates and lifetime that TScreenLCC set just before, for the whole model
  // and not for this fan alone.
  model.SetElectricityRate(100);
  model.SetCO2Rate(2000);
  model.SetLifeTime(100);
  TLCC_Fan& fan = AddHandFan(group, {"Max", "Extern", 9999999, 9999, 10000, 24, 366});
  // The costs come before RecalcFan, so that the results include them.
  fan.MaintenanceCosts = fan.InstallCost = fan.Investment = 1e9;
  RecalcFan(fan);
}

// A life-cycle-cost model with a fan linked to a fixed project position and two fans
// entered by hand (one of them with its motor), each with further points, and a
// comparison of two groups; with largest the first fan has the largest figures.
struct TScreenLCC {
  // Project is declared before Model because Model is given its address: members are built in this
  // order and destroyed in reverse, so the project is there for the model's whole life.
  TProject Project;
  TLCC Model{&Project};
  // Builds from the inside out: the project position, the fans of both groups, the group totals
  // and finally the comparison, which refers to the groups.
  explicit TScreenLCC(bool largest = false) {
    Model.SetElectricityRate(0.22);
    Model.SetCO2Rate(366);
    Model.SetLifeTime(10);
    Model.ProjectName = "Halle Ost";
    Model.ProjectNo = "P-17";
    Model.ClientData.Firma = "Müller GmbH";
    Model.ClientData.Strasse = "Industriestraße";
    Model.ClientData.HausNummer = "12a";
    Model.ClientData.PLZ = "50667";
    Model.ClientData.Stadt = "Köln";
    Model.ClientData.MyName = "Frau Schneider";
    TProjectItem& pos = Project.Items.AddItem();
    pos.FPosition = "RLT 1";
    // Fixes the position; the linked fan further down refers to it.
    pos.fArretiert = true;
    pos.ArtNoItem->Bezeichnung = "KV 400";
    pos.PIFan().ArtNo = "A-400";
    pos.OPDaten->LFP = 100;
    pos.OPDaten->Vol = 4200;
    pos.OPDaten->dp = 600;
    pos.OPDaten->PShaft = 1.1;
    pos.OPDaten->P = 1.3;
    pos.OPDaten->eta_Mot = 85;
    // The part-load points follow the fan laws: airflow goes with the share, pressure with its
    // square and shaft power with its cube. A share of 0.5 gives 2100 airflow, 150 pressure and
    // 0.1375 shaft power. The motor efficiency is set to a flat 80 instead.
    for (double share : {0.7, 0.5}) {
      TOperatingPoint& p = pos.OPList->AddItem();
      p.LFP = 100 * share;
      p.Vol = 4200 * share;
      p.dp = 600 * share * share;
      p.PShaft = 1.1 * share * share * share;
      p.eta_Mot = 80;
    }
    TLCC_Group& old = Model.Items.AddItem();
    old.SetPosition("Bestand");
    // Has to run before the other fans are added: it makes the largest fan the first of the group,
    // and the later fans are then calculated with the raised rates.
    if (largest) AddLargestFigures(Model, old);
    // a fan entered by hand with its motor: the variant, connection and power-unit lists
    TLCC_Fan& motor = old.Items.AddItem();
    motor.SetProjectItem(nullptr);
    motor.SetPosition("Alt 2");
    motor.Type = "Radial 400";
    motor.Variante = pvStdMotor;
    motor.Connection = conFUInput;
    motor.mainOP.Airflow = 3000;
    motor.mainOP.Pressure = 400;
    // Unlike AddHandFan, this fan states its shaft power with the efficiencies of motor and
    // frequency converter, and leaves the input power unset.
    motor.mainOP.ShaftPower = 0.9;
    motor.mainOP.Eta_Mot = 82;
    motor.mainOP.Eta_FC = 96;
    motor.mainOP.HoursPerDay = 8;
    motor.mainOP.DaysPerYear = 250;
    // One further point at 60 % load for 6 hours; with the 8 hours of the main point the day comes
    // to 14 hours.
    TLCC_OP& part = motor.myOPs.AddItem();
    part.Load = 60;
    part.HoursPerDay = 6;
    part.DaysPerYear = 250;
    RecalcFan(motor);
    TLCC_Fan& hand = AddHandFan(old, {"Alt 1", "Radial 500", 4000, 550, 2.4, 12, 250});
    hand.MaintenanceCosts = 300;
    // Two points of 4 hours beside the main point's 12 make 20 hours a day, which still fits into
    // 24.
    for (double load : {75.0, 50.0}) {
      TLCC_OP& p = hand.myOPs.AddItem();
      p.Load = load;
      p.HoursPerDay = 4;
      p.DaysPerYear = 250;
    }
    RecalcFan(hand);
    TLCC_Group& fresh = Model.Items.AddItem();
    fresh.SetPosition("Neu");
    TLCC_Fan& linked = fresh.Items.AddItem();
    // Linking comes first: the loop below adds no points but sets hours and days on those the fan
    // has by then.
    linked.SetProjectItem(&pos);
    linked.mainOP.HoursPerDay = 12;
    linked.mainOP.DaysPerYear = 250;
    for (const auto& p : linked.myOPs) {
      p->HoursPerDay = 4;
      p->DaysPerYear = 250;
    }
    linked.Investment = 4500;
    linked.InstallCost = 800;
    // Runs after the hours and costs are set, as for the other fans; values changed later would
    // not be in the results.
    RecalcFan(linked);
    // The groups are calculated once all fans have been, since a group's result is drawn from its
    // fans.
    for (const auto& g : Model.Items) g->CalcGroup();
    TRoI& roi = Model.RoI_Items.AddItem();
    roi.Bezeichnung = "Tausch Halle Ost";
    // The groups are numbered from 1 in the order they were added: 1 is "Bestand" and 2 is "Neu".
    // Another group placed before them would shift these numbers.
    roi.CurGroups = {1};
    roi.NewGroups = {2};
  }
};

// Opens the editor on a sample model at the given page: 0 is the overview and 1 the payback page.
// With largest set, the same pages show the widest figures.
std::unique_ptr<QWidget> LCCEditorScreen(TScreenContext& context, int page, bool largest = false) {
  // the program's catalogue objects, with the current currency of the costs
  test::LoadSampleCatalogue(context.DataFolder());
  auto data = std::make_unique<TScreenLCC>(largest);
  // Taken before the move below, which leaves data empty.
  TScreenLCC* kept = data.get();
  auto form = std::make_unique<TFormLCCEditor>(kept->Model, context.Prompts);
  // The form works on the model by reference, so it must own the data from here on. Moving the
  // pointer does not move the model, and the reference stays valid.
  Keep(form.get(), std::move(data));
  // The model's values go into the form first, then its lists are filled, and the page is chosen
  // last.
  form->FillDataFromLCC();
  form->FillData();
  form->ShowPage(page);
  return form;
}

}  // namespace

// Registers the calculation dialogs. The entries' functions build a dialog, bring it into the
// described state through its own model and methods, and return it. Things a dialog refers to but
// does not own, such as a connection, a store or a model, are handed to Keep so that they last as
// long as the dialog. Several entries share the context's engine and load it afresh through
// FanEngine.
void AddCalcScreens(TScreenList& list) {
  list.Add("calc-lcc-overview",
           "life-cycle costs: a hand-entered and a linked fan, each with points",
           [](TScreenContext& context) { return LCCEditorScreen(context, 0); });
  list.Add("calc-lcc-payback", "life-cycle costs: the payback page of two groups with its chart",
           [](TScreenContext& context) { return LCCEditorScreen(context, 1); });
  // at the least size: the figures of the panels, the largest ones they take among them,
  // and the client's address whole
  list.Add("calc-lcc-overview-least",
           "life-cycle costs at the least size with the largest figures, overview page",
           AtLeastSize([](TScreenContext& context) { return LCCEditorScreen(context, 0, true); }));
  list.Add("calc-lcc-payback-least",
           "life-cycle costs at the least size with the largest figures, payback page",
           AtLeastSize([](TScreenContext& context) { return LCCEditorScreen(context, 1, true); }));
  list.Add("calc-lcc-print-options", "life-cycle-cost print options, client contact on",
           [](TScreenContext&) -> std::unique_ptr<QWidget> {
             TExportOptions options;
             options.ClientContact = true;
             return std::make_unique<TFormLCC_PrintOptions>(options);
           });
  list.Add("calc-lcc-report", "first page of the life-cycle-cost report with every option",
           [](TScreenContext&) -> std::unique_ptr<QWidget> {
             // Model and report live only inside this function. The page is turned into an image
             // and copied to the label's pixmap before they go, so the returned label depends on
             // neither.
             TScreenLCC data;
             TLCCReport report(data.Model);
             TExportOptions options;
             options.ClientContact = options.MyContact = options.ArticleList = true;
             // Prepare lays out the pages with the chosen options; page 0 can be taken from the
             // result only afterwards.
             report.Prepare(options);
             const QImage page = report::PageImage(report.Report().Prepared(), 0);
             auto label = std::make_unique<QLabel>();
             label->setPixmap(QPixmap::fromImage(page));
             // The label takes the pixel size of the page, so the picture is neither cut nor
             // padded.
             label->resize(page.size());
             return label;
           });
  list.Add("calc-belt-drive", "belt-drive dialog with the settings, before calculating",
           [](TScreenContext& context) -> std::unique_ptr<QWidget> {
             auto form = std::make_unique<TFormCalcBD>(context.Prompts);
             // The settings go into the model first, and ShowProperties then brings them to the
             // form's fields. No solution is requested, so the dialog stays at its start.
             form->Model().SetProperties("SPA", 4, 4, 1, 3);
             form->ShowProperties();
             form->SetOperatingSpeed(1396);
             return form;
           });
  list.Add("calc-belt-drive-chosen",
           "belt-drive dialog opened again on the drive chosen for one of three RBR 450 at "
           "20388 m³/h and 498 Pa: the solutions with the chosen one selected",
           [](TScreenContext& context) -> std::unique_ptr<QWidget> {
             auto com = Catalogue(context);
             auto form = std::make_unique<TFormCalcBD>(context.Prompts);
             TQmADOCom& kept = Keep(form.get(), std::move(com));
             TBeltDriveRequest request;  // one fan's share: 6796 m³/h at 1848 rpm, 1.69 kW
             // The query comes from the kept reference because com was emptied by the move above.
             request.Query = kept.NewQuery();
             request.FanType = "RBR 450";
             request.Design = "LG90";
             request.MotorSize = "112";
             request.PShaftFan = 1.69;
             // The fan turns faster than the motor: 1848 / 1445 is a ratio of about 1.28, which
             // the drive has to provide.
             request.nFan = 1848;
             request.nNomMot = 1445;
             request.PNomMot = 4;
             request.MotShaft = 28;
             // The dialog's inputs and the drive passed to ShowChosen come from the same request.
             // If they differed, the chosen drive might not be among the solutions.
             SetBeltDriveInputs(form->Model().BDList, request);
             form->Model().SetProperties("ALL", 4, 4, 1, 3);
             form->ShowProperties();
             // The same speed as request.nFan; the two have to be changed together.
             form->SetOperatingSpeed(1848);
             form->ShowChosen(DesignedBeltDrive(request));
             return form;
           });
  list.Add("calc-airbox", "airbox lengths of a 1400 x 1400 housing for a 600 mm fan",
           [](TScreenContext& context) -> std::unique_ptr<QWidget> {
             auto com = Catalogue(context);
             // The form takes the plain pointer before Keep takes the connection over; the object
             // stays at its address, so the pointer remains good.
             auto form = std::make_unique<TFormCalcAHU>(com.get());
             TQmADOCom& kept = Keep(form.get(), std::move(com));
             TAccessorie acc;
             acc.Width = acc.Height = 1400;
             acc.SetSpecialInfoText("PRESSDOOR=1");
             // Query and fan length must be set before LoadAirbox, which works out the lengths
             // from them and from the article.
             form->Model().MyQuery = kept.NewQuery();
             form->Model().FanLength = 600;
             form->SetArticle(acc);
             form->LoadAirbox();
             return form;
           });
  list.Add("calc-commissioning", "commissioning costs of a fan grid of a VELSTRA series",
           [](TScreenContext& context) -> std::unique_ptr<QWidget> {
             auto form = std::make_unique<TFormCalcCom>(context.Prompts);
             // Picks the service record by its ID, so "SCREEN" has to match the ID set in
             // ScreenService.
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
             // Clearing first gives defined values to the fields that are not set here.
             a.Clear();
             a.Baugroesse = "71";
             a.Polzahl = "4";
             a.PNenn = 0.37;
             a.Hersteller = "North";
             // Copied after the common fields are filled, so both motors share poles and maker and
             // differ in size and power alone.
             TMotorDaten b = a;
             b.Baugroesse = "80";
             b.PNenn = 0.75;
             form->SetMotor(a);
             form->SetAddMotor(b);
             return form;
           });
  list.Add("calc-own-motor", "own motor data, imposed 60 Hz, speed above the impeller's",
           [](TScreenContext&) -> std::unique_ptr<QWidget> {
             // The form holds a reference to the picker after this function has returned, so it is
             // static. One object can serve all calls because it has no state.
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
             m.maxN = 3000;
             m.eta = 0.845;
             // Lies below the motor's maximum speed of 3000, which produces the state the entry
             // describes. The limit and the imposed frequency are set before the motor they apply
             // to.
             form->SetMaxImpSpeed(2800);
             form->SetFrequency(60);
             form->SetMotor(m);
             return form;
           });
  list.Add("calc-custom-curves", "custom curve speeds, one above the maximum",
           [](TScreenContext&) -> std::unique_ptr<QWidget> {
             auto form = std::make_unique<TFormCustomCurves>();
             form->SetMaxSpeed(1400);
             // With the maximum at 1400, the speeds 1200 and 900 are allowed and 1500 is too high.
             form->SetCurves({1200, 900, 1500});
             return form;
           });
  list.Add("calc-nameplate", "nameplate export of one fan on a fake store",
           [](TScreenContext& context) -> std::unique_ptr<QWidget> {
             // The form wants the store in its constructor, while Keep wants the finished form. So
             // the store is made first and gets its owner two lines later.
             auto& store = *new TScreenStore;
             auto form = std::make_unique<TFormPrintNameplate>(store, context.Prompts);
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
             // Without a fan there are no plate data to fill in, so offer and position are left
             // out here.
             form->SetDataType(nptNone);
             return form;
           });
  list.Add("calc-erp-axial-7-46-kw", "ErP calculator: axial fan, static, 7.46 kW, 55.437 %",
           [](TScreenContext&) -> std::unique_ptr<QWidget> {
             struct TForm : TCoreHolder<TERPCalculation>, TFormERPCalc {
               TForm() : TFormERPCalc(CoreObject) {
                 CoreObject.Pw = 7.46;
                 CoreObject.EtaStat = 55.437;
                 CoreObject.EtaTot = 61.2;
                 // The enumerator doubles as the index in the combo box, so the box's entries must
                 // stand in the order of the enumeration. The category is also set on the core
                 // object, so that both agree before the status is calculated.
                 ComboBoxBauart->setCurrentIndex(ecAxial);
                 CoreObject.SetCategory(ecAxial);
                 CalcERP_Status();
               }
             };
             return std::make_unique<TForm>();
           });
  list.Add("calc-erp-no-point",
           "ErP calculator of a fan view without an operating point: it asks for one",
           [](TScreenContext&) -> std::unique_ptr<QWidget> {
             struct TForm : TCoreHolder<TERPCalculation>, TFormERPCalc {
               TForm() : TFormERPCalc(CoreObject) {
                 // With this flag off, the status call shows the request for an operating point
                 // instead of a result.
                 CoreObject.HasPoint = false;
                 CalcERP_Status();
               }
             };
             return std::make_unique<TForm>();
           });
  list.Add("calc-operating-point", "operating-point dialog, 1000 m³/h and 200 Pa, units shown",
           [](TScreenContext&) -> std::unique_ptr<QWidget> {
             struct TForm : TCoreHolder<TSetOP>, TFormSetOP {
               TForm() : TFormSetOP(CoreObject) {
                 // The form has already been constructed when these texts are set, so ShowState is
                 // needed to bring them onto it.
                 CoreObject.Airflow = "1000";
                 CoreObject.Pressure = "200";
                 ShowState();
               }
             };
             return std::make_unique<TForm>();
           });
  list.Add("calc-operating-point-no-units", "operating-point dialog of the comparison tab",
           [](TScreenContext&) -> std::unique_ptr<QWidget> {
             struct TForm : TCoreHolder<TSetOP>, TFormSetOP {
               TForm() : TFormSetOP(CoreObject) { HideUnits(); }
             };
             return std::make_unique<TForm>();
           });
  list.Add("calc-fan-count", "fan-count dialog, 2 fans",
           [](TScreenContext&) -> std::unique_ptr<QWidget> {
             struct TForm : TCoreHolder<TFanCount>, TFormFanCount {
               // The count is given while the holder is initialised, before the form is
               // constructed from it, so no refresh is needed afterwards.
               TForm() : TCoreHolder<TFanCount>{TFanCount{false, "2"}}, TFormFanCount(CoreObject) {}
             };
             return std::make_unique<TForm>();
           });
  list.Add("calc-partial-load-3-points", "partial-load editor with 3 points by load",
           [](TScreenContext& ctx) -> std::unique_ptr<QWidget> {
             TZephra& z = FanEngine(ctx);
             z.CustomOPEdit = true;
             struct TForm : TCoreHolder<TOPsEditor>, TFormOPs {
               explicit TForm(TZephra& engine)
                   : TCoreHolder<TOPsEditor>{TOPsEditor(engine)}, TFormOPs(CoreObject) {}
             };
             auto form = std::make_unique<TForm>(z);
             // Clears the points the editor may have taken from the engine, so that exactly the
             // three added below remain.
             form->CoreObject.DelAll();
             // Set again after DelAll, so that the new points are added with custom editing on.
             z.CustomOPEdit = true;
             for (double load : {95.0, 85.0, 75.0}) {
               TPartialOP row(z, form->CoreObject.AddOP());
               // The cast to int makes the text "95"; to_string on the double would give
               // "95.000000". The edit is taken as typed text, and ApplyPending then carries it
               // into the point.
               row.EditChange(TPOPEdit::Load, std::to_string(static_cast<int>(load)));
               row.ApplyPending();
             }
             // The setting is held in the core object and in the check box; both are set so that
             // the dialog agrees with its data.
             form->CoreObject.ShowInDiagram = true;
             form->CB_ShowInLinefield->setChecked(true);
             form->FillData(false);
             return form;
           });
  list.Add("calc-partial-load-viewer", "the fan view's partial-load list with the standard points",
           [](TScreenContext& ctx) -> std::unique_ptr<QWidget> {
             TZephra& z = FanEngine(ctx);
             // Comes after FanEngine, as the standard points are for the operating point
             // calculated there.
             z.SetStdOPList();
             auto viewer = std::make_unique<TFormPOPViewer>(z);
             viewer->FillSurface();
             return viewer;
           });
  list.Add("calc-configurator-side-not-reached",
           "configurator hand-over: supply reached, exhaust 9000 m³/h at 900 Pa not reached",
           [](TScreenContext& ctx) -> std::unique_ptr<QWidget> {
             TZephra& z = FanEngine(ctx);
             struct TForm : TCoreHolder<TInputTessvikData>, TFormInputTessvikData {
               explicit TForm(TZephra& engine) : TFormInputTessvikData(CoreObject) {
                 CoreObject.Open(engine, "ANX 355-EC", "ANX", "Zuluft links", true);
                 // The supply side keeps the point FanEngine calculated, and the exhaust side gets
                 // one beyond this fan. DataChange takes over the texts, CheckOP tests them and
                 // ShowState shows the result, so the calls must keep this order.
                 CoreObject.ExhAir = "9000";
                 CoreObject.ExhPres = "900";
                 CoreObject.DataChange(TTessvikEdit::Exhaust);
                 CoreObject.CheckOP();
                 ShowState();
               }
             };
             return std::make_unique<TForm>(z);
           });
  list.Add("calc-technical-data", "technical data of the analytic fan's first variant, curve list",
           [](TScreenContext& ctx) -> std::unique_ptr<QWidget> {
             TZephra& z = FanEngine(ctx);
             struct TForm : TCoreHolder<TDataChange>, TFormDataChange {
               explicit TForm(TZephra& engine) : TFormDataChange(CoreObject) {
                 // SelVar can return null when no variant is selected; the data fields are then
                 // left alone and just the curve list is filled.
                 if (const TVariante* v = engine.SelVar()) CoreObject.FillSurface(*v);
                 CoreObject.FillLineData(engine);
                 ShowState();
               }
             };
             return std::make_unique<TForm>(z);
           });
  list.Add("calc-conversion-factors", "airflow and static-pressure factors of the analytic fan",
           [](TScreenContext& ctx) -> std::unique_ptr<QWidget> {
             TZephra& z = FanEngine(ctx);
             struct TForm : TCoreHolder<TLineFactors>, TFormLineFactors {
               explicit TForm(TZephra& engine) : TFormLineFactors(CoreObject) {
                 CoreObject.Fill(engine);
                 // Fill writes its results to the core object; the two inputs are copied to the
                 // form by hand here, as there is no ShowState call to do it.
                 Edit_Input->setText(QString::fromStdString(CoreObject.Edit_Input));
                 Edit_Input2->setText(QString::fromStdString(CoreObject.Edit_Input2));
                 Translate();
               }
             };
             return std::make_unique<TForm>(z);
           });
}

}  // namespace zephra::ui
