#pragma once

#include <QCollator>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QSortFilterProxyModel>
#include <QVariant>

// The order of the client list. The proxy shows every column of the client table unchanged,
// except that last_used is shown as a local date, keeps the client number and last_used from
// being edited in place, and orders the rows by one of four modes. It is always sorted on
// column 0 ascending; the mode alone decides the order.
class ClientSortProxyModel : public QSortFilterProxyModel
{
public:
    enum SortMode {
        LastUsed = 0,      // "Zuletzt benutzt": most recently used first, never used last
        Alphabetical = 1,  // "Alphabetisch": last name, then first name
        LastChanged = 2,   // "Zuletzt geändert": most recently changed client folder first
        ByNumber = 3,      // "Nach Nummer": client number ascending
    };

    explicit ClientSortProxyModel(QObject *parent = nullptr);
    ~ClientSortProxyModel() override;

    int sortMode() const { return m_sortMode; }
    // Takes the mode, invalidates the proxy and sorts column 0 ascending.
    void setSortMode(int mode);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    int fieldIndex(const QString &name) const;
    // -1, 0 or 1 by last name, then first name (locale collation, case ignored).
    int compareNames(int leftRow, int rightRow) const;
    QString displayText(int row, int column) const;

    // A sort compares each row many times; what it compares is made once. The time of a stored
    // last_used text and the collation key of a name never change and are kept (up to a bound);
    // the time of a client folder is kept for the present turn of the event loop only.
    QDateTime lastUsedTime(const QVariant &stored) const;
    QCollatorSortKey nameKey(const QString &name) const;
    QDateTime folderTime(int row) const;

    int m_sortMode = LastUsed;
    QCollator m_collator;
    mutable QHash<QString, QDateTime> m_lastUsedTimes;
    mutable QHash<QString, QCollatorSortKey> m_nameKeys;
    mutable QHash<QString, QDateTime> m_folderTimes;
    mutable QString m_clientsRoot;
    mutable bool m_folderTimesHeld = false;
};

// A stored sort mode brought into 0..3 (below 0 gives 0, above 3 gives 3).
int clampClientSortMode(int mode);

// Reads a last_used value: blank or invalid gives an invalid date-time; otherwise the trimmed
// text as ISO 8601 with milliseconds, as ISO 8601, or as "yyyy-MM-dd hh:mm:ss".
QDateTime parseLastUsed(const QVariant &value);
