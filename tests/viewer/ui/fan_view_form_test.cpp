// The fan view's widget without the main window: the empty view's slide show and the
// technical data it shows for a fan.

#include "viewer/ui/fan_view_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <set>

#include "base/db/connection_params.h"
#include "base/db/database_password.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/io/ini_file.h"
#include "base/io/zip_archive.h"
#include "base/prompts.h"
#include "base/text/numbers.h"
#include "base/ui/qm_slide_image.h"
#include "build_paths.h"
#include "calc/model/set_operating_point.h"
#include "engine/variants.h"
#include "tests/support/curve_captions_fixture.h"
#include "tests/support/fan_view_fixture.h"
#include "tests/support/files_fixture.h"
#include "tests/support/qt_fixture.h"
#include "tests/support/sample_catalogue.h"
#include "tests/support/sample_catalogue_fixture.h"
#include "tests/support/typed_figures.h"
#include "viewer/core/offer_page.h"
#include "viewer/ui/curves/chart_widgets.h"
#include "viewer/ui/curves/curve_page_form.h"
#include "viewer/ui/datasheet/datasheet_print.h"
#include "viewer/ui/dialog_windows.h"
#include "viewer/ui/documents/pi_preview.h"
#include "viewer/ui/documents/pi_preview_form.h"

namespace zephra::test {
namespace {

class FanViewerFormTest : public ::testing::Test {
 protected:
  SampleViewsFixture views;
  ScriptedPrompts prompts;
  TempFolder slides;

  // WAX 250-4E, a single fan with sound data, loaded into the view.
  void LoadWax(viewer::TFormViewer& view) {
    view.Request() = views.Request("WAX 250-4E");
    view.LoadFan(*view.Request().Fan);
  }
};

TEST_F(FanViewerFormTest, EmptyViewRunsTheSlideShowOfTheLanguagesPictures) {
  ASSERT_EQ(UnzipAll(SampleCatalogueFile("res/ressp.dat"), slides.Dir(), kDefaultArchivePassword),
            3);
  Globals().ProgramLanguage = 1033;
  Globals().SlidePicsDir = slides.Dir() + "SlidePics/";
  viewer::TFormViewer view(prompts);
  view.resize(800, 600);
  // The English and the neutral picture; the German one is skipped.
  EXPECT_EQ(view.Viewer().Slides().size(), 2u);
  EXPECT_EQ(view.QmSlideImage1->ImageCollection()->Count(), 2);
  EXPECT_TRUE(view.QmSlideImage1->StartSlide());
  EXPECT_FALSE(view.SmoothPanel_PageControl->isVisibleTo(&view));
}

// A German view of a fan with a 1000 rpm curve, its units switched to cfm and inWG and
// its fan count set to 2 with the fan-count command (in either order): every speed
// curve's caption is drawn, each readable as its own curve's (CaptionFaults).
TEST_F(FanViewerFormTest, SpeedCaptionsAtTheirOwnCurvesInCfmWithTwoFans) {
  SampleTranslations translations;
  Globals().AppLanguage->SetLangID(1031);
  for (const bool unitsFirst : {true, false}) {
    SCOPED_TRACE(unitsFirst ? "units, then fan count" : "fan count, then units");
    Globals().SelUnit = 0;
    viewer::TFormViewer view(prompts);
    ScriptedViewDialogs dialogs;
    dialogs.OnFanCount = [](TFanCount& count) {
      count.Edit1 = "2";
      return true;
    };
    view.resize(1280, 740);
    view.Request() = views.Request("ANX 355-EC");
    view.LoadFan(*view.Request().Fan);
    view.Viewer().Services().Dialogs = &dialogs;
    view.show();
    SettleEvents();
    const auto toCfm = [&] {
      Globals().SelUnit = 1;
      view.Viewer().SetUnit();
    };
    if (unitsFirst) toCfm();
    view.Viewer().GB_FanCountClick();
    if (!unitsFirst) toCfm();
    SettleEvents();
    ASSERT_EQ(view.Viewer().Engine().FanCount(), 2);
    ASSERT_EQ(view.Viewer().Engine().UnitSystem(), usImperial);

    viewer::TFanCurvePage& page = view.Curves().Page();
    viewer::TFanChart& chart = page.ChartView(viewer::TChartId::Pres).Chart();
    const viewer::TChart& pres = page.Charts().Chart(viewer::TChartId::Pres);
    const viewer::TChartOverlay overlay = page.Charts().Overlay(viewer::TChartId::Pres);
    for (const std::string& fault : viewer::test::CaptionFaults(chart, overlay))
      ADD_FAILURE() << fault;
    std::set<std::string> speeds;
    for (const viewer::TFanChart::TPlacedCaption& c : chart.PlaceCaptions(overlay))
      if (c.Series >= 0 &&
          pres.Series[static_cast<std::size_t>(c.Series)].Tag < viewer::kTagParabola)
        speeds.insert(c.Text.toStdString());
    EXPECT_EQ(speeds.count("1000 U/min"), 1u);
    EXPECT_GE(speeds.size(), 5u);
  }
}

// A discount typed into the view stays as typed until Return; then a figure of 0 to 100 %
// is taken as meant in either number format, anything else refused with the discount kept.
TEST_F(FanViewerFormTest, TypedDiscountTakenAsMeantOrRefused) {
  viewer::TFormViewer view(prompts);
  LoadWax(view);
  zephra::test::ForEachTypedFigure(
      [&](const zephra::test::TTypedFigure& c, const TFormatSettings& fs) {
        view.SetDiscountText("7");
        prompts.Clear();
        view.EditDiscount->selectAll();
        QTest::keyClicks(view.EditDiscount, QString::fromStdString(c.Text));
        if (c.Text.empty()) QTest::keyClick(view.EditDiscount, Qt::Key_Delete);
        EXPECT_EQ(view.EditDiscount->text().toStdString(), c.Text);
        EXPECT_DOUBLE_EQ(view.Viewer().RabattSatz(), 7);
        QTest::keyClick(view.EditDiscount, Qt::Key_Return);
        const std::optional<double> value = c.Text.empty() ? 0.0 : c.In(fs);
        if (value && *value >= 0 && *value <= 100) {
          EXPECT_DOUBLE_EQ(view.Viewer().RabattSatz(), *value);
          EXPECT_TRUE(prompts.Messages().empty());
        } else {
          EXPECT_DOUBLE_EQ(view.Viewer().RabattSatz(), 7);
          EXPECT_EQ(view.EditDiscount->text().toStdString(), "7");
          ASSERT_EQ(prompts.Messages().size(), 1u);
        }
      });
}

// A refused discount is named as label and colon and quoted without the blanks typed
// around it: a text that is no figure is refused as no number, a figure outside 0 to
// 100 % with the range, each naming the discount that stays, in either language.
TEST_F(FanViewerFormTest, ARefusedDiscountSaysWhatTheTextIs) {
  TCatalogueLanguages languages({kProviderJet, SampleCatalogueFolder(), "ZephraDB.mdb", ""});
  viewer::TFormViewer view(prompts);
  LoadWax(view);
  const struct {
    int LangID;
    const char *Typed, *Message;
  } cases[] = {{1031, "  300  ",
                "Rabatt: 300 % liegt außerhalb des zulässigen Bereichs (0 bis 100 %). Der Rabatt "
                "bleibt 7 %."},
               {1031, "1E3", "Rabatt: 1E3 ist keine Zahl. Der Rabatt bleibt 7 %."},
               {1033, " 300 ",
                "Discount: 300 % is outside the allowed range (0 to 100 %). The discount stays "
                "7 %."},
               {1033, "abc", "Discount: abc is not a number. The discount stays 7 %."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("typed \"") + c.Typed + "\" in " + std::to_string(c.LangID));
    Globals().AppLanguage->SetLangID(static_cast<std::uint16_t>(c.LangID));
    view.SetDiscountText("7");
    prompts.Clear();
    view.EditDiscount->selectAll();
    QTest::keyClicks(view.EditDiscount, c.Typed);
    QTest::keyClick(view.EditDiscount, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(view.Viewer().RabattSatz(), 7);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].Text, c.Message);
  }
}

TEST_F(FanViewerFormTest, ShowsTheTechnicalDataAndButtonsOfTheCore) {
  viewer::TFormViewer view(prompts);
  view.resize(1100, 700);
  view.Request() = views.Request("PLGN 400", 1);
  view.LoadFan(*view.Request().Fan);
  EXPECT_TRUE(view.AdvPageControl1->isVisibleTo(&view));
  const TTechData& data = view.Viewer().TechData();
  EXPECT_EQ(view.APC_TecData->currentIndex(), tpStd);
  for (const char* name : {"LabelND_Voltage1", "LabelMD_SizeValue", "LabelErP_TypeValue"})
    EXPECT_EQ(view.findChild<QLabel*>(name)->text().toStdString(), data.Get(name)) << name;
  const TToolButton& print = view.Viewer().Toolbar().Button("GB_Print");
  QToolButton* button = view.findChild<QToolButton*>("GB_Print");
  EXPECT_EQ(button->x(), print.Left);
  EXPECT_TRUE(button->isEnabled());  // the data sheet prints
}

// Beside the catalogue browser the view is narrower than its toolbar as designed: the
// short buttons (the labelled "Add to Project" among them) move left to end inside it,
// side by side after the page buttons; the technical
// data's columns wrap into rows instead of running past the view.
TEST_F(FanViewerFormTest, NarrowViewKeepsItsToolbarAndTechnicalDataInside) {
  viewer::TFormViewer view(prompts);
  view.resize(840, 600);
  view.Request() = views.Request("PLGN 400", 1);
  view.LoadFan(*view.Request().Fan);
  view.show();
  SettleEvents();
  const QWidget* toolbar = view.SmoothPanel_PageControl;
  int pagesEnd = 0;
  for (const TToolButton& b : view.Viewer().Toolbar().PageButtons) {
    const auto* page = view.findChild<QPushButton*>(QString::fromStdString(b.Name));
    if (!page->isHidden()) pagesEnd = std::max(pagesEnd, page->geometry().right());
  }
  int shortsEnd = pagesEnd;
  for (const TToolButton& b : view.Viewer().Toolbar().ShortButtons) {
    const auto* button = view.findChild<QToolButton*>(QString::fromStdString(b.Name));
    if (button->isHidden()) continue;
    EXPECT_LE(button->geometry().right(), toolbar->width()) << b.Name;
    EXPECT_GT(button->x(), shortsEnd) << b.Name;  // after the page buttons and the last one
    shortsEnd = button->geometry().right();
  }
  // "Add to Project" is found by its caption, not by a picture alone
  const auto* add = view.findChild<QToolButton*>("GB_Add2Project");
  ASSERT_FALSE(add->isHidden());
  EXPECT_EQ(add->text().toStdString(), TranslateText("Add to Project"));
  EXPECT_EQ(add->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
  EXPECT_GE(add->width(), add->sizeHint().width());
  const QWidget* nominal = view.findChild<QWidget*>("Panel_NomData");
  for (const QLabel* label : nominal->findChildren<QLabel*>()) {
    if (label->isHidden()) continue;
    EXPECT_LE(label->geometry().right(), nominal->width()) << label->objectName().toStdString();
  }
  const auto* scroll = view.findChild<QScrollArea*>("ATS_StdTecData");
  view.Viewer().PageClick(fpTecData);
  view.ShowState();
  SettleEvents();
  EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width());
}

// Qt's warnings while it lives (the widgets' complaints about sizes among them).
class TQtWarnings {
 public:
  TQtWarnings() : previous_(qInstallMessageHandler(&Record)) { Records().clear(); }
  ~TQtWarnings() { qInstallMessageHandler(previous_); }
  const std::vector<std::string>& Texts() const { return Records(); }

 private:
  static std::vector<std::string>& Records() {
    static std::vector<std::string> records;
    return records;
  }
  static void Record(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg) Records().push_back(text.toStdString());
  }
  QtMessageHandler previous_;
};

// A fan whose offer lists two fan articles, loaded into a shown view whose offer page was
// never shown (its widgets still at the size of a widget never laid out): the page is laid
// out without a negative width, and at its own size once it shows.
TEST_F(FanViewerFormTest, OfferPageLaidOutBeforeItWasShown) {
  viewer::TFormViewer view(prompts);
  view.resize(1100, 700);
  view.show();
  SettleEvents();
  TQtWarnings warnings;
  view.Request() = views.Request("XRC 250-EC");
  view.LoadFan(*view.Request().Fan);
  SettleEvents();
  ASSERT_EQ(view.Offer().Rows(TOfferList::olFans).size(), 2u);
  std::vector<std::string> negative;
  for (const std::string& text : warnings.Texts())
    if (text.find("Negative sizes") != std::string::npos) negative.push_back(text);
  EXPECT_TRUE(negative.empty()) << ::testing::PrintToString(negative);
  view.Viewer().PageClick(fpOffer);
  view.ShowState();
  SettleEvents();
  QWidget* offer = view.findChild<QWidget*>("AdvTS4_Offer");
  EXPECT_EQ(view.findChild<QWidget*>("MLV_Fans")->width(), offer->width() - 12 - 260);
}

// The last column of the variants list ends at the list's edge after the view is made
// narrower or wider, by a few pixels too (a window shrunk to a small screen): it follows
// the width the list has after the resize, not the one before.
TEST_F(FanViewerFormTest, VariantsLastColumnFollowsTheListsWidth) {
  viewer::TFormViewer view(prompts);
  view.resize(1100, 700);
  view.Request() = views.Request("XRC 250-EC");
  view.LoadFan(*view.Request().Fan);
  view.show();
  SettleEvents();
  const auto* list = view.findChild<QTreeWidget*>("ALV_Variants");
  ASSERT_NE(list, nullptr);
  for (const int width : {1098, 1090, 1120}) {
    view.resize(width, 700);
    SettleEvents();
    const QHeaderView* header = list->header();
    const int last = header->count() - 1;
    const int end = header->sectionPosition(last) + header->sectionSize(last);
    EXPECT_LE(end, list->viewport()->width()) << "view " << width;
    EXPECT_GE(end, list->viewport()->width() - 18) << "view " << width;
  }
}

// In a view too narrow for the designations, the designation column takes the room the
// article numbers and prices leave in theirs: every text of the offer's fan list shows
// whole, and the columns still end within the list.
TEST_F(FanViewerFormTest, OfferDesignationsTakeTheRoomTheArticleNumbersLeave) {
  SampleTranslations translations;
  viewer::TFormViewer view(prompts);
  view.resize(780, 700);
  // "VELSTRA RF 250-EC" and "VELSTRA RF 250-EC with repair switch"
  view.Request() = views.Request("VELSTRA RF 250-EC");
  view.LoadFan(*view.Request().Fan);
  view.show();
  view.Viewer().PageClick(fpOffer);
  view.ShowState();
  SettleEvents();
  const auto* fans = view.findChild<QTableView*>("MLV_Fans");
  ASSERT_NE(fans, nullptr);
  const QAbstractItemModel& model = *fans->model();
  ASSERT_EQ(model.rowCount(), 2);
  const QFontMetrics metrics(fans->font());
  int columns = 0;
  for (int c = 0; c < model.columnCount(); ++c) {
    columns += fans->columnWidth(c);
    for (int r = 0; r < model.rowCount(); ++r) {
      const QString text = model.index(r, c).data().toString();
      EXPECT_LT(metrics.horizontalAdvance(text), fans->columnWidth(c))
          << text.toStdString() << " in column " << c;
    }
  }
  EXPECT_LE(columns, fans->viewport()->width());
}

// The legends under the offer lists lie on the page by hand: each is as wide as its text in
// the language shown, also after the language went from English to German (shorter texts),
// the page was laid out in German (the window resized), and back.
TEST_F(FanViewerFormTest, OfferLegendsFollowTheLanguagesTexts) {
  SampleTranslations translations;
  Globals().AppLanguage->SetLangID(1033);
  viewer::TFormViewer view(prompts);
  view.resize(1100, 700);
  LoadWax(view);
  view.show();
  view.Viewer().PageClick(fpOffer);
  view.ShowState();
  SettleEvents();
  int width = view.width();
  for (const int language : {1031, 1033, 1031, 1033}) {
    Globals().AppLanguage->SetLangID(static_cast<std::uint16_t>(language));
    view.SetLang();
    SettleEvents();
    for (const char* name : {"Label_ExtraArticle", "Label_AlternativeInfo"}) {
      const auto* label = view.findChild<QLabel*>(name);
      ASSERT_NE(label, nullptr) << name;
      EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
          << name << " \"" << label->text().toStdString() << "\" in " << language;
    }
    view.resize(width += 10, 700);
    SettleEvents();
  }
  EXPECT_EQ(view.findChild<QLabel*>("Label_ExtraArticle")->text().toStdString(),
            "*" + TranslateText("$T_ExtraArticle"));
}

// The page buttons keep their places and widths from page to page (the pressed one is
// drawn in another font, which must not decide the widths of all of them), in German,
// whose captions are the longest, at the width the view has beside the browser.
TEST_F(FanViewerFormTest, PageButtonsKeepTheirWidthsFromPageToPage) {
  SampleTranslations translations;
  Globals().AppLanguage->SetLangID(1031);
  viewer::TFormViewer view(prompts);
  view.resize(860, 600);
  view.Request() = views.Request("PLGN 400", 1);
  view.LoadFan(*view.Request().Fan);
  view.Translate();
  view.show();
  std::map<std::string, QRect> first;
  for (TFanViewPage page : {fpLineFields, fpTecData, fpDrawing, fpTender, fpOffer}) {
    view.Viewer().PageClick(page);
    view.ShowState();
    SettleEvents();
    for (const TToolButton& b : view.Viewer().Toolbar().PageButtons) {
      const auto* button = view.findChild<QPushButton*>(QString::fromStdString(b.Name));
      if (button->isHidden()) continue;
      const QRect r = button->geometry();
      const auto [it, added] = first.emplace(b.Name, r);
      if (!added) {
        EXPECT_EQ(r.x(), it->second.x()) << b.Name << " on page " << page;
        EXPECT_EQ(r.width(), it->second.width()) << b.Name << " on page " << page;
      }
    }
  }
  EXPECT_GE(first.size(), 4u);
}

// The page buttons are the same in every fan view of one width, whichever short buttons
// the view shows (a fan grid shows neither the notification nor the nameplate button a
// single fan shows): in German at the width beside the browser and wider.
TEST_F(FanViewerFormTest, PageButtonsAlikeWhicheverShortButtonsShow) {
  SampleTranslations translations;
  Globals().AppLanguage->SetLangID(1031);
  viewer::TFormViewer view(prompts);
  view.Request() = views.Request("PLGN 400", 1);
  view.LoadFan(*view.Request().Fan);
  view.Translate();
  view.show();
  TFanViewToolbar& toolbar = view.Viewer().Toolbar();
  auto pageGeometry = [&] {
    std::vector<QRect> result;
    for (const TToolButton& b : toolbar.PageButtons)
      result.push_back(view.findChild<QPushButton*>(QString::fromStdString(b.Name))->geometry());
    return result;
  };
  auto relayout = [&](int width) {
    view.resize(width + 1, 600);
    SettleEvents();
    view.resize(width, 600);
    SettleEvents();
  };
  std::vector<bool> shown;
  for (const TToolButton& b : toolbar.ShortButtons) shown.push_back(b.Visible);
  for (int width : {860, 1000, 1280}) {
    for (std::size_t i = 0; i < shown.size(); ++i) toolbar.ShortButtons[i].Visible = shown[i];
    relayout(width);
    const std::vector<QRect> single = pageGeometry();
    for (TToolButton& b : toolbar.ShortButtons)
      if (b.Name == "GB_Notification" || b.Name == "GB_AddOPs" || b.Name == "GB_StarDelta")
        b.Visible = false;
    relayout(width);
    const std::vector<QRect> fewer = pageGeometry();
    for (std::size_t i = 0; i < single.size(); ++i) {
      EXPECT_EQ(fewer[i].width(), single[i].width())
          << toolbar.PageButtons[i].Name << " at " << width;
      EXPECT_EQ(fewer[i].x(), single[i].x()) << toolbar.PageButtons[i].Name << " at " << width;
    }
  }
}

// The sound table lies under "Sound - Data:" on the technical-data page and is filled
// there; the curve page has no sheet of its own for it.
TEST_F(FanViewerFormTest, SoundTableOnTheTechnicalDataPage) {
  viewer::TFormViewer view(prompts);
  LoadWax(view);
  auto* table = view.findChild<QTableWidget*>("ALV_Octaves");
  ASSERT_NE(table, nullptr);
  QWidget* octaves = view.findChild<QWidget*>("Panel_Octaves");
  ASSERT_NE(octaves, nullptr);
  EXPECT_EQ(table->parentWidget(), octaves);
  EXPECT_TRUE(view.Page(fpTecData)->isAncestorOf(table));
  EXPECT_GT(table->rowCount(), 0);
  EXPECT_TRUE(view.findChildren<QTabWidget*>().isEmpty());
}

// Every column of the sound table with values has its header; the "Space" column between
// the sound power and the sound pressure has none and white cells; the two sound
// pressures are headed by their distances, the second by the distance typed.
TEST_F(FanViewerFormTest, EverySoundColumnHasItsHeader) {
  viewer::TFormViewer view(prompts);
  LoadWax(view);
  auto* table = view.findChild<QTableWidget*>("ALV_Octaves");
  ASSERT_NE(table, nullptr);
  ASSERT_GT(table->rowCount(), 0);
  const auto head = [&](int column) {
    const QTableWidgetItem* item = table->horizontalHeaderItem(column);
    return item ? item->text().toStdString() : std::string();
  };
  ASSERT_EQ(table->columnCount(), 14);
  constexpr int kSpace = 10;
  for (int column = 0; column < table->columnCount(); ++column) {
    if (column == kSpace || table->isColumnHidden(column)) continue;
    EXPECT_FALSE(head(column).empty()) << "column " << column;
  }
  EXPECT_EQ(head(kSpace), "");
  EXPECT_GE(table->columnWidth(kSpace), 20);
  for (int row = 0; row < table->rowCount(); ++row) {
    const QTableWidgetItem* cell = table->item(row, kSpace);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(), "");
    EXPECT_EQ(cell->background().color(), QColor(Qt::white)) << "row " << row;
  }
  EXPECT_EQ(head(table->columnCount() - 3), TranslateText("LpA"));
  EXPECT_EQ(head(table->columnCount() - 2), "1 m");
  view.Viewer().NoiseDistanceChanged("4", false);
  EXPECT_EQ(head(table->columnCount() - 1), "4 m");
}

// The air curtain's steps: every shown column has a header of its own, centred over its
// centred values; the level as the catalogue gives it is headed by its own distance, the
// level at a distance typed by that one, both with one decimal; typing the catalogue's
// own distance leaves one column of levels, not two alike.
TEST_F(FanViewerFormTest, AirCurtainStepsHeadEachColumnOnce) {
  viewer::TFormViewer view(prompts);
  view.Request() = views.Request("TLS 1000-EC");
  view.LoadFan(*view.Request().Fan);
  view.Viewer().PageClick(fpTecData);
  auto* steps = view.findChild<QTreeWidget*>("ALV_TLSSteps_AF");
  auto* edit = view.findChild<QLineEdit*>("Edit_TLSNoise");
  ASSERT_TRUE(steps && edit);
  const TVariante* variant = view.Viewer().Engine().SelVar();
  ASSERT_NE(variant, nullptr);
  const TTLSData& tls = variant->TLSDaten;
  ASSERT_GT(tls.NoiseDistance, 0);
  ASSERT_FALSE(tls.TSteps.empty());
  const std::string stored = FloatToStr(tls.NoiseDistance) + " m";
  const std::string typed = FloatToStr(tls.NoiseDistance + 2) + " m";
  const QRegularExpression level(R"(^\d+[.,]\d$)");
  for (const std::string& distance : {typed, stored}) {
    SCOPED_TRACE(distance);
    edit->setText(
        QString::fromStdString(FloatToStr(tls.NoiseDistance + (distance == stored ? 0 : 2))));
    SettleEvents();
    std::set<std::string> heads;
    std::vector<int> levels;
    for (int c = 0; c < steps->columnCount(); ++c) {
      if (steps->isColumnHidden(c)) continue;
      const std::string head = steps->headerItem()->text(c).toStdString();
      EXPECT_FALSE(head.empty()) << "column " << c;
      EXPECT_TRUE(heads.insert(head).second) << "two columns headed \"" << head << "\"";
      EXPECT_EQ(steps->header()->defaultAlignment() & Qt::AlignHorizontal_Mask,
                steps->topLevelItem(0)->textAlignment(c) & Qt::AlignHorizontal_Mask);
      if (head.find(" m [") != std::string::npos) levels.push_back(c);
    }
    ASSERT_EQ(levels.size(), distance == stored ? 1u : 2u);
    EXPECT_NE(steps->headerItem()->text(levels[0]).toStdString().find(stored), std::string::npos);
    if (levels.size() == 2) {
      EXPECT_NE(steps->headerItem()->text(levels[1]).toStdString().find(typed), std::string::npos);
    }
    for (int c : levels)
      for (int r = 0; r < steps->topLevelItemCount(); ++r)
        EXPECT_TRUE(level.match(steps->topLevelItem(r)->text(c)).hasMatch())
            << steps->topLevelItem(r)->text(c).toStdString();
  }
  // The distance is named once, in the list's header; the edit has its caption.
  EXPECT_TRUE(view.findChild<QLabel*>("Label_TLSUnitNoiseDis")->isHidden());
  EXPECT_FALSE(view.findChild<QLabel*>("Edit_TLSNoise_Caption")->isHidden());
}

// "Show PI Pics" switches the pictures of the product information on screen and in
// the data sheet's appended one, and back.
TEST_F(FanViewerFormTest, PictureSwitchTogglesBothProductInformations) {
  viewer::TFormViewer view(prompts);
  LoadWax(view);
  ASSERT_FALSE(view.PIPreview()->Preview().IgnorePics);
  view.ToggleIgnorePics();
  EXPECT_TRUE(view.PIPreview()->Preview().IgnorePics);
  EXPECT_TRUE(view.DataSheet().IgnorePics);
  view.ToggleIgnorePics();
  EXPECT_FALSE(view.PIPreview()->Preview().IgnorePics);
  EXPECT_FALSE(view.DataSheet().IgnorePics);
}

// The configurator button stands in the toolbar of the compact air-handling units
// (main category 8, sub category 2) only, and only while the configurator's path is known.
TEST_F(FanViewerFormTest, ConfiguratorButtonOnlyForCompactUnitsWithAKnownPath) {
  struct TCase {
    const char* Type;
    bool PathKnown, Shown;
  };
  const TCase kCases[] = {{"AHU 400-EC", true, true},
                          {"AHU 400-EC", false, false},
                          {"AHUH 400-EC", true, false},  // main category 8, sub category 4
                          {"WAX 250-4E", true, false}};
  for (const TCase& c : kCases) {
    SCOPED_TRACE(std::string(c.Type) + (c.PathKnown ? " with a path" : " without a path"));
    Globals().TessvikPath = c.PathKnown ? "/opt/configurator/run" : "";
    viewer::TFormViewer view(prompts);
    view.Request() = views.Request(c.Type);
    view.LoadFan(*view.Request().Fan);
    const auto* button = view.findChild<QToolButton*>("GB_Ozt");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(!button->isHidden(), c.Shown);
    if (c.Shown) {
      EXPECT_TRUE(button->isEnabled());
    }
  }
}

// The hand-over from the fan view's button: the dialog shows the unit; Cancel writes
// nothing and starts nothing; "open in Tessvik Reloaded" writes "SBData.in" with the
// dialog's values into the temporary folder and starts the configurator (a stand-in
// that records its arguments and the file it is given) with that file. The view's
// operating point is the same afterwards.
TEST_F(FanViewerFormTest, ConfiguratorButtonHandsTheDialogsValuesOver) {
  TempFolder temp;
  Globals().TempDir = temp.Dir();
  Globals().TessvikPath = ZEPHRA_STANDIN_CONFIGURATOR;
  const std::filesystem::path handedOver = temp.Path() / "SBData.in";
  const std::filesystem::path record = temp.Path() / "configurator.record";
  viewer::TFormViewer view(prompts);
  view.Request() = views.Request("AHU 400-EC");
  view.LoadFan(*view.Request().Fan);
  auto* button = view.findChild<QToolButton*>("GB_Ozt");
  ASSERT_TRUE(button != nullptr && !button->isHidden() && button->isEnabled());
  const double vol = view.Viewer().Engine().MainOP().Vol, dp = view.Viewer().Engine().MainOP().dp;

  std::string shownType;
  int shown = 0;
  view.Dialogs().Exec = [&](QDialog& dialog) {
    ++shown;
    shownType = dialog.findChild<QLineEdit*>("QmE_TypeOfSBC")->text().toStdString();
    QTest::mouseClick(dialog.findChild<QPushButton*>("GB_Cancel"), Qt::LeftButton);
    return dialog.result();
  };
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(shownType.empty());
  EXPECT_FALSE(std::filesystem::exists(handedOver));

  view.Dialogs().Exec =
      [&](QDialog& dialog) {
        ++shown;
        auto edit = [&](const char* name) { return dialog.findChild<QLineEdit*>(name); };
        EXPECT_EQ(edit("QmE_SupAir")->text(), "");  // the point is not fixed: typed here
        edit("QmE_SupAir")->setText("2000");
        edit("QmE_SupPres")->setText("300");
        edit("QmE_ExhAir")->setText("1800");
        edit("QmE_Exhpres")->setText("250");
        dialog.findChild<QComboBox*>("CB_Heater")->setCurrentIndex(1);
        edit("QmE_HeatIn")->setText("70");
        edit("QmE_OP1_ExtTemp")->setText("-12");
        auto* ok = dialog.findChild<QPushButton*>("GB_OK");
        EXPECT_FALSE(ok->isEnabled());  // the changed point is not checked yet
        QTest::mouseClick(dialog.findChild<QPushButton*>("GB_CheckOP"), Qt::LeftButton);
        EXPECT_TRUE(ok->isEnabled())
            << dialog.findChild<QLabel*>("Image_AnyFail")->toolTip().toStdString();
        QTest::mouseClick(ok, Qt::LeftButton);
        return dialog.result();
      };
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(shown, 2);
  WaitUntil([&] { return std::filesystem::exists(record); });
  ASSERT_TRUE(std::filesystem::exists(record)) << "the configurator was not started";
  const std::string recorded = ReadFileText(record);
  const std::size_t split = recorded.find("--\n");
  ASSERT_NE(split, std::string::npos);
  EXPECT_EQ(recorded.substr(0, split), handedOver.string() + "\n");  // the file, no more
  TIniFile file;
  file.SetText(recorded.substr(split + 3));
  EXPECT_EQ(file.ReadString("Data", "Type", ""), shownType);
  EXPECT_EQ(file.ReadString("OperatingPoint", "Supply_Airflow", ""), "2000");
  EXPECT_EQ(file.ReadString("OperatingPoint", "Supply_Pressure", ""), "300");
  EXPECT_EQ(file.ReadString("OperatingPoint", "Exhaust_Airflow", ""), "1800");
  EXPECT_EQ(file.ReadString("OperatingPoint", "Exhaust_Pressure", ""), "250");
  EXPECT_EQ(file.ReadString("Exchanger", "OP1_ExtTemp", ""), "-12");
  EXPECT_EQ(file.ReadInteger("Heater", "Type", -1), 1);
  EXPECT_EQ(file.ReadString("Heater", "TempIn", ""), "70");
  EXPECT_EQ(file.ReadString("Heater", "TempOut", ""), "40");
  EXPECT_EQ(file.ReadInteger("Cooler", "Type", -1), 0);
  EXPECT_FALSE(file.ValueExists("Cooler", "TempIn"));
  EXPECT_DOUBLE_EQ(view.Viewer().Engine().MainOP().Vol, vol);
  EXPECT_DOUBLE_EQ(view.Viewer().Engine().MainOP().dp, dp);
}

}  // namespace
}  // namespace zephra::test
