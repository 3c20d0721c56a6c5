/*
 * Checks the models behind the dialogs that change a fan's data, its curves and its line factors.
 * The data form copies a variant into text edits with FillSurface, judges them with Refusal and
 * writes them back with ReadSurface; curve rows take the same way through FillLineData and
 * ReadLineData. Texts are shown translated, and one left as shown must not overwrite the
 * catalogue's original. The factor form is filled, asked for a refusal and applied to the engine.
 * Numbers follow the current format settings, so tests that depend on them set these first.
 */
#include "calc/model/data_change.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "base/i18n/translations.h"
#include "base/text/format_settings.h"
#include "engine/kv_curve.h"
#include "engine/kv_curves.h"
#include "engine/variants.h"
#include "tests/support/fan_engine_fixture.h"
#include "tests/support/sample_catalogue.h"
#include "tests/support/sample_catalogue_fixture.h"

namespace zephra {
namespace {

TEST(DataChange, SurfaceRoundTripWithLocaleNumbers) {
  ScopedFormatSettings comma(GermanFormatSettings());
  // The variant gets no connection; the form works on the fields set here.
  TVariante v(static_cast<TQmADOCom*>(nullptr));
  v.Bezeichnung = "ANX 355-EC";
  v.ArtNr = "1000079";
  v.fNenndaten.U = "400";
  v.fNenndaten.P1 = 0.55;
  v.fNenndaten.C2 = 4;
  v.FanWeight = 12.5;
  v.ApproWeight = true;
  TDataChange form;
  form.FillSurface(v);
  EXPECT_EQ(form.Edits["EditPower1"], "0,55");
  EXPECT_EQ(form.Edits["EditWeight"], "12,5");
  EXPECT_EQ(form.Edits["EditVoltage1"], "400");
  // Filling the form takes the mark over from ApproWeight, and ReadSurface writes it back.
  EXPECT_TRUE(form.CB_SetCirca);  // the weight stays approximate after OK

  // ReadSurface reports nothing: an empty edit and a text like "fast" both end as 0. Telling the
  // two apart is the work of Refusal, which has to be asked before the values are taken.
  form.Edits["EditCapacitor2"] = "";
  form.Edits["EditCurrent1"] = "1,75";
  form.Edits["EditSpeed1"] = "fast";
  form.Edits["EditArtNo"] = "X-1";
  form.ReadSurface(v);
  EXPECT_EQ(v.fNenndaten.C2, 0);
  EXPECT_DOUBLE_EQ(v.fNenndaten.I1, 1.75);
  EXPECT_EQ(v.fNenndaten.N1, 0);
  EXPECT_EQ(v.ArtNr, "X-1");
  // An edit nobody touched must survive the way through "0,55" and back unchanged.
  EXPECT_DOUBLE_EQ(v.fNenndaten.P1, 0.55);
  EXPECT_TRUE(v.ApproWeight);
}

// The subtype's text key shows as its text and stays the key while that text is left as
// it is; a subtype typed over replaces it.
TEST(DataChange, SubtypeShowsTheTextOfItsKey) {
  test::RequireSampleCatalogue();
  // The translations must be loaded before FillSurface, which fetches the shown text.
  test::SampleTranslations english;
  TVariante v(static_cast<TQmADOCom*>(nullptr));
  v.LangID = "$T_ART_1000079";
  TDataChange form;
  form.FillSurface(v);
  EXPECT_EQ(form.Edits["EditLangID"], TranslateText("$T_ART_1000079"));
  // The comparison above would also hold if the key had no translation and came back as it is;
  // this check rules that out.
  EXPECT_EQ(form.Edits["EditLangID"].rfind("$T_", 0), std::string::npos) << "no raw key";
  // The edit holds the translated text at this point, so writing it back plainly would lose the
  // key and tie the variant to one language.
  form.ReadSurface(v);
  EXPECT_EQ(v.LangID, "$T_ART_1000079");
  form.Edits["EditLangID"] = "special build";
  form.ReadSurface(v);
  EXPECT_EQ(v.LangID, "special build");
}

// The type shows the catalogue's designation in the program language, as the variant list
// does; OK keeps the catalogue's designation unless the user wrote another.
TEST(DataChange, TypeShowsTheDesignationInTheProgramLanguage) {
  test::RequireSampleCatalogue();
  test::SampleTranslations english;
  TVariante v(static_cast<TQmADOCom*>(nullptr));
  v.Bezeichnung = "ANX 355-EC mit Reparaturschalter";
  v.LangID = "$T_ART_1000080";
  TDataChange form;
  form.FillSurface(v);
  // Only the words after the type name are translated; the name itself stays.
  EXPECT_EQ(form.Edits["EditFanTyp"], "ANX 355-EC with repair switch");
  form.ReadSurface(v);
  EXPECT_EQ(v.Bezeichnung, "ANX 355-EC mit Reparaturschalter");
  // This differs from the text shown, so it counts as the user's own and is stored as typed.
  form.Edits["EditFanTyp"] = "ANX 355-EC special";
  form.ReadSurface(v);
  EXPECT_EQ(v.Bezeichnung, "ANX 355-EC special");
}

TEST(DataChange, EveryEditOfTheFormIsBound) {
  TVariante v(static_cast<TQmADOCom*>(nullptr));
  TDataChange form;
  form.FillSurface(v);
  for (const TDataChangeLine& line : DataChangeLines()) {
    // Looking up with count does not add a missing name, as the index operator of a map would.
    EXPECT_EQ(form.Edits.count(line.Edit1), 1u) << line.Edit1;
    // An empty Edit2 marks a line with a single field.
    if (!line.Edit2.empty()) {
      EXPECT_EQ(form.Edits.count(line.Edit2), 1u) << line.Edit2;
    }
  }
  // The total also catches an edit that was added or lost without its line being checked above.
  EXPECT_EQ(form.Edits.size(), 23u);
}

// A number a fan cannot have, or a text that reads as no number, is refused with a message
// naming the field and the text; what the data allow, and an empty field (0), is taken.
struct TRefusalCase {
  const char* Name;
  const char* Edit;
  const char* Text;
  bool Refused;
};

void PrintTo(const TRefusalCase& c, std::ostream* os) { *os << c.Name; }

class DataChangeRefusal : public ::testing::TestWithParam<TRefusalCase> {};

TEST_P(DataChangeRefusal, NumbersOutsideTheirRange) {
  ScopedFormatSettings dot(EnglishFormatSettings());
  const TRefusalCase& c = GetParam();
  TVariante v(static_cast<TQmADOCom*>(nullptr));
  v.fNenndaten.N1 = 2800;
  v.fNenndaten.P1 = 0.55;
  v.FanWeight = 12.5;
  TDataChange form;
  form.FillSurface(v);
  // The unedited values must pass first, so that a refusal further down can only come from the one
  // edit changed.
  EXPECT_EQ(form.Refusal(), "") << "the catalogue's values";
  form.Edits[c.Edit] = c.Text;
  const std::string refusal = form.Refusal();
  EXPECT_EQ(!refusal.empty(), c.Refused) << refusal;
  if (c.Refused) {
    // The message has to quote the text as typed, not a number converted from it.
    EXPECT_NE(refusal.find(c.Text), std::string::npos) << refusal;
  }
}

// "1E23" reads as a number but is no possible speed, while "12E" must not pass as 12. Negative
// values are refused for power, weight and current, but a temperature of -20 is allowed.
INSTANTIATE_TEST_SUITE_P(
    Fields, DataChangeRefusal,
    ::testing::Values(TRefusalCase{"SpeedOf1E23", "EditSpeed1", "1E23", true},
                      TRefusalCase{"NegativePower", "EditPower2", "-0.5", true},
                      TRefusalCase{"NegativeWeight", "EditWeight", "-3", true},
                      TRefusalCase{"NegativeCurrent", "EditCurrent1", "-1", true},
                      TRefusalCase{"TypicalSpeed", "EditSpeed2", "2850", false},
                      TRefusalCase{"TemperatureBelowZero", "EditTemperature1", "-20", false},
                      TRefusalCase{"EmptyCapacitor", "EditCapacitor2", "", false},
                      TRefusalCase{"NoNumber", "EditSpeed1", "fast", true},
                      TRefusalCase{"ExponentWithoutDigits", "EditSpeed1", "12E", true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(DataChange, NoCurveFieldGivesTheNarrowForm) {
  TZephra engine;
  TDataChange form;
  // A new engine has no curves, so there are no rows to edit and the diagram is left out.
  form.FillLineData(engine);
  EXPECT_FALSE(form.ShowDiagram);
  EXPECT_EQ(form.ClientWidth(), 632);
  EXPECT_TRUE(form.Rows.empty());
  EXPECT_FALSE(form.LineEdit);
}

// Gives each test the same five curves, three normal and two info ones, whatever number the engine
// fixture starts with.
class DataChangeCurves : public testing::Test {
 protected:
  void SetUp() override {
    // Curves are removed from the end, so the first three keep their index.
    TKvCurves& normal = z.LineField();
    while (normal.Count() > 3) normal.DeleteCurve(normal.FGetCurve(normal.Count() - 1));
    for (const char* legend : {"Info A", "Info B"}) {
      // The curve is taken by reference; a copy would leave the one in the set without legend and
      // colour.
      TKvCurve& c = z.InfoLF().AddCurve();
      c.CurveLegend = legend;
      c.CurveColor = 0x0000FF;
    }
  }
  test::TFanEngine fan_;
  // Must stay below fan_, since members are initialised in the order of their declaration.
  TZephra& z = fan_.Engine;
};

TEST_F(DataChangeCurves, RowsFollowTheCurveSets) {
  TDataChange form;
  form.FillLineData(z);
  // Normal curves come first, then the info curves: rows 0 to 2 and rows 3 and 4. Row 3 is
  // therefore curve 0 of the info set.
  ASSERT_EQ(form.Rows.size(), 5u);
  EXPECT_TRUE(form.ShowDiagram);
  EXPECT_EQ(form.ClientWidth(), 800);
  EXPECT_EQ(form.Rows[0].Caption, z.LineField().FGetCurve(0)->CurveLegend);
  EXPECT_EQ(form.Rows[3].Caption, "Info A");
  EXPECT_EQ(form.Rows[3].CurveSet, ctInfo);
  EXPECT_EQ(form.Rows[0].CurveSet, ctNormal);

  // Edits change only the rows and set LineEdit; the engine's curves follow with ReadLineData.
  form.SetRowCaption(3, "Renamed");
  form.SetRowChecked(1, false);
  EXPECT_TRUE(form.LineEdit);
  form.ReadLineData(z);
  EXPECT_EQ(z.InfoLF().FGetCurve(0)->CurveLegend, "Renamed");
  EXPECT_EQ(z.InfoLF().FGetCurve(1)->CurveLegend, "Info B");
  EXPECT_FALSE(z.LineField().FGetCurve(1)->Visible);
  EXPECT_TRUE(z.LineField().FGetCurve(0)->Visible);
  // Writing to the info set must not leave the engine switched to it.
  EXPECT_EQ(z.CurveType(), ctNormal);
}

// The list shows the speed legends in the program language; a legend left as shown stays
// the catalogue's (it follows a later language switch), a renamed one takes the new name.
TEST_F(DataChangeCurves, SpeedLegendsInTheProgramLanguage) {
  test::RequireSampleCatalogue();
  test::SampleTranslations english;
  // These are the catalogue's German legends; the form should show them with rpm.
  z.LineField().FGetCurve(0)->CurveLegend = "840 U/min";
  z.LineField().FGetCurve(1)->CurveLegend = "2100 U/min";
  TDataChange form;
  form.FillLineData(z);
  EXPECT_EQ(form.Rows[0].Caption, "840 rpm");
  EXPECT_EQ(form.Rows[1].Caption, "2100 rpm");
  form.SetRowCaption(1, "Night");
  form.ReadLineData(z);
  // The row still said 840 rpm as it was filled, so the stored legend keeps its own wording.
  EXPECT_EQ(z.LineField().FGetCurve(0)->CurveLegend, "840 U/min");
  EXPECT_EQ(z.LineField().FGetCurve(1)->CurveLegend, "Night");
}

// Factors of 0 or below or above 10 are refused with a message naming the factor and its
// limits, a text that is no number as no number, an emptied factor as needing a figure.
TEST(LineFactors, OnlyFactorsAboveZeroUpToTenAreTaken) {
  ScopedFormatSettings dot(EnglishFormatSettings());
  const char* const outside = " liegt außerhalb des zulässigen Bereichs (über 0 bis 10).";
  // The lower limit is excluded and the upper one included: 0 is refused, 0.01 and 10 are taken,
  // 10.5 is not. "1e12" counts as no number at all, so exponents are not read in these fields.
  const struct {
    const char *Volume, *Pressure;
    std::string Refusal;  // empty when taken
  } cases[] = {{"1", "1", ""},
               {"1.5", "0.8", ""},
               {"10", "0.01", ""},
               {"0", "1", std::string("Volumenstrom: 0") + outside},
               {"1", "0", std::string("stat. Druck: 0") + outside},
               {"-1", "1", std::string("Volumenstrom: -1") + outside},
               {"abc", "1", "Volumenstrom: abc ist keine Zahl."},
               {"1", "", "stat. Druck: eine Zahl wird benötigt."},
               {"1e12", "1", "Volumenstrom: 1e12 ist keine Zahl."},
               {"1", "10.5", std::string("stat. Druck: 10.5") + outside}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Volume) + " / " + c.Pressure);
    TLineFactors factors;
    factors.Edit_Input = c.Volume;
    factors.Edit_Input2 = c.Pressure;
    // The whole message is compared, so it also shows which of the two factors was refused.
    EXPECT_EQ(factors.Refusal(), c.Refusal);
  }
}

TEST(LineFactors, FillAndApply) {
  ScopedFormatSettings dot(EnglishFormatSettings());
  test::TFanEngine fan;
  TLineFactors factors;
  // Fill takes over the engine's present factors, here 1, and sets the labels.
  factors.Fill(fan.Engine);
  EXPECT_EQ(factors.Edit_Input, "1");
  EXPECT_EQ(factors.Label_AF, "Volumenstrom:");
  factors.Edit_Input = "1.1";
  factors.Edit_Input2 = "0.9";
  // The engine changes only now; until Apply the new factors are just text in the edits.
  factors.Apply(fan.Engine);
  EXPECT_DOUBLE_EQ(fan.Engine.VolFact(), 1.1);
  EXPECT_DOUBLE_EQ(fan.Engine.PresFact(), 0.9);
}

}  // namespace
}  // namespace zephra
