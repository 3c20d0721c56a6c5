/*
 * Answers the design's table questions in memory: which fan and bearing row apply, which pulleys
 * and belts qualify, and what power, factor or deflection a set of values yields. The selections
 * filter and join by nested loops over the rows of TBeltDriveTables, copy the hits and sort them
 * stably. The value lookups collect matching rows as key and value points, sort them with
 * SortByKey and pass them to InterpolateWithin, which needs ascending keys. Each lookup then
 * decides for itself what a value outside its points means: no result, a factor of 0 or the
 * nearest end row.
 */
#include "calc/model/belt_drive_lookup.h"

#include <algorithm>

#include "base/text/text_routines.h"

namespace zephra {

namespace {

// The sort is stable so that among rows with the same key the first one in the table still answers
// an exact hit in InterpolateWithin.
void SortByKey(std::vector<TLookupPoint>& points) {
  std::stable_sort(points.begin(), points.end(),
                   [](const TLookupPoint& a, const TLookupPoint& b) { return a.x < b.x; });
}

// Text order with the case of A to Z ignored, as the catalogue sorts its keys.
bool LessTextAZ(const std::string& a, const std::string& b) {
  // The bytes are compared as unsigned, so characters above 127 sort after the ASCII letters even
  // where plain char is signed.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    return static_cast<unsigned char>(upper(x)) < static_cast<unsigned char>(upper(y));
  });
}

// Both rows have an Artikelnummer: the bush's goes to SocketArtNo, the pulley's to ArtNo. Swapping
// them would order the wrong parts without an error.
TDisc JoinedDisc(const TRTPulleyRow& pulley, const TRTBushRow& bush) {
  TDisc disc;
  disc.BeltType = pulley.Riementyp;
  disc.EffDiameter = pulley.Wirkdurchmesser;
  disc.BeltCount = pulley.Anzahl;
  disc.Socket = pulley.Buchse;
  disc.SocketArtNo = bush.Artikelnummer;
  disc.ArtNo = pulley.Artikelnummer;
  disc.Weight = pulley.Gewicht;
  return disc;
}

// SurchargeColumn alone holds the ratio limits; this only maps its column name to the field. A
// ratio of 1.3 gives "Zuschlag157" and so row.Zuschlag157. The last return serves "Zuschlag105",
// so a new column name needs its own line above it.
double SurchargeValue(const TRTSurchargeRow& row, double ratio) {
  const std::string column = SurchargeColumn(ratio);
  if (column == "ZuschlagMAX") return row.ZuschlagMAX;
  if (column == "Zuschlag157") return row.Zuschlag157;
  if (column == "Zuschlag126") return row.Zuschlag126;
  return row.Zuschlag105;
}

}  // namespace

// Works as an inner join that stops at the first hit. A matching fan row without a bearing row
// does not end the search; the next fan row is tried. The result holds copies, so it does not
// depend on the tables staying alive.
std::optional<TFanDriveData> FindFanDriveData(const TBeltDriveTables& tables,
                                              const std::string& fanType, const std::string& design,
                                              const std::string& motorSize) {
  for (const TRTFanRow& fan : tables.VentilatorDaten) {
    if (!SameTextAZ(fan.Ventilatortyp, fanType) || !SameTextAZ(fan.Bauform, design) ||
        !SameTextAZ(fan.MotorBG, motorSize)) {
      continue;
    }
    for (const TRTBearingRow& bearing : tables.Lagerberechnung) {
      if (SameTextAZ(bearing.vTyp, fan.Ventilatortyp)) return TFanDriveData{fan, bearing};
    }
  }
  return std::nullopt;
}

// Both groove limits are inclusive. A pulley whose bush designation has no row in Buchse is left
// out, and one with two matching bush rows appears twice, as in an SQL inner join.
std::vector<TDisc> SelectPulleys(const TBeltDriveTables& tables, int shaft, int minCount,
                                 int maxCount, const std::string& beltType) {
  std::vector<TDisc> discs;
  for (const TRTPulleyRow& pulley : tables.Scheiben) {
    if (pulley.Welle != shaft || pulley.Anzahl < minCount || pulley.Anzahl > maxCount) continue;
    if (!beltType.empty() && !SameTextAZ(pulley.Riementyp, beltType)) continue;
    for (const TRTBushRow& bush : tables.Buchse) {
      if (SameTextAZ(bush.Bezeichnung, pulley.Buchse)) discs.push_back(JoinedDisc(pulley, bush));
    }
  }
  std::stable_sort(discs.begin(), discs.end(), [](const TDisc& a, const TDisc& b) {
    // Types that differ only in case must count as equal here, or the groove count and diameter
    // would not decide the order among them.
    if (!SameTextAZ(a.BeltType, b.BeltType)) return LessTextAZ(a.BeltType, b.BeltType);
    if (a.BeltCount != b.BeltCount) return a.BeltCount < b.BeltCount;
    return a.EffDiameter < b.EffDiameter;
  });
  return discs;
}

// Needs pulleys in ascending diameter, because the scan stops at the first one that reaches the
// ideal. SelectPulleys sorts by diameter last, so its list fits only where belt type and groove
// count are the same throughout. For an ideal of 130 between 125 and 140 the distances are 5 and
// 10, and 125 is taken.
std::optional<TDisc> NearestPulley(const std::vector<TDisc>& pulleys, double idealDiameter) {
  const TDisc* lower = nullptr;
  const TDisc* upper = nullptr;
  for (const TDisc& disc : pulleys) {
    if (disc.EffDiameter >= idealDiameter) {
      upper = &disc;
      break;
    }
    lower = &disc;
  }
  // With nothing on one side the end pulley is taken however far away it is; only an empty list
  // gives no result.
  if (lower == nullptr && upper == nullptr) return std::nullopt;
  if (upper == nullptr) return *lower;
  if (lower == nullptr) return *upper;
  if (idealDiameter - lower->EffDiameter <= upper->EffDiameter - idealDiameter) return *lower;
  return *upper;
}

std::vector<TRTBeltRow> SelectBelts(const TBeltDriveTables& tables, const std::string& beltType) {
  std::vector<TRTBeltRow> belts;
  for (const TRTBeltRow& belt : tables.Riemen) {
    if (SameTextAZ(belt.Riementyp, beltType)) belts.push_back(belt);
  }
  std::stable_sort(belts.begin(), belts.end(), [](const TRTBeltRow& a, const TRTBeltRow& b) {
    return a.Riemenlaenge < b.Riemenlaenge;
  });
  return belts;
}

// Below the first tabulated speed the power runs down to 0 at standstill; above
// the last one the tables give no power and the candidate has no solution.
std::optional<double> NominalPower(const TBeltDriveTables& tables, const std::string& beltType,
                                   int smallDiameter, int smallSpeed, double ratio) {
  // The point at 0 supplies the lower neighbour for speeds below the first row. With 2.0 kW and a
  // surcharge of 0.2 kW first tabulated at 950 rpm, 475 rpm gives 1.0 + 0.1 = 1.1 kW.
  std::vector<TLookupPoint> power{{0, 0}};
  std::vector<TLookupPoint> surcharge{{0, 0}};
  for (const TRTNominalPowerRow& row : tables.Nennleistung) {
    if (row.dwk != smallDiameter || !SameTextAZ(row.Riementyp, beltType)) continue;
    for (const TRTSurchargeRow& extra : tables.Zuschlag) {
      // A power row counts only if the surcharge table has the same type and speed. Both point
      // lists therefore hold the same speeds and cover the same range.
      if (extra.Drehzahl != row.nk || !SameTextAZ(extra.Riementyp, row.Riementyp)) continue;
      power.push_back({static_cast<double>(row.nk), row.PN});
      surcharge.push_back({static_cast<double>(row.nk), SurchargeValue(extra, ratio)});
    }
  }
  SortByKey(power);
  SortByKey(surcharge);
  const auto pn = InterpolateWithin(power, smallSpeed);
  const auto extra = InterpolateWithin(surcharge, smallSpeed);
  if (!pn || !extra) return std::nullopt;
  return *pn + *extra;
}

// No table: 1. Outside the table: 0, the arc is not covered and the candidate fails.
double ArcFactor(const TBeltDriveTables& tables, double x) {
  if (tables.Winkelfaktor.empty()) return 1.0;
  std::vector<TLookupPoint> points;
  // No point at 0 is added here, unlike in NominalPower, so a value below the smallest Wnk also
  // ends as 0.
  for (const TRTArcFactorRow& row : tables.Winkelfaktor) points.push_back({row.Wnk, row.C1});
  SortByKey(points);
  return InterpolateWithin(points, x).value_or(0.0);
}

// Outside the table (or no row for the type): 0, the candidate fails.
double LengthFactor(const TBeltDriveTables& tables, const std::string& beltType, int length) {
  std::vector<TLookupPoint> points;
  for (const TRTLengthFactorRow& row : tables.Laengenfaktor) {
    if (SameTextAZ(row.Riementyp, beltType)) points.push_back({double(row.Wirklaenge), row.c3});
  }
  SortByKey(points);
  return InterpolateWithin(points, length).value_or(0.0);
}

// Outside the table the nearest end row applies; no column for the type: 0.
double DeflectionPer100(const TBeltDriveTables& tables, const std::string& beltType,
                        double tension) {
  const auto& columns = tables.DeflectionColumns;
  const auto column = std::find_if(columns.begin(), columns.end(),
                                   [&](const std::string& c) { return SameTextAZ(c, beltType); });
  // The column position found here indexes Values in each row, so DeflectionColumns and Values
  // must keep the same order.
  if (column == columns.end()) return 0.0;
  const size_t index = static_cast<size_t>(column - columns.begin());
  std::vector<TLookupPoint> points;
  for (const TRTDeflectionRow& row : tables.Eindruecktiefe) {
    // A row with fewer values than there are columns counts as 0 deflection instead of being read
    // past its end.
    points.push_back({row.E, index < row.Values.size() ? row.Values[index] : 0.0});
  }
  if (points.empty()) return 0.0;
  SortByKey(points);
  // The ends are handled before interpolating, because InterpolateWithin gives nothing outside the
  // points.
  if (tension <= points.front().x) return points.front().y;
  if (tension > points.back().x) return points.back().y;
  return InterpolateWithin(points, tension).value_or(0.0);
}

}  // namespace zephra
