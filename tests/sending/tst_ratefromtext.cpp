// The rate of a sending text: the letter table, the fixed draw on the Mersenne Twister, the
// shuffles of the digit pool and the comments that do not count.
#include "TestMain.h"

#include "sending/core/RateFromText.h"

using RateFromText::calculateRateText;
using RateFromText::removeComments;
using RateFromText::textNumbers;

// Checks the path from a sending text to its eight-digit rate: removeComments cuts the comments,
// textNumbers turns the letters into numbers, and calculateRateText derives the rate from the
// text. Slots ending in _data fill a table that Qt Test runs row by row through the slot of the
// same name without that ending, so the two names must stay paired. Column names and types must
// match the QFETCH calls exactly. The slots share no state and can run in any order.
class TestRateFromText : public QObject
{
    Q_OBJECT

private slots:
    // The three worked examples, lower-casing included.
    void workedExamples_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QString>("rate");
        QTest::newRow("abc") << QStringLiteral("abc") << QList<int>{1, 2, 11} << QStringLiteral("76349809");
        // The longest group wins here: "sch" gives 18, "a" 1 and "ch" 8, so six letters become
        // three numbers.
        QTest::newRow("Schach") << QStringLiteral("Schach") << QList<int>{18, 1, 8} << QStringLiteral("43559700");
        QTest::newRow("Sonne") << QStringLiteral("Sonne") << QList<int>{21, 16, 14, 14, 5} << QStringLiteral("84830850");
        QTest::newRow("sonne") << QStringLiteral("sonne") << QList<int>{21, 16, 14, 14, 5} << QStringLiteral("84830850");
    }
    void workedExamples()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, numbers);
        QFETCH(QString, rate);
        QCOMPARE(textNumbers(text), numbers);
        QCOMPARE(calculateRateText(text), rate);
    }

    // How the text is read into numbers: longer groups first, groups never overlap, a space
    // breaks a group, umlauts and ß have their own numbers, anything else counts 0.
    void readingTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("numbers");
        // Reading goes from left to right, so "ts" takes the s first and leaves "ch"; "sch" is
        // never seen, although it is the longer group.
        QTest::newRow("ts then ch") << QStringLiteral("tsch") << QList<int>{18, 8};
        QTest::newRow("space breaks sch") << QStringLiteral("s ch") << QList<int>{21, 8};
        QTest::newRow("sch then one more") << QStringLiteral("fischa") << QList<int>{17, 10, 18, 1};
        QTest::newRow("capital umlaut") << QStringLiteral("\u00c4\u00d6\u00dc") << QList<int>{1, 16, 6};
        QTest::newRow("sharp s") << QStringLiteral("\u00df") << QList<int>{42};
        QTest::newRow("digits") << QStringLiteral("2024.") << QList<int>{2, 0, 2, 4, 0};
        // The line break yields a 0 of its own, whereas the space in "s ch" yields no number at
        // all.
        QTest::newRow("outside the table") << QStringLiteral("\u00e9!\n") << QList<int>{0, 0, 0};
        QTest::newRow("last character alone") << QStringLiteral("ac") << QList<int>{1, 11};
    }
    void readingTheText()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, numbers);
        QCOMPARE(textNumbers(text), numbers);
    }

    void ratesThatMustAgree()
    {
        // textNumbers keeps the 0 as an entry, but it must not influence the rate: 2, 0, 2, 4 has
        // to draw the same digits as 2, 2, 4.
        QCOMPARE(calculateRateText(QStringLiteral("2024")), calculateRateText(QStringLiteral("224")));
        QCOMPARE(calculateRateText(QStringLiteral("abc!")), QStringLiteral("76349809"));
        QCOMPARE(calculateRateText(QStringLiteral("\u00c4pfel")), calculateRateText(QStringLiteral("apfel")));
        // Without a single number above 0 the rate is eight zeros, not an empty string.
        for (const QString &nothing : {QString(), QStringLiteral("   "), QStringLiteral("0."), QStringLiteral("\u00e9?")})
            QCOMPARE(calculateRateText(nothing), QStringLiteral("00000000"));
        // Leading zeros belong to the rate.
        const QString rate = calculateRateText(QStringLiteral("l"));
        // Size and start are checked together, since a rate passed through an integer would lose
        // its zeros and come out shorter.
        QCOMPARE(rate.size(), 8);
        QVERIFY(rate.startsWith(QLatin1String("00")));
    }

    void comments_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("withoutComments");
        QTest::newRow("end of line") << QStringLiteral("Ruhe ## nur abends") << QStringLiteral("Ruhe ");
        QTest::newRow("first of two lines") << QStringLiteral("Ruhe ## abends\nSonne") << QStringLiteral("Ruhe \nSonne");
        // The cut ends before the \r, so both characters of the line ending survive.
        QTest::newRow("CR LF") << QStringLiteral("a##x\r\nb") << QStringLiteral("a\r\nb");
        QTest::newRow("comment line") << QStringLiteral("a\n## nur\nb") << QStringLiteral("a\n\nb");
        QTest::newRow("single #") << QStringLiteral("Plan #1") << QStringLiteral("Plan #1");
        QTest::newRow("comments only") << QStringLiteral("## eins\n## zwei") << QStringLiteral("\n");
    }
    void comments()
    {
        QFETCH(QString, text);
        QFETCH(QString, withoutComments);
        QCOMPARE(removeComments(text), withoutComments);
    }

    void commentsDoNotCount()
    {
        // The space left after "Ruhe" adds no number, so both rates agree.
        QCOMPARE(calculateRateText(removeComments(QStringLiteral("Ruhe ## nur abends"))),
                 calculateRateText(QStringLiteral("Ruhe")));
        QCOMPARE(calculateRateText(removeComments(QStringLiteral("## eins\n## zwei"))), QStringLiteral("00000000"));
    }
};

// The class is declared in a .cpp file, so the moc output must be included after it.
QIVO_TEST_MAIN(TestRateFromText)
#include "tst_ratefromtext.moc"
