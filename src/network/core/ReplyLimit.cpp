/*
 * Ends replies whose body is larger than a limit given by the caller. The size is tested twice,
 * from the announced length when headers arrive and from the bytes waiting in the reply as data
 * comes in. Both tests lead to one helper that records the reason on the reply before aborting it,
 * and problem() reads it back.
 */
#include "network/core/ReplyLimit.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLocale>
#include <QNetworkReply>

namespace {

qint64 g_listLimit = qint64(16) << 20;
qint64 g_answerLimit = qint64(1) << 20;
const char kTooLarge[] = "qivoReplyTooLarge";

QString replySizeText(qint64 bytes)
{
    return QLocale(QLocale::German).formattedDataSize(bytes);
}

void endTooLarge(QNetworkReply *reply, const QString &reason)
{
    // Later signals can report the same excess again; the first reason is kept.
    if (!reply->property(kTooLarge).toString().isEmpty())
        return;
    qWarning() << "Reply stopped:" << reason;
    // Set before the abort: the reply finishes inside abort().
    reply->setProperty(kTooLarge, reason);
    // The reason above is recorded even for a reply that has already finished; only the abort
    // needs a running one.
    if (reply->isRunning())
        reply->abort();
}

} // namespace

qint64 ReplyLimit::listLimit()
{
    return g_listLimit;
}

void ReplyLimit::setListLimit(qint64 bytes)
{
    g_listLimit = bytes;
}

qint64 ReplyLimit::answerLimit()
{
    return g_answerLimit;
}

void ReplyLimit::setAnswerLimit(qint64 bytes)
{
    g_answerLimit = bytes;
}

void ReplyLimit::apply(QNetworkReply *reply, qint64 limit)
{
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, limit] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // A reply without a length header passes here and is caught by the count of arriving
        // bytes. A body of exactly the limit is allowed.
        if (length.isValid() && length.toLongLong() > limit)
            endTooLarge(reply, QCoreApplication::translate("ReplyLimit", "die Antwort des Servers ist mit %1 größer als "
                                                                         "erlaubt (%2)")
                                   .arg(replySizeText(length.toLongLong()), replySizeText(limit)));
    });
    // The body waits in the reply until it has finished: what it holds is what has arrived.
    const auto check = [reply, limit] {
        // This holds only while nobody reads from the reply: bytes taken out no longer count in
        // bytesAvailable().
        if (reply->bytesAvailable() > limit)
            endForSize(reply, limit);
    };
    QObject::connect(reply, &QIODevice::readyRead, reply, check);
}

void ReplyLimit::endForSize(QNetworkReply *reply, qint64 limit)
{
    endTooLarge(reply, QCoreApplication::translate("ReplyLimit", "die Antwort des Servers ist größer als erlaubt (%1)")
                           .arg(replySizeText(limit)));
}

QString ReplyLimit::problem(const QNetworkReply *reply)
{
    return reply ? reply->property(kTooLarge).toString() : QString();
}
