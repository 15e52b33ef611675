/*
 * Holds the form of a new text block; setupUi() connects the save slot by its name, and saving
 * accepts only filled fields.
 */
#include "widgets/NewBlockDialog.h"
#include "ui_NewBlockDialog.h"

#include "app/Prompt.h"

NewBlockDialog::NewBlockDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::NewBlockDialog)
{
    ui->setupUi(this);
    setWindowTitle(tr("New Block"));
}

NewBlockDialog::~NewBlockDialog()
{
    delete ui;
}

QString NewBlockDialog::blockName() const
{
    return ui->lineEditBlockName->text();
}

QString NewBlockDialog::blockText() const
{
    return ui->textBrowserBlockText->toHtml();
}

void NewBlockDialog::on_saveButton_clicked()
{
    // The plain text is tested, since the HTML of an empty document is not empty.
    if (!blockName().isEmpty() && !ui->textBrowserBlockText->toPlainText().isEmpty()) {
        accept();
        return;
    }
    Prompt::warning(this, tr("Warning"), tr("Block name or text cannot be empty."));
}
