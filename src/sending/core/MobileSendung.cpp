/*
 * Provides the parts of an upload: a random ten-character code and its check, the stored record, a
 * note text, and the reading of the answer text. The code alternates consonants and vowels and
 * ends in two digits, as in "BADEFIGO37".
 */
#include "sending/core/MobileSendung.h"

#include "clients/core/KlientStruct.h"
#include "sending/core/SendungSchedule.h"

#include <QRandomGenerator>

namespace MobileSendung {

namespace {

// Drawing and checking share these two sets, so a change here also changes which existing codes
// pass the check.
constexpr char kCodeConsonants[] = "BCDFGHKLMNPRSTVWZ";
constexpr char kCodeVowels[] = "AEIOU";

QChar drawCodeLetter(QRandomGenerator &random, const char *letters, int count)
{
    // The remainder keeps the index below the count, which must not be 0.
    return QLatin1Char(letters[random.generate() % quint32(count)]);
}

} // namespace

QString broadcastCode(QRandomGenerator &random)
{
    QString code;
    code.reserve(10);
    for (int pair = 0; pair < 4; ++pair) {
        // The size includes the closing NUL; without the subtraction it could be drawn as a
        // letter.
        code += drawCodeLetter(random, kCodeConsonants, int(sizeof(kCodeConsonants)) - 1);
        code += drawCodeLetter(random, kCodeVowels, int(sizeof(kCodeVowels)) - 1);
    }
    // Adding 0 to 8 to '1' gives the digits 1 to 9, so a 0 does not occur.
    for (int digit = 0; digit < 2; ++digit)
        code += QChar(QLatin1Char('1').unicode() + char16_t(random.generate() % 9u));
    return code;
}

bool isBroadcastCode(const QString &text)
{
    if (text.size() != 10)
        return false;
    for (int i = 0; i < 8; ++i) {
        // Even positions need a consonant and odd ones a vowel; the comparison is case-sensitive,
        // so lower-case letters fail.
        const QLatin1String letters(i % 2 == 0 ? kCodeConsonants : kCodeVowels);
        if (!letters.contains(text.at(i)))
            return false;
    }
    return text.at(8) >= QLatin1Char('1') && text.at(8) <= QLatin1Char('9') && text.at(9) >= QLatin1Char('1')
           && text.at(9) <= QLatin1Char('9');
}

QJsonObject uploadRecord(const QString &code, const QDateTime &created, const QString &note,
                         const KlientStruct &client)
{
    QJsonObject record;
    record.insert(QStringLiteral("typ"), QStringLiteral("Upload"));
    record.insert(QStringLiteral("nameSendung"), code);
    record.insert(QStringLiteral("zeitErstellungSendung"), created.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
    record.insert(QStringLiteral("notiz"), note);
    return SendungSchedule::withClientKeys(record, client);
}

QString noteText(const QDateTime &now, const KlientStruct &client)
{
    return QStringLiteral("Sendung an Mobilger\u00e4t \n") + now.toString(QStringLiteral("dd.MM.yyyy hh:mm"))
           + QStringLiteral("Uhr \n") + client.nachname + QStringLiteral(", ") + client.vorname;
}

namespace {

// The first marker found decides, so the order matters: an answer with both an error marker and
// the success text counts as the error.
UploadAnswer classifyMarkers(const QString &answer, const char *wrongTypeMarker, bool withSuccess)
{
    if (answer.contains(QLatin1String("error-file-too-large")))
        return UploadAnswer::FileTooLarge;
    if (answer.contains(QLatin1String(wrongTypeMarker)))
        return UploadAnswer::WrongFileType;
    if (answer.contains(QLatin1String("error-ip")))
        return UploadAnswer::FileLimit;
    if (answer.contains(QLatin1String("error-name-used")))
        return UploadAnswer::NameUsed;
    if (withSuccess && answer.contains(QLatin1String("New record created successfully")))
        return UploadAnswer::Success;
    return UploadAnswer::Unknown;
}

} // namespace

UploadAnswer classifyUploadAnswer(const QString &answer)
{
    return classifyMarkers(answer, "error-no-php-files", true);
}

// Success is not looked for here, so an answer with only the success text comes back as Unknown.
UploadAnswer classifyOlderUploadAnswer(const QString &answer)
{
    return classifyMarkers(answer, "error-wrong-files", false);
}

} // namespace MobileSendung
