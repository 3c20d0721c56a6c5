#pragma once

// Results of the direct find by article number or name: fan variants, accessories and
// wiring diagrams (TZephra::FindFansByName and the other find operations).

#include <string>

#include "engine/add_files.h"
#include "engine/owned_list.h"

namespace zephra {

class TDFResult {
 public:
  // Catalogue position and motor id of a fan type (0 for accessories).
  int MainCat = 0, SubCat = 0, SerieID = 0, MotorID = 0;
  std::string vTyp;
  std::string Frequency;
  std::string AccType;  // accessory type; for wiring diagrams the motor designation
  std::string LangID;   // language key of the name
  std::string Bezeichnung;
  std::string ArtNr;
  std::string FanSeries;
  std::string Spg_Variante;
  std::string MotorType;
  std::string Phase;
  std::string MotNennleistung;  // rated motor power (text)
  std::string MotBaugroesse;    // motor frame size (text)
  std::string MotPolzahl;       // motor poles (text)
  std::string CatPic;
  std::string ShortDes;  // short description (text key)
  std::string ProduktInfo;
  std::string AText;                        // tender text key
  double Preis = 0;                         // price in the current currency
  double Breite = 0, Hoehe = 0, Tiefe = 0;  // mm; values below 1 are 0
  double Gewicht = 0;
  TAddFileList AddFiles;
  bool Archiviert = false;
  bool ExFan = false;
  bool CanDiscount = false;
  std::string ShortCut;
  std::string AddBlocks;
  double maxDiscount = 0;  // highest discount in percent

  // Copies every field, the additional files included.
  void Assign(const TDFResult& Source);
};

class TDFResults : public TOwnedList<TDFResult> {};

}  // namespace zephra
