#pragma once

// The drawing and documentation pages of the fan view: the drawing (or the fan grid in
// its opening with the measure list and the control cabinet), the request mails, the
// download panels of both pages, the sub-page buttons of the documentation page, the
// construction scheme, the wiring diagram, the category picture and the saved tender
// texts. A part of the view (IFanViewPart) that
// builds its widgets into the pages the view gives it.

#include <QImage>
#include <QObject>
#include <QSize>
#include <functional>
#include <memory>
#include <string>

#include "base/doc/document_panels.h"
#include "viewer/core/fan_view.h"
#include "viewer/ui/drawing/drawing_page.h"

class QLabel;
class QStackedWidget;
class QTreeWidget;
class QWidget;

namespace zephra {
class IPrompts;
}

namespace zephra::viewer {

class TFormPIPreview;
class TPicPlenivo;

// The addresses the request mails go to: installation settings.
struct TDrawingMailSettings {
  std::string RequestAddress = "drawings@kelvara.example";  // drawings, construction schemes
};
TDrawingMailSettings& DrawingMailSettings();

// Pages of the drawing page control APC_Drawing.
enum TDrawingPage : int { kNoDrawingPage = 0, kDrawingPage = 1, kFanUnitPage = 2 };

class TFanDocumentPages : public QObject, public IFanViewPart {
 public:
  // drawingStack: APC_Drawing, its pages 1 and 2 there already (ATS_FGDrawing with
  // the drawing image, ATS_FGFanDrawing); docPage: the documentation page, docStack
  // its page control. showGrid draws a fan grid into the drawing image (the view's
  // fan-grid picture) and answers the picture.
  TFanDocumentPages(TFanViewer& viewer, IPrompts& prompts, QStackedWidget& drawingStack,
                    QLabel& drawingImage, QWidget& docPage, QStackedWidget& docStack,
                    TFormPIPreview& tenderPreview,
                    std::function<QImage(const TPicPlenivo&)> showGrid);

  // IFanViewPart
  void FanLoaded(TFanViewer& viewer) override;
  void VariantSelected(TFanViewer& viewer) override;
  void LanguageChanged(TFanViewer& viewer) override;
  void UnitsChanged(TFanViewer& viewer) override;
  // A case or the grid control of the offer changed the opening: the drawing anew.
  void OfferChanged(TFanViewer& viewer, TOfferChange what) override;

  // ShowDrawing: the whole drawing page for the selected variant.
  void ShowDrawing();
  // FillDocumentation: the sub-page buttons and the download area.
  void FillDocumentation();
  // The stack index of the drawing page shown (ActiveDrawingPage of the toolbar on a
  // page with a drawing, else the page of the last ShowDrawing).
  int DrawingStackIndex(int activeDrawingPage) const;
  // A released panel button (drawing and documentation pages).
  void Released(const TDocumentEntry& entry, int kind, bool rightButton);
  // Label_LostFile_EmailClick (Tag 0 drawing, 1 construction scheme) and the fan-grid
  // mail label.
  void LostFileMail(int tag);
  void FanGridMail();
  // LoadConstructionScheme: the scheme's page (the picture, or the error with its text
  // and the request mail).
  void LoadConstructionScheme();
  // LoadCategoryPicture: the category picture (default: the file of the fan's catalogue
  // node). Its "80er" copy goes to the main window, its "300er" copy into ImageCat;
  // without that ImageCat shows the main window's picture.
  void LoadCategoryPicture(const std::string& fileName = {});
  // LinkTenderClick: the documentation page on the tender text.
  void LinkTenderClick();
  // Saves the view's tender text (kinds 1 and 2).
  void SaveTenderText(int kind);

  // The progress of a document fetch: a window with the document's name that Esc
  // stops; the tests record it instead.
  std::function<std::unique_ptr<IProgress>(const std::string& name)> NewProgress;

  int LastCode() const { return lastCode_; }
  // The pictures the pages show, for the data sheet: "ImageCat" (the category
  // picture at its own size), "ImageDrawing" (the drawing
  // page's drawing or fan grid, at its own size), "ImageSwCabinet" (the control
  // cabinet while it shows), "Image_SB" (the wiring diagram); null for other names and
  // while a page shows none.
  QImage PrintImage(const std::string& name) const;
  // The control cabinet of a fan grid shows on the drawing page.
  bool CabinetShown() const { return cabinetShown_; }
  const TFanGridMeasures& GridMeasures() const { return grid_; }

  // Controls by the names the tests use.
  QLabel* ImageDrawingProg = nullptr;
  QLabel* ImageFG_FanUnit = nullptr;
  QLabel* Label_Error = nullptr;
  QLabel* Label_Explanation = nullptr;
  QLabel* Label_LostFile_Email = nullptr;
  QLabel* Label_FGMeasureEmail = nullptr;
  QWidget* SB_Download = nullptr;  // the drawing page's download area
  QWidget* Panel_FGData = nullptr;
  QTreeWidget* ListView_FGMeasure = nullptr;
  QWidget* Panel_Cabinet = nullptr;
  QTreeWidget* LV_CabinetMeasure = nullptr;
  QWidget* SB_Documents = nullptr;  // the documentation page's download area
  QLabel* Image_Schaltbild = nullptr;
  QLabel* Image_Aufbau = nullptr;  // the construction scheme
  QLabel* Label_CSError = nullptr;
  QLabel* Label_CSExplanation = nullptr;
  QLabel* Label_LostCS_Email = nullptr;  // request mail of the construction scheme
  QLabel* ImageCat = nullptr;            // the view's category picture

 private:
  QSize DrawingBox() const;
  void ShowGrid(const TFanListItem& fan);
  void ShowMeasureList();
  void ShowCabinet();
  void Translate();
  bool eventFilter(QObject* watched, QEvent* event) override;
  int SchemeWidth() const;

  TFanViewer& viewer_;
  IPrompts& prompts_;
  QStackedWidget& drawingStack_;
  QStackedWidget& docStack_;
  TFormPIPreview& tenderPreview_;
  std::function<QImage(const TPicPlenivo&)> showGrid_;
  QWidget* noDrawingPage_ = nullptr;
  QWidget* schemePage_ = nullptr;
  QWidget* schemeArea_ = nullptr;  // the picture box's scroll area
  int schemeWidth_ = 0;            // the width the scheme was loaded at
  int shownPage_ = kDrawingPage;
  int lastCode_ = 0;
  TFanGridMeasures grid_;
  bool isGrid_ = false;
  bool wiring_ = false;
  bool cabinetShown_ = false;
  QImage category_, drawing_, cabinet_, wiringImage_;  // as the pages show them
};

}  // namespace zephra::viewer
