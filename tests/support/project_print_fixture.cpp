#include "tests/support/project_print_fixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tests/support/files_fixture.h"

namespace zephra::test {

namespace fs = std::filesystem;

namespace {

TProjectItem& AddFan(TProject& Project, const std::string& Text, const std::string& Type,
                     bool Selected) {
  TProjectItem& pi = Project.NewPI();
  pi.FItemType = piFan;
  pi.FPosition = Text;
  pi.FTypename = Type;
  pi.FSelected = Selected;
  pi.FFanCount = 1;
  pi.PIFan().Anzahl = 1;
  return pi;
}

// The item needs its ArtNoItem already, since the accessory is added through it.
void AddAcc(TProjectItem& PI, const std::string& ArtNo, int Anzahl, const std::string& PDFFile) {
  TAccessorie& a = PI.ArtNoItem->Accessories().AddItem();
  a.ArtNo = ArtNo;
  a.Anzahl = Anzahl;
  a.PDFFile = PDFFile;
}

void WriteFile(const std::string& File, const std::string& Content) {
  std::ofstream out(File, std::ios::binary);
  out << Content;
}

}  // namespace

// Two selected fans share position "A" and the flange sheet but differ in type, and the cover has
// a count of 0. The accessory list holds one entry without a sheet and one whose file the view
// never creates. "B" is not selected, and "Gone" is the type LoadPosition refuses.
void TDocWalkProject::Fill(TProject& Project) const {
  TProjectItem& a1 = AddFan(Project, "A", "TypeA1", true);
  AddAcc(a1, "FL-1", 1, "acc_flange.pdf");
  AddAcc(a1, "CV-1", 0, "acc_cover.pdf");
  TProjectItem& a2 = AddFan(Project, "A", "TypeA2", true);
  AddAcc(a2, "FL-1", 2, "acc_flange.pdf");
  TProjectItem& list = Project.NewPI();
  list.FItemType = piSAcc;
  list.FPosition = "Zubehör";
  list.FSelected = true;
  AddAcc(list, "LS-1", 1, "acc_list.pdf");
  AddAcc(list, "NP-1", 1, "");
  AddAcc(list, "MS-1", 1, "acc_missing.pdf");
  AddFan(Project, "B", "TypeB", false);
  AddFan(Project, "Gone", "Gone", true);
}

// File names are appended directly, so Cache must end with a path separator. acc_missing.pdf is
// left out on purpose to keep its lookup failing.
TScriptedDocView::TScriptedDocView(const std::string& Cache) : fCache(Cache) {
  fs::create_directories(Cache);
  for (const char* name : {"pi_shared.pdf", "manual_A1.pdf", "manual_A2.pdf", "acc_flange.pdf",
                           "acc_cover.pdf", "acc_list.pdf"})
    WriteFile(Cache + name, std::string("%PDF-1.4 ") + name);
}

// A refused position is recorded too. Only a pointer is kept, so the item must outlive the calls
// that follow.
bool TScriptedDocView::LoadPosition(const TProjectItem& PI) {
  Loaded.push_back(PI.GetPosition());
  fPI = &PI;
  return PI.FTypename != "Gone";
}

bool TScriptedDocView::WriteDataSheet(const std::string& File) {
  // Recorded before the change below, so a test sees the options the walk had set for this sheet.
  SheetOptions.push_back(Globals().DataSheetPrintOptions);
  // What the walk set must come back after it.
  Globals().DataSheetPrintOptions.PrintLanguage = 1;
  if (fPI->GetPosition() == ThrowAt) throw std::runtime_error("view failed");
  if (fPI->GetPosition() == FailSheetOf) return false;
  WriteFile(File, "%PDF-1.4 data sheet of " + fPI->FTypename);
  return true;
}

bool TScriptedDocView::WriteTender(int Kind, const std::string& File) {
  WriteFile(File, "tender " + std::to_string(Kind) + " of " + fPI->FTypename);
  return true;
}

std::string TScriptedDocView::FetchDocument(int Kind) {
  // Any type other than TypeA1 gets the manual of A2. The product information ignores the type, so
  // several positions yield the same path.
  const std::string suffix = fPI->FTypename == "TypeA1" ? "A1" : "A2";
  switch (Kind) {
    case pdProductInfo:
      return fCache + "pi_shared.pdf";
    case pdManual:
      return fCache + "manual_" + suffix + ".pdf";
    default:
      return {};
  }
}

std::string TScriptedDocView::FetchAccessorySheet(const TAccessorie& Acc) {
  const std::string file = fCache + Acc.PDFFile;
  // The empty name is tested first because the path would then be the cache folder itself, which
  // exists.
  return !Acc.PDFFile.empty() && fs::exists(file) ? file : std::string();
}

// Keeps bare file names, since the folders differ from run to run. Each file is opened during the
// call, and peek also catches an empty one; AllReadable is only ever cleared here, so one bad file
// in any call shows at the end.
void TRecordingReport::ShowPrint(const std::vector<std::string>& PDFPages) {
  std::vector<std::string> names;
  for (const std::string& f : PDFPages) {
    names.push_back(fs::path(f).filename().string());
    std::ifstream in(f, std::ios::binary);
    if (!in || in.peek() == EOF) AllReadable = false;
  }
  Shown.push_back(names);
}

bool TRecordingReport::ExportArticleList(const std::string& File) {
  WriteFile(File, "%PDF-1.4 article list");
  return true;
}

std::vector<std::string> ZipListing(const std::string& Archive) {
  TempFolder folder;
  const std::string out = folder.Dir() + "listing.txt";
  // The paths arrive as arguments and not inside the script text, so they need no Python escaping.
  // testzip reads the members and compares their checksums; a failed assert or an archive that
  // cannot be opened gives a non-zero exit code, reported below as the single entry "unreadable".
  const std::string script =
      "import sys, zipfile\n"
      "with zipfile.ZipFile(sys.argv[1]) as z, open(sys.argv[2], 'w') as o:\n"
      "    assert z.testzip() is None\n"
      "    for i in z.infolist():\n"
      "        o.write(i.filename + (' encrypted' if i.flag_bits & 1 else ' plain') + '\\n')\n";
  const std::string scriptFile = folder.Write("list.py", script).string();
  if (RunCommand("python3 '" + scriptFile + "' '" + Archive + "' '" + out + "'") != 0)
    return {"unreadable"};
  std::vector<std::string> lines;
  std::ifstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace zephra::test
