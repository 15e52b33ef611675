// Pictures and clients in the editor: the picture cells, the camera picture for a waiting
// cell, client rows, profile pictures and the add menus of the two tables.
#include "sending/Senden.h"

#include "app/Prompt.h"
#include "clients/core/ClientFolders.h"
#include "ui_Senden.h"
#include "widgets/ClickableLabel.h"

#include <QDebug>
#include <QStandardPaths>

void Senden::receiveCameraPictureForEditor(const QImage &image, const QString &mode)
{
    if (mode != QLatin1String("fotoFuerSendeEditor"))
        return;
    putPictureIntoWaitingCell(image);
}

void Senden::empfangeFertigesBildVonCamera(QImage img)
{
    putPictureIntoWaitingCell(img);
}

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

void Senden::on_removePicActionTriggered(ClickableLabel *click)
{
    if (click)
        click->setPixmap(QPixmap());
}

QPixmap Senden::loadPixmap()
{
    const QString file = Prompt::openFileName(this, tr("Open File"),
                                              QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                              tr("Images (*.png *.xpm *.jpg *.jpeg *.bmp)"));
    return file.isEmpty() ? QPixmap() : QPixmap(file);
}

void Senden::on_loadPicActionTriggered(ClickableLabel *label)
{
    if (!label)
        return;
    const QPixmap picture = loadPixmap();
    if (!picture.isNull())
        label->setPixmap(picture);
}

void Senden::on_loadButtonActionTriggered(ClickableLabel *click)
{
    on_loadPicActionTriggered(click);
}

void Senden::clickableLabelClicked(ClickableLabel *clickLabel)
{
    qDebug() << "clickableLabelClicked: the picture menu is not available yet" << clickLabel;
}

void Senden::clientChoosenToLoad_Senden(KlientStruct klient, QString table)
{
    QString text = klient.anrede + QLatin1Char('\n') + klient.vorname + QLatin1Char(' ') + klient.nachname
                   + QLatin1Char('\n') + klient.strasse + QStringLiteral("\n\n") + klient.postleitzahl
                   + QLatin1Char(' ') + klient.wohnort;
    if (klient.nachname == QLatin1String("Anonym"))
        text.clear();
    addBildTextRateRow(table, loadClientProfilPicture(klient), text, QString(), QJsonObject());
}

QPixmap Senden::loadClientProfilPicture(KlientStruct klient)
{
    return loadClientPictureFromDisc(klient.nachname, klient.vorname);
}

QPixmap Senden::loadClientPictureFromDisc(QString nachname, QString vorname)
{
    const QString path = ClientFolders::clientFilePath(nachname, vorname, ClientFolders::profilePictureFileName());
    QPixmap picture;
    if (!path.isEmpty() && picture.load(path))
        return picture;
    return QPixmap(ClientFolders::placeholderPictureResource());
}

QString Senden::clientAddressHtml() const
{
    return klientAktuell.anrede + QStringLiteral("<br>  ") + klientAktuell.vorname + QLatin1Char(' ')
           + klientAktuell.nachname + QStringLiteral("<br>  ") + klientAktuell.strasse + QStringLiteral("<br><br>  ")
           + klientAktuell.postleitzahl + QLatin1Char(' ') + klientAktuell.wohnort;
}

bool Senden::chooseClientFromList(const QList<KlientStruct> &liste, KlientStruct *result)
{
    qDebug() << "chooseClientFromList: the client chooser is not available yet" << liste.size();
    Q_UNUSED(result)
    return false;
}

void Senden::addDevicesHandle(QString table)
{
    qDebug() << "addDevicesHandle: the device chooser is not available yet" << table;
}

void Senden::createMenu4AddButton(QString table)
{
    qDebug() << "createMenu4AddButton: the add menu is not available yet; adding an empty line to" << table;
    addNewLineActionFunction(table);
}

void Senden::on_toolButton_addPackageSenden_clicked()
{
    createMenu4AddButton(QStringLiteral("destination"));
}

void Senden::on_toolButton_addTargetSenden_clicked()
{
    createMenu4AddButton(QStringLiteral("target"));
}
