#pragma once

// The DaraVave wizard without its window: the start page, the application page and the
// product page with their tiles, the step captions, the search-page flags the marked
// product tiles give, the preparation for a start of each kind, and the records the
// chosen results leave the wizard as. The three search pages sit behind an interface.

#include <array>
#include <string>
#include <vector>

#include "app/core/fan_opener.h"
#include "engine/engine_settings.h"
#include "engine/zephra_types.h"
#include "search/core/hand_over.h"

namespace zephra {

class TListOfFans;

// Which fan-grid tiles a start for fan grids marks.
enum TTypeOfRetrofit { toRFAll = 0, toRFXRA = 1, toRFXRB = 2, toRFXRC = 3, toRFYDL = 4 };

// Pages of the wizard.
enum TDaraVavePage { dpStart = 0, dpApplications = 1, dpProducts = 2, dpSearch = 3 };
// The search pages inside the search page.
enum class TSearchPageKind { Fan, Grid, Curtain };

// Product groups: fans, air-handling units, fan grids, air curtains.
enum TProductGroup { pgFans = 0, pgAHU = 1, pgFG = 2, pgCurtain = 3 };
inline constexpr int kProductGroups = 4;
inline constexpr int kApplications = 26;
// Only this many tiles of all groups can show at once.
inline constexpr int kMaxProductTiles = 32;

// The search-page flags.
struct TSearchFlags {
  bool AC = false, EC = false, IEC = false, EX = false, TLS = false, FG = false;
  bool operator==(const TSearchFlags&) const = default;
};

// The settings the main window hands over before every show.
struct TDaraVaveSettings {
  double Density = 1.2;
  TUnitSystem UnitSystem = usMetric;
  TNoisePowerSystem NoiseSystem = nps_NW;
  TGeoSystem GeoSystem = gsmm;
  int CurrencyID = 0;
  double FreeWidth = 0, FreeHeight = 0, FreeLength = 0;
  bool ExtVent = false;
  TRailSystem RailSystem = rasBoth;
  double Discount = 0;
};
// Which settings differ from those handed over before.
enum TDaraVaveSetting : unsigned {
  dsDensity = 1u << 0,
  dsUnitSystem = 1u << 1,
  dsNoiseSystem = 1u << 2,
  dsGeoSystem = 1u << 3,
  dsCurrencyID = 1u << 4,
  dsFreeWidth = 1u << 5,
  dsFreeHeight = 1u << 6,
  dsFreeLength = 1u << 7,
  dsExtVent = 1u << 8,
  dsRailSystem = 1u << 9,
  dsDiscount = 1u << 10,
};

// The three search pages as the wizard drives them.
class IDaraVavePages {
 public:
  virtual ~IDaraVavePages() = default;
  // The page's ResetForm(false).
  virtual void ResetForm(TSearchPageKind Page) = 0;
  // The page's SetSearchPage: the single-fan page with the flags and ExApp, the fan-grid
  // page also with the rail and ventilation choice, the curtain page without arguments.
  virtual void SetSearchPage(TSearchPageKind Page, const TSearchFlags& Flags, bool ExApp,
                             bool ShowRails, bool ShowExtVent) = 0;
  // The category codes of the single-fan or fan-grid page ("" for all).
  virtual void SetMultiCategories(TSearchPageKind Page, const std::string& Codes) = 0;
  // Step number and previous step's key of all three pages.
  virtual void LabSearchPage(int Step, const std::string& From) = 0;
  // The fan-grid page still shows this opening.
  virtual bool CheckGeoData(TGeoSystem Geo, double Width, double Height) const = 0;
  // The settings marked in Changed (TDaraVaveSetting bits); the discount goes to all three
  // pages, the rest to the single-fan and fan-grid pages.
  virtual void ApplySettings(const TDaraVaveSettings& Settings, unsigned Changed) = 0;
  // The unit texts of the single-fan and fan-grid pages.
  virtual void SetForm() = 0;
  // A result list holds a row.
  virtual bool ListLoaded() const = 0;
};

// A product tile as shown: whether it is visible and marked, its code and group, its
// picture (a file that exists; empty: none) and its translated texts (empty: hidden).
struct TProductTile {
  bool Visible = false;
  bool Marked = false;
  std::string Code;
  int Group = pgFans;
  std::string Picture;
  std::string MainText, SubText;
};

// A group panel's place on the product page.
struct TGroupPanel {
  bool Visible = false;
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool DeleteLink = false;  // "Delete Selection" shows
};

// The captions of a page's step: its number, back button and forward button.
struct TStepCaptions {
  int Number = 1;
  bool BackVisible = false;
  std::string Back, Forward;
};

class TDaraVaveCore {
 public:
  // Tile geometry of the product page (inside a group panel).
  // The gap around every tile, to its neighbours and to its panel's frame; the title band
  // of one line above the tiles.
  static constexpr int kTileWidth = 100, kTileHeight = 118, kTileGap = 10, kPanelTitle = 26;
  // Where tile Index (0-based) of Group sits in its group panel, below its title band.
  struct TTilePlace {
    int Left = 0, Top = 0;
  };
  TTilePlace TilePlace(int Group, int Index) const;
  // The height of a group panel's title band (kPanelTitle until set): the window gives a
  // group more where its title and "Delete Selection" take a line each.
  void SetTitleHeight(int Group, int Height) { titleHeights_.at(Group) = Height; }
  // The category codes of each product group in tile order.
  static const std::vector<std::string>& GroupCodes(int Group);
  // The number of tiles of each group (the fifth air-handling-unit tile stays hidden).
  static int GroupTiles(int Group);
  // The application numbers that need explosion protection.
  static bool NeedsEx(int Application);
  // The flags one code gives by itself (FG: one of the fan-grid codes; EX without ExApp).
  static TSearchFlags CodeFlags(const std::string& Code);
  // The fan-grid kind a fan-grid code stands for (0 for other codes).
  static int CodeFGType(const std::string& Code);

  // Catalogue: the program's when none is given.
  explicit TDaraVaveCore(IDaraVavePages& Pages, const TListOfFans* Catalogue = nullptr);

  // Set by the main window before SetForm.
  TTypeOfDaraVave FormType = toEFNone;
  TTypeOfRetrofit FGType = toRFAll;
  // The wizard closed by choosing products.
  bool m_OK = false;

  // The settings; those that differ from the last ones reach the pages.
  void SetSettings(const TDaraVaveSettings& Settings);
  const TDaraVaveSettings& Settings() const { return settings_; }

  // Prepares the wizard for FormType and FGType: reset unless a normal start, a curtain
  // start after a curtain start, or a fan-grid start of the same kind whose page shows
  // the same opening (always on first use); then the start of the kind.
  void SetForm();
  // The search pages reset and prepared; unless OnlySearchInfo also the start page with
  // step 1, the flags (ExApp stays) and both start tiles unmarked.
  void ResetForm(bool OnlySearchInfo);

  // --- Start page ---
  // 0 "Applications", 1 "Products": marks it and unmarks the other.
  void ClickStartTile(int Tile);
  bool StartTileMarked(int Tile) const { return startMarked_[Tile]; }
  // Forward (or a double click): to the marked start tile's page.
  void StartForward();

  // --- Application page ---
  void ClickApplication(int Application);  // 1 .. 26
  int MarkedApplication() const { return application_; }
  // Forward (or a double click) with a marked application: its product tiles.
  void ApplicationForward();
  bool ApplicationForwardVisible() const { return application_ > 0; }

  // --- Product page ---
  // The tile Index (0-based) of Group.
  const TProductTile& Tile(int Group, int Index) const { return tiles_[Group].at(Index); }
  // Clicking a tile: toggles its mark when its group is permitted (the other groups lose
  // their permission); otherwise nothing changes and the result is true: the
  // "Combination not possible" pop-up opens.
  bool ClickProductTile(int Group, int Index);
  // The pop-up's buttons: 0 "Delete Fan/AHU Selection", 1 "Delete ECPlenivo Selection",
  // 2 "Delete Curtain Selection"; each shows while its group is permitted.
  bool PopupButtonVisible(int Button) const { return allow_[Button]; }
  // Pop-up button Button or a group's "Delete Selection" link (Button 0: fans and units,
  // 1 fan grids, 2 air curtains): unmarks the group's tiles.
  void DeleteMarks(int Button);
  void DeleteGroupMarks(int Group) { DeleteMarks(PermissionOf(Group)); }
  bool Allowed(int Group) const { return allow_[PermissionOf(Group)]; }
  bool ProductForwardVisible() const { return AnyMarked(); }
  bool CloseVisible(TDaraVavePage Page) const;
  TGroupPanel GroupPanel(int Group) const;
  // The product tiles filled again from the catalogue, marks kept (a language change).
  void RefreshTileTexts();
  // Forward of the product page: the flags from the marked tiles and the search page
  // they choose.
  void ProductForward();

  // --- Search ---
  const TSearchFlags& Flags() const { return flags_; }
  bool ExApp() const { return exApp_; }
  TSearchPageKind SearchPage() const { return searchPage_; }
  TTypeOfDaraVave CurFormType() const { return curFormType_; }
  TTypeOfRetrofit CurFGType() const { return curFGType_; }
  // The ";"-separated codes of the visible marked tiles; empty when all 32 are marked.
  std::string GenerateCats() const;

  // Back of the search, product and application pages.
  void Back();

  TDaraVavePage Page() const { return page_; }
  TStepCaptions Captions(TDaraVavePage Page) const;

  // A page hands over its selected rows: the wizard keeps them and closes accepted.
  void SelectProduct(const TFanHandOver& HandOver);
  // "Close": the wizard closes without a choice.
  void Close() { m_OK = false; }
  const std::vector<TFindFanWith>& SelFans() const { return selFans_; }
  void ClearSelFans() { selFans_.clear(); }
  bool ListLoaded() const { return pages_.ListLoaded(); }

 private:
  static int PermissionOf(int Group) { return Group <= pgAHU ? 0 : Group - 1; }
  const TListOfFans* Catalogue() const;
  void ResetTiles();
  void FillTiles(int Application);
  void FillTile(TProductTile& Tile, int Application, bool& Grant) const;
  void UpdateSelectionButtons();
  bool AnyMarked() const;
  bool GroupMarked(int Group) const;
  void ToProducts(int Number, const std::string& From);
  TStepCaptions StepCaptions(int Number, const std::string& From, const char* Next) const;

  IDaraVavePages& pages_;
  const TListOfFans* catalogue_;
  TDaraVaveSettings settings_;
  bool settingsGiven_ = false;
  TTypeOfDaraVave curFormType_ = toEFNone;
  TTypeOfRetrofit curFGType_ = toRFAll;
  TDaraVavePage page_ = dpStart;
  TSearchPageKind searchPage_ = TSearchPageKind::Fan;
  std::array<bool, 2> startMarked_{};
  int application_ = 0;
  std::array<std::vector<TProductTile>, kProductGroups> tiles_;
  std::array<bool, 3> allow_{true, true, true};
  TSearchFlags flags_;
  bool exApp_ = false;
  int fanPanelWidth_ = 319;
  std::array<int, kProductGroups> titleHeights_{kPanelTitle, kPanelTitle, kPanelTitle, kPanelTitle};
  int startNumber_ = 1;
  int appNumber_ = 2, proNumber_ = 2, searchNumber_ = 3;
  std::string appFrom_, proFrom_, searchFrom_;
  std::vector<TFindFanWith> selFans_;
};

}  // namespace zephra
