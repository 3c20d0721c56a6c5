/*
 * Shows pictures in labels in two ways: ShowPicture scales a file once to a given size, while
 * ShowFittedPicture keeps the image and scales it anew whenever the label is resized. The second
 * way rests on a filter object that lives as the label's child and is found again by its name.
 */
#include "base/ui/picture_label.h"

#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace zephra::ui {

namespace {

constexpr char kFitterName[] = "zephraPictureFitter";

// The picture of a label, fitted into the label's room at each change of its size.
class TPictureFitter : public QObject {
 public:
  explicit TPictureFitter(QLabel& label) : QObject(&label), label_(label) {
    setObjectName(kFitterName);
    // Otherwise the pixmap's own size would count in the layout and keep the label from shrinking
    // below it.
    label.setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    label.installEventFilter(this);
  }

  void Show(const QImage& picture) {
    // The unscaled picture is kept, so making the label small and large again loses no detail.
    picture_ = picture;
    Fit();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &label_ && event->type() == QEvent::Resize) Fit();
    return false;
  }

 private:
  // (a label not laid out yet holds the picture as it is until it gets its room)
  void Fit() {
    const QSize room = label_.contentsRect().size();
    if (picture_.isNull())
      label_.clear();
    else if (room.isEmpty())
      label_.setPixmap(QPixmap::fromImage(picture_));
    else
      label_.setPixmap(
          QPixmap::fromImage(picture_.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  }

  QLabel& label_;
  QImage picture_;
};

}  // namespace

bool ShowPicture(QLabel& label, const QString& file, QSize size) {
  ClearPicture(label);
  if (file.isEmpty()) return false;
  const QPixmap picture(file);
  if (picture.isNull()) {
    label.setProperty(kFailedPictureProperty, file);
    return false;
  }
  // Pictures are only ever scaled down: 400 x 200 in a size of 100 x 100 becomes 100 x 50, and 50
  // x 50 stays.
  const bool larger = picture.width() > size.width() || picture.height() > size.height();
  label.setPixmap(larger ? picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                         : picture);
  return true;
}

void ClearPicture(QLabel& label) {
  label.clear();
  // An invalid QVariant removes the property, so the mark of an earlier failure does not outlast
  // it.
  label.setProperty(kFailedPictureProperty, QVariant());
}

void ShowFittedPicture(QLabel& label, const QImage& picture) {
  // The cast relies on the name alone, so no other direct child of the label may bear it.
  auto* fitter = static_cast<TPictureFitter*>(
      label.findChild<QObject*>(QString::fromLatin1(kFitterName), Qt::FindDirectChildrenOnly));
  if (fitter == nullptr) fitter = new TPictureFitter(label);
  fitter->Show(picture);
}

}  // namespace zephra::ui
