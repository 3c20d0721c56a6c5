/*
 * Fills the drawing and documentation pages of the fan view and offers their files for download,
 * saving or request by mail. The constructor builds the widgets into the pages it is given and
 * then registers with the viewer, whose events rebuild the contents. ShowDrawing handles the
 * drawing side, with separate paths for a plain fan and a fan grid, and FillDocumentation the
 * wiring diagram, page buttons and document list. Downloads from both sides go through Released.
 * The pictures are also kept as members, from which PrintImage serves the print.
 */
#include "viewer/ui/documents/documents_page_form.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/prompts.h"
#include "base/text/numbers.h"
#include "base/ui/column_fit.h"
#include "base/ui/dl_panel_form.h"
#include "base/ui/picture_label.h"
#include "base/ui/rich_text.h"
#include "base/ui/search_screen.h"
#include "engine/fan_list.h"
#include "engine/variants.h"
#include "engine/zephra.h"
#include "viewer/core/documents_page.h"
#include "viewer/core/drawing_rules.h"
#include "viewer/core/pic_plenivo.h"
#include "viewer/core/view_exports.h"
#include "viewer/ui/documents/pi_preview_form.h"

namespace zephra::viewer {

namespace {

QString Qs(const std::string& text) { return QString::fromStdString(text); }
QString Tr(const char* text) { return Qs(TranslateText(text)); }

QLabel* NamedLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setWordWrap(true);
  return label;
}

QTreeWidget* NamedTree(QWidget* parent, const char* name, int columns) {
  auto* tree = new QTreeWidget(parent);
  tree->setObjectName(name);
  tree->setColumnCount(columns);
  tree->setRootIsDecorated(false);
  tree->setSelectionMode(QAbstractItemView::NoSelection);
  return tree;
}

// A label showing a link; activating it runs the action.
QLabel* LinkLabel(QWidget* parent, const char* name, const std::function<void()>& action) {
  QLabel* label = NamedLabel(parent, name);
  label->setTextFormat(Qt::RichText);
  // The action is copied into the connection, and with the label as context the connection ends
  // when the label is deleted.
  QObject::connect(label, &QLabel::linkActivated, label, [action](const QString&) { action(); });
  return label;
}

// The target is a dummy: it only makes the label emit linkActivated. Escaping keeps characters
// such as & or < in a translated text from being read as markup.
QString Link(const QString& text) { return "<a href=\"#\">" + text.toHtmlEscaped() + "</a>"; }

// Decimals of the inch sizes: the larger count of decimals of the free sizes.
int GridDigits(const TFGData& grid) {
  // Free sizes of 10.25 and 8.5 inches have two decimals and one, so 2 is returned; for a grid
  // that is not in inches it is 0.
  if (grid.GeoSystem != gsinch) return 0;
  return std::max(DecimalCount(FloatToStrDot(grid.FreeHeight)),
                  DecimalCount(FloatToStrDot(grid.FreeWidth)));
}

}  // namespace

TDrawingMailSettings& DrawingMailSettings() {
  // One object for the whole program, created at the first call; a change made through the
  // reference is seen by every later caller.
  static TDrawingMailSettings settings;
  return settings;
}

// The pages and stacks are kept by reference and must outlive this object. The drawing stack needs
// its first two pages already in place, the documentation page a QVBoxLayout, and the wiring and
// scheme pages box layouts of their own, since those layouts are used without a check.
TFanDocumentPages::TFanDocumentPages(TFanViewer& viewer, IPrompts& prompts,
                                     QStackedWidget& drawingStack, QLabel& drawingImage,
                                     QWidget& docPage, QStackedWidget& docStack,
                                     TFormPIPreview& tenderPreview,
                                     std::function<QImage(const TPicPlenivo&)> showGrid)
    : QObject(nullptr),
      viewer_(viewer),
      prompts_(prompts),
      drawingStack_(drawingStack),
      docStack_(docStack),
      tenderPreview_(tenderPreview),
      showGrid_(std::move(showGrid)) {
  // The default progress window; the member can be replaced. The top-level window is looked up
  // when a download starts, because the stack may not be placed in it yet at construction.
  NewProgress = [this](const std::string& name) -> std::unique_ptr<IProgress> {
    return std::make_unique<ui::TProgressWindow>(docStack_.window(), 1, name, true);
  };
  // page 1: the drawing image with the download area and the fan-grid data beside it
  QWidget* drawingPage = drawingStack.widget(0);
  // The page may come with a box layout or with none. The image is taken out of its old layout
  // first, so that it can move into a row with the side column.
  auto* pageLayout = qobject_cast<QBoxLayout*>(drawingPage->layout());
  if (pageLayout == nullptr) pageLayout = new QVBoxLayout(drawingPage);
  pageLayout->removeWidget(&drawingImage);
  auto* row = new QHBoxLayout;
  pageLayout->addLayout(row, 1);
  ImageDrawingProg = &drawingImage;
  row->addWidget(ImageDrawingProg, 1);
  auto* side = new QVBoxLayout;
  row->addLayout(side);
  SB_Download = new QWidget(drawingPage);
  SB_Download->setObjectName("SB_Download");
  SB_Download->setFixedWidth(230);
  side->addWidget(SB_Download);
  Panel_FGData = new QWidget(drawingPage);
  Panel_FGData->setObjectName("Panel_FGData");
  Panel_FGData->setFixedWidth(300);  // the measures list with its four columns
  auto* data = new QVBoxLayout(Panel_FGData);
  data->setContentsMargins(0, 0, 0, 0);
  ListView_FGMeasure = NamedTree(Panel_FGData, "ListView_FGMeasure", 4);
  ListView_FGMeasure->setFixedHeight(100);
  data->addWidget(ListView_FGMeasure);
  auto* notice = NamedLabel(Panel_FGData, "Label_FGNotice");
  notice->setStyleSheet("color: red;");
  data->addWidget(notice);
  Label_FGMeasureEmail = LinkLabel(Panel_FGData, "Label_FGMeasureEmail", [this] { FanGridMail(); });
  data->addWidget(Label_FGMeasureEmail);
  side->addWidget(Panel_FGData);
  Panel_Cabinet = new QWidget(drawingPage);
  Panel_Cabinet->setObjectName("Panel_Cabinet");
  Panel_Cabinet->setFixedWidth(280);
  auto* cabinet = new QVBoxLayout(Panel_Cabinet);
  cabinet->setContentsMargins(0, 5, 0, 0);
  cabinet->addWidget(NamedLabel(Panel_Cabinet, "Image_Cabinet"));
  LV_CabinetMeasure = NamedTree(Panel_Cabinet, "LV_CabinetMeasure", 3);
  LV_CabinetMeasure->setFixedHeight(60);
  cabinet->addWidget(LV_CabinetMeasure);
  side->addWidget(Panel_Cabinet);
  side->addStretch();

  // page 2: the fan unit of a fan grid
  QWidget* fanUnitPage = drawingStack.widget(1);
  auto* unit = new QVBoxLayout(fanUnitPage);
  ImageFG_FanUnit = NamedLabel(fanUnitPage, "ImageFG_FanUnit");
  ImageFG_FanUnit->setAlignment(Qt::AlignCenter);
  ImageFG_FanUnit->setMinimumSize(1, 1);  // fitted to the page, as the wiring diagram
  unit->addWidget(ImageFG_FanUnit);

  // page 0: no drawing
  noDrawingPage_ = new QWidget(&drawingStack);
  noDrawingPage_->setObjectName("ATS_NoDrawing");
  auto* none = new QVBoxLayout(noDrawingPage_);
  Label_Error = NamedLabel(noDrawingPage_, "Label_Error");
  Label_Error->setStyleSheet("color: red; font-weight: bold;");
  Label_Explanation = NamedLabel(noDrawingPage_, "Label_Explanation");
  Label_LostFile_Email =
      LinkLabel(noDrawingPage_, "Label_LostFile_Email", [this] { LostFileMail(0); });
  none->addWidget(Label_Error);
  none->addWidget(Label_Explanation);
  none->addWidget(Label_LostFile_Email);
  none->addStretch();
  // The page is appended behind the existing ones, so DrawingStackIndex finds it with indexOf and
  // does not rely on a fixed number.
  drawingStack.addWidget(noDrawingPage_);

  // documentation page: the download area beside the sub-pages, the wiring diagram
  auto* docLayout = static_cast<QVBoxLayout*>(docPage.layout());
  // The stack leaves the layout and returns inside a row, which makes room for the category
  // picture and the document list on its right.
  docLayout->removeWidget(&docStack);
  auto* docRow = new QHBoxLayout;
  docRow->addWidget(&docStack, 1);
  auto* docSide = new QVBoxLayout;
  ImageCat = NamedLabel(&docPage, "ImageCat");
  ImageCat->setFixedSize(250, 190);
  ImageCat->setAlignment(Qt::AlignCenter);
  docSide->addWidget(ImageCat);
  auto* scroll = new QScrollArea(&docPage);
  scroll->setObjectName("ScrollBox_Documents");
  scroll->setFixedWidth(250);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  SB_Documents = new QWidget(scroll);
  SB_Documents->setObjectName("SB_Documents");
  scroll->setWidget(SB_Documents);
  docSide->addWidget(scroll, 1);
  docRow->addLayout(docSide);
  docLayout->addLayout(docRow, 1);
  QWidget* wiringPage = docStack.widget(dpWiring);
  Image_Schaltbild = NamedLabel(wiringPage, "Image_Schaltbild");
  Image_Schaltbild->setAlignment(Qt::AlignCenter);
  // The diagram is fitted to the page when the page is filled; before the view is laid
  // out that is a first guess, which must not ask the window for room.
  Image_Schaltbild->setMinimumSize(1, 1);
  wiringPage->layout()->addWidget(Image_Schaltbild);

  // construction scheme: its picture at the page's width, or the error with the mail
  schemePage_ = docStack.widget(dpScheme);
  QLayout* schemeLayout = schemePage_->layout();
  Label_CSError = NamedLabel(schemePage_, "Label_CSError");
  Label_CSError->setStyleSheet("color: red; font-weight: bold;");
  Label_CSExplanation = NamedLabel(schemePage_, "Label_CSExplanation");
  Label_LostCS_Email = LinkLabel(schemePage_, "Label_LostCS_Email", [this] { LostFileMail(1); });
  auto* schemeScroll = new QScrollArea(schemePage_);
  schemeScroll->setObjectName("ScrollBox_Aufbau");
  schemeScroll->setFrameShape(QFrame::NoFrame);
  schemeScroll->setWidgetResizable(true);
  Image_Aufbau = NamedLabel(schemeScroll, "Image_Aufbau");
  Image_Aufbau->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  schemeScroll->setWidget(Image_Aufbau);
  schemeArea_ = schemeScroll;
  for (QWidget* w :
       {static_cast<QWidget*>(Label_CSError), static_cast<QWidget*>(Label_CSExplanation),
        static_cast<QWidget*>(Label_LostCS_Email), static_cast<QWidget*>(schemeScroll)})
    schemeLayout->addWidget(w);
  // All spare height goes to the picture area, so the error texts above it take only the room they
  // need.
  static_cast<QBoxLayout*>(schemeLayout)->setStretchFactor(schemeScroll, 1);
  // The resize events of the page arrive in eventFilter, which fits the scheme to the new width.
  schemePage_->installEventFilter(this);

  // Registration waits until all widgets exist, because the viewer's events write straight into
  // them.
  viewer.AddPart(*this);
  Translate();
}

// Sets only the texts that do not depend on the fan. The first caption of the measures list comes
// from the grid measured last.
void TFanDocumentPages::Translate() {
  Label_LostFile_Email->setText(Link(Tr("Request Drawing per Email.")));
  Label_LostCS_Email->setText(Link(Tr("Request Construction Sheme per Email.")));
  ListView_FGMeasure->setHeaderLabels(
      {Qs(grid_.UnitCaption), Tr("Width"), Tr("Height"), Tr("Length")});
  LV_CabinetMeasure->setHeaderLabels({Tr("Height"), Tr("Width"), Tr("Depth")});
}

// Only the scheme is loaded here; drawing and documents are filled by VariantSelected.
void TFanDocumentPages::FanLoaded(TFanViewer&) { LoadConstructionScheme(); }

void TFanDocumentPages::VariantSelected(TFanViewer& viewer) {
  ShowDrawing();
  FillDocumentation();
  // With a variant the scheme stays as it was loaded for the fan, and only the category picture is
  // renewed.
  if (viewer.SelVar() != nullptr)
    LoadCategoryPicture();
  else
    LoadConstructionScheme();
}

// Error texts, notices and document entries are translated at the moment they are filled in, so a
// new language means filling them again.
void TFanDocumentPages::LanguageChanged(TFanViewer&) {
  Translate();
  ShowDrawing();
  FillDocumentation();
  LoadConstructionScheme();
}

// Comparing the usable width skips resizes that change only the height, and a cleared picture is
// not reloaded. The event itself is passed on in either case.
bool TFanDocumentPages::eventFilter(QObject* watched, QEvent* event) {
  // AdvTS2_AufbauResize: a shown scheme follows the page's width
  if (watched == schemePage_ && event->type() == QEvent::Resize && schemeWidth_ > 0 &&
      !Image_Aufbau->pixmap().isNull() && SchemeWidth() != schemeWidth_)
    LoadConstructionScheme();
  return QObject::eventFilter(watched, event);
}

// A page 800 wide gives 780. A page 150 wide, as before the first layout, would give 130, which is
// below 200 and is replaced by 600.
int TFanDocumentPages::SchemeWidth() const {
  const int width = schemePage_->width() - 20;
  return width < 200 ? 600 : width;
}

void TFanDocumentPages::LoadConstructionScheme() {
  // The width used is remembered so that eventFilter can tell whether a later resize needs a new
  // picture.
  schemeWidth_ = SchemeWidth();
  // The zephra:: prefix picks the free function; without it the name would find this method.
  const TConstructionScheme scheme =
      zephra::LoadConstructionScheme(viewer_.Engine().Aufbauschema(), schemeWidth_);
  // at the page's width, scrolling down (not fitted into the page)
  if (scheme.Picture.isNull())
    Image_Aufbau->clear();
  else
    Image_Aufbau->setPixmap(QPixmap::fromImage(scheme.Picture));
  // The picture area and the three error labels exclude each other: a failed load shows the
  // labels, anything else the picture.
  schemeArea_->setVisible(!scheme.Failed());
  Label_CSError->setText(Qs(scheme.ErrorLabel()));
  Label_CSExplanation->setText(Qs(scheme.Explanation));
  for (QLabel* label : {Label_CSError, Label_CSExplanation, Label_LostCS_Email})
    label->setVisible(scheme.Failed());
}

// An empty name means the picture of the loaded fan, taken from its parent entry if it has one.
void TFanDocumentPages::LoadCategoryPicture(const std::string& fileName) {
  std::string file = fileName;
  if (file.empty())
    if (const TFanListItem* fan = viewer_.Fan())
      file = fan->Parent() != nullptr ? fan->Parent()->PicFile : fan->PicFile;
  const TCategoryPictures pictures = CategoryPictures(file);
  std::string shown = pictures.View;
  if (const auto& mainPicture = viewer_.Services().Host.CategoryPicture) {
    // The host is asked for the main picture even when the view has one of its own; its answer is
    // used here only when the view has none.
    const std::string main = mainPicture(pictures.Main);
    if (shown.empty()) shown = main;
  }
  // The member keeps the picture in full size for the print, while the label gets a scaled copy.
  category_ = shown.empty() ? QImage() : QImage(Qs(shown));
  if (category_.isNull())
    ImageCat->clear();
  else
    ImageCat->setPixmap(QPixmap::fromImage(category_).scaled(ImageCat->size(), Qt::KeepAspectRatio,
                                                             Qt::SmoothTransformation));
}

void TFanDocumentPages::UnitsChanged(TFanViewer&) { ShowDrawing(); }

void TFanDocumentPages::OfferChanged(TFanViewer&, TOfferChange what) {
  if (what == TOfferChange::ocOpening) ShowDrawing();
}

// A stack of 1000 by 700 gives 700 by 690. Under 500 in width or 160 in height, as before the
// first layout, the box is a fixed 600 by 420.
QSize TFanDocumentPages::DrawingBox() const {
  const QSize size = drawingStack_.size();
  const int width = size.width() - 300, height = size.height() - 10;
  return width < 200 || height < 150 ? QSize(600, 420) : QSize(width, height);
}

// Toolbar pages count from 1 and stack pages from 0, so 1 gives 0 and 2 gives 1; numbers outside
// that range are clamped. The error page comes before any of them.
int TFanDocumentPages::DrawingStackIndex(int activeDrawingPage) const {
  if (shownPage_ == kNoDrawingPage) return drawingStack_.indexOf(noDrawingPage_);
  return std::clamp(activeDrawingPage - 1, 0, 1);
}

// Everything shown or kept from the last variant is cleared first, so an early return leaves no
// old picture on the page or for the print.
void TFanDocumentPages::ShowDrawing() {
  shownPage_ = kDrawingPage;
  lastCode_ = 0;
  Label_Error->clear();
  Label_Explanation->clear();
  ui::ShowFittedPicture(*ImageDrawingProg, QImage());
  ui::ShowFittedPicture(*ImageFG_FanUnit, QImage());
  drawing_ = cabinet_ = QImage();
  cabinetShown_ = false;
  TFanViewToolbar& toolbar = viewer_.Toolbar();
  const TFanListItem* fan = viewer_.Fan();
  TVariante* variant = viewer_.SelVar();
  auto gridButtons = [&toolbar](bool visible) {
    for (TToolButton& b : toolbar.DrawingButtons) b.Visible = visible;
  };
  // Without a fan or a variant there is nothing to measure or download, so the side panels go too.
  if (fan == nullptr || variant == nullptr) {
    gridButtons(false);
    Panel_FGData->hide();
    Panel_Cabinet->hide();
    SB_Download->hide();
    return;
  }
  isGrid_ = fan->GridType() != plvNone;
  // The buttons switch between the grid and the drawing of its fan unit, so they need a grid that
  // has such a drawing. In all other cases the toolbar is put back to the first page, as the
  // second would be empty.
  gridButtons(isGrid_ && !variant->DrawingFile.empty());
  if (!isGrid_ || variant->DrawingFile.empty()) toolbar.ActiveDrawingPage = kDrawingPage;
  Panel_FGData->setVisible(isGrid_);
  // A path set on the variant takes precedence over the program's drawing folder.
  const std::string folder =
      variant->DrawingPath.empty() ? Globals().DrawingDir : variant->DrawingPath;
  const auto released = [this](const TDocumentEntry& entry, int kind, bool right) {
    Released(entry, kind, right);
  };
  QImage image;
  if (!isGrid_) {
    std::vector<TDocumentEntry> downloads;
    if (!variant->StepFile.empty())
      downloads.push_back(OneButtonEntry("3D-Model", variant->StepFile, "ftstp", "", dk3DModel));
    if (!variant->DXFFile.empty())
      downloads.push_back(OneButtonEntry("Zeichnung", variant->DXFFile, "ftdxf", "", dkDXFDrawing));
    // Unlike the other two downloads, the IFC model needs an ID as well as a file name.
    if (!variant->IFCFile.empty() && !variant->IFC_ID.empty())
      downloads.push_back(OneButtonEntry("IFC-Datei", variant->IFCFile, "ftifc", "", dkIFCModel));
    ui::FillDocumentPanels(*SB_Download, downloads, released);
    lastCode_ = DownloadDrawing(image, DrawingBox(), folder, variant->DrawingFileName(),
                                variant->DrawDatas);
    // A failure fills the error page and marks it as the one to show; DrawingStackIndex then
    // returns it whatever the toolbar says. LostFileMail later reads the error text from this
    // label.
    if (lastCode_ != kDrawingShown) {
      Label_Error->setText("Error:" + QString::number(lastCode_));
      Label_Explanation->setText(Qs(DrawingErrorText(lastCode_)));
      shownPage_ = kNoDrawingPage;
    }
    ui::ShowFittedPicture(*ImageDrawingProg, image);
    drawing_ = image;
    Panel_Cabinet->hide();
    return;
  }
  // A fan grid offers no downloads here; its side column holds the measures and, if there is one,
  // the switch cabinet.
  SB_Download->hide();
  ShowCabinet();
  ShowGrid(*fan);
  const int code =
      DownloadDrawing(image, DrawingBox(), folder, variant->DrawingFileName(), variant->DrawDatas);
  // A missing fan-unit drawing does not lead to the error page, because the grid can still be
  // shown. Clearing the file name on the variant makes the next ShowDrawing treat it as having no
  // drawing, so the buttons stay hidden.
  if (code != kDrawingShown) {
    gridButtons(false);
    variant->DrawingFile.clear();
    toolbar.ActiveDrawingPage = kDrawingPage;
  }
  ui::ShowFittedPicture(*ImageFG_FanUnit, image);
}

// The measures go into grid_, from which the list, the captions and the grid picture are all
// taken, so they are computed before anything is shown.
void TFanDocumentPages::ShowGrid(const TFanListItem& fan) {
  const TFGData& grid = viewer_.Request().FGData;
  const int digits = GridDigits(grid);
  grid_ = FanGridMeasures(fan, grid, digits);
  auto* notice = Panel_FGData->findChild<QLabel*>("Label_FGNotice");
  // Notice and mail link appear together. Without the notice the link label is empty, so
  // FanGridMail cannot be started from it.
  notice->setText(grid_.Notice ? Qs(TranslateText("$T_OverMeasure")) : QString());
  Label_FGMeasureEmail->setText(grid_.Notice ? Link(Qs(Globals().FanGridEnquiryAddress))
                                             : QString());
  ShowMeasureList();
  if (grid_.Scale <= 0 || !showGrid_) return;  // a free size of 0: no grid, the list stays
  TPicPlenivo picture;
  SetUpGridPicture(picture, fan, grid, grid_, viewer_.SelVar()->FanCount,
                   viewer_.Engine().maxFanCount(), digits);
  // If the drawing throws, drawing_ keeps the null image set by ShowDrawing, and the print gets no
  // picture either.
  try {
    drawing_ = showGrid_(picture);  // shown on the drawing page by the view
  } catch (const std::exception&) {
    // the program pictures are missing: no grid picture
    ui::ShowFittedPicture(*ImageDrawingProg, QImage());
  }
}

void TFanDocumentPages::ShowMeasureList() {
  ListView_FGMeasure->clear();
  ListView_FGMeasure->setHeaderLabels(
      {Qs(grid_.UnitCaption), Tr("Width"), Tr("Height"), Tr("Length")});
  // The fourth column stays in the tree and is only hidden, so the rows can always be filled with
  // four cells.
  ListView_FGMeasure->setColumnHidden(3, !grid_.LengthColumn);
  for (std::size_t r = 0; r < grid_.Rows.size(); ++r) {
    auto* item = new QTreeWidgetItem(ListView_FGMeasure);
    for (int c = 0; c < 4; ++c) {
      item->setText(c, Qs(grid_.Rows[r][static_cast<std::size_t>(c)]));
      item->setForeground(c, MeasureCellRed(grid_, static_cast<int>(r), c) ? Qt::red : Qt::black);
    }
  }
  // The columns widen to their captions and texts (a translated caption may be longer),
  // and the list to its columns.
  ui::FitColumns(*ListView_FGMeasure, {95, 55, 55, grid_.LengthColumn ? 50 : 0});
  // With a frame of 1 on each side and visible columns of 95, 55 and 55 the sum is 207. The list
  // takes that or the grid's own list width, whichever is larger.
  int columns = 2 * ListView_FGMeasure->frameWidth();
  for (int c = 0; c < 4; ++c)
    if (!ListView_FGMeasure->isColumnHidden(c)) columns += ListView_FGMeasure->columnWidth(c);
  ListView_FGMeasure->setFixedWidth(std::max(grid_.ListWidth, columns));
}

// Called from ShowDrawing once the variant is known to exist, so it is used without a check. The
// second argument of CabinetMeasures tells whether the grid is in inches.
void TFanDocumentPages::ShowCabinet() {
  const TVariante* variant = viewer_.SelVar();
  const TCabinetMeasures m =
      CabinetMeasures(variant->Accessories(), viewer_.Request().FGData.GeoSystem == gsinch);
  Panel_Cabinet->setVisible(m.Visible);
  cabinetShown_ = m.Visible;
  LV_CabinetMeasure->clear();
  if (!m.Visible) return;
  auto* picture = Panel_Cabinet->findChild<QLabel*>("Image_Cabinet");
  cabinet_ = QImage(Qs(Globals().PicsDir + "Schaltschrank.png"));
  picture->setPixmap(QPixmap::fromImage(cabinet_));
  // A cabinet without measures still shows its picture, above an empty list.
  if (!m.HasRow) return;
  auto* item = new QTreeWidgetItem(LV_CabinetMeasure);
  item->setText(0, Qs(m.Height));
  item->setText(1, Qs(m.Width));
  item->setText(2, Qs(m.Depth));
}

// The names are those of the print's picture objects, not of the widgets here. An unknown name
// gives a null image, as does a picture that was not loaded.
QImage TFanDocumentPages::PrintImage(const std::string& name) const {
  if (name == "ImageCat") return category_;
  if (name == "ImageDrawing") return drawing_;
  if (name == "ImageSwCabinet") return cabinet_;
  if (name == "Image_SB") return wiringImage_;
  return {};
}

// Also runs without a variant, so each use of it below has to allow for null.
void TFanDocumentPages::FillDocumentation() {
  TFanViewToolbar& toolbar = viewer_.Toolbar();
  const TZephra& engine = viewer_.Engine();
  const TVariante* variant = viewer_.SelVar();
  QImage wiring;
  // A stack that is 200 wide or less is taken as not laid out yet, and the diagram is fitted to
  // 600 by 420.
  const QSize box = docStack_.size().width() > 200 ? docStack_.size() : QSize(600, 420);
  wiring_ = LoadWiringDiagram(wiring, box, variant);
  ui::ShowFittedPicture(*Image_Schaltbild, wiring);
  wiringImage_ = wiring;
  TDocButtonsInput input;
  input.Description = !engine.Beschreibung().empty();
  // Without a variant there is no tender text to judge by, so the button keeps the visibility it
  // has.
  input.Tender =
      variant != nullptr ? !variant->AText.empty() : toolbar.Button("GB_Ausschreibung").Visible;
  input.Scheme = !engine.Aufbauschema().empty();
  input.Wiring = wiring_;
  input.Shown = toolbar.ActiveDocPage;
  input.PageCurrent = toolbar.ActivePage == fpTender;
  const TDocButtons buttons = DocumentationButtons(input);
  // The tag of a button is its index into the arrays of visibility and position, so tags and
  // arrays must stay in step.
  for (TToolButton& b : toolbar.DocButtons) {
    b.Visible = buttons.Visible[static_cast<std::size_t>(b.Tag)];
    b.Left = buttons.Left[static_cast<std::size_t>(b.Tag)];
  }
  // The page is switched only when the one to show differs from the active one. The fonts are set
  // afterwards, so that they follow the final page.
  if (buttons.Shown != toolbar.ActiveDocPage) toolbar.DocClick(buttons.Shown);
  toolbar.SetDocButtonFonts();
  ui::FillDocumentPanels(
      *SB_Documents, FanDocuments(engine, variant),
      [this](const TDocumentEntry& entry, int kind, bool right) { Released(entry, kind, right); });
  SB_Documents->show();
}

// Collects what ReleaseDocument may need for any kind of document: the progress window, the tender
// export and the IFC export. The callbacks refer to this object, and entries from both the drawing
// and the documentation side end up here.
void TFanDocumentPages::Released(const TDocumentEntry& entry, int kind, bool rightButton) {
  TDocumentRelease release;
  release.Place = TDocumentPlace::dpFanView;
  release.NewProgress = NewProgress;
  release.TenderText = [this](int tenderKind) { SaveTenderText(tenderKind); };
  release.SaveIfc = [this](const std::string& source, const std::string& target) {
    const TIfcExportResult result = CreateAndSaveIFC(viewer_, source, target);
    if (result == TIfcExportResult::ieUnchanged)
      prompts_.ShowMessage(TMessageKind::mkInformation, "",
                           TranslateText("Das Modell enthält das Element des Ventilators nicht; "
                                         "es wurde ohne zusätzliche Daten gespeichert."));
    // The model that cannot be taken whole is named: the chosen file stays as it was.
    if (result == TIfcExportResult::ieRefused)
      prompts_.ShowMessage(TMessageKind::mkError, "",
                           TranslateText("Das IFC-Modell ist unvollständig oder fehlerhaft; es "
                                         "wurde nicht gespeichert") +
                               ": " + source);
    // Only ieFailed is passed back as a failure. The unchanged and the refused model have already
    // been reported to the user above and return true.
    return result != TIfcExportResult::ieFailed;
  };
  ReleaseDocument(entry, kind, rightButton, prompts_, release);
}

void TFanDocumentPages::SaveTenderText(int kind) {
  const TVariante* variant = viewer_.SelVar();
  ui::TRichEditor& editor = tenderPreview_.Preview().RichEditor();
  if (kind != dkFanTenderDoc && kind != dkFanTenderTxt) return;  // accessories: the offer page
  // An empty text document still has one block, so a count of 1 or less is taken as no text to
  // save.
  if (variant == nullptr || editor.Document().blockCount() <= 1) return;
  const TTenderTextTarget target =
      AskTenderTextFile(prompts_, kind == dkFanTenderDoc, variant->Bezeichnung);
  // No file name means no target was chosen, and nothing is written or reported.
  if (target.File.empty()) return;
  // The target decides the format: a Word document from the text itself, or plain text broken at
  // the chosen line width.
  const bool written = target.Docx ? ui::SaveDocx(editor.Document(), target.File)
                                   : ui::SaveRichViewAsText(editor, target.File, target.LineWidth);
  if (!written) {
    prompts_.ShowMessage(
        TMessageKind::mkError, "",
        TranslateText("Datei konnte nicht gespeichert werden") + ": " + target.File);
    return;
  }
  // Reached only after a successful save, so a file that could not be written is never opened.
  prompts_.OpenDocument(target.File);
}

// Tag 0 asks for the variant's drawing and 1 for the construction scheme. The error text is read
// from the label on the page, so the mail quotes exactly what the user sees.
void TFanDocumentPages::LostFileMail(int tag) {
  const TVariante* variant = viewer_.SelVar();
  if (variant == nullptr) return;
  TDrawingRequest request;
  request.Tag = tag;
  request.TypeName = variant->Bezeichnung;
  request.ArtNo = variant->ArtNr;
  request.FileName = tag == 0 ? variant->DrawingFile : viewer_.Engine().Aufbauschema();
  request.ErrorText = (tag == 0 ? Label_Error : Label_CSError)->text().toStdString();
  prompts_.OpenDocument(DrawingRequestMailto(DrawingMailSettings().RequestAddress, request));
}

void TFanDocumentPages::FanGridMail() {
  prompts_.OpenDocument("mailto:" + Globals().FanGridEnquiryAddress);
}

void TFanDocumentPages::LinkTenderClick() {
  // The tender sub-page is chosen before the main page changes, so the page opens with the right
  // content.
  viewer_.Toolbar().DocClick(dpTender);
  viewer_.PageClick(fpTender);
}

}  // namespace zephra::viewer
