#pragma once

// Commissioning costs: travel, working days for up to two unit types, instruction and
// a distance-zone surcharge, from the cost record of a service (TFormCalcCom shows it).

#include <string>
#include <vector>

#include "base/aibn_data.h"

namespace zephra {

class IPrompts;

// The price of a job (0 without a record): Km and Minutes for the return trip, Ins1
// and Ins2 0 or 1. W = Minutes + units x commissioning minutes + instruction minutes
// (once per type); days = W / 480 rounded up; CostsUnder8 per day for one day,
// CostsOver8 per day for more; plus the surcharge of the highest zone Km exceeds.
double CalcCosts(const TAIBNData& Data, long long Km, long long Minutes, long long Units1,
                 long long Units2, int Ins1, int Ins2);
// The working minutes and days of a job, as CalcCosts counts them.
long long WorkingMinutes(const TAIBNData& Data, long long Minutes, long long Units1,
                         long long Units2, int Ins1, int Ins2);
long long WorkingDays(long long WorkMinutes);

// Which panels the dialog shows and its client size.
struct TCalcComLayout {
  int Width = 600;
  int Height = 190;
  bool Route = false, DrivingTime = false, Title = false;
  bool Unit1 = false, Unit2 = false;
  bool Ins1 = false, Ins2 = false;  // instruction box inside the unit panel
  bool Link1 = false, Link2 = false;
  std::string LinkCaption1, LinkCaption2;
};

// The dialog's inputs as typed (hint texts count as empty).
struct TCalcComInput {
  std::string Route, Hours, Minutes, Units1, Units2;
  bool Ins1 = false, Ins2 = false;
};

class TCalcCom {
 public:
  // The typed values a price is computed for: a one-way route of up to 50,000 km (more
  // than around the earth), a one-way driving time of up to 1,000 h (or as many
  // minutes as 1,000 h), up to 10,000 units of each type.
  static constexpr long long kMaxRouteKm = 50000;
  static constexpr long long kMaxDrivingHours = 1000;
  static constexpr long long kMaxDrivingMinutes = 60 * kMaxDrivingHours;
  static constexpr long long kMaxUnits = 10000;

  static constexpr int kRouteHeight = 40;
  static constexpr int kDrivingTimeHeight = 40;
  static constexpr int kTitleHeight = 30;
  static constexpr int kUnitHeight = 70;
  static constexpr int kUnitWithInstructionHeight = 100;

  explicit TCalcCom(IPrompts& Prompts) : prompts_(Prompts) {}

  // Takes the first record of List with this ID (none: nothing is shown or priced) and
  // arranges the panels; a series starting with "VELSTRA" may offer the second type.
  void LoadAIBN(const std::vector<TAIBNData>& List, const std::string& ID,
                const std::string& Serie);
  bool Loaded() const { return loaded_; }
  const TAIBNData& AIBNData() const { return data_; }
  const TCalcComLayout& Layout() const { return layout_; }
  const std::string& GoogleLink1() const { return link1_; }
  const std::string& GoogleLink2() const { return link2_; }

  // Recomputes from the inputs (nothing without a record).
  void Update(const TCalcComInput& Input);
  double Price() const { return price_; }
  std::string PriceText() const;
  bool OkEnabled() const { return price_ > 0; }
  // Why there is no price: a typed value is negative or above its range (the ranges
  // named); empty when the inputs are taken.
  const std::string& InputError() const { return inputError_; }
  // "Gesamte Strecke: 300 km"; empty without a route.
  const std::string& RouteTotal() const { return routeTotal_; }
  // "Gesamte Fahrtzeit: 3 h"; every whole hour of the minutes is carried.
  const std::string& TimeTotal() const { return timeTotal_; }

  // Opens link 1 or 2 through the prompts; a failure is ignored.
  void OpenLink(int Which);

 private:
  IPrompts& prompts_;
  TAIBNData data_;
  bool loaded_ = false;
  TCalcComLayout layout_;
  std::string link1_, link2_;
  double price_ = 0;
  std::string routeTotal_, timeTotal_, inputError_;
};

// The total driving time text of a one-way time (both 0 or less: empty).
std::string DrivingTimeText(long long Hours, long long Minutes);

}  // namespace zephra
