// The selection panel offscreen on the sample catalogue, in German.

#include "app/ui/catalogue_browser_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <memory>
#include <tuple>
#include <utility>

#include "base/db/connection_owner.h"
#include "base/db/connection_params.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/messages.h"
#include "base/text/format_settings.h"
#include "base/text/range_refusal.h"
#include "engine/engine_settings.h"
#include "engine/motor_list.h"
#include "tests/support/files_fixture.h"
#include "tests/support/qt_fixture.h"
#include "tests/support/sample_catalogue.h"
#include "tests/support/sample_catalogue_fixture.h"
#include "tests/support/typed_figures.h"

namespace zephra::test {
namespace {

template <class Owner>
void Connect(Owner& owner, const std::string& file) {
  owner.SetProvider(kProviderJet);
  owner.SetSource(SampleCatalogueFolder());
  owner.SetCatalog(file);
  owner.SetDBMode(TDBmode::dbmRead);
}

QTreeWidgetItem* FindItem(QTreeWidget& tree, const QString& text) {
  const auto found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
  return found.isEmpty() ? nullptr : found.first();
}

struct GlobalsReset {
  GlobalsReset() { ResetGlobals(); }
};

// The sample catalogue's fan and motor lists, with its translations, on fresh settings.
struct SampleLists : GlobalsReset {
  SampleTranslations languages;
  TListOfFans fans;
  TMotorList motors;
  bool Load() {
    Connect(fans, "ZephraDB.mdb");
    Connect(motors, "ZephraDB.mdb");
    motors.SetTable("Motor_Kennungen");
    return fans.LoadFanList() && motors.LoadFromDB();
  }
};

// A panel on them, shown at 560 x 900 with the catalogue's texts as they are.
struct ShownPanel : SampleLists {
  std::unique_ptr<TSelectionPanel> panel;
  bool Open() {
    if (!Load()) return false;
    panel = std::make_unique<TSelectionPanel>(fans, motors);
    panel->Browser().Translate = nullptr;
    panel->resize(560, 900);
    panel->show();
    return true;
  }
  // A fan-grid series chosen: its panel with the opening shown.
  bool ShowGridPanel() {
    panel->FilterButton(GB_AllMot)->click();
    QTreeWidget& tree = *panel->TypeList();
    auto* grid = panel->findChild<QWidget*>("PanelPlenivo");
    for (QTreeWidgetItemIterator it(&tree); *it != nullptr && !grid->isVisible(); ++it) {
      if ((*it)->parent() == nullptr || (*it)->childCount() != 0) continue;
      tree.setCurrentItem(*it);
      SettleEvents();
    }
    return grid->isVisible();
  }
};

TEST(SelectionPanel, MotorPanelQuickInformationAndKnowledgeText) {
  SampleLists sample;
  ASSERT_TRUE(sample.Load());
  TListOfFans& fans = sample.fans;
  TMotorList& motors = sample.motors;
  TQmADOCom texts;
  texts.SetProvider(kProviderJet);
  texts.SetSource(SampleCatalogueFolder());
  texts.SetCatalog("TxtSDesc.mdb");
  ASSERT_TRUE(texts.StartConn());

  TSelectionPanel panel(fans, motors);
  panel.KnowledgeText = [&](const std::string& key) {
    return GetLangText(texts.ADOConnection(), "TexteKB", "Kennung", key, 1031);
  };
  panel.Browser().Translate = nullptr;  // the catalogue's German texts as they are
  panel.resize(560, 700);
  panel.LoadTypeList();
  EXPECT_EQ(panel.TypeEdit()->text(), "Willkommen");
  EXPECT_TRUE(panel.FilterButton(GB_EC)->isChecked());

  panel.FilterButton(GB_IEC)->click();
  EXPECT_TRUE(panel.FilterButton(GB_IEC)->isChecked());
  EXPECT_FALSE(panel.FilterButton(GB_EC)->isChecked());
  QTreeWidgetItem* plgn = FindItem(*panel.TypeList(), "PLGN");
  ASSERT_NE(plgn, nullptr);
  panel.ClickTypeItem(plgn);
  EXPECT_FALSE(panel.MotorPanel()->isHidden());
  EXPECT_EQ(panel.MotorBox()->count(), 2);
  EXPECT_EQ(panel.TypeEdit()->text(), QString::fromUtf8("Ventilator w\u00e4hlen"));

  QTreeWidgetItem* fan = FindItem(*panel.FanList(), "PLGN 400 3~400V");
  ASSERT_NE(fan, nullptr);
  panel.ClickFanItem(fan);
  EXPECT_EQ(panel.TypeEdit()->text(), "PLGN 400");
  EXPECT_FALSE(panel.KnowledgeView()->toPlainText().isEmpty());
  ResetGlobals();
}

// The user opens a category and clicks a series in it with the mouse: that series is
// the current and the only highlighted node, its category stays open, and the fan list
// shows its fans; every series of the tree is tried.
TEST(SelectionPanel, AClickedSeriesIsTheHighlightedAndTheListedOne) {
  ShownPanel sample;
  ASSERT_TRUE(sample.Open());
  TSelectionPanel& panel = *sample.panel;
  panel.FilterButton(GB_AllMot)->click();
  QTreeWidget& tree = *panel.TypeList();
  std::vector<std::string> series;
  for (QTreeWidgetItemIterator it(&tree); *it != nullptr; ++it)
    if ((*it)->parent() != nullptr && (*it)->childCount() == 0)
      series.push_back((*it)->text(0).toStdString());
  ASSERT_GT(series.size(), 3u);
  for (const std::string& name : series) {
    SCOPED_TRACE(name);
    // Open only the clicked series' category, the others closed.
    for (int r = 0; r < tree.topLevelItemCount(); ++r) tree.topLevelItem(r)->setExpanded(false);
    QTreeWidgetItem* item = FindItem(tree, QString::fromStdString(name));
    ASSERT_NE(item, nullptr);
    for (QTreeWidgetItem* p = item->parent(); p != nullptr; p = p->parent()) p->setExpanded(true);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(item).center());
    QTreeWidgetItem* current = tree.currentItem();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->text(0).toStdString(), name);
    ASSERT_EQ(tree.selectedItems().size(), 1);
    EXPECT_EQ(tree.selectedItems().first(), current);
    for (QTreeWidgetItem* p = current->parent(); p != nullptr; p = p->parent())
      EXPECT_TRUE(p->isExpanded()) << p->text(0).toStdString();
    const TBrowserNode* selected = panel.Browser().TypeList.Selected;
    ASSERT_NE(selected, nullptr);
    ASSERT_NE(selected->Cat, nullptr);
    EXPECT_EQ(selected->Text, name);
    int listed = 0;
    panel.Browser().FanList.ForEach([&](const TBrowserNode& node) {
      if (node.Fan == nullptr) return;
      ++listed;
      EXPECT_EQ(node.Fan->FanLI->Parent(), selected->Cat) << node.Text;
    });
    EXPECT_GT(listed, 0);
  }
  ResetGlobals();
}

// A double click on a series (its second click arriving while the first one's list is
// being filled) lists the series' fans like a single click; so does a click on a series
// right after a double click on another one.
TEST(SelectionPanel, ADoubleClickedSeriesListsItsFans) {
  ShownPanel sample;
  ASSERT_TRUE(sample.Open());
  TSelectionPanel& panel = *sample.panel;
  panel.FilterButton(GB_AllMot)->click();
  QTreeWidget& tree = *panel.TypeList();
  std::vector<std::string> series;
  for (QTreeWidgetItemIterator it(&tree); *it != nullptr; ++it)
    if ((*it)->parent() != nullptr && (*it)->childCount() == 0)
      series.push_back((*it)->text(0).toStdString());
  ASSERT_GT(series.size(), 3u);
  for (const std::string& name : series) {
    SCOPED_TRACE(name);
    QTreeWidgetItem* item = FindItem(tree, QString::fromStdString(name));
    ASSERT_NE(item, nullptr);
    for (QTreeWidgetItem* p = item->parent(); p != nullptr; p = p->parent()) p->setExpanded(true);
    tree.scrollToItem(item);
    const QPoint at = tree.visualItemRect(item).center();
    DoubleClick(*tree.viewport(), at);
    SettleEvents();
    ASSERT_NE(tree.currentItem(), nullptr);
    EXPECT_EQ(tree.currentItem()->text(0).toStdString(), name);
    EXPECT_GT(panel.FanList()->topLevelItemCount(), 0) << "the fan list is empty";
    const TBrowserNode* selected = panel.Browser().TypeList.Selected;
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->Text, name);
  }
  ResetGlobals();
}

// A fan opened elsewhere (a search's hand-over of a belt-driven fan) is selected in the
// browser from outside: the trees show its series and fan at once, and a series clicked
// next lists its own fans. The trees' items name the browser's nodes, which the
// selection from outside built anew.
TEST(SelectionPanel, AFanSelectedFromOutsideIsShownAndTheNextSeriesListed) {
  ShownPanel sample;
  ASSERT_TRUE(sample.Open());
  TSelectionPanel& panel = *sample.panel;
  panel.LoadTypeList();

  TFindFanWith with;
  InitFindFanWith(with);
  with.MainFilter.MotorType = "IEC";
  panel.Browser().SetMyCategories(with, "RBR");
  const TCatListItem* series = sample.fans.FindSerie(with.MainCat, with.SubCat, with.SerieID);
  ASSERT_NE(series, nullptr);
  for (const auto& fan : series->FanList)
    if (fan->vTyp.rfind("RBR 400", 0) == 0 && with.vTyp.empty()) with.vTyp = fan->vTyp;
  ASSERT_FALSE(with.vTyp.empty());
  static_cast<IBrowser&>(panel.Browser()).SelectInBrowser(with);
  QTreeWidget& tree = *panel.TypeList();
  ASSERT_NE(tree.currentItem(), nullptr);
  EXPECT_EQ(tree.currentItem()->text(0), "RBR");
  ASSERT_NE(panel.FanList()->currentItem(), nullptr);
  EXPECT_TRUE(panel.FanList()->currentItem()->text(0).startsWith("RBR 400"));

  // Every other series of the tree, clicked, lists its own fans.
  std::vector<std::string> names;
  for (QTreeWidgetItemIterator it(&tree); *it != nullptr; ++it)
    if ((*it)->parent() != nullptr && (*it)->childCount() == 0 && (*it)->text(0) != "RBR")
      names.push_back((*it)->text(0).toStdString());
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    QTreeWidgetItem* item = FindItem(tree, QString::fromStdString(name));
    ASSERT_NE(item, nullptr);
    for (QTreeWidgetItem* p = item->parent(); p != nullptr; p = p->parent()) p->setExpanded(true);
    tree.scrollToItem(item);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(item).center());
    const TBrowserNode* selected = panel.Browser().TypeList.Selected;
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->Text, name);
    panel.Browser().FanList.ForEach([&](const TBrowserNode& node) {
      if (node.Fan == nullptr) return;
      EXPECT_EQ(node.Fan->FanLI->Parent(), selected->Cat) << node.Text;
    });
  }
  ResetGlobals();
}

// The buttons of the fan-grid and air-curtain panels speak the program language and
// follow a switch of it.
TEST(SelectionPanel, PanelButtonsFollowTheProgramLanguage) {
  SampleLists sample;
  ASSERT_TRUE(sample.Load());
  TSelectionPanel panel(sample.fans, sample.motors);
  const auto caption = [&panel](const char* name) {
    auto* button = panel.findChild<QPushButton*>(name);
    return button == nullptr ? std::string("(none)") : button->text().toStdString();
  };
  EXPECT_EQ(caption("GB_AirCurtainsSelection"), "Selection");
  EXPECT_EQ(caption("GB_SearchFG"), "Search");
  Globals().AppLanguage->SetLangID(1031);
  panel.Translate();
  EXPECT_EQ(caption("GB_AirCurtainsSelection"), "Auswahl");
  EXPECT_EQ(caption("GB_SearchFG"), "Suchen");
  ResetGlobals();
}

// The sizes of the opening beside the fan list of a fan-grid series take what is typed,
// every key, and read it when the edit is left: a figure in either convention is taken as
// meant, an empty edit as none; anything else is refused with a message naming the text,
// the size before kept. The search does not start on a refused size.
TEST(SelectionPanel, TypedOpeningSizesTakenAsMeantOrRefused) {
  ShownPanel sample;
  ASSERT_TRUE(sample.Open());
  TSelectionPanel& panel = *sample.panel;
  RecordedMessages messages;
  Globals().Messages = &messages;
  ASSERT_TRUE(sample.ShowGridPanel()) << "no fan-grid series in the sample";
  auto* height = panel.findChild<QLineEdit*>("Edit_FreeHeight");
  const auto type = [&](const std::string& text) {
    height->setFocus();
    height->selectAll();
    QTest::keyClicks(height, QString::fromStdString(text));
    if (text.empty()) QTest::keyClick(height, Qt::Key_Delete);
    EXPECT_EQ(height->text().toStdString(), text) << "a key was dropped";
    QTest::keyClick(height, Qt::Key_Return);
  };
  ForEachTypedFigure([&](const TTypedFigure& c, const TFormatSettings& fs) {
    type("2000");
    messages.Clear();
    type(c.Text);
    const std::optional<double> value = c.Text.empty() ? 0.0 : c.In(fs);
    if (value && *value >= 0 && *value <= kMostOpening) {
      EXPECT_TRUE(messages.Entries().empty());
      EXPECT_DOUBLE_EQ(panel.Browser().FreeHeight(), *value);
    } else {
      ASSERT_EQ(messages.Entries().size(), 1u);
      EXPECT_NE(messages.Entries()[0].Text.find(c.Text), std::string::npos);
      EXPECT_EQ(height->text(), "2000");
      EXPECT_DOUBLE_EQ(panel.Browser().FreeHeight(), 2000);
    }
  });
  int searches = 0;
  panel.SearchFanGrid = [&searches] { ++searches; };
  height->setFocus();
  height->selectAll();
  QTest::keyClicks(height, "-5");
  messages.Clear();
  QTest::mouseClick(panel.findChild<QPushButton*>("GB_SearchFG"), Qt::LeftButton);
  SettleEvents();
  EXPECT_EQ(searches, 0);
  EXPECT_EQ(messages.Entries().size(), 1u);
  EXPECT_EQ(height->text(), "2000");
  Globals().Messages = nullptr;
  ResetGlobals();
}

// The opening typed in mm keeps its size when the unit becomes inch, as on the fan-grid
// search page: its figures are converted (four significant digits) and taken as the
// opening in inch; back in mm they read as typed.
TEST(SelectionPanel, TypedOpeningKeepsItsSizeThroughTheUnitSwitch) {
  const ScopedFormatSettings english(EnglishFormatSettings());
  ShownPanel sample;
  ASSERT_TRUE(sample.Open());
  ASSERT_TRUE(sample.ShowGridPanel()) << "no fan-grid series in the sample";
  TSelectionPanel& panel = *sample.panel;
  RecordedMessages messages;
  Globals().Messages = &messages;
  auto* height = panel.findChild<QLineEdit*>("Edit_FreeHeight");
  auto* width = panel.findChild<QLineEdit*>("Edit_FreeWidth");
  auto* unit = panel.findChild<QComboBox*>("CB_UnitOfMeasure");
  ASSERT_TRUE(height && width && unit);
  for (const auto& [edit, text] : {std::pair{height, "2000"}, std::pair{width, "2500"}}) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  const TGridEdits& grid = panel.Browser().Grid;
  for (const auto& [index, h, w] :
       {std::tuple{1, "78.74", "98.43"}, std::tuple{0, "2000", "2500"}}) {
    SCOPED_TRACE(index == 1 ? "inch" : "mm");
    unit->setFocus();
    QTest::keyClick(unit, index == 1 ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(unit->currentIndex(), index);
    EXPECT_EQ(height->text(), h);
    EXPECT_EQ(width->text(), w);
    EXPECT_EQ(grid.Unit, index);
    EXPECT_EQ(grid.FreeHeight, h);
    EXPECT_EQ(grid.FreeWidth, w);
  }
  EXPECT_TRUE(messages.Entries().empty());
  Globals().Messages = nullptr;
  ResetGlobals();
}

// A refused size of the opening is named as its label names it, in either language: the
// short "H" and "W" ("B" in German), not the long names the search page's labels show.
TEST(SelectionPanel, RefusedSizesNamedAsTheirLabels) {
  const struct {
    int LangID;
    const char *Edit, *Label, *Message;
  } cases[] = {
      {1033, "Edit_FreeHeight", "Label_FreeHeight", "H: abc is not a number."},
      {1033, "Edit_FreeWidth", "Label_FreeWidth", "W: abc is not a number."},
      {1031, "Edit_FreeHeight", "Label_FreeHeight", "H: abc ist keine Zahl."},
      {1031, "Edit_FreeWidth", "Label_FreeWidth", "B: abc ist keine Zahl."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.LangID) + " " + c.Edit);
    ShownPanel sample;
    Globals().AppLanguage->SetLangID(static_cast<std::uint16_t>(c.LangID));
    ASSERT_TRUE(sample.Open());
    ASSERT_TRUE(sample.ShowGridPanel()) << "no fan-grid series in the sample";
    RecordedMessages messages;
    Globals().Messages = &messages;
    auto* edit = sample.panel->findChild<QLineEdit*>(c.Edit);
    auto* label = sample.panel->findChild<QLabel*>(c.Label);
    ASSERT_TRUE(edit && label);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "abc");
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_EQ(messages.Entries().size(), 1u);
    EXPECT_EQ(messages.Entries()[0].Text, c.Message);
    EXPECT_EQ(messages.Entries()[0].Text.rfind(label->text().toStdString() + ": ", 0), 0u)
        << "label " << label->text().toStdString();
    Globals().Messages = nullptr;
  }
  ResetGlobals();
}

// A fan view's category picture replaces the quick information's; an empty file keeps
// the picture shown.
TEST(SelectionPanel, CategoryPictureFromAFanView) {
  ResetGlobals();
  TempFolder tmp;
  const std::string file = tmp.Dir() + "cat.png";
  QImage picture(80, 80, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(QString::fromStdString(file), "PNG"));
  TListOfFans fans;
  TMotorList motors;
  TSelectionPanel panel(fans, motors);
  auto* image = panel.findChild<QLabel*>("ImageCategory");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(panel.Browser().CategoryPicture(file), file);
  EXPECT_FALSE(image->pixmap().isNull());
  EXPECT_EQ(panel.Browser().CategoryPicture(""), file);
  EXPECT_FALSE(image->pixmap().isNull());
}

}  // namespace
}  // namespace zephra::test
