#pragma once

// The download panels of the quick information (direct search, cross reference, fan
// view): one entry per document with up to two buttons, and what a released button
// does: fetch the document from the document server into its cache folder below the
// data folder, then open it or save a copy where the user says.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/progress.h"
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
  dkFanTenderDoc = 1,     // fan view: the fan's tender text as document
  dkFanTenderTxt = 2,     // fan view: the fan's tender text as plain text
  dkProductInfo = 3,      // fan product information: "PDF_PI/"
  dkOperatingManual = 4,  // "PDF_BA/"
  dkSchemePDF = 5,        // construction scheme: "PDF_CS/"
  dkErPInfo = 6,          // ErP information (Lot 11): "PDF_Lot11/"
  dkAddFile = 7,          // additional file: its own folder
  dkAccessoryInfo = 10,   // accessory product information: "PDF_ACC/"
  dkTenderDoc = 11,       // tender text as document
  dkTenderTxt = 12,       // tender text as plain text
  dkCrossReference = 13,  // quick information: document of another maker's fan: "CR_Files/"
  dk3DModel = 13,         // fan view: the 3D model: "3DFiles/"
  dkDXFDrawing = 14,      // "DXFFiles/"
  dkIFCModel = 15,        // "IFCFiles/"
  dkConformity = 16,      // declaration of conformity: "PDF_KE/"
};

// Where a panel is: the quick information of the searches, or the fan view (whose
// kind 13 is the 3D model, whose STP and IFC files are saved as they are and whose
// zipped downloads are unpacked before saving).
enum class TDocumentPlace { dpQuickInfo, dpFanView };

// What a button of a kind does.
struct TDocumentPlan {
  enum TAction { daNothing, daFetch, daTenderText, daRefused } Action = daNothing;
  std::string ServerFolder;  // below the document server's address, with "/"
  std::string LocalFolder;   // below the data folder, with "\"
};

// The plan of a kind; kind 7 takes the entry's folder ("Data\" + folder), refused
// when the folder would leave the data folder (".." or an absolute path).
TDocumentPlan DocumentPlan(int kind, const std::string& folder,
                           TDocumentPlace place = TDocumentPlace::dpQuickInfo);

// The extension of an icon type: its characters 3 to 5 ("pdf" of "ftpdf").
std::string DocumentExtension(const std::string& fileType);
// The save dialog of an extension: "dxf", "stp" (quick information: saved as ZIP),
// "ifc", "jpg", "png", else PDF; titles translated, the name proposed with the extension.
TFileRequest DocumentSaveRequest(const std::string& ext, const std::string& fileName,
                                 TDocumentPlace place = TDocumentPlace::dpQuickInfo);
// Whether a released button asks where to save instead of opening: the right button,
// and always for "dxf", "stp" and (fan view) "ifc".
bool AsksWhereToSave(const std::string& ext, bool rightButton,
                     TDocumentPlace place = TDocumentPlace::dpQuickInfo);

// What the fan view adds to a released button.
struct TDocumentRelease {
  TDocumentPlace Place = TDocumentPlace::dpQuickInfo;
  // Kinds 1, 2, 11 and 12: the tender text is saved by the caller.
  std::function<void(int kind)> TenderText;
  // A plain IFC model (not zipped) written to the chosen name with the fan's data;
  // false when it could not be written and the callback did not tell the user why
  // (the user is then told it was not saved).
  std::function<bool(const std::string& source, const std::string& target)> SaveIfc;
  // The progress of a fetch from the server, made with the document's name just before
  // it starts and freed when it ends (may stop it); none: no progress.
  std::function<std::unique_ptr<IProgress>(const std::string& name)> NewProgress;
};
// Where a tender text is saved: the save dialog of a document (".doc") or a plain
// text (".txt") proposing name + extension; the extension forced onto the chosen
// name. Without a line width (setting MaxLenTenderText 0 or less) a document is
// written as DOCX and named ".docx"; with one, both are plain text wrapped at it.
// File is empty when the user cancelled.
struct TTenderTextTarget {
  std::string File;
  bool Docx = false;
  int LineWidth = 0;  // 0: unwrapped
};
TTenderTextTarget AskTenderTextFile(IPrompts& prompts, bool document, const std::string& name);

// A released button as ReleaseDocumentButton, for a place. In the fan view a kind-7
// link ("lnk") opens its address when it is an http or https address, nothing else;
// a zipped download is unpacked into its own folder and the file of the download's
// name and extension saved (and removed from the cache folder).
std::string ReleaseDocument(const TDocumentEntry& entry, int kind, bool rightButton,
                            IPrompts& prompts, const TDocumentRelease& release);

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
