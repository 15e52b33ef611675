#pragma once

#include <QDialog>

namespace Ui {
class ImageSettingsUi;
}

// The image settings form on its own, without a capture object; nothing is filled in.
class ImageSettings : public QDialog
{
    Q_OBJECT

public:
    explicit ImageSettings(QWidget *parent = nullptr);
    ~ImageSettings() override;

private:
    Ui::ImageSettingsUi *ui;
};
