/*
 * Runs four modal dialogs, each as a local object that is gone when its function returns. Models
 * and queues are declared before the form that refers to them, so they outlive it. Results are
 * read from the form or its model after exec has come back.
 */
#include "app/ui/shell_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QWidget>

#include "app/core/history.h"
#include "app/core/packages.h"
#include "app/ui/history_form.h"
#include "app/ui/packages_form.h"
#include "app/ui/product_selection_form.h"
#include "app/ui/settings_form.h"
#include "base/globals.h"

namespace zephra {

std::optional<TSettingsChanges> RunSettingsDialog(QWidget* owner, const TExecDialog& exec,
                                                  const std::function<void(int)>& setLanguage,
                                                  const std::function<bool(int)>& confirmCurrency,
                                                  const std::function<void(int)>& changeCurrency) {
  // The edits collect in this local model; leaving without "Ok" drops it before Apply.
  TSettingsModel model;
  model.Fill();
  TFormSettings form(model, owner);
  // Set before exec, because the question comes while the dialog is still open.
  form.ConfirmCurrency = confirmCurrency;
  exec(form);
  if (!form.m_OK) return std::nullopt;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (owner != nullptr) owner->setUpdatesEnabled(false);
  const TSettingsChanges changes = model.Apply(setLanguage, changeCurrency);
  if (owner != nullptr) owner->setUpdatesEnabled(true);
  QApplication::restoreOverrideCursor();
  return changes;
}

bool RunProductSelection(QWidget* owner, const TExecDialog& exec, TListOfFans& fans,
                         IPrompts& prompts, bool& hideCat) {
  TFormProductSelection form(fans, prompts, owner);
  form.CheckBox1()->setChecked(hideCat);
  const bool continued = exec(form) == QDialog::Accepted;
  // Taken back even when the dialog was cancelled, so the tick counts either way.
  hideCat = form.CheckBox1()->isChecked();
  return continued;
}

void ShowHistoryDialog(QWidget* owner, const TExecDialog& exec, TQmADOCom* history,
                       IPrompts& prompts, TDateTime from) {
  // Today's date is passed as a function, so the model can ask for it when needed.
  THistoryModel model(history, [] { return Today(); });
  TFormHistorie form(model, prompts, owner);
  form.SetFromDate(from);
  exec(form);
}

void RunPackagesDialog(QWidget* owner, const TExecDialog& exec, bool online) {
  TPackageQueue queue(Globals().DocServerURL, Globals().AppDir);
  TFormSelPackages form(queue, owner);
  // Must precede exec, which returns only after the dialog has closed.
  if (!online) form.SetOffline();
  exec(form);
}

}  // namespace zephra
