/*
 * Shows one position of the project as a panel with a row for each of its accessories, and passes
 * the user's input to the models behind them. A change usually runs through Act: the model is
 * changed, then AfterChange compares the rows with the model and shows the values again, sparing
 * the widget the change came from. Quantities and the discount are taken when their entry is
 * finished. autoFill_ keeps a refresh from being taken for input, and after Detach a null model
 * pointer stops the handlers, because a widget can outlive its model until the event loop frees
 * it.
 */
#include "project/ui/project_item_form.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/i18n/translations.h"
#include "base/prompts.h"
#include "base/ui/figure_edit.h"
#include "base/ui/picture_label.h"
#include "base/ui/qm_edit.h"
#include "engine/discount.h"

namespace zephra::ui {

namespace {

QString Tr(const char* text) { return QString::fromStdString(TranslateText(text)); }
QString Q(const std::string& text) { return QString::fromStdString(text); }

QToolButton* Button(QWidget* parent, const char* name, const QString& text,
                    const char* hint = nullptr) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(text);
  if (hint != nullptr) b->setToolTip(Tr(hint));
  return b;
}

QLabel* Label(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  return l;
}

void SetPicture(QLabel* label, const std::string& file, int size) {
  label->setFixedSize(size, size);
  label->setAlignment(Qt::AlignCenter);
  ShowPicture(*label, Q(file), QSize(size, size));
}

// Leaves alone the widget the user is working in, and an edit that already agrees: setText would
// move the cursor to the end, clear the undo history and reset the modified flag.
void SetText(QLineEdit* edit, QWidget* sender, const std::string& text) {
  if (edit != sender && edit->text() != Q(text)) edit->setText(Q(text));
}

// Grey or normal text for a list of widgets.
void SetGrey(const std::vector<QWidget*>& widgets, bool grey) {
  for (QWidget* w : widgets) {
    QPalette p = w->palette();
    // The normal colour comes from the parent, because the widget's own palette may still hold the
    // grey of an earlier call.
    const QColor normal = w->parentWidget()
                              ? w->parentWidget()->palette().color(QPalette::WindowText)
                              : QColor(Qt::black);
    // Labels draw with WindowText and line edits with Text, so both roles are set and the list may
    // mix the two.
    p.setColor(QPalette::WindowText, grey ? kGreyText : normal);
    p.setColor(QPalette::Text, grey ? kGreyText : normal);
    w->setPalette(p);
  }
}

// Runs a callback when the edit loses the focus.
class TLeaveFilter : public QObject {
 public:
  TLeaveFilter(QObject* parent, std::function<void()> leave)
      : QObject(parent), leave_(std::move(leave)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    // FocusOut also comes when the window loses activation or a popup opens, so the callback can
    // run more than once for one entry and has to cope with text it has already taken. Returning
    // false lets the edit handle the event as usual.
    if (event->type() == QEvent::FocusOut) leave_();
    return false;
  }

 private:
  std::function<void()> leave_;
};

}  // namespace

// --- Accessory row -----------------------------------------------------------------------

TFormProjectSubItem::TFormProjectSubItem(TProjectSubItemModel& row, TFormProjectItem& panel,
                                         int index, IPrompts& prompts)
    : QFrame(&panel), row_(&row), bound_(&row), acc_(&row.Acc()), panel_(panel), prompts_(prompts) {
  // row_ is the pointer the handlers work with and is null while an action runs; bound_ and acc_
  // keep the addresses the widget was made for, by which RefillRows judges whether it can stay.
  setObjectName("FormProjectSubItem");
  setFixedHeight(kRowHeight);
  // Without this a child widget does not paint its palette's Window colour, and the shading would
  // not show. Row 0 gets kRowEven, row 1 kRowOdd, row 2 kRowEven again.
  setAutoFillBackground(true);
  QPalette background = palette();
  background.setColor(QPalette::Window, index % 2 == 1 ? kRowOdd : kRowEven);
  setPalette(background);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  Image1 = Label(this, "Image1");
  SB_EditAcc = Button(this, "SB_EditAcc", "...", "Edit Accessory");
  LArtNo = Label(this, "LArtNo");
  LArtNo->setMinimumWidth(90);
  LName = Label(this, "LName");
  QmEditQuantity = new QLineEdit(this);
  QmEditQuantity->setObjectName("QmEditQuantity");
  QmEditQuantity->setFixedWidth(44);
  ASB_Inc = Button(this, "ASB_Inc", "+");
  ASB_Dec = Button(this, "ASB_Dec", "-");
  ASB_Alternative = Button(this, "ASB_Alternative", "A");
  ASB_Alternative->setCheckable(true);
  ListPrice = Label(this, "ListPrice");
  Price = Label(this, "Price");
  for (QLabel* l : {ListPrice, Price}) {
    l->setMinimumWidth(100);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  SB_Del = Button(this, "SB_Del", "x", "delete Accessory");
  for (QWidget* w : std::vector<QWidget*>{Image1, SB_EditAcc, LArtNo}) layout->addWidget(w);
  layout->addWidget(LName, 1);
  for (QWidget* w : std::vector<QWidget*>{QmEditQuantity, ASB_Inc, ASB_Dec, ASB_Alternative,
                                          ListPrice, Price, SB_Del})
    layout->addWidget(w);

  SetPicture(Image1, row.Layout().Picture, 32);
  ShowValues();

  // The quantity, like the position's, is taken when its entry is finished (Return or
  // leaving the edit), never while it is typed: an emptied edit does not take the row away.
  const auto takeQuantity = [this] {
    // A refresh can disable or hide the edit, which takes its focus and leads here; the first test
    // stops that from being read as a finished entry.
    if (autoFill_ || row_ == nullptr) return;
    QmEditQuantity->setModified(false);  // the entry is finished
    const std::string typed = QmEditQuantity->text().toStdString();
    // Leaving the edit after Return leads here again; the text then equals the model's and nothing
    // is done twice. A refused text is not handed on either.
    if (typed == row_->Texts().Quantity || !row_->QuantityRefusal(typed).empty()) return;
    Act(nullptr, [typed](TProjectSubItemModel& r) { r.SetQuantityText(typed); });
  };
  connect(QmEditQuantity, &QLineEdit::returnPressed, this, takeQuantity);
  QmEditQuantity->installEventFilter(new TLeaveFilter(this, takeQuantity));
  InstallFigureRule(*QmEditQuantity, {[this](const std::string& text) {
                                        // An empty text means no refusal; a detached row has no
                                        // model to ask and refuses nothing.
                                        return row_ != nullptr ? row_->QuantityRefusal(text)
                                                               : std::string();
                                      },
                                      &prompts_});
  connect(ASB_Inc, &QToolButton::clicked, this,
          [this] { Act(ASB_Inc, [](TProjectSubItemModel& r) { r.Inc(); }); });
  connect(ASB_Dec, &QToolButton::clicked, this,
          [this] { Act(ASB_Dec, [](TProjectSubItemModel& r) { r.Dec(); }); });
  connect(ASB_Alternative, &QToolButton::clicked, this, [this](bool down) {
    Act(ASB_Alternative, [down](TProjectSubItemModel& r) { r.SetAlternative(down); });
  });
  connect(SB_EditAcc, &QToolButton::clicked, this,
          [this] { Act(SB_EditAcc, [this](TProjectSubItemModel& r) { r.EditAcc(prompts_); }); });
  connect(SB_Del, &QToolButton::clicked, this, [this] {
    hide();
    Act(SB_Del, [](TProjectSubItemModel& r) { r.Delete(); });
  });
}

// Runs one action on the row's model and has the panel refreshed. The action may remove the very
// row it works on, so panel and row are held in locals and no member of this widget is read after
// it.
void TFormProjectSubItem::Act(QWidget* sender,
                              const std::function<void(TProjectSubItemModel&)>& action) {
  if (autoFill_ || row_ == nullptr) return;
  TFormProjectItem& panel = panel_;
  TProjectSubItemModel& row = *row_;
  // While the action runs, a prompt or a lost focus may bring further events to this widget; they
  // find no model and do nothing. If RefillRows keeps the row, Rebind gives it its model back.
  row_ = nullptr;  // the panel makes every row again; this one is done
  action(row);
  panel.AfterChange(sender);
}

// From here on the handlers return at their null test, so the widget can wait for its deletion
// after the model is gone.
void TFormProjectSubItem::Detach() {
  row_ = nullptr;
  hide();
}

void TFormProjectSubItem::ShowValues(QWidget* sender) {
  if (row_ == nullptr) return;
  autoFill_ = true;
  const TRowTexts t = row_->Texts();
  LArtNo->setText(Q(t.ArtNo));
  LName->setText(Q(t.Name));
  SetText(QmEditQuantity, sender, t.Quantity);
  if (sender != ASB_Alternative) ASB_Alternative->setChecked(t.AltDown);
  // the controls follow the row and its position (a position made an alternative hides
  // the rows' own alternative buttons)
  const TRowLayout l = row_->Layout();
  QmEditQuantity->setEnabled(l.QuantityEnabled);
  QmEditQuantity->setVisible(l.QuantityVisible);
  ASB_Inc->setVisible(l.IncVisible);
  ASB_Dec->setVisible(l.DecVisible);
  SB_Del->setVisible(l.DelVisible);
  SB_EditAcc->setVisible(l.EditVisible);
  Image1->setVisible(l.ImageVisible);
  ASB_Alternative->setVisible(l.AltVisible);
  ListPrice->setText(Q(t.ListPrice));
  Price->setText(Q(t.Price));
  SetGrey({LArtNo, LName, ListPrice, Price, QmEditQuantity}, t.Grey);
  QmEditQuantity->setFrame(!t.QuantityTransparent);
  autoFill_ = false;
}

// --- Position panel ----------------------------------------------------------------------

TFormProjectItem::TFormProjectItem(TProjectItemModel& model, IPrompts& prompts, QWidget* parent)
    : QFrame(parent), model_(&model), id_(model.PositionID()), prompts_(prompts) {
  // id_ is a copy, so the panel can still be told by its position once the model pointer is null.
  setObjectName("FormProjectItem");
  setFrameShape(QFrame::StyledPanel);
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(4, 4, 4, 4);
  Image1 = Label(this, "Image1");
  outer->addWidget(Image1, 0, Qt::AlignTop);
  auto* column = new QVBoxLayout;
  outer->addLayout(column, 1);

  auto* top = new QHBoxLayout;
  CB_Selected = new QCheckBox(Tr("Position") + ":", this);
  CB_Selected->setObjectName("CB_Selected");
  Edit_Pos = new QLineEdit(this);
  Edit_Pos->setObjectName("Edit_Pos");
  LabelArchiv = Label(this, "LabelArchiv");
  LabelArchiv->setText(Tr("archiviert"));
  LabelArchiv->setToolTip(Tr("archiviert"));
  GB_Notification = Button(this, "GB_Notification", "!", "Notification");
  SB_openFan = Button(this, "SB_openFan", Tr("Ventilator öffnen"));
  SB_openFan->setToolTip(Tr("Ventilator öffnen"));
  SB_Del = Button(this, "SB_Del", "x");
  top->addWidget(CB_Selected);
  top->addWidget(Edit_Pos, 1);
  for (QWidget* w : std::vector<QWidget*>{LabelArchiv, GB_Notification, SB_openFan, SB_Del})
    top->addWidget(w);
  column->addLayout(top);

  articleBox_ = new QWidget(this);
  auto* article = new QHBoxLayout(articleBox_);
  article->setContentsMargins(0, 0, 0, 0);
  LType = Label(articleBox_, "LType");
  LArtNo = Label(articleBox_, "LArtNo");
  opBox_ = new QWidget(articleBox_);
  auto* op = new QHBoxLayout(opBox_);
  op->setContentsMargins(0, 0, 0, 0);
  LOPvol = Label(opBox_, "LOPvol");
  LOPdp = Label(opBox_, "LOPdp");
  op->addWidget(new QLabel(Tr("Volumenstrom") + ":", opBox_));
  op->addWidget(LOPvol);
  op->addWidget(new QLabel(Tr("stat. Druck") + ":", opBox_));
  op->addWidget(LOPdp);
  QmEditQuantity = new QLineEdit(articleBox_);
  QmEditQuantity->setObjectName("QmEditQuantity");
  QmEditQuantity->setFixedWidth(44);
  ASB_Inc = Button(articleBox_, "ASB_Inc", "+");
  ASB_Dec = Button(articleBox_, "ASB_Dec", "-");
  article->addWidget(new QLabel(Tr("Typ") + ":", articleBox_));
  article->addWidget(LType, 1);
  article->addWidget(new QLabel(Tr("Art.-Nr.") + ":", articleBox_));
  article->addWidget(LArtNo);
  article->addWidget(opBox_);
  article->addWidget(new QLabel(Tr("Anzahl") + ":", articleBox_));
  for (QWidget* w : std::vector<QWidget*>{QmEditQuantity, ASB_Inc, ASB_Dec}) article->addWidget(w);
  column->addWidget(articleBox_);

  Price_Panel = new QWidget(this);
  auto* prices = new QHBoxLayout(Price_Panel);
  prices->setContentsMargins(0, 0, 0, 0);
  ASB_Alternative = Button(Price_Panel, "ASB_Alternative", "A");
  ASB_Alternative->setCheckable(true);
  ListPrice = Label(Price_Panel, "ListPrice");
  Price = Label(Price_Panel, "Price");
  // These prices are worked out by the model and can be read and copied here but not typed; of the
  // price edits, Edit_Discount alone takes input.
  auto readOnly = [this](const char* name) {
    auto* e = new QLineEdit(Price_Panel);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFixedWidth(100);
    e->setAlignment(Qt::AlignRight);
    return e;
  };
  Edit_ListPrice = readOnly("Edit_ListPrice");
  Edit_Price = readOnly("Edit_Price");
  Edit_Discount = new QLineEdit(Price_Panel);
  Edit_Discount->setObjectName("Edit_Discount");
  Edit_Discount->setFixedWidth(50);
  Label_LP_Unit = Label(Price_Panel, "Label_LP_Unit");
  Label_P_Unit = Label(Price_Panel, "Label_P_Unit");
  prices->addWidget(ASB_Alternative);
  prices->addWidget(ListPrice);
  prices->addWidget(Price);
  prices->addStretch();
  prices->addWidget(new QLabel(Tr("Listenpreis") + ":", Price_Panel));
  prices->addWidget(Edit_ListPrice);
  prices->addWidget(Label_LP_Unit);
  prices->addWidget(new QLabel(Tr("Rabatt") + ":", Price_Panel));
  prices->addWidget(Edit_Discount);
  prices->addWidget(new QLabel("%", Price_Panel));
  prices->addWidget(new QLabel(Tr("Preis") + ":", Price_Panel));
  prices->addWidget(Edit_Price);
  prices->addWidget(Label_P_Unit);
  column->addWidget(Price_Panel);

  ScrollBoxBOM = new QWidget(this);
  ScrollBoxBOM->setObjectName("ScrollBoxBOM");
  rowsLayout_ = new QVBoxLayout(ScrollBoxBOM);
  // Margins and spacing must stay 0, because RefillRows fixes the height of this box to kRowHeight
  // times the number of rows; extra space would squeeze the rows.
  rowsLayout_->setContentsMargins(0, 0, 0, 0);
  rowsLayout_->setSpacing(0);
  column->addWidget(ScrollBoxBOM);

  connect(CB_Selected, &QCheckBox::clicked, this,
          [this](bool on) { Act(CB_Selected, [this, on] { model_->SetSelected(on); }); });
  // textEdited is emitted for the user's typing and not for setText, so a refresh does not come
  // back here. The text is taken at each key, with the edit as sender so that it is not rewritten
  // under the cursor.
  connect(Edit_Pos, &QLineEdit::textEdited, this, [this](const QString& text) {
    Act(Edit_Pos, [this, text] { model_->SetPositionText(text.toStdString()); });
  });
  // Every key reaches the discount: its rule refuses what is no discount, a minus or an
  // exponent included, instead of reading another figure.
  connect(Edit_Discount, &QLineEdit::returnPressed, this, [this] { TakeDiscount(); });
  Edit_Discount->installEventFilter(new TLeaveFilter(this, [this] { TakeDiscount(); }));
  InstallFigureRule(*Edit_Discount, {[this](const std::string& text) {
                                       return model_ != nullptr ? model_->DiscountRefusal(text)
                                                                : std::string();
                                     },
                                     &prompts_, "Rabatt"});
  connect(ASB_Alternative, &QToolButton::clicked, this, [this](bool down) {
    Act(ASB_Alternative, [this, down] { model_->SetAlternative(down); });
  });
  // The quantity, like the discount, is taken when its entry is finished (Return or
  // leaving the edit), never while it is typed.
  const auto takeQuantity = [this] {
    if (autoFill_ || model_ == nullptr) return;
    // ShowValues leaves a modified edit alone, so the flag is cleared before Act; otherwise the
    // refresh would pass this edit over.
    QmEditQuantity->setModified(false);  // the entry is finished
    const std::string typed = QmEditQuantity->text().toStdString();
    // When the edit is left after Return has taken the entry, the texts agree and no second change
    // is made.
    if (typed != model_->QuantityText())
      Act(nullptr, [this, typed] { model_->SetQuantityText(typed); });
    SetText(QmEditQuantity, nullptr, model_->QuantityText());
  };
  connect(QmEditQuantity, &QLineEdit::returnPressed, this, takeQuantity);
  connect(ASB_Inc, &QToolButton::clicked, this,
          [this] { Act(ASB_Inc, [this] { model_->Inc(); }); });
  connect(ASB_Dec, &QToolButton::clicked, this,
          [this] { Act(ASB_Dec, [this] { model_->Dec(); }); });
  connect(SB_openFan, &QToolButton::clicked, this, [this] {
    if (model_ != nullptr) model_->OpenFan();
  });
  connect(GB_Notification, &QToolButton::clicked, this, [this] {
    if (model_ != nullptr) model_->ShowNotification();
  });
  connect(SB_Del, &QToolButton::clicked, this, [this] {
    if (model_ != nullptr) model_->Delete();  // the editor detaches this panel
  });
  QmEditQuantity->installEventFilter(new TLeaveFilter(this, takeQuantity));
  InstallFigureRule(*QmEditQuantity, {[this](const std::string& text) {
                                        return model_ != nullptr ? model_->QuantityRefusal(text)
                                                                 : std::string();
                                      },
                                      &prompts_});
  // Leaving the position shows the model again (an emptied text).
  Edit_Pos->installEventFilter(new TLeaveFilter(this, [this] {
    if (model_ != nullptr) SetText(Edit_Pos, nullptr, model_->PI().GetPosition());
  }));
  FillData();
}

// The rows are detached too, because their models come from this panel's model.
void TFormProjectItem::Detach() {
  model_ = nullptr;
  for (TFormProjectSubItem* row : Rows) row->Detach();
  hide();
}

// Shows everything, including what ShowValues does not touch: visible parts, currency, picture and
// rows. The editor calls it again for a panel it keeps, so nothing here may rely on the panel
// being new.
void TFormProjectItem::FillData() {
  if (model_ == nullptr) return;
  const TPanelLayout l = model_->Layout();
  LabelArchiv->setVisible(l.Archived);
  SB_openFan->setVisible(l.OpenFanVisible);
  opBox_->setVisible(l.OPVisible);
  articleBox_->setVisible(l.ArticleVisible);
  for (QWidget* w : std::vector<QWidget*>{Edit_ListPrice, Edit_Price})
    w->setVisible(l.PricesVisible);
  ListPrice->setVisible(l.FanPricesVisible);
  Price->setVisible(l.FanPricesVisible);
  SB_Del->setToolTip(Q(l.DeleteHint));
  // the currency of the prices (a panel stays over a change of the currency)
  Label_LP_Unit->setText(Q(CurrencySymbol()));
  Label_P_Unit->setText(Q(CurrencySymbol()));
  SetPicture(Image1, l.Picture, l.Compact ? 48 : 80);
  RefillRows();
  ShowValues();
}

// Brings the row widgets in line with the model's rows. They are kept if the number is the same
// and each widget, in order, still belongs to the same row model and accessory; focus and cursor
// then survive. If one of three rows is deleted, 2 stand against 3 and all are made again.
void TFormProjectItem::RefillRows(QWidget* sender) {
  if (model_ != nullptr && model_->Rows().size() == Rows.size()) {
    bool kept = true;
    for (std::size_t i = 0; i < Rows.size() && kept; ++i)
      kept = Rows[i]->Bound() == model_->Rows()[i].get() &&
             Rows[i]->BoundAcc() == &model_->Rows()[i]->Acc();
    if (kept) {
      for (TFormProjectSubItem* row : Rows) {
        // Act has cleared the model pointer of the row that started the change, and without Rebind
        // its ShowValues would return at once.
        row->Rebind();
        row->ShowValues(sender);
      }
      return;
    }
  }
  for (TFormProjectSubItem* row : Rows) {
    // The call can come from a click in one of these rows whose handler is still running, so they
    // are cut off now and freed later.
    row->Detach();
    row->deleteLater();
  }
  Rows.clear();
  if (model_ == nullptr) return;
  int index = 0;
  for (const auto& row : model_->Rows()) {
    auto* widget = new TFormProjectSubItem(*row, *this, index++, prompts_);
    // The row's constructor takes the panel as parent; setParent moves it into the box and hides
    // it, hence the show() below.
    widget->setParent(ScrollBoxBOM);
    rowsLayout_->addWidget(widget);
    widget->show();
    Rows.push_back(widget);
  }
  // Three rows make a box of three times kRowHeight; when the last row goes, the height becomes 0
  // and the box takes no room.
  ScrollBoxBOM->setFixedHeight(kRowHeight * static_cast<int>(Rows.size()));
}

void TFormProjectItem::ShowValues(QWidget* sender) {
  if (model_ == nullptr) return;
  autoFill_ = true;
  const TPanelTexts t = model_->Texts();
  if (sender != CB_Selected) CB_Selected->setChecked(t.Selected);
  if (sender != ASB_Alternative) ASB_Alternative->setChecked(t.Alternative);
  SetText(Edit_Pos, sender, t.Position);
  // a discount or quantity being typed stays until its entry is finished
  if (!Edit_Discount->isModified()) SetText(Edit_Discount, sender, t.Discount);
  // Tool buttons take the focus by Tab and not by a click, so a click on one can refresh the panel
  // while an entry is half typed. The modified flag is set by the user's typing and cleared when
  // takeQuantity or TakeDiscount finishes the entry.
  if (!QmEditQuantity->isModified()) SetText(QmEditQuantity, sender, t.Quantity);
  ASB_Dec->setVisible(t.DecVisible);
  LArtNo->setText(Q(t.ArtNo));
  LType->setText(Q(t.Type));
  Edit_ListPrice->setText(Q(t.ListPriceEdit));
  Edit_Price->setText(Q(t.PriceEdit));
  ListPrice->setText(Q(t.FanListPrice));
  Price->setText(Q(t.FanPrice));
  LOPvol->setText(Q(t.OPVol));
  LOPdp->setText(Q(t.OPdp));
  GB_Notification->setVisible(t.NotificationVisible);
  SetGrey({LType, LArtNo, ListPrice, Price, Edit_Pos, QmEditQuantity}, t.Grey);
  QmEditQuantity->setFrame(!t.Grey);
  autoFill_ = false;
}

// The action may lead to this panel being detached; AfterChange tests the model again and then
// does nothing.
void TFormProjectItem::Act(QWidget* sender, const std::function<void()>& action) {
  if (autoFill_ || model_ == nullptr) return;
  action();
  AfterChange(sender);
}

// Called on Return and on leaving the edit. With 10 in the model and a typed text it refuses, the
// edit is set back to 10 and then the message opens; if the focus lost to it brings a second call,
// that one finds 10 equal to 10 and returns, so the message comes once.
void TFormProjectItem::TakeDiscount() {
  if (autoFill_ || model_ == nullptr) return;
  Edit_Discount->setModified(false);  // the entry is finished
  const std::string typed = Edit_Discount->text().toStdString();
  const std::string kept = model_->Texts().Discount;
  if (typed == kept) return;  // nothing typed, or the entry was already taken or refused
  if (model_->SetDiscountText(typed)) {
    AfterChange(nullptr);  // the edit, too, shows the discount as taken
    return;
  }
  // The edit shows the discount that stays before the message takes the focus.
  SetText(Edit_Discount, nullptr, kept);
  prompts_.ShowMessage(TMessageKind::mkWarning, TranslateText("Rabatt"),
                       DiscountRefusalText(typed, kept));
}

// Refreshes the panel after a change made in it, in one of its rows or for the whole project.
// sender is compared by address and not used otherwise, so it may belong to a row that is being
// replaced; with null no widget is spared as the sender.
void TFormProjectItem::AfterChange(QWidget* sender) {
  if (model_ == nullptr) return;
  RefillRows(sender);
  ShowValues(sender);
}

}  // namespace zephra::ui
