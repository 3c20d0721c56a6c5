// The selection panel offscreen on the sample catalogue, in German.

#include "app/ui/catalogue_browser_form.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTreeWidget>

#include "base/db/connection_owner.h"
#include "base/db/connection_params.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "engine/motor_list.h"
#include "tests/support/files_fixture.h"
#include "tests/support/sample_catalogue.h"
#include "tests/support/sample_catalogue_fixture.h"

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

TEST(SelectionPanel, MotorPanelQuickInformationAndKnowledgeText) {
  ResetGlobals();
  SampleTranslations languages;
  TListOfFans fans;
  TMotorList motors;
  Connect(fans, "ZephraDB.mdb");
  Connect(motors, "ZephraDB.mdb");
  motors.SetTable("Motor_Kennungen");
  ASSERT_TRUE(fans.LoadFanList());
  ASSERT_TRUE(motors.LoadFromDB());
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
