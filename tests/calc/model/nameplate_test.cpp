// Nameplate export: the row of one plate, the dialog's flow on a fake store, and the
// store on the PostgreSQL server of the test program.
#include "calc/model/nameplate.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "base/db/connection_owner.h"
#include "base/db/odbc_connection.h"
#include "base/i18n/translations.h"
#include "base/io/ini_file.h"
#include "base/prompts.h"
#include "base/text/format_settings.h"
#include "tests/support/postgres_fixture.h"
#include "tests/support/sample_catalogue_fixture.h"

namespace zephra {
namespace {

// Checks the nameplate export from the plate's data to the database row. The first tests need no
// server: they look at the row built from a plate, at clearing and settings, and at the dialog
// working on a store in memory. The later ones run the real store on PostgreSQL, with a fresh
// table for each test. The dialog is shown first and then confirmed; its data type decides whether
// confirming writes a new plate or only sets the order number of an existing offer. Failures reach
// the user as prompts, and the tests read those back.
TDBValue Column(const std::vector<TNameplateColumn>& row, const std::string& name) {
  for (const auto& column : row)
    if (column.Name == name) return column.Value;
  ADD_FAILURE() << "no column " << name;
  return {};
}

// Sets the offer number but neither order number nor position, so tests that need these set them
// and the others get NULL. The second nominal set stays at its defaults.
void FillFan(TNPData& d) {
  d.OfferNo = "A-4711";
  d.FanCount = 2;
  d.FanName = "RBR 400";
  d.ArtNo = "100200";
  d.Voltage = "400 V";
  d.MotorType = "AC";
  d.FanWeight = 12.5;
  d.Density = 1.2;
  d.ROP.Vol = 1500;
  d.ROP.dp = 250;
  // More digits than a plate shows, so that rounding becomes visible.
  d.ROP.P = 12.345;
  d.ROP.I = 2.3456;
  d.ROP.N = 1396.4;
  d.NomData.U = "400";
  d.NomData.f = "50";
  d.NomData.I1 = 2.5;
  d.NomData.P1 = 900;
  d.NomData.N1 = 1400;
  d.NomData.minT1 = -20;
  d.NomData.FMT1 = 40;
  d.NomData.ERP.State = 5;
}

TEST(NameplateRow, FanTextNumbersAndNulls) {
  TNPData d;
  FillFan(d);
  // Fifteen characters; the row keeps the first eleven.
  d.OrderNo = "123456789012345";
  const auto row = NameplateRow(d);
  EXPECT_EQ(row[0].Name, "ID");
  // The row leaves the ID open; the store finds it when writing.
  EXPECT_TRUE(row[0].Value.IsNull());
  // Count and article number are added around the name. With a count of 1 and no article number,
  // further down, the name stands alone.
  EXPECT_EQ(Column(row, "Ventilator"), TDBValue("2 x RBR 400 (100200)"));
  EXPECT_EQ(Column(row, "Auftrag"), TDBValue("12345678901"));
  // Three significant digits as the system rounds them (whole numbers stay whole).
  EXPECT_NEAR(Column(row, "PND").Float(), 12.3, 1e-12);
  EXPECT_NEAR(Column(row, "IND").Float(), 2.35, 1e-12);
  // 1396.4 becomes 1396 and not 1400: rounding to three digits must not eat into the whole part.
  EXPECT_EQ(Column(row, "nND"), TDBValue(1396.0));
  // Operating-point columns keep 0, the nominal ones store it as NULL.
  EXPECT_EQ(Column(row, "UcND"), TDBValue(0.0));
  EXPECT_TRUE(Column(row, "I2BP").IsNull());
  EXPECT_TRUE(Column(row, "K10").IsNull());
  EXPECT_EQ(Column(row, "m"), TDBValue(12.5));
  EXPECT_TRUE(Column(row, "Position").IsNull());
  EXPECT_TRUE(Column(row, "U2BP").IsNull());
  EXPECT_EQ(Column(row, "CE_Bild"), TDBValue(1));
  EXPECT_TRUE(Column(row, "EC_Bild").IsNull());

  d.FanCount = 1;
  d.ArtNo.clear();
  d.MotorType = "EC";
  EXPECT_EQ(Column(NameplateRow(d), "Ventilator"), TDBValue("RBR 400"));
  EXPECT_EQ(Column(NameplateRow(d), "EC_Bild"), TDBValue(1));
  // The motor type is compared exactly, so lower case does not count as EC.
  d.MotorType = "ec";
  EXPECT_TRUE(Column(NameplateRow(d), "EC_Bild").IsNull());
}

// A minimum of −1000 means none is given, and so does a maximum of 0. Expected texts use "NULL"
// for a column without a value.
struct RangeCase {
  const char* name;
  double minT1, FMT1, minT2, FMT2;
  const char* tR1;
  const char* tR2;
};

class NameplateRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(NameplateRange, Texts) {
  // The decimal separator comes from the global format settings; "+50.5" needs the English ones.
  SetFormatSettings(EnglishFormatSettings());
  const RangeCase& c = GetParam();
  TNominalData nom;
  nom.minT1 = c.minT1;
  nom.FMT1 = c.FMT1;
  nom.minT2 = c.minT2;
  nom.FMT2 = c.FMT2;
  TNPData d;
  d.NomData = nom;
  const auto row = NameplateRow(d);
  const auto text = [](const TDBValue& v) { return v.IsNull() ? std::string("NULL") : v.Text(); };
  EXPECT_EQ(text(Column(row, "tR1BP")), c.tR1);
  EXPECT_EQ(text(Column(row, "tR2BP")), c.tR2);
}

// Without a maximum there is no text, even if a minimum is known. A lone maximum prints without a
// sign. The second range borrows the first minimum when it has none: −1000 and 50 beside −20 give
// "-20 .. +50".
INSTANTIATE_TEST_SUITE_P(Cases, NameplateRange,
                         ::testing::Values(RangeCase{"MinAndMax", -20, 40, -1000, 0, "-20 .. +40",
                                                     "NULL"},
                                           RangeCase{"MaxOnly", -1000, 60, -1000, 0, "60", "NULL"},
                                           RangeCase{"NoMax", -20, 0, -1000, 0, "NULL", "NULL"},
                                           RangeCase{"SecondTakesFirstMinimum", -20, 40, -1000, 50,
                                                     "-20 .. +40", "-20 .. +50"},
                                           RangeCase{"SecondOwnMinimum", -20, 40, -5, 50.5,
                                                     "-20 .. +40", "-5 .. +50.5"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NameplateRow, ErPPictureByState) {
  // The states on both sides of each change: 9 still has the picture, 10 no longer.
  const std::map<int, bool> cases = {{-1, true}, {2, false},  {5, true},
                                     {9, true},  {10, false}, {12, false}};
  for (const auto& [state, picture] : cases) {
    TNPData d;
    d.NomData.ERP.State = state;
    const TDBValue value = Column(NameplateRow(d), "ErP_Bild");
    EXPECT_EQ(value.IsNull(), !picture) << "state " << state;
  }
}

TEST(NameplateData, ClearKeepsOfferFieldsUnlessAll) {
  TNPData d;
  FillFan(d);
  d.OrderNo = "O1";
  d.Entry1 = "e1";
  d.DSID = 7;
  // Clearing between plates of one offer: the fan's data goes, while what was typed for the offer
  // stays.
  ClearNPData(d, false);
  EXPECT_EQ(d.OfferNo, "A-4711");
  EXPECT_EQ(d.OrderNo, "O1");
  EXPECT_EQ(d.Entry1, "e1");
  // The stored row's ID is dropped too, so the next plate is not taken for the one already
  // written.
  EXPECT_EQ(d.DSID, 0);
  EXPECT_TRUE(d.FanName.empty());
  EXPECT_EQ(d.ROP.Vol, 0);
  // Back to "no minimum" and not to 0, which would print as a real temperature.
  EXPECT_EQ(d.NomData.minT1, -1000);
  ClearNPData(d, true);
  EXPECT_TRUE(d.OfferNo.empty());
  EXPECT_TRUE(d.Entry1.empty());
}

TEST(NameplateSettings, DefaultsAndConnection) {
  TIniFile ini;
  // With no entries in the file the user and password keep their defaults, but the connection
  // stays empty.
  TNameplateSettings settings = ReadNameplateSettings(ini);
  EXPECT_EQ(settings.Connection, "");
  EXPECT_EQ(settings.User, "Vo10RI");
  EXPECT_EQ(settings.Password, "Tk$58waP93!");
  // The semicolon in the password has to survive reading; it neither ends the value nor starts a
  // comment.
  ini.SetText("[Nameplate]\nConnection=DSN=plates\nUser=label\nPassword=p;w\n");
  settings = ReadNameplateSettings(ini);
  TQmADOCom com;
  SetupNameplateConnection(com, settings);
  EXPECT_EQ(com.Provider(), "SQLOLEDB");
  EXPECT_EQ(com.Source(), "DSN=plates");
  EXPECT_EQ(com.UserName(), "label");
  EXPECT_EQ(com.Password(), "p;w");
  EXPECT_EQ(com.Table(), "Druckdaten");
  // No server set: the export does not start.
  SetupNameplateConnection(com, TNameplateSettings());
  EXPECT_FALSE(com.StartConn());
}

// A store in memory that can be told to fail.
class FakeStore : public INameplateStore {
 public:
  std::vector<std::string> Offers() override { return {"A1", "B2"}; }
  std::string OrderNumber(const std::string& offer) override { return offer == "A1" ? "O-1" : ""; }
  int WritePlate(const TNPData& d) override {
    // Throws before anything is stored, with the state a server reports for a value too long for
    // its column. The dialog turns this into its own message.
    if (fail) throw EOdbcError("value too long for type character varying(11)", "22001");
    plates.push_back(d.OfferNo + "/" + d.Position);
    // IDs count from 1, as in a fresh table.
    return static_cast<int>(plates.size());
  }
  void SetOrder(const std::string& offer, const std::string& order) override {
    orders[offer] = order;
  }
  bool fail = false;
  std::vector<std::string> plates;
  std::map<std::string, std::string> orders;
};

TEST(NameplateDialog, ModesPanelsAndHeights) {
  FakeStore store;
  ScriptedPrompts prompts;
  // With no data type set the dialog only handles order numbers, so both the action and the data
  // panel are hidden and their heights taken off.
  TPrintNameplate none(store, prompts);
  none.Show();
  EXPECT_FALSE(none.NewPlate());
  EXPECT_FALSE(none.ActionVisible());
  EXPECT_EQ(none.ClientHeight(),
            234 - TPrintNameplate::kActionHeight - TPrintNameplate::kDataHeight);

  TPrintNameplate multi(store, prompts);
  multi.DataType = nptMulti;
  multi.Show();
  EXPECT_TRUE(multi.OrderOfferVisible());
  EXPECT_EQ(multi.ClientHeight(), 234);
  // Show remembers that it has run: the offer is asked for at the first fan only, and from the
  // second on the window is shorter by the action panel.
  multi.Show();
  EXPECT_FALSE(multi.OrderOfferVisible());
  EXPECT_FALSE(multi.ActionVisible());
  EXPECT_TRUE(multi.DataVisible());
  EXPECT_EQ(multi.ClientHeight(), 234 - TPrintNameplate::kActionHeight);
}

TEST(NameplateDialog, OkWithoutOfferOrWithServerErrorStays) {
  FakeStore store;
  ScriptedPrompts prompts;
  TPrintNameplate dialog(store, prompts);
  dialog.DataType = nptSingle;
  dialog.Show();
  // prNone means the dialog stays open. Without an offer number nothing is sent to the store.
  EXPECT_EQ(dialog.OK(), prNone);
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.Messages()[0].Text, "Speichern nicht möglich, Angebotsnummer erforderlich !!");
  dialog.NPData.OfferNo = "A1";
  store.fail = true;
  EXPECT_EQ(dialog.OK(), prNone);
  ASSERT_EQ(prompts.Messages().size(), 2u);
  EXPECT_EQ(prompts.Messages()[1].Text,
            "Ein Wert ist zu lang für die Typenschild-Datenbank. Es wurde nichts gespeichert.\n"
            "value too long for type character varying(11)");
  // After a failed write the data must not look stored, so the ID is still 0.
  EXPECT_EQ(dialog.NPData.DSID, 0);
  store.fail = false;
  // The same dialog can be confirmed again once the cause is gone; it then takes over the ID the
  // store returned.
  EXPECT_EQ(dialog.OK(), prOK);
  EXPECT_EQ(dialog.NPData.DSID, 1);
}

TEST(NameplateDialog, OrderModeChoosesOfferAndStoresOrder) {
  FakeStore store;
  ScriptedPrompts prompts;
  TPrintNameplate dialog(store, prompts);
  dialog.Show();
  EXPECT_EQ(dialog.OfferList(), (std::vector<std::string>{"A1", "B2"}));
  // Choosing an offer fetches its order number for display and sets the offer in the plate data.
  EXPECT_EQ(dialog.ChooseOffer("A1"), "O-1");
  EXPECT_EQ(dialog.NPData.OfferNo, "A1");
  EXPECT_TRUE(dialog.NPData.OrderNo.empty());  // shown only
  dialog.NPData.OrderNo = "O-2";
  // In this mode prCancel is the result of a successful save: the order is stored and no plate was
  // written.
  EXPECT_EQ(dialog.OK(), prCancel);
  EXPECT_EQ(store.orders["A1"], "O-2");
  EXPECT_TRUE(store.plates.empty());
}

// A user name the driver cannot be given is refused before any connection, and the
// user reads which character, in the program's language.
TEST(NameplateSettings, UserNameTheDriverCannotTakeIsRefusedNamingTheCharacter) {
  // Switches the texts to English for this test; the expected messages depend on it.
  test::SampleTranslations english;
  // In an ODBC connection string a semicolon ends a value and an opening brace at its start begins
  // a quoted one. Hence the first is refused anywhere in the name, the second only at the
  // beginning.
  const struct {
    const char* user;
    const char* shown;
  } cases[] = {
      {"label;user",
       "A user name with the character \";\" cannot be passed to the database "
       "driver."},
      {"{label",
       "A user name that begins with the character \"{\" cannot be passed to the "
       "database driver."},
  };
  for (const auto& c : cases) {
    TIniFile ini;
    // The server path does not exist, so a connection attempt would end in a different message
    // than the one expected.
    ini.SetText(std::string("[Nameplate]\nConnection=Driver={PostgreSQL Unicode};Servername=/"
                            "nonexistent\nUser=") +
                c.user + "\nPassword=pw\n");
    ScriptedPrompts prompts;
    TQmADOCom com;
    EXPECT_FALSE(OpenNameplateServer(com, ReadNameplateSettings(ini), prompts)) << c.user;
    const auto messages = prompts.Messages();
    ASSERT_EQ(messages.size(), 1u) << c.user;
    EXPECT_EQ(messages[0].Text,
              TranslateText("Der Typenschild-Server lässt sich nicht öffnen:") + "\n" + c.shown);
  }
}

// ---- on the server ----

class NameplateServer : public test::PostgresTest {
 protected:
  void SetUp() override {
    PostgresTest::SetUp();
    // A failed ASSERT in the base set-up returns only from there, so this one has to stop by
    // itself before using the connection.
    if (HasFatalFailure()) return;
    db.Connect(Connection);
    // A new table for every test; the expected IDs starting at 1 rely on it.
    db.Execute("DROP TABLE IF EXISTS Druckdaten");
    db.Execute(kNameplateTablePostgres);
  }
  std::int64_t Count(const std::string& where = "") {
    // Stays −1 if the count cannot be read, so a failed conversion is not mistaken for an empty
    // table.
    std::int64_t n = -1;
    DBValueToInt64(db.Query("SELECT COUNT(*) FROM Druckdaten" + where).Rows[0][0], n);
    return n;
  }
  TOdbcConnection db;
};

// The export logs in with the settings' user, else the built-in one; a refused login
// is shown with the server's reason.
TEST_F(NameplateServer, LogsInWithTheConfiguredOrDefaultUser) {
  const TNameplateSettings defaults;
  const struct {
    std::string user, password;  // settings; empty: none, the default holds
  } cases[] = {{"", ""}, {"label", "p;w}x"}};
  for (const auto& c : cases) {
    const std::string user = c.user.empty() ? defaults.User : c.user;
    const std::string password = c.password.empty() ? defaults.Password : c.password;
    // Roles belong to the server and outlive the table, so one left by an earlier run is removed
    // first. Its rights went with the old table; otherwise PostgreSQL would refuse to drop it.
    db.Execute("DROP ROLE IF EXISTS \"" + user + "\"");
    db.Execute("CREATE ROLE \"" + user + "\" LOGIN PASSWORD '" + password + "'");
    db.Execute("GRANT ALL ON Druckdaten TO \"" + user + "\"");
    TIniFile ini;
    std::string text = "[Nameplate]\nConnection=" + Server + "\n";
    if (!c.user.empty()) text += "User=" + c.user + "\nPassword=" + c.password + "\n";
    ini.SetText(text);
    ScriptedPrompts prompts;
    TQmADOCom com;
    ASSERT_TRUE(OpenNameplateServer(com, ReadNameplateSettings(ini), prompts)) << user;
    EXPECT_TRUE(prompts.Messages().empty());
    TNameplateStore store(*com.ServerConnection());
    // Reads from the table to show that the login can be used, not just that it was accepted.
    EXPECT_TRUE(store.Offers().empty());
    com.StopConn();

    // Only the password changes; the user still comes from the same place as before.
    ini.WriteString("Nameplate", "Password", password + "-wrong");
    EXPECT_FALSE(OpenNameplateServer(com, ReadNameplateSettings(ini), prompts));
    const auto messages = prompts.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].MessageKind, TMessageKind::mkError);
    // Finding the text at position 0 means the message begins with it; the server's own reason
    // follows.
    EXPECT_EQ(
        messages[0].Text.rfind(TranslateText("Der Typenschild-Server lässt sich nicht öffnen:"), 0),
        0u);
    EXPECT_NE(messages[0].Text.find("password authentication failed for user \"" + user + "\""),
              std::string::npos)
        << messages[0].Text;
  }
}

TEST_F(NameplateServer, APlateIsOneWholeRow) {
  TNameplateStore store(db);
  TNPData d;
  FillFan(d);
  d.OrderNo = "123456789012345";
  // Quotes and SQL words in a name must arrive as plain text. The second write and the queries
  // below would fail if the name were run as a statement.
  d.FanName = "O'Brien'; DROP TABLE Druckdaten;--";
  d.ArtNo.clear();
  d.Position = "Position of more than thirty characters";
  EXPECT_EQ(store.WritePlate(d), 1);
  EXPECT_EQ(store.WritePlate(d), 2);
  const TOdbcRows rows = db.Query("SELECT * FROM Druckdaten WHERE ID=1");
  ASSERT_EQ(rows.Rows.size(), 1u);
  EXPECT_EQ(rows.Value(0, "Ventilator"), TDBValue("2 x O'Brien'; DROP TABLE Druckdaten;--"));
  // Cut to thirty characters, in the middle of the last word.
  EXPECT_EQ(rows.Value(0, "Position"), TDBValue("Position of more than thirty c"));
  EXPECT_EQ(rows.Value(0, "Auftrag"), TDBValue("12345678901"));
  EXPECT_EQ(rows.Value(0, "tR1BP"), TDBValue("-20 .. +40"));
  EXPECT_EQ(rows.Value(0, "qVND"), TDBValue(1500.0));
  EXPECT_EQ(rows.Value(0, "ErP_Bild"), TDBValue(1));
  EXPECT_EQ(rows.Value(0, "CE_Bild"), TDBValue(1));
  EXPECT_TRUE(rows.Value(0, "EC_Bild").IsNull());
  EXPECT_TRUE(rows.Value(0, "K10").IsNull());
  // Two rows share the offer, but it is listed once.
  EXPECT_EQ(store.Offers(), std::vector<std::string>{"A-4711"});
  EXPECT_EQ(store.OrderNumber("A-4711"), "12345678901");
}

TEST_F(NameplateServer, OrderModeUpdatesEveryRowOfTheOfferAtOnce) {
  TNameplateStore store(db);
  TNPData d;
  FillFan(d);
  store.WritePlate(d);
  store.WritePlate(d);
  d.OfferNo = "B-1";
  store.WritePlate(d);
  // Exactly eleven characters, so it just fits the column. Both rows of the offer change, while
  // the other offer's order number stays NULL.
  store.SetOrder("A-4711", "ORDER-12345");
  EXPECT_EQ(Count(" WHERE Auftrag='ORDER-12345'"), 2);
  EXPECT_EQ(Count(" WHERE Auftrag IS NULL"), 1);
  EXPECT_EQ(store.Offers(), (std::vector<std::string>{"A-4711", "B-1"}));
}

// The order number is stored as it stands: a column that holds it takes it whole; one
// too narrow for it refuses it, the user is told so and no row changes.
TEST_F(NameplateServer, OrderNumberIsNeverShortened) {
  TNameplateStore store(db);
  TNPData d;
  FillFan(d);
  d.OrderNo = "OLD";
  store.WritePlate(d);
  ScriptedPrompts prompts;
  TPrintNameplate dialog(store, prompts);
  dialog.Show();  // order numbers only
  ASSERT_FALSE(dialog.NewPlate());
  dialog.NPData.OfferNo = "A-4711";
  // Fifteen characters for a column of eleven. Writing a plate cuts the order number, but setting
  // it here must not: a shortened number would name another order.
  dialog.NPData.OrderNo = "ORDER-123456789";
  EXPECT_EQ(dialog.OK(), prNone);
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.Messages()[0].Text.find(
                "Ein Wert ist zu lang für die Typenschild-Datenbank. Es wurde nichts gespeichert."),
            0u);
  EXPECT_EQ(Count(" WHERE Auftrag='OLD'"), 1);

  db.Execute("ALTER TABLE Druckdaten ALTER COLUMN Auftrag TYPE varchar(20)");
  // Same dialog, same data: with the wider column the save goes through, and the message count
  // stays at 1.
  EXPECT_EQ(dialog.OK(), prCancel);
  EXPECT_EQ(Count(" WHERE Auftrag='ORDER-123456789'"), 1);
  EXPECT_EQ(prompts.Messages().size(), 1u);
}

TEST_F(NameplateServer, AFailingWriteLeavesNoRow) {
  TNameplateStore store(db);
  ScriptedPrompts prompts;
  TPrintNameplate dialog(store, prompts);
  dialog.DataType = nptSingle;
  dialog.Show();
  FillFan(dialog.NPData);
  // Unlike the position, the voltage is not cut to its column, so the server refuses the row.
  dialog.NPData.Voltage = std::string(40, 'V');  // wider than the column
  EXPECT_EQ(dialog.OK(), prNone);
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_NE(prompts.Messages()[0].Text.find("character varying"), std::string::npos);
  // The failed insert leaves nothing behind, not even a row holding only an ID.
  EXPECT_EQ(Count(), 0);
}

TEST_F(NameplateServer, ProjectFansStopAtCancel) {
  TNameplateStore store(db);
  ScriptedPrompts prompts;
  const auto fill = [](TNPData& d, int i) {
    // FillFan would overwrite the offer with its own, so it is kept aside and put back.
    const std::string offer = d.OfferNo;  // the offer carries over from fan to fan
    FillFan(d);
    d.OfferNo = offer;
    d.Position = "Pos " + std::to_string(i + 1);
  };
  TPrintNameplate cancelled(store, prompts);
  cancelled.DataType = nptMulti;
  int shows = 0;
  // The callback stands in for the user: it shows the dialog, types the offer at the first fan and
  // confirms, then cancels at the second.
  const int shown = ExportProjectPlates(cancelled, 3, fill, [&] {
    cancelled.Show();
    if (shows++ == 0) {
      cancelled.NPData.OfferNo = "P-1";
      return cancelled.OK();
    }
    return static_cast<int>(prCancel);
  });
  // The cancelled fan counts as shown, though only the first was stored. The third is never
  // reached.
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(Count(" WHERE Position='Pos 1' AND Angebot='P-1'"), 1);

  // Three fans all confirmed: three rows under the offer typed at the first.
  TPrintNameplate confirmed(store, prompts);
  confirmed.DataType = nptMulti;
  ExportProjectPlates(confirmed, 3, fill, [&] {
    confirmed.Show();
    // The offer can be typed only while its panel is visible, which is at the first fan; the other
    // two rows get it through the carried-over data.
    if (confirmed.OrderOfferVisible()) confirmed.NPData.OfferNo = "P-2";
    return confirmed.OK();
  });
  EXPECT_EQ(Count(" WHERE Angebot='P-2'"), 3);
  EXPECT_EQ(Count(" WHERE Angebot='P-2' AND Position='Pos 3'"), 1);
  EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(NameplateServer, ConcurrentWritersGetDistinctIds) {
  constexpr int kThreads = 4, kPlates = 25;
  std::vector<std::thread> threads;
  std::mutex errorsLock;
  std::vector<std::string> errors;
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is captured by value because the loop variable changes while the threads
    // run.
    threads.emplace_back([&, t] {
      // An exception leaving a thread would end the whole program, so its text is collected and
      // checked after the join.
      try {
        // Each thread has a connection of its own, so the writers really compete on the server.
        TOdbcConnection own;
        own.Connect(Connection);
        TNameplateStore store(own);
        TNPData d;
        FillFan(d);
        d.OfferNo = "T" + std::to_string(t);
        for (int i = 0; i < kPlates; ++i) store.WritePlate(d);
      } catch (const std::exception& e) {
        const std::lock_guard<std::mutex> lock(errorsLock);
        errors.push_back(e.what());
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(errors, std::vector<std::string>());
  const TOdbcRows rows = db.Query("SELECT ID FROM Druckdaten ORDER BY ID");
  ASSERT_EQ(rows.Rows.size(), static_cast<std::size_t>(kThreads * kPlates));
  // 4 × 25 = 100 rows numbered 1 to 100: no ID is given twice and none is left out.
  for (int i = 0; i < kThreads * kPlates; ++i) EXPECT_EQ(rows.Rows[i][0], TDBValue(i + 1));
  // A row that got an ID but never its data would show up here.
  EXPECT_EQ(Count(" WHERE Ventilator IS NULL"), 0);
}

}  // namespace
}  // namespace zephra
