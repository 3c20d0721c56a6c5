#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/core/product_selection.h"

class QCheckBox;
class QLabel;

namespace zephra {

class IPrompts;
class TFormAdvProdSelect;
class TListOfFans;
namespace ui {
class Tile;
}

// The product-selection dialog: option tiles, up to ten category tiles, the link to
// the advanced selection, "Don't show me this again." and "Continue". Every click
// goes through the model at once; there is no cancel.
class TFormProductSelection : public QDialog {
  Q_OBJECT

 public:
  TFormProductSelection(TListOfFans& fans, IPrompts& prompts, QWidget* parent = nullptr);

  TProductSelectionModel& Model() { return model_; }
  // "Don't show me this again."
  QCheckBox* CheckBox1() const { return checkBox1_; }
  void Translate();
  // "advanced selection": the advanced dialog on the catalogue; OK applies it.
  void LabelAdvSelectionClick();
  // Runs the advanced dialog; the default shows it modally (tests replace it).
  std::function<bool(TFormAdvProdSelect&)> RunAdvanced;

 private:
  void ShowState();

  TListOfFans& fans_;
  IPrompts& prompts_;
  TProductSelectionModel model_;
  std::array<ui::Tile*, kProductOptionCount> options_{};
  std::array<ui::Tile*, kMaxCategoryTiles> cats_{};
  QCheckBox* checkBox1_;
  QLabel* labelAdvSelection_;
  std::vector<std::pair<std::function<void(const QString&)>, std::string>> texts_;
};

}  // namespace zephra
