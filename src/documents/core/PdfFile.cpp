/*
 * Judges a PDF by its two ends and one jump between them, without parsing the rest.
 */
#include "documents/core/PdfFile.h"

#include <QFile>

bool PdfFile::isWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    if (size < 32 || file.read(5) != "%PDF-")
        return false;
    // The trailer sits in the last bytes; only they are read.
    const qint64 tailSize = qMin<qint64>(size, 1024);
    if (!file.seek(size - tailSize))
        return false;
    const QByteArray tail = file.read(tailSize);
    const qsizetype start = tail.lastIndexOf("startxref");
    if (start < 0)
        return false;
    const QList<QByteArray> words = tail.mid(start + 9).simplified().split(' ');
    if (words.size() != 2 || words.at(1) != "%%EOF")
        return false;
    bool ok = false;
    const qint64 offset = words.at(0).toLongLong(&ok);
    // start counts within the tail, so the sum is the place of "startxref" in the file: with 5000
    // bytes the tail begins at 3976, and a start of 900 gives 4876. The table has to begin before
    // that.
    if (!ok || offset <= 0 || offset >= size - tailSize + start || !file.seek(offset))
        return false;
    return file.read(4) == "xref";
}
