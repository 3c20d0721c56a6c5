#pragma once

// The settings dialog without its window: the state of every control, the edit rules
// while typing, the filling from the program-wide settings and the taking back on
// "Ok" in the dialog's order, and the proxy check.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/address.h"
#include "base/io/download.h"

namespace zephra {

// The pages, in the order of their buttons (a button's tag is its page).
enum TSettingsPage { spUnits, spView, spContact, spLanguage, spExports, spPrice, spProxy };
inline constexpr int kSettingsPageCount = 7;

// The view switches of the "View" page, in the order of its check labels.
enum TViewSwitch {
  vsOPCurve,
  vsSpeedCurve,
  vsCurveStatEff,
  vsCurvePower,
  vsCurveNoise,
  vsCurveSpeed,
  vsCurveCurrent,
  vsPartialOPs,
  vsShowArchiv,
  vsShowErP,
  vsShowAllErP,
  vsEtaFields
};
inline constexpr int kViewSwitchCount = 12;

// A radio button of a released language on the language page.
struct TLanguageButton {
  int LangID = 0;
  std::string Name;     // "CB_" + LCID
  std::string Caption;  // the language's own name, first letter in upper case
  int X = 0, Y = 0;
};

// The places of the language buttons: two a row from (75, 55), 225 apart, rows 35
// apart, by the count of buttons placed.
void PlaceLanguageButtons(std::vector<TLanguageButton>& buttons);

// The maker's standard contact for a language: the head office for the languages
// it serves, the subsidiary for 1045; false (contact unchanged) for any other.
bool StandardContactFor(int langID, TAddress& contact);

// What "Ok" changed, for the main window's follow-ups.
struct TSettingsChanges {
  bool UnitSystem = false;
  bool NoiseSystem = false;
  bool ChartMask = false;  // the views' panels need resizing
  bool Language = false;
  bool Archive = false;  // Show_Archiv changed (the catalogue list is reloaded)
  int CurrencyID = -1;   // the currency chosen; -1 for none
};

// The proxy check's outcome: the label text and whether the picture is shown.
struct TProxyCheck {
  std::string Label;
  bool PictureShown = false;
};

class TSettingsModel {
 public:
  // Fills the controls from the program-wide settings (LastSettingsPage included).
  void Fill();

  // --- Units
  const std::string& DensityText() const { return densityText_; }
  // Any number of the process format above 0 is taken; other text shows the hints
  // and keeps the last accepted value.
  void SetDensityText(const std::string& text);
  double CurDensity() const { return curDensity_; }
  bool DensityHintVisible() const { return densityHint_; }
  // The usual air densities the hint names, in the process number format
  // ("1.1 - 1.21 kg/m³" with a decimal point).
  static std::string DensityHintText();
  std::string LpAxmText;
  bool UseTolerance = false;
  const std::string& MinusTolText() const { return minusTolText_; }
  // A whole number below 101 is taken; 101 or more shows "max. 100 %" and keeps the
  // last value; other text changes nothing.
  void SetMinusTolText(const std::string& text);
  double CurMinusTol() const { return curMinusTol_; }
  bool ToleranceHintVisible() const { return toleranceHint_; }
  std::string PlusTolText;
  int UnitSystem = 0;
  int NoiseSystem = 0;
  // "Code - Name[Symbol]" of every released currency; CurrencyIndex -1 for none.
  std::vector<std::string> Currencies;
  int CurrencyIndex = -1;
  // The id of the currency chosen, found by the code its entry begins with (-1 for none).
  int ChosenCurrencyID() const;
  // The currency choice back to the one the dialog opened with.
  void KeepCurrency() { CurrencyIndex = currencyBefore_; }

  // --- View
  std::array<bool, kViewSwitchCount> View{};

  // --- Contact and offer data
  TAddress Contact;
  void SetKlvStdContact();

  // --- Language
  const std::vector<TLanguageButton>& Languages() const { return languages_; }
  int NewLang() const { return newLang_; }
  void ChooseLanguage(int langID) { newLang_ = langID; }

  // --- Exports
  bool CutTenderText = false;
  std::string TenderLimitText;
  void TenderLimitExit();  // an empty limit becomes "0"
  bool UserDPI = false;
  std::string UserDPIText;

  // --- Offer data
  const std::string& DiscountText() const { return discountText_; }
  // A discount above 100 (or not a number up to 100) gives back the current one.
  void SetDiscountText(const std::string& text);

  // --- Proxy
  bool EnableProxy = false;
  std::string ProxyServer, ProxyPort, ProxyUsername;
  const std::string& PasswordText() const { return passwordText_; }
  void SetPasswordText(const std::string& text) { passwordText_ = text; }
  bool ShowPassword() const { return showPassword_; }
  // Plain characters start from an empty edit; back to "*" an empty edit gets the
  // stored password again, so the stored one is never shown in plain.
  void SetShowPassword(bool show);
  bool CheckProxyVisible() const { return !ProxyServer.empty() && !ProxyPort.empty(); }
  // Downloads "ProxyReady.png" of the document server into the data folder through
  // the entered proxy; `showPicture` shows the file and says whether it could. The
  // file is deleted afterwards; the settings stay unchanged.
  TProxyCheck CheckProxy(const std::function<bool(const std::string&)>& showPicture) const;

  // --- Pages and result
  int ActivePage = 0;
  // "Ok" with a unit field the settings cannot take: the message naming the field, the
  // value typed and the allowed range, and the field's edit ({} when every field is
  // taken). Air density 0.5 to 2 kg/m³, a sound distance above 0 up to 100 m, the
  // tolerances whole percentages, minus 0 to 100, plus 0 to 999; an empty field or a
  // text that reads as no number is refused too. The whole-number edits of the exports and
  // proxy pages take an empty edit: the tender line limit 0 to 99999, the print scaling 0 to
  // 9999 (0 or empty: the screen's), the proxy port 1 to 65535 (empty: 80).
  struct TRefusal {
    std::string Text, Edit;
  };
  TRefusal Refusal() const;
  // The message refusing a text typed into the named number edit (the discount, too, of 0
  // to 100 %, empty for none); every edit reads typed figures (ReadTypedFigure). Empty when
  // it is taken or the edit is none of them.
  static std::string TextRefusal(std::string_view edit, const std::string& text);
  // The proxy as entered (an empty port is 80).
  TProxyProperties EnteredProxy() const;
  // "Ok": the values into the program-wide settings in the dialog's order.
  // `setLanguage` and `changeCurrency` are the main window's switches (none: the
  // core's language switch and a plain change of the current currency).
  TSettingsChanges Apply(const std::function<void(int)>& setLanguage = {},
                         const std::function<void(int)>& changeCurrency = {});

  // The chart mask of the program-wide settings.
  static int ChartMask();

 private:
  int ViewMask() const;
  void FillLanguages();

  std::string densityText_;
  double curDensity_ = 0;
  bool densityHint_ = false;
  std::string minusTolText_;
  double curMinusTol_ = 0;
  bool toleranceHint_ = false;
  std::vector<TLanguageButton> languages_;
  int newLang_ = 0;
  std::string discountText_;
  std::string passwordText_;
  bool showPassword_ = false;
  std::vector<int> currencyIDs_;
  int currencyBefore_ = -1;
  int maskBefore_ = 0;
  int unitBefore_ = 0, noiseBefore_ = 0, langBefore_ = 0;
  bool archiveBefore_ = false;
};

}  // namespace zephra
