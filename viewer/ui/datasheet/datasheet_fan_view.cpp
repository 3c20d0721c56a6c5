/*
 * Supplies the data sheet with the contents of an open fan view. The sheet asks for its source
 * first, and that source keeps a pointer and a callback into this object, so the view object must
 * outlive its use. Pictures and charts are fetched later by name, through functions and a chart
 * model that are handed in separately and may be absent.
 */
#include "viewer/ui/datasheet/datasheet_fan_view.h"

#include "base/globals.h"
#include "base/io/app_info.h"
#include "engine/zephra.h"
#include "project/model/project.h"
#include "viewer/core/fan_view.h"
#include "viewer/ui/documents/tender_text.h"

namespace zephra::viewer {

namespace {

// The type's logo in the program's picture folder; none without one.
std::string PrintLogoFile(const std::string& logo) {
  return logo.empty() ? std::string() : Globals().PicsDir + logo;
}

}  // namespace

void TFanViewDataSheetView::FillSource(TDataSheetSource& s) {
  TZephra& z = viewer_.Engine();
  // Runs first, because the intersections and the product information further down read
  // ShowOPsInField and Description from s.
  FillDataSheetSource(z, viewer_.Fan(), viewer_.Arretiert(), s);
  s.Variant = viewer_.SelVar();
  s.SelFanArticle = viewer_.Offer().SelFanArticle();
  s.OPReached = viewer_.OPResult() == popReached;
  s.Changed = viewer_.Changed();
  s.RabattSatz = viewer_.RabattSatz();
  s.FGDaten = viewer_.Request().FGData;
  s.OfferComment = viewer_.Offer().Note();
  s.AppVersion = TQmAppInfo().GetAppVersion();
  s.DBVersion = Globals().DataVersion;
  s.MyInterSections = GetMyIntersections(z, viewer_.Fan(), s.ShowOPsInField);
  s.ProjectPosition = viewer_.MyPI() ? viewer_.MyPI()->GetPosition() : std::string();
  // The text is loaded into a member and s only points to it; null tells the sheet that there is
  // no product information to append.
  s.ProductInfo = LoadProductInfo(productInfo_, Globals().TextDescConn, s.Description)
                      ? &productInfo_
                      : nullptr;
  s.PIImageDir = Globals().PIPicsDir;
  // Without the callback the short circuit gives false instead of calling an empty function, which
  // would throw.
  s.SwitchCabinet = pictures_.SwitchCabinet && pictures_.SwitchCabinet();
  s.PrintLogo = PrintLogoFile(z.Logo());
  s.PrintTender = [this](TPIPreview& preview) { PrintTenderText(preview, viewer_); };
}

TPrintCapabilities TFanViewDataSheetView::Capabilities(const TDataSheetSource& source) {
  const TZephra& z = viewer_.Engine();
  return DataSheetCapabilities(source, z.HasLineField(), z.HasSecDS(OnlyErPProducts()));
}

QImage TFanViewDataSheetView::PrintImage(const std::string& name) {
  return pictures_.Image ? pictures_.Image(name) : QImage();
}

std::shared_ptr<const QPicture> TFanViewDataSheetView::PrintChart(const std::string& chart,
                                                                  QSize pixels) {
  // Null is the answer for a chart that cannot be drawn, so a view without charts still prints its
  // sheet.
  if (!charts_) return nullptr;
  return DrawPrintChart(*charts_, chart, pixels, viewer_.Arretiert(), viewer_.Engine().LogScale());
}

}  // namespace zephra::viewer
