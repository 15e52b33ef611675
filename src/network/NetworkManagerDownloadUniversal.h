#pragma once

#include "network/core/SyncFile.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QProgressDialog>
#include <QStringList>

class BackgroundStep;
class DownloadReceiver;
class QNetworkReply;

// Downloads a queue of cloud files through the file script, one after another, and saves each
// into the folders of the data folder that its name selects, moving an existing file aside
// first. The progress dialog shows at once; its cancel button ends the run. A worker serves
// one run: construct, setRegKey, connect finished() and canceled(), enqueueFiles. Bodies are
// written, databases checked and files placed off the window's thread.
class NetworkManagerDownloadUniversal : public QObject
{
    Q_OBJECT

public:
    explicit NetworkManagerDownloadUniversal(QObject *parent = nullptr);
    ~NetworkManagerDownloadUniversal() override;

    void setRegKey(const QString &key);
    // Queues the files; the first download starts on the next turn of the event loop. An
    // empty list ends the run with finished() on that turn, without a request.
    void enqueueFiles(const QList<SyncFile> &files);
    void enqueueFile(const SyncFile &file);

    // The files of this run that did not arrive or could not be saved, one line each
    // ("name: reason"); the owner reports them when the run has ended.
    QStringList failures() const { return m_failures; }
    QProgressDialog *dialog() { return &progressDialog; }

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
    // Places the received file into its folders; the lines for failures() (any thread).
    static QStringList saveReceivedFile(const SyncFile &sync, const QString &received);
    // The line for failures() of a name the server may not give (ServerFileName); logged too.
    static QString refusedNameLine(const QString &fileName);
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
    QStringList m_failures;
};
