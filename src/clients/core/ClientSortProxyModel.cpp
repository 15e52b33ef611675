#include "clients/core/ClientSortProxyModel.h"

#include "clients/core/ClientFolders.h"

#include <QFileInfo>
#include <QSqlTableModel>

namespace {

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
    invalidate();
    sort(0, Qt::AscendingOrder);
}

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
        if (column >= 0
            && (column == fieldIndex(QStringLiteral("Nummer")) || column == fieldIndex(QStringLiteral("last_used"))))
            result &= ~Qt::ItemIsEditable;
    }
    return result;
}

QString ClientSortProxyModel::displayText(int row, int column) const
{
    const QAbstractItemModel *source = sourceModel();
    return source->data(source->index(row, column), Qt::DisplayRole).toString();
}

int ClientSortProxyModel::compareNames(int leftRow, int rightRow) const
{
    const int byLast = m_collator.compare(displayText(leftRow, kNachnameColumn), displayText(rightRow, kNachnameColumn));
    if (byLast != 0)
        return byLast;
    return m_collator.compare(displayText(leftRow, kVornameColumn), displayText(rightRow, kVornameColumn));
}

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
            order = compareTimes(parseLastUsed(source->data(source->index(leftRow, column))),
                                 parseLastUsed(source->data(source->index(rightRow, column))));
        }
        break;
    }
    case LastChanged: {
        const auto folderTime = [this](int row) {
            const QString folder = ClientFolders::clientFolderPath(displayText(row, kNachnameColumn),
                                                                   displayText(row, kVornameColumn));
            if (folder.isEmpty())
                return QDateTime();
            const QFileInfo info(folder);
            return info.isDir() ? info.fileTime(QFileDevice::FileModificationTime) : QDateTime();
        };
        order = compareTimes(folderTime(leftRow), folderTime(rightRow));
        break;
    }
    case ByNumber: {
        int column = fieldIndex(QStringLiteral("Nummer"));
        if (column < 0)
            column = 0;
        const QAbstractItemModel *source = sourceModel();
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
    return compareNames(leftRow, rightRow) < 0;
}

int clampClientSortMode(int mode)
{
    return qBound(0, mode, 3);
}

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
