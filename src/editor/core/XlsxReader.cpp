/*
 * Reads the sheets of an .xlsx workbook as rows of text. load() follows the relationships to the
 * workbook part, lists its sheets and packs the shared strings into memory; selectSheet() then
 * streams one sheet to check it and learn its used range, and readRows() streams it again for a
 * handler, so they are called in that order. Every part is opened anew from m_path through
 * XlsxPartDevice, and no sheet is held whole. Failures go through fail(), whose kind and text stay
 * until the next of these calls.
 */
#include "editor/core/XlsxReader.h"

#include <QHash>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QVariant>
#include <QXmlStreamReader>

namespace {

// The largest sheet a workbook can hold.
constexpr int kXlsxMaxRows = XlsxReader::kMaxRows;
constexpr int kXlsxMaxColumns = 16384;
// A cell holds at most 32,767 characters; a text run of 16 MiB is far beyond any real one.
constexpr qint64 kXlsxMaxRunBytes = qint64(16) * 1024 * 1024;
// How many rows pass between two progress reports.
constexpr int kXlsxProgressRows = 256;
// How many inflated bytes of the shared strings pass between two progress reports.
constexpr qint64 kXlsxProgressBytes = 256 * 1024;
// The shared strings are packed into chunks of this size; a longer string has a chunk of its own.
constexpr qsizetype kXlsxStringChunk = 4 * 1024 * 1024;
// What one shared string costs besides its text: its place in the index.
constexpr qint64 kXlsxStringRefBytes = 12;

// The ratio and run limits are the same for every part; only the size limit is the caller's.
XlsxPartDevice::Limits xlsxLimits(qint64 maxBytes)
{
    XlsxPartDevice::Limits limits;
    limits.maxBytes = maxBytes;
    limits.ratioFreeBytes = XlsxReader::kRatioFreeBytes;
    limits.maxRatio = XlsxReader::kMaxRatio;
    limits.maxRunBytes = kXlsxMaxRunBytes;
    return limits;
}

QString xlsxTr(const char *text)
{
    return QCoreApplication::translate("XlsxReader", text);
}

// The folder part of an archive entry ("xl/workbook.xml" -> "xl/").
QString xlsxEntryFolder(const QString &entry)
{
    const int slash = int(entry.lastIndexOf(QLatin1Char('/')));
    // An entry at the top of the archive has no slash and gives an empty folder, which can be put
    // before a name as it is.
    return slash < 0 ? QString() : entry.left(slash + 1);
}

// A relationship target resolved against the folder of the part that names it.
QString xlsxResolveTarget(const QString &folder, const QString &target)
{
    // A leading slash means the root of the archive, whose entry names carry none. From "xl/",
    // "../docs/a.xml" gives "docs/a.xml"; a ".." above the root is dropped.
    QString path = target.startsWith(QLatin1Char('/')) ? target.mid(1) : folder + target;
    QStringList parts;
    const QStringList pieces = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &piece : pieces) {
        if (piece == QLatin1String("..")) {
            if (!parts.isEmpty())
                parts.removeLast();
        } else if (piece != QLatin1String(".")) {
            parts << piece;
        }
    }
    return parts.join(QLatin1Char('/'));
}

// "Id" -> target of the relationships part, optionally only those whose type ends in `type`.
QHash<QString, QString> xlsxRelationships(QIODevice *xml, const QString &folder, QString *typedTarget,
                                          const QString &type)
{
    QHash<QString, QString> targets;
    QXmlStreamReader reader(xml);
    // Malformed XML just ends the loop, and the targets found so far are returned. Every target is
    // returned whatever its type; `type` only picks `typedTarget`.
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement() || reader.name() != QLatin1String("Relationship"))
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        const QString target = xlsxResolveTarget(folder, attributes.value(QLatin1String("Target")).toString());
        targets.insert(attributes.value(QLatin1String("Id")).toString(), target);
        // The first match wins. Only the end of the type is compared, because the strict and the
        // transitional form of the format use different beginnings for it.
        if (typedTarget && typedTarget->isEmpty() && attributes.value(QLatin1String("Type")).endsWith(type))
            *typedTarget = target;
    }
    return targets;
}

// The text of an <si> or <is> element: its <t> and the <t> of its runs, phonetic runs left out.
// A text that grows past kXlsxMaxRunBytes letters (a cell holds 32,767) sets `tooLong` and ends
// the reading of it.
QString xlsxRichText(QXmlStreamReader &reader, bool *tooLong)
{
    QString text;
    int phoneticDepth = 0;
    // The reader has to stand on the start of the element. Its name is kept so that the loop stops
    // at its end tag and leaves the reader there for the caller.
    const QString element = reader.name().toString();
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            if (reader.name() == QLatin1String("rPh")) {
                ++phoneticDepth;
            } else if (reader.name() == QLatin1String("t") && phoneticDepth == 0) {
                // This reads up to the closing </t>, so a cell's formatted runs are joined in
                // order without anything between them.
                text += reader.readElementText(QXmlStreamReader::IncludeChildElements);
                if (text.size() > kXlsxMaxRunBytes) {
                    *tooLong = true;
                    // The reader is left in the middle of the element here, so the caller has to
                    // give up the part.
                    return QString();
                }
            }
        } else if (reader.isEndElement()) {
            if (reader.name() == QLatin1String("rPh"))
                --phoneticDepth;
            else if (reader.name() == element)
                break;
        }
    }
    return text;
}

// "AB12" -> column 28, row 12; false for anything else.
bool xlsxParseReference(QStringView reference, int *row, int *column)
{
    int i = 0;
    int col = 0;
    while (i < reference.size() && reference.at(i).isLetter()) {
        const char16_t c = reference.at(i).toUpper().unicode();
        if (c < u'A' || c > u'Z')
            return false;
        // Base 26 with A as 1: for "AB" the A gives 1 and the B gives 1 * 26 + 2 = 28.
        col = col * 26 + (c - u'A' + 1);
        // Checked after each letter, so a long run of letters cannot overflow `col`. "XFD" is
        // 16384 and passes, "XFE" does not.
        if (col > kXlsxMaxColumns)
            return false;
        ++i;
    }
    bool ok = false;
    // References without letters ("12") or without a number ("AB") fail, and `row` and `column`
    // then keep the caller's values.
    const int r = reference.mid(i).toInt(&ok);
    if (i == 0 || !ok || r < 1 || r > kXlsxMaxRows)
        return false;
    *row = r;
    *column = col;
    return true;
}

// A stored number as text, the way a QVariant shows it ("42", "3.5", "1e+20").
QString xlsxNumberText(const QString &stored)
{
    bool ok = false;
    const double value = stored.trimmed().toDouble(&ok);
    // Going through double drops the digits a file may carry for exactness: "0.10000000000000001"
    // becomes "0.1". What is no number is passed on unchanged.
    return ok ? QVariant(value).toString() : stored;
}

QString xlsxTooLongText(const QString &entry)
{
    return xlsxTr("Der Inhalt „%1“ enthält einen Text über %2 MB.")
        .arg(entry, QString::number(kXlsxMaxRunBytes / (1024 * 1024)));
}

} // namespace

bool XlsxReader::fail(Failure failure, const QString &error)
{
    // Returns false so that a caller can record the failure and leave in one statement.
    m_failure = failure;
    m_error = error;
    return false;
}

// Opens a part; a refused part fails the reading, a missing one only when `required`.
bool XlsxReader::openPart(XlsxPartDevice &part, bool required)
{
    if (part.open(QIODevice::ReadOnly))
        return true;
    if (part.refused())
        return fail(Failure::Refused, part.refusal());
    // A missing optional part leaves m_failure at None; readSharedStrings() tells it from a
    // refusal by that.
    if (required)
        fail(Failure::Unreadable, QStringLiteral("%1 is not a readable workbook").arg(QFileInfo(m_path).fileName()));
    return false;
}

bool XlsxReader::load(const QString &path, const Progress &progress)
{
    // Everything of an earlier workbook is dropped before the first report, so a cancel there
    // leaves no old sheets to select. The path is kept because selectSheet() and readRows() open
    // the file again.
    m_path = path;
    m_error.clear();
    m_failure = Failure::None;
    m_sheets.clear();
    clearSharedStrings();
    m_selected = -1;
    clearRange();
    if (progress && !progress(0, 0))
        return fail(Failure::Cancelled, QString());

    QString workbookEntry;
    {
        XlsxPartDevice packageRels(path, QStringLiteral("_rels/.rels"), xlsxLimits(kMaxPartBytes));
        if (openPart(packageRels, false))
            xlsxRelationships(&packageRels, QString(), &workbookEntry, QStringLiteral("/officeDocument"));
        // Asked again after the reading: a part can pass its declared sizes in openPart() and be
        // refused only while it is inflated, which xlsxRelationships() does not report.
        if (packageRels.refused())
            return fail(Failure::Refused, packageRels.refusal());
    }
    // Without a relationship to the workbook its usual place is tried.
    if (workbookEntry.isEmpty())
        workbookEntry = QStringLiteral("xl/workbook.xml");

    const QString folder = xlsxEntryFolder(workbookEntry);
    // The relationships of "xl/workbook.xml" are in "xl/_rels/workbook.xml.rels".
    const QString relsEntry = folder + QStringLiteral("_rels/") + workbookEntry.mid(folder.size()) + QStringLiteral(".rels");
    QString sharedStringsEntry;
    QHash<QString, QString> targets;
    {
        XlsxPartDevice workbookRels(path, relsEntry, xlsxLimits(kMaxPartBytes));
        if (openPart(workbookRels, false))
            targets = xlsxRelationships(&workbookRels, folder, &sharedStringsEntry, QStringLiteral("/sharedStrings"));
        if (workbookRels.refused())
            return fail(Failure::Refused, workbookRels.refusal());
    }

    XlsxPartDevice workbook(path, workbookEntry, xlsxLimits(kMaxPartBytes));
    if (!openPart(workbook, true))
        return false;
    QXmlStreamReader reader(&workbook);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement() || reader.name() != QLatin1String("sheet"))
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        QString id;
        for (const QXmlStreamAttribute &attribute : attributes) {
            if (attribute.name() == QLatin1String("id"))  // r:id, whatever the prefix's namespace
                id = attribute.value().toString();
        }
        Sheet sheet;
        sheet.name = attributes.value(QLatin1String("name")).toString();
        // An id without a target gives an empty entry. The sheet is still listed, and
        // streamSheet() fails only when it is chosen.
        sheet.entry = targets.value(id);
        m_sheets << sheet;
    }
    // The refusal is asked before the reader's error: a refused part breaks off the XML, and the
    // parser's message would hide the real reason.
    if (workbook.refused() || reader.hasError()) {
        m_sheets.clear();
        return workbook.refused() ? fail(Failure::Refused, workbook.refusal())
                                  : fail(Failure::Unreadable, QStringLiteral("workbook.xml: %1").arg(reader.errorString()));
    }
    if (sharedStringsEntry.isEmpty())
        sharedStringsEntry = folder + QStringLiteral("sharedStrings.xml");
    return readSharedStrings(sharedStringsEntry, progress);
}

bool XlsxReader::readSharedStrings(const QString &entry, const Progress &progress)
{
    XlsxPartDevice part(m_path, entry, xlsxLimits(kMaxSharedStringsBytes));
    if (!openPart(part, false)) {
        if (m_failure == Failure::None)
            return true;  // a workbook without shared strings
        m_sheets.clear();
        return false;
    }
    // A load that fails here keeps neither strings nor sheets, so nothing of a half-read workbook
    // can be selected.
    const auto refuse = [this](Failure failure, const QString &error) {
        clearSharedStrings();
        m_sheets.clear();
        return fail(failure, error);
    };
    if (progress && !progress(0, part.declaredSize()))
        return refuse(Failure::Cancelled, QString());
    qint64 reported = 0;
    QXmlStreamReader reader(&part);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement() || reader.name() != QLatin1String("si"))
            continue;
        bool tooLong = false;
        const QString text = xlsxRichText(reader, &tooLong);
        if (tooLong)
            return refuse(Failure::Refused, xlsxTooLongText(entry));
        // Empty strings are kept too: cells name a string by its position, and leaving one out
        // would shift all later ones.
        if (!keepSharedString(text))
            return refuse(Failure::Refused,
                          xlsxTr("Die Texte der Arbeitsmappe („%1“) brauchen mehr als %2 MiB Speicher.")
                              .arg(entry, QString::number(kMaxSharedStringsMemory / (1024 * 1024))));
        // Counted in inflated bytes, not strings, so that the reports fit the declared size given
        // as the total.
        if (progress && part.inflated() - reported >= kXlsxProgressBytes) {
            reported = part.inflated();
            if (!progress(reported, part.declaredSize()))
                return refuse(Failure::Cancelled, QString());
        }
    }
    if (part.refused())
        return refuse(Failure::Refused, part.refusal());
    if (reader.hasError())
        return refuse(Failure::Unreadable, QStringLiteral("sharedStrings.xml: %1").arg(reader.errorString()));
    if (progress && !progress(part.inflated(), part.declaredSize()))
        return refuse(Failure::Cancelled, QString());
    return true;
}

// Packs the string into the chunks; false when it would pass the memory budget.
bool XlsxReader::keepSharedString(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    const qsizetype size = utf8.size();
    // Only the last chunk is tried; room left in earlier ones stays unused. Strings are not split,
    // so a string and its offset belong to a single chunk.
    const bool fits = !m_stringChunks.isEmpty() && m_stringChunks.last().capacity() - m_stringChunks.last().size() >= size;
    // A new chunk is charged whole, as its room is reserved at once. A first string of 10 bytes
    // costs 4 MiB + 12, a second one only 12 more, and a string of 5 MiB gets a chunk of exactly
    // that size. Nothing is changed before the budget is checked.
    qint64 memory = m_stringMemory + kXlsxStringRefBytes;
    if (!fits)
        memory += qMax(size, kXlsxStringChunk);
    if (memory > kMaxSharedStringsMemory)
        return false;
    if (!fits) {
        QByteArray chunk;
        // The reserved room lets later strings be appended without moving the chunk. The local
        // handle ends with this block, so append() below finds the bytes unshared and does not
        // copy them.
        chunk.reserve(qMax(size, kXlsxStringChunk));
        m_stringChunks << chunk;
    }
    QByteArray &chunk = m_stringChunks.last();
    StringRef ref;
    ref.chunk = quint32(m_stringChunks.size() - 1);
    ref.offset = quint32(chunk.size());
    ref.size = quint32(size);
    chunk.append(utf8);
    // The place in this list is the index by which cells name the string.
    m_stringRefs << ref;
    m_stringMemory = memory;
    return true;
}

void XlsxReader::clearSharedStrings()
{
    m_stringChunks.clear();
    m_stringRefs.clear();
    m_stringMemory = 0;
}

QString XlsxReader::sharedString(int index) const
{
    // An index outside the table gives a null string and no failure; the cell then reads as empty.
    if (index < 0 || index >= m_stringRefs.size())
        return QString();
    const StringRef &ref = m_stringRefs.at(index);
    // The strings lie end to end without a terminator, so the size is needed. Each call decodes a
    // fresh copy.
    return QString::fromUtf8(m_stringChunks.at(ref.chunk).constData() + ref.offset, ref.size);
}

QStringList XlsxReader::sheetNames() const
{
    QStringList names;
    for (const Sheet &sheet : m_sheets)
        names << sheet.name;
    return names;
}

void XlsxReader::clearRange()
{
    // Rows and columns count from 1, so 0 stands for no range.
    m_firstRow = m_lastRow = m_firstColumn = m_lastColumn = 0;
}

bool XlsxReader::selectSheet(const QString &name, const Progress &progress)
{
    clearRange();
    m_selected = -1;
    m_error.clear();
    m_failure = Failure::None;
    for (int i = 0; i < m_sheets.size(); ++i) {
        if (m_sheets.at(i).name != name)
            continue;
        m_selected = i;
        // With 0 columns and no handler this pass keeps no texts. It reads the sheet to its end,
        // which finds damage early and gives the used range. Of sheets with the same name the
        // first is taken.
        if (streamSheet(0, RowHandler(), progress))
            return true;
        clearRange();
        return false;
    }
    return fail(Failure::Unreadable, QStringLiteral("no sheet %1").arg(name));
}

bool XlsxReader::readRows(int columns, const RowHandler &handler, const Progress &progress)
{
    m_error.clear();
    m_failure = Failure::None;
    return streamSheet(columns, handler, progress);
}

bool XlsxReader::streamSheet(int columns, const RowHandler &handler, const Progress &progress)
{
    if (m_selected < 0)
        return fail(Failure::Unreadable, QStringLiteral("no sheet selected"));
    const Sheet &sheet = m_sheets.at(m_selected);
    if (sheet.entry.isEmpty())
        return fail(Failure::Unreadable, QStringLiteral("sheet %1 cannot be read").arg(sheet.name));
    XlsxPartDevice part(m_path, sheet.entry, xlsxLimits(kMaxPartBytes));
    if (!openPart(part, true))
        return false;
    if (progress && !progress(0, part.declaredSize()))
        return fail(Failure::Cancelled, QString());

    int firstRow = 0, lastRow = 0, firstColumn = 0, lastColumn = 0;
    QXmlStreamReader reader(&part);
    int row = 0;          // the row being read, 0 outside a row
    int previousRow = 0;  // the last row read
    int column = 0;
    bool rowHasCell = false;
    bool skipRow = false;  // a row out of order
    int rowsRead = 0;
    QStringList texts;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == QLatin1String("row") && row > 0) {
            previousRow = row;
            row = 0;
            // A row without any value is not handed on. The handler sees such rows only as a gap
            // in the row numbers and has to count them itself.
            if (!rowHasCell || skipRow)
                continue;
            if (firstRow == 0)
                firstRow = previousRow;
            lastRow = previousRow;
            // A handler that returns false ends the reading without a failure: the checks after
            // the loop still run, and the result is true when they pass.
            if (handler && !handler(previousRow, texts))
                break;
            // Counts the rows handed on, not the row numbers, so a wide gap in the sheet brings no
            // extra reports.
            if (++rowsRead % kXlsxProgressRows == 0 && progress && !progress(part.inflated(), part.declaredSize()))
                return fail(Failure::Cancelled, QString());
            continue;
        }
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("row")) {
            bool ok = false;
            const int r = reader.attributes().value(QLatin1String("r")).toInt(&ok);
            // The row number may be left out; the row then follows the one before it.
            row = ok && r > 0 ? r : previousRow + 1;
            if (row > kMaxRows)
                return fail(Failure::Refused, xlsxTr("Das Tabellenblatt „%1“ hat mehr als %2 Zeilen.")
                                                  .arg(sheet.name, QLocale(QLocale::German).toString(kMaxRows)));
            skipRow = row <= previousRow;
            column = 0;
            rowHasCell = false;
            // One place per wanted column, null until a cell fills it, so the handler gets a list
            // of `columns` texts even for a short row.
            texts = QStringList(columns, QString());
            continue;
        }
        if (reader.name() != QLatin1String("c") || row == 0)
            continue;

        const QXmlStreamAttributes attributes = reader.attributes();
        int cellRow = row;
        // A cell without a reference stands right of the one before it: after C5 it is D5.
        int cellColumn = column + 1;
        const QStringView reference = attributes.value(QLatin1String("r"));
        if (!reference.isEmpty() && !xlsxParseReference(reference, &cellRow, &cellColumn))
            cellRow = 0;  // unreadable reference: the cell is skipped
        // Also set for an unreadable reference, where `cellColumn` is still the next column, so
        // the cells after it keep their places.
        column = cellColumn;
        const QString type = attributes.value(QLatin1String("t")).toString();

        bool hasValue = false;
        QString value;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isEndElement() && reader.name() == QLatin1String("c"))
                break;
            if (!reader.isStartElement())
                continue;
            if (reader.name() == QLatin1String("v")) {
                value = reader.readElementText();
                hasValue = true;
            } else if (reader.name() == QLatin1String("is")) {
                bool tooLong = false;
                value = xlsxRichText(reader, &tooLong);
                if (tooLong)
                    return fail(Failure::Refused, xlsxTooLongText(sheet.entry));
                hasValue = true;
            } else {
                // Formulas end up here; their stored result is in <v>. Skipping the whole element
                // keeps its children from being taken for a value.
                reader.skipCurrentElement();
            }
        }
        // A cell that names another row than its own is not part of the row.
        if (!hasValue || cellRow != row || cellColumn < 1 || cellColumn > kXlsxMaxColumns)
            continue;

        // An element with an empty value counts as well. Cells right of the wanted columns count
        // too, before they are dropped below: with 7 columns, a row with a cell only in H is
        // handed on with seven null texts.
        rowHasCell = true;
        if (firstColumn == 0 || cellColumn < firstColumn)
            firstColumn = cellColumn;
        lastColumn = qMax(lastColumn, cellColumn);
        if (cellColumn > columns)
            continue;
        QString text;
        // The value is an index into the shared strings, not the text itself.
        if (type == QLatin1String("s")) {
            bool ok = false;
            const int index = value.trimmed().toInt(&ok);
            text = ok ? sharedString(index) : QString();
        } else if (type == QLatin1String("b")) {
            text = value.trimmed() == QLatin1String("1") ? QStringLiteral("true") : QStringLiteral("false");
        } else if (type == QLatin1String("inlineStr") || type == QLatin1String("str") || type == QLatin1String("e")
                   || type == QLatin1String("d")) {
            // Texts, formula results, error values such as "#N/A" and ISO dates are taken as they
            // are stored.
            text = value;
        } else {
            // Numbers, with or without a type. Cell styles are not read, so a date stored as a
            // serial number comes out as that number.
            text = xlsxNumberText(value);
        }
        texts[cellColumn - 1] = text;
    }
    if (part.refused())
        return fail(Failure::Refused, part.refusal());
    if (reader.hasError())
        return fail(Failure::Unreadable, reader.errorString());
    // Asked once more at the end, also after the handler stopped early; a cancel here still fails
    // the whole reading.
    if (progress && !progress(part.inflated(), part.declaredSize()))
        return fail(Failure::Cancelled, QString());
    // Only the pass of selectSheet() sets the range. A handler may stop before the end, and the
    // rows seen until then would give too small a range.
    if (!handler) {
        m_firstRow = firstRow;
        m_lastRow = lastRow;
        m_firstColumn = firstColumn;
        m_lastColumn = lastColumn;
    }
    return true;
}
