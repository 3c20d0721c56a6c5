#pragma once

// Opening fans in view tabs: the loops that take the records a search hands back (or
// a project position) and open each in a new view, selecting it in the catalogue
// browser first. One entry per loop; the search dialogs call theirs through the
// launcher hooks. While a loop runs, a progress window shows, mouse input is blocked
// and the program-wide BusyFlag is raised.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine_settings.h"

namespace zephra {

class IBrowser;
class IFanView;
class IProgress;
class IPrompts;
class TProject;
class TProjectItem;
class TViewTabs;

// How the main window starts the DaraVave wizard.
enum TTypeOfDaraVave { toEFNone = 0, toEFAll = 1, toEFRetrofit = 2, toEFTLS = 3 };

// The search launchers of the main window; the search dialogs fill them and hand
// their chosen records to TFanOpener. An empty hook does nothing (CreateSearchForm:
// false).
struct TSearchLaunchers {
  std::function<bool(TTypeOfDaraVave)> CreateSearchForm;
  std::function<void()> CreateProFiForm;   // DodUrir
  std::function<void()> CreateDirectForm;  // ZadadoRadi
  std::function<void()> CreateCrossReference;
  // ZadadoRadi in accessory mode for a fan view's offer: the chosen article number,
  // empty when none.
  std::function<std::string()> PickAccessory;
};

// What the loops borrow from the program's windows.
struct TOpenerServices {
  // A progress window with the number of steps, at its start and shown; it closes
  // when freed. None: silent.
  std::function<std::unique_ptr<IProgress>(int steps)> NewProgress;
  // Blocks mouse input for the life of the handle. None: no block.
  std::function<std::shared_ptr<void>()> BlockMouseInput;
};

class TFanOpener {
 public:
  TFanOpener(TViewTabs& tabs, IBrowser& browser, IPrompts& prompts, TOpenerServices services = {});

  // The project whose positions the project messages name (the program-wide one).
  void SetProject(TProject* project) { project_ = project; }

  // DaraVave's chosen fans, in order: each selected in the browser first; a fan the
  // browser cannot select is named in a message after the loop. A record's point is
  // fixed when it has one (Arretiert). Belt-drive records keep their motor and fix the
  // operating point; others select the variant of their motor. An error ends the loop silently. The
  // first fan goes into a view tab that shows no fan yet (the empty view of the start or of " more
  // "), when there is one, so that no empty tab stays beside the chosen fans; the others get new
  // tabs.
  void OpenSearchResults(const std::vector<TFindFanWith>& chosen);
  // DodUrir's selected rows: each with its operating point fixed and the variant of
  // its article number (a belt-driven fan's listed at that point). A row the browser
  // cannot select is named in a message after the loop, as DaraVave's.
  void OpenExpertResults(const std::vector<TFindFanWith>& rows);
  // ZadadoRadi's rows: one fan each, no operating point.
  void OpenDirectResults(const std::vector<TFindFanWith>& rows);
  // The cross reference's own type.
  void OpenCrossReference(const TFindFanWith& with);
  // A fan in a new view at its operating point (fixed when the record has one,
  // Arretiert); nothing for an archived record while archived types are hidden. A type
  // the browser cannot select is named in the message rather than opened as an empty view.
  void OpenLinkedFan(const TFindFanWith& with);

  // The project messages name a position by its id: a position removed before the
  // message runs, special accessories and archived positions while archived types are
  // hidden are ignored. Opening a position twice activates its view. A position without a
  // view whose type the browser cannot select is named in the message; no view is made.
  void OpenProjectFan(std::uint64_t positionID);
  // Opens (or finds) the position's view and its partial-load points dialog, then
  // stores the points in the position; a position that cannot be opened (as above) is
  // named and keeps its points.
  void EditProjectFanOPs(std::uint64_t positionID);

  // The position with this id in the project; null when gone.
  TProjectItem* FindPosition(std::uint64_t positionID) const;
  // Fan, accessory and air-curtain positions open; archived ones only while archived
  // types are shown.
  static bool Openable(const TProjectItem& item);

  // Names of the fans the last opening could not open.
  const std::vector<std::string>& NotOpened() const { return notOpened_; }

 private:
  class TBusy;
  std::unique_ptr<IProgress> Progress(int steps) const;
  // Selects the record's type in the browser; a type it cannot select (its category not
  // shown, no type of the catalogue) is named in NotOpened: false then.
  bool SelectOrName(const TFindFanWith& with);
  // A new view tab for a position without a view, loaded as the position stores it and
  // captioned with it; none when the browser cannot select its type (SelectOrName).
  IFanView* NewPositionView(TProjectItem& item, IProgress* progress);
  // Opens one row of DodUrir, ZadadoRadi or the cross reference: its view, or `previous`
  // when the browser cannot select the row's type (then named in NotOpened).
  IFanView* OpenRow(const TFindFanWith& with, IFanView* previous, IProgress* progress, bool withOP);
  // The message naming the fans of NotOpened, when there are any; the browser then shows
  // the active view's fan again.
  void TellNotOpened();
  // The view tab that shows neither a fan nor a position (the start's or the one " more "
  // made), activated; else a new view tab. A fan found by a search fills it rather than
  // opening beside it and leaving an empty "Fan" tab.
  IFanView& EmptyOrNewView();
  TProjectItem* OpenablePosition(std::uint64_t positionID) const;
  // The rows of DodUrir (withOP: their operating points fixed) or ZadadoRadi (one fan
  // each, no operating point).
  void OpenRows(const std::vector<TFindFanWith>& rows, bool withOP);

  TViewTabs& tabs_;
  IBrowser& browser_;
  IPrompts& prompts_;
  TOpenerServices services_;
  TProject* project_ = nullptr;
  std::vector<std::string> notOpened_;
};

// The frequency of a search row as a filter: "50Hz" for an empty one or one that
// names two ("50/60Hz"); the phase of a row is empty when it names several (";").
std::string RowFrequencyFilter(const std::string& frequency);
std::string RowPhaseFilter(const std::string& phase);

}  // namespace zephra
