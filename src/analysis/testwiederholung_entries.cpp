// The follow-up window's changes to the analysis file: the values of an electronic repetition,
// a value set by hand with the slider, a result added by hand, and the one way of writing.
#include "analysis/TestWiederholung.h"

#include "analysis/core/AnalysisRecords.h"
#include "analysis/core/FollowUpDocument.h"
#include "app/Prompt.h"
#include "app/core/Clock.h"
#include "app/core/FileWriting.h"
#include "ui_TestWiederholung.h"

#include <QDir>
#include <QFileInfo>

// Writes the whole of analysisJson, not just the change, to currentFilePath, and brings the
// client's copy up to date only once that has worked. False means the analysis file was not
// written. The change then stays in analysisJson, so the next write that works stores it as well.
bool TestWiederholung::writeDocument(const char *logText)
{
    QString error;
    if (FollowUpDocument::writeFile(currentFilePath, analysisJson, &error)) {
        // The outcome of the copy does not count here: a failed copy gives its own message, and
        // the caller still hears that the analysis was saved.
        writeClientCopy();
        return true;
    }
    qWarning() << logText << error;
    Prompt::warning(this, tr("Fehler"),
                    tr("Die Änderung konnte nicht in die Datei\n%1\ngeschrieben werden.\n\n%2\n\n"
                       "Sie bleibt im Fenster erhalten und wird mit der nächsten Änderung gespeichert.")
                        .arg(QDir::toNativeSeparators(currentFilePath), error));
    return false;
}

void TestWiederholung::writeClientCopy()
{
    // A copy that is not there (the client's folder was removed) is not made anew.
    const QString copy = AnalysisRecords::clientCopyPath(currentFilePath);
    if (copy.isEmpty() || !QFileInfo(copy).isFile())
        return;
    // The bytes come from the JSON in memory, not from the file just written. An empty error text
    // is the sign of success.
    const QString error = FileWriting::write(copy, FollowUpDocument::toBytes(analysisJson));
    if (error.isEmpty())
        return;
    qWarning() << "Client copy of the analysis not written:" << error;
    Prompt::warning(this, tr("Fehler"),
                    tr("Die Kopie der Analyse im Ordner des Klienten konnte nicht aktualisiert werden.\n\n%1\n\n"
                       "Sie wird mit der nächsten Änderung erneut geschrieben.")
                        .arg(error));
}

// The order matters: filling the table replaces the check boxes with new, ticked ones and sends no
// state change for them, so the charts need their own call afterwards.
void TestWiederholung::refreshAll()
{
    fillClientInfo();
    fillTableWidget();
    updateCharts();
}

void TestWiederholung::bringToFront()
{
    // Only the minimized bit is cleared, so a maximized window comes back maximized. Raising alone
    // would leave a minimized window in the task bar.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
}

void TestWiederholung::slotWhenProcessTestWiederholungFinished(QList<int> list)
{
    // Values that arrive while no analysis is loaded belong to nothing on screen.
    if (!FollowUpDocument::isShowable(analysisJson)) {
        qWarning() << "Testwiederholung: values without a loaded analysis ignored";
        return;
    }
    FollowUpDocument::appendFollowUp(analysisJson, list, Clock::now());
    // After a failed write the new values are kept in analysisJson, but the window is neither
    // redrawn nor brought forward.
    if (!writeDocument("Couldn't open save file.26"))
        return;
    refreshAll();
    bringToFront();
}

// Reads the selected row and the slider, lets setManualValue change analysisJson, and acts on its
// answer. Only Appended and Updated lead to a write; the other answers end in a message.
void TestWiederholung::slotApplySliderToJson()
{
    using FollowUpDocument::ManualValue;
    // Qt gives -1 as the current row when no cell is current, for example in an empty table.
    const int row = ui->tableWidget->currentRow();
    if (row < 0) {
        Prompt::information(this, tr("Hinweis"), tr("Bitte zuerst eine Zeile in der Tabelle auswählen."));
        return;
    }
    const int value = ui->horizontalSlider->value();
    switch (FollowUpDocument::setManualValue(analysisJson, row, value, Clock::now())) {
    case ManualValue::NoTest:
        Prompt::information(this, tr("Hinweis"), tr("Es ist kein Test im JSON vorhanden."));
        return;
    case ManualValue::NoDestination:
        Prompt::warning(this, tr("Fehler"), tr("Kein gültiges 'destination'-Objekt im ersten Test."));
        return;
    case ManualValue::NoSuchRow:
        Prompt::warning(this, tr("Fehler"), tr("Die ausgewählte Zeile existiert im JSON nicht."));
        return;
    case ManualValue::TodayWithoutDestination:
        Prompt::warning(this, tr("Fehler"), tr("Heutiger Test hat kein gültiges 'destination'-Objekt."));
        return;
    // An appended test adds a column, so the table has to be built again, and the window is
    // brought to the front. An update redraws the window where it is.
    case ManualValue::Appended:
        if (!writeDocument("Couldn't open save file.26"))
            return;
        refreshAll();
        bringToFront();
        return;
    case ManualValue::Updated:
        if (writeDocument("Couldn't open save file (SliderApply, update today)."))
            refreshAll();
        return;
    }
}

// The name follows the on_object_signal pattern by which Qt can connect slots on its own, so
// renaming the slot or the button can cut the link without a compile error.
void TestWiederholung::on_pushButton_resultat_hinzu_clicked()
{
    using FollowUpDocument::AddedResult;
    bool ok = false;
    const QString typed =
        Prompt::getText(this, tr("Resultat hinzufügen"),
                        tr("Wie soll das Resultat heißen, das an die Liste angehängt wird?"), QLineEdit::Normal,
                        QString(), &ok);
    // The flag tells a cancelled dialog from an empty entry: cancelling ends silently, while an
    // empty entry gets a hint.
    if (!ok)
        return;
    // Spaces at the ends are dropped, so an entry of three spaces counts as empty and never
    // reaches the analysis.
    const QString name = typed.trimmed();
    if (name.isEmpty()) {
        Prompt::information(this, tr("Hinweis"), tr("Bitte geben Sie einen Namen für das Resultat ein."));
        return;
    }
    switch (FollowUpDocument::addResult(analysisJson, name)) {
    case AddedResult::NoAnalysis:
        Prompt::warning(this, tr("Fehler"),
                        tr("Es ist keine Analyse geladen. Das Resultat kann nicht hinzugefügt werden."));
        return;
    case AddedResult::NoDestination:
        Prompt::warning(this, tr("Fehler"), tr("Kein gültiges 'destination'-Objekt im ersten Test gefunden."));
        return;
    case AddedResult::Added:
        if (writeDocument("Couldn't open save file in on_pushButton_resultat_hinzu_clicked"))
            refreshAll();
        return;
    }
}
