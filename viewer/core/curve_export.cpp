/*
 * Turns a typed point count, the inside flags of a curve and rows of text fields into the
 * parameters and bytes of a curve export, in three functions that share no state.
 */
#include "viewer/core/curve_export.h"

#include <algorithm>

#include "base/text/delimited_text.h"
#include "base/text/numbers.h"
#include "base/text/text_encoding.h"
#include "engine/curve_point_run.h"

namespace zephra {

int CurveExportPointCount(bool confirmed, const std::string& text) {
  if (!confirmed) return 10;
  return std::clamp(ParseIntDef(text, 10), 0, kCurveExportMaxCount);
}

std::vector<int> CurveExportPoints(const std::vector<bool>& inside) {
  // N + 1 flags give the last index N; empty flags pass -1.
  return CurvePointRun(static_cast<int>(inside.size()) - 1, [&](int i) { return inside[i]; });
}

std::string CurveExportFile(const std::vector<std::vector<std::string>>& lines) {
  std::string text;
  for (const std::vector<std::string>& fields : lines)
    text += (fields.empty() ? std::string() : DelimitedText(fields, '\t', '"')) + "\r\n";
  return EncodeWindows1252(text);
}

}  // namespace zephra
