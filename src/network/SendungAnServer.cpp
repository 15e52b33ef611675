/*
 * Runs two blocking HTTP exchanges with the sending script: a code check by GET and an upload by
 * multipart POST. Each call makes its own network manager, stores the reply in m_reply and spins a
 * local event loop, so other events still run and abortRequest() can be reached meanwhile. An
 * abort finishes the reply, which ends the loop; the result code then tests for a user abort
 * before it looks at errors. The check is evaluated in a slot while its loop is still running, the
 * upload after its loop has returned.
 */
#include "network/SendungAnServer.h"

#include "app/Prompt.h"
#include "network/core/ReplyDeadline.h"
#include "network/core/ReplyLimit.h"
#include "network/core/ServerProtocol.h"
#include "network/core/ServerSettings.h"

#include <QDebug>
#include <QEventLoop>
#include <QHttpMultiPart>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

SendungAnServer::SendungAnServer(QObject *parent)
    : QObject(parent)
{
}

void SendungAnServer::checkIfNameExists(const QString &code)
{
    auto *manager = new QNetworkAccessManager;
    QEventLoop loop;
    // quit() only marks the loop to end. The handler connected to the same signal below still runs
    // to its end before exec() returns, so the reply is alive while it is read.
    connect(manager, &QNetworkAccessManager::finished, &loop, &QEventLoop::quit);
    QNetworkReply *reply = manager->get(ServerProtocol::getRequest(
        ServerProtocol::Script::Sending,
        {{QStringLiteral("Order"), QStringLiteral("checkIfNameExists")}, {QStringLiteral("Sendung_Schluessel"), code}}));
    ReplyLimit::apply(reply, ReplyLimit::answerLimit());
    // This loop has no timer of its own, unlike the upload's: it returns only when the request
    // finishes.
    ReplyDeadline::apply(reply);
    m_reply = reply;
    connect(manager, &QNetworkAccessManager::finished, this, [this, reply](QNetworkReply *done) {
        if (done == reply)
            handleNameCheckReply(reply);
    });
    loop.exec();
    delete reply;
    delete manager;
}

void SendungAnServer::handleNameCheckReply(QNetworkReply *reply)
{
    // Tested before the error, because an aborted reply carries an error too and would be reported
    // as a failed check.
    if (ServerProtocol::wasAbortedByUser(reply)) {
        qDebug() << "Code check cancelled";
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        // A failed check says nothing about the code: reported as a failure, not as "free".
        const QString error = ServerProtocol::errorText(reply);
        qDebug() << "reply->errorString() " << error;
        emit signal_uploadFailed(error);
        Prompt::warning(nullptr, QString(), tr("Network-Error: ") + error);
        return;
    }
    const QByteArray body = reply->readAll();
    const QString text = QString::fromUtf8(body);
    const ServerProtocol::NameCheckAnswer answer = ServerProtocol::nameCheckAnswer(text);
    if (!answer.understood) {
        // An answer the check does not know (a maintenance page, "OK") says nothing about the
        // code: a failure, never "free".
        const QString failure = tr("Der Code konnte nicht geprüft werden; die Sendung wurde nicht hochgeladen. Der "
                                   "Server antwortete:\n\n%1")
                                    .arg(ServerProtocol::answerExcerpt(body));
        qWarning() << "Code check not understood:" << ServerProtocol::answerExcerpt(body);
        emit signal_uploadFailed(failure);
        PromptMessage message;
        message.icon = QMessageBox::Warning;
        // The text quotes the server's answer, which may be HTML; as plain text it is shown
        // literally.
        message.textFormat = Qt::PlainText;
        message.text = failure;
        Prompt::message(message);
        return;
    }
    qDebug() << "Sendung Antwort Server checkName: " << text;
    // These positions serve the log line only; the signal carries answer.number. For "#42%", start
    // is 1, percent 3 and length 2, giving "42". Without a '%' at or after start, the rest of the
    // text is taken.
    const qsizetype hash = text.indexOf(QLatin1Char('#'));
    const qsizetype start = hash < 0 ? 0 : hash + 1;
    const qsizetype percent = text.indexOf(QLatin1Char('%'));
    const qsizetype length = (percent >= start ? percent : text.size()) - start;
    qDebug() << start << length << text.mid(start, length);
    emit signal_checkedIfNameExists_done(answer.number);
}

void SendungAnServer::uploadSendung(const QString &code, const QByteArray &sending)
{
    const ServerProtocol::ClientDescription client = ServerProtocol::ClientDescription::current();
    const QString accountKey = ServerSettings::read().accountKey;
    QHttpMultiPart *body = ServerProtocol::sendingUploadBody(code, sending, accountKey, client);
    auto *manager = new QNetworkAccessManager;
    QNetworkReply *reply = manager->post(ServerProtocol::postRequest(ServerProtocol::Script::Sending), body);
    ReplyLimit::apply(reply, ReplyLimit::answerLimit());
    // The multipart body must outlive the transfer, so the reply owns it and deletes it with
    // itself.
    body->setParent(reply);
    m_reply = reply;

    QTimer timer;
    timer.setSingleShot(true);
    QEventLoop loop;
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    const QMetaObject::Connection replyDone = connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The limit starts with the request, so the time spent sending the body counts too.
    timer.start(m_uploadTimeoutMs);
    loop.exec();

    if (ServerProtocol::wasAbortedByUser(reply)) {
        qDebug() << "Upload cancelled";
    } else if (timer.isActive()) {
        timer.stop();
        if (reply->error() != QNetworkReply::NoError) {
            // The user of the upload shows the failure: one message, not two.
            const QString error = ServerProtocol::errorText(reply);
            qDebug() << "reply->errorString() " << error;
            emit signal_uploadFailed(tr("Die Sendung wurde nicht hochgeladen: %1").arg(error));
        } else {
            emit signal_uploadSendung_done(QString::fromUtf8(reply->readAll()));
        }
    } else {
        // abort() emits finished() itself, so the loop, which has already returned, is detached
        // first.
        disconnect(replyDone);
        reply->abort();
        qDebug() << "Upload timed out";
        emit signal_uploadFailed(tr("Die Sendung wurde nicht hochgeladen: der Server hat nicht innerhalb von %1 s "
                                    "geantwortet.")
                                     .arg(QLocale(QLocale::German).toString(m_uploadTimeoutMs / 1000.0, 'g', 3)));
    }
    reply->deleteLater();
    manager->deleteLater();
}

void SendungAnServer::abortRequest()
{
    if (m_reply && m_reply->isRunning())
        ServerProtocol::abortByUser(m_reply);
}

void SendungAnServer::cancelDownload()
{
    Prompt::information(nullptr, QString(), tr("Download canceled."));
}

void SendungAnServer::updateUploadProgress(qlonglong bytesRead, qlonglong totalBytes)
{
    // Qt reports an unknown total as -1, and a total of 0 would divide by zero. 512 of 2048 bytes
    // logs 25.
    if (totalBytes > 0)
        qDebug() << "Uploading " << bytesRead << "/" << totalBytes << "%" << double(bytesRead) / double(totalBytes) * 100.0;
}

void SendungAnServer::onGetReply()
{
}
