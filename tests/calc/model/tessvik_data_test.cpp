/*
 * Tests the input data for a configurator: filling it, checking it on the fan engine, writing it
 * to an ini file and starting the program with that file. Open sets the fields from type, series
 * and variant text, and on request from the engine's present point. Later edits are announced with
 * DataChange, and CheckOP then computes the supply and exhaust sides, whose results decide whether
 * OK is enabled and what the hint lists. The checks run on the caller's engine, so FormClose has
 * to bring its main point back.
 */
#include "calc/model/tessvik_data.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "base/globals.h"
#include "base/io/ini_file.h"
#include "base/messages.h"
#include "base/text/format_settings.h"
#include "engine/operating_point.h"
#include "tests/support/fan_engine_fixture.h"
#include "tests/support/files_fixture.h"

namespace fs = std::filesystem;

namespace zephra {
namespace {

// The whole file is compared as text, so the order of sections and keys counts as much as the
// values. Numbers carry a decimal point even though the tests run in the German format. The
// temperatures appear for the heater, which is on, and not for the cooler, which is off.
const char kFreshFile[] =
    "[Data]\n"
    "Type=ANX 355-EC\n"
    "UnitSystem=0\n"
    "[Construction]\n"
    "Installation=0\n"
    "Side=0\n"
    "[OperatingPoint]\n"
    "Supply_Airflow=3000\n"
    "Supply_Pressure=300\n"
    "Exhaust_Airflow=2500.5\n"
    "Exhaust_Pressure=250\n"
    "[Exchanger]\n"
    "Type=1\n"
    "OP1_ExtTemp=-15\n"
    "OP1_ExtHum=90\n"
    "OP1_ExhTemp=22\n"
    "OP1_ExhHum=45\n"
    "OP2_ExtTemp=32\n"
    "OP2_ExtHum=45\n"
    "OP2_ExhTemp=22\n"
    "OP2_ExhHum=45\n"
    "[Heater]\n"
    "Type=1\n"
    "TempIn=60\n"
    "TempOut=40\n"
    "[Cooler]\n"
    "Type=0\n";

class TessvikDataTest : public testing::Test {
 protected:
  TessvikDataTest() : comma_(GermanFormatSettings()) {}
  void SetUp() override {
    ResetGlobals();
    Globals().TempDir = tmp_.Dir();
    // Globals keeps a bare pointer to a member of the fixture. TearDown resets it before the
    // members are destroyed, so it never outlives messages_.
    Globals().Messages = &messages_;
  }
  void TearDown() override { ResetGlobals(); }

  ScopedFormatSettings comma_;
  test::TempFolder tmp_;
  RecordedMessages messages_;
  test::TFanEngine fan_;
  TZephra& z = fan_.Engine;
};

TEST_F(TessvikDataTest, FreshFileHoldsTheKeysInOrder) {
  TInputTessvikData data;
  data.Open(z, "ANX 355-EC", "ANX", "Zuluft LINKS", false);
  data.SupAir = "3000";
  data.SupPres = "300";
  data.ExhAir = "2500,5";  // the process's number format, written with "."
  data.ExhPres = "250";
  data.Heater = 1;
  TIniFile ini;
  data.WriteSBData(ini);
  EXPECT_EQ(ini.Text(), kFreshFile);
}

TEST_F(TessvikDataTest, OldFileKeepsForeignSectionsAndLosesUnusedTemperatures) {
  // The old file has heater and cooler switched on with temperatures, while the data written over
  // it has both off. The temperature keys must go, and the section the data knows nothing of must
  // stay.
  const fs::path file = tmp_.Write("old.in",
                                   "[Licence]\nUser=Someone\n[Heater]\nType=1\nTempIn=70\n"
                                   "TempOut=50\n[Cooler]\nType=1\nTempIn=6\nTempOut=12\n");
  TInputTessvikData data;
  // Only the engine is set, without Open, so the fields written are the start values.
  data.SetmyZephra(z);
  TIniFile ini(file.string(), false);
  data.WriteSBData(ini);
  ini.UpdateFile();
  TIniFile back(file.string(), false);
  EXPECT_EQ(back.ReadString("Licence", "User", ""), "Someone");
  EXPECT_EQ(back.ReadSection("Heater"), std::vector<std::string>{"Type"});
  EXPECT_EQ(back.ReadSection("Cooler"), std::vector<std::string>{"Type"});
  // The default of -1 tells a missing key from a written 0.
  EXPECT_EQ(back.ReadInteger("Heater", "Type", -1), 0);
}

TEST_F(TessvikDataTest, VariantTextAndSeriesSetConstruction) {
  struct TCase {
    const char* Series;
    const char* Text;
    int Side, Installation;
    bool Locked;
  };
  // Letter case in the variant text doesn't matter: "rechts" gives side 1 and "aussen"
  // installation 1. The last series fixes the installation at 0 and locks it, even though its text
  // says "aussen".
  const TCase kCases[] = {{"AHU", "Zuluft links, Aufstellung innen", 0, 0, false},
                          {"AHU", "ZULUFT RECHTS aussen", 1, 1, false},
                          {"AHU", "Zuluft Links AUSSEN", 0, 1, false},
                          {"velstra_h", "Zuluft rechts aussen", 1, 0, true}};
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.Text);
    TInputTessvikData data;
    data.Open(z, "AHU 400-EC", c.Series, c.Text, false);
    EXPECT_EQ(data.Side, c.Side);
    EXPECT_EQ(data.Installation, c.Installation);
    EXPECT_EQ(data.InstallationLocked(), c.Locked);
  }
}

TEST_F(TessvikDataTest, WithoutFixedPointBothSidesAreNotPossible) {
  TInputTessvikData data;
  data.Open(z, "ANX 355-EC", "ANX", "", false);
  EXPECT_EQ(data.Supply.Result, popNotAllowed);
  EXPECT_EQ(data.Exhaust.Result, popNotAllowed);
  EXPECT_TRUE(data.Panel2Visible());
  EXPECT_FALSE(data.ActualHeadingVisible());
  // These return true for a side whose point is not reached, and both sides are still at
  // popNotAllowed.
  EXPECT_TRUE(data.CheckSupply() && data.CheckExhaust());
  EXPECT_FALSE(data.OKEnabled());
  EXPECT_TRUE(data.AnyFailVisible());
  EXPECT_EQ(data.AnyFailHint(), "Bitte folgende Eingaben prüfen\n- Betriebspunkt");

  data.SupAir = data.ExhAir = "3000";
  data.SupPres = data.ExhPres = "300";
  // Assigning the texts alone announces nothing; each side is reported separately before the check
  // is offered.
  data.DataChange(TTessvikEdit::Supply);
  data.DataChange(TTessvikEdit::Exhaust);
  EXPECT_TRUE(data.CheckButtonVisible());
  data.CheckOP();
  EXPECT_EQ(data.Supply.Result, popReached);
  EXPECT_FALSE(data.Panel2Visible());
  EXPECT_FALSE(data.CheckButtonVisible());
  EXPECT_TRUE(data.OKEnabled());

  data.HeatIn.clear();
  // With the heater on, its empty inlet temperature blocks OK. The hint no longer names the
  // operating point, because that was reached above.
  data.Heater = 1;
  EXPECT_FALSE(data.OKEnabled());
  EXPECT_EQ(data.AnyFailHint(), "Bitte folgende Eingaben prüfen\n- Luftbehandlung");
  data.Heater = 0;
  data.ExchangerTexts[xfOP2_ExhHum].clear();
  EXPECT_FALSE(data.OKEnabled());
  EXPECT_TRUE(data.ExchangerMark());
}

TEST_F(TessvikDataTest, NotReachedSideShowsTheReachedPointAndMainPointReturns) {
  ASSERT_EQ(z.ProcessOP(3000, 300, false), popReached);
  TToleranz tolerance = z.Tolerances();
  // Switched on only to see that CheckOP puts the setting back.
  tolerance.used = true;
  z.SetTolerances(tolerance);
  // CheckOP computes on this same engine and overwrites its main point, so the figures are kept
  // for comparison after closing.
  const double vol = z.MainOP().Vol, dp = z.MainOP().dp, power = z.MainOP().P;

  TInputTessvikData data;
  data.Open(z, "ANX 355-EC", "ANX", "", true);
  EXPECT_EQ(data.SupAir, "3000");
  EXPECT_EQ(data.Supply.Result, popReached);
  // Far beyond what the fan can do, so that the exhaust side fails while supply stays reached.
  data.ExhAir = "9000";
  data.ExhPres = "900";
  data.DataChange(TTessvikEdit::Exhaust);
  EXPECT_FALSE(data.CheckSupply());
  data.CheckOP();
  EXPECT_TRUE(z.Tolerances().used);  // the check switched it off for itself only
  EXPECT_EQ(data.Exhaust.Result, popNotReached);
  EXPECT_TRUE(data.ActualHeadingVisible());
  EXPECT_FALSE(data.Exhaust.ReachedAirflow.empty());
  EXPECT_NE(data.Exhaust.ReachedAirflow, "9000");
  EXPECT_TRUE(data.CheckExhaust());
  // A failed check still counts as done: the button returns only after the next change, while OK
  // stays disabled.
  EXPECT_FALSE(data.CheckButtonVisible());
  EXPECT_FALSE(data.OKEnabled());
  data.ExhAir = "2000";
  data.DataChange(TTessvikEdit::Exhaust);
  EXPECT_TRUE(data.CheckButtonVisible());

  // Closing restores the requested point as well as the computed figures.
  data.FormClose();
  EXPECT_DOUBLE_EQ(z.OPVol(), 3000);
  EXPECT_DOUBLE_EQ(z.OPdp(), 300);
  EXPECT_DOUBLE_EQ(z.MainOP().Vol, vol);
  EXPECT_DOUBLE_EQ(z.MainOP().dp, dp);
  EXPECT_DOUBLE_EQ(z.MainOP().P, power);
}

TEST_F(TessvikDataTest, HandOverStartsTheConfiguratorWithTheFile) {
  const fs::path args = tmp_.Path() / "args.txt";
  // A small shell script plays the configurator and stores its first argument. It writes to a
  // temporary name and then renames it, so args.txt only ever appears complete and the wait below
  // can't read half a file. printf adds no newline, which keeps the comparison exact.
  const fs::path program = tmp_.Write(
      "bin/Configurator", "#!/bin/sh\nprintf '%s' \"$1\" > '" + args.string() + ".tmp'\nmv '" +
                              args.string() + ".tmp' '" + args.string() + "'\n");
  // The script needs execute permission to be started as a program.
  fs::permissions(program, fs::perms::owner_all);
  Globals().TessvikPath = program.string();
  TInputTessvikData data;
  data.Open(z, "ANX 355-EC", "ANX", "", false);
  // No point has been entered, so OK would be disabled here; HandOver doesn't ask for that itself.
  EXPECT_TRUE(data.HandOver());
  // The program runs on its own after HandOver returns, so the test polls for its output, for 500
  // * 10 ms = 5 s at the longest sleep.
  for (int i = 0; i < 500 && !fs::exists(args); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(test::ReadFileText(args), tmp_.Dir() + "SBData.in");
  TIniFile written(tmp_.Dir() + "SBData.in", false);
  EXPECT_EQ(written.ReadString("Data", "Type", ""), "ANX 355-EC");
  EXPECT_TRUE(messages_.Entries().empty());
}

}  // namespace
}  // namespace zephra
