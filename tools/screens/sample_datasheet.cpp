#include "tools/screens/sample_datasheet.h"

#include <algorithm>
#include <stdexcept>

#include "base/db/reconnecting_query.h"
#include "base/db/value.h"
#include "base/globals.h"
#include "calc/model/calc_bd.h"
#include "engine/accessories.h"
#include "engine/kv_curves.h"
#include "engine/variants.h"
#include "engine/zephra.h"
#include "viewer/core/fan_view.h"
#include "viewer/core/offer_page.h"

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

// Loads the type, selects the variant and fills the fan-list entry. The sheet's point
// (vol, dp) is made concrete first: none when vol is 0, a point below the middle of the
// largest curve when vol is negative. A belt-driven fan lists its variants for a drive,
// as a view with a fixed point does: for the fan's speed and shaft power at that point.
TZephra& Loaded(TFanListItem& fan, TZephra& z, const std::string& vTyp, const std::string& freq,
                int motorID, int variant, double& vol, double& dp) {
  z.SetBDSpeed(0);
  z.SetBDPower(0);
  z.LoadData(vTyp, freq, motorID);
  if (z.DataLoaded() && vol < 0 && !MidCurvePoint(z, vol, dp)) vol = 0;
  if (z.DataLoaded() && z.Riementrieb() && vol > 0 &&
      z.ProcessOP(vol, dp, false) != popNotReached) {
    z.SetBDSpeed(z.MainOP().N);
    z.SetBDPower(OneFanShaftPower(z));
    z.LoadData(vTyp, freq, motorID);
  }
  if (!z.DataLoaded() || z.Varianten().Count() == 0)
    throw std::runtime_error("the catalogue has no fan type \"" + vTyp + "\"");
  z.SetVarIndex(variant < z.Varianten().Count() ? variant : 0);
  FillFan(fan, z);
  return z;
}

}  // namespace

TSampleDataSheet::TSampleDataSheet(TZephra& engine, const std::string& vTyp,
                                   const std::string& freq, int motorID, double vol, double dp,
                                   int variant)
    : View(Loaded(Fan, engine, vTyp, freq, motorID, variant, vol, dp), &Fan), Sheet(View, Port) {
  if (vol > 0) View.SetOperatingPoint(true, vol, dp);
}

bool SetSampleBeltDrive(TZephra& engine) {
  TVariante* variant = engine.SelVar();
  if (variant == nullptr) return false;
  for (const auto& acc : variant->Accessories())
    if (IsBeltDriveAccessory(*acc)) {
      TQmADOQuery query;
      query.SetADOCom(&engine.MyADOCom());
      std::string drive;
      try {
        drive = DesignedBeltDrive(
            BeltDriveRequestAt(engine, *variant, engine.vTyp(), engine.DataPrefix(), &query));
      } catch (const EDBError&) {
        return false;
      }
      if (drive.empty()) return false;
      acc->Anzahl = std::max(1, engine.FanCount());  // one drive per fan
      acc->SetSpecialInfoText(drive);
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
