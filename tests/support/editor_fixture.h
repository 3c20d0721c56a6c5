#pragma once

// The project editor's models without a catalogue: positions made by hand, the main
// window's events recorded as short texts.

#include <string>
#include <vector>

#include "project/model/project.h"
#include "project/model/project_events.h"

namespace zephra::test {

// Every event as a text: "removed 7", "open 7", "acc 7 ZB-1", "changed 7 1",
// "noti TEXT", "lcc cleared", "lcc loaded", "settings".
class RecordingEvents : public IProjectEvents {
 public:
  void ShowNotification(const TNotiInformation& Noti) override;
  void ProjectItemRemoved(std::uint64_t PositionID) override;
  void OpenProjectFan(std::uint64_t PositionID) override;
  void ProjectAccChanged(std::uint64_t PositionID, const TAccessorie& Acc,
                         TArticleChange What) override;
  void ProjectItemChanged(std::uint64_t PositionID, TItemChange What) override;
  void LCCCleared() override { Events.push_back("lcc cleared"); }
  void LCCLoaded() override { Events.push_back("lcc loaded"); }
  void FileSettingsLoaded() override { Events.push_back("settings"); }

  std::vector<std::string> Events;
};

// A fan position: fan article ArtNo at Price x Quantity (FFanCount FanCount), with the
// accessories given as number and price at quantity 1 each.
struct TAccSpec {
  std::string ArtNo;
  double Price = 10;
  int Anzahl = 1;
};
TProjectItem& AddHandFan(TProject& Project, const std::string& ArtNo, double Price,
                         int Quantity = 1, int FanCount = 1,
                         const std::vector<TAccSpec>& Accs = {});
// An accessory list (piSAcc) with custom articles.
TProjectItem& AddHandAccList(TProject& Project, const std::string& Name,
                             const std::vector<TAccSpec>& Accs);

}  // namespace zephra::test
