// The program's windows in the screenshot tool.
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>
#include <filesystem>
#include <fstream>

#include "app/core/dv_info.h"
#include "app/core/shell_environment.h"
#include "app/core/shell_settings.h"
#include "app/core/startup.h"
#include "app/core/view_tabs.h"
#include "app/ui/about_form.h"
#include "app/ui/catalogue_browser_form.h"
#include "app/ui/compare_print_form.h"
#include "app/ui/compare_reports.h"
#include "app/ui/comparison_form.h"
#include "app/ui/dv_info_form.h"
#include "app/ui/fan_view_factory.h"
#include "app/ui/main_window_form.h"
#include "app/ui/msg_dlg_update_form.h"
#include "app/ui/rib_setting_form.h"
#include "app/ui/shortcut_list_form.h"
#include "app/ui/splash_form.h"
#include "base/db/connection_owner.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/ui/report/report_preview.h"
#include "engine/engine_settings.h"
#include "search/core/hand_over.h"
#include "tests/support/sample_catalogue.h"
#include "tools/screens/screens.h"
#include "viewer/core/view_toolbar.h"
#include "viewer/ui/fan_view_form.h"

namespace zephra::ui {

namespace {

namespace fs = std::filesystem;

// A started main window on a copy of the sample catalogue, with the update server
// down; the copy and the environment live as long as the window.
class TStartedWindow : public QObject {
 public:
  // Lays out a complete program folder in a temporary directory and points the environment at it.
  // The window thus writes its settings and temporary files there and not into the sample data. A
  // missing res or Data folder makes the copy throw, which ends the screen before a window exists.
  TStartedWindow(TScreenContext& context, QObject* parent) : QObject(parent) {
    const fs::path app = fs::path(dir_.path().toStdString()) / "app";
    fs::create_directories(app);
    // From the top level just the ".db" files and res.dat are taken; subfolders are not entered
    // here and are copied separately below.
    for (const auto& entry : fs::directory_iterator(context.DataFolder())) {
      const std::string ext = entry.path().extension().string();
      if (ext == ".db" || entry.path().filename() == "res.dat")
        fs::copy_file(entry.path(), app / entry.path().filename());
    }
    fs::copy(fs::path(context.DataFolder()) / "res", app / "res", fs::copy_options::recursive);
    // the drawings, wiring diagrams and construction schemes the program finds beside it
    fs::copy(fs::path(context.DataFolder()) / "Data", app / "Data", fs::copy_options::recursive);
    {
      // The update source is a port on the machine itself, so the start does not depend on a
      // network. The inner braces close the stream, so the file is complete before the window
      // reads it.
      std::ofstream cfg(app / kUpdateStateFileName);
      cfg << "[UpdateInfo]\nSource=http://127.0.0.1:1/Update/Zephra10.INF\n";
    }
    // Both folder paths end with a slash, because file names are appended to them directly.
    Env.AppDir = app.string() + "/";
    Env.TempDir = dir_.path().toStdString() + "/temp/";
    Env.RegistryFile = dir_.path().toStdString() + "/registry.ini";
    {
      // the program in the screenshots' language, as its setting keeps it
      std::ofstream registry(Env.RegistryFile);
      // A context in German, for example, writes LangID=1031 under the section named by
      // kRegistryKey. The window reads its language from here, so the file must exist before the
      // window starts.
      registry << "[" << kRegistryKey << "]\nLangID=" << context.LangID() << "\n";
    }
    Env.Prompts = &context.Prompts;
  }
  // Passed to the window's constructor and read again later through Shell().Env(), for example for
  // the catalogue folder.
  TShellEnvironment Env;

 private:
  // Deletes the whole copy when this object is destroyed, so no path in Env may be used after
  // that.
  QTemporaryDir dir_;
};

// The main window switches its language through its core, as the settings do.
void SwitchedByItsCore(TFormMain& window) {
  // The lambda refers to the window without owning it, so the switch must not be used once the
  // window is gone.
  new TLanguageSwitch(&window,
                      [&window](int langID) { window.Shell().Core().SetActiveLanguage(langID); });
}

std::unique_ptr<QWidget> StartedMainWindow(TScreenContext& context, bool views = false) {
  // Owns the environment while the window is still being built: if a constructor throws, the
  // holder removes the temporary copy. Later the window takes it over as a child.
  auto holder = std::make_unique<QObject>();
  auto* started = new TStartedWindow(context, holder.get());
  // Both forms get the same environment; the factory decides whether tabs hold real fan views.
  // Screens that go on to ActiveView ask for views, since that function throws when the active
  // viewer is not a TFormViewer.
  auto window =
      views ? std::make_unique<TFormMain>(started->Env, ProgramFanViewFactory(context.Prompts))
            : std::make_unique<TFormMain>(started->Env);
  SwitchedByItsCore(*window);
  // The deferred start's dialogs (product selection) are answered without showing them.
  window->ExecDialog = [](QDialog&) { return 2; };
  holder.release()->setParent(window.get());
  // The window is destroyed before its holder (a child): the copy outlives the start.
  window->FormCreate();
  window->show();
  // Handles the events already queued by the start and by show, so that callers find the window
  // laid out.
  QCoreApplication::processEvents();
  return window;
}

// The fan views of each kind in the started window at its default size, on one of its
// pages.
struct TViewKind {
  // Part of the screen name, as in "main-window-ec-fan-curves". The main-window-every-kind screen
  // also compares it as text to leave kinds out, so renaming an entry can change which views that
  // screen opens.
  const char* Name;
  // Looked up in the sample catalogue together with MotorID; a pair that is not found there makes
  // the screen throw.
  const char* Type;
  int MotorID;
  // Inserted in the middle of the screen's description, after "with" and before "on its", so it is
  // worded to fit there.
  const char* State;
};
// Lives as long as the program, which lets the registered lambdas keep references to its entries.
// The first entry also serves the project screen through kViewKinds[0].
constexpr TViewKind kViewKinds[] = {
    {"fan", "WAX 250-4E", -1, "a single fan (WAX 250-4E)"},
    {"ec-fan", "PLG 400-EC", -1, "an EC fan rated for 380-480 V (PLG 400-EC)"},
    {"wheel", "PLGN 400", 1, "a free-running wheel (PLGN 400)"},
    {"belt", "RBR 400", 3, "a belt-driven fan (RBR 400)"},
    {"grid", "VELSTRA RF 250-EC", -1, "a fan grid (VELSTRA RF 250-EC in 3000 x 1500 mm)"},
    {"curtain", "TLS 1000-EC", -1, "an air curtain (TLS 1000-EC)"},
    {"compact", "AHU 400-EC", -1, "a compact air-handling unit (AHU 400-EC)"}};
// A page's name for the screen list, paired with the number that PageClick takes.
struct TViewPage {
  const char* Name;
  int Page;
};
// Combined with every kind above: 7 kinds and 5 pages give 35 screens at the default size and 35
// more at the least size. A new entry here therefore adds 14 screens.
constexpr TViewPage kViewPages[] = {{"curves", fpLineFields},
                                    {"techdata", fpTecData},
                                    {"drawing", fpDrawing},
                                    {"documentation", fpTender},
                                    {"offer", fpOffer}};

// Loads a sample fan into a view of the started window (a grid in 3000 x 1500 mm).
void LoadSampleFan(TFormMain& main, viewer::TFormViewer& view, const char* type, int motorID) {
  // The catalogue is loaded when the fan is not known yet, from the started window's own copy.
  // Later calls find the fan and skip the loading.
  if (test::FindSampleFan(type, motorID) == nullptr)
    test::LoadSampleCatalogue(main.Shell().Env().AppDir);
  // Searched again because the loading may have just made the fan available; null now means that
  // the catalogue has no such fan.
  const TFanListItem* fan = test::FindSampleFan(type, motorID);
  if (fan == nullptr) throw std::runtime_error(std::string("no sample fan ") + type);
  // Grid sizes are entered for grid fans alone and before LoadFan, which takes them from the
  // view's request.
  if (fan->GridType() != plvNone) {
    TFGData& grid = view.Request().FGData;
    grid.FreeWidth = 3000, grid.FreeHeight = 1500, grid.FreeLength = 900;
    grid.HCount = 3, grid.VCount = 2;
    // The limits enclose the size above: 3000 lies between 1000 and 4000, 1500 between 1000 and
    // 3000. A changed size should be kept within them.
    grid.minWidth = 1000, grid.maxWidth = 4000, grid.minHeight = 1000, grid.maxHeight = 3000;
  }
  view.LoadFan(*fan);
}

// Returns the view of the tab that is active at the time of the call, so it has to be asked again
// after a new tab is opened. No viewer and a viewer of another type both end in the exception, as
// dynamic_cast gives null for either.
viewer::TFormViewer& ActiveView(TFormMain& main) {
  auto* view = dynamic_cast<viewer::TFormViewer*>(main.Shell().Tabs().GetActiveViewer());
  if (view == nullptr) throw std::runtime_error("the started window has no fan view");
  return *view;
}

// The fan opens in a new tab, as the searches open it: the view is filled before it has
// been laid out, and what it fills then (the wiring diagram at its first size) must not
// widen the window.
std::unique_ptr<QWidget> MainWindowWithView(TScreenContext& context, const TViewKind& kind,
                                            int page) {
  auto window = StartedMainWindow(context, true);
  auto* main = static_cast<TFormMain*>(window.get());
  // The new tab becomes the active one, so ActiveView below returns its view and not the one the
  // start opened.
  main->Shell().Tabs().NewViewerTab(true);
  viewer::TFormViewer& view = ActiveView(*main);
  LoadSampleFan(*main, view, kind.Type, kind.MotorID);
  // The page is chosen after the fan is loaded; ShowState then brings the view up to date, and the
  // queued events are handled before the picture is taken.
  view.Viewer().PageClick(page);
  view.ShowState();
  QCoreApplication::processEvents();
  return window;
}

// The comparison tab of the started window over two fan views, both checked; the first
// fan's point fixed at firstPoint when it has a flow (else neither view has a point).
std::unique_ptr<QWidget> MainWindowComparing(TScreenContext& context, const char* first,
                                             const char* second, int page, int secondCount = 1,
                                             TdblPoint firstPoint = {0, 0}) {
  auto window = StartedMainWindow(context, true);
  auto* main = static_cast<TFormMain*>(window.get());
  // The first fan goes into the view that the started window already has; a new tab is opened just
  // for the second.
  LoadSampleFan(*main, ActiveView(*main), first, -1);
  // With {1500, 100} the view gets OPVol 1500 and OPdp 100; the default {0, 0} skips the block.
  if (firstPoint.X > 0) {
    viewer::TFormViewer& view = ActiveView(*main);
    view.Request().OPVol = firstPoint.X;
    view.Request().OPdp = firstPoint.Y;
    // Set together with the point, before SetOPPoint applies what the request holds.
    view.Request().Arretiert = true;
    view.SetOPPoint();
  }
  main->Shell().Tabs().NewViewerTab(true);
  // The count belongs to the request of the new view, so it is set after the tab is opened and
  // before the fan is loaded into it.
  ActiveView(*main).Request().FanCount = secondCount;
  LoadSampleFan(*main, ActiveView(*main), second, -1);
  QCoreApplication::processEvents();
  // Switched after both views are filled and their events handled, so the comparison finds two
  // loaded fans. The rows are marked after this step.
  main->Shell().Tabs().SetActivePage(kComparePage);
  QCoreApplication::processEvents();
  // both fans checked, as the user compares them
  for (TCompareRow& row : main->ComparePage()->Comparison().Rows) row.Checked = true;
  // The marks were set in the comparison's data behind the page's back; Reload makes the page take
  // them over before the wanted page is shown.
  main->ComparePage()->Reload();
  main->ComparePage()->ShowPage(page);
  QCoreApplication::processEvents();
  return window;
}

// The started window after the wizard handed a fan over: the fan in a new view, the
// catalogue browser on its series.
std::unique_ptr<QWidget> MainWindowAfterHandOver(TScreenContext& context, const char* type,
                                                 int motorID) {
  auto window = StartedMainWindow(context, true);
  auto* main = static_cast<TFormMain*>(window.get());
  // The lookup of LoadSampleFan, needed here on its own because the hand-over opens the view
  // itself and just needs the fan's record.
  if (test::FindSampleFan(type, motorID) == nullptr)
    test::LoadSampleCatalogue(main->Shell().Env().AppDir);
  const TFanListItem* fan = test::FindSampleFan(type, motorID);
  if (fan == nullptr) throw std::runtime_error(std::string("no sample fan ") + type);
  TFindFanWith with;
  // Gives the record its starting values, so it has to run before the fields are filled; the ones
  // not named below keep those values.
  InitFindFanWith(with);
  with.MainFilter = {fan->Frequency, fan->Motortype, ""};
  with.Frequency = fan->Frequency;
  with.FanCount = 1;
  // Category, series, motor and type all come from the same fan record, so that the view and the
  // browser land on the same fan.
  with.MainCat = fan->MainCat, with.SubCat = fan->SubCat, with.SerieID = fan->SerieID;
  with.MotorID = fan->MotorID;
  with.vTyp = fan->vTyp;
  // The operating point travels with the record, as a wizard's result does; the view is not given
  // one separately.
  with.OPVol = 2000, with.OPdp = 300;
  // A hand-over holds a list of records; with a single one in it, one fan is opened.
  OpenHandOver(main->Shell().Opener(), TFanHandOver{TChoiceSource::DaraVave, {with}});
  QCoreApplication::processEvents();
  return window;
}

// The sample catalogue, read only.
void OpenSampleCatalogue(TQmADOCom& com, TScreenContext& context) {
  // Source, catalogue and mode have to be set before StartConn opens the connection. The caller
  // owns com and has to keep it while reading from it.
  com.SetProvider(Globals().DBProvider);
  com.SetSource(context.DataFolder() + "/");
  com.SetCatalog("ZephraDB.mdb");
  com.SetMode(TDBmode::dbmRead);
  com.StartConn();
}

// The comparison's print options as the print command opens them, kept with the dialog.
class TComparePrintOptionsScreen : private TPrintOptionsCompare, public TFormPrintOptionsCompare {
 public:
  // Base classes are built in the order they are declared, so the options exist before the form
  // receives the reference to them, and they are destroyed after the form. Swapping the two bases
  // would hand the form an object that is not built yet.
  explicit TComparePrintOptionsScreen(int langID)
      : TPrintOptionsCompare(Options(langID)),
        TFormPrintOptionsCompare(static_cast<TPrintOptionsCompare&>(*this)) {}

 private:
  // Static because it runs before the object exists: its result initialises the first base.
  static TPrintOptionsCompare Options(int langID) {
    TPrintOptionsCompare o;
    o.hasRemark = o.ShowSummary = true;
    o.MoveCBs();
    o.LoadLanguages(Globals().AppLangList, langID);
    // Uses the same Click a user's choice would go through, so anything that depends on these
    // boxes follows as well.
    o.Click(CB_Linefield);
    o.Click(CB_Octaves);
    return o;
  }
};

}  // namespace

// Registers the screens with a name, a description and a function that builds the window. The
// functions run later, so whatever they capture must still be valid after this function has
// returned.
void AddAppScreens(TScreenList& list) {
  list.Add("main-window-empty", "main window before the start-up, nothing loaded",
           [](TScreenContext& context) -> std::unique_ptr<QWidget> {
             // Static because the returned window outlives the lambda. The prompts are entered
             // anew at every call, as they belong to the context of that call.
             static TShellEnvironment env;
             env.Prompts = &context.Prompts;
             auto window = std::make_unique<TFormMain>(env);
             SwitchedByItsCore(*window);
             return window;
           });
  // The lambdas capture references to entries of the two constant tables, not to loop copies, so
  // they stay valid after the loops end.
  for (const TViewKind& kind : kViewKinds)
    for (const TViewPage& page : kViewPages)
      list.Add(std::string("main-window-") + kind.Name + "-" + page.Name,
               std::string("main window at its default size with ") + kind.State + " on its " +
                   page.Name + " page",
               [&kind, &page](TScreenContext& context) {
                 return MainWindowWithView(context, kind, page.Page);
               });
  // the same at the least size a user can shrink the window to: every chart and field
  // still shows whole (or its scroll bars bring it into sight)
  for (const TViewKind& kind : kViewKinds)
    for (const TViewPage& page : kViewPages)
      list.Add(std::string("main-window-") + kind.Name + "-" + page.Name + "-least-size",
               std::string("main window at its least size with ") + kind.State + " on its " +
                   page.Name + " page",
               AtLeastSize([&kind, &page](TScreenContext& context) {
                 return MainWindowWithView(context, kind, page.Page);
               }));
  list.Add("main-window-every-kind",
           "main window at its default size with a view of each kind open (a single fan, a "
           "belt-driven fan, a fan grid, an air curtain), the air curtain shown on its "
           "techdata page",
           [](TScreenContext& context) -> std::unique_ptr<QWidget> {
             auto window = StartedMainWindow(context, true);
             auto* main = static_cast<TFormMain*>(window.get());
             // The started window already has one view, which takes the first kind; a new tab is
             // opened from the second kind on.
             bool first = true;
             for (const TViewKind& kind : kViewKinds) {
               // Turned into a std::string so that the comparisons below look at the characters
               // and not at the addresses of the literals. Three kinds are skipped, which leaves
               // four views.
               const std::string name = kind.Name;
               // single fans as well (a compact unit's view is one)
               if (name == "wheel" || name == "ec-fan" || name == "compact") continue;
               if (!first) main->Shell().Tabs().NewViewerTab(true);
               first = false;
               LoadSampleFan(*main, ActiveView(*main), kind.Type, kind.MotorID);
               QCoreApplication::processEvents();
             }
             // The curtain was loaded last among the kinds not skipped, so it is in the active
             // view here. Changing the order of kViewKinds would change which view is shown.
             ActiveView(*main).Viewer().PageClick(fpTecData);
             ActiveView(*main).ShowState();
             QCoreApplication::processEvents();
             return window;
           });
  list.Add("main-window-compare-two-fans",
           "main window on the comparison tab with two fans (WAX 250-4E, PLGN 400)",
           [](TScreenContext& context) {
             return MainWindowComparing(context, "WAX 250-4E", "PLGN 400", 0);
           });
  list.Add("main-window-compare-two-fans-octaves",
           "main window on the comparison's octave page with two fans (WAX 250-4E, PLGN 400)",
           [](TScreenContext& context) {
             return MainWindowComparing(context, "WAX 250-4E", "PLGN 400", 1);
           });
  list.Add("main-window-compare-fan-without-point-octaves",
           "main window on the comparison's octave page: a fan with its point (WAX 250-4E at "
           "1500 m\u00b3/h / 100 Pa) and one without (PLGN 400), which asks for a point",
           [](TScreenContext& context) {
             // The 1 before the point is the default fan count, written out because the point is
             // the last parameter.
             return MainWindowComparing(context, "WAX 250-4E", "PLGN 400", 1, 1, {1500, 100});
           });
  // the comparison and the project tab at the least size as well
  list.Add("main-window-compare-two-fans-least-size",
           "main window at its least size on the comparison tab with two fans (WAX 250-4E, "
           "PLGN 400)",
           AtLeastSize([](TScreenContext& context) {
             return MainWindowComparing(context, "WAX 250-4E", "PLGN 400", 0);
           }));
  list.Add("main-window-project-least-size",
           "main window at its least size on the project tab, a fan in a new view beside it",
           AtLeastSize([](TScreenContext& context) {
             auto window = MainWindowWithView(context, kViewKinds[0], fpLineFields);
             // The project tab is opened after the view is loaded, so the view stays in the window
             // beside it.
             static_cast<TFormMain*>(window.get())->Shell().Tabs().SetActivePage(kProjectPage);
             QCoreApplication::processEvents();
             return window;
           }));
  list.Add("main-window-compare-fan-and-grid",
           "main window on the comparison tab with a fan (WAX 250-4E) and ten fans of a "
           "grid (XRC 250-EC)",
           [](TScreenContext& context) {
             // Same path as for two single fans, but FanCount 10 is put into the second view's
             // request.
             return MainWindowComparing(context, "WAX 250-4E", "XRC 250-EC", 0, 10);
           });
  list.Add("main-window-wizard-hand-over",
           "main window after the wizard handed over a plug fan (PLGN 400): its view and "
           "the catalogue browser on its series",
           [](TScreenContext& context) { return MainWindowAfterHandOver(context, "PLGN 400", 1); });
  list.Add("main-window-after-start",
           "main window after the start on the sample catalogue, offline",
           [](TScreenContext& context) { return StartedMainWindow(context); });
  list.Add("splash", "splash window with the start picture, a third of the start-up done",
           [](TScreenContext& context) -> std::unique_ptr<QWidget> {
             auto splash = std::make_unique<TFormSplash>(context.DataFolder() + "/", "Zephra10");
             // The window is owned by the unique_ptr; if it deleted itself on closing, it would be
             // deleted a second time there.
             splash->setAttribute(Qt::WA_DeleteOnClose, false);
             // 6 of 19 steps are taken in the loop, which is about 32 percent of the bar.
             splash->Model().SetSteps(19);
             for (int i = 0; i < 6; ++i)
               splash->Model().NextStep(TranslateText("Ventilatoren werden geladen") + "...");
             return splash;
           });
  list.Add("update-question", "update question for an old catalogue",
           [](TScreenContext&) -> std::unique_ptr<QWidget> {
             auto dialog = std::make_unique<TMsgDlgUpdate>();
             TQuestion question;
             question.Text = TranslateText("Datenbank veraltet, Update wird empfohlen");
             // Pairs each caption with the answer its button gives. The captions are fixed English
             // texts, while the question above is translated.
             question.Buttons = {{"Update now", kUpdateNow}, {"Later", kUpdateLater}};
             dialog->SetQuestion(question);
             return dialog;
           });
  list.Add("toolbar-dialog", "toolbar options with DodUrir hidden",
           [](TScreenContext&) -> std::unique_ptr<QWidget> {
             return std::make_unique<TFormRibSetting>(TToolBarPanels{});
           });
  list.Add("about", "about box", [](TScreenContext&) -> std::unique_ptr<QWidget> {
    auto about = std::make_unique<TFormAbout>(nullptr);
    about->ShowEngineVersion();  // as the main window opens it
    return about;
  });
  list.Add("terms", "terms of use from the sample notification texts",
           [](TScreenContext& context) -> std::unique_ptr<QWidget> {
             // A QObject shell around the connection, so that it can be made a child of the form
             // and be deleted with it.
             struct TConnection : QObject {
               TQmADOCom noti;
             };
             auto* connection = new TConnection;
             connection->noti.SetProvider(Globals().DBProvider);
             connection->noti.SetSource(context.DataFolder() + "/");
             connection->noti.SetCatalog("TxtNoti.mdb");
             connection->noti.SetMode(TDBmode::dbmRead);
             // Opened before the form is built, because the constructor is given the ADO
             // connection from it.
             connection->noti.StartConn();
             auto terms = std::make_unique<TFormNutzungHinweise>(connection->noti.ADOConnection());
             // Children are deleted in the base class destructors, after the form's own destructor
             // has run, so the form has its connection to the end.
             connection->setParent(terms.get());
             terms->LoadText(context.LangID());
             return terms;
           });
  list.Add("notification", "notification box with a PDF",
           [](TScreenContext& context) -> std::unique_ptr<QWidget> {
             auto box = std::make_unique<TFormNotiInfo>(context.DataFolder(), context.Prompts);
             box->NotiText =
                 TranslateText("Bitte beachten Sie die geänderten Einbaumaße dieser Baureihe.");
             box->PDF_File = "Hinweis.pdf";
             // Called last, as it fills the box from the text and the PDF name set above.
             box->FillRVE();
             return box;
           });
  // The catalogue browser on the started window: a series chosen by the record of
  // one of its fans.
  const auto withSeries = [](TScreenContext& context, TFindFanWith with) {
    // Started without the fan view factory, since these screens show the browser and not a fan
    // view. The lambda is local, so the two screens that use it capture a copy.
    auto window = StartedMainWindow(context);
    auto* main = static_cast<TFormMain*>(window.get());
    // Without a selection panel the window is returned as started, with nothing selected.
    if (main->SelectionPanel() != nullptr) {
      main->SelectionPanel()->Browser().SelectInBrowser(with);
      // Called after the browser has made its selection, so that the rest of the panel follows it.
      main->SelectionPanel()->Mirror();
    }
    QCoreApplication::processEvents();
    return window;
  };
  list.Add("main-window-series",
           "main window with a series selected: fan list and quick information",
           [withSeries](TScreenContext& context) {
             TFindFanWith with;
             // Must precede the assignments, as it sets the whole record to its starting values.
             InitFindFanWith(with);
             with.MainFilter = {"50Hz", "AC", ""};
             with.MainCat = 1, with.SubCat = 1, with.SerieID = 1, with.vTyp = "WAX 250-4E";
             return withSeries(context, with);
           });
  list.Add("main-window-fan-grid", "main window with the fan-grid panel of an IEC fan grid",
           [withSeries](TScreenContext& context) {
             TFindFanWith with;
             InitFindFanWith(with);
             with.MainFilter = {"50Hz", "IEC", ""};
             // These numbers have to match a series of the sample catalogue that passes the filter
             // above; a changed catalogue needs them adjusted.
             with.MainCat = 9, with.SubCat = 2, with.SerieID = 1, with.MotorID = 1;
             return withSeries(context, with);
           });
  list.Add("compare-empty", "comparison tab without open fans",
           [](TScreenContext&) -> std::unique_ptr<QWidget> {
             struct TTabs : QObject {
               // The view factory returns null, so these tabs cannot supply a fan view and the
               // comparison stays empty.
               TViewTabs tabs{[] { return std::unique_ptr<IFanView>(); }};
             };
             auto* tabs = new TTabs;
             auto page = std::make_unique<TComparePage>(tabs->tabs);
             // The page works on the tabs it was given, so they become its child and are deleted
             // after the page's own destructor has run.
             tabs->setParent(page.get());
             // The page stands alone here, without a main window that would give it a size.
             page->resize(1100, 700);
             return page;
           });
  list.Add(
      "compare-print-options",
      "print options of the comparison: a remark, the summary offered, curves and octaves checked",
      [](TScreenContext& context) -> std::unique_ptr<QWidget> {
        return std::make_unique<TComparePrintOptionsScreen>(context.LangID());
      });
  list.Add("dv-info", "data information of a sample fan type",
           [](TScreenContext& context) -> std::unique_ptr<QWidget> {
             // Local to the lambda: the data is read completely before the dialog is returned, so
             // the connection may close here.
             TQmADOCom com;
             OpenSampleCatalogue(com, context);
             TFanListItem fan;
             // The type and its display name get the same text. Together with the frequency it has
             // to name a fan of the sample catalogue, because value() below needs a result.
             fan.vTyp = fan.vTypAnzeige = "WAX 250-4E";
             fan.Frequency = "50Hz";
             return std::make_unique<TFormZwDVInfo>(ReadDVInfo(com, &fan).value());
           });
  list.Add("symbols-preview", "symbols and abbreviations in the report preview",
           [](TScreenContext& context) -> std::unique_ptr<QWidget> {
             TQmADOCom com;
             OpenSampleCatalogue(com, context);
             // Static so that the symbols outlive this call, while the connection and the report
             // end with it. Each call replaces the contents, so a preview should not count on the
             // list of an earlier one.
             static std::vector<TSymbol> symbols;
             symbols = ReadSymbolList(com);
             TSymbolsReport report(symbols, context.LangID());
             // Produces the pages that Prepared() passes to the preview, so it has to run before
             // the preview is built.
             report.Prepare();
             return std::make_unique<report::TReportPreview>(report.Report().Prepared(), 0,
                                                             context.Prompts);
           });
  list.Add("shortcuts", "shortcut list", [](TScreenContext&) -> std::unique_ptr<QWidget> {
    auto dialog = std::make_unique<TFormInfoShortCuts>();
    dialog->SetLabels();
    return dialog;
  });
}

}  // namespace zephra::ui
