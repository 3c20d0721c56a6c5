// The fan viewer's entries of the screenshot tool.
#include <unistd.h>

#include <QApplication>
#include <QPrintPreviewWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <array>
#include <filesystem>
#include <stdexcept>

#include "base/db/connection_params.h"
#include "base/db/database_password.h"
#include "base/db/reconnecting_query.h"
#include "base/globals.h"
#include "base/io/zip_archive.h"
#include "base/text/numbers.h"
#include "base/ui/report/report_preview.h"
#include "calc/model/tessvik_data.h"
#include "calc/ui/tessvik_data_form.h"
#include "engine/accessories.h"
#include "engine/engine_settings.h"
#include "engine/variants.h"
#include "engine/zephra.h"
#include "tests/support/fan_view_fixture.h"
#include "tests/support/sample_catalogue.h"
#include "tools/screens/sample_datasheet.h"
#include "tools/screens/sample_views.h"
#include "tools/screens/screens.h"
#include "viewer/core/documents_page.h"
#include "viewer/core/offer_page.h"
#include "viewer/ui/curves/chart_widgets.h"
#include "viewer/ui/curves/curve_page_form.h"
#include "viewer/ui/datasheet/print_options_form.h"
#include "viewer/ui/documents/documents_page_form.h"
#include "viewer/ui/documents/pi_preview_form.h"
#include "viewer/ui/documents/tender_text.h"
#include "viewer/ui/drawing/pic_plenivo_form.h"
#include "viewer/ui/fan_view_form.h"
#include "viewer/ui/offer/offer_page_form.h"

namespace zephra::viewer {

namespace {

// The sample slide pictures unpacked from "res/ressp.dat" into a temporary folder that
// goes with the object.
class TSampleSlides : public QObject {
 public:
  explicit TSampleSlides(const std::string& dataFolder) {
    namespace fs = std::filesystem;
    root_ = (fs::temp_directory_path() / ("zephra-slides-" + std::to_string(::getpid()))).string();
    UnzipAll(dataFolder + "res/ressp.dat", root_ + "/", kDefaultArchivePassword);
  }
  ~TSampleSlides() override {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  std::string Folder() const { return root_ + "/SlidePics/"; }

 private:
  std::string root_;
};

// A fan view of the program on the sample catalogue, with the type loaded (none: the
// empty view with its slide show) and a page shown.
// A switch of the language reaches a view through the main window's core.
void SwitchedByTheMainWindow(TFormViewer& view) {
  new ui::TLanguageSwitch(&view, [form = &view](int) { form->SetLang(); });
}

std::unique_ptr<QWidget> SampleFanView(ui::TScreenContext& context, const std::string& vTyp,
                                       int motorID, int page) {
  test::LoadSampleCatalogue(context.DataFolder());
  auto* slides = new TSampleSlides(context.DataFolder());
  Globals().SlidePicsDir = slides->Folder();
  auto view = std::make_unique<TFormViewer>(context.Prompts);
  slides->setParent(view.get());
  SwitchedByTheMainWindow(*view);
  view->resize(1200, 760);
  view->Request().Engine = test::SampleViewEngine(context.DataFolder());
  if (!vTyp.empty()) {
    const TFanListItem* fan = test::FindSampleFan(vTyp, motorID);
    if (fan == nullptr) throw std::runtime_error("no sample fan " + vTyp);
    view->LoadFan(*fan);
    view->Viewer().PageClick(page);
    view->ShowState();
  }
  return view;
}

// A fan view at 1200 x 760 on the sample catalogue, switched as the main window switches
// its views, with the fan-grid data of an opening width x height mm set before a fan loads.
std::unique_ptr<TFormViewer> GridOpeningView(ui::TScreenContext& context, double width,
                                             double height) {
  test::LoadSampleCatalogue(context.DataFolder());
  auto view = std::make_unique<TFormViewer>(context.Prompts);
  SwitchedByTheMainWindow(*view);
  view->resize(1200, 760);
  view->Request().Engine = test::SampleViewEngine(context.DataFolder());
  TFGData& grid = view->Request().FGData;
  grid.FreeWidth = grid.FreeWOriginal = width;
  grid.FreeHeight = grid.FreeHOriginal = height;
  return view;
}

// XRCN 400 with its IEC motors as a grid of up to six fans opened at two, as the fan-grid
// page hands it over: the variant list shows each motor's article once, at that count.
std::unique_ptr<QWidget> MotorGridView(ui::TScreenContext& context) {
  std::unique_ptr<TFormViewer> view = GridOpeningView(context, 2500, 2000);
  view->Request().FGData.maxFanCount = 6;
  view->Request().FanCount = 2;
  const TFanListItem* fan = test::FindSampleFan("XRCN 400", 1);
  if (fan == nullptr) throw std::runtime_error("no sample fan XRCN 400");
  view->LoadFan(*fan);
  view->Viewer().PageClick(fpLineFields);
  view->ShowState();
  return view;
}

// A compact air-handling unit's fan view with the configurator's path known (a path
// only, nothing is started), given up again when the view goes.
std::unique_ptr<QWidget> ConfiguratorView(ui::TScreenContext& context, int page) {
  Globals().TessvikPath = "/opt/tessvik/TessvikReloaded";
  std::unique_ptr<QWidget> view = SampleFanView(context, "AHU 400-EC", -1, page);
  QObject::connect(view.get(), &QObject::destroyed, [] { Globals().TessvikPath.clear(); });
  return view;
}

// The configurator dialog as the button of the compact unit's fan view opens it, on the
// view's engine.
struct TConfiguratorViewHolder {
  explicit TConfiguratorViewHolder(ui::TScreenContext& context)
      : View(ConfiguratorView(context, fpLineFields)) {}
  std::unique_ptr<QWidget> View;
  TInputTessvikData Data;
};
class TConfiguratorDialogScreen : private TConfiguratorViewHolder,
                                  public ui::TFormInputTessvikData {
 public:
  explicit TConfiguratorDialogScreen(ui::TScreenContext& context)
      : TConfiguratorViewHolder(context), TFormInputTessvikData(Data) {
    auto& view = static_cast<TFormViewer&>(*View);
    if (!view.Viewer().PrepareTessvikData(Data))
      throw std::runtime_error("the configurator does not open for AHU 400-EC");
    ShowState();
  }
};

// The sample product information in the preview, with the language of the tool.
class TPIScreen : public TFormPIPreview {
 public:
  TPIScreen(ui::TScreenContext& context)
      : TFormPIPreview(false, context.Prompts), sample_(context.DataFolder()) {
    resize(720, 560);
    TPIPreview& p = Preview();
    SetUpSamplePreview(p, sample_.PicsDir, static_cast<std::uint16_t>(context.LangID()));
    p.SetEditorWidth(680);
    // the contents block (with the pictures of the sample) shown before the used blocks
    auto contents = std::make_unique<TBlock>();
    contents->Assign(&sample_.PI.ContentBlock);
    contents->Version = sample_.PI.ContentBlock.Version;
    sample_.PI.UsedBlocks.Insert(0, std::move(contents));
    p.LoadPI(&sample_.PI, TNZType::ntProg);
  }

 private:
  TSampleProductInfo sample_;
};

// The chart switches of the program as they were, given back when the window goes.
class TChartSwitchesKept : public QObject {
 public:
  TChartSwitchesKept() {
    for (size_t i = 0; i < kept_.size(); ++i) kept_[i] = *Switches()[i];
  }
  ~TChartSwitchesKept() override {
    for (size_t i = 0; i < kept_.size(); ++i) *Switches()[i] = kept_[i];
  }
  static std::array<bool*, 7> Switches() {
    TGlobals& g = Globals();
    return {&g.ChartStatEta, &g.ChartTotEta,  &g.ChartPower, &g.ChartNoise,
            &g.ChartSpeed,   &g.ChartCurrent, &g.ShowMyPOP};
  }

 private:
  std::array<bool, 7> kept_{};
};

// WAX 250-4E (or the given type) in the fan view on its curve page, the point fixed at a share of
// the airflow (volShare, 0 for no flow) and pressure range with the standard partial loads shown in
// the diagram, on the given page of the view (the point inside the voltage steps' field: below the
// lowest step a point and its partial loads all meet that step at one place); with allCharts every
// panel of the chart column switched on (the view tall enough to show them).
std::unique_ptr<QWidget> CurveScreen(ui::TScreenContext& context, int page, bool allCharts = false,
                                     const char* type = "WAX 250-4E", double volShare = 0.7) {
  auto* kept = allCharts ? new TChartSwitchesKept() : nullptr;
  if (allCharts)
    for (bool* on : TChartSwitchesKept::Switches()) *on = true;
  std::unique_ptr<QWidget> widget = SampleFanView(context, type, -1, fpLineFields);
  auto& form = static_cast<TFormViewer&>(*widget);
  if (kept) kept->setParent(&form);
  if (allCharts) form.resize(1200, 1900);
  TFanViewer& view = form.Viewer();
  TFanViewCharts& charts = form.Curves().Charts();
  const TChart& pres = charts.Chart(TChartId::Pres);
  view.Engine().SetOPVol(RoundSignificant(3, 0, pres.Bottom.Maximum * volShare));
  view.Engine().SetOPdp(RoundSignificant(3, 0, pres.Left.Maximum * 0.6));
  view.Engine().SetStdOPList();
  view.SetArretiert(true);
  charts.ShowOPsInField = true;
  view.CalcOP();
  form.ShowState();
  form.ResizePanels();
  if (page != fpLineFields) {
    view.PageClick(page);
    form.ShowState();
  }
  return widget;
}

// The program pictures and the text pictures of the sample catalogue ("res/resp.dat",
// "res/respi.dat") unpacked into a temporary folder of their own.
class TSamplePictures {
 public:
  explicit TSamplePictures(const std::string& dataFolder) {
    namespace fs = std::filesystem;
    static int made = 0;
    root_ = (fs::temp_directory_path() /
             ("zephra-pics-" + std::to_string(::getpid()) + "-" + std::to_string(++made)))
                .string();
    if (UnzipAll(dataFolder + "res/resp.dat", root_ + "/", kDefaultArchivePassword) < 1)
      throw std::runtime_error("no program pictures in " + dataFolder + "res/resp.dat");
    PicsDir = root_ + "/pics/";
    if (UnzipAll(dataFolder + "res/respi.dat", root_ + "/", kDefaultArchivePassword) < 1)
      throw std::runtime_error("no text pictures in " + dataFolder + "res/respi.dat");
    PIPicsDir = root_ + "/PI_Pics/";
  }
  ~TSamplePictures() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  std::string PicsDir;
  std::string PIPicsDir;

 private:
  std::string root_;
};

// A fan grid's picture as the fan view sizes it (1 pixel for 5 mm).
std::unique_ptr<QWidget> GridScreen(ui::TScreenContext& context, bool xrc) {
  TSamplePictures pictures(context.DataFolder());
  auto form = std::make_unique<TFormPic>();
  TPicPlenivo& p = form->Pic();
  const int cols = 3, rows = 2;
  p.FCWidth = cols, p.FCHeight = rows, p.maxFans = cols * rows, p.FanCount = xrc ? 6 : 5;
  p.DrawXRC = xrc;
  p.RailSystem = rasBoth;
  p.ExtVentilation = !xrc;
  p.SetOnlyAirlength(xrc);
  TRealData& r = p.RealData;
  r.PlateSizeWidth = r.PlateSizeHeight = xrc ? 600 : 650;
  r.BoxWidth = xrc ? 2100 : 2200, r.BoxHeight = xrc ? 1400 : 1500, r.BoxLength = 900;
  r.PanelWidth = 50, r.TopRail = 50, r.BottomRail = 75, r.ExtVentSize = 150;
  r.OffsetWidth = xrc ? 0 : 60, r.OffsetHeight = xrc ? 0 : 75;
  TDrawData& d = p.DrawData;
  auto px = [](double mm) { return static_cast<int>(mm / 5 + 0.5); };
  d.BoxWidth = px(r.BoxWidth), d.BoxHeight = px(r.BoxHeight), d.BoxLength = px(r.BoxLength);
  d.PanelWidth = px(r.PanelWidth), d.PlateSizeWidth = px(r.PlateSizeWidth);
  d.PlateSizeHeight = px(r.PlateSizeHeight), d.TopRail = px(r.TopRail);
  d.BottomRail = px(r.BottomRail), d.ExtVentSize = px(r.ExtVentSize), d.TubeSize = px(120);
  d.FanCountWidth = cols, d.FanCountHeight = rows;
  d.OffsetWidth = px(r.OffsetWidth), d.OffsetHeight = px(r.OffsetHeight);
  int h = 0, w = 0;
  form->CreatePicture(h, w, pictures.PicsDir);
  return form;
}

// The sample catalogue's specification texts, text blocks and product informations as
// the program's, for as long as the window that keeps them.
class TSampleTexts {
 public:
  explicit TSampleTexts(const std::string& dataFolder) {
    for (auto [conn, name] : {std::pair{&tender_, "TxtTender.mdb"},
                              std::pair{&blocks_, "TxtBS.mdb"}, std::pair{&desc_, "TxtDesc.mdb"}})
      if (!OpenDBConnection(conn, {kProviderJet, dataFolder, name, "", TDBmode::dbmRead, "", ""}))
        throw std::runtime_error(std::string("no ") + name + " in " + dataFolder);
    Globals().TextTenderConn = &tender_;
    Globals().TextBlockConn = &blocks_;
    Globals().TextDescConn = &desc_;
  }
  ~TSampleTexts() {
    Globals().TextTenderConn = nullptr;
    Globals().TextBlockConn = nullptr;
    Globals().TextDescConn = nullptr;
  }

 private:
  TDBConnection tender_, blocks_, desc_;
};

// The drawing or documentation page of a sample fan with the data folder's caches (the
// document server on a closed local port, so nothing leaves the machine); `setup` may
// change the view before the pages are shown again.
std::unique_ptr<QWidget> DocumentPageScreen(ui::TScreenContext& context, const std::string& vTyp,
                                            int page,
                                            const std::function<void(TFormViewer&)>& setup = {}) {
  TGlobals& g = Globals();
  g.ResDir = context.DataFolder() + "res/";
  g.DrawingDir = context.DataFolder() + "Data/Drawing/";
  g.WDDir = context.DataFolder() + "Data/WD/";
  g.DocServerURL = "http://127.0.0.1:9/";
  g.AppDir = context.DataFolder();  // the construction schemes' cache "Data/CS_Files/"
  auto pictures = std::make_unique<TSamplePictures>(context.DataFolder());
  g.PicsDir = pictures->PicsDir;
  g.Pics80Dir = g.PicsDir + "80er/";
  g.Pics300Dir = g.PicsDir + "300er/";
  g.PIPicsDir = pictures->PIPicsDir;
  auto texts = std::make_unique<TSampleTexts>(context.DataFolder());
  std::unique_ptr<QWidget> widget = SampleFanView(context, vTyp, -1, page);
  auto& form = static_cast<TFormViewer&>(*widget);
  ui::Keep(widget.get(), std::move(pictures));
  ui::Keep(widget.get(), std::move(texts));
  if (setup) setup(form);
  form.Documents().ShowDrawing();
  form.Documents().FillDocumentation();
  form.ShowState();
  return widget;
}

// PLGN 400 on the specification-text page of its documentation tab at a fixed point, a
// second accessory ordered as an alternative.
std::unique_ptr<QWidget> TenderTextScreen(ui::TScreenContext& context) {
  return DocumentPageScreen(context, "PLGN 400", fpTender, [](TFormViewer& form) {
    TFanViewer& view = form.Viewer();
    TAccessorieList& accessories = view.SelVar()->Accessories();
    for (int i = 0; i < accessories.Count(); ++i) {
      TAccessorie& a = *accessories.GetItem(i);
      if (a.Anzahl == 0 && !a.AText.empty()) {
        a.Anzahl = 1;
        a.Alternative = true;
        break;
      }
    }
    form.TenderText().VariantSelected(view);
    view.Engine().SetOPVol(2000);
    view.Engine().SetOPdp(300);
    view.SetArretiert(true);
    view.CalcOP();
    form.Documents().LinkTenderClick();
  });
}

// The print options of a belt-driven fan with its designed belt drive, as a window of
// its own; the sample sheet and the options live as long as the window.
struct TPrintOptionsState {
  explicit TPrintOptionsState(ui::TScreenContext& context)
      : Sheet(context.Engine(), kBeltSampleFan, "50Hz", 3, kBeltSampleVol, kBeltSampleDp),
        Options(Globals().DataSheetPrintOptions) {
    SetSampleBeltDrive(context.Engine());
    Sheet.View.FillSource(Sheet.Sheet.Source());
    Options.Load(Sheet.View.Capabilities(Sheet.Sheet.Source()));
  }
  TSampleDataSheet Sheet;
  TPrintOptions Options;
};

struct TPrintOptionsStateHolder {
  std::unique_ptr<TPrintOptionsState> State;
};

class TPrintOptionsScreen : private TPrintOptionsStateHolder, public TFormPrintOptions {
 public:
  explicit TPrintOptionsScreen(ui::TScreenContext& context)
      : TPrintOptionsStateHolder{std::make_unique<TPrintOptionsState>(context)},
        TFormPrintOptions(State->Options) {}
};

// The data sheet of a sample fan at a fixed point in the report preview, at a page (0 based).
std::unique_ptr<QWidget> SheetPreview(ui::TScreenContext& context, const char* vTyp, int motorID,
                                      bool detailed, int page) {
  SetSampleSheetOptions(detailed, context.LangID());
  TSampleDataSheet sheet(context.Engine(), vTyp, "50Hz", motorID, -1, 0);
  sheet.Sheet.PreparePrint();
  if (!sheet.Sheet.PrepareReport()) throw std::runtime_error("the data sheet cannot be laid out");
  auto preview =
      std::make_unique<report::TReportPreview>(sheet.Sheet.Report().Prepared(), 0, context.Prompts);
  preview->resize(760, 760);
  preview->View().fitToWidth();
  preview->View().setCurrentPage(page + 1);
  return preview;
}

// XRCN 400 in an opening of 2000 x 1500 mm with external ventilation: the fan-grid parts set by the
// opening, the smallest fitting housing ordered (the opening follows it), an own article, the
// totals.
std::unique_ptr<QWidget> OfferScreen(ui::TScreenContext& context) {
  std::unique_ptr<TFormViewer> view = GridOpeningView(context, 2000, 1500);
  TFGData& grid = view->Request().FGData;
  grid.FreeLength = grid.FreeLOriginal = 900;
  grid.minWidth = grid.minHeight = 650;
  grid.maxWidth = grid.maxHeight = 1800;
  grid.maxFanCount = 8;
  grid.ExtVentilation = true;
  grid.RailSystem = rasBoth;
  const TFanListItem* fan = test::FindSampleFan("XRCN 400", -1);
  if (fan == nullptr) throw std::runtime_error("no sample fan XRCN 400");
  view->LoadFan(*fan);
  TFanViewer& viewer = view->Viewer();
  TQmADOQuery housings;
  housings.SetADOCom(&viewer.Engine().MyADOCom());
  housings.SetSQL("SELECT ArtNo FROM ZubDoku WHERE AccType=:kind");
  housings.SetParam("kind", std::string("CASE_SMALL"));
  housings.Open();
  housings.First();
  const std::string housing = housings.Eof() ? std::string() : housings.AsString("ArtNo");
  housings.Close();
  viewer.Offer().AddAccessoryByArtNo(housing, 0, false);
  TOfferModel& offer = view->Offer();
  offer.Click(TOfferList::olFans, 0, 100);  // one fan article carries the quantity
  for (int row = 0; row < static_cast<int>(offer.Rows(TOfferList::olAccessories).size()); ++row)
    if (offer.Article(TOfferList::olAccessories, row)->AccType == "CASE_SMALL")
      offer.Click(TOfferList::olAccessories, row, 100);
  TAccessorie own;
  own.ArtNo = "MF-2000";
  own.LangID = "Montagerahmen";
  own.ArtType = atCAcc;
  own.Anzahl = 2;
  own.Price = 85;
  viewer.Offer().AddCustomAccessory(own, false);
  viewer.Offer().SetNote("Lieferung in zwei Teilen");
  viewer.PageClick(fpOffer);
  view->ShowState();
  view->OfferTab().MLV_Accessories->scrollToBottom();  // the own article
  return view;
}

}  // namespace

void AddViewerScreens(ui::TScreenList& list) {
  list.Add("viewer-fan-empty", "a new fan view without a fan: the slide show",
           [](ui::TScreenContext& context) { return SampleFanView(context, "", -1, 0); });
  list.Add("viewer-fan-techdata", "WAX 250-4E on its technical-data page",
           [](ui::TScreenContext& context) {
             return SampleFanView(context, "WAX 250-4E", -1, fpTecData);
           });
  list.Add(
      "viewer-fan-techdata-iec", "PLGN 400 (IEC motor) on its technical-data page",
      [](ui::TScreenContext& context) { return SampleFanView(context, "PLGN 400", 1, fpTecData); });
  list.Add("viewer-fan-aircurtain", "TLS 1000-EC on its technical-data page (air curtain)",
           [](ui::TScreenContext& context) {
             return SampleFanView(context, "TLS 1000-EC", -1, fpTecData);
           });
  list.Add("viewer-fan-configurator",
           "AHU 400-EC (compact air-handling unit) with the configurator's path known: its "
           "button in the toolbar",
           [](ui::TScreenContext& context) { return ConfiguratorView(context, fpLineFields); });
  list.Add("viewer-configurator-dialog",
           "the configurator dialog as the button of AHU 400-EC opens it (point not fixed)",
           [](ui::TScreenContext& context) -> std::unique_ptr<QWidget> {
             return std::make_unique<TConfiguratorDialogScreen>(context);
           });
  list.Add("viewer-fan-curves",
           "WAX 250-4E: pressure chart with the point fixed, system curve and partial loads",
           [](ui::TScreenContext& context) { return CurveScreen(context, fpLineFields); });
  list.Add("viewer-fan-curves-no-point",
           "PLGN 450 (IEC motor) opened without an operating point: no figure of a point, the "
           "request to select one",
           [](ui::TScreenContext& context) {
             return SampleFanView(context, "PLGN 450", 1, fpLineFields);
           });
  list.Add("viewer-fan-curves-box",
           "BOXE 160-EC (EC box fan): its speed curves with their sound rings, the point fixed",
           [](ui::TScreenContext& context) {
             return CurveScreen(context, fpLineFields, false, "BOXE 160-EC");
           });
  list.Add("viewer-fan-charts",
           "WAX 250-4E: every panel of the chart column switched on (efficiencies, power, sound, "
           "speed, current, partial loads)",
           [](ui::TScreenContext& context) { return CurveScreen(context, fpLineFields, true); });
  list.Add("viewer-fan-octaves",
           "WAX 250-4E: the sound table of the fixed point on the technical-data page",
           [](ui::TScreenContext& context) { return CurveScreen(context, fpTecData); });
  list.Add("viewer-fan-no-flow",
           "PLG 400-EC fixed at no flow (60 % of the pressure axis): the sound table and sound "
           "power of the point on the technical-data page",
           [](ui::TScreenContext& context) {
             return CurveScreen(context, fpTecData, false, "PLG 400-EC", 0);
           });
  list.Add("viewer-fan-drawing",
           "WAX 250-4E: the cached drawing with its 3D, DXF and IFC downloads",
           [](ui::TScreenContext& context) {
             return DocumentPageScreen(context, "WAX 250-4E", fpDrawing);
           });
  list.Add("viewer-fan-drawing-error",
           "WAX 250-4E without a drawing: error 683 and the request mail",
           [](ui::TScreenContext& context) {
             return DocumentPageScreen(context, "WAX 250-4E", fpDrawing, [](TFormViewer& form) {
               form.Viewer().SelVar()->DrawingFile.clear();
               form.Viewer().SelVar()->DrawDatas.Clear(false);
             });
           });
  list.Add("viewer-fan-drawing-grid",
           "VELSTRA RF 250-EC in an opening of 3000 x 1500 mm with its measure list",
           [](ui::TScreenContext& context) {
             return DocumentPageScreen(context, "VELSTRA RF 250-EC", fpDrawing,
                                       [](TFormViewer& form) {
                                         TFGData& grid = form.Viewer().Request().FGData;
                                         grid.FreeWidth = 3000, grid.FreeHeight = 1500;
                                         grid.FreeLength = 900;
                                         grid.HCount = 3, grid.VCount = 2;
                                         grid.minWidth = 1000, grid.maxWidth = 4000;
                                         grid.minHeight = 1000, grid.maxHeight = 3000;
                                         grid.RailSystem = rasOnlyTop;
                                       });
           });
  list.Add("viewer-fan-documentation",
           "WAX 250-4E: documentation page with its downloads and category picture",
           [](ui::TScreenContext& context) {
             return DocumentPageScreen(context, "WAX 250-4E", fpTender);
           });
  list.Add("viewer-fan-documentation-scheme",
           "WAX 250-4E: the cached construction scheme on the documentation page",
           [](ui::TScreenContext& context) {
             return DocumentPageScreen(context, "WAX 250-4E", fpTender, [](TFormViewer& form) {
               form.Viewer().Toolbar().DocClick(dpScheme);
             });
           });
  list.Add("viewer-iec-grid-variants",
           "XRCN 400 with IEC motors, a grid of up to six fans opened at two: each motor's "
           "article listed once with the count",
           MotorGridView);
  list.Add("viewer-offer-tab-grid",
           "XRCN 400 in an opening of 2000 x 1500 mm: offer page with grid parts, the fitting "
           "housing, an own article and the totals",
           [](ui::TScreenContext& context) { return OfferScreen(context); });
  list.Add("viewer-tender-text",
           "PLGN 400 at a fixed point: its specification text with the fan article and accessories",
           TenderTextScreen);
  list.Add("viewer-grid-normal",
           "VELSTRA RF 250-EC: grid of 3 x 2 with 5 fans, rails, offsets and external ventilation",
           [](ui::TScreenContext& context) { return GridScreen(context, false); });
  list.Add("viewer-grid-xrc", "XRC 250-EC: grid of 3 x 2 with the plate spacings",
           [](ui::TScreenContext& context) { return GridScreen(context, true); });
  list.Add("pi-preview",
           "the sample product information (contents and used blocks) with pictures and separators",
           [](ui::TScreenContext& context) -> std::unique_ptr<QWidget> {
             return std::make_unique<TPIScreen>(context);
           });
  list.Add("pi-report-preview",
           "the first page of the sample product information in the report preview",
           [](ui::TScreenContext& context) -> std::unique_ptr<QWidget> {
             TPIScreen screen(context);
             screen.Preview().PrintPI(false);
             auto preview = std::make_unique<report::TReportPreview>(
                 screen.Preview().frxPIReport().Prepared(), 0, context.Prompts);
             preview->resize(760, 760);
             preview->View().fitToWidth();
             return preview;
           });
  list.Add("viewer-print-options",
           "the data sheet's print options of RBR 400 with its belt-drive design",
           [](ui::TScreenContext& context) -> std::unique_ptr<QWidget> {
             return std::make_unique<TPrintOptionsScreen>(context);
           });
  list.Add(
      "viewer-datasheet-preview",
      "the compact data sheet of WAX 250-4E at a fixed operating point in the report preview",
      [](ui::TScreenContext& context) { return SheetPreview(context, "WAX 250-4E", 0, false, 0); });
  list.Add(
      "viewer-datasheet-detailed",
      "the detailed data sheet of PLGN 400 at a fixed point: operating-point rows of the IEC "
      "motor, intersection table",
      [](ui::TScreenContext& context) { return SheetPreview(context, "PLGN 400", 1, true, 1); });
  list.Add(
      "viewer-datasheet-compact-ec",
      "the compact data sheet of PLG 400-EC: operating-point and ErP tables, noise rings",
      [](ui::TScreenContext& context) { return SheetPreview(context, "PLG 400-EC", 0, false, 0); });
}

}  // namespace zephra::viewer
