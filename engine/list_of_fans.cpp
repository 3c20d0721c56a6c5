// The catalogue tree's loader and its lookups.

#include <algorithm>
#include <map>

#include "base/db/connection_owner.h"
#include "base/db/reconnecting_query.h"
#include "base/text/convert.h"
#include "base/text/text_routines.h"
#include "engine/fan_list.h"
#include "engine/zephra_records.h"

namespace zephra {

namespace {

// Descriptive columns of one Kategorien row.
struct TCategoryRow {
  std::string AllowedIEC, SerieName, CatText, PicName, AppIDs;
  bool ShowBoxSize = false, ShowRTPos = false, ShowRail = false, ShowExtVent = false;
};

// Key in the form "main.sub.series", with 0 for a level that is not meant: main category 3 is
// "3.0.0", its sub category 2 is "3.2.0". It has to match the text in Cat_ID.
std::string CatKey(int m, int s, int x) {
  return std::to_string(m) + "." + std::to_string(s) + "." + std::to_string(x);
}

// A catalogue number written by the user into an exclusion list; false for anything else.
bool ReadCatNumber(const std::string& text, int& value) {
  try {
    // A failed conversion throws before the assignment, so value keeps what the caller put in.
    value = StrToInt(TrimBlanks(text));
    return true;
  } catch (const ConvertError&) {
    return false;
  }
}

TCategoryRow ReadCategoryRow(const TQmADOQuery& q) {
  TCategoryRow row;
  row.AllowedIEC = q.AsString("AllowedIEC");
  row.SerieName = q.AsString("SerieName");
  row.CatText = q.AsString("Cat_Text");
  row.PicName = q.AsString("PicName");
  row.AppIDs = q.AsString("AppIDs");
  row.ShowBoxSize = q.AsBoolean("ShowBoxSize");
  row.ShowRTPos = q.AsBoolean("ShowRTPos");
  row.ShowRail = q.AsBoolean("ShowRail");
  row.ShowExtVent = q.AsBoolean("ShowExtVent");
  return row;
}

// The first row of a key wins, keys compared as the catalogue compares them (case of A to
// Z ignored).
template <class Row, class Reader>
std::map<std::string, Row> ReadLookup(TQmADOQuery& q, const std::string& sql,
                                      const std::string& keyColumn, Reader read) {
  std::map<std::string, Row> rows;
  q.SetSQL(sql);
  q.Open();
  // emplace leaves an existing key alone, so among duplicates the row order of the query decides
  // which one stays.
  for (q.First(); !q.Eof(); q.Next()) rows.emplace(UpperCaseAZ(q.AsString(keyColumn)), read(q));
  // Closed so that the caller can run its next statement on the same query object.
  q.Close();
  return rows;
}

// The result points into the map and is valid only as long as the map lives; nullptr means the key
// is missing, which differs from a stored zero or empty row.
template <class Row>
const Row* FindRow(const std::map<std::string, Row>& rows, const std::string& key) {
  const auto it = rows.find(UpperCaseAZ(key));
  return it == rows.end() ? nullptr : &it->second;
}

void ApplyCategoryRow(const TCategoryRow* row, TCatListItem& node) {
  // A category without a Kategorien row still gets its node; only these descriptive fields stay as
  // they were.
  if (!row) return;
  node.AllowedIEC = row->AllowedIEC;
  node.SeriesName = row->SerieName;
  node.CatText = row->CatText;
  node.ShowBoxSize = row->ShowBoxSize, node.ShowRTPos = row->ShowRTPos;
  node.ShowRail = row->ShowRail, node.ShowExtVent = row->ShowExtVent;
  node.PicFile = row->PicName;
  node.Apps = row->AppIDs;
}

// Splits "3;4.2" into {"3"} and {"4", "2"}. Empty entries, such as the one after a trailing
// semicolon, are dropped; the readers below take parts[0] without a check, so each entry must have
// at least one part.
std::vector<std::vector<std::string>> ExclusionEntries(const std::string& ExcludedCats) {
  std::vector<std::vector<std::string>> entries;
  if (ExcludedCats.empty()) return entries;
  for (const std::string& entry : SplitStrict(ExcludedCats, ';'))
    if (!entry.empty()) entries.push_back(SplitStrict(entry, '.'));
  return entries;
}

// "WHERE (MainCat <> m) AND ..." for the main categories that are excluded whole.
std::string MainExclusion(const std::vector<std::vector<std::string>>& entries) {
  std::vector<int> mains;
  for (const auto& parts : entries) {
    int m = 0;
    // A sub category other than "0" narrows the entry to a part of the main category: "4" and
    // "4.0" count here, "4.2" is left to TypeExclusion.
    if (parts.size() > 1 && parts[1] != "0") continue;
    if (!ReadCatNumber(parts[0], m)) continue;
    if (std::find(mains.begin(), mains.end(), m) == mains.end()) mains.push_back(m);
  }
  // Without this return the trimming below would turn the bare "WHERE " into "W"; an empty text
  // leaves the caller's query unfiltered.
  if (mains.empty()) return {};
  std::string where = "WHERE ";
  // Each term ends in " AND ", whose five characters are cut once after the last term: category 3
  // alone gives "WHERE (MainCat <> 3)".
  for (int m : mains) where += "(MainCat <> " + std::to_string(m) + ") AND ";
  where.resize(where.size() - 5);
  return where;
}

// The sub categories and series of main category m that are excluded.
std::string TypeExclusion(const std::vector<std::vector<std::string>>& entries, int m) {
  // The result keeps its trailing " AND ", which the caller cuts. For m = 4 the entry "4.2" gives
  // "((Typdaten.SubKategorie <> 2)) AND "; if nothing applies, the text is empty.
  std::string where;
  for (const auto& parts : entries) {
    int first = 0;
    if (!ReadCatNumber(parts[0], first)) first = 0;
    if (first != m) continue;
    std::string terms;
    for (std::size_t i = 1; i < parts.size() && i < 3; ++i) {
      int value = 0;
      if (parts[i] == "0" || !ReadCatNumber(parts[i], value)) continue;
      terms += std::string(i == 1 ? "(Typdaten.SubKategorie <> " : "(Typdaten.Serie_ID <> ") +
               std::to_string(value) + ") AND ";
    }
    // Needed before the trimming: with no terms, size() - 5 would wrap round to a huge number and
    // resize would throw.
    if (terms.empty()) continue;
    terms.resize(terms.size() - 5);
    where += "(" + terms + ") AND ";
  }
  return where;
}

}  // namespace

// What one LoadFanList run shares with its helpers. The lookup tables are read once up front,
// which saves a query per type row. Types is the one query object all statements use in turn, so
// each must be closed before the next is opened; the struct does not own it.
struct TListOfFans::TLoadState {
  TQmADOQuery* Types = nullptr;
  std::map<std::string, int> ErPStates;  // nominal-data key -> ERP_Status
  std::map<std::string, TCategoryRow> Categories;
  std::map<std::string, TSpaceData> Spaces;
  std::vector<std::vector<std::string>> Exclusions;
};

TListOfFans::TListOfFans() = default;
TListOfFans::~TListOfFans() = default;

// Reads the lookup tables first, then the main category numbers, then the types of each main
// category, and merges last. A failed connection returns false before anything is added. The list
// is not emptied here, so a second call adds to the nodes already present.
bool TListOfFans::LoadFanList() {
  if (!DBCom().StartConn()) return false;
  TQmADOQuery* q = DBCom().NewQuery();
  TLoadState state;
  state.Types = q;
  state.ErPStates = ReadLookup<int>(*q, "SELECT * FROM Nenndaten ORDER BY Kennung", "Kennung",
                                    [](const TQmADOQuery& r) { return r.AsInteger("ERP_Status"); });
  state.Categories = ReadLookup<TCategoryRow>(*q, "SELECT * FROM Kategorien ORDER By Cat_ID",
                                              "Cat_ID", ReadCategoryRow);
  state.Spaces = ReadLookup<TSpaceData>(
      *q, "SELECT * FROM Platzbedarf ORDER By MainCat,SubCat,BG_Laufrad", "vtyp",
      [](const TQmADOQuery& r) { return ReadSpaceData(r, TSpaceColumns(r)); });
  state.Exclusions = ExclusionEntries(ExcludedCats);

  // The numbers are collected before any category is loaded because LoadMainCategory puts its own
  // SQL on the same query object and would replace the result being walked.
  std::vector<int> mains;
  q->SetSQL("SELECT DISTINCT MainCat FROM Kategorien " + MainExclusion(state.Exclusions) +
            "ORDER BY MainCat");
  q->Open();
  for (q->First(); !q->Eof(); q->Next()) mains.push_back(q->AsInteger("MainCat"));
  q->Close();
  for (int m : mains) LoadMainCategory(state, m);
  DBCom().KillQuery(q);
  MergeAllCategoryLists();
  return true;
}

// Adds the main node before its types are queried, so a main category stays in the tree even when
// no type row matches.
void TListOfFans::LoadMainCategory(TLoadState& State, int MainCat) {
  TCatListItem& main = AddItem();
  main.Categorie = MainCat;
  ApplyCategoryRow(FindRow(State.Categories, CatKey(MainCat, 0, 0)), main);
  const std::string m = std::to_string(MainCat);
  std::string where = "WHERE Typdaten.MainKategorie=" + m + " ";
  // TypeExclusion returns either nothing or text ending in " AND ", and the fixed term ends the
  // same way, so cutting five characters is right in both cases.
  if (!ExcludedCats.empty()) {
    where =
        "WHERE (Typdaten.MainKategorie=" + m + ") AND " + TypeExclusion(State.Exclusions, MainCat);
    where.resize(where.size() - 5);
  }
  TQmADOQuery& q = *State.Types;
  // The LEFT JOIN keeps types whose series has no Kategorien row. The sort order is also the order
  // in which AddTypeRow creates sub categories, series and fans.
  q.SetSQL(
      "SELECT Typdaten.* FROM Typdaten LEFT JOIN Kategorien ON (Typdaten.Serie_ID = "
      "Kategorien.SerieID) AND (Typdaten.SubKategorie = Kategorien.SubCat) AND "
      "(Typdaten.MainKategorie = Kategorien.MainCat) " +
      where +
      "ORDER BY MainKategorie, SubKategorie, SortPos, EX_Ventilator DESC, archiviert, "
      "Spg_Variante, Typanzeige");
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) AddTypeRow(State, main);
  q.Close();
}

// Turns the current row into one fan and creates the nodes above it when they are first met. Rows
// with sub category and series 2/5, 2/5 and 2/6 give one sub category, two series and three fans.
void TListOfFans::AddTypeRow(TLoadState& State, TCatListItem& Main) {
  const TQmADOQuery& q = *State.Types;
  const int m = Main.Categorie, s = q.AsInteger("SubKategorie"), x = q.AsInteger("Serie_ID");
  TCatListItem* sub = Main.FindItem(s);
  if (!sub) {
    sub = &Main.SubItems.AddItem(&Main);
    sub->Categorie = s;
    ApplyCategoryRow(FindRow(State.Categories, CatKey(m, s, 0)), *sub);
  }
  TCatListItem* serie = sub->FindItem(x);
  // Looked up for each row, not just for a new series, because the fan below takes its series name
  // and picture from it too.
  const TCategoryRow* serieRow = FindRow(State.Categories, CatKey(m, s, x));
  if (!serie) {
    serie = &sub->SubItems.AddItem(sub);
    serie->Categorie = x;
    ApplyCategoryRow(serieRow, *serie);
  }
  TFanListItem& fan = serie->FanList.AddItem(serie);
  fan.ClearData();
  fan.MainCat = m, fan.SubCat = s, fan.SerieID = x;
  fan.vTyp = q.AsString("vtyp"), fan.Frequency = q.AsString("Frequenz");
  fan.MotorID = q.AsInteger("MotorID");
  // The pointer tells a missing key from a stored status 0: a fan whose NomData has no Nenndaten
  // row gets 2.
  const int* erp = FindRow(State.ErPStates, q.AsString("NomData"));
  fan.ERPState = erp ? *erp : 2;
  fan.vTypAnzeige = q.AsString("vTypAnzeige");
  fan.archiv = q.AsBoolean("archiviert"), fan.Ex = q.AsBoolean("EX_Ventilator");
  fan.AmcaFan = q.AsBoolean("AMCA_Fan"), fan.BeltDrive = q.AsBoolean("Riementrieb");
  fan.Voltage = q.AsString("Spg_Variante"), fan.SearchVoltage = q.AsString("SuchSpg");
  // The comma joins both assignments into one statement, so both depend on the condition.
  if (serieRow) fan.Serie = serieRow->SerieName, fan.PicFile = serieRow->PicName;
  fan.DisplayTyp = q.AsString("Typanzeige"), fan.Motortype = q.AsString("Motortyp");
  fan.Phase = q.AsString("Phase");
  fan.ShortDescription = q.AsString("KurzBeschreibung");
  fan.Description = q.AsString("Beschreibung");
  fan.maxAirflow = q.AsDouble("maxAirflow"), fan.maxPressure = q.AsDouble("maxPressure");
  // The lookup key is the vTyp set above, so this must come after that assignment. Fans without a
  // Platzbedarf row skip the step.
  if (const TSpaceData* space = FindRow(State.Spaces, fan.vTyp))
    ApplySpaceData(*space, fan, true, true, true);
}

// Passes each fan to its series, sub category and main category. It has to run once the tree is
// complete, since fans added afterwards would not be merged.
void TListOfFans::MergeAllCategoryLists() {
  for (const auto& main : Liste)
    for (const auto& sub : main->SubItems)
      for (const auto& serie : sub->SubItems)
        for (const auto& fan : serie->FanList) {
          MergeCategoryLists(*serie, *fan);
          MergeCategoryLists(*sub, *fan);
          MergeCategoryLists(*main, *fan);
        }
}

// Strict lookup: nullptr as soon as one level of the path is missing.
TCatListItem* TListOfFans::FindSerie(int MCat, int SCat, int ID) const {
  TCatListItem* main = FindItem(MCat);
  TCatListItem* sub = main ? main->FindItem(SCat) : nullptr;
  return sub ? sub->FindItem(ID) : nullptr;
}

// Returns the deepest existing node on the path. For 3/2/9 that is sub category 2 when series 9 is
// missing, and main category 3 when sub category 2 is missing too; nullptr only for an unknown
// main category.
TCatListItem* TListOfFans::FindNearestItem(int MCat, int SCat, int ID) const {
  TCatListItem* main = FindItem(MCat);
  if (!main) return nullptr;
  TCatListItem* sub = main->FindItem(SCat);
  if (!sub) return main;
  TCatListItem* serie = sub->FindItem(ID);
  return serie ? serie : sub;
}

TFanListItem* TListOfFans::FindFan(int MCat, int SCat, int ID, const std::string& vTyp,
                                   const std::string& Freq, int MotID) const {
  TCatListItem* serie = FindSerie(MCat, SCat, ID);
  return serie ? serie->FindFan(vTyp, Freq, MotID) : nullptr;
}

// Lists main categories only, in the form ExclusionEntries reads: with 3 and 5 unselected the
// result is "3;5". A deselected sub category or series under a selected main category does not
// appear.
std::string TListOfFans::GetUnselectedCats() const {
  std::string cats;
  for (const auto& main : Liste)
    if (!main->Selected) cats += (cats.empty() ? "" : ";") + std::to_string(main->Categorie);
  return cats;
}

void TListOfFans::SelectAll() {
  for (const auto& main : Liste) main->SetSelected(true);
  First();
}

}  // namespace zephra
