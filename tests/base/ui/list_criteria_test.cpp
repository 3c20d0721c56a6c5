// The criteria of a list compared by what they mean: a figure typed anew in another form or
// shown in another unit leaves the list fitting, a changed figure, text or choice does not.
#include "base/ui/list_criteria.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <optional>

#include "base/prompts.h"
#include "base/text/format_settings.h"
#include "base/ui/figure_edit.h"

namespace zephra::ui {
namespace {

// A window of criteria: a search text, a figure, an editable drop-down of figures, a check
// box, and a length whose unit a drop-down chooses (mm or m), compared in mm.
struct TCriteriaWindow {
  // Builds the inputs first and registers them last, so that the criteria find a complete window.
  // Each input stands for one way of comparing: as plain text, as a figure, as a choice, or by a
  // meaning given here.
  TCriteriaWindow() : criteria(prompts, &window) {
    auto* layout = new QVBoxLayout(&window);
    // Gets no figure rule although it holds "2.5", so it is compared as text and "2,5" counts as a
    // change.
    text = new QLineEdit("2.5", &window);
    figure = new QLineEdit("300", &window);
    InstallFigureRule(*figure, {TValueRange{"Figure", 0, 1e6, true}, &prompts});
    editable = new QComboBox(&window);
    editable->setEditable(true);
    editable->addItems({"50", "60"});
    // The rule sits on the line edit inside the drop-down, which makes typed entries compare as
    // figures: "50" and "50.0" are the same.
    InstallFigureRule(*editable->lineEdit(), {TValueRange{"Hz", 0, 1000, true}, &prompts, true});
    check = new QCheckBox(&window);
    length = new QLineEdit("1000", &window);
    InstallFigureRule(*length, {TValueRange{"Length", 0, 1e6, true}, &prompts});
    unit = new QComboBox(&window);
    unit->addItems({"mm", "m"});
    for (QWidget* w : std::initializer_list<QWidget*>{text, figure, editable, check, length, unit})
      layout->addWidget(w);
    criteria.SetInputs({&window});
    // Length and unit are compared together through one text in mm instead of each by itself.
    // Otherwise 1000 mm turned into 1 m would count as two changes, though the length is the same.
    criteria.SetMeaning({length, unit}, [this] {
      const std::optional<double> value = FigureOf(*length);
      // Index 1 is "m" and multiplies by 1000: "1" in m gives 1000, the same as "1000" in mm.
      // Where the entry is no figure, the empty optional is passed on without any arithmetic.
      return TListCriteria::FigureText(value ? *value * (unit->currentIndex() == 1 ? 1000 : 1)
                                             : value);
    });
  }

  // The order of these members matters: criteria is constructed with prompts and window, so both
  // must be declared before it, which also lets them outlive it. The inputs are children of window
  // and are deleted with it.
  ScriptedPrompts prompts;
  QWidget window;
  QLineEdit *text, *figure, *length;
  QComboBox *editable, *unit;
  QCheckBox* check;
  TListCriteria criteria;
};

struct TCriteriaChange {
  const char* Name;
  // Runs on a window whose criteria were just marked as made; it may call Made() again to start
  // from values of its own.
  std::function<void(TCriteriaWindow&)> Change;
  bool OutOfDate;
};

// GoogleTest finds this by its name and prints the case's name in messages instead of the raw
// bytes of the struct.
void PrintTo(const TCriteriaChange& c, std::ostream* os) { *os << c.Name; }

class ListCriteriaMeaning : public ::testing::TestWithParam<TCriteriaChange> {};

// Made() records the state to compare with, the change alters the inputs, and then OutOfDate() and
// Fits() must give opposite answers.
TEST_P(ListCriteriaMeaning, ComparesWhatTheCriteriaMean) {
  // Decimal mark and grouping come from these settings, so the cases read the same whatever the
  // machine's locale is.
  const ScopedFormatSettings english(EnglishFormatSettings());
  TCriteriaWindow w;
  w.criteria.Made();
  ASSERT_FALSE(w.criteria.OutOfDate());
  GetParam().Change(w);
  EXPECT_EQ(w.criteria.OutOfDate(), GetParam().OutOfDate);
  EXPECT_EQ(w.criteria.Fits(), !GetParam().OutOfDate);
  // An outdated list leaves exactly one prompt after both queries together, a fitting one none, so
  // merely asking must not pile up messages.
  EXPECT_EQ(w.prompts.Records().size(), GetParam().OutOfDate ? 1u : 0u);
}

// The cases pair up: for a figure, the drop-down and the length, one change alters only the form
// and must fit, another alters the value and must not. Choosing the unit alone is of the second
// kind, as 1000 mm becomes 1000 m.
INSTANTIATE_TEST_SUITE_P(
    Changes, ListCriteriaMeaning,
    ::testing::Values(TCriteriaChange{"FigureWithTheOtherDecimalMark",
                                      [](TCriteriaWindow& w) {
                                        // Starts anew from a figure with decimals, as the window's
                                        // 300 has no decimal mark to swap.
                                        w.figure->setText("2.5");
                                        w.criteria.Made();
                                        w.figure->setText("2,5");
                                      },
                                      false},
                      TCriteriaChange{"FigureWithZerosAndGrouping",
                                      [](TCriteriaWindow& w) {
                                        w.figure->setText("3000");
                                        w.criteria.Made();
                                        // Here the comma groups thousands, giving 3000, whereas in
                                        // "2,5" it is read as the decimal mark.
                                        w.figure->setText("3,000.0");
                                      },
                                      false},
                      TCriteriaChange{"FigureRetypedAsItWas",
                                      [](TCriteriaWindow& w) {
                                        // The figure is gone for a moment and then back: the
                                        // comparison goes by the present value, not by whether an
                                        // edit took place.
                                        w.figure->clear();
                                        w.figure->setText("300");
                                      },
                                      false},
                      TCriteriaChange{"FigureChanged",
                                      [](TCriteriaWindow& w) { w.figure->setText("301"); }, true},
                      TCriteriaChange{"FigureTypedOverByNoFigure",
                                      [](TCriteriaWindow& w) { w.figure->setText("3OO"); }, true},
                      TCriteriaChange{"SearchTextWithTheOtherDecimalMark",
                                      [](TCriteriaWindow& w) { w.text->setText("2,5"); }, true},
                      TCriteriaChange{"EditableBoxFigureWithZeros",
                                      [](TCriteriaWindow& w) { w.editable->setEditText("50.0"); },
                                      false},
                      TCriteriaChange{"EditableBoxOtherEntry",
                                      [](TCriteriaWindow& w) { w.editable->setCurrentIndex(1); },
                                      true},
                      TCriteriaChange{"CheckBoxTicked",
                                      [](TCriteriaWindow& w) { w.check->setChecked(true); }, true},
                      TCriteriaChange{"LengthInTheOtherUnit",
                                      [](TCriteriaWindow& w) {
                                        // Between these two lines the length is 1000 m; only the
                                        // final 1 m, or 1000 mm, is compared.
                                        w.unit->setCurrentIndex(1);
                                        w.length->setText("1");
                                      },
                                      false},
                      TCriteriaChange{"LengthUnitChosenAlone",
                                      [](TCriteriaWindow& w) { w.unit->setCurrentIndex(1); }, true},
                      TCriteriaChange{"LengthChanged",
                                      [](TCriteriaWindow& w) { w.length->setText("999"); }, true}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace zephra::ui
