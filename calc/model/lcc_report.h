#pragma once

// The data of the life-cycle-cost report without the report layer: the values of the
// template's variables, the six datasets with their cursors (groups, fans of the
// current group, points of the current fan, comparisons, their current and new
// groups), the row shading of the group tables, what prints with which options, and
// the cumulated-cost series of the current comparison's chart.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "base/globals.h"
#include "calc/model/lcc.h"

namespace zephra {

// Empty, a text or a number (the template formats numbers).
using TLCCValue = std::variant<std::monostate, std::string, double>;

enum TLCCDataset { dsGroups, dsFans, dsOPs, dsRoIs, dsRoICG, dsRoING };
// "frxUDSGroups", "frxUDSFans", "frxUDSOPs", "frxUDSRoIs", "frxUDSRoICG", "frxUDSRoING".
const char* LCCDatasetName(TLCCDataset dataset);
inline constexpr TLCCDataset kLCCDatasets[] = {dsGroups, dsFans, dsOPs, dsRoIs, dsRoICG, dsRoING};

// What prints with the options.
struct TLCCPrintPlan {
  bool PageDiagram = false;         // the payback pages ("Return of Invest", with a comparison)
  bool ChildContactData = false;    // the client block
  bool ChildYourContact = false;    // the own contact alone
  bool OwnContactInClient = false;  // the own contact inside the client block
};
TLCCPrintPlan LCCPrintPlan(const TExportOptions& options, bool hasComparison,
                           bool hasContactPerson);

// "CO2" (any case) in a text becomes "CO<sub>2</sub>".
std::string CO2Markup(const std::string& text);

class TLCCReportData {
 public:
  explicit TLCCReportData(TLCC& model);

  // A template variable (name without case); empty for names it does not know.
  TLCCValue Value(const std::string& name) const;

  void First(TLCCDataset dataset);
  void Next(TLCCDataset dataset);
  bool Eof(TLCCDataset dataset) const;
  // A field of the dataset's current row; empty without one.
  TLCCValue Field(TLCCDataset dataset, const std::string& field) const;

  // Row shading of "MemoCG..." and "MemoNG..." objects (any case) as 0xRRGGBB.
  std::optional<unsigned> Shade(const std::string& objectName) const;

  // The current comparison (null past the last or without one) and its chart series.
  const TRoI* CurrentRoI() const;
  std::vector<std::pair<double, double>> CurSeries() const;
  std::vector<std::pair<double, double>> NewSeries() const;

  const TLCC_Group* PrintGroup() const { return fPrintGroup; }
  const TLCC_Fan* PrintFan() const { return fPrintFan; }

 private:
  TLCCValue GroupField(const std::string& f) const;
  TLCCValue FanField(const std::string& f) const;
  TLCCValue PointField(const std::string& f) const;
  TLCCValue RoIField(const std::string& f) const;
  TLCCValue RoIGroupField(const std::vector<int>& ids, int index, const std::string& f) const;
  const std::vector<int>* RoIList(bool current) const;
  void SetPoint(int index);  // -1: the main point

  TLCC& fModel;
  int fIndexGroups = 0, fIndexFans = 0, fIndexOPs = 0, fIndexRoIs = 0;
  int fIndexCG = 0, fIndexNG = 0;
  const TLCC_Group* fPrintGroup = nullptr;
  const TLCC_Fan* fPrintFan = nullptr;
  std::optional<TLCC_OP> fPrintOP;  // the rounded display copy
  const TLCC_OP* fPrintOPSource = nullptr;
};

}  // namespace zephra
