// The layout check on small windows made for each fault: a text wider than its label,
// button, column header or cell, a word wider than its wrapped label, two overlapping
// siblings, a widget past its parent's edge, a panel scrolling sideways or down past its
// widgets, a picture cut by its label, a list whose last column runs past its view, a
// window larger than a small screen leaves inside its frame; the elision mark, a panel
// behind its widgets, a panel scrolling down to its last widget, a picture fitted to its
// label and a result list marked to scroll across are no faults.

#include "tools/screens/layout_check.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "base/ui/column_fit.h"
#include "base/ui/drawing.h"
#include "base/ui/panel_row.h"
#include "base/ui/picture_label.h"
#include "base/ui/qm_edit.h"
#include "base/ui/tile.h"
#include "base/ui/window_titles.h"
#include "tests/support/qt_fixture.h"

namespace zephra::ui {
namespace {

struct LayoutCase {
  const char* Name;
  // Builds the window's content; the widget named "Culprit" is the one to be reported
  // (none: the window is to pass).
  std::function<void(QWidget&)> Build;
  bool Fails;
};

int TextWidth(const QWidget& widget, const QString& text) {
  return QFontMetrics(widget.font()).horizontalAdvance(text);
}

// A two-column price list of 300 px whose columns are 250 + second px wide.
QTreeWidget* PriceList(QWidget& w, int second) {
  auto* list = new QTreeWidget(&w);
  list->setGeometry(0, 0, 300, 200);
  list->setHeaderLabels({"Type", "Price"});
  new QTreeWidgetItem(list, {"XRC 250-EC", "1166.00"});
  list->header()->setStretchLastSection(false);
  list->setColumnWidth(0, 250);
  list->setColumnWidth(1, second);
  return list;
}

// An 80 x 80 picture label: a crossed box (frame and both diagonals, as a missing
// catalogue picture's placeholder) or a fan wheel (a ring and five blades from its hub).
QLabel* PictureLabel(QWidget& w, bool crossed) {
  QPixmap picture(80, 80);
  picture.fill(Qt::white);
  QPainter p(&picture);
  p.setPen(QColor(0xC0, 0xC0, 0xC0));
  if (crossed) {
    p.drawRect(0, 0, 79, 79);
    p.drawLine(10, 10, 69, 69);
    p.drawLine(69, 10, 10, 69);
  } else {
    p.setPen(QPen(QColor(0x1F, 0x5F, 0xA8), 2));
    p.drawEllipse(QPointF(40, 40), 34, 34);
    for (int blade = 0; blade < 5; ++blade) {
      const double a = blade * 72 * M_PI / 180;
      p.drawLine(QPointF(40, 40), QPointF(40 + 28 * std::cos(a), 40 + 28 * std::sin(a)));
    }
  }
  p.end();
  auto* label = new QLabel(&w);
  label->setGeometry(0, 0, 80, 80);
  label->setPixmap(picture);
  return label;
}

// A chart view of 200 x 150 whose chart says it painted `title` into a room of `share`
// of the title's length; with `left`, turned upwards with its top `left` pixels right of
// the frame's left edge (less than 0: past it).
QChartView* TitledChart(QWidget& w, const QString& title, double share,
                        std::optional<double> left = std::nullopt) {
  auto* view = new QChartView(&w);
  view->setGeometry(0, 0, 200, 150);
  const QFont font = view->font();
  const double length = QFontMetricsF(font).horizontalAdvance(title);
  QVariantList published{title, font, length * share};
  if (left) {
    const QRectF frame(9, 9, 182, length + 20);
    published << QRectF(frame.left() + *left, 19, QFontMetricsF(font).height(), length) << frame;
  }
  view->chart()->setProperty(kAxisTitleProperty, published);
  return view;
}

const LayoutCase kCases[] = {
    {"LabelFits",
     [](QWidget& w) {
       auto* label = new QLabel("Sound power", &w);
       label->setGeometry(0, 0, TextWidth(*label, label->text()) + 4, 20);
     },
     false},
    {"LabelCut",
     [](QWidget& w) {
       auto* label = new QLabel("Product selection", &w);
       label->setObjectName("Culprit");
       label->setGeometry(0, 0, TextWidth(*label, label->text()) / 2, 20);
     },
     true},
    {"LabelElidesOnPurpose",
     [](QWidget& w) {
       auto* label = new QLabel("Product selection", &w);
       label->setProperty(kElidesProperty, true);
       label->setGeometry(0, 0, 20, 20);
     },
     false},
    {"WrappedLabelFits",
     [](QWidget& w) {
       auto* label = new QLabel("show ErP values (energy-related products)", &w);
       label->setWordWrap(true);
       label->setGeometry(0, 0, 150, 60);
     },
     false},
    {"WrappedWordCut",
     [](QWidget& w) {
       auto* label = new QLabel("Rechteckkanalventilator 3~", &w);
       label->setObjectName("Culprit");
       label->setWordWrap(true);
       label->setGeometry(0, 0, TextWidth(*label, "Rechteckkanalventilator") - 20, 60);
     },
     true},
    {"ButtonCut",
     [](QWidget& w) {
       auto* button = new QPushButton("Download data package", &w);
       button->setObjectName("Culprit");
       button->setGeometry(0, 0, 40, 26);
     },
     true},
    {"SiblingsOverlap",
     [](QWidget& w) {
       (new QPushButton("Search", &w))->setGeometry(0, 0, 80, 26);
       auto* edit = new QLabel("x", &w);
       edit->setObjectName("Culprit");
       edit->setGeometry(40, 10, 80, 26);
     },
     true},
    {"PanelBehindItsWidgets",
     [](QWidget& w) {
       (new QFrame(&w))->setGeometry(0, 0, 300, 100);
       (new QLabel("on the panel", &w))->setGeometry(10, 10, 150, 20);
     },
     false},
    {"ButtonPastTheWindowEdge",
     [](QWidget& w) {
       auto* button = new QPushButton("on to 2. step", &w);
       button->setObjectName("Culprit");
       button->setGeometry(w.width() - 100, 10, 200, 32);
     },
     true},
    {"PanelScrollsSideways",
     [](QWidget& w) {
       auto* area = new QScrollArea(&w);
       area->setObjectName("Culprit");
       area->setGeometry(0, 0, 300, 200);
       auto* content = new QWidget;
       content->setMinimumSize(600, 100);
       (new QLabel("Sound power", content))->setGeometry(450, 10, 120, 20);
       area->setWidget(content);
       area->setWidgetResizable(true);
     },
     true},
    {"PanelScrollsDown",
     [](QWidget& w) {
       auto* area = new QScrollArea(&w);
       area->setGeometry(0, 0, 300, 200);
       auto* content = new QWidget;
       content->setMinimumSize(200, 600);
       (new QLabel("Sound power", content))->setGeometry(10, 570, 120, 20);
       area->setWidget(content);
       area->setWidgetResizable(true);
     },
     false},
    // a panel whose content stays taller than its widgets: it scrolls into an empty strip
    {"PanelScrollsDownPastItsWidgets",
     [](QWidget& w) {
       auto* area = new QScrollArea(&w);
       area->setObjectName("Culprit");
       area->setGeometry(0, 0, 300, 200);
       auto* content = new QWidget;
       content->resize(280, 600);
       (new QLabel("Sound power", content))->setGeometry(10, 250, 120, 20);
       area->setWidget(content);
     },
     true},
    {"HeaderAndCellCut",
     [](QWidget& w) {
       auto* list = new QTreeWidget(&w);
       list->setObjectName("Culprit");
       list->setGeometry(0, 0, 400, 200);
       list->setHeaderLabels({"Motor", "Speed deviation [%]"});
       auto* row = new QTreeWidgetItem(list, {"IEC(90L-4 1.5KW)", "3"});
       (void)row;
       list->setColumnWidth(0, 50);
       list->setColumnWidth(1, 40);
     },
     true},
    {"LastColumnPastTheView", [](QWidget& w) { PriceList(w, 150)->setObjectName("Culprit"); },
     true},
    // tiles read as one when they touch: a gap of 3 pixels to each other and to the frame
    {"TilesTouching",
     [](QWidget& w) {
       (new Tile(&w))->setGeometry(10, 10, 100, 100);
       auto* second = new Tile(&w);
       second->setObjectName("Culprit");
       second->setGeometry(10, 111, 100, 100);
     },
     true},
    // column headers each as wide as its text, side by side: the texts read as one
    {"LabelTextsMeet",
     [](QWidget& w) {
       auto* hours = new QLabel("Std./Tag", &w);
       hours->setGeometry(10, 10, TextWidth(*hours, hours->text()) + 1, 20);
       auto* days = new QLabel("Tage/Jahr", &w);
       days->setObjectName("Culprit");
       days->setGeometry(hours->geometry().right(), 10, TextWidth(*days, days->text()) + 1, 20);
     },
     true},
    {"LabelTextsApartInTheirColumns",
     [](QWidget& w) {
       auto* hours = new QLabel("Std./Tag", &w);
       hours->setAlignment(Qt::AlignCenter);
       hours->setGeometry(10, 10, 70, 20);
       auto* days = new QLabel("Tage/Jahr", &w);
       days->setAlignment(Qt::AlignCenter);
       days->setGeometry(82, 10, 70, 20);
     },
     false},
    {"TileTouchingAButton",
     [](QWidget& w) {
       (new Tile(&w))->setGeometry(10, 10, 100, 100);
       auto* button = new QPushButton("Continue", &w);
       button->setObjectName("Culprit");
       button->setGeometry(10, 111, 100, 30);
     },
     true},
    {"TilesApart",
     [](QWidget& w) {
       (new Tile(&w))->setGeometry(10, 10, 100, 100);
       (new Tile(&w))->setGeometry(10, 120, 100, 100);
     },
     false},
    {"TileOnItsPanelsFrame",
     [](QWidget& w) {
       auto* panel = new QFrame(&w);
       panel->setObjectName("Culprit");
       panel->setFrameShape(QFrame::StyledPanel);
       panel->setGeometry(10, 10, 200, 200);
       (new Tile(panel))->setGeometry(99, 10, 100, 100);
     },
     true},
    {"PushButtonTextOnItsFrame",
     [](QWidget& w) {
       auto* button = new QPushButton("Technische Daten", &w);
       button->setObjectName("Culprit");
       button->setGeometry(10, 10, TextWidth(*button, button->text()) + 4, 30);
     },
     true},
    {"WideResultListScrollsAcrossOnPurpose",
     [](QWidget& w) { PriceList(w, 150)->setProperty(kScrollsAcrossProperty, true); }, false},
    // a chart painting its own axis title: the title longer than the room it publishes
    {"PaintedAxisTitleCut",
     [](QWidget& w) { TitledChart(w, "Eingangsleistung [kW]", 0.5)->setObjectName("Culprit"); },
     true},
    {"PaintedAxisTitleFits", [](QWidget& w) { TitledChart(w, "Eingangsleistung [kW]", 1.2); },
     false},
    // a title too long, elided on purpose: marked on its chart
    {"PaintedAxisTitleElidedOnPurpose",
     [](QWidget& w) {
       TitledChart(w, "LwA Kanal,OUT [dB(A)]", 0.5)->chart()->setProperty(kElidesProperty, true);
     },
     false},
    // a title painted across the left edge of its chart's frame (the background inside
    // the layout's margins), as the small charts once did
    {"PaintedAxisTitlePastTheFrame",
     [](QWidget& w) { TitledChart(w, "LwA Kanal,OUT [dB(A)]", 1.0, -9)->setObjectName("Culprit"); },
     true},
    {"PaintedAxisTitleInsideTheFrame",
     [](QWidget& w) { TitledChart(w, "LwA Kanal,OUT [dB(A)]", 1.0, 1); }, false},
    // pictures: a crossed box or a file that could not be read fail, a picture and no
    // picture at all pass
    {"CrossedBoxWhereAPictureBelongs",
     [](QWidget& w) { PictureLabel(w, true)->setObjectName("Culprit"); }, true},
    {"PictureShown", [](QWidget& w) { PictureLabel(w, false); }, false},
    // a picture taller than its label: its bottom cut off; fitted into the label, whole
    {"PictureCutByItsLabel",
     [](QWidget& w) {
       QLabel* label = PictureLabel(w, false);
       label->setObjectName("Culprit");
       label->resize(80, 60);
     },
     true},
    {"PictureFittedToItsLabel",
     [](QWidget& w) {
       QLabel* label = PictureLabel(w, false);
       label->resize(80, 60);
       ShowFittedPicture(*label, label->pixmap().toImage());
     },
     false},
    {"PictureFailedToLoad",
     [](QWidget& w) {
       auto* label = new QLabel(&w);
       label->setObjectName("Culprit");
       label->setGeometry(0, 0, 80, 80);
       ShowPicture(*label, "/no/such/folder/Cat_1_0_0.png", label->size());
     },
     true},
    {"NoPictureShowsNothing",
     [](QWidget& w) {
       auto* label = new QLabel(&w);
       label->setGeometry(0, 0, 80, 80);
       ShowPicture(*label, QString(), label->size());
     },
     false},
    {"FieldFits",
     [](QWidget& w) {
       auto* field = new QLineEdit("11.120,50 €", &w);
       field->setGeometry(0, 0, TextWidth(*field, field->text()) + 16, 24);
     },
     false},
    {"FieldCut",  // a figure losing its last digits
     [](QWidget& w) {
       auto* field = new QLineEdit("11.120,50 €", &w);
       field->setObjectName("Culprit");
       field->setAlignment(Qt::AlignRight);
       field->setGeometry(0, 0, TextWidth(*field, field->text()) - 10, 24);
     },
     true},
    {"NumberFieldCutByItsUnit",  // the figure fits, with the unit it paints it does not
     [](QWidget& w) {
       auto* field = new TQmEdit(&w);
       field->setObjectName("Culprit");
       field->setFocusPolicy(Qt::NoFocus);  // a result: it paints its unit
       field->setText("87.591.240");
       field->SetSuffix(" kWh/Jahr");
       field->setAlignment(Qt::AlignRight);
       field->setGeometry(0, 0, TextWidth(*field, field->text()) + 16, 24);
     },
     true},
    {"NumberFieldWithItsUnitFits",
     [](QWidget& w) {
       auto* field = new TQmEdit(&w);
       field->setFocusPolicy(Qt::NoFocus);
       field->setText("87.591.240");
       field->SetSuffix(" kWh/Jahr");
       field->setGeometry(0, 0, TextWidth(*field, field->ShownText()) + 16, 24);
     },
     false},
    {"EmptyFieldAndPasswordLeftOut",
     [](QWidget& w) {
       new QLineEdit(&w);
       auto* password = new QLineEdit("a long secret password", &w);
       password->setEchoMode(QLineEdit::Password);
       password->setGeometry(0, 30, 40, 24);
     },
     false},
    {"ColumnsFitTheView",
     [](QWidget& w) {
       auto* list = new QTreeWidget(&w);
       list->setGeometry(0, 0, 300, 200);
       list->setHeaderLabels({"Type", "Price"});
       new QTreeWidgetItem(list, {"XRC 250-EC", "1166.00"});
       list->setColumnWidth(0, 150);
     },
     false},
};

class LayoutCheckTest : public ::testing::TestWithParam<LayoutCase> {};

// Shows the window and runs the event loop until it is laid out.
void ShowLaidOut(QWidget& window) {
  window.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  test::SettleEvents();
}

// Shows the window (object name "Window") and checks it: nothing found when it is to
// pass, else findings that each name the culprit's path and, given one, the problem.
void ExpectFindings(QWidget& window, bool fails, const std::string& culprit,
                    const std::string& problem = {}) {
  ShowLaidOut(window);
  const std::vector<TLayoutViolation> found = CheckLayout(window);
  if (!fails) {
    EXPECT_TRUE(found.empty()) << found.front().Widget << ": " << found.front().Problem;
    return;
  }
  ASSERT_FALSE(found.empty());
  for (const TLayoutViolation& v : found) {
    EXPECT_NE(v.Widget.find(culprit), std::string::npos) << v.Widget << ": " << v.Problem;
    EXPECT_NE(v.Problem.find(problem), std::string::npos) << v.Widget << ": " << v.Problem;
  }
}

TEST_P(LayoutCheckTest, ReportsTheCulprit) {
  const LayoutCase& c = GetParam();
  QWidget window;
  window.setObjectName("Window");
  window.resize(600, 400);
  c.Build(window);
  ExpectFindings(window, c.Fails, "Window/Culprit");
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutCheckTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A window fits on a 1280 x 720 screen with the desktop's panel (30 px) when its frame
// fits as well: openbox's title bar, handle and borders leave a client area of at most
// 1278 x 665; a frameless window has all of the 1280 x 690.
struct WindowSizeCase {
  const char* Name;
  int Width, Height;
  bool Frameless;
  bool Fits;
};

void PrintTo(const WindowSizeCase& c, std::ostream* os) { *os << c.Name; }

class LayoutCheckWindowTest : public ::testing::TestWithParam<WindowSizeCase> {};

TEST_P(LayoutCheckWindowTest, DialogFitsInsideItsFrame) {
  const WindowSizeCase& c = GetParam();
  QDialog dialog;
  if (c.Frameless) dialog.setWindowFlag(Qt::FramelessWindowHint);
  dialog.resize(c.Width, c.Height);
  ShowLaidOut(dialog);
  const std::vector<TLayoutViolation> found = CheckLayout(dialog);
  if (c.Fits) {
    EXPECT_TRUE(found.empty()) << found.front().Problem;
    return;
  }
  ASSERT_EQ(found.size(), 1u);
  const std::string room = c.Frameless ? "1280 x 690" : "1278 x 665";
  EXPECT_NE(found[0].Problem.find("more than " + room), std::string::npos) << found[0].Problem;
}

// A dialog narrower than its title needs in the title bar is reported; the program's
// filter widens every dialog shown to its title, a fixed size too.
TEST(LayoutCheckTitle, NarrowDialogReportedAndWidenedByTheFilter) {
  const QString title = "Umrechnungsfaktoren der technischen Daten";
  QDialog narrow;
  narrow.resize(160, 120);
  ShowLaidOut(narrow);
  // titled once shown: the filter, installed below for the rest of the run, widens a
  // dialog as it shows
  narrow.setWindowTitle(title);
  const std::vector<TLayoutViolation> found = CheckLayout(narrow);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(found[0].Problem.find("title"), std::string::npos) << found[0].Problem;

  FitDialogsToTheirTitles();
  QDialog fixed;
  fixed.setWindowTitle(title);
  fixed.setFixedSize(160, 120);
  fixed.show();
  test::WaitUntil([&] { return fixed.width() >= TitleBarWidth(fixed); });
  EXPECT_GE(fixed.width(), TitleBarWidth(fixed));
  EXPECT_EQ(fixed.height(), 120);
  EXPECT_TRUE(CheckLayout(fixed).empty());
}

// A dialog ends with its last row of buttons and its margin: a panel around the buttons
// that adds margins of its own, or a height beyond the content with a stretch below the
// buttons, leaves an empty strip under them. The dialog made as the program makes its
// button rows (NewPanelRow), and one placed by hand that keeps its side margin below the
// buttons, pass; so does a dialog whose lowest widget is a list.
struct ButtonRowCase {
  const char* Name;
  std::function<void(QDialog&)> Build;
  bool Strip;
};

void RowButtons(QWidget& panel, QHBoxLayout& row) {
  row.addStretch();
  auto* cancel = new QPushButton("Cancel", &panel);
  auto* ok = new QPushButton("OK", &panel);
  for (QPushButton* button : {cancel, ok}) {
    button->setObjectName("Culprit");
    row.addWidget(button);
  }
}

const ButtonRowCase kButtonRowCases[] = {
    {"PanelWithMarginsOfItsOwn",
     [](QDialog& d) {
       auto* layout = new QVBoxLayout(&d);
       layout->addWidget(new QLabel("Motors", &d));
       auto* panel = new QWidget(&d);
       RowButtons(*panel, *new QHBoxLayout(panel));
       layout->addWidget(panel);
     },
     true},
    {"StretchBelowTheButtons",
     [](QDialog& d) {
       auto* layout = new QVBoxLayout(&d);
       layout->addWidget(new QLabel("Number of fans in parallel:", &d));
       auto* row = new QHBoxLayout;
       RowButtons(d, *row);
       layout->addLayout(row);
       layout->addStretch();
       d.setFixedHeight(d.sizeHint().height() + 14);
     },
     true},
    {"PanelRowOfTheProgram",
     [](QDialog& d) {
       auto* layout = new QVBoxLayout(&d);
       layout->addWidget(new QLabel("Motors", &d));
       auto* panel = new QWidget(&d);
       RowButtons(*panel, *NewPanelRow(*panel));
       layout->addWidget(panel);
     },
     false},
    {"PlacedByHandWithItsSideMargin",
     [](QDialog& d) {
       auto* label = new QLabel("Language:", &d);
       label->setGeometry(24, 10, 80, 22);
       auto* ok = new QPushButton("OK", &d);
       ok->setGeometry(100, 50, 80, 28);
       d.setFixedSize(280, 50 + 28 + 16);
     },
     false},
    {"ListLowest",
     [](QDialog& d) {
       auto* layout = new QVBoxLayout(&d);
       auto* row = new QHBoxLayout;
       RowButtons(d, *row);
       layout->addLayout(row);
       layout->addWidget(new QTreeWidget(&d));
       d.resize(300, 300);
     },
     false},
};

class LayoutCheckButtonRow : public ::testing::TestWithParam<ButtonRowCase> {};

TEST_P(LayoutCheckButtonRow, NoEmptyStripBelowTheButtons) {
  const ButtonRowCase& c = GetParam();
  QDialog dialog;
  dialog.setObjectName("Window");
  c.Build(dialog);
  ExpectFindings(dialog, c.Strip, "/Culprit", "empty strip");
}

INSTANTIATE_TEST_SUITE_P(Dialogs, LayoutCheckButtonRow, ::testing::ValuesIn(kButtonRowCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A window shown smaller than its content needs (a size set by hand, or before the window
// manager grows it) does not fit either: the widget whose least size forces it is named,
// across or down, on a hidden page of a stacked widget too (it asks for its room).
struct LeastSizeCase {
  const char* Name;
  QSize Least;  // of the culprit
  bool Hidden;  // the culprit on a hidden page of a stacked widget
};

class LayoutCheckWindowLeastSize : public ::testing::TestWithParam<LeastSizeCase> {};

TEST_P(LayoutCheckWindowLeastSize, NamesTheWidgetThatEnlargesTheWindow) {
  const LeastSizeCase& c = GetParam();
  QDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  auto* stack = new QStackedWidget(&dialog);
  stack->addWidget(new QLabel("shown page"));
  auto* large = new QWidget;
  large->setObjectName("LargePanel");
  large->setMinimumSize(c.Least);
  stack->addWidget(large);
  stack->setCurrentIndex(c.Hidden ? 0 : 1);
  layout->addWidget(new QLabel("caption", &dialog));
  layout->addWidget(stack);
  dialog.setMinimumSize(100, 100);  // the layout no longer grows the window
  dialog.resize(1000, 600);
  ShowLaidOut(dialog);
  ASSERT_EQ(dialog.size(), QSize(1000, 600));
  const std::vector<TLayoutViolation> found = CheckLayout(dialog);
  const auto size = std::find_if(found.begin(), found.end(), [](const TLayoutViolation& v) {
    return v.Problem.find("1278 x 665") != std::string::npos;
  });
  ASSERT_NE(size, found.end()) << "no window-size violation";
  EXPECT_NE(size->Widget.find("LargePanel"), std::string::npos) << size->Widget;
}

INSTANTIATE_TEST_SUITE_P(Culprits, LayoutCheckWindowLeastSize,
                         ::testing::Values(LeastSizeCase{"Wide", {1300, 10}, false},
                                           LeastSizeCase{"WideOnAHiddenPage", {1300, 10}, true},
                                           LeastSizeCase{"HighOnAHiddenPage", {10, 800}, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A main window or dialog shown at the room of the small screen: its least height must
// fit there as well (665), else the page whose least height makes it higher is named.
struct MainWindowLeastCase {
  const char* Name;
  int PageLeastHeight;
  bool Main;  // a main window, else a dialog
  bool Fits;
};

class LayoutCheckMainWindowLeast : public ::testing::TestWithParam<MainWindowLeastCase> {};

TEST_P(LayoutCheckMainWindowLeast, LeastHeightFitsASmallScreen) {
  const MainWindowLeastCase& c = GetParam();
  auto* page = new QWidget;
  page->setObjectName("HighPage");
  page->setMinimumHeight(c.PageLeastHeight);
  std::unique_ptr<QWidget> window;
  if (c.Main) {
    auto* main = new QMainWindow;
    main->setCentralWidget(page);
    window.reset(main);
  } else {
    window = std::make_unique<QDialog>();
    (new QVBoxLayout(window.get()))->addWidget(page);
  }
  window->resize(kScreenClientWidth, kScreenClientHeight);
  ShowLaidOut(*window);
  const std::vector<TLayoutViolation> found = CheckLayout(*window);
  if (c.Fits) {
    EXPECT_TRUE(found.empty()) << found.front().Widget << ": " << found.front().Problem;
    return;
  }
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(found[0].Widget.find("HighPage"), std::string::npos) << found[0].Widget;
  EXPECT_NE(found[0].Problem.find("1280 x 720"), std::string::npos) << found[0].Problem;
}

void PrintTo(const MainWindowLeastCase& c, std::ostream* os) { *os << c.Name; }

INSTANTIATE_TEST_SUITE_P(
    Windows, LayoutCheckMainWindowLeast,
    ::testing::Values(MainWindowLeastCase{"MainWindowLowEnough", 660, true, true},
                      MainWindowLeastCase{"MainWindowTooHighForASmallScreen", 670, true, false},
                      MainWindowLeastCase{"DialogLowEnough", 640, false, true},
                      MainWindowLeastCase{"DialogTooHighForASmallScreen", 670, false, false}),
    [](const auto& info) { return std::string(info.param.Name); });

INSTANTIATE_TEST_SUITE_P(
    Sizes, LayoutCheckWindowTest,
    ::testing::Values(WindowSizeCase{"ScreenWideBesideTheBorders", 1280, 600, false, false},
                      WindowSizeCase{"AsHighAsTheRoomWithoutItsFrame", 1000, 690, false, false},
                      WindowSizeCase{"FitsExactly", 1278, 665, false, true},
                      WindowSizeCase{"FramelessTakesTheWholeRoom", 1280, 690, true, true},
                      WindowSizeCase{"FramelessTooHigh", 1280, 691, true, false}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace zephra::ui
