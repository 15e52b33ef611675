#pragma once

#include "databases/core/DatenbankForm.h"

#include <QDateTime>
#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QPixmap>
#include <QString>

// The records every radionic analysis leaves: the analysis file (JSON, once in Tests and once
// in the client's folder) and a block in the day log of Sessions.
namespace AnalysisRecords {

// "yyyy_MM_dd___hh-mm-ss___<last name>_<first name>___QiVO_Analyse.json"
QString analysisFileName(const QDateTime &time, const QString &nachname, const QString &vorname);
// "yyyy-MM-dd HH:mm:ss <last name> <first name>": the entry in the list of analyses.
QString analysesListEntry(const QDateTime &time, const QString &nachname, const QString &vorname);

// The document: "00001" with "datum", "destination" (zeile00000, ...), "target" (the analysis
// picture and "<first name>_<last name>") and "focus" ("Fokus:\n" + text, focus picture).
QJsonObject buildAnalysisDocument(const QList<DatenbankForm> &rows, const QDateTime &time,
                                  const QImage &analysisImage, const QString &nachname, const QString &vorname,
                                  const QString &focusText, const QPixmap &focusPicture);

// What the analysis file is made of, taken on the GUI thread: the result lines without their
// pixmaps, the pictures as images. Building the document, encoding the pictures and writing the
// file can then run on any thread.
struct AnalysisFileJob
{
    // Pictures left out; or, taken with RowCopy::Shared, the caller's rows themselves (the
    // document never reads their pixmaps, but the last copy of the job must then be let go on
    // the GUI thread).
    QList<DatenbankForm> rows;
    QList<QImage> rowPictures;   // per row: the picture the file stores for it, or null
    QDateTime time;
    QImage analysisImage;  // as a pixmap of the analysis picture holds it
    QString nachname;
    QString vorname;
    QString focusText;
    QImage focusPicture;
};

// How a prepared file takes its rows: a copy without pictures, or the caller's list shared
// (no copy, however long the list).
enum class RowCopy
{
    WithoutPictures,
    Shared,
};

AnalysisFileJob prepareAnalysisFile(const QList<DatenbankForm> &rows, const QDateTime &time,
                                    const QImage &analysisImage, const QString &nachname, const QString &vorname,
                                    const QString &focusText, const QPixmap &focusPicture,
                                    RowCopy copy = RowCopy::WithoutPictures);
// The document of a prepared file (the same as buildAnalysisDocument); any thread.
QJsonObject analysisDocument(const AnalysisFileJob &job);

// The copy in the client's folder of the analysis file `path` in Tests: the file of the same
// name in the folder of the client the name gives ("<last name>_<first name>" between the time
// and "___QiVO_Analyse.json" is the client folder's name). Empty when `path` is not an
// analysis file of Tests or its name gives no client folder. Touches no file.
QString clientCopyPath(const QString &path);

struct SaveResult
{
    QString testsPath;        // written copies; empty when not written
    QString clientPath;
    QString refusal;          // the client's names cannot form file names: the reason
    QString writeError;       // a copy could not be written: the file and the reason

    // Why the analysis is not stored; empty when both copies were written.
    QString failure() const { return refusal.isEmpty() ? writeError : refusal; }
};

// Writes the document into Tests and into the client's folder, each atomically. A client
// name that would place a file outside its folder is refused (nothing written, `refusal`
// set). When the first copy fails the second is not attempted; a failed write names the file
// and the reason in `writeError`.
SaveResult saveAnalysisFile(const QJsonObject &document, const QDateTime &time, const QString &nachname,
                            const QString &vorname);
// Builds the document of a prepared file and saves it; any thread.
SaveResult writeAnalysisFile(const AnalysisFileJob &job);

struct DayLogDatabase
{
    QString path;
    int pickedEntries = -1;  // size of the picked-entry set; -1 when none is stored
};

// The day-log block without its closing asterisk line.
QString dayLogBlock(const QDateTime &time, const QList<DayLogDatabase> &databases, const QString &focusText,
                    const QString &resultLines);
// Sessions/Sessions_from_<yyyy-MM-dd>.txt
QString dayLogPath(const QDate &date);
// Appends the block and its closing lines to the day's file. The file is replaced atomically,
// so a failed write keeps the old content. False when the old content cannot be read or the
// new one cannot be written (the block is dropped); `error` then names the file and the reason.
bool appendDayLog(const QDateTime &time, const QString &block, QString *error = nullptr);

} // namespace AnalysisRecords
