#pragma once

#include <QString>
#include <QWidget>

// The register of external devices on the tools page. The register itself comes later; this
// class carries the name and the signal the main window connects.
class ExternDevices : public QWidget
{
    Q_OBJECT

public:
    explicit ExternDevices(QWidget *parent = nullptr);

signals:
    void externDevicesFordertFotoBeiCameraAn(QString modus);
};
