#pragma once

// The exports of the fan shown in a fan view: the quotation request of the fan and its
// accessories, the variant's IFC model enriched with the maker's contact and the fan's
// technical data, and the points of the shown curves as tab-separated text. All three
// ask the user through the prompts and write through a temporary name.

#include <string>

#include "base/address.h"

namespace zephra {

class IPrompts;
class TFanViewer;
struct TQuotation;

// ---- Quotation request ("Angebot_Import") ---------------------------------------
// The records of the view: the position text, the chosen fan article (written even at
// quantity 0) and every accessory with a quantity other than 0 not included in the fan.
TQuotation FanQuotation(const TFanViewer& viewer, const std::string& requestName,
                        const std::string& positionText);
// Export2PA: the save dialog "proAlpha Export", the request name and the position
// text; cancel at any of the three writes nothing. True when the file was written; a
// write failure is shown as an error. Nothing without a fan and a variant.
bool ExportFanQuotation(const TFanViewer& viewer, IPrompts& prompts);

// ---- IFC model ---------------------------------------------------------------------
enum class TIfcExportResult {
  ieFailed,     // nothing written: no variant, no source, or the target not written
  ieRefused,    // nothing written: the source is no model that can be taken whole
  ieSaved,      // the model with both property sets
  ieUnchanged,  // the model has no element with the variant's IFC_ID: saved as it was
};
// The maker's contact of "manufacturer information": an installation setting, the
// maker's own address until the installation sets another.
TAddress& IfcMakerContact();
// CreateAndSaveIFC: "manufacturer information" (the maker's contact of the settings)
// and "technical data" (the variant's, with the fixed operating point's values) added
// to the element named by the variant's IFC_ID, written to target.
TIfcExportResult CreateAndSaveIFC(TFanViewer& viewer, const std::string& source,
                                  const std::string& target);

// ---- Curve points ------------------------------------------------------------------
// MyExcelExport: nothing unless the engine has a shown curve field; the save dialog,
// the point count, then the lines of the operating point's curve and of every curve of
// the shown set, saved and opened. The engine's point count, curve type, curve and
// point index are as before afterwards. True when the file was written.
bool ExportCurvePoints(TFanViewer& viewer, IPrompts& prompts);

}  // namespace zephra
