#pragma once

// The product-selection dialog without its window: which products the program shows
// (containment, efficiency rating), the start of the search wizard and its mode, and
// the main categories of the catalogue as up to ten tiles. Every choice goes at once
// into the program-wide settings and the catalogue's selection flags.

#include <functional>
#include <string>
#include <vector>

namespace zephra {

class TCatListItem;
class TListOfFans;
class TProductSelectionTree;

// The option panels.
enum TProductOption {
  poAll,
  poErP,
  poAMCA,  // containment 0, 1, 2
  poErPCalc,
  poFEI,
  poNCC,  // rating 0, 1, 2
  poDaraVave,
  poProducts,
  poApplication
};
inline constexpr int kProductOptionCount = 9;
inline constexpr int kMaxCategoryTiles = 10;

// One filled tile: the main category it shows.
struct TCategoryTile {
  TCatListItem* Category = nullptr;  // borrowed from the catalogue
  std::string Picture;               // Pics80Dir + PicFile
  std::string Caption;               // translated CatText
  bool Marked = false;
};

class TProductSelectionModel {
 public:
  // `pictureLoads` says whether a category picture can be shown; a category whose
  // picture cannot is left out and the next one fills its tile.
  TProductSelectionModel(TListOfFans& fans, std::function<bool(const std::string&)> pictureLoads);

  // The dialog's creation: the start-mode and option rules, then the tiles.
  void Create();

  bool Marked(TProductOption option) const;
  void Click(TProductOption option);

  const std::vector<TCategoryTile>& Tiles() const { return tiles_; }
  // Tile `index` (from 0) clicked: its category is selected or deselected with
  // everything below it. An index without a tile does nothing.
  void ToggleTile(int index);
  // "Set all Categories".
  void SetAllCategories();
  // The advanced selection returned OK: its checks into the catalogue, tiles re-marked.
  void ApplyAdvanced(const TProductSelectionTree& tree);
  // Re-marks every tile from its category's flag.
  void MarkTiles();

 private:
  TListOfFans& fans_;
  std::function<bool(const std::string&)> pictureLoads_;
  std::vector<TCategoryTile> tiles_;
};

}  // namespace zephra
