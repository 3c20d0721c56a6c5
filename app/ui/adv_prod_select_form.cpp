/*
 * Shows the product selection as a two-level check tree and keeps it in step with a separate
 * model, tree_. ShowTree copies the model into the widget and TakeChecks copies the check marks
 * back; nothing else links the two. User clicks therefore live only in the widget until TakeChecks
 * runs, which is why saving, loading, OK and Tree() call it first. The two sides are matched by
 * position, so both must keep the same order.
 */
#include "app/ui/adv_prod_select_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/i18n/translations.h"
#include "base/prompts.h"

namespace zephra {

namespace {

constexpr char kFilter[] = "Zephra10 - APS - File (*.zsel)|*.zsel";

QPushButton* Button(QWidget* parent, const char* name) {
  auto* button = new QPushButton(parent);
  button->setObjectName(name);
  return button;
}

// The title is translated here, so callers pass the untranslated text.
TFileRequest SelectionFileRequest(const std::string& title) {
  TFileRequest request;
  request.Title = TranslateText(title);
  request.Filter = kFilter;
  return request;
}

Qt::CheckState CheckOf(bool checked) { return checked ? Qt::Checked : Qt::Unchecked; }

}  // namespace

TFormAdvProdSelect::TFormAdvProdSelect(IPrompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts), ACTreeView_(new QTreeWidget(this)) {
  setObjectName("FormAdvProdSelect");
  resize(460, 560);
  ACTreeView_->setObjectName("ACTreeView");
  ACTreeView_->setHeaderHidden(true);
  auto* layout = new QVBoxLayout(this);
  auto* tools = new QHBoxLayout();
  QPushButton* load = Button(this, "GB_LoadFile");
  QPushButton* save = Button(this, "GB_SaveFile");
  QPushButton* all = Button(this, "GB_SelectAll");
  for (QPushButton* b : {load, save, all}) tools->addWidget(b);
  tools->addStretch();
  layout->addLayout(tools);
  layout->addWidget(ACTreeView_, 1);
  auto* bottom = new QHBoxLayout();
  bottom->addStretch();
  QPushButton* ok = Button(this, "GB_OK");
  QPushButton* cancel = Button(this, "GB_Cancel");
  bottom->addWidget(ok);
  bottom->addWidget(cancel);
  layout->addLayout(bottom);
  connect(load, &QPushButton::clicked, this, &TFormAdvProdSelect::GB_LoadFileClick);
  connect(save, &QPushButton::clicked, this, &TFormAdvProdSelect::GB_SaveFileClick);
  connect(all, &QPushButton::clicked, this, &TFormAdvProdSelect::GB_SelectAllClick);
  // The checks are taken before done() ends the dialog, so the model is current when the opener
  // continues. Cancel does not take them.
  connect(ok, &QPushButton::clicked, this, [this] {
    TakeChecks();
    done(QDialog::Accepted);
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Must follow the creation of all buttons, because Translate looks them up by object name.
  Translate();
}

void TFormAdvProdSelect::Translate() {
  setWindowTitle(QString::fromStdString(TranslateText("Advanced product selection")));
  const std::pair<const char*, const char*> captions[] = {{"GB_LoadFile", "load from File"},
                                                          {"GB_SaveFile", "save to File"},
                                                          {"GB_SelectAll", "select all"},
                                                          {"GB_OK", "OK"},
                                                          {"GB_Cancel", "Cancel"}};
  for (const auto& [name, text] : captions) {
    // The names must equal those given in the constructor: the result of findChild is used without
    // a null check.
    auto* button = findChild<QPushButton*>(name);
    const QString translated = QString::fromStdString(TranslateText(text));
    button->setText(translated);
    button->setToolTip(translated);
  }
}

void TFormAdvProdSelect::LoadData(const TListOfFans& fans) {
  tree_.LoadData(fans);
  ShowTree();
}

// Rebuilds all items from the model, so clicks not yet taken over by TakeChecks are lost. Category
// texts are translated, series texts are shown as they are. Setting a check state is also what
// gives an item its check box.
void TFormAdvProdSelect::ShowTree() {
  ACTreeView_->clear();
  for (const TProductSelectionNode& root : tree_.Roots()) {
    auto* item = new QTreeWidgetItem(ACTreeView_);
    item->setText(0, QString::fromStdString(TranslateText(root.Text)));
    item->setCheckState(0, CheckOf(root.Checked));
    for (const TProductSelectionNode& series : root.Children) {
      auto* child = new QTreeWidgetItem(item);
      child->setText(0, QString::fromStdString(series.Text));
      child->setCheckState(0, CheckOf(series.Checked));
    }
    item->setExpanded(true);
  }
  // Adding and expanding may leave the view elsewhere; with an empty catalogue there is no first
  // item to scroll to.
  if (ACTreeView_->topLevelItemCount() > 0) ACTreeView_->scrollToItem(ACTreeView_->topLevelItem(0));
}

// Pairs items and nodes by index: the second child of the first category goes to
// roots[0].Children[1]. Both loops stop at the shorter side, so a node without an item keeps its
// old check. Each box is read for itself; a category's check is not derived from its series.
void TFormAdvProdSelect::TakeChecks() {
  auto& roots = tree_.Roots();
  for (int i = 0; i < ACTreeView_->topLevelItemCount() && i < static_cast<int>(roots.size()); ++i) {
    QTreeWidgetItem* item = ACTreeView_->topLevelItem(i);
    roots[i].Checked = item->checkState(0) == Qt::Checked;
    for (int k = 0; k < item->childCount() && k < static_cast<int>(roots[i].Children.size()); ++k)
      roots[i].Children[k].Checked = item->child(k)->checkState(0) == Qt::Checked;
  }
}

// Reads the widget on every call, even after Cancel, so an opener has to go by the dialog result
// before using the checks.
const TProductSelectionTree& TFormAdvProdSelect::Tree() {
  TakeChecks();
  return tree_;
}

void TFormAdvProdSelect::GB_SelectAllClick() {
  tree_.SelectAll();
  ShowTree();
}

void TFormAdvProdSelect::GB_SaveFileClick() {
  const std::string chosen = prompts_.SaveFile(SelectionFileRequest("save to File"));
  // An empty name means that no file was chosen; the model is then left alone.
  if (chosen.empty()) return;
  TakeChecks();
  tree_.SaveToFile(ProductSelectionFileName(chosen), &prompts_);
}

void TFormAdvProdSelect::GB_LoadFileClick() {
  const std::string chosen = prompts_.OpenFile(SelectionFileRequest("load from File"));
  if (chosen.empty()) return;
  // Taken before loading, so that whatever the load leaves unchanged in the model shows the user's
  // latest clicks when the tree is redrawn. The redraw happens only if the load reports success.
  TakeChecks();
  if (tree_.LoadFromFile(chosen, &prompts_)) ShowTree();
}

}  // namespace zephra
