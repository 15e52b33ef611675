#pragma once

#include "app/core/PictureIntake.h"

#include <QImage>
#include <QPixmap>
#include <QString>

class QWidget;

// A picture the practitioner picked in a file dialog, read through PictureIntake: bounded,
// scaled to `maxSide` (the longer side of the place it is used at) and decoded on a thread of its
// own while the window keeps painting (a progress box shows when it takes a moment; the
// window takes no input meanwhile). A refusal is shown in a German message through the prompt
// seam, naming the file and why. Null when refused or when the dialog was cancelled (an empty
// path).
namespace ChosenPicture {

// `refused` (may be null) tells whether a refusal was shown. A caller that passes it and has a
// message of its own for a file without a picture gets no message for that case; without it,
// that case is shown as well.
QImage load(QWidget *parent, const QString &path, int maxSide, bool *refused = nullptr);
QPixmap loadPixmap(QWidget *parent, const QString &path, int maxSide, bool *refused = nullptr);

// The read alone, off the window's thread as above, with no message: for callers with their
// own wording.
PictureIntake::Picture read(QWidget *parent, const QString &path, int maxSide);

} // namespace ChosenPicture
