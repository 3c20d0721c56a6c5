/*
 * Keeps the row of tabs as a list of pages: two fixed ones, then the fan views, then " more " as
 * the last. NewViewerTab and RemovePage change the list and report each change to the mirror,
 * which draws it. A page chosen by the user comes in through SetActivePage, and Changed then
 * brings the browser's selection into line or opens a view when " more " was chosen. The flags
 * inChange_ and freed_ keep reports that come back from the page control from starting this again.
 */
#include "app/core/view_tabs.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "app/core/browser.h"
#include "base/i18n/translations.h"
#include "engine/engine_settings.h"
#include "engine/fan_list.h"

namespace zephra {

namespace {

// ViewerTabCanClose compares with "greater than", so a tab can be closed from 1000 ms after the
// last view was created.
constexpr std::int64_t kCloseLockMs = 999;

TViewPage FixedPage(const char* name, int tag, const char* caption) {
  TViewPage page;
  page.Name = name;
  page.Tag = tag;
  page.Caption = caption;
  return page;
}

}  // namespace

std::string ShownTabCaption(const std::string& caption) {
  const std::size_t first = caption.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const std::size_t last = caption.find_last_not_of(' ');
  const std::string word = caption.substr(first, last - first + 1);
  if (word == "COMPARE" || word == "PROJECT" || word == "more" || word == "Fan")
    return TranslateText(word);
  // Only "Fan " followed by nothing but digits is translated. " Fan 12   " is trimmed to "Fan 12",
  // and substr(3) puts " 12" behind the translated word; "Fan 12a" stays as it is.
  if (word.rfind("Fan ", 0) == 0 && word.size() > 4 &&
      word.find_first_not_of("0123456789", 4) == std::string::npos)
    return TranslateText("Fan") + word.substr(3);
  return word;
}

TViewTabs::TViewTabs(TFanViewFactory factory, std::function<std::int64_t()> clockMs)
    : factory_(std::move(factory)), clockMs_(std::move(clockMs)) {
  // The order is fixed for the rest of the class: views start at index 2 and end just before "
  // more ".
  pages_.push_back(FixedPage("Compare_Fans", kTagFixed, kCompareCaption));
  pages_.push_back(FixedPage("AdvTS_Project", kTagFixed, kProjectCaption));
  pages_.push_back(FixedPage("AdvTS_NEW", kTagMore, kMoreCaption));
}

TViewTabs::~TViewTabs() = default;

std::int64_t TViewTabs::Now() const {
  if (clockMs_) return clockMs_();
  using namespace std::chrono;
  // The steady clock does not jump when the system time is changed, so the close lock cannot be
  // stretched or cut by that.
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

IFanView* TViewTabs::GetATSViewer(int index) const {
  // Callers pass any index, -1 included, and take null as "no view here".
  if (index < 0 || index >= PageCount()) return nullptr;
  const TViewPage& page = pages_[index];
  return page.Tag == kTagView ? page.View.get() : nullptr;
}

int TViewTabs::IndexOfView(const IFanView* view) const {
  for (int i = 0; i < PageCount(); ++i)
    if (view != nullptr && pages_[i].View.get() == view) return i;
  return -1;
}

int TViewTabs::FindLinkedView(const TProjectItem* item) const {
  if (item == nullptr) return -1;
  for (int i = 0; i < PageCount(); ++i) {
    const IFanView* view = GetATSViewer(i);
    if (view != nullptr && view->MyPI() == item) return i;
  }
  return -1;
}

void TViewTabs::ForEachView(const std::function<void(IFanView&)>& action) const {
  for (int i = 0; i < PageCount(); ++i)
    if (IFanView* view = GetATSViewer(i)) action(*view);
}

void TViewTabs::Lock(bool lock) const {
  if (mirror_ != nullptr) mirror_->LockUpdates(lock);
}

// Sets the page without running Changed and without a range check; SetActivePage and ActivatePage
// test the index first.
void TViewTabs::Activate(int index) {
  active_ = index;
  if (mirror_ != nullptr) mirror_->ActivePageSet(index);
}

IFanView& TViewTabs::NewViewerTab(bool show) {
  if (!factory_) throw std::logic_error("no fan-view factory registered");
  lastATSCreate_ = Now();
  created_ = true;
  std::unique_ptr<IFanView> view = factory_();
  if (!view) throw std::logic_error("the fan-view factory made no view");

  // Starts from the connection settings and adds the current units, currency and free sizes. A
  // later change of those globals does not reach this copy.
  TFanViewEngineSettings engine = connection_;
  const TGlobals& globals = Globals();
  engine.Density = globals.AirDensity;
  engine.UnitSystem = globals.SelUnit;
  engine.NoiseSystem = globals.LwAUnitSystem;
  const TCurrency* currency = EngineGlobals().CurrentCurrency;
  engine.CurrencyID = currency != nullptr ? currency->ID : 0;
  engine.GFreeHeight = browser_ != nullptr ? browser_->FreeHeight() : 0;
  engine.GFreeWidth = browser_ != nullptr ? browser_->FreeWidth() : 0;
  view->Request().Engine = engine;
  view->Request().Arretiert = false;

  // Every new view tab stands before " more ".
  const int index = MorePage();
  TViewPage page;
  page.Tag = kTagView;
  page.Caption = kNewViewCaption;
  page.View = std::move(view);
  // Taken before the page is moved into the list. The view itself lives on the heap, so the
  // reference stays valid.
  IFanView& made = *page.View;
  // With no view open " more " is at 2; the new view takes 2 and " more " moves to 3.
  pages_.insert(pages_.begin() + index, std::move(page));
  if (mirror_ != nullptr) mirror_->PageInserted(index);
  if (ViewMade) ViewMade(made);
  Activate(index);
  if (show) made.Show();
  return made;
}

// Does not correct active_; each caller does so itself.
void TViewTabs::RemovePage(int index) {
  // The page control lets go of the page before its view is freed.
  std::unique_ptr<IFanView> view = std::move(pages_[index].View);
  pages_.erase(pages_.begin() + index);
  if (mirror_ != nullptr) mirror_->PageRemoved(index);
  view.reset();
}

bool TViewTabs::ViewerTabCanClose(int index) const {
  if (GetATSViewer(index) == nullptr) return false;
  // The lock counts from the last view created and holds for all view tabs, not just the new one.
  return !created_ || Now() - lastATSCreate_ > kCloseLockMs;
}

bool TViewTabs::CloseTab(int index) {
  if (freed_ || !ViewerTabCanClose(index)) return false;
  // changes of a position not written into it are not dropped unasked
  if (!GetATSViewer(index)->CanClose()) return false;
  const bool wasActive = index == active_;
  // The tab just closed stood directly left of " more ".
  lastClose_ = wasActive && index + 1 == MorePage();
  RemovePage(index);
  // A page to the left is gone, so the same active page now has an index one lower.
  if (index < active_) {
    --active_;
    if (mirror_ != nullptr) mirror_->ActivePageSet(active_);
  } else if (wasActive) {
    // The page that followed the closed one becomes active.
    Activate(index);
    Changed();
  }
  return true;
}

void TViewTabs::SetActivePage(int index) {
  // While Changed runs, the page control may report the pages it activates; inChange_ drops those
  // calls.
  if (index < 0 || index >= PageCount() || inChange_ || freed_) return;
  Activate(index);
  Changed();
}

void TViewTabs::ActivatePage(int index) {
  if (index >= 0 && index < PageCount()) Activate(index);
}

int TViewTabs::NeighbourPage(int from, int step) const {
  const int count = PageCount();
  int index = from;
  for (int i = 0; i < count; ++i) {
    // The double remainder keeps a negative step in range: from 0 with step -1 and 4 pages it
    // gives 3, which is " more ", and the next round gives 2.
    index = ((index + step) % count + count) % count;
    if (pages_[index].Tag != kTagMore) return index;
  }
  return from;
}

void TViewTabs::SelectViewInBrowser(const IFanView& view) {
  if (browser_ != nullptr) browser_->SelectInBrowser(FindFanWithFromView(view));
}

void TViewTabs::Changed() {
  inChange_ = true;
  Lock(true);
  if (PageChanging) PageChanging();
  if (browser_ != nullptr) {
    browser_->SetAutoSelect(true);
    browser_->ClearFanSelection();
  }
  if (pages_[active_].Tag == kTagMore) {
    if (lastClose_) {
      // The rightmost view tab was closed: its left neighbour, or a new view.
      lastClose_ = false;
      // When the closed tab was the only view, this is the project page. It has no view, so a new
      // one is opened.
      Activate(MorePage() - 1);
      if (const IFanView* view = GetActiveViewer()) {
        SelectViewInBrowser(*view);
      } else if (HasFactory()) {
        NewViewerTab(true);
        if (Globals().DaraVaveOn && RunDaraVave) RunDaraVave();
      }
    } else if ((!Globals().DaraVaveOn || !RunDaraVave || !RunDaraVave()) && HasFactory()) {
      // " more " chosen: the search wizard opens the fans chosen in it; without the
      // wizard, or when it was closed without a fan, an empty view
      NewViewerTab(true);
    }
  } else if (const IFanView* view = GetActiveViewer()) {
    SelectViewInBrowser(*view);
  }
  lastClose_ = false;
  if (browser_ != nullptr) browser_->SetAutoSelect(false);
  Lock(false);
  inChange_ = false;
}

void TViewTabs::CloseAll() {
  if (ViewCount() < 1) return;
  Lock(true);
  int index = MorePage() - 1;
  // Stops at index 2, so the first view always stays. With views at 2 to 5, and 4 refusing, 5 is
  // removed and 4 becomes active.
  for (; index > 2; --index) {
    // a view the user keeps (its position's changes) stays with those left of it
    if (!GetATSViewer(index)->CanClose()) break;
    RemovePage(index);
  }
  Activate(index);
  Lock(false);
}

bool TViewTabs::CanCloseViews() const {
  for (int index = 0; index < PageCount(); ++index)
    if (IFanView* view = GetATSViewer(index); view != nullptr && !view->CanClose()) return false;
  return true;
}

void TViewTabs::FreeViews() {
  // The program closes: a page control that reports a new current page while its
  // pages go (as each view is deleted) must not open a view or the search wizard.
  freed_ = true;
  // Goes from right to left so that the indexes still to come do not shift. No view is asked here;
  // CanCloseViews does that.
  for (int index = MorePage() - 1; index >= 2; --index) RemovePage(index);
  active_ = std::min(active_, MorePage());
}

void TViewTabs::SetCaption(int index, const std::string& caption) {
  if (index < 0 || index >= PageCount()) return;
  pages_[index].Caption = caption;
  if (mirror_ != nullptr) mirror_->CaptionSet(index);
}

std::string TViewTabs::UnlinkedCaption(int index, bool allPositions) const {
  const IFanView* view = GetATSViewer(index);
  if (view == nullptr) return {};
  if (const TFanListItem* fan = view->SelFan()) {
    const int count = view->Request().FanCount;
    if (count < 2) return "  " + fan->vTypAnzeige + "   ";
    return "  " + std::to_string(count) + "x " + fan->vTypAnzeige + "   ";
  }
  // With `allPositions` the three fixed pages are taken off: 6 pages give " Fan 3   ".
  // ShownTabCaption trims the blanks and translates the word.
  return " Fan " + std::to_string(allPositions ? PageCount() - 3 : index) + "   ";
}

std::string TViewTabs::PositionCaption(const std::string& positionText) {
  return positionText + "   ";
}

TFindFanWith TViewTabs::FindFanWithFromView(const IFanView& view) {
  TFindFanWith with;
  InitFindFanWith(with);
  with.MainFilter = view.Request().MainFilter;
  // Without a selected fan just the main filter is passed on, and the other fields keep what
  // InitFindFanWith has set.
  if (const TFanListItem* fan = view.SelFan()) {
    with.MainCat = fan->MainCat;
    with.SubCat = fan->SubCat;
    with.SerieID = fan->SerieID;
    with.vTyp = fan->vTyp;
    with.MotorID = fan->MotorID;
    const TFGData grid = view.FGDaten();
    with.FGData.FreeWidth = grid.FreeWidth;
    with.FGData.FreeHeight = grid.FreeHeight;
    with.FGData.FreeLength = grid.FreeLength;
    with.FGData.FreeWOriginal = grid.FreeWOriginal;
    with.FGData.FreeHOriginal = grid.FreeHOriginal;
    with.FGData.FreeLOriginal = grid.FreeLOriginal;
    with.FGData.RailSystem = grid.RailSystem;
    with.FGData.GeoSystem = grid.GeoSystem;
  }
  return with;
}

}  // namespace zephra
