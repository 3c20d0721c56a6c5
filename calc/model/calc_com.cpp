#include "calc/model/calc_com.h"

#include "base/i18n/translations.h"
#include "base/prompts.h"
#include "base/text/numbers.h"

namespace zephra {

int WorkingMinutes(const TAIBNData& Data, int Minutes, int Units1, int Units2, int Ins1, int Ins2) {
  return Minutes + Units1 * Data.Time_IBN1 + Units2 * Data.Time_IBN2 + Ins1 * Data.Time_INS1 +
         Ins2 * Data.Time_INS2;
}

int WorkingDays(int WorkMinutes) {
  constexpr int kDay = 8 * 60;
  if (WorkMinutes <= 0) return 0;
  return (WorkMinutes + kDay - 1) / kDay;
}

double CalcCosts(const TAIBNData& Data, int Km, int Minutes, int Units1, int Units2, int Ins1,
                 int Ins2) {
  const double travel = Km * Data.kmCosts + Minutes / 15.0 * Data.minCosts;
  const int days = WorkingDays(WorkingMinutes(Data, Minutes, Units1, Units2, Ins1, Ins2));
  double price = travel + days * (days <= 1 ? Data.CostsUnder8 : Data.CostsOver8);
  if (Km > Data.kmZone3)
    price += Data.Zone3;
  else if (Km > Data.kmZone2)
    price += Data.Zone2;
  else if (Km > Data.kmZone1)
    price += Data.Zone1;
  return price;
}

std::string DrivingTimeText(int Hours, int Minutes) {
  int h = 2 * Hours;
  int m = 2 * Minutes;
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
    link1_ = data_.Link2;
    layout_.LinkCaption1 = data_.Name_Link2;
  }
  layout_.Link1 = !link1_.empty();
  layout_.Link2 = !link2_.empty();
  if (layout_.Link1) layout_.Width = 760;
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
  if (layout_.Unit1) layout_.Height += layout_.Ins1 ? kUnitWithInstructionHeight : kUnitHeight;
  if (layout_.Unit2) layout_.Height += layout_.Ins2 ? kUnitWithInstructionHeight : kUnitHeight;
  price_ = 0;
  routeTotal_.clear();
  timeTotal_.clear();
}

void TCalcCom::Update(const TCalcComInput& Input) {
  if (!loaded_) return;
  const int route = ParseIntDef(Input.Route, 0);
  const int km = 2 * route;
  routeTotal_ = Input.Route.empty()
                    ? std::string()
                    : TranslateText("Gesamte Strecke") + ": " + std::to_string(km) + " km";
  const int hours = ParseIntDef(Input.Hours, 0);
  const int minutes = ParseIntDef(Input.Minutes, 0);
  timeTotal_ = DrivingTimeText(hours, minutes);
  const int total = 2 * (60 * hours + minutes);
  price_ = CalcCosts(data_, km, total, ParseIntDef(Input.Units1, 0), ParseIntDef(Input.Units2, 0),
                     Input.Ins1 ? 1 : 0, Input.Ins2 ? 1 : 0);
}

std::string TCalcCom::PriceText() const { return loaded_ ? FormatPrice(price_, false) : ""; }

void TCalcCom::OpenLink(int Which) {
  const std::string& link = Which == 1 ? link1_ : link2_;
  if (!link.empty()) prompts_.OpenDocument(link);  // a failure is ignored
}

}  // namespace zephra
