#pragma once

#include "clients/core/KlientStruct.h"

#include <QJsonObject>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QTabWidget;

// The sending window on the sending page. The editor itself comes later; this class already
// carries the names, signals and entry points the main window uses, and keeps the rows handed
// to it.
class Senden : public QWidget
{
    Q_OBJECT

public:
    explicit Senden(QWidget *parent = nullptr);

    struct Row
    {
        QString tableKind;  // "destination" or "target"
        QPixmap picture;
        QString text;
        QString rate;
        QJsonObject record;
    };

    void setDirektive(const QString &text) { m_direktive = text; }
    const QString &direktive() const { return m_direktive; }
    void setWidthLogoPrint(int width) { m_widthLogoPrint = width; }
    int widthLogoPrint() const { return m_widthLogoPrint; }
    void scheduleSendeTabelleLayoutUpdate() {}
    void setKlientAktuell(const KlientStruct &klient) { m_klient = klient; }
    const KlientStruct &klientAktuell() const { return m_klient; }
    void setKlientenListe(const QList<KlientStruct> &klienten) { m_klienten = klienten; }
    const QList<KlientStruct> &klientenListe() const { return m_klienten; }
    void resetSendeEditor();
    // Loads a client's sending record into the editor; until the editor exists it remembers
    // the document and its client.
    void openClientDocumentInEditor(const QString &path, const KlientStruct &client);
    const QString &openedDocument() const { return m_openedDocument; }
    void addBildTextRateRow(const QString &tableKind, int kind, const QPixmap &picture, const QString &text,
                            const QString &rate, const QJsonObject &record);
    void addDirektiveRow(const QString &tableKind);
    const QList<Row> &rows() const { return m_rows; }

    // A camera photo for the sending ("fotoFuerSendeEditor"). The editor's picture label comes
    // with the editor; until then it only reports itself.
    void getFotoFromCamera(QImage foto, QString modus);

    QPixmap lastAnalysisPicture;

signals:
    void bitteHauptCameraAusschalten();
    void bitteHauptCameraEinschalten();
    void signal_sendungWurdeGespeichert();
    void signalSendung_TransferSendungInNeueAblage(QString path);
    void signalSendung_TransferSendungInAktuelleAblage(QString path);
    void signalSendung_TransferSendungsinhaltInAktuelleAblage(QString path);
    void signalSendung_TransferSendungInDruck(QString path);
    void signalSendung_TransferSendungInDruckProtokoll(QString path);
    void sendenFordertBildBeiCameraAn(QString modus);

private:
    QTabWidget *m_tabs = nullptr;
    QString m_direktive;
    int m_widthLogoPrint = 480;
    KlientStruct m_klient;
    QList<KlientStruct> m_klienten;
    QList<Row> m_rows;
    QString m_openedDocument;
};
