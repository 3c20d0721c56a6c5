#include "base/shadows.h"

namespace zephra {

std::vector<TShadowLine> ShadowLines(const TShadowBox& box, TShadows shadows, TShadowType type,
                                     int size, int offset, int lengthOffset) {
  std::vector<TShadowLine> lines;
  if (size == 0 || shadows.Empty()) return lines;
  const int L = box.Left, T = box.Top, R = box.Right, B = box.Bottom;
  const int O = offset, E = lengthOffset;
  const int step = size > 0 ? -1 : 1;
  const int t = static_cast<int>(type);
  for (TShadowPos side :
       {TShadowPos::spLeft, TShadowPos::spRight, TShadowPos::spTop, TShadowPos::spBottom}) {
    if (!shadows.Has(side)) continue;
    // Falling to the left or right turns over between the near and the far sides.
    const bool nearSide = side == TShadowPos::spLeft || side == TShadowPos::spTop;
    for (int f = size; f != 0; f += step) {
      // Start and end of the line, relative to the side's ends, by shadow type.
      int grow1 = 0, grow2 = 0;  // added to the start's outward and the end's outward reach
      switch (t) {
        case 0:
          grow1 = f, grow2 = f;
          break;
        case 1:
          break;
        case 2:
          grow1 = -f, grow2 = -f;
          break;
        case 3:
          grow1 = nearSide ? -f : f, grow2 = nearSide ? f : -f;
          break;
        case 4:
          grow1 = nearSide ? f : -f, grow2 = nearSide ? -f : f;
          break;
        default:
          break;
      }
      TShadowLine line{0, 0, 0, 0, f};
      const bool vertical = side == TShadowPos::spLeft || side == TShadowPos::spRight;
      const int at = side == TShadowPos::spLeft    ? L - O - f - 1
                     : side == TShadowPos::spRight ? R + O + f
                     : side == TShadowPos::spTop   ? T - O - f - 1
                                                   : B + O + f;
      const int from = (vertical ? T : L) - E - O - grow1;
      const int to = (vertical ? B : R) + E + O + grow2;
      if (vertical)
        line = {at, from, at, to, f};
      else
        line = {from, at, to, at, f};
      lines.push_back(line);
    }
  }
  return lines;
}

}  // namespace zephra
