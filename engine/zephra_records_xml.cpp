#include "engine/zephra_records_xml.h"

#include <map>
#include <vector>

#include "base/xml_nodes.h"
#include "engine/operating_point.h"

namespace zephra {

std::string XMLFileName(const std::string& Path) {
  const size_t pos = Path.find_last_of("/\\");
  return pos == std::string::npos ? Path : Path.substr(pos + 1);
}

std::vector<pugi::xml_node> XMLNumberedChildren(pugi::xml_node Node, const std::string& Word,
                                                int First, int Last) {
  std::map<int, pugi::xml_node> items;  // first element of each number
  for (pugi::xml_node child : Node.children()) {
    const std::string name = child.name();
    if (name.size() <= Word.size() || name.compare(0, Word.size(), Word) != 0) continue;
    const std::string digits = name.substr(Word.size());
    if (digits.size() > 9 || (digits[0] == '0' && digits.size() > 1) ||
        digits.find_first_not_of("0123456789") != std::string::npos)
      continue;
    const int number = std::stoi(digits);
    if (number >= First && number <= Last) items.emplace(number, child);
  }
  std::vector<pugi::xml_node> result;
  result.reserve(items.size());
  for (const auto& [number, item] : items) result.push_back(item);
  return result;
}

void XMLForEachListItem(pugi::xml_node List, const std::string& ItemWord,
                        const std::function<void(pugi::xml_node)>& Read, int FirstNumber) {
  for (pugi::xml_node item : XMLNumberedChildren(List, ItemWord, FirstNumber, XMLListCount(List)))
    Read(item);
}

namespace {

using pugi::xml_node;

std::string Str(xml_node n, const char* name) { return XMLChildAsStr(n, name, ""); }
int Int(xml_node n, const char* name) { return XMLChildAsInt(n, name, 0); }
double Dbl(xml_node n, const char* name) { return XMLChildAsFloat(n, name, 0); }
bool Bool(xml_node n, const char* name) { return XMLChildAsBool(n, name, false); }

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
  s.Step = Int(item, "Step");
  s.Airflow = Dbl(item, "Airflow");
  s.Noise = Dbl(item, "Noise");
  s.NoiseAtX = Dbl(item, "NoiseAtX");
  s.HeatPower = Str(item, "HeatPower");
  s.DataSet1 = Str(item, "DataSet1");
  s.DataSet2 = Str(item, "DataSet2");
  s.DataSet3 = Str(item, "DataSet3");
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
  XMLAddChildStr(node, "Lot11PDF", XMLFileName(e.Lot11PDF));
  XMLAddChildFloat(node, "Velocity", e.Velocity);
}

void LoadERPFromXML(xml_node node, TERP& e) {
  e.Typ = Int(node, "Type");
  e.AirFlow = Dbl(node, "Airflow");
  e.PressureStat = Dbl(node, "PressureStat");
  e.PressureTot = Dbl(node, "PressureTot");
  e.rpm = Int(node, "rpm");
  e.Grade_N = Int(node, "Grade_N");
  e.eta = Dbl(node, "eta");
  e.InputPower = Dbl(node, "InputPower");
  e.State = Int(node, "State");
  e.Lot11 = Dbl(node, "Lot11");
  e.Lot11PDF = Str(node, "Lot11PDF");
  e.Velocity = Dbl(node, "Velocity");
}

}  // namespace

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
  for (size_t i = 0; i < Data.TSteps.size(); ++i)
    AddTLSStepToXML(XMLAddListItem(list, "Step", static_cast<int>(i) + 1), Data.TSteps[i]);
}

void LoadTLSDataFromXML(xml_node SourceNode, TTLSData& Data) {
  Data.Vari = Str(SourceNode, "Vari");
  Data.Location = Str(SourceNode, "Location");
  Data.Application = Str(SourceNode, "Application");
  Data.Typ = Str(SourceNode, "Type");
  Data.Voltage = Str(SourceNode, "Voltage");
  Data.Frequency = Str(SourceNode, "Frequency");
  Data.NoiseDistance = Dbl(SourceNode, "NoiseDistance");
  Data.MyDistance = Dbl(SourceNode, "MyDistance");
  Data.Fan_Power = Dbl(SourceNode, "FanPower");
  Data.Fan_Current = Dbl(SourceNode, "FanCurrent");
  Data.DataType = Int(SourceNode, "DataType");
  Data.Heat_Conn = Str(SourceNode, "HeatConn");
  Data.InletTemp = Str(SourceNode, "InletTemp");
  Data.PreTemp = Str(SourceNode, "PreTemp");
  Data.RetTemp = Str(SourceNode, "RetTemp");
  Data.Horizontal = Bool(SourceNode, "Horizontal");
  Data.Vertical = Bool(SourceNode, "Vertical");
  Data.RevDoor = Bool(SourceNode, "RevDoor");
  Data.min_MountingHeight = Dbl(SourceNode, "minMountingHeight");
  Data.max_MountingHeight = Dbl(SourceNode, "maxMountingHeight");
  Data.max_Length = Dbl(SourceNode, "maxLength");
  Data.max_OutletHeight = Dbl(SourceNode, "maxOutletHeight");
  Data.Length = Dbl(SourceNode, "Length");
  if (xml_node list = XMLFindChild(SourceNode, "Steps"))
    XMLForEachListItem(list, "Step",
                       [&](xml_node item) { Data.TSteps.push_back(LoadTLSStepFromXML(item)); });
}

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

void LoadDrawDatasFromXML(xml_node SourceNode, TDrawDatas& Data) {
  Data.DrawingID = Str(SourceNode, "ID");
  Data.Picture = Str(SourceNode, "Picture");
  xml_node list = XMLFindChild(SourceNode, "Items");
  if (!list) return;
  XMLForEachListItem(list, "Item", [&](xml_node item) {
    Data.List.push_back({Str(item, "Content"), Int(item, "Orientation"), Int(item, "FontSize"),
                         Int(item, "PositionX"), Int(item, "PositionY")});
  });
}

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
  XMLAddChildInt(T, "PwrSystem", D.PwrSystem);
  XMLAddChildInt(T, "DBID", D.DBID);
  XMLAddChildBool(T, "Changed", D.DataChanged);
}

void LoadMotorDatenFromXML(xml_node S, TMotorDaten& D) {
  D.ExMot = Bool(S, "Ex");
  D.Baugroesse = Str(S, "Size");
  D.ArtNr = Str(S, "ArtNo");
  D.Polzahl = Str(S, "Poles");
  D.U = Str(S, "U");
  D.f = Dbl(S, "f");
  D.PAusl = Dbl(S, "PLoad");
  D.eta = Dbl(S, "Eta");
  D.Bauform = Str(S, "Design");
  D.Hersteller = Str(S, "Manufacturer");
  D.ISOKlasse = Str(S, "ISOClass");
  D.IP = Str(S, "IP");
  D.PNenn = Dbl(S, "PNom");
  D.P = Dbl(S, "P");
  D.P2 = Dbl(S, "P2");
  D.P3 = Dbl(S, "P3");
  D.INenn = Dbl(S, "INom");
  D.I = Dbl(S, "I");
  D.I2 = Dbl(S, "I2");
  D.I3 = Dbl(S, "I3");
  D.NNenn = Dbl(S, "NNom");
  D.N = Dbl(S, "N");
  D.N2 = Dbl(S, "N2");
  D.N3 = Dbl(S, "N3");
  D.maxN = Dbl(S, "maxN");
  D.maxF = Dbl(S, "maxF");
  D.SF = Dbl(S, "SF");
  D.Gewicht = Dbl(S, "Weight");
  D.DWelle = Dbl(S, "ShaftDiameter");
  D.MotSchutz = Str(S, "MotProtection");
  D.etaRT = Dbl(S, "etaBD");
  D.EffKlasse = Str(S, "EffClass");
  D.HK_Preis = Dbl(S, "ProdCosts");
  D.max_Rabatt = Dbl(S, "maxDiscount");
  D.Rabattfaehig = Bool(S, "Discountable");
  D.CalcEta = Bool(S, "CalcEta");
  D.HtID = Str(S, "HTID");
  D.factA = Dbl(S, "factA");
  D.factB = Dbl(S, "factB");
  D.factC = Dbl(S, "factC");
  D.factD = Dbl(S, "factD");
  D.factE = Dbl(S, "factE");
  D.Zeichnungs_ID = Str(S, "DrawingID");
  D.ShortCut = Str(S, "ShortCut");
  D.PicID = Str(S, "PicID");
  D.PDFFile = Str(S, "PDFFile");
  D.AText = Str(S, "TenderText");
  D.KBText = Str(S, "ShortDescription");
  D.Width = Dbl(S, "Width");
  D.Height = Dbl(S, "Height");
  D.Depth = Dbl(S, "Depth");
  D.ID = Int(S, "ID");
  D.PwrSystem = XMLChildAsOrdinal(S, "PwrSystem", puHP);
  D.DBID = Int(S, "DBID");
  D.DataChanged = Bool(S, "Changed");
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
  AddERPToXML(XMLAddChildKind(T, "ERP"), D.ERP);
}

void LoadNominalDataFromXML(xml_node S, TNominalData& D) {
  D.U = Str(S, "U");
  D.U2 = Str(S, "U2");
  D.f = Str(S, "f");
  D.f2 = Str(S, "f2");
  D.I1 = Dbl(S, "I1");
  D.I2 = Dbl(S, "I2");
  D.VoltAtI1 = Str(S, "VoltAtI1");
  D.VoltAtI2 = Str(S, "VoltAtI2");
  D.P1 = Dbl(S, "P1");
  D.P2 = Dbl(S, "P2");
  D.N1 = Dbl(S, "N1");
  D.N2 = Dbl(S, "N2");
  D.FMT1 = Dbl(S, "FMT1");
  D.FMT2 = Dbl(S, "FMT2");
  D.minT1 = Dbl(S, "minT1");
  D.minT2 = Dbl(S, "minT2");
  D.C = Dbl(S, "C");
  D.C2 = Dbl(S, "C2");
  D.dpst1 = Dbl(S, "dpst1");
  D.dpst2 = Dbl(S, "dpst2");
  D.VoltAtNC = Str(S, "VoltAtNC");
  D.dI = Dbl(S, "dI");
  D.IA_Fact = Dbl(S, "IA_Fact");
  D.IP = Str(S, "IP");
  D.Comments = Str(S, "Comments");
  D.maxT = Dbl(S, "maxT");
  D.maxTdRate = Dbl(S, "maxTdRate");
  D.ControlTyp = XMLChildAsOrdinal(S, "ControlType", ctFUFreq);
  D.ECminControl = Dbl(S, "ECminControl");
  D.ECmaxControl = Dbl(S, "ECmaxControl");
  D.ECNomSpeed = Dbl(S, "ECNomSpeed");
  D.Density = Dbl(S, "Density");
  D.EffClass = Str(S, "EffClass");
  D.KFactor = Dbl(S, "KFactor");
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
  O.Loaded = Bool(S, "Loaded");
  O.Typ = Str(S, "Type");
  O.Total = Dbl(S, "Total");
  O.LPx = Dbl(S, "LPx");
  O.LP1 = Dbl(S, "LP1");
  O.Mounting = Str(S, "Mounting");
  O.Oct63Hz = Dbl(S, "Oct63Hz");
  O.Oct125Hz = Dbl(S, "Oct125Hz");
  O.Oct250Hz = Dbl(S, "Oct250Hz");
  O.Oct500Hz = Dbl(S, "Oct500Hz");
  O.Oct1kHz = Dbl(S, "Oct1kHz");
  O.Oct2kHz = Dbl(S, "Oct2kHz");
  O.Oct4kHz = Dbl(S, "Oct4kHz");
  O.Oct8kHz = Dbl(S, "Oct8kHz");
}

namespace {

// The plain values of an operating point with their element names, in file order.
template <class OP, class F>
void ForEachOPValue(OP& op, F f) {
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
  XMLAddChildInt(T, "PointSet", static_cast<int>(OP.PointSet));
  ForEachOPValue(OP, [&](const char* name, double v) { XMLAddChildFloat(T, name, v); });
  AddOctavesToXML(XMLAddChild(T, "OctavesIN"), OP.OctavesIN);
  AddOctavesToXML(XMLAddChild(T, "OctavesOUT"), OP.OctavesOUT);
  AddOctavesToXML(XMLAddChild(T, "OctavesCAS"), OP.OctavesCAS);
}

void LoadOPFromXML(xml_node S, TOperatingPoint& OP) {
  OP.SetCaption(Str(S, "Caption"));
  OP.SetMyLFP(Dbl(S, "MyLFP"));
  OP.PointSet = Int(S, "PointSet") == 1 ? TPointSet::psPoint : TPointSet::psLFP;
  ForEachOPValue(OP, [&](const char* name, double& v) { v = Dbl(S, name); });
  if (xml_node n = XMLFindChild(S, "OctavesIN")) LoadOctavesFromXML(n, OP.OctavesIN);
  if (xml_node n = XMLFindChild(S, "OctavesOUT")) LoadOctavesFromXML(n, OP.OctavesOUT);
  if (xml_node n = XMLFindChild(S, "OctavesCAS")) LoadOctavesFromXML(n, OP.OctavesCAS);
}

}  // namespace zephra
