/*
 * Stores a row as a versioned JSON object and rebuilds it later. create and restore share two
 * tables that tie member names to fields of DatenbankForm, so texts and print flags are written
 * and read under the same names. The picture itself is not stored, only whether there was one;
 * restore takes it from the row that came with the sending or from the source database.
 */
#include "mainwindow/core/AblageTransferSnapshot.h"

#include "databases/core/EntryPictures.h"

#include <QFileInfo>
#include <QJsonArray>

namespace AblageTransferSnapshot {

namespace {

// These three readers check the type strictly: a value of another type counts as missing and gives
// the fallback, here a null string.
QString snapshotText(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

int snapshotInt(const QJsonObject &object, const char *key, int fallback)
{
    const QJsonValue value = object.value(QLatin1String(key));
    // A number with a fraction also gives the fallback, because toInt accepts whole numbers only.
    return value.isDouble() ? value.toInt(fallback) : fallback;
}

bool snapshotBool(const QJsonObject &object, const char *key, bool fallback)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isBool() ? value.toBool() : fallback;
}

struct PrintFlag
{
    const char *key;
    bool DatenbankForm::*field;
};

// A flag added here is both saved and restored. Older snapshots lack its member, and restore then
// reads it as true.
const PrintFlag kPrintFlags[] = {
    {"isBildForPrint", &DatenbankForm::isBildForPrint},
    {"isDatenbankeintragForPrint", &DatenbankForm::isDatenbankeintragForPrint},
    {"isIntensitaetForPrint", &DatenbankForm::isIntensitaetForPrint},
    {"isDatenbankNameForPrint", &DatenbankForm::isDatenbankNameForPrint},
    {"isBeschreibungForPrint", &DatenbankForm::isBeschreibungForPrint},
    {"isSendetextForPrint", &DatenbankForm::isSendetextForPrint},
    {"isFokustextForPrint", &DatenbankForm::isFokustextForPrint},
    {"isKreisDiagrammForPrint", &DatenbankForm::isKreisDiagrammForPrint},
    {"isBalkenDiagrammForPrint", &DatenbankForm::isBalkenDiagrammForPrint},
    {"isEbenenForPrint", &DatenbankForm::isEbenenForPrint},
    {"isLegendeForPrint", &DatenbankForm::isLegendeForPrint},
    {"isRateForPrint", &DatenbankForm::isRateForPrint},
};

struct TextMember
{
    const char *key;
    QString DatenbankForm::*field;
};

// Renaming a key here makes restore read an empty text from snapshots written under the former
// name.
const TextMember kTexts[] = {
    {"datenbankName", &DatenbankForm::datenbankName}, {"text", &DatenbankForm::text},
    {"beschreibung", &DatenbankForm::beschreibung},   {"sendeText", &DatenbankForm::sendeText},
    {"quelle", &DatenbankForm::quelle},               {"externerLink", &DatenbankForm::externerLink},
    {"fotoName", &DatenbankForm::fotoName},           {"potenz", &DatenbankForm::potenz},
    {"rate", &DatenbankForm::rate},                   {"fokus", &DatenbankForm::fokus},
    {"datenbankPfad", &DatenbankForm::datenbankPfad},
};

} // namespace

QJsonObject create(const DatenbankForm &form)
{
    QJsonObject snapshot;
    snapshot.insert(QStringLiteral("version"), kVersion);
    // Tells restore whether to look for a picture at all.
    snapshot.insert(QStringLiteral("hasBild"), !form.picture.isNull());
    snapshot.insert(QStringLiteral("datenbankNummer"), form.datenbankNummer);
    snapshot.insert(QStringLiteral("wertigkeit"), form.wertigkeit);
    snapshot.insert(QStringLiteral("intensity"), form.intensity);
    snapshot.insert(QStringLiteral("intensityRange"), form.intensityRange);
    snapshot.insert(QStringLiteral("sourceRowId"), form.sourceRowId);
    snapshot.insert(QStringLiteral("intensityIsPlusMinus"), form.intensityIsPlusMinus);
    for (const TextMember &member : kTexts)
        snapshot.insert(QLatin1String(member.key), form.*member.field);

    // Shares are stored as signed 32-bit numbers and cast back in restore. A share of 4294967295
    // is written as -1 and becomes 4294967295 again.
    QJsonArray shares;
    for (const quint32 share : form.ebenenProzente)
        shares.append(qint32(share));
    snapshot.insert(QStringLiteral("ebenenProzente"), shares);
    snapshot.insert(QStringLiteral("ebeneName"), form.ebenenSystem.name);
    snapshot.insert(QStringLiteral("ebeneBeschreibung"), form.ebenenSystem.beschreibung);
    // An array of name and value pairs keeps the order of the levels and also two levels of the
    // same name, which members of a single object could not.
    QJsonArray levels;
    for (const auto &level : form.ebenenSystem.ebenen)
        levels.append(QJsonObject{{QStringLiteral("name"), level.first}, {QStringLiteral("wert"), level.second}});
    snapshot.insert(QStringLiteral("singleEbenen"), levels);

    for (const PrintFlag &flag : kPrintFlags)
        snapshot.insert(QLatin1String(flag.key), form.*flag.field);
    // Stands outside the flag table because its fallback in restore is false, while the table's
    // flags fall back to true.
    snapshot.insert(QStringLiteral("isBildanalyseResult"), form.isBildanalyseResult);
    return snapshot;
}

bool restore(const QJsonObject &snapshot, const DatenbankForm &sendungsinhalt, DatenbankForm *restored)
{
    // Nothing is written to the target when the call is refused. A missing version counts as 0 in
    // this comparison.
    if (!restored || snapshotInt(snapshot, "version", 0) != kVersion)
        return false;

    // Filled locally and assigned at the end, so the target may even be the same object as
    // sendungsinhalt, whose picture is still needed further down.
    DatenbankForm form;
    form.datenbankNummer = snapshotInt(snapshot, "datenbankNummer", 0);
    form.wertigkeit = snapshotInt(snapshot, "wertigkeit", 0);
    form.intensity = snapshotInt(snapshot, "intensity", 0);
    form.intensityIsPlusMinus = snapshotBool(snapshot, "intensityIsPlusMinus", true);
    // The range is held between 1 and 1000: a stored 0 becomes 1, 5000 becomes 1000, and a missing
    // value gives 10.
    form.intensityRange = qBound(1, snapshotInt(snapshot, "intensityRange", 10), 1000);
    form.sourceRowId = snapshotInt(snapshot, "sourceRowId", -1);
    for (const TextMember &member : kTexts)
        form.*member.field = snapshotText(snapshot, member.key);

    const QJsonArray shares = snapshot.value(QStringLiteral("ebenenProzente")).toArray();
    // Entries beyond kMaxListLength are dropped without refusing the snapshot; the same holds for
    // the levels below.
    for (qsizetype i = 0; i < qMin<qsizetype>(shares.size(), kMaxListLength); ++i)
        form.ebenenProzente.append(quint32(shares.at(i).toInt(0)));
    form.ebenenSystem.name = snapshotText(snapshot, "ebeneName");
    form.ebenenSystem.beschreibung = snapshotText(snapshot, "ebeneBeschreibung");
    const QJsonArray levels = snapshot.value(QStringLiteral("singleEbenen")).toArray();
    for (qsizetype i = 0; i < qMin<qsizetype>(levels.size(), kMaxListLength); ++i) {
        const QJsonObject level = levels.at(i).toObject();
        form.ebenenSystem.ebenen.append({snapshotText(level, "name"), snapshotText(level, "wert")});
    }

    for (const PrintFlag &flag : kPrintFlags)
        form.*flag.field = snapshotBool(snapshot, flag.key, true);
    form.isBildanalyseResult = snapshotBool(snapshot, "isBildanalyseResult", false);

    if (snapshotBool(snapshot, "hasBild", false)) {
        // The picture that came with the row is preferred; the database is asked only when that
        // one is null.
        form.picture = sendungsinhalt.picture;
        // Only a remedy database is opened for the picture, never another file a sending names.
        if (form.picture.isNull() && form.datenbankPfad.endsWith(QLatin1String(".pro"), Qt::CaseInsensitive))
            ensureFullResolutionPicture(form);
        // A picture whose source entry cannot be reached here, through an id below 1 or a path
        // that does not exist, is marked with -1 as having no source. If no picture was found, the
        // stored id stays.
        if (!form.picture.isNull() && (form.sourceRowId < 1 || !QFileInfo::exists(form.datenbankPfad)))
            form.sourceRowId = -1;
    }
    *restored = form;
    return true;
}

} // namespace AblageTransferSnapshot
