/*
 * Reads the belt-drive catalogue from the database into memory and starts the design on it. The
 * fan row is read first, because its shaft diameter decides which pulleys are fetched; without a
 * fan row nothing else is read. The remaining tables are loaded whole, one after another through
 * the same query object, so each read has to finish before the next statement is set. The design
 * itself then works without the database.
 */
#include "calc/model/belt_drive_loader.h"

#include <chrono>

#include "base/db/reconnecting_query.h"
#include "calc/model/belt_drive.h"

namespace zephra {

namespace {

// Opens the statement (parameters set by prepare) and reads every row.
template <class Row, class Prepare, class Read>
std::vector<Row> ReadTable(TQmADOQuery& query, const std::string& sql, Prepare prepare, Read read) {
  // The query is shared by all reads and may still be open, for instance after an earlier read
  // ended in an exception, so it is closed before its statement changes. Parameters are set
  // between SetSQL and Open because they belong to the new statement and must be known when it
  // runs.
  query.Close();
  query.SetSQL(sql);
  prepare(query);
  query.Open();
  std::vector<Row> rows;
  for (query.First(); !query.Eof(); query.Next()) rows.push_back(read(query));
  query.Close();
  return rows;
}

template <class Row, class Read>
std::vector<Row> ReadTable(TQmADOQuery& query, const std::string& sql, Read read) {
  return ReadTable<Row>(
      query, sql, [](TQmADOQuery&) {}, read);
}

// The values go to the row's members by position, so their order here must follow the member order
// of the row type; swapping two of the same type would still compile.
TRTFanRow ReadFan(const TQmADOQuery& q) {
  return {q.AsString("Ventilatortyp"), q.AsString("Bauform"), q.AsString("MotorBG"),
          q.AsInteger("Achsabstand"), q.AsInteger("DVentiWelle")};
}

TRTBearingRow ReadBearing(const TQmADOQuery& q) {
  return {q.AsString("vTyp"),         q.AsDouble("GLaufrad"),     q.AsDouble("GVentiWelle"),
          q.AsDouble("Lagerabstand"), q.AsInteger("dynTragzahl"), q.AsDouble("Scheibenabstand"),
          q.AsDouble("Alpha")};
}

TRTPulleyRow ReadPulley(const TQmADOQuery& q) {
  return {q.AsInteger("Welle"),           q.AsString("Riementyp"), q.AsInteger("Anzahl"),
          q.AsInteger("Wirkdurchmesser"), q.AsString("Buchse"),    q.AsString("Artikelnummer"),
          q.AsDouble("Gewicht")};
}

void ReadDeflectionTable(TQmADOQuery& query, TBeltDriveTables& tables) {
  query.Close();
  query.SetSQL("SELECT * FROM RT_Eindruecktiefe");
  query.Open();
  std::vector<int> columns;
  // The column names are known only once the query is open. Every field except E becomes a value
  // column, and its name and its values share one position: with E as field 0, field 1 supplies
  // DeflectionColumns[0] and Values[0] of each row.
  for (int i = 0; i < query.FieldCount(); ++i) {
    const std::string& name = query.Field(i).FieldName;
    if (query.FindField("E") == i) continue;
    tables.DeflectionColumns.push_back(name);
    columns.push_back(i);
  }
  for (query.First(); !query.Eof(); query.Next()) {
    TRTDeflectionRow row{query.AsDouble("E"), {}};
    for (int column : columns) row.Values.push_back(query.AsDouble(column));
    tables.Eindruecktiefe.push_back(std::move(row));
  }
  query.Close();
}

// These statements have no ORDER BY, so the rows arrive in whatever order the database returns
// them.
void ReadDriveTables(TQmADOQuery& query, TBeltDriveTables& tables) {
  tables.Buchse = ReadTable<TRTBushRow>(query, "SELECT * FROM RT_Buchse", [](const auto& q) {
    return TRTBushRow{q.AsString("Bezeichnung"), q.AsString("Artikelnummer")};
  });
  tables.Riemen = ReadTable<TRTBeltRow>(query, "SELECT * FROM RT_Riemen", [](const auto& q) {
    return TRTBeltRow{q.AsString("Riementyp"), q.AsInteger("Riemenlänge"),
                      q.AsString("Artikelnummer")};
  });
  tables.Nennleistung =
      ReadTable<TRTNominalPowerRow>(query, "SELECT * FROM RT_Nennleistung", [](const auto& q) {
        return TRTNominalPowerRow{q.AsString("Riementyp"), q.AsInteger("dwk"), q.AsInteger("nk"),
                                  q.AsDouble("PN")};
      });
  tables.Zuschlag =
      ReadTable<TRTSurchargeRow>(query, "SELECT * FROM RT_Zuschlag", [](const auto& q) {
        return TRTSurchargeRow{q.AsString("Riementyp"),   q.AsInteger("Drehzahl"),
                               q.AsDouble("Zuschlag105"), q.AsDouble("Zuschlag126"),
                               q.AsDouble("Zuschlag157"), q.AsDouble("ZuschlagMAX")};
      });
  tables.Winkelfaktor =
      ReadTable<TRTArcFactorRow>(query, "SELECT * FROM RT_Winkelfaktor", [](const auto& q) {
        return TRTArcFactorRow{q.AsDouble("Wnk"), q.AsDouble("C1")};
      });
  tables.Laengenfaktor = ReadTable<
      TRTLengthFactorRow>(query, "SELECT * FROM RT_Laengenfaktor", [](const auto& q) {
    return TRTLengthFactorRow{q.AsString("Riementyp"), q.AsInteger("Wirklaenge"), q.AsDouble("c3")};
  });
  ReadDeflectionTable(query, tables);
}

}  // namespace

// The three texts are bound as parameters, so quotes in them cannot break the statement. NOCASE
// ignores the case of ASCII letters only; an umlaut must match exactly.
TBeltDriveTables LoadBeltDriveTables(TQmADOQuery& query, const std::string& fanType,
                                     const std::string& design, const std::string& motorSize,
                                     int motorShaft) {
  TBeltDriveTables tables;
  tables.VentilatorDaten = ReadTable<TRTFanRow>(
      query,
      "SELECT * FROM RT_VentilatorDaten WHERE Ventilatortyp=:typ COLLATE NOCASE"
      " AND Bauform=:bauform COLLATE NOCASE AND MotorBG=:bg COLLATE NOCASE",
      [&](TQmADOQuery& q) {
        q.SetParam("typ", fanType);
        q.SetParam("bauform", design);
        q.SetParam("bg", motorSize);
      },
      ReadFan);
  // This return also protects the front() call below, which needs at least one fan row.
  if (tables.VentilatorDaten.empty()) return tables;
  tables.Lagerberechnung = ReadTable<TRTBearingRow>(
      query, "SELECT * FROM RT_Lagerberechnung WHERE vTyp=:typ COLLATE NOCASE",
      [&](TQmADOQuery& q) { q.SetParam("typ", fanType); }, ReadBearing);
  // One read covers both sides of the drive: with a motor shaft of 28 and a fan shaft of 40,
  // pulleys for either diameter are loaded, and the design later selects by shaft.
  tables.Scheiben = ReadTable<TRTPulleyRow>(
      query, "SELECT * FROM RT_Scheiben WHERE Welle=:motor OR Welle=:fan",
      [&](TQmADOQuery& q) {
        q.SetParam("motor", motorShaft);
        q.SetParam("fan", tables.VentilatorDaten.front().DVentiWelle);
      },
      ReadPulley);
  ReadDriveTables(query, tables);
  return tables;
}

// The clock starts before the tables are read, so LoadTime includes the database work. Old
// solutions are cleared first, so a failed check or a database error leaves an empty list.
// Checking the inputs here avoids reading the catalogue for a design that cannot run; RunDesign
// repeats both steps because the other overload enters there directly. The loaded tables are gone
// after the call, so solutions must hold copies of catalogue values.
bool TBeltDrive::Calculate() {
  const auto start = std::chrono::steady_clock::now();
  ClearData(false);
  if (myQuery == nullptr || !InputsValid()) return false;
  return RunDesign(LoadBeltDriveTables(*myQuery, FanType, Design, MotorSize, MotShaft), start);
}

}  // namespace zephra
