/*
 * Loads four invoice templates into their text fields and writes a field back when its save button
 * is clicked. The constructor fills the fields through loadTemplate(); each save slot passes its
 * field, file name and format to saveTemplate(), which tells the user the outcome either way.
 */
#include "documents/Rechnung_settings.h"
#include "ui_Rechnung_settings.h"

#include "app/Prompt.h"
#include "documents/core/TextDocumentFiles.h"
#include "documents/core/PrintTemplates.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QTextDocument>

Rechnung_settings::Rechnung_settings(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::Rechnung_settings)
{
    // Creates the fields the reloads write to and connects the on_..._clicked slots by name, so
    // renaming a button or a slot cuts off its saving.
    ui->setupUi(this);
    reloadHeader();
    reloadFooter();
    reloadTitle();
    reloadBody();
}

Rechnung_settings::~Rechnung_settings()
{
    delete ui;
}

void Rechnung_settings::reloadHeader()
{
    loadTemplate(ui->textEdit_Kopf, PrintTemplates::kHeaderInvoice);
}

void Rechnung_settings::reloadTitle()
{
    loadTemplate(ui->textEdit_Ueberschrift, PrintTemplates::kTitleInvoice);
}

void Rechnung_settings::reloadBody()
{
    loadTemplate(ui->textEdit_body, PrintTemplates::kBodyInvoice);
}

void Rechnung_settings::reloadFooter()
{
    loadTemplate(ui->textEdit_Fuss, PrintTemplates::kBottomInvoice);
}

void Rechnung_settings::loadTemplate(QTextEdit *field, const char *fileName)
{
    QString text;
    // A template that is not read leaves the field's present text alone.
    if (!PrintTemplates::readText(fileName, &text))
        return;
    if (Qt::mightBeRichText(text))
        field->setHtml(text);
    else
        field->setPlainText(text);
}

void Rechnung_settings::saveTemplate(QTextEdit *field, const char *fileName, const QByteArray &format)
{
    const QString path = PrintTemplates::path(fileName);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString error;
    const bool written = writeTextDocument(path, field->document(), format, &error);
    if (!written)
        qWarning() << "Rechnung_settings: the template was not written:" << error;
    const QString shown = QDir::toNativeSeparators(path);
    // The reason is added to the failure text only: the whole concatenation is the second branch
    // of the conditional.
    Prompt::information(this, tr("Info"),
                        written ? tr("Wrote \"%1\"").arg(shown)
                                : tr("Could not write to file \"%1\"").arg(shown) + QStringLiteral("\n\n") + error);
}

void Rechnung_settings::on_pushButton_saveKopf_clicked()
{
    saveTemplate(ui->textEdit_Kopf, PrintTemplates::kHeaderInvoice, QByteArrayLiteral("html"));
}

void Rechnung_settings::on_pushButton_saveUeberschrift_clicked()
{
    // Written as plain text, so formatting given to the title in the field is gone after the next
    // reload.
    saveTemplate(ui->textEdit_Ueberschrift, PrintTemplates::kTitleInvoice, QByteArrayLiteral("plaintext"));
}

void Rechnung_settings::on_pushButton_saveBody_clicked()
{
    saveTemplate(ui->textEdit_body, PrintTemplates::kBodyInvoice, QByteArrayLiteral("html"));
}

void Rechnung_settings::on_pushButton_saveFuss_clicked()
{
    saveTemplate(ui->textEdit_Fuss, PrintTemplates::kBottomInvoice, QByteArrayLiteral("html"));
}
