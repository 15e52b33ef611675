/*
 * Edits the directive text and the choice of inserting it automatically; the caller fills in the
 * values, and accepting hands both back in one signal, as nothing is stored here.
 */
#include "sending/RadionikSettings.h"
#include "ui_RadionikSettings.h"
#include "widgets/ScreenReaderNames.h"

RadionikSettings::RadionikSettings(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::RadionikSettings)
{
    // Creates the widgets and connects the on_... slots by object name, so renaming a widget or
    // its slot breaks the connection.
    ui->setupUi(this);
    nameForScreenReaders({{ui->textEdit, tr("Direktive")}});
}

RadionikSettings::~RadionikSettings()
{
    delete ui;
}

void RadionikSettings::setDirektiveText(const QString &text)
{
    // Stored as plain text, so shown as plain text: read as markup, its tags would be lost on save.
    ui->textEdit->setPlainText(text);
}

void RadionikSettings::setStandardDirektive(const QString &text)
{
    m_standardDirektive = text;
}

void RadionikSettings::setAutomatischEinfuegen(bool on)
{
    ui->checkBox_direktiveAutomatischEinfuegen->setChecked(on);
}

// Puts the standard text into the field only; it reaches the caller when the dialog is accepted.
void RadionikSettings::on_pushButton_clicked()
{
    ui->textEdit->clear();
    ui->textEdit->setPlainText(m_standardDirektive);
}

void RadionikSettings::on_buttonBox_accepted()
{
    emit signal_direktiveTextAccepted(ui->textEdit->toPlainText(),
                                      ui->checkBox_direktiveAutomatischEinfuegen->isChecked());
    close();
}
