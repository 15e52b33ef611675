#include "app/ChosenPicture.h"

#include "app/Prompt.h"
#include "app/core/DataFilePath.h"

#include <QCoreApplication>

namespace ChosenPicture {

QImage load(QWidget *parent, const QString &path, bool *refused)
{
    if (refused)
        *refused = false;
    if (path.isEmpty())
        return QImage();
    QString refusal;
    const QImage picture = DataFilePath::readChosenPicture(path, &refusal);
    if (!refusal.isEmpty()) {
        Prompt::warning(parent, QCoreApplication::translate("ChosenPicture", "Bild nicht geladen"), refusal);
        if (refused)
            *refused = true;
    }
    return picture;
}

QPixmap loadPixmap(QWidget *parent, const QString &path, bool *refused)
{
    return QPixmap::fromImage(load(parent, path, refused));
}

} // namespace ChosenPicture
