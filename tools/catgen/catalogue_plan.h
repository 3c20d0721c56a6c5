#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/catgen/fan_physics.h"
#include "tools/catgen/iec_motors.h"

namespace zephra::catgen {

// How a fan type is driven; decides its curves and variants.
enum class DriveKind {
  AC,        // external-rotor AC motor, voltage-controlled curves
  EC,        // EC motor, speed curves
  IEC,       // standard IEC motor on the shaft, dimensionless data
  IECBelt,   // standard IEC motor over a V-belt drive, dimensionless data
  Analytic,  // the analytic EC family (analytic_family.h)
};

// One series of the catalogue tree (main.sub.series) and how its types are made.
struct SeriesDef {
  int main, sub, serie;
  std::string code;  // prefix of the type names
  std::string name;  // SerieName
  std::string textDe, textEn;
  FanFamily family;
  DriveKind drive;
  int phase;  // 1 or 3 (AC/EC)
  int erpType;
  int nccType;
  std::vector<int> sizes;  // impeller diameters mm
  bool ex = false;
  std::string allowedIec;  // ";"-list of motor series for IEC series
  double etaOffset = 0;    // change of the family's peak efficiency
  // Added to the first catalogue: its types (and their articles and accessories) come
  // after everything of the first series, whose numbers so stay as they were.
  bool added = false;
};

// One Typdaten row with everything needed to write its data.
struct FanType {
  std::string vtyp, freq;  // freq "50Hz", "60Hz" or "50/60Hz"
  int motorId = 0;
  const SeriesDef* series = nullptr;
  int sizeMm = 0;
  double diameterM = 0;
  int poles = 4;          // AC/IEC pole count
  double nominalRpm = 0;  // speed of the nominal (top) curve
  double maxRpm = 0;      // permitted maximum speed (IEC: impeller limit)
  Characteristic ch;
  double driveEta = 1;      // motor (and electronics) efficiency of AC/EC types
  double ratedPowerKw = 0;  // motor rating (AC/EC)
  double voltage = 230;     // supply voltage
  int sortPos = 0;
  bool archived = false, amca = false, hasNominalData = true, sevenBandSpectrum = false;
  int erpStatusOverride = -1;  // -1: from the data
  double ecMaxControl = 10;
  std::string connectVtyp, connectFreq;
  int connectMotorId = -1;
  std::string notification, notificationPdf;
  bool notificationSilent = false;
  std::string zusatzDL, zusatzDL2;
  bool withDefinedAreas = false;
  bool minTempEmpty = false;
  int gridCols = 0, gridRows = 0;  // max fans across / up (fan grids and fan-count walks)

  // Catalogue keys.
  bool ExFan() const { return series->ex || motorId == kExMotorSeries; }
  std::string NomKey() const;
  std::string LineKey() const;
  std::string NoiseKey() const;
  std::string AreaKey() const;
  // The motor type of the catalogue: "AC", "EC" or "IEC" (belt drives too).
  const char* MotorType() const;
  int FreqHz() const { return freq == "60Hz" ? 60 : 50; }
};

struct CatalogueOptions {
  int types = 60;  // fan type rows (at least one type per series)
  std::uint64_t seed = 1;
};

struct CataloguePlan {
  std::vector<SeriesDef> series;
  std::vector<FanType> types;
  std::vector<std::pair<std::string, std::string>> archivedTypes;  // old -> new
};

CataloguePlan BuildPlan(const CatalogueOptions& options);

// A deterministic random source (the same numbers on every platform).
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  std::uint64_t Next();
  double Uniform(double lo, double hi);
  int Int(int lo, int hi);  // inclusive

 private:
  std::uint64_t state_;
};

}  // namespace zephra::catgen
