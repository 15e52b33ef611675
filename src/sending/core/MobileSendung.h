#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

class QRandomGenerator;
struct KlientStruct;

// The pieces of a sending handed to the mobile app: the broadcast code under which the app
// fetches it, the upload schedule record, and the reading of the server's answer.
namespace MobileSendung {

// Ten characters: consonant, vowel four times over (consonants without J, Q, X, Y), then two
// digits from 1 to 9. One 32-bit draw per character.
QString broadcastCode(QRandomGenerator &random);
// True for a text of that pattern.
bool isBroadcastCode(const QString &text);

// The upload schedule record: "typ" "Upload", "nameSendung" the code, "zeitErstellungSendung"
// the creation time as "dd.MM.yyyy hh:mm:ss", "notiz" and the six client keys; no start, end
// or status.
QJsonObject uploadRecord(const QString &code, const QDateTime &created, const QString &note,
                         const KlientStruct &client);

// The mobile page's note: "Sendung an Mobilgerät \n" + "dd.MM.yyyy hh:mm" + "Uhr \n" +
// last name + ", " + first name.
QString noteText(const QDateTime &now, const KlientStruct &client);

// What the server's answer to an upload says; the first marker found decides, in the order
// of the enumeration.
enum class UploadAnswer { FileTooLarge, WrongFileType, FileLimit, NameUsed, Success, Unknown };
// The current answer markers ("error-no-php-files" for the file type).
UploadAnswer classifyUploadAnswer(const QString &answer);
// The older markers ("error-wrong-files" for the file type, no success marker).
UploadAnswer classifyOlderUploadAnswer(const QString &answer);

} // namespace MobileSendung
