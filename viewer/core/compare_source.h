#pragma once

// The comparison record of a fan view (compared_view.h), built from the view's model and
// its curve page; the fan-view window hands it to the comparison tab.

#include <string>

#include "viewer/core/compared_view.h"

namespace zephra {
class TFanViewer;
}

namespace zephra::viewer {

class TFanViewCharts;

// The record of the view as it stands: the loaded fan and selected variant, the pressure
// chart's curves of the fan (limit parabolas and the system curve left out) and the
// rounded main operating point. gridPicture is the file of the fan-grid picture the view
// has drawn (empty: none); a fan grid shows it in place of the dimension drawing.
TCompareSource CompareSourceOf(TFanViewer& viewer, const TFanViewCharts& charts,
                               const std::string& gridPicture);

}  // namespace zephra::viewer
