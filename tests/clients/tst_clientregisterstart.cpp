// The client register when it cannot be used as usual, though the file itself is whole.
// Another program holds it: the window says so at once and loads or stores on "Wiederholen".
// SQLite cannot make the files it keeps beside a register in write-ahead-log mode at start (the
// log and its index, "-wal" and "-shm"): the folder refuses new files (made for the tests, which
// run as root, by refusing every creation of a file in it, as a folder without write permission
// does), or the disk is full (a file-size limit). The window names what refuses and what to do,
// never advises a repair or an older copy for a whole file, and shows the list read-only where
// the file can be read as it is.
#include "KlientFixture.h"
#include "TestMain.h"

#include "FileSizeLimit.h"
#include "OpenProbe.h"
#include "RetryAfterRelease.h"
#include "ScriptedPrompts.h"

#include "app/core/FileWriting.h"
#include "clients/core/ClientTableModel.h"

#include <QLabel>

#include <cerrno>
#include <optional>

namespace {

QString registerPath()
{
    return clientDatabaseFilePath();
}

QString settingsFolder()
{
    return QFileInfo(registerPath()).absolutePath();
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A register of two clients, switched to the write-ahead log as the program leaves it; the log
// and its index are gone with the last connection.
bool makeLoggedRegister()
{
    return KlientFixture::makeRegister({KlientFixture::insertRow(1, QStringLiteral("Eva"), QStringLiteral("Bauer")),
                                        KlientFixture::insertRow(2, QStringLiteral("Scan"), QStringLiteral("Anonym"))})
           && ClientDbFixture::run(registerPath(), {QStringLiteral("PRAGMA journal_mode=WAL")})
           && !QFileInfo::exists(registerPath() + QStringLiteral("-wal"));
}

// Words that send the practitioner to a repair or to an older copy.
const QRegularExpression &repairAdvice()
{
    static const QRegularExpression advice(
        QStringLiteral("repair|reparier|restore|wiederherstell|Sicherung|backup|integrity|Integrität"),
        QRegularExpression::CaseInsensitiveOption);
    return advice;
}

enum class Cause { Folder, Disk };

} // namespace

class TestClientRegisterStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerApplicationIdentity(); }

    void init()
    {
        ClientDbFixture::closeMain();
        TestHome::reset();
    }

    void cleanup()
    {
        OpenProbe::reset();
        ClientDbFixture::closeMain();
    }

    // Another program holds the register when the window loads it, or when a field is stored:
    // told as in use, and done on "Wiederholen" once the other program is done.
    void aRegisterInUseIsTriedAgain_data()
    {
        QTest::addColumn<bool>("loading");
        QTest::newRow("loading") << true;
        QTest::newRow("field edit") << false;
    }

    void aRegisterInUseIsTriedAgain()
    {
        QFETCH(bool, loading);
        QVERIFY(KlientFixture::makeRegister({KlientFixture::insertRow(1, QStringLiteral("Eva"), QStringLiteral("Bauer")),
                                             KlientFixture::insertRow(2, QStringLiteral("Scan"), QStringLiteral("Anonym"))}));
        std::unique_ptr<Klient> klient;
        if (!loading)
            klient = KlientFixture::openWindow();
        HeldDatabase held(registerPath());
        QVERIFY(held.isHeld());
        RetryAfterRelease prompts(held);
        if (loading) {
            klient = KlientFixture::openWindow();
            QVERIFY(klient->clientModel());
            QCOMPARE(klient->clientModel()->rowCount(), 2);
        } else {
            QSqlTableModel *model = klient->clientModel();
            QVERIFY(model);
            const int salutation = model->fieldIndex(QStringLiteral("Anrede"));
            model->setData(model->index(0, salutation), QStringLiteral("Frau"));
            QSqlDatabase db = model->database();
            QCOMPARE(ClientDbFixture::scalar(db, QStringLiteral("SELECT \"Anrede\" FROM \"Klienten\" WHERE \"Nummer\" = 1"))
                         .toString(),
                     QStringLiteral("Frau"));
            QCOMPARE(model->index(0, salutation).data().toString(), QStringLiteral("Frau"));
        }
        QCOMPARE(prompts.texts.size(), 1);
        QVERIFY2(prompts.texts.first().contains(QStringLiteral("wird gerade von einem anderen Programm verwendet")),
                 qPrintable(prompts.texts.first()));
    }

    // The file can be read as it is: the list is shown, read-only, with the cause and the remedy.
    void aWholeRegisterIsShownReadOnly_data()
    {
        QTest::addColumn<int>("cause");
        QTest::newRow("folder refuses new files") << int(Cause::Folder);
        QTest::newRow("disk full") << int(Cause::Disk);
    }

    void aWholeRegisterIsShownReadOnly()
    {
        QFETCH(int, cause);
        QVERIFY(makeLoggedRegister());
        const QByteArray before = fileBytes(registerPath());
        const QString reason = Cause(cause) == Cause::Folder
                                   ? QStringLiteral("der Ordner „%1“ ist schreibgeschützt")
                                         .arg(QDir::toNativeSeparators(settingsFolder()))
                                   : FileWriting::reasonText(EFBIG);
        const QString remedy = Cause(cause) == Cause::Folder ? QStringLiteral("Erlauben Sie das Anlegen von Dateien")
                                                             : QStringLiteral("Platz frei");
        if (Cause(cause) == Cause::Folder)
            QVERIFY(OpenProbe::refuseNewFilesIn(settingsFolder()));
        ScriptedPrompts prompts;
        prompts.expectMessage(reason);
        std::unique_ptr<Klient> klient;
        {
            std::optional<FileSizeLimit> full;
            if (Cause(cause) == Cause::Disk)
                full.emplace(100);
            klient = KlientFixture::openWindow();
        }
        QCOMPARE(prompts.pending(), 0);
        const QString shown = prompts.shown().first().text;
        QVERIFY2(shown.contains(remedy), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("dann neu")), qPrintable(shown));
        QVERIFY2(!repairAdvice().match(shown).hasMatch(), qPrintable(shown));

        // The list, whole; nothing in it can be changed, and the window says why.
        auto *model = qobject_cast<ClientTableModel *>(klient->clientModel());
        QVERIFY(model);
        QCOMPARE(model->rowCount(), 2);
        QVERIFY(!(model->flags(model->index(0, 2)) & Qt::ItemIsEditable));
        auto *banner = klient->findChild<QLabel *>(QStringLiteral("label_registerReadOnly"));
        QVERIFY(banner && banner->isVisible());
        QVERIFY2(banner->text().contains(reason), qPrintable(banner->text()));
        QVERIFY(!klient->findChild<QPushButton *>(QStringLiteral("pushButton_addClient"))->isEnabled());
        QVERIFY(!klient->findChild<QPushButton *>(QStringLiteral("pushButton_deleteClient"))->isEnabled());
        // An edit asked for anyway is refused with the same reason.
        prompts.expectMessage(reason);
        QVERIFY(!model->setData(model->index(0, 1), QStringLiteral("Frau")));
        QCOMPARE(prompts.pending(), 0);

        klient.reset();
        ClientDbFixture::closeMain();
        QCOMPARE(fileBytes(registerPath()), before);
    }

    // The file cannot be shown as it is. Its log beside it holds changes not written into it,
    // which could not be read: nothing is shown, the cause and the remedy are told, no repair.
    // Or the file's own check finds damage: that is the file's fault, and the repair is offered.
    void aRegisterThatCannotBeShownAsIs_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::newRow("changes in the log") << false;
        QTest::newRow("damaged file") << true;
    }

    void aRegisterThatCannotBeShownAsIs()
    {
        QFETCH(bool, damaged);
        if (damaged) {
            QStringList rows;
            for (int number = 1; number <= 200; ++number)
                rows << KlientFixture::insertRow(number, QStringLiteral("Vorname %1").arg(number), QString(300, 'n'));
            QVERIFY(KlientFixture::makeRegister(rows));
            QVERIFY(ClientDbFixture::run(registerPath(), {QStringLiteral("PRAGMA journal_mode=WAL")}));
            // The pages of the rows, past the schema, overwritten.
            QFile file(registerPath());
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.size() > 8 * 4096);
            QVERIFY(file.seek(3 * 4096));
            QCOMPARE(file.write(QByteArray(4 * 4096, '\x5a')), qint64(4 * 4096));
        } else {
            QVERIFY(makeLoggedRegister());
            QVERIFY(FileWriting::write(registerPath() + QStringLiteral("-wal"), QByteArray(4096, 'w')).isEmpty());
        }
        QVERIFY(OpenProbe::refuseNewFilesIn(settingsFolder()));
        ScriptedPrompts prompts;
        prompts.expectMessage(damaged ? QStringLiteral("repair") : QStringLiteral("Die Klientenliste wurde nicht geladen"));
        auto klient = KlientFixture::openWindow();
        QCOMPARE(prompts.pending(), 0);
        QVERIFY(!klient->clientModel());
        if (damaged)
            return;
        const QString shown = prompts.shown().first().text;
        QVERIFY2(shown.contains(QDir::toNativeSeparators(settingsFolder())), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("dann neu")), qPrintable(shown));
        QVERIFY2(!repairAdvice().match(shown).hasMatch(), qPrintable(shown));
    }
};

QIVO_TEST_MAIN(TestClientRegisterStart)
#include "tst_clientregisterstart.moc"
