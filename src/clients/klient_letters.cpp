// Handing timeline files over to the filing area and the sending area, and the client letter.
#include "clients/Klient.h"

#include "app/Prompt.h"
#include "app/core/ConfinedTextDocument.h"
#include "clients/core/ClientLetter.h"
#include "clients/core/TimelineJsonRow.h"
#include "documents/TextEdit.h"

#include <QDebug>
#include <QGuiApplication>
#include <QJsonObject>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>

// Asks what to do with the timeline file of the clicked button and passes its path on by signal.
// The path travels in the button's property "fileNameString".
void Klient::on_directSendingClicked(QPushButton *sendingButton)
{
    if (!sendingButton)
        return;
    const QString path = sendingButton->property("fileNameString").toString();
    qDebug() << "fileName empfangen nach Click" << path;

    // Builds "last name, first name" for the button text. The comma appears only when both are
    // present; with neither, "unbekannt" is shown. This is the active client, whose filing area
    // takes the file, not the one whose timeline is shown.
    QString name = aktivierterKlient.nachname.trimmed();
    const QString vorname = aktivierterKlient.vorname.trimmed();
    if (!vorname.isEmpty())
        name += (name.isEmpty() ? QString() : QStringLiteral(", ")) + vorname;
    if (name.isEmpty())
        name = tr("unbekannt");

    // The client whose timeline the button belongs to. The shown client can have changed since
    // the timeline was built (the main window makes clients active by name or number).
    const KlientStruct shown = timelineClient;
    // The timeline's client was copied before the question opens, as it can change while the
    // dialog waits for an answer.
    PromptMessage question;
    question.icon = QMessageBox::Question;
    question.title = QStringLiteral("Dokumenten-Aktion");
    question.text = QStringLiteral("Was möchten Sie mit diesem Dokument tun?");
    question.customButtons = {{QStringLiteral("Abbruch"), QMessageBox::RejectRole},
                              {tr("Übernahme in aktuelle Ablage von: %1").arg(name), QMessageBox::ActionRole},
                              {QStringLiteral("Übernahme in Sendebereich"), QMessageBox::ActionRole}};
    question.escapeCustomButton = 0;
    question.buttonsVertical = true;
    // The cases are positions in customButtons, so a change in the order of the buttons has to be
    // made here too. Escape counts as button 0 and does nothing.
    switch (Prompt::message(question).customButton) {
    case 1:
        emit bitteJSONAusKlientInAblageOeffnen(path);
        break;
    case 2:
        emit bitteDokumentInSendenOeffnen(path, shown);
        break;
    default:
        break;
    }
}

// Uses the shown client, not the active one, as the letter's heading does.
QString Klient::clientAddressHtml() const
{
    return ClientLetter::clientAddressHtml(klientAktuell);
}

// Builds a letter from a timeline file and opens it in an editor window of its own.
void Klient::on_printClicked(QPushButton *printButton)
{
    if (!printButton)
        return;
    const QString path = printButton->property("fileNameString").toString();
    qDebug() << "path empfangen nach printClick" << path;

    const QJsonObject object = ClientLetter::readTimelineJson(path);
    const QString summary = ClientLetter::jsonToText(object);
    const QString address =
        QStringLiteral("<font size='3'><br><br><br><br><br>") + clientAddressHtml() + QStringLiteral("<br><br></font>");

    auto *document = new ConfinedTextDocument;
    QTextCursor cursor(document);
    // The cursor moves on with each insertion, so the order of the calls is the order in the
    // letter. The edit block joins them into one change of the document.
    cursor.beginEditBlock();
    cursor.insertHtml(ClientLetter::loadLetterHeaderHtml());
    cursor.insertHtml(address);
    cursor.insertHtml(ClientLetter::letterHeadingHtml(path, klientAktuell));
    cursor.insertHtml(summary);

    const QList<TimelineJsonRow> rows = ClientLetter::letterRowsFromJson(object);
    const QString gap = QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;");
    // n is the number printed in the letter and starts at 1; the list starts at 0.
    for (int n = 1; n <= rows.size(); ++n) {
        const TimelineJsonRow &row = rows.at(n - 1);
        // The picture is fitted into 80 by 80 and keeps its proportions: 400 by 200 becomes 80 by
        // 40.
        if (!row.picture.isNull())
            cursor.insertImage(row.picture.scaled(80, 80, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        // The row's texts are escaped, so that characters such as < or & appear as typed and are
        // not read as markup.
        cursor.insertHtml(QStringLiteral("<strong> <font size='3'>") + gap + QString::number(n)
                          + QStringLiteral(". &nbsp;") + row.text.toHtmlEscaped() + QStringLiteral("</font> </strong> ")
                          + gap + row.rate.toHtmlEscaped() + gap);
        if (!row.datenbankName.isEmpty())
            cursor.insertHtml(QStringLiteral("(") + row.datenbankName.toHtmlEscaped() + QStringLiteral(")<br><br>"));
        if (!row.beschreibung.isEmpty())
            cursor.insertHtml(QStringLiteral("<BLOCKQUOTE><font size='3'><i>") + row.beschreibung.toHtmlEscaped()
                              + QStringLiteral("<br></i></font></BLOCKQUOTE><br><br><br><br>"));
        cursor.insertHtml(QStringLiteral("<br><br>"));
    }
    cursor.insertHtml(ClientLetter::loadLetterFooterHtml());
    cursor.endEditBlock();

    auto *editor = new TextEdit(nullptr);
    // The editor has no parent that would delete it, so it deletes itself when closed.
    editor->setAttribute(Qt::WA_DeleteOnClose);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // Half the width and two thirds of the height, centred: on 1920 by 1080 that is 960 by 720
        // at position 480, 180.
        editor->resize(area.width() / 2, (2 * area.height()) / 3);
        editor->move((area.width() - editor->width()) / 2, (area.height() - editor->height()) / 2);
    }
    editor->setGivenDocument(document);
    editor->show();
}
