#include "calc/ui/typed_values.h"

#include <QLineEdit>
#include <utility>

#include "base/prompts.h"
#include "base/ui/qm_edit.h"

namespace zephra::ui {

bool TTypedValues::Take(QLineEdit* edit, double value, std::string refusal,
                        const std::function<void(double)>& restore) {
  before_.try_emplace(edit, value);
  if (refusal.empty()) {
    refused_.erase(edit);
    return true;
  }
  refused_[edit] = std::move(refusal);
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

void TTypedValues::Finish(IPrompts& prompts, QLineEdit* edit) {
  before_.erase(edit);
  const auto refused = refused_.find(edit);
  if (refused == refused_.end()) return;
  const std::string message = refused->second;
  refused_.erase(refused);
  prompts.ShowMessage(TMessageKind::mkWarning, {}, message);
}

}  // namespace zephra::ui
