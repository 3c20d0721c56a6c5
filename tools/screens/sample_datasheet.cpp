#include "tools/screens/sample_datasheet.h"

#include <stdexcept>

#include "base/globals.h"
#include "engine/kv_curves.h"
#include "engine/variants.h"
#include "engine/zephra.h"

namespace zephra::viewer {

namespace {

// The fan-list entry of the engine's loaded type.
void FillFan(TFanListItem& fan, TZephra& z) {
  fan.vTyp = z.vTyp();
  fan.vTypAnzeige = z.Typename();
  fan.Frequency = z.Frequenz();
  fan.Motortype = z.MotorTyp();
  fan.MotorID = z.MotorID();
  fan.MainCat = z.MainCat();
  fan.SubCat = z.SubCat();
  fan.SerieID = z.SerieID();
  fan.Serie = z.SerieName();
  fan.archiv = z.archiviert();
  fan.BeltDrive = z.Riementrieb();
  fan.Description = z.Beschreibung();
  fan.minWidth = z.minWidth();
  fan.minHeight = z.minHeight();
}

// Loads the type, selects the variant and fills the fan-list entry.
TZephra& Loaded(TFanListItem& fan, TZephra& z, const std::string& vTyp, const std::string& freq,
                int motorID, int variant) {
  z.LoadData(vTyp, freq, motorID);
  if (z.DataLoaded() && z.Riementrieb() && z.Varianten().Count() == 0) {
    // A belt-driven fan lists its variants for a designed drive: fan speed and power.
    z.SetBDSpeed(1450);
    z.SetBDPower(2.2);
    z.LoadData(vTyp, freq, motorID);
  }
  if (!z.DataLoaded() || z.Varianten().Count() == 0)
    throw std::runtime_error("the catalogue has no fan type \"" + vTyp + "\"");
  z.SetVarIndex(variant < z.Varianten().Count() ? variant : 0);
  FillFan(fan, z);
  return z;
}

// A point a little below the middle of the largest curve.
bool MidCurvePoint(TZephra& z, double& vol, double& dp) {
  const TKvCurves& curves = CurrentCurveSet(z);
  const TKvCurve* best = nullptr;
  for (int i = 0; i < curves.Count(); ++i) {
    const TKvCurve* c = curves.FGetCurve(i);
    if (c->pres.NumberOfPoints() > 2 && (!best || c->CurveParameter > best->CurveParameter))
      best = c;
  }
  if (!best) return false;
  const TVertex p = best->pres.FGetPoint(best->pres.NumberOfPoints() / 2 + 1);
  vol = p.X;
  dp = p.Y * 0.9;
  return vol > 0 && dp > 0;
}

}  // namespace

TSampleDataSheet::TSampleDataSheet(TZephra& engine, const std::string& vTyp,
                                   const std::string& freq, int motorID, double vol, double dp,
                                   int variant)
    : View(Loaded(Fan, engine, vTyp, freq, motorID, variant), &Fan), Sheet(View, Port) {
  if (vol < 0 && !MidCurvePoint(engine, vol, dp)) vol = 0;
  if (vol > 0) View.SetOperatingPoint(true, vol, dp);
}

bool SetSampleBeltDrive(TVariante& variant) {
  for (const auto& acc : variant.Accessories())
    if (IsBeltDriveAccessory(*acc)) {
      acc->Anzahl = 1;
      acc->SpecialInfo = {"FANSPEED=1450",
                          "FANSPEEDDEV=0.7",
                          "BELTTYPE=SPZ",
                          "BELTCOUNT=2",
                          "BELTLENGTH=1250",
                          "ARTNOBELT=4100125",
                          "AXESDISTANCE=412",
                          "FANPULLEY=SPZ 140-2",
                          "ARTNOFANPULLEY=4200140",
                          "FANSOCKET=2012-24",
                          "ARTNOFANSOCKET=4300224",
                          "MOTPULLEY=SPZ 140-2",
                          "ARTNOMOTPULLEY=4200140",
                          "MOTSOCKET=1610-28",
                          "ARTNOMOTSOCKET=4300128",
                          "INSTALLTENSION=420",
                          "TENSION=330",
                          "TIEFE_E=6.2",
                          "TIEFE_F=25",
                          "BEARINGLIFE=40000"};
      return true;
    }
  return false;
}

void SetSampleSheetOptions(bool detailed, int language) {
  TDSPrintOptions& o = Globals().DataSheetPrintOptions;
  ClearPrintOptions(o);
  o.DataSheetCompact = !detailed;
  o.DataSheet = detailed;
  o.ArticleList = o.Price = true;
  o.Drawing = o.Wiring = detailed;
  // the detailed sheets with the curve page (all five charts) and the octave bands
  o.AddCharts = detailed ? 0b11111 : 0;
  o.OctaveBands = detailed;
  o.PrintLanguage = language;
  Globals().PrintLanguage = language;
}

}  // namespace zephra::viewer
