#include "app/ui/product_selection_form.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/ui/adv_prod_select_form.h"
#include "base/i18n/translations.h"
#include "base/ui/tile.h"

namespace zephra {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

struct TOptionTile {
  const char* Name;
  const char* Main;
  const char* Sub;
};
constexpr std::array<TOptionTile, kProductOptionCount> kOptionTiles = {{
    {"Panel_ALL", "ALL", "All Products are shown"},
    {"Panel_ERP", "ERP", "All Products in accordance to ERP are shown (Energy Related Products)"},
    {"Panel_AMCA", "AMCA", "All Products in accordance to AMCA are shown"},
    {"Panel_ErPCalc", "ERP", "show ErP values (Energy Related Products)"},
    {"Panel_FEI", "FEI", "show FEI value (Fan Energy Index)"},
    {"Panel_NCC", "NCC", "show NCC values (National Construction Code)"},
    {"DaraVave_Panel", "DaraVave", ""},
    {"Panel_Products", "Products", ""},
    {"Panel_Application", "Application", ""},
}};

constexpr int kOptionTileHeight = 70;

bool PictureLoads(const std::string& file) { return QImageReader(Q(file)).canRead(); }

}  // namespace

TFormProductSelection::TFormProductSelection(TListOfFans& fans, IPrompts& prompts, QWidget* parent)
    : QDialog(parent), fans_(fans), prompts_(prompts), model_(fans, PictureLoads) {
  setObjectName("FormProductSelection");
  model_.Create();
  auto* layout = new QVBoxLayout(this);
  // Tiles keep a gap between their rows and columns: touching tiles read as one.
  constexpr int kTileSpacing = 8;
  auto* options = new QGridLayout();
  options->setSpacing(kTileSpacing);
  for (int i = 0; i < kProductOptionCount; ++i) {
    auto* tile = new ui::Tile(this);
    tile->setObjectName(kOptionTiles[i].Name);
    tile->setMinimumSize(170, kOptionTileHeight);  // "(energieverbrauchsrelevante" on one line
    // The containment (first three) and the rating (next three) stand apart as two
    // groups: each has a tile "ERP".
    const int row = 2 * (i / 6);
    if (row > 0) options->setRowMinimumHeight(row - 1, kTileSpacing);
    options->addWidget(tile, row, i % 6 < 3 ? i % 6 : i % 6 + 1);
    connect(tile, &ui::Tile::clicked, this, [this, i] {
      model_.Click(static_cast<TProductOption>(i));
      ShowState();
    });
    options_[i] = tile;
  }
  options->setColumnMinimumWidth(3, 2 * kTileSpacing);
  layout->addLayout(options);
  auto* cats = new QGridLayout();
  cats->setSpacing(kTileSpacing);
  const auto& tiles = model_.Tiles();
  for (int n = 0; n < kMaxCategoryTiles; ++n) {
    auto* tile = new ui::Tile(this);
    tile->setObjectName(QString("Cat%1_Panel").arg(n + 1));
    tile->setMinimumSize(150, 130);
    // Every other row of the grid is the gap between two rows of tiles: a grid of
    // tiles whose texts wrap leaves out its vertical spacing.
    const int row = 2 * (n / 5);
    if (row > 0) cats->setRowMinimumHeight(row - 1, kTileSpacing);
    cats->addWidget(tile, row, n % 5);
    cats_[n] = tile;
    if (n >= static_cast<int>(tiles.size())) {
      tile->hide();
      continue;
    }
    tile->SetPicture(Q(tiles[n].Picture));
    tile->SetMainText(Q(tiles[n].Caption));
    connect(tile, &ui::Tile::clicked, this, [this, n] {
      model_.ToggleTile(n);
      ShowState();
    });
  }
  layout->addLayout(cats, 1);
  // the tiles keep their gap to the row of the link and the buttons under them
  layout->addSpacing(kTileSpacing);
  auto* bottom = new QHBoxLayout();
  labelAdvSelection_ = new QLabel(this);
  labelAdvSelection_->setObjectName("LabelAdvSelection");
  labelAdvSelection_->setCursor(Qt::PointingHandCursor);
  // the link is a stop of the Tab key; Return or the space bar follows it
  labelAdvSelection_->setTextInteractionFlags(Qt::LinksAccessibleByMouse |
                                              Qt::LinksAccessibleByKeyboard);
  connect(labelAdvSelection_, &QLabel::linkActivated, this,
          [this](const QString&) { LabelAdvSelectionClick(); });
  checkBox1_ = new QCheckBox(this);
  checkBox1_->setObjectName("CheckBox1");
  auto* ok = new QPushButton(this);
  ok->setObjectName("SB_OK");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  // The focus shows on the check box and the button whatever the style draws (some draw
  // none after a click, or none at all): a frame in the highlight colour.
  checkBox1_->setStyleSheet(
      "QCheckBox { border: 2px solid transparent; padding: 1px; }"
      "QCheckBox:focus { border-color: palette(highlight); }");
  ok->setStyleSheet(
      "QPushButton:focus { border: 2px solid palette(highlight); padding: 4px 12px; }");
  bottom->addWidget(labelAdvSelection_);
  bottom->addStretch();
  bottom->addWidget(checkBox1_);
  bottom->addWidget(ok);
  layout->addLayout(bottom);

  auto* setAll = new QAction(this);
  setAll->setObjectName("MI_SetallCategories");
  connect(setAll, &QAction::triggered, this, [this] {
    model_.SetAllCategories();
    ShowState();
  });
  addAction(setAll);
  setContextMenuPolicy(Qt::ActionsContextMenu);

  texts_.push_back({[this](const QString& t) { setWindowTitle(t); }, "Product Selection"});
  texts_.push_back({[this](const QString& t) {
                      labelAdvSelection_->setText("<a href=\"adv\">" + t.toHtmlEscaped() + "</a>");
                    },
                    "advanced selection"});
  texts_.push_back(
      {[this](const QString& t) { checkBox1_->setText(t); }, "Don't show me this again."});
  texts_.push_back({[ok](const QString& t) { ok->setText(t); }, "Continue"});
  texts_.push_back({[setAll](const QString& t) { setAll->setText(t); }, "Set all Categories"});
  for (int i = 0; i < kProductOptionCount; ++i) {
    texts_.push_back(
        {[t = options_[i]](const QString& s) { t->SetMainText(s); }, kOptionTiles[i].Main});
    if (*kOptionTiles[i].Sub)
      texts_.push_back(
          {[t = options_[i]](const QString& s) { t->SetSubText(s); }, kOptionTiles[i].Sub});
  }
  Translate();
  ShowState();
  RunAdvanced = [](TFormAdvProdSelect& dialog) { return dialog.exec() == QDialog::Accepted; };
}

void TFormProductSelection::Translate() {
  for (const auto& [set, text] : texts_) set(Q(TranslateText(text)));
  // The option tiles are as high as the longest of their wrapped texts needs at their
  // least width, alike in a row.
  int height = kOptionTileHeight;
  for (const ui::Tile* tile : options_)
    height = std::max(height, tile->heightForWidth(tile->minimumWidth()));
  for (ui::Tile* tile : options_) tile->setMinimumHeight(height);
}

void TFormProductSelection::ShowState() {
  for (int i = 0; i < kProductOptionCount; ++i)
    options_[i]->SetMarked(model_.Marked(static_cast<TProductOption>(i)));
  const auto& tiles = model_.Tiles();
  for (std::size_t n = 0; n < tiles.size(); ++n) cats_[n]->SetMarked(tiles[n].Marked);
}

void TFormProductSelection::LabelAdvSelectionClick() {
  TFormAdvProdSelect dialog(prompts_, this);
  dialog.LoadData(fans_);
  if (!RunAdvanced(dialog)) return;
  model_.ApplyAdvanced(dialog.Tree());
  ShowState();
}

}  // namespace zephra
