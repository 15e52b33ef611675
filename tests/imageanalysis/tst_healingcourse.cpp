// The healing course of a client's image analyses: its file, the time maths, the time
// correction of follow-up values, the set-up wizard and the chart.
#include "FixedClock.h"
#include "TestMain.h"

#include "app/core/AppPaths.h"
#include "imageanalysis/TemporalAnalyseDialog.h"
#include "imageanalysis/TemporalCurveDialog.h"
#include "imageanalysis/core/HealingCourse.h"

#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineSeries>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QValueAxis>

// Makes a whole course storable in a QVariant, so that daysAndRatio_data can pass one in a column.
// The macro specialises a global template and therefore stands outside the anonymous namespace.
Q_DECLARE_METATYPE(TemporalSession)

namespace {

// Lower case, hyphenated and without braces. The same id in upper case or in braces is refused
// further down, so a replacement must keep this spelling.
const QString kId = QStringLiteral("3f6c2a91-7d4e-4b8a-9c15-2e8b6f0d4a71");
// Ten days to the hour after the default baseline of activeCourse. The expected days, ratios and
// ages below are worked out from this distance, so the two dates can only change together.
const QDateTime kNow(QDate(2025, 3, 11), QTime(12, 0));

// Gives a course that has everything isActive() asks for: a project id, a duration above 0, a
// baseline time and baseline values. Tests then take one of these away to see the course turn
// inactive.
TemporalSession activeCourse(double durationDays, const QString &baseline = QStringLiteral("2025-03-01 12:00:00"))
{
    TemporalSession course;
    course.projectId = kId;
    course.healingDurationDays = durationDays;
    course.baselineTimestamp = baseline;
    course.baselineValues = {80, 40};
    return course;
}

// Finds a choice by its exact text and gives null for any other. The callers use the result at
// once, so the texts here must follow those of the dialog.
QRadioButton *radio(QWidget *dialog, const QString &text)
{
    for (QRadioButton *button : dialog->findChildren<QRadioButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Goes by the object name because the button's text changes with the page and the mode, for
// example "Verlauf starten  ›" or "Einrichten".
QPushButton *nextButton(QWidget *dialog)
{
    return dialog->findChild<QPushButton *>(QStringLiteral("btnNext"));
}

// The texts of the labels on the page shown first.
QStringList pageTexts(TemporalAnalyseDialog &dialog)
{
    QStringList texts;
    // Only page 0 is searched, at any depth, so labels of the setup page do not mix in. The dialog
    // must have a page stack, which it lacks in setup mode.
    for (const QLabel *label : dialog.pageStack()->widget(0)->findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

// Keeps the order in which the chart holds the series; the chart tests address them by index. A
// series of another type would come back as null from the cast.
QList<QLineSeries *> seriesOf(TemporalCurveDialog &dialog)
{
    QList<QLineSeries *> list;
    for (QAbstractSeries *series : dialog.findChild<QChartView *>()->chart()->series())
        list << qobject_cast<QLineSeries *>(series);
    return list;
}

QString footerOf(TemporalCurveDialog &dialog)
{
    // The footer is taken to be the last label among the dialog's children, as the tests take the
    // first one for the heading. A label added behind the footer would be read in its place.
    const QList<QLabel *> labels = dialog.findChildren<QLabel *>();
    return labels.last()->text();
}

} // namespace

class TestHealingCourse : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and before each data row. Two tests use the
    // client Muster, Erika, and one of them expects that client's course folder to be empty.
    void init() { TestHome::reset(); }

    // --- Time maths ---------------------------------------------------------------------------

    void daysAndRatio_data()
    {
        QTest::addColumn<TemporalSession>("course");
        QTest::addColumn<bool>("active");
        QTest::addColumn<double>("days");
        QTest::addColumn<double>("ratio");

        // 10 of 20 days have passed, so the ratio is 10 / 20 = 0.5.
        QTest::newRow("half way") << activeCourse(20) << true << 10.0 << 0.5;
        // 10 / 4 would be 2.5. The ratio stops at 1, while the days are still reported as 10.
        QTest::newRow("over the duration") << activeCourse(4) << true << 10.0 << 1.0;
        // The baseline lies one day after kNow. The difference of -1 day is raised to 0 and does
        // not give a negative ratio.
        QTest::newRow("baseline in the future")
            << activeCourse(10, QStringLiteral("2025-03-12 12:00:00")) << true << 0.0 << 0.0;
        // The course still counts as active, because a baseline time is present even though it
        // cannot be parsed. The time maths then answers with 0 days instead of failing.
        QTest::newRow("baseline not parsable")
            << activeCourse(10, QStringLiteral("01.03.2025 12:00")) << true << 0.0 << 0.0;
        // From here on the course is inactive. Its days are expected as 0 although the baseline is
        // ten days old, so an inactive course reports no elapsed time at all.
        QTest::newRow("duration 0") << activeCourse(0) << false << 0.0 << 0.0;
        QTest::newRow("duration negative") << activeCourse(-5) << false << 0.0 << 0.0;
        // The remaining rows each remove one requirement from an otherwise active course, which
        // shows that none of them can be left out.
        TemporalSession course = activeCourse(10);
        course.projectId.clear();
        QTest::newRow("no project") << course << false << 0.0 << 0.0;
        course = activeCourse(10);
        course.baselineValues.clear();
        QTest::newRow("no baseline values") << course << false << 0.0 << 0.0;
        QTest::newRow("no baseline time") << activeCourse(10, QString()) << false << 0.0 << 0.0;
    }

    void daysAndRatio()
    {
        QFETCH(TemporalSession, course);
        QFETCH(bool, active);
        QFETCH(double, days);
        QFETCH(double, ratio);
        QCOMPARE(course.isActive(), active);
        // The time is handed in, so this test needs no fixed clock, unlike the wizard tests below.
        QCOMPARE(daysSinceBaseline(course, kNow), days);
        QCOMPARE(healingRatio(course, kNow), ratio);
    }

    void rawValuesAreNormalised()
    {
        QCOMPARE(normalizeRawValue(0), 0.0);
        // The raw value is taken modulo 1001 and scaled to percent: 500 gives 50000 / 1001, about
        // 49.95.
        QCOMPARE(normalizeRawValue(500), 50000.0 / 1001.0);
        // 1000 is the largest remainder, so the result peaks at about 99.9 and does not reach 100.
        QCOMPARE(normalizeRawValue(1000), 100000.0 / 1001.0);
        // 1001 wraps round to 0 and is not clamped to the top of the range.
        QCOMPARE(normalizeRawValue(1001), 0.0);
        // The largest 32-bit value leaves the remainder 619, about 61.84 percent. A signed
        // conversion on the way would turn it into -1 and break this.
        QCOMPARE(normalizeRawValue(4294967295u), double(4294967295u % 1001u) * 100.0 / 1001.0);
    }

    // The expected values are, for each region, the lowest of three numbers: the measured value,
    // baseline * (1 - ratio), and the adjusted value of the last entry if that entry fits in size.
    // The result does not go below 0.
    void adjustedValues_data()
    {
        QTest::addColumn<QList<double>>("baseline");
        QTest::addColumn<QList<double>>("lastEntry");  // empty: no entry
        QTest::addColumn<QList<double>>("current");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QList<double>>("adjusted");

        using L = QList<double>;
        // At ratio 1 the time line allows baseline * 0, so every region ends at 0 whatever was
        // measured.
        QTest::newRow("ratio 1") << L{80, 40} << L{} << L{90, 30} << 1.0 << L{0, 0};
        // At ratio 0 the baseline itself is the limit: 90 is cut to 80, while 30 lies below 40 and
        // stays.
        QTest::newRow("ratio 0, no entry") << L{80, 40} << L{} << L{90, 30} << 0.0 << L{80, 30};
        // The limits are 80 * 0.5 = 40 and 40 * 0.5 = 20, and both measured values lie above them.
        QTest::newRow("time line caps") << L{80, 40} << L{} << L{90, 30} << 0.5 << L{40, 20};
        // The time line allows 60 and 30, the last entry 50 and 35. Region one is held by the
        // entry at 50, region two by the time line at 30, so both limits are seen to act.
        QTest::newRow("previous entry bounds") << L{80, 40} << L{50, 35} << L{90, 36} << 0.25 << L{50, 30};
        // An entry with another number of regions is ignored as a whole. Were it used for the
        // region it does have, the first result would be 10 and not 80.
        QTest::newRow("entry of other size: baseline bounds") << L{80, 40} << L{10} << L{90, 36} << 0.0 << L{80, 36};
        // A region without a baseline value is limited as if its baseline were 100: 100 * 0.5 =
        // 50, below the measured 99.
        QTest::newRow("more regions than baseline") << L{80} << L{} << L{90, 99} << 0.5 << L{40, 50};
        // A measured value below 0 is raised to 0, even though it is the lowest of the candidates.
        QTest::newRow("negative measured") << L{80, 40} << L{} << L{-5, 10} << 0.0 << L{0, 10};
        QTest::newRow("nothing measured") << L{80, 40} << L{} << L{} << 0.3 << L{};
    }

    void adjustedValues()
    {
        QFETCH(QList<double>, baseline);
        QFETCH(QList<double>, lastEntry);
        QFETCH(QList<double>, current);
        QFETCH(double, ratio);
        QFETCH(QList<double>, adjusted);
        TemporalSession course = activeCourse(10);
        course.baselineValues = baseline;
        if (!lastEntry.isEmpty()) {
            // An older entry is put first so that the test notices if the wrong one is taken. In
            // the row with the bounds 50 and 35, using this entry would give region one 1, or 60
            // if it were dropped for its size, but not 50.
            TemporalEntry older;
            older.adjustedValues = {1, 1, 1};
            TemporalEntry last;
            last.adjustedValues = lastEntry;
            course.entries = {older, last};
        }
        QCOMPARE(computeAdjustedValues(course, current, ratio), adjusted);
    }

    // --- The course file ----------------------------------------------------------------------

    void courseFileRoundTrip()
    {
        // Asking for the folder also creates it, which is why it exists straight away and can be
        // written to.
        const QString folder = clientTemporalFolder(QStringLiteral("Muster"), QStringLiteral("Erika"));
        QCOMPARE(folder, AppPaths::dataFolder() + QStringLiteral("/Clients/Muster_Erika/Bildanalyse_Verlaeufe"));
        QVERIFY(QDir(folder).exists());

        TemporalSession course = activeCourse(21);
        course.projectName = QStringLiteral("Frau - Innere Organe");
        course.healingCategory = QStringLiteral("akut_mittel");
        TemporalEntry entry;
        entry.timestamp = QStringLiteral("2025-03-04 09:30:00");
        // Raw values are unsigned 32-bit numbers, so the largest one is included. The raw and
        // adjusted lists differ in length on purpose of the check: each must come back with its
        // own size.
        entry.rawValues = {0, 1000, 4294967295u};
        entry.adjustedValues = {70.5, 33.25};
        entry.elapsedDays = 2.9;
        entry.ratioAtTime = 0.138;
        course.entries = {entry};
        QVERIFY(writeTemporalSessionFile(folder, course));

        const QString path = folder + QLatin1Char('/') + kId + QStringLiteral("_verlauf.json");
        QCOMPARE(temporalSessionFilePath(folder, kId), path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
        // Closed here because the file is removed at the end of the test, and Windows does not
        // delete a file that is still open.
        file.close();
        // A course that is not completed has no such key in the file, and reads back with an empty
        // completion time below.
        QVERIFY(!root.contains("completedAt"));
        // JSON numbers are doubles, which hold 32-bit values exactly. Written through a signed
        // int, this one would appear as -1.
        QCOMPARE(root.value("entries").toArray().at(0).toObject().value("rawValues").toArray().at(2).toDouble(),
                 4294967295.0);

        const TemporalSession back = readTemporalSessionFile(folder, kId);
        QCOMPARE(back.projectName, course.projectName);
        QCOMPARE(back.healingCategory, course.healingCategory);
        QCOMPARE(back.healingDurationDays, 21.0);
        QCOMPARE(back.baselineValues, course.baselineValues);
        QCOMPARE(back.entries.size(), 1);
        QCOMPARE(back.entries.at(0).rawValues, entry.rawValues);
        QCOMPARE(back.entries.at(0).adjustedValues, entry.adjustedValues);
        QCOMPARE(back.entries.at(0).elapsedDays, 2.9);
        QVERIFY(back.completedAt.isEmpty());
        QVERIFY(back.isActive());

        // Another template's id finds nothing; removing takes the file away.
        const QString other = QStringLiteral("8b2d4e67-1c9a-4f35-a0e2-5d7c913b6f08");
        // A course file that does not exist is no error for reading, which gives the default
        // course. Removing reports false, as there was nothing to delete.
        QVERIFY(!readTemporalSessionFile(folder, other).isActive());
        QVERIFY(!removeTemporalSessionFile(folder, other));
        QVERIFY(removeTemporalSessionFile(folder, kId));
        QVERIFY(!QFile::exists(path));
    }

    // Reading has no error result: content it cannot use gives the default course, recognisable by
    // version 1, a duration of 10 days and isActive() being false.
    void oddFilesReadAsDefault()
    {
        const QString folder = TestHome::root() + QStringLiteral("/courses");
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QLatin1Char('/') + kId + QStringLiteral("_verlauf.json");
        // QVERIFY returns only from the lambda when it fails. The failure is recorded all the
        // same, but the test function goes on.
        const auto writeFile = [&path](const QByteArray &bytes) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
        };
        // An empty file, broken JSON, and valid JSON whose root is an array and not an object.
        for (const QByteArray &bytes : {QByteArray(), QByteArray("{not json"), QByteArray("[1, 2]")}) {
            writeFile(bytes);
            const TemporalSession course = readTemporalSessionFile(folder, kId);
            QCOMPARE(course.version, 1);
            QCOMPARE(course.healingDurationDays, 10.0);
            QVERIFY(!course.isActive());
        }
        // Here the root is a proper object, but single values have the wrong type, so the fallback
        // has to work field by field.
        writeFile(R"({"version": "3", "healingDurationDays": "5", "baselineValues": [1, "x", 3],
                      "entries": [7, {"rawValues": [12.9, -1]}]})");
        const TemporalSession typed = readTemporalSessionFile(folder, kId);
        // Numbers written as strings are not converted: "3" and "5" give way to the defaults 1 and
        // 10.
        QCOMPARE(typed.version, 1);
        QCOMPARE(typed.healingDurationDays, 10.0);
        // The unreadable element becomes 0 and is not skipped. Skipping it would move 3 to the
        // second region.
        QCOMPARE(typed.baselineValues, (QList<double>{1, 0, 3}));
        // The number 7 in place of an object still yields an entry, one with default values, so
        // the later entries keep their index.
        QCOMPARE(typed.entries.size(), 2);
        // Fractions are cut off, 12.9 to 12, and -1 wraps round to the largest 32-bit value.
        QCOMPARE(typed.entries.at(1).rawValues, (QList<quint32>{12, 4294967295u}));
    }

    void projectIdsThatAreNoIdNameNoFile()
    {
        // This call comes first because it creates the clients folder, without which the file
        // below could not be opened for writing.
        const QString folder = clientTemporalFolder(QStringLiteral("Muster"), QStringLiteral("Erika"));
        const QString clients = AppPaths::dataFolder() + QStringLiteral("/Clients");
        // A file that a path-like id would reach.
        QFile planted(clients + QStringLiteral("/x_verlauf.json"));
        QVERIFY(planted.open(QIODevice::WriteOnly));
        // The duration of 3 differs from the default of 10, so reading this file by mistake would
        // show in the comparison below.
        planted.write(R"({"projectId": "x", "healingDurationDays": 3})");
        planted.close();

        // From the course folder, "../../x" leads up two levels to the planted file. The
        // upper-case, braced and empty ids show that the id must have exactly the plain lower-case
        // form.
        for (const QString &id : {QStringLiteral("../../x"), QStringLiteral("3F6C2A91-7D4E-4B8A-9C15-2E8B6F0D4A71"),
                                  QStringLiteral("{3f6c2a91-7d4e-4b8a-9c15-2e8b6f0d4a71}"), QString()}) {
            const TemporalSession read = readTemporalSessionFile(folder, id);
            QCOMPARE(read.healingDurationDays, 10.0);
            QVERIFY(temporalSessionFilePath(folder, id).isEmpty());
            TemporalSession course = activeCourse(10);
            course.projectId = id;
            QVERIFY(!writeTemporalSessionFile(folder, course));
            QVERIFY(!removeTemporalSessionFile(folder, id));
        }
        // The refused writes left nothing in the course folder, and the refused removals did not
        // reach the planted file either.
        QVERIFY(QDir(folder).isEmpty());
        QVERIFY(planted.exists());

        // No client, or names that would leave the clients folder, give no folder.
        QVERIFY(clientTemporalFolder(QString(), QString()).isEmpty());
        // Joined to a path, these names would climb out of the clients folder, so an empty string
        // is returned and the caller must treat that as having no folder.
        QVERIFY(clientTemporalFolder(QStringLiteral("a/../../b"), QStringLiteral("c")).isEmpty());
        QVERIFY(!QDir(AppPaths::dataFolder() + QStringLiteral("/Bildanalyse_Verlaeufe")).exists());
    }

    // A client whose folder is refused has no course folder: the course reads as the default
    // one and nothing is written, neither at the root nor in the working directory.
    void refusedClientFolderReadsDefaultAndWritesNothing_data()
    {
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<QString>("firstName");
        QTest::newRow("leaves the clients folder") << "a/../../b" << "c";
        QTest::newRow("no name at all") << "" << "";
    }
    void refusedClientFolderReadsDefaultAndWritesNothing()
    {
        QFETCH(QString, lastName);
        QFETCH(QString, firstName);
        const QString folder = clientTemporalFolder(lastName, firstName);
        // The comparison does not tell a null string from an empty one; callers can rely on
        // emptiness only.
        QCOMPARE(folder, QString());
        QVERIFY(temporalSessionFilePath(folder, kId).isEmpty());
        // A relative folder is refused as well, since it would depend on the working directory.
        QVERIFY(temporalSessionFilePath(QStringLiteral("relativ"), kId).isEmpty());
        const TemporalSession read = readTemporalSessionFile(folder, kId);
        QCOMPARE(read.healingDurationDays, 10.0);
        QVERIFY(!read.isActive());
        QVERIFY(!writeTemporalSessionFile(folder, activeCourse(10)));
        QVERIFY(!removeTemporalSessionFile(folder, kId));
        // With an empty folder, joining by a slash would land at the file system root, and the
        // bare file name in the working directory. Both places are checked.
        QVERIFY(!QFileInfo::exists(QStringLiteral("/") + kId + QStringLiteral("_verlauf.json")));
        QVERIFY(!QFileInfo::exists(kId + QStringLiteral("_verlauf.json")));
    }

    // --- Wizard -------------------------------------------------------------------------------

    void wizardWithoutCourse()
    {
        // Braces are needed: with round brackets around TemporalSession() this line would declare
        // a function and not create a dialog.
        TemporalAnalyseDialog fresh{TemporalSession()};
        QCOMPARE(fresh.windowTitle(), QStringLiteral("Analyse"));
        QVERIFY(pageTexts(fresh).contains(QStringLiteral("Neue Analyse")));
        QVERIFY(radio(&fresh, QStringLiteral("Frische Analyse"))->isChecked());
        QCOMPARE(fresh.action(), NoAction);
        // The category and duration already have values before the setup page is opened, so
        // callers should look at action() first.
        QCOMPARE(fresh.selectedCategoryKey(), QStringLiteral("akut_schnell"));
        QCOMPARE(fresh.selectedDurationDays(), 2.0);
        nextButton(&fresh)->click();
        QCOMPARE(fresh.action(), FreshAnalysis);
        // The dialog is never shown or executed here; the click alone sets its result.
        QCOMPARE(fresh.result(), int(QDialog::Accepted));

        // Setting up a course: the first click leads to the setup page.
        TemporalAnalyseDialog setup{TemporalSession()};
        radio(&setup, QStringLiteral("Verlaufs-Analyse einrichten"))->setChecked(true);
        nextButton(&setup)->click();
        QCOMPARE(setup.pageStack()->currentIndex(), 1);
        QCOMPARE(nextButton(&setup)->text(), QStringLiteral("Verlauf starten  ›"));
        // Moving to the setup page decides nothing yet. The action is set by the second click, so
        // closing the dialog in between starts no course.
        QCOMPARE(setup.action(), NoAction);
        QCOMPARE(setup.categoryBox()->count(), 7);
        QCOMPARE(setup.categoryBox()->itemText(1), QStringLiteral("Akut  –  Grippe, einfache Entzündung (5–10 Tage)"));
        setup.categoryBox()->setCurrentIndex(1);
        // A category from the table fixes the duration, here at 7 days, and the hint allows 100 /
        // 7 = 14.3 percent for one day.
        QVERIFY(setup.durationBox()->isReadOnly());
        QCOMPARE(setup.durationBox()->value(), 7.0);
        QCOMPARE(setup.hintLabel()->text(), QStringLiteral("Bei nächster Analyse in 1 Tag: max. 14.3 % Veränderung"));
        setup.categoryBox()->setCurrentIndex(6);
        // Only after the last category is chosen can the user enter a duration of their own.
        QVERIFY(!setup.durationBox()->isReadOnly());
        setup.durationBox()->setValue(12.5);
        QCOMPARE(setup.hintLabel()->text(), QStringLiteral("Bei nächster Analyse in 1 Tag: max. 10.0 % Veränderung"));
        nextButton(&setup)->click();
        QCOMPARE(setup.action(), StartCourse);
        QCOMPARE(setup.selectedCategoryKey(), QStringLiteral("individuell"));
        QCOMPARE(setup.selectedDurationDays(), 12.5);

        TemporalAnalyseDialog cancelled{TemporalSession()};
        cancelled.findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
        QCOMPARE(cancelled.action(), NoAction);
        QCOMPARE(cancelled.result(), int(QDialog::Rejected));
    }

    void wizardWithRunningCourse()
    {
        // The dialog takes no time as an argument, so the clock is fixed before it is built.
        FixedClock clock(kNow);
        // Ten days of 10 / 0.999, about 10.01, give a ratio of 0.999. That is as close to the end
        // as a running course gets here, and it brings out the rounding of the displays below.
        TemporalSession course = activeCourse(10.0 / 0.999);
        course.healingCategory = QStringLiteral("akut_mittel");
        TemporalAnalyseDialog running(course);
        const QStringList texts = pageTexts(running);
        QVERIFY(texts.contains(QStringLiteral("Erneute Analyse")));
        QVERIFY(texts.contains(QStringLiteral("Verlauf: <b>Akut-Mittel</b> · 10 Tage")));
        // The course has no follow-up entries, so the age is counted from the baseline.
        QVERIFY(texts.contains(QStringLiteral("Letzte Analyse: <b>vor 10 Tag(e)</b>")));
        auto *progress = running.findChild<QProgressBar *>();
        // 99.9 percent is cut to 99 and not rounded, so a course still running does not show 100.
        QCOMPARE(progress->value(), 99);
        QCOMPARE(progress->format(), QStringLiteral("Heilungsfortschritt: 99 %"));
        QVERIFY(radio(&running, QStringLiteral("Verlaufs-Analyse fortführen"))->isChecked());
        nextButton(&running)->click();
        QCOMPARE(running.action(), ContinueCourse);

        TemporalAnalyseDialog fresh(course);
        radio(&fresh, QStringLiteral("Frische Analyse"))->setChecked(true);
        nextButton(&fresh)->click();
        QCOMPARE(fresh.action(), FreshAnalysis);

        // Category labels of keys that are empty or not in the table.
        course.healingCategory.clear();
        // pageTexts takes a non-const reference, to which a temporary dialog could not bind. The
        // dereferenced pointer can be passed, and it lives until the whole statement is done.
        QVERIFY(pageTexts(*std::make_unique<TemporalAnalyseDialog>(course))
                    .contains(QStringLiteral("Verlauf: <b>unbekannt</b> · 10 Tage")));
        course.healingCategory = QStringLiteral("selten");
        QVERIFY(pageTexts(*std::make_unique<TemporalAnalyseDialog>(course))
                    .contains(QStringLiteral("Verlauf: <b>Individuell</b> · 10 Tage")));
    }

    // The action travels as int, which needs no metatype declaration for the enum.
    void wizardAfterTheDuration_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("action");
        QTest::newRow("new baseline") << QStringLiteral("Neue Basis setzen") << int(SetNewBaseline);
        QTest::newRow("no time limit") << QStringLiteral("Weiter ohne Zeitbeschränkung") << int(ContinueWithoutTimeLimit);
        QTest::newRow("new course") << QStringLiteral("Neuen Verlauf starten") << int(StartCourse);
    }

    void wizardAfterTheDuration()
    {
        QFETCH(QString, choice);
        QFETCH(int, action);
        FixedClock clock(kNow);
        // Reaching the duration exactly already counts as expired: 10 of 10 days.
        TemporalAnalyseDialog expired(activeCourse(10));  // the ratio is exactly 1
        QVERIFY(pageTexts(expired).contains(QStringLiteral("Heilungszeitraum abgelaufen")));
        QVERIFY(radio(&expired, QStringLiteral("Neue Basis setzen"))->isChecked());
        radio(&expired, choice)->setChecked(true);
        nextButton(&expired)->click();
        // A new course needs a category first, so this choice leads to the setup page, while the
        // other two finish with the first click.
        if (action == StartCourse) {
            QCOMPARE(expired.action(), NoAction);
            QCOMPARE(expired.pageStack()->currentIndex(), 1);
            expired.categoryBox()->setCurrentIndex(4);
            nextButton(&expired)->click();
            QCOMPARE(expired.selectedCategoryKey(), QStringLiteral("chronisch"));
            QCOMPARE(expired.selectedDurationDays(), 180.0);
        }
        QCOMPARE(int(expired.action()), action);
    }

    void wizardInSetupMode()
    {
        // With 1 as the last argument the dialog offers the setup alone. There is no page stack
        // then, so pageStack() returns null and a single click finishes.
        TemporalAnalyseDialog setup(TemporalSession(), nullptr, 1);
        QCOMPARE(setup.windowTitle(), QStringLiteral("Heilungsverlauf einrichten"));
        QVERIFY(!setup.pageStack());
        QCOMPARE(nextButton(&setup)->text(), QStringLiteral("Einrichten"));
        setup.categoryBox()->setCurrentIndex(5);
        nextButton(&setup)->click();
        QCOMPARE(setup.action(), StartCourse);
        QCOMPARE(setup.selectedCategoryKey(), QStringLiteral("langchronisch"));
        QCOMPARE(setup.selectedDurationDays(), 730.0);
    }

    void relativeAges_data()
    {
        QTest::addColumn<double>("days");
        QTest::addColumn<QString>("text");
        // Each unit is cut to whole numbers: 0.02 days are about 29 minutes, 0.5 days are 12
        // hours, and 29.9 days stay at 29.
        QTest::newRow("minutes") << 0.02 << "Gerade eben";
        QTest::newRow("hours") << 0.5 << "12 Stunde(n)";
        QTest::newRow("days") << 29.9 << "29 Tag(e)";
        // Weeks begin at exactly 30 days, and 30 / 7 = 4.3 is shown as 4.
        QTest::newRow("weeks") << 30.0 << "4 Woche(n)";
        QTest::newRow("months") << 400.0 << "13 Monat(e)";
    }

    void relativeAges()
    {
        QFETCH(double, days);
        QFETCH(QString, text);
        QCOMPARE(relativeAgeText(days), text);
    }

    // --- Chart --------------------------------------------------------------------------------

    void chartSeries()
    {
        TemporalSession course = activeCourse(30);
        course.projectName = QStringLiteral("Hund");
        course.healingCategory = QStringLiteral("akut_mittel");
        course.baselineValues.clear();
        for (int i = 0; i < 20; ++i)
            course.baselineValues << 10.0 * (i % 3);
        TemporalEntry complete;
        complete.elapsedDays = 3;
        complete.adjustedValues = QList<double>(20, 5.0);
        TemporalEntry partial;
        partial.elapsedDays = 7;
        // This entry covers only the first two regions, as an analysis with fewer values would.
        partial.adjustedValues = {1, 2};
        course.entries = {complete, partial};

        // One name is given, one is empty and the rest are absent; the last two cases both fall
        // back to a number.
        TemporalCurveDialog dialog(course, {QStringLiteral("Leber"), QString()});
        const QList<QLineSeries *> series = seriesOf(dialog);
        // The mean curve plus 15 regions: the other five of the 20 are not drawn.
        QCOMPARE(series.size(), 16);
        QCOMPARE(series.at(0)->name(), QStringLiteral("Heilungskurve (Ø)"));
        // 80 steps need 81 points. The curve runs from the baseline mean of 9.5 on day 0 down to 0
        // on day 30.
        QCOMPARE(series.at(0)->count(), 81);
        const double mean = 190.0 / 20.0;
        QCOMPARE(series.at(0)->at(0), QPointF(0, mean));
        QCOMPARE(series.at(0)->at(80), QPointF(30, 0));
        QCOMPARE(series.at(0)->pen().style(), Qt::DashLine);
        QCOMPARE(series.at(1)->name(), QStringLiteral("Leber"));
        QCOMPARE(series.at(2)->name(), QStringLiteral("Region 2"));
        QCOMPARE(series.at(15)->name(), QStringLiteral("Region 15"));
        // A region's line starts with its baseline on day 0 and then takes one point for each
        // entry that has a value for it.
        QCOMPARE(series.at(1)->points(), (QList<QPointF>{{0, 0}, {3, 5}, {7, 1}}));
        QCOMPARE(series.at(3)->points(), (QList<QPointF>{{0, 20}, {3, 5}}));  // the partial entry lacks it
        QCOMPARE(series.at(1)->pen().color(), QColor(QStringLiteral("#1a7f37")));
        QCOMPARE(series.at(15)->pen().color(), QColor(QStringLiteral("#92400e")));
        // Relies on the day axis being the first one attached to the series. Its end leaves 5
        // percent of room: 30 * 1.05 = 31.5.
        auto *axisX = qobject_cast<QValueAxis *>(series.at(1)->attachedAxes().at(0));
        QCOMPARE(axisX->max(), 31.5);
        QCOMPARE(footerOf(dialog), QStringLiteral("2 Analyse(n) aufgezeichnet · Baseline: 2025-03-01 12:00:00"));
        QVERIFY(dialog.findChildren<QLabel *>().first()->text().contains(QStringLiteral("Hund")));
        // The heading shows the category key as stored, not the label that the wizard shows for
        // it.
        QVERIFY(dialog.findChildren<QLabel *>().first()->text().contains(QStringLiteral("Kategorie: akut_mittel")));
    }

    void chartWithoutValuesOrDuration()
    {
        // Without a duration there is no day on which the mean could reach 0, so that curve is
        // left out and the first region moves to index 0.
        TemporalSession course = activeCourse(0);
        TemporalEntry entry;
        entry.adjustedValues = {1, 2};
        course.entries = {entry};
        TemporalCurveDialog noDuration(course, {});
        const QList<QLineSeries *> series = seriesOf(noDuration);
        QCOMPARE(series.size(), 2);  // the regions, but no mean curve
        QCOMPARE(series.at(0)->name(), QStringLiteral("Region 1"));
        auto *axisX = qobject_cast<QValueAxis *>(series.at(0)->attachedAxes().at(0));
        QCOMPARE(axisX->min(), 0.0);
        // The axis still needs a positive length when the duration is 0.
        QVERIFY(axisX->max() > 0);

        // The entry has values, but there are no baseline values, and without those no region is
        // drawn.
        course = TemporalSession();
        course.entries = {entry};
        TemporalCurveDialog empty(course, {});
        QVERIFY(seriesOf(empty).isEmpty());
        QVERIFY(empty.findChildren<QLabel *>().first()->text().contains(QStringLiteral("(unbekannt)")));
        course.entries.clear();
        TemporalCurveDialog noEntries(course, {});
        QVERIFY(footerOf(noEntries).startsWith(QStringLiteral("Noch keine Folge-Analysen vorhanden.")));
    }
};

// The class carries Q_OBJECT inside a .cpp file, so the generated moc code has to be included
// after it.
QIVO_TEST_MAIN(TestHealingCourse)
#include "tst_healingcourse.moc"
