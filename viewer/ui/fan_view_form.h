#pragma once

// TFormViewer: the fan view in a tab of the main window. The strip of page and short
// buttons on top, the pages (curves with the side panel, technical data, drawing,
// documentation with the product-information and tender previews, offer list) and the
// variant list under them; a slide show of SlidePicsDir while no fan is shown. The
// state lives in TFanViewer; the widget shows it and forwards the user's actions.
// Other libraries fill the pages through Page() and plug their logic into Viewer().

#include <QEvent>
#include <QImage>
#include <QWidget>
#include <map>
#include <memory>

#include "viewer/core/compared_view.h"
#include "viewer/core/fan_view.h"
#include "viewer/core/fan_view_request.h"
#include "viewer/ui/datasheet/datasheet_fan_view.h"

class QLabel;
class QScrollArea;
class QLineEdit;
class QTemporaryFile;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QTreeWidget;

namespace zephra {
class IPrompts;
}

namespace zephra {
class TOfferModel;
}

namespace zephra::ui {
class TImageCollection;
class TQtOfferDialogs;
class TQmSlideImage;
}  // namespace zephra::ui

namespace zephra::viewer {

class TFanCurvesPart;
class TFanDocumentPages;
class TFormPIPreview;
class TOfferTab;
class TPicPlenivo;
class TProductInfoPart;
class TQtFanViewDialogs;
class TQtOfferListDialogs;
class TTenderPreviewPart;

class TFormViewer : public QWidget, public IFanView, public IComparedView {
  Q_OBJECT

 public:
  explicit TFormViewer(IPrompts& prompts, QWidget* parent = nullptr);
  ~TFormViewer() override;

  TFanViewer& Viewer() { return viewer_; }
  TQtFanViewDialogs& Dialogs() { return *dialogs_; }
  // The page of AdvPageControl1 with this index (TFanViewPage); the curve page's
  // chart area is ChartArea().
  QWidget* Page(int page) const;
  QWidget* ChartArea() const { return chartArea_; }
  TFormPIPreview* PIPreview() const { return piPreview_; }
  // The view's data sheet (print button, project and catalogue prints).
  TDataSheet& DataSheet() { return *dataSheet_; }
  TFormPIPreview* TenderPreview() const { return tenderPreview_; }
  // The specification text shown in TenderPreview.
  TTenderPreviewPart& TenderText() { return *tenderText_; }
  // The curve page's part (charts of the curve page).
  TFanCurvesPart& Curves() { return *curves_; }
  // The drawing and documentation pages.
  TFanDocumentPages& Documents() { return *documents_; }
  // The offer page and its model.
  TOfferModel& Offer() { return *offer_; }
  TOfferTab& OfferTab() { return *offerTab_; }

  // The fan grid drawn as the drawing page shows it: ImageFG made by the fan-grid
  // drawing (pictures of the program's picture folder) and shown fitted in
  // ImageDrawing on the page's fan-grid sheet. The grid comes filled with its sizes.
  void ShowFanGrid(const TPicPlenivo& grid);
  // The fan-grid picture (empty before a grid was drawn); the comparison copies it.
  const QImage& ImageFG() const { return imageFG_; }

  // Every caption in the program language.
  void Translate();
  // The widgets from the core's state.
  void ShowState();

  // IFanView
  TFanViewRequest& Request() override { return viewer_.Request(); }
  TProjectItem* MyPI() const override { return viewer_.MyPI(); }
  void SetMyPI(TProjectItem* item) override { viewer_.SetMyPI(item); }
  const TFanListItem* SelFan() const override { return viewer_.Fan(); }
  TFGData FGDaten() const override { return viewer_.Request().FGData; }
  void Connect(TFanViewHost host) override { viewer_.Services().Host = std::move(host); }
  void LoadFan(const TFanListItem& fan) override;
  void Show() override;
  void SetUnit() override;
  void SetOPPoint() override;
  void SetLang() override;
  void SetCurrencyUnit() override;
  void ResizePanels() override;
  void SetShortButtons() override;
  bool SelectVariant(const TVariantChoice& choice) override;
  void LoadDataFromProject() override;
  void SaveProjectOPData() override;
  bool CanClose() override;
  // GB_AddOPsClick: the operating-points dialog on the view's engine.
  void EditAddOPs() override;
  void SetAngebotAnzahl(int count) override { viewer_.SetAngebotAnzahl(count); }
  void SetDiscountText(const std::string& text) override;
  void UpdateArticle(const TAccessorie& article, TArticleChange what) override;
  bool ShowsFirstPage() const override;
  void CalcOP() override;
  bool Export2PA() override;
  void ChangeMyData() override;
  void SetVolPresFacts() override;
  void ShowErPCalculation() override;
  void CreateMyMotor(double freq) override;
  void CreateMyCurves() override;
  void FanCountClick() override;
  void ToggleIgnorePics() override;
  bool FillNPData(TNPData& data) const override;

  // IComparedView: the loaded fan, its variant, the pressure chart's fan curves and
  // the rounded main operating point.
  TCompareSource CompareSource() const override;

  // Controls by the names the tests and language files use.
  QWidget* SmoothPanel_PageControl = nullptr;
  QStackedWidget* AdvPageControl1 = nullptr;
  QWidget* SmoothPanel_List = nullptr;
  QTreeWidget* ALV_Variants = nullptr;
  // The hint of belt-drive fans while the point is free.
  QLineEdit* Edit_RTInfo = nullptr;
  QStackedWidget* APC_TecData = nullptr;
  QTreeWidget* ALV_TLSData = nullptr;
  QTreeWidget* ALV_TLSSteps_AF = nullptr;
  QTreeWidget* ALV_TLSSteps_HD = nullptr;
  QLineEdit* EditDiscount = nullptr;
  QLineEdit* EditLpAxm = nullptr;
  QLineEdit* Edit_TLSNoise = nullptr;
  QLabel* LFiller_3 = nullptr;
  QLabel* ImageDrawing = nullptr;
  ui::TQmSlideImage* QmSlideImage1 = nullptr;

 signals:
  // The curve page was shown by its button (WM_REFRESHCHART): refresh the chart.
  void RefreshChart();

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildToolbar();
  QWidget* BuildCurvePage();
  QWidget* BuildTechPage();
  QWidget* BuildDrawingPage();
  QWidget* BuildDocumentationPage();
  QWidget* BuildOfferPage();
  QLabel* TechLabel(QWidget* parent, const std::string& name, bool rich);
  // A sound-distance edit (digits and one decimal separator) bound to the core.
  QWidget* DistanceRow(QWidget* parent, const char* name, bool airCurtain, QLineEdit*& edit);
  QLineEdit* DistanceEdit(QWidget* parent, const char* name, bool airCurtain);
  void ShowButtons();
  void ShowShortButtons();
  void PlaceToolbar();
  void ShowVariants();
  void ShowTechData();
  void ShowSidePanel();
  void ShowSlides();
  void LayoutOffer();
  void Run(const std::function<void()>& action);

  TFanViewer viewer_;
  IPrompts& prompts_;
  std::unique_ptr<TQtFanViewDialogs> dialogs_;
  std::unique_ptr<TFanCurvesPart> curves_;
  std::unique_ptr<TFanDocumentPages> documents_;
  std::unique_ptr<ui::TQtOfferDialogs> offerCalc_;
  std::unique_ptr<TQtOfferListDialogs> offerDialogs_;
  std::unique_ptr<TOfferModel> offer_;
  TOfferTab* offerTab_ = nullptr;  // child of the offer page
  std::unique_ptr<TTenderPreviewPart> tenderText_;
  std::unique_ptr<TProductInfoPart> productInfo_;
  std::unique_ptr<TFanViewDataSheetView> sheetView_;
  std::unique_ptr<IDataSheetPort> sheetPort_;
  std::unique_ptr<TDataSheet> dataSheet_;
  std::map<std::string, QPushButton*> pageButtons_;
  std::map<std::string, QToolButton*> shortButtons_;
  std::map<std::string, QLabel*> techLabels_;
  std::map<std::string, QWidget*> techPanels_;
  // The technical data's panels of columns (nominal, ErP, motor data): a view narrower
  // than their columns wraps them into further rows.
  struct TTechColumns {
    QWidget* Panel;
    int Width, RowHeight, Height;
    std::vector<std::vector<QLabel*>> Columns;  // each column's labels, top to bottom
    std::vector<int> Tops;                      // the labels' tops in the first row
  };
  std::vector<TTechColumns> techColumns_;
  QScrollArea* techScroll_ = nullptr;
  void ArrangeTechData();
  std::map<std::string, QLabel*> sideLabels_;
  QWidget* chartArea_ = nullptr;
  QStackedWidget* tender_ = nullptr;
  QStackedWidget* drawing_ = nullptr;
  QWidget* offerPage_ = nullptr;
  // the variants list's viewport, whose width its last column follows
  QWidget* variantsViewport_ = nullptr;
  TFormPIPreview* piPreview_ = nullptr;
  TFormPIPreview* tenderPreview_ = nullptr;
  ui::TImageCollection* images_ = nullptr;
  QImage imageFG_;
  // ImageFG as a file for the comparison's drawings; removed with the view.
  std::unique_ptr<QTemporaryFile> imageFGFile_;
  bool showing_ = false;
};

// A view of the program (the factory the main window registers).
std::unique_ptr<IFanView> MakeFanView(IPrompts& prompts);

}  // namespace zephra::viewer
