// The search front ends' entries of the screenshot tool: the pages, the expert search,
// the direct search and the cross reference on the sample catalogue, searched where the
// state says so.
#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <utility>

#include "base/db/connection_owner.h"
#include "base/db/connection_params.h"
#include "base/db/database_password.h"
#include "base/db/sqlite_connection.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/io/zip_archive.h"
#include "base/ui/tile.h"
#include "engine/currencies.h"
#include "engine/engine_settings.h"
#include "engine/fan_list.h"
#include "search/ui/air_curtain_form.h"
#include "search/ui/cross_reference_form.h"
#include "search/ui/daravave_form.h"
#include "search/ui/direct_search_form.h"
#include "search/ui/dod_urir_form.h"
#include "search/ui/ef_fan_form.h"
#include "search/ui/ef_plenivo_form.h"
#include "search/ui/tls_option_form.h"
#include "tests/support/search_setup.h"
#include "tools/screens/layout_check.h"
#include "tools/screens/screens.h"

namespace zephra::ui {

namespace {

// The direct search on the sample catalogue, with the lists its engine needs.
// A text database of the sample ("TxtSDesc.mdb", "TxtNoti.mdb").
std::unique_ptr<TDBConnection> SampleTexts(const std::string& folder, const char* catalog) {
  auto conn = std::make_unique<TDBConnection>();
  // A database that does not open throws here, so TakeScreenShot records the entry as failed with
  // this catalogue's name and saves no picture without texts.
  if (!OpenDBConnection(conn.get(), {kProviderJet, folder, catalog, "", TDBmode::dbmRead, "", ""}))
    throw std::runtime_error(std::string("the sample's ") + catalog + " cannot be opened");
  return conn;
}

std::unique_ptr<TDBConnection> ShortDescriptions(const std::string& folder) {
  return SampleTexts(folder, "TxtSDesc.mdb");
}

// The base class is constructed first and gets the raw pointer of texts while the parameter still
// owns the connection; the move into texts_ comes later and leaves the connection at the same
// address. Without texts the base gets a null pointer.
struct TDirectScreen : TFormZadadoRadi {
  explicit TDirectScreen(TScreenContext& context, std::unique_ptr<TDBConnection> texts = nullptr)
      : TFormZadadoRadi({&context.Prompts, texts.get(), nullptr}),
        setup_(context.DataFolder()),
        texts_(std::move(texts)) {
    // A program-wide setting that stays after the entry, unlike the folders TWizardSample puts
    // back.
    Globals().ResDir = context.DataFolder() + "res/";
    test::ConnectCatalogue(ZephraDF, context.DataFolder());
    // ZephraDF gets only the address of the list, which belongs to setup_, so setup_ has to stay a
    // member of the form and cannot be a local of the constructor.
    ZephraDF.Currencies = &setup_.Currencies;
    ZephraDF.SetCurrencyID(1);
    resize(1150, 560);
    // the program keeps its direct search and translates it at a switch of the language
    new TLanguageSwitch(this, [this](int) { TranslateListView(); });
  }
  test::TSearchSetup setup_;
  // Owns the connection whose raw pointer the base class was given.
  std::unique_ptr<TDBConnection> texts_;
};

// Replaces any earlier selection. Column 0 is enough, since the Rows flag widens it to the whole
// row; the view's current index is not moved.
void SelectRow(QTreeView& view, int row) {
  view.selectionModel()->select(view.model()->index(row, 0),
                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// A form's engine on the context's catalogue, with its lists; searches report to the
// context's silent progress.
template <class TForm>
std::unique_ptr<TForm> NewForm(TScreenContext& context) {
  // The form searches with an engine of its own; only the currency and motor lists are shared with
  // the context's engine. The context therefore has to outlive the form, which TakeScreenShot
  // ensures by declaring the context before the widget.
  auto form = std::make_unique<TForm>(context.Prompts);
  // The first call of Engine() on a context builds the engine and its lists; later calls return
  // the same one.
  TZephra& shared = context.Engine();
  zephra::test::ConnectCatalogue(form->Engine(), context.DataFolder());
  form->Engine().Currencies = shared.Currencies;
  form->Engine().ListOfMotors = shared.ListOfMotors;
  form->Engine().SetCurrencyID(shared.CurrencyID());
  form->SetProgressForTests(&context.Progress);
  // A default size; the single-fan and fan-grid entries replace it with the wizard's page size.
  form->resize(1200, 640);
  // a switch of the language reaches a search page through its launcher
  if constexpr (requires { form->SetLanguage(); })
    new TLanguageSwitch(form.get(), [page = form.get()](int) { page->SetLanguage(); });
  // A form without SetLanguage leaves here with no switch of its own, and SwitchLanguage then
  // reaches it only through LanguageNotifier.
  return form;
}

// Selects the first row that reaches the point only within the tolerance.
void SelectInTolerance(TSearchFormBase& form) {
  // Scans in the model's row order and stops at the first match. When no row is in tolerance the
  // selection stays as it was and nothing is reported, so the picture simply shows no selected
  // row.
  TResultModel& model = form.Results().Model();
  for (int r = 0; r < model.Count(); ++r) {
    if (!model.Row(r).InTolerance()) continue;
    form.Results().View()->selectionModel()->select(
        model.index(r, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return;
  }
}

// The wizard's catalogue: the sample's tree, its program pictures unpacked and the
// folders of the category and option pictures pointing there while the window is made,
// a connection for the air-curtain page's queries.
struct TWizardSample {
  // The members that save the old globals have initialisers, which run before this body, so they
  // hold the values from before the changes made here.
  explicit TWizardSample(TScreenContext& context) {
    const std::string& folder = context.DataFolder();
    // This currency belongs to the context's engine, so the global must not keep it longer than
    // the context lives; the destructor puts the former one back.
    EngineGlobals().CurrentCurrency = context.Engine().Currencies->GetEUR();
    test::ConnectCatalogue(Fans, folder);
    // The list is read through the connection made in the line before, so the order of the two
    // matters.
    Fans.LoadFanList();
    // Each sample unpacks a copy into its own temporary folder, which QTemporaryDir deletes
    // together with the sample. The archive brings the "pics/" folder that the paths below rely
    // on.
    UnzipAll(folder + "res/resp.dat", Pictures.path().toStdString() + "/", kDefaultArchivePassword);
    Com.SetProvider(kProviderJet);
    Com.SetSource(folder);
    Com.SetCatalog("ZephraDB.mdb");
    Com.SetMode(TDBmode::dbmRead);
    if (!Com.StartConn()) throw std::runtime_error("the sample catalogue cannot be opened");
    // TakeScreenShot has already set these two folders to the copy shared by the whole run; here
    // they move to this sample's copy. The other picture folders keep pointing to the shared one.
    Globals().Pics80Dir = Pictures.path().toStdString() + "/pics/80er/";
    Globals().TLSPicsDir = Pictures.path().toStdString() + "/pics/ACC/TLS/";
  }
  // Runs before the members are destroyed, so the globals stop naming the temporary folder before
  // it is deleted. A sample given to Keep dies with the window's child objects, after the window
  // class's own destructor and members, so what the window holds from the sample is still there
  // while they go.
  ~TWizardSample() {
    EngineGlobals().CurrentCurrency = currency_;
    Globals().Pics80Dir = pics80_;
    Globals().TLSPicsDir = tls_;
  }
  QTemporaryDir Pictures;
  // The wizard is given the address of this list, not a list of its own.
  TListOfFans Fans;
  // Source of the two queries NewWizard hands to the air-curtain page.
  TQmADOCom Com;

 private:
  // Saved by initialisers and not in the constructor's body, which would have to do it before its
  // first assignment to a global.
  std::string pics80_ = Globals().Pics80Dir, tls_ = Globals().TLSPicsDir;
  TCurrency* currency_ = EngineGlobals().CurrentCurrency;
};

// The sample goes back through the reference because the wizard points into it; the caller has to
// hand it to Keep before its local pointer ends. The callers do so only after their last step on
// the wizard's core, or before the returned window is arranged further.
std::unique_ptr<TFormDaraVave> NewWizard(TScreenContext& context, TTypeOfDaraVave kind,
                                         std::unique_ptr<TWizardSample>& sample) {
  sample = std::make_unique<TWizardSample>(context);
  auto wizard = std::make_unique<TFormDaraVave>(context.Prompts, nullptr, &sample->Fans);
  wizard->CurtainPage().SetQueries(sample->Com.NewQuery(), sample->Com.NewQuery());
  // SetForm is to see type 0 whatever an earlier entry left in this global; the former value
  // returns right after it, so the wizard's making leaves no trace there.
  const int type = Globals().DaraVaveType;
  Globals().DaraVaveType = 0;
  wizard->Core().FormType = kind;
  wizard->SetForm();
  Globals().DaraVaveType = type;
  return wizard;
}

// The wizard on its product page (through "Products") with the tiles given as group and
// index clicked.
std::unique_ptr<TFormDaraVave> ProductsWizard(TScreenContext& context,
                                              std::unique_ptr<TWizardSample>& sample,
                                              std::initializer_list<std::pair<int, int>> clicks) {
  // The clicks go straight to the core in the order given, without mouse events, and ShowState
  // then brings the widgets up to the core's state once. The order counts: in the pop-up entry two
  // fans are marked first, so that the click on the fan grid conflicts with them.
  auto wizard = NewWizard(context, toEFAll, sample);
  TDaraVaveCore& core = wizard->Core();
  // Start tile 1 leads to the products, tile 0 to the applications.
  core.ClickStartTile(1);
  core.StartForward();
  for (const auto& [group, index] : clicks) core.ClickProductTile(group, index);
  wizard->ShowState();
  return wizard;
}

// Chooses the curtain options of the screenshot without a window.
class TScreenPicker : public ITLSOptionPicker {
 public:
  bool Pick(QWidget*, TTLSOptType Kind, TTLSOption& Options) override {
    // Indexed by the numeric value of the option kind: kind 0 picks tile 2, kind 1 tile 1, kind 2
    // tile 1 and kind 3 tile 0. A further kind would need a further number here and a longer loop
    // in the air-curtain entry.
    static const int tiles[] = {2, 1, 1, 0};  // hot water, EC, standard, standard
    PickTile(Kind, tiles[static_cast<int>(Kind)], Options);
    // Reports a choice made for every kind, so the page goes on without a dialog.
    return true;
  }
};

}  // namespace

// Only registers the entries; a factory runs later, when TakeScreenShot calls it with a fresh
// context. Names have to be unique and in kebab case, or Add throws and the registration stops
// there.
void AddSearchScreens(TScreenList& list) {
  list.Add("daravave-start", "DaraVave wizard on its start page, \"Products\" marked",
           [](TScreenContext& context) -> std::unique_ptr<QWidget> {
             std::unique_ptr<TWizardSample> sample;
             auto wizard = NewWizard(context, toEFAll, sample);
             // Makes the sample a child of the wizard. Otherwise the fan list, the connection and
             // the unpacked pictures would be gone as soon as this function returns, with the
             // wizard still pointing to them.
             Keep(wizard.get(), std::move(sample));
             return wizard;
           });
  list.Add("daravave-applications",
           "DaraVave application tiles, \"Retrofit\" (the last one) marked",
           [](TScreenContext& context) -> std::unique_ptr<QWidget> {
             std::unique_ptr<TWizardSample> sample;
             auto wizard = NewWizard(context, toEFAll, sample);
             TDaraVaveCore& core = wizard->Core();
             core.ClickStartTile(0);
             core.StartForward();
             // The number of the last tile; it has to follow when tiles are added or reordered.
             core.ClickApplication(26);
             wizard->ShowState();
             Keep(wizard.get(), std::move(sample));
             return wizard;
           });
  list.Add("daravave-products",
           "DaraVave product tiles: two fans marked, a fan grid clicked: the \"Combination not "
           "possible\" pop-up offering to delete the fans",
           [](TScreenContext& context) -> std::unique_ptr<QWidget> {
             std::unique_ptr<TWizardSample> sample;
             auto wizard = ProductsWizard(context, sample, {{pgFans, 0}, {pgFans, 3}, {pgFG, 0}});
             const TDaraVaveCore& core = wizard->Core();
             Keep(wizard.get(), std::move(sample));
             // The pop-up is a window of its own: shown inside the wizard for the picture.
             QFrame* popup = wizard->Popup();
             // Grabbing a widget draws it and its children but no other window, so the pop-up has
             // to become a child. setParent also hides it, hence the show() further down.
             popup->setParent(wizard.get(), Qt::Widget);
             popup->setProperty(kPopupProperty, true);
             // The buttons are set from the core's state before adjustSize, so that the size is
             // worked out with their final visibility.
             for (int i = 0; i < 3; ++i)
               wizard->PopupButton(i)->setVisible(core.PopupButtonVisible(i));
             popup->adjustSize();
             const QWidget* grid = wizard->ProductTile(pgFG, 0);
             // The point is in the tile's coordinates, 5 pixels left of and 30 above its corner,
             // and is mapped to the wizard, now the pop-up's parent. A tile at (400, 300) in the
             // wizard puts the pop-up at (395, 270).
             popup->move(grid->mapTo(wizard.get(), QPoint(-5, -30)));
             popup->show();
             popup->raise();
             return wizard;
           });
  list.Add("daravave-products-curtain",
           "DaraVave product tiles, the air curtain marked: its group's \"Delete Selection\" "
           "link shows",
           [](TScreenContext& context) -> std::unique_ptr<QWidget> {
             std::unique_ptr<TWizardSample> sample;
             auto wizard = ProductsWizard(context, sample, {{pgCurtain, 0}});
             Keep(wizard.get(), std::move(sample));
             return wizard;
           });
  list.Add("daravave-products-switched",
           "DaraVave product tiles, a fan marked, made in the other language and switched to "
           "this one as the language setting does",
           [](TScreenContext& context) -> std::unique_ptr<QWidget> {
             // With a context in 1031 the wizard is made in 1033, and with any other language in
             // 1031. Only the translator changes here; the formats and the program language stay
             // as they are.
             const int other = context.LangID() == 1031 ? 1033 : 1031;
             Globals().AppLanguage->SetLangID(static_cast<std::uint16_t>(other));
             std::unique_ptr<TWizardSample> sample;
             auto wizard = NewWizard(context, toEFAll, sample);
             // Back to the context's language before the tiles are clicked, so the texts made in
             // the other language are left to TranslateEF to replace.
             Globals().AppLanguage->SetLangID(static_cast<std::uint16_t>(context.LangID()));
             TDaraVaveCore& core = wizard->Core();
             core.ClickStartTile(1);
             core.StartForward();
             core.ClickProductTile(pgFans, 1);
             // Called after the fan is marked, so the picture also shows whether the marking
             // survives the switch.
             wizard->TranslateEF();
             Keep(wizard.get(), std::move(sample));
             return wizard;
           });
  list.Add("daravave-aircurtain",
           "DaraVave air-curtain page: hot water, EC, door 900 x 2500 mm, searched, a row selected",
           [](TScreenContext& context) -> std::unique_ptr<QWidget> {
             std::unique_ptr<TWizardSample> sample;
             auto wizard = NewWizard(context, toEFTLS, sample);
             TFormEFAirCurtain& page = wizard->CurtainPage();
             // Has to be in place before the options are chosen, as it answers for the picker
             // dialogs.
             page.SetPicker(std::make_unique<TScreenPicker>());
             // The four values match the four tile numbers of TScreenPicker.
             for (int k = 0; k < 4; ++k) page.ChooseOption(static_cast<TTLSOptType>(k));
             page.WidthEdit()->setText("900");
             page.HeightEdit()->setText("2500");
             page.Search();
             // Turns an empty result into a failed entry instead of a picture of an empty table,
             // and ensures that row 0 exists for the selection below.
             if (page.Results().Model().Count() == 0)
               throw std::runtime_error("no air curtain found in the sample catalogue");
             SelectRow(*page.Results().View(), 0);
             Keep(wizard.get(), std::move(sample));
             return wizard;
           });
  list.Add("tls-option-location", "air-curtain location picker: \"Schwer\" chosen, Accept disabled",
           [](TScreenContext& context) -> std::unique_ptr<QWidget> {
             // The picker takes nothing from the sample directly; the sample is needed because the
             // global folder of the option pictures points into it as long as it lives.
             auto sample = std::make_unique<TWizardSample>(context);
             auto texts = SampleTexts(context.DataFolder(), "TxtNoti.mdb");
             auto picker = std::make_unique<TFormTLSOption>(texts.get());
             picker->SetOptType(TTLSOptType::totLocation);
             // Emits the tile's signal directly, so the picker reacts as to a click though it is
             // not shown yet.
             emit picker->TileAt(3)->clicked();
             Keep(picker.get(), std::move(sample));
             // The picker was given only the raw pointer, so the connection has to live as long as
             // the window.
             Keep(picker.get(), std::move(texts));
             return picker;
           });
  // The other pickers, each with its widest value chosen: its name has to read whole.
  struct TPickerScreen {
    const char* Name;
    const char* What;
    TTLSOptType Kind;
    // Counted as in TScreenPicker: hot water is tile 2 and EC tile 1 in both places.
    int Tile;
  };
  // The list is a temporary that ends with the loop, while the factories run later; each lambda
  // therefore captures its own copy of p. The text pointers in it stay valid because they point to
  // string literals.
  for (const TPickerScreen& p :
       {TPickerScreen{"tls-option-type", "air-curtain type picker: hot water chosen",
                      TTLSOptType::totHeater, 2},
        TPickerScreen{"tls-option-motor", "air-curtain motor picker: EC chosen",
                      TTLSOptType::totMotor, 1},
        TPickerScreen{"tls-option-application", "air-curtain application picker: industry chosen",
                      TTLSOptType::totApplication, 2}})
    list.Add(p.Name, p.What, [p](TScreenContext& context) -> std::unique_ptr<QWidget> {
      auto sample = std::make_unique<TWizardSample>(context);
      // No text database here; only the location picker above is given one.
      auto picker = std::make_unique<TFormTLSOption>(nullptr);
      picker->SetOptType(p.Kind);
      emit picker->TileAt(p.Tile)->clicked();
      Keep(picker.get(), std::move(sample));
      return picker;
    });
  list.Add("zadadoradi",
           "direct search for fans by name \"WAX*\": grey archived rows, a row selected with "
           "its short text and documents",
           [](TScreenContext& context) -> std::unique_ptr<QWidget> {
             // The archive setting is program-wide, so it is switched on only until the search has
             // run and then put back for the entries that follow.
             const bool archived = Globals().Show_Archiv;
             Globals().Show_Archiv = true;
             auto form =
                 std::make_unique<TDirectScreen>(context, ShortDescriptions(context.DataFolder()));
             form->ResetForm();
             form->EditName->setText("WAX*");
             // The pattern is given to the core explicitly as well as to the field. Timer1Timer is
             // then called directly, so the rows are there for SelectRow without waiting in the
             // event loop.
             form->Core().EditNameChange("WAX*");
             form->Timer1Timer();
             Globals().Show_Archiv = archived;
             SelectRow(*form->AdvListView1, 0);
             return form;
           });
  list.Add("zadadoradi-acc", "direct search in accessory mode with a selected accessory",
           [](TScreenContext& context) -> std::unique_ptr<QWidget> {
             auto form =
                 std::make_unique<TDirectScreen>(context, ShortDescriptions(context.DataFolder()));
             // The mode is chosen before the pattern is entered, as the search that follows runs
             // in it.
             form->SetMode(TDirectMode::dimAcc);
             form->EditArtNr->setText("*");
             form->Core().EditArtNrChange("*");
             form->Timer1Timer();
             SelectRow(*form->AdvListView1, 0);
             return form;
           });
  list.Add("zadadoradi-wd",
           "direct search for wiring diagrams by number \"WD*\", a diagram selected with its "
           "short text and document",
           [](TScreenContext& context) -> std::unique_ptr<QWidget> {
             auto form =
                 std::make_unique<TDirectScreen>(context, ShortDescriptions(context.DataFolder()));
             form->ResetForm();
             // Comes after ResetForm and before the number is entered, so that "WD*" is searched
             // among the wiring diagrams.
             emit form->ASP_SearchWD->clicked();
             form->EditArtNr->setText("WD*");
             form->Core().EditArtNrChange("WD*");
             form->Timer1Timer();
             SelectRow(*form->AdvListView1, 0);
             return form;
           });
  list.Add("crossref-step2",
           "cross reference: a competitor fan chosen, its own types listed, one selected",
           [](TScreenContext& context) -> std::unique_ptr<QWidget> {
             // The base class takes a reference to the connection before conn_ takes over its
             // ownership. That holds because moving the unique_ptr does not move the connection
             // itself.
             struct TScreen : TFormCrossReference {
               explicit TScreen(TScreenContext& c, std::unique_ptr<TDBConnection> conn)
                   : TFormCrossReference(*conn, {&c.Prompts, nullptr, nullptr}),
                     conn_(std::move(conn)) {}
               std::unique_ptr<TDBConnection> conn_;
             };
             Globals().ResDir = context.DataFolder() + "res/";
             auto conn = std::make_unique<TDBConnection>();
             if (!OpenDBConnection(conn.get(), {kProviderJet, context.DataFolder(), "ZephraDB.mdb",
                                                "", TDBmode::dbmRead, "", ""}))
               throw std::runtime_error("the sample catalogue cannot be opened");
             auto form = std::make_unique<TScreen>(context, std::move(conn));
             form->SearchComp();
             // Choosing the competitor's fan is what lists its own types, so this has to come
             // before the selection in ALV_ZP10.
             form->ALV_CrossRef->setCurrentItem(form->ALV_CrossRef->topLevelItem(0));
             form->ALV_ZP10->setCurrentItem(form->ALV_ZP10->topLevelItem(0));
             return form;
           });
  list.Add("ef-fan",
           "single-fan page at the wizard's size after a search of 1500 m³/h at 120 Pa, an "
           "in-tolerance row selected",
           [](TScreenContext& context) -> std::unique_ptr<QWidget> {
             auto page = NewForm<TFormEFFan>(context);
             // Replaces the size set by NewForm, so the page is checked at the size it has inside
             // the wizard.
             page->resize(TFormDaraVave::kWidth, TFormDaraVave::kSearchPageHeight);
             // as the wizard shows the page: the criteria (and the motor list) made for
             // the engine just connected
             page->SetSearchPage(true, true, true, false, false);
             page->AirflowEdit()->setText("1500");
             page->PressureEdit()->setText("120");
             page->Search();
             SelectInTolerance(*page);
             return page;
           });
  list.Add("ef-grid",
           "fan-grid page at the wizard's size: 2000 x 2000 mm opening, 4500 m³/h at 300 Pa, "
           "searched",
           [](TScreenContext& context) -> std::unique_ptr<QWidget> {
             auto page = NewForm<TFormEFPlenivo>(context);
             page->resize(TFormDaraVave::kWidth, TFormDaraVave::kSearchPageHeight);
             page->SetMultiCategories("9");
             // These two fields are looked up by object name. The names have to match the form's
             // exactly, since findChild returns nullptr for an unknown one and the call on it
             // would crash.
             page->findChild<QLineEdit*>("Edit_Width")->setText("2000");
             page->findChild<QLineEdit*>("Edit_Height")->setText("2000");
             page->AirflowEdit()->setText("4500");
             page->PressureEdit()->setText("300");
             page->Search();
             return page;
           });
  list.Add("dodurir-results",
           "expert search after a search of 3000 m³/h at 600 Pa with 1 to 3 fans, a row of "
           "two fans selected",
           [](TScreenContext& context) -> std::unique_ptr<QWidget> {
             auto form = NewForm<TFormDodUrir>(context);
             form->AirflowEdit()->setText("3000");
             form->PressureEdit()->setText("600");
             form->MinCountEdit()->setText("1");
             form->MaxCountEdit()->setText("3");
             form->Search();
             TResultModel& model = form->Results().Model();
             // Selects the first row with exactly two fans and stops: with fan counts 1, 1, 2, 2
             // that is row 2. Without such a row the entry still succeeds, with nothing selected.
             for (int r = 0; r < model.Count(); ++r) {
               if (model.Row(r).FanCount != 2) continue;
               SelectRow(*form->Results().View(), r);
               break;
             }
             return form;
           });
  list.Add("dodurir", "expert search before a search: the filter hints and the count warning",
           [](TScreenContext& context) -> std::unique_ptr<QWidget> {
             auto form = NewForm<TFormDodUrir>(context);
             // No search follows: the high count alone is to bring up the warning.
             form->MaxCountEdit()->setText("40");
             return form;
           });
}

}  // namespace zephra::ui
