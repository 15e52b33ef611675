#pragma once

#include "clients/core/KlientStruct.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTabWidget>

class QProgressDialog;
class QTimer;

namespace Ui {
class StaffelSendung;
}

// A tab widget in which the practitioner chooses one kind of sending and its timing: an
// immediate, a staggered, a continuous or a copy sending, each checked, turned into its
// sending data and handed on through signalSendung, or a sending for the mobile app that is
// enciphered and uploaded under a broadcast code. It saves, schedules and runs nothing itself.
class StaffelSendung : public QTabWidget
{
    Q_OBJECT

public:
    explicit StaffelSendung(QWidget *parent = nullptr);
    ~StaffelSendung() override;

signals:
    // The sending data, its name (for an upload the broadcast code) and its kind:
    // "Sofort-Sendung", "Staffel-Sendung", "Dauer-Sendung", "Kopie" or "Upload".
    void signalSendung(QJsonObject daten, QString name, QString typ);

public slots:
    void onKlientAktuellUpdated(KlientStruct klient);
    void onKlientAddedToList(QList<KlientStruct> clientList);

    void on_pushButton_sendStaffelSendung_clicked();
    void on_pushButton_cancelStaffelSendung_clicked();
    void on_pushButton_startDauerSendung_clicked();
    void on_pushButton_sendSofortSenden_clicked();
    void on_pushButton_cancelSofortSenden_clicked();
    void on_pushButton_contBroadcast_clicked();
    void enable_disable_calendar_timeEdit();
    void calculateDateTimeFromDurationStaffel();
    void on_pushButton_cancelCopyRemedies_clicked();
    void on_pushButton_start_copyRemedies_clicked();

    // The page "Send to mobile" (staffelsendung_mobile.cpp).
    QString createBroadcastCode();
    void on_pushButton_refreshBroadcastKey_clicked();
    void set_UI_mobilBroadcast();
    void on_pushButton_cancel_clicked();
    void on_pushButton_uploadToServer_clicked();
    void handleSignalNameIsUsed(int number);
    void on_pushButton_helpSendToMobile_clicked();
    QByteArray cryptSendung(QJsonObject sendungsObjekt);
    void uploadSendungToServer(QString name, QByteArray sendungsArray);
    void handleSignalUploadReactionServer(QString uploadReaction);

private:
    QJsonObject sofortSendeDaten() const;
    QJsonObject staffelSendeDaten() const;
    QJsonObject dauerSendeDaten() const;
    QJsonObject kopieSendeDaten() const;
    QJsonObject uploadSendeDaten() const;
    int countCheckedStaffelDays() const;

    void fillSuggestedNames();
    void refreshStaffelStart();
    void onStaffelNowClicked();
    void onStaffelLaterClicked();
    void onWeekdayClicked(bool checked);
    void onDaylyBroadcastClicked(bool checked);
    void onSelectedDaysClicked(bool checked);
    void setAllWeekdays(bool checked);
    // False, after telling the user, when the mobile upload would not travel over https.
    bool transferIsSecure();
    void showMessage(const QString &text);

    Ui::StaffelSendung *ui;
    QTimer *m_timer = nullptr;
    QJsonObject m_uploadDaten;
    QString m_broadcastCode;
    QJsonObject m_uploadDokument;
    QPointer<QProgressDialog> m_uploadProgressDialog;
    QList<KlientStruct> m_klientList;
    KlientStruct m_klientAktuell;
};
