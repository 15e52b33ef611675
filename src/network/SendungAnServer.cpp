#include "network/SendungAnServer.h"

#include "app/Prompt.h"
#include "network/core/ReplyLimit.h"
#include "network/core/ServerProtocol.h"
#include "network/core/ServerSettings.h"

#include <QDebug>
#include <QEventLoop>
#include <QHttpMultiPart>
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
    connect(manager, &QNetworkAccessManager::finished, &loop, &QEventLoop::quit);
    QNetworkReply *reply = manager->get(ServerProtocol::getRequest(
        ServerProtocol::Script::Sending,
        {{QStringLiteral("Order"), QStringLiteral("checkIfNameExists")}, {QStringLiteral("Sendung_Schluessel"), code}}));
    ReplyLimit::apply(reply, ReplyLimit::answerLimit());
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
    const QString text = QString::fromUtf8(reply->readAll());
    if (!text.contains(QLatin1String("error-name-used"))) {
        emit signal_checkedIfNameExists_done(0);
        return;
    }
    qDebug() << "Sendung Antwort Server checkName: " << text;
    const qsizetype hash = text.indexOf(QLatin1Char('#'));
    const qsizetype start = hash < 0 ? 0 : hash + 1;
    const qsizetype percent = text.indexOf(QLatin1Char('%'));
    const qsizetype length = (percent >= start ? percent : text.size()) - start;
    qDebug() << start << length << text.mid(start, length);
    emit signal_checkedIfNameExists_done(ServerProtocol::nameCheckNumber(text));
}

void SendungAnServer::uploadSendung(const QString &code, const QByteArray &sending)
{
    const ServerProtocol::ClientDescription client = ServerProtocol::ClientDescription::current();
    const QString accountKey = ServerSettings::read().accountKey;
    QHttpMultiPart *body = ServerProtocol::sendingUploadBody(code, sending, accountKey, client);
    auto *manager = new QNetworkAccessManager;
    QNetworkReply *reply = manager->post(ServerProtocol::postRequest(ServerProtocol::Script::Sending), body);
    ReplyLimit::apply(reply, ReplyLimit::answerLimit());
    body->setParent(reply);
    m_reply = reply;

    QTimer timer;
    timer.setSingleShot(true);
    QEventLoop loop;
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    const QMetaObject::Connection replyDone = connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(m_uploadTimeoutMs);
    loop.exec();

    if (ServerProtocol::wasAbortedByUser(reply)) {
        qDebug() << "Upload cancelled";
    } else if (timer.isActive()) {
        timer.stop();
        if (reply->error() != QNetworkReply::NoError) {
            const QString error = ServerProtocol::errorText(reply);
            emit signal_uploadFailed(error);
            qDebug() << "reply->errorString() " << error;
            Prompt::warning(nullptr, QString(), tr("Network-Error: ") + error);
        } else {
            emit signal_uploadSendung_done(QString::fromUtf8(reply->readAll()));
        }
    } else {
        disconnect(replyDone);
        reply->abort();
        emit signal_uploadFailed(tr("Network-TimeOut"));
        Prompt::warning(nullptr, QString(), tr("Network-Timeout"));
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
    if (totalBytes > 0)
        qDebug() << "Uploading " << bytesRead << "/" << totalBytes << "%" << double(bytesRead) / double(totalBytes) * 100.0;
}

void SendungAnServer::onGetReply()
{
}
