#include "base/ui/picture_label.h"

#include <QLabel>
#include <QPixmap>

namespace zephra::ui {

bool ShowPicture(QLabel& label, const QString& file, QSize size) {
  ClearPicture(label);
  if (file.isEmpty()) return false;
  const QPixmap picture(file);
  if (picture.isNull()) {
    label.setProperty(kFailedPictureProperty, file);
    return false;
  }
  const bool larger = picture.width() > size.width() || picture.height() > size.height();
  label.setPixmap(larger ? picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                         : picture);
  return true;
}

void ClearPicture(QLabel& label) {
  label.clear();
  label.setProperty(kFailedPictureProperty, QVariant());
}

}  // namespace zephra::ui
