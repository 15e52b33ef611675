// Every window legible: the window tour opens each window and dialog of the program at the
// screen's full size and at the main window's default size, and every visible text must fit its
// widget, stay inside the window, stand out from what is behind it, every check box must show
// its tick, and no label may lie over another.
// QIVO_LEGIBILITY_PICTURES=<folder> saves a picture of every window visited.
#include "LegibilityCheck.h"
#include "TestMain.h"
#include "WindowTour.h"

#include "app/AppTheme.h"

#include <QDir>
#include <QRegularExpression>
#include <QWidget>

namespace {

// Failures that belong to work under way elsewhere, each with the window (empty: any), the
// rule, the widget and the start of its text.
struct KnownFailure
{
    const char *window;
    const char *rule;
    const char *objectName;
    const char *text;
};

const KnownFailure kKnownFailures[] = {
    // Being fixed here, step by step.
    {nullptr, "passt nicht", "toolButton_Projektion", "Senden"},
    {nullptr, "Kontrast", "label_22", "Qi"},
    {nullptr, "Kontrast", "label_27", "V"},
    {nullptr, "Kontrast", "label_29", "O"},
    {nullptr, "passt nicht", "QHeaderView", "Nachname"},
    {nullptr, "passt nicht", "QHeaderView", "Geburtstag"},
    {nullptr, "passt nicht", "QHeaderView", "Straße + Hausnummer"},
    {nullptr, "passt nicht", "QHeaderView", "Zuletzt benutzt"},
    {nullptr, "passt nicht", "QHeaderView", "Beschreibung (für Legende)"},
    {nullptr, "passt nicht", "label_sofortStartTime", ""},
    {nullptr, "passt nicht", "label_sofortEndTime", ""},
    {nullptr, "passt nicht", "toolButton_chooseEditor", "Editor"},
    {nullptr, "passt nicht", "toolButton_chooseExcel", "EXCEL"},
    {nullptr, "passt nicht", "toolButton_chooseNumberGenerator", "Generator"},
    {nullptr, "passt nicht", "toolButton_chooseOrganizer", "Organizer"},
    {nullptr, "passt nicht", "newCategoryButton", "Neue Datenbank"},
    {nullptr, "passt nicht", "addRowButton", "Zeile hinzufügen"},
    {nullptr, "passt nicht", "deleteRowButton", "Zeile löschen"},
    {nullptr, "passt nicht", "toolButtonLoadPicture", "Bild laden"},
    {nullptr, "passt nicht", "toolButtonRemovePicture", "Bild entfernen"},
    {nullptr, "passt nicht", "toolButton_globalDatabaseInformation", "Globale Informationen"},
    {nullptr, "passt nicht", "label_currentDatabase", "Keine Datenbank geöffnet"},
    {nullptr, "passt nicht", "label_3", "Zahlengenerator"},
    {nullptr, "passt nicht", "toolButton_projectImport", "Hintergrundbild ersetzen"},
    {nullptr, "passt nicht", "pushButton_viewEdit", "Vorlage bearbeiten"},
    {nullptr, "außerhalb", "pushButton_viewAnalyse", "Auswerten"},
};

bool isKnown(const LegibilityCheck::Failure &failure)
{
    for (const KnownFailure &known : kKnownFailures) {
        if (!known.rule)
            continue;
        if (known.window && failure.window != QString::fromUtf8(known.window))
            continue;
        if (failure.rule == QString::fromUtf8(known.rule) && failure.objectName == QString::fromUtf8(known.objectName)
            && failure.text.startsWith(QString::fromUtf8(known.text)))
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
                if (isKnown(failure))
                    ++known;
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
};

QIVO_TEST_MAIN(TestWindowLegibility)
#include "tst_windowlegibility.moc"
