#pragma once

// What the project editor, its position panels and their rows tell the main window.
// Positions are named by their id (TProjectItem::ID), never by their address: a
// position freed before a posted call runs is simply not found.

#include <cstdint>

#include "base/globals.h"

namespace zephra {

class TAccessorie;

// What changed in a position (the main window's WM_PROJECTITEMCHANGED): the fan
// article's quantity and its alternative mark each on their own, so that the linked fan
// view takes only the figure the user changed.
enum TItemChange { icDiscount = 0, icQuantity = 1, icPositionText = 2, icAlternative = 3 };

// What of an accessory row changed (WM_PROJECTACCCHANGED): its quantity, its alternative
// mark, or both (a deleted row: quantity 0 and no alternative).
enum TArticleChange { acQuantity = 1, acAlternative = 2, acBoth = acQuantity | acAlternative };

class IProjectEvents {
 public:
  virtual ~IProjectEvents() = default;
  // The notification button of a position.
  virtual void ShowNotification(const TNotiInformation& Noti) = 0;
  // Before a position is freed (0: every position, the project is cleared); the
  // life-cycle-cost fans are unlinked from it as well.
  virtual void ProjectItemRemoved(std::uint64_t PositionID) = 0;
  // The open-fan button (the main window runs it later; a gone id does nothing).
  virtual void OpenProjectFan(std::uint64_t PositionID) = 0;
  // A row of the position changed or was deleted. Told also while the position is Dirty
  // (its fan view holds changes of its own): the view takes the change all the same, so
  // that writing the view back never brings back a figure changed here.
  virtual void ProjectAccChanged(std::uint64_t PositionID, const TAccessorie& Acc,
                                 TArticleChange What) = 0;
  // Discount, quantity, alternative or position text (also while the position is Dirty).
  virtual void ProjectItemChanged(std::uint64_t PositionID, TItemChange What) = 0;
  // The user cleared the life-cycle costs together with the project.
  virtual void LCCCleared() = 0;
  // A project file brought life-cycle costs.
  virtual void LCCLoaded() = 0;
  // A project file's settings were read.
  virtual void FileSettingsLoaded() = 0;
};

}  // namespace zephra
