#pragma once

// The change history without its window: the entries of the history database since
// a date, newest first, and the download of an entry's detail PDF.

#include <functional>
#include <string>
#include <vector>

#include "base/text/date_time.h"

namespace zephra {

class IPrompts;
class TQmADOCom;

// One entry panel.
struct THistoryEntry {
  std::string DateText;
  std::string Rtf;      // the description in the program's language
  std::string PdfFile;  // the detail PDF's file name; empty: no PDF button
  std::string Icon;     // full path of the icon; empty: none
  bool Placeholder = false;
};

// The detail PDF's name: "LNG_" becomes "DE_" (German program) or "EN_", and only the
// last part of a name with folders is kept.
std::string HistoryPdfName(const std::string& infoPdf, int langID);

class THistoryModel {
 public:
  // `history`: the history database (borrowed, connected when needed; null: none that
  // may be read); `today` the clock of the placeholder's date.
  THistoryModel(TQmADOCom* history, std::function<TDateTime()> today);

  // The entries dated `from` or later, newest first; without any, the placeholder
  // entry dated today. False (and no entries) when there is no database or it cannot be
  // read: the window then shows "Keine History gefunden.".
  bool Fill(TDateTime from, int langID, std::vector<THistoryEntry>& entries) const;

 private:
  TQmADOCom* history_;
  std::function<TDateTime()> today_;
};

// The detail PDF into the data folder's "PDF_Hist" (made when missing, an old copy
// overwritten) from the document server's "PDF_Hist/", then opened; a failure shows
// its message. True when the file was opened.
bool OpenHistoryPdf(const std::string& pdfFile, IPrompts& prompts);

}  // namespace zephra
