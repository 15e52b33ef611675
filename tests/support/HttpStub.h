#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>

#include <functional>

class QTcpServer;
class QTcpSocket;

// The vendor's server for the tests: an HTTP/1.1 responder on 127.0.0.1 (plain, or TLS with a
// certificate only the test trusts). Every request is recorded byte for byte; a handler the
// test gives decides each answer.
class HttpStub : public QObject
{
    Q_OBJECT

public:
    struct Request
    {
        QByteArray method;
        QByteArray path;   // without the query
        QByteArray query;  // raw, still percent-encoded
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        QByteArray raw;  // the request as it arrived: request line, headers and body
        // A body longer than the stub's keep limit is not held whole: `body` holds its first
        // bytes and `bodyTail` its last ones (as many as the limit), `bodySize` its length.
        QByteArray bodyTail;
        qint64 bodySize = 0;

        QByteArray header(const QByteArray &name) const;
        // The query decoded as a form server would: fields in order, "+" as a space, %XX.
        QList<QPair<QString, QString>> queryFields() const;
        QString field(const QString &name) const;
    };

    // One part of a multipart/form-data body.
    struct FormPart
    {
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray name;
        QByteArray body;
        QByteArray header(const QByteArray &name) const;
    };
    // The parts of a request's multipart body, in order (empty when it has none).
    static QList<FormPart> formParts(const Request &request);

    struct Response
    {
        enum Mode {
            Answer,    // status, headers and body
            Hold,      // no answer until releaseHeld()
            Truncate,  // announces the body's length, sends half of it and closes
            Unframed,  // announces no length, sends the body and closes: the client cannot
                       // tell a body cut short from a whole one
            Announce,  // announces `announced` bytes, sends the body and then sends nothing
                       // more, keeping the connection open
            Trickle,   // announces the body's length and sends it `trickleBytes` at a time,
                       // one piece every `trickleIntervalMs`, as a server that never quite stops
        };
        int status = 200;
        QByteArray body;
        Mode mode = Answer;
        QList<QPair<QByteArray, QByteArray>> headers = {};  // sent after the stub's own
        qint64 announced = 0;  // Announce: the length announced
        QByteArray reason = {};  // the status line's reason phrase; empty: the usual one
        int trickleIntervalMs = 50;  // Trickle: the wait between two pieces
        int trickleBytes = 1;        // Trickle: the size of a piece
    };
    using Handler = std::function<Response(const Request &)>;

    explicit HttpStub(QObject *parent = nullptr);
    ~HttpStub() override;

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    // Listens on 127.0.0.1 on a free port; with a certificate and key, speaks TLS.
    bool listen();
    bool listenTls(const QSslCertificate &certificate, const QSslKey &key);
    quint16 port() const;

    const QList<Request> &requests() const { return m_requests; }
    // Requests whose decoded "Order" field (or, for posts, path) matches.
    int count(const QString &order) const;
    void clear() { m_requests.clear(); }
    // Request bodies longer than this are received without being held whole (see Request);
    // for uploads of large files. Unlimited by default.
    void setBodyKeepLimit(qint64 bytes) { m_keepLimit = bytes; }
    // Bytes of request bodies received so far; a body longer than the keep limit counts as
    // it arrives.
    qint64 bodyBytesReceived() const { return m_bodyBytes; }
    int heldCount() const { return int(m_held.size()); }
    // Answers every held request with this response.
    void releaseHeld(const Response &response);

    static QByteArray statusText(int status);

signals:
    void requestReceived();
    // Bytes of a body longer than the keep limit have arrived (bodyBytesReceived() in all).
    void bodyBytesArrived();

private:
    // What has arrived of a connection's next request.
    struct Incoming
    {
        QByteArray buffer;
        bool streaming = false;  // a long body being received
        Request request;
        qint64 remaining = 0;
    };
    void accept();
    void readFrom(QTcpSocket *socket);
    void dispatch(QTcpSocket *socket, const Request &request);
    void answer(QTcpSocket *socket, const Response &response);

    QTcpServer *m_server = nullptr;
    Handler m_handler;
    QList<Request> m_requests;
    QList<QPointer<QTcpSocket>> m_held;
    QHash<QTcpSocket *, Incoming> m_incoming;
    qint64 m_keepLimit = -1;
    qint64 m_bodyBytes = 0;
};
