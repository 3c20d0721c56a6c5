/*
 * Turns a project into rows of text cells and writes them as semicolon-separated files in
 * Windows-1252. Export2CSV is the whole path: ProjectCsvRows builds the list of selected positions
 * with their accessories, WriteCsvFile stores it, and on request GenerateSummaries adds a second
 * file with the quantities per article number. The rows carry no column names, so header, article
 * lines and sum line must add the same cells under the same options. The project's totals are read
 * as they stand, so they have to be up to date before the export.
 */
#include "project/model/project_csv.h"

#include <algorithm>
#include <filesystem>

#include "base/i18n/catalogue_title.h"
#include "base/i18n/translations.h"
#include "base/io/file_routines.h"
#include "base/text/delimited_text.h"
#include "base/text/numbers.h"
#include "base/text/text_encoding.h"
#include "base/text/text_routines.h"
#include "engine/discount.h"

namespace zephra {

namespace {

constexpr const char* kLibraryVersion = "10.4.64";

std::string T(const char* Text) { return TranslateText(Text); }
std::string Label(const char* Text) { return TranslateText(Text) + ":"; }

// Zero becomes an empty cell. Used for the rated motor power and the shaft power; the other
// figures of a point are printed as 0.
std::string NumberOrEmpty(double Value) { return Value == 0 ? std::string() : FloatToStr(Value); }

// Shared head of both files. The rows are appended in place, each block under its own option.
void AddContactRows(std::vector<TCsvRow>& Rows, const TProject& Project,
                    const TExportOptions& Options, const TExportContext& Context) {
  const TAddress& own = Context.OwnAddress;
  if (Options.MyContact) {
    Rows.push_back({Label("Ansprechpartner"), own.MyName, own.Firma});
    if (!own.MyPhone.empty() || !own.MyEMail.empty()) {
      // The empty first cell puts the details below the name. Without a phone number the e-mail
      // address moves up into the second column.
      TCsvRow row{""};
      if (!own.MyPhone.empty()) row.push_back(own.MyPhone);
      if (!own.MyEMail.empty()) row.push_back(own.MyEMail);
      Rows.push_back(row);
    }
  }
  if (Options.ClientContact) {
    const TAddress& client = Project.ClientData;
    Rows.push_back({Label("Kundenkontakt"), client.MyName, client.Firma});
    // Without a postal code the city stands alone, so the cell does not begin with a blank.
    const std::string city = client.PLZ.empty() ? client.Stadt : client.PLZ + " " + client.Stadt;
    Rows.push_back({"", client.Strasse + " " + client.HausNummer, city});
  }
}

// A text in place of the price fields: [empty list total and discount ;] text.
void AddPriceText(TCsvRow& Row, const TExportOptions& Options, const std::string& Text) {
  // Fills as many cells as AddPriceFields does: none without prices, one with prices, three with
  // the discount columns. Otherwise the operating point's values would slip under the wrong
  // headings.
  if (!Options.Price) return;
  if (Options.Discount) Row.insert(Row.end(), {"", ""});
  Row.push_back(Text);
}

// The price fields of an article line: [list total ; discount] ; sale total, or the
// on-request text.
void AddPriceFields(TCsvRow& Row, const TExportOptions& Options, const TExportContext& Context,
                    const TAccessorie& Article, double Discount) {
  if (!Options.Price) return;
  // A price of 0 or below means that there is none to show, so the line gets the on-request text.
  if (Article.Price > 0) {
    if (Options.Discount) {
      Row.push_back(
          FormatPriceCurrency(Context.Currency, Context.Thousands, Article.Anzahl * Article.Price));
      // the discount the article's price was given (its own maximum at most), the
      // figure and "%" without a blank as spreadsheets read a percentage
      Row.push_back(FloatToStr(AppliedDiscount(Article, Discount)) + "%");
    }
    // Rounding comes after the multiplication by the quantity, so the figure is the rounded line
    // total, in the same way as PositionSalePrice adds the fan.
    Row.push_back(
        FormatPriceCurrency(Context.Currency, Context.Thousands,
                            RoundTwoDecimals(Article.Anzahl * Article.SalePrice(Discount))));
  } else {
    AddPriceText(Row, Options, T("auf Anfrage"));
  }
}

std::string YesNo(bool Value) { return T(Value ? "Ja" : "Nein"); }

}  // namespace

std::string ArticleTitle(const std::string& Bezeichnung, const std::string& LangID) {
  return CatalogueTitle(Bezeichnung, LangID);
}

// A translation key takes precedence; without one the stored designation is used as it is.
std::string AccessoryTitle(const TAccessorie& Article) {
  return Article.LangID.empty() ? Article.Bezeichnung : TranslateText(Article.LangID);
}

namespace {

// An alternative position's priced fan, which its articles' sums leave out.
bool AlternativeFanPriced(const TAccessorie& Fan) {
  return Fan.Alternative && Fan.Anzahl > 0 && Fan.Price > 0;
}

}  // namespace

// The position's full price even when the position is an alternative. If the articles sum to 80
// and an alternative fan costs 2 times 150, the result is 380. For any other fan nothing is added,
// since the sum already holds it and it would count twice.
double PositionSalePrice(const TProjectItem& PI) {
  const TAccessorie& fan = PI.PIFan();
  double sum = PI.ArticlesSalePrice();
  if (AlternativeFanPriced(fan)) sum += RoundTwoDecimals(fan.Anzahl * fan.SalePrice(PI.FDiscount));
  return sum;
}

// Same rule as PositionSalePrice, but with list prices and without the discount.
double PositionListPrice(const TProjectItem& PI) {
  const TAccessorie& fan = PI.PIFan();
  double sum = PI.ArtNoItem->SumListPrice();
  if (AlternativeFanPriced(fan)) sum += RoundTwoDecimals(fan.Anzahl * fan.Price);
  return sum;
}

// One reason is enough: no positive total, an article on request, or an alternative fan with a
// negative price. The fan needs its own test for the reason its price is added separately above.
bool PositionOnRequest(const TProjectItem& PI) {
  const TAccessorie& fan = PI.PIFan();
  return PositionSalePrice(PI) <= 0 || PI.ArtNoItem->AnyOnRequest(false) ||
         (fan.Alternative && fan.Anzahl > 0 && fan.Price < 0);
}

TExportError::TExportError(const std::string& FileName)
    : std::runtime_error("Cannot write the file " + FileName) {}

std::vector<TCsvRow> ProjectCsvRows(const TProject& Project, const TExportOptions& Options,
                                    const TExportContext& Context) {
  // Looks at all positions, selected or not, because the column must be settled before the first
  // line is built.
  const bool archived = std::any_of(Project.Items.begin(), Project.Items.end(),
                                    [](const auto& pi) { return pi->FFW.Archiv; });
  std::vector<TCsvRow> rows;
  rows.push_back({Label("Projektname"), Project.ProjectName});
  rows.push_back({Label("Projekt Nr."), Project.ProjectNo});
  AddContactRows(rows, Project, Options, Context);
  rows.push_back({Label("Dichte"), FloatToStr(Context.Density) + " kg/m³"});
  rows.push_back({});

  // Every line below the head gets the archive column when any position is archived.
  auto newRow = [archived](std::string First = {}) {
    return archived ? TCsvRow{std::move(First)} : TCsvRow{};
  };
  // The archive column has no heading, just an empty cell that keeps the others in line.
  TCsvRow header = newRow();
  for (const char* h :
       {"Position", "Art.-Nr.", "Bezeichnung", "Motor Nennleistung", "Anzahl", "Alternative"})
    header.push_back(T(h));
  // These conditions must stay the same as in AddPriceText and AddPriceFields. With prices and
  // discount a full line has 6 + 3 + 13 cells, plus one for the archive column.
  if (Options.Price) {
    if (Options.Discount) header.insert(header.end(), {Label("Listenpreis"), T("Rabatt")});
    header.push_back(T("Preis"));
  }
  for (const char* h : {"Volumenstrom", "stat. Druck", "Eingangsleistung", "Schallleistung", "tEta",
                        "Drehzahl", "Strom", "Wellenleistung", "sEta", "Drehzahl-Steuerung",
                        "dyn. Druck", "Soll-Volumenstrom", "Soll-Druckerhöhung"})
    header.push_back(T(h));
  rows.push_back(header);

  for (const auto& pi : Project.Items) {
    // Leaves out the accessories of the position as well.
    if (!pi->FSelected) continue;
    const TVariante& variant = *pi->ArtNoItem;
    // Other position types get no line of their own, but their accessories are still listed below.
    if (pi->FItemType == piFan || pi->FItemType == piTLS) {
      const TAccessorie& fan = pi->PIFan();
      // newRow drops this text when there is no archive column, which happens only if no position
      // is archived.
      TCsvRow row = newRow(pi->FFW.Archiv ? T("Position archiviert") : std::string());
      row.insert(row.end(), {pi->GetPosition(), variant.ArtNr,
                             ArticleTitle(variant.Bezeichnung, variant.LangID),
                             NumberOrEmpty(variant.fMotordaten.PNenn), std::to_string(fan.Anzahl),
                             YesNo(fan.Alternative)});
      // As the printed article list: the fan line of a position on request has no price.
      if (PositionOnRequest(*pi))
        AddPriceText(row, Options, T("auf Anfrage"));
      else
        AddPriceFields(row, Options, Context, fan, pi->FDiscount);
      // the point's columns for a position that holds its point, at 0 Pa as at any other
      const TOperatingPoint& op = *pi->OPDaten;
      // The 13 values follow the order of the headings above: seven, then the shaft power, then
      // five. Without a held point the line simply ends after the price cells.
      if (pi->fArretiert) {
        for (double v : {op.Vol, op.dp, op.P, op.Lw, op.eta_tot, op.N, op.I})
          row.push_back(FloatToStr(v));
        row.push_back(NumberOrEmpty(op.PShaft));
        for (double v : {op.eta_stat, op.Control, op.dp_dyn, op.sVol, op.sdp})
          row.push_back(FloatToStr(v));
      }
      rows.push_back(row);
    }
    // The accessories of an alternative position are part of that alternative, as the
    // printed article list shows them (in its grey).
    const bool alternativePosition = pi->PIFan().Alternative;
    for (const auto& acc : variant.Accessories()) {
      if (acc->Anzahl == 0) continue;
      TCsvRow row = newRow();
      // The empty cell stands under the motor power, which an accessory does not have.
      row.insert(row.end(),
                 {pi->GetPosition(), acc->ArtNo, AccessoryTitle(*acc), "",
                  std::to_string(acc->Anzahl), YesNo(acc->Alternative || alternativePosition)});
      // Priced at the article's sale price (discount capped by its maximum), as the
      // fan line, the position's sum and the print do; an alternative carries its prices
      // too (its "Alternative" column says it is no part of the sum), while an included
      // article has none of its own and says so in place of a price.
      if (acc->AccIncluded)
        AddPriceText(row, Options, T("enthalten"));
      else
        AddPriceFields(row, Options, Context, *acc, pi->FDiscount);
      rows.push_back(row);
    }
  }

  if (Options.Price) {
    rows.push_back({});
    TCsvRow sum = newRow();
    sum.push_back(T("Summe"));
    // The label and five empty cells cover the six columns before the prices, so the totals stand
    // under their headings.
    sum.insert(sum.end(), 5, "");
    // One such article makes the total unknown, so the text replaces the list total too.
    if (Project.AnyOnRequest(false)) {
      if (Options.Discount) sum.insert(sum.end(), {"", ""});
      sum.push_back(T("auf Anfrage"));
    } else {
      if (Options.Discount)
        sum.insert(
            sum.end(),
            {FormatPriceCurrency(Context.Currency, Context.Thousands, Project.ListPrice), ""});
      sum.push_back(FormatPriceCurrency(Context.Currency, Context.Thousands, Project.Price));
    }
    rows.push_back(sum);
  }
  rows.push_back({});
  rows.push_back(
      {"ZP:" + Context.ProgramVersion + " DB:" + Context.DBVersion + " DLL:" + kLibraryVersion});
  return rows;
}

std::vector<TArticleInfo> ArticleSummary(const TProject& Project) {
  std::vector<TArticleInfo> entries;
  // Adds to the entry with the same article number or opens a new one, whose title comes from the
  // first article met. Quantities of 2 and 3 and an alternative 1 give Anzahl 5 and AltAnzahl 1.
  auto add = [&entries](const TAccessorie& a, int Count, const std::string& Title) {
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&a](const TArticleInfo& e) { return e.ArtNo == a.ArtNo; });
    if (it == entries.end()) {
      entries.push_back({a.ArtNo, Title, 0, 0});
      it = entries.end() - 1;
    }
    (a.Alternative ? it->AltAnzahl : it->Anzahl) += Count;
  };
  for (const auto& pi : Project.Items) {
    const TAccessorie& fan = pi->PIFan();
    if (pi->FItemType == piFan) add(fan, fan.Anzahl, ArticleTitle(fan.Bezeichnung, fan.LangID));
    for (const auto& acc : pi->ArtNoItem->Accessories()) {
      if (acc->Anzahl == 0) continue;
      // A mandatory accessory counts with at least its minimum: quantity 1 and minimum 4 give 4. A
      // quantity of 0 has been skipped before this.
      add(*acc, acc->MustHave ? std::max(acc->Anzahl, acc->Min_Count) : acc->Anzahl,
          AccessoryTitle(*acc));
    }
  }
  // Letter case does not affect the order, but it does keep entries apart: "ab1" and "AB1" are two
  // entries and, thanks to the stable sort, stay in the order they were met.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const TArticleInfo& a, const TArticleInfo& b) {
                     return UpperCaseAZ(a.ArtNo) < UpperCaseAZ(b.ArtNo);
                   });
  return entries;
}

// The quantities that count and those of alternatives get a column each; prices do not appear
// here, whatever the options say.
std::vector<TCsvRow> SummaryRows(const TProject& Project, const std::vector<TArticleInfo>& Entries,
                                 const TExportOptions& Options, const TExportContext& Context) {
  std::vector<TCsvRow> rows;
  rows.push_back({Label("Projektname"), Project.ProjectName});
  rows.push_back({Label("Projekt Nr."), Project.ProjectNo});
  AddContactRows(rows, Project, Options, Context);
  rows.push_back({});
  rows.push_back(
      {T("Art.-Nr."), T("Bezeichnung"), T("Anzahl"), T("Anzahl") + " - " + T("Alternative")});
  for (const TArticleInfo& e : Entries)
    rows.push_back({e.ArtNo, e.Title, std::to_string(e.Anzahl), std::to_string(e.AltAnzahl)});
  return rows;
}

// The whole text is built and encoded before the file is touched. A failed write is reported as
// TExportError with the file name.
void WriteCsvFile(const std::string& FileName, const std::vector<TCsvRow>& Rows) {
  std::string text;
  for (const TCsvRow& row : Rows) text += DelimitedText(row, ';', '"') + "\r\n";
  if (!WriteFileReplacing(FileName, EncodeWindows1252(text))) throw TExportError(FileName);
}

// Same folder, prefixed name: "out/list.csv" gives "out/Sum_list.csv".
std::string SummaryFileName(const std::string& CsvFileName) {
  const std::filesystem::path p(CsvFileName);
  return (p.parent_path() / ("Sum_" + p.filename().string())).string();
}

void Export2CSV(const std::string& FileName, const TProject& Project, const TExportOptions& Options,
                const TExportContext& Context) {
  WriteCsvFile(FileName, ProjectCsvRows(Project, Options, Context));
  // Runs after the main file is written, so an error here leaves that file in place. The result is
  // ignored: a project without articles just gets no summary.
  if (Options.SumArt) GenerateSummaries(FileName, Project, Options, Context);
}

bool GenerateSummaries(const std::string& CsvFileName, const TProject& Project,
                       const TExportOptions& Options, const TExportContext& Context) {
  const std::vector<TArticleInfo> entries = ArticleSummary(Project);
  // Nothing is written then, and a summary file from an earlier export stays as it was.
  if (entries.empty()) return false;
  WriteCsvFile(SummaryFileName(CsvFileName), SummaryRows(Project, entries, Options, Context));
  return true;
}

}  // namespace zephra
