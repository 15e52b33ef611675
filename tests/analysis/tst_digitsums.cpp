// Digit and letter sums and the pair shuffle, and that the main window offers them through
// its meta-object interface.
#include "MainWindowFixture.h"
#include "TestHome.h"
#include "TestMain.h"

#include "analysis/core/DigitSums.h"
#include "app/core/Random.h"
#include "mainwindow/Camera.h"

#include <algorithm>

class TestDigitSums : public QObject
{
    Q_OBJECT

private slots:
    // 1234 gives 1 + 2 + 3 + 4 = 10. A negative value gives 0, not the sum of its digits. The
    // largest int gives 2+1+4+7+4+8+3+6+4+7 = 46.
    void quersumme_data()
    {
        QTest::addColumn<int>("wert");
        QTest::addColumn<int>("sum");
        QTest::newRow("1234") << 1234 << 10;
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("-5") << -5 << 0;
        QTest::newRow("9") << 9 << 9;
        QTest::newRow("largest int") << 2147483647 << 46;
    }

    void quersumme()
    {
        QFETCH(int, wert);
        QFETCH(int, sum);
        QCOMPARE(DigitSums::quersumme(wert), sum);
    }

    // Some letter groups count as one unit: "Ecke" is 5 for each e and 22 for "ck". Blanks,
    // hyphen, comma and "é" add nothing, so "a b" and "a-é,b" both give 3. "tischt" lies 9 above
    // "Tisch", the share of its final t.
    void quersummeString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("sum");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("two blanks") << QStringLiteral("  ") << 0;
        QTest::newRow("ß alone") << QStringLiteral("ß") << 42;
        QTest::newRow("Ph") << QStringLiteral("Ph") << 17;
        QTest::newRow("tischt, final t once") << QStringLiteral("tischt") << 46;
        QTest::newRow("Tisch") << QStringLiteral("Tisch") << 37;
        QTest::newRow("Schaf") << QStringLiteral("Schaf") << 36;
        QTest::newRow("ch before c") << QStringLiteral("ach") << 9;
        QTest::newRow("ck") << QStringLiteral("Ecke") << 5 + 22 + 5;
        QTest::newRow("umlauts") << QStringLiteral("ÄÖÜ") << 1 + 16 + 6;
        QTest::newRow("digits and dot") << QStringLiteral("1.9") << 10;
        QTest::newRow("blanks between words") << QStringLiteral("a b") << 3;
        QTest::newRow("unknown characters count 0") << QStringLiteral("a-é,b") << 3;
        QTest::newRow("th and tz") << QStringLiteral("thtz") << 40;
    }

    void quersummeString()
    {
        QFETCH(QString, text);
        QFETCH(int, sum);
        QCOMPARE(DigitSums::quersummeString(text), sum);
    }

    void randomizeKeepsThePairs()
    {
        // Counts of 1 and 0 are the edge cases: there is nothing to swap, and the pair must stay
        // as it is.
        std::pair<int, int> one[] = {{1, 2}};
        DigitSums::randomize(one, 1);
        QCOMPARE(one[0], (std::pair<int, int>{1, 2}));
        DigitSums::randomize(one, 0);
        QCOMPARE(one[0], (std::pair<int, int>{1, 2}));

        // A fixed seed makes the shuffle the same in each run.
        Random::setSeed(7);
        std::pair<int, int> pairs[8];
        for (int i = 0; i < 8; ++i)
            pairs[i] = {i, i * 10};
        DigitSums::randomize(pairs, 6);
        QCOMPARE(pairs[6], (std::pair<int, int>{6, 60}));  // beyond n nothing moves
        QCOMPARE(pairs[7], (std::pair<int, int>{7, 70}));
        // The shuffled order itself is not checked. Sorting the first six brings them back to 0 to
        // 5 if none was lost or doubled, and {3, 30} shows that a pair kept its partner.
        std::sort(pairs, pairs + 6);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(pairs[i], (std::pair<int, int>{i, i * 10}));
        Random::reset();
    }

    void mainWindowOffersTheSlots()
    {
        TestHome::reset();
        const auto camera = constructMainWindow();
        // Starts at a value no sum can have, so a call that leaves it untouched is noticed.
        int sum = -1;
        QVERIFY(QMetaObject::invokeMethod(camera.get(), "quersummeString", Q_RETURN_ARG(int, sum),
                                          Q_ARG(QString, QStringLiteral("tischt"))));
        QCOMPARE(sum, 46);
        // Slots called by name are resolved at run time; invokeMethod returns false if the name,
        // an argument or the return type does not match.
        QVERIFY(QMetaObject::invokeMethod(camera.get(), "quersumme", Q_RETURN_ARG(int, sum), Q_ARG(int, 1234)));
        QCOMPARE(sum, 10);
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        // Only the number of results is checked, one for each of the five asked for.
        QCOMPARE(camera->radionicCalculationMatrix(picture, 5).size(), 5);
    }
};

QIVO_TEST_MAIN(TestDigitSums)
#include "tst_digitsums.moc"
