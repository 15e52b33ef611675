#pragma once

#include "network/core/SyncFile.h"

#include <QByteArray>
#include <QList>
#include <QNetworkRequest>
#include <QPair>
#include <QString>
#include <QUrl>

class QHttpMultiPart;
class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;

// The requests and replies of the vendor's web server: three scripts on one host, GET requests
// with query fields and form-data POST uploads; replies are plain-text tokens, the JSON list
// of the account's files, or the bytes of a file.
namespace ServerProtocol {

enum class Script {
    Files,      // the account's own files: list, download, upload, restore, remove
    Databases,  // databases: download, upload
    Sending,    // sendings for the mobile app: code check, upload
};

using Fields = QList<QPair<QString, QString>>;

QString scriptPath(Script script);
// scheme://host[:port]/path: the scheme follows the current transfer mode (https unless the
// plain-http code word is set and the host is a loopback address), host and port the settings.
QUrl scriptUrl(Script script);
// The script's address with the fields as its query, in the given order, percent-encoded as
// UTF-8 (every character but the unreserved ones, so '+', '&' and '=' travel encoded).
QUrl queryUrl(Script script, const Fields &fields);
// A plain GET request: no header of its own. In the plain-http mode a redirect is followed only
// to the same scheme, host and port.
QNetworkRequest getRequest(Script script, const Fields &fields);
QNetworkRequest postRequest(Script script);

// "5.2.11"
QString versionText();

// What the uploads tell the server about this installation.
struct ClientDescription
{
    QString userName;         // USER, or USERNAME when that is empty
    QString cpu;              // QSysInfo::currentCpuArchitecture()
    QString documentsFolder;  // the writable documents location
    QString language;         // the system locale's name, e.g. de_DE
    static ClientDescription current();
};

// Upload body of a file (first part "fileNameUpload" for the upload of a file, "fileNameDatabase"
// for the upload of a database): the file's
// name, the client description, its content in "SendungDatabase", the account key and the
// modification time. The caller hands it to the reply (setParent) so it lives as long.
QHttpMultiPart *fileUploadBody(const QString &firstPartName, const SyncFile &file, const QString &regKey,
                               const ClientDescription &client);
// The same body with the content read from `content` as the request goes out, never held whole;
// the device, open for reading, becomes the body's child.
QHttpMultiPart *fileUploadBody(const QString &firstPartName, const SyncFile &file, QIODevice *content,
                               const QString &regKey, const ClientDescription &client);
// Posts the file to the script with its content streamed from `content` (open for reading, it
// becomes the body's child), the account key and this computer's description; the reply's
// answer is bounded as an upload's answer is, and the body lives as long as the reply.
QNetworkReply *postFileUpload(QNetworkAccessManager &manager, Script script, const QString &firstPartName,
                              const SyncFile &file, QIODevice *content, const QString &regKey);
// Upload body of an enciphered sending for the mobile app.
QHttpMultiPart *sendingUploadBody(const QString &code, const QByteArray &sending, const QString &accountKey,
                                  const ClientDescription &client);

// The download refusal "download-failed": only a reply that is the token itself, after white
// space is trimmed, or begins with it. A file whose content or name merely contains the text is
// no refusal.
bool isDownloadRefusal(const QByteArray &body);

// What a removal (R5) or a restore (R4) answer says. Only the success token counts as done; the
// failure token or an empty body is the server's refusal; any other answer (a maintenance page,
// "OK") is not understood, and the caller tells the user what the server said.
enum class CloudFileAnswer { Done, Refused, NotUnderstood };
CloudFileAnswer removalAnswer(const QByteArray &body);
CloudFileAnswer restoreAnswer(const QByteArray &body);

// What the code check (R8) says: a used code is answered with the marker "error-name-used" and
// the number of sendings under it (nameCheckNumber), a free code with an empty body. Any other
// answer (a maintenance page, "OK", a number alone) is not understood: it tells nothing about
// the code.
struct NameCheckAnswer
{
    bool understood = false;
    int number = 0;
};
NameCheckAnswer nameCheckAnswer(const QString &answer);

// The server's words as a message may quote them: read as UTF-8, the tags and scripts of an
// HTML page taken out, control characters and runs of white space as one space, cut to a
// readable length; "(leer)" for an empty answer. Show it as plain text.
QString answerExcerpt(const QByteArray &body);

// The number of a used sending code: the text after the first "#" (from the start when there
// is none) up to the first "%" behind it (to the end otherwise), read as a decimal integer;
// 0 when it is none.
int nameCheckNumber(const QString &answer);

// Why a request failed, in German on one line, without the server's address (Qt's own texts
// quote the whole address with the query, which carries the account key): an answer of the
// server with its status code, a German word for it and the server's reason phrase shortened
// ("der Server meldet Fehler 503 – Dienst nicht verfügbar („Service Unavailable“)"); a
// connection that could not be made or broke off; a request that timed out, or one ended for
// its size (ReplyLimit), its deadline or its rate (ReplyDeadline). Show it as plain text.
QString errorText(const QNetworkReply *reply);

// Whether a failed request says that the server cannot be reached now: no connection, the
// connection broken off, no answer in time, or an answer 502, 503 or 504 (the server or its
// gateway unavailable). A run that meets a few of them in a row stops (TransferReport).
bool isServerUnreachable(const QNetworkReply *reply);

// Whether a failed request says that the server refuses the account's login (401): every
// further request of the run would be refused the same way, so the run stops (TransferReport).
bool isLoginRefused(const QNetworkReply *reply);

// What the answer to an upload of a file or a database (R3, R7) says. The protocol names its
// refusal words; an HTML page (an error or maintenance page) is no answer of the script either.
// Any other answer counts as accepted, as the protocol has it.
enum class UploadAnswer { Accepted, TooLarge, WrongFileType, DayLimit, NameUsed, WebPage };
UploadAnswer uploadAnswer(const QByteArray &body);
// Why an upload was refused, in German, for the line naming its file; for a web page with
// what it says, shortened.
QString uploadRefusalText(UploadAnswer answer, const QByteArray &body);

// A text of the server (a reason phrase, a name) as one shortened line of plain text: control
// and format characters and runs of white space as one space, cut with "…" after `length`
// characters.
QString shortLine(const QString &text, int length = 80);

// Every request ends as failed when nothing has been transferred for this long (30 s); tests
// shorten it.
int transferTimeoutMs();
void setTransferTimeoutMs(int ms);

// The user's Cancel: ends the transfer; its completion handling sees wasAbortedByUser and
// reports no failure.
void abortByUser(QNetworkReply *reply);
bool wasAbortedByUser(const QNetworkReply *reply);

// The first bytes of a received file, enough to tell a refusal token from a file.
QByteArray fileStart(const QString &path);

} // namespace ServerProtocol
