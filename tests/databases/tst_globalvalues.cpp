// The program-wide values that other subsystems share: their initial values and the transfer
// mode's choice of URL scheme.
#include "TestMain.h"

#include "app/core/GlobalValues.h"

// Qt Test calls transferScheme once for each row that transferScheme_data adds, and the row's
// mode, host and expected scheme arrive through QFETCH.
class TestGlobalValues : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slots in declaration order, so these defaults are read before the other
    // test touches GlobalValues. A changed default must be changed here too.
    void initialValues()
    {
        QCOMPARE(GlobalValues::transferMode(), QStringLiteral("kalpe3"));
        QVERIFY(GlobalValues::syncDatabasesEnabled());
        QCOMPARE(GlobalValues::currentLanguage(), QStringLiteral("deutsch"));
        QCOMPARE(GlobalValues::captureMode(), QStringLiteral("NULL"));
        QCOMPARE(GlobalValues::ablageSnapshotKey(), QStringLiteral("_qivoAblageOriginalV1"));
        QCOMPARE(GlobalValues::sendenSnapshotKey(), QStringLiteral("_qivoAblageOriginalV1"));
        // Both keys hold the same text, so only the addresses show that the two accessors refer to
        // separate objects.
        QVERIFY(&GlobalValues::ablageSnapshotKey() != &GlobalValues::sendenSnapshotKey());
        QCOMPARE(GlobalValues::textEditorIconPrefix(), QStringLiteral(":/images/win"));
        QVERIFY(GlobalValues::currentEbenenSystem().name.isEmpty());
        QVERIFY(GlobalValues::currentEbenenSystem().ebenen.isEmpty());
        QVERIFY(GlobalValues::currentResultList().isEmpty());
        QVERIFY(GlobalValues::lastAnalysisImage().isNull());
        QVERIFY(GlobalValues::potencyList().isEmpty());
        QVERIFY(GlobalValues::colorStylewidget().isEmpty());
        QVERIFY(GlobalValues::editorDatabasePath().isEmpty());
    }

    void transferScheme_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("scheme");
        QTest::newRow("default") << "kalpe3" << "127.0.0.1" << "https";
        // http needs both the exact word kalpe8 and a loopback host. The host is compared without
        // regard to letter case, so LocalHost still counts.
        QTest::newRow("plain http code word, loopback") << "kalpe8" << "127.0.0.1" << "http";
        QTest::newRow("plain http code word, localhost") << "kalpe8" << "LocalHost" << "http";
        QTest::newRow("plain http code word, IPv6 loopback") << "kalpe8" << "[::1]" << "http";
        QTest::newRow("plain http code word, other host") << "kalpe8" << "qivo.example" << "https";
        QTest::newRow("plain http code word, other address") << "kalpe8" << "10.0.0.1" << "https";
        // This is an ordinary host name that merely begins with the loopback address, so matching
        // the host by its prefix would wrongly give http.
        QTest::newRow("plain http code word, loopback-like name") << "kalpe8" << "127.0.0.1.example" << "https";
        QTest::newRow("empty") << "" << "127.0.0.1" << "https";
        QTest::newRow("unknown") << "http" << "127.0.0.1" << "https";
        // Unlike the host, the mode is compared exactly: another letter case, or a blank behind
        // the word, falls back to https.
        QTest::newRow("other letter case") << "KALPE8" << "127.0.0.1" << "https";
        QTest::newRow("trailing blank") << "kalpe8 " << "127.0.0.1" << "https";
    }

    void transferScheme()
    {
        QFETCH(QString, mode);
        QFETCH(QString, host);
        QFETCH(QString, scheme);
        QCOMPARE(GlobalValues::transferScheme(mode, host), scheme);
    }
};

QIVO_TEST_MAIN(TestGlobalValues)
#include "tst_globalvalues.moc"
