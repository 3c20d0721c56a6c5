#pragma once

// The air-curtain page of the DaraVave wizard without its window: the options still
// missing before a search, the search of the curtain variants that fit a door (one
// result row per variant, priced with the page's discount), the option picker's tiles
// and the page's option tiles.

#include <array>
#include <string>
#include <vector>

#include "base/globals.h"
#include "search/core/result_rows.h"

namespace zephra {

class TQmADOQuery;

// The name of an option, the one text its page tile's caption, its picker's caption and
// the message of missing options give it: "Type", "Motor", "Einbausituation" (as the
// catalogue's texts of the situations name it), "Application" (keys, translated where
// shown).
const char* OptionCaption(TTLSOptType Kind);

// "Bitte Optionen auswählen:" with a line " - " and the option's name (OptionCaption,
// translated, CR LF before each) for every option not chosen, in the order type, motor,
// installation, application; empty when all four are chosen.
std::string MissingOptionsText(const TTLSOption& Options);

// What a price is read with: the current currency's price column of table Artikel and
// its symbol, and the page's discount in percent.
struct TCurtainPricing {
  std::string PriceColumn;
  std::string Currency;
  double Discount = 0;
};

// The curtains for the door of Options: every row of the curtain data joined with its
// variant, type and category that fits the heating, the motor, the mounting (a
// horizontal curtain spans the door width and hangs at the door height; a vertical one
// spans the height and stands at the width), the location and the application, every
// value bound. Rows come in the order variant, type, length; each variant gives its
// first row. A row is priced from its article (article type 1): the price column, less
// the discount (at most the article's largest discount) for a discountable article;
// 0 without an article. Nothing when the width or height of the door is 0. The rows'
// picture is the category picture, else that of the series node in the program's
// catalogue. Database errors pass to the caller; both queries are closed.
std::vector<TSearchRow> SearchAirCurtains(TQmADOQuery& Search, TQmADOQuery& Articles,
                                          const TTLSOption& Options,
                                          const TCurtainPricing& Pricing);

// --- Option tiles ---------------------------------------------------------------

// A tile of an option: its picture file (in TLSPicsDir), its text ("CLEAR": no text,
// the picture taller), and whether it shows a chosen value.
struct TOptionTile {
  std::string Picture;
  std::string Text;
  bool Marked = false;
};

// The page's tile of option Kind for the chosen Options; a location "UNG" shows as not
// chosen; an application not chosen shows "Btn_Applications.png" after a reset, else
// "Btn_Application.png".
TOptionTile PageOptionTile(TTLSOptType Kind, const TTLSOption& Options, bool AfterReset);
// The installation tiles' pictures and the measurement picture with the door-height
// label's text for a mounting.
struct TMountingView {
  std::string Measure;
  std::string HeightLabel;
};
TMountingView MountingView(TTLSMounting Mounting);
// The height field's label before translation: the door's height for a vertical
// mounting, the outlet's for a horizontal one.
const char* HeightLabelKey(TTLSMounting Mounting);

// The option picker for one option kind: its caption, client height and four tiles.
struct TPickerTile {
  bool Visible = false;
  int Left = 0;
  std::string Picture;
  std::string Text;
};
struct TPickerLayout {
  std::string Caption;
  int ClientHeight = 160;
  // The tiles' width: as wide as their step leaves room for, at most 100 pixels, so that
  // the longest value ("Warmwasser") reads whole.
  int TileWidth = 100;
  std::array<TPickerTile, 4> Tiles;
};
TPickerLayout PickerLayout(TTLSOptType Kind);
// The tile (0 to 3) whose value is the option chosen now; -1 for none.
int MarkedPickerTile(TTLSOptType Kind, const TTLSOption& Options);
// Sets the option to the value of tile Tile (0 to 3); tile 4 of the types is "not
// chosen", tiles 3 and 4 of the motors and tile 4 of the applications empty the value.
void PickTile(TTLSOptType Kind, int Tile, TTLSOption& Options);
// Whether the picker's "Accept" may close it: not while the location is "UNG".
bool PickerAcceptAllowed(TTLSOptType Kind, const TTLSOption& Options);
// The key of a location's information text in table "TexteH": "TLS_EINFACH",
// "TLS_STANDARD", "TLS_MITTEL", "TLS_SCHWER"; empty for no location.
std::string LocationInfoKey(const std::string& Location);

}  // namespace zephra
