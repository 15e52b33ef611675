#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

class QWidget;

// A picture the practitioner picked in a file dialog, read by the rule for data files: a FIFO, a
// device or an oversized file is refused unread, and the reason is shown in a German message
// through the prompt seam. Null when refused, when the file holds no picture (the caller says so
// as it always did) or when the dialog was cancelled (an empty path).
namespace ChosenPicture {

// `refused` (may be null) tells whether the refusal was shown, so that a caller's own message
// for a file without a picture is not shown as well.
QImage load(QWidget *parent, const QString &path, bool *refused = nullptr);
QPixmap loadPixmap(QWidget *parent, const QString &path, bool *refused = nullptr);

} // namespace ChosenPicture
