// The kit's own entries of the screenshot tool.
#include <QChart>
#include <QChartView>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QValueAxis>
#include <stdexcept>

#include "base/i18n/translations.h"
#include "base/io/zip_archive.h"
#include "base/text/list_compare.h"
#include "base/ui/drawing.h"
#include "base/ui/edit_memo_form.h"
#include "base/ui/language_files.h"
#include "base/ui/qm_edit.h"
#include "base/ui/qm_label.h"
#include "base/ui/qm_list_view.h"
#include "base/ui/qm_slide_image.h"
#include "base/ui/qt_prompts.h"
#include "base/ui/search_screen.h"
#include "base/ui/str_input_form.h"
#include "tools/catgen/catalogue_files.h"
#include "tools/screens/layout_check.h"
#include "tools/screens/screens.h"

namespace zephra::ui {

namespace {

// Fills the list so that four of its five rows show one special state apiece and the last stays
// plain. The context goes unused but stays in the signature, because AddKitScreens registers the
// function directly and the entries that need the context take it the same way.
std::unique_ptr<QWidget> ListViewScreen(TScreenContext&) {
  auto view = std::make_unique<TQmListView>();
  view->resize(520, 170);
  // the list cuts its long description on purpose (the state shown)
  view->setProperty(kElidesProperty, true);
  // The order of these four calls fixes the column numbers: the captions set in nameColumns and
  // the texts in rows follow the same order, so a column added or moved here has to be changed in
  // both.
  AddListColumn(*view, {}, 110, lstTextNumber);
  AddListColumn(*view, {}, 150, lstText);
  AddListColumn(*view, {}, 70, lstFloatText);
  AddListColumn(*view, {}, -1, lstFloat);
  // the headers in the program language, named again on each switch of it as the
  // program's lists name theirs
  const auto nameColumns = [list = view.get()] {
    // Translates at the moment of the call, so running nameColumns again after a language switch
    // gives the new words. The unit " kW" is appended outside the translation.
    const auto caption = [](const char* text) {
      return QString::fromStdString(TranslateText(text));
    };
    list->setHeaderLabels(
        {caption("Artikel"), caption("Description"), caption("Power") + " kW", caption("Price")});
  };
  // The signal connected below reports later switches, so the first set of headers needs this
  // direct call.
  nameColumns();
  // The view is also the context object of the connection: Qt drops the connection when the view
  // is destroyed, so the raw pointer captured in nameColumns is not used after that.
  QObject::connect(&LanguageNotifier(), &TLanguageNotifier::LanguageChanged, view.get(),
                   nameColumns);
  view->SetCheckboxes(true);
  view->SetItemHeight(17);
  view->SetEvenItemColor(QColor(239, 239, 239));
  view->SetOddItemColor(QColor(251, 251, 251));
  // The returned index is what SetItemStateIndex takes further down; the colour shows once a row
  // is given that index.
  const int state = view->AddItemStateColor(QColor(255, 228, 196));
  const char* rows[][4] = {{"AB3", "Wall fan, axial", "0.25", "412.00"},
                           {"AB12", "Duct fan with a very long description text", "1.1", "980.50"},
                           {"B1", "Roof fan", "3", "2,140.00"},
                           {"C7", "Box fan", "0.75", "655.00"},
                           {"D2", "Belt drive", "5.5", "3,020.00"}};
  for (const auto& r : rows) {
    // Constructing the item with the view as parent appends it and hands it over to the view. Rows
    // therefore stand in the order of the array, which the row numbers used after the loop rely
    // on.
    auto* item = new QTreeWidgetItem(view.get());
    for (int c = 0; c < 4; ++c) item->setText(c, r[c]);
    item->setTextAlignment(2, Qt::AlignRight);
    item->setTextAlignment(3, Qt::AlignRight);
  }
  // Row numbers count from 0: AB3 gets the red font, AB12 the check mark, B1 the selection and C7
  // the state colour, while D2 is left as it is. Reordering the array moves these states to other
  // articles.
  view->SetItemFontColor(0, QColor(192, 0, 0));
  view->SetItemChecked(1, true);
  view->SetItemStateIndex(3, state);
  view->topLevelItem(2)->setSelected(true);
  return view;
}

// Stacks one labelled edit per display option in a two-column grid. The panel owns the labels and
// edits, so returning the panel hands over the whole tree.
std::unique_ptr<QWidget> NumberEditsScreen(TScreenContext&) {
  auto panel = std::make_unique<QWidget>();
  panel->resize(360, 190);
  panel->setAutoFillBackground(true);
  auto* grid = new QGridLayout(panel.get());
  int row = 0;
  // Adds one grid row. The setup parameter is generic, so each call passes its own lambda with
  // just the options that row shows; row is captured by reference and carries the position from
  // call to call.
  auto add = [&](const char* what, const QString& text, auto setup) {
    grid->addWidget(new QLabel(what, panel.get()), row, 0);
    auto* edit = new TQmEdit(panel.get());
    // An edit that took the focus could look different from its resting state; without a focus
    // policy it gets none by tabbing or clicking.
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setText(text);
    edit->setMinimumHeight(23);
    setup(*edit);
    // The increment belongs in this second addWidget: label and edit must land in the same row,
    // and the next call then starts one lower.
    grid->addWidget(edit, row++, 1);
  };
  add("Grouped, unit", "1234567", [](TQmEdit& e) {
    e.SetShowThousandSeparator(true);
    e.SetSuffix(" m\u00b3/h");
    e.SetAlignVertical(TVAlignment::vtaCenter);
  });
  add("Negative, right", "-123456", [](TQmEdit& e) {
    e.SetShowThousandSeparator(true);
    e.setAlignment(Qt::AlignRight);
    e.SetAlignVertical(TVAlignment::vtaCenter);
  });
  // The text is empty on purpose, so that the placeholder has a reason to appear; the suffix is
  // set as well to show how the two combine.
  add("Empty", "", [](TQmEdit& e) {
    e.SetEmptyStr("-");
    e.SetSuffix(" m\u00b3/h");
    e.SetAlignVertical(TVAlignment::vtaCenter);
  });
  add("Prefix", "42", [](TQmEdit& e) {
    e.SetPrefix("n = ");
    e.SetSuffix(" 1/min");
  });
  add("Borderless", "abc", [](TQmEdit& e) {
    e.SetTransparentMode(TTransMode::tmBorder);
    e.SetAlignVertical(TVAlignment::vtaBottom);
  });
  return panel;
}

// Builds either size of the progress window through the same calls. Two NextStep calls out of five
// steps give 2 / 5 = 40 %, the figure named in both list entries, so a change of the step count or
// of the calls has to be carried over there.
std::unique_ptr<QWidget> ProgressScreen(bool small) {
  std::unique_ptr<TFormSearchScreen> screen =
      small ? TFormSearchScreen::CreateSmall() : std::make_unique<TFormSearchScreen>();
  screen->SetEscHint("Esc = Cancel");
  screen->AllowCancel();
  screen->SetStep(5);
  // The large window also gets an info text with its second step and a sub bar: four sub steps,
  // set to the start, shown, then moved on by one. The small one just takes the two main steps.
  if (!small) {
    screen->NextStep();
    screen->NextStep("Series WAX 250");
    screen->SetSubStep(4);
    screen->State().GoToSubStart();
    screen->ShowHideSub();
    screen->State().NextSubStep();
  } else {
    screen->NextStep();
    screen->NextStep();
  }
  return screen;
}

// Places six labels by fixed coordinates, without a layout, so the picture depends on the numbers
// given here and a larger label may need its neighbours moved.
std::unique_ptr<QWidget> TurnedLabelsScreen(TScreenContext&) {
  auto panel = std::make_unique<QWidget>();
  panel->resize(420, 220);
  panel->setAutoFillBackground(true);
  // The label is a child of the panel, which deletes it; the returned pointer merely serves to set
  // further options.
  auto label = [&](int x, int y, int w, int h, const char* caption) {
    auto* l = new TQmLabel(panel.get());
    l->setGeometry(x, y, w, h);
    l->SetColor(QColor(225, 235, 245));
    l->SetCaption(caption);
    return l;
  };
  TQmLabel* up = label(10, 10, 60, 200, "Operating point");
  up->SetTextDirection(TTextDirection::tdCounterClockwise);
  up->SetAutoSize(true);
  TQmLabel* wrapped = label(60, 10, 60, 70, "Operating points");
  wrapped->SetTextDirection(TTextDirection::tdClockwise);
  wrapped->SetWordWrap(true);
  wrapped->SetTextAlignment(THorzAlignment::taCenter);
  wrapped->SetAlignment(THorzAlignment::taCenter);
  TQmLabel* down = label(140, 10, 130, 40, "Upside down");
  down->SetTextDirection(TTextDirection::tdUpsideDown);
  // The caption is far wider than the 110 pixels of the label, which is what forces the ellipsis.
  TQmLabel* cut = label(140, 70, 110, 24, "A caption far too long for its label");
  cut->SetEllipsisPosition(TEllipsisPosition::epEndEllipsis);
  TQmLabel* number = label(140, 110, 110, 24, "1234567");
  number->SetShowThousandSeparator(true);
  number->SetAlignment(THorzAlignment::taRightJustify);
  TQmLabel* off = label(140, 150, 110, 24, "Disabled");
  // This colour is for the disabled state, so it takes the setEnabled call below to make it
  // visible.
  off->SetDisableFontColor(QColor(160, 160, 160));
  off->setEnabled(false);
  return panel;
}

// The slide pictures of the sample catalogue, from its picture archive.
class TSampleSlides : public QWidget {
 public:
  // Unpacks the archive, loads the first two pictures and moves the slide show to the middle of
  // its change. Failures throw with a reason, so a missing or damaged archive gives no empty
  // picture.
  explicit TSampleSlides(const std::string& dataFolder) {
    resize(320, 240);
    setAutoFillBackground(true);
    collection_ = new TImageCollection(this);
    // The folder and the unpacked files are deleted when the constructor ends. That is fine
    // because the pictures are read into memory as QImage before then.
    QTemporaryDir folder;
    const std::string archive = dataFolder + "res/ressp.dat";
    // The validity test comes first, so nothing is unpacked into a folder that could not be
    // created.
    if (!folder.isValid() ||
        UnzipAll(archive, folder.path().toStdString() + "/", catgen::kDefaultArchivePassword) < 2)
      throw std::runtime_error("no slide pictures in " + archive);
    QStringList files;
    QDirIterator it(folder.path(), {"*.png", "*.jpg"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
    // Directory iteration has no guaranteed order; sorting makes the same two pictures come first
    // on each run.
    files.sort();
    // The check after unpacking does not look at file types, so an archive of other files could
    // pass it. This one counts pictures alone and protects files[0] and files[1] in the loop.
    if (files.size() < 2) throw std::runtime_error("fewer than two slide pictures");
    for (int i = 0; i < 2; ++i) {
      QImage image(files[i]);
      if (image.isNull()) throw std::runtime_error("unreadable slide " + files[i].toStdString());
      collection_->Add(QFileInfo(files[i]).fileName(), image);
    }
    image_ = new TQmSlideImage(this);
    image_->setGeometry(0, 0, 320, 240);
    image_->SetImageCollection(collection_);
    image_->SetSlideMode(TSlideMode::smTopBottom);
    image_->SetSlideTime(2000);
    image_->SetCenter(true);
    image_->SetPropotional(true);
    image_->SetImageWidth(0);
    image_->SetImageHeight(0);
    // The show driven by hand (the widget's timers stay off): the first slide arrives,
    // the second comes in from the top and stops half-way.
    TSlideState& show = image_->State();
    // From here the ticks replace the timers: a break tick starts a slide change, and slide ticks
    // move it on.
    show.SetStartSlide(true);
    show.BreakTimerTick();
    // Runs the first slide's arrival to its end. The limit of 1000 ticks keeps the constructor
    // from hanging if the state should not switch its timer off.
    for (int i = 0; i < 1000 && show.SlideTimerOn; ++i) show.SlideTimerTick();
    show.BreakTimerTick();
    // The second slide starts above the widget, so its Y offset is negative and the sign is
    // turned. With an offset of -240 and 4 pixels per step that is 60 steps, of which the loop
    // below runs 30. The lower bound of 1 avoids a division by zero.
    const int steps = -show.Offset().Y / std::max(show.PxPerStep(), 1);
    for (int i = 0; i < steps / 2; ++i) show.SlideTimerTick();
  }

 private:
  // Both pointers are children of this widget, so Qt deletes them with it and no destructor is
  // needed.
  TImageCollection* collection_;
  TQmSlideImage* image_;
};

// Shadows of the five types on white boxes.
class TShadowBoxes : public QWidget {
 public:
  // Three columns end at x = 270 and two rows at y = 200, so this size leaves room for the shadows
  // at the right and bottom.
  TShadowBoxes() { setMinimumSize(300, 240); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const TShadowType types[] = {TShadowType::stVergroessern, TShadowType::stGerade,
                                 TShadowType::stVerkleinern, TShadowType::stLinksfallend,
                                 TShadowType::stRechtsfallend};
    for (int i = 0; i < 5; ++i) {
      // Three boxes to a row: i = 4 gives column 1 and row 1, so left = 20 + 95 = 115 and top = 20
      // + 110 = 130.
      const int left = 20 + (i % 3) * 95, top = 20 + (i / 3) * 110;
      const TShadowBox box{left, top, left + 60, top + 70};
      p.setPen(QColor(120, 120, 120));
      p.setBrush(QColor(245, 245, 250));
      // With a pen one pixel wide, drawRect covers one pixel more than the size it is given.
      // Taking 1 off makes the outline fill exactly the 60 x 70 box that DrawShadow gets.
      p.drawRect(box.Left, box.Top, box.Right - box.Left - 1, box.Bottom - box.Top - 1);
      // Two shadows per box, grey at the right and bottom and a smaller blue one at the left and
      // top, show a type on opposite sides in one picture.
      DrawShadow(p, box, {TShadowPos::spRight, TShadowPos::spBottom}, types[i], 6,
                 QColor(64, 64, 64), 0, 0);
      DrawShadow(p, box, {TShadowPos::spLeft, TShadowPos::spTop}, types[i], 3, QColor(0, 0, 160), 1,
                 0);
    }
  }
};

// A chart with the two kinds of marker.
class TMarkerChart : public QChartView {
 public:
  TMarkerChart() {
    auto* chart = new QChart();
    auto* series = new QLineSeries();
    // The curve falls from 900 at x = 0 to 100 at x = 10000, inside both axis ranges.
    for (int x = 0; x <= 10; ++x) series->append(x * 1000, 900 - 8.0 * x * x);
    chart->addSeries(series);
    auto* ax = new QValueAxis();
    ax->setRange(0, 10000);
    auto* ay = new QValueAxis();
    ay->setRange(0, 1000);
    chart->addAxis(ax, Qt::AlignBottom);
    chart->addAxis(ay, Qt::AlignLeft);
    // Qt Charts wants series and axes to belong to the chart before they are attached, so this
    // follows addSeries and both addAxis calls. Without it the curve would not be scaled to these
    // ranges.
    series->attachAxis(ax);
    series->attachAxis(ay);
    chart->legend()->hide();
    setChart(chart);
    setMinimumSize(320, 240);
  }

 protected:
  // The base class draws first, so the markers lie on top of the chart.
  void drawForeground(QPainter* painter, const QRectF& rect) override {
    QChartView::drawForeground(painter, rect);
    // Both markers sit exactly on the curve: at 6000 it is 900 - 8 * 36 = 612, at 3000 it is 900 -
    // 8 * 9 = 828. A change of the formula needs new values here.
    DrawChartMarker(*painter, *chart(), QColor(192, 0, 0), 6000, 612, 1);
    DrawChartMarker(*painter, *chart(), QColor(0, 128, 0), 3000, 828, 0.1);
  }
};

std::unique_ptr<QWidget> ShadowsMarkersScreen(TScreenContext&) {
  auto panel = std::make_unique<QWidget>();
  auto* grid = new QGridLayout(panel.get());
  // The two widgets are made without a parent; the grid is installed on the panel, so addWidget
  // makes them its children.
  grid->addWidget(new TShadowBoxes(), 0, 0);
  grid->addWidget(new TMarkerChart(), 0, 1);
  panel->resize(660, 270);
  return panel;
}

}  // namespace

// Registers the screens under a short name with a description and a function that builds the
// widget. Nothing is built here: texts are translated and pictures loaded when an entry's function
// runs.
void AddKitScreens(TScreenList& list) {
  list.Add("list-view", "list of five rows: font colour, checked, selected, state colour, cut text",
           ListViewScreen);
  list.Add("number-edits",
           "number edits without focus: grouped, unit, placeholder, prefix, borderless",
           NumberEditsScreen);
  list.Add("progress", "progress window at 40 % with info, Esc hint and sub bar",
           [](TScreenContext&) { return ProgressScreen(false); });
  list.Add("progress-small", "small progress window at 40 %",
           [](TScreenContext&) { return ProgressScreen(true); });
  list.Add("turned-labels", "labels turned, wrapped and centred, cut, grouped, disabled",
           TurnedLabelsScreen);
  list.Add("slide-image", "slide image half-way between two sample slides",
           [](TScreenContext& c) -> std::unique_ptr<QWidget> {
             return std::make_unique<TSampleSlides>(c.DataFolder());
           });
  list.Add("shadows-markers", "the five shadow types; chart with line and cross markers",
           ShadowsMarkersScreen);
  list.Add("question-box", "question with Yes and No",
           [](TScreenContext&) -> std::unique_ptr<QWidget> {
             return MakeQuestionBox(TQuestion::YesNo(
                 TranslateText("Project"), TranslateText("Save the changes to the project?")));
           });
  list.Add("input-prompt", "input prompt for a number with Set later",
           [](TScreenContext&) -> std::unique_ptr<QWidget> {
             TInputRequest r;
             r.Caption = "Fan count";
             r.Prompt = "Number of fans in parallel:";
             r.Text = "2";
             r.KeyPressType = TkeyPressType::kpInt;
             r.ShowLater = true;
             return std::make_unique<TFormInput>(r);
           });
  // The text is a proper decimal number and is over the limit by 0.5, so the red state comes from
  // the range and not from the format.
  list.Add("input-invalid", "input prompt for a decimal number of at most 100 holding 100.5 (red)",
           [](TScreenContext&) -> std::unique_ptr<QWidget> {
             TInputRequest r;
             r.Caption = "Factor";
             r.Prompt = "Factor in percent (at most 100):";
             r.Text = "100.5";
             r.CheckInput = true;
             r.KeyPressType = TkeyPressType::kpDbl;
             r.maxZahl = 100;
             return std::make_unique<TFormInput>(r);
           });
  list.Add("edit-memo", "comment editor of a bill of material with three lines",
           [](TScreenContext&) -> std::unique_ptr<QWidget> {
             auto form = std::make_unique<TFormEditMemo>();
             // The three lines hold 79 characters with their line breaks, well within both limits,
             // so the editor shows its normal state.
             form->maxLines = 20;
             form->MaxLength = 450;
             form->Memo1->setPlainText(
                 "Delivery in two parts.\nFans with mounting feet.\n"
                 "Commissioning by the site team.");
             return form;
           });
}

}  // namespace zephra::ui
