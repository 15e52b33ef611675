/*
 * Reads a timeline file into JSON and turns that JSON, the client record and two template files
 * into HTML fragments. readTimelineJson() comes first: it adds facts about the file itself to
 * "sendeDaten", and jsonToText() falls back on one of them when the sending has no creation time
 * of its own. The rows, the address block and the heading are built independently of each other,
 * and no state is kept between calls. Text from records is escaped at the point where it joins the
 * markup, so a new field has to go through escaped() as well.
 */
#include "clients/core/ClientLetter.h"

#include "app/core/AppPaths.h"
#include "app/core/DataFilePath.h"
#include "clients/core/KlientStruct.h"
#include "sending/core/SendungDates.h"
#include "sending/core/SendungMoments.h"
#include "sending/core/SendungSchedule.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStringDecoder>
#include <QTextDocument>

namespace ClientLetter {

namespace {

// tr() looks its texts up under the context "Klient"; under another context name the existing
// translations would no longer be found and the source texts would appear.
struct KlientText
{
    Q_DECLARE_TR_FUNCTIONS(Klient)
};

// A member of `object` as text; anything that is no JSON string counts as empty.
QString stringOf(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

// A stored time as text, in the local time of where the program runs when the sending keeps
// its moment; anything that is no JSON string counts as empty.
QString timeOf(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).isString() ? SendungMoments::localText(object, QLatin1String(key))
                                                        : QString();
}

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// Decodes the bytes in up to two attempts. The first uses the charset the HTML declares, or plain
// UTF-8, depending on `decodeAsHtml`; if the result does not look like rich text, the same bytes
// are decoded again with the system's 8-bit encoding. A file that cannot be read gives an empty
// string, so the letter simply lacks that piece.
QString readTemplate(const QString &path, bool decodeAsHtml)
{
    DataFilePath::ReadFailure failure;
    const QByteArray bytes = DataFilePath::readWhole(path, DataFilePath::kRecordSizeLimit, &failure);
    if (failure != DataFilePath::ReadFailure::None)
        return {};
    QString text;
    if (decodeAsHtml) {
        QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
        // An unsupported charset leaves `text` empty, which fails the rich text test below and so
        // leads to the system encoding.
        if (decoder.isValid())
            text = decoder.decode(bytes);
    } else {
        text = QString::fromUtf8(bytes);
    }
    if (Qt::mightBeRichText(text))
        return text;
    return QString::fromLocal8Bit(bytes);
}

} // namespace

QJsonObject readTimelineJson(const QString &path)
{
    DataFilePath::ReadFailure failure;
    const QByteArray bytes = DataFilePath::readWhole(path, DataFilePath::kRecordSizeLimit, &failure);
    if (failure != DataFilePath::ReadFailure::None) {
        qWarning() << "Couldn't open save file. 01";
        return {};
    }
    // Bytes that are no JSON object give an empty root, yet "sendeDaten" is still added below; an
    // empty result therefore means that reading failed, not that the content was unusable.
    QJsonObject root = QJsonDocument::fromJson(bytes).object();
    const QFileInfo info(path);
    // This is a copy, so it has to be inserted into the root again after the changes. A missing
    // "sendeDaten" starts out empty, and values already stored under the three names are replaced.
    QJsonObject sendeDaten = root.value(QLatin1String("sendeDaten")).toObject();
    sendeDaten.insert(QStringLiteral("fileInfo_birthTime"), info.birthTime().toString(Qt::TextDate));
    sendeDaten.insert(QStringLiteral("fileName"), info.fileName());
    sendeDaten.insert(QStringLiteral("path"), info.filePath());
    root.insert(QStringLiteral("sendeDaten"), sendeDaten);
    return root;
}

QString dailyTimeRangesText(const QJsonObject &sendeDaten, const QString &separator)
{
    return SendungSchedule::timeRangesText(sendeDaten, separator);
}

// Builds the summary line by line in a fixed order. A line depends on whether its key is present,
// not on its value, so a key holding an empty text still prints its label.
QString jsonToText(const QJsonObject &object)
{
    const QJsonObject s = object.value(QLatin1String("sendeDaten")).toObject();
    qDebug() << "jsonToText( QJsonObject object)" << stringOf(s, "nameSendung");
    const auto has = [&s](const char *key) { return s.contains(QLatin1String(key)); };
    const QString lineBreak = QStringLiteral("<br>");

    QString text;
    if (has("zeitErstellungSendung"))
        text += QStringLiteral("Erstellt: ") + escaped(timeOf(s, "zeitErstellungSendung")) + lineBreak;
    else if (has("fileInfo_birthTime"))
        text += QStringLiteral("Erstellt: ") + escaped(stringOf(s, "fileInfo_birthTime")) + lineBreak;
    if (has("nameSendung"))
        text += QStringLiteral("Name: ") + escaped(stringOf(s, "nameSendung")) + lineBreak;
    // The default matters only for the comparison with "Dauer-Sendung" below; without "typ" no
    // kind line is written.
    QString kind = QStringLiteral("Datei");
    if (has("typ")) {
        kind = stringOf(s, "typ");
        text += QStringLiteral("Typ: ") + escaped(kind) + lineBreak;
    }
    if (has("endeSendung")) {
        // An endless sending shows the infinity sign whatever end is stored.
        if (kind == QLatin1String("Dauer-Sendung")) {
            text += QStringLiteral("Ende: ") + QChar(0x221E) + lineBreak;
        } else {
            // Stored sendings write "dd.MM.yyyy HH:mm:ss"; older files the date-time's default text.
            const QString stored = timeOf(s, "endeSendung");
            QDateTime end = parseDateTime(stored);
            if (!end.isValid())
                end = QDateTime::fromString(stored, Qt::TextDate);
            // An end that neither format can read gives an empty text after the label. The output
            // comes from the date format alone, so it needs no escaping.
            text += QStringLiteral("Ende: ") + end.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) + lineBreak;
        }
    }
    if (has("intensitaet"))
        text += QStringLiteral("Intensität: ") + escaped(stringOf(s, "intensitaet")) + QStringLiteral("%<br>");

    const auto flag = [&s](const char *key) { return s.value(QLatin1String(key)).toBool(); };
    QString weekdays;
    // Pairs of JSON key and label, in output order. The label carries its own separator: a space
    // up to Saturday, a line break after Sunday.
    const char *const days[][2] = {{"checkBox_Mo", "Mo "}, {"checkBox_Di", "Di "}, {"checkBox_Mi", "Mi "},
                                   {"checkBox_Do", "Do "}, {"checkBox_Fr", "Fr "}, {"checkBox_Sa", "Sa "},
                                   {"checkBox_So", "So<br>"}};
    for (const auto &day : days) {
        if (flag(day[0]))
            weekdays += QString::fromLatin1(day[1]);
    }
    if (flag("checkBox_24Stunden"))
        weekdays += QStringLiteral("täglich 24h<br>");
    if (flag("checkBox_taeglicherZeitraum")) {
        weekdays += QStringLiteral("Täglicher Zeitraum:<br>");
        const QString ranges = dailyTimeRangesText(s, lineBreak);
        if (!ranges.isEmpty())
            weekdays += ranges + lineBreak;
    }
    // The heading appears only when at least one flag is set. With Monday and Wednesday alone the
    // line reads "Wochentage: Mo Mi <br><br>".
    if (!weekdays.isEmpty())
        text += QStringLiteral("Wochentage: ") + weekdays + QStringLiteral("<br><br>");
    return text;
}

QList<TimelineJsonRow> letterRowsFromJson(const QJsonObject &object)
{
    qDebug() << "mainObjektList" << object.keys();
    // constBegin() must not be read on an empty object, so this test has to stay ahead of it.
    if (object.isEmpty())
        return {};
    // Key order is textual, so of the keys "2" and "10" the entry "10" is taken. An entry that is
    // no object acts as an empty one.
    const QJsonObject entry = object.constBegin().value().toObject();
    return getFormsFromJson(entry.value(QLatin1String("destination")).toObject())
           + getFormsFromJson(entry.value(QLatin1String("target")).toObject());
}

QString loadLetterHeaderHtml()
{
    return readTemplate(AppPaths::folder(AppPaths::Folder::Templates) + QStringLiteral("/Briefkopf_Header.html"),
                        false);
}

QString loadLetterFooterHtml()
{
    return readTemplate(AppPaths::folder(AppPaths::Folder::Templates) + QStringLiteral("/BriefFuss_Bottom.html"),
                        true);
}

// Empty fields keep their line breaks, so the block has the same number of lines for every client.
QString clientAddressHtml(const KlientStruct &klient)
{
    return escaped(klient.anrede) + QStringLiteral("<br>  ") + escaped(klient.vorname) + QLatin1Char(' ')
           + escaped(klient.nachname) + QStringLiteral("<br>  ") + escaped(klient.strasse)
           + QStringLiteral("<br><br>  ") + escaped(klient.postleitzahl) + QLatin1Char(' ')
           + escaped(klient.wohnort);
}

QString letterHeadingHtml(const QString &path, const KlientStruct &klient)
{
    QString heading = QStringLiteral("<h2>");
    // The whole path is searched, case-sensitively, so a folder name containing "QiVO_Send"
    // selects the sending heading too.
    heading += path.contains(QLatin1String("QiVO_Send")) ? KlientText::tr("Broadcast") : KlientText::tr("Analysis");
    if (klient.nachname != QLatin1String("Anonym"))
        heading += QStringLiteral(" von ") + escaped(klient.vorname) + QLatin1Char(' ') + escaped(klient.nachname)
                   + QStringLiteral(", geb: ") + escaped(klient.geburtsdatum);
    return heading + QStringLiteral("</h2><br><br><br><br><br>");
}

} // namespace ClientLetter
