#pragma once

// The download panels of the quick information (direct search, cross reference, fan
// view): one entry per document with up to two buttons, and what a released button
// does: fetch the document from the document server into its cache folder below the
// data folder, then open it or save a copy where the user says.

#include <functional>
#include <string>
#include <vector>

#include "base/prompts.h"

namespace zephra {

// One document of a download panel. Each button carries the document kind (its tag)
// and an icon type ("ftpdf"); a second button is shown when Kind2 is above 0 and it
// has a type.
struct TDocumentEntry {
  std::string TitleDe;   // German title; the panel shows its translation
  std::string FileName;  // file name on the server
  std::string FileType;  // icon type of the first button
  std::string Folder;    // server folder of an additional file (kind 7)
  int Kind = 0;
  std::string FileType2;
  int Kind2 = 0;

  bool HasSecondButton() const { return Kind2 > 0 && !FileType2.empty(); }
};

// A document of a panel with one button.
TDocumentEntry OneButtonEntry(std::string titleDe, std::string fileName, std::string fileType,
                              std::string folder, int kind);

// Document kinds of the panel buttons.
enum TDocumentKind : int {
  dkNone = 0,
  dkProductInfo = 3,      // fan product information: "PDF_PI/"
  dkAddFile = 7,          // additional file: its own folder
  dkAccessoryInfo = 10,   // accessory product information: "PDF_ACC/"
  dkTenderDoc = 11,       // tender text as document
  dkTenderTxt = 12,       // tender text as plain text
  dkCrossReference = 13,  // document of another maker's fan: "CR_Files/"
};

// What a button of a kind does.
struct TDocumentPlan {
  enum TAction { daNothing, daFetch, daTenderText, daRefused } Action = daNothing;
  std::string ServerFolder;  // below the document server's address, with "/"
  std::string LocalFolder;   // below the data folder, with "\"
};

// The plan of a kind; kind 7 takes the entry's folder ("Data\" + folder), refused
// when the folder would leave the data folder (".." or an absolute path).
TDocumentPlan DocumentPlan(int kind, const std::string& folder);

// The extension of an icon type: its characters 3 to 5 ("pdf" of "ftpdf").
std::string DocumentExtension(const std::string& fileType);
// The save dialog of an extension: "dxf", "stp" (saved as ZIP), "jpg", else PDF;
// titles translated, the name proposed.
TFileRequest DocumentSaveRequest(const std::string& ext, const std::string& fileName);
// Whether a released button asks where to save instead of opening: the right button,
// and always for "dxf" and "stp".
bool AsksWhereToSave(const std::string& ext, bool rightButton);

// A released panel button: kind 0 does nothing; kinds 11 and 12 call tenderText
// with the kind; a refused folder shows an error and sends no request. Otherwise the
// document is fetched from Globals().DocServerURL (messages of the download through
// the program's message receiver; a version part that is no number is no version)
// and opened, or copied to the place the user chose (an existing file overwritten).
// Returns the local file of the fetched document, empty when there is none.
std::string ReleaseDocumentButton(const TDocumentEntry& entry, int kind, bool rightButton,
                                  IPrompts& prompts,
                                  const std::function<void(int kind)>& tenderText = {});

}  // namespace zephra
