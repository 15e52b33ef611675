// Timed sendings when the clock changes and the machine moves between time zones, started from
// the configuration tab and followed in the send list: a sending that ends in the hour the
// clock repeats in autumn runs its whole length, also after a restart; a start in the hour the
// clock skips in spring is moved to the first moment after the skip, the preview says so and
// the file never holds an empty time; a sending read in another zone keeps its moments; a
// stored time that cannot be read is shown as such and its sending left alone.
#include "FixedClock.h"
#include "LocalZone.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/core/AppPaths.h"
#include "clients/core/ClientLetter.h"
#include "mainwindow/core/AblageJson.h"
#include "sending/Senden.h"
#include "sending/SendungsTabellenObjekt.h"
#include "sending/core/SendungJson.h"
#include "sending/core/SendungSummary.h"
#include "ui_Senden.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimeEdit>
#include <QToolButton>

#include <memory>

namespace {

const char kBerlin[] = "Europe/Berlin";

QDateTime utc(const QDate &date, const QTime &time)
{
    return QDateTime(date, time, Qt::UTC);
}

KlientStruct erika()
{
    KlientStruct client;
    client.nummer = 1;
    client.vorname = QStringLiteral("Erika");
    client.nachname = QStringLiteral("Muster");
    return client;
}

QString storedPath(const QString &name)
{
    return AppPaths::folder(AppPaths::Folder::DestinationTargetFiles) + QLatin1Char('/') + name
           + QStringLiteral(".json");
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QJsonObject documentOf(const QString &name)
{
    return QJsonDocument::fromJson(bytesOf(storedPath(name))).object();
}

QJsonObject datenOf(const QString &name)
{
    return documentOf(name).value(QStringLiteral("sendeDaten")).toObject();
}

void writeStored(const QString &name, const QJsonObject &daten)
{
    QJsonObject document = SendungJson::projectDocument(
        QJsonObject{{"zeile00000", QJsonObject{{"text", "Arnika"}, {"rate", "100"}}}}, QJsonObject());
    document.insert(QStringLiteral("sendeDaten"), daten);
    QVERIFY(QDir().mkpath(QFileInfo(storedPath(name)).absolutePath()));
    QFile file(storedPath(name));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(file.write(QJsonDocument(document).toJson()) > 0);
}

} // namespace

class TestSendingClock : public QObject
{
    Q_OBJECT

    std::unique_ptr<Senden> senden;
    Ui_Senden *form = nullptr;

    // A new window over the files stored so far, as after a restart.
    void openWindow()
    {
        senden.reset();
        senden = std::make_unique<Senden>();
        form = senden->form();
        senden->setKlientAktuell(erika());
    }

    void fillEditor()
    {
        senden->addBildTextRateRow(QStringLiteral("destination"), QPixmap(), QStringLiteral("Arnika"), {}, {});
    }

    void setDuration(int hours, int minutes)
    {
        form->spinBox_sofortSendungTage->setValue(0);
        form->spinBox_sofortSendungStunden->setValue(hours);
        form->spinBox_sofortSendungMinuten->setValue(minutes);
    }

    int rowOf(const QString &name) const { return senden->findRowInSendeTabelleByPath(storedPath(name)); }

    // The state the row of the sending shows at the clock's time.
    QString stateOf(const QString &name)
    {
        const int row = rowOf(name);
        auto *running = qobject_cast<SendungsTabellenObjekt *>(form->tableWidget_sendeTabelle->cellWidget(row, 5));
        if (!running)
            return QStringLiteral("no row");
        running->checkMyStatus();
        return running->textLabel->text();
    }

    QString cellOf(const QString &name, int column) const
    {
        return form->tableWidget_sendeTabelle->item(rowOf(name), column)->text();
    }

private slots:
    void init()
    {
        TestHome::reset();
        openWindow();
    }

    void cleanup() { senden.reset(); }

    // Started now for its duration, in Europe/Berlin on the day the clock goes back from 03:00
    // to 02:00: the end lies in the hour the clock shows twice. The file keeps the local text
    // the other readers know; the sending runs to its true end, in the list and after a restart.
    void autumnSendingRunsItsLength_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<int>("hours");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("startText");
        QTest::addColumn<QString>("endText");
        const QDate day(2026, 10, 25);
        QTest::newRow("5 min from 02:57:30 summer time") << utc(day, QTime(0, 57, 30)) << 0 << 5
                                                        << "25.10.2026 02:57:30" << "25.10.2026 02:02:30";
        QTest::newRow("5 min in the repeated hour") << utc(day, QTime(1, 10)) << 0 << 5 << "25.10.2026 02:10:00"
                                                    << "25.10.2026 02:15:00";
        QTest::newRow("2 h ending in the repeated hour") << utc(day.addDays(-1), QTime(23, 30)) << 2 << 0
                                                         << "25.10.2026 01:30:00" << "25.10.2026 02:30:00";
    }

    void autumnSendingRunsItsLength()
    {
        QFETCH(QDateTime, start);
        QFETCH(int, hours);
        QFETCH(int, minutes);
        QFETCH(QString, startText);
        QFETCH(QString, endText);
        LocalZone zone(kBerlin);
        FixedClock clock(start);
        const qint64 length = hours * 3600 + minutes * 60;
        openWindow();
        fillEditor();
        setDuration(hours, minutes);
        form->lineEdit_nameBroadcastDirekt->setText(QStringLiteral("Herbst"));
        form->pushButton_startBroadcasting->click();

        const QJsonObject daten = datenOf(QStringLiteral("Herbst"));
        QCOMPARE(daten.value("startSendung").toString(), startText);
        QCOMPARE(daten.value("endeSendung").toString(), endText);
        QCOMPARE(cellOf(QStringLiteral("Herbst"), 4), endText);

        clock.set(start.addSecs(1));
        QCOMPARE(stateOf(QStringLiteral("Herbst")), QStringLiteral("Transfer active... 0%"));
        clock.set(start.addSecs(length / 2));
        openWindow();
        QCOMPARE(stateOf(QStringLiteral("Herbst")), QStringLiteral("Transfer active... 50%"));
        clock.set(start.addSecs(length - 1));
        QCOMPARE(stateOf(QStringLiteral("Herbst")), QStringLiteral("Transfer active... 99%"));
        clock.set(start.addSecs(length));
        QCOMPARE(stateOf(QStringLiteral("Herbst")), QStringLiteral("Finished"));
    }

    // "später" on the day the clock jumps from 02:00 to 03:00, at 02:30: the preview shows the
    // start at 03:00 and says why; the file keeps 03:00, and the sending waits for it.
    void springLaterStartMovesPastTheSkippedHour()
    {
        LocalZone zone(kBerlin);
        const QDate day(2026, 3, 29);
        FixedClock clock(utc(day, QTime(0, 0)));  // 01:00 winter time
        openWindow();
        fillEditor();
        setDuration(0, 5);
        form->checkBox_later->click();
        form->dateTimeEdit->setDate(day);
        form->timeEdit_sofortLater->setTime(QTime(2, 30));

        const QLocale german(QLocale::German, QLocale::Germany);
        const QDateTime three = utc(day, QTime(1, 0)).toLocalTime();
        QCOMPARE(form->label_sofortStartTime->text(), Senden::startEndText(three, german));
        QCOMPARE(form->label_sofortEndTime->text(), Senden::startEndText(three.addSecs(300), german));
        QVERIFY(!form->label_sofortStartHint->isHidden());
        QCOMPARE(form->label_sofortStartHint->text(),
                 QStringLiteral("02:30 Uhr gibt es am 29.03.2026 nicht (Zeitumstellung). Start um 03:00 Uhr."));

        form->lineEdit_nameBroadcastDirekt->setText(QStringLiteral("Fruehling"));
        form->pushButton_startBroadcasting->click();
        const QJsonObject daten = datenOf(QStringLiteral("Fruehling"));
        QCOMPARE(daten.value("startSendung").toString(), QStringLiteral("29.03.2026 03:00:00"));
        QCOMPARE(daten.value("endeSendung").toString(), QStringLiteral("29.03.2026 03:05:00"));
        QCOMPARE(stateOf(QStringLiteral("Fruehling")), QStringLiteral("Waiting for start "));
        clock.set(utc(day, QTime(1, 0, 1)));
        QCOMPARE(stateOf(QStringLiteral("Fruehling")), QStringLiteral("Transfer active... 0%"));
        clock.set(utc(day, QTime(1, 5)));
        QCOMPARE(stateOf(QStringLiteral("Fruehling")), QStringLiteral("Finished"));

        // A time outside the skipped hour shows no note.
        form->tabWidget_Senden->setCurrentIndex(1);
        form->checkBox_later->click();
        form->timeEdit_sofortLater->setTime(QTime(3, 30));
        QVERIFY(form->label_sofortStartHint->isHidden());
    }

    // A staggered sending on that day with a daily window from 02:30: it starts at 03:00, the
    // preview says so, and no time of the record is empty.
    void springStaggeredWindowFromTheSkippedHour()
    {
        LocalZone zone(kBerlin);
        const QDate day(2026, 3, 29);
        FixedClock clock(utc(day.addDays(-1), QTime(12, 0)));
        openWindow();
        fillEditor();
        form->toolButton_staggered->click();
        form->checkBox_later_Staffel->click();
        form->dateTimeEdit_Staffel_2->setDate(day);
        QWidget *host = form->widget_staffelTimeRangesHost;
        host->findChild<QTimeEdit *>(QStringLiteral("fromTime"))->setTime(QTime(2, 30));
        host->findChild<QTimeEdit *>(QStringLiteral("toTime"))->setTime(QTime(4, 0));

        const QLocale german(QLocale::German, QLocale::Germany);
        QCOMPARE(form->label_staffelStartTime->text(),
                 Senden::startEndText(utc(day, QTime(1, 0)).toLocalTime(), german));
        QVERIFY(!form->label_staffelNextDayHint->isHidden());
        QCOMPARE(form->label_staffelNextDayHint->text(),
                 QStringLiteral("02:30 Uhr gibt es am 29.03.2026 nicht (Zeitumstellung). Start um 03:00 Uhr."));

        form->lineEdit_nameSendungStaffel->setText(QStringLiteral("Staffel"));
        form->pushButton_startBroadcasting->click();
        const QJsonObject daten = datenOf(QStringLiteral("Staffel"));
        QCOMPARE(daten.value("startSendung").toString(), QStringLiteral("29.03.2026 03:00:00"));
        QCOMPARE(daten.value("taeglicheZeit_von").toString(), QStringLiteral("29.03.2026 02:30:00"));
        for (const char *key : {"startSendung", "endeSendung", "zeitErstellungSendung", "taeglicheZeit_von",
                                "taeglicheZeit_bis"})
            QVERIFY2(!daten.value(QLatin1String(key)).toString().isEmpty(), key);
        QCOMPARE(stateOf(QStringLiteral("Staffel")), QStringLiteral("Waiting for staffel start"));
        clock.set(utc(day, QTime(0, 59)));
        QCOMPARE(stateOf(QStringLiteral("Staffel")), QStringLiteral("Waiting for staffel start"));
        clock.set(utc(day, QTime(1, 0, 1)));
        QVERIFY(stateOf(QStringLiteral("Staffel")).startsWith(QStringLiteral("Relay broadcast ")));
    }

    // Stored in Berlin, read at once where the machine now runs in another zone: the start and
    // the end are the same moments, shown in the local time there, with the same time left; the
    // readers that show the stored times show them so too.
    void anotherTimeZoneKeepsTheMoments_data()
    {
        QTest::addColumn<QByteArray>("zoneName");
        QTest::addColumn<QString>("startText");
        QTest::addColumn<QString>("endText");
        QTest::newRow("New York") << QByteArray("America/New_York") << "12.03.2026 05:00:00" << "12.03.2026 05:05:00";
        QTest::newRow("Tokyo") << QByteArray("Asia/Tokyo") << "12.03.2026 18:00:00" << "12.03.2026 18:05:00";
    }

    void anotherTimeZoneKeepsTheMoments()
    {
        QFETCH(QByteArray, zoneName);
        QFETCH(QString, startText);
        QFETCH(QString, endText);
        LocalZone zone(kBerlin);
        const QDateTime start = utc(QDate(2026, 3, 12), QTime(9, 0));  // 10:00 in Berlin
        FixedClock clock(start);
        openWindow();
        fillEditor();
        setDuration(0, 5);
        form->lineEdit_nameBroadcastDirekt->setText(QStringLiteral("Reise"));
        form->pushButton_startBroadcasting->click();
        const QJsonObject daten = datenOf(QStringLiteral("Reise"));
        QCOMPARE(daten.value("startSendung").toString(), QStringLiteral("12.03.2026 10:00:00"));

        LocalZone::set(zoneName.constData());
        clock.set(start.addSecs(60));
        openWindow();
        QCOMPARE(cellOf(QStringLiteral("Reise"), 3), startText);
        QCOMPARE(cellOf(QStringLiteral("Reise"), 4), endText);
        QCOMPARE(stateOf(QStringLiteral("Reise")), QStringLiteral("Transfer active... 20%"));
        clock.set(start.addSecs(299));
        QCOMPARE(stateOf(QStringLiteral("Reise")), QStringLiteral("Transfer active... 99%"));
        clock.set(start.addSecs(300));
        QCOMPARE(stateOf(QStringLiteral("Reise")), QStringLiteral("Finished"));

        const QJsonObject document = documentOf(QStringLiteral("Reise"));
        QVERIFY(SendungSummary::summaryHtml(daten).contains(QStringLiteral("Ende: ") + endText));
        QVERIFY(ClientLetter::jsonToText(document).contains(QStringLiteral("Ende: ") + endText));
        const DatenbankForm record = AblageJson::sendeDatenRecord(document);
        QCOMPARE(record.schedule().startSendung, AblageJson::sendungDisplayTime(startText));
        QCOMPARE(record.schedule().endeSendung, AblageJson::sendungDisplayTime(endText));
    }

    // A start or an end that names no time: its cell says "unlesbar" and names the stored text,
    // the row neither runs nor finishes, at any reload; the file stays as it is and the window
    // closes without asking about running sendings.
    void unreadableTimeLeftAlone_data()
    {
        QTest::addColumn<QString>("startText");
        QTest::addColumn<QString>("endText");
        QTest::addColumn<int>("column");
        QTest::newRow("start") << "kaputt" << "12.03.2026 12:00:00" << 3;
        QTest::newRow("end") << "12.03.2026 09:00:00" << "31.02.2026 12:00:00" << 4;
    }

    void unreadableTimeLeftAlone()
    {
        QFETCH(QString, startText);
        QFETCH(QString, endText);
        QFETCH(int, column);
        const QDateTime now(QDate(2026, 3, 12), QTime(10, 0));
        FixedClock clock(now);
        writeStored(QStringLiteral("Alt"), {{"typ", "Sofort-Sendung"}, {"nameSendung", "Alt"},
                                            {"zeitErstellungSendung", "12.03.2026 08:59:00"},
                                            {"startSendung", startText}, {"endeSendung", endText},
                                            {"durationSeconds", 10800}});
        const QByteArray before = bytesOf(storedPath(QStringLiteral("Alt")));
        for (const QDateTime &at : {now, now.addSecs(7200)}) {
            clock.set(at);
            openWindow();
            QCOMPARE(cellOf(QStringLiteral("Alt"), column), QStringLiteral("unlesbar"));
            QVERIFY(form->tableWidget_sendeTabelle->item(rowOf(QStringLiteral("Alt")), column)
                        ->toolTip()
                        .contains(column == 3 ? startText : endText));
            QCOMPARE(stateOf(QStringLiteral("Alt")), QStringLiteral("Time unreadable"));
            QCloseEvent event;
            senden->closeEvent(&event);
            QVERIFY(event.isAccepted());
        }
        QCOMPARE(bytesOf(storedPath(QStringLiteral("Alt"))), before);
    }
};

QIVO_TEST_MAIN(TestSendingClock)
#include "tst_sendingclock.moc"
