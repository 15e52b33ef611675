// Platform variable, log file, typography and font scale; tool tips of outside text.
#include "TestMain.h"

#include "app/core/AppPaths.h"
#include "app/core/AppTypography.h"
#include "app/core/LogFile.h"
#include "app/core/OutsideText.h"
#include "app/core/PlatformEnvironment.h"
#include "app/core/ProgramValues.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QFontDatabase>
#include <QSettings>
#include <QTextDocument>
#include <QTranslator>

// Each test starts in a fresh home with an empty settings folder and the message handler of the
// test framework in place. The log tests let initLogFile() take over the messages, write some, put
// the handler back and then read the file. The font tests work on the application font and the
// family setting, which are shared by the process, so cleanup() resets both.
class TestAppCore : public QObject
{
    Q_OBJECT

private:
    // The handler found by init(). Log tests put it back before their checks, so that output of
    // the checks does not land in the log being read.
    QtMessageHandler m_testHandler = nullptr;

    // A log that is missing or cannot be opened reads as empty, so a test sees it as a failed
    // comparison.
    QByteArray readLog() const
    {
        QFile f(AppPaths::logFilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Replaces the whole file, so keys of an earlier call cannot remain. The map's keys go into
    // the group "UI": "fontScale" becomes "UI/fontScale".
    void writeSettings(const QVariantMap &ui) const
    {
        QFile::remove(appSettingsFilePath());
        QSettings s(appSettingsFilePath(), QSettings::IniFormat);
        s.beginGroup(QStringLiteral("UI"));
        for (auto it = ui.begin(); it != ui.end(); ++it)
            s.setValue(it.key(), it.value());
        s.endGroup();
        // Puts the values on disk before the code under test opens the file by its path.
        s.sync();
    }

private slots:
    // Tool tips of outside text show it as it is.
    void toolTipsShowTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QStringLiteral("Erika Muster");
        QTest::newRow("picture") << QStringLiteral("<img src=\"/dev/zero\">");
        QTest::newRow("bold and lines") << QStringLiteral("<b>fett</b>\n  zweite Zeile & mehr");
    }
    void toolTipsShowTheText()
    {
        QFETCH(QString, text);
        const QString toolTip = OutsideText::toolTip(text);
        // A tool tip widget decides by this same function whether to read the text as HTML. If it
        // would not, the text has to be unchanged; if it would, the tip has to be HTML that
        // renders back to the exact text, line breaks and leading spaces included.
        if (!Qt::mightBeRichText(toolTip)) {
            QCOMPARE(toolTip, text);
            return;
        }
        QTextDocument shown;
        shown.setHtml(toolTip);
        QCOMPARE(shown.toPlainText(), text);
    }

    void init()
    {
        TestHome::reset();
        QDir().mkpath(AppPaths::folder(AppPaths::Folder::Settings));
        // Installing a handler is the way to learn the current one, so it is taken out and put
        // straight back.
        m_testHandler = qInstallMessageHandler(nullptr);
        qInstallMessageHandler(m_testHandler);
    }

    // Runs after a failed check too, where a test has returned before its own line that restores
    // the handler. The empty family means the default again.
    void cleanup()
    {
        qInstallMessageHandler(m_testHandler);
        QApplication::setFont(appBaseFont(1.0));
        setUiFontFamily(QString());
    }

    void platformVariable_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("expected");  // null: left alone
        // A null value stands for a variable that is not set. The rows below show that an existing
        // darkmode value is replaced where it stands, while a missing one is added at the end,
        // other options being kept.
        QTest::newRow("unset") << QByteArray() << QByteArray("windows:darkmode=0");
        QTest::newRow("windows") << QByteArray("windows") << QByteArray("windows:darkmode=0");
        QTest::newRow("darkmode 2") << QByteArray("windows:darkmode=2") << QByteArray("windows:darkmode=0");
        QTest::newRow("darkmode then option") << QByteArray("windows:darkmode=1:fontengine=freetype")
                                              << QByteArray("windows:darkmode=0:fontengine=freetype");
        QTest::newRow("option only") << QByteArray("windows:fontengine=freetype")
                                     << QByteArray("windows:fontengine=freetype:darkmode=0");
        QTest::newRow("offscreen") << QByteArray("offscreen") << QByteArray();
        QTest::newRow("case sensitive") << QByteArray("Windows") << QByteArray();
    }

    void platformVariable()
    {
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, expected);
        const QByteArray amended = amendedPlatformVariable(value);
        // Compared on its own because QByteArray's == takes null and empty as equal, and here null
        // has the meaning "leave the variable alone".
        QCOMPARE(amended.isNull(), expected.isNull());
        QCOMPARE(amended, expected);
    }

    void logSizeRuleAtStart_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("kept");
        // 2 * 1024 * 1024 = 2097152. The limit itself is still allowed; one byte more and the old
        // content goes.
        QTest::newRow("exactly 2 MiB") << qint64(2097152) << true;
        QTest::newRow("one byte more") << qint64(2097153) << false;
    }

    void logSizeRuleAtStart()
    {
        QFETCH(qint64, size);
        QFETCH(bool, kept);
        {
            // The inner block closes the file, so all its bytes are on disk before the log is
            // opened.
            QFile f(AppPaths::logFilePath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            QByteArray block(size, 'x');
            QCOMPARE(f.write(block), size);
        }
        // initLogFile() takes no path, so it has to be set here first; the other log tests do the
        // same.
        ProgramValues::logFilePath() = AppPaths::logFilePath();
        initLogFile();
        qInstallMessageHandler(m_testHandler);
        const QByteArray log = readLog();
        // The old log holds nothing but "x" and the banner starts with a line feed, so the first
        // byte tells whether the old content survived.
        QCOMPARE(log.startsWith('x'), kept);
        // Skips the old content if it was kept. The pattern is anchored at both ends, so nothing
        // but the banner may have been added.
        const QByteArray banner = kept ? log.mid(size) : log;
        QVERIFY2(QRegularExpression(QStringLiteral(
                     "^\\n\\n========== Qivo gestartet: \\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d ==========\\n$"))
                     .match(QString::fromUtf8(banner))
                     .hasMatch(),
                 banner.constData());
    }

    void logLineFormat()
    {
        ProgramValues::logFilePath() = AppPaths::logFilePath();
        initLogFile();
        // Without file and line the place is still written, as "(:0)".
        QMessageLogger(nullptr, 0, nullptr).debug("x");
        // The "%1" must come out as it went in, not be taken as a place to fill while the line is
        // put together.
        QMessageLogger("camera.cpp", 42, "fn").warning("%s", "text %1 stays");
        // A line feed inside a message is written as a backslash and an "n", so that the entry
        // stays on one line.
        QMessageLogger("a.cpp", 7, "fn").critical("%s", "first\nsecond");
        QMessageLogger("a.cpp", 8, "fn").info("info");
        qInstallMessageHandler(m_testHandler);

        const QString log = QString::fromUtf8(readLog());
        const QString time = QStringLiteral("\\[\\d\\d:\\d\\d:\\d\\d\\.\\d{3}\\] ");
        // The level names are padded to five characters, so the colons line up. Each pattern is
        // searched for anywhere in the log, so the order of the entries is not checked.
        for (const QString &line : {QStringLiteral("DEBUG: x \\(:0\\)\\n"),
                                    QStringLiteral("WARN : text %1 stays \\(camera\\.cpp:42\\)\\n"),
                                    QStringLiteral("CRIT : first\\\\nsecond \\(a\\.cpp:7\\)\\n"),
                                    QStringLiteral("INFO : info \\(a\\.cpp:8\\)\\n")}) {
            QVERIFY2(QRegularExpression(time + line).match(log).hasMatch(), qPrintable(line + QLatin1String(" in ") + log));
        }
    }

    // The stamp is the local time of day, as the rest of the program reads it, in the zone
    // set when the log was opened.
    void logStampIsTheLocalTime()
    {
        const QByteArray zone = qgetenv("TZ");
        // Puts the zone back on every way out, failed checks included. A null value means the
        // variable was not set, which differs from set but empty.
        const auto restore = qScopeGuard([zone] {
            if (zone.isNull())
                qunsetenv("TZ");
            else
                qputenv("TZ", zone);
        });
        // In this notation the offset is what has to be added to reach UTC, so the minus sign
        // means east.
        qputenv("TZ", "XYZ-5:30");  // five and a half hours east of UTC, as no machine is set
        ProgramValues::logFilePath() = AppPaths::logFilePath();
        initLogFile();
        const QTime before = QTime::currentTime();
        QMessageLogger(nullptr, 0, nullptr).debug("stamp");
        qInstallMessageHandler(m_testHandler);

        // Twelve characters are exactly "hh:mm:ss.zzz".
        const QRegularExpressionMatch line = QRegularExpression(QStringLiteral("\\[([0-9:.]{12})\\] DEBUG: stamp "))
                                                 .match(QString::fromUtf8(readLog()));
        QVERIFY(line.hasMatch());
        const QTime stamp = QTime::fromString(line.captured(1), QStringLiteral("hh:mm:ss.zzz"));
        QVERIFY(stamp.isValid());
        // The second condition covers midnight: from 23:59:59.900 to 00:00:00.100 the difference
        // is -86399800 ms, whose amount lies above 86340000. A stamp in UTC would be 19800000 ms
        // off and fail both.
        const int apart = qAbs(before.msecsTo(stamp));
        QVERIFY2(apart < 60000 || apart > 86400000 - 60000, qPrintable(before.toString() + QLatin1String(" ") + stamp.toString()));
    }

    // Client names reach the log inside paths and messages: whatever they hold, the entry stays
    // one line, and no control character reaches a terminal that shows the log.
    void logEscapesControlCharacters_data()
    {
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("written");
        // Looks like an entry of its own, but with an hour that no clock gives, so a line starting
        // this way can only come from the name.
        const QString forged = QStringLiteral("[24:00:00.000] WARN : forged (x.cpp:1)");
        QTest::newRow("line feed") << "Muster\n" + forged << "Muster\\n" + forged;
        QTest::newRow("carriage return") << "Muster\r\n" + forged << "Muster\\r\\n" + forged;
        QTest::newRow("escape") << "Muster\x1b[2J\n" + forged << "Muster\\x1b[2J\\n" + forged;
        QTest::newRow("next line") << QString("Muster" + QString(QChar(0x85)) + forged)
                                   << "Muster\\x85" + forged;
        QTest::newRow("line separator") << QString("Muster" + QString(QChar(0x2028)) + forged)
                                        << "Muster\\u2028" + forged;
        QTest::newRow("tab and umlaut stay") << QStringLiteral("Müller\tJörg") << QStringLiteral("Müller\tJörg");
    }

    void logEscapesControlCharacters()
    {
        QFETCH(QString, surname);
        QFETCH(QString, written);
        ProgramValues::logFilePath() = AppPaths::logFilePath();
        initLogFile();
        // noquote() matters: otherwise QDebug would put the text in quotes and escape it itself,
        // and the log's own escaping would not be tested.
        qDebug().noquote() << "Kein Profil Bild hinterlegt: /home/Qivo/Clients/" + surname + "_Max";
        qInstallMessageHandler(m_testHandler);

        const QString log = QString::fromUtf8(readLog());
        const QStringList lines = log.split(QLatin1Char('\n'));
        // No line may begin with the forged stamp; inside the entry's line the text is allowed and
        // expected.
        QVERIFY2(lines.filter(QRegularExpression(QStringLiteral("^\\[24:00:00"))).isEmpty(), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral(": Kein Profil Bild hinterlegt: /home/Qivo/Clients/") + written
                              + QStringLiteral("_Max (")),
                 qPrintable(log));
        // Other_Control takes in the characters below U+0020 and those from U+007F to U+009F,
        // Separator_Line is U+2028. Line feeds are the log's own, and the tab is let through on
        // purpose.
        for (const QChar c : log)
            QVERIFY2(c == u'\n' || c == u'\t'
                         || (c.category() != QChar::Other_Control && c.category() != QChar::Separator_Line),
                     qPrintable(QString::number(c.unicode(), 16)));
        QCOMPARE(log.count(QLatin1Char('\n')), 4);  // the banner's three and the entry's own
    }

    void fontScaleReading_data()
    {
        QTest::addColumn<QVariantMap>("ui");
        QTest::addColumn<double>("scale");
        QTest::newRow("no keys") << QVariantMap() << 1.0;
        QTest::newRow("fontScale only") << QVariantMap{{"fontScale", 1.2}} << 1.2;
        QTest::newRow("fontScaleWin wins") << QVariantMap{{"fontScaleWin", 0.9}, {"fontScale", 1.2}} << 0.9;
        // An unreadable fontScaleWin gives 1.0 and does not fall back to fontScale, although that
        // key holds a usable 1.2.
        QTest::newRow("not a number") << QVariantMap{{"fontScaleWin", "abc"}, {"fontScale", 1.2}} << 1.0;
        // Positive values are brought into the range 0.75 to 1.5, while a negative one counts as
        // invalid and gives 1.0, not 0.75.
        QTest::newRow("below range") << QVariantMap{{"fontScaleWin", 0.5}} << 0.75;
        QTest::newRow("above range") << QVariantMap{{"fontScaleWin", 2}} << 1.5;
        QTest::newRow("negative") << QVariantMap{{"fontScaleWin", -1}} << 1.0;
    }

    void fontScaleReading()
    {
        QFETCH(QVariantMap, ui);
        QFETCH(double, scale);
        writeSettings(ui);
        QCOMPARE(readFontScale(appSettingsFilePath()), scale);
    }

    // 1.7 is stored as the upper limit 1.5 under fontScaleWin, and the general key fontScale keeps
    // its 1.2.
    void fontScaleWritingClampsAndKeepsFallback()
    {
        writeSettings({{"fontScale", 1.2}});
        writeFontScale(appSettingsFilePath(), 1.7);
        QSettings s(appSettingsFilePath(), QSettings::IniFormat);
        QCOMPARE(s.value("UI/fontScaleWin").toDouble(), 1.5);
        QCOMPARE(s.value("UI/fontScale").toDouble(), 1.2);
    }

    void halfPointSizes_data()
    {
        QTest::addColumn<double>("base");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("text");
        // Results are rounded to the nearest half point: 11 * 1.1 = 12.1 gives 12.0, 9 * 0.75 =
        // 6.75 gives 7.0 and 13 * 1.25 = 16.25 gives 16.5, so a tie goes up. In the last row the
        // scale 3.0 is first limited to 1.5.
        QTest::newRow("11 at 1.1") << 11.0 << 1.1 << "12.0";
        QTest::newRow("10 at 1.05") << 10.0 << 1.05 << "10.5";
        QTest::newRow("9 at 0.75") << 9.0 << 0.75 << "7.0";
        QTest::newRow("13 at 1.25") << 13.0 << 1.25 << "16.5";
        QTest::newRow("clamped up") << 10.0 << 3.0 << "15.0";
    }

    void halfPointSizes()
    {
        QFETCH(double, base);
        QFETCH(double, scale);
        QFETCH(QString, text);
        // Compared as text, because the decimal is expected for whole sizes too, as in "12.0".
        QCOMPARE(scaledPointSizeText(base, scale), text);
    }

    // The scale is not stored but read back from the application font's size against a base of 13
    // points. Sizes of fonts made here are not rounded to halves: 9 * 1.2 = 10.8 and 22 * 1.2 =
    // 26.4.
    void fontsFollowTheScaleInForce()
    {
        QApplication::setFont(appBaseFont(1.2));
        QCOMPARE(detectFontScale(), 1.2);
        QCOMPARE(scaledUiFont9(0).pointSizeF(), 10.8);
        const QFont title = uiFont(22, 700);
        QCOMPARE(title.pointSizeF(), 26.4);
        QCOMPARE(title.weight(), QFont::Bold);
        QCOMPARE(moduleBaseFont(0).pointSizeF(), 12.0);

        // Before the theme is applied the application font may be smaller than the range.
        QFont small = QApplication::font();
        small.setPointSizeF(9);
        QApplication::setFont(small);
        // detectFontScale() reports the raw 9 / 13, about 0.69, below the range. scaledUiFont()
        // limits it to 0.75, hence 10 * 0.75 = 7.5 in the next check.
        QVERIFY(qAbs(detectFontScale() - 9.0 / 13.0) < 1e-9);
        QCOMPARE(scaledUiFont(10, 0).pointSizeF(), 7.5);
    }

    void embeddedResources()
    {
        const int inter = QFontDatabase::addApplicationFont(":/fonts/Inter/static/Inter-Regular.ttf");
        // addApplicationFont() returns -1 when the font is missing or cannot be read. The family
        // name matters as well, since uiFontFamily() names "Inter" by default.
        QVERIFY(inter >= 0);
        QVERIFY(QFontDatabase::applicationFontFamilies(inter).contains("Inter"));
        for (const char *font : {":/fonts/Inter/static/Inter-Bold.ttf", ":/fonts/Roboto/Roboto-Regular.ttf",
                                 ":/fonts/Roboto/Roboto-Bold.ttf"})
            QVERIFY2(QFontDatabase::addApplicationFont(QString::fromLatin1(font)) >= 0, font);
        QTranslator translator;
        QVERIFY(translator.load(":/qivo_en.qm"));
        QVERIFY(QFile::exists(":/images/qivo_logo.svg"));
    }

    void uiFamily()
    {
        // An empty family selects the default, and spaces around a name are dropped.
        setUiFontFamily(QString());
        QCOMPARE(uiFontFamily(), QStringLiteral("Inter"));
        setUiFontFamily(QStringLiteral("  DejaVu Sans "));
        QCOMPARE(uiFontFamily(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(cssQuotedFamily(QStringLiteral("Segoe UI")), QStringLiteral("'Segoe UI'"));
        // A quote inside the name gets a backslash, otherwise it would end the quoted name early
        // in the style sheet.
        QCOMPARE(cssQuotedFamily(QStringLiteral("O'Neil Sans")), QStringLiteral("'O\\'Neil Sans'"));
    }
};

QIVO_TEST_MAIN(TestAppCore)
#include "tst_appcore.moc"
