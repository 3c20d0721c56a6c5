// libFuzzer target over the product-selection file reader (".zsel") on a small check
// tree of two main categories with two series each.
#include <cstddef>
#include <cstdint>

#include "app/core/product_selection_file.h"
#include "base/fuzz/fuzz_input.h"
#include "base/messages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zephra::TProductSelectionTree tree;
  for (int main = 1; main <= 2; ++main) {
    zephra::TProductSelectionNode root;
    root.Categorie = main;
    for (int series = 1; series <= 2; ++series) {
      zephra::TProductSelectionNode child;
      child.Categorie = series;
      child.ParentCat = main * 10 + series;
      root.Children.push_back(child);
    }
    tree.Roots().push_back(root);
  }
  zephra::RecordedMessages messages;
  (void)tree.LoadFromFile(zephra::FuzzInputFile("s.zsel", data, size), &messages);
  return 0;
}
