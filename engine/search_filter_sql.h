#pragma once

// The search filter in SQL: the WHERE text over the joined type, nominal-data and category
// tables that the pre-selection, the loading of a type by name and the catalogue lists
// append their own conditions to, and the check of a type's category against a list of
// excluded categories.
//
// Every value of the filter reaches the text either as a quoted literal (single quotes,
// inner quotes doubled) or, for numbers, as the decimal text of the number it was read as;
// nothing the caller typed is pasted as it stands.

#include <string>

#include "engine/zephra_records.h"

namespace zephra {

// The WHERE text of a filter without any condition: the statements can still append
// " AND ..." or " ORDER BY ..." to it, and it admits every row.
inline constexpr char kNoFilterWhere[] = " WHERE (1=1) ";

// A condition over a ";"-separated list (Kind 1 and 0 also take ","): Kind 0 texts
// ("=" or, with "%", LIKE), Kind 1 integers, Kind 2 numbers with "," or "." as decimal mark;
// zero items only with AllowZero. Terms joined by " OR " and enclosed in "(" ")"; empty
// when nothing applies.
std::string BuildListCondition(int Kind, const std::string& Column, const std::string& Values,
                               bool AllowZero);
// Motor types ("," or ";" list) and motor id (negative = none).
std::string BuildMotorCondition(const std::string& Motortype, int MotorID);
// Parallel lists of main category, sub category and series ("0" or empty = any); terms
// joined by " OR " without enclosing parentheses.
std::string BuildCategoryCondition(const std::string& MainCat, const std::string& SubCat,
                                   const std::string& SerieID);
// Groups joined by "$AND$", alternatives in a group by ";", "*" as wildcard; every pattern
// matches anywhere in vTypAnzeige.
std::string BuildFanLimitClause(const std::string& FanLimit);
// The search voltage SuchSpg contains VoltLimit.
std::string BuildVoltLimitClause(const std::string& VoltLimit);

// The frequency condition alone and the complete WHERE text (starting with " WHERE ").
struct TFilterSQL {
  std::string FreqFilter;
  std::string WhereStr;
};
TFilterSQL BuildFilterSQL(const TSearchFilter& Filter);

// False when ExcludedCats (";"-separated entries M, M.S or M.S.X) names the type's main
// category, sub category or series. Parts are compared as decimal texts ("09" is not 9).
bool IsCategoryAllowed(const std::string& ExcludedCats, int MainCat, int SubCat, int SerieID);

}  // namespace zephra
