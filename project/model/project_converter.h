#pragma once

// Project documents of earlier releases ("2.1" to "3.0") brought up to the current layout,
// one version step at a time, in memory; the step to "3.0" rebuilds every position from
// the catalogue database. The file on disk is never changed.

#include <pugixml.hpp>
#include <string>

namespace zephra {

class IProgress;
class TQmADOCom;

// What a conversion works with: the progress of the caller (its sub-steps show
// "Konvertiere: <version>"; may be null) and the catalogue connection the rebuilding
// queries run on (may be null: positions are then rebuilt with default records).
struct TConverterEnv {
  IProgress* Progress = nullptr;
  TQmADOCom* Com = nullptr;
};

// The text of "Version" below the root "Zephra10" and its child Section ("ProjectData"
// or "LCCData"); empty when any element on the way is missing.
std::string ReadDocVersion(const pugi::xml_document& Doc, const char* Section);

// One step from the document's version to the next ("2.2" to "2.3" ...); false when its
// version starts no step.
bool ConvertProjectStep(pugi::xml_document& Doc, const TConverterEnv& Env);
// Upgrades a project document of version "2.1" to "3.0" to "3.1" (Doc may be replaced);
// true when it holds "3.1" afterwards.
bool ConvertProjectFile(pugi::xml_document& Doc, const TConverterEnv& Env);
// A life-cycle-cost file: 0 when "LCCData" has version "1.0", else 1.
int CheckLCCFileVersion(pugi::xml_document& Doc, const TConverterEnv& Env);
// A project file opened in the life-cycle-cost editor: 0 when Doc now holds "LCCData" of
// version "1.0", 1 when its version cannot be converted, 2 when the project holds no
// life-cycle costs (versions "2.1" and "3.0").
int ConvertProjectLCCData(pugi::xml_document& Doc, const TConverterEnv& Env);

}  // namespace zephra
