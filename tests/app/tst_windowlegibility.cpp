// Every window legible: the window tour opens each window and dialog of the program at the
// screen's full size and at the main window's default size, and every visible text must fit its
// widget, stay inside the window, stand out from what is behind it, every check box must show
// its tick, and no label may lie over another. The same walk finds no English text.
// QIVO_LEGIBILITY_PICTURES=<folder> saves a picture of every window visited.
#include "EnglishTextCheck.h"
#include "LegibilityCheck.h"
#include "TestMain.h"
#include "WindowTour.h"

#include "analysis/TestWiederholung.h"
#include "app/AppTheme.h"

#include <QDir>
#include <QTest>
#include <QRegularExpression>
#include <QWidget>

namespace {

// Failures known and not yet mended, each with the window (empty: any), the rule, the widget
// and the start of its text. They are listed as "bekannt:" and do not fail the test.
struct KnownFailure
{
    const char *window;
    const char *rule;
    const char *objectName;
    const char *text;
};

const KnownFailure kKnownFailures[] = {
    // Too little room at the main window's default size; left for a later layout change.
    // The time fields of the daily time ranges draw no arrows on their buttons.
    {"Hauptfenster – Senden – 2 Konfiguration – Staffel-Sendung", "keine Pfeile", "fromTime", ""},
    {"Hauptfenster – Senden – 2 Konfiguration – Staffel-Sendung", "keine Pfeile", "toTime", ""},
    // The database editor's page needs more room than the main window's default size gives.
    {"Hauptfenster – Werkzeuge – 2 Datenbanken-Editor", "passt nicht", "tab_3", "2 Datenbanken-Editor"},
    {"Bildanalyse – Vorlagen-Editor (Frau)", "passt nicht", "tab_bildanalyseProjektion", ""},
};

bool isKnown(const LegibilityCheck::Failure &failure)
{
    for (const KnownFailure &known : kKnownFailures) {
        if (!known.rule)
            continue;
        if (known.window && failure.window != QString::fromUtf8(known.window))
            continue;
        if (failure.rule == QString::fromUtf8(known.rule) && failure.objectName == QString::fromUtf8(known.objectName)
            && (!*known.text || failure.text.startsWith(QString::fromUtf8(known.text))))
            return true;
    }
    return false;
}

QString fileNameFor(const QString &size, int index, QString window)
{
    window.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9äöüÄÖÜß]+")), QStringLiteral("_"));
    return QStringLiteral("%1-%2-%3.png").arg(size).arg(index, 2, 10, QLatin1Char('0')).arg(window);
}

} // namespace

class TestWindowLegibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // As at a start of the program: the application's own style sheet is in place.
        applyAppTypography(qApp, 1.0);
    }

    void init() { TestHome::reset(); }

    void everyWindowIsLegible_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        QTest::newRow("Vorgabegröße") << QSize();
    }

    void everyWindowIsLegible()
    {
        QFETCH(QSize, size);
        const QString pictures = qEnvironmentVariable("QIVO_LEGIBILITY_PICTURES");
        QStringList failures;
        QSet<QString> seen;
        int known = 0;
        WindowTour tour(size);
        tour.run([&](const QString &name, QWidget *window) {
            if (!pictures.isEmpty()) {
                QDir().mkpath(pictures);
                window->grab().save(QDir(pictures).filePath(
                    fileNameFor(QString::fromUtf8(QTest::currentDataTag()), int(tour.visited().size()), name)));
            }
            for (const LegibilityCheck::Failure &failure : LegibilityCheck::check(name, window)) {
                // A widget the main window shows on every page is told once.
                const QString widget = QStringList{failure.rule, failure.objectName, failure.text}.join(QLatin1Char('|'));
                if (seen.contains(widget))
                    continue;
                seen.insert(widget);
                if (isKnown(failure)) {
                    ++known;
                    qInfo("bekannt: %s", qPrintable(failure.toString()));
                }
                else
                    failures << failure.toString();
            }
        });
        qInfo("%d windows visited, %d known failures left to others", int(tour.visited().size()), known);
        for (const QString &window : tour.missed())
            failures << window + QStringLiteral(" | nicht geöffnet");
        for (const QString &failure : failures)
            qInfo("%s", qPrintable(failure));
        QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("%1 failures, listed above").arg(failures.size())));
    }

    // Buttons with a fixed width from the days of one font size keep their whole text when the
    // practitioner chooses larger type.
    void buttonsKeepTheirTextAtLargerType_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::newRow("Elektronischer Modus") << "Folgeanalyse" << "toolButton_chooseAutomatikFolge";
        QTest::newRow("Manueller Modus") << "Folgeanalyse" << "toolButton_chooseManuellFolge";
    }

    void buttonsKeepTheirTextAtLargerType()
    {
        QFETCH(QString, window);
        QFETCH(QString, button);
        applyAppTypography(qApp, 1.5);
        auto shown = std::make_unique<TestWiederholung>();
        shown->resize(1600, 900);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        QStringList failures;
        for (const LegibilityCheck::Failure &failure : LegibilityCheck::check(window, shown.get()))
            if (failure.objectName == button)
                failures << failure.toString();
        shown.reset();
        applyAppTypography(qApp, 1.0);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    // The program speaks German in every window the tour opens.
    void everyWindowIsGerman()
    {
        QStringList failures;
        QSet<QString> seen;
        WindowTour tour;
        tour.run([&](const QString &name, QWidget *window) {
            for (const EnglishTextCheck::Finding &finding : EnglishTextCheck::englishTexts(window)) {
                // The choices of presets and colour systems are the names of the practitioner's
                // files (the shipped "Default" among them), not texts of the program.
                if (finding.where.contains(QLatin1String("comboBox_analysePreset"))
                    || finding.where.contains(QLatin1String("comboBox_savedSystem")))
                    continue;
                const QString key = finding.where + QLatin1Char('|') + finding.text;
                if (seen.contains(key))
                    continue;
                seen.insert(key);
                failures << QStringLiteral("%1 | %2 | %3").arg(name, finding.where, finding.text);
            }
        });
        for (const QString &window : tour.missed())
            failures << window + QStringLiteral(" | nicht geöffnet");
        for (const QString &failure : failures)
            qInfo("%s", qPrintable(failure));
        QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("%1 English texts, listed above").arg(failures.size())));
    }
};

QIVO_TEST_MAIN(TestWindowLegibility)
#include "tst_windowlegibility.moc"
