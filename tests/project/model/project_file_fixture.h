#pragma once

// Project files for the tests: a temporary project folder, files made from XML texts,
// a life-cycle-cost stub and a recording listener.

#include <string>
#include <vector>

#include "project/model/project_file.h"
#include "tests/support/files_fixture.h"

namespace zephra {

// The life-cycle-cost data as the tests need them: linked fans present or not, a marker
// element written, the staged read recorded (or refused).
class StubLCC : public ILCCData {
 public:
  bool HasActivePI() const override { return Active; }
  bool HoldsData() const override { return !Current.empty(); }
  void AddToXML(pugi::xml_node LCCNode) const override;
  bool ReadStaged(pugi::xml_node LCCNode, TProjectItems& Items, std::string& Error) override;
  void CommitStaged() override;
  void DiscardStaged() override { Staged.clear(); }
  void DisconnectProject(const TProjectItem* PI) override;
  void ConvertUnits(int, int) override {}
  void ConvertCurrency(double) override {}

  bool Active = false;
  bool RefuseRead = false;
  std::string Marker = "lcc";  // written as "Marker"
  std::string Staged;          // the marker read, not committed yet
  std::string Current;         // the committed marker
  int StagedPositions = 0;     // positions the staged read saw
  int Disconnects = 0;
};

class RecordingListener : public IProjectFileListener {
 public:
  void FileSettingsLoaded(const TProjectFileSettings& Settings) override {
    Settings_.push_back(Settings);
  }
  void LCCLoaded() override { ++LCCLoads; }
  std::vector<TProjectFileSettings> Settings_;
  int LCCLoads = 0;
};

// A temporary folder with the project temporary folder "Pro/" below it (set in the
// program-wide settings for the test's lifetime).
class ProjectFiles {
 public:
  ProjectFiles();
  ~ProjectFiles();
  const test::TempFolder& Folder() const { return folder_; }
  std::string TempDir() const { return folder_.Dir() + "Pro/"; }
  // Files left in the project temporary folder.
  std::vector<std::string> TempFiles() const;
  // A project file Name (".zppf") whose entry "<stem>.dat" holds Xml, with the given
  // password (the program's by default).
  std::string MakeFile(const std::string& Name, const std::string& Xml,
                       const std::string& Password = "") const;
  // The XML text of a project as written into a file.
  static std::string XmlOf(const TProject& Project, const ILCCData* LCC = nullptr);
  // The entry text of a project file.
  std::string EntryOf(const std::string& File) const;

 private:
  test::TempFolder folder_;
};

}  // namespace zephra
