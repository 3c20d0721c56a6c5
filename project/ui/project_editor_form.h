#pragma once

// TFormProjectEditor: the page of the project tab over TProjectEditorModel. What the
// main window is told comes out as signals naming positions by their id; the main
// window connects them (a gone id does nothing there).

#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "project/model/project_editor.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace zephra::ui {

class TFormProjectItem;

class TFormProjectEditor : public QWidget, public IProjectEvents {
  Q_OBJECT
 public:
  TFormProjectEditor(TProject& project, IPrompts& prompts, QWidget* parent = nullptr);
  ~TFormProjectEditor() override;

  TProjectEditorModel& Model() { return model_; }

  // FillData: the panels, the total and the edits from the project.
  void FillData();
  // The edits, the total, the version and the enabling from the model (after the model
  // was used directly, e.g. a load).
  void ShowModel();
  // ReloadData: the panel of the position (every panel for 0) again.
  void ReloadData(std::uint64_t positionID);
  // The texts in the program language again.
  void Translate();
  // Label_P_Unit.
  void SetCurrencySymbol(const std::string& symbol);
  TFormProjectItem* FindPanel(std::uint64_t positionID) const;
  const std::vector<TFormProjectItem*>& Panels() const { return panels_; }

  // IProjectEvents: emitted as the signals below.
  void ShowNotification(const TNotiInformation& noti) override { emit showNotification(noti); }
  void ProjectItemRemoved(std::uint64_t id) override { emit projectItemRemoved(id); }
  void OpenProjectFan(std::uint64_t id) override { emit openProjectFan(id); }
  void ProjectAccChanged(std::uint64_t id, const TAccessorie& acc, TArticleChange what) override {
    emit projectAccChanged(id, &acc, static_cast<int>(what));
  }
  void ProjectItemChanged(std::uint64_t id, TItemChange what) override {
    emit projectItemChanged(id, static_cast<int>(what));
  }
  void LCCCleared() override { emit lccCleared(); }
  void LCCLoaded() override { emit lccLoaded(); }
  void FileSettingsLoaded() override { emit fileSettingsLoaded(); }

  QLineEdit* Edit_ClientCompany;
  QLineEdit* Edit_ClientStreet;
  QLineEdit* Edit_ClientHouseNo;
  QLineEdit* Edit_ClientZIP;
  QLineEdit* Edit_ClientCity;
  QLineEdit* Edit_ClientPoC;
  QLineEdit* Edit_ProjectName;
  QLineEdit* Edit_ProjectNo;
  QToolButton* SB_OpenBCard;
  QToolButton* SB_SaveBCard;
  QScrollArea* ASB_ProjectItems;
  QToolButton* ASB_SortGroups;
  QPushButton* GB_AddAccessorie;
  QPushButton* GB_AddSpecAccessorie;
  QLineEdit* Edit_ProjectPrice;
  QLabel* Label_P_Unit;
  QPushButton* GB_ProjectDiscount;
  QLabel* Label_ProjectVersion;
  QLabel* Label_InfoAlternative;
  QPushButton* GB_Open;
  QPushButton* GB_Save;
  QPushButton* GB_SaveAs;
  QPushButton* GB_Clear;
  QPushButton* GB_Print;
  QPushButton* GB_Export2CSV;
  QPushButton* GB_Export2ZIP;
  QPushButton* GB_LifeCycleCosts;

 signals:
  void showNotification(const zephra::TNotiInformation& noti);
  // Sent before the position (0: every position) is freed.
  void projectItemRemoved(quint64 positionID);
  void openProjectFan(quint64 positionID);
  // The accessory lives only while the slot runs (connect directly); what is a
  // TArticleChange.
  void projectAccChanged(quint64 positionID, const zephra::TAccessorie* acc, int what);
  void projectItemChanged(quint64 positionID, int what);
  void lccCleared();
  void lccLoaded();
  void fileSettingsLoaded();
  // GB_LifeCycleCosts.
  void lifeCycleCostsClicked();

 private:
  // The captions, the legend and the discount button's tooltip in the program language.
  void TranslateCaptions();
  void BuildPage();
  void ConnectModel();
  // The panels of the model's panels: kept where the model kept them, made for new ones.
  void RebuildPanels();
  void PanelGone(std::uint64_t positionID);
  // The panel (one of panels_) detached, taken out and freed later.
  void DropPanel(TFormProjectItem* panel);
  // Total, version, enabling and the panels in project order.
  void ShowState();
  void FillEdits();
  void RefreshPanels();

  TProjectEditorModel model_;
  IPrompts& prompts_;
  QWidget* itemsBox_ = nullptr;
  QVBoxLayout* itemsLayout_ = nullptr;
  std::vector<TFormProjectItem*> panels_;
  std::vector<std::pair<QLineEdit*, TClientField>> edits_;
  bool autoFill_ = true;
};

}  // namespace zephra::ui
