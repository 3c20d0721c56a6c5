// The series, fan types and ErP states of the catalogue that pass the search filter, as
// XML elements, JSON pairs and INI-style text.

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "base/db/connection_params.h"
#include "base/db/reconnecting_query.h"
#include "base/run_mode.h"
#include "base/text/json_nodes.h"
#include "base/text/xml_nodes.h"
#include "engine/zephra.h"

namespace zephra {

// The order of the members matters: ReadSeriesRows fills the row by position, so the name must
// stay first and the three numbers in this order.
struct TZephra::TSeriesRow {
  std::string Series;
  int MainCategory = 0, SubCategory = 0, SerieID = 0;
};

// Filled member by member in ReadFanTypeRows, so a new field needs a line there and one in each
// writer that should show it.
struct TZephra::TFanTypeRow {
  std::string FanType, TypeName, Group, Frequency, Series;
  bool ExFan = false, archived = false;
  std::string MotorType;
  int MotorID = 0;
  std::string Phase;
  int MainCategory = 0, SubCategory = 0, SerieID = 0;
};

// Also filled by position: the state's key first, then its text.
struct TZephra::TErPStateRow {
  std::string StateID, Name;
};

namespace {

// Inner joins throughout: a fan type without nominal data or without a category row is in neither
// the series nor the fan list. The closing blank lets SF_WhereStr follow directly.
constexpr char kListJoin[] =
    "FROM (Typdaten INNER JOIN Nenndaten ON Typdaten.NomData = Nenndaten.Kennung) INNER JOIN "
    "Kategorien ON (Typdaten.Serie_ID = Kategorien.SerieID) AND (Typdaten.SubKategorie = "
    "Kategorien.SubCat) AND (Typdaten.MainKategorie = Kategorien.MainCat) ";

// A text line as the INI-style lists write it: a line holding a double quote is enclosed
// in double quotes with its inner ones doubled.
std::string ListLine(const std::string& line) {
  // A line without a double quote passes unchanged, whatever else it holds. Name=a"b becomes
  // "Name=a""b", with the key inside the quotes too.
  if (line.find('"') == std::string::npos) return line;
  std::string quoted = "\"";
  for (char c : line) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// Lines are separated by a single carriage return, with none after the last one. No lines give an
// empty text.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\r" : "") + ListLine(lines[i]);
  return text;
}

// True is written as -1, not 1, so a reader of these lists should test for a value other than 0.
std::string Flag(bool value) { return value ? "-1" : "0"; }

// The XML form of a list. The program writes a container with one element per row;
// the selection library writes its own layout: a container "Results" or "States"
// with the attribute Kind, a Count and the items numbered from 1 (item word and
// number), each with Kind.
struct TListLayout {
  // Chosen once per list by ListLayout; the writers then call List and Item without asking for the
  // mode again.
  bool library = false;
  std::string listName, itemName;

  // The count is used only in the library layout, but the writers pass it in both.
  pugi::xml_node List(pugi::xml_node target, std::size_t count) const {
    return library ? XMLAddList(target, listName, static_cast<int>(count))
                   : XMLAddChild(target, listName);
  }
  // Takes the index from 0 and numbers from 1: index 0 becomes item 1.
  pugi::xml_node Item(pugi::xml_node list, std::size_t index) const {
    return library ? XMLAddListItem(list, itemName, static_cast<int>(index) + 1)
                   : XMLAddChild(list, itemName);
  }
};

// The first pair of names is for the program, the second for library mode. The members are filled
// by position, so their order in TListLayout must stay.
TListLayout ListLayout(const char* list, const char* item, const char* libraryList,
                       const char* libraryItem) {
  if (IsLibraryMode()) return {true, libraryList, libraryItem};
  return {false, list, item};
}

// The array that the pair Name of the JSON object holds; a fresh empty one.
nlohmann::ordered_json* JSONArray(nlohmann::ordered_json& obj, const char* name) {
  // A null value turns into an object on the first access by name. Any other type that is not an
  // object gives nullptr, and the callers then write nothing. An array already stored under the
  // name is replaced, so writing twice does not double the rows. The pointer refers into obj and
  // holds only while no pair is added to or removed from it.
  if (!obj.is_object() && !obj.is_null()) return nullptr;
  obj[name] = nlohmann::ordered_json::array();
  return &obj[name];
}

}  // namespace

// Runs the statement and turns each row into a Row through Read, which sees the query standing on
// that row and must not move it. All rows are copied out and the query closed before returning, so
// callers know the count up front and the query is free again.
template <class Row, class Reader>
std::vector<Row> TZephra::ReadListRows(TQmADOQuery& Query, const std::string& SQL, Reader Read) {
  std::vector<Row> rows;
  Query.SetSQL(SQL);
  Query.Open();
  for (Query.First(); !Query.Eof(); Query.Next()) rows.push_back(Read(Query));
  Query.Close();
  return rows;
}

// The join yields a row per fan type, and DISTINCT folds these into one per series. SortPos is
// selected although no field takes it, because a DISTINCT statement can sort only by selected
// columns. TDQuery is also the query of the direct finds, so this must not run inside one of their
// row loops.
std::vector<TZephra::TSeriesRow> TZephra::ReadSeriesRows() {
  return ReadListRows<TSeriesRow>(
      *TDQuery,
      std::string("SELECT DISTINCT MainCat,SubCat,SerieID,SerieName,SortPos ") + kListJoin +
          SF_WhereStr + " ORDER BY MainCat,SubCat,SortPos",
      [](const TQmADOQuery& q) {
        return TSeriesRow{q.AsString("SerieName"), q.AsInteger("MainCat"), q.AsInteger("SubCat"),
                          q.AsInteger("SerieID")};
      });
}

// There is no DISTINCT here: each joined fan type is a row of its own. The rows are ordered by
// category and series position first, then by the explosion flag column, the archive flag, the
// group and the displayed type name.
std::vector<TZephra::TFanTypeRow> TZephra::ReadFanTypeRows() {
  const std::string sql = "SELECT " + SelectList("Typdaten,Nenndaten,Kategorien") + kListJoin +
                          SF_WhereStr +
                          " ORDER BY MainKategorie, SubKategorie, SortPos, EX_Ventilator DESC, "
                          "archiviert, Spg_Variante, Typanzeige";
  return ReadListRows<TFanTypeRow>(*TDQuery, sql, [](const TQmADOQuery& q) {
    TFanTypeRow r;
    r.FanType = q.AsString("vtyp"), r.TypeName = q.AsString("Typanzeige");
    r.Group = q.AsString("Spg_Variante"), r.Frequency = q.AsString("Frequenz");
    r.Series = q.AsString("SerieName");
    r.ExFan = q.AsBoolean("EX_Ventilator"), r.archived = q.AsBoolean("archiviert");
    r.MotorType = q.AsString("Motortyp"), r.MotorID = q.AsInteger("MotorID");
    r.Phase = q.AsString("Phase");
    r.MainCategory = q.AsInteger("MainKategorie"), r.SubCategory = q.AsInteger("SubKategorie");
    r.SerieID = q.AsInteger("SerieID");
    return r;
  });
}

// Reads the whole state table; the search filter SF_WhereStr is not applied. It uses ADOTemp, so
// it leaves TDQuery alone.
std::vector<TZephra::TErPStateRow> TZephra::ReadErPStateRows() {
  return ReadListRows<TErPStateRow>(
      *ADOTemp, "SELECT * FROM ERP_States ORDER BY ERPState", [](const TQmADOQuery& q) {
        return TErPStateRow{q.AsString("ERPState"), q.AsString("ERP_String")};
      });
}

// The rows are read before anything is added to Target, so a failing query leaves the document as
// it was, and the count is known when the list element is created.
void TZephra::WriteSeries(pugi::xml_node Target) {
  const auto rows = ReadSeriesRows();
  // In library mode the items are called "Result", otherwise "Serie"; the container is "Results"
  // in both.
  const TListLayout layout = ListLayout("Results", "Serie", "Results", "Result");
  pugi::xml_node results = layout.List(Target, rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TSeriesRow& r = rows[i];
    pugi::xml_node serie = layout.Item(results, i);
    XMLAddChildStr(serie, "Series", r.Series);
    XMLAddChildInt(serie, "MainCategory", r.MainCategory);
    XMLAddChildInt(serie, "SubCategory", r.SubCategory);
    XMLAddChildInt(serie, "SerieID", r.SerieID);
  }
}

// Works like the XML form of WriteSeries, with one element per fan type.
void TZephra::WriteFans(pugi::xml_node Target) {
  const auto rows = ReadFanTypeRows();
  const TListLayout layout = ListLayout("Results", "Fan", "Results", "Fan");
  pugi::xml_node results = layout.List(Target, rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TFanTypeRow& r = rows[i];
    pugi::xml_node fan = layout.Item(results, i);
    XMLAddChildStr(fan, "FanType", r.FanType);
    // The displayed type name goes out only in the library layout; the program's XML has no such
    // element.
    if (layout.library) XMLAddChildStr(fan, "TypeName", r.TypeName);
    XMLAddChildStr(fan, "Group", r.Group);
    XMLAddChildStr(fan, "Frequency", r.Frequency);
    XMLAddChildStr(fan, "Series", r.Series);
    XMLAddChildBool(fan, "ExFan", r.ExFan);
    XMLAddChildBool(fan, "archived", r.archived);
    XMLAddChildStr(fan, "MotorType", r.MotorType);
    XMLAddChildInt(fan, "MotorID", r.MotorID);
    XMLAddChildStr(fan, "Phase", r.Phase);
    XMLAddChildInt(fan, "MainCategory", r.MainCategory);
    XMLAddChildInt(fan, "SubCategory", r.SubCategory);
    XMLAddChildInt(fan, "SerieID", r.SerieID);
  }
}

// Container and key element change their names with the layout: "ErPStates" with "StateID" for the
// program, "States" with "State" for the library.
void TZephra::WriteERPStates(pugi::xml_node Target) {
  const auto rows = ReadErPStateRows();
  const TListLayout layout = ListLayout("ErPStates", "State", "States", "State");
  pugi::xml_node states = layout.List(Target, rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    pugi::xml_node state = layout.Item(states, i);
    XMLAddChildStr(state, layout.library ? "State" : "StateID", rows[i].StateID);
    XMLAddChildStr(state, "Name", rows[i].Name);
  }
}

// The JSON form does not depend on library mode and writes no count. An empty result still stores
// an empty "Results" array.
void TZephra::WriteSeries(nlohmann::ordered_json& JSONObj) {
  const auto rows = ReadSeriesRows();
  nlohmann::ordered_json* results = JSONArray(JSONObj, "Results");
  // Reached with nullptr when JSONObj holds something other than an object or null; it is then
  // left untouched.
  if (!results) return;
  for (const TSeriesRow& r : rows) {
    nlohmann::ordered_json item = nlohmann::ordered_json::object();
    JSONAddPairStr(&item, "Series", r.Series);
    JSONAddPairInt(&item, "MainCategory", r.MainCategory);
    JSONAddPairInt(&item, "SubCategory", r.SubCategory);
    JSONAddPairInt(&item, "SerieID", r.SerieID);
    // Only the array itself grows here, not the object around it, so the pointer from JSONArray
    // stays valid through the loop.
    results->push_back(std::move(item));
  }
}

// Carries the same fields as the program's XML, so TypeName is left out here too. It replaces the
// same "Results" pair that WriteSeries writes, so one object can hold only one of the two lists.
void TZephra::WriteFans(nlohmann::ordered_json& JSONObj) {
  const auto rows = ReadFanTypeRows();
  nlohmann::ordered_json* results = JSONArray(JSONObj, "Results");
  if (!results) return;
  for (const TFanTypeRow& r : rows) {
    nlohmann::ordered_json item = nlohmann::ordered_json::object();
    JSONAddPairStr(&item, "FanType", r.FanType);
    JSONAddPairStr(&item, "Group", r.Group);
    JSONAddPairStr(&item, "Frequency", r.Frequency);
    JSONAddPairStr(&item, "Series", r.Series);
    JSONAddPairBool(&item, "ExFan", r.ExFan);
    JSONAddPairBool(&item, "archived", r.archived);
    JSONAddPairStr(&item, "MotorType", r.MotorType);
    JSONAddPairInt(&item, "MotorID", r.MotorID);
    JSONAddPairStr(&item, "Phase", r.Phase);
    JSONAddPairInt(&item, "MainCategory", r.MainCategory);
    JSONAddPairInt(&item, "SubCategory", r.SubCategory);
    JSONAddPairInt(&item, "SerieID", r.SerieID);
    results->push_back(std::move(item));
  }
}

// Uses its own pair "ErPStates", so it can stand beside a "Results" list in the same object.
void TZephra::WriteERPStates(nlohmann::ordered_json& JSONObj) {
  const auto rows = ReadErPStateRows();
  nlohmann::ordered_json* states = JSONArray(JSONObj, "ErPStates");
  if (!states) return;
  for (const TErPStateRow& r : rows) {
    nlohmann::ordered_json item = nlohmann::ordered_json::object();
    JSONAddPairStr(&item, "StateID", r.StateID);
    JSONAddPairStr(&item, "Name", r.Name);
    states->push_back(std::move(item));
  }
}

// All series share one section and are told apart by a number from 1 at the end of each key:
// Series1, MainCategory1, then Series2. Without rows the text is "[Results]", a carriage return
// and "Count=0".
std::string TZephra::SeriesList() {
  const auto rows = ReadSeriesRows();
  std::vector<std::string> lines{"[Results]", "Count=" + std::to_string(rows.size())};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    lines.push_back("Series" + n + "=" + rows[i].Series);
    lines.push_back("MainCategory" + n + "=" + std::to_string(rows[i].MainCategory));
    lines.push_back("SubCategory" + n + "=" + std::to_string(rows[i].SubCategory));
    lines.push_back("SerieID" + n + "=" + std::to_string(rows[i].SerieID));
  }
  return JoinLines(lines);
}

// Here each fan has its own section, [Fan1], [Fan2] and so on, so the keys carry no number.
// TypeName is written in either mode, unlike in the XML form.
std::string TZephra::FansList() {
  const auto rows = ReadFanTypeRows();
  std::vector<std::string> lines{"[Results]", "Count=" + std::to_string(rows.size())};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TFanTypeRow& r = rows[i];
    lines.insert(
        lines.end(),
        {"[Fan" + std::to_string(i + 1) + "]", "FanType=" + r.FanType, "TypeName=" + r.TypeName,
         "Group=" + r.Group, "Frequency=" + r.Frequency, "Series=" + r.Series,
         "ExFan=" + Flag(r.ExFan), "archived=" + Flag(r.archived), "MotorType=" + r.MotorType,
         "MotorID=" + std::to_string(r.MotorID), "Phase=" + r.Phase,
         "MainCategory=" + std::to_string(r.MainCategory),
         "SubCategory=" + std::to_string(r.SubCategory), "SerieID=" + std::to_string(r.SerieID)});
  }
  return JoinLines(lines);
}

// Plain key and name pairs without a section or count, so an empty table gives an empty text.
std::string TZephra::ErPList() {
  std::vector<std::string> lines;
  for (const TErPStateRow& r : ReadErPStateRows()) lines.push_back(r.StateID + "=" + r.Name);
  return JoinLines(lines);
}

}  // namespace zephra
