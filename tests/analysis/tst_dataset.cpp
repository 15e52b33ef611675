// The first data set: what the first start installs into a fresh data folder, how a start
// completes an interrupted or failed installation without replacing files, and that the
// shipped files read back through the program's own readers.
#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"
#include "TestHome.h"
#include "TestMain.h"

#include "analysis/core/DataSetInstaller.h"
#include "mainwindow/core/BackupCopy.h"
#include "analysis/core/LevelSystemFiles.h"
#include "app/core/AppPaths.h"
#include "app/core/GlobalValues.h"
#include "databases/core/ProDatabaseFile.h"
#include "databases/core/ProDatabaseReader.h"
#include "mainwindow/Camera.h"
#include "mainwindow/CameraForm.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

namespace {

// The six permission bits that an installed file must not have. The tests check that none of them
// is set, not for one exact mode.
constexpr QFileDevice::Permissions kOthersOrGroup = QFileDevice::ReadGroup | QFileDevice::WriteGroup
    | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

// Lists the plain files of one folder, hidden ones included and subfolders left out. It also takes
// resource paths, and the order by name lets a shipped and an installed folder be compared
// directly. A folder that does not exist gives an empty list.
QStringList files(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QString folderOf(AppPaths::Folder which)
{
    return AppPaths::folder(which);
}

// Creates the parent folders first, since QFile makes none, and replaces the content of an
// existing file. A failing QVERIFY marks the test as failed but leaves only this helper, not the
// test that called it.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened gives the same empty array as an empty one, so callers compare with
// content they know.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes the flag straight into the settings file. The local QSettings object stores it at the
// latest when it is destroyed, so a window constructed afterwards reads it.
void setFirstStartFlag(bool value)
{
    QSettings settings(AppPaths::settingsFilePath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Camera/isFirstStartAfterInstallation"), value);
}

// A missing entry counts as true, that is, as a first start still to be done. A false result
// therefore proves that the value was really stored.
bool storedFirstStartFlag()
{
    const QSettings settings(AppPaths::settingsFilePath(), QSettings::IniFormat);
    return settings.value(QStringLiteral("Camera/isFirstStartAfterInstallation"), true).toBool();
}

} // namespace

// The tests act out program starts by constructing main windows on prepared folders. Where a start
// has to end, its window stands in an inner block and calls writeSettings() last, so what follows
// sees only the files and settings left on disk.
class TestDataSet : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test, so no installed file or stored flag carries over from the one before;
    // the first test relies on there being no data folder at all.
    void init() { TestHome::reset(); }

    void firstStartInstallsTheDataSetForTheOwnerOnly()
    {
        QVERIFY(!QFileInfo::exists(AppPaths::dataFolder()));
        {
            const auto camera = constructMainWindow();
            // The remembered level system (a shipped one by default) is loaded after the
            // installation, in the same start.
            QCOMPARE(GlobalValues::currentEbenenSystem().name, QStringLiteral("Dr. Velmarek"));
            QCOMPARE(GlobalValues::currentEbenenSystem().ebenen.size(), 5);
            // The choice offers the shipped systems at once, the remembered one chosen.
            const QComboBox *choice = camera->form()->comboBox_ebenenModus;
            // Two entries stand beside the seven shipped level systems, one for each file in the
            // levels resource.
            QCOMPARE(choice->count(), 2 + 7);
            // The choice holds the file name as its data, while the loaded system reports its
            // display name, "Dr. Velmarek".
            QCOMPARE(choice->currentData().toString(), QStringLiteral("Dr_Velmarek.json"));
            QVERIFY(!camera->isDataSetIncomplete());
            // Stores the settings before the window goes, so that the flag can be read from the
            // file after the block.
            camera->writeSettings();
        }
        const QList<std::pair<QString, QString>> installs = {
            {DataSetInstaller::databasesResource(), folderOf(AppPaths::Folder::Databases)},
            {DataSetInstaller::levelsResource(), folderOf(AppPaths::Folder::Levels)},
            {DataSetInstaller::templatesResource(), folderOf(AppPaths::Folder::Templates)}};
        for (const auto &[resource, folder] : installs) {
            const QStringList shipped = files(resource);
            QVERIFY2(!shipped.isEmpty(), qPrintable(resource));
            // Equal lists mean that nothing is missing and also that nothing besides the shipped
            // files was put there.
            QCOMPARE(files(folder), shipped);
            for (const QString &name : shipped) {
                const QFileInfo info(folder + QLatin1Char('/') + name);
                // Files in Qt resources are read-only, and a copy can take that over. The owner's
                // write permission is therefore checked by itself, as the user has to be able to
                // change the installed files.
                QVERIFY2(info.permissions() & QFileDevice::WriteOwner, qPrintable(info.filePath()));
                QVERIFY2(info.permissions() & QFileDevice::ReadOwner, qPrintable(info.filePath()));
                QVERIFY2(!(info.permissions() & kOthersOrGroup), qPrintable(info.filePath()));
                // The bytes are compared too, since a copy that broke off would still have the
                // right name.
                QCOMPARE(readFile(info.filePath()), readFile(resource + QLatin1Char('/') + name));
            }
        }
        QVERIFY(files(folderOf(AppPaths::Folder::Templates)).contains(QStringLiteral("Templates_Fokustexte.json")));
        QSettings settings(AppPaths::settingsFilePath(), QSettings::IniFormat);
        QCOMPARE(settings.value(QStringLiteral("Camera/isFirstStartAfterInstallation")).toBool(), false);
    }

    // A first start that ended while installing (killed, power gone) left some folders partly
    // filled and the flag set: the next start adds every missing file and replaces none.
    void anInterruptedFirstStartIsCompleted()
    {
        const QString databases = folderOf(AppPaths::Folder::Databases);
        const QString templates = folderOf(AppPaths::Folder::Templates);
        const QStringList shippedDatabases = files(DataSetInstaller::databasesResource());
        // With more than two files, the first, the second and the last are different ones. The
        // last is thus missing before the start and shows that the gap was filled.
        QVERIFY(shippedDatabases.size() > 2);
        // The first shipped database was copied, the second was changed since; the user's own
        // database and letterhead are there too.
        const QString first = databases + QLatin1Char('/') + shippedDatabases.at(0);
        const QString changed = databases + QLatin1Char('/') + shippedDatabases.at(1);
        writeFile(first, readFile(DataSetInstaller::databasesResource() + QLatin1Char('/') + shippedDatabases.at(0)));
        // Text that no installer would write, so it tells afterwards whether the existing file was
        // kept.
        writeFile(changed, "changed");
        writeFile(databases + QStringLiteral("/Mine.pro"), "mine");
        // Both names belong to shipped templates, which the comparison of the folder lists further
        // down confirms. They stand for files the user has changed, not for additional ones.
        writeFile(templates + QStringLiteral("/Briefkopf_Header.html"), "<p>my letterhead</p>");
        writeFile(templates + QStringLiteral("/Templates_Sendetexte.json"), "{\"Mein Text\": \"Mein Text\"}");
        {
            const auto camera = constructMainWindow();
            QVERIFY(!camera->isDataSetIncomplete());
            camera->writeSettings();
        }

        const QStringList present = files(databases);
        QStringList expected = shippedDatabases;
        expected << QStringLiteral("Mine.pro");
        // Compared as sets because "Mine.pro" is appended at the end of the expected list, while
        // the folder is listed by name.
        QCOMPARE(QSet<QString>(present.cbegin(), present.cend()), QSet<QString>(expected.cbegin(), expected.cend()));
        QCOMPARE(readFile(changed), QByteArray("changed"));
        QCOMPARE(readFile(databases + QStringLiteral("/Mine.pro")), QByteArray("mine"));
        const QString lastShipped = shippedDatabases.last();
        // This file was not there before the start, so equal bytes show a complete copy from the
        // resource.
        QCOMPARE(readFile(databases + QLatin1Char('/') + lastShipped),
                 readFile(DataSetInstaller::databasesResource() + QLatin1Char('/') + lastShipped));
        QCOMPARE(files(templates), files(DataSetInstaller::templatesResource()));
        QCOMPARE(readFile(templates + QStringLiteral("/Briefkopf_Header.html")), QByteArray("<p>my letterhead</p>"));
        QCOMPARE(readFile(templates + QStringLiteral("/Templates_Sendetexte.json")),
                 QByteArray("{\"Mein Text\": \"Mein Text\"}"));
        const QFileInfo focus(templates + QStringLiteral("/Templates_Fokustexte.json"));
        // A template added by the completing start gets the same permissions as one from an
        // undisturbed first start.
        QVERIFY(focus.permissions() & QFileDevice::WriteOwner);
        QVERIFY(!(focus.permissions() & kOthersOrGroup));
        QCOMPARE(files(folderOf(AppPaths::Folder::Levels)), files(DataSetInstaller::levelsResource()));
        QCOMPARE(storedFirstStartFlag(), false);
    }

    // An installer that fails leaves the first start to be completed by the next one. A regular
    // file stands where the level folder goes.
    void aFailedInstallKeepsTheFirstStartOpen()
    {
        const QString levels = folderOf(AppPaths::Folder::Levels);
        // With a regular file at this path the folder cannot be created, so this one installation
        // fails on any run, whatever the user's rights are.
        writeFile(levels, "no folder");
        {
            const auto camera = constructMainWindow();
            QVERIFY(camera->isDataSetIncomplete());
            camera->writeSettings();
        }
        // The failure concerns the levels alone; the databases are installed completely in the
        // same start.
        QCOMPARE(files(folderOf(AppPaths::Folder::Databases)), files(DataSetInstaller::databasesResource()));
        // The flag still counts as set after writeSettings(), which is what makes the next start
        // try again.
        QCOMPARE(storedFirstStartFlag(), true);

        // With the obstacle gone, the second window installs the levels, offers them in its choice
        // at once and ends the first start.
        QVERIFY(QFile::remove(levels));
        {
            const auto camera = constructMainWindow();
            QVERIFY(!camera->isDataSetIncomplete());
            QCOMPARE(camera->form()->comboBox_ebenenModus->count(), 2 + 7);
            camera->writeSettings();
        }
        QCOMPARE(files(levels), files(DataSetInstaller::levelsResource()));
        QCOMPARE(storedFirstStartFlag(), false);
    }

    void flagOffInstallsNothing()
    {
        setFirstStartFlag(false);
        // The returned window is not kept, so it is destroyed again in this same statement; only
        // its effect on the folders matters.
        constructMainWindow();
        // The check is for the folders themselves, not just for files in them: with the flag off
        // they are not even created.
        for (const AppPaths::Folder folder :
             {AppPaths::Folder::Databases, AppPaths::Folder::Levels, AppPaths::Folder::Templates})
            QVERIFY2(!QFileInfo::exists(folderOf(folder)), qPrintable(folderOf(folder)));
    }

    // Every shipped database reads back through the remedy-database reader: the information
    // row first, the entries in the order of their text file, and their send text from the
    // information row where they have none.
    void installedDatabasesReadBack()
    {
        const QString folder = AppPaths::ensureFolder(AppPaths::Folder::Databases);
        // Copies the shipped databases directly, without a main window, so that only the files and
        // their reader are under test.
        QVERIFY(BackupCopy::copyDirectoryFiles(DataSetInstaller::databasesResource(), folder, true));
        const QStringList databases = files(folder);
        QVERIFY(databases.size() >= 10);
        for (const QString &name : databases) {
            QList<ProDatabaseRow> rows;
            QCOMPARE(readProDatabaseFile(folder + QLatin1Char('/') + name, &rows), ProFileRead::Ok);
            // At least the information row and five entries. This also makes the access to the
            // first row below valid.
            QVERIFY2(rows.size() >= 6, qPrintable(name));
            QCOMPARE(rows.first().id, 1);
            // The information row has to carry a real description, neither nothing nor the bare
            // word "DB_Beschreibung".
            QVERIFY2(!rows.first().column2.isEmpty() && rows.first().column2 != QLatin1String("DB_Beschreibung"),
                     qPrintable(name));
            // Starts at 1 because row 0 is the information row and not an entry.
            for (int i = 1; i < rows.size(); ++i)
                QVERIFY2(!rows.at(i).column1.isEmpty(), qPrintable(name));
        }

        QList<ProDatabaseRow> rows;
        QCOMPARE(readProDatabaseFile(folder + QStringLiteral("/Farben.pro"), &rows), ProFileRead::Ok);
        // Row 0 is the information row, so the first colour stands at index 1. Red, orange and
        // black are not in alphabetical order, which shows that the order of the file is kept.
        QCOMPARE(rows.at(1).column1, QStringLiteral("Rot"));
        QCOMPARE(rows.at(2).column1, QStringLiteral("Orange"));
        QCOMPARE(rows.last().column1, QStringLiteral("Schwarz"));
        const QList<DatenbankForm> merged =
            mergeProDatabases({folder + QStringLiteral("/Farben.pro")}, ProMergeKind::Analysis);
        // Merging leaves out the information row: n rows read give n - 1 entries, and "Rot" moves
        // from index 1 to index 0.
        QCOMPARE(merged.size(), rows.size() - 1);
        QCOMPARE(merged.first().text, QStringLiteral("Rot"));
        QVERIFY(merged.first().beschreibung.startsWith(QStringLiteral("Warme Grundfarbe")));
        // This sentence reaches the entry through the merge, which fills in the send text.
        QCOMPARE(merged.first().sendeText, QStringLiteral("Die Farbe wirkt ausgleichend."));
    }

    // The shipped level systems and templates are in the formats their readers expect.
    void shippedLevelsAndTemplatesParse()
    {
        const QStringList levels = files(DataSetInstaller::levelsResource());
        // The same seven that the first-start test expects in the level choice; a system added to
        // the resource changes both numbers.
        QCOMPARE(levels.size(), 7);
        for (const QString &name : levels) {
            const QByteArray bytes = readFile(DataSetInstaller::levelsResource() + QLatin1Char('/') + name);
            const QJsonObject object = QJsonDocument::fromJson(bytes).object();
            // The number of keys is fixed at 14, however many levels a system has. Bytes that are
            // no valid JSON give an empty object and fail here with 0.
            QCOMPARE(object.size(), 14);
            const SingleEbeneStruct system = LevelSystemFiles::parseLevelSystem(bytes);
            QVERIFY2(system.ebenen.size() >= 2 && system.ebenen.size() <= 12, qPrintable(name));
            // Each level is a pair of name and colour; the colour has to be one that QColor can
            // read.
            for (const auto &level : system.ebenen)
                QVERIFY2(QColor::fromString(level.second).isValid(), qPrintable(name));
        }
        const SingleEbeneStruct coaching = LevelSystemFiles::parseLevelSystem(
            readFile(DataSetInstaller::levelsResource() + QStringLiteral("/9-Ebenen-Coaching.json")));
        QCOMPARE(coaching.ebenen.size(), 9);
        // The sixth level, at index 5. The space after the name belongs to the shipped text, so
        // the reader must not trim it.
        QCOMPARE(coaching.ebenen.at(5), (QPair<QString, QString>{QStringLiteral("genetisch "), QStringLiteral("#035a23")}));
        for (const char *name : {"Templates_Sendetexte.json", "Templates_Fokustexte.json"}) {
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(
                readFile(DataSetInstaller::templatesResource() + QLatin1Char('/') + QLatin1String(name)), &error);
            QCOMPARE(error.error, QJsonParseError::NoError);
            QVERIFY(document.object().size() >= 10);
            // Each template file is one flat object whose values are all texts; a nested object or
            // a number would fail here.
            for (const QJsonValue &value : document.object())
                QVERIFY(value.isString());
        }
    }

    void copyKeepsOrReplacesAndSkipsFolderLinks()
    {
        const QString from = TestHome::root() + QStringLiteral("/copy-from");
        const QString to = TestHome::root() + QStringLiteral("/copy-to");
        // Both folders are emptied first, because files left in them would change what the copy
        // finds and what it meets in the target.
        QDir(from).removeRecursively();
        QDir(to).removeRecursively();
        writeFile(from + QStringLiteral("/a.txt"), "new a");
        writeFile(from + QStringLiteral("/sub/b.txt"), "new b");
        // The link points from the subfolder back to the source itself. A copy that followed it
        // would go through sub/loop/sub/loop and so on without end.
        QVERIFY(QFile::link(from, from + QStringLiteral("/sub/loop")));
        writeFile(to + QStringLiteral("/a.txt"), "old a");

        // Without covering, an existing file stops the copy where it stands; with it, the file
        // is replaced. The link back to the source is never followed.
        QVERIFY(!BackupCopy::copyDirectoryFiles(from, to, false));
        QCOMPARE(readFile(to + QStringLiteral("/a.txt")), QByteArray("old a"));
        QVERIFY(BackupCopy::copyDirectoryFiles(from, to, true));
        QCOMPARE(readFile(to + QStringLiteral("/a.txt")), QByteArray("new a"));
        QCOMPARE(readFile(to + QStringLiteral("/sub/b.txt")), QByteArray("new b"));
        // In the target there is neither a folder nor a working link of that name: the link is
        // left out, not recreated.
        QVERIFY(!QFileInfo::exists(to + QStringLiteral("/sub/loop")));
        // The copy sets the permissions for the owner only even where it replaced an existing
        // file.
        QVERIFY(!(QFileInfo(to + QStringLiteral("/a.txt")).permissions() & kOthersOrGroup));
    }
};

QIVO_TEST_MAIN(TestDataSet)
#include "tst_dataset.moc"
