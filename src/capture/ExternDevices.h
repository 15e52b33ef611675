#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

// The register of external devices on the tools page. The register itself comes later; this
// class carries the name and the signal the main window connects.
class ExternDevices : public QWidget
{
    Q_OBJECT

public:
    explicit ExternDevices(QWidget *parent = nullptr);

    // A camera photo for the device row that asked ("singleDevice"). The rows come with the
    // register; until then it only reports itself.
    void getFotoFromCamera(QImage foto, QString modus);

signals:
    void externDevicesFordertFotoBeiCameraAn(QString modus);
};
