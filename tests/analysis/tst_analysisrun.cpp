// The road of one analysis through the main window: the database tree and its selection, the
// run's stops, a whole run with its records, and the result table.
#include "../databases/ProFixture.h"
#include "FixedClock.h"
#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"
#include "UrlCapture.h"

#include "analysis/core/AnalysisRecords.h"
#include "app/core/AppPaths.h"
#include "app/core/GlobalValues.h"
#include "app/core/Random.h"
#include "app/WorkAside.h"
#include "mainwindow/Camera.h"
#include "sending/Senden.h"
#include "mainwindow/CameraForm.h"
#include "ui_Senden.h"
#include "widgets/RangeSlider.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <QUrlQuery>
#include <QScrollArea>
#include <QTreeWidget>

namespace {

QString databasesFolder()
{
    return AppPaths::ensureFolder(AppPaths::Folder::Databases);
}

// Alpha.pro directly in Databases, Beta.pro in its sub-folder "Sub", and Leer.pro with only its
// information row.
void writeFixture()
{
    const QString root = databasesFolder();
    ProFixture::writeDatabase(root + QStringLiteral("/Alpha.pro"), QStringLiteral("table1"),
                              {{"Arnika", "Alpha eins", "Sende A1"}, {"Kamille", "DB_Beschreibung", ""},
                               {"Salbei", "Alpha drei", ""}, {"Thymian", "Alpha vier", ""}},
                              {"DB_Name", "Alpha info", "DB_Sendetext"});
    ProFixture::writeDatabase(root + QStringLiteral("/Sub/Beta.pro"), QStringLiteral("table1"),
                              {{"Beta eins", "B1", ""}, {"Beta zwei", "B2", ""}, {"Beta drei", "B3", ""}});
    ProFixture::writeDatabase(root + QStringLiteral("/Leer.pro"), QStringLiteral("table1"), {});
}

// The text must match whole, and folders are searched to any depth, which is how Beta.pro below
// Sub is found. Only items now in the tree count, so an entry hidden by a filter gives null.
// Callers mostly pass the result straight to tick, which dereferences it, so the fixture has to be
// on disk before the window is built.
QTreeWidgetItem *findItem(Camera *camera, const QString &text)
{
    const QList<QTreeWidgetItem *> found =
        camera->form()->treeWidget->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

QString pathOf(const QString &relative)
{
    return QFileInfo(databasesFolder() + QLatin1Char('/') + relative).absoluteFilePath();
}

// Puts the window's paths into the form pathOf gives, so that separators or relative parts cannot
// make equal files differ. The order stays as it was, since treeSelection checks it.
QStringList absolute(const QStringList &paths)
{
    QStringList out;
    for (const QString &p : paths)
        out << QFileInfo(p).absoluteFilePath();
    return out;
}

// A user's click on an item's check box.
void tick(QTreeWidgetItem *item, Qt::CheckState state = Qt::Checked)
{
    // Setting the state on the item makes the tree emit itemChanged, so handlers of that signal
    // run as they would for a click. Setting the state an item already has emits nothing.
    item->setCheckState(0, state);
}

// A main window over the fixture databases with the client chosen and Alpha.pro ticked.
std::unique_ptr<Camera> windowReadyToRun(const QString &nachname, const QString &vorname)
{
    // The files come before the window because the tree is filled while the window is built. The
    // lookup of Alpha.pro below would otherwise return null.
    writeFixture();
    auto camera = constructMainWindow();
    KlientStruct client;
    client.nachname = nachname;
    client.vorname = vorname;
    chooseClient(camera.get(), client);
    tick(findItem(camera.get(), QStringLiteral("Alpha.pro")));
    return camera;
}

QImage analysisPicture()
{
    QImage image(40, 40, QImage::Format_RGB32);
    // The picture is computed, so two calls give equal images and a seeded run can be repeated.
    // Red and green reach at most 39 * 6 = 234. The product can reach 1521 and is wrapped: x = 20,
    // y = 30 gives 600 % 256 = 88.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            image.setPixel(x, y, qRgb(x * 6, y * 6, (x * y) % 256));
    return image;
}

// A file that is absent, unreadable or not a JSON object gives an empty object instead of an
// error. A caller that needs the file to exist must therefore check for content as well.
QJsonObject readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Takes the texts out of the global result list in their order, as a copy of its own. Tests hold
// on to it and compare it with the list after a later run, a sort or a deletion.
QStringList resultTexts()
{
    QStringList texts;
    for (const DatenbankForm &f : GlobalValues::currentResultList())
        texts << f.text;
    return texts;
}

} // namespace

// Qt Test calls the slots one by one, and a slot with a _data partner once per data row. Besides
// the window, the tests share process-wide state: the result list and last picture in
// GlobalValues, the random source, and the data folder on disk. init brings these back to a known
// start, so no test may count on what another one left.
class TestAnalysisRun : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        TestHome::reset();
        skipFirstDataSet();
        Random::reset();
    }
    // Runs after a failed test too. A failed check leaves its function at once, and
    // cancelledRunLeavesTheRunBefore may then still have a random source installed that refers to
    // its local semaphore. The reset takes that source away before anything draws again.
    void cleanup() { Random::reset(); }

    void startState()
    {
        const auto camera = constructMainWindow();
        Ui_Camera *form = camera->form();
        QCOMPARE(form->stackedWidget_main->currentWidget(), form->page_03_welcome);
        QCOMPARE(GlobalValues::captureMode(), QStringLiteral("analyse"));
        QCOMPARE(GlobalValues::potencyList().size(), 41);
        QCOMPARE(GlobalValues::potencyList().first(), QStringLiteral("Urtinktur"));
        QCOMPARE(GlobalValues::potencyList().last(), QStringLiteral("LM50 \u2013 LM100"));
        // These start values matter to other tests: the handles stand at 1 and 6, so a test that
        // wants another range moves them from there and has to mind the order.
        QCOMPARE(camera->resultRangeSliderWidget()->GetMinimum(), 0);
        QCOMPARE(camera->resultRangeSliderWidget()->GetMaximum(), 20);
        QCOMPARE(camera->resultRangeSliderWidget()->GetLowerValue(), 1);
        QCOMPARE(camera->resultRangeSliderWidget()->GetUpperValue(), 6);
        QCOMPARE(form->label_rangeValueHigh->text(), QStringLiteral("6"));
        QCOMPARE(form->comboBox->count(), 3);
        QCOMPARE(form->comboBox->currentIndex(), 2);
        // Intensity range 3: 0 to +100.
        QCOMPARE(form->comboBox_IntesityMode->currentIndex(), 3);
        QCOMPARE(camera->intensityMaximumMode(), 100);
        QVERIFY(!camera->plusMinusIntensityMode());
        // No level files yet: "No system" and the separator; index 5 leaves no current entry.
        QCOMPARE(form->comboBox_ebenenModus->count(), 2);
        QCOMPARE(form->comboBox_ebenenModus->currentIndex(), -1);
        QVERIFY(GlobalValues::currentEbenenSystem().ebenen.isEmpty());
        QVERIFY(form->toolButton_liveVideoAnalyze->isChecked());
        QCOMPARE(form->tableWidgetResult->columnCount(), 17);
        QCOMPARE(form->tableWidgetResult->rowCount(), 0);
        QCOMPARE(camera->currentLanguage(), QStringLiteral("deutsch"));
    }

    void levelSystemChoice()
    {
        const QString folder = AppPaths::ensureFolder(AppPaths::Folder::Levels);
        QFile file(folder + QStringLiteral("/Elemente.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The two numbered keys are the levels, while name and beschreibung describe the system.
        // That is why two levels are expected below and not four. The file has to exist before the
        // window is built, since the box is filled then.
        file.write("{\"name\":\"Elemente\",\"beschreibung\":\"\",\"0\":{\"nameEbene\":\"Erde\",\"colorEbene\":\"#506732\"}, \"1\":{\"nameEbene\":\"Feuer\",\"colorEbene\":\"#f96e08\"}}");
        file.close();
        const auto camera = constructMainWindow();
        QComboBox *box = camera->form()->comboBox_ebenenModus;
        QCOMPARE(box->count(), 3);
        box->setCurrentIndex(2);
        // The system is remembered by its file name, with the extension, while its display name
        // comes from the name field inside the file. Both are checked below, and they are not
        // interchangeable.
        QCOMPARE(camera->lastUsedEbenenSystemName(), QStringLiteral("Elemente.json"));
        QCOMPARE(GlobalValues::currentEbenenSystem().ebenen.size(), 2);
        // The separator changes nothing.
        box->setCurrentIndex(1);
        // A separator cannot be picked by hand, but setCurrentIndex does make it current. The box
        // therefore really stands on index 1 here, and the handler has to leave the loaded system
        // alone.
        QCOMPARE(camera->lastUsedEbenenSystemName(), QStringLiteral("Elemente.json"));
        QCOMPARE(GlobalValues::currentEbenenSystem().name, QStringLiteral("Elemente"));
        box->setCurrentIndex(0);
        QVERIFY(GlobalValues::currentEbenenSystem().ebenen.isEmpty());
    }

    void treeSelection()
    {
        writeFixture();
        const auto camera = constructMainWindow();
        QTreeWidgetItem *sub = findItem(camera.get(), QStringLiteral("Sub"));
        QTreeWidgetItem *alpha = findItem(camera.get(), QStringLiteral("Alpha.pro"));
        QVERIFY(sub && alpha);
        // With nothing ticked the list is empty. It holds no folder paths and no empty string.
        QCOMPARE(camera->getAllCheckedProFiles(), QStringList());

        // A folder tick cascades to its databases; the folder's own box is not kept.
        tick(sub);
        QCOMPARE(findItem(camera.get(), QStringLiteral("Beta.pro"))->checkState(0), Qt::Checked);
        tick(alpha);
        // Sub-folders' databases come before a folder's own databases.
        QCOMPARE(absolute(camera->getAllCheckedProFiles()), (QStringList{pathOf("Sub/Beta.pro"), pathOf("Alpha.pro")}));

        // A partial pick of Alpha survives a filter and a rebuild.
        camera->setAnalysisEntrySubset(pathOf("Alpha.pro"), {3, 5});
        camera->applyAnalysisCheckedProPathsToTree();
        QCOMPARE(alpha->checkState(0), Qt::PartiallyChecked);
        // The item keeps the number of picked entries one role above its path. Zero means that the
        // database is used as a whole, as the check after the click below shows.
        QCOMPARE(alpha->data(0, Qt::UserRole + 1).toInt(), 2);
        camera->filterAnalysisDatabaseTree(QStringLiteral("alp*"));
        QCOMPARE(camera->form()->treeWidget->topLevelItem(0)->childCount(), 1);
        // Beta.pro is still ticked but filtered out, so it is left out of the list while the
        // filter stands. The tick itself is not lost: it is back once the filter is cleared.
        QCOMPARE(absolute(camera->getAllCheckedProFiles()), QStringList{pathOf("Alpha.pro")});
        camera->filterAnalysisDatabaseTree(QStringLiteral("nichts"));
        // Without a match even the root item goes, so code that takes topLevelItem(0) has to
        // expect null under a filter.
        QCOMPARE(camera->form()->treeWidget->topLevelItemCount(), 0);
        camera->filterAnalysisDatabaseTree(QString());
        camera->rebuildAnalysisDatabaseTree();
        QCOMPARE(findItem(camera.get(), QStringLiteral("Sub"))->checkState(0), Qt::Unchecked);
        QCOMPARE(findItem(camera.get(), QStringLiteral("Beta.pro"))->checkState(0), Qt::Checked);
        // Filtering and rebuilding may replace the items, so the earlier pointer must not be used
        // any more and the item is looked up again.
        alpha = findItem(camera.get(), QStringLiteral("Alpha.pro"));
        QCOMPARE(alpha->checkState(0), Qt::PartiallyChecked);
        QCOMPARE(camera->analysisEntrySubset(pathOf("Alpha.pro")), (QSet<int>{3, 5}));
        QCOMPARE(camera->analysisDatabaseDisplayName(pathOf("Alpha.pro")), QStringLiteral("Alpha.pro (2 Einträge)"));

        // A click on the partial box checks it and drops the pick.
        tick(alpha);
        QCOMPARE(alpha->checkState(0), Qt::Checked);
        QVERIFY(!camera->hasAnalysisEntrySubset(pathOf("Alpha.pro")));
        QCOMPARE(alpha->data(0, Qt::UserRole + 1).toInt(), 0);

        // The databases tab opens for a chosen client; its clear button empties the choice.
        camera->enableAllTabsOfAnalyseTabWidget();
        camera->form()->pushButton_analysisDatabaseClearSelection->click();
        QCOMPARE(camera->getAllCheckedProFiles(), QStringList());
        QVERIFY(!camera->isAnalysisProPathChecked(pathOf("Alpha.pro")));
    }

    // Each row breaks one condition and keeps the others valid, so the message shows which check
    // stopped the run. A new stop needs a row of its own with a ticked, filled database, an upper
    // value above zero and a real picture, apart from the one thing it tests.
    void runStops_data()
    {
        QTest::addColumn<QString>("database");  // ticked, or empty
        QTest::addColumn<QList<int>>("picked"); // picked row IDs, or none
        QTest::addColumn<int>("upper");
        QTest::addColumn<bool>("nullPicture");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing ticked") << QString() << QList<int>() << 6 << false
                                        << QStringLiteral("Bitte wählen Sie zuerst eine Datenbank.");
        QTest::newRow("maximum zero") << QStringLiteral("Alpha.pro") << QList<int>() << 0 << false
                                      << QStringLiteral("Die maximale Anzahl der Ergebnisse ist null.");
        // The information row does not count as an entry, so a database that has nothing else is
        // reported as empty.
        QTest::newRow("empty database") << QStringLiteral("Leer.pro") << QList<int>() << 6 << false
                                        << QStringLiteral("Die Datenbank ist leer.");
        // Alpha's row IDs end at 5, so neither 40 nor 41 exists. This is the case of a stored pick
        // whose entries have since left the database.
        QTest::newRow("picked entries gone") << QStringLiteral("Alpha.pro") << QList<int>{40, 41} << 6 << false
                                             << QStringLiteral("Keiner der gewählten Einträge kann für die Analyse verwendet werden.");
        QTest::newRow("no picture") << QStringLiteral("Alpha.pro") << QList<int>() << 6 << true
                                    << QStringLiteral("Das Bild konnte nicht ausgewertet werden.");
    }

    void runStops()
    {
        QFETCH(QString, database);
        QFETCH(QList<int>, picked);
        QFETCH(int, upper);
        QFETCH(bool, nullPicture);
        QFETCH(QString, message);
        writeFixture();
        const auto camera = constructMainWindow();
        if (!database.isEmpty()) {
            tick(findItem(camera.get(), database));
            if (!picked.isEmpty()) {
                camera->setAnalysisEntrySubset(pathOf(database), QSet<int>(picked.cbegin(), picked.cend()));
                camera->applyAnalysisCheckedProPathsToTree();
            }
        }
        // The lower handle starts at 1 and goes down first. In the row with the maximum of zero,
        // an upper value of 0 would otherwise lie below it.
        camera->resultRangeSliderWidget()->SetLowerValue(0);
        camera->resultRangeSliderWidget()->SetUpperValue(upper);

        ScriptedPrompts prompts;
        // The expectation is set before the run because the message comes up while processMatrix
        // is still working. By the time it returns false, the prompt has been answered and
        // counted.
        prompts.expectMessage(message);
        const QImage picture = nullPicture ? QImage() : analysisPicture();
        QVERIFY(!camera->processMatrix(0, picture));
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(prompts.shown().first().text, message);
        QCOMPARE(prompts.shown().first().title, database.isEmpty() ? QStringLiteral("Info") : QString());
        // A run that is refused still leaves its picture as the last one, and in the last row that
        // is the null picture. A cancelled run behaves differently and keeps the picture of the
        // run before.
        QCOMPARE(GlobalValues::lastAnalysisImage(), picture);
        QVERIFY(GlobalValues::currentResultList().isEmpty());
        QCOMPARE(camera->form()->comboBox_AnalysenAuswertungen->count(), 0);
        QVERIFY(QDir(AppPaths::folder(AppPaths::Folder::Tests)).isEmpty());
    }

    void wholeRunLeavesItsRecords()
    {
        writeFixture();
        // The time stands still, so the file name, the datum field, the day log and the entry in
        // the list of analyses can be compared with fixed texts. The 589 milliseconds show up only
        // in datum; the other three stop at the second.
        FixedClock clock(QDateTime(QDate(2025, 3, 14), QTime(9, 26, 53, 589)));
        const auto camera = constructMainWindow();
        Ui_Camera *form = camera->form();
        KlientStruct client;
        client.nummer = 7;
        client.nachname = QStringLiteral("Muster");
        client.vorname = QStringLiteral("Erika");
        chooseClient(camera.get(), client);

        tick(findItem(camera.get(), QStringLiteral("Sub")));
        tick(findItem(camera.get(), QStringLiteral("Alpha.pro")));
        // Picks Arnika, Kamille and Salbei and leaves out Thymian, which has ID 5. Together with
        // the three entries of Beta.pro this makes six candidates.
        camera->setAnalysisEntrySubset(pathOf("Alpha.pro"), {2, 3, 4});
        camera->applyAnalysisCheckedProPathsToTree();
        form->comboBox->setCurrentIndex(0);
        form->comboBox_IntesityMode->setCurrentIndex(0);  // -10 to +10
        // Equal handles fix the number of results at five. From the start values 1 and 6 the lower
        // one can go to 5 first without passing the upper one.
        camera->resultRangeSliderWidget()->SetLowerValue(5);
        camera->resultRangeSliderWidget()->SetUpperValue(5);
        form->textEdit->setPlainText(QStringLiteral("Leber"));

        Random::setSeed(2025);
        QVERIFY(camera->processMatrix(0, analysisPicture()));
        // This is a copy, taken before the second run replaces the global list. The checks of
        // files, log and table below compare with it, which works because the second run is shown
        // to give the same texts.
        const QList<DatenbankForm> results = GlobalValues::currentResultList();
        QCOMPARE(results.size(), 5);  // 3 + 3 candidates, 5 asked for

        // The same series gives the same results.
        {
            const QStringList first = resultTexts();
            // Setting the same seed starts the series over. Without it the second run would go on
            // drawing where the first one stopped. This second run also leaves its own traces,
            // which is why the log below has two blocks and the list of analyses two entries.
            Random::setSeed(2025);
            QVERIFY(camera->processMatrix(0, analysisPicture()));
            QCOMPARE(resultTexts(), first);
        }
        camera->finishAnalysisRecords();  // the records are written after the run returns
        for (const DatenbankForm &r : results) {
            QVERIFY(r.text != QLatin1String("Thymian"));  // not picked
            QCOMPARE(r.fokus, QStringLiteral("Leber"));
            // The mode goes from -10 to +10, but the results stay one step inside at both ends.
            QVERIFY(r.intensity >= -9 && r.intensity <= 9);
        }

        // Both analysis files, in the same layout.
        const QString name = QStringLiteral("2025_03_14___09-26-53___Muster_Erika___QiVO_Analyse.json");
        const QString testsPath = AppPaths::folder(AppPaths::Folder::Tests) + QLatin1Char('/') + name;
        const QString clientPath = AppPaths::folder(AppPaths::Folder::Clients) + QStringLiteral("/Muster_Erika/") + name;
        const QJsonObject document = readJson(testsPath);
        // Two files that are both missing would compare equal here, since readJson gives an empty
        // object for each. The check of the keys on the next line rules that out. It also shows
        // that the second run of the same second did not add another entry.
        QCOMPARE(document, readJson(clientPath));
        QCOMPARE(document.keys(), QStringList{"00001"});
        const QJsonObject entry = document.value(QStringLiteral("00001")).toObject();
        // QJsonObject returns its keys sorted, so the expected lists are in alphabetical order
        // whatever the order in the file. The zero-padded row numbers keep this equal to the
        // numeric order: without padding, row 10 would sort before row 2.
        QCOMPARE(entry.keys(), (QStringList{"datum", "destination", "focus", "target"}));
        QCOMPARE(entry.value(QStringLiteral("datum")).toString(), QStringLiteral("2025-03-14T09:26:53.589"));
        const QJsonObject destination = entry.value(QStringLiteral("destination")).toObject();
        QCOMPARE(destination.keys(), (QStringList{"zeile00000", "zeile00001", "zeile00002", "zeile00003", "zeile00004"}));
        const QJsonObject row = destination.value(QStringLiteral("zeile00000")).toObject();
        QCOMPARE(row.value(QStringLiteral("text")).toString(), results.first().text);
        // Row 1 is the information row, which must not turn up as a result, so the smallest
        // possible source row is 2.
        QVERIFY(row.value(QStringLiteral("sourceRowId")).toInt() >= 2);
        QVERIFY(row.value(QStringLiteral("datenbankPfad")).toString().endsWith(QLatin1String(".pro")));
        QVERIFY(!row.contains(QStringLiteral("picture")));
        QCOMPARE(row.value(QStringLiteral("fokus")).toString(), QStringLiteral("Leber"));
        for (const char *key : {"ebenenProzente", "singleEbenenList", "intensity", "beschreibung", "sendeText",
                                "datenbankName", "potenz"})
            QVERIFY2(row.contains(QLatin1String(key)), key);
        const QJsonObject target = entry.value(QStringLiteral("target")).toObject().value(QStringLiteral("zeile0")).toObject();
        // Here the first name comes first, the reverse of the order in the file and folder names.
        // The target carries the client's picture data, while the result rows and the focus have
        // no picture key at all.
        QCOMPARE(target.value(QStringLiteral("text")).toString(), QStringLiteral("Erika_Muster"));
        QVERIFY(!target.value(QStringLiteral("picture")).toString().isEmpty());
        const QJsonObject focus = entry.value(QStringLiteral("focus")).toObject().value(QStringLiteral("zeile0")).toObject();
        QCOMPARE(focus.value(QStringLiteral("text")).toString(), QStringLiteral("Fokus:\nLeber"));
        QVERIFY(!focus.contains(QStringLiteral("picture")));

        // The day log holds one block per run, each closed by its asterisk line.
        QFile log(AnalysisRecords::dayLogPath(QDate(2025, 3, 14)));
        QVERIFY(log.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString text = QString::fromUtf8(log.readAll());
        // Beta.pro comes first, as sub-folders do in the tree, and has no count because it is used
        // whole. Alpha.pro shows the three picked entries. Both paths go into one arg call, which
        // replaces the markers in a single pass, so a percent sign within a path could not be
        // taken for a marker.
        QString block = QStringLiteral("14-March-2025  09:26:53\n\nDatabase(s):\n    %1\n    %2 (3 Einträge)\n\n"
                                       "Question: \n    Leber\n\nResults: \n")
                            .arg(findItem(camera.get(), QStringLiteral("Beta.pro"))->data(0, Qt::UserRole).toString(),
                                 findItem(camera.get(), QStringLiteral("Alpha.pro"))->data(0, Qt::UserRole).toString());
        for (const DatenbankForm &r : results)
            block += QStringLiteral("    ") + r.text + QLatin1Char('\n');
        block += QStringLiteral("\n") + QString(59, QLatin1Char('*')) + QStringLiteral("\n\n\n");
        // Both runs had the same time, databases, focus and seed, so the log must be the same
        // block twice. This also shows that a run appends to the day log, while the analysis file
        // of the same name ends up with one entry.
        QCOMPARE(text, block + block);
        QVERIFY(camera->resultsLog().isEmpty());

        // The list of analyses: the first entry became current, the second is appended.
        QCOMPARE(form->comboBox_AnalysenAuswertungen->count(), 2);
        QCOMPARE(form->comboBox_AnalysenAuswertungen->itemText(1), QStringLiteral("2025-03-14 09:26:53 Muster Erika"));
        QCOMPARE(camera->analysisResults().value(QStringLiteral("2025-03-14 09:26:53 Muster Erika")).size(), 5);

        // The result table mirrors the list.
        QTableWidget *table = form->tableWidgetResult;
        QCOMPARE(table->columnCount(), 17);
        QCOMPARE(table->rowCount(), 5);
        for (int i = 0; i < 5; ++i) {
            const DatenbankForm &r = results.at(i);
            QCOMPARE(table->item(i, 11)->text(), r.datenbankName);
            QCOMPARE(table->item(i, 9)->text(), QString::number(i));
            QCOMPARE(table->item(i, 7)->text(), r.intensity > 0 ? QString::number(r.intensity) : QString());
            // DB_Beschreibung is a placeholder text in the database, as Kamille has it in the
            // fixture. The result keeps it, but the table shows an empty cell.
            const QString shown = r.beschreibung == QLatin1String("DB_Beschreibung") ? QString() : r.beschreibung;
            QCOMPARE(table->item(i, 12)->text(), shown);
            auto *positive = table->cellWidget(i, 6)->findChild<QProgressBar *>(QStringLiteral("positiveIntensity"));
            auto *negative = table->cellWidget(i, 6)->findChild<QProgressBar *>(QStringLiteral("negativeIntensity"));
            QVERIFY(positive && negative);
            QCOMPARE(positive->maximum(), 10);
            // One bar serves each sign, and the one not in use stays at zero. An intensity of -4
            // sets the negative bar to 4 with the label -4, and +4 sets the positive bar. Zero
            // belongs to the positive side and is labelled 0, although the text in column 7 stays
            // empty for it.
            QCOMPARE(negative->value(), r.intensity < 0 ? -r.intensity : 0);
            QCOMPARE(positive->value(), r.intensity < 0 ? 0 : r.intensity);
            QCOMPARE(r.intensity < 0 ? negative->format() : positive->format(), QString::number(r.intensity));
            QVERIFY(table->cellWidget(i, 0)->findChild<QCheckBox *>());
            QCOMPARE(table->item(i, 8), nullptr);  // "No system": no level split
        }
        QVERIFY(table->isColumnHidden(7) && table->isColumnHidden(9) && !table->isColumnHidden(8));

        // Header clicks sort the list by name, ascending then descending.
        QStringList sorted = resultTexts();
        std::sort(sorted.begin(), sorted.end());
        // sectionClicked is a signal, and calling it emits it as a click on the header would. The
        // first click on the name column sorts ascending and the next one descending. The global
        // list itself is reordered, not just the view, so row numbers and list positions stay in
        // step.
        table->horizontalHeader()->sectionClicked(5);
        QCOMPARE(resultTexts(), sorted);
        QCOMPARE(qobject_cast<QLabel *>(qobject_cast<QScrollArea *>(table->cellWidget(0, 5))->widget())->text(), sorted.first());
        table->horizontalHeader()->sectionClicked(5);
        std::reverse(sorted.begin(), sorted.end());
        QCOMPARE(resultTexts(), sorted);

        // Delete removes the current result and rebuilds the table.
        table->setCurrentCell(3, 11);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(camera.get(), &press);
        sorted.removeAt(3);
        QCOMPARE(resultTexts(), sorted);
        QCOMPARE(table->rowCount(), 4);
        QCOMPARE(table->item(3, 11)->text(), GlobalValues::currentResultList().at(3).datenbankName);

        // A potency appends a copy of the row with a drawn potency; the web search opens the
        // entry's search page.
        const DatenbankForm last = GlobalValues::currentResultList().last();
        table->cellWidget(3, 15)->findChild<QPushButton *>()->click();
        QCOMPARE(table->rowCount(), 5);
        const QString potent = GlobalValues::currentResultList().last().text;
        QVERIFY(potent.startsWith(last.text + QLatin1Char(' ')));
        // The new text is the old one, a space and the potency. Skipping the length of the old
        // text plus one leaves the potency alone, which has to be one from the list.
        QVERIFY(GlobalValues::potencyList().contains(potent.mid(last.text.size() + 1)));
        QCOMPARE(GlobalValues::currentResultList().last().datenbankName, last.datenbankName);
        QVERIFY(camera->resultsLog().endsWith(potent + QLatin1Char('\n')));
        // Has to exist before the click, since it collects the address that the button opens. The
        // query value is compared fully decoded because names such as "Beta eins" contain a space,
        // which is encoded in the address.
        UrlCapture urls;
        table->cellWidget(0, 16)->findChild<QPushButton *>()->click();
        QCOMPARE(urls.urls().size(), 1);
        QCOMPARE(urls.urls().first().scheme(), QStringLiteral("https"));
        QCOMPARE(QUrlQuery(urls.urls().first()).queryItemValue(QStringLiteral("as_q"), QUrl::FullyDecoded),
                 GlobalValues::currentResultList().first().text);

        // Choosing an earlier analysis shows its results again.
        form->comboBox_AnalysenAuswertungen->setCurrentIndex(1);
        // The slot is called directly with the chosen label, so the check does not depend on which
        // signal of the box it is connected to.
        camera->comboBoxAnalysenAuswertungenChanged(form->comboBox_AnalysenAuswertungen->currentText());
        QCOMPARE(table->rowCount(), 5);
    }

    void searchResultsIntoTheSendArea()
    {
        const auto camera = constructMainWindow();
        QList<DatenbankForm> list(3);
        for (int i = 0; i < 3; ++i) {
            list[i].text = QStringLiteral("Text%1").arg(i);
            list[i].beschreibung = QStringLiteral("-b");
            list[i].sendeText = QStringLiteral("-s");
        }
        // An empty list is the edge case: it must add nothing, not even the target row that comes
        // along with real results.
        camera->slotInCamera_uebernehmeResultateVonSearchFuerSendebereich({});
        const Ui_Senden *senden = camera->sendenWidget()->form();
        QCOMPARE(senden->tableWidgetResult->rowCount() + senden->tableWidget_target->rowCount(), 0);
        camera->slotInCamera_uebernehmeResultateVonSearchFuerSendebereich(list);
        const QList<ZeilenForm> destination = camera->sendenWidget()->readUniversalTable(QStringLiteral("destination"));
        const QList<ZeilenForm> target = camera->sendenWidget()->readUniversalTable(QStringLiteral("target"));
        QCOMPARE(destination.size(), 3);
        // Name, description and send text are joined without a separator, so the parts "Text2",
        // "-b" and "-s" become one text. However many results are taken over, there is one target
        // row, and it holds the custom directive from the settings.
        QCOMPARE(destination.at(2).text, QStringLiteral("Text2-b-s"));
        QCOMPARE(target.size(), 1);
        QCOMPARE(target.at(0).text, camera->settingsValues().customDirective);
    }

    // The run goes on a thread of its own; "Abbrechen" in its box stops it before anything is
    // drawn, and the run before stays shown and stored as it was, without a message.
    void cancelledRunLeavesTheRunBefore()
    {
        const auto camera = windowReadyToRun(QStringLiteral("Muster"), QStringLiteral("Erika"));
        Ui_Camera *form = camera->form();
        Random::setSeed(7);
        const QImage first = analysisPicture();
        QVERIFY(camera->processMatrix(0, first));
        // The records of the first run must be on disk before the folder is listed. A file that
        // arrived later would look like one left by the cancelled run.
        camera->finishAnalysisRecords();
        const QStringList shown = resultTexts();
        QVERIFY(!shown.isEmpty());
        const int rows = form->tableWidgetResult->rowCount();
        const QString tests = AppPaths::folder(AppPaths::Folder::Tests);
        const QStringList files = QDir(tests).entryList(QDir::Files);

        // The draws off the window's thread wait until the box was cancelled.
        QSemaphore gate;
        Random::setSource([&gate] {
            if (QThread::currentThread() != qApp->thread()) {
                gate.acquire();
                gate.release();
            }
            return 0x9e3779b9u;
        });
        // Without a delay the progress box comes up at once. The guard puts back the 400
        // afterwards, even when a failed check leaves the function early, so that later tests are
        // not affected.
        WorkAside::setProgressDelay(0);
        const auto restoreDelay = qScopeGuard([] { WorkAside::setProgressDelay(400); });
        bool cancelled = false;
        QTimer poll;
        poll.setInterval(5);
        // processMatrix does not return until the run is over, so the click has to come from a
        // timer that fires in the event loop running meanwhile. The order inside counts: the
        // cancel click goes first and the gate opens after it. The other way round, the worker
        // could draw and finish before it was cancelled. Without the release the worker would wait
        // for good.
        connect(&poll, &QTimer::timeout, &poll, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QProgressDialog *>(w);
                QPushButton *cancel = box ? box->findChild<QPushButton *>() : nullptr;
                if (cancel && box->isVisible() && !cancelled) {
                    cancel->click();
                    cancelled = true;
                    poll.stop();
                    gate.release();
                }
            }
        });
        poll.start();
        ScriptedPrompts prompts;
        QImage second = analysisPicture();
        // A red picture differs from the first one, so the check of the last picture can tell
        // whether the cancelled run left its own behind.
        second.fill(Qt::red);
        QVERIFY(!camera->processMatrix(0, second));
        QVERIFY(cancelled);
        QVERIFY(prompts.shown().isEmpty());
        QCOMPARE(resultTexts(), shown);
        QCOMPARE(form->tableWidgetResult->rowCount(), rows);
        QCOMPARE(form->comboBox_AnalysenAuswertungen->count(), 1);
        QCOMPARE(GlobalValues::lastAnalysisImage(), first);
        camera->finishAnalysisRecords();
        QCOMPARE(QDir(tests).entryList(QDir::Files), files);

        // The next run is not held up by the one cancelled.
        Random::reset();
        // The reset drops the gated source, and the seed of the first run then has to bring back
        // exactly the results shown before. A leftover of the cancelled run in the random series
        // would show up here.
        Random::setSeed(7);
        QVERIFY(camera->processMatrix(0, first));
        QCOMPARE(resultTexts(), shown);
    }

    void pictureFromAFile()
    {
        writeFixture();
        const auto camera = constructMainWindow();
        tick(findItem(camera.get(), QStringLiteral("Alpha.pro")));
        const QString file = TestHome::root() + QStringLiteral("/bild.png");
        QVERIFY(analysisPicture().save(file));
        // No client is chosen: the run stands, but no analysis file is written for nobody.
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Die Analyse konnte nicht als Datei gespeichert werden."));
        QVERIFY(camera->processMatrixFromFile(file));
        camera->finishAnalysisRecords();
        QCOMPARE(GlobalValues::lastAnalysisImage().size(), QSize(40, 40));
        // Client folders are named surname, underscore, first name. With both names empty that
        // would be a folder called "_", which must not come into being.
        QVERIFY(!QFileInfo::exists(AppPaths::folder(AppPaths::Folder::Clients) + QStringLiteral("/_")));
        prompts.expectMessage(QStringLiteral("Das Bild konnte nicht ausgewertet werden."));
        // A file that does not exist ends like a null picture: the run is refused with the same
        // message and nothing is thrown.
        QVERIFY(!camera->processMatrixFromFile(TestHome::root() + QStringLiteral("/fehlt.png")));
    }

    // A record that cannot be written is reported; the run's results stay on screen. A regular
    // file stands where the record's folder goes, which no rights can write through.
    void recordsThatCannotBeWrittenAreReported_data()
    {
        QTest::addColumn<QString>("blocked");  // below the data folder
        QTest::addColumn<QString>("message");
        QTest::newRow("tests folder") << QStringLiteral("Tests")
                                      << QStringLiteral("Die Analyse konnte nicht als Datei gespeichert werden.");
        // The analysis is stored in two places, in Tests and in the client's folder. If one of
        // them fails, the same message appears as when the other does, so the path in the text is
        // what tells them apart.
        QTest::newRow("client folder") << QStringLiteral("Clients/Muster_Erika")
                                       << QStringLiteral("Die Analyse konnte nicht als Datei gespeichert werden.");
        QTest::newRow("day log") << QStringLiteral("Sessions")
                                 << QStringLiteral("Die Analyse konnte nicht in das Tagesprotokoll geschrieben werden.");
    }

    void recordsThatCannotBeWrittenAreReported()
    {
        QFETCH(QString, blocked);
        QFETCH(QString, message);
        const auto camera = windowReadyToRun(QStringLiteral("Muster"), QStringLiteral("Erika"));
        const QString path = AppPaths::dataFolder() + QLatin1Char('/') + blocked;
        // A folder of this name has to go before a file can take its place, and the parent has to
        // exist for the file to be created. For Clients/Muster_Erika the parent may not be there
        // yet. Opening for writing then leaves an empty file that no folder can replace.
        QDir(path).removeRecursively();
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        ScriptedPrompts prompts;
        prompts.expectMessage(message);
        QVERIFY(camera->processMatrix(0, analysisPicture()));
        camera->finishAnalysisRecords();
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(prompts.shown().first().title, QStringLiteral("Analyse"));
        // The message names the place that failed, with the separators of the platform, so the
        // expected path is converted in the same way.
        QVERIFY(prompts.shown().first().text.contains(QDir::toNativeSeparators(path)));
        QVERIFY(!GlobalValues::currentResultList().isEmpty());
        QCOMPARE(camera->form()->tableWidgetResult->rowCount(), GlobalValues::currentResultList().size());
    }

    // Both records are written after the run returns; their failures are reported once each, the
    // analysis file's first: by the worker's queued call when the writing ends, or by a direct
    // wait. The next run writes both again.
    void bothRecordsFailingAreReportedInOrder_data()
    {
        QTest::addColumn<bool>("waited");
        QTest::newRow("when the writing ends") << false;
        QTest::newRow("waited for") << true;
    }

    void bothRecordsFailingAreReportedInOrder()
    {
        QFETCH(bool, waited);
        const auto camera = windowReadyToRun(QStringLiteral("Muster"), QStringLiteral("Erika"));
        QStringList blocked;
        for (const QString &name : {QStringLiteral("Tests"), QStringLiteral("Sessions")}) {
            const QString path = AppPaths::dataFolder() + QLatin1Char('/') + name;
            QDir(path).removeRecursively();
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            blocked << path;
        }

        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Die Analyse konnte nicht als Datei gespeichert werden."))
            .expectMessage(QStringLiteral("Die Analyse konnte nicht in das Tagesprotokoll geschrieben werden."));
        QVERIFY(camera->processMatrix(0, analysisPicture()));
        // A failure may be known to the worker by now, but a message needs the window's thread.
        // That thread has not returned to its event loop or waited for the records yet, so nothing
        // can have been shown.
        QCOMPARE(prompts.shown().size(), 0);  // the run does not wait for its records
        QCOMPARE(camera->form()->tableWidgetResult->rowCount(), GlobalValues::currentResultList().size());
        if (waited) {
            camera->finishAnalysisRecords();
            QCOMPARE(prompts.shown().size(), 2);
            // The worker's call, posted before the write ended, finds nothing left to report.
            QCoreApplication::processEvents();
        } else {
            // The macro keeps the event loop running while it waits, which is what delivers the
            // worker's queued call. It goes on as soon as both messages are there; the two minutes
            // are just the upper limit. The wait after it must find nothing more to report.
            QTRY_COMPARE_WITH_TIMEOUT(prompts.shown().size(), 2, 120000);
            camera->finishAnalysisRecords();
        }
        QCOMPARE(prompts.shown().size(), 2);

        // With the blocking files gone, nothing stands in the place of the two folders, and the
        // next run has to create them itself. One file in each shows that the failed run left
        // nothing behind and that a failure does not stop later records.
        for (const QString &path : std::as_const(blocked))
            QVERIFY(QFile::remove(path));
        QVERIFY(camera->processMatrix(0, analysisPicture()));
        camera->finishAnalysisRecords();
        QCOMPARE(prompts.shown().size(), 2);
        QCOMPARE(QDir(AppPaths::folder(AppPaths::Folder::Tests)).entryList(QDir::Files).size(), 1);
        QCOMPARE(QDir(AppPaths::folder(AppPaths::Folder::Sessions)).entryList(QDir::Files).size(), 1);
    }

    void clientNamesThatLeaveTheirFolderAreRefused()
    {
        // Joined with an underscore, the names give ".._/../../x". Below Clients, the first step
        // up leads back to Clients and the second to the data folder, so the client's folder would
        // be x right inside the data folder. The check for that path below follows from this.
        const auto camera = windowReadyToRun(QStringLiteral(".."), QStringLiteral("/../../x"));
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Die Analyse konnte nicht als Datei gespeichert werden."));
        QVERIFY(camera->processMatrix(0, analysisPicture()));
        camera->finishAnalysisRecords();
        QVERIFY(QDir(AppPaths::folder(AppPaths::Folder::Tests)).isEmpty());
        QVERIFY(!QFileInfo::exists(AppPaths::dataFolder() + QStringLiteral("/x")));
        // Refusing the records does not undo the run: its results stay in the list.
        QVERIFY(GlobalValues::currentResultList().size() > 0);
    }

    // Runs in quick succession: each run's records are stored before the next run writes its
    // own, so the day log holds every block in run order.
    void runsBackToBackLogInRunOrder()
    {
        FixedClock clock(QDateTime(QDate(2025, 3, 14), QTime(9, 26, 53)));
        const auto camera = windowReadyToRun(QStringLiteral("Muster"), QStringLiteral("Erika"));
        const QStringList focus{QStringLiteral("Erster"), QStringLiteral("Zweiter"), QStringLiteral("Dritter")};
        for (const QString &text : focus) {
            camera->form()->textEdit->setPlainText(text);
            QVERIFY(camera->processMatrix(0, analysisPicture()));
            // The file name goes down to the second, so runs need different seconds to leave three
            // files. The clock moves on without waiting for the records of the run before, so the
            // stamps in the log must be those of the runs and not of the writing.
            clock.advanceSecs(1);
        }
        camera->finishAnalysisRecords();
        QCOMPARE(QDir(AppPaths::folder(AppPaths::Folder::Tests)).entryList(QDir::Files).size(), 3);
        QFile log(AnalysisRecords::dayLogPath(QDate(2025, 3, 14)));
        QVERIFY(log.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString text = QString::fromUtf8(log.readAll());
        const QString closing = QString(59, QLatin1Char('*'));
        QCOMPARE(text.count(closing), 3);
        qsizetype at = 0;
        for (int i = 0; i < 3; ++i) {
            // The last digit is 3 + i, which gives the seconds 53, 54 and 55. The search starts at
            // the end of the block before. A missing stamp gives -1, which is below that position,
            // so the next check catches a missing block as well as one in the wrong order.
            const qsizetype block = text.indexOf(QStringLiteral("14-March-2025  09:26:5%1").arg(3 + i), at);
            QVERIFY2(block >= at, qPrintable(focus.at(i)));
            // The first place where this focus stands as a question must be the first question
            // after this block's stamp. That ties the focus to its own run and not just to the log
            // as a whole.
            QCOMPARE(text.indexOf(QStringLiteral("Question: \n    ") + focus.at(i)), text.indexOf(QStringLiteral("Question: "), block));
            at = text.indexOf(closing, block);
        }
    }

    // A window that goes right after a run leaves its records written. Destroyed, it has no
    // window left to ask in and logs a failure; closed, it says so before the window goes.
    void recordsOutliveTheWindow_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("dayLogBlocked");
        QTest::newRow("destroyed") << false << false;
        QTest::newRow("destroyed, day log blocked") << false << true;
        QTest::newRow("closed, day log blocked") << true << true;
    }

    void recordsOutliveTheWindow()
    {
        QFETCH(bool, closed);
        QFETCH(bool, dayLogBlocked);
        // Declared before the window and so destroyed after it, which keeps the time fixed while
        // the window finishes its records.
        FixedClock clock(QDateTime(QDate(2025, 3, 14), QTime(9, 26, 53)));
        auto camera = windowReadyToRun(QStringLiteral("Muster"), QStringLiteral("Erika"));
        const QString sessions = AppPaths::dataFolder() + QStringLiteral("/Sessions");
        if (dayLogBlocked) {
            QDir(sessions).removeRecursively();
            QFile file(sessions);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        ScriptedPrompts prompts;
        if (closed)
            prompts.expectMessage(QStringLiteral("Die Analyse konnte nicht in das Tagesprotokoll geschrieben werden."));
        else if (dayLogBlocked)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("could not be written to the day log.*Sessions")));
        QVERIFY(camera->processMatrix(0, analysisPicture()));
        if (closed) {
            camera->setExitHoldInterval(0);
            camera->show();
            QVERIFY(camera->close());
            // Counted while the window still exists: closing has to wait for the records and
            // report the failure itself. The destruction below must not report it again.
            QCOMPARE(prompts.shown().size(), 1);
        }
        // There is no call of finishAnalysisRecords in this test. Destroying the window has to
        // wait for the writing, otherwise the files read next could be missing or half written.
        camera.reset();
        QCOMPARE(prompts.shown().size(), closed ? 1 : 0);
        const QString name = QStringLiteral("2025_03_14___09-26-53___Muster_Erika___QiVO_Analyse.json");
        QVERIFY(!readJson(AppPaths::folder(AppPaths::Folder::Tests) + QLatin1Char('/') + name).isEmpty());
        QVERIFY(!readJson(AppPaths::folder(AppPaths::Folder::Clients) + QStringLiteral("/Muster_Erika/") + name).isEmpty());
        // The size of a file that does not exist is 0. With a regular file in place of the
        // Sessions folder there can be no log below it, so the blocked rows expect no size, while
        // the analysis files above are there in each row.
        QCOMPARE(QFileInfo(AnalysisRecords::dayLogPath(QDate(2025, 3, 14))).size() > 0, !dayLogBlocked);
    }
};

QIVO_TEST_MAIN(TestAnalysisRun)
#include "tst_analysisrun.moc"
