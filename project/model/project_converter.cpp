// Conversion of older project documents. Every step builds the next layout; the step
// to "3.0" rebuilds the positions from the catalogue (project_rebuild.cpp).

#include "project/model/project_converter.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/i18n/translations.h"
#include "base/progress.h"
#include "base/text/xml_nodes.h"
#include "engine/zephra_records_xml.h"
#include "project/model/project_rebuild.h"

namespace zephra {

namespace {

using pugi::xml_node;

constexpr const char* kRoot = "Zephra10";

// The new document of a rebuilding step: root, "File-Version" and "LoadFrom".
xml_node NewFrame(pugi::xml_document& NewDoc, xml_node OldRoot, const char* From, bool Always) {
  // An existing "LoadFrom" survives unless Always is set, so a chain of steps keeps the version it
  // began with: a "2.2" document without the element gets "2.2" in the first step and still says
  // so at "2.6". ConvertV23ToV24 relies on this to tell a stored "2.3" document from one built a
  // moment ago.
  xml_node root = NewDoc.append_child(kRoot);
  XMLAddChildStr(root, "File-Version", "100");
  const std::string loadFrom = XMLStr(OldRoot, "LoadFrom");
  XMLAddChildStr(root, "LoadFrom", !Always && !loadFrom.empty() ? loadFrom : From);
  return root;
}

// Copies the child with its whole subtree from one document into the other. A missing child adds
// nothing, so the target gets no empty element in its place.
void CopyChild(xml_node Target, xml_node Source, const char* Name) {
  if (xml_node c = XMLFindChild(Source, Name)) Target.append_copy(c);
}

// Every position of a copied list: the children of "Items" (2.1) or every ProjectItem of
// every group (2.3 to 2.5).
std::vector<xml_node> CopiedPositions(xml_node Root) {
  // Only handles are collected, so the nodes stay in Root's document and a change through a handle
  // changes that document. Comments and other non-element nodes are left out, because the steps
  // treat each entry as a position.
  std::vector<xml_node> positions;
  if (xml_node items = XMLFindChild(Root, "Items"))
    for (xml_node p : items.children())
      if (p.type() == pugi::node_element) positions.push_back(p);
  if (xml_node groups = XMLFindChild(Root, "GroupItems"))
    for (xml_node g : groups.children())
      if (xml_node items = XMLFindChild(g, "Items"))
        for (xml_node p : items.children())
          if (p.type() == pugi::node_element) positions.push_back(p);
  return positions;
}

// The copying steps: ProjectData, ProjectSettings and the position list copied, the new
// version set, then Change applied to every position.
template <class Change>
void CopyingStep(pugi::xml_document& Doc, const char* From, const char* To, const char* List,
                 bool AlwaysFrom, Change change) {
  // The new document is built completely beside the old one, which stays readable until the end.
  // Root children other than the ones copied below do not reach the new layout.
  pugi::xml_document next;
  xml_node old = XMLFindChildDoc(Doc, kRoot);
  xml_node root = NewFrame(next, old, From, AlwaysFrom);
  CopyChild(root, old, "ProjectData");
  CopyChild(root, old, "ProjectSettings");
  CopyChild(root, old, List);
  // The caller reads this text again to choose the next step. With the old version left in place,
  // ConvertProjectFile would run the same step over and over.
  XMLSetChildStr(XMLFindChild(root, "ProjectData"), "Version", To);
  for (xml_node p : CopiedPositions(root)) change(p);
  // This frees the old tree, so old and every other handle into it are invalid from here on. It
  // has to stay the last statement.
  Doc = std::move(next);
}

// The life-cycle fields start neutral: costs and choices at 0, the share "Percent" at 100. The
// point's fields are added only to a position that has "OPData". As Always is true here, a
// "LoadFrom" already in the document is replaced by "2.1".
void ConvertV21ToV22(pugi::xml_document& Doc) {
  CopyingStep(Doc, "2.1", "2.2", "Items", true, [](xml_node p) {
    XMLSetChildInt(p, "LCC_Variante", 0);
    XMLSetChildInt(p, "LCC_Connection", 0);
    XMLSetChildInt(p, "LCC_MaintenanceCosts", 0);
    XMLSetChildInt(p, "LCC_InstallCosts", 0);
    XMLSetChildInt(p, "LCC_Investment", 0);
    XMLSetChildBool(p, "LCC_ShowPoints", false);
    if (xml_node op = XMLFindChild(p, "OPData")) {
      XMLAddChildInt(op, "DaysPerYear", 0);
      XMLAddChildInt(op, "HoursPerDay", 0);
      XMLAddChildInt(op, "Percent", 100);
      XMLAddChildBool(op, "CustomPow", false);
    }
  });
}

void ConvertV23ToV24(pugi::xml_document& Doc) {
  // Read before CopyingStep, which writes a "LoadFrom" into the new document. Empty means that the
  // document was stored as "2.3"; one that came through ConvertV22ToV23 carries "2.2" or an
  // earlier entry and must keep its counts as they are.
  const bool fromFile = XMLStr(XMLFindChildDoc(Doc, kRoot), "LoadFrom").empty();
  CopyingStep(Doc, "2.3", "2.4", "GroupItems", false, [fromFile](xml_node p) {
    xml_node g = XMLFindChild(p, "FFW_FGData");
    if (!fromFile || !g) return;
    // Both counts are read before either is written, otherwise the second write would copy the
    // first one back. A grid with HCount 3 and VCount 2 becomes HCount 2 and VCount 3.
    const int h = XMLInt(g, "HCount"), v = XMLInt(g, "VCount");
    XMLSetChildInt(g, "HCount", v);
    XMLSetChildInt(g, "VCount", h);
  });
}

// The current free dimensions also become the original ones, since a "2.4" position holds a single
// set. A position without "FFW_FGData" is left as copied.
void ConvertV24ToV25(pugi::xml_document& Doc) {
  CopyingStep(Doc, "2.4", "2.5", "GroupItems", false, [](xml_node p) {
    xml_node g = XMLFindChild(p, "FFW_FGData");
    if (!g) return;
    XMLSetChildFloat(g, "FreeWOriginal", XMLDbl(g, "FreeWidth"));
    XMLSetChildFloat(g, "FreeHOriginal", XMLDbl(g, "FreeHeight"));
    XMLSetChildFloat(g, "FreeLOriginal", XMLDbl(g, "FreeLength"));
  });
}

void ConvertV25ToV26(pugi::xml_document& Doc) {
  CopyingStep(Doc, "2.5", "2.6", "GroupItems", false, [](xml_node p) {
    if (xml_node g = XMLFindChild(p, "FFW_FGData")) XMLSetChildBool(g, "ExtVentilation", false);
  });
}

// Writes one operating point in the "2.3" layout, both for a position's own point and for each
// entry of its "OPList". All listed values are written as floating-point numbers, including those
// that ConvertV21ToV22 added as integers.
void CopyOldOPData(xml_node Target, xml_node Source) {
  for (const char* name : {"sVol",  "sdp",         "Vol",         "dp",     "dpdyn",  "Control",
                           "Speed", "Power",       "ShaftPower",  "sEta",   "tEta",   "Current",
                           "Noise", "LF",          "AnlParam",    "FMT",    "EtaMot", "EtaBD",
                           "EtaFU", "DaysPerYear", "HoursPerDay", "Percent"})
    XMLAddChildFloat(Target, name, XMLDbl(Source, name));
  // The old layout has one percentage, so "Percent" and "sPercent" start equal: 100 gives 100 in
  // both.
  XMLAddChildFloat(Target, "sPercent", XMLDbl(Source, "Percent"));
  XMLAddChildBool(Target, "CustomPow", XMLBool(Source, "CustomPow"));
}

// Translates one flat "2.2" position into the nested "2.3" layout. Search criteria from
// "SearchFilter", grid data from "FGData" and the point from "OPData" are spread over "FFW",
// "FFW_MainFilter" and "FFW_FGData". The later steps look these elements up by name, so the names
// written here must match theirs.
void FillLayoutB(xml_node Item, xml_node Old) {
  XMLAddChildBool(Item, "Selected", XMLBool(Old, "Selected"));
  XMLAddChildBool(Item, "Alternative", XMLBool(Old, "Alternative"));
  XMLAddChildInt(Item, "ItemType", XMLInt(Old, "ItemType"));
  XMLAddChildStr(Item, "ArtNo", XMLStr(Old, "ArtNo"));
  XMLAddChildStr(Item, "ArtName", XMLStr(Old, "ArtName"));
  // Set for every converted position, not taken from the old one; the same holds for
  // "Discountable" below.
  XMLAddChildBool(Item, "CustomizePos", true);
  XMLAddChildStr(Item, "Position", XMLStr(Old, "Position"));
  XMLAddChildInt(Item, "FanCount", XMLInt(Old, "FanCount"));
  XMLAddChildInt(Item, "Count", XMLInt(Old, "Count"));
  XMLAddChildFloat(Item, "Discount", XMLDbl(Old, "Discount"));
  XMLAddChildBool(Item, "Discountable", true);
  XMLAddChildFloat(Item, "maxDiscount", XMLDbl(Old, "maxDiscount"));
  XMLAddChildStr(Item, "Notes", XMLStr(Old, "Notes"));
  XMLAddChildInt(Item, "LCC_Variante", XMLInt(Old, "LCC_Variante"));
  XMLAddChildInt(Item, "LCC_Connection", XMLInt(Old, "LCC_Connection"));
  XMLAddChildBool(Item, "LCC_ShowPoints", XMLBool(Old, "LCC_ShowPoints"));
  XMLAddChildFloat(Item, "LCC_MaintenanceCosts", XMLDbl(Old, "LCC_MaintenanceCosts"));
  XMLAddChildFloat(Item, "LCC_InstallCosts", XMLDbl(Old, "LCC_InstallCosts"));
  XMLAddChildFloat(Item, "LCC_Investment", XMLDbl(Old, "LCC_Investment"));
  const xml_node filter = XMLFindChild(Old, "SearchFilter");
  const xml_node grid = XMLFindChild(Old, "FGData");
  const xml_node op = XMLFindChild(Old, "OPData");
  xml_node ffw = XMLAddChild(Item, "FFW");
  XMLAddChildInt(ffw, "FanCount", XMLInt(Old, "FanCount"));
  XMLAddChildInt(ffw, "MainCat", XMLInt(filter, "MainCat"));
  XMLAddChildInt(ffw, "SubCat", XMLInt(filter, "SubCat"));
  XMLAddChildInt(ffw, "SerieID", XMLInt(filter, "SerieID"));
  XMLAddChildInt(ffw, "MotorID", XMLInt(XMLFindChild(Old, "IECMotor"), "Kennung"));
  XMLAddChildBool(ffw, "EX", XMLBool(filter, "EX"));
  XMLAddChildBool(ffw, "Archiv", false);
  XMLAddChildStr(ffw, "vTyp", XMLStr(filter, "FanName"));
  XMLAddChildStr(ffw, "Frequency", XMLStr(filter, "Frequency"));
  XMLAddChildStr(ffw, "ArtNo", XMLStr(Old, "ArtNo"));
  // Taken from the point's sVol and sdp, not from its Vol and dp, which go only into the "OPData"
  // written further down.
  XMLAddChildFloat(ffw, "OPVol", XMLDbl(op, "sVol"));
  XMLAddChildFloat(ffw, "OPdp", XMLDbl(op, "sdp"));
  xml_node mf = XMLAddChild(Item, "FFW_MainFilter");
  XMLAddChildStr(mf, "Frequency", XMLStr(filter, "Frequency"));
  XMLAddChildStr(mf, "MotorType", XMLStr(filter, "Motor"));
  XMLAddChildStr(mf, "Phase", XMLStr(filter, "Phase"));
  xml_node fg = XMLAddChild(Item, "FFW_FGData");
  XMLAddChildFloat(fg, "FreeWidth", XMLDbl(filter, "FreeWidth"));
  XMLAddChildFloat(fg, "FreeHeight", XMLDbl(filter, "FreeHeight"));
  XMLAddChildFloat(fg, "FreeLength", XMLDbl(filter, "FreeLength"));
  XMLAddChildStr(fg, "Raster", XMLStr(grid, "Raster"));
  // The grid's capacity is the product of its counts, 3 by 4 giving 12. One factor is widened
  // before the multiplication, so large counts cannot overflow int.
  XMLAddChildInt(fg, "maxFanCount",
                 static_cast<long long>(XMLInt(grid, "HCount")) * XMLInt(grid, "VCount"));
  // Copied without exchanging them. The swap in ConvertV23ToV24 does not touch these positions,
  // because the document has a "LoadFrom" by then.
  XMLAddChildInt(fg, "HCount", XMLInt(grid, "HCount"));
  XMLAddChildInt(fg, "VCount", XMLInt(grid, "VCount"));
  for (const char* name : {"minWidth", "minHeight", "minLength", "maxWidth", "maxHeight"})
    XMLAddChildFloat(fg, name, XMLDbl(grid, name));
  // The two rail flags become a number of rails: none gives 0, either one gives 1, both give 2.
  // With 1 the new layout no longer tells top from bottom.
  XMLAddChildInt(fg, "RailSystem",
                 (XMLBool(grid, "useTopRail") ? 1 : 0) + (XMLBool(grid, "useBottomRail") ? 1 : 0));
  XMLAddChildInt(fg, "GeoSystem", XMLInt(filter, "UoM"));
  // The article is copied whole and then adjusted in the copy, so the old document stays
  // unchanged. "TLSType" moves from the position into the article here.
  if (xml_node art = XMLFindChild(Old, "ArtNoItem")) {
    xml_node copy = Item.append_copy(art);
    XMLSetChildStr(copy, "TLSType", XMLStr(Old, "TLSType"));
    // Values above 200 are reset to 0: 200 is kept, 201 becomes 0.
    if (XMLInt(copy, "MotHst") > 200) XMLSetChildInt(copy, "MotHst", 0);
  }
  // Created even when the old position has no "OPData", so every "2.3" position has the element.
  CopyOldOPData(XMLAddChild(Item, "OPData"), op);
  if (xml_node list = XMLFindChild(Old, "OPList")) {
    xml_node newList = XMLAddChild(Item, "OPList");
    // The points are numbered from 1 and the list ends at the first missing number or after 200.
    // With OPData1, OPData2 and OPData4 present, two points are carried over.
    for (int i = 1; i <= 200; ++i) {
      xml_node point = XMLFindChild(list, "OPData" + std::to_string(i));
      if (!point) break;
      CopyOldOPData(XMLAddChild(newList, "OPData" + std::to_string(i)), point);
    }
  }
  CopyChild(Item, Old, "BOMList");
}

// Turns the flat "Items" list, in which each position names its group, into "GroupItems" with one
// element per group. FillLayoutB converts the positions themselves. CopyingStep cannot be used,
// since both the nesting and the position layout change.
void ConvertV22ToV23(pugi::xml_document& Doc) {
  pugi::xml_document next;
  xml_node old = XMLFindChildDoc(Doc, kRoot);
  xml_node root = NewFrame(next, old, "2.2", false);
  const xml_node oldData = XMLFindChild(old, "ProjectData");
  if (oldData) {
    xml_node data = root.append_copy(oldData);
    XMLSetChildStr(data, "Version", "2.3");
    // Starting values for project data that "2.2" does not have. ConvertV26ToLCC10 later copies
    // all three into "LCCData".
    XMLAddChildInt(data, "LifeTime", 10);
    XMLAddChildInt(data, "CO2Rate", 474);
    XMLAddChildFloat(data, "ElectricityRate", 0.22);
  }
  // The group that is marked as reference below. A "BasicID" below 1 counts as group 1.
  const int basic = std::max(1, XMLInt(oldData, "BasicID"));
  CopyChild(root, old, "ProjectSettings");
  if (xml_node items = XMLFindChild(old, "Items")) {
    xml_node groups = XMLAddChild(root, "GroupItems");
    // Group numbers are at least 1, so 0 matches none and the first position always opens a group.
    int previous = 0;
    xml_node current;
    int k = 0;
    for (xml_node p : items.children()) {
      if (p.type() != pugi::node_element) continue;
      // A group number below 1 counts as group 1, as the reference group does.
      const int g = std::max(1, XMLInt(p, "GroupID"));
      // Neighbouring positions of one group just take the next number. Groups 1, 1, 2, 1 give
      // ProjectItem0, 1 and 2 in GroupItem0 and ProjectItem0 in GroupItem1.
      if (g == previous && current) {
        ++k;
      } else {
        previous = g;
        // Group numbers start at 1, element numbers at 0: group 3 becomes GroupItem2.
        const std::string name = "GroupItem" + std::to_string(g - 1);
        if (xml_node group = XMLFindChild(groups, name)) {
          // The group was opened earlier and left for another one. Its numbering goes on at the
          // first free number, so a returning position gets a name of its own instead of repeating
          // ProjectItem0.
          current = XMLFindChild(group, "Items");
          k = 0;
          while (k <= 1000 && XMLFindChild(current, "ProjectItem" + std::to_string(k))) ++k;
        } else {
          group = XMLAddChild(groups, name);
          XMLAddChildBool(group, "Reference", g == basic);
          current = XMLAddChild(group, "Items");
          k = 0;
        }
      }
      FillLayoutB(XMLAddChild(current, "ProjectItem" + std::to_string(k)), p);
    }
  }
  Doc = std::move(next);
}

// Only these three settings are carried over; anything else in the old element is dropped.
// "LwaUnitSystem" has no counterpart there and starts at 1.
void AddSettings30(xml_node Root, xml_node Old) {
  const xml_node s = XMLFindChild(Old, "ProjectSettings");
  xml_node n = XMLAddChildKind(Root, "ProjectSettings");
  XMLAddChildFloat(n, "Density", XMLDbl(s, "Density"));
  XMLAddChildInt(n, "UnitSystem", XMLInt(s, "UnitSystem"));
  XMLAddChildInt(n, "Language", XMLInt(s, "Language"));
  XMLAddChildInt(n, "LwaUnitSystem", 1);
}

// Number and name lie directly in the old "ProjectData", the address in its child "ClientData".
// Target is "ProjectData" or "LCCData", depending on which step called Frame26.
void AddClientData(xml_node Target, xml_node OldData) {
  XMLAddChildStr(Target, "ProjectNo", XMLStr(OldData, "ProjectNo"));
  XMLAddChildStr(Target, "ProjectName", XMLStr(OldData, "ProjectName"));
  const xml_node c = XMLFindChild(OldData, "ClientData");
  xml_node n = XMLAddChildKind(Target, "ClientData");
  for (const char* name : {"Company", "Street", "HouseNo", "ZIP", "City", "PoC"})
    XMLAddChildStr(n, name, XMLStr(c, name));
}

// Every old group in number order (also after a gap), and in each every position.
template <class Visit>
void ForEachOldPosition(xml_node OldRoot, Visit visit) {
  // Visit is called once per group with that group's positions in number order, not once per
  // position. This lets ConvertV26ToLCC10 keep the groups while ConvertV26ToV30 runs them
  // together.
  const xml_node groups = XMLFindChild(OldRoot, "GroupItems");
  for (xml_node group : XMLNumberedChildren(groups, "GroupItem", 0, 1000)) {
    const xml_node items = XMLFindChild(group, "Items");
    std::vector<xml_node> positions = XMLNumberedChildren(items, "ProjectItem", 0, 1000);
    visit(group, positions);
  }
}

// The frame of the steps out of "2.6": settings, then Section with Version and the
// project's number, name and client.
xml_node Frame26(pugi::xml_document& Next, xml_node Old, const char* Section, const char* Version) {
  // The returned section lives in Next, so the caller can fill it until Next is moved into the
  // document.
  xml_node root = NewFrame(Next, Old, "2.6", false);
  AddSettings30(root, Old);
  xml_node section = XMLAddChildKind(root, Section);
  XMLAddChildStr(section, "Version", Version);
  AddClientData(section, XMLFindChild(Old, "ProjectData"));
  return section;
}

// Dissolves the groups into a single list: the positions of all groups follow one another as
// Item1, Item2 and so on, and the group they came from is not recorded.
void ConvertV26ToV30(pugi::xml_document& Doc, const TRebuildEnv& Env) {
  pugi::xml_document next;
  xml_node old = XMLFindChildDoc(Doc, kRoot);
  xml_node data = Frame26(next, old, "ProjectData", "3.0");
  if (XMLFindChild(old, "GroupItems")) {
    xml_node items = XMLAddChild(data, "Items");
    // Written first and corrected after the loop, when the number of rebuilt positions is known.
    XMLAddChildInt(items, "Count", 0);
    int n = 0;
    ForEachOldPosition(old, [&](xml_node, const std::vector<xml_node>& positions) {
      for (xml_node p : positions) {
        // Skipped before the counter moves, so the numbers have no gap: types 0, 4, 0 give Item1
        // and Item2 with "Count" 2.
        if (XMLInt(p, "ItemType") == 4) continue;  // a fan of the life-cycle costs only
        RebuildPosition(XMLAddChildKind(items, "Item" + std::to_string(++n)), p, Env, false);
      }
    });
    XMLSetChildInt(items, "Count", n);
  }
  Doc = std::move(next);
}

// Unlike the other steps this one changes the document in place, because it only adds fields and
// sets the version.
void ConvertV30ToV31(pugi::xml_document& Doc) {
  xml_node root = XMLFindChildDoc(Doc, kRoot);
  if (XMLStr(root, "LoadFrom").empty()) XMLAddChildStr(root, "LoadFrom", "3.0");
  xml_node data = XMLFindChild(root, "ProjectData");
  if (xml_node items = XMLFindChild(data, "Items")) {
    const int count = XMLListCount(items);
    // A negative count leaves the positions without the new fields, yet the version still becomes
    // "3.1".
    if (count >= 0)
      for (xml_node item : XMLNumberedChildren(items, "Item", 0, count)) {
        xml_node ffw = XMLFindChild(item, "FFWData");
        if (!ffw) continue;
        // Both categories must match: 9 and 1 give the text "Retrofit_Recalc" with type 1, while 9
        // and 2 give an empty text with type 0. A position without "FFWData" gets none of the
        // three fields.
        const bool recalc = XMLInt(ffw, "MainCat") == 9 && XMLInt(ffw, "SubCat") == 1;
        XMLAddChildStr(item, "NotiText", recalc ? "Retrofit_Recalc" : "");
        XMLAddChildStr(item, "NotiPDF", "");
        XMLAddChildInt(item, "NotiType", recalc ? 1 : 0);
      }
  }
  XMLSetChildStr(data, "Version", "3.1");
}

// The other way out of "2.6": the result has "LCCData" in place of "ProjectData" and keeps the
// groups. Fans of type 0 and 4 become "FanItem" elements, and other position types are left out.
void ConvertV26ToLCC10(pugi::xml_document& Doc, const TRebuildEnv& Env) {
  pugi::xml_document next;
  xml_node old = XMLFindChildDoc(Doc, kRoot);
  const xml_node oldData = XMLFindChild(old, "ProjectData");
  xml_node lcc = Frame26(next, old, "LCCData", "1.0");
  if (XMLFindChild(old, "GroupItems")) {
    XMLAddChildFloat(lcc, "ElectricityRate", XMLDbl(oldData, "ElectricityRate"));
    XMLAddChildFloat(lcc, "CO2Rate", XMLDbl(oldData, "CO2Rate"));
    XMLAddChildInt(lcc, "LifeTime", XMLInt(oldData, "LifeTime"));
    xml_node groups = XMLAddChildKind(lcc, "GroupItems");
    XMLAddChildInt(groups, "Count", 0);
    int g = 0;
    ForEachOldPosition(old, [&](xml_node, const std::vector<xml_node>& positions) {
      // Both start anew in each group. The group element is created with its first fan, so a group
      // without fans leaves no element and uses up no number.
      int m = 0;
      xml_node fans;
      for (xml_node p : positions) {
        const int type = XMLInt(p, "ItemType");
        if (type != 0 && type != 4) continue;
        ++m;
        if (!fans) {
          // Numbered by the groups written so far, not by the old number: if only GroupItem0 and
          // GroupItem2 hold fans, they become GroupItem1 and GroupItem2.
          xml_node group = XMLAddChildKind(groups, "GroupItem" + std::to_string(++g));
          XMLAddChildStr(group, "Position", "Group " + std::to_string(g));
          // Result fields, written as 0 because this step calculates no costs or emissions; the
          // zeros in the fan below are of the same kind.
          for (const char* name :
               {"StartUpCosts", "LifeTimeCost", "CO2Emission", "AnnualCosts", "AnnualCO2"})
            XMLAddChildInt(group, name, 0);
          fans = XMLAddChildKind(group, "FanItems");
          XMLAddChildInt(fans, "Count", m);
        }
        xml_node fan = XMLAddChildKind(fans, "FanItem" + std::to_string(m));
        XMLAddChildStr(fan, "Position", XMLStr(p, "Position"));
        XMLAddChildStr(fan, "Type", XMLStr(p, "ArtName"));
        XMLAddChildStr(fan, "ArticleNo", XMLStr(p, "ArtNo"));
        XMLAddChildInt(fan, "Variante", XMLInt(p, "LCC_Variante"));
        XMLAddChildInt(fan, "Connection", XMLInt(p, "LCC_Connection"));
        for (const char* name : {"MotorUnit", "SumEnergyConsum", "SumEnergyCosts"})
          XMLAddChildInt(fan, name, 0);
        XMLAddChildFloat(fan, "MaintenanceCosts", XMLDbl(p, "LCC_MaintenanceCosts"));
        XMLAddChildInt(fan, "AnnualCost", 0);
        XMLAddChildFloat(fan, "InstallCost", XMLDbl(p, "LCC_InstallCosts"));
        XMLAddChildFloat(fan, "Investment", XMLDbl(p, "LCC_Investment"));
        for (const char* name : {"LifeTimeCost", "AnnualCO2", "LifeTimeCO2"})
          XMLAddChildInt(fan, name, 0);
        // A type 4 fan exists for its costs alone, so it gets no "ProjectItem". The operating
        // points are converted for both types.
        if (type == 0) RebuildPosition(XMLAddChildKind(fan, "ProjectItem"), p, Env, true);
        ConvertOldPoints(fan, p, ConvertLCCOP);
        // Brought up to date after each fan, as the number in the group is not known in advance.
        XMLSetChildInt(fans, "Count", m);
      }
      XMLSetChildInt(groups, "Count", g);
    });
  }
  Doc = std::move(next);
}

// Sub-steps ahead of a version (one more than the steps).
int SubSteps(const std::string& V, const std::vector<std::string>& Chain) {
  // For the seven versions of ConvertProjectFile, "2.1" gives 8 and "3.0" gives 2. A version
  // outside the chain gives 0, which makes TSubProgress leave the sub-progress bar alone.
  for (size_t i = 0; i < Chain.size(); ++i)
    if (Chain[i] == V) return static_cast<int>(Chain.size() - i) + 1;
  return 0;
}

// Reports conversion steps to a progress display that it does not own. Every method accepts a null
// display. There is no destructor to clean up, so Hide has to be called once the loop has ended.
class TSubProgress {
 public:
  TSubProgress(IProgress* Progress, int Count, const std::string& Title)
      : progress_(Progress), count_(Count) {
    if (!progress_ || count_ <= 0) return;
    progress_->SetSubProgress(0, count_);
    progress_->NextStep(TranslateText(Title));
  }
  // The version text is shown even with a count of 0; only the bar needs a count. Called before
  // the step runs, so the text names the version being converted.
  void Next(const std::string& Version) {
    if (!progress_) return;
    progress_->NextSubStep(TranslateText("Konvertiere") + ": " + Version);
    if (count_ > 0) progress_->SetSubProgress(++done_, count_);
  }
  void Hide() {
    if (progress_ && count_ > 0) progress_->SetSubProgress(0, 0);
  }

 private:
  IProgress* progress_;
  int count_;
  int done_ = 0;
};

}  // namespace

std::string ReadDocVersion(const pugi::xml_document& Doc, const char* Section) {
  const xml_node root = XMLFindChildDoc(Doc, kRoot);
  const xml_node section = XMLFindChild(root, Section);
  return XMLChildAsStr(section, "Version", "");
}

// The version is read from the document itself, so one call makes exactly one step and repeated
// calls walk the chain. When it returns false the document is unchanged, which is also the case
// for "3.1".
bool ConvertProjectStep(pugi::xml_document& Doc, const TConverterEnv& Env) {
  const std::string v = ReadDocVersion(Doc, "ProjectData");
  if (v == "2.1")
    ConvertV21ToV22(Doc);
  else if (v == "2.2")
    ConvertV22ToV23(Doc);
  else if (v == "2.3")
    ConvertV23ToV24(Doc);
  else if (v == "2.4")
    ConvertV24ToV25(Doc);
  else if (v == "2.5")
    ConvertV25ToV26(Doc);
  else if (v == "2.6")
    ConvertV26ToV30(Doc, TRebuildEnv{Env.Com});
  else if (v == "3.0")
    ConvertV30ToV31(Doc);
  else
    return false;
  return true;
}

bool ConvertProjectFile(pugi::xml_document& Doc, const TConverterEnv& Env) {
  std::string v = ReadDocVersion(Doc, "ProjectData");
  TSubProgress sub(Env.Progress, SubSteps(v, {"2.1", "2.2", "2.3", "2.4", "2.5", "2.6", "3.0"}),
                   "Projekt konvertieren");
  // Ends because each step writes the next version. An unknown or empty version leaves through the
  // break and gives false; a document already at "3.1" skips the loop and gives true.
  while (v != "3.1") {
    sub.Next(v);
    if (!ConvertProjectStep(Doc, Env)) break;
    v = ReadDocVersion(Doc, "ProjectData");
  }
  sub.Hide();
  return v == "3.1";
}

// Only checks and reports: the document is not changed, although the progress text speaks of
// converting.
int CheckLCCFileVersion(pugi::xml_document& Doc, const TConverterEnv& Env) {
  const std::string v = ReadDocVersion(Doc, "LCCData");
  if (v == "1.0") return 0;
  if (Env.Progress) Env.Progress->NextSubStep(TranslateText("Konvertiere") + ": " + v);
  return 1;
}

int ConvertProjectLCCData(pugi::xml_document& Doc, const TConverterEnv& Env) {
  const char* section = "ProjectData";
  std::string v = ReadDocVersion(Doc, section);
  // Refused before any progress is shown and with the document untouched.
  if (v == "3.0" || v == "2.1") return 2;
  TSubProgress sub(Env.Progress, SubSteps(v, {"2.2", "2.3", "2.4", "2.5", "2.6"}),
                   "Laufzeitkosten konvertieren");
  const TRebuildEnv rebuild{Env.Com};
  // After the "2.6" step the version is "1.0", which no branch handles, so the next round ends in
  // the break. That round also calls Next, which uses up the extra sub-step: "2.6" has a count of
  // 2 and reaches 2.
  while (v != "3.1") {
    sub.Next(v);
    if (v == "2.6") {
      ConvertV26ToLCC10(Doc, rebuild);
      // The new document has no "ProjectData", so the version must be read from the new section.
      // Otherwise it would come back empty and a successful conversion would return 1.
      section = "LCCData";
    } else if (v == "2.5")
      ConvertV25ToV26(Doc);
    else if (v == "2.4")
      ConvertV24ToV25(Doc);
    else if (v == "2.3")
      ConvertV23ToV24(Doc);
    else if (v == "2.2")
      ConvertV22ToV23(Doc);
    else
      break;
    v = ReadDocVersion(Doc, section);
  }
  sub.Hide();
  // Judged by the version reached, so a document at "3.1", which never enters the loop, gives 1 as
  // an unknown version does.
  return v == "1.0" ? 0 : 1;
}

}  // namespace zephra
