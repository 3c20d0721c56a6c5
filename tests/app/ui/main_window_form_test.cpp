#include "app/ui/main_window_form.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QWindow>
#include <QtTest/QTest>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "app/core/commands.h"
#include "app/core/shortcut_list.h"
#include "app/core/startup.h"
#include "app/ui/about_form.h"
#include "app/ui/msg_dlg_update_form.h"
#include "app/ui/project_page.h"
#include "app/ui/rib_setting_form.h"
#include "app/ui/shortcut_list_form.h"
#include "app/ui/shortcut_report.h"
#include "app/ui/splash_form.h"
#include "base/db/connection_owner.h"
#include "base/db/database_password.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/io/app_info.h"
#include "base/io/zip_archive.h"
#include "base/ui/report/report_output.h"
#include "base/ui/screen_area.h"
#include "engine/engine_version.h"
#include "project/model/project.h"
#include "project/model/project_dialogs.h"
#include "project/ui/project_editor_form.h"
#include "search/ui/cross_reference_form.h"
#include "search/ui/direct_search_form.h"
#include "tests/support/http_fixture.h"
#include "tests/support/postgres_fixture.h"
#include "tests/support/qt_fixture.h"
#include "tests/support/report_fixture.h"
#include "tests/support/sample_catalogue.h"
#include "tests/support/sample_catalogue_fixture.h"
#include "tests/support/shell_fixture.h"

namespace zephra::test {
namespace {

namespace fs = std::filesystem;

// The main window on a copy of the sample catalogue, the update server down.
class MainWindowTest : public ::testing::Test, public ShellFixture {
 protected:
  MainWindowTest() {
    app.Write("Zephra10.cfg", "[UpdateInfo]\nSource=http://127.0.0.1:" +
                                  std::to_string(ClosedPort()) + "/Update/Zephra10.INF\n");
    app.Write("version.info", "[update]\nDate=2026-01-01\n");
    SetCatalogueDate(DaysAgo(3));
    window = std::make_unique<TFormMain>(env);
    // "Continue" on the product selection, every other dialog cancelled
    window->ExecDialog = [this](QDialog& dialog) {
      dialogs.push_back(dialog.objectName().toStdString());
      if (answer) return answer(dialog);
      return dialog.objectName() == "FormProductSelection" ? static_cast<int>(QDialog::Accepted)
                                                           : 2;
    };
  }
  void Start() {
    window->FormCreate();
    window->show();
    SettleEvents();
  }

  std::unique_ptr<TFormMain> window;
  std::function<int(QDialog&)> answer;
  std::vector<std::string> dialogs;
};

TEST_F(MainWindowTest, StartShowsVersionsOfflineAndRunsTheDeferredStart) {
  Start();
  EXPECT_EQ(window->VersionLabel()->text().toStdString(),
            TQmAppInfo().GetAppVersion() + " / " + Globals().DataVersion);
  EXPECT_EQ(window->OnlineBadge()->text(), "Offline");
  // The status bar says why.
  EXPECT_EQ(window->statusBar()->currentMessage().toStdString(),
            TranslateText("Keine Update-Pr\u00fcfung: der Update-Server ist nicht erreichbar."));
  EXPECT_TRUE(window->PageControlPanel()->isVisible());  // the deferred start ran
  // The product selection, then the DaraVave wizard (its setting is on by default).
  EXPECT_EQ(dialogs, (std::vector<std::string>{"FormProductSelection", "FormDaraVave"}));
  EXPECT_EQ(window->PageControl()->count(), 3);
  EXPECT_EQ(window->PageControl()->tabText(1), "PROJECT");
  EXPECT_TRUE(window->isVisible());
  // A click on the badge tests again.
  window->RetestOnline();
  EXPECT_EQ(window->OnlineBadge()->text(), "Offline");
}

// The wizard opens over the main window: it is no wider than the main window at the
// least size its layout lets the user shrink it to, and no higher than a 1280 x 800
// screen leaves below the title bar (what is in it is checked by the screenshot tool's
// layout check of its pages at that size).
TEST_F(MainWindowTest, WizardFitsTheSmallestMainWindow) {
  QSize wizard;
  answer = [&](QDialog& dialog) {
    if (dialog.objectName() == "FormDaraVave") {
      dialog.show();
      SettleEvents();
      wizard = dialog.size().expandedTo(dialog.minimumSizeHint());
      dialog.hide();
      return 2;
    }
    return dialog.objectName() == "FormProductSelection" ? static_cast<int>(QDialog::Accepted) : 2;
  };
  Start();
  ASSERT_TRUE(wizard.isValid()) << "the start did not open the wizard";
  window->resize(1, 1);
  SettleEvents();
  const QSize smallest = window->size();
  EXPECT_LE(wizard.width(), smallest.width())
      << "the main window's least size " << smallest.width() << " x " << smallest.height();
  EXPECT_LE(wizard.height(), TFormMain::kDefaultHeight);
}

// The wizard (kept between its openings) opens on the main window's screen, centred over
// it: the main window maximised on the second of two screens, the wizard once moved onto
// the first by the user and closed there, Ctrl+F opens it on the second again. Runs on two
// screens (the offscreen platform with tests/base/ui/two_screens.json).
TEST_F(MainWindowTest, WizardOpensOnTheMainWindowsScreen) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (screens.size() < 2) GTEST_SKIP() << "needs two screens";
  const std::unique_ptr<QObject> keeper(ui::KeepWindowsInsideTheirScreens());
  std::function<void(QDialog&)> onWizard;
  answer = [&](QDialog& dialog) {
    if (dialog.objectName() == "FormDaraVave" && onWizard) {
      dialog.show();
      SettleEvents();  // placed as it shows
      onWizard(dialog);
      dialog.hide();
      return 2;
    }
    return dialog.objectName() == "FormProductSelection" ? static_cast<int>(QDialog::Accepted) : 2;
  };
  Start();
  window->windowHandle()->setPosition(screens[1]->availableGeometry().topLeft() + QPoint(20, 40));
  window->showMaximized();
  SettleEvents();  // maximised there before the wizard opens
  ASSERT_EQ(window->screen(), screens[1]);
  const QPoint onTheFirst = screens[0]->availableGeometry().topLeft() + QPoint(30, 20);
  onWizard = [&](QDialog& wizard) {
    wizard.windowHandle()->setPosition(onTheFirst);  // as the user drags it
    SettleEvents();                                  // the move done before the user closes it
    ASSERT_EQ(wizard.screen(), screens[0]);
  };
  ASSERT_TRUE(window->Shell().Commands().Run("SearchFan1"));
  QRect opened;
  onWizard = [&](QDialog& wizard) { opened = wizard.frameGeometry(); };
  ASSERT_TRUE(window->Shell().Commands().Run("SearchFan1"));
  ASSERT_TRUE(opened.isValid()) << "Ctrl+F opened no wizard";
  EXPECT_TRUE(screens[1]->availableGeometry().contains(opened))
      << opened.x() << "," << opened.y() << " " << opened.width() << " x " << opened.height();
  EXPECT_LE(std::abs(opened.center().x() - window->frameGeometry().center().x()), 2);
}

// A switch of the language while the program runs reaches every open window: the
// catalogue tree, the tabs and the wizard's pages (made at the start) show the new
// language, and switching back shows the first texts again.
TEST_F(MainWindowTest, LanguageSwitchReachesTheTreeTheTabsAndTheWizard) {
  Start();
  auto* wizard = window->findChild<QDialog*>("FormDaraVave");
  ASSERT_NE(wizard, nullptr);
  auto* tree = window->findChild<QTreeWidget*>("TreeViewTypeList");
  ASSERT_NE(tree, nullptr);
  ASSERT_GT(tree->topLevelItemCount(), 0);
  const auto texts = [&] {
    std::vector<std::string> shown;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
      shown.push_back(tree->topLevelItem(i)->text(0).toStdString());
    for (int i = 0; i < window->PageControl()->count(); ++i)
      shown.push_back(window->PageControl()->tabText(i).toStdString());
    for (QLabel* label : wizard->findChildren<QLabel*>())
      if (label->property("caption").toString() == "Step: Selection")
        shown.push_back(label->text().toStdString());
    return shown;
  };
  window->Shell().Core().SetActiveLanguage(1031);
  const std::vector<std::string> german = texts();
  window->Shell().Core().SetActiveLanguage(1033);
  const std::vector<std::string> english = texts();
  ASSERT_EQ(german.size(), english.size());
  EXPECT_NE(english[0], german[0]) << "the first category";
  EXPECT_EQ(english[tree->topLevelItemCount() + 1], "PROJECT");
  EXPECT_EQ(german[tree->topLevelItemCount() + 1], "PROJEKT");
  EXPECT_EQ(english.back(), "Step: Selection");
  EXPECT_NE(german.back(), english.back());
  window->Shell().Core().SetActiveLanguage(1031);
  EXPECT_EQ(texts(), german);
}

// A first start (no settings file) on a German system: the windows made with the main
// window, before the catalogue's texts were loaded, show German as well as the ones
// made later.
TEST_F(MainWindowTest, GermanSystemStartShowsEveryStartWindowInGerman) {
  const std::vector<const char*> names = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
  for (const char* name : names) {
    const char* value = std::getenv(name);
    saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    unsetenv(name);
  }
  setenv("LANG", "de_DE.UTF-8", 1);
  Start();
  for (const auto& [name, value] : saved) {
    if (value)
      setenv(name.c_str(), value->c_str(), 1);
    else
      unsetenv(name.c_str());
  }
  ASSERT_EQ(Globals().ProgramLanguage, 1031);
  auto* compare = window->PageControl()->widget(0);
  ASSERT_NE(compare, nullptr);
  std::vector<std::string> shown;
  for (QLabel* label : compare->findChildren<QLabel*>())
    if (!label->text().isEmpty()) shown.push_back(label->text().toStdString());
  for (QAbstractButton* button : compare->findChildren<QAbstractButton*>())
    if (!button->text().isEmpty()) shown.push_back(button->text().toStdString());
  auto* data = compare->findChild<QTreeWidget*>("LV_Compare_OP");
  ASSERT_NE(data, nullptr);
  for (int c = 0; c < data->columnCount(); ++c)
    shown.push_back(data->headerItem()->text(c).toStdString());
  for (const char* text : {"Ventilatoren:", "Neu laden", "Technische Daten:", "Art.-Nr."})
    EXPECT_NE(std::find(shown.begin(), shown.end(), text), shown.end()) << text;
  for (const char* text : {"Fans:", "Reload", "Technical Data:", "Part.-No."})
    EXPECT_EQ(std::find(shown.begin(), shown.end(), text), shown.end()) << text;
  EXPECT_EQ(window->PageControl()->tabText(1), "PROJEKT");
}

TEST_F(MainWindowTest, WithoutWriteAccessItWarnsClosesAndSavesNothing) {
  writeAccess = false;
  Start();
  SettleEvents();
  EXPECT_FALSE(window->isVisible());
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.Messages()[0].MessageKind, TMessageKind::mkWarning);
  EXPECT_FALSE(fs::exists(app.Path() / "Zephra10.ini"));
}

// The nameplate export (F3) that cannot start says why and opens nothing: without a
// database server set up, and on a server that refuses the login (with its reason).
TEST_F(MainWindowTest, NameplateExportThatCannotStartSaysWhy) {
  Start();
  const auto exportMessages = [this] {
    dialogs.clear();
    prompts.Clear();
    EXPECT_TRUE(window->Shell().Commands().Run("MI_TSExportCSV"));
    EXPECT_TRUE(dialogs.empty());
    return prompts.Messages();
  };
  auto messages = exportMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(
      messages[0].Text,
      TranslateText("F\u00fcr den Typenschild-Export ist kein Datenbankserver eingerichtet."));

  std::string error;
  const PostgresServer* server = PostgresServer::Get(error);
  ASSERT_NE(server, nullptr) << error;
  app.Write(kSettingsFileName, "[Nameplate]\nConnection=" + server->ServerString() +
                                   "\nUser=nobody\nPassword=wrong\n");
  messages = exportMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].MessageKind, TMessageKind::mkError);
  EXPECT_EQ(messages[0].Text.rfind(TranslateText("Der Typenschild-Server l\u00e4sst sich nicht "
                                                 "\u00f6ffnen:"),
                                   0),
            0u);
  EXPECT_NE(messages[0].Text.find("password authentication failed for user \"nobody\""),
            std::string::npos)
      << messages[0].Text;
}

TEST_F(MainWindowTest, ToolbarDialogHidesPanelsWithoutGaps) {
  Start();
  answer = [](QDialog& dialog) {
    auto& ribbon = static_cast<TFormRibSetting&>(dialog);
    ribbon.Check("DodUrir")->setChecked(false);
    ribbon.Check("Project")->setChecked(false);
    return 1;
  };
  dialogs.clear();
  window->Shell().Commands().Run("MI_ShowToolbar");
  EXPECT_EQ(dialogs, std::vector<std::string>{"FormRibSetting"});
  std::vector<int> xs;
  for (const TToolbarPanel& panel : kToolbarPanels) {
    QToolButton* button = window->ToolbarPanel(panel.Name);
    xs.push_back(button->isVisible() ? button->x() : -1);
  }
  EXPECT_EQ(xs, (std::vector<int>{237, 352, 467, -1, -1, 582, 697, 812, 927}));
  EXPECT_FALSE(window->Shell().State().ToolBar.Project);
  // Cancel leaves the panels.
  answer = [](QDialog& dialog) {
    static_cast<TFormRibSetting&>(dialog).Check("Project")->setChecked(true);
    return 2;
  };
  window->Shell().Commands().Run("MI_ShowToolbar");
  EXPECT_FALSE(window->Shell().State().ToolBar.Project);
}

// Every toolbar panel shows a picture of its own: none is missing, and "Fan Knowledge"
// is not the style's help icon (a red-and-white ring that reads as a crossed-out
// picture).
TEST_F(MainWindowTest, ToolbarPanelsShowTheirPictures) {
  Start();
  const QImage help = window->style()
                          ->standardIcon(QStyle::SP_DialogHelpButton)
                          .pixmap(28, 28)
                          .toImage()
                          .convertToFormat(QImage::Format_ARGB32);
  std::vector<std::string> names{"AdvSmoothPanel3"};
  for (const TToolbarPanel& panel : kToolbarPanels) names.push_back(panel.Name);
  for (const std::string& name : names) {
    QToolButton* button = window->ToolbarPanel(name);
    ASSERT_NE(button, nullptr) << name;
    ASSERT_FALSE(button->icon().isNull()) << name;
    const QImage shown =
        button->icon().pixmap(28, 28).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_NE(shown, help) << name << " shows the style's help icon";
  }
}

TEST_F(MainWindowTest, MenusHoldTheCommandsThatHaveTargets) {
  Start();
  QAction* close = window->findChild<QAction*>("MI_Close");
  ASSERT_NE(close, nullptr);
  QAction* categories = window->findChild<QAction*>("MI_SetCategories");
  ASSERT_NE(categories, nullptr);
  EXPECT_EQ(categories->shortcut(), QKeySequence("F7"));
  QAction* nextUnit = window->findChild<QAction*>("NextUnit");
  ASSERT_NE(nextUnit, nullptr);
  EXPECT_EQ(nextUnit->shortcut(), QKeySequence("Ctrl+U"));
  nextUnit->trigger();
  EXPECT_EQ(Globals().SelUnit, 1);
  dialogs.clear();
  std::string kernel;
  answer = [&kernel](QDialog& dialog) {
    if (auto* about = qobject_cast<TFormAbout*>(&dialog))
      kernel = about->LabelDLLVersion->text().toStdString();
    return 2;
  };
  window->findChild<QAction*>("ShowShortCuts")->trigger();
  window->findChild<QAction*>("MI_About")->trigger();
  EXPECT_EQ(dialogs, (std::vector<std::string>{"FormInfoShortCuts", "FormAbout"}));
  EXPECT_EQ(kernel, EngineVersion()) << "the about box names the engine's version";
}

// Every command the window lays out has its handler, its menu entry in its menu (the
// hidden ones a window action) and its key; a toolbar panel runs its command.
TEST_F(MainWindowTest, EveryCommandOfTheTableIsReachable) {
  Start();
  const TCommandTable laidOut;
  for (const TCommand& row : laidOut.Commands()) {
    SCOPED_TRACE(row.Name);
    const TCommand* command = window->Shell().Commands().Find(row.Name);
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->Handler) << "no handler";
    if (row.Menu.empty()) {
      ASSERT_FALSE(row.Panel.empty());
      EXPECT_NE(window->ToolbarPanel(row.Panel), nullptr);
      continue;
    }
    // Hidden commands are window actions, the others entries of their menu.
    QList<QAction*> actions = window->actions();
    if (!row.Hidden()) {
      QMenu* menu = nullptr;
      for (QAction* entry : window->menuBar()->actions())
        if (entry->menu() && entry->menu()->objectName().toStdString() == "MM_" + row.Menu)
          menu = entry->menu();
      ASSERT_NE(menu, nullptr) << row.Menu;
      actions = menu->actions();
      for (QMenu* sub : menu->findChildren<QMenu*>()) actions += sub->actions();
    }
    QAction* action = nullptr;
    for (QAction* a : actions)
      if (a->objectName().toStdString() == row.Name) action = a;
    ASSERT_NE(action, nullptr) << "no entry in " << (row.Hidden() ? "the window" : row.Menu);
    EXPECT_EQ(action->shortcut(),
              QKeySequence(QString::fromStdString(row.Shortcut.PortableText())));
  }
}

// The shortcut list documents only keys that reach a command (mouse rows aside), each
// command with the text of its menu entry and its key written as the menus write it
// (Qt's native text: "Strg" in German with Qt's own translation installed, "Ctrl" in
// English).
TEST_F(MainWindowTest, ShortcutListKeysReachCommandsWrittenAsInTheMenus) {
  Start();
  // each language switched to, so that the menus are built in it
  window->Shell().Core().SetActiveLanguage(
      window->Shell().Core().GetActiveLanguage() == 1031 ? 1033 : 1031);
  for (const int language : {1031, 1033}) {
    window->Shell().Core().SetActiveLanguage(language);
    int keys = 0;
    for (const TSCListItem& row : ShortCutRows()) {
      SCOPED_TRACE(std::to_string(language) + " " + row.Description + ": " + row.Key);
      if (row.Shortcut.Empty()) {
        EXPECT_TRUE(row.Key.find(TranslateText("Mausbewegung")) != std::string::npos ||
                    row.Key == TranslateText("Right click on Curve"));
        continue;
      }
      const TCommand* command = window->Shell().Commands().ByShortcut(row.Shortcut);
      ASSERT_NE(command, nullptr) << "no command for " << row.Shortcut.PortableText();
      const QKeySequence sequence(QString::fromStdString(row.Shortcut.PortableText()));
      EXPECT_EQ(row.Key, sequence.toString(QKeySequence::NativeText).toStdString());
      // the row says what the command's menu entry (or window action) says
      QList<QAction*> shown = window->actions();
      for (QAction* entry : window->menuBar()->actions())
        if (entry->menu() != nullptr) {
          shown += entry->menu()->actions();
          for (QMenu* sub : entry->menu()->findChildren<QMenu*>()) shown += sub->actions();
        }
      const QAction* action = nullptr;
      for (const QAction* a : shown)
        if (a->objectName().toStdString() == command->Name) action = a;
      ASSERT_NE(action, nullptr) << command->Name;
      // (the entry's text without the "&" that marks its letter)
      QString text = action->text();
      text.replace("&&", QChar(1)).remove('&').replace(QChar(1), "&");
      EXPECT_EQ(row.Description, text.toStdString());
      ++keys;
    }
    EXPECT_GT(keys, 0);
  }
  EXPECT_EQ(QKeySequence("Ctrl+Shift+F").toString(QKeySequence::NativeText), "Ctrl+Shift+F");
}

TEST_F(MainWindowTest, ShellDialogCommands) {
  Start();
  dialogs.clear();
  for (const char* name : {"MI_Settings", "MI_SetCategories", "ShowHistory1", "MIInstallPackage1"})
    EXPECT_TRUE(window->Shell().Commands().Run(name)) << name;
  EXPECT_EQ(dialogs, (std::vector<std::string>{"FormSettings", "FormProductSelection",
                                               "FormHistorie", "FormSelPackages"}));
  // "Ok" in the settings takes the values back: a new unit system.
  answer = [](QDialog& dialog) {
    dialog.findChild<QRadioButton*>("RBUnit_CFM")->setChecked(true);
    dialog.findChild<QPushButton*>("GB_Continue")->click();
    return 1;
  };
  window->Shell().Commands().Run("MI_Settings");
  EXPECT_EQ(Globals().SelUnit, 1);
  // "Don't show me this again." goes into HideCat.
  answer = [](QDialog& dialog) {
    dialog.findChild<QCheckBox*>("CheckBox1")->setChecked(true);
    return 1;
  };
  window->Shell().Commands().Run("MI_SetCategories");
  EXPECT_TRUE(window->Shell().State().HideCat);
}

// "Accessory" on the project tab: the editor's own direct search, in accessory mode and
// shown through the main window, hands its chosen article to the special-accessory
// dialog; the project gains a position. The search is made once; "Close" adds nothing.
TEST_F(MainWindowTest, ProjectEditorAddsTheAccessoryOfItsDirectSearch) {
  Start();
  TProjectPage* page = window->ProjectEditor();
  ASSERT_NE(page, nullptr);
  ui::TFormProjectEditor& editor = page->Editor();
  std::vector<std::string> offered;
  editor.Model().SpecialAccessorieDialog = [&](TSpecialAccessorieModel& d) {
    offered.push_back(d.ArtNo);
    d.Quantity = "1";
    return true;
  };
  std::vector<const QDialog*> searches;
  std::string chosen;
  bool close = false;
  answer = [&](QDialog& dialog) {
    auto* direct = dynamic_cast<ui::TFormZadadoRadi*>(&dialog);
    if (direct == nullptr) return 0;
    searches.push_back(direct);
    EXPECT_EQ(direct->Mode(), TDirectMode::dimAcc);
    if (close) {
      direct->SB_DirectClose->click();
      return direct->result();
    }
    direct->EditArtNr->setText("*");
    direct->Core().EditArtNrChange("*");
    direct->Timer1Timer();
    EXPECT_GT(direct->AdvListView1->model()->rowCount(), 0);
    if (direct->AdvListView1->model()->rowCount() == 0) return 0;
    direct->AdvListView1->setCurrentIndex(direct->AdvListView1->model()->index(0, 0));
    chosen = direct->Core().Rows()[0].Hit->ArtNr;
    direct->GB_SelectFan->click();
    return direct->result();
  };
  TProject& project = *window->Shell().Startup().Project;
  const int positions = project.Items.Count();
  ASSERT_TRUE(editor.GB_AddAccessorie->isEnabled());
  editor.GB_AddAccessorie->click();
  ASSERT_EQ(searches.size(), 1u);
  ASSERT_FALSE(chosen.empty());
  EXPECT_EQ(offered, std::vector<std::string>{chosen});
  EXPECT_EQ(project.Items.Count(), positions + 1);

  close = true;
  editor.GB_AddAccessorie->click();
  ASSERT_EQ(searches.size(), 2u);
  EXPECT_EQ(searches[1], searches[0]) << "the editor keeps its direct search";
  EXPECT_EQ(offered.size(), 1u);
  EXPECT_EQ(project.Items.Count(), positions + 1);
}

TEST_F(MainWindowTest, LanguageSwitchTranslatesTheCrossReference) {
  Start();
  ASSERT_TRUE(window->Shell().Commands().Run("MI_CrossReference"));
  auto* cross = window->findChild<ui::TFormCrossReference*>();
  ASSERT_NE(cross, nullptr);
  const QString before = cross->SB_DirectClose->text();
  const int other = Globals().ProgramLanguage == 1033 ? 1031 : 1033;
  window->Shell().Core().SetActiveLanguage(other);
  EXPECT_EQ(Globals().ProgramLanguage, other);
  EXPECT_NE(cross->SB_DirectClose->text(), before);
  EXPECT_EQ(cross->SB_DirectClose->text().toStdString(), TranslateText("Close"));
}

TEST_F(MainWindowTest, NotificationTextByKeyOrTheKeyItself) {
  Start();
  std::vector<std::string> texts;
  answer = [&](QDialog& dialog) {
    auto& box = static_cast<TFormNotiInfo&>(dialog);
    texts.push_back(box.Editor().Document().toPlainText().toStdString());
    EXPECT_EQ(box.ASB_PDF->isVisibleTo(&box), !box.PDF_File.empty());
    return 1;
  };
  Globals().ProgramLanguage = 1033;
  TMainWindowCore& core = window->Shell().Core();
  core.ShowNotification({"NOTI_EMV", "", TNotiType::ntUnknown, false});
  core.ShowNotification({"NOTI_MISSING", "a.pdf", TNotiType::ntUnknown, false});
  core.ShowNotification({"NOTI_EMV", "", TNotiType::ntUnknown, true});
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[0].find("EMC"), std::string::npos) << texts[0];
  EXPECT_EQ(texts[1], "NOTI_MISSING");
}

TEST_F(MainWindowTest, TermsOfUseInTheGivenLanguage) {
  Start();
  TQmADOCom* noti = window->Shell().Startup().Data().TextDatabase("TxtNoti");
  ASSERT_NE(noti, nullptr);
  TFormNutzungHinweise terms(noti->ADOConnection());
  terms.LoadText(1031);
  EXPECT_NE(terms.Editor().Document().toPlainText().toStdString().find("unverbindlich"),
            std::string::npos);
  EXPECT_TRUE(terms.Editor().ReadOnly());
}

// The update source of the main window's tests is a closed port: connections to it are
// refused, and while the test program runs no other program's server (a test running
// beside it) is given the port and answers the start's update check in its stead.
TEST(ClosedPortTest, RefusedAndKeptFromOtherServers) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(ClosedPort()));
  const auto* at = reinterpret_cast<const sockaddr*>(&address);
  const int client = ::socket(AF_INET, SOCK_STREAM, 0);
  EXPECT_NE(::connect(client, at, sizeof(address)), 0);
  EXPECT_EQ(errno, ECONNREFUSED);
  ::close(client);
  const int server = ::socket(AF_INET, SOCK_STREAM, 0);
  EXPECT_NE(::bind(server, at, sizeof(address)), 0) << "another server could take the port";
  ::close(server);
}

TEST(NotiInfoFormTest, PdfFetchedUnderItsLastNameAndOpened) {
  ResetGlobals();
  LoopbackServer server;
  server.SetFile("PDF_Noti/x.pdf", "%PDF-1.4");
  Globals().DocServerURL = server.Url("/file/");
  TempFolder app;
  ScriptedPrompts prompts;
  prompts.AnswerOpenDocument(true);
  TFormNotiInfo box(app.Dir(), prompts);
  box.PDF_File = "../x.pdf";
  box.FillRVE();
  EXPECT_TRUE(box.OpenPdf());
  ASSERT_EQ(prompts.Records().size(), 1u);
  EXPECT_EQ(prompts.Records()[0].Text, (app.Path() / "Data/PDF_Noti/x.pdf").string());
  box.PDF_File = "..";
  EXPECT_FALSE(box.OpenPdf());
  EXPECT_EQ(server.Requests(), 1);
  ResetGlobals();
}

TEST(ShortCutListTest, GermanKeysAndHeight) {
  ResetGlobals();
  Globals().ProgramLanguage = 1031;
  TFormInfoShortCuts dialog;
  dialog.SetLabels();
  ASSERT_EQ(dialog.SCList().size(), 22u);
  EXPECT_EQ(dialog.findChild<QLabel*>("SC2")->text(), "Strg+F");
  EXPECT_EQ(dialog.findChild<QLabel*>("SC4")->text(), "Strg+Umschalt+F");
  EXPECT_EQ(dialog.findChild<QLabel*>("SC7")->text(), "Strg+Alt+U");
  EXPECT_EQ(dialog.findChild<QLabel*>("LabelSC2")->text(), "DaraVave");
  // as high as its 22 rows where the screen has room for them
  EXPECT_EQ(dialog.height(), 697);

  // The printout: all 22 rows of the list, with their keys, in a PDF.
  TShortCutReport printout(dialog.SCList());
  printout.Prepare();
  TempFolder folder;
  const std::string pdf = folder.Dir() + "shortcuts.pdf";
  ASSERT_TRUE(report::ExportPdf(printout.Report().Prepared(), pdf));
  const std::string text = report::test::PdfText(pdf);
  for (const TSCListItem& row : dialog.SCList()) {
    EXPECT_NE(text.find(row.Description), std::string::npos) << row.Description;
    EXPECT_NE(text.find(row.Key), std::string::npos) << row.Key;
  }
  ResetGlobals();
}

// On a 1280 x 720 screen with the desktop's panel the list opens lower than its rows,
// frame included: the rows scroll, each one can be brought into view with its key whole
// beside the scroll bar, and the print button stays in the window below them. German
// keys are the longer ones.
class ShortCutListSmallScreenTest : public ::testing::TestWithParam<int> {};

TEST_P(ShortCutListSmallScreenTest, RowsScrollAboveThePrintButton) {
  ResetGlobals();
  const SampleTranslations translations;
  Globals().AppLanguage->SetLangID(static_cast<std::uint16_t>(GetParam()));
  Globals().ProgramLanguage = GetParam();
  TFormInfoShortCuts dialog;
  dialog.SetLabels();
  dialog.show();
  const QRect area(0, 0, 1280, 690);
  ui::KeepInsideArea(dialog, area);
  SettleEvents();
  EXPECT_TRUE(area.contains(dialog.geometry().marginsAdded(ui::WindowFrame(dialog))))
      << dialog.width() << " x " << dialog.height();
  EXPECT_TRUE(dialog.rect().contains(
      QRect(dialog.GB_Print->mapTo(&dialog, QPoint(0, 0)), dialog.GB_Print->size())));
  auto* rows = dialog.findChild<QScrollArea*>("ScrollBoxShortCuts");
  ASSERT_NE(rows, nullptr);
  EXPECT_TRUE(rows->verticalScrollBar()->isVisible());
  EXPECT_LE(rows->widget()->width(), rows->viewport()->width());
  for (std::size_t i = 1; i <= dialog.SCList().size(); ++i) {
    auto* key = dialog.findChild<QLabel*>(QString("SC%1").arg(i));
    ASSERT_NE(key, nullptr) << i;
    rows->ensureWidgetVisible(key, 0, 0);
    const QRect shown(key->mapTo(rows->viewport(), QPoint(0, 0)), key->size());
    EXPECT_TRUE(rows->viewport()->rect().contains(shown)) << i;
    EXPECT_LE(key->sizeHint().width(), key->width()) << key->text().toStdString();
  }
  ResetGlobals();
}

INSTANTIATE_TEST_SUITE_P(Languages, ShortCutListSmallScreenTest, ::testing::Values(1033, 1031),
                         [](const auto& info) {
                           return std::string(info.param == 1031 ? "German" : "English");
                         });

TEST(UpdateQuestionTest, ExpiredCatalogueHidesLater) {
  TQuestion question;
  question.Text = "Program abgelaufen. Update zwingend notwendig.";
  question.Buttons = {{"Update now", kUpdateNow}};
  EXPECT_TRUE(TMainPrompts::IsUpdateQuestion(question));
  TMsgDlgUpdate dialog;
  dialog.SetQuestion(question);
  EXPECT_FALSE(dialog.GB_Silent->isVisibleTo(&dialog));
  EXPECT_EQ(dialog.Label1->font().pointSize(), 12);
  EXPECT_FALSE(TMainPrompts::IsUpdateQuestion(TQuestion::YesNo("", "?")));
}

TEST(SplashFormTest, StartPictureFromTheArchiveAndNoFolderLeft) {
  const std::string temp = PrivateTempFolder();
  auto splashFolders = [&] {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(temp))
      count += entry.path().filename().string().rfind("splash-", 0) == 0 ? 1 : 0;
    return count;
  };
  const int before = splashFolders();
  auto* splash = new TFormSplash(SampleCatalogueFolder(), "Zephra10");
  QPointer<TFormSplash> guard(splash);
  EXPECT_TRUE(splash->HasPicture());
  EXPECT_EQ(splashFolders(), before);
  splash->show();
  splash->SetInitializationDone(true);
  EXPECT_TRUE(splash->isVisible());  // not before its timer ticked
  // The one-shot timer closes it, however early it fires.
  // (QtTest's own waiting checks report to QtTest, not to this test)
  EXPECT_TRUE(WaitUntil([&] { return guard.isNull(); }));
}

// The start picture is what its name says: a JPEG picture of the splash window's size.
TEST(SplashFormTest, StartPictureIsAJpegPicture) {
  TempFolder folder;
  ASSERT_GT(UnzipAll(SampleCatalogueFolder() + "res.dat", folder.Dir(), kDefaultArchivePassword),
            0);
  QImageReader reader(QString::fromStdString(folder.Dir() + SplashPictureName("Zephra10")));
  EXPECT_EQ(reader.format().toStdString(), "jpeg");
  const QImage picture = reader.read();
  EXPECT_EQ(picture.size(), QSize(496, 350)) << reader.errorString().toStdString();
}

}  // namespace
}  // namespace zephra::test
