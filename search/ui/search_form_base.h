#pragma once

// What the single-fan page, the fan-grid page and the expert search share: the engine of
// the form, the filter buttons, the operating point with its tolerance, the voltage list,
// the result side, the property writers that empty the list on a new value, and the run
// of one search with the progress window while the host window is disabled.

#include <QComboBox>
#include <QDialog>
#include <QPointer>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/unit_systems.h"
#include "engine/zephra.h"
#include "search/core/page_search.h"
#include "search/ui/search_results.h"

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace zephra {
class IPrompts;
class IProgress;
class TQmADOQuery;
}  // namespace zephra

namespace zephra::ui {

// A drop-down that refills its entries right before it opens.
class TDropDownCombo : public QComboBox {
  Q_OBJECT

 public:
  using QComboBox::QComboBox;
  std::function<void()> BeforePopup;
  void showPopup() override;
};

// The number of a step of the wizard's search pages ("2.", its text set later), in the
// big bold type the pages share, beside the step's name.
QLabel* NewStepNumber(QWidget* parent, const char* name, const char* text);

class TSearchFormBase : public QDialog {
  Q_OBJECT

 public:
  // WithKinds: the motor-kind buttons (the pages); WithVoltage: the voltage list.
  TSearchFormBase(TResultList List, TQuickInfoRule Rule, bool WithKinds, bool WithVoltage,
                  IPrompts& Prompts, QWidget* parent = nullptr);
  ~TSearchFormBase() override;

  // The form's own engine; the caller connects it to the catalogue.
  TZephra& Engine() { return engine_; }
  TSearchResults& Results() { return *results_; }
  const TSearchResults& Results() const { return *results_; }

  // The window disabled while a search runs (the wizard or the main window); none: this
  // form's window.
  void SetHost(QWidget* Host) { host_ = Host; }
  // The progress of the searches instead of the progress window (tests).
  void SetProgressForTests(IProgress* Progress) { testProgress_ = Progress; }
  // The query on the main catalogue for the voltage list (not owned).
  void SetVoltageQuery(TQmADOQuery* Query) { voltageQuery_ = Query; }

  // Engine settings; a new value empties the result list.
  void SetDensity(double Value);
  void SetUnitSystem(TUnitSystem Value);
  void SetNoiseSystem(TNoisePowerSystem Value);
  void SetCurrencyID(int Value);
  void SetDiscount(double Value);

  // The unit texts of the current unit system and the column captions.
  virtual void SetForm();
  // Empties the results; unless OnlyResult also the operating point and the tolerance
  // (the program's search tolerance).
  virtual void ResetForm(bool OnlyResult);

  // Runs the search of the form (the search button).
  virtual void Search() = 0;

  // Step numbers of the criteria and the results ("2.", "3.") of the wizard's pages.
  void LabSearchPage(int MyStep);

  // The wizard's pages: ";"-separated category codes of the wizard; empty: all categories.
  void SetMultiCategories(const std::string& Codes) { multiCategories_ = Codes; }
  // The motor list's texts in the program language, the chosen motor kept.
  void TranslateMotors();

  QPushButton* FilterButton(const char* Name) const;
  QLineEdit* AirflowEdit() const { return airflow_; }
  QLineEdit* PressureEdit() const { return pressure_; }

 signals:
  // A search ended (rows kept, label set, message shown).
  void SearchDone();

 protected:
  TFilterButtons Buttons() const;
  TToleranceInput ToleranceInput() const;
  // Runs one search on the form's engine: the host disabled, the progress window (Esc
  // hint, cancelling allowed), rows appended to the list at each step. Returns true when
  // the user stopped it. An error of the catalogue is shown as a message.
  bool RunSearch(const std::function<void(IProgress&, const TSearchRowSink&)>& Run);
  // The label "n @ m:s:ms" after a search with rows; the information message without
  // rows unless stopped.
  void FinishSearch(bool Stopped, std::chrono::steady_clock::time_point Start,
                    const std::string& NoRowsText);
  // Shown inside a window (the wizard's search step), Escape is that window's: the form
  // never hides itself from under it.
  void keyPressEvent(QKeyEvent* event) override;
  // A filter button was clicked (after its own rule).
  virtual void FilterChanged() {}
  void SetButton(QPushButton* Button, bool Down);
  // The pages' SetSearchPage: results and quick information cleared, every filter button
  // released, "Ex" shown with EX (pressed with ExApp), the kind buttons for the kinds
  // found, "All ~" pressed.
  void PrepareButtons(bool AC, bool EC, bool IEC, bool EX, bool ExApp);
  // The wizard's pages: the step labels "Step: Selection" above the criteria and
  // "Step: Results" above the results.
  void AddStepLabels();
  // The search button under the criteria and, in the tab order, after the page's last
  // criterion (the button is made with the common criteria, before the page's own).
  void AddSearchButton(QWidget* lastCriterion);
  // The pages' motor list ("Motor": the motors the chosen categories' series allow), at
  // its place in the criteria; shown while "IEC" is pressed (ShowMotorsForIEC).
  void AddMotorList();
  // While "IEC" is pressed the motor list is filled anew, its first entry chosen, and
  // shown; otherwise hidden.
  void ShowMotorsForIEC();
  // The pages' criteria from the controls of this class: the categories of the wizard and
  // the motor chosen while the motor list shows.
  TPageCriteria PageCriteria() const;

  IPrompts& prompts_;
  TZephra engine_;
  TSearchResults* results_;
  QVBoxLayout* criteria_;       // the criteria column; forms add their own rows
  QHBoxLayout* resultsHeader_;  // the row above the results
  QPushButton *gb50_, *gb60_, *gbAC_ = nullptr, *gbEC_ = nullptr, *gbIEC_ = nullptr;
  QPushButton *gbAll_, *gb1_, *gb3_, *gbEx_, *gbArchived_, *search_;
  QLineEdit *airflow_, *pressure_, *minusTol_, *plusTol_;
  QCheckBox* useTol_;
  QLabel *maxMinusTol_, *afUnit_, *pUnit_;
  TDropDownCombo* voltage_ = nullptr;
  QLabel* stepLabel_ = nullptr;
  QLabel* resultLabel_ = nullptr;
  bool minTolAllowed_ = true;
  std::string multiCategories_;

 private:
  void FillVoltages();
  void FillMotors();

  QWidget* motorPanel_ = nullptr;
  QComboBox* motors_ = nullptr;
  std::vector<TMotorEntry> motorEntries_;

  // The figures of the operating point's edits through the switches of the unit system.
  TUnitFigure airflowFigure_, pressureFigure_;

  QPointer<QWidget> host_;
  IProgress* testProgress_ = nullptr;
  TQmADOQuery* voltageQuery_ = nullptr;
};

}  // namespace zephra::ui
