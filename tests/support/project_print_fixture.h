#pragma once

// The document walk of the project print and ZIP export on a project made by hand: a
// scripted off-screen view writing small files, a progress that tells when it closed, a
// report that records what it was asked to show, and the archive read back.

#include <map>
#include <string>
#include <vector>

#include "base/progress.h"
#include "project/model/project_print.h"

namespace zephra::test {

// Five positions: two fans with the text "A" (types "TypeA1", "TypeA2") sharing a
// product information and an accessory sheet, with a manual each; an accessory list
// with a sheet, an article without sheet and one whose sheet is missing; a fan "B" that
// is not selected; a fan "Gone" whose type left the catalogue.
class TDocWalkProject {
 public:
  void Fill(TProject& Project) const;
};

// Writes "<kind> of <type>" files; documents and accessory sheets come from Cache
// (created with pi_shared.pdf, manual_TypeA1.pdf as manual_A1.pdf ..., acc_*.pdf).
class TScriptedDocView : public IProjectDocView {
 public:
  explicit TScriptedDocView(const std::string& Cache);
  bool LoadPosition(const TProjectItem& PI) override;
  bool WriteDataSheet(const std::string& File) override;
  bool WriteTender(int Kind, const std::string& File) override;
  std::string FetchDocument(int Kind) override;
  std::string FetchAccessorySheet(const TAccessorie& Acc) override;

  std::string FailSheetOf;  // position text whose data sheet is not written
  std::string ThrowAt;      // position text whose data sheet throws
  std::vector<std::string> Loaded;
  std::vector<TDSPrintOptions> SheetOptions;  // the print options of each data sheet

 private:
  std::string fCache;
  const TProjectItem* fPI = nullptr;
};

// The view the walk owns, forwarding to one the test keeps.
class TForwardingDocView : public IProjectDocView {
 public:
  explicit TForwardingDocView(IProjectDocView& Target) : fTarget(Target) {}
  bool LoadPosition(const TProjectItem& PI) override { return fTarget.LoadPosition(PI); }
  bool WriteDataSheet(const std::string& File) override { return fTarget.WriteDataSheet(File); }
  bool WriteTender(int Kind, const std::string& File) override {
    return fTarget.WriteTender(Kind, File);
  }
  std::string FetchDocument(int Kind) override { return fTarget.FetchDocument(Kind); }
  std::string FetchAccessorySheet(const TAccessorie& Acc) override {
    return fTarget.FetchAccessorySheet(Acc);
  }

 private:
  IProjectDocView& fTarget;
};

// A progress window that reports its steps and when it closed.
class TClosingProgress : public SilentProgress {
 public:
  TClosingProgress(bool& Closed, int& Steps) : fClosed(Closed), fSteps(Steps) { fClosed = false; }
  ~TClosingProgress() override { fClosed = true; }
  void SetSteps(int Count) override {
    SilentProgress::SetSteps(Count);
    fSteps = Count;
  }

 private:
  bool& fClosed;
  int& fSteps;
};

// Records the documents of each preview (file names) and whether they could be read;
// the article list is a small file.
class TRecordingReport : public IProjectReport {
 public:
  void ShowPrint(const std::vector<std::string>& PDFPages) override;
  bool ExportArticleList(const std::string& File) override;
  std::vector<std::vector<std::string>> Shown;
  bool AllReadable = true;
};

// The entries of an archive read back by Python's zipfile: "name plain" or
// "name encrypted", in archive order.
std::vector<std::string> ZipListing(const std::string& Archive);

}  // namespace zephra::test
