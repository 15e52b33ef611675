#include "documents/Rechnung_settings.h"
#include "ui_Rechnung_settings.h"

#include "app/Prompt.h"
#include "app/core/AppPaths.h"
#include "documents/core/TextDocumentFiles.h"
#include "sending/core/HtmlBytes.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QTextDocument>

namespace {

const char kInvoiceHeaderFile[] = "Briefkopf_Header_Invoice.html";
const char kInvoiceTitleFile[] = "Ueberschrift_Invoice.txt";
const char kInvoiceBodyFile[] = "Body_Invoice.html";
const char kInvoiceFooterFile[] = "BriefFuss_Bottom_Invoice.html";

QString invoiceTemplatePath(const char *fileName)
{
    return AppPaths::folder(AppPaths::Folder::Templates) + QLatin1Char('/') + QLatin1String(fileName);
}

} // namespace

Rechnung_settings::Rechnung_settings(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::Rechnung_settings)
{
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
    loadTemplate(ui->textEdit_Kopf, kInvoiceHeaderFile);
}

void Rechnung_settings::reloadTitle()
{
    loadTemplate(ui->textEdit_Ueberschrift, kInvoiceTitleFile);
}

void Rechnung_settings::reloadBody()
{
    loadTemplate(ui->textEdit_body, kInvoiceBodyFile);
}

void Rechnung_settings::reloadFooter()
{
    loadTemplate(ui->textEdit_Fuss, kInvoiceFooterFile);
}

void Rechnung_settings::loadTemplate(QTextEdit *field, const char *fileName)
{
    QFile file(invoiceTemplatePath(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString text = decodeHtmlBytes(file.readAll());
    if (Qt::mightBeRichText(text))
        field->setHtml(text);
    else
        field->setPlainText(text);
}

void Rechnung_settings::saveTemplate(QTextEdit *field, const char *fileName, const QByteArray &format)
{
    const QString path = invoiceTemplatePath(fileName);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString error;
    const bool written = writeTextDocument(path, field->document(), format, &error);
    if (!written)
        qWarning() << "Rechnung_settings: the template was not written:" << error;
    const QString shown = QDir::toNativeSeparators(path);
    Prompt::information(this, tr("Info"),
                        written ? tr("Wrote \"%1\"").arg(shown) : tr("Could not write to file \"%1\"").arg(shown));
}

void Rechnung_settings::on_pushButton_saveKopf_clicked()
{
    saveTemplate(ui->textEdit_Kopf, kInvoiceHeaderFile, QByteArrayLiteral("html"));
}

void Rechnung_settings::on_pushButton_saveUeberschrift_clicked()
{
    saveTemplate(ui->textEdit_Ueberschrift, kInvoiceTitleFile, QByteArrayLiteral("plaintext"));
}

void Rechnung_settings::on_pushButton_saveBody_clicked()
{
    saveTemplate(ui->textEdit_body, kInvoiceBodyFile, QByteArrayLiteral("html"));
}

void Rechnung_settings::on_pushButton_saveFuss_clicked()
{
    saveTemplate(ui->textEdit_Fuss, kInvoiceFooterFile, QByteArrayLiteral("html"));
}
