#pragma once

#include <QString>
#include <QWidget>

// The sync centre on the tools page. The comparison with the server comes later; this class
// carries the names and signals the main window connects.
class SyncCenter : public QWidget
{
    Q_OBJECT

public:
    explicit SyncCenter(QWidget *parent = nullptr);

    // Remembers the account key; the list itself is refreshed once the server transfers exist.
    void requestFileListRefresh(const QString &accountKey, bool force);

signals:
    void signal_newFilesAvailableInSyncCenter();
    void signal_noFilesAvailableInSyncCenter();
    void signalSyncCenter_downloadDone();

private:
    QString m_accountKey;
};
