// Automatic points in the template editor: the dialog over the template's picture, its points
// taken over as point regions, a radionic placement handed to the main window.
#include "imageanalysis/BildanalyseModul.h"

#include "app/Prompt.h"
#include "imageanalysis/AutoPunktDialog.h"
#include "imageanalysis/core/TemplatePictureStats.h"
#include "mainwindow/Camera.h"

#include <QFileInfo>

namespace {

// The default number of points: the main window's largest result count, 12 outside it.
int defaultAutoPointCount(QWidget *module)
{
    for (QWidget *ancestor = module->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto *camera = qobject_cast<Camera *>(ancestor))
            return qMax(1, camera->radionicMaximumResults());
    }
    return 12;
}

} // namespace

void BildanalyseModul::onAutoPoints()
{
    if (!ui || !editorScene)
        return;
    const QString baseFolder = projectFilePath.isEmpty() ? QString() : QFileInfo(projectFilePath).absolutePath();
    const QImage picture = decodeTemplatePicture(currentTemplate.imageData, currentTemplate.imagePath, baseFolder);
    if (picture.isNull()) {
        Prompt::information(this, tr("Kein Bild"),
                            tr("Bitte zuerst ein Bild laden, bevor Punkte automatisch gesetzt werden."));
        return;
    }
    AutoPunktDialog dialog(picture, this, defaultAutoPointCount(this));
    const QSize pictureSize = picture.size();
    connect(&dialog, &AutoPunktDialog::radionicPlacementRequested, this,
            [this, pictureSize](QPolygonF roi, bool wholeImage, int pointCount) {
                emit requestRadionicAutoPointsCapture(roi, wholeImage, pictureSize, pointCount);
            });
    if (dialog.exec() == QDialog::Accepted)
        appendPointRegions(dialog.acceptedPoints());
}
