#include "viewer/core/fan_view.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "base/db/connection_owner.h"
#include "base/db/reconnecting_query.h"
#include "base/globals.h"
#include "base/i18n/catalogue_title.h"
#include "base/i18n/translations.h"
#include "base/io/file_routines.h"
#include "base/text/numbers.h"
#include "base/text/text_routines.h"
#include "base/unit_systems.h"
#include "calc/model/set_operating_point.h"
#include "engine/discount.h"
#include "engine/engine_settings.h"
#include "engine/fan_list.h"
#include "engine/operating_point.h"
#include "engine/variants.h"
#include "project/model/project.h"
#include "viewer/core/curve_page.h"
#include "viewer/core/datasheet_values.h"
#include "viewer/core/dialog_port.h"
#include "viewer/core/offer_rules.h"
#include "viewer/core/project_link.h"
#include "viewer/core/special_articles.h"

namespace zephra {

namespace {

std::string Tr(const std::string& text) { return TranslateText(text); }

}  // namespace

std::vector<TSlidePicture> SlidePictures(const std::vector<std::string>& entries, int langID) {
  const std::string skip = langID == 1031 ? "EN" : "DE";
  std::vector<TSlidePicture> pictures;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string name = UpperCaseAZ(std::filesystem::path(entries[i]).filename().string());
    if (name.find(skip) != std::string::npos) continue;
    pictures.push_back({"Pic" + std::to_string(i + 1), entries[i]});
  }
  return pictures;
}

int LandingPage(int shown, bool curves, bool tecData, bool hadLineField) {
  int page = shown;
  if (page == fpLineFields && !curves) page = tecData ? fpTecData : fpTender;
  if (page == fpTecData && !tecData) page = curves ? fpLineFields : fpTender;
  if (curves && !hadLineField) page = fpLineFields;
  return page;
}

bool IsMaxSpeedMotorID(const TFanListItem* fan) {
  return fan != nullptr && viewer::IsMaxSpeedMotorID(fan->MotorID);
}

TdblPoint ConvertTarget(int from, int to, TdblPoint target) {
  return {ConvertAirflow(target.X, from, to), ConvertPressure(target.Y, from, to)};
}

double OneFanShaftPower(const TZephra& engine) {
  return engine.MainOP().PShaft / std::max(1, engine.FanCount());
}

TOfferLayout OfferLayout(const TOfferGeometry& g) {
  TOfferLayout layout;
  layout.AccessoriesTop = g.FansBottom - 1;
  layout.AccessoriesHeight =
      (g.SpecAccVisible ? g.SpecAccTop : g.PriceTop) - layout.AccessoriesTop - 15;
  layout.LegendTop = layout.AccessoriesTop + layout.AccessoriesHeight + 1;
  return layout;
}

TFanViewer::TFanViewer(TFanViewServices services) : services_(std::move(services)) {
  rabattSatz_ = Globals().UserDiscount;
  lpAxmText_ = FloatToStr(Globals().StdLpAm);
  toolbar_.ShowPage(fpLineFields);
  SetShortButtons();
  ShowTechData();
  SetCurveCaptions();
  LoadSlides();
}

TFanViewer::~TFanViewer() = default;

void TFanViewer::ConfigureEngine() {
  const TFanViewEngineSettings& e = request_.Engine;
  engine_.SetProvider(e.Provider);
  engine_.SetSource(e.Source);
  engine_.SetCatalog(e.Catalog);
  engine_.SetDBPW(e.Password);
  engine_.SetDBMode(e.ReadOnly ? TDBmode::dbmRead : TDBmode::dbmReadWrite);
  engine_.SetDensity(e.Density);
  engine_.SetUnitSystem(static_cast<TUnitSystem>(e.UnitSystem));
  engine_.SetNoiseSystem(static_cast<TNoisePowerSystem>(e.NoiseSystem));
  // The sound distance the view shows (EditLpAxm) is the one the engine computes at.
  engine_.SetNoiseDistance(DistanceOf(lpAxmText_));
  TEngineGlobals& globals = EngineGlobals();
  engine_.ListOfMotors = globals.MotorList.get();
  engine_.Currencies = globals.Currencies.get();
  if (engine_.Currencies != nullptr) engine_.SetCurrencyID(e.CurrencyID);
  engine_.SetFreeHeight(e.GFreeHeight);
  engine_.SetFreeWidth(e.GFreeWidth);
  engine_.SetDrawingPath(Globals().DrawingDir);
  engine_.SetWDPath(Globals().WDDir);
  engine_.SetDiscount(rabattSatz_);
  configured_ = true;
}

// ---- Loading ------------------------------------------------------------------------

void TFanViewer::Load(const TFanViewRequest& request) {
  if (&request != &request_) request_ = request;
  digits_ = OpeningDigits(request_.FGData);
  if (!request_.Fan) return;
  if (!configured_) ConfigureEngine();
  if (request_.FanCount > 0 && request_.FanCount != engine_.FanCount())
    engine_.SetFanCount(request_.FanCount);
  SelFan(request_.Fan);
}

bool TFanViewer::IsShown(const TFanListItem& fan) const {
  return fan_ && fan_->vTyp == fan.vTyp && fan_->Frequency == fan.Frequency &&
         fan_->MotorID == fan.MotorID;
}

void TFanViewer::SelFan(std::shared_ptr<const TFanListItem> value) {
  if (!value) return;
  if (!configured_) ConfigureEngine();
  MarkDirty();
  pagesShown_ = true;
  if (IsShown(*value) && value->GridType() == plvNone && !value->BeltDrive) return;
  // the same fan loaded again (a belt drive after a new point) keeps the offer quantity set,
  // the custom curves and the curves hidden or renamed
  const bool anotherFan = !fan_ || !IsShown(*value);
  if (anotherFan) offerQuantitySet_ = false;
  int count = engine_.FanCount();
  if (fan_) {
    if (fan_->MainCat != value->MainCat && value->GridType() == plvNone) count = 1;
    volFact_ = presFact_ = 1;
    request_.LastOP = {engine_.OPVol(), engine_.OPdp()};
    if (!fan_->BeltDrive && value->BeltDrive) {
      request_.Arretiert = false;
      request_.LastRTMot = {};
    }
  }
  fan_ = std::move(value);
  request_.Fan = fan_;
  SetBeltDriveValues();
  const bool hadLineField = CurvesShown();
  engine_.Clear();
  const bool grid = fan_->GridType() != plvNone;
  engine_.SetmaxFanCount(grid ? request_.FGData.maxFanCount : 0);
  engine_.SetRaster(grid ? request_.FGData.Raster : std::string());
  // A fan count handed over with the fan (a search, a project position) is offered as
  // one set by the fan count dialog: the variant selected takes it (SelectRow).
  if (count > 1)
    SetAngebotAnzahl(count, false);
  else
    angebotAnzahl_ = count;
  engine_.SetFanCount(count);
  engine_.SetVolFact(volFact_);
  engine_.SetPresFact(presFact_);
  if (anotherFan) {
    useMyCurves_ = false;
    myCurves_.clear();
    engine_.SetCustomSpeeds({});
    engine_.ClearCurveLooks();
  }
  engine_.SetDataPrefix(request_.SelRTPos);
  LoadSteps(&hadLineField);
  slideIndex_ = -1;
}

void TFanViewer::ReloadFan() {
  if (!fan_) return;
  MarkDirty();
  const TZephra::TBeltDrive drive{engine_.BDSpeed(), engine_.BDPower()};
  SetBeltDriveValues();
  request_.LastOP = {engine_.OPVol(), engine_.OPdp()};
  // the load makes the variants anew: the user's own motor comes back, and the chosen
  // variant and its offer are chosen again
  const std::unique_ptr<TVariante> shown = CopyOverLoad(selVar_);
  const std::unique_ptr<TVariante> ownMotor = CopyOverLoad(engine_.Varianten().GetCMVariante());
  if (shown) request_.FindArtNo = shown->ArtNr;
  LoadSteps(nullptr);
  if (ownMotor) RestoreOwnMotor(*ownMotor);
  if (shown) KeepVariantAfterReload(*this, *shown, SameBeltDrive(drive));
}

bool TFanViewer::SameBeltDrive(const TZephra::TBeltDrive& before) const {
  return engine_.BDSpeed() == before.Speed && engine_.BDPower() == before.Power;
}

std::unique_ptr<TVariante> TFanViewer::CopyOverLoad(const TVariante* variant) {
  std::unique_ptr<TVariante> copy;
  if (variant == nullptr) return copy;
  copy = std::make_unique<TVariante>(&engine_.MyADOCom());
  copy->Assign(*variant);
  copy->CustomMotor = variant->CustomMotor;
  return copy;
}

// Steps shared by SelFan and ReloadFan: load, variants, curves, point, hint. The page
// visibility is set only on SelFan (hadLineField given).
void TFanViewer::LoadSteps(const bool* hadLineField) {
  loading_ = true;
  engine_.LoadData(fan_->vTyp, fan_->Frequency, fan_->MotorID);
  ++loadCount_;
  engine_.Varianten().SetTLSDistance(DistanceOf(tlsNoiseText_));
  FillVariantColumns();
  if (!FillVariantList()) ShowWithoutVariant();
  // The tab names the loaded fan also while no variant is chosen (a belt-driven fan
  // opened without a point lists none).
  SetCountCaption();
  if (hadLineField != nullptr) SetTabVisibility(*hadLineField);
  loading_ = false;
  CallParts(&IFanViewPart::FanLoaded);
  CallParts(&IFanViewPart::VariantSelected);
  // A fixed point comes back on every load. A reload shows the same fan again (in other
  // units, sound system or density) and keeps its point also while that is not fixed, as
  // one a click has freed at the clicked values: the engine's load clears the target.
  const bool reload = hadLineField == nullptr;
  if (request_.Arretiert || reload) {
    engine_.SetOPVol(request_.LastOP.X);
    engine_.SetOPdp(request_.LastOP.Y);
  }
  CalcOP();
}

void TFanViewer::SetBeltDriveValues() {
  if (fan_ && fan_->BeltDrive && request_.Arretiert) {
    engine_.SetBDSpeed(engine_.MainOP().N);
    engine_.SetBDPower(OneFanShaftPower(engine_));
  } else {
    engine_.SetBDSpeed(0);
    engine_.SetBDPower(0);
  }
}

bool TFanViewer::RefitBeltDrive() {
  if (!fan_ || !fan_->BeltDrive || !request_.Arretiert) return false;
  engine_.ProcessOP(false);  // the speed and power the load fits the motors to
  ReloadFan();
  return true;
}

bool TFanViewer::CurvesShown() const { return engine_.HasLineField() && engine_.ShowLF(); }

double TFanViewer::DistanceOf(const std::string& text) const {
  return ReadTypedFigure(text).value_or(0);
}

void TFanViewer::MarkDirty() {
  TProjectItem* item = MyPI();
  if (item == nullptr || viewOnly_) return;
  item->SetDirty(true);
  // the rule of SetShortButtons for a view with a variant; the variant itself is not
  // read (while a fan loads it may be the one of the fan before)
  TToolButton& save = toolbar_.Button("GB_SaveInProject");
  if (selVar_ == nullptr || save.Visible) return;
  save.Visible = true;
  toolbar_.PlaceShortButtons();
  if (ShortButtonsChanged) ShortButtonsChanged();
}

void TFanViewer::MarkOnlyChanges(const std::function<void()>& action) {
  const TProjectItem* item = MyPI();
  const std::uint64_t id = item != nullptr ? item->ID() : 0;
  // the form the position would be given, taken while the view holds no changes
  const std::string before = item != nullptr && !item->FDirty ? ViewAsPosition(*this) : "";
  action();
  TProjectItem* now = MyPI();
  if (now == nullptr || now->ID() != id || !now->FDirty) return;
  const std::string after = ViewAsPosition(*this);
  if (after != before && !PositionHoldsView(*this, after)) return;
  now->SetDirty(false);
  SetShortButtons();
}

TProjectItem* TFanViewer::MyPI() const {
  if (linked_ == nullptr || services_.Host.Project == nullptr) return linked_;
  for (const auto& item : services_.Host.Project->Items)
    if (item->ID() == linkedID_) return item.get();
  return nullptr;
}

void TFanViewer::SetMyPI(TProjectItem* item) {
  linked_ = item;
  linkedID_ = item != nullptr ? item->ID() : 0;
}

void TFanViewer::SyncRequest() {
  request_.FanCount = engine_.FanCount();
  request_.OPVol = engine_.OPVol();
  request_.OPdp = engine_.OPdp();
}

// ---- Variant list -----------------------------------------------------------------

void TFanViewer::FillVariantColumns() {
  columns_.clear();
  if (!fan_) return;
  auto add = [this](const char* caption, int tag, int width) {
    columns_.push_back({Tr(caption), tag, width});
  };
  if (fan_->MotorID <= 0) {
    if (fan_->GridType() != plvNone) {
      add("Anzahl", vcFanCount, 90);
      add("Art.-Nr.", vcArtNo, 120);
      add("Bezeichnung", vcName, 350);
    } else {
      add("Art.-Nr.", vcArtNo, 120);
      add("Bezeichnung", vcName, 250);
      add("Beschreibung", vcDescription, 350);
    }
    return;
  }
  // A motor grid lists only the variants of the count shown: the count says it.
  if (fan_->GridType() != plvNone) add("Anzahl", vcFanCount, 60);
  add("Art.-Nr.", vcArtNo, 120);
  add("Bezeichnung", vcName, 280);
  add("Motor Baugr\u00f6\u00dfe", vcMotorSize, 150);
  if (IsMaxSpeedMotorID(fan_.get())) return;
  add("Nennleistung", vcPower, 120);
  add("Polzahl", vcPoles, 80);
  add("max. Drehzahl", vcMaxSpeed, 100);
}

std::string TFanViewer::VariantText(const TVariante& v, int tag) {
  const TMotorDaten& m = v.fMotordaten;
  switch (tag) {
    case vcArtNo:
      return v.ArtNr;
    case vcName:
      return CatalogueTitle(v.Bezeichnung, v.LangID);
    case vcDescription:
      return Tr(v.LangID);
    case vcFanCount:
      return std::to_string(v.FanCount);
    case vcMotorSize:
      return m.Baugroesse;
    case vcPower:
      if (m.PNenn <= 0) return "";
      if (m.PwrSystem == puKW) return FloatToStr(m.PNenn) + " " + Tr("kW");
      if (m.PwrSystem == puHP) return FloatToStr(m.PNenn) + " " + Tr("HP");
      return "";
    case vcPoles:
      return m.Polzahl;
    case vcMaxSpeed:
      return m.maxN > 0 ? FloatToStr(m.maxN) + " " + Tr("U/min") : std::string();
    default:
      return "";
  }
}

void TFanViewer::FillVariantRow(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size()) || rows_[row].Variant == nullptr) return;
  TVariantRow& item = rows_[row];
  item.Texts.clear();
  for (const TVariantColumn& column : columns_) {
    const std::string text = VariantText(*item.Variant, column.Tag);
    const bool motor = column.Tag == vcMotorSize || column.Tag == vcPower ||
                       column.Tag == vcPoles || column.Tag == vcMaxSpeed;
    item.Texts.push_back(motor ? StatedText(text) : text);
  }
}

bool TFanViewer::RowMatches(const TVariante& v) const {
  const bool article = request_.FindArtNo.empty() || v.ArtNr == request_.FindArtNo;
  // A fan grid lists each article once per fan count (EC and IEC grids alike): the row of
  // the engine's count, so that a grid handed over with its count opens with it.
  if (fan_->GridType() != plvNone) return v.FanCount == engine_.FanCount() && article;
  if (!request_.FindArtNo.empty()) return article;
  if (fan_->BeltDrive) {
    const TMotorDaten& m = v.fMotordaten;
    return m.Baugroesse == request_.LastRTMot.Baugroesse &&
           m.Polzahl == request_.LastRTMot.Polzahl && m.PNenn == request_.LastRTMot.PNenn;
  }
  return false;
}

bool TFanViewer::RowListed(int row) const {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return false;
  // A grid lists each article once per fan count. With a motor per variant the rows of
  // one article differ in nothing else the list shows: only the count shown is listed.
  if (!fan_ || fan_->GridType() == plvNone || fan_->MotorID <= 0 || selVar_ == nullptr) return true;
  return rows_[row].Variant->FanCount == selVar_->FanCount;
}

int TFanViewer::ListedRowCount() const {
  int listed = 0;
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i) listed += RowListed(i) ? 1 : 0;
  return listed;
}

bool TFanViewer::FillVariantList() {
  rows_.clear();
  selectedRow_ = -1;
  TVarianten& variants = engine_.Varianten();
  // The last matching row, else the first row. A fan grid handed a chosen article
  // matches that article only, so the article decides which of its variants shows.
  int candidate = -1;
  for (int i = 0; i < variants.Count(); ++i) {
    rows_.push_back({variants.GetItem(i), {}});
    FillVariantRow(i);
    if (RowMatches(*rows_.back().Variant) || candidate < 0) candidate = i;
  }
  request_.FindArtNo.clear();
  if (candidate < 0) return false;
  SelectRow(candidate);
  return true;
}

void TFanViewer::SelectRow(int row) {
  MarkDirty();
  if (row < 0 || row >= static_cast<int>(rows_.size())) {
    ShowWithoutVariant();
    return;
  }
  selectedRow_ = row;
  selVar_ = rows_[row].Variant;
  TVarianten& variants = engine_.Varianten();
  engine_.SetVarIndex(variants.IndexOf(selVar_));
  if (engine_.maxFanCount() > 0) {
    // A fan grid's variant carries its own fan count, and its fan article that count (or
    // what the user ordered of it): the offer quantity is its, and the articles ordered
    // once per fan follow it, where the catalogue orders them once.
    const TAccessorie* fan = selVar_->SelFan();
    angebotAnzahl_ = fan != nullptr ? fan->Anzahl : 0;
    if (angebotAnzahl_ > 0) FollowOfferQuantity(*selVar_, angebotAnzahl_);
  } else if (offerQuantitySet_ && angebotAnzahl_ > 0) {
    // A variant shown after the fan count was set (a variant loaded at that count brings
    // the catalogue's quantities of its accessories, one loaded before the count its old
    // fan quantity) is offered with it like the one shown when it was set.
    FollowOfferQuantity(*selVar_, angebotAnzahl_);
  }
  offer_.ChooseFanArticle();
  SetShortButtons();
  SetCurveCaptions();
  SetCountCaption();
  ShowTechData();
  if (loading_) return;  // the load calls the parts in its own order
  CallParts(&IFanViewPart::VariantSelected);
  // The captions above emptied the point's values: the point is computed again for the
  // chosen variant (on its own curves where a fan grid's or an IEC motor's variant has
  // them), and its values fill the panel again.
  CalcOP();
}

bool TFanViewer::VariantChangesCurves() const {
  return fan_ && (fan_->GridType() != plvNone || (fan_->Motortype == "IEC" && fan_->MotorID > 0));
}

bool TFanViewer::SelectVariant(const TVariantChoice& choice) {
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
    const TVariante& v = *rows_[i].Variant;
    const bool match = choice.ByArticle()
                           ? v.ArtNr == choice.ArtNo
                           : choice.ByMotor() && v.fMotordaten.Baugroesse == choice.MotSize &&
                                 v.fMotordaten.PNenn == choice.MotPow &&
                                 v.fMotordaten.Polzahl == choice.MotPol;
    if (!match) continue;
    SelectRow(i);
    return true;
  }
  return false;
}

void TFanViewer::ResizeVariantColumns(int listWidth) {
  if (columns_.size() < 2) return;
  int rest = listWidth;
  for (std::size_t i = 0; i + 1 < columns_.size(); ++i) rest -= columns_[i].Width;
  if (ListedRowCount() > 3) rest -= 18;
  if (rest > 0) columns_.back().Width = rest;
}

void TFanViewer::SetAngebotAnzahl(int value, bool Carry) {
  angebotAnzahl_ = value;
  offerQuantitySet_ = true;
  if (Carry && selVar_ != nullptr && FollowOfferQuantity(*selVar_, value))
    OfferChanged(TOfferChange::ocAccessories);
}

void TFanViewer::SetFGData(const TFGData& data) {
  request_.FGData = data;
  digits_ = OpeningDigits(request_.FGData);
}

void TFanViewer::OfferChanged(TOfferChange what) {
  for (IFanViewPart* part : parts_) part->OfferChanged(*this, what);
}

void TFanViewer::ShowWithoutVariant() {
  selVar_ = nullptr;
  selectedRow_ = -1;
  offer_.ChooseFanArticle();
  SetTabVisibility(true);
  SetShortButtons();
  ShowTechData();
  SetCurveCaptions();
  if (!loading_) CallParts(&IFanViewPart::VariantSelected);
}

// ---- Pages and toolbar --------------------------------------------------------------

void TFanViewer::SetTabVisibility(bool hadLineField) {
  const int remembered = toolbar_.ActivePage;
  const bool curves = CurvesShown();
  const bool tecData = engine_.ShowTD();
  toolbar_.Button("GB_LineField").Visible = curves;
  toolbar_.Button("GB_TecData").Visible = tecData;
  toolbar_.PlacePageButtons();
  const int page = LandingPage(remembered, curves, tecData, hadLineField);
  if (page != remembered) toolbar_.ShowPage(page);
}

void TFanViewer::SetShortButtons() {
  TToolButton& starDelta = toolbar_.Button("GB_StarDelta");
  const char* variantButtons[] = {
      "GB_FanCount",  "GB_AddOPs",       "GB_Add2Project", "GB_SaveInProject",
      "GB_CSVExport", "GB_Notification", "GB_Ozt"};
  if (selVar_ != nullptr) {
    int base = 0;
    switch (selVar_->FestSpgTyp) {
      case 0:
        fixedVoltage_ = false;
        break;
      case 2:
        fixedVoltage_ = true;
        break;
      case 1:
        base = fan_ && fan_->MotorID > 0 ? 2 : 0;
        break;
      default:
        break;
    }
    starDelta.ImageIndex = base + (fixedVoltage_ ? 1 : 0);
    starDelta.Down = fixedVoltage_;
    starDelta.Visible = selVar_->FestSpgTyp == 1;
    const bool grid = fan_ && fan_->GridType() != plvNone;
    toolbar_.Button("GB_FanCount").Visible = engine_.ShowLF() && !grid;
    toolbar_.Button("GB_AddOPs").Visible = engine_.ShowLF();
    toolbar_.Button("GB_Add2Project").Visible = true;
    toolbar_.Button("GB_SaveInProject").Visible = MyPI() != nullptr && MyPI()->FDirty;
    toolbar_.Button("GB_Notification").Visible = !engine_.Notification().empty();
    toolbar_.Button("GB_CSVExport").Visible = Globals().ShowCSVExport;
    toolbar_.Button("GB_Ozt").Visible =
        !Globals().TessvikPath.empty() && fan_ && fan_->MainCat == 8 && fan_->SubCat == 2;
  } else {
    starDelta.ImageIndex = 0;
    starDelta.Down = false;
    starDelta.Visible = false;
    for (const char* name : variantButtons) toolbar_.Button(name).Visible = false;
  }
  toolbar_.PlaceShortButtons();
  if (ShortButtonsChanged) ShortButtonsChanged();
}

bool TFanViewer::PageClick(int page) {
  toolbar_.ShowPage(page);
  return page == fpLineFields;
}

void TFanViewer::GB_StarDeltaClick(bool down) {
  fixedVoltage_ = down;
  TToolButton& button = toolbar_.Button("GB_StarDelta");
  button.Down = down;
  button.ImageIndex = (down ? 1 : 0) + (selVar_ != nullptr && selVar_->fMotordaten.ID > 0 ? 2 : 0);
  engine_.SetCurveType(down ? ctFixedVoltage : ctNormal);
  CurvesChanged();
}

void TFanViewer::GB_LockedMotorClick(bool down) {
  toolbar_.Button("GB_LockedMotor").ImageIndex = down ? 5 : 4;
  toolbar_.Button("GB_LockedMotor").Down = down;
  lockedMotor_ = down;
  SelFan(fan_);
}

void TFanViewer::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (services_.Host.SetCaption) services_.Host.SetCaption(caption);
}

void TFanViewer::SetCountCaption() {
  if (const TProjectItem* item = MyPI()) {
    SetCaption(item->GetPosition() + "   ");
    return;
  }
  SetCaption("  " + FanName() + "   ");
}

std::string TFanViewer::FanName() const {
  const int count = engine_.FanCount();
  return (count >= 2 ? std::to_string(count) + "x " : std::string()) + engine_.Typename();
}

void TFanViewer::GB_NotificationClick() { ShowNotification(true); }

void TFanViewer::ShowNotification(bool always) {
  if (!services_.Host.ShowNotification) return;
  TNotiInformation noti;
  noti.NotiText = engine_.Notification();
  noti.NotiPDF = engine_.PDFNotification();
  noti.Silent = !always && engine_.SilentNotification();
  services_.Host.ShowNotification(noti);
}

bool TFanViewer::EditDiscountChange(const std::string& text, std::string* restore) {
  // A negative discount would lift sale prices above the list prices: refused like one
  // above 100, and so is a text that is no figure.
  const std::optional<double> typed = TypedDiscount(text);
  if (!typed) {
    if (restore != nullptr) *restore = FloatToStr(rabattSatz_);
    return false;
  }
  const double discount = *typed;
  const bool changed = discount != rabattSatz_;
  rabattSatz_ = discount;
  engine_.SetDiscount(discount);
  if (changed) MarkDirty();
  CallParts(&IFanViewPart::CurrencyChanged);
  return true;
}

std::string TFanViewer::DiscountRefusal(const std::string& text) const {
  return TypedDiscount(text) ? std::string() : DiscountRefusalText(text, FloatToStr(rabattSatz_));
}

void TFanViewer::LinkEnter() { linkHot_ = sidePanel_.LinkTag != 0; }

void TFanViewer::LinkClick() {
  if (sidePanel_.LinkTag == 0) return;
  linkHot_ = false;
  if (services_.Host.OpenLinkedFan) services_.Host.OpenLinkedFan(LinkedFan());
}

TFindFanWith TFanViewer::LinkedFan() const {
  TFindFanWith with;
  InitFindFanWith(with);
  const TSecondDS& second = engine_.SecDataSet();
  with.MainFilter.Frequency = second.Frequenz;
  with.MainFilter.MotorType = request_.MainFilter.MotorType;
  with.MainFilter.Phase = request_.MainFilter.Phase;
  with.FanCount = engine_.FanCount();
  with.MainCat = second.MainCat;
  with.SubCat = second.SubCat;
  with.SerieID = second.SerieID;
  with.MotorID = second.MotorID;
  with.Ex = second.ExVentilator;
  with.Archiv = second.archiviert;
  with.vTyp = second.vTyp;
  with.Frequency = second.Frequenz;
  with.ArtNo.clear();
  with.FGData = request_.FGData;
  with.OPVol = request_.Arretiert ? engine_.OPVol() : 0;
  with.OPdp = request_.Arretiert ? engine_.OPdp() : 0;
  with.Arretiert = request_.Arretiert;
  return with;
}

void TFanViewer::GB_FanCountClick() {
  if (services_.Dialogs == nullptr || !fan_) return;
  MarkOnlyChanges([this] { SetFanCountByDialog(); });
}

void TFanViewer::SetFanCountByDialog() {
  TFanCount dialog;
  dialog.Edit1 = std::to_string(engine_.FanCount());
  int count = 0;
  // OK on the count shown changes nothing (the offer's quantities stay as the user left them)
  if (!services_.Dialogs->FanCount(dialog) || !TFanCount::ReadCount(dialog.Edit1, count) ||
      count <= 0 || count == engine_.FanCount())
    return;
  if (fan_->GridType() != plvNone) {
    // The count of a grid is a property of its variants: the shown article's variant of
    // that count, else the first of that count.
    int found = -1;
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
      const TVariante& v = *rows_[i].Variant;
      if (v.FanCount != count) continue;
      if (found < 0 || (selVar_ != nullptr && v.ArtNr == selVar_->ArtNr)) found = i;
      if (selVar_ != nullptr && v.ArtNr == selVar_->ArtNr) break;
    }
    if (found >= 0) SelectRow(found);
    return;
  }
  const TBeltDriveDesign drive = ChosenBeltDrive();
  const int from = engine_.FanCount();
  engine_.SetFanCount(count);
  SetAngebotAnzahl(count);
  // a belt-driven fan lists the motors of one fan's share at its point anew
  if (RefitBeltDrive()) {
    KeepBeltDriveOverCount(drive, from);
  } else {
    ShowFanCount();
    CalcOP();
  }
  MarkDirty();
  SetCountCaption();
}

void TFanViewer::ShowFanCount() {
  // The count gives every variant its rating data anew from the catalogue's: the ErP
  // data of a standard motor's variants are evaluated again, per fan at the new count.
  engine_.RecalcTecData();
  ShowTechData();
  CallParts(&IFanViewPart::FanLoaded);
}

// ---- Technical data -----------------------------------------------------------------

void TFanViewer::NoiseDistanceChanged(const std::string& text, bool airCurtain) {
  if (setAutoSound_) return;
  setAutoSound_ = true;
  tlsNoiseText_ = lpAxmText_ = text;
  const double distance = DistanceOf(text);
  engine_.SetNoiseDistance(distance);
  if (airCurtain && selVar_ != nullptr && !selVar_->TLSType.empty()) {
    engine_.Varianten().SetTLSDistance(distance);
    FillAirCurtainSteps(selVar_->TLSDaten, techData_);
  }
  if (!airCurtain) CallParts(&IFanViewPart::NoiseDistanceChanged);
  setAutoSound_ = false;
}

void TFanViewer::ShowTechData() {
  changed_ = false;
  BuildTechData({fan_.get(), selVar_, &engine_}, techData_);
}

void TFanViewer::ShowChangedData() {
  FillVariantRow(selectedRow_);
  ShowTechData();
}

void TFanViewer::SetCurveCaptions() {
  BuildCurveCaptions({fan_.get(), selVar_, &engine_}, sidePanel_);
  if (sidePanel_.LinkTag == 0) linkHot_ = false;
}

// ---- Settings interface -------------------------------------------------------------

void TFanViewer::SetUnit() {
  const TGlobals& g = Globals();
  // An engine configured later (the first fan of an empty view) starts in these units.
  request_.Engine.UnitSystem = g.SelUnit;
  request_.Engine.NoiseSystem = g.LwAUnitSystem;
  request_.Engine.Density = g.AirDensity;
  bool changed = false;
  if (engine_.UnitSystem() != g.SelUnit) {
    const TdblPoint current{engine_.OPVol(), engine_.OPdp()};
    if (!unitTarget_ || unitTarget_->X != current.X || unitTarget_->Y != current.Y)
      enteredTarget_ = ConvertTarget(engine_.UnitSystem(), 0, current);
    const TdblPoint target = ConvertTarget(0, g.SelUnit, enteredTarget_);
    engine_.SetUnitSystem(static_cast<TUnitSystem>(g.SelUnit));
    engine_.SetOPVol(target.X);
    engine_.SetOPdp(target.Y);
    unitTarget_ = target;
    changed = true;
  }
  if (engine_.NoiseSystem() != g.LwAUnitSystem) {
    engine_.SetNoiseSystem(static_cast<TNoisePowerSystem>(g.LwAUnitSystem));
    changed = true;
  }
  if (engine_.Density() != g.AirDensity) {
    engine_.SetDensity(g.AirDensity);
    changed = true;
  }
  SetCurveCaptions();
  CallParts(&IFanViewPart::UnitsChanged);
  if (changed) ReloadFan();
  SyncRequest();
}

void TFanViewer::SetLang() {
  TGlobals& g = Globals();
  g.PrintLanguage = g.ProgramLanguage;
  SetCurveCaptions();
  FillVariantColumns();
  LoadSlides();
  ShowTechData();
  if (!rows_.empty() && fan_) ReloadRowTexts();
  CallParts(&IFanViewPart::LanguageChanged);
}

// The rows' designations and description keys anew from the catalogue, then the row
// texts. The type and frequency are bound values, never pasted into the statement.
void TFanViewer::ReloadRowTexts() {
  TQmADOCom& com = engine_.MyADOCom();
  const bool wasConnected = com.Connected();
  if (!wasConnected && !engine_.StartZephraConn()) return;
  TQmADOQuery* query = com.NewQuery();
  std::string sql = "SELECT * FROM Varianten WHERE vtyp=:vtyp AND ";
  std::string pattern;
  if (fan_->Frequency.find("50") != std::string::npos)
    pattern = "%50%";
  else if (fan_->Frequency.find("60") != std::string::npos)
    pattern = "%60%";
  if (!pattern.empty()) sql += "Frequenz LIKE :freq AND ";
  sql += "MotHst=:motor ORDER BY Pos";
  query->SetSQL(sql);
  query->SetParam("vtyp", fan_->vTyp);
  if (!pattern.empty()) query->SetParam("freq", pattern);
  query->SetParam("motor", static_cast<std::int64_t>(fan_->MotorID));
  try {
    query->Open();
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
      UpdateVariantText(*query, *rows_[i].Variant);
      FillVariantRow(i);
    }
    query->Close();
  } catch (const std::exception&) {
    // The rows keep their texts when the catalogue cannot be read.
  }
  com.KillQuery(query);
  if (!wasConnected) engine_.StopZephraConn();
}

void TFanViewer::SetCurrencyUnit() {
  const TCurrency* currency = EngineGlobals().CurrentCurrency;
  // An engine configured later (the first fan of an empty view) prices in this currency.
  if (currency != nullptr) request_.Engine.CurrencyID = currency->ID;
  if (currency != nullptr && engine_.Currencies != nullptr) engine_.SetCurrencyID(currency->ID);
  CallParts(&IFanViewPart::CurrencyChanged);
}

void TFanViewer::SetOPPoint() {
  if (!fan_) return;
  myListCalculated_ = false;
  if (fan_->BeltDrive) {
    // the belt drive is fitted to the point by loading the fan again; the variant shown
    // keeps what the user set in its offer while the fan still lists it
    engine_.ProcessOP(false);
    const std::unique_ptr<TVariante> shown = CopyOverLoad(selVar_);
    const TZephra::TBeltDrive drive{engine_.BDSpeed(), engine_.BDPower()};
    SelFan(fan_);
    if (shown) KeepVariantAfterReload(*this, *shown, SameBeltDrive(drive));
    return;
  }
  if (request_.Arretiert) CalcOP();
  MarkDirty();
}

bool TFanViewer::ShowsPoint() const {
  return fan_ != nullptr && viewer::ShowsOperatingPoint(engine_, request_.Arretiert);
}

bool TFanViewer::RTInfoVisible() const {
  // every fan whose point can be chosen in its chart, a belt-driven one besides (its motors
  // come with the point)
  return fan_ != nullptr && !request_.Arretiert && (fan_->BeltDrive || CurvesShown());
}

void TFanViewer::CalcOP() {
  // A view without a point computes none: no figure of a point made up from empty targets
  // (the free-blowing end of a fan-law fan's least speed) reaches the panel, the sheet, the
  // ErP calculator, the comparison or a rating of the point.
  if (ShowsPoint()) {
    opResult_ = engine_.ProcessOP(false);
  } else {
    engine_.MainOP().ClearData(false);
    opResult_ = popNotReached;
  }
  // Where the engine evaluates the selected variant's ErP data again on the point's curve,
  // the technical data show them as they are now, however the variant was selected (the
  // changed mark stays as it is).
  if (engine_.RatesErPAtThePoint()) BuildTechData({fan_.get(), selVar_, &engine_}, techData_);
  SyncRequest();
  CallParts(&IFanViewPart::PointCalculated);
}

void TFanViewer::TakeRequestTarget() {
  if (request_.OPVol != engine_.OPVol()) engine_.SetOPVol(request_.OPVol);
  if (request_.OPdp != engine_.OPdp()) engine_.SetOPdp(request_.OPdp);
}

void TFanViewer::LoadMyOPList() {
  TOperatingPoints& points = engine_.OPList();
  for (int i = 0; i < points.Count(); ++i) engine_.CalcOP(points.GetItem(i));
  if (points.Count() > 0) myListCalculated_ = true;
}

void TFanViewer::ResizePanels() {
  const TGlobals& g = Globals();
  const bool on[] = {g.ChartStatEta, g.ChartTotEta,  g.ChartPower, g.ChartNoise,
                     g.ChartSpeed,   g.ChartCurrent, g.ShowMyPOP};
  chartColumn_.Panels.clear();
  for (int i = 0; i < 7; ++i)
    if (on[i]) chartColumn_.Panels.push_back(static_cast<TChartPanel>(i));
  chartColumn_.Visible = !chartColumn_.Panels.empty();
  if (g.ShowMyPOP) ++chartColumn_.POPRefreshes;
}

void TFanViewer::LoadSlides() {
  const std::string& folder = Globals().SlidePicsDir;
  if (folder.empty() || !std::filesystem::is_directory(folder)) return;
  std::vector<std::string> entries;
  GetDirEntries(folder, false, true, true, &entries);
  slides_ = SlidePictures(entries, Globals().ProgramLanguage);
  slideIndex_ = fan_ ? -1 : 0;
}

}  // namespace zephra
