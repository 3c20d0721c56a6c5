/*
 * Formats operating points as texts with units and lets one partial point be edited by load,
 * airflow or pressure. EditChange only stores the text and marks that edit as pending;
 * ApplyPending then writes the value into the point, has the engine recalculate it and refreshes
 * the other texts. The points live in the engine's list, and TPartialOP merely refers to one of
 * them until DeletePoint.
 */
#include "calc/model/pop_editor.h"

#include <algorithm>

#include "base/globals.h"
#include "base/text/numbers.h"
#include "engine/operating_point.h"
#include "engine/zephra.h"

namespace zephra {

// Rounding goes into a copy, so the point keeps its full precision for later calculations.
TPointTexts PointTexts(TZephra& engine, const TOperatingPoint& point) {
  TOperatingPoint r;
  engine.RoundOP(point, r);
  const TGlobals& g = Globals();
  return {r.Caption(), FloatToStr(r.Vol) + " " + g.CurAirflowUnit,
          FloatToStr(r.dp) + " " + g.CurPressureUnit, FloatToStr(r.eta_stat) + " %",
          // the input power comes in kW whatever the power unit of the motor list (HP
          // names its shaft and rated powers only), as the fan view gives it
          FloatToStr(r.P) + " " + PowerUnitText(puKW, 0)};
}

int POPRowColor(int index) { return index % 2 ? 15724527 : 16514043; }
// The editor height stops growing at 500: 15 points give 485, 16 would give 508. The viewer has a
// floor instead, 82, which two rows reach exactly.
int OPsEditorHeight(int count) { return std::min(23 * count + 140, 500); }
int POPViewerHeight(int count) { return std::max(21 * count + 40, 82); }

TPointTexts POPViewerMain(TZephra& engine) { return PointTexts(engine, engine.MainOP()); }

std::vector<TPointTexts> POPViewerRows(TZephra& engine) {
  std::vector<TPointTexts> rows;
  for (const auto& point : engine.OPList()) rows.push_back(PointTexts(engine, *point));
  return rows;
}

int TOPsEditor::Count() const { return engine_.OPList().Count(); }

TOperatingPoint& TOPsEditor::AddOP() { return engine_.OPList().AddItem(); }

void TOPsEditor::DelAll() {
  engine_.OPList().ClearData();
  engine_.CustomOPEdit = false;
}

void TOPsEditor::SetMainCaption(const std::string& text) { engine_.MainOP().SetCaption(text); }

TPartialOP::TPartialOP(TZephra& engine, TOperatingPoint& point) : engine_(engine), point_(&point) {}

// Looked up on each call because positions shift when other points leave the list; -1 after
// DeletePoint.
int TPartialOP::OPIndex() const { return point_ ? engine_.OPList().IndexOf(point_) : -1; }

bool TPartialOP::LoadVisible() const { return point_->PointSet == TPointSet::psLFP; }
bool TPartialOP::PointEditsEnabled() const { return point_->PointSet == TPointSet::psPoint; }

void TPartialOP::FillData() {
  TOperatingPoint r;
  engine_.RoundOP(*point_, r);
  EditLoad = FloatToStr(r.LFP);
  EditAirflow = FloatToStr(r.Vol);
  EditPressure = FloatToStr(r.dp);
  FillTail();
}

void TPartialOP::FillTail() {
  const TPointTexts texts = PointTexts(engine_, *point_);
  EditCaption = point_->Caption();
  LabelEta = texts.Eta;
  LabelPower = texts.Power;
  LabelAirflow = Globals().CurAirflowUnit;
  LabelPressure = Globals().CurPressureUnit;
  // The texts now match the point, so a following ApplyPending finds nothing to do.
  changed_ = TPOPEdit::None;
}

void TPartialOP::EditChange(TPOPEdit edit, const std::string& text) {
  switch (edit) {
    case TPOPEdit::Load:
      EditLoad = text;
      break;
    case TPOPEdit::Airflow:
      EditAirflow = text;
      break;
    case TPOPEdit::Pressure:
      EditPressure = text;
      break;
    case TPOPEdit::None:
      return;
  }
  // One pending edit is remembered, the latest, and PntChange parses that one alone.
  changed_ = edit;
}

bool TPartialOP::ApplyPending() {
  if (changed_ == TPOPEdit::None || !point_) return false;
  PntChange(changed_);
  return true;
}

void TPartialOP::PntChange(TPOPEdit edit) {
  TOperatingPoint& p = *point_;
  const TOperatingPoint& main = engine_.MainOP();
  double entered = 0;
  switch (edit) {
    case TPOPEdit::Load: {
      entered = ParseFloatDef(EditLoad, 0);
      // Pressure follows the square of the airflow share: a load of 80 gives 0.8 of the main
      // airflow and 0.64 of the main pressure. Both must be set before CalcOP runs on the point.
      const double share = entered / 100;
      p.SetMyLFP(entered);
      p.sVol = RoundSignificant(0, 0, share * main.Vol);
      p.sdp = share * share * main.dp;
      break;
    }
    case TPOPEdit::Airflow:
      p.sVol = ParseFloatDef(EditAirflow, 0);
      break;
    case TPOPEdit::Pressure:
      p.sdp = ParseFloatDef(EditPressure, 0);
      break;
    case TPOPEdit::None:
      return;
  }
  engine_.CalcOP(&p);
  TOperatingPoint r;
  engine_.RoundOP(p, r);
  // The edit being typed in keeps its text, except a load below the calculated one: 80 entered
  // with 82 calculated shows 82, while with 78 calculated the 80 stays.
  if (edit != TPOPEdit::Load || entered < r.LFP) EditLoad = FloatToStr(r.LFP);
  if (edit != TPOPEdit::Airflow) EditAirflow = FloatToStr(r.Vol);
  if (edit != TPOPEdit::Pressure) EditPressure = FloatToStr(r.dp);
  FillTail();
}

void TPartialOP::SetCaption(const std::string& text) { point_->SetCaption(text); }

void TPartialOP::SetPointSet(bool pressed) {
  point_->PointSet = pressed ? TPointSet::psPoint : TPointSet::psLFP;
}

void TPartialOP::DeletePoint() {
  changed_ = TPOPEdit::None;
  engine_.OPList().Extract(point_);
  // OPIndex and ApplyPending check for this null; FillData, SetCaption, SetPointSet and the
  // PointSet queries dereference the pointer and must not be called afterwards.
  point_ = nullptr;
}

}  // namespace zephra
