// The data sheet's print events on model objects: the rows of the operating-point and
// efficiency tables by motor kind and rating, and the rule table's edits by object name.

#include "viewer/ui/datasheet/print_events.h"

#include <gtest/gtest.h>

#include "engine/variants.h"
#include "tests/support/case_names.h"

namespace zephra::viewer {
namespace {

using OP = TPrintValueOP;
using ErP = TPrintValueErP;

// ---- Operating-point rows --------------------------------------------------------------

struct TOPCase {
  // One row of the operating-point table test. The text is also turned into the test's name by
  // CaseName, so each case needs wording of its own.
  const char* What;
  // Filled by position. Going by the cases, the order is motor kind, fixed point, inlet pressure,
  // medium temperature, motor id, maximum frequency and the control figure at the point (230 for
  // AC, 8.5 for EC, 48.2 for IEC). Reordering the struct's fields would change the meaning of
  // these cases, in places without a compile error.
  TOPBlockInput In;
  // The expected rows in print order; the vectors are compared element by element, so a swapped
  // pair fails as much as a missing row.
  std::vector<OP> Rows;
  // MotorData does not simply follow CompactVisible: it is true for the IEC cases with ids 0 and 3
  // and for the belt drive, but false for AC, EC and id 100.
  bool CompactVisible, MotorData;
};

class OPRows : public ::testing::TestWithParam<TOPCase> {};

// Runs once per TOPCase. The checks are EXPECT, not ASSERT, so a wrong row list still lets both
// visibility flags be reported for the same case.
TEST_P(OPRows, ByMotorKind) {
  const TOPCase& c = GetParam();
  const TOPBlock b = OPPrintRows(c.In);
  EXPECT_EQ(b.Rows, c.Rows);
  EXPECT_EQ(b.CompactVisible, c.CompactVisible);
  EXPECT_EQ(b.MotorData, c.MotorData);
}

// The full AC list for a fixed point with inlet pressure. The last row, pvOP_pDuese, belongs to
// the inlet pressure: the IEC cases pass 0 there and expect no such row.
const std::vector<OP> kAC = {OP::pvOP_qv,    OP::pvOP_pfs,    OP::pvOP_pfd, OP::pvOP_efs,
                             OP::pvOP_ef,    OP::pvOP_Pe,     OP::pvOP_I,   OP::pvOP_n,
                             OP::pvOP_Lw,    OP::pvOP_ctVolt, OP::pvOP_v,   OP::pvOP_SFP,
                             OP::pvOP_pDuese};
// EC differs from AC in the efficiency and power rows (edfs, edf, Ped), in the control row (ctVC)
// and in pvOP_FMT, which goes with the medium temperature of 60 in its cases. FMT comes before
// pDuese.
const std::vector<OP> kEC = {OP::pvOP_qv,  OP::pvOP_pfs,   OP::pvOP_pfd, OP::pvOP_edfs,
                             OP::pvOP_edf, OP::pvOP_Ped,   OP::pvOP_I,   OP::pvOP_n,
                             OP::pvOP_Lw,  OP::pvOP_ctVC,  OP::pvOP_v,   OP::pvOP_SFP,
                             OP::pvOP_FMT, OP::pvOP_pDuese};
// The list for motor id 0. Index 6 must stay pvOP_I, because WithPo replaces that position by
// number.
const std::vector<OP> kIEC = {OP::pvOP_qv, OP::pvOP_pfs,  OP::pvOP_pfd, OP::pvOP_efs,
                              OP::pvOP_ef, OP::pvOP_Pe,   OP::pvOP_I,   OP::pvOP_n,
                              OP::pvOP_Lw, OP::pvOP_ctFU, OP::pvOP_v,   OP::pvOP_SFP};
// Derives the list for an IEC motor with an id and a maximum frequency: Po takes the place of the
// current at index 6 and maxFU goes to the end, so the 12 rows of kIEC become 13. The argument is
// taken by value, which leaves the shared constant unchanged; it must hold at least seven rows.
std::vector<OP> WithPo(std::vector<OP> rows) {
  rows[6] = OP::pvOP_Po;
  rows.push_back(OP::pvOP_maxFU);
  return rows;
}
// The rows without the control row (a point without a control figure).
std::vector<OP> WithoutControl(std::vector<OP> rows) {
  // Removes whichever of the three control rows the list has, so one helper serves AC, EC and IEC.
  // pvOP_maxFU is not among them: WithoutControl(WithPo(kIEC)) goes from 13 rows to 12 and still
  // ends with maxFU.
  std::erase_if(rows, [](OP row) {
    return row == OP::pvOP_ctVolt || row == OP::pvOP_ctVC || row == OP::pvOP_ctFU;
  });
  return rows;
}

// The cases vary one input at a time. A control figure of 0 drops just the control row, and a
// point that is not fixed gives no rows and hides the block. Id 100 and the belt drive expect no
// control row although 50 is passed. Id 100 prints Pa where the others print Pe, while the belt
// drive prints both Pe and Po but neither the current nor maxFU, even with 87 given.
INSTANTIATE_TEST_SUITE_P(
    Kinds, OPRows,
    ::testing::Values(
        TOPCase{"AC fixed with inlet pressure",
                {TMotorKind::AC, true, 12, 0, 0, 0, 230},
                kAC,
                true,
                false},
        TOPCase{"AC not fixed", {TMotorKind::AC, false, 12, 0, 0, 0}, {}, false, false},
        TOPCase{"EC medium temperature and inlet pressure",
                {TMotorKind::EC, true, 12, 60, 0, 0, 8.5},
                kEC,
                true,
                false},
        TOPCase{"IEC motor id 0 without maxF",
                {TMotorKind::IEC, true, 0, 0, 0, 0, 50},
                kIEC,
                true,
                true},
        TOPCase{"IEC motor id 3 with maxF",
                {TMotorKind::IEC, true, 0, 0, 3, 87, 48.2},
                WithPo(kIEC),
                true,
                true},
        TOPCase{"AC without a voltage at the point",
                {TMotorKind::AC, true, 12, 0, 0, 0, 0},
                WithoutControl(kAC),
                true,
                false},
        TOPCase{"EC without a control voltage at the point",
                {TMotorKind::EC, true, 12, 60, 0, 0, 0},
                WithoutControl(kEC),
                true,
                false},
        TOPCase{"IEC motor id 3 without a frequency at the point",
                {TMotorKind::IEC, true, 0, 0, 3, 87, 0},
                WithoutControl(WithPo(kIEC)),
                true,
                true},
        TOPCase{"IEC motor id 100",
                {TMotorKind::MaxSpeed, true, 0, 0, 100, 0, 50},
                {OP::pvOP_qv, OP::pvOP_pfs, OP::pvOP_pfd, OP::pvOP_efs, OP::pvOP_ef, OP::pvOP_Pa,
                 OP::pvOP_n, OP::pvOP_Lw, OP::pvOP_v},
                true,
                false},
        TOPCase{"belt drive with inlet pressure",
                {TMotorKind::BeltDrive, true, 5, 0, 3, 87, 50},
                {OP::pvOP_qv, OP::pvOP_pfs, OP::pvOP_pfd, OP::pvOP_efs, OP::pvOP_ef, OP::pvOP_Pe,
                 OP::pvOP_Po, OP::pvOP_n, OP::pvOP_Lw, OP::pvOP_v, OP::pvOP_SFP, OP::pvOP_pDuese},
                true,
                true}),
    [](const auto& info) { return test::CaseName(info.param.What); });

// The third argument marks a belt drive. Id 101 gives MaxSpeed with or without it, so the id is
// decided before the belt; id 3 with the flag gives BeltDrive. Lower-case "ec" is not recognised
// as EC and ends as Other, a kind that prints no rows even at a fixed point.
TEST(OPRowKinds, MotorTypeIsComparedExactly) {
  EXPECT_EQ(MotorKindOf("IEC", 101, false), TMotorKind::MaxSpeed);
  EXPECT_EQ(MotorKindOf("IEC", 101, true), TMotorKind::MaxSpeed);
  EXPECT_EQ(MotorKindOf("IEC", 3, true), TMotorKind::BeltDrive);
  EXPECT_EQ(MotorKindOf("ec", 0, false), TMotorKind::Other);
  EXPECT_TRUE(OPPrintRows({TMotorKind::Other, true, 10, 0, 0, 0}).Rows.empty());
}

// ---- Efficiency rows -----------------------------------------------------------------

struct TErPCase {
  const char* What;
  // Filled by position. Going by the cases, the order is the rating scheme (0 ErP, 1 FEI, 2 NCC),
  // ErP type, state, motor type, motor id, fixed point, NCC verdict, Ex, air curtain and, last,
  // whether a Lot 11 efficiency exists. Cases that leave out the last value rely on its default.
  TErPBlockInput In;
  std::vector<ErP> Rows;
  // Three separate flags, since they can differ: ErP state 0 hides the compact and combined blocks
  // but keeps the detail block.
  bool Compact, Combi, Detail;
  // Disengaged in the cases that expect no badge. An engaged optional does not compare equal to
  // std::nullopt, whatever string it holds, so having no badge is a result of its own.
  std::optional<std::string> Badge;
};

class ErPRows : public ::testing::TestWithParam<TErPCase> {};

// Runs once per TErPCase and compares the rows in order, then the three visibilities and the
// badge, each reported separately.
TEST_P(ErPRows, ByRating) {
  const TErPCase& c = GetParam();
  const TErPBlock b = ErPPrintRows(c.In);
  EXPECT_EQ(b.Rows, c.Rows);
  EXPECT_EQ(b.CompactVisible, c.Compact);
  EXPECT_EQ(b.CombiVisible, c.Combi);
  EXPECT_EQ(b.DetailVisible, c.Detail);
  EXPECT_EQ(b.Badge, c.Badge);
}

// Expected for type 1 with an AC motor or with IEC id 100, both of which print Pe. The EC cases
// and the IEC cases with id 3 print Ped instead and so spell out their lists, as do types 4 and 7
// with their pf and ef rows.
const std::vector<ErP> kLot11 = {ErP::pvErP_TLot11, ErP::pvErP_qv, ErP::pvErP_pfs,
                                 ErP::pvErP_efs,    ErP::pvErP_Pe, ErP::pvErP_n,
                                 ErP::pvErP_GradeN, ErP::pvErP_v};

// Rows, visibility and badge are decided separately. The state needed depends on the type: 5 is
// ready for types 1 and 4, while type 8 is not ready at 6 but is at 7. Ex replaces the ready
// badge, and an air curtain removes the badge even when Ex is set. Without a fixed point FEI loses
// its rows but keeps an Ex badge, whereas NCC verdict 1 keeps both rows and badge and only the
// blocks are hidden.
INSTANTIATE_TEST_SUITE_P(
    Ratings, ErPRows,
    ::testing::Values(
        TErPCase{"ErP AC type 1 ready",
                 {0, 1, 5, "AC", 0, true, 0, false, false},
                 kLot11,
                 true,
                 true,
                 true,
                 "ImageERPReady"},
        TErPCase{
            "ErP type 8 Lot 6 with its Lot 11 efficiency under its own title",
            {0, 8, 7, "EC", 0, true, 0, false, false, true},
            {ErP::pvErP_TLot6, ErP::pvErP_qv, ErP::pvErP_pfs, ErP::pvErP_efs, ErP::pvErP_Ped,
             ErP::pvErP_n, ErP::pvErP_GradeN, ErP::pvErP_v, ErP::pvErP_TLot11, ErP::pvErP_Lot11},
            true,
            true,
            true,
            "ImageERPReady"},
        TErPCase{
            "ErP type 8 at the 2016 target only is not compliant",
            {0, 8, 6, "EC", 0, true, 0, false, false, true},
            {ErP::pvErP_TLot6, ErP::pvErP_qv, ErP::pvErP_pfs, ErP::pvErP_efs, ErP::pvErP_Ped,
             ErP::pvErP_n, ErP::pvErP_GradeN, ErP::pvErP_v, ErP::pvErP_TLot11, ErP::pvErP_Lot11},
            true,
            true,
            true,
            ""},
        TErPCase{"ErP state 99 still to be evaluated is not compliant",
                 {0, 7, 99, "IEC", 3, true, 0, false, false},
                 {ErP::pvErP_TLot11, ErP::pvErP_qv, ErP::pvErP_pf, ErP::pvErP_ef, ErP::pvErP_Ped,
                  ErP::pvErP_n, ErP::pvErP_GradeN, ErP::pvErP_v},
                 true,
                 true,
                 true,
                 ""},
        TErPCase{"ErP type 8 Lot 6 without a Lot 11 efficiency",
                 {0, 8, 1, "EC", 0, true, 0, false, false, false},
                 {ErP::pvErP_TLot6, ErP::pvErP_qv, ErP::pvErP_pfs, ErP::pvErP_efs, ErP::pvErP_Ped,
                  ErP::pvErP_n, ErP::pvErP_GradeN, ErP::pvErP_v},
                 true,
                 true,
                 true,
                 ""},
        TErPCase{"ErP type 4 total, IEC motor",
                 {0, 4, 5, "IEC", 3, true, 0, false, false},
                 {ErP::pvErP_TLot11, ErP::pvErP_qv, ErP::pvErP_pf, ErP::pvErP_ef, ErP::pvErP_Ped,
                  ErP::pvErP_n, ErP::pvErP_GradeN, ErP::pvErP_v},
                 true,
                 true,
                 true,
                 "ImageERPReady"},
        TErPCase{"ErP IEC motor id 100 input power",
                 {0, 1, 5, "IEC", 100, true, 0, false, false},
                 kLot11,
                 true,
                 true,
                 true,
                 "ImageERPReady"},
        TErPCase{"ErP state 0 not relevant",
                 {0, 1, 0, "AC", 0, true, 0, false, false},
                 {},
                 false,
                 false,
                 true,
                 "ImageERPNotRelevant"},
        TErPCase{"ErP state 2 template badge",
                 {0, 1, 2, "AC", 0, true, 0, false, false},
                 {},
                 true,
                 true,
                 true,
                 ""},
        TErPCase{"ErP Ex",
                 {0, 1, 5, "AC", 0, true, 0, true, false},
                 kLot11,
                 true,
                 true,
                 true,
                 "ImageEX"},
        TErPCase{"ErP air curtain without badge",
                 {0, 1, 5, "AC", 0, true, 0, true, true},
                 kLot11,
                 true,
                 true,
                 true,
                 std::nullopt},
        TErPCase{"FEI fixed",
                 {1, 1, 3, "AC", 0, true, 0, false, false},
                 {ErP::pvErP_TFEI, ErP::pvErP_FEI},
                 true,
                 true,
                 true,
                 "ImageFEIReady"},
        TErPCase{"FEI without fixed point has no badge",
                 {1, 1, 3, "AC", 0, false, 0, false, false},
                 {},
                 false,
                 false,
                 false,
                 std::nullopt},
        TErPCase{"FEI without fixed point Ex",
                 {1, 1, 3, "AC", 0, false, 0, true, false},
                 {},
                 false,
                 false,
                 false,
                 "ImageEX"},
        TErPCase{"NCC verdict 0",
                 {2, 1, 3, "AC", 0, true, 0, false, false},
                 {},
                 true,
                 true,
                 true,
                 "ImageERPNotRelevant"},
        TErPCase{"NCC verdict 1",
                 {2, 1, 3, "AC", 0, true, 1, false, false},
                 {ErP::pvErP_TNCC, ErP::pvErP_EtaNCC},
                 true,
                 true,
                 true,
                 "ImageNCCReady"},
        TErPCase{
            "NCC verdict 2", {2, 1, 3, "AC", 0, true, 2, false, false}, {}, true, true, true, ""},
        TErPCase{"NCC without fixed point",
                 {2, 1, 3, "AC", 0, false, 1, false, false},
                 {ErP::pvErP_TNCC, ErP::pvErP_EtaNCC},
                 false,
                 false,
                 false,
                 "ImageNCCReady"}),
    [](const auto& info) { return test::CaseName(info.param.What); });

// ---- The rule table ------------------------------------------------------------------

class PrintEventRules : public ::testing::Test {
 protected:
  // Links the three objects by address: context points to source and source to variant. A test can
  // therefore change any of them after construction and the next event sees the change.
  PrintEventRules() : variant(static_cast<TQmADOCom*>(nullptr)) {
    source.Variant = &variant;
    source.MotorType = "AC";
    source.Arretiert = true;
    context.Source = &source;
  }
  // The object's merged edit after the event.
  TObjectEdit Edit(const std::string& name) {
    // Runs the event afresh on each call, so an edit reflects the context as it is at that moment.
    // An object the event does not touch yields a default TObjectEdit instead of a failure.
    const TPrintEvent e = PrintEventEdits(name, context);
    return e.Final(name).value_or(TObjectEdit{});
  }
  // Declared before source and context, which point to it directly or indirectly; members are
  // destroyed in reverse order, so it outlives both.
  TVariante variant;
  TDataSheetSource source;
  TPrintEventContext context;
};

TEST_F(PrintEventRules, TypeMemoShrinksFromTheTemplateSizeNeverBelowFive) {
  context.TemplateFontSize = 12;
  context.TemplateWidth = 5;
  context.TextWidth = [](const std::string&, int size) { return size * 0.8; };  // fits at 6
  EXPECT_EQ(Edit("Memo_Type_Compact").FontSize, 6);
  // Even size 5 needs 20 here, four times the width, so the search ends at its lower limit and not
  // at a fit.
  context.TextWidth = [](const std::string&, int size) { return size * 4.0; };  // never fits
  EXPECT_EQ(Edit("Memo_Type_Compact").FontSize, 5);
  // A text that fits at once keeps the template size and is not enlarged. The name is in capitals
  // and without the suffix, and the same rule applies.
  context.TextWidth = [](const std::string&, int) { return 1.0; };
  EXPECT_EQ(Edit("MEMO_TYPE").FontSize, 12);
}

// Odd counters shade dark, even ones and 0 light. The name's prefix selects the counter: BP, ErP,
// Inter and TLSStep each have their own.
TEST_F(PrintEventRules, RowsShadeByTheirCounters) {
  struct TShadeCase {
    const char* Name;
    // Points into the fixture's context, so the loop sets the very counter the event reads.
    // Earlier counters keep their values: OPVIndex is still 2 (light) when EPVIndex 3 must give
    // dark, so reading the wrong counter would show.
    int* Counter;
    int Value;
    unsigned Fill;
  };
  for (const TShadeCase& c : {TShadeCase{"BP_Value", &context.OPVIndex, 1, kShadeDark},
                              TShadeCase{"BP_Value", &context.OPVIndex, 2, kShadeLight},
                              TShadeCase{"ErP_Unit", &context.EPVIndex, 3, kShadeDark},
                              TShadeCase{"Inter_Airflow", &context.InterIndex, 0, kShadeLight},
                              TShadeCase{"TLSStep_Air", &context.TLSIndex, 1, kShadeDark}}) {
    *c.Counter = c.Value;
    EXPECT_EQ(Edit(c.Name).Fill, c.Fill) << c.Name << " " << c.Value;
  }
}

TEST_F(PrintEventRules, IntersectionRowBeyondTheMotorPrintsGrey) {
  // Two rows, of which only the second lies beyond the motor's curve; index 0 then proves that the
  // colour comes from the current row and not from the table as a whole.
  source.MyInterSections.resize(2);
  source.MyInterSections[1].overMaxCurve = true;
  context.InterIndex = 1;
  EXPECT_EQ(Edit("Inter_Speed").Color, kBeyondMotorText);
  context.InterIndex = 0;
  EXPECT_EQ(Edit("Inter_Speed").Color, kWindowText);
  // a counter behind the table reads no row
  context.InterIndex = 7;
  EXPECT_EQ(Edit("Inter_Speed").Color, kWindowText);
  // A counter before the first row must not index the vector either; like 7, it falls back to the
  // normal text colour.
  context.InterIndex = -1;
  EXPECT_EQ(Edit("Inter_Speed").Color, kWindowText);
}

TEST_F(PrintEventRules, OctaveTitleRowWhiteOnGrey) {
  // -1 stands for the heading row; the data rows count from 0.
  context.CurOctBand = -1;
  TObjectEdit title = Edit("Oct_Summe");
  EXPECT_EQ(title.Fill, kOctaveTitleFill);
  EXPECT_EQ(title.Color, 0xFFFFFFu);
  context.CurOctBand = 3;
  TObjectEdit row = Edit("Oct_Summe");
  EXPECT_EQ(row.Fill, kShadeDark);
  EXPECT_EQ(row.Color, 0u);
  // The _Combi objects follow a counter of their own. CurOctBand is still 3 here, so the title
  // fill can only come from CurOctCombi.
  context.CurOctCombi = -1;
  EXPECT_EQ(Edit("Oct_Summe_Combi").Fill, kOctaveTitleFill);
}

// Data type 0 hides the whole group, type 1 shows the register with power and step, and type 2
// adds the temperatures and a wider register.
TEST_F(PrintEventRules, HeatRegisterByAirCurtainDataType) {
  variant.TLSType = "TLS";
  for (int type : {0, 1, 2}) {
    variant.TLSDaten.DataType = type;
    const TObjectEdit reg = Edit("HD_Register");
    EXPECT_EQ(reg.Visible, type > 0) << type;
    // For type 0 the expected width is an empty optional: a hidden register gets no width edit, so
    // the template's width stays.
    const std::optional<double> width = type == 1   ? 2.32
                                        : type == 2 ? 7.04
                                                    : std::optional<double>();
    EXPECT_EQ(reg.Width, width) << type;
    EXPECT_EQ(Edit("TD_HDTemp1").Visible, type > 1) << type;
    EXPECT_EQ(Edit("TD_HDPower").Visible, type > 0) << type;
    EXPECT_EQ(Edit("HD_Step1").Visible, type > 0) << type;
  }
}

TEST_F(PrintEventRules, FootersByDiscountAndAccessories) {
  context.PrintDiscount = false;
  // 38 pixels at 96 per inch, converted to centimetres: 38 * 2.54 / 96 is about 1.005.
  const double shrunk = 38 * 2.54 / 96;
  const TObjectEdit fanOnly = Edit("Only_FanFooter");
  // value_or(0) turns a missing height into an ordinary mismatch, where dereferencing an empty
  // optional would be undefined.
  EXPECT_DOUBLE_EQ(fanOnly.Height.value_or(0), shrunk);
  EXPECT_EQ(fanOnly.Visible, true);  // the variant has no accessories
  EXPECT_DOUBLE_EQ(Edit("Footer2").Height.value_or(0), shrunk);
  context.PrintDiscount = true;
  // With the discount printed no height is set at all, which leaves the template's full footer.
  EXPECT_FALSE(Edit("Footer2").Height);
}

// The offer's note prints under the article list with its heading, with or without the
// discount (the footer keeps its room for it); no note, no heading.
TEST_F(PrintEventRules, NoteUnderTheArticleListWithItsHeading) {
  for (const bool discount : {false, true}) {
    SCOPED_TRACE(discount);
    context.PrintDiscount = discount;
    // A note of blanks and line breaks counts as no note, so neither the heading nor an empty memo
    // prints.
    for (const char* note : {"", " \r\n"}) {
      source.OfferComment = note;
      EXPECT_EQ(Edit("CommentsTitle").Visible, false);
      EXPECT_EQ(Edit("OfferCommentMemo").Visible, false);
    }
    source.OfferComment = "Dachzentrale Halle 3";
    EXPECT_EQ(Edit("CommentsTitle").Visible, true);
    EXPECT_EQ(Edit("OfferCommentMemo").Visible, true);
    // Without a note and without the discount, Footer2 shrinks to about 1.005 cm; a note alone is
    // enough to stop that, hence the check in both passes.
    EXPECT_FALSE(Edit("Footer2").Height) << "the template's height, room for the note";
  }
}

TEST_F(PrintEventRules, SwitchCabinetGeometryAndTheIECShrink) {
  context.SwitchCabinet = true;
  source.GridType = plvIEC;
  // One event edits several objects: the picture's event also decides the visibility of Memo41 and
  // the Cab_ fields. Names match regardless of case, as the lookup in capitals shows.
  TPrintEvent e = PrintEventEdits("Pic_SwCabinet", context);
  const TObjectEdit cab = *e.Final("PIC_SWCABINET");
  // 200 pixels are about 5.29 cm; the IEC grid takes 1.75 cm off, leaving about 3.54. The
  // cabinet's left edge, 510 pixels, is about 13.49 cm.
  EXPECT_NEAR(*cab.Height, 200 * 2.54 / 96 - 1.75, 1e-9);
  EXPECT_NEAR(*cab.Left, 510 * 2.54 / 96, 1e-9);
  EXPECT_EQ(cab.Picture, (TPictureEdit{TPictureSource::Image, "ImageSwCabinet"}));
  EXPECT_EQ(e.Final("Memo41")->Visible, false);
  EXPECT_EQ(e.Final("Cab_Depth_Value")->Visible, true);
  context.SwitchCabinet = false;
  source.GridType = plvNone;
  e = PrintEventEdits("Pic_SwCabinet", context);
  // Without cabinet and IEC grid the height is 174 pixels, about 4.60 cm, with nothing taken off.
  // It is set even though the picture is hidden.
  EXPECT_NEAR(*e.Final("PIC_SWCABINET")->Height, 174 * 2.54 / 96, 1e-9);
  // no cabinet: the compact page's picture stays empty rather than showing the wiring
  // diagram, which prints only on its own page
  EXPECT_EQ(e.Final("PIC_SWCABINET")->Visible, false);
  EXPECT_FALSE(e.Final("PIC_SWCABINET")->Picture);
  EXPECT_EQ(e.Final("Cab_Title")->Visible, false);
}

// Relative rules start from the template's values, so a second preparation of the same
// view gives the same geometry, however the object was left.
TEST_F(PrintEventRules, RelativeRulesStartFromTheTemplate) {
  context.TemplateHeight = 4;
  context.TemplateTop = 2;
  source.GridType = plvIEC;
  // The template's 4 cm plus 50 pixels (about 1.32 cm) give about 5.32. A rule that added to its
  // own last result would reach about 6.65 on the second call.
  const double combi = *Edit("Pic_WD_Combi").Height;
  EXPECT_NEAR(combi, 4 + 50 * 2.54 / 96, 1e-9);
  EXPECT_DOUBLE_EQ(*Edit("Pic_WD_Combi").Height, combi);
  // The template's top of 2 moves down by 1.75 cm under the IEC grid, the same amount the cabinet
  // picture loses in height. Without a grid Child2 is hidden instead.
  EXPECT_DOUBLE_EQ(*Edit("Child2").Top, 3.75);
  EXPECT_DOUBLE_EQ(*Edit("Child2").Top, 3.75);
  source.GridType = plvNone;
  EXPECT_EQ(Edit("Child2").Visible, false);
}

TEST_F(PrintEventRules, TablesGetTheirRowsFromTheirSubreports) {
  source.MotorType = "IEC";
  // Id 100 makes this a MaxSpeed motor, whose row list ends with pvOP_v and has no SFP row; the
  // check on the last row relies on that. The fixture's Arretiert is needed too, as a point that
  // is not fixed gives no rows.
  source.MotorID = 100;
  variant.fNenndaten.ERP = TERP{};
  variant.fNenndaten.ERP.Typ = 1;
  variant.fNenndaten.ERP.State = 0;
  const TPrintEvent op = PrintEventEdits("SR_OPCompact", context);
  ASSERT_TRUE(op.OPRows);
  EXPECT_EQ(op.OPRows->back(), OP::pvOP_v);
  // Each subreport fills only its own list. The other stays disengaged, which differs from the
  // engaged but empty ErP list that state 0 produces below.
  EXPECT_FALSE(op.ErPRows);
  const TPrintEvent erp = PrintEventEdits("SR_ErPCompact", context);
  ASSERT_TRUE(erp.ErPRows);
  EXPECT_TRUE(erp.ErPRows->empty());
  EXPECT_EQ(erp.Final("SR_ERPCOMPACT")->Visible, false);
  EXPECT_EQ(Edit("Inter_Cur").Visible, false);
  EXPECT_EQ(Edit("Memo268").Visible, false);
  EXPECT_EQ(Edit("ChildMotorData").Visible, false);
  // Index 0 is treated as the title row even though the list is empty in state 0: the title spans
  // the table and the value is hidden. Index 2 is an ordinary row with the narrower title.
  context.EPVIndex = 0;
  EXPECT_EQ(Edit("ErP_Title1").Width, kErPTitleRowCm);
  EXPECT_EQ(Edit("ErP_Value1").Visible, false);
  context.EPVIndex = 2;
  EXPECT_EQ(Edit("ErP_Title1").Width, kErPRowTitleCm);
  EXPECT_EQ(Edit("PIC_ERP").Picture, (TPictureEdit{TPictureSource::Image, "ImageERPNotRelevant"}));
}

// A ventilation unit's fan: its Lot 11 efficiency prints under a title row of its own,
// which spans the table like the first; the headings print over rows only.
TEST_F(PrintEventRules, ErPTitleRowsSpanTheTableAndHeadingsNeedRows) {
  source.MotorType = "EC";
  variant.fNenndaten.ERP = TERP{};
  variant.fNenndaten.ERP.Typ = 8;
  variant.fNenndaten.ERP.State = 7;
  // A Lot 11 efficiency on a type 8 rating adds two rows, its title at index 8 and its value at
  // index 9, which makes ten.
  variant.fNenndaten.ERP.Lot11 = 64.4;
  const TPrintEvent erp = PrintEventEdits("SR_ErPCompact", context);
  ASSERT_TRUE(erp.ErPRows);
  ASSERT_EQ(erp.ErPRows->size(), 10u);
  // Both title rows, TLot6 at 0 and TLot11 at 8, must be recognised by what they are, not by being
  // first.
  for (int row : {0, 8}) {
    context.EPVIndex = row;
    EXPECT_EQ(Edit("ErP_Title1").Width, kErPTitleRowCm) << row;
    EXPECT_EQ(Edit("ErP_Value1").Visible, false) << row;
    EXPECT_EQ(Edit("ErP_Unit1").Visible, false) << row;
  }
  // Row 9 directly follows the second title and must return to the normal layout; row 3 does the
  // same for the first block.
  for (int row : {3, 9}) {
    context.EPVIndex = row;
    EXPECT_EQ(Edit("ErP_Title1").Width, kErPRowTitleCm) << row;
    EXPECT_EQ(Edit("ErP_Value1").Visible, true) << row;
  }
  for (const char* heading : {"Title_ERP", "Title_ERP_Combi", "Title_ERP_Detail"}) {
    EXPECT_FALSE(Edit(heading).Visible.has_value()) << heading;  // as the template has it
    variant.fNenndaten.ERP.State = 2;                            // rated, no target met
    EXPECT_EQ(Edit(heading).Visible, false) << heading;
    EXPECT_EQ(Edit("PIC_ERP").Visible, true);  // the not-compliant badge stays
    // Restores the state with rows, since the next heading is first checked with its visibility
    // left to the template.
    variant.fNenndaten.ERP.State = 7;
  }
}

// The picture name is built from the first queue entry: "Noise" is appended to "ChartPreview". An
// empty queue clears the picture, so no earlier chart stays in the object.
TEST_F(PrintEventRules, ChartPicturesFollowTheQueues) {
  context.FirstChart = "Noise";
  EXPECT_EQ(Edit("PicChart").Picture, (TPictureEdit{TPictureSource::Chart, "ChartPreviewNoise"}));
  context.FirstChart.clear();
  EXPECT_EQ(Edit("PicChart").Picture, (TPictureEdit{TPictureSource::Clear, ""}));
  context.FirstOctave = "OctOUT";
  // The "Oct" prefix of the entry is replaced, not kept: "OctOUT" becomes "Chart_OctaveOUT".
  EXPECT_EQ(Edit("PicOctaves").Picture, (TPictureEdit{TPictureSource::Chart, "Chart_OctaveOUT"}));
  // This picture does not depend on the chart queue, which is empty at this point; it shows the
  // detail chart regardless.
  EXPECT_EQ(Edit("Pic_Linefield_Intersection").Picture,
            (TPictureEdit{TPictureSource::Chart, "ChartPreviewDetail"}));
}

}  // namespace
}  // namespace zephra::viewer
