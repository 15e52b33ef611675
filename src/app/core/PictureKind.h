#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What kind of picture a file holds, told by its first bytes rather than its name, and which
// kinds the program reads at all.
namespace PictureKind {

// The bytes at the start of a file that unsupportedKind() looks at.
constexpr int kHeadSize = 32;

// The name of a well-known picture or document kind that the program cannot read ("HEIC",
// "AVIF", "JPEG XL", "Photoshop (PSD)", ...) when the file's first bytes `head` announce it;
// empty for any other content.
QString unsupportedKind(const QByteArray &head);

// The file name patterns ("*.jpg", "*.webp", ...) of every kind a reader of this program
// knows, sorted and without doubles.
QStringList readablePatterns();

// The filter of a picture file dialog: "Bilder (<every readable pattern>);;Alle Dateien (*)",
// so every picture the program can read is shown and can be chosen by typing its name.
QString fileDialogFilter();

} // namespace PictureKind
