#pragma once

// The project as ";"-separated text for spreadsheets, and the article summary ("Sum_"
// file) beside it. Both files: CR LF line ends, Windows-1252 without byte-order mark,
// strict quoting, numbers in the user's format settings.

#include <stdexcept>
#include <string>
#include <vector>

#include "base/address.h"
#include "base/globals.h"
#include "project/model/project.h"

namespace zephra {

// What the exports need beyond the project: the user's own address and contact, the
// versions, the program's air density and the price currency.
struct TExportContext {
  TAddress OwnAddress;
  std::string ProgramVersion;
  std::string DBVersion;
  double Density = 1.15;  // kg/m³
  std::string Currency;
  bool Thousands = false;  // thousands separators in prices
};

// A file of an export could not be written; the message names the file.
class TExportError : public std::runtime_error {
 public:
  explicit TExportError(const std::string& FileName);
};

using TCsvRow = std::vector<std::string>;

// The title of an article in the current language (CatalogueTitle): the translation of
// its catalogue text key unless its name was changed, else its own name (a custom
// article's, a motor's designation), else its translated caption.
std::string ArticleTitle(const std::string& Bezeichnung, const std::string& LangID);

// The title of an accessory row wherever the project shows it (window, printed article
// list, CSV, summary): its text key, or the title typed into a custom article, in the
// current language; without one its stored designation. A motor article thus reads
// "IEC motor" everywhere, not its maker's designation here and its kind there.
std::string AccessoryTitle(const TAccessorie& Article);

// The position's sale total: its articles' sum, and for an alternative position its fan
// as well (the articles' sum leaves alternatives out, the project's sum the whole
// position), so that the position's lines add up to it.
double PositionSalePrice(const TProjectItem& PI);
// The same at list prices, without discount.
double PositionListPrice(const TProjectItem& PI);
// The position's price is on request: no sale price, or an article on request (not an
// alternative, except an alternative position's fan). Its fan line and its sum then say
// so in every export and print.
bool PositionOnRequest(const TProjectItem& PI);

// One entry of the article summary.
struct TArticleInfo {
  std::string ArtNo;
  std::string Title;
  int Anzahl = 0;
  int AltAnzahl = 0;  // quantity offered as an alternative
};

// The lines of the project CSV as lists of fields (an empty line is an empty list).
// Uses the options Price, Discount, ClientContact and MyContact.
std::vector<TCsvRow> ProjectCsvRows(const TProject& Project, const TExportOptions& Options,
                                    const TExportContext& Context);
// The summary entries of every position (selected or not), sorted by article number
// without case; empty when the project has no article.
std::vector<TArticleInfo> ArticleSummary(const TProject& Project);
std::vector<TCsvRow> SummaryRows(const TProject& Project, const std::vector<TArticleInfo>& Entries,
                                 const TExportOptions& Options, const TExportContext& Context);

// Writes rows in the CSV file format; throws TExportError when the file cannot be written.
void WriteCsvFile(const std::string& FileName, const std::vector<TCsvRow>& Rows);
// "Sum_" + the CSV file's name, in its folder.
std::string SummaryFileName(const std::string& CsvFileName);

// Writes the project CSV and, with SumArt, the summary.
void Export2CSV(const std::string& FileName, const TProject& Project, const TExportOptions& Options,
                const TExportContext& Context);
// Writes the article summary beside CsvFileName; false (and no file) without entries.
bool GenerateSummaries(const std::string& CsvFileName, const TProject& Project,
                       const TExportOptions& Options, const TExportContext& Context);

}  // namespace zephra
