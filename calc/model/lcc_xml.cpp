// The element tree of the life-cycle-cost model (the ".zplf" document and the
// "LCCData" element of project files).

#include <algorithm>

#include "base/text/numbers.h"
#include "base/text/xml_nodes.h"
#include "calc/model/lcc.h"
#include "engine/zephra_records_xml.h"
#include "project/model/project.h"

namespace zephra {

namespace {

// The entries of a list present up to its "Count", in number order.
std::vector<pugi::xml_node> ListItems(pugi::xml_node list, const char* itemWord) {
  // Numbering starts at 1, as the writers below count with ++n from 0. A list is found again only
  // if writer and reader use the same item word.
  return XMLNumberedChildren(list, itemWord, 1, XMLListCount(list));
}

// Group numbers as written: the 1-based place of the group in the model (0 for none),
// which is the number the group gets when the file is read.
void AddGroupNumbers(pugi::xml_node target, const char* listName, const char* itemWord,
                     const std::vector<int>& ids, const TLCC* model) {
  // IDs belong to the running program and are not kept in the file, so places are written instead.
  // With groups of the IDs 4, 7 and 9 in this order, the list 9, 4 is written as 3, 1.
  pugi::xml_node list = XMLAddList(target, listName, static_cast<int>(ids.size()));
  int n = 0;
  for (int id : ids) {
    // An ID without a group, or a comparison without a model, is written as 0 and not left out, so
    // the number of entries still matches the count given to the list.
    const TLCC_Group* group = model ? model->Items.FindByID(id) : nullptr;
    const int place = group ? model->Items.IndexOf(group) + 1 : 0;
    XMLAddChildInt(list, std::string(itemWord) + std::to_string(++n), place);
  }
}

// Fills the vector with places and not with IDs. TLCC::LoadFromXML has to translate them
// afterwards; until then they must not be used to look up groups. An entry that is no number
// becomes 0, which stands for no group.
void LoadGroupNumbers(pugi::xml_node source, const char* listName, const char* itemWord,
                      std::vector<int>& ids) {
  ids.clear();
  for (pugi::xml_node item : ListItems(XMLFindChild(source, listName), itemWord)) {
    ids.push_back(ParseIntDef(item.text().get(), 0));
  }
}

}  // namespace

// --- Points --------------------------------------------------------------------------

void TLCC_OP::AddToXML(pugi::xml_node target) const {
  // The point set is stored as its number, so the order of the enumerators is part of the file
  // format: a new one may only be added at the end.
  XMLAddChildInt(target, "PointSet", static_cast<int>(PointSet));
  XMLAddChildStr(target, "Caption", Caption);
  XMLAddChildFloat(target, "Load", Load);
  XMLAddChildFloat(target, "Airflow", Airflow);
  XMLAddChildFloat(target, "Pressure", Pressure);
  XMLAddChildFloat(target, "ShaftPower", ShaftPower);
  XMLAddChildFloat(target, "Power", Power);
  XMLAddChildFloat(target, "Eta", Eta);
  XMLAddChildFloat(target, "Eta_Mot", Eta_Mot);
  XMLAddChildFloat(target, "Eta_BD", Eta_BD);
  XMLAddChildFloat(target, "Eta_FC", Eta_FC);
  // The element names for hours and days are shorter than the fields. LoadFromXML has to use the
  // same short names, or the values read as 0.
  XMLAddChildFloat(target, "HpD", HoursPerDay);
  XMLAddChildInt(target, "DpY", DaysPerYear);
}

// Sets each field that AddToXML writes, with 0, an empty text or psPoint for a missing element. A
// point that already held values, such as one supplied by a linked position, keeps none of these.
void TLCC_OP::LoadFromXML(pugi::xml_node source) {
  PointSet = XMLChildAsOrdinal(source, "PointSet", TPointSet::psPoint);
  Caption = XMLChildAsStr(source, "Caption", "");
  Load = XMLChildAsFloat(source, "Load", 0);
  Airflow = XMLChildAsFloat(source, "Airflow", 0);
  Pressure = XMLChildAsFloat(source, "Pressure", 0);
  ShaftPower = XMLChildAsFloat(source, "ShaftPower", 0);
  Power = XMLChildAsFloat(source, "Power", 0);
  Eta = XMLChildAsFloat(source, "Eta", 0);
  Eta_Mot = XMLChildAsFloat(source, "Eta_Mot", 0);
  Eta_BD = XMLChildAsFloat(source, "Eta_BD", 0);
  Eta_FC = XMLChildAsFloat(source, "Eta_FC", 0);
  HoursPerDay = XMLChildAsFloat(source, "HpD", 0);
  DaysPerYear = XMLChildAsInt(source, "DpY", 0);
}

// --- Fans ----------------------------------------------------------------------------

void TLCC_Fan::AddToXML(pugi::xml_node target, const TProjectItems* positions) const {
  XMLAddChildStr(target, "Position", fPosition);
  XMLAddChildStr(target, "Type", Type);
  XMLAddChildStr(target, "ArticleNo", ArtNo);
  // These three are stored as numbers as well, so their enumerators must keep their values for old
  // files to read correctly.
  XMLAddChildInt(target, "Variante", Variante);
  XMLAddChildInt(target, "Connection", Connection);
  XMLAddChildInt(target, "MotorUnit", MotorUnit);
  XMLAddChildFloat(target, "SumEnergyConsum", SumEnergyConsum);
  XMLAddChildFloat(target, "SumEnergyCosts", SumEnergyCosts);
  XMLAddChildFloat(target, "MaintenanceCosts", MaintenanceCosts);
  XMLAddChildFloat(target, "AnnualCost", AnnualCost);
  XMLAddChildFloat(target, "InstallCost", InstallCost);
  XMLAddChildFloat(target, "Investment", Investment);
  XMLAddChildFloat(target, "LifeTimeCost", LifeTimeCost);
  XMLAddChildFloat(target, "AnnualCO2", AnnualCO2);
  XMLAddChildFloat(target, "LifeTimeCO2", LifeTimeCO2);
  pugi::xml_node item = XMLAddChildKind(target, "ProjectItem");
  // The record of the project item is written for a linked fan too. LoadFromXML falls back on it
  // when the link cannot be restored, for example when the file is read without a project.
  ProjectItem()->AddToXML(item);
  // The link is an index into the project's positions, counted from 0, unlike the list items,
  // which count from 1. It is left out when the position is not in the list, and the fan then
  // reads as unlinked.
  if (fExtPI && positions) {
    const int index = positions->IndexOf(fExtPI);
    if (index >= 0) XMLAddChildInt(item, "PIIndex", index);
  }
  mainOP.AddToXML(XMLAddChildKind(target, "OPDaten"));
  pugi::xml_node list = XMLAddList(target, "OPList", myOPs.Count());
  int n = 0;
  for (const auto& point : myOPs) point->AddToXML(XMLAddListItem(list, "OP", ++n));
}

// The order matters: the project item is settled first, because the reading of the points depends
// on whether the fan is linked. The links object is shared by all fans of one reading run and
// records which positions are already in use.
void TLCC_Fan::LoadFromXML(pugi::xml_node source, TLCCReadLinks& links) {
  fPosition = XMLChildAsStr(source, "Position", "");
  Type = XMLChildAsStr(source, "Type", "");
  ArtNo = XMLChildAsStr(source, "ArticleNo", "");
  SumEnergyConsum = XMLChildAsFloat(source, "SumEnergyConsum", 0);
  SumEnergyCosts = XMLChildAsFloat(source, "SumEnergyCosts", 0);
  MaintenanceCosts = XMLChildAsFloat(source, "MaintenanceCosts", 0);
  AnnualCost = XMLChildAsFloat(source, "AnnualCost", 0);
  InstallCost = XMLChildAsFloat(source, "InstallCost", 0);
  Investment = XMLChildAsFloat(source, "Investment", 0);
  LifeTimeCost = XMLChildAsFloat(source, "LifeTimeCost", 0);
  AnnualCO2 = XMLChildAsFloat(source, "AnnualCO2", 0);
  LifeTimeCO2 = XMLChildAsFloat(source, "LifeTimeCO2", 0);
  if (pugi::xml_node item = XMLFindChild(source, "ProjectItem")) {
    // A link index outside the positions, or to a position another fan took, is a
    // damaged file: the fan reads as unlinked from its own record.
    const int index = XMLChildAsInt(item, "PIIndex", -1);
    // Taken grows only as far as needed, so an index beyond its end is free. With five positions
    // and index 2 already used, Taken has three entries: a second fan asking for 2 is refused,
    // while one asking for 4 is accepted and Taken grows to five.
    const bool linkable = XMLChildExists(item, "PIIndex") && links.Positions && index >= 0 &&
                          index < links.Positions->Count() &&
                          !(index < static_cast<int>(links.Taken.size()) && links.Taken[index]);
    if (linkable) {
      if (static_cast<int>(links.Taken.size()) <= index) links.Taken.resize(index + 1);
      links.Taken[index] = true;
      SetProjectItem(links.Positions->GetItem(index));
    } else {
      // The link is dropped and the own record cleared before loading, so nothing from an earlier
      // state mixes with the values of the file.
      fExtPI = nullptr;
      fPI->ClearData();
      fPI->LoadFromXML(item);
    }
  }
  // Read after the link has been made, so the values of the file stand, whatever linking did to
  // these fields before. The defaults apply to files without these elements.
  Variante = XMLChildAsOrdinal(source, "Variante", pvBeltDrive);
  Connection = XMLChildAsOrdinal(source, "Connection", conFUInput);
  MotorUnit = XMLChildAsOrdinal(source, "MotorUnit", puHP);
  if (pugi::xml_node op = XMLFindChild(source, "OPDaten")) mainOP.LoadFromXML(op);
  const std::vector<pugi::xml_node> points = ListItems(XMLFindChild(source, "OPList"), "OP");
  for (std::size_t i = 0; i < points.size(); ++i) {
    // A linked fan keeps its number of points and only takes over their values by place. With
    // three points and five entries the last two entries are skipped; with two entries the third
    // point stays as the position gave it.
    if (IsActivePI()) {
      // The linked position gave the points; surplus entries are skipped.
      if (static_cast<int>(i) < myOPs.Count())
        myOPs.GetItem(static_cast<int>(i))->LoadFromXML(points[i]);
    } else {
      // Entries are appended and the list is not cleared first, so an unlinked fan is expected to
      // be new when it is read.
      myOPs.AddItem().LoadFromXML(points[i]);
    }
  }
}

// --- Groups --------------------------------------------------------------------------

void TLCC_Group::AddToXML(pugi::xml_node target, const TProjectItems* positions) const {
  // Writes the name as shown, even if it is only the default one. Whether it was the default is
  // not stored; LoadFromXML finds that out by comparing texts.
  XMLAddChildStr(target, "Position", Position());
  XMLAddChildFloat(target, "StartUpCosts", fStartUpCosts);
  XMLAddChildFloat(target, "LifeTimeCost", fLifeTimeCost);
  XMLAddChildFloat(target, "CO2Emission", fCO2Emission);
  XMLAddChildFloat(target, "AnnualCosts", fAnnualCosts);
  XMLAddChildFloat(target, "AnnualCO2", fAnnualCO2);
  pugi::xml_node list = XMLAddList(target, "FanItems", Items.Count());
  int n = 0;
  for (const auto& fan : Items) fan->AddToXML(XMLAddListItem(list, "FanItem", ++n), positions);
}

void TLCC_Group::LoadFromXML(pugi::xml_node source, TLCCReadLinks& links) {
  // a stored name as the program names a new group now goes on following the language
  const std::string stored = XMLChildAsStr(source, "Position", "");
  // The default has to be set first, so that Position() returns the name to compare with. If the
  // stored name is equal, the group stays on the default. A default name written under another
  // language differs and is kept as a name of its own.
  SetDefaultPosition();
  if (stored != Position()) {
    fPosition = stored;
    fDefaultPosition = false;
  }
  fStartUpCosts = XMLChildAsFloat(source, "StartUpCosts", 0);
  fLifeTimeCost = XMLChildAsFloat(source, "LifeTimeCost", 0);
  fCO2Emission = XMLChildAsFloat(source, "CO2Emission", 0);
  fAnnualCosts = XMLChildAsFloat(source, "AnnualCosts", 0);
  fAnnualCO2 = XMLChildAsFloat(source, "AnnualCO2", 0);
  // IDs continue after those already in use, and the fans get them in file order. The same links
  // object goes to each fan, so that a position can be taken only once in the whole model and not
  // just once in each group.
  int id = Items.NextID();
  for (pugi::xml_node item : ListItems(XMLFindChild(source, "FanItems"), "FanItem")) {
    Items.AddItem(id++).LoadFromXML(item, links);
  }
}

// --- Comparisons ---------------------------------------------------------------------

void TRoI::AddToXML(pugi::xml_node target) const {
  // Needs fModel to turn the group IDs into places; without a model all the numbers are written as
  // 0.
  XMLAddChildStr(target, "Name", Bezeichnung);
  AddGroupNumbers(target, "CurGroups", "CurGroup", CurGroups, fModel);
  AddGroupNumbers(target, "NewGroups", "NewGroup", NewGroups, fModel);
}

// Both lists hold places in the file after this call, and the caller has to replace them by IDs.
void TRoI::LoadFromXML(pugi::xml_node source) {
  Bezeichnung = XMLChildAsStr(source, "Name", "");
  LoadGroupNumbers(source, "CurGroups", "CurGroup", CurGroups);
  LoadGroupNumbers(source, "NewGroups", "NewGroup", NewGroups);
}

// --- Model ---------------------------------------------------------------------------

void TLCC::AddToXML(pugi::xml_node target) const {
  XMLAddChildStr(target, "ProjectNo", ProjectNo);
  XMLAddChildStr(target, "ProjectName", ProjectName);
  XMLAddChildFloat(target, "ElectricityRate", fElectricityRate);
  XMLAddChildFloat(target, "CO2Rate", fCO2Rate);
  XMLAddChildInt(target, "LifeTime", fLifeTime);
  AddClientDataToXML(target, ClientData);
  // Without a linked project this is null, and the fans then write no link index but only their
  // own records.
  const TProjectItems* positions = LCCLinked() ? &fProject->Items : nullptr;
  // Groups are written in the order of Items, the same order AddGroupNumbers counts in. If one of
  // them changed, comparisons would point to the wrong groups after reading.
  pugi::xml_node groups = XMLAddList(target, "GroupItems", Items.Count());
  int n = 0;
  for (const auto& group : Items)
    group->AddToXML(XMLAddListItem(groups, "GroupItem", ++n), positions);
  pugi::xml_node rois = XMLAddList(target, "RoIItems", RoI_Items.Count());
  // Counts again from 0, so that the comparisons are numbered from 1 as well.
  n = 0;
  for (const auto& roi : RoI_Items) roi->AddToXML(XMLAddListItem(rois, "RoI", ++n));
}

// Adds to what the model already holds; groups and comparisons are not cleared here. The rates and
// the lifetime are set before the groups are read, so that they are in place when CalcGroup runs.
void TLCC::LoadFromXML(pugi::xml_node source, TProjectItems* positions) {
  ProjectNo = XMLChildAsStr(source, "ProjectNo", "");
  ProjectName = XMLChildAsStr(source, "ProjectName", "");
  SetElectricityRate(XMLChildAsFloat(source, "ElectricityRate", 0));
  SetCO2Rate(XMLChildAsFloat(source, "CO2Rate", 0));
  SetLifeTime(XMLChildAsInt(source, "LifeTime", 0));
  LoadClientDataFromXML(source, ClientData);
  pugi::xml_node groups = XMLFindChild(source, "GroupItems");
  // Without a group list the reading ends here with the general data, and comparisons are not
  // looked for, since they could name no group.
  if (!groups) return;
  TLCCReadLinks links;
  // Positions passed in take precedence over those of the model's own project. If there are
  // neither, no fan can be linked.
  links.Positions = positions ? positions : (fProject ? &fProject->Items : nullptr);
  std::vector<int> readIDs;
  int id = Items.NextID();
  for (pugi::xml_node item : ListItems(groups, "GroupItem")) {
    TLCC_Group& group = Items.AddItem(id++);
    group.LoadFromXML(item, links);
    // Calculated after the group with all its fans has been read, so the stored results do not
    // have to be relied on.
    group.CalcGroup();
    readIDs.push_back(group.ID());
  }
  // A comparison names the k-th group of the file by k.
  const auto toID = [&readIDs](int place) {
    // Counts only groups from this file, so groups that were in the model before do not shift the
    // numbers. If the two groups read got the IDs 3 and 4, place 2 becomes 4, while 0 and 3 are
    // out of range and become 0.
    return place >= 1 && place <= static_cast<int>(readIDs.size()) ? readIDs[place - 1] : 0;
  };
  for (pugi::xml_node item : ListItems(XMLFindChild(source, "RoIItems"), "RoI")) {
    TRoI& roi = RoI_Items.AddItem();
    roi.LoadFromXML(item);
    // Replaces the places by IDs in the same vector, so it may run only once for each comparison:
    // a second run would take the IDs for places.
    std::transform(roi.CurGroups.begin(), roi.CurGroups.end(), roi.CurGroups.begin(), toID);
    std::transform(roi.NewGroups.begin(), roi.NewGroups.end(), roi.NewGroups.begin(), toID);
  }
}

}  // namespace zephra
