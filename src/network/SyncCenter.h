#pragma once

#include "network/SyncTableRows.h"
#include "network/core/SyncComparison.h"
#include "network/core/SyncFile.h"

#include <QButtonGroup>
#include <QByteArray>
#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <array>
#include <memory>

class QCheckBox;
class QCloseEvent;
class QNetworkAccessManager;
class QNetworkReply;
class QProgressDialog;
class QPushButton;
class QTableView;

class NetworkManagerDownloadUniversal;
class NetworkManagerUploadUniversal;
class SyncFileIndex;
class SyncTableModel;
class Ui_SyncCenter;

// The sync centre on the tools page: the account's files in the cloud and on this device on
// five pages (own files, factory and community databases, archives, removal), their
// comparison, and the actions that download, upload, remove or restore the ticked files. The
// main window keeps one for its lifetime as a child widget; it never closes.
//
// Its implementation is split by concern: synccenter_refresh.cpp (the file list and its
// refresh cycle), synccenter_compare.cpp (local scan and comparisons), synccenter_transfers.cpp
// (downloads and uploads), synccenter_remove.cpp (remove and restore) and synccenter_sort.cpp
// (a table sorted by a click on its header).
class SyncCenter : public QDialog
{
    Q_OBJECT

public:
    explicit SyncCenter(QWidget *parent = nullptr);
    ~SyncCenter() override;

    Ui_SyncCenter *form() const { return ui; }

    // The file list (synccenter_refresh.cpp).
    void requestFileListRefresh(const QString &accountKey, bool force);
    void scheduleFileListRefresh(bool force);
    void beginFileListRefresh();
    void getFileListFromServer();

    // The comparisons (synccenter_compare.cpp).
    QList<SyncFile> scanLocalSyncFiles() const;
    void fillOwnFileTables(QList<SyncFile> downloads, QList<SyncFile> uploads, QList<SyncFile> cloud,
                           QList<SyncFile> local, QList<SyncFile> synced);

    // Row lookups (synccenter_transfers.cpp).
    static bool tryFindSyncFile(const QList<SyncFile> &list, const QString &path, const QString &fileName,
                                SyncFile *out);

    // The lists of the last cycle.
    const QList<SyncFile> &cloudFileList() const { return cloudFiles; }
    const QList<SyncFile> &localFileList() const { return localFiles; }
    const QList<SyncFile> &downloadCandidateList() const { return downloadCandidates; }
    const QList<SyncFile> &uploadCandidateList() const { return uploadCandidates; }
    const QList<SyncFile> &syncedFileList() const { return syncedFiles; }

    // The waits of the refresh cycle: the debounce of refresh requests (300 ms) and the age up
    // to which the last reply is reused (30000 ms).
    int refreshDebounceMs() const { return m_refreshDebounceMs; }
    void setRefreshDebounceMs(int ms) { m_refreshDebounceMs = ms; }
    int cacheMaxAge() const { return cacheMaxAgeMs; }
    void setCacheMaxAge(int ms) { cacheMaxAgeMs = ms; }
    // Also while the last list is compared anew (the cache applied).
    bool isRefreshInProgress() const { return refreshInProgress || m_applyingCache; }
    // A further refresh waits for the one in flight (or is already posted to start).
    bool isRefreshQueued() const { return refreshQueued || m_followUpPosted; }
    bool isRefreshPending() const { return refreshTimer.isActive(); }
    QDateTime lastRefresh() const { return lastRefreshTime; }
    QString lastRefreshFailure() const { return m_refreshFailure; }
    // Ends the list request in flight; the cycle ends as cancelled.
    void cancelFileListRefresh();
    // True while the rows of a table sorted by a header click are sorted or put back.
    bool isSortRunning() const;
    // True while a download, upload-start, removal or restore action runs.
    bool isActionRunning() const { return m_actionRunning; }
    // The files of the running downloads and uploads not yet transferred (the uploads that wait
    // for a download run included).
    int filesInTransfer() const;
    // An action runs, or files are still being transferred.
    bool isTransferring() const;
    // Asked before the program quits: while transfers run, the user is asked whether to quit
    // anyway (they are then cancelled, and nothing more is told of them); true when it may quit.
    bool mayQuit(QWidget *parent);

signals:
    void signal_downloadAllDatabasesOfUser_done(QString reply);
    void signal_newFilesAvailableInSyncCenter();
    void signal_noFilesAvailableInSyncCenter();
    void signalSyncCenter_downloadDone();

public slots:
    void addSingleItemToListWidget(SyncFile sync, QString color, bool alreadyOnDevice = false);

    void on_pushButton_downloadFiles_clicked();
    void runDownload(QList<SyncFile> files4Download, QList<SyncFile> files4Upload);
    void runUpload(QList<SyncFile> files4Upload);
    void on_pushButton_downloadFactoryDatabases_clicked();
    void on_pushButton_downloadCommunityDatabases_clicked();
    void on_pushButton_syncRefreshList_clicked();

    void on_pushButton_removeFiles_clicked();
    void sendfilesForRemoveToServer(QList<SyncFile> files);
    void removeLocalFiles(QList<SyncFile> files);
    void on_pushButton_downloadArchiveFromCloud_clicked();
    void restoreArchives(QList<SyncFile> files);
    void restoreArchiveInCloud(SyncFile sync);
    void restoreArchiveOnDisk(SyncFile sync);

    void tablesChanged_emitSignal();
    void connectCheckBoxToTable(QCheckBox *checkBox, QTableView *table);

    void performPendingRefresh();
    void finalizeFileListFromReply(QNetworkReply *reply);
    void applyFileListSyncToolButtonStyle();
    void completeFileListRefreshCycle();
    void setSyncRefreshInProgress(bool inProgress);
    void updateSyncRefreshStatusLabel();
    void applyFileListFromCachedResponse();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // "Sync" or "Download" with no row ticked says so.
    void tellNothingTicked(const QPushButton *button);
    // Cancels every running transfer without a word about it: the program quits.
    void abandonTransfers();
    // The database pages' action: ticked rows of the table become download records.
    QList<SyncFile> tickedDatabaseFiles(int which, const char *logWord);
    void downloadDatabases(int which, const char *logWord);
    // Reads the list reply off the window's thread and shows it; the cycle ends when it is shown.
    void readFileListAside(const QByteArray &body);
    // Reads the list (`cached`: takes the last one), scans this device, compares the two and
    // makes the rows of the five tables, all off the window's thread; then shows them.
    struct PreparedList;
    void compareAside(const QByteArray &body, bool cached);
    // Shows a prepared comparison one table per turn of the event loop (the tables in the order
    // of SyncTableRows::Table), then the page marks; then the cycle ends. A newer request drops
    // what is left.
    void showPrepared(const std::shared_ptr<PreparedList> &prepared);
    // A table by its number (SyncTableRows::Table), and the model that holds its rows.
    QTableView *table(int which) const;
    SyncTableModel *model(int which) const;
    // Lets go of rows a table no longer shows: their last copies are freed off the window's thread.
    void releaseAside(SyncTableRows::Shown rows);
    // Sorting (synccenter_sort.cpp). A click on a table's header sets its sort indicator (every
    // click flips the order, the first ascending); the order of the rows is found off the
    // window's thread and then given to the table in one short pass, their ticks kept. The view's
    // own sort is off: it would sort every row on the window's thread.
    struct SortRun;
    struct TableSort
    {
        int column = -1;  // the order the table's rows stand in (-1: as they came)
        Qt::SortOrder order = Qt::AscendingOrder;
        bool nextAscending = true;
        bool filling = false;  // a refresh fills the table
        bool sorting = false;  // its rows are being sorted off the window's thread
        int generation = 0;    // moved on by a newer sort or fill: an older sort is dropped
    };
    void sortByHeaderClick(int which, int column);
    // Sorts the table by its indicator unless it is so sorted or being filled (the fill's end
    // sorts it then).
    void sortAside(int which);
    // The column and order a table's indicator asks for; false when it asks for none.
    bool wantedSort(int which, int *column, Qt::SortOrder *order) const;
    // A refresh fills a table: a sort of it is dropped; at the end of the fill the rows stand
    // in the given order, and the table is sorted by its indicator if that differs.
    void beginTableFill(int which);
    void endTableFill(int which, int column, Qt::SortOrder order);
    // Appends the rows to the tables their actions name, in one pass per table.
    void appendRows(const QList<SyncComparison::Row> &rows);
    // The own-files, factory and community tables: their rows tell the main window that files wait.
    static bool countsForNewFiles(int which);
    // The actions log the first files they take one line each, the rest in one line: a long
    // list of ticked rows costs no long pause for the log.
    static constexpr qsizetype kLoggedFileLines = 100;
    static bool logsFileLine(qsizetype count);
    static void logFurtherFiles(const char *word, qsizetype count);
    // Empties the lists of the last cycle and their look-ups; they are freed off the window's
    // thread.
    void dropFileLists();
    // The look-up of a row's file in one of the lists: the index made with the list off the
    // window's thread while it is still of that list, else one made now.
    static std::shared_ptr<const SyncFileIndex> indexOf(const std::shared_ptr<const SyncFileIndex> &made,
                                                        const QList<SyncFile> &files);
    // Sends one removal or restore request and waits for its reply in a local event loop.
    void sendCloudFileRequest(const QString &order, const QString &field, const QString &fileName,
                              bool restore);

    QString regKey;
    QList<SyncFile> cloudFiles;
    QList<SyncFile> localFiles;
    QList<SyncFile> downloadCandidates;
    QList<SyncFile> uploadCandidates;
    QList<SyncFile> syncedFiles;
    // Made with the lists of the last cycle (indexOf).
    std::shared_ptr<const SyncFileIndex> m_cloudIndex;
    std::shared_ptr<const SyncFileIndex> m_localIndex;
    std::shared_ptr<const SyncFileIndex> m_downloadIndex;
    std::shared_ptr<const SyncFileIndex> m_uploadIndex;
    int removedFileCount = 0;
    QNetworkAccessManager *networkManager = nullptr;
    QButtonGroup pageButtonGroup;
    QTimer refreshTimer;
    bool refreshInProgress = false;
    bool refreshQueued = false;
    bool pendingForce = false;
    QDateTime lastRefreshTime;
    // Why the last list request failed; empty after a good one. A failed request stamps no
    // time, so the next request asks the server again.
    QString m_refreshFailure;
    // The progress dialog of a removal run, whose Cancel also ends the request in flight; and
    // whether the user cancelled a request of the current run.
    QPointer<QProgressDialog> m_cloudProgress;
    QPushButton *m_cancelRefreshButton = nullptr;
    bool m_cloudRequestCancelled = false;
    int cacheMaxAgeMs = 30000;
    QNetworkReply *listReply = nullptr;
    QByteArray m_listBody;  // what has come of the list reply
    // The body of the last list the server gave whole (empty until there is one), and how many
    // of its names were refused; the cached refresh reads and compares it anew.
    QByteArray lastReplyBody;
    qsizetype lastRefusedCount = 0;
    // A list reply is being read aside; a new request or a cancel moves the generation on, and
    // a list read for an older one is dropped.
    bool m_readingList = false;
    bool m_applyingCache = false;
    int m_listGeneration = 0;
    Ui_SyncCenter *ui = nullptr;
    std::array<TableSort, 5> m_sorts;
    std::array<SyncTableModel *, 5> m_models{};

    int m_refreshDebounceMs = 300;
    bool m_followUpPosted = false;
    bool m_actionRunning = false;
    // The running download run, the uploads waiting for its end, and the running upload runs.
    QPointer<NetworkManagerDownloadUniversal> m_download;
    int m_uploadsWaiting = 0;
    QList<QPointer<NetworkManagerUploadUniversal>> m_uploads;
    bool m_abandoned = false;  // the program quits: the runs' ends are told nothing
};
