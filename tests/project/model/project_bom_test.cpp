/*
 * Checks the data that TBOMData hands to the printed article list: texts, colours, sums and the
 * visibility of report parts. A fixture builds a fresh sample project for each of its tests, and
 * Walk drives the dataset calls in report order, copying each row into a TRow. The tests change
 * the project or the options, walk, and compare the rows with values computed from the same
 * project, the editor panels, the CSV or the article summary. TBOMData carries state from call to
 * call, such as the current position, the running total and whether a sub-total was already asked,
 * so the order of calls matters. The column layout test needs no project, only the options.
 */
#include "project/model/project_bom.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/prompts.h"
#include "base/text/numbers.h"
#include "project/model/project_csv.h"
#include "project/model/project_editor.h"
#include "project/model/project_item.h"
#include "tests/support/case_names.h"
#include "tests/support/sample_project_fixture.h"

namespace zephra {
namespace {

using test::CaseName;

// A row the report printed: the dataset, the current position's index and the fields.
struct TRow {
  TBOMDataset Dataset;
  const TProjectItem* PI;
  // Null for a position row. For an accessory row it is found by article number, and stays null
  // when no accessory of the position matches.
  const TAccessorie* Acc;
  // Copied when the row is read, because FanColor belongs to the current row and changes as the
  // walk moves on.
  unsigned Color;
  std::map<std::string, std::string> Fields;
};

// The test framework creates a new fixture object for every test, so tests may deselect, remove or
// edit positions without affecting each other.
class BOMDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::RequireSampleCatalogue();
    Samples = std::make_unique<TSamplePositions>();
    Project = std::make_unique<TProject>(&Samples->Com());
    SetSampleHead(*Project);
    Samples->AddAll(*Project);
    Fan = Project->Items.GetItem(0);
    // The discount of 10 and the included first accessory are what later expectations rest on,
    // such as "10 %" in the variable cases and "enthalten" in RowsAndColours. Both are written
    // straight into fields, so the articles are marked as not calculated before CalcPrice runs.
    Fan->FDiscount = 10;
    Fan->ArtNoItem->Accessories().GetItem(0)->AccIncluded = true;
    Fan->ArtNoItem->MarkNotCalculated();
    Project->CalcPrice();
  }

  // Walks the datasets the way the report does; SubTotal is asked at the end of the
  // first position (the first page's footer) and after the last one.
  std::vector<TRow> Walk(TBOMData& data, std::vector<std::string>* SubTotals = nullptr) {
    // The same names are asked of both datasets, so every row has an entry for each and Fields.at
    // cannot throw for these names, even where the text is empty.
    static const char* const kFields[] = {"Position", "LabelPosition", "Preis",       "Notizen",
                                          "ArtNr",    "Anzahl",        "Bezeichnung", "Stückpreis",
                                          "Rabatt",   "Ventipreis"};
    std::vector<TRow> rows;
    // Reset lets the same TBOMData be walked again after it was already moved or asked for a
    // sub-total, as the sub-total test does.
    data.Reset();
    data.First(bdFans);
    while (!data.Eof(bdFans)) {
      TRow row{bdFans, data.Current(), nullptr, data.FanColor, {}};
      for (const char* f : kFields) row.Fields[f] = data.Field(bdFans, f);
      rows.push_back(row);
      // The accessory dataset is restarted for each position and belongs to the position the fan
      // dataset stands on. It must be finished before Next(bdFans) moves on.
      data.First(bdFanAcc);
      while (!data.Eof(bdFanAcc)) {
        TRow acc{bdFanAcc, data.Current(), nullptr, data.FanColor, {}};
        for (const char* f : kFields) acc.Fields[f] = data.Field(bdFanAcc, f);
        for (const auto& a : data.Current()->ArtNoItem->Accessories())
          if (a->ArtNo == acc.Fields["ArtNr"]) acc.Acc = a.get();
        rows.push_back(acc);
        data.Next(bdFanAcc);
      }
      // Pushes only while the vector is empty, so the caller must pass an empty one. With seven
      // positions it still ends up with two entries: one after the first position's accessories
      // and one after the loop.
      if (SubTotals && SubTotals->empty()) SubTotals->push_back(data.Value("SubTotal"));
      data.Next(bdFans);
    }
    if (SubTotals) SubTotals->push_back(data.Value("SubTotal"));
    return rows;
  }

  // Declared before Project, which is built with a pointer to Samples->Com(). Members are
  // destroyed in reverse order, so the project goes first and the pointer stays valid for its
  // whole life.
  std::unique_ptr<TSamplePositions> Samples;
  std::unique_ptr<TProject> Project;
  // Points to item 0 inside Project and is not owned here, so it is valid only while that item
  // stays in the project.
  TProjectItem* Fan = nullptr;
};

TEST_F(BOMDataTest, RowsAndColours) {
  TExportOptions options;
  options.Price = true;
  Project->Items.GetItem(2)->FSelected = false;  // the air curtain
  // Recalculated after the deselection so that Project->Price matches what the walk adds up, which
  // is compared at the end.
  Project->CalcPrice();
  TBOMData data(*Project, options);
  const std::vector<TRow> rows = Walk(data);
  std::vector<std::string> positions;
  for (const TRow& r : rows)
    if (r.Dataset == bdFans) positions.push_back(r.Fields.at("Position"));
  EXPECT_EQ(positions.size(), 6u) << "unselected positions are left out";
  EXPECT_EQ(std::count(positions.begin(), positions.end(), "Sonderzubehör"), 1);
  // These flags make sure the colour branches below were really reached. Without them the test
  // would pass on sample data holding no included or no alternative accessory.
  bool sawIncluded = false, sawAlternative = false;
  for (const TRow& r : rows) {
    const bool alternativeFan = r.PI->PIFan().Alternative;
    if (r.Dataset == bdFans) {
      EXPECT_EQ(r.Color, alternativeFan ? kBOMAlternative : kBOMBlack) << r.Fields.at("Position");
      // Accessories without a fan article print no position label.
      const bool ordered = r.PI->FItemType == piSAcc || r.PI->PIFan().Anzahl != 0;
      // A missing quantity wins over the alternative flag: a fan position with quantity 0 prints
      // an empty label even if its fan is an alternative.
      EXPECT_EQ(r.Fields.at("LabelPosition"), !ordered         ? ""
                                              : alternativeFan ? "Alternativ Position"
                                                               : "Position");
      continue;
    }
    // An assertion that stops the test, because the lines below dereference the accessory.
    ASSERT_NE(r.Acc, nullptr);
    EXPECT_GE(r.Acc->Anzahl, 1) << "accessories without quantity are left out";
    // Being an alternative, through the fan or the accessory itself, is tested before being
    // included. An accessory that is both must therefore have the alternative colour.
    if (alternativeFan || r.Acc->Alternative) {
      sawAlternative = true;
      EXPECT_EQ(r.Color, kBOMAlternative);
    } else if (r.Acc->AccIncluded) {
      sawIncluded = true;
      EXPECT_EQ(r.Color, kBOMIncluded);
      EXPECT_EQ(r.Fields.at("Preis"), "enthalten");
      EXPECT_EQ(r.Fields.at("Stückpreis"), "");
    } else {
      EXPECT_EQ(r.Color, kBOMBlack);
    }
  }
  EXPECT_TRUE(sawIncluded && sawAlternative);
  // The running total is the project's total of selected positions without alternatives.
  EXPECT_NEAR(data.CurPrice(), Project->Price, 0.005);
}

struct VariableCase {
  const char* Name;
  bool Price, Discount;
  int Position;  // index in the sample project
  // Functions instead of finished strings, because the table is built before any fixture exists.
  // Each one computes its text from the live position when the test runs.
  std::map<std::string, std::function<std::string(const TProjectItem&)>> Expected;
};

std::string Empty(const TProjectItem&) { return {}; }
std::string OnRequest(const TProjectItem&) { return "auf Anfrage"; }
// Expected as "Stückpreis" when the discount has its own column: the price before discount is
// printed and "Rabatt" shows the percentage beside it.
std::string ListUnit(const TProjectItem& pi) { return PriceWithCurrency(pi.PIFan().Price); }
// Expected as "Stückpreis" when the discount column is off, so the reduced price is printed
// although "Rabatt" stays empty.
std::string SaleUnit(const TProjectItem& pi) {
  return PriceWithCurrency(pi.PIFan().SalePrice(pi.FDiscount));
}
// The position's articles at its discount, as its rows print each of them.
std::string Sum(const TProjectItem& pi) {
  return PriceWithCurrency(pi.ArtNoItem->SumPrice(pi.FDiscount));
}

// Positions are indexes into the sample project: 0 is the fan with discount 10, 4 the accessory
// list and 6 a position with its price on request. Only the fields named in a case are checked;
// the others are left open.
const VariableCase kVariableCases[] = {
    {"fan without prices",
     false,
     false,
     0,
     {{"Preis", Empty},
      {"Stückpreis", Empty},
      {"Rabatt", Empty},
      {"Ventipreis", Empty},
      {"Anzahl", [](const TProjectItem&) { return std::string("1"); }}}},
    {"fan with prices",
     true,
     false,
     0,
     {{"Preis", Sum}, {"Stückpreis", SaleUnit}, {"Rabatt", Empty}, {"Ventipreis", SaleUnit}}},
    {"fan with prices and discount",
     true,
     true,
     0,
     {{"Preis", Sum},
      {"Stückpreis", ListUnit},
      {"Rabatt", [](const TProjectItem&) { return std::string("10 %"); }}}},
    {"on request with discount",
     true,
     true,
     6,
     {{"Preis", OnRequest}, {"Ventipreis", OnRequest}, {"Rabatt", Empty}}},
    {"accessory list",
     true,
     true,
     4,
     {{"Position", [](const TProjectItem&) { return std::string("Sonderzubehör"); }},
      {"LabelPosition", [](const TProjectItem&) { return std::string("Position"); }},
      {"Preis", Sum},
      {"ArtNr", Empty},
      {"Notizen", Empty},
      {"Stückpreis", Empty}}},
    {"accessory list without prices", false, false, 4, {{"Preis", Empty}}},
};

class BOMVariables : public BOMDataTest, public ::testing::WithParamInterface<VariableCase> {};

TEST_P(BOMVariables, FanFields) {
  const VariableCase& c = GetParam();
  TExportOptions options;
  options.Price = c.Price;
  options.Discount = c.Discount;
  // Gives the accessory list a note, so that the empty "Notizen" expected in its case shows the
  // note being suppressed and not merely absent.
  Project->Items.GetItem(4)->FNotes = "never printed";
  TBOMData data(*Project, options);
  const TProjectItem* wanted = Project->Items.GetItem(c.Position);
  for (const TRow& row : Walk(data)) {
    if (row.Dataset != bdFans || row.PI != wanted) continue;
    for (const auto& [field, expected] : c.Expected)
      EXPECT_EQ(row.Fields.at(field), expected(*wanted)) << field;
    // One matching row is enough. Reaching the end of the loop means the wanted position was never
    // printed, which must fail instead of passing without a check.
    return;
  }
  FAIL() << "position not printed";
}

INSTANTIATE_TEST_SUITE_P(Cases, BOMVariables, ::testing::ValuesIn(kVariableCases),
                         [](const auto& info) { return CaseName(info.param.Name); });

// The number of a price text, whatever currency symbol and grouping it carries.
double PriceNumber(const std::string& Text) {
  // Works byte by byte: the bytes of a multi-byte symbol such as the euro sign match none of the
  // kept characters and drop out. "1.234,50 €" leaves "1.234,50", and the separators are left to
  // ParseFloatDef.
  std::string digits;
  for (char c : Text)
    if ((c >= '0' && c <= '9') || c == '.' || c == ',' || c == '-') digits += c;
  return ParseFloatDef(digits, -1);
}

// Each position shows one price on its panel of the project tab and as its printed
// "Preis" (the CSV and the ZIP give the print's): an alternative position's with its
// fan. The project's sum leaves the alternative out.
TEST_F(BOMDataTest, PanelShowsThePrintedPriceOfEveryPosition) {
  TExportOptions options;
  options.Price = true;
  TBOMData data(*Project, options);
  ScriptedPrompts prompts;
  TProjectEditorModel editor(*Project, prompts);
  editor.FillData();
  bool sawAlternative = false;
  for (const TRow& row : Walk(data)) {
    if (row.Dataset != bdFans) continue;
    SCOPED_TRACE(row.Fields.at("Position"));
    const TProjectItemModel* panel = nullptr;
    for (const auto& p : editor.Panels())
      if (&p->PI() == row.PI) panel = p.get();
    ASSERT_NE(panel, nullptr);
    const TPanelTexts texts = panel->Texts();
    const std::string& printed = row.Fields.at("Preis");
    // A position on request has no number to compare. The panel shows the text in its list price
    // field and leaves the sale price empty, so the numeric checks are skipped.
    if (printed == "auf Anfrage") {
      EXPECT_EQ(texts.ListPriceEdit, "auf Anfrage");
      EXPECT_EQ(texts.PriceEdit, "");
      continue;
    }
    EXPECT_DOUBLE_EQ(PriceNumber(texts.PriceEdit), PriceNumber(printed));
    if (!row.PI->PIFan().Alternative) continue;
    sawAlternative = true;
    const TAccessorie& fan = row.PI->PIFan();
    // SumPrice covers the articles without the alternative fan, so a strictly greater panel price
    // shows that the fan was added.
    EXPECT_GT(PriceNumber(texts.PriceEdit), row.PI->ArtNoItem->SumPrice()) << "with its fan";
    // The list price takes the fan times its quantity: two fans at 100 with articles of 30 would
    // give 230.
    EXPECT_NEAR(PriceNumber(texts.ListPriceEdit),
                row.PI->ArtNoItem->SumListPrice() + fan.Anzahl * fan.Price, 0.005);
  }
  EXPECT_TRUE(sawAlternative);
  // Adds up the positions independently of CalcPrice, leaving out the unselected and the
  // alternative ones.
  double sum = 0;
  for (const auto& pi : Project->Items)
    if (pi->FSelected && !pi->PIFan().Alternative) sum += PositionSalePrice(*pi);
  EXPECT_NEAR(Project->Price, sum, 0.005);
}

// A motor article keyed by its kind ("IEC Motor") but designated by its maker: one name
// on the project tab, in the printed article list, in the CSV and in the summary.
TEST_F(BOMDataTest, AccessoryHasOneTitleEverywhere) {
  TAccessorie& motor = *Fan->ArtNoItem->Accessories().GetItem(1);
  // Key and designation differ on purpose: a place that printed Bezeichnung instead of the
  // translated LangID would fail the comparison. The quantity of 1 below is needed because
  // accessories without quantity are not printed.
  motor.LangID = "IEC Motor";
  motor.Bezeichnung = "Kelvara 112-4";
  motor.Anzahl = 1;
  motor.AccIncluded = false;
  const std::string title = TranslateText("IEC Motor");
  ScriptedPrompts prompts;
  TProjectEditorModel editor(*Project, prompts);
  editor.FillData();
  std::string shown;
  for (const auto& panel : editor.Panels())
    for (const auto& row : panel->Rows())
      if (&panel->PI() == Fan && row->Texts().ArtNo == motor.ArtNo) shown = row->Texts().Name;
  EXPECT_EQ(shown, title) << "project tab";
  TExportOptions options;
  TBOMData data(*Project, options);
  std::string printed;
  for (const TRow& row : Walk(data))
    if (row.Dataset == bdFanAcc && row.PI == Fan && row.Fields.at("ArtNr") == motor.ArtNo)
      printed = row.Fields.at("Bezeichnung");
  EXPECT_EQ(printed, title) << "printed article list";
  std::string csv;
  // The size check protects the access to columns 0 to 2, which are compared as position, article
  // number and title.
  for (const TCsvRow& row : ProjectCsvRows(*Project, options, TExportContext{}))
    if (row.size() > 2 && row[0] == Fan->GetPosition() && row[1] == motor.ArtNo) csv = row[2];
  EXPECT_EQ(csv, title) << "CSV";
  std::string summary;
  for (const TArticleInfo& entry : ArticleSummary(*Project))
    if (entry.ArtNo == motor.ArtNo) summary = entry.Title;
  EXPECT_EQ(summary, title) << "article summary";
}

TEST_F(BOMDataTest, AccessoryDiscountIsCappedAndOnlyWithDiscount) {
  TAccessorie& acc = *Fan->ArtNoItem->Accessories().GetItem(1);
  // The cap lies below the position's discount of 10, so the printed percentage must be 5 and not
  // 10. With the discount column off, the percentage disappears and the unit price is the reduced
  // one.
  acc.max_Rabatt = 5;
  acc.Rabattfaehig = true;
  acc.Alternative = false;
  for (const bool discount : {false, true}) {
    TExportOptions options;
    options.Price = true;
    options.Discount = discount;
    TBOMData data(*Project, options);
    for (const TRow& row : Walk(data))
      if (row.Acc == &acc) {
        EXPECT_EQ(row.Fields.at("Rabatt"), discount ? "5 %" : "");
        EXPECT_EQ(row.Fields.at("Stückpreis"),
                  PriceWithCurrency(discount ? acc.Price : acc.SalePrice(Fan->FDiscount)));
      }
  }
}

TEST_F(BOMDataTest, SubTotalEndsTheContactBlockAndNamesTheProjectSum) {
  TExportOptions options;
  options.Price = options.ClientContact = true;
  TBOMData data(*Project, options);
  data.Reset();
  data.First(bdFans);
  EXPECT_TRUE(*data.BeforePrint("ChildContactData").Visible);
  // Asking for "SubTotal" is not a plain read: it also ends the contact block, so the visibility
  // checks before and after it must keep this order.
  EXPECT_EQ(data.Value("SubTotal"), "Zwischensumme:");
  EXPECT_FALSE(*data.BeforePrint("ChildContactData").Visible) << "only until the first sub-total";
  std::vector<std::string> subTotals;
  Walk(data, &subTotals);
  // Stops the test before front and back, which must not be called on an empty vector. Two entries
  // are needed to tell the page's label from the final one.
  ASSERT_GE(subTotals.size(), 2u);
  EXPECT_EQ(subTotals.front(), "Zwischensumme:");
  EXPECT_EQ(subTotals.back(), "Projektsumme:");
}

TEST_F(BOMDataTest, PageSumOnRequestEvenWhenThatPositionIsNotSelected) {
  TExportOptions options;
  options.Price = true;
  // Position 6 is the one on request. Deselecting it is not enough to get a number as page sum;
  // only removing it from the project, as done below, gives the total.
  Project->Items.GetItem(6)->FSelected = false;
  TBOMData data(*Project, options);
  Walk(data);
  EXPECT_EQ(data.Value("PageSum"), "auf Anfrage");
  Project->RemovePI(Project->Items.GetItem(6));
  Project->CalcPrice();
  TBOMData priced(*Project, options);
  Walk(priced);
  EXPECT_EQ(priced.Value("PageSum"), PriceWithCurrency(Project->Price));
  options.Price = false;
  TBOMData unpriced(*Project, options);
  EXPECT_EQ(unpriced.Value("PageSum"), "");
}

TEST_F(BOMDataTest, ClientAndLabels) {
  TExportOptions options;
  TBOMData data(*Project, options);
  EXPECT_EQ(data.Value("Client_City"), "12345 Berlin");
  EXPECT_EQ(data.Value("Client_Street"), "Hauptstraße 5");
  EXPECT_EQ(data.Value("Label_ProjectNo"), "Projekt Nr.:");
  EXPECT_EQ(data.Value("ArticleSinglePrice"), "");
  Project->ClientData.PLZ.clear();
  // The same TBOMData answers with the changed address, so client data is read at the time of the
  // call. The missing postal code must leave no leading space.
  EXPECT_EQ(data.Value("Client_City"), "Berlin");
  options.Price = options.Discount = true;
  TBOMData priced(*Project, options);
  EXPECT_EQ(priced.Value("ArticleDiscount"), "Rabatt");
  EXPECT_EQ(priced.Value("ArticlePrice"), "Gesamtpreis");
}

struct LayoutCase {
  const char* Name;
  bool Price, Discount;
  std::vector<TColumnEdit> Edits;
};

// The order of the edits counts, as they are compared by index. Memo18 goes from 10 to 8.1 when
// the discount is printed, and Memo11, Memo20 and Memo37 appear only with prices.
const LayoutCase kLayoutCases[] = {
    {"no prices",
     false,
     false,
     {{"Memo18", true, 10},
      {"Memo35", true, 10.8},
      {"Memo9", true, 10.8},
      {"Memo19", false, 12.9},
      {"Memo36", false, 13.7},
      {"Memo10", false, 13.7}}},
    {"prices with discount",
     true,
     true,
     {{"Memo18", true, 8.1},
      {"Memo35", true, 8.9},
      {"Memo9", true, 8.9},
      {"Memo19", false, 11},
      {"Memo36", false, 11.8},
      {"Memo10", false, 11.8},
      {"Memo11", false, 12.5},
      {"Memo20", false, 12.5},
      {"Memo37", false, 12.5}}},
    {"prices without discount",
     true,
     false,
     {{"Memo18", true, 10},
      {"Memo35", true, 10.9},
      {"Memo9", true, 10.9},
      {"Memo19", false, 12.9},
      {"Memo36", false, 13.7},
      {"Memo10", false, 13.7},
      {"Memo11", false, 14.2},
      {"Memo20", false, 14.2},
      {"Memo37", false, 14.2}}},
};

class BOMColumns : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(BOMColumns, Layout) {
  TExportOptions options;
  options.Price = GetParam().Price;
  options.Discount = GetParam().Discount;
  const std::vector<TColumnEdit> edits = BOMColumnLayout(options);
  // Both lists are indexed by the same counter below, so a different length must stop the test
  // here.
  ASSERT_EQ(edits.size(), GetParam().Edits.size());
  for (std::size_t i = 0; i < edits.size(); ++i) {
    EXPECT_EQ(edits[i].Name, GetParam().Edits[i].Name);
    EXPECT_EQ(edits[i].Width, GetParam().Edits[i].Width) << edits[i].Name;
    EXPECT_DOUBLE_EQ(edits[i].Cm, GetParam().Edits[i].Cm) << edits[i].Name;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BOMColumns, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return CaseName(info.param.Name); });

TEST_F(BOMDataTest, BeforePrintRulesFollowThePosition) {
  TExportOptions options;
  options.Price = true;
  TBOMData data(*Project, options);
  data.Reset();
  data.First(bdFans);
  EXPECT_FALSE(*data.BeforePrint("Line6").Visible) << "no separator above the first position";
  EXPECT_FALSE(*data.BeforePrint("Child1").Visible) << "the fan has accessories";
  EXPECT_DOUBLE_EQ(*data.BeforePrint("Footer1").Height, 26);
  EXPECT_DOUBLE_EQ(*data.BeforePrint("Child1").Height, 28);
  EXPECT_TRUE(*data.BeforePrint("ChildArticle").Stretch);
  EXPECT_TRUE(*data.BeforePrint("Memo34").Visible) << "shown again after an accessory list";
  while (data.Current() && data.Current()->FItemType != piSAcc) data.Next(bdFans);
  // The loop above ends either on an accessory list or with no current position left, and the
  // checks below need the former.
  ASSERT_NE(data.Current(), nullptr);
  EXPECT_TRUE(*data.BeforePrint("Line6").Visible);
  EXPECT_FALSE(*data.BeforePrint("Memo34").Visible);
  EXPECT_FALSE(*data.BeforePrint("ChildArticle").Stretch);
  // 0.85 cm converted at 96 units per inch and 2.54 cm per inch, about 32.13. The tolerance
  // absorbs floating-point rounding.
  EXPECT_NEAR(*data.BeforePrint("ChildArticle").Height, 0.85 * 96 / 2.54, 1e-9);
  const std::string picture = *data.BeforePrint("PictureFAN").Picture;
  EXPECT_TRUE(picture.empty() || picture.ends_with("Cat_Zub.png")) << picture;
  options.Price = false;
  TBOMData unpriced(*Project, options);
  for (const char* name : {"Footer1", "Line5", "Footer2", "Line7"})
    EXPECT_FALSE(*unpriced.BeforePrint(name).Visible) << name;
  options.MyContact = true;
  TBOMData nobody(*Project, options);
  EXPECT_FALSE(*nobody.BeforePrint("ChildYourContact").Visible)
      << "no contact person: no bare \"Your contact:\"";
  EXPECT_FALSE(*nobody.BeforePrint("MemoPocName").Visible);
  // Globals is shared beyond this fixture, so the name is cleared again at the end. Otherwise
  // later tests in the same process would find a contact person.
  Globals().MyAddress.MyName = "Erika Mustermann";
  TBOMData own(*Project, options);
  EXPECT_TRUE(*own.BeforePrint("ChildYourContact").Visible);
  EXPECT_TRUE(*own.BeforePrint("MemoPocName").Visible);
  EXPECT_FALSE(*own.BeforePrint("MemoClientCity").Visible);
  Globals().MyAddress.MyName.clear();
}

TEST_F(BOMDataTest, ProjectNumberLineOnlyWithANumber) {
  TBOMData data(*Project, TExportOptions{});
  // One TBOMData serves both numbers, so the visibility has to follow the project's current number
  // and not the one it had at construction.
  for (const std::string no : {"", "P-7"}) {
    Project->ProjectNo = no;
    for (const char* name : {"MemoLabelProjectNo", "MemoProjectNo"})
      EXPECT_EQ(*data.BeforePrint(name).Visible, !no.empty()) << name << " '" << no << "'";
  }
}

}  // namespace
}  // namespace zephra
