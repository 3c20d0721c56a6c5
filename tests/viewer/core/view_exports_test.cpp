// The fan view's exports on the sample catalogue: the quotation request (records,
// cancelled prompts, the schema), the enriched IFC model read back by an independent
// reader, and the curve-point file with the engine left as it was.

#include "viewer/core/view_exports.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/prompts.h"
#include "base/text/format_settings.h"
#include "build_paths.h"
#include "engine/accessories.h"
#include "engine/variants.h"
#include "engine/zephra.h"
#include "project/model/ifc_file.h"
#include "project/model/quotation_xml.h"
#include "tests/support/case_names.h"
#include "tests/support/fan_view_fixture.h"
#include "tests/support/files_fixture.h"
#include "tests/support/sample_catalogue.h"
#include "viewer/core/fan_view.h"

namespace zephra {
namespace {

namespace fs = std::filesystem;

// Loads one fan of the sample catalogue into a viewer for each test. The tests change its variant,
// script the answers to the prompts in advance and write into their own temporary folder.
class FanViewExportsTest : public ::testing::Test {
 protected:
  // The body runs after all members are built, so the views and the viewer are both ready when the
  // request is loaded.
  FanViewExportsTest() { viewer.Load(views.Request("WAX 250-4E")); }

  // Refers to the viewer's own variant, so a change made here is what the export reads. It relies
  // on the constructor having selected a variant.
  TVariante& Variant() { return *viewer.SelVar(); }

  test::SampleViewsFixture views;
  TFanViewer viewer;
  ScriptedPrompts prompts;
  test::TempFolder tmp;
};

// ---- Quotation ---------------------------------------------------------------------

// The records as "T:text" and "A:artno:quantity:yes|no".
std::vector<std::string> Records(const TQuotation& q) {
  // Flattens the records in their order into short texts, so that one vector comparison checks
  // kind, number, quantity, flag and order together.
  std::vector<std::string> out;
  for (const TQuotationRecord& r : q.Records)
    out.push_back(r.IsText ? "T:" + r.Text
                           : "A:" + r.ArtNo + ":" + std::to_string(r.Menge) + ":" +
                                 (r.Alternative ? "yes" : "no"));
  return out;
}

struct QuotationCase {
  const char* what;
  // When false, the viewer gets a null fan article and the two fields below are not used.
  bool fanArticle;  // a fan article is chosen
  int fanQuantity;
  bool fanAlternative;
  // The sign carries a flag: -2 becomes quantity 2 with AccIncluded set.
  std::vector<int> quantities;  // of the accessories A1.., included when negative
  // May be shorter than quantities. Accessories without an entry are not alternatives.
  std::vector<bool> alternatives;
  std::vector<std::string> records;
};

// Joins the loaded viewer of the fixture with the table's parameter, so each row starts from a
// freshly loaded fan.
class QuotationRecords : public FanViewExportsTest,
                         public ::testing::WithParamInterface<QuotationCase> {};

TEST_P(QuotationRecords, FollowTheViewsArticles) {
  const QuotationCase& c = GetParam();
  // The loaded fan may bring articles of its own. Both lists are emptied so that the records come
  // from the row alone.
  Variant().Accessories().ClearData();
  Variant().Fans().ClearData();
  // Stays null for rows without a fan article and is passed on like that, which stands for nothing
  // chosen.
  TAccessorie* fan = nullptr;
  if (c.fanArticle) {
    // The viewer is given the address of this list entry. No further fan is added afterwards, so
    // the entry stays in place until the quotation is built.
    fan = &Variant().Fans().AddItem();
    fan->ArtNo = "F1";
    fan->Anzahl = c.fanQuantity;
    fan->Alternative = c.fanAlternative;
  }
  viewer.Offer().SetSelFanArticle(fan);
  for (std::size_t i = 0; i < c.quantities.size(); ++i) {
    TAccessorie& a = Variant().Accessories().AddItem();
    // Numbered by position in the row, so a gap in the expected records shows which accessory was
    // left out.
    a.ArtNo = "A" + std::to_string(i + 1);
    a.Anzahl = std::abs(c.quantities[i]);
    a.AccIncluded = c.quantities[i] < 0;
    a.Alternative = i < c.alternatives.size() && c.alternatives[i];
  }
  const TQuotation q = FanQuotation(viewer, "Req", "Pos 1");
  EXPECT_EQ(q.RequestName, "Req");
  // Compares the full list, so an extra record or a changed order fails as well as a missing one.
  EXPECT_EQ(Records(q), c.records);
}

// In the second row the quantities 0, -2 and 3 make A1 fall out for its quantity and A2 because it
// is included, leaving A3 with 3 pieces. The last row shows that the rule about quantity 0 doesn't
// apply to the fan article. An alternative fan passes its mark to each accessory, though the
// accessories themselves aren't marked.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuotationRecords,
    ::testing::Values(QuotationCase{"nothing but the text", false, 0, false, {}, {}, {"T:Pos 1"}},
                      QuotationCase{"quantity 0 and included accessories left out",
                                    true,
                                    1,
                                    false,
                                    {0, -2, 3},
                                    {},
                                    {"T:Pos 1", "A:F1:1:no", "A:A3:3:no"}},
                      QuotationCase{"alternative fan makes every accessory one",
                                    true,
                                    1,
                                    true,
                                    {1, 2},
                                    {},
                                    {"T:Pos 1", "A:F1:1:yes", "A:A1:1:yes", "A:A2:2:yes"}},
                      QuotationCase{"only marked accessories are alternatives",
                                    true,
                                    1,
                                    false,
                                    {1, 2},
                                    {false, true},
                                    {"T:Pos 1", "A:F1:1:no", "A:A1:1:no", "A:A2:2:yes"}},
                      QuotationCase{"fan article at quantity 0 is written",
                                    true,
                                    0,
                                    false,
                                    {},
                                    {},
                                    {"T:Pos 1", "A:F1:0:no"}}),
    [](const auto& info) { return test::CaseName(info.param.what); });

// Cancels each of the three prompts in turn: pass 0 gives no file name, pass 1 cancels the first
// input, and pass 2 accepts the first and cancels the second.
TEST_F(FanViewExportsTest, QuotationCancelledAtAnyPromptWritesNothing) {
  const std::string file = tmp.Dir() + "q.xml";
  for (int cancelAt = 0; cancelAt < 3; ++cancelAt) {
    SCOPED_TRACE(cancelAt);
    prompts.Clear();
    // An empty name is how the scripted save dialog reports a cancel.
    prompts.AnswerSaveFile(cancelAt == 0 ? "" : file);
    if (cancelAt >= 1) prompts.AnswerInput(cancelAt == 1 ? prCancel : prOK, "Anfrage 7");
    if (cancelAt >= 2) prompts.AnswerInput(prCancel);
    EXPECT_FALSE(ExportFanQuotation(viewer, prompts));
    // Shows that the export really got as far as the prompt to be cancelled and didn't give up
    // earlier.
    EXPECT_TRUE(prompts.AllAnswered());
    // The file name is already known in passes 1 and 2, so this checks that nothing is created
    // before the last prompt is accepted.
    EXPECT_FALSE(fs::exists(file));
  }
}

TEST_F(FanViewExportsTest, QuotationFilePassesTheSchema) {
  TAccessorie& a = Variant().Accessories().AddItem();
  // Holds the characters that XML text must escape. The search for "A&amp;&lt;1&gt;" below expects
  // them in that form.
  a.ArtNo = "A&<1>";
  a.Anzahl = 2;
  const std::string file = tmp.Dir() + "q.xml";
  prompts.AnswerSaveFile(file);
  prompts.AnswerInput(prOK, "Anfrage \"Straße\"");
  // An empty answer that is accepted still exports, unlike the cancelled one in the test above.
  prompts.AnswerInput(prOK, "");
  ASSERT_TRUE(ExportFanQuotation(viewer, prompts));
  EXPECT_EQ(prompts.Records().front().Text, "WAX 250-4E.xml")
      << "the save dialog proposes the fan's name";
  // Needs xmllint on the machine. It exits with 0 only if the file is well formed and fits the
  // schema.
  EXPECT_EQ(test::RunCommand("xmllint --noout --schema " ZEPHRA_SOURCE_DIR
                             "/tests/project/model/data/quotation.xsd " +
                             file),
            0);
  const std::string text = test::ReadFileText(file);
  // Quotation marks need no escape in element text, so they are expected just as they were typed.
  EXPECT_NE(text.find("<Kopf_Anfrage>Anfrage \"Straße\"</Kopf_Anfrage>"), std::string::npos);
  EXPECT_NE(text.find("<Teil>A&amp;&lt;1&gt;</Teil>"), std::string::npos) << text;
}

// ---- IFC -------------------------------------------------------------------------------

const std::string kModel = ZEPHRA_SOURCE_DIR "/tests/project/model/data/fan_ifc4.ifc";
constexpr const char* kFanElement = "#20";  // the fan of the test model

// The property sets web-ifc finds: set name -> property names in order, and a value.
struct ReadSets {
  std::vector<std::string> sets;
  // One entry for each link from a set to an element, so a fan that carries both sets appears
  // twice.
  std::vector<std::string> elements;
  // Only the names from "technical data", in file order, so that tests can check its first and
  // last row.
  std::vector<std::string> technical;
  // The value is kept as JSON text: a label keeps its quotation marks, as in IFCLABEL:"-20", while
  // a number has none, as in IFCPRESSUREMEASURE:812.
  std::map<std::string, std::string> values;  // "set/property" -> type:value
};

// Runs the Node script on the model, sends its output to read.json in the given folder and sorts
// the parsed result into ReadSets. Each call overwrites read.json, and the result holds copies, so
// it stays valid after the next call.
ReadSets ReadBack(const std::string& file, const std::string& dir) {
  const std::string reader = ZEPHRA_SOURCE_DIR "/tools/ifc-reader/";
  EXPECT_TRUE(fs::exists(reader + "node_modules/web-ifc/package.json"))
      << "the IFC reader is missing: copy tools/ifc-reader/node_modules";
  const std::string json = dir + "read.json";
  // Goes through a shell because the redirection into the file needs one.
  EXPECT_EQ(test::RunShell("node " + reader + "read_psets.js " + file + " > " + json), 0);
  const auto read = nlohmann::json::parse(test::ReadFileText(json));
  ReadSets out;
  for (const auto& set : read["sets"]) {
    const std::string name = set["name"].get<std::string>();
    out.sets.push_back(name);
    for (const auto& e : set["elements"]) out.elements.push_back(e.get<std::string>());
    for (const auto& v : set["values"]) {
      const std::string prop = v["name"].get<std::string>();
      if (name == "technical data") out.technical.push_back(prop);
      out.values[name + "/" + prop] = v["typeName"].get<std::string>() + ":" + v["value"].dump();
    }
  }
  return out;
}

TEST_F(FanViewExportsTest, IfcModelGetsBothSetsOnTheFan) {
  Variant().IFC_ID = kFanElement;
  // Stands for a temperature that is not given: the row must be missing from the set, which the
  // count of 0 below checks.
  Variant().fNenndaten.minT1 = -1000;
  // Type 4 takes the total pressure, 812. The next test uses type 3 with the same two numbers and
  // gets the static one, 700.
  Variant().fNenndaten.ERP.Typ = 4;
  Variant().fNenndaten.ERP.PressureTot = 812;
  Variant().fNenndaten.ERP.PressureStat = 700;
  // A reference to contact data that lives outside this test, so the old contents are copied here
  // and put back after the export.
  TAddress& maker = IfcMakerContact();
  const TAddress kept = maker;
  maker.Strasse = "Straße";
  maker.Firma = "Maker's";
  // With the point not fixed, the set ends at the ERP rows. The next test fixes it and finds the
  // OP rows after them.
  viewer.SetArretiert(false);
  const std::string target = tmp.Dir() + "fan.ifc";
  // Checked with EXPECT on purpose of order: an ASSERT would leave the test before the contact is
  // restored in the next line.
  EXPECT_EQ(CreateAndSaveIFC(viewer, kModel, target), TIfcExportResult::ieSaved);
  maker = kept;
  const ReadSets read = ReadBack(target, tmp.Dir());
  EXPECT_EQ(read.sets, (std::vector<std::string>{"manufacturer information", "technical data"}));
  EXPECT_EQ(read.elements, (std::vector<std::string>{kFanElement, kFanElement}));
  EXPECT_EQ(read.values.at("manufacturer information/company"), "IFCLABEL:\"Maker's\"");
  // Position 0 from rfind means that the value starts with this text. What follows the street name
  // is left open.
  EXPECT_EQ(read.values.at("manufacturer information/street").rfind("IFCLABEL:\"Straße", 0), 0u);
  EXPECT_EQ(read.values.count("technical data/minimum ambient temperature"), 0u);
  EXPECT_EQ(read.values.at("technical data/ERP pressure"), "IFCPRESSUREMEASURE:812");
  EXPECT_EQ(read.technical.back(), "ERP Lot11 efficiency") << "a free point writes no OP rows";
  EXPECT_EQ(read.technical.front(), "artcile no");
}

// The counterpart to the test above: a real minimum temperature, the static pressure and a fixed
// operating point, each of which changes what is written.
TEST_F(FanViewExportsTest, IfcStaticPressureFixedPointAndMinimumTemperature) {
  Variant().IFC_ID = kFanElement;
  Variant().fNenndaten.minT1 = -20;
  Variant().fNenndaten.ERP.Typ = 3;
  Variant().fNenndaten.ERP.PressureTot = 812;
  Variant().fNenndaten.ERP.PressureStat = 700;
  viewer.SetArretiert(true);
  const std::string target = tmp.Dir() + "fan.ifc";
  // Stops here on failure, since there would be no model for the reader to read.
  ASSERT_EQ(CreateAndSaveIFC(viewer, kModel, target), TIfcExportResult::ieSaved);
  const ReadSets read = ReadBack(target, tmp.Dir());
  EXPECT_EQ(read.values.at("technical data/minimum ambient temperature"), "IFCLABEL:\"-20\"");
  EXPECT_EQ(read.values.at("technical data/ERP pressure"), "IFCPRESSUREMEASURE:700");
  EXPECT_EQ(read.technical.back(), "OP FEI");
  // Only the measure type is checked, because the number depends on the operating point of the
  // loaded fan.
  EXPECT_EQ(read.values.at("technical data/OP noise power").rfind("IFCSOUNDPOWERMEASURE:", 0), 0u);
}

// The sample catalogue's own model of a variant, with the variant's own IFC_ID: the
// export finds the fan and both sets go onto it (an AC fan and an IEC fan with its motor).
TEST_F(FanViewExportsTest, SampleVariantsModelGetsItsSets) {
  TFanViewer iec;
  iec.Load(views.Request("PLGN 450"));
  // Both passes write the same target file. That works because each one reads its result back
  // before the next export replaces it.
  for (TFanViewer* view : {&viewer, &iec}) {
    const TVariante& variant = *view->SelVar();
    SCOPED_TRACE(variant.Bezeichnung);
    const std::string model = test::SampleCatalogueFolder() + "Data/IFCFiles/" + variant.IFCFile;
    const std::string target = tmp.Dir() + "fan.ifc";
    ASSERT_EQ(CreateAndSaveIFC(*view, model, target), TIfcExportResult::ieSaved);
    const ReadSets read = ReadBack(target, tmp.Dir());
    EXPECT_EQ(read.sets, (std::vector<std::string>{"manufacturer information", "technical data"}));
    EXPECT_EQ(read.elements, (std::vector<std::string>{variant.IFC_ID, variant.IFC_ID}));
    // Compares with each variant's own article number, so a set filled from the other viewer's fan
    // would be noticed.
    EXPECT_EQ(read.values.at("technical data/artcile no"), "IFCLABEL:\"" + variant.ArtNr + "\"");
  }
}

TEST_F(FanViewExportsTest, IfcWithoutTheElementIsSavedUnchangedAndBadInputFails) {
  // The test model has no element with this number, so there is nothing to attach the sets to. The
  // export still writes the target but reports ieUnchanged.
  Variant().IFC_ID = "#999";
  const std::string target = tmp.Dir() + "fan.ifc";
  EXPECT_EQ(CreateAndSaveIFC(viewer, kModel, target), TIfcExportResult::ieUnchanged);
  TIFCFile original, saved;
  original.SetFileName(kModel);
  saved.SetFileName(target);
  // Both files are loaded through the same class, so the texts compared have gone through the same
  // reading.
  EXPECT_EQ(saved.Text(), original.Text());

  const std::string other = tmp.Dir() + "other.ifc";
  tmp.Write("not.ifc", "<html>no model</html>");
  // A file that exists but holds no model is refused, while a path that can't be read counts as
  // failed. Neither may leave a target file behind.
  EXPECT_EQ(CreateAndSaveIFC(viewer, tmp.Dir() + "not.ifc", other), TIfcExportResult::ieRefused);
  EXPECT_EQ(CreateAndSaveIFC(viewer, tmp.Dir() + "missing.ifc", other), TIfcExportResult::ieFailed);
  EXPECT_FALSE(fs::exists(other));
}

// The model is read by its tokens: with "DATA;" on the line of its first entity the fan
// is found and both sets are added. A model cut off inside a string is refused, and the
// chosen file keeps what it held.
TEST_F(FanViewExportsTest, IfcModelTakenWholeOrRefused) {
  Variant().IFC_ID = kFanElement;
  std::string model = test::ReadFileText(kModel);
  // The model has Windows line ends. "DATA;" is 5 characters long, so erasing 2 from data + 5
  // removes just the line break and pulls the first entity up onto that line.
  const std::size_t data = model.find("DATA;\r\n");
  ASSERT_NE(data, std::string::npos);
  const std::string target = tmp.Dir() + "fan.ifc";
  const std::string joined = tmp.Write("joined.ifc", model.erase(data + 5, 2)).string();
  EXPECT_EQ(CreateAndSaveIFC(viewer, joined, target), TIfcExportResult::ieSaved);
  EXPECT_EQ(ReadBack(target, tmp.Dir()).sets,
            (std::vector<std::string>{"manufacturer information", "technical data"}));

  // Replaces the result of the first export at the same path, so that the last check can tell
  // whether the refused export touched it.
  tmp.Write("fan.ifc", "the user's old file");
  // Adding 3 keeps the quotation mark and two letters, so the text ends in 'PL with the string
  // still open. The cut is made from the joined text, since erase changed model itself.
  const std::string cut = tmp.Write("cut.ifc", model.substr(0, model.find("'PLGN") + 3)).string();
  EXPECT_EQ(CreateAndSaveIFC(viewer, cut, target), TIfcExportResult::ieRefused);
  EXPECT_EQ(test::ReadFileText(target), "the user's old file");
}

// ---- Curve points ------------------------------------------------------------------

// Rows of the file per curve block (split at empty lines), fields split at tabs.
std::vector<std::vector<std::string>> Lines(const std::string& bytes) {
  // Splits at CR LF and then at tabs. An empty line becomes an entry without fields, which the
  // tests use as the end of a block. A line break at the very end adds no further entry.
  std::vector<std::vector<std::string>> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    // Without another line break, end is npos and the count runs past the end, so substr takes the
    // rest of the text.
    const std::string line = bytes.substr(start, end - start);
    std::vector<std::string> fields;
    std::size_t f = 0;
    while (true) {
      const std::size_t tab = line.find('\t', f);
      fields.push_back(line.substr(f, tab - f));
      if (tab == std::string::npos) break;
      f = tab + 1;
    }
    // The loop above always adds at least one field, even for an empty line. Clearing it lets
    // callers recognise the line with empty().
    if (line.empty()) fields.clear();
    lines.push_back(fields);
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return lines;
}

// Exports three times with one viewer: with the default number of points, with 0 points and with a
// cancelled save dialog.
TEST_F(FanViewExportsTest, CurvePointsCountsAndEngineAsBefore) {
  TZephra& engine = viewer.Engine();
  // Kept for the comparison after the export. The viewer goes on using this engine, so the export
  // has to leave these settings as it found them.
  const int points = engine.CurvePoints(), index = engine.CurveIndex();
  const TCurveType type = engine.CurveType();
  const std::string file = tmp.Dir() + "curves.csv";

  prompts.AnswerSaveFile(file);
  // Cancelling the number of points doesn't stop this export, unlike the quotation's inputs. The
  // file is written with the default number.
  prompts.AnswerInput(prCancel);
  prompts.AnswerOpenDocument(true);
  ASSERT_TRUE(ExportCurvePoints(viewer, prompts));
  EXPECT_EQ(prompts.Records().front().Text, "WAX 250-4E.csv")
      << "the save dialog proposes the fan's name";
  const std::string bytes = test::ReadFileText(file);
  const auto lines = Lines(bytes);
  // The checks below read entries 0 to 2 directly, so a shorter file must stop the test here.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], (std::vector<std::string>{"SERIE", "FANNAME", "DENSITY"}));
  EXPECT_EQ(lines[1][1], "WAX 250-4E");
  EXPECT_EQ(lines[2].size(), 8u);
  // every block of a curve holds at most 11 points (0 to 10)
  std::size_t block = 0, most = 0;
  // The curve blocks start after three header lines. The counter goes back to 0 at an empty line,
  // so blocks of 3 and 2 rows leave most at 3.
  for (std::size_t i = 3; i < lines.size(); ++i) {
    block = lines[i].empty() ? 0 : block + 1;
    most = std::max(most, block);
  }
  // Makes sure that real blocks were found. The upper limit alone would also hold for a file
  // without any rows.
  EXPECT_GT(most, 1u);
  EXPECT_LE(most, 11u);
  EXPECT_EQ(engine.CurvePoints(), points);
  EXPECT_EQ(engine.CurveIndex(), index);
  EXPECT_EQ(engine.CurveType(), type);

  prompts.AnswerSaveFile(file);
  prompts.AnswerInput(prOK, "0");
  prompts.AnswerOpenDocument(true);
  ASSERT_TRUE(ExportCurvePoints(viewer, prompts));
  // Both counters start again, otherwise the longer blocks of the first export would still be in
  // most.
  block = most = 0;
  const auto one = Lines(test::ReadFileText(file));
  for (std::size_t i = 3; i < one.size(); ++i) {
    block = one[i].empty() ? 0 : block + 1;
    most = std::max(most, block);
  }
  EXPECT_LE(most, 1u) << "0 points give one point per curve";

  prompts.AnswerSaveFile("");  // cancel writes nothing and asks nothing more
  // Removes the file of the earlier exports, so that its absence after the call proves that the
  // cancelled one wrote nothing.
  fs::remove(file);
  EXPECT_FALSE(ExportCurvePoints(viewer, prompts));
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(prompts.AllAnswered());
}

// The file of WAX 250-4E with 4 points per curve under German settings against its
// golden copy (stored anew with ZEPHRA_RENEW_GOLDEN=1), which Python's csv reads as
// Windows-1252 text.
TEST_F(FanViewExportsTest, CurvePointsGoldenFileReadByPythonAsCp1252) {
  // The numbers in the file follow the settings in force during the export, so they are set before
  // it and changed to English once the file is written.
  SetFormatSettings(GermanFormatSettings());
  const std::string file = tmp.Dir() + "curves.csv";
  prompts.AnswerSaveFile(file);
  prompts.AnswerInput(prOK, "4");
  prompts.AnswerOpenDocument(true);
  ASSERT_TRUE(ExportCurvePoints(viewer, prompts));
  SetFormatSettings(EnglishFormatSettings());
  const std::string bytes = test::ReadFileText(file);
  const std::string golden = ZEPHRA_TEST_SOURCE_DIR "/data/curve_export_wax_250_4e_de.csv";
  // With the variable set, the new bytes replace the golden file before it is read. The comparison
  // below then compares the export with itself, so a renewed file has to be looked at before it is
  // kept.
  if (std::getenv("ZEPHRA_RENEW_GOLDEN") != nullptr)
    std::ofstream(golden, std::ios::binary) << bytes;
  // Compared byte by byte, so line ends, encoding and decimal signs count as well as the numbers.
  EXPECT_EQ(bytes, test::ReadFileText(golden));
  EXPECT_NE(bytes.find("\r\n"), std::string::npos);
  EXPECT_NE(bytes.find(','), std::string::npos) << "decimal commas";
  const std::string script = tmp.Dir() + "read.py";
  // The stream is a temporary that closes at the end of the statement, so the script is complete
  // on disk before Python starts.
  std::ofstream(script) << "import csv, sys\n"
                           "rows = list(csv.reader(open(sys.argv[1], encoding='cp1252', "
                           "newline=''), delimiter='\\t'))\n"
                           "assert rows[0] == ['SERIE', 'FANNAME', 'DENSITY'], rows[0]\n"
                           "assert rows[2][0] == 'NAME' and len(rows[2]) == 8\n"
                           "data = [r for r in rows[3:] if r]\n"
                           "assert data and all(len(r) == 8 for r in data)\n"
                           "float(data[0][1].replace(',', '.'))\n";
  // A failed assert, or a number that float can't read after its comma is replaced, ends Python
  // with an exit code other than 0. The golden file is read here, which stands for the fresh
  // export too once the comparison above has passed.
  EXPECT_EQ(test::RunCommand("python3 " + script + " " + golden), 0);
}

}  // namespace
}  // namespace zephra
