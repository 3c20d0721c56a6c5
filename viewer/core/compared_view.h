#pragma once

// What the comparison tab reads of a fan view besides IFanView: the fan, the selected
// variant, the pressure chart's series by tag and the rounded main operating point.
// The fan-view window implements IComparedView; the comparison (program core) and its
// tests read it through this header only. No widgets.

#include <string>
#include <vector>

#include "engine/octaves.h"
#include "engine/zephra_types.h"
#include "viewer/core/fan_view_request.h"

namespace zephra {

// One series of a view's pressure chart: its tag (2 characteristic curve, 10 the
// characteristic curve of a fixed motor, 5 operating curve) and its points.
struct TCompareSeries {
  int Tag = 0;
  std::vector<TdblPoint> Points;
};

// The main operating point of a view after the engine's display rounding; a value the
// view shows none of is 0 (the current of a view with a motor of the motor list).
struct TCompareOP {
  double Vol = 0, dp = 0, P = 0, N = 0, I = 0, eta_stat = 0, FEI = 0, Lw = 0;
  TOctaves OctavesIN, OctavesOUT, OctavesCAS;
};

// What the comparison reads of a fan view besides IFanView.
struct TCompareSource {
  bool DataLoaded = false;
  bool BeltDrive = false;
  int MotorID = 0;
  std::string ArtNr, Bezeichnung, LangID;  // the selected variant
  // The selected variant's own motor as the view's variant list shows it (size-poles,
  // rated power) with its part number; empty for a catalogue motor.
  std::string OwnMotor;
  std::string vTyp, Voltage;  // the catalogue fan type
  TPlenivoType GridType = plvNone;
  std::vector<TCompareSeries> Pressure;  // the pressure chart's series in order
  bool Found63Hz = true;
  std::string MainLWA, Beschreibung;
  TCompareOP OP;
  // The fan-grid picture for grids, else the dimension drawing (file; empty: none).
  std::string Drawing;
};

// A fan view that can be compared (the fan-view window implements it beside IFanView).
class IComparedView {
 public:
  virtual ~IComparedView() = default;
  virtual TCompareSource CompareSource() const = 0;
};

}  // namespace zephra
