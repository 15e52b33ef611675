#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkReply;

// The two server calls of a sending for the mobile app: is the broadcast code still free, and
// the upload of the enciphered sending. Each call waits for its answer in a local event loop
// and reports it through a signal before it returns. One object per operation. A call ended
// by abortRequest() reports nothing and shows nothing: the user asked for it.
//
// The code check shows its failures itself (its users only hide their progress); the upload
// shows none: its user shows the text of signal_uploadFailed, so a failure is one message.
class SendungAnServer : public QObject
{
    Q_OBJECT

public:
    explicit SendungAnServer(QObject *parent = nullptr);

    // Emits signal_checkedIfNameExists_done with 0 for a free code or the number the server
    // gives for a used one (ServerProtocol::nameCheckAnswer). A request that fails, ends by its
    // deadline (ReplyDeadline), or is answered with anything the check does not know reports
    // signal_uploadFailed and shows a message instead, never "free".
    void checkIfNameExists(const QString &code);
    // Emits exactly one of signal_uploadSendung_done (the server's answer, whatever it says)
    // and signal_uploadFailed (network error, or no answer within the time limit), with a
    // German text for the user to show; shows nothing itself.
    void uploadSendung(const QString &code, const QByteArray &sending);

    // How long the upload waits for an answer (10000 ms).
    int uploadTimeoutMs() const { return m_uploadTimeoutMs; }
    void setUploadTimeoutMs(int ms) { m_uploadTimeoutMs = ms; }

signals:
    void signal_checkedIfNameExists_done(int number);
    void signal_uploadSendung_done(QString answerServer);
    void signal_uploadFailed(QString error);

public slots:
    // Ends the request in flight at once (the call's event loop returns).
    void abortRequest();
    void cancelDownload();
    void updateUploadProgress(qlonglong bytesRead, qlonglong totalBytes);
    void onGetReply();

private:
    void handleNameCheckReply(QNetworkReply *reply);

    int m_uploadTimeoutMs = 10000;
    QPointer<QNetworkReply> m_reply;
};
