#include "editor/core/XlsxReader.h"

#include <QFileInfo>
#include <QVariant>
#include <QXmlStreamReader>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace {

// The largest sheet Excel allows.
constexpr int kXlsxMaxRows = 1048576;
constexpr int kXlsxMaxColumns = 16384;

qint64 xlsxCellKey(int row, int column)
{
    return qint64(row) * (kXlsxMaxColumns + 1) + column;
}

// The folder part of an archive entry ("xl/workbook.xml" -> "xl/").
QString xlsxEntryFolder(const QString &entry)
{
    const int slash = int(entry.lastIndexOf(QLatin1Char('/')));
    return slash < 0 ? QString() : entry.left(slash + 1);
}

// A relationship target resolved against the folder of the part that names it.
QString xlsxResolveTarget(const QString &folder, const QString &target)
{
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
QHash<QString, QString> xlsxRelationships(const QByteArray &xml, const QString &folder, QString *typedTarget,
                                          const QString &type)
{
    QHash<QString, QString> targets;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement() || reader.name() != QLatin1String("Relationship"))
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        const QString target = xlsxResolveTarget(folder, attributes.value(QLatin1String("Target")).toString());
        targets.insert(attributes.value(QLatin1String("Id")).toString(), target);
        if (typedTarget && typedTarget->isEmpty() && attributes.value(QLatin1String("Type")).endsWith(type))
            *typedTarget = target;
    }
    return targets;
}

// The text of an <si> or <is> element: its <t> and the <t> of its runs, phonetic runs left out.
QString xlsxRichText(QXmlStreamReader &reader)
{
    QString text;
    int phoneticDepth = 0;
    const QString element = reader.name().toString();
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            if (reader.name() == QLatin1String("rPh"))
                ++phoneticDepth;
            else if (reader.name() == QLatin1String("t") && phoneticDepth == 0)
                text += reader.readElementText(QXmlStreamReader::IncludeChildElements);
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
        col = col * 26 + (c - u'A' + 1);
        if (col > kXlsxMaxColumns)
            return false;
        ++i;
    }
    bool ok = false;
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
    return ok ? QVariant(value).toString() : stored;
}

} // namespace

bool XlsxReader::readEntry(const QString &entry, QByteArray *bytes) const
{
    QuaZip zip(m_path);
    if (!zip.open(QuaZip::mdUnzip))
        return false;
    if (!zip.setCurrentFile(entry, QuaZip::csSensitive))
        return false;
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.readAll();
    const bool ok = file.getZipError() == UNZ_OK;
    file.close();
    return ok && file.getZipError() == UNZ_OK;
}

bool XlsxReader::load(const QString &path)
{
    m_path = path;
    m_error.clear();
    m_sheets.clear();
    m_sharedStrings.clear();
    clearCells();

    QByteArray packageRels;
    QString workbookEntry;
    if (readEntry(QStringLiteral("_rels/.rels"), &packageRels))
        xlsxRelationships(packageRels, QString(), &workbookEntry, QStringLiteral("/officeDocument"));
    if (workbookEntry.isEmpty())
        workbookEntry = QStringLiteral("xl/workbook.xml");

    QByteArray workbook;
    if (!readEntry(workbookEntry, &workbook)) {
        m_error = QStringLiteral("%1 is not a readable workbook").arg(QFileInfo(path).fileName());
        return false;
    }
    const QString folder = xlsxEntryFolder(workbookEntry);
    const QString relsEntry = folder + QStringLiteral("_rels/") + workbookEntry.mid(folder.size()) + QStringLiteral(".rels");
    QByteArray workbookRels;
    readEntry(relsEntry, &workbookRels);
    QString sharedStringsEntry;
    const QHash<QString, QString> targets =
        xlsxRelationships(workbookRels, folder, &sharedStringsEntry, QStringLiteral("/sharedStrings"));

    QXmlStreamReader reader(workbook);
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
        sheet.entry = targets.value(id);
        m_sheets << sheet;
    }
    if (reader.hasError()) {
        m_error = QStringLiteral("workbook.xml: %1").arg(reader.errorString());
        m_sheets.clear();
        return false;
    }
    if (sharedStringsEntry.isEmpty())
        sharedStringsEntry = folder + QStringLiteral("sharedStrings.xml");
    return readSharedStrings(sharedStringsEntry);
}

bool XlsxReader::readSharedStrings(const QString &entry)
{
    QByteArray xml;
    if (!readEntry(entry, &xml))
        return true;  // a workbook without shared strings
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("si"))
            m_sharedStrings << xlsxRichText(reader);
    }
    if (reader.hasError()) {
        m_error = QStringLiteral("sharedStrings.xml: %1").arg(reader.errorString());
        m_sharedStrings.clear();
        m_sheets.clear();
        return false;
    }
    return true;
}

QStringList XlsxReader::sheetNames() const
{
    QStringList names;
    for (const Sheet &sheet : m_sheets)
        names << sheet.name;
    return names;
}

void XlsxReader::clearCells()
{
    m_cells.clear();
    m_firstRow = m_lastRow = m_firstColumn = m_lastColumn = 0;
}

bool XlsxReader::selectSheet(const QString &name)
{
    clearCells();
    for (const Sheet &sheet : std::as_const(m_sheets)) {
        if (sheet.name != name)
            continue;
        QByteArray xml;
        if (sheet.entry.isEmpty() || !readEntry(sheet.entry, &xml)) {
            m_error = QStringLiteral("sheet %1 cannot be read").arg(name);
            return false;
        }
        return readSheetCells(xml);
    }
    m_error = QStringLiteral("no sheet %1").arg(name);
    return false;
}

bool XlsxReader::readSheetCells(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    int row = 0;
    int column = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("row")) {
            bool ok = false;
            const int r = reader.attributes().value(QLatin1String("r")).toInt(&ok);
            row = ok ? r : row + 1;
            column = 0;
            continue;
        }
        if (reader.name() != QLatin1String("c"))
            continue;

        const QXmlStreamAttributes attributes = reader.attributes();
        int cellRow = row;
        int cellColumn = column + 1;
        const QStringView reference = attributes.value(QLatin1String("r"));
        if (!reference.isEmpty() && !xlsxParseReference(reference, &cellRow, &cellColumn))
            cellRow = 0;  // unreadable reference: the cell is skipped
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
                value = xlsxRichText(reader);
                hasValue = true;
            } else {
                reader.skipCurrentElement();
            }
        }
        if (!hasValue || cellRow < 1 || cellRow > kXlsxMaxRows || cellColumn < 1 || cellColumn > kXlsxMaxColumns)
            continue;

        QString text;
        if (type == QLatin1String("s")) {
            bool ok = false;
            const int index = value.trimmed().toInt(&ok);
            text = ok && index >= 0 && index < m_sharedStrings.size() ? m_sharedStrings.at(index) : QString();
        } else if (type == QLatin1String("b")) {
            text = value.trimmed() == QLatin1String("1") ? QStringLiteral("true") : QStringLiteral("false");
        } else if (type == QLatin1String("inlineStr") || type == QLatin1String("str") || type == QLatin1String("e")
                   || type == QLatin1String("d")) {
            text = value;
        } else {
            text = xlsxNumberText(value);
        }
        m_cells.insert(xlsxCellKey(cellRow, cellColumn), text);
        if (m_firstRow == 0 || cellRow < m_firstRow)
            m_firstRow = cellRow;
        m_lastRow = qMax(m_lastRow, cellRow);
        if (m_firstColumn == 0 || cellColumn < m_firstColumn)
            m_firstColumn = cellColumn;
        m_lastColumn = qMax(m_lastColumn, cellColumn);
    }
    if (reader.hasError()) {
        m_error = reader.errorString();
        clearCells();
        return false;
    }
    return true;
}

QString XlsxReader::cellText(int row, int column) const
{
    return m_cells.value(xlsxCellKey(row, column));
}
