#pragma once

// The project file ".zppf": a zip archive with one password-protected entry
// "<name>.dat" that holds the XML tree of the writer's settings, the project and, when
// linked, the life-cycle-cost data. Saving and loading as the project editor does them,
// with its questions, messages and progress steps.

#include <cstdint>
#include <functional>
#include <pugixml.hpp>
#include <string>

#include "base/progress.h"
#include "base/prompts.h"
#include "project/model/lcc_data.h"
#include "project/model/project.h"

namespace zephra {

class TQmADOCom;

// The layout version the writer stores in "ProjectData".
inline constexpr const char* kProjectDataVersion = "3.1";

// The writer's settings ("ProjectSettings"), read back into the editor's FileDensity,
// FileUnit, FileLang and FileNPSystem.
struct TProjectFileSettings {
  bool Present = false;   // the file has "ProjectSettings"
  double Density = 0;     // kg/m³
  int UnitSystem = 0;     // 0 m³/h and Pa, 1 cfm and inWG, 2 l/s and Pa
  int Language = 0;       // language id
  int LwaUnitSystem = 0;  // 0 Lw, 1 LwA
  std::string Currency;   // code of the currency the prices are in; empty: not written
};

// What the main window hears from a load (sent only when the whole load succeeded).
class IProjectFileListener {
 public:
  virtual ~IProjectFileListener() = default;
  // The file's settings were read (the file has "ProjectSettings"), with its positions,
  // before the question whether to take its life-cycle costs and before the loaded
  // project takes the place of the current one.
  virtual void FileSettingsLoaded(const TProjectFileSettings& Settings) = 0;
  // The life-cycle-cost data were taken from the file.
  virtual void LCCLoaded() = 0;
  // The loaded project is about to take the place of the current one, whose positions
  // are still there (links to them are dropped here).
  virtual void ProjectReplacing() {}
};

// Everything a save or load works with. Progress, LCC and Listener may be null.
struct TProjectFileEnv {
  TProjectFileEnv(TProject& project, IPrompts& prompts) : Project(project), Prompts(prompts) {}

  TProject& Project;
  IPrompts& Prompts;
  IProgress* Progress = nullptr;
  ILCCData* LCC = nullptr;
  IProjectFileListener* Listener = nullptr;
  // The connection the converter rebuilds old positions on (the project's when null).
  TQmADOCom* ConverterCom = nullptr;
  // Puts the finished zip in place of the target (replaceable for tests).
  std::function<bool(const std::string& Source, const std::string& Target)> ReplaceFile;

  // Set by Save and Load: "V " + the file's version, or "Vo" without one.
  std::string VersionLabel;
  // Set by a successful load.
  TProjectFileSettings FileSettings;
};

enum class TSaveResult { srWritten, srCancelled, srFailed };
enum class TLoadResult { lrLoaded, lrIgnored, lrFailed };

// The question of a save of a project that has life-cycle costs beside it: link them
// and save them with it (prOK), save without them (prLater), or cancel; and that of a
// load of a file holding life-cycle costs: load them (prOK), over the present ones when
// Replacing (the question then says so).
TQuestion LinkLCCQuestion();
TQuestion LoadLCCQuestion(bool Replacing);

// Builds the tree into an empty document (root "Zephra10"); the life-cycle-cost data
// are added when the project is linked and LCC is given.
void WriteProjectXml(pugi::xml_document& Doc, const TProject& Project, const ILCCData* LCC);
// The document as the file's entry: XML 1.0 without declaration, indented, UTF-8.
std::string ProjectXmlText(const pugi::xml_document& Doc);
TProjectFileSettings ReadProjectSettings(pugi::xml_node Node);
// The currency the file's money is in (Settings.Currency); nullptr when the file names
// none or one the catalogue does not know.
const TCurrency* FileCurrency(const TProjectFileSettings& Settings);
// The program's settings as the container "ProjectSettings" of Root (project and
// life-cycle-cost files).
void AddProjectSettings(pugi::xml_node Root);

// Saves Doc (ProjectXmlText's form) as the one password-protected entry "<name>.dat" of
// a zip archive "<name>" + ZipExt in ProjectTempDir and puts the archive in place of
// FileName (ReplaceFile, CopyFileReplacing when empty). False with a message ("Code 2",
// "Code 2/2", or "Code 3" naming the archive kept for the user): the target is then as
// it was, and no ".dat" is left.
bool SaveZippedDocument(
    const pugi::xml_document& Doc, const std::string& FileName, const std::string& ZipExt,
    IPrompts& Prompts,
    const std::function<bool(const std::string& Source, const std::string& Target)>& ReplaceFile);
// Reads the first entry of FileName (password and size cap of the settings) into Doc and
// checks that it is well-formed and not nested too deep. Empty when it is, else the
// message naming the file and the reason; NotZipReason (translated here) is the reason
// for a file that is no zip archive: the reader's own kind of file.
std::string OpenZippedDocument(
    const std::string& FileName, pugi::xml_document& Doc,
    const std::string& NotZipReason = "Keine Projektdatei (kein Zip-Archiv)");
// The XML text of such an entry into Doc, with the same checks and messages.
std::string ReadDocumentText(const std::string& FileName, std::string Text,
                             pugi::xml_document& Doc);

// Checks the numbered lists of a project or life-cycle-cost tree (layout "3.1" / "1.0")
// before anything is read from it, and a save checks its tree the same way before it
// replaces a file: every list ("Items", "OPList", "Steps", "FanItems", "GroupItems",
// "RoIItems", "CurGroups", "NewGroups") holds exactly its items 1 .. Count, once each
// (the project's own position list may hold "Item0" besides, as older writers wrote
// it), and the tree keeps to the limits of the settings (FileMaxPositions positions and
// as many life-cycle-cost fans, FileMaxListItems list items in all). Empty when it does,
// else the reason, naming the list.
std::string CheckDocumentLists(pugi::xml_node Root);

// A file as this program last read or wrote it: a later save compares it with the file's
// present state to see whether another program (another copy of this one) has replaced
// or changed it since. Equal stamps: the same file, unchanged.
struct TFileStamp {
  bool Exists = false;
  std::uintmax_t Device = 0, Inode = 0, Size = 0;
  std::int64_t ModifiedNs = 0;  // time of the last change of its content, nanoseconds
  bool operator==(const TFileStamp&) const = default;
};
// The stamp of FileName now (Exists false when it names no regular file: nothing a save
// would take from anyone).
TFileStamp FileStampOf(const std::string& FileName);

// Writes the project to FileName. A failure leaves the target as it was (a zip that
// could not be put in place stays in the project temporary folder and is named in the
// message); only srWritten means the project is saved.
TSaveResult SaveProjectFile(const std::string& FileName, TProjectFileEnv& Env);
// Reads the project file FileName ("*.zppf" in any case; others are ignored). The
// project, the settings and the life-cycle-cost data change only when the whole file
// was read; any failure gives a message naming the file and the reason.
TLoadResult LoadProjectFile(const std::string& FileName, TProjectFileEnv& Env);
// The part of LoadProjectFile after the entry was read into Doc (FileName names the
// file in messages).
TLoadResult LoadProjectDocument(pugi::xml_document& Doc, const std::string& FileName,
                                TProjectFileEnv& Env);

}  // namespace zephra
