#include "app/core/fan_opener.h"

#include <exception>

#include "app/core/browser.h"
#include "app/core/view_tabs.h"
#include "base/i18n/translations.h"
#include "base/progress.h"
#include "base/prompts.h"
#include "project/model/project.h"
#include "viewer/core/fan_view_request.h"

namespace zephra {

// The busy state of one loop: the program-wide BusyFlag and the mouse block.
class TFanOpener::TBusy {
 public:
  explicit TBusy(const TOpenerServices& services) : before_(Globals().BusyFlag) {
    Globals().BusyFlag = true;
    if (services.BlockMouseInput) block_ = services.BlockMouseInput();
  }
  ~TBusy() { Globals().BusyFlag = before_; }
  TBusy(const TBusy&) = delete;
  TBusy& operator=(const TBusy&) = delete;

 private:
  bool before_;
  std::shared_ptr<void> block_;
};

namespace {

std::string LoadingText(std::size_t count) {
  return TranslateText(count == 1 ? "Ventilator wird geladen" : "Ventilatoren werden geladen");
}

void Step(IProgress* progress, const std::string& info) {
  if (progress != nullptr) progress->NextStep(info);
}

// A belt-driven fan lists its motors only at a fixed point: the record's point is fixed
// and the fan loaded again at it, where the record's article (else its motor) is chosen.
void FixBeltDrivePoint(IFanView& view, const TFindFanWith& with) {
  TFanViewRequest& request = view.Request();
  request.FindArtNo = with.ArtNo;
  request.LastRTMot = {with.MotSize, with.MotPol, with.MotPow};
  request.Arretiert = true;
  request.OPVol = with.OPVol;
  request.OPdp = with.OPdp;
  view.SetOPPoint();
}

}  // namespace

std::string RowFrequencyFilter(const std::string& frequency) {
  if (frequency.empty() || frequency.find('/') != std::string::npos) return "50Hz";
  return frequency;
}

std::string RowPhaseFilter(const std::string& phase) {
  return phase.find(';') != std::string::npos ? std::string() : phase;
}

TFanOpener::TFanOpener(TViewTabs& tabs, IBrowser& browser, IPrompts& prompts,
                       TOpenerServices services)
    : tabs_(tabs), browser_(browser), prompts_(prompts), services_(std::move(services)) {}

std::unique_ptr<IProgress> TFanOpener::Progress(int steps) const {
  return services_.NewProgress ? services_.NewProgress(steps) : nullptr;
}

bool TFanOpener::SelectOrName(const TFindFanWith& with) {
  browser_.SelectInBrowser(with);
  if (browser_.HasSelectedFan()) return true;
  notOpened_.push_back(with.vTyp);
  return false;
}

void TFanOpener::OpenSearchResults(const std::vector<TFindFanWith>& chosen) {
  TBusy busy(services_);
  browser_.SetAutoSelect(false);
  notOpened_.clear();
  const std::string info = LoadingText(chosen.size());
  auto progress = Progress(static_cast<int>(chosen.size()));
  browser_.ClearFanSelection();
  IFanView* previous = nullptr;
  try {
    for (const TFindFanWith& with : chosen) {
      Step(progress.get(), info);
      if (!SelectOrName(with)) continue;
      IFanView& view = EmptyOrNewView();
      if (previous != nullptr) previous->Show();
      previous = &view;
      TFanViewRequest& request = view.Request();
      request.DirectLoad = true;
      // The article chosen in the search (a fan grid's also by its fan count).
      request.FindArtNo = with.ArtNo;
      request.LastOP = {with.OPVol, with.OPdp};
      // The point the search was made at is fixed, at 0 Pa as at any pressure; a record
      // without one (the air-curtain page hands over none) fixes nothing.
      request.Arretiert = !with.isBeltDrive && with.Arretiert;
      request.FanCount = with.FanCount;
      browser_.SetSelectedFan(view);
      if (with.isBeltDrive) {
        FixBeltDrivePoint(view, with);
      } else if (with.MotorID > 0) {
        const TVariantChoice motor{"", with.MotSize, with.MotPow, with.MotPol};
        if (motor.ByMotor()) view.SelectVariant(motor);
      }
    }
  } catch (const std::exception&) {
    // An error ends the loop; the fans opened so far stay.
  }
  if (previous != nullptr) previous->Show();
  TellNotOpened();
}

void TFanOpener::TellNotOpened() {
  if (notOpened_.empty()) return;
  // the browser shows the fan of the active view again, not the last one it looked for
  const IFanView* active = tabs_.GetActiveViewer();
  if (active != nullptr && active->SelFan() != nullptr)
    browser_.SelectInBrowser(TViewTabs::FindFanWithFromView(*active));
  std::string text = TranslateText("Folgende Ventilatoren konnten nicht geöffnet werden:");
  for (const std::string& name : notOpened_) text += "\r" + name;
  prompts_.ShowMessage(TMessageKind::mkInformation, "", text);
}

IFanView& TFanOpener::EmptyOrNewView() {
  for (int i = 0; i < tabs_.PageCount(); ++i) {
    IFanView* view = tabs_.GetATSViewer(i);
    if (view != nullptr && view->SelFan() == nullptr && view->MyPI() == nullptr) {
      tabs_.ActivatePage(i);
      return *view;
    }
  }
  return tabs_.NewViewerTab(false);
}

IFanView* TFanOpener::OpenRow(const TFindFanWith& row, IFanView* previous, IProgress* progress,
                              bool withOP) {
  Step(progress, LoadingText(1));
  TFindFanWith with = row;
  with.MainFilter.Frequency = RowFrequencyFilter(row.MainFilter.Frequency);
  with.MainFilter.Phase = RowPhaseFilter(row.MainFilter.Phase);
  // A type the browser cannot select (its category not shown, a row naming no type of
  // the catalogue) is named after the loop rather than opened as an empty view.
  if (!SelectOrName(with)) return previous;
  IFanView& view = EmptyOrNewView();
  if (previous != nullptr) previous->Show();
  TFanViewRequest& request = view.Request();
  request.DirectLoad = true;
  request.FanCount = with.FanCount;
  if (withOP) {
    request.LastOP = {with.OPVol, with.OPdp};
    request.Arretiert = true;
  }
  browser_.SetSelectedFan(view);
  if (withOP && with.isBeltDrive) {
    FixBeltDrivePoint(view, with);
    return &view;
  }
  const bool chosen =
      !with.ArtNo.empty() && view.SelectVariant(TVariantChoice{with.ArtNo, "", 0, ""});
  // A belt-driven fan opened without a point lists no variants yet: the row's motor is
  // chosen again when the first point lists them.
  const TVariantChoice motor{"", with.MotSize, with.MotPow, with.MotPol};
  if (!chosen && motor.ByMotor()) request.LastRTMot = {with.MotSize, with.MotPol, with.MotPow};
  return &view;
}

void TFanOpener::OpenRows(const std::vector<TFindFanWith>& rows, bool withOP) {
  TBusy busy(services_);
  browser_.SetAutoSelect(false);
  auto progress = Progress(static_cast<int>(rows.size()));
  browser_.ClearFanSelection();
  notOpened_.clear();
  IFanView* previous = nullptr;
  for (TFindFanWith row : rows) {
    if (!withOP) row.FanCount = 1;
    previous = OpenRow(row, previous, progress.get(), withOP);
  }
  if (previous != nullptr) previous->Show();
  TellNotOpened();
}

void TFanOpener::OpenExpertResults(const std::vector<TFindFanWith>& rows) { OpenRows(rows, true); }

void TFanOpener::OpenDirectResults(const std::vector<TFindFanWith>& rows) { OpenRows(rows, false); }

void TFanOpener::OpenCrossReference(const TFindFanWith& with) {
  TBusy busy(services_);
  browser_.SetAutoSelect(false);
  auto progress = Progress(1);
  TFindFanWith row = with;
  row.FanCount = 1;
  notOpened_.clear();
  if (IFanView* view = OpenRow(row, nullptr, nullptr, false)) view->Show();
  Step(progress.get(), LoadingText(1));
  TellNotOpened();
}

void TFanOpener::OpenLinkedFan(const TFindFanWith& with) {
  if (with.Archiv && !Globals().Show_Archiv) return;
  notOpened_.clear();
  {
    auto progress = Progress(2);
    TBusy busy(services_);
    browser_.ClearFanSelection();
    if (SelectOrName(with)) {
      IFanView& view = EmptyOrNewView();
      TFanViewRequest& request = view.Request();
      request.FindArtNo.clear();
      request.LastOP = {with.OPVol, with.OPdp};
      request.Arretiert = with.Arretiert;
      request.FanCount = with.FanCount;
      browser_.SetSelectedFan(view);
      view.Show();
    }
  }
  TellNotOpened();
}

TProjectItem* TFanOpener::FindPosition(std::uint64_t positionID) const {
  if (project_ == nullptr) return nullptr;
  for (int i = 0; i < project_->Items.Count(); ++i) {
    TProjectItem* item = project_->Items.GetItem(i);
    if (item->ID() == positionID) return item;
  }
  return nullptr;
}

bool TFanOpener::Openable(const TProjectItem& item) {
  if (item.FItemType == piSAcc) return false;
  return !item.FFW.Archiv || Globals().Show_Archiv;
}

TProjectItem* TFanOpener::OpenablePosition(std::uint64_t positionID) const {
  TProjectItem* item = FindPosition(positionID);
  return item != nullptr && Openable(*item) ? item : nullptr;
}

IFanView* TFanOpener::NewPositionView(TProjectItem& item, IProgress* progress) {
  browser_.SetAutoSelect(false);
  Step(progress, {});
  if (!SelectOrName(item.FFW)) return nullptr;
  IFanView& view = tabs_.NewViewerTab(false);
  view.SetMyPI(&item);
  browser_.SetSelectedFan(view);
  view.LoadDataFromProject();
  view.Request().DirectLoad = true;
  tabs_.SetCaption(tabs_.IndexOfView(&view), TViewTabs::PositionCaption(item.GetPosition()));
  Step(progress, {});
  return &view;
}

void TFanOpener::OpenProjectFan(std::uint64_t positionID) {
  TProjectItem* item = OpenablePosition(positionID);
  if (item == nullptr) return;
  notOpened_.clear();
  {
    auto progress = Progress(2);
    TBusy busy(services_);
    const int linked = tabs_.FindLinkedView(item);
    IFanView* view = nullptr;
    if (linked >= 0) {
      // a view that shows the position as stored still does after its fan was chosen again
      const bool asStored = !item->FDirty;
      tabs_.ActivatePage(linked);
      view = tabs_.GetActiveViewer();
      browser_.SetAutoSelect(true);
      Step(progress.get(), {});
      browser_.SelectInBrowser(item->FFW);
      view->SetMyPI(item);
      browser_.SetSelectedFan(*view);
      if (asStored) item->SetDirty(false);
      view->SetShortButtons();
      Step(progress.get(), {});
    } else {
      view = NewPositionView(*item, progress.get());
    }
    progress.reset();
    if (view != nullptr) view->Show();
    browser_.SetAutoSelect(false);
  }
  TellNotOpened();
}

void TFanOpener::EditProjectFanOPs(std::uint64_t positionID) {
  TProjectItem* item = OpenablePosition(positionID);
  if (item == nullptr) return;
  notOpened_.clear();
  IFanView* view = nullptr;
  {
    auto progress = Progress(2);
    TBusy busy(services_);
    const int linked = tabs_.FindLinkedView(item);
    if (linked >= 0) {
      view = tabs_.GetATSViewer(linked);
    } else if ((view = NewPositionView(*item, progress.get())) != nullptr) {
      progress.reset();
      view->Show();
      tabs_.ActivatePage(kProjectPage);
      browser_.SetAutoSelect(false);
    }
  }
  // A position whose type cannot be opened keeps its points as stored.
  if (view == nullptr) {
    TellNotOpened();
    return;
  }
  view->EditAddOPs();
  view->SaveProjectOPData();
}

}  // namespace zephra
