// The rules of the follow-up document without a window: keys of follow-up tests, today's test,
// results added by hand, typed values, plotted values, the focus prefix, the client's name, the
// file write and the client copy of an analysis file.
#include "FollowUpFixture.h"
#include "TestMain.h"

#include "analysis/core/AnalysisRecords.h"
#include "analysis/core/FollowUpDocument.h"
#include "clients/core/ClientFolders.h"

#include <QJsonArray>

using namespace FollowUpDocument;

namespace {

// manualValuesGoIntoTodaysTest adds 3600 and 3660 seconds to this and expects the same calendar
// day. With 09:30:15 the results are 10:30:15 and 10:31:15; a time after about 22:58 would move
// them to 2 March.
const QDateTime kAnalysisTime(QDate(2024, 3, 1), QTime(9, 30, 15, 250));

// A missing key or a value of another type gives an empty object at each step, so a wrong key
// shows up as a size or value mismatch in the caller, not as a crash.
QJsonObject destinationOf(const QJsonObject &document, const QString &key)
{
    return document.value(key).toObject().value(QStringLiteral("destination")).toObject();
}

// QJsonObject iterates in sorted key order, so with zero-padded row keys the list follows the row
// positions.
QList<int> intensities(const QJsonObject &document, const QString &key)
{
    QList<int> values;
    const QJsonObject destination = destinationOf(document, key);
    // A row without a numeric intensity is read as -1, which keeps it apart from a stored 0 and
    // from 1000, the value for untested.
    for (auto it = destination.begin(); it != destination.end(); ++it)
        values << it.value().toObject().value(QStringLiteral("intensity")).toInt(-1);
    return values;
}

} // namespace

// The slots build their own documents and share no state in the class. A slot whose name ends in
// _data fills the table for the slot of the same name, which Qt Test then runs once per row.
class TestFollowUpDocument : public QObject
{
    Q_OBJECT

private slots:
    // Twelve rows carry the row number into two digits, so the key checks also cover the padding
    // from zeile00009 to zeile00010.
    void followUpsKeepTheAnalysisRows()
    {
        QJsonObject document = FollowUpFixture::analysisOf(12, kAnalysisTime);
        QList<int> values;
        // The values 50 to 61 are all different, so two swapped rows would be noticed when the
        // whole list is compared.
        for (int i = 0; i < 12; ++i)
            values << 50 + i;
        // Seven milliseconds check that the fraction is padded: it has to be stored as .007, not
        // .7.
        const QDateTime first(QDate(2024, 3, 5), QTime(8, 0, 1, 7));
        QCOMPARE(appendFollowUp(document, values, first), QStringLiteral("followTest_00001"));
        const QJsonObject test = document.value(QStringLiteral("followTest_00001")).toObject();
        QCOMPARE(test.value(QStringLiteral("datum")).toString(), QStringLiteral("2024-03-05T08:00:01.007"));
        const QJsonObject destination = test.value(QStringLiteral("destination")).toObject();
        QCOMPARE(destination.keys().first(), QStringLiteral("zeile00000"));
        QCOMPARE(destination.keys().last(), QStringLiteral("zeile00011"));
        // The follow-up test uses the same row keys as the analysis, in the same order, so a value
        // can be matched to its result.
        QCOMPARE(destination.keys(), analysisRowKeys(document));
        // A follow-up row holds nothing but its intensity. The result's text and database name
        // stay in the analysis and are not repeated.
        for (const QJsonValue &row : destination)
            QCOMPARE(row.toObject().keys(), QStringList{"intensity"});
        QCOMPARE(intensities(document, QStringLiteral("followTest_00001")), values);

        // Too few values are padded as untested, extra ones dropped.
        QCOMPARE(appendFollowUp(document, {1, 2}, first), QStringLiteral("followTest_00002"));
        // The list has two values for twelve rows, so the third row is the first one padded with
        // 1000.
        QCOMPARE(intensities(document, QStringLiteral("followTest_00002")).mid(0, 3), (QList<int>{1, 2, 1000}));
        QCOMPARE(destinationOf(document, QStringLiteral("followTest_00002")).size(), 12);
        // Twenty values meet twelve rows: the last eight must not create rows that the analysis
        // lacks.
        QCOMPARE(appendFollowUp(document, QList<int>(20, 5), first), QStringLiteral("followTest_00003"));
        QCOMPARE(destinationOf(document, QStringLiteral("followTest_00003")).size(), 12);
        // The keys come back sorted, and digits sort before letters, so the analysis stays the
        // first entry however many tests follow.
        QCOMPARE(document.keys(), (QStringList{"00001", "followTest_00001", "followTest_00002", "followTest_00003"}));

        // A number already in use (a test removed by hand) is not overwritten.
        document.remove(QStringLiteral("followTest_00001"));
        // Two follow-up tests are left here, numbered 2 and 3. Counting them and adding one would
        // give 3 and overwrite an existing test; the next number has to be 4.
        QCOMPARE(appendFollowUp(document, values, first), QStringLiteral("followTest_00004"));
        // The analysis and the tests 2, 3 and 4 remain. The gap at 1 is not filled.
        QCOMPARE(document.size(), 4);
    }

    // The return value tells the caller what happened: Appended when the day had no follow-up test
    // and one was created, Updated when the value went into the existing one. The refusals at the
    // end have a value each.
    void manualValuesGoIntoTodaysTest()
    {
        const QDateTime later(QDate(2024, 3, 8), QTime(10, 0));
        QJsonObject document = FollowUpFixture::analysisOf(12, kAnalysisTime);
        QCOMPARE(setManualValue(document, 3, 70, later), ManualValue::Appended);
        // The row index counts from 0, so index 3 is the fourth row. The eleven rows without a
        // typed value are stored as untested.
        QList<int> expected(12, 1000);
        expected[3] = 70;
        QCOMPARE(intensities(document, QStringLiteral("followTest_00001")), expected);

        // A second value that day changes the same test.
        QCOMPARE(setManualValue(document, 5, 40, later.addSecs(60)), ManualValue::Updated);
        expected[5] = 40;
        QCOMPARE(document.size(), 2);
        QCOMPARE(intensities(document, QStringLiteral("followTest_00001")), expected);

        // On the analysis's own day the analysis keeps what it measured: the value goes into a
        // follow-up test of its own, and the next value of that day joins it.
        QJsonObject sameDay = FollowUpFixture::analysis({63, 20, 30}, kAnalysisTime);
        // The whole analysis object is kept for comparison, so a changed date or text would be
        // noticed as well as a changed intensity.
        const QJsonObject analysisBefore = sameDay.value(QStringLiteral("00001")).toObject();
        // The analysis is not offered as today's test even when its date matches, which is why the
        // first value below is appended rather than updated.
        QVERIFY(todaysTestKey(sameDay, kAnalysisTime.date()).isEmpty());
        QCOMPARE(setManualValue(sameDay, 0, 70, kAnalysisTime.addSecs(3600)), ManualValue::Appended);
        QCOMPARE(setManualValue(sameDay, 2, 90, kAnalysisTime.addSecs(3660)), ManualValue::Updated);
        QCOMPARE(sameDay.keys(), (QStringList{"00001", "followTest_00001"}));
        QCOMPARE(sameDay.value(QStringLiteral("00001")).toObject(), analysisBefore);
        QCOMPARE(intensities(sameDay, QStringLiteral("00001")), (QList<int>{63, 20, 30}));
        QCOMPARE(intensities(sameDay, QStringLiteral("followTest_00001")), (QList<int>{70, 1000, 90}));

        // A "datum" without milliseconds counts; one that does not parse never does.
        QJsonObject plain = FollowUpFixture::analysisOf(3, kAnalysisTime);
        FollowUpFixture::addFollowUp(plain, {1, 2, 3}, later);
        QJsonObject follow = plain.value(QStringLiteral("followTest_00001")).toObject();
        // The stored time, 07:15, differs from the 10:00 of the other tests that day; only the
        // date decides whether the test belongs to the day.
        follow.insert(QStringLiteral("datum"), QStringLiteral("2024-03-08T07:15:00"));
        plain.insert(QStringLiteral("followTest_00001"), follow);
        QCOMPARE(todaysTestKey(plain, QDate(2024, 3, 8)), QStringLiteral("followTest_00001"));
        // The day is the same, but written in the German order and not in ISO form, so the test
        // belongs to no day.
        follow.insert(QStringLiteral("datum"), QStringLiteral("08.03.2024"));
        plain.insert(QStringLiteral("followTest_00001"), follow);
        QVERIFY(todaysTestKey(plain, QDate(2024, 3, 8)).isEmpty());

        // The last test of the day wins.
        QJsonObject two = FollowUpFixture::analysisOf(3, kAnalysisTime);
        FollowUpFixture::addFollowUp(two, {1, 2, 3}, later);
        FollowUpFixture::addFollowUp(two, {4, 5, 6}, later.addSecs(5));
        // Both tests are dated 8 March, five seconds apart, and the one with the higher number is
        // returned.
        QCOMPARE(todaysTestKey(two, later.date()), QStringLiteral("followTest_00002"));

        // Refusals.
        QJsonObject empty;
        QCOMPARE(setManualValue(empty, 0, 10, later), ManualValue::NoTest);
        // This analysis has a date but no rows, which is reported differently from a document with
        // no analysis at all.
        QJsonObject noDestination{{"00001", QJsonObject{{"datum", FollowUpFixture::datum(later)}}}};
        QCOMPARE(setManualValue(noDestination, 0, 10, later), ManualValue::NoDestination);
        // The document has three rows with the indices 0 to 2, so 3 is the first index past the
        // end.
        QCOMPARE(setManualValue(two, 3, 10, later), ManualValue::NoSuchRow);
        QJsonObject broken = FollowUpFixture::analysisOf(3, kAnalysisTime);
        // Row 0 exists in the analysis, but the test of that day has no destination to hold the
        // value. This has its own result, separate from an analysis without a destination.
        broken.insert(QStringLiteral("followTest_00001"), QJsonObject{{"datum", FollowUpFixture::datum(later)}});
        QCOMPARE(setManualValue(broken, 0, 10, later), ManualValue::TodayWithoutDestination);
    }

    // A result added by hand becomes a new row in the analysis and in the follow-up tests that
    // have a destination, which keeps their row positions aligned.
    void resultsAddedByHand()
    {
        QJsonObject document = FollowUpFixture::analysisOf(12, kAnalysisTime);
        FollowUpFixture::addFollowUp(document, QList<int>(12, 7), kAnalysisTime.addDays(1));
        FollowUpFixture::addFollowUp(document, QList<int>(12, 8), kAnalysisTime.addDays(2));
        document.insert(QStringLiteral("followTest_00003"), QJsonObject{{"datum", FollowUpFixture::datum(kAnalysisTime)}});
        QCOMPARE(addResult(document, QStringLiteral("X")), AddedResult::Added);
        // The rows 0 to 11 exist, so the new one is zeile00012. Whole objects are compared, so an
        // additional member in the row would fail the check too.
        QCOMPARE(destinationOf(document, QStringLiteral("00001")).value(QStringLiteral("zeile00012")).toObject(),
                 (QJsonObject{{"text", "X"}, {"datenbankName", "manuell"}, {"intensity", 1000}}));
        // In the follow-up tests the new row carries only the untested value, in the same form as
        // rows written by appendFollowUp.
        for (const char *key : {"followTest_00001", "followTest_00002"})
            QCOMPARE(destinationOf(document, QLatin1String(key)).value(QStringLiteral("zeile00012")).toObject(),
                     (QJsonObject{{"intensity", 1000}}));
        // A test without a destination is left alone.
        QVERIFY(!document.value(QStringLiteral("followTest_00003")).toObject().contains(QStringLiteral("destination")));

        QJsonObject empty;
        QCOMPARE(addResult(empty, QStringLiteral("X")), AddedResult::NoAnalysis);
        // An analysis entry is there, but it has no destination that could take the new row.
        QJsonObject noDestination{{"00001", QJsonObject{}}};
        QCOMPARE(addResult(noDestination, QStringLiteral("X")), AddedResult::NoDestination);
    }

    // Blank input and "n.t." in either case mean untested and become 1000. Whole numbers are
    // limited to 0 to 100, so 150 is stored as 100 and -5 as 0. Anything else is invalid,
    // including a decimal such as 7.5.
    void typedValues_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("stored");
        QTest::newRow("n.t.") << "N.T." << true << 1000;
        QTest::newRow("empty") << "" << true << 1000;
        QTest::newRow("blanks") << "   " << true << 1000;
        QTest::newRow("above") << "150" << true << 100;
        QTest::newRow("below") << "-5" << true << 0;
        QTest::newRow("padded") << " 70 " << true << 70;
        QTest::newRow("decimal") << "7.5" << false << 1000;
        QTest::newRow("word") << "viel" << false << 1000;
    }

    void typedValues()
    {
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        QFETCH(int, stored);
        const TypedValue value = parseTypedValue(typed);
        QCOMPARE(value.valid, valid);
        // For invalid input the value is not compared, so the 1000 in those rows of the table has
        // no meaning.
        if (valid)
            QCOMPARE(value.value, stored);
    }

    void plottedValues()
    {
        // 150, 999, 1000, -5 and a missing intensity plot as 100, 100, 0, 0, 0.
        QJsonObject document = FollowUpFixture::analysis({150, 999, 1000, -5, 0}, kAnalysisTime);
        // Nested JSON objects are read out as copies. After the change to the innermost row, each
        // level has to be inserted into the one above it, from the inside out, or the document
        // would stay unchanged.
        QJsonObject first = document.value(QStringLiteral("00001")).toObject();
        QJsonObject destination = first.value(QStringLiteral("destination")).toObject();
        QJsonObject last = destination.value(QStringLiteral("zeile00004")).toObject();
        last.remove(QStringLiteral("intensity"));
        destination.insert(QStringLiteral("zeile00004"), last);
        first.insert(QStringLiteral("destination"), destination);
        document.insert(QStringLiteral("00001"), first);

        QList<int> plotted;
        // An empty filter selects all results, so the five rows give five lines.
        for (const ChartLine &line : chartLines(document, {})) {
            QCOMPARE(line.points.size(), 1);
            // The x value is the position of the test in the document, and the analysis is at 0.
            QCOMPARE(line.points.first().x(), 0.0);
            plotted << int(line.points.first().y());
        }
        QCOMPARE(plotted, (QList<int>{100, 100, 0, 0, 0}));

        // The filter keeps the named results; a test with fewer rows gives no point there.
        QJsonObject followUps = FollowUpFixture::analysis({10, 20, 30}, kAnalysisTime);
        // The row key here is zeile0, not zeile00000 as in the analysis. The value still belongs
        // to the first result, because rows are matched by their position and not by their key.
        followUps.insert(QStringLiteral("followTest_00001"),
                         QJsonObject{{"datum", FollowUpFixture::datum(kAnalysisTime.addDays(1))},
                                     {"destination", QJsonObject{{"zeile0", QJsonObject{{"intensity", 40}}}}}});
        FollowUpFixture::addFollowUp(followUps, {50, 60, 70}, kAnalysisTime.addDays(2));
        const QList<ChartLine> lines = chartLines(followUps, {QStringLiteral("Resultat 1"), QStringLiteral("Resultat 3")});
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0).points, (QList<QPointF>{{0, 10}, {1, 40}, {2, 50}}));
        // The sum adds the plotted values over all tests: 10 + 40 + 50.
        QCOMPARE(lines.at(0).sum, 100.0);
        QCOMPARE(lines.at(1).name, QStringLiteral("Resultat 3"));
        // The middle test has no third row. The line skips x = 1 and the last value stays at x = 2
        // instead of moving up.
        QCOMPARE(lines.at(1).points, (QList<QPointF>{{0, 30}, {2, 70}}));
        // The table reads the same position as untested.
        QCOMPARE(intensityAt(followUps.value(QStringLiteral("followTest_00001")).toObject(), 2), 1000);
        QCOMPARE(intensityAt(followUps.value(QStringLiteral("followTest_00001")).toObject(), 0), 40);

        // The x positions follow the key text order: of keys numbered without leading zeros,
        // 10 and 11 come before 2.
        QJsonObject many = FollowUpFixture::analysis({0}, kAnalysisTime);
        // The intensity equals the number of the test, so the y values read off below show the
        // order of the tests.
        for (int i = 1; i <= 11; ++i)
            many.insert(QStringLiteral("followTest_%1").arg(i),
                        QJsonObject{{"datum", FollowUpFixture::datum(kAnalysisTime.addDays(i))},
                                    {"destination", QJsonObject{{"zeile00000", QJsonObject{{"intensity", i}}}}}});
        QList<int> order;
        // The list needs a name of its own: a loop directly over chartLines(...).first().points
        // would read from a temporary that is already destroyed.
        const QList<ChartLine> manyLines = chartLines(many, {});
        for (const QPointF &point : manyLines.first().points)
            order << int(point.y());
        // As text, followTest_10 and followTest_11 sort before followTest_2, so the analysis with
        // 0 is followed by 1, 10 and 11.
        QCOMPARE(order.mid(0, 4), (QList<int>{0, 1, 10, 11}));
    }

    // After the prefix there are two cases. If a line feed follows, just that one is removed and
    // the rest stays as typed, blanks included; otherwise the rest is trimmed. The prefix is
    // matched with its capital letter, and text without it is returned untouched.
    void focusPrefix_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("line feed") << "Fokus:\n  a" << "  a";
        QTest::newRow("blank") << "Fokus: a " << "a";
        QTest::newRow("line feed and blanks") << "Fokus:\n\n b \n" << "\n b \n";
        QTest::newRow("no line feed") << "Fokus:x\n" << "x";
        QTest::newRow("other case") << "fokus: a" << "fokus: a";
        QTest::newRow("plain") << " Leber " << " Leber ";
    }

    void focusPrefix()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(stripFocusPrefix(stored), shown);
    }

    // The client's name as the window and the print show it.
    void clientNames_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("folder name") << "Max_Muster" << "Max Muster";
        QTest::newRow("double name") << "Anna_Maria_von_Berg" << "Anna Maria von Berg";
        QTest::newRow("empty first name") << "_Muster" << "Muster";
        QTest::newRow("run of underscores") << "Max__Muster_" << "Max Muster";
        QTest::newRow("no underscore") << "Muster" << "Muster";
        QTest::newRow("empty") << "" << "";
    }

    void clientNames()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        // The name is read from the first row of the analysis's target, so that entry is replaced
        // with the stored text of the table row.
        QJsonObject document = FollowUpFixture::analysisOf(1, kAnalysisTime);
        QJsonObject first = document.value(QStringLiteral("00001")).toObject();
        first.insert(QStringLiteral("target"), QJsonObject{{"zeile0", QJsonObject{{"text", stored}}}});
        document.insert(QStringLiteral("00001"), first);
        QCOMPARE(clientDisplayName(document), shown);
    }

    // setFocusText puts the prefix and one line feed before the text, and stripFocusPrefix removes
    // exactly these. Blanks and line feeds typed by the user therefore survive the round trip.
    void focusEdits()
    {
        QJsonObject document = FollowUpFixture::analysisOf(2, kAnalysisTime);
        QCOMPARE(setFocusText(document, QStringLiteral(" neu \n")), FocusEdit::Edited);
        QCOMPARE(focusText(document), QStringLiteral("Fokus:\n neu \n"));
        QCOMPARE(stripFocusPrefix(focusText(document)), QStringLiteral(" neu \n"));

        // A focus of the wrong type, here an array, counts as no focus; an object without a row
        // counts as no entry.
        QJsonObject noFocus{{"00001", QJsonObject{{"focus", QJsonArray{}}}}};
        QCOMPARE(setFocusText(noFocus, QString()), FocusEdit::NoFocus);
        QJsonObject noEntry{{"00001", QJsonObject{{"focus", QJsonObject{}}}}};
        QCOMPARE(setFocusText(noEntry, QString()), FocusEdit::NoEntry);
        QVERIFY(focusText(noEntry).isEmpty());
    }

    // The file is replaced as a whole, as indented JSON; a write that fails leaves it as it was.
    void writing()
    {
        TestHome::reset();
        const QJsonObject document = FollowUpFixture::analysisOf(2, kAnalysisTime);
        // The file already exists with other content, so the write has to replace it rather than
        // create it.
        const QString path = FollowUpFixture::writeBytes(AppPaths::Folder::Tests, QStringLiteral("a.json"), "alt");
        QString error;
        QVERIFY(writeFile(path, document, &error));
        QCOMPARE(FollowUpFixture::bytesOf(path), QJsonDocument(document).toJson(QJsonDocument::Indented));
        QVERIFY(FollowUpFixture::bytesOf(path).contains("\n    \"00001\": {\n        \"datum\""));

        // The target lies below a regular file, where no file can be created on any platform, so
        // the write fails without changing permissions.
        const QString below = path + QStringLiteral("/b.json");
        QVERIFY(!writeFile(below, document, &error));
        QVERIFY2(error.contains(QStringLiteral("b.json")), qPrintable(error));
        // An empty path is refused as well, and the error argument may be left out.
        QVERIFY(!writeFile(QString(), document));
        QCOMPARE(FollowUpFixture::read(path), document);
    }

    // The copy of an analysis file of Tests in its client's folder, found from the file name.
    void clientCopyOfAnAnalysis_data()
    {
        QTest::addColumn<bool>("inTests");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("copy");  // below the clients folder; empty: none
        const QString name = QStringLiteral("2024_03_01___09-30-15___Müller_Hans___QiVO_Analyse.json");
        const QString longer = QStringLiteral("2024_03_01___21-30-15___von_Berg_Anna_Lena___QiVO_Analyse.json");
        QTest::newRow("analysis") << true << name << QStringLiteral("Müller_Hans/") + name;
        QTest::newRow("names with blanks turned _") << true << longer << QStringLiteral("von_Berg_Anna_Lena/") + longer;
        QTest::newRow("not in Tests") << false << name << QString();
        QTest::newRow("no time") << true << QStringLiteral("heute___Müller_Hans___QiVO_Analyse.json") << QString();
        QTest::newRow("no client") << true << QStringLiteral("2024_03_01___09-30-15______QiVO_Analyse.json") << QString();
        QTest::newRow("archive") << true << QStringLiteral("2024_03_01___09-30-15___Ablage_QiVO_X.json") << QString();
    }

    void clientCopyOfAnAnalysis()
    {
        QFETCH(bool, inTests);
        QFETCH(QString, name);
        QFETCH(QString, copy);
        TestHome::reset();
        const QString folder = AppPaths::ensureFolder(inTests ? AppPaths::Folder::Tests : AppPaths::Folder::Ablagen);
        const QString expected = copy.isEmpty() ? QString() : ClientFolders::clientsRoot() + QLatin1Char('/') + copy;
        // The file is not created here, so the path must follow from the text alone.
        QCOMPARE(AnalysisRecords::clientCopyPath(folder + QLatin1Char('/') + name), expected);
    }
};

QIVO_TEST_MAIN(TestFollowUpDocument)
#include "tst_testwiederholung_document.moc"
