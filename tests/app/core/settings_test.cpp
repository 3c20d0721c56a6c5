/*
 * Checks the settings model through its life cycle: Fill() loads the global settings into the
 * fields, the tests edit them, Refusal() names a field that cannot be taken, and Apply() writes
 * back and reports what changed. The fixture resets the program and engine globals around each
 * test, since the model reads and writes both. Further tests cover the standard contact, the
 * placing of language buttons, the password field and a proxy check against local servers.
 */
#include "app/core/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <utility>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/messages.h"
#include "base/text/format_settings.h"
#include "engine/engine_settings.h"
#include "tests/support/files_fixture.h"
#include "tests/support/http_fixture.h"
#include "tests/support/sample_catalogue.h"
#include "tests/support/sample_catalogue_fixture.h"
#include "tests/support/shell_dialogs_fixture.h"

namespace zephra {
namespace {

namespace fs = std::filesystem;

class SettingsModelTest : public ::testing::Test {
 protected:
  // The resets come first because they would wipe the values set below. Density 1.2, discount 10
  // and minus tolerance 5 are the accepted values that refused input has to leave standing.
  void SetUp() override {
    ResetGlobals();
    ResetEngineGlobals();
    Globals().AppDir = folder_.Dir();
    Globals().Messages = &messages_;
    Globals().ProgramLanguage = 1033;
    Globals().AirDensity = 1.2;
    Globals().UserDiscount = 10;
    EngineGlobals().Tolerance.minus = 5;
  }
  // Runs before the fixture's members are destroyed, so Globals().Messages still points to a
  // living object during the resets.
  void TearDown() override {
    ResetEngineGlobals();
    ResetGlobals();
  }

  test::TempFolder folder_;
  RecordedMessages messages_;
  TSettingsModel model_;
};

struct DensityCase {
  std::string name;
  bool german;
  std::string text;
  bool taken;
};

class DensityTest : public SettingsModelTest, public ::testing::WithParamInterface<DensityCase> {};

TEST_P(DensityTest, NumbersAbove0AreTakenOthersShowTheHints) {
  const DensityCase& c = GetParam();
  // The format decides how the typed text is read: "1,3" is 1.3 with German settings, "1.3" with
  // English ones.
  ScopedFormatSettings format(c.german ? GermanFormatSettings() : EnglishFormatSettings());
  model_.Fill();
  model_.SetDensityText(c.text);
  EXPECT_EQ(model_.DensityHintVisible(), !c.taken);
  // Refused text leaves the 1.2 loaded by Fill() as the current density, and Apply() then writes
  // that value, not the text in the field.
  EXPECT_DOUBLE_EQ(model_.CurDensity(), c.taken ? 1.3 : 1.2);
  model_.Apply();
  EXPECT_DOUBLE_EQ(Globals().AirDensity, c.taken ? 1.3 : 1.2);
}

INSTANTIATE_TEST_SUITE_P(Texts, DensityTest,
                         ::testing::Values(DensityCase{"GermanComma", true, "1,3", true},
                                           DensityCase{"EnglishDot", false, "1.3", true},
                                           DensityCase{"Letters", false, "abc", false},
                                           DensityCase{"Zero", false, "0", false},
                                           DensityCase{"Negative", false, "-1", false}),
                         [](const auto& info) { return info.param.name; });

// "Ok" refuses a unit field the settings cannot take, naming the field, the text and the
// limits; the first such field is the one named.
struct RefusalCase {
  std::string name;
  std::string density, distance, minus, plus;
  std::string edit, message;  // both empty: taken
};

// GoogleTest finds this by argument lookup and prints the case name in failure messages instead of
// the raw bytes of the struct.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class SettingsRefusalTest : public SettingsModelTest,
                            public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SettingsRefusalTest, OutOfRangeUnitFieldsNamedWithTheirLimits) {
  const RefusalCase& c = GetParam();
  test::RequireSampleCatalogue();
  test::SampleTranslations english;
  ScopedFormatSettings format(EnglishFormatSettings());
  model_.Fill();
  model_.SetDensityText(c.density);
  model_.LpAxmText = c.distance;
  // The minus tolerance goes through a setter because typing also updates its hint and current
  // value; the plus tolerance is a plain text field that Refusal() reads later.
  model_.SetMinusTolText(c.minus);
  model_.PlusTolText = c.plus;
  const TSettingsModel::TRefusal refusal = model_.Refusal();
  EXPECT_EQ(refusal.Edit, c.edit);
  EXPECT_EQ(refusal.Text, c.message);
}

// "DensityAbsurd" has a bad distance and empty tolerances as well, so it also fixes the order: the
// density is named before the others. "Taken" holds the edges: 0 is allowed for the minus
// tolerance, and 999 for plus shows that the limit of 100 applies to minus alone.
INSTANTIATE_TEST_SUITE_P(
    Fields, SettingsRefusalTest,
    ::testing::Values(
        RefusalCase{"Taken", "1.2", "1", "0", "999", "", ""},
        RefusalCase{"DensityAbsurd", "1E23", "-4", "", "", "EditDensity",
                    "air density used: 1E23 is not a number."},
        RefusalCase{"DensityLetters", "abc", "1", "5", "15", "EditDensity",
                    "air density used: abc is not a number."},
        RefusalCase{"DistanceNegative", "1.2", "-4", "5", "15", "EditLpAxm",
                    "Distance LpA: -4 is outside the allowed range (above 0 up to 100)."},
        RefusalCase{"DistanceZero", "1.2", "0", "5", "15", "EditLpAxm",
                    "Distance LpA: 0 is outside the allowed range (above 0 up to 100)."},
        RefusalCase{"MinusEmpty", "1.2", "1", "", "15", "Edit_minusTol",
                    "Tolerance minus: a figure is needed."},
        RefusalCase{"MinusAbove100", "1.2", "1", "150", "15", "Edit_minusTol",
                    "Tolerance minus: 150 is outside the allowed range (0 to 100)."},
        RefusalCase{"MinusFraction", "1.2", "1", "5,5", "15", "Edit_minusTol",
                    "Tolerance minus: 5,5 is not a whole number."},
        RefusalCase{"PlusEmpty", "1.2", "1", "5", "", "Edit_plusTol",
                    "Tolerance plus: a figure is needed."}),
    [](const auto& info) { return info.param.name; });

TEST_F(SettingsModelTest, ToleranceDiscountAndLimitRules) {
  model_.Fill();
  model_.SetMinusTolText("150");
  EXPECT_TRUE(model_.ToleranceHintVisible());
  // 150 is above the limit of 100, so the 5 from SetUp() stays current while the hint shows.
  EXPECT_DOUBLE_EQ(model_.CurMinusTol(), 5);
  model_.SetMinusTolText("abc");  // changes nothing
  EXPECT_TRUE(model_.ToleranceHintVisible());
  model_.SetMinusTolText("20");
  EXPECT_FALSE(model_.ToleranceHintVisible());
  model_.SetMinusTolText("150");

  // a discount outside 0 to 100 stays as typed until "Ok" refuses it
  model_.SetMinusTolText("20");
  // The tolerance was put back to 20 just before, so that Refusal() has the discount as its first
  // field to name.
  model_.SetDiscountText("120");
  EXPECT_EQ(model_.DiscountText(), "120");
  EXPECT_EQ(model_.Refusal().Edit, "Edit_GlobalDiscount");
  model_.SetDiscountText("25");
  EXPECT_EQ(model_.DiscountText(), "25");
  EXPECT_EQ(model_.Refusal().Edit, "");
  // Leaves a refused text in the field on purpose: Apply() must write 20, the last accepted
  // tolerance, and not 150.
  model_.SetMinusTolText("150");

  model_.TenderLimitText = "40";
  // The limit and this flag share one global number: 40 without cutting is stored as -40, and the
  // sign tells the flag when the settings are filled again.
  model_.CutTenderText = false;
  // An empty port is stored as 80.
  model_.ProxyPort.clear();
  model_.Apply();
  EXPECT_DOUBLE_EQ(EngineGlobals().Tolerance.minus, 20);
  EXPECT_DOUBLE_EQ(Globals().UserDiscount, 25);
  EXPECT_EQ(Globals().MaxLenTenderText, -40);
  EXPECT_EQ(Globals().ProxySettings.Port, 80);

  // A second model starts from the globals alone, which proves that -40 turns back into "40" with
  // the flag off.
  TSettingsModel reopened;
  reopened.Fill();
  EXPECT_EQ(reopened.TenderLimitText, "40");
  EXPECT_FALSE(reopened.CutTenderText);

  reopened.TenderLimitText.clear();  // empty at "Ok": no limit
  reopened.Apply();
  EXPECT_EQ(Globals().MaxLenTenderText, 0);
}

TEST_F(SettingsModelTest, ChangesReportWhatTheViewsNeed) {
  // Fixes the starting unit system, so that choosing 1 below counts as a change.
  Globals().SelUnit = 0;
  model_.Fill();
  EXPECT_EQ(model_.NewLang(), 1033);  // an untouched language page keeps the language
  // Apply() right after Fill() must report no change, or the views would be updated for nothing.
  TSettingsChanges none = model_.Apply();
  EXPECT_FALSE(none.ChartMask);
  EXPECT_FALSE(none.Language);
  EXPECT_FALSE(none.UnitSystem);
  EXPECT_EQ(Globals().ProgramLanguage, 1033);

  // Filling again takes the applied state as the new base, so that each Apply() below reports just
  // its own edits.
  model_.Fill();
  model_.View[vsCurveSpeed] = !model_.View[vsCurveSpeed];
  model_.UnitSystem = 1;
  TSettingsChanges charts = model_.Apply();
  EXPECT_TRUE(charts.ChartMask);
  EXPECT_TRUE(charts.UnitSystem);
  EXPECT_EQ(Globals().SelUnit, 1);
  EXPECT_EQ(Globals().CurAirflowUnit, "cfm");

  model_.Fill();
  // The archive switch sits in the same View array as the curves but has its own flag and must not
  // set ChartMask.
  model_.View[vsShowArchiv] = !model_.View[vsShowArchiv];
  TSettingsChanges archive = model_.Apply();
  EXPECT_FALSE(archive.ChartMask);
  EXPECT_TRUE(archive.Archive);

  model_.Fill();
  model_.ChooseLanguage(1031);
  int switched = 0;
  // The callback receives the chosen language id; the calls above show that Apply() also works
  // without one.
  TSettingsChanges language = model_.Apply([&](int id) { switched = id; });
  EXPECT_TRUE(language.Language);
  EXPECT_EQ(switched, 1031);
}

TEST_F(SettingsModelTest, StandardContactByChosenLanguage) {
  model_.Fill();
  model_.Contact = TAddress();
  model_.Contact.Firma = "Mine";
  model_.Contact.MyName = "Me";
  // The order matters because the cases share one model: 1041 leaves the company alone, so it must
  // run while "Mine" is still there. For 1031 the expected name is the default of a freshly built
  // TGlobals.
  const std::pair<int, std::string> cases[] = {
      {1041, "Mine"}, {1031, TGlobals().MyAddress.Firma}, {1045, "Kelvara Polska Sp. z o.o."}};
  for (const auto& [lang, company] : cases) {
    model_.ChooseLanguage(lang);
    model_.SetKlvStdContact();
    EXPECT_EQ(model_.Contact.Firma, company) << lang;
    EXPECT_EQ(model_.Contact.MyName, "Me") << lang;  // offer data stay
  }
}

TEST_F(SettingsModelTest, LanguageButtonsByCountPlaced) {
  std::vector<TLanguageButton> six(6);
  PlaceLanguageButtons(six);
  // Two columns at 75 and 300, rows 35 apart from 55 on: button 3 goes to X 300 and Y 55 + 35 * 1
  // = 90.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(six[i].X, i % 2 == 0 ? 75 : 300) << i;
    EXPECT_EQ(six[i].Y, 55 + 35 * (i / 2)) << i;
  }

  TQmListOfLanguages list;
  test::AddLanguages(list, {{1031, true}, {1033, false}, {1036, true}, {1040, true}});
  Globals().AppLangList = &list;
  model_.Fill();
  // The list is local to this test and gone before TearDown() runs, so the global pointer is
  // cleared as soon as Fill() has used it.
  Globals().AppLangList = nullptr;
  ASSERT_EQ(model_.Languages().size(), 3u);
  // The set merges equal positions, so three entries mean that no two buttons lie on the same
  // spot.
  std::set<std::pair<int, int>> places;
  for (const TLanguageButton& b : model_.Languages()) places.insert({b.X, b.Y});
  EXPECT_EQ(places.size(), 3u);
  // 1033 is marked false and gets no button, which moves 1036 up to index 1.
  EXPECT_EQ(model_.Languages()[1].Name, "CB_1036");
}

TEST_F(SettingsModelTest, PasswordIsNeverShownInPlain) {
  Globals().ProxySettings.Password = "secret";
  model_.Fill();
  EXPECT_FALSE(model_.ShowPassword());
  // Switching to plain display blanks the text; the password itself is kept, as switching back
  // returns it.
  model_.SetShowPassword(true);
  EXPECT_EQ(model_.PasswordText(), "");
  model_.SetShowPassword(false);
  EXPECT_EQ(model_.PasswordText(), "secret");
}

class ProxyCheckTest : public SettingsModelTest {
 protected:
  // The base SetUp() must run first, since its reset would wipe the URL and server set here.
  // Fill() in turn comes before the field edits, which it would overwrite.
  void SetUp() override {
    SettingsModelTest::SetUp();
    Globals().DocServerURL = server_.Url("/file/");
    Globals().ProxySettings.Server = "stored";
    model_.Fill();
    model_.ProxyServer = "127.0.0.1";
    model_.ProxyPort = std::to_string(proxy_.Port());
    model_.ProxyUsername = "u";
    model_.SetPasswordText("p");
  }
  // The callback stands for the picture display: it notes whether the file exists at that moment
  // and accepts it if it begins with the PNG signature.
  TProxyCheck Check() {
    return model_.CheckProxy([this](const std::string& file) {
      seen_ = fs::exists(file);
      return test::ReadFileText(file).rfind("\x89PNG", 0) == 0;
    });
  }
  std::string File() const { return folder_.Dir() + "Data/ProxyReady.png"; }

  test::LoopbackServer server_;
  test::LoopbackProxy proxy_{"u", "p"};
  bool seen_ = false;
};

TEST_F(ProxyCheckTest, OutcomesAsLabels) {
  server_.SetFile("ProxyReady.png", std::string("\x89PNG\r\n\x1a\n", 8) + "data");
  TProxyCheck ok = Check();
  EXPECT_TRUE(seen_);
  EXPECT_TRUE(ok.PictureShown);
  EXPECT_EQ(ok.Label,
            "Verbindungsaufbau erfolgreich.Datei geladen.Proxy erfolgreich eingerichtet.");
  // The downloaded picture exists while the callback looks at it and is gone once the check
  // returns, whether it was shown or not.
  EXPECT_FALSE(fs::exists(File()));
  // Shows that the download went through the proxy and not straight to the server.
  EXPECT_GE(proxy_.Requests(), 1);

  server_.SetFile("ProxyReady.png", "<html>blocked</html>");
  TProxyCheck blocked = Check();
  EXPECT_FALSE(blocked.PictureShown);
  EXPECT_NE(blocked.Label.find("konnte nicht geladen werden"), std::string::npos);
  EXPECT_FALSE(fs::exists(File()));

  // The proxy expects "p", so this fails at the connection and the label says nothing about a
  // file.
  model_.SetPasswordText("wrong");
  EXPECT_EQ(Check().Label, "Verbindungsaufbau fehlgeschlagen.");

  model_.ProxyPort.clear();
  EXPECT_EQ(Check().Label, "Bitte Proxydaten eintragen.");
  // The check tries the values in the fields without leaving them in the globals: the server is
  // still "stored".
  EXPECT_EQ(Globals().ProxySettings.Server, "stored");
  EXPECT_EQ(Globals().ProxySettings.Port, 80);
}

}  // namespace
}  // namespace zephra
