#include "viewer/core/project_link.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <pugixml.hpp>
#include <sstream>
#include <string>

#include "base/i18n/translations.h"
#include "base/prompts.h"
#include "base/text/numbers.h"
#include "base/text/text_routines.h"
#include "calc/model/data_change.h"
#include "engine/accessories.h"
#include "engine/operating_point.h"
#include "engine/variants.h"
#include "engine/zephra_records.h"
#include "project/model/project.h"
#include "project/model/project_editor.h"
#include "viewer/core/fan_view.h"

namespace zephra {

const char* const kViewChangesNotStored =
    "Die Änderungen des Ventilators %1 sind noch nicht in seiner Projektposition \"%2\" "
    "gespeichert.";

namespace {

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The operating points of the view into the position: both emptied, and filled only
// while the point is fixed.
void StoreOperatingPoints(TFanViewer& viewer, TProjectItem& item) {
  item.OPDaten->ClearData(true);
  item.OPList->ClearData();
  item.fArretiert = viewer.Arretiert();
  if (!viewer.Arretiert()) return;
  item.OPDaten->Assign(viewer.Engine().MainOP());
  item.OPList->Assign(viewer.Engine().OPList());
}

// The accessory P of the position onto the view's accessory rows (the walk of the load);
// with keepDrive a V-belt drive keeps the design chosen for it.
void RestoreAccessory(TFanViewer& viewer, const TAccessorie& p, TNotiType notification,
                      bool keepDrive) {
  switch (p.ArtType) {
    case atMot:
    case atSFan:
    case atSMot:
      return;
    case atSAcc:
      viewer.Offer().AddAccessoryByArtNo(p.ArtNo, p.Anzahl, true);
      return;
    case atCAcc:
      viewer.Offer().AddCustomAccessory(p, true);
      return;
    default:
      break;
  }
  for (const auto& row : viewer.SelVar()->Accessories()) {
    TAccessorie& r = *row;
    if (r.ArtNo == p.ArtNo) {
      r.Anzahl = p.Anzahl;
      r.Alternative = p.Alternative;
      if (StartsWith(r.AccType, "AIBN")) r.Price = p.Price;
      if (keepDrive && AccTypeHas(r.AccType, "Riementrieb")) r.SpecialInfo = p.SpecialInfo;
      return;
    }
    if (r.AccType == "CASE_X" && p.AccType == "CASE_X") {
      r.ArtNo = p.ArtNo;
      r.Anzahl = p.Anzahl;
      r.Alternative = p.Alternative;
      r.Height = p.Height;
      r.Width = p.Width;
      r.Depth = p.Depth;
      r.SetSpecialInfoText(p.SpecialInfoText());
      return;
    }
  }
  // The fresh calculation of a grid brings its own grid and case articles.
  if (notification == TNotiType::ntRecalcFG &&
      (StartsWith(p.AccType, "FG") || p.AccType.find("CASE") != std::string::npos))
    return;
  viewer.Offer().AddAccessoryByArtNo(p.ArtNo, p.Anzahl, true);
}

// Whether a kept variant carries the user's own motor: marked so, or, in a copy that does
// not carry the mark (a project position's), by its motor's id.
bool HoldsOwnMotor(const TVariante& variant) {
  return variant.CustomMotor || IsUserDefinedMotorID(variant.fMotordaten.ID);
}

// The first row of the view that holds the same variant (fan count compared, an empty
// article number allowed) of the same kind (own motor or the catalogue's) selected. A part
// number that no row has is one the user gave with the technical data: then the row of
// the variant it was made from, the one of the same place in the catalogue (Pos), motor and
// fan count. False without one. An own motor equal to a catalogue motor in frame, power,
// poles and design never stands for that catalogue variant, nor the other way round.
bool SelectSameVariant(TFanViewer& viewer, const TVariante& variant) {
  const bool own = HoldsOwnMotor(variant);
  const auto select = [&](const std::function<bool(const TVariante&)>& same) {
    for (int row = 0; row < static_cast<int>(viewer.Rows().size()); ++row) {
      const TVariante& shown = *viewer.Rows()[row].Variant;
      if (shown.CustomMotor != own || !same(shown)) continue;
      viewer.SelectRow(row);
      return true;
    }
    return false;
  };
  if (select([&](const TVariante& shown) { return SameVariant(shown, variant, false, true); }))
    return true;
  const auto& rows = viewer.Rows();
  if (std::any_of(rows.begin(), rows.end(),
                  [&](const TVariantRow& row) { return row.Variant->ArtNr == variant.ArtNr; }))
    return false;
  return select([&](const TVariante& shown) {
    return shown.Position == variant.Position && SameMotorAndFanCount(shown, variant, false);
  });
}

// The kept variant (a position's, or the view's own over a new load of its fan) selected
// again: its row (SelectSameVariant), else its own motor given to the fan anew; then the
// technical data the user changed in it. False when the fan lists no such variant.
bool SelectKeptVariant(TFanViewer& viewer, const TVariante& kept) {
  if (!SelectSameVariant(viewer, kept)) {
    if (!HoldsOwnMotor(kept)) return false;
    viewer.SelectRow(viewer.RestoreOwnMotor(kept));
  }
  if (viewer.SelVar() != nullptr && TakeChangedTechnicalData(kept, *viewer.SelVar()))
    viewer.ShowChangedData();
  return true;
}

// The kept variant's fan article that the selected variant's article at `place` stands for:
// the first of its number. An article the kept list does not hold stands for the kept one
// at its place that the technical data named after the kept variant (the change-data form
// gives the ordered fan article the variant's part number) when the list has none of that
// number. Null without one.
const TAccessorie* KeptFanArticle(const TVariante& kept, const TAccessorieList& fans, int place) {
  const TAccessorie& article = *fans.GetItem(place);
  for (const auto& fan : kept.Fans())
    if (fan->ArtNo == article.ArtNo) return fan.get();
  if (place >= kept.Fans().Count()) return nullptr;
  const TAccessorie& named = *kept.Fans().GetItem(place);
  if (named.ArtNo != kept.ArtNr || fans.FindByArtNo(named.ArtNo) != nullptr) return nullptr;
  return &named;
}

// The fan article takes the kept one's part number and title (the technical data's).
void TakeFanArticleName(TAccessorie& article, const TAccessorie& kept) {
  article.ArtNo = kept.ArtNo;
  article.Bezeichnung = kept.Bezeichnung;
}

void RestoreAccessories(TFanViewer& viewer, const TVariante& stored, TNotiType notification,
                        bool keepDrive) {
  for (const auto& p : stored.Accessories()) {
    try {
      RestoreAccessory(viewer, *p, notification, keepDrive);
    } catch (const std::exception&) {
      // one article that cannot be restored does not stop the others
    }
  }
  viewer.OfferChanged(TOfferChange::ocAccessories);
}

// What "Overwrite in Project" writes of the view into a position: the variant with its
// articles, the fan article, the search record, count, discount, note and points.
void WriteViewInto(TFanViewer& viewer, TProjectItem& item) {
  TZephra& engine = viewer.Engine();
  const TVariante* variant = viewer.SelVar();
  if (variant != nullptr)
    item.ArtNoItem->Assign(*variant);
  else
    item.ArtNoItem->Clear();

  const TAccessorie* fan = viewer.Offer().SelFanArticle();
  item.FItemType = piAcc;
  if (fan != nullptr && fan->Anzahl > 0) {
    item.FItemType = piFan;
    item.SetPIFan(*fan);
  }
  if (variant != nullptr && !variant->TLSType.empty()) item.FItemType = piTLS;
  if (item.FItemType == piAcc) item.ArtNoItem->Accessories().RemoveIncluded();

  item.FFanCount = engine.FanCount();
  item.FTypename = engine.Typename();
  item.SetDiscount(viewer.RabattSatz());
  item.FNotes = viewer.Offer().Note();
  item.FNotification.clear();
  item.FNotification_PDF.clear();

  TFindFanWith& ffw = item.FFW;
  ffw.MainFilter = viewer.Request().MainFilter;
  ffw.FanCount = engine.FanCount();
  if (const TFanListItem* shown = viewer.Fan()) {
    ffw.MainCat = shown->MainCat;
    ffw.SubCat = shown->SubCat;
    ffw.SerieID = shown->SerieID;
    ffw.MotorID = shown->MotorID;
    ffw.Ex = shown->Ex;
    ffw.Archiv = shown->archiv;
    ffw.vTyp = shown->vTyp;
    ffw.Frequency = shown->Frequency;
  }
  ffw.ArtNo = variant != nullptr ? variant->ArtNr : std::string();
  ffw.OPVol = engine.OPVol();
  ffw.OPdp = engine.OPdp();
  ffw.FGData = viewer.Request().FGData;

  StoreOperatingPoints(viewer, item);
}

// A position in the project file's form, as far as the position keeps it: without the
// variant's weight, which a reopened position takes from the catalogue again (a weight
// typed with "Change Data" stays with the view).
std::string PositionForm(const TProjectItem& item) {
  pugi::xml_document doc;
  pugi::xml_node node = doc.append_child("Item");
  item.AddToXML(node);
  node.child("ArtNoItem").remove_child("Weight");
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return out.str();
}

}  // namespace

void KeepVariantAfterReload(TFanViewer& viewer, const TVariante& shown, bool keepDrive) {
  if (!SelectKeptVariant(viewer, shown)) return;
  TVariante& variant = *viewer.SelVar();
  for (int place = 0; place < variant.Fans().Count(); ++place) {
    const TAccessorie* kept = KeptFanArticle(shown, variant.Fans(), place);
    if (kept == nullptr) continue;
    TAccessorie& article = *variant.Fans().GetItem(place);
    TakeFanArticleName(article, *kept);
    article.Anzahl = kept->Anzahl;
    article.Alternative = kept->Alternative;
  }
  viewer.Offer().ChooseFanArticle();
  viewer.OfferChanged(TOfferChange::ocFanArticle);
  RestoreAccessories(viewer, shown, TNotiType::ntUnknown, keepDrive);
}

bool AddToProject(TFanViewer& viewer, IPrompts& prompts) {
  TProject* project = viewer.Services().Host.Project;
  if (project == nullptr) return false;
  TInputRequest request;
  request.Prompt = TranslateText("Position") + ":";
  request.Caption = TranslateText("Position eintragen");
  request.ShowLater = true;
  const TInputAnswer answer = prompts.Input(request);
  if (answer.Result != prOK && answer.Result != prLater) return false;
  const std::string text = answer.Result == prOK ? answer.Text : std::string();
  if (TProjectItem* old = viewer.MyPI()) old->SetDirty(false);
  TProjectItem& item = project->NewPI();
  viewer.SetMyPI(&item);
  item.FSelected = true;
  item.FPosition = text;
  SaveProjectData(viewer);
  if (viewer.Services().Host.ShowProjectPage) viewer.Services().Host.ShowProjectPage();
  return true;
}

bool OverwriteInProject(TFanViewer& viewer, IPrompts& prompts) {
  if (viewer.MyPI() == nullptr) return AddToProject(viewer, prompts);
  SaveProjectData(viewer);
  return true;
}

bool CanDropViewChanges(TFanViewer& viewer, IPrompts& prompts) {
  const TProjectItem* item = viewer.MyPI();
  if (item == nullptr || !item->FDirty) return true;
  // Named: the close of the program asks so for each view with changes.
  const std::string question =
      ReplaceText(ReplaceText(TranslateText(kViewChangesNotStored), "%1", viewer.FanName()), "%2",
                  item->GetPosition());
  switch (AskThree(prompts, question, "Overwrite in Project", "Verwerfen")) {
    case prOK:
      SaveProjectData(viewer);
      return true;
    case prLater:
      return true;
    default:
      return false;
  }
}

void SaveProjectData(TFanViewer& viewer) {
  TProjectItem* item = viewer.MyPI();
  if (item == nullptr) return;
  item->SetDirty(false);
  viewer.SetShortButtons();
  WriteViewInto(viewer, *item);
  if (TProject* project = viewer.Services().Host.Project) project->ReCalc();
  if (viewer.Services().Host.PositionStored) viewer.Services().Host.PositionStored(*item);
  viewer.SetCountCaption();
}

std::string ViewAsPosition(TFanViewer& viewer) {
  const TProjectItem* item = viewer.MyPI();
  if (item == nullptr) return {};
  TProjectItem written(&viewer.Engine().MyADOCom());
  written.Assign(*item);
  WriteViewInto(viewer, written);
  return PositionForm(written);
}

bool PositionHoldsView(TFanViewer& viewer, const std::string& viewForm) {
  const TProjectItem* item = viewer.MyPI();
  return item != nullptr && PositionForm(*item) == viewForm;
}

void SaveProjectOPData(TFanViewer& viewer) {
  TProjectItem* item = viewer.MyPI();
  if (item == nullptr) return;
  StoreOperatingPoints(viewer, *item);
  item->SetDirty(false);
}

void LoadDataFromProject(TFanViewer& viewer) {
  TProjectItem* item = viewer.MyPI();
  if (item == nullptr) return;
  TZephra& engine = viewer.Engine();
  TFanViewRequest& request = viewer.Request();
  request.MainFilter = item->FFW.MainFilter;
  if (item->FNotification_Type != TNotiType::ntRecalcFG) request.FGData = item->FFW.FGData;

  const double vol = item->OPDaten->sVol, dp = item->OPDaten->sdp;
  engine.SetOPVol(vol);
  engine.SetOPdp(dp);
  request.OPVol = vol;
  request.OPdp = dp;
  // A fan loaded with another fan count (a view made for the position, a fresh program)
  // draws its curves anew for the position's.
  const bool countChanged = engine.FanCount() != item->FFanCount;
  engine.SetFanCount(item->FFanCount);
  request.FanCount = item->FFanCount;
  viewer.EditDiscountChange(FloatToStr(item->FDiscount), nullptr);
  // the point comes back fixed when it was stored so, at 0 Pa (or no flow) as well
  viewer.SetArretiert(item->fArretiert);

  if (countChanged)
    viewer.ShowFanCount();
  else
    viewer.ShowTechData();
  viewer.CalcOP();
  engine.OPList().Assign(*item->OPList);
  const bool beltDrive = viewer.Fan() != nullptr && viewer.Fan()->BeltDrive;
  if (beltDrive) viewer.SetOPPoint();

  // a motor the user gave the fan comes back as the view's own motor, whatever catalogue
  // motor it resembles, and the technical data the user gave the variant with it
  const TVariante& stored = *item->ArtNoItem;
  SelectKeptVariant(viewer, stored);
  if (!beltDrive) viewer.SetOPPoint();

  TVariante* variant = viewer.SelVar();
  if (variant != nullptr) {
    const TAccessorie& ordered = item->PIFan();
    for (int place = 0; place < variant->Fans().Count(); ++place) {
      TAccessorie& article = *variant->Fans().GetItem(place);
      const TAccessorie* kept = KeptFanArticle(stored, variant->Fans(), place);
      if (article.ArtNo == ordered.ArtNo || (kept != nullptr && kept->ArtNo == ordered.ArtNo)) {
        TakeFanArticleName(article, ordered);
        article.Anzahl = ordered.Anzahl;
        article.Alternative = ordered.Alternative;
        break;
      }
      article.Anzahl = 0;
    }
    viewer.Offer().ChooseFanArticle();
    // the offer quantity is the stored fan article's (a fresh program's view was made with
    // one fan): a click on what each fan needs orders it for every fan
    const TAccessorie* fan = viewer.Offer().SelFanArticle();
    viewer.SetAngebotAnzahl(fan != nullptr ? fan->Anzahl : 0, false);
    viewer.OfferChanged(TOfferChange::ocFanArticle);
    // the position's point and fan count: the drive designed for them stays
    RestoreAccessories(viewer, *item->ArtNoItem, item->FNotification_Type, true);
  }
  viewer.Offer().SetNote(item->FNotes);
  // The point was set anew above; the stored position is as the view shows it.
  if (TProjectItem* linked = viewer.MyPI()) linked->SetDirty(false);
  viewer.SetShortButtons();
}

}  // namespace zephra
