#pragma once

// The quick information of a selected result row: the category picture, the key of its
// short description, the badge, and the operating-point box with the deviation of the
// row's airflow from the target; and the result list as CSV.

#include <string>
#include <vector>

#include "search/core/result_rows.h"

namespace zephra {

class TDBConnection;

enum class TBadge { None, Ex, ErPReady, NotAffected };

struct TQuickInfo {
  std::string Picture;   // the small category picture's file; empty when it does not exist
  std::string ShortDes;  // key of the short description in table "TexteKB"
  bool ShowBadge = false;
  TBadge Badge = TBadge::None;
  bool ShowOP = false;  // the row reaches the point only within the tolerance
  std::string OPAirflow, OPPressure;
  std::string
      Deviation;  // "+0.5 %" style text of 100 / target x airflow - 100; empty without a target
};

// Where the badge and the operating point show: the pages show them for every row, the
// fan-grid page and the expert search only for rows with a short description, the
// air-curtain page never.
enum class TQuickInfoRule { Always, WithShortDescription, Never };

// The picture is Pics80Dir + the row's category picture, or + its catalogue entry's
// picture when the row has none.
TQuickInfo QuickInfoOf(const TSearchRow& Row, double TargetVol, TQuickInfoRule Rule,
                       const std::string& Pics80Dir);
// Ex fans show "Ex"; otherwise ErP states 5 to 8 "ErP ready", 0 "not affected".
TBadge BadgeOf(const RCheckedFan& Fan);
// The short description's rich text in the program language; empty when there is none.
std::string ShortDescriptionText(TDBConnection* Texts, const std::string& ShortDes);

// The list as CSV for spreadsheets: the captions, then one line per row, fields
// separated by "," (a field holding a comma or quote in quotes), UTF-16LE with BOM.
std::string ResultListCsv(const std::vector<std::string>& Captions,
                          const std::vector<std::vector<std::string>>& Rows);

}  // namespace zephra
