/*
 * Sets quantities and fields of offer articles by fixed rules on TAccessorie, TAccessorieList and
 * TFGData, changing the objects the caller passes in and keeping no state of its own. The markers
 * in an article's AccType decide which grid rules touch it, and a case's sizes can in turn become
 * the opening those rules compare. ResetHighlander moves a group's quantity onto one row, and
 * RestoreStdQuantities calls it row by row while it goes down the list.
 */
#include "viewer/core/special_articles.h"

#include <algorithm>

#include "base/text/numbers.h"
#include "base/text/text_routines.h"
#include "engine/accessories.h"
#include "engine/zephra_records.h"
#include "viewer/core/offer_rules.h"

namespace zephra {

void ApplyFanGridRules(TAccessorie& A, const TFGData& Grid, int FanCount) {
  const bool oversize = Grid.FreeWidth > Grid.maxWidth || Grid.FreeHeight > Grid.maxHeight;
  if (UpperCaseAZ(A.AccType) == "FG_EDVB")
    A.Anzahl = A.Min_Count = std::max(0, Grid.maxFanCount - FanCount);
  if (AccTypeHas(A.AccType, "FG_OVERSIZE")) A.Anzahl = oversize ? 1 : 0;
  if (AccTypeHas(A.AccType, "FG_OHS")) A.Anzahl = Grid.RailSystem == rasBoth ? 0 : 1;
  if (AccTypeHas(A.AccType, "FG_EXTVENT")) {
    A.Anzahl = Grid.ExtVentilation ? 1 : 0;
    if (Grid.ExtVentilation) A.MustHave = true;
  }
  if (AccTypeHas(A.AccType, "FG_EXTOVER")) A.Anzahl = Grid.ExtVentilation && oversize ? 1 : 0;
  // Min_Count is the need of one rail system: with 2, rasNone gives 0, rasBoth gives 4 and any
  // other system gives 2.
  if (AccTypeHas(A.AccType, "FG_RAIL")) {
    A.MustHave = Grid.RailSystem != rasNone;
    A.Anzahl = Grid.RailSystem == rasNone   ? 0
               : Grid.RailSystem == rasBoth ? 2 * A.Min_Count
                                            : A.Min_Count;
  }
}

std::string CustomCaseArtNo(const std::string& ArtNo) {
  if (ArtNo.size() < 5) return ArtNo;
  // The search starts at index 4, so an earlier dash is passed over: "12-345-600" becomes
  // "12-345".
  const std::size_t dash = ArtNo.find('-', 4);
  return dash == std::string::npos ? ArtNo : ArtNo.substr(0, dash);
}

void MakeCasePlaceholder(TAccessorie& A) {
  A.Anzahl = 0;
  A.ArtNo = A.AccType.find("SMALL") != std::string::npos   ? "QXB-001"
            : A.AccType.find("LARGE") != std::string::npos ? "QXB-002"
                                                           : "QXB-000";
  A.LangID.clear();
  A.Bezeichnung.clear();
  A.Width = A.Height = A.Depth = A.Weight = 0;
  A.ArtType = atAcc;
  A.Std_Count = A.Min_Count = 0;
  A.MustHave = false;
  A.max_Rabatt = 0;
  A.Rabattfaehig = false;
  A.Price = 0;
  A.AText.clear();
  A.KBText.clear();
  A.PicID.clear();
  A.PDFFile.clear();
  A.ShortCut.clear();
}

void OpeningFromCase(TFGData& Grid, const TAccessorie& Case) {
  const bool inch = Grid.GeoSystem == gsinch;
  // For example, 600 mm become 23.6 inch (23.622 before rounding).
  auto size = [inch](double mm) { return inch ? RoundDecimals(1, 0, mm / 25.4) : mm; };
  Grid.FreeWidth = size(Case.Width);
  Grid.FreeHeight = size(Case.Height);
  Grid.FreeLength = size(Case.Depth);
}

int OpeningDigits(const TFGData& Grid) {
  return std::max(DecimalCount(FloatToStr(Grid.FreeHeight)),
                  DecimalCount(FloatToStr(Grid.FreeWidth)));
}

bool ResetHighlander(TAccessorieList& List, TAccessorie& Article, const std::string& Keyword) {
  if (List.Count() <= 1) return false;
  bool changed = false;
  for (int i = 0; i < List.Count(); ++i) {
    TAccessorie& row = *List.GetItem(i);
    if (row.ArtNo == Article.ArtNo || !(Keyword.empty() || AccTypeHas(row.AccType, Keyword)))
      continue;
    // The last row above 0 wins: with others at 2 and 3, Article ends with 3. If none is above 0,
    // it keeps its own quantity.
    if (row.Anzahl > 0) Article.Anzahl = row.Anzahl;
    changed = changed || row.Anzahl != 0;
    row.Anzahl = 0;
  }
  return changed;
}

void RestoreStdQuantities(TAccessorieList& List) {
  if (List.Count() < 2) return;
  for (int i = 0; i < List.Count(); ++i) {
    TAccessorie& row = *List.GetItem(i);
    if (row.Std_Count <= 0) continue;
    row.Anzahl = row.Std_Count;
    // Runs per row: in a group starting at 0 with standard counts 1 and 2, the second row ends
    // with the first one's 1 and the first drops to 0.
    if (AccTypeHas(row.AccType, "HIGHLANDER")) ResetHighlander(List, row, "HIGHLANDER");
  }
}

}  // namespace zephra
