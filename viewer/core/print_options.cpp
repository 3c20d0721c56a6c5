/*
 * Turns the stored print options into a set of check boxes and back, and builds the default file
 * name and the version texts. Load combines the record with what the fan offers, Click changes the
 * boxes under the dialog's rules, and Save writes them back. Rows and ClientHeight both take
 * visibility from RowVisible and use the same pixel steps, so positions and window height agree.
 * Load has to run before the layout is asked for, because visibility depends on the capabilities
 * it stores. The free functions at the end hold no state and work from their arguments.
 */
#include "viewer/core/print_options.h"

#include <cstdlib>

#include "base/i18n/translations.h"
#include "base/io/file_routines.h"
#include "base/text/numbers.h"
#include "base/text/text_routines.h"

namespace zephra::viewer {

namespace {

struct TRowInfo {
  const char* Name;
  const char* Caption;
};

// Object names and captions in layout order (TPrintRow).
constexpr TRowInfo kRows[] = {
    {"CB_DataSheetCompact", "Compact"},
    {"CB_DataSheet", "Detailed"},
    {"CB_CombiData", "50/60 Hz - Data"},
    {"CB_BeltDrive", "Belt drive design"},
    {"Shape2", ""},
    {"CB_ArticleList", "Articlelist"},
    {"CB_PrintPrice", "Print Price"},
    {"CB_PrintDiscount", "Print Discount"},
    {"CB_Drawing", "Drawing"},
    {"CB_DrawingFanUnit", "Drawing (Fan Unit)"},
    {"CB_Wiring", "Wiring Diagram"},
    {"CB_AddCharts", "Characteristic Curves"},
    {"CB_ChartStatEta", "stat. Efficiency"},
    {"CB_ChartPower", "Power"},
    {"CB_ChartNoise", "Noise"},
    {"CB_ChartSpeed", "Speed"},
    {"CB_ChartCurrent", "Current / ShaftPower"},
    {"CB_OctaveBands", "Acoustic Diagrams"},
    {"CB_Tender_Spec", "Tender Text"},
    {"CB_Description", "Description"},
};
// Rows are looked up by the enum's integer value. This check catches a missing or extra entry but
// not two swapped ones, so a new row must go at the same position in both lists.
static_assert(std::size(kRows) == static_cast<std::size_t>(TPrintRow::Count));

// The five chart rows, lowest mask bit first.
constexpr TPrintRow kChartRows[] = {TPrintRow::ChartStatEta, TPrintRow::ChartPower,
                                    TPrintRow::ChartNoise, TPrintRow::ChartSpeed,
                                    TPrintRow::ChartCurrent};

constexpr int kFirstTop = 47;
constexpr int kRowStep = 24;
constexpr int kSeparatorStep = 15;
constexpr int kBaseHeight = 155;

std::string PointDecimal(double value) { return ReplaceText(FloatToStr(value), ",", "."); }

}  // namespace

// Keeps a reference to the record, which must therefore outlive this object. The language index
// set here is the fallback when Load finds no match.
TPrintOptions::TPrintOptions(TDSPrintOptions& options) : options_(options) {
  const TGlobals& g = Globals();
  languages_ = PrintLanguages(g.AppLangList, g.ProgramLanguage, languageIndex_);
}

// A box ends up checked only if the record wants it and the fan offers it, with exceptions: an air
// curtain forces the compact sheet, belt drive follows the capability alone, and the article list
// and price boxes follow the record alone.
void TPrintOptions::Load(const TPrintCapabilities& can) {
  can_ = can;
  const TDSPrintOptions& o = options_;
  auto set = [this](TPrintRow row, bool value) { checked_[Index(row)] = value; };
  set(TPrintRow::DataSheetCompact, (o.DataSheetCompact && can.CanPrintLF) || can.TLS_Print);
  set(TPrintRow::DataSheet, o.DataSheet && can.CanPrintLF && !can.TLS_Print);
  set(TPrintRow::CombiData, o.CombiData && can.CanPrintLF && !can.TLS_Print);
  // A stored wish for combined data falls back to the compact sheet when this fan has none, so a
  // sheet kind stays selected.
  if (Checked(TPrintRow::CombiData) && !can.HaveCombiData) {
    set(TPrintRow::CombiData, false);
    set(TPrintRow::DataSheetCompact, true);
  }
  set(TPrintRow::Drawing, o.Drawing && can.HaveDrawing);
  set(TPrintRow::DrawingFanUnit, o.DrawingFanUnit && can.HaveFanUnit);
  set(TPrintRow::ArticleList, o.ArticleList);
  set(TPrintRow::PrintPrice, o.Price);
  set(TPrintRow::PrintDiscount, o.Discount);
  set(TPrintRow::Wiring, o.Wiring && can.HaveWiring);
  set(TPrintRow::Tender_Spec, o.Tender && can.HaveTender);
  set(TPrintRow::Description, o.Description && can.HaveDesc);
  set(TPrintRow::OctaveBands, o.OctaveBands && can.CanPrintTD);
  set(TPrintRow::BeltDrive, can.HaveBeltDrive);
  set(TPrintRow::AddCharts, o.AddCharts > 0 && can.CanPrintLF);
  // Fifth character static efficiency ... first character current.
  const std::string mask = IntToBinStr(o.AddCharts, 5);
  // The string has its highest bit first, hence the reversed index. A mask of 5 gives "00101",
  // which checks static efficiency (bit 0) and noise (bit 2). The length test keeps the index
  // within the string.
  for (int bit = 0; bit < 5; ++bit) set(kChartRows[bit], mask.size() == 5 && mask[4 - bit] == '1');
  // If the stored language is not in the list, the index chosen earlier stays.
  for (int i = 0; i < static_cast<int>(languages_.size()); ++i)
    if (languages_[i].LangID == o.PrintLanguage) {
      languageIndex_ = i;
      break;
    }
}

void TPrintOptions::Click(TPrintRow row) {
  bool& box = checked_[Index(row)];
  box = !box;
  // The rules act on the state after the toggle. Checking one sheet kind clears the other two,
  // while unchecking it leaves none selected.
  switch (row) {
    case TPrintRow::DataSheetCompact:
    case TPrintRow::DataSheet:
    case TPrintRow::CombiData:
      if (box)
        for (TPrintRow kind :
             {TPrintRow::DataSheetCompact, TPrintRow::DataSheet, TPrintRow::CombiData})
          if (kind != row) checked_[Index(kind)] = false;
      break;
    // A discount needs the price, and the price needs the article list, so checking pulls in what
    // it depends on. Unchecking changes no other box.
    case TPrintRow::PrintDiscount:
      if (box)
        checked_[Index(TPrintRow::PrintPrice)] = checked_[Index(TPrintRow::ArticleList)] = true;
      break;
    case TPrintRow::PrintPrice:
      if (box) checked_[Index(TPrintRow::ArticleList)] = true;
      break;
    case TPrintRow::ChartStatEta:
    case TPrintRow::ChartPower:
    case TPrintRow::ChartNoise:
    case TPrintRow::ChartSpeed:
    case TPrintRow::ChartCurrent: {
      // The parent box follows its charts: checked while at least one is. Clicking the parent
      // itself lands in the default branch and leaves the chart boxes alone, so the selection
      // survives switching it off.
      bool any = false;
      for (TPrintRow chart : kChartRows) any = any || Checked(chart);
      checked_[Index(TPrintRow::AddCharts)] = any;
      break;
    }
    default:
      break;
  }
}

bool TPrintOptions::RowVisible(TPrintRow row) const {
  const TPrintCapabilities& c = can_;
  switch (row) {
    case TPrintRow::DataSheetCompact:
      return c.CanPrintLF || c.TLS_Print;
    case TPrintRow::DataSheet:
      return c.CanPrintLF && !c.TLS_Print;
    case TPrintRow::CombiData:
      return c.HaveCombiData && c.CanPrintLF && !c.TLS_Print;
    case TPrintRow::BeltDrive:
      return c.HaveBeltDrive;
    // The detailed sheet needs no test here, since whenever it shows, the compact row shows too.
    case TPrintRow::Separator:
      return RowVisible(TPrintRow::DataSheetCompact) || RowVisible(TPrintRow::CombiData);
    case TPrintRow::ArticleList:
    case TPrintRow::PrintPrice:
    case TPrintRow::PrintDiscount:
      return true;
    case TPrintRow::Drawing:
      return c.HaveDrawing;
    case TPrintRow::DrawingFanUnit:
      return c.HaveFanUnit;
    case TPrintRow::Wiring:
      return c.HaveWiring;
    case TPrintRow::AddCharts:
      return c.CanPrintLF && !c.TLS_Print;
    case TPrintRow::OctaveBands:
      return c.CanPrintTD && c.HaveOctaves;
    case TPrintRow::Tender_Spec:
      return c.HaveTender;
    case TPrintRow::Description:
      return c.HaveDesc;
    default:
      return false;  // the chart rows: the choice comes from the view
  }
}

std::vector<TRowState> TPrintOptions::Rows() const {
  std::vector<TRowState> rows;
  int top = kFirstTop;
  for (int i = 0; i < static_cast<int>(TPrintRow::Count); ++i) {
    const auto row = static_cast<TPrintRow>(i);
    TRowState state{row, kRows[i].Name, kRows[i].Caption, checked_[i], RowVisible(row), 0};
    if (row == TPrintRow::Drawing) state.Caption = DrawingCaption();
    // The line sits 2 px below the running position and takes 15 px instead of 24. With the
    // default capabilities the sheet rows are at 47 and 71, the separator at 97 and the article
    // list at 110. A hidden row still gets a top but does not advance the position.
    if (row == TPrintRow::Separator) {
      state.Top = top + 2;
      if (state.Visible) top += kSeparatorStep;
    } else {
      state.Top = top;
      if (state.Visible) top += kRowStep;
    }
    rows.push_back(std::move(state));
  }
  return rows;
}

// With the default capabilities 11 box rows and the separator show: 155 + 11 * 24 + 15 = 434. The
// step choice must match Rows.
int TPrintOptions::ClientHeight() const {
  int height = kBaseHeight;
  for (int i = 0; i < static_cast<int>(TPrintRow::Count); ++i) {
    const auto row = static_cast<TPrintRow>(i);
    if (!RowVisible(row)) continue;
    height += row == TPrintRow::Separator ? kSeparatorStep : kRowStep;
  }
  return height;
}

std::string TPrintOptions::DrawingCaption() const {
  return RowVisible(TPrintRow::DrawingFanUnit) ? "Zeichnung (Retrofit Solutions)"
                                               : kRows[Index(TPrintRow::Drawing)].Caption;
}

void TPrintOptions::Save() {
  TDSPrintOptions& o = options_;
  o.DataSheetCompact = Checked(TPrintRow::DataSheetCompact);
  o.DataSheet = Checked(TPrintRow::DataSheet);
  o.CombiData = Checked(TPrintRow::CombiData);
  o.Drawing = Checked(TPrintRow::Drawing);
  o.DrawingFanUnit = Checked(TPrintRow::DrawingFanUnit);
  o.ArticleList = Checked(TPrintRow::ArticleList);
  o.Price = Checked(TPrintRow::PrintPrice);
  o.Discount = Checked(TPrintRow::PrintDiscount);
  o.Wiring = Checked(TPrintRow::Wiring);
  o.Tender = Checked(TPrintRow::Tender_Spec);
  o.Description = Checked(TPrintRow::Description);
  o.OctaveBands = Checked(TPrintRow::OctaveBands);
  o.BeltDrive = Checked(TPrintRow::BeltDrive);
  // An index outside the list, such as -1 for no selection, leaves the stored language unchanged.
  if (languageIndex_ >= 0 && languageIndex_ < static_cast<int>(languages_.size()))
    o.PrintLanguage = languages_[languageIndex_].LangID;
  std::string mask;
  // Each chart is put in front of the previous ones, so the last one, current, becomes the first
  // character, the order Load reads.
  for (TPrintRow chart : kChartRows) mask.insert(mask.begin(), Checked(chart) ? '1' : '0');
  o.AddCharts = BinStrToInt(mask);
  // The sign carries the parent box: charts 5 with the box off are stored as -5, which keeps the
  // selection while Load sees no positive value. A mask of 0 has no sign to carry.
  if (!Checked(TPrintRow::AddCharts)) o.AddCharts = -o.AddCharts;
}

int ChartMaskFromView(int storedMask, bool statEta, bool power, bool noise, bool speed,
                      bool current) {
  const int mask =
      (statEta ? 1 : 0) | (power ? 2 : 0) | (noise ? 4 : 0) | (speed ? 8 : 0) | (current ? 16 : 0);
  // Only the sign of the stored mask is used. With -5 stored and power and noise shown, the result
  // is -(2 + 4) = -6.
  return storedMask < 0 ? -mask : mask;
}

std::string DataSheetFileName(const std::string& artNo, const std::string& designation,
                              bool fixedPoint, double airflow, double pressure, int unitSystem) {
  std::string name = artNo.empty() ? designation : artNo + "_" + designation;
  if (fixedPoint) {
    static const char* const kFlow[] = {"m3h", "cfm", "ls"};
    static const char* const kPressure[] = {"Pa", "inWG", "Pa"};
    // An unknown unit system falls back to the units of system 0, which also keeps the table index
    // in range.
    const int u = unitSystem >= 0 && unitSystem <= 2 ? unitSystem : 0;
    name += "_" + PointDecimal(airflow) + kFlow[u] + "_" + PointDecimal(pressure) + kPressure[u];
  }
  // Runs last so that the unit words and numbers are covered as well as the article number and
  // designation.
  MakeValidFileName(name, false);
  return name;
}

namespace {

std::string VersionHead(const TVersionParts& p) {
  return TranslateTextTo("Ver.", p.Language) + ": " + p.AppVersion + "/" + p.DBVersion;
}

// Empty unless prices print without discounts; both callers then leave out the code together with
// its separator.
std::string PriceCode(const TVersionParts& p) {
  return p.Price && !p.Discount ? NumberToLetterCode(p.DiscountRate) : std::string();
}

std::string Marks(const TVersionParts& p) {
  return std::string(p.Changed ? "*" : "") + (p.Calculated ? "\u00b0" : "");
}

}  // namespace

// The carriage return is there even without a code, so the marks always stand on the second line,
// as in "Ver.: 3/7", return, "*".
std::string AppendixVersionText(const TVersionParts& p) {
  std::string text = VersionHead(p) + "\r";
  if (const std::string code = PriceCode(p); !code.empty()) text += "/" + code;
  return text + Marks(p);
}

// Here the carriage return comes only with a code. Without one the marks follow the version
// directly, as in "Ver.: 3/7*".
std::string SheetVersionText(const TVersionParts& p) {
  std::string text = VersionHead(p);
  if (const std::string code = PriceCode(p); !code.empty()) text += "\r" + code;
  return text + Marks(p);
}

}  // namespace zephra::viewer
