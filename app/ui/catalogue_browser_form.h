#pragma once

// The selection panel on the left of the main window: the nine quick-filter buttons,
// the category tree, the side panels (fan-grid geometry, IEC motor, air curtains,
// belt-drive position), the fan list and the quick information. It mirrors the
// catalogue browser's model after every event.

#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "app/core/catalogue_browser.h"
#include "base/unit_systems.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

class TSelectionPanel : public QWidget {
  Q_OBJECT

 public:
  TSelectionPanel(zephra::TListOfFans& fans, zephra::TMotorList& motors, QWidget* parent = nullptr);
  ~TSelectionPanel() override;

  zephra::TCatalogueBrowser& Browser() { return browser_; }
  // The RTF of a knowledge-text key in the current language (none: no text).
  std::function<std::string(const std::string& key)> KnowledgeText;
  // "Search" of the fan-grid panel and "Selection" of the air-curtain panel.
  std::function<void()> SearchFanGrid, SelectAirCurtain;
  // The efficiency marks by name ("ErPReady", "EX", "NotAffected", "FEI").
  std::function<QPixmap(const std::string&)> Badge;
  // The icon on the product-selection panel (Img_PSEdited); shown while the product
  // selection hides something.
  std::function<void(bool)> ShowPSEdited;

  void LoadTypeList();
  // The trees anew in the program language, the chosen series and fan kept (after a
  // switch of the language).
  void TranslateTrees();
  // Model to widgets.
  void Mirror();
  // The captions in the program language (on each switch of it; the trees are built
  // again by their owner).
  void Translate();

  QPushButton* FilterButton(zephra::TFilterButton b) const { return buttons_[b]; }
  QTreeWidget* TypeList() const { return typeList_; }
  QTreeWidget* FanList() const { return fanList_; }
  QWidget* PlenivoPanel() const { return plenivo_; }
  QWidget* MotorPanel() const { return motorPanel_; }
  QComboBox* MotorBox() const { return motorBox_; }
  QLineEdit* TypeEdit() const { return vtyp_; }
  QTextBrowser* KnowledgeView() const { return knowledge_; }
  // Selects a series or fan node by the tree's item.
  void ClickTypeItem(QTreeWidgetItem* item);
  void ClickFanItem(QTreeWidgetItem* item);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void MirrorTree(const zephra::TBrowserTree& tree, QTreeWidget& widget);
  void MirrorPanels();
  void MirrorQuickInfo();
  void LayoutColumn();
  void GeometryChanged();
  zephra::TBrowserNode* NodeOf(QTreeWidgetItem* item) const;

  zephra::TCatalogueBrowser browser_;
  std::array<QPushButton*, zephra::kFilterButtonCount> buttons_{};
  QTreeWidget* typeList_ = nullptr;
  QTreeWidget* fanList_ = nullptr;
  QWidget* column_ = nullptr;
  QWidget* plenivo_ = nullptr;
  QLineEdit* height_ = nullptr;
  QLineEdit* width_ = nullptr;
  QLineEdit* length_ = nullptr;
  QComboBox* unit_ = nullptr;
  // The opening's figures through the switches of its unit, and the unit they are shown in.
  zephra::TUnitFigure heightFigure_ = zephra::UnitFigure(zephra::ConvertOpening);
  zephra::TUnitFigure widthFigure_ = zephra::UnitFigure(zephra::ConvertOpening);
  zephra::TUnitFigure lengthFigure_ = zephra::UnitFigure(zephra::ConvertOpening);
  int shownUnit_ = 0;
  QWidget* railPanel_ = nullptr;
  QCheckBox* topRail_ = nullptr;
  QCheckBox* bottomRail_ = nullptr;
  QWidget* extVentPanel_ = nullptr;
  QCheckBox* extVent_ = nullptr;
  QWidget* motorPanel_ = nullptr;
  QComboBox* motorBox_ = nullptr;
  QWidget* airCurtain_ = nullptr;
  QWidget* rtPanel_ = nullptr;
  QComboBox* rtBox_ = nullptr;
  QLabel* category_ = nullptr;
  QLabel* mark_ = nullptr;
  QLineEdit* vtyp_ = nullptr;
  QTextBrowser* knowledge_ = nullptr;
  bool mirroring_ = false;
};
