// The offer page of the fan view on screen: clicks on the alternative mark, the quantity
// typed after F2 with the totals that follow, and the tender preview when focus leaves
// the list.

#include "viewer/ui/offer/offer_page_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTableView>
#include <QTest>
#include <filesystem>

#include "base/db/connection_params.h"
#include "base/db/query.h"
#include "base/db/sqlite_connection.h"
#include "base/doc/document_panels.h"
#include "base/globals.h"
#include "base/prompts.h"
#include "base/text/text_routines.h"
#include "base/ui/dl_panel_form.h"
#include "engine/accessories.h"
#include "engine/variants.h"
#include "tests/support/fan_view_fixture.h"
#include "tests/support/files_fixture.h"
#include "tests/support/languages_fixture.h"
#include "tests/support/qt_fixture.h"
#include "viewer/ui/fan_view_form.h"

namespace zephra::test {
namespace {

class TenderCount : public IFanViewPart {
 public:
  void TenderPreviewDue(TFanViewer&) override { ++Rebuilds; }
  int Rebuilds = 0;
};

class OfferTabTest : public ::testing::Test {
 protected:
  OfferTabTest() {
    view.Request() = views.Request("WAX 250-4E");
    view.LoadFan(*view.Request().Fan);
    view.Viewer().AddPart(tender);
    view.resize(1200, 760);
    view.Viewer().PageClick(fpOffer);
    view.ShowState();
    view.show();
    QApplication::setActiveWindow(&view);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&view));
    // Nothing ordered but one accessory of 20.
    TVariante& variant = *view.Viewer().SelVar();
    for (const auto& f : variant.Fans()) f->Anzahl = 0;
    for (const auto& a : variant.Accessories()) {
      a->Anzahl = 0;
      a->MustHave = a->AccIncluded = false;
    }
    view.Offer().FillAccessories();
    view.OfferTab().ShowModel();
  }
  QTableView& List() { return *view.OfferTab().MLV_Accessories; }
  TAccessorie& Row(int row) { return *view.Offer().Article(TOfferList::olAccessories, row); }
  QPoint At(int row, int x) { return QPoint(x, List().rowViewportPosition(row) + 8); }

  SampleViewsFixture views;
  ScriptedPrompts prompts;
  TenderCount tender;
  viewer::TFormViewer view{prompts};
};

TEST_F(OfferTabTest, OptionalColumnTogglesTheMarkOfOptionalRowsOnly) {
  constexpr int kOptionalX = 46 + 355 + 115 + 10;
  QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, At(0, kOptionalX));
  EXPECT_TRUE(Row(0).Alternative);
  EXPECT_EQ(List().model()->index(0, 3).data(Qt::UserRole + 1).toInt(), omAlternative);
  QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, At(0, kOptionalX));
  EXPECT_FALSE(Row(0).Alternative);
  Row(1).MustHave = true;
  QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, At(1, kOptionalX));
  EXPECT_FALSE(Row(1).Alternative);
}

TEST_F(OfferTabTest, F2DigitsAndEnterSetTheQuantityAndTheTotals) {
  Row(0).Price = 20;
  QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, At(0, 100));
  ASSERT_EQ(Row(0).Anzahl, 1);
  EXPECT_EQ(view.OfferTab().EditListPrice->text().toStdString(), "20.00");
  List().setFocus();
  QTest::keyClick(&List(), Qt::Key_F2);
  auto* editor = List().findChild<QLineEdit*>("QuantityEditor");
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, "x5");
  EXPECT_EQ(editor->text(), "5") << "digits only";
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();  // the view commits after the editor saw the key
  EXPECT_EQ(Row(0).Anzahl, 5);
  EXPECT_EQ(List().model()->index(0, 0).data().toString(), "5");
  EXPECT_EQ(view.OfferTab().EditListPrice->text().toStdString(), "100.00");
}

TEST_F(OfferTabTest, LeavingTheListRebuildsTheTenderPreview) {
  List().setFocus();
  ASSERT_TRUE(List().hasFocus());
  const int before = tender.Rebuilds;
  view.OfferTab().BOM_Comment->setFocus();
  EXPECT_EQ(tender.Rebuilds, before + 1);
}

TEST_F(OfferTabTest, TenderPanelSavesTheArticlesTextAndOpensIt) {
  const std::string dir = ui::test::SampleCatalogueFolder();
  TDBConnection texts, blocks;
  struct TReset {
    int Lang = Globals().ProgramLanguage, Width = Globals().MaxLenTenderText;
    ~TReset() {
      Globals().TextTenderConn = Globals().TextBlockConn = nullptr;
      Globals().ProgramLanguage = Lang;
      Globals().MaxLenTenderText = Width;
    }
  } reset;
  ASSERT_TRUE(
      OpenDBConnection(&texts, {kProviderJet, dir, "TxtTender.mdb", "", TDBmode::dbmRead, "", ""}));
  ASSERT_TRUE(
      OpenDBConnection(&blocks, {kProviderJet, dir, "TxtBS.mdb", "", TDBmode::dbmRead, "", ""}));
  Globals().TextBlockConn = &blocks;
  TDBQuery q(&texts);
  q.SetSQL("SELECT Kennung FROM TexteA WHERE Kennung LIKE 'AT-ACC-%' ORDER BY Kennung");
  q.Open();
  ASSERT_FALSE(q.Eof());
  Row(0).AText = q.FieldValue(0).Text();
  Globals().TextTenderConn = &texts;
  QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, At(0, 100));
  view.OfferTab().ShowModel();
  ui::TForm_DLPanel* panel = nullptr;
  for (auto* p : view.OfferTab().SB_AccDoku->findChildren<ui::TForm_DLPanel*>())
    if (p->Entry().Kind == dkTenderDoc) panel = p;
  ASSERT_NE(panel, nullptr) << "the article's tender text has its panel";

  GermanEnglishLanguages languages;
  Globals().ProgramLanguage = 1031;
  TempFolder tmp;
  const std::string file = tmp.Dir() + "acc.doc";  // a document wrapped as text
  Globals().MaxLenTenderText = 30;
  prompts.AnswerSaveFile(file);
  prompts.AnswerOpenDocument(true);
  panel->ReleaseFirst();
  ASSERT_TRUE(std::filesystem::exists(file)) << "wrapped text for a positive line length";
  for (const std::string& line : SplitTextLines(ReadFileText(file))) EXPECT_LE(line.size(), 30u);
  ASSERT_FALSE(prompts.Records().empty());
  EXPECT_EQ(prompts.Records().back().Kind, ScriptedPrompts::TKind::OpenDocument);

  Globals().TextTenderConn = nullptr;  // no text database: nothing written, the user told
  const std::string none = tmp.Dir() + "none.doc";
  prompts.AnswerSaveFile(none);
  panel->ReleaseFirst();
  EXPECT_FALSE(std::filesystem::exists(none));
  EXPECT_EQ(prompts.Records().back().Kind, ScriptedPrompts::TKind::Message);
}

}  // namespace
}  // namespace zephra::test
