#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/core/settings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace zephra {

// The settings dialog: seven pages opened by their buttons, "Ok" and "Cancel" (Esc).
// It shows the model's state and hands every edit to it; "Ok" leaves the values in
// the model for the caller's Apply.
class TFormSettings : public QDialog {
  Q_OBJECT

 public:
  // `model` filled by the caller.
  explicit TFormSettings(TSettingsModel& model, QWidget* parent = nullptr);

  bool m_OK = false;
  // Asked on "Ok" when the currency chosen is another one (the main window's question
  // whether the searches' results may go): false keeps the dialog open with the
  // currency it opened with.
  std::function<bool(int currencyID)> ConfirmCurrency;
  // Shows the page of a button's tag.
  void GB_Click(int page);
  // Checks the language's radio button when there is one.
  void Setlanguage(int langID);
  void Translate();

 private:
  void FitPagesToTheirContent();
  void BuildUnits(QWidget* page);
  void BuildView(QWidget* page);
  void BuildContact(QWidget* page);
  void BuildLanguage(QWidget* page);
  void BuildExports(QWidget* page);
  void BuildPrice(QWidget* page);
  void BuildProxy(QWidget* page);
  void GB_ContinueClick();
  void GB_CheckProxyClick();
  // Controls from the model (after a rule changed something).
  void ShowRules();
  // Every control into the model.
  void TakeAll();
  QLabel* Caption(QWidget* parent, const std::string& text, int x, int y);
  QCheckBox* Check(QWidget* parent, const char* name, const std::string& text, int x, int y,
                   bool checked);
  QLineEdit* Edit(QWidget* parent, const char* name, int x, int y, int width = 120);

  TSettingsModel& model_;
  QStackedWidget* pages_;
  std::array<QPushButton*, kSettingsPageCount> pageButtons_{};
  // Controls whose captions are translated, with their German or English text.
  std::vector<std::pair<std::function<void(const QString&)>, std::string>> texts_;

  QLineEdit *editDensity_, *editLpAxm_, *editMinusTol_, *editPlusTol_;
  QLabel *densityHint1_, *densityHint2_, *toleranceHint_;
  QCheckBox* useTolerance_;
  std::array<QRadioButton*, 3> units_{};
  std::array<QRadioButton*, 2> noise_{};
  QComboBox* currency_;
  std::array<QCheckBox*, kViewSwitchCount> view_{};
  std::vector<QLineEdit*> contact_;
  std::vector<QRadioButton*> languages_;
  QCheckBox *cutTender_, *userDPI_;
  QLineEdit *editTenderLimit_, *editUserDPI_;
  QLineEdit *editDiscount_, *editPoC_, *editPoCPhone_, *editPoCEmail_;
  QCheckBox *enableProxy_, *showPW_;
  QLineEdit *proxyServer_, *proxyPort_, *proxyUser_, *proxyPassword_;
  QPushButton* checkProxy_;
  QLabel *imagePReady_, *labelPReady_;
};

}  // namespace zephra
