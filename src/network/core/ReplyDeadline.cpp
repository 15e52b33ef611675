/*
 * Puts timers on network replies and aborts those that take too long or bring too little. Both
 * kinds of timer end a reply through the same helper, which stores the reason as a property on the
 * reply itself, where problem() finds it later. The limits are read when a watch is attached, so
 * changing them affects later replies only.
 */
#include "network/core/ReplyDeadline.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLocale>
#include <QNetworkReply>
#include <QTimer>

#include <memory>

namespace {

int g_answerDeadlineMs = 60000;
qint64 g_minimumBytes = qint64(60) << 10;
int g_rateWindowMs = 60000;
const char kDeadlineEnded[] = "qivoReplyDeadline";

QString deadlineText(const char *text)
{
    return QCoreApplication::translate("ReplyDeadline", text);
}

// At most three significant digits with a German decimal comma: 60000 gives "60", 1500 gives
// "1,5".
QString deadlineSeconds(int ms)
{
    return QLocale(QLocale::German).toString(ms / 1000.0, 'g', 3);
}

void endLateReply(QNetworkReply *reply, const QString &reason)
{
    // A finished reply is left alone, and the first reason stands if a second timer fires on the
    // same reply.
    if (!reply->isRunning() || !reply->property(kDeadlineEnded).toString().isEmpty())
        return;
    qWarning() << "Reply stopped:" << reason;
    // Set before the abort: the reply finishes inside abort().
    reply->setProperty(kDeadlineEnded, reason);
    reply->abort();
}

void startDeadline(QNetworkReply *reply, int ms)
{
    // As a child of the reply, the timer is deleted with it and can't fire on a reply that is
    // gone.
    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, reply, [reply, ms] {
        endLateReply(reply, deadlineText("Zeitüberschreitung: der Server hat nicht innerhalb von %1 s zu Ende geantwortet")
                            .arg(deadlineSeconds(ms)));
    });
    QObject::connect(reply, &QNetworkReply::finished, timer, &QTimer::stop);
    timer->start(ms);
}

} // namespace

int ReplyDeadline::answerDeadlineMs()
{
    return g_answerDeadlineMs;
}

void ReplyDeadline::setAnswerDeadlineMs(int ms)
{
    g_answerDeadlineMs = ms;
}

qint64 ReplyDeadline::minimumBytesPerWindow()
{
    return g_minimumBytes;
}

int ReplyDeadline::rateWindowMs()
{
    return g_rateWindowMs;
}

void ReplyDeadline::setMinimumRate(qint64 bytes, int windowMs)
{
    g_minimumBytes = bytes;
    g_rateWindowMs = windowMs;
}

void ReplyDeadline::apply(QNetworkReply *reply)
{
    startDeadline(reply, g_answerDeadlineMs);
}

// Until the body is out no deadline runs here, so an upload that stalls halfway isn't ended by
// this function.
void ReplyDeadline::applyAfterUpload(QNetworkReply *reply)
{
    const int ms = g_answerDeadlineMs;
    auto started = std::make_shared<bool>(false);
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [reply, ms, started](qint64 sent, qint64 total) {
        // A total of 0 or -1 (size unknown) says nothing about the end of the body. The signal can
        // come again with everything sent, so the shared flag lets only the first such call start
        // the timer.
        if (*started || total <= 0 || sent < total)
            return;
        *started = true;
        startDeadline(reply, ms);
    });
}

// Compares the running total at each tick with the total at the tick before. With 61440 bytes per
// 60 s, a reply at 100000 after the first window and 130000 after the second brought only 30000 in
// the second and is ended. Exactly the minimum is enough.
void ReplyDeadline::applyMinimumRate(QNetworkReply *reply)
{
    const qint64 minimum = g_minimumBytes;
    const int window = g_rateWindowMs;
    struct Count
    {
        qint64 received = 0;
        qint64 atWindowStart = 0;
    };
    auto count = std::make_shared<Count>();
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [count](qint64 received, qint64) { count->received = received; });
    // Repeats until the reply finishes, unlike the single-shot deadline timer. The first window
    // starts now, so time spent waiting for the first byte counts.
    auto *timer = new QTimer(reply);
    timer->setInterval(window);
    QObject::connect(timer, &QTimer::timeout, reply, [reply, count, minimum, window] {
        const qint64 brought = count->received - count->atWindowStart;
        count->atWindowStart = count->received;
        if (brought >= minimum)
            return;
        const QLocale german(QLocale::German);
        endLateReply(reply, deadlineText("die Übertragung ist zu langsam: in %1 s kamen %2 an, mindestens %3 sind nötig")
                            .arg(deadlineSeconds(window), german.formattedDataSize(brought),
                                 german.formattedDataSize(minimum)));
    });
    QObject::connect(reply, &QNetworkReply::finished, timer, &QTimer::stop);
    timer->start();
}

QString ReplyDeadline::problem(const QNetworkReply *reply)
{
    return reply ? reply->property(kDeadlineEnded).toString() : QString();
}
