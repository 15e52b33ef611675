#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

class QTextDocument;

// Rich-text documents written to files: HTML, ODF text or plain text.

// The writer format of a file name's suffix ("html"/"htm": "html", "odt"/"odf": "odf", "txt":
// "plaintext", "md"/"markdown": "markdown"; any case); empty for any other suffix.
QByteArray textDocumentFormatForPath(const QString &path);

// Writes the document in `format` (empty: the format of the path's suffix), replacing the file
// only once it is written completely. False, with the reason in `error`, when the format is
// unknown or the file cannot be written.
bool writeTextDocument(const QString &path, const QTextDocument *document, const QByteArray &format = QByteArray(),
                       QString *error = nullptr);

// The name of a print document filed at `when`: "yyyy_MM_dd___hh_mm_ss___QiVO_Print.odf".
QString printDocumentFileName(const QDateTime &when);
