#pragma once

// Small builders of life-cycle-cost models for the model, payback and file tests.

#include "calc/model/lcc.h"

namespace zephra::lcc_fixture {

// A fan entered by hand with its input power given directly.
struct TFanSpec {
  double Power = 0;  // kW
  double Hours = 0;
  int Days = 0;
  double Maintenance = 0;
  double Install = 0;
  double Investment = 0;
};

// Appends a fan to the group and recalculates the group.
TLCC_Fan& AddFan(TLCC_Group& group, const TFanSpec& spec);

// Electricity rate, CO2 rate and lifetime of the model (handed to its groups).
void SetRates(TLCC& model, double electricityRate, double co2Rate, int lifeTime);

// Three groups numbered 2, 3, 4 (group 1 was deleted) with every power variant, both
// connections and both motor units, client data with umlauts and markup characters, a
// comparison of group 2 against 3 and 4 and one naming a deleted group. The model of
// the file tests and of the sample ".zplf".
void BuildSampleModel(TLCC& model);

}  // namespace zephra::lcc_fixture
