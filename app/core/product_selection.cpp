/*
 * Ties the option panels to fields of Globals() and the tiles to the Selected flags of catalogue
 * items. Options are not stored here: Marked reads them back from the globals that Click writes. A
 * tile's Marked is a copy, so MarkTiles has to run after flags change by another way than
 * ToggleTile. Create fills the tiles, which hold bare pointers, so the catalogue items must
 * outlive them.
 */
#include "app/core/product_selection.h"

#include "app/core/product_selection_file.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "engine/fan_list.h"

namespace zephra {

TProductSelectionModel::TProductSelectionModel(TListOfFans& fans,
                                               std::function<bool(const std::string&)> pictureLoads)
    : fans_(fans), pictureLoads_(std::move(pictureLoads)) {}

void TProductSelectionModel::Create() {
  TGlobals& g = Globals();
  // Containment 1 goes with rating 0 only. Click keeps the same rule: poErP resets the rating,
  // while poFEI and poNCC set the containment back to 0.
  if (g.ProdContainment == 1) g.EffRating = 0;
  tiles_.clear();
  for (const auto& item : fans_) {
    if (static_cast<int>(tiles_.size()) >= kMaxCategoryTiles) break;
    if (item->Categorie <= 0) continue;
    const std::string picture = g.Pics80Dir + item->PicFile;
    // An empty pictureLoads_ accepts every picture.
    if (pictureLoads_ && !pictureLoads_(picture)) continue;
    tiles_.push_back({item.get(), picture, TranslateText(item->CatText), item->Selected});
  }
}

bool TProductSelectionModel::Marked(TProductOption option) const {
  const TGlobals& g = Globals();
  switch (option) {
    case poAll:
      return g.ProdContainment == 0;
    case poErP:
      return g.ProdContainment == 1;
    case poAMCA:
      return g.ProdContainment == 2;
    case poErPCalc:
      return g.EffRating == 0;
    case poFEI:
      return g.EffRating == 1;
    case poNCC:
      return g.EffRating == 2;
    case poDaraVave:
      return g.DaraVaveOn;
    case poProducts:
      // DaraVaveType is 0 for both, 1 for products alone and 2 for application alone.
      return g.DaraVaveType == 0 || g.DaraVaveType == 1;
    case poApplication:
      return g.DaraVaveType == 0 || g.DaraVaveType == 2;
  }
  return false;
}

void TProductSelectionModel::Click(TProductOption option) {
  TGlobals& g = Globals();
  switch (option) {
    case poAll:
      g.ProdContainment = 0;
      break;
    case poErP:
      g.ProdContainment = 1;
      g.EffRating = 0;
      break;
    case poAMCA:
      g.ProdContainment = 2;
      break;
    case poErPCalc:
      g.EffRating = 0;
      break;
    case poFEI:
      g.EffRating = 1;
      g.ProdContainment = 0;
      break;
    case poNCC:
      g.EffRating = 2;
      g.ProdContainment = 0;
      break;
    case poDaraVave:
      g.DaraVaveOn = !g.DaraVaveOn;
      break;
    // at least one of products and application stays chosen
    case poProducts:
      // Products toggles between 0 and 2; at 1 it is the only choice left, so the click changes
      // nothing.
      if (g.DaraVaveType == 0)
        g.DaraVaveType = 2;
      else if (g.DaraVaveType == 2)
        g.DaraVaveType = 0;
      break;
    case poApplication:
      if (g.DaraVaveType == 0)
        g.DaraVaveType = 1;
      else if (g.DaraVaveType == 1)
        g.DaraVaveType = 0;
      break;
  }
}

void TProductSelectionModel::ToggleTile(int index) {
  if (index < 0 || index >= static_cast<int>(tiles_.size())) return;
  TCategoryTile& tile = tiles_[index];
  tile.Category->SetSelected(!tile.Category->Selected);
  tile.Marked = tile.Category->Selected;
}

void TProductSelectionModel::SetAllCategories() {
  // This walks the catalogue and not the tiles, so main categories that got no tile are selected
  // as well.
  for (const auto& item : fans_) {
    if (item->Categorie > 0) item->SetSelected(true);
  }
  MarkTiles();
}

void TProductSelectionModel::ApplyAdvanced(const TProductSelectionTree& tree) {
  tree.ApplyToCatalogue();
  MarkTiles();
}

void TProductSelectionModel::MarkTiles() {
  for (TCategoryTile& tile : tiles_) tile.Marked = tile.Category->Selected;
}

}  // namespace zephra
