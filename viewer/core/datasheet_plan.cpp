#include "viewer/core/datasheet_plan.h"

#include <memory>

#include "base/text/text_routines.h"
#include "engine/fan_list.h"
#include "engine/kv_curves.h"
#include "engine/operating_point.h"
#include "engine/variants.h"
#include "engine/zephra.h"
#include "viewer/core/datasheet_values.h"

namespace zephra::viewer {

std::optional<TObjectEdit> TObjectEdits::Final(const std::string& name) const {
  std::optional<TObjectEdit> result;
  for (const TObjectEdit& e : Edits) {
    if (!SameTextAZ(e.Name, name)) continue;
    if (!result) {
      result.emplace();
      result->Name = e.Name;
    }
    auto merge = [](auto& to, const auto& from) {
      if (from) to = from;
    };
    merge(result->Visible, e.Visible);
    merge(result->Left, e.Left);
    merge(result->Width, e.Width);
    merge(result->Height, e.Height);
    merge(result->Centered, e.Centered);
    merge(result->Color, e.Color);
    merge(result->Fill, e.Fill);
    merge(result->FontSize, e.FontSize);
    merge(result->Picture, e.Picture);
    if (e.Top) result->Top = e.Top, result->TopOf = e.TopOf;
    result->Optional = e.Optional;
  }
  return result;
}

TObjectEdit& TObjectEdits::Edit(const std::string& name, bool optional) {
  Edits.emplace_back();
  Edits.back().Name = name;
  Edits.back().Optional = optional;
  return Edits.back();
}

bool HasSecondNominalData(const TNominalData& nd) {
  return !nd.U2.empty() || !nd.f2.empty() || !nd.VoltAtI2.empty() || nd.C2 > 0 || nd.I2 > 0 ||
         nd.P2 > 0 || nd.N2 > 0 || nd.FMT2 > 0 || nd.dpst2 > 0 || nd.minT2 != -1000;
}

namespace {

void Show(TDataSheetPlan& plan, const std::string& name, bool visible, bool optional = false) {
  plan.Edit(name, optional).Visible = visible;
}

void Row(TDataSheetPlan& plan, const std::string& name, bool doubleRow) {
  TObjectEdit& e = plan.Edit(name);
  e.Height = doubleRow ? kDoubleRowCm : kSingleRowCm;
  e.Centered = doubleRow;
}

void Color(TDataSheetPlan& plan, const std::string& name, unsigned color) {
  plan.Edit(name).Color = color;
}

// The quantities of the nominal-data table: first and second memo and whether the
// second value is present.
struct TQuantity {
  const char* First;
  const char* Second;
  bool (*Present)(const TNominalData&);
};

const TQuantity kQuantities[] = {
    {"U1", "U2", [](const TNominalData& n) { return !n.U2.empty(); }},
    {"f1", "f2", [](const TNominalData& n) { return !n.f2.empty(); }},
    {"C1", "C2", [](const TNominalData& n) { return n.C2 > 0 || !n.VoltAtI2.empty(); }},
    {"P1", "P2", [](const TNominalData& n) { return n.P2 > 0; }},
    {"I1", "I2", [](const TNominalData& n) { return n.I2 > 0; }},
    {"N1", "N2", [](const TNominalData& n) { return n.N2 > 0; }},
    {"tR1", "tR2", [](const TNominalData& n) { return n.FMT2 > 0 || n.minT2 != -1000; }},
    {"KFact1", "KFact2", [](const TNominalData& n) { return n.dpst2 > 0; }},
};

// Rule 3 of the nominal-data columns for memos prefix + quantity + suffix.
void PlanColumns(TDataSheetPlan& plan, const TNominalData& nd, bool secondColumn,
                 const std::string& prefix, const std::string& suffix) {
  for (const TQuantity& q : kQuantities) {
    const bool present = q.Present(nd);
    Show(plan, prefix + q.Second + suffix, present);
    Row(plan, prefix + q.First + suffix, !(present || !secondColumn));
  }
}

bool StartsWith(const std::string& name, const char* prefix) {
  return UpperCaseAZ(name).rfind(prefix, 0) == 0;
}

// The nominal-data columns right of the current-rise column, with their left edges in cm.
struct TColumnLeft {
  const char* Name;
  double Left;
};
constexpr double kCurrentRiseLeft = 10.72;
constexpr TColumnLeft kRightOfCurrentRise[] = {
    {"KFact", 12.51}, {"IAIN", 14.16}, {"IP", 15.8}, {"W", 17.42}};

// Without the current-rise column the columns right of it move left into its room, in the
// compact, the detailed and the combined table alike: the table stays closed.
void CloseCurrentRiseColumn(TDataSheetPlan& plan) {
  const double shift = kRightOfCurrentRise[0].Left - kCurrentRiseLeft;
  for (const TColumnLeft& c : kRightOfCurrentRise) {
    const std::string name = c.Name;
    std::vector<std::string> memos;
    for (const char* title : {"NT_", "NT_Detail_", "NT_Combi_"}) memos.push_back(title + name);
    // the k-factor has a value per data-set row, the other columns one
    const std::vector<std::string> values = name == "KFact"
                                                ? std::vector<std::string>{name + "1", name + "2"}
                                                : std::vector<std::string>{name};
    for (const std::string& v : values) {
      for (const char* suffix : {"", "_Detail", "_Combi"}) memos.push_back("ND_" + v + suffix);
      memos.push_back("NDC_" + v);
    }
    for (const std::string& m : memos) plan.Edit(m, true).Left = c.Left - shift;
  }
}

void PlanNominalData(const TDataSheetSource& s, const std::vector<std::string>& ndMemos,
                     TDataSheetPlan& plan) {
  for (const std::string& m : ndMemos) {
    TObjectEdit& e = plan.Edit(m);
    e.Visible = true;
    if (StartsWith(m, "ND_N"))
      e.Left = 8.97;
    else if (StartsWith(m, "ND_KFACT"))
      e.Left = 12.51;
    else if (StartsWith(m, "ND_W"))
      e.Left = 17.42;
  }
  const bool second = plan.HasSecondND;
  for (const char* band : {"ChildTechData_Compact", "ChildTechnicalData"})
    plan.Edit(band).Height = second ? 2.19 : 1.74;
  for (const char* memo :
       {"ND_IAIN", "ND_IP", "ND_W", "ND_IAIN_Detail", "ND_IP_Detail", "ND_W_Detail"})
    Row(plan, memo, second);
  for (const char* suffix : {"", "_Detail"})
    PlanColumns(plan, s.Variant->fNenndaten, second, "ND_", suffix);
  // the current-rise column only where a data set gives one: a column with an empty
  // header reads as a gap in the table
  const bool deltaI = s.Variant->fNenndaten.dI > 0 || (s.HasSecDS && s.SecND.dI > 0);
  for (const char* memo :
       {"NT_dI", "NT_Detail_dI", "NT_Combi_dI", "ND_dI", "ND_dI_Detail", "ND_dI_Combi", "NDC_dI"})
    Show(plan, memo, deltaI, true);
  if (!deltaI) CloseCurrentRiseColumn(plan);
  if (!IsMaxSpeedMotorID(s.MotorID)) return;
  for (const std::string& m : ndMemos) {
    TObjectEdit& e = plan.Edit(m);
    if (StartsWith(m, "ND_N"))
      e.Left = 0;
    else if (StartsWith(m, "ND_KFACT"))
      e.Left = 1.96;
    else if (StartsWith(m, "ND_W"))
      e.Left = 3.73;
    else
      e.Visible = false;
  }
}

void PlanCombiPage(const TDataSheetSource& s, TDataSheetPlan& plan) {
  const bool first = plan.HasSecondND, second = plan.SecSetHasSecondND;
  plan.Edit("ChildTechData_Combi").Height = 2.29 + (first ? 0.45 : 0) + (second ? 0.53 : 0);
  Row(plan, "ND_IAIN_Combi", first);
  Row(plan, "ND_dI_Combi", first);
  const double offset = first ? 1.08 : 0.59;
  for (const char* m : {"NDC_U1", "NDC_f1", "NDC_C1", "NDC_P1", "NDC_I1", "NDC_N1", "NDC_tR1",
                        "NDC_KFact1", "NDC_IAIN", "NDC_dI"}) {
    TObjectEdit& e = plan.Edit(m);
    e.Top = offset;
    e.TopOf = "ND_U1_Combi";
  }
  for (const char* m :
       {"NDC_U2", "NDC_f2", "NDC_C2", "NDC_P2", "NDC_I2", "NDC_N2", "NDC_tR2", "NDC_KFact2"}) {
    TObjectEdit& e = plan.Edit(m);
    e.Top = offset;
    e.TopOf = "ND_U2_Combi";
  }
  PlanColumns(plan, s.Variant->fNenndaten, first, "ND_", "_Combi");
  PlanColumns(plan, s.SecND, second, "NDC_", "");
  Row(plan, "NDC_IAIN", second);
  Row(plan, "NDC_dI", second);
  const double height = first && second ? 2.02 : first || second ? 1.53 : 1.04;
  for (const char* m : {"ND_W_Combi", "ND_IP_Combi"}) {
    TObjectEdit& e = plan.Edit(m);
    e.Height = height;
    e.Centered = true;
  }
}

// The columns of the article list by the price options. The single price ends where the
// next printed column begins (the discount, else the total price); a column that is not
// printed is hidden, so that its title's fill covers no other title.
void PlanArticleColumns(const TDSPrintOptions& o, TDataSheetPlan& plan) {
  constexpr double kDiscountLeft = 14.6, kTotalLeft = 16.2;
  double quantity = 14.6, width = 11.7;
  std::optional<double> single;
  if (o.Price && o.Discount)
    quantity = 10.8, single = 12.4, width = 8.1;
  else if (o.Price)
    quantity = 12.8, single = 14.4, width = 10.1;
  for (const char* m : {"Memo84", "Memo5"}) plan.Edit(m).Left = quantity;
  if (single)
    for (const char* m : {"Memo85", "Memo34"}) {
      TObjectEdit& e = plan.Edit(m);
      e.Left = *single;
      e.Width = (o.Discount ? kDiscountLeft : kTotalLeft) - *single;
    }
  for (const char* m : {"Memo83", "MemoArtName"}) plan.Edit(m).Width = width;
  for (const char* m : {"Memo85", "Memo34"}) Show(plan, m, o.Price);
  for (const char* m : {"Memo86", "Memo36"}) Show(plan, m, o.Price && o.Discount);
}

}  // namespace

void PlanFanGridCheck(const TFGData& g, const std::string& suffix, const std::string& warning,
                      TDataSheetPlan& plan) {
  auto n = [&suffix](const char* name) { return std::string(name) + suffix; };
  const bool rails = g.RailSystem == rasBoth;
  const char* const width[] = {"MemoTWidth", "MemoCWidth", "FG_minWidth", "FG_maxWidth"};
  const char* const height[] = {"MemoTHeight", "MemoCHeight", "FG_minHeight", "FG_maxHeight"};
  auto baseColors = [&] {
    Color(plan, n("MemoTWidth"), kFontWhite);
    Color(plan, n("MemoTHeight"), kFontWhite);
    for (const char* m :
         {"MemoCWidth", "FG_minWidth", "FG_maxWidth", "FG_minHeight", "FG_maxHeight"})
      Color(plan, n(m), kFontBlack);
    Color(plan, n("MemoCHeight"), rails ? kFontBlack : kFontRed);
  };
  baseColors();
  // The length row has a value only with the limits and a length to give (the opening's,
  // or the grid's own while no free length is set): without one its label goes too.
  Show(plan, n("FGLabelLength"),
       g.minWidth > 0 && (g.FreeLength > 0 || (g.FreeLength == 0 && g.minLength > 0)));
  const char* const limits[] = {"MemoTLength",  "MemoCLength", "FG_Title_min", "FG_Title_max",
                                "FG_minWidth",  "FG_maxWidth", "FG_minHeight", "FG_maxHeight",
                                "FG_minLength", "FG_maxLength"};
  if (g.minWidth <= 0) {
    for (const char* m : limits) Show(plan, n(m), false);
    Show(plan, warning, !rails);
    return;
  }
  for (const char* m : limits) Show(plan, n(m), true);
  if (g.FreeWidth <= g.maxWidth && g.FreeHeight <= g.maxHeight && rails) {
    Show(plan, warning, false);
    return;
  }
  Show(plan, warning, true);
  if (g.FreeWidth > g.maxWidth)
    for (const char* m : width) Color(plan, n(m), kFontRed);
  if (g.FreeHeight > g.maxHeight)
    for (const char* m : height) Color(plan, n(m), kFontRed);
}

namespace {

// The compact page's picture band (its design in the template): the drawing under its
// heading on the left, the switch cabinet and the fan's remark (Memo208) on the right.
constexpr double kPictureBandCm = 7.3, kRemarkLeftCm = 9.7, kRemarkTopCm = 5.5,
                 kRemarkHeightCm = 1.7;

// The compact page's picture band. The drawing prints there unless it has a page of its
// own (the band then takes no room at all), and only with a drawing to print: a heading
// without its drawing is left out. Without the drawing and the cabinet the remark moves
// to the band's top left and the band takes its height alone; with nothing to hold the
// band is left out, so that it never opens a page for nothing.
void PlanPictureBand(const TDataSheetSource& s, const TDSPrintOptions& o, TDataSheetPlan& plan) {
  const bool drawing = s.HasDrawing && s.GridType == plvNone && !o.Drawing;
  // (the headings and the remark belong to the technical data)
  Show(plan, "Memo206", drawing && s.ShowTecData, true);
  Show(plan, "Pic_Drawing", drawing, true);
  const TSheetValue remark = DataSheetValue(s, "FanComment");
  const bool hasRemark = s.ShowTecData && std::holds_alternative<std::string>(remark) &&
                         !std::get<std::string>(remark).empty();
  Show(plan, "Footer1", !o.Drawing && (drawing || s.SwitchCabinet || hasRemark), true);
  const bool alone = !drawing && !s.SwitchCabinet;
  TObjectEdit& text = plan.Edit("Memo208", true);
  text.Left = alone ? 0 : kRemarkLeftCm;
  text.Top = alone ? 0 : kRemarkTopCm;
  plan.Edit("Footer1", true).Height = alone ? kRemarkHeightCm : kPictureBandCm;
}

}  // namespace

TDataSheetPlan PlanDataSheet(const TDataSheetSource& s, const TDSPrintOptions& o,
                             bool printFromProject, const std::vector<std::string>& ndMemos) {
  TDataSheetPlan plan;
  Show(plan, "PageCompact", false);
  Show(plan, "PageDetailed", false);
  Show(plan, "PageCombiData", o.CombiData);
  Show(plan, "PageDrawing", o.Drawing);
  Show(plan, "PageFanDrawing", o.DrawingFanUnit);
  for (const char* hidden :
       {"PageArticleList", "PageWiring", "PageCharts", "PageOctaves", "ChildLFIntersection",
        "HeaderIntersection", "QmIntersection", "PageCompactTLS", "Memo_WD_TLS", "Memo_Drawing_TLS",
        "Pic_WD_TLS", "Pic_Drawing_TLS", "PageBDMontage"})
    Show(plan, hidden, false);
  Show(plan, "CompactProjectData", printFromProject);
  Show(plan, "PriceProjectData", printFromProject);
  // the target point's rows of the compact sheet take room only while they print
  Show(plan, "UserBPCompact", s.Arretiert && !s.OPReached, true);
  if (!s.Variant) return plan;
  if (!s.ShowTecData)
    for (const char* m : {"ChildTechData_Compact", "ChildMotorData", "Child4", "MasterData1",
                          "ChildTechnicalData", "ChildMotorData_Detail", "Child3", "MasterData4",
                          "Memo193", "Memo206", "Memo207", "Memo208", "Title_ERP"})
      Show(plan, m, false, true);
  // Each picture prints once: the compact pages carry the drawing unless it gets its
  // own page; the wiring diagram prints only when chosen, on its own page (the air
  // curtain's compact page keeps it hidden as well).
  for (const char* m : {"Memo207", "Pic_WD"}) Show(plan, m, false, true);
  PlanPictureBand(s, o, plan);
  // A drawing's page only with a drawing on it (a fan grid's drawing page shows the grid).
  if (!s.HasDrawing) {
    if (s.GridType == plvNone) Show(plan, "PageDrawing", false);
    Show(plan, "PageFanDrawing", false);
  }
  if (!s.Variant->TLSType.empty()) {
    Show(plan, "PageCompactTLS", true);
    if (!o.Drawing && s.HasDrawing)
      for (const char* m : {"Memo_Drawing_TLS", "Pic_Drawing_TLS"}) Show(plan, m, true);
  } else {
    Show(plan, "PageCharts", o.AddCharts > 0);
    Show(plan, "PageOctaves", o.OctaveBands && s.Arretiert);
    if (o.DataSheetCompact) {
      Show(plan, "PageCompact", true);
      PlanFanGridCheck(s.FGDaten, "", "MemoWarnAddress", plan);
    }
    if (o.DataSheet) {
      Show(plan, "PageDetailed", true);
      Show(plan, "ChildLFIntersection", true);
      if (s.Arretiert) {
        Show(plan, "HeaderIntersection", true);
        Show(plan, "QmIntersection", true);
      }
    }
    // the titles of the intersection and the sound table only above their rows
    if (s.ShowTecData) {
      Show(plan, "Child3", s.Arretiert && !s.MyInterSections.empty(), true);
      Show(plan, "Child4", !s.Octaves.empty(), true);
    }
    // the efficiency tables' titles; the print event hides each above a table without rows
    Show(plan, "Title_ERP", s.ShowTecData, true);
    for (const char* m : {"Title_ERP_Detail", "Title_ERP_Combi"}) Show(plan, m, true, true);
    if (o.Drawing) PlanFanGridCheck(s.FGDaten, "Drawing", "MemoWarnLabelDrawing", plan);
  }
  // The drawing page's cabinet band only with a cabinet: empty, it would still take its
  // room and open a page of its own below a full drawing.
  Show(plan, "ChildCabDrawing", s.SwitchCabinet, true);
  Show(plan, "PageArticleList", o.ArticleList);
  Show(plan, "PageWiring", o.Wiring);
  Show(plan, "PageBDMontage", s.HasRTInfo);
  plan.HasSecondND = HasSecondNominalData(s.Variant->fNenndaten);
  plan.SecSetHasSecondND = s.HasSecDS && HasSecondNominalData(s.SecND);
  PlanNominalData(s, ndMemos, plan);
  if (s.HasSecDS && o.CombiData) PlanCombiPage(s, plan);
  if (o.ArticleList) PlanArticleColumns(o, plan);
  return plan;
}

std::vector<TIntersection> IntersectionRows(bool showOPsInField, bool motorLimit, double speedLimit,
                                            const std::vector<TIntersectionInput>& rows) {
  std::vector<TIntersection> result;
  bool beyond = motorLimit;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TOperatingPoint& p = *rows[i].Point;
    TIntersection r{rows[i].Name, p.Vol, p.dp,       p.P,       p.PShaft, p.Lw,
                    p.I,          p.N,   p.eta_stat, p.eta_tot, false};
    if (showOPsInField) {
      r.overMaxCurve = i > 0 && p.N > speedLimit;
    } else {
      if (rows[i].CurveType == 10) beyond = false;
      r.overMaxCurve = beyond;
    }
    result.push_back(std::move(r));
  }
  return result;
}

TKvCurves& CurrentCurveSet(const TZephra& z) {
  switch (z.CurveType()) {
    case ctFixedVoltage:
      return z.FixedLF();
    case ctInfo:
      return z.InfoLF();
    default:
      return z.LineField();
  }
}

std::vector<TIntersection> GetMyIntersections(TZephra& z, const TFanListItem* fan,
                                              bool showOPsInField) {
  const bool motorLimit =
      fan && fan->MotorID > 0 && fan->Motortype == "IEC" && !IsMaxSpeedMotorID(fan->MotorID);
  std::vector<TIntersectionInput> rows;
  std::vector<std::unique_ptr<TOperatingPoint>> rounded;
  double speedLimit = 100000;
  if (showOPsInField) {
    if (motorLimit && z.SelVar()) speedLimit = z.MotorMaxSpeed(z.SelVar());
    TOperatingPoint& main = z.rMainOP();
    rows.push_back({&main, main.Caption(), 0});
    for (const auto& op : z.OPList()) {
      rounded.push_back(std::make_unique<TOperatingPoint>(true));
      z.RoundOP(*op, *rounded.back());
      rows.push_back({rounded.back().get(), op->Caption(), 0});
    }
  } else {
    TKvCurves& curves = CurrentCurveSet(z);
    for (int i = curves.Count() - 1; i >= 0; --i) {
      TKvCurve* c = curves.FGetCurve(i);
      if (!c || !c->Visible) continue;
      rounded.push_back(std::make_unique<TOperatingPoint>(true));
      z.RoundOP(c->IntersectionData, *rounded.back());
      rows.push_back({rounded.back().get(), c->CurveLegend, c->CurveType});
    }
  }
  return IntersectionRows(showOPsInField, motorLimit, speedLimit, rows);
}

}  // namespace zephra::viewer
