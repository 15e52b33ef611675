#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QStringList>

// The hits of a content search offered for choice: one checkable row per path, in the given
// order, showing the file name, with the whole path (as plain text) as tool tip and under
// PathRole. Every row starts ticked. A list of thousands of hits is one model, not thousands of
// widgets, so the choice opens as fast with many hits as with few.
class SearchHitsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int PathRole = Qt::UserRole;

    explicit SearchHitsModel(const QStringList &paths, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The paths of the ticked rows, in the given order.
    QStringList checkedPaths() const;

private:
    QStringList m_paths;
    QStringList m_names;
    QList<bool> m_checked;
};
