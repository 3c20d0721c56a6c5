#pragma once

// The position panel (TFormProjectItem) and the accessory row (TFormProjectSubItem) of
// the project editor without their widgets: what they show and what the user's edits do
// to the position. The widgets draw from these models and call their handlers.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "project/model/project.h"
#include "project/model/project_dialogs.h"
#include "project/model/project_events.h"

namespace zephra {

class IPrompts;
class TProjectItemModel;

// What a panel tells its editor.
class IPanelHost {
 public:
  virtual ~IPanelHost() = default;
  // Values of a position changed (totals and layout; the editor's WM_ITEMCHANGED).
  virtual void ItemChanged() = 0;
  // The position was removed from the project (its panel goes).
  virtual void PanelDeleted(std::uint64_t PositionID) = 0;
  // The accessory dialog of a custom accessory, shown modally; true on OK.
  virtual bool ShowSpecialAccessorie(TSpecialAccessorieModel& Dialog) = 0;
};

// The fixed parts of a row (FillData).
struct TRowLayout {
  bool QuantityEnabled = true, QuantityVisible = true;
  bool IncVisible = true, DecVisible = true, DelVisible = true;
  bool EditVisible = false, ImageVisible = true, AltVisible = true;
  std::string Picture;  // the article's picture file; empty: the article has none
};

// The values of a row (ShowValues).
struct TRowTexts {
  std::string ArtNo, Name, Quantity, ListPrice, Price;
  bool AltDown = false;
  bool Grey = false;                 // grey text (7F7F7F)
  bool QuantityTransparent = false;  // an alternative or an alternative fan
};

// One accessory of a position with a quantity of at least 1.
class TProjectSubItemModel {
 public:
  TProjectSubItemModel(TProjectItemModel& Panel, TAccessorie& Acc) : fPanel(Panel), fAcc(&Acc) {}

  TAccessorie& Acc() const { return *fAcc; }
  TRowLayout Layout() const;
  TRowTexts Texts() const;

  // The user's edits (AccChanged). The quantity text is read as the special accessory's
  // quantity is (a whole number from 0 to 9999, empty: 0); a text it refuses changes
  // nothing.
  void SetQuantityText(const std::string& Text);
  // The message refusing a typed quantity (empty when it is taken).
  std::string QuantityRefusal(const std::string& Text) const;
  void Inc();
  // Nothing at quantity 1 (or below).
  void Dec();
  void SetAlternative(bool Down);
  // SB_EditAcc: the custom accessory in the dialog; true when it changed.
  bool EditAcc(IPrompts& Prompts);
  // SB_Del: an accessory list's article is removed and freed; a fan's stays with
  // quantity 0. The row is gone afterwards (this object is freed).
  void Delete();

 private:
  void Changed(TArticleChange What);

  TProjectItemModel& fPanel;
  TAccessorie* fAcc;
};

// The parts shown by position type (ArrangeByType).
struct TPanelLayout {
  bool Archived = false;         // ImageArchiv, LabelArchiv
  bool PricesVisible = true;     // Edit_ListPrice, Edit_Price and their labels
  bool FanPricesVisible = true;  // the fan article's ListPrice and Price
  bool OpenFanVisible = false;   // SB_openFan
  bool OPVisible = false;        // the operating-point labels
  bool ArticleVisible = true;    // type, article number, quantity and +/-
  bool Compact = false;          // the panel without the article rows
  std::string Picture;           // category picture file; empty: none
  std::string DeleteHint;
};

// The values of a panel (ShowValues).
struct TPanelTexts {
  bool Selected = false;
  bool Alternative = false;  // ASB_Alternative down
  std::string Position, Discount, Quantity;
  std::string ArtNo, Type;
  std::string ListPriceEdit,
      PriceEdit;  // the position's prices (PositionListPrice, PositionSalePrice)
  std::string FanListPrice, FanPrice;  // the fan article's labels
  std::string OPVol, OPdp;             // empty: not shown
  bool DecVisible = false;
  bool Grey = false;  // the fan article is an alternative
  bool NotificationVisible = false;
};

// One position of the project.
class TProjectItemModel {
 public:
  TProjectItemModel(TProject& Project, TProjectItem& PI, IPanelHost& Host, IProjectEvents* Events);

  std::uint64_t PositionID() const { return fID; }
  TProjectItem& PI() const { return *fPI; }
  TProject& Project() const { return fProject; }

  TPanelLayout Layout() const;
  TPanelTexts Texts() const;
  // The rows: every accessory of the variant with a quantity of at least 1, in list
  // order (made again by RefillRows).
  const std::vector<std::unique_ptr<TProjectSubItemModel>>& Rows() const { return fRows; }
  void RefillRows();
  // Height of the rows' box: 40 pixels per accessory with a quantity above 0.
  int RowsHeight() const;

  // DataChanged: the user's edits.
  void SetSelected(bool Value);
  void SetPositionText(const std::string& Text);
  // The text is read as a typed figure. Empty: 0. No figure, or one outside 0 to 100, is
  // refused: false, and the position keeps its discount.
  bool SetDiscountText(const std::string& Text);
  // The message refusing a typed discount (empty when it is taken).
  std::string DiscountRefusal(const std::string& Text) const;
  void SetAlternative(bool Down);
  // The text is read as a typed figure, taken only when it is a whole number from FFanCount
  // up to kMostQuantity (fan and air-curtain positions).
  void SetQuantityText(const std::string& Text);
  // The message refusing a typed quantity (empty when it is taken).
  std::string QuantityRefusal(const std::string& Text) const;
  static constexpr double kMostQuantity = 99999;
  void Inc();
  // Nothing while the quantity is at FFanCount or below.
  void Dec();
  // The text the quantity edit shows again when it is left.
  std::string QuantityText() const;

  // SB_Del: the main window hears of it first, then the position is removed and freed;
  // this object goes with it (the host drops it).
  void Delete();
  // SB_openFan.
  void OpenFan();
  // GB_Notification.
  void ShowNotification();

  // A row changed (Deleted false; What tells what of it) or went (Deleted true; Acc may
  // be freed already and is only compared). WM_ITEMCHANGED from a row.
  void SubItemChanged(const TAccessorie* Acc, TArticleChange What, bool Deleted);

  IPanelHost& Host() const { return fHost; }

 private:
  void DataChanged(int Change);  // -1: nothing to tell the main window
  bool BelongsToPosition(const TAccessorie* Acc) const;

  TProject& fProject;
  TProjectItem* fPI;
  std::uint64_t fID;
  IPanelHost& fHost;
  IProjectEvents* fEvents;
  std::vector<std::unique_ptr<TProjectSubItemModel>> fRows;
};

// Price texts of the panels: the price text, a blank and the currency symbol.
std::string CurrencySymbol();
std::string PriceWithCurrency(double Value);
// The operating point as the position holds it, in the program's unit system: volume
// flow with 3 significant digits; pressure with 3 in unit system 1, in 0 and 2 with 3
// for 10 < p <= 50, else 2. Negative values give an empty text.
std::string OPVolumeText(double Vol);
std::string OPPressureText(double dp, int UnitSystem);

}  // namespace zephra
