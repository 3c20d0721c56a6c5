/*
 * Reads the change history into display entries and fetches an entry's PDF. Fill turns each row
 * dated on or after the given day into an entry through ReadEntry, which formats the date for the
 * user and picks the text, PDF name and icon. When no row matches, one stored placeholder row
 * takes their place. OpenHistoryPdf passes its name through the same HistoryPdfName, downloads the
 * file and opens it.
 */
#include "app/core/history.h"

#include <exception>

#include "base/db/connection_owner.h"
#include "base/db/connection_params.h"
#include "base/db/query.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/io/download.h"
#include "base/io/file_routines.h"
#include "base/prompts.h"
#include "base/text/format_settings.h"
#include "base/text/text_routines.h"

namespace zephra {

namespace {

constexpr char kPlaceholderAuthor[] = "Zephra10";
constexpr char kPdfFolder[] = "PDF_Hist";

// The user's short date: order and separator of the format settings.
std::string ShortDate(TDateTime value) {
  const TFormatSettings& fs = FormatSettings();
  const std::string sep(1, fs.DateSeparator);
  switch (fs.DateOrder) {
    case TDateOrder::doMDY:
      return DateToStrLayout(2, sep, value);
    case TDateOrder::doYMD:
      return DateToStrLayout(7, sep, value);
    default:
      return DateToStrLayout(0, sep, value);
  }
}

THistoryEntry ReadEntry(const TDBQuery& query, int langID) {
  THistoryEntry entry;
  entry.DateText = ShortDate(FieldAsDate(&query, "Datum", 0));
  // Language id 1031 reads the "de" column; every other id reads "en".
  entry.Rtf = FieldAsString(&query, langID == 1031 ? "de" : "en", "");
  entry.PdfFile = HistoryPdfName(FieldAsString(&query, "Info_PDF", ""), langID);
  const std::string icon = FieldAsString(&query, "Icon", "");
  if (!icon.empty()) entry.Icon = Globals().Pics80Dir + icon;
  return entry;
}

}  // namespace

std::string HistoryPdfName(const std::string& infoPdf, int langID) {
  std::string name = infoPdf;
  // With 1031 "LNG_fan.pdf" becomes "DE_fan.pdf", with another id "EN_fan.pdf".
  if (name.rfind("LNG_", 0) == 0) name = ReplaceText(name, "LNG_", langID == 1031 ? "DE_" : "EN_");
  // Either kind of slash counts: "a\b/c.pdf" leaves "c.pdf", and a name ending in a slash leaves
  // nothing.
  const std::size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name = name.substr(slash + 1);
  // These two name folders, not files; the empty result makes OpenHistoryPdf stop before any
  // download.
  if (name == "." || name == "..") name.clear();
  return name;
}

THistoryModel::THistoryModel(TQmADOCom* history, std::function<TDateTime()> today)
    : history_(history), today_(std::move(today)) {}

bool THistoryModel::Fill(TDateTime from, int langID, std::vector<THistoryEntry>& entries) const {
  entries.clear();
  if (history_ == nullptr || (!history_->Connected() && !history_->StartConn())) return false;
  try {
    TDBQuery query(history_->ADOConnection());
    query.SetSQL("SELECT * FROM History WHERE Datum >= :from ORDER BY Datum DESC");
    // The bound is sent as text in the year-first layout with "-", whatever the user's own date
    // format is.
    query.SetParam("from", DateToStrLayout(7, "-", from));
    query.Open();
    for (query.First(); !query.Eof(); query.Next()) entries.push_back(ReadEntry(query, langID));
    if (!entries.empty()) return true;
    query.SetSQL("SELECT * FROM History WHERE Bearbeiter = :author");
    query.SetParam("author", kPlaceholderAuthor);
    query.Open();
    query.First();
    if (query.Eof()) return true;
    // The placeholder keeps its stored text and icon, but its date is replaced by today's and its
    // PDF name is dropped.
    THistoryEntry entry = ReadEntry(query, langID);
    entry.DateText = ShortDate(today_ ? today_() : Today());
    entry.PdfFile.clear();
    entry.Placeholder = true;
    entries.push_back(std::move(entry));
    return true;
  } catch (const std::exception&) {
    // Rows read before the error are discarded, so false never comes with a partial list.
    entries.clear();
    return false;
  }
}

bool OpenHistoryPdf(const std::string& pdfFile, IPrompts& prompts) {
  // A name ReadEntry has already converted passes unchanged; a raw one loses its folders here,
  // which keeps the target inside PDF_Hist.
  const std::string name = HistoryPdfName(pdfFile, Globals().ProgramLanguage);
  if (name.empty()) return false;
  const std::string folder = MakeSubDir(Globals().AppDir, std::string("Data/") + kPdfFolder, false);
  const std::string file = folder + name;
  int errCode = 0;
  if (!DownloadFile(Globals().DocServerURL + kPdfFolder + "/" + name, file, errCode)) {
    const char* text = "Download nicht möglich, Datei nicht gefunden";
    if (errCode == kDownloadCannotCreate)
      text =
          "Dateierstellung fehlgeschlagen. Benötigte Schreib- und/oder Änderungsrechte nicht "
          "vorhanden.";
    else if (errCode == kDownloadNoRoom)
      text = kDownloadNoRoomText;
    prompts.ShowMessage(TMessageKind::mkError, "", TranslateText(text));
    return false;
  }
  return prompts.OpenDocument(file);
}

}  // namespace zephra
