/*
 * Works out, for one named report object about to print, what has to change on it: visibility,
 * position, size, colours, font size, picture, and for some bands the rows of their table.
 * PrintEventEdits upper-cases the name and passes it through font fitting, MotorStep, RatingStep,
 * the kRules table and the article row colour, in that order. Each stage writes its edits into one
 * shared TPrintEvent, so a later stage overrides an earlier one that set the same property.
 * OPPrintRows and ErPPrintRows hold the row and badge decisions and depend only on their input
 * structs. The data source is only read, and the row counters come from the context, so the caller
 * has to fill that for each event.
 */
#include "viewer/ui/datasheet/print_events.h"

#include "base/text/text_routines.h"
#include "engine/erp_state.h"
#include "engine/variants.h"

namespace zephra::viewer {

namespace {

using OP = TPrintValueOP;
using ErP = TPrintValueErP;

// Report units (pixels at 96 dpi) in cm.
constexpr double Units(double units) { return units * 2.54 / 96; }

// rfind with start position 0 can only match at the very beginning, so the rest of the name is not
// searched. The comparison is case-sensitive, so the prefix has to be given in upper case too.
bool StartsWith(const std::string& upperName, const char* prefix) {
  return upperName.rfind(prefix, 0) == 0;
}

// Testing for a remainder other than 0 also covers negative counters: -1 % 2 is -1 in C++, so a
// counter of -1 is shaded dark like 1 and 3.
unsigned Shade(int counter) { return counter % 2 != 0 ? kShadeDark : kShadeLight; }

}  // namespace

// ---- Operating-point and efficiency tables -------------------------------------------

TMotorKind MotorKindOf(const std::string& motorType, int motorID, bool beltDrive) {
  if (motorType == "AC") return TMotorKind::AC;
  if (motorType == "EC") return TMotorKind::EC;
  if (motorType != "IEC") return TMotorKind::Other;
  // The two IDs are tested before the belt, so a belt-driven IEC fan with ID 100 counts as
  // MaxSpeed, not BeltDrive. For AC and EC neither the ID nor the belt matters.
  if (motorID == 100 || motorID == 101) return TMotorKind::MaxSpeed;
  return beltDrive ? TMotorKind::BeltDrive : TMotorKind::IEC;
}

bool ControlPrinted(TMotorKind kind, double control) {
  return control > 0 && kind != TMotorKind::BeltDrive && kind != TMotorKind::MaxSpeed;
}

// Starts from a fixed row list per motor kind, then takes out rows that have no value and appends
// optional ones. The order of the list is the printing order.
TOPBlock OPPrintRows(const TOPBlockInput& in) {
  TOPBlock b;
  b.CompactVisible = in.Fixed;
  // Set before the early return below, so the motor data band depends on the motor kind alone and
  // shows even when no operating point is fixed.
  b.MotorData = in.Kind == TMotorKind::IEC || in.Kind == TMotorKind::BeltDrive;
  if (!in.Fixed || in.Kind == TMotorKind::Other) return b;
  std::vector<OP>& r = b.Rows;
  switch (in.Kind) {
    case TMotorKind::AC:
      r = {OP::pvOP_qv, OP::pvOP_pfs, OP::pvOP_pfd, OP::pvOP_efs,    OP::pvOP_ef, OP::pvOP_Pe,
           OP::pvOP_I,  OP::pvOP_n,   OP::pvOP_Lw,  OP::pvOP_ctVolt, OP::pvOP_v,  OP::pvOP_SFP};
      break;
    case TMotorKind::EC:
      r = {OP::pvOP_qv, OP::pvOP_pfs, OP::pvOP_pfd, OP::pvOP_edfs, OP::pvOP_edf, OP::pvOP_Ped,
           OP::pvOP_I,  OP::pvOP_n,   OP::pvOP_Lw,  OP::pvOP_ctVC, OP::pvOP_v,   OP::pvOP_SFP};
      if (in.FMT > 0) r.push_back(OP::pvOP_FMT);
      break;
    case TMotorKind::IEC:
      // The seventh row depends on the motor ID: with ID 5 it is pvOP_Po, with ID 0 it is pvOP_I.
      // The list has to be assigned before maxFU is appended, because the assignment replaces the
      // whole vector.
      r = {OP::pvOP_qv,
           OP::pvOP_pfs,
           OP::pvOP_pfd,
           OP::pvOP_efs,
           OP::pvOP_ef,
           OP::pvOP_Pe,
           in.MotorID > 0 ? OP::pvOP_Po : OP::pvOP_I,
           OP::pvOP_n,
           OP::pvOP_Lw,
           OP::pvOP_ctFU,
           OP::pvOP_v,
           OP::pvOP_SFP};
      if (in.MaxF > 0) r.push_back(OP::pvOP_maxFU);
      break;
    case TMotorKind::MaxSpeed:
      r = {OP::pvOP_qv, OP::pvOP_pfs, OP::pvOP_pfd, OP::pvOP_efs, OP::pvOP_ef,
           OP::pvOP_Pa, OP::pvOP_n,   OP::pvOP_Lw,  OP::pvOP_v};
      break;
    case TMotorKind::BeltDrive:
      r = {OP::pvOP_qv, OP::pvOP_pfs, OP::pvOP_pfd, OP::pvOP_efs, OP::pvOP_ef, OP::pvOP_Pe,
           OP::pvOP_Po, OP::pvOP_n,   OP::pvOP_Lw,  OP::pvOP_v,   OP::pvOP_SFP};
      break;
    case TMotorKind::Other:
      break;
  }
  // The lists above name their control row unconditionally and it is removed here. An AC motor
  // with Control 0 goes from 12 rows to 11. The lists for MaxSpeed and BeltDrive contain none of
  // the three, so nothing is removed from them.
  if (!ControlPrinted(in.Kind, in.Control))
    std::erase_if(r, [](OP row) {
      return row == OP::pvOP_ctVolt || row == OP::pvOP_ctVC || row == OP::pvOP_ctFU;
    });
  // Appended last, so the inlet pressure row follows an FMT or maxFU row if there is one.
  if (in.InletPressure > 0) r.push_back(OP::pvOP_pDuese);
  return b;
}

// Chooses one of three rating schemes by EffRating: 1 and 2 have their own short tables, and every
// other value takes the ErP path below the switch. An empty Badge optional means that RatingStep
// hides the badge picture.
TErPBlock ErPPrintRows(const TErPBlockInput& in) {
  TErPBlock b;
  // Precedence of the badge: an air curtain has none, then Ex replaces whatever the rating chose,
  // and only then the rating counts. An Ex fan under FEI without a fixed point therefore still
  // gets ImageEX, although the rating itself passes nullopt.
  auto badge = [&in](std::optional<std::string> rated) -> std::optional<std::string> {
    if (in.AirCurtain) return std::nullopt;
    if (in.Ex) return std::string("ImageEX");
    return rated;
  };
  switch (in.EffRating) {
    case 1:  // FEI
      b.CompactVisible = b.CombiVisible = b.DetailVisible = in.Fixed;
      if (in.Fixed) b.Rows = {ErP::pvErP_TFEI, ErP::pvErP_FEI};
      // without a point there is no index to rate: no badge (the template's is the ErP one)
      b.Badge = badge(in.Fixed ? std::optional<std::string>("ImageFEIReady") : std::nullopt);
      return b;
    case 2:  // NCC
      // Visibility follows the fixed point, while the rows depend on the verdict alone. With a
      // fixed point and verdict 0 the bands are visible but have no rows.
      b.CompactVisible = b.CombiVisible = b.DetailVisible = in.Fixed;
      if (in.NCCVerdict == 1) b.Rows = {ErP::pvErP_TNCC, ErP::pvErP_EtaNCC};
      b.Badge = badge(in.NCCVerdict == 0   ? "ImageERPNotRelevant"
                      : in.NCCVerdict == 1 ? "ImageNCCReady"
                                           : "");
      return b;
    default:
      break;
  }
  // This path does not set DetailVisible, so the value TErPBlock starts with stays in force.
  b.CompactVisible = b.CombiVisible = in.ErPState != 0;
  // State 2 or type 0 leaves the bands visible but without rows; RatingStep then hides the heading
  // and the badge remains.
  if (in.ErPState != 0 && in.ErPState != 2 && in.ErPType != 0) {
    const bool lot6 = in.ErPType == 8;
    const bool total = in.ErPType == 2 || in.ErPType == 4 || in.ErPType == 7;
    // Decides between Ped and Pe. EC always gives Ped; IEC does so only with a motor ID above 0
    // other than 100 and 101, the IDs MotorKindOf treats as MaxSpeed. IEC with ID 5 prints Ped,
    // with ID 0 or 100 Pe.
    const bool drive = in.MotorType == "EC" || (in.MotorType == "IEC" && in.MotorID > 0 &&
                                                in.MotorID != 100 && in.MotorID != 101);
    // One title row and seven value rows. Type 8 is not among the total types, so it prints pfs
    // and efs; with a Lot11 value two more rows follow, ten in all, the ninth being a second
    // title.
    b.Rows = {lot6 ? ErP::pvErP_TLot6 : ErP::pvErP_TLot11,
              ErP::pvErP_qv,
              total ? ErP::pvErP_pf : ErP::pvErP_pfs,
              total ? ErP::pvErP_ef : ErP::pvErP_efs,
              drive ? ErP::pvErP_Ped : ErP::pvErP_Pe,
              ErP::pvErP_n,
              ErP::pvErP_GradeN,
              ErP::pvErP_v};
    // The fan's efficiency under the fan regulation is no value of the ventilation-unit
    // rating: it prints under its own regulation's title.
    if (lot6 && in.HasLot11) b.Rows.insert(b.Rows.end(), {ErP::pvErP_TLot11, ErP::pvErP_Lot11});
  }
  // Compliant only at the target in force; any other rated state keeps the template's
  // not-compliant badge.
  b.Badge = badge(in.ErPState == 0                 ? "ImageERPNotRelevant"
                  : ErPStateCompliant(in.ErPState) ? "ImageERPReady"
                                                   : "");
  return b;
}

bool IsErPTitleRow(TPrintValueErP row) {
  return row == ErP::pvErP_TLot11 || row == ErP::pvErP_TLot6 || row == ErP::pvErP_TFEI ||
         row == ErP::pvErP_TNCC;
}

// Lowers the size one step at a time and measures again after each step. At kMinTypeFontSize it
// stops even if the text is still too wide, and a size already at or below that limit comes back
// unmeasured.
int FitFontSize(int size, double width, const std::function<double(int)>& textWidth) {
  while (size > kMinTypeFontSize && textWidth(size) > width) --size;
  return size;
}

// ---- The print event -------------------------------------------------------------------

namespace {

// The moment's state as the rules read it.
struct TRuleState {
  // The references point to locals and arguments of PrintEventEdits, so a TRuleState must not be
  // kept beyond that call.
  const std::string& Upper;  // the object's name in upper case
  const TPrintEventContext& C;
  const TDataSheetSource& S;
  const TVariante& V;
  TPrintEvent& Out;

  TObjectEdit& Self() { return Out.Edit(Upper); }
  bool Grid() const { return S.GridType != plvNone; }
  bool FrameSize() const { return !V.fMotordaten.Baugroesse.empty(); }
  int TLSDataType() const { return V.TLSDaten.DataType; }
  // The offer has a note to print (not only blanks and line breaks).
  bool Note() const { return S.OfferComment.find_first_not_of(" \t\r\n") != std::string::npos; }
  // Edits an object other than the one whose event is running, so a single event can switch a
  // whole group of memos.
  void Show(const char* name, bool visible) { Out.Edit(name, true).Visible = visible; }
  void Picture(TPictureSource source, const std::string& name = {}) {
    Self().Picture = TPictureEdit{source, name};
  }
  void Chart(const std::string& chart) { Picture(TPictureSource::Chart, chart); }
};

using TRuleAction = void (*)(TRuleState&);

struct TRule {
  const char* Name;  // upper case
  bool Prefix;
  // A plain function pointer, so the lambdas in the table cannot capture anything; all they need
  // has to come through TRuleState.
  TRuleAction Apply;
};

// Used for two sets of objects: SwitchCabinet takes the names as they are, SwitchCabinetDrawing
// appends "Drawing" to each. A name added here affects both.
constexpr const char* kCabinetMemos[] = {"Cab_Title",       "Cab_Height_Title", "Cab_Width_Title",
                                         "Cab_Depth_Title", "Cab_Height_Value", "Cab_Width_Value",
                                         "Cab_Depth_Value"};

void SwitchCabinet(TRuleState& r) {
  TObjectEdit& e = r.Self();
  // With an IEC grid the picture is 1.75 cm shorter: a shown cabinet gets 200 units, about 5.29
  // cm, less 1.75, so about 3.54 cm.
  const double shrink = r.S.GridType == plvIEC ? 1.75 : 0;
  const bool shown = r.C.SwitchCabinet;
  e.Top = Units(shown ? 100 : 124);
  e.Height = Units(shown ? 200 : 174) - shrink;
  e.Left = Units(shown ? 510 : 443);
  // Without a cabinet the place stays empty: the wiring diagram prints only on its own
  // page, when it is chosen.
  e.Visible = shown;
  if (shown) r.Picture(TPictureSource::Image, "ImageSwCabinet");
  // Memo41 and the cabinet memos exclude each other, so the place never prints both sets of texts.
  r.Show("Memo41", !shown);
  for (const char* memo : kCabinetMemos) r.Show(memo, shown);
}

void SwitchCabinetDrawing(TRuleState& r) {
  const bool shown = r.C.SwitchCabinet;
  r.Self().Visible = shown;
  for (const char* memo : kCabinetMemos) r.Show((std::string(memo) + "Drawing").c_str(), shown);
  if (shown) r.Picture(TPictureSource::Image, "ImageSwCabinet");
}

void Octave(TRuleState& r) {
  // The length test has to come first: for a name under six characters the subtraction would wrap
  // around and compare would throw out_of_range.
  const bool combi = r.Upper.size() >= 6 && r.Upper.compare(r.Upper.size() - 6, 6, "_COMBI") == 0;
  const int counter = combi ? r.C.CurOctCombi : r.C.CurOctBand;
  TObjectEdit& e = r.Self();
  // A counter of -1 stands for the title row, printed in white on its own fill; from 0 on come the
  // data rows in black.
  if (counter == -1) {
    e.Fill = kOctaveTitleFill;
    e.Color = 0xFFFFFF;
  } else {
    e.Color = 0x000000;
    e.Fill = Shade(r.C.CurOctBand);
  }
}

void Intersection(TRuleState& r) {
  TObjectEdit& e = r.Self();
  e.Fill = Shade(r.C.InterIndex);
  const auto& rows = r.S.MyInterSections;
  const int i = r.C.InterIndex;
  // The index is checked against the row count because the event can run with a counter that has
  // no row behind it; such a case prints in the normal text colour.
  const bool beyond =
      i >= 0 && i < static_cast<int>(rows.size()) && rows[static_cast<size_t>(i)].overMaxCurve;
  e.Color = beyond ? kBeyondMotorText : kWindowText;
}

void UserPoint(TRuleState& r) {
  TObjectEdit& e = r.Self();
  // Set before the early returns, so a reached or unfixed point, or a name without a letter after
  // its underscore, ends up without shading.
  e.Fill = kNoFill;
  if (r.S.OPReached || !r.S.Arretiert) return;
  const auto bar = r.Upper.find('_');
  if (bar == std::string::npos || bar + 1 >= r.Upper.size()) return;
  // The letter after the first underscore picks the shade: SBP_H1 becomes light and SBP_D1 dark,
  // any other letter stays unfilled.
  if (r.Upper[bar + 1] == 'H')
    e.Fill = kShadeLight;
  else if (r.Upper[bar + 1] == 'D')
    e.Fill = kShadeDark;
}

// Builds the picture name from prefix and list entry: "Power" with prefix "ChartPreview" gives
// "ChartPreviewPower". If the queue's front is none of the names, the picture is cleared so that
// no earlier chart is repeated.
void PrintChartOfList(TRuleState& r, const std::string& first, const char* prefix,
                      std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (first == name) return r.Chart(std::string(prefix) + name);
  r.Picture(TPictureSource::Clear);
}

// Every matching entry is applied in table order, not just the first, so an object may appear
// twice, as ONLY_FANFOOTER does for height and visibility. Prefix entries reach far: INTER also
// covers INTER_CUR. PIC_DRAWING is exact so that it does not catch PIC_DRAWING_COMBI.
const TRule kRules[] = {
    {"BP", true, [](TRuleState& r) { r.Self().Fill = Shade(r.C.OPVIndex); }},
    {"ERP", true, [](TRuleState& r) { r.Self().Fill = Shade(r.C.EPVIndex); }},
    {"PIC_ARCHIVE", true, [](TRuleState& r) { r.Self().Visible = r.S.Archived; }},
    {"PIC_LINEFIELD", false, [](TRuleState& r) { r.Chart("ChartPreviewCompact"); }},
    {"PIC_LOGO", true, [](TRuleState& r) { r.Picture(TPictureSource::Logo); }},
    {"PIC_TYPE", true, [](TRuleState& r) { r.Picture(TPictureSource::Image, "ImageCat"); }},
    {"PIC_DRAWING", false,
     [](TRuleState& r) {
       if (r.Grid()) return;
       r.Self().Height = Units(r.FrameSize() ? 230 : 280);
       r.Picture(TPictureSource::Drawing);
     }},
    {"PIC_DRAWING_COMBI", false, [](TRuleState& r) { r.Picture(TPictureSource::Drawing); }},
    {"PIC_FAN_DRAWING", false, [](TRuleState& r) { r.Picture(TPictureSource::Drawing); }},
    {"PIC_SWCABINET", false, SwitchCabinet},
    {"PIC_SWCABINET_DRAWING", false, SwitchCabinetDrawing},
    // The compact page's picture band keeps its design height: it holds the drawing and
    // the fan's remark, never the taller wiring diagram, so it stays on the page below a
    // sound table.
    {"FOOTER1", false,
     [](TRuleState& r) {
       if (r.S.GridType == plvEC || r.S.GridType == plvIEC) r.Self().Visible = false;
     }},
    {"CHILD2", false,
     [](TRuleState& r) {
       TObjectEdit& e = r.Self();
       e.Visible = r.Grid();
       // Calculated from the template's top, not the current one, so repeated events do not push
       // the band further down. The offset for IEC is the same 1.75 cm that SwitchCabinet takes
       // off its height.
       if (r.Grid()) e.Top = r.C.TemplateTop + (r.S.GridType == plvIEC ? 1.75 : 0);
     }},
    {"CHILDFGDRAWING", false,
     [](TRuleState& r) {
       if (!r.Grid()) r.Self().Visible = false;
     }},
    {"PIC_WD", false,
     [](TRuleState& r) {
       // The diagram gets 50 units more only if the fan has no remark, is not an EC motor in main
       // category 2 and has no EC grid. With a frame size that makes 230 + 50 = 280 units, about
       // 7.41 cm.
       const bool more = r.V.fNenndaten.Comments.empty() &&
                         (r.S.MotorType != "EC" || r.S.MainCat != 2) && r.S.GridType != plvEC;
       r.Self().Height = Units((r.FrameSize() ? 230 : 265) + (more ? 50 : 0));
       r.Picture(TPictureSource::Wiring);
     }},
    {"PIC_WD_COMBI", false,
     [](TRuleState& r) {
       // The template height stays only without a grid and with either a remark or an EC motor;
       // otherwise 50 units, about 1.32 cm, are added.
       const bool keep = (!r.V.fNenndaten.Comments.empty() || r.S.MotorType == "EC") && !r.Grid();
       r.Self().Height = r.C.TemplateHeight + (keep ? 0 : Units(50));
       r.Picture(TPictureSource::Wiring);
     }},
    {"TITLE_USERBP", false, [](TRuleState& r) { r.Self().Visible = !r.S.OPReached; }},
    {"SBP", true, UserPoint},
    {"OCT", true, Octave},
    {"INTER", true, Intersection},
    {"PICTUREFG", false, [](TRuleState& r) { r.Picture(TPictureSource::Image, "ImageFG"); }},
    {"CHILD_PLENIVO", false,
     [](TRuleState& r) {
       if (!r.Grid()) r.Self().Visible = false;
     }},
    {"CHILD_MULTIFAN", false,
     [](TRuleState& r) {
       if (r.Grid()) r.Self().Visible = false;
     }},
    {"PIC_LINEFIELD_DETAIL", false, [](TRuleState& r) { r.Chart("ChartPreviewDetail"); }},
    {"PIC_LINEFIELD_INTERSECTION", false, [](TRuleState& r) { r.Chart("ChartPreviewDetail"); }},
    {"PIC_DETAIL_DRAWING", false,
     [](TRuleState& r) {
       if (r.Grid())
         r.Picture(TPictureSource::Image, "ImageFG");
       else
         r.Picture(TPictureSource::Drawing);
     }},
    {"PIC_BIGWD", false, [](TRuleState& r) { r.Picture(TPictureSource::Wiring); }},
    {"ONLY_FANFOOTER", false,
     [](TRuleState& r) {
       if (!r.C.PrintDiscount) r.Self().Height = Units(38);
     }},
    // The offer's note prints under the sum, with its heading; the footer keeps their
    // room whenever there is a note.
    {"FOOTER2", false,
     [](TRuleState& r) {
       if (!r.C.PrintDiscount && !r.Note()) r.Self().Height = Units(38);
     }},
    {"COMMENTSTITLE", false, [](TRuleState& r) { r.Self().Visible = r.Note(); }},
    {"OFFERCOMMENTMEMO", false, [](TRuleState& r) { r.Self().Visible = r.Note(); }},
    {"ONLY_FANFOOTER", false, [](TRuleState& r) { r.Self().Visible = r.V.AccessorieCount() == 0; }},
    {"PICCHART", false,
     [](TRuleState& r) {
       PrintChartOfList(r, r.C.FirstChart, "ChartPreview",
                        {"StatEta", "Power", "Noise", "Speed", "Current"});
     }},
    {"PICOCTAVES", false,
     [](TRuleState& r) {
       // The queue's names carry an "Oct" prefix that the chart names lack: "OctIN" is cut to "IN"
       // and becomes "Chart_OctaveIN".
       const std::string first =
           r.C.FirstOctave.rfind("Oct", 0) == 0 ? r.C.FirstOctave.substr(3) : "";
       PrintChartOfList(r, first, "Chart_Octave", {"IN", "OUT", "CAS"});
     }},
    {"PIC_LINEFIELD_COMBI", false, [](TRuleState& r) { r.Chart("ChartSecondDS"); }},
    {"PIC_DRAWING_TLS", false,
     [](TRuleState& r) {
       r.Self().Height = Units(285);
       // the drawing as every page prints it, so that its heading is there exactly with it
       r.Picture(TPictureSource::Drawing);
     }},
    {"PIC_WD_TLS", false, [](TRuleState& r) { r.Picture(TPictureSource::Wiring); }},
    {"TLSSTEP", true,
     [](TRuleState& r) {
       // The condition groups as (Tag is not 1 or data type is not 0), so only objects with Tag 1
       // at data type 0 stay unfilled.
       r.Self().Fill = r.C.Tag != 1 || r.TLSDataType() != 0 ? Shade(r.C.TLSIndex) : kNoFill;
     }},
    {"TD_HD", true,
     [](TRuleState& r) {
       r.Self().Visible =
           StartsWith(r.Upper, "TD_HDTEMP") ? r.TLSDataType() > 1 : r.TLSDataType() > 0;
     }},
    {"HD_STEP", true, [](TRuleState& r) { r.Self().Visible = r.TLSDataType() > 0; }},
    {"HD_REGISTER", false,
     [](TRuleState& r) {
       TObjectEdit& e = r.Self();
       e.Visible = r.TLSDataType() > 0;
       // Only types 1 and 2 set a width; any other type keeps the template's.
       if (r.TLSDataType() == 1)
         e.Width = 2.32;
       else if (r.TLSDataType() == 2)
         e.Width = 7.04;
     }},
};

// The memos of an article row (the band over the accessories); the column titles above
// and the sum below keep the template's colour.
constexpr const char* kArticleRowMemos[] = {"MEMO4",  "MEMOARTNAME", "MEMO5",
                                            "MEMO34", "MEMO36",      "MEMO314"};

// Runs for every object and returns at once for motor types other than these three, leaving the
// template's settings as they are.
void MotorStep(TRuleState& r) {
  const TDataSheetSource& s = r.S;
  if (s.MotorType != "AC" && s.MotorType != "EC" && s.MotorType != "IEC") return;
  TOPBlockInput in;
  in.Kind = MotorKindOf(s.MotorType, s.MotorID, s.BeltDriven);
  in.Fixed = s.Arretiert;
  in.InletPressure = s.MainOP.dp_Inlet;
  in.FMT = s.MainOP.FMT;
  in.MotorID = s.MotorID;
  in.MaxF = r.V.fMotordaten.maxF;
  in.Control = s.MainOP.Control;
  const TOPBlock block = OPPrintRows(in);
  if (r.Upper == "CHILDMOTORDATA" || r.Upper == "CHILDMOTORDATA_DETAIL")
    r.Self().Visible = block.MotorData;
  // SR_DETAIL takes its operating-point rows here and its efficiency rows in RatingStep, so both
  // steps have to run for it.
  if (r.Upper == "SR_OPCOMPACT" || r.Upper == "SR_DETAIL") r.Out.OPRows = block.Rows;
  if (r.Upper == "SR_OPCOMPACT") r.Self().Visible = block.CompactVisible;
  if (in.Kind == TMotorKind::MaxSpeed && (r.Upper == "MEMO268" || r.Upper == "INTER_CUR"))
    r.Self().Visible = false;
  if (in.Kind == TMotorKind::BeltDrive && r.Upper == "PIC_BD")
    r.Picture(TPictureSource::BeltDrive, s.SelRTPos + "_" + s.Voltage + ".png");
}

// Sorts the object by name into table band, title, cell, badge or heading, and works out the
// rating block only if one of them applies.
void RatingStep(TRuleState& r) {
  const TDataSheetSource& s = r.S;
  TErPBlockInput in;
  in.EffRating = r.C.EffRating;
  in.ErPType = r.V.fNenndaten.ERP.Typ;
  in.ErPState = r.V.fNenndaten.ERP.State;
  in.HasLot11 = r.V.fNenndaten.ERP.Lot11 > 0;
  in.MotorType = s.MotorType;
  in.MotorID = s.MotorID;
  in.Fixed = s.Arretiert;
  in.NCCVerdict = s.NCCVerdict;
  in.Ex = s.Ex || r.V.fMotordaten.ExMot;
  in.AirCurtain = !r.V.TLSType.empty();
  const bool compact = r.Upper == "SR_ERPCOMPACT", combi = r.Upper == "SR_ERPCOMBI",
             detail = r.Upper == "SR_DETAIL";
  const bool titles = StartsWith(r.Upper, "ERP_TITLE"),
             cells = StartsWith(r.Upper, "ERP_VALUE") || StartsWith(r.Upper, "ERP_UNIT");
  const bool picture = StartsWith(r.Upper, "PIC_ERP");
  const bool heading = StartsWith(r.Upper, "TITLE_ERP");
  if (!compact && !combi && !detail && !titles && !cells && !picture && !heading) return;
  const TErPBlock block = ErPPrintRows(in);
  // The table's heading prints over its rows only: a rating without rows leaves the badge.
  if (heading && block.Rows.empty()) r.Self().Visible = false;
  // A title row spans the table; before the rows are known the first row is the title.
  const int row = r.C.EPVIndex;
  // With ten rows for type 8, index 8 is the second title and index 9 its value. Without rows only
  // index 0 counts as a title.
  const bool titleRow = row >= 0 && row < static_cast<int>(block.Rows.size())
                            ? IsErPTitleRow(block.Rows[static_cast<size_t>(row)])
                            : row == 0;
  if (compact || combi || detail) {
    r.Out.ErPRows = block.Rows;
    r.Self().Visible = compact ? block.CompactVisible
                       : combi ? block.CombiVisible
                               : block.DetailVisible;
  }
  if (titles) r.Self().Width = titleRow ? kErPTitleRowCm : kErPRowTitleCm;
  if (cells) r.Self().Visible = !titleRow;
  if (picture) {
    r.Self().Visible = block.Badge.has_value();
    if (block.Badge) r.Picture(TPictureSource::Image, *block.Badge);
  }
}

}  // namespace

TPrintEvent PrintEventEdits(const std::string& name, const TPrintEventContext& c) {
  TPrintEvent out;
  // Without a source or variant the result holds no edits; this also protects the dereferences
  // below.
  if (!c.Source || !c.Source->Variant) return out;
  const std::string upper = UpperCaseAZ(name);
  TRuleState r{upper, c, *c.Source, *c.Source->Variant, out};
  // The designation and the project's data keep to their one line: a long text prints
  // smaller.
  const std::string* oneLine = StartsWith(upper, "MEMO_TYPE")              ? &r.V.Bezeichnung
                               : StartsWith(upper, "VALUEPROJECTNAME")     ? &r.S.ProjectName
                               : StartsWith(upper, "VALUEPROJECTNO")       ? &r.S.ProjectNo
                               : StartsWith(upper, "VALUEPROJECTPOSITION") ? &r.S.ProjectPosition
                                                                           : nullptr;
  // TextWidth is optional; without it the font size is not edited at all.
  if (oneLine && c.TextWidth)
    r.Self().FontSize = FitFontSize(c.TemplateFontSize, c.TemplateWidth, [&c, oneLine](int size) {
      return c.TextWidth(*oneLine, size);
    });
  MotorStep(r);
  RatingStep(r);
  // There is no break on purpose of the table's layout: an ERP_TITLE object has its width from
  // RatingStep and still gets its fill from the ERP rule here.
  for (const TRule& rule : kRules) {
    if (rule.Prefix ? StartsWith(upper, rule.Name) : upper == rule.Name) rule.Apply(r);
  }
  for (const char* memo : kArticleRowMemos)
    if (upper == memo) r.Self().Color = c.PrintColor;
  return out;
}

}  // namespace zephra::viewer
