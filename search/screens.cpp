/*
 * Registers three screens of the search forms with the screenshot tool. Each entry is a name, a
 * description and a function that builds a form on the sample data, drives it to a fixed state by
 * calling its handlers directly, and hands the widget to the caller. The forms keep the database
 * connections they use as members, so these live on after the function has returned.
 */
#include "search/screens.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTreeView>
#include <QTreeWidget>
#include <stdexcept>

#include "base/db_conn.h"
#include "base/db_connection.h"
#include "base/globals.h"
#include "base/ui/screen_list.h"
#include "search/cross_reference_form.h"
#include "search/zadado_radi_form.h"
#include "tests/support/search_setup.h"

namespace zephra::ui {

namespace {

// The direct search on the sample catalogue, with the lists its engine needs.
// The sample's short descriptions ("TxtSDesc").
std::unique_ptr<TDBConnection> ShortDescriptions(const std::string& folder) {
  auto conn = std::make_unique<TDBConnection>();
  if (!OpenDBConnection(conn.get(),
                        {kProviderJet, folder, "TxtSDesc.mdb", "", TDBmode::dbmRead, "", ""}))
    throw std::runtime_error("the sample's short descriptions cannot be opened");
  return conn;
}

// The base class is built before the members, so it takes the raw pointer while texts still owns
// the connection; the move into texts_ afterwards leaves the address unchanged.
struct TDirectScreen : TFormZadadoRadi {
  explicit TDirectScreen(TScreenContext& context, std::unique_ptr<TDBConnection> texts = nullptr)
      : TFormZadadoRadi({&context.Prompts, texts.get(), nullptr}),
        setup_(context.DataFolder()),
        texts_(std::move(texts)) {
    Globals().ResDir = context.DataFolder() + "res/";
    test::ConnectCatalogue(ZephraDF, context.DataFolder());
    // This global points into setup_, so it is valid only while this screen exists.
    ZephraDF.Currencies = &setup_.Currencies;
    ZephraDF.SetCurrencyID(1);
    resize(1150, 560);
  }
  test::TSearchSetup setup_;
  std::unique_ptr<TDBConnection> texts_;
};

void SelectRow(QTreeView& view, int row) {
  // The index names column 0 only; the Rows flag widens the selection to the whole row, and
  // ClearAndSelect drops an earlier one.
  view.selectionModel()->select(view.model()->index(row, 0),
                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

}  // namespace

void AddSearchScreens(TScreenList& list) {
  list.Add("zadadoradi",
           "direct search for fans by name \"WAX*\": grey archived rows, a row selected with "
           "its short text and documents",
           [](TScreenContext& context) -> std::unique_ptr<QWidget> {
             // Show_Archiv is global, so it is switched on just for this search and then put back;
             // screens built later see the former setting.
             const bool archived = Globals().Show_Archiv;
             Globals().Show_Archiv = true;
             auto form =
                 std::make_unique<TDirectScreen>(context, ShortDescriptions(context.DataFolder()));
             form->ResetForm();
             form->EditName->setText("WAX*");
             form->Core().EditNameChange("WAX*");
             // Calling the timer's handler directly spares the screen from waiting for the timer
             // to fire. The row can be selected only after that.
             form->Timer1Timer();
             Globals().Show_Archiv = archived;
             SelectRow(*form->AdvListView1, 0);
             return form;
           });
  list.Add("zadadoradi-acc", "direct search in accessory mode with a selected accessory",
           [](TScreenContext& context) -> std::unique_ptr<QWidget> {
             auto form =
                 std::make_unique<TDirectScreen>(context, ShortDescriptions(context.DataFolder()));
             // The mode is set before the article number is entered, so the input is handled in
             // accessory mode.
             form->SetMode(TDirectMode::dimAcc);
             form->EditArtNr->setText("*");
             form->Core().EditArtNrChange("*");
             form->Timer1Timer();
             SelectRow(*form->AdvListView1, 0);
             return form;
           });
  list.Add("crossref-step2",
           "cross reference: a competitor fan chosen, its own types listed, one selected",
           [](TScreenContext& context) -> std::unique_ptr<QWidget> {
             struct TScreen : TFormCrossReference {
               // The base needs the connection as a reference, so conn is dereferenced there first
               // and only then moved into conn_, which keeps it alive with the form.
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
             // The order matters: the competitor fan chosen here determines the types in the
             // second list, from which the next line picks.
             form->ALV_CrossRef->setCurrentItem(form->ALV_CrossRef->topLevelItem(0));
             form->ALV_ZP10->setCurrentItem(form->ALV_ZP10->topLevelItem(0));
             return form;
           });
}

}  // namespace zephra::ui
