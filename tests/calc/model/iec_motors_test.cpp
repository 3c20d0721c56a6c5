// The IEC motor list and editor: filter conditions, the search on the sample
// catalogue's MOTOR table, sorting, the editor's merge and the maintenance saves.
#include "calc/model/iec_motors.h"

#include <gtest/gtest.h>

#include "base/text/format_settings.h"
#include "tests/support/sample_catalogue_fixture.h"

namespace zephra {
namespace {

// One filter and the WHERE clause it must give. dropped names the field whose drop-down is being
// filled, iffNone standing for a normal search. A powerUnit of -1 and a grayed ex add no
// condition.
struct ConditionCase {
  const char* name;
  TIECFilterField field;  // the filter given a text
  const char* text;
  TIECFilterField dropped;
  int powerUnit;
  TCheckState ex;
  const char* sql;
  std::vector<std::pair<std::string, TDBValue>> binds;
};

class IECConditionTable : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(IECConditionTable, SqlAndBinds) {
  SetFormatSettings(EnglishFormatSettings());
  const ConditionCase& c = GetParam();
  TIECFilter filter;
  // iffNone means that no text is given, so it must not be used as an index into Texts.
  if (c.field != iffNone) filter.Texts[c.field] = c.text;
  filter.PowerUnit = c.powerUnit;
  filter.Ex = c.ex;
  const TSqlCondition condition = IECCondition(filter, c.dropped);
  // A bind is named after its field, not its position in the clause: poles alone still give :f1.
  // Names therefore stay the same whichever other filters are set.
  EXPECT_EQ(condition.Sql, c.sql);
  EXPECT_EQ(condition.Binds, c.binds);
}

using B = std::vector<std::pair<std::string, TDBValue>>;
constexpr auto G = TCheckState::Grayed;

// A trailing * turns the comparison into LIKE with %, other text is compared with =. Filling a
// drop-down ignores that field's own exact text, otherwise "4" would offer nothing but 4; its own
// wildcard still narrows the list, except for the frequency. Typed text goes into binds, so quotes
// or SQL words remain part of the value. A motor ID is bound as a number only if the whole text is
// one: "14" becomes 14, "1 OR 1=1" stays text.
INSTANTIATE_TEST_SUITE_P(
    Cases, IECConditionTable,
    ::testing::Values(
        ConditionCase{"SizeWildcard", iffSize, "4*", iffNone, -1, G, " WHERE Baugroesse LIKE :f0",
                      B{{"f0", TDBValue("4%")}}},
        ConditionCase{"SizeExact", iffSize, "71", iffNone, -1, G, " WHERE Baugroesse=:f0",
                      B{{"f0", TDBValue("71")}}},
        ConditionCase{"OwnTextIgnoredOnDropDown", iffPoles, "4", iffPoles, -1, G, "", B{}},
        ConditionCase{"OwnWildcardKeptOnDropDown", iffPoles, "4*", iffPoles, -1, G,
                      " WHERE Polzahl LIKE :f1", B{{"f1", TDBValue("4%")}}},
        ConditionCase{"FrequencyBoundAsNumber", iffFrequency, "50", iffNone, -1, G,
                      " WHERE Motor_Kennungen.Frequenz=:f3", B{{"f3", TDBValue(50.0)}}},
        ConditionCase{"FrequencyNeverOnItsDropDown", iffFrequency, "50*", iffFrequency, -1, G, "",
                      B{}},
        ConditionCase{"MotorIdPasteStaysAValue", iffMotorID, "1 OR 1=1", iffNone, -1, G,
                      " WHERE Motor_Kennungen.Herst_Kennung=:f6", B{{"f6", TDBValue("1 OR 1=1")}}},
        ConditionCase{"MotorIdNumber", iffMotorID, "14", iffNone, -1, G,
                      " WHERE Motor_Kennungen.Herst_Kennung=:f6", B{{"f6", TDBValue(14)}}},
        ConditionCase{"ManufacturerQuote", iffManufacturer, "O'Brien*", iffNone, 1, G,
                      " WHERE Motor.Hersteller LIKE :f5 AND PowerUnit=1",
                      B{{"f5", TDBValue("O'Brien%")}}},
        ConditionCase{"Nothing", iffNone, "", iffNone, -1, G, "", B{}},
        ConditionCase{"ExUnchecked", iffNone, "", iffNone, -1, TCheckState::Unchecked,
                      " WHERE EX_Motor=0", B{}},
        ConditionCase{"ExChecked", iffEffClass, "IE3", iffNone, 0, TCheckState::Checked,
                      " WHERE Effizienzklasse=:f7 AND PowerUnit=0 AND EX_Motor=1",
                      B{{"f7", TDBValue("IE3")}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IECLayout, ColumnsByMode) {
  EXPECT_EQ(IECModeOf("Zephra10"), TIECMode::Selection);
  EXPECT_EQ(IECModeOf("Zephra10DV"), TIECMode::Maintenance);
  // An unknown name is no error; it falls back to the Designed mode.
  EXPECT_EQ(IECModeOf("other"), TIECMode::Designed);
  EXPECT_EQ(IECColumns(TIECMode::Selection).size(), 9u);
  const auto maintenance = IECColumns(TIECMode::Maintenance);
  ASSERT_EQ(maintenance.size(), 13u);
  EXPECT_EQ(maintenance[7].Caption, "Motor-ID");
  TMotorDaten m;
  m.Clear();
  m.Baugroesse = "80";
  m.ID = 14;
  m.PNenn = 0.75;
  EXPECT_EQ(IECRowTexts(m, TIECMode::Selection).size(), 9u);
  // The Motor-ID takes index 7 in maintenance mode and moves the power to 8. In selection mode the
  // power is at 7, which is the column the sorting test clicks.
  EXPECT_EQ(IECRowTexts(m, TIECMode::Maintenance)[7], "14");
  EXPECT_EQ(IECRowTexts(m, TIECMode::Maintenance)[8], "0.75");
}

// A value imposed by the caller is written into the filter and locks its control. 0, Grayed and -1
// are the "not imposed" values and leave the controls editable. No query is assigned here, so the
// single frequency choice has to come from the imposed value and not from the catalogue.
TEST(IECLayout, ImposedFilters) {
  TIECHandle list("Zephra10");
  list.SetFrequency(60);
  EXPECT_FALSE(list.FrequencyEditable());
  EXPECT_EQ(list.Filter.Texts[iffFrequency], "60");
  EXPECT_EQ(list.FrequencyChoices(), std::vector<std::string>{"60"});
  list.SetEXMotor(TCheckState::Unchecked);
  EXPECT_FALSE(list.ExEditable());
  list.SetPowerUnit(1);
  EXPECT_FALSE(list.PowerUnitEditable());
  EXPECT_EQ(list.Filter.PowerUnit, 1);
  TIECHandle open("Zephra10");
  open.SetFrequency(0);
  open.SetEXMotor(TCheckState::Grayed);
  open.SetPowerUnit(-1);
  EXPECT_TRUE(open.FrequencyEditable() && open.ExEditable() && open.PowerUnitEditable());
}

// SetMotor loads the first motor and SetAddMotor merges a further one. Where the values agree the
// box holds just that value; where they differ, a placeholder is shown that GetMotor must not
// write back.
TEST(IECEditor, MergesSeveralMotors) {
  TMotorDaten a, b;
  a.Clear();
  b.Clear();
  a.Baugroesse = "71";
  b.Baugroesse = "80";
  a.Polzahl = b.Polzahl = "4";
  a.Hersteller = "North";
  b.Hersteller = "South";
  b.CalcEta = true;
  TIECEditor editor;
  editor.SetMotor(a);
  editor.SetAddMotor(b);
  const TChoiceBox& size = editor.Boxes[2];
  // The placeholder occupies index 0, so "71" is 1 and "80" is 2, the index picked below.
  EXPECT_EQ(size.Items, (std::vector<std::string>{"mehrere Einträge", "71", "80"}));
  EXPECT_EQ(size.Text, "mehrere Einträge");
  EXPECT_EQ(editor.Boxes[3].Items, std::vector<std::string>{"4"});
  EXPECT_EQ(editor.Manufacturer, "mehrere Einträge");
  // The flag differs between the two motors, and the third state plays the part of the
  // placeholder.
  EXPECT_EQ(editor.CalcEta, TCheckState::Grayed);
  // Left as it is: each keeps its own size, nothing changes.
  TMotorDaten a1 = a, b1 = b;
  editor.GetMotor(a1);
  editor.GetMotor(b1);
  EXPECT_EQ(a1.Baugroesse, "71");
  EXPECT_EQ(b1.Baugroesse, "80");
  EXPECT_FALSE(a1.DataChanged || b1.DataChanged);
  // 80 picked: both get it.
  editor.Boxes[2].Pick(2);
  editor.GetMotor(a1);
  editor.GetMotor(b1);
  EXPECT_EQ(a1.Baugroesse, "80");
  EXPECT_EQ(b1.Baugroesse, "80");
  // b1 already had size 80 and is marked all the same, so DataChanged does not prove that a value
  // differs from before.
  EXPECT_TRUE(a1.DataChanged && b1.DataChanged);
}

TEST(IECEditor, ManufacturerOrFlagAloneMarksTheMotor) {
  TMotorDaten m;
  m.Clear();
  m.Hersteller = "North";
  TIECEditor editor;
  editor.SetMotor(m);
  TMotorDaten same = m;
  editor.GetMotor(same);
  EXPECT_FALSE(same.DataChanged);
  // The manufacturer is a plain text outside Boxes, so its change has to be noticed separately
  // from the picks and typed texts of the boxes.
  editor.Manufacturer = "West";
  TMotorDaten renamed = m;
  editor.GetMotor(renamed);
  EXPECT_EQ(renamed.Hersteller, "West");
  EXPECT_TRUE(renamed.DataChanged);
  // Loading m again replaces the earlier edit; with "West" still in the editor the motor would be
  // marked whatever the flag did.
  editor.SetMotor(m);
  editor.CalcEta = TCheckState::Checked;
  TMotorDaten flagged = m;
  editor.GetMotor(flagged);
  EXPECT_TRUE(flagged.CalcEta && flagged.DataChanged);
  // Typed numbers: invalid text becomes 0.
  editor.SetMotor(m);
  editor.Boxes[5].Type("1.5");
  editor.Boxes[1].Type("x");
  TMotorDaten typed = m;
  // A nonzero ID beforehand proves that the 0 below was written by GetMotor and was not simply
  // left over.
  typed.ID = 7;
  editor.GetMotor(typed);
  EXPECT_EQ(typed.PNenn, 1.5);
  EXPECT_EQ(typed.ID, 0);
}

using IECCatalogue = test::SampleCatalogueCopy;

TEST_F(IECCatalogue, SearchReadsTheCatalogueMotors) {
  TIECHandle list("Zephra10DV");
  list.ADO_Motor = query;
  list.Search();
  // Counts the same inner join as the search: a motor without a matching Motor_Kennungen row is
  // not listed.
  const int all = Scalar(
      "SELECT COUNT(*) FROM MOTOR INNER JOIN Motor_Kennungen ON MOTOR.Herst_Kennung = "
      "Motor_Kennungen.Herst_Kennung");
  ASSERT_GT(all, 0);
  EXPECT_EQ(list.Count(), all);
  // Changing a filter does not touch the rows already read; they follow with the next Search.
  list.SetEXMotor(TCheckState::Unchecked);
  list.Search();
  EXPECT_EQ(list.Count(),
            Scalar("SELECT COUNT(*) FROM MOTOR INNER JOIN Motor_Kennungen ON MOTOR.Herst_Kennung "
                   "= Motor_Kennungen.Herst_Kennung WHERE Ex_Motor=0"));
  // The catalogue's spellings are read: LeistungAusl, ISOKlasse, ETA_RT.
  const TMotorDaten& first = list.Motor(0);
  const int id = first.DBID;
  EXPECT_GT(id, 0);
  // Compares "is zero" on both sides, so a column read under a wrong name, giving 0 for a motor
  // that has a value, is caught. A NULL fails <>0 in SQL and so counts as zero too.
  EXPECT_EQ(first.PAusl == 0, Scalar("SELECT COUNT(*) FROM MOTOR WHERE DB_ID=" +
                                     std::to_string(id) + " AND LeistungAusl<>0") == 0);
  EXPECT_EQ(first.ISOKlasse.empty(), Scalar("SELECT COUNT(*) FROM MOTOR WHERE DB_ID=" +
                                            std::to_string(id) + " AND ISOKlasse<>''") == 0);
  // Drop-down of the size: distinct sizes with an empty choice first.
  list.Filter.Texts[iffSize] = "71";
  // The filter's own "71" must not restrict this list, so more than the empty choice and one size
  // are expected.
  const auto sizes = list.Choices(iffSize);
  ASSERT_GT(sizes.size(), 2u);
  EXPECT_EQ(sizes[0], "");
  list.Search();
  for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(list.Motor(i).Baugroesse, "71");
}

TEST_F(IECCatalogue, SortingByColumnAndDirection) {
  TIECHandle list("Zephra10");
  list.ADO_Motor = query;
  list.Search();
  ASSERT_GT(list.Count(), 2);
  list.ColumnClick(7);  // power, numeric
  for (int i = 1; i < list.Count(); ++i) EXPECT_LE(list.Motor(i - 1).PNenn, list.Motor(i).PNenn);
  // A second click on the same column reverses the order. Equal powers are common enough that both
  // loops allow neighbours to be equal.
  list.ColumnClick(7);
  EXPECT_TRUE(list.Descending());
  for (int i = 1; i < list.Count(); ++i) EXPECT_GE(list.Motor(i - 1).PNenn, list.Motor(i).PNenn);
}

TEST_F(IECCatalogue, SaveCopyEditAndDelete) {
  TIECHandle list("Zephra10DV");
  list.ADO_Motor = query;
  list.Search();
  const int maxId = Scalar("SELECT MAX(DB_ID) FROM MOTOR");
  const int count = Scalar("SELECT COUNT(*) FROM MOTOR");
  list.SetSelection({0});
  const int original = list.Motor(0).DBID;
  // The manufacturer alone changed through the editor is saved.
  TIECEditor editor;
  editor.SetMotor(list.SelectedMotors()[0]);
  editor.Manufacturer = "Renamed Motors";
  std::vector<TMotorDaten> records = list.SelectedMotors();
  // GetMotor changes only this local record. TakeBack then puts the records in place of the
  // selected ones, and the database is not written until Save.
  editor.GetMotor(records[0]);
  list.TakeBack(records);
  EXPECT_TRUE(list.Editing());
  // The copy is appended as the last row and its index is returned. It is taken after the rename,
  // so it carries the new manufacturer too.
  const int copy = list.Copy();
  ASSERT_EQ(copy, list.Count() - 1);
  list.Save();
  EXPECT_FALSE(list.Editing());
  // Save gives the copy the next free number above the old maximum and leaves it at the same index
  // in the list.
  EXPECT_EQ(list.Motor(copy).DBID, maxId + 1);
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM MOTOR"), count + 1);
  // Two rows, the original updated in place and the inserted copy; the next check pins one of them
  // to the original's DB_ID.
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM MOTOR WHERE Hersteller='Renamed Motors'"), 2);
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM MOTOR WHERE DB_ID=" + std::to_string(original) +
                   " AND Hersteller='Renamed Motors'"),
            1);
  // Delete at once, no question.
  list.SetSelection({copy});
  list.Delete();
  // No Save is called in between: Delete itself writes to the database.
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM MOTOR"), count);
}

TEST_F(IECCatalogue, AFailingSaveChangesNothing) {
  // The trigger refuses only the insert of the new row. The update of the existing row would
  // succeed on its own, so the test shows whether Save treats both as one unit.
  Exec(
      "CREATE TRIGGER refuse BEFORE INSERT ON MOTOR WHEN NEW.Baugroesse='FAIL' "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  TIECHandle list("Zephra10DV");
  list.ADO_Motor = query;
  list.Search();
  const int count = Scalar("SELECT COUNT(*) FROM MOTOR");
  list.SetSelection({0});
  std::vector<TMotorDaten> records = list.SelectedMotors();
  records[0].Hersteller = "Changed";
  records[0].DataChanged = true;
  list.TakeBack(records);
  list.Add();
  TMotorDaten bad = list.Motor(list.Count() - 1);
  bad.Baugroesse = "FAIL";
  // TakeBack writes to the current selection, so the selection has to move to the added row first;
  // otherwise the record would land on row 0.
  list.SetSelection({list.Count() - 1});
  list.TakeBack({bad});
  EXPECT_THROW(list.Save(), EDBError);
  EXPECT_TRUE(list.Editing());
  // -1 marks a motor that has no database row yet. It must keep this value and its changed mark
  // after the failure, so that a later Save still inserts it.
  EXPECT_EQ(list.Motor(list.Count() - 1).DBID, -1);
  EXPECT_TRUE(list.Motor(list.Count() - 1).DataChanged);
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM MOTOR"), count);
  // The valid change to the first motor must be gone from the table as well, even though its own
  // statement was not refused.
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM MOTOR WHERE Hersteller='Changed'"), 0);
}

}  // namespace
}  // namespace zephra
