// The program's one way of writing a file: a failed write, at any step, leaves the old file.
// Every writer of a user or program file goes through it and reports the failure, with the
// reason in German. Settings files are written through it as well, also at the end of a run.
#include "DialogAnswerer.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "FifoProbe.h"
#include "FileSizeLimit.h"
#include "FileStamps.h"
#include "ProgramRun.h"
#include "analysis/core/AnalysisRecords.h"
#include "analysis/core/AnalysisTemplates.h"
#include "analysis/core/FollowUpDocument.h"
#include "analysis/core/LevelEditorFiles.h"
#include "analysis/core/LevelSystemFiles.h"
#include "app/core/AppIdentity.h"
#include "app/core/AppPaths.h"
#include "app/core/FileWriting.h"
#include "app/core/LeftoverWrites.h"
#include "app/core/LogFile.h"
#include "app/core/ProgramValues.h"
#include "app/core/SettingsFile.h"
#include "app/core/SqlFailure.h"
#include "capture/core/DeviceFile.h"
#include "clients/core/ClientBackupRoot.h"
#include "clients/core/ClientClipboardFiles.h"
#include "documents/TextBlock.h"
#include "documents/TextEdit.h"
#include "imageanalysis/core/AnalysePresetStore.h"
#include "imageanalysis/core/HarmonizeRecordStore.h"
#include "imageanalysis/core/RadbildFile.h"
#include "imageanalysis/core/SystemFile.h"
#include "mainwindow/core/AblageFiles.h"
#include "mainwindow/core/BackupArchive.h"
#include "mainwindow/core/CameraSettings.h"
#include "network/core/DownloadStore.h"
#include "sending/core/SendungFiles.h"
#include "ui_TextBlock.h"

#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLineEdit>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

#include <cerrno>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Root reads a file whatever its mode. For the length of a scope this thread gives up the
// capabilities that let it (from its effective set only: they come back at the end), so that a
// file without read rights refuses it as it refuses any user.
class WithoutReadOverride
{
public:
    // Both the constructor and the destructor leave the thread alone unless each earlier step
    // worked: if capget fails, m_saved holds nothing usable and m_reduced stays false, so the
    // destructor writes nothing back. A failed capset also leaves m_reduced false. Callers
    // therefore have to check for themselves whether the read rights are really gone, as the
    // reader test does by trying to open the file.
    WithoutReadOverride()
    {
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        // Each capability is one bit, and the two cleared here lie in the first 32-bit word, so
        // reduced[1] goes back as it was read. The permitted set is not touched: a thread may
        // raise an effective capability again only while it is still permitted, and the destructor
        // depends on that.
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_reduced = ::syscall(SYS_capset, &m_header, reduced) == 0;
    }
    ~WithoutReadOverride()
    {
        // The saved sets are put back only if they were really changed. This runs on every way out
        // of the scope, including the early return of a failed QVERIFY or a QSKIP, so later tests
        // keep their rights.
        if (m_reduced)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    // A copy would restore the capabilities a second time, at the end of a different scope.
    WithoutReadOverride(const WithoutReadOverride &) = delete;
    WithoutReadOverride &operator=(const WithoutReadOverride &) = delete;

private:
    // The pid 0 addresses the calling thread, so other threads of the process keep their
    // capabilities.
    __user_cap_header_struct m_header {_LINUX_CAPABILITY_VERSION_3, 0};
    // Version 3 of the interface splits the 64 capability bits over two structures, so the kernel
    // fills two elements; a single one would be overrun.
    __user_cap_data_struct m_saved[2] {};
    bool m_reduced = false;
};

// A writer of the program under test: it writes a file whose content holds `text` and returns
// what it reported, an error text or the prompts it showed; empty when it reported nothing.
struct Writer
{
    QString path;  // the file it replaces
    // Called several times on the same Writer, first with a short text that must succeed, then
    // under the size limit, then with room again. Whatever it captures has to stay valid between
    // these calls, which is why the lambdas below capture by value.
    std::function<QString(const QString &text)> write;
    std::function<bool()> stillModified = {};  // the rich-text editor: the document's modified mark
    std::function<void(const QString &text)> prepare = {};  // run before the disk is full
    bool replaces = true;  // false: a new file beside the old one, which is never replaced
};

// Turns the usual pair of success flag and error text into a Writer's report. On success the error
// text is dropped, even if one was set. A failure without a text becomes a placeholder that starts
// with "<": it still counts as reported, but the full-disk test refuses a report with that first
// character, so a writer that fails without a reason is found.
QString orError(bool ok, const QString &error)
{
    return ok ? QString() : (error.isEmpty() ? QStringLiteral("<failed without a text>") : error);
}

// Text that does not compress, so that an archive of it grows with it.
QString noise(int length)
{
    QString text;
    // The fixed seed gives the same text on each run, so file sizes and results repeat. The
    // letters are plain ASCII, so noise(6000) is also 6000 bytes in UTF-8.
    quint32 state = 12345;
    for (int i = 0; i < length; ++i) {
        // A linear congruential step that relies on unsigned overflow wrapping at 32 bits. Its low
        // bits repeat after short periods, so the letter is taken from the upper 16. From 12345
        // the first state is 3554416254; shifted right by 16 that is 54236, and 54236 % 26 is 0,
        // which gives "a".
        state = state * 1103515245u + 12345u;
        text += QChar(u'a' + (state >> 16) % 26);
    }
    return text;
}

// The prompts shown while it lives, each answered as cancelled.
struct PromptLog
{
    ScriptedPrompts prompts;
    // Without lenient mode the prompts would have to be announced beforehand. A Writer does not
    // know which box a failure brings up, so it takes them all and reports their texts.
    PromptLog() { prompts.setLenient(true); }
    QString shown() const { return prompts.shownTexts().join(QLatin1Char('\n')); }
};

// The failures that settings files reported while it lives.
struct SettingsReports
{
    QStringList texts;
    // Has to be created before the write it watches, since the reporter is what collects the
    // texts. The failures arrive through this callback and not as a return value, which is how
    // writers without a result can still report.
    SettingsReports()
    {
        // The lambda holds the address of this object, so the object must not be moved or outlived
        // by the callback.
        SettingsFile::setFailureReporter([this](const QString &text) { texts << text; });
    }
    // Takes the callback away before texts is destroyed; a settings failure reported later would
    // otherwise write into a dead list.
    ~SettingsReports() { SettingsFile::setFailureReporter(nullptr); }
    QString shown() const { return texts.join(QLatin1Char('\n')); }
};

// Builds the Writer for one row of the full-disk test. The path given here must be the very file
// that the write function replaces, because the test reads the old bytes there and compares them
// after the failure. A name that matches no branch falls through to an empty Writer, whose write
// function is empty too, and the test fails on that before it calls anything.
Writer writerNamed(const QString &name)
{
    const QString data = AppPaths::dataFolder();
    // The writers that put their file straight into the data folder need it to be there: a missing
    // folder would fail the first, unlimited write for a reason that has nothing to do with the
    // disk.
    QDir().mkpath(data);
    if (name == QLatin1String("analysis record")) {
        // The moment is fixed and captured by the lambda, so the file name worked out for path and
        // the names used by the later writes are the same. With the current time each write could
        // make a new file and the old one would never be at risk.
        const QDateTime time(QDate(2025, 3, 14), QTime(9, 26, 53));
        return {QDir(AppPaths::folder(AppPaths::Folder::Tests))
                    .filePath(AnalysisRecords::analysisFileName(time, QStringLiteral("Muster"), QStringLiteral("Erika"))),
                [time](const QString &text) {
                    const QJsonObject document = AnalysisRecords::buildAnalysisDocument(
                        {}, time, QImage(), QStringLiteral("Muster"), QStringLiteral("Erika"), text, QPixmap());
                    // The save gives back a result object; its failure text is taken over directly
                    // as the report, so no flag has to be translated by orError here.
                    return AnalysisRecords::saveAnalysisFile(document, time, QStringLiteral("Muster"),
                                                             QStringLiteral("Erika"))
                        .failure();
                },
                {}};
    }
    if (name == QLatin1String("day log")) {
        // The log's path depends only on the date of this moment, so all writes of the row go to
        // one log. Appending rewrites the whole log, which is why the old bytes can be lost here
        // as with any other file.
        const QDateTime time(QDate(2025, 3, 14), QTime(9, 26, 53));
        return {AnalysisRecords::dayLogPath(time.date()), [time](const QString &text) {
                    QString error;
                    return orError(AnalysisRecords::appendDayLog(time, text, &error), error);
                },
                {}};
    }
    if (name == QLatin1String("follow-up test")) {
        const QString path = QDir(data).filePath(QStringLiteral("followup___QiVO_Analyse.json"));
        return {path, [path](const QString &text) {
                    QString error;
                    return orError(FollowUpDocument::writeFile(path, {{QStringLiteral("text"), text}}, &error), error);
                },
                {}};
    }
    if (name == QLatin1String("sending record")) {
        const QString path = SendungFiles::storedSendingPath(QStringLiteral("Sendung1"));
        return {path, [path](const QString &text) {
                    QString error;
                    return orError(SendungFiles::writeDocument(path, {{QStringLiteral("text"), text}}, &error), error);
                },
                {}};
    }
    if (name == QLatin1String("filing draft")) {
        return {AblageFiles::draftFilePath(QStringLiteral("Muster_Erika")), [](const QString &text) {
                    QString error;
                    // Writing a draft answers with the step it reached and not with a flag. Only
                    // Done counts as success; any other step turns the error text into the report.
                    return orError(AblageFiles::writeDraft(QStringLiteral("Muster_Erika"), {{QStringLiteral("text"), text}},
                                                           &error)
                                       == AblageFiles::WriteStep::Done,
                                   error);
                },
                {}};
    }
    if (name == QLatin1String("filing archive")) {
        const QString path = QDir(data).filePath(QStringLiteral("Ablage_QiVO_Archiv.json"));
        return {path, [path](const QString &text) {
                    QString error;
                    return orError(AblageFiles::writeDocument(path, {{QStringLiteral("text"), text}}, &error)
                                       == AblageFiles::WriteStep::Done,
                                   error);
                },
                {}};
    }
    if (name == QLatin1String("preset")) {
        const QString path = QDir(data).filePath(QStringLiteral("Voreinstellung.json"));
        return {path, [path](const QString &text) {
                    AnalysePreset preset;
                    preset.legendTitle = text;
                    QString error;
                    return orError(saveAnalysePresetFile(path, QStringLiteral("Voreinstellung"), preset, &error), error);
                },
                {}};
    }
    if (name == QLatin1String("colour system")) {
        const QString path = QDir(data).filePath(QStringLiteral("Farbsystem.json"));
        return {path, [path](const QString &text) {
                    ColorSystemEntry entry;
                    entry.description = text;
                    QString error;
                    return orError(saveSystemFile(path, QStringLiteral("Farben"), QStringLiteral("color"), {entry}, {}, 1.0,
                                                  &error),
                                   error);
                },
                {}};
    }
    if (name == QLatin1String("template (.glimora)")) {
        const QString path = QDir(data).filePath(QStringLiteral("Vorlage.glimora"));
        return {path, [path](const QString &text) {
                    RadbildData template_;
                    template_.displayName = text;
                    QString error;
                    return orError(saveRadbildFile(path, template_, &error), error);
                },
                {}};
    }
    if (name == QLatin1String("level file")) {
        return {QDir(LevelSystemFiles::levelsFolder()).filePath(QStringLiteral("Stufen.json")), [](const QString &text) {
                    // The level system's own name, "Stufen", matches the file name in path, and
                    // the growing text goes into the description. Putting the text into the name
                    // would move the file with each write.
                    SingleEbeneStruct system;
                    system.name = QStringLiteral("Stufen");
                    system.beschreibung = text;
                    QString error;
                    return orError(LevelEditorFiles::saveLevelSystem(system, QStringLiteral("Color"), nullptr, &error)
                                       == LevelEditorFiles::SaveResult::Saved,
                                   error);
                },
                {}};
    }
    if (name == QLatin1String("device register")) {
        return {DeviceFile::filePath(), [](const QString &text) {
                    SingleDeviceStruct device;
                    device.name = text;
                    QString error;
                    return orError(DeviceFile::write(DeviceFile::filePath(), {device}, &error), error);
                },
                {}};
    }
    if (name == QLatin1String("focus-text templates")) {
        return {AnalysisTemplates::filePath(AnalysisTemplates::Store::FocusTexts), [](const QString &text) {
                    QString error;
                    return orError(AnalysisTemplates::write(AnalysisTemplates::Store::FocusTexts,
                                                            {{QStringLiteral("Vorlage"), text}}, QStringLiteral("log"),
                                                            &error),
                                   error);
                },
                {}};
    }
    if (name == QLatin1String("harmonization record")) {
        HarmonizeTableEntry entry;
        entry.id = QStringLiteral("20250314_092653_000_abcdef01");
        // The path is worked out while the entry has an id but no name yet. The row therefore also
        // needs the path not to depend on the name, as the test looks for the saved record exactly
        // there. The lambda is mutable because it sets the name in its own copy of the entry,
        // which lasts from one write to the next.
        return {harmonizeRecordFilePath(entry), [entry](const QString &text) mutable {
                    entry.name = text;
                    QString error;
                    return orError(saveHarmonizeRecord(entry, &error), error);
                },
                {}};
    }
    if (name == QLatin1String("sync download")) {
        const QString folder = QDir(data).filePath(QStringLiteral("Destination_Target_Files"));
        return {QDir(folder).filePath(QStringLiteral("download.json")), [folder](const QString &text) {
                    // It answers with false alone; the reason goes to the log. A download is
                    // placed only when whole: the text goes in as a JSON document.
                    const QByteArray json = QJsonDocument(QJsonObject{{QStringLiteral("text"), text}}).toJson();
                    // The fixed text "false" stands for a failure whose reason is not returned. It
                    // does not begin with "<", so the full-disk test accepts it as a report,
                    // although it tells no reason.
                    return orError(DownloadStore::saveIntoFolder(folder, QStringLiteral("download.json"), json,
                                                                 QStringLiteral("2025-03-14 09:26:53")),
                                   QStringLiteral("false"));
                },
                {}};
    }
    if (name == QLatin1String("picture")) {
        const QString path = QDir(data).filePath(QStringLiteral("Bild.png"));
        return {path, [path](const QString &text) {
                    // The picture grows with the text: one grey value per character.
                    QImage picture(int(text.size()), 1, QImage::Format_Grayscale8);
                    // Multiplying by 9 moves neighbouring letters apart and the remainder keeps
                    // the value within 0 to 255: "a" is 97, 97 * 9 is 873, and 873 % 256 is 105.
                    // The noise thus reaches the pixels, and the PNG of 6000 of them cannot shrink
                    // below the limit as one flat colour would.
                    for (int x = 0; x < text.size(); ++x)
                        picture.setPixel(x, 0, qRgb(text.at(x).unicode() * 9 % 256, 0, 0));
                    return FileWriting::writeImage(path, picture, "PNG");
                },
                {}};
    }
    if (name == QLatin1String("backup archive")) {
        const QString source = QDir(data).filePath(QStringLiteral("Quelle"));
        const QString archive = QDir(data).filePath(QStringLiteral("backup.zip"));
        // The text is ignored here, because packing reads the source folder and nothing else. The
        // content has to be laid down by prepare before each call; without that the archive would
        // hold the former text again and might fit under the limit.
        Writer writer{archive, [source, archive](const QString &) {
                          QString details;
                          return orError(BackupArchive::pack(source, archive, {}, &details) == BackupArchive::Result::Ok,
                                         details);
                      }};
        // Runs outside the size limit, so that only the archive can fail and not the file it is
        // made from. The file goes into the folder "Quelle", beside which the archive stands, so
        // it does not show up when the test lists the files of the archive's folder.
        writer.prepare = [source](const QString &text) {
            QDir().mkpath(source);
            QFile file(QDir(source).filePath(QStringLiteral("daten.txt")));
            if (file.open(QIODevice::WriteOnly))
                file.write(text.toUtf8());
        };
        return writer;
    }
    if (name == QLatin1String("text block")) {
        // A block is never replaced: the new one must not appear, the old one stays.
        Writer writer{TextBlock::blockFolder() + QStringLiteral("Gruss.html"), [](const QString &text) {
                    // Decides which name is typed into the dialog. The first call finds no
                    // "Gruss.html" and creates it; later calls enter "Neu", so the failing write
                    // tries to add a second block while the first has to keep its bytes.
                    const bool first = !QFile::exists(TextBlock::blockFolder() + QStringLiteral("Gruss.html"));
                    TextBlock blocks;
                    DialogAnswerer answerer;
                    // The answer is registered before the click that brings up the dialog, as the
                    // click does not come back until the dialog has been dealt with. The lambda
                    // fills both fields and then presses the save button, the way a user would.
                    answerer.answer([first, text](QDialog *dialog) {
                        dialog->findChild<QLineEdit *>(QStringLiteral("lineEditBlockName"))
                            ->setText(first ? QStringLiteral("Gruss") : QStringLiteral("Neu"));
                        dialog->findChild<QTextEdit *>(QStringLiteral("textBrowserBlockText"))->setPlainText(text);
                        DialogAnswerer::clickButtonIn(dialog, QStringLiteral("Sichern"));
                    });
                    PromptLog prompts;
                    blocks.form()->addRowButton_textblock->click();
                    return prompts.shown();
                }};
        // After the last write "Gruss.html" still holds its first text, so the final check that
        // the bytes have changed must be skipped for this writer.
        writer.replaces = false;
        return writer;
    }
    if (name == QLatin1String("settings file")) {
        const QString path = QDir(data).filePath(QStringLiteral("Einstellungen.conf"));
        return {path, [path](const QString &text) {
                    // Set up before the settings object writes: CameraSettings::write() gives
                    // nothing back here, and this callback is the only way its failure reaches the
                    // report.
                    SettingsReports reports;
                    CameraSettings settings;
                    settings.customDirective = text;
                    settings.write(path);
                    return reports.shown();
                }};
    }
    if (name == QLatin1String("native settings store")) {
        return {SettingsFile::nativeStore().fileName(), [](const QString &text) {
                    SettingsReports reports;
                    // The text becomes the last part of a folder path, so the stored value grows
                    // with it. Nothing is created at that path by this Writer; only the settings
                    // entry matters.
                    saveBackupRootPath(QStringLiteral("/Sicherungen/") + text);
                    return reports.shown();
                }};
    }
    if (name == QLatin1String("rich-text editor PDF")) {
        const QString path = QDir(data).filePath(QStringLiteral("Brief.pdf"));
        // A std::function must be copyable, so the editor is held by a shared pointer that the
        // lambda copies. It lives as long as the Writer and the same editor serves all writes of
        // the row.
        auto editor = std::make_shared<TextEdit>();
        return {path, [path, editor](const QString &text) {
                    editor->document()->setPlainText(text);
                    PromptLog prompts;
                    // The file choice is answered beforehand with the Writer's own path, so the
                    // export replaces the file the test watches and not one picked by a default
                    // name.
                    prompts.prompts.expectFile(path, QStringLiteral("Export PDF"));
                    editor->filePrintPdf();
                    QStringList messages;
                    // The file dialog itself is among the prompts shown. Counting it would make
                    // each successful export look like a failure, so only message boxes go into
                    // the report.
                    for (const ScriptedPrompts::Record &record : prompts.prompts.shown())
                        if (record.kind == ScriptedPrompts::Record::Message)
                            messages << record.text;
                    return messages.join(QLatin1Char('\n'));
                }};
    }
    if (name == QLatin1String("rich-text editor")) {
        const QString path = QDir(data).filePath(QStringLiteral("Notiz___QiVO_Text.html"));
        auto editor = std::make_shared<TextEdit>();
        return {path,
                [path, editor](const QString &text) {
                    // The name is set before the content so that saving goes straight to path and
                    // needs no question for a file name. The editor is shared with the
                    // stillModified function below, which must ask the same document that was
                    // saved.
                    editor->setCurrentFileName(path);
                    editor->document()->setPlainText(text);
                    PromptLog prompts;
                    const bool saved = editor->fileSave();
                    const QString shown = prompts.shown();
                    // Three outcomes are told apart: a save that worked reports the prompts it
                    // showed, normally none; a failed one reports its message; a failure without a
                    // message becomes a placeholder with "<", which the test rejects.
                    return saved ? shown : (shown.isEmpty() ? QStringLiteral("<false without a message>") : shown);
                },
                [editor] { return editor->isDocumentModified(); }};
    }
    // Reached for an unknown name. The empty write function in this Writer is what the test checks
    // for.
    return {};
}

QStringList writerNames()
{
    // These names must match the branches of writerNamed() letter by letter. A misspelt name fails
    // its row, but a branch whose name is not listed here is simply never run, so a new writer
    // needs an entry in both places.
    return {QStringLiteral("analysis record"), QStringLiteral("day log"), QStringLiteral("follow-up test"),
            QStringLiteral("sending record"), QStringLiteral("filing draft"), QStringLiteral("filing archive"),
            QStringLiteral("preset"), QStringLiteral("colour system"), QStringLiteral("template (.glimora)"),
            QStringLiteral("level file"), QStringLiteral("device register"), QStringLiteral("focus-text templates"),
            QStringLiteral("harmonization record"), QStringLiteral("sync download"), QStringLiteral("picture"),
            QStringLiteral("backup archive"), QStringLiteral("text block"), QStringLiteral("rich-text editor"),
            QStringLiteral("settings file"), QStringLiteral("native settings store"),
            QStringLiteral("rich-text editor PDF")};
}

} // namespace

// Qt Test runs the private slots in the order they stand. A slot whose name ends in "_data" fills
// the table for the slot of the same name, which then runs once for each row, with init() before
// each of them. QVERIFY and QCOMPARE return from the slot when they fail, so anything that must be
// undone is undone by a destructor or a scope guard.
class TestFileWriting : public QObject
{
    Q_OBJECT

    static QByteArray read(const QString &path)
    {
        // A file that cannot be opened gives a text no test writes. An empty result would be
        // mistaken for an empty file and could hide the loss of one.
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }

private slots:
    void initTestCase() { registerApplicationIdentity(); }
    void init() { TestHome::reset(); }

    void writesAndReplaces()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("record.json"));
        // An empty string is the success value of the writing functions; any text is the failure
        // as the user would read it.
        QCOMPARE(FileWriting::write(path, "first"), QString());
        QCOMPARE(FileWriting::write(path, "second, longer"), QString());
        QCOMPARE(read(path), QByteArray("second, longer"));
        // Hidden files are counted as well, so a temporary file left beside the target would make
        // this 2.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    // A file brought back to the same bytes again and again is written only when they differ;
    // what stands at its name and is no regular file of its own is replaced, never written
    // through.
    void writeIfChangedWritesOnlyADifference_data()
    {
        QTest::addColumn<QString>("before");  // "file:<bytes>", "link:<bytes>", "folder", "missing"
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("reason");
        QTest::newRow("same bytes") << "file:Ampel" << false << QString();
        // "Ample" has five bytes like "Ampel". A comparison by size alone would take the file as
        // unchanged and leave the wrong text in it.
        QTest::newRow("other bytes of the size") << "file:Ample" << true << QString();
        QTest::newRow("more bytes") << "file:Ampel, rot" << true << QString();
        QTest::newRow("empty") << "file:" << true << QString();
        QTest::newRow("missing") << "missing" << true << QString();
        // Reading through the link gives exactly the wanted bytes, yet the link has to give way to
        // a regular file. This row therefore expects a write where the plain "same bytes" row
        // expects none.
        QTest::newRow("link to the same bytes") << "link:Ampel" << true << QString();
        QTest::newRow("folder") << "folder" << false << "an ihrer Stelle steht ein Ordner";
    }
    void writeIfChangedWritesOnlyADifference()
    {
        QFETCH(QString, before);
        QFETCH(bool, written);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Ampel.json"));
        const QString elsewhere = dir.filePath(QStringLiteral("anderswo.json"));
        // Both "file:" and "link:" are five characters long, so mid(5) leaves the bytes in either
        // case; "file:" alone gives an empty file.
        if (before.startsWith(QLatin1String("file:"))) {
            QCOMPARE(FileWriting::write(path, before.mid(5).toUtf8()), QString());
        } else if (before.startsWith(QLatin1String("link:"))) {
            QCOMPARE(FileWriting::write(elsewhere, before.mid(5).toUtf8()), QString());
            QVERIFY(QFile::link(elsewhere, path));
        } else if (before == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path));
        }
        // The stamps are taken after the set-up and right before the call under test, so a
        // difference can only come from that call. In the rows without a link the second file
        // never exists, and its two stamps describe a missing file.
        const FileStamp stamp = fileStamp(path);
        const FileStamp elsewhereStamp = fileStamp(elsewhere);

        const QString error = FileWriting::writeIfChanged(path, "Ampel");
        // Only the folder row has a reason. There the call must fail and leave the folder
        // standing; the checks further down speak of a regular file and do not apply.
        if (!reason.isEmpty()) {
            QVERIFY2(error.endsWith(reason), qPrintable(error));
            QVERIFY(QFileInfo(path).isDir());
            return;
        }
        QCOMPARE(error, QString());
        QCOMPARE(read(path), QByteArray("Ampel"));
        // isFile() follows links, so it would also be true for a link that was left in place; the
        // second half rules that out.
        QVERIFY(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
        // Checked in both directions: the stamp must change when a write was expected and must
        // stay the same when the bytes were already right.
        QCOMPARE(fileStamp(path) != stamp, written);
        // The file a link pointed to keeps its bytes.
        QCOMPARE(fileStamp(elsewhere), elsewhereStamp);
    }

    // The size limit stands for a full disk: the write fails part-way or at the final flush.
    void failedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("newSize");
        // 228 bytes fit into the file's write buffer, so each write call succeeds and the limit of
        // 100 is met only when the buffer is flushed. The 100000 bytes of the next row overflow
        // the buffer, and the failure comes in the middle of writing. A writer has to notice both.
        QTest::newRow("cut within the buffer (final flush)") << 228;
        QTest::newRow("cut past the buffer") << 100000;
    }
    void failedWriteKeepsTheOldFile()
    {
        QFETCH(int, newSize);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("record.json"));
        // 64 bytes lie below the limit of 100, so the old file could be kept or read without
        // touching the limit; only the new content is too large.
        const QByteArray old(64, 'o');
        QCOMPARE(FileWriting::write(path, old), QString());
        QString error;
        {
            // The limit lasts for this one write. It ends with the block, before the checks read
            // the folder.
            FileSizeLimit limit(100);
            error = FileWriting::write(path, QByteArray(newSize, 'n'));
        }
        QVERIFY(!error.isEmpty());
        QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
        // The system's reason in German, also when the write stopped part-way.
        QVERIFY2(error.endsWith(QStringLiteral(": die Datei ist zu groß")), qPrintable(error));
        QCOMPARE(read(path), old);
        // Exactly the old file is left: the cut temporary file has been taken away again after the
        // failure.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    void streamedWriteStopsOnTheFillersError()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("list.txt"));
        QCOMPARE(FileWriting::write(path, "old"), QString());
        // The content comes from a function that writes to the device and answers with an error
        // text, empty for success. Here four bytes have already been written when the function
        // gives up, so the test shows that what went to the device does not reach the target
        // before the function has answered.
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
        // The temporary file must lie in the target's own folder: a rename replaces a file in one
        // step only within one file system.
        QCOMPARE(QFileInfo(temporary).absolutePath(), QFileInfo(path).absolutePath());
        QCOMPARE(FileWriting::write(temporary, "new content"), QString());
        // The last argument is the size the finished file must have. "new content" has 11 bytes,
        // so 999 says that part of it is missing; the commit is refused, the old file stays and
        // the temporary one is removed.
        QVERIFY(!FileWriting::commitTemporary(temporary, path, 999).isEmpty());
        QCOMPARE(read(path), QByteArray("old"));
        QVERIFY(!QFile::exists(temporary));
        // The refused commit deleted the temporary file, so it is written once more before the
        // commit with the right size of 11.
        QCOMPARE(FileWriting::write(temporary, "new content"), QString());
        QCOMPARE(FileWriting::commitTemporary(temporary, path, 11), QString());
        QCOMPARE(read(path), QByteArray("new content"));
    }

    // Each writer of the program, on a full disk: it reports the failure and the file keeps the
    // bytes of its last good write. The new content stays within Qt's write buffer, so a writer
    // that does not check the final flush reports success over a cut file.
    void writersReportAFullDiskAndKeepTheOldFile_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &name : writerNames())
            QTest::newRow(qPrintable(name)) << name;
    }
    void writersReportAFullDiskAndKeepTheOldFile()
    {
        QFETCH(QString, name);
        // One Writer is kept for the whole row, so an editor inside it carries its state from the
        // good write through the failed one to the last.
        const Writer writer = writerNamed(name);
        QVERIFY(writer.write);
        if (writer.prepare)
            writer.prepare(QStringLiteral("alt"));
        // The first write has no limit and must report nothing. It creates the file whose loss is
        // tested; the check after it makes sure that it really went to writer.path, as otherwise
        // the later comparison would compare two unreadable files and pass.
        QCOMPARE(writer.write(QStringLiteral("alt")), QString());
        QVERIFY2(QFileInfo(writer.path).isFile(), qPrintable(writer.path));
        const QByteArray old = read(writer.path);
        // After a good save the editor must not count as modified; only then does the mark found
        // after the failure say anything about the failure.
        if (writer.stillModified)
            QVERIFY(!writer.stillModified());

        const QString folder = QFileInfo(writer.path).absolutePath();
        // A lambda, because the same listing is needed before and after the failed write. It
        // includes hidden files and is sorted by name, so the two lists can be compared directly.
        const auto files = [folder] { return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name); };
        // Enough to break the limit even in a compressed file: 26 letters at random carry about
        // 4.7 bits each, so 6000 of them need roughly 3500 bytes in an archive.
        const QString text = noise(6000);
        if (writer.prepare)
            writer.prepare(text);
        // Listed after the good write and the second prepare, so the files those two made belong
        // to the expected state.
        const QStringList before = files();
        QString report;
        {
            // The limit leaves 100 bytes above the old size. The old content would fit, so a
            // writer cannot fail merely because of what was there before; the 6000 letters do not
            // fit. Only the write itself runs below the limit, as prepare has already laid down
            // its source.
            FileSizeLimit limit(rlim_t(old.size() + 100));
            report = writer.write(text);
        }
        // Silence is the worst result here, since an empty report means success to the user. The
        // next check also refuses the placeholders that stand for a failure without words.
        QVERIFY2(!report.isEmpty(), "the failure was not reported");
        QVERIFY2(!report.startsWith(QLatin1Char('<')), qPrintable(report));
        QCOMPARE(read(writer.path), old);
        if (writer.stillModified)
            QVERIFY2(writer.stillModified(), "the editor cleared its modified mark");
        // Nothing is left beside it: no temporary file, no cut new file.
        QCOMPARE(files(), before);

        // Once there is room again the writer writes.
        if (writer.prepare)
            writer.prepare(QStringLiteral("neu"));
        // Shows that the failure left nothing behind that blocks the next save, such as a stale
        // temporary file or an editor that takes the document as saved.
        QCOMPARE(writer.write(QStringLiteral("neu")), QString());
        if (writer.replaces)
            QVERIFY(read(writer.path) != old);
    }

    // The log is appended to, never replaced: a line that does not fit is dropped whole, the
    // failure is told, and the next line after it is written again.
    void logAppendDropsALineThatDoesNotFit()
    {
        const QString path = QDir(TestHome::root()).filePath(QStringLiteral("qivo.log"));
        // Set before initLogFile() is called, so that the log is started in the test's folder.
        ProgramValues::logFilePath() = path;
        // Qt tells the current handler only when another one is installed, so the handler is taken
        // out once to learn it and put straight back. It has to be in place again before
        // initLogFile(), and it is kept for the guard below.
        const QtMessageHandler testHandler = qInstallMessageHandler(nullptr);
        qInstallMessageHandler(testHandler);
        initLogFile();
        // Restores the test's own handler on each way out, also when a QCOMPARE returns early;
        // later tests would otherwise keep logging through the program's handler.
        const auto restore = qScopeGuard([testHandler] { qInstallMessageHandler(testHandler); });
        qInfo("vorher");
        QCOMPARE(logFileProblem(), QString());
        const QByteArray old = read(path);
        {
            // 20 bytes of room are too few for a line of 200 letters. The line must vanish as a
            // whole: its first 20 bytes left in the log would be a broken line to which the next
            // one is joined.
            FileSizeLimit limit(rlim_t(old.size() + 20));
            qInfo("%s", qPrintable(noise(200)));
        }
        // The problem can be asked after the failed line and after the limit has ended, so it is
        // remembered and not only told at the moment of writing.
        QCOMPARE(logFileProblem(), QStringLiteral("die Datei ist zu groß"));
        QCOMPARE(read(path), old);
        qInfo("nachher");
        // A line that was written clears the problem again; the state describes the last attempt
        // and not the worst one.
        QCOMPARE(logFileProblem(), QString());
        // The new line must stand behind the old bytes, which shows that the log was appended to
        // and not begun anew after the failure.
        QVERIFY(read(path).startsWith(old));
        QVERIFY(read(path).contains("nachher"));
    }

    // The common reasons of a failed write read German; others keep the system's words.
    void failuresTellTheirReasonInGerman_data()
    {
        QTest::addColumn<QString>("where");  // below the temporary folder; "" = the size limit
        QTest::addColumn<QString>("reason");
        // A missing folder and a path below a regular file are different errors for the system,
        // ENOENT and ENOTDIR, but the same words are expected for both.
        QTest::newRow("folder missing") << "fehlt/datei.json" << "der Ordner existiert nicht";
        QTest::newRow("path below a file") << "datei/darunter.json" << "der Ordner existiert nicht";
        QTest::newRow("file too large") << "" << "die Datei ist zu groß";
        QTest::newRow("folder in its place") << "." << "an ihrer Stelle steht ein Ordner";
    }
    void failuresTellTheirReasonInGerman()
    {
        QFETCH(QString, where);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // This file is what the second row runs into, where "datei" is used as if it were a
        // folder. It is made in each row and does no harm in the others.
        QCOMPARE(FileWriting::write(dir.filePath(QStringLiteral("datei")), "x"), QString());
        QString error;
        if (where.isEmpty()) {
            FileSizeLimit limit(10);
            error = FileWriting::write(dir.filePath(QStringLiteral("gross.json")), QByteArray(100, 'g'));
        } else {
            error = FileWriting::write(dir.filePath(where), "x");
        }
        QVERIFY2(error.endsWith(QStringLiteral(": ") + reason), qPrintable(error));
    }

    void reasonTexts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("reason");
        // The codes are mapped to one German text each, with two pairs sharing theirs: EACCES with
        // EPERM, and ENOENT with ENOTDIR. A code without a text of its own, here EIO, keeps the
        // system's words, so an unfamiliar failure still says something.
        QTest::newRow("full disk") << ENOSPC << "der Datenträger ist voll";
        QTest::newRow("quota") << EDQUOT << "das Speicherkontingent ist ausgeschöpft";
        QTest::newRow("too large") << EFBIG << "die Datei ist zu groß";
        QTest::newRow("no access") << EACCES << "keine Berechtigung";
        QTest::newRow("not permitted") << EPERM << "keine Berechtigung";
        QTest::newRow("read-only") << EROFS << "der Datenträger ist schreibgeschützt";
        QTest::newRow("no such folder") << ENOENT << "der Ordner existiert nicht";
        QTest::newRow("not a folder") << ENOTDIR << "der Ordner existiert nicht";
        QTest::newRow("other") << EIO << qt_error_string(EIO);
    }
    void reasonTexts()
    {
        QFETCH(int, code);
        QFETCH(QString, reason);
        // Three ways lead to the same words: the bare code, the system's text found inside a
        // longer message, whose beginning must stay, and the full failure text for a path, which
        // must end with the reason.
        QCOMPARE(FileWriting::reasonText(code), reason);
        // The same reason inside a text of Qt's, as QFileDevice::errorString() gives it.
        QCOMPARE(FileWriting::reasonText(QStringLiteral("Datei: ") + qt_error_string(code)),
                 QStringLiteral("Datei: ") + reason);
        QVERIFY(FileWriting::failureText(QStringLiteral("/a/b"), qt_error_string(code)).endsWith(reason));
    }

    // Reasons inside texts of others: Qt's words around a path, and the reason another program
    // names last in its output.
    void reasonsInOtherTexts_data()
    {
        QTest::addColumn<QString>("text");
        // An empty value in this column means that reasonText() is not checked in the row. In the
        // last column an empty value is a real expectation: no reason was found.
        QTest::addColumn<QString>("reasonText");  // reasonText(text)
        QTest::addColumn<QString>("reasonIn");    // reasonIn(text)
        QTest::newRow("existing file read-only")
            << "Existing file /home/a/6-Farben.json is not writable" << "die vorhandene Datei ist schreibgeschützt" << "";
        // Two known reasons stand in this output, the full disk first and the missing permission
        // after it. The one named last wins, so "keine Berechtigung" is expected.
        QTest::newRow("encoder output") << QStringLiteral("Input #0, rawvideo, from 'fd:':\n  Stream #0:0: Video: rawvideo\n"
                                                          "[mp4] av_interleaved_write_frame(): No space left on device\n"
                                                          "Error writing trailer of /v/x.mp4: Permission denied\n"
                                                          "Conversion failed!")
                                        << "" << "keine Berechtigung";
        // The two functions differ when they recognise nothing: reasonText() hands the text back
        // unchanged, while reasonIn() returns an empty string.
        QTest::newRow("nothing known") << "Conversion failed!" << "Conversion failed!" << "";
    }
    void reasonsInOtherTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, reasonText);
        QFETCH(QString, reasonIn);
        if (!reasonText.isEmpty())
            QCOMPARE(FileWriting::reasonText(text), reasonText);
        QCOMPARE(FileWriting::reasonIn(text), reasonIn);
    }

    // A folder that cannot be made names itself and why; one that is there or can be made is
    // no failure.
    void folderThatCannotBeMade_data()
    {
        QTest::addColumn<QString>("folder");  // below a temporary folder holding the file "datei"
        // "%1" in a reason is filled in with the temporary folder, whose name is not known before
        // the test runs.
        QTest::addColumn<QString>("reason");  // empty: made
        QTest::newRow("made with its parents") << "neu/darunter" << "";
        QTest::newRow("there") << "." << "";
        QTest::newRow("a file in its place") << "datei" << "an seiner Stelle steht eine Datei";
        // The folder asked for lies two levels below the file. The reason must name the file that
        // stands in the way and not the last part of the path.
        QTest::newRow("below a file") << "datei/unter/tief" << "„%1/datei“ ist eine Datei, kein Ordner";
    }
    void folderThatCannotBeMade()
    {
        QFETCH(QString, folder);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QCOMPARE(FileWriting::write(dir.filePath(QStringLiteral("datei")), "x"), QString());
        // Cleaning turns the path for "." into the temporary folder itself, so the row asks for a
        // folder that is already there and expects no failure.
        const QString path = QDir::cleanPath(dir.filePath(folder));
        const QString failure = FileWriting::makeFolder(path);
        if (reason.isEmpty()) {
            QCOMPARE(failure, QString());
            QVERIFY(QFileInfo(path).isDir());
        } else {
            // Both values go into one arg() call, which replaces them together; a percent sign
            // inside the path is not taken for a placeholder of the second value.
            QCOMPARE(failure, QStringLiteral("Der Ordner „%1“ konnte nicht angelegt werden: %2")
                                  .arg(path, reason.arg(QDir(dir.path()).absolutePath())));
        }
    }

    // What a write cut off by a kill leaves: the writer's own temporary file and Qt's twin,
    // removed by their names for the suffixes asked; the program's own words, other files,
    // links and folders stay.
    void leftoversOfCutWrites()
    {
        QTemporaryDir dir;
        // Two forms are recognised: a dot, the name, twelve hexadecimal digits and ".tmp"; and the
        // name followed by a dot and six mixed characters. "Bild.PNG" also shows that the suffix
        // ".png" is matched whatever its case.
        const QStringList leftovers{".Ampel.json.0123456789ab.tmp", "Ampel.json.q7Xk2P", "Bild.PNG.a1b2c3"};
        // Each name misses the pattern by one trait. "backup" and "abcdef" have six characters but
        // are plain lower-case letters, as a word would be. "notiz.txt" has a suffix not asked
        // for, "q7Xk2" is one character short, ".Ampel.json.tmp" lacks the random part, and in
        // "json.Q7xk2P" no ".json" with its dot comes before the random part.
        const QStringList kept{"Ampel.json", "Alt.json.backup", "Ampel.json.abcdef", "notiz.txt.Q7xk2P",
                               "Ampel.json.q7Xk2", ".Ampel.json.tmp", "json.Q7xk2P"};
        for (const QString &name : leftovers + kept)
            QCOMPARE(FileWriting::write(dir.filePath(name), "x"), QString());
        // The folder and the link below have names that match the pattern in full. They must stay
        // because of what they are, so a check of the name alone is not enough before deleting.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Ordner.json.Q7xk2P")));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("Ampel.json")), dir.filePath(QStringLiteral("Link.json.Q7xk2P"))));
        // targetName() answers with the name of the file the write was meant for, or with an empty
        // string when the name is no leftover. Both forms lead back to the same target.
        QCOMPARE(LeftoverWrites::targetName(QStringLiteral("Ampel.json.q7Xk2P")), QStringLiteral("Ampel.json"));
        QCOMPARE(LeftoverWrites::targetName(QStringLiteral(".Ampel.json.0123456789ab.tmp")), QStringLiteral("Ampel.json"));
        QCOMPARE(LeftoverWrites::targetName(QStringLiteral("Alt.json.backup")), QString());

        QStringList removed = LeftoverWrites::remove(dir.path(), {QStringLiteral(".json"), QStringLiteral(".png")});
        // The order in which the folder is read is not part of the contract, so both lists are
        // sorted before they are compared.
        removed.sort();
        QStringList expected;
        for (const QString &name : leftovers)
            expected << dir.filePath(name);
        expected.sort();
        QCOMPARE(removed, expected);
        QStringList left = kept + QStringList{QStringLiteral("Ordner.json.Q7xk2P"), QStringLiteral("Link.json.Q7xk2P")};
        left.sort();
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
                 left);
    }

    // SQLite's reasons in the same German words, from real databases: a full disk (a file-size
    // limit), a read-only connection, a database another connection locks, a damaged file; and
    // never with the text of Qt's driver, which names no reason.
    void sqliteReasonsInGerman_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("reason");
        QTest::newRow("full disk") << "full" << "die Datei ist zu groß";
        QTest::newRow("read-only") << "read-only" << "die Datenbankdatei ist schreibgeschützt";
        QTest::newRow("locked") << "locked" << "die Datenbankdatei wird gerade von einem anderen Programm verwendet";
        QTest::newRow("damaged") << "damaged" << "die Datenbankdatei ist beschädigt";
        // For a cause without German words of its own, SQLite's text is kept in brackets behind a
        // general phrase.
        QTest::newRow("no such table") << "missing table" << "ein Fehler der Datenbank (no such table: fehlt)";
        // A folder under the journal's name: SQLite can neither read nor make the journal, and
        // the file itself is not at fault.
        QTest::newRow("journal name taken by a folder")
            << "journal folder"
            << QStringLiteral("an der Stelle der Hilfsdatei „%1“ der Datenbank steht ein Ordner")
                   .arg(QDir::toNativeSeparators(TestHome::root() + QStringLiteral("/grund.db-journal")));
    }
    void sqliteReasonsInGerman()
    {
        QFETCH(QString, situation);
        const QString path = TestHome::root() + QStringLiteral("/grund.db");
        // All rows use the same path, so the database and the folder that the journal row puts
        // under the journal's name are removed before a new one is made.
        QFile::remove(path);
        QDir(path + QStringLiteral("-journal")).removeRecursively();
        {
            // The handle lives in a block of its own because Qt wants no QSqlDatabase or query
            // left on a connection when removeDatabase() is called for it.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("anlegen"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE t (a TEXT)")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("anlegen"));
        // The database's header lies at the very beginning of the file, so overwriting the first
        // 4096 bytes makes it unrecognisable. The file object closes at the end of this block,
        // which puts the bytes on the disk before the connection opens.
        if (situation == QLatin1String("damaged")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.seek(0));
            file.write(QByteArray(4096, 'x'));
        }
        if (situation == QLatin1String("journal folder"))
            QVERIFY(QDir().mkpath(path + QStringLiteral("-journal")));
        QString reason;
        {
            QSqlDatabase locker = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sperre"));
            locker.setDatabaseName(path);
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("grund"));
            db.setDatabaseName(path);
            // With no busy timeout the locked row gets its error at once instead of waiting for
            // the other connection, which would never let go within this thread.
            db.setConnectOptions(situation == QLatin1String("read-only") ? QStringLiteral("QSQLITE_OPEN_READONLY")
                                                                         : QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
            // Opening is expected to work in every row, even with the damaged file: SQLite reads
            // the header only when a statement needs it, so the error appears at the INSERT.
            QVERIFY(db.open());
            if (situation == QLatin1String("locked")) {
                QVERIFY(locker.open());
                // The transaction belongs to the connection and outlives this temporary query. It
                // holds the lock until the locker is closed further down.
                QVERIFY(QSqlQuery(locker).exec(QStringLiteral("BEGIN EXCLUSIVE")));
            }
            QSqlQuery query(db);
            {
                // The reason is asked while the disk is full, as the program asks it.
                std::optional<FileSizeLimit> full;
                // The limit is set only in this row, and only after both connections are open. The
                // optional keeps it alive until the block ends, which is after the reason has been
                // worked out.
                if (situation == QLatin1String("full"))
                    full.emplace(100);
                // The 5000 letters make the row larger than what the empty table's page can hold,
                // so the statement has to write. The read-only, locked and damaged rows use the
                // same statement and differ only in what stops it.
                const bool stored = query.exec(situation == QLatin1String("missing table")
                                                   ? QStringLiteral("INSERT INTO fehlt VALUES ('x')")
                                                   : QStringLiteral("INSERT INTO t VALUES ('%1')")
                                                         .arg(QString(5000, QLatin1Char('x'))));
                // The connection is passed along with the error, because the reason may depend on
                // the database's path, as in the row with the journal's folder. A statement that
                // worked gives an empty reason, which fails the comparison.
                reason = stored ? QString() : SqlFailure::reasonText(query.lastError(), db);
            }
            // The query is finished before its connection closes, so no open statement holds on to
            // the database.
            query.finish();
            locker.close();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("grund"));
        QSqlDatabase::removeDatabase(QStringLiteral("sperre"));
        QTEST(reason, "reason");
    }

    // SQLite's extended codes tell what refuses: the folder that takes no journal, the index of
    // the write-ahead log beside the file, the file itself, another program. The reason names it.
    void sqliteExtendedCodesNameWhatRefuses_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("reason");
        // Must stay the same path as in the test function, because the expected texts of the first
        // three rows are built from it.
        const QString path = TestHome::root() + QStringLiteral("/Ordner/daten.db");
        const QString folder = QDir::toNativeSeparators(TestHome::root() + QStringLiteral("/Ordner"));
        const QString index = QDir::toNativeSeparators(path + QStringLiteral("-shm"));
        // An extended code carries the primary code in its low byte and the detail above it. The
        // shift binds before the "or", so this is 8 | 1536, or 1544: read-only because of the
        // folder. Plain 8 further down speaks of the file itself.
        QTest::newRow("read-only folder") << (8 | 6 << 8)
                                          << QStringLiteral("der Ordner „%1“ ist schreibgeschützt").arg(folder);
        QTest::newRow("log index read-only") << (8 | 2 << 8) << QStringLiteral("„%1“").arg(index);
        QTest::newRow("log index not usable") << (8 | 5 << 8) << QStringLiteral("„%1“").arg(index);
        QTest::newRow("read-only file") << 8 << QStringLiteral("die Datenbankdatei ist schreibgeschützt");
        QTest::newRow("journal to roll back, read-only file")
            << (8 | 3 << 8) << QStringLiteral("die Datenbankdatei ist schreibgeschützt");
        QTest::newRow("file moved") << (8 | 4 << 8) << QStringLiteral("verschoben oder gelöscht");
        // The plain busy code 5, its extended form 5 | 256 = 261 and the locked code 6 all come
        // down to another program using the file. A reader that compared whole codes without
        // taking the low byte would miss the middle one.
        QTest::newRow("busy") << 5 << QStringLiteral("von einem anderen Programm verwendet");
        QTest::newRow("busy, recovering") << (5 | 1 << 8) << QStringLiteral("von einem anderen Programm verwendet");
        QTest::newRow("locked") << 6 << QStringLiteral("von einem anderen Programm verwendet");
    }
    void sqliteExtendedCodesNameWhatRefuses()
    {
        QFETCH(int, code);
        QFETCH(QString, reason);
        const QString path = TestHome::root() + QStringLiteral("/Ordner/daten.db");
        // The error is made by hand with the code as text, the way Qt's driver passes it on. No
        // database is needed, so states that are hard to bring about, such as a moved file, can be
        // tested too.
        const QSqlError error(QStringLiteral("driver"), QStringLiteral("database"), QSqlError::StatementError,
                              QString::number(code));
        const QString text = SqlFailure::reasonText(error, path);
        QVERIFY2(text.contains(reason), qPrintable(text));
    }

    // Readers of the program's files tell why a file could not be read in German: a missing
    // file, a folder in its place, a path below a regular file, a file without read rights.
    void readersTellTheirReasonInGerman_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("reason");
        const QList<std::pair<QString, QString>> situations = {
            {QStringLiteral("missing"), QStringLiteral("die Datei existiert nicht")},
            {QStringLiteral("folder"), QStringLiteral("an ihrer Stelle steht ein Ordner")},
            {QStringLiteral("below a file"), QStringLiteral("der Ordner existiert nicht")},
            {QStringLiteral("no permission"), QStringLiteral("keine Berechtigung")},
        };
        // Five readers times four situations give twenty rows. The words are the same for each
        // reader, so the program explains one cause in one way wherever it comes up.
        for (const char *reader : {"preset", "template", "harmonization", "checksum", "copy"}) {
            for (const auto &[situation, reason] : situations) {
                // The data-file readers refuse anything but a regular file before they open it,
                // and say why it is none.
                QTest::addRow("%s, %s", reader, qPrintable(situation))
                    << QString::fromLatin1(reader) << situation << reason;
            }
        }
    }
    void readersTellTheirReasonInGerman()
    {
        QFETCH(QString, reader);
        QFETCH(QString, situation);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // The "missing" situation needs no set-up: nothing has been created at this path yet.
        QString path = dir.filePath(QStringLiteral("datei.json"));
        if (situation == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path));
        } else if (situation == QLatin1String("below a file")) {
            QCOMPARE(FileWriting::write(dir.filePath(QStringLiteral("datei")), "x"), QString());
            path = dir.filePath(QStringLiteral("datei/darunter.json"));
        } else if (situation == QLatin1String("no permission")) {
            QCOMPARE(FileWriting::write(path, "{}"), QString());
            // Only the owner's write bit is left. Reading is then refused by the file's mode,
            // provided the thread cannot override it.
            QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        }
        QString error;
        {
            // The rights are given up only around the readers, after the set-up and before the
            // temporary folder is removed.
            WithoutReadOverride unprivileged;
            // Tries the file itself instead of trusting that the capabilities were dropped. Where
            // it can still be opened the row would prove nothing, so it is skipped.
            if (situation == QLatin1String("no permission") && QFile(path).open(QIODevice::ReadOnly))
                QSKIP("This machine lets the test read a file without read rights.");
            if (reader == QLatin1String("preset")) {
                loadAnalysePresetFile(path, &error);
            } else if (reader == QLatin1String("template")) {
                RadbildData data;
                QVERIFY(!loadRadbildFile(path, data, &error));
            } else if (reader == QLatin1String("harmonization")) {
                HarmonizeTableEntry entry;
                QVERIFY(!loadHarmonizeRecord(path, &entry, &error));
            } else if (reader == QLatin1String("checksum")) {
                // An empty checksum is the failure value; a checksum of no data would be a
                // full-length text and would hide the failure.
                QVERIFY(ClientDatabaseMigration::fileSha256(path, &error).isEmpty());
            } else {
                // The copy returns its error directly, unlike the other readers, which fill an
                // argument. A failed copy must not leave an empty or partial target either.
                error = FileWriting::copy(path, dir.filePath(QStringLiteral("kopie.json")));
                QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("kopie.json"))));
            }
        }
        // The German reason may have more text around it, so it is only searched for. The checks
        // after it make sure that the sentence begins with the file and that none of the system's
        // own wordings slipped in.
        QVERIFY2(error.contains(reason), qPrintable(error));
        QVERIFY2(error.startsWith(QStringLiteral("Die Datei „")), qPrintable(error));
        for (const int code : {ENOENT, EISDIR, ENOTDIR, EACCES})
            QVERIFY2(!error.contains(qt_error_string(code)), qPrintable(error));
        QVERIFY2(!error.contains(QStringLiteral("file to open is a directory")), qPrintable(error));
    }

    // A copy never waits on a FIFO: it is refused unopened, and nothing appears at the target.
    void copyRefusesAFifo()
    {
        QTemporaryDir dir;
        FifoProbe probe(dir.filePath(QStringLiteral("quelle.json")));
        QVERIFY(probe.isValid());
        const QString target = dir.filePath(QStringLiteral("kopie.json"));
        const QString error = FileWriting::copy(probe.path(), target);
        QVERIFY2(error.contains(QStringLiteral("sie ist keine gewöhnliche Datei")), qPrintable(error));
        QVERIFY(!QFile::exists(target));
        QVERIFY(!probe.wasOpened());
    }

    // Bytes that are no JSON: the readers of presets, colour and symbol systems, templates and
    // harmonization records tell why in German words (the practitioner sees them in a box),
    // never in the JSON parser's English.
    void jsonErrorTexts_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // The first place takes the position of the error and the second its description. The
        // position can lie just behind the text: "[1,]" has four characters and the error is told
        // at 5.
        const QString invalid = QStringLiteral("die Datei ist kein gültiges JSON (Zeichen %1: %2)");
        QTest::newRow("empty") << QByteArray() << QStringLiteral("die Datei ist leer");
        // Nothing but white space counts as empty, although the parser would report a syntax error
        // for it.
        QTest::newRow("blank") << QByteArray(" \r\n\t ") << QStringLiteral("die Datei ist leer");
        QTest::newRow("garbage at the end") << QByteArray("{} x") << invalid.arg(4).arg("nach dem Ende der Daten folgt noch Text");
        QTest::newRow("no colon") << QByteArray("{\"a\" 1}") << invalid.arg(7).arg("nach einem Namen fehlt der Doppelpunkt");
        QTest::newRow("open object") << QByteArray("{\"a\":1 \"b\":2}") << invalid.arg(9).arg("ein Objekt ist nicht mit „}“ abgeschlossen");
        QTest::newRow("no comma") << QByteArray("[1 2]") << invalid.arg(5).arg("zwischen zwei Werten fehlt das Komma");
        QTest::newRow("open list") << QByteArray("[1,") << invalid.arg(4).arg("eine Liste ist nicht mit „]“ abgeschlossen");
        QTest::newRow("cut number") << QByteArray("[1,2") << invalid.arg(5).arg("die Daten enden mitten in einer Zahl");
        QTest::newRow("bad value") << QByteArray("{\"a\":tru}") << invalid.arg(7).arg("ein Wert ist ungültig");
        QTest::newRow("bad number") << QByteArray("{\"a\":-}") << invalid.arg(7).arg("eine Zahl ist ungültig");
        QTest::newRow("bad escape") << QByteArray("{\"a\":\"\\uZZZZ\"}") << invalid.arg(9).arg("ein Text enthält ein ungültiges Escape-Zeichen");
        QTest::newRow("bad UTF-8") << QByteArray("{\"a\":\"\xff\"}") << invalid.arg(7).arg("ein Text ist kein gültiges UTF-8");
        QTest::newRow("open text") << QByteArray("[\"abc") << invalid.arg(6).arg("ein Text ist nicht mit Anführungszeichen abgeschlossen");
        QTest::newRow("comma at the end") << QByteArray("[1,]") << invalid.arg(5).arg("nach einem Komma fehlt ein Eintrag");
        // Qt's parser accepts 1024 nested levels, so the error comes soon after them, at 1026, and
        // not at the end of the 5000 brackets.
        QTest::newRow("too deep") << QByteArray(5000, '[') << invalid.arg(1026).arg("die Daten sind zu tief verschachtelt");
        // The parser counts bytes; the text counts characters ("ä" is two bytes).
        QTest::newRow("umlauts") << QByteArray("{\"äöü\":1,}") << invalid.arg(11).arg("nach einem Komma fehlt ein Eintrag");
    }
    void jsonErrorTexts()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QJsonParseError error;
        // The bytes really have to be refused by the parser; the error it fills in here is what
        // jsonErrorText() translates.
        QVERIFY(QJsonDocument::fromJson(bytes, &error).isNull());
        QCOMPARE(FileWriting::jsonErrorText(error, bytes), text);

        // The same bytes then go through each of the four readers, which must all give exactly the
        // text of jsonErrorText() and add nothing of their own.
        QString preset, system, radbild, record;
        parseAnalysePreset(bytes, &preset);
        QCOMPARE(preset, text);
        parseSystemFile(bytes, &system);
        QCOMPARE(system, text);
        // A template that could not be parsed has version 0, which marks the returned data as
        // unusable.
        QCOMPARE(parseRadbildData(bytes, &radbild).version, 0);
        QCOMPARE(radbild, text);
        const QString path = TestHome::root() + QStringLiteral("/eintrag.json");
        // Harmonization records are read from a file and not from bytes, so the broken bytes are
        // written to one first.
        QCOMPARE(FileWriting::write(path, bytes), QString());
        HarmonizeTableEntry entry;
        QVERIFY(!loadHarmonizeRecord(path, &entry, &record));
        QCOMPARE(record, text);
    }

    // The kept failure is read at start-up: a FIFO in its place is never opened and tells nothing.
    void settingsFailureKeptInAFifoIsNotRead()
    {
        // The FIFO stands for a file in the settings folder, and it cannot be created unless that
        // folder exists.
        QDir().mkpath(AppPaths::folder(AppPaths::Folder::Settings));
        FifoProbe probe(SettingsFile::lastRunFailurePath());
        QVERIFY(probe.isValid());
        QString kept;
        QVERIFY(!SettingsFile::lastRunFailure(&kept));
        QVERIFY(!probe.wasOpened());
    }

    // A settings file on a full disk keeps its bytes; the failure is reported, logged and kept
    // for the next start until it was shown. A save that changes nothing writes nothing.
    void settingsFailureIsKeptUntilShown()
    {
        QDir().mkpath(AppPaths::folder(AppPaths::Folder::Settings));
        const QString path = AppPaths::settingsFilePath();
        {
            // There is no call to save() in this block: the values are written when the object
            // goes out of scope, and the lines below read the file on that assumption.
            SettingsFile settings(path);
            settings.setValue(QStringLiteral("Gruppe/eins"), 1);
            settings.setValue(QStringLiteral("Gruppe/text"), QStringLiteral("alt"));
            // Makes the file more than 300 bytes long. The limit below is taken from the file's
            // size, and it must leave enough room for the failure text, which is written to a
            // small file of its own under the same limit.
            settings.setValue(QStringLiteral("Gruppe/lang"), noise(300));
        }
        const QByteArray old = read(path);
        QVERIFY(old.contains("text=alt"));
        SettingsReports reports;
        QString failure;
        {
            // Declared before the settings object, so it is destroyed after it. Whatever the
            // settings object still tries to write at its end also meets the full disk.
            FileSizeLimit limit(rlim_t(old.size() + 20));
            SettingsFile settings(path);
            settings.beginGroup(QStringLiteral("Gruppe"));
            // Unchanged values write nothing, not even on a full disk.
            settings.setValue(QStringLiteral("eins"), 1);
            QCOMPARE(settings.save(), QString());
            QVERIFY(reports.texts.isEmpty());
            // Replacing "alt" by 400 letters makes the file 397 bytes longer, far more than the 20
            // bytes of room.
            settings.setValue(QStringLiteral("text"), noise(400));
            // The new value can be read back at once, before it is saved: the object answers from
            // its pending changes and not from the file.
            QCOMPARE(settings.value(QStringLiteral("text")).toString().size(), 400);
            failure = settings.save();
        }
        QCOMPARE(read(path), old);
        // Exactly one report, although the object goes out of scope with its change unsaved after
        // save() had failed. A second attempt there must not tell the user the same thing twice.
        QCOMPARE(reports.texts, QStringList{failure});
        QVERIFY2(failure.contains(QDir::toNativeSeparators(path)), qPrintable(failure));
        QVERIFY2(failure.endsWith(QStringLiteral(": die Datei ist zu groß")), qPrintable(failure));
        QCOMPARE(QSettings(path, QSettings::IniFormat).value(QStringLiteral("Gruppe/text")).toString(),
                 QStringLiteral("alt"));
        // The settings file and the kept failure are the only files; a temporary file left by the
        // failed write would show here.
        QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"qivoSettings.conf", "settings_not_saved.txt"}));

        QString kept;
        QVERIFY(SettingsFile::lastRunFailure(&kept));
        QCOMPARE(kept, failure);
        // Another text was shown: this one stays; once it is shown itself, it goes.
        SettingsFile::forgetLastRunFailure(QStringLiteral("anderes"));
        // The kept text is forgotten only by naming it, so a newer failure is not lost when an
        // older one has just been shown. A null pointer asks merely whether there is a failure.
        QVERIFY(SettingsFile::lastRunFailure(nullptr));
        SettingsFile::forgetLastRunFailure(failure);
        QVERIFY(!SettingsFile::lastRunFailure(nullptr));

        // A disk too full even for the text still keeps the news that saving failed.
        {
            // 20 bytes are too few for the settings and also for the failure text. What remains is
            // the fact of the failure: lastRunFailure() still answers true, but with an empty
            // text.
            FileSizeLimit limit(20);
            // The temporary object is destroyed at the end of this statement and writes there,
            // while the limit is still in force.
            SettingsFile(path).setValue(QStringLiteral("Gruppe/text"), noise(400));
        }
        QCOMPARE(reports.texts.size(), 2);
        QVERIFY(SettingsFile::lastRunFailure(&kept));
        QCOMPARE(kept, QString());
    }

    // What the program's QSettings readers see: every write at once (also a write of the same
    // size within the same millisecond), and the values as QSettings itself stores them.
    void settingsReadersSeeEveryWrite()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("werte.conf"));
        // The values run from 0 to 9 and start again, so each file has the same length and differs
        // from the one before in a single digit. A reader that judged by size and time alone could
        // go on showing the former value.
        for (int i = 0; i < 30; ++i) {
            SettingsFile(path).setValue(QStringLiteral("Zahl/n"), i % 10);
            QCOMPARE(QSettings(path, QSettings::IniFormat).value(QStringLiteral("Zahl/n")).toInt(), i % 10);
        }
        // The length is given because the first byte is zero; taken as a C string the array would
        // be empty. The line break and the byte 0xff test the escaping in the file.
        const QByteArray bytes("\x00\xff\n", 3);
        const QDateTime when(QDate(2025, 3, 14), QTime(9, 26, 53));
        {
            SettingsFile settings(path);
            settings.beginGroup(QStringLiteral("Camera"));
            settings.setValue(QStringLiteral("geometry"), bytes);
            settings.setValue(QStringLiteral("fontColor"), QColor(QStringLiteral("#201d14")));
            // The comma inside "b,c" must not split the entry when the list is read back, since
            // commas also separate the entries of a list in the file.
            settings.setValue(QStringLiteral("liste"), QStringList{QStringLiteral("a"), QStringLiteral("b,c")});
            settings.setValue(QStringLiteral("zeit"), when);
            settings.setValue(QStringLiteral("weg/eins"), true);
            settings.endGroup();
            // Removing "Camera/weg" also removes the keys below it, here "weg/eins". It is checked
            // twice, first against the pending state and later in the file.
            settings.remove(QStringLiteral("Camera/weg"));
            QVERIFY(!settings.contains(QStringLiteral("Camera/weg/eins")));
            QCOMPARE(settings.value(QStringLiteral("Camera/zeit")).toDateTime(), when);
        }
        // Opened after the block has ended, when the settings object has written. QSettings itself
        // reads the values, so they are stored in its own format and not in one that only
        // SettingsFile understands.
        const QSettings stored(path, QSettings::IniFormat);
        QCOMPARE(stored.value(QStringLiteral("Camera/geometry")).toByteArray(), bytes);
        QCOMPARE(stored.value(QStringLiteral("Camera/fontColor")).value<QColor>(), QColor(QStringLiteral("#201d14")));
        QCOMPARE(stored.value(QStringLiteral("Camera/liste")).toStringList(),
                 (QStringList{QStringLiteral("a"), QStringLiteral("b,c")}));
        QCOMPARE(stored.value(QStringLiteral("Camera/zeit")).toDateTime(), when);
        QVERIFY(!stored.contains(QStringLiteral("Camera/weg/eins")));
        // The loop ended with i = 29, which stored 9. The later write of the "Camera" group has
        // kept this value of another group.
        QCOMPARE(stored.value(QStringLiteral("Zahl/n")).toInt(), 9);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"werte.conf"});
    }

    // Whole runs of the program with the file size limited below its settings file, as on a
    // full disk: the settings a run writes at its end do not cut the file, and the failure is
    // shown while it can be, else at the next start.
    void settingsOfARunOnAFullDisk()
    {
        using namespace ProgramRun;
        // The program runs as a separate process with a home of its own, so the size limit of a
        // run does not touch the test and the files can be inspected between runs.
        const QString home = TestHome::createSeparateHome();
        ChildResult run = ChildProcess::run(QStringLiteral("program"), home);
        QVERIFY2(run.finished && run.exitCode == 0, run.err.constData());
        const QString path = settingsFolder(home) + QStringLiteral("/qivoSettings.conf");
        const QString kept = settingsFolder(home) + QStringLiteral("/settings_not_saved.txt");
        QByteArray before = readFile(path);
        // The limit is later set 400 bytes below this size, so the file has to be clearly larger
        // than that for the limit to make sense.
        QVERIFY2(before.size() > 1000, before.constData());
        // A value the program bounds on reading: each run's end writes it anew.
        QVERIFY(before.contains("clientTableImageCacheMaxEntries=180"));
        // 1000 is more than the program accepts, and it corrects the value on reading. Each run
        // thus ends with a change to write; with unchanged settings nothing would be written and
        // the full disk would go unnoticed.
        before.replace("clientTableImageCacheMaxEntries=180", "clientTableImageCacheMaxEntries=1000");
        writeFile(path, before);
        // Taken from the text after the replacement, so it fits the file that is really there. The
        // new settings are about as long as the old and cannot be written whole with 400 bytes
        // less.
        const QStringList limited{QString::number(before.size() - 400)};
        const QString reason = QStringLiteral("qivoSettings.conf“ konnte nicht gespeichert werden: die Datei ist zu groß");

        // Ended by Exit: the box says so as the window closes.
        run = ChildProcess::run(QStringLiteral("programUnderFileSizeLimit"), home, limited);
        QVERIFY2(run.finished && !run.crashed(), run.err.constData());
        // Failing to save the settings does not turn the end of the program into an error.
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(readFile(path), before);
        QVERIFY2(hasLine(run, QStringLiteral("PROMPT|Einstellungen nicht gespeichert|Die Einstellungen konnten nicht "
                                             "gespeichert werden.")),
                 run.out.constData());
        QVERIFY2(run.out.contains(reason.toUtf8()), run.out.constData());
        // The failure was shown in the box, so it must not be kept and told a second time at the
        // next start.
        QVERIFY(!QFile::exists(kept));

        // Ended from outside: no box any more; the failure is kept for the next start.
        RunningChild running = ChildProcess::startOwned(QStringLiteral("programUnderFileSizeLimit"), home,
                                                        limited + QStringList{QStringLiteral("wait")});
        // The signal may be sent only once the program reports that it is running; earlier it
        // could hit the start-up, before there is anything to save.
        QVERIFY2(ChildProcess::waitForOutput(running.get(), "RUNNING\n"), running->readAllStandardError().constData());
        QCOMPARE(::kill(pid_t(running->processId()), SIGTERM), 0);
        // finish() takes the process over and waits for its end, so the owning pointer has to let
        // go of it first.
        run = ChildProcess::finish(running.release());
        QVERIFY2(run.finished && !run.crashed(), run.err.constData());
        QCOMPARE(readFile(path), before);
        QVERIFY2(!run.out.contains("Einstellungen nicht gespeichert"), run.out.constData());
        // Without a window to show the box, the text goes into the file for the next start.
        QVERIFY2(QString::fromUtf8(readFile(kept)).endsWith(reason), readFile(kept).constData());
        QCOMPARE(QDir(settingsFolder(home)).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden),
                 QStringList());

        // The third run has no limit. It shows the kept failure, removes the file and can save
        // again at its end.
        run = ChildProcess::run(QStringLiteral("program"), home);
        QVERIFY2(run.finished && run.exitCode == 0, run.err.constData());
        QVERIFY2(hasLine(run, QStringLiteral("PROMPT|Einstellungen nicht gespeichert|Die Einstellungen konnten beim "
                                             "letzten Mal nicht gespeichert werden.")),
                 run.out.constData());
        QVERIFY(run.out.contains(reason.toUtf8()));
        QVERIFY(!QFile::exists(kept));
        // 600 is the corrected value for the 1000 written above. It appears only now, after the
        // first save that had room, which shows that neither of the two limited runs changed the
        // file.
        QVERIFY(readFile(path).contains("clientTableImageCacheMaxEntries=600"));
    }
};

QIVO_TEST_MAIN(TestFileWriting)
#include "tst_filewriting.moc"
