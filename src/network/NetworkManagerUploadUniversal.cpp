/*
 * Uploads queued files one at a time and collects the outcome in a report. startNextUpload takes
 * the next file and hands it to send, or to sendSnapshot when a database has to be copied first;
 * the copy is made in a background step and then goes through send as well. handleReply books the
 * result, removes the copy and calls startNextUpload again, until the empty queue brings the
 * summary and finished(). m_currentFile, m_currentSource and m_snapshot belong to the one file
 * under way. m_totalBytes and m_doneBytes must count each file with the same size, or the bar
 * misses its end.
 */
#include "network/NetworkManagerUploadUniversal.h"

#include "widgets/PlainProgressLabel.h"

#include "network/TransferSummary.h"
#include "network/core/BackgroundStep.h"
#include "network/core/DatabaseSnapshot.h"
#include "network/core/DownloadStore.h"
#include "network/core/ReplyDeadline.h"
#include "network/core/ReplyLimit.h"
#include "network/core/ServerFileName.h"
#include "network/core/ServerProtocol.h"
#include "network/core/TransferProgress.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkReply>
#include <QTimer>

#include <memory>

NetworkManagerUploadUniversal::NetworkManagerUploadUniversal(QObject *parent)
    : QObject(parent)
{
    SyncFile::registerMetaTypes();
    // The label names the files being sent: plain text.
    usePlainProgressLabel(&progressDialog);
    progressDialog.setCancelButtonText(tr("Cancel Upload"));
    progressDialog.show();
    // The bar can be full while the server's answer is still awaited; the dialog stays open until
    // startNextUpload hides it.
    progressDialog.setAutoClose(false);
    progressDialog.setMinimumDuration(30);
    progressDialog.setFixedSize(600, 150);
    connect(&progressDialog, &QProgressDialog::canceled, this, &NetworkManagerUploadUniversal::handleCancel);
}

NetworkManagerUploadUniversal::~NetworkManagerUploadUniversal()
{
    // Disconnected first, so that a reply ending during destruction does not reach handleReply and
    // start another upload.
    const QList<QNetworkReply *> replies = manager.findChildren<QNetworkReply *>();
    for (QNetworkReply *reply : replies)
        reply->disconnect(this);
    progressDialog.disconnect(this);
    // A copy being made is finished before the worker goes; the copy itself goes with it.
    delete m_snapshotting;
    m_snapshotting = nullptr;
    // Deleted here, not later with manager, so that no request is still reading the copy when
    // dropSnapshot removes it.
    for (QNetworkReply *reply : replies)
        delete reply;
    dropSnapshot();
}

void NetworkManagerUploadUniversal::setRegKey(const QString &key)
{
    regKey = key;
    qDebug() << "key gesetzt";  // the key itself stays out of the log
}

void NetworkManagerUploadUniversal::enqueueFiles(const QList<SyncFile> &files)
{
    queue.reserve(queue.size() + files.size());
    for (const SyncFile &file : files)
        enqueueFile(file);
    // Applies to an empty list only, as enqueueFile schedules a start even for a file it refuses.
    // This way out emits finished() without a summary.
    if (queue.isEmpty() && !m_startScheduled)
        QTimer::singleShot(0, this, [this] { emit finished(); });
}

void NetworkManagerUploadUniversal::enqueueFile(SyncFile sync)
{
    // Scheduled before the checks, so that a run with nothing but refused files still ends with
    // its summary. The zero timer also lets the caller queue the whole list before the first label
    // shows a total.
    if (queue.isEmpty() && !m_startScheduled) {
        m_startScheduled = true;
        QTimer::singleShot(0, this, &NetworkManagerUploadUniversal::startNextUpload);
    }
    // Counts refused files too, unlike totalCount. Of 5 files given, with one bad name and one
    // unreadable, m_given is 5 and totalCount 3, and the first label reads "1 von 3".
    ++m_given;
    // A name the server's list would refuse never goes up: it could not come back.
    const QString refusal = ServerFileName::refusal(sync.fileName);
    if (!refusal.isEmpty()) {
        qWarning() << "Upload refused for its name:" << ServerFileName::shown(sync.fileName) << refusal;
        // Goes to the report directly, not through fileFailed: a file outside totalCount must not
        // advance m_filesDone.
        m_report.addFailure(sync.fileName, refusal);
        return;
    }
    // Only the file's stamp is taken now; its content is read when its turn comes.
    const UploadSource::Stamp stamp = UploadSource::stampOf(sync.path);
    if (!stamp.exists || !QFileInfo(sync.path).isReadable()) {
        qWarning() << "Couldn't open save file.24" << sync.path;
        m_report.addFailure(sync.fileName, tr("die Datei lässt sich nicht lesen"));
        return;
    }
    qDebug() << "File size:" << stamp.size;
    qDebug() << "syncFile.path" << sync.path;
    sync.data.clear();
    // Taken from the stamp, so the time sent belongs to the same state of the file that
    // UploadSource is given.
    sync.lastModified = SyncFile::formatTime(stamp.modified);
    qDebug() << "lastMod" << sync.lastModified;
    queue.append({sync, stamp});
    qDebug() << "enqueu syncfile:" << sync.fileName << sync.lastModified;
    ++totalCount;
    m_totalBytes += stamp.size;
}

// For files that were queued: m_filesDone moves on with failures as well, which keeps the number
// in the label in step with totalCount.
void NetworkManagerUploadUniversal::fileFailed(const QString &fileName, const QString &reason, TransferReport::Cause cause)
{
    m_report.addFailure(fileName, reason, cause);
    ++m_filesDone;
}

void NetworkManagerUploadUniversal::startNextUpload()
{
    // After a cancel, handleReply still comes here; returning keeps the summary and finished()
    // from following a cancelled run.
    if (progressDialog.wasCanceled() || m_ended)
        return;
    while (!queue.isEmpty()) {
        const Queued next = queue.takeFirst();
        m_currentFile = next;
        m_currentLabel = QStringLiteral("Upload ") + QString::number(m_filesDone + 1) + QStringLiteral(" von ")
                         + QString::number(totalCount) + QStringLiteral(" : \n\n") + next.file.fileName
                         + QStringLiteral(" ...");
        if (DatabaseSnapshot::isNeeded(next.file.path, next.file.fileName)) {
            // The file alone is not what SQLite sees: the copy goes, once it is made.
            const UploadSource::Stamp now = UploadSource::stampOf(next.file.path);
            // A database changed since it was queued is not copied. It falls through to send with
            // its old stamp, which UploadSource holds against the file.
            if (now == next.stamp) {
                sendSnapshot(next);
                return;
            }
        }
        // On false the failure is already booked, and the loop goes on to the next file.
        if (send(next, next.file.path, next.stamp))
            return;
    }
    // Set before the summary and the signal, so that a call coming back from either returns at
    // once.
    m_ended = true;
    progressDialog.hide();
    progressDialog.reset();
    TransferSummary::show(m_report, m_given);
    emit finished();
}

// Starts the request for content, which is the file itself or its copy. Returns false only when
// the source cannot be opened; the failure is then booked, the bytes taken off the total and any
// copy removed. m_currentFile and m_currentLabel must be set before.
bool NetworkManagerUploadUniversal::send(const Queued &next, const QString &content, const UploadSource::Stamp &stamp)
{
    auto *source = new UploadSource(content, stamp);
    if (!source->open(QIODevice::ReadOnly)) {
        fileFailed(next.file.fileName, source->problem());
        m_totalBytes -= next.stamp.size;
        delete source;
        dropSnapshot();
        return false;
    }
    // Name and time remain those of the original file, even when the content comes from a copy.
    const SyncFile &sync = next.file;
    QNetworkReply *reply = ServerProtocol::postFileUpload(manager, ServerProtocol::Script::Files,
                                                          QStringLiteral("fileNameUpload"), sync, source, regKey);
    m_current = reply;
    m_currentSource = source;
    connect(reply, &QNetworkReply::uploadProgress, this, &NetworkManagerUploadUniversal::uploadProgress);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { handleReply(reply); });
    // Also ends the moving bar that sendSnapshot showed, since showBytes sets a maximum of at
    // least 1.
    showBytes(m_doneBytes);
    return true;
}

void NetworkManagerUploadUniversal::sendSnapshot(const Queued &next)
{
    progressDialog.setLabelText(m_currentLabel + QStringLiteral("\n") + tr("die Datenbank wird für das Hochladen kopiert …"));
    progressDialog.setRange(0, 0);
    progressDialog.setValue(0);
    if (!m_snapshotting)
        m_snapshotting = new BackgroundStep(this);
    const QString copy = DownloadStore::receivingPath();
    // Noted before the step starts, so that the destructor also removes a copy that was never
    // sent.
    m_snapshot = copy;
    auto failure = std::make_shared<QString>();
    const QString path = next.file.path;
    // The step works on its own copies of the paths and touches no member; the shared string
    // carries the reason back, empty on success.
    m_snapshotting->start([path, copy, failure] { *failure = DatabaseSnapshot::take(path, copy); },
                          [this, next, copy, failure] {
                              // A cancel during copying has no request to abort, so the run stops
                              // here and the finished copy is removed.
                              if (progressDialog.wasCanceled() || m_ended) {
                                  dropSnapshot();
                                  return;
                              }
                              if (!failure->isEmpty()) {
                                  fileFailed(next.file.fileName, *failure);
                                  m_totalBytes -= next.stamp.size;
                                  dropSnapshot();
                                  startNextUpload();
                                  return;
                              }
                              // The bytes of the run count the copy in place of the file.
                              const UploadSource::Stamp stamp = UploadSource::stampOf(copy);
                              // For files of 100 and 50 bytes the total is 150. If the copy of the
                              // second has 80 bytes, the total becomes 180, and handleReply later
                              // adds the same 80 through m_currentFile.
                              m_totalBytes += stamp.size - next.stamp.size;
                              Queued sent = next;
                              sent.stamp = stamp;
                              m_currentFile = sent;
                              if (!send(sent, copy, stamp))
                                  startNextUpload();
                          });
}

// Does nothing when no copy is held, so the paths that end a file can call it whether or not there
// was one.
void NetworkManagerUploadUniversal::dropSnapshot()
{
    if (!m_snapshot.isEmpty())
        QFile::remove(m_snapshot);
    m_snapshot.clear();
}

void NetworkManagerUploadUniversal::uploadProgress(qlonglong bytesReceived, qlonglong bytesTotal)
{
    // The request's body holds the file and a few short parts: its share that has gone out
    // stands for the same share of the file.
    const qint64 fileBytes = m_currentFile.stamp.size;
    // For a file of 3000 bytes in a body of 3200, 1600 bytes sent make half, so 1500. An unknown
    // total counts as nothing sent and avoids a division by zero.
    const qint64 sent = bytesTotal > 0 ? qint64(double(qBound<qlonglong>(0, bytesReceived, bytesTotal)) / double(bytesTotal)
                                                * double(fileBytes))
                                       : 0;
    showBytes(m_doneBytes + sent);
}

void NetworkManagerUploadUniversal::showBytes(qint64 done)
{
    progressDialog.setLabelText(m_currentLabel + QStringLiteral("\n") + TransferProgress::bytesText(done, m_totalBytes));
    // At least 1, because a range of 0 to 0 shows a busy bar; set before the value, which is
    // ignored beyond the maximum.
    progressDialog.setMaximum(qMax(1, TransferProgress::barMaximum(m_totalBytes)));
    progressDialog.setValue(TransferProgress::barValue(done, m_totalBytes));
}

void NetworkManagerUploadUniversal::handleReply(QNetworkReply *reply)
{
    const QString stopped = m_currentSource ? m_currentSource->problem() : QString();
    const QString name = m_currentFile.file.fileName;
    // Checked first, because an abort also leaves an error on the reply, and a cancelled file is
    // not to be booked as a failure.
    if (ServerProtocol::wasAbortedByUser(reply)) {
        qDebug() << "Upload cancelled";
    } else if (!stopped.isEmpty()) {
        // The file changed or went while it was sent: the request was ended before its end.
        fileFailed(name, stopped);
    } else if (reply->error() != QNetworkReply::NoError) {
        const QString error = ServerProtocol::errorText(reply);
        qDebug() << "Failed:" << error;
        fileFailed(name, error, TransferReport::causeOf(reply));
        // The names are collected before the queue is cleared. The empty queue then makes the call
        // at the end of this method finish the run with its summary.
        if (m_report.endsRun()) {
            QStringList untried;
            for (const Queued &queued : std::as_const(queue))
                untried << queued.file.fileName;
            queue.clear();
            m_report.stop(untried);
        }
    } else {
        const QByteArray answer = reply->readAll();
        const ServerProtocol::UploadAnswer verdict = ServerProtocol::uploadAnswer(answer);
        if (verdict == ServerProtocol::UploadAnswer::Accepted) {
            qDebug() << "Succeeded Server upload: " << answer;
            ++successCount;
            ++m_filesDone;
            m_report.addSuccess();
        } else {
            // The server's refusal words and an error page are no success.
            qWarning() << "Failed Server upload:" << ServerProtocol::answerExcerpt(answer);
            fileFailed(name, ServerProtocol::uploadRefusalText(verdict, answer));
        }
    }
    // Failed files count too, as their bytes are still part of m_totalBytes.
    m_doneBytes += m_currentFile.stamp.size;
    m_currentSource = nullptr;
    dropSnapshot();
    // Deleted later, since this runs inside the reply's own finished() signal.
    reply->deleteLater();
    startNextUpload();
}

void NetworkManagerUploadUniversal::handleCancel()
{
    // Emptied before the abort, which can run handleReply at once.
    queue.clear();
    // The upload in flight is stopped too.
    if (m_current)
        ServerProtocol::abortByUser(m_current);
    emit canceled();
}

int NetworkManagerUploadUniversal::filesLeft() const
{
    if (m_ended || progressDialog.wasCanceled())
        return 0;
    // The file under way has left the queue, so it is added while it is being copied or sent: 3
    // queued and one sending give 4.
    return int(queue.size()) + ((m_current && m_current->isRunning()) || (m_snapshotting && m_snapshotting->isRunning()) ? 1 : 0);
}

bool NetworkManagerUploadUniversal::cancelRun()
{
    // A second call finds the dialog already cancelled and returns false, so the cancel handling
    // is not run twice.
    if (m_ended || progressDialog.wasCanceled())
        return false;
    // The dialog's cancel() hides it and marks it cancelled but reports nothing: the cancel
    // handling runs as its button would have run it.
    progressDialog.cancel();
    handleCancel();
    return true;
}
