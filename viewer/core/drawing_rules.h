#pragma once

// Rules of the fan view's drawing page without widgets: the scale of a fan grid drawn
// in its wall opening and the mail link that requests a missing drawing or
// construction scheme.

#include <string>

namespace zephra {

// Pixels per mm of a fan grid's opening: the smaller of 585 / (free height x u x 1.25)
// and 780 / (free width x u x 1.25), u being the unit factor (1 mm, 25.4 inch). 0 when
// a free size is not above 0: no grid is drawn then, the measure list and the notice
// still show.
double FanGridScale(double freeWidth, double freeHeight, double unitFactor);

// What a request mail names. Tag 0 asks for the drawing, 1 for the construction scheme.
struct TDrawingRequest {
  int Tag = 0;
  std::string TypeName;   // the variant's name
  std::string ArtNo;      // the variant's article number, may be empty
  std::string FileName;   // the missing drawing or scheme file, may be empty
  std::string ErrorText;  // the page's error label
};

// "mailto:" + address + "?Subject=" + subject + "&Body=" + body with translated
// captions; every inserted text is percent-encoded, so "&", "#", "?" or "%" in a name
// or an error text keep the link whole. Lines of the body end with "%0A".
std::string DrawingRequestMailto(const std::string& address, const TDrawingRequest& request);

}  // namespace zephra
