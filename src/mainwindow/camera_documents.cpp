// Invoices and print documents filed into the current client's folder.
#include "mainwindow/Camera.h"

#include "app/Prompt.h"
#include "app/core/Clock.h"
#include "app/core/ConfinedTextDocument.h"
#include "app/core/GlobalValues.h"
#include "clients/core/ClientLetter.h"
#include "documents/core/PrintTemplates.h"
#include "documents/core/TextDocumentFiles.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTextCursor>
#include <QTextDocument>

// Builds an invoice as rich text and writes it as HTML, and writes finished text documents as ODF
// or into the current client's folder. The address block is state shared through GlobalValues: the
// method below replaces it with one made from currentClient, and createInvoiceDocument then wraps
// that same block in spacing. A failed write is logged and shown in a warning; the callers get no
// result back.
QString Camera::client4Print()
{
    GlobalValues::clientBlockForPrint() = ClientLetter::clientAddressHtml(currentClient);
    return GlobalValues::clientBlockForPrint();
}

void Camera::createInvoiceDocument(QString path)
{
    loadHeaderInvoice();
    // Has to run before the address is wrapped below: it replaces the shared block, so a second
    // invoice does not pile its spacing on that of the first.
    client4Print();
    loadUeberschriftInvoice();
    loadBodyInvoice();
    loadBottomInvoice();
    const QString date = QLocale(QLocale::German, QLocale::Germany).toString(Clock::now(), QStringLiteral("dd-MMMM-yyyy"));

    ConfinedTextDocument document;
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    const QPixmap logo = loadLogo();
    // With a logo width of 300, a 600x200 logo becomes 300x100, while a 100x50 one is held by its
    // own height and stays 100x50.
    if (!logo.isNull()) {
        // A logo wider than the logo width shrinks to it; a narrower one keeps its size.
        cursor.insertImage(logo.scaled(m_settings.widthLogoPrint, logo.height(), Qt::KeepAspectRatio,
                                       Qt::SmoothTransformation)
                               .toImage());
    }
    cursor.insertHtml(QStringLiteral("<br>"));
    cursor.insertHtml(invoiceHeader);
    // A reference, not a copy: the spacing is written back, so the shared block stays wrapped
    // until client4Print runs again.
    QString &address = GlobalValues::clientBlockForPrint();
    address = QStringLiteral("<font size='3'><br><br><br><br><br><br>") + address
              + QStringLiteral("<br><br><br><br><br><br></font>");
    cursor.insertHtml(address);
    cursor.insertHtml(QStringLiteral("<h2>") + invoiceTitle + QStringLiteral(" vom ") + date
                      + QStringLiteral("</h2><br><br><br><br>"));
    cursor.insertHtml(invoiceBody);
    cursor.insertHtml(QStringLiteral("<font size='3'><br><br><br><br><br><br><br></font>"));
    cursor.insertHtml(invoiceBottom);
    cursor.endEditBlock();

    QString error;
    if (!writeTextDocument(path, &document, QByteArrayLiteral("html"), &error)) {
        qWarning() << "createInvoiceDocument: the invoice was not written:" << error;
        Prompt::warning(this, tr("Fehler"), error);
    }
}

QString Camera::getClientTimePath(QString clientFolder)
{
    return clientFolder + QLatin1Char('/') + printDocumentFileName(Clock::now());
}

void Camera::saveDocument(QString path, QTextDocument *document)
{
    QString error;
    if (writeTextDocument(path, document, QByteArrayLiteral("odf"), &error))
        qDebug() << tr("Wrote \"%1\"").arg(QDir::toNativeSeparators(path));
    else {
        qDebug() << tr("Could not write to file \"%1\"").arg(QDir::toNativeSeparators(path)) << error;
        Prompt::warning(this, tr("Fehler"), error);
    }
}

void Camera::saveDocumentFromTextedit(QString fileName, QTextDocument *dokument)
{
    qDebug() << "filename from textedit" << fileName;
    // A name starting with ":/" is a Qt resource path, which is read-only and names no file of the
    // client.
    if (fileName.isEmpty() || fileName.startsWith(QLatin1String(":/")))
        return;
    // Refused client names (and no client) give no folder: nothing leaves the clients folder.
    const QString folder = getAndCreateClientFolder();
    if (folder.isEmpty())
        return;
    // The directory part is dropped: "C:/tmp/brief.odt" ends up as "brief.odt" in the client's
    // folder.
    const QString target = folder + QLatin1Char('/') + QFileInfo(fileName).fileName();
    QString error;
    if (writeTextDocument(target, dokument, QByteArray(), &error))
        qDebug() << "camera rechnung speichern geglückt";
    else {
        qDebug() << "camera rechnung schreiben fehlgeschlagen" << error;
        Prompt::warning(this, tr("Fehler"), error);
    }
}
