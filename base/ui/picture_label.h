#pragma once

// Pictures of files shown in labels (catalogue pictures, quick information, project
// positions): a picture that cannot be read shows nothing, never a placeholder, and is
// marked for the layout check.

#include <QSize>
#include <QString>

class QImage;
class QLabel;

namespace zephra::ui {

// The property of a label whose picture file could not be read: the file's name. The
// screenshot tool's layout check reports such a label.
inline constexpr char kFailedPictureProperty[] = "zephraFailedPicture";

// Shows the picture of `file` in the label, a larger one scaled down into `size` with its
// ratio kept. An
// empty name shows no picture; a file that is missing or cannot be read shows none and
// marks the label with kFailedPictureProperty. True when a picture is shown.
bool ShowPicture(QLabel& label, const QString& file, QSize size);

// No picture in the label, and no mark.
void ClearPicture(QLabel& label);

// Shows the picture in the label as large as the room inside its frame allows, its ratio
// kept, and fits it again whenever the label's size changes: no edge is cut off however
// the window is sized. The label takes the room its layout gives it (its picture asks for
// none). A null picture leaves the label empty.
void ShowFittedPicture(QLabel& label, const QImage& picture);

}  // namespace zephra::ui
