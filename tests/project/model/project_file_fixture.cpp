/*
 * Makes, reads back and clears away project archives for the tests, and plays the life-cycle data.
 * ProjectFiles points the program-wide temporary folder into its own folder when built, and its
 * destructor puts back the password and limits a test may have changed, so two of them alive at
 * once would disturb each other. The stub keeps a marker it has read in Staged until CommitStaged
 * moves it to Current, so a load that stops in between leaves Current as it was.
 */
#include "tests/project/model/project_file_fixture.h"

#include <filesystem>

#include "base/globals.h"
#include "base/io/zip_archive.h"
#include "base/text/xml_nodes.h"

namespace zephra {

namespace fs = std::filesystem;

void StubLCC::AddToXML(pugi::xml_node LCCNode) const { XMLAddChildStr(LCCNode, "Marker", Marker); }

bool StubLCC::ReadStaged(pugi::xml_node LCCNode, TProjectItems& Items, std::string& Error) {
  if (RefuseRead) {
    Error = "life-cycle data refused";
    return false;
  }
  Staged = XMLChildAsStr(LCCNode, "Marker", "");
  StagedPositions = Items.Count();
  return true;
}

void StubLCC::CommitStaged() {
  Current = Staged;
  Staged.clear();
}

void StubLCC::DisconnectProject(const TProjectItem*) { ++Disconnects; }

ProjectFiles::ProjectFiles() {
  Globals().ProjectTempDir = TempDir();
  fs::create_directories(TempDir());
}

ProjectFiles::~ProjectFiles() {
  Globals().ProjectTempDir.clear();
  Globals().FilePassword = "kyt8534";
  Globals().FileEntryMaxSize = TGlobals().FileEntryMaxSize;
  Globals().FileMaxPositions = TGlobals().FileMaxPositions;
  Globals().FileMaxListItems = TGlobals().FileMaxListItems;
  Globals().FileMaxElements = TGlobals().FileMaxElements;
}

std::vector<std::string> ProjectFiles::TempFiles() const {
  std::vector<std::string> files;
  std::error_code ec;
  // The error-code overloads keep a missing folder from throwing; the list is then simply empty.
  for (fs::directory_iterator it(TempDir(), ec), end; !ec && it != end; it.increment(ec))
    files.push_back(it->path().filename().string());
  return files;
}

std::string ProjectFiles::MakeFile(const std::string& Name, const std::string& Xml,
                                   const std::string& Password) const {
  const fs::path build = folder_.Path() / "build";
  // The entry takes the stem of Name: Mit.zppf holds Mit.dat.
  const fs::path entry = build / (fs::path(Name).stem().string() + ".dat");
  fs::remove_all(build);
  folder_.Write("build/" + entry.filename().string(), Xml);
  const std::string file = folder_.Dir() + Name;
  // An archive left from an earlier call goes first, so the new one holds this single entry.
  fs::remove(file);
  ZipAddFile(entry.string(), file, Password.empty() ? Globals().FilePassword : Password);
  fs::remove_all(build);
  return file;
}

std::string ProjectFiles::XmlOf(const TProject& Project, const ILCCData* LCC) {
  pugi::xml_document doc;
  WriteProjectXml(doc, Project, LCC);
  return ProjectXmlText(doc);
}

std::string ProjectFiles::EntryOf(const std::string& File) const {
  std::string data, name;
  // The cap is 4 GiB and not FileEntryMaxSize, so a test that lowers that limit can still read its
  // files. The 64-bit type is needed because 1 << 32 does not fit an int.
  UnzipFirstFileToMemory(File, Globals().FilePassword, std::uint64_t{1} << 32, data, name);
  return data;
}

}  // namespace zephra
