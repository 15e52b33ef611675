/*
 * Sorts the client table by last use, folder change, number or name, and formats the last-used
 * column for display. setSortMode() starts a sort, the base class then calls lessThan() for pairs
 * of source rows, and names decide wherever the chosen criterion gives no difference. Since a sort
 * compares the same rows many times, parsed times, name keys and folder times are kept in caches
 * filled from const methods. The first two depend only on their text and may live on; folder times
 * come from the disk and are dropped soon after.
 */
#include "clients/core/ClientSortProxyModel.h"

#include "clients/core/ClientFolders.h"

#include <QFileInfo>
#include <QSqlTableModel>

namespace {

// Fixed positions in the source table, unlike "Nummer" and "last_used", which are looked up by
// name; a changed column order has to be carried over here.
constexpr int kVornameColumn = 2;
constexpr int kNachnameColumn = 3;

// The decision shared by "last used" and "last changed": a missing time sorts after a present
// one, the later time first; 0 when the two cannot be told apart (the names decide).
int compareTimes(const QDateTime &left, const QDateTime &right)
{
    const bool leftValid = left.isValid();
    const bool rightValid = right.isValid();
    if (!leftValid && !rightValid)
        return 0;
    if (!leftValid)
        return 1;
    if (!rightValid)
        return -1;
    if (left == right)
        return 0;
    return left > right ? -1 : 1;
}

} // namespace

ClientSortProxyModel::ClientSortProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

ClientSortProxyModel::~ClientSortProxyModel() = default;

void ClientSortProxyModel::setSortMode(int mode)
{
    m_sortMode = mode;
    // Dropping the times makes the coming sort read the folders anew, even if an earlier sort's
    // times are still held.
    m_folderTimes.clear();
    // Column and order below are the same for every mode, so sort() alone could take a mode change
    // for no change; invalidate() forces the new order.
    invalidate();
    sort(0, Qt::AscendingOrder);
}

// Gives -1 when the source is no QSqlTableModel or lacks the field; callers test for that before
// using the column.
int ClientSortProxyModel::fieldIndex(const QString &name) const
{
    const auto *table = qobject_cast<const QSqlTableModel *>(sourceModel());
    return table ? table->fieldIndex(name) : -1;
}

QVariant ClientSortProxyModel::data(const QModelIndex &index, int role) const
{
    if (index.isValid() && role == Qt::DisplayRole) {
        const int lastUsedColumn = fieldIndex(QStringLiteral("last_used"));
        if (lastUsedColumn >= 0 && index.column() == lastUsedColumn) {
            const QDateTime time = parseLastUsed(QSortFilterProxyModel::data(index, role));
            // Converted to local time before the day is cut off: 23:30 UTC already belongs to the
            // next day one hour further east. A time that cannot be read shows as empty.
            return time.isValid() ? time.toLocalTime().date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
        }
    }
    return QSortFilterProxyModel::data(index, role);
}

Qt::ItemFlags ClientSortProxyModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = QSortFilterProxyModel::flags(index);
    if (index.isValid()) {
        const int column = index.column();
        // The test for a valid column keeps -1 from fieldIndex() from ever matching.
        if (column >= 0
            && (column == fieldIndex(QStringLiteral("Nummer")) || column == fieldIndex(QStringLiteral("last_used"))))
            result &= ~Qt::ItemIsEditable;
    }
    return result;
}

// `row` is a row of the source model, as lessThan() receives it, not a row of the sorted view.
QString ClientSortProxyModel::displayText(int row, int column) const
{
    const QAbstractItemModel *source = sourceModel();
    return source->data(source->index(row, column), Qt::DisplayRole).toString();
}

namespace {

// The kept times and keys are dropped when a register grows beyond this many of them.
constexpr qsizetype kKeptKeys = 20000;

} // namespace

// Unreadable texts are kept too, as invalid times, so they are parsed only once. A full cache is
// emptied as a whole, which costs only new parsing.
QDateTime ClientSortProxyModel::lastUsedTime(const QVariant &stored) const
{
    const QString text = stored.toString();
    const auto kept = m_lastUsedTimes.constFind(text);
    if (kept != m_lastUsedTimes.constEnd())
        return kept.value();
    if (m_lastUsedTimes.size() >= kKeptKeys)
        m_lastUsedTimes.clear();
    const QDateTime time = parseLastUsed(stored);
    m_lastUsedTimes.insert(text, time);
    return time;
}

QCollatorSortKey ClientSortProxyModel::nameKey(const QString &name) const
{
    const auto kept = m_nameKeys.constFind(name);
    if (kept != m_nameKeys.constEnd())
        return kept.value();
    if (m_nameKeys.size() >= kKeptKeys)
        m_nameKeys.clear();
    // A key tells letter case apart where the comparison does not: it is made of the name
    // with its case folded.
    return m_nameKeys.insert(name, m_collator.sortKey(name.toCaseFolded())).value();
}

QDateTime ClientSortProxyModel::folderTime(int row) const
{
    if (!m_folderTimesHeld) {
        // Folders change outside the register: what was read holds for this sort only.
        m_folderTimesHeld = true;
        m_clientsRoot = ClientFolders::clientsRoot();
        // The queued call runs once control is back in the event loop, so a running sort sees each
        // folder's time unchanged from start to end. It is posted once per round because the flag
        // is already set for later calls.
        QMetaObject::invokeMethod(
            const_cast<ClientSortProxyModel *>(this),
            [this] {
                m_folderTimes.clear();
                m_folderTimesHeld = false;
            },
            Qt::QueuedConnection);
    }
    const QString folder = ClientFolders::clientFolderPathIn(m_clientsRoot, displayText(row, kNachnameColumn),
                                                             displayText(row, kVornameColumn));
    if (folder.isEmpty())
        return QDateTime();
    const auto kept = m_folderTimes.constFind(folder);
    if (kept != m_folderTimes.constEnd())
        return kept.value();
    const QFileInfo info(folder);
    // This is the folder's own time, which typically moves on when an entry is added, removed or
    // renamed, not when a file is rewritten in place. A missing folder gives an invalid time and
    // sorts last.
    const QDateTime time = info.isDir() ? info.fileTime(QFileDevice::FileModificationTime) : QDateTime();
    m_folderTimes.insert(folder, time);
    return time;
}

int ClientSortProxyModel::compareNames(int leftRow, int rightRow) const
{
    const int byLast = nameKey(displayText(leftRow, kNachnameColumn)).compare(nameKey(displayText(rightRow, kNachnameColumn)));
    if (byLast != 0)
        return byLast;
    return nameKey(displayText(leftRow, kVornameColumn)).compare(nameKey(displayText(rightRow, kVornameColumn)));
}

// Only the rows of the two indexes count; their column is ignored, so the result does not depend
// on the column passed to sort().
bool ClientSortProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const int leftRow = left.row();
    const int rightRow = right.row();
    int order = 0;
    switch (m_sortMode) {
    case LastUsed: {
        const int column = fieldIndex(QStringLiteral("last_used"));
        if (column >= 0) {
            const QAbstractItemModel *source = sourceModel();
            order = compareTimes(lastUsedTime(source->data(source->index(leftRow, column))),
                                 lastUsedTime(source->data(source->index(rightRow, column))));
        }
        break;
    }
    case LastChanged:
        order = compareTimes(folderTime(leftRow), folderTime(rightRow));
        break;
    case ByNumber: {
        int column = fieldIndex(QStringLiteral("Nummer"));
        if (column < 0)
            column = 0;
        const QAbstractItemModel *source = sourceModel();
        // Compared as numbers, so 9 comes before 10, which text order would reverse. Equal numbers
        // go on to the names.
        const int leftNumber = source->data(source->index(leftRow, column)).toInt();
        const int rightNumber = source->data(source->index(rightRow, column)).toInt();
        if (leftNumber != rightNumber)
            return leftNumber < rightNumber;
        break;
    }
    default:
        break;
    }
    if (order != 0)
        return order < 0;
    // Strictly less: two rows with equal names give false both ways, as a sort requires.
    return compareNames(leftRow, rightRow) < 0;
}

// Brings a number from outside into the range of modes: -2 becomes 0 and 7 becomes 3.
// setSortMode() does not do this itself.
int clampClientSortMode(int mode)
{
    return qBound(0, mode, 3);
}

// Tries the formats in turn, and the first valid result wins. A text without a zone is taken as
// local time; a null value or a text that fits no format gives an invalid time, which
// compareTimes() puts last.
QDateTime parseLastUsed(const QVariant &value)
{
    if (!value.isValid())
        return {};
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return {};
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid())
        time = QDateTime::fromString(text, Qt::ISODate);
    if (!time.isValid())
        time = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return time;
}
