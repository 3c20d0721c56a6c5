#pragma once

// The catalogue tree: main categories, their sub categories and series (TCatListItem in
// TCatList), and under each series node the fan types (TFanListItem in TFanList) with what
// a search page, a tree view or a fan-grid page needs without loading the type. The
// pre-selection search fills a TFanList of its own, whose entries have no parent node and
// carry the fan-grid sizes it worked out.

#include <memory>
#include <string>

#include "engine/connection_owner.h"
#include "engine/owning_list.h"
#include "engine/zephra_types.h"

namespace zephra {

class TCatListItem;
class TQmADOQuery;
class TFanListItem;

// Space data of one fan type as table Platzbedarf holds it (mm).
struct TSpaceData {
  double Strut = 0, TopRail = 0, BottomRail = 0, ExtVent = 0;
  int Impeller = 0;
  double Width = 0, Height = 0, Length = 0, AirWidth = 0, AirHeight = 0, AirLength = 0;
  int maxHori = 0, maxVert = 0;
  double Oversize = 0, WidthOversize = 0, HeightOversize = 0, OffsetWidth = 0, OffsetHeight = 0;
};

// Positions of the space columns in a statement's rows (-1 for a column it lacks), looked
// up once for all its rows.
struct TSpaceColumns {
  explicit TSpaceColumns(const TQmADOQuery& Query);
  int Strut, TopRail, BottomRail, ExtVent, Impeller, Width, Height, Length, AirWidth, AirHeight,
      AirLength, maxHori, maxVert, Oversize, WidthOversize, HeightOversize, OffsetWidth,
      OffsetHeight;
};

// The space columns of the current row.
TSpaceData ReadSpaceData(const TQmADOQuery& Row, const TSpaceColumns& Columns);
// Into a fan type; the rails and the external ventilation only where asked for (0 else).
void ApplySpaceData(const TSpaceData& Data, TFanListItem& Fan, bool TopRail, bool BottomRail,
                    bool ExtVent);

class TFanListItem {
 public:
  explicit TFanListItem(TCatListItem* Parent = nullptr) : FParent(Parent) {}
  virtual ~TFanListItem() = default;
  TFanListItem(const TFanListItem&) = delete;
  TFanListItem& operator=(const TFanListItem&) = delete;

  // The series node; nullptr for a search candidate.
  TCatListItem* Parent() const { return FParent; }

  int MotorID = 0;  // 0 = no fixed motor
  int MainCat = 0, SubCat = 0, SerieID = 0;
  bool archiv = false;
  bool Ex = false;
  bool AmcaFan = false;
  bool BeltDrive = false;
  std::string vTypAnzeige, vTyp, DisplayTyp;
  std::string Frequency, Motortype, Phase;
  std::string Serie;
  std::string Voltage, SearchVoltage;
  std::string ShortDescription, Description;
  int ERPState = -1;                       // 2 when the catalogue has no nominal row
  double maxAirflow = 0, maxPressure = 0;  // one fan, m³/h and Pa
  std::string PicFile;
  double Strut = 0;  // mm beside each fan of a grid
  double TopRailSize = 0, BottomRailSize = 0;
  double ExtVentSize = 0;
  int ImpellerSize = 0;  // mm
  double mechanicalWidth = 0, mechanicalHeight = 0, mechanicalLength = 0;
  double AirSpaceWidth = 0, AirSpaceHeight = 0, AirSpaceLength = 0;
  double maxOversize = 0, maxOversizeWidth = 0, maxOversizeHeight = 0;
  double OffsetWidth = 0, OffsetHeight = 0;
  std::string Raster;  // "h" + "x" + "v"
  int maxHoriCount = 1, maxVertCount = 1;
  int maxCount = 0;
  double minWidth = 0, maxWidth = 0, minHeight = 0, maxHeight = 0;
  double FactK4dpI = 0;  // installation-loss factor of the grid, 0 = none

  // Every number 0, every text empty, every flag false, ERPState -1, maxHoriCount and
  // maxVertCount 1; maxCount keeps its value.
  virtual void ClearData();
  // Copies every field but the parent.
  void Assign(const TFanListItem& Source);
  // Main category 9 holds the fan grids: sub category 1 EC, 2 IEC, 3 AC.
  TPlenivoType GridType() const;
  bool IsRetrofit() const { return MainCat == 9 && SerieID == 1; }
  // True without a fixed standard motor, or when the fixed motor is SelMotID.
  bool CheckMotor(int SelMotID) const;
  // Installation-loss factor of the grid (maxHoriCount x maxVertCount fans of ImpellerSize)
  // in an opening of BoxHeight x BoxWidth mm; false and factor 0 when the fans sit too
  // tight.
  bool CalcFactK4dpI(double BoxHeight, double BoxWidth);

 private:
  TCatListItem* FParent;
};

class TFanList : public OwningList<TFanListItem> {
 public:
  TFanListItem& AddItem(TCatListItem* Parent);
  // First entry of type vTyp and motor MotID whose frequency is Freq (any when empty).
  TFanListItem* FindFan(const std::string& vTyp, const std::string& Freq, int MotID) const;
  // Appends a copy of every Source entry with the given parent; the list is not emptied.
  void Assign(const TFanList& Source, TCatListItem* Parent);
  void Remove(const TFanListItem* Item) { Extract(Item); }
};

class TCatList : public OwningList<TCatListItem> {
 public:
  TCatListItem& AddItem(TCatListItem* Parent);
  // First node numbered Cat.
  TCatListItem* FindItem(int Cat) const;
  void Remove(const TCatListItem* Item) { Extract(Item); }
};

class TCatListItem {
 public:
  explicit TCatListItem(TCatListItem* Parent = nullptr);
  virtual ~TCatListItem() = default;
  TCatListItem(const TCatListItem&) = delete;
  TCatListItem& operator=(const TCatListItem&) = delete;

  TCatListItem* Parent() const { return FParent; }

  int Categorie = 0;  // main, sub or series number
  std::string AllowedIEC;
  std::string CatText;
  std::string SeriesName;
  bool Selected = true;
  bool ShowBoxSize = false, ShowRail = false, ShowExtVent = false, ShowRTPos = false;
  std::string PicFile;
  std::string Apps;
  // Comma lists of the frequencies, motor types and phases of every type below the node.
  std::string Frequenz, Motor, Phase;
  TFanList FanList;   // fan types of a series node
  TCatList SubItems;  // child nodes

  // Number 0, texts empty (SeriesName kept), Show flags false, Selected true, both lists
  // emptied.
  virtual void ClearData();
  // The node's fields; with cmAll also deep copies of the child nodes and fan types.
  void Assign(const TCatListItem& Source, TCopyMode CopyMode);
  TCatListItem* FindItem(int Cat) const { return SubItems.FindItem(Cat); }
  TFanListItem* FindFan(const std::string& vTyp, const std::string& Freq, int MotID) const {
    return FanList.FindFan(vTyp, Freq, MotID);
  }
  // Selects or deselects the node and every node below it.
  void SetSelected(bool Value);

  // Computed over the node and everything below it.
  bool HasErPReadyFans() const;    // a type with ERPState other than 2
  bool HasOnlyarchivFans() const;  // every type archived (true without types)
  bool HasExFans() const;
  bool HasAmcas() const;
  // A type with ERPState >= minState or 0.
  bool CheckErPState(int minState) const;

 private:
  TCatListItem* FParent;
};

// The catalogue tree, loaded from its own connection.
class TListOfFans : public TConnectionOwner {
 public:
  TListOfFans();
  ~TListOfFans();

  // Entries M, M.S or M.S.X separated by ";": main categories, sub categories and series
  // left out of the tree.
  std::string ExcludedCats;

  // Adds the catalogue to the tree (a reload needs ClearData first); false when the
  // connection cannot be opened. The connection stays open.
  bool LoadFanList();

  int Count() const { return Liste.Count(); }
  TCatListItem* FindItem(int Cat) const { return Liste.FindItem(Cat); }
  TCatListItem* FindSerie(int MCat, int SCat, int ID) const;
  // The deepest existing node along the path; nullptr without the main node.
  TCatListItem* FindNearestItem(int MCat, int SCat, int ID) const;
  TFanListItem* FindFan(int MCat, int SCat, int ID, const std::string& vTyp,
                        const std::string& Freq, int MotID) const;
  // Numbers of the main nodes not selected, in tree order, joined by ";".
  std::string GetUnselectedCats() const;
  void SelectAll();

  void ClearData() { Liste.ClearData(); }
  TCatListItem& AddItem() { return Liste.AddItem(nullptr); }
  TCatListItem* First() { return Liste.First(); }
  TCatListItem* Last() { return Liste.Last(); }
  TCatListItem* Next() { return Liste.Next(); }
  int IndexOf(const TCatListItem* Item) const { return Liste.IndexOf(Item); }
  TCatListItem& Insert(int Index, std::unique_ptr<TCatListItem> Item) {
    return Liste.Insert(Index, std::move(Item));
  }
  void Remove(const TCatListItem* Item) { Liste.Remove(Item); }
  TCatListItem* GetItem(int Index) const { return Liste.GetItem(Index); }
  void SetItem(int Index, std::unique_ptr<TCatListItem> Item) {
    Liste.SetItem(Index, std::move(Item));
  }
  auto begin() const { return Liste.begin(); }
  auto end() const { return Liste.end(); }

 private:
  struct TLoadState;
  void LoadMainCategory(TLoadState& State, int MainCat);
  void AddTypeRow(TLoadState& State, TCatListItem& Main);
  void MergeAllCategoryLists();

  TCatList Liste;
};

}  // namespace zephra
