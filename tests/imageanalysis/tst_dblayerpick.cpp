// Picking one database entry for a region ("Wähle aus Datenbank…"), what the region takes of it,
// the start of an analysis with its refusals, the summary the picture-source dialog shows, and
// the transfer of the database results to the filing area.
#include "../capture/CameraFixture.h"
#include "DialogAnswerer.h"
#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "DbLayerFixture.h"
#include "DefaultPresetFixture.h"

#include "app/core/AppPaths.h"
#include "app/core/GlobalValues.h"
#include "clients/core/KlientStruct.h"
#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/DbLayerEntryPickDialog.h"
#include "imageanalysis/DbLayerOverlayGroup.h"
#include "imageanalysis/core/RadbildFile.h"
#include "imageanalysis/core/TemplateInstaller.h"
#include "imageanalysis/BildanalyseModulForm.h"
#include "mainwindow/CameraForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QGraphicsScene>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QToolButton>
#include <QLabel>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QTreeWidget>

#include <memory>

using DbLayerFixture::Row;

namespace {

// Equal arguments have to give equal bytes: the call that fills a database row is repeated later
// to compare the picture read back.
QByteArray png(int w, int h, const QColor &colour)
{
    return ProFixture::encoded(ProFixture::filledImage(w, h, colour), "PNG");
}

// Measures the image it got instead of assuming 40 × 40, because the icon of a wide picture is
// smaller: 80 × 40 comes as 40 × 20.
QColor iconCentre(const QListWidgetItem *item)
{
    const QImage image = item->icon().pixmap(40, 40).toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Connections are registered for the whole process, and other parts of the program may hold some.
// Only names with the dialog's prefix are kept, so an empty list means that the dialog has closed
// what it opened.
QStringList pickConnections()
{
    QStringList names = QSqlDatabase::connectionNames();
    names.removeIf([](const QString &name) { return !name.startsWith(QStringLiteral("DbLayerEntryPick")); });
    return names;
}

// The pointers belong to the dialog, so they may be used only while it lives. A widget that is not
// found leaves a null pointer.
struct PickWidgets
{
    QListWidget *list = nullptr;
    QCheckBox *name = nullptr;
    QCheckBox *image = nullptr;
    QCheckBox *description = nullptr;
    QPushButton *accept = nullptr;
};

// The lookup goes by object name, so renaming a widget in the dialog means changing the name here
// as well.
PickWidgets pickWidgets(QDialog *dialog)
{
    PickWidgets w;
    w.list = dialog->findChild<QListWidget *>(QStringLiteral("listWidget_dlgDbEntries"));
    w.name = dialog->findChild<QCheckBox *>(QStringLiteral("checkBox_dlgDbEntryName"));
    w.image = dialog->findChild<QCheckBox *>(QStringLiteral("checkBox_dlgDbEntryImage"));
    w.description = dialog->findChild<QCheckBox *>(QStringLiteral("checkBox_dlgDbEntryDescription"));
    w.accept = dialog->findChild<QPushButton *>(QStringLiteral("btn_dlgDbEntryAccept"));
    return w;
}

// visualItemRect gives viewport coordinates, so the clicks must go to the viewport and not to the
// list itself. The single click comes first, as it does when a user double-clicks.
void doubleClickRow(QListWidget *list, int row)
{
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// An analysis view on a picture with three point regions labelled "Kopf", "" and "Fuß".
std::unique_ptr<BildanalyseModul> analysisModule()
{
    // The module has no parent, so the unique_ptr alone deletes it.
    auto module = std::make_unique<BildanalyseModul>(1, nullptr);
    module->templateData().imageData = png(60, 40, Qt::gray).toBase64();
    const QStringList labels{QStringLiteral("Kopf"), QString(), QStringLiteral("Fuß")};
    for (int i = 0; i < labels.size(); ++i) {
        RegionData region;
        region.label = labels.at(i);
        // One point makes a point region; the three lie at x 10, 25 and 40 in the 60 wide picture.
        // The middle one has no label, which transferForms needs for a headline without a label.
        region.geometry = {QPointF(10 + 15 * i, 20)};
        module->templateData().regions.append(region);
    }
    return module;
}

// Passes the values by position. Name, description and send text are all strings, so a changed
// order in DbLayerEntry would swap them without a compile error.
DbLayerEntry entry(const QString &path, int id, const QString &name, const QString &description,
                   const QString &sendText, const QByteArray &picture = {})
{
    return DbLayerEntry{path, id, name, description, sendText, picture};
}

} // namespace

// Drives the pick dialog and the analysis module through their widgets, methods and signals.
// initTestCase writes one database that many of the tests read, while each test builds its own
// module or dialog, so no choice carries over. Answers to dialogs and messages are queued first,
// because the call that opens one returns only after it is answered. The last test joins the parts
// in a real main window.
class TestDbLayerPick : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void freshDialog();
    void entryListing();
    void listingWithoutPictureColumn();
    void browsingLeadsToEntries();
    void flagsAndAcceptance();
    void rejectionTakesNothing();

    void applyPickedEntry_data();
    void applyPickedEntry();
    void handPickThroughTheDialog();

    void startRefusals_data();
    void startRefusals();
    void startAsksBeforeOverwriting();
    void databaseSummary_data();
    void databaseSummary();
    void systemSummary();

    void transferForms();
    void transferRefusals();

    void endToEndInTheMainWindow();

private:
    // Files go into the folder the dialogs browse, and they stay there for the tests that follow.
    // A fixture written before browsingLeadsToEntries must not match the filter "KRAEUT" or
    // contain "Prellungen", since that test counts on exactly one hit for each.
    QString database(const QString &relative) const
    {
        return QDir(AppPaths::folder(AppPaths::Folder::Databases)).filePath(relative);
    }

    QString m_herbs;  // Sub/Kraeuter.pro: five rows of different kinds
};

void TestDbLayerPick::initTestCase()
{
    disableDefaultAnalysePreset();
    m_herbs = database(QStringLiteral("Sub/Kraeuter.pro"));
    // Each row has its own gap: 2 is complete, 3 has only a picture, 4 only a send text, 5 has
    // bytes that are no picture and the word NULL as description, 6 has only a description. The
    // IDs start at 2 because 1 is the information row, whose send text serves rows without their
    // own.
    DbLayerFixture::writeTable(m_herbs, QStringLiteral("main"),
                               {
                                   Row{2, QStringLiteral("Arnika"), QStringLiteral(" Prellungen "),
                                       QStringLiteral("A1"), png(80, 40, Qt::red)},
                                   Row{3, QString(), QString(), QString(), png(20, 20, Qt::blue)},
                                   Row{4, QString(), QString(), QStringLiteral("X"), QByteArray()},
                                   Row{5, QStringLiteral("Melisse"), QStringLiteral("NULL"), QString(),
                                       QByteArray("kein Bild")},
                                   Row{6, QString(), QStringLiteral("nur Beschreibung"), QString(), QByteArray()},
                               },
                               QStringLiteral("Info-Sendetext"));
}

// Right after opening nothing is listed, nothing can be taken and the flags are name and picture.
void TestDbLayerPick::freshDialog()
{
    DbLayerEntryPickDialog dialog;
    const PickWidgets w = pickWidgets(&dialog);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Wähle aus Datenbank…"));
    QCOMPARE(w.list->count(), 0);
    QVERIFY(!w.accept->isEnabled());
    QVERIFY(w.name->isChecked() && w.image->isChecked() && !w.description->isChecked());
    // An ID of -1 stands for no entry, so the dialog can be asked before anything was chosen.
    QCOMPARE(dialog.selectedEntry().id, -1);
    QCOMPARE(dialog.minimumSize(), QSize(900, 580));
}

// One item per entry: name, else description, else "(ohne Name)"; the description as tool tip
// when there is one; the picture in 40 × 40 or the grey placeholder.
void TestDbLayerPick::entryListing()
{
    DbLayerEntryPickDialog dialog;
    const PickWidgets w = pickWidgets(&dialog);
    // Lists the database directly, without the tree, so the rules for the items are tested apart
    // from the browsing. Reading must also leave no connection open.
    dialog.showDatabaseEntries(m_herbs);
    QVERIFY(pickConnections().isEmpty());
    QCOMPARE(w.list->count(), 5);
    const QStringList texts{QStringLiteral("Arnika"), QStringLiteral("(ohne Name)"), QStringLiteral("X"),
                            QStringLiteral("Melisse"), QStringLiteral("nur Beschreibung")};
    // Without a description the tool tip repeats the item's text. Melisse is such a case, because
    // its description "NULL" reads as empty.
    const QStringList tips{QStringLiteral("Prellungen"), QStringLiteral("(ohne Name)"), QStringLiteral("X"),
                           QStringLiteral("Melisse"), QStringLiteral("nur Beschreibung")};
    // Only rows 0 and 1 hold pictures that decode. Row 3 has bytes too, but they are no picture,
    // so it gets the same grey as the rows without any.
    const QList<QColor> icons{Qt::red, Qt::blue, QColor(0xe9, 0xea, 0xec), QColor(0xe9, 0xea, 0xec),
                              QColor(0xe9, 0xea, 0xec)};
    for (int row = 0; row < w.list->count(); ++row) {
        const QListWidgetItem *item = w.list->item(row);
        QCOMPARE(item->text(), texts.at(row));
        QCOMPARE(item->toolTip(), tips.at(row));
        // The item carries its index in listedEntries, which ties the visible row to the entry it
        // stands for.
        QCOMPARE(item->data(Qt::UserRole).toInt(), row);
        QCOMPARE(iconCentre(item), icons.at(row));
    }
    // The 80 × 40 picture keeps its shape inside 40 × 40.
    QCOMPARE(w.list->item(0)->icon().availableSizes().value(0), QSize(40, 20));
    QCOMPARE(w.list->item(2)->icon().availableSizes().value(0), QSize(40, 40));
    // Bytes that do not decode stay in the entry unchanged.
    QCOMPARE(dialog.listedEntries().at(3).picture, QByteArray("kein Bild"));
    // Entry 1 has no send text of its own and takes that of the information row.
    QCOMPARE(dialog.listedEntries().at(1).sendText, QStringLiteral("Info-Sendetext"));
    QVERIFY(!w.accept->isEnabled());

    // A database with its information row only, and a missing one, list nothing.
    const QString infoOnly = database(QStringLiteral("Leer.pro"));
    DbLayerFixture::writeTable(infoOnly, QStringLiteral("main"), {});
    // Five items are still listed from before, so a count of 0 in the first pass shows that a
    // database without entries clears the list.
    for (const QString &path : {infoOnly, database(QStringLiteral("fehlt.pro"))}) {
        dialog.showDatabaseEntries(path);
        QCOMPARE(w.list->count(), 0);
        QVERIFY(!w.accept->isEnabled());
    }
    QVERIFY(pickConnections().isEmpty());
}

void TestDbLayerPick::listingWithoutPictureColumn()
{
    const QString path = database(QStringLiteral("OhneBilder.pro"));
    {
        ProFixture::Db db(path);
        // A database may lack the picture column. Its entries must still be listed, with the
        // placeholder for each.
        db.exec(QStringLiteral("CREATE TABLE main (ID INTEGER PRIMARY KEY, column1 TEXT, column2 TEXT, column3 TEXT)"));
        db.exec(QStringLiteral("INSERT INTO main VALUES (1, 'Info', '', 'DB_Sendetext'), (2, 'Eins', '', ''), "
                               "(3, 'Zwei', 'zwei', '')"));
    }
    DbLayerEntryPickDialog dialog;
    const PickWidgets w = pickWidgets(&dialog);
    dialog.showDatabaseEntries(path);
    QCOMPARE(w.list->count(), 2);
    for (int row = 0; row < 2; ++row) {
        const QImage icon = w.list->item(row)->icon().pixmap(40, 40).toImage();
        QCOMPARE(icon.size(), QSize(40, 40));
        // Two opposite corners are checked, because the placeholder has to fill the whole square
        // and not only its centre.
        QCOMPARE(icon.pixelColor(0, 0), QColor(QStringLiteral("#e9eaec")));
        QCOMPARE(icon.pixelColor(39, 39), QColor(QStringLiteral("#e9eaec")));
    }
}

// The tree, the filter and the content search choose the database whose entries are listed.
void TestDbLayerPick::browsingLeadsToEntries()
{
    DbLayerEntryPickDialog dialog;
    const PickWidgets w = pickWidgets(&dialog);
    auto *tree = dialog.findChild<QTreeWidget *>(QStringLiteral("tree_dlgDbEntrySelect"));
    auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_dlgDbEntrySearch"));
    const auto button = [&dialog](const char *name) {
        return dialog.findChild<QPushButton *>(QString::fromLatin1(name));
    };
    // Finds an item by the path in its user data, or gives null. Rebuilding the tree replaces its
    // items, so a pointer such as root must not be used once a filter has run.
    const auto itemFor = [tree](const QString &path) -> QTreeWidgetItem * {
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            if ((*it)->data(0, Qt::UserRole).toString() == path)
                return *it;
        }
        return nullptr;
    };
    QVERIFY(tree && field);
    QTreeWidgetItem *root = tree->topLevelItem(0);
    QCOMPARE(root->text(0), AppPaths::folder(AppPaths::Folder::Databases));
    // The root and the folder above a database cannot be selected, so a choice in the tree is a
    // database.
    QVERIFY(!(root->flags() & Qt::ItemIsSelectable));
    QVERIFY(itemFor(m_herbs) && !(itemFor(m_herbs)->parent()->flags() & Qt::ItemIsSelectable));

    // Changing the current item is enough to list its entries; no further button is needed.
    tree->setCurrentItem(itemFor(m_herbs));
    QCOMPARE(w.list->count(), 5);
    w.list->setCurrentRow(0);
    QVERIFY(w.accept->isEnabled());

    // An empty filter rebuilds the full tree and keeps the listed entries.
    field->clear();
    button("btn_dlgDbEntryFilter")->click();
    QCOMPARE(w.list->count(), 5);
    QVERIFY(w.accept->isEnabled());
    QVERIFY(tree->selectedItems().isEmpty());

    // A filter shows its hits flat and empties the entry list; a selected hit lists again.
    field->setText(QStringLiteral("KRAEUT"));
    // The text matches part of the file name Kraeuter.pro in spite of the capitals.
    button("btn_dlgDbEntryFilter")->click();
    QCOMPARE(w.list->count(), 0);
    QVERIFY(!w.accept->isEnabled());
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Treffer in der Suche:"));
    QCOMPARE(tree->topLevelItem(0)->childCount(), 1);
    QVERIFY(tree->selectedItems().isEmpty());
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    QCOMPARE(w.list->count(), 5);

    // The content search selects its first kept hit at once.
    DialogAnswerer answers;
    QString chooserText;
    // The answer is queued before the search button is clicked, because the chooser opens and is
    // answered within that click. The label texts are collected now and checked afterwards, when
    // the chooser is closed.
    answers.answer([&chooserText](QDialog *chooser) {
        for (const QLabel *label : chooser->findChildren<QLabel *>())
            chooserText += label->text();
        QVERIFY(DialogAnswerer::clickButtonIn(chooser, QStringLiteral("Übernehmen")));
    });
    // Prellungen stands in the description of an entry and not in the file name, so a hit shows
    // that the contents were searched.
    field->setText(QStringLiteral("Prellungen"));
    button("btn_dlgDbEntrySearch")->click();
    QCOMPARE(answers.pending(), 0);
    QVERIFY(chooserText.contains(QStringLiteral("Wählen Sie die aus, deren Einträge Sie anzeigen möchten.")));
    QCOMPARE(tree->topLevelItem(0)->childCount(), 1);
    QCOMPARE(tree->currentItem()->data(0, Qt::UserRole).toString(), m_herbs);
    QCOMPARE(w.list->count(), 5);
    QVERIFY(pickConnections().isEmpty());

    // "Auswahl löschen" empties the field, brings the full tree back and empties the list.
    button("btn_dlgDbEntryClearFilter")->click();
    QVERIFY(field->text().isEmpty());
    QCOMPARE(tree->topLevelItem(0)->text(0), AppPaths::folder(AppPaths::Folder::Databases));
    QCOMPARE(w.list->count(), 0);
    QVERIFY(!w.accept->isEnabled());
}

// Without a flag "Übernehmen" is off and a double click only explains; the dialog stays open
// until a flag is back. Only "Beschreibung" gives the flags (false, false, true) and the whole entry.
void TestDbLayerPick::flagsAndAcceptance()
{
    ScriptedPrompts prompts;
    prompts.expectMessage(QStringLiteral("Bitte wählen Sie mindestens eine Übernahme-Option (Name, Bild oder "
                                         "Beschreibung)."));
    DbLayerEntryPickDialog dialog;
    dialog.showDatabaseEntries(m_herbs);
    DialogAnswerer answerer;
    // This runs while exec below is waiting, so the dialog is open and reacts as it does for a
    // user.
    answerer.answer([](QDialog *shown) {
        const PickWidgets w = pickWidgets(shown);
        w.list->setCurrentRow(0);
        QVERIFY(w.accept->isEnabled());
        w.name->setChecked(false);
        w.image->setChecked(false);
        QVERIFY(!w.accept->isEnabled());
        // A double click does not go through the disabled button, so it needs a check of its own.
        // Without one the dialog would close with nothing to take over.
        doubleClickRow(w.list, 0);
        QVERIFY(shown->isVisible());
        w.description->setChecked(true);
        QVERIFY(w.accept->isEnabled());
        w.accept->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(prompts.shown().size(), 1);
    QCOMPARE(prompts.shown().first().title, QStringLiteral("Wähle aus Datenbank…"));
    QCOMPARE(std::make_tuple(dialog.applyName(), dialog.applyImage(), dialog.applyDescription()),
             std::make_tuple(false, false, true));
    // The flags do not cut the entry down: name and picture are still in it, and the receiver
    // decides by the flags what to use.
    const DbLayerEntry chosen = dialog.selectedEntry();
    QCOMPARE(chosen.databasePath, m_herbs);
    QCOMPARE(chosen.id, 2);
    QCOMPARE(chosen.name, QStringLiteral("Arnika"));
    QCOMPARE(chosen.description, QStringLiteral("Prellungen"));
    QCOMPARE(chosen.sendText, QStringLiteral("A1"));
    QCOMPARE(chosen.picture, png(80, 40, Qt::red));

    // A double click with a flag takes the clicked entry at once.
    DbLayerEntryPickDialog again;
    again.showDatabaseEntries(m_herbs);
    // Row 2 was not current before, so the entry has to come from the clicked row.
    answerer.answer([](QDialog *shown) { doubleClickRow(pickWidgets(shown).list, 2); });
    QCOMPARE(again.exec(), int(QDialog::Accepted));
    QCOMPARE(again.selectedEntry().name, QStringLiteral("X"));
    QVERIFY(again.applyName() && again.applyImage() && !again.applyDescription());
}

void TestDbLayerPick::rejectionTakesNothing()
{
    DialogAnswerer answerer;
    // The button, Escape and closing the window each have to count as a rejection.
    const QList<std::function<void(QDialog *)>> ways{
        [](QDialog *shown) { DialogAnswerer::clickButtonIn(shown, QStringLiteral("Abbrechen")); },
        [](QDialog *shown) { QTest::keyClick(shown, Qt::Key_Escape); },
        [](QDialog *shown) { shown->close(); },
    };
    for (const auto &way : ways) {
        DbLayerEntryPickDialog dialog;
        dialog.showDatabaseEntries(m_herbs);
        // way is captured by reference, which holds because exec below ends within the same pass
        // of the loop.
        answerer.answer([&way](QDialog *shown) {
            const PickWidgets w = pickWidgets(shown);
            w.list->setCurrentRow(1);
            w.description->setChecked(true);
            way(shown);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        // A row was selected and the description ticked before the way out, so ID -1 and the
        // opening flags show that both choices were dropped.
        QCOMPARE(dialog.selectedEntry().id, -1);
        QVERIFY(dialog.applyName() && dialog.applyImage() && !dialog.applyDescription());
    }
}

void TestDbLayerPick::applyPickedEntry_data()
{
    QTest::addColumn<int>("region");
    QTest::addColumn<DbLayerEntry>("picked");
    QTest::addColumn<QList<bool>>("flags");  // name, picture, description
    QTest::addColumn<QList<int>>("regions");
    QTest::addColumn<DbLayerEntry>("result");  // the result of `region` afterwards

    // With at least one flag set, path, row and send text come from the picked entry; the flags
    // decide only about name, picture and description.
    const DbLayerEntry picked = entry(QStringLiteral("/neu.pro"), 9, QStringLiteral("Neu"),
                                      QStringLiteral("neu beschrieben"), QStringLiteral("S-neu"), "NEU");
    const DbLayerEntry existing = entry(QStringLiteral("/alt.pro"), 4, QStringLiteral("Alt"),
                                        QStringLiteral("alt beschrieben"), QStringLiteral("S-alt"), "ALT");
    // Name and description stay as they were, but the result now points to row 9 of /neu.pro and
    // sends S-neu.
    QTest::newRow("picture only on a result")
        << 1 << picked << QList<bool>{false, true, false} << QList<int>{1}
        << entry(QStringLiteral("/neu.pro"), 9, QStringLiteral("Alt"), QStringLiteral("alt beschrieben"),
                 QStringLiteral("S-neu"), "NEU");
    // Region 2 has no result yet and gets a new one. Its name and picture stay empty, because
    // their flags are off and there is nothing older to keep.
    QTest::newRow("description only, region without a result")
        << 2 << picked << QList<bool>{false, false, true} << QList<int>{1, 2}
        << entry(QStringLiteral("/neu.pro"), 9, QString(), QStringLiteral("neu beschrieben"), QStringLiteral("S-neu"));
    // An empty path and ID -1 do not overwrite the known source, yet the empty send text does
    // replace S-alt.
    QTest::newRow("no path and no row keep the result's own")
        << 1 << entry(QString(), -1, QStringLiteral("Hand"), QString(), QString()) << QList<bool>{true, false, false}
        << QList<int>{1}
        << entry(QStringLiteral("/alt.pro"), 4, QStringLiteral("Hand"), QStringLiteral("alt beschrieben"), QString(),
                 "ALT");
    QTest::newRow("no flag changes nothing") << 1 << picked << QList<bool>{false, false, false} << QList<int>{1}
                                              << existing;
    // Regions run from 0 to 2, so index 3 adds nothing and the list of regions stays {1}. The
    // default entry stands for no result.
    QTest::newRow("no such region") << 3 << picked << QList<bool>{true, true, true} << QList<int>{1} << DbLayerEntry();
}

void TestDbLayerPick::applyPickedEntry()
{
    QFETCH(int, region);
    QFETCH(DbLayerEntry, picked);
    QFETCH(QList<bool>, flags);
    QFETCH(QList<int>, regions);
    QFETCH(DbLayerEntry, result);
    auto module = analysisModule();
    module->setDisplayMode(2, false);
    // This must be the same entry as "existing" in the data function, or the row without flags
    // would fail.
    module->setDatabaseResults({entry(QStringLiteral("/alt.pro"), 4, QStringLiteral("Alt"),
                                      QStringLiteral("alt beschrieben"), QStringLiteral("S-alt"), "ALT")},
                               {1});
    module->applyDbLayerEntryToRegion(region, picked, flags.at(0), flags.at(1), flags.at(2));
    QCOMPARE(module->databaseResultRegions(), regions);
    QCOMPARE(module->databaseResults().size(), regions.size());
    // indexOf gives -1 for a region without a result; a default entry is then compared instead of
    // reading outside the list.
    const int at = int(regions.indexOf(region));
    const DbLayerEntry after = at >= 0 ? module->databaseResults().at(at) : DbLayerEntry();
    QCOMPARE(after.databasePath, result.databasePath);
    QCOMPARE(after.id, result.id);
    QCOMPARE(after.name, result.name);
    QCOMPARE(after.description, result.description);
    QCOMPARE(after.sendText, result.sendText);
    QCOMPARE(after.picture, result.picture);
}

// "Wähle aus Datenbank…" for a region: the accepted entry and flags reach the region; a
// cancelled dialog changes nothing.
void TestDbLayerPick::handPickThroughTheDialog()
{
    auto module = analysisModule();
    module->setDisplayMode(2, false);
    DialogAnswerer answerer;
    answerer.answer([this](QDialog *shown) {
        auto *dialog = qobject_cast<DbLayerEntryPickDialog *>(shown);
        QVERIFY(dialog);
        dialog->showDatabaseEntries(m_herbs);
        pickWidgets(shown).list->setCurrentRow(0);
        pickWidgets(shown).accept->click();
    });
    module->pickDbLayerEntryForRegion(2);
    QCOMPARE(module->databaseResultRegions(), QList<int>{2});
    QCOMPARE(module->databaseResults().first().name, QStringLiteral("Arnika"));
    QCOMPARE(module->databaseResults().first().picture, png(80, 40, Qt::red));
    // The flag for the description is off when the dialog opens, so Arnika's description stays
    // behind.
    QVERIFY(module->databaseResults().first().description.isEmpty());

    answerer.reject();
    module->pickDbLayerEntryForRegion(0);
    QCOMPARE(module->databaseResultRegions(), QList<int>{2});
    // No dialog opens for an index outside the regions.
    module->pickDbLayerEntryForRegion(3);
    // Two titles for three calls show that the call with index 3 opened nothing.
    QCOMPARE(answerer.pending(), 0);
    QCOMPARE(answerer.shownTitles().size(), 2);
}

// Display mode 0 is colour, 1 is symbol and 2 is database. Index 0 in a system box means that no
// system is chosen, so the two index columns say which kind of system is there.
void TestDbLayerPick::startRefusals_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<bool>("withRegions");
    QTest::addColumn<int>("displayMode");
    QTest::addColumn<bool>("withPool");
    QTest::addColumn<int>("colourIndex");  // -1: as the module starts
    QTest::addColumn<int>("symbolIndex");
    QTest::addColumn<QString>("message");  // empty: the request is emitted without a message
    QTest::addColumn<bool>("emitted");
    QTest::addColumn<bool>("press");  // false: only the blocked reason is asked

    const QString noDatabase = QStringLiteral("Es wurde keine Datenbank ausgewählt. Bitte wählen Sie zuerst eine "
                                              "Datenbank aus und fügen Sie sie hinzu.");
    const QString noSystem = QStringLiteral("Es ist kein Farb- oder Symbolsystem zur Analyse gewählt.");
    // The pool is empty too, yet no message comes: in the editor view the start ends before that
    // matters.
    QTest::newRow("editor view does nothing") << 0 << true << 2 << false << -1 << -1 << QString() << false << true;
    QTest::newRow("no regions") << 1 << false << 0 << false << -1 << -1
                                << QStringLiteral("Bitte zuerst eine Glimora-Vorlage (.glimora) mit Regionen laden.")
                                << false << true;
    // Both systems are chosen here, so the empty pool alone causes the refusal. In database mode a
    // system does not stand in for a database.
    QTest::newRow("database mode, empty pool") << 1 << true << 2 << false << 1 << 1 << noDatabase << false << true;
    QTest::newRow("database mode, a pool, no system") << 1 << true << 2 << true << 0 << 0 << QString() << true << true;
    // The start refills the system lists while the default preset is pending, which chooses a
    // colour system again; the picture-source dialog's question is asked without it.
    QTest::newRow("colour mode, only a symbol system")
        << 1 << true << 0 << false << 0 << 1 << noSystem << false << false;
    // The colour system does not count in symbol mode, and neither does the filled pool.
    QTest::newRow("symbol mode, only a colour system") << 1 << true << 1 << true << 1 << 0 << noSystem << false << true;
    QTest::newRow("colour mode with a system") << 1 << true << 0 << false << 1 << 0 << QString() << true << true;
}

void TestDbLayerPick::startRefusals()
{
    QFETCH(int, view);
    QFETCH(bool, withRegions);
    QFETCH(int, displayMode);
    QFETCH(bool, withPool);
    QFETCH(int, colourIndex);
    QFETCH(int, symbolIndex);
    QFETCH(QString, message);
    QFETCH(bool, emitted);
    QFETCH(bool, press);

    ScriptedPrompts prompts;
    auto module = analysisModule();
    if (!withRegions)
        module->templateData().regions.clear();
    module->setActiveView(view);
    QCOMPARE(module->activeView(), view);
    if (colourIndex >= 0) {
        module->form()->comboBox_analyseColorSystem->setCurrentIndex(colourIndex);
        module->form()->comboBox_analyseSymbolSystem->setCurrentIndex(symbolIndex);
    }
    module->setDisplayMode(displayMode, false);
    if (withPool)
        module->setDatabasePool({DbLayerPoolEntry{m_herbs, QStringLiteral("Kraeuter"), 3}});
    // The picture-source dialog asks the same question before it starts.
    if (view == 1 && withRegions) {
        const QString reason = module->analysisBlockedReason();
        // Only the beginning is compared, so the reason may say more than the expected sentence.
        QVERIFY2(message.isEmpty() ? reason.isEmpty() : reason.startsWith(message), qPrintable(reason));
    }
    if (!press)
        return;
    if (!message.isEmpty())
        prompts.expectMessage(message);
    // The spy counts the requests for the picture-source dialog without opening one, so a refusal
    // shows as 0 and a start as 1.
    QSignalSpy requests(module.get(), &BildanalyseModul::requestOpenBildanalyseCaptureDialog);
    module->form()->pushButton_runAnalysis->click();
    QCOMPARE(requests.size(), emitted ? 1 : 0);
    QCOMPARE(prompts.shown().size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QCOMPARE(prompts.shown().first().title,
                 message.startsWith(QStringLiteral("Bitte zuerst")) ? QStringLiteral("Glimora")
                                                                   : QStringLiteral("Bildanalyse"));
}

// Values set by hand, or database results in database mode, are only overwritten after a Yes.
void TestDbLayerPick::startAsksBeforeOverwriting()
{
    const QString question = QStringLiteral("Die Analyse überschreibt diese manuellen Werte.");
    // The same question guards two kinds of content, so both go through the same steps with a
    // fresh module.
    for (const bool databaseResults : {false, true}) {
        ScriptedPrompts prompts;
        auto module = analysisModule();
        if (databaseResults) {
            module->setDisplayMode(2, false);
            module->setDatabasePool({DbLayerPoolEntry{m_herbs, QStringLiteral("Kraeuter"), 3}});
            module->setDatabaseResults({entry(m_herbs, 2, QStringLiteral("Arnika"), QString(), QString())}, {0});
        } else {
            module->applyManualValue(1, 40);
        }
        QSignalSpy requests(module.get(), &BildanalyseModul::requestOpenBildanalyseCaptureDialog);
        // No has to leave things as they were: no request goes out and a database result is still
        // there.
        prompts.expectMessage(question, QMessageBox::No);
        module->onRunAnalysis();
        QCOMPARE(requests.size(), 0);
        QCOMPARE(prompts.shown().first().title, QStringLiteral("Manuelle Werte überschreiben"));
        QCOMPARE(module->databaseResults().size(), databaseResults ? 1 : 0);
        // The second start has to ask again, because the No changed nothing. The spy still stood
        // at 0, so its count of 1 belongs to this Yes.
        prompts.expectMessage(question, QMessageBox::Yes);
        module->onRunAnalysis();
        QCOMPARE(requests.size(), 1);
    }
}

// Up to three names go into the title; with four the title holds only the number, and the names
// move to the text, one per line. An entry without a name is left out, so the second row reads
// like a single database.
void TestDbLayerPick::databaseSummary_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("withPictures");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    QTest::newRow("none") << QStringList{} << false << QStringLiteral("(Keine Datenbank gewählt)") << QString();
    QTest::newRow("one named, one without a name")
        << QStringList{QStringLiteral("A"), QString()} << true << QStringLiteral("Datenbank: A") << QString();
    QTest::newRow("three") << QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")} << false
                           << QStringLiteral("Datenbanken: A, B, C") << QString();
    QTest::newRow("four") << QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                         QStringLiteral("D")}
                          << true << QStringLiteral("4 Datenbanken ausgewählt") << QStringLiteral("A\nB\nC\nD");
}

void TestDbLayerPick::databaseSummary()
{
    QFETCH(QStringList, names);
    QFETCH(bool, withPictures);
    QFETCH(QString, title);
    QFETCH(QString, text);
    auto module = analysisModule();
    module->setDisplayMode(2, false);
    QList<DbLayerPoolEntry> pool;
    for (int i = 0; i < names.size(); ++i) {
        // The row's tag is part of the path, so data rows with the same index i do not write into
        // each other's files.
        const QString path =
            database(QStringLiteral("Summe/%1/%2.pro").arg(QString::fromUtf8(QTest::currentDataTag())).arg(i));
        DbLayerFixture::writeTable(path, QStringLiteral("main"),
                                   {Row{0, QStringLiteral("E"), QString(), QString(),
                                        withPictures ? png(10, 10, Qt::green) : QByteArray()}});
        pool.append(DbLayerPoolEntry{path, names.at(i), 3});
    }
    module->setDatabasePool(pool);
    const AnalysisDatabaseSummary summary = module->analysisDatabaseSummary();
    QCOMPARE(summary.kind, 2);
    QCOMPARE(summary.title, title);
    QCOMPARE(summary.text, text);
    // The strip keeps its size whether or not the databases hold pictures, even with an empty
    // pool.
    QCOMPARE(summary.icon.size(), QSize(200, 28));
}

// Colour and symbol mode name the system of their box; the old name of the bio-feedback system
// reads as its new one, "(Keins)" has no picture.
void TestDbLayerPick::systemSummary()
{
    auto module = analysisModule();
    QComboBox *colours = module->form()->comboBox_analyseColorSystem;
    QComboBox *symbols = module->form()->comboBox_analyseSymbolSystem;
    QVERIFY(colours->count() > 1);
    // The added item gets the data of a system that exists, so only its visible name is old. The
    // title therefore has to come from translating that name.
    const QString ampel = colours->itemData(colours->findText(QStringLiteral("Ampel"))).toString();
    colours->addItem(QStringLiteral("Bildanalyse Zustand · BIPOLAR"), ampel);
    colours->setCurrentIndex(colours->count() - 1);
    AnalysisDatabaseSummary summary = module->analysisDatabaseSummary();
    QCOMPARE(summary.kind, 0);
    QCOMPARE(summary.title, QStringLiteral("Bio-Feedback Score"));
    QCOMPARE(summary.icon.size(), QSize(200, 28));
    QVERIFY(summary.text.isEmpty());

    module->setDisplayMode(1, false);
    symbols->setCurrentIndex(0);
    summary = module->analysisDatabaseSummary();
    QCOMPARE(summary.kind, 1);
    QCOMPARE(summary.title, QStringLiteral("(Keins)"));
    QVERIFY(summary.icon.isNull());
}

// One form per result whose region still exists and that has a headline or a picture.
void TestDbLayerPick::transferForms()
{
    auto module = analysisModule();
    module->setDisplayMode(2, false);
    module->setFokusText(QStringLiteral("  Schlaf  "));
    const QByteArray ownPicture = png(1000, 500, Qt::yellow);
    // Three of the five results are transferred. The third has neither headline nor picture, and
    // region 7 of the fourth does not exist. Region 2 appears twice, which does not stop its
    // second result.
    module->setDatabaseResults(
        {
            entry(m_herbs, 2, QStringLiteral(" Arnika "), QStringLiteral(" Prellungen "), QStringLiteral("A1"),
                  png(10, 10, Qt::blue)),
            entry(QString(), -1, QString(), QStringLiteral("Beschreibung allein"), QString(), ownPicture),
            entry(m_herbs, -1, QString(), QString(), QString()),
            entry(m_herbs, 4, QStringLiteral("Ohne Region"), QString(), QString()),
            entry(m_herbs, 6, QStringLiteral("Melisse"), QStringLiteral("NULL"), QString()),
        },
        {0, 1, 2, 7, 2});
    QSignalSpy transfers(module.get(), &BildanalyseModul::requestAppendDatenbankFormsToAblage);
    module->onDbLayerTransferToAblageClicked();
    QCOMPARE(transfers.size(), 1);
    const auto forms = transfers.first().first().value<QList<DatenbankForm>>();
    QCOMPARE(forms.size(), 3);

    const DatenbankForm &arnika = forms.at(0);
    // The region's label and the trimmed name make up the headline, joined by a slash.
    QCOMPARE(arnika.text, QStringLiteral("Kopf / Arnika"));
    QCOMPARE(arnika.beschreibung, QStringLiteral("Prellungen"));
    QCOMPARE(arnika.sendeText, QStringLiteral("A1"));
    QCOMPARE(arnika.fokus, QStringLiteral("Schlaf"));
    // The name is the path below the databases folder without its suffix.
    QCOMPARE(arnika.datenbankName, QStringLiteral("Sub/Kraeuter"));
    QCOMPARE(arnika.datenbankPfad, m_herbs);
    QCOMPARE(arnika.sourceRowId, 2);
    // The picture comes again from the database row, red, within 48 × 48.
    QVERIFY(arnika.picture.width() <= 48 && arnika.picture.height() <= 48 && !arnika.picture.isNull());
    // The result's own picture is blue, so a red centre cannot come from it.
    QCOMPARE(arnika.picture.toImage().pixelColor(arnika.picture.width() / 2, arnika.picture.height() / 2),
             QColor(Qt::red));
    for (const DatenbankForm &form : forms) {
        QCOMPARE(form.intensity, 100);
        QCOMPARE(QList<bool>({form.isKreisDiagrammForPrint, form.isBalkenDiagrammForPrint, form.isEbenenForPrint,
                              form.isLegendeForPrint}),
                 QList<bool>({false, false, false, false}));
    }

    // Without a source row the result's own picture, at most 800 × 800; no label, the headline alone.
    const DatenbankForm &described = forms.at(1);
    // The name is empty, so the description moves up to the headline. Region 1 has no label, so no
    // slash comes before it.
    QCOMPARE(described.text, QStringLiteral("Beschreibung allein"));
    // 1000 × 500 is scaled by 0.8, which keeps its shape.
    QCOMPARE(described.picture.size(), QSize(800, 400));
    QCOMPARE(described.sourceRowId, -1);

    // "NULL" is no description.
    const DatenbankForm &melisse = forms.at(2);
    QCOMPARE(melisse.text, QStringLiteral("Fuß / Melisse"));
    QVERIFY(melisse.beschreibung.isEmpty());
}

void TestDbLayerPick::transferRefusals()
{
    ScriptedPrompts prompts;
    auto module = analysisModule();
    // The result is there and its region exists, so the display mode is the only reason for the
    // first refusal.
    module->setDatabaseResults({entry(m_herbs, 2, QStringLiteral("Arnika"), QString(), QString())}, {0});
    QSignalSpy transfers(module.get(), &BildanalyseModul::requestAppendDatenbankFormsToAblage);
    prompts.expectMessage(QStringLiteral("Die Übernahme ist nur im Modus Datenbank-Analyse verfügbar."));
    module->onDbLayerTransferToAblageClicked();
    // With true as the second argument the switch also drops the result set above, which is why
    // the next refusal speaks of missing results.
    module->setDisplayMode(2, true);
    prompts.expectMessage(QStringLiteral("Es sind keine Datenbank-Ergebnisse zum Übernehmen vorhanden.\n\nBitte "
                                         "führen Sie zuerst eine Analyse durch."));
    module->onDbLayerTransferToAblageClicked();
    // A result whose region is gone counts as none.
    module->setDatabaseResults({entry(m_herbs, 2, QStringLiteral("Arnika"), QString(), QString())}, {5});
    // The module has only regions 0 to 2, so the list is not empty but nothing in it can be
    // transferred.
    prompts.expectMessage(QStringLiteral("Es sind keine Datenbank-Ergebnisse zum Übernehmen vorhanden."));
    module->onDbLayerTransferToAblageClicked();
    QCOMPARE(transfers.size(), 0);
    for (const auto &shown : prompts.shown())
        QCOMPARE(shown.title, QStringLiteral("Ablage"));
}

// The whole road in the main window: a three-region template in the analysis view, the
// database mode, two databases put into the pool through the panel's dialog, the start, a still
// of the camera as the picture-source dialog takes it, three overlays and result rows, and the
// transfer that adds three rows to the current client's filing area.
void TestDbLayerPick::endToEndInTheMainWindow()
{
    // The fake camera is set up first, so that the window started below works with it and not with
    // real hardware.
    FakeCameraInstall fake([](FakeCameraSession *session) {
        CameraFixture::oneCamera(session);
        QImage still(64, 48, QImage::Format_RGB32);
        still.fill(qRgb(90, 140, 200));
        session->still = still;
    });
    skipFirstDataSet();
    // Both databases have to exist before the pool dialog is opened, because the answer below
    // looks for their paths in its tree.
    const QStringList fixtureDatabases{database(QStringLiteral("Ende/Blueten.pro")),
                                       database(QStringLiteral("Ende/Steine.pro"))};
    for (const QString &path : fixtureDatabases) {
        const QString stem = QFileInfo(path).baseName();
        QList<Row> rows;
        for (int i = 0; i < 3; ++i)
            rows.append(Row{0, QStringLiteral("%1 %2").arg(stem).arg(i + 1), QStringLiteral("Beschreibung"),
                            QString(), png(12, 12, Qt::darkGreen)});
        DbLayerFixture::writeTable(path, QStringLiteral("main"), rows);
    }
    RadbildData picture;
    picture.version = kRadbildCurrentVersion;
    picture.imageData = png(64, 48, QColor(200, 190, 170)).toBase64();
    for (int i = 0; i < 3; ++i) {
        RegionData region;
        region.label = QStringLiteral("Zone %1").arg(i + 1);
        // Three triangles, 20 pixels apart, which do not touch: x 10 to 25, 30 to 45 and 50 to 65.
        region.geometry = {QPointF(10 + 20 * i, 10), QPointF(25 + 20 * i, 10), QPointF(17 + 20 * i, 35)};
        picture.regions.append(region);
    }
    const QString templatePath = QDir(radionikbilderFolder()).filePath(QStringLiteral("Drei Zonen.glimora"));
    QVERIFY(QDir().mkpath(radionikbilderFolder()));
    QString error;
    QVERIFY2(saveRadbildFile(templatePath, picture, &error), qPrintable(error));

    const auto camera = CameraFixture::startWindow();
    camera->setThinkingAnimationDuration(0);
    KlientStruct client;
    client.nummer = 1;
    client.nachname = QStringLiteral("Muster");
    client.vorname = QStringLiteral("Erika");
    chooseClient(camera.get(), client);
    camera->show();
    QVERIFY(QTest::qWaitForWindowExposed(camera.get()));
    camera->form()->toolButton_Analyse->click();
    camera->form()->pushButton_pixelAnalyse->click();
    BildanalyseModul *module = camera->bildanalyseModulWidget();
    QVERIFY(module);
    ScriptedPrompts prompts;
    // The file choice is queued before the click, because the button asks for the file at once.
    prompts.expectFile(templatePath, QStringLiteral("Glimora-Vorlage"));
    module->form()->pushButton_projectOpen->click();
    QCOMPARE(module->regionCount(), 3);
    module->form()->pushButton_viewAnalyse->click();
    module->form()->groupBox_analysePalette->setChecked(true);
    module->form()->radioButton_displayModeDatabase->click();
    QCOMPARE(module->analyseDisplayMode(), 2);

    DialogAnswerer answers;
    answers.answer([&fixtureDatabases](QDialog *dialog) {
        auto *tree = dialog->findChild<QTreeWidget *>(QStringLiteral("tree_dlgDbSelect"));
        for (const QString &path : fixtureDatabases) {
            // The full path in the item's user data identifies the database; a name alone could
            // occur in two folders.
            for (QTreeWidgetItemIterator it(tree); *it; ++it) {
                if ((*it)->data(0, Qt::UserRole).toString() == path)
                    tree->setCurrentItem(*it);
            }
            // The add button works on the current item, so each database is made current and added
            // before the next one is looked up.
            dialog->findChild<QPushButton *>(QStringLiteral("btn_dlgDbAdd"))->click();
        }
        QVERIFY(DialogAnswerer::clickButtonIn(dialog, QStringLiteral("Fertig")));
    });
    module->form()->pushButton_dbLayerManage->click();
    QCOMPARE(module->databasePool().size(), 2);

    // The start asks the main window for the picture-source dialog, which another part of the
    // program answers; here the still is taken the way that dialog takes it.
    QSignalSpy requests(module, &BildanalyseModul::requestOpenBildanalyseCaptureDialog);
    answers.setLenient(true);
    module->form()->pushButton_runAnalysis->click();
    answers.setLenient(false);
    QCOMPARE(requests.size(), 1);
    // The mode marks the next picture as meant for the analysis, so it has to be set before
    // takeImage.
    GlobalValues::captureMode() = QStringLiteral("bildanalyse");
    camera->takeImage();
    // takeImage only asks for the picture; the fake camera hands it over with this call.
    fake.session()->deliverCaptures();
    // The analysis finishes later, while the event loop runs, so this waits up to 60 seconds for
    // one value per region. The checks that follow rely on it.
    QTRY_COMPARE_WITH_TIMEOUT(module->analysisValues().size(), 3, 60000);

    QCOMPARE(module->databaseResults().size(), 3);
    int overlays = 0;
    // The scene may hold other items as well, so only those of the overlay type are counted.
    for (QGraphicsItem *item : module->analyseGraphicsScene()->items()) {
        if (item->type() == DbLayerOverlayGroup::Type)
            ++overlays;
    }
    QCOMPARE(overlays, 3);
    QCOMPARE(module->form()->listWidget_dbLayerResults->count(), 3);

    QTableWidget *filing = camera->form()->tableWidgetAblage;
    // Counting from the state before makes the check independent of rows the table already has.
    const int rowsBefore = filing->rowCount();
    module->form()->toolButton_dbLayerTransferToAblage->click();
    QCOMPARE(filing->rowCount(), rowsBefore + 3);
    QCOMPARE(prompts.pending(), 0);
}

QIVO_TEST_MAIN(TestDbLayerPick)
#include "tst_dblayerpick.moc"
