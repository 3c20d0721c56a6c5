/*
 * Exports the fan shown in the view as a quotation request, as property sets added to an IFC
 * model, and as a table of curve points. The quotation and the curve table get the target file and
 * further input through IPrompts before they write, and report false for a cancelled file dialog
 * as well as for a failed write. The IFC export asks nothing: it loads the model from one path,
 * extends it in memory and saves it to another. The curve export moves the curve and point
 * selection of the view's engine while it collects rows, and puts it back before it writes.
 */
#include "viewer/core/view_exports.h"

#include <filesystem>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/i18n/catalogue_title.h"
#include "base/i18n/translations.h"
#include "base/io/file_routines.h"
#include "base/prompts.h"
#include "base/text/numbers.h"
#include "engine/accessories.h"
#include "engine/curve_point_run.h"
#include "engine/fan_list.h"
#include "engine/kv_curve.h"
#include "engine/variants.h"
#include "engine/zephra.h"
#include "project/model/ifc_file.h"
#include "project/model/project_csv.h"
#include "project/model/quotation_xml.h"
#include "viewer/core/curve_export.h"
#include "viewer/core/fan_view.h"

namespace zephra {

// ---- Quotation request ----------------------------------------------------------

TQuotation FanQuotation(const TFanViewer& viewer, const std::string& requestName,
                        const std::string& positionText) {
  TQuotation quotation;
  quotation.RequestName = requestName;
  // Without a selected variant the quotation carries its request name but no position.
  if (viewer.SelVar() == nullptr) return quotation;
  AddQuotationPosition(quotation, positionText, viewer.Offer().SelFanArticle(),
                       viewer.SelVar()->Accessories());
  return quotation;
}

namespace {

// The proposed name of a file exported from the view: the viewed fan's name.
std::string FanFileName(const TFanViewer& viewer, const std::string& extension) {
  const TFanListItem* fan = viewer.Fan();
  std::string name = fan == nullptr ? std::string() : fan->vTypAnzeige;
  // The type name stands in when the display name is empty. The name is tested again after the
  // clean-up, so that an empty one proposes no file name instead of a bare ".xml".
  if (name.empty() && fan != nullptr) name = fan->vTyp;
  MakeValidFileName(name, false);
  return name.empty() ? std::string() : name + extension;
}

// One of the two texts of the export; false when the user cancelled.
bool AskText(IPrompts& prompts, const char* prompt, const char* caption, std::string& text) {
  TInputRequest request;
  request.Prompt = TranslateText(prompt) + ":";
  request.Caption = TranslateText(caption);
  const TInputAnswer answer = prompts.Input(request);
  // text is written only after OK, so a cancelled prompt leaves the caller's string as it was. An
  // empty answer given with OK is accepted.
  if (answer.Result != prOK) return false;
  text = answer.Text;
  return true;
}

}  // namespace

bool ExportFanQuotation(const TFanViewer& viewer, IPrompts& prompts) {
  if (viewer.Fan() == nullptr || viewer.SelVar() == nullptr) return false;
  TFileRequest request;
  request.Title = "proAlpha Export";
  request.Filter = "XML - File|*.xml";
  request.DefaultExt = "xml";
  request.FileName = FanFileName(viewer, ".xml");
  const std::string file = prompts.SaveFile(request);
  if (file.empty()) return false;
  std::string requestName, positionText;
  // Both texts are asked before the save, so cancelling either one ends the export with nothing
  // written.
  if (!AskText(prompts, "Anfrage", "Anfragenbezeichnung eintragen", requestName)) return false;
  if (!AskText(prompts, "Position", "Position eintragen", positionText)) return false;
  // Only TExportError becomes a message; other exceptions pass on to the caller.
  try {
    SaveQuotationXml(file, FanQuotation(viewer, requestName, positionText));
  } catch (const TExportError& e) {
    prompts.ShowMessage(TMessageKind::mkError, "", e.what());
    return false;
  }
  return true;
}

// ---- IFC model -----------------------------------------------------------------------

namespace {

// Adds values to one property set of a model. It keeps a reference to the model, which must
// outlive it, while the set's ID is its own copy.
class TPropertyWriter {
 public:
  TPropertyWriter(TIFCFile& file, std::string setID) : file_(file), set_(std::move(setID)) {}
  // NewSV: a single value of the set with its name, value and type.
  void Add(const char* name, TIfcNominalValue value, IfcValue type = IS_IfcLabel) {
    TIFCPropertySingleValue* v = file_.AddSingleValueToProperty(set_);
    // When the model returns no value object for the set, the property is left out silently and
    // the export goes on.
    if (v == nullptr) return;
    v->FName = name;
    v->FNominalValue = std::move(value);
    v->FValueType = type;
  }
  // A number shown as a label keeps the decimal separator of the user's settings.
  void Label(const char* name, double value) { Add(name, FloatToStr(value)); }

 private:
  TIFCFile& file_;
  std::string set_;
};

// The blank is added only between two texts that are not empty, so a missing house number or
// postcode leaves no stray blank.
std::string Joined(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return a + " " + b;
}

}  // namespace

// The contact is created once, on the first call, and handed out by mutable reference: a change
// made through it holds for later exports in the same run.
TAddress& IfcMakerContact() {
  static TAddress contact = TGlobals().MyAddress;  // a fresh settings object holds the maker's
  return contact;
}

TIfcExportResult CreateAndSaveIFC(TFanViewer& viewer, const std::string& source,
                                  const std::string& target) {
  const TVariante* variant = viewer.SelVar();
  std::error_code ec;
  // The overload with an error code is used so that an unreadable path counts as a failure instead
  // of throwing.
  if (source.empty() || target.empty() || variant == nullptr ||
      !std::filesystem::is_regular_file(source, ec))
    return TIfcExportResult::ieFailed;
  TIFCFile model;
  model.SetFileName(source);
  // A missing file is reported as failed; any other reason for not loading is reported as refused.
  if (model.State() != IFCState::isLoaded)
    return model.LoadError() == IfcLoadError::ileNoFile ? TIfcExportResult::ieFailed
                                                        : TIfcExportResult::ieRefused;

  // An empty set ID means that the variant's IFC_ID gave no place for the properties. Both sets
  // are then skipped, yet the model is still saved and the result is ieUnchanged.
  const std::string makerSet = model.AddProSetByID(variant->IFC_ID, "manufacturer information");
  const bool found = !makerSet.empty();
  if (found) {
    const TAddress& maker = IfcMakerContact();
    TPropertyWriter set(model, makerSet);
    set.Add("company", maker.Firma);
    set.Add("street", Joined(maker.Strasse, maker.HausNummer));
    set.Add("city", Joined(maker.PLZ, maker.Stadt));
    set.Add("country", maker.LandCode);
    set.Add("phone", maker.Telefon);
    set.Add("e-mail", maker.EMail);
    set.Add("webside", maker.Web);

    const TNominalData& nd = variant->fNenndaten;
    const TERP& erp = nd.ERP;
    TPropertyWriter tech(model, model.AddProSetByID(variant->IFC_ID, "technical data"));
    tech.Add("artcile no", variant->ArtNr);
    tech.Add("description", variant->Bezeichnung);
    tech.Add("number of fans", std::to_string(variant->FanCount));
    tech.Add("voltage", nd.U);
    tech.Add("frequency", nd.f);
    tech.Label("maximum ambient temperature", nd.FMT1);
    // The value -1000 leaves the property out, so that it does not appear in the model as a
    // temperature.
    if (nd.minT1 != -1000) tech.Label("minimum ambient temperature", nd.minT1);
    tech.Add("protection class", nd.IP);
    tech.Label("weight", variant->FanWeight);
    tech.Label("minimum pressure", nd.dpst1);
    tech.Add("ERP type", static_cast<long long>(erp.Typ), IS_IfcInteger);
    tech.Add("ERP efficiency grade N", static_cast<long long>(erp.Grade_N), IS_IfcInteger);
    tech.Add("ERP maximum efficiency", erp.eta, IS_IfcReal);
    tech.Add("ERP state", static_cast<long long>(erp.State), IS_IfcInteger);
    tech.Add("ERP air flow", erp.AirFlow, IDM_IfcVolumetricFlowRateMeasure);
    // Types 2, 4 and 7 write the total pressure, other types the static one. The property name is
    // the same for both, so a reader needs "ERP type" to tell them apart.
    const bool total = erp.Typ == 2 || erp.Typ == 4 || erp.Typ == 7;
    tech.Add("ERP pressure", total ? erp.PressureTot : erp.PressureStat, IDM_IfcPressureMeasure);
    tech.Add("ERP Lot11 efficiency", erp.Lot11, IS_IfcReal);
    // The operating point goes into the model only while the view reports it as Arretiert;
    // otherwise the set ends with the ERP values.
    if (viewer.Arretiert()) {
      const TOperatingPoint& op = viewer.Engine().rMainOP();
      tech.Add("OP air flow", op.Vol, IDM_IfcVolumetricFlowRateMeasure);
      tech.Add("OP static pressure", op.dp, IDM_IfcPressureMeasure);
      tech.Add("OP dynamic pressure", op.dp_dyn, IDM_IfcPressureMeasure);
      tech.Add("OP input power", op.P, IDM_IfcPowerMeasure);
      tech.Add("OP static efficiency", op.eta_stat, IS_IfcReal);
      tech.Add("OP total efficiency", op.eta_tot, IS_IfcReal);
      tech.Add("OP speed", op.N, IS_IfcReal);
      tech.Add("OP control value", op.Control, IS_IfcReal);
      tech.Add("OP noise power", op.Lw, IDM_IfcSoundPowerMeasure);
      tech.Add("OP current", op.I, IM_IfcElectricCurrentMeasure);
      tech.Add("OP ambient temperature", op.FMT, IDM_IfcTemperatureGradientMeasure);
      tech.Add("OP SFP", op.SFP, IS_IfcReal);
      tech.Add("OP FEI", op.FEI, IS_IfcReal);
    }
  }
  // Saved also when nothing was added, so the target exists after ieUnchanged too.
  if (!model.SaveToFile(target)) return TIfcExportResult::ieFailed;
  return found ? TIfcExportResult::ieSaved : TIfcExportResult::ieUnchanged;
}

// ---- Curve points ---------------------------------------------------------------------

namespace {

// Restores what the export changes of the engine.
class TCurveState {
 public:
  explicit TCurveState(TZephra& engine)
      : engine_(engine),
        points_(engine.CurvePoints()),
        type_(engine.CurveType()),
        index_(engine.CurveIndex()),
        point_(engine.PointIndex()) {}
  // Runs on leaving the scope, also through an exception. The point count and curve type go back
  // before the indexes, because an index has its meaning within the curves and points they select.
  ~TCurveState() {
    engine_.SetCurvePoints(points_);
    engine_.SetCurveType(type_);
    engine_.SetCurveIndex(index_);
    engine_.SetPointIndex(point_);
  }
  // A copy would restore the engine a second time, possibly after later changes, so copying is
  // ruled out.
  TCurveState(const TCurveState&) = delete;
  TCurveState& operator=(const TCurveState&) = delete;

 private:
  TZephra& engine_;
  int points_;
  TCurveType type_;
  int index_;
  int point_;
};

std::string Number(double value) { return FormatSignificant(4, 0, false, value); }

// The written rows of the current curve, each led by the name.
void AddCurveRows(TZephra& engine, const std::string& name,
                  std::vector<std::vector<std::string>>& lines) {
  // Works on the curve the caller has selected. The test moves the engine to point i before
  // reading airflow and pressure, because those getters answer for the current point.
  const std::vector<int> run = CurvePointRun(engine.CurvePoints(), [&](int i) {
    engine.SetPointIndex(i);
    return engine.CheckDefAreas(engine.Airflow(), engine.statPressure(), true);
  });
  for (int i : run) {
    // Set again, since the search above leaves the engine on whichever point it tested last.
    engine.SetPointIndex(i);
    const double vol = engine.Airflow(), dp = engine.statPressure();
    // a point where the curve's sound data give no level has an empty sound cell
    const double lw = engine.GetLwByPoint(vol, dp);
    // The order of the cells must match the header row written in ExportCurvePoints, from NAME to
    // NOISE.
    lines.push_back({name, Number(vol), Number(dp), Number(engine.Power()),
                     Number(engine.Current()), Number(engine.Speed()), Number(engine.stat_Eta()),
                     lw > 0 ? Number(lw) : std::string()});
  }
}

}  // namespace

bool ExportCurvePoints(TFanViewer& viewer, IPrompts& prompts) {
  TZephra& engine = viewer.Engine();
  if (viewer.Fan() == nullptr || !engine.HasLineField() || !engine.ShowLF()) return false;
  TFileRequest request;
  request.Filter = "CSV - File (*.csv)|*.csv";
  request.DefaultExt = "csv";
  request.FileName = FanFileName(viewer, ".csv");
  const std::string file = prompts.SaveFile(request);
  if (file.empty()) return false;
  TInputRequest input;
  input.Prompt = TranslateText("Wieviele Punkte pro Kennlinie?");
  input.Text = "10";
  input.CheckInput = true;
  input.KeyPressType = TkeyPressType::kpInt;
  input.maxZahl = kCurveExportMaxCount;
  // Cancelling this prompt does not end the export: CurveExportPointCount is told whether OK was
  // pressed and settles the number of points.
  const TInputAnswer answer = prompts.Input(input);

  std::vector<std::vector<std::string>> lines;
  {
    // Must be created before the first setter below, as it records the values to restore. The
    // block closes before the file is written, so the view's engine has its own state back even
    // when writing fails.
    TCurveState keep(engine);
    engine.SetCurvePoints(CurveExportPointCount(answer.Result == prOK, answer.Text));
    const TFanListItem& fan = *viewer.Fan();
    lines.push_back({"SERIE", "FANNAME", "DENSITY"});
    lines.push_back({fan.Serie, fan.vTypAnzeige, FloatToStr(engine.Density())});
    lines.push_back(
        {"NAME", "AIRFLOW", "PRESSURE_STAT", "POWER", "CURRENT", "SPEED", "EFF_STAT", "NOISE"});
    // Index -1 lies outside the loop over the curve list below. Its rows are named after the
    // control value and unit of the side panel, and are taken before the curve type is changed.
    engine.SetCurveIndex(-1);
    AddCurveRows(engine, viewer.SidePanel().Get("LValue_Con") + viewer.SidePanel().Get("LUnit_Con"),
                 lines);
    lines.emplace_back();
    // Set before the loop, so that CurveCount and the indexes refer to the curves of this type.
    engine.SetCurveType(viewer.FixedVoltage() ? ctFixedVoltage : ctNormal);
    for (int i = 0; i < engine.CurveCount(); ++i) {
      engine.SetCurveIndex(i);
      const TKvCurve* curve = engine.CurCurve();
      // A curve that the engine does not return gets an empty name; its rows are still collected.
      AddCurveRows(engine, curve != nullptr ? CurveLegendText(curve->CurveLegend) : std::string(),
                   lines);
      lines.emplace_back();
    }
  }
  if (!WriteFileReplacing(file, CurveExportFile(lines))) {
    prompts.ShowMessage(TMessageKind::mkError, "",
                        TranslateText("Datei konnte nicht gespeichert werden") + ": " + file);
    return false;
  }
  // Reached only after a successful write, so a failed export opens no document.
  prompts.OpenDocument(file);
  return true;
}

}  // namespace zephra
