#include "calc/ui/lcc_panels_form.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/text/numbers.h"
#include "base/ui/figure_edit.h"
#include "base/ui/language_files.h"
#include "base/ui/qm_edit.h"
#include "calc/model/lcc_editor.h"
#include "calc/ui/dialog_kit.h"
#include "engine/engine_settings.h"
#include "project/ui/project_dialogs_form.h"

namespace zephra::ui {

namespace {

constexpr int kRowHeight = 21;
constexpr int kEditHeight = 20;
// A fan row holds the point table with the buttons of its point rows beside it (in
// German too) and its cost figures as large as a fan's can be; the group panel holds the
// fan rows with a scroll bar's room.
constexpr int kFanRowWidth = 1050;
constexpr int kGroupWidth = kFanRowWidth + 20;

// Columns of the point table (left, width): caption, load, airflow, pressure, hours,
// days, shaft power, belt drive, motor, converter, power, efficiency, energy.
struct TColumn {
  int Left, Width;
};
// The hours and days columns hold their headers ("Std./Tag", "Tage/Jahr") with room
// between them; the pressure holds an inWG pressure with its three digits ("0.772 inWG")
// as the report prints it; the power holds three digits of a small fan's ("0.00819 kW"),
// the digits its energy is computed from.
constexpr TColumn kCols[] = {{0, 90},   {92, 48},  {142, 70}, {214, 78}, {294, 60},
                             {356, 60}, {418, 60}, {480, 45}, {527, 45}, {574, 45},
                             {621, 80}, {703, 50}, {755, 70}};
enum {
  cCaption,
  cLoad,
  cAirflow,
  cPressure,
  cHours,
  cDays,
  cShaft,
  cBD,
  cMot,
  cFU,
  cPower,
  cEta,
  cEnergy
};

// A point value edit: every key typed reaches it, so that its rule refuses the figure
// with a message instead of a key vanishing.
TQmEdit* NumberEdit(QWidget* parent, const char* name, int col, int top) {
  auto* edit = new TQmEdit(parent);
  edit->setObjectName(name);
  edit->setGeometry(kCols[col].Left, top, kCols[col].Width, kEditHeight);
  edit->setAlignment(Qt::AlignRight);
  return edit;
}

// The input power of a point: every row shows its unit.
TQmEdit* PowerEdit(QWidget* parent, int top) {
  TQmEdit* edit = NumberEdit(parent, "EditPower", cPower, top);
  edit->SetSuffix(" kW");
  return edit;
}

TQmEdit* CostEdit(QWidget* parent, const char* name, int left, int top, bool readOnly) {
  auto* edit = new TQmEdit(parent);
  edit->setObjectName(name);
  // a row's energy and costs of a large fan whole ("87.840.000 kWh/Jahr")
  edit->setGeometry(left, top, 120, kEditHeight);
  edit->setAlignment(Qt::AlignRight);
  edit->setReadOnly(readOnly);
  if (readOnly) edit->SetTransparentMode(TTransMode::tmBorder);
  return edit;
}

QLabel* At(QLabel* label, int left, int top, int width) {
  label->setGeometry(left, top, width, kEditHeight);
  return label;
}

QLabel* RichLabel(QWidget* parent, const char* name, int col, int top) {
  QLabel* label = NamedLabel(parent, name, {});
  label->setTextFormat(Qt::RichText);
  label->setAlignment(Qt::AlignCenter);
  label->setGeometry(kCols[col].Left, top, kCols[col].Width, kEditHeight);
  return label;
}

// A column header as wide as its text, at least as wide as its column, centred over it
// (a header wider than its column runs over the gaps beside it).
void CentreOverColumn(QLabel& header, int col) {
  const int width = std::max(kCols[col].Width, header.sizeHint().width());
  const int left = kCols[col].Left - (width - kCols[col].Width + 1) / 2;
  header.setGeometry(left, header.y(), width, kEditHeight);
}

// An edit disabled looks fully transparent; enabled it has the normal look.
void SetEditState(TQmEdit* edit, bool enabled) {
  edit->setEnabled(enabled);
  edit->SetTransparentMode(enabled ? TTransMode::tmNone : TTransMode::tmAll);
}

void SetEditText(TQmEdit* edit, TQmEdit* sender, const std::string& text) {
  if (edit != sender) edit->setText(Qs(text));
}

std::string Num(double value) { return LCCNumberText(value); }

// The value edits of a point row (and of a fan row's main point) with the point value
// each stands for.
using TEditFields = std::vector<std::pair<TQmEdit*, TLCCFanField>>;

// The point edits of a row (point rows and fan rows name them alike).
template <class TRow>
TEditFields PointEditFields(TRow* row) {
  return {{row->EditAirflow, ffAirflow},
          {row->EditPressure, ffPressure},
          {row->EditHours, ffHours},
          {row->EditDays, ffDays},
          {row->EditShaftPower, ffShaftPower},
          {row->EditMotor, ffMotor},
          {row->EditBeltDrive, ffBeltDrive},
          {row->EditFU, ffConverter},
          {row->EditPower, ffPower}};
}

// Whether a text fits an edit beside its prefix and suffix.
bool FitsIn(const TQmEdit* edit, const QString& text) {
  const QFontMetrics metrics(edit->font());
  const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
  const int room = edit->width() - 2 * frame - 4;  // less the frame and the text margins
  return metrics.horizontalAdvance(edit->Prefix() + text + edit->Suffix()) <= room;
}

// A number as the edit shows it with its prefix and suffix: rounded for its width,
// never cut.
QString Fitted(const TQmEdit* edit, double value) {
  return Qs(
      FittedNumberText(value, [edit](const std::string& text) { return FitsIn(edit, Qs(text)); }));
}

// A result as it is written (text, of the value) where it fits the room; a sum of money
// else in whole units; else rounded to fewer digits: never cut, never read as another
// figure.
QString FittedResult(const std::function<bool(const QString&)>& fits, const std::string& text,
                     double value, bool money) {
  if (fits(Qs(text))) return Qs(text);
  if (money) {
    const QString whole = Qs(FloatToStrThousands(RoundDecimals(0, 0, value)));
    if (fits(whole)) return whole;
  }
  return Qs(FittedNumberText(value, [&fits](const std::string& t) { return fits(Qs(t)); }));
}

// A sum of money as the edit shows it: the one price text (two decimals, thousands
// grouped) where it fits, else as FittedResult shortens it.
QString FittedPrice(const TQmEdit* edit, double value) {
  return FittedResult([edit](const QString& t) { return FitsIn(edit, t); }, DisplayPrice(value),
                      value, true);
}

// Every point edit but skip shows its value of the rounded copy (the fan's costs are
// no point values).
void ShowFields(const TEditFields& fields, const TLCC_OP& rounded, TQmEdit* skip) {
  for (const auto& [edit, field] : fields) {
    if (field <= ffInvestment || edit == skip) continue;
    edit->setText(field == ffDays ? Qs(PointFieldText(rounded, field))
                                  : Fitted(edit, PointFieldValue(rounded, field)));
  }
}

const TLCCFanField* FieldOf(const TEditFields& fields, const TQmEdit* edit) {
  for (const auto& f : fields)
    if (f.first == edit) return &f.second;
  return nullptr;
}

}  // namespace

void FillLCCChart(QChart& chart, const std::vector<std::pair<double, double>>& cur,
                  const std::vector<std::pair<double, double>>& fut) {
  // The chart keeps the two lines and two axes of its first fill and only takes new
  // values: axes taken off a chart that has not been laid out yet leave their drawing
  // behind, a small second chart in the corner of the plot.
  const QList<QAbstractAxis*> xs = chart.axes(Qt::Horizontal);
  const QList<QAbstractAxis*> ys = chart.axes(Qt::Vertical);
  auto* x = xs.size() == 1 ? qobject_cast<QValueAxis*>(xs.front()) : nullptr;
  auto* y = ys.size() == 1 ? qobject_cast<QValueAxis*>(ys.front()) : nullptr;
  if (!x || !y || chart.series().size() != 2) {
    chart.removeAllSeries();
    for (QAbstractAxis* axis : chart.axes()) {
      chart.removeAxis(axis);
      delete axis;
    }
    x = new QValueAxis;
    y = new QValueAxis;
    chart.addAxis(x, Qt::AlignBottom);
    chart.addAxis(y, Qt::AlignLeft);
    const QColor colours[] = {QColor(0xC0, 0x30, 0x30), QColor(0x20, 0x80, 0x30)};
    for (const QColor& colour : colours) {
      auto* series = new QLineSeries;
      QPen pen(colour);
      pen.setWidth(2);
      series->setPen(pen);
      chart.addSeries(series);
      series->attachAxis(x);
      series->attachAxis(y);
    }
  }
  double maxX = 1, maxY = 1;
  const auto fill = [&](QAbstractSeries* line, const char* title,
                        const std::vector<std::pair<double, double>>& points) {
    auto* series = static_cast<QLineSeries*>(line);
    series->setName(Tr(title));
    QList<QPointF> values;
    values.reserve(static_cast<qsizetype>(points.size()));
    for (const auto& [px, py] : points) {
      // a value no axis can hold (an overflowed sum) is left out, never drawn
      if (!std::isfinite(px) || !std::isfinite(py)) continue;
      values.append(QPointF(px, py));
      maxX = std::max(maxX, px);
      maxY = std::max(maxY, py);
    }
    series->replace(values);
  };
  fill(chart.series().at(0), "Aktuelle Ventilatoren", cur);
  fill(chart.series().at(1), "Neue Ventilatoren", fut);
  // whole steps of 1, 2 or 5 times a power of ten, at most ten of them, so that no two
  // labels of the cost axis read alike (an empty chart's 0 to 1 read "0, 1, 1, 2")
  const double top = std::min(maxY * 1.1, std::numeric_limits<double>::max() / 20);
  double step = 1;
  const double factors[] = {2, 2.5, 2};
  for (int i = 0; top / step > 10; i = (i + 1) % 3) step *= factors[i];
  const double yearStep = maxX <= 12 ? 1 : std::ceil(maxX / 60) * 5;
  // The axes draw a label for every step of their range: while the range or the step
  // changes, the other may still be the one of the last fill (a cost axis up to 50,000
  // in steps of 1 drew 50,000 labels and the window stopped). Fixed ticks hold a
  // small count in between.
  for (QValueAxis* axis : {x, y}) axis->setTickType(QValueAxis::TicksFixed);
  x->setRange(0, maxX);
  x->setTickInterval(yearStep);
  y->setRange(0, std::ceil(top / step) * step);
  y->setTickInterval(step);
  for (QValueAxis* axis : {x, y}) {
    axis->setTickAnchor(0);
    axis->setLabelFormat("%.0f");
    axis->setTickType(QValueAxis::TicksDynamic);
  }
  x->setTitleText(Tr("Lifecycle [Years]"));
  const std::string currency = GetCurrencySymbol();
  y->setTitleText(Tr("Costs") + (currency.empty() ? QString() : " [" + Qs(currency) + "]"));
}

// ---- Point row -------------------------------------------------------------------------

TFormLCCGI_OPoint::TFormLCCGI_OPoint(TLCC_Fan& fan, TLCC_OP& point, IPrompts& prompts,
                                     QWidget* parent)
    : QFrame(parent), myFan(fan), fMyPoint(nullptr), prompts_(prompts) {
  setObjectName("TFormLCCGI_OPoint");
  setAutoFillBackground(true);
  EditCaption = NamedEdit(this, "EditCaption");
  EditCaption->setGeometry(kCols[cCaption].Left, 0, kCols[cCaption].Width, kEditHeight);
  EditLoad = NumberEdit(this, "EditLoad", cLoad, 0);
  EditLoad->SetSuffix(" %");
  EditAirflow = NumberEdit(this, "EditAirflow", cAirflow, 0);
  EditPressure = NumberEdit(this, "EditPressure", cPressure, 0);
  EditHours = NumberEdit(this, "EditHours", cHours, 0);
  EditDays = NumberEdit(this, "EditDays", cDays, 0);
  EditShaftPower = NumberEdit(this, "EditShaftPower", cShaft, 0);
  EditBeltDrive = NumberEdit(this, "EditBeltDrive", cBD, 0);
  EditMotor = NumberEdit(this, "EditMotor", cMot, 0);
  EditFU = NumberEdit(this, "EditFU", cFU, 0);
  EditPower = PowerEdit(this, 0);
  LabelEtaFan = RichLabel(this, "LabelEtaFan", cEta, 0);
  LabelEnergyCons = RichLabel(this, "LabelEnergyCons", cEnergy, 0);
  LabelEnergyCons->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  GB_DelOP = NamedButton(this, "GB_DelOP", "Delete Point");
  GB_ChangePointSet = new QToolButton(this);
  GB_ChangePointSet->setObjectName("GB_ChangePointSet");
  GB_ChangePointSet->setText(Tr("switch mode"));
  GB_ChangePointSet->setCheckable(true);
  // the buttons as wide as their captions, the row ending with them
  int left = kCols[cEnergy].Left + kCols[cEnergy].Width + 2;
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{GB_DelOP, GB_ChangePointSet}) {
    const int width = std::max(80, b->sizeHint().width());
    b->setGeometry(left, 0, width, kEditHeight);
    left += width + 2;
  }
  resize(left - 2, kRowHeight);

  fields_ = PointEditFields(this);
  connect(EditLoad, &QLineEdit::textEdited, this, [this] { PntChange(EditLoad); });
  // a load refused when the edit is left takes its text from before back
  connect(EditLoad, &QLineEdit::textChanged, this, [this] {
    if (!EditLoad->isModified()) PntChange(EditLoad);
  });
  InstallFigureRule(*EditLoad, {kLoadRange, &prompts_});
  for (const auto& [e, field] : fields_) {
    connect(e, &QLineEdit::textEdited, this, [this, e = e] { PntChange(e); });
    connect(e, &QLineEdit::editingFinished, this, [this, e = e] {
      typed_.Finish(e);
      ShowPoint(nullptr);
    });
    InstallFigureRule(*e, {[this, field = field](const std::string& text) {
                             return fMyPoint ? LCCValueRefusal(myFan, *fMyPoint, field, text)
                                             : std::string();
                           },
                           &prompts_});
  }
  connect(EditCaption, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (!AutoFill && fMyPoint) fMyPoint->Caption = Ss(text);
  });
  connect(GB_DelOP, &QPushButton::clicked, this, [this] {
    if (!fMyPoint) return;
    myFan.myOPs.Remove(fMyPoint);
    fMyPoint = nullptr;
    emit itemChanged(QPointer<QObject>(this));
    deleteLater();
  });
  // The pressed state follows the point set whenever the row is filled.
  connect(GB_ChangePointSet, &QToolButton::clicked, this, [this](bool down) {
    if (!fMyPoint) return;
    fMyPoint->PointSet = down ? TPointSet::psPoint : TPointSet::psLFP;
    SetInputs();
  });
  SetMyPoint(&point);
}

void TFormLCCGI_OPoint::SetMyPoint(TLCC_OP* point) {
  fMyPoint = point;
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor::fromRgb(PointRowColour(std::max(OPIndex(), 0))));
  setPalette(p);
}

int TFormLCCGI_OPoint::OPIndex() const { return fMyPoint ? myFan.myOPs.IndexOf(fMyPoint) : -1; }

void TFormLCCGI_OPoint::SetInputs() {
  if (!fMyPoint) return;
  const TPointRowInputs in = PointRowInputs(myFan, *fMyPoint);
  EditShaftPower->setVisible(in.ShaftPowerVisible);
  EditShaftPower->SetSuffix(" " + Qs(in.ShaftPowerUnit));
  EditBeltDrive->setVisible(in.BeltDriveVisible);
  EditMotor->setVisible(in.MotorVisible);
  EditFU->setVisible(in.ConverterVisible);
  EditCaption->setEnabled(in.CaptionEnabled);
  EditLoad->setVisible(in.LoadVisible);
  SetEditState(EditLoad, in.LoadEnabled);
  SetEditState(EditAirflow, in.AirflowEnabled);
  SetEditState(EditPressure, in.AirflowEnabled);
  for (TQmEdit* e : {EditShaftPower, EditBeltDrive, EditMotor}) SetEditState(e, in.DataEnabled);
  SetEditState(EditFU, in.ConverterEnabled);
  SetEditState(EditPower, in.PowerEnabled);
  GB_DelOP->setVisible(in.ButtonsVisible);
  GB_ChangePointSet->setVisible(in.ButtonsVisible);
  GB_ChangePointSet->setChecked(fMyPoint->PointSet == TPointSet::psPoint);
}

void TFormLCCGI_OPoint::FillData() { ShowPoint(nullptr); }

void TFormLCCGI_OPoint::PntChange(TQmEdit* sender) {
  if (AutoFill || !fMyPoint) return;
  const std::string text = Ss(sender->text());
  if (sender == EditLoad) {
    SetPointLoad(myFan, *fMyPoint, text);
  } else if (const TLCCFanField* field = FieldOf(fields_, sender)) {
    if (typed_.Take(myFan, *fMyPoint, sender, *field))
      SetPointValue(myFan, *fMyPoint, *field, text);
    else
      myFan.ReCalcPnt(*fMyPoint);
  }
  ShowPoint(sender);
}

void TFormLCCGI_OPoint::ShowPoint(TQmEdit* sender) {
  if (!fMyPoint) return;
  AutoFill = true;
  const TLCC_OP r = RoundedCopy(myFan, *fMyPoint);
  EditAirflow->SetSuffix(" " + Qs(Globals().CurAirflowUnit));
  EditPressure->SetSuffix(" " + Qs(Globals().CurPressureUnit));
  SetEditText(EditLoad, sender, Num(r.Load));
  ShowFields(fields_, r, sender);
  if (!sender) EditCaption->setText(Qs(r.Caption));
  LabelEtaFan->setText(Qs(Num(r.Eta) + " %"));
  LabelEnergyCons->setText(Qs(LCCEnergyText(*fMyPoint)));
  AutoFill = false;
  if (sender) emit itemChanged(nullptr);
}

// ---- Fan row ---------------------------------------------------------------------------

TFormLCCGroupItem::TFormLCCGroupItem(TLCCEditorModel& editor, TLCC_Group& group, TLCC_Fan& fan,
                                     QWidget* parent)
    : QFrame(parent), editor_(editor), myGroup(group), myFan(&fan) {
  setObjectName("TFormLCCGroupItem");
  setFrameShape(QFrame::StyledPanel);
  resize(kFanRowWidth, FanRowHeight(0));
  const auto label = [this](const char* text, int left, int top, int width) {
    return At(NamedLabel(this, "", Tr(text)), left, top, width);
  };
  const auto edit = [this](const char* name, int left, int top, int width) {
    QLineEdit* e = NamedEdit(this, name);
    e->setGeometry(left, top, width, kEditHeight);
    return e;
  };
  label("Position:", 4, 4, 60);
  Edit_Pos = edit("Edit_Pos", 66, 4, 150);
  label("Type:", 224, 4, 40);
  Edit_Type = edit("Edit_Type", 266, 4, 150);
  label("Art no.:", 424, 4, 50);
  Edit_ArtNo = edit("Edit_ArtNo", 476, 4, 120);
  GB_DelFan = NamedButton(this, "GB_DelFan", "Delete Fan");
  // "Ventilator löschen" with its margins, the layout margin from the row's edge
  GB_DelFan->setGeometry(kFanRowWidth - 10 - 116, 4, 116, 22);

  // The selectors in a line of their own: each beside its caption, no caption cut or
  // covered in either language, the ones hidden leaving no gap.
  auto* selectors = new QWidget(this);
  selectors->setObjectName("PanelSelectors");
  selectors->setGeometry(0, 29, 756, kEditHeight + 4);
  auto* line = new QHBoxLayout(selectors);
  line->setContentsMargins(4, 0, 0, 0);
  line->setSpacing(2);
  const auto selector = [selectors, line](QLabel*& caption, const char* text, const char* name,
                                          int width, std::initializer_list<const char*> items) {
    caption = NamedLabel(selectors, "", Tr(text));
    auto* box = new QComboBox(selectors);
    box->setObjectName(name);
    for (const char* item : items) box->addItem(Tr(item));
    box->setMinimumWidth(width);
    box->setFixedHeight(kEditHeight + 2);
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    caption->setBuddy(box);
    line->addWidget(caption);
    line->addWidget(box);
    line->addSpacing(8);
    return box;
  };
  QLabel* variantCaption = nullptr;
  CB_FanVariant = selector(variantCaption, "Variant:", "CB_FanVariant", 160,
                           {"Input Power", "with standard motor", "with belt drive"});
  variantCaption->setMinimumWidth(60);  // the list below the position's edit
  CB_FanConnection = selector(LabelConnection, "Connection:", "CB_FanConnection", 160,
                              {"directly connected", "with Frequency converter"});
  CB_PowerUnit = selector(LabelPowerUnit, "Power Unit:", "CB_PowerUnit", 60, {"kW", "HP"});
  line->addStretch();
  GB_EditPoints = NamedButton(this, "GB_EditPoints", "Edit Points");
  // room for the longer translations ("Betriebspunkt hinzufügen")
  GB_EditPoints->setGeometry(760, 30, 160, 22);
  GB_AddOP = NamedButton(this, "GB_AddOP", "add Operating Point");
  GB_AddOP->setGeometry(760, 30, 160, 22);

  label("Maintenance costs:", 4, 58, 110);
  QmEdit_Maintenance = CostEdit(this, "QmEdit_Maintenance", 116, 58, false);
  label("Installation costs:", 244, 58, 110);
  QmEdit_Installation = CostEdit(this, "QmEdit_Installation", 356, 58, false);
  label("Investment:", 484, 58, 118);
  QmEdit_Investment = CostEdit(this, "QmEdit_Investment", 604, 58, false);
  label("Energy consumption:", 732, 58, 118);
  QmEditSumEnergyConsum = CostEdit(this, "QmEditSumEnergyConsum", 852, 58, true);
  QmEditSumEnergyConsum->SetSuffix(" " + Tr("kWh/Year"));
  label("Energy costs:", 4, 84, 110);
  QmEditEnergyCosts = CostEdit(this, "QmEditEnergyCosts", 116, 84, true);
  label("Sum costs:", 244, 84, 110);
  QmEditAnnualCosts = CostEdit(this, "QmEditAnnualCosts", 356, 84, true);
  label("Life - Cycle - Costs:", 484, 84, 118);
  QmEditLifeTimeCost = CostEdit(this, "QmEditLifeTimeCost", 604, 84, true);
  label("CO2 Emission:", 732, 84, 118);
  QmEditCO2Emission = CostEdit(this, "QmEditCO2Emission", 852, 84, true);
  LabelCO2Unit = At(NamedLabel(this, "LabelCO2Unit", {}), 976, 84, 64);

  // Column headers above the main point.
  const int head = 118, row = 140;
  const auto header = [this, head](const char* name, int col, const QString& text) {
    QLabel* l = RichLabel(this, name, col, head);
    l->setText(text);
    CentreOverColumn(*l, col);
    return l;
  };
  header("HeaderCaption", cCaption, {});
  header("HeaderLoad", cLoad, "%");
  header("HeaderAirflow", cAirflow, "q<SUB>V</SUB>");
  header("HeaderPressure", cPressure, "p<SUB>fs</SUB>");
  header("HeaderHours", cHours, Tr("hrs./day"));
  header("HeaderDays", cDays, Tr("days/year"));
  HeaderShaft = header("HeaderShaft", cShaft, "P<SUB>a</SUB>");
  HeaderBD = header("HeaderBD", cBD, "η<SUB>BD</SUB>");
  HeaderMot = header("HeaderMot", cMot, "η<SUB>Mot</SUB>");
  HeaderFC = header("HeaderFC", cFU, "η<SUB>C</SUB>");
  HeaderPower = header("HeaderPower", cPower, {});
  HeaderEta = header("HeaderEta", cEta, {});
  header("HeaderEnergy", cEnergy, Tr("kWh/Year"));

  Edit_Caption = NamedEdit(this, "Edit_Caption");
  Edit_Caption->setGeometry(kCols[cCaption].Left, row, kCols[cCaption].Width, kEditHeight);
  EditLoad = NumberEdit(this, "EditLoad", cLoad, row);
  EditLoad->setReadOnly(true);
  EditLoad->SetTransparentMode(TTransMode::tmAll);
  EditAirflow = NumberEdit(this, "EditAirflow", cAirflow, row);
  EditPressure = NumberEdit(this, "EditPressure", cPressure, row);
  EditHours = NumberEdit(this, "EditHours", cHours, row);
  EditDays = NumberEdit(this, "EditDays", cDays, row);
  EditShaftPower = NumberEdit(this, "EditShaftPower", cShaft, row);
  EditBeltDrive = NumberEdit(this, "EditBeltDrive", cBD, row);
  EditMotor = NumberEdit(this, "EditMotor", cMot, row);
  EditFU = NumberEdit(this, "EditFU", cFU, row);
  EditPower = PowerEdit(this, row);
  LabelValueEtaFan = RichLabel(this, "LabelValueEtaFan", cEta, row);
  LabelEnergyCons = RichLabel(this, "LabelEnergyCons", cEnergy, row);
  LabelEnergyCons->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  ScrollBoxOPList = new QWidget(this);
  ScrollBoxOPList->setObjectName("ScrollBoxOPList");
  ScrollBoxOPList->setGeometry(0, row + kRowHeight + 4, kFanRowWidth, 0);

  fields_ = PointEditFields(this);
  for (const auto& [e, field] : TEditFields{{QmEdit_Maintenance, ffMaintenance},
                                            {QmEdit_Installation, ffInstallation},
                                            {QmEdit_Investment, ffInvestment}})
    fields_.emplace_back(e, field);
  for (const auto& [e, field] : fields_) {
    connect(e, &QLineEdit::textEdited, this, [this, e = e] { DataChange(e); });
    connect(e, &QLineEdit::editingFinished, this, [this, e = e] {
      typed_.Finish(e);
      ShowFan(nullptr, false);
    });
    InstallFigureRule(*e, {[this, field = field](const std::string& text) {
                             return myFan ? LCCValueRefusal(*myFan, myFan->mainOP, field, text)
                                          : std::string();
                           },
                           &editor_.Prompts()});
  }
  for (QComboBox* box : {CB_FanVariant, CB_FanConnection, CB_PowerUnit})
    connect(box, &QComboBox::activated, this, [this, box] { SelectorChange(box); });
  connect(Edit_Pos, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (AutoFill || !myFan) return;
    myFan->SetPosition(Ss(t));
    editor_.MarkChanged();
  });
  connect(Edit_Type, &QLineEdit::textEdited, this, [this](const QString& t) {
    Edit_Type->setToolTip(t);
    if (AutoFill || !myFan) return;
    myFan->Type = Ss(t);
    editor_.MarkChanged();
  });
  // a designation longer than the field shows its beginning when the typing ends
  connect(Edit_Type, &QLineEdit::editingFinished, this,
          [this] { Edit_Type->setCursorPosition(0); });
  connect(Edit_ArtNo, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (AutoFill || !myFan) return;
    myFan->ArtNo = Ss(t);
    editor_.MarkChanged();
  });
  connect(Edit_Caption, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (AutoFill || !myFan) return;
    myFan->mainOP.Caption = Ss(t);
    editor_.MarkChanged();
  });
  connect(GB_AddOP, &QPushButton::clicked, this, &TFormLCCGroupItem::AddOPClick);
  connect(GB_DelFan, &QPushButton::clicked, this, &TFormLCCGroupItem::DelFanClick);
  connect(GB_EditPoints, &QPushButton::clicked, this, &TFormLCCGroupItem::EditPointsClick);
}

int TFormLCCGroupItem::LCCIndex() const { return myFan ? myGroup.Items.IndexOf(myFan) : -1; }

void TFormLCCGroupItem::SetInputs() {
  if (!myFan) return;
  const TFanRowInputs in = FanRowInputs(*myFan);
  for (QWidget* w : std::initializer_list<QWidget*>{HeaderShaft, EditShaftPower})
    w->setVisible(in.ShaftPowerVisible);
  HeaderMot->setVisible(in.MotorVisible);
  EditMotor->setVisible(in.MotorVisible);
  HeaderBD->setVisible(in.BeltDriveVisible);
  EditBeltDrive->setVisible(in.BeltDriveVisible);
  HeaderFC->setVisible(in.ConverterVisible);
  EditFU->setVisible(in.ConverterVisible);
  HeaderEta->setText(Qs(in.EtaHeader));
  CentreOverColumn(*HeaderEta, cEta);
  HeaderPower->setText(Qs(in.PowerHeader));
  CentreOverColumn(*HeaderPower, cPower);
  CB_FanVariant->setVisible(in.VariantVisible);
  CB_FanConnection->setVisible(in.ConnectionVisible);
  LabelConnection->setVisible(in.ConnectionVisible);
  CB_PowerUnit->setVisible(in.PowerUnitVisible);
  LabelPowerUnit->setVisible(in.PowerUnitVisible);
  GB_EditPoints->setVisible(in.EditPointsVisible);
  GB_AddOP->setVisible(in.AddPointVisible);
  for (QLineEdit* e : {Edit_Pos, Edit_Type, Edit_ArtNo, Edit_Caption})
    e->setEnabled(in.DataEnabled);
  for (TQmEdit* e : {EditAirflow, EditPressure, EditShaftPower, EditBeltDrive, EditMotor})
    SetEditState(e, in.DataEnabled);
  SetEditState(EditFU, in.ConverterEnabled);
  SetEditState(EditPower, in.PowerEnabled);
  EditShaftPower->SetSuffix(" " + Qs(in.ShaftPowerUnit));
  for (const auto& p : points_)
    if (p) p->SetInputs();
}

void TFormLCCGroupItem::FillData() {
  if (!myFan) return;
  AutoFill = true;
  SetInputs();
  ShowFan(nullptr, false);
  Edit_Pos->setText(Qs(myFan->Position()));
  // a long designation shows its beginning, the whole of it in the tooltip
  Edit_Type->setText(Qs(FanTypeText(*myFan)));
  Edit_Type->setCursorPosition(0);
  Edit_Type->setToolTip(Edit_Type->text());
  Edit_ArtNo->setText(Qs(myFan->ArtNo));
  CB_FanVariant->setCurrentIndex(myFan->Variante);
  CB_FanConnection->setCurrentIndex(myFan->Connection);
  CB_PowerUnit->setCurrentIndex(myFan->MotorUnit == puHP ? 1 : 0);
  for (const auto& p : points_)
    if (p) delete p.data();
  points_.clear();
  for (const auto& point : myFan->myOPs) AddPointRow(*point);
  AutoFill = false;
  RePosGI_Points();
}

TFormLCCGI_OPoint* TFormLCCGroupItem::AddPointRow(TLCC_OP& point) {
  auto* row = new TFormLCCGI_OPoint(*myFan, point, editor_.Prompts(), ScrollBoxOPList);
  connect(row, &TFormLCCGI_OPoint::itemChanged, this, &TFormLCCGroupItem::PointChanges,
          Qt::QueuedConnection);
  row->SetInputs();
  row->FillData();
  row->show();
  points_.push_back(row);
  return row;
}

void TFormLCCGroupItem::RePosGI_Points() {
  std::erase_if(points_,
                [](const QPointer<TFormLCCGI_OPoint>& p) { return p.isNull() || !p->MyPoint(); });
  const int count = myFan ? myFan->myOPs.Count() : 0;
  setFixedHeight(FanRowHeight(count));
  ScrollBoxOPList->resize(ScrollBoxOPList->width(), kRowHeight * count);
  for (const auto& p : points_) {
    p->move(0, kRowHeight * p->OPIndex());
    p->SetMyPoint(p->MyPoint());  // colours by the new index
  }
  emit reposItems();
}

void TFormLCCGroupItem::PointChanges(QPointer<QObject> deleted) {
  if (!myFan) return;
  if (deleted ||
      std::any_of(points_.begin(), points_.end(), [](const auto& p) { return p.isNull(); }))
    RePosGI_Points();
  myFan->CalcFan();
  ShowFan(nullptr, false);
  emit itemChanged(nullptr);
}

void TFormLCCGroupItem::DataChange(TQmEdit* sender) {
  if (AutoFill || !myFan) return;
  if (const TLCCFanField* field = FieldOf(fields_, sender)) {
    if (typed_.Take(*myFan, myFan->mainOP, sender, *field))
      SetFanValue(*myFan, *field, Ss(sender->text()));
    else
      RecalcFan(*myFan);
  }
  ShowFan(sender, true);
}

void TFormLCCGroupItem::SelectorChange(QComboBox* box) {
  if (AutoFill || !myFan) return;
  const int index = box->currentIndex();
  // A change of kind or unit computes the fan anew: its points, sums and the group's
  // totals show the new kind's figures at once (a figure the new kind lacks shows as
  // unknown).
  if (box == CB_FanVariant || box == CB_PowerUnit) {
    if (box == CB_FanVariant)
      myFan->Variante = static_cast<TPowerVariant>(index);
    else
      myFan->MotorUnit = index == 1 ? puHP : puKW;
    SetInputs();
    RecalcFan(*myFan);
    ShowFan(nullptr, true);
    return;
  }
  myFan->Connection = static_cast<TConnInput>(index);
  SetInputs();
  if (myFan->Connection == conFUInput) {
    RecalcFan(*myFan);
    ShowFan(nullptr, true);
  } else if (myFan->IsActivePI()) {
    myFan->RefreshOPfromPI();
    FillData();
    emit itemChanged(nullptr);
  }
}

void TFormLCCGroupItem::ShowFan(TQmEdit* sender, bool changed) {
  if (!myFan) return;
  const bool wasFilling = AutoFill;
  AutoFill = true;
  if (changed) {
    for (const auto& p : points_)
      if (p) p->FillData();
  }
  const TLCC_OP r = RoundedCopy(*myFan, myFan->mainOP);
  const QString perYear = Qs(CostPerYearUnit(0));
  const QString currency = Qs(GetCurrencySymbol());
  for (TQmEdit* e : {QmEdit_Maintenance, QmEditEnergyCosts, QmEditAnnualCosts})
    e->SetSuffix(" " + perYear);
  for (TQmEdit* e : {QmEdit_Installation, QmEdit_Investment, QmEditLifeTimeCost})
    e->SetSuffix(" " + currency);
  EditAirflow->SetSuffix(" " + Qs(Globals().CurAirflowUnit));
  EditPressure->SetSuffix(" " + Qs(Globals().CurPressureUnit));
  for (const auto& [e, value] : {std::pair{QmEdit_Maintenance, myFan->MaintenanceCosts},
                                 {QmEdit_Installation, myFan->InstallCost},
                                 {QmEdit_Investment, myFan->Investment}})
    if (e != sender) e->setText(FittedPrice(e, value));
  ShowFields(fields_, r, sender);
  if (!changed) Edit_Caption->setText(Qs(r.Caption));
  EditLoad->setText(Qs(Num(r.Load)));
  LabelValueEtaFan->setText(Qs(FloatToStrThousands(r.Eta) + " %"));
  LabelEnergyCons->setText(Qs(LCCEnergyText(myFan->mainOP)));
  // Sums that would leave out a point of unknown energy say so.
  const auto sum = [this](const std::string& text) {
    return Qs(LCCKnownText(myFan->EnergyKnown(), text));
  };
  // the results whole in their fields, however large the figures typed
  const auto fitsEnergy = [this](const QString& t) { return FitsIn(QmEditSumEnergyConsum, t); };
  QmEditSumEnergyConsum->setText(sum(Ss(FittedResult(
      fitsEnergy, FloatToStrThousands(myFan->SumEnergyConsum), myFan->SumEnergyConsum, false))));
  const std::string year = TranslateText("Jahr");
  QmEditCO2Emission->setText(sum(LCCCO2Text(myFan->AnnualCO2, "", "")));
  LabelCO2Unit->setText(Qs((myFan->AnnualCO2 > 1000 ? "t/" : "kg/") + year));
  for (const auto& [e, value] : {std::pair{QmEditEnergyCosts, myFan->SumEnergyCosts},
                                 {QmEditAnnualCosts, myFan->AnnualCost},
                                 {QmEditLifeTimeCost, myFan->LifeTimeCost}})
    e->setText(sum(Ss(FittedPrice(e, value))));
  AutoFill = wasFilling;
  if (changed) emit itemChanged(nullptr);
}

void TFormLCCGroupItem::AddOPClick() {
  if (!myFan) return;
  AddPointRow(myFan->AddOP());
  editor_.MarkChanged();
  RePosGI_Points();
}

void TFormLCCGroupItem::DelFanClick() {
  if (!myFan) return;
  myGroup.Items.Remove(myFan);
  myFan = nullptr;
  emit itemChanged(QPointer<QObject>(this));
  deleteLater();
}

void TFormLCCGroupItem::EditPointsClick() {
  if (!myFan) return;
  bool openFan = false;
  if (editor_.EditPoints(*myFan, openFan)) {
    FillData();
    emit itemChanged(nullptr);
  } else if (openFan) {
    emit closeLCC();
  }
}

// ---- Group panel -----------------------------------------------------------------------

TFormLCCGroup::TFormLCCGroup(TLCCEditorModel& editor, TLCC_Group& group, QWidget* parent)
    : QFrame(parent), editor_(editor), MyGroup_(&group) {
  setObjectName("TFormLCCGroup");
  setFrameShape(QFrame::Box);
  resize(kGroupWidth, 100 + 2 * frameWidth());
  // "Gruppenname:" whole, the layout spacing before its field; the field ends where it
  // did, clear of the totals
  QLabel* nameCaption = At(Captioned(new QLabel(this), "Groupname:"), 6, 6, 84);
  Edit_Pos = NamedEdit(this, "Edit_Pos");
  nameCaption->setBuddy(Edit_Pos);
  Edit_Pos->setGeometry(94, 6, 194, kEditHeight);
  const auto total = [this](const char* caption, const char* name, int left, int top) {
    At(Captioned(new QLabel(this), caption), left, top, 140);
    return At(NamedLabel(this, name, "-"), left + 142, top, 120);
  };
  Label_AnnualCosts = total("Cost per year:", "Label_AnnualCosts", 300, 6);
  Label_SumCosts = total("total costs:", "Label_SumCosts", 300, 28);
  Label_AnnualCO2 = total("CO2 emission per year:", "Label_AnnualCO2", 570, 6);
  Label_CO2Emission = total("total CO2 emissions:", "Label_CO2Emission", 570, 28);
  ASB_SortGroup = new QToolButton(this);
  ASB_SortGroup->setObjectName("ASB_SortGroup");
  Captioned(ASB_SortGroup, "Sort");
  ASB_SortGroup->setGeometry(kGroupWidth - 180, 6, 60, 22);
  GB_DelGroup = NamedButton(this, "GB_DelGroup", "delete Group");
  GB_DelGroup->setGeometry(kGroupWidth - 114, 6, 100, 22);
  ASB_GroupItems = new QScrollArea(this);
  ASB_GroupItems->setObjectName("ASB_GroupItems");
  ASB_GroupItems->setFrameShape(QFrame::NoFrame);
  // the rows are as wide as the box: a scroll bar across would cover the last row
  ASB_GroupItems->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  itemsBox_ = new QWidget;
  itemsBox_->resize(kFanRowWidth + 2, 0);
  ASB_GroupItems->setWidget(itemsBox_);
  GB_AddGroupItem = NamedButton(this, "GB_AddGroupItem", "Fan");
  GB_AddGroupItem->resize(100, 24);
  PlaceGroupItems(0, 100);

  connect(Edit_Pos, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (AutoFill || !MyGroup_) return;
    MyGroup_->SetPosition(Ss(text));
    emit itemChanged(nullptr);
  });
  connect(GB_AddGroupItem, &QPushButton::clicked, this, &TFormLCCGroup::AddGroupItemClick);
  connect(ASB_SortGroup, &QToolButton::clicked, this, &TFormLCCGroup::SortClick);
  connect(GB_DelGroup, &QPushButton::clicked, this, &TFormLCCGroup::DelClick);
}

// The fan rows' scroll box below the totals and the "Fan" button below the box, both
// inside the frame: the frame stays whole around the group, and the button shows whole,
// above the next group's frame, also when the rows scroll (a button at the end of the
// scrolled rows stood cut at the box's lower edge until scrolled to).
void TFormLCCGroup::PlaceGroupItems(int rows, int client) {
  const int frame = frameWidth();
  rows = std::min(rows, client - 54 - 34);  // the button's line: 5 above, 5 below
  ASB_GroupItems->setGeometry(frame, frame + 54, width() - 2 * frame, rows);
  GB_AddGroupItem->move(frame + 4, frame + 54 + rows + 5);
}

int TFormLCCGroup::LCCIndex() const {
  return MyGroup_ ? editor_.Model().Items.IndexOf(MyGroup_) : -1;
}

void TFormLCCGroup::ShowTotals() {
  if (!MyGroup_) return;
  AutoFill = true;
  const std::string currency = GetCurrencySymbol();
  const auto sum = [this](const std::string& text) {
    return Qs(LCCKnownText(MyGroup_->EnergyKnown(), text));
  };
  // the sums of money whole in their labels, however many and large the fans
  for (const auto& [label, value] : {std::pair{Label_AnnualCosts, MyGroup_->AnnualCosts()},
                                     {Label_SumCosts, MyGroup_->LifeTimeCost()}}) {
    const QString unit = currency.empty() ? QString() : Qs(" " + currency);
    const auto fits = [label = label, &unit](const QString& t) {
      return QFontMetrics(label->font()).horizontalAdvance(t + unit) <= label->width();
    };
    label->setText(sum(Ss(FittedResult(fits, DisplayPrice(value), value, true) + unit)));
  }
  Label_AnnualCO2->setText(sum(LCCCO2Text(MyGroup_->AnnualCO2())));
  Label_CO2Emission->setText(sum(LCCCO2Text(MyGroup_->CO2Emission())));
  if (Edit_Pos->text() != Qs(MyGroup_->Position())) Edit_Pos->setText(Qs(MyGroup_->Position()));
  AutoFill = false;
}

void TFormLCCGroup::FillData() {
  ShowTotals();
  for (const auto& item : items_)
    if (item) item->FillData();
}

void TFormLCCGroup::FillDataFromGroup() {
  ShowTotals();
  for (const auto& item : items_)
    if (item) delete item.data();
  items_.clear();
  if (!MyGroup_) return;
  for (const auto& fan : MyGroup_->Items) AddFanRow(*fan);
  RePosGroupItems();
}

TFormLCCGroupItem* TFormLCCGroup::AddFanRow(TLCC_Fan& fan) {
  auto* row = new TFormLCCGroupItem(editor_, *MyGroup_, fan, itemsBox_);
  connect(row, &TFormLCCGroupItem::itemChanged, this, &TFormLCCGroup::FanChanges,
          Qt::QueuedConnection);
  connect(row, &TFormLCCGroupItem::reposItems, this, &TFormLCCGroup::RePosGroupItems,
          Qt::QueuedConnection);
  connect(row, &TFormLCCGroupItem::closeLCC, this, &TFormLCCGroup::closeLCC);
  row->FillData();
  row->show();
  items_.push_back(row);
  return row;
}

void TFormLCCGroup::RePosGroupItems() {
  std::erase_if(items_,
                [](const QPointer<TFormLCCGroupItem>& p) { return p.isNull() || !p->MyFan(); });
  int nextTop = 0;
  std::vector<int> heights;
  const int count = MyGroup_ ? MyGroup_->Items.Count() : 0;
  for (int i = 0; i < count; ++i) {
    for (const auto& item : items_) {
      if (item->LCCIndex() != i) continue;
      item->move(0, nextTop);
      nextTop += item->height();
      heights.push_back(item->height());
    }
  }
  itemsBox_->resize(itemsBox_->width(), nextTop);
  const int client = GroupClientHeight(heights);
  setFixedHeight(client + 2 * frameWidth());
  PlaceGroupItems(nextTop, client);
  ASB_SortGroup->setVisible(count >= 2);
  emit reposItems();
}

void TFormLCCGroup::FanChanges(QPointer<QObject> deleted) {
  if (!MyGroup_) return;
  if (deleted || std::any_of(items_.begin(), items_.end(),
                             [](const auto& p) { return p.isNull() || !p->MyFan(); }))
    RePosGroupItems();
  MyGroup_->CalcGroup();
  ShowTotals();
  emit itemChanged(nullptr);
}

void TFormLCCGroup::AddGroupItemClick() {
  if (!MyGroup_) return;
  if (TLCC_Fan* fan = editor_.AddFan(*MyGroup_)) {
    AddFanRow(*fan);
    RePosGroupItems();
    FanChanges(nullptr);
  }
}

void TFormLCCGroup::SortClick() {
  if (!MyGroup_) return;
  editor_.SortFans(*MyGroup_);
  RePosGroupItems();
}

void TFormLCCGroup::DelClick() {
  if (!MyGroup_) return;
  for (const auto& item : items_)
    if (item) delete item.data();
  items_.clear();
  DeleteGroup(editor_.Model(), *MyGroup_);
  MyGroup_ = nullptr;
  emit itemChanged(QPointer<QObject>(this));
  deleteLater();
}

// ---- Comparison panel ------------------------------------------------------------------

TFormRoI::TFormRoI(TLCCEditorModel& editor, TRoI& calc, QWidget* parent)
    : QFrame(parent), editor_(editor), MyCalc_(&calc) {
  setObjectName("TFormRoI");
  setFrameShape(QFrame::Box);
  setFixedSize(1030, 330);
  At(Captioned(new QLabel(this), "Name:"), 6, 6, 50);
  Edit_CalcName = NamedEdit(this, "Edit_CalcName");
  Edit_CalcName->setGeometry(60, 6, 200, kEditHeight);
  const auto result = [this](const char* caption, const char* name, int top) {
    // room for the largest figures the editor takes ("980.466.454.700,00 €")
    At(Captioned(new QLabel(this), caption), 270, top, 118);
    return At(NamedLabel(this, name, "-"), 390, top, 120);
  };
  Label_CO2Reduction = result("CO2 reduction", "Label_CO2Reduction", 4);
  Label_CostSaving = result("Cost saving", "Label_CostSaving", 24);
  Label_ReturnOfInvest = result("Return of Invest", "Label_ReturnOfInvest", 44);
  SB_Del = NamedButton(this, "SB_Del", "delete Position");
  SB_Del->setGeometry(6, 34, 120, 22);
  const auto list = [this](const char* name, const char* caption, int top) {
    At(NamedLabel(this, "", Tr(caption)), 6, top, 100);
    auto* view = new QTreeWidget(this);
    view->setObjectName(name);
    view->setRootIsDecorated(false);
    view->setHeaderLabels({"ID", "Position", "CO2", Tr("Costs")});
    const int widths[] = {30, 105, 75, 140};
    for (int i = 0; i < 4; ++i) view->setColumnWidth(i, widths[i]);
    view->setGeometry(6, top + 20, 370, 86);
    return view;
  };
  ALV_CurFans = list("ALV_CurFans", "cur. Fans", 66);
  ALV_NewFans = list("ALV_NewFans", "new Fans", 196);
  const auto button = [this](const char* name, const char* caption, int left, int top) {
    QPushButton* b = NamedButton(this, name, caption);
    b->setGeometry(left, top, 70, 20);
    return b;
  };
  GB_AddCurFans = button("GB_AddCurFans", "Add", 230, 64);
  GB_DelCurFans = button("GB_DelCurFans", "Delete", 304, 64);
  GB_AddNewFans = button("GB_AddNewFans", "Add", 230, 194);
  GB_DelNewFans = button("GB_DelNewFans", "Delete", 304, 194);
  // the sums under each list, above the next list's buttons
  Label_SumCurCO2 = At(NamedLabel(this, "Label_SumCurCO2", "-"), 145, 174, 72);
  Label_SumCurCosts = At(NamedLabel(this, "Label_SumCurCosts", "-"), 220, 174, 150);
  Label_SumNewCO2 = At(NamedLabel(this, "Label_SumNewCO2", "-"), 145, 304, 72);
  Label_SumNewCosts = At(NamedLabel(this, "Label_SumNewCosts", "-"), 220, 304, 150);
  auto* chart = new QChart;
  chart->setBackgroundBrush(Qt::white);
  chart->setMargins(QMargins(2, 2, 2, 2));
  ChartLCC = new QChartView(chart, this);
  ChartLCC->setObjectName("ChartLCC");
  ChartLCC->setRenderHint(QPainter::Antialiasing);
  ChartLCC->setGeometry(514, 20, 506, 300);
  FillLCCChart(*chart, {}, {});
  LS_CurGroups = static_cast<QLineSeries*>(chart->series().at(0));
  LS_NewGroups = static_cast<QLineSeries*>(chart->series().at(1));

  PickGroup = [this](TSortListModel& model, bool /*current*/) {
    TFormSortList dialog(model, this);
    return dialog.exec() == QDialog::Accepted;
  };
  connect(Edit_CalcName, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (AutoFill || !MyCalc_) return;
    MyCalc_->Bezeichnung = Ss(text);
    editor_.MarkChanged();
  });
  connect(GB_AddCurFans, &QPushButton::clicked, this, [this] { AddGroup(true); });
  connect(GB_AddNewFans, &QPushButton::clicked, this, [this] { AddGroup(false); });
  connect(GB_DelCurFans, &QPushButton::clicked, this, [this] { DelGroup(true); });
  connect(GB_DelNewFans, &QPushButton::clicked, this, [this] { DelGroup(false); });
  connect(ALV_CurFans, &QTreeWidget::itemSelectionChanged, this,
          [this] { GB_DelCurFans->setVisible(!ALV_CurFans->selectedItems().isEmpty()); });
  connect(ALV_NewFans, &QTreeWidget::itemSelectionChanged, this,
          [this] { GB_DelNewFans->setVisible(!ALV_NewFans->selectedItems().isEmpty()); });
  connect(SB_Del, &QPushButton::clicked, this, [this] {
    if (!MyCalc_) return;
    editor_.Model().RoI_Items.Remove(MyCalc_);
    MyCalc_ = nullptr;
    emit reposCalculation(QPointer<QObject>(this));
    deleteLater();
  });
}

int TFormRoI::RoIIndex() const { return MyCalc_ ? editor_.Model().RoI_Items.IndexOf(MyCalc_) : -1; }

void TFormRoI::FillData() {
  if (!MyCalc_) return;
  AutoFill = true;
  const TRoIPage page = RoIPageData(editor_.Model(), *MyCalc_);
  Edit_CalcName->setText(Qs(page.Name));
  Label_CO2Reduction->setText(Qs(page.CO2Reduction));
  Label_CostSaving->setText(Qs(page.CostSaving));
  Label_ReturnOfInvest->setText(Qs(page.Payback));
  const auto fill = [](QTreeWidget* view, const TRoISide& side, QLabel* co2, QLabel* costs) {
    view->clear();
    for (const TRoIRow& row : side.Rows)
      view->addTopLevelItem(new QTreeWidgetItem(
          {QString::number(row.ID), Qs(row.Position), Qs(row.CO2), Qs(row.Costs)}));
    co2->setText(Qs(side.SumCO2));
    costs->setText(Qs(side.SumCosts));
  };
  fill(ALV_CurFans, page.Cur, Label_SumCurCO2, Label_SumCurCosts);
  fill(ALV_NewFans, page.New, Label_SumNewCO2, Label_SumNewCosts);
  GB_DelCurFans->hide();
  GB_DelNewFans->hide();
  FillLCCChart(*ChartLCC->chart(), page.Cur.Series, page.New.Series);
  LS_CurGroups = static_cast<QLineSeries*>(ChartLCC->chart()->series().at(0));
  LS_NewGroups = static_cast<QLineSeries*>(ChartLCC->chart()->series().at(1));
  AutoFill = false;
}

void TFormRoI::AddGroup(bool current) {
  if (!MyCalc_) return;
  TSortListModel model;
  // both sides list groups, so both say so
  model.Set4LCCGroups();
  model.Rows = RoIPickRows(editor_.Model(), *MyCalc_);
  if (!PickGroup || !PickGroup(model, current)) return;
  const int row = model.Selected();
  if (row < 0 || row >= static_cast<int>(model.Rows.size())) return;
  const int id = static_cast<int>(model.Rows[static_cast<std::size_t>(row)].Data);
  (current ? MyCalc_->CurGroups : MyCalc_->NewGroups).push_back(id);
  editor_.MarkChanged();
  FillData();
}

void TFormRoI::DelGroup(bool current) {
  if (!MyCalc_) return;
  QTreeWidget* view = current ? ALV_CurFans : ALV_NewFans;
  if (view->selectedItems().isEmpty()) return;
  bool ok = false;
  const int id = view->selectedItems().first()->text(0).toInt(&ok);
  if (!ok) return;
  if (current)
    MyCalc_->RemoveCGroup(id);
  else
    MyCalc_->RemoveNGroup(id);
  editor_.MarkChanged();
  FillData();
}

}  // namespace zephra::ui
