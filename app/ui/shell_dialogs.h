#pragma once

// The main window's drivers of the shell dialogs: each makes its dialog, shows it
// modally and takes its result back; what follows in the main window (views, the
// catalogue list, the searches) stays with the caller.

#include <functional>
#include <optional>

#include "app/core/settings.h"
#include "base/text/date_time.h"

class QDialog;
class QWidget;

namespace zephra {

// Shows a dialog modally and gives its result (the main window's ExecDialog).
using TExecDialog = std::function<int(QDialog&)>;

class IPrompts;
class TListOfFans;
class TQmADOCom;

// "Options": the settings dialog filled from the program-wide settings; on "Ok" the
// values are taken back (hourglass, the owner's updates off meanwhile) through the
// main window's language and currency switches. Another currency is confirmed by
// `confirmCurrency` while the dialog is open (no: the dialog stays). Nothing when
// cancelled.
std::optional<TSettingsChanges> RunSettingsDialog(QWidget* owner, const TExecDialog& exec,
                                                  const std::function<void(int)>& setLanguage,
                                                  const std::function<bool(int)>& confirmCurrency,
                                                  const std::function<void(int)>& changeCurrency);

// "Product Selection": the dialog with "Don't show me this again." from and into
// `hideCat`; true when it was left by "Continue".
bool RunProductSelection(QWidget* owner, const TExecDialog& exec, TListOfFans& fans,
                         IPrompts& prompts, bool& hideCat);

// "Show History": the change history since `from` (none without `history`).
void ShowHistoryDialog(QWidget* owner, const TExecDialog& exec, TQmADOCom* history,
                       IPrompts& prompts, TDateTime from);

// "Download data package": the packages of the document server; offline mode when
// the online test failed.
void RunPackagesDialog(QWidget* owner, const TExecDialog& exec, bool online);

}  // namespace zephra
