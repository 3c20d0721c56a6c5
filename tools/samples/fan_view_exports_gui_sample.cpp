// The fan view's exports of WAX 250-4E on the sample catalogue: the quotation request,
// the enriched IFC model (the catalogue's model of the variant, whose fan element the
// variant names) and the curve points with 10 points per curve.

#include <filesystem>
#include <iostream>

#include "base/globals.h"
#include "base/prompts.h"
#include "engine/accessories.h"
#include "engine/engine_settings.h"
#include "engine/variants.h"
#include "tests/support/fan_view_fixture.h"
#include "tests/support/sample_catalogue.h"
#include "tools/samples/samples.h"
#include "tools/screens/sample_views.h"
#include "viewer/core/fan_view.h"
#include "viewer/core/view_exports.h"

namespace zephra::samples {

std::string WriteFanViewExportSamples(const std::string& folder) {
  const std::string data = test::SampleCatalogueFolder();
  test::LoadSampleCatalogue(data);
  const TFanListItem* fan = test::FindSampleFan("WAX 250-4E");
  if (fan == nullptr) {
    std::cerr << "fan view exports: no WAX 250-4E in the sample catalogue\n";
    return {};
  }
  TFanViewRequest request;
  request.Engine = test::SampleViewEngine(data);
  request.Fan = CopyFanEntry(*fan);
  TFanViewer view;
  view.Load(request);
  if (view.SelVar() == nullptr) {
    std::cerr << "fan view exports: WAX 250-4E has no variant\n";
    return {};
  }
  const std::filesystem::path dir(folder);
  const std::string xml = (dir / "fan-view-quotation.xml").string();
  const std::string ifc = (dir / "fan-view-WAX_250-4E.ifc").string();
  const std::string csv = (dir / "fan-view-curves.csv").string();
  ScriptedPrompts prompts;
  prompts.AnswerSaveFile(xml);
  // the user's entries in the samples' language
  const bool german = Globals().ProgramLanguage == 1031;
  prompts.AnswerInput(prOK, german ? "Anfrage 2026-17" : "Request 2026-17");
  prompts.AnswerInput(prOK, german ? "Pos. 1 Abluft Küche" : "Pos. 1 kitchen exhaust");
  bool written = ExportFanQuotation(view, prompts);

  view.SetArretiert(true);
  view.Engine().SetOPVol(800);
  view.Engine().SetOPdp(150);
  view.CalcOP();
  written = written && CreateAndSaveIFC(view, data + "Data/IFCFiles/" + view.SelVar()->IFCFile,
                                        ifc) == TIfcExportResult::ieSaved;

  prompts.AnswerSaveFile(csv);
  prompts.AnswerInput(prOK, "10");
  prompts.AnswerOpenDocument(true);
  written = written && ExportCurvePoints(view, prompts);
  ResetEngineGlobals();
  if (!written) {
    std::cerr << "fan view exports: a file could not be written\n";
    return {};
  }
  return xml;
}

}  // namespace zephra::samples
