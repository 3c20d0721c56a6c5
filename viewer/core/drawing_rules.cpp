/*
 * Pure calculations for the drawing page: one fits a fan grid into a fixed pixel area, the other
 * assembles a mail link from encoded pieces.
 */
#include "viewer/core/drawing_rules.h"

#include <algorithm>

#include "base/i18n/translations.h"
#include "base/text/text_routines.h"

namespace zephra {

double FanGridScale(double freeWidth, double freeHeight, double unitFactor) {
  // The negated comparisons also catch NaN, which then gives 0.
  if (!(freeWidth > 0) || !(freeHeight > 0) || !(unitFactor > 0)) return 0;
  // A 500 x 500 opening with factor 1 gives 0.936 and 1.248, so the height decides.
  return std::min(585 / (freeHeight * unitFactor * 1.25), 780 / (freeWidth * unitFactor * 1.25));
}

std::string DrawingRequestMailto(const std::string& address, const TDrawingRequest& request) {
  const auto tr = [](const char* text) { return PercentEncode(TranslateText(text)); };
  const bool scheme = request.Tag == 1;
  // The literal %20 and %0A stay outside PercentEncode, which would encode their percent sign
  // again.
  std::string body = tr("Typ") + ":%20" + PercentEncode(request.TypeName);
  if (!request.ArtNo.empty()) body += "%0A" + tr("Art-Nr.") + ":" + PercentEncode(request.ArtNo);
  if (!request.FileName.empty())
    body +=
        "%0A" + tr(scheme ? "Aufbauschema" : "Zeichnung") + ":" + PercentEncode(request.FileName);
  body += "%0A" + PercentEncode(request.ErrorText);
  const std::string subject = tr(scheme ? "Fehlendes Aufbauschema" : "Fehlende Zeichnung");
  return "mailto:" + address + "?Subject=" + subject + "&Body=" + body;
}

}  // namespace zephra
