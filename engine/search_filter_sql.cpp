/*
 * Turns the fields of a search filter into one WHERE text and checks categories against an
 * exclusion list. BuildFilterSQL asks one builder per condition and joins the answers with " AND
 * "; a builder answers with empty text when its field sets no condition, and AddTerm leaves such a
 * term out. Terms are written with their joiner behind them, and CutTail takes the last joiner off
 * again. IsCategoryAllowed builds no SQL and compares the numbers in memory.
 */
#include "engine/search_filter_sql.h"

#include <algorithm>
#include <cmath>

#include "base/db/connection_params.h"
#include "base/text/convert.h"
#include "base/text/format_settings.h"
#include "base/text/numbers.h"
#include "base/text/text_routines.h"

namespace zephra {

namespace {

std::string Q(const std::string& value) { return ProviderQuotedStr(value, ""); }

// Without the ";" characters at both ends.
std::string StripSemicolons(const std::string& text) {
  // A text of semicolons alone gives an empty one; otherwise the search from the end finds a
  // character too, so the length is at least 1. ";%50%;%60%" becomes "%50%;%60%".
  const auto first = text.find_first_not_of(';');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(';') - first + 1);
}

// The count has to match the joiner: 4 for " OR ", 5 for " AND ". A text shorter than that becomes
// empty, because the unsigned subtraction would wrap around.
void CutTail(std::string& text, std::size_t count) {
  text.resize(text.size() >= count ? text.size() - count : 0);
}

// On a ConvertError value keeps what the caller put in.
bool ReadInteger(const std::string& text, long long& value) {
  try {
    value = StrToInt(text);
    return true;
  } catch (const ConvertError&) {
    return false;
  }
}

// A number whose decimal mark is "." (as the caller has made it), read under the user's
// number format.
bool ReadDecimal(const std::string& text, double& value) {
  std::string local = text;
  std::replace(local.begin(), local.end(), '.', GetDecimalSeparator());
  // An infinity or NaN has no form as an SQL number, so it counts as unreadable.
  return TryStrToFloat(local, value) && std::isfinite(value);
}

// A term ends with the four characters " OR " that the caller cuts from the last one. An item that
// sets no condition gives empty text and drops out: a blank text, "%" alone, an unreadable number,
// or a zero without AllowZero. Kind 0 with "3%" on Phase gives "(Phase LIKE '3%') OR ".
std::string ListTerm(int Kind, const std::string& Column, const std::string& item, bool AllowZero) {
  if (Kind == 0) {
    const std::string text(TrimBlanks(item));
    if (text.empty() || text == "%") return {};
    const bool like = text.find('%') != std::string::npos;
    return "(" + Column + (like ? " LIKE " : "=") + Q(text) + ") OR ";
  }
  if (Kind == 1) {
    long long value = 0;
    if (!ReadInteger(item, value) || (value == 0 && !AllowZero)) return {};
    return Column + "=" + std::to_string(value) + " OR ";
  }
  double value = 0;
  if (!ReadDecimal(item, value) || (value == 0 && !AllowZero)) return {};
  return "(" + Column + "=" + FloatToStrDot(value) + ") OR ";
}

// A catalogue number of the category lists: its decimal text, or a quoted literal that
// matches no number when the item is none.
std::string CategoryNumber(const std::string& item) {
  long long value = 0;
  if (ReadInteger(std::string(TrimBlanks(item)), value)) return std::to_string(value);
  return Q(item);
}

// A position past the end of the list counts as any, so the lists of sub categories and series may
// be shorter than that of the main categories.
bool IsAnyCategory(const std::vector<std::string>& list, std::size_t i) {
  return i >= list.size() || list[i].empty() || list[i] == "0";
}

std::string CommasToSemicolons(std::string text) {
  std::replace(text.begin(), text.end(), ',', ';');
  return text;
}

std::string FanLimitGroup(const std::string& group) {
  // The wildcard is changed before quoting, so "A*B" ends up as the pattern '%A%B%'.
  const std::string pattern = ReplaceText(group, "*", "%");
  std::string terms;
  for (const std::string& alt : SplitStrict(pattern, ';'))
    terms += "(vTypAnzeige LIKE " + Q("%" + alt + "%") + ") OR ";
  CutTail(terms, 4);
  return terms;
}

// Written as !(x > 0) so that NaN is caught along with zero and negative grades; all of them mean
// no condition.
std::string GradeText(double minNGrade) {
  if (!(minNGrade > 0) || !std::isfinite(minNGrade)) return {};
  return FloatToStrDot(minNGrade);
}

// The flag has three states: empty sets no condition, "0" asks for zero, any other text for
// non-zero. The caller puts the column name in front.
std::string FlagText(const std::string& flag) {
  if (flag.empty()) return {};
  return flag == "0" ? "=0" : "<>0";
}

void AddTerm(std::string& where, const std::string& term, const std::string& prefix = "",
             const std::string& suffix = "") {
  if (!term.empty()) where += prefix + term + suffix + " AND ";
}

}  // namespace

std::string BuildListCondition(int Kind, const std::string& Column, const std::string& Values,
                               bool AllowZero) {
  // With Kind 2 the comma is a decimal mark, so only ";" separates: "1,5;2" holds 1.5 and 2. With
  // Kind 1 the same text holds 1, 5 and 2.
  if (Column.empty() || Values.empty()) return {};
  std::string list = Values;
  if (Kind == 2)
    std::replace(list.begin(), list.end(), ',', '.');
  else
    list = CommasToSemicolons(list);
  std::string terms;
  for (const std::string& item : SplitStrict(StripSemicolons(list), ';'))
    terms += ListTerm(Kind, Column, item, AllowZero);
  // When every item has dropped out, "()" would be a syntax error in the statement.
  if (terms.empty()) return {};
  CutTail(terms, 4);
  return "(" + terms + ")";
}

std::string BuildMotorCondition(const std::string& Motortype, int MotorID) {
  if (Motortype.empty()) return MotorID < 0 ? std::string() : "MotorID=" + std::to_string(MotorID);
  // From here on both types and an id are given. The id applies to "IEC" alone; other types are
  // asked for with MotorID=0. "iec,ab" with id 7 gives IEC with 7, IEC with 0 and AB with 0.
  if (MotorID < 0) return BuildListCondition(0, "Motortyp", Motortype, false);
  const std::string id = std::to_string(MotorID);
  std::string terms;
  for (const std::string& part :
       SplitStrict(UpperCaseAZ(StripSemicolons(CommasToSemicolons(Motortype))), ';')) {
    const std::string item(TrimBlanks(part));
    if (item.empty()) continue;
    if (item != "IEC") {
      terms += "(Motortyp=" + Q(item) + " AND MotorID=0) OR ";
      continue;
    }
    terms += "(Motortyp=" + Q("IEC") + " AND MotorID=" + id + ") OR ";
    // With id 0 the term before already says this.
    if (MotorID != 0) terms += "(Motortyp=" + Q("IEC") + " AND MotorID=0) OR ";
  }
  if (terms.empty()) return {};
  CutTail(terms, 4);
  return "(" + terms + ")";
}

std::string BuildCategoryCondition(const std::string& MainCat, const std::string& SubCat,
                                   const std::string& SerieID) {
  const auto mains = SplitStrict(CommasToSemicolons(MainCat), ';');
  const auto subs = SplitStrict(CommasToSemicolons(SubCat), ';');
  const auto series = SplitStrict(CommasToSemicolons(SerieID), ';');
  std::string terms;
  // The main categories set the number of terms, and the other two lists are read at the same
  // position. "1,2" with sub "5" gives "(MainKategorie=1 AND SubKategorie=5) OR
  // (MainKategorie=2)".
  for (std::size_t i = 0; i < mains.size(); ++i) {
    std::string term = "MainKategorie=" + CategoryNumber(mains[i]);
    if (!IsAnyCategory(subs, i)) term += " AND SubKategorie=" + CategoryNumber(subs[i]);
    if (!IsAnyCategory(series, i)) term += " AND Serie_ID=" + CategoryNumber(series[i]);
    terms += "(" + term + ") OR ";
  }
  CutTail(terms, 4);
  return terms;
}

std::string BuildFanLimitClause(const std::string& FanLimit) {
  if (FanLimit.empty()) return {};
  std::string clause;
  const std::string separator = "$AND$";
  std::size_t start = 0;
  // For the last group find returns npos; substr then takes the rest of the text, and the loop
  // ends before the new start is used.
  for (std::size_t end = 0; end != std::string::npos; start = end + separator.size()) {
    end = FanLimit.find(separator, start);
    clause += "(" + FanLimitGroup(FanLimit.substr(start, end - start)) + ") AND ";
  }
  CutTail(clause, 5);
  return clause;
}

std::string BuildVoltLimitClause(const std::string& VoltLimit) {
  if (VoltLimit.empty()) return {};
  return "(SuchSpg LIKE " + Q("%" + VoltLimit + "%") + ")";
}

TFilterSQL BuildFilterSQL(const TSearchFilter& Filter) {
  TFilterSQL sql;
  std::string freq;
  // One digit is enough to choose a frequency, so "50/60" asks for both. The leading ";" is taken
  // off in BuildListCondition.
  if (Filter.Freq.find('5') != std::string::npos) freq += ";%50%";
  if (Filter.Freq.find('6') != std::string::npos) freq += ";%60%";
  sql.FreqFilter = BuildListCondition(0, "Frequenz", freq, false);
  const std::string grade = GradeText(Filter.minNGrade);

  std::string where = " WHERE ";
  AddTerm(where, sql.FreqFilter);
  AddTerm(where, BuildMotorCondition(Filter.Motortype, Filter.MotorID));
  AddTerm(where, FlagText(Filter.ExFan), "EX_Ventilator");
  AddTerm(where, FlagText(Filter.Archiv), "archiviert");
  AddTerm(where, BuildListCondition(0, "Phase", Filter.Phase, false));
  // A series name takes precedence over the category numbers. The category terms are joined by OR
  // without parentheses and get them here, since AND binds tighter.
  if (!Filter.Serie.empty())
    AddTerm(where, BuildListCondition(0, "SerieName", Filter.Serie, false));
  else if (!Filter.MainCat.empty() && Filter.MainCat != "0")
    AddTerm(where, BuildCategoryCondition(Filter.MainCat, Filter.SubCat, Filter.SerieID), "(", ")");
  if (Filter.ERP_Status >= 0)
    AddTerm(where, std::to_string(Filter.ERP_Status), "(ERP_Status>=", " OR ERP_Status=0)");
  // Rows whose grade is 0 or NULL stay in the result whatever minimum is asked for.
  AddTerm(where, grade, "((ERP_grade_n >=", ") OR (ERP_grade_n=0) OR (ERP_grade_n IS NULL))");
  AddTerm(where, BuildFanLimitClause(Filter.FanLimit), "(", ")");
  AddTerm(where, BuildVoltLimitClause(Filter.VoltLimit), "(", ")");
  if (where == " WHERE ") {
    sql.WhereStr = kNoFilterWhere;
  } else {
    // Only four of the five characters of " AND " go, so the text ends with a blank.
    CutTail(where, 4);
    sql.WhereStr = where;
  }
  return sql;
}

bool IsCategoryAllowed(const std::string& ExcludedCats, int MainCat, int SubCat, int SerieID) {
  if (ExcludedCats.empty()) return true;
  const std::string values[] = {std::to_string(MainCat), std::to_string(SubCat),
                                std::to_string(SerieID)};
  for (const std::string& entry : SplitStrict(ExcludedCats, ';')) {
    if (entry.empty()) continue;
    const auto parts = SplitStrict(entry, '.');
    // An entry has at most three parts; the check also keeps the index within values. "3.2"
    // excludes every series of main category 3, sub category 2, but nothing of 3.5.
    if (parts.size() > 3) continue;
    bool all = true;
    for (std::size_t i = 0; i < parts.size() && all; ++i) all = parts[i] == values[i];
    if (all) return false;
  }
  return true;
}

}  // namespace zephra
