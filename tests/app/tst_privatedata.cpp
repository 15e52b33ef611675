// On Unix the data folder, and every file and folder the program makes in it, is its owner's.
#include "TestMain.h"

#include "ProgramRun.h"

#include <QDirIterator>
#include <QFile>

using namespace ProgramRun;

// Runs the program as a child process in a home folder of its own, then reads from disk the Unix
// modes it left. One test starts with nothing prepared, the other with a data folder and a log
// that others can read. The modes are compared after the child's result is in, so they show the
// state a user is left with.
class TestPrivateData : public QObject
{
    Q_OBJECT

private slots:
    void firstStartKeepsDataPrivate()
    {
        const QString home = TestHome::createSeparateHome();
        const ChildResult r = ChildProcess::run("programAddingClient", home);
        QVERIFY2(r.finished && !r.crashed(), r.err.constData());
        QCOMPARE(r.exitCode, 0);
        const QString data = home + "/Documents/Qivo";
        const QString client = data + "/Clients/Muster_Max";
        QVERIFY(QFile::exists(client + "/Profil_Picture.png"));

        QCOMPARE(unixMode(data), 0700);
        QCOMPARE(unixMode(data + "/Clients"), 0700);
        QCOMPARE(unixMode(client), 0700);
        QCOMPARE(unixMode(settingsFolder(home) + "/qivo.log"), 0600);
        // Hidden and System widen the walk to dot files and special entries, which AllEntries
        // alone passes over.
        QDirIterator it(data, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        int entries = 0;
        while (it.hasNext()) {
            const QString path = it.next();
            ++entries;
            // The mask 077 keeps the group and other bits: 0700 and 0600 give 0, while 0755 gives
            // 055 and fails. The message prints the mode in octal.
            QVERIFY2((unixMode(path) & 077) == 0, qPrintable(path + QStringLiteral(": %1").arg(unixMode(path), 3, 8)));
        }
        // Without a lower bound, an empty walk would pass with no mode checked.
        QVERIFY(entries > 20);
    }

    void olderInstallationIsMadePrivate()
    {
        const QString home = TestHome::createSeparateHome();
        const QString data = home + "/Documents/Qivo";
        writeFile(settingsFolder(home) + "/qivo.log", "older log\n");
        QDir().mkpath(data + "/Clients");
        // Together these flags are 0755.
        const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                          | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                          | QFileDevice::ExeOther;
        QVERIFY(QFile::setPermissions(data, open));
        QVERIFY(QFile::setPermissions(data + "/Clients", open));
        QVERIFY(QFile::setPermissions(settingsFolder(home) + "/qivo.log",
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                          | QFileDevice::ReadOther));

        const ChildResult r = ChildProcess::run("program", home);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(unixMode(data), 0700);
        QCOMPARE(unixMode(data + "/Clients"), 0700);
        QCOMPARE(unixMode(settingsFolder(home) + "/qivo.log"), 0600);
        // The old text must still lead the log, so tightening its mode may not replace or empty
        // it.
        QVERIFY(readFile(settingsFolder(home) + "/qivo.log").startsWith("older log\n"));
    }
};

QIVO_TEST_MAIN(TestPrivateData)
#include "tst_privatedata.moc"
