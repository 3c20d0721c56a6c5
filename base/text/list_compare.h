#pragma once

#include <string>

namespace zephra {

// Sort types of list-view columns (a column's Tag).
enum TListSortType : int {
  lstText = 0,         // text without regard to the case of A-Z
  lstInteger = 1,      // integers; a text that is none counts 0
  lstFloat = 2,        // numbers read with "," or "."; a text that is none counts 0
  lstDateTime = 3,     // date-times in the user's short date form, or ISO
  lstIntegerText = 4,  // integers after stripping non-digits at both ends ("12 kW")
  lstFloatText = 5,    // numbers after stripping non-number characters at both ends
  lstTextNumber = 6,   // text part, then number part ("V2" before "V10")
};

// Compares two texts of a list-view column: < 0 when text1 sorts first, 0 when equal,
// > 0 otherwise; with `descending` the order is reversed. Every sort type is a strict
// weak order, so sorting never depends on the input order: with types 3, 4 and 5 the
// texts that do not convert sort after those that do, in text order among themselves.
// Unknown types compare as text.
int CompareListItems(const std::string& text1, const std::string& text2, int sortType,
                     bool descending);

}  // namespace zephra
