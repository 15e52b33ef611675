/*
 * Writes a text document in three steps: settle the format, render into memory, then hand the
 * finished bytes to FileWriting. A failure in the first two leaves the target file untouched.
 */
#include "documents/core/TextDocumentFiles.h"

#include "app/core/FileWriting.h"

#include <QBuffer>
#include <QFileInfo>
#include <QTextDocument>
#include <QTextDocumentWriter>

QByteArray textDocumentFormatForPath(const QString &path)
{
    // Only the part after the last dot counts: "letter.txt.HTML" is html.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        return QByteArrayLiteral("html");
    if (suffix == QLatin1String("odt") || suffix == QLatin1String("odf"))
        return QByteArrayLiteral("odf");
    if (suffix == QLatin1String("txt"))
        return QByteArrayLiteral("plaintext");
    if (suffix == QLatin1String("md") || suffix == QLatin1String("markdown"))
        return QByteArrayLiteral("markdown");
    return QByteArray();
}

bool writeTextDocument(const QString &path, const QTextDocument *document, const QByteArray &format, QString *error)
{
    // A format given outright wins over the suffix.
    const QByteArray chosen = format.isEmpty() ? textDocumentFormatForPath(path) : format;
    if (!document || chosen.isEmpty()) {
        if (error)
            *error = QStringLiteral("no document format for %1").arg(path);
        return false;
    }
    // The writer closes its device when it is done, so it writes into memory first.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, chosen);
    if (!writer.write(document)) {
        if (error)
            *error = QStringLiteral("the document could not be written as %1").arg(QString::fromLatin1(chosen));
        return false;
    }
    // An empty string means success; otherwise it holds the reason.
    const QString failure = FileWriting::write(path, bytes);
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return false;
    }
    return true;
}

QString printDocumentFileName(const QDateTime &when)
{
    // Without an AM/PM mark hh counts 24 hours, padded to two digits: 14:07:09 becomes 14_07_09.
    // Two calls within one second give the same name.
    return when.toString(QStringLiteral("yyyy_MM_dd___hh_mm_ss")) + QStringLiteral("___QiVO_Print.odf");
}
