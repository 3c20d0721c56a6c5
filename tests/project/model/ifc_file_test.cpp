#include "project/model/ifc_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "base/text/text_encoding.h"
#include "build_paths.h"
#include "tests/support/files_fixture.h"

namespace zephra {
namespace {

const std::string kData = ZEPHRA_TEST_SOURCE_DIR "/data/";

std::vector<std::string> LinesOf(const std::string& Bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t e; (e = Bytes.find("\r\n", start)) != std::string::npos; start = e + 2)
    lines.push_back(Bytes.substr(start, e - start));
  EXPECT_EQ(start, Bytes.size()) << "every line ends in CR LF";
  return lines;
}

// Every line of the input stands in the output, unchanged and in order.
void ExpectInputKept(const std::string& Input, const std::string& Output) {
  const auto in = LinesOf(Input), out = LinesOf(Output);
  std::size_t o = 0;
  for (const std::string& line : in) {
    while (o < out.size() && out[o] != line) ++o;
    ASSERT_LT(o, out.size()) << "missing or moved: " << line;
    ++o;
  }
}

// The ids of the entities our reader finds in a model file, in order; none when it
// refuses the file.
std::vector<long long> OurIDs(const std::string& File) {
  TIFCFile f;
  f.SetFileName(File);
  EXPECT_EQ(f.LoadError(), IfcLoadError::ileNone) << File;
  std::vector<long long> ids;
  for (std::size_t r = 0; r < f.Data().RecordCount(); ++r)
    ids.push_back(IfcIDToInt(f.Data().RecordID(r)));
  std::sort(ids.begin(), ids.end());
  return ids;
}

// What web-ifc, an IFC reader of its own (tools/ifc-reader, installed by
// tools/setup.sh), reads of a model file (read_psets.js); null when it cannot.
nlohmann::json ReadByWebIfc(const std::string& File) {
  const std::string reader = ZEPHRA_SOURCE_DIR "/tools/ifc-reader/";
  if (!std::filesystem::exists(reader + "node_modules/web-ifc/package.json")) {
    ADD_FAILURE() << "the IFC reader is missing: run tools/setup.sh";
    return nullptr;
  }
  const std::string json = File + ".json";
  if (test::RunShell("node " + reader + "read_psets.js " + File + " > " + json) != 0) {
    ADD_FAILURE() << "web-ifc cannot read " << File;
    return nullptr;
  }
  return nlohmann::json::parse(test::ReadFileText(json));
}

// Adds the set "Herstellerdaten" with the value Hersteller = "Zephra" to the element of
// this name; false when it takes none.
bool AddMakerSet(TIFCFile& File, const std::string& Element) {
  TIFCPropertySingleValue* v =
      File.AddSingleValueToProperty(File.AddPropertySet(Element, "Herstellerdaten"));
  if (v == nullptr) return false;
  v->FName = "Hersteller";
  v->FNominalValue = std::string("Zephra");
  return true;
}

// Both readers find exactly these entity ids in a written model, web-ifc every
// reference resolved and the one set of AddMakerSet on this element.
void ExpectWrittenWhole(const std::string& File, const std::vector<long long>& IDs,
                        const std::string& Element) {
  EXPECT_EQ(OurIDs(File), IDs) << "every id once";
  const auto read = ReadByWebIfc(File);
  ASSERT_FALSE(read.is_null());
  EXPECT_EQ(read["entities"].get<std::vector<long long>>(), IDs) << read.dump(1);
  EXPECT_EQ(read["dangling"].size(), 0u) << read.dump(1);
  ASSERT_EQ(read["sets"].size(), 1u) << read.dump(1);
  EXPECT_EQ(read["sets"][0]["elements"], nlohmann::json::array({Element}));
  EXPECT_EQ(read["sets"][0]["values"][0]["value"], "Zephra");
}

TEST(IfcFile, LoadsElementsAndOwnerHistory) {
  TIFCFile f;
  f.SetFileName(kData + "fan_ifc2x3.ifc");
  ASSERT_EQ(f.State(), IFCState::isLoaded);
  EXPECT_EQ(f.Shema(), IFCShema::IFC2x3);
  EXPECT_EQ(f.LoadError(), IfcLoadError::ileNone);
  EXPECT_EQ(f.LastID(), 13);
  const TIfcElements& e = f.Elements();
  ASSERT_EQ(e.Count(), 3);
  std::vector<std::string> list;
  e.GetElements(list);
  EXPECT_EQ(list, (std::vector<std::string>{"#10='PLGN 400, 50 Hz' CLASS:TIfcFlowMovingDevice",
                                            "#11='Frame' CLASS:TIfcBuildingElementProxy",
                                            "#12='Rail' CLASS:TIfcBuildingElementProxy"}));
  // A comma inside the name shifts nothing.
  EXPECT_EQ(e.GetItem(0)->FDescription, "'Radial fan'");
  EXPECT_EQ(e.GetItem(0)->FTag, "'T-1'");
  EXPECT_EQ(e.GetGUID(0), "2O2Fr$t4X7Zf8NOew3FLOH");
  EXPECT_EQ(static_cast<TIfcBuildingElementProxy*>(e.GetItem(1))->FPredefinedType, BEP_NOTDEFINED);
  EXPECT_EQ(static_cast<TIfcBuildingElementProxy*>(e.GetItem(2))->FPredefinedType, BEP_ELEMENT);
  const TIfcOwnerHistory& h = f.OwnerHistory();
  EXPECT_EQ(h.FID, "#5");
  EXPECT_EQ(h.FChangeAction, CAE_ADDED);
  EXPECT_EQ(h.FCreationDate, 1700000000);
  EXPECT_EQ(h.FOwningUser.FPerson.FFamilyName, "'Muster'");
  EXPECT_EQ(h.FOwningApplication.FID, "#4");

  TIFCFile f4;
  f4.SetFileName(kData + "fan_ifc4.ifc");
  EXPECT_EQ(f4.Shema(), IFCShema::IFC4);
  ASSERT_EQ(f4.Elements().Count(), 1);
  EXPECT_EQ(f4.Elements().ClassNameOfItem(0), "TIfcFlowMovingDevice");
  EXPECT_EQ(f4.OwnerHistory().FState, ISE_READWRITE);
  EXPECT_EQ(f4.OwnerHistory().FChangeAction, CAE_NOCHANGE);
}

TEST(IfcFile, RejectsWhatIsNoModel) {
  test::TempFolder dir;
  TIFCFile f;
  f.SetFileName(dir.Write("x.ifc",
                          "ISO-10303-21;\nHEADER;\nFILE_SCHEMA(('IFC5'));\nENDSEC;\nDATA;\n"
                          "#1= IFCFAN('x',$,'a',$,$,$,$,$,$);\nENDSEC;\nEND-ISO-10303-21;\n")
                    .string());
  EXPECT_EQ(f.State(), IFCState::isUnloaded);
  EXPECT_EQ(f.LoadError(), IfcLoadError::ileUnknownSchema);
  // Nothing of a model without a known schema is kept: no element can take a property set.
  EXPECT_EQ(f.Elements().Count(), 0);
  EXPECT_EQ(f.AddPropertySet("a", "Pset"), "");
  EXPECT_FALSE(f.SaveToFile(dir.Dir() + "out.ifc"));
  EXPECT_FALSE(std::filesystem::exists(dir.Dir() + "out.ifc"));
  f.SetFileName(dir.Dir() + "missing.ifc");
  EXPECT_EQ(f.State(), IFCState::isUnloaded);
  f.SetFileName("");
  EXPECT_EQ(f.State(), IFCState::isUnloaded);
  // A FIFO is no model file: refused at once (reading it would wait for ever).
  ASSERT_EQ(::mkfifo((dir.Dir() + "pipe.ifc").c_str(), 0644), 0);
  f.SetFileName(dir.Dir() + "pipe.ifc");
  EXPECT_EQ(f.State(), IFCState::isUnloaded);
  EXPECT_EQ(f.LoadError(), IfcLoadError::ileNoFile);
}

// A generated model with entities #1 .. #Count and a fan element.
std::string GeneratedModel(int Count) {
  std::string t =
      "ISO-10303-21;\r\nHEADER;\r\nFILE_SCHEMA(('IFC2X3'));\r\nENDSEC;\r\nDATA;\r\n"
      "#1= IFCOWNERHISTORY($,$,$,.ADDED.,$,$,$,0);\r\n"
      "#2= IFCFLOWMOVINGDEVICE('2O2Fr$t4X7Zf8NOew3FLOH',#1,'Fan',$,$,$,$,$);\r\n";
  for (int i = 3; i <= Count; ++i)
    t += "#" + std::to_string(i) + "= IFCCARTESIANPOINT((0.,0.," + std::to_string(i) + ".));\r\n";
  return t + "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
}

TEST(IfcFile, NewEntitiesAndValues) {
  test::TempFolder dir;
  const std::string input = GeneratedModel(500);
  TIFCFile f;
  f.SetFileName(dir.Write("m.ifc", input).string());
  ASSERT_EQ(f.State(), IFCState::isLoaded);
  EXPECT_EQ(f.AddProSetByID("#3", "None"), "");
  const std::string set = f.AddPropertySet("'Fan'", "Technical data");
  EXPECT_EQ(set, "#501");
  TIFCPropertySingleValue* v = f.AddSingleValueToProperty(set);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->FID, "#503");
  v->FName = "Flow";
  v->FNominalValue = std::string("1,5");
  v->FValueType = IS_IfcReal;
  TIFCPropertySingleValue* l = f.AddSingleValueToProperty(set);
  l->FName = "Size";
  l->FNominalValue = std::string("1,5");
  const std::string empty = f.AddPropertySet("'Fan'", "Empty");
  EXPECT_EQ(f.AddSingleValueToProperty("#999"), nullptr);
  const std::string out = f.Text();
  const auto lines = LinesOf(out);
  ExpectInputKept(input, out);
  ASSERT_GE(lines.size(), 6u);
  const std::size_t n = lines.size();
  EXPECT_EQ(lines[n - 2], "ENDSEC;");
  EXPECT_EQ(lines[n - 6].substr(0, 22), "#501= IFCPROPERTYSET('");
  EXPECT_EQ(lines[n - 6].substr(44), "',#1,'Technical data',$,(#503,#504));");
  EXPECT_EQ(lines[n - 5].substr(0, 33), "#502= IFCRELDEFINESBYPROPERTIES('");
  EXPECT_EQ(lines[n - 5].substr(55), "',#1,$,$,(#2),#501);");
  EXPECT_EQ(lines[n - 4], "#503= IFCPROPERTYSINGLEVALUE('Flow',$,IFCREAL(1.5),$);");
  EXPECT_EQ(lines[n - 3], "#504= IFCPROPERTYSINGLEVALUE('Size',$,IFCLABEL('1,5'),$);");
  EXPECT_EQ(out.find(empty + "="), std::string::npos) << "a set without values writes nothing";
  // Fresh GlobalIds, none a copy of the element's.
  const std::string g1 = lines[n - 6].substr(22, 22), g2 = lines[n - 5].substr(33, 22);
  EXPECT_NE(g1, g2);
  EXPECT_NE(g1, "2O2Fr$t4X7Zf8NOew3FLOH");
  EXPECT_EQ(out, f.Text()) << "saving twice writes the same";
}

// A model whose highest entity id is `Highest` (beside #1 and #2).
std::string ModelUpTo(const std::string& Highest) {
  return "ISO-10303-21;\r\nHEADER;\r\nFILE_SCHEMA(('IFC2X3'));\r\nENDSEC;\r\nDATA;\r\n"
         "#1= IFCOWNERHISTORY($,$,$,.ADDED.,$,$,$,0);\r\n"
         "#2= IFCFLOWMOVINGDEVICE('2O2Fr$t4X7Zf8NOew3FLOH',#1,'Fan',$,$,$,$,$);\r\n#" +
         Highest + "= IFCCARTESIANPOINT((0.,0.,0.));\r\nENDSEC;\r\nEND-ISO-10303-21;\r\n";
}

// Ids beyond 32 bits: the added entities follow the highest one, and the written file
// reads back with them.
TEST(IfcFile, NewIdsFollowLargeOnes) {
  test::TempFolder dir;
  for (const std::string highest : {"2147483647", "4294967296", "9223372036854775800"}) {
    TIFCFile f;
    f.SetFileName(dir.Write("big.ifc", ModelUpTo(highest)).string());
    ASSERT_EQ(f.State(), IFCState::isLoaded) << highest;
    const std::string set = f.AddPropertySet("'Fan'", "Technical data");
    const long long next = std::stoll(highest) + 1;
    EXPECT_EQ(set, "#" + std::to_string(next));
    TIFCPropertySingleValue* v = f.AddSingleValueToProperty(set);
    ASSERT_NE(v, nullptr);
    v->FName = "Flow";
    ASSERT_TRUE(f.SaveToFile(dir.Dir() + "out.ifc")) << highest;
    const std::string out = test::ReadFileText(dir.Dir() + "out.ifc");
    EXPECT_EQ(out.find("#-"), std::string::npos) << out;
    EXPECT_NE(out.find("#" + std::to_string(next + 2) + "= IFCPROPERTYSINGLEVALUE('Flow'"),
              std::string::npos)
        << out;
    TIFCFile again;
    again.SetFileName(dir.Dir() + "out.ifc");
    EXPECT_EQ(again.LastID(), next + 2);
  }
}

// An id beyond 64 bits that wraps onto no other (2^64 + 3) is taken, and is not the
// entity of the id it wraps onto.
TEST(IfcFile, IdBeyond64BitsIsNoSmallerId) {
  test::TempFolder dir;
  TIFCFile f;
  f.SetFileName(dir.Write("huge.ifc", ModelUpTo("18446744073709551619")).string());
  ASSERT_EQ(f.State(), IFCState::isLoaded);
  EXPECT_EQ(f.Data().Entity("#3"), "");
  EXPECT_EQ(f.Data().Entity("#2").substr(0, 24), "#2= IFCFLOWMOVINGDEVICE(");
}

// A model with ids beyond 64 bits that wrap onto the numbers new entities would take next
// (2^64 + 3 onto #3, 2^128 + 4 onto #4): the added set, its relation and its value are
// numbered above the model's other ids, skipping every number such an id wraps onto, and
// the written model reads back whole.
struct TWrapCase {
  const char* Name;
  std::vector<std::string> Huge;  // the ids beyond 64 bits beside #1 and #2
  std::vector<long long> Added;   // the set, its relation and its value
};

void PrintTo(const TWrapCase& c, std::ostream* os) { *os << c.Name; }

class IfcIdsBeyond64Bits : public ::testing::TestWithParam<TWrapCase> {};

TEST_P(IfcIdsBeyond64Bits, NewIdsWrapOntoNone) {
  const std::vector<std::string>& huge = GetParam().Huge;
  std::string model = ModelUpTo(huge.front());
  for (std::size_t i = 1; i < huge.size(); ++i)
    model.insert(model.rfind("ENDSEC;"), "#" + huge[i] + "= IFCCARTESIANPOINT((0.,0.,0.));\r\n");
  test::TempFolder dir;
  TIFCFile f;
  f.SetFileName(dir.Write("wrapped.ifc", model).string());
  ASSERT_EQ(f.State(), IFCState::isLoaded);
  ASSERT_TRUE(AddMakerSet(f, "'Fan'"));
  ASSERT_TRUE(f.SaveToFile(dir.Dir() + "out.ifc"));
  std::vector<long long> ids(huge.size(), -1);  // beyond 64 bits
  ids.insert(ids.end(), {1, 2});
  ids.insert(ids.end(), GetParam().Added.begin(), GetParam().Added.end());
  EXPECT_EQ(OurIDs(dir.Dir() + "out.ifc"), ids);
}

INSTANTIATE_TEST_SUITE_P(
    Models, IfcIdsBeyond64Bits,
    ::testing::Values(
        TWrapCase{"OntoTheFirstNewId", {"18446744073709551619"}, {4, 5, 6}},
        TWrapCase{"OntoSeveralNewIds",
                  {"18446744073709551619", "340282366920938463463374607431768211460",
                   "18446744073709551622"},
                  {5, 7, 8}},
        // 2^63 + 5 lies beyond the ids the reader counts but wraps onto no smaller one
        TWrapCase{"BelowTwoTo64", {"9223372036854775813"}, {3, 4, 5}}),
    [](const auto& info) { return std::string(info.param.Name); });

// A model whose highest id leaves no free one takes no entity, and its save fails
// without writing anything.
TEST(IfcFile, NoFreeIdMeansNoSave) {
  test::TempFolder dir;
  TIFCFile f;
  f.SetFileName(dir.Write("full.ifc", ModelUpTo("9223372036854775807")).string());
  ASSERT_EQ(f.State(), IFCState::isLoaded);
  EXPECT_EQ(f.AddPropertySet("'Fan'", "Technical data"), "");
  EXPECT_FALSE(f.SaveToFile(dir.Dir() + "out.ifc"));
  EXPECT_FALSE(std::filesystem::exists(dir.Dir() + "out.ifc"));
}

struct ValueCase {
  const char* name;
  TIfcNominalValue value;
  IfcValue type;
  const char* written;
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class IfcValueForms : public ::testing::TestWithParam<ValueCase> {};

TEST_P(IfcValueForms, StepForm) {
  TIFCPropertySingleValue v;
  v.FNominalValue = GetParam().value;
  v.FValueType = GetParam().type;
  EXPECT_EQ(v.ValueText(), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IfcValueForms,
    ::testing::Values(
        ValueCase{"RealFromInteger", 5LL, IS_IfcReal, "IFCREAL(5.)"},
        ValueCase{"RealSmall", 1.5e-5, IDM_IfcVolumetricFlowRateMeasure,
                  "IFCVOLUMETRICFLOWRATEMEASURE(1.5E-05)"},
        ValueCase{"RealFromDecimalComma", std::string("1,5"), IM_IfcLengthMeasure,
                  "IFCLENGTHMEASURE(1.5)"},
        ValueCase{"RealNoNumber", std::string("n/a"), IS_IfcReal, "$"},
        ValueCase{"Integer", 7LL, IS_IfcInteger, "IFCINTEGER(7)"},
        ValueCase{"BooleanTrue", true, IS_IfcBoolean, "IFCBOOLEAN(.T.)"},
        ValueCase{"BooleanText", std::string("False"), IS_IfcBoolean, "IFCBOOLEAN(.F.)"},
        ValueCase{"LogicalUnknown", std::string("?"), IS_IfcLogical, "IFCLOGICAL(.U.)"},
        ValueCase{"LabelEscaped", std::string("12\" duct, it's 5 m³ \\ 20 °C"), IS_IfcLabel,
                  "IFCLABEL('12\" duct, it''s 5 m\\X2\\00B3\\X0\\ \\\\ 20 \\X2\\00B0\\X0\\C')"},
        ValueCase{"None", std::monostate{}, IS_IfcLabel, "$"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IfcFile, ValueTypeNames) {
  EXPECT_EQ(kIfcValueCount, 107);
  EXPECT_EQ(IfcValueTypeName(IDM_IfcVolumetricFlowRateMeasure), "IFCVOLUMETRICFLOWRATEMEASURE");
  EXPECT_EQ(IfcValueTypeName(IS_IfcLabel), "IFCLABEL");
  EXPECT_EQ(IfcValueTypeName(IS_IfcTimeStamp), "IFCTIMESTAMP");
  std::set<char> chars;
  for (int i = 0; i < 50; ++i)
    for (char c : NewIfcGlobalID()) chars.insert(c);
  EXPECT_GT(chars.size(), 50u);
  EXPECT_EQ(NewIfcGlobalID().size(), 22u);
  EXPECT_LE(NewIfcGlobalID()[0], '3');
}

// The fixtures (a wrapped last entity, UTF-8 with BOM, UTF-16): the input is kept,
// and load -> save -> load -> save gives the same bytes.
class IfcRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(IfcRoundTrip, KeepsEveryLine) {
  test::TempFolder dir;
  std::string input = test::ReadFileText(kData + "fan_ifc2x3.ifc");
  const std::string kind = GetParam();
  std::string bytes = input;
  if (kind == std::string("Utf8Bom")) bytes = "\xEF\xBB\xBF" + input;
  if (kind == std::string("Utf16")) bytes = EncodeUtf16LeWithBom(input);
  TIFCFile f;
  f.SetFileName(dir.Write("in.ifc", bytes).string());
  ASSERT_EQ(f.State(), IFCState::isLoaded);
  const std::string set = f.AddPropertySet("'PLGN 400, 50 Hz'", "Herstellerdaten");
  TIFCPropertySingleValue* v = f.AddSingleValueToProperty(set);
  v->FName = "Hersteller";
  v->FNominalValue = std::string("Zephra's");
  ASSERT_TRUE(f.SaveToFile(dir.Dir() + "out1.ifc"));
  const std::string first = test::ReadFileText(dir.Dir() + "out1.ifc");
  EXPECT_EQ(first.substr(0, 2), bytes.substr(0, 2));
  const std::string text = kind == std::string("Utf16") ? DecodeText(first) : first;
  ExpectInputKept(input, kind == std::string("Utf8Bom") ? text.substr(3) : text);
  EXPECT_NE(text.find("#16= IFCPROPERTYSINGLEVALUE('Hersteller',$,IFCLABEL('Zephra''s'),$);\r\n"
                      "ENDSEC;"),
            std::string::npos);
  TIFCFile again;
  again.SetFileName(dir.Dir() + "out1.ifc");
  EXPECT_EQ(again.LastID(), 16);
  ASSERT_TRUE(again.SaveToFile(dir.Dir() + "out2.ifc"));
  EXPECT_EQ(test::ReadFileText(dir.Dir() + "out2.ifc"), first);
  EXPECT_FALSE(again.SaveToFile(dir.Dir() + "missing/out.ifc"));
}

INSTANTIATE_TEST_SUITE_P(Encodings, IfcRoundTrip, ::testing::Values("Bytes", "Utf8Bom", "Utf16"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace zephra

namespace zephra {
namespace {

// web-ifc finds both added sets on the fan with the names, types and values written.
class IfcIndependentReader : public ::testing::TestWithParam<const char*> {};

TEST_P(IfcIndependentReader, ReadsTheAddedSets) {
  test::TempFolder dir;
  TIFCFile f;
  f.SetFileName(kData + GetParam());
  ASSERT_EQ(f.State(), IFCState::isLoaded);
  const std::string fan = f.Elements().GetItem(0)->FID;
  const std::string maker = f.AddProSetByID(fan, "Herstellerdaten");
  auto add = [&f](const std::string& set, const char* name, TIfcNominalValue value, IfcValue type) {
    TIFCPropertySingleValue* v = f.AddSingleValueToProperty(set);
    v->FName = name;
    v->FNominalValue = std::move(value);
    v->FValueType = type;
  };
  add(maker, "Hersteller", std::string("Zephra's"), IS_IfcLabel);
  add(maker, "Einheit", std::string("m³/h bei 20 °C"), IS_IfcText);
  const std::string tech = f.AddProSetByID(fan, "Technische Daten");
  add(tech, "Volumenstrom", std::string("1,5"), IDM_IfcVolumetricFlowRateMeasure);
  add(tech, "Drehzahl", 1450LL, IS_IfcInteger);
  add(tech, "Ex-Schutz", false, IS_IfcBoolean);
  const std::string file = dir.Dir() + "enriched.ifc";
  ASSERT_TRUE(f.SaveToFile(file));
  const auto read = ReadByWebIfc(file);
  ASSERT_FALSE(read.is_null());
  EXPECT_TRUE(read["uniqueGlobalIds"].get<bool>());
  ASSERT_EQ(read["sets"].size(), 2u);
  std::vector<std::string> seen;
  for (const auto& set : read["sets"]) {
    EXPECT_EQ(set["elements"], nlohmann::json::array({fan}));
    for (const auto& v : set["values"])
      seen.push_back(set["name"].get<std::string>() + "/" + v["name"].get<std::string>() + "=" +
                     v["typeName"].get<std::string>() + ":" + v["value"].dump());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "Herstellerdaten/Hersteller=IFCLABEL:\"Zephra's\"",
                      "Herstellerdaten/Einheit=IFCTEXT:\"m³/h bei 20 °C\"",
                      "Technische Daten/Volumenstrom=IFCVOLUMETRICFLOWRATEMEASURE:1.5",
                      "Technische Daten/Drehzahl=IFCINTEGER:1450",
                      "Technische Daten/Ex-Schutz=IFCBOOLEAN:false"}))
      << read.dump(1);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, IfcIndependentReader,
                         ::testing::Values("fan_ifc2x3.ifc", "fan_ifc4.ifc"), [](const auto& info) {
                           return std::string(info.param) == std::string("fan_ifc4.ifc") ? "Ifc4"
                                                                                         : "Ifc2x3";
                         });

}  // namespace
}  // namespace zephra

namespace zephra {
namespace {

// Entities wherever the exchange format lets them stand: two on one line, one after a
// comment, one over several lines with an id-like text in a comment and in a string.
// The highest id (#14) is counted in each, new entities are numbered above it, and the
// written model holds every id once: read back by our reader and by web-ifc.
struct TLayoutCase {
  const char* Name;
  const char* AfterRail;  // written right after the line of #12, which ends in ";"
};

void PrintTo(const TLayoutCase& c, std::ostream* os) { *os << c.Name; }

class IfcLayout : public ::testing::TestWithParam<TLayoutCase> {};

TEST_P(IfcLayout, NewIdsAboveEveryEntity) {
  std::string model = test::ReadFileText(kData + "fan_ifc2x3.ifc");
  const std::size_t rail = model.find("\r\n", model.find("#12= "));
  ASSERT_NE(rail, std::string::npos);
  model.insert(rail, GetParam().AfterRail);
  test::TempFolder dir;
  TIFCFile f;
  f.SetFileName(dir.Write("in.ifc", model).string());
  ASSERT_EQ(f.State(), IFCState::isLoaded);
  EXPECT_EQ(f.LastID(), 14);
  EXPECT_EQ(IfcParameters(f.Data().Entity("#14")),
            (std::vector<std::string>{"'X'", "$", "IFCTEXT('y; #98= z')", "$"}));
  EXPECT_EQ(f.Data().Entity("#12").substr(0, 31), "#12= IFCBUILDINGELEMENTPROXY('3");
  ASSERT_TRUE(AddMakerSet(f, "'Frame'"));
  const std::string file = dir.Dir() + "out.ifc";
  ASSERT_TRUE(f.SaveToFile(file));

  ExpectWrittenWhole(file, {1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 15, 16, 17}, "#11");
  TIFCFile again;
  again.SetFileName(file);
  EXPECT_EQ(again.Data().Entity("#14").substr(0, 31), "#14= IFCPROPERTYSINGLEVALUE('X'");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IfcLayout,
    ::testing::Values(
        TLayoutCase{"TwoOnOneLine", " #14= IFCPROPERTYSINGLEVALUE('X',$,IFCTEXT('y; #98= z'),$);"},
        TLayoutCase{"AfterComment",
                    "\r\n/* c */ #14= IFCPROPERTYSINGLEVALUE('X',$,IFCTEXT('y; #98= z'),$);"},
        TLayoutCase{"OverLines",
                    "/* #99= IFCX(); */\r\n#14\r\n= IFCPROPERTYSINGLEVALUE('X',$,\r\n"
                    "IFCTEXT('y; #98= z'),/* ; */$);"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace zephra

namespace zephra {
namespace {

// A model is written whole or not at all, whatever its layout: where the data section
// opens and closes, comments that hold "ENDSEC;", a file that ends too early. A model
// that is taken gets its new entities inside the data section, and web-ifc reads every
// entity of it with no reference left dangling; one that is not is refused, and the
// file it was to be written over stays as it was.
struct TWholeCase {
  const char* Name;
  std::string Text;
  IfcLoadError Error;  // ileNone: taken
};

void PrintTo(const TWholeCase& c, std::ostream* os) { *os << c.Name; }

const std::string kHead =
    "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('ViewDefinition [ReferenceView]'),'2;1');\n"
    "FILE_NAME('fan.ifc','2026-01-01T00:00:00',(''),(''),'','','');\nFILE_SCHEMA(('IFC4'));\n"
    "ENDSEC;\n";

// The entities #1 .. #5 and the fan #20, joined by Between.
std::string Entities(const std::string& Between) {
  const char* entities[] = {
      "#1= IFCPERSON($,'Muster',$,$,$,$,$,$);",
      "#2= IFCORGANIZATION($,'Zephra',$,$,$);",
      "#3= IFCPERSONANDORGANIZATION(#1,#2,$);",
      "#4= IFCAPPLICATION(#2,'1.0','Zephra','ZP');",
      "#5= IFCOWNERHISTORY(#3,#4,.READWRITE.,.NOCHANGE.,$,$,$,1700000000);",
      "#20= IFCFAN('2O2Fr$t4X7Zf8NOew3FLOH',#5,'Fan',$,$,$,$,'T-1',.NOTDEFINED.);"};
  std::string text;
  for (const char* e : entities) text += (text.empty() ? "" : Between) + e;
  return text;
}

const std::string kDataSection = "DATA;\n" + Entities("\n") + "\n";
const std::string kClosing = "ENDSEC;\nEND-ISO-10303-21;\n";

class IfcWholeModel : public ::testing::TestWithParam<TWholeCase> {};

TEST_P(IfcWholeModel, WrittenWholeOrRefused) {
  test::TempFolder dir;
  const std::string target = dir.Write("out.ifc", "the user's old file").string();
  TIFCFile f;
  f.SetFileName(dir.Write("in.ifc", GetParam().Text).string());
  EXPECT_EQ(f.LoadError(), GetParam().Error);
  if (GetParam().Error != IfcLoadError::ileNone) {
    EXPECT_EQ(f.State(), IFCState::isUnloaded);
    EXPECT_FALSE(AddMakerSet(f, "'Fan'"));
    EXPECT_FALSE(f.SaveToFile(target));
    EXPECT_EQ(test::ReadFileText(target), "the user's old file");
    return;
  }
  ASSERT_EQ(f.State(), IFCState::isLoaded);
  ASSERT_TRUE(AddMakerSet(f, "'Fan'"));
  ASSERT_TRUE(f.SaveToFile(target));
  // The last new entity closes the data section, before the end of the structure.
  const std::string written = test::ReadFileText(target);
  const std::size_t last =
      written.find("#23= IFCPROPERTYSINGLEVALUE('Hersteller',$,IFCLABEL('Zephra'),$);\r\nENDSEC;");
  EXPECT_LT(last, written.find("END-ISO-10303-21;")) << written;
  ExpectWrittenWhole(target, {1, 2, 3, 4, 5, 20, 21, 22, 23}, "#20");
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, IfcWholeModel,
    ::testing::Values(
        TWholeCase{"DataOnTheFirstEntitysLine", kHead + "DATA;" + Entities("\n") + "\n" + kClosing,
                   IfcLoadError::ileNone},
        TWholeCase{"EndsecAfterTheLastEntity", kHead + "DATA;\n" + Entities("\n") + kClosing,
                   IfcLoadError::ileNone},
        TWholeCase{"EndsecBeforeTheEndOnOneLine",
                   kHead + kDataSection + "ENDSEC;END-ISO-10303-21;\n", IfcLoadError::ileNone},
        TWholeCase{"AllOnOneLine",
                   "ISO-10303-21;HEADER;FILE_SCHEMA(('IFC4'));ENDSEC;DATA;" + Entities("") +
                       "ENDSEC;END-ISO-10303-21;",
                   IfcLoadError::ileNone},
        TWholeCase{"CommentWithEndsecAfterTheData",
                   kHead + kDataSection + "ENDSEC;\n/*\nENDSEC;\n*/\nEND-ISO-10303-21;\n",
                   IfcLoadError::ileNone},
        TWholeCase{"CommentWithEndsecAfterTheEnd",
                   kHead + kDataSection + kClosing + "/* an older copy:\nENDSEC;\n*/\n",
                   IfcLoadError::ileNone},
        TWholeCase{"EndsInAnEntity",
                   kHead + kDataSection +
                       "#21= IFCRELDEFINESBYPROPERTIES('0YvctVUKr0kugbFTf53O9M',#5,$,$,(#20),\n",
                   IfcLoadError::ileOpenStatement},
        TWholeCase{"EndsInAString",
                   kHead + kDataSection + "#21= IFCPROPERTYSINGLEVALUE('Note',$,IFCTEXT('open\n",
                   IfcLoadError::ileOpenString},
        TWholeCase{"EndsInAComment", kHead + kDataSection + "/* ENDSEC;\nEND-ISO-10303-21;\n",
                   IfcLoadError::ileOpenComment},
        TWholeCase{"EndsAfterAnEntity", kHead + kDataSection, IfcLoadError::ileNoEnd},
        TWholeCase{"NoDataSection", kHead + "END-ISO-10303-21;\n", IfcLoadError::ileNoData},
        TWholeCase{"EntityAfterTheEnd",
                   kHead + kDataSection + kClosing +
                       "#21= IFCPROPERTYSET('0YvctVUKr0kugbFTf53O9M',#5,'P',$,(#20));\n",
                   IfcLoadError::ileNoExchange},
        TWholeCase{"NoExchangeStructure", "<html>502 Bad Gateway</html>\n",
                   IfcLoadError::ileNoExchange},
        TWholeCase{"UnpairedParenthesis",
                   kHead + kDataSection +
                       "#21= IFCPROPERTYSET('0YvctVUKr0kugbFTf53O9M',#5,'P',$,(#20);\n" + kClosing,
                   IfcLoadError::ileParentheses},
        TWholeCase{"NoEntityInTheData", kHead + kDataSection + "IFCWALL($);\n" + kClosing,
                   IfcLoadError::ileNotAnEntity},
        TWholeCase{"IdGivenTwice",
                   kHead + kDataSection + "#5= IFCPERSON($,'Other',$,$,$,$,$,$);\n" + kClosing,
                   IfcLoadError::ileDuplicateID},
        // ids beyond 64 bits: the same one twice (2^64 + 10, no other id wraps onto), and
        // one that a reader keeping 64 bits takes for #1 (2^64 + 1)
        TWholeCase{"IdBeyond64BitsGivenTwice",
                   kHead + kDataSection +
                       "#18446744073709551626= IFCPERSON($,'Other',$,$,$,$,$,$);\n"
                       "#18446744073709551626= IFCPERSON($,'Third',$,$,$,$,$,$);\n" +
                       kClosing,
                   IfcLoadError::ileDuplicateID},
        TWholeCase{"IdBeyond64BitsWrappingOntoAnother",
                   kHead + kDataSection +
                       "#18446744073709551617= IFCPERSON($,'Other',$,$,$,$,$,$);\n" + kClosing,
                   IfcLoadError::ileDuplicateID}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace zephra
