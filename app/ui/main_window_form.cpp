/*
 * Builds the main window around the shell, which holds the program's rules, and joins the two
 * through callbacks. Commands are registered in a table, from which menus, shortcuts and toolbar
 * panels are made and run. The shell's tab list is the master of the page control: user actions go
 * to the list, and the list reports back through the mirror methods, with syncing_ keeping the
 * echo out. The constructor sets the hooks, FormCreate then starts the shell, which has the
 * surface built, and the first show starts its work on the screen.
 */
#include "app/ui/main_window_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPolygonF>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <exception>

#include "app/core/dv_info.h"
#include "app/core/settings_views.h"
#include "app/core/shell_data.h"
#include "app/core/shell_environment.h"
#include "app/core/shell_settings.h"
#include "app/ui/about_form.h"
#include "app/ui/catalogue_browser_form.h"
#include "app/ui/compare_print_form.h"
#include "app/ui/compare_reports.h"
#include "app/ui/comparison_form.h"
#include "app/ui/dv_info_form.h"
#include "app/ui/rib_setting_form.h"
#include "app/ui/search_dialogs.h"
#include "app/ui/shell_dialogs.h"
#include "app/ui/shortcut_list_form.h"
#include "app/ui/shortcut_report.h"
#include "base/db/connection_owner.h"
#include "base/db/odbc_connection.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/io/ini_file.h"
#include "base/prompts.h"
#include "base/ui/drawing.h"
#include "base/ui/input_filter.h"
#include "base/ui/language_files.h"
#include "base/ui/mnemonics.h"
#include "base/ui/report/report_preview.h"
#include "base/ui/screen_area.h"
#include "base/ui/search_screen.h"
#include "calc/model/nameplate.h"
#include "calc/ui/nameplate_form.h"
#include "engine/engine_settings.h"
#include "project/ui/project_editor_form.h"
#include "search/ui/daravave_form.h"
#include "search/ui/daravave_launcher.h"
#include "search/ui/expert_launcher.h"
#include "viewer/core/nameplate_data.h"
#include "viewer/ui/fan_view_form.h"

using namespace zephra;

namespace {

// The catalogue browser's width at start and the least it keeps beside the tabs: its
// tree's names ("Freilaufende Räder") need the whole width, so a fan view that needs
// more room cannot take it from the browser (the user may widen the browser).
constexpr int kSelectionWidth = 405;
constexpr int kSelectionMinWidth = kSelectionWidth;

// Looks the text up in the current language at the time of the call; a caption made with it has to
// be set again after a language switch.
QString T(const std::string& text) { return QString::fromStdString(TranslateText(text)); }

// The picture of "Fan Knowledge": an open book with a fan wheel on its pages, drawn at
// twice the toolbar's icon size.
QIcon FanKnowledgeIcon() {
  constexpr int kSize = 56;
  QImage image(kSize, kSize, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor ink(0x1F, 0x5F, 0xA8);
  // the book: two pages from a spine in the middle
  painter.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::white);
  // Both pages share the spine from (28, 16) to (28, 46) and mirror each other about x = 28: the
  // outer edges at 4 and 52 lie 24 pixels away.
  painter.drawPolygon(QPolygonF({{28, 46}, {4, 40}, {4, 10}, {28, 16}}));
  painter.drawPolygon(QPolygonF({{28, 46}, {52, 40}, {52, 10}, {28, 16}}));
  // the wheel: a hub and five blades, over both pages
  const QPointF hub(28, 29);
  painter.setPen(Qt::NoPen);
  painter.setBrush(ink);
  for (int blade = 0; blade < 5; ++blade) {
    // Saved and restored for each blade, so that the turns do not add up: the blades stand at 0,
    // 72, 144, 216 and 288 degrees.
    painter.save();
    painter.translate(hub);
    painter.rotate(blade * 72.0);
    // In the turned coordinates the hub is the origin, so the blade reaches from 2 to 13 pixels
    // away from it.
    painter.drawEllipse(QRectF(-3.5, -13, 7, 11));
    painter.restore();
  }
  painter.setBrush(Qt::white);
  painter.drawEllipse(hub, 2.5, 2.5);
  // The painter has to let go of the image before its pixels are taken over into the icon.
  painter.end();
  return QIcon(QPixmap::fromImage(image));
}

// Gives the opening of views what it needs from the window: a progress display and a block on
// input. The owner is kept as a plain pointer and must live as long as the services are used.
TOpenerServices WindowServices(QWidget* owner) {
  TOpenerServices services;
  services.NewProgress = [owner](int steps) -> std::unique_ptr<IProgress> {
    return std::make_unique<ui::TProgressWindow>(owner, steps);
  };
  services.BlockMouseInput = []() -> std::shared_ptr<void> {
    // A shared pointer to void still runs the destructor of the scope it was made with, so the
    // block ends when its last holder lets go.
    return std::make_shared<ui::TBlockInputScope>(false, true);
  };
  return services;
}

// The question before a chart goes to the clipboard (information, OK / Cancel).
TQuestion CopyQuestion(const std::string& text) {
  TQuestion question = TQuestion::OkCancel("", TranslateText(text));
  question.Kind = TMessageKind::mkInformation;
  return question;
}

// Runs a handler of a Qt event: failures become a message, never an exception.
template <typename F>
void Guarded(IPrompts* prompts, F&& action) {
  // An exception must not travel through Qt's event loop. Without prompts a failure is swallowed;
  // something thrown that is no std::exception still passes through.
  try {
    action();
  } catch (const std::exception& e) {
    if (prompts != nullptr) prompts->ShowMessage(TMessageKind::mkError, {}, e.what());
  }
}

}  // namespace

TFormMain::TFormMain(TShellEnvironment& env, TFanViewFactory factory, QWidget* parent)
    : QMainWindow(parent),
      shell_(std::make_unique<TMainShell>(env, std::move(factory), WindowServices(this))) {
  setObjectName("FormMain");
  setWindowTitle("Zephra10");
  // a 1280 x 800 screen less the window's title bar and frame
  resize(kDefaultWidth, kDefaultHeight);
  // Never narrower than a small screen leaves it: beside the browser, which keeps its
  // width, a fan view needs all of that room for its side charts, lists and buttons (the
  // search wizard, which opens over the window, is narrower still). It may be made lower,
  // down to its least height; its pages scroll where they need more.
  static_assert(ui::TFormDaraVave::kWidth <= kLeastWidth);
  setMinimumWidth(kLeastWidth);
  setMinimumHeight(kLeastHeight);
  // The dialogs opened here run through this hook. Most users call it through a lambda with this,
  // so a hook put in later takes effect for them too.
  ExecDialog = [](QDialog& dialog) { return dialog.exec(); };
  ShowPreview = [this](report::TReport& report) {
    report::ShowReport(report, true, *shell_->Env().Prompts, this);
  };

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  BuildToolbar();
  layout->addWidget(toolbar_);
  pageControlPanel_ = new QWidget(central);
  pageControlPanel_->setObjectName("SmoothPanelPageControl");
  auto* pageLayout = new QHBoxLayout(pageControlPanel_);
  pageLayout->setContentsMargins(4, 4, 4, 4);
  pageControl_ = new QTabWidget(pageControlPanel_);
  pageControl_->setObjectName("AdvPageControl1");
  pageControl_->setTabsClosable(true);
  auto* closeAll = new QToolButton(pageControl_);
  closeAll->setObjectName("ImageCloseAllTabs");
  closeAll->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  closeAll->setAutoRaise(true);
  pageControl_->setCornerWidget(closeAll, Qt::TopRightCorner);
  pageLayout->addWidget(pageControl_);
  layout->addWidget(pageControlPanel_, 1);
  // The pages stay hidden until the shell calls ShowWindowContent.
  pageControlPanel_->setVisible(false);
  setCentralWidget(central);

  versionLabel_ = new QLabel(this);
  versionLabel_->setObjectName("LabelVersion");
  onlineBadge_ = new QLabel(this);
  onlineBadge_->setObjectName("ImageOffOnline");
  onlineBadge_->setCursor(Qt::PointingHandCursor);
  // A label has no click signal, so eventFilter watches for the mouse release on it.
  onlineBadge_->installEventFilter(this);
  statusBar()->addPermanentWidget(onlineBadge_);
  statusBar()->addPermanentWidget(versionLabel_);

  TViewTabs& tabs = shell_->Tabs();
  // Pages the list already holds are inserted by hand and the active one is chosen after them.
  // This comes before currentChanged is connected, so building the tabs runs no tab-change rules.
  tabs.SetMirror(this);
  for (int i = 0; i < tabs.PageCount(); ++i) PageInserted(i);
  ActivePageSet(tabs.ActivePage());
  connect(pageControl_, &QTabWidget::currentChanged, this, [this](int index) {
    // syncing_ is set while the mirror methods change the page control; without the test each of
    // these changes would go back to the tab list as if the user had made it.
    if (!syncing_) Guarded(shell_->Env().Prompts, [&] { shell_->Tabs().SetActivePage(index); });
  });
  connect(pageControl_, &QTabWidget::tabCloseRequested, this, [this](int index) {
    // The tab is not removed here: the list decides whether the page closes, and PageRemoved then
    // follows it.
    Guarded(shell_->Env().Prompts, [&] { shell_->Tabs().CloseTab(index); });
  });
  connect(closeAll, &QToolButton::clicked, this, [this] { shell_->Tabs().CloseAll(); });

  shell_->BuildSurface = [this] { BuildSurface(); };
  // Posted, not called: the deferred start runs from event() once the handler now at work has
  // returned to the event loop.
  shell_->PostDeferredStart = [this] {
    QCoreApplication::postEvent(this, new QEvent(kDeferredStartEvent));
  };
  shell_->CloseWindow = [this] { close(); };
  shell_->ShowWindowContent = [this] {
    pageControlPanel_->setVisible(true);
    // the browser at its width once the splitter has the window's width: set while the
    // content was hidden, the splitter would share out a width it did not have yet
    QTimer::singleShot(0, this, [this] {
      if (auto* split = findChild<QSplitter*>("SplitterSelection"); split && split->width() > 0)
        split->setSizes({kSelectionWidth, split->width() - kSelectionWidth});
    });
  };
  TMainWindowCore& core = shell_->Core();
  // The core's message number becomes an event type above QEvent::User, and the position's id
  // travels in the event. event() picks it up from the queue, so the caller finishes first.
  core.Post = [this](int message, std::uint64_t id) {
    QCoreApplication::postEvent(
        this, new TPositionEvent(static_cast<QEvent::Type>(QEvent::User + message), id));
  };
  core.ShowNotiBox = [this](const TNotiBox& box) { ShowNotiBox(box); };
  core.LockWindow = [this](bool lock) { LockUpdates(lock); };
  core.ReloadComparison = [this] {
    if (compare_ != nullptr) compare_->Reload();
  };
  core.LanguageChanged = [this](int langID) {
    // The catalogue tree's names are the catalogue's texts in the language; the series
    // and fan chosen in it stay chosen.
    if (selection_ != nullptr) selection_->TranslateTrees();
    ApplyLanguage(langID);
  };
  TCommandTable& commands = shell_->Commands();
  commands.Register("MI_ShowToolbar", [this] { ShowToolbarDialog(); });
  commands.Register("MI_ShowDVInfo", [this] { ShowDVInfo(); });
  commands.Register("Print1", [this] { PrintClick(); });
  commands.Register("AlsBild1", [this] { CopyDiagram(false); });
  commands.Register("asMetafile1", [this] { CopyDiagram(true); });
  commands.Register("ShowShortCuts", [this] { ShowShortCuts(); });
  commands.Register("MI_About", [this] { ShowAbout(); });
  commands.Register("MI_TSExportCSV", [this] { ExportNameplates(); });
  // Register returns the table's entry, so the toolbar panel that runs the command can be named
  // right behind it.
  commands.Register("AdvSmoothPanel3", [this] { ShowAbout(); }).Panel = "AdvSmoothPanel3";
  commands.Register("MI_Settings", [this] { SettingsClick(); });
  commands.Register("MI_SetCategories", [this] {
    // The choice has to be in the state before the lists are loaded anew. Then the open views and
    // the three searches follow, so that none of them goes on with the former selection.
    shell_->State().HideCat = ProductSelection().HideCat;
    // Set by BuildSelectionPanel only; empty as long as there is no catalogue browser.
    if (shell_->LoadTypeList) shell_->LoadTypeList();
    ApplyProductSelectionToViews(shell_->Tabs());
    searchDialogs_->ProductSelectionChanged();
    expert_->ProductSelectionChanged();
    daravave_->ProductSelectionChanged();
  });
  commands.Register("ShowHistory1", [this] { ShowHistory(); });
  commands.Register("MIInstallPackage1", [this] { InstallPackages(); });
  // Gets the dialog runner and the project editor as callbacks, because the project editor is made
  // later, in BuildSurface, and may be null when asked for.
  searchDialogs_ = std::make_unique<zephra::TSearchDialogs>(zephra::TSearchDialogsHost{
      *shell_, this, [this](QDialog& dialog) { return ExecDialog(dialog); },
      [this] { return ProjectEditor(); }});
  shell_->ShowHistoryDialog = [this] { ShowHistory(); };
  shell_->ShowProductSelection = [this] { return ProductSelection(); };

  WireExpertSearch();
  WireDaraVave();
  // Installed on the application, so eventFilter sees the events of all its widgets, and each test
  // there has to check whom an event is for.
  qApp->installEventFilter(this);
  // Comes after the registrations above: a command without a handler gets no menu entry, and its
  // panel is disabled.
  RebuildMenus();
  LayoutToolbar();
}

TFormMain::~TFormMain() {
  // Taken off first, so that no event reaches eventFilter while the window is being taken down.
  qApp->removeEventFilter(this);
  // Deleting the views changes the page control's current page: the close runs no
  // tab-change rules.
  pageControl_->disconnect(this);
  // The shell must not call the mirror methods any more once its pages go.
  shell_->Tabs().SetMirror(nullptr);
  // Destroy belongs to a Create that went through. If Create threw, created_ is still false and
  // nothing is undone here.
  if (created_) shell_->Destroy();
}

void TFormMain::FormCreate() {
  shell_->Create();
  // Set only after Create has returned: showEvent, closeEvent and the destructor take it as the
  // sign that the shell is up.
  created_ = true;
  // The pages made with the window (the comparison page) were built before the
  // catalogue's texts were loaded and the start language was active: translated now.
  ApplyLanguage(zephra::Globals().ProgramLanguage);
}

void TFormMain::ApplyLanguage(int langID) {
  // Qt's own translation is switched first, because the tooltips below are looked up in it.
  ui::SetQtLanguage(langID);
  // Qt's own close buttons of the tabs keep the text they were made with.
  for (int i = 0; i < pageControl_->count(); ++i)
    if (QWidget* close = pageControl_->tabBar()->tabButton(i, QTabBar::RightSide))
      close->setToolTip(QCoreApplication::translate("CloseButton", "Close Tab"));
  Translate();
  // Sent last, when the window itself already shows the new language.
  emit ui::LanguageNotifier().LanguageChanged(langID);
}

// --- Surface ---------------------------------------------------------------------

void TFormMain::BuildToolbar() {
  toolbar_ = new QWidget(this);
  toolbar_->setObjectName("PanelToolbar");
  toolbar_->setFixedHeight(70);
  // Without it the grey set in the palette would not be painted behind the buttons.
  toolbar_->setAutoFillBackground(true);
  QPalette palette = toolbar_->palette();
  palette.setColor(QPalette::Window, QColor(0xE6, 0xE6, 0xE6));
  toolbar_->setPalette(palette);
  // Matched to kToolbarPanels by position, so this list needs at least as many icons as there are
  // panels, in the same order.
  const QStyle::StandardPixmap icons[] = {QStyle::SP_FileDialogDetailedView,
                                          QStyle::SP_FileDialogContentsView,
                                          QStyle::SP_FileDialogListView,
                                          QStyle::SP_FileDialogInfoView,
                                          QStyle::SP_DirHomeIcon,
                                          QStyle::SP_FileDialogToParent,
                                          QStyle::SP_ComputerIcon,
                                          QStyle::SP_BrowserReload,
                                          QStyle::SP_MessageBoxInformation};
  auto makePanel = [this](const char* name, const char* caption, const QIcon& icon) {
    auto* button = new QToolButton(toolbar_);
    button->setObjectName(name);
    button->setText(T(caption));
    // Keeps the untranslated caption, from which Translate makes the text of any later language;
    // the shown text could not be looked up again.
    button->setProperty("caption", caption);
    button->setIcon(icon);
    button->setIconSize(QSize(28, 28));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    // a panel answers the mouse only: the focus a closed tab's control gives up passes it by
    button->setFocusPolicy(Qt::NoFocus);
    button->resize(kToolbarStep - 5, 62);
    // A string of its own for the click handler, independent of the pointer handed in.
    const std::string panel = name;
    connect(button, &QToolButton::clicked, this, [this, panel] {
      // The command is sought at the click, so one registered after the toolbar was built is found
      // too. The first with this panel and a handler runs, and the loop ends there: the handler
      // may have changed the table it walks over.
      for (const TCommand& command : shell_->Commands().Commands()) {
        if (command.Panel == panel && command.Handler) {
          Guarded(shell_->Env().Prompts, [&] { command.Handler(); });
          return;
        }
      }
    });
    panels_[name] = button;
  };
  for (std::size_t i = 0; i < kToolbarPanels.size(); ++i)
    makePanel(kToolbarPanels[i].Name, kToolbarPanels[i].Caption, style()->standardIcon(icons[i]));
  // "Fan Knowledge" at the left opens the about box as well.
  makePanel("AdvSmoothPanel3", "Fan Knowledge", FanKnowledgeIcon());
  // This panel has a fixed place; LayoutToolbar moves only those of kToolbarPanels.
  panels_["AdvSmoothPanel3"]->move(10, 4);
}

QToolButton* TFormMain::ToolbarPanel(const std::string& name) const {
  const auto found = panels_.find(name);
  return found != panels_.end() ? found->second : nullptr;
}

void TFormMain::LayoutToolbar() {
  // One left edge per panel, in the order of kToolbarPanels; a negative one means that the panel
  // is hidden.
  const std::vector<int> xs = ToolbarLayout(shell_->State().ToolBar);
  for (std::size_t i = 0; i < kToolbarPanels.size(); ++i) {
    QToolButton* panel = panels_.at(kToolbarPanels[i].Name);
    panel->setVisible(xs[i] >= 0);
    if (xs[i] >= 0) panel->move(xs[i], 4);
  }
}

// Makes the menus, the shortcut actions and the panels' enabled state anew from the command table.
// It can run any number of times, as at each language switch, because it first removes what an
// earlier run made.
void TFormMain::RebuildMenus() {
  menuBar()->clear();
  for (QAction* action : actions()) {
    // The property marks the window's own actions that this method made for hidden commands; other
    // actions of the window stay.
    if (action->property("command").isValid()) {
      removeAction(action);
      // Freed later, since the rebuild can be running inside the trigger of this very action, for
      // instance when a command switches the language.
      action->deleteLater();
    }
  }
  TCommandTable& commands = shell_->Commands();
  // Done before the loops below, which read the same table.
  commands.SetAbbreviations(ReleasedLangIDs(shell_->Startup().Data().Languages()),
                            [this](int langID) { ShowSymbols(langID); });
  auto makeAction = [this](const TCommand& command, QWidget* owner) {
    auto* action = new QAction(T(command.Caption), owner);
    action->setObjectName(QString::fromStdString(command.Name));
    action->setProperty("command", QString::fromStdString(command.Name));
    if (!command.Shortcut.Empty())
      action->setShortcut(QKeySequence(QString::fromStdString(command.Shortcut.PortableText())));
    // The action keeps the name and not a reference to the command, whose place in the table may
    // change.
    const std::string name = command.Name;
    connect(action, &QAction::triggered, this, [this, name] {
      Guarded(shell_->Env().Prompts, [&] { shell_->Commands().Run(name); });
    });
    return action;
  };
  for (const std::string& menuName : TCommandTable::Menus()) {
    // Made with the first command that belongs in it, so a menu without usable commands does not
    // appear in the bar.
    QMenu* menu = nullptr;
    std::map<std::string, QMenu*> submenus;
    for (const TCommand& command : commands.Commands()) {
      if (command.Menu != menuName || !command.Handler) continue;
      if (menu == nullptr) {
        // the captions of the bar mark their letter for Alt in each language
        menu = menuBar()->addMenu(T("&" + menuName));
        menu->setObjectName(QString::fromStdString("MM_" + menuName));
      }
      QMenu* target = menu;
      if (!command.Submenu.empty()) {
        // A reference into the map: the first command of a submenu finds null and creates it, the
        // next ones find it there.
        QMenu*& sub = submenus[command.Submenu];
        if (sub == nullptr) sub = menu->addMenu(T(command.Submenu));
        target = sub;
      }
      target->addAction(makeAction(command, target));
    }
  }
  // Hidden commands: reached through their shortcuts only.
  for (const TCommand& command : commands.Commands()) {
    if (command.Hidden() && command.Handler && !command.Shortcut.Empty()) {
      QAction* action = makeAction(command, this);
      // Added to the window itself, the action answers its shortcut wherever the focus is in the
      // active window.
      action->setShortcutContext(Qt::WindowShortcut);
      addAction(action);
    }
  }
  ui::AddMnemonics(*menuBar());
  for (auto& [name, panel] : panels_) {
    // A panel is enabled when at least one command names it and has a handler.
    bool runs = false;
    for (const TCommand& command : commands.Commands())
      runs = runs || (command.Panel == name && command.Handler);
    panel->setEnabled(runs || name == "AdvSmoothPanel3");
  }
}

void TFormMain::BuildSurface() {
  // Each part of the surface is made once and only when what it rests on is there, so a further
  // call adds what was missing and leaves the rest alone.
  if (projectEditor_ == nullptr && projectPage_ != nullptr && shell_->Startup().Project) {
    projectEditor_ = std::make_unique<TProjectPage>(*shell_, *shell_->Startup().Project,
                                                    *shell_->Env().Prompts, projectPage_);
    QWidget* editor = &projectEditor_->Editor();
    // searchDialogs_ is reached through this at the time of the call. The picker gets the project
    // editor as its parent, so it opens over that editor.
    projectEditor_->Editor().Model().MakeArticlePicker = [this, editor] {
      return searchDialogs_->NewArticlePicker(editor);
    };
  }
  if (lccEditor_ == nullptr && shell_->LCC()) {
    lccEditor_ = std::make_unique<TLCCPage>(*shell_, *shell_->LCC(), *shell_->Env().Prompts, this);
    lccEditor_->Exec = [this](QDialog& dialog) { return ExecDialog(dialog); };
  }
  BuildSelectionPanel();
  versionLabel_->setText(QString::fromStdString(shell_->VersionText()));
  UpdateOnlineBadge();
  LoadBadges();
  // Again after the first time in the constructor, now with the data the shell has loaded, such as
  // its languages and the saved toolbar.
  RebuildMenus();
  LayoutToolbar();
  Translate();
}

void TFormMain::BuildSelectionPanel() {
  TEngineGlobals& engine = EngineGlobals();
  // Without the engine's fan and motor lists there is no browser and selection_ stays null, so the
  // methods that use it test for that.
  if (selection_ != nullptr || !engine.ListOfFans || !engine.MotorList) return;
  selection_ = new TSelectionPanel(*engine.ListOfFans, *engine.MotorList, pageControlPanel_);
  // The browser and the tabs share the width through a splitter: the tabs keep the
  // room a fan view needs at the window's default size, the user may widen the browser.
  auto* split = new QSplitter(Qt::Horizontal, pageControlPanel_);
  split->setObjectName("SplitterSelection");
  split->setChildrenCollapsible(false);
  // The cast holds because the constructor gave this panel a QHBoxLayout. Adding the page control
  // to the splitter below takes it out of that layout.
  static_cast<QBoxLayout*>(pageControlPanel_->layout())->insertWidget(0, split, 1);
  selection_->setMinimumWidth(kSelectionMinWidth);
  split->addWidget(selection_);
  split->addWidget(pageControl_);
  // Index 1 is the page control: it takes the width gained when the window grows, while the
  // browser keeps its own.
  split->setStretchFactor(1, 1);
  // A first division by the default width; ShowWindowContent sets it again when the real width is
  // known.
  split->setSizes({kSelectionWidth, kDefaultWidth - kSelectionWidth});
  TCatalogueBrowser& browser = selection_->Browser();
  browser.Tabs = &shell_->Tabs();
  browser.Settings.ShowArchiv = Globals().Show_Archiv;
  browser.Settings.ProdContainment = Globals().ProdContainment;
  browser.Settings.EffRating = Globals().EffRating;
  browser.Pics80Dir = Globals().Pics80Dir;
  browser.PicsDir = Globals().PicsDir;
  browser.LockWindow = [this](bool lock) { LockUpdates(lock); };
  // A page need not be a TFormViewer; for another kind of view the cast gives null and nothing is
  // done.
  browser.ShowViewNotification = [](IFanView& view) {
    if (auto* form = dynamic_cast<viewer::TFormViewer*>(&view))
      form->Viewer().ShowNotification(false);
  };
  // Looks into badges_ at each call, so pictures that LoadBadges adds after this are found. An
  // unknown name gives an empty pixmap.
  selection_->Badge = [this](const std::string& name) {
    const auto it = badges_.find(name);
    return it != badges_.end() ? it->second : QPixmap();
  };
  TQmADOCom* knowledge = shell_->Startup().Data().TextDatabase("TxtSDesc");
  // The database is fixed when the hook is set, the language is read at each call and so follows a
  // switch. No database gives an empty text, no active language the id 0.
  selection_->KnowledgeText = [knowledge](const std::string& key) {
    if (knowledge == nullptr) return std::string();
    return GetLangText(knowledge->ADOConnection(), "TexteKB", "Kennung", key,
                       Globals().AppLanguage ? Globals().AppLanguage->LangID() : 0);
  };
  shell_->SetBrowser(&browser);
  selection_->SearchFanGrid = [this] {
    Guarded(shell_->Env().Prompts, [this] { shell_->Launchers.CreateSearchForm(toEFRetrofit); });
  };
  selection_->SelectAirCurtain = [this] {
    Guarded(shell_->Env().Prompts, [this] { shell_->Launchers.CreateSearchForm(toEFTLS); });
  };
  // The browser has its own copies of these settings, so they are fetched from the globals before
  // each load; otherwise a changed option would not show in the list.
  shell_->LoadTypeList = [this] {
    TBrowserSettings& settings = selection_->Browser().Settings;
    settings.ShowArchiv = Globals().Show_Archiv;
    settings.ProdContainment = Globals().ProdContainment;
    settings.EffRating = Globals().EffRating;
    selection_->LoadTypeList();
  };
  shell_->LoadTypeList();
}

void TFormMain::ShowDVInfo() {
  // No browser, or no data for the fan chosen in it, means no dialog.
  if (selection_ == nullptr) return;
  const auto info =
      ReadDVInfo(shell_->Startup().MainConnection(), selection_->Browser().SelectedFanItem());
  if (!info) return;
  TFormZwDVInfo dialog(*info, this);
  ExecDialog(dialog);
}

// Prints what the active tab shows. The tab's name decides for the comparison and the project, the
// type of its view for a fan; on another page nothing happens.
void TFormMain::PrintClick() {
  TViewTabs& tabs = shell_->Tabs();
  const int active = tabs.ActivePage();
  // With no valid active page the name stays empty and matches neither of the named pages.
  const std::string page = active >= 0 && active < tabs.PageCount() ? tabs.Page(active).Name : "";
  if (page == "Compare_Fans") {
    PrintComparison();
  } else if (auto* view = dynamic_cast<viewer::TFormViewer*>(tabs.GetActiveViewer())) {
    view->DataSheet().PrintDatasheet();
  } else if (page == "AdvTS_Project" && projectEditor_ != nullptr) {
    // Presses the editor's own print button, so its handler runs as for the user; a disabled
    // button does nothing.
    projectEditor_->Editor().GB_Print->click();
  }
}

void TFormMain::PrintComparison() {
  if (compare_ == nullptr) return;
  TComparePrintPort port;
  port.AskOptions = [this](TPrintOptionsCompare& options) {
    TFormPrintOptionsCompare dialog(options, this);
    // Tells the print whether the options were confirmed.
    return ExecDialog(dialog) == QDialog::Accepted;
  };
  port.ShowPreview = ShowPreview;
  port.Services = WindowServices(this);
  TCatalogPrintSources sources;
  TQmADOCom* descriptions = shell_->Startup().Data().TextDatabase("TxtDesc");
  // The database may be missing: its pointer is kept, and a null connection is handed on in that
  // case.
  sources.ProductInfo = [descriptions](const std::string& key, int language) {
    return ProductInfoForCatalog(descriptions != nullptr ? descriptions->ADOConnection() : nullptr,
                                 key, language);
  };
  sources.PrintForCatalog = ViewSheetForCatalog;
  PrepareCompPrint(compare_->Comparison(), shell_->Startup().Data().Languages(), port, sources);
}

void TFormMain::CopyDiagram(bool vector) {
  TViewTabs& tabs = shell_->Tabs();
  const int active = tabs.ActivePage();
  IPrompts& prompts = *shell_->Env().Prompts;
  if (compare_ != nullptr && active >= 0 && active < tabs.PageCount() &&
      tabs.Page(active).Name == "Compare_Fans") {
    if (prompts.Ask(CopyQuestion("Vergleichskennlinie wird in Zwischenablage kopiert")) == prOK)
      compare_->CopyChart(vector);
  } else if (auto* view = dynamic_cast<viewer::TFormViewer*>(tabs.GetActiveViewer())) {
    // A view without a fan has no curve to copy, so the user is not asked either.
    if (view->SelFan() == nullptr) return;
    // The chart copied is the one of the printed data sheet, so the sheet is prepared before the
    // chart is fetched from it.
    view->DataSheet().PreparePrint();
    const auto chart = view->DataSheet().PrintChart("ChartPreviewDetail");
    if (prompts.Ask(CopyQuestion("Kennlinie wird in Zwischenablage kopiert")) == prOK && chart)
      ui::CopyPictureToClipboard(*chart, vector);
  }
}

void TFormMain::ShowSymbols(int langID) {
  // A program-wide setting: it stays at this language after the preview is closed.
  Globals().PrintLanguage = langID;
  TSymbolsReport symbols(shell_->Startup().SymbolList, langID);
  symbols.Prepare();
  ShowPreview(symbols.Report());
}

// A search dialog joins the main window core's search hooks; the hooks of the others stay.
static void JoinSearchHooks(TMainWindowCore& core, std::function<bool()> holds,
                            std::function<void()> reset, std::function<void()> translate) {
  // The old hook is taken into the new one before the assignment replaces it, so each call forms a
  // chain. Here the expert search joins first and DaraVave second: a question goes to the expert
  // search, and to DaraVave only if the first holds nothing.
  core.SearchesHoldResults = [holds = std::move(holds), before = core.SearchesHoldResults] {
    return (before && before()) || holds();
  };
  // For the resets there is no such short cut: the earlier searches are reset first, then this
  // one.
  core.ResetSearches = [reset = std::move(reset), before = core.ResetSearches] {
    if (before) before();
    reset();
  };
  core.TranslateSearches = [translate = std::move(translate), before = core.TranslateSearches] {
    if (before) before();
    translate();
  };
}

// The expert search: Ctrl+Shift+F and its panel, the currency question while it keeps a
// list, and the resets of a new currency, language or product selection.
void TFormMain::WireExpertSearch() {
  expert_ = std::make_unique<ui::TExpertLauncher>(this, *shell_);
  expert_->Exec = [this](QDialog& dialog) { return ExecDialog(dialog); };
  // Shared by the launcher hook and the menu command, so both ways open the search with the same
  // badges.
  const auto run = [this] {
    // Handed over at each opening, because the pictures are loaded after this wiring. A badge that
    // is missing is entered in the map as an empty pixmap.
    expert_->SetBadges(badges_["EX"], badges_["ErPReady"], badges_["NotAffected"]);
    expert_->CreateProFiForm();
  };
  shell_->Launchers.CreateProFiForm = run;
  shell_->Commands().Register("MI_DodUrir", run);
  JoinSearchHooks(
      shell_->Core(), [this] { return expert_->ListLoaded(); }, [this] { expert_->ResetSearch(); },
      [this] { expert_->Translate(); });
}

// The DaraVave wizard: Ctrl+F and its panel, " more " and the deferred start (through
// the launcher hook), the fan-grid search and the air-curtain selection of the browser.
void TFormMain::WireDaraVave() {
  daravave_ = std::make_unique<ui::TDaraVaveLauncher>(this, *shell_);
  daravave_->Exec = [this](QDialog& dialog) { return ExecDialog(dialog); };
  // Asked for by the launcher when it needs them, so the wizard gets the browser's state of that
  // moment. Without a browser the inputs keep their default values.
  daravave_->Browser = [this] {
    ui::TDaraVaveLauncher::TBrowserInputs inputs;
    if (selection_ == nullptr) return inputs;
    const TCatalogueBrowser& browser = selection_->Browser();
    inputs.FreeWidth = browser.Grid.FreeWidth;
    inputs.FreeHeight = browser.Grid.FreeHeight;
    inputs.Unit = browser.Grid.Unit;
    inputs.RailPanel = browser.Panels.Rail;
    inputs.TopRail = browser.Grid.TopRail;
    inputs.BottomRail = browser.Grid.BottomRail;
    inputs.ExtVent = browser.Grid.ExtVentilation;
    // Nothing need be selected in the type list; inputs.Selected is then left as it was made.
    if (const TBrowserNode* node = browser.TypeList.Selected) inputs.Selected = node->Cat;
    return inputs;
  };
  shell_->Launchers.CreateSearchForm = [this](TTypeOfDaraVave source) {
    daravave_->SetBadges(badges_["EX"], badges_["ErPReady"], badges_["NotAffected"]);
    return daravave_->CreateSearchForm(source);
  };
  // Goes through the launcher hook and not straight to daravave_, so the command, the browser's
  // buttons and the shell share one way in.
  shell_->Commands()
      .Register("SearchFan1", [this] { shell_->Launchers.CreateSearchForm(toEFAll); })
      .Panel = "ASP_DaraVave";
  JoinSearchHooks(
      shell_->Core(), [this] { return daravave_->ListLoaded(); },
      [this] { daravave_->ResetSearch(); }, [this] { daravave_->Translate(); });
}

void TFormMain::LoadBadges() {
  const std::pair<const char*, const char*> files[] = {{"FEI", "ErP/FEI_Ready.png"},
                                                       {"ErPReady", "ErP/ERP_Ready.png"},
                                                       {"NotAffected", "ErP/ERP_not_affected.png"},
                                                       {"EX", "ErP/EX.png"},
                                                       {"AMCA", "ErP/AMCA.png"}};
  for (const auto& [key, file] : files) {
    QPixmap picture;
    // A picture that does not load ends the loading of the rest, silently.
    if (!picture.load(QString::fromStdString(Globals().PicsDir + file))) break;
    // Filed under the short name by which the browser and the searches ask for it.
    badges_[key] = picture;
  }
}

// Brings the badge and the status bar in line with the last test; it tests nothing itself. The
// reason for a failure stands both in the status bar and in the badge's tooltip, and an empty one
// clears them.
void TFormMain::UpdateOnlineBadge() {
  const bool online = shell_->Online();
  // A test that failed or came too late says so in the status bar until the next one.
  const QString why = QString::fromStdString(shell_->Startup().Data().OnlineCheckText());
  if (why.isEmpty())
    statusBar()->clearMessage();
  else
    statusBar()->showMessage(why);
  onlineBadge_->setToolTip(why);
  onlineBadge_->setText(online ? "Online" : "Offline");
  onlineBadge_->setStyleSheet(online ? "color: #1f8a3a; font-weight: bold; padding: 0 8px"
                                     : "color: #808080; font-weight: bold; padding: 0 8px");
}

void TFormMain::RetestOnline() {
  // Its answer is not used here: UpdateOnlineBadge reads the outcome from the shell afterwards.
  shell_->Startup().Data().CheckOnline(shell_->Startup().Updater());
  UpdateOnlineBadge();
}

// Sets the window's texts anew in the current language; safe to repeat, since captions are made
// from their untranslated form.
void TFormMain::Translate() {
  setWindowTitle("Zephra10");
  for (auto& [name, panel] : panels_)
    panel->setText(T(panel->property("caption").toString().toStdString()));
  TViewTabs& tabs = shell_->Tabs();
  // The tab list and the page control have the same pages in the same order, so one index serves
  // both.
  for (int i = 0; i < tabs.PageCount(); ++i)
    pageControl_->setTabText(i, QString::fromStdString(ShownTabCaption(tabs.Page(i).Caption)));
  RebuildMenus();
  UpdateOnlineBadge();  // the status bar's reason in the new language
  // Applied after the menus have been rebuilt, so that it meets the new actions and not those just
  // thrown away.
  ui::ApplyLanguageFiles(*this, Globals().ProgramLanguage, shell_->Env().AppDir);
  // Once more after the language files, which may have touched the menu texts.
  ui::AddMnemonics(*menuBar());
}

// --- Dialogs ---------------------------------------------------------------------

void TFormMain::ShowToolbarDialog() {
  TFormRibSetting dialog(shell_->State().ToolBar, this);
  // 1 is QDialog::Accepted; with any other result the saved toolbar and its layout stay as they
  // are.
  if (ExecDialog(dialog) != 1) return;
  shell_->State().ToolBar = dialog.Panels();
  LayoutToolbar();
}

void TFormMain::ShowShortCuts() {
  TFormInfoShortCuts dialog(this);
  dialog.SetLabels();
  // Holds the dialog by reference, which is sound while ExecDialog below runs. The preview gets
  // the dialog as its parent, because the main window is blocked by it.
  dialog.OnPrint = [this, &dialog] {
    TShortCutReport printout(dialog.SCList());
    printout.Prepare();
    report::ShowReport(printout.Report(), true, *shell_->Env().Prompts, &dialog);
  };
  ExecDialog(dialog);
}

void TFormMain::ShowAbout() {
  TQmADOCom* noti = shell_->Startup().Data().TextDatabase("TxtNoti");
  // The dialog is opened without the notice database too; it then gets a null connection.
  TFormAbout dialog(noti != nullptr ? noti->ADOConnection() : nullptr, this);
  dialog.ShowEngineVersion();
  ExecDialog(dialog);
}

void TFormMain::ExportNameplates() {
  // Without a server set up, or when it cannot be opened, the user is told so (with the
  // server's reason) and nothing else happens. The mode follows the tab shown: the
  // active fan view's fan, the project's positions, else order numbers only.
  const TIniFile ini(shell_->Env().AppDir + kSettingsFileName, false);
  // Read from the file at each export, so changed server settings count without a restart.
  const TNameplateSettings settings = ReadNameplateSettings(ini);
  if (settings.Connection.empty()) {
    shell_->Env().Prompts->ShowMessage(
        TMessageKind::mkWarning, "",
        TranslateText("Für den Typenschild-Export ist kein Datenbankserver eingerichtet."));
    return;
  }
  TQmADOCom com;
  if (!OpenNameplateServer(com, settings, *shell_->Env().Prompts)) return;
  // The store works on the connection that com owns, so com is declared before it and outlives
  // both the store and the dialog.
  TNameplateStore store(*com.ServerConnection());
  ui::TFormPrintNameplate dialog(store, *shell_->Env().Prompts, this);
  TLabelExportContext context;
  context.ActiveView = shell_->Tabs().GetActiveViewer();
  context.ProjectTab = shell_->Tabs().ActivePage() == kProjectPage;
  context.Project = shell_->Startup().Project.get();
  context.Fans = EngineGlobals().ListOfFans.get();
  // The export prepares the dialog's model from the context and calls back to show the dialog.
  RunLabelExport(dialog.Model(), context, [&] { return ExecDialog(dialog); });
  // Closed only when the export has finished, as the dialog's store uses the connection until
  // then.
  com.StopConn();
}

void TFormMain::ShowNotiBox(const TNotiBox& box) {
  TFormNotiInfo dialog(shell_->Env().AppDir, *shell_->Env().Prompts, this);
  dialog.NotiText = box.NotiText;
  dialog.PDF_File = box.PDF_File;
  // Fills the text field from the members set just before, so it has to follow them.
  dialog.FillRVE();
  ExecDialog(dialog);
}

// --- Events ----------------------------------------------------------------------

bool TFormMain::event(QEvent* event) {
  // Handled here and reported as done, so the window's base class does not see the program's own
  // events.
  if (event->type() == kDeferredStartEvent) {
    Guarded(shell_->Env().Prompts, [&] { shell_->DeferredStart(); });
    return true;
  }
  if (event->type() == kOpenProjectFanEvent) {
    // The cast is sound because events of this type are made as TPositionEvent by core.Post.
    const std::uint64_t id = static_cast<TPositionEvent*>(event)->ID;
    Guarded(shell_->Env().Prompts, [&] { shell_->Core().WMOpenProjectFan(id); });
    return true;
  }
  return QMainWindow::event(event);
}

void TFormMain::FitIntoScreen() {
  QScreen* shownOn = screen();
  // Without a screen the window keeps the size the constructor gave it.
  if (shownOn == nullptr) return;
  // a title bar and thin borders until the window manager has drawn the real ones
  setGeometry(ui::FittedIntoArea(QSize(kDefaultWidth, kDefaultHeight),
                                 minimumSizeHint().expandedTo(minimumSize()),
                                 ui::WindowFrame(*this), shownOn->availableGeometry()));
  // placed once more with the frame the window manager draws some time after the show
  if (!ui::Framed(*this)) ui::WhenFramed(*this, [this] { FitIntoScreen(); });
}

void TFormMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The start belongs to the first show after Create. A later show, for instance after the window
  // was hidden, passes by.
  if (shown_ || !created_) return;
  // Set before the shell's work, so that a show event arriving in the middle of it does not start
  // it a second time.
  shown_ = true;
  LockUpdates(true);
  Guarded(shell_->Env().Prompts, [&] { shell_->Show(); });
  // Reached after a failure as well, because Guarded turns it into a message; otherwise the window
  // would stay frozen under the wait cursor.
  LockUpdates(false);
}

void TFormMain::closeEvent(QCloseEvent* event) {
  // Before the start nothing needs asking, and after a finished close the questions must not come
  // again.
  if (!created_ || closed_) {
    event->accept();
    return;
  }
  // While the close asks about unsaved work, a further close (the window's own close
  // button) is refused at the window: Qt would count it as part of the close under way
  // and take the window away, whatever the user answers.
  QWindow* handle = windowHandle();
  if (handle != nullptr) handle->installEventFilter(this);
  // Marks the time in which CanClose may have questions on the screen; eventFilter turns a further
  // close away only then.
  closeAsking_ = true;
  const bool canClose = shell_->CanClose();
  closeAsking_ = false;
  if (handle != nullptr) handle->removeEventFilter(this);
  if (!canClose) {
    event->ignore();
    return;
  }
  // A failure here is reported, but the window closes all the same: the user has already agreed.
  Guarded(shell_->Env().Prompts, [&] { shell_->Close(); });
  closed_ = true;
  event->accept();
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
  // The close button's event arrives at the QWindow first, so it is caught there before the
  // widget's closeEvent is called.
  if (closeAsking_ && event->type() == QEvent::Close && watched == windowHandle()) {
    event->ignore();
    return true;
  }
  if (watched == onlineBadge_ && event->type() == QEvent::MouseButtonRelease) {
    RetestOnline();
    return true;
  }
  // Ctrl+Tab and Ctrl+Shift+Tab that reach the page control pass over " more "
  if (watched == pageControl_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if (tab && (key->modifiers() & Qt::ControlModifier)) {
      // Qt usually reports Shift+Tab as Key_Backtab, but a plain Tab with Shift held counts as
      // backwards too.
      const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
      pageControl_->setCurrentIndex(
          shell_->Tabs().NeighbourPage(pageControl_->currentIndex(), back ? -1 : 1));
      // Swallowed, or the tab widget would move on by its own rule as well.
      return true;
    }
  }
  // The filter also sees keys meant for dialogs; the arrows count only while the main window is
  // the active one.
  if (event->type() == QEvent::KeyPress && QApplication::activeWindow() == this) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Compared for equality, so Ctrl+Up is taken but Ctrl+Shift+Up is not, and neither is an arrow
    // that carries the keypad modifier.
    if (key->modifiers() == Qt::ControlModifier) {
      TArrowKey arrow;
      switch (key->key()) {
        case Qt::Key_Up:
          arrow = TArrowKey::Up;
          break;
        case Qt::Key_Down:
          arrow = TArrowKey::Down;
          break;
        case Qt::Key_Left:
          arrow = TArrowKey::Left;
          break;
        case Qt::Key_Right:
          arrow = TArrowKey::Right;
          break;
        default:
          // Another key with Ctrl goes its usual way, before any input is blocked.
          return QMainWindow::eventFilter(watched, event);
      }
      // Lasts until this block is left, so the point is moved and the views follow while input is
      // held back.
      ui::TBlockInputScope block(false, true);
      // Stays false if the move fails or no point could be moved; the key then goes on to the
      // widget that has the focus.
      bool moved = false;
      Guarded(shell_->Env().Prompts, [&] { moved = shell_->Core().MoveOperatingPoint(arrow); });
      if (moved) return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// --- Page control mirror ---------------------------------------------------------

void TFormMain::PageInserted(int index) {
  const TViewPage& page = shell_->Tabs().Page(index);
  // Null when the page has no view or its view is no widget; the branches below then supply the
  // widget.
  QWidget* widget = dynamic_cast<QWidget*>(page.View.get());
  if (page.Name == "Compare_Fans") {
    // Made once and kept when its tab is removed, so that a reopened tab gets the same page again.
    if (compare_ == nullptr) compare_ = new TComparePage(shell_->Tabs(), pageControl_);
    widget = compare_;
  } else if (page.Name == "AdvTS_Project") {
    if (projectPage_ == nullptr) {
      projectPage_ = new QWidget(pageControl_);
      projectPage_->setObjectName("AdvTS_Project");
    }
    widget = projectPage_;
  } else if (widget == nullptr) {
    widget = new QWidget(pageControl_);
    widget->setObjectName(QString::fromStdString(page.Name));
    // Tells PageRemoved that the widget was made here for this tab alone and must be deleted with
    // it.
    widget->setProperty("zephraPlaceholder", true);
  }
  // Inserting into an empty page control makes the new tab current and would otherwise be reported
  // as the user's choice.
  syncing_ = true;
  pageControl_->insertTab(index, widget, QString::fromStdString(ShownTabCaption(page.Caption)));
  // Only pages with kTagView can be closed. The button is taken off both sides, because the widget
  // style decides on which side it sits.
  if (page.Tag != kTagView) {
    pageControl_->tabBar()->setTabButton(index, QTabBar::RightSide, nullptr);
    pageControl_->tabBar()->setTabButton(index, QTabBar::LeftSide, nullptr);
  }
  syncing_ = false;
}

void TFormMain::PageRemoved(int index) {
  syncing_ = true;
  // Fetched before the removal, since the index then means another page. removeTab does not delete
  // the widget: views and the two fixed pages live on, a placeholder is deleted here.
  QWidget* widget = pageControl_->widget(index);
  pageControl_->removeTab(index);
  if (widget != nullptr && widget->property("zephraPlaceholder").toBool()) delete widget;
  syncing_ = false;
  // a comparison shown meanwhile lets go of the view closed
  if (compare_ != nullptr && shell_->Tabs().ActivePage() == kComparePage) compare_->FillAndReload();
}

void TFormMain::ActivePageSet(int index) {
  // The list has already changed its page, so currentChanged must not ask it to do so again.
  syncing_ = true;
  pageControl_->setCurrentIndex(index);
  syncing_ = false;
}

void TFormMain::CaptionSet(int index) {
  pageControl_->setTabText(
      index, QString::fromStdString(ShownTabCaption(shell_->Tabs().Page(index).Caption)));
}

void TFormMain::LockUpdates(bool lock) {
  // Calls come in pairs: each lock puts a wait cursor on Qt's stack of override cursors and its
  // unlock takes one off. A missing unlock would leave the window without repainting.
  setUpdatesEnabled(!lock);
  if (lock)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

// Runs the options dialog and carries its outcome to the parts that keep copies of the settings.
// Language and currency are dealt with through the callbacks while the dialog runs; the rest
// follows after it.
void TFormMain::SettingsClick() {
  zephra::TMainWindowCore& core = shell_->Core();
  const auto changes = zephra::RunSettingsDialog(
      this, ExecDialog, [&core](int id) { core.SetActiveLanguage(id); },
      [&core](int id) { return core.CurrencyChangeConfirmed(id); },
      [&core](int id) { core.ChangeCurrency(id, true); });  // asked while the options showed
  // Without a result, nothing is applied.
  if (!changes) return;
  if (changes->Archive && shell_->LoadTypeList) shell_->LoadTypeList();
  if (changes->UnitSystem) core.FollowUnitSystem();
  zephra::ApplySettingsToViews(*changes, shell_->Tabs());
  // Comes after the views have taken the settings, because the comparison reads its values from
  // them.
  core.ReloadShownComparison();
  searchDialogs_->SettingsChanged();
}

// Runs the product-selection dialog and returns the outcome without storing it; MI_SetCategories,
// for one, writes HideCat to the state itself.
zephra::TProductSelectionAnswer TFormMain::ProductSelection() {
  // Without a fan list no dialog is shown, and the answer is the present HideCat with Continued
  // true.
  zephra::TProductSelectionAnswer answer{shell_->State().HideCat, true};
  zephra::TListOfFans* fans = zephra::EngineGlobals().ListOfFans.get();
  if (fans != nullptr)
    answer.Continued = zephra::RunProductSelection(this, ExecDialog, *fans, *shell_->Env().Prompts,
                                                   answer.HideCat);
  return answer;
}

void TFormMain::ShowHistory() {
  zephra::ShowHistoryDialog(this, ExecDialog, shell_->Startup().HistoryConnection(),
                            *shell_->Env().Prompts, zephra::Globals().LastUpdate);
}

void TFormMain::InstallPackages() {
  zephra::TStartup& startup = shell_->Startup();
  // The online test runs before the dialog opens, so the dialog starts with a fresh result and not
  // with that of the program's start.
  zephra::RunPackagesDialog(this, ExecDialog, startup.Data().CheckOnline(startup.Updater()));
}
