#pragma once

#include "capture/core/SingleDeviceStruct.h"

#include <QWidget>

class ClickableLabel;
class QCheckBox;

// One row of the device chooser: a tick box, the device's picture, its name with its roles and
// its rate.
class SingleDeviceVorschau : public QWidget
{
    Q_OBJECT

public:
    explicit SingleDeviceVorschau(QWidget *parent = nullptr);

    // The row as a device: the picture shown, the whole info text as name and the rate text;
    // the role flags stay false.
    SingleDeviceStruct getDeviceStruct() const;

    QCheckBox *chooseBox = nullptr;
    ClickableLabel *pictureLabel = nullptr;
    ClickableLabel *infoLabel = nullptr;
    ClickableLabel *rateLabel = nullptr;
};
