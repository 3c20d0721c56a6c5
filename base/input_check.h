#pragma once

// The checks of the one-value input prompt and the line rule of the memo editor,
// without widgets: which entries enable OK and when Enter may add a line. The keys
// of a number entry all reach it; the entry is read as a typed figure (ReadTypedFigure).

#include <string>
#include <string_view>
#include <vector>

namespace zephra {

// What the input prompt accepts: any text, a whole number or a decimal number.
enum class TkeyPressType { kpAll, kpInt, kpDbl };

// The checks of the input prompt as its caller sets them.
struct TInputCheck {
  bool CheckInput = false;  // check the entry while it is typed
  TkeyPressType KeyPressType = TkeyPressType::kpAll;
  double maxZahl = 0;                  // upper limit of a number entry
  std::vector<std::string> CheckList;  // texts the entry must not equal (kpAll)
};

// True when the entry passes the checks: without CheckInput always; kpAll when it
// equals no text of CheckList (case of A to Z ignored); kpInt when it is a whole
// figure of at most maxZahl; kpDbl when it is a figure of at most maxZahl, each read as
// typed in either convention (ReadTypedFigure). No lower limit.
bool InputValid(const TInputCheck& check, std::string_view entry);
// The entry as the caller gets it: a figure of a number entry in the program's number
// format, anything else as typed.
std::string InputAnswerText(const TInputCheck& check, std::string_view entry);

// The line count of a memo as the memo counts its lines: a last empty line (a text
// ending in a line break) is not counted.
int MemoLineCount(std::string_view text);
// Whether Enter may add a line to a memo of `text` with at most maxLines lines
// (0: no limit): refused once the memo holds maxLines - 1 lines or more.
bool MemoAcceptsEnter(int maxLines, std::string_view text);

}  // namespace zephra
