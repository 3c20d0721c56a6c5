/*
 * Checks how ReadDVInfo gathers the details of one fan from two tables in a test database. Type,
 * frequency and motor of the fan item pick the Typdaten row, and that row's NomData leads to the
 * Nenndaten row with the same Kennung. The result is an optional that stays empty when no fan is
 * passed.
 */
#include "app/core/dv_info.h"

#include <gtest/gtest.h>

#include "engine/fan_list.h"
#include "tests/support/db_fixture.h"

namespace zephra::test {
namespace {

constexpr char kScript[] =
    "CREATE TABLE Typdaten (vtyp TEXT, Frequenz TEXT, MotorID INTEGER, LineField TEXT, NomData "
    "TEXT,"
    " NoiseData TEXT, DefinedArea TEXT);"
    "CREATE TABLE Nenndaten (Kennung TEXT, Stammkarte TEXT, Nenn_ID TEXT);"
    "INSERT INTO Typdaten VALUES ('RB \"40\" x', '50Hz', 4, 'LF-1', 'N-1', 'S-1', 'D-1');"
    "INSERT INTO Typdaten VALUES ('RB \"40\" x', '60Hz', 4, 'LF-2', 'N-2', 'S-2', 'D-2');"
    "INSERT INTO Typdaten VALUES ('Kennung', '50Hz', 4, 'LF-3', '', 'S-3', 'D-3');"
    "INSERT INTO Nenndaten VALUES ('N-1', 'SK 17', 'NID 3');";

TEST(DVInfo, QuotedTypeFoundByBoundValues) {
  DBFixture db(kScript, TDBmode::dbmRead);
  TFanListItem fan;
  fan.vTyp = "RB \"40\" x", fan.Frequency = "50Hz", fan.MotorID = 4, fan.vTypAnzeige = "RB 40";
  const auto info = ReadDVInfo(db.Com(), &fan);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->CurFan, "RB 40");
  EXPECT_EQ(info->Motor, "4");
  EXPECT_EQ(info->Kennlinienfeld, "LF-1");
  EXPECT_EQ(info->Eingrenzungen, "D-1");
  EXPECT_EQ(info->StammkartenNr, "SK 17");
  EXPECT_EQ(info->NennID, "NID 3");

  // A column name as the type matches its own row only; no nominal data, no card.
  fan.vTyp = "Kennung";
  // Frequency and motor keep their values from above, so 50Hz and 4 still select this type's row.
  // Its empty NomData matches no Kennung, which leaves StammkartenNr empty.
  const auto other = ReadDVInfo(db.Com(), &fan);
  ASSERT_TRUE(other.has_value());
  EXPECT_EQ(other->Kennlinienfeld, "LF-3");
  EXPECT_EQ(other->StammkartenNr, "");
}

TEST(DVInfo, NothingSelectedGivesNoDialog) {
  DBFixture db(kScript, TDBmode::dbmRead);
  EXPECT_FALSE(ReadDVInfo(db.Com(), nullptr).has_value());
}

}  // namespace
}  // namespace zephra::test
