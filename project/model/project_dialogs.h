#pragma once

// The small dialogs of the project editor without their widgets: the sort list (also
// the fan picker of the life-cycle-cost editor), the special-accessory entry (also used
// by the fan view) and the CSV export options.

#include <cstdint>
#include <string>
#include <vector>

#include "base/globals.h"

namespace zephra {

// One row of the sort list: the text shown and what it stands for (a position id, or
// whatever the caller lists).
struct TSortRow {
  std::string Caption;
  std::uint64_t Data = 0;
};

// TFormSortList: rows moved up and down (sort mode), or one row picked (pick mode).
class TSortListModel {
 public:
  std::vector<TSortRow> Rows;

  // Pick mode: no move buttons, "Ok" only while a row is selected; a fan is picked.
  void Set4LCC() { fForm4LCC = true; }
  // Pick mode with a fan group picked (the comparisons of the life-cycle-cost editor).
  void Set4LCCGroups() { fForm4LCC = fPickGroups = true; }
  bool PickMode() const { return fForm4LCC; }
  // "Sort Project Items", "Ventilator wählen" or "Ventilatorgruppe wählen", translated
  // at each call (the dialog shows it again on every change of the selection).
  std::string Caption() const;

  // -1: none; an index outside the rows selects none.
  void Select(int Index);
  int Selected() const { return fSelected; }
  bool MoveButtonsVisible() const { return !fForm4LCC; }
  bool MoveUpEnabled() const;
  bool MoveDownEnabled() const;
  bool ContinueEnabled() const;
  // Swaps the selected row with the one at its index + Tag (-1 up, +1 down) and keeps it
  // selected at its new place; nothing when that row does not exist.
  void Move(int Tag);
  // A double click on the selected row in pick mode: true when it confirms the dialog.
  bool DoubleClick() const;

 private:
  bool fForm4LCC = false;
  bool fPickGroups = false;
  int fSelected = -1;
};

// An entry of the position combo: an accessory list of the project.
struct TAccListEntry {
  std::string Caption;  // the position text
  std::uint64_t PositionID = 0;
  double Discount = 0;
};

// TFormSpecialAccessorie: the texts of its edits, the position combo and the numbers
// that may not be entered.
class TSpecialAccessorieModel {
 public:
  enum TMode { smNew, smCustom, smExtra };

  // Custom-accessory mode: no position and no discount rows.
  void Set4CustomAcc() { fMode = smCustom; }
  // Catalogue-accessory mode: type, number and list price read-only.
  void Set4ExtraAcc() { fMode = smExtra; }
  TMode Mode() const { return fMode; }
  bool PositionVisible() const { return fMode != smCustom; }
  bool DiscountVisible() const { return fMode != smCustom; }
  bool ArticleReadOnly() const { return fMode == smExtra; }

  // -1: no entry (a new list); the discount edit shows the entry's discount.
  void ChoosePosition(int Index);
  int PositionIndex() const { return fPositionIndex; }
  bool DiscountEnabled() const { return fPositionIndex < 0; }

  // The number is in ArtNoCheckList (compared upper-cased).
  bool ArtNoRed() const;
  bool OkEnabled() const { return !ArtNo.empty() && !ArtNoRed(); }
  // The message (translated, naming the field and the text) refusing the first entry
  // that is no number (saying so) or not one of its range (naming the limits): the
  // quantity whole from 0 to 9999, the list price from 0 and the discount from 0 to
  // 100 % (each empty: 0); empty when every entry may be taken. RefusedEdit names the
  // edit it speaks of.
  std::string Refusal() const;
  std::string RefusedEdit() const;
  // The message refusing Text in the number edit of that name (Edit_Quantity,
  // Edit_Listprice, Edit_Discount): no number, or not one of its range; empty when it is
  // taken (an empty text is none).
  static std::string FieldRefusal(const std::string& Edit, const std::string& Text);

  std::string OkCaption;  // empty: "Add"
  std::string Position, Type, ArtNo, Quantity, ListPrice, Discount;
  std::vector<TAccListEntry> Positions;
  std::vector<std::string> ArtNoCheckList;

 private:
  TMode fMode = smNew;
  int fPositionIndex = -1;
  // the edit and the message of the first entry refused; both empty when none is
  std::pair<std::string, std::string> FirstRefused() const;
};

// TFormCSVO_Project: the boxes of the CSV export and the options they make.
class TCSVOptionsModel {
 public:
  // Loading sets the boxes from the stored options.
  void Load(const TExportOptions& Stored);
  const TExportOptions& Options() const { return fOptions; }

  void ClickPrice(bool On);
  void ClickDiscount(bool On);
  void ClickClientContact(bool On) { fOptions.ClientContact = ClientContactBox = On; }
  void ClickMyContact(bool On) { fOptions.MyContact = MyContactBox = On; }
  void ClickSumArticle(bool On) { fOptions.SumArt = SumArticleBox = On; }
  // The user's change of "Show File in Explorer" is kept with the options.
  void ClickShowExplorer(bool On) { fOptions.ShowInExplorer = ShowExplorerBox = On; }

  bool PriceBox = false, DiscountBox = false, ClientContactBox = false, MyContactBox = false;
  bool SumArticleBox = false, ShowExplorerBox = false;
  // "Positions": shown, never used.
  bool PositionsBox = false;

 private:
  TExportOptions fOptions;
};

}  // namespace zephra
