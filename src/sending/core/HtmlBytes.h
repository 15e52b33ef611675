#pragma once

#include <QByteArray>
#include <QString>

// The text of an HTML template file (letterhead header and footer). A byte-order mark or a
// charset declared in the HTML head decides; without either, bytes that are valid UTF-8 are
// read as UTF-8 (the letterhead setup writes UTF-8 without a declaration) and others as
// ISO 8859-1. When the declared encoding does not fit the bytes, UTF-8 is tried, then
// Windows-1252.
QString decodeHtmlBytes(const QByteArray &bytes);
