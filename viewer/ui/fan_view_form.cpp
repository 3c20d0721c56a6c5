/*
 * Builds the widgets of the fan view and keeps them in step with the model viewer_. Clicks, row
 * choices and most interface calls go through Run, which calls the model, turns an exception into
 * a message and then lets ShowState copy the model's state into the widgets. While that copying
 * goes on, the flag showing_ keeps the edits and the variants list from treating the new values as
 * user input. The constructor has to build the pages before the parts that write into them.
 * Toolbar, technical data and offer page are placed by hand, so resize events caught in
 * eventFilter lay them out again.
 */
#include "viewer/ui/fan_view_form.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>
#include <QTemporaryFile>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/io/file_routines.h"
#include "base/prompts.h"
#include "base/text/numbers.h"
#include "base/ui/column_fit.h"
#include "base/ui/figure_edit.h"
#include "base/ui/picture_label.h"
#include "base/ui/qm_slide_image.h"
#include "base/ui/shared_picture.h"
#include "calc/ui/offer_dialogs_form.h"
#include "calc/ui/pop_editor_form.h"
#include "engine/discount.h"
#include "engine/variants.h"
#include "project/model/project.h"
#include "viewer/core/compare_source.h"
#include "viewer/core/nameplate_data.h"
#include "viewer/core/project_link.h"
#include "viewer/core/view_exports.h"
#include "viewer/ui/curves/chart_events.h"
#include "viewer/ui/curves/curve_page_form.h"
#include "viewer/ui/datasheet/print_options_form.h"
#include "viewer/ui/dialog_windows.h"
#include "viewer/ui/documents/documents_page_form.h"
#include "viewer/ui/documents/pi_preview.h"
#include "viewer/ui/documents/pi_preview_form.h"
#include "viewer/ui/documents/tender_text.h"
#include "viewer/ui/drawing/pic_plenivo_form.h"
#include "viewer/ui/offer/offer_page_form.h"

namespace zephra::viewer {

namespace {

QString Qs(const std::string& text) { return QString::fromStdString(text); }
QString Tr(const std::string& text) { return Qs(TranslateText(text)); }

// The toolbar centres its buttons by hand in this height: a short button of 30 pixels stands at
// (40 - 30) / 2 = 5.
constexpr int kToolbarHeight = 40;
// Both the width and the step of the nominal data's columns: column i starts at i * 78, so 13
// columns (1014 pixels) fit into a row of the full panel width.
constexpr int kNominalColumnWidth = 78;
// The technical data's panels as designed; a narrower view narrows them.
constexpr int kTechPanelWidth = 1090;
// Each id is joined with LTitle_, LValue_ and LUnit_ to name the three labels of a row, and the
// side panel is asked for its texts by those names. The order here is the order of the rows.
// ShowSidePanel looks up LW, dpInlet and Con by name, so these three have to stay in the list.
const char* const kSideLines[] = {"V",   "dps", "dpd", "P",  "seta", "teta",   "n",
                                  "Con", "LW",  "I",   "tR", "SFP",  "dpInlet"};

// The pictures of the star/delta and locked-motor buttons (image list IL_FestSpg):
// 0/1 star/delta released/pressed, 2/3 the same for fans with a motor, 4/5 locked
// motor. The star and the delta are the circuit symbols, the locked motor a motor's
// circle with a bar across.
QIcon DrawButtonPicture(int index) {
  QImage image(24, 24, QImage::Format_ARGB32);
  // A new QImage holds undefined pixels; without this fill they would show around the symbol.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor color = index >= 2 && index <= 3 ? QColor(0, 90, 160) : QColor(40, 40, 40);
  painter.setPen(QPen(color, 1.5));
  // The fill belongs to the rounded frame and marks the pressed locked-motor button alone. The
  // brush is taken away again below, so that the symbols are drawn as outlines.
  if (index == 5) painter.setBrush(QColor(230, 200, 120));
  painter.drawRoundedRect(QRectF(2, 2, 20, 20), 4, 4);
  painter.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  const QPointF centre(12, 13);
  // Tested before the even and odd case, because 4 and 5 would otherwise be drawn as star and
  // delta.
  if (index >= 4) {
    painter.drawEllipse(centre, 6, 6);
    painter.drawLine(QPointF(6, 19), QPointF(18, 7));
  } else if (index % 2 == 0) {
    // star: three arms from the centre, 120 degrees apart
    for (double angle : {-90.0, 30.0, 150.0}) {
      // The y axis points down, so -90 degrees is the arm that goes up: from the centre (12, 13)
      // it ends at (12, 6), which is also the tip of the delta.
      const double r = angle * M_PI / 180;
      painter.drawLine(centre, centre + QPointF(7 * std::cos(r), 7 * std::sin(r)));
    }
  } else {
    painter.drawPolygon(QPolygonF({QPointF(12, 6), QPointF(19, 18), QPointF(5, 18)}));
  }
  return QIcon(QPixmap::fromImage(image));
}

QIcon ButtonPicture(int index) {
  // The index is captured by value, so the drawing function does not depend on this call's
  // parameter still being there when it runs.
  return ui::SharedPicture(index, [index] { return DrawButtonPicture(index); });
}

// The pictures of the other short buttons: the style's icons of the same meaning as the
// main window's toolbar shows them.
QIcon ShortButtonPicture(const QStyle& style, const std::string& name) {
  static const std::map<std::string, QStyle::StandardPixmap> pictures = {
      {"GB_Print", QStyle::SP_FileDialogContentsView},
      {"GB_FanCount", QStyle::SP_FileDialogListView},
      {"GB_AddOPs", QStyle::SP_FileDialogNewFolder},
      {"GB_Add2Project", QStyle::SP_DirHomeIcon},
      {"GB_SaveInProject", QStyle::SP_DialogSaveButton},
      {"GB_Notification", QStyle::SP_MessageBoxInformation},
      {"GB_CSVExport", QStyle::SP_DriveFDIcon},
      {"GB_Ozt", QStyle::SP_ArrowForward}};
  const auto it = pictures.find(name);
  // A name outside the table gives an empty icon. The star/delta and locked-motor buttons are not
  // in it: their pictures change with their state and are set in ShowShortButtons.
  if (it == pictures.end()) return QIcon();
  // The iterator may be copied into the function because the map is static and constant. The style
  // is held by reference and has to exist when the function runs.
  return ui::SharedPicture(it->second, [&style, it] { return style.standardIcon(it->second); });
}

// The parent owns the new list. The same holds for NamedPanel; the object names are what findChild
// looks for later, as LayoutOffer does with Panel6.
QTreeWidget* NamedList(QWidget* parent, const char* name) {
  auto* list = new QTreeWidget(parent);
  list->setObjectName(name);
  list->setRootIsDecorated(false);
  list->setAlternatingRowColors(true);
  return list;
}

QWidget* NamedPanel(QWidget* parent, const char* name) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(name);
  return panel;
}

// Replaces the rows and leaves the headers as they are. A cell beyond the list's column count is
// stored but not displayed, so the callers set the column count first. No rows give an empty list.
void FillRows(QTreeWidget* list, const std::vector<std::vector<std::string>>& rows) {
  list->clear();
  for (const auto& row : rows) {
    auto* item = new QTreeWidgetItem(list);
    for (std::size_t i = 0; i < row.size(); ++i) {
      item->setText(static_cast<int>(i), Qs(row[i]));
      item->setTextAlignment(static_cast<int>(i), Qt::AlignCenter);
    }
  }
}

}  // namespace

// The order of construction matters. Dialogs and data sheet come first, then toolbar, pages and
// variants list, then the parts that take widgets of those pages: the sound table needs
// Panel_Octaves, and documents_ needs the drawing and tender stacks with their previews. Texts and
// state are filled in last.
TFormViewer::TFormViewer(IPrompts& prompts, QWidget* parent) : QWidget(parent), prompts_(prompts) {
  setObjectName("FormViewer");
  dialogs_ = std::make_unique<TQtFanViewDialogs>(prompts, viewer_.Engine().MyADOCom(), this);
  // The model gets a bare pointer; the dialogs stay owned by this view.
  viewer_.Services().Dialogs = dialogs_.get();
  sheetView_ = std::make_unique<TFanViewDataSheetView>(viewer_);
  sheetPort_ = std::make_unique<TQtDataSheetPort>(prompts, this);
  dataSheet_ = std::make_unique<TDataSheet>(*sheetView_, *sheetPort_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  QmSlideImage1 = new ui::TQmSlideImage(this);
  QmSlideImage1->setObjectName("QmSlideImage1");
  images_ = new ui::TImageCollection(this);
  images_->setObjectName("ImageCollection1");
  QmSlideImage1->SetImageCollection(images_);
  QmSlideImage1->SetCenter(true);
  QmSlideImage1->SetPropotional(true);
  layout->addWidget(QmSlideImage1, 1);

  SmoothPanel_PageControl = NamedPanel(this, "SmoothPanel_PageControl");
  SmoothPanel_PageControl->setFixedHeight(kToolbarHeight);
  // PlaceToolbar positions the buttons by hand, as this panel has no layout.
  SmoothPanel_PageControl->installEventFilter(this);  // its buttons follow its width
  layout->addWidget(SmoothPanel_PageControl);
  BuildToolbar();

  AdvPageControl1 = new QStackedWidget(this);
  AdvPageControl1->setObjectName("AdvPageControl1");
  // The order of these five calls defines the page numbers: ShowButtons passes the toolbar's
  // ActivePage as the index, and Page() looks widgets up with constants such as fpTender.
  AdvPageControl1->addWidget(BuildCurvePage());
  AdvPageControl1->addWidget(BuildTechPage());
  AdvPageControl1->addWidget(BuildDrawingPage());
  AdvPageControl1->addWidget(BuildDocumentationPage());
  AdvPageControl1->addWidget(BuildOfferPage());
  // ShowState shows either the slides or toolbar, pages and list. With the pages shown, the height
  // beside the toolbar is therefore shared about 3 to 1 between pages and variants list; the
  // slides alone get all of it.
  layout->addWidget(AdvPageControl1, 3);

  SmoothPanel_List = NamedPanel(this, "SmoothPanel_List");
  auto* listLayout = new QVBoxLayout(SmoothPanel_List);
  listLayout->setContentsMargins(0, 4, 0, 0);
  Edit_RTInfo = new QLineEdit(SmoothPanel_List);
  Edit_RTInfo->setObjectName("Edit_RTInfo");
  Edit_RTInfo->setReadOnly(true);
  Edit_RTInfo->setFocusPolicy(Qt::NoFocus);
  listLayout->addWidget(Edit_RTInfo);
  ALV_Variants = NamedList(SmoothPanel_List, "ALV_Variants");
  ALV_Variants->setMinimumHeight(110);
  // its last column follows the width of its viewport, which the list sets after its own
  // resize event
  variantsViewport_ = ALV_Variants->viewport();
  variantsViewport_->installEventFilter(this);
  listLayout->addWidget(ALV_Variants);
  layout->addWidget(SmoothPanel_List, 1);
  connect(ALV_Variants, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    // Rebuilding the list in ShowVariants changes the current item too, and without this test it
    // would select a row again from inside ShowState. The item is null when the list is emptied.
    if (showing_ || item == nullptr) return;
    // The position in the list is the model's row number, since ShowVariants adds unlisted rows as
    // hidden items and does not leave them out.
    const int row = ALV_Variants->indexOfTopLevelItem(item);
    Run([this, row] { viewer_.SelectRow(row); });
  });

  curves_ = std::make_unique<TFanCurvesPart>(*this);
  // The curve page fills the sound table; it shows under "Sound - Data:".
  QTableWidget& sound = curves_->Page().SoundTable();
  // Qt hides a widget when its parent changes, hence the show() below. The distance row above
  // takes 20 to 42 in this panel, so the table starts at 46.
  sound.setParent(techPanels_["Panel_Octaves"]);
  sound.setGeometry(0, 46, kTechPanelWidth, kOctavesHeight - 46);
  sound.show();
  viewer_.ResizePanels();
  curves_->ArrangeColumn();
  // The last argument is how a fan grid gets drawn: ShowFanGrid paints it, keeps the image and its
  // file, and the same image is handed back to the caller.
  documents_ = std::make_unique<TFanDocumentPages>(viewer_, prompts_, *drawing_, *ImageDrawing,
                                                   *Page(fpTender), *tender_, *tenderPreview_,
                                                   [this](const TPicPlenivo& grid) {
                                                     ShowFanGrid(grid);
                                                     return imageFG_;
                                                   });
  sheetView_->SetCharts(&curves_->Charts());
  // Both functions look the pictures up when they are called, so a grid drawn later is found.
  // ImageFG comes from this view; any other name is passed to documents_.
  sheetView_->SetPictures({[this](const std::string& name) {
                             return name == "ImageFG" ? imageFG_ : documents_->PrintImage(name);
                           },
                           [this] { return documents_->CabinetShown(); }});
  tenderText_ = std::make_unique<TTenderPreviewPart>(tenderPreview_->Preview());
  viewer_.AddPart(*tenderText_);
  productInfo_ = std::make_unique<TProductInfoPart>(piPreview_->Preview());
  viewer_.AddPart(*productInfo_);

  Translate();
  viewer_.SetLang();
  // Lets the model have the short buttons shown anew without a full ShowState. It is set after the
  // pages exist and taken back first in the destructor.
  viewer_.ShortButtonsChanged = [this] { ShowShortButtons(); };
  ShowState();
}

TFormViewer::~TFormViewer() {
  // The members are destroyed right after this body, and QWidget's destructor, which frees the
  // child widgets, runs only after them. The callback is cut so that nothing reaches the button
  // maps during that time, and the offer tab is deleted by hand because offer_ would otherwise be
  // gone before it.
  viewer_.ShortButtonsChanged = nullptr;
  delete offerTab_;  // before the model it shows
  offerTab_ = nullptr;
}

std::unique_ptr<IFanView> MakeFanView(IPrompts& prompts) {
  return std::make_unique<TFormViewer>(prompts);
}

// The page number is the index in the stack; Qt returns null for an index that does not exist.
QWidget* TFormViewer::Page(int page) const { return AdvPageControl1->widget(page); }

// ---- Building ---------------------------------------------------------------------

void TFormViewer::BuildToolbar() {
  // The toolbar model describes the buttons by name, tag and state. Here the widgets are only
  // created and filed under those names; texts come from Translate, state from ShowButtons, and
  // places from PlaceToolbar.
  TFanViewToolbar& toolbar = viewer_.Toolbar();
  for (const TToolButton& b : toolbar.PageButtons) {
    auto* button = new QPushButton(SmoothPanel_PageControl);
    button->setObjectName(Qs(b.Name));
    button->setCheckable(true);
    const int tag = b.Tag;
    connect(button, &QPushButton::clicked, this, [this, tag] {
      // Stays false when PageClick throws, so a failed page change does not refresh the chart.
      bool refresh = false;
      Run([&] { refresh = viewer_.PageClick(tag); });
      // Posted and not emitted at once: the event is handled after this click has returned, when
      // ShowState has already brought up the new page. TFormViewer::event turns it into the
      // RefreshChart signal. Qt takes over the event object.
      if (refresh) QCoreApplication::postEvent(this, new QEvent(kRefreshChartEvent));
    });
    pageButtons_[b.Name] = button;
  }
  for (const TToolButton& b : toolbar.ShortButtons) {
    auto* button = new QToolButton(SmoothPanel_PageControl);
    button->setObjectName(Qs(b.Name));
    // The square size holds for the buttons with a picture alone; Translate widens a labelled one
    // to its text.
    button->setFixedSize(30, 30);
    button->setAutoRaise(true);
    shortButtons_[b.Name] = button;
  }
  // Adding the fan to the project is what most users come for: its button carries its
  // caption beside the picture (as wide as both, see Translate), the others their
  // picture alone.
  shortButtons_["GB_Add2Project"]->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // Qt toggles a checkable button before it sends clicked, so the handler receives the new state.
  // ShowShortButtons then sets the button to the model's Down, and a switch the model did not
  // accept springs back. The names used from here on have to exist in the toolbar's ShortButtons,
  // since a lookup of an unknown one yields a null button.
  shortButtons_["GB_StarDelta"]->setCheckable(true);
  shortButtons_["GB_LockedMotor"]->setCheckable(true);
  connect(shortButtons_["GB_StarDelta"], &QToolButton::clicked, this,
          [this](bool down) { Run([&] { viewer_.GB_StarDeltaClick(down); }); });
  connect(shortButtons_["GB_LockedMotor"], &QToolButton::clicked, this,
          [this](bool down) { Run([&] { viewer_.GB_LockedMotorClick(down); }); });
  connect(shortButtons_["GB_FanCount"], &QToolButton::clicked, this,
          [this] { Run([&] { viewer_.GB_FanCountClick(); }); });
  connect(shortButtons_["GB_Notification"], &QToolButton::clicked, this,
          [this] { Run([&] { viewer_.GB_NotificationClick(); }); });
  connect(shortButtons_["GB_Print"], &QToolButton::clicked, this,
          [this] { Run([&] { dataSheet_->PrintDatasheet(); }); });
  connect(shortButtons_["GB_Add2Project"], &QToolButton::clicked, this,
          [this] { Run([&] { AddToProject(viewer_, prompts_); }); });
  connect(shortButtons_["GB_SaveInProject"], &QToolButton::clicked, this,
          [this] { Run([&] { OverwriteInProject(viewer_, prompts_); }); });
  connect(shortButtons_["GB_CSVExport"], &QToolButton::clicked, this,
          [this] { Run([&] { ExportCurvePoints(viewer_, prompts_); }); });
  // Not wrapped in Run, because EditAddOPs calls Run itself once its dialog has closed.
  connect(shortButtons_["GB_AddOPs"], &QToolButton::clicked, this, [this] { EditAddOPs(); });
  connect(shortButtons_["GB_Ozt"], &QToolButton::clicked, this,
          [this] { Run([&] { viewer_.GB_OztClick(); }); });
}

QWidget* TFormViewer::BuildCurvePage() {
  // The charts scroll when the view is narrower than they need: the pressure chart keeps
  // its least plot area instead of being squeezed. The values beside them keep their room
  // whatever the view's width: a value is never cut or moved out of sight.
  QWidget* page = NamedPanel(this, "AdvTS0_LineFields");
  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(0, 0, 4, 0);
  auto* scroll = new QScrollArea(page);
  scroll->setObjectName("SB_LineFields");
  scroll->setFrameShape(QFrame::NoFrame);
  // The content fills the area when there is room and scrolls only when its minimum size no longer
  // fits.
  scroll->setWidgetResizable(true);
  layout->addWidget(scroll, 1);
  QWidget* content = NamedPanel(scroll, "Panel_LineFields");
  scroll->setWidget(content);
  auto* chartLayout = new QHBoxLayout(content);
  chartLayout->setContentsMargins(4, 4, 0, 4);
  chartArea_ = NamedPanel(content, "Panel_Charts");
  chartLayout->addWidget(chartArea_, 1);
  QWidget* side = NamedPanel(page, "Panel2");
  // as wide as its longest line of title, value and unit
  side->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  auto* grid = new QGridLayout(side);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setVerticalSpacing(2);
  int row = 0;
  for (const char* line : kSideLines) {
    const std::string id = line;
    // Three labels per line, one column each for title, value and unit. The name they are filed
    // under is also the key ShowSidePanel passes to the panel's Get.
    for (const char* kind : {"LTitle_", "LValue_", "LUnit_"}) {
      auto* label = new QLabel(side);
      label->setObjectName(Qs(kind + id));
      label->setTextFormat(Qt::RichText);
      sideLabels_[kind + id] = label;
    }
    grid->addWidget(sideLabels_["LTitle_" + id], row, 0);
    grid->addWidget(sideLabels_["LValue_" + id], row, 1, Qt::AlignRight);
    grid->addWidget(sideLabels_["LUnit_" + id], row, 2);
    ++row;
  }
  LFiller_3 = new QLabel(side);
  LFiller_3->setObjectName("LFiller_3");
  LFiller_3->setWordWrap(true);
  // This label acts as a link: eventFilter watches the pointer entering, leaving and clicking it.
  LFiller_3->installEventFilter(this);
  sideLabels_["LFiller_3"] = LFiller_3;
  grid->addWidget(LFiller_3, row++, 0, 1, 3);
  for (const char* name : {"LFiller_1", "LabelCurDensity"}) {
    auto* label = new QLabel(side);
    label->setObjectName(name);
    label->setTextFormat(Qt::RichText);
    sideLabels_[name] = label;
    grid->addWidget(label, row++, 0, 1, 3);
  }
  // The empty row below the last line takes the spare height, so the lines stay close together at
  // the top.
  grid->setRowStretch(row, 1);
  layout->addWidget(side);
  return page;
}

// Files the label under its name, which is also the key of its text and visibility in the
// technical data, so a label made here is filled by ShowTechData without further code. A name used
// twice would leave the earlier label without updates. Heads are rich text; values are plain, so
// that characters such as < appear as they are.
QLabel* TFormViewer::TechLabel(QWidget* parent, const std::string& name, bool rich) {
  auto* label = new QLabel(parent);
  label->setObjectName(Qs(name));
  label->setAlignment(Qt::AlignCenter);
  label->setTextFormat(rich ? Qt::RichText : Qt::PlainText);
  label->setAutoFillBackground(true);
  label->setFrameShape(QFrame::Box);
  techLabels_[name] = label;
  return label;
}

QWidget* TFormViewer::BuildTechPage() {
  QWidget* page = NamedPanel(this, "AdvTS1_TecData");
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  APC_TecData = new QStackedWidget(page);
  APC_TecData->setObjectName("APC_TecData");
  layout->addWidget(APC_TecData);
  // The stack's order follows the number of data.Page, which ShowTechData uses as the index: no
  // data, standard data, air curtain.
  APC_TecData->addWidget(NamedPanel(APC_TecData, "ATS_NoTecData"));

  auto* scroll = new QScrollArea(APC_TecData);
  scroll->setObjectName("ATS_StdTecData");
  // Unlike the other two scroll areas, this one does not resize its content: ArrangeTechData
  // computes the content's size from the panels.
  techScroll_ = scroll;
  scroll->installEventFilter(this);  // its columns follow its width
  QWidget* content = NamedPanel(scroll, "SB_TecData");
  content->setMinimumSize(kTechPanelWidth + 10, kNomDataTop + kNomDataHeight + kErPDataHeight +
                                                    kMotorDataHeight + kCommentsHeight +
                                                    kOctavesHeight + 5 * kPanelGap);
  scroll->setWidget(content);
  APC_TecData->addWidget(scroll);
  // Decides how a panel is filled: TwoLines is tested first, then Columns, and the panels with
  // neither are told apart by name.
  struct TPanelDef {
    const char* Name;
    const char* Caption;
    int Height;
    const std::vector<std::string>* Columns;
    bool TwoLines;
  };
  const TPanelDef panels[] = {
      {"Panel_NomData", "Nominal - Data:", kNomDataHeight, nullptr, true},
      {"Panel_ErPData", "ErP - Data:", kErPDataHeight, &ErPColumns(), false},
      {"Panel_MotorData", "Motor - Data:", kMotorDataHeight, &MotorColumns(), false},
      {"Panel_Comments", "Comments:", kCommentsHeight, nullptr, false},
      {"Panel_Octaves", "Sound - Data:", kOctavesHeight, nullptr, false}};
  for (const TPanelDef& def : panels) {
    QWidget* panel = NamedPanel(content, def.Name);
    // All panels start at the same top. ShowTechData moves them to the tops the data names, and
    // ArrangeTechData adds the shift for wrapped rows.
    panel->setGeometry(4, kNomDataTop, kTechPanelWidth, def.Height);
    techPanels_[def.Name] = panel;
    auto* caption = new QLabel(panel);
    caption->setObjectName(Qs(std::string(def.Name) + "_Caption"));
    // Keeps the untranslated caption with the label. Translate reads this property and not the
    // shown text, so the language can change any number of times.
    caption->setProperty("zephraCaption", QString(def.Caption));
    caption->setGeometry(0, 0, 300, 18);
    if (def.TwoLines) {
      // The two-line columns come first, so the index alone tells below whether a column has a
      // second value.
      std::vector<std::string> columns = TwoLineNominalColumns();
      for (const std::string& c : OneLineNominalColumns()) columns.push_back(c);
      // Width and row height are followed by the panel's height, its columns and the tops of head,
      // first and second value. A column reaches from 20 to 102; the row height of 84 leaves 2
      // pixels, so a wrapped second row has its heads at 104.
      TTechColumns arranged{panel, kNominalColumnWidth, 84, def.Height, {}, {20, 60, 82}};
      for (std::size_t i = 0; i < columns.size(); ++i) {
        const int x = static_cast<int>(i) * kNominalColumnWidth;
        QLabel* head = TechLabel(panel, columns[i], true);
        head->setGeometry(x, 20, kNominalColumnWidth, 40);
        QLabel* second = nullptr;
        const bool two = i < TwoLineNominalColumns().size();
        // A one-line column keeps a null here. It still takes its place in the column's list,
        // because ArrangeTechData pairs labels and tops by position.
        if (two) {
          second = TechLabel(panel, columns[i] + "2", false);
          second->setGeometry(x, 82, kNominalColumnWidth, 20);
        }
        // Made after the second value and therefore lying above it. With a height of 42 it covers
        // both lines, 60 to 102, until ShowTechData sets the height the data asks for.
        QLabel* first = TechLabel(panel, columns[i] + "1", false);
        first->setGeometry(x, 60, kNominalColumnWidth, 42);
        arranged.Columns.push_back({head, first, second});
      }
      techColumns_.push_back(std::move(arranged));
    } else if (def.Columns != nullptr) {
      // Chosen to fit the panel width of 1090: nine columns of 118 take 1062, ten would take 1180.
      // At 98 up to eleven columns fit, with 1078.
      const int width = def.Columns->size() > 9 ? 98 : 118;
      TTechColumns arranged{panel, width, 52, def.Height, {}, {20, 50}};
      for (std::size_t i = 0; i < def.Columns->size(); ++i) {
        const std::string& name = (*def.Columns)[i];
        const int x = static_cast<int>(i) * width;
        QLabel* head = TechLabel(panel, name, true);
        head->setGeometry(x, 20, width, 30);
        QLabel* value = TechLabel(panel, name + "Value", false);
        value->setGeometry(x, 50, width, 20);
        arranged.Columns.push_back({head, value});
      }
      techColumns_.push_back(std::move(arranged));
    } else if (std::string(def.Name) == "Panel_Octaves") {
      DistanceRow(panel, "EditLpAxm", false, EditLpAxm)->setGeometry(0, 20, 300, 22);
    } else if (std::string(def.Name) == "Panel_Comments") {
      auto* memo = new QLabel(panel);
      memo->setObjectName("MemoComments");
      memo->setWordWrap(true);
      memo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      memo->setFrameShape(QFrame::Box);
      memo->setGeometry(0, 20, 1000, def.Height - 24);
      // Filed with the other labels for its visibility, but ShowTechData fills it from
      // data.Comments and not by name.
      techLabels_["MemoComments"] = memo;
    }
  }

  // the air curtain's data scroll down in a low window, as the standard data do
  auto* tlsScroll = new QScrollArea(APC_TecData);
  tlsScroll->setObjectName("SB_TLSTecData");
  tlsScroll->setFrameShape(QFrame::NoFrame);
  tlsScroll->setWidgetResizable(true);
  tlsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QWidget* tls = NamedPanel(tlsScroll, "ATS_TLSTecData");
  auto* tlsLayout = new QVBoxLayout(tls);
  ALV_TLSData = NamedList(tls, "ALV_TLSData");
  ALV_TLSData->setFixedHeight(70);
  // Otherwise the last column would stretch over the remaining width and not keep the one
  // ShowTechData gives it.
  ALV_TLSData->header()->setStretchLastSection(false);
  tlsLayout->addWidget(ALV_TLSData);
  for (const char* name :
       {"LabelTLS_HeatCoil", "LabelTLS_HeatConn", "LabelFT", "Label_TLSUnitFT", "LabelRFT",
        "Label_TLSUnitRFT", "Label_InletTemp", "Label_TLSUnitNoiseDis"}) {
    QLabel* label = TechLabel(tls, name, false);
    label->setFrameShape(QFrame::NoFrame);
    tlsLayout->addWidget(label);
  }
  tlsLayout->addWidget(DistanceRow(tls, "Edit_TLSNoise", true, Edit_TLSNoise));
  QWidget* steps = NamedPanel(tls, "PanelTLS_Steps");
  // Filed among the panels so that ShowTechData shows or hides it with the data; its place comes
  // from the layout.
  techPanels_["PanelTLS_Steps"] = steps;
  auto* stepsLayout = new QHBoxLayout(steps);
  ALV_TLSSteps_AF = NamedList(steps, "ALV_TLSSteps_AF");
  stepsLayout->addWidget(ALV_TLSSteps_AF);
  QWidget* heat = NamedPanel(steps, "Panel_TLSHeatData");
  techPanels_["Panel_TLSHeatData"] = heat;
  auto* heatLayout = new QVBoxLayout(heat);
  ALV_TLSSteps_HD = NamedList(heat, "ALV_TLSSteps_HD");
  heatLayout->addWidget(ALV_TLSSteps_HD);
  stepsLayout->addWidget(heat);
  // the air curtain's values stand centred in their columns: so do their headers
  for (QTreeWidget* list : {ALV_TLSData, ALV_TLSSteps_AF, ALV_TLSSteps_HD})
    list->header()->setDefaultAlignment(Qt::AlignCenter);
  tlsLayout->addWidget(steps, 1);
  tlsScroll->setWidget(tls);
  APC_TecData->addWidget(tlsScroll);
  return page;
}

// The edit of the distance the sound pressure is given at, behind its caption.
QWidget* TFormViewer::DistanceRow(QWidget* parent, const char* name, bool airCurtain,
                                  QLineEdit*& edit) {
  auto* row = new QWidget(parent);
  row->setObjectName(QString(name) + "_Row");
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* caption = new QLabel(row);
  caption->setObjectName(QString(name) + "_Caption");
  caption->setProperty("zephraCaption", QString("Distance LpA:"));
  caption->setText(Tr("Distance LpA:"));
  layout->addWidget(caption);
  // The edit goes back through the reference into the caller's member, while the returned row is
  // what the caller places.
  edit = DistanceEdit(row, name, airCurtain);
  edit->setFixedWidth(60);
  layout->addWidget(edit);
  layout->addStretch(1);
  return row;
}

QLineEdit* TFormViewer::DistanceEdit(QWidget* parent, const char* name, bool airCurtain) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  // the distance of the options: above 0 up to 100 m
  static const TValueRange kDistance{"Distance LpA:", 0, 100, false};
  ui::InstallFigureRule(*edit, {kDistance, &prompts_});
  // a typed distance is taken while it is one, a refused one gives the kept one back
  connect(edit, &QLineEdit::textChanged, this, [this, edit, airCurtain](const QString& text) {
    // ShowState writes the model's distance into this field, which also sends textChanged.
    if (showing_) return;
    const std::optional<double> typed = ui::FigureOf(*edit);
    // Typed text is passed on only while it is a distance in range: typing 150 hands over 1 and
    // then 15, and the 150 is held back. Text set by the program is not marked as modified and is
    // passed on without this test.
    if (edit->isModified() && !(typed && InRange(kDistance, *typed))) return;
    Run([&] { viewer_.NoiseDistanceChanged(text.toStdString(), airCurtain); });
  });
  return edit;
}

QWidget* TFormViewer::BuildDrawingPage() {
  QWidget* page = NamedPanel(this, "AdvTS2_Drawing");
  auto* layout = new QVBoxLayout(page);
  auto* row = new QHBoxLayout;
  for (const TToolButton& b : viewer_.Toolbar().DrawingButtons) {
    auto* button = new QPushButton(page);
    button->setObjectName(Qs(b.Name));
    button->setCheckable(true);
    const int tag = b.Tag;
    connect(button, &QPushButton::clicked, this,
            [this, tag] { Run([&] { viewer_.Toolbar().DrawingClick(tag); }); });
    pageButtons_[b.Name] = button;
    row->addWidget(button);
  }
  row->addStretch();
  layout->addLayout(row);
  drawing_ = new QStackedWidget(page);
  drawing_->setObjectName("APC_Drawing");
  QWidget* fgDrawing = NamedPanel(drawing_, "ATS_FGDrawing");
  ImageDrawing = new QLabel(fgDrawing);
  ImageDrawing->setObjectName("ImageDrawing");
  ImageDrawing->setAlignment(Qt::AlignCenter);
  // A label asks for at least the size of its picture. This explicit minimum lets the page shrink
  // below it, and the picture is fitted to the label.
  ImageDrawing->setMinimumSize(1, 1);
  (new QVBoxLayout(fgDrawing))->addWidget(ImageDrawing);
  drawing_->addWidget(fgDrawing);
  drawing_->addWidget(NamedPanel(drawing_, "ATS_FGFanDrawing"));
  layout->addWidget(drawing_, 1);
  return page;
}

QWidget* TFormViewer::BuildDocumentationPage() {
  QWidget* page = NamedPanel(this, "AdvTS3_Tender");
  auto* layout = new QVBoxLayout(page);
  auto* row = new QHBoxLayout;
  for (const TToolButton& b : viewer_.Toolbar().DocButtons) {
    auto* button = new QPushButton(page);
    button->setObjectName(Qs(b.Name));
    button->setCheckable(true);
    const int tag = b.Tag;
    connect(button, &QPushButton::clicked, this,
            [this, tag] { Run([&] { viewer_.Toolbar().DocClick(tag); }); });
    pageButtons_[b.Name] = button;
    row->addWidget(button);
  }
  row->addStretch();
  layout->addLayout(row);
  tender_ = new QStackedWidget(page);
  tender_->setObjectName("AdvPageControl_Tender");
  // The order is the numbering of the toolbar's ActiveDocPage, and the two previews are put into
  // pages 0 and 1 by that number.
  const char* pages[] = {"AdvTS0_Beschreibung", "AdvTS1_Ausschreibung", "AdvTS2_Betrieb",
                         "AdvTS2_Aufbau", "AdvTS3_Schaltbild"};
  for (const char* name : pages) {
    QWidget* sub = NamedPanel(tender_, name);
    auto* subLayout = new QVBoxLayout(sub);
    subLayout->setContentsMargins(0, 0, 0, 0);
    tender_->addWidget(sub);
  }
  // Relies on the layout each sub page has just been given; the index is the position in the list
  // above.
  auto addPreview = [this](int index, const char* title) {
    auto* preview = new TFormPIPreview(false, prompts_, tender_->widget(index));
    preview->Preview().ImageDir = Globals().PIPicsDir;
    preview->Preview().PageTitle = title;  // translated into the preview's language
    tender_->widget(index)->layout()->addWidget(preview);
    return preview;
  };
  piPreview_ = addPreview(0, "Produktinformation");
  piPreview_->setObjectName("PIPreview");
  tenderPreview_ = addPreview(1, "Ausschreibungstext");
  tenderPreview_->setObjectName("TenderPreview");
  layout->addWidget(tender_, 1);
  return page;
}

QWidget* TFormViewer::BuildOfferPage() {
  offerPage_ = NamedPanel(this, "AdvTS4_Offer");
  // The page has no layout of its own, so each resize has to run LayoutOffer.
  offerPage_->installEventFilter(this);
  QWidget* prices = NamedPanel(offerPage_, "Panel6");
  auto* priceLayout = new QHBoxLayout(prices);
  priceLayout->setContentsMargins(0, 0, 0, 0);
  auto* discountLabel = new QLabel(prices);
  discountLabel->setObjectName("Label_Discount");
  priceLayout->addWidget(discountLabel);
  EditDiscount = new QLineEdit(prices);
  EditDiscount->setObjectName("EditDiscount");
  EditDiscount->setFixedWidth(60);
  // Set before the signals are connected, so the starting value does not reach the model as a
  // discount.
  EditDiscount->setText("0");
  priceLayout->addWidget(EditDiscount);
  priceLayout->addWidget(new QLabel("%", prices));
  for (const char* name : {"Label_AlternativeInfo", "Img_Alternative", "Label_ExtraArticle"}) {
    auto* label = new QLabel(offerPage_);
    label->setObjectName(name);
  }
  // Every key reaches the discount; it is taken when its entry is finished (its rule
  // refuses what is no discount) or when the program sets it.
  ui::InstallFigureRule(*EditDiscount,
                        {[this](const std::string& text) { return viewer_.DiscountRefusal(text); },
                         &prompts_, "Rabatt"});
  // Hands a discount to the model. If the model throws, Run has already shown the message and
  // taken is still true, so no second warning follows.
  const auto takeDiscount = [this](const QString& text) {
    if (showing_) return;
    std::string restore;
    bool taken = true;
    Run([&] { taken = viewer_.EditDiscountChange(text.toStdString(), &restore); });
    // Writing the kept discount back counts as a text set by the program. If it differs from what
    // the field shows, textChanged runs this function once more with the kept value before the
    // warning appears.
    if (taken) return;
    // Refused (a discount outside 0 to 100 %): the field shows the discount that stays.
    EditDiscount->setText(Qs(restore));
    prompts_.ShowMessage(TMessageKind::mkWarning, TranslateText("Rabatt"),
                         DiscountRefusalText(text.toStdString(), restore));
  };
  // Typed text waits for editingFinished, so typing 15 does not apply a discount of 1 on the way.
  // Text set by the program is not modified and is taken at once.
  connect(EditDiscount, &QLineEdit::textChanged, this, [this, takeDiscount](const QString& text) {
    if (!EditDiscount->isModified()) takeDiscount(text);
  });
  connect(EditDiscount, &QLineEdit::editingFinished, this,
          [this, takeDiscount] { takeDiscount(EditDiscount->text()); });
  // The model takes the two dialog objects, and the tab takes the model, so they are made in this
  // order.
  offerCalc_ = std::make_unique<ui::TQtOfferDialogs>(prompts_, this);
  offerDialogs_ = std::make_unique<TQtOfferListDialogs>(viewer_, this);
  offer_ = std::make_unique<TOfferModel>(
      viewer_, TOfferServices{offerCalc_.get(), offerDialogs_.get(), &prompts_});
  offerTab_ = new TOfferTab(*offer_, prompts_, *offerPage_);
  offerTab_->Relayout = [this] { LayoutOffer(); };
  // Asks the host at the moment of the call and gives null when it has no text database.
  offerTab_->ShortDescriptions = [this]() -> TDBConnection* {
    const auto& texts = viewer_.Services().Host.TextDatabase;
    return texts ? texts("TxtSDesc") : nullptr;
  };
  offerTab_->ShowTenderPage = [this] { Run([this] { viewer_.PageClick(fpTender); }); };
  return offerPage_;
}

// ---- Showing ------------------------------------------------------------------------

void TFormViewer::Translate() {
  // Each text is made from its stored key, not from what is on screen, so this may run again for
  // every change of language.
  if (offerTab_ != nullptr) offerTab_->Translate();
  for (const TToolButton& b : viewer_.Toolbar().PageButtons)
    pageButtons_[b.Name]->setText(Tr(b.Caption));
  for (const TToolButton& b : viewer_.Toolbar().DocButtons)
    pageButtons_[b.Name]->setText(Tr(b.Caption));
  for (const TToolButton& b : viewer_.Toolbar().DrawingButtons)
    pageButtons_[b.Name]->setText(Tr(b.Caption));
  for (const TToolButton& b : viewer_.Toolbar().ShortButtons) {
    QToolButton* button = shortButtons_[b.Name];
    button->setToolTip(Tr(b.Caption));
    // The other two buttons have pictures that depend on their state and get them in
    // ShowShortButtons.
    if (b.Name != "GB_StarDelta" && b.Name != "GB_LockedMotor")
      button->setIcon(ShortButtonPicture(*style(), b.Name));
    if (button->toolButtonStyle() == Qt::ToolButtonTextBesideIcon) {
      button->setText(Tr(b.Caption));
      // The hint is read after text and icon are set, since both count towards the width.
      button->setFixedWidth(button->sizeHint().width());
    }
  }
  // The new texts change how wide the buttons have to be, so the toolbar is placed only now.
  PlaceToolbar();
  for (QLabel* caption : findChildren<QLabel*>())
    if (caption->property("zephraCaption").isValid())
      caption->setText(Tr(caption->property("zephraCaption").toString().toStdString()));
  Edit_RTInfo->setText(Tr("Please select an operating point"));
  findChild<QLabel*>("Label_Discount")->setText(Tr("Discount:"));
  findChild<QLabel*>("Label_AlternativeInfo")->setText(Tr("$T_MarkAlternative"));
  findChild<QLabel*>("Label_ExtraArticle")->setText("*" + Tr("$T_ExtraArticle"));
  // the legends lie on the offer page by hand: sized anew to the texts of this language
  LayoutOffer();
  // Six labels raise the list to six columns if it has fewer. ShowTechData sets the number the
  // data needs, so Translate has to be followed by ShowState, as it is in the constructor and in
  // SetLang. The first column is for the caption and stays blank.
  ALV_TLSData->setHeaderLabels({"", Tr("Voltage") + " [V]", Tr("Frequency") + " [Hz]",
                                Tr("Weight") + " [kg]", Tr("Power") + " [kW]",
                                Tr("Current") + " [A]"});
  ALV_TLSSteps_HD->setHeaderLabels({"", Tr("Heat Power") + " [kW]", "", "", ""});
}

void TFormViewer::ShowState() {
  // Filling the widgets sends the same signals as user input. Until the flag falls again, the
  // handlers of the variants list, the distances and the discount return at once; without it they
  // would call Run, and Run would call ShowState again.
  showing_ = true;
  const bool pages = viewer_.PagesShown();
  QmSlideImage1->setVisible(!pages);
  SmoothPanel_PageControl->setVisible(pages);
  AdvPageControl1->setVisible(pages);
  SmoothPanel_List->setVisible(pages);
  ShowButtons();
  ShowVariants();
  ShowTechData();
  ShowSidePanel();
  ShowSlides();
  // Written only when it differs: setting the text moves the cursor to the end, which would
  // disturb someone typing a distance.
  if (EditLpAxm->text().toStdString() != viewer_.LpAxmText())
    EditLpAxm->setText(Qs(viewer_.LpAxmText()));
  if (Edit_TLSNoise->text().toStdString() != viewer_.TLSNoiseText())
    Edit_TLSNoise->setText(Qs(viewer_.TLSNoiseText()));
  const std::string discount = FloatToStr(viewer_.RabattSatz());
  // The figures are compared, not the texts, so an entry such as 5.0 for a discount of 5 stays as
  // typed, and an empty field counts as 0. A field with the focus is left alone, because its entry
  // is not finished yet.
  if (!EditDiscount->hasFocus() &&
      ParseFloatDef(EditDiscount->text().toStdString(), 0) != viewer_.RabattSatz())
    EditDiscount->setText(Qs(discount));
  showing_ = false;
}

void TFormViewer::ShowButtons() {
  const TFanViewToolbar& toolbar = viewer_.Toolbar();
  auto look = [](QPushButton* button, const TToolButton& b) {
    button->setVisible(b.Visible);
    button->setChecked(b.Down);
    QFont font = button->font();
    font.setFamily(Qs(b.FontName));
    button->setFont(font);
  };
  for (const TToolButton& b : toolbar.PageButtons) look(pageButtons_[b.Name], b);
  for (const auto* group : {&toolbar.DocButtons, &toolbar.DrawingButtons})
    for (const TToolButton& b : *group) {
      look(pageButtons_[b.Name], b);
      // These buttons stand in a layout and need only their height. The page buttons get their
      // whole geometry in PlaceToolbar.
      pageButtons_[b.Name]->setFixedHeight(b.Height);
    }
  ShowShortButtons();
  AdvPageControl1->setCurrentIndex(toolbar.ActivePage);
  tender_->setCurrentIndex(toolbar.ActiveDocPage);
  // documents_ is null until the constructor has made it. Until then drawing page 1 maps to index
  // 0 and page 2 to index 1, and a page 0 also gives index 0.
  drawing_->setCurrentIndex(documents_ ? documents_->DrawingStackIndex(toolbar.ActiveDrawingPage)
                                       : std::max(0, toolbar.ActiveDrawingPage - 1));
}

void TFormViewer::ShowShortButtons() {
  for (const TToolButton& b : viewer_.Toolbar().ShortButtons) {
    QToolButton* button = shortButtons_[b.Name];
    button->setVisible(b.Visible);
    button->setEnabled(b.Enabled);
    button->setChecked(b.Down);
    if (b.Name == "GB_StarDelta" || b.Name == "GB_LockedMotor")
      button->setIcon(ButtonPicture(b.ImageIndex));
  }
  // Hiding or showing a button changes where the ones after it stand.
  PlaceToolbar();
}

void TFormViewer::ShowVariants() {
  const auto& columns = viewer_.Columns();
  QStringList captions;
  for (const TVariantColumn& c : columns) captions << Qs(c.Caption);
  ALV_Variants->clear();
  ALV_Variants->setColumnCount(static_cast<int>(columns.size()));
  ALV_Variants->setHeaderLabels(captions);
  for (std::size_t i = 0; i < columns.size(); ++i)
    ALV_Variants->setColumnWidth(static_cast<int>(i), columns[i].Width);
  for (int r = 0; r < static_cast<int>(viewer_.Rows().size()); ++r) {
    const TVariantRow& row = viewer_.Rows()[r];
    auto* item = new QTreeWidgetItem(ALV_Variants);
    for (std::size_t i = 0; i < row.Texts.size(); ++i)
      item->setText(static_cast<int>(i), Qs(row.Texts[i]));
    // Hidden and not skipped, so that the item's position stays equal to the model's row number.
    item->setHidden(!viewer_.RowListed(r));
  }
  // A negative row means that nothing is selected; the new list then keeps no current item from
  // here.
  if (viewer_.SelectedRow() >= 0)
    ALV_Variants->setCurrentItem(ALV_Variants->topLevelItem(viewer_.SelectedRow()));
  Edit_RTInfo->setVisible(viewer_.RTInfoVisible());
}

void TFormViewer::ShowTechData() {
  const TTechData& data = viewer_.TechData();
  APC_TecData->setCurrentIndex(static_cast<int>(data.Page));
  // Text and visibility come from the data under the label's own name. The heights, the hidden
  // second values and the arrangement below build on this and have to follow it.
  for (auto& [name, label] : techLabels_) {
    if (name == "MemoComments")
      label->setText(Qs(data.Comments));
    else
      label->setText(Qs(data.Get(name)));
    label->setVisible(data.Shown(name));
  }
  for (const auto& [name, height] : data.Height) {
    auto it = techLabels_.find(name);
    // The data may name a height for something that is no label here; it is skipped.
    if (it == techLabels_.end()) continue;
    QRect geometry = it->second->geometry();
    geometry.setHeight(height);
    it->second->setGeometry(geometry);
  }
  // A first value spanning both lines covers the second line: its label is not shown.
  for (const std::string& column : TwoLineNominalColumns()) {
    const auto height = data.Height.find(column + "1");
    if (height != data.Height.end() && height->second == kValueBothLines)
      techLabels_[column + "2"]->hide();
  }
  if (auto* erp = findChild<QLabel*>("Panel_ErPData_Caption")) {
    // The caption depends on the data, so its key is stored as well; otherwise the next Translate
    // would bring back the former one.
    erp->setProperty("zephraCaption", Qs(data.ErPCaption));
    erp->setText(Tr(data.ErPCaption));
  }
  for (auto& [name, panel] : techPanels_) {
    panel->setVisible(data.Shown(name));
    auto top = data.Top.find(name);
    if (top != data.Top.end()) panel->move(panel->x(), top->second);
  }
  // Reads which heads and panels are hidden and which tops the data gives, so it runs after both
  // have been set.
  ArrangeTechData();
  // Air curtain: the base columns and those of the heating data of this variant.
  ALV_TLSData->setColumnCount(data.TLSColumns);
  // Without data the list gets no row at all, not a blank one.
  FillRows(ALV_TLSData, data.TLSRow.empty() ? std::vector<std::vector<std::string>>{}
                                            : std::vector<std::vector<std::string>>{data.TLSRow});
  ALV_TLSData->setColumnWidth(0, 0);
  for (int i = 1; i < data.TLSColumns; ++i) ALV_TLSData->setColumnWidth(i, 110);
  ALV_TLSSteps_AF->setColumnCount(static_cast<int>(data.StepHeads.size()));
  QStringList stepHeads;
  for (const std::string& head : data.StepHeads) stepHeads << Qs(head);
  ALV_TLSSteps_AF->setHeaderLabels(stepHeads);
  ALV_TLSSteps_AF->setColumnHidden(0, true);  // the caption column, empty for the steps
  FillRows(ALV_TLSSteps_AF, data.StepRows);
  // the steps' columns widen to their captions and values
  std::vector<int> stepWidths;
  for (int i = 0; i < ALV_TLSSteps_AF->columnCount(); ++i)
    stepWidths.push_back(ALV_TLSSteps_AF->columnWidth(i));
  ui::FitColumns(*ALV_TLSSteps_AF, stepWidths);
  FillRows(ALV_TLSSteps_HD, data.HeatRows);
  // The three heat values stand in columns 2 to 4, each headed by its name and unit, for example
  // Label_TLSHD1 and Label_TLSUnitHD1 in column 2. The head of column 1 is set in Translate.
  for (int i = 1; i <= 3; ++i)
    ALV_TLSSteps_HD->headerItem()->setText(i + 1,
                                           Qs(data.Get("Label_TLSHD" + std::to_string(i)) + " " +
                                              data.Get("Label_TLSUnitHD" + std::to_string(i))));
}

void TFormViewer::ShowSidePanel() {
  const TSidePanel& panel = viewer_.SidePanel();
  for (auto& [name, label] : sideLabels_) label->setText(Qs(panel.Get(name)));
  QFont font = sideLabels_["LTitle_LW"]->font();
  font.setPixelSize(panel.LWFontSize + 3);
  sideLabels_["LTitle_LW"]->setFont(font);
  // the nozzle pressure's row only for a point with one, the control row (a voltage or a
  // frequency) only with a figure, as the data sheet prints it
  for (const char* row : {"dpInlet", "Con"}) {
    // An empty value hides the title and the unit too, so no line is left with a name but no
    // figure.
    const bool shown = !panel.Get(std::string("LValue_") + row).empty();
    for (const char* kind : {"LTitle_", "LValue_", "LUnit_"})
      sideLabels_[kind + std::string(row)]->setVisible(shown);
  }
  LFiller_3->setCursor(panel.LinkHandCursor ? Qt::PointingHandCursor : Qt::ArrowCursor);
  QFont link = LFiller_3->font();
  link.setUnderline(viewer_.LinkHot());
  LFiller_3->setFont(link);
  QPalette palette = LFiller_3->palette();
  // Both cases set the colour, so it returns to that of normal text when the pointer leaves the
  // link.
  palette.setColor(QPalette::WindowText, viewer_.LinkHot() ? palette.color(QPalette::Link)
                                                           : palette.color(QPalette::Text));
  LFiller_3->setPalette(palette);
  // The panel is as wide as its longest line: it is laid out again at once for the new
  // texts, before anything is painted, also where no resize of the view follows. Its own
  // grid first, so that the width it asks for is the one of the new texts (until then the
  // page would place it with the width of the texts before), then the page.
  QWidget* values = LFiller_3->parentWidget();
  values->layout()->activate();
  if (QLayout* page = values->parentWidget()->layout()) {
    page->invalidate();
    page->activate();
  }
}

void TFormViewer::ShowSlides() {
  // ShowState runs after every action, and this keeps the picture files from being read each time:
  // they are loaded when the number of slides differs from the number held.
  if (images_->Count() == static_cast<int>(viewer_.Slides().size())) return;
  images_->Clear();
  for (const TSlidePicture& slide : viewer_.Slides())
    images_->Add(Qs(slide.Name), QImage(Qs(slide.File)));
  QmSlideImage1->SetImageIndex(viewer_.SlideIndex());
  // The slide show runs only while no pages are shown and there is more than one picture to change
  // between.
  QmSlideImage1->SetStartSlide(!viewer_.PagesShown() && images_->Count() > 1);
}

void TFormViewer::UpdateArticle(const TAccessorie& article, TArticleChange what) {
  offer_->UpdateArticle(article, what);
}

void TFormViewer::LayoutOffer() {
  constexpr int kQuickInfoWidth = 260;
  // The page can be resized before the offer tab exists, and the lists looked up below would then
  // be missing.
  if (offerTab_ == nullptr) return;
  auto* fans = offerPage_->findChild<QWidget*>("MLV_Fans");
  auto* accessories = offerPage_->findChild<QWidget*>("MLV_Accessories");
  auto* special = offerPage_->findChild<QWidget*>("PanelSpecAcc");
  auto* prices = offerPage_->findChild<QWidget*>("Panel6");
  // A page not yet shown keeps the size of a widget never laid out, narrower than the
  // quick info: the lists take no width until the page has its own.
  const int width = std::max(0, offerPage_->width() - 12 - kQuickInfoWidth);
  // Placed upwards from the bottom edge with gaps of 4 pixels. On a page 600 high the prices take
  // 516 to 596 and the special accessories 486 to 512.
  prices->setGeometry(4, offerPage_->height() - 84, offerPage_->width() - 8, 80);
  special->setGeometry(4, prices->y() - 30, width, 26);
  fans->setFixedWidth(width);
  // The first free line below the fans is bottom() + 1, because QRect::bottom() is the last line
  // inside. isVisibleTo asks whether the panel would show if the page did, so the result is also
  // right while another page is in front.
  const TOfferLayout layout = OfferLayout(
      {fans->geometry().bottom() + 1, special->isVisibleTo(offerPage_), special->y(), prices->y()});
  accessories->setGeometry(4, layout.AccessoriesTop, width, std::max(0, layout.AccessoriesHeight));
  // On a page 1000 wide the lists get 1000 - 12 - 260 = 728 pixels from 4 on; the quick info
  // starts at 736 and ends at 996, 4 before the edge.
  offerTab_->PlaceQuickInfo(QRect(width + 8, 4, kQuickInfoWidth, std::max(0, prices->y() - 8)));
  for (const char* name : {"Label_AlternativeInfo", "Img_Alternative", "Label_ExtraArticle"}) {
    QWidget* label = offerPage_->findChild<QWidget*>(name);
    label->move(name == std::string("Label_ExtraArticle")
                    ? 500
                    : (name == std::string("Img_Alternative") ? 4 : 24),
                layout.LegendTop);
    label->adjustSize();
  }
}

// ---- Events ---------------------------------------------------------------------------

void TFormViewer::Run(const std::function<void()>& action) {
  // An exception must not leave a slot and pass through Qt's event loop, so a standard one ends
  // here as a message. ShowState follows in either case: after a failure the widgets go back to
  // what the model really holds.
  try {
    action();
  } catch (const std::exception& e) {
    prompts_.ShowMessage(TMessageKind::mkError, "", e.what());
  }
  ShowState();
}

bool TFormViewer::event(QEvent* event) {
  // Posted by the page buttons. Returning true ends the handling of this event here.
  if (event->type() == kRefreshChartEvent) {
    emit RefreshChart();
    return true;
  }
  return QWidget::event(event);
}

bool TFormViewer::eventFilter(QObject* watched, QEvent* event) {
  // The filter only listens: each event is passed on at the end, so the watched widgets still
  // handle it themselves.
  if (watched == techScroll_ && event->type() == QEvent::Resize) {
    ArrangeTechData();
  } else if (watched == SmoothPanel_PageControl &&
             (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
    // Being shown counts as well as being resized, because PlaceToolbar narrows the buttons only
    // while the panel is visible.
    PlaceToolbar();
  } else if (watched == LFiller_3) {
    // Each of these goes through Run, so ShowSidePanel redraws the underline and the colour of the
    // link at once.
    if (event->type() == QEvent::Enter)
      Run([this] { viewer_.LinkEnter(); });
    else if (event->type() == QEvent::Leave)
      Run([this] { viewer_.LinkLeave(); });
    else if (event->type() == QEvent::MouseButtonRelease)
      Run([this] { viewer_.LinkClick(); });
  } else if (watched == offerPage_ && event->type() == QEvent::Resize) {
    LayoutOffer();
  } else if (watched == variantsViewport_ && event->type() == QEvent::Resize) {
    viewer_.ResizeVariantColumns(ALV_Variants->viewport()->width());
    if (!viewer_.Columns().empty())
      ALV_Variants->setColumnWidth(static_cast<int>(viewer_.Columns().size()) - 1,
                                   viewer_.Columns().back().Width);
  }
  return QWidget::eventFilter(watched, event);
}

void TFormViewer::PlaceToolbar() {
  // The buttons keep their places while they fit. In a narrower view the short buttons
  // move left to end inside it, and the page buttons narrow to leave them the room.
  const TFanViewToolbar& toolbar = viewer_.Toolbar();
  // The short buttons side by side, each as wide as it is (the labelled ones wider than
  // the 30 pixels of the others).
  constexpr int kShortButtonGap = kShortButtonStep - 30;
  // Two sums over the short buttons: the shown ones decide where the row starts, all of them
  // decide how much room the page buttons get.
  int shownWidth = 0, allWidth = 0;
  for (const TToolButton& b : toolbar.ShortButtons) {
    const int w = shortButtons_[b.Name]->width() + kShortButtonGap;
    allWidth += w;
    if (b.Visible) shownWidth += w;
  }
  // The page buttons' room is what every short button, shown or not, leaves them, and
  // every page button's text decides between the even step and widths by text: so the
  // page buttons are the same in every fan view of one width (a fan grid shows fewer
  // short buttons than a single fan) and from page to page.
  const int width = SmoothPanel_PageControl->width();
  const int pages = static_cast<int>(toolbar.PageButtons.size());
  int pageStep = kPageButtonStep;
  if (SmoothPanel_PageControl->isVisible() && kShortButtonFirstLeft + allWidth > width) {
    // A room of 503 pixels for five buttons that need more gives a step of 100. In a very narrow
    // view the room falls below zero and the step with it; every text is then too wide for it, and
    // the widths by text take over.
    const int room = std::max(0, width - allWidth) - 8;
    if (pages > 0 && pages * kPageButtonStep > room) pageStep = room / pages;
  }
  int shortLeft = kShortButtonFirstLeft;
  if (SmoothPanel_PageControl->isVisible() && shortLeft + shownWidth > width)
    shortLeft = std::max(0, width - shownWidth);
  // A page button never narrows below its text with the style's margins inside its
  // frame: when the even step is too narrow for a text, each button takes the width its
  // own text needs, side by side. The need is the text's in the wider of the pressed and
  // the released font, so that the buttons keep their widths from page to page.
  const int gap = kPageButtonStep - kPageButtonWidth;
  const int pageWidth = pageStep - gap;
  std::vector<int> widths;
  bool even = true;
  for (const TToolButton& b : toolbar.PageButtons) {
    const QPushButton* button = pageButtons_[b.Name];
    int textWidth = 0;
    for (const char* family : {kButtonFontDown, kButtonFontUp}) {
      QFont font = button->font();
      font.setFamily(QString::fromLatin1(family));
      textWidth = std::max(textWidth, QFontMetrics(font).horizontalAdvance(button->text()));
    }
    const int need = textWidth + ui::ButtonTextMargins(*button) + 4;
    widths.push_back(need);
    even = even && need <= pageWidth;
  }
  int pageLeft = 0;
  for (std::size_t i = 0; i < toolbar.PageButtons.size(); ++i) {
    const TToolButton& b = toolbar.PageButtons[i];
    const int w = even ? pageWidth : widths[i];
    // Dividing the designed left edge by the designed step gives the button's slot, which is
    // multiplied by the step in use: slot 2 at a step of 100 stands at 200. With widths by text,
    // the button follows the last visible one.
    const int x = even ? b.Left / kPageButtonStep * pageStep : pageLeft;
    pageButtons_[b.Name]->setGeometry(x, (kToolbarHeight - b.Height) / 2, w, b.Height);
    // Counted in both cases, since the short buttons need the end of the last visible page button.
    // A hidden button takes no place.
    if (b.Visible) pageLeft = x + w + gap;
  }
  // The page buttons come first: the short ones start at least 4 pixels behind them, even when
  // that is further right than the place worked out above.
  shortLeft = std::max(shortLeft, pageLeft + 4);
  int left = shortLeft;
  for (const TToolButton& b : toolbar.ShortButtons) {
    if (!b.Visible) continue;
    QToolButton* button = shortButtons_[b.Name];
    button->move(left, (kToolbarHeight - 30) / 2);
    left += button->width() + kShortButtonGap;
  }
}

void TFormViewer::ArrangeTechData() {
  // The panels as wide as the view (at most as designed). Columns that do not fit wrap
  // into further rows; the panels below move down by the rows added above them.
  if (techScroll_ == nullptr || techScroll_->widget() == nullptr || !curves_ ||
      APC_TecData->currentWidget() != techScroll_)
    return;
  // The scroll bar's width is taken off whether it shows or not, so the number of columns per row
  // does not change when the bar appears.
  const int scrollBar = techScroll_->verticalScrollBar()->sizeHint().width();
  // With a view 800 wide and a bar of 17 this gives 771 pixels, and so 771 / 78 = 9 nominal
  // columns per row below.
  const int room = std::clamp(techScroll_->width() - scrollBar - 12, 200, kTechPanelWidth);
  std::map<const QWidget*, int> added;
  for (const TTechColumns& panel : techColumns_) {
    const int perRow = std::max(1, room / panel.Width);
    int shown = 0;
    for (const std::vector<QLabel*>& column : panel.Columns) {
      // isHidden tells whether the column was hidden on purpose, not whether it is on screen, so
      // this also works while the page is covered. Hidden columns leave no gap.
      if (column.front()->isHidden()) continue;
      // With 9 per row, the column after ten shown ones goes to row 1 at x = 78, and its head from
      // 20 down to 104.
      const int row = shown / perRow, x = (shown % perRow) * panel.Width;
      for (std::size_t i = 0; i < column.size(); ++i)
        if (column[i] != nullptr) column[i]->move(x, panel.Tops[i] + row * panel.RowHeight);
      ++shown;
    }
    // Rounded up: 13 shown columns at 9 per row make 2 rows and add 84 pixels to a nominal panel.
    // With no column shown it counts as one row, so the panel keeps its built height.
    const int rows = std::max(1, (shown + perRow - 1) / perRow);
    added[panel.Panel] = (rows - 1) * panel.RowHeight;
    panel.Panel->resize(room, panel.Height + added[panel.Panel]);
  }
  // the panels' tops as the data places them (the first one as built), each moved down
  // by the rows added to the shown panels above it
  const TTechData& data = viewer_.TechData();
  // The tops are taken from the data and not from the panels' present places; otherwise each
  // further call would add the shift again.
  const auto designedTop = [&data](const std::string& name) {
    const auto top = data.Top.find(name);
    return top != data.Top.end() ? top->second : kNomDataTop;
  };
  int bottom = 0;
  for (auto& [name, panel] : techPanels_) {
    if (added.find(panel) == added.end()) panel->resize(room, panel->height());
    if (auto* caption = panel->findChild<QLabel*>(Qs(name + "_Caption")))
      caption->resize(std::min(300, room), caption->height());
    if (panel->isHidden()) continue;
    int shift = 0;
    // Panels are compared by their designed top, so the order in which the map yields them does
    // not matter. The strict comparison keeps a panel from being moved by its own added rows, and
    // hidden panels add nothing.
    for (const auto& [otherName, other] : techPanels_) {
      const auto rows = added.find(other);
      if (rows != added.end() && !other->isHidden() && designedTop(otherName) < designedTop(name))
        shift += rows->second;
    }
    panel->move(panel->x(), designedTop(name) + shift);
    bottom = std::max(bottom, panel->geometry().bottom());
  }
  if (auto* memo = techLabels_["MemoComments"]) memo->resize(std::min(1000, room), memo->height());
  QTableWidget& sound = curves_->Page().SoundTable();
  sound.resize(room, sound.height());
  QWidget* content = techScroll_->widget();
  // as tall as the panels: the page scrolls to the last of them, not into an empty strip
  content->setMinimumSize(room + 8, bottom + 8);
  // The minimum size alone would only make the content grow; this also lets it shrink when columns
  // fit into fewer rows again.
  content->resize(room + 8, bottom + 8);
}

void TFormViewer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // isVisible is also false while the view itself is not on screen, so panels are resized only
  // when the pages can be seen.
  if (AdvPageControl1->isVisible()) ResizePanels();
}

void TFormViewer::ShowFanGrid(const TPicPlenivo& grid) {
  imageFG_ = FanGridImage(grid, Globals().PicsDir);
  // The file is for readers that need a path, see CompareSource. QTemporaryFile deletes its file
  // with the object, so a new grid also removes the file of the one before.
  imageFGFile_ = std::make_unique<QTemporaryFile>(QDir::tempPath() + "/ImageFG_XXXXXX.png");
  // If the file cannot be created or written, the pointer is reset and CompareSource passes an
  // empty path; the image itself is kept and shown all the same. Closing finishes the writing but
  // leaves the file in place under its name.
  if (!imageFGFile_->open() || !imageFG_.save(imageFGFile_.get(), "PNG"))
    imageFGFile_.reset();
  else
    imageFGFile_->close();
  ui::ShowFittedPicture(*ImageDrawing, imageFG_);
}

// ---- IFanView -----------------------------------------------------------------------

void TFormViewer::LoadFan(const TFanListItem& fan) {
  // The request is filled first, because Load is given the request as a whole.
  viewer_.Request().Fan = CopyFanEntry(fan);
  Run([this] { viewer_.Load(viewer_.Request()); });
}

TCompareSource TFormViewer::CompareSource() const {
  // CompareSourceOf takes a viewer that is not constant, while this method is const, hence the
  // cast. Without a grid picture on disk the path is empty.
  return CompareSourceOf(const_cast<TFanViewer&>(viewer_), curves_->Charts(),
                         imageFGFile_ ? imageFGFile_->fileName().toStdString() : std::string());
}

void TFormViewer::Show() {
  // A view in a page of the main window's page control shows when its tab is chosen: shown
  // while another tab is chosen (the views a search opens one after another), it would lie
  // in that tab under its view and show through that view's gaps.
  const auto* pages = qobject_cast<const QStackedWidget*>(parentWidget());
  if (pages == nullptr || pages->currentWidget() == this) show();
  // Runs even when the view stays hidden behind another tab, so its captions and figures are ready
  // when that tab is chosen. The point is calculated only for a direct load with a fan present.
  Run([this] {
    viewer_.SetCurveCaptions();
    if (viewer_.Request().DirectLoad && viewer_.Fan() != nullptr) viewer_.CalcOP();
  });
}

void TFormViewer::SetUnit() {
  Run([this] { viewer_.SetUnit(); });
}

void TFormViewer::SetOPPoint() {
  Run([this] {
    viewer_.TakeRequestTarget();
    viewer_.SetOPPoint();
  });
}

void TFormViewer::SetLang() {
  // Before the model's own change, because Translate also writes headers and captions that
  // ShowState, at the end of Run, then completes from the model.
  Translate();
  Run([this] { viewer_.SetLang(); });
}

void TFormViewer::SetCurrencyUnit() {
  Run([this] { viewer_.SetCurrencyUnit(); });
}
void TFormViewer::ResizePanels() {
  Run([this] {
    viewer_.ResizePanels();
    curves_->ArrangeColumn();
  });
}
void TFormViewer::SetShortButtons() {
  Run([this] { viewer_.SetShortButtons(); });
}

bool TFormViewer::SelectVariant(const TVariantChoice& choice) {
  // Also the answer when the selection throws: the message has been shown and the caller sees no
  // match.
  bool found = false;
  Run([&] { found = viewer_.SelectVariant(choice); });
  return found;
}

// Set by the program and so not marked as modified: textChanged hands it to the model at once,
// with the same refusal message as for a typed one. A text equal to the present one sends no
// signal and changes nothing.
void TFormViewer::SetDiscountText(const std::string& text) { EditDiscount->setText(Qs(text)); }

bool TFormViewer::ShowsFirstPage() const {
  return viewer_.PagesShown() && viewer_.Toolbar().ActivePage == fpLineFields;
}

void TFormViewer::CalcOP() {
  Run([this] {
    viewer_.TakeRequestTarget();
    viewer_.CalcOP();
  });
}

void TFormViewer::ChangeMyData() {
  Run([this] { viewer_.ChangeMyData(); });
}
void TFormViewer::SetVolPresFacts() {
  Run([this] { viewer_.SetVolPresFacts(); });
}
void TFormViewer::ShowErPCalculation() {
  Run([this] { viewer_.ShowErPCalculation(); });
}
void TFormViewer::CreateMyMotor(double freq) {
  Run([this, freq] { viewer_.CreateMyMotor(freq); });
}
void TFormViewer::CreateMyCurves() {
  Run([this] { viewer_.CreateMyCurves(); });
}

void TFormViewer::LoadDataFromProject() {
  // Qualified with the namespace, since the plain name would mean this method itself, which takes
  // no argument. The same applies to SaveProjectOPData.
  Run([this] { zephra::LoadDataFromProject(viewer_); });
}

void TFormViewer::SaveProjectOPData() {
  Run([this] { zephra::SaveProjectOPData(viewer_); });
}

bool TFormViewer::CanClose() {
  // If the question itself fails, its error is shown and the view may still close.
  bool can = true;
  Run([&] { can = CanDropViewChanges(viewer_, prompts_); });
  return can;
}

bool TFormViewer::Export2PA() {
  bool wrote = false;
  Run([&] { wrote = ExportFanQuotation(viewer_, prompts_); });
  return wrote;
}

void TFormViewer::EditAddOPs() {
  TZephra& engine = viewer_.Engine();
  if (viewer_.Fan() == nullptr) return;
  engine.CustomOPEdit = true;
  TOPsEditor editor(engine);
  // The diagram switch travels with the editor and is read back after the dialog, however the
  // dialog was closed.
  editor.ShowInDiagram = curves_->Charts().ShowOPsInField;
  // the position keeps the points of a fixed point only: the points as they were (the
  // dialog cancelled), the diagram switch or the points of a free point leave it unmarked
  viewer_.MarkOnlyChanges([&] {
    {
      // The inner block ends the dialog's life before the points are used, so the charts are
      // filled after its window is gone.
      ui::TFormOPs dialog(editor, this);
      dialog.FillData(false);
      dialog.exec();
    }
    Run([&] {
      curves_->Charts().ShowOPsInField = editor.ShowInDiagram;
      curves_->RefillPartialLoads();
      curves_->PointCalculated(viewer_);
      viewer_.MarkDirty();
      viewer_.SetShortButtons();
    });
  });
  // The ShowState inside Run came before MarkOnlyChanges had finished. This one shows the state as
  // it was left after that.
  ShowState();
}

// Goes through the button and not straight to the model: Qt ignores click() on a disabled button,
// so the command is available exactly when the button is.
void TFormViewer::FanCountClick() { shortButtons_["GB_FanCount"]->click(); }

void TFormViewer::ToggleIgnorePics() {
  TPIPreview& preview = piPreview_->Preview();
  preview.IgnorePics = !preview.IgnorePics;
  // Preview and data sheet share one switch, so the printed sheet follows what the preview shows.
  dataSheet_->IgnorePics = preview.IgnorePics;
  // A product information already shown is loaded again to take on the switch; with none shown
  // there is nothing to redo.
  if (TProductInfo* shown = preview.myPI()) Run([&] { preview.LoadPI(shown, TNZType::ntProg); });
}

bool TFormViewer::FillNPData(TNPData& data) const { return FillNPDataFromViewer(data, viewer_); }

}  // namespace zephra::viewer
