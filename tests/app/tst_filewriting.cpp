// The program's one way of writing a file: a failed write, at any step, leaves the old file.
#include "TestMain.h"

#include "FileSizeLimit.h"
#include "app/core/FileWriting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class TestFileWriting : public QObject
{
    Q_OBJECT

    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }

private slots:
    void writesAndReplaces()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("record.json"));
        QCOMPARE(FileWriting::write(path, "first"), QString());
        QCOMPARE(FileWriting::write(path, "second, longer"), QString());
        QCOMPARE(read(path), QByteArray("second, longer"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    // The size limit stands for a full disk: the write fails part-way or at the final flush.
    void failedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("newSize");
        QTest::newRow("cut within the buffer (final flush)") << 228;
        QTest::newRow("cut past the buffer") << 100000;
    }
    void failedWriteKeepsTheOldFile()
    {
        QFETCH(int, newSize);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("record.json"));
        const QByteArray old(64, 'o');
        QCOMPARE(FileWriting::write(path, old), QString());
        QString error;
        {
            FileSizeLimit limit(100);
            error = FileWriting::write(path, QByteArray(newSize, 'n'));
        }
        QVERIFY(!error.isEmpty());
        QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
        QCOMPARE(read(path), old);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    void streamedWriteStopsOnTheFillersError()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("list.txt"));
        QCOMPARE(FileWriting::write(path, "old"), QString());
        const QString error = FileWriting::write(path, [](QIODevice &device) {
            device.write("half");
            return QStringLiteral("abgebrochen");
        });
        QVERIFY(error.contains(QStringLiteral("abgebrochen")));
        QCOMPARE(read(path), QByteArray("old"));
    }

    void unwritableTarget()
    {
        QTemporaryDir dir;
        const QString plain = dir.filePath(QStringLiteral("plain"));
        QCOMPARE(FileWriting::write(plain, "x"), QString());
        // A path below a regular file cannot be written, whoever runs the test.
        QVERIFY(!FileWriting::write(plain + QStringLiteral("/below.json"), "x").isEmpty());
    }

    void temporaryFileCommittedOnlyWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("book.xlsx"));
        QCOMPARE(FileWriting::write(path, "old"), QString());
        const QString temporary = FileWriting::temporaryPathFor(path);
        QCOMPARE(QFileInfo(temporary).absolutePath(), QFileInfo(path).absolutePath());
        QCOMPARE(FileWriting::write(temporary, "new content"), QString());
        QVERIFY(!FileWriting::commitTemporary(temporary, path, 999).isEmpty());
        QCOMPARE(read(path), QByteArray("old"));
        QVERIFY(!QFile::exists(temporary));
        QCOMPARE(FileWriting::write(temporary, "new content"), QString());
        QCOMPARE(FileWriting::commitTemporary(temporary, path, 11), QString());
        QCOMPARE(read(path), QByteArray("new content"));
    }
};

QIVO_TEST_MAIN(TestFileWriting)
#include "tst_filewriting.moc"
