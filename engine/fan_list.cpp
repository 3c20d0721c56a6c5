// Nodes and fan types of the catalogue tree; the loader is in list_of_fans.cpp.

#include "engine/fan_list.h"

#include <cmath>

#include "base/db/reconnecting_query.h"
#include "engine/zephra_records.h"

namespace zephra {

// ---- TFanListItem ---------------------------------------------------------------------

void TFanListItem::ClearData() {
  const int keepCount = maxCount;
  TCatListItem* parent = FParent;
  // A newly built item supplies the defaults, so a field is reset only if Assign copies it.
  // maxCount would become 0 this way and is therefore put back afterwards.
  Assign(TFanListItem(parent));
  maxCount = keepCount;
}

// Copying is written out field by field because the copy operators are deleted. A new field must
// be added here, or both the copies and ClearData will miss it.
void TFanListItem::Assign(const TFanListItem& Source) {
  if (&Source == this) return;
  TCatListItem* parent = FParent;
  MotorID = Source.MotorID;
  MainCat = Source.MainCat, SubCat = Source.SubCat, SerieID = Source.SerieID;
  archiv = Source.archiv, Ex = Source.Ex, AmcaFan = Source.AmcaFan;
  BeltDrive = Source.BeltDrive;
  vTypAnzeige = Source.vTypAnzeige, vTyp = Source.vTyp, DisplayTyp = Source.DisplayTyp;
  Frequency = Source.Frequency, Motortype = Source.Motortype, Phase = Source.Phase;
  Serie = Source.Serie;
  Voltage = Source.Voltage, SearchVoltage = Source.SearchVoltage;
  ShortDescription = Source.ShortDescription, Description = Source.Description;
  ERPState = Source.ERPState;
  maxAirflow = Source.maxAirflow, maxPressure = Source.maxPressure;
  PicFile = Source.PicFile;
  Strut = Source.Strut;
  TopRailSize = Source.TopRailSize, BottomRailSize = Source.BottomRailSize;
  ExtVentSize = Source.ExtVentSize;
  ImpellerSize = Source.ImpellerSize;
  mechanicalWidth = Source.mechanicalWidth, mechanicalHeight = Source.mechanicalHeight;
  mechanicalLength = Source.mechanicalLength;
  AirSpaceWidth = Source.AirSpaceWidth, AirSpaceHeight = Source.AirSpaceHeight;
  AirSpaceLength = Source.AirSpaceLength;
  maxOversize = Source.maxOversize, maxOversizeWidth = Source.maxOversizeWidth;
  maxOversizeHeight = Source.maxOversizeHeight;
  OffsetWidth = Source.OffsetWidth, OffsetHeight = Source.OffsetHeight;
  Raster = Source.Raster;
  maxHoriCount = Source.maxHoriCount, maxVertCount = Source.maxVertCount;
  maxCount = Source.maxCount;
  minWidth = Source.minWidth, maxWidth = Source.maxWidth;
  minHeight = Source.minHeight, maxHeight = Source.maxHeight;
  FactK4dpI = Source.FactK4dpI;
  // The item stays under its own node, even when the source belongs to another one or to none.
  FParent = parent;
}

TPlenivoType TFanListItem::GridType() const {
  if (MainCat != 9) return plvNone;
  switch (SubCat) {
    case 1:
      return plvEC;
    case 2:
      return plvIEC;
    case 3:
      return plvAC;
    default:
      return plvNone;
  }
}

bool TFanListItem::CheckMotor(int SelMotID) const {
  // The fixed motor matters only for the motor type "IEC": with MotorID 7 such a type accepts just
  // 7, while an "EC" type with the same number accepts any selection.
  return MotorID == 0 || Motortype != "IEC" || MotorID == SelMotID;
}

// Each fan has an equal share of the opening, and gh and gw are the free margins on either side of
// it. Two 500 mm fans side by side in a box 1000 high and 2000 wide have gh = 250 and gw = (2000 -
// 1000) / 4 = 250. That makes x = 0.5 and the factor 0.245.
bool TFanListItem::CalcFactK4dpI(double BoxHeight, double BoxWidth) {
  // Set before the checks, so that every early return leaves 0, meaning no factor, and not the
  // result of an earlier box.
  FactK4dpI = 0;
  const double h = maxHoriCount, v = maxVertCount, b = ImpellerSize;
  if (h <= 0 || v <= 0 || b <= 0) return false;
  const double gh = (BoxHeight - v * b) / (2 * v);
  const double gw = (BoxWidth - h * b) / (2 * h);
  // The mean of both margins is tested, so a narrow margin in one direction can be made up for by
  // a wide one in the other.
  const double g = (gh + gw) / 2;
  // Written as a negation so that a margin that is not a number is refused as well.
  if (!(0.2 * b <= g)) return false;
  const double x = g / b;
  const double k = -6.8 * x * x * x + 16.9 * x * x - 13.9 * x + 3.82;
  // The polynomial falls below 0.1 for wide margins: x = 1 gives 0.02, which is raised to 0.1. A
  // successful result is therefore never 0 and cannot be mistaken for no factor.
  FactK4dpI = k < 0.1 ? 0.1 : k;
  return true;
}

// ---- Space data ---------------------------------------------------------------------------

TSpaceColumns::TSpaceColumns(const TQmADOQuery& q)
    : Strut(q.FindField("MStrut")),
      TopRail(q.FindField("MTopRail")),
      BottomRail(q.FindField("MBottomRail")),
      ExtVent(q.FindField("MExtVentilation")),
      Impeller(q.FindField("BG_Laufrad")),
      Width(q.FindField("FWidth")),
      Height(q.FindField("FHeight")),
      Length(q.FindField("FLength")),
      AirWidth(q.FindField("FAirWidth")),
      AirHeight(q.FindField("FAirHeight")),
      AirLength(q.FindField("FAirLength")),
      maxHori(q.FindField("maxHorizontal")),
      maxVert(q.FindField("maxVertikal")),
      Oversize(q.FindField("maxOversize")),
      WidthOversize(q.FindField("maxWidthOversize")),
      HeightOversize(q.FindField("maxHeightOversize")),
      OffsetWidth(q.FindField("OffsetWidth")),
      OffsetHeight(q.FindField("OffsetHeight")) {}

// The positions must have been looked up in the same statement as the row, since they are used
// here without checking the column names.
TSpaceData ReadSpaceData(const TQmADOQuery& q, const TSpaceColumns& c) {
  TSpaceData r;
  r.Strut = q.AsDouble(c.Strut), r.TopRail = q.AsDouble(c.TopRail);
  r.BottomRail = q.AsDouble(c.BottomRail), r.ExtVent = q.AsDouble(c.ExtVent);
  r.Impeller = q.AsInteger(c.Impeller);
  r.Width = q.AsDouble(c.Width), r.Height = q.AsDouble(c.Height);
  r.Length = q.AsDouble(c.Length);
  r.AirWidth = q.AsDouble(c.AirWidth), r.AirHeight = q.AsDouble(c.AirHeight);
  r.AirLength = q.AsDouble(c.AirLength);
  r.maxHori = q.AsInteger(c.maxHori), r.maxVert = q.AsInteger(c.maxVert);
  r.Oversize = q.AsDouble(c.Oversize), r.WidthOversize = q.AsDouble(c.WidthOversize);
  r.HeightOversize = q.AsDouble(c.HeightOversize);
  r.OffsetWidth = q.AsDouble(c.OffsetWidth), r.OffsetHeight = q.AsDouble(c.OffsetHeight);
  return r;
}

void ApplySpaceData(const TSpaceData& r, TFanListItem& fan, bool TopRail, bool BottomRail,
                    bool ExtVent) {
  fan.Strut = r.Strut;
  // Parts not asked for are set to 0 instead of being skipped, so a fan filled a second time keeps
  // no size from the first.
  fan.TopRailSize = TopRail ? r.TopRail : 0;
  fan.BottomRailSize = BottomRail ? r.BottomRail : 0;
  fan.ExtVentSize = ExtVent ? r.ExtVent : 0;
  fan.ImpellerSize = r.Impeller;
  fan.mechanicalWidth = r.Width, fan.mechanicalHeight = r.Height;
  fan.mechanicalLength = r.Length;
  fan.AirSpaceWidth = r.AirWidth, fan.AirSpaceHeight = r.AirHeight;
  fan.AirSpaceLength = r.AirLength;
  // A row with 0 here replaces the item's default of 1, and CalcFactK4dpI then returns false.
  fan.maxHoriCount = r.maxHori, fan.maxVertCount = r.maxVert;
  fan.maxOversize = r.Oversize, fan.maxOversizeWidth = r.WidthOversize;
  fan.maxOversizeHeight = r.HeightOversize;
  fan.OffsetWidth = r.OffsetWidth, fan.OffsetHeight = r.OffsetHeight;
}

// ---- TFanList ---------------------------------------------------------------------------

TFanListItem& TFanList::AddItem(TCatListItem* Parent) {
  return Append(std::make_unique<TFanListItem>(Parent));
}

TFanListItem* TFanList::FindFan(const std::string& vTyp, const std::string& Freq, int MotID) const {
  for (const auto& fan : *this) {
    // Only the frequency can be left open. MotID 0 is compared like any other number and finds
    // just the types without a fixed motor.
    if (fan->vTyp == vTyp && (Freq.empty() || fan->Frequency == Freq) && fan->MotorID == MotID)
      return fan.get();
  }
  return nullptr;
}

void TFanList::Assign(const TFanList& Source, TCatListItem* Parent) {
  // Without this check the loop would append to the very list it is walking through.
  if (&Source == this) return;
  // The parent is given at construction, because the item's own Assign does not carry it over.
  for (const auto& fan : Source) AddItem(Parent).Assign(*fan);
}

// ---- TCatList ---------------------------------------------------------------------------

TCatListItem& TCatList::AddItem(TCatListItem* Parent) {
  return Append(std::make_unique<TCatListItem>(Parent));
}

// Searches this level only; the children of the nodes are not visited.
TCatListItem* TCatList::FindItem(int Cat) const {
  for (const auto& node : *this)
    if (node->Categorie == Cat) return node.get();
  return nullptr;
}

// ---- TCatListItem -----------------------------------------------------------------------

TCatListItem::TCatListItem(TCatListItem* Parent) : FParent(Parent) {}

void TCatListItem::ClearData() {
  Categorie = 0;
  for (std::string* text : {&AllowedIEC, &CatText, &PicFile, &Apps, &Frequenz, &Motor, &Phase})
    text->clear();
  ShowBoxSize = ShowRail = ShowExtVent = ShowRTPos = false;
  Selected = true;
  // Emptying the lists destroys everything below the node, so pointers obtained earlier from
  // FindFan or FindItem must not be used afterwards.
  FanList.ClearData();
  SubItems.ClearData();
}

void TCatListItem::Assign(const TCatListItem& Source, TCopyMode CopyMode) {
  // With cmAll, assigning a node to itself would empty its lists before they could be copied.
  if (&Source == this) return;
  Categorie = Source.Categorie;
  AllowedIEC = Source.AllowedIEC;
  ShowBoxSize = Source.ShowBoxSize, ShowRail = Source.ShowRail;
  ShowExtVent = Source.ShowExtVent, ShowRTPos = Source.ShowRTPos;
  CatText = Source.CatText;
  Selected = Source.Selected;
  PicFile = Source.PicFile;
  Apps = Source.Apps;
  SeriesName = Source.SeriesName;
  Frequenz = Source.Frequenz, Motor = Source.Motor, Phase = Source.Phase;
  if (CopyMode != cmAll) return;
  // The previous children are replaced, not merged. Source must not lie below this node, as it
  // would be destroyed here before its children are read.
  SubItems.ClearData();
  // Each copy gets this node as its parent, and the recursion rebuilds the links the same way on
  // every level below.
  for (const auto& child : Source.SubItems) SubItems.AddItem(this).Assign(*child, cmAll);
  FanList.ClearData();
  FanList.Assign(Source.FanList, this);
}

// Works downwards only: the parent keeps its own flag, even when all its children end up
// deselected.
void TCatListItem::SetSelected(bool Value) {
  Selected = Value;
  for (const auto& child : SubItems) child->SetSelected(Value);
}

bool TCatListItem::HasErPReadyFans() const {
  for (const auto& child : SubItems)
    if (child->HasErPReadyFans()) return true;
  // A type still at the default of -1 counts too, since 2 is the only state left out.
  for (const auto& fan : FanList)
    if (fan->ERPState != 2) return true;
  return false;
}

bool TCatListItem::HasOnlyarchivFans() const {
  // An empty child answers true, so it does not spoil the result for a parent whose other types
  // are all archived.
  for (const auto& child : SubItems)
    if (!child->HasOnlyarchivFans()) return false;
  for (const auto& fan : FanList)
    if (!fan->archiv) return false;
  return true;
}

// The node's own types are looked at before the children, and the first hit ends the search.
bool TCatListItem::HasExFans() const {
  for (const auto& fan : FanList)
    if (fan->Ex) return true;
  for (const auto& child : SubItems)
    if (child->HasExFans()) return true;
  return false;
}

bool TCatListItem::HasAmcas() const {
  for (const auto& fan : FanList)
    if (fan->AmcaFan) return true;
  for (const auto& child : SubItems)
    if (child->HasAmcas()) return true;
  return false;
}

bool TCatListItem::CheckErPState(int minState) const {
  // State 0 passes whatever the minimum is: with minState 5, the states 0, 5 and 7 pass, while 2
  // and -1 do not.
  for (const auto& fan : FanList)
    if (fan->ERPState >= minState || fan->ERPState == 0) return true;
  for (const auto& child : SubItems)
    if (child->CheckErPState(minState)) return true;
  return false;
}

// Changes only the given node and does not follow its parents, so the caller must repeat it for
// each node whose lists should include the fan.
void MergeCategoryLists(TCatListItem& Item, const TFanListItem& Fan) {
  MergeIntoCategoryList(Item.Frequenz, Fan.Frequency);
  MergeIntoCategoryList(Item.Motor, Fan.Motortype);
  MergeIntoCategoryList(Item.Phase, Fan.Phase);
}

}  // namespace zephra
