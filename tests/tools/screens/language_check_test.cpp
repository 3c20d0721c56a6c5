/*
 * Builds one window with German and English texts side by side and runs ForeignTexts over it once
 * per language id. The findings are compared with exact lists, so their order counts as well as
 * their content. One window serves both runs, so a text reported in one language checks that the
 * other leaves it alone.
 */
#include "tools/screens/language_check.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidget>

#include "base/db/connection_params.h"
#include "base/i18n/translations.h"
#include "tests/support/sample_catalogue.h"

namespace zephra::ui {
namespace {

// A window in one language on the sample catalogue's translations: the captions, list
// rows and tooltips of the other language are named with their widget; a table's cells
// (the catalogue's data), hidden widgets, names and numbers are not.
TEST(LanguageCheck, NamesTheOtherLanguagesTextsWithTheirWidget) {
  // Declared before the window, so it outlives both checks and the widgets.
  TCatalogueLanguages languages({kProviderJet, test::SampleCatalogueFolder(), "ZephraDB.mdb", ""});
  QWidget window;
  window.setObjectName("FormDemo");
  auto* layout = new QVBoxLayout(&window);
  // The layout hands each widget to the window, which deletes it. The result is a plain QWidget*,
  // hence the casts below.
  const auto add = [&](QWidget* w, const char* name) {
    w->setObjectName(name);
    layout->addWidget(w);
    return w;
  };
  add(new QLabel("Suchen"), "LabelGerman");
  add(new QLabel("Search"), "LabelEnglish");
  add(new QLabel("WAX 250-4E"), "LabelName");
  add(new QPushButton("1000"), "GB_Number");
  // The window is never shown here, so isVisible() is false for the other widgets too; only the
  // explicit hide() sets this button apart.
  add(new QPushButton("Neu laden"), "GB_Hidden")->hide();
  add(new QPushButton("Search"), "GB_Tip")->setToolTip("Schließen");
  auto* combo = static_cast<QComboBox*>(add(new QComboBox, "CB_Rows"));
  combo->addItems({"Search", "Suchen"});
  auto* table = static_cast<QTableWidget*>(add(new QTableWidget(1, 2), "Table"));
  table->setHorizontalHeaderLabels({"Search", "Suchen"});
  // Same word as the second header, yet only the header is expected below.
  table->setItem(0, 0, new QTableWidgetItem("Suchen"));

  std::vector<std::string> english, german;
  for (const TForeignText& f : ForeignTexts(window, 1033))
    english.push_back(f.Widget + ": " + f.Text);
  for (const TForeignText& f : ForeignTexts(window, 1031))
    german.push_back(f.Widget + ": " + f.Text);
  EXPECT_EQ(english,
            (std::vector<std::string>{
                "FormDemo/LabelGerman: Suchen", "FormDemo/GB_Tip (tooltip): Schließen",
                "FormDemo/CB_Rows [1]: Suchen", "FormDemo/Table/QHeaderView [1]: Suchen"}));
  EXPECT_EQ(german, (std::vector<std::string>{
                        "FormDemo/LabelEnglish: Search", "FormDemo/GB_Tip: Search",
                        "FormDemo/CB_Rows [0]: Search", "FormDemo/Table/QHeaderView [0]: Search"}));
}

}  // namespace
}  // namespace zephra::ui
