#pragma once

// The tabs of the main window's page control without widgets: the comparison tab,
// the project tab, one tab per fan view and the tab " more " that opens another view.
// The model owns the views (made by a factory that the fan-view library registers),
// keeps the one-second rule of closing, the tab-change rules and the captions, and
// tells a mirror (the page control) what changed.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "viewer/core/fan_view_request.h"

namespace zephra {

class IBrowser;
class TProjectItem;
struct TFindFanWith;

// Tags of the pages.
inline constexpr int kTagFixed = 0;  // COMPARE and PROJECT
inline constexpr int kTagView = 1;
inline constexpr int kTagMore = 2;

inline constexpr char kCompareCaption[] = " COMPARE        ";
inline constexpr char kProjectCaption[] = "PROJECT";
inline constexpr char kMoreCaption[] = " more  ";
inline constexpr char kNewViewCaption[] = " Fan   ";
// A tab's caption as the page control shows it: the program's own words of the fixed
// tabs and of a view without a fan ("COMPARE", "PROJECT", "more", "Fan", "Fan 2") in the
// language of the program, a fan's or a position's caption as it is; without the blanks
// around it (the tab gives its text and its close button their own room, so that the
// tabs of several views fit the bar).
std::string ShownTabCaption(const std::string& caption);

// Page indexes of the two fixed tabs.
inline constexpr int kComparePage = 0;
inline constexpr int kProjectPage = 1;

// Makes a fan view (the fan-view library registers one; tests use their own).
using TFanViewFactory = std::function<std::unique_ptr<IFanView>()>;

struct TViewPage {
  std::string Name;  // "Compare_Fans", "AdvTS_Project", "AdvTS_NEW"; views ""
  int Tag = kTagFixed;
  std::string Caption;
  std::unique_ptr<IFanView> View;  // view tabs only
};

class TViewTabs {
 public:
  // What the page control shows follows the model through these calls.
  class IMirror {
   public:
    virtual ~IMirror() = default;
    virtual void PageInserted(int index) = 0;
    virtual void PageRemoved(int index) = 0;
    virtual void ActivePageSet(int index) = 0;
    virtual void CaptionSet(int index) = 0;
    // Window updates locked (true) and unlocked again.
    virtual void LockUpdates(bool lock) { (void)lock; }
  };

  // clockMs: a steady clock in milliseconds (tests inject their own).
  TViewTabs(TFanViewFactory factory, std::function<std::int64_t()> clockMs = {});
  ~TViewTabs();
  TViewTabs(const TViewTabs&) = delete;
  TViewTabs& operator=(const TViewTabs&) = delete;

  void SetMirror(IMirror* mirror) { mirror_ = mirror; }
  void SetBrowser(IBrowser* browser) { browser_ = browser; }
  void SetFactory(TFanViewFactory factory) { factory_ = std::move(factory); }
  bool HasFactory() const { return static_cast<bool>(factory_); }
  // The connection part of a new view's engine (provider, source, catalogue,
  // password); density, units, currency and grid sizes come from the settings.
  void SetConnection(const TFanViewEngineSettings& connection) { connection_ = connection; }
  const TFanViewEngineSettings& Connection() const { return connection_; }
  // The DaraVave search for all categories (CreateSearchForm(toEFAll)); false when
  // the user cancelled or there is none.
  std::function<bool()> RunDaraVave;
  // Called at the start of every tab change (the main window marks its grid sizes
  // dirty).
  std::function<void()> PageChanging;
  // Called with every new view before it is shown (the shell connects its hooks).
  std::function<void(IFanView&)> ViewMade;

  int PageCount() const { return static_cast<int>(pages_.size()); }
  const TViewPage& Page(int index) const { return pages_.at(index); }
  int ActivePage() const { return active_; }
  int MorePage() const { return PageCount() - 1; }
  int ViewCount() const { return PageCount() - 3; }

  // The view of the active tab / of a tab, when it is a view tab.
  IFanView* GetActiveViewer() const { return GetATSViewer(active_); }
  IFanView* GetATSViewer(int index) const;
  int IndexOfView(const IFanView* view) const;
  // The first view tab (page order) whose view is linked to the position; -1 none.
  int FindLinkedView(const TProjectItem* item) const;

  // A new view tab before " more ", its engine configured, active; the view shown
  // when asked. Throws when there is no factory or it makes no view.
  IFanView& NewViewerTab(bool show);
  // The one-second rule: no tab closes within the first second after any view tab
  // was created.
  bool ViewerTabCanClose(int index) const;
  // Closes a view tab (frees its view) when allowed and its view agrees (changes of its
  // position asked about); the page control's change rules run when the active tab
  // went. False when refused.
  bool CloseTab(int index);
  // The user activates a page: the tab-change rules run. " more " opens another fan: the
  // wizard when its setting is on, and a new view when it is off or the wizard was closed
  // without a fan.
  void SetActivePage(int index);
  // Code activates a page: no rules run.
  void ActivatePage(int index);
  // The page Ctrl+Tab (step 1) or Ctrl+Shift+Tab (step -1) goes to from a page: the next
  // one round, passing over " more ", which opens a view only when chosen by itself.
  int NeighbourPage(int from, int step) const;
  // Closes every view tab but the first, which ends active; a view whose position's
  // changes the user keeps (see IFanView::CanClose) stays open, active, with the views
  // left of it.
  void CloseAll();
  // Each view asked in page order whether it may close (the close of the program);
  // false at the first that the user keeps.
  bool CanCloseViews() const;
  // Frees every view and its tab (the close of the program, before the catalogue);
  // from then on no tab changes or closes.
  void FreeViews();

  void SetCaption(int index, const std::string& caption);
  // Caption of a view tab after its position was unlinked (see UnlinkedCaption);
  // `allPositions`: every position went, a view without a fan counts the pages.
  std::string UnlinkedCaption(int index, bool allPositions) const;
  // Every view that shows a position gets `caption + "   "`.
  static std::string PositionCaption(const std::string& positionText);

  bool LastClose() const { return lastClose_; }

  // The record of the fan that a view shows (MainFilter, categories, type, motor and
  // the free sizes of its grid), from InitFindFanWith.
  static TFindFanWith FindFanWithFromView(const IFanView& view);

  // Each view of the tabs in page order.
  void ForEachView(const std::function<void(IFanView&)>& action) const;

 private:
  void Activate(int index);
  void RemovePage(int index);
  void Changed();  // the tab-change rules for the active page
  void SelectViewInBrowser(const IFanView& view);
  void Lock(bool lock) const;
  std::int64_t Now() const;

  TFanViewFactory factory_;
  std::function<std::int64_t()> clockMs_;
  IMirror* mirror_ = nullptr;
  IBrowser* browser_ = nullptr;
  TFanViewEngineSettings connection_;
  std::vector<TViewPage> pages_;
  int active_ = 0;
  std::int64_t lastATSCreate_ = 0;
  bool created_ = false;
  bool lastClose_ = false;
  bool inChange_ = false;
  bool freed_ = false;
};

}  // namespace zephra
