#pragma once

// The program's main window: menu, toolbar panels, version label, online badge and
// the page control with the comparison tab, the project tab, the fan views and
// " more ". Its life (start-up, first view, deferred start, close) and its commands
// are in the core's TMainShell; the window builds the widgets, mirrors the tab model
// and shows the dialogs.

#include <QEvent>
#include <QMainWindow>
#include <QPixmap>
#include <functional>
#include <map>
#include <memory>

#include "app/core/main_shell.h"
#include "app/ui/lcc_page.h"
#include "app/ui/project_page.h"
#include "base/ui/report/report.h"

class QDialog;
class TComparePage;
class TSelectionPanel;
class QLabel;
class QTabWidget;
class QToolButton;

namespace zephra::ui {
class TDaraVaveLauncher;
class TExpertLauncher;
}  // namespace zephra::ui

// Events posted to the main window (QEvent::User + message number).
inline constexpr QEvent::Type kDeferredStartEvent =
    static_cast<QEvent::Type>(QEvent::User + zephra::WM_DEFERREDSTART);
inline constexpr QEvent::Type kOpenProjectFanEvent =
    static_cast<QEvent::Type>(QEvent::User + zephra::WM_OPENPROJECTFAN);

// A posted message naming a project position by its id.
class TPositionEvent : public QEvent {
 public:
  TPositionEvent(QEvent::Type type, std::uint64_t id) : QEvent(type), ID(id) {}
  std::uint64_t ID;
};

namespace zephra {
class TSearchDialogs;
}

class TFormMain : public QMainWindow, private zephra::TViewTabs::IMirror {
  Q_OBJECT

 public:
  // The window's size when it opens: its client area on a 1280 x 800 screen below the
  // title bar and frame; on a smaller screen it opens no larger than its room.
  static constexpr int kDefaultWidth = 1280, kDefaultHeight = 760;
  // The least a user can make it: within what a 1280 x 720 screen leaves inside the
  // window's frame (thin borders beside it, 25 px or more for its title bar and the edge
  // below) and above the desktop's panel (30 px): 1278 x 665; and high enough that the
  // fan view's pressure chart keeps room for its curves' captions beside their curves.
  static constexpr int kLeastWidth = 1278, kLeastHeight = 660;

  // env lives as long as the window (prompts required); factory makes the fan views.
  explicit TFormMain(zephra::TShellEnvironment& env, zephra::TFanViewFactory factory = {},
                     QWidget* parent = nullptr);
  ~TFormMain() override;

  // Places the window in the free room of the screen it shows on, at its default size
  // where the room allows, lower where not (ui::FittedIntoArea). Before it is shown the
  // frame is guessed; the window is placed once more when the window manager has framed
  // it.
  void FitIntoScreen();

  // The start-up (FormCreate): checks, data, surface, user settings.
  void FormCreate();
  zephra::TMainShell& Shell() { return *shell_; }

  // Shows a dialog modally; tests replace it to answer without a display.
  std::function<int(QDialog&)> ExecDialog;
  // Shows a prepared report in the preview (modal); tests replace it to keep the pages.
  std::function<void(zephra::report::TReport&)> ShowPreview;

  QTabWidget* PageControl() const { return pageControl_; }
  QLabel* VersionLabel() const { return versionLabel_; }
  QLabel* OnlineBadge() const { return onlineBadge_; }
  QToolButton* ToolbarPanel(const std::string& name) const;
  // The tab "PROJECT": the project editor's parent.
  QWidget* ProjectPage() const { return projectPage_; }
  // The project editor; null before the surface was built.
  zephra::TProjectPage* ProjectEditor() const { return projectEditor_.get(); }
  QWidget* PageControlPanel() const { return pageControlPanel_; }
  // The catalogue browser's panel (after the start) and the comparison tab.
  TSelectionPanel* SelectionPanel() const { return selection_; }
  TComparePage* ComparePage() const { return compare_; }
  // "Show DV - Info" for the selected fan node; nothing without one.
  void ShowDVInfo();
  // "Print": the active fan view's data sheet, on the comparison tab the comparison
  // print, on the project tab the project editor's print.
  void PrintClick();
  // The comparison print: options dialog, then the catalogue print or the comparison.
  void PrintComparison();
  // "Copy Diagram": the comparison's curve chart or the active view's detailed print
  // chart to the clipboard, as a picture (PNG) or as a vector drawing (SVG).
  void CopyDiagram(bool vector);
  // An "Abbreviations" item: the list of symbols in that language.
  void ShowSymbols(int langID);

  // Menus, window shortcuts and toolbar panels from the command table (again after
  // commands were registered).
  void RebuildMenus();
  // The toolbar panels at their places (from 237 in steps of 100, hidden ones skipped).
  void LayoutToolbar();
  // The online test again (a click on the badge).
  void RetestOnline();
  // Every caption in the program language, then the language files.
  void Translate();
  // Every window of the program in the language: Qt's texts, this window, and the
  // windows that follow the language notifier.
  void ApplyLanguage(int langID);

  // Dialogs of the commands.
  void ShowToolbarDialog();
  void ShowShortCuts();
  void ShowAbout();
  // "Label export" (F3): the nameplate export on the server the settings name.
  void ExportNameplates();
  void ShowNotiBox(const zephra::TNotiBox& box);
  // The shell dialogs: settings, product selection, change history, data packages.
  void SettingsClick();
  // The product selection; returns how the user left it (HideCat, Continued).
  zephra::TProductSelectionAnswer ProductSelection();
  void ShowHistory();
  void InstallPackages();

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildSurface();
  void BuildToolbar();
  void BuildSelectionPanel();
  void LoadBadges();
  void UpdateOnlineBadge();
  // IMirror
  void PageInserted(int index) override;
  void PageRemoved(int index) override;
  void ActivePageSet(int index) override;
  void CaptionSet(int index) override;
  void LockUpdates(bool lock) override;

  std::unique_ptr<zephra::TMainShell> shell_;
  // The project editor on the tab "PROJECT" (made with the surface).
  std::unique_ptr<zephra::TProjectPage> projectEditor_;
  // The life-cycle-cost editor (made with the surface, shown modally).
  std::unique_ptr<zephra::TLCCPage> lccEditor_;
  std::unique_ptr<zephra::TSearchDialogs> searchDialogs_;
  QWidget* toolbar_ = nullptr;
  std::map<std::string, QToolButton*> panels_;
  QTabWidget* pageControl_ = nullptr;
  QWidget* pageControlPanel_ = nullptr;
  QWidget* projectPage_ = nullptr;
  TSelectionPanel* selection_ = nullptr;
  TComparePage* compare_ = nullptr;
  QLabel* versionLabel_ = nullptr;
  QLabel* onlineBadge_ = nullptr;
  std::map<std::string, QPixmap> badges_;  // "FEI", "ErPReady", "NotAffected", "EX", "AMCA"
  // The expert search (DodUrir), made on first use.
  std::unique_ptr<zephra::ui::TExpertLauncher> expert_;
  void WireExpertSearch();
  std::unique_ptr<zephra::ui::TDaraVaveLauncher> daravave_;
  void WireDaraVave();
  bool syncing_ = false;
  bool created_ = false;
  bool shown_ = false;
  bool closed_ = false;
  bool closeAsking_ = false;  // the close's questions are open
};
