/*
 * Keeps the settings dialog's state from opening to "Ok". Fill copies the program-wide settings
 * into the controls and remembers the starting values, the setters judge text while it is typed,
 * and Apply writes the result back and reports what differs from those starting values. The number
 * edits share one table of ranges, read both by the refusal message and by the conversion, so the
 * two agree on what a field takes. Fill has to run before Apply, and Refusal is the caller's
 * question to ask first, since Apply does not call it.
 */
#include "app/core/settings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "app/core/shell_settings.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/io/download.h"
#include "base/io/file_routines.h"
#include "base/text/numbers.h"
#include "base/text/range_refusal.h"
#include "base/text/text_routines.h"
#include "engine/engine_settings.h"

namespace zephra {

namespace {

constexpr char kProxyPicture[] = "ProxyReady.png";

// The setting behind each view switch, in the order of TViewSwitch.
std::array<bool*, kViewSwitchCount> ViewSettings(TGlobals& g) {
  return {&g.Show_BP_Line, &g.Show_BP_Para, &g.ChartStatEta, &g.ChartPower,
          &g.ChartNoise,   &g.ChartSpeed,   &g.ChartCurrent, &g.ShowMyPOP,
          &g.Show_Archiv,  &g.Show_ErP,     &g.Show_ErPAll,  &g.ShowEtaFields};
}

// The number edits of the dialog: the edit, the field's label, the values it takes and
// whether an empty edit is taken (as none: no discount, a tender limit of 0, port 80, the
// screen's scaling).
struct TNumberField {
  const char* Edit;
  TValueRange Range;
  bool EmptyTaken = false;
};
// The order matters: Refusal pairs these entries by index with its own list of texts, and Apply
// reads the range of the plus tolerance as entry 3. A new field goes into both lists at the same
// place.
constexpr TNumberField kNumberFields[] = {
    {"EditDensity", {"useable Air Density:", kMinDensity, kMaxDensity, true}},
    {"EditLpAxm", {"Distance LpA:", 0, 100, false}},
    {"Edit_minusTol", {"Tolerance minus:", 0, 100, true, true}},
    {"Edit_plusTol", {"Tolerance plus:", 0, 999, true, true}},
    {"Edit_GlobalDiscount", {"Discount:", 0, 100, true}, true},
    {"Edit_TenderLimit", {"Line Limit:", 0, 99999, true, true}, true},
    {"Edit_UserDPI", {"Printscaling:", 0, 9999, true, true}, true},
    {"Edit_ProxyPort", {"Port:", 1, 65535, true, true}, true}};

// A figure typed into a number edit; an empty edit that is taken is none (0); NaN for a
// text that is no figure.
double TypedValue(std::string_view edit, const std::string& text) {
  // A blank text is 0 only where the table allows it; in any other edit it goes on to
  // ReadTypedFigure like other text. For the port, 0 lies outside 1 to 65535, which is how
  // WholeValue comes to its default there.
  if (TrimBlanks(text).empty())
    for (const TNumberField& field : kNumberFields)
      if (field.Edit == edit && field.EmptyTaken) return 0;
  // NaN fails every comparison, so callers write their tests as !(value > 0) to catch it together
  // with the figures too small.
  return ReadTypedFigure(text).value_or(std::nan(""));
}

// The figure typed into a whole-number edit; def where its field does not take it (an
// empty port, too).
int WholeValue(std::string_view edit, const std::string& text, int def) {
  const double value = TypedValue(edit, text);
  // The range is tested before the cast, because converting NaN or a figure too large for an int
  // is undefined. An edit name missing from the table also ends in def.
  for (const TNumberField& field : kNumberFields)
    if (field.Edit == edit && InRange(field.Range, value)) return static_cast<int>(value);
  return def;
}

std::string UpperFirst(std::string text) {
  // Without the test for empty, substr(1) would throw on an empty text.
  if (!text.empty()) text = UpperCaseAZ(text.substr(0, 1)) + text.substr(1);
  return text;
}

// The head office serves these languages.
constexpr std::array<int, 13> kHeadOfficeLanguages = {1027, 1029, 1031, 1033, 1034, 1036, 1050,
                                                      1055, 1060, 2067, 1038, 1040, 1049};

TAddress SubsidiaryAddress() {
  TAddress address;
  address.Firma = "Kelvara Polska Sp. z o.o.";
  address.Strasse = "ul. Lipowa";
  address.HausNummer = "7";
  address.LandCode = "PL";
  address.PLZ = "00-001";
  address.Stadt = "Warszawa";
  address.Telefon = "+48 22 0000000";
  address.EMail = "biuro@kelvara.example";
  address.Web = "www.kelvara.example/pl";
  return address;
}

// True for a language the program can show: one loaded with texts of its own (a
// language of the catalogue's list without a column of its own has none); every
// language while no texts are loaded at all.
bool OfferedLanguage(int langID) {
  const TQmLanguage* texts = Globals().AppLanguage;
  // Asked before Find, so that a start without texts still offers the released languages instead
  // of an empty page.
  if (texts == nullptr || texts->LangList().Count() == 0) return true;
  const TQmLangItem* item = texts->Find(langID);
  if (item == nullptr) return false;
  for (int i = 0; i < item->Translations.Count(); ++i)
    if (!item->Translations.getItem(i)->Text.empty()) return true;
  return false;
}

}  // namespace

void PlaceLanguageButtons(std::vector<TLanguageButton>& buttons) {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    // Even indexes stand in the left column, odd ones in the right: the fourth button (i = 3)
    // comes to X = 75 + 225 = 300 and Y = 55 + 35 = 90.
    buttons[i].X = 75 + static_cast<int>(i % 2) * 225;
    buttons[i].Y = 55 + static_cast<int>(i / 2) * 35;
  }
}

bool StandardContactFor(int langID, TAddress& contact) {
  TAddress source;
  if (langID == 1045) {
    source = SubsidiaryAddress();
  } else if (std::find(kHeadOfficeLanguages.begin(), kHeadOfficeLanguages.end(), langID) !=
             kHeadOfficeLanguages.end()) {
    // Read from a newly built TGlobals and not from Globals(), whose MyAddress may already be the
    // user's own entry.
    source = TGlobals().MyAddress;  // the maker's address is the settings' default
  } else {
    return false;
  }
  // Just these nine fields are taken over; whatever else the contact holds stays as it was.
  contact.Firma = source.Firma;
  contact.Strasse = source.Strasse;
  contact.HausNummer = source.HausNummer;
  contact.LandCode = source.LandCode;
  contact.PLZ = source.PLZ;
  contact.Stadt = source.Stadt;
  contact.Telefon = source.Telefon;
  contact.EMail = source.EMail;
  contact.Web = source.Web;
  return true;
}

// One bit per chart switch, so efficiency and noise alone give 1 + 4 = 5. ViewMask must use the
// same bits for the same switches, as Apply compares its result with a mask taken from here.
int TSettingsModel::ChartMask() {
  const TGlobals& g = Globals();
  return (g.ChartStatEta ? 1 : 0) + (g.ChartPower ? 2 : 0) + (g.ChartNoise ? 4 : 0) +
         (g.ChartSpeed ? 8 : 0) + (g.ChartCurrent ? 16 : 0) + (g.ShowMyPOP ? 32 : 0);
}

// The same mask from the dialog's switches, which may not have reached the program-wide settings
// yet.
int TSettingsModel::ViewMask() const {
  return (View[vsCurveStatEff] ? 1 : 0) + (View[vsCurvePower] ? 2 : 0) +
         (View[vsCurveNoise] ? 4 : 0) + (View[vsCurveSpeed] ? 8 : 0) +
         (View[vsCurveCurrent] ? 16 : 0) + (View[vsPartialOPs] ? 32 : 0);
}

void TSettingsModel::FillLanguages() {
  languages_.clear();
  if (TQmListOfLanguages* list = Globals().AppLangList) {
    for (int i = 0; i < list->Count(); ++i) {
      const TQmLoLItem* item = list->getItem(i);
      if (item == nullptr || !item->Released || !OfferedLanguage(item->LangID)) continue;
      const std::string id = std::to_string(item->LangID);
      languages_.push_back({item->LangID, "CB_" + id, UpperFirst(TranslateText("$T_Lang" + id))});
    }
  }
  // Placed after the filtering, so a language left out leaves no gap between the buttons.
  PlaceLanguageButtons(languages_);
}

void TSettingsModel::Fill() {
  TGlobals& g = Globals();
  TEngineGlobals& e = EngineGlobals();
  // The starting values Apply compares with. They are kept apart because the controls change while
  // the dialog is open.
  unitBefore_ = g.SelUnit;
  noiseBefore_ = g.LwAUnitSystem;
  langBefore_ = g.ProgramLanguage;
  archiveBefore_ = g.Show_Archiv;
  FillLanguages();

  Currencies.clear();
  currencyIDs_.clear();
  CurrencyIndex = -1;
  if (e.Currencies) {
    for (const auto& c : *e.Currencies) {
      if (!c->Release) continue;
      // The size before the entry is added is the entry's own index. Currencies not released are
      // skipped and do not count, and a current currency that is not released leaves the index at
      // -1.
      if (c.get() == e.CurrentCurrency) CurrencyIndex = static_cast<int>(Currencies.size());
      Currencies.push_back(c->Code + " - " + TranslateText(c->Name) + "[" + c->Symbol + "]");
      currencyIDs_.push_back(c->ID);
    }
  }
  currencyBefore_ = CurrencyIndex;

  // Apply writes curDensity_ and not the text, so an edit nobody touched gives back the stored
  // number without a round trip through its text form.
  curDensity_ = g.AirDensity;
  densityText_ = FloatToStr(g.AirDensity);
  densityHint_ = false;
  LpAxmText = FloatToStr(g.StdLpAm);
  curMinusTol_ = e.Tolerance.minus;
  minusTolText_ = FloatToStr(e.Tolerance.minus);
  toleranceHint_ = false;
  PlusTolText = FloatToStr(e.Tolerance.plus);
  UseTolerance = e.Tolerance.used;
  UnitSystem = g.SelUnit;
  NoiseSystem = g.LwAUnitSystem;
  const auto settings = ViewSettings(g);
  for (int i = 0; i < kViewSwitchCount; ++i) View[i] = *settings[i];
  maskBefore_ = ChartMask();

  newLang_ = g.ProgramLanguage;
  Contact = g.MyAddress;
  // One number holds both controls: its size is the limit, its sign the switch. A stored -500
  // shows "500" with the switch off, and Apply makes -500 of it again.
  CutTenderText = g.MaxLenTenderText > 0;
  TenderLimitText = std::to_string(std::abs(g.MaxLenTenderText));
  const TProxyProperties& p = g.ProxySettings;
  EnableProxy = p.UseProxy;
  ProxyServer = p.Server;
  ProxyPort = std::to_string(p.Port);
  ProxyUsername = p.Username;
  passwordText_ = p.Password;
  showPassword_ = false;
  discountText_ = FloatToStr(g.UserDiscount);
  UserDPIText = std::to_string(g.PrintScale);
  UserDPI = g.UsePrintScale;
  // A stored page outside 0 to 6 would match no page; 9, for example, opens page 6.
  ActivePage = std::clamp(g.SettingsPage, 0, kSettingsPageCount - 1);
}

void TSettingsModel::SetDensityText(const std::string& text) {
  densityText_ = text;
  const double value = TypedValue("EditDensity", text);
  // Here the figure only has to be above 0, and the negated test catches NaN too. The narrower
  // limits of the table are left to Refusal, so a figure can be accepted while typing and still be
  // refused at "Ok".
  densityHint_ = !(value > 0);
  if (!densityHint_) curDensity_ = value;
}

std::string TSettingsModel::DensityHintText() {
  return FloatToStr(1.1) + " - " + FloatToStr(1.21) + " kg/m\u00b3";
}

void TSettingsModel::SetMinusTolText(const std::string& text) {
  minusTolText_ = text;
  const double value = TypedValue("Edit_minusTol", text);
  // NaN leaves at the first test. Fractions and negative figures leave here too, with the hint and
  // the last accepted value both as they were.
  if (!(value >= 0) || value != std::floor(value)) return;
  // 100 is taken and removes the hint; 101 shows it and keeps the earlier value.
  toleranceHint_ = value >= 101;
  if (!toleranceHint_) curMinusTol_ = static_cast<int>(value);
}

void TSettingsModel::SetDiscountText(const std::string& text) { discountText_ = text; }

// For the display only: WholeValue reads an empty limit as 0 anyway.
void TSettingsModel::TenderLimitExit() {
  if (TenderLimitText.empty()) TenderLimitText = "0";
}

void TSettingsModel::SetShowPassword(bool show) {
  showPassword_ = show;
  if (show) {
    passwordText_.clear();
  } else if (passwordText_.empty()) {
    // The program-wide settings still hold the password from before the dialog, as this model
    // writes them no earlier than Apply.
    passwordText_ = Globals().ProxySettings.Password;
  }
}

// Goes by the language chosen in the dialog, even before "Ok" makes it active. The result can be
// ignored, because a language without a standard contact leaves Contact alone.
void TSettingsModel::SetKlvStdContact() { StandardContactFor(newLang_, Contact); }

std::string TSettingsModel::TextRefusal(std::string_view edit, const std::string& text) {
  // The test for an empty edit must come before the range: an empty port reads as 0 and would
  // otherwise be refused, although it stands for 80.
  for (const TNumberField& field : kNumberFields)
    if (field.Edit == edit && !(field.EmptyTaken && TrimBlanks(text).empty()) &&
        !InRange(field.Range, TypedValue(edit, text)))
      return RangeRefusalText(field.Range, text);
  return {};
}

TSettingsModel::TRefusal TSettingsModel::Refusal() const {
  // In the order of kNumberFields, which the loop relies on. The first field refused in that order
  // is the one reported, even when several are wrong.
  const std::string* texts[] = {&densityText_,  &LpAxmText,       &minusTolText_, &PlusTolText,
                                &discountText_, &TenderLimitText, &UserDPIText,   &ProxyPort};
  for (std::size_t i = 0; i < std::size(kNumberFields); ++i) {
    std::string refusal = TextRefusal(kNumberFields[i].Edit, *texts[i]);
    if (!refusal.empty()) return {std::move(refusal), kNumberFields[i].Edit};
  }
  return {};
}

TProxyProperties TSettingsModel::EnteredProxy() const {
  TProxyProperties p;
  p.UseProxy = EnableProxy;
  p.Server = ProxyServer;
  // "8080" gives 8080; an empty edit and a figure out of range such as 70000 both give 80.
  p.Port = WholeValue("Edit_ProxyPort", ProxyPort, 80);
  p.Username = ProxyUsername;
  p.Password = passwordText_;
  return p;
}

TProxyCheck TSettingsModel::CheckProxy(
    const std::function<bool(const std::string&)>& showPicture) const {
  if (!CheckProxyVisible()) return {TranslateText("Bitte Proxydaten eintragen."), false};
  const TGlobals& g = Globals();
  const std::string dataDir = MakeSubDir(g.AppDir, "Data", false);
  const std::string file = dataDir + kProxyPicture;
  // A picture left from an earlier check must not pass for the one downloaded now.
  DeleteDirTree(file);
  int errCode = 0;
  const bool loaded =
      DownloadFileProxy(g.DocServerURL + kProxyPicture, file, ProxyServer + ":" + ProxyPort,
                        "<local>", ProxyUsername, passwordText_, errCode);
  if (!loaded) return {TranslateText("Verbindungsaufbau fehlgeschlagen."), false};
  TProxyCheck result;
  // A finished download does not prove that the picture came, since a proxy may answer with a page
  // of its own. Only showing the file tells the two apart; without a callback it counts as not
  // shown.
  result.PictureShown = showPicture && showPicture(file);
  if (result.PictureShown) {
    result.Label = TranslateText("Verbindungsaufbau erfolgreich.") +
                   TranslateText("Datei geladen.") +
                   TranslateText("Proxy erfolgreich eingerichtet.");
  } else {
    result.Label = TranslateText("Verbindungsaufbau erfolgreich.") +
                   TranslateText(
                       "Datei konnte nicht geladen werden, ggf. wird die URL geblockt, bitte "
                       "wenden Sie sich an Ihre IT");
  }
  // showPicture must have finished reading the file when it returns, because it is gone after
  // this.
  DeleteDirTree(file);
  return result;
}

int TSettingsModel::ChosenCurrencyID() const {
  const TEngineGlobals& e = EngineGlobals();
  if (CurrencyIndex < 0 || CurrencyIndex >= static_cast<int>(Currencies.size()) || !e.Currencies)
    return -1;
  const std::string& entry = Currencies[CurrencyIndex];
  // An entry "EUR - Euro[€]" gives the code "EUR". Searching the list by code keeps the result
  // right although the entries skip currencies that are not released.
  const std::string code = entry.substr(0, entry.find(" - "));
  for (const auto& c : *e.Currencies)
    if (c->Code == code) return c->ID;
  return -1;
}

TSettingsChanges TSettingsModel::Apply(const std::function<void(int)>& setLanguage,
                                       const std::function<void(int)>& changeCurrency) {
  TGlobals& g = Globals();
  TEngineGlobals& e = EngineGlobals();
  TSettingsChanges changes;
  // 1-2: page, contact, tender limit
  g.SettingsPage = ActivePage;
  g.MyAddress = Contact;
  // A text the field does not take becomes 0. The sign given to the limit below is what Fill reads
  // the switch from.
  const int limit = WholeValue("Edit_TenderLimit", TenderLimitText, 0);
  g.MaxLenTenderText = CutTenderText ? limit : -limit;
  // 3: view switches
  const auto settings = ViewSettings(g);
  for (int i = 0; i < kViewSwitchCount; ++i) *settings[i] = View[i];
  // Compared with the mask from Fill, so a switch turned on and off again in the dialog reports no
  // change.
  changes.ChartMask = ViewMask() != maskBefore_;
  // 4-5: proxy, language
  g.ProxySettings = EnteredProxy();
  changes.Language = newLang_ != langBefore_;
  // The switch runs even when the language is the same; only changes.Language tells whether it
  // differs.
  if (setLanguage) {
    setLanguage(newLang_);
  } else {
    SetActiveLanguage(newLang_);
  }
  // 6: print scaling
  g.PrintScale = WholeValue("Edit_UserDPI", UserDPIText, 0);
  // An empty edit, 0 and a text out of range all arrive here as 0.
  if (g.PrintScale <= 0) g.PrintScale = g.ScreenScale;
  g.UsePrintScale = UserDPI;
  // 7: a new archive switch reloads the catalogue list unless the language did
  changes.Archive = !changes.Language && g.Show_Archiv != archiveBefore_;
  // 9: currency by its code
  changes.CurrencyID = ChosenCurrencyID();
  // An id of 0 or more comes only from a list that is there, so e.Currencies can be used below
  // without another test. The switch also runs for an unchanged choice.
  if (changes.CurrencyID >= 0) {
    if (changeCurrency) {
      changeCurrency(changes.CurrencyID);
    } else if (TCurrency* currency = e.Currencies->FindByID(changes.CurrencyID)) {
      e.CurrentCurrency = currency;
    }
  }
  // 10-13: discount, units, distance, tolerance, density
  const double discount = TypedValue("Edit_GlobalDiscount", discountText_);
  // Text that is no figure counts as no discount, so NaN never gets into the prices.
  g.UserDiscount = std::isfinite(discount) ? discount : 0;
  changes.UnitSystem = UnitSystem != unitBefore_;
  if (changes.UnitSystem) SetSelUnit(static_cast<std::uint8_t>(UnitSystem));
  changes.NoiseSystem = NoiseSystem != noiseBefore_;
  if (changes.NoiseSystem) SetLwAUnitSystem(static_cast<std::uint8_t>(NoiseSystem));
  // An empty edit keeps the stored distance. Any other text is written as read, so Refusal must
  // have passed it before.
  if (!LpAxmText.empty()) g.StdLpAm = TypedValue("EditLpAxm", LpAxmText);
  e.Tolerance.minus = curMinusTol_;
  const double plus = TypedValue("Edit_plusTol", PlusTolText);
  // Entry 3 is "Edit_plusTol". A figure outside its range, such as 1000, becomes 0, while the
  // minus tolerance above keeps its last accepted value.
  e.Tolerance.plus = InRange(kNumberFields[3].Range, plus) ? static_cast<int>(plus) : 0;
  e.Tolerance.used = UseTolerance;
  g.AirDensity = curDensity_;
  return changes;
}

}  // namespace zephra
