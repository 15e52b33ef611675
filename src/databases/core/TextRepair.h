#pragma once

#include <QByteArray>
#include <QString>

// Repair of text that went through tools which read UTF-8 as Windows-1252 or Windows-1250 and
// stored the result again (so that "Ã¤" stands where "ä" is meant), up to three layers deep.
// Every text cell read from a .pro file passes through repairMojibake; the files themselves
// are never rewritten.

// The repaired text, or the text itself when it is intact or no candidate is better.
QString repairMojibake(const QString &text);

// How garbled a text looks; 0 means intact.
int mojibakeScore(const QString &text);

// The number of German umlauts and sharp s in the text.
int umlautCount(const QString &text);

// The text with one layer of faulty re-decoding through the code page undone, or an empty
// string when there is none.
QString recodeWindows1252AsUtf8(const QString &text, const QByteArray &codePage);
