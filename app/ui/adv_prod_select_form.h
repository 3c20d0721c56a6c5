#pragma once

#include <QDialog>
#include <string>

#include "app/core/product_selection_file.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace zephra {

class IPrompts;
class TListOfFans;

// The advanced product selection: a check tree of the main categories and their
// series, "select all", and saving and loading the choice as a ".zsel" file. OK
// (modal result 1) leaves the checks in Tree() for the opener.
class TFormAdvProdSelect : public QDialog {
  Q_OBJECT

 public:
  TFormAdvProdSelect(IPrompts& prompts, QWidget* parent = nullptr);

  // Fills the tree from the catalogue.
  void LoadData(const TListOfFans& fans);
  // The checks as the tree shows them.
  const TProductSelectionTree& Tree();
  void GB_SaveFileClick();
  void GB_LoadFileClick();
  void GB_SelectAllClick();
  void Translate();

 private:
  void ShowTree();
  void TakeChecks();

  IPrompts& prompts_;
  TProductSelectionTree tree_;
  QTreeWidget* ACTreeView_;
};

}  // namespace zephra
