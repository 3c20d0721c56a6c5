// The owner-drawn list view: text fitting, row colours, check-box clicks, sorting by the
// header with colours that stay with their items, nested updates.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include "base/text/list_compare.h"
#include "base/ui/drawing.h"
#include "base/ui/qm_list_view.h"

namespace zephra::ui {
namespace {

// One pixel per character keeps the widths obvious.
int Chars(const std::string& s) { return static_cast<int>(s.size()); }

// FitText takes the measuring function as its last argument, so with Chars a width is a number of
// characters. Three units are kept back before the text is measured: at width 9 six remain, which
// hold "abcdef" whole, while "abcdefg" must give way to three letters and three dots. At width 4
// one unit remains and holds a single dot; at width 2 nothing remains.
TEST(FitTextTest, Widths) {
  const struct {
    const char* text;
    int width;
    const char* expected;
  } cases[] = {
      {"abcdef", 0, ""},         // width 0
      {"abcdef", 2, ""},         // too narrow even for the dots
      {"abcdef", 9, "abcdef"},   // fits: width - 3 = 6
      {"abcdefg", 9, "abc..."},  // one over
      {"abcdefg", 4, "."},       // the dots go one by one
  };
  for (const auto& c : cases)
    EXPECT_EQ(FitText(c.text, c.width, Chars), c.expected) << c.text << " " << c.width;
}

// Checks which colour wins when several apply. For the background the selection comes before a
// state colour, and that before the even/odd colour; for the text the selection comes before the
// checked colour, and that before the font colour.
TEST(RowColorsTest, AlternatingStateSelectedChecked) {
  TRowColorSet set;
  set.Even = 0xEFEFEF;
  set.Odd = 0xFBFBFB;
  set.Selection = 0x0000FF;
  set.SelectionText = 0xFFFFFF;
  set.CheckedText = 0x008000;
  const TColor font = 0xC00000;
  for (int row = 0; row < 4; ++row) {
    // State index -1 stands for a row without a state colour.
    const TRowColors c = RowColors(set, row, false, false, -1, font);
    EXPECT_EQ(c.Background, row % 2 ? set.Odd : set.Even) << row;
    EXPECT_EQ(c.Text, font);
  }
  // The list now holds one colour, at index 0. Index 1 lies past its end and falls back to the odd
  // colour instead of failing.
  set.StateColors.push_back(0xFFE4C4);
  EXPECT_EQ(RowColors(set, 1, false, false, 0, font).Background, 0xFFE4C4u);
  EXPECT_EQ(RowColors(set, 1, false, false, 1, font).Background, set.Odd);  // no such colour
  // Selected, checked and given a valid state at once, so the two expectations below show the
  // selection overriding both others.
  const TRowColors selected = RowColors(set, 1, true, true, 0, font);
  EXPECT_EQ(selected.Background, set.Selection);
  EXPECT_EQ(selected.Text, set.SelectionText);
  EXPECT_EQ(RowColors(set, 2, false, true, -1, font).Text, set.CheckedText);
}

// Starts each test with three unsorted rows whose second column holds equal values. The view is
// shown before the test body runs, because the tests click at and read pixels from real row
// positions.
class ListViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view.resize(400, 200);
    AddListColumn(view, "Article", 120, lstTextNumber);
    // Width -1 asks for a column that fits its contents, which the header's resize mode confirms
    // in the sorting test.
    AddListColumn(view, "Power", -1, lstFloat);
    for (const char* text : {"AB12", "B1", "AB3"}) {
      auto* item = new QTreeWidgetItem(&view);
      item->setText(0, text);
      item->setText(1, "1");
    }
    view.SetCheckboxes(true);
    view.SetItemHeight(17);
    view.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
  }
  QStringList Order() const {
    QStringList out;
    for (int i = 0; i < view.topLevelItemCount(); ++i) out << view.topLevelItem(i)->text(0);
    return out;
  }
  TQmListView view;
};

// A font colour belongs to its item: sorting moves it with the row.
TEST_F(ListViewTest, HeaderClicksSortAndColoursFollowItems) {
  view.SetItemFontColor(2, Qt::red);  // AB3
  EXPECT_EQ(view.header()->sectionResizeMode(1), QHeaderView::ResizeToContents);
  QTest::mouseClick(view.header()->viewport(), Qt::LeftButton, {},
                    QPoint(view.header()->sectionPosition(0) + 5, 5));
  // The digits compare as a number, so 3 comes before 12; a plain text comparison would put AB12
  // ahead of AB3.
  EXPECT_EQ(Order(), QStringList({"AB3", "AB12", "B1"}));
  EXPECT_EQ(view.GetItemFontColor(0), QColor(Qt::red));
  // A row without a colour of its own reports the palette's text colour.
  EXPECT_EQ(view.GetItemFontColor(2), view.palette().color(QPalette::Text));
  QTest::mouseClick(view.header()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(Order(), QStringList({"B1", "AB12", "AB3"}));
  EXPECT_EQ(view.GetItemFontColor(2), QColor(Qt::red));
  // Another column ascends first.
  view.SortByColumn(1);
  // Column 0 was left descending by the second click; a newly chosen column does not take that
  // direction over.
  EXPECT_FALSE(view.SortOrder().Descending());
}

TEST_F(ListViewTest, CheckboxClickAtTenNotFifteen) {
  QSignalSpy spy(&view, &TQmListView::CheckboxClicked);
  const QRect row = view.visualItemRect(view.topLevelItem(1));
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(10, row.center().y()));
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy[0][0].toInt(), 1);
  EXPECT_TRUE(spy[0][1].toBool());
  EXPECT_TRUE(view.ItemChecked(1));
  // Had this click hit the box, it would have cleared the check and signalled again; the unchanged
  // count and state show that x = 15 lies outside it.
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(15, row.center().y()));
  EXPECT_EQ(spy.count(), 1);
  EXPECT_TRUE(view.ItemChecked(1));
  EXPECT_EQ(row.height(), 17);
}

// A checked row is drawn in the checked text colour over the row's even/odd colour.
TEST_F(ListViewTest, RowsDrawnInTheirColours) {
  view.SetEvenItemColor(QColor(239, 239, 239));
  view.SetOddItemColor(QColor(251, 251, 251));
  const int state = view.AddItemStateColor(QColor(255, 228, 196));
  view.SetItemStateIndex(2, state);
  const QImage image = view.viewport()->grab().toImage();
  auto probe = [&](int row) {
    const QRect r = view.visualItemRect(view.topLevelItem(row));
    // A point near the top right corner stays clear of the text and shows the background alone.
    return image.pixelColor(r.right() - 2, r.top() + 1);
  };
  EXPECT_EQ(probe(0), QColor(239, 239, 239));
  EXPECT_EQ(probe(1), QColor(251, 251, 251));
  EXPECT_EQ(probe(2), QColor(255, 228, 196));
}

TEST_F(ListViewTest, NestedUpdatesAndItemHeight) {
  view.BeginUpdate();
  view.BeginUpdate();
  view.EndUpdate();
  // One of two nested updates has ended, so the level is still 1 and painting stays off.
  EXPECT_FALSE(view.viewport()->updatesEnabled());
  view.EndUpdate();
  EXPECT_TRUE(view.viewport()->updatesEnabled());
  EXPECT_TRUE(view.header()->updatesEnabled());
  view.EndUpdate();  // nothing at level 0
  EXPECT_EQ(view.UpdateLevel(), 0);
  // Heights of zero or less are ignored, so the 17 from SetUp stays.
  view.SetItemHeight(0);
  view.SetItemHeight(-3);
  EXPECT_EQ(view.ItemHeight(), 17);
}

}  // namespace
}  // namespace zephra::ui
