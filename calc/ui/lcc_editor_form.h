#pragma once

// TFormLCCEditor: the modal life-cycle-cost window over TLCCEditorModel (made once by
// the main window, shown as often as the user asks), with its two pages of group and
// comparison panels, and TFormLCC_PrintOptions, the small dialog of what the report
// prints. What the main window must do comes out as signals.

#include <QDialog>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/globals.h"
#include "calc/model/lcc_editor.h"
#include "calc/ui/typed_values.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;

namespace zephra::ui {

class TFormLCCGroup;
class TFormRoI;

class TFormLCC_PrintOptions : public QDialog {
  Q_OBJECT
 public:
  // Copies the options into its own record and sets the boxes.
  explicit TFormLCC_PrintOptions(const TExportOptions& options, QWidget* parent = nullptr);
  const TExportOptions& Options() const { return options_; }

  QCheckBox *CB_LCC, *CB_ClientContact, *CB_MyContact, *CB_RoI;
  QPushButton *GB_OK, *GB_Cancel;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  TExportOptions options_;
  QPoint dragFrom_;
};

class TFormLCCEditor : public QDialog, public ILCCEvents {
  Q_OBJECT
 public:
  TFormLCCEditor(TLCC& model, IPrompts& prompts, QWidget* parent = nullptr);
  ~TFormLCCEditor() override;

  TLCCEditorModel& Model() { return model_; }
  // The edits and the panels from the model.
  void FillDataFromLCC();
  // Currency, totals and comparisons again (before the window is shown).
  void FillData();
  // Clear (onlyForm: the model keeps its data); false when the user cancelled.
  bool Clear(bool onlyForm);
  bool CanClose() { return model_.CanClose(); }
  // A file given on the command line.
  void LoadFile(const std::string& fileName);
  // The print options (program-wide, copied back only on OK), then the report preview.
  void PrintClick();
  // Switches the page (0 overview, 1 comparisons).
  void ShowPage(int index);
  void Translate();

  const std::vector<QPointer<TFormLCCGroup>>& Groups() const { return groups_; }
  const std::vector<QPointer<TFormRoI>>& Calculations() const { return calcs_; }

  // The address behind the CO2 statistics link.
  std::string CO2StatisticsAddress =
      "https://ourworldindata.org/grapher/carbon-intensity-electricity";

  QLineEdit *Edit_LCC_ER, *Edit_LCC_LT, *Edit_LCC_Co2;
  QLabel *LabelRoI_ERate, *LabelCO2Link, *Label_LCCVersion;
  QLineEdit *Edit_ProjectName, *Edit_ProjectNo, *Edit_ClientCompany, *Edit_ClientStreet;
  QLineEdit *Edit_ClientHouseNo, *Edit_ClientZIP, *Edit_ClientCity, *Edit_ClientPoC;
  QToolButton *SB_BCardFromProject, *SB_OpenBCard, *SB_SaveBCard;
  QPushButton *GB_Overview, *GB_RoIs, *GB_Open, *GB_Clear, *GB_Save, *GB_SaveAs, *GB_Print;
  QStackedWidget* APC_LCC;
  QScrollArea *ASB_LCCGroups, *ASB_Calculation;
  QPushButton *GB_AddGroup, *GB_AddCalculation;
  QToolButton* ASB_SortGroups;
  QWidget* Panel5;

  // ILCCEvents: emitted as the signals below.
  void OpenProjectFan(std::uint64_t id) override { emit openProjectFan(id); }
  void EditProjectFanOPs(std::uint64_t id) override { emit editProjectFanOPs(id); }
  void FileSettingsLoaded(const TProjectFileSettings&) override { emit fileSettingsLoaded(); }
  void LinkedLCCChanged() override { emit linkedLCCChanged(); }

 signals:
  void openProjectFan(quint64 positionID);
  void editProjectFanOPs(quint64 positionID);
  void fileSettingsLoaded();
  void linkedLCCChanged();

 private:
  void BuildWindow();
  void FillEdits();
  // The statistics link in the program language.
  void ShowLink();
  void ShowCommands();
  TFormLCCGroup* AddGroupPanel(TLCC_Group& group);
  TFormRoI* AddCalcPanel(TRoI& calc);
  void RePosLCCGroups(bool changed);
  void RePosCalculation(QPointer<QObject> deleted);
  // A page's panels scroll down, never across: its scroll area is at least as wide as
  // the panels with the scroll bar beside them.
  static void FitWidthToPanels(QScrollArea& area);
  void GroupChanges(QPointer<QObject> deleted);
  void RefreshCalculations();
  void DropPanels();
  void AfterFileChange();

  TLCCEditorModel model_;
  IPrompts& prompts_;
  TTypedValues typedCosts_;
  bool AutoFill = false;
  bool ReCalc = true;
  QWidget *groupsBox_, *calcsBox_;
  std::vector<QPointer<TFormLCCGroup>> groups_;
  std::vector<QPointer<TFormRoI>> calcs_;
};

}  // namespace zephra::ui
