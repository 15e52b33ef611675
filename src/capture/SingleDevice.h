#pragma once

#include "capture/core/SingleDeviceStruct.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

class ClickableLabel;
class QCheckBox;
class QLineEdit;
class QPushButton;
class RatenGenerator;

// One editable row of the device register: the device's picture (from a file or the camera),
// its name, its rate (taken from the rate generator while the rate button is held), its roles
// and a button that removes the row.
class SingleDevice : public QWidget
{
    Q_OBJECT

public:
    explicit SingleDevice(QWidget *parent = nullptr);
    ~SingleDevice() override;

    // The row as a device; the picture is the full picture last set, not its scaled display.
    SingleDeviceStruct getDeviceStruct() const;

    ClickableLabel *pictureLabel = nullptr;
    QLineEdit *nameField = nullptr;
    QPushButton *rateButton = nullptr;
    QCheckBox *inputBox = nullptr;
    QCheckBox *outputBox = nullptr;
    QCheckBox *amplifierBox = nullptr;
    QPushButton *deleteButton = nullptr;

    RatenGenerator *rateGenerator() const { return m_generator; }
    // Shows the device's rate on its button; a screen reader reads it as the rate.
    void setRate(const QString &rate);

signals:
    void signalButtonDeleteClicked(SingleDevice *singleDevice);
    void somethingChangedInsingleDevice();
    void singleDeviceFordertFotoBeiExternDevicesAn(QString modus);

public slots:
    void somethingChanged_pleaseSave();
    void pushButtonPressed();
    void pushButtonReleased();
    void emitSignalButtonDeleteClicked();
    // The picture menu: "Load picture" or "Capture picture from camera".
    void labelClicked(ClickableLabel *label);
    void on_loadPicActionTriggered(ClickableLabel *label);
    void on_captureFromCameraActionTriggered(ClickableLabel *label);
    // A camera photo for the label that asked; dropped when none asked.
    void empfangeFertigesBildVonCamera(QImage img);

private:
    RatenGenerator *m_generator = nullptr;
    QPointer<ClickableLabel> m_photoTarget;
};
