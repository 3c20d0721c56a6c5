/*
 * Prices a service job and decides which inputs, totals and links its dialog offers. LoadAIBN
 * comes first: it copies the matching cost record, derives the panels and window size from the
 * fields that are set, and resets the price. Update then turns the typed one-way figures into a
 * return trip and hands them to CalcCosts, which charges distance, driving time, whole working
 * days and one zone surcharge. Until a record is loaded, Update returns at once and the price text
 * stays empty.
 */
#include "calc/model/calc_com.h"

#include "base/i18n/translations.h"
#include "base/prompts.h"
#include "base/text/numbers.h"

namespace zephra {

long long WorkingMinutes(const TAIBNData& Data, long long Minutes, long long Units1,
                         long long Units2, int Ins1, int Ins2) {
  // Every factor is bounded (typed values by TCalcCom's ranges, record times by the
  // catalogue's integers), so the sum stays far inside 64 bits.
  return Minutes + Units1 * Data.Time_IBN1 + Units2 * Data.Time_IBN2 +
         static_cast<long long>(Ins1) * Data.Time_INS1 +
         static_cast<long long>(Ins2) * Data.Time_INS2;
}

// Rounds up by adding one minute less than a day before the division: 480 minutes give 1 day, 481
// give 2. Zero or negative work gives no day.
long long WorkingDays(long long WorkMinutes) {
  constexpr long long kDay = 8 * 60;
  if (WorkMinutes <= 0) return 0;
  return (WorkMinutes + kDay - 1) / kDay;
}

double CalcCosts(const TAIBNData& Data, long long Km, long long Minutes, long long Units1,
                 long long Units2, int Ins1, int Ins2) {
  // Driving time is charged per quarter hour without rounding, so 20 minutes cost 1.33 times
  // minCosts. The same minutes also count as working time below and can tip the job into another
  // day.
  const double travel =
      static_cast<double>(Km) * Data.kmCosts + static_cast<double>(Minutes) / 15.0 * Data.minCosts;
  const double days =
      static_cast<double>(WorkingDays(WorkingMinutes(Data, Minutes, Units1, Units2, Ins1, Ins2)));
  // The higher or lower rate holds for the whole job, not day by day: 481 minutes cost 2 x
  // CostsOver8, with no day at CostsUnder8.
  double price = travel + days * (days <= 1 ? Data.CostsUnder8 : Data.CostsOver8);
  // Tested from the farthest zone down, so one surcharge applies at most. The limits are compared
  // with the return distance, and a distance equal to a limit stays in the zone below.
  if (Km > Data.kmZone3)
    price += Data.Zone3;
  else if (Km > Data.kmZone2)
    price += Data.Zone2;
  else if (Km > Data.kmZone1)
    price += Data.Zone1;
  return price;
}

std::string DrivingTimeText(long long Hours, long long Minutes) {
  // Doubled before the carry: 1 h 40 min one way becomes 2 h 80 min, then 3 h 20 min.
  long long h = 2 * Hours;
  long long m = 2 * Minutes;
  if (m >= 60) {
    h += m / 60;
    m %= 60;
  }
  if (h <= 0 && m <= 0) return {};
  std::string text = TranslateText("Gesamte Fahrtzeit") + ":";
  if (h > 0) text += " " + std::to_string(h) + " h";
  if (m > 0) text += " " + std::to_string(m) + " min";
  return text;
}

void TCalcCom::LoadAIBN(const std::vector<TAIBNData>& List, const std::string& ID,
                        const std::string& Serie) {
  data_.Clear();
  loaded_ = false;
  for (const TAIBNData& record : List) {
    if (record.ID == ID) {
      data_ = record;
      loaded_ = true;
      break;
    }
  }
  layout_ = TCalcComLayout();
  link1_.clear();
  link2_.clear();
  if (!data_.Link1.empty()) {
    link1_ = data_.Link1;
    layout_.LinkCaption1 = data_.Name_Link1;
    if (!data_.Link2.empty()) {
      link2_ = data_.Link2;
      layout_.LinkCaption2 = data_.Name_Link2;
    }
  } else if (!data_.Link2.empty()) {
    // A lone second link moves into the first slot, so slot 2 is filled only when slot 1 is.
    // OpenLink(1) then opens the record's Link2.
    link1_ = data_.Link2;
    layout_.LinkCaption1 = data_.Name_Link2;
  }
  layout_.Link1 = !link1_.empty();
  layout_.Link2 = !link2_.empty();
  if (layout_.Link1) layout_.Width = 760;
  // A series name shorter than seven characters, even an empty one, simply compares unequal here.
  const bool velstra = Serie.compare(0, 7, "VELSTRA") == 0;
  layout_.Route = data_.kmCosts > 0;
  layout_.DrivingTime = data_.minCosts > 0;
  layout_.Title = data_.Time_IBN1 > 0 || (velstra && data_.Time_IBN2 > 0);
  layout_.Unit1 = data_.Time_IBN1 > 0;
  layout_.Unit2 = data_.Time_IBN2 > 0 && velstra;
  layout_.Ins1 = data_.Time_INS1 > 0;
  layout_.Ins2 = data_.Time_INS2 > 0;
  if (layout_.Route) layout_.Height += kRouteHeight;
  if (layout_.DrivingTime) layout_.Height += kDrivingTimeHeight;
  if (layout_.Title) layout_.Height += kTitleHeight;
  // The instruction box only makes its unit panel taller (100 instead of 70); without that panel
  // it adds no height.
  if (layout_.Unit1) layout_.Height += layout_.Ins1 ? kUnitWithInstructionHeight : kUnitHeight;
  if (layout_.Unit2) layout_.Height += layout_.Ins2 ? kUnitWithInstructionHeight : kUnitHeight;
  price_ = 0;
  routeTotal_.clear();
  timeTotal_.clear();
}

namespace {

// A typed whole number within 0..Max: empty text (or one that is no number) counts
// as 0, as before; false for a number outside the range.
bool TypedNumber(const std::string& Text, long long Max, long long& Value) {
  // The range is tested on the floating-point value first, so an oversized figure is refused
  // before the integer conversion. The negated condition also refuses NaN.
  const double parsed = ParseFloatDef(Text, 0);
  if (!(parsed >= 0 && parsed <= static_cast<double>(Max))) return false;
  Value = ParseIntDef(Text, 0);
  return Value >= 0 && Value <= Max;
}

}  // namespace

void TCalcCom::Update(const TCalcComInput& Input) {
  if (!loaded_) return;
  long long route = 0, hours = 0, minutes = 0, units1 = 0, units2 = 0;
  const bool inRange = TypedNumber(Input.Route, kMaxRouteKm, route) &&
                       TypedNumber(Input.Hours, kMaxDrivingHours, hours) &&
                       TypedNumber(Input.Minutes, kMaxDrivingMinutes, minutes) &&
                       TypedNumber(Input.Units1, kMaxUnits, units1) &&
                       TypedNumber(Input.Units2, kMaxUnits, units2);
  if (!inRange) {
    // No price for a job no one can do: the dialog says which values it takes.
    price_ = 0;
    routeTotal_.clear();
    timeTotal_.clear();
    inputError_ = TranslateText("Eingabe außerhalb des zulässigen Bereichs") + " (" +
                  TranslateText("Strecke") + " ≤ " + std::to_string(kMaxRouteKm) + " km, " +
                  TranslateText("Fahrtzeit") + " ≤ " + std::to_string(kMaxDrivingHours) + " h, " +
                  TranslateText("Anzahl") + " ≤ " + std::to_string(kMaxUnits) + ")";
    return;
  }
  inputError_.clear();
  const long long km = 2 * route;
  // An empty route shows no total, while a typed 0 shows "0 km".
  routeTotal_ = Input.Route.empty()
                    ? std::string()
                    : TranslateText("Gesamte Strecke") + ": " + std::to_string(km) + " km";
  timeTotal_ = DrivingTimeText(hours, minutes);
  // Return trip in minutes: 1 h 30 min one way gives 180.
  const long long total = 2 * (60 * hours + minutes);
  price_ = CalcCosts(data_, km, total, units1, units2, Input.Ins1 ? 1 : 0, Input.Ins2 ? 1 : 0);
}

std::string TCalcCom::PriceText() const { return loaded_ ? DisplayPrice(price_) : ""; }

void TCalcCom::OpenLink(int Which) {
  const std::string& link = Which == 1 ? link1_ : link2_;
  if (!link.empty()) prompts_.OpenDocument(link);  // a failure is ignored
}

}  // namespace zephra
