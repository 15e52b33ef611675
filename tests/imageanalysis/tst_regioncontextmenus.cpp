// The context menus of one region in the analysis view: which entries each menu shows and
// enables by display mode, value, label, database result and picture, what the entries do, and
// which menu a right click on the picture or in the region list opens.
#include "DialogAnswerer.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QBuffer>
#include <QContextMenuEvent>
#include <QDialog>
#include <QGraphicsView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Encodes a plain picture as raw PNG bytes. The analysis template takes them as Base64, a database
// entry takes them as they are.
QByteArray pictureData(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 190, 170));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// The single geometry point is in scene coordinates; the right click test maps it straight to the
// view to find where to click.
RegionData pointRegion(QPointF at, const QString &label)
{
    RegionData region;
    region.type = 0;
    region.geometry = {at};
    region.label = label;
    region.symbolSize = 20;
    return region;
}

// The analysis view, shown, over a 600 x 600 picture with three point regions; the third has a
// blank label.
std::unique_ptr<BildanalyseModul> openAnalysis()
{
    // The template is filled in directly after construction, so the module has to be told to
    // rebuild its scene and region texts further down.
    auto module = std::make_unique<BildanalyseModul>(1, nullptr);
    module->templateData().imageData = pictureData(600, 600).toBase64();
    module->templateData().regions = {pointRegion({100, 100}, QStringLiteral("Leber")),
                                      pointRegion({300, 300}, QStringLiteral("Galle")),
                                      pointRegion({500, 500}, QStringLiteral("  "))};
    module->resize(1400, 900);
    module->show();
    // Returns null if the window does not appear in time, so callers check the module before using
    // it.
    if (!QTest::qWaitForWindowExposed(module.get()))
        return nullptr;
    module->rebuildAnalyseScene();
    module->syncAnalyseRegionTexts();
    return module;
}

// Without a picture argument the entry has none, which is the state that disables "Bild
// entfernen".
DbLayerEntry entry(const QString &name, const QByteArray &picture = {})
{
    DbLayerEntry e;
    e.databasePath = QStringLiteral("/data/Kräuter.pro");
    e.name = name;
    e.picture = picture;
    return e;
}

// Runs `open`, which may open a menu; records the menu's entries ("-" for a separator, a
// trailing " [aus]" for a disabled entry) and triggers the entry `choose` (empty: closes the
// menu). An empty list: no menu opened.
QStringList runMenu(QObject *context, const std::function<void()> &open, const QString &choose = QString())
{
    QStringList entries;
    QTimer timer;
    timer.setSingleShot(true);
    // The list is captured by reference, which holds because the timer is local and can't fire
    // after this function has returned.
    QObject::connect(&timer, &QTimer::timeout, context, [&entries, choose] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                entries << QStringLiteral("-");
            else
                entries << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" [aus]"));
            // Separators are left out here because their text is empty and would otherwise match
            // an empty `choose`.
            if (!action->isSeparator() && action->text() == choose)
                chosen = action;
        }
        // Triggering is synchronous: slots connected directly to the action, and dialogs they run,
        // finish before the menu is closed. Tests therefore queue their answers before calling
        // this function.
        if (chosen && chosen->isEnabled())
            chosen->trigger();
        menu->close();
    });
    timer.start(0);
    open();
    // If no menu opened, `open` came back without the timer having fired. Stopping it keeps it
    // from reading a popup later, and the list stays empty.
    timer.stop();
    return entries;
}

// The full menu of a region that has a value and a label. The tests address entries by position:
// index 5 is the entry that deletes the label, index 3 is a separator.
const QStringList kColourMenu = {"Farbsystem…", "Symbolsystem…", "Datenbank-Analyse…", "-",
                                 "Beschriftung bearbeiten…", "Beschriftung löschen", "-", "Ergebnis löschen", "-",
                                 "Region ausblenden"};

} // namespace

// Each test opens its own analysis view and drives the menus through runMenu, comparing the
// recorded entries as a whole. The regions are 0 "Leber", 1 "Galle" and 2 with a blank label.
class TestRegionContextMenus : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestHome::reset(); }

    void colourMenuEntries_data()
    {
        QTest::addColumn<int>("region");
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<QStringList>("entries");

        // Values are listed by region index, and -1 stands for a region without a value.
        QTest::newRow("with value and label") << 0 << QList<int>{500, 600, 700} << kColourMenu;
        // Without a value the entry that deletes the result is missing along with its separator;
        // it is not merely disabled.
        QTest::newRow("without value") << 1 << QList<int>{500, -1, 700}
                                       << QStringList{"Farbsystem…", "Symbolsystem…", "Datenbank-Analyse…", "-",
                                                      "Beschriftung bearbeiten…", "Beschriftung löschen", "-",
                                                      "Region ausblenden"};
        QTest::newRow("before any value") << 0 << QList<int>{}
                                          << QStringList{"Farbsystem…", "Symbolsystem…", "Datenbank-Analyse…", "-",
                                                         "Beschriftung bearbeiten…", "Beschriftung löschen", "-",
                                                         "Region ausblenden"};
        // The label of region 2 consists of two spaces, which counts as no label. The entry stays
        // in its place but is disabled, unlike the missing result entry.
        QStringList blank = kColourMenu;
        blank[5] = QStringLiteral("Beschriftung löschen [aus]");
        QTest::newRow("blank label") << 2 << QList<int>{500, 600, 700} << blank;
    }

    void colourMenuEntries()
    {
        QFETCH(int, region);
        QFETCH(QList<int>, values);
        QFETCH(QStringList, entries);
        auto module = openAnalysis();
        QVERIFY(module);
        // An empty list means that no values are set at all, which is the state before the first
        // analysis.
        if (!values.isEmpty())
            module->setAnalysisValuesFromCamera(values);
        QCOMPARE(runMenu(this, [&] { module->showColorRegionContextMenu(region, QCursor::pos()); }), entries);
    }

    // The entries that edit the region in this analysis, and the menus that do not open.
    void colourMenuActions()
    {
        ScriptedPrompts prompts;
        DialogAnswerer answers;
        auto module = openAnalysis();
        QVERIFY(module);
        module->setAnalysisValuesFromCamera({500, 600, 700});
        // Returns the recorded entries as well, so the same helper serves to trigger an entry and,
        // with an empty one, just to look at the menu.
        const auto choose = [&](int region, const QString &entry) {
            return runMenu(this, [&] { module->showColorRegionContextMenu(region, QCursor::pos()); }, entry);
        };

        // Has to be queued before the entry is chosen, because the dialog opens while choose is
        // still running.
        answers.answer([](QDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Beschriftung bearbeiten"));
            dialog->findChild<QLineEdit *>()->setText(QStringLiteral("Leber links"));
            dialog->accept();
        });
        choose(0, QStringLiteral("Beschriftung bearbeiten…"));
        QCOMPARE(module->effectiveRegionLabel(0), QStringLiteral("Leber links"));

        // Deleting the label asks nothing; afterwards the entry is disabled.
        choose(0, QStringLiteral("Beschriftung löschen"));
        QCOMPARE(module->effectiveRegionLabel(0), QString());
        QVERIFY(choose(0, QString()).contains(QStringLiteral("Beschriftung löschen [aus]")));

        // Deleting the result asks whether the label should go too. "No" keeps the label, yet the
        // value is deleted all the same: 600 becomes -1 and the neighbours keep theirs.
        prompts.expectMessage(QStringLiteral("Soll die Beschriftung für diese Sitzung auch gelöscht werden?"),
                              QMessageBox::No);
        choose(1, QStringLiteral("Ergebnis löschen"));
        QCOMPARE(module->analysisValues(), (QList<int>{500, -1, 700}));
        QCOMPARE(module->effectiveRegionLabel(1), QStringLiteral("Galle"));

        // The question is matched by the region's label in quotation marks, which ties it to
        // region 1.
        prompts.expectMessage(QStringLiteral("„Galle“"), QMessageBox::Yes);
        choose(1, QStringLiteral("Region ausblenden"));
        QCOMPARE(module->hiddenAnalyseRegions(), QSet<int>{1});

        // No menu for a hidden region, a region outside the list, or without the form's region.
        QVERIFY(choose(1, QString()).isEmpty());
        // There are three regions, so 3 is the first index past the end.
        QVERIFY(choose(3, QString()).isEmpty());
        QVERIFY(choose(-1, QString()).isEmpty());
        // Proves that the expected questions and dialogs really came up; one that did not would
        // still be pending.
        QCOMPARE(prompts.pending(), 0);
        QCOMPARE(answers.pending(), 0);
    }

    void databaseMenus()
    {
        ScriptedPrompts prompts;
        DialogAnswerer answers;
        auto module = openAnalysis();
        QVERIFY(module);
        // Mode 2 is the display mode in which the database menus are tested; the second list given
        // to the results names the region of each one, so "Arnika" belongs to region 0 and
        // "Calendula" to region 1.
        module->setDisplayMode(2, false);
        module->setDatabaseResults({entry(QStringLiteral("Arnika")), entry(QStringLiteral("Calendula"), pictureData(3, 3))},
                                   {0, 1});
        // Two menus exist for a region in this mode: this one for the region itself, the next one
        // for its database result.
        const auto regionMenu = [&](int region, const QString &choose = QString()) {
            return runMenu(this, [&] { module->showDbRegionContextMenu(region, QCursor::pos()); }, choose);
        };
        const auto resultMenu = [&](int region, const QString &choose = QString()) {
            return runMenu(this, [&] { module->showDbResultContextMenu(region, QCursor::pos()); }, choose);
        };

        const QStringList withoutPicture = {"Farbsystem…", "Symbolsystem…", "-", "Bearbeiten…", "-", "Bild ersetzen…",
                                            "Bild entfernen [aus]", "-", "Wähle aus Datenbank…", "-",
                                            "Ergebnis löschen", "-", "Region ausblenden"};
        QCOMPARE(resultMenu(0), withoutPicture);
        QStringList withPicture = withoutPicture;
        withPicture[6] = QStringLiteral("Bild entfernen");
        QCOMPARE(resultMenu(1), withPicture);
        // Region 2 has no result, so its result menu does not open, while its region menu does and
        // offers no entries for editing, picture or deletion.
        QVERIFY(resultMenu(2).isEmpty());
        QCOMPARE(regionMenu(2), (QStringList{"Farbsystem…", "Symbolsystem…", "-", "Wähle aus Datenbank…", "-",
                                             "Region ausblenden"}));

        // Result 1 is the one created with a picture, so the entry is enabled and leaves the
        // picture data empty.
        resultMenu(1, QStringLiteral("Bild entfernen"));
        QVERIFY(module->databaseResults().at(1).picture.isEmpty());

        answers.answer([](QDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Ergebnis bearbeiten"));
            // The second line edit holds the name, as the check on the result's name below shows.
            dialog->findChildren<QLineEdit *>().at(1)->setText(QStringLiteral("Arnica"));
            dialog->accept();
        });
        resultMenu(0, QStringLiteral("Bearbeiten…"));
        QCOMPARE(module->databaseResults().at(0).name, QStringLiteral("Arnica"));

        // An empty path is what a Qt file dialog returns when it is cancelled.
        prompts.expectFile(QString(), QStringLiteral("Bild ersetzen"));
        resultMenu(0, QStringLiteral("Bild ersetzen…"));

        // Answering "No" does not keep the result: the entry deletes it regardless, as the two
        // checks below show.
        prompts.expectMessage(QStringLiteral("Ergebnis löschen"), QMessageBox::No);
        resultMenu(0, QStringLiteral("Ergebnis löschen"));
        // Results and their regions are removed together, so the two lists stay parallel.
        // "Calendula" moves from index 0 + 1 to 0 but still belongs to region 1.
        QCOMPARE(module->databaseResultRegions(), QList<int>{1});
        QCOMPARE(module->databaseResults().at(0).name, QStringLiteral("Calendula"));

        // A hidden region's database menu keeps "Region ausblenden" disabled.
        prompts.expectMessage(QStringLiteral("„Leber“"), QMessageBox::Yes);
        regionMenu(0, QStringLiteral("Region ausblenden"));
        // The colour menu does not open for a hidden region, but this one does, so its other
        // entries remain available.
        QVERIFY(regionMenu(0).contains(QStringLiteral("Region ausblenden [aus]")));
        QCOMPARE(prompts.pending(), 0);
    }

    // A right click on the picture or in the region list opens the menu of the display mode and
    // of the region's database result.
    void rightClicksOpenTheMenuOfTheMode()
    {
        auto module = openAnalysis();
        QVERIFY(module);
        module->setAnalysisValuesFromCamera({500, 600, 700});
        QGraphicsView *view = module->form()->graphicsView_analyse;
        QWidget *viewport = view->viewport();
        // Sends the event to the viewport, with the position in viewport coordinates and the
        // matching global one. sendEvent delivers at once, so a menu it opens is running while
        // runMenu's timer waits.
        const auto onPicture = [&](int region) {
            return runMenu(this, [&] {
                const QPoint at = view->mapFromScene(module->templateData().regions[region].geometry[0]);
                QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
                QApplication::sendEvent(viewport, &event);
            });
        };
        QListWidget *list = module->form()->listWidget_analyseRegions;
        // Finds the row by the region index stored in the item, not by its position, so the test
        // does not depend on the list's order. If no row matches, no menu opens and the result is
        // empty.
        const auto inList = [&](int region) {
            return runMenu(this, [&] {
                for (int row = 0; row < list->count(); ++row) {
                    if (list->item(row)->data(Qt::UserRole).toInt() == region)
                        module->onAnalyseRegionsListContextMenu(list->visualItemRect(list->item(row)).center());
                }
            });
        };

        QCOMPARE(onPicture(1), kColourMenu);
        QCOMPARE(inList(0), kColourMenu);
        // The right click in the list also selects the region it hit.
        QCOMPARE(module->selectedAnalyseRegions(), QSet<int>{0});

        module->setDisplayMode(2, false);
        // Only region 1 has a result, so the same click must lead to the result menu there and to
        // the plain region menu on region 0.
        module->setDatabaseResults({entry(QStringLiteral("Arnika"))}, {1});
        // Index 3 tells the menus apart: "Bearbeiten…" in the result menu, "Wähle aus Datenbank…"
        // in the region menu, a separator in the colour menu. value() gives an empty string if no
        // menu opened, so the comparison fails cleanly instead of reading past the end.
        QCOMPARE(onPicture(1).value(3), QStringLiteral("Bearbeiten…"));
        QCOMPARE(onPicture(0).value(3), QStringLiteral("Wähle aus Datenbank…"));
        QCOMPARE(inList(1).value(3), QStringLiteral("Bearbeiten…"));
        // The new selection replaces region 0 from the earlier click instead of adding to it.
        QCOMPARE(module->selectedAnalyseRegions(), QSet<int>{1});
    }
};

QIVO_TEST_MAIN(TestRegionContextMenus)
#include "tst_regioncontextmenus.moc"
