/*
 * Builds the dialog from the generated form, which it owns and deletes.
 */
#include "widgets/ImageSettings.h"
#include "ui_ImageSettingsUi.h"

ImageSettings::ImageSettings(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ImageSettingsUi)
{
    ui->setupUi(this);
}

ImageSettings::~ImageSettings()
{
    delete ui;
}
