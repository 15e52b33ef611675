// Reading filing-area documents and sending files into rows, the row transfer snapshot, and the
// loading of a saved file's rows into the saved-data table of the filing page.
#include "mainwindow/Camera.h"

#include "mainwindow/core/AblageJson.h"
#include "mainwindow/core/AblageTransferSnapshot.h"
#include "mainwindow/CameraForm.h"

#include <QTableWidget>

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

void Camera::jsonToTableWidgetLoadSavedData(const QString &part, const QJsonObject &object)
{
    fillSavedDataTable(AblageJson::savedDataTable(object.value(part).toObject()));
}

void Camera::fillSavedDataTable(const AblageJson::SavedDataTable &table)
{
    if (table.rows.isEmpty())
        return;
    savedDataList.clear();
    savedDataList.reserve(table.rows.size());
    // One change of the table: no sorting and no painting between its rows.
    QTableWidget *widget = ui->tableWidget_loadSavedData;
    const bool updates = widget->updatesEnabled();
    const bool sorting = widget->isSortingEnabled();
    widget->setUpdatesEnabled(false);
    widget->setSortingEnabled(false);
    for (qsizetype i = 0; i < table.rows.size(); ++i) {
        DatenbankForm form = table.rows.at(i);
        if (!table.pictures.at(i).isNull())
            form.picture = QPixmap::fromImage(table.pictures.at(i));
        savedDataList.append(form);
        addEntryToAblageSourceTable(QStringLiteral("ablageValueFromSave"), Qt::Unchecked, form.picture, form.text,
                                    table.descriptions.at(i), int(i));
    }
    widget->setSortingEnabled(sorting);
    widget->setUpdatesEnabled(updates);
}
