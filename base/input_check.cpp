#include "base/input_check.h"

#include <algorithm>

#include "base/text/convert.h"
#include "base/text/numbers.h"
#include "base/text/text_routines.h"

namespace zephra {

namespace {

bool WholeNumberAtMost(std::string_view entry, double limit) {
  try {
    return StrToInt(entry) <= limit;
  } catch (const ConvertError&) {
    return false;
  }
}

bool NumberAtMost(std::string_view entry, double limit) {
  double value = 0;
  return TryStrToFloat(entry, value) && value <= limit;
}

}  // namespace

bool InputValid(const TInputCheck& check, std::string_view entry) {
  if (!check.CheckInput) return true;
  switch (check.KeyPressType) {
    case TkeyPressType::kpInt:
      return WholeNumberAtMost(entry, check.maxZahl);
    case TkeyPressType::kpDbl:
      return NumberAtMost(entry, check.maxZahl);
    case TkeyPressType::kpAll:
      break;
  }
  return std::none_of(check.CheckList.begin(), check.CheckList.end(),
                      [&](const std::string& text) { return SameTextAZ(text, entry); });
}

int MemoLineCount(std::string_view text) { return static_cast<int>(SplitTextLines(text).size()); }

bool MemoAcceptsEnter(int maxLines, std::string_view text) {
  return maxLines <= 0 || MemoLineCount(text) < maxLines - 1;
}

}  // namespace zephra
