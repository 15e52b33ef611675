// Reading filing-area documents and sending files into rows, the row transfer snapshot, and the
// loading of a saved file's rows into the saved-data table of the filing page.
#include "mainwindow/Camera.h"

#include "mainwindow/core/AblageJson.h"
#include "mainwindow/core/AblageTransferSnapshot.h"
#include "mainwindow/CameraForm.h"

#include <QProgressDialog>

// Forwards the JSON conversion of filing-area documents to AblageJson and the snapshot work to
// AblageTransferSnapshot, so these Camera methods hold no parsing of their own. Loading saved rows
// does more: it takes one part of a document, walks its rows in sorted key order, and for each one
// appends an entry to savedDataList and passes it on to the source table in the same pass.
QList<DatenbankForm> Camera::jsonToQList_destination(QJsonObject object)
{
    return AblageJson::destinationRows(object);
}

QList<DatenbankForm> Camera::jsonToQListDestinationWithAblageSnapshots(QJsonObject object)
{
    return AblageJson::destinationRowsWithSnapshots(object);
}

QList<DatenbankForm> Camera::jsonToQList_target(QJsonObject object)
{
    return AblageJson::targetRows(object);
}

DatenbankForm Camera::jsonToQList_sendeDaten(QJsonObject object)
{
    return AblageJson::sendeDatenRecord(object);
}

QJsonObject Camera::createAblageTransferSnapshot(DatenbankForm form)
{
    return AblageTransferSnapshot::create(form);
}

bool Camera::restoreAblageTransferSnapshot(QJsonObject snapshot, DatenbankForm sendungsinhalt,
                                           DatenbankForm *restoredForm)
{
    return AblageTransferSnapshot::restore(snapshot, sendungsinhalt, restoredForm);
}

// A part that is absent or is not an object reads as an empty object; the method then returns and
// leaves the earlier savedDataList as it was.
void Camera::jsonToTableWidgetLoadSavedData(const QString &part, const QJsonObject &object)
{
    const QJsonObject rows = object.value(part).toObject();
    const QStringList keys = AblageJson::sortedRowKeys(rows);
    if (keys.isEmpty())
        return;
    savedDataList.clear();
    QProgressDialog progress(tr("Loading data..."), tr("Abort loading"), 0, int(keys.size()), this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    for (int i = 0; i < keys.size(); ++i) {
        progress.setValue(i);
        // Aborting keeps the rows read so far.
        if (progress.wasCanceled())
            break;
        const QJsonObject row = rows.value(keys.at(i)).toObject();
        savedDataList.append(AblageJson::savedDataRow(row));
        const DatenbankForm &form = savedDataList.constLast();
        // Since the list was emptied first, i is also the index of the entry just appended.
        addEntryToAblageSourceTable(QStringLiteral("ablageValueFromSave"), Qt::Unchecked, form.picture, form.text,
                                    row.value(QStringLiteral("beschreibung")).toString(), i);
    }
    // Reaching the maximum ends the dialog, after an abort as well.
    progress.setValue(progress.maximum());
}
