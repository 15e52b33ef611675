#pragma once

#include "databases/core/OpenDatabases.h"
#include "network/core/SyncFile.h"
#include "network/core/TransferReport.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QProgressDialog>
#include <QStringList>

#include <memory>

class BackgroundStep;
class SameKeyFiles;
class DownloadReceiver;
class QNetworkReply;

// Downloads a queue of cloud files through the file script, one after another, and saves each
// into the folders of the data folder that its name selects, moving an existing file aside
// first (also one whose name differs only in letter case or composition: the same file for the
// sync). A file replaces nothing unless it is whole for its kind (DownloadedFile). The progress
// dialog shows at once; its cancel button ends the run, and the run's report tells how many
// files were not tried. When the server cannot be reached a few times in a row, or refuses the
// account's login, the run ends there (TransferReport). A file that no folder rule places is not
// asked for and is told as not saved. A database the program itself holds open (OpenDatabases)
// is let go while it is replaced; one another program holds is not replaced. A worker serves one
// run: construct, setRegKey, connect finished() and canceled(), enqueueFiles. Bodies are written,
// files checked and placed off the window's thread.
class NetworkManagerDownloadUniversal : public QObject
{
    Q_OBJECT

public:
    explicit NetworkManagerDownloadUniversal(QObject *parent = nullptr);
    ~NetworkManagerDownloadUniversal() override;

    void setRegKey(const QString &key);
    // Queues the files; the first download starts on the next turn of the event loop. An
    // empty list ends the run with finished() on that turn, without a request.
    // The list is taken over: handed over by move, a long list is not copied when the first
    // file is taken from it.
    void enqueueFiles(QList<SyncFile> files);
    void enqueueFile(const SyncFile &file);

    // The files of this run that did not arrive or could not be saved, one line each
    // ("name: reason"); the owner reports them when the run has ended (report()).
    QStringList failures() const { return m_report.lines(); }
    const TransferReport &report() const { return m_report; }
    int fileCount() const { return totalCount; }
    QProgressDialog *dialog() { return &progressDialog; }
    // The files of the run not yet ended (the one under way included); 0 once it has ended or
    // was cancelled.
    int filesLeft() const;
    // Cancels the run as its cancel button does; false when it has already ended.
    bool cancelRun();

public slots:
    void startNextDownload();
    void saveDownloadedFile(SyncFile sync, QByteArray array);
    bool saveToFolder(QString targetFolder, SyncFile sync, QByteArray array);
    QString createNewNameWithArchiveNoDots(QString fileName);
    bool saveByteArrayToFile(QString filePath, QByteArray data);

signals:
    void finished();
    void canceled();
    void signal_download_done(QString message);
    void signal_download_failed(QString message);

private:
    void handleReply(QNetworkReply *reply, const SyncFile &file, DownloadReceiver *receiver, const QString &stopped);
    void replyDone(QNetworkReply *reply);
    // Places the received file into its folders, once it is found whole; the German reason when
    // it was not placed (any thread, one at a time).
    static QString saveReceivedFile(const SyncFile &sync, const QString &received, SameKeyFiles *sameKey);
    // Whether the file may be asked for: a name the server may give (ServerFileName) that a
    // folder rule places (DownloadStore::targetFolders).
    static bool isPlaceable(const QString &fileName);
    // Notes a name that is not placeable as a failure, with its reason; logged too.
    void refuseName(const QString &fileName);
    void fileFailed(const SyncFile &file, const QString &reason, TransferReport::Cause cause = TransferReport::Cause::File);
    // Ends the run when the server could not be reached a few times in a row or refused the login.
    void stopWhenRunEnds();
    // Lets the program's own holders of the database this file replaces go of it.
    static OpenDatabases::Released letGoOfReplaced(const QString &fileName);
    QString progressLabel(const SyncFile &file) const;
    void handleCancel();

    QNetworkAccessManager manager;
    QList<SyncFile> queue;
    QNetworkReply *currentReply = nullptr;
    QProgressDialog progressDialog;
    BackgroundStep *saving = nullptr;
    QString regKey;
    int successCount = 0;
    int totalCount = 0;

    bool m_startScheduled = false;
    TransferReport m_report{TransferReport::Direction::Download};
    // The files of this run that have ended, well or not: the label counts on with failures too.
    int m_filesEnded = 0;
    bool m_ended = false;  // the queue ran out
    SyncFile m_current;    // the file asked for last
    OpenDatabases::Released m_letGo;  // what the file being placed had let go
    std::shared_ptr<SameKeyFiles> m_sameKey;
};
