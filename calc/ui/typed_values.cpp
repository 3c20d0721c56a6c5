/*
 * Remembers for each edit the value its field held before typing began and puts that back when the
 * model refuses the text. Finish must run when the typing ends, or the next typing would restore a
 * stale value.
 */
#include "calc/ui/typed_values.h"

#include <QLineEdit>
#include <utility>

#include "base/ui/qm_edit.h"

namespace zephra::ui {

bool TTypedValues::Take(QLineEdit* edit, double value, const std::string& refusal,
                        const std::function<void(double)>& restore) {
  // Later keystrokes leave the first value in place: with 10 stored and 12 taken, a refused 120
  // brings back 10.
  before_.try_emplace(edit, value);
  if (refusal.empty()) return true;
  restore(before_[edit]);
  return false;
}

bool TTypedValues::Take(TLCC_Fan& fan, TLCC_OP& point, TQmEdit* edit, TLCCFanField field) {
  if (field <= ffInvestment) {
    double& money = field == ffMaintenance    ? fan.MaintenanceCosts
                    : field == ffInstallation ? fan.InstallCost
                                              : fan.Investment;
    return Take(edit, money, LCCValueRefusal(fan, point, field, edit->text().toStdString()),
                [&money](double before) { money = before; });
  }
  return Take(edit, PointFieldValue(point, field),
              LCCValueRefusal(fan, point, field, edit->text().toStdString()),
              [&point, field](double before) { SetPointFieldValue(point, field, before); });
}

void TTypedValues::Finish(QLineEdit* edit) { before_.erase(edit); }

}  // namespace zephra::ui
