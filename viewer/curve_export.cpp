/*
 * Turns the answer to the point count prompt into a count, picks the points of a curve to export
 * and joins the lines into Windows-1252 text.
 */
#include "viewer/curve_export.h"

#include <algorithm>

#include "base/delimited_text.h"
#include "base/numbers.h"
#include "base/text_encoding.h"

namespace zephra {

int CurveExportPointCount(bool confirmed, const std::string& text) {
  if (!confirmed) return 10;
  return std::clamp(ParseIntDef(text, 10), 0, kCurveExportMaxCount);
}

// Takes the first run of inside points plus one neighbour on either side: outside, outside,
// inside, inside, outside, outside gives 1, 2, 3, 4. No inside point gives an empty list.
std::vector<int> CurveExportPoints(const std::vector<bool>& inside) {
  std::vector<int> points;
  const int count = static_cast<int>(inside.size());
  int i = 0;
  while (i < count && !inside[i]) ++i;
  if (i == count) return points;
  if (i > 0) points.push_back(i - 1);
  for (; i < count; ++i) {
    points.push_back(i);
    if (!inside[i]) break;  // the first point outside ends the curve
  }
  return points;
}

std::string CurveExportFile(const std::vector<std::vector<std::string>>& lines) {
  std::string text;
  for (const std::vector<std::string>& fields : lines)
    text += (fields.empty() ? std::string() : DelimitedText(fields, '\t', '"')) + "\r\n";
  return EncodeWindows1252(text);
}

}  // namespace zephra
