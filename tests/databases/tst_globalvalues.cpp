// The program-wide values that other subsystems share: their initial values and the transfer
// mode's choice of URL scheme.
#include "TestMain.h"

#include "app/core/GlobalValues.h"

class TestGlobalValues : public QObject
{
    Q_OBJECT

private slots:
    void initialValues()
    {
        QCOMPARE(GlobalValues::transferMode(), QStringLiteral("kalpe3"));
        QCOMPARE(GlobalValues::currentLanguage(), QStringLiteral("deutsch"));
        QCOMPARE(GlobalValues::captureMode(), QStringLiteral("NULL"));
        QCOMPARE(GlobalValues::ablageSnapshotKey(), QStringLiteral("_qivoAblageOriginalV1"));
        QCOMPARE(GlobalValues::sendenSnapshotKey(), QStringLiteral("_qivoAblageOriginalV1"));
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
        QTest::addColumn<QString>("scheme");
        QTest::newRow("default") << "kalpe3" << "https";
        QTest::newRow("plain http code word") << "kalpe8" << "http";
        QTest::newRow("empty") << "" << "https";
        QTest::newRow("unknown") << "http" << "https";
        QTest::newRow("other letter case") << "KALPE8" << "https";
        QTest::newRow("trailing blank") << "kalpe8 " << "https";
    }

    void transferScheme()
    {
        QFETCH(QString, mode);
        QFETCH(QString, scheme);
        QCOMPARE(GlobalValues::transferScheme(mode), scheme);
    }
};

QIVO_TEST_MAIN(TestGlobalValues)
#include "tst_globalvalues.moc"
