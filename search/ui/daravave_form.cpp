/*
 * Runs the DaraVave wizard as a view over TDaraVaveCore, which holds the step, the marks and the
 * chosen fans. The Build methods make the widgets once; from then on a click calls the core and
 * ShowState copies the core's state back into the widgets. The core reaches the three search pages
 * through TPages. A choice travels from a page's SelProduct through the core and leaves as the
 * Chosen signal. The order of the pages in both stacks matters, because enum values of the core
 * serve as their indexes.
 */
#include "search/ui/daravave_form.h"

#include <QCursor>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "base/i18n/translations.h"
#include "base/ui/command_gate.h"
#include "base/ui/language_files.h"
#include "base/ui/tab_order.h"
#include "base/ui/tile.h"
#include "base/ui/tile_group.h"
#include "search/ui/air_curtain_form.h"
#include "search/ui/ef_fan_form.h"
#include "search/ui/ef_plenivo_form.h"
#include "search/ui/search_results.h"

namespace zephra::ui {

namespace {

QString Tr(const char* text) { return QString::fromStdString(TranslateText(text)); }
QString Q(const std::string& text) { return QString::fromStdString(text); }

// The entries are translation keys and their order is the numbering: application a uses entry a -
// 1, so the twelfth, "Kitchens", is application 12 with the tile PanelApp12. Moving an entry
// changes the number sent to the core.
const char* const kApplicationCaptions[kApplications] = {"Bakeries",
                                                         "Railway",
                                                         "Bars",
                                                         "Offices",
                                                         "Retail-Stores",
                                                         "Fitness centers",
                                                         "Skyscrapers",
                                                         "Hotels",
                                                         "Industry",
                                                         "Refrigeration",
                                                         "Cinemas",
                                                         "Kitchens",
                                                         "Laboratories",
                                                         "Paintshops",
                                                         "Shipbuilding",
                                                         "Offshore",
                                                         "Nursing home",
                                                         "Salesrooms",
                                                         "Workshops",
                                                         "Living",
                                                         "Duct installation",
                                                         "Pipe installation",
                                                         "Air curtains",
                                                         "Weatherproof",
                                                         "Explosion protection",
                                                         "Retrofit"};

// These arrays and kTilePrefixes are parallel: index g means the same product group in each, and
// in the core.
const char* const kGroupTitles[kProductGroups] = {"Fans", "Air Handling Units",
                                                  "Retrofit Solutions", "Air Curtain"};
const char* const kGroupPanels[kProductGroups] = {"GroupFans", "GroupAHU", "GroupFG",
                                                  "GroupCurtain"};
// The height of a group's "Delete Selection" link.
constexpr int kLinkHeight = 20;

const char* const kTilePrefixes[kProductGroups] = {"PanelFan", "PanelAHU", "PanelFG",
                                                   "PanelCurtain"};

}  // namespace

// The three search pages as the core drives them.
class TFormDaraVave::TPages : public IDaraVavePages {
 public:
  TPages(TFormEFFan& Fan, TFormEFPlenivo& Grid, TFormEFAirCurtain& Curtain)
      : fan_(Fan), grid_(Grid), curtain_(Curtain) {}

  void ResetForm(TSearchPageKind Page) override {
    switch (Page) {
      case TSearchPageKind::Fan:
        fan_.ResetForm(false);
        break;
      case TSearchPageKind::Grid:
        grid_.ResetForm(false);
        break;
      case TSearchPageKind::Curtain:
        // Passes false for OnlyResult, so the air-curtain page loses its door sizes and options
        // too, not just its result list.
        curtain_.ResetForm(false);
        break;
    }
  }
  void SetSearchPage(TSearchPageKind Page, const TSearchFlags& f, bool ExApp, bool ShowRails,
                     bool ShowExtVent) override {
    switch (Page) {
      case TSearchPageKind::Fan:
        fan_.SetSearchPage(f.AC, f.EC, f.IEC, f.EX, ExApp);
        break;
      case TSearchPageKind::Grid:
        grid_.SetSearchPage(f.AC, f.EC, f.IEC, f.EX, ExApp, ShowRails, ShowExtVent);
        break;
      case TSearchPageKind::Curtain:
        curtain_.SetSearchPage();
        break;
    }
  }
  void SetMultiCategories(TSearchPageKind Page, const std::string& Codes) override {
    if (Page == TSearchPageKind::Fan) fan_.SetMultiCategories(Codes);
    if (Page == TSearchPageKind::Grid) grid_.SetMultiCategories(Codes);
  }
  void LabSearchPage(int Step, const std::string&) override {
    fan_.LabSearchPage(Step);
    grid_.LabSearchPage(Step);
    curtain_.LabSearchPage(Step);
  }
  bool CheckGeoData(TGeoSystem Geo, double Width, double Height) const override {
    return grid_.CheckGeoData(Geo, Width, Height);
  }
  // Changed is a bit mask, and only the setters whose bit is set are called. This matters because
  // a setter can have side effects: a new discount empties the air curtain's result list. With
  // dsDiscount alone, SetDiscount runs on all three pages and nothing else is called.
  void ApplySettings(const TDaraVaveSettings& s, unsigned Changed) override {
    for (TSearchFormBase* page :
         {static_cast<TSearchFormBase*>(&fan_), static_cast<TSearchFormBase*>(&grid_)}) {
      if (Changed & dsDensity) page->SetDensity(s.Density);
      if (Changed & dsUnitSystem) page->SetUnitSystem(s.UnitSystem);
      if (Changed & dsNoiseSystem) page->SetNoiseSystem(s.NoiseSystem);
      if (Changed & dsCurrencyID) page->SetCurrencyID(s.CurrencyID);
      if (Changed & dsDiscount) page->SetDiscount(s.Discount);
    }
    if (Changed & dsGeoSystem) grid_.SetGeoSystem(s.GeoSystem);
    if (Changed & dsFreeWidth) grid_.SetFreeWidth(s.FreeWidth);
    if (Changed & dsFreeHeight) grid_.SetFreeHeight(s.FreeHeight);
    if (Changed & dsFreeLength) grid_.SetFreeLength(s.FreeLength);
    if (Changed & dsExtVent) grid_.SetExtVent(s.ExtVent);
    if (Changed & dsRailSystem) grid_.SetRailSystem(s.RailSystem);
    if (Changed & dsDiscount) curtain_.SetDiscount(s.Discount);
  }
  void SetForm() override {
    fan_.SetForm();
    grid_.SetForm();
  }
  bool ListLoaded() const override {
    return fan_.Results().Model().Count() > 0 || grid_.Results().Model().Count() > 0 ||
           curtain_.Results().Model().Count() > 0;
  }

 private:
  TFormEFFan& fan_;
  TFormEFPlenivo& grid_;
  TFormEFAirCurtain& curtain_;
};

// The application tiles: as many columns as the width holds, the block centred.
constexpr int kAppTileWidth = 136, kAppTileHeight = 130, kAppTileStep = 142, kAppRowStep = 140;
// n tiles need n * 142 - 6 pixels, since the last one has no gap after it; adding that gap to the
// width once lets a plain integer division give n. For a width of 1024, say, (1024 - 18 + 6) / 142
// gives 7 columns.
constexpr int kAppColumns =
    (TFormDaraVave::kWidth - 2 * 9 + kAppTileStep - kAppTileWidth) / kAppTileStep;
// What the columns leave over is halved: with 1024 and 7 columns, 1024 - 6 * 142 - 136 = 36, so
// the first column starts at 18.
constexpr int kAppLeft =
    (TFormDaraVave::kWidth - (kAppColumns - 1) * kAppTileStep - kAppTileWidth) / 2;

// The order is fixed by need: pages, then the adapter that refers to them, then the core that is
// given the adapter, then the widgets. BuildProductPage already asks the core for panel and tile
// places, and ShowState at the end needs the widgets to exist.
TFormDaraVave::TFormDaraVave(IPrompts& Prompts, QWidget* parent, const TListOfFans* Catalogue)
    : QDialog(parent) {
  setObjectName("FormDaraVave");
  setWindowTitle("DaraVave");
  setFixedSize(kWidth, kHeight);
  fanPage_ = new TFormEFFan(Prompts);
  gridPage_ = new TFormEFPlenivo(Prompts);
  curtainPage_ = new TFormEFAirCurtain(Prompts);
  for (TSearchFormBase* page :
       {static_cast<TSearchFormBase*>(fanPage_), static_cast<TSearchFormBase*>(gridPage_)}) {
    page->setWindowFlags(Qt::Widget);
    page->SetHost(this);
  }
  pagesAdapter_ = std::make_unique<TPages>(*fanPage_, *gridPage_, *curtainPage_);
  core_ = std::make_unique<TDaraVaveCore>(*pagesAdapter_, Catalogue);
  fanPage_->SelProduct = [this](const TFanHandOver& h) { SelectProduct(h); };
  gridPage_->SelProduct = [this](const TFanHandOver& h) { SelectProduct(h); };
  curtainPage_->SelProduct = [this](const TFanHandOver& h) { SelectProduct(h); };

  pages_ = new QStackedWidget(this);
  pages_->setObjectName("PageControl");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pages_);
  BuildStartPage();
  BuildApplicationPage();
  BuildProductPage();
  BuildSearchPage();
  BuildPopup();
  ShowState();
}

// The core is released while the adapter it was given still exists, whatever the order of the
// members. The page widgets go later, as children of the dialog, when the base class is destroyed.
TFormDaraVave::~TFormDaraVave() {
  // The pages go before the core that points at their adapter.
  core_.reset();
}

// Builds what the steps share. addWidget appends, so the calls must come in the order of
// TDaraVavePage; ShowState uses the enum value as the stack index. Forward is left unconnected
// here, because each step that uses it calls a different method of the core.
QWidget* TFormDaraVave::NewPage(TDaraVavePage Page, const char* Title) {
  auto* page = new QWidget(pages_);
  pages_->addWidget(page);
  TStep& step = steps_[Page];
  step.Number = new QLabel("1.", page);
  step.Number->setObjectName("LabelStepNumber");
  QFont big = step.Number->font();
  big.setPointSize(20);
  big.setBold(true);
  step.Number->setFont(big);
  step.Number->setGeometry(9, 6, 50, 36);
  step.Title = new QLabel(Tr(Title), page);
  // The untranslated key stays on the widget, so TranslateEF can fetch the words again from it in
  // another language.
  step.Title->setProperty("caption", Title);
  QFont title = step.Title->font();
  title.setPointSize(14);
  step.Title->setFont(title);
  step.Title->setGeometry(60, 10, 600, 30);
  step.Back = new QPushButton(page);
  step.Back->setObjectName("GB_Back");
  step.Back->setGeometry(9, 616, 300, 32);
  step.Forward = new QPushButton(page);
  step.Forward->setObjectName("GB_Forward");
  // the forward button ends at the window's right margin, the close button left of it
  const int forwardLeft = TFormDaraVave::kWidth - 9 - 330;
  step.Forward->setGeometry(forwardLeft, 616, 330, 32);
  step.Close = new QPushButton(Tr("Close"), page);
  step.Close->setProperty("caption", "Close");
  step.Close->setObjectName("GB_Close");
  step.Close->setGeometry(forwardLeft - 110, 616, 100, 32);
  connect(step.Back, &QPushButton::clicked, this, [this] { Act([this] { core_->Back(); }); });
  connect(step.Close, &QPushButton::clicked, this, &TFormDaraVave::CloseWizard);
  // as Escape, the close gives up what was typed
  MarkGivingUpTyping(*step.Close);
  return page;
}

void TFormDaraVave::BuildStartPage() {
  QWidget* page = NewPage(dpStart, "Step: Start");
  const char* names[] = {"Panel_Applications", "Panel_Products"};
  const char* texts[] = {"Applications", "Products"};
  for (int i = 0; i < 2; ++i) {
    Tile* tile = new Tile(page);
    tile->setObjectName(names[i]);
    tile->SetMainText(Tr(texts[i]));
    tile->setProperty("caption", texts[i]);
    // the two tiles side by side in the middle, 60 pixels apart
    tile->setGeometry(TFormDaraVave::kWidth / 2 + (i == 0 ? -270 : 30), 220, 240, 160);
    connect(tile, &Tile::clicked, this,
            [this, i] { Act([this, i] { core_->ClickStartTile(i); }); });
    // A double click picks the tile and goes on within one Act, so the widgets are updated once,
    // after both calls.
    connect(tile, &Tile::doubleClicked, this, [this, i] {
      Act([this, i] {
        core_->ClickStartTile(i);
        core_->StartForward();
      });
    });
    startTiles_[i] = tile;
  }
  startGroup_ = new TileGroup({startTiles_.begin(), startTiles_.end()}, this);
  connect(steps_[dpStart].Forward, &QPushButton::clicked, this,
          [this] { Act([this] { core_->StartForward(); }); });
}

void TFormDaraVave::BuildApplicationPage() {
  QWidget* page = NewPage(dpApplications, "Step: Applications");
  for (int a = 1; a <= kApplications; ++a) {
    Tile* tile = new Tile(page);
    tile->setObjectName(QString("PanelApp%1").arg(a));
    tile->SetMainText(Tr(kApplicationCaptions[a - 1]));
    tile->setProperty("caption", kApplicationCaptions[a - 1]);
    // Fills row by row. With 7 columns, for example, tile 9 gets column 8 % 7 = 1 and row 8 / 7 =
    // 1, the second place of the second row, 200 pixels from the top.
    const int column = (a - 1) % kAppColumns, row = (a - 1) / kAppColumns;
    tile->setGeometry(kAppLeft + column * kAppTileStep, 60 + row * kAppRowStep, kAppTileWidth,
                      kAppTileHeight);
    connect(tile, &Tile::clicked, this,
            [this, a] { Act([this, a] { core_->ClickApplication(a); }); });
    connect(tile, &Tile::doubleClicked, this, [this, a] {
      Act([this, a] {
        core_->ClickApplication(a);
        core_->ApplicationForward();
      });
    });
    appTiles_.push_back(tile);
  }
  appGroup_ = new TileGroup(appTiles_, this);
  connect(steps_[dpApplications].Forward, &QPushButton::clicked, this,
          [this] { Act([this] { core_->ApplicationForward(); }); });
}

// Makes the panels and tiles without placing them: FitGroupTitle sets the tiles' places and
// ShowState those of the panels.
void TFormDaraVave::BuildProductPage() {
  QWidget* page = NewPage(dpProducts, "Step: Products");
  for (int g = 0; g < kProductGroups; ++g) {
    auto* panel = new QFrame(page);
    panel->setObjectName(kGroupPanels[g]);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* title = new QLabel(Tr(kGroupTitles[g]), panel);
    title->setProperty("caption", kGroupTitles[g]);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setObjectName("LabelGroupTitle");
    title->move(6, 4);
    auto* link = new QPushButton(Tr("Delete Selection"), panel);
    link->setProperty("caption", "Delete Selection");
    link->setObjectName("LabelDeleteSelection");
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet("color: #0000c0; text-decoration: underline;");
    connect(link, &QPushButton::clicked, this,
            [this, g] { Act([this, g] { core_->DeleteGroupMarks(g); }); });
    deleteLinks_[g] = link;
    groupPanels_[g] = panel;
    for (int i = 0; i < TDaraVaveCore::GroupTiles(g); ++i) {
      Tile* tile = new Tile(panel);
      tile->setObjectName(QString("%1%2").arg(kTilePrefixes[g]).arg(i + 1));
      tile->SetPictureSize(QSize(60, 40));
      // small enough that a long type name ("Rechteckkanalventilator") keeps on a line
      QFont small = tile->font();
      small.setPointSizeF(small.pointSizeF() * 0.75);
      tile->setFont(small);
      tile->layout()->setContentsMargins(2, 4, 2, 4);
      tile->resize(TDaraVaveCore::kTileWidth, TDaraVaveCore::kTileHeight);
      // Not through Act, because the core's answer is needed: a blocked click opens the popup.
      connect(tile, &Tile::clicked, this, [this, g, i] { ProductTileClicked(g, i); });
      productTiles_[g].push_back(tile);
    }
    FitGroupTitle(g);
    productGroups_[g] = new TileGroup(productTiles_[g], this);
  }
  // The fifth unit tile never shows.
  productTiles_[pgAHU].back()->setToolTip(Tr("Combination not possible"));
  connect(steps_[dpProducts].Forward, &QPushButton::clicked, this,
          [this] { Act([this] { core_->ProductForward(); }); });
}

// The page comes from NewPage for its Back and Close buttons; the rest of the step's frame is
// hidden, and the title key is empty.
void TFormDaraVave::BuildSearchPage() {
  QWidget* page = NewPage(dpSearch, "");
  steps_[dpSearch].Number->hide();
  steps_[dpSearch].Title->hide();
  steps_[dpSearch].Forward->hide();
  searchPages_ = new QStackedWidget(page);
  searchPages_->setObjectName("PageControlSearch");
  // The stack takes over the pages, which were created without a parent. Fan, grid, curtain must
  // stay in the order of TSearchPageKind, whose value selects the page.
  searchPages_->addWidget(fanPage_);
  searchPages_->addWidget(gridPage_);
  searchPages_->addWidget(curtainPage_);
  searchPages_->setGeometry(0, 0, kWidth, kSearchPageHeight);
}

// As a Qt::Popup the frame closes by itself on a click outside it, which leaves the marks as they
// were.
void TFormDaraVave::BuildPopup() {
  popup_ = new QFrame(this, Qt::Popup);
  popup_->setObjectName("PopupCombination");
  popup_->setFrameShape(QFrame::Box);
  popup_->setAutoFillBackground(true);
  popup_->setFixedWidth(270);
  auto* layout = new QVBoxLayout(popup_);
  auto* caption = new QLabel(Tr("Combination not possible"), popup_);
  caption->setProperty("caption", "Combination not possible");
  QFont bold = caption->font();
  bold.setBold(true);
  caption->setFont(bold);
  layout->addWidget(caption);
  const char* texts[] = {"Delete Fan/AHU Selection", "Delete ECPlenivo Selection",
                         "Delete Curtain Selection"};
  for (int i = 0; i < 3; ++i) {
    auto* button = new QPushButton(Tr(texts[i]), popup_);
    button->setProperty("caption", texts[i]);
    button->setObjectName(QString("PopupButton%1").arg(i));
    // The button's index is what the core expects in DeleteMarks and PopupButtonVisible, so the
    // texts above must keep their order.
    connect(button, &QPushButton::clicked, this, [this, i] {
      popup_->hide();
      Act([this, i] { core_->DeleteMarks(i); });
    });
    popupButtons_[i] = button;
    layout->addWidget(button);
  }
}

void TFormDaraVave::ProductTileClicked(int Group, int Index) {
  const bool blocked = core_->ClickProductTile(Group, Index);
  ShowState();
  if (!blocked) return;
  for (int i = 0; i < 3; ++i) popupButtons_[i]->setVisible(core_->PopupButtonVisible(i));
  // The size depends on the buttons just shown or hidden, so it is worked out on each opening. The
  // offset puts the pointer inside the popup: with the pointer at (400, 300) the popup starts at
  // (395, 270).
  popup_->adjustSize();
  popup_->move(QCursor::pos() - QPoint(5, 30));
  popup_->show();
}

// The common path for user actions: change the core, then redraw from it. Code that changes the
// core in another way must call ShowState itself.
void TFormDaraVave::Act(const std::function<void()>& Action) {
  Action();
  ShowState();
}

void TFormDaraVave::SetForm() {
  Act([this] { core_->SetForm(); });
}

// Runs once per group while building and again after a change of language, when the widths change.
// It tells the core how much height the title needs and gets the tile places back, so core_, the
// link and the tiles must exist.
void TFormDaraVave::FitGroupTitle(int group) {
  // The title and the link as wide as their texts in the current language, the link after
  // the title; in a group too narrow for both on a line (the single air curtain's) the
  // link below the title, and the tiles below the link.
  QFrame* panel = groupPanels_[group];
  auto* title = panel->findChild<QLabel*>("LabelGroupTitle", Qt::FindDirectChildrenOnly);
  title->adjustSize();
  QPushButton* link = deleteLinks_[group];
  link->resize(link->sizeHint().width(), kLinkHeight);
  // The width is taken from the core, because while building the panel has not been given its
  // geometry yet.
  const int right = core_->GroupPanel(group).Width - panel->frameWidth() - 2;
  int band = TDaraVaveCore::kPanelTitle;
  // QRect::right() is the last pixel inside. A title at 6 that is 40 wide ends at 45, so a link
  // 100 wide starts at 53 and fits if 153 is not beyond the limit.
  if (title->geometry().right() + 8 + link->width() <= right) {
    link->move(title->geometry().right() + 8, 2);
  } else {
    // the tiles as far below the link as below a link beside the title
    link->move(title->x(), title->geometry().bottom() + 1);
    // Beside the title the link ends at 2 + kLinkHeight, and the rest of kPanelTitle is the space
    // above the tiles; the same space is added here. A link at 24 gives 24 + 20 + (kPanelTitle -
    // 22), that is kPanelTitle + 22.
    band = std::max(band, link->y() + kLinkHeight + (TDaraVaveCore::kPanelTitle - 2 - kLinkHeight));
  }
  // Must come before the loop, so that the places read there take the new height into account.
  core_->SetTitleHeight(group, band);
  for (int i = 0; i < TDaraVaveCore::GroupTiles(group); ++i) {
    const TDaraVaveCore::TTilePlace place = core_->TilePlace(group, i);
    productTiles_[group][i]->move(place.Left, place.Top);
  }
}

// The order counts: the core's tile texts are renewed first, the captions are translated before
// FitGroupTitle measures them, and the closing ShowState brings the core's new texts to the
// product tiles.
void TFormDaraVave::TranslateEF() {
  core_->RefreshTileTexts();
  // Labels, buttons (also those of the search pages) and the start and application
  // tiles carry their text's key.
  const auto translated = [](const QWidget* w) {
    return Tr(w->property("caption").toString().toStdString().c_str());
  };
  RetranslateCaptions(*pages_);
  RetranslateCaptions(*popup_);
  for (int g = 0; g < kProductGroups; ++g) FitGroupTitle(g);
  for (Tile* tile : startTiles_) tile->SetMainText(translated(tile));
  for (Tile* tile : appTiles_) tile->SetMainText(translated(tile));
  fanPage_->Results().Translate();
  fanPage_->TranslateMotors();
  gridPage_->Results().Translate();
  gridPage_->TranslateMotors();
  curtainPage_->TranslateListView();
  ShowState();
}

void TFormDaraVave::ShowState() {
  const TDaraVaveCore& c = *core_;
  // Has to be worked out before the stacks are switched below, since afterwards both sides would
  // be equal. A change of search page within the search step counts as an arrival as well.
  const bool arrived =
      pages_->currentIndex() != c.Page() ||
      (c.Page() == dpSearch && searchPages_->currentIndex() != static_cast<int>(c.SearchPage()));
  pages_->setCurrentIndex(c.Page());
  for (int p = dpStart; p <= dpSearch; ++p) {
    const TStepCaptions captions = c.Captions(static_cast<TDaraVavePage>(p));
    TStep& step = steps_[p];
    step.Number->setText(QString::number(captions.Number) + ".");
    step.Back->setVisible(captions.BackVisible);
    step.Back->setText(Q(captions.Back));
    if (p != dpSearch) step.Forward->setText(Q(captions.Forward));
  }
  for (int i = 0; i < 2; ++i) startTiles_[i]->SetMarked(c.StartTileMarked(i));
  for (int a = 1; a <= kApplications; ++a) appTiles_[a - 1]->SetMarked(c.MarkedApplication() == a);
  steps_[dpApplications].Forward->setVisible(c.ApplicationForwardVisible());
  steps_[dpApplications].Close->setVisible(c.CloseVisible(dpApplications));
  for (int g = 0; g < kProductGroups; ++g) {
    for (int i = 0; i < TDaraVaveCore::GroupTiles(g); ++i) {
      const TProductTile& t = c.Tile(g, i);
      Tile* tile = productTiles_[g][i];
      tile->setVisible(t.Visible);
      if (!t.Visible) continue;
      tile->SetMarked(t.Marked);
      // The property remembers which code was drawn last, so a mere click does not set the
      // pictures again. The main text is compared too, because a new language changes it under the
      // same code.
      if (tile->property("code").toString().toStdString() != t.Code ||
          tile->MainText().toStdString() != t.MainText) {
        tile->SetPicture(Q(t.Picture));
        tile->SetMainText(Q(t.MainText));
        tile->SetSubText(Q(t.SubText));
        tile->setProperty("code", Q(t.Code));
      }
    }
    const TGroupPanel place = c.GroupPanel(g);
    groupPanels_[g]->setVisible(place.Visible);
    groupPanels_[g]->setGeometry(place.Left, place.Top, place.Width, place.Height);
    deleteLinks_[g]->setVisible(place.DeleteLink);
  }
  steps_[dpProducts].Forward->setVisible(c.ProductForwardVisible());
  steps_[dpProducts].Close->setVisible(c.CloseVisible(dpProducts));
  searchPages_->setCurrentIndex(static_cast<int>(c.SearchPage()));
  // the tiles before the step's buttons, the group panels as they stand now
  startGroup_->Update();
  appGroup_->Update();
  for (TileGroup* group : productGroups_) group->Update();
  for (int p = dpStart; p < dpSearch; ++p) SetReadingTabOrder(*pages_->widget(p));
  // Focus moves only on arrival, so marking a tile does not take it away. While the window is
  // hidden this is left to showEvent.
  if (arrived && isVisible()) FocusPage();
}

void TFormDaraVave::FocusPage() {
  QWidget* first = nullptr;
  if (pages_->currentIndex() == dpSearch) {
    switch (core_->SearchPage()) {
      case TSearchPageKind::Fan:
        first = fanPage_->AirflowEdit();
        break;
      case TSearchPageKind::Grid:
        first = gridPage_->AirflowEdit();
        break;
      case TSearchPageKind::Curtain:
        first = curtainPage_->HeightEdit();
        break;
    }
  } else if (pages_->currentIndex() == dpProducts) {
    // isHidden tells of the panel's own setting, independent of whether the page around it is on
    // screen. If a group's tab stop is null, the loop goes on to the next group.
    for (int g = 0; g < kProductGroups && first == nullptr; ++g)
      if (!groupPanels_[g]->isHidden()) first = productGroups_[g]->TabStop();
  } else {
    first = (pages_->currentIndex() == dpStart ? startGroup_ : appGroup_)->TabStop();
  }
  // With the Tab reason a line edit also selects its text, so typing replaces it.
  if (first != nullptr) first->setFocus(Qt::TabFocusReason);
}

void TFormDaraVave::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FocusPage();
}

// Receivers get the core's SelFans, marked as coming from DaraVave, not the hand-over the page
// passed in. The signal is sent before accept, so directly connected receivers have the choice
// when the dialog ends.
void TFormDaraVave::SelectProduct(const TFanHandOver& HandOver) {
  core_->SelectProduct(HandOver);
  emit Chosen(TFanHandOver{TChoiceSource::DaraVave, core_->SelFans()});
  accept();
}

void TFormDaraVave::CloseWizard() {
  core_->Close();
  reject();
}

}  // namespace zephra::ui
