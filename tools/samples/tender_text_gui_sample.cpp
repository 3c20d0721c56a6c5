// The specification text of PLGN 400 at a fixed operating point with its fan article and
// standard accessories, as the project export writes it: PDF.

#include <iostream>

#include "base/db/connection_params.h"
#include "base/db/sqlite_connection.h"
#include "base/globals.h"
#include "engine/engine_settings.h"
#include "engine/operating_point.h"
#include "engine/zephra.h"
#include "tests/support/fan_view_fixture.h"
#include "tests/support/sample_catalogue.h"
#include "tools/samples/samples.h"
#include "tools/screens/sample_views.h"
#include "viewer/core/fan_view.h"
#include "viewer/ui/documents/tender_text.h"

namespace zephra::samples {

// Opens the two text databases, lends them to the globals, loads a sample fan into a fan view,
// fixes its operating point and exports the specification text as PDF. The connections are local,
// so the global pointers are cleared before they go out of scope, and the picture folder gets its
// former value back. The path is returned if the export reports a written file.
std::string WriteTenderTextSample(const std::string& folder) {
  const std::string data = test::SampleCatalogueFolder();
  TDBConnection tender, blocks;
  if (!OpenDBConnection(&tender,
                        {kProviderJet, data, "TxtTender.mdb", "", TDBmode::dbmRead, "", ""}) ||
      !OpenDBConnection(&blocks, {kProviderJet, data, "TxtBS.mdb", "", TDBmode::dbmRead, "", ""})) {
    std::cerr << "specification text: no text databases in " << data << "\n";
    return {};
  }
  TGlobals& g = Globals();
  g.TextTenderConn = &tender;
  g.TextBlockConn = &blocks;
  std::string written;
  // Copied before the try block, so that the lines behind the catch can restore it after a failure
  // as well.
  const std::string picsDir = g.PIPicsDir;
  try {
    // the text's pictures, unpacked as the program does at start
    const viewer::TSampleProductInfo pictures(data);
    g.PIPicsDir = pictures.PicsDir;
    test::LoadSampleCatalogue(data);
    const TFanListItem* fan = test::FindSampleFan("PLGN 400");
    if (fan == nullptr) throw std::runtime_error("no PLGN 400 in the sample catalogue");
    TFanViewRequest request;
    request.Engine = test::SampleViewEngine(data);
    request.Fan = CopyFanEntry(*fan);
    TFanViewer view;
    view.Load(request);
    // The point of 2000 and 300 is entered and marked as fixed before CalcOP works with it; the
    // export then reads the view in that state.
    view.Engine().SetOPVol(2000);
    view.Engine().SetOPdp(300);
    view.SetArretiert(true);
    view.CalcOP();
    const viewer::TTenderExport result =
        viewer::ExportTender(view, viewer::tfPdf, folder + "/tender-text-PLGN_400.pdf");
    if (!result.Written) throw std::runtime_error(result.Error);
    written = result.File;
  } catch (const std::exception& e) {
    std::cerr << "specification text: " << e.what() << "\n";
  }
  g.PIPicsDir = picsDir;
  // Runs while both text connections are still open and entered in the globals.
  ResetEngineGlobals();
  g.TextTenderConn = nullptr;
  g.TextBlockConn = nullptr;
  return written;
}

}  // namespace zephra::samples
