#pragma once

// The rows of the ten belt-drive tables of the catalogue (RT_*) that one design run
// needs. The design works on this record only; the catalogue loader fills it, tests
// build it by hand. Fields carry the column names (Riemenlänge spelled Riemenlaenge).

#include <string>
#include <vector>

namespace zephra {

struct TRTFanRow {  // RT_VentilatorDaten
  std::string Ventilatortyp;
  std::string Bauform;
  std::string MotorBG;
  int Achsabstand = 0;  // nominal axis distance, mm
  int DVentiWelle = 0;  // fan shaft diameter, mm
};

struct TRTBearingRow {  // RT_Lagerberechnung
  std::string vTyp;
  double GLaufrad = 0;         // impeller weight, kg
  double GVentiWelle = 0;      // fan shaft weight, kg
  double Lagerabstand = 0;     // bearing distance
  int dynTragzahl = 0;         // dynamic load rating, N
  double Scheibenabstand = 0;  // distance of the fan pulley from the bearing
  double Alpha = 0;            // direction of the belt pull, degrees
};

struct TRTPulleyRow {  // RT_Scheiben
  int Welle = 0;       // shaft diameter, mm
  std::string Riementyp;
  int Anzahl = 0;           // grooves
  int Wirkdurchmesser = 0;  // effective diameter, mm
  std::string Buchse;       // taper bush designation
  std::string Artikelnummer;
  double Gewicht = 0;  // kg
};

struct TRTBushRow {  // RT_Buchse
  std::string Bezeichnung;
  std::string Artikelnummer;
};

struct TRTBeltRow {  // RT_Riemen
  std::string Riementyp;
  int Riemenlaenge = 0;  // mm
  std::string Artikelnummer;
};

struct TRTNominalPowerRow {  // RT_Nennleistung
  std::string Riementyp;
  int dwk = 0;    // small pulley diameter, mm
  int nk = 0;     // small pulley speed, rpm
  double PN = 0;  // nominal power per belt, kW
};

struct TRTSurchargeRow {  // RT_Zuschlag: power surcharge per belt by ratio class, kW
  std::string Riementyp;
  int Drehzahl = 0;
  double Zuschlag105 = 0;
  double Zuschlag126 = 0;
  double Zuschlag157 = 0;
  double ZuschlagMAX = 0;
};

struct TRTArcFactorRow {  // RT_Winkelfaktor
  double Wnk = 0;         // (D - d) / a
  double C1 = 0;
};

struct TRTLengthFactorRow {  // RT_Laengenfaktor
  std::string Riementyp;
  int Wirklaenge = 0;
  double c3 = 0;
};

// RT_Eindruecktiefe: belt tension E and, per belt type column, the deflection per
// 100 mm span. Values holds the columns named in TBeltDriveTables::DeflectionColumns.
struct TRTDeflectionRow {
  double E = 0;
  std::vector<double> Values;
};

struct TBeltDriveTables {
  std::vector<TRTFanRow> VentilatorDaten;
  std::vector<TRTBearingRow> Lagerberechnung;
  std::vector<TRTPulleyRow> Scheiben;
  std::vector<TRTBushRow> Buchse;
  std::vector<TRTBeltRow> Riemen;
  std::vector<TRTNominalPowerRow> Nennleistung;
  std::vector<TRTSurchargeRow> Zuschlag;
  std::vector<TRTArcFactorRow> Winkelfaktor;
  std::vector<TRTLengthFactorRow> Laengenfaktor;
  std::vector<std::string> DeflectionColumns;  // belt-type columns of RT_Eindruecktiefe
  std::vector<TRTDeflectionRow> Eindruecktiefe;
};

}  // namespace zephra
