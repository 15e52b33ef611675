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

#include "DialogAnswerer.h"
#include "FileSizeLimit.h"
#include "OpenProbe.h"
#include "RetryAfterRelease.h"
#include "ScriptedPrompts.h"

#include "app/core/FileWriting.h"
#include "clients/core/ClientTableModel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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
enum class Step { Loading, FieldEdit, NewClient };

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

    // Another program holds the register when the window loads it, when a field is stored or
    // when a client is added: told as in use, and done on "Wiederholen" once the other program
    // is done.
    void aRegisterInUseIsTriedAgain_data()
    {
        QTest::addColumn<int>("step");
        QTest::newRow("loading") << int(Step::Loading);
        QTest::newRow("field edit") << int(Step::FieldEdit);
        QTest::newRow("new client") << int(Step::NewClient);
    }

    void aRegisterInUseIsTriedAgain()
    {
        QFETCH(int, step);
        QVERIFY(KlientFixture::makeRegister({KlientFixture::insertRow(1, QStringLiteral("Eva"), QStringLiteral("Bauer")),
                                             KlientFixture::insertRow(2, QStringLiteral("Scan"), QStringLiteral("Anonym"))}));
        std::unique_ptr<Klient> klient;
        if (Step(step) != Step::Loading)
            klient = KlientFixture::openWindow();
        HeldDatabase held(registerPath());
        QVERIFY(held.isHeld());
        RetryAfterRelease prompts(held);
        if (Step(step) == Step::Loading) {
            klient = KlientFixture::openWindow();
            QVERIFY(klient->clientModel());
            QCOMPARE(klient->clientModel()->rowCount(), 2);
        } else if (Step(step) == Step::FieldEdit) {
            QSqlTableModel *model = klient->clientModel();
            QVERIFY(model);
            const int salutation = model->fieldIndex(QStringLiteral("Anrede"));
            model->setData(model->index(0, salutation), QStringLiteral("Frau"));
            QSqlDatabase db = model->database();
            QCOMPARE(ClientDbFixture::scalar(db, QStringLiteral("SELECT \"Anrede\" FROM \"Klienten\" WHERE \"Nummer\" = 1"))
                         .toString(),
                     QStringLiteral("Frau"));
            QCOMPARE(model->index(0, salutation).data().toString(), QStringLiteral("Frau"));
        } else {
            DialogAnswerer dialogs;
            dialogs.answer([](QDialog *dialog) {
                dialog->findChild<QLineEdit *>(QStringLiteral("lineEditVorname"))->setText(QStringLiteral("Ida"));
                dialog->findChild<QLineEdit *>(QStringLiteral("lineEditNachname"))->setText(QStringLiteral("Zander"));
                DialogAnswerer::clickButtonIn(dialog, QStringLiteral("Hinzufügen"));
            });
            klient->findChild<QPushButton *>(QStringLiteral("pushButton_addClient"))->click();
            QCOMPARE(dialogs.pending(), 0);
            QSqlDatabase db = klient->clientModel()->database();
            QCOMPARE(ClientDbFixture::scalar(db, QStringLiteral("SELECT count(*) FROM \"Klienten\" WHERE \"Vorname\" = "
                                                                "'Ida' AND \"Nachname\" = 'Zander'"))
                         .toInt(),
                     1);
        }
        // Told once; what follows is the step's own message (a client added).
        const QStringList inUse = prompts.texts.filter(QStringLiteral("wird gerade von einem anderen Programm verwendet"));
        QVERIFY2(inUse.size() == 1 && prompts.texts.first() == inUse.first(),
                 qPrintable(prompts.texts.join(QStringLiteral("\n---\n"))));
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
