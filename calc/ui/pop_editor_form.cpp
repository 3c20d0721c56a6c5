/*
 * Builds the windows for partial-load points: a modal editor with one editable row per point in
 * the engine's list, and a read-only viewer of the same kind of list. In the editor, typed figures
 * wait in the row's model until a timer, loss of focus or Enter applies them; the row then
 * refreshes its texts and posts an event to the dialog. Adding a point or clearing the list goes
 * through the shared editor model and refills the dialog, while a deleted row removes itself and
 * asks for a new arrangement. The viewer shows nothing but headings until FillSurface is called,
 * and must be filled again after the points change.
 */
#include "calc/ui/pop_editor_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <optional>

#include "base/text/numbers.h"
#include "base/ui/drawing.h"
#include "base/ui/figure_edit.h"
#include "base/ui/language_files.h"
#include "base/ui/panel_row.h"
#include "base/ui/qm_edit.h"
#include "base/ui/qm_label.h"
#include "calc/ui/dialog_kit.h"
#include "engine/operating_point.h"
#include "engine/zephra.h"

namespace zephra::ui {

namespace {

// The number is 239 in each of its three bytes, a light grey that reads the same in BGR and RGB
// order.
const QColor kMainPanel = ColorFromBgr(15724527);
// Both the height of the title strip and the limit for dragging: a press at y = 34 moves the
// window, one at y = 35 does not.
constexpr int kTitleDragHeight = 35;
// Column widths shared by the header, the main point and the rows.
constexpr int kCaptionWidth = 110, kLoadWidth = 60, kValueWidth = 95, kEtaWidth = 50;
constexpr int kPowerWidth = 75;
// A point's row: the columns, its two buttons, the spacing between and the margins.
constexpr int kPointButton = 21, kRowSpacing = 4;
// The room left and right of the row of buttons, and above it below the list of points.
constexpr int kButtonRowSides = 9;
// Eight columns (caption, load, airflow, pressure, eta, power and two buttons) have seven gaps
// between them: 4 + 110 + 60 + 190 + 50 + 75 + 42 + 28 = 559 pixels. A new column needs its width
// and one more gap here, or the rows get cut off, as the lists have no horizontal scroll bar.
constexpr int kRowWidth = 2 * 2 + kCaptionWidth + kLoadWidth + 2 * kValueWidth + kEtaWidth +
                          kPowerWidth + 2 * kPointButton + 7 * kRowSpacing;

// Only the Window role changes. Child widgets do not paint that role by themselves, so auto-fill
// is switched on to make the colour appear.
void Fill(QWidget& widget, const QColor& color) {
  QPalette p = widget.palette();
  p.setColor(QPalette::Window, color);
  widget.setPalette(p);
  widget.setAutoFillBackground(true);
}

QLabel* FixedLabel(QWidget* parent, int width, const char* name = nullptr) {
  auto* label = new QLabel(parent);
  label->setFixedWidth(width);
  if (name) label->setObjectName(name);
  return label;
}

TQmEdit* NumberEdit(QWidget* parent, const char* name, int width) {
  auto* edit = new TQmEdit(parent);
  edit->setObjectName(name);
  edit->setFixedWidth(width);
  edit->setAlignment(Qt::AlignRight);
  return edit;
}

// The figures a point's edits take: the load in percent of the main point, the airflow
// and the pressure in the view's units.
const TValueRange kAirflow{"Airflow", 0, kMostAirflow, true};
const TValueRange kPressure{"Pressure", 0, kMostPressure, true};

// Every edit that is neither Load nor Airflow gets the pressure range, so a further TPOPEdit value
// would need its own branch. The ranges must stay the same as those given to InstallFigureRule, or
// a row would refuse figures that the rule accepts.
const TValueRange& RangeOf(TPOPEdit edit) {
  return edit == TPOPEdit::Load ? kLoadRange : edit == TPOPEdit::Airflow ? kAirflow : kPressure;
}

// A row of the given labels in the fixed column widths.
QHBoxLayout* Columns(QWidget* parent) {
  auto* row = new QHBoxLayout(parent);
  row->setContentsMargins(2, 0, 2, 0);
  row->setSpacing(kRowSpacing);
  return row;
}

}  // namespace

// ---- TFormPartialOP -------------------------------------------------------------------

TFormPartialOP::TFormPartialOP(TZephra& engine, TOperatingPoint& point, QWidget* list,
                               QWidget* parent, QTimer* timer)
    : QWidget(parent), row_(engine, point), timer_(timer ? timer : new QTimer(this)), list_(list) {
  setObjectName("FormPartialOP");
  setFixedHeight(23);
  // A timer handed in by the caller becomes a child of the row and is destroyed with it, so the
  // caller must not delete it or let it outlive the row.
  timer_->setParent(this);
  timer_->setObjectName("TimerEditPoint");
  timer_->setSingleShot(true);
  timer_->setInterval(1000);
  // A timer passed in may already be running; stopping it keeps it from firing before anything has
  // been typed.
  timer_->stop();
  connect(timer_, &QTimer::timeout, this, [this] { TimerEditPointTimer(); });

  auto* row = Columns(this);
  EditCaption = new TQmEdit(this);
  EditCaption->setObjectName("EditCaption");
  EditCaption->setFixedWidth(kCaptionWidth);
  // Edit, gap and percent sign together fill the load column: 46 + 4 + 10 = 60. The airflow and
  // pressure edits follow the same sum, 55 + 4 + 36 = 95, which keeps them under their headings.
  EditLoad = NumberEdit(this, "EditLoad", kLoadWidth - 14);
  LabelLoad = FixedLabel(this, 10, "LabelLoad");
  LabelLoad->setText("%");
  EditAirflow = NumberEdit(this, "EditAirflow", kValueWidth - 40);
  LabelAirflow = FixedLabel(this, 36, "LabelAirflow");
  EditPressure = NumberEdit(this, "EditPressure", kValueWidth - 40);
  LabelPressure = FixedLabel(this, 36, "LabelPressure");
  LabelEta = FixedLabel(this, kEtaWidth, "LabelEta");
  LabelPower = FixedLabel(this, kPowerWidth, "LabelPower");
  GB_DelPoint = new QPushButton("\u2715", this);
  GB_DelPoint->setObjectName("GB_DelPoint");
  GB_DelPoint->setToolTip(Tr("delete Point"));
  GB_ChangePointSet = new QPushButton("\u21c4", this);
  GB_ChangePointSet->setObjectName("GB_ChangePointSet");
  GB_ChangePointSet->setToolTip(Tr("Change Pointset"));
  GB_ChangePointSet->setCheckable(true);
  for (QPushButton* b : {GB_DelPoint, GB_ChangePointSet}) {
    b->setFixedSize(kPointButton, kPointButton);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // one of them.
    b->setAutoDefault(false);
    // A click on these buttons leaves the focus in the edit, so no FocusOut applies a half-typed
    // figure just before the point is deleted.
    b->setFocusPolicy(Qt::NoFocus);
  }
  row->addWidget(EditCaption);
  row->addWidget(EditLoad);
  row->addWidget(LabelLoad);
  row->addWidget(EditAirflow);
  row->addWidget(LabelAirflow);
  row->addWidget(EditPressure);
  row->addWidget(LabelPressure);
  row->addWidget(LabelEta);
  row->addWidget(LabelPower);
  row->addWidget(GB_ChangePointSet);
  row->addWidget(GB_DelPoint);
  row->addStretch();

  Fill(*this, ColorFromBgr(POPRowColor(row_.OPIndex())));
  // Qt calls the filter installed last first, so the row's own filter has to go in before the
  // figure rules. The caption needs no filter because its text is stored at each keystroke.
  for (TQmEdit* edit : {EditLoad, EditAirflow, EditPressure}) edit->installEventFilter(this);
  // the rule reads a figure before the row applies it (a refused Return goes no further)
  InstallFigureRule(*EditLoad, {kLoadRange});
  InstallFigureRule(*EditAirflow, {kAirflow});
  InstallFigureRule(*EditPressure, {kPressure});
  // textEdited reports typing only. The setText calls in ShowTexts do not raise it, so refreshing
  // the row never starts the timer again.
  connect(EditLoad, &QLineEdit::textEdited, this, [this] { EditChange(TPOPEdit::Load, EditLoad); });
  connect(EditAirflow, &QLineEdit::textEdited, this,
          [this] { EditChange(TPOPEdit::Airflow, EditAirflow); });
  connect(EditPressure, &QLineEdit::textEdited, this,
          [this] { EditChange(TPOPEdit::Pressure, EditPressure); });
  connect(EditCaption, &QLineEdit::textEdited, this,
          [this](const QString& text) { row_.SetCaption(text.toStdString()); });
  // clicked comes from the user alone, unlike toggled, so setChecked in ShowTexts does not switch
  // the point set back and forth.
  connect(GB_ChangePointSet, &QPushButton::clicked, this, [this](bool pressed) {
    row_.SetPointSet(pressed);
    SetInputs();
  });
  connect(GB_DelPoint, &QPushButton::clicked, this, [this] { GB_DelPointClick(); });
}

// The model decides which figures may be entered: the load edit disappears with its percent sign,
// whereas airflow and pressure stay visible as results and merely become disabled and transparent.
void TFormPartialOP::SetInputs() {
  const bool byLoad = row_.LoadVisible();
  EditLoad->setVisible(byLoad);
  LabelLoad->setVisible(byLoad);
  const bool byPoint = row_.PointEditsEnabled();
  for (TQmEdit* edit : {EditAirflow, EditPressure}) {
    edit->setEnabled(byPoint);
    edit->SetTransparentMode(byPoint ? TTransMode::tmNone : TTransMode::tmAll);
  }
}

// The model works out its texts first; ShowTexts only copies what it finds there.
void TFormPartialOP::FillData() {
  row_.FillData();
  ShowTexts();
}

// Overwrites all edits, including one the user is typing in, so it runs only after a fill or after
// a pending change has been applied.
void TFormPartialOP::ShowTexts() {
  EditCaption->setText(Qs(row_.EditCaption));
  EditLoad->setText(Qs(row_.EditLoad));
  EditAirflow->setText(Qs(row_.EditAirflow));
  EditPressure->setText(Qs(row_.EditPressure));
  LabelEta->setText(Qs(row_.LabelEta));
  LabelPower->setText(Qs(row_.LabelPower));
  LabelAirflow->setText(Qs(row_.LabelAirflow));
  LabelPressure->setText(Qs(row_.LabelPressure));
  GB_ChangePointSet->setChecked(row_.PointSetPressed());
}

void TFormPartialOP::EditChange(TPOPEdit edit, TQmEdit* control) {
  // only a figure of the edit is applied; anything else waits for the edit's rule
  const std::optional<double> typed = FigureOf(*control);
  // An unusable entry also cancels the earlier one. If 50 is typed and then turned into something
  // that is no figure, the 50 must not be computed a second later while the edit shows other text.
  if (!typed || !InRange(RangeOf(edit), *typed)) {
    row_.DropPending();
    timer_->stop();
    return;
  }
  // The parsed number is passed on rather than the raw text, so the model gets one uniform
  // spelling of it.
  row_.EditChange(edit, FloatToStr(*typed));
  // Starting a running timer begins its interval anew. Typing 1200 with short pauses therefore
  // leads to one computation, 1000 ms after the last digit, not four.
  timer_->start();
}

// Shared end of the three ways to apply a figure: timer, focus loss and Enter. Stopping the timer
// first prevents a second run for the same entry, and without a pending change neither the texts
// nor the list are touched, so calling it at any time does no harm.
void TFormPartialOP::ApplyNow() {
  timer_->stop();
  if (!row_.ApplyPending()) return;
  ShowTexts();
  // Posting lets the current key, focus or timer handler finish before the list reacts. The
  // guarded pointer turns null when the list is destroyed, hence the test.
  if (list_)
    QApplication::postEvent(list_, new QEvent(static_cast<QEvent::Type>(kItemChangedEvent)));
}

void TFormPartialOP::TimerEditPointTimer() { ApplyNow(); }

bool TFormPartialOP::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    ApplyNow();
  } else if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      ApplyNow();
      // Enter ends here, so the dialog does not also treat it as a key of its own. FocusOut, in
      // contrast, is passed on because the edit has to see it.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TFormPartialOP::GB_DelPointClick() {
  // The pending change dies with the row: its timer stops before the point goes.
  timer_->stop();
  row_.DeletePoint();
  // This event is queued ahead of the deferred delete below, so the row can still be a child of
  // the list when PosPoints runs; Rows() leaves out rows with a negative index.
  if (list_)
    QApplication::postEvent(list_, new QEvent(static_cast<QEvent::Type>(kRepositionItemsEvent)));
  hide();
  // The click comes from a button inside this row, so deleting the row at once would destroy the
  // sender while its signal is still being handled.
  deleteLater();
}

// ---- TFormOPs -----------------------------------------------------------------------------

TFormOPs::TFormOPs(TOPsEditor& editor, QWidget* parent) : QDialog(parent), editor_(editor) {
  setObjectName("FormOPs");
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  Fill(*this, Qt::white);
  setFixedWidth(kRowWidth + 2);
  // Without tracking, move events arrive only while a button is held, and the cursor could not
  // change on mere hovering over the title.
  setMouseTracking(true);

  titlePanel_ = new QWidget(this);
  titlePanel_->setObjectName("AdvSmoothPanel1");
  titlePanel_->setFixedHeight(kTitleDragHeight);
  // The window has no system frame, so the dialog handles dragging itself. Mouse events must pass
  // through this panel to reach its mousePressEvent.
  titlePanel_->setAttribute(Qt::WA_TransparentForMouseEvents);
  Fill(*titlePanel_, ColorFromBgr(0x8B4513));
  title_ = new QLabel(titlePanel_);
  title_->setStyleSheet("color: white; font-weight: bold;");
  auto* titleRow = new QHBoxLayout(titlePanel_);
  titleRow->addWidget(title_);

  auto* header = new QWidget(this);
  auto* headerRow = Columns(header);
  const int widths[] = {kCaptionWidth, kLoadWidth, kValueWidth,
                        kValueWidth,   kEtaWidth,  kPowerWidth};
  for (int w : widths) {
    // Kept in column order, because Translate pairs these labels with its captions by index.
    columnLabels_.push_back(FixedLabel(header, w));
    headerRow->addWidget(columnLabels_.back());
  }
  headerRow->addStretch();

  auto* mainPanel = new QWidget(this);
  mainPanel->setObjectName("PanelMainFanData");
  Fill(*mainPanel, kMainPanel);
  mainPanel->setFixedHeight(23);
  auto* mainRow = Columns(mainPanel);
  EditCaption = new TQmEdit(mainPanel);
  EditCaption->setObjectName("EditCaption");
  EditCaption->setFixedWidth(kCaptionWidth);
  Label_Load = FixedLabel(mainPanel, kLoadWidth, "Label_Load");
  Label_AF = FixedLabel(mainPanel, kValueWidth, "Label_AF");
  Label_Pres = FixedLabel(mainPanel, kValueWidth, "Label_Pres");
  Label_EtaFan = FixedLabel(mainPanel, kEtaWidth, "Label_EtaFan");
  Label_Power = FixedLabel(mainPanel, kPowerWidth, "Label_Power");
  mainRow->addWidget(EditCaption);
  for (QLabel* l : {Label_Load, Label_AF, Label_Pres, Label_EtaFan, Label_Power})
    mainRow->addWidget(l);
  mainRow->addStretch();

  ScrollBoxOPList = new QScrollArea(this);
  ScrollBoxOPList->setObjectName("ScrollBoxOPList");
  ScrollBoxOPList->setFrameShape(QFrame::NoFrame);
  ScrollBoxOPList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  rowsBox_ = new QWidget;
  Fill(*rowsBox_, Qt::white);
  // The scroll area takes ownership of the box, but by default does not resize it, so PosPoints
  // has to set its size.
  ScrollBoxOPList->setWidget(rowsBox_);

  GB_AddOP = new QPushButton("+", this);
  GB_AddOP->setObjectName("GB_AddOP");
  GB_DelAll = new QPushButton("\u2715", this);
  GB_DelAll->setObjectName("GB_DelAll");
  GB_Continue = new QPushButton(this);
  GB_Continue->setObjectName("GB_Continue");
  CB_ShowInLinefield = new QCheckBox(this);
  CB_ShowInLinefield->setObjectName("CB_ShowInLinefield");
  CB_ShowInLinefield->setChecked(editor_.ShowInDiagram);
  for (QPushButton* b : {GB_AddOP, GB_DelAll, GB_Continue}) b->setAutoDefault(false);
  auto* buttonsBox = new QWidget(this);
  // the rows above span the whole width: the buttons keep off its sides
  auto* buttons = ui::NewPanelRow(*buttonsBox, kButtonRowSides);
  buttons->addWidget(GB_AddOP);
  buttons->addWidget(GB_DelAll);
  buttons->addWidget(CB_ShowInLinefield);
  buttons->addStretch();
  buttons->addWidget(GB_Continue);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 6);
  layout->setSpacing(2);
  layout->addWidget(titlePanel_);
  layout->addWidget(header);
  layout->addWidget(mainPanel);
  layout->addWidget(ScrollBoxOPList, 1);
  layout->addSpacing(kButtonRowSides);
  layout->addWidget(buttonsBox);

  connect(GB_AddOP, &QPushButton::clicked, this, [this] {
    // All rows are rebuilt and the focus goes to the load edit of the last point, ready for
    // typing.
    editor_.AddOP();
    FillData(true);
  });
  connect(GB_DelAll, &QPushButton::clicked, this, [this] {
    editor_.DelAll();
    FillData(false);
  });
  connect(GB_Continue, &QPushButton::clicked, this, &QDialog::accept);
  connect(CB_ShowInLinefield, &QCheckBox::toggled, this,
          [this](bool on) { editor_.ShowInDiagram = on; });
  connect(EditCaption, &QLineEdit::textEdited, this,
          [this](const QString& text) { editor_.SetMainCaption(text.toStdString()); });
  Translate();
}

void TFormOPs::Translate() {
  title_->setText(Tr("Operating Points / Patrial load"));
  // One caption for each entry of widths in the constructor; a longer list there would read past
  // the end of this array.
  const char* captions[] = {"Caption:", "Load:", "Airflow:", "Pressure:", "eta:", "Power:"};
  for (std::size_t i = 0; i < columnLabels_.size(); ++i) columnLabels_[i]->setText(Tr(captions[i]));
  GB_AddOP->setToolTip(Tr("add Operating Point"));
  GB_DelAll->setToolTip(Tr("delete List"));
  GB_Continue->setText(Tr("OK"));
  CB_ShowInLinefield->setText(Tr("Show in Diagram"));
}

// Child order is creation order, which need not match the engine's list, so the rows are sorted by
// their current index. A negative index marks a row without a place in the list, and such rows are
// skipped.
std::vector<TFormPartialOP*> TFormOPs::Rows() const {
  std::vector<TFormPartialOP*> rows;
  for (QObject* child : rowsBox_->children())
    if (auto* row = qobject_cast<TFormPartialOP*>(child); row && row->OPIndex() >= 0)
      rows.push_back(row);
  std::sort(rows.begin(), rows.end(),
            [](TFormPartialOP* a, TFormPartialOP* b) { return a->OPIndex() < b->OPIndex(); });
  return rows;
}

void TFormOPs::FillData(bool SetLastFocus) {
  for (QObject* child : rowsBox_->children())
    if (auto* row = qobject_cast<TFormPartialOP*>(child)) delete row;
  const TPointTexts main = editor_.MainTexts();
  EditCaption->setText(Qs(main.Caption));
  // The main point is the reference for the loads of the others, so its own load is a constant.
  Label_Load->setText("100 %");
  Label_AF->setText(Qs(main.Airflow));
  Label_Pres->setText(Qs(main.Pressure));
  Label_EtaFan->setText(Qs(main.Eta));
  Label_Power->setText(Qs(main.Power));
  TFormPartialOP* last = nullptr;
  for (const auto& point : editor_.Engine().OPList()) {
    last = new TFormPartialOP(editor_.Engine(), *point, this, rowsBox_);
    last->SetInputs();
    last->FillData();
    // A child created under an already visible parent stays hidden until it is shown.
    last->show();
  }
  if (SetLastFocus && last) last->EditLoad->setFocus();
  QApplication::postEvent(this, new QEvent(static_cast<QEvent::Type>(kRepositionItemsEvent)));
  PosPoints();
}

// Stacks the rows from the top without a layout. Three rows of 23 pixels stand at 0, 23 and 46 and
// give the box a height of 69.
void TFormOPs::PosPoints() {
  // the window grows and shrinks downwards from where it stands: once shown, its place
  // given with its size, so that a window system that was never told a place does not
  // choose its own; before, the size alone, which leaves the first showing to place it
  // over its parent (a place given then would be the screen's corner)
  const QSize size(width(), editor_.ClientHeight());
  if (isVisible())
    setGeometry(QRect(geometry().topLeft(), size));
  else
    resize(size);
  // Painting is held back until all rows have moved, so intermediate positions do not flicker.
  rowsBox_->setUpdatesEnabled(false);
  int top = 0;
  for (TFormPartialOP* row : Rows()) {
    row->setGeometry(0, top, kRowWidth, row->height());
    top += row->height();
  }
  // An empty list leaves top at 0; the box then keeps a height of one pixel.
  rowsBox_->resize(kRowWidth, std::max(top, 1));
  rowsBox_->setUpdatesEnabled(true);
}

bool TFormOPs::event(QEvent* event) {
  if (event->type() == static_cast<QEvent::Type>(kRepositionItemsEvent)) {
    PosPoints();
    return true;
  }
  // The change notice is accepted without further work, since the row has already refreshed its
  // own texts.
  if (event->type() == static_cast<QEvent::Type>(kItemChangedEvent)) return true;
  return QDialog::event(event);
}

void TFormOPs::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && event->position().y() < kTitleDragHeight &&
      windowHandle()) {
    // The window system carries out the move. The native window handle exists only once the window
    // has been created, which is why the condition tests it.
    windowHandle()->startSystemMove();
    return;
  }
  QDialog::mousePressEvent(event);
}

void TFormOPs::mouseMoveEvent(QMouseEvent* event) {
  setCursor(event->position().y() < kTitleDragHeight ? Qt::SizeAllCursor : Qt::ArrowCursor);
  QDialog::mouseMoveEvent(event);
}

// ---- TFormPOPViewer -------------------------------------------------------------------

TFormPOPItem::TFormPOPItem(const TPointTexts& texts, int index, QWidget* parent) : QWidget(parent) {
  setObjectName("FormPOPItem");
  setFixedHeight(21);
  if (index >= 0) Fill(*this, ColorFromBgr(POPRowColor(index)));
  auto* row = Columns(this);
  Label_Caption = FixedLabel(this, 60, "Label_Caption");
  Label_AF = FixedLabel(this, 75, "Label_AF");
  Label_Pres = FixedLabel(this, 60, "Label_Pres");
  Label_EtaFan = FixedLabel(this, 40, "Label_EtaFan");
  Label_Power = FixedLabel(this, 60, "Label_Power");
  // Both arrays must keep the same order, as the loop pairs them by position.
  const std::string* values[] = {&texts.Caption, &texts.Airflow, &texts.Pressure, &texts.Eta,
                                 &texts.Power};
  QLabel* labels[] = {Label_Caption, Label_AF, Label_Pres, Label_EtaFan, Label_Power};
  for (int i = 0; i < 5; ++i) {
    labels[i]->setText(Qs(*values[i]));
    row->addWidget(labels[i]);
  }
  row->addStretch();
}

// The engine is kept by reference and read again at each FillSurface, so it must outlive the
// viewer.
TFormPOPViewer::TFormPOPViewer(TZephra& engine, QWidget* parent)
    : QWidget(parent), engine_(engine) {
  setObjectName("FormPOPViewer");
  Fill(*this, Qt::white);
  setFixedWidth(330);
  QmLabel1 = new TQmLabel(this);
  QmLabel1->setObjectName("QmLabel1");
  QmLabel1->SetTextDirection(TTextDirection::tdCounterClockwise);
  QmLabel1->setFixedWidth(18);
  auto* header = new QWidget(this);
  auto* headerRow = Columns(header);
  LabelCaption = FixedLabel(header, 60, "LabelCaption");
  LabelAirflow = FixedLabel(header, 75, "LabelAirflow");
  LabelPressure = FixedLabel(header, 60, "LabelPressure");
  LabelEta = FixedLabel(header, 40, "LabelEta");
  LabelPower = FixedLabel(header, 60, "LabelPower");
  for (QLabel* l : {LabelCaption, LabelAirflow, LabelPressure, LabelEta, LabelPower})
    headerRow->addWidget(l);
  headerRow->addStretch();
  PanelMainFanData = new QWidget(this);
  PanelMainFanData->setObjectName("PanelMainFanData");
  Fill(*PanelMainFanData, kMainPanel);
  PanelMainFanData->setFixedHeight(21);
  // The layout installs itself on the panel, which owns it from then on; FillSurface fetches it
  // through layout() to insert the main point.
  new QHBoxLayout(PanelMainFanData);
  PanelMainFanData->layout()->setContentsMargins(0, 0, 0, 0);
  ScrollBoxFans = new QScrollArea(this);
  ScrollBoxFans->setObjectName("ScrollBoxFans");
  ScrollBoxFans->setFrameShape(QFrame::NoFrame);
  ScrollBoxFans->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  rowsBox_ = new QWidget;
  Fill(*rowsBox_, Qt::white);
  ScrollBoxFans->setWidget(rowsBox_);
  auto* column = new QVBoxLayout;
  column->setSpacing(0);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(header);
  column->addWidget(PanelMainFanData);
  column->addWidget(ScrollBoxFans, 1);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(QmLabel1);
  layout->addLayout(column);
  Translate();
  // its headings follow a switch of the program language, as every window's do
  connect(&LanguageNotifier(), &TLanguageNotifier::LanguageChanged, this, [this] { Translate(); });
}

// Covers the headings only; the texts of the points come from FillSurface.
void TFormPOPViewer::Translate() {
  QmLabel1->SetCaption(Tr("Teillast"));
  LabelCaption->setText(Tr("Punkt") + ":");
  LabelAirflow->setText(Tr("Vol.-Strom") + ":");
  LabelPressure->setText(Tr("Druck") + ":");
  LabelPower->setText(Tr("Leistung"));
  LabelEta->setText(QString::fromUtf8("\u03b7:"));
}

void TFormPOPViewer::FillSurface() {
  for (QObject* child : rowsBox_->children())
    if (auto* item = qobject_cast<TFormPOPItem*>(child)) delete item;
  // Null on the first call, where delete does nothing. Later the old item leaves the layout as it
  // is destroyed, making room for the new one.
  delete main_;
  const std::vector<TPointTexts> rows = POPViewerRows(engine_);
  setFixedHeight(POPViewerHeight(static_cast<int>(rows.size())));
  main_ = new TFormPOPItem(POPViewerMain(engine_), -1, PanelMainFanData);
  PanelMainFanData->layout()->addWidget(main_);
  int top = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    auto* item = new TFormPOPItem(rows[i], static_cast<int>(i), rowsBox_);
    // Rows are placed by hand at 0, 21, 42 and so on, outside any layout, so each must also be
    // shown explicitly.
    item->setGeometry(0, top, 310, item->height());
    item->show();
    top += item->height();
  }
  rowsBox_->resize(310, std::max(top, 1));
}

}  // namespace zephra::ui
