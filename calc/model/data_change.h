#pragma once

// The overrides of a fan view: the technical data of the selected article variant
// (two columns of nominal data), the visibility and legends of the curves, and the
// airflow and static-pressure factors. The fan view fills, shows and applies them.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/text/range_refusal.h"

namespace zephra {

class TVariante;
class TZephra;

// One line of the technical-data form: label, the edit of column 1 and of column 2
// (empty when there is none), whether the field is a number, and for a number the
// range a fan's value can take (in the variant's units: kW, A, 1/min, µF, °C, Pa, kg).
struct TDataChangeLine {
  std::string Label, Edit1, Edit2;
  bool Number = false;
  double Min = 0, Max = 0;
};
const std::vector<TDataChangeLine>& DataChangeLines();

// One row of the curve list: checked = visible, caption = legend, the curve set
// (TCurveType) and the curve colour (BGR) as the hidden columns.
struct TLineRow {
  bool Checked = true;
  std::string Caption;
  int CurveSet = 0;
  int CurveColor = 0;
};

class TDataChange {
 public:
  // FillSurface: the variant's fields as edit texts (numbers as shortest text with the
  // locale's decimal separator), keyed by the edit's name; the "~" box from ApproWeight.
  void FillSurface(const TVariante& variant);
  // ReadSurface: every field back; numbers read with the locale's separator, 0 when not
  // a number.
  void ReadSurface(TVariante& variant) const;
  // The message (translated) naming the first number outside its line's range; empty
  // when every number may be taken. An empty or unreadable field counts as 0.
  std::string Refusal() const;
  // The name of the edit Refusal speaks of; empty when every number may be taken.
  std::string RefusedEdit() const;
  // FillLineData: the curves of the engine's current set, then the information curves;
  // nothing (narrow form) when the engine has no curve field or does not show it.
  void FillLineData(const TZephra& engine);
  // ReadLineData: visibility and legends back, row by row in the same order; the curves
  // keep them over the engine's new builds of its curve field (SetCurveLook).
  void ReadLineData(TZephra& engine) const;
  // A row checked, unchecked or renamed in the list (sets LineEdit).
  void SetRowChecked(int row, bool checked);
  void SetRowCaption(int row, const std::string& caption);

  std::map<std::string, std::string> Edits;  // edit name -> text
  bool CB_SetCirca = false;                  // "~": the weight is approximate
  bool LineEdit = false;
  bool ShowDiagram = false;
  int ClientWidth() const { return ShowDiagram ? 800 : 632; }
  std::vector<TLineRow> Rows;

 private:
  // The first number outside its line's range: its line and edit; null when none.
  std::pair<const TDataChangeLine*, std::string> FirstOutOfRange() const;
};

// The technical data the user changed with the form in a kept copy of a variant (a project
// position's, or the view's own over a new load of its fan) onto the catalogue's variant
// the copy was made from, as a load gives it anew: the part number and the subtype where
// they are not the variant's, the type where it is none of the catalogue's titles (as it
// stands or in a program language, which a change of language leaves), and each nominal
// figure of the form that differs from what the copy's one-fan record of the catalogue
// gives for its fan count. The weight is no part of a kept copy. True when any was taken.
bool TakeChangedTechnicalData(const TVariante& kept, TVariante& variant);

// The figures the volume (or else the pressure) factor may be.
const TValueRange& LineFactorRange(bool volume);

// The conversion-factor dialog: prompt, labels and the two inputs; Apply hands the
// factors to the engine where they differ from its own.
class TLineFactors {
 public:
  void Fill(const TZephra& engine);
  double VolumeFactor() const;    // Edit_Input, 0 when unreadable
  double PressureFactor() const;  // Edit_Input2
  // The message (translated, naming the factor and its limits) when a factor is no
  // number above 0 up to 10; empty when both may be taken.
  std::string Refusal() const;
  // The input Refusal speaks of ("Edit_Input" or "Edit_Input2"); empty when both may be taken.
  std::string RefusedEdit() const;
  void Apply(TZephra& engine) const;

  std::string Label_Prompt, Label_AF = "airflow:", Label_Pres = "stat. pressure:";
  std::string Edit_Input, Edit_Input2;
};

}  // namespace zephra
