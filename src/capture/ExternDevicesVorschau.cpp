/*
 * Fills a one-column table with a row widget for each device read from the device file and, on
 * confirmation, walks those widgets to collect the ticked ones. The rows are the only store: the
 * list read from disk is dropped after loading, so what is sent is rebuilt from what the rows
 * show. Whoever opens the chooser has to set targetTable and connect to the signal before the user
 * confirms.
 */
#include "capture/ExternDevicesVorschau.h"

#include "capture/SingleDeviceVorschau.h"
#include "capture/core/DeviceFile.h"
#include "ui_ExternDevicesVorschau.h"
#include "widgets/ClickableLabel.h"
#include "widgets/CellWidgetItem.h"

#include <QCheckBox>
#include <QDebug>
#include <QHeaderView>

ExternDevicesVorschau::ExternDevicesVorschau(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui_ExternDevicesVorschau)
{
    ui->setupUi(this);
    // Each chooser serves one request; closing it ends it.
    setAttribute(Qt::WA_DeleteOnClose);
    QTableWidget *table = ui->tableWidget_vorschau;
    table->setColumnCount(1);
    table->setColumnWidth(0, table->width());
    table->verticalHeader()->hide();
    table->horizontalHeader()->hide();
    table->setRowCount(0);
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table->setAlternatingRowColors(true);
    table->setWordWrap(true);
    table->setStyleSheet(
        QStringLiteral("QTableWidget { background-color: #ffffff; color: #24292f; }QTableWidget::item { color: #24292f; }"));
    loadDevices();
}

ExternDevicesVorschau::~ExternDevicesVorschau()
{
    delete ui;
}

void ExternDevicesVorschau::loadDevices()
{
    QList<SingleDeviceStruct> devices;
    QString error;
    // A failed read leaves the table empty with just a warning in the log; the window still opens
    // and can be confirmed or cancelled.
    if (!DeviceFile::read(DeviceFile::filePath(), &devices, &error)) {
        qWarning() << "Couldn't open save file:" << error;
        return;
    }
    QTableWidget *table = ui->tableWidget_vorschau;
    for (const SingleDeviceStruct &device : std::as_const(devices)) {
        auto *row = new SingleDeviceVorschau;
        // A null picture is passed on unscaled, since Qt warns when a null pixmap is scaled.
        // Others are fitted into 300 x 300, also upwards: 600 x 400 becomes 300 x 200, and 100 x
        // 50 becomes 300 x 150.
        row->pictureLabel->setPixmap(device.picture.isNull()
                                         ? device.picture
                                         : device.picture.scaled(300, 300, Qt::KeepAspectRatio, Qt::FastTransformation));
        const QString input = device.input ? tr("# input") : QString();
        const QString output = device.output ? tr("# output") : QString();
        const QString amplifier = device.amplifier ? tr("# amplifier") : QString();
        // A role the device lacks leaves its line empty, so the other roles keep their positions.
        row->infoLabel->setText(device.name + QStringLiteral("\n\n") + input + QLatin1Char('\n') + output
                                + QLatin1Char('\n') + amplifier);
        row->rateLabel->setText(device.rate);
        row->setMaximumHeight(250);
        // The row count before the insertion is the index of the new last row, which keeps the
        // order of the file.
        const int index = table->rowCount();
        table->insertRow(index);
        CellWidgetItem::place(table, index, 0, row);
    }
    if (!devices.isEmpty())
        table->resizeRowsToContents();
}

void ExternDevicesVorschau::on_pushButton_okay_clicked()
{
    QList<SingleDeviceStruct> chosen;
    const QTableWidget *table = ui->tableWidget_vorschau;
    for (int index = 0; index < table->rowCount(); ++index) {
        // The cast gives null for a cell without such a row widget, and that cell is skipped.
        const auto *row = qobject_cast<const SingleDeviceVorschau *>(table->cellWidget(index, 0));
        if (row && row->chooseBox->checkState() == Qt::Checked)
            chosen.append(row->getDeviceStruct());
    }
    // Sent before close(), because closing also disposes of this window. With nothing ticked the
    // list is empty, and the signal is still emitted.
    emit signalSendChoosenDevicesToSenden(chosen, targetTable);
    close();
}

void ExternDevicesVorschau::on_pushButton_cancel_clicked()
{
    close();
}
