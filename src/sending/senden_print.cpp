// The printable document of a stored sending: logo, letterhead, its client's address, a heading,
// the summary of its schedule, its items and targets with their pictures, and the footer,
// opened in the text editor from where the user prints or saves it.
#include "sending/Senden.h"

#include "app/core/AppPaths.h"
#include "app/core/ConfinedTextDocument.h"
#include "app/core/DataFilePath.h"
#include "clients/core/ClientLetter.h"
#include "documents/TextEdit.h"
#include "sending/core/HtmlBytes.h"
#include "sending/core/SendungJson.h"
#include "sending/core/SendungSchedule.h"
#include "sending/core/SendungSummary.h"

#include <QDebug>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// A read failure of whatever kind gives an empty string, so the callers need only test for empty
// and then leave that part of the letter out.
QString sendungTemplateHtml(const QString &fileName)
{
    DataFilePath::ReadFailure failure;
    const QByteArray bytes = DataFilePath::readWhole(AppPaths::folder(AppPaths::Folder::Templates) + QLatin1Char('/') + fileName,
                                                     DataFilePath::kRecordSizeLimit, &failure);
    if (failure != DataFilePath::ReadFailure::None)
        return {};
    return decodeHtmlBytes(bytes);
}

} // namespace

// Everything is inserted through one cursor that moves on with each insertion, so the order of the
// statements is the order on the page. The document is created without a parent and handed to the
// caller.
QTextDocument *Senden::createSendungPrintDocument(const QString &path)
{
    auto *document = new ConfinedTextDocument;
    QTextCursor cursor(document);
    // Groups all insertions into one editing step; it needs the matching endEditBlock before the
    // document is returned.
    cursor.beginEditBlock();

    QImage logo(AppPaths::folder(AppPaths::Folder::Templates) + QStringLiteral("/logoPrint.png"));
    if (!logo.isNull()) {
        // The box is widthLogoPrint wide and as high as the logo itself, so a logo can shrink but
        // not grow. With a width of 300, a 600x200 logo becomes 300x100, while a 100x50 logo stays
        // 100x50.
        logo = logo.scaled(QSize(widthLogoPrint, logo.height()), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        cursor.insertImage(logo);
    }
    cursor.insertHtml(QStringLiteral("<br>"));

    if (const QString header = sendungTemplateHtml(QStringLiteral("Briefkopf_Header.html")); !header.isEmpty())
        cursor.insertHtml(header);

    // The address and the name in the heading are those of the client the sending was stored
    // for, whoever is chosen now; a sending stored without a client names nobody.
    const QJsonObject sending = readSendungFile(path);
    // A file that could not be read gives an empty object here, and the lookups that follow then
    // work on empty values.
    const QJsonObject daten = sending.value(QStringLiteral("sendeDaten")).toObject();
    const bool hasClient = SendungSchedule::recordHasClient(daten);
    const KlientStruct client = sendungClient(daten);
    if (hasClient)
        cursor.insertHtml(QStringLiteral("<font size='3'><br><br><br><br><br><br>")
                          + ClientLetter::clientAddressHtml(client) + QStringLiteral("<br><br></font>"));

    // A client named "Anonym" is left out of the heading only; the address block above depends on
    // hasClient alone. The names are escaped because insertHtml would read a "<" in them as
    // markup.
    QString heading = QStringLiteral("<h2>") + tr("Broadcast");
    if (hasClient && client.nachname != QLatin1String("Anonym"))
        heading += QStringLiteral(" von ") + client.vorname.toHtmlEscaped() + QLatin1Char(' ')
                   + client.nachname.toHtmlEscaped() + QStringLiteral(", geb: ") + client.geburtsdatum.toHtmlEscaped();
    heading += QStringLiteral("</h2><br><br><br>");
    cursor.insertHtml(heading);

    qDebug() << "path" << daten.value(QStringLiteral("path")).toString();
    cursor.insertHtml(SendungSummary::summaryHtml(daten));

    // Destination rows come first and target rows are appended to the same list, so the numbering
    // runs on: with three destinations and two targets, the targets are numbered 4 and 5.
    const QJsonObject project = SendungJson::projectFrame(sending);
    QList<ZeilenForm> rows = createZeilenListeFromJsonObject(project.value(QStringLiteral("destination")).toObject());
    rows += createZeilenListeFromJsonObject(project.value(QStringLiteral("target")).toObject());
    const QString gap = QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;");
    for (int i = 0; i < rows.size(); ++i) {
        const ZeilenForm &row = rows.at(i);
        qDebug() << "zeilenInfo" << row.text << row.rate;
        // The picture is fitted into 80x80 with its proportions kept, so 400x200 becomes 80x40. A
        // row without a picture starts directly with its number.
        if (!row.picture.isNull())
            cursor.insertImage(
                row.picture.scaled(80, 80, Qt::KeepAspectRatio, Qt::SmoothTransformation).toImage());
        // Texts such as "pH < 7" are shown as written, not read as markup.
        cursor.insertHtml(QStringLiteral("<strong> <font size='3'>") + gap + QString::number(i + 1)
                          + QStringLiteral(". &nbsp;") + row.text.toHtmlEscaped() + QStringLiteral("</font> </strong> ")
                          + gap + row.rate.toHtmlEscaped() + gap + QStringLiteral("<br><br>"));
    }

    if (const QString footer = sendungTemplateHtml(QStringLiteral("BriefFuss_Bottom.html")); !footer.isEmpty())
        cursor.insertHtml(footer);
    cursor.endEditBlock();
    return document;
}

// The button carries the path of its sending in the property "fileNameString". The null check
// matters because printSendungOfButton passes its button on unchecked.
void Senden::on_printSendungClicked(QPushButton *button)
{
    if (!button)
        return;
    QTextDocument *document = createSendungPrintDocument(button->property("fileNameString").toString());
    auto *editor = new TextEdit;
    // Without any screen to ask, an area of 1280x800 is assumed, so the size below never becomes
    // zero for that reason.
    const QScreen *shown = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect available = shown ? shown->availableGeometry() : QRect(0, 0, 1280, 800);
    // Half the width and two thirds of the height: an available area of 1920x1080 gives an editor
    // of 960x720.
    editor->resize(available.width() / 2, available.height() * 2 / 3);
    editor->move((available.width() - editor->width()) / 2, (available.height() - editor->height()) / 2);
    editor->setGivenDocument(document);
    editor->show();
}
