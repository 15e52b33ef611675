#pragma once

#include "capture/core/SingleDeviceStruct.h"

#include <QList>
#include <QString>
#include <QWidget>

class Ui_ExternDevicesVorschau;

// The device chooser of the sending window: a window of its own that lists the devices of the
// device file, each with a tick box, and hands the ticked ones with the name of the asking
// table back on "OK".
class ExternDevicesVorschau : public QWidget
{
    Q_OBJECT

public:
    explicit ExternDevicesVorschau(QWidget *parent = nullptr);
    ~ExternDevicesVorschau() override;

    // The sending window's table that asked ("destination" or "target"); returned unchanged.
    QString targetTable;

    Ui_ExternDevicesVorschau *form() const { return ui; }

signals:
    void signalSendChoosenDevicesToSenden(QList<SingleDeviceStruct> list, QString targetTable);

private slots:
    void on_pushButton_okay_clicked();
    void on_pushButton_cancel_clicked();

private:
    void loadDevices();

    Ui_ExternDevicesVorschau *ui = nullptr;
};
