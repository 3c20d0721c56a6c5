// The program as a user walks through it, offscreen on a copy of the sample catalogue:
// the program's own main window with its real tabs, the search dialogs driven through
// their widgets, the fan views, the project tab and the life-cycle costs, and the files
// they write checked against the engine's values. Every journey runs in the language
// its parameter names (the program's language ids).

#include <gtest/gtest.h>
#include <malloc.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWindow>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

#include "app/core/comparison.h"
#include "app/core/shortcut_list.h"
#include "app/ui/catalogue_browser_form.h"
#include "app/ui/comparison_form.h"
#include "app/ui/fan_view_factory.h"
#include "app/ui/lcc_page.h"
#include "app/ui/main_window_form.h"
#include "app/ui/project_page.h"
#include "base/globals.h"
#include "base/text/format_settings.h"
#include "base/text/numbers.h"
#include "base/text/text_routines.h"
#include "base/ui/drawing.h"
#include "base/ui/mnemonics.h"
#include "base/ui/picture_label.h"
#include "base/ui/qm_edit.h"
#include "base/ui/qt_prompts.h"
#include "base/ui/report/report_output.h"
#include "base/ui/tile.h"
#include "calc/model/lcc.h"
#include "calc/model/lcc_editor.h"
#include "calc/model/lcc_panels.h"
#include "calc/ui/erp_calculation_form.h"
#include "calc/ui/lcc_editor_form.h"
#include "calc/ui/lcc_panels_form.h"
#include "calc/ui/lcc_report_print.h"
#include "calc/ui/set_operating_point_form.h"
#include "engine/accessories.h"
#include "engine/currency_rate.h"
#include "engine/engine_settings.h"
#include "engine/operating_point.h"
#include "engine/variants.h"
#include "engine/zephra.h"
#include "project/model/project.h"
#include "project/model/project_bom.h"
#include "project/model/project_dialogs.h"
#include "project/model/project_editor.h"
#include "project/model/project_file.h"
#include "project/ui/bom_report.h"
#include "project/ui/project_editor_form.h"
#include "project/ui/project_item_form.h"
#include "search/ui/air_curtain_form.h"
#include "search/ui/cross_reference_form.h"
#include "search/ui/daravave_form.h"
#include "search/ui/direct_search_form.h"
#include "search/ui/dod_urir_form.h"
#include "search/ui/ef_fan_form.h"
#include "search/ui/ef_plenivo_form.h"
#include "search/ui/result_model.h"
#include "search/ui/search_results.h"
#include "search/ui/tls_option_form.h"
#include "tests/support/curve_captions_fixture.h"
#include "tests/support/files_fixture.h"
#include "tests/support/own_motor_typing.h"
#include "tests/support/qt_fixture.h"
#include "tests/support/report_fixture.h"
#include "tests/support/shell_fixture.h"
#include "tests/support/translation_misses_fixture.h"
#include "tools/screens/language_check.h"
#include "viewer/core/fan_view.h"
#include "viewer/core/offer_page.h"
#include "viewer/core/offer_rules.h"
#include "viewer/core/view_toolbar.h"
#include "viewer/ui/curves/chart_widgets.h"
#include "viewer/ui/curves/curve_page_form.h"
#include "viewer/ui/datasheet/datasheet_print.h"
#include "viewer/ui/dialog_windows.h"
#include "viewer/ui/fan_view_form.h"
#include "viewer/ui/offer/offer_page_form.h"

namespace zephra::test {
namespace {

namespace fs = std::filesystem;

struct TJourneyLanguage {
  const char* Name;
  int LangID;
};

void PrintTo(const TJourneyLanguage& l, std::ostream* os) { *os << l.Name; }

// A whole number as the printouts write it.
bool TextHoldsWholeNumber(const std::string& text, double value) {
  return text.find(std::to_string(std::llround(value))) != std::string::npos;
}

void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

// Waits out the one-second rule of the view tabs: no view tab closes within a second of a
// new one.
void WaitUntilTabsMayClose(TFormMain& window) {
  const TViewTabs& tabs = window.Shell().Tabs();
  WaitUntil([&] {
    for (int i = 0; i < window.PageControl()->count(); ++i)
      if (tabs.ViewerTabCanClose(i)) return true;
    return false;
  });
}

// The program on a copy of the sample catalogue in one language; the dialogs it shows
// modally are answered by the journey (by object name; others are cancelled).
class JourneyBase : public ShellFixture {
 public:
  explicit JourneyBase(int language) : language_(language) {
    app.Write("version.info", "[update]\nDate=2026-01-01\n");
    SetCatalogueDate(DaysAgo(3));
  }
  // A journey that did not close the program leaves it without the close's questions.
  ~JourneyBase() { window.reset(); }

  // The program starts: the main window is made, shown, and its deferred start runs
  // (product selection, then the wizard).
  void Start() {
    window = std::make_unique<TFormMain>(env, ProgramFanViewFactory(prompts));
    window->ExecDialog = [this](QDialog& dialog) {
      const std::string name = dialog.objectName().toStdString();
      shown.push_back(name);
      const auto answer = answers.find(name);
      if (answer == answers.end()) return static_cast<int>(QDialog::Rejected);
      dialog.show();
      const int result = answer->second(dialog);
      dialog.hide();
      return result;
    };
    window->ShowPreview = [this](report::TReport&) { ++previews; };
    // "Continue" on the product selection of the start.
    answers.try_emplace("FormProductSelection",
                        [](QDialog&) { return static_cast<int>(QDialog::Accepted); });
    window->FormCreate();
    if (switchLanguage) window->Shell().Core().SetActiveLanguage(language_);
    window->show();
    SettleEvents();
  }

  viewer::TFormViewer* ActiveView() const {
    return dynamic_cast<viewer::TFormViewer*>(window->Shell().Tabs().GetActiveViewer());
  }
  // The active view shows the fan of the result row: the row names the fan, maybe with
  // more after it ("with repair switch", the voltage).
  void ExpectOpenedFor(const std::string& row) const {
    viewer::TFormViewer* view = ActiveView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->SelFan(), nullptr);
    EXPECT_EQ(row.rfind(view->SelFan()->vTypAnzeige, 0), 0u)
        << view->SelFan()->vTypAnzeige << " opened for the row " << row;
  }
  std::vector<viewer::TFormViewer*> Views() const {
    std::vector<viewer::TFormViewer*> views;
    window->Shell().Tabs().ForEachView([&](IFanView& view) {
      if (auto* form = dynamic_cast<viewer::TFormViewer*>(&view); form && form->SelFan())
        views.push_back(form);
    });
    return views;
  }
  void Trigger(const char* action) {
    QAction* a = window->findChild<QAction*>(action);
    ASSERT_NE(a, nullptr) << action;
    a->trigger();
    SettleEvents();
  }
  std::string File(const std::string& name) const { return app.Dir() + name; }
  // The project printed from the project tab with these options into a PDF, each report
  // shown passed to seen first; the PDF's text.
  std::string PrintedProject(const TExportOptions& options,
                             std::function<void(const report::TReport&)> seen = {}) {
    TProjectEditorModel& editor = window->ProjectEditor()->Editor().Model();
    editor.PrintOptionsDialog = [options](TPrintOptionsModel& dialog) {
      dialog.Load(options);
      return true;
    };
    const std::string printed = File("project.pdf");
    editor.MakeReport = [&editor, printed,
                         seen](const TExportOptions& chosen) -> std::unique_ptr<IProjectReport> {
      return std::make_unique<ui::TBOMReport>(
          editor.Project(), chosen, [printed, seen](report::TReport& r) {
            if (seen) seen(r);
            EXPECT_TRUE(report::ExportPdf(r.Prepared(), printed));
          });
    };
    EXPECT_TRUE(editor.PrintClick());
    return report::test::PdfText(printed);
  }
  // The project exported as CSV with the default options into the file named: its header
  // (the longest line) and the line of the position named (none: empty).
  struct TCsvLines {
    std::vector<std::string> Header, Position;
  };
  TCsvLines ExportedCsv(const std::string& name, const std::string& position) {
    TProjectEditorModel& editor = window->ProjectEditor()->Editor().Model();
    editor.CSVOptionsDialog = [](TCSVOptionsModel& dialog) {
      dialog.Load(TExportOptions());
      return true;
    };
    prompts.AnswerSaveFile(File(name));
    EXPECT_TRUE(editor.Export2CSVClick());
    std::vector<std::vector<std::string>> lines;
    std::istringstream csv(ReadFileText(File(name)));
    for (std::string line; std::getline(csv, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(SplitStrict(line, ';'));
    }
    TCsvLines found;
    const auto header =
        std::max_element(lines.begin(), lines.end(),
                         [](const auto& a, const auto& b) { return a.size() < b.size(); });
    if (header == lines.end()) return found;
    found.Header = *header;
    const auto line = std::find_if(header, lines.end(),
                                   [&](const auto& l) { return !l.empty() && l[0] == position; });
    if (line != lines.end()) found.Position = *line;
    return found;
  }
  // The project exported as a ZIP with these options into the file named: the text of its
  // PDFs.
  std::string ZippedSheets(const std::string& name, const TExportOptions& options) {
    TProjectEditorModel& editor = window->ProjectEditor()->Editor().Model();
    editor.ZIPOptionsDialog = [options](TZIPOptionsModel& dialog) {
      dialog.Load(options);
      return true;
    };
    prompts.AnswerSaveFile(File(name));
    EXPECT_TRUE(editor.Export2ZIPClick());
    const std::string folder = File(name + ".d");
    EXPECT_EQ(RunCommand("cd '" + app.Dir() + "' && python3 -m zipfile -e '" + name + "' '" + name +
                         ".d'"),
              0);
    std::string text;
    if (!fs::is_directory(folder)) return text;
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().extension() == ".pdf") text += report::test::PdfText(entry.path().string());
    return text;
  }

  std::unique_ptr<TFormMain> window;
  // Off: the start keeps the language the settings hold (a start after a run that saved them).
  bool switchLanguage = true;
  std::map<std::string, std::function<int(QDialog&)>> answers;
  // Runs the command with the answer for this one call of the named dialog.
  void TriggerAnswered(const char* action, const char* form, std::function<int(QDialog&)> answer) {
    answers[form] = std::move(answer);
    Trigger(action);
    answers.erase(form);
  }
  std::vector<std::string> shown;
  int previews = 0;
  int positions = 0;

  // The fan of the name opened and added to the project as the position given.
  void AddToProject(const std::string& name, const std::string& position) {
    OpenByName(name);
    ASSERT_NE(ActiveView(), nullptr);
    AddShownFan(position);
  }
  // The active view's fan added to the project as the position given.
  void AddShownFan(const std::string& position) {
    prompts.AnswerInput(prOK, position);
    Click(ActiveView()->findChild<QToolButton*>("GB_Add2Project"));
  }

  // The project saved as the file named, the program closed and a fresh one started (the
  // wizard of its start cancelled), the file opened there: the fresh program's project.
  TProject& SaveAndReopen(const std::string& name) {
    prompts.AnswerSaveFile(File(name));
    Click(window->ProjectEditor()->Editor().GB_Save);
    EXPECT_TRUE(fs::exists(File(name)));
    window->close();
    window.reset();
    answers.erase("FormDaraVave");
    Start();
    prompts.AnswerOpenFile(File(name));
    Click(window->ProjectEditor()->Editor().GB_Open);
    return *window->Shell().Startup().Project;
  }

  // Opens the fan of the name, or of the article number, through the direct search (the
  // first row it finds).
  void OpenByName(const std::string& name) { OpenFound(&ui::TFormZadadoRadi::EditName, name); }
  void OpenByArticle(const std::string& number) {
    OpenFound(&ui::TFormZadadoRadi::EditArtNr, number);
  }
  void OpenFound(QLineEdit* ui::TFormZadadoRadi::*edit, const std::string& text) {
    TriggerAnswered("MI_ZadadoRadi", "FormZadadoRadi", [edit, text](QDialog& dialog) {
      auto& form = static_cast<ui::TFormZadadoRadi&>(dialog);
      form.Core().Interval = 0;
      (form.*edit)->selectAll();  // the window keeps the text typed last
      QTest::keyClicks(form.*edit, QString::fromStdString(text));
      // the list of the text typed (the list of the text before stays until the search ran)
      const auto listed = [&] {
        const auto& rows = form.Core().Rows();
        return form.AdvListView1->model()->rowCount() > 0 && !rows.empty() &&
               std::any_of(rows[0].Texts.begin(), rows[0].Texts.end(),
                           [&](const std::string& t) { return t.find(text) != std::string::npos; });
      };
      WaitUntil(listed);
      if (form.AdvListView1->model()->rowCount() == 0) return static_cast<int>(QDialog::Rejected);
      form.AdvListView1->setCurrentIndex(form.AdvListView1->model()->index(0, 0));
      Click(form.GB_SelectFan);
      return dialog.result();
    });
  }

 private:
  int language_;
};

class JourneyTest : public ::testing::TestWithParam<TJourneyLanguage>, public JourneyBase {
 protected:
  JourneyTest() : JourneyBase(GetParam().LangID) {}
};

// ---- Driving the wizard -----------------------------------------------------------------

void Type(QLineEdit* edit, const std::string& text) {
  edit->selectAll();
  QTest::keyClicks(edit, QString::fromStdString(text));
}

// The product tile of a group with the code (the catalogue's category numbers):
// clicked, then forward to the search page.
void ChooseProduct(ui::TFormDaraVave& wizard, int group, const std::string& code) {
  ASSERT_EQ(wizard.Pages()->currentIndex(), dpProducts);
  bool found = false;
  for (int i = 0; i < TDaraVaveCore::GroupTiles(group) && !found; ++i) {
    const TProductTile& tile = wizard.Core().Tile(group, i);
    if (!tile.Visible || tile.Code != code) continue;
    if (!tile.Marked) Click(wizard.ProductTile(group, i));
    found = true;
  }
  ASSERT_TRUE(found) << "no tile " << code;
  Click(wizard.ForwardButton(dpProducts));
  ASSERT_EQ(wizard.Pages()->currentIndex(), dpSearch);
}

// The wizard's search page of a product tile's group: on the products page the tile is
// chosen first, otherwise the page the wizard kept shows.
ui::TSearchFormBase& SearchPageOf(ui::TFormDaraVave& wizard, int group, const std::string& code) {
  if (wizard.Pages()->currentIndex() == dpProducts) ChooseProduct(wizard, group, code);
  return group == pgFG ? static_cast<ui::TSearchFormBase&>(wizard.GridPage())
                       : static_cast<ui::TSearchFormBase&>(wizard.FanPage());
}

// The point typed as a user does: flow, Return, pressure, Return (which searches).
void SearchPoint(ui::TSearchFormBase& page, const std::string& vol, const std::string& dp) {
  page.AirflowEdit()->setFocus();
  Type(page.AirflowEdit(), vol);
  QTest::keyClick(page.AirflowEdit(), Qt::Key_Return);
  Type(page.PressureEdit(), dp);
  QTest::keyClick(page.PressureEdit(), Qt::Key_Return);
}

// A row picked by the user: selected in the list, then the list's select button.
void PickRow(ui::TSearchFormBase& page, int row) {
  ui::TResultModel& model = page.Results().Model();
  page.Results().View()->selectionModel()->select(
      model.index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  Click(page.Results().SelectButton());
}

// The fans' search at 4000 m3/h and 800 Pa, where the sample catalogue finds a
// belt-driven fan: the row of the first one in the result list, -1 without one.
int SearchBeltDrivenRow(ui::TFormDaraVave& wizard) {
  ChooseProduct(wizard, pgFans, "3.5");
  ui::TFormEFFan& page = wizard.FanPage();
  SearchPoint(page, "4000", "800");
  ui::TResultModel& model = page.Results().Model();
  for (int r = 0; r < model.Count(); ++r)
    if (model.Row(r).BeltDrive) return r;
  return -1;
}

// The wizard of the start answered with the first belt-driven fan it finds.
void AnswerWithTheBeltDrivenFan(JourneyBase& journey) {
  journey.answers["FormDaraVave"] = [](QDialog& dialog) {
    auto& wizard = static_cast<ui::TFormDaraVave&>(dialog);
    const int row = SearchBeltDrivenRow(wizard);
    if (row < 0) return static_cast<int>(QDialog::Rejected);
    PickRow(wizard.FanPage(), row);
    return dialog.result();
  };
}

// The belt drive's row among a view's offered accessories, -1 without one.
int BeltDriveOfferRow(viewer::TFormViewer& view) {
  const std::vector<TAccessorie*>& rows = view.Offer().Rows(TOfferList::olAccessories);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    if (rows[r]->AccType.find("Riementrieb") != std::string::npos) return r;
  return -1;
}

// A header clicked by the user.
void ClickHeader(QTreeView& view, int column) {
  QHeaderView* header = view.header();
  const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                  header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

int ColumnStartingWith(const ui::TResultModel& model, const std::string& caption) {
  for (int c = 0; c < static_cast<int>(model.Columns().size()); ++c)
    if (model.Columns()[c].Caption.rfind(caption, 0) == 0) return c;
  return -1;
}

// The fan articles of the offer that carry a quantity, "article xcount".
std::vector<std::string> OfferedFans(viewer::TFormViewer& view) {
  std::vector<std::string> offered;
  for (const TAccessorie* article : view.Offer().Rows(TOfferList::olFans))
    if (article->Anzahl > 0)
      offered.push_back(article->ArtNo + " x" + std::to_string(article->Anzahl));
  return offered;
}

std::string Quoted(const std::string& article, int count) {
  return article + " x" + std::to_string(count);
}

// ---- 1. A single fan from the wizard into the project and back ---------------------------

TEST_P(JourneyTest, SingleFanFromTheWizardIntoTheProjectAndBack) {
  std::string chosenArticle;
  answers["FormDaraVave"] = [&](QDialog& dialog) {
    auto& wizard = static_cast<ui::TFormDaraVave&>(dialog);
    ChooseProduct(wizard, pgFans, "2");
    ui::TFormEFFan& page = wizard.FanPage();
    EXPECT_TRUE(page.isVisible());
    SearchPoint(page, "2000", "300");
    ui::TResultModel& model = page.Results().Model();
    EXPECT_GT(model.Count(), 1);
    // Sorted by efficiency, the best first (the header twice).
    const int eta = ColumnStartingWith(model, "\u03b7");
    EXPECT_GE(eta, 0);
    if (eta < 0 || model.Count() < 2) return static_cast<int>(QDialog::Rejected);
    ClickHeader(*page.Results().View(), eta);
    ClickHeader(*page.Results().View(), eta);
    for (int r = 1; r < model.Count(); ++r)
      EXPECT_GE(model.Row(r - 1).CFan.OP_eta_stat, model.Row(r).CFan.OP_eta_stat) << r;
    chosenArticle = model.Row(0).CFan.ArtNr;
    PickRow(page, 0);
    return dialog.result();
  };
  Start();
  ASSERT_FALSE(chosenArticle.empty());
  viewer::TFormViewer* view = ActiveView();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->Viewer().SelVar(), nullptr);
  EXPECT_EQ(view->Viewer().SelVar()->ArtNr, chosenArticle);
  TOperatingPoint op;  // kept beyond the window
  op.Assign(view->Viewer().Engine().MainOP());
  EXPECT_NEAR(op.Vol, 2000, 2);
  EXPECT_NEAR(op.dp, 300, 1);
  EXPECT_EQ(OfferedFans(*view), std::vector<std::string>{Quoted(chosenArticle, 1)});

  // The data sheet as PDF: the article and the point the engine computed.
  view->DataSheet().TempPrintFile = File("sheet.pdf");
  ASSERT_TRUE(view->DataSheet().PrintInProject());
  const std::string sheet = report::test::PdfText(File("sheet.pdf"));
  EXPECT_NE(sheet.find(chosenArticle), std::string::npos);
  EXPECT_TRUE(TextHoldsWholeNumber(sheet, op.Vol)) << sheet;
  EXPECT_TRUE(TextHoldsWholeNumber(sheet, op.dp)) << sheet;

  // Into the project, which is saved.
  prompts.AnswerInput(prOK, "A1");
  Click(view->findChild<QToolButton*>("GB_Add2Project"));
  TProject& project = *window->Shell().Startup().Project;
  ASSERT_EQ(project.Items.Count(), 1);
  const TProjectItem& item = *project.Items.GetItem(0);
  const double price = item.PIFan().Price;
  EXPECT_EQ(item.PIFan().ArtNo, chosenArticle);
  // A new main window on the same folder opens the project again.
  TProject& again = SaveAndReopen("journey.zppf");
  ASSERT_EQ(again.Items.Count(), 1);
  const TProjectItem& back = *again.Items.GetItem(0);
  EXPECT_EQ(back.PIFan().ArtNo, chosenArticle);
  EXPECT_EQ(back.FPosition, "A1");
  EXPECT_DOUBLE_EQ(back.PIFan().Price, price);
  ASSERT_NE(back.OPDaten, nullptr);
  EXPECT_NEAR(back.OPDaten->Vol, op.Vol, 0.5);
  EXPECT_NEAR(back.OPDaten->dp, op.dp, 0.5);

  // Closing ends the event loop with no window left and no dialog on the way.
  const std::size_t before = shown.size();
  QTimer::singleShot(0, window.get(),
                     [this] { window->findChild<QAction*>("MI_Close")->trigger(); });
  EXPECT_TRUE(ui::test::ExecUntilQuit(20000));
  window.reset();
  EXPECT_EQ(shown.size(), before);
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
}

// ---- The wizard from " more ": the chosen fan in its tab, no empty view beside it ----------

TEST_P(JourneyTest, MoreTabOpensTheWizardsFanWithoutAnEmptyView) {
  Start();  // the wizard of the start cancelled: an empty view stays
  QTabWidget& tabs = *window->PageControl();
  ASSERT_EQ(tabs.count(), 4);  // compare, project, the empty view, " more "
  std::string chosenArticle;
  answers["FormDaraVave"] = [&](QDialog& dialog) {
    auto& wizard = static_cast<ui::TFormDaraVave&>(dialog);
    ChooseProduct(wizard, pgFans, "2");
    ui::TFormEFFan& page = wizard.FanPage();
    SearchPoint(page, "2000", "300");
    if (page.Results().Model().Count() < 1) return static_cast<int>(QDialog::Rejected);
    chosenArticle = page.Results().Model().Row(0).CFan.ArtNr;
    PickRow(page, 0);
    return dialog.result();
  };
  // the user clicks " more "
  QTabBar& bar = *tabs.tabBar();
  QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(tabs.count() - 1).center());
  SettleEvents();
  ASSERT_FALSE(chosenArticle.empty());
  // the empty view holds the fan: no tab without a fan stays beside it
  EXPECT_EQ(window->Shell().Tabs().ViewCount(), 1);
  EXPECT_EQ(tabs.count(), 4);
  ASSERT_EQ(Views().size(), 1u);
  EXPECT_EQ(Views()[0]->Viewer().SelVar()->ArtNr, chosenArticle);
  EXPECT_EQ(ActiveView(), Views()[0]);
}

// The wizard from " more " closed without a fan: a new, empty view tab before " more ",
// shown; the view the user came from stays as it was.
TEST_P(JourneyTest, MoreTabClosedWizardOpensAnEmptyView) {
  Start();
  OpenByName("WAX 250-4E");
  viewer::TFormViewer* view = ActiveView();
  ASSERT_NE(view, nullptr);
  QTabWidget& tabs = *window->PageControl();
  const int count = tabs.count();
  bool asked = false;
  answers["FormDaraVave"] = [&](QDialog&) {
    asked = true;
    return static_cast<int>(QDialog::Rejected);
  };
  QTabBar& bar = *tabs.tabBar();
  QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(tabs.count() - 1).center());
  SettleEvents();
  ASSERT_TRUE(asked);
  EXPECT_EQ(tabs.count(), count + 1);
  EXPECT_EQ(window->Shell().Tabs().ViewCount(), 2);
  EXPECT_EQ(tabs.currentIndex(), tabs.count() - 2) << "the new tab, left of \" more \"";
  viewer::TFormViewer* shown = ActiveView();
  ASSERT_NE(shown, nullptr);
  EXPECT_NE(shown, view);
  EXPECT_EQ(shown->Viewer().Fan(), nullptr) << "no fan in it";
  EXPECT_NE(view->Viewer().Fan(), nullptr);
}

// ---- 2. A fan grid: the chosen article quoted once per fan and compared ------------------

TEST_P(JourneyTest, FanGridQuotesAndComparesTheChosenArticle) {
  std::string chosenArticle;
  int chosenCount = 0;
  answers["FormDaraVave"] = [&](QDialog& dialog) {
    auto& wizard = static_cast<ui::TFormDaraVave&>(dialog);
    ChooseProduct(wizard, pgFG, "9.1.2");
    ui::TFormEFPlenivo& page = wizard.GridPage();
    EXPECT_TRUE(page.isVisible());
    SearchPoint(page, "20000", "400");
    ui::TResultModel& model = page.Results().Model();
    EXPECT_GT(model.Count(), 0);
    int row = -1;
    for (int r = 0; r < model.Count() && row < 0; ++r)
      if (model.Row(r).CFan.ArtNr == "1000115" && model.Row(r).FanCount == 12) row = r;
    if (row < 0 && model.Count() > 0) row = 0;
    if (row < 0) return static_cast<int>(QDialog::Rejected);
    chosenArticle = model.Row(row).CFan.ArtNr;
    chosenCount = model.Row(row).FanCount;
    PickRow(page, row);
    return dialog.result();
  };
  Start();
  ASSERT_FALSE(chosenArticle.empty());
  viewer::TFormViewer* view = ActiveView();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->Viewer().SelVar(), nullptr);
  EXPECT_EQ(view->Viewer().SelVar()->ArtNr, chosenArticle);
  EXPECT_EQ(view->Viewer().Engine().FanCount(), chosenCount);
  EXPECT_EQ(OfferedFans(*view), std::vector<std::string>{Quoted(chosenArticle, chosenCount)});
  // A click on the fan article sets the offer quantity: what each fan needs is then
  // ordered once per fan (its guard, its repair switch).
  const std::vector<TAccessorie*> fans = view->Offer().Rows(TOfferList::olFans);
  const auto fanRow = std::find_if(fans.begin(), fans.end(),
                                   [&](const TAccessorie* a) { return a->ArtNo == chosenArticle; });
  ASSERT_NE(fanRow, fans.end());
  view->Offer().Click(TOfferList::olFans, static_cast<int>(fanRow - fans.begin()), 100);
  int perFan = 0;
  for (const TAccessorie* article : view->Offer().Rows(TOfferList::olAccessories)) {
    if (article->AccType != "MUSTFANCOUNT" || article->Anzahl == 0) continue;
    ++perFan;
    EXPECT_EQ(article->Anzahl, chosenCount) << article->ArtNo;
  }
  EXPECT_EQ(perFan, 2);
  // The data sheet prices the chosen article only.
  view->DataSheet().TempPrintFile = File("grid.pdf");
  ASSERT_TRUE(view->DataSheet().PrintInProject());
  const std::string sheet = report::test::PdfText(File("grid.pdf"));
  EXPECT_NE(sheet.find(chosenArticle), std::string::npos);
  for (const TAccessorie* article : view->Offer().Rows(TOfferList::olFans)) {
    if (article->ArtNo == chosenArticle) continue;
    EXPECT_EQ(sheet.find(article->ArtNo), std::string::npos) << article->ArtNo;
  }

  window->PageControl()->setCurrentIndex(kComparePage);
  SettleEvents();
  TComparePage& page = *window->ComparePage();
  ASSERT_EQ(page.FanList()->count(), 1);
  page.FanList()->item(0)->setCheckState(Qt::Checked);  // the user ticks the fan
  TComparison& comparison = page.Comparison();
  ASSERT_EQ(comparison.Data.size(), 1u);
  EXPECT_EQ(comparison.Data[0].ArtNo, chosenArticle);
}

// ---- 3. A belt-driven fan: found, its drive chosen, offered and printed -----------------

TEST_P(JourneyTest, BeltDrivenFanFoundWithItsDrive) {
  std::string chosenType;
  double listedPrice = 0, motorPrice = 0;
  answers["FormDaraVave"] = [&](QDialog& dialog) {
    auto& wizard = static_cast<ui::TFormDaraVave&>(dialog);
    const int row = SearchBeltDrivenRow(wizard);
    ui::TFormEFFan& page = wizard.FanPage();
    ui::TResultModel& model = page.Results().Model();
    EXPECT_GE(row, 0) << "no belt-driven fan among " << model.Count() << " rows";
    if (row < 0) return static_cast<int>(QDialog::Rejected);
    chosenType = model.Row(row).vTyp;
    listedPrice = model.Row(row).CFan.FanPrice;
    motorPrice = model.Row(row).CFan.MotData.HK_Preis;
    PickRow(page, row);
    return dialog.result();
  };
  Start();
  ASSERT_FALSE(chosenType.empty());
  viewer::TFormViewer* view = ActiveView();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->SelFan(), nullptr);
  EXPECT_EQ(view->SelFan()->vTyp, chosenType);
  EXPECT_TRUE(view->Viewer().Engine().Riementrieb());
  ASSERT_NE(view->Viewer().SelVar(), nullptr);
  // The result list's price is the fan article's; its motor is an article of its own in
  // the offer, at the motor's list price.
  ASSERT_GT(motorPrice, 0);
  std::vector<double> fans;
  for (const TAccessorie* fan : view->Offer().Rows(TOfferList::olFans))
    if (fan->Anzahl > 0) fans.push_back(fan->Price);
  EXPECT_EQ(fans, std::vector<double>{listedPrice});
  std::vector<double> motors;
  for (const TAccessorie* a : view->Offer().Rows(TOfferList::olAccessories))
    if (a->ArtType == atMot && a->Anzahl > 0) motors.push_back(a->Price);
  EXPECT_EQ(motors, std::vector<double>{motorPrice});
  // The belt drive of the offer is chosen in its dialog: calculated, the first
  // solution accepted.
  const int driveRow = BeltDriveOfferRow(*view);
  ASSERT_GE(driveRow, 0);
  std::string solution;
  const auto answering = ui::test::WhenEventsRun([&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr || dialog->objectName() != "FormCalcBD") return;
    Click(dialog->findChild<QPushButton*>("AdvGlowButton1"));
    auto* results = dialog->findChild<QTreeWidget*>("ALV_Results");
    if (results->topLevelItemCount() > 0) {
      results->setCurrentItem(results->topLevelItem(0));
      solution = results->topLevelItem(0)->text(0).toStdString();
    }
    Click(dialog->findChild<QPushButton*>("GB_OK"));
  });
  view->Offer().Click(TOfferList::olAccessories, driveRow, 0);
  ASSERT_FALSE(solution.empty()) << "the belt-drive dialog showed no solution";
  const TAccessorie& drive = *view->Offer().Rows(TOfferList::olAccessories)[driveRow];
  EXPECT_GT(drive.Anzahl, 0);
  const std::string chosen = drive.SpecialInfoText();
  EXPECT_FALSE(chosen.empty());
  view->DataSheet().TempPrintFile = File("belt.pdf");
  ASSERT_TRUE(view->DataSheet().PrintInProject());
  const std::string sheet = report::test::PdfText(File("belt.pdf"));
  EXPECT_NE(sheet.find(view->Viewer().SelVar()->ArtNr), std::string::npos);
  // The chosen drive's belt and pulleys on the sheet.
  std::map<std::string, std::string> entries;
  std::istringstream words(chosen);
  for (std::string word; words >> word;)
    if (const auto at = word.find('='); at != std::string::npos)
      entries[word.substr(0, at)] = word.substr(at + 1);
  for (const char* key : {"ARTNOBELT", "ARTNOMOTPULLEY", "ARTNOFANPULLEY"}) {
    ASSERT_FALSE(entries[key].empty()) << key << " in " << chosen;
    EXPECT_NE(sheet.find(entries[key]), std::string::npos) << key;
  }
}

// The belt drive is chosen where the offer lists it: one click of the user on the belt
// drive's row of the offer page opens its dialog, in every column but "Optional" (which
// only switches an ordered row); a fan without a drive design gets no dialog.
TEST_P(JourneyTest, OneClickOnTheBeltDriveRowOpensItsDialog) {
  AnswerWithTheBeltDrivenFan(*this);
  Start();
  viewer::TFormViewer* view = ActiveView();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->Viewer().Engine().Riementrieb());
  view->AdvPageControl1->setCurrentIndex(fpOffer);
  SettleEvents();
  const std::vector<TAccessorie*>& rows = view->Offer().Rows(TOfferList::olAccessories);
  const int driveRow = BeltDriveOfferRow(*view);
  ASSERT_GE(driveRow, 0);
  QTableView& list = *view->OfferTab().MLV_Accessories;
  int opened = 0;
  std::vector<std::string> others;
  QTimer answering;  // every modal dialog that shows is noted and cancelled
  QObject::connect(&answering, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    if (dialog->objectName() == "FormCalcBD")
      ++opened;
    else
      others.push_back(dialog->objectName().toStdString());
    dialog->reject();
  });
  answering.start(10);
  const auto click = [&](int column) {
    const QModelIndex cell = list.model()->index(driveRow, column);
    list.scrollTo(cell);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(cell).center());
    SettleEvents();
  };
  const int quantity = rows[driveRow]->Anzahl;
  for (int column = 0; column < list.model()->columnCount(); ++column) {
    if (kOfferColumns[column].Tag == kOptionalColumnTag) continue;
    opened = 0;
    click(column);
    EXPECT_EQ(opened, 1) << "one click in column " << column;
    EXPECT_EQ(rows[driveRow]->Anzahl, quantity) << "cancelled: the quantity as before";
  }
  opened = 0;
  view->Request().SelRTPos.clear();
  click(1);
  EXPECT_EQ(opened, 0) << "a fan without a belt-drive design";
  EXPECT_TRUE(others.empty()) << ::testing::PrintToString(others);
}

// The ErP data of the belt-driven fan's variant are those the engine evaluated at the
// operating point: the table shows the same values when the view opens and after the
// user clicked the selected row of the variant list again (right button).
TEST_P(JourneyTest, BeltDrivenFansErPDataTheSameWhenItsRowIsClickedAgain) {
  AnswerWithTheBeltDrivenFan(*this);
  Start();
  viewer::TFormViewer* view = ActiveView();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->Viewer().Engine().Riementrieb());
  const TVariante* variant = view->Viewer().SelVar();
  ASSERT_NE(variant, nullptr);
  const std::vector<std::string>& columns = ErPColumns();
  const auto shown = [&] {
    std::vector<std::string> texts;
    for (const std::string& column : columns)
      texts.push_back(view->Viewer().TechData().Get(column + "Value"));
    return texts;
  };
  const std::vector<std::string> opened = shown();
  const int rpm = variant->fNenndaten.ERP.rpm;
  ASSERT_GT(rpm, 0);
  EXPECT_EQ(view->Viewer().TechData().Get("LabelErP_SpeedValue"), std::to_string(rpm))
      << "the table shows the variant's ErP data";
  EXPECT_EQ(rpm, std::lround(view->Viewer().Engine().MainOP().N))
      << "evaluated on the operating point's curve";
  auto* list = view->findChild<QTreeWidget*>("ALV_Variants");
  ASSERT_NE(list, nullptr);
  QTreeWidgetItem* item = list->currentItem();
  ASSERT_NE(item, nullptr);
  QTest::mouseClick(list->viewport(), Qt::RightButton, {}, list->visualItemRect(item).center());
  SettleEvents();
  EXPECT_EQ(view->Viewer().SelVar(), variant);
  EXPECT_EQ(shown(), opened);
  view->Viewer().SelectRow(view->Viewer().SelectedRow());
  EXPECT_EQ(shown(), opened);
}

// ---- 4. A second wizard search after a hand-over ----------------------------------------

TEST_P(JourneyTest, SecondWizardSearchAfterAHandOver) {
  int searches = 0;
  answers["FormDaraVave"] = [&](QDialog& dialog) {
    auto& wizard = static_cast<ui::TFormDaraVave&>(dialog);
    if (searches++ == 0) ChooseProduct(wizard, pgFans, "2");
    ui::TFormEFFan& page = wizard.FanPage();
    EXPECT_EQ(wizard.SearchPages()->currentIndex(), static_cast<int>(TSearchPageKind::Fan));
    EXPECT_TRUE(page.isVisible()) << "search " << searches;
    SearchPoint(page, searches == 1 ? "2000" : "3000", "300");
    EXPECT_GT(page.Results().Model().Count(), 0) << "search " << searches;
    if (page.Results().Model().Count() == 0) return static_cast<int>(QDialog::Rejected);
    PickRow(page, 0);
    return dialog.result();
  };
  Start();
  ASSERT_EQ(searches, 1);
  Trigger("SearchFan1");  // Ctrl+F
  EXPECT_EQ(searches, 2);
  EXPECT_EQ(Views().size(), 2u);
}

// ---- An air curtain from the wizard's curtain page ---------------------------------------

// The curtain options a user picks: no heating, EC motor, standard location and use.
class CurtainOptions : public ui::ITLSOptionPicker {
 public:
  bool Pick(QWidget*, TTLSOptType Kind, TTLSOption& Options) override {
    if (Kind == TTLSOptType::totHeater) Options.DataType = TTLSDataType::tdtOnlyAir;
    if (Kind == TTLSOptType::totMotor) Options.MotorType = "EC";
    if (Kind == TTLSOptType::totLocation) Options.Location = "STD";
    if (Kind == TTLSOptType::totApplication) Options.Application = "STD";
    return true;
  }
};

// The first air curtain the curtain page finds for a 900 x 2200 mm door, handed over
// by the user; returns its article (empty: none found) and gives its row.
std::string OpenCurtainFromTheWizard(JourneyBase& t, TSearchRow* chosen = nullptr) {
  std::string article;
  t.TriggerAnswered("SearchFan1", "FormDaraVave", [&](QDialog& dialog) {
    auto& wizard = static_cast<ui::TFormDaraVave&>(dialog);
    if (wizard.Pages()->currentIndex() == dpProducts) ChooseProduct(wizard, pgCurtain, "10");
    ui::TFormEFAirCurtain& page = wizard.CurtainPage();
    EXPECT_TRUE(page.isVisible());
    page.SetPicker(std::make_unique<CurtainOptions>());
    for (TTLSOptType kind : {TTLSOptType::totHeater, TTLSOptType::totMotor,
                             TTLSOptType::totLocation, TTLSOptType::totApplication})
      Click(page.OptionTile(kind));
    page.WidthEdit()->setText("900");
    page.HeightEdit()->setText("2200");
    Click(page.SearchButton());
    ui::TResultModel& model = page.Results().Model();
    if (model.Count() == 0) return static_cast<int>(QDialog::Rejected);
    article = model.Row(0).CFan.ArtNr;
    if (chosen != nullptr) *chosen = model.Row(0);
    page.Results().View()->selectionModel()->select(
        model.index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    Click(page.Results().SelectButton());
    return dialog.result();
  });
  return article;
}

// The curtain page hands its row over without an operating point: the fan view fixes
// none (no fixed marker at zero flow and zero pressure, as a fan opened from the
// browser), and a click on the pressure chart picks the curtain's point.
TEST_P(JourneyTest, AirCurtainFromTheWizardFixesNoZeroPoint) {
  Start();
  const std::string article = OpenCurtainFromTheWizard(*this);
  ASSERT_FALSE(article.empty()) << "the curtain page found no row";
  viewer::TFormViewer* view = ActiveView();
  ASSERT_NE(view, nullptr);
  const TVariante* variant = view->Viewer().SelVar();
  ASSERT_NE(variant, nullptr);
  EXPECT_EQ(variant->ArtNr, article);
  EXPECT_FALSE(variant->TLSType.empty());
  EXPECT_FALSE(variant->TLSDaten.TSteps.empty());
  EXPECT_FALSE(view->Viewer().Arretiert()) << "a point of zero flow and pressure was fixed";
  EXPECT_TRUE(prompts.Messages().empty());

  // The user picks the point on the pressure chart: its values are shown.
  const viewer::TChart& pres = view->Curves().Charts().Chart(viewer::TChartId::Pres);
  ASSERT_GT(pres.Series.size(), 2u);
  viewer::TFanChartView& chart = view->Curves().Page().ChartView(viewer::TChartId::Pres);
  viewer::TFanChart& c = chart.Chart();
  const QPoint at = chart.mapFromScene(
      c.mapToScene(c.ToPosition({pres.Bottom.Maximum * 0.3, pres.Left.Maximum * 0.2})));
  QTest::mouseClick(chart.viewport(), Qt::LeftButton, {}, at);
  EXPECT_TRUE(view->Viewer().Arretiert());
  const TOperatingPoint& op = view->Viewer().Engine().MainOP();
  EXPECT_GT(op.Vol, 0);
  EXPECT_GT(op.dp, 0);
  auto* shown = view->findChild<QLabel*>("LValue_V");
  ASSERT_NE(shown, nullptr);
  EXPECT_GT(ParseFloatDef(shown->text().trimmed().toStdString(), 0), 0)
      << shown->text().toStdString();
}

// The step list of the curtain's technical data names the distance of each sound
// column: the catalogue's over the third, the one typed into the distance edit over the
// last, also after the user typed another distance.
TEST_P(JourneyTest, AirCurtainStepListNamesTheTypedDistance) {
  Start();
  ASSERT_FALSE(OpenCurtainFromTheWizard(*this).empty()) << "the curtain page found no row";
  viewer::TFormViewer* view = ActiveView();
  ASSERT_NE(view, nullptr);
  QTreeWidgetItem* header = view->ALV_TLSSteps_AF->headerItem();
  // at the catalogue's own distance one level column, headed by it
  EXPECT_EQ(header->text(3).toStdString(), "LpA 3 m [dB(A)]");
  EXPECT_EQ(view->ALV_TLSSteps_AF->columnCount(), 4);
  view->Edit_TLSNoise->clear();
  QTest::keyClicks(view->Edit_TLSNoise, "10");
  EXPECT_EQ(header->text(3).toStdString(), "LpA 3 m [dB(A)]");
  EXPECT_EQ(header->text(4).toStdString(), "LpA 10 m [dB(A)]");
  EXPECT_EQ(view->ALV_TLSSteps_AF->columnCount(), 5);
  // the levels of the last column are those at 10 m, below the ones at 3 m
  ASSERT_GT(view->ALV_TLSSteps_AF->topLevelItemCount(), 0);
  QTreeWidgetItem* row = view->ALV_TLSSteps_AF->topLevelItem(0);
  EXPECT_LT(ParseFloatDef(row->text(4).toStdString(), 0),
            ParseFloatDef(row->text(3).toStdString(), 0));
}

// ---- 5. Life-cycle costs from the project tab ------------------------------------------

TEST_P(JourneyTest, LifeCycleCostsReportAndACloseWithoutQuestions) {
  answers["FormDaraVave"] = [&](QDialog& dialog) {
    auto& wizard = static_cast<ui::TFormDaraVave&>(dialog);
    ChooseProduct(wizard, pgFans, "2");
    SearchPoint(wizard.FanPage(), "2000", "300");
    if (wizard.FanPage().Results().Model().Count() == 0) return static_cast<int>(QDialog::Rejected);
    PickRow(wizard.FanPage(), 0);
    return dialog.result();
  };
  Start();
  viewer::TFormViewer* view = ActiveView();
  ASSERT_NE(view, nullptr);
  prompts.AnswerInput(prOK, "L1");
  Click(view->findChild<QToolButton*>("GB_Add2Project"));
  prompts.AnswerSaveFile(File("lcc.zppf"));
  Click(window->ProjectEditor()->Editor().GB_Save);
  bool printed = false;
  answers["TFormLCCEditor"] = [&](QDialog& dialog) {
    auto& editor = static_cast<ui::TFormLCCEditor&>(dialog);
    ui::TLCCReport report(editor.Model().Model());
    printed = report.ExportPdf(Globals().LCCExportOptions, File("lcc.pdf"));
    return static_cast<int>(QDialog::Rejected);
  };
  window->PageControl()->setCurrentIndex(kProjectPage);
  Click(window->ProjectEditor()->Editor().GB_LifeCycleCosts);
  EXPECT_NE(std::find(shown.begin(), shown.end(), "TFormLCCEditor"), shown.end());
  EXPECT_TRUE(printed);
  EXPECT_TRUE(fs::exists(File("lcc.pdf")));
  prompts.Clear();
  window->close();
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(prompts.Records().empty());
}

// ---- Numbers in the user's format ---------------------------------------------------------

// The text of the result list's cell in the column whose caption starts so, of row 0.
std::string FirstRowCell(ui::TResultModel& model, const std::string& caption) {
  const int column = ColumnStartingWith(model, caption);
  if (column < 0 || model.Count() == 0) return "(none)";
  return model.data(model.index(0, column), Qt::DisplayRole).toString().toStdString();
}

// Numbers follow the user's locale in every window alike: under a German and an English
// format the input power and the speed of the chosen fan read the same in the wizard's
// result list and in the fan view's value panel, and the fan view's charts write their
// axis numbers with the same decimal separator.
TEST_P(JourneyTest, NumbersReadAlikeInTheResultListAndTheFanView) {
  Start();
  const std::pair<const char*, TFormatSettings> formats[] = {{"German", GermanFormatSettings()},
                                                             {"English", EnglishFormatSettings()}};
  for (const auto& [name, format] : formats) {
    SCOPED_TRACE(name);
    ScopedFormatSettings scoped(format);
    std::string power, speed;
    TriggerAnswered("SearchFan1", "FormDaraVave", [&](QDialog& dialog) {
      auto& wizard = static_cast<ui::TFormDaraVave&>(dialog);
      if (wizard.Pages()->currentIndex() == dpProducts) ChooseProduct(wizard, pgFans, "2");
      SearchPoint(wizard.FanPage(), "2000", "300");
      ui::TResultModel& model = wizard.FanPage().Results().Model();
      power = FirstRowCell(model, TranslateText("Eingangsleistung"));
      speed = FirstRowCell(model, TranslateText("Drehzahl"));
      PickRow(wizard.FanPage(), 0);
      return dialog.result();
    });
    viewer::TFormViewer* view = ActiveView();
    ASSERT_NE(view, nullptr);
    const viewer::TOPValueLabels& labels = view->Curves().Charts().Labels();
    const auto number = [](std::string text) {
      return text.substr(0, text.find_last_not_of(' ') + 1);
    };
    EXPECT_EQ(power.substr(0, power.find(' ')), number(labels.LValue_P));
    EXPECT_EQ(speed.substr(0, speed.find(' ')), number(labels.LValue_n));
    EXPECT_NE(power.find(format.DecimalSeparator), std::string::npos) << power;
    // the charts' axis labels: written, with the format's decimal separator only
    const QChar other = format.DecimalSeparator == ',' ? '.' : ',';
    int numbers = 0;
    for (const QChartView* chart : view->findChildren<QChartView*>()) {
      for (const QGraphicsItem* item : chart->scene()->items()) {
        const auto* label = dynamic_cast<const QGraphicsTextItem*>(item);
        if (label == nullptr || !label->isVisible()) continue;
        const QString text = label->toPlainText();
        if (text.isEmpty() || !text.at(0).isDigit()) continue;
        ++numbers;
        EXPECT_FALSE(text.contains(other)) << text.toStdString();
      }
    }
    EXPECT_GT(numbers, 10) << "the charts show their axis numbers";
  }
}

// ---- Pictures after a restart ------------------------------------------------------------

// The product tiles of the start's wizard that show a picture.
int PicturedProductTiles(ui::TFormDaraVave& wizard) {
  int pictured = 0;
  for (int group = 0; group < kProductGroups; ++group)
    for (int i = 0; i < TDaraVaveCore::GroupTiles(group); ++i)
      for (const QLabel* label : wizard.ProductTile(group, i)->findChildren<QLabel*>())
        if (!label->pixmap().isNull()) ++pictured;
  return pictured;
}

class RestartTest : public ::testing::Test, public JourneyBase {
 protected:
  RestartTest() : JourneyBase(1033) {}
};

// The program closed after a switch to German and started again on the same data and
// settings folders shows the catalogue's pictures as the first start did: on the product
// tiles of the wizard, in the browser's quick information beside a fan view.
TEST_F(RestartTest, SecondStartInGermanShowsThePictures) {
  std::vector<int> tiles;
  answers["FormDaraVave"] = [&](QDialog& dialog) {
    tiles.push_back(PicturedProductTiles(static_cast<ui::TFormDaraVave&>(dialog)));
    return static_cast<int>(QDialog::Rejected);
  };
  const auto categoryPicture = [&] {
    const auto* picture = window->findChild<QLabel*>("ImageCategory");
    return picture != nullptr && !picture->pixmap().isNull();
  };
  Start();
  OpenByName("PLG 400-EC");
  ASSERT_EQ(Views().size(), 1u);
  EXPECT_TRUE(categoryPicture()) << "first start";
  window->Shell().Core().SetActiveLanguage(1031);
  window->close();
  window.reset();

  switchLanguage = false;
  Start();
  EXPECT_EQ(Globals().ProgramLanguage, 1031);
  OpenByName("PLG 400-EC");
  ASSERT_EQ(Views().size(), 1u);
  EXPECT_TRUE(categoryPicture()) << "second start";
  ASSERT_EQ(tiles.size(), 2u);
  EXPECT_GT(tiles[0], 0);
  EXPECT_EQ(tiles[1], tiles[0]);
}

// ---- 6. Direct search, cross reference, browser and expert search -------------------------

TEST_P(JourneyTest, DirectSearchByNameOpensTheFoundArticle) {
  Start();
  std::string found;
  answers["FormZadadoRadi"] = [&](QDialog& dialog) {
    auto& form = static_cast<ui::TFormZadadoRadi&>(dialog);
    form.Core().Interval = 0;
    form.EditName->setFocus();
    QTest::keyClicks(form.EditName, "WAX 250");
    WaitUntil([&] { return form.AdvListView1->model()->rowCount() > 0; });
    EXPECT_GT(form.AdvListView1->model()->rowCount(), 0);
    if (form.AdvListView1->model()->rowCount() == 0) return static_cast<int>(QDialog::Rejected);
    QTest::keyClick(form.EditName, Qt::Key_Return);  // no button, no export
    form.AdvListView1->setCurrentIndex(form.AdvListView1->model()->index(0, 0));
    found = form.Core().Rows()[0].Hit->ArtNr;
    Click(form.GB_SelectFan);
    return dialog.result();
  };
  Trigger("MI_ZadadoRadi");
  ASSERT_FALSE(found.empty());
  viewer::TFormViewer* view = ActiveView();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->Viewer().SelVar(), nullptr);
  EXPECT_EQ(view->Viewer().SelVar()->ArtNr, found);
  EXPECT_TRUE(prompts.Records().empty());
}

// A belt-driven fan opened by name comes without a point and without a chosen variant;
// its tab names it all the same, and no tab is left saying "Fan".
TEST_P(JourneyTest, DirectSearchNamesTheTabOfABeltDrivenFan) {
  Start();
  OpenByName("RBR 450");
  viewer::TFormViewer* view = ActiveView();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->SelFan(), nullptr);
  ASSERT_TRUE(view->SelFan()->BeltDrive);
  QTabWidget& tabs = *window->PageControl();
  const std::string caption = tabs.tabText(tabs.currentIndex()).toStdString();
  EXPECT_NE(caption.find("RBR 450"), std::string::npos) << caption;
  for (int i = 0; i < tabs.count(); ++i)
    EXPECT_NE(tabs.tabText(i).trimmed(), QString::fromStdString(TranslateText("Fan"))) << i;
}

// A belt-driven fan chosen in the direct search by one of its motor variants lists its
// variants once the user clicks a point into its chart: the chosen variant is the one
// shown, not the first one the point lists.
TEST_P(JourneyTest, DirectSearchKeepsTheChosenMotorOfABeltDrivenFan) {
  Start();
  for (const char* name : {"RBR 450 100-4 3kW", "RBR 450 132-6 3kW"}) {
    SCOPED_TRACE(name);
    std::string chosen;
    TriggerAnswered("MI_ZadadoRadi", "FormZadadoRadi", [&](QDialog& dialog) {
      auto& form = static_cast<ui::TFormZadadoRadi&>(dialog);
      form.Core().Interval = 0;
      form.EditName->clear();
      QTest::keyClicks(form.EditName, "RBR 450");
      WaitUntil([&] { return form.AdvListView1->model()->rowCount() >= 2; });
      const auto& rows = form.Core().Rows();
      for (int r = 0; r < static_cast<int>(rows.size()) && chosen.empty(); ++r)
        if (rows[r].Hit->Bezeichnung == name) {
          form.AdvListView1->setCurrentIndex(form.AdvListView1->model()->index(r, 0));
          chosen = rows[r].Hit->ArtNr;
        }
      if (chosen.empty()) return static_cast<int>(QDialog::Rejected);
      Click(form.GB_SelectFan);
      return dialog.result();
    });
    ASSERT_FALSE(chosen.empty());
    viewer::TFormViewer* view = ActiveView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->SelFan() != nullptr && view->SelFan()->BeltDrive);
    viewer::TFanChartView& chart = view->Curves().Page().ChartView(viewer::TChartId::Pres);
    viewer::TFanChart& c = chart.Chart();
    QTest::mouseClick(chart.viewport(), Qt::LeftButton, {},
                      chart.mapFromScene(c.mapToScene(c.ToPosition({2000, 300}))));
    ASSERT_TRUE(view->Viewer().Arretiert());
    ASSERT_GT(view->Viewer().Engine().Varianten().Count(), 1) << "the point lists the motors";
    ASSERT_NE(view->Viewer().SelVar(), nullptr);
    EXPECT_EQ(view->Viewer().SelVar()->ArtNr, chosen) << view->Viewer().SelVar()->Bezeichnung;
  }
}

TEST_P(JourneyTest, BrowserHighlightsAndListsTheClickedSeries) {
  Start();
  auto* tree = window->findChild<QTreeWidget*>("TreeViewTypeList");
  auto* fans = window->findChild<QTreeWidget*>("TreeViewFanList");
  ASSERT_NE(tree, nullptr);
  ASSERT_NE(fans, nullptr);
  QTreeWidgetItem* series = nullptr;
  for (int r = 0; r < tree->topLevelItemCount() && series == nullptr; ++r) {
    QTreeWidgetItem* root = tree->topLevelItem(r);
    if (root->isExpanded() || root->childCount() == 0) continue;
    root->setExpanded(true);  // the user opens a closed category
    series = root->child(0);
  }
  ASSERT_NE(series, nullptr);
  const std::string name = series->text(0).toStdString();
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(series).center());
  ASSERT_NE(tree->currentItem(), nullptr);
  EXPECT_EQ(tree->currentItem()->text(0).toStdString(), name);
  ASSERT_EQ(tree->selectedItems().size(), 1);
  EXPECT_EQ(tree->selectedItems().first(), tree->currentItem());
  EXPECT_TRUE(tree->currentItem()->parent()->isExpanded());
  EXPECT_GT(fans->topLevelItemCount(), 0);
}

// A fan clicked in the browser, then the language switched at run time and back: the
// series and the fan stay selected in the browser's trees, the quick information still
// names the fan and its view still shows it.
TEST_P(JourneyTest, BrowserKeepsTheClickedFanOverALanguageSwitch) {
  Start();
  auto* panel = window->findChild<TSelectionPanel*>();
  ASSERT_NE(panel, nullptr);
  QTreeWidget& types = *panel->TypeList();
  QTreeWidget& fans = *panel->FanList();
  const auto click = [](QTreeWidget& tree, QTreeWidgetItem* item) {
    for (QTreeWidgetItem* p = item->parent(); p != nullptr; p = p->parent()) p->setExpanded(true);
    tree.scrollToItem(item);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(item).center());
    SettleEvents();
  };
  // a series listing more than one fan, and its last fan (not the first, which a list
  // built anew might show as current by chance)
  std::vector<QTreeWidgetItem*> series;
  for (QTreeWidgetItemIterator it(&types); *it != nullptr; ++it)
    if ((*it)->parent() != nullptr && (*it)->childCount() == 0) series.push_back(*it);
  QTreeWidgetItem* fan = nullptr;
  QString seriesName;
  for (QTreeWidgetItem* s : series) {
    seriesName = s->text(0);
    click(types, s);
    std::vector<QTreeWidgetItem*> listed;
    for (QTreeWidgetItemIterator it(&fans); *it != nullptr; ++it)
      if ((*it)->childCount() == 0) listed.push_back(*it);
    if (listed.size() > 1) {
      fan = listed.back();
      break;
    }
  }
  ASSERT_NE(fan, nullptr) << "no series with two fans";
  const QString fanName = fan->text(0);
  click(fans, fan);
  ASSERT_TRUE(panel->Browser().HasSelectedFan());
  const QString title = panel->TypeEdit()->text();
  ASSERT_NE(ActiveView(), nullptr);
  ASSERT_NE(ActiveView()->SelFan(), nullptr);
  const std::string shown = ActiveView()->SelFan()->vTyp;
  const int first = GetParam().LangID;
  for (const int language : {first == 1031 ? 1033 : 1031, first}) {
    SCOPED_TRACE(language);
    window->Shell().Core().SetActiveLanguage(language);
    SettleEvents();
    ASSERT_NE(types.currentItem(), nullptr);
    EXPECT_EQ(types.currentItem()->text(0), seriesName);
    ASSERT_NE(fans.currentItem(), nullptr) << "no fan selected after the switch";
    EXPECT_EQ(fans.currentItem()->text(0), fanName);
    EXPECT_TRUE(fans.currentItem()->isSelected());
    ASSERT_TRUE(panel->Browser().HasSelectedFan());
    EXPECT_EQ(panel->TypeEdit()->text(), title);
    ASSERT_NE(ActiveView(), nullptr);
    ASSERT_NE(ActiveView()->SelFan(), nullptr);
    EXPECT_EQ(ActiveView()->SelFan()->vTyp, shown);
  }
}

// A belt-driven fan handed over from the wizard, then series clicked in the browser: the
// hand-over selected the fan in the browser, whose trees then show its series and fan,
// and each series clicked is the selected one and lists its own fans.
TEST_P(JourneyTest, SeriesClickedInTheBrowserAfterABeltDrivenFanWasHandedOver) {
  answers["FormDaraVave"] = [&](QDialog& dialog) {
    auto& wizard = static_cast<ui::TFormDaraVave&>(dialog);
    ChooseProduct(wizard, pgFans, "3.5");
    SearchPoint(wizard.FanPage(), "4000", "800");
    ui::TResultModel& model = wizard.FanPage().Results().Model();
    for (int r = 0; r < model.Count(); ++r) {
      if (!model.Row(r).BeltDrive) continue;
      PickRow(wizard.FanPage(), r);
      return dialog.result();
    }
    return static_cast<int>(QDialog::Rejected);
  };
  Start();
  viewer::TFormViewer* view = ActiveView();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->SelFan(), nullptr);
  ASSERT_NE(view->SelFan()->Parent(), nullptr);
  auto* panel = window->findChild<TSelectionPanel*>();
  ASSERT_NE(panel, nullptr);
  QTreeWidget& types = *panel->TypeList();
  ASSERT_NE(types.currentItem(), nullptr);
  EXPECT_EQ(types.currentItem()->text(0).toStdString(), view->SelFan()->Parent()->SeriesName);
  ASSERT_NE(panel->FanList()->currentItem(), nullptr);
  EXPECT_EQ(panel->FanList()->currentItem()->text(0).toStdString(), view->SelFan()->DisplayTyp);

  std::vector<QString> series;
  for (QTreeWidgetItemIterator it(&types); *it != nullptr; ++it)
    if ((*it)->parent() != nullptr && (*it)->childCount() == 0) series.push_back((*it)->text(0));
  for (int round = 0; round < 2; ++round) {
    for (const QString& name : series) {
      SCOPED_TRACE(name.toStdString());
      const auto found = types.findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
      ASSERT_FALSE(found.isEmpty());
      QTreeWidgetItem* item = found.first();
      for (QTreeWidgetItem* p = item->parent(); p != nullptr; p = p->parent()) p->setExpanded(true);
      types.scrollToItem(item);
      QTest::mouseClick(types.viewport(), Qt::LeftButton, {}, types.visualItemRect(item).center());
      SettleEvents();
      const TBrowserNode* selected = panel->Browser().TypeList.Selected;
      ASSERT_NE(selected, nullptr);
      EXPECT_EQ(selected->Text, name.toStdString());
      panel->Browser().FanList.ForEach([&](const TBrowserNode& node) {
        if (node.Fan == nullptr) return;
        EXPECT_EQ(node.Fan->FanLI->Parent(), selected->Cat) << node.Text;
      });
    }
  }
  EXPECT_TRUE(prompts.Messages().empty());
}

// ---- Every hand-over twice, and once more after the target's tab was closed ---------------

// One hand-over into a fan view; returns the article the user chose (empty: none).
using THandOver = std::function<std::string(JourneyBase&)>;

struct THandOverCase {
  const char* Name;
  THandOver Run;
};

void PrintTo(const THandOverCase& c, std::ostream* os) { *os << c.Name; }

class HandOverTwiceTest
    : public ::testing::TestWithParam<std::tuple<TJourneyLanguage, THandOverCase>>,
      public JourneyBase {
 public:
  HandOverTwiceTest() : JourneyBase(std::get<0>(GetParam()).LangID) {}

  // The wizard's page of a product tile: on the products page the tile is chosen,
  // otherwise the page the wizard kept must show; the first row with a point found.
  static THandOver Wizard(int group, const char* code, const char* vol, const char* dp) {
    return [=](JourneyBase& t) {
      std::string article;
      t.TriggerAnswered("SearchFan1", "FormDaraVave", [&](QDialog& dialog) {
        ui::TSearchFormBase& page =
            SearchPageOf(static_cast<ui::TFormDaraVave&>(dialog), group, code);
        EXPECT_TRUE(page.isVisible());
        SearchPoint(page, vol, dp);
        if (page.Results().Model().Count() == 0) return static_cast<int>(QDialog::Rejected);
        article = page.Results().Model().Row(0).CFan.ArtNr;
        PickRow(page, 0);
        return dialog.result();
      });
      return article;
    };
  }
  static std::string Expert(JourneyBase& t) {
    std::string article;
    t.TriggerAnswered("MI_DodUrir", "FormDodUrir", [&](QDialog& dialog) {
      auto& form = static_cast<ui::TFormDodUrir&>(dialog);
      SearchPoint(form, "3000", "400");
      if (form.Results().Model().Count() == 0) return static_cast<int>(QDialog::Rejected);
      article = form.Results().Model().Row(0).CFan.ArtNr;
      PickRow(form, 0);
      return dialog.result();
    });
    return article;
  }
  static std::string Direct(JourneyBase& t) {
    std::string article;
    t.TriggerAnswered("MI_ZadadoRadi", "FormZadadoRadi", [&](QDialog& dialog) {
      auto& form = static_cast<ui::TFormZadadoRadi&>(dialog);
      form.Core().Interval = 0;
      form.EditName->setFocus();
      form.EditName->clear();
      QTest::keyClicks(form.EditName, "PLGN 400");
      WaitUntil([&] { return form.AdvListView1->model()->rowCount() > 0; });
      if (form.AdvListView1->model()->rowCount() == 0) return static_cast<int>(QDialog::Rejected);
      form.AdvListView1->setCurrentIndex(form.AdvListView1->model()->index(0, 0));
      article = form.Core().Rows()[0].Hit->ArtNr;
      Click(form.GB_SelectFan);
      return dialog.result();
    });
    return article;
  }
  // The cross reference: a foreign type, then the own type found for it.
  static std::string CrossReference(JourneyBase& t) {
    std::string article;
    t.TriggerAnswered("MI_CrossReference", "FormCrossReference", [&](QDialog& dialog) {
      auto& form = static_cast<ui::TFormCrossReference&>(dialog);
      QTreeWidget& foreign = *form.ALV_CrossRef;
      for (int i = 0; i < foreign.topLevelItemCount(); ++i)
        if (foreign.topLevelItem(i)->text(5) == "RB 250")
          foreign.setCurrentItem(foreign.topLevelItem(i));
      if (form.ALV_ZP10->topLevelItemCount() == 0) return static_cast<int>(QDialog::Rejected);
      form.ALV_ZP10->setCurrentItem(form.ALV_ZP10->topLevelItem(0));
      article = form.Core().OwnTypes()[0].Variante.ArtNr;
      Click(form.GB_SelectProduct);
      return dialog.result();
    });
    return article;
  }
  // The catalogue browser: a fan of the open series clicked in the fan list.
  static std::string Browser(JourneyBase& t) {
    auto* types = t.window->findChild<QTreeWidget*>("TreeViewTypeList");
    auto* fans = t.window->findChild<QTreeWidget*>("TreeViewFanList");
    if (types == nullptr || fans == nullptr) return {};
    if (fans->topLevelItemCount() == 0) {  // a series first
      QTreeWidgetItem* series = nullptr;
      for (QTreeWidgetItemIterator it(types); *it != nullptr && series == nullptr; ++it)
        if ((*it)->parent() != nullptr && (*it)->childCount() == 0) series = *it;
      if (series == nullptr) return {};
      for (QTreeWidgetItem* p = series->parent(); p != nullptr; p = p->parent())
        p->setExpanded(true);
      QTest::mouseClick(types->viewport(), Qt::LeftButton, {},
                        types->visualItemRect(series).center());
    }
    QTreeWidgetItem* fan = nullptr;
    for (QTreeWidgetItemIterator it(fans); *it != nullptr && fan == nullptr; ++it)
      if ((*it)->childCount() == 0) fan = *it;
    if (fan == nullptr) return {};
    QTest::mouseClick(fans->viewport(), Qt::LeftButton, {}, fans->visualItemRect(fan).center());
    SettleEvents();
    viewer::TFormViewer* view = t.ActiveView();
    if (view == nullptr || view->SelFan() == nullptr || view->Viewer().SelVar() == nullptr)
      return {};
    EXPECT_EQ(view->SelFan()->DisplayTyp, fan->text(0).toStdString());
    return view->Viewer().SelVar()->ArtNr;
  }
  // The fan view into the project and back: the view's fan added as a new position,
  // which is opened again from the project; after its tab was closed the first position
  // opens in a new view.
  static std::string ProjectRoundTrip(JourneyBase& t) {
    TProject& project = *t.window->Shell().Startup().Project;
    if (t.positions == 0) Wizard(pgFans, "2", "2000", "300")(t);
    viewer::TFormViewer* view = t.ActiveView();
    const TProjectItem* item = nullptr;
    if (view != nullptr && view->Viewer().SelVar() != nullptr) {
      t.prompts.AnswerInput(prOK, "P" + std::to_string(++t.positions));
      Click(view->findChild<QToolButton*>("GB_Add2Project"));
      item = project.Items.GetItem(project.Items.Count() - 1);
    } else if (project.Items.Count() > 0) {
      item = project.Items.GetItem(0);
    }
    if (item == nullptr) return {};
    t.window->Shell().Core().WMOpenProjectFan(item->ID());
    SettleEvents();
    return item->PIFan().ArtNo;
  }
};

TEST_P(HandOverTwiceTest, EachTimeAndAfterTheTabWasClosed) {
  Start();
  const THandOver& handOver = std::get<1>(GetParam()).Run;
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    if (round == 3) {
      // The target's tab closes by its close button (not within a second of a new tab).
      WaitUntilTabsMayClose(*window);
      QTabBar* bar = window->PageControl()->tabBar();
      const int index = window->PageControl()->currentIndex();
      ASSERT_NE(ActiveView(), nullptr);
      QWidget* close = bar->tabButton(index, QTabBar::RightSide);
      ASSERT_NE(close, nullptr);
      const std::size_t views = Views().size();
      Click(close);
      EXPECT_EQ(Views().size(), views - 1);
    }
    const std::string article = handOver(*this);
    ASSERT_FALSE(article.empty());
    viewer::TFormViewer* view = ActiveView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->Viewer().SelVar(), nullptr);
    EXPECT_EQ(view->Viewer().SelVar()->ArtNr, article);
    EXPECT_TRUE(view->isVisible());
  }
  EXPECT_TRUE(prompts.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Targets, HandOverTwiceTest,
    ::testing::Combine(
        ::testing::Values(TJourneyLanguage{"English", 1033}, TJourneyLanguage{"German", 1031}),
        ::testing::Values(THandOverCase{"WizardSingleFan",
                                        HandOverTwiceTest::Wizard(pgFans, "2", "2000", "300")},
                          THandOverCase{"WizardFanGrid",
                                        HandOverTwiceTest::Wizard(pgFG, "9.1.2", "20000", "400")},
                          THandOverCase{"ExpertSearch", HandOverTwiceTest::Expert},
                          THandOverCase{"DirectSearch", HandOverTwiceTest::Direct},
                          THandOverCase{"CrossReference", HandOverTwiceTest::CrossReference},
                          THandOverCase{"Browser", HandOverTwiceTest::Browser},
                          THandOverCase{"ProjectAndBack", HandOverTwiceTest::ProjectRoundTrip})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).Name) + "_" + std::get<1>(info.param).Name;
    });

// ---- Every list opens the fan it lists ---------------------------------------------------

// What a list showed of the row the user chose: the fan type, its article, the fan count
// and the figures of its point (none where the list computed no point, or where the fan
// opened is another one at that point).
struct TListedFan {
  std::string vTyp;
  std::string ArtNo;  // empty: the list names the type only (the browser, a linked fan)
  int FanCount = 1;   // 0: the list names none (a fan grid's count is the opening's)
  std::optional<double> Vol, dp, EtaStat, Power;
  bool Rounded = true;  // the figures as a list rounds them; a position keeps them unrounded
  // A belt-driven fan listed without a point lists its motors once the user picks one:
  // this point is clicked into its chart before the article is compared.
  std::optional<TdblPoint> PickedPoint;
  // The list price of the article with its accessories as the view offers it.
  std::optional<double> Total;
};

// A listed fan without figures.
TListedFan ListedType(std::string vTyp, std::string artNo, int count = 1) {
  TListedFan fan;
  fan.vTyp = std::move(vTyp);
  fan.ArtNo = std::move(artNo);
  fan.FanCount = count;
  return fan;
}

// The row of a wizard page or of the expert search, with its point's figures as listed.
TListedFan Listed(const TSearchRow& row, bool withPoint = true) {
  TListedFan fan = ListedType(row.vTyp, row.CFan.ArtNr, row.FanCount);
  if (withPoint) {
    fan.Vol = row.CFan.OP_Airflow;
    fan.dp = row.CFan.OP_Pressure;
    fan.EtaStat = row.CFan.OP_eta_stat;
    fan.Power = row.CFan.OP_Power;
  }
  return fan;
}

// The first row of the type (with the article, or at the fan count, when given); -1 without.
int RowOf(const ui::TResultModel& model, const std::string& type, int count = 0,
          const std::string& article = {}) {
  for (int r = 0; r < model.Count(); ++r) {
    const TSearchRow& row = model.Row(r);
    if (row.vTyp == type && (count == 0 || row.FanCount == count) &&
        (article.empty() || row.CFan.ArtNr == article))
      return r;
  }
  return -1;
}

// One front end's way to a fan of one kind, run in the program: the user hands a row
// over; answers what the row showed (nothing: the list held no such row).
using TOpenListed = std::function<std::optional<TListedFan>(JourneyBase&)>;

// A wall opening typed on the fan-grid page, in mm.
struct TOpening {
  std::string Width, Height;
};

// The wizard's single-fan or fan-grid page of a product tile, searched at the point (a fan
// grid in the opening when given, else in the page's): the first row of the type (at the
// fan count and with the article, when given).
TOpenListed WizardRow(int group, std::string code, std::string vol, std::string dp,
                      std::string type, int count = 0, std::string article = {},
                      std::optional<TOpening> opening = std::nullopt) {
  return [=](JourneyBase& t) {
    std::optional<TListedFan> listed;
    t.TriggerAnswered("SearchFan1", "FormDaraVave", [&](QDialog& dialog) {
      ui::TSearchFormBase& page =
          SearchPageOf(static_cast<ui::TFormDaraVave&>(dialog), group, code);
      if (opening) {
        Type(page.findChild<QLineEdit*>("Edit_Width"), opening->Width);
        Type(page.findChild<QLineEdit*>("Edit_Height"), opening->Height);
      }
      SearchPoint(page, vol, dp);
      const int row = RowOf(page.Results().Model(), type, count, article);
      if (row < 0) return static_cast<int>(QDialog::Rejected);
      listed = Listed(page.Results().Model().Row(row));
      PickRow(page, row);
      return dialog.result();
    });
    return listed;
  };
}

// The wizard's air-curtain page: the first curtain for a door (no point).
std::optional<TListedFan> CurtainRow(JourneyBase& t) {
  TSearchRow row;
  if (OpenCurtainFromTheWizard(t, &row).empty()) return std::nullopt;
  return Listed(row, false);
}

// The expert search for the design at the point with up to `most` fans: the row of the
// type, fan count and (when given) article.
TOpenListed ExpertRow(std::string design, std::string vol, std::string dp, int most,
                      std::string type, int count, std::string article = {}) {
  return [=](JourneyBase& t) {
    std::optional<TListedFan> listed;
    t.TriggerAnswered("MI_DodUrir", "FormDodUrir", [&](QDialog& dialog) {
      auto& form = static_cast<ui::TFormDodUrir&>(dialog);
      Type(form.FanFilter(0), design);
      Type(form.MaxCountEdit(), std::to_string(most));
      SearchPoint(form, vol, dp);
      const int row = RowOf(form.Results().Model(), type, count, article);
      if (row < 0) return static_cast<int>(QDialog::Rejected);
      listed = Listed(form.Results().Model().Row(row));
      PickRow(form, row);
      return dialog.result();
    });
    return listed;
  };
}

// The direct search by name: the hit of the article (no point). A belt-driven fan lists
// its motors only at a point: the user picks the one given in its chart.
TOpenListed DirectRow(std::string name, std::string article,
                      std::optional<TdblPoint> picked = std::nullopt) {
  return [=](JourneyBase& t) {
    std::optional<TListedFan> listed;
    t.TriggerAnswered("MI_ZadadoRadi", "FormZadadoRadi", [&](QDialog& dialog) {
      auto& form = static_cast<ui::TFormZadadoRadi&>(dialog);
      form.Core().Interval = 0;
      Type(form.EditName, name);
      const auto& rows = form.Core().Rows();
      const auto found = [&] {
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
          if (rows[r].Hit->ArtNr == article) return r;
        return -1;
      };
      WaitUntil([&] { return found() >= 0; });
      const int row = found();
      if (row < 0) return static_cast<int>(QDialog::Rejected);
      const TDFResult& hit = *rows[row].Hit;
      listed = ListedType(hit.vTyp, hit.ArtNr, hit.MainCat == 9 ? 0 : 1);
      listed->PickedPoint = picked;
      form.AdvListView1->setCurrentIndex(form.AdvListView1->model()->index(row, 0));
      Click(form.GB_SelectFan);
      return dialog.result();
    });
    return listed;
  };
}

// The cross reference: the competitor's fan, then the own type offered for it.
TOpenListed CrossReferenceRow(std::string competitor, std::string type) {
  return [=](JourneyBase& t) {
    std::optional<TListedFan> listed;
    t.TriggerAnswered("MI_CrossReference", "FormCrossReference", [&](QDialog& dialog) {
      auto& form = static_cast<ui::TFormCrossReference&>(dialog);
      QTreeWidget& foreign = *form.ALV_CrossRef;
      for (int i = 0; i < foreign.topLevelItemCount(); ++i)
        if (foreign.topLevelItem(i)->text(5).toStdString() == competitor)
          foreign.setCurrentItem(foreign.topLevelItem(i));
      const std::vector<TZP10Data>& own = form.Core().OwnTypes();
      for (int i = 0; i < static_cast<int>(own.size()) && !listed; ++i) {
        if (own[i].vTyp != type) continue;
        form.ALV_ZP10->setCurrentItem(form.ALV_ZP10->topLevelItem(i));
        listed = ListedType(own[i].vTyp, own[i].Variante.ArtNr);
      }
      if (!listed) return static_cast<int>(QDialog::Rejected);
      Click(form.GB_SelectProduct);
      return dialog.result();
    });
    return listed;
  };
}

// The catalogue browser with every motor kind shown: the series clicked, then the fan
// type (the first variant of the type opens; a belt-driven fan's at the point picked).
TOpenListed BrowserFan(std::string series, std::string type,
                       std::optional<TdblPoint> picked = std::nullopt) {
  return [=](JourneyBase& t) -> std::optional<TListedFan> {
    auto* panel = t.window->findChild<TSelectionPanel*>();
    if (panel == nullptr) return std::nullopt;
    QPushButton* all = panel->FilterButton(GB_AllMot);
    if (!all->isChecked()) Click(all);
    QTreeWidget& types = *panel->TypeList();
    const auto found =
        types.findItems(QString::fromStdString(series), Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty()) return std::nullopt;
    QTreeWidgetItem* item = found.first();
    for (QTreeWidgetItem* p = item->parent(); p != nullptr; p = p->parent()) p->setExpanded(true);
    types.scrollToItem(item);
    QTest::mouseClick(types.viewport(), Qt::LeftButton, {}, types.visualItemRect(item).center());
    QTreeWidget& fans = *panel->FanList();
    QTreeWidgetItem* fan = nullptr;
    for (QTreeWidgetItemIterator it(&fans); *it != nullptr && fan == nullptr; ++it)
      if ((*it)->childCount() == 0 && (*it)->text(0).startsWith(QString::fromStdString(type)))
        fan = *it;
    if (fan == nullptr) return std::nullopt;
    fans.scrollToItem(fan);
    QTest::mouseClick(fans.viewport(), Qt::LeftButton, {}, fans.visualItemRect(fan).center());
    SettleEvents();
    TListedFan listed = ListedType(type, {}, 0);
    listed.PickedPoint = picked;
    return listed;
  };
}

// The project's "Open fan": the fan the list opened added to the project, its view closed
// (or, reopened, the project saved and opened in a fresh program), the position opened
// again; its article, fan count and point as the position keeps them.
TOpenListed ProjectPosition(TOpenListed list, bool reopened = false) {
  return [=](JourneyBase& t) -> std::optional<TListedFan> {
    const std::optional<TListedFan> listed = list(t);
    if (!listed) return std::nullopt;
    viewer::TFormViewer* view = t.ActiveView();
    if (view == nullptr || view->Viewer().SelVar() == nullptr) return std::nullopt;
    t.prompts.AnswerInput(prOK, "P1");
    Click(view->findChild<QToolButton*>("GB_Add2Project"));
    const TProjectItems& added = t.window->Shell().Startup().Project->Items;
    if (added.Count() != 1) return std::nullopt;
    if (listed->FanCount > 0) {
      EXPECT_EQ(added.GetItem(0)->FFanCount, listed->FanCount) << "stored with the row's count";
    }
    if (reopened) {
      t.SaveAndReopen("listed.zppf");
    } else {
      // the view's tab closed by its close button (not within a second of a new tab)
      WaitUntilTabsMayClose(*t.window);
      QTabWidget& tabs = *t.window->PageControl();
      tabs.setCurrentIndex(t.window->Shell().Tabs().IndexOfView(view));
      Click(tabs.tabBar()->tabButton(tabs.currentIndex(), QTabBar::RightSide));
    }
    TProject& project = *t.window->Shell().Startup().Project;
    if (project.Items.Count() != 1) return std::nullopt;
    const TProjectItem& item = *project.Items.GetItem(0);
    t.window->Shell().Core().WMOpenProjectFan(item.ID());
    SettleEvents();
    TListedFan position = ListedType(item.FFW.vTyp, item.PIFan().ArtNo, item.FFanCount);
    position.Rounded = false;
    if (item.fArretiert) {
      position.Vol = item.OPDaten->Vol;
      position.dp = item.OPDaten->dp;
      position.EtaStat = item.OPDaten->eta_stat;
      position.Power = item.OPDaten->P;
    }
    return position;
  };
}

// The link of a fan's second data set: the fan the list opened links to another type,
// which opens at the same point.
TOpenListed LinkedFan(TOpenListed list) {
  return [=](JourneyBase& t) -> std::optional<TListedFan> {
    if (!list(t)) return std::nullopt;
    viewer::TFormViewer* view = t.ActiveView();
    if (view == nullptr) return std::nullopt;
    TZephra& engine = view->Viewer().Engine();
    TListedFan linked = ListedType(engine.SecDataSet().vTyp, {}, engine.FanCount());
    linked.Vol = engine.rMainOP().Vol;
    linked.dp = engine.rMainOP().dp;
    auto* link = view->findChild<QLabel*>("LFiller_3");
    if (link == nullptr || linked.vTyp.empty()) return std::nullopt;
    Click(link);
    SettleEvents();
    return linked;
  };
}

// The list's row opened, and the list price its offer comes to.
TOpenListed Costing(TOpenListed list, double total) {
  return [=](JourneyBase& t) {
    std::optional<TListedFan> listed = list(t);
    if (listed) listed->Total = total;
    return listed;
  };
}

struct TListCase {
  const char* FrontEnd;
  const char* Kind;
  TOpenListed Open;
};

void PrintTo(const TListCase& c, std::ostream* os) { *os << c.FrontEnd << "_" << c.Kind; }

class ListedFanTest : public ::testing::TestWithParam<std::tuple<TJourneyLanguage, TListCase>>,
                      public JourneyBase {
 public:
  ListedFanTest() : JourneyBase(std::get<0>(GetParam()).LangID) {}
};

// Equal as the windows show them: the list and the view round alike, a position keeps
// the point unrounded.
bool ShownAlike(double listed, double shown) {
  return std::abs(listed - shown) <= 0.01 * std::max(std::abs(listed), std::abs(shown)) + 1e-9;
}

// Every front end opens each kind of fan it lists: the listed type in its view, with the
// listed article selected, at the listed fan count and point with the listed figures,
// ready to go into the project.
TEST_P(ListedFanTest, OpensTheListedArticleWithItsFigures) {
  Start();
  const std::optional<TListedFan> listed = std::get<1>(GetParam()).Open(*this);
  ASSERT_TRUE(listed) << "the list held no such row";
  viewer::TFormViewer* view = ActiveView();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->SelFan(), nullptr) << "no fan in the view";
  EXPECT_EQ(view->SelFan()->vTyp, listed->vTyp);
  if (listed->PickedPoint) {
    viewer::TFanChartView& chart = view->Curves().Page().ChartView(viewer::TChartId::Pres);
    viewer::TFanChart& c = chart.Chart();
    const QPointF at = c.mapToScene(c.ToPosition({listed->PickedPoint->X, listed->PickedPoint->Y}));
    QTest::mouseClick(chart.viewport(), Qt::LeftButton, {}, chart.mapFromScene(at));
  }
  const TVariante* variant = view->Viewer().SelVar();
  ASSERT_NE(variant, nullptr) << "no article selected";
  if (!listed->ArtNo.empty()) {
    EXPECT_EQ(variant->ArtNr, listed->ArtNo);
  }
  TZephra& engine = view->Viewer().Engine();
  if (listed->FanCount > 0) {
    EXPECT_EQ(engine.FanCount(), listed->FanCount);
  }
  const TOperatingPoint& op = listed->Rounded ? engine.rMainOP() : engine.MainOP();
  const std::pair<const std::optional<double>&, double> figures[] = {{listed->Vol, op.Vol},
                                                                     {listed->dp, op.dp},
                                                                     {listed->EtaStat, op.eta_stat},
                                                                     {listed->Power, op.P}};
  const char* names[] = {"airflow", "pressure", "static efficiency", "input power"};
  for (int i = 0; i < 4; ++i) {
    if (figures[i].first) {
      EXPECT_PRED2(ShownAlike, *figures[i].first, figures[i].second) << names[i];
    }
  }
  // each fan shown is offered its own motor, belt drive, belt guard, grille and repair
  // switch, and has the article included in the fan article (a connector) in it, as its
  // fan article is ordered once per fan
  const TAccessorie* fanArticle = variant->SelFan();
  ASSERT_NE(fanArticle, nullptr);
  EXPECT_EQ(fanArticle->Anzahl, engine.FanCount());
  EXPECT_EQ(view->Viewer().AngebotAnzahl(), engine.FanCount());
  const auto perFan = [](const TAccessorie& a) {
    return a.Anzahl > 0 && (OrderedPerFan(a.AccType) || a.AccIncluded);
  };
  for (const auto& a : variant->Accessories()) {
    if (perFan(*a)) {
      EXPECT_EQ(a->Anzahl, engine.FanCount()) << a->AccType << " " << a->ArtNo;
    }
  }
  if (listed->Total) {
    EXPECT_NEAR(variant->SumListPrice(), *listed->Total, 0.005);
  }
  auto* add = view->findChild<QToolButton*>("GB_Add2Project");
  ASSERT_NE(add, nullptr);
  EXPECT_TRUE(add->isVisibleTo(view));
  EXPECT_TRUE(prompts.Messages().empty());
  // "Add to Project" straight away stores the fan count, the quantities and the total shown
  TProject& project = *window->Shell().Startup().Project;
  const int before = project.Items.Count();
  prompts.AnswerInput(prOK, "Listed");
  Click(add);
  ASSERT_EQ(project.Items.Count(), before + 1);
  const TProjectItem& stored = *project.Items.GetItem(before);
  EXPECT_EQ(stored.FFanCount, engine.FanCount());
  EXPECT_EQ(stored.GetPIFAnzahl(), fanArticle->Anzahl);
  for (const auto& a : stored.ArtNoItem->Accessories()) {
    if (perFan(*a)) {
      EXPECT_EQ(a->Anzahl, engine.FanCount()) << "stored " << a->AccType << " " << a->ArtNo;
    }
  }
  EXPECT_NEAR(stored.ArtNoItem->SumListPrice(), variant->SumListPrice(), 0.005);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, ListedFanTest,
    ::testing::Combine(
        ::testing::Values(TJourneyLanguage{"English", 1033}, TJourneyLanguage{"German", 1031}),
        ::testing::Values(
            TListCase{"Wizard", "AC", WizardRow(pgFans, "3.1", "500", "100", "RFC 160-4E")},
            TListCase{"Wizard", "EC", WizardRow(pgFans, "2", "2000", "300", "PLG 400-EC")},
            TListCase{"Wizard", "IEC", WizardRow(pgFans, "2", "2000", "300", "PLGN 450")},
            TListCase{"Wizard", "BeltDrive", WizardRow(pgFans, "3.5", "6796", "498", "RBR 450")},
            TListCase{"Wizard", "FanGridEC",
                      WizardRow(pgFG, "9.1.2", "20000", "400", "XRC 250-EC")},
            TListCase{"Wizard", "FanGridECFourFans",
                      Costing(WizardRow(pgFG, "9.1.2", "8000", "250", "XRC 250-EC", 4, "1000115",
                                        TOpening{"1200", "1000"}),
                              4084)},
            TListCase{"Wizard", "FanGridIECFourFans",
                      Costing(WizardRow(pgFG, "9.2.1", "6000", "300", "XRCN 400", 4, "1000122",
                                        TOpening{"2500", "2000"}),
                              4496)},
            TListCase{"Wizard", "AirCurtain", CurtainRow},
            TListCase{"Expert", "AC", ExpertRow("RFC", "500", "100", 1, "RFC 160-4E", 1)},
            TListCase{"Expert", "EC", ExpertRow("PLG", "2000", "300", 1, "PLG 400-EC", 1)},
            TListCase{"Expert", "IEC", ExpertRow("PLGN", "2000", "300", 1, "PLGN 450", 1)},
            TListCase{"Expert", "BeltDrive",
                      ExpertRow("RBR", "6796", "498", 1, "RBR 450", 1, "1000163")},
            TListCase{"Expert", "SeveralFansEC",
                      ExpertRow("PLG", "6000", "300", 3, "PLG 450-EC", 3, "1000141")},
            TListCase{"Expert", "SeveralFansIEC",
                      ExpertRow("PLGN", "6000", "300", 3, "PLGN 450", 3, "1000145")},
            TListCase{"Expert", "SeveralFansBeltDrive",
                      Costing(ExpertRow("RBR", "20388", "498", 3, "RBR 450", 3, "1000163"), 4227)},
            TListCase{"Direct", "AC", DirectRow("WAXD 250", "1000003")},
            TListCase{"Direct", "EC", DirectRow("PLG 400", "1000012")},
            TListCase{"Direct", "IEC", DirectRow("PLGN 400", "1000014")},
            TListCase{"Direct", "BeltDrive", DirectRow("RBR 450", "1000163", TdblPoint{2000, 300})},
            TListCase{"Direct", "FanGrid", DirectRow("XRC 250", "1000116")},
            TListCase{"Direct", "AirCurtain", DirectRow("TLS 1000", "1000130")},
            TListCase{"CrossReference", "AC", CrossReferenceRow("RB 250", "WAXD 250-4D")},
            TListCase{"CrossReference", "EC", CrossReferenceRow("RB 250", "PLG 400-EC")},
            TListCase{"Browser", "AC", BrowserFan("WAXD", "WAXD 250-4D")},
            TListCase{"Browser", "EC", BrowserFan("PLG", "PLG 400-EC")},
            TListCase{"Browser", "IEC", BrowserFan("PLGN", "PLGN 400")},
            TListCase{"Browser", "BeltDrive", BrowserFan("RBR", "RBR 450", TdblPoint{2000, 300})},
            TListCase{"Browser", "FanGrid", BrowserFan("XRC", "XRC 250-EC")},
            TListCase{"Browser", "AirCurtain", BrowserFan("TLS", "TLS 1000-EC")},
            TListCase{"Project", "AC",
                      ProjectPosition(ExpertRow("RFC", "500", "100", 1, "RFC 160-4E", 1))},
            TListCase{"Project", "EC",
                      ProjectPosition(ExpertRow("PLG", "2000", "300", 1, "PLG 400-EC", 1))},
            TListCase{"Project", "IEC",
                      ProjectPosition(ExpertRow("PLGN", "2000", "300", 1, "PLGN 450", 1))},
            TListCase{"Project", "BeltDrive",
                      ProjectPosition(WizardRow(pgFans, "3.5", "6796", "498", "RBR 450"))},
            TListCase{"Project", "SeveralFans",
                      ProjectPosition(ExpertRow("PLG", "6000", "300", 3, "PLG 450-EC", 3))},
            TListCase{"Project", "SeveralFansBeltDrive",
                      Costing(ProjectPosition(ExpertRow("RBR", "20388", "498", 3, "RBR 450", 3,
                                                        "1000163")),
                              4227)},
            TListCase{"Project", "FanGrid",
                      ProjectPosition(WizardRow(pgFG, "9.1.2", "20000", "400", "XRC 250-EC"))},
            TListCase{"Project", "FanGridIEC",
                      ProjectPosition(WizardRow(pgFG, "9.2.1", "6000", "300", "XRCN 400", 4,
                                                "1000122", TOpening{"2500", "2000"}))},
            TListCase{"Project", "AirCurtain", ProjectPosition(CurtainRow)},
            TListCase{"ReopenedProject", "SeveralFansIEC",
                      ProjectPosition(ExpertRow("PLGN", "6000", "300", 3, "PLGN 450", 3, "1000145"),
                                      true)},
            TListCase{"ReopenedProject", "FanGridEC",
                      Costing(ProjectPosition(WizardRow(pgFG, "9.1.2", "8000", "250", "XRC 250-EC",
                                                        4, "1000115", TOpening{"1200", "1000"}),
                                              true),
                              4084)},
            TListCase{"LinkedFan", "EC",
                      LinkedFan(ExpertRow("DRHE", "500", "100", 1, "DRHE 200-EC", 1))})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).Name) + "_" + std::get<1>(info.param).FrontEnd +
             "_" + std::get<1>(info.param).Kind;
    });

// ---- The belt drives of a group of fans -------------------------------------------------

// "calculate" in the belt-drive dialog of the view's drive: the rows of the solutions it
// lists; the dialog is then cancelled.
std::vector<std::string> BeltDriveSolutions(viewer::TFormViewer& view) {
  const int driveRow = BeltDriveOfferRow(view);
  if (driveRow < 0) return {"no belt drive offered"};
  std::vector<std::string> solutions;
  const auto answering = ui::test::WhenEventsRun([&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr || dialog->objectName() != "FormCalcBD") return;
    Click(dialog->findChild<QPushButton*>("AdvGlowButton1"));
    auto* results = dialog->findChild<QTreeWidget*>("ALV_Results");
    for (int i = 0; i < results->topLevelItemCount(); ++i) {
      std::string row;
      for (int c = 0; c < results->columnCount(); ++c)
        row += results->topLevelItem(i)->text(c).toStdString() + " ";
      solutions.push_back(row);
    }
    Click(dialog->findChild<QPushButton*>("GB_Cancel"));
  });
  view.Offer().Click(TOfferList::olAccessories, driveRow, 0);
  return solutions;
}

// RBR 450 (1000163) from the expert search alone at 6796 m³/h and 498 Pa, and three of them
// at 20388 m³/h: the belt-drive dialog lists the same drives for each fan of the three as for
// the one fan, and so it does for the three stored, saved and opened from the file in a fresh
// program. Cancelled there, the dialog leaves the position's view as the project holds it:
// the program closes without a question.
TEST_P(JourneyTest, BeltDrivesOfAGroupDesignedPerFanAndCancelledWithoutAChange) {
  Start();
  ASSERT_TRUE(ExpertRow("RBR", "6796", "498", 1, "RBR 450", 1, "1000163")(*this));
  const std::vector<std::string> one = BeltDriveSolutions(*ActiveView());
  ASSERT_FALSE(one.empty()) << "one fan";
  ASSERT_TRUE(ExpertRow("RBR", "20388", "498", 3, "RBR 450", 3, "1000163")(*this));
  viewer::TFormViewer* three = ActiveView();
  EXPECT_EQ(BeltDriveSolutions(*three), one) << "three fans";
  prompts.AnswerInput(prOK, "P1");
  Click(three->findChild<QToolButton*>("GB_Add2Project"));
  TProject& project = SaveAndReopen("belt.zppf");
  ASSERT_EQ(project.Items.Count(), 1);
  const TProjectItem& item = *project.Items.GetItem(0);
  window->Shell().Core().WMOpenProjectFan(item.ID());
  SettleEvents();
  viewer::TFormViewer* reopened = ActiveView();
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->Viewer().Engine().FanCount(), 3);
  EXPECT_EQ(BeltDriveSolutions(*reopened), one) << "three fans, their position opened again";
  EXPECT_FALSE(item.FDirty);
  EXPECT_FALSE(reopened->findChild<QToolButton*>("GB_SaveInProject")->isVisible());
  prompts.Clear();
  window->close();
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(prompts.Records().empty());
}

// A view without an operating point shows no value of one: neither a fan clicked in the
// browser, which has no point computed, nor a belt-driven fan opened by name, whose point
// the user has still to choose (the hint asks for it, no variant is listed).
TEST_P(JourneyTest, ViewWithoutAPointShowsNoPointValues) {
  Start();
  const std::pair<const char*, std::function<void()>> routes[] = {
      {"browser", [&] { HandOverTwiceTest::Browser(*this); }},
      {"belt-driven by name", [&] { OpenByName("RBR 450"); }},
  };
  for (const auto& [name, open] : routes) {
    SCOPED_TRACE(name);
    open();
    SettleEvents();
    viewer::TFormViewer* view = ActiveView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->SelFan(), nullptr);
    const TOperatingPoint& op = view->Viewer().Engine().rMainOP();
    const bool beltDriven = view->SelFan()->BeltDrive;
    ASSERT_TRUE(beltDriven || (op.Vol <= 0 && op.dp <= 0)) << op.Vol << " " << op.dp;
    if (beltDriven) {
      EXPECT_TRUE(view->Edit_RTInfo->isVisibleTo(view));
      EXPECT_EQ(view->findChild<QTreeWidget*>("ALV_Variants")->topLevelItemCount(), 0);
    }
    QWidget* panel = view->findChild<QWidget*>("Panel2");
    ASSERT_NE(panel, nullptr);
    int values = 0;
    for (QLabel* label : panel->findChildren<QLabel*>()) {
      if (!label->objectName().startsWith("LValue_")) continue;
      ++values;
      EXPECT_TRUE(label->text().trimmed().isEmpty())
          << label->objectName().toStdString() << " \"" << label->text().toStdString() << "\"";
    }
    EXPECT_GE(values, 5);
  }
}

// The comparison shown twice with two fans ticked, and again after one fan's tab was
// closed: it lists the fans still open, with their articles.
TEST_P(JourneyTest, ComparisonTwiceAndAfterAViewWasClosed) {
  Start();
  for (const char* name : {"WAX 250-4E", "PLGN 400"}) OpenByName(name);
  ASSERT_EQ(Views().size(), 2u);
  const auto compared = [this] {
    window->PageControl()->setCurrentIndex(kComparePage);
    SettleEvents();
    TComparePage& page = *window->ComparePage();
    for (int i = 0; i < page.FanList()->count(); ++i)
      page.FanList()->item(i)->setCheckState(Qt::Checked);
    std::vector<std::string> articles;
    for (const TCompData& data : page.Comparison().Data) articles.push_back(data.ArtNo);
    return articles;
  };
  const auto open = [this] {
    std::vector<std::string> articles;
    for (viewer::TFormViewer* view : Views()) articles.push_back(view->Viewer().SelVar()->ArtNr);
    return articles;
  };
  EXPECT_EQ(compared(), open());
  window->PageControl()->setCurrentIndex(kProjectPage + 1);
  EXPECT_EQ(compared(), open());
  WaitUntilTabsMayClose(*window);
  const int last = window->PageControl()->count() - 2;
  window->PageControl()->setCurrentIndex(last);
  Click(window->PageControl()->tabBar()->tabButton(last, QTabBar::RightSide));
  ASSERT_EQ(Views().size(), 1u);
  EXPECT_EQ(compared(), open());
}

// Life-cycle costs saved with the project: a group added to the current side of a payback
// comparison leaves the project unsaved, so that closing the program asks the project's
// question; Cancel keeps the program, "Speichern" writes the project file with the row.
TEST_P(JourneyTest, LinkedPaybackChangeAsksBeforeClosing) {
  Start();
  ASSERT_NO_FATAL_FAILURE(AddToProject("WAX 250-4E", "A1"));
  TProject& project = *window->Shell().Startup().Project;
  ASSERT_EQ(project.Items.Count(), 1);
  // a group holding the project's fan, a second group and a comparison, saved with the
  // project ("mit speichern")
  TLCC& lcc = *window->Shell().LCC();
  lcc.Items.AddItem().Items.AddItem().SetProjectItem(project.Items.GetItem(0));
  lcc.Items.AddItem();
  lcc.RoI_Items.AddItem();
  window->Shell().Core().Editor(ekLifeCycleCosts)->FillDataFromLCC();
  window->PageControl()->setCurrentIndex(kProjectPage);
  prompts.AnswerSaveFile(File("linked.zppf"));
  prompts.AnswerAsk(prOK);
  Click(window->ProjectEditor()->Editor().GB_Save);
  ASSERT_TRUE(project.LCCLinked);
  ASSERT_FALSE(window->ProjectEditor()->Editor().Model().Dirty());

  answers["TFormLCCEditor"] = [&](QDialog& dialog) {
    auto& editor = static_cast<ui::TFormLCCEditor&>(dialog);
    Click(editor.GB_RoIs);
    ui::TFormRoI* roi = editor.Calculations().at(0).data();
    roi->PickGroup = [](TSortListModel& rows, bool) {
      rows.Select(0);
      return true;
    };
    Click(roi->GB_AddCurFans);
    return static_cast<int>(QDialog::Rejected);
  };
  Click(window->ProjectEditor()->Editor().GB_LifeCycleCosts);
  ASSERT_EQ(lcc.RoI_Items.GetItem(0)->CurGroups.size(), 1u);

  prompts.Clear();
  prompts.AnswerAsk(prCancel);
  window->close();
  EXPECT_TRUE(window->isVisible());
  ASSERT_EQ(prompts.Records().size(), 1u);
  EXPECT_NE(prompts.Records()[0].Text.find(TranslateText("Projekt wurde noch nicht gespeichert.")),
            std::string::npos)
      << prompts.Records()[0].Text;
  prompts.AnswerAsk(prOK);
  window->close();
  EXPECT_FALSE(window->isVisible());
  TProject reread;
  TLCC saved(&reread);
  ScriptedPrompts quiet;
  quiet.AnswerAsk(prOK);  // "Laufzeitkosten gefunden, diese auch laden"
  TProjectFileEnv env(reread, quiet);
  env.LCC = &saved;
  ASSERT_EQ(LoadProjectFile(File("linked.zppf"), env), TLoadResult::lrLoaded);
  ASSERT_EQ(saved.RoI_Items.Count(), 1);
  EXPECT_EQ(saved.RoI_Items.GetItem(0)->CurGroups.size(), 1u);
}

// A switch of the program's language reaches the windows already open or made before it:
// the fan view's tab, the project tab, the search windows and the life-cycle costs show no text of
// the language before, on the tabs, menus and toolbar of the main window around them.
TEST_P(JourneyTest, LanguageSwitchReachesTheOpenTabs) {
  Start();
  OpenByName("WAX 250-4E");
  ASSERT_EQ(Views().size(), 1u);
  viewer::TFormViewer& view = *Views().front();
  const int other = GetParam().LangID == 1031 ? 1033 : 1031;
  // the search windows and the life-cycle costs made in the language before
  const auto closed = [](QDialog&) { return static_cast<int>(QDialog::Rejected); };
  TriggerAnswered("MI_DodUrir", "FormDodUrir", closed);
  TriggerAnswered("SearchFan1", "FormDaraVave", closed);
  const QString projectTab = window->PageControl()->tabText(kProjectPage);
  window->PageControl()->setCurrentIndex(kProjectPage);
  SettleEvents();
  answers["TFormLCCEditor"] = closed;
  Click(window->ProjectEditor()->Editor().GB_LifeCycleCosts);
  window->Shell().Core().SetActiveLanguage(other);
  SettleEvents();
  EXPECT_NE(window->PageControl()->tabText(kProjectPage), projectTab);
  const auto foreignIn = [&](const QWidget& shown, const char* where) {
    std::vector<std::string> texts;
    for (const ui::TForeignText& f : ui::ForeignTexts(shown, other))
      texts.push_back(f.Widget + ": " + f.Text);
    EXPECT_TRUE(texts.empty()) << where << "\n" << ::testing::PrintToString(texts);
  };
  const auto foreign = [&](const char* tab) { foreignIn(*window, tab); };
  const auto checked = [&](const char* where) {
    return [&foreignIn, where](QDialog& dialog) {
      foreignIn(dialog, where);
      return static_cast<int>(QDialog::Rejected);
    };
  };
  answers["TFormLCCEditor"] = checked("life-cycle costs");
  Click(window->ProjectEditor()->Editor().GB_LifeCycleCosts);
  answers.erase("TFormLCCEditor");
  TriggerAnswered("MI_DodUrir", "FormDodUrir", checked("expert search"));
  TriggerAnswered("SearchFan1", "FormDaraVave", checked("wizard"));
  foreign("project");
  window->PageControl()->setCurrentIndex(kComparePage);
  SettleEvents();
  foreign("comparison");
  QTabWidget& tabs = *window->PageControl();
  for (int i = 0; i < tabs.count(); ++i)
    if (tabs.widget(i) == &view || tabs.widget(i)->isAncestorOf(&view)) tabs.setCurrentIndex(i);
  // every page of the fan view
  for (int page = 0; page < view.AdvPageControl1->count(); ++page) {
    view.AdvPageControl1->setCurrentIndex(page);
    SettleEvents();
    foreign(("fan view page " + std::to_string(page)).c_str());
  }
}

// The browser's fan-grid panel beside an open fan-grid view follows a switch of the
// program's language: its size captions, the rail and ventilation boxes, the unit list
// and "Search" show the new language's texts, none of the language before, and no text
// misses its translation.
TEST_P(JourneyTest, FanGridPanelFollowsALanguageSwitch) {
  TNoTranslationMisses guard;  // on before the catalogue's languages load, as in a run
  Start();
  OpenByName("VELSTRA RF 250-EC");
  ASSERT_EQ(Views().size(), 1u);
  ASSERT_NE(Views().front()->SelFan()->GridType(), plvNone);
  auto* panel = window->findChild<TSelectionPanel*>();
  ASSERT_NE(panel, nullptr);
  QWidget& grid = *panel->PlenivoPanel();
  ASSERT_TRUE(grid.isVisible()) << "the fan-grid panel beside a fan-grid view";
  const auto caption = [&grid](const char* name) {
    QWidget* widget = grid.findChild<QWidget*>(name);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text().toStdString();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text().toStdString();
    return std::string("(none)");
  };
  const std::string searchBefore = caption("GB_SearchFG");
  const int other = GetParam().LangID == 1031 ? 1033 : 1031;
  window->Shell().Core().SetActiveLanguage(other);
  SettleEvents();
  EXPECT_EQ(caption("GB_SearchFG"), TranslateText("Search"));
  EXPECT_NE(caption("GB_SearchFG"), searchBefore);
  EXPECT_EQ(caption("CB_TopRail"), TranslateText("Top"));
  EXPECT_EQ(caption("CB_BottomRail"), TranslateText("Bottom"));
  EXPECT_EQ(caption("CB_ExtVentilation"), TranslateText("external Ventilation"));
  EXPECT_EQ(caption("Label_FreeWidth"), TranslateText("$T_FreeWidthShort"));
  std::vector<std::string> texts;
  for (const ui::TForeignText& f : ui::ForeignTexts(grid, other))
    texts.push_back(f.Widget + ": " + f.Text);
  EXPECT_TRUE(texts.empty()) << ::testing::PrintToString(texts);
}

// The expert search speaks the program language: the design filter's caption is its own
// text ("Bauart" in German, where the air curtains' application stays "Design"), and
// with a result list shown no text of the window misses its translation or is the other
// language's.
TEST_P(JourneyTest, ExpertSearchShowsItsTextsInTheProgramLanguage) {
  TNoTranslationMisses guard;  // on before the catalogue's languages load, as in a run
  Start();
  TriggerAnswered("MI_DodUrir", "FormDodUrir", [&](QDialog& dialog) {
    auto& form = static_cast<ui::TFormDodUrir&>(dialog);
    QLabel* design = nullptr;
    for (QLabel* label : form.findChildren<QLabel*>())
      if (label->buddy() == form.FanFilter(0)) design = label;
    EXPECT_NE(design, nullptr);
    if (design != nullptr) {
      EXPECT_EQ(design->text().toStdString(), GetParam().LangID == 1031 ? "Bauart" : "Design");
    }
    SearchPoint(form, "3000", "600");
    EXPECT_GT(form.Results().Model().Count(), 0);
    form.MaxCountEdit()->setText("40");  // the count warning shows
    EXPECT_FALSE(form.CountWarning()->isHidden());
    std::vector<std::string> texts;
    for (const ui::TForeignText& f : ui::ForeignTexts(form, GetParam().LangID))
      texts.push_back(f.Widget + ": " + f.Text);
    EXPECT_TRUE(texts.empty()) << ::testing::PrintToString(texts);
    return static_cast<int>(QDialog::Rejected);
  });
}

// The expert list gives a fan's shaft power as the fan view opened from its row shows it:
// the figure and its unit, kW for a motor list in kW, BHP for one in horsepower.
TEST_P(JourneyTest, ExpertListShowsTheShaftPowerAsTheViewDoes) {
  Start();
  for (const TPowerSystem unit : {puKW, puHP}) {
    SCOPED_TRACE(unit == puHP ? "motor list in HP" : "motor list in kW");
    std::string listed;
    TriggerAnswered("MI_DodUrir", "FormDodUrir", [&](QDialog& dialog) {
      auto& form = static_cast<ui::TFormDodUrir&>(dialog);
      SearchPoint(form, "3000", "400");
      ui::TResultModel& model = form.Results().Model();
      const int column = ColumnStartingWith(model, TranslateText("Wellenleistung"));
      for (int r = 0; r < model.Count() && column >= 0; ++r) {
        if (model.Row(r).PowerSystem != unit || !(model.Row(r).CFan.OP_ShaftPower > 0)) continue;
        listed = model.data(model.index(r, column), Qt::DisplayRole).toString().toStdString();
        PickRow(form, r);
        return dialog.result();
      }
      return static_cast<int>(QDialog::Rejected);
    });
    ASSERT_FALSE(listed.empty()) << "no row of a fan with a motor of this list";
    viewer::TFormViewer* view = ActiveView();
    ASSERT_NE(view, nullptr);
    const auto trimmed = [](const std::string& text) {
      const auto first = text.find_first_not_of(' ');
      return first == std::string::npos
                 ? std::string()
                 : text.substr(first, text.find_last_not_of(' ') - first + 1);
    };
    const std::string shown = trimmed(view->Curves().Charts().Labels().LValue_I) + " " +
                              trimmed(view->Viewer().SidePanel().Get("LUnit_I"));
    EXPECT_EQ(listed, shown);
  }
}

// The expert search that finds nothing tells so in the program language.
TEST_P(JourneyTest, ExpertSearchWithoutResultTellsItInTheProgramLanguage) {
  Start();
  TriggerAnswered("MI_DodUrir", "FormDodUrir", [](QDialog& dialog) {
    SearchPoint(static_cast<ui::TFormDodUrir&>(dialog), "0", "0");
    return static_cast<int>(QDialog::Rejected);
  });
  const std::vector<ScriptedPrompts::TRecord> messages = prompts.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].Text,
            GetParam().LangID == 1031
                ? "Keine passenden Produkte gefunden, Betriebspunkt wurde nicht erreicht."
                : "No matching products found, the operating point was not reached.");
}

// The life-cycle-cost window opened twice from the project tab: shown each time,
// nothing asked.
TEST_P(JourneyTest, LifeCycleCostWindowTwice) {
  Start();
  int opened = 0;
  answers["TFormLCCEditor"] = [&](QDialog& dialog) {
    ++opened;
    EXPECT_TRUE(dialog.isVisible());
    return static_cast<int>(QDialog::Rejected);
  };
  window->PageControl()->setCurrentIndex(kProjectPage);
  Click(window->ProjectEditor()->Editor().GB_LifeCycleCosts);
  Click(window->ProjectEditor()->Editor().GB_LifeCycleCosts);
  EXPECT_EQ(opened, 2);
  EXPECT_TRUE(prompts.Records().empty());
}

// The life-cycle costs opened from the project tab of a project of two fans with a name
// and no client: "Load Projectdata" is offered and brings the project's name and number,
// and a group's fan choice offers both fans' positions.
TEST_P(JourneyTest, LifeCycleCostsFromTheProjectTakeItsNameAndFans) {
  Start();
  for (const char* position : {"A1", "A2"}) {
    const int row = position[1] - '1';
    TriggerAnswered("SearchFan1", "FormDaraVave", [row](QDialog& dialog) {
      auto& wizard = static_cast<ui::TFormDaraVave&>(dialog);
      // the wizard opened again stays on its search page
      if (wizard.Pages()->currentIndex() == dpProducts) ChooseProduct(wizard, pgFans, "2");
      SearchPoint(wizard.FanPage(), "2000", "300");
      PickRow(wizard.FanPage(), row);
      return dialog.result();
    });
    ASSERT_NE(ActiveView(), nullptr);
    prompts.AnswerInput(prOK, position);
    Click(ActiveView()->findChild<QToolButton*>("GB_Add2Project"));
  }
  TProject& project = *window->Shell().Startup().Project;
  ASSERT_EQ(project.Items.Count(), 2);
  window->PageControl()->setCurrentIndex(kProjectPage);
  SettleEvents();
  ui::TFormProjectEditor& editor = window->ProjectEditor()->Editor();
  Type(editor.Edit_ProjectName, "Hall 7");
  Type(editor.Edit_ProjectNo, "P-17");
  ASSERT_EQ(project.ProjectName, "Hall 7");

  bool shown = false;
  std::vector<std::string> choices;
  answers["TFormLCCEditor"] = [&](QDialog& dialog) {
    auto& lcc = static_cast<ui::TFormLCCEditor&>(dialog);
    shown = lcc.SB_BCardFromProject->isVisible();
    Click(lcc.SB_BCardFromProject);
    EXPECT_EQ(lcc.Edit_ProjectName->text().toStdString(), "Hall 7");
    EXPECT_EQ(lcc.Edit_ProjectNo->text().toStdString(), "P-17");
    for (const TSortRow& row : FanChoices(lcc.Model().Model(), &project))
      choices.push_back(row.Caption);
    return static_cast<int>(QDialog::Rejected);
  };
  Click(editor.GB_LifeCycleCosts);
  EXPECT_TRUE(shown) << "Load Projectdata for a project with a name and no client";
  EXPECT_EQ(choices, (std::vector<std::string>{TranslateText("externer Ventilator"),
                                               FanChoiceCaption(*project.Items.GetItem(0)),
                                               FanChoiceCaption(*project.Items.GetItem(1))}));
}

// The journeys run the program's event loop with a limit. A run the program quits early
// takes its limit along: were the limit left behind, it would end the next run before the
// program quit it, and write into the frame of the run that was over (a crash in a later
// journey).
TEST(ProgramRunTest, TheLimitEndsWithItsRun) {
  QTimer::singleShot(0, qApp, &QApplication::quit);
  EXPECT_TRUE(ui::test::ExecUntilQuit(50));
  QTimer programQuits;
  programQuits.setSingleShot(true);
  QObject::connect(&programQuits, &QTimer::timeout, qApp, &QApplication::quit);
  programQuits.start(300);
  EXPECT_TRUE(ui::test::ExecUntilQuit(20000));
  EXPECT_FALSE(programQuits.isActive()) << "the second run ended before the program quit it";
  EXPECT_FALSE(ui::test::ExecUntilQuit(1)) << "nothing quits: the limit ends the run";
}

// ---- The close's question keeps the program ------------------------------------------------

// How the user answers "The project has unsaved changes." without leaving.
struct TKeepAnswer {
  const char* Name;
  std::function<void(QMessageBox&)> Answer;
};

void PrintTo(const TKeepAnswer& a, std::ostream* os) { *os << a.Name; }

// The button of the box that answers so, nullptr without one.
QAbstractButton* AnswerButton(QMessageBox& box, int result) {
  for (QAbstractButton* button : box.buttons())
    if (button->property("result").toInt() == result) return button;
  return nullptr;
}

// A click on a window's own close button: the close event the window manager's request
// becomes.
void ClickCloseButton(QWidget& window) {
  QCloseEvent close;
  QCoreApplication::sendEvent(window.windowHandle(), &close);
}

class CloseQuestionTest : public ::testing::TestWithParam<TKeepAnswer>, public JourneyBase {
 protected:
  CloseQuestionTest() : JourneyBase(1033) {}
};

// File > Close on an unsaved project, with unsaved life-cycle costs beside it, asks about
// the project; the user clicks the main window's close button while the question is open,
// then leaves the question by Cancel, Escape or its own close button: the close stops
// there (the life-cycle costs are not asked about), the program runs on with its window,
// the project and the life-cycle costs, and a second close asks again.
TEST_P(CloseQuestionTest, KeepsTheProgramAndTheProject) {
  static ui::TQtPrompts boxes;  // the program's own message boxes
  env.Prompts = &boxes;
  Start();
  ASSERT_NO_FATAL_FAILURE(AddToProject("WAX 250-4E", "A1"));
  TProject& project = *window->Shell().Startup().Project;
  ASSERT_EQ(project.Items.Count(), 1);
  // a group of fans added in the life-cycle-cost window
  const TLCCEditorModel* lcc = nullptr;
  answers["TFormLCCEditor"] = [&](QDialog& dialog) {
    auto& editor = static_cast<ui::TFormLCCEditor&>(dialog);
    Click(editor.GB_AddGroup);
    lcc = &editor.Model();
    return static_cast<int>(QDialog::Rejected);
  };
  window->PageControl()->setCurrentIndex(kProjectPage);
  Click(window->ProjectEditor()->Editor().GB_LifeCycleCosts);
  ASSERT_NE(lcc, nullptr);
  ASSERT_TRUE(lcc->Dirty());

  int asked = 0, further = 0;
  bool stuck = false;
  const QString projectQuestion =
      QString::fromStdString(TranslateText("Projekt wurde noch nicht gespeichert."));
  // a further question after the answer (the life-cycle costs'): counted and cancelled
  QTimer furtherQuestions;
  furtherQuestions.setInterval(50);
  QObject::connect(&furtherQuestions, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || box->text().contains(projectQuestion)) return;
    ++further;
    AnswerButton(*box, prCancel)->click();
  });
  furtherQuestions.start();
  std::function<void()> answer;
  answer = [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    ++asked;
    EXPECT_TRUE(box->text().contains(projectQuestion)) << box->text().toStdString();
    // the main window's own close button (as the window manager delivers it)
    ClickCloseButton(*window);
    GetParam().Answer(*box);
    // an answer that does not end the question: cancelled so that the test goes on
    QTimer::singleShot(300, box, [&stuck, box] {
      if (!box->isVisible()) return;
      stuck = true;
      AnswerButton(*box, prCancel)->click();
    });
  };
  {
    const auto answering = ui::test::WhenEventsRun(answer);
    Trigger("MI_Close");
  }
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(further, 0) << "the close went on to the next question";
  EXPECT_FALSE(stuck) << "the answer left the question open";
  EXPECT_TRUE(window->isVisible());
  ASSERT_NE(window->windowHandle(), nullptr);
  EXPECT_TRUE(window->windowHandle()->isVisible());
  EXPECT_NE(window->windowHandle()->handle(), nullptr) << "the window was taken away";
  EXPECT_EQ(project.Items.Count(), 1);
  // the program still asks before it closes
  {
    const auto answering = ui::test::WhenEventsRun(answer);
    Trigger("MI_Close");
  }
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(further, 0) << "the close went on to the next question";
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(lcc->Dirty()) << "the life-cycle costs kept";
  env.Prompts = &prompts;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CloseQuestionTest,
    ::testing::Values(
        TKeepAnswer{"Cancel", [](QMessageBox& box) { AnswerButton(box, prCancel)->click(); }},
        TKeepAnswer{"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }},
        TKeepAnswer{"CloseButton", [](QMessageBox& box) { ClickCloseButton(box); }}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- A fan opened from the project offers "Overwrite in Project" at its first change ----

// The fan of the wizard's first row (2000 m3/h, 300 Pa) as position "A1", its tab closed
// and the position opened from the project in a new view.
viewer::TFormViewer* OpenedFromTheProject(JourneyBase& t) {
  HandOverTwiceTest::Wizard(pgFans, "2", "2000", "300")(t);
  viewer::TFormViewer* view = t.ActiveView();
  if (view == nullptr) return nullptr;
  t.prompts.AnswerInput(prOK, "A1");
  Click(view->findChild<QToolButton*>("GB_Add2Project"));
  TProject& project = *t.window->Shell().Startup().Project;
  if (project.Items.Count() != 1) return nullptr;
  WaitUntilTabsMayClose(*t.window);  // a tab closes a second after it was made
  QTabWidget& tabs = *t.window->PageControl();
  for (int i = 0; i < tabs.count(); ++i)
    if (tabs.widget(i) == view || tabs.widget(i)->isAncestorOf(view))
      t.window->Shell().Tabs().CloseTab(i);
  if (!t.Views().empty()) return nullptr;
  t.window->Shell().Core().WMOpenProjectFan(project.Items.GetItem(0)->ID());
  SettleEvents();
  return t.ActiveView();
}

// A change of the position's fan made by the user in the view, and whether the position
// holds it once written back.
struct TFanChange {
  const char* Name;
  std::function<void(viewer::TFormViewer&)> Make;
  std::function<bool(const TProjectItem&)> Written;
};

// The first accessory of the offer that the user may mark as alternative; -1 without one.
int OptionalAccessoryRow(viewer::TFormViewer& view) {
  const std::vector<TAccessorie*>& rows = view.Offer().Rows(TOfferList::olAccessories);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    if (!rows[r]->MustHave && !rows[r]->AccIncluded) return r;
  return -1;
}

// The user marks the accessory of the row as alternative: a click in its "Optional" cell
// on the offer page.
void MarkAlternative(viewer::TFormViewer& view, int row) {
  Click(view.findChild<QPushButton*>("GB_Acc"));
  int column = 0;
  while (kOfferColumns[column].Tag != kOptionalColumnTag) ++column;
  QTableView& list = *view.OfferTab().MLV_Accessories;
  const QModelIndex cell = list.model()->index(row, column);
  list.scrollTo(cell);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(cell).center());
}

// The discount, the note and an alternative mark, each changed in a fan opened from the
// project: "Overwrite in Project" shows at once, and writes the change into the position.
TEST_P(JourneyTest, OverwriteInProjectOfferedAtTheFirstChange) {
  Start();
  viewer::TFormViewer* opened = OpenedFromTheProject(*this);
  ASSERT_NE(opened, nullptr);
  viewer::TFormViewer& view = *opened;
  QWidget* overwrite = view.findChild<QToolButton*>("GB_SaveInProject");
  ASSERT_NE(overwrite, nullptr);
  EXPECT_FALSE(overwrite->isVisible()) << "the position as the view shows it";
  std::string alternative;
  const TFanChange changes[] = {
      {"discount",
       [](viewer::TFormViewer& v) {
         Type(v.EditDiscount, "10");
         QTest::keyClick(v.EditDiscount, Qt::Key_Return);
       },
       [](const TProjectItem& item) { return item.FDiscount == 10; }},
      {"note", [](viewer::TFormViewer& v) { QTest::keyClicks(v.OfferTab().BOM_Comment, "by May"); },
       [](const TProjectItem& item) { return item.FNotes == "by May"; }},
      {"alternative",
       [&](viewer::TFormViewer& v) {
         const int row = OptionalAccessoryRow(v);
         ASSERT_GE(row, 0) << "no optional accessory";
         alternative = v.Offer().Rows(TOfferList::olAccessories)[row]->ArtNo;
         MarkAlternative(v, row);
       },
       [&](const TProjectItem& item) {
         for (const auto& a : item.ArtNoItem->Accessories())
           if (a->ArtNo == alternative) return a->Alternative;
         return false;
       }},
  };
  TProjectItem& item = *window->Shell().Startup().Project->Items.GetItem(0);
  for (const TFanChange& change : changes) {
    SCOPED_TRACE(change.Name);
    change.Make(view);
    SettleEvents();
    EXPECT_TRUE(overwrite->isVisible()) << "offered at the change";
    Click(overwrite);
    EXPECT_FALSE(overwrite->isVisible()) << "the position holds the change";
    EXPECT_TRUE(change.Written(item));
  }
  EXPECT_EQ(window->Shell().Startup().Project->Items.Count(), 1);
}

// ---- Closing the view of a position with changes it does not hold -----------------------

// The question before a view's changes go names its fan and its position.
bool NamesTheViewsPosition(const std::string& question, const std::string& fan,
                           const std::string& position) {
  return question.find(fan) != std::string::npos &&
         question.find("\"" + position + "\"") != std::string::npos;
}

// The quantity typed for an accessory row of the view's article list, as a user does (F2,
// the figure, Return).
void TypeAccessoryQuantity(viewer::TFormViewer& view, int row, const std::string& quantity) {
  Click(view.findChild<QPushButton*>("GB_Acc"));
  QTableView& list = *view.OfferTab().MLV_Accessories;
  const QModelIndex cell = list.model()->index(row, 0);
  list.scrollTo(cell);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(cell).center());
  list.setFocus();
  QTest::keyClick(&list, Qt::Key_F2);
  auto* editor = list.findChild<QLineEdit*>("QuantityEditor");
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  QTest::keyClicks(editor, QString::fromStdString(quantity));
  QTest::keyClick(editor, Qt::Key_Return);
  SettleEvents();
}

// An accessory's quantity set to 25 in the view of a position: the tab's close button asks
// before the change is lost. Cancel keeps the view with the change; "Verwerfen" closes it
// and the position, opened again, shows its quantity as before; "Overwrite in Project"
// closes it with the 25 in the position. The close of the program asks as well.
TEST_P(JourneyTest, ClosingThePositionsViewAsksBeforeItsChangesGo) {
  Start();
  viewer::TFormViewer* view = OpenedFromTheProject(*this);
  ASSERT_NE(view, nullptr);
  TProject& project = *window->Shell().Startup().Project;
  TProjectItem& item = *project.Items.GetItem(0);
  const std::vector<TAccessorie*>& rows = view->Offer().Rows(TOfferList::olAccessories);
  ASSERT_FALSE(rows.empty());
  const std::string article = rows[0]->ArtNo;
  const int stored = rows[0]->Anzahl;
  ASSERT_NE(stored, 25);
  const auto storedQuantity = [&] {
    for (const auto& a : item.ArtNoItem->Accessories())
      if (a->ArtNo == article) return a->Anzahl;
    return -1;
  };
  const auto shownQuantity = [&] {
    for (const TAccessorie* a : ActiveView()->Offer().Rows(TOfferList::olAccessories))
      if (a->ArtNo == article) return a->Anzahl;
    return -1;
  };
  const auto changed = [&] {
    TypeAccessoryQuantity(*ActiveView(), 0, "25");
    ASSERT_TRUE(item.FDirty);
    ASSERT_TRUE(ActiveView()->findChild<QToolButton*>("GB_SaveInProject")->isVisible());
  };
  const auto closeTab = [&](int answer) {
    WaitUntilTabsMayClose(*window);  // a tab closes a second after it was made
    QTabWidget& tabs = *window->PageControl();
    const int index = tabs.currentIndex();
    const std::string fan = ActiveView()->SelFan()->vTypAnzeige;
    prompts.Clear();
    prompts.AnswerAsk(answer);
    Click(tabs.tabBar()->tabButton(index, QTabBar::RightSide));
    SettleEvents();
    ASSERT_EQ(prompts.Records().size(), 1u);
    EXPECT_TRUE(NamesTheViewsPosition(prompts.Records()[0].Text, fan, "A1"))
        << prompts.Records()[0].Text;
  };
  const auto reopen = [&] {
    ASSERT_TRUE(Views().empty());
    window->Shell().Core().WMOpenProjectFan(item.ID());
    SettleEvents();
    ASSERT_NE(ActiveView(), nullptr);
  };

  changed();
  closeTab(prCancel);
  ASSERT_EQ(ActiveView(), view) << "kept";
  EXPECT_EQ(shownQuantity(), 25);
  EXPECT_TRUE(item.FDirty);

  closeTab(prLater);  // "Verwerfen"
  EXPECT_EQ(storedQuantity(), stored);
  reopen();
  EXPECT_EQ(shownQuantity(), stored);

  changed();
  closeTab(prOK);  // "Overwrite in Project"
  EXPECT_EQ(storedQuantity(), 25);
  EXPECT_FALSE(item.FDirty);
  reopen();
  EXPECT_EQ(shownQuantity(), 25);

  // the close of the program: cancel keeps it running with the view
  TypeAccessoryQuantity(*ActiveView(), 0, "30");
  prompts.Clear();
  prompts.AnswerAsk(prCancel);
  EXPECT_FALSE(window->close());
  EXPECT_EQ(prompts.Records().size(), 1u);
  EXPECT_NE(ActiveView(), nullptr);
}

// ---- Units, language and currency keep the chosen variant --------------------------------

// The row of the view's variant list with the article number; nullptr without one.
QTreeWidgetItem* VariantRow(viewer::TFormViewer& view, const char* article) {
  for (int i = 0; i < view.ALV_Variants->topLevelItemCount(); ++i)
    if (view.ALV_Variants->topLevelItem(i)->text(0) == article)
      return view.ALV_Variants->topLevelItem(i);
  return nullptr;
}

// The user clicks the row (the list is filled anew: the row is gone afterwards).
void ClickVariant(viewer::TFormViewer& view, QTreeWidgetItem& row) {
  QTest::mouseClick(view.ALV_Variants->viewport(), Qt::LeftButton, {},
                    view.ALV_Variants->visualItemRect(&row).center());
}

// An ordered article of an offer: "article xcount", "(alt)" for an alternative.
void AddOrdered(std::vector<std::string>& offer, const TAccessorie& a) {
  if (a.Anzahl > 0)
    offer.push_back(a.ArtNo + " x" + std::to_string(a.Anzahl) + (a.Alternative ? " (alt)" : ""));
}

// The variant shown and what its offer orders, fan articles first.
std::vector<std::string> ChosenOffer(viewer::TFormViewer& view) {
  std::vector<std::string> offer{view.Viewer().SelVar()->ArtNr};
  for (TOfferList list : {TOfferList::olFans, TOfferList::olAccessories})
    for (const TAccessorie* a : view.Offer().Rows(list)) AddOrdered(offer, *a);
  return offer;
}

// The same of the variant a position holds.
std::vector<std::string> PositionOffer(const TProjectItem& item) {
  std::vector<std::string> offer{item.ArtNoItem->ArtNr};
  for (const TAccessorieList* list : {&item.ArtNoItem->Fans(), &item.ArtNoItem->Accessories()})
    for (const auto& a : *list) AddOrdered(offer, *a);
  return offer;
}

// ANX 355-EC with its variant 1000080 ("with repair switch") chosen in the variant list
// and its first optional accessory marked as alternative: a change of the units (Ctrl+U),
// the language or the currency keeps the variant and the offer, and so does the way back.
// The article list shows the quick information of the fan article it offers from its
// first paint, that row selected; another variant brings its own fan article's.
TEST_P(JourneyTest, ArticleListShowsTheOfferedFanFromTheFirstPaint) {
  Start();
  OpenByName("WAX 250-4E");
  viewer::TFormViewer* view = ActiveView();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->Viewer().SelVar(), nullptr);
  view->Viewer().PageClick(fpOffer);
  view->ShowState();
  SettleEvents();
  viewer::TOfferTab& tab = view->OfferTab();
  const auto shows = [&](const std::string& variant) {
    SCOPED_TRACE(variant);
    ASSERT_EQ(view->Viewer().SelVar()->ArtNr, variant);
    const TAccessorie* offered = view->Viewer().Offer().SelFanArticle();
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(view->Offer().QuickInfo().ArtNo, offered->ArtNo);
    const QModelIndexList selected = tab.MLV_Fans->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(view->Offer().Article(TOfferList::olFans, selected[0].row()), offered);
    EXPECT_FALSE(tab.MLV_Accessories->selectionModel()->hasSelection());
    // the catalogue gives the fan article a picture and a product information
    EXPECT_TRUE(tab.Image_Acc->isVisible());
    EXPECT_FALSE(tab.Image_Acc->pixmap().isNull());
    EXPECT_TRUE(tab.SB_AccDoku->isVisible());
  };
  shows(view->Viewer().SelVar()->ArtNr);
  QTreeWidgetItem* other = nullptr;
  for (QTreeWidgetItemIterator it(view->ALV_Variants); *it != nullptr && other == nullptr; ++it)
    if (*it != view->ALV_Variants->currentItem()) other = *it;
  ASSERT_NE(other, nullptr);
  const std::string otherArticle = other->text(0).toStdString();
  ClickVariant(*view, *other);
  SettleEvents();
  shows(otherArticle);
}

// The changes a user makes while a view is open, each followed by its way back: the units
// (Ctrl+U, and on round to the first), the language and the currency (the direct search's
// results may go). check runs after each.
void EachSwitchAndBack(JourneyBase& t, int language, const std::function<void()>& check) {
  TMainWindowCore& core = t.window->Shell().Core();
  const int otherLanguage = language == 1031 ? 1033 : 1031;
  const TCurrencies& currencies = *EngineGlobals().Currencies;
  const int currency = EngineGlobals().CurrentCurrency->ID;
  int otherCurrency = -1;
  for (const auto& c : currencies)
    if (c->Release && c->ID != currency && otherCurrency < 0) otherCurrency = c->ID;
  ASSERT_GE(otherCurrency, 0);
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"units", [&] { t.Trigger("NextUnit"); }},
      {"units back",
       [&] {
         t.Trigger("NextUnit");
         t.Trigger("NextUnit");
       }},
      {"language", [&] { core.SetActiveLanguage(otherLanguage); }},
      {"language back", [&] { core.SetActiveLanguage(language); }},
      {"currency",
       [&] {
         t.prompts.AnswerAsk(prYes);  // the direct search's results go
         core.ChangeCurrency(otherCurrency);
       }},
      {"currency back", [&] { core.ChangeCurrency(currency); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    change();
    check();
  }
}

TEST_P(JourneyTest, UnitLanguageAndCurrencyKeepTheChosenVariant) {
  Start();
  OpenByName("ANX 355-EC");
  viewer::TFormViewer* view = ActiveView();
  ASSERT_NE(view, nullptr);
  QTreeWidgetItem* row = VariantRow(*view, "1000080");
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row, view->ALV_Variants->currentItem()) << "another variant comes first";
  ClickVariant(*view, *row);
  ASSERT_EQ(view->Viewer().SelVar()->ArtNr, "1000080");
  const int optional = OptionalAccessoryRow(*view);
  ASSERT_GE(optional, 0);
  MarkAlternative(*view, optional);
  const std::vector<std::string> chosen = ChosenOffer(*view);
  ASSERT_NE(std::find_if(chosen.begin(), chosen.end(),
                         [](const std::string& a) { return a.find("(alt)") != std::string::npos; }),
            chosen.end());
  const std::string total = view->Offer().Totals().SalePrice;
  EachSwitchAndBack(*this, GetParam().LangID, [&] {
    ASSERT_EQ(ActiveView(), view);
    EXPECT_EQ(ChosenOffer(*view), chosen);
    EXPECT_EQ(view->ALV_Variants->currentItem()->text(0).toStdString(), "1000080");
  });
  EXPECT_EQ(view->Offer().Totals().SalePrice, total);
}

// The own motor of a view (F6) typed into its dialog as a user types it (TypedOwnMotor on
// frame 90S) and set with "Set Motor". False when the dialog did not close with it.
bool GiveOwnMotor(JourneyBase& t, viewer::TFormViewer& view) {
  bool taken = false;
  view.Dialogs().Exec = [&taken](QDialog& dialog) {
    dialog.show();
    TypeFields(dialog, TypedOwnMotor("90S"));
    Click(dialog.findChild<QPushButton*>("GB_OK"));
    taken = dialog.result() == prOK;
    dialog.hide();
    return dialog.result();
  };
  t.Trigger("MI_SetMyMotor");
  view.Dialogs().Exec = [](QDialog&) { return static_cast<int>(QDialog::Rejected); };
  return taken;
}

// The own motor's variant of the view and its price in the offer; null when the view shows
// another variant.
const TAccessorie* OwnMotorArticle(viewer::TFormViewer& view) {
  const TVariante* variant = view.Viewer().SelVar();
  if (variant == nullptr || !variant->CustomMotor) return nullptr;
  return variant->Accessories().FindByArtNo("M1");
}

// PLGN 450 given an own motor (F6) and added to the project: a change of the units
// (Ctrl+U), the language or the currency, and each way back, keeps the own motor's row
// chosen with its offer, the one row of it in the list, and the position holding it as
// the user gave it; its price follows the currency as the user's own prices do.
TEST_P(JourneyTest, OwnMotorKeptOverUnitLanguageAndCurrency) {
  Start();
  OpenByName("PLGN 450");
  viewer::TFormViewer* view = ActiveView();
  ASSERT_NE(view, nullptr);
  const int rows = view->ALV_Variants->topLevelItemCount();
  ASSERT_TRUE(GiveOwnMotor(*this, *view));
  ASSERT_EQ(view->ALV_Variants->topLevelItemCount(), rows + 1);
  ASSERT_NE(OwnMotorArticle(*view), nullptr);
  const int poles = 4;  // the list's column of the poles
  ASSERT_EQ(view->ALV_Variants->currentItem()->text(poles).toStdString(), "4/8");
  prompts.AnswerInput(prOK, "M1");
  Click(view->findChild<QToolButton*>("GB_Add2Project"));
  TProjectItem& item = *window->Shell().Startup().Project->Items.GetItem(0);
  const std::vector<std::string> chosen = ChosenOffer(*view);
  const TCurrency* start = EngineGlobals().CurrentCurrency;
  EachSwitchAndBack(*this, GetParam().LangID, [&] {
    EXPECT_EQ(view->ALV_Variants->topLevelItemCount(), rows + 1);
    ASSERT_NE(view->ALV_Variants->currentItem(), nullptr);
    EXPECT_EQ(view->ALV_Variants->currentItem()->text(poles).toStdString(), "4/8");
    EXPECT_EQ(ChosenOffer(*view), chosen);
    const TAccessorie* motor = OwnMotorArticle(*view);
    ASSERT_NE(motor, nullptr) << "the own motor is gone";
    const double price = 500 * ConversionRate(start, EngineGlobals().CurrentCurrency);
    EXPECT_NEAR(motor->Price, price, 1e-6);
    EXPECT_EQ(item.ArtNoItem->fMotordaten.Polzahl, "4/8") << "the position holds another motor";
    EXPECT_FALSE(item.FDirty);
    const TAccessorie* stored = item.ArtNoItem->Accessories().FindByArtNo("M1");
    ASSERT_NE(stored, nullptr);
    EXPECT_NEAR(stored->Price, price, 1e-6) << "in the position";
  });
}

// A project saved with its fan open in the view: a change of the units (Ctrl+U), the
// language or the currency, and each way back, is no change of the project, so closing
// would not ask to save it; a quantity changed afterwards still is one.
TEST_P(JourneyTest, SwitchesLeaveASavedProjectUnchanged) {
  Start();
  ASSERT_NO_FATAL_FAILURE(AddToProject("WAX 250-4E", "A1"));
  TProjectEditorModel& editor = window->ProjectEditor()->Editor().Model();
  const int viewPage = window->PageControl()->currentIndex();
  window->PageControl()->setCurrentIndex(kProjectPage);
  prompts.AnswerSaveFile(File("switched.zppf"));
  Click(window->ProjectEditor()->Editor().GB_Save);
  ASSERT_FALSE(editor.Dirty());
  window->PageControl()->setCurrentIndex(viewPage);
  EachSwitchAndBack(*this, GetParam().LangID, [&] { EXPECT_FALSE(editor.Dirty()); });
  TProjectItem& item = *window->Shell().Startup().Project->Items.GetItem(0);
  item.SetPIFAnzahl(2);
  editor.ReloadData(item.ID());
  EXPECT_TRUE(editor.Dirty());
}

// ---- A view of a position over a change of units, currency and language -----------------

// A change made on the options' pages as a user makes it, then "Ok".
std::function<int(QDialog&)> OptionsChange(std::function<void(QDialog&)> change) {
  return [change](QDialog& dialog) {
    change(dialog);
    Click(dialog.findChild<QPushButton*>("GB_Continue"));
    return dialog.result();
  };
}

// The options dialog with the currency of the code chosen and OK.
std::function<int(QDialog&)> ChooseCurrency(const std::string& code) {
  return [code](QDialog& dialog) {
    auto* box = dialog.findChild<QComboBox*>("CB_Currency");
    if (box == nullptr) return static_cast<int>(QDialog::Rejected);
    for (int i = 0; i < box->count(); ++i)
      if (box->itemText(i).startsWith(QString::fromStdString(code + " - ")))
        box->setCurrentIndex(i);
    Click(dialog.findChild<QPushButton*>("GB_Continue"));
    return dialog.result();
  };
}

// A position opened in its view with its point fixed: switching the units, the currency
// and the language in the options, one after the other, and the units by Ctrl+U, changes
// none of the user's data, so the position stays as stored and the view offers no
// "Overwrite in Project".
TEST_P(JourneyTest, OptionsLeaveAPositionAsTheUserLeftIt) {
  Start();
  viewer::TFormViewer* view = OpenedFromTheProject(*this);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->Viewer().Arretiert());
  QWidget* overwrite = view->findChild<QToolButton*>("GB_SaveInProject");
  ASSERT_FALSE(overwrite->isVisible());
  TProjectItem& item = *window->Shell().Startup().Project->Items.GetItem(0);
  const int otherLanguage = GetParam().LangID == 1031 ? 1033 : 1031;
  const std::pair<const char*, std::function<void(QDialog&)>> changes[] = {
      {"units", [](QDialog& d) { Click(d.findChild<QRadioButton*>("RBUnit_CFM")); }},
      {"currency",
       [](QDialog& d) {
         auto* box = d.findChild<QComboBox*>("CB_Currency");
         for (int i = 0; i < box->count(); ++i)
           if (box->itemText(i).startsWith("GBP - ")) box->setCurrentIndex(i);
       }},
      {"language",
       [otherLanguage](QDialog& d) {
         d.findChild<QRadioButton*>(QString("CB_%1").arg(otherLanguage))->click();
       }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    prompts.AnswerAsk(prYes);  // results of searches may go
    TriggerAnswered("MI_Settings", "FormSettings", OptionsChange(change));
    SettleEvents();
    EXPECT_FALSE(item.FDirty);
    EXPECT_FALSE(overwrite->isVisible());
  }
  EXPECT_EQ(Globals().SelUnit, 1);
  EXPECT_EQ(EngineGlobals().CurrentCurrency->Code, "GBP");
  EXPECT_EQ(Globals().ProgramLanguage, otherLanguage);

  // and the units switched by Ctrl+U
  Trigger("NextUnit");
  EXPECT_NE(Globals().SelUnit, 1);
  EXPECT_FALSE(item.FDirty);
  EXPECT_FALSE(overwrite->isVisible());
}

// A belt-driven fan opened from the expert search (RBR 450 at 6796 m3/h and 498 Pa, one fan,
// and three fans at three times the airflow) is loaded anew to fit its belt drive whenever
// the options set its fixed point again. The belt guard the user added to its articles and
// stored in a position stays through "Ok" with nothing changed, another language, other
// units and another currency in the options, with the totals; the position stays as stored.
TEST_P(JourneyTest, BeltDrivenFanKeepsTheAddedArticleThroughTheOptions) {
  Start();
  const int otherLanguage = GetParam().LangID == 1031 ? 1033 : 1031;
  const std::pair<const char*, std::function<int(QDialog&)>> answers[] = {
      {"nothing changed", OptionsChange([](QDialog&) {})},
      {"language", OptionsChange([otherLanguage](QDialog& d) {
         d.findChild<QRadioButton*>(QString("CB_%1").arg(otherLanguage))->click();
       })},
      {"units", OptionsChange([](QDialog& d) { Click(d.findChild<QRadioButton*>("RBUnit_CFM")); })},
      {"units back",
       OptionsChange([](QDialog& d) { Click(d.findChild<QRadioButton*>("RBUnit_Metric")); })},
      {"currency", ChooseCurrency("GBP")},
  };
  for (const auto& [airflow, fans] : {std::pair{"6796", 1}, std::pair{"20388", 3}}) {
    SCOPED_TRACE(std::to_string(fans) + " fans");
    ASSERT_TRUE(ExpertRow("RBR", airflow, "498", fans, "RBR 450", fans, "1000163")(*this));
    viewer::TFormViewer* view = ActiveView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->Viewer().SelVar(), nullptr);
    ASSERT_TRUE(view->Viewer().Offer().AddAccessoryByArtNo("2000056", 1, false));
    prompts.AnswerInput(prOK, std::string("P") + std::to_string(fans));
    Click(view->findChild<QToolButton*>("GB_Add2Project"));
    ASSERT_NE(view->Viewer().MyPI(), nullptr);
    TProjectItem& item = *view->Viewer().MyPI();
    const std::vector<std::string> chosen = ChosenOffer(*view);
    ASSERT_NE(std::find(chosen.begin(), chosen.end(), "2000056 x1"), chosen.end());
    const TOfferTotals totals = view->Offer().Totals();
    const TCurrency* start = EngineGlobals().CurrentCurrency;
    for (const auto& [name, answer] : answers) {
      SCOPED_TRACE(name);
      if (std::string(name) == "currency" && EngineGlobals().CurrentCurrency->Code != "GBP")
        prompts.AnswerAsk(prYes);  // the search's results go
      TriggerAnswered("MI_Settings", "FormSettings", answer);
      SettleEvents();
      EXPECT_EQ(ChosenOffer(*view), chosen);
      if (EngineGlobals().CurrentCurrency == start) {
        EXPECT_EQ(view->Offer().Totals().SalePrice, totals.SalePrice);
      }
      EXPECT_EQ(PositionOffer(item), chosen);
      EXPECT_FALSE(item.FDirty) << "the view holds changes its position does not";
    }
  }
}

// ---- The pressure chart's slides work without a click first ---------------------------------

// The first fan the wizard finds at 2000 m3/h and 300 Pa, shown with its point fixed
// there; null when none is.
viewer::TFormViewer* WizardFanWithItsPoint(JourneyBase& t) {
  HandOverTwiceTest::Wizard(pgFans, "2", "2000", "300")(t);
  viewer::TFormViewer* view = t.ActiveView();
  return view != nullptr && view->Viewer().Arretiert() ? view : nullptr;
}

// A left click fixes the point for the target under the pointer: the point lies where
// the system curve through the click meets the fan's curve. A click on a fixed point
// releases it, and the point shown is at once the one of the clicked target, not the
// point before.
TEST_P(JourneyTest, ChartClickTakesThePointOfTheTargetUnderThePointer) {
  Start();
  viewer::TFormViewer* view = WizardFanWithItsPoint(*this);
  ASSERT_NE(view, nullptr);
  viewer::TFanChartView& chart = view->Curves().Page().ChartView(viewer::TChartId::Pres);
  viewer::TFanChart& c = chart.Chart();
  const TZephra& engine = view->Viewer().Engine();
  const TOperatingPoint& op = engine.MainOP();
  const double before = op.Vol;
  for (const bool fixes : {false, true}) {
    SCOPED_TRACE(fixes ? "fixing click" : "releasing click");
    const double vol = before * (fixes ? 0.6 : 0.8), dp = op.dp * 0.5;
    QTest::mouseClick(chart.viewport(), Qt::LeftButton, {},
                      chart.mapFromScene(c.mapToScene(c.ToPosition({vol, dp}))));
    ASSERT_EQ(view->Viewer().Arretiert(), fixes);
    EXPECT_NEAR(engine.OPVol(), vol, vol * 0.02);
    const double parabola = engine.OPdp() / (engine.OPVol() * engine.OPVol());
    EXPECT_NEAR(op.sVol, engine.OPVol(), 1e-6);
    EXPECT_NEAR(op.dp / (op.Vol * op.Vol), parabola, parabola * 0.02);
    EXPECT_LT(op.Vol, before * 0.98) << "not the point before";
  }
}

// With the point fixed and the keyboard focus elsewhere, a pointer move over the pressure
// chart with Ctrl held slides the point along its system curve, one with Shift held along
// its speed curve; the point stays fixed, and the shortcut list names these keys.
TEST_P(JourneyTest, ChartSlidesWithCtrlOrShiftWithoutAClick) {
  Start();
  viewer::TFormViewer* view = WizardFanWithItsPoint(*this);
  ASSERT_NE(view, nullptr);
  viewer::TFanChartView& chart = view->Curves().Page().ChartView(viewer::TChartId::Pres);
  ASSERT_FALSE(chart.hasFocus());
  const TOperatingPoint& op = view->Viewer().Engine().MainOP();
  const auto moveWith = [&](Qt::KeyboardModifiers keys, double vol, double dp) {
    viewer::TFanChart& c = chart.Chart();
    const QPoint at = chart.viewport()->mapTo(
        window.get(), chart.mapFromScene(c.mapToScene(c.ToPosition({vol, dp}))));
    const double before = op.Vol;
    QTest::mouseEvent(QTest::MouseMove, window->windowHandle(), Qt::NoButton, keys, at);
    WaitUntil([&] { return op.Vol != before; });  // the pointer rests, the point follows
  };
  {
    SCOPED_TRACE("Ctrl: on the system curve");
    const double parabola = op.dp / (op.Vol * op.Vol), vol = op.Vol;
    moveWith(Qt::ControlModifier, vol * 1.2, op.dp);
    EXPECT_NEAR(op.Vol, vol * 1.2, vol * 0.01);
    EXPECT_NEAR(op.dp / (op.Vol * op.Vol), parabola, parabola * 0.01);
  }
  {
    SCOPED_TRACE("Shift: on the speed curve");
    // the point goes down its curve to where a flatter system curve, the one through the
    // pointer, crosses it
    const double vol = op.Vol, dp = op.dp, pointer = (dp * 0.5) / (vol * 0.8 * vol * 0.8);
    moveWith(Qt::ShiftModifier, vol * 0.8, dp * 0.5);
    EXPECT_GT(op.Vol, vol * 1.02);
    EXPECT_LT(op.dp, dp * 0.98);
    EXPECT_NEAR(op.dp / (op.Vol * op.Vol), pointer, pointer * 0.03);
  }
  EXPECT_TRUE(view->Viewer().Arretiert()) << "no click toggled the fixed point";
  std::map<std::string, std::string> keys;
  for (const TSCListItem& row : ShortCutRows()) keys[row.Description] = row.Key;
  EXPECT_EQ(keys[TranslateText("$T_SCMoveOnSysCurve")],
            TranslateText("Strg") + "+" + TranslateText("Mausbewegung"));
  EXPECT_EQ(keys[TranslateText("$T_SCMoveOnSpeedCurve")],
            TranslateText("Umschalt") + "+" + TranslateText("Mausbewegung"));
}

// ---- Values that follow the unit system ---------------------------------------------------

// The search wizard answered with the first fan found at the point typed in the program's
// units, among the fans of the product tile's code.
std::function<int(QDialog&)> FirstFanAt(const std::string& vol, const std::string& dp,
                                        const std::string& product = "2") {
  return [vol, dp, product](QDialog& dialog) {
    auto& wizard = static_cast<ui::TFormDaraVave&>(dialog);
    if (wizard.Pages()->currentIndex() == dpProducts) ChooseProduct(wizard, pgFans, product);
    SearchPoint(wizard.FanPage(), vol, dp);
    if (wizard.FanPage().Results().Model().Count() == 0) return static_cast<int>(QDialog::Rejected);
    PickRow(wizard.FanPage(), 0);
    return dialog.result();
  };
}

// ---- A change of the currency and back leaves the project in one currency ---------------

// Every money text of the project tab: the texts of its labels and edits that carry a
// currency symbol, in the order of the widgets.
std::vector<std::string> MoneyTexts(QWidget& tab) {
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // panels made anew
  std::vector<std::string> texts;
  const auto take = [&](const QString& text) {
    if (text.contains(QChar(0x20AC)) || text.contains('$')) texts.push_back(text.toStdString());
  };
  for (const QWidget* w : tab.findChildren<QWidget*>()) {
    if (const auto* label = qobject_cast<const QLabel*>(w)) take(label->text());
    if (const auto* edit = qobject_cast<const QLineEdit*>(w)) take(edit->text());
  }
  return texts;
}

// The money the life-cycle-cost window shows: electricity price, the first fan's
// maintenance and investment with their units, the first group's total.
std::vector<std::string> LCCMoneyTexts(QDialog& dialog) {
  std::vector<std::string> texts;
  for (const char* name : {"Edit_LCC_ER", "LabelRoI_ERate", "Label_SumCosts"}) {
    if (const auto* edit = dialog.findChild<QLineEdit*>(name))
      texts.push_back(edit->text().toStdString());
    else if (const auto* label = dialog.findChild<QLabel*>(name))
      texts.push_back(label->text().toStdString());
  }
  for (const char* name : {"QmEdit_Maintenance", "QmEdit_Investment"})
    if (const auto* edit = dialog.findChild<ui::TQmEdit*>(name))
      texts.push_back((edit->text() + " " + edit->Suffix()).toStdString());
  return texts;
}

// The special-accessory dialog, once it shows, answered as a user types the article
// "OWN-7" (a damper) with the quantity and list price given, and OK.
[[nodiscard]] std::unique_ptr<QObject> OwnArticleTyped(const std::string& quantity,
                                                       const std::string& price) {
  return ui::test::WhenEventsRun([quantity, price] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr || dialog->objectName() != "FormSpecialAccessorie") return;
    Type(dialog->findChild<QLineEdit*>("Edit_Type"), "Damper");
    Type(dialog->findChild<QLineEdit*>("Edit_ArtNo"), "OWN-7");
    Type(dialog->findChild<QLineEdit*>("Edit_Quantity"), quantity);
    Type(dialog->findChild<QLineEdit*>("Edit_Listprice"), price);
    Click(dialog->findChild<QPushButton*>("GB_OK"));
  });
}

// A project with a catalogue fan and an article priced by the user (a special accessory),
// and life-cycle costs with a fan entered by hand: the options change the currency from
// euro to dollar and back. In dollars every money text of the project tab reads dollars,
// the total the sum of the positions' prices, and the life-cycle costs hold the money
// entered in euros converted; back in euros both read what they read at first.
TEST_P(JourneyTest, CurrencyChangedAndBackShowsTheProjectInOneCurrency) {
  Start();
  ASSERT_EQ(EngineGlobals().CurrentCurrency->Code, "EUR");
  TriggerAnswered("SearchFan1", "FormDaraVave", FirstFanAt("2000", "300"));
  ASSERT_NE(ActiveView(), nullptr);
  prompts.AnswerInput(prOK, "A1");
  Click(ActiveView()->findChild<QToolButton*>("GB_Add2Project"));
  window->Shell().Tabs().CloseAll();
  window->PageControl()->setCurrentIndex(kProjectPage);
  SettleEvents();
  ui::TFormProjectEditor& editor = window->ProjectEditor()->Editor();
  {
    const auto answering = OwnArticleTyped("2", "125.5");
    Click(editor.GB_AddSpecAccessorie);
  }
  TProject& project = *window->Shell().Startup().Project;
  ASSERT_EQ(project.Items.Count(), 2);
  ASSERT_GT(project.Price, 251);
  const double euroPrice = project.Price, euroList = project.ListPrice;
  const std::vector<std::string> euroTexts = MoneyTexts(editor);
  ASSERT_FALSE(euroTexts.empty());
  TLCC& lcc = *window->Shell().LCC();
  lcc.SetElectricityRate(0.22);
  TLCC_Fan& lccFan = lcc.Items.AddItem().Items.AddItem();
  lccFan.mainOP.Power = 1.5;
  lccFan.mainOP.HoursPerDay = 10;
  lccFan.mainOP.DaysPerYear = 200;
  lccFan.MaintenanceCosts = 120;
  lccFan.Investment = 1836;
  lccFan.CalcFan();
  lcc.Items.First()->CalcGroup();
  window->Shell().Core().Editor(ekLifeCycleCosts)->FillDataFromLCC();
  const auto lccTexts = [&] {
    std::vector<std::string> texts;
    answers["TFormLCCEditor"] = [&](QDialog& dialog) {
      texts = LCCMoneyTexts(dialog);
      return static_cast<int>(QDialog::Rejected);
    };
    Click(editor.GB_LifeCycleCosts);
    return texts;
  };
  const std::vector<std::string> euroLCC = lccTexts();
  ASSERT_EQ(euroLCC.size(), 5u);

  prompts.AnswerAsk(prYes);  // the wizard's results go
  TriggerAnswered("MI_Settings", "FormSettings", ChooseCurrency("USD"));
  ASSERT_EQ(EngineGlobals().CurrentCurrency->Code, "USD");
  const std::vector<std::string> dollarTexts = MoneyTexts(editor);
  EXPECT_EQ(dollarTexts.size(), euroTexts.size());
  for (const std::string& text : dollarTexts)
    EXPECT_EQ(text.find("\u20ac"), std::string::npos) << text;
  EXPECT_NEAR(project.Price, euroPrice * 1.08, 0.05);
  EXPECT_EQ(editor.Edit_ProjectPrice->text().toStdString(), DisplayPrice(project.Price));
  EXPECT_EQ(editor.Label_P_Unit->text().toStdString(), "$");
  // the spreadsheet export prices in dollars only (Windows-1252: the euro sign is 0x80)
  Globals().ExportCSVOptions.Price = true;
  Globals().ExportCSVOptions.ShowInExplorer = false;
  editor.Model().CSVOptionsDialog = [](TCSVOptionsModel&) { return true; };  // as they are
  prompts.AnswerSaveFile(File("dollar.csv"));
  ASSERT_TRUE(editor.Model().Export2CSVClick());
  const std::string csv = ReadFileText(File("dollar.csv"));
  EXPECT_NE(csv.find(FormatPriceCurrency("$", false, project.Price)), std::string::npos) << csv;
  EXPECT_EQ(csv.find('\x80'), std::string::npos) << csv;
  EXPECT_NEAR(lcc.ElectricityRate(), 0.22 * 1.08, 1e-9);
  EXPECT_NEAR(lccFan.Investment, 1836 * 1.08, 1e-9);
  EXPECT_NEAR(lccFan.MaintenanceCosts, 120 * 1.08, 1e-9);
  const std::vector<std::string> dollarLCC = lccTexts();
  EXPECT_EQ(dollarLCC.size(), euroLCC.size());
  for (std::size_t i = 0; i < dollarLCC.size() && i < euroLCC.size(); ++i) {
    EXPECT_NE(dollarLCC[i], euroLCC[i]);
    EXPECT_EQ(dollarLCC[i].find("\u20ac"), std::string::npos) << dollarLCC[i];
  }

  TriggerAnswered("MI_Settings", "FormSettings", ChooseCurrency("EUR"));
  ASSERT_EQ(EngineGlobals().CurrentCurrency->Code, "EUR");
  EXPECT_EQ(MoneyTexts(editor), euroTexts);
  EXPECT_EQ(editor.Edit_ProjectPrice->text().toStdString(), DisplayPrice(euroPrice));
  EXPECT_NEAR(project.Price, euroPrice, 0.005);
  EXPECT_NEAR(project.ListPrice, euroList, 0.005);
  EXPECT_EQ(lccTexts(), euroLCC);
}

class OptionsTest : public ::testing::Test, public JourneyBase {
 protected:
  OptionsTest() : JourneyBase(1033) {}
};

// Another currency chosen in the options while the wizard holds results: the question
// whether they may go comes while the options show. "No" (the answer of Escape) cancels
// the question only: the options stay open showing the currency they opened with, and
// OK then keeps it, asking nothing more. "Yes" changes it and closes the options.
TEST_F(OptionsTest, NoToTheCurrencyQuestionLeavesTheOptionsOpen) {
  Start();
  TriggerAnswered("SearchFan1", "FormDaraVave", FirstFanAt("2000", "300"));
  ASSERT_EQ(EngineGlobals().CurrentCurrency->Code, "EUR");
  const auto asks = [this] {
    return std::count_if(prompts.Records().begin(), prompts.Records().end(),
                         [](const auto& r) { return r.Kind == ScriptedPrompts::TKind::Ask; });
  };
  bool openAfterNo = false;
  std::string shownAfterNo;
  long askedAfterNo = 0;
  prompts.AnswerAsk(prNo);
  TriggerAnswered("MI_Settings", "FormSettings", [&](QDialog& dialog) {
    auto* box = dialog.findChild<QComboBox*>("CB_Currency");
    if (box == nullptr) return static_cast<int>(QDialog::Rejected);
    const int before = box->currentIndex();
    for (int i = 0; i < box->count(); ++i)
      if (box->itemText(i).startsWith("USD - ")) box->setCurrentIndex(i);
    EXPECT_NE(box->currentIndex(), before);
    Click(dialog.findChild<QPushButton*>("GB_Continue"));
    openAfterNo = dialog.isVisible() && dialog.result() != QDialog::Accepted;
    shownAfterNo = box->currentText().toStdString();
    askedAfterNo = asks();
    Click(dialog.findChild<QPushButton*>("GB_Continue"));
    return dialog.result();
  });
  EXPECT_EQ(askedAfterNo, 1);
  EXPECT_TRUE(openAfterNo);
  EXPECT_EQ(shownAfterNo.rfind("EUR - ", 0), 0u) << shownAfterNo;
  EXPECT_EQ(asks(), 1) << "OK with the currency kept asks nothing";
  EXPECT_EQ(EngineGlobals().CurrentCurrency->Code, "EUR");

  prompts.AnswerAsk(prYes);
  TriggerAnswered("MI_Settings", "FormSettings", ChooseCurrency("USD"));
  EXPECT_EQ(asks(), 2) << "asked once";
  EXPECT_EQ(EngineGlobals().CurrentCurrency->Code, "USD");
  EXPECT_TRUE(prompts.AllAnswered());
}

// Every language the options offer, chosen there with a fan view open and the project
// tab shown, becomes the program's language without a message, and the last one chosen is
// the language of the next start. A language the catalogue holds no texts for is not
// offered.
TEST_F(RestartTest, EveryOfferedLanguageChosenInTheOptions) {
  Globals().Messages = &prompts;
  Start();
  OpenByName("PLG 400-EC");
  ASSERT_EQ(Views().size(), 1u);
  window->PageControl()->setCurrentIndex(kProjectPage);
  SettleEvents();
  std::vector<std::string> offered;
  TriggerAnswered("MI_Settings", "FormSettings", [&](QDialog& dialog) {
    for (const QRadioButton* radio : dialog.findChildren<QRadioButton*>())
      if (radio->objectName().startsWith("CB_1"))
        offered.push_back(radio->objectName().toStdString());
    return static_cast<int>(QDialog::Rejected);
  });
  EXPECT_NE(std::find(offered.begin(), offered.end(), "CB_1031"), offered.end());
  EXPECT_NE(std::find(offered.begin(), offered.end(), "CB_1033"), offered.end());
  // the sample catalogue lists Italian as released, without a text of its own
  EXPECT_EQ(std::find(offered.begin(), offered.end(), "CB_1040"), offered.end());
  // the languages in turn, English last (the start's own)
  std::stable_partition(offered.begin(), offered.end(),
                        [](const std::string& name) { return name != "CB_1033"; });
  for (const std::string& name : offered) {
    SCOPED_TRACE(name);
    prompts.Clear();
    TriggerAnswered("MI_Settings", "FormSettings", [&](QDialog& dialog) {
      auto* radio = dialog.findChild<QRadioButton*>(QString::fromStdString(name));
      if (radio == nullptr) return static_cast<int>(QDialog::Rejected);
      radio->click();
      Click(dialog.findChild<QPushButton*>("GB_Continue"));
      return dialog.result();
    });
    SettleEvents();
    EXPECT_EQ(Globals().ProgramLanguage, std::stoi(name.substr(3)));
    EXPECT_TRUE(prompts.Messages().empty()) << prompts.Messages().front().Text;
  }
  window->close();
  window.reset();
  switchLanguage = false;
  Start();
  EXPECT_EQ(Globals().ProgramLanguage, 1033);
  Globals().Messages = nullptr;
}

// Dollars chosen in the options, a project saved and the program closed: started again
// with the settings it wrote, the opened project's positions and total read in dollars.
TEST_F(RestartTest, ProjectTotalInTheCurrencyOfTheSettingsAfterARestart) {
  Start();
  TriggerAnswered("MI_Settings", "FormSettings", ChooseCurrency("USD"));
  ASSERT_EQ(EngineGlobals().CurrentCurrency->Code, "USD");
  AddToProject("PLG 400-EC", "A1");
  ASSERT_EQ(window->Shell().Startup().Project->Items.Count(), 1);
  const double dollars = window->Shell().Startup().Project->Price;
  ASSERT_GT(dollars, 0);
  prompts.AnswerSaveFile(File("dollar.zppf"));
  Click(window->ProjectEditor()->Editor().GB_Save);
  ASSERT_TRUE(fs::exists(File("dollar.zppf")));
  window->close();
  window.reset();

  switchLanguage = false;
  Start();
  ASSERT_EQ(EngineGlobals().CurrentCurrency->Code, "USD");
  ui::TFormProjectEditor& editor = window->ProjectEditor()->Editor();
  EXPECT_EQ(editor.Label_P_Unit->text().toStdString(), "$") << "before a project is opened";
  prompts.AnswerOpenFile(File("dollar.zppf"));
  Click(editor.GB_Open);
  const TProject& again = *window->Shell().Startup().Project;
  ASSERT_EQ(again.Items.Count(), 1);
  EXPECT_NEAR(again.Price, dollars, 0.005);
  EXPECT_EQ(editor.Edit_ProjectPrice->text().toStdString(), DisplayPrice(again.Price));
  EXPECT_EQ(editor.Label_P_Unit->text().toStdString(), "$");
  const std::vector<std::string> texts = MoneyTexts(editor);
  EXPECT_GE(texts.size(), 2u);
  for (const std::string& text : texts) EXPECT_EQ(text.find("\u20ac"), std::string::npos) << text;
}

// The price of an own article typed in a fan view's offer, as the commissioning's, follows
// a change of the currency there, goes into the project in the new currency, and
// survives the file and a start of the program; back in euro it reads as typed.
TEST_F(RestartTest, OwnArticlePriceFollowsTheCurrencyAndTheFile) {
  Start();
  OpenByName("PLG 400-EC");
  viewer::TFormViewer* view = ActiveView();
  ASSERT_NE(view, nullptr);
  {
    const auto answering = OwnArticleTyped("1", "100");
    auto* add = view->findChild<QAbstractButton*>("GB_AddSpecialAccessorie");
    ASSERT_NE(add, nullptr);
    add->click();
  }
  const auto own = [](const TVariante* variant) -> const TAccessorie* {
    return variant ? variant->Accessories().FindByArtNo("OWN-7") : nullptr;
  };
  ASSERT_NE(own(view->Viewer().SelVar()), nullptr);
  EXPECT_DOUBLE_EQ(own(view->Viewer().SelVar())->Price, 100);

  prompts.AnswerAsk(prYes);  // results of a search go, if any
  TriggerAnswered("MI_Settings", "FormSettings", ChooseCurrency("USD"));
  ASSERT_EQ(EngineGlobals().CurrentCurrency->Code, "USD");
  ASSERT_NE(own(view->Viewer().SelVar()), nullptr);
  EXPECT_NEAR(own(view->Viewer().SelVar())->Price, 108, 1e-9) << "euro 1, dollar 1.08";

  prompts.AnswerInput(prOK, "A1");
  Click(view->findChild<QToolButton*>("GB_Add2Project"));
  const auto inProject = [this, &own]() -> const TAccessorie* {
    const TProject& project = *window->Shell().Startup().Project;
    return project.Items.Count() == 1 ? own(project.Items.GetItem(0)->ArtNoItem.get()) : nullptr;
  };
  ASSERT_NE(inProject(), nullptr);
  EXPECT_NEAR(inProject()->Price, 108, 1e-9);
  prompts.AnswerSaveFile(File("own.zppf"));
  Click(window->ProjectEditor()->Editor().GB_Save);
  window->close();
  window.reset();

  switchLanguage = false;
  Start();
  prompts.AnswerOpenFile(File("own.zppf"));
  Click(window->ProjectEditor()->Editor().GB_Open);
  ASSERT_NE(inProject(), nullptr);
  EXPECT_NEAR(inProject()->Price, 108, 1e-9);
  TriggerAnswered("MI_Settings", "FormSettings", ChooseCurrency("EUR"));
  ASSERT_NE(inProject(), nullptr);
  EXPECT_NEAR(inProject()->Price, 100, 1e-9);
}

// A fan added to the project while the program shows cfm and inWG: the project row reads
// the view's point as it is, not converted a second time. After a unit change the row and
// the life-cycle-cost rows of the fan (linked to the position) read the same point in the
// new units, under the new units' labels.
// The program switched to cfm and inWG (Ctrl+U), the wizard's first fan at 1232 cfm and
// 1.2 inWG added to the project as "U1": its view, null without one.
viewer::TFormViewer* AddedInCfm(JourneyBase& t) {
  t.Trigger("NextUnit");
  if (Globals().SelUnit != 1) return nullptr;
  t.TriggerAnswered("SearchFan1", "FormDaraVave", FirstFanAt("1232", "1.2"));
  viewer::TFormViewer* view = t.ActiveView();
  if (view == nullptr) return nullptr;
  t.prompts.AnswerInput(prOK, "U1");
  Click(view->findChild<QToolButton*>("GB_Add2Project"));
  return view;
}

TEST_P(JourneyTest, ProjectAndLifeCycleCostRowsFollowTheUnitSystem) {
  Start();
  viewer::TFormViewer* view = AddedInCfm(*this);
  ASSERT_NE(view, nullptr);
  const TOperatingPoint& op = view->Viewer().Engine().MainOP();
  ASSERT_NEAR(op.Vol, 1232, 2) << "the view's point in cfm (an empty view takes the units)";
  const double vol = op.Vol, dp = op.dp;
  TProject& project = *window->Shell().Startup().Project;
  ASSERT_EQ(project.Items.Count(), 1);
  TLCC& lcc = *window->Shell().LCC();
  lcc.Items.AddItem().Items.AddItem().SetProjectItem(project.Items.GetItem(0));
  window->Shell().Core().Editor(ekLifeCycleCosts)->FillDataFromLCC();

  ui::TFormProjectEditor& editor = window->ProjectEditor()->Editor();
  const auto rowText = [&](const char* name) {
    window->PageControl()->setCurrentIndex(kProjectPage);
    SettleEvents();
    // the panels made anew replace the old ones
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QLabel* label = editor.findChild<QLabel*>(name);
    return label != nullptr ? label->text().toStdString() : std::string("(none)");
  };
  const auto lccRow = [&] {
    std::string shown;
    answers["TFormLCCEditor"] = [&](QDialog& dialog) {
      const auto* airflow = dialog.findChild<ui::TQmEdit*>("EditAirflow");
      const auto* pressure = dialog.findChild<ui::TQmEdit*>("EditPressure");
      if (airflow != nullptr && pressure != nullptr)
        shown =
            (airflow->text() + airflow->Suffix() + " | " + pressure->text() + pressure->Suffix())
                .toStdString();
      return static_cast<int>(QDialog::Rejected);
    };
    window->PageControl()->setCurrentIndex(kProjectPage);
    Click(editor.GB_LifeCycleCosts);
    return shown;
  };
  const auto flow = [](double v) { return FloatToStr(RoundSignificant(3, 2, v)); };
  const auto lccText = [&](double v, double p, int unit) {
    const std::string pressure = FloatToStr(RoundSignificant(unit == 1           ? 3
                                                             : p > 10 && p <= 50 ? 3
                                                                                 : 2,
                                                             2, p));
    return flow(v) + " " + AirflowUnitText(static_cast<std::uint8_t>(unit), 0) + " | " + pressure +
           " " + PressureUnitText(static_cast<std::uint8_t>(unit), 0);
  };
  EXPECT_EQ(rowText("LOPvol"), flow(vol) + " " + AirflowUnitText(1, 0));
  EXPECT_EQ(rowText("LOPdp"),
            FloatToStr(RoundSignificant(3, 2, dp)) + " " + PressureUnitText(1, 0));
  EXPECT_EQ(lccRow(), lccText(vol, dp, 1));

  // Ctrl+U twice: l/s and Pa, then m³/h and Pa.
  const double m3h = vol * 1.6990092, pa = dp * 248.84;
  for (const auto& [unit, v] : {std::pair{2, m3h / 3.6}, std::pair{0, m3h}}) {
    SCOPED_TRACE(unit);
    Trigger("NextUnit");
    ASSERT_EQ(Globals().SelUnit, unit);
    EXPECT_NEAR(project.Items.GetItem(0)->OPDaten->Vol, v, 1);
    EXPECT_EQ(rowText("LOPvol"),
              flow(v) + " " + AirflowUnitText(static_cast<std::uint8_t>(unit), 0));
    EXPECT_EQ(lccRow(), lccText(v, pa, unit));
  }
}

// A point typed on the wizard's search page keeps its meaning when the units change before
// the wizard is opened again, and comes back as typed: Ctrl+U with the wizard opened after
// each switch (cfm, l/s, back to m³/h) shows the figure typed in each unit, converted from
// the figure as typed, and at last the figure typed, not one drifted by the texts between.
TEST_P(JourneyTest, TypedSearchPointFollowsAUnitChange) {
  Start();
  ASSERT_EQ(Globals().SelUnit, 0);
  TriggerAnswered("SearchFan1", "FormDaraVave", [](QDialog& dialog) {
    auto& wizard = static_cast<ui::TFormDaraVave&>(dialog);
    if (wizard.Pages()->currentIndex() == dpProducts) ChooseProduct(wizard, pgFans, "2");
    Type(wizard.FanPage().AirflowEdit(), FloatToStr(3000));
    Type(wizard.FanPage().PressureEdit(), FloatToStr(250.5));
    return static_cast<int>(QDialog::Rejected);
  });
  const struct {
    int Unit;
    double Airflow, Pressure;
  } steps[] = {{1, 1766, 1.007}, {2, 833.3, 250.5}, {0, 3000, 250.5}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.Unit);
    Trigger("NextUnit");
    ASSERT_EQ(Globals().SelUnit, step.Unit);
    std::string airflow, pressure;
    TriggerAnswered("SearchFan1", "FormDaraVave", [&](QDialog& dialog) {
      auto& wizard = static_cast<ui::TFormDaraVave&>(dialog);
      airflow = wizard.FanPage().AirflowEdit()->text().toStdString();
      pressure = wizard.FanPage().PressureEdit()->text().toStdString();
      return static_cast<int>(QDialog::Rejected);
    });
    EXPECT_EQ(airflow, FloatToStr(step.Airflow));
    EXPECT_EQ(pressure, FloatToStr(step.Pressure));
  }
}

// ---- Views opened together show each their own ---------------------------------------------

// The value labels of a view's side panel by name, with their texts.
std::map<std::string, std::string> SideValues(viewer::TFormViewer& view) {
  std::map<std::string, std::string> values;
  for (QLabel* label : view.findChildren<QLabel*>())
    if (label->objectName().startsWith("LValue_"))
      values[label->objectName().toStdString()] = label->text().toStdString();
  return values;
}

// The expert search hands three rows of different fans over at once ("Select Product"):
// each opens in a tab of its own, and the last one, active, shows its own values from its
// first paint. No view of another tab lies under it (showing through its gaps on the curve
// page and on the drawing page), and what the tab shows at once is what it shows after the
// user switched to another tab and back.
TEST_P(JourneyTest, ViewsOpenedTogetherShowEachTheirOwn) {
  Start();
  std::vector<std::string> picked;
  TriggerAnswered("MI_DodUrir", "FormDodUrir", [&](QDialog& dialog) {
    auto& form = static_cast<ui::TFormDodUrir&>(dialog);
    SearchPoint(form, "8000", "300");
    ui::TResultModel& model = form.Results().Model();
    QItemSelectionModel& selection = *form.Results().View()->selectionModel();
    selection.clearSelection();
    // the first row of each fan type, fan grids of several fans among them
    for (int r = 0; r < model.Count() && picked.size() < 3; ++r) {
      const std::string type = model.Row(r).vTyp;
      if (std::find(picked.begin(), picked.end(), type) != picked.end()) continue;
      picked.push_back(type);
      selection.select(model.index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    if (picked.size() < 3) return static_cast<int>(QDialog::Rejected);
    Click(form.Results().SelectButton());
    return dialog.result();
  });
  ASSERT_EQ(picked.size(), 3u);
  SettleEvents();
  const std::vector<viewer::TFormViewer*> views = Views();
  ASSERT_EQ(views.size(), 3u);
  viewer::TFormViewer& last = *views.back();
  ASSERT_EQ(ActiveView(), &last);
  for (viewer::TFormViewer* view : views) {
    if (view == &last) continue;
    EXPECT_FALSE(view->isVisible()) << view->SelFan()->vTyp << " shows";
  }
  EXPECT_NE(SideValues(*views[1]), SideValues(last)) << "two fans with the same values";

  QTabWidget& tabs = *window->PageControl();
  const auto page = [&](const char* button) {
    Click(last.findChild<QPushButton*>(button));
    SettleEvents();
    return tabs.grab().toImage();
  };
  const std::map<std::string, std::string> values = SideValues(last);
  EXPECT_TRUE(last.findChild<QLabel*>("LValue_V")->isVisible());
  const QImage curves = tabs.grab().toImage(), drawing = page("GB_Drawing");
  // to the first view's tab and back
  const int lastTab = tabs.currentIndex();
  tabs.setCurrentIndex(tabs.indexOf(views.front()));
  SettleEvents();
  tabs.setCurrentIndex(lastTab);
  SettleEvents();
  ASSERT_EQ(ActiveView(), &last);
  EXPECT_TRUE(page("GB_Drawing") == drawing) << "the drawing page after the tabs were switched";
  EXPECT_TRUE(page("GB_LineField") == curves) << "the curve page after the tabs were switched";
  EXPECT_EQ(SideValues(last), values);
}

// ---- The quick information shows the active view's fan -----------------------------------

// The picture of the fan's series in the main window's quick information, as that shows it.
QImage QuickInfoPicture(const TFormMain& window) {
  const auto* label = window.findChild<QLabel*>("ImageCategory");
  return label != nullptr ? label->pixmap().toImage() : QImage();
}
QImage SeriesPicture(const TFanListItem& fan, QSize size) {
  QLabel label;
  const std::string& file = fan.Parent() != nullptr ? fan.Parent()->PicFile : fan.PicFile;
  ui::ShowPicture(label, QString::fromStdString(Globals().Pics80Dir + file), size);
  return label.pixmap().toImage();
}

// Three fans of series with pictures of their own, each in its tab: the picture beside the
// catalogue tree is the active view's fan's, after a switch of the tab and after each
// switch of the units, the language and the currency (which every open view follows, the
// views in the background too).
TEST_P(JourneyTest, QuickInfoShowsTheActiveViewsPicture) {
  Start();
  for (const char* name : {"PLGN 450", "ANX 355-EC", "RRMN 400"}) OpenByName(name);
  const std::vector<viewer::TFormViewer*> views = Views();
  ASSERT_EQ(views.size(), 3u);
  const QSize size = window->findChild<QLabel*>("ImageCategory")->size();
  for (size_t i = 1; i < views.size(); ++i)
    ASSERT_FALSE(SeriesPicture(*views[i]->SelFan(), size) ==
                 SeriesPicture(*views[0]->SelFan(), size))
        << "the series share their picture";
  QTabWidget& tabs = *window->PageControl();
  const auto toTab = [&](viewer::TFormViewer* view) {
    tabs.setCurrentIndex(tabs.indexOf(view));
    SettleEvents();
  };

  TMainWindowCore& core = window->Shell().Core();
  const int language = GetParam().LangID, otherLanguage = language == 1031 ? 1033 : 1031;
  const int currency = EngineGlobals().CurrentCurrency->ID;
  int otherCurrency = -1;
  for (const auto& c : *EngineGlobals().Currencies)
    if (c->Release && c->ID != currency && otherCurrency < 0) otherCurrency = c->ID;
  ASSERT_GE(otherCurrency, 0);
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"opened last", [] {}},
      {"first tab", [&] { toTab(views[0]); }},
      {"units", [&] { Trigger("NextUnit"); }},
      {"language", [&] { core.SetActiveLanguage(otherLanguage); }},
      {"currency",
       [&] {
         prompts.AnswerAsk(prYes);  // the direct search's results go
         core.ChangeCurrency(otherCurrency);
       }},
      {"middle tab", [&] { toTab(views[1]); }},
      {"language back", [&] { core.SetActiveLanguage(language); }},
      {"currency back", [&] { core.ChangeCurrency(currency); }},
      {"units again", [&] { Trigger("NextUnit"); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    change();
    SettleEvents();
    const viewer::TFormViewer* active = ActiveView();
    ASSERT_NE(active, nullptr);
    ASSERT_NE(active->SelFan(), nullptr);
    EXPECT_TRUE(QuickInfoPicture(*window) == SeriesPicture(*active->SelFan(), size))
        << "not the picture of " << active->SelFan()->vTypAnzeige;
  }
}

// ---- A chosen variant keeps the point's values ------------------------------------------

// ANX 355-EC with its variant 1000080 ("with repair switch") chosen in the variant list:
// the value panel keeps the operating point's values, those of the chosen variant (as the
// point computed once more gives them).
TEST_P(JourneyTest, ChosenVariantKeepsThePointsValues) {
  Start();
  OpenByName("ANX 355-EC");
  viewer::TFormViewer* view = ActiveView();
  ASSERT_NE(view, nullptr);
  // the point fixed by a click into the pressure chart at 2000 m3/h and 300 Pa
  viewer::TFanChartView& chart = view->Curves().Page().ChartView(viewer::TChartId::Pres);
  viewer::TFanChart& c = chart.Chart();
  QTest::mouseClick(chart.viewport(), Qt::LeftButton, {},
                    chart.mapFromScene(c.mapToScene(c.ToPosition({2000, 300}))));
  ASSERT_TRUE(view->Viewer().Arretiert());
  ASSERT_NEAR(view->Viewer().Engine().MainOP().Vol, 2000, 20);
  QTreeWidgetItem* row = VariantRow(*view, "1000080");
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row, view->ALV_Variants->currentItem()) << "another variant comes first";
  ClickVariant(*view, *row);
  ASSERT_EQ(view->Viewer().SelVar()->ArtNr, "1000080");
  const std::map<std::string, std::string> values = SideValues(*view);
  for (const char* line : {"LValue_V", "LValue_dps", "LValue_P", "LValue_n"})
    EXPECT_FALSE(values.at(line).empty()) << line;
  view->CalcOP();
  EXPECT_EQ(SideValues(*view), values);
}

// ---- The start's product selection left by Escape -----------------------------------------

// Escape on the product selection of the start only closes it: no search opens after it.
TEST_P(JourneyTest, EscapeOnTheStartsProductSelectionOpensNothing) {
  answers["FormProductSelection"] = [](QDialog& dialog) {
    QTest::keyClick(&dialog, Qt::Key_Escape);
    return dialog.result();
  };
  Start();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "FormProductSelection"), 1);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "FormDaraVave"), 0);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// ---- The operating-point dialog keeps a refused input ---------------------------------------

// The operating-point dialog (a right click on the pressure chart) refuses 0 m3/h at 0 Pa
// with its message and stays open with the input, so that the user can correct it; the
// corrected point is then taken and the dialog closes.
TEST_P(JourneyTest, OperatingPointDialogStaysOpenAfterItsRefusal) {
  Start();
  OpenByName("WAX 250-4E");
  viewer::TFormViewer* view = ActiveView();
  ASSERT_NE(view, nullptr);
  const TOperatingPoint& op = view->Viewer().Engine().MainOP();
  bool open = false, closed = false;
  QString kept;
  int refusals = -1;
  const auto answering = ui::test::WhenEventsRun([&] {
    auto* form = qobject_cast<ui::TFormSetOP*>(QApplication::activeModalWidget());
    if (form == nullptr) return;
    const QString airflow = form->QmEditAirflow->text();
    const QString pressure = form->QmEditPressure->text();
    Type(form->QmEditAirflow, "0");
    Type(form->QmEditPressure, "0");
    Click(form->GB_OK);
    open = form->isVisible();
    kept = form->QmEditAirflow->text() + " " + form->QmEditPressure->text();
    refusals = static_cast<int>(prompts.Messages().size());
    if (!open) return;
    Type(form->QmEditAirflow, airflow.toStdString());
    Type(form->QmEditPressure, pressure.toStdString());
    Click(form->GB_OK);
    closed = !form->isVisible();
  });
  viewer::TFanChartView& chart = view->Curves().Page().ChartView(viewer::TChartId::Pres);
  QTest::mouseClick(chart.viewport(), Qt::RightButton, {}, chart.viewport()->rect().center());
  EXPECT_TRUE(open) << "the dialog closed with its refusal";
  EXPECT_EQ(kept.toStdString(), "0 0");
  EXPECT_EQ(refusals, 1);
  EXPECT_TRUE(closed);
  EXPECT_EQ(prompts.Messages().size(), 1u);
  EXPECT_GT(op.Vol, 0);
  EXPECT_TRUE(view->Viewer().Arretiert());
}

// ---- The ErP calculator of a fan view -------------------------------------------------

// The ErP calculator of a fan view opens with its category list filled and no entry chosen
// yet, the field asking for one ("Select type") rather than blank; the list opens on a click.
TEST_P(JourneyTest, ErPCalculatorCategoryListFilledAndOpens) {
  Start();
  OpenByName("ANX 355-EC");
  viewer::TFormViewer* view = ActiveView();
  ASSERT_NE(view, nullptr);
  int count = -1, current = -2;
  bool opened = false;
  QString asks;
  const auto answering = ui::test::WhenEventsRun([&] {
    auto* form = qobject_cast<ui::TFormERPCalc*>(QApplication::activeModalWidget());
    if (form == nullptr || count >= 0) return;
    count = form->ComboBoxBauart->count();
    current = form->ComboBoxBauart->currentIndex();
    asks = form->ComboBoxBauart->placeholderText();
    QTest::mouseClick(form->ComboBoxBauart, Qt::LeftButton);
    opened = form->ComboBoxBauart->view()->isVisible();
    form->ComboBoxBauart->hidePopup();
    form->close();
  });
  view->ShowErPCalculation();
  EXPECT_EQ(count, 5);
  EXPECT_EQ(current, -1);
  EXPECT_EQ(asks.toStdString(), GetParam().LangID == 1031 ? "Typ wählen" : "Select type");
  EXPECT_TRUE(opened);
}

// ---- The value panel at the main window's least size -------------------------------------

// At the main window's least size every text of the curve page's value panel shows whole
// and in sight, for a fan of a four-digit speed and for a belt-driven fan (whose panel
// names its drive): no value reads as a shorter number.
TEST_P(JourneyTest, ValuePanelShowsWholeValuesAtTheLeastSize) {
  Start();
  // A fan opened by name has no point: the user clicks one into the pressure chart.
  const auto openWithAPoint = [&](const char* name) {
    OpenByName(name);
    viewer::TFormViewer* view = ActiveView();
    if (view == nullptr || view->SelFan() == nullptr) return;
    viewer::TFanChartView& chart = view->Curves().Page().ChartView(viewer::TChartId::Pres);
    viewer::TFanChart& c = chart.Chart();
    const TFanListItem& fan = *view->SelFan();
    const QPointF at = c.ToPosition({fan.maxAirflow * 0.4, fan.maxPressure * 0.4});
    QTest::mouseClick(chart.viewport(), Qt::LeftButton, {}, chart.mapFromScene(c.mapToScene(at)));
    EXPECT_TRUE(view->Viewer().Arretiert()) << name;
  };
  const std::pair<const char*, std::function<void()>> fans[] = {
      {"WAX 250-4E", [&] { openWithAPoint("WAX 250-4E"); }},
      {"ANX 355-EC", [&] { openWithAPoint("ANX 355-EC"); }},
      {"belt-driven",
       [&] {
         TriggerAnswered("SearchFan1", "FormDaraVave", [](QDialog& dialog) {
           auto& wizard = static_cast<ui::TFormDaraVave&>(dialog);
           if (wizard.Pages()->currentIndex() != dpProducts) Click(wizard.BackButton(dpSearch));
           const int row = SearchBeltDrivenRow(wizard);
           if (row < 0) return static_cast<int>(QDialog::Rejected);
           PickRow(wizard.FanPage(), row);
           return dialog.result();
         });
       }},
  };
  for (const auto& [name, open] : fans) {
    SCOPED_TRACE(name);
    open();
    viewer::TFormViewer* view = ActiveView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->SelFan() != nullptr);
    window->resize(window->minimumSize());
    SettleEvents();
    ASSERT_EQ(window->size(), window->minimumSize());
    QWidget* panel = view->findChild<QWidget*>("Panel2");
    ASSERT_TRUE(panel->isVisible());
    int values = 0;
    for (QLabel* label : panel->findChildren<QLabel*>()) {
      if (!label->isVisible() || label->text().isEmpty() || label->wordWrap()) continue;
      QTextDocument text;
      text.setHtml(label->text());
      const QString plain = text.toPlainText();
      const int need =
          std::max(label->fontMetrics().horizontalAdvance(plain), label->minimumSizeHint().width());
      EXPECT_GE(label->width(), need)
          << label->objectName().toStdString() << " \"" << plain.toStdString() << "\" is cut";
      // in sight: no part clipped by the page or a scroll area's viewport
      EXPECT_EQ(label->visibleRegion().boundingRect(), label->rect())
          << label->objectName().toStdString() << " \"" << plain.toStdString()
          << "\" is out of sight";
      values += label->objectName().startsWith("LValue_") ? 1 : 0;
    }
    EXPECT_GE(values, 5);
  }
}

// Scrolls each scroll area around the widget, innermost first, by the scroll bars the
// user has, so that the rectangle (in the widget's coordinates) comes into sight where it
// can; true when it then shows whole in the window.
bool ScrollIntoSight(QWidget& widget, const QRect& rect) {
  const auto reach = [](QScrollBar* bar, int from, int length, int room) {
    if (!bar->isVisible()) return;
    if (from < bar->value())
      bar->setValue(from);
    else if (from + length > bar->value() + room)
      bar->setValue(from + length - room);
  };
  // the scroll areas show or hide their bars on a later turn of the event loop
  for (int round = 0; round < 3; ++round) {
    for (QWidget* a = widget.parentWidget(); a != nullptr; a = a->parentWidget()) {
      auto* area = qobject_cast<QScrollArea*>(a);
      if (area == nullptr || area->widget() == nullptr) continue;
      const QRect r(widget.mapTo(area->widget(), rect.topLeft()), rect.size());
      reach(area->horizontalScrollBar(), r.x(), r.width(), area->viewport()->width());
      reach(area->verticalScrollBar(), r.y(), r.height(), area->viewport()->height());
    }
    SettleEvents();
  }
  return (QRegion(rect) - widget.visibleRegion()).isEmpty();
}

// At the main window's least size each side chart of the curve page beside the pressure
// chart shows whole, its axis title, numbers and frame, or its scroll bars bring it whole
// into sight: none is cut at the window's right or bottom edge.
TEST_P(JourneyTest, SideChartsShowWholeAtTheLeastSize) {
  Start();
  OpenByName("ANX 355-EC");
  viewer::TFormViewer* view = ActiveView();
  ASSERT_NE(view, nullptr);
  window->resize(window->minimumSize());
  SettleEvents();
  ASSERT_EQ(window->size(), window->minimumSize());
  int charts = 0;
  for (viewer::TChartId id :
       {viewer::TChartId::StatEta, viewer::TChartId::TotEta, viewer::TChartId::Power,
        viewer::TChartId::Noise, viewer::TChartId::Speed, viewer::TChartId::Current}) {
    viewer::TFanChartView& chart = view->Curves().Page().ChartView(id);
    if (!chart.isVisible()) continue;
    ++charts;
    chart.grab();  // paints the turned axis title
    const QVariantList title = chart.chart()->property(ui::kAxisTitleProperty).toList();
    ASSERT_GE(title.size(), 5);
    const QString text = title[0].toString();
    // the chart's frame holds its axis titles and numbers
    const QRect frame =
        chart.mapFromScene(chart.chart()->mapToScene(title[4].toRectF())).boundingRect();
    QWidget& plot = *chart.viewport();
    EXPECT_TRUE(plot.rect().contains(frame)) << text.toStdString() << ": frame outside its view";
    EXPECT_TRUE(ScrollIntoSight(plot, frame))
        << text.toStdString() << " is cut: " << frame.width() << " x " << frame.height()
        << " of it, in sight " << plot.visibleRegion().boundingRect().width() << " x "
        << plot.visibleRegion().boundingRect().height();
  }
  EXPECT_GE(charts, 2);
}

// ---- The project tab at the main window's least size -------------------------------------

// The least widths of the main window and of its project tab, the tab shown, in the
// program's language `langID`; at the window's least size the project tab's row of file buttons
// shows each caption whole, in the order of their Tab stops, and its note on optional items shows
// whole.
std::pair<int, int> ProjectTabLeastWidth(TFormMain& window, int langID) {
  window.Shell().Core().SetActiveLanguage(langID);
  window.PageControl()->setCurrentIndex(kProjectPage);
  // the new captions' sizes reach the window's layout over a few turns of the event loop:
  // until its least size holds
  WaitUntil([&] {
    const QSize before = window.minimumSizeHint();
    SettleEvents();
    window.layout()->activate();
    return window.minimumSizeHint() == before;
  });
  const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
  window.resize(least);
  SettleEvents();
  ui::TFormProjectEditor& editor = window.ProjectEditor()->Editor();
  const std::vector<QPushButton*> row{
      editor.GB_Open,  editor.GB_Save,       editor.GB_SaveAs,     editor.GB_Clear,
      editor.GB_Print, editor.GB_Export2CSV, editor.GB_Export2ZIP, editor.GB_LifeCycleCosts};
  for (QPushButton* b : row) {
    const std::string text = b->text().toStdString();
    EXPECT_GE(b->width(), b->sizeHint().width()) << "\"" << text << "\" is cut";
    EXPECT_EQ(b->visibleRegion().boundingRect(), b->rect()) << "\"" << text << "\" out of sight";
  }
  QWidget* stop = row.front();
  for (QPushButton* b : row) {
    EXPECT_EQ(stop, b) << "Tab leads to " << stop->objectName().toStdString() << ", not "
                       << b->objectName().toStdString();
    stop = stop->nextInFocusChain();
  }
  const QLabel& note = *editor.Label_InfoAlternative;
  EXPECT_GE(note.width(), note.minimumSizeHint().width());
  EXPECT_GE(note.height(), note.heightForWidth(note.width()))
      << "\"" << note.text().toStdString() << "\" is cut";
  EXPECT_EQ(note.visibleRegion().boundingRect(), note.rect());
  return {least.width(), editor.minimumSizeHint().width()};
}

// German captions are longer than the English ones, yet the main window with the project
// tab shown is no wider at its least size in German than in English: the file buttons
// take a second row and the note on optional items two lines, no caption cut.
TEST_P(JourneyTest, ProjectTabKeepsTheEnglishLeastSizeInGerman) {
  Start();
  const int other = GetParam().LangID == 1031 ? 1033 : 1031;
  const auto first = ProjectTabLeastWidth(*window, GetParam().LangID);
  const auto second = ProjectTabLeastWidth(*window, other);
  const auto [german, english] =
      GetParam().LangID == 1031 ? std::pair{first, second} : std::pair{second, first};
  EXPECT_LE(german.first, english.first) << "the main window";
  EXPECT_LE(german.second, english.second) << "the project tab";
}

// ---- A position opened from its file shows and prints what the view showed ---------------

// What the view shows of its fan: the fan count, the variant and its motor, the point and the
// pressure chart's axes and curves (each curve's tag, points and end, in whole numbers).
std::vector<std::string> ShownFan(viewer::TFormViewer& view) {
  const auto whole = [](double v) { return std::to_string(std::llround(v)); };
  TZephra& engine = view.Viewer().Engine();
  std::vector<std::string> shown{
      "fans " + std::to_string(engine.FanCount()),
      "variant " + (view.Viewer().SelVar() ? view.Viewer().SelVar()->ArtNr : std::string("-")),
      "motor " + (view.Viewer().SelVar() ? view.Viewer().SelVar()->fMotordaten.Baugroesse + "-" +
                                               view.Viewer().SelVar()->fMotordaten.Polzahl
                                         : std::string("-")),
      "point " + whole(engine.MainOP().Vol) + " " + whole(engine.MainOP().dp)};
  const viewer::TChart& pres = view.Curves().Charts().Chart(viewer::TChartId::Pres);
  for (const auto& [name, axis] :
       {std::pair{"bottom", &pres.Bottom}, std::pair{"left", &pres.Left}})
    shown.push_back(std::string(name) + " " + whole(axis->Minimum) + ".." + whole(axis->Maximum));
  for (const viewer::TChartSeries& series : pres.Series) {
    std::string line = "curve " + std::to_string(series.Tag) + ": " +
                       std::to_string(series.Points.size()) + " points";
    if (!series.Points.empty())
      line += " to " + whole(series.Points.back().X) + " " + whole(series.Points.back().Y);
    shown.push_back(line);
  }
  return shown;
}

struct TReopenCase {
  const char* Name;
  // Opens the fan in a view as the user chose it; false when the catalogue has none.
  std::function<bool(JourneyBase&)> Open;
};

void PrintTo(const TReopenCase& c, std::ostream* os) { *os << c.Name; }

class ReopenedPositionTest : public ::testing::TestWithParam<TReopenCase>, public JourneyBase {
 protected:
  ReopenedPositionTest() : JourneyBase(1033) {}
};

// The fan count typed into the view's fan-count dialog (Ctrl+N).
void SetFanCount(viewer::TFormViewer& view, int count) {
  const auto answering = ui::test::WhenEventsRun([count] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr || dialog->objectName() != "FormFanCount") return;
    dialog->findChild<QLineEdit*>("Edit1")->setText(QString::number(count));
    Click(dialog->findChild<QPushButton*>("GB_OK"));
  });
  view.FanCountClick();
  SettleEvents();
}

// The expert search's PLG 400-EC at 2000 m3/h and 300 Pa, then two fans in parallel.
bool OpenTwoFans(JourneyBase& t) {
  bool found = false;
  t.TriggerAnswered("MI_DodUrir", "FormDodUrir", [&](QDialog& dialog) {
    auto& form = static_cast<ui::TFormDodUrir&>(dialog);
    SearchPoint(form, "2000", "300");
    ui::TResultModel& model = form.Results().Model();
    for (int r = 0; r < model.Count() && !found; ++r) {
      if (model.Row(r).vTyp != "PLG 400-EC" || model.Row(r).FanCount != 1) continue;
      found = true;
      PickRow(form, r);
    }
    return found ? dialog.result() : static_cast<int>(QDialog::Rejected);
  });
  viewer::TFormViewer* view = t.ActiveView();
  if (!found || view == nullptr) return false;
  SetFanCount(*view, 2);
  return view->Viewer().Engine().FanCount() == 2;
}

// The fan added to the project as "P1" and the project saved; a new main window (a fresh
// program on the same folders) opens the file and the position: the view shows the same
// fan count, variant, point, axes and curves, and prints the same data sheet.
TEST_P(ReopenedPositionTest, ShowsAndPrintsWhatTheViewShowed) {
  Start();
  ASSERT_TRUE(GetParam().Open(*this));
  viewer::TFormViewer* view = ActiveView();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->Viewer().SelVar(), nullptr);
  prompts.AnswerInput(prOK, "P1");
  Click(view->findChild<QToolButton*>("GB_Add2Project"));
  ASSERT_EQ(window->Shell().Startup().Project->Items.Count(), 1);
  const std::vector<std::string> added = ShownFan(*view);
  view->DataSheet().TempPrintFile = File("added.pdf");
  ASSERT_TRUE(view->DataSheet().PrintInProject());
  TProject& project = SaveAndReopen("reopen.zppf");
  ASSERT_EQ(project.Items.Count(), 1);
  window->Shell().Core().WMOpenProjectFan(project.Items.GetItem(0)->ID());
  SettleEvents();
  view = ActiveView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(ShownFan(*view), added);
  view->DataSheet().TempPrintFile = File("reopened.pdf");
  ASSERT_TRUE(view->DataSheet().PrintInProject());
  EXPECT_EQ(report::test::TextLines(report::test::PdfText(File("reopened.pdf"))),
            report::test::TextLines(report::test::PdfText(File("added.pdf"))));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ReopenedPositionTest,
    ::testing::Values(
        TReopenCase{"TwoFans", OpenTwoFans},
        TReopenCase{"FanGrid",
                    [](JourneyBase& t) {
                      return !HandOverTwiceTest::Wizard(pgFG, "9.1.2", "20000", "400")(t).empty();
                    }},
        TReopenCase{"OwnMotor",
                    [](JourneyBase& t) {
                      t.OpenByName("PLGN 450");
                      return t.ActiveView() != nullptr && GiveOwnMotor(t, *t.ActiveView());
                    }},
        TReopenCase{"BeltDriven",
                    [](JourneyBase& t) {
                      bool found = false;
                      t.TriggerAnswered("SearchFan1", "FormDaraVave", [&](QDialog& dialog) {
                        auto& wizard = static_cast<ui::TFormDaraVave&>(dialog);
                        const int row = SearchBeltDrivenRow(wizard);
                        if (row < 0) return static_cast<int>(QDialog::Rejected);
                        found = true;
                        PickRow(wizard.FanPage(), row);
                        return dialog.result();
                      });
                      return found;
                    }}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- The project tab's discount and quantity, and its print ----------------------------

class ProjectTabTest : public ::testing::Test, public JourneyBase {
 protected:
  ProjectTabTest() : JourneyBase(1033) {}

  // The project tab shown; its panel of the first position.
  ui::TFormProjectItem& FirstPanel() {
    window->PageControl()->setCurrentIndex(kProjectPage);
    SettleEvents();
    return *window->ProjectEditor()->Editor().Panels().at(0);
  }
  TProjectItem& FirstItem() { return *window->Shell().Startup().Project->Items.GetItem(0); }
  // The bill of materials' field of the first position's fan row, with these options.
  std::string FanField(const TExportOptions& options, const char* name) {
    TBOMData data(*window->Shell().Startup().Project, options);
    data.First(bdFans);
    return data.Field(bdFans, name);
  }
};

// A position discount typed on the project tab is taken when its entry is finished
// (Return or leaving the edit), never while it is typed: 150 and -20 (the minus kept as
// typed) are refused with a message, the position and its prices keep their discount;
// 15 is taken. 150 typed into the fan view is refused there too. A taken discount is
// shown by the CSV and the printed article list as the fan article applied it: its own
// maximum at most.
TEST_F(ProjectTabTest, DiscountOutsideTheRangeIsRefusedWhereverItIsTyped) {
  Start();
  AddToProject("PLGN 400", "D1");
  ASSERT_EQ(Views().size(), 1u);
  viewer::TFormViewer* view = Views()[0];
  ui::TFormProjectItem& panel = FirstPanel();
  TProjectItem& item = FirstItem();
  QLineEdit& discount = *panel.Edit_Discount;
  const std::string price = panel.Edit_Price->text().toStdString();
  window->activateWindow();  // Tab moves the focus on
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  const auto typeDiscount = [&](const char* text) {
    discount.setFocus();
    discount.selectAll();
    QTest::keyClicks(&discount, text);
  };
  const struct {
    const char* Typed;
    Qt::Key Finish;
  } refused[] = {{"150", Qt::Key_Tab}, {"-20", Qt::Key_Return}};
  for (const auto& c : refused) {
    SCOPED_TRACE(c.Typed);
    typeDiscount(c.Typed);
    EXPECT_EQ(discount.text().toStdString(), c.Typed);
    EXPECT_EQ(item.FDiscount, 0) << "taken while typed";
    EXPECT_EQ(panel.Edit_Price->text().toStdString(), price);
    const std::size_t before = prompts.Messages().size();
    QTest::keyClick(&discount, c.Finish);
    SettleEvents();  // the refusal of a left edit comes once the focus moved
    EXPECT_EQ(item.FDiscount, 0);
    EXPECT_EQ(discount.text(), "0");
    EXPECT_EQ(panel.Edit_Price->text().toStdString(), price);
    ASSERT_EQ(prompts.Messages().size(), before + 1);
    const std::string message = prompts.Messages().back().Text;
    EXPECT_NE(message.find(std::string("Discount: ") + c.Typed + " %"), std::string::npos)
        << message;
    EXPECT_NE(message.find("0 to 100"), std::string::npos) << message;
  }
  typeDiscount("15");
  EXPECT_EQ(item.FDiscount, 0) << "taken while typed";
  QTest::keyClick(&discount, Qt::Key_Return);
  EXPECT_EQ(item.FDiscount, 15);
  EXPECT_EQ(discount.text(), "15");
  EXPECT_NE(panel.Edit_Price->text().toStdString(), price);
  const std::string discounted = panel.Edit_Price->text().toStdString();
  EXPECT_EQ(prompts.Messages().size(), 2u);

  view->EditDiscount->setFocus();
  view->EditDiscount->selectAll();
  QTest::keyClicks(view->EditDiscount, "150");
  QTest::keyClick(view->EditDiscount, Qt::Key_Return);
  EXPECT_EQ(view->Viewer().RabattSatz(), 15);
  EXPECT_EQ(view->EditDiscount->text(), "15");
  EXPECT_EQ(prompts.Messages().size(), 3u);
  EXPECT_EQ(panel.Edit_Price->text().toStdString(), discounted);

  // 50 %: more than the fan article may take.
  typeDiscount("50");
  QTest::keyClick(&discount, Qt::Key_Return);
  ASSERT_EQ(item.FDiscount, 50);
  const TAccessorie& fan = item.PIFan();
  ASSERT_TRUE(fan.Rabattfaehig);
  ASSERT_LT(fan.max_Rabatt, 50);
  const std::string applied = FloatToStr(fan.max_Rabatt);
  TExportOptions options;
  options.ArticleList = options.Price = options.Discount = true;
  EXPECT_EQ(FanField(options, "Rabatt"), applied + " %");
  window->ProjectEditor()->Editor().Model().CSVOptionsDialog = [&](TCSVOptionsModel& dialog) {
    dialog.Load(options);
    return true;
  };
  prompts.AnswerSaveFile(File("discount.csv"));
  ASSERT_TRUE(window->ProjectEditor()->Editor().Model().Export2CSVClick());
  // The position's first line is its fan's.
  std::ifstream csv(File("discount.csv"));
  std::string fanLine;
  for (std::string line; std::getline(csv, line) && fanLine.empty();)
    if (line.rfind("D1;", 0) == 0 || line.find(";D1;") != std::string::npos) fanLine = line;
  EXPECT_NE(fanLine.find(";" + applied + "%;"), std::string::npos) << fanLine;
  EXPECT_EQ(fanLine.find("50%"), std::string::npos) << fanLine;
  EXPECT_EQ(prompts.Messages().size(), 3u);

  // The project discount asks in the program language.
  prompts.AnswerInput(prCancel);
  Click(window->ProjectEditor()->Editor().GB_ProjectDiscount);
  ASSERT_EQ(prompts.Records().back().Kind, ScriptedPrompts::TKind::Input);
  EXPECT_NE(prompts.Records().back().Text.find("New discount rate for all project positions"),
            std::string::npos);
}

// The quantity of a two-fan position raised from 2 to 3 on the project tab: the articles
// included in the fan article and those ordered once per fan follow it, the others keep
// theirs; the linked fan view's articles and price, its data sheet and the project
// printout say the same.
TEST_F(ProjectTabTest, QuantityTypedOnTheTabIsTheOneOfTheViewAndThePrintouts) {
  Start();
  ASSERT_TRUE(OpenTwoFans(*this));
  viewer::TFormViewer* view = ActiveView();
  prompts.AnswerInput(prOK, "Q1");
  Click(view->findChild<QToolButton*>("GB_Add2Project"));
  ui::TFormProjectItem& panel = FirstPanel();
  TProjectItem& item = FirstItem();
  ASSERT_EQ(item.GetPIFAnzahl(), 2);
  std::map<std::string, int> before;
  int perFan = 0;
  for (const auto& acc : item.ArtNoItem->Accessories()) {
    before[acc->ArtNo] = acc->Anzahl;
    perFan += acc->Anzahl == 2 && acc->AccType == "MUSTFANCOUNT" && !acc->AccIncluded ? 1 : 0;
  }
  ASSERT_GT(perFan, 0) << "an article ordered per fan that is not included";
  panel.QmEditQuantity->setFocus();
  panel.QmEditQuantity->selectAll();
  QTest::keyClicks(panel.QmEditQuantity, "3");
  QTest::keyClick(panel.QmEditQuantity, Qt::Key_Return);  // taken when the entry is finished
  ASSERT_EQ(item.GetPIFAnzahl(), 3);

  std::map<std::string, int> position;
  for (const auto& acc : item.ArtNoItem->Accessories()) {
    const bool follows =
        acc->AccIncluded || (acc->AccType == "MUSTFANCOUNT" && before[acc->ArtNo] > 0);
    EXPECT_EQ(acc->Anzahl, follows ? 3 : before[acc->ArtNo]) << acc->ArtNo;
    if (acc->Anzahl > 0) position[acc->ArtNo] = acc->Anzahl;
  }
  std::map<std::string, int> offered;
  for (const TAccessorie* acc : view->Offer().Rows(TOfferList::olAccessories))
    if (acc->Anzahl > 0) offered[acc->ArtNo] = acc->Anzahl;
  EXPECT_EQ(offered, position);
  EXPECT_EQ(OfferedFans(*view), std::vector<std::string>{Quoted(item.PIFan().ArtNo, 3)});
  ASSERT_NE(view->Viewer().SelVar(), nullptr);
  EXPECT_EQ(OfferTotals(view->Viewer().SelVar()).SalePrice, panel.Edit_Price->text().toStdString());

  const std::regex quantity3("Quantity:\\s+3\\b");
  view->DataSheet().TempPrintFile = File("quantity.pdf");
  ASSERT_TRUE(view->DataSheet().PrintInProject());
  EXPECT_TRUE(std::regex_search(report::test::PdfText(File("quantity.pdf")), quantity3));

  TExportOptions options;
  options.ArticleList = options.DataSheet = options.Price = true;
  const std::string printed = PrintedProject(options, [](const report::TReport& r) {
    EXPECT_EQ(r.Name, "Article list") << "the name the preview proposes for its PDF";
  });
  EXPECT_EQ(FanField(options, "Anzahl"), "3");
  EXPECT_TRUE(std::regex_search(printed, quantity3));
  EXPECT_TRUE(prompts.Messages().empty());
}

// A point typed beyond the top speed of a speed-controlled fan: the view shows the point
// the fan reaches at full speed, its data sheet the typed target beside it. The position
// added from the view shows the point reached on the project tab, and the project's
// printout prints the typed target beside it as the view's data sheet does.
TEST_F(ProjectTabTest, PointBeyondTheTopSpeedIsPrintedWithTheProjectAsTheViewPrintsIt) {
  Start();
  OpenByName("ANX 355-EC");
  viewer::TFormViewer* view = ActiveView();
  ASSERT_NE(view, nullptr);
  const auto answering = ui::test::WhenEventsRun([&] {
    auto* form = qobject_cast<ui::TFormSetOP*>(QApplication::activeModalWidget());
    if (form == nullptr) return;
    Type(form->QmEditAirflow, "6000");
    Type(form->QmEditPressure, "900");
    Click(form->GB_OK);
  });
  viewer::TFanChartView& chart = view->Curves().Page().ChartView(viewer::TChartId::Pres);
  QTest::mouseClick(chart.viewport(), Qt::RightButton, {}, chart.viewport()->rect().center());
  const TOperatingPoint& op = view->Viewer().Engine().MainOP();
  ASSERT_TRUE(view->Viewer().Arretiert());
  ASSERT_EQ(op.sVol, 6000);
  ASSERT_GT(op.Vol, 0);
  ASSERT_LT(op.Vol, 6000) << "the point at full speed";
  prompts.AnswerInput(prOK, "B1");
  Click(view->findChild<QToolButton*>("GB_Add2Project"));
  ui::TFormProjectItem& panel = FirstPanel();
  EXPECT_NE(panel.LOPvol->text().toStdString().find(FloatToStr(RoundSignificant(3, 2, op.Vol))),
            std::string::npos)
      << panel.LOPvol->text().toStdString();

  // the target block: its rows, the chart's axis title may stand between them in the text
  const std::regex target(R"(Target operating point:[^:]*\sqV\s+6(,)?000\s*m³/h\s+pfs\s+900\s*Pa)");
  view->DataSheet().TempPrintFile = File("view.pdf");
  ASSERT_TRUE(view->DataSheet().PrintInProject());
  ASSERT_TRUE(std::regex_search(report::test::PdfText(File("view.pdf")), target));

  TExportOptions options;
  options.DataSheet = true;
  const std::string printed = PrintedProject(options);
  EXPECT_TRUE(std::regex_search(printed, target)) << printed;
  EXPECT_TRUE(prompts.Messages().empty());
}

// Part number X-99 and 999 V typed with "Change Data" (F8) for WAX 250-4E, the fan added
// to the project and the project saved and opened in a fresh program: "Open fan" shows
// X-99 at 999 V with its fan ordered, the position as stored; the discount changed and
// "Overwrite in Project" keep the fan; the printed data sheet and the CSV carry X-99 and
// 999 V with the one fan.
TEST_F(ProjectTabTest, TechnicalDataChangedWithF8ComeBackFromTheSavedProject) {
  Start();
  OpenByName("WAX 250-4E");
  viewer::TFormViewer* view = ActiveView();
  ASSERT_NE(view, nullptr);
  {
    const auto answering = ui::test::WhenEventsRun([] {
      QWidget* form = QApplication::activeModalWidget();
      if (form == nullptr || form->objectName() != "FormDataChange") return;
      Type(form->findChild<QLineEdit*>("EditArtNo"), "X-99");
      Type(form->findChild<QLineEdit*>("EditVoltage1"), "999");
      Click(form->findChild<QPushButton*>("GB_OK"));
    });
    Trigger("MI_DataChanger");
  }
  ASSERT_NE(view->Viewer().SelVar(), nullptr);
  ASSERT_EQ(view->Viewer().SelVar()->ArtNr, "X-99");
  prompts.AnswerInput(prOK, "A1");
  Click(view->findChild<QToolButton*>("GB_Add2Project"));

  TProject& again = SaveAndReopen("changed.zppf");
  ASSERT_EQ(again.Items.Count(), 1);
  TProjectItem& item = *again.Items.GetItem(0);
  window->Shell().Core().WMOpenProjectFan(item.ID());
  WaitUntil([&] { return ActiveView() != nullptr; });
  view = ActiveView();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->Viewer().SelVar(), nullptr);
  EXPECT_EQ(view->Viewer().SelVar()->ArtNr, "X-99");
  auto* voltage = view->findChild<QLabel*>("LabelND_Voltage1");
  ASSERT_NE(voltage, nullptr);
  EXPECT_EQ(voltage->text().trimmed().toStdString(), "999");
  EXPECT_EQ(OfferedFans(*view), std::vector<std::string>{Quoted("X-99", 1)});
  QWidget* overwrite = view->findChild<QToolButton*>("GB_SaveInProject");
  EXPECT_FALSE(overwrite->isVisible()) << "the position as stored";

  Type(view->EditDiscount, "10");
  QTest::keyClick(view->EditDiscount, Qt::Key_Return);
  ASSERT_TRUE(overwrite->isVisible());
  Click(overwrite);
  EXPECT_EQ(item.FItemType, piFan);
  EXPECT_EQ(Quoted(item.PIFan().ArtNo, item.PIFan().Anzahl), Quoted("X-99", 1));

  TExportOptions options;
  options.DataSheet = true;
  const std::string printed = PrintedProject(options);
  EXPECT_NE(printed.find("X-99"), std::string::npos) << printed;
  EXPECT_TRUE(std::regex_search(printed, std::regex(R"(\b999\b)"))) << printed;

  const std::vector<std::string> fan = ExportedCsv("changed.csv", "A1").Position;
  EXPECT_TRUE(fan.size() > 4 && fan[1] == "X-99" && fan[4] == "1")
      << ReadFileText(File("changed.csv"));
  EXPECT_TRUE(prompts.Messages().empty());
}

// Print with every option of the real options dialog cleared: refused with a message
// before any preview, the dialog open until cancelled and the stored options as before.
TEST_F(ProjectTabTest, PrintWithNothingChosenIsRefused) {
  Start();
  AddToProject("PLG 400-EC", "N1");
  FirstPanel();
  TProjectEditorModel& editor = window->ProjectEditor()->Editor().Model();
  int reports = 0;
  editor.MakeReport = [&](const TExportOptions& chosen) -> std::unique_ptr<IProjectReport> {
    return std::make_unique<ui::TBOMReport>(editor.Project(), chosen,
                                            [&](report::TReport&) { ++reports; });
  };
  const TExportOptions before = Globals().PrintProjOptions;
  bool stayedOpen = false;
  const auto answering = ui::test::WhenEventsRun([&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr || dialog->objectName() != "FormPO_Project") return;
    for (int round = 0; round < 3; ++round)
      for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
        if (box->isChecked() && box->isEnabled()) Click(box);
    Click(dialog->findChild<QPushButton*>("GB_OK"));
    stayedOpen = dialog->isVisible();
    Click(dialog->findChild<QPushButton*>("GB_Cancel"));
  });
  EXPECT_FALSE(editor.PrintClick());
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(reports, 0);
  const TExportOptions& kept = Globals().PrintProjOptions;
  EXPECT_EQ(kept.ArticleList, before.ArticleList);
  EXPECT_EQ(kept.DataSheet, before.DataSheet);
  EXPECT_EQ(kept.Price, before.Price);
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_NE(prompts.Messages()[0].Text.find("Nothing is chosen to print"), std::string::npos);
}

// ---- The project tab and the open view of a position ---------------------------------------

// A figure typed into an edit of the project tab, its entry finished by Tab.
void TypeAndTab(QLineEdit* edit, const std::string& text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, QString::fromStdString(text));
  QTest::keyClick(edit, Qt::Key_Tab);
  SettleEvents();
}

// The row of a panel's protective grille (ordered once per fan, typed freely); nullptr
// without one.
ui::TFormProjectSubItem* GrilleRow(ui::TFormProjectItem& panel) {
  for (ui::TFormProjectSubItem* row : panel.Rows) {
    const TAccessorie& a = *row->BoundAcc();
    if (a.AccType == "MUSTFANCOUNT" && !a.MustHave && !a.AccIncluded) return row;
  }
  return nullptr;
}

// The tab of the view shown, as a click on it does.
void ShowTabOf(JourneyBase& t, const QWidget& view) {
  QTabWidget& tabs = *t.window->PageControl();
  for (int i = 0; i < tabs.count(); ++i)
    if (tabs.widget(i) == &view || tabs.widget(i)->isAncestorOf(&view)) tabs.setCurrentIndex(i);
  SettleEvents();
}

// A change made on the project tab in the panel of a position, as a user makes it; step 2
// makes it with other figures (or takes back the mark step 1 set).
struct TTabChange {
  const char* Name;
  std::function<void(ui::TFormProjectItem&, int step)> Make;
};

void PrintTo(const TTabChange& c, std::ostream* os) { *os << c.Name; }

class PositionViewFollowsTest : public ::testing::TestWithParam<TTabChange>, public JourneyBase {
 protected:
  PositionViewFollowsTest() : JourneyBase(1033) {}
};

// PLG 400-EC added to the project as "P2", its view left open. The change on the project
// tab, then the discount 12 typed there (Tab): the view shows both and the position holds
// what the view shows ("Overwrite in Project" not offered). A note typed in the view (a
// change of its own), then the change again with other figures and the discount 14 on the
// project tab: the view shows them beside its note and offers "Overwrite in Project",
// which keeps the tab's figures and writes the note.
TEST_P(PositionViewFollowsTest, ProjectTabChangeReachesTheViewAndIsNotWrittenBack) {
  Start();
  AddToProject("PLG 400-EC", "P2");
  ASSERT_EQ(Views().size(), 1u);
  viewer::TFormViewer& view = *Views()[0];
  TProjectItem& item = *window->Shell().Startup().Project->Items.GetItem(0);
  window->activateWindow();  // Tab moves the focus on
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  const auto showProjectTab = [&] {
    window->PageControl()->setCurrentIndex(kProjectPage);
    SettleEvents();
    return window->ProjectEditor()->Editor().Panels().at(0);
  };
  const auto viewShowsThePosition = [&](const char* discount) {
    EXPECT_EQ(ChosenOffer(view), PositionOffer(item));
    EXPECT_EQ(view.EditDiscount->text().toStdString(), discount);
    EXPECT_EQ(view.Viewer().RabattSatz(), item.FDiscount);
  };
  const auto overwriteOffered = [&] {
    return view.Viewer().Toolbar().Button("GB_SaveInProject").Visible;
  };

  GetParam().Make(*showProjectTab(), 1);
  TypeAndTab(showProjectTab()->Edit_Discount, "12");
  ASSERT_EQ(item.FDiscount, 12);
  viewShowsThePosition("12");
  EXPECT_FALSE(item.FDirty);
  EXPECT_FALSE(overwriteOffered()) << "the position holds what the view shows";

  ShowTabOf(*this, view);
  QTest::keyClicks(view.OfferTab().BOM_Comment, "by May");
  ASSERT_TRUE(item.FDirty);
  GetParam().Make(*showProjectTab(), 2);
  TypeAndTab(showProjectTab()->Edit_Discount, "14");
  ASSERT_EQ(item.FDiscount, 14);
  viewShowsThePosition("14");
  EXPECT_EQ(view.OfferTab().BOM_Comment->toPlainText(), "by May");
  EXPECT_TRUE(overwriteOffered()) << "the note is the view's own";

  const std::vector<std::string> onTheTab = PositionOffer(item);
  ShowTabOf(*this, view);
  QWidget* overwrite = view.findChild<QToolButton*>("GB_SaveInProject");
  ASSERT_TRUE(overwrite->isVisible());
  Click(overwrite);
  EXPECT_EQ(PositionOffer(item), onTheTab);
  EXPECT_EQ(item.FDiscount, 14);
  EXPECT_EQ(item.FNotes, "by May");
  EXPECT_FALSE(item.FDirty);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PositionViewFollowsTest,
    ::testing::Values(TTabChange{"FanQuantity",
                                 [](ui::TFormProjectItem& panel, int step) {
                                   TypeAndTab(panel.QmEditQuantity, step == 1 ? "3" : "2");
                                 }},
                      TTabChange{"FanAlternative", [](ui::TFormProjectItem& panel,
                                                      int) { Click(panel.ASB_Alternative); }},
                      TTabChange{"GrilleQuantity",
                                 [](ui::TFormProjectItem& panel, int step) {
                                   ui::TFormProjectSubItem* grille = GrilleRow(panel);
                                   ASSERT_NE(grille, nullptr);
                                   TypeAndTab(grille->QmEditQuantity, step == 1 ? "2" : "4");
                                 }},
                      TTabChange{"GrilleAlternative",
                                 [](ui::TFormProjectItem& panel, int) {
                                   ui::TFormProjectSubItem* grille = GrilleRow(panel);
                                   ASSERT_NE(grille, nullptr);
                                   Click(grille->ASB_Alternative);
                                 }}),
    [](const auto& info) { return std::string(info.param.Name); });

// Four positions, more than the project tab shows at once. In the panel of the second, its
// protective grille typed 4 and Tab (the focus on the row's "+"), then its discount being
// typed: Ctrl+U switches the units each time, and the list stays where it was with the
// focus in the same control of the same row.
TEST_F(ProjectTabTest, UnitSwitchKeepsThePlaceAndTheFocus) {
  Start();
  for (const auto& [name, position] : {std::pair{"PLGN 400", "P1"},
                                       {"PLG 400-EC", "P2"},
                                       {"ANX 355-EC", "P3"},
                                       {"WAX 250-4E", "P4"}})
    AddToProject(name, position);
  ASSERT_EQ(window->Shell().Startup().Project->Items.Count(), 4);
  window->PageControl()->setCurrentIndex(kProjectPage);
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  SettleEvents();
  ui::TFormProjectEditor& editor = window->ProjectEditor()->Editor();
  QScrollArea& list = *editor.ASB_ProjectItems;
  ASSERT_GT(list.verticalScrollBar()->maximum(), 0) << "the positions fit into the list";
  const std::uint64_t p2 = window->Shell().Startup().Project->Items.GetItem(1)->ID();
  // the control with the focus: its name, its row's article (none: the panel's own) and its
  // place in the list; "elsewhere" outside the panel of P2
  const auto focusPlace = [&] {
    QWidget* focus = QApplication::focusWidget();
    const ui::TFormProjectItem* panel = editor.FindPanel(p2);
    if (focus == nullptr || panel == nullptr || !panel->isAncestorOf(focus))
      return std::string("elsewhere: ") + (focus ? focus->metaObject()->className() : "none");
    std::string article;
    for (QWidget* w = focus; w != panel; w = w->parentWidget())
      if (auto* row = qobject_cast<ui::TFormProjectSubItem*>(w)) article = row->BoundAcc()->ArtNo;
    return focus->objectName().toStdString() + " " + article + " at " +
           std::to_string(focus->mapTo(list.viewport(), QPoint()).y());
  };
  const struct {
    const char* Name;
    std::function<void()> Focus;
  } places[] = {
      {"grille",
       [&] {
         ui::TFormProjectSubItem* grille = GrilleRow(*editor.FindPanel(p2));
         ASSERT_NE(grille, nullptr);
         list.ensureWidgetVisible(grille->QmEditQuantity);
         TypeAndTab(grille->QmEditQuantity, "4");
       }},
      {"discount",
       [&] {
         QLineEdit* discount = editor.FindPanel(p2)->Edit_Discount;
         list.ensureWidgetVisible(discount);
         discount->setFocus();
         discount->selectAll();
         QTest::keyClicks(discount, "25");
       }},
  };
  for (const auto& place : places) {
    SCOPED_TRACE(place.Name);
    place.Focus();
    SettleEvents();
    const std::string before = focusPlace();
    ASSERT_EQ(before.rfind("elsewhere", 0), std::string::npos) << before;
    const int scrolled = list.verticalScrollBar()->value();
    const int unit = Globals().SelUnit;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_U, Qt::ControlModifier);
    SettleEvents();  // the panels made again are laid out
    ASSERT_NE(Globals().SelUnit, unit);
    EXPECT_EQ(focusPlace(), before);
    EXPECT_EQ(list.verticalScrollBar()->value(), scrolled);
  }  // the edit keeping the focus is left while the project it feeds is still there
  window->hide();
}

// Two positions, each with a note typed in its open view: the close of the program asks
// about each view, naming its fan and its position; Cancel on the project's own question
// keeps the program.
TEST_F(ProjectTabTest, ProgramCloseNamesThePositionOfEachQuestion) {
  Start();
  std::vector<std::pair<std::string, std::string>> changed;  // the fan, the position
  for (const auto& [name, position] : {std::pair{"PLGN 400", "P1"}, {"PLG 400-EC", "P2"}}) {
    AddToProject(name, position);
    viewer::TFormViewer& view = *Views().back();
    ShowTabOf(*this, view);
    QTest::keyClicks(view.OfferTab().BOM_Comment, "by May");
    ASSERT_TRUE(view.Viewer().MyPI()->FDirty);
    changed.emplace_back(view.SelFan()->vTypAnzeige, position);
  }
  prompts.Clear();
  for (const int answer : {prLater, prLater, prCancel}) prompts.AnswerAsk(answer);
  EXPECT_FALSE(window->close());
  ASSERT_EQ(prompts.Records().size(), 3u);
  for (std::size_t i = 0; i < changed.size(); ++i)
    EXPECT_TRUE(
        NamesTheViewsPosition(prompts.Records()[i].Text, changed[i].first, changed[i].second))
        << prompts.Records()[i].Text;
}

// ---- Every command acts on the figure typed -----------------------------------------------

// Counts the keys with Ctrl (Ctrl itself aside) that reach an edit, as shortcut override or
// as key: none may, when they are the program's shortcuts (the edit's own bindings would take
// them: Ctrl+U deletes the line under the X11 key scheme).
class TCtrlKeyProbe : public QObject {
 public:
  explicit TCtrlKeyProbe(QLineEdit& edit) { edit.installEventFilter(this); }
  int Keys = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
      return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & Qt::ControlModifier) && key->key() != Qt::Key_Control) ++Keys;
    return false;
  }
};

class CommandSettlesTest;

// An edit of a real window, a figure typed into it (no Return, no Tab) and a command that
// leaves the focus where it is: the figure the command must act on, none when the edit's
// rule refuses the text typed (its message shown, the command not run).
struct TSettleCase {
  const char* Name;
  // Shows the edit in its window; the edit.
  std::function<QLineEdit*(CommandSettlesTest&)> Open;
  const char* Typed;  // null: the edit entered by Tab, its figure selected, nothing typed
  // Runs the command as a user does; the figure it acted on, none when it did not run.
  std::function<std::optional<double>(CommandSettlesTest&)> Command;
  std::optional<double> Seen;
};

void PrintTo(const TSettleCase& c, std::ostream* os) { *os << c.Name; }

class CommandSettlesTest : public ::testing::TestWithParam<TSettleCase>, public JourneyBase {
 public:
  CommandSettlesTest() : JourneyBase(1033) {}
  // The window hidden first, as its close hides it: the edit that kept the focus is left
  // while the project it feeds is still there.
  ~CommandSettlesTest() override {
    if (window) window->hide();
  }

  // The figure of the model the edit feeds; in a view of a position, the figure the position
  // holds for it (what "Overwrite in Project" writes).
  std::function<double()> Figure, Stored;
  viewer::TFormViewer* view = nullptr;
  QPointer<QLineEdit> edit;

  // The view's article list with its discount.
  QLineEdit* OfferPage(viewer::TFormViewer* shown) {
    view = shown;
    if (view == nullptr) return nullptr;
    view->Viewer().PageClick(fpOffer);
    view->ShowState();
    SettleEvents();
    Figure = [this] { return view->Viewer().RabattSatz(); };
    Stored = [this] { return Item().FDiscount; };
    return view->EditDiscount;
  }
  TProjectItem& Item(int index = 0) {
    return *window->Shell().Startup().Project->Items.GetItem(index);
  }
  // PLGN 400 as position "G1" for 4 fans (its protective grille one per fan), the project
  // saved: the panel of the position on the project tab shown.
  ui::TFormProjectItem* ProjectTab() {
    AddToProject("PLGN 400", "G1");
    window->PageControl()->setCurrentIndex(kProjectPage);
    SettleEvents();
    ui::TFormProjectEditor& editor = window->ProjectEditor()->Editor();
    QLineEdit* quantity = editor.Panels().at(0)->QmEditQuantity;
    quantity->setFocus();
    quantity->selectAll();
    QTest::keyClicks(quantity, "4");
    QTest::keyClick(quantity, Qt::Key_Return);
    prompts.AnswerSaveFile(File("settle.zppf"));
    Click(editor.GB_Save);
    SettleEvents();
    return editor.Panels().at(0);
  }
  // The quantity of the position's protective grille (ordered once per fan, typed freely).
  TAccessorie* Grille() {
    for (const auto& acc : Item().ArtNoItem->Accessories())
      if (acc->AccType == "MUSTFANCOUNT" && !acc->MustHave && !acc->AccIncluded) return acc.get();
    return nullptr;
  }
  // Ctrl and the key, typed where the edit has the focus.
  void CtrlKey(Qt::Key key) { QTest::keyClick(edit.data(), key, Qt::ControlModifier); }
};

// The fan view's discount --------------------------------------------------------------------

// The view of a position, its discount changed to 25 (Return): "Overwrite in Project" shown.
QLineEdit* PositionViewDiscount(CommandSettlesTest& t) {
  QLineEdit* discount = t.OfferPage(OpenedFromTheProject(t));
  if (discount == nullptr) return nullptr;
  discount->setFocus();
  discount->selectAll();
  QTest::keyClicks(discount, "25");
  QTest::keyClick(discount, Qt::Key_Return);
  WaitUntilTabsMayClose(*t.window);  // a tab closes a second after it was made
  return discount;
}

// The quantity editor of the article list's first accessory (F2) in the view of a position
// with a change: an item view's editor, no edit with a figure rule.
QLineEdit* PositionViewAccessoryQuantity(CommandSettlesTest& t) {
  if (PositionViewDiscount(t) == nullptr) return nullptr;
  viewer::TFormViewer& view = *t.view;
  const std::string article = view.Offer().Rows(TOfferList::olAccessories).at(0)->ArtNo;
  const auto quantity = [](const auto& accessories, const std::string& number) {
    for (const auto& a : accessories)
      if (a->ArtNo == number) return static_cast<double>(a->Anzahl);
    return -1.0;
  };
  t.Figure = [&view, article, quantity] {
    return quantity(view.Offer().Rows(TOfferList::olAccessories), article);
  };
  t.Stored = [&t, article, quantity] {
    return quantity(t.Item().ArtNoItem->Accessories(), article);
  };
  Click(view.findChild<QPushButton*>("GB_Acc"));
  QTableView& list = *view.OfferTab().MLV_Accessories;
  const QModelIndex cell = list.model()->index(0, 0);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(cell).center());
  list.setFocus();
  QTest::keyClick(&list, Qt::Key_F2);
  return list.findChild<QLineEdit*>("QuantityEditor");
}

QLineEdit* FoundViewDiscount(CommandSettlesTest& t) {
  t.OpenByName("WAX 250-4E");
  return t.OfferPage(t.ActiveView());
}

std::optional<double> OverwriteInProject(CommandSettlesTest& t) {
  QWidget* overwrite = t.view->findChild<QToolButton*>("GB_SaveInProject");
  if (!overwrite->isVisible()) return std::nullopt;
  Click(overwrite);
  if (overwrite->isVisible()) return std::nullopt;  // the position does not hold the view
  return t.Stored();
}

std::optional<double> AddToProjectButton(CommandSettlesTest& t) {
  const int before = t.window->Shell().Startup().Project->Items.Count();
  t.prompts.AnswerInput(prOK, "A2");
  Click(t.view->findChild<QToolButton*>("GB_Add2Project"));
  if (t.window->Shell().Startup().Project->Items.Count() == before) return std::nullopt;
  return t.Item(before).FDiscount;
}

std::optional<double> PrintDataSheet(CommandSettlesTest& t) {
  std::optional<double> seen;
  const auto answering = ui::test::WhenEventsRun([&] {
    auto* options = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (options == nullptr || options->objectName() != "FormPrintOptions") return;
    seen = t.Figure();
    options->reject();
  });
  t.CtrlKey(Qt::Key_P);
  SettleEvents();
  return seen;
}

std::optional<double> CloseTab(CommandSettlesTest& t) {
  QTabWidget& tabs = *t.window->PageControl();
  const std::size_t before = t.prompts.Records().size();
  t.prompts.AnswerAsk(prCancel);
  Click(tabs.tabBar()->tabButton(tabs.currentIndex(), QTabBar::RightSide));
  SettleEvents();
  const bool asked = t.prompts.Records().size() > before &&
                     t.prompts.Records().back().Kind == ScriptedPrompts::TKind::Ask;
  if (!asked || t.ActiveView() != t.view) return std::nullopt;  // closed without a word
  return t.Figure();
}

// The project tab's discount, quantity and grille --------------------------------------------

QLineEdit* ProjectDiscount(CommandSettlesTest& t) {
  ui::TFormProjectItem* panel = t.ProjectTab();
  t.Figure = [&t] { return t.Item().FDiscount; };
  return panel->Edit_Discount;
}

QLineEdit* ProjectQuantity(CommandSettlesTest& t) {
  ui::TFormProjectItem* panel = t.ProjectTab();
  t.Figure = [&t] { return t.Item().GetPIFAnzahl(); };
  return panel->QmEditQuantity;
}

QLineEdit* GrilleQuantity(CommandSettlesTest& t) {
  ui::TFormProjectItem* panel = t.ProjectTab();
  const TAccessorie* grille = t.Grille();
  if (grille == nullptr || grille->Anzahl != 4) return nullptr;
  t.Figure = [&t] { return t.Grille()->Anzahl; };
  for (ui::TFormProjectSubItem* row : panel->Rows)
    if (row->BoundAcc()->ArtNo == grille->ArtNo) return row->QmEditQuantity;
  return nullptr;
}

// Ctrl+U: the figure when the units changed.
std::optional<double> NextUnit(CommandSettlesTest& t) {
  const int before = Globals().SelUnit;
  t.CtrlKey(Qt::Key_U);
  SettleEvents();
  if (Globals().SelUnit == before) return std::nullopt;
  return t.Figure();
}

// Ctrl+P: the figure when the project's print options were asked for.
std::optional<double> PrintProject(CommandSettlesTest& t) {
  std::optional<double> seen;
  t.window->ProjectEditor()->Editor().Model().PrintOptionsDialog = [&](TPrintOptionsModel&) {
    seen = t.Figure();
    return false;
  };
  t.CtrlKey(Qt::Key_P);
  SettleEvents();
  return seen;
}

// "File > Close": the figure when the close asked to save the project (cancelled).
std::optional<double> Quit(CommandSettlesTest& t) {
  const std::size_t before = t.prompts.Records().size();
  t.prompts.AnswerAsk(prCancel);
  t.Trigger("MI_Close");
  const bool asked = t.prompts.Records().size() > before &&
                     t.prompts.Records().back().Kind == ScriptedPrompts::TKind::Ask;
  if (!asked || !t.window->isVisible()) return std::nullopt;
  return t.Figure();
}

TEST_P(CommandSettlesTest, CommandActsOnTheFigureTyped) {
  const TSettleCase& c = GetParam();
  Start();
  edit = c.Open(*this);
  ASSERT_NE(edit, nullptr);
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  edit->setFocus(Qt::TabFocusReason);
  edit->selectAll();  // as Tab selects it
  ASSERT_TRUE(edit->hasFocus());
  if (c.Typed != nullptr) QTest::keyClicks(edit.data(), c.Typed);
  const std::size_t messages = prompts.Messages().size();
  TCtrlKeyProbe probe(*edit);

  EXPECT_EQ(c.Command(*this), c.Seen);
  EXPECT_EQ(probe.Keys, 0) << "the program's shortcut reached the edit's own bindings";
  if (c.Seen) {
    EXPECT_EQ(prompts.Messages().size(), messages);
    EXPECT_EQ(Figure(), *c.Seen);
  } else {
    ASSERT_EQ(prompts.Messages().size(), messages + 1);
    EXPECT_NE(prompts.Messages().back().Text.find(c.Typed), std::string::npos);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->hasFocus());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, CommandSettlesTest,
    ::testing::Values(
        TSettleCase{"ViewDiscount_OverwriteInProject", PositionViewDiscount, "30",
                    OverwriteInProject, 30},
        TSettleCase{"ViewAccessoryQuantity_OverwriteInProject", PositionViewAccessoryQuantity, "25",
                    OverwriteInProject, 25},
        TSettleCase{"ViewDiscount_AddToProject", FoundViewDiscount, "30", AddToProjectButton, 30},
        TSettleCase{"ViewDiscount_Print", FoundViewDiscount, "30", PrintDataSheet, 30},
        TSettleCase{"ViewDiscount_CloseTab", PositionViewDiscount, "30", CloseTab, 30},
        TSettleCase{"ViewDiscountRefused_OverwriteInProject", PositionViewDiscount, "150",
                    OverwriteInProject, std::nullopt},
        TSettleCase{"ViewDiscountRefused_CloseTab", PositionViewDiscount, "150", CloseTab,
                    std::nullopt},
        TSettleCase{"ProjectDiscount_NextUnit", ProjectDiscount, "30", NextUnit, 30},
        TSettleCase{"ProjectDiscount_Print", ProjectDiscount, "30", PrintProject, 30},
        TSettleCase{"ProjectDiscount_Quit", ProjectDiscount, "30", Quit, 30},
        TSettleCase{"ProjectQuantity_NextUnit", ProjectQuantity, "3", NextUnit, 3},
        TSettleCase{"ProjectQuantity_Print", ProjectQuantity, "3", PrintProject, 3},
        TSettleCase{"ProjectQuantity_Quit", ProjectQuantity, "3", Quit, 3},
        TSettleCase{"ProjectQuantityRefused_Quit", ProjectQuantity, "abc", Quit, std::nullopt},
        TSettleCase{"GrilleQuantity_NextUnit", GrilleQuantity, "7", NextUnit, 7},
        TSettleCase{"GrilleQuantityShown_NextUnit", GrilleQuantity, nullptr, NextUnit, 4},
        TSettleCase{"GrilleQuantity_Print", GrilleQuantity, "7", PrintProject, 7},
        TSettleCase{"GrilleQuantity_Quit", GrilleQuantity, "7", Quit, 7},
        TSettleCase{"GrilleQuantityRefused_NextUnit", GrilleQuantity, "abc", NextUnit,
                    std::nullopt}),
    [](const auto& info) { return std::string(info.param.Name); });

// What takes the keyboard focus away from a fan view's control: the view's tab closed
// with its close button, or every tab with the button beside the tabs.
struct TFocusLoss {
  const char* Name;
  std::function<void(JourneyBase&)> Act;
};

void PrintTo(const TFocusLoss& c, std::ostream* os) { *os << c.Name; }

class ToolbarFocusTest : public ::testing::TestWithParam<TFocusLoss>, public JourneyBase {
 protected:
  ToolbarFocusTest() : JourneyBase(1033) {}
};

// The toolbar panels are for the mouse: the focus a fan view's control loses never lands
// on one, where it showed the panel lit and Space or Return started its command ("Print").
TEST_P(ToolbarFocusTest, FocusLeftByAViewStaysOffTheToolbar) {
  Start();
  OpenByName("PLG 400-EC");
  OpenByName("PLGN 400");
  ASSERT_EQ(Views().size(), 2u);
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  WaitUntilTabsMayClose(*window);  // a tab closes a second after it was made
  QWidget* field = nullptr;
  for (QWidget* w : ActiveView()->findChildren<QWidget*>())
    if (field == nullptr && w->isVisible() && w->isEnabled() &&
        (w->focusPolicy() & Qt::TabFocus) != 0)
      field = w;
  ASSERT_NE(field, nullptr);
  field->setFocus(Qt::MouseFocusReason);
  SettleEvents();
  ASSERT_EQ(QApplication::focusWidget(), field);
  GetParam().Act(*this);
  SettleEvents();
  QWidget* focus = QApplication::focusWidget();
  const QWidget* toolbar = window->findChild<QWidget*>("PanelToolbar");
  ASSERT_NE(toolbar, nullptr);
  EXPECT_FALSE(focus != nullptr && toolbar->isAncestorOf(focus))
      << focus->objectName().toStdString() << " has the focus";
}

INSTANTIATE_TEST_SUITE_P(
    Journeys, ToolbarFocusTest,
    ::testing::Values(TFocusLoss{"TabClosed",
                                 [](JourneyBase& t) {
                                   QTabWidget& tabs = *t.window->PageControl();
                                   Click(tabs.tabBar()->tabButton(tabs.currentIndex(),
                                                                  QTabBar::RightSide));
                                 }},
                      TFocusLoss{"AllTabsClosed",
                                 [](JourneyBase& t) {
                                   Click(t.window->findChild<QToolButton*>("ImageCloseAllTabs"));
                                 }}),
    [](const auto& info) { return std::string(info.param.Name); });

// The search step's airflow typed, then Ctrl+U: the step (a dialog over the main window) runs
// no command of the main window, and the key edits nothing: the airflow stays as typed.
class SearchStepShortcutTest : public ::testing::Test, public JourneyBase {
 protected:
  SearchStepShortcutTest() : JourneyBase(1033) {}
};

TEST_F(SearchStepShortcutTest, ProgramShortcutLeavesTheAirflowAsTyped) {
  Start();
  const int unit = Globals().SelUnit;
  std::string shown;
  int keys = -1;
  TriggerAnswered("SearchFan1", "FormDaraVave", [&](QDialog& dialog) {
    auto& wizard = static_cast<ui::TFormDaraVave&>(dialog);
    if (wizard.Pages()->currentIndex() == dpProducts) ChooseProduct(wizard, pgFans, "2");
    dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QLineEdit& airflow = *wizard.FanPage().AirflowEdit();
    airflow.setFocus(Qt::TabFocusReason);
    airflow.selectAll();
    QTest::keyClicks(&airflow, "3000");
    TCtrlKeyProbe probe(airflow);
    QTest::keyClick(&airflow, Qt::Key_U, Qt::ControlModifier);
    keys = probe.Keys;
    shown = airflow.text().toStdString();
    return static_cast<int>(QDialog::Rejected);
  });
  EXPECT_EQ(shown, "3000");
  EXPECT_EQ(keys, 0) << "the key reached the edit's own bindings";
  EXPECT_EQ(Globals().SelUnit, unit);
}

// ---- The keyboard alone ------------------------------------------------------------------

// The widgets the Tab key reaches from the dialog's focus, in order, once each.
std::vector<QWidget*> TabStops(QWidget& dialog) {
  std::vector<QWidget*> stops;
  for (int i = 0; i < 200; ++i) {
    QWidget* at = dialog.focusWidget();
    if (at == nullptr || (!stops.empty() && at == stops.front())) break;
    if (stops.empty() || at != stops.back()) stops.push_back(at);  // a label's link takes two
    QTest::keyClick(at, Qt::Key_Tab);
  }
  return stops;
}

// Reading order: each stop lies in a lower row than the one before it, or in the same
// row further right.
void ExpectReadingOrder(const std::vector<QWidget*>& stops, QWidget& window) {
  for (std::size_t i = 1; i < stops.size(); ++i) {
    const QRect a(stops[i - 1]->mapTo(&window, QPoint()), stops[i - 1]->size());
    const QRect b(stops[i]->mapTo(&window, QPoint()), stops[i]->size());
    const bool sameRow = b.top() < a.bottom() && a.top() < b.bottom();
    EXPECT_TRUE(sameRow ? b.left() > a.left() : b.top() >= a.top())
        << stops[i - 1]->objectName().toStdString() << " before "
        << stops[i]->objectName().toStdString();
  }
}

std::vector<ui::Tile*> VisibleTiles(QWidget& dialog) {
  std::vector<ui::Tile*> tiles;
  for (ui::Tile* tile : dialog.findChildren<ui::Tile*>())
    if (tile->isVisible()) tiles.push_back(tile);
  return tiles;
}

// The focus frame of a tile: a pixel of the highlight colour on its dashed frame.
bool ShowsFocusFrame(ui::Tile& tile) {
  const QImage image = tile.grab().toImage();
  const QColor highlight = tile.palette().color(QPalette::Highlight);
  for (int y = ui::Tile::kFocusInset; y < tile.height() - ui::Tile::kFocusInset; ++y)
    if (image.pixelColor(ui::Tile::kFocusInset, y) == highlight) return true;
  return false;
}

// The start's product selection and the wizard by keys: Tab reaches every tile of the
// product selection in reading order before the buttons; the wizard opens with the focus
// on a tile, each of its groups of tiles is one stop of the Tab key before the buttons, the
// arrow keys run through a group; a tile with the focus shows it, the space bar marks a
// tile, Return confirms the product selection (its default, "Continue").
TEST_P(JourneyTest, StartsTilesReachedMarkedAndConfirmedByKeys) {
  bool selectionSeen = false, wizardSeen = false;
  answers["FormProductSelection"] = [&](QDialog& dialog) {
    selectionSeen = true;
    dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    if (dialog.focusWidget() == nullptr) dialog.findChild<ui::Tile*>("Panel_ALL")->setFocus();
    const std::vector<QWidget*> stops = TabStops(dialog);
    ExpectReadingOrder(stops, dialog);
    for (ui::Tile* tile : VisibleTiles(dialog))
      EXPECT_NE(std::find(stops.begin(), stops.end(), tile), stops.end())
          << tile->objectName().toStdString() << " is not reached by Tab";
    // the check box and the button show when the keyboard brings the focus to them
    for (const char* name : {"CheckBox1", "SB_OK"}) {
      auto* control = dialog.findChild<QWidget*>(name);
      EXPECT_NE(std::find(stops.begin(), stops.end(), control), stops.end())
          << name << " is not reached by Tab";
      dialog.findChild<ui::Tile*>("Panel_ALL")->setFocus(Qt::TabFocusReason);
      const QImage without = control->grab().toImage();
      control->setFocus(Qt::TabFocusReason);
      EXPECT_NE(control->grab().toImage(), without) << name << " shows no focus";
    }
    auto* category = dialog.findChild<ui::Tile*>("Cat1_Panel");
    if (category == nullptr) return static_cast<int>(QDialog::Rejected);
    category->setFocus();
    EXPECT_TRUE(ShowsFocusFrame(*category));
    const bool marked = category->Marked();
    QTest::keyClick(category, Qt::Key_Space);
    EXPECT_NE(category->Marked(), marked);
    QTest::keyClick(category, Qt::Key_Space);
    QTest::keyClick(category, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    return dialog.result();
  };
  answers["FormDaraVave"] = [&](QDialog& dialog) {
    wizardSeen = true;
    auto& wizard = static_cast<ui::TFormDaraVave&>(dialog);
    dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // the page the wizard opens on shows the focus on a tile of its first group
    QWidget* page = wizard.Pages()->currentWidget();
    auto* focused = qobject_cast<ui::Tile*>(dialog.focusWidget());
    if (focused == nullptr || !page->isAncestorOf(focused)) {
      ADD_FAILURE() << "the wizard opens with no tile of its page focused";
      return static_cast<int>(QDialog::Rejected);
    }
    EXPECT_TRUE(ShowsFocusFrame(*focused));
    // each group of tiles is one stop, before the step's buttons; the forward button
    // comes after a few presses
    std::map<QWidget*, std::vector<ui::Tile*>> groups;
    for (ui::Tile* tile : VisibleTiles(*page)) groups[tile->parentWidget()].push_back(tile);
    std::vector<QWidget*> stops = TabStops(dialog);
    std::erase_if(stops, [&](QWidget* stop) { return !page->isAncestorOf(stop); });
    std::map<QWidget*, int> tileStops;
    std::size_t lastTile = 0, firstButton = stops.size();
    for (std::size_t i = 0; i < stops.size(); ++i) {
      if (auto* tile = qobject_cast<ui::Tile*>(stops[i])) {
        ++tileStops[tile->parentWidget()];
        lastTile = i;
      } else if (stops[i]->objectName().startsWith("GB_")) {
        firstButton = std::min(firstButton, i);
      }
    }
    EXPECT_LT(lastTile, firstButton) << "a step button before a tile";
    for (const auto& [panel, tiles] : groups)
      EXPECT_EQ(tileStops[panel], 1) << panel->objectName().toStdString();
    QPushButton* forward =
        wizard.ForwardButton(static_cast<TDaraVavePage>(wizard.Pages()->currentIndex()));
    const auto at = std::find(stops.begin(), stops.end(), forward);
    if (forward->isVisible()) {
      EXPECT_NE(at, stops.end()) << "Tab never reaches the forward button";
      // a tile and a link per group, then the close button
      EXPECT_LE(at - stops.begin(), static_cast<long>(2 * groups.size() + 1));
    }
    // the arrow keys run through a group's tiles in reading order, Right on and Left back
    for (const auto& [panel, tiles] : groups) {
      SCOPED_TRACE(panel->objectName().toStdString());
      tiles.front()->setFocus();
      std::vector<QWidget*> right{tiles.front()};
      for (std::size_t i = 1; i < tiles.size(); ++i) {
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Right);
        right.push_back(dialog.focusWidget());
      }
      EXPECT_EQ(std::set<QWidget*>(right.begin(), right.end()).size(), tiles.size());
      ExpectReadingOrder(right, *page);
      for (std::size_t i = 1; i < tiles.size(); ++i)
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Left);
      EXPECT_EQ(dialog.focusWidget(), tiles.front());
      // Down leads to a lower row where the group has one
      QTest::keyClick(dialog.focusWidget(), Qt::Key_Down);
      const bool lower = std::any_of(tiles.begin(), tiles.end(), [&](ui::Tile* t) {
        return t->mapTo(page, QPoint()).y() > tiles.front()->mapTo(page, QPoint()).y();
      });
      if (lower) {
        EXPECT_GT(dialog.focusWidget()->mapTo(page, QPoint()).y(),
                  tiles.front()->mapTo(page, QPoint()).y());
      }
    }
    ui::Tile& tile = *VisibleTiles(*page).back();
    tile.setFocus();
    EXPECT_TRUE(ShowsFocusFrame(tile));
    const bool marked = tile.Marked();
    QTest::keyClick(&tile, Qt::Key_Space);
    EXPECT_NE(tile.Marked(), marked);
    return static_cast<int>(QDialog::Rejected);
  };
  Start();
  EXPECT_TRUE(selectionSeen);
  EXPECT_TRUE(wizardSeen);
}

// Alt with a letter opens each menu of the bar, every menu's entries mark a letter of
// their own, in the program's language.
TEST_P(JourneyTest, MenusOpenByAltAndTheirLetters) {
  Start();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  std::set<QChar> barLetters;
  for (QAction* action : window->menuBar()->actions()) {
    const QString text = action->text();
    const QChar letter = ui::MnemonicOf(text);
    ASSERT_FALSE(letter.isNull()) << text.toStdString();
    EXPECT_TRUE(barLetters.insert(letter).second) << text.toStdString();
    std::set<QChar> entries;
    for (QAction* entry : action->menu()->actions()) {
      if (entry->isSeparator()) continue;
      const QChar mark = ui::MnemonicOf(entry->text());
      EXPECT_FALSE(mark.isNull()) << entry->text().toStdString();
      EXPECT_TRUE(entries.insert(mark).second) << entry->text().toStdString();
    }
    if (!letter.isLetter()) continue;
    QTest::keyClick(window.get(), letter.toLatin1(), Qt::AltModifier);
    SettleEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), action->menu()) << text.toStdString();
    if (QWidget* popup = QApplication::activePopupWidget()) {
      QTest::keyClick(popup, Qt::Key_Escape);
      QTest::keyClick(window->menuBar(), Qt::Key_Escape);
    }
    SettleEvents();
  }
  // the German bar reads "Datei", "Extras", the English one "File", "Tools"
  const QString first = window->menuBar()->actions().front()->text();
  EXPECT_EQ(first, GetParam().LangID == 1031 ? "&Datei" : "&File");
}

// The direct search opens with the focus in its field: the name typed at once is searched;
// Tab leads on to the list, Down picks the first row and Return opens its fan.
TEST_P(JourneyTest, DirectSearchByKeysOpensTheFan) {
  Start();
  std::string typed;
  TriggerAnswered("MI_ZadadoRadi", "FormZadadoRadi", [&](QDialog& dialog) {
    auto& form = static_cast<ui::TFormZadadoRadi&>(dialog);
    form.Core().Interval = 0;
    QWidget* field = dialog.focusWidget();
    EXPECT_EQ(field, form.EditArtNr);
    if (field == nullptr) return static_cast<int>(QDialog::Rejected);
    QTest::keyClick(field, Qt::Key_Tab);  // from the article number to the name
    EXPECT_EQ(dialog.focusWidget(), form.EditName);
    QTest::keyClicks(dialog.focusWidget(), "WAX 250-4E");
    WaitUntil([&] { return form.AdvListView1->model()->rowCount() > 0; });
    if (form.AdvListView1->model()->rowCount() == 0) return static_cast<int>(QDialog::Rejected);
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(dialog.focusWidget(), form.AdvListView1);
    QTest::keyClick(form.AdvListView1, Qt::Key_Down);
    QTest::keyClick(form.AdvListView1, Qt::Key_Up);
    EXPECT_EQ(form.SelectedRows(), std::vector<int>{0});
    typed = form.AdvListView1->model()->index(0, 0).data().toString().toStdString();
    QTest::keyClick(form.AdvListView1, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    return dialog.result();
  });
  ASSERT_EQ(Views().size(), 1u);
  EXPECT_EQ(Views()[0]->SelFan()->vTypAnzeige.rfind("WAX 250-4E", 0), 0u)
      << Views()[0]->SelFan()->vTypAnzeige << " opened from the row " << typed;
}

// The direct search's result list from its field by keys alone: Return in the field
// searches and opens nothing, Down moves into the list and marks its first row, and Return
// on the row the arrow keys marked, or on the row Tab brought the focus to, opens that fan.
TEST_P(JourneyTest, DirectSearchListReachedFromItsFieldByKeys) {
  struct TWay {
    const char* Name;
    std::vector<Qt::Key> Keys;  // typed after the name, in the field
    int Row;                    // the row whose fan opens
  };
  // (the window keeps its list's current row from one way to the next: Tab, which marks
  // that row, comes first)
  const TWay ways[] = {
      {"Tab, Return", {Qt::Key_Tab, Qt::Key_Return}, 0},
      {"Return in the field, Down, Return", {Qt::Key_Return, Qt::Key_Down, Qt::Key_Return}, 0},
      {"Down, Return", {Qt::Key_Down, Qt::Key_Return}, 0},
      {"Down, Down, Return", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, 1},
  };
  Start();
  for (const TWay& way : ways) {
    SCOPED_TRACE(way.Name);
    window->Shell().Tabs().CloseAll();
    std::string expected;
    TriggerAnswered("MI_ZadadoRadi", "FormZadadoRadi", [&](QDialog& dialog) {
      auto& form = static_cast<ui::TFormZadadoRadi&>(dialog);
      form.Core().Interval = 0;
      dialog.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
      form.EditName->setFocus();
      Type(form.EditName, "WAX");
      WaitUntil([&] { return form.AdvListView1->model()->rowCount() >= 2; });
      if (form.AdvListView1->model()->rowCount() < 2) return static_cast<int>(QDialog::Rejected);
      expected = form.AdvListView1->model()->index(way.Row, 0).data().toString().toStdString();
      for (const Qt::Key key : way.Keys) {
        if (!dialog.isVisible()) break;
        if (key == Qt::Key_Return) {
          EXPECT_EQ(form.SelectedRows(), form.focusWidget() == form.AdvListView1
                                             ? std::vector<int>{way.Row}
                                             : std::vector<int>{})
              << "the row Return opens is not marked";
        }
        QTest::keyClick(dialog.focusWidget(), key);
        if (key == Qt::Key_Down) {
          EXPECT_EQ(dialog.focusWidget(), form.AdvListView1);
        }
      }
      EXPECT_FALSE(dialog.isVisible());
      return dialog.result();
    });
    ExpectOpenedFor(expected);
  }
}

// The wizard's search step by keys: it opens with the focus in the airflow, Tab runs
// through the criteria in reading order and passes the pressure; after a search Return on
// the row the arrow keys marked opens that fan.
TEST_P(JourneyTest, WizardSearchStepByKeys) {
  Start();
  std::string expected;
  TriggerAnswered("SearchFan1", "FormDaraVave", [&](QDialog& dialog) {
    auto& wizard = static_cast<ui::TFormDaraVave&>(dialog);
    dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    if (wizard.Pages()->currentIndex() == dpProducts) ChooseProduct(wizard, pgFans, "2");
    ui::TFormEFFan& page = wizard.FanPage();
    EXPECT_EQ(dialog.focusWidget(), page.AirflowEdit());
    // Tab round the window from the first criterion: the criteria in reading order
    page.FilterButton("GB_50Hz")->setFocus();
    std::vector<QWidget*> stops = TabStops(dialog);
    QWidget* criteria = page.findChild<QWidget*>("PanelCriteria");
    std::erase_if(stops, [&](QWidget* stop) { return !criteria->isAncestorOf(stop); });
    ExpectReadingOrder(stops, page);
    for (QWidget* field : std::initializer_list<QWidget*>{page.AirflowEdit(), page.PressureEdit(),
                                                          page.findChild<QWidget*>("GB_Search")})
      EXPECT_NE(std::find(stops.begin(), stops.end(), field), stops.end())
          << field->objectName().toStdString() << " is not reached by Tab";
    SearchPoint(page, "2000", "300");
    ui::TResultModel& model = page.Results().Model();
    if (model.Count() < 2) return static_cast<int>(QDialog::Rejected);
    QTreeView* list = page.Results().View();
    dialog.activateWindow();  // after the search's progress window
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(page.Results().SelectedRows(), std::vector<int>{1});
    expected = model.Row(1).DisplayTyp;
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    return dialog.result();
  });
  ExpectOpenedFor(expected);
}

// Ctrl+Tab and Ctrl+Shift+Tab run round the tabs and pass over " more ": no view and no
// wizard open by them.
TEST_P(JourneyTest, CtrlTabPassesOverMore) {
  Start();
  for (const char* name : {"WAX 250-4E", "PLGN 400"}) OpenByName(name);
  QTabWidget& tabs = *window->PageControl();
  const int count = tabs.count();
  const int more = count - 1;
  const std::size_t dialogs = shown.size();
  for (const auto modifiers : {Qt::KeyboardModifiers(Qt::ControlModifier),
                               Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)}) {
    std::set<int> visited;
    for (int i = 0; i < 2 * count; ++i) {
      QWidget* page = tabs.currentWidget();
      QTest::keyClick(page, Qt::Key_Tab, modifiers);
      SettleEvents();
      ASSERT_NE(tabs.currentIndex(), more);
      visited.insert(tabs.currentIndex());
    }
    EXPECT_EQ(static_cast<int>(visited.size()), count - 1);
    EXPECT_EQ(tabs.count(), count);
  }
  EXPECT_EQ(shown.size(), dialogs);
}

// ---- Fan views opened and closed give back what they took ---------------------------------

}  // namespace
}  // namespace zephra::test

// QtCore's hooks of the object life cycle (indices of QHooks in qhooks_p.h).
extern quintptr qtHookData[];

namespace zephra::test {
namespace {

// Counts the QObjects alive while it lives, through QtCore's hooks.
class TLiveQObjects {
 public:
  TLiveQObjects() {
    previous_[0] = qtHookData[kAddQObject];
    previous_[1] = qtHookData[kRemoveQObject];
    qtHookData[kAddQObject] = reinterpret_cast<quintptr>(&Added);
    qtHookData[kRemoveQObject] = reinterpret_cast<quintptr>(&Removed);
  }
  ~TLiveQObjects() {
    qtHookData[kAddQObject] = previous_[0];
    qtHookData[kRemoveQObject] = previous_[1];
  }
  static long Count() { return live_; }

 private:
  static constexpr int kAddQObject = 3, kRemoveQObject = 4;
  static void Added(QObject*) { ++live_; }
  static void Removed(QObject*) { --live_; }
  static inline std::atomic<long> live_{0};
  quintptr previous_[2];
};

// The bytes the heap holds (every arena and the mapped blocks).
std::int64_t HeapBytes() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

// A fan opened from the direct search into a tab of its own and its tab closed, again and
// again: after the first few (which fill the program's caches) every view gives back its
// objects, and the heap stays where it was.
TEST_P(JourneyTest, FanViewsClosedGiveBackWhatTheyTook) {
  std::int64_t clock = 0;
  env.SteadyMs = [&clock] { return clock += 1000; };  // each close a second after its open
  Start();
  TLiveQObjects objects;
  // the pool's threads (objects too) come and go with the load of the machine: none is
  // left standing when the objects are counted
  const auto settle = [] {
    SettleEvents();
    QThreadPool::globalInstance()->waitForDone();
    SettleEvents();
  };
  const auto cycle = [&] {
    OpenByName("WAX 250-4E");
    viewer::TFormViewer* view = ActiveView();
    ASSERT_TRUE(view != nullptr && view->SelFan() != nullptr)
        << "tabs " << window->PageControl()->count() << ", views " << Views().size() << ", active "
        << window->PageControl()->currentIndex() << ", dialogs " << ::testing::PrintToString(shown)
        << " " << (prompts.Records().empty() ? "" : prompts.Records().back().Text);
    const int index = window->Shell().Tabs().IndexOfView(view);
    const std::size_t views = Views().size();
    Click(window->PageControl()->tabBar()->tabButton(index, QTabBar::RightSide));
    settle();
    ASSERT_EQ(Views().size(), views - 1);
  };
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NO_FATAL_FAILURE(cycle());
  }
  const long objectsBefore = TLiveQObjects::Count();
  const std::int64_t heapBefore = HeapBytes();
  constexpr int kCycles = 12;
  for (int i = 0; i < kCycles; ++i) ASSERT_NO_FATAL_FAILURE(cycle());
  EXPECT_EQ(TLiveQObjects::Count(), objectsBefore) << "objects left by " << kCycles << " views";
  // a view's charts, scenes and series are a quarter of a megabyte, and each toolbar picture
  // made anew left kilobytes in Qt's pixmap cache: a view now leaves under a kilobyte (the
  // heap's own bookkeeping and the journey's lists of the dialogs shown)
  EXPECT_LT((HeapBytes() - heapBefore) / kCycles, 4 * 1024)
      << "bytes a view keeps: " << (HeapBytes() - heapBefore) / kCycles;
}

// ---- Curve captions on their own curves ----------------------------------------------------

// What is wrong with the curve captions of the view's pressure chart as it draws them.
std::vector<std::string> CaptionFaults(viewer::TFormViewer& view) {
  viewer::TFanCurvePage& page = view.Curves().Page();
  viewer::TFanChartView& chartView = page.ChartView(viewer::TChartId::Pres);
  chartView.grab();
  return viewer::test::CaptionFaults(chartView.Chart(),
                                     page.Charts().Overlay(viewer::TChartId::Pres));
}

// The point set by a click into the pressure chart at the value given.
void ClickPressureChart(viewer::TFormViewer& view, viewer::TChartPoint at) {
  viewer::TFanChartView& chartView = view.Curves().Page().ChartView(viewer::TChartId::Pres);
  viewer::TFanChart& chart = chartView.Chart();
  const QPoint pixel = chartView.mapFromScene(chart.mapToScene(chart.ToPosition(at)));
  QTest::mouseClick(chartView.viewport(), Qt::LeftButton, {}, pixel);
  SettleEvents();
}

// The operating point typed into the operating-point dialog (a right click on the pressure
// chart), in the units shown.
void SetPointInTheDialog(viewer::TFormViewer& view, const std::string& vol, const std::string& dp) {
  const auto answering = ui::test::WhenEventsRun([&] {
    auto* form = qobject_cast<ui::TFormSetOP*>(QApplication::activeModalWidget());
    if (form == nullptr) return;
    Type(form->QmEditAirflow, vol);
    Type(form->QmEditPressure, dp);
    Click(form->GB_OK);
  });
  viewer::TFanChartView& chart = view.Curves().Page().ChartView(viewer::TChartId::Pres);
  QTest::mouseClick(chart.viewport(), Qt::RightButton, {}, chart.viewport()->rect().center());
  SettleEvents();
}

// The walks at the display's size: a fan opened, one fan, then two with the fan-count
// command, each in m3/h, cfm and l/s (Ctrl+U), and the window at its least size and back:
// every curve with a legend shows its caption, beside its own curve, on it or joined to it
// by a leader, over no sound ring (CaptionFaults). The duct fan from the wizard at 2000 m3/h
// and 300 Pa (its speed curves close together under the operating point's curve), with two
// fans its point clicked at 6099 m3/h and 430 Pa (the point's curve along the 1200 curve,
// its cross between the 1000 and 1200 curves), and with its point typed in at 3000 m3/h and
// 250 Pa (no room for the 1000 caption beside its curve); the plug fans by their article
// numbers (a maximum-speed curve on another curve; with two fans a speed curve with room for
// its caption only halfway to the next one or hugging it; a standard motor's speed curve
// whose gaps the sound rings fill; the 80-4 motor's black nominal curve; one with its point
// typed in at 3000 m3/h and 400 Pa, the operating speed's curve just under the 1420 curve,
// in the gap a caption would take); the belt-driven fan with its point clicked at 3972 m3/h
// and 805 Pa (the 1200 caption's only room beside the system curve).
TEST_P(JourneyTest, CurveCaptionsBesideTheirOwnCurvesWithOneAndTwoFansInEveryUnit) {
  Start();
  window->resize(1280, 760);
  SettleEvents();
  const auto check = [&](viewer::TFormViewer& view, const std::string& state) {
    for (const std::string& fault : CaptionFaults(view)) ADD_FAILURE() << state << ": " << fault;
  };
  struct TWalk {
    std::string Name;
    std::function<void()> Open;
    std::function<void(viewer::TFormViewer&)> WithTwoFans;
    std::string Point;  // how its point was set or its motor, if given
  };
  const auto wizard = [&] {
    TriggerAnswered("SearchFan1", "FormDaraVave", FirstFanAt("2000", "300", "5.2"));
  };
  // the fan opened, then its point typed into the operating-point dialog
  const auto typedIn = [&](std::function<void()> open, const std::string& vol,
                           const std::string& dp) {
    return [this, open, vol, dp] {
      open();
      viewer::TFormViewer* view = ActiveView();
      ASSERT_NE(view, nullptr);
      SetPointInTheDialog(*view, vol, dp);
      EXPECT_NEAR(view->Viewer().Engine().OPVol(), std::stod(vol), 30);
    };
  };
  const std::vector<TWalk> walks{
      {"ANX 355-EC", wizard, {}, ""},
      {"ANX 355-EC", wizard,
       [](viewer::TFormViewer& view) {
         ClickPressureChart(view, {6099, 430});
       },
       ""},
      {"ANX 355-EC", typedIn(wizard, "3000", "250"), {}, ", point typed in"},
      {"PLGN 450", [&] { OpenByArticle("100015"); }, {}, ""},
      {"PLGN 450", [&] { OpenByArticle("1000143"); }, {}, ""},
      {"PLGN 450", [&] { OpenByArticle("1000142"); }, {}, ", 80-4 motor"},
      {"PLGN 450",
       typedIn([&] { OpenByArticle("100015"); }, "3000", "400"),
       {},
       ", point typed in"},
      {"RBR 400",
       [&] {
         OpenByName("RBR 400");
         viewer::TFormViewer* view = ActiveView();
         ASSERT_NE(view, nullptr);
         ClickPressureChart(*view, {3972, 805});
         EXPECT_NEAR(view->Viewer().Engine().OPVol(), 3972, 40);
       },
       {},
       ", point clicked"}};
  for (const TWalk& walk : walks) {
    SCOPED_TRACE(walk.Name + (walk.WithTwoFans ? ", point clicked with two fans" : walk.Point));
    walk.Open();
    viewer::TFormViewer* view = ActiveView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->SelFan()->vTypAnzeige.rfind(walk.Name, 0), 0u) << view->SelFan()->vTypAnzeige;
    for (const int count : {1, 2}) {
      if (count > 1) SetFanCount(*view, count);
      if (count > 1 && walk.WithTwoFans) walk.WithTwoFans(*view);
      ASSERT_EQ(view->Viewer().Engine().FanCount(), count);
      const std::string fans = std::to_string(count) + (count > 1 ? " fans" : " fan");
      for (const char* unit : {"m3/h", "cfm", "l/s"}) {
        check(*view, fans + ", " + unit);
        Trigger("NextUnit");
      }
      ASSERT_EQ(Globals().SelUnit, 0);
      window->resize(window->minimumSize());
      SettleEvents();
      check(*view, fans + " at the window's least size");
      window->resize(1280, 760);
      SettleEvents();
      check(*view, fans + ", the window back at its size");
    }
    // the walk's view closed: a unit switch of the next walk reloads its own view alone
    // (a tab closes a second after it was made, however fast the walk ran)
    const int tab = window->Shell().Tabs().IndexOfView(view);
    WaitUntil([&] { return window->Shell().Tabs().ViewerTabCanClose(tab); });
    ASSERT_TRUE(window->Shell().Tabs().CloseTab(tab));
    SettleEvents();
  }
}

// The comparison tab stays shown while the units change, by Ctrl+U or in the options:
// its bottom axis names the new airflow unit and its curves are in it, as the views'
// are, and the turned title names the new pressure unit. Two fans of one type, the
// second two in parallel, each legend its own.
TEST_P(JourneyTest, ComparisonShownFollowsEveryUnitSwitch) {
  Start();
  OpenByName("ANX 355-EC");
  OpenByName("ANX 355-EC");
  ASSERT_EQ(Views().size(), 2u);
  SetFanCount(*ActiveView(), 2);
  window->PageControl()->setCurrentIndex(kComparePage);
  SettleEvents();
  TComparePage& page = *window->ComparePage();
  ASSERT_EQ(page.FanList()->count(), 2);
  for (int i = 0; i < 2; ++i) page.FanList()->item(i)->setCheckState(Qt::Checked);
  const TComparison& comparison = page.Comparison();
  std::vector<std::string> legends;
  for (const TCompareLine& line : comparison.Lines) legends.push_back(line.Title);
  EXPECT_EQ(legends, (std::vector<std::string>{"ANX 355-EC", "2 x ANX 355-EC"}));
  const auto* chart = page.findChild<QChartView*>("ChartCompare");
  ASSERT_NE(chart, nullptr);
  const auto bottomTitle = [&] {
    const QList<QAbstractAxis*> axes = chart->chart()->axes(Qt::Horizontal);
    return axes.isEmpty() ? std::string("(none)") : axes.first()->titleText().toStdString();
  };
  // the largest flow of each curve, in m³/h at the start
  const auto largestFlows = [&] {
    std::vector<double> flows;
    for (const TCompareLine& line : comparison.Lines) {
      double most = 0;
      for (const TdblPoint& p : line.Points) most = std::max(most, p.X);
      flows.push_back(most);
    }
    return flows;
  };
  const std::vector<double> inM3h = largestFlows();
  ASSERT_EQ(inM3h.size(), 2u);
  EXPECT_NEAR(inM3h[1], 2 * inM3h[0], inM3h[0] * 0.01) << "two fans in parallel";

  const double perM3h[] = {1, 1 / 1.6990092, 1 / 3.6};  // m³/h, cfm, l/s
  const struct {
    const char* Name;
    std::function<void(int unit)> Switch;
  } switches[] = {
      {"Ctrl+U", [&](int) { Trigger("NextUnit"); }},
      {"options",
       [&](int unit) {
         static const char* const radios[] = {"RBUnit_Metric", "RBUnit_CFM", "RBUnit_lsPA"};
         TriggerAnswered("MI_Settings", "FormSettings", [&](QDialog& dialog) {
           dialog.findChild<QRadioButton*>(radios[unit])->click();
           Click(dialog.findChild<QPushButton*>("GB_Continue"));
           return dialog.result();
         });
       }},
  };
  for (const auto& way : switches) {
    for (const int unit : {1, 2, 0}) {
      SCOPED_TRACE(std::string(way.Name) + ", unit system " + std::to_string(unit));
      way.Switch(unit);
      ASSERT_EQ(Globals().SelUnit, unit);
      ASSERT_EQ(window->PageControl()->currentIndex(), kComparePage);
      const auto u = static_cast<std::uint8_t>(unit);
      EXPECT_EQ(bottomTitle(), "qV [" + AirflowUnitText(u, 0) + "]");
      EXPECT_EQ(comparison.PressureTitle(),
                TranslateText("stat. Druck") + " [" + PressureUnitText(u, 0) + "]");
      const std::vector<double> flows = largestFlows();
      ASSERT_EQ(flows.size(), 2u);
      for (std::size_t i = 0; i < 2; ++i)
        EXPECT_NEAR(flows[i], inM3h[i] * perM3h[unit], inM3h[i] * 0.01) << legends[i];
    }
  }
}

// A fan tab closed while the comparison is shown leaves it: the comparison lists the views
// still open, and checking its rows reads no view that is gone.
TEST_P(JourneyTest, ATabClosedWhileTheComparisonIsShownLeavesIt) {
  Start();
  OpenByName("ANX 355-EC");
  OpenByName("WAX 250-4E");
  ASSERT_EQ(Views().size(), 2u);
  window->PageControl()->setCurrentIndex(kComparePage);
  SettleEvents();
  TComparePage& page = *window->ComparePage();
  ASSERT_EQ(page.FanList()->count(), 2);
  WaitUntilTabsMayClose(*window);                       // a tab closes a second after it was made
  const int last = window->PageControl()->count() - 2;  // the tab left of " more "
  const std::string closed = window->PageControl()->tabText(last).toStdString();
  emit window->PageControl()->tabCloseRequested(last);
  SettleEvents();
  ASSERT_EQ(Views().size(), 1u);
  EXPECT_EQ(window->PageControl()->currentIndex(), kComparePage);
  ASSERT_EQ(page.FanList()->count(), 1);
  EXPECT_NE(page.FanList()->item(0)->text().toStdString(), closed);
  page.FanList()->item(0)->setCheckState(Qt::Checked);
  EXPECT_EQ(page.Comparison().Lines.size(), 1u);
}

// ---- A switch of the language keeps the values shown ------------------------------------

// The value column beside the curves of a view of two fans, and the technical data of the
// comparison, show every value of the point again in the new language.
TEST_P(JourneyTest, LanguageSwitchKeepsTheValuesOfTheViewAndTheComparison) {
  Start();
  ASSERT_TRUE(OpenTwoFans(*this));
  viewer::TFormViewer* view = ActiveView();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->Viewer().Arretiert());
  QWidget& compare = *window->PageControl()->widget(kComparePage);
  window->PageControl()->setCurrentIndex(kComparePage);
  SettleEvents();
  auto* fans = compare.findChild<QListWidget*>("LV_CompareList");
  ASSERT_NE(fans, nullptr);
  ASSERT_EQ(fans->count(), 1);
  fans->item(0)->setCheckState(Qt::Checked);
  const auto* data = compare.findChild<QTreeWidget*>("LV_Compare_OP");
  ASSERT_NE(data, nullptr);
  // the numbers shown, without the units and captions the language changes
  const auto numbers = [](const QString& text) {
    std::vector<std::string> found;
    static const QRegularExpression number("\\d+(?:[.,]\\d+)?");
    for (auto it = number.globalMatch(text); it.hasNext();)
      found.push_back(it.next().captured().toStdString());
    return found;
  };
  const auto shown = [&] {
    QString values;
    for (const char* name : {"LValue_V", "LValue_dps", "LValue_dpd", "LValue_n", "LValue_LW",
                             "LValue_seta", "LValue_teta", "LValue_P", "LValue_I"}) {
      const QLabel* label = view->findChild<QLabel*>(name);
      values += QString(name) + "=" + (label != nullptr ? label->text() : "(none)") + " ";
    }
    values += "| ";
    for (int i = 0; i < data->topLevelItemCount(); ++i)
      for (int c = 3; c < data->columnCount(); ++c) values += data->topLevelItem(i)->text(c) + " ";
    return values;
  };
  const QString before = shown();
  // nine values beside the curves, eight in the comparison's row
  ASSERT_EQ(numbers(before).size(), 17u) << before.toStdString();
  const int other = GetParam().LangID == 1031 ? 1033 : 1031;
  for (const int language : {other, GetParam().LangID}) {
    SCOPED_TRACE(language);
    window->Shell().Core().SetActiveLanguage(language);
    SettleEvents();
    EXPECT_EQ(numbers(shown()), numbers(before)) << shown().toStdString();
  }
}

// ---- The options keep a position's point -----------------------------------------------

// A position added in cfm and inWG, its view's point then moved by a click without being
// written into the project: the language switched in the options leaves the position at
// its own point, as the project tab shows it.
TEST_P(JourneyTest, LanguageFromTheOptionsKeepsThePositionsPoint) {
  Start();
  viewer::TFormViewer* view = AddedInCfm(*this);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->Viewer().Arretiert());
  TProject& project = *window->Shell().Startup().Project;
  ASSERT_EQ(project.Items.Count(), 1);
  const TOperatingPoint& stored = *project.Items.GetItem(0)->OPDaten;
  const TdblPoint added{stored.sVol, stored.sdp};
  ui::TFormProjectEditor& editor = window->ProjectEditor()->Editor();
  const auto shown = [&] {
    window->PageControl()->setCurrentIndex(kProjectPage);
    SettleEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // panels made anew
    const QLabel* vol = editor.findChild<QLabel*>("LOPvol");
    const QLabel* dp = editor.findChild<QLabel*>("LOPdp");
    return vol != nullptr && dp != nullptr ? (vol->text() + " | " + dp->text()).toStdString()
                                           : std::string("(none)");
  };
  const std::string before = shown();

  // a click fixes the view's point elsewhere; the position keeps its own
  QTabWidget& tabs = *window->PageControl();
  for (int i = 0; i < tabs.count(); ++i)
    if (tabs.widget(i) == view || tabs.widget(i)->isAncestorOf(view)) tabs.setCurrentIndex(i);
  SettleEvents();
  viewer::TFanChartView& chart = view->Curves().Page().ChartView(viewer::TChartId::Pres);
  viewer::TFanChart& c = chart.Chart();
  const TZephra& engine = view->Viewer().Engine();
  const TdblPoint click{engine.OPVol() * 0.6, engine.OPdp() * 0.5};
  for (int i = 0; i < 2; ++i)  // released, then fixed at the click
    QTest::mouseClick(chart.viewport(), Qt::LeftButton, {},
                      chart.mapFromScene(c.mapToScene(c.ToPosition({click.X, click.Y}))));
  ASSERT_TRUE(view->Viewer().Arretiert());
  ASSERT_LT(engine.OPVol(), added.X * 0.9) << "the view's point moved";
  ASSERT_EQ(stored.sVol, added.X);

  const int other = GetParam().LangID == 1031 ? 1033 : 1031;
  TriggerAnswered("MI_Settings", "FormSettings", [&](QDialog& dialog) {
    auto* radio = dialog.findChild<QRadioButton*>(QString("CB_%1").arg(other));
    if (radio == nullptr) return static_cast<int>(QDialog::Rejected);
    radio->click();
    Click(dialog.findChild<QPushButton*>("GB_Continue"));
    return dialog.result();
  });
  ASSERT_EQ(Globals().ProgramLanguage, other);
  EXPECT_EQ(stored.sVol, added.X);
  EXPECT_EQ(stored.sdp, added.Y);
  EXPECT_EQ(shown(), before);
  EXPECT_LT(engine.OPVol(), added.X * 0.9) << "the view keeps its own point";
}

INSTANTIATE_TEST_SUITE_P(Languages, JourneyTest,
                         ::testing::Values(TJourneyLanguage{"English", 1033},
                                           TJourneyLanguage{"German", 1031}),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---- A point at 0 Pa from every search front end through to the offer --------------------

// The point a search list shows for the row handed over (none for a front end without a
// point: the direct search, the cross reference, the browser).
struct TListedPoint {
  bool Listed = false;
  double Vol = 0, dp = 0, N = 0, P = 0;
};

// The row of the type (the first row when the type is empty or not listed) handed over
// from a search list; its point. False when the list is empty.
bool PickListedRow(ui::TSearchFormBase& page, const std::string& type, TListedPoint& listed) {
  ui::TResultModel& model = page.Results().Model();
  if (model.Count() == 0) return false;
  int row = 0;
  for (int r = 0; r < model.Count(); ++r)
    if (model.Row(r).vTyp == type) {
      row = r;
      break;
    }
  const RCheckedFan& f = model.Row(row).CFan;
  listed = {true, f.OP_Airflow, f.OP_Pressure, f.OP_Speed, f.OP_Power};
  PickRow(page, row);
  return true;
}

// A fan opened as the user finds it at 0 Pa: searched there, or found without a point and
// 0 Pa typed into its operating-point dialog. False when nothing was found.
struct TZeroRoute {
  const char* Name;
  std::function<bool(JourneyBase&, TListedPoint&)> Open;
};

void PrintTo(const TZeroRoute& r, std::ostream* os) { *os << r.Name; }

// The wizard's page of a product tile searched at the point (a fan grid in an opening of
// 2500 x 2000 mm).
std::function<bool(JourneyBase&, TListedPoint&)> WizardAtZero(int group, const char* code,
                                                              const char* vol,
                                                              const char* type = "") {
  return [=](JourneyBase& t, TListedPoint& listed) {
    bool picked = false;
    t.TriggerAnswered("SearchFan1", "FormDaraVave", [&](QDialog& dialog) {
      auto& wizard = static_cast<ui::TFormDaraVave&>(dialog);
      if (wizard.Pages()->currentIndex() == dpProducts) ChooseProduct(wizard, group, code);
      ui::TSearchFormBase* page = &wizard.FanPage();
      if (group == pgFG) {
        page = &wizard.GridPage();
        Type(page->findChild<QLineEdit*>("Edit_Width"), "2500");
        Type(page->findChild<QLineEdit*>("Edit_Height"), "2000");
      }
      SearchPoint(*page, vol, "0");
      EXPECT_TRUE(t.prompts.Messages().empty()) << t.prompts.Messages().front().Text;
      picked = PickListedRow(*page, type, listed);
      return picked ? dialog.result() : static_cast<int>(QDialog::Rejected);
    });
    return picked;
  };
}

bool ExpertAtZero(JourneyBase& t, TListedPoint& listed) {
  bool picked = false;
  t.TriggerAnswered("MI_DodUrir", "FormDodUrir", [&](QDialog& dialog) {
    auto& form = static_cast<ui::TFormDodUrir&>(dialog);
    SearchPoint(form, "6000", "0");
    picked = PickListedRow(form, "PLGN 450", listed);
    return picked ? dialog.result() : static_cast<int>(QDialog::Rejected);
  });
  return picked;
}

// A fan found without a point: 0 Pa typed at 40 % of the largest airflow its chart shows.
std::function<bool(JourneyBase&, TListedPoint&)> TypedAtZero(
    std::function<std::string(JourneyBase&)> find) {
  return [find](JourneyBase& t, TListedPoint&) {
    if (find(t).empty() || t.ActiveView() == nullptr) return false;
    viewer::TFormViewer& view = *t.ActiveView();
    const double most = view.Curves().Charts().Chart(viewer::TChartId::Pres).Bottom.Maximum;
    SetPointInTheDialog(view, FloatToStr(RoundSignificant(2, 0, most * 0.4)), "0");
    return true;
  };
}

class ZeroPascalJourneyTest
    : public ::testing::TestWithParam<std::tuple<TJourneyLanguage, TZeroRoute>>,
      public JourneyBase {
 protected:
  ZeroPascalJourneyTest() : JourneyBase(std::get<0>(GetParam()).LangID) {}

  // A value label of the view's point panel, without its trailing blank.
  static std::string Shown(viewer::TFormViewer& view, const char* name) {
    auto* label = view.findChild<QLabel*>(name);
    return label != nullptr ? label->text().trimmed().toStdString()
                            : "<no " + std::string(name) + ">";
  }
  // A data sheet of the point: its operating-point block, the flow of the point on the
  // line of its flow, and 0 on the line of its static pressure.
  static void ExpectSheetOfThePoint(const std::string& text, const TOperatingPoint& op) {
    EXPECT_TRUE(std::regex_search(text, std::regex(R"((^|\s)(Operating point|Betriebspunkt):)")))
        << text;
    const std::string flow = FloatToStrThousands(RoundSignificant(3, 0, op.Vol));
    const std::regex vol("qV\\s+" + std::regex_replace(flow, std::regex("[.,]"), "[.,]?") +
                         "\\s*m³/h");
    EXPECT_TRUE(std::regex_search(text, vol)) << flow << "\n" << text;
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(pfs\s+0\s*Pa)"))) << text;
  }
  // The project tab's panel of the first position shows the point (to its three digits).
  void ExpectPanelOfThePoint(const TOperatingPoint& op) {
    window->PageControl()->setCurrentIndex(kProjectPage);
    SettleEvents();
    ui::TFormProjectItem& panel = *window->ProjectEditor()->Editor().Panels().at(0);
    EXPECT_TRUE(panel.LOPvol->isVisibleTo(&panel));
    EXPECT_TRUE(panel.LOPdp->isVisibleTo(&panel));
    const std::string vol = panel.LOPvol->text().toStdString();
    const std::string dp = panel.LOPdp->text().toStdString();
    EXPECT_NEAR(ParseFloatDef(vol.substr(0, vol.find(' ')), -1), op.Vol, op.Vol * 0.01) << vol;
    EXPECT_NEAR(ParseFloatDef(dp.substr(0, dp.find(' ')), -1), op.dp, 1 + op.dp * 0.01) << dp;
  }
};

// The fan the user found at 0 Pa, by every front end, keeps its point from the list to
// the offer: the view opens at the point the list showed, its data sheet prints it, the
// project tab, its print, CSV and ZIP show it, and the saved project reopens in a fresh
// program with the point, in the position and in its view.
TEST_P(ZeroPascalJourneyTest, PointKeptFromTheListToTheOffer) {
  Start();
  TListedPoint listed;
  ASSERT_TRUE(std::get<1>(GetParam()).Open(*this, listed)) << "nothing found at 0 Pa";
  viewer::TFormViewer* view = ActiveView();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->Viewer().SelVar(), nullptr);
  ASSERT_TRUE(view->Viewer().Arretiert()) << "the point at 0 Pa was not handed over";
  EXPECT_EQ(view->Viewer().Engine().OPdp(), 0);
  TOperatingPoint op;  // kept beyond the window
  op.Assign(view->Viewer().Engine().rMainOP());
  ASSERT_GT(op.Vol, 0);
  EXPECT_GT(op.N, 0);
  if (listed.Listed) {
    EXPECT_NEAR(op.Vol, listed.Vol, listed.Vol * 0.005);
    EXPECT_EQ(listed.dp, 0);
    EXPECT_NEAR(op.N, listed.N, 1);
    EXPECT_NEAR(op.P, listed.P, 0.01);
  }
  EXPECT_EQ(Shown(*view, "LValue_V"), FloatToStr(op.Vol));
  EXPECT_EQ(Shown(*view, "LValue_dps"), FloatToStr(op.dp));
  EXPECT_EQ(Shown(*view, "LValue_n"), FloatToStr(op.N));

  view->DataSheet().TempPrintFile = File("zero.pdf");
  ASSERT_TRUE(view->DataSheet().PrintInProject());
  ExpectSheetOfThePoint(report::test::PdfText(File("zero.pdf")), op);

  prompts.AnswerInput(prOK, "Z1");
  Click(view->findChild<QToolButton*>("GB_Add2Project"));
  TProject& project = *window->Shell().Startup().Project;
  ASSERT_EQ(project.Items.Count(), 1);
  EXPECT_TRUE(project.Items.GetItem(0)->fArretiert);
  ExpectPanelOfThePoint(op);

  TExportOptions options;
  options.DataSheet = true;
  ExpectSheetOfThePoint(PrintedProject(options), op);

  // the header line and the position's line: the point's columns, the targets last
  const TCsvLines csv = ExportedCsv("zero.csv", "Z1");
  const std::vector<std::string>& fan = csv.Position;
  ASSERT_FALSE(fan.empty());
  ASSERT_EQ(fan.size(), csv.Header.size()) << "the point's columns";
  EXPECT_EQ(fan.back(), "0") << "the target pressure";
  EXPECT_NEAR(ParseFloatDef(fan[fan.size() - 13], -1), op.Vol, op.Vol * 0.005);
  EXPECT_NEAR(ParseFloatDef(fan[fan.size() - 12], -1), op.dp, 0.5 + op.dp * 0.005);

  ExpectSheetOfThePoint(ZippedSheets("zero.zip", options), op);

  TProject& again = SaveAndReopen("zero.zppf");
  ASSERT_EQ(again.Items.Count(), 1);
  const TProjectItem& back = *again.Items.GetItem(0);
  EXPECT_TRUE(back.fArretiert);
  EXPECT_EQ(back.OPDaten->sdp, 0);
  ExpectPanelOfThePoint(op);
  window->Shell().Core().WMOpenProjectFan(back.ID());
  SettleEvents();
  view = ActiveView();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->Viewer().Arretiert());
  EXPECT_EQ(view->Viewer().Engine().OPdp(), 0);
  EXPECT_NEAR(view->Viewer().Engine().rMainOP().Vol, op.Vol, 1e-6);
  EXPECT_EQ(Shown(*view, "LValue_V"), FloatToStr(op.Vol));
  EXPECT_EQ(Shown(*view, "LValue_dps"), FloatToStr(op.dp));
  EXPECT_TRUE(prompts.Messages().empty()) << prompts.Messages().front().Text;
}

INSTANTIATE_TEST_SUITE_P(
    FrontEnds, ZeroPascalJourneyTest,
    ::testing::Combine(
        ::testing::Values(TJourneyLanguage{"English", 1033}, TJourneyLanguage{"German", 1031}),
        ::testing::Values(
            TZeroRoute{"WizardAirHandlingUnit", WizardAtZero(pgAHU, "8.2.1", "6000", "AHU 400-EC")},
            TZeroRoute{"WizardPlugFan", WizardAtZero(pgFans, "2", "6000", "PLGN 450")},
            TZeroRoute{"WizardFanGrid", WizardAtZero(pgFG, "9.1.2", "9000")},
            TZeroRoute{"ExpertSearch", ExpertAtZero},
            TZeroRoute{"DirectSearch", TypedAtZero(HandOverTwiceTest::Direct)},
            TZeroRoute{"CrossReference", TypedAtZero(HandOverTwiceTest::CrossReference)},
            TZeroRoute{"Browser", TypedAtZero(HandOverTwiceTest::Browser)})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).Name) + "_" + std::get<1>(info.param).Name;
    });

// ---- A fan opened without an operating point --------------------------------------------

// Every figure of a point the view shows: the values of its side panel, the markers of its
// charts, the point's own curve and the system curve through it, the levels of its sound
// table and the octave bars. None for a view without a point.
std::vector<std::string> PointFiguresShown(viewer::TFormViewer& view) {
  std::vector<std::string> shown;
  for (QLabel* label : view.findChild<QWidget*>("Panel2")->findChildren<QLabel*>()) {
    const QString name = label->objectName();
    if ((name.startsWith("LValue_") || name == "LFiller_1") && !label->text().trimmed().isEmpty())
      shown.push_back(name.toStdString() + " \"" + label->text().toStdString() + "\"");
  }
  viewer::TFanViewCharts& charts = view.Curves().Charts();
  for (viewer::TChartId id : viewer::kViewCharts) {
    const std::string chart = viewer::ChartName(id);
    if (!charts.Overlay(id).Markers.empty()) shown.push_back(chart + " marker");
    for (const viewer::TChartSeries& s : charts.Chart(id).Series)
      if ((s.Tag == viewer::kTagOPCurve || s.Tag == viewer::kTagSystemCurve) && !s.Points.empty())
        shown.push_back(chart + " series of tag " + std::to_string(s.Tag));
  }
  for (const viewer::TSoundRow& row : charts.SoundRows())
    for (std::size_t c = 1; c < row.size(); ++c)
      if (!row[c].empty() && c != static_cast<std::size_t>(viewer::kSoundLpCaptionColumn))
        shown.push_back("sound table " + row[0] + " column " + std::to_string(c) + " " + row[c]);
  for (const viewer::TOctaveChart& octaves : charts.OctaveCharts())
    if (!octaves.Bars.empty()) shown.push_back("octave bars");
  return shown;
}

// The ErP calculator as it opens from the view: whether it asks for a point, and its first
// formula line (the rating of the point).
struct TErPShown {
  bool Opened = false, Asks = false;
  std::string Formula;
};
TErPShown ErPCalculatorOf(viewer::TFormViewer& view) {
  TErPShown shown;
  const auto answering = ui::test::WhenEventsRun([&] {
    auto* form = qobject_cast<ui::TFormERPCalc*>(QApplication::activeModalWidget());
    if (form == nullptr || shown.Opened) return;
    shown.Opened = true;
    const auto* asks = form->findChild<QLabel*>("LabelNoPoint");
    shown.Asks = asks != nullptr && asks->isVisibleTo(form);
    shown.Formula = form->LabelEtaTarget2013->text().toStdString();
    form->close();
  });
  view.ShowErPCalculation();
  return shown;
}

// A data sheet with its operating-point block.
bool SheetHasAPoint(const std::string& text) {
  return std::regex_search(text, std::regex(R"((^|\s)(Operating point|Betriebspunkt):)"));
}

class NoPointJourneyTest : public ::testing::TestWithParam<TListCase>, public JourneyBase {
 protected:
  NoPointJourneyTest() : JourneyBase(1033) {}

  void ShowView(viewer::TFormViewer& view) {
    window->PageControl()->setCurrentIndex(window->Shell().Tabs().IndexOfView(&view));
    SettleEvents();
  }
  // The compact data sheet of the view as the project prints it: its text.
  std::string SheetOf(viewer::TFormViewer& view, const std::string& name) {
    view.DataSheet().TempPrintFile = File(name);
    EXPECT_TRUE(view.DataSheet().PrintInProject());
    return report::test::PdfText(File(name));
  }
  // The comparison tab with every open fan ticked and the operating curves shown: the
  // view's row, with its lines and octave bars (none: the view is not compared).
  struct TCompared {
    const TCompData* Row = nullptr;
    bool OperatingCurve = false, Bars = false;
  };
  TCompared Compared(viewer::TFormViewer& view) {
    window->PageControl()->setCurrentIndex(kComparePage);
    SettleEvents();
    TComparePage& page = *window->ComparePage();
    page.findChild<QCheckBox*>("CheckB_OPCurve")->setChecked(true);
    for (int i = 0; i < page.FanList()->count(); ++i)
      page.FanList()->item(i)->setCheckState(Qt::Checked);
    SettleEvents();
    TCompared c;
    const TComparison& comparison = page.Comparison();
    for (const TCompData& data : comparison.Data)
      if (data.Viewer == static_cast<IFanView*>(&view)) c.Row = &data;
    if (c.Row == nullptr) return c;
    for (const TCompareLine& line : comparison.Lines)
      c.OperatingCurve |= line.OperatingCurve && line.DataSet == c.Row->DataSet;
    for (const auto& side : comparison.Bars)
      for (const TOctaveBars& bars : side) c.Bars |= bars.DataSet == c.Row->DataSet;
    return c;
  }
};

// A fan opened without a point, by every way and of every kind, shows no figure of a
// point: not in its panel or charts, not on its data sheet (neither the point's block nor
// its sound table), not in the ErP calculator (which asks for a point) and not in the
// comparison; where its chart offers a point the view says to select one. A point typed in
// then shows every figure.
TEST_P(NoPointJourneyTest, NoFigureUntilAPointIsSet) {
  Start();
  ASSERT_TRUE(GetParam().Open(*this)) << "the way found no such fan";
  viewer::TFormViewer* view = ActiveView();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->SelFan(), nullptr);
  ASSERT_FALSE(view->Viewer().Arretiert());
  view->ShowState();
  EXPECT_EQ(PointFiguresShown(*view), std::vector<std::string>{});
  const bool curves = view->Viewer().Toolbar().Button("GB_LineField").Visible;
  EXPECT_EQ(view->Edit_RTInfo->isVisibleTo(view), curves || view->SelFan()->BeltDrive);
  EXPECT_EQ(view->Edit_RTInfo->text().toStdString(), "Please select an operating point");
  if (view->Viewer().SelVar() != nullptr) {
    const std::string sheet = SheetOf(*view, "no-point.pdf");
    EXPECT_FALSE(SheetHasAPoint(sheet)) << sheet;
    EXPECT_TRUE(view->DataSheet().Source().Octaves.empty()) << "the sound table of no point";
  }
  const TErPShown erp = ErPCalculatorOf(*view);
  EXPECT_TRUE(erp.Opened);
  EXPECT_TRUE(erp.Asks);
  EXPECT_EQ(erp.Formula, "");
  TCompared compared = Compared(*view);
  ASSERT_NE(compared.Row, nullptr) << "the fan is not compared";
  EXPECT_FALSE(compared.Row->HaveOP);
  EXPECT_EQ(compared.Row->Texts.size(), 3u) << "no figures of a point";
  EXPECT_FALSE(compared.OperatingCurve);
  EXPECT_FALSE(compared.Bars);
  EXPECT_TRUE(prompts.Messages().empty()) << prompts.Messages().front().Text;
  if (!curves) return;  // no chart to choose a point in

  ShowView(*view);
  const viewer::TChart& pres = view->Curves().Charts().Chart(viewer::TChartId::Pres);
  SetPointInTheDialog(*view, FloatToStr(RoundSignificant(2, 0, pres.Bottom.Maximum * 0.4)),
                      FloatToStr(RoundSignificant(2, 0, pres.Left.Maximum * 0.3)));
  view = ActiveView();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->Viewer().Arretiert());
  ASSERT_NE(view->Viewer().SelVar(), nullptr);
  const std::vector<std::string> figures = PointFiguresShown(*view);
  for (const char* figure : {"LValue_V", "LValue_dps", "ChartPres marker"})
    EXPECT_TRUE(std::any_of(figures.begin(), figures.end(), [&](const std::string& f) {
      return f.rfind(figure, 0) == 0;
    })) << figure;
  EXPECT_FALSE(view->Edit_RTInfo->isVisibleTo(view));
  // (an air curtain's sheet prints its steps, never a point)
  if (view->Viewer().SelVar()->TLSType.empty()) {
    EXPECT_TRUE(SheetHasAPoint(SheetOf(*view, "point.pdf")));
  }
  const TErPShown rated = ErPCalculatorOf(*view);
  EXPECT_FALSE(rated.Asks);
  EXPECT_NE(rated.Formula, "");
  compared = Compared(*view);
  ASSERT_NE(compared.Row, nullptr);
  EXPECT_TRUE(compared.Row->HaveOP);
  EXPECT_GT(compared.Row->Texts.size(), 3u);
  EXPECT_TRUE(compared.OperatingCurve);
  EXPECT_TRUE(prompts.Messages().empty()) << prompts.Messages().front().Text;
}

INSTANTIATE_TEST_SUITE_P(
    WaysAndKinds, NoPointJourneyTest,
    ::testing::Values(
        TListCase{"Direct", "AC", DirectRow("WAXD 250", "1000003")},
        TListCase{"Direct", "AC60Hz", DirectRow("WAXD 250", "1000005")},
        TListCase{"Direct", "EC", DirectRow("PLG 400", "1000012")},
        TListCase{"Direct", "IEC", DirectRow("PLGN 450", "1000142")},
        TListCase{"Direct", "IEC60Hz", DirectRow("PLGN 400", "1000019")},
        TListCase{"Direct", "BeltDrive", DirectRow("RBR 450", "1000163")},
        TListCase{"Direct", "FanGrid", DirectRow("XRC 250", "1000116")},
        TListCase{"Direct", "AirCurtain", DirectRow("TLS 1000", "1000130")},
        TListCase{"Wizard", "AirCurtain", CurtainRow},
        TListCase{"CrossReference", "AC", CrossReferenceRow("RB 250", "WAXD 250-4D")},
        TListCase{"CrossReference", "EC", CrossReferenceRow("RB 250", "PLG 400-EC")},
        TListCase{"Browser", "AC", BrowserFan("WAXD", "WAXD 250-4D")},
        TListCase{"Browser", "EC", BrowserFan("PLG", "PLG 400-EC")},
        TListCase{"Browser", "IEC", BrowserFan("PLGN", "PLGN 400")},
        TListCase{"Browser", "BeltDrive", BrowserFan("RBR", "RBR 450")},
        TListCase{"Browser", "FanGrid", BrowserFan("XRC", "XRC 250-EC")},
        TListCase{"Browser", "AirCurtain", BrowserFan("TLS", "TLS 1000-EC")},
        TListCase{"LinkedFan", "EC", LinkedFan(DirectRow("DRHE 200", "1000057"))},
        TListCase{"Project", "IEC", ProjectPosition(DirectRow("PLGN 450", "1000142"))},
        TListCase{"Project", "FanGrid", ProjectPosition(DirectRow("XRC 250", "1000116"))}),
    [](const auto& info) {
      return std::string(info.param.FrontEnd) + "_" + std::string(info.param.Kind);
    });

class NoPointProjectJourneyTest : public NoPointJourneyTest {};

// A fan added to the project without a point keeps none: the position holds no point and
// its panel shows none, the printed project's and the ZIP's data sheets print neither the
// point's block nor its sound table, the CSV leaves the point's columns empty, and the
// position opened again, from the project and from the saved file in a fresh program, shows
// no figure of a point.
TEST_P(NoPointProjectJourneyTest, PositionWithoutAPointShowsNoFigures) {
  Start();
  ASSERT_TRUE(GetParam().Open(*this));
  ASSERT_NE(ActiveView(), nullptr);
  ASSERT_NE(ActiveView()->Viewer().SelVar(), nullptr);
  AddShownFan("N1");
  TProject& project = *window->Shell().Startup().Project;
  ASSERT_EQ(project.Items.Count(), 1);
  const TProjectItem& item = *project.Items.GetItem(0);
  EXPECT_FALSE(item.fArretiert);
  EXPECT_EQ(item.OPDaten->Vol, 0);
  const auto expectPanelWithoutAPoint = [this] {
    window->PageControl()->setCurrentIndex(kProjectPage);
    SettleEvents();
    ui::TFormProjectItem& panel = *window->ProjectEditor()->Editor().Panels().at(0);
    EXPECT_FALSE(panel.LOPvol->isVisibleTo(&panel));
    EXPECT_FALSE(panel.LOPdp->isVisibleTo(&panel));
  };
  expectPanelWithoutAPoint();

  TExportOptions options;
  options.DataSheet = true;
  const std::string printed = PrintedProject(options);
  EXPECT_FALSE(SheetHasAPoint(printed)) << printed;
  EXPECT_EQ(printed.find("\u03a3"), std::string::npos) << "a sound table\n" << printed;

  // the point's columns, the last 13 of the header, are empty
  const TCsvLines csv = ExportedCsv("no-point.csv", "N1");
  ASSERT_FALSE(csv.Position.empty());
  ASSERT_GE(csv.Header.size(), 13u);
  for (std::size_t c = csv.Header.size() - 13; c < csv.Position.size(); ++c)
    EXPECT_EQ(csv.Position[c], "") << csv.Header[c];

  const std::string zipped = ZippedSheets("no-point.zip", options);
  ASSERT_FALSE(zipped.empty());
  EXPECT_FALSE(SheetHasAPoint(zipped)) << zipped;
  EXPECT_EQ(zipped.find("\u03a3"), std::string::npos) << "a sound table\n" << zipped;

  // the position's "Open fan": its view without a point, asking for one
  const auto expectOpenedWithoutAPoint = [this](const TProjectItem& position) {
    window->Shell().Core().WMOpenProjectFan(position.ID());
    SettleEvents();
    viewer::TFormViewer* view = ActiveView();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->Viewer().Arretiert());
    EXPECT_EQ(PointFiguresShown(*view), std::vector<std::string>{});
    EXPECT_TRUE(view->Edit_RTInfo->isVisibleTo(view));
  };
  expectOpenedWithoutAPoint(item);

  TProject& again = SaveAndReopen("no-point.zppf");
  ASSERT_EQ(again.Items.Count(), 1);
  EXPECT_FALSE(again.Items.GetItem(0)->fArretiert);
  expectPanelWithoutAPoint();
  expectOpenedWithoutAPoint(*again.Items.GetItem(0));
  EXPECT_TRUE(prompts.Messages().empty()) << prompts.Messages().front().Text;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NoPointProjectJourneyTest,
    ::testing::Values(TListCase{"Direct", "IEC", DirectRow("PLGN 450", "1000142")},
                      TListCase{"Direct", "EC", DirectRow("PLG 400", "1000012")}),
    [](const auto& info) { return std::string(info.param.Kind); });

}  // namespace
}  // namespace zephra::test
