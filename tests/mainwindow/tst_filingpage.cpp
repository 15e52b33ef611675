// The filing page's source tabs in the main window: the two trees with their filters and
// kinds, the content searches with their result dialog and cancel, the database preview of the
// analysis tree, the database search of the analysis tab, and the remedy databases written
// from the filing list.
#include "../databases/ProFixture.h"
#include "DialogAnswerer.h"
#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"
#include "TestHome.h"
#include "TestMain.h"

#include "app/core/AppPaths.h"
#include "mainwindow/core/AblageJson.h"
#include "mainwindow/Camera.h"
#include "mainwindow/CameraForm.h"

#include <QHeaderView>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListView>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Asked anew on each call, so no test works with a path kept from an earlier one.
QString databases()
{
    return AppPaths::folder(AppPaths::Folder::Databases);
}

// Gives the direct children only. A null item yields an empty list, so topLevelItem(0) of an empty
// tree can be passed without a check.
QStringList childTexts(const QTreeWidgetItem *item)
{
    QStringList texts;
    for (int i = 0; item && i < item->childCount(); ++i)
        texts << item->child(i)->text(0);
    return texts;
}

// Writes the smallest saved file the tests need, a single row: {"00001": {"destination":
// {"zeile00000": {"text": "Rot"}}}}. Loading it must give one row with that text.
void writeSaved(const QString &path, const QString &text)
{
    const QJsonObject entry{{QStringLiteral("text"), text}};
    const QJsonObject document{
        {QStringLiteral("00001"),
         QJsonObject{{QStringLiteral("destination"), QJsonObject{{QStringLiteral("zeile00000"), entry}}}}}};
    ProFixture::writeBytes(path, QJsonDocument(document).toJson());
}

// Sets the text and a description derived from it, so "Eins" gets "Eins Beschreibung"; the other
// fields keep their defaults.
DatenbankForm entry(const QString &text)
{
    DatenbankForm form;
    form.text = text;
    form.beschreibung = text + QStringLiteral(" Beschreibung");
    return form;
}

// Clicks "Abbruch" of the search's progress dialog as soon as the search processes events.
void cancelSearchSoon(Camera *camera)
{
    // A timer of 0 fires the next time events are processed. It has to be started before the click
    // on the search button, since that click returns only when the search is over and the progress
    // dialog is gone.
    QTimer::singleShot(0, camera, [camera] {
        auto *progress = camera->findChild<QDialog *>(QStringLiteral("searchProgressDialog"));
        QVERIFY(progress);
        QVERIFY(DialogAnswerer::clickButtonIn(progress, QStringLiteral("Abbruch")));
    });
}

} // namespace

// Every test builds its own main window after init has laid out the databases. Files a test needs
// at the start are written before the window is constructed; later ones reach the trees through a
// refresh or a registration.
class TestFilingPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void databaseTreeAndFilter();
    void savedDataKindsAndFilter();
    void savedDataListedAsideNewestWins();
    void savedDataFilterListedAsideNewestWins();
    void savedDataSearchReplacedByANewerOne();
    void databaseSearchShowsChosenHits();
    void searchRefusesShortTextAndCancelsSilently();
    void savedDataSearchIgnoresRootPath();
    void savedDataSearchChoiceKeepsHitsAndOrder();
    void savedDataRowsKeepTheirPictures();
    void previewOfSelectedDatabase();
    void analysisSearchKeepsOrReplacesSelection();
    void filingListToNewDatabase();
    void appendReportsFailedInsert();
    void newFileAppearsInAnalysisTree();
    void filingTableColumnsFollowTheViewport();
    void linkedFoldersAreNotFollowed();
};

// Qt Test runs this before each test function. The reset comes first, because the databases below
// have to be written into the fresh home.
void TestFilingPage::init()
{
    TestHome::reset();
    // The trees show the fixture databases alone.
    skipFirstDataSet();
    // The last argument is a leading row that is not an entry: Farben.pro counts two entries, Rot
    // and Blau. Its second text is the description; previewOfSelectedDatabase expects "Die Organe"
    // for Organe.pro, but an empty field for the text "DB_Beschreibung" used here.
    ProFixture::writeDatabase(databases() + QStringLiteral("/Farben.pro"), QStringLiteral("table1"),
                              {{"Rot", "Farbe des Feuers", ""}, {"Blau", "Farbe des Wassers", ""}},
                              {"Farben", "DB_Beschreibung", ""});
    // The one database in a subfolder. It gives the trees a folder to show and the filter a hit
    // below the root.
    ProFixture::writeDatabase(databases() + QStringLiteral("/Meridiane/Organe.pro"), QStringLiteral("table1"),
                              {{"Leber", "Organ", ""}}, {"Organe", "Die Organe", ""});
    // The upper-case suffix is deliberate test data: databaseTreeAndFilter expects this file in
    // the tree like the others.
    ProFixture::writeDatabase(databases() + QStringLiteral("/Zeta.PRO"), QStringLiteral("table1"),
                              {{"Zeta", "", ""}});
}

void TestFilingPage::databaseTreeAndFilter()
{
    auto camera = constructMainWindow();
    Ui::Camera *ui = camera->form();
    QTreeWidget *tree = ui->treeWidget_ablageWertVonDatenbank;
    QCOMPARE(tree->topLevelItemCount(), 1);
    QCOMPARE(tree->topLevelItem(0)->text(0), databases());
    // Folders come before files. By name alone Farben.pro would stand before Meridiane.
    QCOMPARE(childTexts(tree->topLevelItem(0)), (QStringList{"Meridiane", "Farben.pro", "Zeta.PRO"}));

    // The filter ignores case and looks into subfolders: "ORGAN" finds Organe.pro inside
    // Meridiane. Hits are listed flat below a heading, without their folder.
    ui->lineEdit_ablageDatabaseSearch->setText(QStringLiteral("ORGAN"));
    ui->pushButton_ablageDatabaseFilter->click();
    // While hits are shown the tree has no folder root, and callers of ablageDatabaseRoot must be
    // ready for null.
    QVERIFY(!camera->ablageDatabaseRoot());
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Treffer in der Suche:"));
    QCOMPARE(childTexts(tree->topLevelItem(0)), QStringList{"Organe.pro"});

    // Folder names play no part; no hit leaves the tree empty.
    ui->lineEdit_ablageDatabaseSearch->setText(QStringLiteral("meridian"));
    ui->pushButton_ablageDatabaseFilter->click();
    QCOMPARE(tree->topLevelItemCount(), 0);

    // Emptying the field is enough to bring the full tree back; the filter button is not pressed
    // again.
    ui->lineEdit_ablageDatabaseSearch->clear();
    QVERIFY(camera->ablageDatabaseRoot());
    QCOMPARE(tree->topLevelItem(0)->text(0), databases());

    // A click on a database loads its entries into the tab's table.
    QTreeWidgetItem *farben = tree->topLevelItem(0)->child(1);
    // Child 1 is Farben.pro, as the folder Meridiane takes index 0.
    camera->onItemClickedAblageValueFromDatabase(farben, 0);
    QCOMPARE(camera->valuesFromDatabaseRows().size(), 2);
    QCOMPARE(ui->tableWidget_ablageWertVonDatenbankInhalt->rowCount(), 2);
}

void TestFilingPage::savedDataKindsAndFilter()
{
    writeSaved(AppPaths::folder(AppPaths::Folder::Tests) + QStringLiteral("/Analyse_1.json"), QStringLiteral("Rot"));
    // This file must not show up in the tree below: for saved files the suffix is matched with its
    // case, while Zeta.PRO is accepted among the databases.
    writeSaved(AppPaths::folder(AppPaths::Folder::Tests) + QStringLiteral("/liste.JSON"), QStringLiteral("Rot"));
    writeSaved(AppPaths::folder(AppPaths::Folder::DestinationTargetFiles) + QStringLiteral("/Sendung.json"),
               QStringLiteral("Blau"));
    auto camera = constructMainWindow();
    Ui::Camera *ui = camera->form();
    QTreeWidget *tree = ui->treeWidget_loadSavedData;
    // The files are listed in the background and arrive through the event loop, so the comparison
    // is repeated until it holds or times out. A plain QCOMPARE could run while the root is still
    // empty.
    QTRY_COMPARE(childTexts(tree->topLevelItem(0)), QStringList{"Analyse_1.json"});

    camera->onItemClickedAblageLoadSavedData(tree->topLevelItem(0)->child(0), 0);
    QCOMPARE(camera->savedDataRows().size(), 1);
    QCOMPARE(camera->savedDataRows().first().text, QStringLiteral("Rot"));

    // The name filter ignores case, so "analyse" matches Analyse_1.json.
    ui->lineEdit_ablageSavedDataSearch->setText(QStringLiteral("analyse"));
    ui->pushButton_ablageSavedDataFilter->click();
    QTRY_COMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Treffer in der Suche:"));
    // Showing the hits also drops the rows loaded from the file clicked before.
    QVERIFY(camera->savedDataRows().isEmpty());

    // Changing the kind replaces the hit list with the new kind's full tree.
    ui->toolButton_loadSavedBroadcasts->click();
    QCOMPARE(camera->savedDataKind(), QStringLiteral("Destination_Target_Files"));
    QVERIFY(ui->toolButton_loadSavedBroadcasts->isChecked());
    QVERIFY(!ui->toolButton_loadSavedAnalyzes->isChecked());
    // The root text changes during the click itself and needs no waiting; only the files below it
    // do.
    QCOMPARE(tree->topLevelItem(0)->text(0), AppPaths::folder(AppPaths::Folder::DestinationTargetFiles));
    QTRY_COMPARE(childTexts(tree->topLevelItem(0)), QStringList{"Sendung.json"});
}

void TestFilingPage::savedDataListedAsideNewestWins()
{
    const QString tests = AppPaths::folder(AppPaths::Folder::Tests);
    // File i goes into folder i % 10, so Analyse_17.json lies in Klient_7. That makes ten folders
    // with twenty files each.
    for (int i = 0; i < 200; ++i)
        writeSaved(tests + QStringLiteral("/Klient_%1/Analyse_%2.json").arg(i % 10).arg(i), QStringLiteral("Rot"));
    writeSaved(AppPaths::folder(AppPaths::Folder::DestinationTargetFiles) + QStringLiteral("/Sendung.json"),
               QStringLiteral("Blau"));
    writeSaved(AppPaths::folder(AppPaths::Folder::Ablagen) + QStringLiteral("/Ablage.json"), QStringLiteral("Gelb"));
    auto camera = constructMainWindow();
    Ui::Camera *ui = camera->form();
    QTreeWidget *tree = ui->treeWidget_loadSavedData;
    QTRY_VERIFY(!camera->isSavedDataTreeListing());
    QCOMPARE(tree->topLevelItem(0)->childCount(), 10);
    // Child 3 is Klient_3 with the files 3, 13, 23 and so on up to 193, twenty in all.
    QCOMPARE(childTexts(tree->topLevelItem(0)->child(3)).size(), 20);
    QStringList inserted;
    // Records each row as it enters the tree, so a file that appears briefly and is removed again
    // is noticed too; comparing the final tree would miss it. A folder inserted with its files
    // already attached is reported as one row.
    connect(tree->model(), &QAbstractItemModel::rowsInserted, tree, [&](const QModelIndex &parent, int first, int last) {
        for (int row = first; row <= last; ++row)
            inserted << tree->model()->index(row, 0, parent).data().toString();
    });

    // The root shows at once, its files follow; a kind chosen while another is listed drops
    // what the older listing finds.
    ui->toolButton_loadSavedBroadcasts->click();
    // The click returns while the listing still runs, so the flag must already be set here.
    QVERIFY(camera->isSavedDataTreeListing());
    QCOMPARE(childTexts(tree->topLevelItem(0)), QStringList());
    // The test processes no events between the two clicks, so the second kind is chosen before the
    // tree has taken in the files of the first.
    ui->toolButton_loadSavedClipboards->click();
    QCOMPARE(tree->topLevelItem(0)->text(0), AppPaths::folder(AppPaths::Folder::Ablagen));
    QTRY_VERIFY(!camera->isSavedDataTreeListing());
    QCOMPARE(childTexts(tree->topLevelItem(0)), QStringList{"Ablage.json"});
    QVERIFY2(!inserted.contains(QStringLiteral("Sendung.json")), qPrintable(inserted.join(QLatin1Char(','))));

    // Hits of a filter shown while the tree is listed stay.
    ui->toolButton_loadSavedAnalyzes->click();
    // The suffix makes the hit unique. "analyse_17" alone would also match 170 to 179, eleven
    // files instead of one.
    ui->lineEdit_ablageSavedDataSearch->setText(QStringLiteral("analyse_17.json"));
    ui->pushButton_ablageSavedDataFilter->click();
    QTRY_VERIFY(!camera->isSavedDataTreeListing());
    QCOMPARE(tree->topLevelItemCount(), 1);
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Treffer in der Suche:"));
    QCOMPARE(childTexts(tree->topLevelItem(0)), QStringList{"Analyse_17.json"});

    // A refresh keeps the shown files until the new listing replaces them in one change.
    ui->lineEdit_ablageSavedDataSearch->clear();
    // Clearing the field lists the whole folder again, which has to finish before the refresh
    // below is measured.
    QTRY_VERIFY(!camera->isSavedDataTreeListing());
    QCOMPARE(tree->topLevelItem(0)->childCount(), 10);
    writeSaved(tests + QStringLiteral("/Neu.json"), QStringLiteral("Grün"));
    // The record starts afresh here, so that it holds only what the refresh inserts.
    inserted.clear();
    camera->refreshAllTreeWidgetsForDatabases();
    // Still the old ten folders: the refresh has started, but its result is not in the tree yet.
    // An emptied tree would give 0 here.
    QCOMPARE(tree->topLevelItem(0)->childCount(), 10);
    QTRY_VERIFY(!camera->isSavedDataTreeListing());
    QCOMPARE(tree->topLevelItem(0)->childCount(), 11);
    // Ten folders and Neu.json, each inserted once. More rows would mean that the tree was filled
    // twice or that files were added to folders already in it.
    QCOMPARE(inserted.size(), 11);
}

void TestFilingPage::savedDataFilterListedAsideNewestWins()
{
    const QString tests = AppPaths::folder(AppPaths::Folder::Tests);
    for (int i = 0; i < 200; ++i)
        writeSaved(tests + QStringLiteral("/Klient_%1/Analyse_%2.json").arg(i % 10).arg(i), QStringLiteral("Rot"));
    writeSaved(tests + QStringLiteral("/Rose.json"), QStringLiteral("Rot"));
    writeSaved(tests + QStringLiteral("/Lilie.json"), QStringLiteral("Weiß"));
    writeSaved(AppPaths::folder(AppPaths::Folder::Ablagen) + QStringLiteral("/Ablage.json"), QStringLiteral("Gelb"));
    auto camera = constructMainWindow();
    Ui::Camera *ui = camera->form();
    QTreeWidget *tree = ui->treeWidget_loadSavedData;
    QLineEdit *field = ui->lineEdit_ablageSavedDataSearch;
    QTRY_VERIFY(!camera->isSavedDataTreeListing());
    // Ten folders plus Rose.json and Lilie.json.
    QCOMPARE(tree->topLevelItem(0)->childCount(), 12);
    QStringList inserted;
    // Keeps every row that ever enters the tree, as in savedDataListedAsideNewestWins, so a
    // discarded filter's hit is caught even if it shows only for a moment.
    connect(tree->model(), &QAbstractItemModel::rowsInserted, tree, [&](const QModelIndex &parent, int first, int last) {
        for (int row = first; row <= last; ++row)
            inserted << tree->model()->index(row, 0, parent).data().toString();
    });
    // Starts a filter by the Return key or by the button, so that both ways are covered; they must
    // lead to the same listing.
    const auto filter = [&](const QString &text, bool byReturn) {
        field->setText(text);
        if (byReturn)
            QTest::keyClick(field, Qt::Key_Return);
        else
            ui->pushButton_ablageSavedDataFilter->click();
    };

    // The tree stays as it is while a filter's files are listed; a filter changed meanwhile
    // wins, and what the older one found never shows.
    filter(QStringLiteral("rose"), false);
    // Unlike a change of kind, a filter does not touch the tree when it starts: the root and its
    // twelve children stand until the hits are complete.
    QCOMPARE(tree->topLevelItem(0)->text(0), tests);
    QCOMPARE(tree->topLevelItem(0)->childCount(), 12);
    // Started while the filter for "rose" is still pending. From here on only the hits for "lilie"
    // may reach the tree.
    filter(QStringLiteral("lilie"), true);
    QTRY_VERIFY(!camera->isSavedDataTreeListing());
    QCOMPARE(tree->topLevelItemCount(), 1);
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Treffer in der Suche:"));
    QCOMPARE(childTexts(tree->topLevelItem(0)), QStringList{"Lilie.json"});
    QVERIFY2(!inserted.contains(QStringLiteral("Rose.json")), qPrintable(inserted.join(QLatin1Char(','))));

    // An automatic save while a filter is listed lists the filter's hits again, not the tree.
    filter(QStringLiteral("rose"), false);
    // Written after the filter has started and matching it as well, so it must be among the hits
    // once the refresh has listed them again.
    writeSaved(tests + QStringLiteral("/Klient_7/Rosenöl.json"), QStringLiteral("Grün"));
    camera->refreshAllTreeWidgetsForDatabases();
    QTRY_VERIFY(!camera->isSavedDataTreeListing());
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Treffer in der Suche:"));
    // Rosenöl.json lies in Klient_7 and Rose.json at the top, yet both stand side by side, because
    // the hit list is flat.
    QCOMPARE(childTexts(tree->topLevelItem(0)), (QStringList{"Rose.json", "Rosenöl.json"}));

    // Another kind chosen while a filter is listed drops the filter's finding.
    inserted.clear();
    filter(QStringLiteral("lilie"), false);
    ui->toolButton_loadSavedClipboards->click();
    QTRY_VERIFY(!camera->isSavedDataTreeListing());
    QCOMPARE(tree->topLevelItem(0)->text(0), AppPaths::folder(AppPaths::Folder::Ablagen));
    // "Ablage.json" does not contain "lilie", so its presence shows that the new kind is listed in
    // full and not through the old filter.
    QCOMPARE(childTexts(tree->topLevelItem(0)), QStringList{"Ablage.json"});
    QVERIFY2(!inserted.contains(QStringLiteral("Lilie.json")), qPrintable(inserted.join(QLatin1Char(','))));
}

void TestFilingPage::savedDataSearchReplacedByANewerOne()
{
    const QString tests = AppPaths::folder(AppPaths::Folder::Tests);
    writeSaved(tests + QStringLiteral("/Mueller/eins.json"), QStringLiteral("Rosmarin"));
    writeSaved(tests + QStringLiteral("/zwei.json"), QStringLiteral("Lavendel"));
    auto camera = constructMainWindow();
    Ui::Camera *ui = camera->form();
    QTreeWidget *tree = ui->treeWidget_loadSavedData;
    // The first listing has to be over before a search starts, otherwise its late result could be
    // mistaken for the search's effect on the tree.
    QTRY_VERIFY(!camera->isSavedDataTreeListing());

    // A search started while another runs (its button pressed behind the progress box) takes
    // its place: only the newer one's hits are offered and shown.
    DialogAnswerer dialogs;
    // The answer is prepared before the search, because the click below does not return until the
    // choice dialog has been closed.
    dialogs.clickButton(QStringLiteral("OK"));
    // The timer fires inside the event processing of the first search, so the second search starts
    // while the first is still in progress. The field then already holds "rosmarin" for the first
    // one and is overwritten with "lavendel".
    QTimer::singleShot(0, camera.get(), [ui] {
        ui->lineEdit_ablageSavedDataSearch->setText(QStringLiteral("lavendel"));
        ui->pushButton_ablageSavedDataSearch->click();
    });
    ui->lineEdit_ablageSavedDataSearch->setText(QStringLiteral("rosmarin"));
    ui->pushButton_ablageSavedDataSearch->click();
    // One title means one choice was offered. If the replaced search had gone on to its end, a
    // second "Datenbanksuche" would be listed.
    QCOMPARE(dialogs.shownTitles(), QStringList{"Datenbanksuche"});
    QCOMPARE(childTexts(tree->topLevelItem(0)), QStringList{"zwei.json"});
    QCOMPARE(camera->savedDataRows().size(), 1);
    QCOMPARE(camera->savedDataRows().first().text, QStringLiteral("Lavendel"));

    // "Abbruch" while the files are read ends the search without a message or a choice; the
    // hits shown stay.
    cancelSearchSoon(camera.get());
    // "rosmarin" would have a hit in eins.json, so the unchanged tree comes from the cancel and
    // not from a search without result.
    ui->lineEdit_ablageSavedDataSearch->setText(QStringLiteral("rosmarin"));
    ui->pushButton_ablageSavedDataSearch->click();
    QCOMPARE(dialogs.shownTitles(), QStringList{"Datenbanksuche"});
    QCOMPARE(childTexts(tree->topLevelItem(0)), QStringList{"zwei.json"});
    // findChild also finds hidden dialogs, so this checks that the progress dialog has been
    // destroyed and not just closed.
    QVERIFY(!camera->findChild<QDialog *>(QStringLiteral("searchProgressDialog")));
}

void TestFilingPage::databaseSearchShowsChosenHits()
{
    auto camera = constructMainWindow();
    Ui::Camera *ui = camera->form();
    DialogAnswerer dialogs;
    dialogs.clickButton(QStringLiteral("OK"));
    // Both words must occur in the same entry, in any case and also as part of a word: "Farbe des
    // Wassers" of Blau contains "farbe" and "wasser".
    ui->lineEdit_ablageDatabaseSearch->setText(QStringLiteral("farbe wasser"));
    ui->pushButton_ablageDatabaseSearch->click();
    QCOMPARE(dialogs.shownTitles(), QStringList{"Datenbanksuche"});
    QTreeWidget *tree = ui->treeWidget_ablageWertVonDatenbank;
    QCOMPARE(childTexts(tree->topLevelItem(0)), QStringList{"Farben.pro"});
    // The first hit becomes the current item and its content is loaded. The table gets both
    // entries of the file, not just the one that matched.
    QCOMPARE(tree->currentItem(), tree->topLevelItem(0)->child(0));
    QCOMPARE(ui->tableWidget_ablageWertVonDatenbankInhalt->rowCount(), 2);

    // Words that meet only across two entries find nothing.
    ScriptedPrompts prompts;
    prompts.expectMessage(QStringLiteral("Keine Datenbank enthält die gesuchte Zeichenkette."));
    // "Feuers" stands in Rot and "Wassers" in Blau, so no single entry holds both words. The hits
    // of the earlier search stay in the tree.
    ui->lineEdit_ablageDatabaseSearch->setText(QStringLiteral("feuers wassers"));
    ui->pushButton_ablageDatabaseSearch->click();
    QCOMPARE(childTexts(tree->topLevelItem(0)), QStringList{"Farben.pro"});
}

void TestFilingPage::searchRefusesShortTextAndCancelsSilently()
{
    auto camera = constructMainWindow();
    Ui::Camera *ui = camera->form();
    QTreeWidget *tree = ui->treeWidget_ablageWertVonDatenbank;
    ScriptedPrompts prompts;
    // Both messages are expected in this order, first for the text that is too short and then for
    // the blank one.
    prompts.expectMessage(QStringLiteral("Die Suche sollte mindestens 3 Zeichen enthalten."));
    prompts.expectMessage(QStringLiteral("Bitte geben Sie einen Suchbegriff ein."));
    ui->lineEdit_ablageDatabaseSearch->setText(QStringLiteral("ro"));
    ui->pushButton_ablageDatabaseSearch->click();
    // Three blanks must be treated as no text at all. Counted as characters, they would satisfy
    // the minimum of three and start a search.
    ui->lineEdit_ablageDatabaseSearch->setText(QStringLiteral("   "));
    ui->pushButton_ablageDatabaseSearch->click();
    QCOMPARE(prompts.pending(), 0);
    QCOMPARE(tree->topLevelItem(0)->text(0), databases());

    // "Abbruch" ends the search at once: no message, no dialog, the tree as it was.
    cancelSearchSoon(camera.get());
    // "farbe" is long enough and occurs in Farben.pro, so without the cancel this search would
    // offer a choice.
    ui->lineEdit_ablageDatabaseSearch->setText(QStringLiteral("farbe"));
    ui->pushButton_ablageDatabaseSearch->click();
    QCOMPARE(tree->topLevelItem(0)->text(0), databases());
    QVERIFY(!camera->findChild<QDialog *>(QStringLiteral("searchProgressDialog")));
}

void TestFilingPage::savedDataSearchIgnoresRootPath()
{
    const QString tests = AppPaths::folder(AppPaths::Folder::Tests);
    writeSaved(tests + QStringLiteral("/Mueller/eins.json"), QStringLiteral("Rosmarin"));
    writeSaved(tests + QStringLiteral("/zwei.json"), QStringLiteral("Lavendel"));
    auto camera = constructMainWindow();
    Ui::Camera *ui = camera->form();
    QTreeWidget *tree = ui->treeWidget_loadSavedData;

    // "Tests" and every folder above it are not part of what is searched.
    ScriptedPrompts prompts;
    prompts.expectMessage(QStringLiteral("Keine Sicherung enthält die gesuchte Zeichenkette."));
    // The path of every saved file here contains "Tests". The message can only appear if the
    // root's path is cut off before the words are compared.
    ui->lineEdit_ablageSavedDataSearch->setText(QStringLiteral("Tests"));
    ui->pushButton_ablageSavedDataSearch->click();
    QCOMPARE(prompts.pending(), 0);

    DialogAnswerer dialogs;
    dialogs.clickButton(QStringLiteral("OK"));
    // Folder names below the root do count in the content search: "mueller" stands only in the
    // folder's name, not in the text of eins.json. The database filter, by contrast, ignores
    // folder names.
    ui->lineEdit_ablageSavedDataSearch->setText(QStringLiteral("mueller"));
    ui->pushButton_ablageSavedDataSearch->click();
    QCOMPARE(childTexts(tree->topLevelItem(0)), QStringList{"eins.json"});
    // The chosen hit is loaded straight away, without a click on it in the tree.
    QCOMPARE(camera->savedDataRows().size(), 1);
    QCOMPARE(camera->savedDataRows().first().text, QStringLiteral("Rosmarin"));
}

// The choice of hits offers every hit as a ticked row, in the order found, by file name with the
// whole path as tool tip; the rows still ticked are shown and the first of them is loaded. A
// choice cancelled changes nothing; a chosen file removed meanwhile is told.
void TestFilingPage::savedDataSearchChoiceKeepsHitsAndOrder()
{
    const QString tests = AppPaths::folder(AppPaths::Folder::Tests);
    // Each file gets its own text, a.json for example "Salbei a", so the loaded row tells which
    // file it came from.
    const QStringList names{"a.json", "b.json", "c.json", "d.json", "e.json"};
    for (const QString &name : names)
        writeSaved(tests + QStringLiteral("/Salbei/") + name, QStringLiteral("Salbei ") + name.left(1));
    // No part of this file matches "salbei". It serves the cancelled search further down, which
    // needs a hit so that a choice opens at all.
    writeSaved(tests + QStringLiteral("/andere.json"), QStringLiteral("Thymian"));
    auto camera = constructMainWindow();
    Ui::Camera *ui = camera->form();
    QTreeWidget *tree = ui->treeWidget_loadSavedData;
    QTRY_VERIFY(!camera->isSavedDataTreeListing());

    // Rows 1 and 3 unticked by the keyboard: Space ticks the current row.
    QStringList offered;
    QStringList shown;
    QStringList tips;
    DialogAnswerer dialogs;
    // Runs while the choice is open. What the rows show is collected here and compared after the
    // click has returned, when the dialog no longer exists.
    dialogs.answer([&](QDialog *choice) {
        auto *list = choice->findChild<QListView *>();
        QVERIFY(list && list->model());
        QAbstractItemModel *model = list->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            QCOMPARE(index.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
            shown << index.data().toString();
            tips << index.data(Qt::ToolTipRole).toString();
            // The user role carries the whole path, which identifies the hit; the display text is
            // only the file name.
            offered << index.data(Qt::UserRole).toString();
        }
        // The key presses below count from the current row, so it has to be row 0 at the start.
        QCOMPARE(list->currentIndex().row(), 0);
        list->setFocus();
        // Down moves to row 1 and Space unticks it; two more Downs lead to row 3, which the next
        // Space unticks. Rows 0, 2 and 4 stay ticked.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Space);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Space);
        QCOMPARE(model->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QVERIFY(DialogAnswerer::clickButtonIn(choice, QStringLiteral("OK")));
    });
    ui->lineEdit_ablageSavedDataSearch->setText(QStringLiteral("salbei"));
    ui->pushButton_ablageSavedDataSearch->click();
    QCOMPARE(dialogs.shownTitles(), QStringList{"Datenbanksuche"});
    QCOMPARE(offered.size(), names.size());
    QStringList offeredNames;
    for (const QString &path : std::as_const(offered))
        offeredNames << QFileInfo(path).fileName();
    QCOMPARE(shown, offeredNames);
    QCOMPARE(tips, offered);
    // The test does not prescribe the order in which files are found. A sorted copy checks that
    // all five are there, while the order found is kept in offeredNames for the later comparisons.
    QStringList sorted = offeredNames;
    sorted.sort();
    QCOMPARE(sorted, names);
    // Picked by position in the order found, not by name, because the keys unticked positions 1
    // and 3.
    const QStringList kept{offeredNames.at(0), offeredNames.at(2), offeredNames.at(4)};
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Treffer in der Suche:"));
    QCOMPARE(childTexts(tree->topLevelItem(0)), kept);
    QCOMPARE(tree->currentItem(), tree->topLevelItem(0)->child(0));
    QCOMPARE(camera->savedDataRows().size(), 1);
    // The expected text is built from the first kept name, so b.json in front would require
    // "Salbei b".
    QCOMPARE(camera->savedDataRows().first().text, QStringLiteral("Salbei ") + kept.first().left(1));
    QCOMPARE(ui->tableWidget_loadSavedData->rowCount(), 1);

    // Cancelled: the hits and the loaded rows stay as they were.
    dialogs.reject();
    ui->lineEdit_ablageSavedDataSearch->setText(QStringLiteral("thymian"));
    ui->pushButton_ablageSavedDataSearch->click();
    // The titles add up over the life of the answerer: one from the first search and one from the
    // choice just cancelled. The count proves that a choice was really open.
    QCOMPARE(dialogs.shownTitles().size(), 2);
    QCOMPARE(childTexts(tree->topLevelItem(0)), kept);
    QCOMPARE(camera->savedDataRows().size(), 1);
    QCOMPARE(camera->savedDataRows().first().text, QStringLiteral("Salbei ") + kept.first().left(1));

    // The first hit removed while the choice is open: told with its name, nothing loaded, the
    // chosen hits shown.
    dialogs.answer([&](QDialog *choice) {
        // At this point the search has already read the file, but the hit has not been loaded. The
        // removal therefore strikes the loading that follows OK.
        QVERIFY(QFile::remove(offered.first()));
        QVERIFY(DialogAnswerer::clickButtonIn(choice, QStringLiteral("OK")));
    });
    ScriptedPrompts prompts;
    prompts.expectMessage(QStringLiteral("„") + offeredNames.first() + QStringLiteral("“ wird nicht gelesen"));
    ui->lineEdit_ablageSavedDataSearch->setText(QStringLiteral("salbei"));
    ui->pushButton_ablageSavedDataSearch->click();
    QCOMPARE(prompts.pending(), 0);
    // Two parts of the message are checked: the general sentence it begins with and, through the
    // expectation above, the name of the file.
    QVERIFY(prompts.shownTexts().constFirst().startsWith(
        QStringLiteral("Die gespeicherten Daten konnten nicht geladen werden.")));
    // All five hits are listed, the removed file included, since the tree takes over the choice as
    // it was made. The comparison needs both searches for "salbei" to find the files in the same
    // order.
    QCOMPARE(childTexts(tree->topLevelItem(0)), offeredNames);
    // The row loaded by the first search must be gone as well, so that the table does not show the
    // content of another file.
    QVERIFY(camera->savedDataRows().isEmpty());
    QCOMPARE(ui->tableWidget_loadSavedData->rowCount(), 0);
}

// The rows of a saved file keep the picture they carry and the picture of the entry they came
// from, read from its database, as the table shows them.
void TestFilingPage::savedDataRowsKeepTheirPictures()
{
    const QString farben = databases() + QStringLiteral("/Farben.pro");
    {
        // The braces end this Db object before the window is built, so the picture is in place
        // when the saved file is loaded.
        ProFixture::Db db(farben);
        // ID 3 is the row that "zeile00001" below refers to with its sourceRowId; both numbers
        // have to agree.
        db.exec(QStringLiteral("UPDATE table1 SET bilder = ? WHERE ID = 3"),
                {ProFixture::encoded(ProFixture::filledImage(64, 32, Qt::blue), "PNG")});
    }
    // Three cases in one file: a row that carries its own picture as Base64 text, a row that only
    // points to a database entry by path and row ID, and a row without either.
    const QJsonObject rows{
        {QStringLiteral("zeile00000"),
         QJsonObject{{QStringLiteral("text"), QStringLiteral("Eigenes")},
                     {QStringLiteral("picture"),
                      QString::fromLatin1(ProFixture::encoded(ProFixture::filledImage(20, 10, Qt::red), "PNG").toBase64())}}},
        {QStringLiteral("zeile00001"),
         QJsonObject{{QStringLiteral("text"), QStringLiteral("Blau")}, {QStringLiteral("sourceRowId"), 3},
                     {QStringLiteral("datenbankPfad"), farben}}},
        {QStringLiteral("zeile00002"), QJsonObject{{QStringLiteral("text"), QStringLiteral("Ohne")}}}};
    const QString path = AppPaths::folder(AppPaths::Folder::Tests) + QStringLiteral("/Bilder.json");
    ProFixture::writeBytes(path, QJsonDocument(QJsonObject{{QStringLiteral("00001"),
                                                            QJsonObject{{QStringLiteral("destination"), rows}}}})
                                     .toJson());
    auto camera = constructMainWindow();
    QTreeWidget *tree = camera->form()->treeWidget_loadSavedData;
    QTRY_COMPARE(childTexts(tree->topLevelItem(0)), QStringList{"Bilder.json"});
    camera->onItemClickedAblageLoadSavedData(tree->topLevelItem(0)->child(0), 0);
    const QList<DatenbankForm> loaded = camera->savedDataRows();
    QCOMPARE(loaded.size(), 3);
    // The row's own picture keeps its size of 20 by 10.
    QCOMPARE(loaded.at(0).picture.size(), QSize(20, 10));
    QCOMPARE(loaded.at(0).picture.toImage().pixelColor(5, 5), QColor(Qt::red));
    // The entry's picture at the rows' thumbnail size, as savedDataRow gives it.
    const DatenbankForm expected = AblageJson::savedDataRow(rows.value(QStringLiteral("zeile00001")).toObject());
    QVERIFY(!expected.picture.isNull());
    QCOMPARE(loaded.at(1).picture.size(), expected.picture.size());
    // The source image is filled with one colour, so a pixel well inside stays blue after scaling.
    QCOMPARE(loaded.at(1).picture.toImage().pixelColor(2, 2), QColor(Qt::blue));
    QCOMPARE(loaded.at(1).sourceRowId, 3);
    // A row without a picture or a reference keeps a null picture and still counts as a row.
    QVERIFY(loaded.at(2).picture.isNull());
    QCOMPARE(camera->form()->tableWidget_loadSavedData->rowCount(), 3);
}

void TestFilingPage::previewOfSelectedDatabase()
{
    auto camera = constructMainWindow();
    Ui::Camera *ui = camera->form();
    // Old text is put in first, so that an empty field afterwards proves that it was cleared.
    ui->textEdit_beschreibungDB->setText(QStringLiteral("alt"));
    camera->showDatabaseBeschreibungInMainWindow(databases() + QStringLiteral("/Farben.pro"));
    QVERIFY(ui->textEdit_beschreibungDB->toPlainText().isEmpty());
    camera->showDatabaseBeschreibungInMainWindow(databases() + QStringLiteral("/Meridiane/Organe.pro"));
    QCOMPARE(ui->textEdit_beschreibungDB->toPlainText(), QStringLiteral("Die Organe"));
    camera->showDatabasePreview(databases() + QStringLiteral("/Farben.pro"));
    // The preview has one line for each entry and leaves out the leading row with the database's
    // name.
    QCOMPARE(ui->textEdit_vorschau_db_analyse->toPlainText(), QStringLiteral("Rot\nBlau"));

    // The Db opened on this path writes no entries, so both calls below meet a database without
    // content.
    const QString empty = databases() + QStringLiteral("/Leer.pro");
    { ProFixture::Db db(empty); }
    ScriptedPrompts prompts;
    // The messages belong to the calls in this order: the first to the description, the second to
    // the picture.
    prompts.expectMessage(QStringLiteral("Die Datenbank ist leer.\n\nBitte wählen Sie eine andere."));
    prompts.expectMessage(QStringLiteral("Bitte wählen Sie eine andere. 0"));
    camera->showDatabaseBeschreibungInMainWindow(empty);
    camera->showDatabasePictureInMainwindow(empty);
    QCOMPARE(prompts.pending(), 0);
}

void TestFilingPage::analysisSearchKeepsOrReplacesSelection()
{
    auto camera = constructMainWindow();
    Ui::Camera *ui = camera->form();
    const QString zeta = databases() + QStringLiteral("/Zeta.PRO");
    // The path is first noted as checked and then carried over to the tree. This existing
    // selection is what makes the search ask whether to keep or replace it.
    camera->addAnalysisCheckedProPath(zeta);
    camera->applyAnalysisCheckedProPathsToTree();

    DialogAnswerer dialogs;
    dialogs.clickButton(QStringLiteral("OK"));
    ScriptedPrompts prompts;
    prompts.expectMessageChoosing(QStringLiteral("bereits Datenbanken ausgewählt"), QStringLiteral("Abwählen und ersetzen"));
    // "Leber" is an entry of Organe.pro only, so exactly one database remains after replacing, and
    // Zeta.PRO is no longer checked.
    ui->lineEdit_listWidgetDatenbanken->setText(QStringLiteral("leber"));
    camera->runAnalysisDatabaseSearch();
    QCOMPARE(camera->getAllCheckedProFiles().size(), 1);
    QVERIFY(camera->getAllCheckedProFiles().first().endsWith(QStringLiteral("Organe.pro")));

    // Each prepared answer serves one dialog, so the second search needs a new one.
    dialogs.clickButton(QStringLiteral("OK"));
    prompts.expectMessageChoosing(QStringLiteral("bereits Datenbanken ausgewählt"),
                                  QStringLiteral("Beibehalten und hinzufügen"));
    ui->lineEdit_listWidgetDatenbanken->setText(QStringLiteral("feuer"));
    camera->runAnalysisDatabaseSearch();
    // Organe.pro kept from the first search and Farben.pro found through "Farbe des Feuers" make
    // two.
    QCOMPARE(camera->getAllCheckedProFiles().size(), 2);
}

void TestFilingPage::filingListToNewDatabase()
{
    auto camera = constructMainWindow();
    // The list is set directly, so the test depends on the writing of the database and not on how
    // entries get into the list.
    camera->ablage().ablageList = {entry("Eins"), entry("Zwei"), entry("Drei")};
    ScriptedPrompts prompts;
    // With the slash the name would point into a folder "a". It must be refused before anything is
    // written, which the missing file confirms.
    prompts.expectInput(QStringLiteral("a/b"));
    prompts.expectMessage(QString());  // the problematic-character warning
    QVERIFY(!camera->createNewDatabaseAndFill());
    QVERIFY(!QFile::exists(databases() + QStringLiteral("/a/b.pro")));

    prompts.expectInput(QStringLiteral("Test"));
    prompts.expectMessage(QStringLiteral("Neue Datenbank erfolgreich angelegt."));
    QVERIFY(camera->createNewDatabaseAndFill());
    const QString path = databases() + QStringLiteral("/Test.pro");
    ProFixture::Db db(path);
    // The new database starts with a leading row "DB_Name", followed by the entries in the order
    // of the list.
    QCOMPARE(db.column(QStringLiteral("SELECT column1 FROM table1 ORDER BY ID")),
             (QVariantList{"DB_Name", "Eins", "Zwei", "Drei"}));
    // The new file is in the trees at once.
    QStringList names;
    camera->collectProFileNamesInTree(camera->analysisTreeRoot(), names);
    QVERIFY(names.contains(QStringLiteral("Test.pro")));

    // A name already taken is refused with a message and false.
    prompts.expectInput(QStringLiteral("Test"));
    prompts.expectMessage(QStringLiteral("Die Datei existiert bereits!"));
    QVERIFY(!camera->createNewDatabaseAndFill());
}

void TestFilingPage::appendReportsFailedInsert()
{
    auto camera = constructMainWindow();
    camera->ablage().ablageList = {entry("Eins"), entry("Zwei"), entry("Drei")};
    const QString other = databases() + QStringLiteral("/Andere.pro");
    // The table is called "eintraege" instead of table1, so the inserts have no table to go to and
    // all three fail.
    ProFixture::writeDatabase(other, QStringLiteral("eintraege"), {{"Alt", "", ""}});
    ScriptedPrompts prompts;
    prompts.expectFile(other);
    prompts.expectMessage(QStringLiteral("0 von 3 Einträgen wurden geschrieben."));
    QVERIFY(!camera->appendToExistingDatabase());
    // The failure must not be followed by a message of success.
    QVERIFY(!prompts.shownTexts().join(QLatin1Char('\n')).contains(QStringLiteral("Erfolgreich")));

    // Appending twice to a database of the program's own layout stores the entries twice.
    const QString farben = databases() + QStringLiteral("/Farben.pro");
    // File choices and messages are lined up for both runs in advance, in the order in which the
    // two calls will ask for them.
    prompts.expectFile(farben);
    prompts.expectMessage(QStringLiteral("Erfolgreich an die Datenbank angehängt."));
    prompts.expectFile(farben);
    prompts.expectMessage(QStringLiteral("Erfolgreich an die Datenbank angehängt."));
    QVERIFY(camera->appendToExistingDatabase());
    QVERIFY(camera->appendToExistingDatabase());
    ProFixture::Db db(farben);
    // Farben.pro had no "Zwei" before, so two means one from each run: appending does not look for
    // entries already present.
    QCOMPARE(db.column(QStringLiteral("SELECT COUNT(*) FROM table1 WHERE column1 = 'Zwei'")).value(0).toInt(), 2);

    // An abort is reported as one, with what was written, and never as a success.
    QTimer::singleShot(0, camera.get(), [&camera] {
        // The timer fires while the append processes events behind its progress dialog, before the
        // first entry is written, as the count of 0 in the message shows.
        auto *progress = camera->findChild<QProgressDialog *>();
        QVERIFY(progress);
        progress->cancel();
    });
    prompts.expectFile(farben);
    prompts.expectMessage(QStringLiteral("Das Füllen der Datenbank wurde abgebrochen.\n\n0 von 3 Einträgen wurden geschrieben."));
    // An abort returns true, a failed insert false. The return value alone therefore does not tell
    // whether entries were written.
    QVERIFY(camera->appendToExistingDatabase());
    // Still the two from before: the aborted run left nothing behind.
    QCOMPARE(db.column(QStringLiteral("SELECT COUNT(*) FROM table1 WHERE column1 = 'Zwei'")).value(0).toInt(), 2);
}

void TestFilingPage::newFileAppearsInAnalysisTree()
{
    auto camera = constructMainWindow();
    // Neither "Neu" nor "Ordner" exists in the tree yet, so registering the file has to create
    // both folder items as well.
    const QString path = databases() + QStringLiteral("/Neu/Ordner/Neu.pro");
    ProFixture::writeDatabase(path, QStringLiteral("table1"), {{"x", "", ""}});
    camera->registerDatabaseFileAdded(path);
    // Registering the same path a second time must change nothing; the lists below expect one
    // "Ordner" and one "Neu.pro".
    camera->registerDatabaseFileAdded(path);
    QTreeWidgetItem *root = camera->analysisTreeRoot();
    QTreeWidgetItem *neu = nullptr;
    // Looked up by its text, so the test does not depend on the place where the new folder is
    // inserted.
    for (int i = 0; i < root->childCount(); ++i) {
        if (root->child(i)->text(0) == QLatin1String("Neu"))
            neu = root->child(i);
    }
    QVERIFY(neu);
    QCOMPARE(childTexts(neu), QStringList{"Ordner"});
    QCOMPARE(childTexts(neu->child(0)), QStringList{"Neu.pro"});
    // A newly added database starts unticked and does not join the selection for the analysis by
    // itself.
    QCOMPARE(neu->child(0)->child(0)->checkState(0), Qt::Unchecked);
}

void TestFilingPage::filingTableColumnsFollowTheViewport()
{
    auto camera = constructMainWindow();
    Ui::Camera *ui = camera->form();
    QTableWidget *table = ui->tableWidgetAblage;
    table->setColumnCount(18);
    // An arbitrary width that the layout must overwrite; if it survives, the columns were not laid
    // out.
    table->setColumnWidth(5, 77);
    // The viewport's resize lays the columns out.
    ui->stackedWidget_main->setCurrentIndex(4);
    ui->tabWidgetAblage->setCurrentIndex(0);
    // A window wide enough for the columns' titles at the unit (a narrower column keeps its
    // whole title); the window's own fitting after its construction comes first.
    camera->resize(2200, 1000);
    QCoreApplication::processEvents();
    table->resize(1300, 400);
    QCoreApplication::processEvents();
    QVERIFY(table->viewport()->width() > 0);
    // 260 pixels are set aside and the rest is split into eight units: two for column 5 and one
    // for each of the six columns below. A viewport 1300 wide gives 1040 / 8 = 130, so column 5 is
    // 260 wide. At 460 the result would be 25, which is raised to 30; below 260 the inner qMax
    // stops the rest from turning negative.
    const int unit = qMax(30, qMax(0, table->viewport()->width() - 260) / 8);
    QCOMPARE(table->columnWidth(5), 2 * unit);
    for (const int column : {6, 8, 11, 12, 13, 14})
        QCOMPARE(table->columnWidth(column), unit);
    // Fixed sections cannot be dragged by the user, so the computed widths stay.
    QCOMPARE(table->horizontalHeader()->sectionResizeMode(14), QHeaderView::Fixed);
}

void TestFilingPage::linkedFoldersAreNotFollowed()
{
    // A link inside the databases folder that points back to it.
    QVERIFY(QFile::link(databases(), databases() + QStringLiteral("/Meridiane/zurueck")));
    // The window is built after the link exists, so the first filling of the trees already meets
    // it. Following it would lead from the databases folder into Meridiane and back without end.
    auto camera = constructMainWindow();
    Ui::Camera *ui = camera->form();
    QTreeWidgetItem *meridiane = ui->treeWidget_ablageWertVonDatenbank->topLevelItem(0)->child(0);
    // The link is not shown as an empty folder either; only the real file is listed.
    QCOMPARE(childTexts(meridiane), QStringList{"Organe.pro"});
    // The analysis tree is checked on its own, as it is a separate tree from the one on the filing
    // page.
    QTreeWidgetItem *analysisMeridiane = camera->analysisTreeRoot()->child(0);
    QCOMPARE(analysisMeridiane->text(0), QStringLiteral("Meridiane"));
    QCOMPARE(childTexts(analysisMeridiane), QStringList{"Organe.pro"});
    // Farben.pro, Organe.pro and Zeta.PRO, each counted once. Collecting through the link would
    // count them again.
    QCOMPARE(camera->collectAllProFiles().size(), 3);
}

QIVO_TEST_MAIN(TestFilingPage)
#include "tst_filingpage.moc"
