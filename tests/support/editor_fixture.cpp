/*
 * Records project events as texts in call order and builds priced project positions by hand. Both
 * builders take a position from NewPI, fill it in, add accessories through AddAccs and call
 * CalcPrice last, so that the prices take in everything added. The reference they return is the
 * one NewPI gave.
 */
#include "tests/support/editor_fixture.h"

namespace zephra::test {

void RecordingEvents::ShowNotification(const TNotiInformation& Noti) {
  Events.push_back("noti " + Noti.NotiText);
}

void RecordingEvents::ProjectItemRemoved(std::uint64_t PositionID) {
  Events.push_back("removed " + std::to_string(PositionID));
}

void RecordingEvents::OpenProjectFan(std::uint64_t PositionID) {
  Events.push_back("open " + std::to_string(PositionID));
}

void RecordingEvents::ProjectAccChanged(std::uint64_t PositionID, const TAccessorie& Acc,
                                        TArticleChange What) {
  // The kind of change goes last as its enum number: position 7, article ZB-1 and value 1 give
  // "acc 7 ZB-1 1".
  Events.push_back("acc " + std::to_string(PositionID) + " " + Acc.ArtNo + " " +
                   std::to_string(What));
}

void RecordingEvents::ProjectItemChanged(std::uint64_t PositionID, TItemChange What) {
  Events.push_back("changed " + std::to_string(PositionID) + " " + std::to_string(What));
}

namespace {

void AddAccs(TProjectItem& PI, const std::vector<TAccSpec>& Accs, TArtType Type) {
  for (const TAccSpec& spec : Accs) {
    TAccessorie& a = PI.ArtNoItem->Accessories().AddItem();
    a.ArtNo = spec.ArtNo;
    a.LangID = "Zubehör " + spec.ArtNo;
    a.Price = spec.Price;
    a.Anzahl = spec.Anzahl;
    a.ArtType = Type;
  }
  // The accessories were written straight into the list, so the item is marked for CalcPrice to
  // work it out again.
  PI.ArtNoItem->MarkNotCalculated();
}

}  // namespace

TProjectItem& AddHandFan(TProject& Project, const std::string& ArtNo, double Price, int Quantity,
                         int FanCount, const std::vector<TAccSpec>& Accs) {
  TProjectItem& pi = Project.NewPI();
  pi.FItemType = piFan;
  pi.FSelected = true;
  pi.FFanCount = FanCount;
  pi.FTypename = "Typ " + ArtNo;
  pi.ArtNoItem->Bezeichnung = "Ventilator " + ArtNo;
  TAccessorie fan;
  fan.ArtNo = ArtNo;
  fan.Price = Price;
  fan.Anzahl = Quantity;
  fan.ArtType = atFan;
  TAccessorie& listed = pi.ArtNoItem->Fans().AddItem();
  // The same fan goes into the article's fan list and, through SetPIFan, into the position itself,
  // so both agree on number, price and quantity.
  listed.Assign(fan);
  pi.SetPIFan(fan);
  AddAccs(pi, Accs, atAcc);
  Project.CalcPrice();
  return pi;
}

TProjectItem& AddHandAccList(TProject& Project, const std::string& Name,
                             const std::vector<TAccSpec>& Accs) {
  TProjectItem& pi = Project.NewPI();
  pi.FItemType = piSAcc;
  pi.FSelected = true;
  pi.FPosition = Name;
  AddAccs(pi, Accs, atCAcc);
  Project.CalcPrice();
  return pi;
}

}  // namespace zephra::test
