#include "app/SharingHelper.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

void SharingHelper::shareFile(const QString &path, QWidget *widget)
{
    Q_UNUSED(widget)
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    // This desktop has no share sheet: open the file's folder so it can be attached by hand.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}
