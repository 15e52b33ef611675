/*
 * Converts the JSON of filing areas and sendings into DatenbankForm rows and a schedule record.
 * The row readers pick a part of the document, walk its members in name order and fill one form
 * per member, reading source, text fields and print flags in separate steps. Destination rows can
 * afterwards be replaced by their transfer snapshots. savedDataTable takes a path of its own that
 * handles pictures as QImage and collects database pictures for one joint read.
 */
#include "mainwindow/core/AblageJson.h"

#include "app/core/GlobalValues.h"
#include "databases/core/EntryPictures.h"
#include "databases/core/ProPictureReader.h"
#include "mainwindow/core/AblageTransferSnapshot.h"
#include "sending/core/SendungDates.h"
#include "sending/core/SendungMoments.h"

#include <QDateTime>
#include <QDebug>
#include <QHash>
#include <QJsonArray>
#include <QLocale>

namespace AblageJson {

namespace {

// Any gap on the way, a missing entry, a missing part or a value of another type, ends as an empty
// object, so the callers simply loop over no rows.
QJsonObject partOf(const QJsonObject &document, const char *part)
{
    const QJsonValue entry = document.value(QStringLiteral("00001"));
    if (!entry.isObject())
        return {};
    return entry.toObject().value(QLatin1String(part)).toObject();
}

// The print flags that only make sense for a row with levels.
void clearLevelPrintFlags(DatenbankForm &form)
{
    // Both lists must be filled for the flags to survive: a row with percentages but no named
    // levels loses them as well.
    if (!form.ebenenProzente.isEmpty() && !form.ebenenSystem.ebenen.isEmpty())
        return;
    form.isKreisDiagrammForPrint = false;
    form.isBalkenDiagrammForPrint = false;
    form.isEbenenForPrint = false;
    form.isLegendeForPrint = false;
}

// The fields every row reader takes the same way; the source members and the picture are read
// by the caller.
void readRowFields(const QJsonObject &row, DatenbankForm &form)
{
    form.text = row.value(QStringLiteral("text")).toString();
    // The presence test leaves the form's default in place when the member is missing, and so does
    // the placeholder text. An empty string in the file does overwrite the default.
    if (row.contains(QStringLiteral("sendeText"))) {
        const QString sendeText = row.value(QStringLiteral("sendeText")).toString();
        if (sendeText != QLatin1String("DB_SendeText"))
            form.sendeText = sendeText;
    }
    if (row.contains(QStringLiteral("beschreibung"))) {
        const QString beschreibung = row.value(QStringLiteral("beschreibung")).toString();
        if (beschreibung != QLatin1String("DB_Beschreibung"))
            form.beschreibung = beschreibung;
    }
    // A share that is not a whole number becomes 0 instead of being skipped, so the shares after
    // it keep their positions.
    for (const QJsonValue &share : row.value(QStringLiteral("ebenenProzente")).toArray())
        form.ebenenProzente.append(quint32(share.toInt(0)));
    // Each element is an object whose member name is the level's name and whose value is its text:
    // {"A": "12"} gives the pair ("A", "12"). An element that is not an object adds nothing.
    for (const QJsonValue &element : row.value(QStringLiteral("singleEbenenList")).toArray()) {
        const QJsonObject level = element.toObject();
        for (const QString &name : level.keys())
            form.ebenenSystem.ebenen.append({name, level.value(name).toString()});
    }
    form.intensity = row.value(QStringLiteral("intensity")).toInt(0);
    form.datenbankName = row.value(QStringLiteral("datenbankName")).toString();
    form.potenz = row.value(QStringLiteral("potenz")).toString();
    form.fokus = row.value(QStringLiteral("fokus")).toString();
}

const QHash<QString, int> &germanMonths()
{
    // Built once and then shared. The lookup is exact, so "dezember" or a shortened month name is
    // not found.
    static const QHash<QString, int> months{
        {QStringLiteral("Januar"), 1},   {QStringLiteral("Februar"), 2},  {QStringLiteral("März"), 3},
        {QStringLiteral("April"), 4},    {QStringLiteral("Mai"), 5},      {QStringLiteral("Juni"), 6},
        {QStringLiteral("Juli"), 7},     {QStringLiteral("August"), 8},   {QStringLiteral("September"), 9},
        {QStringLiteral("Oktober"), 10}, {QStringLiteral("November"), 11}, {QStringLiteral("Dezember"), 12},
    };
    return months;
}

// Shown and printed with the sending: German day and month names ("Mo. 15. Dezember 2026").
QString displayText(const QDateTime &time)
{
    // The locale is named outright so that the text does not change with the system's language
    // setting.
    return QLocale(QLocale::German, QLocale::Germany).toString(time, QStringLiteral("ddd dd. MMMM yyyy, HH:mm:ss"));
}

// The older form: weekday, German month name, day, time and year.
QString olderSendungTime(QString text)
{
    static const char *const weekdays[] = {"Fr", "Mo", "Di", "Mi", "Do", "Sa", "So"};
    for (const char *day : weekdays)
        text.replace(QLatin1String(day) + QLatin1Char('.'), QLatin1String(day));
    // "Sa. Dezember 12 15:49:39 2026" splits into weekday, month, day, clock and year, and comes
    // out as "Sa. 12. Dezember 2026, 15:49:39". The weekday only fills its place and is not
    // compared with the date. A doubled blank adds an empty part and makes the text invalid.
    const QStringList parts = text.split(QLatin1Char(' '));
    if (parts.size() != 5) {
        qDebug() << "Invalid date format!";
        return {};
    }
    const int day = parts.at(2).toInt();
    const int year = parts.at(4).toInt();
    // The clock is cut at fixed places, 0, 3 and 6, so the hour needs two digits. A missing part
    // reads as 0: "15:49" gives second 0.
    const QString &clock = parts.at(3);
    const int hour = clock.mid(0, 2).toInt();
    const int minute = clock.mid(3, 2).toInt();
    const int second = clock.mid(6, 2).toInt();
    const auto month = germanMonths().constFind(parts.at(1));
    if (month == germanMonths().constEnd()) {
        qDebug() << "Invalid month name!";
        return {};
    }
    const QDateTime time(QDate(year, month.value(), day), QTime(hour, minute, second));
    // Catches numbers that parse but name no real moment, such as 31 February or hour 25.
    if (!time.isValid()) {
        qDebug() << "Invalid QDateTime object!";
        return {};
    }
    qDebug() << "Converted QDateTime:" << time.toString();
    return displayText(time);
}

} // namespace

// The order is that of text, not of numbers: without zero padding, "zeile10" would come before
// "zeile2".
QStringList sortedRowKeys(const QJsonObject &rows)
{
    // QJsonObject keeps its members sorted by name.
    return rows.keys();
}

namespace {

// Kept apart from the picture so that savedDataTable can read these members without creating a
// QPixmap.
void readSourceMembers(const QJsonObject &row, DatenbankForm &form)
{
    if (row.contains(QStringLiteral("sourceRowId")))
        form.sourceRowId = row.value(QStringLiteral("sourceRowId")).toInt(-1);
    if (row.contains(QStringLiteral("datenbankPfad")))
        form.datenbankPfad = row.value(QStringLiteral("datenbankPfad")).toString();
}

// Decides for both picture paths whether a database is asked: the id must be at least 1 and the
// path must end in ".pro", in upper or lower case.
bool hasSourcePicture(const DatenbankForm &form)
{
    return form.sourceRowId >= 1 && form.datenbankPfad.endsWith(QLatin1String(".pro"), Qt::CaseInsensitive);
}

} // namespace

void readRowSource(const QJsonObject &row, DatenbankForm &form, const QSize &thumbnail)
{
    // Must come first, because hasSourcePicture looks at the id and path just read.
    readSourceMembers(row, form);
    const QString encoded = row.value(QStringLiteral("picture")).toString();
    // An embedded picture takes precedence. If its data cannot be decoded, the source entry is not
    // tried and the form's picture stays as it was.
    if (!encoded.isEmpty()) {
        QPixmap picture;
        if (picture.loadFromData(QByteArray::fromBase64(encoded.toLatin1())))
            form.picture = picture;
    } else if (hasSourcePicture(form)) {
        form.picture = loadProEntryPicture(form.datenbankPfad, form.sourceRowId, thumbnail);
    }
}

DatenbankForm readRow(const QJsonObject &row, bool clearLevelFlags)
{
    DatenbankForm form;
    readRowSource(row, form);
    readRowFields(row, form);
    // Only possible after readRowFields: before it the level lists are still empty, and the flags
    // would be cleared for each row.
    if (clearLevelFlags)
        clearLevelPrintFlags(form);
    return form;
}

QList<DatenbankForm> destinationRows(const QJsonObject &document)
{
    const QJsonObject rows = partOf(document, "destination");
    QList<DatenbankForm> list;
    list.reserve(rows.size());
    for (const QString &key : sortedRowKeys(rows)) {
        // A member that is not an object still gives a row with default fields. The list therefore
        // has one form per key, which destinationRowsWithSnapshots relies on to match them by
        // index.
        DatenbankForm form = readRow(rows.value(key).toObject());
        qDebug() << "jsonToQList_destinationSchleife" << form.text;
        list.append(form);
    }
    return list;
}

QList<DatenbankForm> destinationRowsWithSnapshots(const QJsonObject &document)
{
    // The ordinary rows are read first for two reasons: each one stays in place when its snapshot
    // is missing or refused, and restore takes the picture from it.
    QList<DatenbankForm> list = destinationRows(document);
    if (list.isEmpty())
        return list;
    const QJsonObject rows = partOf(document, "destination");
    const QStringList keys = sortedRowKeys(rows);
    const QString snapshotKey = GlobalValues::sendenSnapshotKey();
    for (qsizetype i = 0; i < qMin(keys.size(), list.size()); ++i) {
        const QJsonObject snapshot = rows.value(keys.at(i)).toObject().value(snapshotKey).toObject();
        if (snapshot.isEmpty())
            continue;
        DatenbankForm restored;
        // The row is replaced only on success; a refused snapshot leaves the row read above.
        if (AblageTransferSnapshot::restore(snapshot, list.at(i), &restored))
            list[i] = restored;
    }
    return list;
}

QList<DatenbankForm> targetRows(const QJsonObject &document)
{
    const QJsonObject rows = partOf(document, "target");
    QList<DatenbankForm> list;
    for (const QString &key : sortedRowKeys(rows)) {
        const QJsonObject row = rows.value(key).toObject();
        // Source members are not read here, so id and path keep their defaults and no database is
        // opened for a target row. A picture can only come from embedded PNG data.
        DatenbankForm form;
        const QString encoded = row.value(QStringLiteral("picture")).toString();
        if (!encoded.isEmpty()) {
            QPixmap picture;
            if (picture.loadFromData(QByteArray::fromBase64(encoded.toLatin1()), "PNG"))
                form.picture = picture;
        }
        readRowFields(row, form);
        clearLevelPrintFlags(form);
        qDebug() << "jsonToQList_target Schleife" << form.text;
        list.append(form);
    }
    return list;
}

QString sendungDisplayTime(const QString &text)
{
    // The sending window's reader knows the stored form "dd.MM.yyyy HH:mm:ss" and the ISO
    // forms; the five-part form of older files comes after it.
    const QDateTime stored = text.trimmed().isEmpty() ? QDateTime() : parseDateTime(text);
    if (stored.isValid())
        return displayText(stored);
    return olderSendungTime(text);
}

DatenbankForm sendeDatenRecord(const QJsonObject &document)
{
    DatenbankForm form;
    const QJsonValue value = document.value(QStringLiteral("sendeDaten"));
    // Without a schedule object the form goes back as constructed, with no record created for it.
    if (!value.isObject())
        return form;
    const QJsonObject daten = value.toObject();
    SendeDaten record;
    // Copies only members that are present, so a missing one keeps the default of SendeDaten. A
    // present value that is not a string empties the field.
    const auto text = [&daten](const char *key, QString &field) {
        if (daten.contains(QLatin1String(key)))
            field = daten.value(QLatin1String(key)).toString();
    };
    text("klient_nachname", record.klient_nachname);
    text("klient_vorname", record.klient_vorname);
    text("klient_geburt", record.klient_geburt);
    text("klient_plz", record.klient_plz);
    text("klient_strasse", record.klient_strasse);
    text("klient_wohnort", record.klient_wohnort);
    if (daten.contains(QStringLiteral("durationSeconds")))
        record.durationSeconds = daten.value(QStringLiteral("durationSeconds")).toInt(0);
    // Start and end are turned into the display form; a time that cannot be read leaves the field
    // empty.
    if (daten.contains(QStringLiteral("endeSendung")))
        record.endeSendung = sendungDisplayTime(SendungMoments::localText(daten, QStringLiteral("endeSendung")));
    if (daten.contains(QStringLiteral("intensitaet")))
        record.intensitaet = daten.value(QStringLiteral("intensitaet")).toInt(0);
    if (daten.contains(QStringLiteral("later")))
        record.later = daten.value(QStringLiteral("later")).toBool(false);
    text("nameSendung", record.nameSendung);
    if (daten.contains(QStringLiteral("now")))
        record.now = daten.value(QStringLiteral("now")).toBool(false);
    if (daten.contains(QStringLiteral("startSendung")))
        record.startSendung = sendungDisplayTime(SendungMoments::localText(daten, QStringLiteral("startSendung")));
    text("typ", record.typ);
    // Unlike start and end, this time is kept as localText returns it and is not put into the
    // display form.
    if (daten.contains(QStringLiteral("zeitErstellungSendung")))
        record.zeitErstellungSendung = SendungMoments::localText(daten, QStringLiteral("zeitErstellungSendung"));
    qDebug() << "jsonToQList_sendeDatenSchleife" << record.nameSendung;
    // The record must be complete by now, as the form shares it as const. The move also empties
    // the local copy, so the log line has to stand before it.
    form.sendeDaten = QSharedPointer<const SendeDaten>::create(std::move(record));
    return form;
}

DatenbankForm savedDataRow(const QJsonObject &row)
{
    // Passing false keeps the chart, level and legend flags even when the row has no levels.
    return readRow(row, false);
}

SavedDataTable savedDataTable(const QJsonObject &rows, const std::atomic<bool> *stop)
{
    SavedDataTable table;
    const QStringList keys = sortedRowKeys(rows);
    table.rows.reserve(keys.size());
    table.descriptions.reserve(keys.size());
    table.pictures.reserve(keys.size());
    // These two lists run in step: entry k of sources belongs to table row rowOfSource[k]. If rows
    // 1 and 3 of four need a database picture, rowOfSource is {1, 3} and the second picture read
    // goes to row 3.
    QList<std::pair<QString, int>> sources;
    QList<qsizetype> rowOfSource;
    for (const QString &key : keys) {
        const QJsonObject row = rows.value(key).toObject();
        // form.picture is left null on purpose of the thread rule: a QPixmap belongs to the GUI
        // thread, while a QImage may be decoded on another one.
        DatenbankForm form;
        readSourceMembers(row, form);
        readRowFields(row, form);
        QImage picture;
        const QString encoded = row.value(QStringLiteral("picture")).toString();
        if (!encoded.isEmpty()) {
            picture = QImage::fromData(QByteArray::fromBase64(encoded.toLatin1()));
        } else if (hasSourcePicture(form)) {
            sources.append({form.datenbankPfad, form.sourceRowId});
            // The size is the index this row is about to get, so it must be taken before the row
            // is appended below.
            rowOfSource.append(table.rows.size());
        }
        table.rows.append(form);
        // Taken straight from the JSON, so the placeholder "DB_Beschreibung", which the form
        // leaves out, appears here.
        table.descriptions.append(row.value(QStringLiteral("beschreibung")).toString());
        // Appended even when null, so that rows, descriptions and pictures keep the same length
        // and index.
        table.pictures.append(picture);
    }
    if (!sources.isEmpty()) {
        ProPictureReader reader;
        // One call gets the whole list of sources, and its results are matched to them by
        // position. The loop follows the size of the result, so rows without one keep their null
        // picture.
        const QList<QImage> read = reader.pictures(sources, kRowThumbnail, nullptr, stop);
        for (qsizetype i = 0; i < read.size(); ++i)
            table.pictures[rowOfSource.at(i)] = read.at(i);
    }
    return table;
}

} // namespace AblageJson
