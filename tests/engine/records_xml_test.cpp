/*
 * Writes the engine's records to XML with pugixml, reads them back and compares, then feeds the
 * readers nodes that are incomplete or hold bad values. Simple values become child elements; the
 * ERP block and lists such as Steps are elements of their own, a list holding its Count and
 * numbered children. A missing simple value resets the field, while a missing ERP block, spectrum
 * or Items element leaves the target as it was, so the result can depend on what the target held
 * before. Folders of file names and the speed target sSpeed are not stored.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <sstream>

#include "base/text/xml_nodes.h"
#include "engine/add_files.h"
#include "engine/operating_point.h"
#include "engine/zephra_records_xml.h"

namespace zephra {
namespace {

// A record with every field set to a value other than its default, so that a field the
// writer or reader forgets shows up in the comparison.
TMotorDaten FullMotor() {
  TMotorDaten m;
  m.ExMot = true;
  m.Baugroesse = "100L";
  m.ArtNr = "M-100";
  m.Polzahl = "4";
  m.U = "400V";
  m.f = 50;
  m.PAusl = 2.25;
  m.eta = 0.855;
  m.Bauform = "B3";
  m.Hersteller = "Maker";
  m.ISOKlasse = "F";
  m.IP = "IP55";
  m.PNenn = 3;
  m.P = 1.5, m.P2 = 2.5, m.P3 = 3.5;
  m.INenn = 6.1;
  m.I = 1.1, m.I2 = 2.1, m.I3 = 3.1;
  m.NNenn = 1435;
  m.N = 1, m.N2 = 2, m.N3 = 3;
  m.maxN = 3000;
  m.maxF = 87;
  m.SF = 1.15;
  m.Gewicht = 21.5;
  m.DWelle = 28;
  m.MotSchutz = "PTC";
  m.etaRT = 0.93;
  m.EffKlasse = "IE3";
  m.HK_Preis = 412.5;
  m.max_Rabatt = 30;
  m.Rabattfaehig = true;
  m.CalcEta = true;
  m.HtID = "HT1";
  m.factA = -0.5, m.factB = 0.25, m.factC = -0.125, m.factD = 0.0625, m.factE = 0.75;
  m.Zeichnungs_ID = "Z1";
  m.ShortCut = "SC";
  m.PicID = "17";
  m.PDFFile = "m.pdf";
  // These characters need escaping in XML; written raw, the text would not come back the same.
  m.AText = "tender & <text>";
  m.KBText = "short";
  m.Width = 200, m.Height = 250, m.Depth = 350;
  m.ID = 12;
  m.PwrSystem = puHP;
  m.DBID = 99;
  m.DataChanged = true;
  return m;
}

// Paired fields get different values (N1 1400, N2 1700), so a writer or reader that swaps the two
// is caught as well as one that forgets a field.
TNominalData FullNominal() {
  TNominalData n;
  n.U = "230", n.U2 = "400";
  n.f = "50", n.f2 = "60";
  n.I1 = 1.5, n.I2 = 2.5;
  n.VoltAtI1 = "230V", n.VoltAtI2 = "400V";
  n.P1 = 0.75, n.P2 = 1.25;
  n.N1 = 1400, n.N2 = 1700;
  n.FMT1 = 40, n.FMT2 = 50;
  n.minT1 = -20, n.minT2 = -25;
  n.C = 4, n.C2 = 6;
  n.dpst1 = 10, n.dpst2 = 20;
  n.VoltAtNC = "230V";
  n.dI = 0.5;
  n.IA_Fact = 4.5;
  n.IP = "IP54";
  n.Comments = "note";
  n.maxT = 60, n.maxTdRate = 70;
  n.ControlTyp = ctFUFreq;
  n.ECminControl = 1, n.ECmaxControl = 10, n.ECNomSpeed = 2800;
  n.Density = 1.2;
  n.EffClass = "N62";
  n.KFactor = 95.5;
  // Filled by position, so the values must follow the order of the members in TERP. The PDF is a
  // bare name because the writer drops folders, and a full path would not compare equal after
  // reading.
  n.ERP = {7, 5000.5, 450.25, 500.75, 2800, 62, 0.655, 1.75, 5, 0.5, "l11.pdf", 7.5};
  return n;
}

TTLSData FullTLS() {
  TTLSData t;
  t.Vari = "V1", t.Location = "GUE", t.Application = "STD", t.Typ = "TLS-10";
  t.Voltage = "230V", t.Frequency = "50Hz";
  t.NoiseDistance = 3, t.MyDistance = 5;
  t.Fan_Power = 0.35, t.Fan_Current = 1.5;
  t.DataType = 2;
  t.Heat_Conn = "3/4", t.InletTemp = "10", t.PreTemp = "80", t.RetTemp = "60";
  t.Horizontal = true, t.Vertical = false, t.RevDoor = true;
  t.min_MountingHeight = 2000, t.max_MountingHeight = 3500;
  t.max_Length = 2500, t.max_OutletHeight = 300, t.Length = 1500;
  t.TSteps = {{1, 800, 45, 41.5, "5 kW", "a", "b", "c"},
              {2, 1200, 52, 48.5, "9 kW", "d", "e", "f"}};
  return t;
}

// gtest builds a new fixture for each test, so doc_ starts empty. The nodes handed out are light
// handles into doc_ and own nothing, so they are good only while the document lives. Two nodes may
// share a name, as TLSDaten does below, because each is reached by its handle and not by a search.
class RecordsXml : public ::testing::Test {
 protected:
  pugi::xml_node Node(const char* name) { return doc_.append_child(name); }
  std::string Text(pugi::xml_node n) {
    std::ostringstream out;
    n.print(out, "", pugi::format_raw);
    return out.str();
  }
  pugi::xml_document doc_;
};

TEST_F(RecordsXml, EveryRecordRoundTrips) {
  const TMotorDaten m = FullMotor();
  auto mn = Node("MotorDaten");
  AddMotorDatenToXML(mn, m);
  // Booleans are stored as 1 and enumerations by ordinal, puHP being 1, so reordering the members
  // of the enumeration would change the meaning of stored files.
  EXPECT_EQ(XMLChildAsStr(mn, "Ex", ""), "1");
  EXPECT_EQ(XMLChildAsStr(mn, "PwrSystem", ""), "1");
  int children = 0;
  // Counts elements only, not text or comments. 55 is one for each field FullMotor sets, so a new
  // stored field needs a value there and a higher number here.
  for (auto c : mn.children()) children += c.type() == pugi::node_element;
  EXPECT_EQ(children, 55);
  TMotorDaten mBack;
  LoadMotorDatenFromXML(mn, mBack);
  EXPECT_EQ(mBack, m);

  const TNominalData n = FullNominal();
  auto nn = Node("NominalData");
  AddNominalDataToXML(nn, n);
  EXPECT_EQ(std::string(XMLFindChild(nn, "ERP").attribute("Kind").value()), "ERP");
  TNominalData nBack;
  LoadNominalDataFromXML(nn, nBack);
  EXPECT_EQ(nBack, n);

  const TTLSData t = FullTLS();
  auto tn = Node("TLSDaten");
  AddTLSDataToXML(tn, t);
  TTLSData tBack;
  LoadTLSDataFromXML(tn, tBack);
  EXPECT_EQ(tBack, t);

  TDrawDatas d;
  d.DrawingID = "DW1";
  d.Picture = "pic.png";
  d.List = {{"A", 90, 8, 10, 20}, {"B", 0, 10, 30, 40}};
  auto dn = Node("DrawDatas");
  AddDrawDatasToXML(dn, d);
  TDrawDatas dBack;
  LoadDrawDatasFromXML(dn, dBack);
  EXPECT_EQ(dBack, d);
}

TEST_F(RecordsXml, ListFormsCarryKindAndCount) {
  auto tn = Node("TLSDaten");
  AddTLSDataToXML(tn, FullTLS());
  auto steps = XMLFindChild(tn, "Steps");
  ASSERT_TRUE(steps);
  EXPECT_EQ(std::string(steps.attribute("Kind").value()), "Steps");
  EXPECT_EQ(XMLChildAsInt(steps, "Count", 0), 2);
  EXPECT_EQ(std::string(XMLFindChild(steps, "Step2").attribute("Kind").value()), "Step2");
  EXPECT_EQ(XMLChildAsFloat(XMLFindChild(steps, "Step2"), "Airflow", 0), 1200);

  // With no steps the writer leaves out Steps altogether instead of writing a Count of 0, so the
  // reader has to cope with its absence.
  TTLSData noSteps = FullTLS();
  noSteps.TSteps.clear();
  auto empty = Node("TLSDaten");
  AddTLSDataToXML(empty, noSteps);
  EXPECT_FALSE(XMLFindChild(empty, "Steps"));
  TTLSData back;
  LoadTLSDataFromXML(empty, back);
  EXPECT_TRUE(back.TSteps.empty());

  TDrawDatas noItems;
  auto dn = Node("DrawDatas");
  AddDrawDatasToXML(dn, noItems);
  EXPECT_FALSE(XMLFindChild(dn, "Items"));
}

// The reader looks for Step1 up to the number in Count: Step2 is missing and skipped, Step4 exists
// but lies beyond 3 and is ignored. The two found go behind the step already in t, which makes 3.
TEST_F(RecordsXml, ReadersSkipMissingItemsAndAppend) {
  ASSERT_TRUE(
      doc_.load_string("<TLSDaten><Type>T</Type><Steps Kind=\"Steps\"><Count>3</Count>"
                       "<Step1 Kind=\"Step1\"><Step>1</Step></Step1>"
                       "<Step3 Kind=\"Step3\"><Step>3</Step><DataSet3>x</DataSet3></Step3>"
                       "<Step4><Step>4</Step></Step4></Steps></TLSDaten>"));
  TTLSData t;
  t.TSteps.push_back({9, 0, 0, 0, "", "", "", ""});
  LoadTLSDataFromXML(doc_.child("TLSDaten"), t);
  ASSERT_EQ(t.TSteps.size(), 3u);  // the existing step and Step1, Step3
  EXPECT_EQ(t.TSteps[1].Step, 1);
  EXPECT_EQ(t.TSteps[2].Step, 3);
  EXPECT_EQ(t.TSteps[2].DataSet3, "x");

  // Count is only an upper limit, not a size. One item has to come back here; a reader that first
  // made room for 2000000000 of them would hardly get that far.
  pugi::xml_document huge;
  ASSERT_TRUE(huge.load_string(
      "<DrawDatas><Items><Count>2000000000</Count><Item1><Content>c</Content></Item1>"
      "</Items></DrawDatas>"));
  TDrawDatas d;
  LoadDrawDatasFromXML(huge.child("DrawDatas"), d);
  ASSERT_EQ(d.List.size(), 1u);
  EXPECT_EQ(d.List[0].Content, "c");
}

TEST_F(RecordsXml, BooleanWordsAndBadValues) {
  struct Case {
    const char* text;
    bool expected;
  };
  const Case cases[] = {{"-1", true}, {"1", true},  {"TRUE", true}, {"wahr", true},
                        {"T", true},  {"0", false}, {"yes", false}, {"", false}};
  // The German wahr counts as true, yes does not: a word the reader does not know is read as false
  // and is no error.
  for (const auto& c : cases) {
    pugi::xml_document d;
    auto n = d.append_child("MotorDaten");
    n.append_child("Discountable").text().set(c.text);
    n.append_child("Eta").text().set("abc");
    n.append_child("PwrSystem").text().set("7");
    TMotorDaten m;
    LoadMotorDatenFromXML(n, m);
    EXPECT_EQ(m.Rabattfaehig, c.expected) << c.text;
    // The reader falls back to 0 and not to the 1.0 that ClearMotorDaten sets, so a bad Eta
    // differs from a cleared record.
    EXPECT_EQ(m.eta, 0);           // unreadable number: the default
    EXPECT_EQ(m.PwrSystem, puKW);  // ordinal outside the enumeration: the first member
  }
}

TEST_F(RecordsXml, FileNamesAreStoredWithoutFolder) {
  TDrawDatas d;
  d.Picture = "/data/Drawing/sub/pic.png";
  auto dn = Node("DrawDatas");
  AddDrawDatasToXML(dn, d);
  EXPECT_EQ(XMLChildAsStr(dn, "Picture", ""), "pic.png");
  TDrawDatas back;
  // Only the bare name comes back; whoever opens the picture has to supply the folder again.
  LoadDrawDatasFromXML(dn, back);
  EXPECT_EQ(back.Picture, "pic.png");

  TNominalData n;
  // A backslash has to end a folder too, on whatever platform the test runs, since stored paths
  // may come from Windows.
  n.ERP.Lot11PDF = "C:\\Docs\\lot11.pdf";
  auto nn = Node("NominalData");
  AddNominalDataToXML(nn, n);
  EXPECT_EQ(XMLChildAsStr(XMLFindChild(nn, "ERP"), "Lot11PDF", ""), "lot11.pdf");
}

TEST_F(RecordsXml, NominalDataWithoutErpKeepsTheBlock) {
  auto nn = Node("NominalData");
  XMLAddChildStr(nn, "U", "400");
  // Starts from filled values: U2 holds 400 and ERP its block, so the checks can tell a field that
  // was reset from one left alone.
  TNominalData n = FullNominal();
  const TERP before = n.ERP;
  LoadNominalDataFromXML(nn, n);
  EXPECT_EQ(n.U, "400");
  EXPECT_EQ(n.U2, "");  // a missing element reads as empty
  EXPECT_EQ(n.ERP, before);
}

TEST_F(RecordsXml, AdditionalFilesRoundTripAndSkip) {
  TAddFileList files;
  auto* a = &files.AddItem();
  a->Pos = 2, a->Kennung = "K", a->LangID = "DE", a->Title = "Manual";
  // The path in FileName is cut to manual.pdf on writing; Folder is a field of its own and keeps
  // its text, slash included.
  a->FileName = "/cache/docs/manual.pdf", a->FileType = "BA", a->Folder = "PDF_BA/";
  auto* b = &files.AddItem();
  b->Pos = 5, b->FileName = "cert.pdf";

  auto empty = Node("Acc");
  TAddFileList none;
  none.AddToXML(empty);
  EXPECT_FALSE(empty.first_child());

  auto node = Node("Acc2");
  files.AddToXML(node);
  EXPECT_EQ(XMLChildAsStr(XMLFindChild(XMLFindChild(node, "Items"), "Item1"), "FileName", ""),
            "manual.pdf");
  TAddFileList back;
  back.LoadFromXML(node);
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.GetItem(0)->Title, "Manual");
  EXPECT_EQ(back.GetItem(0)->Folder, "PDF_BA/");
  EXPECT_EQ(back.GetItem(1)->Pos, 5);
  // A node without Items changes nothing: the two entries read before remain.
  back.LoadFromXML(Node("NoItems"));
  EXPECT_EQ(back.Count(), 2);

  // Claims 4 items where 2 exist; the absent Item3 and Item4 must not become empty entries.
  XMLSetChildInt(XMLFindChild(node, "Items"), "Count", 4);
  TAddFileList more;
  more.LoadFromXML(node);
  EXPECT_EQ(more.Count(), 2);
}

}  // namespace
}  // namespace zephra

namespace zephra {
namespace {

TEST(OperatingPointXml, RoundTripKeepsTargetSpeedOfTheReader) {
  TOperatingPoint op(true);
  op.SetMyLFP(80);
  op.PointSet = TPointSet::psPoint;
  op.sVol = 1000, op.sdp = 250, op.sSpeed = 1400;
  // Steps by 1.25 so that each field gets its own value: Vol 2.75, dp 4, up to Control at 37.75.
  // Quarters are exact in binary and short as text, so they can be compared with ==.
  double v = 1.5;
  for (double* f :
       {&op.Vol,    &op.dp,         &op.dp_dyn,       &op.dp_Install, &op.dp_Inlet, &op.dp_add,
        &op.dp_tot, &op.AnlParabel, &op.Param,        &op.P,          &op.PShaft,   &op.PShaftVent,
        &op.I,      &op.N,          &op.eta_stat,     &op.eta_tot,    &op.eta_Mot,  &op.eta_BD,
        &op.eta_FU, &op.Lw,         &op.LoadFactor,   &op.LFP,        &op.SFP,      &op.FEI,
        &op.etaNCC, &op.Velocity,   &op.Velocity_out, &op.FMT,        &op.Control})
    *f = (v += 1.25);
  op.OctavesOUT.Loaded = true;
  op.OctavesOUT.Typ = "OUT";
  op.OctavesOUT.Oct63Hz = -1000;
  op.OctavesOUT.Oct8kHz = 61.5;
  op.OctavesCAS.Mounting = "duct";

  pugi::xml_document doc;
  auto node = doc.append_child("OP");
  AddOPToXML(node, op);
  EXPECT_FALSE(XMLFindChild(node, "sSpeed"));
  EXPECT_FALSE(XMLFindChild(node, "OctavesIN").attribute("Kind"));
  // The fallback x tells a Caption that is stored empty from one that is missing.
  EXPECT_EQ(XMLChildAsStr(node, "Caption", "x"), "");  // a point given by flow and pressure

  TOperatingPoint back(true);
  // The node holds no sSpeed, so the reader's own 900 must stay; 1400 here would mean the target
  // had been stored after all.
  back.sSpeed = 900;
  LoadOPFromXML(node, back);
  EXPECT_EQ(back.sSpeed, 900);
  EXPECT_EQ(back.Caption(), "");
  // An empty Caption must not count as set by hand, or the point would stay without a text after a
  // change back to psLFP.
  EXPECT_FALSE(back.CustomCaption());
  EXPECT_EQ(back.MyLFP(), 80);
  EXPECT_EQ(back.PointSet, TPointSet::psPoint);
  EXPECT_EQ(back.sVol, 1000);
  EXPECT_EQ(back.sdp, 250);
  EXPECT_EQ(back.Vol, op.Vol);
  EXPECT_EQ(back.Control, op.Control);
  EXPECT_EQ(back.Velocity_out, op.Velocity_out);
  EXPECT_EQ(back.etaNCC, op.etaNCC);
  EXPECT_TRUE(back.OctavesOUT.Loaded);
  EXPECT_EQ(back.OctavesOUT.Typ, "OUT");
  EXPECT_EQ(back.OctavesOUT.Oct63Hz, -1000);
  EXPECT_EQ(back.OctavesOUT.Oct8kHz, 61.5);
  EXPECT_EQ(back.OctavesCAS.Mounting, "duct");

  op.PointSet = TPointSet::psLFP;  // a custom caption travels as text
  op.SetCaption("Partial load");
  auto custom = doc.append_child("OP2");
  AddOPToXML(custom, op);
  TOperatingPoint customBack;
  LoadOPFromXML(custom, customBack);
  EXPECT_EQ(customBack.Caption(), "Partial load");

  TOperatingPoint partial;  // spectra only where their element exists
  partial.OctavesIN.Total = 5;
  // Only this spectrum is taken out, the other values are read as before. Total keeps its 5
  // because the reader does not clear a spectrum it finds no element for.
  XMLFindChild(node, "OctavesIN").parent().remove_child("OctavesIN");
  LoadOPFromXML(node, partial);
  EXPECT_EQ(partial.OctavesIN.Total, 5);
}

}  // namespace
}  // namespace zephra
