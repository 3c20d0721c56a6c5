#pragma once

// The print options of the comparison tab (the dialog without its widgets) and what
// the comparison report prints by them.

#include <string>
#include <vector>

#include "base/i18n/translations.h"

namespace zephra {

enum TCompareBox : int {
  CB_Linefield,
  CB_Octaves,
  CB_OctRemark,
  CB_Drawing,
  CB_DrawRemark,
  CB_OnePagePerDrawing,
  CB_SummaryPrint,
  kCompareBoxCount
};

class TPrintOptionsCompare {
 public:
  static const char* Caption(TCompareBox box);

  bool hasRemark = false;
  bool ShowSummary = false;
  bool Checked[kCompareBoxCount] = {};

  // The layout MoveCBs gives: window height, visible boxes and the row tops.
  int Height = 340;
  bool Visible[kCompareBoxCount] = {true, true, true, true, true, true, false};
  int Top[kCompareBoxCount] = {};

  // A click on a box: "Summary" unchecks every other box, any other box "Summary".
  void Click(TCompareBox box);
  void MoveCBs();

  // One entry per released language in list order; the index of the print language
  // (-1 when not listed).
  std::vector<TPrintLanguage> Languages;
  int LanguageIndex = -1;
  void LoadLanguages(const TQmListOfLanguages* list, int printLanguage);
};

// The LCIDs of the list's released languages in list order; none without a list.
std::vector<int> ReleasedLangIDs(const TQmListOfLanguages* list);

// The dialog for a comparison: "with remark" only with a remark, "Summary" only with
// at least one technical-data row; laid out.
class TComparison;
TPrintOptionsCompare PrintOptionsFor(const TComparison& comparison);

// What the comparison report prints.
struct TComparePrintParts {
  bool PageLineField = false, PageOctaves = false, PageDrawing = false, PageSingleDrawing = false;
  bool LineFieldRemark = false, OctavesRemark = false, DrawingRemark = false;
  // SingleDrawingRemark equals DrawingRemark.
};
TComparePrintParts ComparePrintParts(const TPrintOptionsCompare& options);
// True when the options print a page: a part of the comparison, or the summary where the
// dialog offers it.
bool PrintsAPage(const TPrintOptionsCompare& options);

}  // namespace zephra
