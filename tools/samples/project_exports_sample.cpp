// The project's exports of the sample project (the one the printout is written from): the
// CSV with its article summary, the quotation XML, and an IFC model of a sample fan
// enriched with its data.

#include <filesystem>
#include <iostream>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "build_paths.h"
#include "project/model/ifc_file.h"
#include "project/model/project_csv.h"
#include "project/model/quotation_xml.h"
#include "tests/support/sample_catalogue.h"
#include "tests/support/sample_project_fixture.h"
#include "tools/samples/sample_language.h"
#include "tools/samples/samples.h"

namespace zephra::samples {

// Writes the exports of the filled sample project (CSV, summary, quotation XML) and, separately,
// enriches an IFC fan model with property sets. The project is built on the connection of the
// sample positions, whose user texts are set to the samples' language before the project is filled
// from them. Exceptions of the project exports end as a line on stderr and an empty result, while
// the IFC writer checks the model's state and the result of saving.
std::string WriteProjectExportSamples(const std::string& folder) {
  try {
    TSamplePositions samples;
    UseSampleLanguage(samples);
    TProject project(&samples.Com());
    FillSampleProject(samples, project);
    TExportOptions options;
    options.Price = options.Discount = options.ClientContact = options.MyContact = true;
    options.SumArt = true;
    TExportContext context;
    context.OwnAddress.Firma = "Zephra Lufttechnik";
    context.OwnAddress.MyName = "Max Berater";
    context.OwnAddress.MyPhone = "+49 30 1234567";
    context.ProgramVersion = "10.0";
    context.DBVersion = "sample";
    context.Currency = "€";
    const std::filesystem::path dir(folder);
    const std::string csv = (dir / "project.csv").string();
    Export2CSV(csv, project, options, context);
    SaveQuotationXml((dir / "quotation.xml").string(), Add2pAExport(project));
    // The summary and the XML are announced on stdout because the return value carries the CSV's
    // path alone.
    std::cout << SummaryFileName(csv) << "\n" << (dir / "quotation.xml").string() << "\n";
    return csv;
  } catch (const std::exception& e) {
    std::cerr << "project exports: " << e.what() << "\n";
    return {};
  }
}

std::string WriteIfcSample(const std::string& folder) {
  TIFCFile f;
  f.SetFileName(ZEPHRA_SOURCE_DIR "/tests/project/model/data/fan_ifc4.ifc");
  // A model that loads without elements is refused too, since GetItem(0) below needs at least one.
  if (f.State() != IFCState::isLoaded || f.Elements().Count() == 0) {
    std::cerr << "IFC sample: the fan model cannot be read\n";
    return {};
  }
  // Held as a text of its own, so it does not depend on the element list while property sets are
  // added to the model.
  const std::string fan = f.Elements().GetItem(0)->FID;
  // the data sets' names in the program's language, as the fan view adds them
  auto add = [&f](const std::string& set, const char* name, TIfcNominalValue value, IfcValue type) {
    TIFCPropertySingleValue* v = f.AddSingleValueToProperty(set);
    v->FName = TranslateText(name);
    v->FNominalValue = std::move(value);
    v->FValueType = type;
  };
  // AddProSetByID ties the new set to the fan's ID and returns the set's own ID, which add needs
  // to put values into it.
  const std::string maker = f.AddProSetByID(fan, TranslateText("Herstellerdaten"));
  add(maker, "Hersteller", std::string("Zephra Lufttechnik"), IS_IfcLabel);
  add(maker, "Artikelnummer", std::string("PLGN 400-4D"), IS_IfcIdentifier);
  const std::string tech = f.AddProSetByID(fan, TranslateText("Technische Daten"));
  // 3000.0 / 3600 gives about 0.833, a flow per hour turned into one per second. The decimal point
  // matters: 3000 / 3600 in integers would be 0.
  add(tech, "Volumenstrom", 3000.0 / 3600, IDM_IfcVolumetricFlowRateMeasure);
  add(tech, "Druckerhöhung", 300.0, IDM_IfcPressureMeasure);
  add(tech, "Fördermitteltemperatur", std::string("20 °C"), IS_IfcLabel);
  add(tech, "Ex-Schutz", false, IS_IfcBoolean);
  const std::string file = (std::filesystem::path(folder) / "fan.ifc").string();
  if (!f.SaveToFile(file)) {
    std::cerr << "IFC sample: cannot write " << file << "\n";
    return {};
  }
  return file;
}

}  // namespace zephra::samples
