// The sync centre's file list: requests merged over a short wait, the last reply reused for a
// while, at most one request in flight with at most one follow-up, and the display of the
// cycle (status line, busy bar, refresh button, page marks).
#include "network/SyncCenter.h"

#include "app/core/Clock.h"
#include "app/core/GlobalValues.h"
#include "network/core/ReplyDeadline.h"
#include "network/core/ReplyLimit.h"
#include "network/core/ServerProtocol.h"
#include "network/SyncTableModel.h"
#include "network/core/SyncComparison.h"
#include "ui_SyncCenter.h"

#include <QDebug>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <utility>

namespace {

// What the list reply holds before it is taken: the network layer waits with the rest, so each
// step takes this much at most.
constexpr qint64 kListReadBuffer = qint64(256) << 10;

const char kSyncPageMarkedStyle[] = "QToolButton{   \n"
                                "\tborder: 1px solid #b4b4b4;\n"
                                "     border-radius: 0px;\n"
                                "    background-color: transparent;\n"
                                "\tcolor: rgb(86, 88, 90);\n"
                                "\tpadding: 0px;\n"
                                "    text-align: left;\n"
                                "}\n\n"
                                "QToolButton:hover{\n"
                                "    background-color: rgb(205, 205, 205);\n"
                                "}\n\n"
                                "QToolButton:pressed,QToolButton:checked\n"
                                "{\n"
                                "    border: 0px solid;\n"
                                "    background-color: #D0F0C0;\n"
                                "}";

// The cached reply may be used: an unforced request within the cache age of the last cycle.
bool syncListCacheFresh(bool force, const QDateTime &lastRefresh, int maxAgeMs)
{
    return !force && lastRefresh.isValid() && lastRefresh.msecsTo(Clock::now()) < maxAgeMs;
}

// Files of the list left out for their names (ServerFileName; the log names them).
QString refusedNamesNote(qsizetype count)
{
    if (count == 0)
        return QString();
    return QStringLiteral(" – ")
           + (count == 1 ? SyncCenter::tr("1 Datei mit unzulässigem Namen übergangen")
                         : SyncCenter::tr("%1 Dateien mit unzulässigem Namen übergangen").arg(count));
}

} // namespace

void SyncCenter::requestFileListRefresh(const QString &accountKey, bool force)
{
    regKey = accountKey;
    scheduleFileListRefresh(force);
}

void SyncCenter::scheduleFileListRefresh(bool force)
{
    if (syncListCacheFresh(force, lastRefreshTime, cacheMaxAgeMs)) {
        applyFileListFromCachedResponse();
        updateSyncRefreshStatusLabel();
        return;
    }
    if (force)
        pendingForce = true;
    refreshTimer.start(m_refreshDebounceMs);
}

void SyncCenter::performPendingRefresh()
{
    const bool force = pendingForce;
    pendingForce = false;
    if (syncListCacheFresh(force, lastRefreshTime, cacheMaxAgeMs)) {
        applyFileListFromCachedResponse();
        updateSyncRefreshStatusLabel();
        return;
    }
    beginFileListRefresh();
}

void SyncCenter::beginFileListRefresh()
{
    if (refreshInProgress) {
        refreshQueued = true;
        return;
    }
    refreshInProgress = true;
    setSyncRefreshInProgress(true);
    getFileListFromServer();
}

void SyncCenter::getFileListFromServer()
{
    qDebug() << "getFileListFromServer()";
    // The lists are emptied (freed off the window's thread: a long list takes a while); this
    // device is scanned with the comparison, off the window's thread, when the list has come.
    dropFileLists();

    const QNetworkRequest request = ServerProtocol::getRequest(
        ServerProtocol::Script::Files,
        {{QStringLiteral("Order"), QStringLiteral("giveMeAllFilesOfThisUser")}, {QStringLiteral("regKey"), regKey}});

    if (listReply) {
        QNetworkReply *old = listReply;
        listReply = nullptr;
        old->disconnect(this);
        old->abort();
        old->deleteLater();
    }
    // A list still being read or shown belongs to an older request, and the last list being
    // compared anew is overtaken.
    ++m_listGeneration;
    m_readingList = false;
    m_applyingCache = false;
    QNetworkReply *reply = networkManager->get(request);
    // The list is held in memory until it is read: a reply far larger than any real list is
    // ended instead of filling the memory. It is taken from the reply as it arrives, so that no
    // single step copies a long list at once.
    const qint64 limit = ReplyLimit::listLimit();
    ReplyLimit::apply(reply, limit);
    reply->setReadBufferSize(kListReadBuffer);
    m_listBody.clear();
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply, limit] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (reply == listReply && length.isValid() && length.toLongLong() <= limit)
            m_listBody.reserve(length.toLongLong());
    });
    connect(reply, &QIODevice::readyRead, this, [this, reply, limit] {
        if (reply != listReply)
            return;
        m_listBody += reply->read(reply->bytesAvailable());
        if (m_listBody.size() > limit)
            ReplyLimit::endForSize(reply, limit);
    });
    // A server that trickles the list ends by the deadline.
    ReplyDeadline::apply(reply);
    listReply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finalizeFileListFromReply(reply); });
}

void SyncCenter::finalizeFileListFromReply(QNetworkReply *reply)
{
    if (!reply)
        return;
    if (reply != listReply) {
        reply->deleteLater();
        return;
    }
    listReply = nullptr;
    const QNetworkReply::NetworkError error = reply->error();
    const bool cancelled = ServerProtocol::wasAbortedByUser(reply);
    const QString errorText = ServerProtocol::errorText(reply);
    m_listBody += reply->readAll();
    const QByteArray body = std::exchange(m_listBody, QByteArray());
    reply->deleteLater();

    m_refreshFailure.clear();
    if (cancelled) {
        m_refreshFailure = tr("abgebrochen");
    } else if (error != QNetworkReply::NoError) {
        m_refreshFailure = errorText;
        emit signal_downloadAllDatabasesOfUser_done(QStringLiteral("Network-Error: ") + errorText);
    } else if (ServerProtocol::isDownloadRefusal(body)) {
        m_refreshFailure = tr("der Server hat die Liste verweigert");
        emit signal_downloadAllDatabasesOfUser_done(QStringLiteral("downloadFailed"));
    } else {
        readFileListAside(body);
        return;
    }
    completeFileListRefreshCycle();
}

void SyncCenter::readFileListAside(const QByteArray &body)
{
    m_readingList = true;
    compareAside(body, false);
}

void SyncCenter::completeFileListRefreshCycle()
{
    tablesChanged_emitSignal();
    refreshInProgress = false;
    // Only a list that arrived whole counts as fresh; after a failure the next request asks again.
    lastRefreshTime = m_refreshFailure.isEmpty() ? Clock::now() : QDateTime();
    if (m_cancelRefreshButton)
        m_cancelRefreshButton->hide();
    if (ui) {
        ui->progressBar_syncRefresh->hide();
        ui->pushButton_syncRefreshList->setEnabled(true);
    }
    updateSyncRefreshStatusLabel();
    if (refreshQueued) {
        refreshQueued = false;
        m_followUpPosted = true;
        QTimer::singleShot(0, this, [this] {
            m_followUpPosted = false;
            beginFileListRefresh();
        });
    }
}

void SyncCenter::applyFileListFromCachedResponse()
{
    if (!ui || lastReplyBody.isEmpty())
        return;
    // A list on its way from the server is shown when it comes.
    if (refreshInProgress)
        return;
    // The list is read and compared again, off the window's thread.
    ++m_listGeneration;
    m_applyingCache = true;
    compareAside(QByteArray(), true);
}

void SyncCenter::cancelFileListRefresh()
{
    if (listReply) {
        ServerProtocol::abortByUser(listReply);
    } else if (m_readingList) {
        // The list being read is dropped when it is done.
        ++m_listGeneration;
        m_readingList = false;
        m_refreshFailure = tr("abgebrochen");
        completeFileListRefreshCycle();
    }
}

void SyncCenter::setSyncRefreshInProgress(bool inProgress)
{
    if (!ui)
        return;
    ui->progressBar_syncRefresh->setVisible(inProgress);
    if (m_cancelRefreshButton)
        m_cancelRefreshButton->setVisible(inProgress);
    ui->pushButton_syncRefreshList->setEnabled(!inProgress);
    if (inProgress)
        ui->label_syncRefreshStatus->setText(tr("Aktualisiere Cloud-Liste…"));
}

void SyncCenter::updateSyncRefreshStatusLabel()
{
    if (!ui || !ui->label_syncRefreshStatus || refreshInProgress)
        return;
    // The reason may be a text from the server: shown as it is.
    ui->label_syncRefreshStatus->setTextFormat(Qt::PlainText);
    if (!m_refreshFailure.isEmpty())
        ui->label_syncRefreshStatus->setText(tr("Aktualisierung fehlgeschlagen: %1").arg(m_refreshFailure));
    else if (lastRefreshTime.isValid())
        ui->label_syncRefreshStatus->setText(
            tr("Zuletzt aktualisiert: %1")
                .arg(QLocale(QLocale::German, QLocale::Germany).toString(lastRefreshTime, QLocale::ShortFormat))
            + refusedNamesNote(GlobalValues::syncDatabasesEnabled() ? lastRefusedCount : 0));
    else
        ui->label_syncRefreshStatus->setText(tr("Noch nicht mit der Cloud abgeglichen."));
}

void SyncCenter::applyFileListSyncToolButtonStyle()
{
    if (!ui)
        return;
    const QIcon mark(QStringLiteral(":/icons/roterPunkt_obenRechts01.png"));
    const std::pair<QToolButton *, int> marked[] = {{ui->toolButton_chooseFiles, SyncTableRows::OwnFiles},
                                                    {ui->toolButton_choosefactoryDB, SyncTableRows::FactoryDatabases},
                                                    {ui->toolButton_chooseCommunityDB, SyncTableRows::CommunityDatabases}};
    for (const auto &[button, which] : marked)
        button->setIcon(model(which)->rowCount() > 0 ? mark : QIcon());
    ui->toolButton_chooseArchive->setIcon(QIcon());
    ui->toolButton_chooseRemove->setIcon(QIcon());
    for (const auto &[button, which] : marked) {
        Q_UNUSED(which)
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIconSize(QSize(24, 24));
        button->setStyleSheet(QString::fromLatin1(kSyncPageMarkedStyle));
    }
}

void SyncCenter::on_pushButton_syncRefreshList_clicked()
{
    if (refreshInProgress)
        return;
    pendingForce = true;
    refreshTimer.start(m_refreshDebounceMs);
}
