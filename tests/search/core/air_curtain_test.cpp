// The air-curtain page's core: the search on a small catalogue (mounting, one row per
// variant, prices with the discount), its columns and price order, the missing-options
// message, the option tiles and the picker, and the hand-over of a chosen curtain.

#include "search/core/air_curtain.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/db/connection_owner.h"
#include "base/text/format_settings.h"
#include "search/core/hand_over.h"
#include "tests/support/article_fixture.h"
#include "tests/support/zephra_db_fixture.h"

namespace zephra {
namespace {

// Hot-water curtains, EC motors: variant V1 has three types (the first by type, then
// length, is TA15), V2 mounts only horizontally, V3 only vertically and long, a row
// without a variant is never listed. Article A-100 allows 20 % at most, A-103 no
// discount, A-104 has no article row; an article of another type never counts.
const char* kCurtainRows = R"SQL(
CREATE TABLE Typdaten(vtyp TEXT COLLATE NOCASE, Frequenz TEXT, MotorID INTEGER, Motortyp TEXT,
  Phase TEXT, MainKategorie INTEGER, SubKategorie INTEGER, Serie_ID INTEGER);
CREATE TABLE Kategorien(MainCat INTEGER, SubCat INTEGER, SerieID INTEGER, SerieName TEXT,
  KurzBeschreibung TEXT);
INSERT INTO Typdaten VALUES('TLS1', '50/60Hz', 7, 'EC', '1', 10, 1, 1),
  ('TLS2', '50Hz', 8, 'AC', '3', 10, 1, 1);
INSERT INTO Kategorien VALUES(10, 1, 1, 'Door', 'KB_TLS');
INSERT INTO Varianten(VarID, vtyp, Frequenz, Artikel_Nr, CatPicture, TLSType) VALUES
  (1, 'TLS1', '50/60Hz', 'A-100', 'tls.png', 'TA15'), (2, 'TLS1', '50/60Hz', 'A-101', '', 'TA20'),
  (3, 'TLS1', '50/60Hz', 'A-102', '', 'TB10'), (4, 'TLS1', '50/60Hz', 'A-103', '', 'TC10'),
  (5, 'TLS1', '50/60Hz', 'A-104', '', 'TD30'), (6, 'TLS1', '50/60Hz', 'A-105', '', 'TE10'),
  (7, 'TLS2', '50Hz', 'A-106', '', 'TF10');
INSERT INTO TLS_TechData(Typ, Variante, Location, Application, DataType, Heat_Conn, PreTemp,
  ReturnTemp, Horizontal, Vertical, max_MountingHeight, max_Length, Length) VALUES
  ('TB10', 'V1', 'STD', 'STD', 2, '1/2', '70', '50', 1, 1, 3000, 1000, 1060),
  ('TA20', 'V1', 'GUE;STD', 'STD', 2, '3/4', '70', '50', 1, 1, 3000, 2000, 2060),
  ('TA15', 'V1', 'GUE;STD', 'STD;IND', 2, '3/4', '80', '60', 1, 1, 3000, 1500, 1560),
  ('TC10', 'V2', 'STD', 'STD', 2, '1/2', '70', '50', 1, 0, 2600, 1000, 1060),
  ('TD30', 'V3', 'STD', 'STD', 2, '1', '70', '50', 0, 1, 1200, 3000, 3060),
  ('TE10', '', 'STD', 'STD', 2, '1/2', '70', '50', 1, 1, 3000, 3000, 3060),
  ('TF10', 'V4', 'STD', 'STD', 2, '1/2', '70', '50', 1, 1, 3000, 3000, 3060);
INSERT INTO Artikel(Artikelnummer, Artikeltyp, Rabattfaehig, max_Rabatt, Preis) VALUES
  ('A-100', 1, 1, 20, 1000), ('A-103', 1, 0, 0, 500), ('A-104', 2, 1, 100, 99);
)SQL";

class CurtainSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFormatSettings(EnglishFormatSettings());
    com.SetProvider(TTestCatalogue::kProvider);
    com.SetSource(catalogue.Folder());
    com.SetCatalog(TTestCatalogue::kCatalog);
    com.SetMode(TDBmode::dbmRead);
    ASSERT_TRUE(com.StartConn());
    search = com.NewQuery();
    articles = com.NewQuery();
  }

  std::vector<TSearchRow> Run(TTLSMounting Mounting, int Width, int Height, double Discount = 30) {
    TTLSOption o;
    o.Mounting = Mounting;
    o.DataType = TTLSDataType::tdtPWW;
    o.MotorType = "EC";
    o.Location = "STD";
    o.Application = "STD";
    o.Width = Width;
    o.Height = Height;
    return SearchAirCurtains(*search, *articles, o, {"Preis", "EUR", Discount});
  }

  static std::vector<std::string> Types(const std::vector<TSearchRow>& Rows) {
    std::vector<std::string> types;
    for (const TSearchRow& r : Rows) types.push_back(r.TLSData.Typ);
    return types;
  }

  TTestCatalogue catalogue{ArticleCatalogueSQL(kCurtainRows)};
  TQmADOCom com;
  TQmADOQuery* search = nullptr;
  TQmADOQuery* articles = nullptr;
};

TEST_F(CurtainSearch, OneRowPerVariantByMounting) {
  // Horizontal: the door width against the length, the height against the mounting
  // height; V1 gives its first row by type, then length; V3 mounts only vertically; the
  // row without a variant and the AC curtain never come.
  EXPECT_EQ(Types(Run(TTLSMounting::tmHorizontal, 900, 2500)),
            (std::vector<std::string>{"TA15", "TC10"}));
  // Vertical: the door height must fit the length and the width the mounting height;
  // with the sizes not exchanged every V1 type would fit.
  EXPECT_EQ(Types(Run(TTLSMounting::tmVertical, 1000, 2800)), (std::vector<std::string>{"TD30"}));
  EXPECT_TRUE(Run(TTLSMounting::tmVertical, 2800, 1000).size() == 1u &&
              Run(TTLSMounting::tmVertical, 2800, 1000)[0].TLSData.Typ == "TA15");
  // A door size of 0 searches nothing.
  EXPECT_TRUE(Run(TTLSMounting::tmHorizontal, 0, 2500).empty());
  EXPECT_TRUE(Run(TTLSMounting::tmHorizontal, 900, 0).empty());
}

TEST_F(CurtainSearch, RowDataAndPrices) {
  const std::vector<TSearchRow> rows = Run(TTLSMounting::tmHorizontal, 900, 2500);
  ASSERT_EQ(rows.size(), 2u);
  const TSearchRow& a = rows[0];
  EXPECT_EQ(a.vTyp, "TLS1");
  EXPECT_EQ(a.CFan.Frequency, "50/60Hz");
  EXPECT_EQ(a.CFan.ArtNr, "A-100");
  EXPECT_EQ(a.CFan.Motortyp, "EC");
  EXPECT_EQ(a.CFan.MainCat * 100 + a.CFan.SubCat * 10 + a.CFan.SeriesID, 1011);
  EXPECT_EQ(a.CFan.MotorID, 7);
  EXPECT_EQ(a.CFan.CatPic, "tls.png");
  EXPECT_EQ(a.CFan.Series, "Door");
  EXPECT_EQ(a.CFan.ShortDes, "KB_TLS");
  EXPECT_EQ(a.TLSData.PreTemp, "80");
  EXPECT_EQ(a.TLSData.Length, 1560);
  // Discount 30 on an article that allows 20 % at most; no discount on A-103.
  EXPECT_DOUBLE_EQ(a.CFan.FanPrice, 800);
  EXPECT_DOUBLE_EQ(rows[1].CFan.FanPrice, 500);
  EXPECT_DOUBLE_EQ(Run(TTLSMounting::tmHorizontal, 900, 2500, 10)[0].CFan.FanPrice, 900);
  // A-104 exists only as another article type: no price.
  EXPECT_DOUBLE_EQ(Run(TTLSMounting::tmVertical, 1000, 2800)[0].CFan.FanPrice, 0);
}

TEST(CurtainColumns, ByHeatingWithPriceOrder) {
  const auto captions = [](int Type) {
    std::vector<std::string> c;
    for (const TResultColumn& col :
         ResultColumns(TResultList::AirCurtain, {0, "", "", "EUR", Type}))
      c.push_back(col.Caption);
    return c;
  };
  EXPECT_EQ(captions(1), (std::vector<std::string>{"Name", "Art.-Nr.", "Länge", "Preis"}));
  EXPECT_EQ(captions(2),
            (std::vector<std::string>{"Name", "Art.-Nr.", "Länge", "Anschluss", "Preis"}));
  EXPECT_EQ(captions(3), (std::vector<std::string>{"Name", "Art.-Nr.", "Länge", "Anschluss",
                                                   "Vorlauftemp.", "Rücklauftemp.", "Preis"}));

  SetFormatSettings(EnglishFormatSettings());
  const std::vector<TResultColumn> columns =
      ResultColumns(TResultList::AirCurtain, {0, "", "", "EUR", 3});
  const TResultColumn& price = columns.back();
  std::vector<TResultCell> cells;
  for (double p : {1000.0, 0.0, 200.0, 1234.5}) {
    TSearchRow r;
    r.CFan.FanPrice = p;
    cells.push_back(price.Cell(r));
  }
  EXPECT_EQ(cells[0].Text, "1,000.00 EUR");
  EXPECT_EQ(cells[1].Text, "- EUR");
  EXPECT_EQ(cells[3].Text, "1,234.50 EUR");
  // By the number, not the text ("1,000.00" before "200.00"); no price after the prices.
  std::stable_sort(cells.begin(), cells.end(), [&](const TResultCell& a, const TResultCell& b) {
    return CompareCells(price, a, b, false, false) < 0;
  });
  std::vector<std::string> order;
  for (const TResultCell& c : cells) order.push_back(c.Text);
  EXPECT_EQ(order,
            (std::vector<std::string>{"200.00 EUR", "1,000.00 EUR", "1,234.50 EUR", "- EUR"}));
}

TEST(CurtainOptions, MissingOptionsInOrder) {
  TTLSOption o;
  EXPECT_EQ(MissingOptionsText(o),
            "Bitte Optionen auswählen:\r\n - Type\r\n - Motor\r\n - Einbausituation\r\n - "
            "Application");
  o.MotorType = "AC";
  o.Application = "IND";
  EXPECT_EQ(MissingOptionsText(o), "Bitte Optionen auswählen:\r\n - Type\r\n - Einbausituation");
  o.DataType = TTLSDataType::tdtOnlyAir;
  o.Location = "UNG";
  EXPECT_EQ(MissingOptionsText(o), "");
}

TEST(CurtainOptions, PageTiles) {
  TTLSOption o;
  EXPECT_EQ(PageOptionTile(TTLSOptType::totApplication, o, true).Picture, "Btn_Applications.png");
  EXPECT_EQ(PageOptionTile(TTLSOptType::totApplication, o, false).Picture, "Btn_Application.png");
  const TOptionTile motor = PageOptionTile(TTLSOptType::totMotor, o, true);
  EXPECT_EQ(motor.Picture, "Btn_Motors.png");
  EXPECT_FALSE(motor.Marked);
  o.DataType = TTLSDataType::tdtEHeater;
  o.MotorType = "EC";
  o.Location = "UNG";
  const TOptionTile type = PageOptionTile(TTLSOptType::totHeater, o, true);
  EXPECT_EQ(type.Picture, "Btn_HeatE.png");
  EXPECT_EQ(type.Text, "Elektrisch");
  EXPECT_TRUE(type.Marked);
  EXPECT_EQ(PageOptionTile(TTLSOptType::totMotor, o, true).Picture, "Btn_EC.png");
  // "UNG" cannot be accepted; should it come, the page shows the location as not chosen.
  const TOptionTile location = PageOptionTile(TTLSOptType::totLocation, o, true);
  EXPECT_EQ(location.Picture, "Btn_Situations.png");
  EXPECT_FALSE(location.Marked);
  o.Location = "GUE";
  EXPECT_EQ(PageOptionTile(TTLSOptType::totLocation, o, true).Text, "Einfach");
  EXPECT_EQ(MountingView(TTLSMounting::tmVertical).Measure, "Btn_Vert_Measure.png");
  EXPECT_EQ(MountingView(TTLSMounting::tmHorizontal).HeightLabel, "Ausblashöhe");
}

struct PickerCase {
  const char* name;
  TTLSOptType kind;
  const char* caption;
  int height;
  std::vector<int> lefts;  // of the visible tiles
  std::vector<std::string> texts;
  int emptyTile;  // the tile that empties the option; -1: none
};

class Picker : public ::testing::TestWithParam<PickerCase> {};

TEST_P(Picker, Layout) {
  const PickerCase& c = GetParam();
  const TPickerLayout layout = PickerLayout(c.kind);
  EXPECT_EQ(layout.Caption, c.caption);
  EXPECT_EQ(layout.ClientHeight, c.height);
  std::vector<int> lefts;
  std::vector<std::string> texts;
  for (const TPickerTile& t : layout.Tiles)
    if (t.Visible) {
      lefts.push_back(t.Left);
      texts.push_back(t.Text);
    }
  EXPECT_EQ(lefts, c.lefts);
  EXPECT_EQ(texts, c.texts);
  // Every visible tile picks its value, which the picker then marks.
  TTLSOption o;
  for (int i = 0; i < static_cast<int>(lefts.size()); ++i) {
    PickTile(c.kind, i, o);
    EXPECT_EQ(MarkedPickerTile(c.kind, o), i);
  }
  if (c.emptyTile < 0) return;
  PickTile(c.kind, c.emptyTile, o);
  EXPECT_EQ(MarkedPickerTile(c.kind, o), -1);
  EXPECT_FALSE(MissingOptionsText(o).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Picker,
    ::testing::Values(
        PickerCase{"Type",
                   TTLSOptType::totHeater,
                   "Select Type",
                   160,
                   {50, 170, 290},
                   {"Umluft", "Elektrisch", "Warmwasser"},
                   3},
        PickerCase{
            "Motor", TTLSOptType::totMotor, "Select Motor", 160, {100, 240}, {"AC", "EC"}, 2},
        PickerCase{"Location",
                   TTLSOptType::totLocation,
                   "Select Installation",
                   260,
                   {20, 120, 220, 320},
                   {"Einfach", "Standard", "Mittel", "Schwer"},
                   -1},
        PickerCase{"Application",
                   TTLSOptType::totApplication,
                   "Select Application",
                   160,
                   {50, 170, 290},
                   {"Standard", "Design", "Industrie"},
                   3}),
    [](const auto& info) { return std::string(info.param.name); });

// One name per thing: a value's page tile says what its picker tile says, the picker's
// tiles are wide enough for their step, and the message of missing options names each
// option as its tile's caption does.
TEST(CurtainPicker, EachChoiceHasOneName) {
  for (const TTLSOptType kind : {TTLSOptType::totHeater, TTLSOptType::totMotor,
                                 TTLSOptType::totLocation, TTLSOptType::totApplication}) {
    const TPickerLayout layout = PickerLayout(kind);
    TTLSOption chosen;
    for (int i = 0; i < 4; ++i) {
      const TPickerTile& tile = layout.Tiles[i];
      if (!tile.Visible) continue;
      SCOPED_TRACE(tile.Picture);
      EXPECT_NE(tile.Text, "CLEAR");
      if (i + 1 < 4 && layout.Tiles[i + 1].Visible) {
        EXPECT_LE(tile.Left + layout.TileWidth, layout.Tiles[i + 1].Left - 6);
      }
      EXPECT_LE(tile.Left + layout.TileWidth, 423);
      EXPECT_GE(layout.TileWidth, 90);
      PickTile(kind, i, chosen);
      const TOptionTile page = PageOptionTile(kind, chosen, false);
      if (page.Marked) {
        EXPECT_EQ(page.Text, tile.Text);
      }
    }
    TTLSOption none;
    EXPECT_NE(MissingOptionsText(none).find(" - " + std::string(OptionCaption(kind))),
              std::string::npos);
  }
}

TEST(CurtainPicker, DifficultLocationCannotBeAccepted) {
  TTLSOption o;
  PickTile(TTLSOptType::totLocation, 3, o);
  EXPECT_EQ(o.Location, "UNG");
  EXPECT_EQ(LocationInfoKey(o.Location), "TLS_SCHWER");
  EXPECT_FALSE(PickerAcceptAllowed(TTLSOptType::totLocation, o));
  EXPECT_TRUE(PickerAcceptAllowed(TTLSOptType::totApplication, o));
  PickTile(TTLSOptType::totLocation, 0, o);
  EXPECT_EQ(LocationInfoKey(o.Location), "TLS_EINFACH");
  EXPECT_TRUE(PickerAcceptAllowed(TTLSOptType::totLocation, o));
}

TEST(CurtainHandOver, RecordOfARow) {
  TSearchRow r;
  r.HasEntry = true;  // as every row of the search
  r.vTyp = "TLS1";
  r.CFan.Frequency = "50/60Hz";
  r.CFan.Motortyp = "EC";
  r.CFan.Phase = "1";
  r.CFan.ArtNr = "A-100";
  r.CFan.MainCat = 10;
  r.CFan.SubCat = 1;
  r.CFan.SeriesID = 2;
  r.CFan.MotorID = 7;
  r.FanCount = 3;
  const TFindFanWith with = CurtainRecord(r);
  EXPECT_EQ(with.FanCount, 1);
  EXPECT_EQ(with.MainFilter.Frequency, "50Hz");
  EXPECT_EQ(with.Frequency, "50/60Hz");
  EXPECT_EQ(with.MainFilter.MotorType, "EC");
  EXPECT_EQ(with.MainFilter.Phase, "1");
  EXPECT_EQ(with.vTyp, "TLS1");
  EXPECT_EQ(with.ArtNo, "A-100");
  EXPECT_EQ(with.SerieID, 2);
  EXPECT_EQ(with.MotorID, 7);
  EXPECT_EQ(with.FGData.FreeWidth, 0);
  EXPECT_EQ(with.OPVol, 0);
  EXPECT_FALSE(with.Arretiert);  // no point given
  EXPECT_FALSE(with.isBeltDrive);
  r.CFan.Frequency = "";
  EXPECT_EQ(CurtainRecord(r).MainFilter.Frequency, "50Hz");
  r.CFan.Frequency = "60Hz";
  EXPECT_EQ(CurtainRecord(r).MainFilter.Frequency, "60Hz");
}

}  // namespace
}  // namespace zephra
