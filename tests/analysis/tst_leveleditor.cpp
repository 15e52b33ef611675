// The level editor: loading the level-system files into rows, saving every row as a file of
// twelve level objects, refused names, deleting rows, and its place in the main window.
#include "DialogAnswerer.h"
#include "LegibilityCheck.h"
#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"
#include "TestHome.h"
#include "TestMain.h"

#include "analysis/EbenenEditor.h"
#include "analysis/SingleEbene.h"
#include "analysis/core/LevelSystemFiles.h"
#include "app/AppTheme.h"
#include "app/core/AppPaths.h"
#include "mainwindow/Camera.h"
#include "mainwindow/CameraForm.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTextEdit>

namespace {

QString levelsFolder()
{
    return AppPaths::folder(AppPaths::Folder::Levels);
}

// A file that cannot be opened or parsed gives an empty object, so a missing file appears as a
// failed comparison in the caller.
QJsonObject readLevelFile(const QString &name)
{
    QFile file(levelsFolder() + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Creates the folder first, because QFile does not create missing directories. A failing QVERIFY
// leaves only this helper: the failure is recorded, but the calling function carries on. The file
// is closed on return, so a reader started afterwards sees the whole content.
void writeLevelFile(const QString &name, const QJsonObject &object)
{
    QDir().mkpath(levelsFolder());
    QFile file(levelsFolder() + QLatin1Char('/') + name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(object).toJson());
}

// One level as it stands in a system file, where it is the value under its number written as text,
// "0" to "11". The same helper builds input files and expected results.
QJsonObject level(const QString &name, const QString &colour)
{
    return QJsonObject{{QStringLiteral("nameEbene"), name}, {QStringLiteral("colorEbene"), colour}};
}

// Searches all descendants and returns null if none has that name. The callers click the result
// directly, so the object names must match the editor's form.
QPushButton *button(QWidget *parent, const QString &name)
{
    return parent->findChild<QPushButton *>(name);
}

} // namespace

// Checks the editor through its widgets and the files on disk: rows are filled in by the fields,
// saved by the buttons, and read back as JSON or by another editor. ScriptedPrompts holds the
// expected messages and colour inputs, which therefore have to be queued before the step that asks
// for them.
class TestLevelEditor : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestHome::reset(); }

    void savesTwelveLevelObjectsAndReadsThemBack()
    {
        ScriptedPrompts prompts;
        EbenenEditor editor;
        QVERIFY(editor.rows().isEmpty());
        // This button adds an empty row, which has its twelve level lines from the start.
        button(&editor, QStringLiteral("pushButton"))->click();
        QCOMPARE(editor.rows().size(), 1);
        SingleEbene *row = editor.rows().first();
        QCOMPARE(row->levelRows().size(), 12);
        row->nameField()->setText(QStringLiteral("Jahreszeiten"));
        row->descriptionField()->setPlainText(QStringLiteral("Vier Zeiten\ndes Jahres"));
        row->levelRows().at(0).first->setText(QStringLiteral("Frühling"));
        row->levelRows().at(2).first->setText(QStringLiteral("Herbst"));
        prompts.expectInput(QColor(QStringLiteral("#a1b2c3")));
        row->levelRows().at(0).second->click();
        // The button's text is also the stored colour: what it shows here is what the file holds
        // under "colorEbene". A line whose colour was not chosen keeps the text "Color", and that
        // word is saved.
        QCOMPARE(row->levelRows().at(0).second->text(), QStringLiteral("#a1b2c3"));
        prompts.expectInput(QVariant(), false);  // a cancelled colour dialog changes nothing
        row->levelRows().at(2).second->click();
        QCOMPARE(row->levelRows().at(2).second->text(), QStringLiteral("Color"));

        QSignalSpy saved(&editor, &EbenenEditor::settingsSavedInEbenenEditor);
        prompts.expectMessage(QStringLiteral("Settings saved."));
        row->saveButton()->click();  // a row's own save button saves all rows
        QCOMPARE(saved.count(), 1);

        const QJsonObject object = readLevelFile(QStringLiteral("Jahreszeiten.json"));
        // Fourteen entries: the name, the description and twelve levels, unused ones included.
        QCOMPARE(object.size(), 14);
        QCOMPARE(object.value(QStringLiteral("name")).toString(), QStringLiteral("Jahreszeiten"));
        QCOMPARE(object.value(QStringLiteral("beschreibung")).toString(), QStringLiteral("Vier Zeiten\ndes Jahres"));
        for (int i = 0; i < 12; ++i)
            QVERIFY2(object.value(QString::number(i)).isObject(), qPrintable(QString::number(i)));
        QCOMPARE(object.value(QStringLiteral("0")).toObject(), level(QStringLiteral("Frühling"), QStringLiteral("#a1b2c3")));
        QCOMPARE(object.value(QStringLiteral("2")).toObject(), level(QStringLiteral("Herbst"), QStringLiteral("Color")));
        QCOMPARE(object.value(QStringLiteral("11")).toObject(), level(QString(), QStringLiteral("Color")));

        // The main window's reader takes the named levels; a new editor shows the same row.
        SingleEbeneStruct loaded;
        QCOMPARE(LevelSystemFiles::loadLevelSystem(QStringLiteral("Jahreszeiten.json"), &loaded),
                 LevelSystemFiles::LoadResult::Loaded);
        // The two readers differ on purpose of use: this one returns the two named levels, while
        // the editor below returns all twelve, because an empty line there is still a place to
        // fill in.
        QCOMPARE(loaded.ebenen.size(), 2);
        EbenenEditor again;
        QCOMPARE(again.rows().size(), 1);
        const SingleEbeneStruct shown = again.rows().first()->getSingleEbeneStruct();
        QCOMPARE(shown.name, QStringLiteral("Jahreszeiten"));
        QCOMPARE(shown.ebenen.size(), 12);
        QCOMPARE(shown.ebenen.at(0), (QPair<QString, QString>{QStringLiteral("Frühling"), QStringLiteral("#a1b2c3")}));
        // The colour's name in the theme's dark text, which stands out from that fill.
        QCOMPARE(again.rows().first()->levelRows().at(0).second->styleSheet(),
                 QStringLiteral("QPushButton { background-color: #a1b2c3; color: #24292f; border: 1px solid #8c959f; "
                                "border-radius: 3px; padding: 0px 8px; }"));
    }

    void refusesNamesWithoutAFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // The message column holds only a part of the expected text. The first three names would
        // change the path when used as a file name, and the last would leave nothing before the
        // extension.
        QTest::newRow("slash") << QStringLiteral("a/b") << QStringLiteral("must not contain");
        QTest::newRow("backslash") << QStringLiteral("a\\b") << QStringLiteral("must not contain");
        QTest::newRow("dot dot") << QStringLiteral("..") << QStringLiteral("must not contain");
        QTest::newRow("empty") << QString() << QStringLiteral("without a name");
    }

    void refusesNamesWithoutAFileName()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        ScriptedPrompts prompts;
        EbenenEditor editor;
        button(&editor, QStringLiteral("pushButton"))->click();
        button(&editor, QStringLiteral("pushButton"))->click();
        editor.rows().at(0)->nameField()->setText(name);
        // A valid name after the refused one: if saving went on past the first row, "Danach.json"
        // would appear in the folder.
        editor.rows().at(1)->nameField()->setText(QStringLiteral("Danach"));
        QSignalSpy saved(&editor, &EbenenEditor::settingsSavedInEbenenEditor);
        prompts.expectMessage(message);
        button(&editor, QStringLiteral("pushButton_save"))->click();
        // The signal comes once even when a name was refused, so its receivers cannot take it as
        // proof that a file was written.
        QCOMPARE(saved.count(), 1);
        // Nothing is written, neither inside nor beside the folder, and the saving stops there.
        QCOMPARE(QDir(levelsFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        // Where "a/b" or "../b" style names could end up: beside the levels folder instead of in
        // it.
        QVERIFY(!QFileInfo::exists(AppPaths::dataFolder() + QStringLiteral("/b.json")));
        QCOMPARE(prompts.shown().size(), 1);
    }

    // Levels are read by their keys: a file whose objects stop at "4" but hold "6".
    // At the largest type each level keeps its line: no colour button lies over the next, no
    // field or button cuts its text.
    void levelsKeepTheirLinesAtTheLargestType()
    {
        applyAppTypography(qApp, 1.5);
        // The type size applies to the whole application. The guard sets it back on every way out,
        // including the early return of a failing QVERIFY, so later functions run at normal size.
        const auto restore = qScopeGuard([] { applyAppTypography(qApp, 1.0); });
        QJsonObject system{{QStringLiteral("name"), QStringLiteral("Neun Ebenen")},
                           {QStringLiteral("beschreibung"), QStringLiteral("Vom Körper bis zu Einflüssen von außen")}};
        for (int i = 0; i < 9; ++i)
            system.insert(QString::number(i), level(QStringLiteral("genetisch %1").arg(i), QStringLiteral("#035a23")));
        writeLevelFile(QStringLiteral("Neun.json"), system);
        ScriptedPrompts prompts;
        EbenenEditor editor;
        editor.show();
        // Overlaps and cut texts depend on the final geometry, which exists only once the window
        // has been shown and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QStringList found;
        // Only the rules for covered and for cut-off widgets count here; findings of other rules
        // are passed over. All matches are collected first, so one failure message names every
        // affected widget.
        for (const LegibilityCheck::Failure &failure : LegibilityCheck::check(QStringLiteral("Ebenen-Editor"), &editor))
            if (failure.rule == QLatin1String("überdeckt") || failure.rule == QLatin1String("passt nicht"))
                found << failure.toString();
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    void loadsLevelsByKeyAndDeletesRowsWithoutTouchingFiles()
    {
        QJsonObject gaps{{QStringLiteral("name"), QStringLiteral("Lücken")}, {QStringLiteral("beschreibung"), QString()}};
        for (int i = 0; i <= 4; ++i)
            gaps.insert(QString::number(i), level(QStringLiteral("L%1").arg(i), QStringLiteral("#102030")));
        // Key "5" is left out, so counting the objects instead of reading the keys would move "L6"
        // up to place 5.
        gaps.insert(QStringLiteral("6"), level(QStringLiteral("L6"), QStringLiteral("Color")));
        writeLevelFile(QStringLiteral("Luecken.json"), gaps);
        writeLevelFile(QStringLiteral("Andere.json"), QJsonObject{{QStringLiteral("name"), QStringLiteral("Andere")}});

        ScriptedPrompts prompts;
        EbenenEditor editor;
        QCOMPARE(editor.rows().size(), 2);
        // Rows follow the file names: "Andere.json" comes first although it was written last,
        // which puts "Lücken" at index 1.
        const SingleEbeneStruct shown = editor.rows().at(1)->getSingleEbeneStruct();
        QCOMPARE(shown.name, QStringLiteral("Lücken"));
        QCOMPARE(shown.ebenen.at(4).first, QStringLiteral("L4"));
        // The missing key gives an empty pair that holds its place, and "L6" stays at index 6.
        QCOMPARE(shown.ebenen.at(5), (QPair<QString, QString>{}));
        QCOMPARE(shown.ebenen.at(6), (QPair<QString, QString>{QStringLiteral("L6"), QStringLiteral("Color")}));

        // Deleting takes the row out of the editor at once; the file behind it is not touched,
        // then or on a later save.
        editor.rows().at(0)->deleteButton()->click();
        QCOMPARE(editor.rows().size(), 1);
        QCOMPARE(editor.rows().first()->nameField()->text(), QStringLiteral("Lücken"));
        QVERIFY(QFileInfo::exists(levelsFolder() + QStringLiteral("/Andere.json")));
        // Saving writes the remaining row under its name; the deleted system's file stays.
        prompts.expectMessage(QStringLiteral("Settings saved."));
        button(&editor, QStringLiteral("pushButton_save"))->click();
        // The file name is made from the name field, not from the file the row was loaded from.
        // "Lücken" read from "Luecken.json" is therefore written to "Lücken.json", and the old
        // file remains beside it.
        QCOMPARE(QDir(levelsFolder()).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name),
                 (QStringList{QStringLiteral("Andere.json"), QStringLiteral("Luecken.json"), QStringLiteral("Lücken.json")}));
        // The place that was missing is now written out as an object with an empty name and an
        // empty colour, not with "Color" as for a newly added row.
        QCOMPARE(readLevelFile(QStringLiteral("Lücken.json")).value(QStringLiteral("5")).toObject(),
                 level(QString(), QString()));
    }

    // A level system past the size limit is not read: it is named, left as it is, and the
    // systems after it are still shown.
    void aSystemNotReadIsNamedAndTheOthersShown()
    {
        writeLevelFile(QStringLiteral("Andere.json"), QJsonObject{{QStringLiteral("name"), QStringLiteral("Andere")}});
        writeLevelFile(QStringLiteral("Zebra.json"), QJsonObject{{QStringLiteral("name"), QStringLiteral("Zebra")}});
        const QString large = levelsFolder() + QStringLiteral("/Gross.json");
        const qint64 size = 40LL * 1024 * 1024;
        {
            QFile file(large);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // resize() gives the file its length of 40 MiB without the content having to be built
            // in memory. By name it lies between the other two, so "Zebra" can only show up if
            // loading goes on after the refusal.
            QVERIFY(file.resize(size));
        }
        ScriptedPrompts prompts;
        // Queued before the editor is created, because the message already comes from its
        // constructor.
        prompts.expectMessage(QStringLiteral("Gross.json"));
        EbenenEditor editor;
        QCOMPARE(prompts.pending(), 0);
        QCOMPARE(editor.rows().size(), 2);
        QCOMPARE(editor.rows().at(1)->nameField()->text(), QStringLiteral("Zebra"));
        // The unchanged size shows that the refused file was neither emptied nor rewritten.
        QCOMPARE(QFileInfo(large).size(), size);
    }

    // The editor opens from the button beside the level choice; a save there refills the
    // choice once, with the new file and the chosen entry kept.
    void openedFromTheMainWindowRefillsTheChoice()
    {
        skipFirstDataSet();
        // Written before the main window exists, since the choice is filled while the window is
        // constructed.
        writeLevelFile(QStringLiteral("Erste.json"), QJsonObject{{QStringLiteral("name"), QStringLiteral("Erste")},
                                                                 {QStringLiteral("0"), level(QStringLiteral("A"), QStringLiteral("#ff0000"))}});
        const auto camera = constructMainWindow();
        QComboBox *choice = camera->form()->comboBox_ebenenModus;
        // "No system", a separator and the one file, which makes "Erste.json" index 2.
        QCOMPARE(choice->count(), 3);
        choice->setCurrentIndex(2);
        QCOMPARE(camera->lastUsedEbenenSystemName(), QStringLiteral("Erste.json"));

        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Einstellungen gespeichert."));  // the main window speaks German
        DialogAnswerer dialogs;
        dialogs.answer([](QDialog *dialog) {
            auto *editor = qobject_cast<EbenenEditor *>(dialog);
            // A failing check in here returns from the lambda only, and the remaining clicks are
            // then skipped.
            QVERIFY(editor);
            QVERIFY(editor->isModal());
            QCOMPARE(editor->windowModality(), Qt::WindowModal);
            QCOMPARE(editor->rows().size(), 1);
            editor->findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
            // rows() is asked again after the click, so last() is the row just added and not the
            // loaded "Erste".
            editor->rows().last()->nameField()->setText(QStringLiteral("Zweite"));
            editor->rows().last()->levelRows().first().first->setText(QStringLiteral("B"));
            editor->findChild<QPushButton *>(QStringLiteral("pushButton_save"))->click();
            editor->findChild<QPushButton *>(QStringLiteral("pushButton_2"))->click();
        });
        // The button sits on the configuration tab (its click is checked with the form's bindings).
        QVERIFY(QMetaObject::invokeMethod(camera.get(), "on_pushButton_startEbenenEditor_clicked"));
        QCOMPARE(dialogs.shownTitles(), QStringList{QStringLiteral("Ebenen-Editor")});

        QStringList entries;
        for (int i = 0; i < choice->count(); ++i)
            entries << choice->itemData(i).toString();
        // The exact list shows both that the new file was added and that the refill replaced the
        // old entries; filling twice would repeat them.
        QCOMPARE(entries, (QStringList{QStringLiteral("No system"), QStringLiteral("separator"),
                                       QStringLiteral("Erste.json"), QStringLiteral("Zweite.json")}));
        // The new entry sorts behind the chosen one, so the index stays 2; the stored file name is
        // checked as well because an index alone would not show which system is meant.
        QCOMPARE(choice->currentIndex(), 2);
        QCOMPARE(camera->lastUsedEbenenSystemName(), QStringLiteral("Erste.json"));
    }
};

QIVO_TEST_MAIN(TestLevelEditor)
#include "tst_leveleditor.moc"
