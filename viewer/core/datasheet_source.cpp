#include "viewer/core/datasheet_source.h"

#include <algorithm>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/text/delimited_text.h"
#include "base/text/numbers.h"
#include "base/text/text_routines.h"
#include "engine/dl_data.h"
#include "engine/fan_list.h"
#include "engine/sound_levels.h"
#include "engine/variants.h"
#include "engine/zephra.h"
#include "viewer/core/fan_view.h"

namespace zephra::viewer {

TDataSheetSource::TDataSheetSource() = default;
TDataSheetSource::~TDataSheetSource() = default;

bool IsBeltDriveAccessory(const TAccessorie& accessory) {
  return UpperCaseAZ(accessory.AccType).find("RIEMENTRIEB") != std::string::npos;
}

bool FindBeltDriveInfo(const TVariante& variant, std::vector<std::string>& info) {
  info.clear();
  for (const auto& acc : variant.Accessories())
    if (IsBeltDriveAccessory(*acc)) {
      info = acc->SpecialInfo;
      return !info.empty();
    }
  return false;
}

bool BeltDriveFitsSpeed(const std::vector<std::string>& info, double speed) {
  const double driven = ParseFloatDef(ValueOfName(info, "FANSPEED"), 0);
  if (!(speed > 0 && driven > 0)) return false;
  // the design's fan-pulley window: the ideal pulley lowered by the plus and raised by
  // the minus tolerance, strictly
  const TGlobals& g = Globals();
  const bool aboveLower = driven > speed * 100 / (100 + std::max(g.BDnTol, 0));
  return aboveLower && (g.BDpTol >= 100 || driven < speed * 100 / (100 - std::max(g.BDpTol, 0)));
}

namespace {

// An octave row of the view's list: caption, total, the eight bands, label and pressures,
// each level as the view's sound table shows it (found63Hz as there, from row to row).
TOctaveRow OctaveRow(const std::string& caption, const TOctaves& o, const std::string& label,
                     bool& found63Hz) {
  TOctaveRow row{caption, SoundLevelTexts(o, found63Hz)};
  row.Items.insert(row.Items.end(), {"", label, FloatToStr(ShownSoundLevel(o.LP1)),
                                     FloatToStr(ShownSoundLevel(o.LPx))});
  return row;
}

// The catalogue's mounting word ("frei", "Kanal", "Gehäuse") in the print language.
std::string PrintedMounting(const std::string& mounting) {
  return mounting.empty() ? mounting : TranslateTextTo(mounting, Globals().PrintLanguage);
}

}  // namespace

void FillDataSheetSource(TZephra& z, const TFanListItem* fan, bool fixed, TDataSheetSource& s) {
  if (fan) {
    s.MotorType = fan->Motortype;
    s.MotorID = fan->MotorID;
    s.Archived = fan->archiv;
    s.BeltDriven = fan->BeltDrive;
    s.GridType = fan->GridType();
    s.SeriesName = fan->Parent() ? fan->Parent()->SeriesName : fan->Serie;
    s.Description = fan->Description;
    s.MainCat = fan->MainCat;
    s.Ex = fan->Ex;
    s.Voltage = fan->Voltage;
  } else {
    s.MotorType = z.MotorTyp();
    s.MotorID = z.MotorID();
    s.Archived = z.archiviert();
    s.BeltDriven = z.Riementrieb();
    s.SeriesName = z.SerieName();
    s.Description = z.Beschreibung();
    s.MainCat = z.MainCat();
  }
  s.Variant = z.SelVar();
  s.FanCount = z.FanCount();
  s.Density = z.Density();
  s.UnitSystem = z.UnitSystem();
  s.ShowLineField = z.ShowLF();
  s.ShowTecData = z.ShowTD();
  s.LogScale = z.LogScale();
  s.TargetVol = z.MainOP().sVol;
  s.TargetDp = z.MainOP().sdp;
  s.MainOP.Assign(z.rMainOP());
  s.MainLWA = z.MainLWA();
  s.MainMounting = PrintedMounting(z.MainOct().Mounting);
  s.VelocityUnit = z.VelocityUnit();
  s.MaxSpeed = z.DLDaten().maxN();
  s.NCCVerdict = z.NCCResult();
  s.HasSecDS = z.SecDataSet().HasData;
  s.SecND = z.SecDataSet().NominalData;
  s.SecMotorType = z.SecDataSet().MotorTyp;
  s.Currency = z.GCS();
  s.LpAxm = FloatToStr(z.NoiseDistance());  // the distance the sound pressures are computed at
  s.Arretiert = fixed;
  s.HasRTInfo = fixed && s.Variant && FindBeltDriveInfo(*s.Variant, s.RTInfo) &&
                BeltDriveFitsSpeed(s.RTInfo, s.MainOP.N);
  if (s.HasRTInfo) {
    TOperatingPoint oneFan;
    oneFan.Assign(z.MainOP());
    oneFan.Vol /= std::max(1, z.FanCount());
    oneFan.PShaft = OneFanShaftPower(z);
    z.RoundOP(oneFan, s.BeltDriveOP);
  }
  const TOperatingPoint& op = s.MainOP;
  s.HasOctaveSpectra[0] = fixed && op.OctavesIN.Loaded;
  s.HasOctaveSpectra[1] = fixed && op.OctavesOUT.Loaded;
  s.HasOctaveSpectra[2] = fixed && op.OctavesCAS.Loaded;
  // the sound table as the view shows it: the point's levels, no row without a fixed point
  // (the sheet prints no other figure of a point that is not fixed) or while the point has
  // no sound power
  s.Octaves.clear();
  s.f63HzFound = false;
  const char* const sides[] = {"IN", "OUT", "CAS"};
  const TOctaves* spectra[] = {&op.OctavesIN, &op.OctavesOUT, &op.OctavesCAS};
  for (int i = 0; i < 3; ++i)
    if (fixed && spectra[i]->Loaded && HasSoundLevels(op))
      s.Octaves.push_back(
          OctaveRow(sides[i], *spectra[i], PrintedMounting(spectra[i]->Mounting), s.f63HzFound));
  // the 50/60 Hz page's table: the catalogue spectra, as the view's table of the second set
  // (a 63 Hz level found anew in it)
  s.ConnOctaves.clear();
  if (z.HasSecDS(OnlyErPProducts())) {
    const TSoundData sound = z.SoundData();
    const TOctaves* catalogue[] = {&sound.OctIN, &sound.OctOUT, &sound.OctCAS};
    bool found63Hz = false;
    for (int i = 0; i < 3; ++i)
      if (catalogue[i]->Loaded)
        s.ConnOctaves.push_back(OctaveRow(sides[i], *catalogue[i], "", found63Hz));
  }
}

}  // namespace zephra::viewer
