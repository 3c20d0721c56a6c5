/*
 * Paints the splash window from the state in model_ and closes it when the model says so. Model
 * changes come back through Changed and are painted at once, without waiting for the event loop.
 * The timer and SetInitializationDone both report to the model, and each passes its answer to
 * CloseWhenDone.
 */
#include "app/ui/splash_form.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTextDocument>
#include <filesystem>

#include "base/db/database_password.h"
#include "base/globals.h"
#include "base/io/zip_archive.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 496;
constexpr int kHeight = 350;

// A ring of 50 x 50 pixels: its track, the arc of the position and the digits.
void DrawRing(QPainter& painter, const QRectF& box, const zephra::TSplashRing& ring, bool digits) {
  painter.setPen(QPen(QColor(220, 220, 220), 5));
  painter.drawEllipse(box.adjusted(4, 4, -4, -4));
  // A maximum of 0 or less draws an empty arc instead of dividing by it.
  const double share = ring.Maximum > 0 ? ring.Position / ring.Maximum : 0;
  painter.setPen(QPen(QColor(28, 117, 208), 5, Qt::SolidLine, Qt::RoundCap));
  // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. The start 90 * 16
  // is the top and the minus sign turns clockwise: a share of 0.25 spans -1440, a quarter turn.
  painter.drawArc(box.adjusted(4, 4, -4, -4), 90 * 16, -static_cast<int>(share * 360 * 16));
  if (digits) {
    painter.setPen(QColor(40, 40, 40));
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    painter.drawText(box, Qt::AlignCenter, QString::fromStdString(ring.Text()));
  }
}

}  // namespace

TFormSplash::TFormSplash(const std::string& appDir, const std::string& title, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), appDir_(appDir) {
  setObjectName("FormSplash");
  // Closing deletes the object, so it has to be made with new.
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(kWidth, kHeight);
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - rect().center());
  model_.Changed = [this] { Repaint(); };
  LoadStartPicture(title);
  model_.HideCircSubProgress();
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, [this] { CloseWhenDone(model_.TimerTick()); });
  timer_.start(1000);
}

void TFormSplash::LoadStartPicture(const std::string& title) {
  const std::string archive = appDir_ + "res.dat";
  if (!fs::exists(archive)) return;
  // A folder of its own in the private temporary folder, removed with all it holds.
  const std::string temp = zephra::PrivateTempFolder();
  if (temp.empty()) return;
  // mkdtemp writes the final folder name over the six X in this string, so the path is taken from
  // it only afterwards.
  std::string unique = temp + "splash-XXXXXX";
  if (::mkdtemp(unique.data()) == nullptr) return;
  const fs::path folder(unique);
  zephra::UnzipAll(archive, folder.string(), zephra::kDefaultArchivePassword);
  const fs::path start = folder / zephra::SplashPictureName(title);
  QPixmap loaded;
  // The pixmap holds the picture in memory, so the folder can go. A failed load leaves picture_
  // unchanged.
  if (fs::exists(start) && loaded.load(QString::fromStdString(start.string()))) picture_ = loaded;
  std::error_code ec;
  fs::remove_all(folder, ec);
}

void TFormSplash::SetSplashPic(const std::string& fileName) {
  const std::string file = appDir_ + fileName;
  picture_ = fs::exists(file) ? QPixmap(QString::fromStdString(file)) : QPixmap();
  update();
}

void TFormSplash::SetTempPic(const std::string& fileName) {
  tempPicture_ = fs::exists(fileName) ? QPixmap(QString::fromStdString(fileName)) : QPixmap();
  setFixedHeight(kHeight + (tempPicture_.isNull() ? 0 : tempPicture_.height()));
  update();
}

void TFormSplash::SetInitializationDone(bool done) {
  CloseWhenDone(model_.SetInitializationDone(done));
}

void TFormSplash::CloseWhenDone(bool close) {
  if (close) this->close();
}

void TFormSplash::Repaint() {
  // repaint draws before it returns; processEvents also runs a timer that is due, so the window
  // may close during this call.
  repaint();
  QApplication::processEvents();
}

void TFormSplash::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), QColor(28, 63, 110));
  if (!picture_.isNull()) {
    const QPixmap scaled =
        picture_.scaled(kWidth, kHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawPixmap((kWidth - scaled.width()) / 2, (kHeight - scaled.height()) / 2, scaled);
  }
  if (!tempPicture_.isNull()) painter.drawPixmap(0, kHeight, tempPicture_);
  QTextDocument text;
  text.setDefaultFont(font());
  text.setHtml(QString::fromStdString(model_.Info));
  // The width has to be set before the height is read, as it decides the line breaks. A text 20
  // high then starts at 315, centred in the 50-pixel strip.
  text.setTextWidth(309);
  painter.save();
  painter.translate(60, 300 + (50 - text.size().height()) / 2);
  text.drawContents(&painter, QRectF(0, 0, 309, 50));
  painter.restore();
  const QRectF ringBox(0, 300, 50, 50);
  if (model_.Sub.Visible)
    DrawRing(painter, ringBox, model_.Sub, true);
  else
    DrawRing(painter, ringBox, model_.Main, model_.ShowDigits);
}
