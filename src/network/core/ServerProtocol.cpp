/*
 * Builds the addresses, requests and multipart bodies for three scripts on the configured server,
 * and turns what comes back into enums, numbers and German messages. A GET runs from scriptUrl
 * through queryUrl into protocolRequest; an upload pairs postRequest with a body put together from
 * protocolFormPart pieces. Once a reply has ended, the answer functions judge its body, while
 * errorText, isServerUnreachable and isLoginRefused judge the reply object itself. The state kept
 * between calls is the transfer time-out, shared by the whole process, and a mark on the reply
 * that sets a user's cancel apart from a time-out.
 */
#include "network/core/ServerProtocol.h"

#include "app/core/AppPaths.h"
#include "app/core/GlobalValues.h"
#include "network/core/ReplyDeadline.h"
#include "network/core/ReplyLimit.h"
#include "network/core/ServerSettings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QHttpMultiPart>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSysInfo>

namespace {

// In milliseconds. A request takes the value when it is built, so a change touches later requests
// only, while errorText quotes the value current when it is called: 30000 is shown as "30", 1500
// as "1.5" seconds.
int g_transferTimeoutMs = 30000;
// Name of a dynamic property on the reply, so the mark lives and dies with the request it belongs
// to and needs no table beside it.
const char kAbortedByUser[] = "qivoAbortedByUser";

// One field of a form-data body. The value is held in memory by the part; a streamed value
// replaces it afterwards through setBodyDevice.
QHttpPart protocolFormPart(const QString &name, const QByteArray &body, const QByteArray &contentType = QByteArray())
{
    QHttpPart part;
    // Without a given type the part carries just its disposition header.
    if (!contentType.isEmpty())
        part.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QByteArray("form-data; name=\"") + name.toUtf8() + QByteArray("\""));
    part.setBody(body);
    return part;
}

// In characters, for answerExcerpt; uploadRefusalText shortens the excerpt once more, to 120.
constexpr int kExcerptLength = 200;

// The parts of M1; `content` is the fifth part.
QHttpMultiPart *fileUploadParts(const QString &firstPartName, const SyncFile &file, QHttpPart content,
                                const QString &regKey, const ServerProtocol::ClientDescription &client)
{
    // Has no parent yet: whoever receives the body must give it an owner that lives until the
    // upload has ended.
    auto *body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    body->append(protocolFormPart(firstPartName, file.fileName.toUtf8(), "Content-Type: text/html; charset=UTF-8"));
    body->append(protocolFormPart(QStringLiteral("qivoApp"), "qivo_desktop"));
    body->append(protocolFormPart(QStringLiteral("Version"), ServerProtocol::versionText().toLatin1()));
    body->append(protocolFormPart(QStringLiteral("Language"), client.language.toLatin1()));
    // A part with a device holds just the pointer to it, so the device must outlive the body's
    // use.
    body->append(content);
    body->append(protocolFormPart(QStringLiteral("regKey"), regKey.toLatin1()));
    body->append(protocolFormPart(QStringLiteral("DocumentsFolder"), client.documentsFolder.toLatin1()));
    body->append(protocolFormPart(QStringLiteral("UserName"), client.userName.toLatin1()));
    body->append(protocolFormPart(QStringLiteral("CPU"), client.cpu.toLatin1()));
    body->append(protocolFormPart(QStringLiteral("lastModified"), file.lastModified.toLatin1()));
    return body;
}

// Common reading of the remove and restore answers, which differ only in their two tokens. The
// tokens may stand anywhere in the body.
ServerProtocol::CloudFileAnswer cloudFileAnswer(const QByteArray &body, const char *failed, const char *success)
{
    // Tested before the success token, so an answer holding both counts as refused, and so does an
    // empty one.
    if (body.contains(failed) || body.isEmpty())
        return ServerProtocol::CloudFileAnswer::Refused;
    if (body.contains(success))
        return ServerProtocol::CloudFileAnswer::Done;
    return ServerProtocol::CloudFileAnswer::NotUnderstood;
}

// Plain http goes only to this computer's own server; a redirect may not lead it anywhere
// else (the account key travels in the query). https keeps Qt's rule: no step down to http.
QNetworkRequest protocolRequest(const QUrl &url)
{
    QNetworkRequest request(url);
    // No progress for this long ends the request (Qt restarts the clock on every byte).
    request.setTransferTimeout(g_transferTimeoutMs);
    if (url.scheme() == QLatin1String("http"))
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    return request;
}

} // namespace

QString ServerProtocol::scriptPath(Script script)
{
    // There is no default case, so a compiler can warn when a new Script value has no path here.
    switch (script) {
    case Script::Files:
        return QStringLiteral("/qivo_sync_myFiles01.php");
    case Script::Databases:
        return QStringLiteral("/qivo_KVY_syncMyDatabases02.php");
    case Script::Sending:
        return QStringLiteral("/qivo_KVY_sendung_an_server01.php");
    }
    return {};
}

// The settings are read afresh on each call, so a changed host or port takes effect with the next
// request built.
QUrl ServerProtocol::scriptUrl(Script script)
{
    const ServerSettings server = ServerSettings::read();
    QUrl url;
    url.setScheme(GlobalValues::transferScheme(GlobalValues::transferMode(), server.host));
    url.setHost(server.host);
    // ServerSettings gives -1 for "no port of its own"; the address then stays without one and the
    // scheme's default applies.
    if (server.port > 0)
        url.setPort(server.port);
    url.setPath(scriptPath(script));
    return url;
}

// For example, the field "name" with the value "a+b&c" becomes "name=a%2Bb%26c", so the value can
// neither end its field early nor be read with a space for the plus.
QUrl ServerProtocol::queryUrl(Script script, const Fields &fields)
{
    QUrl url = scriptUrl(script);
    QByteArray query;
    for (const auto &field : fields) {
        if (!query.isEmpty())
            query += '&';
        query += QUrl::toPercentEncoding(field.first) + '=' + QUrl::toPercentEncoding(field.second);
    }
    // The query is pure ASCII by now, so Latin-1 loses nothing. It is already percent-encoded and
    // StrictMode takes it as such; the decoded mode would encode each "%" a second time.
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

QNetworkRequest ServerProtocol::getRequest(Script script, const Fields &fields)
{
    return protocolRequest(queryUrl(script, fields));
}

// The address has no query: the values of an upload, the account key among them, travel as form
// parts in the body.
QNetworkRequest ServerProtocol::postRequest(Script script)
{
    return protocolRequest(scriptUrl(script));
}

QString ServerProtocol::versionText()
{
    return QStringLiteral("%1.%2.%3").arg(5).arg(2).arg(11);
}

// Read from the environment and the system at each call. When neither variable is set, the user
// name stays empty and is sent that way.
ServerProtocol::ClientDescription ServerProtocol::ClientDescription::current()
{
    ClientDescription client;
    client.userName = qEnvironmentVariable("USER");
    if (client.userName.isEmpty())
        client.userName = qEnvironmentVariable("USERNAME");
    client.cpu = QSysInfo::currentCpuArchitecture();
    client.documentsFolder = AppPaths::documentsLocation();
    client.language = QLocale::system().name();
    return client;
}

// For content already in memory; the overload with a device suits files that should not be loaded
// whole. Both yield the same parts in the same order.
QHttpMultiPart *ServerProtocol::fileUploadBody(const QString &firstPartName, const SyncFile &file,
                                               const QString &regKey, const ClientDescription &client)
{
    return fileUploadParts(firstPartName, file,
                           protocolFormPart(QStringLiteral("SendungDatabase"), file.data, "application/json"), regKey,
                           client);
}

QHttpMultiPart *ServerProtocol::fileUploadBody(const QString &firstPartName, const SyncFile &file, QIODevice *content,
                                               const QString &regKey, const ClientDescription &client)
{
    QHttpPart part = protocolFormPart(QStringLiteral("SendungDatabase"), QByteArray(), "application/json");
    // Takes the place of the empty value given above. The part does not take ownership of the
    // device, hence the setParent below.
    part.setBodyDevice(content);
    QHttpMultiPart *body = fileUploadParts(firstPartName, file, part, regKey, client);
    // The body reads from the device while the request is being sent, so the two must be freed
    // together.
    content->setParent(body);
    return body;
}

// Takes over `content` and returns a reply the caller has to dispose of. Ownership forms a chain,
// reply to body to device, so deleting the reply frees all three and nothing else may delete the
// body or the device.
QNetworkReply *ServerProtocol::postFileUpload(QNetworkAccessManager &manager, Script script,
                                              const QString &firstPartName, const SyncFile &file, QIODevice *content,
                                              const QString &regKey)
{
    QHttpMultiPart *body = fileUploadBody(firstPartName, file, content, regKey, ClientDescription::current());
    qDebug() << "upload lastmodified:" << file.fileName << file.lastModified;
    QNetworkReply *reply = manager.post(postRequest(script), body);
    // The server's answer is a line of text, logged only; it must come in time once the file is sent.
    ReplyLimit::apply(reply, ReplyLimit::answerLimit());
    ReplyDeadline::applyAfterUpload(reply);
    // Not possible earlier, as the reply exists only after post(). The body has to stay alive
    // until the upload is finished.
    body->setParent(reply);
    return reply;
}

// Unlike a file upload, this body names the account key "Serial", starts with the code and has no
// modification time. The sending is held in memory whole, and the returned body has no parent.
QHttpMultiPart *ServerProtocol::sendingUploadBody(const QString &code, const QByteArray &sending,
                                                  const QString &accountKey, const ClientDescription &client)
{
    auto *body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    body->append(protocolFormPart(QStringLiteral("Sendung_Schluessel"), code.toLatin1()));
    body->append(protocolFormPart(QStringLiteral("qivoApp"), "qivo_desktop"));
    body->append(protocolFormPart(QStringLiteral("Version"), versionText().toLatin1()));
    body->append(protocolFormPart(QStringLiteral("Language"), client.language.toLatin1()));
    body->append(protocolFormPart(QStringLiteral("SendungJson"), sending, "application/json"));
    body->append(protocolFormPart(QStringLiteral("Serial"), accountKey.toLatin1()));
    body->append(protocolFormPart(QStringLiteral("DocumentsFolder"), client.documentsFolder.toLatin1()));
    body->append(protocolFormPart(QStringLiteral("UserName"), client.userName.toLatin1()));
    body->append(protocolFormPart(QStringLiteral("CPU"), client.cpu.toLatin1()));
    return body;
}

// "\n download-failed" is a refusal; a JSON list naming a file "download-failed.json" starts with
// other text and is not.
bool ServerProtocol::isDownloadRefusal(const QByteArray &body)
{
    return body.trimmed().startsWith("download-failed");
}

ServerProtocol::CloudFileAnswer ServerProtocol::removalAnswer(const QByteArray &body)
{
    return cloudFileAnswer(body, "remove-failed", "remove-success");
}

ServerProtocol::CloudFileAnswer ServerProtocol::restoreAnswer(const QByteArray &body)
{
    return cloudFileAnswer(body, "restore-failed", "restore-success");
}

// Callers must look at `understood` before `number`: an answer such as "OK" gives false and 0, a
// free code gives true and 0.
ServerProtocol::NameCheckAnswer ServerProtocol::nameCheckAnswer(const QString &answer)
{
    NameCheckAnswer result;
    const bool used = answer.contains(QLatin1String("error-name-used"));
    // White space alone counts as the empty body of a free code.
    result.understood = used || answer.trimmed().isEmpty();
    result.number = used ? nameCheckNumber(answer) : 0;
    return result;
}

// Works for any body, also a long or binary one, since both the input and the result are bounded.
QString ServerProtocol::answerExcerpt(const QByteArray &body)
{
    // Limits the work of the patterns below to 64 KiB. A character split by the cut becomes a
    // replacement character and does no harm.
    QString text = QString::fromUtf8(body.left(64 * 1024));
    // Only text that opens with "<" is treated as markup, so a plain answer like "size < 5" keeps
    // its characters.
    if (text.trimmed().startsWith(QLatin1Char('<'))) {
        // The \1 makes the closing tag match the opening one, and the lazy .*? stops at the first
        // such tag, so text between two scripts survives.
        static const QRegularExpression hidden(QStringLiteral("<(script|style)\\b.*?</\\1\\s*>"),
                                               QRegularExpression::CaseInsensitiveOption
                                                   | QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
        // Must come before the tags are stripped: otherwise the script and style tags would vanish
        // and their code would be left as readable text.
        text.remove(hidden);
        // A space rather than nothing keeps neighbouring words apart: "<h1>Wartung</h1><p>bis 5
        // Uhr</p>" ends as "Wartung bis 5 Uhr" once shortLine has joined the blanks.
        text.replace(tag, QStringLiteral(" "));
    }
    const QString shown = shortLine(text, kExcerptLength);
    // Also reached by a page that consists of tags and scripts alone.
    return shown.isEmpty() ? QCoreApplication::translate("ServerProtocol", "(leer)") : shown;
}

// In "error-name-used#3%" the "#" is at 15 and the "%" at 17, so start is 16, end is 17 and the
// text "3" gives 3.
int ServerProtocol::nameCheckNumber(const QString &answer)
{
    const qsizetype hash = answer.indexOf(QLatin1Char('#'));
    const qsizetype percent = answer.indexOf(QLatin1Char('%'));
    const qsizetype start = hash < 0 ? 0 : hash + 1;
    // Also covers a missing "%": its index -1 is below any start, so the text runs to the end.
    const qsizetype end = percent >= start ? percent : answer.size();
    bool ok = false;
    const int number = answer.mid(start, end - start).trimmed().toInt(&ok, 10);
    return ok ? number : 0;
}

int ServerProtocol::transferTimeoutMs()
{
    return g_transferTimeoutMs;
}

void ServerProtocol::setTransferTimeoutMs(int ms)
{
    g_transferTimeoutMs = ms;
}

void ServerProtocol::abortByUser(QNetworkReply *reply)
{
    if (!reply)
        return;
    // The mark has to be set first: abort() emits finished() before it returns, and the handlers
    // run by it already ask wasAbortedByUser.
    reply->setProperty(kAbortedByUser, true);
    reply->abort();
}

// A reply that was never marked has no such property, and the invalid variant reads as false.
bool ServerProtocol::wasAbortedByUser(const QNetworkReply *reply)
{
    return reply && reply->property(kAbortedByUser).toBool();
}

// Reads at most 4096 bytes however large the file is. A file that cannot be opened gives the same
// empty result as an empty file.
QByteArray ServerProtocol::fileStart(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(4096) : QByteArray();
}

// Walks the text once, holding a blank back until a visible character follows it. "  a\t\n b "
// becomes "a b", and "abcdef" with length 3 becomes "abc…".
QString ServerProtocol::shortLine(const QString &text, int length)
{
    QString shown;
    bool space = false;
    for (const QChar c : text) {
        const bool blank = c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
        if (blank) {
            // Nothing is written yet, so trailing blanks are dropped; leading ones never set the
            // flag because the result is still empty.
            space = !shown.isEmpty();
            continue;
        }
        if (space)
            shown += QLatin1Char(' ');
        space = false;
        // A low surrogate is let through at the limit, since cutting there would leave half a
        // character; the result may then be one unit longer before the "…".
        if (shown.size() >= length && !c.isLowSurrogate()) {
            shown += QChar(0x2026);
            break;
        }
        shown += c;
    }
    return shown;
}

namespace {

// The context is the same as in answerExcerpt, so translations of both are found under one name.
// Placeholders such as %1 are filled in by the caller after translation.
QString serverProtocolText(const char *text)
{
    return QCoreApplication::translate("ServerProtocol", text);
}

// A German word for the status codes a server commonly sends; empty for the others.
QString httpStatusWord(int status)
{
    switch (status) {
    case 400: return serverProtocolText("ungültige Anfrage");
    case 401: return serverProtocolText("Anmeldung erforderlich");
    case 403: return serverProtocolText("Zugriff verweigert");
    case 404: return serverProtocolText("nicht gefunden");
    case 408: return serverProtocolText("Zeitüberschreitung der Anfrage");
    case 413: return serverProtocolText("Anfrage zu groß");
    case 429: return serverProtocolText("zu viele Anfragen");
    case 500: return serverProtocolText("interner Serverfehler");
    case 501: return serverProtocolText("nicht unterstützt");
    case 502: return serverProtocolText("Gateway-Fehler");
    case 503: return serverProtocolText("Dienst nicht verfügbar");
    case 504: return serverProtocolText("Gateway-Zeitüberschreitung");
    case 507: return serverProtocolText("kein Speicherplatz auf dem Server");
    default: return QString();
    }
}

// The answer came packed (gzip, deflate, …) for Qt to unpack.
bool isPackedAnswer(const QNetworkReply *reply)
{
    // Encoding names are case-insensitive, so "GZIP" has to match as well.
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    return !encoding.isEmpty() && encoding != "identity";
}

// 0 means that no HTTP status arrived, as with a refused connection; it lies below the error range
// and equals none of the codes tested by the callers.
int replyHttpStatus(const QNetworkReply *reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return status.isValid() ? status.toInt() : 0;
}

// Qt's own text of a failure, without the address it quotes (with the query, which carries the
// account key), on one shortened line.
QString qtReasonWithoutAddress(const QNetworkReply *reply)
{
    QString text = reply->errorString();
    const QUrl url = reply->url();
    const QString bare = url.adjusted(QUrl::RemoveQuery).toString();
    // The whole address goes before its pieces: with the host already cut out it would no longer
    // match. toString and toDisplayString differ when the address holds a password, so both
    // spellings are looked for in both encodings.
    for (const auto format : {QUrl::FullyEncoded, QUrl::PrettyDecoded}) {
        text.replace(url.toString(format), bare);
        text.replace(url.toDisplayString(format), bare);
    }
    // Catches a query quoted on its own or in another encoding. The fully decoded form is possible
    // here because it is meant for single components, not for a whole address.
    for (const auto format : {QUrl::FullyEncoded, QUrl::PrettyDecoded, QUrl::FullyDecoded}) {
        const QString query = url.query(format);
        // An empty search text would match at every position and scatter "..." through the
        // message.
        if (!query.isEmpty())
            text.replace(query, QStringLiteral("..."));
    }
    if (!bare.isEmpty())
        text.replace(bare, QString());
    // Qt also names the host alone, as in its text for a host that was not found.
    text.replace(url.host(), QString());
    return ServerProtocol::shortLine(text, 120);
}

} // namespace

// Goes from the most specific cause to the most general, and the first match wins. It is meant for
// a failed reply: one without an error would still get the general network text at the end. A
// user's cancel has no wording of its own here.
QString ServerProtocol::errorText(const QNetworkReply *reply)
{
    if (!reply)
        return {};
    // The program's own limits are asked before Qt's error code, so their exact reason wins over a
    // general one.
    const QString tooLarge = ReplyLimit::problem(reply);
    if (!tooLarge.isEmpty())
        return tooLarge;
    const QString tooSlow = ReplyDeadline::problem(reply);
    if (!tooSlow.isEmpty())
        return tooSlow;
    // Qt ends a request whose transfer timed out as cancelled; the program's own cancels are marked.
    if (reply->error() == QNetworkReply::OperationCanceledError && !wasAbortedByUser(reply))
        return serverProtocolText("Zeitüberschreitung: der Server hat %1 s lang nichts übertragen.")
            .arg(g_transferTimeoutMs / 1000.0, 0, 'g', 3);
    const int status = replyHttpStatus(reply);
    // Qt sets an error code for these answers too, but the status says more. With a lower status,
    // such as a connection broken off after a 200, Qt's code decides below.
    if (status >= 400) {
        QString text = serverProtocolText("der Server meldet Fehler %1").arg(status);
        const QString word = httpStatusWord(status);
        // A status without a German word, say 418, is reported by its number alone.
        if (!word.isEmpty())
            text += QStringLiteral(" – ") + word;
        // The phrase is the server's own text, so it is flattened and cut to 80 characters. It can
        // be missing, as HTTP/2 does not send one.
        const QString phrase =
            shortLine(QString::fromUtf8(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray()));
        if (!phrase.isEmpty())
            text += QStringLiteral(" (\u201e") + phrase + QStringLiteral("\u201c)");
        return text;
    }
    // A packed answer that Qt refuses to unpack (broken, or one that would grow far beyond what
    // came, a "bomb"): Qt gives no reason of its own for the latter.
    if (reply->error() == QNetworkReply::UnknownContentError && isPackedAnswer(reply))
        return serverProtocolText("die gepackte Antwort des Servers ließ sich nicht entpacken: sie ist beschädigt oder "
                                  "würde entpackt ein Vielfaches größer als übertragen");
    switch (reply->error()) {
    case QNetworkReply::ConnectionRefusedError:
        return serverProtocolText("der Server lehnt die Verbindung ab");
    case QNetworkReply::RemoteHostClosedError:
        return serverProtocolText("der Server hat die Verbindung vorzeitig geschlossen");
    case QNetworkReply::HostNotFoundError:
        return serverProtocolText("der Server wurde nicht gefunden (Adresse unbekannt oder keine Internetverbindung)");
    case QNetworkReply::TimeoutError:
        return serverProtocolText("der Server hat nicht rechtzeitig geantwortet");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return serverProtocolText("keine Netzwerkverbindung");
    // Qt's detail tells what went wrong in the handshake, so it is quoted, but only with the
    // address removed.
    case QNetworkReply::SslHandshakeFailedError:
        return serverProtocolText("die verschlüsselte Verbindung zum Server kam nicht zustande (%1)")
            .arg(qtReasonWithoutAddress(reply));
    case QNetworkReply::TooManyRedirectsError:
        return serverProtocolText("der Server leitet zu oft weiter");
    case QNetworkReply::InsecureRedirectError:
        return serverProtocolText("der Server leitet auf eine unsichere Adresse weiter");
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return serverProtocolText("der Proxy-Server ist nicht erreichbar (%1)").arg(qtReasonWithoutAddress(reply));
    default:
        return serverProtocolText("Netzwerkfehler: %1").arg(qtReasonWithoutAddress(reply));
    }
}

// Looks at the status first and then at Qt's error code.
bool ServerProtocol::isServerUnreachable(const QNetworkReply *reply)
{
    // A cancel by the user or a limit set by the program says nothing about whether the server can
    // be reached.
    if (!reply || wasAbortedByUser(reply) || !ReplyLimit::problem(reply).isEmpty()
        || !ReplyDeadline::problem(reply).isEmpty())
        return false;
    const int status = replyHttpStatus(reply);
    // Other error statuses prove that the server answered: a 500 matches neither here nor in the
    // switch and gives false.
    if (status == 502 || status == 503 || status == 504)
        return true;
    switch (reply->error()) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:  // the transfer time-out (the user's cancel is left out above)
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return true;
    // A failed TLS handshake or a redirect error also ends here and does not count as unreachable.
    default:
        return false;
    }
}

// Only 401 counts; a 403 gives false.
bool ServerProtocol::isLoginRefused(const QNetworkReply *reply)
{
    return reply && !wasAbortedByUser(reply) && replyHttpStatus(reply) == 401;
}

// The refusal words are searched for in the whole body and before the page test, so a web page
// that contains one is reported as that refusal.
ServerProtocol::UploadAnswer ServerProtocol::uploadAnswer(const QByteArray &body)
{
    // The refusal words in the order the protocol tests them.
    if (body.contains("error-file-too-large"))
        return UploadAnswer::TooLarge;
    if (body.contains("error-wrong-files") || body.contains("error-no-php-files"))
        return UploadAnswer::WrongFileType;
    if (body.contains("error-ip"))
        return UploadAnswer::DayLimit;
    if (body.contains("error-name-used"))
        return UploadAnswer::NameUsed;
    // Lower case makes "<!DOCTYPE HTML>" match. The leading "<" is required, so a text that merely
    // mentions "<html" later on is not taken for a page.
    const QByteArray start = body.left(1024).trimmed().toLower();
    if (start.startsWith('<')
        && (start.contains("<html") || start.contains("<!doctype html") || start.contains("<body")))
        return UploadAnswer::WebPage;
    // An empty body ends here as well.
    return UploadAnswer::Accepted;
}

// `body` is used for a web page only. Accepted gives an empty text.
QString ServerProtocol::uploadRefusalText(UploadAnswer answer, const QByteArray &body)
{
    switch (answer) {
    case UploadAnswer::TooLarge:
        return serverProtocolText("der Server lehnt die Datei als zu groß ab");
    case UploadAnswer::WrongFileType:
        return serverProtocolText("der Server nimmt diese Dateiart nicht an");
    case UploadAnswer::DayLimit:
        return serverProtocolText("die Höchstzahl der Uploads für heute ist erreicht");
    case UploadAnswer::NameUsed:
        return serverProtocolText("der Name ist auf dem Server schon vergeben");
    case UploadAnswer::WebPage:
        return serverProtocolText("der Server antwortete mit einer Webseite statt einer Bestätigung: %1")
            .arg(shortLine(answerExcerpt(body), 120));
    case UploadAnswer::Accepted:
        break;
    }
    return QString();
}
