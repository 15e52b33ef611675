// Every file the program writes goes through its checked write routine. A scan of the sources
// finds the calls that write a file by themselves (a QFile::copy, a QSaveFile, a file opened for
// writing, fopen, a printer or picture writing a named file), each one left explained. WriteWatch
// then records each
// write of the program's own code below the test home that bypasses it (a file created,
// truncated, appended to or written in place; a QSaveFile or QTemporaryFile that gets a name)
// while the program walks through all its windows and the flows the window tour drives:
// the shipped data set installed, sendings started, harmonizations, the database editor, the
// spreadsheet export, the sync centre, the device register, printing. The log is the one file
// appended to line by line; it is allowed, and it shows that the watch sees writes.
#include "WindowTour.h"
#include "TestMain.h"
#include "WriteWatch.h"

#include "app/core/AppPaths.h"
#include "app/core/LogFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

QStringList describe(const QList<WriteWatch::Finding> &findings)
{
    QStringList lines;
    for (const WriteWatch::Finding &finding : findings)
        lines << QStringLiteral("%1 (%2, %3)")
                     .arg(QDir(TestHome::root()).relativeFilePath(finding.path), finding.how, finding.function);
    return lines;
}

// Calls that write a named file by themselves.
const char *const kWriterCalls[] = {
    R"(QFile::copy\s*\()",
    R"(\bQSaveFile\b)",
    R"(QIODevice::(WriteOnly|ReadWrite|Append))",
    R"(\bfopen\s*\()",
    R"(std::ofstream)",
    R"(\bQPdfWriter\b)",
    R"(setOutputFileName\s*\()",
    R"(\.save\(\s*(?!&|\)))",
    R"(::open\s*\([^;]*O_(WRONLY|RDWR|CREAT))",
};

// The writers that stay, with the reason.
struct Allowed
{
    const char *file;  // below src/
    const char *call;  // a text of the line
    const char *why;
};
const Allowed kAllowed[] = {
    {"app/core/FileWriting.cpp", "", "the routine itself"},
    {"pch/core_pch.h", "QSaveFile", "a precompiled header"},
    {"app/core/LogFile.cpp", "QIODevice::Append", "the log appends line by line; each append is checked and synced"},
    {"app/core/CrashHandler.cpp", "::open", "the crash report is written in the signal handler, where only system calls may run"},
    {"editor/editor_table.cpp", "QIODevice::ReadWrite", "opened to set the modification time only"},
    {"network/core/DownloadStore.cpp", "QIODevice::ReadWrite", "opened to set the modification time only"},
    {"mainwindow/core/BackupArchive.cpp", "QIODevice::WriteOnly", "entries of the archive, which is written through the routine"},
    {"imageanalysis/core/HarmonizeVideoEncoder.cpp", "QIODevice::ReadWrite", "the encoder process's channels"},
    {"sending/core/SimpleCrypt.cpp", "QDataStream", "a stream into memory"},
    {"documents/PdfExport.cpp", "", "the PDF engine writes the routine's temporary file"},
    {"mainwindow/camera_print.cpp", "setOutputFileName", "the PDF goes through PdfExport"},
    {"documents/TextEdit.cpp", "setOutputFileName", "the PDF goes through PdfExport"},
    {"app/core/CrashMarker.cpp", "QIODevice::WriteOnly",
     "the run marker is emptied or marked in place where its folder takes no new file; a marker cut short says "
     "that the run did not end cleanly"},
};

// Every line of the sources with a writer call that is not explained above.
QStringList unexplainedWriters()
{
    const QString root = QStringLiteral(QIVO_SOURCE_DIR);
    QList<QRegularExpression> calls;
    for (const char *call : kWriterCalls)
        calls << QRegularExpression(QString::fromLatin1(call));
    QStringList lines;
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString file = QDir(root).relativeFilePath(path);
        QFile source(path);
        if (!source.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        int number = 0;
        for (const QByteArray &raw : source.readAll().split('\n')) {
            ++number;
            const QString line = QString::fromUtf8(raw).trimmed();
            // Comments, and pictures and streams written into memory.
            if (line.startsWith(QLatin1String("//")) || line.contains(QLatin1String("buffer"), Qt::CaseInsensitive))
                continue;
            bool writes = false;
            for (const QRegularExpression &call : std::as_const(calls))
                writes = writes || call.match(line).hasMatch();
            if (!writes)
                continue;
            bool explained = false;
            for (const Allowed &allowed : kAllowed)
                explained = explained
                            || (file == QLatin1String(allowed.file) && line.contains(QLatin1String(allowed.call)));
            if (!explained)
                lines << QStringLiteral("%1:%2: %3").arg(file).arg(number).arg(line);
        }
    }
    return lines;
}

} // namespace

class TestWriteSweep : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestHome::reset(); }

    void noWriterPastTheRoutineInTheSources()
    {
        const QStringList lines = unexplainedWriters();
        QVERIFY2(lines.isEmpty(), qPrintable(QStringLiteral("\n") + lines.join(QLatin1Char('\n'))));
        // The scan reads the sources: the routine's own writer is among what it sees.
        QVERIFY(QFile::exists(QStringLiteral(QIVO_SOURCE_DIR "/app/core/FileWriting.cpp")));
    }

    void everyWriteGoesThroughTheRoutine()
    {
        // Temporary files of Qt and the libraries, and caches, are no files of the program.
        WriteWatch::start({TestHome::root()}, {QDir::tempPath(), TestHome::root() + QStringLiteral("/.cache")});
        const QtMessageHandler testHandler = qInstallMessageHandler(nullptr);
        qInstallMessageHandler(testHandler);
        initLogFile();
        qInstallMessageHandler(testHandler);
        WindowTour tour;
        tour.run([](const QString &, QWidget *) {});
        WriteWatch::stop();

        QList<WriteWatch::Finding> past;
        bool logSeen = false;
        for (const WriteWatch::Finding &finding : WriteWatch::findings()) {
            if (QFileInfo(finding.path) == QFileInfo(AppPaths::logFilePath()) && finding.how == QLatin1String("appended"))
                logSeen = true;
            // Qt keeps its file dialog's last folders in a settings file of its own.
            else if (QFileInfo(finding.path).fileName() != QLatin1String("QtProject.conf"))
                past << finding;
        }
        QVERIFY2(logSeen, "the watch did not see the log being appended to");
        QVERIFY2(!WriteWatch::routineFiles().isEmpty(), "the watch did not see the routine write");
        QVERIFY2(past.isEmpty(), qPrintable(QStringLiteral("\n") + describe(past).join(QLatin1Char('\n'))));
        QVERIFY2(tour.missed().isEmpty(), qPrintable(tour.missed().join(QStringLiteral(", "))));
    }
};

QIVO_TEST_MAIN(TestWriteSweep)
#include "tst_writesweep.moc"
