// The fan viewer's entries of the screenshot tool.
#include "viewer/screens.h"

#include <unistd.h>

#include <QApplication>
#include <QPrintPreviewWidget>
#include <filesystem>
#include <stdexcept>

#include "base/db_conn.h"
#include "base/db_field_read.h"
#include "base/db_query.h"
#include "base/db_settings.h"
#include "base/zip_archive.h"
#include "base/ui/report/report_preview.h"
#include "base/ui/screen_list.h"
#include "engine/engine_settings.h"
#include "tests/support/search_setup.h"
#include "viewer/fan_viewer_form.h"
#include "viewer/pi_preview_form.h"

namespace zephra::viewer {

// Works in two stages: the pictures are unpacked first, then the text is read over conn_. Each
// stage that finds nothing throws, so a constructed object has both its pictures and a loaded PI.
TSampleProductInfo::TSampleProductInfo(const std::string& dataFolder) {
  namespace fs = std::filesystem;
  // The process id keeps tool and test runs side by side apart, the counter keeps objects of one
  // process apart: the third object of process 4711 unpacks into "zephra-pi-4711-3".
  static int made = 0;
  root_ = (fs::temp_directory_path() / ("zephra-pi-" + std::to_string(::getpid()) + "-" + std::to_string(++made))).string();
  const std::string unpack = root_ + "/";
  if (UnzipAll(dataFolder + "res/respi.dat", unpack, kDefaultArchivePassword) < 2)
    throw std::runtime_error("no product-information pictures in " + dataFolder + "res/respi.dat");
  // the archive keeps them in "PI_Pics/"
  PicsDir = unpack + "PI_Pics/";
  conn_.SetParams(TDBConn{kProviderJet, dataFolder, "TxtDesc.mdb", "", TDBmode::dbmRead, "", ""});
  conn_.Connect();
  TDBQuery q(&conn_);
  // The sort makes the choice repeatable: the row read below is the one with the lowest Kennung,
  // whatever order the table stores them in.
  q.SetSQL("SELECT Kennung FROM ProductInfos ORDER BY Kennung");
  q.Open();
  if (q.Eof()) throw std::runtime_error("no product information in the sample catalogue");
  const std::string key = db_read::AsText(db_read::Readable(&q, "Kennung", true), "");
  // LoadFromDB gets only the connection and the key, so the three table names have to be set
  // before it.
  PI.PITable = "ProductInfos";
  PI.SetBlockTable("TexteB");
  PI.SetPicTable("PicContainer");
  if (!PI.LoadFromDB(&conn_, key)) throw std::runtime_error("product information " + key + " cannot be read");
}

// The error_code overload keeps a failed removal from throwing out of the destructor; a folder
// that cannot be deleted just stays. The database lies in the data folder, not under root_, so
// conn_, still alive here, is not affected.
TSampleProductInfo::~TSampleProductInfo() {
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

// Only fills in fields and loads nothing; TPIScreen calls it before LoadPI. The folder is expected
// with its closing "/", as TSampleProductInfo::PicsDir has it.
void SetUpSamplePreview(TPIPreview& preview, const std::string& picsDir, std::uint16_t language) {
  preview.Language = language;
  preview.ImageDir = picsDir;
  preview.PageTitle = "Produktinformation";
  preview.VersionInfo = "Zephra 10";
  preview.Address.Firma = "Kelvara Ventilatoren GmbH";
  preview.Address.Strasse = "Am Windpark";
  preview.Address.HausNummer = "7";
  preview.Address.PLZ = "12345";
  preview.Address.Stadt = "Luftstadt";
  preview.Address.Telefon = "+49 123 4567-0";
  preview.Address.EMail = "info@example.com";
}

namespace {

// Searches depth first, a node's own fans before its children, and returns the first match. Only a
// negative motorID matches any motor; 0 is compared like every other id. The pointer is borrowed
// from the tree and must not outlive it.
const TFanListItem* FindInNode(const TCatListItem& node, const std::string& vTyp, int motorID) {
  for (const auto& fan : node.FanList)
    if (fan->vTyp == vTyp && (motorID < 0 || fan->MotorID == motorID)) return fan.get();
  for (const auto& child : node.SubItems)
    if (const TFanListItem* fan = FindInNode(*child, vTyp, motorID)) return fan;
  return nullptr;
}

}  // namespace

// Replaces the global lists, so fan and currency pointers taken before a repeated call must not be
// used after it. If the tree cannot be loaded it throws with the currencies and motors already
// exchanged.
void LoadSampleCatalogue(const std::string& dataFolder) {
  TEngineGlobals& globals = EngineGlobals();
  globals.Currencies = std::make_unique<TCurrencies>();
  test::ConnectCatalogue(*globals.Currencies, dataFolder, "Currency_Data");
  globals.Currencies->LoadFromDB();
  // Set anew after each load, because the pointer refers to an entry of the currency list just
  // replaced.
  globals.CurrentCurrency = globals.Currencies->FindByID(globals.Currencies->GetEURID());
  globals.MotorList = std::make_unique<TMotorList>();
  test::ConnectCatalogue(*globals.MotorList, dataFolder, "Motor_Kennungen");
  globals.MotorList->LoadFromDB();
  globals.ListOfFans = std::make_unique<TListOfFans>();
  test::ConnectCatalogue(*globals.ListOfFans, dataFolder);
  if (!globals.ListOfFans->LoadFanList())
    throw std::runtime_error("no catalogue tree in " + dataFolder);
}

const TFanListItem* FindSampleFan(const std::string& vTyp, int motorID) {
  const TListOfFans* fans = EngineGlobals().ListOfFans.get();
  // Before LoadSampleCatalogue has run there is no tree, and the search reports "not found" rather
  // than failing.
  if (fans == nullptr) return nullptr;
  for (const auto& node : *fans)
    if (const TFanListItem* fan = FindInNode(*node, vTyp, motorID)) return fan;
  return nullptr;
}

// Call it after LoadSampleCatalogue, which sets the current currency; without one the CurrencyID
// is 0.
TFanViewEngineSettings SampleViewEngine(const std::string& dataFolder) {
  TFanViewEngineSettings engine;
  engine.Provider = kProviderJet;
  engine.Source = dataFolder;
  engine.Catalog = "ZephraDB.mdb";
  const TCurrency* currency = EngineGlobals().CurrentCurrency;
  engine.CurrencyID = currency != nullptr ? currency->ID : 0;
  return engine;
}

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
  // Runs when the parent view deletes its children, so the pictures stay on disk as long as the
  // slide show may need them.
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
std::unique_ptr<QWidget> SampleFanView(ui::TScreenContext& context, const std::string& vTyp,
                                       int motorID, int page) {
  LoadSampleCatalogue(context.DataFolder());
  auto* slides = new TSampleSlides(context.DataFolder());
  // Set before the view is constructed, so the folder is already known however early the view
  // reads it.
  Globals().SlidePicsDir = slides->Folder();
  auto view = std::make_unique<TFormViewer>(context.Prompts);
  // From here the view owns the slides, which were created without a parent.
  slides->setParent(view.get());
  view->resize(1200, 760);
  // The request needs its engine settings before LoadFan below.
  view->Request().Engine = SampleViewEngine(context.DataFolder());
  if (!vTyp.empty()) {
    const TFanListItem* fan = FindSampleFan(vTyp, motorID);
    if (fan == nullptr) throw std::runtime_error("no sample fan " + vTyp);
    view->LoadFan(*fan);
    view->Viewer().PageClick(page);
    // Comes last, so that it shows the loaded fan on the chosen page.
    view->ShowState();
  }
  return view;
}

// The sample product information in the preview, with the language of the tool.
class TPIScreen : public TFormPIPreview {
 public:
  // The sample is a member rather than a local because LoadPI is handed a pointer to its PI.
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
    // Has to precede LoadPI, so that the list it is given already starts with the contents block.
    // The list takes over the new block; ContentBlock itself remains in place.
    sample_.PI.UsedBlocks.Insert(0, std::move(contents));
    p.LoadPI(&sample_.PI, TNZType::ntProg);
  }

 private:
  TSampleProductInfo sample_;
};

}  // namespace

// Registers builders only: a catalogue is loaded when a builder is called, not here. A motor id of
// -1 takes the first entry of the type.
void AddViewerScreens(ui::TScreenList& list) {
  list.Add("viewer-fan-empty", "a new fan view without a fan: the slide show",
           [](ui::TScreenContext& context) { return SampleFanView(context, "", -1, 0); });
  list.Add("viewer-fan-techdata", "WAX 250-4E on its technical-data page",
           [](ui::TScreenContext& context) {
             return SampleFanView(context, "WAX 250-4E", -1, fpTecData);
           });
  list.Add("viewer-fan-techdata-iec", "PLGN 400 (IEC motor) on its technical-data page",
           [](ui::TScreenContext& context) {
             // Motor id 1 picks one entry among those named "PLGN 400"; with -1 the first in the
             // tree would be taken, whatever its motor.
             return SampleFanView(context, "PLGN 400", 1, fpTecData);
           });
  list.Add("viewer-fan-aircurtain", "TLS 1000-EC on its technical-data page (air curtain)",
           [](ui::TScreenContext& context) {
             return SampleFanView(context, "TLS 1000-EC", -1, fpTecData);
           });
  list.Add("pi-preview", "the sample product information (contents and used blocks) with pictures and separators",
           [](ui::TScreenContext& context) -> std::unique_ptr<QWidget> {
             return std::make_unique<TPIScreen>(context);
           });
  list.Add("pi-report-preview", "the first page of the sample product information in the report preview",
           [](ui::TScreenContext& context) -> std::unique_ptr<QWidget> {
             TPIScreen screen(context);
             // Must run before Prepared() is read below, since it produces the pages the preview
             // shows.
             screen.Preview().PrintPI(false);
             auto preview = std::make_unique<report::TReportPreview>(
                 screen.Preview().frxPIReport().Prepared(), 0, context.Prompts);
             preview->resize(760, 980);
             // Scales the page to the width of the window, so its lower part may lie below the
             // visible area.
             preview->View().fitToWidth();
             return preview;
           });
}

}  // namespace zephra::viewer
