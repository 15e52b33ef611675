/*
 * Cuts the bytes of each accepted connection into HTTP requests and sends back what the handler
 * decides. accept gives a socket its Incoming entry, readFrom collects bytes there until a request
 * is complete, and dispatch records it, calls the handler and either answers or parks the socket
 * for releaseHeld. A body above the keep limit is counted piece by piece instead of being buffered
 * whole. Handlers and slots may run an event loop and re-enter this code, so a request leaves its
 * connection's state before it is dispatched. One of the two listen methods has to succeed before
 * clients can connect.
 */
#include "HttpStub.h"

#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

QByteArray headerValue(const QList<QPair<QByteArray, QByteArray>> &headers, const QByteArray &name)
{
    for (const auto &header : headers) {
        // The first header of that name wins; a missing header and one without a value both come
        // back empty.
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    }
    return {};
}

QString formDecoded(QByteArray text)
{
    // Plus signs are replaced before percent-decoding, so an encoded plus survives: "a+b%2Bc"
    // becomes "a b+c".
    text.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text));
}

QList<QPair<QByteArray, QByteArray>> parseHeaderLines(const QByteArray &block)
{
    QList<QPair<QByteArray, QByteArray>> headers;
    for (const QByteArray &line : block.split('\n')) {
        const QByteArray trimmed = line.endsWith('\r') ? line.chopped(1) : line;
        const qsizetype colon = trimmed.indexOf(':');
        // Splits at the first colon, so a value may contain more of them; lines without a name
        // before the colon are dropped.
        if (colon > 0)
            headers.append({trimmed.left(colon).trimmed(), trimmed.mid(colon + 1).trimmed()});
    }
    return headers;
}

} // namespace

QByteArray HttpStub::Request::header(const QByteArray &name) const
{
    return headerValue(headers, name);
}

QList<QPair<QString, QString>> HttpStub::Request::queryFields() const
{
    QList<QPair<QString, QString>> fields;
    if (query.isEmpty())
        return fields;
    for (const QByteArray &pair : query.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        // "a=1&b&c=x=y" gives a with "1", b with a null string and c with "x=y".
        fields.append({formDecoded(eq < 0 ? pair : pair.left(eq)), eq < 0 ? QString() : formDecoded(pair.mid(eq + 1))});
    }
    return fields;
}

QString HttpStub::Request::field(const QString &name) const
{
    for (const auto &f : queryFields()) {
        if (f.first == name)
            return f.second;
    }
    return {};
}

QByteArray HttpStub::FormPart::header(const QByteArray &name) const
{
    return headerValue(headers, name);
}

QList<HttpStub::FormPart> HttpStub::formParts(const Request &request)
{
    QList<FormPart> parts;
    const QByteArray type = request.header("Content-Type");
    const qsizetype at = type.indexOf("boundary=");
    if (at < 0)
        return parts;
    QByteArray boundary = type.mid(at + 9).trimmed();
    // Takes the text between the quotes: for "XY" in quotes the closing quote is at index 3, which
    // leaves two characters.
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.indexOf('"', 1) - 1);
    const QByteArray delimiter = "--" + boundary;
    qsizetype pos = request.body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        // Two dashes right after the delimiter mark the end of the multipart body.
        if (request.body.mid(pos, 2) == "--")
            break;
        pos += 2;  // CRLF after the delimiter
        const qsizetype headerEnd = request.body.indexOf("\r\n\r\n", pos);
        // The line break before the next delimiter belongs to the delimiter, so it is searched for
        // as well and kept out of the part's body.
        const qsizetype next = request.body.indexOf("\r\n" + delimiter, headerEnd);
        // A part without a header end or a following delimiter is dropped; the parts before it are
        // still returned.
        if (headerEnd < 0 || next < 0)
            break;
        FormPart part;
        part.headers = parseHeaderLines(request.body.mid(pos, headerEnd - pos));
        part.body = request.body.mid(headerEnd + 4, next - headerEnd - 4);
        const QByteArray disposition = part.header("Content-Disposition");
        const qsizetype nameAt = disposition.indexOf("name=\"");
        if (nameAt >= 0)
            part.name = disposition.mid(nameAt + 6, disposition.indexOf('"', nameAt + 6) - nameAt - 6);
        parts.append(part);
        // Skips only the line break, leaving the position on the delimiter that the top of the
        // loop steps over.
        pos = next + 2;
    }
    return parts;
}

HttpStub::HttpStub(QObject *parent)
    : QObject(parent)
{
    // Until a test sets its own handler, each request gets an empty 200 answer; calling an empty
    // std::function would throw.
    m_handler = [](const Request &) { return Response{}; };
}

HttpStub::~HttpStub()
{
    for (const QPointer<QTcpSocket> &socket : std::as_const(m_held)) {
        if (socket)
            socket->abort();
    }
}

bool HttpStub::listen()
{
    m_server = new QTcpServer(this);
    // With TLS a socket is queued only after its handshake, and this signal reports the queued
    // socket; newConnection can come too early.
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &HttpStub::accept);
    // Port 0 lets the system pick a free port, which port() then reports.
    return m_server->listen(QHostAddress::LocalHost, 0);
}

bool HttpStub::listenTls(const QSslCertificate &certificate, const QSslKey &key)
{
    auto *server = new QSslServer(this);
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate);
    configuration.setPrivateKey(key);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    server->setSslConfiguration(configuration);
    m_server = server;
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &HttpStub::accept);
    return m_server->listen(QHostAddress::LocalHost, 0);
}

quint16 HttpStub::port() const
{
    return m_server ? m_server->serverPort() : 0;
}

int HttpStub::count(const QString &order) const
{
    int n = 0;
    for (const Request &request : m_requests) {
        // A request that matches both ways counts once. The path is compared undecoded, with its
        // leading slash.
        if (request.field(QStringLiteral("Order")) == order || QString::fromLatin1(request.path) == order)
            ++n;
    }
    return n;
}

void HttpStub::accept()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        m_incoming.insert(socket, Incoming());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // By now the socket is half destroyed, so its pointer serves only as the key to remove.
        connect(socket, &QObject::destroyed, this, [this, socket] { m_incoming.remove(socket); });
        // Bytes that arrived before readyRead was connected raise no new signal, so they are read
        // here.
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void HttpStub::readFrom(QTcpSocket *socket)
{
    m_incoming[socket].buffer += socket->readAll();
    // The test's reactions to a request may run an event loop, in which other connections
    // are read and this one may go: its state is looked up afresh for every request.
    const QPointer<QTcpSocket> alive(socket);
    while (alive) {
        Incoming &in = m_incoming[socket];
        if (in.streaming) {
            // A long body: its first and last bytes are kept, the rest only counted.
            const qint64 take = qMin<qint64>(in.remaining, in.buffer.size());
            // Bytes beyond the remaining length belong to the next request and stay in the buffer.
            const QByteArray chunk = in.buffer.left(take);
            in.buffer.remove(0, take);
            Request &request = in.request;
            if (request.body.size() < m_keepLimit)
                request.body += chunk.left(m_keepLimit - request.body.size());
            // With a limit of 4, a 10-byte body arriving as 6 and 4 bytes leaves bytes 1 to 4 in
            // body and 7 to 10 here.
            request.bodyTail = (request.bodyTail + chunk).right(m_keepLimit);
            request.bodySize += take;
            in.remaining -= take;
            m_bodyBytes += take;
            // Worked out before the signal, because its receivers may accept connections and so
            // move the hash entry that `in` refers to.
            const bool whole = in.remaining == 0;
            if (take > 0)
                emit bodyBytesArrived();
            if (!alive || !whole)
                break;
            Incoming &done = m_incoming[socket];
            done.streaming = false;
            const Request received = done.request;
            // The state is reset before dispatch, so a nested readFrom on this socket starts with
            // the next request.
            done.request = Request();
            dispatch(socket, received);
            continue;
        }
        const QByteArray &buffer = in.buffer;
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        // Incomplete headers stay buffered, and parsing starts over when more bytes arrive.
        if (headerEnd < 0)
            break;
        const QByteArray head = buffer.left(headerEnd);
        const qsizetype firstLineEnd = head.indexOf("\r\n");
        const QList<QByteArray> requestLine = head.left(firstLineEnd < 0 ? head.size() : firstLineEnd).split(' ');
        Request request;
        request.headers = parseHeaderLines(firstLineEnd < 0 ? QByteArray() : head.mid(firstLineEnd + 2));
        // A missing or unreadable length counts as 0, which means no body.
        const qsizetype length = request.header("Content-Length").toLongLong();
        request.method = requestLine.value(0);
        const QByteArray target = requestLine.value(1);
        const qsizetype question = target.indexOf('?');
        request.path = question < 0 ? target : target.left(question);
        request.query = question < 0 ? QByteArray() : target.mid(question + 1);
        // A negative limit means none, and a body exactly as long as the limit is still held
        // whole. For a streamed request, raw ends with the headers.
        if (m_keepLimit >= 0 && length > m_keepLimit) {
            request.raw = buffer.left(headerEnd + 4);
            in.buffer.remove(0, headerEnd + 4);
            in.request = request;
            in.remaining = length;
            in.streaming = true;
            continue;
        }
        // The 4 is the blank line after the headers: 100 header bytes and a length of 20 need 124
        // bytes.
        if (buffer.size() < headerEnd + 4 + length)
            break;
        request.body = buffer.mid(headerEnd + 4, length);
        request.bodySize = length;
        request.raw = buffer.left(headerEnd + 4 + length);
        m_bodyBytes += length;
        // `buffer` refers to this same array, so everything needed from it has to be copied before
        // this removal.
        in.buffer.remove(0, headerEnd + 4 + length);
        dispatch(socket, request);
    }
}

void HttpStub::dispatch(QTcpSocket *socket, const Request &request)
{
    // Recorded before the handler runs, so the handler already finds this request in requests()
    // and count().
    m_requests.append(request);
    const Response response = m_handler(request);
    if (response.mode == Response::Hold)
        m_held.append(socket);
    else
        answer(socket, response);
    // Emitted once the answer is written or the socket parked, so a slot sees heldCount() up to
    // date.
    emit requestReceived();
}

QByteArray HttpStub::statusText(int status)
{
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

void HttpStub::answer(QTcpSocket *socket, const Response &response)
{
    // A held client may have gone in the meantime, which leaves its QPointer null.
    if (!socket)
        return;
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' '
                     + (response.reason.isEmpty() ? statusText(response.status) : response.reason) + "\r\n";
    out += "Content-Type: text/html; charset=UTF-8\r\n";
    // These are added after the stub's own header, so a Content-Type given here is a second line
    // and not a replacement.
    for (const auto &header : response.headers)
        out += header.first + ": " + header.second + "\r\n";
    if (response.mode == Response::Unframed) {
        out += "Connection: close\r\n\r\n" + response.body;
        socket->write(out);
        socket->flush();
        socket->disconnectFromHost();
        return;
    }
    if (response.mode == Response::Trickle) {
        out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n\r\n";
        socket->write(out);
        // The timer is a child of the socket, so the sending ends when the socket is deleted.
        auto *trickle = new QTimer(socket);
        auto sent = std::make_shared<qsizetype>(0);
        const QByteArray body = response.body;
        // At least one byte per tick, as a piece of 0 would never reach the end.
        const int piece = qMax(1, response.trickleBytes);
        // The first piece goes out after one interval. Five bytes in pieces of 2 go out as 2, 2
        // and 1, and the fourth tick stops the timer.
        connect(trickle, &QTimer::timeout, socket, [socket, trickle, sent, body, piece] {
            if (*sent >= body.size()) {
                trickle->stop();
                return;
            }
            socket->write(body.mid(*sent, piece));
            *sent += piece;
        });
        trickle->start(response.trickleIntervalMs);
        return;
    }
    if (response.mode == Response::Announce) {
        out += "Content-Length: " + QByteArray::number(response.announced) + "\r\n\r\n" + response.body;
        socket->write(out);
        return;
    }
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    if (response.mode == Response::Truncate) {
        // Halves are rounded down: a 5-byte body is announced as 5 and sent as 2.
        out += "Connection: close\r\n\r\n" + response.body.left(response.body.size() / 2);
        socket->write(out);
        socket->flush();
        socket->disconnectFromHost();
        return;
    }
    out += "\r\n" + response.body;
    socket->write(out);
}

void HttpStub::releaseHeld(const Response &response)
{
    // The list is emptied before any answer goes out, so a request held in the meantime waits for
    // the next call. A response in Hold mode is sent here like a plain answer.
    const QList<QPointer<QTcpSocket>> held = m_held;
    m_held.clear();
    for (const QPointer<QTcpSocket> &socket : held)
        answer(socket, response);
}
