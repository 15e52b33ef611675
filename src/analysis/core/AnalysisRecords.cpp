/*
 * Turns a finished analysis into its stored records: a JSON document written as two copies, and a
 * text block added to a log kept per day. prepareAnalysisFile first converts pixmaps to images in
 * a job, analysisDocument builds the JSON from that job, and saveAnalysisFile serialises it and
 * writes the Tests copy before the client copy. The file name carries the time and the client's
 * names, and clientCopyPath later reads them back out of it, so both depend on the same layout.
 * The log path shares no state with the analysis file; its appends are serialised by a mutex.
 * Failures come back as text that names the path concerned.
 */
#include "analysis/core/AnalysisRecords.h"

#include "app/core/AppPaths.h"
#include "app/core/DataFilePath.h"
#include "app/core/FileWriting.h"
#include "clients/core/ClientFolders.h"
#include "databases/core/DatenbankFormJson.h"
#include "databases/core/EntryPictures.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLocale>
#include <QMutex>

#include <algorithm>

namespace AnalysisRecords {

namespace {

// Closes each block in the day log, written by appendDayLog and not by dayLogBlock.
const QString kStars = QString(59, QLatin1Char('*'));

// Free functions have no class context of their own, so the texts are looked up under "Camera"; a
// text without a translation there comes out as written.
QString trCamera(const char *text)
{
    return QCoreApplication::translate("Camera", text);
}

// Writes the file through a temporary one; on failure `error` names the file and the reason.
bool writeAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    // An empty string from writeWithin means success. The size limit is the one appendDayLog also
    // reads with. Text mode lets the platform choose the line ends, so on Windows the bytes on
    // disk differ from `bytes`.
    const QString failure = FileWriting::writeWithin(path, bytes, DataFilePath::kRecordSizeLimit, QIODevice::Text);
    if (!failure.isEmpty() && error)
        *error = failure;
    return failure.isEmpty();
}

QString folderError(const QString &folder)
{
    return QDir::toNativeSeparators(folder) + QStringLiteral(": ")
           + QCoreApplication::translate("Camera", "Der Ordner konnte nicht angelegt werden.");
}

} // namespace

// The time uses "-" instead of ":" because Windows allows no colon in file names. clientCopyPath
// takes this name apart by position, so stamp format, the three underscores and the ending must
// change in both functions together.
QString analysisFileName(const QDateTime &time, const QString &nachname, const QString &vorname)
{
    return time.toString(QStringLiteral("yyyy_MM_dd___hh-mm-ss")) + QStringLiteral("___") + nachname
           + QLatin1Char('_') + vorname + QStringLiteral("___QiVO_Analyse.json");
}

QString analysesListEntry(const QDateTime &time, const QString &nachname, const QString &vorname)
{
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char(' ') + nachname + QLatin1Char(' ')
           + vorname;
}

// Must run on the GUI thread because it reads and converts QPixmaps. Whatever branch is taken,
// rowPictures ends up with exactly one element per row, null where nothing is to be stored, since
// analysisDocument reads both lists with the same index.
AnalysisFileJob prepareAnalysisFile(const QList<DatenbankForm> &rows, const QDateTime &time,
                                    const QImage &analysisImage, const QString &nachname, const QString &vorname,
                                    const QString &focusText, const QPixmap &focusPicture, RowCopy copy)
{
    AnalysisFileJob job;
    if (std::none_of(rows.cbegin(), rows.cend(), [](const DatenbankForm &row) { return !row.picture.isNull(); })) {
        // Lines without pictures, as a run gives them, are taken as they are.
        job.rows = rows;
        // One null image per row keeps the index shared with job.rows valid.
        job.rowPictures = QList<QImage>(rows.size());
    } else {
        if (copy == RowCopy::Shared)
            job.rows = rows;
        else
            job.rows.reserve(rows.size());
        job.rowPictures.reserve(rows.size());
        // The loop is needed as soon as a single row has a picture. A row that has a source row
        // gets a null image even if it carries a pixmap, so its picture is not written into the
        // file.
        for (const DatenbankForm &row : rows) {
            // Only a line without a source row stores its picture.
            job.rowPictures.append(hasSourceRow(row) || row.picture.isNull() ? QImage() : row.picture.toImage());
            // The row is copied and its pixmap dropped at once, so a job handed to a worker never
            // destroys a QPixmap there. With Shared the rows were already taken above and stay
            // untouched.
            if (copy == RowCopy::WithoutPictures)
                job.rows.emplace_back(row).picture = QPixmap();
        }
    }
    job.time = time;
    // The picture is stored as a pixmap of it would show it; a 32-bit opaque picture already is.
    job.analysisImage = analysisImage.format() == QImage::Format_RGB32 ? analysisImage
                                                                         : QPixmap::fromImage(analysisImage).toImage();
    job.nachname = nachname;
    job.vorname = vorname;
    job.focusText = focusText;
    job.focusPicture = focusPicture.toImage();
    return job;
}

// Uses images and plain values only, never a row's pixmap, which is what lets it run off the GUI
// thread. The job's rows and rowPictures must have the same length.
QJsonObject analysisDocument(const AnalysisFileJob &job)
{
    // A picture is left out when there is none or it encodes to nothing.
    const auto insertPicture = [](QJsonObject &line, const QImage &picture) {
        const QString encoded = picture.isNull() ? QString() : imageToBase64(picture, kJsonPictureLimit);
        if (!encoded.isEmpty())
            line.insert(QStringLiteral("picture"), encoded);
    };
    QJsonObject destination;
    for (int i = 0; i < job.rows.size(); ++i) {
        QJsonObject line = writeDatenbankFormJson(job.rows.at(i));
        insertPicture(line, job.rowPictures.at(i));
        // QJsonObject keeps its keys sorted as text, so the zeros make that order the row order:
        // "zeile00002" comes before "zeile00010", while "zeile10" would come before "zeile2". This
        // holds up to 100,000 rows; index 100000 gives six digits and sorts right after
        // "zeile10000".
        destination.insert(QStringLiteral("zeile%1").arg(i, 5, 10, QLatin1Char('0')), line);
    }

    QJsonObject target;
    insertPicture(target, job.analysisImage);
    // First name before last name here, the reverse of the file name.
    target.insert(QStringLiteral("text"), job.vorname + QLatin1Char('_') + job.nachname);

    QJsonObject focus;
    focus.insert(QStringLiteral("text"), QStringLiteral("Fokus:\n") + job.focusText);
    insertPicture(focus, job.focusPicture);

    QJsonObject entry;
    // Keeps the milliseconds, which the stamp in the file name drops.
    entry.insert(QStringLiteral("datum"), job.time.toString(Qt::ISODateWithMs));
    entry.insert(QStringLiteral("destination"), destination);
    entry.insert(QStringLiteral("target"), QJsonObject{{QStringLiteral("zeile0"), target}});
    entry.insert(QStringLiteral("focus"), QJsonObject{{QStringLiteral("zeile0"), focus}});
    return QJsonObject{{QStringLiteral("00001"), entry}};
}

QJsonObject buildAnalysisDocument(const QList<DatenbankForm> &rows, const QDateTime &time,
                                  const QImage &analysisImage, const QString &nachname, const QString &vorname,
                                  const QString &focusText, const QPixmap &focusPicture)
{
    return analysisDocument(prepareAnalysisFile(rows, time, analysisImage, nachname, vorname, focusText, focusPicture));
}

// Reverses analysisFileName by position and returns an empty string at the first thing that does
// not fit. Only the text of the name and the folder the file lies in are examined, so the file
// itself need not exist.
QString clientCopyPath(const QString &path)
{
    const QString suffix = QStringLiteral("___QiVO_Analyse.json");
    const QString stampFormat = QStringLiteral("yyyy_MM_dd___hh-mm-ss");
    // The format is as long as the text it produces because its fields have fixed widths: 21
    // characters for the time plus 3 underscores put the client's names at index 24.
    const qsizetype clientStart = stampFormat.size() + 3;  // the time, then "___"
    const QFileInfo file(path);
    const QString name = file.fileName();
    // The ending has 20 characters, so a name of 44 or fewer leaves no room for a client. This
    // length test comes first, so the later cuts stay inside the string.
    if (!name.endsWith(suffix) || name.size() <= clientStart + suffix.size()
        || name.mid(stampFormat.size(), 3) != QLatin1String("___")
        || !QDateTime::fromString(name.left(stampFormat.size()), stampFormat).isValid())
        return QString();
    // Canonical paths resolve links and "..", so the folder is recognised however `path` is
    // spelled. They are empty for a folder that does not exist; without the isEmpty test, two
    // missing folders would compare as equal.
    const QString tests = QFileInfo(AppPaths::folder(AppPaths::Folder::Tests)).canonicalFilePath();
    if (tests.isEmpty() || QFileInfo(file.absolutePath()).canonicalFilePath() != tests)
        return QString();
    // The folder is "<last name>_<first name>": cut at any "_" gives the same folder.
    const QString client = name.mid(clientStart, name.size() - clientStart - suffix.size());
    const qsizetype cut = client.indexOf(QLatin1Char('_'));
    // Without an underscore the text cannot be split into last and first name, so there is no
    // folder to look for.
    if (cut < 0)
        return QString();
    return ClientFolders::clientFilePath(client.left(cut), client.mid(cut + 1), name);
}

SaveResult writeAnalysisFile(const AnalysisFileJob &job)
{
    return saveAnalysisFile(analysisDocument(job), job.time, job.nachname, job.vorname);
}

// Works in a fixed order: check the names, write to Tests, then create the client's folder and
// write there. A path in the result is set only after its write succeeded, so callers can tell
// which copies exist.
SaveResult saveAnalysisFile(const QJsonObject &document, const QDateTime &time, const QString &nachname,
                            const QString &vorname)
{
    SaveResult result;
    const QString fileName = analysisFileName(time, nachname, vorname);
    // The client's folder check covers the file name too: the names are in both.
    const QString clientPath = ClientFolders::clientFilePath(nachname, vorname, fileName, &result.refusal);
    if (clientPath.isEmpty())
        return result;

    // Serialised once, so both copies receive the same content.
    const QByteArray bytes = QJsonDocument(document).toJson(QJsonDocument::Indented);
    const QString testsFolder = AppPaths::ensureFolder(AppPaths::Folder::Tests);
    const QString testsPath = QDir(AppPaths::folder(AppPaths::Folder::Tests)).filePath(fileName);
    if (testsFolder.isEmpty())
        result.writeError = folderError(AppPaths::folder(AppPaths::Folder::Tests));
    else if (writeAtomically(testsPath, bytes, &result.writeError))
        result.testsPath = testsPath;
    // Covers both a missing folder and a failed write. Returning here means a client copy is never
    // made without its counterpart in Tests.
    if (result.testsPath.isEmpty()) {
        qWarning() << "Couldn't open save file.12" << result.writeError;
        return result;
    }

    QString folderProblem;
    const QString clientFolder = ClientFolders::createClientFolder(nachname, vorname, &folderProblem);
    // The specific reason from createClientFolder wins; the general folder message is used only
    // when it gave none. On failure testsPath stays set, so failure() can report a problem
    // although the first copy exists.
    if (clientFolder.isEmpty())
        result.writeError = folderProblem.isEmpty() ? folderError(QFileInfo(clientPath).absolutePath()) : folderProblem;
    else if (writeAtomically(clientPath, bytes, &result.writeError))
        result.clientPath = clientPath;
    if (result.clientPath.isEmpty())
        qWarning() << "Couldn't open save file.13" << result.writeError;
    return result;
}

QString dayLogBlock(const QDateTime &time, const QList<DayLogDatabase> &databases, const QString &focusText,
                    const QString &resultLines)
{
    // The English locale is fixed so that month names in the log do not change with the system
    // language.
    QString block = QLocale(QLocale::English).toString(time, QStringLiteral("dd-MMMM-yyyy  hh:mm:ss"));
    block += QStringLiteral("\n\n") + trCamera("Database(s):") + QLatin1Char('\n');
    for (const DayLogDatabase &database : databases) {
        block += QStringLiteral("    ") + database.path;
        // Zero is a stored but empty set and is printed as 0 entries; only -1 leaves the count
        // out.
        if (database.pickedEntries >= 0)
            block += trCamera(" (%1 Einträge)").arg(database.pickedEntries);
        block += QLatin1Char('\n');
    }
    block += QLatin1Char('\n') + trCamera("Question: ") + QLatin1Char('\n');
    block += QStringLiteral("    ") + focusText + QLatin1Char('\n');
    block += QLatin1Char('\n') + trCamera("Results: ") + QLatin1Char('\n');
    // Added as it comes, so the caller supplies indentation and line breaks.
    block += resultLines;
    return block;
}

QString dayLogPath(const QDate &date)
{
    return QDir(AppPaths::folder(AppPaths::Folder::Sessions))
        .filePath(QStringLiteral("Sessions_from_") + date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".txt"));
}

// Reads, extends and replaces the whole log under one lock. The block goes into the log of the day
// in `time`, even if it is written after midnight. Each failure falls through to the shared
// warning at the end; the only early return is success.
bool appendDayLog(const QDateTime &time, const QString &block, QString *error)
{
    // Runs write their blocks from workers: one append at a time, so none replaces another's.
    static QMutex appending;
    const QMutexLocker lock(&appending);
    QString problem;
    const QString path = dayLogPath(time.date());
    if (AppPaths::ensureFolder(AppPaths::Folder::Sessions).isEmpty()) {
        problem = folderError(AppPaths::folder(AppPaths::Folder::Sessions));
    } else {
        // The day's log is read whole and written anew with the block: one that cannot be read
        // (a FIFO, a file past the limit) is never replaced.
        QByteArray content;
        QString readError;
        DataFilePath::ReadFailure failure = DataFilePath::ReadFailure::None;
        // exists() follows links and is false for one whose target is gone. The second test sends
        // such a link through the read as well, instead of treating it as a day without a log.
        const bool there = QFileInfo::exists(path) || QFileInfo(path).isSymLink();
        if (there)
            content = DataFilePath::readWhole(path, DataFilePath::kRecordSizeLimit, &failure, &readError);
        // When there is no log yet, nothing was read and failure is still None, so the block
        // starts a new file.
        if (failure != DataFilePath::ReadFailure::None) {
            problem = QDir::toNativeSeparators(path) + QStringLiteral(": ") + readError;
        } else {
            content += block.toUtf8();
            // Ends the last line of the block, then adds the asterisks and two blank lines before
            // the next block.
            content += (QLatin1Char('\n') + kStars + QStringLiteral("\n\n\n")).toUtf8();
            if (writeAtomically(path, content, &problem))
                return true;
        }
    }
    qWarning() << "Day log could not be written:" << problem;
    if (error)
        *error = problem;
    return false;
}

} // namespace AnalysisRecords
