// The one folder walk: hostile link trees end and stay inside the root; normal trees keep order.
#include "TestMain.h"

#include "HostileTrees.h"
#include "app/core/FileWriting.h"
#include "app/core/FolderWalk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

// Tests FolderWalk in its two uses: the static files(), which returns one flat list, and an object
// whose entries() is asked folder by folder, as walkTree does. Each test builds its tree in a
// fresh temporary folder and compares paths relative to the root, so the random folder name drops
// out. The hostile rows hold both uses against the list HostileTrees returns on building, while
// the remaining tests pin down links, order, hidden entries and missing roots.
Q_DECLARE_METATYPE(QList<HostileTrees::Kind>)

namespace {

// Sorting makes the comparison independent of walk order, so the expected list must be sorted too.
// Duplicates stay in, so a file found twice fails the test.
QStringList relativeSorted(const QString &root, const QStringList &paths)
{
    QStringList relative;
    for (const QString &path : paths)
        relative << QDir(root).relativeFilePath(path);
    std::sort(relative.begin(), relative.end());
    return relative;
}

// A tree built the way the windows build theirs: one folder at a time, going on with the
// folders the walk returns. Stops (and fails) beyond a bound instead of running for ever.
bool walkTree(FolderWalk &walk, const QString &folder, QStringList &files, int &folders)
{
    // The counter is shared by the whole recursion and includes the root; the 1001st folder ends
    // it.
    if (++folders > 1000)
        return false;
    const QFileInfoList entries = walk.entries(folder, QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        // isDir() follows links, so a returned link to a folder is entered like a real one. Only
        // the walk itself keeps a loop from recurring here.
        if (entry.isDir()) {
            if (!walkTree(walk, entry.filePath(), files, folders))
                return false;
        } else if (entry.fileName().endsWith(QLatin1String(".pro"))) {
            files << entry.filePath();
        }
    }
    return true;
}

void touch(const QString &path)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    // An empty string from write() means success.
    QCOMPARE(FileWriting::write(path, QByteArray()), QString());
}

} // namespace

class TestFolderWalk : public QObject
{
    Q_OBJECT

private slots:
    void hostileTrees_data()
    {
        QTest::addColumn<QList<HostileTrees::Kind>>("kinds");
        for (const HostileTrees::Kind kind : HostileTrees::all())
            QTest::newRow(HostileTrees::name(kind)) << QList<HostileTrees::Kind>{kind};
        QTest::newRow("all at once") << HostileTrees::all();
    }

    void hostileTrees()
    {
        QFETCH(QList<HostileTrees::Kind>, kinds);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString root = dir.filePath(QStringLiteral("Databases"));
        // A sibling of the root, so links can leave the root and still end in the temporary
        // folder.
        const QString outside = dir.filePath(QStringLiteral("Fremd"));
        const QStringList expected = kinds.size() == 1 ? HostileTrees::build(kinds.first(), root, outside)
                                                       : HostileTrees::buildAll(root, outside);
        // An empty expectation would also match a walk that finds nothing.
        QVERIFY(!expected.isEmpty());

        // The flat list: each file once, nothing from outside the root.
        const QStringList files = FolderWalk::files(root, {QStringLiteral("*.pro")});
        QCOMPARE(relativeSorted(root, files), expected);

        // A tree built level by level ends and shows the same files.
        FolderWalk walk(root);
        QStringList treeFiles;
        int folders = 0;
        QVERIFY(walkTree(walk, root, treeFiles, folders));
        QCOMPARE(relativeSorted(root, treeFiles), expected);
    }

    // A link inside the tree is entered only to a folder the walk would not reach at its place.
    void linkInsideTheTree()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString root = dir.path();
        touch(root + QStringLiteral("/.versteckt/h.pro"));
        touch(root + QStringLiteral("/sub/b.pro"));
        QVERIFY(QFile::link(QStringLiteral(".versteckt"), root + QStringLiteral("/sichtbar")));
        QVERIFY(QFile::link(QStringLiteral(".versteckt"), root + QStringLiteral("/zweit")));
        QVERIFY(QFile::link(QStringLiteral("sub"), root + QStringLiteral("/alias")));
        // Without QDir::Hidden, .versteckt is not reached at its own place, so the first link by
        // name, sichtbar, supplies h.pro and zweit adds nothing. alias is skipped although it
        // sorts before sub, because sub is reached anyway.
        const QStringList files = FolderWalk::files(root, {QStringLiteral("*.pro")}, {}, QDir::Name);
        QCOMPARE(relativeSorted(root, files), (QStringList{QStringLiteral("sichtbar/h.pro"), QStringLiteral("sub/b.pro")}));
        // Now .versteckt is walked itself, so both links to it drop out.
        const QStringList withHidden = FolderWalk::files(root, {QStringLiteral("*.pro")}, QDir::Hidden, QDir::Name);
        QCOMPARE(relativeSorted(root, withHidden),
                 (QStringList{QStringLiteral(".versteckt/h.pro"), QStringLiteral("sub/b.pro")}));
    }

    void normalTreeOrder()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString root = dir.path();
        for (const char *name : {"b.pro", "A.pro", "z/y.pro", "z/x/w.pro", "c/v.pro", "c/.h.pro", ".hid/u.pro",
                                 "c/t.json"})
            touch(root + QLatin1Char('/') + QLatin1String(name));

        const QStringList files =
            FolderWalk::files(root, {QStringLiteral("*.pro")}, {}, QDir::Name | QDir::IgnoreCase);
        QStringList relative;
        for (const QString &file : files) {
            QVERIFY(file.startsWith(root + QLatin1Char('/')));
            relative << QDir(root).relativeFilePath(file);
        }
        // Not sorted, as order is the point: a folder's files precede its subfolders, so z/y.pro
        // comes before z/x/w.pro.
        QCOMPARE(relative, (QStringList{QStringLiteral("A.pro"), QStringLiteral("b.pro"), QStringLiteral("c/v.pro"),
                                        QStringLiteral("z/y.pro"), QStringLiteral("z/x/w.pro")}));

        const QStringList withHidden = FolderWalk::files(root, {QStringLiteral("*.pro")}, QDir::Hidden);
        // The five above plus c/.h.pro and .hid/u.pro; c/t.json fails the name filter.
        QCOMPARE(withHidden.size(), 7);
    }

    void rootThatIsNoFolder()
    {
        QTemporaryDir dir;
        QVERIFY(FolderWalk::files(dir.filePath(QStringLiteral("fehlt"))).isEmpty());
        // QDir takes an empty path as the current folder, which must not be listed here.
        QVERIFY(FolderWalk::files(QString()).isEmpty());
        QVERIFY(!FolderWalk(dir.filePath(QStringLiteral("fehlt"))).isValid());
    }
};

QIVO_TEST_MAIN(TestFolderWalk)
#include "tst_folderwalk.moc"
