#pragma once

// Fan views that the comparison can read: a fake view with the pressure series, the
// operating point and the variant of a sample-catalogue fan.

#include <string>

#include "app/core/comparison.h"
#include "tests/support/fake_view_fixture.h"

namespace zephra::test {

class CompareView : public FakeView, public IComparedView {
 public:
  TCompareSource CompareSource() const override { return source; }
  TCompareSource source;
};

// A source for a fan type: a characteristic curve (tag 2) and an operating curve
// (tag 5) scaled by `size`, a fixed point with inlet and outlet spectra.
TCompareSource SampleSource(const std::string& vTyp, double size);

// Tabs with `count` comparable views of sample fans, captions "Fan 1" ...
struct CompareFixture {
  explicit CompareFixture(int count);
  CompareView& View(int i) const;
  TabsFixture f;
  TComparison comparison;
};

}  // namespace zephra::test
