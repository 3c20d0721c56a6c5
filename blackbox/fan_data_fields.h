#pragma once

#include <string>
#include <vector>

#include "engine/zephra_records.h"

// What the text and the XML fan-data responses share: the values of the records both
// forms write, each value formatted once and carried with its key in either form, and
// the engine walks (data-set rule, curve points) that decide what is written.
namespace zephra {

class TZephra;
class TOperatingPoint;
class TDefArea;
class TKvCurve;
class TVariante;

// One value of a response record: the key of the text form (without "=" and without
// the number a numbered line appends), the element name of the XML form and the text
// written in both.
struct TField {
  std::string Text;
  std::string XML;
  std::string Value;
};
using TFields = std::vector<TField>;

// The fan type's first lines: type, name, main sound side and its mounting.
TFields FanHeadFields(const TZephra& engine);
// The fan type's lines after its sound data: control range (with a variant selected),
// motor id and flags; "Archived" only when the request's archive text is not "0".
TFields FanTailFields(const TZephra& engine, const std::string& archive);

// The head of the curve set; the impeller and fan limits only with a motor chosen.
TFields CurvesHeadFields(TZephra& engine);
// Type and legend of the current curve.
TFields CurveFields(const TZephra& engine);

// The article block of a variant with its motor: the prices, the belt-drive price of
// belt-driven fans and, when the motor has a frame size, its limits at the end.
TFields ArticleFields(TZephra& engine, const TVariante& var, const TMotorDaten& motor);

// The motor-data block (every line always written).
TFields MotorFields(const TZephra& engine, const TMotorDaten& motor);

// The operating-point block of P. Main: the block of the operating point itself (with
// the fan shaft power of belt-driven fans and the velocity); otherwise the block of
// one fan of a group, named for "SingleData". SFP and FEI come from OP in both.
TFields OperatingPointFields(const TZephra& engine, const TOperatingPoint& P,
                             const TOperatingPoint& OP, bool main);

// The point of a curve's intersection with the system curve.
TFields IntersectionFields(const TOperatingPoint& point);

// The header lines of a defined area, up to "LabelDP" (its points follow them).
TFields DefAreaFields(const TDefArea& area);

// One noise point of the current curve, read with GetNoiseData(index).
TFields NoisePointFields(const TZephra& engine, int index);

// The eight values of one listed curve point, all rounded to 4 significant digits;
// the sound level is read at the rounded airflow and pressure.
struct TCurvePointValues {
  double Airflow = 0, dp = 0, Power = 0, Current = 0, Speed = 0, statEta = 0, totEta = 0, LwA = 0;
};
TFields CurvePointFields(const TCurvePointValues& point);

// The listed points of the current curve: CurvePoints + 1 points are offered, the
// curve point run chooses them by CheckDefAreas(vol, dp, onlyBP) of the unrounded
// airflow and pressure. PointIndex is left at the last point read.
std::vector<TCurvePointValues> ListCurvePoints(TZephra& engine, bool onlyBP);

// Whether the loaded fan type has one set of nominal and motor data: its motor type
// is not "IEC", or it has exactly one variant, or no motor is chosen.
bool HasOneDataSet(const TZephra& engine);

}  // namespace zephra
