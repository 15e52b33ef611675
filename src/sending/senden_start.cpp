// Starting a configured sending from the configuration tab: the start button dispatches by the
// ticked kind, each kind checks its inputs in order, builds its schedule record and stores the
// sending, then the window shows the send list with fresh default names.
#include "sending/Senden.h"

#include "ui_Senden.h"

#include <QDebug>

// Turns a click on the start button into at most one new sending. Each start method in this file
// reads its own name field and returns with a message at the first input it refuses, so a refused
// click reaches neither the storing call nor the tab change. Accepted input goes as record, name
// and kind label to slot_SendenGewaehltInStaffel, the step the kinds share. Only after that does
// the tab change, and updateFileNames comes last, when the typed name has already been used.
void Senden::on_pushButton_startBroadcasting_clicked()
{
    // The two row counts are added, so one filled table is enough. Rows are counted, not their
    // contents.
    if (ui->tableWidgetResult->rowCount() + ui->tableWidget_target->rowCount() == 0) {
        showMessage(tr("Nothing to broadcast.\n\nPlease fill the tables with content."));
        return;
    }
    // QButtonGroup gives -1 when nothing is ticked; that and any id without a case end in default
    // and start nothing.
    switch (sendeArtenGroup.checkedId()) {
    case 0:
        startSofortSenden();
        break;
    case 1:
        startStaffelSendung();
        break;
    case 2:
        startDauerSendung();
        break;
    case 4:
        startUploadBroadcastToServer();
        break;
    default:
        break;
    }
}

void Senden::startSofortSenden()
{
    // The casts make the products 64 bit. 1 day, 2 hours and 30 minutes give 86400 + 7200 + 1800 =
    // 95400. The sum serves only the zero check and is not handed on.
    const qint64 seconds = qint64(ui->spinBox_sofortSendungTage->value()) * 86400
                           + qint64(ui->spinBox_sofortSendungStunden->value()) * 3600
                           + qint64(ui->spinBox_sofortSendungMinuten->value()) * 60;
    if (seconds == 0) {
        showMessage(tr("Duration of broadcast is zero."));
        return;
    }
    // A later start in the past has just been moved and the user told; they start again.
    if (ui->checkBox_later->isChecked() && correctSofortLaterStartIfInPast())
        return;
    const QString name = ui->lineEdit_nameBroadcastDirekt->text();
    if (name.isEmpty()) {
        showMessage(tr("Please give a name."));
        return;
    }
    qDebug() << "areProblematicLettersInPath";
    if (areProblematicLettersInPath(name))
        return;
    // Packed only once all checks have passed, so a refused click builds no record.
    const QJsonObject record = direktDatenInJsonPacken();
    qDebug() << "direktDatenInJsonPacken" << record.value(QStringLiteral("startSendung")).toString();
    qDebug() << "slot_SendenGewaehltInStaffel";
    slot_SendenGewaehltInStaffel(record, name, QStringLiteral("Sofort-Sendung"));
    ui->tabWidget_Senden->setCurrentIndex(2);
    qDebug() << "updateFileNames";
    updateFileNames();
}

void Senden::startStaffelSendung()
{
    const QString name = ui->lineEdit_nameSendungStaffel->text();
    if (name.isEmpty()) {
        showMessage(tr("Please give a name."));
        return;
    }
    if (areProblematicLettersInPath(name))
        return;

    const QDateTime start = staffelScheduledStart();
    const QDateTime end = staffelScheduledEnd();
    // secsTo is negative when the end lies before the start, which the test for less than 60
    // catches, and 0 when either date is invalid. A span of 59 seconds is refused, 60 passes.
    const qint64 seconds = start.secsTo(end);
    if (seconds == 0) {
        showMessage(tr("Time is zero. "));
        return;
    }
    if (seconds < 60) {
        showMessage(tr("Time is too short. Should be >60s. "));
        return;
    }

    const QList<QPair<QTime, QTime>> ranges = collectStaffelTimeRanges();
    if (ranges.isEmpty()) {
        showMessage(tr("Bitte mindestens einen Zeitbereich angeben."));
        return;
    }
    // One bad range stops the whole start. Validity is tested before equality because two invalid
    // times compare equal and would otherwise get the message about a zero duration.
    for (const auto &range : ranges) {
        if (!range.first.isValid() || !range.second.isValid()) {
            showMessage(tr("Jeder Zeitbereich braucht eine g\u00fcltige von\u2013" "bis-Angabe."));
            return;
        }
        // Only equal times are refused; a range such as 22:00 to 02:00 passes.
        if (range.first == range.second) {
            showMessage(tr("Daily duration is zero."));
            return;
        }
    }

    slot_SendenGewaehltInStaffel(staffelDatenInJsonPacken(), name, QStringLiteral("Staffel-Sendung"));
    ui->tabWidget_Senden->setCurrentIndex(2);
    updateFileNames();
}

void Senden::startDauerSendung()
{
    // Unlike the other two kinds, the record is packed before the name is checked and is simply
    // dropped if the name is refused. No duration is checked here.
    const QJsonObject record = dauerDatenInJsonPacken();
    const QString name = ui->lineEdit_nameDauersendung->text();
    if (name.isEmpty()) {
        showMessage(tr("Please give a name."));
        return;
    }
    if (areProblematicLettersInPath(name))
        return;
    slot_SendenGewaehltInStaffel(record, name, QStringLiteral("Dauer-Sendung"));
    ui->tabWidget_Senden->setCurrentIndex(2);
    updateFileNames();
}
