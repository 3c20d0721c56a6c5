/*
 * Fills a fan category tree and a language list with small, predictable entries for dialog tests.
 */
#include "tests/support/shell_dialogs_fixture.h"

#include "base/i18n/translations.h"
#include "engine/fan_list.h"

namespace zephra::test {

void BuildCategoryTree(TListOfFans& fans, const std::vector<int>& mains) {
  for (int main : mains) {
    TCatListItem& m = fans.AddItem();
    m.Categorie = main;
    m.CatText = "Main " + std::to_string(main);
    m.PicFile = "c" + std::to_string(main) + ".png";
    TCatListItem& sub = m.SubItems.AddItem(&m);
    sub.Categorie = 10;
    // The same ids recur under each main category: with mains 1 and 3, series 100 exists twice, so
    // only the path from the main category down identifies it.
    for (int id : {100, 101}) {
      TCatListItem& series = sub.SubItems.AddItem(&sub);
      series.Categorie = id;
      series.SeriesName = "S" + std::to_string(id);
    }
  }
}

void AddLanguages(TQmListOfLanguages& list, const std::vector<std::pair<int, bool>>& languages) {
  for (const auto& [id, released] : languages) {
    TQmLoLItem* item = list.AddItem();
    item->LangID = static_cast<std::uint16_t>(id);
    item->Released = released;
  }
}

}  // namespace zephra::test
