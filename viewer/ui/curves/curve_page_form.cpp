/*
 * Connects the curve page to a fan view in both directions. Each notification from the view first
 * copies the view's state into the chart model, then lets the model redo what the event touched
 * (curves, point values, sound data or units). The other way round, the chart model calls back
 * through the host methods, which pass the request on to the view's calculation, its dialogs or
 * its unit switch. The fixed flag of the operating point lives on both sides: it goes to the
 * charts with the state and back to the view before a calculation.
 */
#include "viewer/ui/curves/curve_page_form.h"

#include <QLayout>
#include <QVBoxLayout>

#include "calc/model/set_operating_point.h"
#include "calc/ui/pop_editor_form.h"
#include "engine/fan_list.h"
#include "engine/variants.h"
#include "viewer/core/dialog_port.h"
#include "viewer/ui/fan_view_form.h"

namespace zephra::viewer {

TFanCurvesPart::TFanCurvesPart(TFormViewer& form) : form_(form), viewer_(form.Viewer()) {
  QWidget* area = form.ChartArea();
  // A widget holds one layout, so an existing one is reused; Qt would not install a second.
  auto* layout = area->layout() ? area->layout() : new QVBoxLayout(area);
  layout->setContentsMargins(0, 0, 0, 0);
  page_ = new TFanCurvePage(viewer_.Engine(), *this, area);
  // the view's side panel shows the values
  page_->ShowValuePanel(false);
  layout->addWidget(page_);
  QObject::connect(&form, &TFormViewer::RefreshChart, page_,
                   [this] { page_->RefreshPressureChart(); });
  // Registered last, because the handlers the view calls reach the charts through page_.
  viewer_.AddPart(*this);
}

void TFanCurvesPart::TakeState(TFanViewer& v) {
  TFanViewCharts& c = Charts();
  c.Settings = TChartSettings::FromGlobals();
  c.FixedVoltage = v.FixedVoltage();
  c.LockedMotor = v.LockedMotor();
  c.Arretiert = v.Arretiert();
  c.OPResult = v.OPResult();
  c.HasFan = v.Fan() != nullptr;
  // A pointer into the view's request, not a copy; null without a fan or when its grid type is
  // plvNone.
  c.FGDaten = v.Fan() && v.Fan()->GridType() != plvNone ? &v.Request().FGData : nullptr;
}

void TFanCurvesPart::FanLoaded(TFanViewer& v) {
  TakeState(v);
  Charts().DrawCurves();
  page_->RefreshAll();
}

void TFanCurvesPart::VariantSelected(TFanViewer& v) {
  TakeState(v);
  // Curves are recomputed only if this variant alters them; the refresh below runs either way.
  if (v.VariantChangesCurves()) Charts().DrawCurves();
  page_->RefreshAll();
}

void TFanCurvesPart::PointCalculated(TFanViewer& v) {
  TakeState(v);
  Charts().ShowOPValues();
  ShowValues();
  page_->RefreshAll();
}

void TFanCurvesPart::LanguageChanged(TFanViewer& v) {
  TakeState(v);
  // the captions made anew for the language came without the values
  Charts().FillValueLabels();
  ShowValues();
  page_->TranslateSoundHeads();
  page_->RefreshAll();
}

void TFanCurvesPart::UnitsChanged(TFanViewer& v) {
  TakeState(v);
  Charts().UnitsChanged();
  // the view's captions were set anew without values: the point's values again (a reload
  // that follows shows them in the new units)
  ShowValues();
}

void TFanCurvesPart::NoiseDistanceChanged(TFanViewer& v) {
  TakeState(v);
  Charts().ShowSoundData();
  page_->TranslateSoundHeads();  // the distance in the header
  page_->RefreshAll();
}

void TFanCurvesPart::ArrangeColumn() { page_->ArrangeColumn(viewer_.ChartColumn()); }

void TFanCurvesPart::RefillPartialLoads() {
  // isVisibleTo ignores whether the page itself is showing, so the list is also refilled while the
  // page is hidden, but not when its own panel is switched off.
  if (page_->POPViewer().isVisibleTo(page_)) page_->POPViewer().FillSurface();
}

void TFanCurvesPart::ShowValues() {
  TSidePanel& panel = viewer_.SidePanel();
  // Copies finished texts only, so the model must have filled its labels before this is called.
  for (const auto& [name, text] : Charts().Labels().Named()) panel.Text[name] = text;
}

void TFanCurvesPart::SetOPPoint() {
  // the point typed as it was leaves the position unmarked
  viewer_.MarkOnlyChanges([this] {
    // The flag goes over first, so that the view calculates with the charts' current setting.
    viewer_.SetArretiert(Charts().Arretiert);
    viewer_.SetOPPoint();
  });
  form_.ShowState();
}

void TFanCurvesPart::CalcOP() {
  viewer_.SetArretiert(Charts().Arretiert);
  viewer_.CalcOP();
  form_.ShowState();
}

bool TFanCurvesPart::EditOperatingPoint(TSetOP& op) {
  IFanViewDialogs* dialogs = viewer_.Services().Dialogs;
  // Without a dialog service the answer is false, the same as when the dialog returns false.
  return dialogs != nullptr && dialogs->OperatingPoint(op);
}

void TFanCurvesPart::Refused(const std::string& message) {
  if (IFanViewDialogs* dialogs = viewer_.Services().Dialogs) dialogs->Refused(message);
}

void TFanCurvesPart::UpdateUnits(int unitSys) {
  if (viewer_.Services().Host.UpdateUnits) viewer_.Services().Host.UpdateUnits(unitSys);
}

bool TFanCurvesPart::SelectedBeltMotor(TBeltDriveMotor& motor) {
  // A negative row means no selection, and SelVar is not asked then; motor stays untouched when
  // false is returned.
  const TVariante* var = viewer_.SelectedRow() >= 0 ? viewer_.SelVar() : nullptr;
  if (!var) return false;
  motor = {var->fMotordaten.Baugroesse, var->fMotordaten.Polzahl, var->fMotordaten.PNenn};
  return true;
}

void TFanCurvesPart::ClearVariantsForReload(const TBeltDriveMotor* kept) {
  // the reload that SetOPPoint starts rebuilds the rows and selects this motor again
  if (kept) viewer_.Request().LastRTMot = *kept;
}

}  // namespace zephra::viewer
