/*
 * Builds the label dialog's nameplate records from one of two sources, the fan a view shows or a
 * stored project position, and starts the dialog in the matching mode. Both fill functions write
 * the same fields of TNPData and take the density from the program's globals. The export uses the
 * first mode that applies: the active view, then the project tab, then the order-number mode.
 */
#include "viewer/core/nameplate_data.h"

#include <vector>

#include "base/globals.h"
#include "calc/model/nameplate.h"
#include "engine/fan_list.h"
#include "engine/variants.h"
#include "project/model/project.h"
#include "viewer/core/fan_view.h"

namespace zephra {

bool FillNPDataFromViewer(TNPData& Data, const TFanViewer& Viewer) {
  const TFanListItem* fan = Viewer.Fan();
  const TVariante* variant = Viewer.SelVar();
  if (fan == nullptr) return false;
  const TProjectItem* item = Viewer.MyPI();
  Data.Position = item != nullptr ? item->GetPosition() : std::string();
  if (variant != nullptr) {
    Data.FanCount = variant->FanCount;
    Data.FanName = variant->Bezeichnung;
    Data.ArtNo = variant->ArtNr;
    Data.FanWeight = variant->FanWeight;
    Data.NomData = variant->fNenndaten;
  } else {
    Data.FanCount = Viewer.Engine().FanCount();
    Data.FanName = Viewer.Engine().Typename();
    Data.ArtNo.clear();
    Data.FanWeight = 0;
    Data.NomData.Clear();
  }
  // Runs after both branches, so a chosen fan article's number also replaces the one just cleared
  // for a fan without a variant.
  if (const TAccessorie* article = Viewer.Offer().SelFanArticle()) Data.ArtNo = article->ArtNo;
  Data.Arretiert = Viewer.Arretiert();
  Data.Density = Globals().AirDensity;
  Data.Voltage = fan->Voltage;
  Data.MotorType = fan->Motortype;
  Data.ROP.Assign(Viewer.Engine().MainOP());
  return true;
}

void FillNPDataFromProjectItem(TNPData& Data, const TProjectItem& Item, const TFanListItem& Fan) {
  Data.Position = Item.GetPosition();
  // Fields without a source keep what Data held: without ArtNoItem the count, name, weight and
  // nominal data, without OPDaten the operating point.
  if (const TVariante* variant = Item.ArtNoItem.get()) {
    Data.FanCount = variant->FanCount;
    Data.FanName = variant->Bezeichnung;
    Data.FanWeight = variant->FanWeight;
    Data.ArtNo = variant->ArtNr;
    Data.NomData = variant->fNenndaten;
  }
  if (!Item.PIFan().ArtNo.empty()) Data.ArtNo = Item.PIFan().ArtNo;
  Data.Arretiert = Item.fArretiert;
  Data.Density = Globals().AirDensity;
  Data.Voltage = Fan.Voltage;
  Data.MotorType = Fan.Motortype;
  if (Item.OPDaten) Data.ROP.Assign(*Item.OPDaten);
}

void RunLabelExport(TPrintNameplate& Dialog, const TLabelExportContext& Context,
                    const std::function<int()>& ShowModal) {
  if (Context.ActiveView != nullptr && Context.ActiveView->FillNPData(Dialog.NPData)) {
    Dialog.DataType = nptSingle;
    ShowModal();
    return;
  }
  // The position count decides the mode, not the selection: with positions but none selected the
  // project mode still starts, with 0 plates.
  if (Context.ProjectTab && Context.Project != nullptr && Context.Project->Items.Count() > 0) {
    Dialog.DataType = nptMulti;
    // Collected before the dialog starts because the number of plates is passed along; the pairs
    // point into the project and the catalogue and own nothing.
    std::vector<std::pair<const TProjectItem*, const TFanListItem*>> plates;
    for (const auto& item : Context.Project->Items) {
      if (!item->FSelected || (item->FItemType != piFan && item->FItemType != piTLS)) continue;
      const TFindFanWith& ffw = item->FFW;
      const TFanListItem* fan = Context.Fans != nullptr
                                    ? Context.Fans->FindFan(ffw.MainCat, ffw.SubCat, ffw.SerieID,
                                                            ffw.vTyp, ffw.Frequency, ffw.MotorID)
                                    : nullptr;
      if (fan != nullptr) plates.emplace_back(&*item, fan);
    }
    ExportProjectPlates(
        Dialog, static_cast<int>(plates.size()),
        [&](TNPData& data, int i) {
          FillNPDataFromProjectItem(data, *plates[i].first, *plates[i].second);
        },
        ShowModal);
    return;
  }
  Dialog.DataType = nptNone;
  ShowModal();
}

}  // namespace zephra
