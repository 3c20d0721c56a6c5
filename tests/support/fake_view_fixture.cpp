/*
 * Stands in for the catalogue browser and wires a tab model to logging views, so that tests can
 * count calls and set the time.
 */
#include "tests/support/fake_view_fixture.h"

#include <algorithm>

namespace zephra::test {

int FakeView::Count(const std::string& call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void FakeBrowser::SelectInBrowser(const TFindFanWith& with) {
  selections.push_back(with);
  // An unknown type clears the earlier selection, though the request is still recorded.
  selectedType = known.count(with.vTyp) != 0 ? with.vTyp : std::string();
}

void FakeBrowser::SetSelectedFan(IFanView& view) {
  ++loads;
  if (auto* fake = dynamic_cast<FakeView*>(&view)) {
    fake->fan.vTyp = selectedType;
    fake->fan.vTypAnzeige = selectedType;
    fake->Log("SelFan " + selectedType);
  }
}

// Both lambdas hold this: each view made raises the count, and the clock reads now afresh at every
// call.
TabsFixture::TabsFixture()
    : tabs(
          [this] {
            ++made;
            return std::make_unique<FakeView>();
          },
          [this] { return now; }) {
  tabs.SetBrowser(&browser);
}

std::vector<std::string> TabsFixture::Captions() const {
  std::vector<std::string> captions;
  for (int i = 0; i < tabs.PageCount(); ++i) captions.push_back(tabs.Page(i).Caption);
  return captions;
}

}  // namespace zephra::test
