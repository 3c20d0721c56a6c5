/*
 * Builds and runs the offer page: two tables over one TOfferModel, the buttons and totals that go
 * with them, the note, and the quick information on the article shown. What the user does goes
 * from the widgets into the model; the model answers through its Changed callback, and ShowModel
 * then copies its state back into the widgets. While that copy runs, showing_ keeps the widgets'
 * change signals from being written back. A typed quantity travels from the delegate's editor
 * through the table model's setData to TOfferModel::Edited. The destructor cuts the callback and
 * the event filters before the lists go, because both reach into them.
 */
#include "viewer/ui/offer/offer_page_form.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <optional>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/prompts.h"
#include "base/text/range_refusal.h"
#include "base/ui/dl_panel_form.h"
#include "base/ui/drawing.h"
#include "base/ui/edit_memo_form.h"
#include "base/ui/figure_edit.h"
#include "base/ui/rich_text.h"
#include "engine/accessories.h"
#include "engine/accessory_placeholders.h"
#include "project/model/project_dialogs.h"
#include "project/ui/project_dialogs_form.h"
#include "viewer/core/offer_rules.h"

namespace zephra::viewer {

namespace {

QString Qs(const std::string& text) { return QString::fromStdString(text); }
QString Tr(const std::string& text) { return Qs(TranslateText(text)); }
QColor Rgb(std::uint32_t rgb) { return QColor::fromRgb(rgb); }

constexpr int kRowHeight = 17;
// Own role by which the delegate asks the table model for the row's mark; application roles start
// at Qt::UserRole.
constexpr int kMarkRole = Qt::UserRole + 1;
// The unit price and the sum, right aligned.
constexpr int kFirstPriceColumn = 4;

}  // namespace

// ---- Dialogs -----------------------------------------------------------------------------

std::string TQtOfferListDialogs::PickAccessory() {
  // The picker belongs to the host handed over in Connect and may be unset; the result is then an
  // empty string.
  const auto& pick = viewer_.Services().Host.PickAccessory;
  return pick ? pick() : std::string();
}

bool TQtOfferListDialogs::EditNote(std::string& text) {
  ui::TFormEditMemo form(parent_);
  form.setObjectName("EditBoMComment");
  form.setWindowTitle(Tr("Edit Comments for Bill of Material"));
  form.maxLines = kNoteDialogLines;
  form.MaxLength = kNoteDialogLength;
  form.Memo1->setPlainText(Qs(text));
  form.exec();
  // The form reports the user's OK in m_OK, not through exec(). On false the caller's text stays
  // as it was.
  if (!form.m_OK) return false;
  text = form.Memo1->toPlainText().toStdString();
  return true;
}

// The article is copied into a dialog model, edited there and copied back on acceptance, so a
// cancelled dialog leaves the caller's article unchanged.
bool TQtOfferListDialogs::EditOwnArticle(TOwnArticle& article, const std::string& OkCaption) {
  TSpecialAccessorieModel model;
  model.Set4CustomAcc();
  model.OkCaption = OkCaption;
  model.Quantity = article.Quantity;
  model.ArtNo = article.ArtNo;
  model.Type = article.Type;
  model.ListPrice = article.ListPrice;
  ui::TFormSpecialAccessorie form(model, parent_);
  if (form.exec() != QDialog::Accepted) return false;
  // The braces fill the article by position: a changed order in TOwnArticle has to be followed
  // here.
  article = {model.Quantity, model.ArtNo, model.Type, model.ListPrice};
  return true;
}

// ---- Lists ---------------------------------------------------------------------------------

// One list of the page over the model's rows.
class TOfferTableModel : public QAbstractTableModel {
 public:
  // The offer model is held by reference and has to outlive the table, which the tab's destructor
  // takes care of by deleting the lists.
  TOfferTableModel(TOfferModel& model, TOfferList list, QObject* parent)
      : QAbstractTableModel(parent), model_(model), list_(list) {}

  int rowCount(const QModelIndex& parent = {}) const override {
    // Cells have no children in a table, so a valid parent has to give 0 rows.
    return parent.isValid() ? 0 : static_cast<int>(model_.Rows(list_).size());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(std::size(kOfferColumns));
  }
  QVariant data(const QModelIndex& index, int role) const override {
    // The row is asked from the offer model on each call; no copy is kept here that could go stale
    // between two refreshes.
    const TOfferRowView row = model_.RowView(list_, index.row());
    switch (role) {
      case Qt::DisplayRole:
      case Qt::EditRole: {
        const TOfferRowTexts& t = row.Texts;
        // Indexed by the column: quantity, article, article number, no text where the delegate
        // draws the check box, unit price, sum. The entries have to match kOfferColumns in number
        // and order, since columnCount comes from there.
        const std::string* texts[] = {&t.Quantity, &t.Article,   &t.ArtNo,
                                      nullptr,     &t.UnitPrice, &t.SumPrice};
        const std::string* text = texts[index.column()];
        return text ? Qs(*text) : QVariant();
      }
      case Qt::TextAlignmentRole:
        return static_cast<int>(
            Qt::AlignVCenter |
            (index.column() >= kFirstPriceColumn ? Qt::AlignRight : Qt::AlignLeft));
      case Qt::BackgroundRole:
        return Rgb(row.Background);
      case Qt::ForegroundRole:
        return Rgb(row.TextColour);
      case kMarkRole:
        return row.Mark;
      default:
        return {};
    }
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The flag is given to the quantity of each row; whether a certain row may be typed into is
    // asked with CanEdit before the editor is opened.
    if (index.column() == 0) f |= Qt::ItemIsEditable;
    return f;
  }
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (role != Qt::EditRole || index.column() != 0) return false;
    // No dataChanged is emitted here: the cells are announced by Refresh when ShowModel runs.
    model_.Edited(list_, index.row(), value.toString().toStdString());
    return true;
  }
  // The rows anew: a reset when their number changed, else every cell.
  void Refresh() {
    // rowCount() reads the offer model as it is now, shownRows_ is what the view was last told.
    // With 3 told and 4 now the view is reset, which also drops its selection, so ShowModel
    // selects again afterwards. With 3 and 3 the cells of rows 0 to 2 are announced and the
    // selection stays. With 0 and 0 there is no last row to name, and nothing is sent.
    if (rowCount() != shownRows_) {
      beginResetModel();
      endResetModel();
      shownRows_ = rowCount();
    } else if (shownRows_ > 0) {
      emit dataChanged(index(0, 0), index(shownRows_ - 1, columnCount() - 1));
    }
  }

 private:
  TOfferModel& model_;
  TOfferList list_;
  // Rows announced by the last reset; starting at 0 makes the first Refresh of a filled list a
  // reset.
  int shownRows_ = 0;
};

namespace {

// Row colours, the alternative mark and the quantity editor: a typed quantity is read as
// a typed whole figure when the editor is left; a refused one keeps the quantity before.
class TOfferDelegate : public QStyledItemDelegate {
 public:
  TOfferDelegate(IMessages& messages, QObject* parent)
      : QStyledItemDelegate(parent), messages_(messages) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // The base class does not paint here, so background, text and check box all come from this
    // method. The painter is shared with the view's other cells: save and restore keep the pen
    // from leaking into them.
    painter->save();
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(option.rect, selected ? option.palette.highlight()
                                            : index.data(Qt::BackgroundRole).value<QColor>());
    if (index.column() == 3) {
      QStyleOptionButton mark;
      // 13 by 13 pixels around the middle: with the centre at (100, 8) the box runs from (94, 2)
      // to (106, 14), which fits the 17 pixel row.
      mark.rect = QRect(option.rect.center() - QPoint(6, 6), QSize(13, 13));
      // The box is ticked for omAlternative; any other mark shows it empty.
      mark.state =
          QStyle::State_Enabled |
          (index.data(kMarkRole).toInt() == omAlternative ? QStyle::State_On : QStyle::State_Off);
      QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &mark, painter);
    } else {
      painter->setPen(selected ? option.palette.highlightedText().color()
                               : index.data(Qt::ForegroundRole).value<QColor>());
      // 3 pixels of margin on each side. FitColumns adds 8 to the text width it measures, so a
      // text fitted there has 2 pixels to spare before it is elided.
      const QRect text = option.rect.adjusted(3, 0, -3, 0);
      painter->drawText(
          text, index.data(Qt::TextAlignmentRole).toInt(),
          option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, text.width()));
    }
    painter->restore();
  }
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex&) const override {
    // No validator is set, so any text can be typed; it is judged when the editor is left, where
    // the user can be told why it is refused.
    auto* edit = new QLineEdit(parent);
    edit->setObjectName("QuantityEditor");
    return edit;
  }
  // Typing replaces the quantity shown.
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* edit = static_cast<QLineEdit*>(editor);
    edit->setText(index.data(Qt::EditRole).toString());
    // The quantity at opening is kept on the editor itself: Escape and GiveBack put it back from
    // there, and it goes away with the editor.
    edit->setProperty(kShownQuantity, edit->text());
    edit->selectAll();
  }
  // The figure as read (an empty editor is none, 0); a text refused keeps the quantity.
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override {
    const auto& edit = *static_cast<QLineEdit*>(editor);
    // Whatever route led to the commit, a refused text ends before setData and the offer model
    // keeps its quantity.
    if (!Refusal(edit).empty()) return;
    const std::optional<double> typed = ui::FigureOf(edit);
    // The cast drops a fraction; the size was already checked by Refusal. A typed "12" goes on as
    // "12", no figure as an empty string.
    model->setData(index, typed ? QString::number(static_cast<int>(*typed)) : QString(),
                   Qt::EditRole);
  }
  // The quantity typed is read when the editor is left. Return or Tab with a text refused
  // keeps the editor open with the quantity before, selected, and says why; so does the
  // message's own window taking the focus for a while. Leaving by a click elsewhere closes
  // the editor with the quantity before, and the refusal follows. Escape gives up what was
  // typed, without a refusal.
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The view installs its delegate as event filter on the editors it opens, so their keys and
    // focus changes arrive here before the line edit sees them.
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit == nullptr) return QStyledItemDelegate::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Escape) {
        // Putting the old text back first means that the focus loss which follows the closing
        // finds nothing to refuse. The base class below then closes the editor.
        edit->setText(edit->property(kShownQuantity).toString());
      } else if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab ||
                 key == Qt::Key_Backtab) {
        // Returning true keeps the key from the base class, which would otherwise commit and
        // close. A text that is taken falls through: Return and Enter are left to the base class,
        // Tab and Backtab are finished below.
        if (const std::string refusal = GiveBack(*edit); !refusal.empty()) {
          messages_.ShowMessage(TMessageKind::mkWarning, "", refusal);
          return true;
        }
        // Tab takes the quantity and closes the editor; it opens no editor on the next
        // row, whose quantity may not be open to typing
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
          // Commit before close: the view reads the text from the editor on commitData and lets go
          // of the editor on closeEditor.
          emit commitData(edit);
          emit closeEditor(edit, QAbstractItemDelegate::NoHint);
          return true;
        }
      }
    } else if (event->type() == QEvent::FocusOut) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // Leaving here skips the base class, which would commit and close on a lost focus. The
      // message window shown for a refused Return takes the focus in this way, and the editor has
      // to be there still when it closes.
      if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
      // The old quantity is put back at once, so with 3 shown and a refused text typed the base
      // class below commits 3 and closes the editor. The message waits for the event loop, as its
      // window would otherwise open in the middle of the focus change. With this as the timer's
      // context, it is dropped if the delegate is gone by then.
      if (const std::string refusal = GiveBack(*edit); !refusal.empty())
        QTimer::singleShot(0, this, [this, refusal] {
          messages_.ShowMessage(TMessageKind::mkWarning, "", refusal);
        });
    }
    return QStyledItemDelegate::eventFilter(watched, event);
  }

 private:
  // The message refusing the editor's text; empty when it is taken.
  static std::string Refusal(const QLineEdit& edit) {
    // Blank text counts as accepted and is not held against the range; setModelData passes it on
    // as no figure.
    if (edit.text().trimmed().isEmpty()) return {};
    return TypedFigureRefusal(kQuantityRange, edit.text().toStdString());
  }
  // A refused text gives way to the quantity before, selected; the refusal.
  static std::string GiveBack(QLineEdit& edit) {
    // The refusal is worked out before setText, because it judges the typed text that setText
    // replaces. Accepted text is left as it is.
    std::string refusal = Refusal(edit);
    if (refusal.empty()) return refusal;
    edit.setText(edit.property(kShownQuantity).toString());
    edit.selectAll();
    return refusal;
  }

  static constexpr char kShownQuantity[] = "shownQuantity";
  static constexpr TValueRange kQuantityRange{"Anzahl:", 0, kOfferQuantityLimit - 1, true, true};
  IMessages& messages_;
};

}  // namespace

// ---- Page ----------------------------------------------------------------------------------

TOfferTab::TOfferTab(TOfferModel& model, IPrompts& prompts, QWidget& page)
    : QObject(&page),
      model_(model),
      prompts_(prompts),
      page_(page),
      kbEditor_(std::make_unique<ui::TRichEditor>()) {
  MLV_Fans = MakeList(TOfferList::olFans, "MLV_Fans");
  MLV_Accessories = MakeList(TOfferList::olAccessories, "MLV_Accessories");
  MLV_Fans->setGeometry(4, 4, 900, 22);
  // MakeList gives each view a TOfferTableModel, so the casts hold; ShowModel needs the type for
  // Refresh.
  fansModel_ = static_cast<TOfferTableModel*>(MLV_Fans->model());
  accessoriesModel_ = static_cast<TOfferTableModel*>(MLV_Accessories->model());

  PanelSpecAcc = new QWidget(&page);
  PanelSpecAcc->setObjectName("PanelSpecAcc");
  auto* buttons = new QHBoxLayout(PanelSpecAcc);
  buttons->setContentsMargins(0, 0, 0, 0);
  // Makes one button of the panel without a caption, which Translate sets later. The tab is the
  // connection's context, so the action is disconnected when the tab goes.
  auto button = [&](const char* name, auto action) {
    auto* b = new QPushButton(PanelSpecAcc);
    b->setObjectName(name);
    buttons->addWidget(b);
    connect(b, &QPushButton::clicked, this, action);
    return b;
  };
  GB_AddAccessorie = button("GB_AddAccessorie", [this] { model_.AddAccessory(); });
  GB_AddSpecialAccessorie = button("GB_AddSpecialAccessorie", [this] { model_.AddOwnArticle(); });
  GB_EditAccessorie = button("GB_EditAccessorie", [this] {
    // Without a current row the index is invalid and the model receives -1.
    model_.EditOwnArticle(MLV_Accessories->currentIndex().row());
  });
  GB_DelAccessorie = button("GB_DelAccessorie", [this] {
    model_.DeleteAccessory(MLV_Accessories->currentIndex().row());
  });
  buttons->addStretch();

  // The prices panel: the note on the left, the totals after the discount.
  QWidget* prices = page.findChild<QWidget*>("Panel6");
  // Precondition: the page already holds Panel6 with a horizontal layout when the tab is made. The
  // note is put in front and takes the spare width, the totals are appended behind it.
  auto* priceLayout = static_cast<QHBoxLayout*>(prices->layout());
  BOM_Comment = new QPlainTextEdit(prices);
  BOM_Comment->setObjectName("BOM_Comment");
  BOM_Comment->installEventFilter(this);
  // Keys reach the text edit itself, mouse events its viewport; the double click on the note needs
  // this second filter.
  BOM_Comment->viewport()->installEventFilter(this);
  priceLayout->insertWidget(0, BOM_Comment, 1);
  // Adds a caption and a read-only figure. The caption goes out through the reference so that
  // Translate can set its text, the edit is the result.
  auto total = [&](const char* name, QLabel*& label) {
    label = new QLabel(prices);
    priceLayout->addWidget(label);
    auto* edit = new QLineEdit(prices);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setFixedWidth(110);
    edit->setAlignment(Qt::AlignRight);
    priceLayout->addWidget(edit);
    return edit;
  };
  EditListPrice = total("EditListPrice", listPriceLabel_);
  Edit_Summe = total("Edit_Summe", sumLabel_);
  connect(BOM_Comment, &QPlainTextEdit::textChanged, this, [this] {
    // textChanged also fires when ShowModel sets the text; without the check the model's own note
    // would be written back to it.
    if (!showing_) model_.Offer().SetNote(BOM_Comment->toPlainText().toStdString());
  });

  // Quick information: the tender hint, the picture, the short description, downloads;
  // in a low window it scrolls down, each of them whole.
  quickInfo_ = new QScrollArea(&page);
  quickInfo_->setObjectName("SB_AccInfo");
  quickInfo_->setFrameShape(QFrame::NoFrame);
  quickInfo_->setWidgetResizable(true);
  quickInfo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Panel_AccInfo = new QWidget(quickInfo_);
  Panel_AccInfo->setObjectName("Panel_AccInfo");
  auto* info = new QVBoxLayout(Panel_AccInfo);
  info->setContentsMargins(0, 0, 0, 0);
  Panel_TenderHint = new QWidget(Panel_AccInfo);
  Panel_TenderHint->setObjectName("Panel_TenderHint");
  auto* hint = new QHBoxLayout(Panel_TenderHint);
  hint->setContentsMargins(0, 0, 0, 0);
  hintLabel_ = new QLabel(Panel_TenderHint);
  hintButton_ = new QPushButton(Panel_TenderHint);
  hintButton_->setObjectName("GB_TenderHint");
  hint->addWidget(hintLabel_, 1);
  hint->addWidget(hintButton_);
  connect(hintButton_, &QPushButton::clicked, this, [this] {
    // The callback is set from outside and may be empty; the button then does nothing.
    if (ShowTenderPage) ShowTenderPage();
  });
  info->addWidget(Panel_TenderHint);
  Image_Acc = new QLabel(Panel_AccInfo);
  Image_Acc->setObjectName("Image_Acc");
  Image_Acc->setFixedHeight(140);
  Image_Acc->setAlignment(Qt::AlignCenter);
  info->addWidget(Image_Acc);
  RVE_AccKB = new ui::TRichTextView(*kbEditor_, Panel_AccInfo);
  RVE_AccKB->setObjectName("RVE_AccKB");
  info->addWidget(RVE_AccKB, 1);
  SB_AccDoku = new QScrollArea(Panel_AccInfo);
  SB_AccDoku->setObjectName("SB_AccDoku");
  SB_AccDoku->setWidgetResizable(true);
  // up to 160 pixels for the documents; below that the list scrolls, so that picture,
  // short description and documents share a low panel without running past its edge
  SB_AccDoku->setMinimumHeight(48);
  SB_AccDoku->setMaximumHeight(160);
  docHost_ = new QWidget(SB_AccDoku);
  SB_AccDoku->setWidget(docHost_);
  info->addWidget(SB_AccDoku, 2);
  quickInfo_->setWidget(Panel_AccInfo);

  // Connected after all widgets are made, because ShowModel writes to the lists, totals, note and
  // quick information alike.
  model_.Changed = [this] { ShowModel(); };
  Translate();
  ShowModel();
}

TOfferTab::~TOfferTab() {
  // A change in the model must not call ShowModel on a tab that is being taken apart.
  model_.Changed = nullptr;
  // A widget being destroyed still sends events to its filters: the filter reads the
  // lists and the note, so it leaves every widget before any of them goes.
  for (QObject* watched :
       {static_cast<QObject*>(BOM_Comment), static_cast<QObject*>(BOM_Comment->viewport()),
        static_cast<QObject*>(MLV_Fans), static_cast<QObject*>(MLV_Fans->viewport()),
        static_cast<QObject*>(MLV_Accessories), static_cast<QObject*>(MLV_Accessories->viewport())})
    watched->removeEventFilter(this);
  // The lists read the model, the short description the editor: both go first.
  delete MLV_Fans;
  // Deleting a child widget also removes it from its parent, so the page does not delete it again
  // later.
  delete MLV_Accessories;
  delete Panel_AccInfo;
}

QTableView* TOfferTab::MakeList(TOfferList list, const char* name) {
  auto* view = new QTableView(&page_);
  view->setObjectName(name);
  // Neither setModel nor setItemDelegate takes ownership; as children of the view, table model and
  // delegate go when the destructor deletes it.
  view->setModel(new TOfferTableModel(model_, list, view));
  view->setItemDelegate(new TOfferDelegate(prompts_, view));
  view->horizontalHeader()->hide();
  view->verticalHeader()->hide();
  view->verticalHeader()->setDefaultSectionSize(kRowHeight);
  // The minimum has to be lowered too, or a style with a larger minimum would make the rows higher
  // than 17 pixels.
  view->verticalHeader()->setMinimumSectionSize(kRowHeight);
  view->setShowGrid(false);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  // The view opens no editor by itself. The tab's event filter calls edit() after asking CanEdit,
  // on a click in the quantity or on F2.
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (int i = 0; i < static_cast<int>(std::size(kOfferColumns)); ++i)
    view->setColumnWidth(i, kOfferColumns[i].Width);
  view->installEventFilter(this);
  view->viewport()->installEventFilter(this);
  // Has to follow setModel, which gives the view a new selection model; a connection made earlier
  // would hang on the old one.
  connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this, view, list](const QModelIndex& current) {
            // SelectShownRows moves the current row as well, and showing_ keeps that from coming
            // back as a choice of the user. A cleared current row arrives as -1.
            if (!showing_) model_.Select(list, current.row());
          });
  return view;
}

TOfferList TOfferTab::ListOf(QObject* watched) const {
  // Anything but the fans list and its viewport counts as accessories, so callers have to make
  // sure first that the object is one of the lists.
  return watched == MLV_Fans || watched == MLV_Fans->viewport() ? TOfferList::olFans
                                                                : TOfferList::olAccessories;
}

void TOfferTab::Translate() {
  GB_AddAccessorie->setText(Tr("Accessory"));
  GB_AddSpecialAccessorie->setText(Tr("Special Accessory"));
  GB_EditAccessorie->setText(Tr("Edit"));
  GB_DelAccessorie->setText(Tr("Delete"));
  listPriceLabel_->setText(Tr("List price"));
  sumLabel_->setText(Tr("Total"));
  hintLabel_->setText(Tr("Tender Specification"));
  hintButton_->setText(Tr("Show"));
  // The two hint labels belong to the page and are looked up by name; a page without them is
  // accepted.
  if (auto* label = page_.findChild<QLabel*>("Label_ExtraArticle"))
    label->setText("* " + Tr("marks an additional article"));
  if (auto* label = page_.findChild<QLabel*>("Label_AlternativeInfo"))
    label->setText(Tr("mark as alternative (not included in the total price)"));
  // the quick information anew in the language now
  shownInfo_.clear();
  // ShowQuickInfo skips an article it already shows. With the remembered number cleared, texts and
  // documents are filled again.
  ShowQuickInfo();
}

void TOfferTab::ShowModel() {
  // Held for the whole copy: the selection and the note raise signals below whose handlers would
  // otherwise call Select and SetNote.
  showing_ = true;
  fansModel_->Refresh();
  accessoriesModel_->Refresh();
  // After both refreshes, since the widths are measured from the texts now in the lists.
  FitColumns();
  const int fansHeight = model_.FansHeight();
  // The height follows the model's rows. Relayout, if set, is asked for on a real change, so an
  // ordinary refresh leaves the page's arrangement alone.
  if (MLV_Fans->height() != fansHeight) {
    MLV_Fans->setFixedHeight(fansHeight);
    if (Relayout) Relayout();
  }
  // After the refreshes, because a reset has dropped the selection.
  SelectShownRows();
  const TOfferTotals totals = model_.Totals();
  EditListPrice->setText(Qs(totals.ListPrice));
  Edit_Summe->setText(Qs(totals.SalePrice));
  if (auto* label = page_.findChild<QLabel*>("Label_ExtraArticle"))
    label->setVisible(model_.ExtraArticleVisible());
  GB_EditAccessorie->setVisible(model_.EditVisible());
  GB_DelAccessorie->setVisible(model_.DeleteVisible());
  const QString note = Qs(model_.Offer().Note());
  // setPlainText moves the cursor to the start and clears the undo history, so an equal note is
  // left untouched while the user types.
  if (BOM_Comment->toPlainText() != note) BOM_Comment->setPlainText(note);
  ShowQuickInfo();
  showing_ = false;
}

// The row whose article the quick information shows is the lists' selected row (one
// row of the two lists at most).
void TOfferTab::SelectShownRows() {
  int shown = -1;
  for (QTableView* list : {MLV_Fans, MLV_Accessories}) {
    // The fans are asked first. If they show row 2, the accessories are not asked, get -1 and are
    // cleared below; if the fans have none, the accessories' answer counts.
    const int row = shown >= 0 ? -1 : model_.ShownRow(ListOf(list));
    if (row >= 0) shown = row;
    QItemSelectionModel& selection = *list->selectionModel();
    if (row < 0) {
      // clear() drops the current index along with the selection. Checking first avoids signals
      // when there is nothing to drop.
      if (selection.hasSelection() || selection.currentIndex().isValid()) selection.clear();
    } else if (selection.currentIndex().row() != row || !selection.isRowSelected(row)) {
      // Reached when the row is not yet both current and selected, so repeated refreshes do not
      // disturb the list.
      selection.setCurrentIndex(list->model()->index(row, 0),
                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
  }
}

void TOfferTab::ShowQuickInfo() {
  const TOfferQuickInfo& info = model_.QuickInfo();
  // The same article needs no second loading of picture, text and documents. An empty number is
  // always filled anew: shownInfo_ is also empty at the start and after Translate, and a match
  // there would not mean that anything is shown.
  if (info.ArtNo == shownInfo_ && !info.ArtNo.empty()) return;
  shownInfo_ = info.ArtNo;
  // Repainting is held back until everything is replaced, so the half-filled panel does not
  // flicker. There must be no return between here and the switch back on.
  Panel_AccInfo->setUpdatesEnabled(false);
  Panel_TenderHint->setVisible(info.TenderHint);
  Image_Acc->clear();
  // The loader's result decides the visibility: an article without a picture, or with one that
  // does not load, gives its space to the text.
  Image_Acc->setVisible(!info.Picture.empty() && ui::LoadPngFitted(Qs(info.Picture), *Image_Acc));
  kbEditor_->Clear();
  if (!info.ShortText.empty() && ShortDescriptions) {
    // Without a connection the description stays empty, as the editor was cleared above.
    if (TDBConnection* texts = ShortDescriptions()) {
      const int lang = Globals().ProgramLanguage;
      // The same language picks the text and goes to the template, so the two agree.
      ui::LoadBlockTemplate(
          *kbEditor_, GetLangText(texts, "TexteKB", "Kennung", info.ShortText, lang), lang, true);
    }
  }
  // artNo is captured by value: info refers to the model's quick information, which may show
  // another article by the time a document is clicked.
  ui::FillDocumentPanels(
      *docHost_, info.Documents,
      [this, artNo = info.ArtNo](const TDocumentEntry& entry, int kind, bool right) {
        TDocumentRelease release;
        release.Place = TDocumentPlace::dpFanView;
        release.TenderText = [this, artNo](int tenderKind) { SaveTenderText(artNo, tenderKind); };
        ReleaseDocument(entry, kind, right, prompts_, release);
      });
  SB_AccDoku->setVisible(!info.Documents.empty());
  Panel_AccInfo->setUpdatesEnabled(true);
}

void TOfferTab::SaveTenderText(const std::string& artNo, int kind) {
  // Other document kinds have no tender text to write and end here.
  if (kind != dkTenderDoc && kind != dkTenderTxt) return;
  // The text is written from a copy: the lists may be refilled while the dialog is open.
  TAccessorie article;
  // The flag spans both loops, since a break would leave just the inner one. If a number occurs
  // more than once, the first row wins, fans before accessories.
  bool found = false;
  for (TOfferList list : {TOfferList::olFans, TOfferList::olAccessories})
    for (const TAccessorie* row : model_.Rows(list))
      if (!found && row != nullptr && row->ArtNo == artNo) {
        article.Assign(*row);
        found = true;
      }
  // Without a matching row or a tender text the user is not asked for a file at all.
  if (!found || article.AText.empty()) return;
  const TTenderTextTarget target = AskTenderTextFile(prompts_, kind == dkTenderDoc, artNo);
  if (target.File.empty()) return;
  // The format goes by target.Docx, the dialog's answer; kind has merely shaped the question.
  if (!ui::SaveTenderText(Globals().TextTenderConn, article.AText,
                          AccessoryPlaceholderValues(article), target.File, target.Docx,
                          target.LineWidth)) {
    prompts_.ShowMessage(
        TMessageKind::mkError, "",
        TranslateText("Datei konnte nicht gespeichert werden") + ": " + target.File);
    // Leaves after the message, so a file that could not be written is not opened.
    return;
  }
  prompts_.OpenDocument(target.File);
}

// The columns keep their designed widths where their texts fit; the prices widen to
// their widest text ("1166.00 €", "on request") and the designation takes what is left
// of the narrower list's width, so that no column lies beyond a list's right edge (the
// lists do not scroll sideways). Both lists get the same widths: their columns align.
void TOfferTab::FitColumns() {
  constexpr int kArticleColumn = 1, kCellMargin = 8, kLeastArticleWidth = 120;
  const QFontMetrics metrics(MLV_Fans->font());
  // the widest text of a column in the two lists, with the cell's margins
  const auto need = [&](int c) {
    // A cell without text still counts its margin, 8; with no rows in either list the result is 0,
    // and the designed width stands.
    int widest = 0;
    for (const QTableView* list : {MLV_Fans, MLV_Accessories})
      for (int r = 0; r < list->model()->rowCount(); ++r)
        widest = std::max(
            widest,
            metrics.horizontalAdvance(list->model()->index(r, c).data().toString()) + kCellMargin);
    return widest;
  };
  std::array<int, std::size(kOfferColumns)> widths{};
  int others = 0;
  for (int c = 0; c < static_cast<int>(widths.size()); ++c) {
    widths[c] = kOfferColumns[c].Width;
    if (c == kArticleColumn) continue;
    if (c >= kFirstPriceColumn) widths[c] = std::max(widths[c], need(c));
    others += widths[c];
  }
  // A vertical scroll bar narrows one viewport, so the smaller of the two sets the room for both
  // lists.
  const int room = std::min(MLV_Fans->viewport()->width(), MLV_Accessories->viewport()->width());
  const int designed = kOfferColumns[kArticleColumn].Width;
  // With room 600, others 430 and a designed width of 250 the designation gets 170. It does not go
  // under 120 nor over its design.
  widths[kArticleColumn] = std::clamp(room - others, kLeastArticleWidth, designed);
  // A designation wider than its column takes the room the article numbers and prices
  // leave in theirs (the quantity and the check box keep theirs).
  int missing = std::min(need(kArticleColumn), designed) - widths[kArticleColumn];
  for (int c = 0; c < static_cast<int>(widths.size()) && missing > 0; ++c) {
    if (c == kArticleColumn || kOfferColumns[c].Tag != 0) continue;
    // Going on from 170 with a designation that needs 220, 50 are missing. A column 100 wide whose
    // texts need 70 gives 30, leaving 20 for the columns after it. One already at or under its
    // need has nothing to give, which the lower bound 0 covers. The total width stays the same.
    const int taken = std::clamp(widths[c] - need(c), 0, missing);
    widths[c] -= taken;
    widths[kArticleColumn] += taken;
    missing -= taken;
  }
  // Equal widths are skipped: this runs on each refresh and each viewport resize, and setting a
  // width makes the view lay itself out again.
  for (QTableView* list : {MLV_Fans, MLV_Accessories})
    for (int c = 0; c < static_cast<int>(widths.size()); ++c)
      if (list->columnWidth(c) != widths[c]) list->setColumnWidth(c, widths[c]);
}

// The rectangle is in the page's coordinates, as the scroll area is the page's child.
void TOfferTab::PlaceQuickInfo(const QRect& rect) { quickInfo_->setGeometry(rect); }

bool TOfferTab::eventFilter(QObject* watched, QEvent* event) {
  if (watched == BOM_Comment && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Enter is swallowed when the model says the note takes no further line; other keys go on to
    // the text edit.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        !model_.Offer().NoteTakesEnter())
      return true;
    return false;
  }
  if (watched == BOM_Comment->viewport()) {
    if (event->type() == QEvent::MouseButtonDblClick) {
      // The double click opens the note's dialog through the model and is swallowed, so it does
      // not select a word underneath.
      model_.EditNote();
      return true;
    }
    return false;
  }
  // Keys and focus changes are handled where they reach the view, mouse and resize events where
  // they reach the viewport; the cases below check for the right one.
  const bool view = watched == MLV_Fans || watched == MLV_Accessories;
  const bool viewport = watched == MLV_Fans->viewport() || watched == MLV_Accessories->viewport();
  if (!view && !viewport) return QObject::eventFilter(watched, event);
  const TOfferList list = ListOf(watched);
  QTableView* table = list == TOfferList::olFans ? MLV_Fans : MLV_Accessories;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      if (viewport) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
          // the model knows the columns by their designed widths: the click's column as
          // a place inside that column's designed span
          const QPoint at = mouse->position().toPoint();
          const int column = table->columnAt(at.x());
          // Example with designed widths 40 and 250 in front: a click anywhere in column 2 becomes
          // 40 + 250 + 1 = 291, however wide FitColumns has made the columns. Right of the last
          // column it stays -1.
          int x = -1;
          if (column >= 0) {
            x = 1;
            for (int c = 0; c < column; ++c) x += kOfferColumns[c].Width;
          }
          // A click under the last row passes -1 as the row. The press is not swallowed, so the
          // view then moves its current row, which reaches Select.
          model_.Click(list, table->rowAt(at.y()), x);
        }
      }
      break;
    case QEvent::Resize:
      // The usable width changes with the window and also when a scroll bar comes or goes.
      if (viewport) FitColumns();
      break;
    case QEvent::MouseButtonRelease:
      if (viewport) {
        const int row = table->rowAt(static_cast<QMouseEvent*>(event)->position().toPoint().y());
        // The press has already told the model where it hit, and CountHit reports on that. The
        // editor opens on the release, once the view has finished with the press.
        if (model_.CountHit() && model_.CanEdit(list, row))
          table->edit(table->model()->index(row, 0));
      }
      break;
    case QEvent::KeyPress:
      if (view) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int row = table->currentIndex().row();
        if (key->key() == Qt::Key_F2) {
          // The model hears of F2 before CanEdit is asked. The key is swallowed in either case,
          // whether an editor opens or not.
          model_.PressF2();
          if (model_.CanEdit(list, row)) table->edit(table->model()->index(row, 0));
          return true;
        }
        const QString text = key->text();
        // Printable characters other than digits are swallowed before the view can use them for
        // its keyboard search; keys without text, such as the arrows, pass.
        if (!text.isEmpty() && text.at(0).isPrint() && !text.at(0).isDigit()) return true;
      }
      break;
    case QEvent::FocusOut:
      if (view) {
        // Qt has already set the new focus widget when FocusOut arrives. The quantity editor lies
        // inside the table, so opening it does not count as leaving; a focus that went out of the
        // application (null) does.
        QWidget* now = QApplication::focusWidget();
        if (now == nullptr || !table->isAncestorOf(now)) model_.LeaveList();
      }
      break;
    default:
      break;
  }
  // The base filter returns false, so events that were not swallowed above still reach the widget.
  return QObject::eventFilter(watched, event);
}

}  // namespace zephra::viewer
