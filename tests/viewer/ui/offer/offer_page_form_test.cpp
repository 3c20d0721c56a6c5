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
#include "tests/support/typed_figures.h"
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

TEST_F(OfferTabTest, F2AQuantityAndEnterSetTheQuantityAndTheTotals) {
  Row(0).Price = 20;
  QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, At(0, 100));
  ASSERT_EQ(Row(0).Anzahl, 1);
  EXPECT_EQ(view.OfferTab().EditListPrice->text().toStdString(), "20.00");
  List().setFocus();
  QTest::keyClick(&List(), Qt::Key_F2);
  auto* editor = List().findChild<QLineEdit*>("QuantityEditor");
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, "5");
  QTest::keyClick(editor, Qt::Key_Return);
  SettleEvents();  // the view commits after the editor saw the key
  EXPECT_EQ(Row(0).Anzahl, 5);
  EXPECT_EQ(List().model()->index(0, 0).data().toString(), "5");
  EXPECT_EQ(view.OfferTab().EditListPrice->text().toStdString(), "100.00");
}

// The quantity editor takes every key typed and reads the text as a whole figure when it
// is left: a figure in either convention is taken as meant, an empty editor as none. A
// fraction, a figure of 1000 and more, an exponent or letters are refused with a message
// naming the text: after Return or Tab the editor stays open with the quantity before, also
// while the message's window has the focus; after a click elsewhere the list keeps it.
// Escape gives up the text without a message.
TEST_F(OfferTabTest, TypedQuantityTakenAsMeantOrRefused) {
  QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, At(0, 100));
  ASSERT_EQ(Row(0).Anzahl, 1);
  const auto editor = [this] { return List().findChild<QLineEdit*>("QuantityEditor"); };
  const auto type = [&](const std::string& text) {
    List().setFocus();
    QTest::keyClick(&List(), Qt::Key_F2);
    QLineEdit* edit = editor();
    EXPECT_NE(edit, nullptr);
    if (edit == nullptr) return edit;
    QTest::keyClicks(edit, QString::fromStdString(text));
    if (text.empty()) QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text().toStdString(), text) << "a key was dropped";
    return edit;
  };
  const auto settle = [] {
    SettleEvents();  // the view commits after the editor saw the key
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  ForEachTypedFigure([&](const TTypedFigure& c, const TFormatSettings& fs) {
    for (const Qt::Key leave : {Qt::Key_Return, Qt::Key_Tab}) {
      SCOPED_TRACE(leave == Qt::Key_Tab ? "Tab" : "Return");
      QTest::keyClick(type("7"), Qt::Key_Return);
      settle();
      ASSERT_EQ(Row(0).Anzahl, 7);
      prompts.Clear();
      QLineEdit* edit = type(c.Text);
      ASSERT_NE(edit, nullptr);
      QTest::keyClick(edit, leave);
      settle();
      const std::optional<double> value = c.Text.empty() ? 0.0 : c.In(fs);
      if (value && *value >= 0 && *value < 1000 && *value == static_cast<int>(*value)) {
        EXPECT_TRUE(prompts.Messages().empty());
        EXPECT_EQ(Row(0).Anzahl, static_cast<int>(*value));
        EXPECT_EQ(editor(), nullptr);
      } else {
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_NE(prompts.Messages()[0].Text.find(c.Text), std::string::npos);
        EXPECT_EQ(Row(0).Anzahl, 7);
        ASSERT_EQ(editor(), edit) << "the editor stays open";
        EXPECT_EQ(edit->text(), "7");
        QTest::keyClick(edit, Qt::Key_Escape);
        settle();
      }
    }
  });
  {
    // a refusal's window takes the focus for a while: the editor stays
    QLineEdit* edit = type("2,5");
    ASSERT_NE(edit, nullptr);
    QTest::keyClick(edit, Qt::Key_Return);
    QWidget message;
    message.show();
    QApplication::setActiveWindow(&message);
    settle();
    message.close();
    QApplication::setActiveWindow(&view);
    settle();
    ASSERT_EQ(editor(), edit) << "the editor stays open";
    EXPECT_EQ(edit->text(), "7");
    QTest::keyClick(edit, Qt::Key_Escape);
    settle();
  }
  // Leaving by a click elsewhere, and giving up by Escape.
  for (const bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Escape" : "a click into the note");
    QTest::keyClick(type("7"), Qt::Key_Return);
    settle();
    prompts.Clear();
    QLineEdit* edit = type("2,5");
    ASSERT_NE(edit, nullptr);
    if (escape)
      QTest::keyClick(edit, Qt::Key_Escape);
    else
      QTest::mouseClick(view.OfferTab().BOM_Comment->viewport(), Qt::LeftButton);
    settle();
    EXPECT_EQ(prompts.Messages().size(), escape ? 0u : 1u);
    EXPECT_EQ(Row(0).Anzahl, 7);
    EXPECT_EQ(editor(), nullptr);
  }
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
