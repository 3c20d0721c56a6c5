/*
 * Shows the state of a TPackageQueue and passes the user's clicks to it. The window keeps no
 * download state of its own: a click goes to the queue, the queue calls Pump, and Pump redraws the
 * widgets from the queue's views and lets waiting events in. The queue is held by reference and
 * has to outlive the window.
 */
#include "app/ui/packages_form.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/ui/drawing.h"

namespace zephra {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

QPushButton* DownloadButton(QWidget* parent, const QString& name) {
  auto* button = new QPushButton("↓", parent);
  button->setObjectName(name);
  // Checkable, so that clicked carries the new up or down state, which Click and ClickAll take as
  // their argument.
  button->setCheckable(true);
  button->setFixedWidth(36);
  return button;
}

}  // namespace

TFormSelPackages::TFormSelPackages(TPackageQueue& queue, QWidget* parent)
    : QDialog(parent), queue_(queue) {
  setObjectName("FormSelPackages");
  auto* layout = new QVBoxLayout(this);
  title_ = new QLabel(this);
  QFont big = title_->font();
  big.setPixelSize(18);
  big.setBold(true);
  title_->setFont(big);
  note_ = new QLabel(this);
  auto* head = new QHBoxLayout();
  head->addWidget(title_);
  head->addWidget(note_);
  head->addStretch();
  layout->addLayout(head);
  offlinePicture_ = new QLabel(this);
  offlinePicture_->setFixedSize(30, 30);
  offlineLabel_ = new QLabel(this);
  auto* offline = new QHBoxLayout();
  offline->addWidget(offlinePicture_);
  offline->addWidget(offlineLabel_);
  offline->addStretch();
  layout->addLayout(offline);
  offlinePicture_->hide();
  offlineLabel_->hide();

  auto* grid = new QGridLayout();
  // The index i ties everything together: kDataPackages[i], the four widget arrays, the grid row
  // and the queue's View(i) belong to the same package. The row after the last package holds the
  // button for all.
  for (int i = 0; i < kDataPackageCount; ++i) {
    const QString folder = kDataPackages[i].Folder;
    buttons_[i] = DownloadButton(this, "ASB_" + folder);
    captions_[i] = new QLabel(this);
    bars_[i] = new QProgressBar(this);
    bars_[i]->setObjectName("PB_" + folder);
    bars_[i]->setFixedWidth(140);
    bars_[i]->setTextVisible(false);
    labels_[i] = new QLabel(this);
    labels_[i]->setObjectName("Label_E_" + folder);
    labels_[i]->setMinimumWidth(220);
    grid->addWidget(buttons_[i], i, 0);
    grid->addWidget(captions_[i], i, 1);
    grid->addWidget(bars_[i], i, 2);
    grid->addWidget(labels_[i], i, 3);
    // Connected to clicked, not toggled: setChecked in ShowState emits toggled as well, and a mere
    // redraw would then reach the queue as a user's click.
    connect(buttons_[i], &QPushButton::clicked, this,
            [this, i](bool down) { queue_.Click(i, down); });
  }
  all_ = DownloadButton(this, "ASB_All");
  allLabel_ = new QLabel(this);
  grid->addWidget(all_, kDataPackageCount, 0);
  grid->addWidget(allLabel_, kDataPackageCount, 1, 1, 3);
  connect(all_, &QPushButton::clicked, this, [this](bool down) { queue_.ClickAll(down); });
  layout->addLayout(grid);

  auto* bottom = new QHBoxLayout();
  bottom->addStretch();
  cancel_ = new QPushButton(this);
  cancel_->setObjectName("GB_Cancel_DL");
  close_ = new QPushButton(this);
  close_->setObjectName("GB_Close");
  bottom->addWidget(cancel_);
  bottom->addWidget(close_);
  layout->addLayout(bottom);
  connect(cancel_, &QPushButton::clicked, this, [this] { queue_.Cancel(); });
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);

  // The state is drawn first, then processEvents paints it and delivers clicks such as "cancel",
  // which would otherwise wait, as the download occupies this thread. Set after the widgets are
  // built, because ShowState touches them all.
  queue_.Pump = [this] {
    ShowState();
    QCoreApplication::processEvents();
  };
  Translate();
  ShowState();
}

// Pump captures this window, so it is cleared before the queue could call into a destroyed dialog.
TFormSelPackages::~TFormSelPackages() { queue_.Pump = nullptr; }

void TFormSelPackages::Translate() {
  setWindowTitle(Q(TranslateText("Download data packages")));
  title_->setText(Q(TranslateText("Data packages")));
  note_->setText(Q(TranslateText("(for offline use)")));
  offlineLabel_->setText(Q(TranslateText("No internet connection, please check.")));
  for (int i = 0; i < kDataPackageCount; ++i)
    captions_[i]->setText(Q(TranslateText(kDataPackages[i].Caption)));
  all_->setToolTip(Q(TranslateText("Download All Packages")));
  allLabel_->setText(Q(TranslateText("Download all Data packages")));
  cancel_->setText(Q(TranslateText("cancel")));
  close_->setText(Q(TranslateText("Close")));
}

void TFormSelPackages::ShowState() {
  for (int i = 0; i < kDataPackageCount; ++i) {
    const TPackageView& view = queue_.View(i);
    buttons_[i]->setChecked(view.Down);
    buttons_[i]->setEnabled(view.Enabled);
    bars_[i]->setVisible(view.BarVisible);
    // The maximum goes before the value, since QProgressBar ignores a value outside its range:
    // with an old maximum of 100, a position of 300 out of 500 would be dropped if set first.
    bars_[i]->setMaximum(view.BarMax);
    bars_[i]->setValue(view.BarPosition);
    labels_[i]->setText(Q(view.Status));
    labels_[i]->setVisible(view.StatusVisible);
  }
  // A click has already flipped the button by itself; this puts it back to what the queue says.
  all_->setChecked(queue_.AllDown());
  cancel_->setVisible(queue_.CancelVisible());
  close_->setEnabled(queue_.CloseEnabled());
}

void TFormSelPackages::SetOffline() {
  ui::LoadPngFitted(Q(Globals().PicsDir + "Offline30.png"), *offlinePicture_);
  offlinePicture_->show();
  offlineLabel_->show();
  note_->hide();
  // The buttons stay hidden on later redraws, because ShowState sets only their checked and
  // enabled state.
  for (QPushButton* button : buttons_) button->hide();
  all_->hide();
}

// Pump processes events in the middle of a download, so Esc can arrive here while the queue is
// running; it is then ignored.
void TFormSelPackages::reject() {
  if (!queue_.Running()) QDialog::reject();
}

}  // namespace zephra
