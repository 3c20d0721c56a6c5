/*
 * Checks the CSV export of a project: the rows and price texts built from it, the bytes written to
 * disk and the article summary. Each test fills a project with sample positions and sets the
 * options; the export tests then call Rows(), which recalculates the prices before building the
 * lines. Header and data are found by their shape, and the sum line is counted from the end, third
 * from last before an empty line and the version line. A change to the number of closing lines or
 * to the width of the header therefore affects many tests at once.
 */
#include "project/model/project_csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "base/text/format_settings.h"
#include "base/text/numbers.h"
#include "base/text/text_routines.h"
#include "tests/support/files_fixture.h"
#include "tests/support/sample_project_fixture.h"

namespace zephra {
namespace {

class ProjectCsvTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::RequireSampleCatalogue();
    // The project takes a pointer to the Com object of Samples, so Samples has to exist first.
    Samples = std::make_unique<TSamplePositions>();
    Project = std::make_unique<TProject>(&Samples->Com());
    Project->ProjectName = "Halle 7";
    Project->ProjectNo = "P-1";
    Context.ProgramVersion = "5.1";
    Context.DBVersion = "2026.1";
    Context.Currency = "€";
  }
  // Prices are recalculated on each call, so changes a test makes to discounts or accessories show
  // up in the lines. After a further change, call it again.
  std::vector<TCsvRow> Rows() {
    Project->CalcPrice();
    return ProjectCsvRows(*Project, Options, Context);
  }
  // The header is the first line with more than ten fields; the head lines above it are shorter.
  // The result refers into rows, so that vector must outlive it.
  static const TCsvRow& HeaderOf(const std::vector<TCsvRow>& rows) {
    for (const TCsvRow& r : rows)
      if (r.size() > 10) return r;
    throw std::runtime_error("no header");
  }
  // The data lines between the header and the next empty line.
  static std::vector<TCsvRow> DataOf(const std::vector<TCsvRow>& rows) {
    // The flag is set after the line has been looked at, so the header itself is left out, and
    // empty lines above the header do not end the search. The sum line stands behind the empty
    // line that ends the data, so tests can add up the result without counting it.
    std::vector<TCsvRow> data;
    bool in = false;
    for (const TCsvRow& r : rows) {
      if (in && r.empty()) break;
      if (in) data.push_back(r);
      if (r.size() > 10 && !in) in = true;
    }
    return data;
  }

  // Declared before Project and so destroyed after it, since the project keeps using the Com
  // object.
  std::unique_ptr<TSamplePositions> Samples;
  std::unique_ptr<TProject> Project;
  TExportOptions Options;
  TExportContext Context;
};

// One row of the table test: build prepares the project before the prices are calculated, check
// receives all lines together with the header and data lines already picked out.
struct CsvCase {
  const char* name;
  bool price, discount;
  std::function<void(TSamplePositions&, TProject&)> build;
  std::function<void(const std::vector<TCsvRow>& rows, const TCsvRow& header,
                     const std::vector<TCsvRow>& data)>
      check;
};

// GoogleTest finds this by its name and prints the case by it; otherwise it would print the raw
// bytes of the struct.
void PrintTo(const CsvCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter to an existing fixture; TestWithParam would bring in a
// second Test base.
class ProjectCsvCases : public ProjectCsvTest, public ::testing::WithParamInterface<CsvCase> {};

TEST_P(ProjectCsvCases, Rows) {
  const CsvCase& c = GetParam();
  Options.Price = c.price;
  Options.Discount = c.discount;
  // The options and the project must be complete before Rows() builds the lines. An ASSERT inside
  // check leaves only that lambda, so the common checks below still run.
  c.build(*Samples, *Project);
  const auto rows = Rows();
  c.check(rows, HeaderOf(rows), DataOf(rows));
  // Always: head lines first, version line last after an empty line.
  EXPECT_EQ(rows[0], (TCsvRow{"Projektname:", "Halle 7"}));
  EXPECT_EQ(rows.back(), (TCsvRow{"ZP:5.1 DB:2026.1 DLL:10.4.64"}));
  EXPECT_TRUE(rows[rows.size() - 2].empty());
}

// Expected widths follow from the options: 6 leading columns without prices, 7 with a price, and 9
// with list price, discount and price. A fan that holds its point adds 13 more, so 6 + 13 = 19
// without prices.
const CsvCase kCsvCases[] = {
    {"PlainWithoutPrice", false, false, [](TSamplePositions& s, TProject& p) { s.AddFan(p); },
     [](const auto& rows, const TCsvRow& header, const auto& data) {
       EXPECT_EQ(header[0], "Position");
       EXPECT_EQ(header.size(), 6u + 13u);
       EXPECT_EQ(data[0].size(), 6u + 13u);
       EXPECT_EQ(data[0][5], "Nein");
       // No sum line: the data are followed by the empty line and the version line.
       EXPECT_EQ(rows.size(), 4u + 1u + data.size() + 2u);
     }},
    {"ArchivedColumnFromUnselectedPosition", true, false,
     [](TSamplePositions& s, TProject& p) {
       // The archived position is not selected, yet it is enough to add the leading column. No
       // line is marked, because the remaining fan is not archived, but header, data and sum line
       // all shift by one.
       s.AddFan(p);
       TProjectItem& old = s.AddFan(p);
       old.FFW.Archiv = true;
       old.FSelected = false;
     },
     [](const auto& rows, const TCsvRow& header, const auto& data) {
       EXPECT_EQ(header[0], "");
       EXPECT_EQ(header[1], "Position");
       for (const TCsvRow& r : data) EXPECT_EQ(r[0], "");
       const TCsvRow& sum = rows[rows.size() - 3];
       EXPECT_EQ(sum[0], "");
       EXPECT_EQ(sum[1], "Summe");
       EXPECT_EQ(rows[2][0], "Dichte:");  // head lines keep their layout
     }},
    {"ArchivedFanMarked", false, false,
     [](TSamplePositions& s, TProject& p) { s.AddFan(p).FFW.Archiv = true; },
     [](const auto&, const TCsvRow&, const auto& data) {
       // Here the archived fan is itself exported, so the added column carries the mark.
       EXPECT_EQ(data[0][0], "Position archiviert");
     }},
    {"PriceAndDiscountColumns", true, true,
     [](TSamplePositions& s, TProject& p) { s.AddFan(p).SetDiscount(20); },
     [](const auto& rows, const TCsvRow& header, const auto& data) {
       EXPECT_EQ(header[6], "Listenpreis:");
       EXPECT_EQ(header[7], "Rabatt");
       EXPECT_EQ(header[8], "Preis");
       EXPECT_EQ(data[0][7], "20%");
       const TCsvRow& sum = rows[rows.size() - 3];
       ASSERT_EQ(sum.size(), 9u);
       // The euro sign takes three bytes in UTF-8 and back() returns a single one, so the last
       // byte of the sign is compared.
       EXPECT_EQ(sum[8].back(), "€"[2]);
       EXPECT_EQ(sum[7], "");
     }},
    // a position stored with a free point (its record may keep figures, as a file may
    // hold them) has no point to write
    {"FanWithoutItsPointEndsAfterPrices", true, false,
     [](TSamplePositions& s, TProject& p) { s.AddFan(p).fArretiert = false; },
     [](const auto&, const TCsvRow& header, const auto& data) {
       // The header keeps its 20 columns while the fan line stops after the 7 leading ones.
       EXPECT_EQ(header.size(), 7u + 13u);
       EXPECT_EQ(data[0].size(), 7u);
     }},
    // a point held at 0 Pa (or at no airflow) has its columns, the target's 0 among them
    {"FanAtZeroPascalHasItsPointColumns", true, false,
     [](TSamplePositions& s, TProject& p) { s.AddFan(p, "PLGN 400", "50Hz", 1, 0, 3000, 0); },
     [](const auto&, const TCsvRow& header, const auto& data) {
       // Equal lengths are asserted first, as the checks below index from the end of the header.
       // The last two columns hold the target, 3000 and 0, while column 7 holds the flow actually
       // reached.
       ASSERT_EQ(data[0].size(), header.size());
       EXPECT_EQ(header[7], "Volumenstrom");
       EXPECT_GT(ParseFloatDef(data[0][7], 0), 0);
       EXPECT_EQ(data[0][header.size() - 2], "3000");
       EXPECT_EQ(data[0][header.size() - 1], "0");
     }},
    {"SpecialAccessoriesGiveAccessoryLinesOnly", true, false,
     [](TSamplePositions& s, TProject& p) { s.AddSpecialAccessories(p); },
     [](const auto&, const TCsvRow&, const auto& data) {
       // Two accessories give two lines and no fan line.
       ASSERT_EQ(data.size(), 2u);
       for (const TCsvRow& r : data) {
         EXPECT_EQ(r[0], "Sonderzubehör");
         EXPECT_EQ(r[3], "");
       }
       EXPECT_EQ(data[1][1], "Custom-1");
       EXPECT_EQ(data[1][4], "3");
     }},
    // an alternative accessory carries its prices as the printed article list does; its
    // "Alternative" column says it is no part of the sum
    {"AlternativeAccessoryCarriesItsPrices", true, true,
     [](TSamplePositions& s, TProject& p) {
       TProjectItem& pi = s.AddFan(p);
       pi.SetDiscount(10);
       // Marks the first accessory that has a price of its own: included and mandatory articles
       // and those without a price are passed over. With the fan itself not an alternative, the
       // line marked "Ja" is then this accessory.
       for (const auto& a : pi.ArtNoItem->Accessories()) {
         if (a->AccIncluded || a->MustHave || a->Price <= 0) continue;
         a->Alternative = true;
         break;
       }
     },
     [](const auto&, const TCsvRow&, const auto& data) {
       const auto alternative =
           std::find_if(data.begin(), data.end(), [](const TCsvRow& r) { return r[5] == "Ja"; });
       ASSERT_NE(alternative, data.end());
       const TCsvRow& r = *alternative;
       ASSERT_EQ(r.size(), 9u);
       // Cuts the text at the first space, in front of the currency; without a space the whole
       // text is parsed.
       const auto amount = [](const std::string& t) {
         return ParseFloatDef(t.substr(0, t.find(' ')), 0);
       };
       const double list = amount(r[6]), sale = amount(r[8]);
       EXPECT_GT(list, 0) << r[6];
       EXPECT_EQ(r[7], "10%");
       // A discount of 10% leaves 90% of the list price, rounded to cents: 100 would give 90.
       EXPECT_NEAR(sale, RoundTwoDecimals(list * 0.9), 0.005) << r[8];
     }},
    {"OnRequestSum", true, true, [](TSamplePositions& s, TProject& p) { s.AddOnRequest(p); },
     [](const auto& rows, const TCsvRow&, const auto&) {
       EXPECT_EQ(rows[rows.size() - 3].back(), "auf Anfrage");
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, ProjectCsvCases, ::testing::ValuesIn(kCsvCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The accessory line takes the article's sale price: its maximum discount caps the
// position's discount, and with plain articles the lines add up to the sum line.
TEST_F(ProjectCsvTest, AccessoryPricesMatchTheSum) {
  Options.Price = true;
  TProjectItem& pi = Samples->AddFan(*Project);
  // Included articles show a text instead of a price, and alternatives have a price that is not
  // part of the sum. Both are removed here so that each data line holds a number that counts.
  pi.ArtNoItem->Accessories().RemoveIncluded();
  for (const auto& a : pi.ArtNoItem->Accessories()) a->Alternative = false;
  TAccessorie& capped = *pi.ArtNoItem->Accessories().GetItem(0);
  capped.Price = 100;
  capped.Anzahl = 1;
  // The position asks for 30% but this article allows at most 10%, so its line must show 100 * 0.9
  // = 90 and not 70.
  capped.max_Rabatt = 10;
  capped.Rabattfaehig = true;
  pi.SetDiscount(30);
  pi.ArtNoItem->MarkNotCalculated();
  const auto rows = Rows();
  const auto data = DataOf(rows);
  EXPECT_EQ(data[1][6], FormatPriceCurrency("€", false, 90));
  double sum = 0;
  // std::stod reads the leading number and ignores the currency behind it; it would throw on a
  // line that starts with text.
  for (const TCsvRow& r : data) sum += std::stod(r[6]);
  EXPECT_NEAR(sum, Project->Price, 0.005);
  EXPECT_EQ(rows[rows.size() - 3][6], FormatPriceCurrency("€", false, Project->Price));
}

// The sample project's lines add up to its sum as the project window and the printed
// article list do: included and alternative articles say so in place of a price, and a
// position on request has no price on its fan line.
TEST_F(ProjectCsvTest, PricedLinesAddUpToTheSum) {
  Options.Price = true;
  Samples->AddFan(*Project);
  Samples->AddFanGrid(*Project);
  Samples->AddAirCurtain(*Project);
  Samples->AddAccessories(*Project);
  Samples->AddSpecialAccessories(*Project);
  Samples->AddAlternative(*Project);
  std::set<std::string> alternatives, others;
  // The lines are assigned to positions by the text in their first column, so no alternative may
  // share its text with a normal position. The next line makes sure of that.
  for (const auto& pi : Project->Items)
    (pi->PIFan().Alternative ? alternatives : others).insert(pi->GetPosition());
  for (const std::string& text : alternatives) ASSERT_EQ(others.count(text), 0u) << text;
  const auto rows = Rows();
  double sum = 0;
  std::map<std::string, int> texts;
  for (const TCsvRow& r : DataOf(rows)) {
    ASSERT_GT(r.size(), 6u);
    // A price starts with a digit; anything else is a text such as "enthalten" and is counted by
    // its wording. The cast is needed because std::isdigit is undefined for negative char values,
    // which UTF-8 bytes can be.
    if (r[6].empty() || !std::isdigit(static_cast<unsigned char>(r[6][0]))) {
      ++texts[r[6]];
      continue;
    }
    if (!alternatives.count(r[0])) sum += std::stod(r[6]);
  }
  EXPECT_GT(texts["enthalten"], 0) << "the sample fan's included articles";
  EXPECT_NEAR(sum, Project->Price, 0.005);
  EXPECT_EQ(rows[rows.size() - 3][6], FormatPriceCurrency("€", false, Project->Price));

  TProjectItem& onRequest = Samples->AddOnRequest(*Project);
  // A text of its own makes the position findable; the article number in column 1 then picks its
  // fan line from among its accessory lines.
  onRequest.FPosition = "Auf Anfrage";
  const auto rows2 = Rows();
  const auto fanLine = std::find_if(rows2.begin(), rows2.end(), [&](const TCsvRow& r) {
    return r.size() > 6 && r[0] == "Auf Anfrage" && r[1] == onRequest.ArtNoItem->ArtNr;
  });
  ASSERT_NE(fanLine, rows2.end());
  EXPECT_EQ((*fanLine)[6], "auf Anfrage") << "the fan line of a position on request";
  // One position on request is enough to replace the whole sum by the text.
  EXPECT_EQ(rows2[rows2.size() - 3][6], "auf Anfrage");
}

// An alternative position: every line of it (its fan and its accessories) is marked
// alternative, and its priced lines add up to the one price the project window and the
// printed article list give the position.
TEST_F(ProjectCsvTest, AlternativePositionIsAlternativeOnEveryLine) {
  Options.Price = true;
  Samples->AddFan(*Project);
  TProjectItem& alt = Samples->AddAlternative(*Project);
  const auto rows = Rows();
  double sum = 0;
  int lines = 0;
  for (const TCsvRow& r : DataOf(rows)) {
    ASSERT_GT(r.size(), 6u);
    if (r[0] != alt.GetPosition()) continue;
    ++lines;
    EXPECT_EQ(r[5], "Ja") << r[1];
    if (!r[6].empty() && std::isdigit(static_cast<unsigned char>(r[6][0]))) sum += std::stod(r[6]);
  }
  // Guards against a filter that matched nothing, where the checks in the loop would not have run.
  EXPECT_GT(lines, 1) << "the fan and its accessories";
  EXPECT_NEAR(sum, PositionSalePrice(alt), 0.005);
}

// The file read back by Python's csv module: the fields written, CR LF, no BOM,
// Windows-1252 with "?" for what it lacks, the user's decimal comma.
TEST_F(ProjectCsvTest, FileReadsBackStrictly) {
  // Formatting uses the decimal comma for the rest of this test and returns to the earlier
  // settings at its end.
  ScopedFormatSettings german(GermanFormatSettings());
  Options.Price = Options.Discount = Options.MyContact = Options.ClientContact = true;
  Context.OwnAddress.MyName = "Anna";
  Context.OwnAddress.MyEMail = "a@example.com";
  Project->ClientData.Firma = "Kunde; \"Nord\"";
  // One text with all that needs care: quotes, the delimiter, a line break, a euro sign that
  // Windows-1252 has and a Chinese character that it lacks.
  Samples->AddFan(*Project).FPosition = "Halle \"A\"; 3\r\nEG 5 € 中";
  auto rows = Rows();
  test::TempFolder dir;
  const std::string file = dir.Dir() + "project.csv";
  WriteCsvFile(file, rows);
  const std::string out = dir.Dir() + "read.txt";
  // A failed assert or a quoting error under strict=True ends the script with a non-zero code,
  // which RunCommand reports. The rows are handed back with the control characters 0x1E between
  // rows and 0x1F between fields, because the fields themselves contain semicolons and line
  // breaks.
  const std::string script =
      "import csv,io,sys\n"
      "b=open(sys.argv[1],'rb').read()\n"
      "assert not b.startswith(b'\\xef\\xbb\\xbf')\n"
      "assert b.endswith(b'\\r\\n') and b.replace(b'\\r\\n',b'').count(b'\\n')==0\n"
      "rows=list(csv.reader(io.StringIO(b.decode('cp1252'),newline=''),delimiter=';',strict=True))"
      "\n"
      "open(sys.argv[2],'w',encoding='utf-8',newline='').write('\\x1e'.join('\\x1f'.join(r) for r "
      "in rows))\n";
  dir.Write("check.py", script);
  ASSERT_EQ(test::RunCommand("python3 " + dir.Dir() + "check.py " + file + " " + out), 0);
  const std::string text = test::ReadFileText(out);
  std::vector<TCsvRow> back;
  // Splits the text back into rows and fields. An empty piece gives a row without fields, like the
  // empty lines written, and a separator at the end of a line gives a last empty field, as in the
  // contact line with "Anna".
  for (size_t start = 0;;) {
    const size_t end = std::min(text.find('\x1e', start), text.size());
    const std::string line = text.substr(start, end - start);
    TCsvRow row;
    for (size_t s = 0; !line.empty();) {
      const size_t e = std::min(line.find('\x1f', s), line.size());
      row.push_back(line.substr(s, e - s));
      if (e == line.size()) break;
      s = e + 1;
    }
    back.push_back(row);
    if (end == text.size()) break;
    start = end + 1;
  }
  const auto data = DataOf(rows);
  // The expected rows get the replacement character by hand, since the "?" comes in when the file
  // is written and not when the rows are built.
  for (TCsvRow& r : rows)
    for (std::string& f : r)
      if (f == "Halle \"A\"; 3\r\nEG 5 € 中") f = "Halle \"A\"; 3\r\nEG 5 € ?";
  EXPECT_EQ(back, rows);
  EXPECT_NE(data[0][6].find(','), std::string::npos) << data[0][6];  // a price with decimal comma
  EXPECT_EQ(rows[2], (TCsvRow{"Ansprechpartner:", "Anna", ""}));
  EXPECT_EQ(rows[3], (TCsvRow{"", "a@example.com"}));
}

TEST_F(ProjectCsvTest, Summary) {
  TProjectItem& fan = Samples->AddFan(*Project);
  // Asks for 1 piece with a minimum of 2, so the summary must show 2. The article number occurs
  // nowhere else, which keeps other positions out of the entry.
  TAccessorie& must = *fan.ArtNoItem->Accessories().GetItem(0);
  must.MustHave = true;
  must.Anzahl = 1;
  must.Min_Count = 2;
  must.ArtNo = "zz-must";
  // The alternative is also unselected, yet the summary is still expected to count its fan as an
  // alternative.
  Samples->AddAlternative(*Project).FSelected = false;
  Samples->AddAirCurtain(*Project);
  const auto entries = ArticleSummary(*Project);
  // Returns a pointer into entries, or null when the article is not listed.
  auto find = [&](const std::string& no) -> const TArticleInfo* {
    for (const auto& e : entries)
      if (e.ArtNo == no) return &e;
    return nullptr;
  };
  // Sorted by article number without regard to case; equal neighbours are allowed.
  for (size_t i = 1; i < entries.size(); ++i)
    EXPECT_LE(UpperCaseAZ(entries[i - 1].ArtNo), UpperCaseAZ(entries[i].ArtNo));
  ASSERT_NE(find("zz-must"), nullptr);
  EXPECT_EQ(find("zz-must")->Anzahl, 2);
  const TProjectItem& alt = *Project->Items.GetItem(1);
  const TArticleInfo* altFan = find(alt.PIFan().ArtNo);
  ASSERT_NE(altFan, nullptr);
  // If both fans were the same article, the normal count would include the first fan, so 0 is
  // expected only for different articles.
  if (alt.PIFan().ArtNo != fan.PIFan().ArtNo) {
    EXPECT_EQ(altFan->Anzahl, 0);
  }
  EXPECT_EQ(altFan->AltAnzahl, 1);
  // The fan of the air curtain must not be listed under its own article number.
  EXPECT_EQ(find(Project->Items.GetItem(2)->PIFan().ArtNo), nullptr);

  test::TempFolder dir;
  const std::string csv = dir.Dir() + "p.csv";
  // The summary is written next to the given file, with "Sum_" in front of its name.
  EXPECT_TRUE(GenerateSummaries(csv, *Project, Options, Context));
  EXPECT_TRUE(std::filesystem::exists(dir.Dir() + "Sum_p.csv"));
  TProject empty;
  // A project without positions gives false and leaves no file behind.
  EXPECT_FALSE(GenerateSummaries(dir.Dir() + "e.csv", empty, Options, Context));
  EXPECT_FALSE(std::filesystem::exists(dir.Dir() + "Sum_e.csv"));
  // The folder does not exist, so the file cannot be opened and the writer must throw instead of
  // returning quietly.
  EXPECT_THROW(WriteCsvFile(dir.Dir() + "missing/x.csv", {}), TExportError);
}

}  // namespace
}  // namespace zephra
