// The project and its positions in the project file (element names as written by every
// release since 3.1).

#include <pugixml.hpp>

#include "base/text/xml_nodes.h"
#include "engine/accessories.h"
#include "engine/discount.h"
#include "engine/variants.h"
#include "engine/zephra_records.h"
#include "engine/zephra_records_xml.h"
#include "project/model/project.h"

namespace zephra {

namespace {

using pugi::xml_node;

// The user's own motor is never part of a catalogue fan article, counts in the sums of
// its position and is discounted only as its data allow; a position stored while it was
// marked included in the catalogue's fan article (with that article's motor mark), or
// discounted, counts it so again.
void CountOwnMotor(TVariante& V) {
  // Any other motor keeps the marks just read from the file; only the user's own motor is
  // corrected.
  if (!IsUserDefinedMotorID(V.fMotordaten.ID)) return;
  V.MotInArtNo = false;
  V.CountOwnMotorArticle();
}

void AddMainFilterToXML(xml_node n, const TMainFilter& F) {
  XMLAddChildStr(n, "Frequency", F.Frequency);
  XMLAddChildStr(n, "Motortype", F.MotorType);
  XMLAddChildStr(n, "Phase", F.Phase);
}

// The element names here are the ones LoadFGDataFromXML looks up, so a field added or renamed in
// one function needs the same change in the other. RailSystem and GeoSystem go out as plain
// numbers, which ties files already written to the numeric values of their enumerators.
void AddFGDataToXML(xml_node n, const TFGData& G) {
  XMLAddChildFloat(n, "FreeWidth", G.FreeWidth);
  XMLAddChildFloat(n, "FreeHeight", G.FreeHeight);
  XMLAddChildFloat(n, "FreeLength", G.FreeLength);
  XMLAddChildFloat(n, "FreeWOriginal", G.FreeWOriginal);
  XMLAddChildFloat(n, "FreeHOriginal", G.FreeHOriginal);
  XMLAddChildFloat(n, "FreeLOriginal", G.FreeLOriginal);
  XMLAddChildStr(n, "Raster", G.Raster);
  XMLAddChildInt(n, "maxFanCount", G.maxFanCount);
  XMLAddChildInt(n, "HCount", G.HCount);
  XMLAddChildInt(n, "VCount", G.VCount);
  XMLAddChildFloat(n, "minWidth", G.minWidth);
  XMLAddChildFloat(n, "minHeight", G.minHeight);
  XMLAddChildFloat(n, "minLength", G.minLength);
  XMLAddChildFloat(n, "maxWidth", G.maxWidth);
  XMLAddChildFloat(n, "maxHeight", G.maxHeight);
  XMLAddChildInt(n, "RailSystem", G.RailSystem);
  XMLAddChildBool(n, "ExtVentilation", G.ExtVentilation);
  XMLAddChildInt(n, "GeoSystem", G.GeoSystem);
}

// Each field is assigned whether or not its element exists: a missing one gets the fallback given
// here, not the value G held before. The two enumerations are read with XMLChildAsOrdinal and an
// enumerator as fallback.
void LoadFGDataFromXML(xml_node n, TFGData& G) {
  G.FreeWidth = XMLChildAsFloat(n, "FreeWidth", 0);
  G.FreeHeight = XMLChildAsFloat(n, "FreeHeight", 0);
  G.FreeLength = XMLChildAsFloat(n, "FreeLength", 0);
  G.FreeWOriginal = XMLChildAsFloat(n, "FreeWOriginal", 0);
  G.FreeHOriginal = XMLChildAsFloat(n, "FreeHOriginal", 0);
  G.FreeLOriginal = XMLChildAsFloat(n, "FreeLOriginal", 0);
  G.Raster = XMLChildAsStr(n, "Raster", "");
  G.maxFanCount = XMLChildAsInt(n, "maxFanCount", 0);
  G.HCount = XMLChildAsInt(n, "HCount", 0);
  G.VCount = XMLChildAsInt(n, "VCount", 0);
  G.minWidth = XMLChildAsFloat(n, "minWidth", 0);
  G.minHeight = XMLChildAsFloat(n, "minHeight", 0);
  G.minLength = XMLChildAsFloat(n, "minLength", 0);
  G.maxWidth = XMLChildAsFloat(n, "maxWidth", 0);
  G.maxHeight = XMLChildAsFloat(n, "maxHeight", 0);
  G.RailSystem = XMLChildAsOrdinal(n, "RailSystem", rasOnlyBottom);
  G.ExtVentilation = XMLChildAsBool(n, "ExtVentilation", false);
  G.GeoSystem = XMLChildAsOrdinal(n, "GeoSystem", gsinch);
}

}  // namespace

// Writes the search record straight into TargetNode, with only the filter and the geometry in
// containers of their own. A null node writes nothing.
void AddFFWDataToXML(xml_node TargetNode, const TFindFanWith& F) {
  if (!TargetNode) return;
  xml_node n = TargetNode;
  AddMainFilterToXML(XMLAddChildKind(n, "MainFilter"), F.MainFilter);
  XMLAddChildInt(n, "FanCount", F.FanCount);
  XMLAddChildInt(n, "MainCat", F.MainCat);
  XMLAddChildInt(n, "SubCat", F.SubCat);
  XMLAddChildInt(n, "SerieID", F.SerieID);
  XMLAddChildInt(n, "MotorID", F.MotorID);
  XMLAddChildBool(n, "Ex", F.Ex);
  XMLAddChildBool(n, "Archiv", F.Archiv);
  XMLAddChildStr(n, "vTyp", F.vTyp);
  // A second Frequency besides the one inside MainFilter: the two come from different fields of F
  // and may differ, so neither can stand in for the other when reading.
  XMLAddChildStr(n, "Frequency", F.Frequency);
  XMLAddChildStr(n, "ArtNo", F.ArtNo);
  XMLAddChildFloat(n, "OPVol", F.OPVol);
  XMLAddChildFloat(n, "OPdp", F.OPdp);
  AddFGDataToXML(XMLAddChildKind(n, "FGData"), F.FGData);
}

// Treats missing parts in two ways: a missing single value is set to its fallback, while a missing
// MainFilter or FGData container leaves that part of F as the caller passed it. A caller that
// reuses a record therefore has to clear it first.
void LoadFFWDataFromXML(xml_node SourceNode, TFindFanWith& F) {
  xml_node n = SourceNode;
  if (xml_node m = XMLFindChild(n, "MainFilter")) {
    F.MainFilter.Frequency = XMLChildAsStr(m, "Frequency", "");
    F.MainFilter.MotorType = XMLChildAsStr(m, "Motortype", "");
    F.MainFilter.Phase = XMLChildAsStr(m, "Phase", "");
  }
  F.FanCount = XMLChildAsInt(n, "FanCount", 0);
  F.MainCat = XMLChildAsInt(n, "MainCat", 0);
  F.SubCat = XMLChildAsInt(n, "SubCat", 0);
  F.SerieID = XMLChildAsInt(n, "SerieID", 0);
  F.MotorID = XMLChildAsInt(n, "MotorID", 0);
  F.Ex = XMLChildAsBool(n, "Ex", false);
  F.Archiv = XMLChildAsBool(n, "Archiv", false);
  F.vTyp = XMLChildAsStr(n, "vTyp", "");
  F.Frequency = XMLChildAsStr(n, "Frequency", "");
  F.ArtNo = XMLChildAsStr(n, "ArtNo", "");
  F.OPVol = XMLChildAsFloat(n, "OPVol", 0);
  F.OPdp = XMLChildAsFloat(n, "OPdp", 0);
  if (xml_node g = XMLFindChild(n, "FGData")) LoadFGDataFromXML(g, F.FGData);
}

// Simple values become direct children, while the article lists, the fan, the search record and
// the points each get their own container. LoadFromXML finds all of them by name.
void TProjectItem::AddToXML(xml_node TargetNode) const {
  if (!TargetNode) return;
  xml_node n = TargetNode;
  XMLAddChildInt(n, "Type", FItemType);
  XMLAddChildBool(n, "Selected", FSelected);
  XMLAddChildStr(n, "Position", FPosition);
  XMLAddChildFloat(n, "Discount", FDiscount);
  XMLAddChildBool(n, "Arretiert", fArretiert);
  XMLAddChildInt(n, "FanCount", FFanCount);
  XMLAddChildStr(n, "Typename", FTypename);
  XMLAddChildStr(n, "Notes", FNotes);
  XMLAddChildStr(n, "ProduktInfo", FProduktInfo);
  XMLAddChildStr(n, "BildID", FBildID);
  XMLAddChildStr(n, "NotiText", FNotification);
  XMLAddChildStr(n, "NotiPDF", FNotification_PDF);
  XMLAddChildInt(n, "NotiType", static_cast<int>(FNotification_Type));
  ArtNoItem->AddToXML(XMLAddChildKind(n, "ArtNoItem"));
  fPIFan->AddToXML(XMLAddChildKind(n, "FanItem"));
  AddFFWDataToXML(XMLAddChildKind(n, "FFWData"), FFW);
  AddOPToXML(XMLAddChildKind(n, "OPDaten"), *OPDaten);
  // Without partial-load points no OPList element is written at all. Because of this early return,
  // anything added to the position later has to be written above it.
  if (OPList->Empty()) return;
  xml_node list = XMLAddChildKind(n, "OPList");
  XMLAddChildInt(list, "Count", OPList->Count());
  int k = 0;
  // The number is raised before use, so the names start at 1: three points give Count 3 and the
  // elements OP1, OP2 and OP3.
  for (const auto& op : *OPList) AddOPToXML(XMLAddChildKind(list, "OP" + std::to_string(++k)), *op);
}

// Expects a newly made position, as TProject::LoadFromXML passes it: partial-load points are
// appended to OPList without clearing it, and a missing container leaves its part as it was. The
// order matters, since later steps correct what earlier ones have read: the own motor and the
// discount follow the article lists, and the fan article follows both.
bool TProjectItem::LoadFromXML(xml_node SourceNode) {
  xml_node n = SourceNode;
  FItemType = XMLChildAsOrdinal(n, "Type", piTLS);
  FSelected = XMLChildAsBool(n, "Selected", false);
  FPosition = XMLChildAsStr(n, "Position", "");
  // A discount outside 0 to 100 % (a file written by hand) is brought into that range,
  // for the position and its article lists alike.
  FDiscount = DiscountWithinRange(XMLChildAsFloat(n, "Discount", 0));
  // The fallback is only provisional: without this element the value is worked out again further
  // down, once OPDaten has been read.
  fArretiert = XMLChildAsBool(n, "Arretiert", false);
  FFanCount = XMLChildAsInt(n, "FanCount", 0);
  FTypename = XMLChildAsStr(n, "Typename", "");
  FNotes = XMLChildAsStr(n, "Notes", "");
  FProduktInfo = XMLChildAsStr(n, "ProduktInfo", "");
  FBildID = XMLChildAsStr(n, "BildID", "");
  FNotification = XMLChildAsStr(n, "NotiText", "");
  FNotification_PDF = XMLChildAsStr(n, "NotiPDF", "");
  FNotification_Type = XMLChildAsOrdinal(n, "NotiType", TNotiType::ntRecalcFG);
  if (xml_node c = XMLFindChild(n, "ArtNoItem")) ArtNoItem->LoadFromXML(c);
  // Has to follow the load of ArtNoItem, because it tests the motor ID and overrides marks that
  // belong to the loaded variant.
  CountOwnMotor(*ArtNoItem);
  // the position's discount is its articles' (a file may give its lists others)
  ArtNoItem->SetDiscount(FDiscount);
  if (xml_node c = XMLFindChild(n, "FanItem")) fPIFan->LoadFromXML(c);
  // FanItem has the last word on the fan: the list entry with the same article number takes over
  // its alternative mark and quantity. If the list says 1 and FanItem says 3, the list ends up
  // with 3. Without a matching entry the list stays as read.
  if (TAccessorie* fan = ArtNoItem->Fans().FindByArtNo(fPIFan->ArtNo)) {
    fan->Alternative = fPIFan->Alternative;
    fan->Anzahl = fPIFan->Anzahl;
  }
  if (xml_node c = XMLFindChild(n, "FFWData")) LoadFFWDataFromXML(c, FFW);
  if (xml_node c = XMLFindChild(n, "OPDaten")) LoadOPFromXML(c, *OPDaten);
  // A position says whether it holds its point; one that does not say so holds it when
  // its point has a target (a flow or a pressure), as such positions were always read.
  if (!XMLFindChild(n, "Arretiert")) fArretiert = OPDaten->sVol > 0 || OPDaten->sdp > 0;
  // Each OP element adds one point to the list, which the callback fills in place through the
  // reference that AddItem returns.
  if (xml_node list = XMLFindChild(n, "OPList"))
    XMLForEachListItem(list, "OP", [&](xml_node op) { LoadOPFromXML(op, OPList->AddItem()); });
  // Comes after the last change to articles, discount and fan quantity. The calculation itself is
  // started for the whole project by TProject::LoadFromXML, when all positions have been read.
  ArtNoItem->MarkNotCalculated();
  return true;
}

// The file uses English element names for differently named fields, for instance Company for Firma
// and PoC for MyName. LoadClientDataFromXML repeats the same pairs, and the two have to stay in
// step.
void AddClientDataToXML(xml_node TargetNode, const TAddress& Client) {
  xml_node c = XMLAddChildKind(TargetNode, "ClientData");
  XMLAddChildStr(c, "Company", Client.Firma);
  XMLAddChildStr(c, "Street", Client.Strasse);
  XMLAddChildStr(c, "HouseNo", Client.HausNummer);
  XMLAddChildStr(c, "ZIP", Client.PLZ);
  XMLAddChildStr(c, "City", Client.Stadt);
  XMLAddChildStr(c, "PoC", Client.MyName);
}

void LoadClientDataFromXML(xml_node SourceNode, TAddress& Client) {
  xml_node c = XMLFindChild(SourceNode, "ClientData");
  // A project without ClientData keeps the address it already has; once the container exists, each
  // element missing from it empties its field.
  if (!c) return;
  Client.Firma = XMLChildAsStr(c, "Company", "");
  Client.Strasse = XMLChildAsStr(c, "Street", "");
  Client.HausNummer = XMLChildAsStr(c, "HouseNo", "");
  Client.PLZ = XMLChildAsStr(c, "ZIP", "");
  Client.Stadt = XMLChildAsStr(c, "City", "");
  Client.MyName = XMLChildAsStr(c, "PoC", "");
}

// Positions are written in the order of Items and numbered from 1, so two positions become items 1
// and 2 of a list with the count 2. A null node writes nothing.
void TProject::AddToXML(xml_node ProjectData) const {
  if (!ProjectData) return;
  XMLAddChildStr(ProjectData, "ProjectNo", ProjectNo);
  XMLAddChildStr(ProjectData, "ProjectName", ProjectName);
  AddClientDataToXML(ProjectData, ClientData);
  xml_node list = XMLAddList(ProjectData, "Items", Items.Count());
  int k = 0;
  for (const auto& pi : Items) pi->AddToXML(XMLAddListItem(list, "Item", ++k));
}

// Adds the positions read to Items without emptying it, so a caller that wants only the file's
// positions has to start from a project that has none. Project number and name, in contrast, are
// overwritten, with empty text when their elements are missing.
bool TProject::LoadFromXML(xml_node ProjectData, const TCurrency* PricesIn) {
  ProjectNo = XMLChildAsStr(ProjectData, "ProjectNo", "");
  ProjectName = XMLChildAsStr(ProjectData, "ProjectName", "");
  LoadClientDataFromXML(ProjectData, ClientData);
  if (xml_node list = XMLFindChild(ProjectData, "Items")) {
    // Fetched once for all positions and set on both article lists of each position before its
    // articles are loaded.
    const std::string column = GetPriceColumn();
    // "Item0" is read too (older writers); only the list's own children are visited.
    XMLForEachListItem(
        list, "Item",
        [&](xml_node item) {
          // The position belongs to the project before it is read, so one whose loading fails has
          // to be taken out again.
          TProjectItem& pi = NewPI();
          pi.ArtNoItem->Fans().SetDBWaehrung(column);
          pi.ArtNoItem->Accessories().SetDBWaehrung(column);
          if (!pi.LoadFromXML(item)) RemovePI(&pi);
        },
        0);
  }
  // Stands after the loop so that it works on the complete project, and outside the branch so that
  // the currency is also set when the file has no Items.
  SetCurrencyAndReCalc(PricesIn);
  return true;
}

}  // namespace zephra
