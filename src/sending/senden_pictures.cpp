// Pictures in the editor: the menu of a picture cell, pictures loaded from files, the camera
// picture for the cell that asked for it.
#include "sending/Senden.h"

#include "app/ChosenPicture.h"
#include "app/core/PictureKind.h"
#include "app/Prompt.h"
#include "ui_Senden.h"
#include "widgets/ClickableLabel.h"

#include <QCursor>
#include <QDebug>
#include <QMenu>
#include <QPointer>
#include <QStandardPaths>

// Only the mode "fotoFuerSendeEditor" gets through, the same string that
// on_captureButtonFromCameraActionTriggered sends with its request. A picture taken for any other
// mode leaves the waiting cell as it is.
void Senden::receiveCameraPictureForEditor(const QImage &image, const QString &mode)
{
    if (mode != QLatin1String("fotoFuerSendeEditor"))
        return;
    putPictureIntoWaitingCell(image);
}

// There is no mode to check on this way in: each picture that arrives here goes to the waiting
// cell.
void Senden::empfangeFertigesBildVonCamera(QImage img)
{
    putPictureIntoWaitingCell(img);
}

// The cell stays the waiting one after it got its picture, so a further camera picture replaces
// the one just set until another cell asks.
void Senden::putPictureIntoWaitingCell(const QImage &image)
{
    qDebug() << "bild empfangen: " << image.size();
    if (!waitingPictureLabel) {
        qDebug() << "Senden: camera picture dropped, no picture cell waits for it";
        return;
    }
    qDebug() << "Senden: camera picture put into the waiting picture cell";
    waitingPictureLabel->setPixmap(QPixmap::fromImage(image));
}

void Senden::on_captureButtonFromCameraActionTriggered(ClickableLabel *click)
{
    emit sendenFordertBildBeiCameraAn(QStringLiteral("fotoFuerSendeEditor"));
    waitingPictureLabel = click;
}

// A null pixmap leaves the label without a picture; the cell itself stays.
void Senden::on_removePicActionTriggered(ClickableLabel *click)
{
    if (click)
        click->setPixmap(QPixmap());
}

// Hands the chosen picture back and touches no cell; placing it is left to the caller.
QPixmap Senden::loadPixmap()
{
    const QString file = Prompt::openFileName(this, tr("Open File"),
                                              QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                              PictureKind::fileDialogFilter());
    return ChosenPicture::loadPixmap(this, file, PictureIntake::kRowPictureSide);
}

void Senden::on_loadPicActionTriggered(ClickableLabel *label)
{
    if (!label)
        return;
    // The cell can be deleted while the file dialog is open. The QPointer then turns null, which
    // the check after the dialog catches.
    QPointer<ClickableLabel> cell(label);
    const QString file = Prompt::openFileName(this, tr("Open File"),
                                              QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                              PictureKind::fileDialogFilter());
    // A cancelled dialog keeps the picture the row had.
    if (file.isEmpty() || !cell)
        return;
    // When refused comes back true, the general message below is left out; the warning is logged
    // either way, and the cell keeps its old picture.
    bool refused = false;
    const QPixmap picture = ChosenPicture::loadPixmap(this, file, PictureIntake::kRowPictureSide, &refused);
    if (picture.isNull()) {
        qWarning() << "Senden: picture cannot be read:" << file;
        if (!refused)
            showMessage(tr("The picture could not be loaded."));
        return;
    }
    cell->setPixmap(picture);
}

void Senden::on_loadButtonActionTriggered(ClickableLabel *click)
{
    on_loadPicActionTriggered(click);
}

void Senden::clickableLabelClicked(ClickableLabel *clickLabel)
{
    // The three menu handlers hold the cell through this QPointer and look at it again when they
    // run, not when the menu is built.
    QPointer<ClickableLabel> cell(clickLabel);
    QMenu menu(clickLabel);
    applyMenuStyle(&menu);
    connect(menu.addAction(tr("Load picture")), &QAction::triggered, this, [this, cell] {
        if (cell)
            on_loadPicActionTriggered(cell);
    });
    connect(menu.addAction(tr("Capture picture from camera")), &QAction::triggered, this, [this, cell] {
        if (cell)
            on_captureButtonFromCameraActionTriggered(cell);
    });
    menu.addSeparator();
    connect(menu.addAction(tr("[ X ] Remove picture")), &QAction::triggered, this, [this, cell] {
        if (cell)
            on_removePicActionTriggered(cell);
    });
    // The menu opens 2 pixels below the lower left corner of the cell, or at the mouse pointer
    // when there is no cell.
    const QPoint position = clickLabel ? clickLabel->mapToGlobal(clickLabel->rect().bottomLeft()) + QPoint(0, 2)
                                       : QCursor::pos();
    menu.exec(position);
}
