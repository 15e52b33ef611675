#pragma once

#include "app/core/DataFilePath.h"
#include "app/core/PictureIntake.h"

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QString>

class QWidget;

// A picture the practitioner picked in a file dialog, read through PictureIntake: bounded,
// scaled to `maxSide` (the longer side of the place it is used at) and decoded on a thread of its
// own while the window keeps painting (WorkAside: a progress box with "Abbrechen" when it takes a
// moment); and such a picture encoded and stored the same way. A cancelled read or store leaves nothing behind and shows no message. A
// refusal is shown in a German message through the prompt seam, naming the file and why.
namespace ChosenPicture {

// Null when refused, cancelled or when the dialog was cancelled (an empty path). `refused` (may
// be null) tells whether the caller has nothing to take and should stop: a refusal was shown or
// the read was cancelled. A caller that passes it and has a message of its own for a file
// without a picture gets no message for that case; without it, that case is shown as well.
QImage load(QWidget *parent, const QString &path, int maxSide, bool *refused = nullptr);
QPixmap loadPixmap(QWidget *parent, const QString &path, int maxSide, bool *refused = nullptr);

// The read alone, off the window's thread as above, with no message: for callers with their
// own wording. A cancelled read is refused as PictureIntake::Refusal::Cancelled.
PictureIntake::Picture read(QWidget *parent, const QString &path, int maxSide);

// PictureIntake::store off the window's thread as above: empty when stored, else the German
// reason. Cancelled before the file is written, it returns empty with `cancelled` (may be null)
// true, and the old file keeps its bytes; the write itself is not cut off.
QString store(QWidget *parent, const QString &path, const QImage &picture, int maxSide, PictureIntake::Format format,
              bool *cancelled = nullptr, qint64 readerLimit = DataFilePath::kSizeLimit);

} // namespace ChosenPicture
