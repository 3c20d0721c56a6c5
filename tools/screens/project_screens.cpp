// The project editor and its dialogs in the screenshot tool.
#include <QImage>
#include <QLabel>
#include <QMessageBox>

#include "base/i18n/translations.h"
#include "base/ui/qt_prompts.h"
#include "base/ui/report/report_output.h"
#include "project/model/project_editor.h"
#include "project/model/project_file.h"
#include "project/ui/bom_report.h"
#include "project/ui/project_dialogs_form.h"
#include "project/ui/project_editor_form.h"
#include "project/ui/project_print_form.h"
#include "tests/support/sample_project_fixture.h"
#include "tools/screens/screens.h"

namespace zephra::ui {

namespace {

// The sample project with every position type, an alternative, an archived fan, an
// on-request price and a notification.
struct TSampleProject {
  // Builds the sample in a fixed order: head, all position types, one extra archived fan, then
  // prices. The callers get a project that is already priced and has to be priced again only if
  // they change it.
  explicit TSampleProject(const std::string& folder) : Samples(folder), Project(&Samples.Com()) {
    SetSampleHead(Project);
    Samples.AddAll(Project);
    // Needs AddAll to have run, since item 0 is dereferenced without a test for an empty list.
    TProjectItem& first = *Project.Items.GetItem(0);
    first.FNotification = "NOTI_FAN_1";
    TProjectItem& archived = Samples.AddFan(Project, "PLGN 400", "50Hz", 1, 0, 2500, 250);
    // Marked by hand on the added fan, so the archived state does not depend on what the catalogue
    // says about this type.
    archived.FFW.Archiv = true;
    archived.FPosition = "Altbestand Halle 2";
    // Comes last so that the archived fan added above is priced too.
    Project.CalcPrice();
  }
  // Has to stay declared before Project: members are initialised in this order, and the
  // constructor passes Project the address that Samples.Com() yields. Destruction runs the other
  // way, so Project goes first.
  TSamplePositions Samples;
  TProject Project;
};

// Makes the editor over either the sample or an empty project. The form gets the project by
// reference, so the project chosen is handed to Keep with the form instead of ending with this
// function.
std::unique_ptr<QWidget> Editor(TScreenContext& context, bool withSample) {
  auto project =
      withSample ? std::make_unique<TSampleProject>(context.DataFolder() + "/") : nullptr;
  auto empty = std::make_unique<TProject>();
  // Refers to the heap object, not to the unique_ptr, so it stays valid when the pointer is moved
  // into Keep below.
  TProject& shown = project ? project->Project : *empty;
  auto form = std::make_unique<TFormProjectEditor>(shown, context.Prompts);
  // a switch of the language reaches the editor through the main window's core
  new TLanguageSwitch(form.get(), [editor = form.get()](int) { editor->Translate(); });
  if (project)
    Keep(form.get(), std::move(project));
  else
    Keep(form.get(), std::move(empty));
  form->resize(1180, withSample ? 2500 : 520);
  // Filled only once the project is handed over and the form has its final size.
  form->FillData();
  return form;
}

std::unique_ptr<QWidget> SortList(bool pick) {
  auto model = std::make_unique<TSortListModel>();
  // The third caption is translated when the screen is made, so it follows the language set at
  // that moment; the others are fixed texts.
  model->Rows = {{"1 x PLGN 400", 1},
                 {"4 x PLGN 400", 2},
                 {TranslateText("Air Curtain"), 3},
                 {"AccList: 4", 4}};
  // The index counts from 0: 1 selects the second row, "4 x PLGN 400", whose own number is 2.
  model->Select(1);
  auto form = std::make_unique<TFormSortList>(*model, nullptr);
  if (pick) form->Set4LCC();
  Keep(form.get(), std::move(model));
  return form;
}

// The first page of the sample project's bill of materials with prices and discount.
std::unique_ptr<QWidget> BOMPage(TScreenContext& context) {
  // Can be a local, unlike the editor's project: the label returned holds only the finished
  // picture.
  TSampleProject sample(context.DataFolder() + "/");
  TProjectItem& first = *sample.Project.Items.GetItem(0);
  first.SetDiscount(10);
  first.FNotes = "Montage unter der Hallendecke";
  // The constructor priced the project before the discount of 10 was set, so the prices are worked
  // out again before the report reads them.
  sample.Project.CalcPrice();
  TExportOptions options;
  options.ArticleList = options.Price = options.Discount = options.ClientContact = true;
  TBOMReport report(sample.Project, options);
  report.Prepare();
  const QImage page = report::PageImage(report.Report().Prepared(), 0);
  auto label = std::make_unique<QLabel>();
  label->setPixmap(QPixmap::fromImage(page));
  // Gives the label the page's own size, so the picture is not cut off, which the layout check
  // would report.
  label->resize(page.size());
  return label;
}

}  // namespace

// Registers factories that run later, once a context exists. The name is also the stem of the PNG
// file and what the command line matches: "project-lcc-*" picks the three questions below.
void AddProjectScreens(TScreenList& list) {
  list.Add("project-editor-empty", "project editor without positions",
           [](TScreenContext& context) { return Editor(context, false); });
  list.Add("project-editor-sample",
           "project editor with the sample project: every position type, an alternative, "
           "an archived fan, an on-request price and a notification",
           [](TScreenContext& context) { return Editor(context, true); });
  // the questions on life-cycle costs beside a project, as the program asks them
  const struct {
    const char* Name;
    const char* Description;
    // A plain function pointer. LoadLCCQuestion takes an argument, so it is wrapped in a lambda
    // without captures, which converts to this type.
    TQuestion (*Question)();
  } questions[] = {
      {"project-lcc-link-question", "saving a project: save its life-cycle costs as well?",
       LinkLCCQuestion},
      {"project-lcc-load-question",
       "opening a project beside life-cycle costs: load and overwrite them with the file's?",
       [] { return LoadLCCQuestion(true); }},
      {"project-lcc-clear-question", "new project: delete the linked life-cycle costs or unlink?",
       ClearLinkedLCCQuestion}};
  for (const auto& q : questions) {
    // The factory copies the function pointer, because the array and q are gone by the time it
    // runs.
    list.Add(q.Name, q.Description,
             [make = q.Question](TScreenContext&) -> std::unique_ptr<QWidget> {
               // The question is built here and not at registration: main adds the entries before
               // it sets the language, so texts looked up earlier would miss it.
               return MakeQuestionBox(make());
             });
  }
  list.Add("project-sort-list", "sort dialog in sort mode with the second row selected",
           [](TScreenContext&) { return SortList(false); });
  list.Add("project-sort-pick", "sort dialog in pick mode (life-cycle-cost fan choice)",
           [](TScreenContext&) { return SortList(true); });
  list.Add("project-special-accessory-new", "special accessory for a new list, two lists to choose",
           [](TScreenContext&) -> std::unique_ptr<QWidget> {
             auto model = std::make_unique<TSpecialAccessorieModel>();
             model->Positions = {{"AccList: 3", 1, 5}, {"Montagematerial", 2, 10}};
             model->Discount = "5";
             model->Quantity = "1";
             auto form = std::make_unique<TFormSpecialAccessorie>(*model, nullptr);
             Keep(form.get(), std::move(model));
             return form;
           });
  list.Add("project-special-accessory-red", "custom accessory with a number the list holds (red)",
           [](TScreenContext&) -> std::unique_ptr<QWidget> {
             auto model = std::make_unique<TSpecialAccessorieModel>();
             // Called before the fields are filled, so that the sample values below stand whatever
             // it sets.
             model->Set4CustomAcc();
             model->OkCaption = TranslateText("Übernehmen");
             // Holds the same number as ArtNo below; this match is the duplicate that the entry is
             // meant to show.
             model->ArtNoCheckList = {"CUSTOM-2"};
             model->ArtNo = "CUSTOM-2";
             model->Type = "Montagesatz";
             model->Quantity = "2";
             model->ListPrice = "45.5";
             auto form = std::make_unique<TFormSpecialAccessorie>(*model, nullptr);
             Keep(form.get(), std::move(model));
             return form;
           });
  list.Add("project-csv-options", "CSV export options with prices and discount",
           [](TScreenContext&) -> std::unique_ptr<QWidget> {
             auto model = std::make_unique<TCSVOptionsModel>();
             TExportOptions options;
             options.Price = options.Discount = options.ClientContact = options.SumArt = true;
             // Load takes the flags as they are now, so they have to be set first; the options end
             // with this factory, while the model is kept with the form.
             model->Load(options);
             auto form = std::make_unique<TFormCSVO_Project>(*model, nullptr);
             Keep(form.get(), std::move(model));
             return form;
           });
  list.Add("project-print-options", "project print options: data sheets, article list with prices",
           [](TScreenContext&) -> std::unique_ptr<QWidget> {
             auto model = std::make_unique<TPrintOptionsModel>();
             TExportOptions options;
             options.DataSheet = options.ArticleList = options.Price = options.Tenders = true;
             options.TenderPDF = options.ClientContact = options.AccPI = true;
             model->Load(options);
             auto form = std::make_unique<TFormPO_Project>(*model, nullptr);
             Keep(form.get(), std::move(model));
             return form;
           });
  list.Add("project-zip-options", "ZIP export options with tender texts as PDF and Word document",
           [](TScreenContext&) -> std::unique_ptr<QWidget> {
             auto model = std::make_unique<TZIPOptionsModel>();
             TExportOptions options;
             options.DataSheet = options.ArticleList = options.Price = options.Discount = true;
             options.Tenders = options.TenderPDF = options.TenderDoc = options.ShowInExplorer =
                 true;
             model->Load(options);
             auto form = std::make_unique<TFormZIPO_Project>(*model, nullptr);
             Keep(form.get(), std::move(model));
             return form;
           });
  list.Add("project-bom-page",
           "first page of the sample project's bill of materials with prices and discount",
           [](TScreenContext& context) { return BOMPage(context); });
}

}  // namespace zephra::ui
