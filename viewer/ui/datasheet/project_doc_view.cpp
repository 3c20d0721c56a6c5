/*
 * Loads the positions of a project one after the other into a fan view without a window, and
 * writes or fetches the documents of the loaded one. LoadPosition has to succeed first: it copies
 * the position and its fan, links the copy to the viewer and builds the data sheet. While there is
 * no sheet, the calls that depend on a position return false or an empty string;
 * FetchAccessorySheet needs none. SetProject only stores name and number, which reach the sheet
 * with the next LoadPosition.
 */
#include "viewer/ui/datasheet/project_doc_view.h"

#include "base/globals.h"
#include "engine/accessories.h"
#include "engine/currencies.h"
#include "engine/engine_settings.h"
#include "viewer/core/documents_page.h"
#include "viewer/core/fan_view.h"
#include "viewer/core/project_link.h"
#include "viewer/ui/datasheet/datasheet_print.h"
#include "viewer/ui/documents/tender_text.h"

namespace zephra::viewer {

// The parameter is a copy, so the caller's settings stay as they are. Without a current currency
// the ID becomes 0.
TFanViewEngineSettings ProjectViewEngine(TFanViewEngineSettings Connection) {
  const TGlobals& globals = Globals();
  Connection.ReadOnly = true;
  Connection.Density = globals.AirDensity;
  Connection.UnitSystem = globals.SelUnit;
  Connection.NoiseSystem = globals.LwAUnitSystem;
  const TCurrency* currency = EngineGlobals().CurrentCurrency;
  Connection.CurrencyID = currency != nullptr ? currency->ID : 0;
  return Connection;
}

TProjectDocView::TProjectDocView(const TFanViewEngineSettings& Engine)
    : fViewer(std::make_unique<TFanViewer>()), fPort(std::make_unique<TScriptedDataSheetPort>()) {
  fViewer->Request().Engine = Engine;
  fViewer->Request().Arretiert = false;
  fViewer->ConfigureEngine();
}

// fPosition is declared after fViewer and is therefore destroyed before it, so the viewer's link
// to it must be cleared here. The sheet goes before the sheet view it was built on.
TProjectDocView::~TProjectDocView() {
  fSheet.reset();
  fSheetView.reset();
  if (fViewer) fViewer->SetMyPI(nullptr);
}

void TProjectDocView::SetProject(const TProject& Project) {
  fProjectName = Project.ProjectName;
  fProjectNo = Project.ProjectNo;
}

// The old sheet and link are dropped before anything can fail, so after a false return no document
// of the previous position can be written by mistake.
bool TProjectDocView::LoadPosition(const TProjectItem& PI) {
  fSheet.reset();
  fSheetView.reset();
  fViewer->SetMyPI(nullptr);
  const TListOfFans* fans = EngineGlobals().ListOfFans.get();
  const TFindFanWith& ffw = PI.FFW;
  const TFanListItem* fan = fans ? fans->FindFan(ffw.MainCat, ffw.SubCat, ffw.SerieID, ffw.vTyp,
                                                 ffw.Frequency, ffw.MotorID)
                                 : nullptr;
  if (!fan) return false;
  fPosition = std::make_unique<TProjectItem>(&fViewer->Engine().MyADOCom());
  fPosition->Assign(PI);
  // whether the position holds its point is not part of the copy
  fPosition->fArretiert = PI.fArretiert;
  fFan = CopyFanEntry(*fan);
  TFanViewRequest& request = fViewer->Request();
  request.Fan = fFan;
  request.FGData = ffw.FGData;
  request.MainFilter = ffw.MainFilter;
  // A count of 0 or below is loaded as one fan.
  request.FanCount = PI.FFanCount > 0 ? PI.FFanCount : 1;
  fViewer->Load(request);
  if (!fViewer->Fan()) return false;
  // LoadDataFromProject gets nothing but the viewer, so the position is linked before the call.
  fViewer->SetMyPI(fPosition.get());
  LoadDataFromProject(*fViewer);
  fSheetView = std::make_unique<TEngineDataSheetView>(fViewer->Engine(), fViewer->Fan());
  fSheetView->ProjectName = fProjectName;
  fSheetView->ProjectNo = fProjectNo;
  fSheetView->ProjectPosition = PI.GetPosition();
  fSheetView->Discount = PI.FDiscount;
  fSheetView->Note = PI.FNotes;
  fSheetView->Grid = fViewer->FGDaten();
  // Only a position that holds its point passes volume and pressure on to the sheet.
  if (PI.fArretiert) fSheetView->SetOperatingPoint(true, PI.OPDaten->sVol, PI.OPDaten->sdp);
  fSheet = std::make_unique<TDataSheet>(*fSheetView, *fPort);
  return true;
}

bool TProjectDocView::WriteDataSheet(const std::string& File) {
  if (!fSheet) return false;
  fSheet->TempPrintFile = File;
  // Success needs a true result and also a path that is still the requested one after the print.
  return fSheet->PrintInProject() && fSheet->TempPrintFile == File;
}

bool TProjectDocView::WriteTender(int Kind, const std::string& File) {
  return fSheet && ExportTender(*fViewer, Kind, File).Written;
}

std::string TProjectDocView::FetchDocument(int Kind) {
  if (!fSheet) return {};
  std::string file;
  return ProjDownload(fViewer->Engine(), Kind, file) ? file : std::string();
}

std::string TProjectDocView::FetchAccessorySheet(const TAccessorie& Acc) {
  return GetAccessoryPDF(Acc);
}

}  // namespace zephra::viewer
