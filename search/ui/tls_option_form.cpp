/*
 * A modal picker that lets the user choose one of up to four values for one air-curtain option and
 * hands the choice back only on acceptance. Pick builds the form, copies the caller's options in,
 * has SetOptType lay out the tiles for the option kind, and runs the dialog. Tile clicks go
 * through Choose, which writes to the form's own copy and refreshes marks, Accept and text.
 * SetOptions has to come before SetOptType, which derives the mark, the Accept state and the text
 * from that copy.
 */
#include "search/ui/tls_option_form.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "base/i18n/translations.h"
#include "base/ui/rich_text.h"
#include "base/ui/tile.h"
#include "search/core/air_curtain.h"

namespace zephra::ui {

namespace {
QString Tr(const char* text) { return QString::fromStdString(TranslateText(text)); }
}  // namespace

TFormTLSOption::TFormTLSOption(TDBConnection* Texts, QWidget* parent)
    : QDialog(parent), texts_(Texts) {
  setObjectName("FormTLSOption");
  setFixedSize(423, 260);
  for (int i = 0; i < 4; ++i) {
    Tile* tile = new Tile(this);
    tile->setObjectName(QString("Panel%1").arg(i + 1));
    tile->SetPictureSize(QSize(68, 53));
    tile->SetMainText(Tr("Select"));
    // Placeholder geometry: SetOptType moves, sizes and hides the tiles for each kind.
    tile->setGeometry(0, 10, 78, 80);
    connect(tile, &Tile::clicked, this, [this, i] { Choose(i); });
    connect(tile, &Tile::doubleClicked, this, [this, i] {
      Choose(i);
      // Choose has just updated Accept, so a double click on the fourth tile selects it but leaves
      // the dialog open.
      if (accept_->isEnabled()) accept();
    });
    tiles_[i] = tile;
  }
  info_ = new QTextBrowser(this);
  info_->setObjectName("RichViewEdit1");
  info_->setGeometry(10, 100, 403, 110);
  cancel_ = new QPushButton(Tr("Cancel"), this);
  cancel_->setObjectName("Btn_Cancel");
  accept_ = new QPushButton(Tr("Accept"), this);
  accept_->setObjectName("Btn_Accept");
  // Return takes the tile chosen; the first button made (Cancel) would be the default
  accept_->setDefault(true);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(accept_, &QPushButton::clicked, this, &QDialog::accept);
}

void TFormTLSOption::SetOptType(TTLSOptType Kind) {
  kind_ = Kind;
  const TPickerLayout layout = PickerLayout(Kind);
  setWindowTitle(QString::fromStdString(layout.Caption));
  setFixedSize(423, layout.ClientHeight);
  const QString folder = QString::fromStdString(Globals().TLSPicsDir);
  const int marked = MarkedPickerTile(Kind, options_);
  for (int i = 0; i < 4; ++i) {
    const TPickerTile& t = layout.Tiles[i];
    Tile* tile = tiles_[i];
    tile->setVisible(t.Visible);
    tile->setGeometry(t.Left, 10, layout.TileWidth, 80);
    tile->SetPicture(folder + QString::fromStdString(t.Picture));
    // "CLEAR" is a marker in the layout for a tile without a caption.
    tile->SetMainText(t.Text == "CLEAR" ? QString() : QString::fromStdString(t.Text));
    tile->SetMarked(i == marked);
  }
  const bool location = Kind == TTLSOptType::totLocation;
  info_->setVisible(location);
  // The 28-pixel buttons start 40 above the bottom edge, which leaves 12 below them.
  const int buttonTop = layout.ClientHeight - 40;
  cancel_->setGeometry(423 - 220, buttonTop, 100, 28);
  accept_->setGeometry(423 - 110, buttonTop, 100, 28);
  accept_->setEnabled(PickerAcceptAllowed(Kind, options_));
  ShowInfo();
}

void TFormTLSOption::Choose(int Index) {
  PickTile(kind_, Index, options_);
  for (int i = 0; i < 4; ++i) tiles_[i]->SetMarked(i == Index);
  accept_->setEnabled(Index != 3);
  ShowInfo();
}

void TFormTLSOption::ShowInfo() {
  // Clearing comes first so that each early return leaves an empty box, not the text of the
  // location chosen before.
  info_->clear();
  if (kind_ != TTLSOptType::totLocation || texts_ == nullptr) return;
  const std::string key = LocationInfoKey(options_.Location);
  if (key.empty()) return;
  const std::string rtf = GetLangText(texts_, "TexteH", "Kennung", key, Globals().ProgramLanguage);
  if (rtf.empty()) return;
  try {
    LoadRtf(*info_->document(), rtf);
  } catch (...) {
    info_->clear();  // a text that cannot be read is left out
  }
}

bool TTLSOptionWindow::Pick(QWidget* Page, TTLSOptType Kind, TTLSOption& Options) {
  // The picker works on a copy, so a cancelled dialog leaves Options as the caller passed it.
  TFormTLSOption picker(texts_, Page);
  picker.setWindowFlag(Qt::Dialog);
  const QPoint pageLeft = Page->mapToGlobal(QPoint(0, 0));
  const QPoint typeTop = typeTile_ != nullptr ? typeTile_->mapToGlobal(QPoint(0, 0)) : pageLeft;
  picker.move(pageLeft.x() + 2, typeTop.y() - 49);
  picker.SetOptions(Options);
  picker.SetOptType(Kind);
  if (picker.exec() != QDialog::Accepted) return false;
  Options = picker.Options();
  return true;
}

}  // namespace zephra::ui
