#pragma once

// The contract between the main window and a fan view: what the main window sets on a
// view before it loads a fan into it (TFanViewRequest) and what it asks of a view
// afterwards (IFanView). The fan-view window implements IFanView; the main window
// makes views through a factory that the fan-view library registers, so the shell
// and its tests never depend on the window itself.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/globals.h"
#include "engine/fan_list.h"
#include "engine/zephra_records.h"
#include "project/model/project_events.h"

namespace zephra {

class TAccessorie;
class TDBConnection;
class TProject;
class TProjectItem;
struct TFindFanWith;
struct TNPData;
struct TNotiInformation;

// A point of two doubles: volume flow X, pressure Y.
struct TdblPoint {
  double X = 0, Y = 0;
};

// A belt-drive motor to keep when the fan is loaded (frame size, poles, nominal power).
struct TBeltDriveMotor {
  std::string Baugroesse;
  std::string Polzahl;
  double PNenn = 0;
};

// The variant row to select after the fan was loaded: by article number, or by the
// motor's frame size, nominal power (equal value) and poles. Empty: the view's own
// choice.
struct TVariantChoice {
  std::string ArtNo;
  std::string MotSize;
  double MotPow = 0;
  std::string MotPol;

  bool ByArticle() const { return !ArtNo.empty(); }
  bool ByMotor() const { return !MotSize.empty() && !MotPol.empty() && MotPow > 0; }
};

// Settings of the view's engine that the main window makes when it creates a view.
struct TFanViewEngineSettings {
  std::string Provider, Source, Catalog, Password;
  bool ReadOnly = true;
  double Density = 1.15;
  int UnitSystem = 0;
  int NoiseSystem = 1;
  int CurrencyID = 0;
  double GFreeHeight = 0, GFreeWidth = 0;
};

// A copy of a catalogue entry that a view keeps while it shows the fan (the series node
// it names stays the catalogue tree's, which outlives every view).
inline std::shared_ptr<const TFanListItem> CopyFanEntry(const TFanListItem& fan) {
  auto copy = std::make_shared<TFanListItem>(fan.Parent());
  copy->Assign(fan);
  return copy;
}

// Everything the main window sets on a view before SelFan (and the variant to select
// after it).
struct TFanViewRequest {
  TFanViewEngineSettings Engine;
  std::shared_ptr<const TFanListItem> Fan;  // the catalogue entry to load (a copy)
  std::string SelRTPos;                     // data prefix: the belt-drive position of the browser
  bool DirectLoad = false;
  std::string FindArtNo;  // article number to preselect
  TdblPoint LastOP;       // volume flow X, pressure Y
  TBeltDriveMotor LastRTMot;
  bool Arretiert = false;      // operating point fixed
  int FanCount = 1;            // the engine's fan count
  double OPVol = 0, OPdp = 0;  // the engine's target point
  TMainFilter MainFilter;
  TFGData FGData;
  TVariantChoice Variant;
};

// What a view calls in the main window: its tab caption, a notification, a linked fan
// (the second data set) opened in the active view. Empty hooks do nothing.
struct TFanViewHost {
  std::function<void(const std::string& caption)> SetCaption;
  std::function<void(const TNotiInformation& noti)> ShowNotification;
  std::function<void(const TFindFanWith& with)> OpenLinkedFan;
  // The user chose another unit system in a view: the program's units and every view
  // convert (the main window's UpdateUnits).
  std::function<void(int unitSys)> UpdateUnits;
  // The program's project: a view finds its linked position there by the position's
  // id, so a removed position is never reached. Without it (off-screen views of the
  // project editor) the position set on the view is used as it is.
  TProject* Project = nullptr;
  // A position was written from the view: the project totals are recalculated already;
  // the project editor and the life-cycle-cost fan linked to it show it anew.
  std::function<void(TProjectItem& item)> PositionStored;
  // "Add to Project" shows the project tab.
  std::function<void()> ShowProjectPage;
  // The main window's category picture: set to the file unless it is empty; answers
  // the file it shows (empty: none). Views without it (off-screen) leave it alone.
  std::function<std::string(const std::string& file)> CategoryPicture;
  // The main window's direct search in accessory mode: the chosen article number,
  // empty when none was chosen.
  std::function<std::string()> PickAccessory;
  // A text database of the program by stem ("TxtSDesc" ...); null when it is closed.
  std::function<TDBConnection*(const std::string& stem)> TextDatabase;
};

// What the shell uses of a fan view. Every call runs on the user-interface thread.
class IFanView {
 public:
  virtual ~IFanView() = default;

  // The request values; the view reads them when it loads a fan and keeps Arretiert,
  // FanCount, OPVol and OPdp current afterwards.
  virtual TFanViewRequest& Request() = 0;
  const TFanViewRequest& Request() const { return const_cast<IFanView*>(this)->Request(); }

  // The linked project position (not owned); the shell clears it before the project
  // frees the position.
  virtual TProjectItem* MyPI() const = 0;
  virtual void SetMyPI(TProjectItem* item) = 0;
  // The catalogue fan shown (FSelFan; not owned), null before a fan was loaded.
  virtual const TFanListItem* SelFan() const = 0;
  // The fan-grid geometry of the loaded fan (FGDaten).
  virtual TFGData FGDaten() const = 0;

  // The main window's hooks, set once right after the view was made.
  virtual void Connect(TFanViewHost host) { (void)host; }
  // Loads a catalogue fan (SelFan) with the request's values; the browser calls it.
  virtual void LoadFan(const TFanListItem& fan) = 0;

  virtual void Show() = 0;
  // Units, fixed operating point, language and currency of the program changed.
  virtual void SetUnit() = 0;
  virtual void SetOPPoint() = 0;
  virtual void SetLang() = 0;
  virtual void SetCurrencyUnit() = 0;
  // The chart panels laid out again after the chart switches of the settings changed.
  virtual void ResizePanels() {}
  // Visibility and state of the view's toolbar buttons.
  virtual void SetShortButtons() = 0;
  // Selects the first variant row that matches; false when none does.
  virtual bool SelectVariant(const TVariantChoice& choice) = 0;

  // Project link: load the linked position, store its operating points, open the
  // partial-load points dialog, quantity and discount, what changed of one article of
  // either list (UpdateArticle). Each takes the position's figure and leaves the rest
  // of the view as it is.
  virtual void LoadDataFromProject() = 0;
  virtual void SaveProjectOPData() = 0;
  // Before the view closes: asks about changes its linked position does not hold yet
  // (write, drop, or keep the view open: false).
  virtual bool CanClose() { return true; }
  virtual void EditAddOPs() = 0;
  virtual void SetAngebotAnzahl(int count) = 0;
  virtual void SetDiscountText(const std::string& text) = 0;
  virtual void UpdateArticle(const TAccessorie& article, TArticleChange what) = 0;

  // Keyboard moves of the operating point: the view shows its first page; recompute
  // the operating point from OPVol and OPdp; focus the pressure chart.
  virtual bool ShowsFirstPage() const = 0;
  virtual void CalcOP() = 0;
  virtual void FocusPressureChart() {}

  // The engineering dialogs of the menu for the fan shown: technical data, conversion
  // factors, ErP check, own motor (mains frequency 50, 60 or 0 open), custom curves.
  virtual void ChangeMyData() {}
  virtual void SetVolPresFacts() {}
  virtual void ShowErPCalculation() {}
  virtual void CreateMyMotor(double freq) { (void)freq; }
  virtual void CreateMyCurves() {}
  // The toolbar's "Number of Fans" button clicked (the fan-count dialog).
  virtual void FanCountClick() {}
  // The product-information previews (on screen and for print) leave out their
  // pictures, or show them again.
  virtual void ToggleIgnorePics() {}

  // The nameplate data of the fan shown (FillNPDataFromViewer); false when the view
  // shows no catalogue fan or no variant.
  virtual bool FillNPData(TNPData& data) const {
    (void)data;
    return false;
  }

  // The quotation export of the loaded fan; true when a file was written.
  virtual bool Export2PA() = 0;
  // ResetTime of the view (the next change restarts its timing).
  virtual void SetResetTime() {}
};

}  // namespace zephra
