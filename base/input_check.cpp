/*
 * Decides whether a typed entry or a further memo line is acceptable, and turns an accepted entry
 * into the caller's text. Number entries are parsed by ReadTypedFigure both for the check and for
 * the answer, so the two agree on what counts as a figure.
 */
#include "base/input_check.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/text/numbers.h"
#include "base/text/text_routines.h"

namespace zephra {

namespace {

bool NumberAtMost(std::string_view entry, double limit, bool whole) {
  const std::optional<double> value = ReadTypedFigure(entry);
  // An unreadable entry fails. With whole set, 3.0 passes and 3.5 does not, as floor changes it.
  return value && *value <= limit && (!whole || *value == std::floor(*value));
}

}  // namespace

bool InputValid(const TInputCheck& check, std::string_view entry) {
  if (!check.CheckInput) return true;
  switch (check.KeyPressType) {
    case TkeyPressType::kpInt:
      return NumberAtMost(entry, check.maxZahl, true);
    case TkeyPressType::kpDbl:
      return NumberAtMost(entry, check.maxZahl, false);
    case TkeyPressType::kpAll:
      break;
  }
  return std::none_of(check.CheckList.begin(), check.CheckList.end(),
                      [&](const std::string& text) { return SameTextAZ(text, entry); });
}

std::string InputAnswerText(const TInputCheck& check, std::string_view entry) {
  if (check.KeyPressType == TkeyPressType::kpAll) return std::string(entry);
  const std::optional<double> value = ReadTypedFigure(entry);
  return value ? FloatToStr(*value) : std::string(entry);
}

int MemoLineCount(std::string_view text) { return static_cast<int>(SplitTextLines(text).size()); }

bool MemoAcceptsEnter(int maxLines, std::string_view text) {
  // With maxLines 5, a memo of 3 lines still takes Enter and one of 4 does not.
  return maxLines <= 0 || MemoLineCount(text) < maxLines - 1;
}

}  // namespace zephra
