#pragma once

// The fan view without widgets (TFormViewer shows it): its own engine, the catalogue
// fan shown, the variant list, the technical data, the toolbar, the operating point
// and the settings interface of the main window (units, language, currency). Pages
// that come with their own libraries (curves, drawing and documentation, offer and
// tender text, partial-load list) plug in as parts, see IFanViewPart.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/zephra.h"
#include "viewer/core/fan_view_request.h"
#include "viewer/core/offer_articles.h"
#include "viewer/core/tech_data.h"
#include "viewer/core/view_toolbar.h"

namespace zephra {

class TFanViewer;
class TInputTessvikData;
class TVariante;
class IFanViewDialogs;

// A page of the fan view that another library adds. Register it with AddPart; the
// view calls every part in registration order. One load of a fan calls, in this order:
// FanLoaded, VariantSelected (also when the fan is shown without a variant), then
// PointCalculated. Later selections, point changes and the settings calls call the
// hook of their own event only:
//   FanLoaded        the engine holds the new fan, its variant list is filled and a
//                    row selected; also after the curve set, the fan count or the
//                    factors changed (curves, offer list: build them anew here)
//   VariantSelected  a variant row was selected, or none is (viewer.SelVar() null)
//   PointCalculated  the main operating point was computed (viewer.OPResult())
//   LanguageChanged  SetLang: translate the part's texts again
//   UnitsChanged     SetUnit: the engine has the new units (a reload may follow)
//   CurrencyChanged  SetCurrencyUnit, or a new discount: prices to show again
//   OfferChanged     the offer articles (viewer.Offer()) changed: another fan article,
//                    an added article or quantity, the note, the fan-grid opening
//   TenderPreviewDue the tender-text preview is to be built anew in the current
//                    language (RebuildTenderPreview)
// Parts must not load another fan from inside a hook.
class IFanViewPart {
 public:
  virtual ~IFanViewPart() = default;
  virtual void FanLoaded(TFanViewer& viewer) { (void)viewer; }
  virtual void VariantSelected(TFanViewer& viewer) { (void)viewer; }
  virtual void PointCalculated(TFanViewer& viewer) { (void)viewer; }
  virtual void LanguageChanged(TFanViewer& viewer) { (void)viewer; }
  virtual void UnitsChanged(TFanViewer& viewer) { (void)viewer; }
  virtual void CurrencyChanged(TFanViewer& viewer) { (void)viewer; }
  // The fan's sound distance changed (EditLpAxm): the sound table to fill again.
  virtual void NoiseDistanceChanged(TFanViewer& viewer) { (void)viewer; }
  virtual void OfferChanged(TFanViewer& viewer, TOfferChange what) {
    (void)viewer;
    (void)what;
  }
  virtual void TenderPreviewDue(TFanViewer& viewer) { (void)viewer; }
};

// Variant-list columns carry a tag naming their content.
enum TVariantColumnTag {
  vcArtNo = 1,
  vcName = 2,
  vcDescription = 3,
  vcFanCount = 4,
  vcMotorSize = 5,
  vcPower = 6,
  vcPoles = 7,
  vcMaxSpeed = 8
};

struct TVariantColumn {
  std::string Caption;  // translated
  int Tag = 0;
  int Width = 0;
};

// One row of the variant list: its variant (owned by the engine) and its texts, the
// first being the caption.
struct TVariantRow {
  TVariante* Variant = nullptr;
  std::vector<std::string> Texts;
};

// The chart column beside the pressure chart: which panels show, top-aligned in this
// order.
enum TChartPanel { cpStatEta, cpTotEta, cpPower, cpNoise, cpSpeed, cpCurrent, cpPOPList };
struct TChartColumn {
  bool Visible = false;
  std::vector<TChartPanel> Panels;  // shown ones, top to bottom
  int POPRefreshes = 0;             // times the partial-load list was refreshed
};

// The slide pictures of the empty view: "Pic" + number (counted over every entry of
// the folder, skipped ones too) and the file. In German (1031) files whose upper-case
// name holds "EN" are skipped, in every other language those holding "DE".
struct TSlidePicture {
  std::string Name, File;
};
std::vector<TSlidePicture> SlidePictures(const std::vector<std::string>& entries, int langID);

// The page SetTabVisibility ends on: the curve page when curves came
// (hadLineField false); from a vanished curve page the technical data, else the
// documentation; from vanished technical data the curves, else the documentation;
// otherwise the page shown.
int LandingPage(int shown, bool curves, bool tecData, bool hadLineField);

// True for a fan type with a user-defined motor (motor ids 100 and 101); false for null.
bool IsMaxSpeedMotorID(const TFanListItem* fan);

// The airflow and pressure targets converted from one unit system to another
// (0 m³/h and Pa, 1 cfm and inWG, 2 l/s and Pa), unrounded (rounding is for display);
// a pressure between the two Pa systems is taken over as it is.
TdblPoint ConvertTarget(int from, int to, TdblPoint target);

// One fan's shaft power at the engine's main point: each fan of a parallel group carries
// its share of the airflow at the whole pressure. A belt-driven fan's motors and its
// V-belt drive are chosen for it, one drive per fan.
double OneFanShaftPower(const TZephra& engine);

// The layout of the offer page (AdvTS4_OfferResize): the accessory list under the fan
// list (overlapping by one pixel) down to 15 pixels above the special-accessory panel
// or, when that is hidden, the price panel; the legend under the list.
struct TOfferGeometry {
  int FansBottom = 0;
  bool SpecAccVisible = false;
  int SpecAccTop = 0, PriceTop = 0;
};
struct TOfferLayout {
  int AccessoriesTop = 0, AccessoriesHeight = 0, LegendTop = 0;
};
TOfferLayout OfferLayout(const TOfferGeometry& geometry);

// The services a view borrows.
struct TFanViewServices {
  IFanViewDialogs* Dialogs = nullptr;  // none: the dialog methods do nothing
  TFanViewHost Host;
};

class TFanViewer {
 public:
  explicit TFanViewer(TFanViewServices services = {});
  ~TFanViewer();
  TFanViewer(const TFanViewer&) = delete;
  TFanViewer& operator=(const TFanViewer&) = delete;

  // ---- Set-up -------------------------------------------------------------------
  // The engine as the main window configures a new view's: the request's connection
  // and settings, the shared motor and currency lists, the drawing folders.
  void ConfigureEngine();
  void SetServices(TFanViewServices services) { services_ = std::move(services); }
  TFanViewServices& Services() { return services_; }
  // Parts are not owned; they stay registered for the life of the view.
  void AddPart(IFanViewPart& part) { parts_.push_back(&part); }

  // ---- Loading --------------------------------------------------------------------
  // Takes the request and loads its fan (SelFan); a request without a fan does
  // nothing. The engine's fan count is the request's.
  void Load(const TFanViewRequest& request);
  // SelFan: loads a catalogue entry with the request's values now in force.
  void SelFan(std::shared_ptr<const TFanListItem> fan);
  // Reloads the fan shown with the settings now in force; nothing without a fan.
  void ReloadFan();

  // ---- State ------------------------------------------------------------------------
  TZephra& Engine() { return engine_; }
  const TZephra& Engine() const { return engine_; }
  TFanViewRequest& Request() { return request_; }
  const TFanViewRequest& Request() const { return request_; }
  const TFanListItem* Fan() const { return fan_.get(); }
  TVariante* SelVar() const { return selVar_; }
  bool Arretiert() const { return request_.Arretiert; }
  void SetArretiert(bool value) { request_.Arretiert = value; }
  double VolFact() const { return volFact_; }
  double PresFact() const { return presFact_; }
  bool Changed() const { return changed_; }
  void SetChanged(bool value) { changed_ = value; }
  bool FixedVoltage() const { return fixedVoltage_; }
  bool LockedMotor() const { return lockedMotor_; }
  bool UseMyCurves() const { return useMyCurves_; }
  const std::vector<int>& MyCurves() const { return myCurves_; }
  TProcessOPResult OPResult() const { return opResult_; }
  int AngebotAnzahl() const { return angebotAnzahl_; }
  // The offer quantity, carried into the selected variant (FollowOfferQuantity) unless
  // Carry is false, and into each variant selected after it (SelectRow) until another fan
  // is loaded; the parts hear of changed rows through OfferChanged.
  void SetAngebotAnzahl(int value, bool Carry = true);
  // The fan-grid opening of the view (the request's FGData) and the decimals its free
  // sizes are shown with. SetFGData takes the record and computes Digits anew.
  const TFGData& FGDaten() const { return request_.FGData; }
  void SetFGData(const TFGData& data);
  int Digits() const { return digits_; }
  // Tells the parts to build the tender-text preview anew (TenderPreviewDue).
  void RebuildTenderPreview() { CallParts(&IFanViewPart::TenderPreviewDue); }
  double RabattSatz() const { return rabattSatz_; }
  // The linked project position, null when there is none or it left the project.
  TProjectItem* MyPI() const;
  void SetMyPI(TProjectItem* item);
  void SetRabattSatz(double value) { rabattSatz_ = value; }
  // The fan article, added articles and note of the offer.
  TOfferArticles& Offer() { return offer_; }
  const TOfferArticles& Offer() const { return offer_; }
  // Tells the parts that the offer articles changed (TOfferArticles calls it).
  void OfferChanged(TOfferChange what);
  bool MyListCalculated() const { return myListCalculated_; }
  // The view shows its page control and variant list (after the first fan).
  bool PagesShown() const { return pagesShown_; }
  const std::string& Caption() const { return caption_; }
  // The view has an operating point (viewer::ShowsOperatingPoint): a fixed one, or a free
  // one the user points at. Without one the main point is not computed and stays empty.
  bool ShowsPoint() const;
  // The hint "Please select an operating point": while the point is not fixed, on a fan
  // whose curves are shown and on every belt-driven fan.
  bool RTInfoVisible() const;
  // Engine loads since the view was made (LoadData runs).
  int LoadCount() const { return loadCount_; }
  // The air-curtain and fan sound distances (edits Edit_TLSNoise and EditLpAxm).
  const std::string& TLSNoiseText() const { return tlsNoiseText_; }
  const std::string& LpAxmText() const { return lpAxmText_; }
  // One of the two sound distances was typed (EditLpAxm for fans, Edit_TLSNoise for
  // air curtains): the other edit takes the text, the engine the distance (0 when the
  // text is no number) and an air curtain's steps are computed and shown again.
  void NoiseDistanceChanged(const std::string& text, bool airCurtain);

  // ---- Variant list ---------------------------------------------------------------
  const std::vector<TVariantColumn>& Columns() const { return columns_; }
  const std::vector<TVariantRow>& Rows() const { return rows_; }
  // Whether the list shows the row: a fan grid with a motor per variant lists the rows of
  // the shown variant's fan count only (each article once); every other fan all rows.
  bool RowListed(int row) const;
  int ListedRowCount() const;
  // A variant's text in the variant list's column of the tag (vcArtNo ...).
  static std::string VariantText(const TVariante& variant, int tag);
  int SelectedRow() const { return selectedRow_; }
  void FillVariantColumns();
  // Rebuilds the rows and selects the preselected one; true when a row was selected.
  bool FillVariantList();
  void FillVariantRow(int row);
  // The list's selection event: row -1 shows the fan without a variant. Once an offer
  // quantity was set for the fan shown (SetAngebotAnzahl), a variant selected after it
  // takes it too where the variants share the engine's fan count (no fan grid): its fan
  // article and the articles it orders once per fan, as the variant shown when it was set.
  // A fan grid's variant has its own count: the offer quantity becomes its fan article's,
  // and the articles it orders once per fan take it.
  void SelectRow(int row);
  // The first row whose variant matches (article number, or the motor's size, power
  // and poles); false when none does.
  bool SelectVariant(const TVariantChoice& choice);
  // Width of the last column for a list of this width (ALV_VariantsResize); the
  // column keeps its width when nothing is left.
  void ResizeVariantColumns(int listWidth);
  void ShowWithoutVariant();
  // A new variant brings its own curves (fan grids, IEC fans with a motor); for all
  // other fans the variants share them.
  bool VariantChangesCurves() const;

  // ---- Pages and toolbar --------------------------------------------------------------
  TFanViewToolbar& Toolbar() { return toolbar_; }
  const TFanViewToolbar& Toolbar() const { return toolbar_; }
  void SetTabVisibility(bool hadLineField);
  void SetShortButtons();
  // Marks the linked project position changed (nothing without one, nor while the view
  // changes only what the position has no place for); "Overwrite in Project" shows at once.
  void MarkDirty();
  // Runs a user's action on the view (a dialog, a click into the offer): afterwards the
  // linked position is marked changed only where the action changed what the view would
  // write into it ("Overwrite in Project"), or where the position does not hold that. An
  // action cancelled, or one that set back what it found, leaves no mark.
  void MarkOnlyChanges(const std::function<void()>& action);
  // Told whenever the short buttons' state changed (the window shows them anew).
  std::function<void()> ShortButtonsChanged;
  // A page button was clicked; true when the pressure chart is to be refreshed after
  // the page was shown (WM_REFRESHCHART).
  bool PageClick(int page);
  void GB_StarDeltaClick(bool down);
  void GB_LockedMotorClick(bool down);
  void GB_FanCountClick();
  void GB_NotificationClick();
  // The engine's notification through the host; a silent one only when `always`
  // (the notification button).
  void ShowNotification(bool always);
  // The discount field changed: true when taken; when refused (above 100 or below 0)
  // false with the previous discount as the text to write back into the field.
  bool EditDiscountChange(const std::string& text, std::string* restore);
  // The message refusing a typed discount (empty: taken).
  std::string DiscountRefusal(const std::string& text) const;
  // The link to the second data set (LFiller_3).
  bool LinkHot() const { return linkHot_; }
  void LinkEnter();
  void LinkLeave() { linkHot_ = false; }
  void LinkClick();
  // The record LinkClick hands to OpenLinkedFan.
  TFindFanWith LinkedFan() const;
  // The tab caption of the fan count (or of the linked position), set through the host.
  void SetCountCaption();
  // The fan shown by its name, for two fans or more with the count before it ("2x ").
  std::string FanName() const;

  // ---- Technical data ---------------------------------------------------------------
  const TTechData& TechData() const { return techData_; }
  const TSidePanel& SidePanel() const { return sidePanel_; }
  // The curve page writes the point's values into it.
  TSidePanel& SidePanel() { return sidePanel_; }
  void ShowTechData();
  // The selected variant's technical data changed (the change-data form, or a position's
  // own brought back): its row of the variant list and the technical data show them.
  void ShowChangedData();
  // The engine's fan count changed: the technical data and every part's charts anew
  // (the fan-count dialog's steps before the point is computed).
  void ShowFanCount();
  void SetCurveCaptions();

  // ---- Settings interface -----------------------------------------------------------
  void SetUnit();
  void SetLang();
  void SetCurrencyUnit();
  void SetOPPoint();
  void CalcOP();
  // The targets the main window wrote into the request (OPVol, OPdp) into the engine.
  void TakeRequestTarget();
  void LoadMyOPList();
  void ResizePanels();
  const TChartColumn& ChartColumn() const { return chartColumn_; }
  // The slide pictures of SlidePicsDir and the slide state (index -1 while a fan is
  // shown, 0 and running on an empty view).
  const std::vector<TSlidePicture>& Slides() const { return slides_; }
  int SlideIndex() const { return slideIndex_; }

  // ---- Dialogs -----------------------------------------------------------------------
  void ChangeMyData();
  void SetVolPresFacts();
  void ShowErPCalculation();
  // The own-motor dialog, its frequency locked on the one of the fan's motors (on `freq`
  // when they state none; 0 leaves it open) and its power unit on the fan's.
  void CreateMyMotor(double freq);
  // The own motor of `kept` (the own-motor variant from before a load of the fan, or a
  // position's variant) given to the fan again as CreateMyMotor gives it, with the fan
  // article typed for it when no catalogue variant fits; the row of its variant.
  int RestoreOwnMotor(const TVariante& kept);
  void CreateMyCurves();
  // GB_OztClick: the configurator hand-over of a compact air-handling unit. Nothing
  // without a configurator path or a selected variant; otherwise the hand-over dialog
  // on the view's engine (its main point put back afterwards) and, when confirmed,
  // "SBData.in" written and the configurator started.
  void GB_OztClick();
  // The hand-over state as the button opens it: the view's category picture, the
  // variant's designation, the series' installation lock, the variant's German
  // description, the fixed point's targets, checked once on the engine. False, with
  // data untouched, where the button does nothing.
  bool PrepareTessvikData(TInputTessvikData& data);

 private:
  template <class Hook>
  void CallParts(Hook hook) {
    for (IFanViewPart* part : parts_) (part->*hook)(*this);
  }
  void LoadSteps(const bool* hadLineField);
  // A copy of the variant (null for none) that outlives a load of the fan, which makes
  // the variants anew.
  std::unique_ptr<TVariante> CopyOverLoad(const TVariante* variant);
  // The engine's curves changed (shown, renamed, at other speeds, the fixed-voltage set):
  // the parts build them anew and the point is computed and shown on them. The position
  // keeps none of it (ViewOnly).
  void CurvesChanged();
  // Runs a change of what only the view holds (the custom curves, the curves' looks, the
  // conversion factors, the fixed-voltage curves): the project file has no place for it,
  // so the linked position is not marked changed by it (MarkDirty does nothing meanwhile).
  // MarkOnlyChanges cannot tell this: the point's figures computed on the changed curves
  // differ in the position's form, though a reopened position computes them anew.
  void ViewOnly(const std::function<void()>& change);
  // The motor into the fan's own-motor variant (made when there is none), completed from
  // the catalogue variant of its frame size, or, without one, with the fan article
  // fanArticle gives; the variant's row, added when missing and filled.
  int TakeOwnMotor(const TMotorDaten& motor, const std::function<void(TVariante&)>& fanArticle);
  void SetBeltDriveValues();
  // The belt-drive speed and power per fan the variants are listed for are still these
  // (a drive designed for them stays with the variant over a load).
  bool SameBeltDrive(const TZephra::TBeltDrive& before) const;
  // A belt-driven fan at a fixed point whose speed and shaft power per fan changed at
  // that point (another fan count) is loaded anew, so that it lists the motors of one fan
  // as a new point does; false for other fans (nothing done).
  bool RefitBeltDrive();
  // GB_FanCountClick's dialog and what the count changes.
  void SetFanCountByDialog();
  // A V-belt drive's design with what it was made for: the variant (its motor) and the
  // speed and shaft power per fan.
  struct TBeltDriveDesign {
    std::string ArtNo;
    TZephra::TBeltDrive Drive;
    std::string Design;  // the result text; empty without a design
  };
  // The selected variant's V-belt drive as designed now.
  TBeltDriveDesign ChosenBeltDrive() const;
  // After the fan count changed from `from`, whose drive was `before`: a design the new
  // count's speed or power per fan does not fit is set aside and the user told so; one set
  // aside for the variant, speed and power of now comes back as it was.
  void KeepBeltDriveOverCount(const TBeltDriveDesign& before, int from);
  bool IsShown(const TFanListItem& fan) const;
  bool RowMatches(const TVariante& variant) const;
  void ReloadRowTexts();
  bool CurvesShown() const;
  void SyncRequest();
  double DistanceOf(const std::string& text) const;
  void LoadSlides();
  void SetCaption(const std::string& caption);

  TFanViewServices services_;
  std::vector<IFanViewPart*> parts_;
  TZephra engine_;
  bool configured_ = false;
  bool loading_ = false;
  TFanViewRequest request_;
  std::shared_ptr<const TFanListItem> fan_;
  TVariante* selVar_ = nullptr;
  double volFact_ = 1, presFact_ = 1;
  bool changed_ = false;
  bool viewOnly_ = false;  // while ViewOnly runs
  bool fixedVoltage_ = false, lockedMotor_ = false, useMyCurves_ = false;
  std::vector<int> myCurves_;
  TProcessOPResult opResult_ = popNotReached;
  int angebotAnzahl_ = 1;
  bool offerQuantitySet_ = false;  // by SetAngebotAnzahl since the shown fan was loaded
  int digits_ = 0;
  double rabattSatz_ = 0;
  TProjectItem* linked_ = nullptr;  // reached through the project by linkedID_ when known
  std::uint64_t linkedID_ = 0;
  bool myListCalculated_ = false;
  bool pagesShown_ = false;
  std::string caption_;
  int loadCount_ = 0;
  std::string tlsNoiseText_ = "3", lpAxmText_ = "3";
  std::vector<TVariantColumn> columns_;
  std::vector<TVariantRow> rows_;
  int selectedRow_ = -1;
  TFanViewToolbar toolbar_;
  bool linkHot_ = false;
  bool setAutoSound_ = false;
  // The target as entered, in m³/h and Pa, and the target SetUnit last gave the engine:
  // while the engine still has that one, a unit change converts from the entered one, so
  // switching units back and forth returns the very same point.
  TdblPoint enteredTarget_{};
  std::optional<TdblPoint> unitTarget_;
  TTechData techData_;
  TSidePanel sidePanel_;
  TChartColumn chartColumn_;
  std::vector<TSlidePicture> slides_;
  int slideIndex_ = -1;
  // The belt-drive designs a fan count set aside (KeepBeltDriveOverCount).
  std::vector<TBeltDriveDesign> setAsideDrives_;
  TOfferArticles offer_{*this};
};

}  // namespace zephra
