// The dialogs the fan view opens for the fan it shows and what it takes back from
// them (through the dialog port IFanViewDialogs).

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/input_block.h"
#include "base/text/numbers.h"
#include "calc/model/data_change.h"
#include "calc/model/erp_calculation.h"
#include "calc/model/own_motor.h"
#include "calc/model/set_operating_point.h"
#include "calc/model/tessvik_data.h"
#include "engine/accessories.h"
#include "engine/dl_data.h"
#include "engine/fan_list.h"
#include "engine/operating_point.h"
#include "engine/variants.h"
#include "viewer/core/dialog_port.h"
#include "viewer/core/documents_page.h"
#include "viewer/core/fan_view.h"

namespace zephra {

namespace {

int MaxImpellerSpeed(const TZephra& engine) {
  return static_cast<int>(std::lround(engine.DLDaten().maxN()));
}

}  // namespace

void TFanViewer::ChangeMyData() {
  if (services_.Dialogs == nullptr || selVar_ == nullptr) return;
  TDataChange data;
  data.FillSurface(*selVar_);
  data.FillLineData(engine_);
  const TDataChange shown = data;
  if (!services_.Dialogs->ChangeData(data)) return;
  if (const std::string refusal = data.Refusal(); !refusal.empty()) {
    services_.Dialogs->Refused(refusal);
    return;
  }
  // The variant's data go into the position, which marks only what it keeps of them (not
  // the weight nor its approximate mark); OK on the data as they were shown changes nothing.
  bool surface = false;
  MarkOnlyChanges([&] {
    data.ReadSurface(*selVar_);
    TDataChange taken;
    taken.FillSurface(*selVar_);
    surface = taken.Edits != shown.Edits || taken.CB_SetCirca != shown.CB_SetCirca;
    if (!surface) return;
    // the ordered fan article is named after the variant whose data the position keeps;
    // a weight alone stays with the view
    const auto kept = [](std::map<std::string, std::string> edits) {
      edits.erase("EditWeight");
      return edits;
    };
    TAccessorie* article = selVar_->SelFan();
    if (article != nullptr && kept(taken.Edits) != kept(shown.Edits)) {
      article->ArtNo = selVar_->ArtNr;
      article->Bezeichnung = selVar_->Bezeichnung;
    }
    ShowChangedData();
    MarkDirty();
  });
  // the curves hidden or renamed stay with the view
  if (data.LineEdit) {
    data.ReadLineData(engine_);
    CurvesChanged();
  }
  if (surface || data.LineEdit) changed_ = true;
}

void TFanViewer::SetVolPresFacts() {
  if (services_.Dialogs == nullptr || selVar_ == nullptr) return;
  TLineFactors factors;
  factors.Label_Prompt = TranslateText("Bitte Volumenstrom- und stat. Druckfaktor eintragen");
  factors.Label_AF = TranslateText("Volumenstrom") + ":";
  factors.Label_Pres = TranslateText("stat. Druck") + ":";
  factors.Edit_Input = FloatToStr(volFact_);
  factors.Edit_Input2 = FloatToStr(presFact_);
  if (!services_.Dialogs->LineFactors(factors)) return;
  if (const std::string refusal = factors.Refusal(); !refusal.empty()) {
    services_.Dialogs->Refused(refusal);
    return;
  }
  if (factors.VolumeFactor() == engine_.VolFact() && factors.PressureFactor() == engine_.PresFact())
    return;
  volFact_ = factors.VolumeFactor();
  presFact_ = factors.PressureFactor();
  const bool wasChanged = changed_;
  // the pressure factor first: the airflow factor computes the curves anew with both
  engine_.SetPresFact(presFact_);
  engine_.SetVolFact(volFact_);
  ViewOnly([this] {
    CallParts(&IFanViewPart::FanLoaded);
    ShowTechData();
    CallParts(&IFanViewPart::VariantSelected);
    CalcOP();  // the point on the scaled curves
  });
  changed_ = wasChanged;  // a factor change alone does not mark the fan as changed
}

void TFanViewer::ShowErPCalculation() {
  if (services_.Dialogs == nullptr) return;
  TERPCalculation calc;
  // only a fixed point is rated, as the data sheet prints only a fixed one: a point the
  // pointer previews is none the user chose
  calc.HasPoint = Arretiert();
  if (calc.HasPoint) {
    const TOperatingPoint& op = engine_.MainOP();
    // the regulation rates one fan: of several in parallel, one fan's share of the input
    // power (its efficiencies are those of the whole)
    calc.Pw = op.P / std::max(1, engine_.FanCount());
    calc.EtaStat = op.eta_stat;
    calc.EtaTot = op.eta_tot;
  }
  calc.CalcERP_Status();
  services_.Dialogs->ErPCalculation(calc);
}

void TFanViewer::CreateMyMotor(double freq) {
  if (services_.Dialogs == nullptr || !fan_ || fan_->MotorID == 0 || ui::BlockMouseInput) return;
  TOwnMotorSetup setup;
  setup.MaxImpSpeed = MaxImpellerSpeed(engine_);
  // a fan whose motors run on one mains frequency imposes it: an own motor of another
  // frequency would not fit the fan (the main window's frequency only fills the gap)
  const double fanFrequency = engine_.MotItem().Frequenz;
  setup.Frequency = fanFrequency > 0 ? fanFrequency : freq;
  setup.PowerUnit = engine_.PowerSystem();
  setup.ExMotor = engine_.EX();
  if (const TVariante* variant = engine_.Varianten().GetCMVariante()) {
    setup.HasMotor = true;
    setup.Motor = variant->fMotordaten;
  }
  std::unique_ptr<IOwnMotorDialog> dialog = services_.Dialogs->OwnMotor(setup);
  if (!dialog || !dialog->ShowMotorPage()) return;
  // the motor given as it was (the own motor chosen again) leaves no mark
  MarkOnlyChanges([&] {
    SelectRow(TakeOwnMotor(dialog->MyMot(), [&dialog](TVariante& variant) {
      TOwnMotorArticle article{variant.ArtNr, variant.Bezeichnung, FloatToStr(variant.FanWeightDB),
                               FloatToStr(variant.Preis)};
      if (!dialog->ShowArticlePage(article)) return;
      variant.ArtNr = article.EditFanArtNo;
      variant.Bezeichnung = article.EditFanName;
      variant.Preis = ParseFloatDef(article.EditFanPrice, 0);
      variant.FanWeightDB = ParseFloatDef(article.EditFanWeight, 0);
      variant.SetSpecialFans();
    }));
  });
}

int TFanViewer::RestoreOwnMotor(const TVariante& kept) {
  return TakeOwnMotor(kept.fMotordaten, [&kept](TVariante& variant) {
    variant.ArtNr = kept.ArtNr;
    variant.Bezeichnung = kept.Bezeichnung;
    variant.Preis = kept.Preis;
    variant.FanWeightDB = kept.FanWeightDB;
    if (!kept.Fans().Empty()) variant.SetSpecialFans();
  });
}

int TFanViewer::TakeOwnMotor(const TMotorDaten& motor,
                             const std::function<void(TVariante&)>& fanArticle) {
  TVarianten& variants = engine_.Varianten();
  TVariante* variant = variants.GetCMVariante();
  if (variant == nullptr) {
    variant = &variants.AddItem();
    variant->CustomMotor = true;
  }
  int row = -1;
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
    if (rows_[i].Variant == variant) row = i;  // the last one counts
  // as the user gave it: a highest speed it does not state stays unstated (the engine
  // runs the fan up to the impeller's then)
  variant->fMotordaten.Assign(motor);
  if (!variants.LoadCMVar(*variant)) {
    // No standard variant fits the motor: the fan article is entered by hand. Without a
    // name of its own the fan is named by its type.
    if (variant->Bezeichnung.empty()) variant->Bezeichnung = engine_.vTyp();
    fanArticle(*variant);
    if (variant->Bezeichnung.empty()) variant->Bezeichnung = engine_.vTyp();
    variant->CalcFanCountData();
    variant->CalcNominalErP(engine_);
  }
  if (row < 0) {
    rows_.push_back({variant, {}});
    row = static_cast<int>(rows_.size()) - 1;
  }
  FillVariantRow(row);
  return row;
}

void TFanViewer::CreateMyCurves() {
  if (services_.Dialogs == nullptr || !fan_ || fan_->MotorID == 0 || ui::BlockMouseInput) return;
  TCustomCurves curves;
  curves.SetMaxSpeed(MaxImpellerSpeed(engine_));
  curves.SetCurves(myCurves_);
  if (!services_.Dialogs->CustomCurves(curves)) return;
  useMyCurves_ = true;
  myCurves_ = curves.GetCurves();
  engine_.SetCustomSpeeds({myCurves_.begin(), myCurves_.end()});
  CurvesChanged();
}

void TFanViewer::CurvesChanged() {
  ViewOnly([this] {
    CallParts(&IFanViewPart::FanLoaded);
    CalcOP();  // the point's own curve and system curve on the curves drawn anew
  });
}

void TFanViewer::ViewOnly(const std::function<void()>& change) {
  const bool outer = viewOnly_;
  viewOnly_ = true;
  try {
    change();
  } catch (...) {
    viewOnly_ = outer;
    throw;
  }
  viewOnly_ = outer;
}

bool TFanViewer::PrepareTessvikData(TInputTessvikData& data) {
  if (Globals().TessvikPath.empty() || !fan_ || selVar_ == nullptr) return false;
  const std::string picture = fan_->Parent() != nullptr ? fan_->Parent()->PicFile : fan_->PicFile;
  data.SBPicFile = CategoryPictures(picture).View;
  data.Open(engine_, VariantText(*selVar_, vcName), fan_->Serie,
            TranslateTextTo(selVar_->LangID, 1031), Arretiert());
  return true;
}

void TFanViewer::GB_OztClick() {
  TInputTessvikData data;
  if (services_.Dialogs == nullptr || !PrepareTessvikData(data)) return;
  const bool confirmed = services_.Dialogs->InputTessvikData(data);
  data.FormClose();  // closed in any way: the engine's point as it was
  if (confirmed) data.HandOver();
}

}  // namespace zephra
