// Reactions of the sending window that are not wired by its constructor: the installation and
// copy popups, the buttons of a send-list row, the filing-area choices, the client files'
// deletion, a failed mobile upload, and the two small helpers of the scheduling pages.
#include "sending/Senden.h"

#include "app/Prompt.h"
#include "app/core/FileWriting.h"
#include "app/core/AppTypography.h"
#include "imageanalysis/core/TextContrast.h"
#include "sending/core/SendungJson.h"
#include "ui_Senden.h"

#include <QApplication>
#include <QDebug>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

// Gives three lines for a label, with a German locale for example "Montag,", then "05. Mai" and
// the year, then "14:30 Uhr". Day and month names follow the locale; the time is always written
// with 24 hours.
QString Senden::startEndText(const QDateTime &time, const QLocale &locale)
{
    return locale.toString(time, QStringLiteral("dddd")) + QStringLiteral(",\n")
           + locale.toString(time.date(), QStringLiteral("dd. MMMM yyyy")) + QStringLiteral(",\n")
           + time.time().toString(QStringLiteral("HH:mm")) + QStringLiteral(" Uhr");
}

// Sets both fields without their change signals, so that slots listening for an edit do not run.
// The earlier blocking state is put back instead of plain false, which keeps a block that a caller
// had already set.
void Senden::putSofortLaterStart(const QDateTime &start)
{
    if (QDateTimeEdit *date = ui->dateTimeEdit) {
        const bool blocked = date->blockSignals(true);
        date->setDate(start.date());
        date->blockSignals(blocked);
    }
    if (QTimeEdit *time = ui->timeEdit_sofortLater) {
        const bool blocked = time->blockSignals(true);
        time->setTime(start.time());
        time->blockSignals(blocked);
    }
}

// Each text ends with two line breaks, because progressPopupStep appends the percentage, which
// then stands on a line of its own.
QString Senden::progressPopupText(bool copyPopup) const
{
    return copyPopup ? tr("\nCopying process running.\n\nPlease wait...\n\nPlease do not turn off computer.\n\n")
                     : tr("\nThe broadcast is being installed as a radionic field.\n\nPlease wait...\n\nPlease do not "
                          "turn off computer.\n\n");
}

// Opens the popup for an installation or a copy and starts the timer that calls progressPopupStep
// once a second. The name travels with the timer connection and tells the last step, or an abort,
// which sending is meant.
void Senden::startProgressPopup(const QString &name, bool copyPopup)
{
    // References to the members, not copies: assigning popup and label further down changes the
    // pair that belongs to this kind of popup, where progressPopupStep looks for them.
    QProgressDialog *&popup = copyPopup ? copyAnimationProgressDialog : progressPopupFieldLoading;
    QLabel *&label = copyPopup ? copyAnimationLabel : progressPopupFieldLoadingLabel;
    const QString firstText = copyPopup
                                  ? tr("Copying process running.\nPlease wait...\nPlease do not turn off computer.")
                                  : tr("The broadcast is being installed as a radionic field.\nPlease wait...\nPlease "
                                       "do not turn off computer.");
    // The kind's colour stays; the text is white or dark, whichever stands out from it.
    const QString sheet = QStringLiteral("background: %1; color: %2;")
                              .arg(progressPopupColor.name(), textColourOnFill(progressPopupColor).name());
    QFont font = QApplication::font();
    if (!copyPopup)
        font.setFamily(uiFontFamily());
    font.setPointSize(16);

    // A popup still running from an earlier sending ends here: the one timer drives the new one.
    for (QProgressDialog **running : {&progressPopupFieldLoading, &copyAnimationProgressDialog}) {
        // The member is set to null at once while the dialog itself goes later through
        // deleteLater, so nothing reaches the old dialog through the member in between.
        if (*running) {
            (*running)->close();
            (*running)->deleteLater();
            *running = nullptr;
        }
    }
    // The range of 30 goes with the divisor in progressPopupStep, which works out the percentage;
    // change both together.
    popup = new QProgressDialog(firstText, tr("Abort"), 0, 30, this);
    popup->setWindowModality(Qt::ApplicationModal);
    popup->setFont(font);
    popup->setWindowTitle(copyPopup ? tr("Copy...") : tr("Loading field..."));
    popup->setMinimumDuration(100);
    popup->setStyleSheet(sheet);
    // With closing and resetting by itself switched off, the dialog stays until progressPopupStep
    // closes it.
    popup->setAutoClose(false);
    popup->setAutoReset(false);
    // "Abort" is noted and handled by the next step, which still counts it.
    disconnect(popup, &QProgressDialog::canceled, popup, &QProgressDialog::cancel);
    // The abort is noted as a property on the dialog itself, so it belongs to this popup alone and
    // a later popup starts without it.
    QProgressDialog *created = popup;
    connect(popup, &QProgressDialog::canceled, popup, [created] { created->setProperty("qivoAborted", true); });
    label = new QLabel(firstText, this);
    QFont labelFont = QApplication::font();
    labelFont.setPointSize(16);
    label->setFont(labelFont);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(sheet);
    // The dialog takes ownership of the label and deletes it with itself. The label member may
    // therefore be used only while the popup member is not null, as progressPopupStep does.
    popup->setLabel(label);
    popup->setValue(0);

    if (!progressPopupTimer)
        progressPopupTimer = new QTimer(this);
    // The timer is created once and reused. Without the disconnect, the connection of an earlier
    // popup would stay and each tick would also run a step with the earlier name.
    progressPopupTimer->stop();
    progressPopupTimer->disconnect();
    connect(progressPopupTimer, &QTimer::timeout, this, [this, name, copyPopup] { progressPopupStep(name, copyPopup); });
    progressPopupTimer->start(1000);
}

// Runs once for each timer tick, about a second apart, and raises the value by one. The progress
// shown is elapsed time, not a measure of the work done.
void Senden::progressPopupStep(const QString &name, bool copyPopup)
{
    // The reference is kept to clear the member at the end, the plain pointer to go on using the
    // dialog until then.
    QProgressDialog *&popupMember = copyPopup ? copyAnimationProgressDialog : progressPopupFieldLoading;
    QProgressDialog *popup = popupMember;
    QLabel *label = copyPopup ? copyAnimationLabel : progressPopupFieldLoadingLabel;
    if (!popup)
        return;
    bool ended = false;
    // The timer stops before on_abortLoadingField runs, so no further tick is started while the
    // abort is being handled.
    if (popup->property("qivoAborted").toBool()) {
        if (progressPopupTimer)
            progressPopupTimer->stop();
        popup->close();
        ended = true;
        on_abortLoadingField(name);
    }
    const int value = popup->value() + 1;
    popup->setValue(value);
    if (label) {
        // Whole-number division: the first step shows 1 * 100 / 30 = 3%, the fifteenth 50%.
        label->setText(progressPopupText(copyPopup) + QString::number(value * 100 / 30) + QStringLiteral("%"));
        // The progress text runs over more lines than the first: the box grows to show them all.
        const QSize needed = popup->sizeHint();
        // expandedTo takes the larger value of each side, so the box only grows: 400x150 with a
        // needed size of 380x220 becomes 400x220.
        if (needed.height() > popup->height() || needed.width() > popup->width())
            popup->resize(popup->size().expandedTo(needed));
    }
    // The popup ends at 29, one step below its maximum, so the last percentage written is 29 * 100
    // / 30 = 96%. stopAnimationFieldLoading then gets the name of the sending.
    if (value >= 29) {
        qDebug() << (copyPopup ? "copyAnimationProgressDialog" : "progressPopupFieldLoading") << popup;
        if (progressPopupTimer)
            progressPopupTimer->stop();
        popup->close();
        ended = true;
        stopAnimationFieldLoading(name);
    }
    // Clearing waits until both branches above are through, because the dialog and its label are
    // still used between them.
    if (ended) {
        popupMember = nullptr;
        popup->deleteLater();
    }
}

void Senden::showSendungPreviewOfButton(QPushButton *button)
{
    if (!button)
        return;
    const QString path = button->property("fileNameString").toString();
    if (path.isEmpty())
        return;
    // The dialog has to exist first, since updatePreviewFromFile returns at once without its
    // tables. One that is already open is reused and brought to the front.
    createPreviewDialog();
    updatePreviewFromFile(path);
    previewDialog->show();
    previewDialog->raise();
    previewDialog->activateWindow();
}

void Senden::printSendungOfButton(QPushButton *button)
{
    qDebug() << "PrintButton gedrückt" << (button ? button->property("fileNameString").toString() : QString());
    on_printSendungClicked(button);
}

// Turns the button chosen in on_inAblageClicked into the matching signal. Only the path of the
// sending is passed on, and the options dialog closes after the signal has been emitted.
void Senden::filingChoiceTaken(FilingChoice choice, const QString &path, QDialog *dialog)
{
    switch (choice) {
    case FilingChoice::OriginalFilingData:
        emit signalSendung_TransferSendungInAktuelleAblage(path);
        break;
    case FilingChoice::SendingContent:
        emit signalSendung_TransferSendungsinhaltInAktuelleAblage(path);
        break;
    case FilingChoice::Print:
        emit signalSendung_TransferSendungInDruck(path);
        break;
    case FilingChoice::PrintWithProtocol:
        emit signalSendung_TransferSendungInDruckProtokoll(path);
        break;
    }
    if (dialog)
        dialog->accept();
}

// The text of each item is the full path, as deleteFileInClientArea fills the list. A file that
// cannot be deleted is noted with its reason and the loop goes on with the next one.
void Senden::deleteCheckedClientFiles(QListWidget *files, QDialog *dialog)
{
    QStringList failed;
    if (files) {
        for (int row = 0; row < files->count(); ++row) {
            const QListWidgetItem *item = files->item(row);
            if (item->checkState() != Qt::Checked)
                continue;
            const QString reason = FileWriting::removeEntry(item->text());
            if (reason.isEmpty()) {
                qDebug() << "Gelöschte Datei:" << item->text();
                continue;
            }
            qWarning() << "Datei nicht gelöscht:" << item->text() << reason;
            failed << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(item->text()), reason);
        }
    }
    // The selection dialog is closed before the warning opens, and it closes whether or not a
    // deletion failed.
    if (dialog)
        dialog->accept();
    if (failed.isEmpty())
        return;
    // Keeps the message short: with 13 failures, ten are named and the last line reads "… und 3
    // weitere".
    constexpr int kNamed = 10;
    QStringList named = failed.mid(0, kNamed);
    if (failed.size() > kNamed)
        named << tr("… und %1 weitere").arg(failed.size() - kNamed);
    Prompt::warning(this, tr("Nicht gelöscht"), tr("Diese Dateien wurden nicht gelöscht:\n%1").arg(named.join(QLatin1Char('\n'))));
}

void Senden::showUploadFailed(QString error)
{
    Prompt::information(this, tr("Upload failed"), error, QMessageBox::Ok);
}
