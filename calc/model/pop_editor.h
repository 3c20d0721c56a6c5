#pragma once

// Partial-load operating points of a fan view: the engine's OPList, each point given by
// a load in % of the main point or by airflow and pressure. TOPsEditor is the list
// editor's state, TPartialOP the state of one of its rows, POPViewerRows what the fan
// view's read-only list shows. All values are the engine's display-rounded ones; the
// engine computes each point.

#include <string>
#include <vector>

namespace zephra {

class TZephra;
class TOperatingPoint;

// The texts of one point (display-rounded): caption, airflow and pressure with the
// program's unit texts, static efficiency with " %", input power with the engine's
// power unit.
struct TPointTexts {
  std::string Caption, Airflow, Pressure, Eta, Power;
};
TPointTexts PointTexts(TZephra& engine, const TOperatingPoint& point);

// Row colour (BGR) by the point's index: odd rows 15724527, even rows 16514043.
int POPRowColor(int index);
// Client height of the list editor (23 per point + 140, at most 500) and of the
// read-only list (21 per point + 40, at least 82).
int OPsEditorHeight(int count);
int POPViewerHeight(int count);

// The read-only list: the main point and every partial-load point in order.
TPointTexts POPViewerMain(TZephra& engine);
std::vector<TPointTexts> POPViewerRows(TZephra& engine);

// The list editor. The fan view switches the engine's CustomOPEdit on before it opens it.
class TOPsEditor {
 public:
  explicit TOPsEditor(TZephra& engine) : engine_(engine) {}

  TZephra& Engine() const { return engine_; }
  TPointTexts MainTexts() const { return POPViewerMain(engine_); }
  int Count() const;
  int ClientHeight() const { return OPsEditorHeight(Count()); }
  // GB_AddOPClick: appends an empty point given by load; returns it.
  TOperatingPoint& AddOP();
  // GB_DelAllClick: empties the list and switches CustomOPEdit off.
  void DelAll();
  // EditCaptionChange: the main point's caption.
  void SetMainCaption(const std::string& text);

  bool ShowInDiagram = false;  // CB_ShowInLinefield

 private:
  TZephra& engine_;
};

// The number edit whose change is pending (ChangedObj).
enum class TPOPEdit { None, Load, Airflow, Pressure };

// One row of the list editor, on a point of the engine's list.
class TPartialOP {
 public:
  TPartialOP(TZephra& engine, TOperatingPoint& point);

  TOperatingPoint& myPoint() const { return *point_; }
  // Index of the point in the engine's list; -1 once it was deleted.
  int OPIndex() const;

  // The controls' texts and states.
  std::string EditCaption, EditLoad, EditAirflow, EditPressure;
  std::string LabelEta, LabelPower, LabelAirflow, LabelPressure;
  bool LoadVisible() const;                                // EditLoad and LabelLoad: psLFP
  bool PointEditsEnabled() const;                          // EditAirflow, EditPressure: psPoint
  bool PointSetPressed() const { return !LoadVisible(); }  // GB_ChangePointSet

  // FillData: the display-rounded point into the controls.
  void FillData();
  // EditChange: the edit's new text, remembered as the pending change.
  void EditChange(TPOPEdit edit, const std::string& text);
  TPOPEdit ChangedObj() const { return changed_; }
  // Applies the pending change (PntChange) and refills; nothing when none is pending.
  // True when a point was computed.
  bool ApplyPending();
  // A text that is no figure of its edit was typed: nothing is pending.
  void DropPending() { changed_ = TPOPEdit::None; }
  // EditCaptionChange: a custom caption; empty returns to the automatic caption.
  void SetCaption(const std::string& text);
  // GB_ChangePointSetClick.
  void SetPointSet(bool pressed);
  // GB_DelPointClick: the point leaves the engine's list (which frees it). A pending
  // change is dropped first.
  void DeletePoint();

 private:
  void PntChange(TPOPEdit edit);
  void FillTail();

  TZephra& engine_;
  TOperatingPoint* point_;
  TPOPEdit changed_ = TPOPEdit::None;
};

}  // namespace zephra
