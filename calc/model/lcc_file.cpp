/*
 * Writes life-cycle costs to a zipped ".zplf" document and reads them back from such a file or
 * from a project file. Loading runs in stages: LoadLCCFile checks the extension and unpacks,
 * LoadLCCDocument converts older data in memory, and ReadLCCXml fills the model. Callers must go
 * by result.Loaded, because some failures show no message. Saving builds the whole tree before the
 * file is written.
 */
#include "calc/model/lcc_file.h"

#include <exception>
#include <filesystem>

#include "base/i18n/translations.h"
#include "base/progress.h"
#include "base/prompts.h"
#include "base/text/text_routines.h"
#include "base/text/xml_nodes.h"
#include "engine/currency_rate.h"
#include "engine/engine_settings.h"
#include "project/model/project.h"
#include "project/model/project_converter.h"

namespace zephra {

namespace {

// Link indexes are never written to a ".zplf" file: the model's flag is off while the
// tree is built and back afterwards.
class TUnlinkedWhileBuilding {
 public:
  // The initialiser list reads the flag before the body turns it off. The destructor restores that
  // value even when building the tree throws.
  explicit TUnlinkedWhileBuilding(TLCC& model) : model_(model), linked_(model.LCCLinked()) {
    model_.SetLCCLinked(false);
  }
  ~TUnlinkedWhileBuilding() { model_.SetLCCLinked(linked_); }
  TUnlinkedWhileBuilding(const TUnlinkedWhileBuilding&) = delete;
  TUnlinkedWhileBuilding& operator=(const TUnlinkedWhileBuilding&) = delete;

 private:
  TLCC& model_;
  bool linked_;
};

}  // namespace

std::string LCCVersionLabel(const std::string& version) {
  // "1.2" becomes "V 1.2"; a document without a version gets "Vo".
  return version.empty() ? "Vo" : "V " + version;
}

// Leaves the model's linked flag alone, so a caller writing a ".zplf" must have turned it off, as
// SaveLCCFile does.
std::string WriteLCCXml(pugi::xml_document& doc, const TLCC& model) {
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  pugi::xml_node root = XMLAddChild(doc, "Zephra10");
  XMLAddChildStr(root, "File-Version", "100");
  AddProjectSettings(root);
  pugi::xml_node data = XMLAddChildKind(root, "LCCData");
  // A later load compares this with its own kLCCDataVersion; when they match, a ".zplf" skips the
  // converter.
  XMLAddChildStr(data, "Version", kLCCDataVersion);
  model.AddToXML(data);
  return LCCVersionLabel(kLCCDataVersion);
}

void ReadLCCXml(pugi::xml_node root, TLCC& model, TLCCReadResult& result) {
  result.Settings = ReadProjectSettings(XMLFindChild(root, "ProjectSettings"));
  // Without this node only the settings are filled, and Loaded and the model stay as they were.
  if (pugi::xml_node data = XMLFindChild(root, "LCCData")) {
    // The file's link indexes name positions of the file's own project, not of the
    // project open now: the fans read unlinked, from their own records.
    // The model changes only when the whole tree was read.
    TProjectItems none;
    result.Loaded = model.ReadStaged(data, none, result.Error);
    model.CommitStaged();
    // The money into the program's currency, as the project's prices.
    if (result.Loaded)
      model.ConvertCurrency(
          ConversionRate(FileCurrency(result.Settings), EngineGlobals().CurrentCurrency));
  }
}

bool SaveLCCFile(TLCC& model, const std::string& fileName, IPrompts& prompts) {
  pugi::xml_document doc;
  {
    // The inner block ends the guard before the save, so the model has its flag back while
    // SaveZippedDocument works with the prompts.
    TUnlinkedWhileBuilding unlinked(model);
    WriteLCCXml(doc, model);
  }
  return SaveZippedDocument(doc, fileName, ".zplf", prompts, {});
}

TLCCReadResult LoadLCCFile(TLCC& model, const std::string& fileName, IPrompts& prompts,
                           IProgress& progress, TQmADOCom* com) {
  TLCCReadResult result;
  const std::string ext = std::filesystem::path(fileName).extension().string();  // any case
  const bool projectFile = SameTextAZ(ext, ".zppf");
  // Other extensions return here without a message and without the file being opened.
  if (!projectFile && !SameTextAZ(ext, ".zplf")) return result;

  pugi::xml_document doc;
  const std::string error =
      OpenZippedDocument(fileName, doc,
                         projectFile ? "Keine Projektdatei (kein Zip-Archiv)"
                                     : "Keine Laufzeitkostendatei (kein Zip-Archiv)");
  if (!error.empty()) {
    prompts.ShowMessage(TMessageKind::mkError, "Info", error);
    return result;
  }
  return LoadLCCDocument(model, doc, fileName, prompts, progress, com);
}

TLCCReadResult LoadLCCDocument(TLCC& model, pugi::xml_document& doc, const std::string& fileName,
                               IPrompts& prompts, IProgress& progress, TQmADOCom* com) {
  TLCCReadResult result;
  const bool projectFile =
      SameTextAZ(std::filesystem::path(fileName).extension().string(), ".zppf");
  progress.SetSteps(4);
  progress.NextStep(TranslateText("LCC-Datei öffnen"));
  const std::string version = ReadDocVersion(doc, projectFile ? "ProjectData" : "LCCData");
  // Taken before the converters run, so the label names the version the file came with, even if
  // its data is converted afterwards.
  result.VersionLabel = LCCVersionLabel(version);
  // 0 means go on and read, 1 that the version is too old, any other value that a project file
  // holds no costs. A ".zplf" of the current version runs no converter and keeps the 0.
  int answer = 0;
  const TConverterEnv converter{&progress, com};
  try {
    if (projectFile) {
      answer = ConvertProjectLCCData(doc, converter);
    } else if (version != kLCCDataVersion) {
      answer = CheckLCCFileVersion(doc, converter);
    }
  } catch (const std::exception& e) {
    // The converters were given only the document, so the model is still unchanged when this
    // returns.
    prompts.ShowMessage(TMessageKind::mkError, "Info", fileName + ": " + e.what());
    return result;
  }
  if (answer == 0) {
    progress.NextStep(TranslateText("Laufzeitkosten laden"));
    pugi::xml_node root = XMLFindChildDoc(doc, "Zephra10");
    // Checked before ReadLCCXml, so a document refused here never reaches the model.
    if (const std::string lists = CheckDocumentLists(root); !lists.empty()) {
      prompts.ShowMessage(TMessageKind::mkError, "Info", fileName + ": " + lists);
      return result;
    }
    ReadLCCXml(root, model, result);
    // The result is still returned after this message, and its Loaded flag decides what the caller
    // does.
    if (!result.Error.empty())
      prompts.ShowMessage(TMessageKind::mkError, "Info", fileName + ": " + result.Error);
    progress.NextStep(TranslateText("Einträge aktualisieren"));
  } else {
    prompts.ShowMessage(
        TMessageKind::mkInformation, "Info",
        TranslateText(answer == 1
                          ? "Diese LCC-Version ist veraltet und wird nicht mehr unterstützt."
                          : "Die gewählte Projektdatei enthält keine Laufzeitkosten."));
  }
  return result;
}

}  // namespace zephra
