#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QString>

// The letterhead and invoice templates of print documents: plain files in the data folder's
// "Templates" folder, read afresh on every use.
namespace PrintTemplates {

inline constexpr const char *kHeader = "Briefkopf_Header.html";
inline constexpr const char *kBottom = "BriefFuss_Bottom.html";
inline constexpr const char *kTitle = "Ueberschrift.txt";
inline constexpr const char *kLogo = "logoPrint.png";
inline constexpr const char *kBackground = "background.png";
inline constexpr const char *kHeaderInvoice = "Briefkopf_Header_Invoice.html";
inline constexpr const char *kBottomInvoice = "BriefFuss_Bottom_Invoice.html";
inline constexpr const char *kBodyInvoice = "Body_Invoice.html";
inline constexpr const char *kTitleInvoice = "Ueberschrift_Invoice.txt";

// <Documents>/Qivo/Templates
QString folder();
// The template's path in that folder.
QString path(const char *fileName);

// Reads a text template; false (and an empty text) when the file is missing or unreadable.
bool readText(const char *fileName, QString *text);
// The decoded text, or an empty text when the file is missing or unreadable.
QString readText(const char *fileName);
// logoPrint.png, or a null picture.
// `refusal` (may be null): why a logo file that is there was not read, naming it.
QPixmap loadLogo(QString *refusal = nullptr);

} // namespace PrintTemplates

// The text of a template file's bytes: a byte-order mark or an HTML charset declaration
// decides; without either, bytes that are valid UTF-8 read as UTF-8 and others as ISO 8859-1,
// so the program's own UTF-8 files and older Latin-1 files both read correctly.
QString decodeTemplateText(const QByteArray &bytes);
