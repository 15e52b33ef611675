// Entries taken into the print list from elsewhere: a saved sending (with or without its
// protocol, printed for the client it was stored for) and the picture of the image analysis.
#include "mainwindow/Camera.h"

#include "app/Prompt.h"
#include "app/core/DataFilePath.h"
#include "imageanalysis/BildanalyseModul.h"
#include "sending/Senden.h"
#include "sending/core/SendungSchedule.h"
#include "mainwindow/CameraForm.h"

#include <QFile>
#include <QJsonDocument>

#include <QDebug>

void Camera::slotAppendSendungAnDruck(QString path)
{
    druckMitProtokoll = false;
    loadSendungToDruck(path);
}

void Camera::slotAppendSendungAnDruckProtokoll(QString path)
{
    druckMitProtokoll = true;
    loadSendungToDruck(path);
}

void Camera::endSendingPrint()
{
    druckMitProtokoll = false;
    druckSendungKlient.reset();
}

void Camera::addBildanalysePixmapToDruck(QPixmap pixmap, QString title)
{
    if (pixmap.isNull()) {
        Prompt::information(this, tr("Druckbereich"), tr("Es ist kein Bildanalyse-Bild zum Drucken vorhanden."));
        return;
    }
    DatenbankForm entry;
    entry.picture = pixmap;
    entry.text = title.isEmpty() ? tr("Bildanalyse") : title;
    entry.isBildanalyseResult = true;
    entry.isBildForPrint = true;
    entry.isDatenbankeintragForPrint = false;
    entry.isIntensitaetForPrint = false;
    entry.isDatenbankNameForPrint = false;
    entry.isBeschreibungForPrint = false;
    entry.isSendetextForPrint = false;
    entry.isFokustextForPrint = false;
    entry.isKreisDiagrammForPrint = false;
    entry.isBalkenDiagrammForPrint = false;
    entry.isEbenenForPrint = false;
    entry.isLegendeForPrint = false;
    druckList.append(entry);
    createTableWidgetSelectionPrintTable();
    createPrintPreview();
}

void Camera::addBildanalyseToDruck()
{
    BildanalyseModul *module = bildanalyseModulWidget();
    const QPixmap picture = module ? module->renderAnalysisPixmapForPrint() : QPixmap();
    if (picture.isNull()) {
        Prompt::information(this, tr("Druckbereich"),
                            tr("Es ist kein Bildanalyse-Ergebnis zum Drucken vorhanden. Bitte zuerst eine "
                               "Glimora-Vorlage laden und auswerten."));
        return;
    }
    addBildanalysePixmapToDruck(picture, tr("Bildanalyse"));
}

void Camera::loadSendungToDruck(QString path)
{
    DataFilePath::ReadFailure failure;
    const QByteArray bytes = DataFilePath::readWhole(path, DataFilePath::kRecordSizeLimit, &failure);
    if (failure != DataFilePath::ReadFailure::None) {
        qDebug() << "Couldn't open save file. Sendung an Ablage " << path;
        return;
    }
    // The rows as the filing area handed them over (snapshots restored), and the schedule record
    // with its times as the protocol shows them.
    const QJsonObject document = QJsonDocument::fromJson(bytes).object();
    const QJsonObject sendeDaten = document.value(QStringLiteral("sendeDaten")).toObject();
    druckList = jsonToQListDestinationWithAblageSnapshots(document);
    const DatenbankForm record = jsonToQList_sendeDaten(document);
    const SendeDaten &daten = record.schedule();
    druckSendeProtokoll = PrintSendingData();
    druckSendeProtokoll.vorname = daten.klient_vorname;
    druckSendeProtokoll.nachname = daten.klient_nachname;
    druckSendeProtokoll.geburt = daten.klient_geburt;
    druckSendeProtokoll.start = daten.startSendung;
    druckSendeProtokoll.ende = daten.endeSendung;
    // Kinds that store no duration (staggered) run from start to end; a permanent one has no end.
    druckSendeProtokoll.durationSeconds = SendungSchedule::spanSeconds(sendeDaten);
    druckSendeProtokoll.intensitaet = daten.intensitaet;
    druckSendeProtokoll.nameSendung = daten.nameSendung;
    // The address and the name come from the sending's own client keys, not from the client
    // chosen now; the salutation from the register where it knows that client.
    druckSendungKlient = m_sendenWidget ? m_sendenWidget->sendungClient(sendeDaten)
                                        : SendungSchedule::clientOfRecord(sendeDaten);

    createTableWidgetSelectionPrintTable();
    createPrintPreview();
    ui->toolButton_Werkzeuge->click();
    ui->tabWidget_Werkzeuge->setCurrentIndex(5);
}
