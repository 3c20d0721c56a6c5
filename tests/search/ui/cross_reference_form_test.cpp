// The cross-reference window on the sample catalogue, step by step: the competitor list
// and its filters, a competitor without own types, the own types with their quick
// information, "Select Product" and "Close", and the captions after a language switch.
#include "search/ui/cross_reference_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTreeWidget>
#include <string>
#include <utility>
#include <vector>

#include "base/db/connection_params.h"
#include "base/db/sqlite_connection.h"
#include "base/globals.h"
#include "base/i18n/catalogue_title.h"
#include "base/i18n/translations.h"
#include "base/ui/dl_panel_form.h"
#include "tests/support/qt_fixture.h"
#include "tests/support/search_setup.h"

namespace zephra::ui {
namespace {

class CrossReferenceFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGlobals();
    ASSERT_TRUE(OpenDBConnection(&conn_, {kProviderJet, test::SampleCatalogueFolder(),
                                          "ZephraDB.mdb", "", TDBmode::dbmRead, "", ""}));
    form_ = std::make_unique<TFormCrossReference>(
        conn_, TDirectSearchServices{&prompts_, nullptr, nullptr});
    form_->SearchComp();
    form_->show();
  }
  void TearDown() override {
    form_.reset();
    ResetGlobals();
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int i = 0; i < form_->ALV_CrossRef->topLevelItemCount(); ++i)
      names.push_back(form_->ALV_CrossRef->topLevelItem(i)->text(5).toStdString());
    return names;
  }
  void SelectCompetitor(const std::string& name) {
    for (int i = 0; i < form_->ALV_CrossRef->topLevelItemCount(); ++i)
      if (form_->ALV_CrossRef->topLevelItem(i)->text(5).toStdString() == name)
        return form_->ALV_CrossRef->setCurrentItem(form_->ALV_CrossRef->topLevelItem(i));
    FAIL() << name << " not listed";
  }
  // Drops the box down (its list is made then) and picks the entry as a user would.
  static void Choose(TFilterBox& box, const QString& text) {
    box.showPopup();
    box.hidePopup();
    const int index = box.findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box.setCurrentIndex(index);
    emit box.activated(index);
  }
  int Panels(QScrollArea& box) const {
    return static_cast<int>(box.widget()->findChildren<TForm_DLPanel*>().size());
  }

  TDBConnection conn_;
  TDBConnection shortDescriptions_;  // for a window made with its knowledge texts
  ScriptedPrompts prompts_;
  std::unique_ptr<TFormCrossReference> form_;
};

TEST_F(CrossReferenceFormTest, FiltersListTheCompetitorsAndTheNameSearchesAfterTyping) {
  EXPECT_EQ(Names(), (std::vector<std::string>{"AX-1 315", "AX-1 400", "RB 250"}));
  Choose(*form_->ACB_Competitor, "Mitbewerber B");
  EXPECT_EQ(Names(), (std::vector<std::string>{"RB 250"})) << "a box change searches at once";
  Choose(*form_->ACB_Competitor, "");
  EXPECT_EQ(Names().size(), 3u);

  QTest::keyClicks(form_->QmEditName, "AX*");
  EXPECT_EQ(Names().size(), 3u) << "the name waits for the last key";
  test::WaitUntil([&] { return Names().size() == 2; });
  EXPECT_EQ(Names(), (std::vector<std::string>{"AX-1 315", "AX-1 400"}));
  EXPECT_TRUE(prompts_.Records().empty());
}

TEST_F(CrossReferenceFormTest, CompetitorOwnTypesQuickInformationAndHandOver) {
  SelectCompetitor("AX-1 400");
  EXPECT_TRUE(form_->Label_NoZP10Types->isVisible());
  EXPECT_FALSE(form_->ALV_ZP10->isVisible());
  EXPECT_TRUE(form_->ASB_crPDF->isVisible());
  EXPECT_EQ(Panels(*form_->ASB_crPDF), 1) << "the competitor's document";

  SelectCompetitor("RB 250");
  EXPECT_FALSE(form_->Label_NoZP10Types->isVisible());
  ASSERT_EQ(form_->ALV_ZP10->topLevelItemCount(), 2);
  EXPECT_EQ(Panels(*form_->ASB_crPDF), 1) << "its own document instead of the one before";
  EXPECT_FALSE(form_->GB_SelectProduct->isVisible());

  form_->ALV_ZP10->setCurrentItem(form_->ALV_ZP10->topLevelItem(0));
  EXPECT_TRUE(form_->GB_SelectProduct->isVisible());
  EXPECT_EQ(form_->ALV_ZP10->topLevelItem(0)->text(0).toStdString(),
            form_->Core().OwnTypes()[0].Variante.ArtNr);
  const auto& documents = form_->Core().QuickInfo(0).Documents;
  EXPECT_EQ(form_->SB_AccAddFiles->isVisible(), !documents.empty());
  EXPECT_EQ(Panels(*form_->SB_AccAddFiles), static_cast<int>(documents.size()));
  form_->ALV_ZP10->clearSelection();
  EXPECT_FALSE(form_->GB_SelectProduct->isVisible()) << "deselecting hides it";
  EXPECT_FALSE(form_->SB_AccAddFiles->isVisible());

  form_->ALV_ZP10->setCurrentItem(form_->ALV_ZP10->topLevelItem(1));
  form_->GB_SelectProduct->click();
  EXPECT_EQ(form_->result(), QDialog::Accepted);
  const TFanHandOver chosen = form_->Core().HandOver();
  EXPECT_EQ(chosen.Source, TChoiceSource::CrossReference);
  ASSERT_EQ(chosen.Fans.size(), 1u);
  EXPECT_EQ(chosen.Fans[0].vTyp, form_->Core().OwnTypes()[1].vTyp);

  form_->show();  // the filters and lists stay for the next use
  EXPECT_EQ(form_->ALV_ZP10->topLevelItemCount(), 2);
  form_->SB_DirectClose->click();
  EXPECT_EQ(form_->result(), QDialog::Rejected);
  EXPECT_TRUE(form_->Core().HandOver().Fans.empty());
}

// An own type of a competitor listed for another name than the one typed (the name's
// search still to run after the last keystroke) is not handed over: "Select Product" says
// that the list was made for other criteria and the window stays.
TEST_F(CrossReferenceFormTest, OwnTypeOfACompetitorFoundForAnEarlierNameIsNotHandedOver) {
  SelectCompetitor("RB 250");
  ASSERT_GT(form_->ALV_ZP10->topLevelItemCount(), 0);
  form_->ALV_ZP10->setCurrentItem(form_->ALV_ZP10->topLevelItem(0));
  QTest::keyClicks(form_->QmEditName, "AX*");
  form_->GB_SelectProduct->click();
  EXPECT_TRUE(form_->isVisible());
  EXPECT_TRUE(form_->Core().HandOver().Fans.empty());
  ASSERT_EQ(prompts_.Records().size(), 1u);
  EXPECT_EQ(prompts_.Records()[0].Text,
            "Die Liste wurde f\u00fcr andere Suchkriterien erstellt. Bitte erneut suchen.");
}

// Return (or Enter) in the name searches at once, and in a filter box searches again; it
// hands over no own type, not even the one the user marked (the fields own the key, not
// "Select Product"), and neither does Return in the competitor list. Return on the own
// type marked hands it over as "Select Product" does.
TEST_F(CrossReferenceFormTest, ReturnInAFieldSearchesAndOnTheOwnTypeHandsItOver) {
  form_->activateWindow();
  QApplication::setActiveWindow(form_.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  const auto markOwnType = [this] {
    SelectCompetitor("RB 250");
    ASSERT_GT(form_->ALV_ZP10->topLevelItemCount(), 0);
    form_->ALV_ZP10->setCurrentItem(form_->ALV_ZP10->topLevelItem(0));
    ASSERT_TRUE(form_->GB_SelectProduct->isVisible());
  };
  ASSERT_NO_FATAL_FAILURE(markOwnType());
  form_->QmEditName->setFocus();
  QTest::keyClicks(form_->QmEditName, "RB*");
  QTest::keyClick(form_->QmEditName, Qt::Key_Return);
  EXPECT_EQ(Names(), (std::vector<std::string>{"RB 250"})) << "searched at once";
  EXPECT_TRUE(form_->isVisible());
  EXPECT_TRUE(form_->Core().HandOver().Fans.empty());
  for (QWidget* field : std::initializer_list<QWidget*>{form_->QmEditName, form_->ACB_TypeOfFan,
                                                        form_->ACB_Competitor}) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
      SCOPED_TRACE(field->objectName().toStdString());
      ASSERT_NO_FATAL_FAILURE(markOwnType());
      field->setFocus();
      QTest::keyClick(field, key);
      EXPECT_TRUE(form_->isVisible());
      EXPECT_TRUE(form_->Core().HandOver().Fans.empty());
      EXPECT_EQ(form_->ALV_ZP10->topLevelItemCount(), 0) << "searched again";
      EXPECT_EQ(form_->focusWidget(), field);
    }
  }
  EXPECT_TRUE(prompts_.Records().empty());
  ASSERT_NO_FATAL_FAILURE(markOwnType());
  form_->ALV_CrossRef->setFocus();
  QTest::keyClick(form_->ALV_CrossRef, Qt::Key_Return);
  EXPECT_TRUE(form_->isVisible()) << "Return in the competitor list";
  EXPECT_TRUE(form_->Core().HandOver().Fans.empty());

  form_->ALV_ZP10->setFocus();
  QTest::keyClick(form_->ALV_ZP10, Qt::Key_Return);
  EXPECT_EQ(form_->result(), QDialog::Accepted);
  ASSERT_EQ(form_->Core().HandOver().Fans.size(), 1u);
  EXPECT_EQ(form_->Core().HandOver().Fans[0].vTyp, form_->Core().OwnTypes()[0].vTyp);
}

// In English the type of fan and the competitor read in English, in the list and in the
// boxes, and the box still filters by the catalogue's value.
TEST_F(CrossReferenceFormTest, EnglishShowsTypeAndCompetitorInEnglish) {
  TCatalogueLanguages languages({kProviderJet, test::SampleCatalogueFolder(), "ZephraDB.mdb", ""});
  Globals().ProgramLanguage = 1033;
  Globals().AppLanguage->SetLangID(1033);
  form_->SearchComp();
  Choose(*form_->ACB_Competitor, "Competitor B");
  ASSERT_EQ(Names(), (std::vector<std::string>{"RB 250"}));
  QTreeWidgetItem* row = form_->ALV_CrossRef->topLevelItem(0);
  EXPECT_EQ(row->text(0).toStdString(), "Centrifugal");
  EXPECT_EQ(row->text(1).toStdString(), "Competitor B");
  form_->ACB_TypeOfFan->showPopup();
  form_->ACB_TypeOfFan->hidePopup();
  EXPECT_GE(form_->ACB_TypeOfFan->findText("Centrifugal"), 0);
  EXPECT_LT(form_->ACB_TypeOfFan->findText("Radial"), 0);
}

TEST_F(CrossReferenceFormTest, LanguageSwitchTranslatesTheCaptions) {
  TCatalogueLanguages languages({kProviderJet, test::SampleCatalogueFolder(), "ZephraDB.mdb", ""});
  const auto captions = [this] {
    std::vector<std::string> texts{form_->GB_SelectProduct->text().toStdString(),
                                   form_->SB_DirectClose->text().toStdString(),
                                   form_->ALV_ZP10->headerItem()->text(0).toStdString()};
    return texts;
  };
  const auto use = [](int langID) {
    Globals().ProgramLanguage = langID;
    Globals().AppLanguage->SetLangID(static_cast<std::uint16_t>(langID));
  };
  use(1031);
  form_->Translate();
  const std::vector<std::string> german = captions();
  SelectCompetitor("RB 250");
  use(1033);
  form_->Translate();
  const std::vector<std::string> english = captions();
  // the rows shown follow too, the selection stays
  ASSERT_NE(form_->ALV_CrossRef->currentItem(), nullptr);
  EXPECT_EQ(form_->ALV_CrossRef->currentItem()->text(1).toStdString(), "Competitor B");
  ASSERT_GT(form_->ALV_ZP10->topLevelItemCount(), 0);
  EXPECT_EQ(form_->ALV_ZP10->topLevelItem(0)->text(1).toStdString(),
            CatalogueTitle(form_->Core().OwnTypes()[0].Variante.Bezeichnung,
                           form_->Core().OwnTypes()[0].Variante.LangID));
  EXPECT_EQ(english, (std::vector<std::string>{"Select Product", "Close", "Art. no."}));
  EXPECT_NE(german[0], english[0]);
  EXPECT_NE(german[1], english[1]);
  // the competitor list's columns are the filters' captions
  auto* filters = form_->findChild<QFormLayout*>();
  ASSERT_NE(filters, nullptr);
  auto* label = qobject_cast<QLabel*>(filters->labelForField(form_->ACB_TypeOfFan));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), form_->ALV_CrossRef->headerItem()->text(0));
  EXPECT_EQ(label->text().toStdString(), TranslateText("Type of fan:"));
}

// A language switch reaches what the rows chosen show: the competitor's document, the own
// type's knowledge text and its documents read in the new language at once, as when the
// rows are chosen again in it, German to English and back.
TEST_F(CrossReferenceFormTest, LanguageSwitchRefreshesTheQuickInformation) {
  TCatalogueLanguages languages({kProviderJet, test::SampleCatalogueFolder(), "ZephraDB.mdb", ""});
  ASSERT_TRUE(OpenDBConnection(
      &shortDescriptions_,
      {kProviderJet, test::SampleCatalogueFolder(), "TxtSDesc.mdb", "", TDBmode::dbmRead, "", ""}));
  form_ = std::make_unique<TFormCrossReference>(
      conn_, TDirectSearchServices{&prompts_, &shortDescriptions_, nullptr});
  form_->SearchComp();
  form_->show();
  const auto shown = [this] {
    std::vector<std::string> texts{form_->RVE_KB->toPlainText().toStdString()};
    for (QScrollArea* box : {form_->ASB_crPDF, form_->SB_AccAddFiles})
      for (const TForm_DLPanel* panel : box->widget()->findChildren<TForm_DLPanel*>())
        texts.push_back(panel->Label_DL_Title->text().toStdString());
    return texts;
  };
  const auto choose = [this] {
    form_->ALV_CrossRef->clearSelection();
    SelectCompetitor("RB 250");
    ASSERT_GT(form_->ALV_ZP10->topLevelItemCount(), 0);
    form_->ALV_ZP10->setCurrentItem(form_->ALV_ZP10->topLevelItem(0));
  };
  const auto use = [this](int langID) {
    Globals().ProgramLanguage = langID;
    Globals().AppLanguage->SetLangID(static_cast<std::uint16_t>(langID));
    form_->Translate();
  };
  for (const auto& [from, to] : {std::pair{1031, 1033}, {1033, 1031}}) {
    SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
    use(from);
    ASSERT_NO_FATAL_FAILURE(choose());
    const std::vector<std::string> before = shown();
    ASSERT_GE(before.size(), 3u) << "a knowledge text, the competitor's and an own document";
    use(to);
    const std::vector<std::string> switched = shown();
    ASSERT_NO_FATAL_FAILURE(choose());
    EXPECT_EQ(switched, shown());
    for (std::size_t i = 0; i < before.size() && i < switched.size(); ++i)
      EXPECT_NE(switched[i], before[i]) << i << ": " << before[i];
  }
}

}  // namespace
}  // namespace zephra::ui
