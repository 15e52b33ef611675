#pragma once

#include "network/core/SyncFile.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QStringList>

class QNetworkReply;

// Uploads a queue of local files through the file script, one multipart post after another,
// each with the file's whole content and modification time. A file that cannot be read when
// it is queued is left out (an empty upload would replace the cloud copy) and reported when
// the run ends. A worker serves one run.
class NetworkManagerUploadUniversal : public QObject
{
    Q_OBJECT

public:
    explicit NetworkManagerUploadUniversal(QObject *parent = nullptr);
    ~NetworkManagerUploadUniversal() override;

    void setRegKey(const QString &key);
    void enqueueFiles(const QList<SyncFile> &files);
    void enqueueFile(SyncFile sync);

    QProgressDialog *dialog() { return &progressDialog; }

public slots:
    void startNextUpload();
    void uploadProgress(qlonglong bytesReceived, qlonglong bytesTotal);

signals:
    void finished();
    void canceled();
    void uploadError(QString error);

private:
    void handleReply(QNetworkReply *reply);
    void handleCancel();

    QNetworkAccessManager manager;
    QProgressDialog progressDialog;
    QList<SyncFile> queue;
    QString regKey;
    int successCount = 0;
    int totalCount = 0;

    bool m_startScheduled = false;
    QPointer<QNetworkReply> m_current;  // the upload in flight
    bool m_ended = false;
    QStringList m_unreadable;
};
