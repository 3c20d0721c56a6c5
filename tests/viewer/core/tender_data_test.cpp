// Which conditional blocks of the specification text stay and what its data
// placeholders show.

#include "viewer/core/tender_data.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/text/format_settings.h"
#include "engine/operating_point.h"
#include "engine/variants.h"
#include "tests/support/case_names.h"

namespace zephra {
namespace {

using TSetup = std::function<void(TVariante&, TTenderSource&)>;

// One row of the block table. Marker is also the source of the test's name, so a second row for
// the same block carries an extra word that MarkerOf cuts off.
struct KeptCase {
  const char* Marker;
  TSetup Fill;  // gives the block its data
};

// The FMT rows carry a word after the marker to keep their names apart.
std::string MarkerOf(const KeptCase& c) {
  // Without a blank, find returns npos and substr gives the whole text. "$B$ND_FMT$E$ first"
  // becomes "$B$ND_FMT$E$", while "$B$ND_Strom$E$" stays as it is.
  const std::string text = c.Marker;
  return text.substr(0, text.find(' '));
}

class NDBlockKeptTable : public testing::TestWithParam<KeptCase> {};

// Every block of the table: removed without its data, kept with them.
TEST_P(NDBlockKeptTable, RemovedWithoutDataKeptWithThem) {
  // The cast gives the null argument its pointer type. The variant then holds only its defaults
  // until Fill sets a value.
  TVariante variant(static_cast<TQmADOCom*>(nullptr));
  TTenderSource source;
  const std::string marker = MarkerOf(GetParam());
  // Asked before Fill, so that the same variant gives both answers and only the row's data can
  // explain the change.
  EXPECT_FALSE(NDBlockKept(marker, &variant));
  GetParam().Fill(variant, source);
  EXPECT_TRUE(NDBlockKept(marker, &variant));
  // Asked after Fill, so the refusal comes from the null variant and not from a marker the
  // function doesn't know.
  EXPECT_FALSE(NDBlockKept(marker, nullptr)) << "no variant selected";
}

// Each row sets just what its block needs: one value, or all three measures for the dimensions.
// The rows for speed, frequency and voltage set only the second value of a pair, which shows that
// a block stays even when the first one is missing. The two FMT rows check either side by itself.
const KeptCase kKeptCases[] = {
    {"$B$ND_Abmessungen$E$",
     [](TVariante& v, TTenderSource&) { v.Laenge = v.Breite = v.Hoehe = 5; }},
    {"$B$ND_Drehzahl$E$", [](TVariante& v, TTenderSource&) { v.fNenndaten.N2 = 1400; }},
    {"$B$ND_Frequenz$E$", [](TVariante& v, TTenderSource&) { v.fNenndaten.f2 = "60"; }},
    {"$B$ND_Gewicht$E$", [](TVariante& v, TTenderSource&) { v.FanWeight = 12; }},
    {"$B$ND_EffClass$E$", [](TVariante& v, TTenderSource&) { v.fNenndaten.EffClass = "IE3"; }},
    {"$B$ND_KFaktor$E$", [](TVariante& v, TTenderSource&) { v.fNenndaten.KFactor = 70; }},
    {"$B$ND_Leistung$E$", [](TVariante& v, TTenderSource&) { v.fNenndaten.P1 = 0.5; }},
    {"$B$ND_Schutzart$E$", [](TVariante& v, TTenderSource&) { v.fNenndaten.IP = "IP54"; }},
    {"$B$ND_Spannung$E$", [](TVariante& v, TTenderSource&) { v.fNenndaten.U2 = "230"; }},
    {"$B$ND_Strom$E$", [](TVariante& v, TTenderSource&) { v.fNenndaten.I1 = 1.2; }},
    {"$B$ND_FMT$E$ first", [](TVariante& v, TTenderSource&) { v.fNenndaten.FMT1 = 40; }},
    {"$B$ND_FMT$E$ second", [](TVariante& v, TTenderSource&) { v.fNenndaten.FMT2 = 60; }},
    {"$B$ND_TLS_AnsaugTemp$E$", [](TVariante& v, TTenderSource&) { v.TLSDaten.InletTemp = "18"; }},
    {"$B$ND_TLS_Frequenz$E$", [](TVariante& v, TTenderSource&) { v.TLSDaten.Frequency = "50"; }},
    {"$B$ND_TLS_Leistung$E$", [](TVariante& v, TTenderSource&) { v.TLSDaten.Fan_Power = 0.3; }},
    {"$B$ND_TLS_RegAnschluss$E$",
     [](TVariante& v, TTenderSource&) { v.TLSDaten.Heat_Conn = "1/2\""; }},
    {"$B$ND_TLS_RuecklaufTemp$E$", [](TVariante& v, TTenderSource&) { v.TLSDaten.RetTemp = "50"; }},
    {"$B$ND_TLS_Spannung$E$", [](TVariante& v, TTenderSource&) { v.TLSDaten.Voltage = "230"; }},
    {"$B$ND_TLS_Strom$E$", [](TVariante& v, TTenderSource&) { v.TLSDaten.Fan_Current = 1.1; }},
    {"$B$ND_TLS_VorlaufTemp$E$", [](TVariante& v, TTenderSource&) { v.TLSDaten.PreTemp = "70"; }},
    {"$B$ND_TLS_Stufen$E$", [](TVariante& v, TTenderSource&) { v.TLSDaten.TSteps.push_back({}); }},
};

// The name is built from the full Marker with its extra word, because googletest needs a different
// name for each row of a suite.
INSTANTIATE_TEST_SUITE_P(Markers, NDBlockKeptTable, testing::ValuesIn(kKeptCases),
                         [](const auto& info) { return test::CaseName(info.param.Marker); });

// The refusals that the table can't show: incomplete dimensions, an unknown marker and a marker in
// other letter case.
TEST(NDBlockKept, DimensionsNeedAllThreeAndUnknownMarkersGo) {
  TVariante variant(static_cast<TQmADOCom*>(nullptr));
  variant.Laenge = 400;
  variant.Breite = 300;
  // Length and width are set but Hoehe is not, and two of three measures are not enough to keep
  // the block.
  EXPECT_FALSE(NDBlockKept("$B$ND_Abmessungen$E$", &variant));
  // A speed is present from here on, so missing speed data can't be the reason why the lower-case
  // marker below is refused.
  variant.fNenndaten.N1 = 1400;
  EXPECT_FALSE(NDBlockKept("$B$ND_Unbekannt$E$", &variant));
  EXPECT_FALSE(NDBlockKept("$B$ND_drehzahl$E$", &variant)) << "markers are keys as they stand";
}

// --- data placeholders ---------------------------------------------------------------

struct ValueCase {
  // Names the test. The placeholder itself can't, since many rows share one, such as ND_Spannung.
  const char* What;
  const char* Name;
  // Runs after the source has been linked to the variant and the point, so it may reach the point
  // through PointOf.
  TSetup Fill;
  // Text and the flag LineGoes. A row that lists only a text expects the flag at its default.
  TTenderValue Expected;
};

// Runs a placeholder against a fresh variant, operating point and source per row, so no row sees
// the data of another.
class TenderPlaceholderTable : public testing::TestWithParam<ValueCase> {};

TEST_P(TenderPlaceholderTable, Value) {
  // The expected texts use a decimal comma, for example 1.5 as "1,5". The object has to live until
  // the last comparison, because the values are formatted inside those calls.
  ScopedFormatSettings german(GermanFormatSettings());
  TVariante variant(static_cast<TQmADOCom*>(nullptr));
  TOperatingPoint point;
  TTenderSource source;
  // The source holds plain pointers to the two locals above, which are declared first and so
  // outlive it.
  source.Variant = &variant;
  source.MainOP = &point;
  // Must follow the two assignments above: PointOf dereferences MainOP, which has to be set by
  // then.
  GetParam().Fill(variant, source);
  EXPECT_EQ(TenderPlaceholderValue(GetParam().Name, source).Text, GetParam().Expected.Text);
  // Compared apart from the text, because an empty text occurs both with and without the removal
  // of its line.
  EXPECT_EQ(TenderPlaceholderValue(GetParam().Name, source).LineGoes, GetParam().Expected.LineGoes);
}

// For rows that ask what a placeholder shows when the variant and the point hold only defaults.
void NoData(TVariante&, TTenderSource&) {}
// MainOP gives read-only access. Casting that away is allowed here because the test's point is
// itself not const. MainOP must not be null.
TOperatingPoint& PointOf(TTenderSource& s) { return const_cast<TOperatingPoint&>(*s.MainOP); }

// Fills steps 1 to 3 with values that tell them apart: step 2 has airflow 2000, sound pressure
// 42.5 and heating power "6". The last three texts are the same in each step and feed TLS_DataSet1
// to TLS_DataSet3. The "-" in the middle stands for a value that is not given.
void ThreeSteps(TVariante& v, TTenderSource&) {
  for (int i = 1; i <= 3; ++i)
    v.TLSDaten.TSteps.push_back(
        {i, 1000.0 * i, 40.5 + i, 0, std::to_string(3 * i), "60", "-", "20"});
}

// The rows fix when a unit is shown. Voltage and frequency are texts and lose the unit when both
// values are empty, while current, speed and power keep it even without a number. For the steps, a
// number beyond the list removes the line, but a name whose ending is no number counts as unknown
// and gives only an empty text.
const ValueCase kValueCases[] = {
    {"voltage pair",
     "ND_Spannung",
     [](TVariante& v, TTenderSource&) {
       v.fNenndaten.U = "400";
       v.fNenndaten.U2 = "230";
     },
     {"400 / 230 V"}},
    {"voltage only second",
     "ND_Spannung",
     [](TVariante& v, TTenderSource&) { v.fNenndaten.U2 = "230"; },
     {"230 V"}},
    {"voltage none has no unit", "ND_Spannung", NoData, {""}},
    {"frequency none has no unit", "ND_Frequenz", NoData, {""}},
    {"frequency pair",
     "ND_Frequenz",
     [](TVariante& v, TTenderSource&) {
       v.fNenndaten.f = "50";
       v.fNenndaten.f2 = "60";
     },
     {"50 / 60 Hz"}},
    {"current none keeps unit", "ND_Strom", NoData, {" A"}},
    {"current pair decimal comma",
     "ND_Strom",
     [](TVariante& v, TTenderSource&) {
       v.fNenndaten.I1 = 1.5;
       v.fNenndaten.I2 = 0.75;
     },
     {"1,5 / 0,75 A"}},
    {"speed only first",
     "ND_Drehzahl",
     [](TVariante& v, TTenderSource&) { v.fNenndaten.N1 = 1380; },
     {"1380 U/min"}},
    {"speed none keeps unit", "ND_Drehzahl", NoData, {" U/min"}},
    {"medium temperature pair",
     "ND_FMT",
     [](TVariante& v, TTenderSource&) {
       v.fNenndaten.FMT1 = 40;
       v.fNenndaten.FMT2 = 60;
     },
     {"40 / 60 \u00b0C"}},
    {"power without motor in KW",
     "ND_Leistung",
     [](TVariante& v, TTenderSource&) {
       v.fNenndaten.P1 = 0.55;
       // The motor has no ID here, so its power system is ignored and the unit stays KW. The next
       // row sets the ID and gets BHP.
       v.fMotordaten.PwrSystem = puHP;
     },
     {"0,55 KW"}},
    {"power of HP motor",
     "ND_Leistung",
     [](TVariante& v, TTenderSource&) {
       v.fNenndaten.P1 = 2;
       v.fMotordaten.ID = 7;
       v.fMotordaten.PwrSystem = puHP;
     },
     {"2 BHP"}},
    {"power of motor in other system has no unit",
     "ND_Leistung",
     [](TVariante& v, TTenderSource&) {
       v.fNenndaten.P1 = 2;
       v.fMotordaten.ID = 7;
       // A value that is neither KW nor HP. The rated power then keeps its number without a unit,
       // whereas the shaft power further down becomes empty altogether.
       v.fMotordaten.PwrSystem = static_cast<TPowerSystem>(5);
     },
     {"2"}},
    {"power none keeps unit", "ND_Leistung", NoData, {" KW"}},
    {"shaft power of KW motor",
     "BP_Wellenleistung",
     [](TVariante& v, TTenderSource& s) {
       // PwrSystem stays at its default, which is shown as KW once the motor has an ID.
       v.fMotordaten.ID = 7;
       PointOf(s).PShaft = 1.25;
     },
     {"1,25 KW"}},
    {"shaft power of HP motor",
     "BP_Wellenleistung",
     [](TVariante& v, TTenderSource& s) {
       v.fMotordaten.ID = 7;
       v.fMotordaten.PwrSystem = puHP;
       PointOf(s).PShaft = 3;
     },
     {"3 BHP"}},
    {"shaft power of motor in other system empty",
     "BP_Wellenleistung",
     [](TVariante& v, TTenderSource& s) {
       v.fMotordaten.ID = 7;
       v.fMotordaten.PwrSystem = static_cast<TPowerSystem>(5);
       PointOf(s).PShaft = 3;
     },
     {""}},
    {"sound power unweighted",
     "BP_Schall",
     [](TVariante&, TTenderSource& s) {
       s.NoiseUnit = nps_NW;
       PointOf(s).Lw = 71.5;
     },
     {"71,5 dB"}},
    {"sound power A weighted",
     "BP_Schall",
     [](TVariante&, TTenderSource& s) {
       s.NoiseUnit = nps_AW;
       PointOf(s).Lw = 68;
     },
     {"68 dB(A)"}},
    {"airflow in view unit",
     "BP_VolStr",
     [](TVariante&, TTenderSource& s) {
       // The unit text is only appended: 2350 stays 2350 and is not converted to cfm.
       s.AirflowUnitStr = "cfm";
       PointOf(s).Vol = 2350;
     },
     {"2350 cfm"}},
    {"sound type",
     "BP_SchallTyp",
     [](TVariante&, TTenderSource& s) {
       s.Mounting = "A";
       s.MainLWA = "LwA5";
     },
     {"LwA (A,LwA5)"}},
    {"control title unknown",
     "BP_ControlTitle",
     [](TVariante& v, TTenderSource&) { v.fNenndaten.ControlTyp = ctUnknown; },
     {"Spannung [U]"}},
    {"control title voltage",
     "BP_ControlTitle",
     [](TVariante& v, TTenderSource&) { v.fNenndaten.ControlTyp = ctVoltage; },
     {"Spannung [U]"}},
    {"control title control voltage",
     "BP_ControlTitle",
     [](TVariante& v, TTenderSource&) { v.fNenndaten.ControlTyp = ctConVolt; },
     {"Steuerspannung [Uc]"}},
    {"control title frequency",
     "BP_ControlTitle",
     [](TVariante& v, TTenderSource&) { v.fNenndaten.ControlTyp = ctFrequenz; },
     {"Frequenz [f]"}},
    {"control title converter",
     "BP_ControlTitle",
     [](TVariante& v, TTenderSource&) { v.fNenndaten.ControlTyp = ctFUFreq; },
     {"FU - Frequenz [fFU]"}},
    {"control value in volt",
     "BP_Control",
     [](TVariante& v, TTenderSource& s) {
       // The control type picks the unit of the value as well as the title: V for a control
       // voltage, Hz for the converter frequency.
       v.fNenndaten.ControlTyp = ctConVolt;
       PointOf(s).Control = 7.5;
     },
     {"7,5 V"}},
    {"control value in hertz",
     "BP_Control",
     [](TVariante& v, TTenderSource& s) {
       v.fNenndaten.ControlTyp = ctFUFreq;
       PointOf(s).Control = 45;
     },
     {"45 Hz"}},
    {"dimension length",
     "ABL\u00e4nge",
     [](TVariante& v, TTenderSource&) { v.Laenge = 620; },
     {"620 mm"}},
    {"step number", "TLS_Step_2", ThreeSteps, {"2"}},
    {"step airflow", "TLS_Volstrom_3", ThreeSteps, {"3000 m\u00b3/h"}},
    {"step sound pressure", "TLS_Schalldruck_1", ThreeSteps, {"41,5 dB(A)"}},
    {"step heating power", "TLS_Leistungen_2", ThreeSteps, {"6 kW"}},
    {"step beyond the list removes its line", "TLS_Step_4", ThreeSteps, {"", true}},
    {"data type 1 temperature",
     "TLS_DataSet1_1",
     [](TVariante& v, TTenderSource& s) {
       ThreeSteps(v, s);
       v.TLSDaten.DataType = 1;
     },
     {"60 \u00b0C"}},
    {"data type 1 dash is empty and removes its line",
     "TLS_DataSet2_1",
     [](TVariante& v, TTenderSource& s) {
       ThreeSteps(v, s);
       // Under type 1 a "-" counts as no value, so the text is empty and the line goes.
       v.TLSDaten.DataType = 1;
     },
     {"", true}},
    {"data type 2 flow of water",
     "TLS_DataSet2_1",
     [](TVariante& v, TTenderSource& s) {
       ThreeSteps(v, s);
       // The same "-" as in the row before, but type 2 shows it with its unit and keeps the line.
       v.TLSDaten.DataType = 2;
     },
     {"- l/h"}},
    {"data type 2 pressure",
     "TLS_DataSet3_2",
     [](TVariante& v, TTenderSource& s) {
       ThreeSteps(v, s);
       v.TLSDaten.DataType = 2;
     },
     {"20 Pa"}},
    {"other data type empty", "TLS_DataSet1_1", ThreeSteps, {"", true}},
    {"air curtain power",
     "TLS_Leistung",
     [](TVariante& v, TTenderSource&) { v.TLSDaten.Fan_Power = 0.25; },
     {"0,25 kW"}},
    {"air curtain inlet",
     "TLS_AnsaugTemp",
     [](TVariante& v, TTenderSource&) { v.TLSDaten.InletTemp = "18"; },
     {"18 \u00b0C"}},
    {"type", "Typ", [](TVariante& v, TTenderSource&) { v.Bezeichnung = "PLGN 400"; }, {"PLGN 400"}},
    {"address", "HS_City", [](TVariante&, TTenderSource& s) { s.Address.Stadt = "Ulm"; }, {"Ulm"}},
    {"unknown placeholder removed", "ND_Unbekannt", NoData, {""}},
    {"step name without number unknown", "TLS_Step_x", ThreeSteps, {""}},
};

INSTANTIATE_TEST_SUITE_P(Placeholders, TenderPlaceholderTable, testing::ValuesIn(kValueCases),
                         [](const auto& info) { return test::CaseName(info.param.What); });

// Without a selected variant only the address (and step) placeholders have values.
TEST(TenderPlaceholderValue, TechnicalValuesNeedAVariant) {
  // The point carries an airflow from the start, so the first empty BP_VolStr can only be due to
  // the missing variant.
  TOperatingPoint point;
  point.Vol = 1000;
  TTenderSource source;
  source.MainOP = &point;
  source.Address.Firma = "Acme";
  EXPECT_EQ(TenderPlaceholderValue("BP_VolStr", source).Text, "");
  EXPECT_EQ(TenderPlaceholderValue("ND_Strom", source).Text, "");
  EXPECT_EQ(TenderPlaceholderValue("HS_Name", source).Text, "Acme");
  TVariante variant(static_cast<TQmADOCom*>(nullptr));
  // Now the other half is missing: a variant is selected but there is no point, and the airflow
  // must be empty again.
  source.Variant = &variant;
  source.MainOP = nullptr;
  EXPECT_EQ(TenderPlaceholderValue("BP_VolStr", source).Text, "") << "no operating point";
}

}  // namespace
}  // namespace zephra
