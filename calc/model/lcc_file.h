#pragma once

// The life-cycle-cost file ".zplf": a password-protected zip archive holding one XML
// document with the writer's settings and the model. Project files (".zppf") carry
// the same model tree in their element "LCCData"; the life-cycle-cost editor takes it
// out of them as well.

#include <pugixml.hpp>
#include <string>

#include "calc/model/lcc.h"
#include "project/model/project_file.h"

namespace zephra {

class IPrompts;
class IProgress;
class TQmADOCom;

// The version of the model tree.
inline constexpr char kLCCDataVersion[] = "1.0";

// The status-bar label of a file version: "V " + version, "Vo" without one.
std::string LCCVersionLabel(const std::string& version);

// Builds the document of a ".zplf" file (root "Zephra10", the program-wide settings,
// "LCCData" with its version and the model) and gives the version label.
std::string WriteLCCXml(pugi::xml_document& doc, const TLCC& model);

// What reading a document or file gave.
struct TLCCReadResult {
  bool Loaded = false;            // the model was read
  TProjectFileSettings Settings;  // the file's settings (ReadProjectSettings)
  std::string VersionLabel;
  std::string Error;  // why the model could not be read (it is then unchanged)
};

// The settings of the root's "ProjectSettings" and the model of its "LCCData", which
// replaces the model's groups and comparisons only when it was read completely.
void ReadLCCXml(pugi::xml_node root, TLCC& model, TLCCReadResult& result);

// Writes the model to fileName (never with link indexes; LCCLinked stays) as the
// project file does (SaveZippedDocument): false with a message ("Code 2", "Code 2/2",
// "Code 3"), the target then unchanged.
bool SaveLCCFile(TLCC& model, const std::string& fileName, IPrompts& prompts);

// Reads a ".zplf" file, or the life-cycle costs of a ".zppf" project file (extension
// in any case; others are ignored without a message), into the model in 4 progress
// steps. Documents of other versions and project files go through the converter
// (com: its catalogue connection). A file that cannot be opened, is not well-formed or
// holds no usable life-cycle costs gives a message and leaves the model unchanged.
TLCCReadResult LoadLCCFile(TLCC& model, const std::string& fileName, IPrompts& prompts,
                           IProgress& progress, TQmADOCom* com);
// The part of LoadLCCFile after the file's entry was read into doc (fileName's
// extension tells a project file; it names the file in messages).
TLCCReadResult LoadLCCDocument(TLCC& model, pugi::xml_document& doc, const std::string& fileName,
                               IPrompts& prompts, IProgress& progress, TQmADOCom* com);

}  // namespace zephra
