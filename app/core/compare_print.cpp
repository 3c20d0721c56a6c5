/*
 * Works out which boxes the comparison's print dialog shows and what the chosen boxes print.
 * PrintOptionsFor sets the two availability flags from the comparison and then lays the boxes out,
 * Click changes the checks, and ComparePrintParts and PrintsAPage read the result. Hiding a box
 * does not clear its check, so the last two test the availability flags again.
 */
#include "app/core/compare_print.h"

#include "app/core/comparison.h"
#include "base/i18n/translations.h"
#include "base/text/numbers.h"
#include "base/text/text_routines.h"

namespace zephra {

namespace {
// Row tops of the boxes in the dialog (pixels).
constexpr int kRowTop[kCompareBoxCount] = {48, 78, 108, 138, 168, 198, 276};
}  // namespace

const char* TPrintOptionsCompare::Caption(TCompareBox box) {
  static const char* const captions[kCompareBoxCount] = {
      "Curve",  "Octaves", "with remark", "Drawing", "with remark", "one page per drawing",
      "Summary"};
  return captions[box];
}

// Unchecking affects no other box. The loop relies on CB_SummaryPrint being the last box of the
// enum.
void TPrintOptionsCompare::Click(TCompareBox box) {
  Checked[box] = !Checked[box];
  if (!Checked[box]) return;
  if (box == CB_SummaryPrint) {
    for (int b = 0; b < CB_SummaryPrint; ++b) Checked[b] = false;
  } else {
    Checked[CB_SummaryPrint] = false;
  }
}

void TPrintOptionsCompare::MoveCBs() {
  Height = ShowSummary ? 420 : 340;
  // Every box is reset first, so MoveCBs can be called again after a flag has changed.
  for (int b = 0; b < kCompareBoxCount; ++b) {
    Visible[b] = true;
    Top[b] = kRowTop[b];
  }
  Visible[CB_SummaryPrint] = ShowSummary;
  if (!hasRemark) {
    Visible[CB_OctRemark] = Visible[CB_DrawRemark] = false;
    // The boxes below move up into the freed rows: Drawing from 138 to 108, one page per drawing
    // from 198 to 138. Summary stays at 276.
    Top[CB_Drawing] = kRowTop[CB_OctRemark];
    Top[CB_OnePagePerDrawing] = kRowTop[CB_Drawing];
  }
}

void TPrintOptionsCompare::LoadLanguages(const TQmListOfLanguages* list, int printLanguage) {
  Languages = PrintLanguages(list, printLanguage, LanguageIndex);
}

std::vector<int> ReleasedLangIDs(const TQmListOfLanguages* list) {
  std::vector<int> ids;
  if (list == nullptr) return ids;
  // An entry that parses to 0, which is also the fallback value, is left out.
  for (const std::string& id : SplitStrict(list->Languages(), ';'))
    if (const int lcid = ParseIntDef(id, 0); lcid != 0) ids.push_back(lcid);
  return ids;
}

TPrintOptionsCompare PrintOptionsFor(const TComparison& comparison) {
  TPrintOptionsCompare o;
  o.hasRemark = !comparison.Remark.empty();
  o.ShowSummary = !comparison.Data.empty();
  o.MoveCBs();
  return o;
}

TComparePrintParts ComparePrintParts(const TPrintOptionsCompare& o) {
  TComparePrintParts p;
  const bool remark = o.hasRemark;
  p.PageLineField = o.Checked[CB_Linefield];
  p.PageOctaves = o.Checked[CB_Octaves];
  // One page per drawing takes precedence: with both boxes checked only PageSingleDrawing is set.
  p.PageDrawing = o.Checked[CB_Drawing] && !o.Checked[CB_OnePagePerDrawing];
  p.PageSingleDrawing = o.Checked[CB_OnePagePerDrawing];
  // The curve page has no remark box of its own, so a remark is enough.
  p.LineFieldRemark = remark;
  p.OctavesRemark = remark && o.Checked[CB_OctRemark];
  p.DrawingRemark = remark && o.Checked[CB_DrawRemark];
  return p;
}

// Remark boxes alone do not count, as they only add to a page.
bool PrintsAPage(const TPrintOptionsCompare& o) {
  const TComparePrintParts p = ComparePrintParts(o);
  return p.PageLineField || p.PageOctaves || p.PageDrawing || p.PageSingleDrawing ||
         (o.ShowSummary && o.Checked[CB_SummaryPrint]);
}

}  // namespace zephra
