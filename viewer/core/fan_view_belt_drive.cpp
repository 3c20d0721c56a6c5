// A belt-driven fan's V-belt drive over a change of the fan count: the drive is designed
// for one fan, so a count that gives each fan another speed or shaft power sets the
// design aside, and the count it was made for brings it back.

#include <algorithm>
#include <string>

#include "base/i18n/translations.h"
#include "base/text/text_routines.h"
#include "engine/accessories.h"
#include "engine/variants.h"
#include "viewer/core/dialog_port.h"
#include "viewer/core/fan_view.h"

namespace zephra {

namespace {

TAccessorie* BeltDriveArticle(const TVariante* variant) {
  if (variant == nullptr) return nullptr;
  for (const auto& article : variant->Accessories())
    if (AccTypeHas(article->AccType, "Riementrieb")) return article.get();
  return nullptr;
}

}  // namespace

TFanViewer::TBeltDriveDesign TFanViewer::ChosenBeltDrive() const {
  TBeltDriveDesign chosen{selVar_ != nullptr ? selVar_->ArtNr : std::string(),
                          {engine_.BDSpeed(), engine_.BDPower()},
                          {}};
  if (const TAccessorie* article = BeltDriveArticle(selVar_))
    chosen.Design = article->SpecialInfoText();
  return chosen;
}

void TFanViewer::KeepBeltDriveOverCount(const TBeltDriveDesign& before, int from) {
  TAccessorie* article = BeltDriveArticle(selVar_);
  if (article == nullptr || !article->SpecialInfo.empty()) return;  // none, or it still fits
  const auto MadeFor = [](const TBeltDriveDesign& design, const TBeltDriveDesign& fit) {
    return design.ArtNo == fit.ArtNo && design.Drive.Speed == fit.Drive.Speed &&
           design.Drive.Power == fit.Drive.Power;
  };
  if (!before.Design.empty()) {
    std::erase_if(setAsideDrives_, [&](const TBeltDriveDesign& d) { return MadeFor(d, before); });
    setAsideDrives_.push_back(before);
    if (services_.Dialogs != nullptr) {
      std::string text = TranslateText(
          "The belt drive was designed for a fan count of OLDCOUNT. At NEWCOUNT each fan runs at "
          "another speed and shaft power: the design no longer fits and is not printed. It comes "
          "back when the fan count is set to OLDCOUNT again; otherwise design the belt drive "
          "anew in the article list.");
      text = ReplaceText(text, "OLDCOUNT", std::to_string(from));
      text = ReplaceText(text, "NEWCOUNT", std::to_string(engine_.FanCount()));
      services_.Dialogs->Refused(text);
    }
  }
  const TBeltDriveDesign now = ChosenBeltDrive();
  const auto kept = std::find_if(setAsideDrives_.begin(), setAsideDrives_.end(),
                                 [&](const TBeltDriveDesign& d) { return MadeFor(d, now); });
  if (kept == setAsideDrives_.end()) return;
  article->SetSpecialInfoText(kept->Design);
  OfferChanged(TOfferChange::ocAccessories);
}

}  // namespace zephra
