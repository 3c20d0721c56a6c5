#pragma once

#include <string>

namespace zephra {

// Commissioning ("AIBN") and installation cost data of one product.
struct TAIBNData {
  std::string ID;                             // product ID the record belongs to
  double kmCosts = 0;                         // travel cost per kilometre
  double minCosts = 0;                        // travel cost per minute of driving time
  double CostsUnder8 = 0;                     // cost per 8-hour day for a job of less than two days
  double CostsOver8 = 0;                      // cost per 8-hour day for a job of two days or more
  int kmZone1 = 0, kmZone2 = 0, kmZone3 = 0;  // distance thresholds of the travel zones
  double Zone1 = 0, Zone2 = 0, Zone3 = 0;     // surcharge beyond each threshold
  std::string Name_Typ1, Name_Typ2;
  int Time_IBN1 = 0, Time_IBN2 = 0;  // commissioning minutes per unit of each kind
  int Time_INS1 = 0, Time_INS2 = 0;  // instruction minutes per unit of each kind
  std::string Link1, Link2;
  std::string Name_Link1, Name_Link2;
  std::string EditBy;

  void Clear() { *this = TAIBNData{}; }
  void Assign(const TAIBNData& source) { *this = source; }
  void Assign(const TAIBNData* source) {
    if (source) *this = *source;
  }
};
using pAIBNData = TAIBNData*;

inline void CopyAIBNData(const TAIBNData& Source, TAIBNData& Dest) { Dest = Source; }
inline void ClearAIBNData(TAIBNData& Data) { Data.Clear(); }

}  // namespace zephra
