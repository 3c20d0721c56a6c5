/*
 * Runs the wizard's steps from the start page over applications or product tiles to one of three
 * search pages, with the pages themselves behind the interface pages_. The catalogue decides which
 * tiles show, the chosen application may mark some of them, and the marks then yield the search
 * flags and the category text. The permissions in allow_ steer which groups can be clicked and
 * open again once no mark is left. Step numbers and the names of the previous steps are stored on
 * the way forward, and the captions are built from them. Tiles have to be filled before they are
 * marked, and marked before ProductForward reads them.
 */
#include "search/core/daravave.h"

#include <algorithm>
#include <filesystem>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/text/text_routines.h"
#include "engine/fan_list.h"

namespace zephra {

namespace {

std::string T(const std::string& text) { return TranslateText(text); }

// Compares whole codes: "3" does not match "3.1".
bool OneOf(const std::string& Code, std::initializer_list<const char*> Codes) {
  return std::any_of(Codes.begin(), Codes.end(), [&](const char* c) { return Code == c; });
}

// Whether Application is one of the ";"-separated numbers of List.
bool InApps(const std::string& List, int Application) {
  // Compared as a whole entry and not as a part of the text, so application 3 is not found in "1;
  // 13", while 13 is found in spite of the blank.
  const std::string wanted = std::to_string(Application);
  for (const std::string& entry : SplitStrict(List, ';'))
    if (TrimBlanks(entry) == wanted) return true;
  return false;
}

// An empty result stands for "no such file" and lets FillTile try the next picture. With the error
// code, a path that cannot be read counts as missing instead of throwing.
std::string ExistingPicture(const std::string& File) {
  if (File.empty()) return {};
  const std::string path = Globals().Pics80Dir + File;
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) ? path : std::string();
}

// Left and top of tile Index (0-based) in its group panel.
int TileColumns(int Group) {
  return Group == pgFans ? 6 : Group == pgAHU ? 2 : Group == pgFG ? 3 : 1;
}
int TileLeft(int Group, int Index) {
  return TDaraVaveCore::kTileGap +
         (Index % TileColumns(Group)) * (TDaraVaveCore::kTileWidth + TDaraVaveCore::kTileGap);
}

constexpr int kPanelLeft = 9, kPanelTop = 50, kPanelGap = 6, kMinFanPanel = 319,
              kRunningLimit = 637;

}  // namespace

// Tiles run from left to right and then down. Among the fans with six columns, index 13 is column
// 1 (13 % 6) of row 2 (13 / 6), both counted from 0.
TDaraVaveCore::TTilePlace TDaraVaveCore::TilePlace(int Group, int Index) const {
  return {TileLeft(Group, Index),
          titleHeights_.at(Group) + (Index / TileColumns(Group)) * (kTileHeight + kTileGap)};
}

// The order of the codes is the order of the tiles on the page, and the order of the lists has to
// follow the group numbers. The lists are built once, so the returned reference stays valid.
const std::vector<std::string>& TDaraVaveCore::GroupCodes(int Group) {
  static const std::array<std::vector<std::string>, kProductGroups> codes = {
      std::vector<std::string>{"6.1", "6.2", "6.3", "5.1", "5.2", "5.3", "1.1", "1.2",
                               "1.4", "1.3", "7.2", "7.3", "4.5", "4.1", "4.2", "4.3",
                               "4.4", "7.1", "3.6", "3.1", "3.4", "3.2", "2",   "3.5"},
      std::vector<std::string>{"8.2.1", "8.2.2", "8.2.3", "8.4", "8.3"},
      std::vector<std::string>{"9.1.1", "9.1.2", "9.2.1"}, std::vector<std::string>{"10"}};
  return codes.at(Group);
}

int TDaraVaveCore::GroupTiles(int Group) { return static_cast<int>(GroupCodes(Group).size()); }

bool TDaraVaveCore::NeedsEx(int Application) {
  return Application == 1 || Application == 13 || Application == 14 || Application == 25;
}

// AC and EC are given by exclusion, the others by inclusion, so a code in none of the lists gets
// AC and EC. "7.1" gives AC and IEC; "1.4" gives IEC and EX. A new code therefore has to be
// checked against each list.
TSearchFlags TDaraVaveCore::CodeFlags(const std::string& Code) {
  TSearchFlags f;
  f.AC = !OneOf(Code, {"1.4", "2.2", "3.2", "3.3", "3.5", "3.6", "4.3", "4.4", "4.6", "8.2", "8.3",
                       "8.4", "8.5", "9.1.1", "9.1.2", "9.2.1"});
  f.EC =
      !OneOf(Code, {"1.4", "2.2", "3.2", "3.3", "3.5", "3.6", "4.3", "4.4", "4.6", "7.1", "9.2.1"});
  f.IEC =
      OneOf(Code, {"1.4", "2", "3.2", "3.3", "3.5", "3.6", "4.3", "4.4", "4.6", "7.1", "9.2.1"});
  f.EX = OneOf(Code, {"1.1", "1.2", "1.4", "2", "3.1", "3.2", "3.4", "3.6", "4.1", "4.3", "4.5",
                      "5.1", "6.1"});
  f.TLS = Code == "10";
  f.FG = CodeFGType(Code) != 0;
  return f;
}

int TDaraVaveCore::CodeFGType(const std::string& Code) {
  if (Code == "9.1.1") return toRFXRB;
  if (Code == "9.1.2") return toRFXRC;
  if (Code == "9.2.1") return toRFYDL;
  return 0;
}

TDaraVaveCore::TDaraVaveCore(IDaraVavePages& Pages, const TListOfFans* Catalogue)
    : pages_(Pages), catalogue_(Catalogue) {
  for (int g = 0; g < kProductGroups; ++g) {
    // Each group gets room for all its codes once. FillTiles relies on this size and only fills or
    // empties tiles, so their number stays the same.
    tiles_[g].resize(GroupTiles(g));
    for (TProductTile& tile : tiles_[g]) tile.Group = g;
  }
}

// Asked anew at each use, so a global catalogue loaded after construction is found. The result can
// still be null, which FillTile handles by hiding the tile.
const TListOfFans* TDaraVaveCore::Catalogue() const {
  return catalogue_ != nullptr ? catalogue_ : EngineGlobals().ListOfFans.get();
}

void TDaraVaveCore::SetSettings(const TDaraVaveSettings& S) {
  // A reference to the stored settings, not a copy: all comparisons must come before the
  // assignment to settings_, or no difference would be found.
  const TDaraVaveSettings& o = settings_;
  unsigned changed = 0;
  const auto differ = [&](bool Differs, TDaraVaveSetting Bit) {
    // Before the first settings are given every bit is set, so the pages also get values that
    // happen to equal the defaults.
    if (Differs || !settingsGiven_) changed |= Bit;
  };
  differ(S.Density != o.Density, dsDensity);
  differ(S.UnitSystem != o.UnitSystem, dsUnitSystem);
  differ(S.NoiseSystem != o.NoiseSystem, dsNoiseSystem);
  differ(S.GeoSystem != o.GeoSystem, dsGeoSystem);
  differ(S.CurrencyID != o.CurrencyID, dsCurrencyID);
  differ(S.FreeWidth != o.FreeWidth, dsFreeWidth);
  differ(S.FreeHeight != o.FreeHeight, dsFreeHeight);
  differ(S.FreeLength != o.FreeLength, dsFreeLength);
  differ(S.ExtVent != o.ExtVent, dsExtVent);
  differ(S.RailSystem != o.RailSystem, dsRailSystem);
  differ(S.Discount != o.Discount, dsDiscount);
  settings_ = S;
  settingsGiven_ = true;
  if (changed != 0) pages_.ApplySettings(settings_, changed);
}

// --- Start and reset --------------------------------------------------------------

void TDaraVaveCore::ResetForm(bool OnlySearchInfo) {
  // All three pages are reset, whichever was in use. With OnlySearchInfo the wizard's own state,
  // such as its step, start tiles and flags, stays as it is.
  for (TSearchPageKind page :
       {TSearchPageKind::Fan, TSearchPageKind::Grid, TSearchPageKind::Curtain})
    pages_.ResetForm(page);
  pages_.SetSearchPage(TSearchPageKind::Fan, flags_, exApp_, false, false);
  pages_.SetSearchPage(TSearchPageKind::Grid, flags_, exApp_, true, false);
  pages_.SetSearchPage(TSearchPageKind::Curtain, flags_, exApp_, false, false);
  if (OnlySearchInfo) return;
  startNumber_ = 1;
  flags_ = TSearchFlags{};
  startMarked_ = {false, false};
  page_ = dpStart;
}

void TDaraVaveCore::SetForm() {
  // Decides whether the state of the last opening is kept. The general form takes over whatever is
  // there; the curtain form needs the curtain form before it; the retrofit form needs the same
  // kind and pages that still agree with the geometry settings. Nothing is kept at the first
  // opening.
  const bool keep =
      curFormType_ != toEFNone &&
      (FormType == toEFAll || (FormType == toEFTLS && FormType == curFormType_) ||
       (FormType == toEFRetrofit && FormType == curFormType_ && FGType == curFGType_ &&
        pages_.CheckGeoData(settings_.GeoSystem, settings_.FreeWidth, settings_.FreeHeight)));
  if (!keep) {
    ResetForm(false);
    curFormType_ = FormType;
    // The special entries are reached by replaying the user's clicks, so tiles, permissions and
    // flags get the same values as on the normal way.
    switch (FormType) {
      case toEFAll: {
        const int mode = Globals().DaraVaveType;
        if (mode == 0) {
          ClickStartTile(1);
        } else if (mode == 1) {
          ClickStartTile(1);
          StartForward();
          // StartForward has just numbered this page 2 with a way back to the start. It becomes
          // step 1, and the empty origin hides the back button.
          proNumber_ = 1;
          proFrom_.clear();
        } else {
          ClickStartTile(0);
          StartForward();
          // As with the products: the page opened directly is step 1 and has no way back.
          appNumber_ = 1;
          appFrom_.clear();
        }
        break;
      }
      case toEFRetrofit: {
        ClickStartTile(1);
        StartForward();
        proNumber_ = 1;
        proFrom_.clear();
        curFGType_ = FGType;
        // One row for each value of FGType, one column for each tile of the group. Value 1 marks
        // the first two tiles, 3 only the second; a value outside the table takes the nearest row.
        static const std::array<std::array<bool, 3>, 5> marks = {{{true, true, true},
                                                                  {true, true, false},
                                                                  {true, false, false},
                                                                  {false, true, false},
                                                                  {false, false, true}}};
        const int kind = std::clamp(static_cast<int>(FGType), 0, 4);
        for (int i = 0; i < 3; ++i) tiles_[pgFG][i].Marked = marks[kind][i];
        UpdateSelectionButtons();
        // Goes on to the search page at once. As the product page is step 1 here, the search
        // becomes step 2 with a way back to it.
        ProductForward();
        break;
      }
      case toEFTLS:
        ClickStartTile(1);
        StartForward();
        tiles_[pgCurtain][0].Marked = true;
        UpdateSelectionButtons();
        ProductForward();
        // ProductForward has already labelled the page as step 3 with a way back, so the label is
        // sent again after the number and origin are replaced.
        searchNumber_ = 1;
        searchFrom_.clear();
        pages_.LabSearchPage(searchNumber_, searchFrom_);
        break;
      case toEFNone:
        break;
    }
  }
  // Also called when the old state is kept.
  pages_.SetForm();
}

// The two start tiles exclude each other; any other number clears both, and StartForward then does
// nothing.
void TDaraVaveCore::ClickStartTile(int Tile) {
  startMarked_[0] = Tile == 0;
  startMarked_[1] = Tile == 1;
}

// The way over the applications leaves the tiles alone, since ApplicationForward fills them for
// the chosen application. The direct way fills them here with application 0, which marks none.
void TDaraVaveCore::StartForward() {
  if (startMarked_[0]) {
    appNumber_ = startNumber_ + 1;
    appFrom_ = "DaraVave";
    page_ = dpApplications;
  } else if (startMarked_[1]) {
    ResetTiles();
    FillTiles(0);
    ToProducts(startNumber_ + 1, "DaraVave");
  }
}

void TDaraVaveCore::ToProducts(int Number, const std::string& From) {
  proNumber_ = Number;
  proFrom_ = From;
  page_ = dpProducts;
}

// --- Applications -----------------------------------------------------------------

void TDaraVaveCore::ClickApplication(int Application) {
  // A number outside 1 to kApplications means no choice, which keeps ApplicationForward from going
  // on.
  application_ = Application >= 1 && Application <= kApplications ? Application : 0;
}

// The order matters: ResetTiles clears old marks but opens all permissions, so these are closed
// afterwards, and FillTiles then opens those whose tiles earn it. If the application marks no
// tile, FillTiles ends by opening all of them again.
void TDaraVaveCore::ApplicationForward() {
  if (application_ == 0) return;
  ResetTiles();
  exApp_ = NeedsEx(application_);
  allow_ = {false, false, false};
  FillTiles(application_);
  ToProducts(appNumber_ + 1, "Anwendungen");
}

// --- Product tiles ----------------------------------------------------------------

void TDaraVaveCore::ResetTiles() {
  for (auto& group : tiles_)
    for (TProductTile& tile : group) tile.Marked = false;
  allow_ = {true, true, true};
}

// Looks up the tile's code in the catalogue and fills texts and picture from the deepest node
// found. It only ever sets a mark and never clears one, so the caller has to clear old marks
// first. Without a catalogue, or with a main category that is missing or not selected, the tile
// stays hidden.
void TDaraVaveCore::FillTile(TProductTile& Tile, int Application, bool& Grant) const {
  Grant = false;
  Tile.Visible = false;
  const TListOfFans* catalogue = Catalogue();
  int mainCat = 0, subCat = 0, seriesID = 0;
  SplitCatCode(Tile.Code, mainCat, subCat, seriesID);
  const TCatListItem* main = catalogue != nullptr ? catalogue->FindItem(mainCat) : nullptr;
  if (main == nullptr || !main->Selected) return;
  const TCatListItem* sub = subCat != 0 ? main->FindItem(subCat) : nullptr;
  const TCatListItem* series = sub != nullptr && seriesID != 0 ? sub->FindItem(seriesID) : nullptr;
  Tile.Visible = true;
  if (Application > 0) {
    // A match at the main category marks the tile without a grant. Only a match found first at the
    // sub category or series reports one, which FillTiles turns into the group's permission.
    if (InApps(main->Apps, Application)) {
      Tile.Marked = true;
    } else if ((sub != nullptr && InApps(sub->Apps, Application)) ||
               (series != nullptr && InApps(series->Apps, Application))) {
      Tile.Marked = true;
      Grant = true;
    }
  }
  Tile.MainText = T(main->CatText);
  // A missing picture is replaced by that of the next higher node, one level up and no further.
  if (series != nullptr) {
    Tile.Picture = ExistingPicture(series->PicFile);
    if (Tile.Picture.empty()) Tile.Picture = ExistingPicture(sub->PicFile);
    Tile.SubText = T(series->CatText);
  } else if (sub != nullptr) {
    Tile.Picture = ExistingPicture(sub->PicFile);
    if (Tile.Picture.empty()) Tile.Picture = ExistingPicture(main->PicFile);
    Tile.SubText = T(sub->CatText);
  } else {
    Tile.Picture = ExistingPicture(main->PicFile);
    Tile.SubText.clear();
  }
}

// Packs the visible tiles together: c walks through the codes, while i moves on only after a
// visible one. If "8.2.2" is hidden, "8.2.3" takes over index 1. An index is thus a place on the
// page and not a fixed product.
void TDaraVaveCore::FillTiles(int Application) {
  int running = 0;
  for (int g = 0; g < kProductGroups; ++g) {
    std::vector<TProductTile>& tiles = tiles_[g];
    const std::vector<std::string>& codes = GroupCodes(g);
    // The AHU group has five codes, of which the first four are offered.
    const int shown = g == pgAHU ? 4 : static_cast<int>(codes.size());
    std::size_t i = 0;
    for (int c = 0; c < shown; ++c) {
      TProductTile& tile = tiles[i];
      tile.Code = codes[c];
      bool grant = false;
      FillTile(tile, Application, grant);
      if (!tile.Visible) continue;
      if (grant) allow_[PermissionOf(g)] = true;
      const int index = static_cast<int>(i);
      // Follows the right edge of the tile just placed. Once the limit is reached it stays, so
      // tiles of later rows, which begin at the left again, cannot make the panel narrower.
      if (g == pgFans && running < kRunningLimit)
        running = TileLeft(g, index) + kTileWidth + kTileGap;
      ++i;
    }
    // Tiles left over from an earlier, longer filling lose code and mark, so nothing of them gets
    // into the search.
    for (; i < tiles.size(); ++i) {
      tiles[i].Visible = false;
      tiles[i].Code.clear();
      tiles[i].Marked = false;
    }
  }
  fanPanelWidth_ = std::max(running, kMinFanPanel);
  // With application 0 no tile was marked here, so the permissions stay as the caller set them.
  if (Application > 0) UpdateSelectionButtons();
}

// Fills visible tiles again from their stored codes, for example in another language. Application
// 0 keeps the application's marks from coming back after the user has removed them, and the grant
// is dropped so that the permissions stay. A tile that is no longer visible loses its mark.
void TDaraVaveCore::RefreshTileTexts() {
  for (auto& group : tiles_)
    for (TProductTile& tile : group) {
      if (!tile.Visible) continue;
      const bool marked = tile.Marked;
      bool grant = false;
      FillTile(tile, 0, grant);
      tile.Marked = marked && tile.Visible;
    }
}

bool TDaraVaveCore::GroupMarked(int Group) const {
  return std::any_of(tiles_[Group].begin(), tiles_[Group].end(),
                     [](const TProductTile& t) { return t.Visible && t.Marked; });
}

bool TDaraVaveCore::AnyMarked() const {
  for (int g = 0; g < kProductGroups; ++g)
    if (GroupMarked(g)) return true;
  return false;
}

// Needed after each change of marks: with the last mark gone, no group may stay closed, or the
// user could not choose anything.
void TDaraVaveCore::UpdateSelectionButtons() {
  if (!AnyMarked()) allow_ = {true, true, true};
}

// The first mark closes the other two permissions. After a click in a group of permission 0, a
// click in one of permission 1 changes nothing and returns true for the popup; taking the mark
// away again opens all three. An index outside an open group's tiles throws std::out_of_range.
bool TDaraVaveCore::ClickProductTile(int Group, int Index) {
  const int permission = PermissionOf(Group);
  bool popup = false;
  if (allow_[permission]) {
    TProductTile& tile = tiles_[Group].at(Index);
    tile.Marked = !tile.Marked;
    for (int p = 0; p < 3; ++p)
      if (p != permission) allow_[p] = false;
  } else {
    popup = true;
  }
  UpdateSelectionButtons();
  return popup;
}

// Button is a permission number and not a group. Four groups share three permissions, so one
// button can clear more than one group.
void TDaraVaveCore::DeleteMarks(int Button) {
  for (int g = 0; g < kProductGroups; ++g)
    if (PermissionOf(g) == Button)
      for (TProductTile& tile : tiles_[g]) tile.Marked = false;
  UpdateSelectionButtons();
}

// Applications and products offer closing only while nothing is chosen there.
bool TDaraVaveCore::CloseVisible(TDaraVavePage Page) const {
  if (Page == dpApplications) return application_ == 0;
  if (Page == dpProducts) return !AnyMarked();
  return true;
}

// Works out all four panels on each call, because the place of one depends on the size and
// visibility of the others.
TGroupPanel TDaraVaveCore::GroupPanel(int Group) const {
  std::array<TGroupPanel, kProductGroups> p;
  for (int g = 0; g < kProductGroups; ++g) {
    int visible = 0;
    for (const TProductTile& tile : tiles_[g]) visible += tile.Visible ? 1 : 0;
    p[g].Visible = visible > 0;
    p[g].DeleteLink = GroupMarked(g);
    // Rounds up to whole rows: seven visible fans in six columns give (7 + 5) / 6 = 2. An empty
    // group counts as one row.
    const int rows = (std::max(visible, 1) + TileColumns(g) - 1) / TileColumns(g);
    p[g].Height = titleHeights_[g] + rows * (kTileHeight + kTileGap);
    p[g].Width = g == pgFans ? fanPanelWidth_ : kTileGap + TileColumns(g) * (kTileWidth + kTileGap);
  }
  TGroupPanel& fan = p[pgFans];
  TGroupPanel& ahu = p[pgAHU];
  TGroupPanel& curtain = p[pgCurtain];
  TGroupPanel& fg = p[pgFG];
  const auto place = [](TGroupPanel& panel, int Left, int Top) {
    panel.Left = Left;
    panel.Top = Top;
  };
  const auto rightOf = [&](TGroupPanel& panel, const TGroupPanel& other) {
    place(panel, other.Left + other.Width + kPanelGap, other.Top);
  };
  place(fan, kPanelLeft, kPanelTop);
  if (fan.Visible)
    rightOf(ahu, fan);
  else
    place(ahu, kPanelLeft, kPanelTop);
  if (ahu.Visible)
    rightOf(curtain, ahu);
  else if (fan.Visible)
    rightOf(curtain, fan);
  else
    place(curtain, kPanelLeft, kPanelTop);
  // Beside a visible fan panel, the FG panel goes below the AHU panel, or below the curtain if
  // there is no AHU, with its lower edge level with that of the fans. With neither, it stands to
  // the right of the fans.
  if (fan.Visible) {
    if (ahu.Visible || curtain.Visible) {
      const TGroupPanel& above = ahu.Visible ? ahu : curtain;
      place(fg, above.Left, fan.Top + fan.Height - fg.Height);
    } else {
      rightOf(fg, fan);
    }
  } else if (curtain.Visible) {
    // The curtain is asked first because it stands to the right of the AHU panel when both are
    // visible; the other order would put the FG panel on top of it.
    rightOf(fg, curtain);
  } else if (ahu.Visible) {
    rightOf(fg, ahu);
  } else {
    place(fg, kPanelLeft, kPanelTop);
  }
  return p.at(Group);
}

// --- Search -----------------------------------------------------------------------

std::string TDaraVaveCore::GenerateCats() const {
  std::vector<std::string> codes;
  // The order of the groups is the order in the text: marks on "6.1" and "8.4" give "6.1;8.4".
  for (int g : {pgFans, pgAHU, pgFG, pgCurtain})
    for (const TProductTile& tile : tiles_[g])
      if (tile.Visible && tile.Marked) codes.push_back(tile.Code);
  // Marks on kMaxProductTiles tiles give the same empty text as no marks at all.
  if (static_cast<int>(codes.size()) == kMaxProductTiles) return {};
  std::string text;
  for (const std::string& code : codes) text += (text.empty() ? "" : ";") + code;
  return text;
}

void TDaraVaveCore::ProductForward() {
  searchNumber_ = proNumber_ + 1;
  searchFrom_ = "Bauart";
  // Starts from nothing, so a second way forward after other marks does not carry over flags of
  // the first.
  flags_ = TSearchFlags{};
  TSearchFlags& f = flags_;
  // Curtain and FG come first because they decide the search page; if one of them is marked, the
  // loop ends before the fans and AHU add their motors. The check stands between groups, so the
  // marked tiles within one group are all combined. "1.4" with "7.1" gives AC, IEC and EX, but not
  // EC.
  for (int g : {pgCurtain, pgFG, pgFans, pgAHU}) {
    if ((f.AC && f.EC && f.IEC && f.EX) || f.TLS || f.FG) break;
    for (const TProductTile& tile : tiles_[g]) {
      if (!tile.Visible || !tile.Marked) continue;
      const TSearchFlags code = CodeFlags(tile.Code);
      f.AC = f.AC || code.AC;
      f.EC = f.EC || code.EC;
      f.IEC = f.IEC || code.IEC;
      // An application that needs EX sets the flag with any marked tile, whatever its code says.
      f.EX = f.EX || code.EX || exApp_;
      f.TLS = f.TLS || code.TLS;
      // The first marked FG tile decides the retrofit type; later ones do not change it.
      if (!f.FG && code.FG) {
        f.FG = true;
        curFGType_ = static_cast<TTypeOfRetrofit>(CodeFGType(tile.Code));
      }
    }
  }
  // The curtain goes before FG, and FG before the fans. The curtain page gets no category text,
  // unlike the other two. Without any mark the fan page opens with an empty one.
  if (f.TLS) {
    pages_.SetSearchPage(TSearchPageKind::Curtain, f, exApp_, false, false);
    searchPage_ = TSearchPageKind::Curtain;
  } else if (f.FG) {
    pages_.SetMultiCategories(TSearchPageKind::Grid, GenerateCats());
    pages_.SetSearchPage(TSearchPageKind::Grid, f, exApp_, tiles_[pgFG][0].Marked,
                         tiles_[pgFG][2].Marked);
    searchPage_ = TSearchPageKind::Grid;
  } else {
    pages_.SetMultiCategories(TSearchPageKind::Fan, GenerateCats());
    pages_.SetSearchPage(TSearchPageKind::Fan, f, exApp_, false, false);
    searchPage_ = TSearchPageKind::Fan;
  }
  pages_.LabSearchPage(searchNumber_, searchFrom_);
  page_ = dpSearch;
}

void TDaraVaveCore::Back() {
  switch (page_) {
    case dpSearch:
      UpdateSelectionButtons();
      page_ = dpProducts;
      break;
    case dpProducts:
      // The start tile still remembers which way was taken, so the products lead back to the
      // applications only if these were visited.
      page_ = startMarked_[0] ? dpApplications : dpStart;
      break;
    case dpApplications:
      page_ = dpStart;
      break;
    case dpStart:
      break;
  }
}

// --- Captions ---------------------------------------------------------------------

TStepCaptions TDaraVaveCore::StepCaptions(int Number, const std::string& From,
                                          const char* Next) const {
  TStepCaptions c;
  c.Number = Number;
  // An empty origin marks the first step of a run, which has no way back.
  c.BackVisible = !From.empty();
  if (c.BackVisible)
    c.Back = T("zurück zu") + " " + std::to_string(Number - 1) + T(". Schritt") + ": " + T(From);
  // For step 2 with Next "Auswahl" the untranslated text is "weiter zu 3. Schritt: Auswahl". The
  // pieces are translated one by one, and the dot belongs to the key ". Schritt".
  c.Forward = T("weiter zu") + " " + std::to_string(Number + 1) + T(". Schritt");
  if (Next != nullptr) c.Forward += ": " + T(Next);
  return c;
}

TStepCaptions TDaraVaveCore::Captions(TDaraVavePage Page) const {
  switch (Page) {
    case dpStart:
      return StepCaptions(startNumber_, "", nullptr);
    case dpApplications:
      return StepCaptions(appNumber_, appFrom_, "Bauart");
    case dpProducts:
      return StepCaptions(proNumber_, proFrom_, "Auswahl");
    case dpSearch:
      break;
  }
  TStepCaptions c = StepCaptions(searchNumber_, searchFrom_, nullptr);
  // The search is the last step, so the forward text that StepCaptions always builds is removed.
  c.Forward.clear();
  return c;
}

// --- Hand-over --------------------------------------------------------------------

void TDaraVaveCore::SelectProduct(const TFanHandOver& HandOver) {
  // Replaces an earlier choice as a whole; the fans are copied, so the hand-over need not live on.
  selFans_ = HandOver.Fans;
  m_OK = true;
}

}  // namespace zephra
