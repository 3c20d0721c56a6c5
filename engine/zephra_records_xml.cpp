/*
 * Writes the engine's records as child elements of an XML node and reads them back, with an Add
 * and a Load function for each record. Both functions of a pair spell out the same element names,
 * which often differ from the member names; the plain values of an operating point share one table
 * instead. Nested lists go into a counted list element with numbered items, which
 * XMLNumberedChildren finds again by number. The public Add functions do nothing on a null node.
 * The Load functions overwrite single values but append list items, so what the target's lists
 * hold before the call matters.
 */
#include "engine/zephra_records_xml.h"

#include <map>
#include <vector>

#include "base/text/xml_nodes.h"
#include "engine/operating_point.h"

namespace zephra {

// Cuts after the last slash or backslash, so both path styles work: "pics\fan.png" gives
// "fan.png". A name without a separator comes back whole, and a path ending in one gives an empty
// text.
std::string XMLFileName(const std::string& Path) {
  const size_t pos = Path.find_last_of("/\\");
  return pos == std::string::npos ? Path : Path.substr(pos + 1);
}

// Collects the children named Word plus a number and returns them in order of that number, not in
// document order: Step10, Step2, Step1 come back as Step1, Step2, Step10. First and Last are both
// included.
std::vector<pugi::xml_node> XMLNumberedChildren(pugi::xml_node Node, const std::string& Word,
                                                int First, int Last) {
  std::map<int, pugi::xml_node> items;  // first element of each number
  for (pugi::xml_node child : Node.children()) {
    const std::string name = child.name();
    // The name must be longer than Word, so that digits[0] exists in the test below.
    if (name.size() <= Word.size() || name.compare(0, Word.size(), Word) != 0) continue;
    const std::string digits = name.substr(Word.size());
    // Nine digits at most keep std::stoi within a 32-bit int. Leading zeros are refused so that
    // each number has one spelling: Step0 and Step7 count, Step07 does not. Names that merely
    // start with Word, such as Steps, fail the digit test.
    if (digits.size() > 9 || (digits[0] == '0' && digits.size() > 1) ||
        digits.find_first_not_of("0123456789") != std::string::npos)
      continue;
    const int number = std::stoi(digits);
    // emplace does not replace an existing key, so of two elements with the same number the
    // earlier one in the document stays.
    if (number >= First && number <= Last) items.emplace(number, child);
  }
  std::vector<pugi::xml_node> result;
  result.reserve(items.size());
  for (const auto& [number, item] : items) result.push_back(item);
  return result;
}

// Calls Read in numeric order for the items numbered from FirstNumber up to the list's count. Gaps
// cause no call, and numbers above the count are left out: from 1, with a count of 3 and Step1,
// Step3 and Step4 present, Read sees Step1 and Step3.
void XMLForEachListItem(pugi::xml_node List, const std::string& ItemWord,
                        const std::function<void(pugi::xml_node)>& Read, int FirstNumber) {
  for (pugi::xml_node item : XMLNumberedChildren(List, ItemWord, FirstNumber, XMLListCount(List)))
    Read(item);
}

namespace {

using pugi::xml_node;

// LoadTLSStepFromXML asks for the same names, so a name changed in one function has to change in
// the other.
void AddTLSStepToXML(xml_node item, const TTLSStep& s) {
  XMLAddChildInt(item, "Step", s.Step);
  XMLAddChildFloat(item, "Airflow", s.Airflow);
  XMLAddChildFloat(item, "Noise", s.Noise);
  XMLAddChildFloat(item, "NoiseAtX", s.NoiseAtX);
  XMLAddChildStr(item, "HeatPower", s.HeatPower);
  XMLAddChildStr(item, "DataSet1", s.DataSet1);
  XMLAddChildStr(item, "DataSet2", s.DataSet2);
  XMLAddChildStr(item, "DataSet3", s.DataSet3);
}

TTLSStep LoadTLSStepFromXML(xml_node item) {
  TTLSStep s;
  s.Step = XMLInt(item, "Step");
  s.Airflow = XMLDbl(item, "Airflow");
  s.Noise = XMLDbl(item, "Noise");
  s.NoiseAtX = XMLDbl(item, "NoiseAtX");
  s.HeatPower = XMLStr(item, "HeatPower");
  s.DataSet1 = XMLStr(item, "DataSet1");
  s.DataSet2 = XMLStr(item, "DataSet2");
  s.DataSet3 = XMLStr(item, "DataSet3");
  return s;
}

void AddERPToXML(xml_node node, const TERP& e) {
  XMLAddChildInt(node, "Type", e.Typ);
  XMLAddChildFloat(node, "Airflow", e.AirFlow);
  XMLAddChildFloat(node, "PressureStat", e.PressureStat);
  XMLAddChildFloat(node, "PressureTot", e.PressureTot);
  XMLAddChildInt(node, "rpm", e.rpm);
  XMLAddChildInt(node, "Grade_N", e.Grade_N);
  XMLAddChildFloat(node, "eta", e.eta);
  XMLAddChildFloat(node, "InputPower", e.InputPower);
  XMLAddChildInt(node, "State", e.State);
  XMLAddChildFloat(node, "Lot11", e.Lot11);
  // Only the file name is stored, so the directory part of Lot11PDF is gone after saving and
  // loading.
  XMLAddChildStr(node, "Lot11PDF", XMLFileName(e.Lot11PDF));
  XMLAddChildFloat(node, "Velocity", e.Velocity);
}

void LoadERPFromXML(xml_node node, TERP& e) {
  e.Typ = XMLInt(node, "Type");
  e.AirFlow = XMLDbl(node, "Airflow");
  e.PressureStat = XMLDbl(node, "PressureStat");
  e.PressureTot = XMLDbl(node, "PressureTot");
  e.rpm = XMLInt(node, "rpm");
  e.Grade_N = XMLInt(node, "Grade_N");
  e.eta = XMLDbl(node, "eta");
  e.InputPower = XMLDbl(node, "InputPower");
  e.State = XMLInt(node, "State");
  e.Lot11 = XMLDbl(node, "Lot11");
  e.Lot11PDF = XMLStr(node, "Lot11PDF");
  e.Velocity = XMLDbl(node, "Velocity");
}

}  // namespace

// Writes the single values first and the steps last, as a nested list that is left out when there
// are none. Some names drop the member's underscore, as Fan_Power becomes FanPower; the loader
// repeats these names.
void AddTLSDataToXML(xml_node TargetNode, const TTLSData& Data) {
  if (!TargetNode) return;
  XMLAddChildStr(TargetNode, "Vari", Data.Vari);
  XMLAddChildStr(TargetNode, "Location", Data.Location);
  XMLAddChildStr(TargetNode, "Application", Data.Application);
  XMLAddChildStr(TargetNode, "Type", Data.Typ);
  XMLAddChildStr(TargetNode, "Voltage", Data.Voltage);
  XMLAddChildStr(TargetNode, "Frequency", Data.Frequency);
  XMLAddChildFloat(TargetNode, "NoiseDistance", Data.NoiseDistance);
  XMLAddChildFloat(TargetNode, "MyDistance", Data.MyDistance);
  XMLAddChildFloat(TargetNode, "FanPower", Data.Fan_Power);
  XMLAddChildFloat(TargetNode, "FanCurrent", Data.Fan_Current);
  XMLAddChildInt(TargetNode, "DataType", Data.DataType);
  XMLAddChildStr(TargetNode, "HeatConn", Data.Heat_Conn);
  XMLAddChildStr(TargetNode, "InletTemp", Data.InletTemp);
  XMLAddChildStr(TargetNode, "PreTemp", Data.PreTemp);
  XMLAddChildStr(TargetNode, "RetTemp", Data.RetTemp);
  XMLAddChildBool(TargetNode, "Horizontal", Data.Horizontal);
  XMLAddChildBool(TargetNode, "Vertical", Data.Vertical);
  XMLAddChildBool(TargetNode, "RevDoor", Data.RevDoor);
  XMLAddChildFloat(TargetNode, "minMountingHeight", Data.min_MountingHeight);
  XMLAddChildFloat(TargetNode, "maxMountingHeight", Data.max_MountingHeight);
  XMLAddChildFloat(TargetNode, "maxLength", Data.max_Length);
  XMLAddChildFloat(TargetNode, "maxOutletHeight", Data.max_OutletHeight);
  XMLAddChildFloat(TargetNode, "Length", Data.Length);
  if (Data.TSteps.empty()) return;
  xml_node list = XMLAddList(TargetNode, "Steps", static_cast<int>(Data.TSteps.size()));
  // Items are numbered from 1 by position, not by TTLSStep::Step, so steps that share a Step value
  // still get item numbers of their own.
  for (size_t i = 0; i < Data.TSteps.size(); ++i)
    AddTLSStepToXML(XMLAddListItem(list, "Step", static_cast<int>(i) + 1), Data.TSteps[i]);
}

// Replaces the single values but appends the steps to those already in Data: a record holding 2
// steps that reads 3 ends with 5. Empty TSteps before the call if only the file's steps are
// wanted.
void LoadTLSDataFromXML(xml_node SourceNode, TTLSData& Data) {
  Data.Vari = XMLStr(SourceNode, "Vari");
  Data.Location = XMLStr(SourceNode, "Location");
  Data.Application = XMLStr(SourceNode, "Application");
  Data.Typ = XMLStr(SourceNode, "Type");
  Data.Voltage = XMLStr(SourceNode, "Voltage");
  Data.Frequency = XMLStr(SourceNode, "Frequency");
  Data.NoiseDistance = XMLDbl(SourceNode, "NoiseDistance");
  Data.MyDistance = XMLDbl(SourceNode, "MyDistance");
  Data.Fan_Power = XMLDbl(SourceNode, "FanPower");
  Data.Fan_Current = XMLDbl(SourceNode, "FanCurrent");
  Data.DataType = XMLInt(SourceNode, "DataType");
  Data.Heat_Conn = XMLStr(SourceNode, "HeatConn");
  Data.InletTemp = XMLStr(SourceNode, "InletTemp");
  Data.PreTemp = XMLStr(SourceNode, "PreTemp");
  Data.RetTemp = XMLStr(SourceNode, "RetTemp");
  Data.Horizontal = XMLBool(SourceNode, "Horizontal");
  Data.Vertical = XMLBool(SourceNode, "Vertical");
  Data.RevDoor = XMLBool(SourceNode, "RevDoor");
  Data.min_MountingHeight = XMLDbl(SourceNode, "minMountingHeight");
  Data.max_MountingHeight = XMLDbl(SourceNode, "maxMountingHeight");
  Data.max_Length = XMLDbl(SourceNode, "maxLength");
  Data.max_OutletHeight = XMLDbl(SourceNode, "maxOutletHeight");
  Data.Length = XMLDbl(SourceNode, "Length");
  // A null node converts to false, so without a Steps element the steps in Data stay as they are.
  if (xml_node list = XMLFindChild(SourceNode, "Steps"))
    XMLForEachListItem(list, "Step",
                       [&](xml_node item) { Data.TSteps.push_back(LoadTLSStepFromXML(item)); });
}

// EditBy has no element here or in the loader, so it does not travel with the drawing, and a
// record being loaded keeps the EditBy it had.
void AddDrawDatasToXML(xml_node TargetNode, const TDrawDatas& Data) {
  if (!TargetNode) return;
  XMLAddChildStr(TargetNode, "ID", Data.DrawingID);
  XMLAddChildStr(TargetNode, "Picture", XMLFileName(Data.Picture));
  if (Data.List.empty()) return;
  xml_node list = XMLAddList(TargetNode, "Items", static_cast<int>(Data.List.size()));
  for (size_t i = 0; i < Data.List.size(); ++i) {
    xml_node item = XMLAddListItem(list, "Item", static_cast<int>(i) + 1);
    const TDrawItem& d = Data.List[i];
    XMLAddChildStr(item, "Content", d.Content);
    XMLAddChildInt(item, "Orientation", d.Orientation);
    XMLAddChildInt(item, "FontSize", d.FontSize);
    XMLAddChildInt(item, "PositionX", d.PositionX);
    XMLAddChildInt(item, "PositionY", d.PositionY);
  }
}

// Sets DrawingID and Picture anew, then adds the items behind those already in List. Without an
// Items element List is left alone, not emptied; calling TDrawDatas::Clear beforehand gives a
// plain replacement.
void LoadDrawDatasFromXML(xml_node SourceNode, TDrawDatas& Data) {
  Data.DrawingID = XMLStr(SourceNode, "ID");
  Data.Picture = XMLStr(SourceNode, "Picture");
  xml_node list = XMLFindChild(SourceNode, "Items");
  if (!list) return;
  XMLForEachListItem(list, "Item", [&](xml_node item) {
    // The braces fill TDrawItem by position. The last four members are all int, so a changed
    // member order in the struct would still compile and put values into the wrong fields.
    Data.List.push_back({XMLStr(item, "Content"), XMLInt(item, "Orientation"),
                         XMLInt(item, "FontSize"), XMLInt(item, "PositionX"),
                         XMLInt(item, "PositionY")});
  });
}

// Element and member names cannot be derived from each other: PAusl is PLoad, HK_Preis is
// ProdCosts, etaRT is etaBD. LoadMotorDatenFromXML repeats the whole list, so a new member needs a
// line in both.
void AddMotorDatenToXML(xml_node T, const TMotorDaten& D) {
  if (!T) return;
  XMLAddChildBool(T, "Ex", D.ExMot);
  XMLAddChildStr(T, "Size", D.Baugroesse);
  XMLAddChildStr(T, "ArtNo", D.ArtNr);
  XMLAddChildStr(T, "Poles", D.Polzahl);
  XMLAddChildStr(T, "U", D.U);
  XMLAddChildFloat(T, "f", D.f);
  XMLAddChildFloat(T, "PLoad", D.PAusl);
  XMLAddChildFloat(T, "Eta", D.eta);
  XMLAddChildStr(T, "Design", D.Bauform);
  XMLAddChildStr(T, "Manufacturer", D.Hersteller);
  XMLAddChildStr(T, "ISOClass", D.ISOKlasse);
  XMLAddChildStr(T, "IP", D.IP);
  XMLAddChildFloat(T, "PNom", D.PNenn);
  XMLAddChildFloat(T, "P", D.P);
  XMLAddChildFloat(T, "P2", D.P2);
  XMLAddChildFloat(T, "P3", D.P3);
  XMLAddChildFloat(T, "INom", D.INenn);
  XMLAddChildFloat(T, "I", D.I);
  XMLAddChildFloat(T, "I2", D.I2);
  XMLAddChildFloat(T, "I3", D.I3);
  XMLAddChildFloat(T, "NNom", D.NNenn);
  XMLAddChildFloat(T, "N", D.N);
  XMLAddChildFloat(T, "N2", D.N2);
  XMLAddChildFloat(T, "N3", D.N3);
  XMLAddChildFloat(T, "maxN", D.maxN);
  XMLAddChildFloat(T, "maxF", D.maxF);
  XMLAddChildFloat(T, "SF", D.SF);
  XMLAddChildFloat(T, "Weight", D.Gewicht);
  XMLAddChildFloat(T, "ShaftDiameter", D.DWelle);
  XMLAddChildStr(T, "MotProtection", D.MotSchutz);
  XMLAddChildFloat(T, "etaBD", D.etaRT);
  XMLAddChildStr(T, "EffClass", D.EffKlasse);
  XMLAddChildFloat(T, "ProdCosts", D.HK_Preis);
  XMLAddChildFloat(T, "maxDiscount", D.max_Rabatt);
  XMLAddChildBool(T, "Discountable", D.Rabattfaehig);
  XMLAddChildBool(T, "CalcEta", D.CalcEta);
  XMLAddChildStr(T, "HTID", D.HtID);
  XMLAddChildFloat(T, "factA", D.factA);
  XMLAddChildFloat(T, "factB", D.factB);
  XMLAddChildFloat(T, "factC", D.factC);
  XMLAddChildFloat(T, "factD", D.factD);
  XMLAddChildFloat(T, "factE", D.factE);
  XMLAddChildStr(T, "DrawingID", D.Zeichnungs_ID);
  XMLAddChildStr(T, "ShortCut", D.ShortCut);
  XMLAddChildStr(T, "PicID", D.PicID);
  XMLAddChildStr(T, "PDFFile", D.PDFFile);
  XMLAddChildStr(T, "TenderText", D.AText);
  XMLAddChildStr(T, "ShortDescription", D.KBText);
  XMLAddChildFloat(T, "Width", D.Width);
  XMLAddChildFloat(T, "Height", D.Height);
  XMLAddChildFloat(T, "Depth", D.Depth);
  XMLAddChildInt(T, "ID", D.ID);
  // The enum is stored as its number, so inserting or reordering values of TPowerSystem would
  // change the meaning of files already saved.
  XMLAddChildInt(T, "PwrSystem", D.PwrSystem);
  XMLAddChildInt(T, "DBID", D.DBID);
  XMLAddChildBool(T, "Changed", D.DataChanged);
}

// Assigns every member of TMotorDaten, so values set before the call, including the defaults eta
// 1.0 and max_Rabatt 100, are replaced by what is read.
void LoadMotorDatenFromXML(xml_node S, TMotorDaten& D) {
  D.ExMot = XMLBool(S, "Ex");
  D.Baugroesse = XMLStr(S, "Size");
  D.ArtNr = XMLStr(S, "ArtNo");
  D.Polzahl = XMLStr(S, "Poles");
  D.U = XMLStr(S, "U");
  D.f = XMLDbl(S, "f");
  D.PAusl = XMLDbl(S, "PLoad");
  D.eta = XMLDbl(S, "Eta");
  D.Bauform = XMLStr(S, "Design");
  D.Hersteller = XMLStr(S, "Manufacturer");
  D.ISOKlasse = XMLStr(S, "ISOClass");
  D.IP = XMLStr(S, "IP");
  D.PNenn = XMLDbl(S, "PNom");
  D.P = XMLDbl(S, "P");
  D.P2 = XMLDbl(S, "P2");
  D.P3 = XMLDbl(S, "P3");
  D.INenn = XMLDbl(S, "INom");
  D.I = XMLDbl(S, "I");
  D.I2 = XMLDbl(S, "I2");
  D.I3 = XMLDbl(S, "I3");
  D.NNenn = XMLDbl(S, "NNom");
  D.N = XMLDbl(S, "N");
  D.N2 = XMLDbl(S, "N2");
  D.N3 = XMLDbl(S, "N3");
  D.maxN = XMLDbl(S, "maxN");
  // Taken as stored; SetMotorMaxFreq is not run here, so maxF need not agree with f, maxN and
  // NNenn.
  D.maxF = XMLDbl(S, "maxF");
  D.SF = XMLDbl(S, "SF");
  D.Gewicht = XMLDbl(S, "Weight");
  D.DWelle = XMLDbl(S, "ShaftDiameter");
  D.MotSchutz = XMLStr(S, "MotProtection");
  D.etaRT = XMLDbl(S, "etaBD");
  D.EffKlasse = XMLStr(S, "EffClass");
  D.HK_Preis = XMLDbl(S, "ProdCosts");
  // SalePrice caps the discount with this value. If it is read as 0, a requested discount of 15
  // becomes 0 and the full price is returned even for a discountable motor.
  D.max_Rabatt = XMLDbl(S, "maxDiscount");
  D.Rabattfaehig = XMLBool(S, "Discountable");
  D.CalcEta = XMLBool(S, "CalcEta");
  D.HtID = XMLStr(S, "HTID");
  D.factA = XMLDbl(S, "factA");
  D.factB = XMLDbl(S, "factB");
  D.factC = XMLDbl(S, "factC");
  D.factD = XMLDbl(S, "factD");
  D.factE = XMLDbl(S, "factE");
  D.Zeichnungs_ID = XMLStr(S, "DrawingID");
  D.ShortCut = XMLStr(S, "ShortCut");
  D.PicID = XMLStr(S, "PicID");
  D.PDFFile = XMLStr(S, "PDFFile");
  D.AText = XMLStr(S, "TenderText");
  D.KBText = XMLStr(S, "ShortDescription");
  D.Width = XMLDbl(S, "Width");
  D.Height = XMLDbl(S, "Height");
  D.Depth = XMLDbl(S, "Depth");
  D.ID = XMLInt(S, "ID");
  D.PwrSystem = XMLChildAsOrdinal(S, "PwrSystem", puHP);
  D.DBID = XMLInt(S, "DBID");
  D.DataChanged = XMLBool(S, "Changed");
}

void AddNominalDataToXML(xml_node T, const TNominalData& D) {
  if (!T) return;
  XMLAddChildStr(T, "U", D.U);
  XMLAddChildStr(T, "U2", D.U2);
  XMLAddChildStr(T, "f", D.f);
  XMLAddChildStr(T, "f2", D.f2);
  XMLAddChildFloat(T, "I1", D.I1);
  XMLAddChildFloat(T, "I2", D.I2);
  XMLAddChildStr(T, "VoltAtI1", D.VoltAtI1);
  XMLAddChildStr(T, "VoltAtI2", D.VoltAtI2);
  XMLAddChildFloat(T, "P1", D.P1);
  XMLAddChildFloat(T, "P2", D.P2);
  XMLAddChildFloat(T, "N1", D.N1);
  XMLAddChildFloat(T, "N2", D.N2);
  XMLAddChildFloat(T, "FMT1", D.FMT1);
  XMLAddChildFloat(T, "FMT2", D.FMT2);
  // The marker -1000 for a value not given is written like any other number, so the file needs no
  // separate flag for it.
  XMLAddChildFloat(T, "minT1", D.minT1);
  XMLAddChildFloat(T, "minT2", D.minT2);
  XMLAddChildFloat(T, "C", D.C);
  XMLAddChildFloat(T, "C2", D.C2);
  XMLAddChildFloat(T, "dpst1", D.dpst1);
  XMLAddChildFloat(T, "dpst2", D.dpst2);
  XMLAddChildStr(T, "VoltAtNC", D.VoltAtNC);
  XMLAddChildFloat(T, "dI", D.dI);
  XMLAddChildFloat(T, "IA_Fact", D.IA_Fact);
  XMLAddChildStr(T, "IP", D.IP);
  XMLAddChildStr(T, "Comments", D.Comments);
  XMLAddChildFloat(T, "maxT", D.maxT);
  XMLAddChildFloat(T, "maxTdRate", D.maxTdRate);
  XMLAddChildInt(T, "ControlType", D.ControlTyp);
  XMLAddChildFloat(T, "ECminControl", D.ECminControl);
  XMLAddChildFloat(T, "ECmaxControl", D.ECmaxControl);
  XMLAddChildFloat(T, "ECNomSpeed", D.ECNomSpeed);
  XMLAddChildFloat(T, "Density", D.Density);
  XMLAddChildStr(T, "EffClass", D.EffClass);
  XMLAddChildFloat(T, "KFactor", D.KFactor);
  // The block is written even when ERP still has its defaults, so a State of -1 reaches the file
  // too.
  AddERPToXML(XMLAddChildKind(T, "ERP"), D.ERP);
}

void LoadNominalDataFromXML(xml_node S, TNominalData& D) {
  D.U = XMLStr(S, "U");
  D.U2 = XMLStr(S, "U2");
  D.f = XMLStr(S, "f");
  D.f2 = XMLStr(S, "f2");
  D.I1 = XMLDbl(S, "I1");
  D.I2 = XMLDbl(S, "I2");
  D.VoltAtI1 = XMLStr(S, "VoltAtI1");
  D.VoltAtI2 = XMLStr(S, "VoltAtI2");
  D.P1 = XMLDbl(S, "P1");
  D.P2 = XMLDbl(S, "P2");
  D.N1 = XMLDbl(S, "N1");
  D.N2 = XMLDbl(S, "N2");
  D.FMT1 = XMLDbl(S, "FMT1");
  D.FMT2 = XMLDbl(S, "FMT2");
  D.minT1 = XMLDbl(S, "minT1");
  D.minT2 = XMLDbl(S, "minT2");
  D.C = XMLDbl(S, "C");
  D.C2 = XMLDbl(S, "C2");
  D.dpst1 = XMLDbl(S, "dpst1");
  D.dpst2 = XMLDbl(S, "dpst2");
  D.VoltAtNC = XMLStr(S, "VoltAtNC");
  D.dI = XMLDbl(S, "dI");
  D.IA_Fact = XMLDbl(S, "IA_Fact");
  D.IP = XMLStr(S, "IP");
  D.Comments = XMLStr(S, "Comments");
  D.maxT = XMLDbl(S, "maxT");
  D.maxTdRate = XMLDbl(S, "maxTdRate");
  // Comes back from the stored number, which makes the order of the TControlType values part of
  // the file format.
  D.ControlTyp = XMLChildAsOrdinal(S, "ControlType", ctFUFreq);
  D.ECminControl = XMLDbl(S, "ECminControl");
  D.ECmaxControl = XMLDbl(S, "ECmaxControl");
  D.ECNomSpeed = XMLDbl(S, "ECNomSpeed");
  D.Density = XMLDbl(S, "Density");
  D.EffClass = XMLStr(S, "EffClass");
  D.KFactor = XMLDbl(S, "KFactor");
  // Without an ERP element D.ERP keeps what it held, while the other members have all been
  // assigned. A reused record can thus carry the ErP data of the previous fan unless it is cleared
  // first.
  if (xml_node erp = XMLFindChild(S, "ERP")) LoadERPFromXML(erp, D.ERP);
}

void AddOctavesToXML(xml_node T, const TOctaves& O) {
  if (!T) return;
  XMLAddChildBool(T, "Loaded", O.Loaded);
  XMLAddChildStr(T, "Type", O.Typ);
  XMLAddChildFloat(T, "Total", O.Total);
  XMLAddChildFloat(T, "LPx", O.LPx);
  XMLAddChildFloat(T, "LP1", O.LP1);
  XMLAddChildStr(T, "Mounting", O.Mounting);
  XMLAddChildFloat(T, "Oct63Hz", O.Oct63Hz);
  XMLAddChildFloat(T, "Oct125Hz", O.Oct125Hz);
  XMLAddChildFloat(T, "Oct250Hz", O.Oct250Hz);
  XMLAddChildFloat(T, "Oct500Hz", O.Oct500Hz);
  XMLAddChildFloat(T, "Oct1kHz", O.Oct1kHz);
  XMLAddChildFloat(T, "Oct2kHz", O.Oct2kHz);
  XMLAddChildFloat(T, "Oct4kHz", O.Oct4kHz);
  XMLAddChildFloat(T, "Oct8kHz", O.Oct8kHz);
}

void LoadOctavesFromXML(xml_node S, TOctaves& O) {
  // Restored as stored, not derived from whether any band level was read.
  O.Loaded = XMLBool(S, "Loaded");
  O.Typ = XMLStr(S, "Type");
  O.Total = XMLDbl(S, "Total");
  O.LPx = XMLDbl(S, "LPx");
  O.LP1 = XMLDbl(S, "LP1");
  O.Mounting = XMLStr(S, "Mounting");
  O.Oct63Hz = XMLDbl(S, "Oct63Hz");
  O.Oct125Hz = XMLDbl(S, "Oct125Hz");
  O.Oct250Hz = XMLDbl(S, "Oct250Hz");
  O.Oct500Hz = XMLDbl(S, "Oct500Hz");
  O.Oct1kHz = XMLDbl(S, "Oct1kHz");
  O.Oct2kHz = XMLDbl(S, "Oct2kHz");
  O.Oct4kHz = XMLDbl(S, "Oct4kHz");
  O.Oct8kHz = XMLDbl(S, "Oct8kHz");
}

namespace {

// The plain values of an operating point with their element names, in file order.
template <class OP, class F>
void ForEachOPValue(OP& op, F f) {
  // One table serves both directions: AddOPToXML passes a const point and takes each value,
  // LoadOPFromXML passes a writable one and assigns through a reference. A line added here is
  // therefore saved and loaded under the same name. The loader's double& binds only to double
  // members, so an int member would not compile here.
  f("sVol", op.sVol);
  f("sdp", op.sdp);
  f("Vol", op.Vol);
  f("dp", op.dp);
  f("dp_dyn", op.dp_dyn);
  f("dp_Install", op.dp_Install);
  f("dp_Inlet", op.dp_Inlet);
  f("dp_add", op.dp_add);
  f("dp_tot", op.dp_tot);
  f("AnlParabel", op.AnlParabel);
  f("Param", op.Param);
  f("P", op.P);
  f("PShaft", op.PShaft);
  f("PShaftVent", op.PShaftVent);
  f("I", op.I);
  f("N", op.N);
  f("eta_stat", op.eta_stat);
  f("eta_tot", op.eta_tot);
  f("eta_Mot", op.eta_Mot);
  f("eta_BD", op.eta_BD);
  f("eta_FU", op.eta_FU);
  f("Lw", op.Lw);
  f("LoadFactor", op.LoadFactor);
  f("LFP", op.LFP);
  f("SFP", op.SFP);
  f("FEI", op.FEI);
  f("etaNCC", op.etaNCC);
  f("Velocity", op.Velocity);
  f("Velocity_out", op.Velocity_out);
  f("FMT", op.FMT);
  f("Control", op.Control);
}

}  // namespace

void AddOPToXML(xml_node T, const TOperatingPoint& OP) {
  if (!T) return;
  XMLAddChildStr(T, "Caption", OP.Caption());
  XMLAddChildFloat(T, "MyLFP", OP.MyLFP());
  // The loader compares this number with 1, so psPoint has to keep the value 1 for a point to come
  // back as it was saved.
  XMLAddChildInt(T, "PointSet", static_cast<int>(OP.PointSet));
  ForEachOPValue(OP, [&](const char* name, double v) { XMLAddChildFloat(T, name, v); });
  AddOctavesToXML(XMLAddChild(T, "OctavesIN"), OP.OctavesIN);
  AddOctavesToXML(XMLAddChild(T, "OctavesOUT"), OP.OctavesOUT);
  AddOctavesToXML(XMLAddChild(T, "OctavesCAS"), OP.OctavesCAS);
}

// Caption and MyLFP go through their setters before the plain values are read, so if a setter
// touches one of those values, the stored one still wins. Keep this order.
void LoadOPFromXML(xml_node S, TOperatingPoint& OP) {
  OP.SetCaption(XMLStr(S, "Caption"));
  OP.SetMyLFP(XMLDbl(S, "MyLFP"));
  // Any number other than 1, such as 0 or 7, becomes psLFP, so an unknown number in a file cannot
  // produce a value outside the enum.
  OP.PointSet = XMLInt(S, "PointSet") == 1 ? TPointSet::psPoint : TPointSet::psLFP;
  ForEachOPValue(OP, [&](const char* name, double& v) { v = XMLDbl(S, name); });
  // Each octave block is optional on reading: a missing element leaves that block of OP as it was,
  // so a reused point keeps its earlier sound data there.
  if (xml_node n = XMLFindChild(S, "OctavesIN")) LoadOctavesFromXML(n, OP.OctavesIN);
  if (xml_node n = XMLFindChild(S, "OctavesOUT")) LoadOctavesFromXML(n, OP.OctavesOUT);
  if (xml_node n = XMLFindChild(S, "OctavesCAS")) LoadOctavesFromXML(n, OP.OctavesCAS);
}

}  // namespace zephra
