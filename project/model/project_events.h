#pragma once

// What the project editor, its position panels and their rows tell the main window.
// Positions are named by their id (TProjectItem::ID), never by their address: a
// position freed before a posted call runs is simply not found.

#include <cstdint>

#include "base/globals.h"

namespace zephra {

class TAccessorie;

// What changed in a position (the main window's WM_PROJECTITEMCHANGED).
enum TItemChange { icDiscount = 0, icQuantity = 1, icPositionText = 2 };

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
  // A row of the position changed or was deleted (not while the position is Dirty).
  virtual void ProjectAccChanged(std::uint64_t PositionID, const TAccessorie& Acc) = 0;
  // Discount, quantity, alternative or position text (not while the position is Dirty).
  virtual void ProjectItemChanged(std::uint64_t PositionID, TItemChange What) = 0;
  // The user cleared the life-cycle costs together with the project.
  virtual void LCCCleared() = 0;
  // A project file brought life-cycle costs.
  virtual void LCCLoaded() = 0;
  // A project file's settings were read.
  virtual void FileSettingsLoaded() = 0;
};

}  // namespace zephra
